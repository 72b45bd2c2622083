/*
 * Runs the commands of a fiscal SAT device through an interchangeable binding and keeps the
 * documents and status that come back. A command method writes its text into comando_, calls
 * IniciarComando to draw a session and mark the component busy, then gets an answer from an event
 * handler or, when that leaves it empty, from the binding. FinalizarComando decodes, logs and
 * parses the answer into Resposta and checks its session, asking the device again on a mismatch.
 * Only then do the sale and cancellation handlers load CFe or CFeCanc. Commands need Inicializar
 * first, and one must end before the next starts.
 */
#include "fiscal/sat/device/zedi_sat.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/sat/device/extrato_sat.h"
#include "fiscal/sat/device/integrador.h"
#include "fiscal/sat/document/cfe_xml.h"
#include "fiscal/sat/document/texto_sat.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextStream>

#include <algorithm>
#include <deque>
#include <mutex>

// Used by setNomeDLL both for an empty name and as the file name when just a folder is given.
const QString TZEDiSAT::kNomeDLLPadrao = QStringLiteral("libsat.so");

// Clears the component's pointer back to this object, so that a later print call finds no extrato
// instead of a destroyed one.
TZEDiSATExtratoClass::~TZEDiSATExtratoClass()
{
    if (sat_)
        sat_->extrato_ = nullptr;
}

// Leaves the linking to setExtrato, which keeps both pointers in step; a null detaches from the
// current component, and does nothing when there is none.
void TZEDiSATExtratoClass::setZEDiSAT(TZEDiSAT* sat)
{
    if (sat)
        sat->setExtrato(this);
    else if (sat_)
        sat_->setExtrato(nullptr);
}

// Replaces each occurrence of a code with as many asterisks, so the text keeps its length: an
// eight-character code becomes eight asterisks. The size test also keeps out the empty code that
// CodigoDeAtivacao returns when no handler is set; replacing an empty string would put text
// between all the characters of the line.
QString MascararCodigoAtivacao(const QString& texto, const QStringList& codigos)
{
    QString r = texto;
    for (const QString& c : codigos)
        if (c.size() >= 4)
            r.replace(c, QString(c.size(), QLatin1Char('*')));
    return r;
}

// Ties the two settings objects to this component through callbacks that capture `this`. They read
// the members when called, so an issuer CNPJ, a model or an OnCalcPath handler set later is still
// seen. The component starts with the base binding, so binding_ is not null before a model is
// chosen.
TZEDiSAT::TZEDiSAT() : ssl_(std::make_unique<TDFeSSL>())
{
    Config.AoMudarXmlSignLib = [this](TSSLXmlSignLib lib) { ssl_->setSSLXmlSignLib(lib); };
    ConfigArquivos.CNPJConfigurado = [this] { return Config.emit_CNPJ; };
    ConfigArquivos.ModeloDF = [this] { return modeloDF_; };
    ConfigArquivos.OnCalcPath = [this](QString& pasta, const QString& cnpj, const QDateTime& data) {
        if (OnCalcPath)
            OnCalcPath(pasta, cnpj, data);
    };
    binding_ = std::make_unique<TZEDiSATClass>(*this);
}

// Both partners hold a raw pointer to this component, so each is told first. The binding was built
// on a reference to the component and is therefore destroyed here, while the other members still
// exist.
TZEDiSAT::~TZEDiSAT()
{
    if (extrato_)
        extrato_->sat_ = nullptr;
    if (integrador_)
        integrador_->removerSat(this);
    binding_.reset();
}

// Builds the binding that modelo_ names, so callers set modelo_ first. The old binding is
// destroyed before the new one is built, and the two never exist together; if the construction
// throws, binding_ is left null and the caller has to restore it, as setModelo does.
void TZEDiSAT::criarBinding()
{
    binding_.reset();
    switch (modelo_) {
    case satNenhum:
        binding_ = std::make_unique<TZEDiSATClass>(*this);
        break;
    case satDinamico_cdecl:
        binding_ = std::make_unique<TZEDiSATDinamico_cdecl>(*this);
        break;
    case satDinamico_stdcall:
        binding_ = std::make_unique<TZEDiSATDinamico_stdcall>(*this);
        break;
    case mfe_Integrador_XML:
        binding_ = std::make_unique<TZEDiSATMFe_integrador_XML>(*this);
        break;
    }
}

// Changes the model only while the component is not initialised, since the change destroys the
// binding in use. The Integrador model also needs its client attached beforehand through
// setIntegrador.
void TZEDiSAT::setModelo(TZEDiSATModelo modelo)
{
    if (modelo == modelo_)
        return;
    if (inicializado_)
        throw EZEDiSATErro(QStringLiteral("Não é possível mudar o Modelo com o SAT Inicializado"));
    if (modelo == mfe_Integrador_XML && !integrador_)
        throw EZEDiSATErro(QStringLiteral("Componente ZEDiIntegrador não atribuido a ZEDiSAT"));
    // criarBinding reads modelo_, so the new value goes in before the call. If it throws, the old
    // binding is already gone: the former model is put back and its binding built anew before the
    // error goes on.
    const TZEDiSATModelo anterior = modelo_;
    modelo_ = modelo;
    try {
        criarBinding();
    } catch (...) {
        modelo_ = anterior;
        criarBinding();
        throw;
    }
}

// Accepts a full name, a folder or nothing. A text ending in "/" is taken as a folder: "/opt/sat/"
// gives "/opt/sat/libsat.so". An empty or blank text gives the default name alone.
void TZEDiSAT::setNomeDLL(const QString& nome)
{
    const QString n = nome.trimmed();
    if (n == nomeDLL_)
        return;
    if (n.isEmpty())
        nomeDLL_ = kNomeDLLPadrao;
    else if (n.endsWith(QLatin1Char('/')))
        nomeDLL_ = n + kNomeDLLPadrao;
    else
        nomeDLL_ = n;
}

