/*
 * Sends one event of a batch registered on a CT-e, and fetches documents and events from the
 * national distribution. Clear creates the object that holds the reply, so it must run before a
 * reply is read or logged. For an event, the address step comes before the message step: it copies
 * the chosen event's environment to tpAmb and picks the Layout, and the message is then written
 * and checked with both. The signed text stays in DadosMsg until the reply arrives, because the
 * processed event joins the two.
 */
#include "fiscal/cte/webservices/eventos_cte.h"

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"

#include <libxml/tree.h>
#include <vector>

namespace {

const xmlChar* Xe(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

// Compares the local name alone, whatever the namespace. A null parent gives null, so calls can be
// nested without a test between them.
xmlNode* filhoDoEvento(xmlNode* pai, const char* nome)
{
    for (xmlNode* c = pai ? pai->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, Xe(nome)))
            return c;
    return nullptr;
}

// A detail group alone, in the namespace of the layout, as its schema takes it.
XmlDocPtr grupoSozinho(xmlNode* grupo)
{
    // The group is copied into a document of its own, so giving it a namespace and a new root
    // leaves the signed tree as it was.
    XmlDocPtr d(xmlNewDoc(Xe("1.0")));
    xmlNode* copia = xmlDocCopyNode(grupo, d.get(), 1);
    xmlDocSetRootElement(d.get(), copia);
    // xmlSetNs changes this one element, so the root has its namespace before HerdarNamespaces
    // goes through the document.
    xmlSetNs(copia, xmlNewNs(copia, Xe("http://www.portalfiscal.inf.br/cte"), nullptr));
    HerdarNamespaces(d.get());
    return d;
}

} // namespace

// Keeps a reference to the caller's batch, which must outlive this object. The reply is null until
// Clear creates it.
TCTeEnvEvento::TCTeEnvEvento(TZEDiCTe& componente, cte::TEventoCTe& evento)
    : TCTeWebService(componente), evento_(evento)
{}

// Leaves idLote, Indice and the batch itself untouched.
void TCTeEnvEvento::Clear()
{
    TCTeWebService::Clear();
    Identificar(11, "RecepcaoEvento", "ped-eve", "eve");
    CNPJ.clear();
    retorno_ = std::make_unique<cte::TRetEventoCTe>();
}

// With three events, Indice 1 gives 1, while -1 or 3 gives 2, the last. An empty batch gives -1,
// so the caller must have checked the count. The index is worked out again at each step, so
// neither Indice nor the batch may change between the address and the reply.
int TCTeEnvEvento::indiceEnviado() const
{
    const int n = int(evento_.Evento.Count());
    return Indice < 0 || Indice >= n ? n - 1 : Indice;
}

void TCTeEnvEvento::DefinirURL()
{
    RegraCabecalho();
    if (evento_.Evento.Count() == 0)
        throw EZEDiCTeException(QStringLiteral("Nenhum Evento adicionado ao Lote"));
    // The authority, the CNPJ and the environment are those of the event the request carries.
    const cte::TInfEvento& primeiro = evento_.Evento[indiceEnviado()].InfEvento;
    // Kept for TratarResposta, which chooses the folder of the processed event by them.
    CNPJ = QString::fromStdString(primeiro.CNPJ);
    IE = QString::fromStdString(primeiro.detEvento.IE);
    tpAmb = primeiro.tpAmb;
    const QString chave = QString::fromStdString(primeiro.chCTe);
    // A type not found in the table gives null and takes the national branch. Layout is used again
    // in DefinirDadosMsg to find the schema of the whole event.
    const cte::TipoEventoCTe* tipo = cte::TipoDoEvento(primeiro.tpEvento);
    // The authorising state receives the issuer's own events; every other type (EPEC, the events
    // other documents register on a CT-e) goes to the national reception.
    Layout = !tipo || tipo->ambienteNacional ? QStringLiteral("RecepcaoEventoAN")
                                             : QStringLiteral("RecepcaoEvento");
    // The model and the state come from the event's own access key, not from the settings; only
    // the version is the configured one.
    LerEndereco(PrefixoDoModelo(ExtrairModeloChaveAcesso(chave).toInt()),
                UFContingencia(ExtrairUFChaveAcesso(chave)), tpAmb, Layout,
                cte::VersaoCTeToDbl(Cfg().Geral().VersaoDF()));
}

