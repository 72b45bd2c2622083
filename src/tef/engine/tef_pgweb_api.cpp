/*
 * Drives the PayGo Web client library inside the process: it loads the library, binds its
 * functions by name and turns their return codes into logged exceptions. Inicializar must succeed
 * before a transaction can start. IniciarNovaTransacao then opens one and sends its parameters,
 * ObterDadosDaTransacao gathers the results in dados_ as code=value lines, and ConfirmarOuDesfazer
 * settles it. The flags carregada_, inicializada_ and emTransacao_ guard that order. When a
 * transaction ends, a single-shot timer is set for the idle call the library asks for.
 */
#include "tef/engine/tef_pgweb_api.h"

#include "tef/engine/tef_pgweb_nomes.h"

#include "fiscal/dfe/validador.h"
#include "platform/sql/clock.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <vector>

namespace {

// The sweep in ObterDadosDaTransacao passes over this code and never asks the library for it.
constexpr std::uint16_t kPwInfoPpInfoApi = 32533;
// Bytes offered to PW_iGetResult. When a value does not fit, LerResultado raises an error, while
// the sweep in ObterDadosDaTransacao just leaves that code out.
constexpr int kPgwTamanhoBuffer = 10240;

// The order matters: CarregarFuncoes logs the names in this order and reports the first required
// one that is missing.
const QStringList kFuncoesPGWeb = {"PW_iInit",
                                   "PW_iGetResult",
                                   "PW_iNewTransac",
                                   "PW_iAddParam",
                                   "PW_iExecTransac",
                                   "PW_iConfirmation",
                                   "PW_iIdleProc",
                                   "PW_iGetOperations",
                                   "PW_iPPEventLoop",
                                   "PW_iPPAbort",
                                   "PW_iPPGetCard",
                                   "PW_iPPGetPIN",
                                   "PW_iPPGetData",
                                   "PW_iPPGoOnChip",
                                   "PW_iPPFinishChip",
                                   "PW_iPPConfirmData",
                                   "PW_iPPGenericCMD",
                                   "PW_iPPDisplay",
                                   "PW_iPPGetUserData",
                                   "PW_iPPWaitEvent",
                                   "PW_iPPRemoveCard",
                                   "PW_iPPGetPINBlock",
                                   "PW_iPPCommTest",
                                   "PW_iTransactionInquiry",
                                   "PW_iPPDataConfirmation",
                                   "PW_iPPTestKey",
                                   "PW_iWaitConfirmation",
                                   "PW_iGetOperationsEx",
                                   "PW_End",
                                   "PW_iPPLoadImage",
                                   "PW_iPPListImages",
                                   "PW_iPPDeleteImage",
                                   "PW_iPPDisplayLoadedImage",
                                   "PW_iPPKeepDisplayImage",
                                   "PW_iPPEndDisplayImage",
                                   "PW_iPPSetIdleImage",
                                   "PW_iPPStartMenu",
                                   "PW_iPPAddMenuOption",
                                   "PW_iPPShowMenu",
                                   "PW_iPPEndMenu"};
// Names that may be missing from the library without stopping the load; CarregarFuncoes just logs
// them. Code that calls one must test its binding first, as DesInicializar does with PW_End. A
// name listed here must also be in kFuncoesPGWeb, or it is never looked up.
const QStringList kFuncoesOpcionaisPGWeb = {"PW_iPPGetPINBlock",
                                            "PW_iPPCommTest",
                                            "PW_iPPDataConfirmation",
                                            "PW_iPPTestKey",
                                            "PW_iWaitConfirmation",
                                            "PW_iGetOperationsEx",
                                            "PW_End",
                                            "PW_iPPLoadImage",
                                            "PW_iPPListImages",
                                            "PW_iPPDeleteImage",
                                            "PW_iPPDisplayLoadedImage",
                                            "PW_iPPKeepDisplayImage",
                                            "PW_iPPEndDisplayImage",
                                            "PW_iPPSetIdleImage",
                                            "PW_iPPStartMenu",
                                            "PW_iPPAddMenuOption",
                                            "PW_iPPShowMenu",
                                            "PW_iPPEndMenu"};

// In milliseconds, so five minutes: the longest the idle timer waits, however far off the
// requested time is.
constexpr int kIntervaloIdleMaximo = 300000;
// Inicializar raises an error when the loaded library reports a version below this one.
const char* const kVersaoMinimaPGWeb = "0004.0000.0082.0003";

// Keeps the digits 0 to 9 and drops the rest, so "01.23/4-5" becomes "012345".
QString SoDigitosPGWeb(const QString& texto)
{
    // remove() edits the string in place, hence the copy of the const argument.
    return QString(texto).remove(QRegularExpression("[^0-9]"));
}

// The library reads these from the environment; they are set for this process alone.
void DefinirVariavelPGWeb(const char* nome, const QString& valor)
{
    qputenv(nome, valor.toLocal8Bit());
}

using PwInit = std::int16_t (*)(const char*);
using PwNewTransac = std::int16_t (*)(std::uint8_t);
using PwGetResult = std::int16_t (*)(std::int16_t, char*, std::uint32_t);
using PwAddParam = std::int16_t (*)(std::uint16_t, const char*);
using PwConfirmation = std::int16_t (*)(std::uint32_t, const char*, const char*, const char*, const char*,
                                        const char*);
using PwTexto = std::int16_t (*)(const char*);
using PwSemArgumento = std::int16_t (*)();
using PwPPSetIdleImage = std::int16_t (*)(const char*, const char*);
using PwPPGetUserData = std::int16_t (*)(std::uint16_t, std::uint8_t, std::uint8_t, std::int16_t, char*);

const QString kPgwNaoInstalado = "É necessário efetuar uma transação de Instalação";
const QString kPgwNaoInicializada = "Biblioteca PGWebLib não foi inicializada";

} // namespace

