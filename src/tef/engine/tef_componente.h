#pragma once

#include "tef/engine/tef_erros.h"
#include "tef/engine/tef_resposta.h"
#include "tef/engine/tef_tipos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TZEDiTEFDClass;
struct TZEDiTEFDCheque;

struct TZEDiTEFDIdentificacao
{
    QString NomeAplicacao, VersaoAplicacao, SoftwareHouse, RazaoSocial, RegistroCertificacao;
};

// One payment group of the pending answers: a payment index and order, and their total.
struct TZEDiTEFDGrupo
{
    QString IndiceFPG_ECF;
    int OrdemPagamento = 0;
    double Total = 0;
};

// The one object through which the program pays by card: it owns one object of every gateway,
// keeps the current one and the approved payments not yet settled, and reaches the cash desk
// and the printer only through the events its owner answers. The printer is seen as a fiscal
// printer with states; the owner decides what that means for its own printer.
class TZEDiTEFD
{
public:
    TZEDiTEFD();
    ~TZEDiTEFD();
    TZEDiTEFD(const TZEDiTEFD&) = delete;
    TZEDiTEFD& operator=(const TZEDiTEFD&) = delete;

    // --- events (printer results start at -1: above 0 done, 0 failed, -1 not handled)
    std::function<void(const QString& arquivo, int segundos, bool& interromper)> OnAguardaResp;
    std::function<void(TZEDiTEFDOperacaoMensagem op, const QString& mensagem, int& modalResult)> OnExibeMsg;
    std::function<void(bool bloqueia, bool& tratado)> OnBloqueiaMouseTeclado;
    std::function<void(bool& tratado)> OnRestauraFocoAplicacao;
    // Keys typed ahead while the gateway held the input, dropped when it gives the input back.
    std::function<void(bool& tratado)> OnLimpaTeclado;
    std::function<void(TZEDiTEFDOperacaoECF op, TZEDiTEFDResp& resp, int& retorno)> OnComandaECF;
    std::function<void(double descAcre, int& retorno)> OnComandaECFSubtotaliza;
    std::function<void(const QString& indice, double valor, int& retorno)> OnComandaECFPagamento;
    std::function<void(const QString& coo, const QString& indice, double valor, int& retorno)>
        OnComandaECFAbreVinculado;
    std::function<void(TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas, int& retorno)>
        OnComandaECFImprimeVia;
    std::function<void(TZEDiTEFDInfoECF op, QString& retorno)> OnInfoECF;
    std::function<void(TZEDiTEFDReq& req)> OnAntesFinalizarRequisicao;
    std::function<void(TZEDiTEFDRespostasPendentes& pendentes)> OnDepoisConfirmarTransacoes;
    std::function<void(TZEDiTEFDResp& resp)> OnAntesCancelarTransacao;
    std::function<void(const std::vector<std::unique_ptr<TZEDiTEFDResp>>& canceladas)>
        OnDepoisCancelarTransacoes;
    std::function<void(TZEDiTEFDReqEstado)> OnMudaEstadoReq;
    std::function<void(TZEDiTEFDRespEstado)> OnMudaEstadoResp;
    std::function<void(TZEDiTEFDTipo gp, const QString& linha, bool& tratado)> OnGravarLog;
    // A QR code the customer reads (an empty text removes it).
    std::function<void(const QString& dados)> OnExibeQRCode;

    // --- settings
    TZEDiTEFDIdentificacao Identificacao;
    int NumeroMaximoCartoes = 0;
    bool ExibirMsgAutenticacao = true;
    int EsperaMinimaMensagemFinal = 5;
    bool CHQEmGerencial = false;
    double TrocoMaximo = 0;
    bool ImprimirViaClienteReduzida = false;
    bool ConfirmarAntesDosComprovantes = false;
    // The payments approved meanwhile are held for a sale that is recorded afterwards: their
    // backups say so until the sale has posted (`TZEDiTEFResp::AprovacaoRetida`).
    bool RetemAprovacoes = false;
    // Passed on by some gateways to their program: whether the cash desk takes a withdrawal
    // or a discount within a card payment.
    bool SuportaSaque = true;
    bool SuportaDesconto = true;

    bool MultiplosCartoes() const { return multiplosCartoes_; }
    void SetMultiplosCartoes(bool v);
    bool AutoEfetuarPagamento() const { return autoEfetuarPagamento_; }
    void SetAutoEfetuarPagamento(bool v);
    bool AutoFinalizarCupom() const { return autoFinalizarCupom_; }
    void SetAutoFinalizarCupom(bool v);
    bool AutoAtivarGP() const { return autoAtivarGP_; }
    void SetAutoAtivarGP(bool v);
    int NumVias() const { return numVias_; }
    void SetNumVias(int v);
    int EsperaSTS() const { return esperaSTS_; }
    void SetEsperaSTS(int v);
    int EsperaSleep() const { return esperaSleep_; }
    void SetEsperaSleep(int v);
    const QString& PathBackup() const { return pathBackup_; }
    void SetPathBackup(const QString& v);
    const QString& ArqLOG() const { return arqLOG_; }
    void SetArqLOG(const QString& v);
    void SetNumeroMaximoCartoes(int v) { NumeroMaximoCartoes = v < 0 ? 0 : v; }

