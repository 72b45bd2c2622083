/*
 * Sends signed transport documents to the tax authority's web service and brings the protocol in
 * the answer back to the document it belongs to. A send takes one of two routes, chosen by the
 * configured model and Sincrono: a lot, answered with a receipt number that is queried later, or a
 * single document, answered with its protocol at once. The address, SOAP names, message body and
 * reply parsing all branch on that same choice, so they have to change together. Receipt queries
 * share one request and one parser; the polling class repeats the query while the lot is in
 * process and then updates the documents, while the single query just reads the answer.
 */
#include "fiscal/cte/webservices/autorizacao_cte.h"

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// The document element of a signed text, from its opening to its closing tag.
QString elementoDoDocumento(const QString& xml, const QString& tag)
{
    // The space after the tag keeps a search for CTe from stopping at "<CTeOS " or "<CTeSimp "; it
    // also means the opening tag must carry an attribute, such as its xmlns.
    const qsizetype a = xml.indexOf(QLatin1Char('<') + tag + QLatin1Char(' '));
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype b = a < 0 ? -1 : xml.indexOf(fecha, a);
    // A missing opening or closing tag gives an empty string. The closing tag's own length is
    // added so that it is part of the cut.
    return b < 0 ? QString() : xml.mid(a, b + fecha.size() - a);
}

// Finds the document an answer speaks of by comparing NumID with the key reduced by ChaveDoTexto.
// The pointer still belongs to the collection, and null means that no document has this key.
Conhecimento* documentoDaChave(TConhecimentos& docs, const QString& chave)
{
    const QString procurada = Conhecimento::ChaveDoTexto(chave);
    for (const auto& d : docs)
        if (d->NumID() == procurada)
            return d.get();
    return nullptr;
}

// Converts a protocol of the receipt reply into the type the document model stores. The protocol's
// XML text is not carried over; finalizar hands it to AnexarProtocolo separately.
cte::TProcCTe protocoloDoRecibo(const TProtDFeCollectionItem& p)
{
    cte::TProcCTe r;
    r.tpAmb = p.tpAmb;
    r.verAplic = p.verAplic.toStdString();
    r.chCTe = p.chDFe.toStdString();
    r.dhRecbto = cte::DataHoraDoModelo(p.dhRecbto);
    r.nProt = p.nProt.toStdString();
    r.digVal = p.digVal.toStdString();
    r.cStat = p.cStat;
    r.xMotivo = p.xMotivo.toStdString();
    r.cMsg = p.cMsg;
    r.xMsg = p.xMsg.toStdString();
    return r;
}

} // namespace

// --- send ---

TCTeRecepcao::TCTeRecepcao(TZEDiCTe& componente, TConhecimentos& conhecimentos)
    : TCTeWebService(componente), conhecimentos_(conhecimentos)
{}

// The model comes from the configuration, not from the documents, so the collection has to hold
// documents of the configured model: DefinirDadosMsg looks for that model's tag in each text.
cte::TModeloCTe TCTeRecepcao::kind() const
{
    return Cfg().Geral().ModeloDF();
}

void TCTeRecepcao::Clear()
{
    TCTeWebService::Clear();
    Identificar(2, "CTeRecepcao", "env-lot", "rec");
    Recibo.clear();
    Protocolo.clear();
    tMed = 0;
    dhRecbto = {};
    // New reply objects keep values of an earlier send out of the next one. TratarResposta relies
    // on both being there.
    retornoLote_ = std::make_unique<TretEnvDFe>();
    retornoSinc_ = std::make_unique<cte::TRetConsSitCTe>(VersaoDados);
}

