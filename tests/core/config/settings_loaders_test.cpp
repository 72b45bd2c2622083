#include "core/db/machine_tables.h"
#include "core/documents/escolha_preco_produto.h"
#include "core/documents/precos_venda.h"
#include "core/session/login_routines.h"
#include "core/session/qv_tempo.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/settings_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// An option stored with capitals ("UsarMetroCubico") is found by the lower-case lookup.
TEST_F(SettingsLoadersTest, MachineOptionsAreKeptInLowerCaseForTheLookup)
{
    QvDbGlobal().CriaConfigMaq();
    db->exec("update cfgrlbloba0 set status=if(nome='UsarMetroCubico','T','F')");

    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_EQ(EstadoVariaveis().ListaConfigLocal, (QStringList{"usarmetrocubico"}));
    EXPECT_TRUE(ConfigLocalAtiva("UsarMetroCubico"));

    EstadoVariaveis().MontaMemoConfigDireito();
    EXPECT_EQ(EstadoVariaveis().ListaConfigLocal, (QStringList{"usarmetrocubico"}));
    EXPECT_TRUE(ConfigLocalAtiva("usarmetrocubico"));
}

TEST_F(SettingsLoadersTest, MachineSettingsAndOptionsAreCopiedByTheirRules)
{
    QvDbGlobal().CriaConfigMaq();
    db->exec("update cfgrlbloba0 set status='F'");
    db->exec("update cfgrlbloba0 set status='T' where nome in ('troperativo','backupautomatico')");
    db->exec(
        "update configgrla0 set matrizftp='MATRIZ-0001', ImpressoraPadraoLocal='  Epson  ', dolmexlogin='', "
        "tipotef='PayGo', viatef='3', empresalocal='Loja', FormaPagamentoComprovante=' cartão d''ouro '");
    db->exec("insert into empresa (descricao,id_empresa) values ('Loja','7')");
    db->exec("insert into cfblob (nome,status) values ('emailenviarpdf','T')");

    EstadoVariaveis().SetConfiguracaoLocal();

    const SettingsStore& s = Settings();
    EXPECT_EQ(EstadoVariaveis().ListaConfigLocal, (QStringList{"backupautomatico", "troperativo"}));
    EXPECT_TRUE(s.flag("troperativo"));
    EXPECT_TRUE(s.flag("TroperAtivo"));
    EXPECT_FALSE(s.flag("ExisteGaveta"));
    EXPECT_TRUE(s.flag("emailenviarpdf"));
    EXPECT_FALSE(s.flag("TrocoRelogio"));
    EXPECT_EQ(s.text("MatrizFTP"), "MATRIZ-0");
    EXPECT_EQ(s.text("impressorapadraolocal"), "Epson");
    EXPECT_EQ(s.text("DolmexLogin"), "DOLMEX");
    EXPECT_EQ(s.integer("BalancaBaudrate"), 3);
    EXPECT_EQ(s.integer("PortaBalanca"), 2);
    EXPECT_EQ(s.integer("viatef"), 3);
    EXPECT_EQ(s.text("modelodocfiscalcx"), "NFCE");
    EXPECT_EQ(s.text("FormaPagamentoComprovante"), "CARTÃO DOURO");
    EXPECT_EQ(s.text("TituloCaixa"), "Nota de Venda");
    EXPECT_EQ(EmpresaLocal, "Loja");
    EXPECT_EQ(IdEmpresaLocal, "7");
}

// The scale's line lists reach the scale driver as the numbers of their entries ("<n> - <name>");
// a list never chosen gives no number, so the driver keeps its own default for it.
TEST_F(SettingsLoadersTest, TheScalesLineListsAreLoadedAsTheirEntriesNumbers)
{
    struct Caso
    {
        const char *dados, *paridade, *parada;
        QVariant numeroDados, numeroParidade, numeroParada;
    };
    const Caso casos[] = {
        {"3 - da7", "2 - paEven", "2 - sb20", 3, 2, 2},
        {"0 - 7", " 3 - Espaço", "1 - sb15", 0, 3, 1},
        {"", "", "", QVariant(), QVariant(), QVariant()},
    };
    QvDbGlobal().CriaConfigMaq();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.dados);
        db->exec(
            QStringLiteral("update configgrla0 set BalancaBaudrate='1 - 2400', BalancaDataBits='%1', "
                           "BalancaParity='%2', BalancaStopBits='%3'")
                .arg(QString::fromUtf8(c.dados), QString::fromUtf8(c.paridade), QString::fromUtf8(c.parada)));
        EstadoVariaveis().SetConfiguracaoLocal();
        const SettingsStore& s = Settings();
        EXPECT_EQ(s.integer("BalancaBaudrate"), 1);
        EXPECT_EQ(s.value("BalancaDataBits"), c.numeroDados);
        EXPECT_EQ(s.value("BalancaParity"), c.numeroParidade);
        EXPECT_EQ(s.value("BalancaStopBits"), c.numeroParada);
    }
}