    // --- gateways
    TZEDiTEFDTipo GPAtual() const { return gpAtual_; }
    void SetGPAtual(TZEDiTEFDTipo tipo);
    TZEDiTEFDClass& TEFAtual() { return *atual_; }
    // The gateway object of a type (never null for a known type).
    TZEDiTEFDClass& TEF(TZEDiTEFDTipo tipo);
    const std::vector<std::unique_ptr<TZEDiTEFDClass>>& Gerenciadores() const { return lista_; }

    TZEDiTEFDRespostasPendentes RespostasPendentes;
    TZEDiTEFDReqEstado EstadoReq() const { return estadoReq_; }
    void SetEstadoReq(TZEDiTEFDReqEstado e);
    TZEDiTEFDRespEstado EstadoResp() const { return estadoResp_; }
    void SetEstadoResp(TZEDiTEFDRespEstado e);
    bool MouseTecladoBloqueado() const { return bloqueado_; }

    // --- operations
    void Inicializar(TZEDiTEFDTipo gp = gpNenhum);
    void DesInicializar(TZEDiTEFDTipo gp = gpNenhum);
    bool Inicializado(TZEDiTEFDTipo gp = gpNenhum);
    void AtivarGP(TZEDiTEFDTipo gp = gpNenhum);
    void ATV(TZEDiTEFDTipo gp = gpNenhum);
    bool ADM(TZEDiTEFDTipo gp = gpNenhum);
    bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado = {}, int moeda = 0);
    bool CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
             const TZEDiTEFDCheque& cheque);
    bool CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
             const QString& codigoAutorizacao = {});
    void CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
             const QString& documento = {});
    void NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double valor = 0,
             const QString& documento = {});
    bool PRE(double valor, const QString& documento = {}, int moeda = 0);

    void FinalizarCupom(bool desbloquearMouseTecladoNoTermino = true);
    void ImprimirTransacoesPendentes();
    void ConfirmarTransacoesPendentes(bool apagarRespostasPendentes = true);
    void CancelarTransacoesPendentes();
    void ApagarRespostasPendentes();

    // --- services for the gateways
    QChar EstadoECF();
    int DoExibeMsg(TZEDiTEFDOperacaoMensagem op, const QString& mensagem, bool guardarTempo = false);
    void DoExibeQRCode(const QString& dados);
    int ComandarECF(TZEDiTEFDOperacaoECF op);
    void ECFSubtotaliza(double descAcre);
    void ECFPagamento(const QString& indice, double valor);
    void ECFAbreVinculado(const QString& coo, const QString& indice, double valor);
    void ECFImprimeVia(TZEDiTEFDTipoRelatorio tipo, int via, const QStringList& linhas);
    QString DoInfoECF(TZEDiTEFDInfoECF op);
    double DoInfoECFAsDouble(TZEDiTEFDInfoECF op, double padrao);
    void AguardarTempoMinimoDeExibicao(const QDateTime& inicio);
    void BloquearMouseTeclado(bool bloqueia);
    void RestaurarFocoAplicacao();
    void LimparTeclado();
    std::vector<TZEDiTEFDGrupo> AgruparRespostasPendentes();
    void GravarLog(const QString& linha);

    // The sentinel of an unreadable subtotal.
    static constexpr double ValorInvalido = -98787158;

private:
    void ImprimirEmGerencial(bool& usarGerencial, QString& textoCheque);
    void ImprimirResposta(TZEDiTEFDResp& r, TZEDiTEFDTipoRelatorio tipo, bool ultimaResposta,
                          const std::function<void()>& antesDaVia, QString& textoCheque);
    void LevarECFParaLivre(bool cancelarCupomAberto);

    std::vector<std::unique_ptr<TZEDiTEFDClass>> lista_;
    TZEDiTEFDClass* atual_ = nullptr;
    TZEDiTEFDTipo gpAtual_ = gpPayGo;
    bool multiplosCartoes_ = false;
    bool autoEfetuarPagamento_ = false;
    bool autoFinalizarCupom_ = true;
    bool autoAtivarGP_ = true;
    int numVias_ = 2;
    int esperaSTS_ = 7;
    int esperaSleep_ = 250;
    QString pathBackup_;
    QString arqLOG_;
    TZEDiTEFDReqEstado estadoReq_ = reqNenhum;
    TZEDiTEFDRespEstado estadoResp_ = respNenhum;
    bool bloqueado_ = false;
    QDateTime inicioMsgCliente_, inicioMsgOperador_;
};
