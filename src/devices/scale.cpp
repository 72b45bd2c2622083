/*
 * Carries a weighing from the request to the finished figure over one device port. TZEDiBAL owns
 * the port, the timer and the protocol object, while TZEDiBALClass borrows the port and follows
 * the flags and function pointers of its description. A reading runs through PedirPeso,
 * LerResposta and InterpretarResposta and leaves its result in UltimoPesoLido and UltimaResposta,
 * which the owner passes on to OnLePeso. With monitoring on, the timer takes the same path without
 * the request.
 */
#include "devices/scale.h"

#include "devices/device_log.h"
#include "devices/prazo.h"
#include "platform/sql/clock.h"

#include <QDateTime>

TZEDiBALClass::TZEDiBALClass(TZEDiBAL* dono, const DescricaoBalanca& descricao)
    : Device(nullptr), NomeModelo(QString::fromLatin1(descricao.nomeModelo)), descricao_(descricao)
{
    if (!dono)
        throw DeviceError(QStringLiteral("Essa Classe deve ser instanciada por TZEDiBAL"));
    // The port belongs to the owner, whose device_ member is declared before protocolo_ and so
    // outlives this object. A change of model builds a new object and runs SetDefaultValues again.
    Device = &dono->Device();
    Device->SetDefaultValues();
    PosIni = descricao.posIni;
    PosFim = descricao.posFim;
}

TZEDiBALClass::~TZEDiBALClass()
{
    Device = nullptr;
}

void TZEDiBALClass::GravarLog(const QString& linha, bool traduzir)
{
    if (!OnGravarLog && ArqLOG.isEmpty())
        return;
    const QString texto = traduzir ? TraduzirControles(linha.toLatin1()) : linha;
    // A handler that sets tratado to true keeps the line out of the log file.
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(texto, tratado);
    if (!tratado && !ArqLOG.isEmpty())
        AnexarLinhaLog(ArqLOG, "-- " + CarimboLog() + " - " + texto);
}

namespace {

QString HoraLog()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss:zzz"));
}

} // namespace

void TZEDiBALClass::Ativar()
{
    if (Ativo)
        return;
    if (OnGravarLog || !ArqLOG.isEmpty()) {
        const QString traco(80, QLatin1Char('-'));
        GravarLog("\n" + traco + "\nATIVAR - " + CarimboLog(true) + " - Modelo: " + NomeModelo +
                  " - Porta: " + Device->Porta() + "         Device: " + Device->DeviceToString(false) +
                  "\n" + traco + "\n");
    }
    // Without a port name the protocol still becomes active, but no device is opened; Desativar
    // makes the same test.
    if (!Device->Porta().isEmpty())
        Device->Ativar();
    Ativo = true;
    UltimaResposta.clear();
    UltimoPesoLido = 0;
}

void TZEDiBALClass::Desativar()
{
    if (Ativo && !Device->Porta().isEmpty())
        Device->Desativar();
    Ativo = false;
}

void TZEDiBALClass::PedirPeso()
{
    const DescricaoBalanca& d = descricao_;
    if (d.pedido.isEmpty())
        return;
    if (d.registrarPedido)
        GravarLog(" - " + HoraLog() + " TX -> " + TraduzirControles(d.pedido));
    // Bytes left from an earlier reply would otherwise be taken as the answer to this request.
    if (d.limparAntes)
        Device->Limpar();
    Device->EnviaString(d.pedido);
    if (!d.pedidoSeguinte.isEmpty()) {
        Device->Limpar();
        Device->EnviaString(d.pedidoSeguinte);
    }
}

void TZEDiBALClass::RegistrarFechamento(const QByteArray& mostrado)
{
    QString linha = QString(14, QLatin1Char(' ')) + "UltimoPesoLido: " + QString::number(UltimoPesoLido) +
                    " - Resposta: " + TraduzirControles(mostrado);
    if (descricao_.registrarVariante)
        linha += " - Protocolo: " + Variante;
    GravarLog(linha);
}

void TZEDiBALClass::LerRespostaPadrao(int timeOut)
{
    UltimoPesoLido = 0;
    UltimaResposta.clear();
    try {
        // The interpretation reads the reply as it came, while some keep only its frame as
        // the last reply: it is handed a copy, not the field it may rewrite.
        const QByteArray resposta = Device->LeString(timeOut, 0, {});
        UltimaResposta = resposta;
        GravarLog(" - " + HoraLog() + " RX <- " + TraduzirControles(resposta));
        UltimoPesoLido = InterpretarResposta(resposta);
    } catch (const std::exception&) {
        UltimoPesoLido = -9;
    }
    // Runs after a failure too, and logs UltimaResposta as the interpretation left it, which may
    // be just the frame.
    RegistrarFechamento(UltimaResposta);
}

void TZEDiBALClass::LerResposta(int timeOut)
{
    if (descricao_.lerResposta)
        descricao_.lerResposta(*this, timeOut);
    else
        LerRespostaPadrao(timeOut);
}

double TZEDiBALClass::AguardarPeso(int timeOut, bool pedirNovamente)
{
    const Prazo prazo(timeOut);
    // Starting at -1 lets the loop begin; if the time is already up, -1 is returned without a
    // read.
    double peso = -1;
    // An unstable reading is asked again until the time is up; any other one ends the wait.
    while (peso == -1 && !prazo.vencido()) {
        if (pedirNovamente) {
            PedirPeso();
            Clock::pause(200);
        }
        // Each read gets at least 1000, so with 300 left it may still run past the deadline.
        LerResposta(std::max(1000, prazo.restante()));
        peso = UltimoPesoLido;
    }
    return peso;
}