// Keeps the link one to one and the same from both ends. The extrato held until now loses its
// pointer to this component, and an extrato taken from another component is first removed from
// that one, so that two components never point to the same object.
void TZEDiSAT::setExtrato(TZEDiSATExtratoClass* extrato)
{
    if (extrato == extrato_)
        return;
    if (extrato_)
        extrato_->sat_ = nullptr;
    extrato_ = extrato;
    if (extrato) {
        if (extrato->sat_ && extrato->sat_ != this)
            extrato->sat_->extrato_ = nullptr;
        extrato->sat_ = this;
    }
}

// Moves the registration from the old client to the new one; a null detaches it.
void TZEDiSAT::setIntegrador(TZEDiIntegradorPastas* integrador)
{
    if (integrador == integrador_)
        return;
    // This runs before the old client is let go: DesInicializar still works through the Integrador
    // binding, which needs modelo_ and integrador_ as they were. The binding is then replaced by
    // the base one.
    if (!integrador && modelo_ == mfe_Integrador_XML) {
        // The MF-e binding cannot run without its client: the component falls back to none.
        if (inicializado_)
            DesInicializar();
        modelo_ = satNenhum;
        criarBinding();
    }
    if (integrador_)
        integrador_->removerSat(this);
    integrador_ = integrador;
    if (integrador_)
        integrador_->adicionarSat(this);
}

// Asks the handler at each call and keeps no copy of the code; without a handler the result is
// empty.
QString TZEDiSAT::CodigoDeAtivacao() const
{
    QString codigo;
    if (OnGetcodigoDeAtivacao)
        OnGetcodigoDeAtivacao(codigo);
    return codigo;
}

// The line is masked before it reaches the handler or the log file, so neither sees the activation
// code that CodigoDeAtivacao gives. A handler that sets `tratado` to true keeps the line out of
// ArqLOG; an empty ArqLOG turns the file off.
void TZEDiSAT::RegistrarLog(const QString& linha)
{
    const QString texto = MascararCodigoAtivacao(linha, {CodigoDeAtivacao()});
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(texto, tratado);
    if (!tratado && !ArqLOG.isEmpty())
        cfe::AnexarLinhaLog(ArqLOG, texto);
}

// Does nothing when already initialised. If the binding fails to start, its exception leaves the
// component uninitialised.
void TZEDiSAT::Inicializar()
{
    if (inicializado_)
        return;
    if (modelo_ == satNenhum)
        throw EZEDiSATErro(QStringLiteral("Modelo de SAT não definido"));
    binding_->Inicializar();
    RegistrarLog(QStringLiteral("ZEDiSAT.Inicializado"));
    inicializado_ = true;
    aguardando_ = false;
    modeloDF_ = QStringLiteral("CFe");
    // A version of zero or less in the settings means "take it from the device". The query is an
    // ordinary command, and IniciarComando refuses those until inicializado_ is true, so this step
    // has to come last.
    if (Config.infCFe_versaoDadosEnt <= 0)
        Config.infCFe_versaoDadosEnt = VerificarVersaoSAT(0);
}

// Besides stopping the binding, drops what was learnt from the device: status, last answer and
// network settings. The documents CFe and CFeCanc stay in memory.
void TZEDiSAT::DesInicializar()
{
    if (!inicializado_)
        return;
    binding_->DesInicializar();
    RegistrarLog(QStringLiteral("ZEDiSAT.DesInicializado"));
    inicializado_ = false;
    Status.Limpar();
    Resposta.Limpar();
    Rede.Clear();
}

// The event fires on a real change only, so setting the same state twice notifies once.
void TZEDiSAT::setAguardando(bool v)
{
    if (v == aguardando_)
        return;
    aguardando_ = v;
    if (OnAguardandoRespostaChange)
        OnAguardandoRespostaChange();
}

namespace {

// The session numbers drawn last in this program, by every component: one device answers them
// all.
struct SessoesSorteadas
{
    std::mutex trava;
    std::deque<int> ultimas;
};

// The list is created on the first call, which the language makes thread-safe, and is shared by
// the whole program from then on.
SessoesSorteadas& sessoesSorteadas()
{
    static SessoesSorteadas s;
    return s;
}

// The caller must hold `trava`. Once the limit is passed the oldest numbers fall out and can be
// drawn again.
void lembrar(SessoesSorteadas& s, int sessao)
{
    s.ultimas.push_back(sessao);
    while (s.ultimas.size() > size_t(TZEDiSAT::kSessoesSemRepetir))
        s.ultimas.pop_front();
}

} // namespace

// Draws until the number is not among those remembered, then remembers it under the same lock, so
// two components on different threads cannot take the same one. The built-in draw gives 0 to
// 999998.
void TZEDiSAT::GerarNumeroSessao()
{
    SessoesSorteadas& s = sessoesSorteadas();
    {
        // SortearSessao runs with the lock held: it must not come back to GerarNumeroSessao or
        // LembrarSessao, which would lock the same mutex again, and it must in the end give a
        // number not on the list, or the loop does not finish.
        const std::lock_guard<std::mutex> l(s.trava);
        int n = 0;
        do
            n = SortearSessao ? SortearSessao() : int(QRandomGenerator::global()->bounded(999999));
        while (std::find(s.ultimas.begin(), s.ultimas.end(), n) != s.ultimas.end());
        lembrar(s, n);
        numeroSessao_ = n;
    }
    // Called after the lock is released, so the handler may itself reach code that takes it.
    if (OnGetNumeroSessao)
        OnGetNumeroSessao(numeroSessao_);
}

// Puts a session number that was not drawn here on the list, so that the next draws avoid it. A
// number already listed keeps its place and is not renewed.
void TZEDiSAT::LembrarSessao(int sessao)
{
    SessoesSorteadas& s = sessoesSorteadas();
    const std::lock_guard<std::mutex> l(s.trava);
    if (std::find(s.ultimas.begin(), s.ultimas.end(), sessao) == s.ultimas.end())
        lembrar(s, sessao);
}

