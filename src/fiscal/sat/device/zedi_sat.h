#pragma once

// The front object of the SAT engine. For each device operation it draws a session number, logs
// the command, calls the binding chosen by Modelo, parses the answer, checks that the device
// answered the same session (recovering a lost one when asked to), turns a returned CF-e or
// cancellation into documents in memory, saves the files the settings ask for and prints through
// a linked receipt. A device refusal is not an exception: the caller tests Resposta.

#include "fiscal/sat/device/sat_modelo.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/document/cfe.h"
#include "fiscal/sat/document/cfe_canc.h"
#include "fiscal/sat/document/rede.h"

#include <QByteArray>
#include <QIODevice>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

class TDFeSSL;
class TZEDiSATExtratoClass;
class TZEDiIntegradorPastas;
class TZEDiMail;

using TZEDiSATTextoEvento = std::function<void(QString& valor)>;
using TZEDiSATRespostaEvento = std::function<void(const QString& dados, QString& retorno)>;

class TZEDiSAT
{
public:
    TZEDiSAT();
    ~TZEDiSAT();
    TZEDiSAT(const TZEDiSAT&) = delete;
    TZEDiSAT& operator=(const TZEDiSAT&) = delete;

    // Settings (the program fills them from its settings file).
    TZEDiSATConfig Config;
    TZEDiSATConfigArquivos ConfigArquivos;
    cfe::TRede Rede;
    QString ArqLOG;
    bool ValidarNumeroSessaoResposta = false;
    int NumeroTentativasValidarSessao = 1;
    // How long a call into the maker's library is waited for. A sale the device takes longer than
    // this to answer is reported as unanswered (it may still be signed: its session is named).
    std::chrono::milliseconds TempoLimiteResposta = std::chrono::seconds(90);
    // The draw of a session number from 0 to 999998; empty: the random generator.
    std::function<int()> SortearSessao;
    // How many of the last session numbers drawn in this program a new draw never repeats: a
    // session the device answered (or left unanswered, to be asked for by its number) must not be
    // taken by a later command, whose answer the device would then give for it.
    static constexpr int kSessoesSemRepetir = 100;
    // Keeps a session drawn before (by an earlier run of the program: a sale the device never
    // answered, to be asked for by its number) out of the next draws, as if just drawn.
    static void LembrarSessao(int sessao);

    TZEDiSATModelo Modelo() const { return modelo_; }
    void setModelo(TZEDiSATModelo modelo);
    const QString& NomeDLL() const { return nomeDLL_; }
    // Trimmed; a value without a file name (empty, or a folder ending in "/") gets kNomeDLLPadrao.
    void setNomeDLL(const QString& nome);
    static const QString kNomeDLLPadrao;

    TZEDiSATExtratoClass* Extrato() const { return extrato_; }
    void setExtrato(TZEDiSATExtratoClass* extrato);
    TZEDiIntegradorPastas* Integrador() const { return integrador_; }
    void setIntegrador(TZEDiIntegradorPastas* integrador);
    // Kept linked only; no operation of the component uses it.
    TZEDiMail* MAIL = nullptr;

    // Events.
    TZEDiSATTextoEvento OnGetcodigoDeAtivacao;
    TZEDiSATTextoEvento OnGetsignAC;
    std::function<void(int& numeroSessao)> OnGetNumeroSessao;
    std::function<void(const QString& linha, bool& tratado)> OnGravarLog;
    std::function<void()> OnAguardandoRespostaChange;
    // Called again and again on the waiting thread while a call into the maker's library is in
    // flight (the screen repaints through it). A command of any SAT component started from inside
    // it is refused as the device being busy: the device takes one command at a time.
    std::function<void()> OnAguardarResposta;
    TZEDiSATRespostaEvento OnEnviarDadosVenda;
    TZEDiSATRespostaEvento OnCancelarUltimaVenda;
    TZEDiSATRespostaEvento OnConsultarNumeroSessao;
    TZEDiSATTextoEvento OnConsultaStatusOperacional;
    TZEDiSATTextoEvento OnConsultarSAT;
    TZEDiSATTextoEvento OnExtrairLogs;
    std::function<void(int codigo, const QString& mensagem)> OnMensagemSEFAZ;
    std::function<void(QString& pasta, const QString& cnpj, const QDateTime& data)> OnCalcPath;

