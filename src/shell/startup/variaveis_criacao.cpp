// The creation of the global-state form at start-up and its process-wide values.
#include "shell/startup/variaveis.h"

#include "core/config/settings.h"
#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/net/servicos_rede.h"
#include "core/services/mensagem.h"
#include "core/session/familias_modulos.h"
#include "core/session/globais.h"
#include "core/session/qv_tempo.h"
#include "platform/ui/silent_abort.h"
#include "printing/printer_list.h"
#include "shell/startup/configuracao_mysql.h"
#include "shell/startup/edition_theme.h"
#include "shell/startup/inicio.h"
#include "shell/startup/marketing.h"
#include "shell/startup/support_files.h"
#include "widgets/frm_alerta.h"
#include "widgets/frm_fundo.h"

#include <QDir>
#include <QFont>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

namespace {
// The first word of the title that names a module family picks its background; this build's
// title names none, so the splash shows the mobile-seller advertising.
QString FundoPorTitulo(const QString& titulo)
{
    static const std::pair<const char*, const char*> fundos[] = {
        {"Sped", "FundoSefaz"},      {"Sintegra", "FundoSefaz"},
        {"Oficina", "FundoOficina"}, {"Núcleo", "FundoNucleo"},
        {"Pet", "FundoPet"},         {"Sindicato", "Fundosindicato"},
        {"Estoque", "FundoEstoque"}, {"Financeiro", "FundoFinanceiro"},
        {"Caixa", "MktCaixa"},       {"Produção", "FundoProducao"},
        {"Tarvel", "FundoTarvel"},
    };
    for (const auto& [palavra, fundo] : fundos)
        if (titulo.contains(QString::fromUtf8(palavra)))
            return fundo;
    return "FundoVendedorMovel";
}

void MostrarFundoMarketing()
{
    if (!Marketing || !Marketing->Zulmi)
        return;
    QImage fundo = TFrmFundo::Imagem(FundoPorTitulo(TituloAplicacao));
    if (fundo.isNull())
        return;
    // The splash keeps naming the program over its picture.
    {
        QPainter pintor(&fundo);
        QFont fonte = pintor.font();
        fonte.setBold(true);
        fonte.setPixelSize(qMax(12, fundo.height() / 6));
        pintor.setFont(fonte);
        pintor.setPen(Qt::white);
        pintor.drawText(fundo.rect(), Qt::AlignCenter, Marketing->Zulmi->text());
    }
    Marketing->Zulmi->setPixmap(QPixmap::fromImage(fundo));
}
} // namespace

bool TVariaveis::ExisteImpressoraWindows()
{
    try {
        if (!NomeImpressoraPadrao().isEmpty())
            return true;
        MostrarMensagem(
            "Não existe impressora padrão definida no windows, impossível continuar, entre nas "
            "configurações de impressora do windows e defina a impressora padrão mesmo que você não "
            "tenha uma fisicamente conectada ao seu equipamento !!!",
            "Atenção", "OK");
    } catch (const std::exception& e) {
        MostrarMensagem(QString("Erro ao ler as impressoras do windows com a mensagem:") + e.what(),
                        "Atenção", "OK");
    }
    return false;
}

void TVariaveis::FormCreate()
{
    const QString versao = [] {
        const QString v = VersaoSistema;
        return v.isEmpty() ? QString("1.0.0.0") : v;
    }();
    // 1. Number and date formats of the whole program: Brazilian Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    DefinirFamiliasModulos();
    // The maker's download server is configured by the installation, not built in.
    HostDownload.clear();
    UsuarioDownload.clear();
    SenhaDownload.clear();
    AtivacaoFeita = false;
    VersaoSistema = versao;
    VersaoCurta = versao.left(4);
    // 2. The splash shows the advertising picture of the module family named in the title.
    MostrarFundoMarketing();
    Bombear();
    // 3.
    LegendaMarketing(" Nivaro Software Company - Display " + versao);
    FrmAlertaGlobal();
    AvancarAndamento();
    // 4. A machine that cannot print cannot run the shop: stop before any database work.
    if (!ExisteImpressoraWindows())
        FatalStop::now();
    AvancarAndamento();
    // 5.
    MostrarProgressoEstrutura = "S";
    UsuarioSql = "root";
    ModoRede = "UNICO";
    IndiceImpressora = "0";
    IndiceImpressoraPadrao = "0";
    LarguraPapel = "210";
    AlturaPapel = "297";
    // What the printouts and screens show until the settings of the login replace it.
    SettingsStore& settings = Settings();
    settings.set("DolmexLogin", "DOLMEX");
    settings.set("Empresa", "Nome Completo de sua Empresa");
    settings.set("EnderecoEmpresa1", "Endereço Empresa 1");
    settings.set("EnderecoEmpresa2", "Endereço Empresa 2");
    settings.set("TituloProduto", "Produto");
    SimboloMoeda = "R$";
    AvancarAndamento();
    Bombear();
    // 6. The installation folder is the folder the program was started from.
    DefinirPastaSistema(QDir::currentPath());
    // The network services of the installation (download server, cloud, CEP) from servicos.ini.
    LerServicosRede();
    PastaDoWindows.clear();
    AvancarAndamento();
    // 7.
    LegendaMarketing(" Nivaro Software Company - Imagens " + versao);
    LerNomeMaquina();
    // 8-10.
    PrepararPastaPrograma();
    AvancarAndamento();
    Bombear();
    // 11.
    LegendaMarketing(" Nivaro Software Company - Conexões " + versao);
    QvDbGlobal();
    AbrirConfiguracaoMySql = AbrirConfiguracaoBanco;
    AvancarAndamento();
    Bombear();
    // 12.
    LogoSql = QImage(CaminhoSistema("bmp/lgreg.bmp"));
    AvancarAndamento();
    Bombear();
    // 13. The module list was filled when the form was made.
    AvancarAndamento();
    Bombear();
    // 14. The timers' module makes itself the global QvTempo.
    if (!QvTempo)
        new TQvTempo(this);
    AvancarAndamento();
    Bombear();
    // 15.
    CarregarImpressoras();
    AvancarAndamento();
    Bombear();
    // 16.
    AvancarAndamento();
    Bombear();
    GarantirUnzDll();
}

void TVariaveis::TextoAlterado(QString TEstadoVariaveis::*texto)
{
    static const QString TEstadoVariaveis::*const ligados[] = {
        &TVariaveis::SistemaAtivo,
        &TVariaveis::NomeVariavelVersaoConfig,
        &TVariaveis::NomeVariavelVersaoRede,
        &TVariaveis::EmpresaInscricaoEstadual,
        &TVariaveis::EmpresaCnpj,
        &TVariaveis::EmpresaEndereco,
        &TVariaveis::EmpresaTelefone,
        &TVariaveis::EmpresaFantasia,
        &TVariaveis::EmpresaRazaoSocial,
        &TVariaveis::EmpresaBairro,
        &TVariaveis::EmpresaNumero,
        &TVariaveis::EmpresaCep,
        &TVariaveis::ReplicacaoDataBaseRemota,
        &TVariaveis::ReplicacaoHostName,
        &TVariaveis::ReplicacaoUser,
        &TVariaveis::ReplicacaPassword,
        &TVariaveis::TipoOficina,
        &TVariaveis::ResultadoPagamento,
        &TVariaveis::CapturouXml,
        &TVariaveis::NfeDuplicidadeZ,
    };
    for (const auto ligado : ligados)
        if (ligado == texto) {
            SistemaAtivoChange();
            return;
        }
    if (texto == &TVariaveis::TipoNegocio)
        AdaptarTipoNegocio(*this);
}
