/*
 * Runs one web service call as a fixed series of overridable steps driven by Executar: initialise,
 * build the message, wrap it, save the request, send it, read the reply, then log and save the
 * reply. The steps pass data through the object's own string fields: DadosMsg is wrapped into
 * EnvelopeSoap, the transport fills RespostaSoap, and ExtrairResposta takes RespostaXml out of it.
 * Each step therefore relies on those before it, and one object holds the state of one call at a
 * time. A step that cannot go on calls Recusar, which always leaves by an exception, and Executar
 * turns a refusal already taken by the log handler into a false answer.
 */
#include "fiscal/dfe/web_service.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_writer.h"

#include <QDateTime>
#include <QRegularExpression>

// With a null owner Configuracoes stays null as well. FazerLog and UsaIntegrador test for that,
// but the steps that build, save and send dereference both pointers, so Executar needs an owner.
TDFeWebService::TDFeWebService(TZEDiDFe* dono) : DFeOwner(dono)
{
    if (dono)
        Configuracoes = &dono->Configuracoes();
    // The soap12 prefix declared here has to match PrefixoSoap, which DefinirEnvelopeSoap writes
    // on the envelope's elements. A service that changes one must change the other, or the
    // envelope uses an undeclared prefix.
    AtributosEnvelope = QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                       "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
}

namespace {

// Thrown once the log handler has taken a refusal of one of the call's own steps: the call stops
// where the refusal was found, nothing after it is built or sent, and Executar answers false.
// It is of the fiscal family, so a caller that runs a single step by itself still sees a failure
// with its text.
class ERecusaDaChamadaTomadaPeloLog : public EZEDiDFeException
{
public:
    using EZEDiDFeException::EZEDiDFeException;
};

} // namespace

void TDFeWebService::Recusar(const QString& msg)
{
    GerarException(msg);
    // Reached only when GerarException returned instead of throwing. Without this throw, the
    // caller would carry on with the step it has just refused.
    throw ERecusaDaChamadaTomadaPeloLog(msg);
}

// Never returns, since Recusar always throws; the return statements after its calls only satisfy
// the signatures. For the base class, "DefinirURL" gives "DefinirURL não implementado para:
// TDFeWebService".
void TDFeWebService::naoImplementado(const char* operacao)
{
    Recusar(QString::fromLatin1(operacao) + QStringLiteral(" não implementado para: ") + NomeClasse());
}

void TDFeWebService::FazerLog(const QString& msg, bool exibir)
{
    if (msg.isEmpty() || !DFeOwner)
        return;
    // The owner's log handler comes first. The message is shown on screen only if the handler left
    // tratado false, the caller asked for display and the Visualizar setting is on.
    bool tratado = false;
    DFeOwner->FazerLog(msg, tratado);
    if (!tratado && exibir && Configuracoes->WebServices().Visualizar)
        ServicosDFeInstalados().MostrarMensagem(msg, NomeClasse());
}

// May return normally when the owner's funnel does not throw, so code after a call to it must
// still be right for the failed case.
void TDFeWebService::GerarException(const QString& msg, const std::exception* e)
{
    DFeOwner->GerarException(msg, e);
}

void TDFeWebService::InicializarServico()
{
    // Clear empties the message and the replies but not URL, Servico or SoapAction. The checks
    // below see a value left by an earlier call unless the overrides set or clear it.
    Clear();
    DefinirURL();
    // A refusal the log handler takes still stops the call here: a request without its address,
    // namespace or action is never built, let alone sent.
    if (URL.isEmpty())
        Recusar(QStringLiteral("URL não definida para: ") + NomeClasse());
    DefinirServicoEAction();
    if (Servico.isEmpty())
        Recusar(QStringLiteral("Servico não definido para: ") + NomeClasse());
    if (SoapAction.isEmpty())
        Recusar(QStringLiteral("SoapAction não definido para: ") + NomeClasse());
    // An empty action is refused above, so a service that really wants an empty one sets "*". This
    // must stay after the check, or the emptied action would be refused too.
    if (SoapAction == QStringLiteral("*"))
        SoapAction.clear();
}

void TDFeWebService::DefinirServicoEAction()
{
    Servico.clear();
    SoapAction.clear();
    naoImplementado("DefinirServicoEAction");
}

void TDFeWebService::DefinirURL()
{
    naoImplementado("DefinirURL");
}