// Opens a command. The caller has set comando_ already, since it is logged here, and must reach
// FinalizarComando on each path afterwards: until then the component counts as busy and refuses
// further commands.
void TZEDiSAT::IniciarComando()
{
    if (!inicializado_)
        throw EZEDiSATErro(QStringLiteral("ZEDiSAT não foi inicializado corretamente"));
    if (aguardando_)
        throw EZEDiSATErro(
            QStringLiteral("SAT ocupado!\r\nAguardando resposta da sessão %1").arg(numeroSessao_));
    // Both marks belong to one command. Zero means that no session is being queried, which is why
    // ConsultarNumeroSessao sets its own value after this call and not before.
    sessaoConsultada_ = 0;
    respostaEmBytes_ = false;
    GerarNumeroSessao();
    respostaComando_.clear();
    QString linha = QStringLiteral("NumeroSessao: ") + QString::number(numeroSessao_);
    if (!comando_.isEmpty())
        linha += QStringLiteral(" - Comando: ") + comando_;
    RegistrarLog(linha);
    setAguardando(true);
}

// Turns the device's bytes into text by the configured code page: 0 leaves the choice to
// TextoDosBytes, 65001 is UTF-8, and another number becomes a decoder name, 1252 giving
// "windows-1252".
QString TZEDiSAT::ConverterResposta(const QString& resposta) const
{
    // The library binding hands the device's bytes over one character per byte; an answer given
    // by an event handler or read from the Integrador's files is text already.
    if (!respostaEmBytes_)
        return resposta;
    // Latin-1 maps the characters 0 to 255 to the same byte values, so this gives back exactly the
    // bytes the binding handed over.
    const QByteArray bytes = resposta.toLatin1();
    if (Config.PaginaDeCodigo == 0)
        return cfe::TextoDosBytes(bytes);
    if (Config.PaginaDeCodigo == 65001)
        return QString::fromUtf8(bytes);
    QStringDecoder decodificador(
        QStringLiteral("windows-%1").arg(Config.PaginaDeCodigo).toLatin1().constData());
    // A code page the decoder does not know falls back to Latin-1, which has a character for each
    // byte and so cannot fail.
    if (!decodificador.isValid())
        return QString::fromLatin1(bytes);
    return decodificador.decode(bytes);
}

// Closes the command, parses the answer and checks that it belongs to the session sent. On a
// mismatch it may call ConsultarNumeroSessao, which comes back here: tentativasSessao_ lives
// across those nested calls and counts them.
QString TZEDiSAT::FinalizarComando(const QString& resposta)
{
    respostaComando_ = ConverterResposta(resposta);
    // Kept apart because a recovery query below overwrites respostaComando_. The caller then gets
    // the text of the first answer, while Resposta holds the recovered one.
    const QString resultado = respostaComando_;
    // The busy mark goes first: the recovery query further down starts a command of its own, which
    // IniciarComando would otherwise refuse.
    setAguardando(false);
    comando_.clear();
    QString linha = QStringLiteral("NumeroSessao: ") + QString::number(numeroSessao_);
    if (!respostaComando_.isEmpty())
        linha += QStringLiteral(" - Resposta:") + respostaComando_;
    RegistrarLog(linha);
    Resposta.Ler(respostaComando_);

    // An answer whose session reads 0, such as an empty one after a failed call, is not taken for
    // a mismatch on an ordinary command. While a session is being queried it is.
    const bool semSessao = Resposta.NumeroSessao == 0 && sessaoConsultada_ == 0;
    if (Resposta.NumeroSessao != numeroSessao_ && !semSessao) {
        // Example: 123456 is sent and 111111 comes back, so 123456 is queried under a new session,
        // say 222222. An answer marked 123456 now equals sessaoConsultada_ and counts as
        // recovered; one marked 222222 equals the query's own session and passes the outer test. A
        // negative queried session turns this check off.
        if (sessaoConsultada_ >= 0 && Resposta.NumeroSessao != sessaoConsultada_) {
            // In a nested query sessaoConsultada_ already holds the session first sent, so
            // repeated attempts keep asking for that one and not for the number of the query
            // itself.
            const int procurada = sessaoConsultada_ == 0 ? numeroSessao_ : sessaoConsultada_;
            const QString erro =
                QStringLiteral("ERRO: Sessao retornada pelo SAT [%1], diferente da enviada [%2].")
                    .arg(Resposta.NumeroSessao)
                    .arg(numeroSessao_);
            RegistrarLog(QStringLiteral("   ") + erro);
            if (ValidarNumeroSessaoResposta) {
                ++tentativasSessao_;
                // With a limit of 3, the first mismatch and the two after it each start a query,
                // and the fourth throws. The counter is cleared before the throw so that the next
                // command starts from zero.
                if (tentativasSessao_ > NumeroTentativasValidarSessao) {
                    tentativasSessao_ = 0;
                    throw EZEDiSATErro(erro);
                }
                RegistrarLog(QStringLiteral("   Consultando Sessao [%1], tentativa: %2")
                                 .arg(procurada)
                                 .arg(tentativasSessao_));
                try {
                    ConsultarNumeroSessao(procurada);
                } catch (const EZEDiSATSemResposta&) {
                    // The query runs under a session of its own; what the device may have done
                    // (a sale signed) was done under the session first sent, the one to ask
                    // about again.
                    tentativasSessao_ = 0;
                    throw EZEDiSATSemResposta(
                        QStringLiteral("O SAT não respondeu à consulta da sessão %1: consulte a sessão %1 "
                                       "em \"Consultar Número Sessão\" no menu do SAT.")
                            .arg(procurada),
                        procurada);
                }
                return resultado;
            }
        } else if (sessaoConsultada_ > 0) {
            RegistrarLog(QStringLiteral("   Sessao [%1] recuperada com sucesso").arg(sessaoConsultada_));
        }
    } else if (Resposta.CodigoRetorno == 11003 && sessaoConsultada_ > 0 && tentativasSessao_ > 0) {
        tentativasSessao_ = 0;
        throw EZEDiSATErro(QStringLiteral("ERRO: SAT nao respondeu a sessao [%1]").arg(sessaoConsultada_));
    }
    tentativasSessao_ = 0;
    if (OnMensagemSEFAZ && (Resposta.CodigoSEFAZ > 0 || !Resposta.MensagemSEFAZ.isEmpty()))
        OnMensagemSEFAZ(Resposta.CodigoSEFAZ, Resposta.MensagemSEFAZ);
    return resultado;
}