void TCTeEnvEvento::DefinirServicoEAction()
{
    // The same text becomes the namespace of cteDadosMsg in the envelope, so a change here alters
    // the body as well as the action.
    Servico = GetUrlWsd() +
              (VersaoQuatro() ? QStringLiteral("CTeRecepcaoEventoV4") : QStringLiteral("CteRecepcaoEvento"));
    SoapAction = Servico + QStringLiteral("/cteRecepcaoEvento");
}

void TCTeEnvEvento::DefinirDadosMsg()
{
    // One eventoCTe per event, each with its Id; the request carries the chosen one, signed, and
    // it is written last so the writer holds it.
    cte::TEventoCTe escritor;
    // The writer is local: its version and options come from the service and the settings, and the
    // caller's batch gets back only the generated Ids.
    escritor.Versao = VersaoDados.toStdString();
    const TGeralConf& g = Cfg().Geral();
    escritor.Opcoes.FormatoAlerta = g.FormatoAlerta().toStdString();
    escritor.Opcoes.RetirarAcentos = g.RetirarAcentos;
    escritor.Opcoes.RetirarEspacos = g.RetirarEspacos;
    escritor.Opcoes.IdentarXML = g.IdentarXML;
    escritor.Opcoes.QuebraLinha = Cfg().WebServices().QuebradeLinha.toStdString();
    escritor.Opcoes.TimeZoneConf = Cfg().WebServices().TimeZoneConf;
    tipoDetalhe_ = nullptr;
    const int enviado = indiceEnviado();
    // With three events and Indice 0 the order is 1, 2, 0.
    std::vector<cte::TInfEventoCollectionItem*> ordem;
    for (int i = 0; i < int(evento_.Evento.Count()); ++i)
        if (i != enviado)
            ordem.push_back(&evento_.Evento[i]);
    ordem.push_back(&evento_.Evento[enviado]);
    for (cte::TInfEventoCollectionItem* p : ordem) {
        cte::TInfEventoCollectionItem& item = *p;
        // Emptied on each turn so that the writer holds a single event when it generates the XML.
        escritor.Evento.Clear();
        cte::TInfEventoCollectionItem& copia = escritor.Evento.New();
        copia.InfEvento = item.InfEvento;
        // Every copy takes the environment of the event being sent, which also decided the
        // address; the caller's own value is not changed.
        copia.InfEvento.tpAmb = tpAmb;
        escritor.GerarXml();
        // The Id goes back to the caller's event, where TratarResposta takes the file name from
        // it.
        item.InfEvento.Id = copia.InfEvento.Id;
        // Set again on every turn, so what remains after the loop belongs to the last event, the
        // one sent. Null means the detail has no schema of its own to be checked against.
        if (const cte::TipoEventoCTe* t = cte::TipoDoEvento(item.InfEvento.tpEvento);
            t && t->schema != cte::schErro)
            tipoDetalhe_ = t;
        else
            tipoDetalhe_ = nullptr;
    }
    // An event that cannot be signed is never sent, even when the log handler takes the refusal.
    AssinarDocumentoXML(escritor.documento(), QStringLiteral("eventoCTe"), QStringLiteral("infEvento"),
                        QStringLiteral("Falha ao assinar o Envio de Evento "));
    const double versao = VersaoDados.toDouble();
    QString erro;
    xmlDoc* doc = escritor.documento();
    // Signed as text (a handler before the signing is set), the tree holds no signature: the event
    // is checked as it was signed.
    XmlDocPtr comoAssinado;
    // comoAssinado is declared outside this block because doc may point into it until the last
    // check. When the text does not parse, doc stays on the writer's tree.
    if (CTe_.SSL().AntesDeAssinar) {
        comoAssinado = LerXmlSeguroDoTexto(DadosMsg, erro);
        if (comoAssinado)
            doc = comoAssinado.get();
    }
    HerdarNamespaces(doc);
    bool valido = ValidarDocumentoComSchema(doc, CTe_.ArquivoSchema(Layout, versao), erro);
    // The detail is checked only after the whole event passes, so erro tells of the first check
    // that failed. When the type's group is not found, the result of the first check stands.
    if (valido && tipoDetalhe_) {
        xmlNode* det = filhoDoEvento(filhoDoEvento(xmlDocGetRootElement(doc), "infEvento"), "detEvento");
        xmlNode* grupo = filhoDoEvento(det, tipoDetalhe_->grupo);
        if (grupo) {
            const XmlDocPtr sozinho = grupoSozinho(grupo);
            valido = ValidarDocumentoComSchema(sozinho.get(),
                                               CTe_.ArquivoSchemaEvento(tipoDetalhe_->schema, versao), erro);
        }
    }
    if (!valido)
        throw EZEDiCTeException(QStringLiteral("Falha na validação dos dados do Evento: ") + erro);
}