    // State.
    cfe::TCFe CFe;
    cfecanc::TCFeCanc CFeCanc;
    TZEDiSATResposta Resposta;
    TZEDiSATStatus Status;
    // The certificate facade; Config.XmlSignLib chooses its XML signing library.
    TDFeSSL& SSL() { return *ssl_; }
    bool Inicializado() const { return inicializado_; }
    void setInicializado(bool v) { v ? Inicializar() : DesInicializar(); }
    int NumeroSessao() const { return numeroSessao_; }
    bool AguardandoResposta() const { return aguardando_; }
    const QString& Comando() const { return comando_; }
    const QString& RespostaComando() const { return respostaComando_; }
    const QString& ModeloDF() const { return modeloDF_; }
    // The activation code, asked anew through OnGetcodigoDeAtivacao.
    QString CodigoDeAtivacao() const;
    TZEDiSATClass& Binding() { return *binding_; }

    void Inicializar();
    void DesInicializar();

    // Device operations: each returns the answer text and leaves it parsed in Resposta.
    QString AtivarSAT(int subComando, const QString& CNPJ, int cUF);
    QString ComunicarCertificadoICPBRASIL(const QString& certificado);
    QString EnviarDadosVenda(const QString& dadosVenda);
    QString CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento);
    QString ConsultarSAT();
    QString ConsultarStatusOperacional();
    QString ConsultarNumeroSessao(int cNumeroDeSessao);
    QString ConfigurarInterfaceDeRede(const QString& dadosConfiguracao = {});
    QString AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs);
    QString AtualizarSoftwareSAT();
    void ExtrairLogs(const QString& arquivo);
    void ExtrairLogs(QStringList& linhas);
    void ExtrairLogs(QIODevice& destino);
    QString BloquearSAT();
    QString DesbloquearSAT();
    QString TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao, const QString& novoCodigo);

    // Documents.
    void InicializarCFe(cfe::TCFe* documento = nullptr);
    void InicializarCFeCanc();
    void ImprimirExtrato();
    void ImprimirExtratoResumido();
    void ImprimirExtratoCancelamento();
    double VerificarVersaoSAT(double minimo = 0);
    QString CaminhoArquivoCFe(const QString& pastaBase, const QString& nome, const QString& extensao,
                              const QString& sufixo);
    QString CaminhoArquivoCFeCanc(const QString& pastaBase, const QString& nome, const QString& extensao,
                                  const QString& sufixo);

    // One log line: OnGravarLog first, then ArqLOG unless handled. Activation codes never reach
    // it: the commands that carry one are logged with the code masked.
    void RegistrarLog(const QString& linha);

private:
    friend class TZEDiSATExtratoClass;

    void IniciarComando();
    QString FinalizarComando(const QString& resposta);
    // Runs one device operation between IniciarComando and FinalizarComando: the answer event
    // first, the binding when the event gave nothing.
    QString Executar(const std::function<void(QString&)>& evento, const std::function<QString()>& binding);
    void GerarNumeroSessao();
    void TratarRespostaVenda();
    template <typename Documento, typename Ler>
    void LerDocumentoRecebido(Documento& documento, const QString& qual, const Ler& ler);
    void TratarRespostaCancelamento();
    // The file copy of a document the device returned; its failure goes to the log only.
    void GravarCopiaRecebida(const QString& tipo, const QString& arquivo,
                             const std::function<void()>& gravar);
    QString ConverterResposta(const QString& resposta) const;
    void ExigirCampos(int minimo);
    void setAguardando(bool v);
    void criarBinding();
    QString LerExtracaoLogs();
    TZEDiSATExtratoClass& ExtratoExigido(bool exigeCFe);

    TZEDiSATModelo modelo_ = satNenhum;
    QString nomeDLL_;
    std::unique_ptr<TDFeSSL> ssl_;
    std::unique_ptr<TZEDiSATClass> binding_;
    TZEDiSATExtratoClass* extrato_ = nullptr;
    TZEDiIntegradorPastas* integrador_ = nullptr;
    bool inicializado_ = false;
    int numeroSessao_ = 0;
    bool aguardando_ = false;
    QString comando_;
    QString respostaComando_;
    QString modeloDF_ = QStringLiteral("CFe");
    // The answer under way came from the binding as the device's bytes (RespostaEmBytes): only
    // such an answer is decoded from the device's code page; an answer event's is text already.
    bool respostaEmBytes_ = false;
    int sessaoConsultada_ = 0;
    int tentativasSessao_ = 0;
};

// A text with every activation code it carries replaced by asterisks, for logs and copies.
QString MascararCodigoAtivacao(const QString& texto, const QStringList& codigos);