// The timer is set up but not started; AgendarIdleProc starts it. The lambda captures this, which
// holds because the timer belongs to this object and its connection ends with it. The timer fires
// only while the thread that created the object runs an event loop.
TZEDiTEFPGWebAPI::TZEDiTEFPGWebAPI() : timerIdle_(std::make_unique<QTimer>())
{
    // applicationDirPath() needs a QCoreApplication; without one the current directory is the
    // base.
    DiretorioTrabalho =
        QDir(QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath())
            .filePath("TEF/PGWeb");
    timerIdle_->setSingleShot(true);
    timerIdle_->setInterval(kIntervaloIdleMaximo);
    QObject::connect(timerIdle_.get(), &QTimer::timeout, [this] { ExecutarIdleProc(); });
}

TZEDiTEFPGWebAPI::~TZEDiTEFPGWebAPI()
{
    // Nothing is logged while the binding goes away.
    OnGravarLog = nullptr;
    // An exception leaving a destructor would end the program, so a failure while closing the
    // library is dropped here.
    try {
        DesInicializar();
    } catch (const EZEDiTEFErro&) {
    }
    // DesInicializar returns early when the library was not initialised and may also have thrown,
    // so the timer is stopped here whatever happened there.
    timerIdle_->stop();
}

// Picks the library file in three steps: the variable PathPGWebLib, then PastaBiblioteca, then the
// bare name, which leaves the search to the system. The variable holds the path of the file itself
// and counts only if that file exists. PastaBiblioteca holds a folder and is not checked, so a
// wrong one shows up later, as a load error in CarregarFuncoes.
QString TZEDiTEFPGWebAPI::LibFullName() const
{
    const QString caminho = qEnvironmentVariable("PathPGWebLib").trimmed();
    if (!caminho.isEmpty() && QFileInfo(caminho).isFile()) {
        EscreverLog("PathPGWebLib: " + caminho);
        return caminho;
    }
    if (!PastaBiblioteca.trimmed().isEmpty())
        return QDir(PastaBiblioteca.trimmed()).filePath("PGWebLib.dll");
    return "PGWebLib.dll";
}

// Takes the number with or without punctuation and keeps its digits. An empty value clears the
// field without validation. An invalid one raises an error before the assignment, so the earlier
// number stays. The library receives it through the environment in Inicializar, so a change made
// after that waits for the next initialisation.
void TZEDiTEFPGWebAPI::SetCNPJEstabelecimento(const QString& valor)
{
    const QString digitos = SoDigitosPGWeb(valor);
    if (digitos == cnpj_)
        return;
    if (!digitos.isEmpty())
        if (const QString erro = ValidarCNPJ(digitos); !erro.isEmpty())
            LevantarErro("SetCNPJEstabelecimento: " + erro);
    cnpj_ = digitos;
}

// Keeps at most the first 11 digits: "123456789012" is stored as "12345678901". Like the CNPJ, it
// reaches the library at the next Inicializar.
void TZEDiTEFPGWebAPI::SetPontoCaptura(const QString& valor)
{
    pontoCaptura_ = SoDigitosPGWeb(valor).left(11);
}

// Adds up the capability flags sent as PWINFO_AUTCAP. Each option has its own power of two, so the
// sum works as a bit mask; 4 and 128 are always in it. With no option on, the result is 4 + 128 =
// 132; with SuportaSaque, SuportaDesconto and a QR code display it is 1 + 2 + 4 + 128 + 256 = 391.
int TZEDiTEFPGWebAPI::CapacidadesDaAutomacao() const
{
    return (SuportaSaque ? 1 : 0) + (SuportaDesconto ? 2 : 0) + 4 + (SuportaViasDiferenciadas ? 8 : 0) +
           (ImprimirViaClienteReduzida ? 16 : 0) + (UtilizaSaldoTotalVoucher ? 32 : 0) + 128 +
           (ExibicaoQRCode != qreNaoSuportado ? 256 : 0);
}

// --- life

