/*
 * Fills the steps of the common call for four services: address, service and action, message, and
 * reading of the answer. In the first three the address step also settles VersaoDados (and UF for
 * the register), which the message step copies, so it has to run first. Clear renews their answer
 * objects but keeps the caller's query fields, and TratarResposta parses the answer and tells
 * whether its status counts as success. The distribution also files the documents it receives. The
 * generic sending takes address, action and text from the caller and judges no status.
 */
#include "fiscal/nfe/webservices/servicos_auxiliares.h"

#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

namespace {

QString falhaServico(const QString& nome)
{
    // The exception's own text is not part of this message, since both callers ignore their
    // argument.
    return QStringLiteral("WebService ") + nome +
           QStringLiteral(":\r\n- Inativo ou Inoperante tente novamente.");
}

// What another issuer sent names its file only by the digits of its key or Id, so no text of
// the answer can lead the file out of the download folder; without digits nothing is saved.
QString nomeDistribuidoSoDeDigitos(const QString& chaveOuId, const QString& sufixo)
{
    // A value such as ../12/34 with the suffix -nfe.xml gives 1234-nfe.xml: dots and slashes
    // vanish, and only the caller's fixed suffix adds other characters.
    const QString digitos = SomenteNumeros(chaveOuId);
    return digitos.isEmpty() ? QString() : digitos + sufixo;
}

} // namespace

// ---- taxpayer register -----------------------------------------------------------------------

TNFeConsultaCadastro::TNFeConsultaCadastro(TZEDiNFe& componente)
    : TNFeWebService(componente), retorno_(std::make_unique<TRetConsCad>())
{
    Layout = nfe::loNfeConsultaCadastro;
    SufixoArquivoEnvio = QStringLiteral("ped-cad");
    SufixoArquivoResposta = QStringLiteral("cad");
}

bool TNFeConsultaCadastro::mato_grosso() const
{
    // Needs both layout 4.00 and the state MT. UF is compared in upper case, so mt as the caller
    // typed it counts too.
    return VersaoQuatro() && UF.toUpper() == QStringLiteral("MT");
}

void TNFeConsultaCadastro::Clear()
{
    TNFeWebService::Clear();
    Status = 8;
    versao.clear();
    verAplic.clear();
    cStat = 0;
    xMotivo.clear();
    dhCons = {};
    // Until an answer is read, cUF holds the code of the settings' state. UF, IE, CNPJ and CPF are
    // not reset, so a query filled in before Clear survives it.
    cUF = Cfg().WebServices().UFCodigo();
    retorno_ = std::make_unique<TRetConsCad>();
}

void TNFeConsultaCadastro::InicializarServico()
{
    TNFeWebService::InicializarServico();
    // Kept for FinalizarServico, so that the next call for another state does not go out under
    // Mato Grosso's body element.
    corpoSalvo_ = ElementoCorpo;
    // Mato Grosso's register service names its body element after the operation.
    if (mato_grosso())
        ElementoCorpo = QStringLiteral("consultaCadastro");
}

void TNFeConsultaCadastro::FinalizarServico()
{
    TNFeWebService::FinalizarServico();
    if (!corpoSalvo_.isEmpty())
        ElementoCorpo = corpoSalvo_;
}

void TNFeConsultaCadastro::DefinirURL()
{
    // The fallback is written into UF itself, so that DefinirDadosMsg and GerarUFSoap name the
    // same state the address was looked up for. It stays there until the caller sets another.
    if (UF.trimmed().isEmpty())
        UF = Cfg().WebServices().UF();
    // The state as the services table, the header's code and the request's schema know it: "mt"
    // would find no address, no code and be refused by the authority.
    UF = UF.trimmed().toUpper();
    // The table is searched by the state being queried, which may differ from the one in the
    // settings.
    LerEndereco(Cfg().Geral().ModeloDF(), UF, Cfg().WebServices().Ambiente,
                nfe::VersaoDFToDbl(Cfg().Geral().VersaoDF));
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
    // In 4.00 what the table gave wins and these names only fill gaps. In the older layouts both
    // fields are overwritten, and the action is the service name with no operation.
    if (VersaoQuatro()) {
        ServicoPadrao(QStringLiteral("CadConsultaCadastro4"), QStringLiteral("consultaCadastro"));
    } else {
        Servico = GetUrlWsd() + QStringLiteral("CadConsultaCadastro2");
        SoapAction = Servico;
    }
}