void TCTeRecepcao::InicializarServico()
{
    // Version 4.00 has no lot reception, so the synchronous route is forced whatever the caller
    // chose.
    if (VersaoQuatro())
        Sincrono = true;
    bool ok = true;
    // The first document's version speaks for the whole send; the configured version stands in
    // when the collection is empty or the conversion fails. DefinirURL, DefinirServicoEAction and
    // DefinirDadosMsg all read versaoEnvio_, so it is settled before the base initialisation.
    versaoEnvio_ = conhecimentos_.Count() > 0 ? cte::DblToVersaoCTe(ok, conhecimentos_[0].CTe.infCte.versao)
                                              : Cfg().Geral().VersaoDF();
    if (!ok)
        versaoEnvio_ = Cfg().Geral().VersaoDF();
    TCTeWebService::InicializarServico();
}

void TCTeRecepcao::DefinirURL()
{
    switch (kind()) {
    case cte::moCTeOS:
        Layout = QStringLiteral("CTeRecepcaoOS");
        break;
    case cte::moGTVe:
        Layout = QStringLiteral("CTeRecepcaoGTVe");
        break;
    case cte::moCTeSimp:
        Layout = QStringLiteral("CTeRecepcaoSimp");
        break;
    default:
        Layout = Sincrono ? QStringLiteral("CTeRecepcaoSinc") : QStringLiteral("CTeRecepcao");
        break;
    }
    // Layout is the key of the address lookup and must be set before this call.
    LerEnderecoDosDocumentos(conhecimentos_, Layout, versaoEnvio_);
    const bool v4 = versaoEnvio_ == cte::ve400;
    // The SOAP header goes out just for a lot of CT-e and for the CT-e OS, both below 4.00. A
    // synchronous CT-e has none even at 3.00, and the name is then emptied so that a previous
    // send's header does not remain.
    const bool comCabecalho = (kind() == cte::moCTe && !Sincrono && !v4) || (kind() == cte::moCTeOS && !v4);
    ElementoCabecalho = comCabecalho ? QStringLiteral("cteCabecMsg") : QString();
}

// Builds the service namespace and the SOAP action from it. A synchronous CT-e at 4.00 gives the
// base address plus "CTeRecepcaoSincV4", and the action adds "/cteRecepcao" to that. The mix of
// "Cte" and "CTe" is deliberate data: namespaces are compared with case, so the spellings must not
// be evened out.
void TCTeRecepcao::DefinirServicoEAction()
{
    const bool v4 = versaoEnvio_ == cte::ve400;
    QString servico, acao;
    switch (kind()) {
    case cte::moCTeOS:
        servico = v4 ? QStringLiteral("CTeRecepcaoOSV4") : QStringLiteral("CteRecepcaoOS");
        acao = v4 ? QStringLiteral("/cteRecepcaoOS") : QStringLiteral("/cteOSRecepcao");
        break;
    case cte::moGTVe:
        servico = v4 ? QStringLiteral("CTeRecepcaoGTVeV4") : QStringLiteral("CTeRecepcaoGTVe");
        acao = QStringLiteral("/cteRecepcaoGTVe");
        break;
    case cte::moCTeSimp:
        servico = QStringLiteral("CTeRecepcaoSimpV4");
        acao = QStringLiteral("/cteRecepcaoSimp");
        break;
    default:
        if (!Sincrono) {
            servico = QStringLiteral("CteRecepcao");
            acao = QStringLiteral("/cteRecepcaoLote");
        } else {
            servico = v4 ? QStringLiteral("CTeRecepcaoSincV4") : QStringLiteral("CteRecepcaoSinc");
            acao = v4 ? QStringLiteral("/cteRecepcao") : QStringLiteral("/cteRecepcaoSinc");
        }
        break;
    }
    Servico = GetUrlWsd() + servico;
    SoapAction = Servico + acao;
}