void TZEDiTEFPGWebAPI::Inicializar()
{
    if (inicializada_)
        return;
    EscreverLog("TZEDiTEFPGWebAPI.Inicializar");
    // These four handlers are required. The check comes before anything is loaded, so a missing
    // one leaves the object uninitialised and the error names the first one found missing.
    const std::pair<bool, const char*> eventos[] = {{bool(OnObtemCampo), "OnObtemCampo"},
                                                    {bool(OnExibeMenu), "OnExibeMenu"},
                                                    {bool(OnExibeMensagem), "OnExibeMensagem"},
                                                    {bool(OnAguardaPinPad), "OnAguardaPinPad"}};
    for (const auto& [atribuido, nome] : eventos)
        if (!atribuido)
            LevantarErro(QString("Evento %1 não atribuido").arg(nome));
    // With no handler to draw the QR code at the checkout, it goes to the PIN-pad. The change
    // stays in ExibicaoQRCode, so AdicionarDadosObrigatorios then sends "1" instead of "2".
    if (!OnExibeQRCode && ExibicaoQRCode == qreExibirNoCheckOut)
        ExibicaoQRCode = qreExibirNoPinPad;
    QDir().mkpath(DiretorioTrabalho);
    // The environment is filled before the library is loaded and PW_iInit is called, so the values
    // are in place when it looks for them.
    DefinirVariavelPGWeb("PGWebLibPermiteAtualiza", "False");
    if (!pontoCaptura_.isEmpty())
        DefinirVariavelPGWeb("PontoDeCaptura", pontoCaptura_);
    if (!cnpj_.isEmpty())
        DefinirVariavelPGWeb("CPFCNPJ", cnpj_);
    CarregarFuncoes();
    EscreverLog(qEnvironmentVariable("PGWebLibAtualiza").trimmed().toLower() == "true"
                    ? "Atualização disponível para PGWebLib"
                    : "PGWebLib sem atualização");
    EscreverLog("PW_iInit( " + DiretorioTrabalho + " )");
    const std::int16_t r =
        biblioteca_->Funcao<PwInit>("PW_iInit")(QFile::encodeName(DiretorioTrabalho).constData());
    EscreverLog("  " + NomePWRET(r));
    if (r == PWRET_WRITERR)
        LevantarErro(QString("Falha de gravação no diretório %1").arg(DiretorioTrabalho));
    // PWRET_INVCALL is accepted like PWRET_OK. Other codes stop the start-up when the library has
    // a message to explain them. Reading that message already needs the functions bound by
    // CarregarFuncoes.
    if (r != PWRET_OK && r != PWRET_INVCALL)
        if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
            LevantarErro(m);
    // Two fields of exactly 16 characters, padded with spaces or cut, so the application's name
    // always begins at character 17. A software house of 20 characters loses its last four.
    const QString textoOcioso = softwareHouse_.leftJustified(16, ' ', true) +
                                (nomeAplicacao_ + " " + versaoAplicacao_).leftJustified(16, ' ', true);
    // Must be set before VersaoDaBiblioteca is called: that method calls Inicializar while the
    // flag is false, and the two would call each other without end. Clearing versao_ makes it ask
    // the library again instead of returning the value of an earlier load.
    inicializada_ = true;
    emTransacao_ = false;
    versao_.clear();
    const QString versao = VersaoDaBiblioteca();
    if (CompararVersaoPGWeb(versao, kVersaoMinimaPGWeb) < 0)
        LevantarErro(QString("Biblioteca %1 tem versão %2, inferior a %3")
                         .arg(biblioteca_->NomeArquivo(), versao, kVersaoMinimaPGWeb));
    // The idle text is a convenience: neither a library without this function nor a PIN-pad that
    // refuses the text stops the start-up.
    if (biblioteca_->Funcao("PW_iPPSetIdleImage")) {
        try {
            DefinirMensagemPinPad(textoOcioso, {});
        } catch (const EZEDiTEFErro&) {
        }
    }
}

void TZEDiTEFPGWebAPI::DesInicializar()
{
    if (!inicializada_)
        return;
    EscreverLog("TZEDiTEFPGWebAPI.DesInicializar");
    // The timer stops first, so that no idle call comes while the library is being closed. PW_End
    // has to run before DescarregarFuncoes, which drops the bindings.
    timerIdle_->stop();
    if (biblioteca_ && biblioteca_->Funcao("PW_End")) {
        EscreverLog("PW_End");
        biblioteca_->Funcao<PwSemArgumento>("PW_End")();
    }
    versao_.clear();
    DescarregarFuncoes();
    DefinirVariavelPGWeb("PGWebLibPermiteAtualiza", "True");
    inicializada_ = false;
    emTransacao_ = false;
}

void TZEDiTEFPGWebAPI::SetInicializada(bool valor)
{
    EscreverLog(QString("TZEDiTEFPGWebAPI.SetInicializada( ") + (valor ? "True" : "False") + " )");
    if (valor)
        Inicializar();
    else
        DesInicializar();
}

