/*
 * Asks for the service status, sends batches of notes for authorisation, queries receipts and
 * writes the returned protocols into the notes. Each service class fills in the steps of a call
 * that its base class drives: start-up, address, service and action, request text, then the
 * reading of the answer. DefinirURL settles Layout from the batch's version, model and state, and
 * the later steps branch on it, so that order has to hold. A synchronous batch brings its protocol
 * in the same answer; an asynchronous one brings only a receipt, which TNFeRetRecepcao queries
 * until the batch is no longer in process. Both ways meet in GravarProtocoloNaNota, which checks
 * the digest, fills the note's protocol, joins note and protocol and saves the result.
 */
#include "fiscal/nfe/webservices/autorizacao.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/messages/status_servico.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString kQuebraAutorizacao = QStringLiteral("\r\n");

// The batch's layout version: that of its first note, else the settings'.
nfe::TpcnVersaoDF versaoDoLote(TNotasFiscais& notas, nfe::TpcnVersaoDF padrao)
{
    if (notas.Count() == 0)
        return padrao;
    bool ok = false;
    // Only the first note is looked at, so the whole batch goes out under its version. A version
    // that does not convert leaves ok false and the settings' version stands.
    const nfe::TpcnVersaoDF v = nfe::DblToVersaoDF(ok, notas[0].NFe.infNFe.versao);
    return ok ? v : padrao;
}

} // namespace

// Refreshes the file the note was loaded from or saved to, then makes sure the note also exists
// under its standard name. It writes whatever XML the note holds at that moment, so the joined
// document has to be set beforehand.
void SalvarNotaProcessada(TZEDiNFe& componente, NotaFiscal& nota)
{
    TArquivosConfNFe& arquivos = componente.Configuracoes().Arquivos();
    if (!arquivos.Salvar || (arquivos.SalvarApenasNFeProcessadas && !nota.ProcessadaComSucesso()))
        return;
    QString gravado;
    if (!nota.ArquivoDaNota.isEmpty() && QFileInfo::exists(nota.ArquivoDaNota)) {
        componente.Gravar(nota.ArquivoDaNota, nota.XMLDaNota());
        // Stays empty when no earlier file was on disk, so the comparison below then differs from
        // any real name and the note is still written. When both names are equal the second write
        // is skipped.
        gravado = nota.ArquivoDaNota;
    }
    if (nota.NomeArquivoCompleto({}, {}) != gravado)
        nota.GravarXML();
}

// Gives the joined document the same formatting and time zone settings as the rest of the
// component. It has to run before GerarXML, which works with these options.
void OpcoesDoProcessado(const TConfiguracoesNFe& cfg, nfe::TProcNFe& processado)
{
    auto& o = processado.Gerador.Opcoes;
    o.FormatoAlerta = cfg.Geral().FormatoAlerta();
    o.RetirarAcentos = cfg.Geral().RetirarAcentos;
    o.RetirarEspacos = cfg.Geral().RetirarEspacos;
    o.IdentarXML = cfg.Geral().IdentarXML;
    o.QuebraLinha = cfg.WebServices().QuebradeLinha;
    o.TimeZoneConf = cfg.WebServices().TimeZoneConf;
}

// Shared end of the synchronous and the asynchronous path. The protocol fields are filled for any
// status, so a rejected note keeps its code and reason; only a processing status goes on to build
// and save the joined document.
void GravarProtocoloNaNota(TZEDiNFe& componente, NotaFiscal& nota, const ProtocoloDaNota& p,
                           const QString& versao)
{
    TConfiguracoesNFe& cfg = componente.Configuracoes();
    const QString digestNota = QString::fromStdString(nota.NFe.Signature.DigestValue);
    // Checked before any field is written, so a protocol for other content leaves the note as it
    // was. An answer without digVal, or the setting turned off, passes without comparison.
    if (cfg.Geral().ValidarDigest && !p.digVal.isEmpty() && p.digVal != digestNota)
        throw EZEDiNFeException(QStringLiteral("DigestValue do documento ") + nota.ChaveNumerica() +
                                QStringLiteral(" não confere."));
    nfe::TProcNFe& prot = nota.NFe.procNFe;
    prot.tpAmb = p.tpAmb;
    prot.verAplic = p.verAplic.toStdString();
    prot.chNFe = p.chNFe.toStdString();
    prot.dhRecbto = DataHoraDaNota(p.dhRecbto);
    prot.nProt = p.nProt.toStdString();
    prot.digVal = p.digVal.toStdString();
    prot.cStat = p.cStat;
    prot.xMotivo = p.xMotivo.toStdString();
    prot.cMsg = p.cMsg;
    prot.xMsg = p.xMsg.toStdString();
    prot.TextoProtocolo = p.XmlProtocolo.toStdString();
    if (!TZEDiNFe::CStatDeProcessamento(p.cStat))
        return;
    // The processed document is joined on the text: the note keeps the very bytes it was signed with.
    nfe::TProcNFe processado;
    // The XML declaration is removed because the note becomes an inner element of the joined
    // document, and XML allows a declaration only at the very start.
    processado.TextoNFe = SemDeclaracao(nota.XMLAssinadoDaNota()).toStdString();
    processado.TextoProtocolo = p.XmlProtocolo.toStdString();
    processado.versao = versao.toStdString();
    OpcoesDoProcessado(cfg, processado);
    // When the join fails the note keeps its previous XML, and the saving below then works with
    // that text.
    if (processado.GerarXML())
        nota.DefinirXML(processado.Gerador.ArquivoFormatoXML);
    SalvarNotaProcessada(componente, nota);
}