// Runs an opened command to its end. An event that fills the answer takes the place of the device;
// an empty event, or one that leaves the answer empty, lets the binding make the call.
QString TZEDiSAT::Executar(const std::function<void(QString&)>& evento,
                           const std::function<QString()>& binding)
{
    QString resposta;
    try {
        if (evento)
            evento(resposta);
        if (resposta.isEmpty()) {
            // Set just before the binding is called, so that ConverterResposta decodes a binding's
            // answer by its own kind and leaves an event's text alone.
            respostaEmBytes_ = binding_->RespostaEmBytes();
            resposta = binding();
        }
    } catch (...) {
        // The command is closed after a failure too, or the component would stay busy and refuse
        // the next one.
        try {
            FinalizarComando(resposta);
        } catch (...) {
            // The failure of the call is the one the caller must see.
        }
        throw;
    }
    return FinalizarComando(resposta);
}

// `minimo` is the highest index about to be read plus one: 7 before at(6), 27 before at(26).
void TZEDiSAT::ExigirCampos(int minimo)
{
    // A success answer that lacks its document is the device's fault, told as such, never read
    // past its end.
    if (Resposta.Campos.size() < minimo)
        throw EZEDiSATErro(QStringLiteral("Resposta inválida do SAT: o código %1 veio com %2 campos, "
                                          "esperados ao menos %3.\r\n%4")
                               .arg(Resposta.CodigoRetorno)
                               .arg(Resposta.Campos.size())
                               .arg(minimo)
                               .arg(Resposta.Texto));
}

namespace {

// The device's document is whole: well-formed XML under the root its operation returns. A CF-e cut
// short or spoilt on the way must not stand as the sale's document, nor be saved as one. Blanks
// around it and the NULs of a C buffer after it are no fault of the document.
// The text checked goes to `texto` and what was found of it to `forma`, whose child is `filho`'s.
bool documentoInteiro(const QString& xml, const char* raiz, const char* filho, QStringView& texto,
                      FormaXml& forma)
{
    // The result is a view into `xml`, not a copy, so the caller must keep that string alive and
    // unchanged for as long as it uses `texto`.
    texto = QStringView(xml).trimmed();
    while (texto.endsWith(QChar(0)))
        texto.chop(1);
    QString erro;
    forma = ConferirFormaXmlDoTexto(texto, raiz, filho, erro);
    // The child found is left in `forma` for the reader; its absence does not fail the check here.
    return forma.lido && forma.raiz;
}

} // namespace

// A whole document whose values the reader refuses (letters in an amount, a number out of range)
// is an invalid answer like a cut one: the document held before stays as it was, not half read.
template <typename Documento, typename Ler>
void TZEDiSAT::LerDocumentoRecebido(Documento& documento, const QString& qual, const Ler& ler)
{
    // A full copy taken before reading, because `ler` writes straight into `documento`. Putting it
    // back undoes a reading that stopped halfway.
    const Documento anterior = documento;
    try {
        ler();
    } catch (const EZEDiException& e) {
        documento = anterior;
        throw EZEDiSATErro(QStringLiteral("Resposta inválida do SAT: ") + qual +
                           QStringLiteral(" não pode ser lido: ") + e.Mensagem() + QStringLiteral("\r\n") +
                           Resposta.Texto);
    }
}

// Loads CFe from the parsed answer when the code is 6000, and leaves it alone for other codes.
// Field count, Base64 and XML form are checked in that order before CFe is touched.
void TZEDiSAT::TratarRespostaVenda()
{
    if (Resposta.CodigoRetorno != 6000)
        return;
    ExigirCampos(7);
    bool ok = false;
    const QByteArray bytes = cfe::Base64Estrito(Resposta.Campos.at(6), ok);
    if (!ok || bytes.isEmpty())
        throw EZEDiSATErro(
            QStringLiteral("Resposta inválida do SAT: o CF-e devolvido não está em Base64.\r\n") +
            Resposta.Texto);
    QString xml = cfe::TextoDosBytes(bytes);
    if (!QStringView(xml).trimmed().startsWith(u"<?xml"))
        xml = cfe::kDeclaracaoUTF8 + xml;
    // Checked with the child the reader looks for too: the reader takes this check for its own
    // where its text reads the same way, and the document is parsed once.
    QStringView conferido;
    // `conferido` will point into `xml`, so the declaration is added above, before the check, and
    // `xml` must not change between the check and SetXMLString.
    FormaXml forma;
    if (!documentoInteiro(xml, "CFe", "infCFe", conferido, forma))
        throw EZEDiSATErro(QStringLiteral("Resposta inválida do SAT: o CF-e devolvido está incompleto ou "
                                          "não é um CF-e.\r\n") +
                           Resposta.Texto);
    LerDocumentoRecebido(CFe, QStringLiteral("o CF-e devolvido"),
                         [&] { CFe.SetXMLString(xml, conferido, forma); });
    // The path is worked out after loading because folder and name come from the document just
    // read: its issuer, issue date and id.
    if (ConfigArquivos.SalvarCFe) {
        const QString arquivo =
            CaminhoArquivoCFe(ConfigArquivos.PastaCFeVenda(), {}, QStringLiteral(".xml"), {});
        GravarCopiaRecebida(QStringLiteral("Venda"), arquivo, [&] { CFe.SaveToFile(arquivo); });
    }
}

void TZEDiSAT::GravarCopiaRecebida(const QString& tipo, const QString& arquivo,
                                   const std::function<void()>& gravar)
{
    // The device has already issued the document, held in memory for the caller to store: a copy
    // that cannot be written is logged, never taken for a failed issue (the sale would go
    // unrecorded and a retry issue a second coupon).
    try {
        gravar();
        RegistrarLog(QStringLiteral("  Gravando XML ") + tipo + QStringLiteral(" recebido: ") + arquivo);
    } catch (const EZEDiException& e) {
        RegistrarLog(QStringLiteral("  Cópia do XML ") + tipo + QStringLiteral(" recebido não gravada: ") +
                     e.Mensagem());
    }
}