// The binding object is kept, so a later CarregarFuncoes can reuse it for the same file. With
// carregada_ false, VerificarCarregada refuses library calls until then.
void TZEDiTEFPGWebAPI::DescarregarFuncoes()
{
    if (biblioteca_)
        biblioteca_->Descarregar();
    carregada_ = false;
}

// Asks through a PWOPER_VERSION transaction, whose result message is the version, and keeps the
// answer for later calls. The first call therefore fails if a transaction is already open, and it
// replaces the contents of dados_.
QString TZEDiTEFPGWebAPI::VersaoDaBiblioteca()
{
    if (!versao_.isEmpty())
        return versao_;
    if (!inicializada_)
        Inicializar();
    IniciarNovaTransacao(PWOPER_VERSION);
    ExecutarTransacao();
    // The "=" belongs to the prefix, so a longer code that begins with the same digits does not
    // match.
    const QString prefixo = QString::number(PWINFO_RESULTMSG) + "=";
    for (const QString& linha : dados_)
        if (linha.startsWith(prefixo))
            versao_ = linha.mid(prefixo.size());
    return versao_;
}

// Setting the value it already has does nothing, nor does a call before initialisation. A start
// clears the data of the previous transaction; an end leaves dados_ in place, so the results can
// still be read until the next start.
void TZEDiTEFPGWebAPI::SetEmTransacao(bool valor)
{
    if (!inicializada_ || valor == emTransacao_)
        return;
    // The flag changes before the steps below, which may raise an error while reading the idle
    // time: the transaction counts as ended even then.
    emTransacao_ = valor;
    if (valor) {
        dados_.clear();
        pinPadUsado_ = false;
        return;
    }
    AgendarIdleProc();
    ExibirMensagemTerminal({}, tmTodas, -1);
}

// --- a transaction

void TZEDiTEFPGWebAPI::IniciarNovaTransacao(std::uint8_t operacao, const QStringList& parametros)
{
    // Opens the transaction, then sends the mandatory data followed by the caller's "code=value"
    // lines. Only one transaction can be open at a time. An error in any parameter closes the
    // transaction again before it reaches the caller.
    VerificarCarregada();
    if (emTransacao_)
        LevantarErro("Já foi iniciada uma Transação");
    EscreverLog("PW_iNewTransac( " + NomePWOPER(operacao) + " )");
    const std::int16_t r = biblioteca_->Funcao<PwNewTransac>("PW_iNewTransac")(operacao);
    EscreverLog("  " + NomePWRET(r));
    if (r != PWRET_OK) {
        if (r == PWRET_NOTINST)
            LevantarErro(kPgwNaoInstalado);
        if (r == PWRET_DLLNOTINIT)
            LevantarErro(kPgwNaoInicializada);
        LevantarErroResultado(r);
    }
    SetEmTransacao(true);
    try {
        AdicionarDadosObrigatorios();
        for (const QString& linha : parametros)
            IncluirParametroDeLinha(linha);
    } catch (const EZEDiTEFErro& e) {
        // The transaction never runs: it is undone and ended, or no later one could start.
        try {
            EstornarTransacaoEmAndamento();
        } catch (const EZEDiTEFErro&) {
            // The flag is cleared directly because SetEmTransacao(false) may query the library
            // again, and it has just failed. The caller gets the first error, from the parameter,
            // and not the one from the undo.
            emTransacao_ = false;
            throw EZEDiTEFPayGoWeb(e.Mensagem());
        }
        SetEmTransacao(false);
        throw EZEDiTEFPayGoWeb(e.Mensagem());
    }
}

void TZEDiTEFPGWebAPI::AdicionarDadosObrigatorios()
{
    EscreverLog("TZEDiTEFPGWebAPI.AdicionarDadosObrigatorios");
    IncluirParametro(PWINFO_AUTNAME, nomeAplicacao_);
    IncluirParametro(PWINFO_AUTVER, versaoAplicacao_);
    IncluirParametro(PWINFO_AUTDEV, softwareHouse_);
    IncluirParametro(PWINFO_AUTCAP, QString::number(CapacidadesDaAutomacao()));
    IncluirParametro(PWINFO_MERCHADDDATA4, "ZEDiTEFPGWebAPI 1.0.1");
    // With any other display setting no preference is sent.
    if (ExibicaoQRCode == qreExibirNoPinPad || ExibicaoQRCode == qreExibirNoCheckOut)
        IncluirParametro(PWINFO_DSPQRPREF, ExibicaoQRCode == qreExibirNoCheckOut ? "2" : "1");
}