void TCTeRecepcao::DefinirDadosMsg()
{
    Recibo.clear();
    const int n = conhecimentos_.Count();
    // The one-document services have no lot envelope, so a second document could not be told apart
    // in the body; more than one is refused before anything is built.
    auto umSo = [&](const QString& nome) {
        if (n > 1)
            GerarException(
                QStringLiteral(
                    "ERRO: Conjunto de %1 transmitidos (máximo de 1 %1) excedido. Quantidade atual: ")
                    .arg(nome) +
                QString::number(n));
    };
    const bool v4 = versaoEnvio_ == cte::ve400;
    bool compactar = false;
    QString tag = QStringLiteral("CTe");
    switch (kind()) {
    case cte::moCTeOS:
        umSo(QStringLiteral("CT-e OS"));
        tag = QStringLiteral("CTeOS");
        compactar = v4;
        break;
    case cte::moCTeSimp:
        umSo(QStringLiteral("CT-e Simplificado"));
        tag = QStringLiteral("CTeSimp");
        compactar = v4;
        break;
    case cte::moGTVe:
        umSo(QStringLiteral("GTV-e"));
        tag = QStringLiteral("GTVe");
        compactar = true;
        break;
    default:
        if (Sincrono)
            umSo(QStringLiteral("CT-e"));
        // For the plain CT-e compression follows the route: the lot travels as readable XML, the
        // synchronous document as GZip in Base64. The CT-e OS and the simplified CT-e are
        // compressed from 4.00 on, the GTV-e at every version.
        compactar = Sincrono;
        break;
    }
    QString docs;
    // Just the document element is taken, since an XML declaration is not allowed inside enviCTe.
    // The text is copied unchanged because reformatting it would break the signature.
    for (const auto& d : conhecimentos_)
        docs += elementoDoDocumento(d->XMLAssinado(), tag);
    if (kind() == cte::moCTe && !Sincrono)
        DadosMsg = QStringLiteral("<enviCTe xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"") +
                   VersaoDados + QStringLiteral("\"><idLote>") + Lote + QStringLiteral("</idLote>") + docs +
                   QStringLiteral("</enviCTe>");
    else
        DadosMsg = docs;
    // Compression comes before the size check, so the limit applies to the text that is really
    // sent.
    if (compactar)
        DadosMsg = QString::fromLatin1(CompactarGzip(DadosMsg.toUtf8()).toBase64());
    // 512000 is 500 × 1024. The message divides by 1024 in whole numbers, so a size of 614400 is
    // reported as 600 Kbytes.
    if (DadosMsg.size() > 512000) {
        Recibo.clear();
        GerarException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                       QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    }
}

bool TCTeRecepcao::TratarResposta()
{
    // The result element's name differs between services and versions; the list covers the
    // variants for all models, so a new service needs its name added here.
    ExtrairResposta({"cteRecepcaoLoteResult", "cteRecepcaoOSResult", "cteOSRecepcaoResult",
                     "cteRecepcaoOSCTResult", "cteRecepcaoSincResult", "CTeRecepcaoGTVeResult",
                     "cteRecepcaoSimpResult", "cteRecepcaoResult"});
    if (kind() == cte::moCTe && !Sincrono) {
        retornoLote_->XmlRetorno = RespostaXml;
        retornoLote_->LerXml();
        const TretEnvDFe& r = *retornoLote_;
        LerCabecalho(r);
        dhRecbto = r.infRec.dhRecbto;
        tMed = r.infRec.tMed;
        Recibo = r.infRec.nRec;
        // 103 means that the lot was received, not that its documents were authorised. Their
        // outcome comes later, through the receipt number kept in Recibo.
        return cStat == 103;
    }
    // The one-document replies are read as a situation reply, under its root name.
    QString texto = RespostaXml;
    for (const char* raiz : {"retCTeOS", "retEnviOS", "retConsReciCTe", "retCTeSimp", "retGTVe", "retCTe"}) {
        // The word boundaries keep "retCTe" from matching inside "retCTeOS". The first name found
        // is replaced throughout, so opening and closing tags stay paired; a reply already rooted
        // in retConsSitCTe matches none and is parsed as it came. The work is done on a copy,
        // leaving RespostaXml as received.
        const QRegularExpression re(QStringLiteral("\\b%1\\b").arg(QLatin1String(raiz)),
                                    QRegularExpression::CaseInsensitiveOption);
        if (texto.contains(re)) {
            texto.replace(re, QStringLiteral("retConsSitCTe"));
            break;
        }
    }
    cte::TRetConsSitCTe& r = *retornoSinc_;
    r.XmlRetorno = texto;
    r.LerXml();
    versao = r.Versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cUF = r.cUF;
    // The protocol's status wins over the envelope's: an envelope with 104 and a protocol with 100
    // gives 100. Without a protocol the envelope's status stays, which is how a refusal of the
    // whole message shows. The reason text falls back in the same way, but on its own test.
    cStat = r.protCTe.cStat > 0 ? r.protCTe.cStat : r.cStat;
    xMotivo = !r.protCTe.xMotivo.empty() ? QString::fromStdString(r.protCTe.xMotivo) : r.xMotivo;
    Mensagem = xMotivo;
    dhRecbto = r.dhRecbto;
    // Success is judged by the protocol's status alone, not by the merged cStat. A processed
    // document is not necessarily an authorised one.
    const bool ok = TZEDiCTe::StatusProcessado(r.protCTe.cStat);
    if (ok) {
        Protocolo = QString::fromStdString(r.protCTe.nProt);
        // The document is found by the key in the answer, not by position. A key that matches none
        // attaches nothing, though Protocolo is still filled.
        if (Conhecimento* d = documentoDaChave(conhecimentos_, QString::fromStdString(r.protCTe.chCTe)))
            AnexarProtocolo(*d, r.protCTe, r.XMLprotCTe, r.tpAmb, r.verAplic);
    }
    return ok;
}

// Besides returning the prefix, this sets the suffix of the answer's file on the synchronous
// route; on the lot route the suffix stays as it was.
QString TCTeRecepcao::GerarPrefixoArquivo()
{
    if (kind() == cte::moCTe && !Sincrono)
        return Lote.trimmed();
    if (!Recibo.trimmed().isEmpty()) {
        SufixoArquivoResposta = QStringLiteral("pro-rec");
        return Recibo.trimmed();
    }
    SufixoArquivoResposta = QStringLiteral("pro-lot");
    return Lote.trimmed();
}

QString TCTeRecepcao::GerarMsgLog()
{
    if (kind() == cte::moCTe && !Sincrono)
        return LinhasDoLog({{"Versão Layout: %1 ", versao},
                            {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                            {"Versão Aplicativo: %1 ", verAplic},
                            {"Status Código: %1 ", QString::number(cStat)},
                            {"Status Descrição: %1 ", xMotivo},
                            {"UF: %1 ", CUFtoUF(cUF)},
                            {"Recibo: %1 ", Recibo},
                            {"Recebimento: %1 ", mensagem::DataHoraLog(dhRecbto)},
                            {"Tempo Médio: %1 ", QString::number(tMed)}});
    // The synchronous CT-e names its protocol's status; the CT-e OS, GTV-e and simplified CT-e
    // the reply's own.
    const cte::TRetConsSitCTe& r = *retornoSinc_;
    // With an envelope status of 104 and a protocol status of 100, a CT-e logs 100 and a CT-e OS
    // logs 104.
    const bool doProtocolo = kind() == cte::moCTe;
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(doProtocolo ? cStat : r.cStat)},
                        {"Status Descrição: %1 ", doProtocolo ? xMotivo : r.xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"dhRecbto: %1 ", QString::fromStdString(r.protCTe.dhRecbto.dataHora())},
                        {"chCTe: %1 ", QString::fromStdString(r.protCTe.chCTe)}});
}

