#include "fiscal/nfe/issuing/config_nfe.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/dfe_report.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/issuing/config_fiscal.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/montar_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfe/component/danfe_report.h"
#include "fiscal/nfe/issuing/emissao_nfe.h"
#include "fiscal/nfe/webservices/web_services.h"
#include "platform/sql/clock.h"

#include <QDateTime>
#include <QFile>

namespace {

const QString SecaoDanfe = QStringLiteral("danfe");

// The columns of `configfiscal` the NF-e keeps, by the name the statement takes: the company's
// CRT, the environment, the DANFE's print type, the emission form and the contingency's reason and
// start.
const QStringList ColunasNFe{"crt",
                             "nfeambiente",
                             "nfetipodanfe",
                             "nfeformaemissao",
                             "nfemotivocontingencia",
                             "nfedatahoracontingencia"};

void LerConfigFiscalNFe(EmissaoNFe& e)
{
    ContextoNFCe& p = e.Documento.Partes;
    const ConfigFiscal c = LerConfigFiscal(p.IdEmpresa);
    p.Crt = c.crt.isEmpty() ? QStringLiteral("3") : c.crt;
    p.AmbienteNFCe = c.nfe.ambiente.toInt();
    p.FormaEmissaoNFCe = c.nfe.formaEmissao.toInt();
    p.TipoDanfeNFCe = c.nfe.tipoDanfe.toInt();
    p.MotivoContingencia = c.nfe.motivoContingencia;
    p.DataHoraContingencia = c.nfe.dataHoraContingencia;
}

} // namespace

void LerConfiguracaoNFe(EmissaoNFe& e)
{
    const QString empresa = e.Documento.Empresa;
    e.Configuracao = LerConfiguracaoFormNFCe(empresa);
    if (e.Configuracao.VersaoSchemas.trimmed().isEmpty())
        e.Configuracao.VersaoSchemas = QStringLiteral("4.00");
    e.Montagem.DescricaoResumida = e.Configuracao.DescricaoResumida;
    e.Montagem.VendaVeiculos = e.Configuracao.VendaVeiculos;
    e.Montagem.NumeroPedido = e.Configuracao.EnviaNumPedido;
    IniFile ini(ArquivoConfiguracaoNFCe());
    ini.Carregar();
    ConfiguracaoEnvioNFe& envio = e.Envio;
    envio = {};
    envio.MargemDireita = ini.LerTexto(SecaoDanfe, "margemdireitanfe", envio.MargemDireita);
    envio.MargemEsquerda = ini.LerTexto(SecaoDanfe, "margemesquerdanfe", envio.MargemEsquerda);
    envio.AjustarAut = ini.LerLogico(empresa, "AjustarAut", false);
    envio.Aguardar = ini.LerTexto(empresa, "Aguardar", envio.Aguardar);
    envio.Tentativas = ini.LerTexto(empresa, "Tentativas", envio.Tentativas);
    envio.Intervalo = ini.LerTexto(empresa, "Intervalo", envio.Intervalo);
    envio.NaoPreencherQtdeTransporte = ini.LerLogico(empresa, "naopreencherqtdetransportadora", false);
    if (const auto emp = LerEmpresaFiscal(empresa))
        e.Documento.Partes.IdEmpresa = emp->recno;
    LerConfigFiscalNFe(e);
}