// Does for code 7000 and CFeCanc what TratarRespostaVenda does for a sale, except that no XML
// declaration is added and the reader gets the text alone, so the result of the check is not
// reused.
void TZEDiSAT::TratarRespostaCancelamento()
{
    if (Resposta.CodigoRetorno != 7000)
        return;
    ExigirCampos(7);
    bool ok = false;
    const QByteArray bytes = cfe::Base64Estrito(Resposta.Campos.at(6), ok);
    if (!ok || bytes.isEmpty())
        throw EZEDiSATErro(
            QStringLiteral("Resposta inválida do SAT: o cancelamento devolvido não está em Base64.\r\n") +
            Resposta.Texto);
    const QString xml = cfe::TextoDosBytes(bytes);
    QStringView conferido;
    FormaXml forma;
    if (!documentoInteiro(xml, "CFeCanc", nullptr, conferido, forma))
        throw EZEDiSATErro(
            QStringLiteral("Resposta inválida do SAT: o cancelamento devolvido está incompleto "
                           "ou não é um CF-e de cancelamento.\r\n") +
            Resposta.Texto);
    LerDocumentoRecebido(CFeCanc, QStringLiteral("o cancelamento devolvido"),
                         [&] { CFeCanc.SetXMLString(xml); });
    if (ConfigArquivos.SalvarCFeCanc) {
        const QString arquivo =
            CaminhoArquivoCFeCanc(ConfigArquivos.PastaCFeCancelamento(), {}, QStringLiteral(".xml"), {});
        GravarCopiaRecebida(QStringLiteral("Cancelamento"), arquivo, [&] { CFeCanc.SaveToFile(arquivo); });
    }
}

// The CNPJ is reduced to its digits before it is both logged and sent. The empty first argument of
// Executar means that no event can answer this command.
QString TZEDiSAT::AtivarSAT(int subComando, const QString& CNPJ, int cUF)
{
    const QString cnpj = SomenteNumeros(CNPJ);
    comando_ = QStringLiteral("AtivarSAT( %1, %2, %3 )").arg(subComando).arg(cnpj).arg(cUF);
    IniciarComando();
    return Executar({}, [&] { return binding_->AtivarSAT(subComando, cnpj, cUF); });
}

QString TZEDiSAT::ComunicarCertificadoICPBRASIL(const QString& certificado)
{
    comando_ = QStringLiteral("ComunicarCertificadoICPBRASIL( %1 )").arg(certificado);
    IniciarComando();
    return Executar({}, [&] { return binding_->ComunicarCertificadoICPBRASIL(certificado); });
}

// Follows the steps of Executar written out, because the saved file, the start line and the timing
// must fall between opening and closing the command.
QString TZEDiSAT::EnviarDadosVenda(const QString& dadosVenda)
{
    const QString dados = dadosVenda.trimmed();
    comando_ = QStringLiteral("EnviarDadosVenda( %1 )").arg(dados);
    if (dados.isEmpty()) {
        comando_.clear();
        throw EZEDiSATErro(QStringLiteral("Parâmetro: \"dadosVenda\" não informado"));
    }
    // Prepared before IniciarComando, so a failure in this step leaves no command open.
    const QString documento = cfe::ComDeclaracaoUTF8(dados);
    IniciarComando();
    QString resposta;
    try {
        // Saved after IniciarComando because the name carries the session number, padded to six
        // digits: session 123 ends in "-000123-env.xml". The folder follows the CFe held in
        // memory, not the text being sent. If saving throws, the device is not called and the
        // catch below closes the command.
        if (ConfigArquivos.SalvarEnvio) {
            const QString nome = ConfigArquivos.PrefixoArqCFe +
                                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                                 QLatin1Char('-') + InteiroComZeros(numeroSessao_, 6);
            const QString arquivo = CaminhoArquivoCFe(ConfigArquivos.PastaEnvio(), nome,
                                                      QStringLiteral(".xml"), QStringLiteral("-env"));
            QFile::remove(arquivo);
            cfe::GravarTextoXml(arquivo, documento);
            RegistrarLog(QStringLiteral("  Gravando XML Venda enviado: ") + arquivo);
        }
        RegistrarLog(QStringLiteral("  Inicio do Envio"));
        QElapsedTimer tempo;
        tempo.start();
        if (OnEnviarDadosVenda)
            OnEnviarDadosVenda(documento, resposta);
        if (resposta.isEmpty()) {
            respostaEmBytes_ = binding_->RespostaEmBytes();
            resposta = binding_->EnviarDadosVenda(documento);
        }
        RegistrarLog(QStringLiteral("  Tempo de Processamento: ") +
                     QString::number(double(tempo.nsecsElapsed()) / 1e9, 'f', 3) +
                     QStringLiteral(" segundos"));
    } catch (...) {
        // Closing may itself fail; that second error is dropped so that the caller sees the one
        // that stopped the sale.
        try {
            FinalizarComando(resposta);
        } catch (...) {
        }
        throw;
    }
    const QString resultado = FinalizarComando(resposta);
    // Reads Resposta and not `resultado`: after a session recovery the two differ, and the
    // recovered answer is the one with the document.
    TratarRespostaVenda();
    return resultado;
}

