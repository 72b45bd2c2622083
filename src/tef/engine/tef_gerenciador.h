#pragma once

#include "tef/engine/tef_biblioteca.h"
#include "tef/engine/tef_erros.h"
#include "tef/engine/tef_resposta.h"
#include "tef/engine/tef_tipos.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TZEDiTEFD;

// A cheque consulted or guaranteed through a gateway.
struct TZEDiTEFDCheque
{
    QString CMC7, TipoPessoa, DocumentoPessoa;
    QDate DataCheque;
    QString Banco, Agencia, AgenciaDC, Conta, ContaDC, Cheque, ChequeDC, Compensacao;
};

// The base of every card gateway ("Gerenciador Padrão"): the standard operations over the
// exchange of files with the gateway program. The request is written to a temporary file and
// renamed into the request folder; the program acknowledges with a status file and answers with
// an answer file. Every approved answer is kept in a backup file until it is settled, so an
// interrupted sale is confirmed or undone at the next start.
class TZEDiTEFDClass
{
public:
    TZEDiTEFDClass(TZEDiTEFD& dono, TZEDiTEFDTipo tipo, const QString& nome);
    virtual ~TZEDiTEFDClass() = default;
    TZEDiTEFDClass(const TZEDiTEFDClass&) = delete;
    TZEDiTEFDClass& operator=(const TZEDiTEFDClass&) = delete;

    const QString& Name() const { return nome_; }
    TZEDiTEFDTipo Tipo() const { return tipo_; }

    QString ArqLOG;
    bool AutoAtivarGP = true;
    int EsperaSTS = 7;
    bool Habilitado = false;
    bool LogDebug = false;
    bool SalvarArquivoBackup = true;
    // Arguments the program is started with (the socket gateway's client takes its server).
    QString GPExeParams;

    const QString& ArqReq() const { return arqReq_; }
    const QString& ArqTemp() const { return arqTemp_; }
    const QString& ArqResp() const { return arqResp_; }
    const QString& ArqSTS() const { return arqSTS_; }
    const QString& GPExeName() const { return gpExeName_; }
    void SetArqReq(const QString& v) { arqReq_ = v.trimmed(); }
    void SetArqTemp(const QString& v) { arqTemp_ = v.trimmed(); }
    void SetArqResp(const QString& v) { arqResp_ = v.trimmed(); }
    void SetArqSTS(const QString& v) { arqSTS_ = v.trimmed(); }
    void SetGPExeName(const QString& v) { gpExeName_ = v.trimmed(); }
    int NumVias() const { return numVias_; }
    virtual void SetNumVias(int n) { numVias_ = n; }

    bool Inicializado() const { return inicializado_; }
    bool EmAndamento() const { return emAndamento_; }
    int UltimoID() const { return ultimoID_; }
    TZEDiTEFDReq Req;
    TZEDiTEFDResp& Resp() { return *resp_; }

    // --- the operations
    virtual void Inicializar();
    virtual void DesInicializar();
    virtual void AtivarGP();
    virtual void VerificaAtivo();
    virtual void VerificarTransacoesPendentesClass(bool verificarCupom);
    virtual void CancelarTransacoesPendentesClass();
    virtual void ConfirmarEReimprimirTransacoesPendentes();
    // The start-up's first step: the cards confirmed as their document closed, whose receipts a
    // stop left unprinted, are settled as confirmed (their backups go, the operator is told to
    // reprint), whatever the document's state says of the rest.
    void LiquidarConfirmadasNoFechamento();
    virtual void ATV();
    virtual bool ADM();
    virtual bool CRT(double valor, const QString& indiceECF, const QString& documentoVinculado, int moeda);
    virtual void NCN();
    virtual void NCN(const QString& rede, const QString& nsu, const QString& finalizacao, double valor,
                     const QString& documentoVinculado);
    virtual void CNF();
    virtual void CNF(const QString& rede, const QString& nsu, const QString& finalizacao,
                     const QString& documentoVinculado);
    virtual bool CNC();
    virtual bool CNC(const QString& rede, const QString& nsu, const QDateTime& dataHora, double valor,
                     const QString& codigoAutorizacao);
    virtual bool PRE(double valor, const QString& documentoVinculado, int moeda);
    // A cheque consulted or guaranteed as a payment (the compensation code is not sent).
    virtual bool CHQ(double valor, const QString& indiceECF, const QString& documentoVinculado,
                     const TZEDiTEFDCheque& cheque);
    // A customer datum typed on the pin-pad: "F" CPF, "J" CNPJ, or what the gateway takes.
    virtual bool CDP(const QString& entidadeCliente, QString& resposta);
    // A text left on the pin-pad's display; only the gateways that drive the pin-pad themselves
    // take it, every other one refuses it naming its class.
    virtual void ExibirMensagemPinPad(const QString& mensagem);
    // Whether an approved payment can still be undone or cancelled through this gateway: the
    // programs that settle each payment at once take no undo, and their charge stays.
    virtual bool DesfazPagamentos() const { return true; }

