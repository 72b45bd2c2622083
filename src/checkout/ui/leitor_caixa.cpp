/*
 * Turns the bytes of a serial barcode reader into whole codes, and filters the keys typed in an
 * entry field. Bytes reach Receber, which gathers digits; a line end or the silence timer calls
 * Entregar, which passes the code to the callback. Abrir reserves the port name in a set shared by
 * the program's readers, and Fechar, also run by the destructor, gives it back.
 * AbrirLeitorDaMaquina sets up a reader from the workstation's settings, while FiltrarTeclaEntrada
 * keeps no state.
 */
#include "checkout/ui/leitor_caixa.h"

#include "checkout/consultas_caixa.h"
#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "devices/leitor_teste.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>

TLeitorCaixa::TLeitorCaixa(std::function<void(const QString&)> entregar) : entregar_(std::move(entregar))
{
    // Single shot and restarted by Receber, so it fires once, 60 ms after the last bytes that left
    // a code pending.
    silencio_.setSingleShot(true);
    silencio_.setInterval(SilencioFimCodigoMs);
    QObject::connect(&silencio_, &QTimer::timeout, [this] { Entregar(); });
}

TLeitorCaixa::~TLeitorCaixa()
{
    Fechar();
}

namespace {
// The ports a reader of this program holds: one reader per port, so the counter and the cash desk
// open on one machine never both read the same scans.
QSet<QString>& PortasLeitorEmUso()
{
    static QSet<QString> portas;
    return portas;
}
} // namespace

bool TLeitorCaixa::Abrir(const QString& porta, const QString& baud, const QString& dataBits,
                         const QString& stopBits, QString& erro, const QString& paridade)
{
    // Closing first gives back this reader's own reservation; without it, reopening the same port
    // would be refused as in use.
    Fechar();
    if (PortasLeitorEmUso().contains(porta)) {
        erro = "porta em uso";
        return false;
    }
    auto p = std::make_unique<TesteLeitorSerial>();
    if (!p->Abrir(porta, baud, dataBits, stopBits, erro, paridade))
        return false;
    // Reserved after the port has opened, so a failed attempt leaves the name free for another
    // try.
    PortasLeitorEmUso().insert(porta);
    nomePorta_ = porta;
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
    // The name is set only by a successful Abrir, so a reader that was refused does not release
    // the port its holder is using.
    if (!nomePorta_.isEmpty())
        PortasLeitorEmUso().remove(nomePorta_);
    nomePorta_.clear();
}

bool TLeitorCaixa::Aberto() const
{
    return porta_ && porta_->Aberta();
}

void TLeitorCaixa::Receber(const QByteArray& dados)
{
    for (const char c : dados) {
        if (c == '\r' || c == '\n') {
            // "789\r\n12" delivers 789 at the carriage return; the line feed then finds no code
            // and delivers nothing, and 12 waits for more bytes or for the timer.
            Entregar();
            continue;
        }
        // Letters, blanks and control bytes of the reader never reach the entry field.
        if (c >= '0' && c <= '9' && codigo_.size() < 50)
            codigo_ += QLatin1Char(c);
    }
    if (codigo_.isEmpty())
        silencio_.stop();
    else
        silencio_.start();
}

void TLeitorCaixa::Entregar()
{
    silencio_.stop();
    // The code is taken out before the callback runs, so bytes that arrive while the callback is
    // busy start a new code.
    const QString codigo = std::exchange(codigo_, {});
    if (!codigo.isEmpty() && entregar_)
        entregar_(codigo);
}

std::unique_ptr<TLeitorCaixa> AbrirLeitorDaMaquina(std::function<void(const QString&)> entregar,
                                                   const QString& recusa)
{
    // The reader's columns of this workstation's settings row, read as the screen opens.
    const QStringList linha =
        LinhaCaixa("select ifnull(LeitorPorta,''),ifnull(LeitorSerial,''),ifnull(LeitorBaudrate,''),"
                   "ifnull(LeitorDataBits,''),ifnull(LeitorStopBits,''),ifnull(LeitorParity,'') from " +
                       NomeTabelaConfigGrl + " limit 0,1",
                   ConexaoCaixaLocal());
    // The six columns are indexed below, so any other size counts as no reader configured.
    if (linha.size() != 6)
        return nullptr;
    const QString porta = linha[0].trimmed();
    if (porta.isEmpty() || linha[1].trimmed().isEmpty())
        return nullptr;
    auto leitor = std::make_unique<TLeitorCaixa>(std::move(entregar));
    QString erro;
    if (!leitor->Abrir(porta, linha[2], linha[3], linha[4], erro, linha[5])) {
        MostrarMensagem(ComUsuario(recusa), "Atenção", "OK", {.cor = Amarelo});
        return nullptr;
    }
    return leitor;
}

bool FiltrarTeclaEntrada(QLineEdit* entrada, const QKeyEvent* tecla, bool semMais, bool pontoSoMultiplicador)
{
    const QString t = tecla->text();
    // Keys without a single character, such as the arrows, and Ctrl or Alt combinations go to the
    // field unfiltered.
    if (t.size() != 1 || (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const QChar c = t.at(0);
    if (c == ' ' || (semMais && c == '+'))
        return true;
    if (c == '.' && (!pontoSoMultiplicador || entrada->text().startsWith('*'))) {
        // With `pontoSoMultiplicador`, "*2" followed by a point becomes "*2,", while after "2" the
        // point is left to the rules below.
        entrada->insert(QStringLiteral(","));
        return true;
    }
    // A character the SQL upper-casing drops (a quote, a percent sign...) never enters.
    if (c != '*' && c.isPrint() && MaiusculasSql(QString(c)).isEmpty())
        return true;
    if (c.isLower()) {
        // The capital is inserted here and true returned, so the field does not add the small
        // letter as well.
        entrada->insert(c.toUpper());
        return true;
    }
    return false;
}
