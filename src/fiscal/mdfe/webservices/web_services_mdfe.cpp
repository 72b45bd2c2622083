/*
 * Builds the requests for the MDF-e status, synchronous reception and receipt services, reads the
 * answers back into the service objects and turns them into log text. State, environment and
 * layout version come from three virtual methods, which the reception overrides to read from the
 * first manifest. DefinirURL resolves the address with them and leaves VersaoDados and ufSoap_
 * behind, so it has to run before the message and the SOAP header are built. DefinirDadosMsg then
 * fills DadosMsg, and TratarResposta parses RespostaXml and tells whether the answer counts as
 * success. The services share one component: its settings, its manifests and its status, which
 * returns to 0 when a call ends.
 */
#include "fiscal/mdfe/webservices/web_services_mdfe.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/compactacao.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/messages/proc_dfe.h"
#include "fiscal/dfe/messages/recibo.h"
#include "fiscal/dfe/messages/status_servico.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "fiscal/mdfe/mdfe_exception.h"

#include <QFileInfo>

// Fills one "%1" per entry, so a percent sign inside a value is never expanded again. The line
// ending is a blank followed by CR LF.
QString LinhasDoLogMDFe(std::initializer_list<std::pair<const char*, QString>> valores)
{
    QString r;
    for (const auto& [formato, valor] : valores)
        r += QString::fromUtf8(formato).arg(valor) + QStringLiteral(" \r\n");
    return r;
}

QString FalhaDoServicoMDFe(const char* servico)
{
    return QString::fromUtf8(servico) + QStringLiteral(":\r\n- Inativo ou Inoperante tente novamente.");
}

namespace {

// The receipt query both the reception's follow-up and the receipt service send.
QString pedidoDoReciboMDFe(const QString& versao, TpcnTipoAmbiente ambiente, const QString& recibo)
{
    TConsReciDFe c(versao, AtributoNamespace(kNamespaceMDFe), QStringLiteral("MDFe"));
    c.tpAmb = ambiente;
    c.nRec = recibo;
    // The XML is read from Gerador, so GerarXML has to run after the fields are set and before the
    // return.
    c.GerarXML();
    return c.Gerador.ArquivoFormatoXML;
}

} // namespace

// With comUF false the state's line is left out, for answers that carry no state.
QString CabecalhoRespostaMDFe::LinhasDoCabecalho(bool comUF) const
{
    QString r = LinhasDoLogMDFe({{"Versão Layout: %1", versao},
                                 {"Ambiente: %1", mensagem::AmbienteTexto(tpAmb)},
                                 {"Versão Aplicativo: %1", verAplic},
                                 {"Status Código: %1", QString::number(cStat)},
                                 {"Status Descrição: %1", xMotivo}});
    if (comUF)
        r += LinhasDoLogMDFe({{"UF: %1", CUFtoUF(cUF)}});
    return r;
}

// Keeps a reference to the component and a pointer to its settings, so the component must outlive
// the service. The suffixes tell the request file from the answer file.
TMDFeWebService::TMDFeWebService(TZEDiMDFe& componente, unsigned char status, mdfe::TLayOutMDFe layout,
                                 const char* wsdl, const char* metodo, const char* sufixoEnvio,
                                 const char* sufixoResposta)
    : TDFeWebService(&componente), Status(status), Layout(layout), MDFe_(componente),
      wsdl_(QString::fromLatin1(wsdl)), metodo_(QString::fromLatin1(metodo))
{
    Configuracoes = &componente.Configuracoes();
    ElementoCabecalho = QStringLiteral("mdfeCabecMsg");
    ElementoCorpo = QStringLiteral("mdfeDadosMsg");
    SufixoArquivoEnvio = QString::fromLatin1(sufixoEnvio);
    SufixoArquivoResposta = QString::fromLatin1(sufixoResposta);
}

TConfiguracoesMDFe& TMDFeWebService::Cfg() const
{
    return MDFe_.Configuracoes();
}

void TMDFeWebService::Clear()
{
    TDFeWebService::Clear();
    MDFe_.SSL().UseCertificateHTTP = true;
}

// The status is set only after the base initialisation succeeds; an exception there leaves the
// component's status as it was.
void TMDFeWebService::InicializarServico()
{
    TDFeWebService::InicializarServico();
    MDFe_.SetStatus(Status);
}