    void VerificarInicializado() const;
    void GravarLog(const QString& linha, bool traduzir = false);
    std::unique_ptr<TZEDiTEFDResp> CriarResposta() const;
    // The backup files of this gateway, as the backup folder lists them.
    QStringList ArquivosBackup() const;
    // The same in the order they are settled at start-up: confirmed payments (read into
    // `leitura`) last, what was never confirmed first, the last listed first.
    QStringList ArquivosBackupParaAcerto(TZEDiTEFResp& leitura) const;

protected:
    virtual void IniciarRequisicao(const QString& header, int id = 0);
    virtual void AdicionarIdentificacao() {}
    virtual void FinalizarRequisicao();
    virtual bool RespostaValida() const;
    virtual void LerRespostaRequisicao();
    virtual void FinalizarResposta(bool apagarArqResp);
    virtual QString CopiarResposta();
    virtual void ProcessarResposta();
    virtual bool ProcessarRespostaPagamento(const QString& indiceECF, double valor);
    virtual void VerificarIniciouRequisicao() const;
    virtual void ImprimirRelatorio();
    virtual void VerificarTransacaoPagamento(double valor);
    virtual bool TransacaoEPagamento(const QString& header) const;
    virtual void ConfirmarTransacoesAnteriores();
    // Whether two backed-up answers are one transaction.
    virtual bool MesmaTransacao(const TZEDiTEFDResp& a, const TZEDiTEFDResp& b) const;
    // Whether this gateway exchanges files (the card-limit rule of several cards is theirs).
    virtual bool TrocaArquivos() const { return true; }
    virtual void MensagemDesfeita(const QString& texto);

    void ApagarArquivo(const QString& arquivo) const;
    // Reads the answer, shows or prints it and ends the response: whether it was approved.
    bool LerEProcessarResposta();
    // The current answer printed as a report while it is the one pending answer.
    void ImprimirRelatorioPendente(const std::function<void()>& antesDeImprimir);
    // The current answer's transaction settled from its backup file, when it has one and the
    // gateway asked for it: confirmed when its report was printed, undone otherwise.
    void LiquidarRelatorio(bool impresso);
    // Registers an approved payment in the printer; false when the operator gave up after a
    // printer error (the coupon is then cancelled and the pending answers undone).
    bool RegistrarPagamentoNoECF(const QString& indiceECF, double valor, TZEDiTEFDResp& copia,
                                 const QString& pergunta, bool bloquear);
    // The coupon finished and the receipts printed once nothing is left to pay.
    void FinalizarSeQuitado();
    void SetResp(std::unique_ptr<TZEDiTEFDResp> resp) { resp_ = std::move(resp); }
    // One polling step of a wait: the component's sleep, the interface kept alive.
    void EsperarPasso() const;

    TZEDiTEFD& dono_;
    bool inicializado_ = false;
    bool emAndamento_ = false;
    int ultimoID_ = 0;

private:
    TZEDiTEFDTipo tipo_;
    QString nome_;
    QString arqReq_, arqTemp_, arqResp_, arqSTS_, gpExeName_;
    int numVias_ = 2;
    std::unique_ptr<TZEDiTEFDResp> resp_;
};

// The plain file-exchange gateway: its answer is read field by field from the answer file.
class TZEDiTEFDClassTXT : public TZEDiTEFDClass
{
public:
    TZEDiTEFDClassTXT(TZEDiTEFD& dono, TZEDiTEFDTipo tipo, const QString& nome);
};

// A member of the file-exchange family: where its files lie and which program it starts.
struct DescricaoGerenciadorArquivos
{
    TZEDiTEFDTipo tipo;
    const char* nome;
    const char* programa;
    const char* requisicao;
    const char* resposta;
    const char* status;
    const char* temporario;
};

// TZEDiTEFDDial "TEF_DIAL", TZEDiTEFDDisc "TEF_Disc", TZEDiTEFDHiper "HiperTEF", TZEDiTEFDGpu
// "TEF_GPU", TZEDiTEFDGoodCard "GoodCard", TZEDiTEFDFoxWin "FwTEF", TZEDiTEFDPetroCard "PetroCard",
// TZEDiTEFDCrediShop "CrediShop", TZEDiTEFDConvCard "ConvCard", TZEDiTEFDCliSitefModular
// "CliSiTefModular", TZEDiTEFDDirecao "TEF_Direcao", TZEDiTEFDElgin "TEF_Elgin", TZEDiTEFDAuttar
// "TEF_Auttar", TZEDiTEFDPayGo "PagGo" (its own answer and
// identification lines, tef_paygo.h): every member that only differs by its files.
const std::vector<DescricaoGerenciadorArquivos>& FamiliaGerenciadoresArquivos();
std::unique_ptr<TZEDiTEFDClass> CriarGerenciadorArquivos(TZEDiTEFD& dono,
                                                         const DescricaoGerenciadorArquivos& d);

// The Cappta gateway (TZEDiTEFDCappta): its client library's nine functions bound by name.
class TZEDiTEFDCappta : public TZEDiTEFDClass
{
public:
    explicit TZEDiTEFDCappta(TZEDiTEFD& dono);
    ~TZEDiTEFDCappta() override;

    static const QStringList& NomesFuncoes();
    static QString NomeBiblioteca();
    // Folder of the client library; empty: the system's search path.
    QString PastaBiblioteca;

    void Inicializar() override;
    void DesInicializar() override;
    void AtivarGP() override;
    void VerificaAtivo() override {}
    // The bound entry point of a function, null until Inicializar.
    void* Funcao(const QString& nome) const;

private:
    BibliotecaClienteTef biblioteca_;
};