// ---- service status --------------------------------------------------------------------------

TNFeStatusServico::TNFeStatusServico(TZEDiNFe& componente) : TNFeWebService(componente)
{
    Layout = nfe::loNfeStatusServico;
    SufixoArquivoEnvio = QStringLiteral("ped-sta");
    SufixoArquivoResposta = QStringLiteral("sta");
}

// Environment and state start from the settings, not from zero, so a log line written before an
// answer arrives still names them. TratarResposta replaces them with the answer's values.
void TNFeStatusServico::Clear()
{
    TNFeWebService::Clear();
    Status = 1;
    versao.clear();
    tpAmb = Cfg().WebServices().Ambiente;
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cUF = Cfg().WebServices().UFCodigo();
    dhRecbto = {};
    tMed = 0;
    dhRetorno = {};
    xObs.clear();
}

// Picks service and action by layout version, with a separate service for one state. The exception
// needs all four conditions together: state code 29, model NF-e, version 3.10 and normal emission;
// any other combination below 4.00 uses NfeStatusServico2.
void TNFeStatusServico::DefinirServicoEAction()
{
    const auto& g = Cfg().Geral();
    if (g.VersaoDF == nfe::ve400) {
        ServicoPadrao(QStringLiteral("NFeStatusServico4"), QStringLiteral("nfeStatusServicoNF"));
    } else if (Cfg().WebServices().UFCodigo() == 29 && g.ModeloDF() == nfe::moNFe &&
               g.VersaoDF == nfe::ve310 && g.FormaEmissao == teNormal) {
        // Here the action is the service plus the method name, ending in
        // NfeStatusServico/NfeStatusServicoNF, while the general branch below uses the service
        // address alone as its action.
        Servico = GetUrlWsd() + QStringLiteral("NfeStatusServico");
        SoapAction = Servico + QStringLiteral("/NfeStatusServicoNF");
    } else {
        Servico = GetUrlWsd() + QStringLiteral("NfeStatusServico2");
        SoapAction = Servico;
    }
}

void TNFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ cons(VersaoDados, AtributoNamespace(kNamespaceNFe), {}, true);
    cons.tpAmb = Cfg().WebServices().Ambiente;
    cons.cUF = Cfg().WebServices().UFCodigo();
    DadosMsg = cons.GerarXML();
}

void TNFeStatusServico::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    ParametrosIntegrador(QStringLiteral("NfeStatusServico2Soap12"));
}