// Undoes the open transaction only when the library reports, with "1" in PWINFO_CNFREQ, that it
// awaits a confirmation; otherwise there is nothing to settle and it returns. The identifiers are
// read from the library itself, so dados_ need not be filled.
void TZEDiTEFPGWebAPI::EstornarTransacaoEmAndamento()
{
    EscreverLog("TZEDiTEFPGWebAPI.EstornarTransacaoEmAndamento");
    if (!emTransacao_ || LerResultado(PWINFO_CNFREQ).trimmed() != "1")
        return;
    const QString reqNum = LerResultado(PWINFO_REQNUM).trimmed();
    const QString locRef = LerResultado(PWINFO_AUTLOCREF).trimmed();
    const QString extRef = LerResultado(PWINFO_AUTEXTREF).trimmed();
    const QString virtMerch = LerResultado(PWINFO_VIRTMERCH).trimmed();
    const QString authSyst = LerResultado(PWINFO_AUTHSYST).trimmed();
    ConfirmarOuDesfazer(PWCNF_REV_ABORT, reqNum, locRef, extRef, virtMerch, authSyst);
}

// Settles a transaction that the library reports as pending from before. Its identifiers come from
// the PWINFO_PND codes, not from the ones of the current transaction.
void TZEDiTEFPGWebAPI::ResolverTransacaoPendente()
{
    auto ler = [this](std::uint16_t id) {
        const QString prefixo = QString::number(id) + "=";
        QString valor;
        for (const QString& linha : dados_)
            if (linha.startsWith(prefixo))
                valor = linha.mid(prefixo.size());
        // The lines already gathered come first; the library is asked only when they have no value
        // for the code.
        return valor.isEmpty() ? LerResultado(id).trimmed() : valor;
    };
    const QString authSyst = ler(PWINFO_PNDAUTHSYST), virtMerch = ler(PWINFO_PNDVIRTMERCH),
                  reqNum = ler(PWINFO_PNDREQNUM), locRef = ler(PWINFO_PNDAUTLOCREF),
                  extRef = ler(PWINFO_PNDAUTEXTREF);
    // Confirmation is the default. A handler in OnTransacaoPendente decides alone, and
    // ConfirmarTransacoesPendentes is then ignored; it may also set 0, which leaves the
    // transaction pending.
    std::uint32_t status = PWCNF_CNF_MANU_AUT;
    if (OnTransacaoPendente)
        OnTransacaoPendente(status, reqNum, locRef, extRef, virtMerch, authSyst);
    else if (!ConfirmarTransacoesPendentes)
        status = PWCNF_REV_MANU_AUT;
    if (status != 0)
        ConfirmarOuDesfazer(status, reqNum, locRef, extRef, virtMerch, authSyst);
}

// --- idle processing

void TZEDiTEFPGWebAPI::AgendarIdleProc(const QString& hora)
{
    const QDateTime agora = QDateTime::currentDateTime();
    // Called without a time, it keeps an appointment still in the future and does not query the
    // library.
    if (hora.isEmpty() && proximoIdle_.isValid() && proximoIdle_ > agora)
        return;
    const QString texto = hora.isEmpty() ? LerResultado(PWINFO_IDLEPROCTIME).trimmed() : hora;
    const QDateTime quando = DecodificarHoraIdlePGWeb(texto, agora);
    // A time that cannot be decoded changes nothing: a timer already running goes on.
    if (!quando.isValid())
        return;
    // A time already reached is not left to the timer; the idle call is made at once.
    if (quando <= agora) {
        proximoIdle_ = quando;
        ExecutarIdleProc();
        return;
    }
    // The same time given again leaves the running timer alone, as a restart would begin its wait
    // anew. A time two minutes ahead gives 120000 ms; one twenty minutes ahead is capped at 300000
    // ms.
    if (quando != proximoIdle_) {
        timerIdle_->stop();
        timerIdle_->setInterval(int(std::min<qint64>(agora.msecsTo(quando), kIntervaloIdleMaximo)));
        timerIdle_->start();
    }
    proximoIdle_ = quando;
}

// Runs from the timer as well as from AgendarIdleProc. It returns quietly when the library is not
// ready, and a failing code is just logged: Qt does not support exceptions thrown from a slot
// through its event loop.
void TZEDiTEFPGWebAPI::ExecutarIdleProc()
{
    timerIdle_->stop();
    if (!inicializada_ || !carregada_)
        return;
    EscreverLog("PW_iIdleProc");
    const std::int16_t r = biblioteca_->Funcao<PwSemArgumento>("PW_iIdleProc")();
    EscreverLog("  " + NomePWRET(r));
}

// The interval last set, in milliseconds, even while the timer is stopped; IdleAgendado tells
// whether it is running.
int TZEDiTEFPGWebAPI::IntervaloIdle() const
{
    return timerIdle_->interval();
}

bool TZEDiTEFPGWebAPI::IdleAgendado() const
{
    return timerIdle_->isActive();
}

void TZEDiTEFPGWebAPI::EscreverLog(const QString& texto) const
{
    if (OnGravarLog)
        OnGravarLog(texto);
}