// --- receipt query, for the poll and alone ---

TCTeConsultaRecibo::TCTeConsultaRecibo(TZEDiCTe& componente, TConhecimentos& conhecimentos,
                                       unsigned char status)
    : TCTeWebService(componente), conhecimentos_(conhecimentos), status_(status)
{}

void TCTeConsultaRecibo::Clear()
{
    TCTeWebService::Clear();
    Identificar(status_, "CTeRetRecepcao", "ped-rec", "pro-rec");
    xMsg.clear();
    cMsg = 0;
    retorno_ = std::make_unique<TRetConsReciDFe>(QStringLiteral("CTe"));
}

void TCTeConsultaRecibo::DefinirURL()
{
    bool ok = true;
    // Same choice of version as in the send, so the receipt is asked for at the address that
    // matches the documents.
    const cte::TVersaoCTe v = conhecimentos_.Count() > 0
                                  ? cte::DblToVersaoCTe(ok, conhecimentos_[0].CTe.infCte.versao)
                                  : Cfg().Geral().VersaoDF();
    LerEnderecoDosDocumentos(conhecimentos_, Layout, ok ? v : Cfg().Geral().VersaoDF());
    RegraCabecalho();
}

void TCTeConsultaRecibo::DefinirServicoEAction()
{
    Servico = GetUrlWsd() + QStringLiteral("CteRetRecepcao");
    SoapAction = Servico + QStringLiteral("/cteRetRecepcao");
}