// Reads the status answer, settles its time and returns true only for status 107. For the host
// named by HostSVRS, outside summer time, a clock more than 50 whole minutes away from now is
// moved back 3600 seconds: one that is 60 minutes ahead is corrected, one that is 50 minutes ahead
// is kept.
bool TNFeStatusServico::TratarResposta()
{
    ExtrairResposta({"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"});
    TRetConsStatServ ret(QStringLiteral("NFe"));
    ret.XmlRetorno = RespostaXml;
    ret.LerXml();
    // cStat, xMotivo and cUF are used further down without being assigned in this method, so this
    // copy has to come before the clock correction, which needs cUF.
    CopiarCabecalhoDaResposta(*this, ret);
    // The moment with the offset the answer gives it: read as a bare local time, a correct answer
    // of another time zone than the machine's would look hours away from now.
    const QDateTime comFuso = QDateTime::fromString(
        mensagem::ConteudoDoElemento(RespostaXml, QStringLiteral("dhRecbto")), Qt::ISODate);
    // Both readings must be valid before the one with an offset is used; otherwise the reader's
    // own value stays, even if that is an invalid date.
    dhRecbto = ret.dhRecbto.isValid() && comFuso.isValid() ? comFuso : ret.dhRecbto;
    // The virtual authoriser's clock answered an hour ahead of the states outside summer time.
    if (URL.contains(HostSVRS, Qt::CaseInsensitive) && dhRecbto.isValid() &&
        std::abs(dhRecbto.secsTo(QDateTime::currentDateTime())) / 60 > 50 &&
        !EstaNoHorarioDeVerao(CUFtoUF(cUF), dhRecbto.date()))
        dhRecbto = dhRecbto.addSecs(-3600);
    tMed = ret.tMed;
    dhRetorno = ret.dhRetorno;
    xObs = ret.xObs;
    Mensagem = xMotivo + kQuebraAutorizacao + xObs;
    // The average time is multiplied by 1000 to become the pause that TNFeRetRecepcao::Executar
    // takes before its first query: a tMed of 2 gives 2000. The settings object itself is changed,
    // so the new pause also holds for later batches.
    if (Cfg().WebServices().AjustaAguardaConsultaRet)
        Cfg().WebServices().AguardarConsultaRet = unsigned(tMed) * 1000u;
    return cStat == 107;
}

QString TNFeStatusServico::GerarMsgLog()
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

// The exception's own text is left out: any failure of this query is reported with the same fixed
// message.
QString TNFeStatusServico::GerarMsgFalha(const std::exception&)
{
    return QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- batch sending ---------------------------------------------------------------------------

TNFeRecepcao::TNFeRecepcao(TZEDiNFe& componente, TNotasFiscais& notas)
    : TNFeWebService(componente), notas_(notas)
{
    Layout = nfe::loNfeRecepcao;
    SufixoArquivoEnvio = QStringLiteral("env-lot");
    SufixoArquivoResposta = QStringLiteral("rec");
}

// Drops everything the last batch left, receipt and protocol included. Lote and Sincrono are not
// reset here.
void TNFeRecepcao::Clear()
{
    TNFeWebService::Clear();
    Status = 2;
    Recibo.clear();
    Protocolo.clear();
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhRecbto = {};
    tMed = 0;
    tpAmb = Cfg().WebServices().Ambiente;
    cUF = Cfg().WebServices().UFCodigo();
    // The reader needs a layout version at construction, and VersaoDados may still be empty at
    // this point, hence the fallback to 4.00. A new object for each call keeps the previous
    // answer's protocol from being read as this one's.
    retornoSincrono_ =
        std::make_unique<TRetConsSitNFe>(VersaoDados.isEmpty() ? QStringLiteral("4.00") : VersaoDados);
    retorno_ = std::make_unique<TretEnvDFe>();
}

void TNFeRecepcao::InicializarServico()
{
    const int n = notas_.Count();
    // A batch over its limit is refused; when the log handler takes the refusal, the call stops
    // here all the same and nothing is built or sent.
    if (Cfg().Geral().ModeloDF() == nfe::moNFCe) {
        // The NFC-e is authorised one note at a time, with its protocol in the answer.
        Sincrono = true;
        // One NFC-e passes and two are refused. For an NF-e batch Sincrono keeps the value it
        // already had, and the limit is 50: a batch of 50 passes, one of 51 is refused.
        if (n > 1)
            Recusar(
                QStringLiteral(
                    "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: ") +
                QString::number(n));
    } else if (n > 50) {
        Recusar(QStringLiteral(
                    "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
                QString::number(n));
    }
    // Set after the limits and before the base start-up, because DefinirURL, DefinirServicoEAction
    // and DefinirDadosMsg all decide by VersaoDF.
    VersaoDF = versaoDoLote(notas_, Cfg().Geral().VersaoDF);
    TNFeWebService::InicializarServico();
}

// Chooses the address from the first note's model and state, falling back on the settings when the
// batch is empty. The results stay in modelo_, cUFNota_ and Layout, which the following steps
// read, so this has to run before them.
void TNFeRecepcao::DefinirURL()
{
    const TWebServicesConf& ws = Cfg().WebServices();
    modelo_ = Cfg().Geral().ModeloDF();
    cUFNota_ = ws.UFCodigo();
    if (notas_.Count() > 0) {
        const nfe::TNFe& primeira = notas_[0].NFe;
        bool ok = false;
        modelo_ = nfe::StrToModeloDF(ok, std::to_string(primeira.Ide.mod));
        cUFNota_ = primeira.Ide.cUF;
        // A note made for one environment must not reach the other's address, so a difference
        // stops the call before an address is read. Only the first note is compared.
        if (primeira.Ide.tpAmb != ws.Ambiente)
            throw EZEDiNFeException(
                QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                               "(Configuracoes.WebServices.Ambiente)"));
    }
    tpAmb = ws.Ambiente;
    Layout =
        TZEDiNFe::UsaAutorizacao(VersaoDF, modelo_, cUFNota_) ? nfe::loNfeAutorizacao : nfe::loNfeRecepcao;
    LerEndereco(modelo_, NFe_.ChaveUFServico(CUFtoUF(cUFNota_)), tpAmb, nfe::VersaoDFToDbl(VersaoDF));
}

// Three generations of the service: the old reception, the authorisation below 4.00, and 4.00 with
// its standard naming. Layout must already hold the choice made in DefinirURL.
void TNFeRecepcao::DefinirServicoEAction()
{
    if (Layout != nfe::loNfeAutorizacao) {
        Servico = GetUrlWsd() + QStringLiteral("NfeRecepcao2");
        SoapAction = Servico;
    } else if (VersaoDF != nfe::ve400) {
        Servico = GetUrlWsd() + QStringLiteral("NfeAutorizacao");
        SoapAction = Servico;
    } else {
        ServicoPadrao(QStringLiteral("NFeAutorizacao4"), QStringLiteral("nfeAutorizacaoLote"));
    }
    // Only the action gains the suffix; the service address stays the same. Below 4.00 the action
    // equals the service, so NfeAutorizacao becomes NfeAutorizacaoLoteZip.
    if (Zipado) {
        SoapAction += VersaoDF == nfe::ve400 ? QStringLiteral("ZIP") : QStringLiteral("LoteZip");
        ElementoCorpo = QStringLiteral("nfeDadosMsgZip");
    } else {
        // Set on the plain path too, so that an earlier zipped call does not leave its element
        // name behind.
        ElementoCorpo = QStringLiteral("nfeDadosMsg");
    }
}

void TNFeRecepcao::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    // The integrator's note parameters describe the first note only, and an empty batch has none
    // to give.
    if (notas_.Count() > 0)
        ParametrosNotaIntegrador(notas_[0].NFe);
    NFe_.Integrador->DefinirNomeMetodo(QStringLiteral("NfeAutorizacaoLote12"),
                                       Cfg().WebServices().Ambiente == taHomologacao);
}