// Never returns. The switches on return codes rely on this: their raising cases have no break and
// would otherwise run into the next case.
void TZEDiTEFPGWebAPI::LevantarErro(const QString& texto) const
{
    EscreverLog("EZEDiTEFPayGoWeb: " + texto);
    throw EZEDiTEFPayGoWeb(texto);
}

// Prefers the library's own message and falls back to the name of the code, so the error text is
// not blank.
void TZEDiTEFPGWebAPI::LevantarErroResultado(std::int16_t codigo)
{
    const QString mensagem = LerMensagemResultado();
    LevantarErro(mensagem.trimmed().isEmpty() ? NomePWRET(codigo) : mensagem);
}

void TZEDiTEFPGWebAPI::VerificarCarregada() const
{
    if (!carregada_)
        LevantarErro("Biblioteca PGWebLib ainda NÃO foi carregada");
}

void TZEDiTEFPGWebAPI::CarregarFuncoes()
{
    if (carregada_)
        return;
    const QString arquivo = LibFullName();
    EscreverLog("TZEDiTEFPGWebAPI.LoadDLLFunctions - " + arquivo);
    // The binding is rebuilt only when the path has changed since the last load.
    if (!biblioteca_ || biblioteca_->NomeArquivo() != arquivo)
        biblioteca_ = std::make_unique<BibliotecaClienteTef>(arquivo, kFuncoesPGWeb);
    // Noted before loading, since afterwards the functions just bound could not be told from those
    // bound earlier.
    QStringList aBuscar;
    for (const QString& nome : kFuncoesPGWeb)
        if (!biblioteca_->Funcao(nome))
            aBuscar << nome;
    // The functions are bound in their order and the first required one missing stops it: the log
    // names each one looked up, up to that one.
    QString faltando;
    try {
        biblioteca_->Carregar(QString(), kFuncoesOpcionaisPGWeb);
    } catch (const EZEDiTEFErro&) {
        // The load error itself is dropped and its cause worked out here: the first required name
        // still unbound. If nothing could be bound, that is PW_iInit. The loop below raises the
        // error when it reaches that name, after logging the ones before it.
        for (const QString& nome : aBuscar)
            if (!biblioteca_->Funcao(nome) && !kFuncoesOpcionaisPGWeb.contains(nome)) {
                faltando = nome;
                break;
            }
    }
    for (const QString& nome : aBuscar) {
        EscreverLog("   " + nome);
        if (nome == faltando)
            LevantarErro(QString("Erro ao carregar a função: %1 de: %2").arg(nome, arquivo));
        if (!biblioteca_->Funcao(nome))
            EscreverLog(QString("     Função não requerida: %1 não encontrada em: %2").arg(nome, arquivo));
    }
    carregada_ = true;
}

// Reads one result as Latin-1 text. An empty string means either that the library has no data for
// the code or that the value is empty; callers cannot tell the two apart. Other failures raise an
// error.
QString TZEDiTEFPGWebAPI::LerResultado(std::uint16_t identificacao)
{
    VerificarCarregada();
    EscreverLog("PW_iGetResult( " + NomePWINFO(identificacao) + " )");
    std::vector<char> buffer(kPgwTamanhoBuffer, 0);
    // The function takes a signed 16-bit code, so codes above 32767 go in as negative numbers with
    // the same bits: 49040 is passed as -16496.
    const std::int16_t r = biblioteca_->Funcao<PwGetResult>("PW_iGetResult")(
        std::int16_t(identificacao), buffer.data(), std::uint32_t(buffer.size()));
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case PWRET_OK: {
        const QString valor = QString::fromLatin1(buffer.data());
        // The log receives a masked form, while the caller gets the value as read.
        EscreverLog("  " + TraduzirParaLogPGWeb(MascararValorPGWeb(identificacao, valor)));
        return valor;
    }
    case PWRET_NODATA:
        return {};
    case PWRET_NOTINST:
        LevantarErro(kPgwNaoInstalado);
    case PWRET_BUFOVFLW:
        LevantarErro("O valor da informação solicitada não cabe no Buffer alocado");
    case PWRET_TRNNOTINIT:
        LevantarErro("Não foi iniciada uma Transação");
    case PWRET_DLLNOTINIT:
        LevantarErro(kPgwNaoInicializada);
    default:
        LevantarErro(NomePWRET(r));
    }
}

// Goes through LerResultado, so while handling one failure it can raise an error of its own, which
// then takes the place of the first.
QString TZEDiTEFPGWebAPI::LerMensagemResultado()
{
    return LerResultado(PWINFO_RESULTMSG);
}