void TMDFeWebService::FinalizarServico()
{
    MDFe_.SetStatus(0);
}

QString TMDFeWebService::UFDaChamada() const
{
    return Cfg().WebServices().UF();
}

TpcnTipoAmbiente TMDFeWebService::AmbienteDaChamada() const
{
    return Cfg().WebServices().Ambiente;
}

double TMDFeWebService::VersaoDaChamada() const
{
    return mdfe::VersaoMDFeToDbl(Cfg().Geral().VersaoDF);
}

void TMDFeWebService::DefinirURL()
{
    VersaoDados.clear();
    URL.clear();
    const QString uf = UFDaChamada();
    double versao = VersaoDaChamada();
    MDFe_.LerServicoDeParams(Layout, uf, AmbienteDaChamada(), versao, URL);
    VersaoDados = QString::number(versao, 'f', 2);
    ufSoap_ = QString::number(UFtoCUF(uf));
}

// For the status service the action ends in /wsdl/MDFeStatusServico/mdfeStatusServicoMDF: the
// service name first, then the method.
void TMDFeWebService::DefinirServicoEAction()
{
    Servico = MDFe_.GetNameSpaceURI() + QStringLiteral("/wsdl/") + wsdl_;
    SoapAction = Servico + QLatin1Char('/') + metodo_;
}

QString TMDFeWebService::GerarVersaoDadosSoap()
{
    // DefinirURL always leaves a text here, so the parameters are asked only when the header is
    // built without it.
    if (VersaoDados.isEmpty())
        VersaoDados = MDFe_.LerVersaoDeParams(Layout);
    return QStringLiteral("<versaoDados>") + VersaoDados + QStringLiteral("</versaoDados>");
}

QString TMDFeWebService::GerarUFSoap()
{
    return QStringLiteral("<cUF>") + ufSoap_ + QStringLiteral("</cUF>");
}

// Status.

TMDFeStatusServico::TMDFeStatusServico(TZEDiMDFe& c)
    : TMDFeWebService(c, 1, mdfe::lyStatusServico, "MDFeStatusServico", "mdfeStatusServicoMDF", "ped-sta",
                      "sta")
{}

void TMDFeStatusServico::Clear()
{
    TMDFeWebService::Clear();
    LimparCabecalho();
    dhRecbto = dhRetorno = {};
    TMed = 0;
    xObs.clear();
}

void TMDFeStatusServico::DefinirDadosMsg()
{
    TConsStatServ c(VersaoDados, AtributoNamespace(kNamespaceMDFe), QStringLiteral("MDFe"), false);
    c.tpAmb = AmbienteDaChamada();
    c.cUF = UFtoCUF(UFDaChamada());
    DadosMsg = c.GerarXML();
}

bool TMDFeStatusServico::TratarResposta()
{
    ExtrairResposta({"mdfeStatusServicoMDFResult"});
    TRetConsStatServ r(QStringLiteral("MDFe"));
    r.XmlRetorno = RespostaXml;
    r.LerXml();
    CopiarCabecalho(r);
    dhRecbto = r.dhRecbto;
    TMed = r.tMed;
    dhRetorno = r.dhRetorno;
    xObs = r.xObs;
    Mensagem = xMotivo + QStringLiteral("\r\n") + xObs;
    // When the setting asks for it, the average time reported by the authority becomes the wait
    // before a receipt query: TMed 2 stores 2000. This changes the component's shared settings,
    // and TMDFeRetRecepcao::Executar reads the value later.
    if (Cfg().WebServices().AjustaAguardaConsultaRet)
        Cfg().WebServices().AguardarConsultaRet = unsigned(TMed * 1000);
    return cStat == 107;
}