// Builds the batch as text instead of through an XML generator, so each signed note goes in
// exactly as it was signed. Zipping, when chosen, happens before the size test.
void TNFeRecepcao::DefinirDadosMsg()
{
    QString indSinc;
    // The flag is written only where the layout has it: an old reception batch of NF-e at 3.00 or
    // below goes out without the element.
    if (Layout == nfe::loNfeAutorizacao || modelo_ == nfe::moNFCe || VersaoDF > nfe::ve300)
        indSinc = QStringLiteral("<indSinc>") + (Sincrono ? QLatin1Char('1') : QLatin1Char('0')) +
                  QStringLiteral("</indSinc>");
    QString notas;
    for (const auto& nota : notas_) {
        // The note enters the batch from its start tag to its end tag: never its XML declaration.
        const QString assinada = nota->ObterXMLAssinado();
        const qsizetype inicio = assinada.indexOf(QStringLiteral("<NFe"));
        // A missing start tag gives -1 here as well, so the one test below covers both a missing
        // start and a missing end.
        const qsizetype fim = inicio < 0 ? -1 : assinada.indexOf(QStringLiteral("</NFe>"), inicio);
        if (fim < 0)
            throw EZEDiNFeException(QStringLiteral("NFe não encontrada no XML da nota ") +
                                    nota->ChaveNumerica());
        // The slice stops just before the end tag, which is then added back. Nothing inside it is
        // reformatted, since a change to the signed content would break the note's signature.
        notas += assinada.mid(inicio, fim - inicio) + QStringLiteral("</NFe>");
    }
    // The batch number is escaped because it is plain text; the notes are already XML, and
    // escaping them would turn their tags into text.
    DadosMsg = QStringLiteral("<enviNFe ") + AtributoNamespace(kNamespaceNFe) + QStringLiteral(" versao=\"") +
               VersaoDados + QStringLiteral("\"><idLote>") + EscaparXml(Lote) + QStringLiteral("</idLote>") +
               indSinc + notas + QStringLiteral("</enviNFe>");
    if (Zipado) {
        QString erro;
        // Checked before compression, because afterwards the request is only Base64 text and a
        // malformed note could no longer be noticed in it.
        if (!LerXmlSeguro(DadosMsg.toUtf8(), erro))
            throw EZEDiNFeException(QStringLiteral("XML da requisição mal formado, nada foi enviado: ") +
                                    erro);
        DadosMsg = QString::fromLatin1(
            CompactarGzip((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + DadosMsg).toUtf8())
                .toBase64());
    }
    // A receipt from an earlier batch must not survive into this one: GerarPrefixoArquivo would
    // name the files after it.
    Recibo.clear();
    // The limit is 500 times 1024 characters, counted on the text to be sent, so after compression
    // for a zipped batch. Exactly 512000 passes; 614400 is refused and reported as 600 Kbytes.
    if (DadosMsg.size() > 512000) {
        // Kept before the text is cleared, since the message reports the refused size.
        const qsizetype tamanho = DadosMsg.size();
        // Taken by the log handler, the refusal still stops the call and sends nothing.
        DadosMsg.clear();
        Recusar(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                QString::number(tamanho / 1024) + QStringLiteral(" Kbytes"));
    }
}