void TCTeEnvEvento::DefinirEnvelopeSoap()
{
    // Mato Grosso's service answers only to the older SOAP prefix.
    const QString p =
        Cfg().WebServices().UFCodigo() == 51 ? QStringLiteral("soap") : QStringLiteral("soap12");
    // Both prefixes are bound to the same namespace, so only the spelling of the tags differs. The
    // XML declaration is taken off DadosMsg because it may stand only at the start of a document,
    // not inside the body.
    EnvelopeSoap = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + p +
                   QStringLiteral(":Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                  "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:") +
                   p + QStringLiteral("=\"http://www.w3.org/2003/05/soap-envelope\"><") + p +
                   QStringLiteral(":Body><cteDadosMsg xmlns=\"") + Servico + QStringLiteral("\">") +
                   RetirarDeclaracaoXml(DadosMsg) + QStringLiteral("</cteDadosMsg></") + p +
                   QStringLiteral(":Body></") + p + QStringLiteral(":Envelope>");
}

// The result speaks for the batch: true can come with an event that was refused, so the caller
// must also read the cStat in the event's RetInfEvento.
bool TCTeEnvEvento::TratarResposta()
{
    evento_.idLote = idLote;
    ExtrairResposta({"cteRecepcaoEventoResult"});
    // A new object for each reply, so no event read in an earlier one remains.
    retorno_ = std::make_unique<cte::TRetEventoCTe>();
    retorno_->Leitor = RespostaXml;
    retorno_->LerXml();
    cStat = retorno_->cStat;
    xMotivo = retorno_->xMotivo;
    Mensagem = xMotivo;
    tpAmb = retorno_->tpAmb;
    // 134, 135 and 136 go on; 133 or 137 returns here, before the caller's event is touched.
    if (cStat < 134 || cStat > 136)
        return false;
    QString erro;
    const XmlDocPtr enviado = LerXmlSeguro(RetirarDeclaracaoXml(DadosMsg).toUtf8(), erro);
    const XmlDocPtr resposta = LerXmlSeguroDoTexto(RespostaXml, erro);
    // Asked for under the state's service name, even when the event went to the national
    // reception.
    const QString versao = CTe_.LerVersaoDeParams(QStringLiteral("RecepcaoEvento"));
    // Only the event the request carried is answered: another event of the batch, even of the
    // same key, was not sent and keeps no registration of this reply.
    {
        cte::TInfEventoCollectionItem& item = evento_.Evento[indiceEnviado()];
        cte::TRetInfEvento* achado = nullptr;
        for (auto& r : retorno_->retEvento)
            if (r.chCTe == item.InfEvento.chCTe) {
                achado = &r;
                break;
            }
        // Without an answer for this key the batch still counts as accepted, and RetInfEvento
        // keeps what it had.
        if (!achado)
            return true;
        cte::TRetInfEvento& meu = item.RetInfEvento;
        meu.tpAmb = achado->tpAmb;
        meu.nProt = achado->nProt;
        meu.dhRegEvento = achado->dhRegEvento;
        meu.cStat = achado->cStat;
        meu.xMotivo = achado->xMotivo;
        meu.chCTe = achado->chCTe;
        // The answer is already copied at this point, so a refused event keeps its status and
        // reason and only goes without a processed XML.
        if (achado->cStat < 134 || achado->cStat > 136 || !enviado || !resposta)
            return true;
        // The processed event, built as a tree from the signed request and the reply.
        XmlDocPtr proc(xmlNewDoc(Xe("1.0")));
        xmlNode* raiz = xmlNewDocNode(proc.get(), nullptr, Xe("procEventoCTe"), nullptr);
        xmlSetNs(raiz, xmlNewNs(raiz, Xe("http://www.portalfiscal.inf.br/cte"), nullptr));
        xmlNewProp(raiz, Xe("versao"), Xe(versao.toUtf8().constData()));
        xmlDocSetRootElement(proc.get(), raiz);
        // Deep copies are added, so the parsed request and reply still own their nodes and free
        // them. The request goes first and the reply after it.
        xmlAddChild(raiz, xmlDocCopyNode(xmlDocGetRootElement(enviado.get()), proc.get(), 1));
        xmlAddChild(raiz, xmlDocCopyNode(xmlDocGetRootElement(resposta.get()), proc.get(), 1));
        HerdarNamespaces(proc.get());
        const QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                              QString::fromUtf8(XmlDoNo(proc.get(), raiz));
        // With saving off the text is still handed back in XML, but NomeArquivo is not filled.
        if (Cfg().Arquivos().SalvarEvento) {
            // Named after the event Id, inside the events folder.
            const QString nome = NomeDoEvento(QString::fromStdString(item.InfEvento.Id)) +
                                 QStringLiteral("-procEventoCTe.xml");
            // The folder goes by the moment the reply is handled, not by the date of the event.
            QString pasta = Cfg().Arquivos().GetPathEvento(item.InfEvento.tpEvento, CNPJ, IE,
                                                           QDateTime::currentDateTime());
            if (!pasta.endsWith(QLatin1Char('/')))
                pasta += QLatin1Char('/');
            CTe_.Gravar(nome, texto, pasta);
            meu.NomeArquivo = achado->NomeArquivo = pasta + nome;
        }
        // The processed event stands in the reply as read and in the caller's event alike.
        meu.XML = achado->XML = texto;
    }
    return true;
}

QString TCTeEnvEvento::GerarPrefixoArquivo()
{
    return QString::number(idLote);
}

QString TCTeEnvEvento::GerarMsgLog()
{
    // The reply is tested for null because the log text may be asked for before Clear has run.
    QString r = LinhasDoLog({{"Versão Layout: %1 ", retorno_ ? retorno_->Versao : QString()},
                             {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                             {"Versão Aplicativo: %1 ", retorno_ ? retorno_->verAplic : QString()},
                             {"Status Código: %1 ", QString::number(cStat)},
                             {"Status Descrição: %1 ", xMotivo}});
    if (retorno_ && retorno_->retEvento.Count() > 0)
        r += LinhasDoLog({{"Recebimento: %1 ", mensagem::DataHoraLog(retorno_->retEvento[0].dhRegEvento)}});
    return r;
}

// --- distribution ---

TDistribuicaoDFeCTe::TDistribuicaoDFeCTe(TZEDiCTe& componente) : TCTeWebService(componente) {}

void TDistribuicaoDFeCTe::Clear()
{
    TCTeWebService::Clear();
    Identificar(12, "CTeDistribuicaoDFe", "con-dist-dfe", "dist-dfe");
    ElementoCorpo = QStringLiteral("cteDistDFeInteresse");
    retorno_ = std::make_unique<TRetDistDFeInt>(QStringLiteral("CTe"));
    ListaArqs.clear();
}

void TDistribuicaoDFeCTe::DefinirURL()
{
    RegraCabecalho();
    // Done after RegraCabecalho, which gives the older layouts a header; in the other order the
    // element could come back.
    ElementoCabecalho.clear();
    // The national distribution serves every kind of the CT-e family and stands only in the CT-e's
    // national section: a component set to the CT-e OS, GTV-e or simplified CT-e reaches it there.
    LerEndereco(QStringLiteral("CTe"), QStringLiteral("AN"), Cfg().WebServices().Ambiente, Layout,
                cte::VersaoCTeToDbl(Cfg().Geral().VersaoDF()));
}

void TDistribuicaoDFeCTe::DefinirServicoEAction()
{
    Servico = GetUrlWsd() + QStringLiteral("CTeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/cteDistDFeInteresse");
}

void TDistribuicaoDFeCTe::DefinirDadosMsg()
{
    TDistDFeInt d(VersaoDados, AtributoNamespace(kNamespaceCTe), QStringLiteral("cteDadosMsg"),
                  QStringLiteral("consChCTe"), QStringLiteral("chCTe"), true);
    // The environment is read from the settings, as in DefinirURL, so the address and the message
    // agree.
    d.tpAmb = Cfg().WebServices().Ambiente;
    d.cUFAutor = cUFAutor;
    d.CNPJCPF = CNPJCPF;
    d.ultNSU = ultNSU.trimmed();
    d.NSU = NSU.trimmed();
    d.chDFe = chCTe.trimmed();
    AjustarOpcoesGerador(d.Gerador.Opcoes);
    d.GerarXML();
    DadosMsg = d.Gerador.ArquivoFormatoXML;
}

bool TDistribuicaoDFeCTe::TratarResposta()
{
    ExtrairResposta({"cteDistDFeInteresseResult"});
    retorno_->Leitor.Arquivo = RespostaXml;
    retorno_->LerXml();
    TArquivosConfCTe& arquivos = Cfg().Arquivos();
    for (auto& item : retorno_->docZip) {
        // Reset for each item, so one that gets no name below cannot take the name of the one
        // before. After the loop it holds the last item's name, which may be empty.
        NomeArq.clear();
        if (item.XML.isEmpty())
            continue;
        QDateTime data = QDateTime::currentDateTime();
        if (arquivos.EmissaoPathCTe) {
            // The issue date of the document comes first, then the date of the event, and the
            // current time when neither is valid.
            data = item.resDFe.dhEmi.isValid() ? item.resDFe.dhEmi : item.procEvento.dhEvento;
            if (!data.isValid())
                data = QDateTime::currentDateTime();
        }
        // The names come from what the authority sent: only their letters and digits make the
        // name, and the folder is always the configured one, so no text of the reply can reach
        // another place.
        QString pasta;
        switch (item.schema) {
        case schprocCTe:
        case schprocCTeOS:
        case schprocGTVe:
        case schprocCTeSimp: {
            const QString chave = Conhecimento::ChaveDoTexto(item.resDFe.chDFe);
            // A key of any other length leaves the name empty, and the item is then skipped below.
            if (chave.size() == 44)
                NomeArq = chave + QStringLiteral("-cte.xml");
            pasta = arquivos.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
            break;
        }
        case schprocEventoCTe: {
            const QString id = NomeDoEvento(item.procEvento.Id);
            if (!id.isEmpty())
                NomeArq = id + QStringLiteral("-procEventoCTe.xml");
            pasta =
                arquivos.GetPathDownloadEvento(item.procEvento.tpEvento, {}, item.procEvento.CNPJ, {}, data);
            break;
        }
        default:
            break;
        }
        // Items of other schemas, or without a usable key or Id, are neither listed nor saved, but
        // they stay in the reply for the caller to read.
        if (NomeArq.isEmpty())
            continue;
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        // The path is listed even when saving is off, so an entry here does not mean that the file
        // exists.
        ListaArqs << pasta + NomeArq;
        item.NomeArq = pasta + NomeArq;
        if (arquivos.Salvar)
            CTe_.Gravar(NomeArq, item.XML, pasta);
    }
    Mensagem = retorno_->xMotivo;
    // The status is tested after the loop: items that came with another code are handled all the
    // same, and only the result is false.
    return retorno_->cStat == 137 || retorno_->cStat == 138;
}

QString TDistribuicaoDFeCTe::GerarMsgLog()
{
    // Reads the reply without a null test, so Clear must have run.
    const TRetDistDFeInt& r = *retorno_;
    return LinhasDoLog({{"Versão Layout: %1 ", r.versao},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(r.tpAmb)},
                        {"Versão Aplicativo: %1 ", r.verAplic},
                        {"Status Código: %1 ", QString::number(r.cStat)},
                        {"Status Descrição: %1 ", r.xMotivo},
                        {"Resposta: %1 ", mensagem::DataHoraLog(r.dhResp)},
                        {"Último NSU: %1 ", r.ultNSU},
                        {"Máximo NSU: %1 ", r.maxNSU}});
}

QString TDistribuicaoDFeCTe::GerarMsgFalha(const std::exception&)
{
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}