void TCTeConsultaRecibo::DefinirDadosMsg()
{
    TConsReciDFe c(VersaoDados, AtributoNamespace(kNamespaceCTe), QStringLiteral("CTe"));
    c.tpAmb = tpAmb;
    c.nRec = Recibo;
    // The generator's options shape the text, so they are set before GerarXML.
    AjustarOpcoesGerador(c.Gerador.Opcoes);
    c.GerarXML();
    DadosMsg = c.Gerador.ArquivoFormatoXML;
}

// Reads one answer and returns its lot status. What that status means is left to the caller:
// polling goes on at 105, the single query succeeds at 104.
int TCTeConsultaRecibo::lerRecibo()
{
    ExtrairResposta({"cteRetRecepcaoResult"});
    // A new object for each answer, so that protocols of an earlier poll do not mix with those of
    // this one.
    retorno_ = std::make_unique<TRetConsReciDFe>(QStringLiteral("CTe"));
    retorno_->Leitor.Arquivo = RespostaXml;
    retorno_->LerXml();
    LerCabecalho(*retorno_);
    cMsg = retorno_->cMsg;
    xMsg = retorno_->xMsg;
    return cStat;
}

QString TCTeConsultaRecibo::linhasDoRecibo()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Recibo: %1 ", Recibo},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)}});
}

// --- receipt polling ---

TCTeRetRecepcao::TCTeRetRecepcao(TZEDiCTe& componente, TConhecimentos& conhecimentos)
    : TCTeConsultaRecibo(componente, conhecimentos, 3)
{}

void TCTeRetRecepcao::Clear()
{
    // A document answered by the previous reply loses that answer before it is asked again.
    if (retorno_)
        for (const auto& p : retorno_->ProtDFe)
            if (Conhecimento* d = documentoDaChave(conhecimentos_, p.chDFe))
                d->CTe.protCTe = {};
    // The base Clear replaces retorno_, so the loop above has to run first, while the old
    // protocols can still be matched to their documents. On the first call there may be no reply
    // yet, hence the null test.
    TCTeConsultaRecibo::Clear();
    Protocolo.clear();
    ChaveCTe.clear();
}

// Here true means "still in process, ask again", not success: 105 is the status of a lot not yet
// finished, and Executar loops on this result.
bool TCTeRetRecepcao::TratarResposta()
{
    return lerRecibo() == 105;
}

bool TCTeRetRecepcao::Executar()
{
    CTe_.SetStatus(3);
    // The destructor puts the component's status back to 0 on every way out, including an
    // exception thrown by a query.
    struct Ocioso
    {
        TZEDiCTe& c;
        ~Ocioso() { c.SetStatus(0); }
    } ocioso{CTe_};
    const auto& ws = Cfg().WebServices();
    ServicosDFeInstalados().Pausar(int(ws.AguardarConsultaRet));
    // A floor of 1000 under the configured interval keeps a setting of 0 from flooding the service
    // with queries.
    const int pausa = std::max(1000, int(ws.IntervaloTentativas()));
    Consultas = 1;
    // The qualified call runs the base query; an unqualified one would come back into this method
    // without end.
    bool processando = TDFeWebService::Executar();
    int tentativas = 0;
    // The first query is not counted as a retry: with Tentativas at 5, up to 6 queries are made
    // and Consultas ends at 6.
    while (processando && tentativas < ws.Tentativas()) {
        ++tentativas;
        ServicosDFeInstalados().Pausar(pausa);
        ++Consultas;
        processando = TDFeWebService::Executar();
    }
    // Just 104, a lot fully processed, brings protocols to hand out. Any other status, including a
    // 105 that outlasts the retries, returns false and leaves the documents untouched. The test
    // must precede finalizar, which overwrites cStat.
    return cStat == 104 ? finalizar() : false;
}