bool TNFeRecepcao::TratarResposta()
{
    ExtrairResposta({"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult",
                     "nfeResultMsg", "nfeResultMsgZip", "nfeRecepcaoLote2Result"});
    // An NF-e batch below 3.10 is read as asynchronous even when Sincrono is set; from 3.10 on,
    // and for NFC-e, the flag alone decides.
    const bool assincrono = (Cfg().Geral().ModeloDF() == nfe::moNFe && VersaoDF < nfe::ve310) || !Sincrono;
    if (assincrono) {
        retorno_->XmlRetorno = RespostaXml;
        retorno_->LerXml();
        versao = retorno_->versao;
        tpAmb = retorno_->tpAmb;
        verAplic = retorno_->verAplic;
        cStat = retorno_->cStat;
        xMotivo = retorno_->xMotivo;
        dhRecbto = retorno_->infRec.dhRecbto;
        tMed = retorno_->infRec.tMed;
        cUF = retorno_->cUF;
        Mensagem = xMotivo;
        Recibo = retorno_->infRec.nRec;
        // Success here means only that the batch was taken in and has a receipt. No note has a
        // protocol yet.
        return cStat == 103;
    }
    // The synchronous answer has the shape of the protocol query's.
    static const QRegularExpression envio(QStringLiteral("retEnviNFe"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression recibo(QStringLiteral("retConsReciNFe"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString texto = RespostaXml;
    // The root element is renamed so that the protocol query's reader accepts the text; start and
    // end tag both change, as replace acts on each occurrence. RespostaXml keeps the answer as
    // received.
    if (texto.contains(envio))
        texto.replace(envio, QStringLiteral("retConsSitNFe"));
    else if (texto.contains(recibo))
        texto.replace(recibo, QStringLiteral("retConsSitNFe"));
    TRetConsSitNFe& ret = *retornoSincrono_;
    ret.XmlRetorno = texto;
    ret.LerXml();
    versao = ret.versao;
    tpAmb = ret.tpAmb;
    verAplic = ret.verAplic;
    dhRecbto = ret.dhRecbto;
    Recibo = ret.nRec;
    cUF = ret.cUF;
    // The note's own result goes before the batch's: batch status 104 with protocol status 100
    // gives 100. Without a protocol the inner status is 0 and the batch's status and reason are
    // shown.
    cStat = ret.procNFe.cStat > 0 ? ret.procNFe.cStat : ret.cStat;
    xMotivo = ret.procNFe.xMotivo.isEmpty() ? ret.xMotivo : ret.procNFe.xMotivo;
    Mensagem = xMotivo;
    // Tests the batch's status in ret, not the member cStat, which may already hold the
    // protocol's. Both levels must pass before a note is touched: the batch as 104 and the
    // protocol with a processing status.
    if (ret.cStat != 104 || !TZEDiNFe::CStatDeProcessamento(ret.procNFe.cStat))
        return false;
    Protocolo = ret.procNFe.nProt;
    // The key as the note's own: with the letters of an issuer's alphanumeric CNPJ.
    const QString chave = ChaveDoId(ret.procNFe.chDFe);
    for (const auto& nota : notas_) {
        if (nota->ChaveNumerica() != chave)
            continue;
        ProtocoloDaNota p;
        p.tpAmb = ret.tpAmb;
        p.verAplic = ret.verAplic;
        p.chNFe = ret.procNFe.chDFe;
        p.dhRecbto = ret.procNFe.dhRecbto;
        p.nProt = ret.procNFe.nProt;
        p.digVal = ret.procNFe.digVal;
        p.cStat = ret.procNFe.cStat;
        p.xMotivo = ret.procNFe.xMotivo;
        p.cMsg = ret.procNFe.cMsg;
        p.xMsg = ret.procNFe.xMsg;
        p.XmlProtocolo = ret.XmlProtNFe;
        // Throws when the digest differs, so the method may end here without returning a result.
        GravarProtocoloNaNota(NFe_, *nota, p, VersaoDados);
        break;
    }
    return true;
}

// Besides giving the name, this sets the answer's file suffix for synchronous calls.
// DefinirDadosMsg empties Recibo and TratarResposta fills it, so the name depends on how far the
// call has got: batch number with pro-lot first, receipt with pro-rec once there is one.
QString TNFeRecepcao::GerarPrefixoArquivo()
{
    if (!Sincrono)
        return Lote.trimmed();
    if (!Recibo.trimmed().isEmpty()) {
        SufixoArquivoResposta = QStringLiteral("pro-rec");
        return Recibo.trimmed();
    }
    SufixoArquivoResposta = QStringLiteral("pro-lot");
    return Lote.trimmed();
}

QString TNFeRecepcao::GerarMsgLog()
{
    // Clear creates this reader, so the pointer is tested in case a log is asked for before that.
    // The synchronous log shows the protocol's status and key; the other shows the receipt and
    // average time.
    if (Sincrono && retornoSincrono_)
        return LinhasDoLog({{"Versão Layout: %1 ", versao},
                            {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                            {"Versão Aplicativo: %1 ", verAplic},
                            {"Status Código: %1 ", QString::number(retornoSincrono_->procNFe.cStat)},
                            {"Status Descrição: %1 ", retornoSincrono_->procNFe.xMotivo},
                            {"UF: %1 ", CUFtoUF(cUF)},
                            {"dhRecbto: %1 ", mensagem::DataHoraLog(dhRecbto)},
                            {"chNFe: %1 ", retornoSincrono_->procNFe.chDFe}});
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"Recibo: %1 ", Recibo},
                        {"Recebimento: %1 ", mensagem::DataHoraLog(dhRecbto)},
                        {"Tempo Médio: %1 ", QString::number(tMed)}});
}

// ---- receipt query and polling ---------------------------------------------------------------

TNFeConsultaRecibo::TNFeConsultaRecibo(TZEDiNFe& componente, TNotasFiscais& notas)
    : TNFeWebService(componente), notas_(notas),
      retorno_(std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe")))
{
    Layout = nfe::loNfeRetRecepcao;
    SufixoArquivoEnvio = QStringLiteral("ped-rec");
    SufixoArquivoResposta = QStringLiteral("pro-rec");
}

// Replaces the reader so no protocol of the last answer remains. The constructor creates one too,
// because TNFeRetRecepcao::Clear walks through retorno_ before calling this. Recibo is not touched
// here: it is the input of the query.
void TNFeConsultaRecibo::LimparRetorno()
{
    retorno_ = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    cMsg = 0;
    xMsg.clear();
    tpAmb = Cfg().WebServices().Ambiente;
    cUF = Cfg().WebServices().UFCodigo();
}

void TNFeConsultaRecibo::InicializarServico()
{
    // Uses the same rule as the sending, so the receipt is asked for under the version its batch
    // was sent with, provided the same notes are still loaded.
    VersaoDF = versaoDoLote(notas_, Cfg().Geral().VersaoDF);
    TNFeWebService::InicializarServico();
}

void TNFeConsultaRecibo::DefinirURL()
{
    const TWebServicesConf& ws = Cfg().WebServices();
    nfe::TpcnModeloDF modelo = Cfg().Geral().ModeloDF();
    int uf = ws.UFCodigo();
    // With no notes loaded, a receipt can still be queried: model, state and environment then come
    // from the settings alone.
    if (notas_.Count() > 0) {
        const nfe::TNFe& primeira = notas_[0].NFe;
        bool ok = false;
        modelo = nfe::StrToModeloDF(ok, std::to_string(primeira.Ide.mod));
        uf = primeira.Ide.cUF;
        if (primeira.Ide.tpAmb != ws.Ambiente)
            throw EZEDiNFeException(
                QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                               "(Configuracoes.WebServices.Ambiente)"));
    }
    // UsaAutorizacao decides here as it does for the sending, which keeps a receipt on the same
    // generation of service that issued it.
    Layout =
        TZEDiNFe::UsaAutorizacao(VersaoDF, modelo, uf) ? nfe::loNfeRetAutorizacao : nfe::loNfeRetRecepcao;
    LerEndereco(modelo, NFe_.ChaveUFServico(CUFtoUF(uf)), ws.Ambiente, nfe::VersaoDFToDbl(VersaoDF));
}

void TNFeConsultaRecibo::DefinirServicoEAction()
{
    if (Layout != nfe::loNfeRetAutorizacao) {
        Servico = GetUrlWsd() + QStringLiteral("NfeRetRecepcao2");
        SoapAction = Servico;
    } else if (VersaoDF != nfe::ve400) {
        Servico = GetUrlWsd() + QStringLiteral("NfeRetAutorizacao");
        SoapAction = Servico;
    } else {
        ServicoPadrao(QStringLiteral("NFeRetAutorizacao4"), QStringLiteral("nfeRetAutorizacaoLote"));
    }
}

void TNFeConsultaRecibo::DefinirDadosMsg()
{
    TConsReciDFe cons(VersaoDados, AtributoNamespace(kNamespaceNFe), QStringLiteral("NFe"));
    // This is the member, not the settings: LimparRetorno loads it from the settings and
    // LerResposta overwrites it with the environment of the answer.
    cons.tpAmb = tpAmb;
    cons.nRec = Recibo;
    AjustarOpcoesGerador(cons.Gerador.Opcoes);
    cons.GerarXML();
    DadosMsg = cons.Gerador.ArquivoFormatoXML;
}

void TNFeConsultaRecibo::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    ParametrosIntegrador(QStringLiteral("NfeRetAutorizacaoLote12"));
}

// Reads the answer into the members and passes no judgement on it; each derived class gives cStat
// its own meaning in TratarResposta.
void TNFeConsultaRecibo::LerResposta()
{
    ExtrairResposta(
        {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"});
    retorno_->Leitor.Arquivo = RespostaXml;
    retorno_->LerXml();
    versao = retorno_->versao;
    tpAmb = retorno_->tpAmb;
    verAplic = retorno_->verAplic;
    cStat = retorno_->cStat;
    cUF = retorno_->cUF;
    xMotivo = retorno_->xMotivo;
    Mensagem = xMotivo;
    cMsg = retorno_->cMsg;
    xMsg = retorno_->xMsg;
}

QString TNFeConsultaRecibo::LogDoRecibo(bool comMensagem)
{
    QString r = LinhasDoLog({{"Versão Layout: %1 ", versao},
                             {"Ambiente: %1 ", mensagem::AmbienteTexto(tpAmb)},
                             {"Versão Aplicativo: %1 ", verAplic},
                             {"Recibo: %1 ", Recibo},
                             {"Status Código: %1 ", QString::number(cStat)},
                             {"Status Descrição: %1 ", xMotivo},
                             {"UF: %1 ", CUFtoUF(cUF)}});
    if (comMensagem)
        r += LinhasDoLog({{"cMsg: %1 ", QString::number(cMsg)}, {"xMsg: %1 ", xMsg}});
    return r;
}

TNFeRetRecepcao::TNFeRetRecepcao(TZEDiNFe& componente, TNotasFiscais& notas)
    : TNFeConsultaRecibo(componente, notas)
{}

// The notes are cleaned first, because the old answer's list is what tells which notes had
// received a protocol; LimparRetorno then discards that list.
void TNFeRetRecepcao::Clear()
{
    TNFeWebService::Clear();
    Status = 3;
    // The protocols the previous answer brought are taken back from their notes.
    for (const auto& p : retorno_->ProtDFe)
        for (const auto& nota : notas_)
            if (nota->ChaveNumerica() == ChaveDoId(p.chDFe)) {
                nfe::TProcNFe& prot = nota->NFe.procNFe;
                prot.verAplic.clear();
                prot.chNFe.clear();
                prot.dhRecbto = {};
                prot.nProt.clear();
                prot.digVal.clear();
                prot.xMotivo.clear();
                prot.xMsg.clear();
                prot.cStat = 0;
                prot.cMsg = 0;
            }
    LimparRetorno();
    Protocolo.clear();
    ChaveNFe.clear();
}

bool TNFeRetRecepcao::TratarResposta()
{
    LerResposta();
    // True means "still in process, ask again", not success. Executar repeats the query on this
    // value.
    return cStat == 105;
}

void TNFeRetRecepcao::FinalizarServico()
{
    // The status stays at "polling" until the last query: set to idle between two queries, the
    // screens watching it would show the component idle while it still waits on the receipt.
    RestaurarChamada();
}

// Waits, queries until the batch leaves processing or the attempts run out, then hands a finished
// batch to tratarFinal. A batch still in process after the last query returns false.
bool TNFeRetRecepcao::Executar()
{
    struct Parado
    {
        TZEDiNFe& c;
        // Being in a destructor, the return to idle happens on every way out, including an
        // exception thrown by a query or by the digest check.
        ~Parado() { c.MudarStatus(0); }
    } parado{NFe_};
    NFe_.MudarStatus(3);
    const TWebServicesConf& ws = Cfg().WebServices();
    ServicosDFeInstalados().Pausar(int(ws.AguardarConsultaRet));
    // The interval never falls below 1000, so a setting of 0 or 200 cannot flood the service with
    // queries.
    const int intervalo = std::max(1000, int(ws.IntervaloTentativas()));
    int tentativas = 0;
    for (;;) {
        // The qualified name runs one whole query in the base class; an unqualified call would
        // enter this method again without end.
        const bool emProcessamento = TDFeWebService::Executar();
        // The first query is not counted as a repeat: with Tentativas at 3 there are at most four
        // queries, the last made when tentativas is already 3.
        if (!emProcessamento || tentativas >= ws.Tentativas())
            break;
        ++tentativas;
        ServicosDFeInstalados().Pausar(intervalo);
    }
    return cStat == 104 ? tratarFinal() : false;
}

// Hands each protocol to the note with the same key, then reports on the whole batch. It returns
// true when at least one note is confirmed: of three notes with one confirmed, the result is true
// and Mensagem lists the other two.
bool TNFeRetRecepcao::tratarFinal()
{
    const auto& prots = retorno_->ProtDFe;
    if (prots.Count() > 0) {
        Mensagem = prots[0].xMotivo;
        xMotivo = prots[0].xMotivo;
    }
    for (const auto& p : prots) {
        for (const auto& nota : notas_) {
            // The protocols are matched by key and not by position, so their order in the answer
            // does not matter. One whose key belongs to no loaded note is passed over.
            if (nota->ChaveNumerica() != ChaveDoId(p.chDFe))
                continue;
            ProtocoloDaNota pn;
            pn.tpAmb = p.tpAmb;
            pn.verAplic = p.verAplic;
            pn.chNFe = p.chDFe;
            pn.dhRecbto = p.dhRecbto;
            pn.nProt = p.nProt;
            pn.digVal = p.digVal;
            pn.cStat = p.cStat;
            pn.xMotivo = p.xMotivo;
            pn.cMsg = p.cMsg;
            pn.xMsg = p.xMsg;
            pn.XmlProtocolo = p.XmlProtocolo;
            GravarProtocoloNaNota(NFe_, *nota, pn, VersaoDados);
            break;
        }
    }
    bool algumaAutorizada = false;
    QString naoConfirmadas;
    // Runs after all protocols are stored, because it reads each note's final state. A note the
    // answer left out is judged by what it already held.
    for (const auto& nota : notas_) {
        if (nota->Confirmada()) {
            algumaAutorizada = true;
            continue;
        }
        // Note 15 with status 204 gives a line starting "15->204-", followed by its message.
        naoConfirmadas += QString::number(nota->NFe.Ide.nNF) + QStringLiteral("->") +
                          QString::number(nota->CodigoStatus()) + QLatin1Char('-') + nota->Msg() +
                          kQuebraAutorizacao;
    }
    if (!naoConfirmadas.isEmpty())
        Mensagem += QStringLiteral("Nota(s) não confirmadas:") + kQuebraAutorizacao + naoConfirmadas;
    // Comes last because it replaces the batch's 104 with the first protocol's status. For a batch
    // of several notes these members describe only that first protocol.
    if (prots.Count() > 0) {
        ChaveNFe = prots[0].chDFe;
        Protocolo = prots[0].nProt;
        cStat = prots[0].cStat;
    }
    return algumaAutorizada;
}

TNFeRecibo::TNFeRecibo(TZEDiNFe& componente, TNotasFiscais& notas) : TNFeConsultaRecibo(componente, notas) {}

void TNFeRecibo::Clear()
{
    TNFeWebService::Clear();
    Status = 7;
    LimparRetorno();
}

// Reads a receipt's answer without writing protocols into the notes. Only 104 is success; 105
// gives false here, where TNFeRetRecepcao gives true to keep asking.
bool TNFeRecibo::TratarResposta()
{
    LerResposta();
    return cStat == 104;
}
