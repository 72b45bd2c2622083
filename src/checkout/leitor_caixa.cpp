/*
 * Bytes from the port pass through Receber into codigo_, and both a line end and the single-shot
 * timer finish in Entregar, which hands the digits over.
 */
#include "checkout/leitor_caixa.h"

#include "devices/leitor_teste.h"

TLeitorCaixa::TLeitorCaixa(std::function<void(const QString&)> entregar) : entregar_(std::move(entregar))
{
    silencio_.setSingleShot(true);
    silencio_.setInterval(SilencioFimCodigoMs);
    QObject::connect(&silencio_, &QTimer::timeout, [this] { Entregar(); });
}

TLeitorCaixa::~TLeitorCaixa()
{
    Fechar();
}

bool TLeitorCaixa::Abrir(const QString& porta, const QString& baud, const QString& dataBits,
                         const QString& stopBits, QString& erro)
{
    // Closing first drops the old port and any half-read digits, so a failed open leaves the
    // reader closed.
    Fechar();
    auto p = std::make_unique<TesteLeitorSerial>();
    if (!p->Abrir(porta, baud, dataBits, stopBits, erro))
        return false;
    QObject::connect(p.get(), &TesteLeitorSerial::Recebido,
                     [this](const QByteArray& dados) { Receber(dados); });
    porta_ = std::move(p);
    return true;
}

void TLeitorCaixa::Fechar()
{
    silencio_.stop();
    codigo_.clear();
    if (porta_)
        porta_->Fechar();
    porta_.reset();
}

bool TLeitorCaixa::Aberto() const
{
    return porta_ && porta_->Aberta();
}

void TLeitorCaixa::Receber(const QByteArray& dados)
{
    for (const char c : dados) {
        if (c == '\r' || c == '\n') {
            Entregar();
            continue;
        }
        // Letters, blanks and control bytes of the reader never reach the entry field.
        if (c >= '0' && c <= '9' && codigo_.size() < 50)
            codigo_ += QLatin1Char(c);
    }
    // Each chunk restarts the wait, so a code split over several chunks stays whole.
    if (codigo_.isEmpty())
        silencio_.stop();
    else
        silencio_.start();
}

void TLeitorCaixa::Entregar()
{
    silencio_.stop();
    // The buffer is emptied before the callback runs. In a CR LF pair the second call finds it
    // empty and delivers nothing.
    const QString codigo = std::exchange(codigo_, {});
    if (!codigo.isEmpty() && entregar_)
        entregar_(codigo);
}
