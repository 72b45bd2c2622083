#pragma once

#include "devices/zedi_device.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

// The scale models, each reading through its protocol. Stored by ordinal.
enum TZEDiBALModelo {
    balNenhum,
    balFilizola,
    balToledo,
    balToledo2090,
    balToledo2180,
    balUrano,
    balLucasTec,
    balMagna,
    balDigitron,
    balMagellan,
    balUranoPOP,
    balLider,
    balRinnert,
    balMuller,
    balSaturno,
    balAFTS,
    balGenerica,
    balLibratek,
    balMicheletti,
    balAlfa,
    balToledo9091_8530_8540,
    balWeightechWT1000,
    balMarelCG62XL,
    balWeightechWT3000_ABS,
    balToledo2090N,
    balToledoBCS21,
    balPrecision,
    balDigitron_UL,
    balLibratekWT3000IR,
    balToledoTi420,
    balWeightechWT27R_ETH,
    balCapital,
    balMarte,
    balLenkeLK2500,
    balWeighTRUTest,
    balUranoUDC,
    balSiciliano,
    balTrentin,
    balWeightechWT3000IR_ABS
};

class TZEDiBAL;
class TZEDiBALClass;

// How a protocol gets its weight (the request is its own).
enum class ModoLeituraBalanca {
    Unica,           // request, 200 ms, one reply
    EsperaComPedido, // requests until the reading is stable or the time is up
    EsperaPassiva,   // the scale sends on its own: replies until stable or the time is up
    Propria          // the protocol reads its own way
};

// A scale protocol as data: the class and model name, the request, how the weight is read,
// and how a reply becomes a weight or a status code; hooks only where a protocol reads its
// own way.
struct DescricaoBalanca
{
    const char* classe = "";
    const char* nomeModelo = "";
    QByteArray pedido;           // empty: the scale is never asked
    bool limparAntes = true;     // purge the input before the request
    bool registrarPedido = true; // log the request
    QByteArray pedidoSeguinte;   // sent after a second purge, not logged (Marte)
    ModoLeituraBalanca modo = ModoLeituraBalanca::Unica;
    double (*interpretar)(TZEDiBALClass&, const QByteArray& resposta) = nullptr;
    void (*lerResposta)(TZEDiBALClass&, int timeOut) = nullptr;
    double (*lePeso)(TZEDiBALClass&, int timeOut) = nullptr;
    bool registrarVariante = false; // the closing log line names the protocol variant
    int posIni = 0;                 // positions preset for the generic interpretation
    int posFim = 0;
};

const DescricaoBalanca& DescricaoDoModelo(TZEDiBALModelo modelo);

// A scale protocol: the engine that walks a protocol's description over the scale's device
// port. A reading is a weight in kilograms (0 or more) or a status code: -1 unstable,
// -2 negative, -9 unreadable, -10 overload, -11 and -12 two protocols' own states.
class TZEDiBALClass
{
public:
    TZEDiBALClass(TZEDiBAL* dono, const DescricaoBalanca& descricao);
    virtual ~TZEDiBALClass();
    TZEDiBALClass(const TZEDiBALClass&) = delete;
    TZEDiBALClass& operator=(const TZEDiBALClass&) = delete;

    TZEDiDevice* Device;
    bool Ativo = false;
    QString ArqLOG;
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    int PosIni = 0;
    int PosFim = 0;
    QString NomeModelo;
    double UltimoPesoLido = 0;
    QByteArray UltimaResposta;
    // State some protocols keep between readings.
    int Divisor = 1000;
    QString Variante = QStringLiteral("Não Definido");

    const DescricaoBalanca& Descricao() const { return descricao_; }

    virtual double AguardarPeso(int timeOut, bool pedirNovamente);
    virtual void Ativar();
    virtual void Desativar();
    virtual void PedirPeso();
    virtual void LerResposta(int timeOut);
    virtual double LePeso(int timeOut);
    virtual double InterpretarResposta(const QByteArray& resposta);
    // Sends a price per kilogram to the scale: no protocol here has it.
    virtual void EnviarPrecoKg(double valor);

    // The read of the base: one packet, interpreted, -9 on any failure, logged.
    void LerRespostaPadrao(int timeOut);
    void GravarLog(const QString& linha, bool traduzir = false);
    void RegistrarFechamento(const QByteArray& mostrado);

private:
    const DescricaoBalanca& descricao_;
};

// The scale: a device port and a protocol chosen by Modelo. A weight is read on demand
// (LePeso) or, with monitoring on, whenever the scale sends something.
class TZEDiBAL : public QObject
{
    Q_OBJECT
public:
    explicit TZEDiBAL(QObject* parent = nullptr);
    ~TZEDiBAL() override;

    TZEDiBALModelo Modelo() const { return modelo_; }
    void SetModelo(TZEDiBALModelo modelo);
    QString Porta() const { return device_.Porta(); }
    void SetPorta(const QString& porta) { device_.SetPorta(porta); }
    int Intervalo() const { return intervalo_; }
    void SetIntervalo(int milissegundos);
    bool MonitorarBalanca() const { return monitorar_; }
    void SetMonitorarBalanca(bool monitorar);
    QString ArqLOG() const { return protocolo_->ArqLOG; }
    void SetArqLOG(const QString& arquivo) { protocolo_->ArqLOG = arquivo; }
    void SetOnGravarLog(std::function<void(const QString&, bool&)> evento)
    {
        protocolo_->OnGravarLog = std::move(evento);
    }
    int PosIni() const { return protocolo_->PosIni; }
    void SetPosIni(int valor) { protocolo_->PosIni = valor; }
    int PosFim() const { return protocolo_->PosFim; }
    void SetPosFim(int valor) { protocolo_->PosFim = valor; }
    TZEDiDevice& Device() { return device_; }
    // Called after every reading with the weight (or status code) and the raw reply.
    std::function<void(double peso, const QByteArray& resposta)> OnLePeso;

    bool Ativo() const { return ativo_; }
    void SetAtivo(bool ativo);
    void Ativar();
    void Desativar();
    double LePeso(int timeOut = 3000);
    double InterpretarResposta(const QByteArray& resposta);
    double UltimoPesoLido() const { return protocolo_->UltimoPesoLido; }
    QByteArray UltimaResposta() const { return protocolo_->UltimaResposta; }
    TZEDiBALClass& Protocolo() { return *protocolo_; }

private:
    void monitorar();
    void aplicarIntervalo();

    TZEDiDevice device_;
    std::unique_ptr<TZEDiBALClass> protocolo_;
    QTimer timer_;
    TZEDiBALModelo modelo_ = balNenhum;
    bool ativo_ = false;
    bool monitorar_ = false;
    int intervalo_ = 200;
};