QString TNFeConsultaCadastro::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(UFtoCUF(UF)) + QStringLiteral("</cUF>");
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
    TConsCad cons;
    cons.UF = UF;
    cons.IE = IE;
    cons.CNPJ = CNPJ;
    cons.CPF = CPF;
    cons.versao = VersaoDados;
    DadosMsg = cons.GerarXML();
    // Here the body element is the operation, so the nfeDadosMsg element has to be put round the
    // request by hand.
    if (mato_grosso())
        DadosMsg = QStringLiteral("<nfeDadosMsg>") + DadosMsg + QStringLiteral("</nfeDadosMsg>");
}

void TNFeConsultaCadastro::DefinirDadosIntegrador()
{
    TNFeWebService::DefinirDadosIntegrador();
    // The method name is the same for every layout version; only the versaoDados parameter follows
    // the settings.
    ParametrosIntegrador(QStringLiteral("CadConsultaCadastro2Soap12"));
}

bool TNFeConsultaCadastro::TratarResposta()
{
    // The result element has several possible names, so all of them are offered. This has to come
    // before RespostaXml is handed to the parser.
    ExtrairResposta(
        {"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"});
    retorno_->XmlRetorno = RespostaXml;
    retorno_->LerXml();
    versao = retorno_->versao;
    verAplic = retorno_->verAplic;
    cStat = retorno_->cStat;
    xMotivo = retorno_->xMotivo;
    Mensagem = xMotivo;
    dhCons = retorno_->dhCons;
    cUF = retorno_->cUF;
    // Only 111 and 112 count as success. A 113, for example, returns false, yet the fields above
    // are already filled for the log.
    return cStat == 111 || cStat == 112;
}

QString TNFeConsultaCadastro::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", versao},
                        {"Versão Aplicativo: %1 ", verAplic},
                        {"Status Código: %1 ", QString::number(cStat)},
                        {"Status Descrição: %1 ", xMotivo},
                        {"UF: %1 ", CUFtoUF(cUF)},
                        {"Consulta: %1 ", mensagem::DataHoraLog(dhCons)}});
}

// ---- CSC administration ----------------------------------------------------------------------

TAdministrarCSCNFCe::TAdministrarCSCNFCe(TZEDiNFe& componente)
    : TNFeWebService(componente), retorno_(std::make_unique<TRetAdmCSCNFCe>())
{
    Layout = nfe::loAdministrarCSCNFCe;
    SufixoArquivoEnvio = QStringLiteral("ped-csc");
    SufixoArquivoResposta = QStringLiteral("csc");
}