QString TMDFeStatusServico::GerarMsgLog()
{
    // This summary has the blank before the line break on the layout's and the application's
    // version only, unlike the other services'.
    const QString linhas[] = {QStringLiteral("Versão Layout: ") + versao + QLatin1Char(' '),
                              QStringLiteral("Ambiente: ") + mensagem::AmbienteTexto(tpAmb),
                              QStringLiteral("Versão Aplicativo: ") + verAplic + QLatin1Char(' '),
                              QStringLiteral("Status Código: ") + QString::number(cStat),
                              QStringLiteral("Status Descrição: ") + xMotivo,
                              QStringLiteral("UF: ") + CUFtoUF(cUF),
                              QStringLiteral("Recebimento: ") + mensagem::DataHoraLog(dhRecbto),
                              QStringLiteral("Tempo Médio: ") + QString::number(TMed),
                              QStringLiteral("Retorno: ") + mensagem::DataHoraLog(dhRetorno),
                              QStringLiteral("Observação: ") + xObs};
    QString r;
    for (const QString& linha : linhas)
        r += linha + QStringLiteral("\r\n");
    return r;
}

QString TMDFeStatusServico::GerarMsgFalha(const std::exception&)
{
    return FalhaDoServicoMDFe("WebService Consulta Status serviço");
}

// Reception (synchronous).

TMDFeRecepcao::TMDFeRecepcao(TZEDiMDFe& c)
    : TMDFeWebService(c, 2, mdfe::lyRecepcaoSinc, "MDFeRecepcaoSinc", "mdfeRecepcao", "env-lot", "pro-lot")
{}

// Lote is left alone, since it is the caller's input and names the files through
// GerarPrefixoArquivo.
void TMDFeRecepcao::Clear()
{
    TMDFeWebService::Clear();
    LimparCabecalho();
    dhRecbto = {};
    Protocolo.clear();
    Recibo.clear();
    MDFeRetornoSincrono.reset();
}

// The call goes to the state written in the first manifest, not to the configured one; the
// settings serve only when the list is empty. The environment and the version below follow the
// same rule.
QString TMDFeRecepcao::UFDaChamada() const
{
    return MDFe_.Manifestos.Count() > 0 ? CUFtoUF(MDFe_.Manifestos.Items(0).MDFe.ide.cUF)
                                        : TMDFeWebService::UFDaChamada();
}

TpcnTipoAmbiente TMDFeRecepcao::AmbienteDaChamada() const
{
    return MDFe_.Manifestos.Count() > 0 ? MDFe_.Manifestos.Items(0).MDFe.ide.tpAmb
                                        : TMDFeWebService::AmbienteDaChamada();
}

double TMDFeRecepcao::VersaoDaChamada() const
{
    return MDFe_.Manifestos.Count() > 0 ? MDFe_.Manifestos.Items(0).MDFe.infMDFe.versao
                                        : TMDFeWebService::VersaoDaChamada();
}

void TMDFeRecepcao::InicializarServico()
{
    // The layout has one reception: the synchronous one.
    Sincrono = true;
    // Checked before the base initialisation, so a mismatch stops the call before the component's
    // status changes.
    if (MDFe_.Manifestos.Count() > 0 &&
        MDFe_.Manifestos.Items(0).MDFe.ide.tpAmb != Cfg().WebServices().Ambiente)
        throw EZEDiMDFeException(
            QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                           "(Configuracoes.WebServices.Ambiente)"));
    TMDFeWebService::InicializarServico();
}