// Both parameters are checked before a command is opened, and comando_ is cleared on refusal so
// that it does not linger for a later log line.
QString TZEDiSAT::CancelarUltimaVenda(const QString& chave, const QString& dadosCancelamento)
{
    comando_ = QStringLiteral("CancelarUltimaVenda( %1, %2 )").arg(chave, dadosCancelamento);
    const QString c = chave.trimmed();
    if (c.isEmpty()) {
        comando_.clear();
        throw EZEDiSATErro(QStringLiteral("Parâmetro: \"chave\" não informado"));
    }
    const QString dados = dadosCancelamento.trimmed();
    if (dados.isEmpty()) {
        comando_.clear();
        throw EZEDiSATErro(QStringLiteral("Parâmetro: \"dadosCancelamento\" não informado"));
    }
    const QString documento = cfe::ComDeclaracaoUTF8(dados);
    // The name here needs no session number, so the file is written before the command is opened
    // and a failed write leaves nothing to close. Sending the same cancellation again gives the
    // same name, hence the removal of the earlier file.
    if (ConfigArquivos.SalvarEnvio) {
        const QString arquivo = CaminhoArquivoCFeCanc(ConfigArquivos.PastaEnvio(), {}, QStringLiteral(".xml"),
                                                      QStringLiteral("-env"));
        QFile::remove(arquivo);
        cfe::GravarTextoXml(arquivo, documento);
        RegistrarLog(QStringLiteral("  Gravando XML Cancelamento enviado: ") + arquivo);
    }
    IniciarComando();
    const QString resultado = Executar(
        [&](QString& r) {
            if (OnCancelarUltimaVenda)
                OnCancelarUltimaVenda(documento, r);
        },
        [&] { return binding_->CancelarUltimaVenda(c, documento); });
    TratarRespostaCancelamento();
    return resultado;
}

QString TZEDiSAT::ConsultarSAT()
{
    comando_ = QStringLiteral("ConsultarSAT");
    IniciarComando();
    return Executar(
        [&](QString& r) {
            if (OnConsultarSAT)
                OnConsultarSAT(r);
        },
        [&] { return binding_->ConsultarSAT(); });
}

// Fills Status and the LAN part of Rede from the answer when the code is 10000. With another code
// both keep what they held, and the caller has to look at Resposta.
QString TZEDiSAT::ConsultarStatusOperacional()
{
    comando_ = QStringLiteral("ConsultarStatusOperacional");
    IniciarComando();
    const QString resultado = Executar(
        [&](QString& r) {
            if (OnConsultaStatusOperacional)
                OnConsultaStatusOperacional(r);
        },
        [&] { return binding_->ConsultarStatusOperacional(); });
    if (Resposta.CodigoRetorno != 10000)
        return resultado;
    // The layout needs 27 fields (28 with the last CF-e in memory); a shorter answer is refused
    // before any field is read.
    ExigirCampos(27);
    const QStringList& c = Resposta.Campos;
    bool ok = false;
    Rede.tipoLan = cfe::StrToTipoLan(ok, c.at(6).trimmed());
    Rede.lanIP = c.at(7);
    Rede.lanMask = c.at(9);
    Rede.lanGW = c.at(10);
    Rede.lanDNS1 = c.at(11);
    Rede.lanDNS2 = c.at(12);
    Status.Limpar();
    Status.NSERIE = c.at(5);
    Status.LAN_MAC = c.at(8);
    Status.STATUS_LAN = StrToStatusLan(c.at(13));
    Status.NIVEL_BATERIA = StrToNivelBateria(c.at(14));
    Status.MT_TOTAL = c.at(15);
    Status.MT_USADA = c.at(16);
    Status.DH_ATUAL = LerDataStatusSAT(c.at(17));
    Status.VER_SB = c.at(18);
    Status.VER_LAYOUT = c.at(19);
    Status.ULTIMO_CFe = c.at(20);
    Status.LISTA_INICIAL = c.at(21);
    // From here the positions depend on the length. With 28 fields LISTA_FINAL is at 22, the four
    // dates at 23 to 26 and the state at 27; with 27 fields the dates start at 22 and the state is
    // at 26. Both ends stay within the list.
    int p = 22;
    if (c.size() >= 28)
        Status.LISTA_FINAL = c.at(p++);
    Status.DH_CFe = LerDataStatusSAT(c.at(p++));
    Status.DH_ULTIMA = LerDataStatusSAT(c.at(p++));
    Status.CERT_EMISSAO = LerDataStatusSAT(c.at(p++));
    Status.CERT_VENCIMENTO = LerDataStatusSAT(c.at(p++));
    // The state may come as a number or as a name. A number is used as the position in
    // TZEDiSATEstadoOperacao, so the order of that enum must not change: "2" gives
    // BLOQUEIO_CONTRIBUINTE, and "9" is held to the last value, BLOQUEIO_DESATIVACAO.
    const QString estado = c.at(p).trimmed();
    Status.ESTADO_OPERACAO =
        !estado.isEmpty() && ApenasDigitos(estado)
            ? TZEDiSATEstadoOperacao(qBound(0, estado.toInt(), int(BLOQUEIO_DESATIVACAO)))
            : StrToEstadoOperacao(estado);
    return resultado;
}

// Asks for the stored answer of an earlier session, under a new session number of its own.
// FinalizarComando also uses it to recover an answer that came with the wrong session.
QString TZEDiSAT::ConsultarNumeroSessao(int cNumeroDeSessao)
{
    comando_ = QStringLiteral("ConsultarNumeroSessao( %1 )").arg(cNumeroDeSessao);
    IniciarComando();
    // Must follow IniciarComando, which resets it to 0; FinalizarComando needs it to accept an
    // answer marked with the queried session.
    sessaoConsultada_ = cNumeroDeSessao;
    const QString resultado = Executar(
        [&](QString& r) {
            if (OnConsultarNumeroSessao)
                OnConsultarNumeroSessao(QString::number(cNumeroDeSessao), r);
        },
        [&] { return binding_->ConsultarNumeroSessao(cNumeroDeSessao); });
    // The recovered answer may be a sale or a cancellation. Each handler tests its own return
    // code, so at most one acts, and other answers leave both documents as they are.
    TratarRespostaVenda();
    TratarRespostaCancelamento();
    return resultado;
}