void TAdministrarCSCNFCe::Clear()
{
    TNFeWebService::Clear();
    Status = 14;
    // A new object, so nothing of the previous answer stays. The operation, root CNPJ and code
    // fields are kept for the next request.
    retorno_ = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::InicializarServico()
{
    // The base runs first: for layout 4.00 it empties the header, which would undo the name set
    // below. It has also saved the earlier header, which FinalizarServico gives back.
    TNFeWebService::InicializarServico();
    // This service keeps its SOAP header in every layout version.
    ElementoCabecalho = QStringLiteral("nfeCabecMsg");
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
    // Assigned outright, so names taken from the services table are replaced whatever they were.
    Servico = GetUrlWsd() + QStringLiteral("CscNFCe");
    SoapAction = Servico + QStringLiteral("/admCscNFCe");
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
    TAdmCSCNFCe adm;
    adm.versao = VersaoDados;
    adm.tpAmb = Cfg().WebServices().Ambiente;
    adm.indOp = indOp;
    adm.raizCNPJ = raizCNPJ;
    adm.idCsc = idCsc;
    adm.codigoCsc = codigoCsc;
    DadosMsg = adm.GerarXML();
}

bool TAdministrarCSCNFCe::TratarResposta()
{
    ExtrairResposta({"admCscNFCeResult"});
    retorno_->XmlRetorno = RespostaXml;
    retorno_->LerXml();
    Mensagem = retorno_->xMotivo;
    // The range is inclusive: 150 and 153 succeed, 149 and 154 do not.
    return retorno_->cStat >= 150 && retorno_->cStat <= 153;
}

// Saves through `salvar` copies of the two texts with every code hidden, then puts them back.
template <class Salvar> void comCodigosOcultos(QString& a, QString& b, Salvar salvar)
{
    // The two texts are the service's own fields, which the base save reads, so they are changed
    // in place and must hold the real codes again for whatever uses them next.
    const QString originalA = a, originalB = b;
    a = OcultarCodigosCsc(originalA);
    b = OcultarCodigosCsc(originalB);
    salvar();
    a = originalA;
    b = originalB;
}

void TAdministrarCSCNFCe::SalvarEnvio()
{
    // Both the bare message and the envelope are masked, since either text can carry the code.
    comCodigosOcultos(DadosMsg, EnvelopeSoap, [this] { TNFeWebService::SalvarEnvio(); });
}

void TAdministrarCSCNFCe::SalvarResposta()
{
    comCodigosOcultos(RespostaXml, RespostaSoap, [this] { TNFeWebService::SalvarResposta(); });
}

QString TAdministrarCSCNFCe::GerarMsgLog()
{
    return LinhasDoLog({{"Versão Layout: %1 ", retorno_->versao},
                        {"Ambiente: %1 ", mensagem::AmbienteTexto(retorno_->tpAmb)},
                        {"Status Código: %1 ", QString::number(retorno_->cStat)},
                        {"Status Descrição: %1 ", retorno_->xMotivo}});
}

QString TAdministrarCSCNFCe::GerarMsgFalha(const std::exception&)
{
    return falhaServico(QStringLiteral("Administrar CSC da NFC-e"));
}

// ---- DF-e distribution -----------------------------------------------------------------------

TDistribuicaoDFe::TDistribuicaoDFe(TZEDiNFe& componente)
    : TNFeWebService(componente), retorno_(std::make_unique<TRetDistDFeInt>(QStringLiteral("NFe")))
{
    Layout = nfe::loNFeDistribuicaoDFe;
    SufixoArquivoEnvio = QStringLiteral("con-dist-dfe");
    SufixoArquivoResposta = QStringLiteral("dist-dfe");
}

void TDistribuicaoDFe::Clear()
{
    TNFeWebService::Clear();
    Status = 15;
    // The body element is set here and not in the constructor, so a call needs a Clear before it.
    ElementoCorpo = QStringLiteral("nfeDistDFeInteresse");
    ElementoCabecalho.clear();
    retorno_ = std::make_unique<TRetDistDFeInt>(QStringLiteral("NFe"));
    ListaArqs.clear();
}

void TDistribuicaoDFe::InicializarServico()
{
    TNFeWebService::InicializarServico();
    // The national distribution service takes no SOAP header in any layout: the older layouts'
    // header is not put back on it.
    ElementoCabecalho.clear();
}

void TDistribuicaoDFe::DefinirURL()
{
    // The address is found under AN instead of a state. The model follows the key asked for: 65 in
    // digits 21-22 looks up the NFC-e entry, and without a key the settings' model is used.
    LerEndereco(ModeloDFDaChave(chNFe), QStringLiteral("AN"), Cfg().WebServices().Ambiente,
                nfe::VersaoDFToDbl(Cfg().Geral().VersaoDF));
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    Servico = GetUrlWsd() + QStringLiteral("NFeDistribuicaoDFe");
    SoapAction = Servico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    TDistDFeInt dist(VersaoDados, AtributoNamespace(kNamespaceNFe), QStringLiteral("nfeDadosMsg"),
                     QStringLiteral("consChNFe"), QStringLiteral("chNFe"), true);
    dist.tpAmb = Cfg().WebServices().Ambiente;
    dist.cUFAutor = cUFAutor;
    dist.CNPJCPF = CNPJCPF;
    // The three search values are all handed over, trimmed; no choice between them is made here.
    dist.ultNSU = ultNSU.trimmed();
    dist.NSU = NSU.trimmed();
    dist.chDFe = chNFe.trimmed();
    // The options have to be in place before GerarXML writes the text.
    AjustarOpcoesGerador(dist.Gerador.Opcoes);
    dist.GerarXML();
    DadosMsg = dist.Gerador.ArquivoFormatoXML;
}

bool TDistribuicaoDFe::TratarResposta()
{
    ExtrairResposta({"nfeDistDFeInteresseResult", "nfeResultMsg"});
    retorno_->Leitor.Arquivo = RespostaXml;
    retorno_->LerXml();
    TArquivosConfNFe& arquivos = Cfg().Arquivos();
    for (auto& item : retorno_->docZip) {
        // Emptied for each document, so that one with an unknown schema cannot take the previous
        // one's name.
        NomeArq.clear();
        if (item.XML.isEmpty())
            continue;
        // The download folder is dated now unless the settings ask for the emission date. Then the
        // first valid date counts, in the order note, event summary, full event.
        QDateTime data = QDateTime::currentDateTime();
        if (arquivos.EmissaoPathNFe) {
            data = item.resDFe.dhEmi;
            if (!data.isValid())
                data = item.resEvento.dhEvento;
            if (!data.isValid())
                data = item.procEvento.dhEvento;
        }
        QString pasta;
        bool evento = false;
        // The schema decides the suffix, the folder and whether the document is an event. An
        // unknown one gets neither name nor folder, and so is neither listed nor saved.
        switch (item.schema) {
        case schresNFe:
            NomeArq = nomeDistribuidoSoDeDigitos(item.resDFe.chDFe, QStringLiteral("-resNFe.xml"));
            pasta = arquivos.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
            break;
        // A full note takes its key and folder data from resDFe as the summary does; only the
        // suffix keeps the two files of one key apart.
        case schprocNFe:
            NomeArq = nomeDistribuidoSoDeDigitos(item.resDFe.chDFe, QStringLiteral("-nfe.xml"));
            pasta = arquivos.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, data);
            break;
        case schresEvento:
            // Type, key and sequence are joined so that several events of one note do not share a
            // name. Sequence 1 is padded to 01, while 12 stays 12.
            NomeArq = nomeDistribuidoSoDeDigitos(
                TpEventoToStr(item.resEvento.tpEvento) + item.resEvento.chDFe +
                    QString::number(item.resEvento.nSeqEvento).rightJustified(2, QLatin1Char('0')),
                QStringLiteral("-resEventoNFe.xml"));
            pasta =
                arquivos.GetPathDownloadEvento(item.resEvento.tpEvento, {}, item.resEvento.CNPJCPF, {}, data);
            evento = true;
            break;
        case schprocEventoNFe:
            NomeArq = nomeDistribuidoSoDeDigitos(item.procEvento.Id, QStringLiteral("-procEventoNFe.xml"));
            pasta =
                arquivos.GetPathDownloadEvento(item.procEvento.tpEvento, {}, item.procEvento.CNPJ, {}, data);
            evento = true;
            break;
        default:
            break;
        }
        // A folder a/b becomes a/b/ so that the name can be appended. An empty folder stays empty,
        // since a lone slash would point to the root.
        if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        // The list is filled even when saving is turned off, so a path in it does not prove that
        // the file exists.
        if (!NomeArq.isEmpty())
            ListaArqs << pasta + NomeArq;
        item.NomeArq = pasta + NomeArq;
        // A note needs only Salvar; an event needs Salvar and SalvarEvento together.
        if (arquivos.Salvar && !NomeArq.isEmpty() && (!evento || arquivos.SalvarEvento))
            NFe_.Gravar(NomeArq, item.XML, pasta);
    }
    Mensagem = retorno_->xMotivo;
    // Only 137 and 138 count as success, but the documents above have been handled by then
    // whatever the status.
    return retorno_->cStat == 137 || retorno_->cStat == 138;
}