// Rebuilds dados_ by asking for every code that has a name, since the results present vary from
// one transaction to the next. A code the library refuses is skipped, not raised as LerResultado
// would do.
void TZEDiTEFPGWebAPI::ObterDadosDaTransacao()
{
    VerificarCarregada();
    EscreverLog("TZEDiTEFPGWebAPI.ObterDadosDaTransacao");
    dados_.clear();
    // The idle call the library asks for is scheduled also when the visit breaks off.
    QString horaIdle;
    struct AoSair
    {
        TZEDiTEFPGWebAPI* api;
        QString& hora;
        // AgendarIdleProc gets a time that is not empty, so it does not call LerResultado, whose
        // errors must not leave a destructor.
        ~AoSair()
        {
            if (!hora.isEmpty())
                api->AgendarIdleProc(hora);
        }
    } aoSair{this, horaIdle};
    const auto getResult = biblioteca_->Funcao<PwGetResult>("PW_iGetResult");
    std::vector<char> buffer(kPgwTamanhoBuffer);
    for (std::uint32_t id = 2; id <= 49040; ++id) {
        const auto codigo = std::uint16_t(id);
        if (codigo == kPwInfoPpInfoApi || !PWINFOTemNome(codigo))
            continue;
        // The buffer is shared by all the codes; clearing it keeps the tail of a longer value from
        // showing up after a shorter one.
        std::fill(buffer.begin(), buffer.end(), 0);
        if (getResult(std::int16_t(codigo), buffer.data(), std::uint32_t(buffer.size())) != PWRET_OK)
            continue;
        const QString valor = EscaparValorPGWeb(QByteArray(buffer.data()));
        EscreverLog("  " + NomePWINFO(codigo) + "=" + MascararValorPGWeb(codigo, valor));
        dados_ << QString::number(codigo) + "=" + valor;
        if (codigo == PWINFO_IDLEPROCTIME)
            horaIdle = valor;
    }
}

// Waits for the customer to type on the PIN-pad and returns the text. An empty result covers a
// cancel, a time-out and a failure for which the library has no message.
QString TZEDiTEFPGWebAPI::CapturarNoPinPad(std::uint16_t mensagem, std::uint8_t minimo, std::uint8_t maximo,
                                           std::int16_t tempo)
{
    VerificarCarregada();
    EscreverLog(QString("PW_iPPGetUserData( %1, %2, %3, %4 )")
                    .arg(NomePWDPIN(mensagem))
                    .arg(minimo)
                    .arg(maximo)
                    .arg(tempo));
    // Room for the longest answer allowed plus the closing zero, and never under 51 bytes: a
    // maximum of 11 still gives 51, one of 255 gives 256.
    std::vector<char> buffer(std::max<std::size_t>(50, maximo) + 1, 0);
    const std::int16_t r = biblioteca_->Funcao<PwPPGetUserData>("PW_iPPGetUserData")(mensagem, minimo, maximo,
                                                                                     tempo, buffer.data());
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case PWRET_OK: {
        const QString valor = QString::fromLatin1(buffer.data());
        EscreverLog("  " + MascararCapturaPGWeb(valor));
        return valor;
    }
    case PWRET_NOTINST:
        LevantarErro(kPgwNaoInstalado);
    case PWRET_INVCALL:
        LevantarErro("Não é possível capturar dados em um PIN-pad não ABECS");
    case PWRET_DLLNOTINIT:
        LevantarErro(kPgwNaoInicializada);
    case PWRET_PPCOMERR:
        LevantarErro("Falha na comunicação com o PIN-pad.");
    case PWRET_CANCEL:
    case PWRET_TIMEOUT:
    case -2113: // the PIN-pad's own cancel and time-out codes
    case -2112:
    case -402:
    case -400:
        return {};
    default:
        break;
    }
    // The library may have no message for its failure: the capture then ends as if it had none.
    if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
        LevantarErro(m);
    return {};
}

void TZEDiTEFPGWebAPI::IncluirParametro(std::uint16_t identificacao, const QString& valor, bool oculto)
{
    VerificarCarregada();
    // With oculto the value is masked as something the customer typed; otherwise the masking
    // depends on the code. The error for an invalid value quotes this same masked text.
    const QString valorLog = oculto ? MascararCapturaPGWeb(valor) : MascararValorPGWeb(identificacao, valor);
    EscreverLog("PW_iAddParam( " + NomePWINFO(identificacao) + ", " + valorLog + " )");
    const std::int16_t r =
        biblioteca_->Funcao<PwAddParam>("PW_iAddParam")(identificacao, valor.toLatin1().constData());
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case PWRET_OK:
        return;
    case PWRET_INVPARAM:
        LevantarErro(QString("Valor %1 Inválido para parâmetro %2").arg(valorLog, NomePWINFO(identificacao)));
    case PWRET_NOTINST:
        LevantarErro(kPgwNaoInstalado);
    case PWRET_TRNNOTINIT:
        LevantarErro("Não foi iniciada uma Transação");
    case PWRET_DLLNOTINIT:
        LevantarErro(kPgwNaoInicializada);
    default:
        break;
    }
    if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
        LevantarErro(m);
}