// The TEF area's settings reach the card payment: the gateways' settings file, CliSiTef's server,
// store and terminal (D-TEF's terminal too). A machine row made before the file's column still
// loads the rest, the file left blank (the one beside the program).
TEST_F(SettingsLoadersTest, TheMachinesTefSettingsAreLoadedAndAnOlderRowStillLoads)
{
    QvDbGlobal().CriaConfigMaq();
    db->exec("update configgrla0 set tipotef='CliSiTef', ipsitef='127.0.0.5', codigoloja='00000042', "
             "numeroterminal='SE000077', linhastef=12, arquivoconfiguracaotef=' /srv/loja/tef.ini '");
    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_EQ(Settings().text("ArquivoConfiguracaoTef"), "/srv/loja/tef.ini");
    EXPECT_EQ(Settings().integer("linhastef"), 12);
    EXPECT_EQ(Settings().text("ipsitef"), "127.0.0.5");
    EXPECT_EQ(Settings().text("codigoloja"), "00000042");
    EXPECT_EQ(Settings().text("numeroterminal"), "SE000077");

    db->exec("alter table configgrla0 drop column arquivoconfiguracaotef");
    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_EQ(Settings().text("ArquivoConfiguracaoTef"), "");
    EXPECT_EQ(Settings().text("TipoTef"), "CliSiTef");
    EXPECT_EQ(Settings().text("numeroterminal"), "SE000077");
}

// The fiscal area hears the state of the company this machine works for (it brings its tax
// table to that state), then that the machine's settings were loaded.
class GanchosOuvidos : public GanchosConfiguracao
{
public:
    explicit GanchosOuvidos(QStringList& ouvidos) : ouvidos_(ouvidos) {}
    void EstadoEmpresaLido(const QString& uf) override { ouvidos_ << "estado:" + uf; }
    void ConfiguracaoLocalCarregada() override { ouvidos_ << "carregada"; }

private:
    QStringList& ouvidos_;
};

TEST_F(SettingsLoadersTest, TheAreasAboveHearTheCompanysStateAndTheLoadedSettings)
{
    QvDbGlobal().CriaConfigMaq();
    db->exec("update configgrla0 set empresalocal='Loja'");
    db->exec("insert into empresa (descricao,id_empresa,siglaestado) values ('Loja','7','rj')");
    QStringList ouvidos;
    GanchosConfiguracao::instalar(std::make_unique<GanchosOuvidos>(ouvidos));
    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_EQ(ouvidos, (QStringList{"estado:RJ", "carregada"}));
}

TEST_F(SettingsLoadersTest, EmptyMachineOptionTableLeavesEveryMachineOptionOff)
{
    QvDbGlobal().CriaConfigMaq();
    db->exec("delete from cfgrlbloba0");
    EstadoVariaveis().SetConfiguracaoLocal();
    EXPECT_TRUE(EstadoVariaveis().ListaConfigLocal.isEmpty());
    EXPECT_FALSE(Settings().flag("backupautomatico"));
}

