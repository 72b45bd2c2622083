/*
 * Gives the CT-e services their common steps: resetting state, finding address and layout version,
 * checking the envelope before it is sent and attaching a protocol to a document. A derived Clear
 * runs the base one and then names its status, layout and file suffixes; the address methods use
 * that layout and leave the version in VersaoDados, which later goes into header, message and
 * processed document. The component is shared by reference, so its status, SSL settings and
 * configuration are changed for every service that uses it. The service status query at the end
 * follows the same steps.
 */
#include "fiscal/cte/webservices/cte_web_service.h"

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/cte/messages/proc_cte.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/messages/status_servico.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"

#include <QFileInfo>
#include <QRegularExpression>

// An Id in the full form keeps its letters, so two keys that differ only in the letters of the
// CNPJ get different names. The form is ID and 53 characters (12 + 12 + 29). An Id with 52 after
// the ID does not match and falls back to its digits alone.
QString NomeDoEvento(const QString& id)
{
    // The event type, the key and the sequence, as the event schema has them.
    static const QRegularExpression forma(QStringLiteral("^ID([0-9]{12}[A-Z0-9]{12}[0-9]{29})$"));
    const auto achado = forma.match(id.trimmed());
    return achado.hasMatch() ? achado.captured(1) : SomenteNumeros(id);
}

// The simplified type wins over the model number. Any number but 64 and 67 gives CTe, 0 included,
// so a caller that must refuse unknown models has to check first.
QString PrefixoDoModelo(int modelo, bool simplificado)
{
    if (simplificado)
        return QStringLiteral("CTeSimp");
    switch (modelo) {
    case 64:
        return QStringLiteral("GTVe");
    case 67:
        return QStringLiteral("CTeOS");
    default:
        return QStringLiteral("CTe");
    }
}

TCTeWebService::TCTeWebService(TZEDiCTe& componente) : TDFeWebService(&componente), CTe_(componente)
{
    ElementoCabecalho = QStringLiteral("cteCabecMsg");
    ElementoCorpo = QStringLiteral("cteDadosMsg");
}

TConfiguracoesCTe& TCTeWebService::Cfg() const
{
    return CTe_.Configuracoes();
}

bool TCTeWebService::VersaoQuatro() const
{
    return Cfg().Geral().VersaoDF() == cte::ve400;
}

// Layout 4.00 gets an empty header element name, the others cteCabecMsg. Called from the address
// step so that a version changed between runs takes effect.
void TCTeWebService::RegraCabecalho()
{
    ElementoCabecalho = VersaoQuatro() ? QString() : QStringLiteral("cteCabecMsg");
}

// Environment and state start from the configuration; a reply or a key may overwrite them later in
// the run. Derived classes call this first and set their own values after it.
void TCTeWebService::Clear()
{
    TDFeWebService::Clear();
    CTe_.SSL().UseCertificateHTTP = true;
    versao.clear();
    verAplic.clear();
    xMotivo.clear();
    cStat = 0;
    tpAmb = Cfg().WebServices().Ambiente;
    cUF = Cfg().WebServices().UFCodigo();
}

void TCTeWebService::Identificar(unsigned char status, const char* layout, const char* envio,
                                 const char* resposta)
{
    Status = status;
    Layout = QString::fromLatin1(layout);
    SufixoArquivoEnvio = QString::fromLatin1(envio);
    SufixoArquivoResposta = QString::fromLatin1(resposta);
}

// Shows the service's Status on the component while it runs; FinalizarServico sets it back to 0.
void TCTeWebService::InicializarServico()
{
    TDFeWebService::InicializarServico();
    CTe_.SetStatus(Status);
}

void TCTeWebService::FinalizarServico()
{
    CTe_.SetStatus(0);
}

void TCTeWebService::DefinirURL()
{
    double versao = 0;
    VersaoDados.clear();
    URL.clear();
    CTe_.LerServicoDeParams(Layout, versao, URL);
    VersaoDados = QString::number(versao, 'f', 2);
}

// The version is turned into text after the lookup, with two decimals and a point: 4 becomes
// "4.00".
void TCTeWebService::LerEndereco(const QString& prefixo, const QString& ufChave, TpcnTipoAmbiente ambiente,
                                 const QString& servico, double versao)
{
    VersaoDados.clear();
    URL.clear();
    CTe_.LerServicoDeParamsURL(prefixo, ufChave, ambiente, servico, versao, URL);
    VersaoDados = QString::number(versao, 'f', 2);
}