QString TDistribuicaoDFe::GerarMsgLog()
{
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

QString TDistribuicaoDFe::GerarMsgFalha(const std::exception&)
{
    return falhaServico(QStringLiteral("Distribuição de DFe"));
}

// ---- generic sending -------------------------------------------------------------------------

TNFeEnvioWebService::TNFeEnvioWebService(TZEDiNFe& componente) : TNFeWebService(componente) {}

void TNFeEnvioWebService::Clear()
{
    TNFeWebService::Clear();
    Status = 16;
    // Empty until DefinirDadosMsg reads it from the next request; the caller's XMLEnvio and
    // URLEnvio stay.
    VersaoEnvio.clear();
}

void TNFeEnvioWebService::DefinirURL()
{
    URL = URLEnvio;
}

void TNFeEnvioWebService::DefinirServicoEAction()
{
    // The caller names only the action, and the same text serves as the service namespace, so
    // SoapAction must be set before this step.
    Servico = SoapAction;
}

void TNFeEnvioWebService::DefinirDadosMsg()
{
    // The caller's text is taken as it is and only searched for its versao attribute. A value of
    // 4.00 is what GerarVersaoDadosSoap then puts in the header, so that method has to run after
    // this one.
    DadosMsg = XMLEnvio;
    TLeitor leitor;
    leitor.Arquivo = XMLEnvio;
    leitor.Grupo = XMLEnvio;
    VersaoEnvio = leitor.rAtributo(QStringLiteral("versao"));
}

QString TNFeEnvioWebService::GerarVersaoDadosSoap()
{
    return QStringLiteral("<versaoDados>") + VersaoEnvio + QStringLiteral("</versaoDados>");
}

bool TNFeEnvioWebService::TratarResposta()
{
    // No status is examined: the content of the SOAP Body is handed over and the method returns
    // true whatever it says, so the caller has to read RespostaXml to learn how the request fared.
    RespostaXml = mensagem::ConteudoDoElemento(RespostaSoap, QStringLiteral("Body"));
    GerarMsgErro();
    return true;
}

QString TNFeEnvioWebService::GerarMsgFalha(const std::exception&)
{
    // The service is named by its namespace, after a colon (the named services put theirs after
    // their name).
    return QStringLiteral("WebService: ") + Servico +
           QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}