TEST_F(SettingsLoadersTest, NetworkSettingsTakeCountryCurrencyAndDefaults)
{
    db->exec("insert into configgeral "
             "(pais,CidadeEmpresa,metodoaproximacao,isspadrao,descontomaximo,titulovendedor,"
             "diasorcamentocancelar) values ('JAPÃO','','X',1234.5,5,'','12')");
    db->exec("insert into vendedor (apelido,descontopercentual,id_vendedor) values ('Ana',8,4)");
    IdVendedorUsuario = "4";
    db->exec("insert into empresa (descricao,empresanomecompleto,vendadados) values ('Loja','Farmácia "
             "Central','')");
    db->exec(
        "insert into configpramvex (parcela1,parcela3,VendaVendedor) values ('30','90','MARIA DA SILVA')");
    db->exec("insert into zuvizorureriv (GourmetQtdeMaximaItens,gourmetqtdelinhastopo) values (5,0)");
    db->exec("insert into configtablet (pastausotablet) values (' //servidor\\\\pasta ')");
    db->exec("insert into cfblob (nome,status) values ('producaoalteracustoestoque','T')");

    EstadoVariaveis().SetConfiguracaoGlobal();

    const SettingsStore& s = Settings();
    EXPECT_EQ(SimboloMoeda, "¥");
    EXPECT_EQ(NomeMoeda, "YEN");
    EXPECT_EQ(s.text("NomePrecoVenda"), "¥ Venda");
    EXPECT_EQ(s.text("NomePrecoPromocaoRevenda"), "¥ Prom Revenda");
    EXPECT_EQ(s.text("CidadeEmpresa"), "Salvador");
    EXPECT_EQ(s.text("metodoaproximacao"), "A");
    EXPECT_EQ(db->value("select metodoaproximacao from configgeral"), "A");
    EXPECT_EQ(s.text("IssPadrao"), "1.234,50");
    EXPECT_DOUBLE_EQ(s.number("DescontoMaximo"), 8.0);
    EXPECT_EQ(s.text("titulovendedor"), "Vendedor");
    EXPECT_EQ(s.integer("DiasOrcamentoCancelar"), 12);
    EXPECT_EQ(s.text("Empresa"), "Farmácia Central");
    EXPECT_EQ(s.text("VendaVendedor"), "Maria da Silva");
    EXPECT_EQ(s.text("AngolaNif"), "NIF");
    EXPECT_EQ(db->value("select concat(p1,',',p2,',',p3) from cfbalcaoa0"), "30,0,90");
    EXPECT_EQ(s.integer("GourmetQtdeMaximaItens"), 100000);
    EXPECT_EQ(s.integer("gourmetqtdelinhastopo"), 1);
    EXPECT_EQ(s.text("pastausotablet"), "/public/adr/servidorpasta/");
    EXPECT_TRUE(s.flag("producaoalteracustoestoque"));
    EXPECT_FALSE(s.flag("gourmetcustoautomatico"));
    EXPECT_EQ(TiposEntradaEstoque, "247BFZ");
}

// The user's discount limit and the default company are read from the user's own row, found by the
// user's code: another staff member took the same nickname first.
TEST_F(SettingsLoadersTest, TheUsersOwnRowIsFoundByTheUsersCode)
{
    db->exec("insert into configgeral (descontomaximo) values (5)");
    db->exec("insert into vendedor (apelido,descontopercentual,empresa,id_vendedor) values "
             "('Ana',30,'Filial',3),('Ana',8,'Matriz',4)");
    struct Caso
    {
        const char* id;
        double maximo;
        const char* empresa;
    };
    for (const Caso& c : {Caso{"4", 8, "Matriz"}, Caso{"3", 30, "Filial"},
                          // A user whose row is gone: the shop's limit and no company of his own.
                          Caso{"9", 5, ""}}) {
        SCOPED_TRACE(c.id);
        NomeUsuario = "Ana";
        IdVendedorUsuario = c.id;
        EstadoVariaveis().SetConfiguracaoGlobal();
        EXPECT_DOUBLE_EQ(Settings().number("DescontoMaximo"), c.maximo);
        EmpresaPadrao = "antes";
        EstadoVariaveis().DefineEmpresaPadrao();
        EXPECT_EQ(EmpresaPadrao, c.empresa);
    }
}

// The day's dollar rate comes from today's row of the `dolar` table and converts the price a
// user picks in the price window; an older rate, a rate of 0 or the shop's "converterdolar"
// leave prices as they are.
TEST_F(SettingsLoadersTest, TodaysDollarRateConvertsTheChosenPrice)
{
    db->exec("insert into configgeral (pais) values ('BRASIL')");
    EscolhaPrecoProduto escolha;
    escolha.precos[1] = 10;
    const struct
    {
        const char* dolar;
        bool converter;
        const char* escolhido;
    } casos[] = {
        {"", false, "10"},       {"ontem 5", false, "10"},  {"hoje 5.25", false, "52,5"},
        {"hoje 0", false, "10"}, {"hoje 5.25", true, "10"},
    };
    for (const auto& c : casos) {
        db->exec("delete from dolar");
        db->exec("delete from cfblob");
        const QStringList linha = QString(c.dolar).split(' ', Qt::SkipEmptyParts);
        if (!linha.isEmpty())
            // The login reads the server's clock, so "today" is the server's date.
            db->exec("insert into dolar (data,valor) values (curdate()" +
                     QString(linha[0] == "hoje" ? "" : " - interval 1 day") + "," + linha[1] + ")");
        if (c.converter)
            db->exec("insert into cfblob (nome,status) values ('converterdolar','T')");
        Settings().set("CotacaoDolarDia", 0);

        EstadoVariaveis().SetConfiguracaoGlobal();
        ASSERT_TRUE(EscolherTeclaPreco(escolha, 1, true));
        EXPECT_EQ(PrecoEscolhidoTexto, c.escolhido) << c.dolar << " " << c.converter;
    }
    Settings().set("CotacaoDolarDia", 0);
}

