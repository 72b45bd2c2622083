/*
 * Carries each call's changes on the component's shared connection and gives them back.
 * InicializarServico saves the TLS type and SOAP header and publishes the status; FinalizarServico
 * restores the two and sets the status to 0. DefinirURL or LerEndereco takes address, service,
 * action and VersaoDados from the services table, and ServicoPadrao fills what the table left
 * empty. EnviarDados is the last gate, where an empty or unreadable request ends in an exception.
 */
#include "fiscal/nfe/webservices/nfe_web_service.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/nfe/component/nfe_exception.h"
#include "fiscal/nfe/component/zedi_nfe.h"

QString SemDeclaracao(const QString& xml)
{
    return RetirarDeclaracaoXml(xml);
}

nfe::DataHora DataHoraDaNota(const QDateTime& d)
{
    // An invalid date-time gives a default DataHora instead of meaningless fields. A valid one is
    // copied as its own clock shows it: no zone conversion, and milliseconds and offset are left
    // out.
    if (!d.isValid())
        return {};
    return nfe::DataHora{d.date().year(), d.date().month(),  d.date().day(),
                         d.time().hour(), d.time().minute(), d.time().second()};
}

TNFeWebService::TNFeWebService(TZEDiNFe& componente) : TDFeWebService(&componente), NFe_(componente)
{
    Layout = nfe::loNfeStatusServico;
}

TConfiguracoesNFe& TNFeWebService::Cfg() const
{
    return NFe_.Configuracoes();
}

bool TNFeWebService::VersaoQuatro() const
{
    // Asks the settings, not VersaoDaChamada, so a service that overrides the call's version does
    // not change this answer.
    return Cfg().Geral().VersaoDF == nfe::ve400;
}

void TNFeWebService::Clear()
{
    TDFeWebService::Clear();
    // A starting value: a derived Clear sets its own number after calling this one, and
    // InicializarServico shows it.
    Status = 0;
    NFe_.SSL().UseCertificateHTTP = true;
}

void TNFeWebService::InicializarServico()
{
    TDFeWebService::InicializarServico();
    // Both values are saved before the header is changed below. RestaurarChamada writes them back
    // unconditionally, so without this step it would set TLS type 0 and an empty header.
    tlsSalvo_ = NFe_.SSL().SSLType;
    cabecalhoSalvo_ = ElementoCabecalho;
    // Layout 4.00 calls carry no SOAP header; the older ones carry the state and the version.
    if (VersaoDaChamada() == nfe::ve400)
        ElementoCabecalho.clear();
    else if (ElementoCabecalho.isEmpty())
        ElementoCabecalho = QStringLiteral("nfeCabecMsg");
    NFe_.MudarStatus(Status);
}

void TNFeWebService::RestaurarChamada()
{
    NFe_.SSL().SSLType = TSSLType(tlsSalvo_);
    ElementoCabecalho = cabecalhoSalvo_;
}

void TNFeWebService::FinalizarServico()
{
    RestaurarChamada();
    NFe_.MudarStatus(0);
}

void TNFeWebService::LerEndereco(nfe::TpcnModeloDF modelo, const QString& ufChave, TpcnTipoAmbiente ambiente,
                                 double versao)
{
    // Emptied first, so that a lookup that fills nothing cannot leave the previous call's address
    // in use.
    VersaoDados.clear();
    URL.clear();
    Servico.clear();
    SoapAction.clear();
    NFe_.LerServicoDeParams(QString::fromStdString(nfe::ModeloDFToPrefixo(modelo)), ufChave, ambiente,
                            QString::fromStdString(nfe::LayOutToServico(Layout)), versao, URL, Servico,
                            SoapAction);
    // Written after the lookup, from this method's own copy of the version, with two fixed
    // decimals: 4 becomes 4.00.
    VersaoDados = QString::number(versao, 'f', 2);
}

void TNFeWebService::DefinirURL()
{
    double versao = 0;
    NFe_.EnderecoDoServico(Layout, versao, URL, Servico, SoapAction);
    VersaoDados = QString::number(versao, 'f', 2);
}

void TNFeWebService::ServicoPadrao(const QString& servico, const QString& operacao)
{
    // The service is settled before the action, which is built on it: CadConsultaCadastro4 with
    // consultaCadastro gives an action ending in CadConsultaCadastro4/consultaCadastro. Without an
    // operation the action equals the service.
    if (Servico.isEmpty())
        Servico = GetUrlWsd() + servico;
    if (SoapAction.isEmpty())
        SoapAction = operacao.isEmpty() ? Servico : Servico + QLatin1Char('/') + operacao;
}