// A given document is loaded into Rede and sent as it was written; an empty or blank one means
// that the current Rede is sent.
QString TZEDiSAT::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao)
{
    QString documento = dadosConfiguracao;
    if (!documento.trimmed().isEmpty())
        Rede.SetXMLString(documento);
    else
        documento = Rede.AsXMLString();
    // The document carries the network and proxy passwords: the log shows its shape only.
    cfe::TRede semSenhas = Rede;
    // Works on a copy, so Rede and the text sent keep the real values. Empty fields stay empty in
    // the log, and the fixed eight asterisks do not show the length of a secret.
    for (QString* s : {&semSenhas.codigo, &semSenhas.senha, &semSenhas.proxy_senha})
        if (!s->isEmpty())
            *s = QStringLiteral("********");
    comando_ = QStringLiteral("ConfigurarInterfaceDeRede( %1 )").arg(semSenhas.AsXMLString());
    IniciarComando();
    return Executar({}, [&] { return binding_->ConfigurarInterfaceDeRede(documento); });
}

QString TZEDiSAT::AssociarAssinatura(const QString& CNPJvalue, const QString& assinaturaCNPJs)
{
    const QString cnpj = SomenteNumeros(CNPJvalue);
    comando_ = QStringLiteral("AssociarAssinatura( %1, %2 )").arg(cnpj, assinaturaCNPJs);
    IniciarComando();
    return Executar({}, [&] { return binding_->AssociarAssinatura(cnpj, assinaturaCNPJs); });
}

QString TZEDiSAT::AtualizarSoftwareSAT()
{
    comando_ = QStringLiteral("AtualizarSoftwareSAT");
    IniciarComando();
    return Executar({}, [&] { return binding_->AtualizarSoftwareSAT(); });
}

// Returns the raw answer, with the log still in Base64; the ExtrairLogs overloads build on it to
// give the decoded content.
QString TZEDiSAT::LerExtracaoLogs()
{
    comando_ = QStringLiteral("ExtrairLogs");
    IniciarComando();
    return Executar(
        [&](QString& r) {
            if (OnExtrairLogs)
                OnExtrairLogs(r);
        },
        [&] { return binding_->ExtrairLogs(); });
}

// Writes the decoded log to a device that the caller has already opened for writing. With a return
// code other than 15000 nothing is written and the old content stays.
void TZEDiSAT::ExtrairLogs(QIODevice& destino)
{
    LerExtracaoLogs();
    if (Resposta.CodigoRetorno == 15000) {
        ExigirCampos(6);
        bool ok = false;
        const QByteArray bytes = cfe::Base64Estrito(Resposta.Campos.at(5), ok);
        // An empty log is accepted here, unlike an empty sale or cancellation document.
        if (!ok)
            throw EZEDiSATErro(
                QStringLiteral("Resposta inválida do SAT: o log devolvido não está em Base64."));
        // A buffer or file has its old content dropped, so a shorter log does not leave the tail
        // of a longer one. Another kind of device gets the bytes at its current position.
        if (auto* buffer = qobject_cast<QBuffer*>(&destino)) {
            buffer->buffer().clear();
            buffer->seek(0);
        } else if (auto* arquivo = qobject_cast<QFile*>(&destino)) {
            arquivo->resize(0);
        }
        destino.write(bytes);
    }
}

// Replaces `linhas` with the log split at either line ending; a return code without a log gives an
// empty list.
void TZEDiSAT::ExtrairLogs(QStringList& linhas)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ExtrairLogs(buffer);
    linhas = cfe::TextoDosBytes(buffer.data()).split(QRegularExpression(QStringLiteral("\r\n|\n")));
    // A final line break leaves one empty piece after the split: "a\r\nb\r\n" gives "a", "b" and
    // "", and the last is dropped. Blank lines inside the log are kept.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
}

void TZEDiSAT::ExtrairLogs(const QString& arquivo)
{
    if (arquivo.trimmed().isEmpty())
        throw EZEDiSATErro(QStringLiteral("Nome para Arquivo de Log não especificado"));
    // The log is fetched before the file is opened, so an exception from the device does not
    // truncate an existing file.
    QStringList linhas;
    ExtrairLogs(linhas);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZEDiSATErro(
            QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(arquivo, f.errorString()));
    // Lines are written back in UTF-8 with CR LF endings, whatever the device used.
    for (const QString& l : linhas)
        f.write((l + QStringLiteral("\r\n")).toUtf8());
}

QString TZEDiSAT::BloquearSAT()
{
    comando_ = QStringLiteral("BloquearSAT");
    IniciarComando();
    return Executar({}, [&] { return binding_->BloquearSAT(); });
}

QString TZEDiSAT::DesbloquearSAT()
{
    comando_ = QStringLiteral("DesbloquearSAT");
    IniciarComando();
    return Executar({}, [&] { return binding_->DesbloquearSAT(); });
}

// RegistrarLog hides just the code its handler gives, which need not be either of these two, so
// both are masked in the command text itself. The real values go to the binding alone.
QString TZEDiSAT::TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao,
                                         const QString& novoCodigo)
{
    // Both codes are secrets: the command is logged with them masked whole, however short.
    const auto mascarado = [](const QString& c) { return QString(c.size(), QLatin1Char('*')); };
    comando_ = QStringLiteral("TrocarCodigoDeAtivacao(%1, %2, %3 )")
                   .arg(mascarado(codigoDeAtivacao))
                   .arg(opcao)
                   .arg(mascarado(novoCodigo));
    IniciarComando();
    return Executar({},
                    [&] { return binding_->TrocarCodigoDeAtivacao(codigoDeAtivacao, opcao, novoCodigo); });
}

// Clears the document and fills its identification and issuer groups from Config; a null pointer
// means the component's own CFe. What the caller had put in the document is lost, so this comes
// before items and payments are added.
void TZEDiSAT::InicializarCFe(cfe::TCFe* documento)
{
    cfe::TCFe& d = documento ? *documento : CFe;
    d.Clear();
    d.ide.CNPJ = Config.ide_CNPJ;
    d.ide.tpAmb = Config.ide_tpAmb;
    d.ide.numeroCaixa = Config.ide_numeroCaixa;
    // The signature is asked of the handler for each document; without a handler the field stays
    // empty.
    QString sign;
    if (OnGetsignAC)
        OnGetsignAC(sign);
    d.ide.signAC = sign;
    d.ide.mod = 59;
    d.Emit.CNPJ = Config.emit_CNPJ;
    d.Emit.IE = Config.emit_IE;
    d.Emit.IM = Config.emit_IM;
    d.Emit.cRegTrib = Config.emit_cRegTrib;
    d.Emit.cRegTribISSQN = Config.emit_cRegTribISSQN;
    d.Emit.indRatISSQN = Config.emit_indRatISSQN;
    // Goes through decimal text, 0.07 becoming "0.070000", so the amount is read from its decimal
    // digits and not from the binary approximation in the double.
    d.infCFe.versaoDadosEnt = cfe::LerCurrency(QString::number(Config.infCFe_versaoDadosEnt, 'f', 6));
}