// Related units are in use (the stock screens, as the item entry asks) when the related units'
// table holds a row or the shop's "xmlignoraunidrelacionada" is on; they are ignored while the
// table is empty or that flag is on.
TEST_F(SettingsLoadersTest, RelatedUnitsAreInUseWithTheirTableOrTheShopsFlag)
{
    db->exec("insert into configgeral (pais) values ('BRASIL')");
    const struct
    {
        bool linhas, flag, ignorar, usa;
    } casos[] = {{false, false, true, false},
                 {true, false, false, true},
                 {false, true, true, true},
                 {true, true, true, true}};
    for (const auto& c : casos) {
        db->exec("delete from estoqueunidade");
        db->exec("delete from cfblob");
        if (c.linhas)
            db->exec("insert into estoqueunidade (id_estoque,unidade) values (1,'CX')");
        if (c.flag)
            db->exec("insert into cfblob (nome,status) values ('xmlignoraunidrelacionada','T')");

        EstadoVariaveis().SetConfiguracaoGlobal();
        EXPECT_EQ(Settings().flag("IgnorarUnidadeRelacionada"), c.ignorar) << c.linhas << " " << c.flag;
        EXPECT_EQ(Settings().flag("UsaUnidadeRelacionada"), c.usa) << c.linhas << " " << c.flag;
    }
}

TEST_F(SettingsLoadersTest, ExchangePaymentMethodIsRepairedOnlyWhenNeeded)
{
    db->exec("insert into configgeral (pais) values ('BRASIL')");
    EstadoVariaveis().SetConfiguracaoGlobal();
    EXPECT_EQ(db->value("select concat(tipopagamento,ativo,usarvenda) from formapag where descricao='TROCA'"),
              "OUTRASSS");

    db->exec("update formapag set tipopagamento='outras', ativo='N'");
    EstadoVariaveis().SetConfiguracaoGlobal();
    EXPECT_EQ(db->value("select concat(tipopagamento,ativo) from formapag"), "outrasN");

    db->exec("update formapag set tipopagamento='DINHEIRO'");
    EstadoVariaveis().SetConfiguracaoGlobal();
    EXPECT_EQ(db->value("select concat(tipopagamento,ativo) from formapag"), "OUTRASS");
    EXPECT_EQ(db->value("select count(*) from formapag"), "1");
}

TEST_F(SettingsLoadersTest, GroupLoadSetsPerCompanyNumberingAndDependentOptions)
{
    db->exec("insert into cfblob (nome,status) values "
             "('numeracaomultiempresa','T'),('estoquenaoalterarcodigo','T')");
    CarregarConfiguracaoGrupo("TODOS");
    EXPECT_TRUE(NumeracaoMultiEmpresa);
    EXPECT_FALSE(Settings().flag("estoquenaoalterarcodigo")); // follows only a suggested code
    EXPECT_EQ(PrefixoTmp, NomeBancoDados() + "tmp.");
    NumeracaoMultiEmpresa = false;
}

TEST_F(SettingsLoadersTest, InactiveUsersAreListedButNotAsActive)
{
    db->exec(
        "insert into vendedor (apelido,setor,direitosenha,ParlenkInicioDesativar,ParlenkFimDesativar) values "
        "('ANA','CAIXA','x',null,null),"
        "('BETO','CAIXA','x',curdate() - interval 13 day,curdate() + interval 17 day),"
        "('CIDA','CAIXA','x',curdate() + interval 1 day,curdate() + interval 18 day),"
        "('DITO','',null,null,null)");
    // The periods are read against the server's date, which the first query reads.
    EstadoVariaveis().MontaUsuarios();
    EXPECT_EQ(EstadoVariaveis().LbxUsuariosTotal, (QStringList{"Ana", "Beto", "Cida"}));
    EXPECT_EQ(EstadoVariaveis().LbxUsuariosAtivos, (QStringList{"Ana", "Cida"}));
    EXPECT_EQ(EstadoVariaveis().LbxUsuarios, (QStringList{" --- > Caixa", "Ana", "Beto", "Cida"}));
}