// The first document speaks for the whole list: model, simplified type and state are taken from
// it, so the documents of one send have to agree on them. With an empty list the configured state
// and the component's model are used.
void TCTeWebService::LerEnderecoDosDocumentos(const TConhecimentos& docs, const QString& servico,
                                              cte::TVersaoCTe versao)
{
    QString prefixo = CTe_.NomeModelo();
    int cUF = Cfg().WebServices().UFCodigo();
    if (docs.Count() > 0) {
        const cte::TCTe& c = docs[0].CTe;
        prefixo = PrefixoDoModelo(c.ide.mod, c.ide.tpCTe == cte::tcSimplificado ||
                                                 c.ide.tpCTe == cte::tcSimplificadoSubstituto);
        cUF = c.ide.cUF;
        // Raised before the address is looked up, so a test document is not sent to production or
        // the reverse.
        if (c.ide.tpAmb != Cfg().WebServices().Ambiente)
            throw EZEDiCTeException(
                QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                               "(Configuracoes.WebServices.Ambiente)"));
    }
    LerEndereco(prefixo, UFContingencia(cUF), Cfg().WebServices().Ambiente, servico,
                cte::VersaoCTeToDbl(versao));
}

// The two virtual contingency servers replace the state as lookup key; any other form of emission
// goes to the state's own address.
QString TCTeWebService::UFContingencia(int cUF) const
{
    switch (Cfg().Geral().FormaEmissao) {
    case teSVCRS:
        return QStringLiteral("SVC-RS");
    case teSVCSP:
        return QStringLiteral("SVC-SP");
    default:
        return CUFtoUF(cUF);
    }
}

// Looks the version up by Layout only when no address step has set it, and keeps it in VersaoDados
// for later steps.
QString TCTeWebService::GerarVersaoDadosSoap()
{
    if (VersaoDados.isEmpty())
        VersaoDados = CTe_.LerVersaoDeParams(Layout);
    return QStringLiteral("<versaoDados>") + VersaoDados + QStringLiteral("</versaoDados>");
}

// Parses the finished envelope, not just the message, so a fault in header or wrapper is caught as
// well.
void TCTeWebService::EnviarDados()
{
    // A request that does not parse would only come back refused, or half read.
    QString erro;
    if (!LerXmlSeguro(EnvelopeSoap.toUtf8(), erro))
        throw EZEDiCTeException(QStringLiteral("XML da requisição mal formado, nada foi enviado: ") + erro);
    TDFeWebService::EnviarDados();
}