void TDFeWebService::DefinirDadosMsg()
{
    DadosMsg.clear();
    naoImplementado("DefinirDadosMsg");
}

bool TDFeWebService::TratarResposta()
{
    naoImplementado("TratarResposta");
    return false;
}

// Called through GerarCabecalhoSoap whenever ElementoCabecalho is not empty. A service that keeps
// the SOAP header must override this one or GerarCabecalhoSoap; one that empties ElementoCabecalho
// need not.
QString TDFeWebService::GerarVersaoDadosSoap()
{
    naoImplementado("GerarVersaoDadosSoap");
    return {};
}

QString TDFeWebService::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(Configuracoes->WebServices().UFCodigo()) +
           QStringLiteral("</cUF>");
}

QString TDFeWebService::GerarCabecalhoSoap()
{
    return GerarUFSoap() + GerarVersaoDadosSoap();
}

QString TDFeWebService::GerarPrefixoArquivo()
{
    // SalvarEnvio and SalvarResposta each ask for the prefix anew. With this default, a request
    // saved at 10:15:59 and its reply at 10:16:01 get names whose prefixes end in 101559 and
    // 101601; an override with a fixed value keeps the pair together.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString TDFeWebService::GetUrlWsd()
{
    return DFeOwner->GetNameSpaceURI() + QStringLiteral("/wsdl/");
}

bool TDFeWebService::UsaIntegrador() const
{
    return DFeOwner && DFeOwner->Integrador;
}

void TDFeWebService::Clear()
{
    DadosMsg.clear();
    RespostaSoap.clear();
    RespostaXml.clear();
    Mensagem.clear();
    if (UsaIntegrador())
        DFeOwner->Integrador->LimparComando();
}

void TDFeWebService::DefinirDadosIntegrador()
{
    // Empties the command first, so that no parameter of an earlier one goes along. EnviarDados
    // later adds the envelope as "dados" to the parameters set here, so clearing after this step
    // would lose them.
    DFeOwner->Integrador->LimparComando();
    DFeOwner->Integrador->DefinirParametro(QStringLiteral("versaoDados"), VersaoDados);
    DFeOwner->Integrador->DefinirParametro(QStringLiteral("cUF"),
                                           QString::number(Configuracoes->WebServices().UFCodigo()));
}

void TDFeWebService::DefinirEnvelopeSoap()
{
    const QString& P = PrefixoSoap;
    QString e = QLatin1Char('<') + P + QStringLiteral(":Envelope ") + AtributosEnvelope + QLatin1Char('>');
    if (!ElementoCabecalho.isEmpty())
        e += QLatin1Char('<') + P + QStringLiteral(":Header><") + ElementoCabecalho +
             QStringLiteral(" xmlns=\"") + Servico + QStringLiteral("\">") + GerarCabecalhoSoap() +
             QStringLiteral("</") + ElementoCabecalho + QStringLiteral("></") + P +
             QStringLiteral(":Header>");
    // DadosMsg goes in as it is, without escaping, so it must already be well-formed XML. Its
    // declaration is removed because XML allows one only at the very start of a document.
    e += QLatin1Char('<') + P + QStringLiteral(":Body><") + ElementoCorpo + QStringLiteral(" xmlns=\"") +
         Servico + QStringLiteral("\">") + RetirarDeclaracaoXml(DadosMsg) + QStringLiteral("</") +
         ElementoCorpo + QStringLiteral("></") + P + QStringLiteral(":Body></") + P +
         QStringLiteral(":Envelope>");
    EnvelopeSoap = e;
}

// The prefix may be a receipt number read from the authority's answer: one that holds a path
// keeps only its digits, so the saved request or answer stays in the save folder.
static QString prefixoNaPasta(const QString& prefixo)
{
    if (!prefixo.contains(QLatin1Char('/')) && !prefixo.contains(QLatin1Char('\\')))
        return prefixo;
    return NomeArquivoDosDigitos(prefixo);
}

void TDFeWebService::SalvarEnvio()
{
    // An empty suffix turns saving off for the service. Otherwise two independent settings choose
    // the files: prefix 123 and suffix "ped" give 123-ped.xml for the bare message and
    // 123-ped-soap.xml for the envelope. This runs before EnviarDados, so the saved envelope is
    // the one from before its UTF-8 conversion.
    if (SufixoArquivoEnvio.isEmpty())
        return;
    const QString p = prefixoNaPasta(GerarPrefixoArquivo());
    if (Configuracoes->Geral().Salvar)
        DFeOwner->Gravar(p + QLatin1Char('-') + SufixoArquivoEnvio + QStringLiteral(".xml"), DadosMsg, {},
                         XmlEstaAssinado(DadosMsg));
    if (Configuracoes->WebServices().Salvar)
        DFeOwner->Gravar(p + QLatin1Char('-') + SufixoArquivoEnvio + QStringLiteral("-soap.xml"),
                         EnvelopeSoap, {}, XmlEstaAssinado(EnvelopeSoap));
}

void TDFeWebService::SalvarResposta()
{
    if (SufixoArquivoResposta.isEmpty())
        return;
    const QString p = prefixoNaPasta(GerarPrefixoArquivo());
    if (Configuracoes->Geral().Salvar)
        DFeOwner->Gravar(p + QLatin1Char('-') + SufixoArquivoResposta + QStringLiteral(".xml"), RespostaXml,
                         {}, true);
    if (Configuracoes->WebServices().Salvar)
        DFeOwner->Gravar(p + QLatin1Char('-') + SufixoArquivoResposta + QStringLiteral("-soap.xml"),
                         RespostaSoap, {}, true);
}

// Tells an encoded Integrador reply from a plain one. XML contains "<", which is outside the
// alphabet, so it fails the test and is used as received.
static bool base64Valido(const QString& t)
{
    if (t.isEmpty() || t.size() % 4 != 0)
        return false;
    // Counts the trailing "=" signs as the length lost when they are stripped: "QQ==" loses 2 and
    // passes, "Q===" loses 3 and is refused.
    const qsizetype iguais = t.size() - QString(t).remove(QRegularExpression(QStringLiteral("=+$"))).size();
    if (iguais > 2)
        return false;
    static const QRegularExpression alfabeto(QStringLiteral("^[A-Za-z0-9+/]*=*$"));
    return alfabeto.match(t).hasMatch();
}

void TDFeWebService::EnviarDados()
{
    RespostaXml.clear();
    RespostaSoap.clear();
    TDFeSSL& ssl = DFeOwner->SSL();
    const TCertificadosConf& cert = Configuracoes->Certificados();
    // The expiry date is read only when the check is on and a certificate is configured by serial
    // number, data or file. It applies to every transport, and since it throws before the loop,
    // OnTransmitError is not called and there is no retry.
    if (cert.VerificarValidade &&
        (!cert.NumeroSerie().isEmpty() || !cert.DadosPFX().isEmpty() || !cert.ArquivoPFX().isEmpty())) {
        const QDateTime vencimento = ssl.GetCertDataVenc();
        if (QDateTime::currentDateTime() > vencimento)
            throw EZEDiDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                    vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    }
    // A signed envelope is sent exactly as built, because changing signed content would invalidate
    // its signature. An empty MimeType counts as XML.
    if ((MimeType.isEmpty() || MimeType.toLower().contains(QStringLiteral("xml"))) &&
        !EnvelopeSoap.isEmpty() && !XmlEstaAssinado(EnvelopeSoap))
        EnvelopeSoap = ConverteXMLtoUTF8(EnvelopeSoap);

    bool retentar = true;
    while (retentar) {
        // Each pass assumes it is the last; only OnTransmitError can ask for another by setting
        // retentar. There is no limit on passes here, so the handler has to stop asking at some
        // point.
        retentar = false;
        bool tratado = false;
        RespostaXml.clear();
        RespostaSoap.clear();
        int httpResultCode = 0;
        int internalErrorCode = 0;
        try {
            if (DFeOwner->OnTransmit) {
                DFeOwner->OnTransmit(EnvelopeSoap, URL, SoapAction, MimeType, RespostaSoap, httpResultCode,
                                     internalErrorCode);
                // The event reports failure through internalErrorCode alone; an HTTP code by
                // itself raises nothing here. Throwing inside the try sends the failure down the
                // same path as the other transports.
                if (internalErrorCode != 0)
                    throw EZEDiDFeException(QStringLiteral("Erro ao Transmitir"));
            } else if (UsaIntegrador()) {
                TZEDiIntegrador& integrador = *DFeOwner->Integrador;
                integrador.DefinirParametro(QStringLiteral("dados"),
                                            QString::fromLatin1(EnvelopeSoap.toUtf8().toBase64()));
                integrador.Enviar(true);
                const QStringList campos = integrador.CamposResposta();
                // The reply is the seventh field, index 6. With three to six fields the third is
                // taken as the error text, so four fields raise campos[2]; with fewer than three
                // the fixed text is used.
                if (campos.size() < 7)
                    throw EZEDiDFeException(
                        campos.size() >= 3 ? campos[2] : QStringLiteral("Resposta do Integrador inválida"));
                const QString campo = campos[6];
                RespostaSoap =
                    base64Valido(campo) ? QString::fromUtf8(QByteArray::fromBase64(campo.toLatin1())) : campo;
            } else {
                try {
                    RespostaSoap = ssl.Enviar(EnvelopeSoap, URL, SoapAction, MimeType, CabecalhoAutorizacao,
                                              ValidarCodigoHttp);
                } catch (...) {
                    // The codes must be copied before rethrowing: the outer handler passes them to
                    // OnTransmitError and tests internalErrorCode for the time-out.
                    httpResultCode = ssl.HTTPResultCode();
                    internalErrorCode = ssl.InternalErrorCode();
                    throw;
                }
                httpResultCode = ssl.HTTPResultCode();
                internalErrorCode = ssl.InternalErrorCode();
            }
        } catch (const std::exception&) {
            if (DFeOwner->OnTransmitError)
                DFeOwner->OnTransmitError(httpResultCode, internalErrorCode, URL, EnvelopeSoap, SoapAction,
                                          retentar, tratado);
            // Tested after the event, so a time-out is raised even when the handler asked for a
            // retry or marked the error as handled.
            if (internalErrorCode == 10060)
                throw EZEDiDFeExceptionTimeOut(QStringLiteral("Connection Time Out"));
            // An error marked as handled but not retried ends the loop normally, possibly with
            // RespostaSoap empty; the step that reads the reply must cope with that.
            if (!retentar && !tratado)
                throw;
        }
    }
}

void TDFeWebService::GerarMsgErro()
{
    // Does nothing when there is an answer, so it can be called after every extraction. Otherwise
    // the raw SOAP reply, if any, is added to the error text.
    if (!RespostaXml.isEmpty())
        return;
    QString msg = QStringLiteral("Erro ao obter resposta do webservice.");
    if (!RespostaSoap.isEmpty())
        msg += QStringLiteral("\r\n") + RespostaSoap;
    throw EZEDiDFeException(msg);
}

void TDFeWebService::ExtrairResposta(std::initializer_list<const char*> elementos)
{
    RespostaXml.clear();
    for (const char* e : elementos) {
        RespostaXml = mensagem::ConteudoDoElemento(RespostaSoap, QString::fromLatin1(e));
        // An element that is present but empty is passed over like a missing one, so the order of
        // the list sets the preference.
        if (!RespostaXml.isEmpty())
            break;
    }
    GerarMsgErro();
}

void TDFeWebService::AssinarXML(const QString& xml, const QString& docElement, const QString& infElement,
                                const QString& msgErro, const QString& signatureNode,
                                const QString& selectionNamespaces, const QString& idSignature)
{
    try {
        DadosMsg = DFeOwner->SSL().Assinar(xml, docElement, infElement, signatureNode, selectionNamespaces,
                                           idSignature);
    } catch (const std::exception& e) {
        // The line break is added only after a non-empty msgErro; AssinarDocumentoXML passes its
        // prefix on unchanged.
        recusarAssinatura(msgErro + (msgErro.isEmpty() ? QString() : QStringLiteral("\r\n")), e);
    }
}

void TDFeWebService::AssinarDocumentoXML(_xmlDoc* doc, const QString& docElement, const QString& infElement,
                                         const QString& msgErro)
{
    try {
        DadosMsg = DFeOwner->SSL().AssinarDocumento(doc, docElement, infElement);
    } catch (const std::exception& e) {
        recusarAssinatura(msgErro, e);
    }
}

void TDFeWebService::recusarAssinatura(const QString& prefixo, const std::exception& e)
{
    // The component's own exceptions carry their text in Mensagem; for others, what() is read as
    // UTF-8.
    const auto* z = dynamic_cast<const EZEDiException*>(&e);
    // Nothing unsigned, and no earlier request, is left to be sent in its place.
    DadosMsg.clear();
    Recusar(prefixo + (z ? z->Mensagem() : QString::fromUtf8(e.what())));
}

// One body serves two option types that share these field names. A field added here must exist in
// both TGeradorOpcoes and TZEDiXmlWriterOptions.
template <typename Opcoes> static void copiarOpcoes(const TConfiguracoes& c, Opcoes& opcoes)
{
    const TGeralConf& g = c.Geral();
    opcoes.FormatoAlerta = g.FormatoAlerta();
    opcoes.RetirarAcentos = g.RetirarAcentos;
    opcoes.RetirarEspacos = g.RetirarEspacos;
    opcoes.IdentarXML = g.IdentarXML;
    opcoes.QuebraLinha = c.WebServices().QuebradeLinha;
    opcoes.TimeZoneConf = c.WebServices().TimeZoneConf;
}

void TDFeWebService::AjustarOpcoesGerador(TGeradorOpcoes& opcoes)
{
    copiarOpcoes(*Configuracoes, opcoes);
}

void TDFeWebService::AjustarOpcoesWriter(TZEDiXmlWriterOptions& opcoes)
{
    copiarOpcoes(*Configuracoes, opcoes);
}

bool TDFeWebService::ExecutarOuFalhar()
{
    // Executar may also throw by itself, and that passes straight through; only a false answer is
    // turned into an error here, with Mensagem as its text.
    const bool ok = Executar();
    if (!ok)
        GerarException(Mensagem);
    return ok;
}

bool TDFeWebService::Executar()
{
    FazerLog(QStringLiteral("Inicio ") + NomeClasse(), false);
    try {
        InicializarServico();
    } catch (const ERecusaDaChamadaTomadaPeloLog&) {
        return false;
    }
    bool resultado = false;
    bool tratouResposta = false;
    // Runs FinalizarServico on every exit from here on, whether by return or by exception. It is
    // declared after InicializarServico, so a call that fails to initialise is not finalised. An
    // override must not throw, since an exception leaving a destructor ends the program.
    struct Finalizar
    {
        TDFeWebService& ws;
        ~Finalizar() { ws.FinalizarServico(); }
    } finalizar{*this};
    try {
        DefinirDadosMsg();
        if (UsaIntegrador())
            DefinirDadosIntegrador();
        DefinirEnvelopeSoap();
        SalvarEnvio();
    } catch (const ERecusaDaChamadaTomadaPeloLog&) {
        return false;
    }
    try {
        // The inner try logs and saves whatever reply arrived even when the call fails, before the
        // outer handlers decide the outcome. Among those, the refusal type must be caught ahead of
        // EZEDiDFeException, its base, or it would be logged a second time.
        try {
            EnviarDados();
            resultado = TratarResposta();
            tratouResposta = true;
            if (DFeOwner->OnTransmitted)
                DFeOwner->OnTransmitted(EnvelopeSoap, DFeOwner->SSL().HTTPResultCode());
        } catch (...) {
            FazerLog(GerarMsgLog(), true);
            SalvarResposta();
            throw;
        }
        FazerLog(GerarMsgLog(), true);
        SalvarResposta();
    } catch (const ERecusaDaChamadaTomadaPeloLog&) {
        // Already logged once, as the log handler took it.
        return false;
    } catch (const EZEDiDFeException& e) {
        bool tratado = false;
        DFeOwner->FazerLog(QStringLiteral("ERRO: ") + e.Mensagem(), tratado);
        if (!tratado)
            throw;
        // If the error came after TratarResposta finished, for example from OnTransmitted or from
        // saving the reply, the result already read still stands: a true stays true. An earlier
        // error answers false.
        return tratouResposta ? resultado : false;
    } catch (const std::exception& e) {
        resultado = false;
        GerarException(GerarMsgFalha(e), &e);
    }
    return resultado;
}

QString LinhasDoLog(std::initializer_list<std::pair<const char*, QString>> valores)
{
    QString r;
    // Each format holds a %1 for its value: "Status: %1" with 100 gives "Status: 100" and a line
    // break.
    for (const auto& [formato, valor] : valores)
        r += QString::fromUtf8(formato).arg(valor) + QStringLiteral("\r\n");
    return r;
}