// Prepares a cancellation of the sale held in CFe, which must therefore be loaded first. The key
// is the model text, set to "CFe" by Inicializar, followed by the sale's id.
void TZEDiSAT::InicializarCFeCanc()
{
    CFeCanc.Clear();
    CFeCanc.infCFe.versao = QString::fromStdString(CFe.infCFe.versao.formatar(4)).toDouble();
    CFeCanc.infCFe.chCanc = modeloDF_ + CFe.infCFe.ID;
    CFeCanc.infCFe.setdEmi(CFe.ide.dEmi());
    CFeCanc.infCFe.sethEmi(CFe.ide.hEmi());
    CFeCanc.ide.CNPJ = CFe.ide.CNPJ;
    CFeCanc.ide.signAC = CFe.ide.signAC;
    CFeCanc.ide.numeroCaixa = CFe.ide.numeroCaixa;
    CFeCanc.dest.CNPJCPF = CFe.dest.CNPJCPF;
}

// Common guard of the print methods: it throws when no extrato is attached and, if asked, when CFe
// has no id, which is how an unloaded document is told.
TZEDiSATExtratoClass& TZEDiSAT::ExtratoExigido(bool exigeCFe)
{
    if (!extrato_)
        throw EZEDiSATErro(QStringLiteral("Nenhum componente \"ZEDiSATExtrato\" associado"));
    if (exigeCFe && CFe.infCFe.ID.isEmpty())
        throw EZEDiSATErro(QStringLiteral("Nenhum CFe carregado na memória"));
    return *extrato_;
}

void TZEDiSAT::ImprimirExtrato()
{
    ExtratoExigido(true).ImprimirExtrato(CFe);
}

void TZEDiSAT::ImprimirExtratoResumido()
{
    ExtratoExigido(true).ImprimirExtratoResumido(CFe);
}

void TZEDiSAT::ImprimirExtratoCancelamento()
{
    // Asks only for the extrato, because a cancellation can be printed with either document
    // loaded; the test below covers the case of neither.
    ExtratoExigido(false);
    if (CFeCanc.infCFe.ID.isEmpty() && CFe.infCFe.ID.isEmpty())
        throw EZEDiSATErro(QStringLiteral("Nenhum CFeCanc ou CFe carregado na memória"));
    extrato_->ImprimirExtratoCancelamento(CFe, CFeCanc);
}

// Queries the device and returns its layout version. A `minimo` of 0 skips the comparison, as
// Inicializar does; with 0.08 asked and 0.07 reported it throws.
double TZEDiSAT::VerificarVersaoSAT(double minimo)
{
    ConsultarStatusOperacional();
    if (Resposta.CodigoRetorno != 10000)
        throw EZEDiSATErro(QStringLiteral("VerificarVersaoSAT: Erro ao ConsultarStatusOperacional"));
    // A text that cannot be read as a number ends as -1 and is refused below together with zero
    // and negative versions.
    double versao = -1;
    if (!TextoParaDecimal(Status.VER_LAYOUT, versao))
        versao = -1;
    if (versao <= 0)
        throw EZEDiSATErro(QStringLiteral("VerificarVersaoSAT: Falha ao ler versão do SAT"));
    // The minimum is written as a layout version is everywhere: two places, "." between them.
    if (minimo > 0 && versao < minimo)
        throw EZEDiSATErro(
            QStringLiteral("VerificarVersaoSAT: SAT não suporta a versão [%1]").arg(minimo, 0, 'f', 2));
    return versao;
}

// Builds the full path from the CFe in memory and, as a side effect, creates the folder, which
// CalcularPasta does not do. A given name is used as it stands; an empty one becomes the prefix
// and the digits of the id, followed by suffix and extension.
QString TZEDiSAT::CaminhoArquivoCFe(const QString& pastaBase, const QString& nome, const QString& extensao,
                                    const QString& sufixo)
{
    const QString pasta =
        ConfigArquivos.CalcularPasta(pastaBase, CFe.Emit.CNPJ, QDateTime(CFe.ide.dEmi(), QTime(0, 0)));
    QDir().mkpath(pasta);
    // The id comes from the device's answer: only its digits name the file, so it never picks
    // the folder.
    const QString n = nome.isEmpty() ? ConfigArquivos.PrefixoArqCFe + SomenteNumeros(CFe.infCFe.ID) : nome;
    return pasta + n + sufixo + extensao;
}

// Same rule as CaminhoArquivoCFe, with folder and name taken from CFeCanc.
QString TZEDiSAT::CaminhoArquivoCFeCanc(const QString& pastaBase, const QString& nome,
                                        const QString& extensao, const QString& sufixo)
{
    const QString pasta = ConfigArquivos.CalcularPasta(pastaBase, CFeCanc.Emit.CNPJ,
                                                       QDateTime(CFeCanc.ide.dEmi(), QTime(0, 0)));
    QDir().mkpath(pasta);
    // Before the device answers, the cancellation has no id of its own, so the file is named by
    // the key of the sale being cancelled; SomenteNumeros drops the "CFe" in front of it. Once the
    // answer is loaded, the cancellation's own id is used.
    QString n = nome;
    if (n.isEmpty())
        n = ConfigArquivos.PrefixoArqCFeCanc +
            SomenteNumeros(CFeCanc.infCFe.ID.isEmpty() ? CFeCanc.infCFe.chCanc : CFeCanc.infCFe.ID);
    return pasta + n + sufixo + extensao;
}