// Sends exactly one manifest: more than one is refused, and item 0 is read, so the list must be
// filled before the call.
void TMDFeRecepcao::DefinirDadosMsg()
{
    if (MDFe_.Manifestos.Count() > 1)
        GerarException(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. "
                                      "Quantidade atual: ") +
                       QString::number(MDFe_.Manifestos.Count()));
    const QString assinado = MDFe_.Manifestos.Items(0).XMLAssinado();
    const qsizetype ini = assinado.indexOf(QStringLiteral("<MDFe"));
    const qsizetype fim = assinado.lastIndexOf(QStringLiteral("</MDFe>"));
    // Keeps only the MDFe element, dropping the declaration and whatever surrounds it. The 7 is
    // the length of the closing tag: with ini 38 and fim 1000, 969 characters are taken. If either
    // tag is missing the text is empty.
    DadosDescompactados = ini < 0 || fim < 0 ? QString() : assinado.mid(ini, fim + 7 - ini);
    // The order is UTF-8, gzip, Base64. Base64 is plain ASCII, so the Latin-1 conversion loses
    // nothing; the readable XML stays in DadosDescompactados.
    DadosMsg = QString::fromLatin1(CompactarGzip(DadosDescompactados.toUtf8()).toBase64());
    // The authority takes no message above 2048 kilobytes.
    if (DadosMsg.size() > 2097152)
        throw EZEDiMDFeException(
            QStringLiteral("Tamanho do XML de Dados superior a 2048 Kbytes. Tamanho atual: ") +
            QString::number(DadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
    Recibo.clear();
}

bool TMDFeRecepcao::TratarResposta()
{
    ExtrairResposta({"mdfeRecepcaoLoteResult", "mdfeRecepcaoResult"});
    QString resposta = RespostaXml;
    // The reception's answer is renamed to the root of the protocol query's answer, so that the
    // same reader can parse both.
    if (resposta.contains(QStringLiteral("retMDFe")))
        resposta.replace(QStringLiteral("retMDFe"), QStringLiteral("retConsSitMDFe"), Qt::CaseInsensitive);
    // Held in the member because GerarMsgLog reads the key from it afterwards, also when the
    // answer is a refusal.
    MDFeRetornoSincrono = std::make_unique<mdfe::TRetConsSitMDFe>(VersaoDados);
    mdfe::TRetConsSitMDFe& r = *MDFeRetornoSincrono;
    r.XmlRetorno = resposta;
    r.LerXml();
    versao = r.versao;
    tpAmb = r.tpAmb;
    verAplic = r.verAplic;
    cUF = r.cUF;
    // The protocol's result takes precedence over the answer's own. Code and reason are chosen
    // separately: an answer with 100 and a protocol without a code gives cStat 100.
    cStat = r.protMDFe.cStat > 0 ? r.protMDFe.cStat : r.cStat;
    xMotivo = !r.protMDFe.xMotivo.isEmpty() ? r.protMDFe.xMotivo : r.xMotivo;
    Mensagem = xMotivo;
    // Tests the two original codes, not the merged cStat. On a refusal the manifests stay
    // untouched, while cStat and xMotivo already hold the reason.
    if (r.cStat != 100 || !TZEDiMDFe::cStatProcessado(r.protMDFe.cStat))
        return false;
    Protocolo = r.protMDFe.nProt;
    dhRecbto = r.protMDFe.dhRecbto;
    // The key as the manifest's own: with the letters of an issuer's alphanumeric CNPJ.
    const QString chave = ChaveDoId(r.protMDFe.chDFe);
    for (const auto& m : MDFe_.Manifestos) {
        if (m->NumID() != chave)
            continue;
        // Compared only when the setting is on and the authority returned a digest. The exception
        // comes before the manifest receives any protocol data.
        if (Cfg().Geral().ValidarDigest && !r.protMDFe.digVal.isEmpty() &&
            r.protMDFe.digVal != m->MDFe.signature.DigestValue)
            throw EZEDiMDFeException(QStringLiteral("DigestValue do documento ") + chave +
                                     QStringLiteral(" não confere."));
        TProcDFe& p = m->MDFe.procMDFe;
        p.cStat = r.protMDFe.cStat;
        p.tpAmb = r.protMDFe.tpAmb;
        p.verAplic = r.protMDFe.verAplic;
        p.chDFe = r.protMDFe.chDFe;
        p.dhRecbto = r.protMDFe.dhRecbto;
        p.nProt = r.protMDFe.nProt;
        p.digVal = r.protMDFe.digVal;
        p.xMotivo = r.protMDFe.xMotivo;
        TProcDFe proc(VersaoDados, AtributoNamespace(kNamespaceMDFe), QStringLiteral("mdfeProc"),
                      QStringLiteral("MDFe"));
        // The declaration is removed because XML allows it only at the start of a document, and
        // here the manifest is nested inside mdfeProc.
        proc.XmlDocumento = RetirarDeclaracaoXml(m->XMLAssinado());
        proc.XmlProtocolo = r.XMLprotMDFe;
        // Has to come before the saving below, which writes XMLOriginal; from here on it holds the
        // manifest together with its protocol.
        m->setXMLOriginal(proc.GerarXML());
        const auto& a = Cfg().Arquivos();
        if (a.Salvar && (!a.SalvarApenasMDFeProcessados || m->Processada())) {
            const QString padrao = m->CalcularNomeArquivoCompleto({}, {});
            // A file the manifest already came from is refreshed in place, and the standard path
            // is written too when it differs. With NomeArq "a.xml" on disk and standard name
            // "b.xml", both are written and NomeArq becomes "b.xml".
            if (!m->NomeArq.isEmpty() && QFileInfo::exists(m->NomeArq))
                MDFe_.Gravar(m->NomeArq, m->XMLOriginal());
            if (m->NomeArq != padrao) {
                MDFe_.Gravar(padrao, m->XMLOriginal());
                m->NomeArq = padrao;
            }
        }
    }
    return true;
}

QString TMDFeRecepcao::GerarMsgLog()
{
    // The key is blank when no answer has been parsed since the last Clear.
    return LinhasDoCabecalho() +
           LinhasDoLogMDFe({{"dhRecbto: %1", mensagem::DataHoraLog(dhRecbto)},
                            {"chMDFe: %1", MDFeRetornoSincrono ? MDFeRetornoSincrono->chMDFe : QString()}});
}

// Receipt query and receipt.

TMDFeRetRecepcao::TMDFeRetRecepcao(TZEDiMDFe& c)
    : TMDFeWebService(c, 3, mdfe::lyRetRecepcao, "MDFeRetRecepcao", "mdfeRetRecepcao", "ped-rec", "pro-rec")
{}

void TMDFeRetRecepcao::DefinirDadosMsg()
{
    DadosMsg = pedidoDoReciboMDFe(VersaoDados, AmbienteDaChamada(), Recibo);
}

bool TMDFeRetRecepcao::Executar()
{
    MDFe_.SetStatus(3);
    // The destructor puts the status back to 0 on every way out, including an exception thrown by
    // a call.
    struct Ocioso
    {
        TZEDiMDFe& c;
        ~Ocioso() { c.SetStatus(0); }
    } ocioso{MDFe_};
    auto& ws = Cfg().WebServices();
    ServicosDFeInstalados().Pausar(int(ws.AguardarConsultaRet));
    bool r = TMDFeWebService::Executar();
    // A true result means asking again; the first false ends the loop. The call above counts as
    // the first attempt, so Tentativas 5 gives at most five calls, and 0 or 1 gives a single one.
    for (int tentativa = 1; r && tentativa < ws.Tentativas(); ++tentativa) {
        // The interval never goes below 1000: a setting of 300 waits 1000.
        ServicosDFeInstalados().Pausar(int(std::max(ws.IntervaloTentativas(), 1000u)));
        r = TMDFeWebService::Executar();
    }
    return r;
}

TMDFeRecibo::TMDFeRecibo(TZEDiMDFe& c)
    : TMDFeWebService(c, 5, mdfe::lyRetRecepcao, "MDFeRetRecepcao", "mdfeRetRecepcao", "ped-rec", "pro-rec")
{}

// Recibo is not cleared, because it is the number DefinirDadosMsg sends.
void TMDFeRecibo::Clear()
{
    TMDFeWebService::Clear();
    LimparCabecalho();
    cMsg = 0;
    xMsg.clear();
}

void TMDFeRecibo::DefinirDadosMsg()
{
    DadosMsg = pedidoDoReciboMDFe(VersaoDados, AmbienteDaChamada(), Recibo);
}

bool TMDFeRecibo::TratarResposta()
{
    ExtrairResposta({"mdfeRetRecepcaoResult"});
    TRetConsReciDFe r(QStringLiteral("MDFe"));
    // Entities are decoded before parsing, a step the status and reception answers do not take
    // here.
    r.Leitor.Arquivo = DecodificarEntidades(RespostaXml);
    r.LerXml();
    CopiarCabecalho(r);
    xMsg = r.xMsg;
    cMsg = r.cMsg;
    Mensagem = xMotivo;
    return cStat == 104;
}

QString TMDFeRecibo::GerarMsgLog()
{
    // The receipt stands after the application's version.
    return LinhasDoLogMDFe({{"Versão Layout: %1", versao},
                            {"Ambiente: %1", mensagem::AmbienteTexto(tpAmb)},
                            {"Versão Aplicativo: %1", verAplic},
                            {"Recibo: %1", Recibo},
                            {"Status Código: %1", QString::number(cStat)},
                            {"Status Descrição: %1", xMotivo},
                            {"UF: %1", CUFtoUF(cUF)}});
}