bool GravarConfiguracaoNFe(const EmissaoNFe& e)
{
    const QString empresa = e.Documento.Empresa;
    if (!GravarConfiguracaoFormNFCe(empresa, e.Configuracao))
        return false;
    IniFile ini(ArquivoConfiguracaoNFCe());
    ini.Carregar();
    const ConfiguracaoEnvioNFe& envio = e.Envio;
    ini.GravarTexto(SecaoDanfe, "margemdireitanfe", envio.MargemDireita);
    ini.GravarTexto(SecaoDanfe, "margemesquerdanfe", envio.MargemEsquerda);
    ini.GravarLogico(empresa, "AjustarAut", envio.AjustarAut);
    ini.GravarTexto(empresa, "Aguardar", envio.Aguardar);
    ini.GravarTexto(empresa, "Tentativas", envio.Tentativas);
    ini.GravarTexto(empresa, "Intervalo", envio.Intervalo);
    ini.GravarLogico(empresa, "naopreencherqtdetransportadora", envio.NaoPreencherQtdeTransporte);
    const bool gravado = ini.Salvar();
    QFile::setPermissions(ini.Arquivo(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return gravado;
}

QString ValidarContingenciaNFe(EmissaoNFe& e)
{
    ContextoNFCe& p = e.Documento.Partes;
    // The NF-e goes out normally, on FS-DA paper or through a virtual authority (SVC); the old FS,
    // SCAN and DPEC forms are gone, and offline is the NFC-e's alone.
    const int forma = p.FormaEmissaoNFCe;
    if (forma != teNormal && forma != teFSDA && forma != teSVCAN && forma != teSVCRS && forma != teSVCSP) {
        p.FormaEmissaoNFCe = teNormal;
        return QStringLiteral(
            "as opções para uso disponibilizada pelo sistema é NORMAL, SCAN, DPEC ou FSDA!");
    }
    if (p.FormaEmissaoNFCe != teFSDA)
        return {};
    if (p.MotivoContingencia.trimmed().isEmpty())
        return QStringLiteral("o motivo de entrar em contingência deve ser informado, verifique!");
    const QDateTime inicio = QDateTime::fromString(p.DataHoraContingencia.trimmed(), "dd/MM/yyyy hh:mm:ss");
    if (SomenteNumeros(p.DataHoraContingencia).trimmed().isEmpty() || !inicio.isValid())
        return QStringLiteral("a data de entrada em contingência deve ser válida, verifique!");
    // The program's clock, the database server's: the note it goes on is dated by it, and a start
    // after the note's emission would be refused by SEFAZ, however this machine's clock runs.
    const QDateTime agora = MomentoEmissaoNFCe(QvDbGlobal().Rede);
    if (inicio >= agora)
        return QStringLiteral("a data de entrada em contingência é igual ou superior a atual, verifique!");
    if (inicio < agora.addDays(-30))
        return QStringLiteral("a data de entrada em contingência é superior a 30 dias, verifique!");
    return {};
}

bool GravarConfigFiscalNFe(EmissaoNFe& e, const QString& colunaDada, const QString& valor)
{
    const QString coluna = colunaDada.trimmed().toLower();
    if (!ColunasNFe.contains(coluna))
        return false;
    ContextoNFCe& p = e.Documento.Partes;
    if (coluna == "crt")
        p.Crt = valor;
    else if (coluna == "nfeambiente")
        p.AmbienteNFCe = valor.toInt();
    else if (coluna == "nfetipodanfe")
        p.TipoDanfeNFCe = valor.toInt();
    else if (coluna == "nfeformaemissao")
        p.FormaEmissaoNFCe = valor.toInt();
    else if (coluna == "nfemotivocontingencia")
        p.MotivoContingencia = valor;
    else
        p.DataHoraContingencia = valor;
    const QString literal = coluna == "nfedatahoracontingencia" ? DataHoraSql(valor) : ColocarAspas(valor);
    QvDbGlobal().Rede.execute("update configfiscal set " + coluna + "=" + literal +
                              " where id_empresa=" + ColocarAspas(QString::number(p.IdEmpresa)));
    return true;
}

bool PrepararComponenteNFe(EmissaoNFe& e)
{
    UsoEmissaoNFe uso(e);
    ContextoNFCe& p = e.Documento.Partes;
    const bool interativa = p.EmissaoInterativa;
    const bool avisar = p.AvisarVencimentoCertificado;
    p.EmissaoInterativa = true; // the NF-e works in the program's nfe folder, never autotemp
    // The certificate's expiry is told by the settings read (LerDadosCertificadoNFe), not at every
    // operation that sets the component up.
    p.AvisarVencimentoCertificado = false;
    // The transport row stays as the movement's load and the carrier page left it: the quantity
    // and weights the user typed there (or the quantity left blank to be typed) are the note's.
    PrepararComponenteNFCe(e.Documento.Empresa, e.Documento.Numero, {e.Documento.Cliente, {}}, false);
    p.EmissaoInterativa = interativa;
    p.AvisarVencimentoCertificado = avisar;
    LerConfiguracaoNFe(e);
    TZEDiNFe& componente = e.Componente();
    auto& conf = componente.Configuracoes();
    conf.Geral().setModeloDF(nfe::moNFe);
    conf.Geral().VersaoDF = nfe::ve400;
    conf.WebServices().Ambiente = p.AmbienteNFCe == 0 ? taProducao : taHomologacao;
    conf.Geral().FormaEmissao = e.Forma();
    conf.WebServices().Visualizar = e.Configuracao.Visualizar;
    AplicarProxyNFCe(componente, e.Configuracao);
    AplicarRetornoEnvioNFe(componente, e.Envio);
    // The software house's responsible technician, when the state's code covers model 55 (the
    // states' file as it is on the machine: a note being prepared never waits on a download).
    AplicarResponsavelTecnico(componente, p.UfEmitente, QStringLiteral("55"), false);
    // The A4 DANFE's margins and decimals of the settings page.
    if (TZEDiDFeDANFeReport* danfe = componente.DANFE()) {
        danfe->MargemDireita = TextoParaValor(e.Envio.MargemDireita);
        danfe->MargemEsquerda = TextoParaValor(e.Envio.MargemEsquerda);
        // The company's NF-e page chooses portrait or landscape (the note's tpImp follows it), and
        // the logo its registry holds, written beside the program when the company was prepared.
        bool ok = false;
        const TpcnTipoImpressao tipo = StrToTpImp(ok, QString::number(p.TipoDanfeNFCe + 1));
        danfe->setTipoDANFE(ok ? tipo : tiRetrato);
        const QString logo = CaminhoSistema("LogoNFd" + e.Documento.Empresa + ".bmp");
        danfe->Logo = QFile::exists(logo) ? logo : QString();
        // Decimals only once the page saved them: an untouched file keeps the DANFE's 2 places.
        if (!e.Configuracao.CasasQtde.trimmed().isEmpty())
            danfe->CasasDecimais.setqCom(CasasQtdeNFCe(e.Configuracao.CasasQtde));
        if (!e.Configuracao.CasasVenda.trimmed().isEmpty())
            danfe->CasasDecimais.setvUnCom(CasasVendaNFCe(e.Configuracao.CasasVenda));
    }
    return true;
}

void AplicarRetornoEnvioNFe(TZEDiNFe& componente, ConfiguracaoEnvioNFe& envio)
{
    auto& ws = componente.Configuracoes().WebServices();
    ws.AjustaAguardaConsultaRet = envio.AjustarAut;
    const auto milissegundos = [](const QString& texto, bool& ok) {
        const unsigned v = texto.trimmed().toUInt(&ok);
        return v < 1000 ? v * 1000 : v;
    };
    bool ok = false;
    const unsigned aguardar = milissegundos(envio.Aguardar, ok);
    if (ok)
        ws.AguardarConsultaRet = aguardar;
    else
        envio.Aguardar = QString::number(ws.AguardarConsultaRet);
    const int tentativas = envio.Tentativas.trimmed().toInt(&ok);
    if (ok)
        ws.setTentativas(tentativas);
    else
        envio.Tentativas = QString::number(ws.Tentativas());
    const unsigned intervalo = milissegundos(envio.Intervalo, ok);
    if (ok)
        ws.setIntervaloTentativas(intervalo);
    else
        envio.Intervalo = QString::number(ws.IntervaloTentativas());
}

DadosCertificadoNFe LerDadosCertificadoNFe(EmissaoNFe& e)
{
    DadosCertificadoNFe d;
    TZEDiNFe& componente = e.Componente();
    try {
        const QDateTime vence = componente.SSL().GetCertDataVenc();
        const QString validade = vence.toString("dd/MM/yy");
        d.Texto = "Razão Social: " + componente.SSL().GetCertRazaoSocial() +
                  "\r\nSérie Certificado: " + componente.SSL().GetCertNumeroSerie() + "\r\n" +
                  componente.SSL().GetCertIssuerName() + "\r\nValidade: " + validade;
        // The program's date (the server's) when it has one: a workstation's clock may be wrong.
        const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
        if (hoje.addDays(10) > vence.date())
            d.Aviso = NomeUsuario +
                      ", Verifique o vencimento do certificado selecionado! O vencimento está para o dia " +
                      validade + ".";
    } catch (const std::exception& erro) {
        d.Texto = TextoErroNFCe(erro);
    }
    return d;
}

bool AvisarFalhaSefazNFe(EmissaoNFe& e, int tentativas)
{
    TNFeStatusServico& status = e.Componente().WebServices().StatusServico;
    QString erro;
    for (int i = 0; i < tentativas; ++i) {
        try {
            status.Executar();
            // Only "in operation" is in service: 108 and 109 (stopped for now, stopped without a
            // forecast) answer, but take no note.
            return status.cStat == 107;
        } catch (const std::exception& falha) {
            erro = TextoErroNFCe(falha).trimmed();
            if (i + 1 < tentativas)
                Clock::pause(3000);
        }
    }
    MostrarMensagem(NomeUsuario + ", não foi possível conectar a Sefaz com a mensagem:" + erro +
                        " !!! verifique.",
                    "Atenção", "OK");
    return false;
}