// Hands each protocol to its document, then sums up the lot. The result is true when at least one
// document is confirmed, so a caller that needs all of them must look at each document.
bool TCTeRetRecepcao::finalizar()
{
    const TRetConsReciDFe& r = *retorno_;
    if (r.ProtDFe.Count() > 0) {
        Mensagem = xMotivo = r.ProtDFe[0].xMotivo;
    }
    for (const auto& p : r.ProtDFe) {
        // Protocols are matched by key, so their order in the reply does not matter; one for a key
        // outside the collection is skipped.
        Conhecimento* d = documentoDaChave(conhecimentos_, p.chDFe);
        if (!d)
            continue;
        // A refusal is checked too: it must answer for the document that was sent.
        ConferirDigest(*d, p.digVal.toStdString(), false);
        const cte::TProcCTe prot = protocoloDoRecibo(p);
        // An authorisation is attached along with its XML. A refusal is stored in the model alone,
        // which lets the summary below show its status and reason.
        if (TZEDiCTe::StatusAutorizado(p.cStat)) {
            AnexarProtocolo(*d, prot, p.XmlProtocolo, p.tpAmb, p.verAplic);
        } else {
            d->CTe.protCTe = prot;
        }
    }
    bool algum = false;
    QString naoConfirmados;
    // This pass goes over the documents, not the protocols, so one that the reply left out is also
    // listed. Number 15 refused with status 204 becomes "15->204-" followed by its reason.
    for (const auto& d : conhecimentos_) {
        if (d->Confirmado())
            algum = true;
        else
            naoConfirmados += QString::number(d->CTe.ide.nCT) + QStringLiteral("->") +
                              QString::number(d->cStat()) + QStringLiteral("-") + d->Msg() +
                              QStringLiteral("\r\n");
    }
    // The list replaces the first protocol's reason in Mensagem, while xMotivo keeps it.
    if (!naoConfirmados.isEmpty())
        Mensagem = QStringLiteral("Conhecimento(s) não confirmados:\r\n") + naoConfirmados;
    if (r.ProtDFe.Count() > 0) {
        ChaveCTe = r.ProtDFe[0].chDFe;
        Protocolo = r.ProtDFe[0].nProt;
        // From here on cStat holds the first document's status, for example 100, instead of the
        // lot's 104. For a lot of several documents these three values describe the first protocol
        // only.
        cStat = r.ProtDFe[0].cStat;
    }
    return algum;
}

QString TCTeRetRecepcao::GerarPrefixoArquivo()
{
    return Recibo.trimmed();
}

QString TCTeRetRecepcao::GerarMsgLog()
{
    return linhasDoRecibo() + LinhasDoLog({{"cMsg: %1 ", QString::number(cMsg)}, {"xMsg: %1 ", xMsg}});
}

// --- single receipt query ---

TCTeRecibo::TCTeRecibo(TZEDiCTe& componente, TConhecimentos& conhecimentos)
    : TCTeConsultaRecibo(componente, conhecimentos, 7)
{}

// Unlike in the polling class, true means that the lot is finished. The protocols stay in
// retorno_; this method does not pass them on to the documents.
bool TCTeRecibo::TratarResposta()
{
    return lerRecibo() == 104;
}

QString TCTeRecibo::GerarMsgLog()
{
    return linhasDoRecibo();
}