// Splits at the first "=", so the value may contain others: "11=a=b" sends "a=b" under code 11.
// Lines without "=", with nothing before it or with a code that is not a number are ignored
// without an error.
void TZEDiTEFPGWebAPI::IncluirParametroDeLinha(const QString& linha)
{
    const qsizetype igual = linha.indexOf('=');
    if (igual <= 0)
        return;
    bool ok = false;
    const int codigo = linha.left(igual).trimmed().toInt(&ok);
    if (ok && codigo >= 0)
        IncluirParametro(std::uint16_t(codigo), linha.mid(igual + 1));
}

void TZEDiTEFPGWebAPI::ConfirmarOuDesfazer(std::uint32_t status, const QString& reqNum, const QString& locRef,
                                           const QString& extRef, const QString& virtMerch,
                                           const QString& authSyst)
{
    VerificarCarregada();
    EscreverLog("PW_iConfirmation( " + NomePWCNF(status) + ", " +
                QStringList{reqNum, locRef, extRef, virtMerch, authSyst}.join(", ") + " ) ");
    // The temporary byte arrays live until the end of this statement, so the pointers hold for the
    // whole call. The five texts are of the same type: swapping two would compile and point to
    // another transaction.
    const std::int16_t r = biblioteca_->Funcao<PwConfirmation>("PW_iConfirmation")(
        status, reqNum.toLatin1().constData(), locRef.toLatin1().constData(), extRef.toLatin1().constData(),
        virtMerch.toLatin1().constData(), authSyst.toLatin1().constData());
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case PWRET_OK:
        return;
    case PWRET_NOTINST:
        LevantarErro(kPgwNaoInstalado);
    case PWRET_DLLNOTINIT:
        LevantarErro(kPgwNaoInicializada);
    // A second confirmation of the same transaction ends here too, so callers that may repeat one
    // must expect this error.
    case PWRET_INVALIDTRN:
        LevantarErro("A transação informada para confirmação não existe ou já foi confirmada anteriormente");
    default:
        // A refused confirmation or undo never counts as done, even when the library has no
        // message for it: the card would stay open at the host while the shop is told it was
        // settled and its backup file is removed.
        LevantarErroResultado(r);
    }
}

void TZEDiTEFPGWebAPI::MostrarNoPinPad(const QString& texto)
{
    VerificarCarregada();
    // "|" marks a line break in the caller's text and the PIN-pad takes a carriage return:
    // "TOTAL|10,00" shows on two lines.
    const QString t = QString(texto).replace('|', '\r');
    EscreverLog("PW_iPPDisplay( " + t + " )");
    const std::int16_t r = biblioteca_->Funcao<PwTexto>("PW_iPPDisplay")(t.toLatin1().constData());
    EscreverLog("  " + NomePWRET(r));
    if (r != PWRET_OK)
        if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
            LevantarErro(m);
}

void TZEDiTEFPGWebAPI::DefinirMensagemPinPad(const QString& mensagem, const QString& imagem)
{
    VerificarCarregada();
    EscreverLog("TZEDiTEFPGWebAPI.DefinirMensagemPinPad( " + mensagem + ", " + imagem + " )");
    // One of the optional functions, so its binding is tested before the call. Unlike
    // MostrarNoPinPad, this method raises an error for any code but PWRET_OK, with or without a
    // message from the library.
    const auto definir = biblioteca_->Funcao<PwPPSetIdleImage>("PW_iPPSetIdleImage");
    if (!definir)
        LevantarErro(QString("Essa versão da biblioteca não possui o método %1").arg("PW_iPPSetIdleImage"));
    const std::int16_t r =
        definir(mensagem.trimmed().toLatin1().constData(), imagem.trimmed().toLatin1().constData());
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case PWRET_OK:
        return;
    case PWRET_INVPARAM:
        LevantarErro("Parâmetro Inválido");
    case PWRET_NOTINST:
        LevantarErro(kPgwNaoInstalado);
    case PWRET_DLLNOTINIT:
        LevantarErro(kPgwNaoInicializada);
    default:
        LevantarErro(NomePWRET(r));
    }
}

// Aborts what the PIN-pad is doing. Success returns PWRET_CANCEL, not PWRET_OK, so the caller can
// pass the result on as the outcome of the cancelled operation. A failure raises an error if the
// library explains it; otherwise its code is returned.
std::int16_t TZEDiTEFPGWebAPI::CancelarNoPinPad()
{
    VerificarCarregada();
    EscreverLog("PW_iPPAbort");
    const std::int16_t r = biblioteca_->Funcao<PwSemArgumento>("PW_iPPAbort")();
    EscreverLog("  " + NomePWRET(r));
    switch (r) {
    case PWRET_OK:
        return PWRET_CANCEL;
    case PWRET_DLLNOTINIT:
        LevantarErro(kPgwNaoInicializada);
    case PWRET_PPCOMERR:
        LevantarErro("Falha na comunicação com o PIN-pad.");
    default:
        break;
    }
    if (const QString m = LerMensagemResultado(); !m.trimmed().isEmpty())
        LevantarErro(m);
    return r;
}