QString TNFeWebService::GerarVersaoDadosSoap()
{
    // The table is asked only when no address step has set the version yet, and the result stays
    // in VersaoDados.
    if (VersaoDados.isEmpty())
        VersaoDados = NFe_.VersaoDoServico(Layout);
    return QStringLiteral("<versaoDados>") + VersaoDados + QStringLiteral("</versaoDados>");
}

void TNFeWebService::DefinirDadosIntegrador()
{
    TDFeWebService::DefinirDadosIntegrador();
    if (NFe_.Integrador)
        NFe_.Integrador->DefinirNomeComponente(
            QString::fromStdString(nfe::ModeloDFToPrefixo(Cfg().Geral().ModeloDF())).toUpper());
}

nfe::TpcnVersaoDF TNFeWebService::VersaoDaChamada() const
{
    return Cfg().Geral().VersaoDF;
}

void TNFeWebService::ParametrosIntegrador(const QString& metodo)
{
    NFe_.Integrador->DefinirParametro(QStringLiteral("versaoDados"),
                                      QString::fromStdString(nfe::VersaoDFToStr(Cfg().Geral().VersaoDF)));
    NFe_.Integrador->DefinirNomeMetodo(metodo, Cfg().WebServices().Ambiente == taHomologacao);
}

void TNFeWebService::ParametrosNotaIntegrador(const nfe::TNFe& n)
{
    TZEDiIntegrador& i = *NFe_.Integrador;
    // The version comes from the note itself, not from the settings as in ParametrosIntegrador.
    i.DefinirParametro(QStringLiteral("versaoDados"), QString::number(n.infNFe.versao, 'f', 2));
    i.DefinirParametro(QStringLiteral("NumeroNFCe"), SomenteNumeros(QString::fromStdString(n.infNFe.Id)));
    // Hyphens and colons are dropped, so a time of 10:20:30 goes out as 102030.
    i.DefinirParametro(QStringLiteral("DataHoraNFCeGerado"),
                       QString::fromStdString(n.Ide.dEmi.data() + n.Ide.dEmi.hora_())
                           .remove(QLatin1Char('-'))
                           .remove(QLatin1Char(':')));
    i.DefinirParametro(QStringLiteral("ValorNFCe"), QString::fromStdString(n.Total.ICMSTot.vNF.formatar(2)));
}

void TNFeWebService::EnviarDados()
{
    // A request that does not parse would only come back refused, or worse, half read: it is
    // stopped here with the parser's reason.
    // Nor does an empty one: what should have been signed and was not (a failure the log handler
    // took) leaves the body empty.
    if (DadosMsg.trimmed().isEmpty())
        throw EZEDiNFeException(QStringLiteral("Requisição sem conteúdo, nada foi enviado"));
    QString erro;
    if (!LerXmlSeguro(EnvelopeSoap.toUtf8(), erro))
        throw EZEDiNFeException(QStringLiteral("XML da requisição mal formado, nada foi enviado: ") + erro);
    // The NF-e always goes straight to the authority; only the NFC-e goes through the Integrador.
    TZEDiIntegrador* integrador = NFe_.Integrador;
    const bool desligar = integrador && Cfg().Geral().ModeloDF() == nfe::moNFe;
    if (desligar)
        NFe_.Integrador = nullptr;
    // Puts the Integrador back when the scope ends, also when the base send throws; otherwise one
    // failed NF-e would leave the component without it for later NFC-e calls.
    struct Religar
    {
        TZEDiNFe& c;
        TZEDiIntegrador* i;
        bool ativo;
        ~Religar()
        {
            if (ativo)
                c.Integrador = i;
        }
    } religar{NFe_, integrador, desligar};
    TDFeWebService::EnviarDados();
}

nfe::TpcnModeloDF TNFeWebService::ModeloDFDaChave(const QString& chave) const
{
    const QString c = chave.trimmed();
    if (!c.isEmpty()) {
        const QString m = ExtrairModeloChaveAcesso(c);
        if (m == QStringLiteral("55"))
            return nfe::moNFe;
        if (m == QStringLiteral("65"))
            return nfe::moNFCe;
    }
    return Cfg().Geral().ModeloDF();
}