// Compares only when ValidarDigest is on and both digests are present; an empty one on either side
// passes without an error. compararCaixa set to true makes the comparison ignore upper and lower
// case.
void TCTeWebService::ConferirDigest(const Conhecimento& doc, const std::string& digestProtocolo,
                                    bool compararCaixa) const
{
    const QString digVal = QString::fromStdString(digestProtocolo);
    const QString digDoc = QString::fromStdString(doc.CTe.Signature.DigestValue);
    if (Cfg().Geral().ValidarDigest && !digVal.isEmpty() && !digDoc.isEmpty() &&
        digVal.compare(digDoc, compararCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0)
        throw EZEDiCTeException(QStringLiteral("DigestValue do documento ") + doc.NumID() +
                                QStringLiteral(" não confere."));
}

// Joins the document's XML and the protocol into the processed document, then saves it if
// configured. VersaoDados must be set by the address step. The digest is checked first, so a
// mismatch raises with the document unchanged; if building the XML fails, protCTe is already the
// new one but the original XML is still the old.
void TCTeWebService::AnexarProtocolo(Conhecimento& doc, const cte::TProcCTe& prot, const QString& xmlProt,
                                     TpcnTipoAmbiente tpAmb, const QString& verAplic, bool compararCaixa)
{
    ConferirDigest(doc, prot.digVal, compararCaixa);
    cte::TProcCTe& p = doc.CTe.protCTe;
    p = prot;
    p.tpAmb = tpAmb;
    p.verAplic = verAplic.toStdString();
    cte::processado::TProcCTe proc;
    // The signed text is preferred because the protocol's digest belongs to the signature; the
    // original text serves when no signed one is held.
    proc.XML_CTe = RetirarDeclaracaoXml(doc.XMLAssinado().isEmpty() ? doc.XMLOriginal() : doc.XMLAssinado());
    proc.XML_Prot = xmlProt;
    proc.Versao = VersaoDados;
    proc.FormatoAlerta = Cfg().Geral().FormatoAlerta();
    if (!proc.GerarXML() || proc.Gerado.isEmpty())
        throw EZEDiCTeException(QStringLiteral("Falha ao montar o CT-e processado ") + doc.NumID() +
                                QStringLiteral(":\r\n") + proc.Alertas.join(QStringLiteral("\r\n")));
    doc.SetXMLOriginal(proc.Gerado);
    const auto& a = Cfg().Arquivos();
    // Processado() is asked after the protocol was stored above, so it is judged with the new
    // protocol in place.
    if (!a.Salvar || (a.SalvarApenasCTeProcessados && !doc.Processado()))
        return;
    // A file the document already has is rewritten where it is. If the computed name differs, the
    // document is also written through GravarXML, so both paths can hold it.
    if (!doc.NomeArq.isEmpty() && QFileInfo::exists(doc.NomeArq))
        CTe_.Gravar(doc.NomeArq, doc.XMLOriginal());
    const QString calculado = doc.CalcularNomeArquivoCompleto({}, {});
    if (calculado != doc.NomeArq)
        doc.GravarXML();
}

// --- service status ---

TCTeStatusServico::TCTeStatusServico(TZEDiCTe& componente) : TCTeWebService(componente) {}

void TCTeStatusServico::Clear()
{
    TCTeWebService::Clear();
    Identificar(1, "CTeStatusServico", "ped-sta", "sta");
    xObs.clear();
    tMed = 0;
    dhRecbto = dhRetorno = {};
}

// The base method supplies address and version from the configuration, since no key or document is
// involved; only the header rule is added.
void TCTeStatusServico::DefinirURL()
{
    TCTeWebService::DefinirURL();
    RegraCabecalho();
}

void TCTeStatusServico::DefinirServicoEAction()
{
    Servico = GetUrlWsd() +
              (VersaoQuatro() ? QStringLiteral("CTeStatusServicoV4") : QStringLiteral("CteStatusServico"));
    SoapAction = Servico + QStringLiteral("/cteStatusServicoCT");
}

void TCTeStatusServico::DefinirDadosMsg()
{
    TConsStatServ c(VersaoDados, AtributoNamespace(kNamespaceCTe),
                    VersaoQuatro() ? QStringLiteral("CTe") : QStringLiteral("Cte"), VersaoQuatro());
    c.tpAmb = Cfg().WebServices().Ambiente;
    c.cUF = Cfg().WebServices().UFCodigo();
    DadosMsg = c.GerarXML();
}

bool TCTeStatusServico::TratarResposta()
{
    ExtrairResposta({"cteStatusServicoCTResult"});
    // Some replies spell the root with Cte. Renaming it lets the one reader made for CTe handle
    // both spellings.
    RespostaXml.replace(QStringLiteral("retConsStatServCte"), QStringLiteral("retConsStatServCTe"));
    TRetConsStatServ r(QStringLiteral("CTe"));
    r.XmlRetorno = RespostaXml;
    r.LerXml();
    LerCabecalho(r);
    dhRecbto = r.dhRecbto;
    tMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    Mensagem = xMotivo + QStringLiteral("\r\n") + xObs;
    // Writes to the shared configuration, so the new wait lasts beyond this query. The average
    // time is in seconds and the wait in milliseconds: 2 gives 2000.
    if (Cfg().WebServices().AjustaAguardaConsultaRet)
        Cfg().WebServices().AguardarConsultaRet = unsigned(tMed) * 1000;
    // The method returns true for 107 and 113 alone; xMotivo and xObs are in Mensagem either way.
    return cStat == 107 || cStat == 113;
}

QString TCTeStatusServico::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Ambiente: %1", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1", QString::number(cStat)},
                        {"Status Descrição: %1", xMotivo},
                        {"UF: %1", CUFtoUF(cUF)},
                        {"Recebimento: %1", mensagem::DataHoraLog(dhRecbto)},
                        {"Tempo Médio: %1", QString::number(tMed)},
                        {"Retorno: %1", mensagem::DataHoraLog(dhRetorno)},
                        {"Observação: %1", xObs}});
}

QString TCTeStatusServico::GerarMsgFalha(const std::exception&)
{
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}