double TZEDiBALClass::LePeso(int timeOut)
{
    switch (descricao_.modo) {
    case ModoLeituraBalanca::EsperaComPedido:
        return AguardarPeso(timeOut, true);
    case ModoLeituraBalanca::EsperaPassiva:
        return AguardarPeso(timeOut, false);
    case ModoLeituraBalanca::Propria:
        // A protocol marked Propria without its own function falls through to the single read
        // below.
        if (descricao_.lePeso)
            return descricao_.lePeso(*this, timeOut);
        break;
    case ModoLeituraBalanca::Unica:
        break;
    }
    PedirPeso();
    Clock::pause(200);
    LerResposta(timeOut);
    return UltimoPesoLido;
}

double TZEDiBALClass::InterpretarResposta(const QByteArray& resposta)
{
    // A description without an interpretation gives 0 for any reply.
    return descricao_.interpretar ? descricao_.interpretar(*this, resposta) : 0;
}

void TZEDiBALClass::EnviarPrecoKg(double)
{
    throw DeviceError("Modelo " + NomeModelo + " não possui essa funcionalidade");
}

TZEDiBAL::TZEDiBAL(QObject* parent) : QObject(parent)
{
    device_.SetPorta(QStringLiteral("COM1"));
    device_.SetTimeOut(1);
    timer_.setSingleShot(false);
    connect(&timer_, &QTimer::timeout, this, &TZEDiBAL::monitorar);
    protocolo_ = std::make_unique<TZEDiBALClass>(this, DescricaoDoModelo(balNenhum));
}

TZEDiBAL::~TZEDiBAL()
{
    // An exception leaving a destructor would end the program, so a failure to close the port is
    // swallowed.
    try {
        Desativar();
    } catch (...) {
    }
    timer_.stop();
}

void TZEDiBAL::SetModelo(TZEDiBALModelo modelo)
{
    if (modelo == modelo_)
        return;
    // The new protocol object starts inactive, so replacing an active one would leave ativo_ and
    // its Ativo in disagreement.
    if (ativo_)
        throw DeviceError(QStringLiteral("Não é possível mudar o Modelo com ZEDiBAL Ativo"));
    const QString arqLog = protocolo_->ArqLOG;
    auto onGravarLog = protocolo_->OnGravarLog;
    const int posIni = protocolo_->PosIni;
    const int posFim = protocolo_->PosFim;
    protocolo_.reset();
    protocolo_ = std::make_unique<TZEDiBALClass>(this, DescricaoDoModelo(modelo));
    protocolo_->ArqLOG = arqLog;
    protocolo_->OnGravarLog = std::move(onGravarLog);
    protocolo_->PosIni = posIni;
    protocolo_->PosFim = posFim;
    modelo_ = modelo;
}

void TZEDiBAL::aplicarIntervalo()
{
    timer_.setInterval(Clock::scaled(intervalo_));
    // An interval of zero or less stops the monitoring, even when it is switched on.
    if (monitorar_ && ativo_ && intervalo_ > 0)
        timer_.start();
    else
        timer_.stop();
}

void TZEDiBAL::SetIntervalo(int milissegundos)
{
    intervalo_ = milissegundos;
    aplicarIntervalo();
}

void TZEDiBAL::SetMonitorarBalanca(bool monitorar)
{
    monitorar_ = monitorar;
    aplicarIntervalo();
}

void TZEDiBAL::SetAtivo(bool ativo)
{
    if (ativo)
        Ativar();
    else
        Desativar();
}

void TZEDiBAL::Ativar()
{
    if (ativo_)
        return;
    protocolo_->Ativar();
    // Set after the protocol has opened the port: if that throws, the scale stays inactive and
    // Ativar can be called again.
    ativo_ = true;
    aplicarIntervalo();
}

void TZEDiBAL::Desativar()
{
    if (!ativo_)
        return;
    timer_.stop();
    protocolo_->Desativar();
    ativo_ = false;
}

double TZEDiBAL::LePeso(int timeOut)
{
    const bool estavaAtivo = ativo_;
    const bool monitorava = monitorar_;
    // Puts back the active state and the monitoring on each way out, exceptions included. The
    // active state goes first, because aplicarIntervalo starts the timer only while ativo_ is
    // true.
    struct Restaurar
    {
        TZEDiBAL& b;
        bool ativo;
        bool monitorar;
        ~Restaurar()
        {
            try {
                b.SetAtivo(ativo);
            } catch (...) {
            }
            b.SetMonitorarBalanca(monitorar);
        }
    } restaurar{*this, estavaAtivo, monitorava};
    SetMonitorarBalanca(false);
    if (!ativo_)
        Ativar();
    const double peso = protocolo_->LePeso(timeOut);
    // The callback runs before restaurar is destroyed, so it still finds monitoring off and the
    // scale active.
    if (OnLePeso)
        OnLePeso(protocolo_->UltimoPesoLido, protocolo_->UltimaResposta);
    return peso;
}

double TZEDiBAL::InterpretarResposta(const QByteArray& resposta)
{
    return protocolo_->InterpretarResposta(resposta);
}

void TZEDiBAL::monitorar()
{
    // Stopped during the read so that ticks do not overlap; aplicarIntervalo starts it again if
    // monitoring is still wanted.
    timer_.stop();
    if (device_.Ativo() && device_.BytesParaLer() > 0) {
        protocolo_->LerResposta(500);
        if (OnLePeso)
            OnLePeso(protocolo_->UltimoPesoLido, protocolo_->UltimaResposta);
    }
    aplicarIntervalo();
}