// Any group word keeps the memory trimmer going; the food-service group also switches the tablets'
// capture timers by this machine's options, asks for the default customer the Android capture
// needs, and gives the screens the food-service button pictures.
TEST_F(SettingsLoadersTest, GroupLoadStartsTheMemoryTimerAndTheFoodServiceTimers)
{
    TQvTempo tempo;
    TQvTempo* anterior = QvTempo;
    QvTempo = &tempo;
    QvDbGlobal().CriaConfigMaq();
    const QString pastaAnterior = EstadoVariaveis().PastaBotoes;

    CarregarConfiguracaoGrupo("qualquer");
    EXPECT_TRUE(tempo.TempoMemoria.isActive());
    EXPECT_FALSE(tempo.TimerPocketGourmet.isActive());
    EXPECT_EQ(mensagens->count(), 0);

    const struct
    {
        const char* caso;
        const char* ligadas;
        const char* caixaCliente;
        bool pocket;
        bool android;
        int avisos;
    } casos[] = {
        {"no tablet", "", "CONSUMIDOR", false, false, 0},
        {"pre-bill over IP", "precontaip", "", true, false, 0},
        {"Android with its customer", "tecnologiawirelessandroid", "CONSUMIDOR", false, true, 0},
        {"Android without a customer", "tecnologiawirelessandroid,tecnologiawireless", "  ", true, true, 1},
    };
    for (const auto& c : casos) {
        PararTimers();
        mensagens->shown.clear();
        db->exec(QString("update cfgrlbloba0 set status=if(find_in_set(nome,'%1'),'T','F')").arg(c.ligadas));
        db->exec(QString("update configgrla0 set CaixaCliente='%1'").arg(c.caixaCliente));
        EstadoVariaveis().SetConfiguracaoLocal();
        CarregarConfiguracaoGrupo("Tarvel");
        EXPECT_EQ(tempo.TimerPocketGourmet.isActive(), c.pocket) << c.caso;
        EXPECT_EQ(tempo.TimerAndroidGourmet.isActive(), c.android) << c.caso;
        EXPECT_TRUE(tempo.TempoMemoria.isActive()) << c.caso;
        ASSERT_EQ(mensagens->count(), c.avisos) << c.caso;
        if (c.avisos) {
            EXPECT_TRUE(mensagens->last().text.endsWith(
                ", defina o nome do cliente padrão na configuração, para a captura do tablet! logo após faça "
                "uma nova entrada no sistema!"))
                << c.caso;
        }
        EXPECT_EQ(EstadoVariaveis().PastaBotoes, "tarvel") << c.caso;
    }
    PararTimers();
    QvTempo = anterior;
    EstadoVariaveis().PastaBotoes = pastaAnterior;
}

// A user's work starts with this machine's settings, the groups "todos" and "fiscal", the group
// of the first word found in the module's name, and the network's settings.
TEST_F(SettingsLoadersTest, TheModulesFirstWordChoosesItsOwnGroup)
{
    QvDbGlobal().CriaConfigMaq();
    tabelasVazias({"dentista", "grupo", "subgrupo"});
    NomeUsuario = "VERA";
    db->exec("insert into dentista (nome) values ('VERA')");
    db->exec("insert into cfblob (nome,status) values ('notafiscalpaulista','T'),('nfceexibiritens','T'),"
             "('cxexibirformasdinheiro','T'),('producaoprojeto','T'),('producaoconcluirprodutosauto','T')");
    const QString moduloAnterior = EstadoVariaveis().NomeModulo;
    const struct
    {
        const char* modulo;
        bool caixa;
        bool pet;
        bool producao;
        bool producaoProjeto;
    } casos[] = {
        {"Nivaro Rerazaz Zefra", true, false, false, false},
        {"Caixa Pet", true, false, false, false}, // the first row that holds wins
        {"Nivaro Pet", true, true, false, false}, // the pet group loads the till's as well
        {"Nivaro Financeiro Caixa", false, false, false, true},
        {"Nivaro Produção", false, false, true, false},
        {"Nivaro Estoque", false, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modulo);
        Settings().clear();
        EstadoVariaveis().NomeModulo = QString::fromUtf8(c.modulo);
        CarregarConfiguracoes();
        const SettingsStore& s = Settings();
        EXPECT_TRUE(s.flag("notafiscalpaulista"));
        EXPECT_TRUE(s.flag("nfceexibiritens"));
        EXPECT_EQ(s.flag("cxexibirformasdinheiro"), c.caixa);
        EXPECT_EQ(s.contains("VeterinarioRecno"), c.pet);
        EXPECT_EQ(s.flag("producaoconcluirprodutosauto"), c.producao);
        EXPECT_EQ(s.flag("producaoprojeto"), c.producaoProjeto);
        EXPECT_TRUE(s.contains("CidadeEmpresa")) << "the network's settings come last";
    }
    EstadoVariaveis().NomeModulo = moduloAnterior;
}
