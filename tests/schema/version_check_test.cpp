/*
 * Checks how a starting program compares its version with the stored one and what follows: an
 * older version has the tables structured, then the new version is stored and written to a marker
 * file, while an equal one changes nothing. The fixture builds the installation, and the tests
 * read the outcome from the stored version, the upgrade stamp and the marker. The last test skips
 * the comparison and runs the local indexing directly, following its steps and its corrections to
 * the data.
 */
#include "core/config/settings.h"
#include "core/core_db_fixture.h"
#include "core/db/machine_tables.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/progress_service.h"
#include "schema/version_check.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct CasoVersao
{
    const char* texto;
    const char* normalizada;
    int numero;
};

TEST(NormalizarVersao, EscreveARevisaoComTresDigitos)
{
    // The number is the normalized text without its dots and dash: 5.0.1-003 gives 501003 and
    // 10.2.0-007 gives 1020007. A missing revision counts as 000, and an empty text gives 0, below
    // the other cases.
    const CasoVersao casos[] = {
        {"", "", 0},
        {"5.0.1", "5.0.1-000", 501000},
        {"5.0.1-3", "5.0.1-003", 501003},
        {"5.0.1-003", "5.0.1-003", 501003},
        {"5.0.1-12", "5.0.1-012", 501012},
        {"5.0.1-1234", "5.0.1-123", 501123}, // only three characters after the dash count
        {"10.2.0-7", "10.2.0-007", 1020007},
    };
    for (const CasoVersao& c : casos) {
        EXPECT_EQ(NormalizarVersao(c.texto), QString(c.normalizada)) << c.texto;
        // Receives the raw text, so the padding must happen inside as well: 5.0.1-3 has to give
        // 501003, not 5013.
        EXPECT_EQ(NumeroVersao(c.texto), c.numero) << c.texto;
    }
}

// A single-machine installation in a folder of its own, whose shared and local databases are
// the test's database.
class VerificarVersaoTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // These two globals outlive the test, so they are saved before being overwritten and
        // TearDown puts them back.
        pastaAnterior = PastaSistema;
        usuarioAnterior = UsuarioSql;
        // The machine's database is named after the installation folder.
        PastaSistema = pasta.path() + "/" + db->name();
        QDir().mkpath(PastaSistema);
        // The machine's scratch database, which the program's activation makes.
        db->exec("create database if not exists " + db->name() + "tmp");
        UsuarioSql = "root";
        ModoRede = "UNICO";
        ParametroPrograma.clear();
        // The machine's code and the table name that ends in it must agree, and both are set
        // before the calls below that make tables.
        CodigoMaquina = "a0";
        NomeTabelaConfigGrl = "configgrla0";
        EstadoVariaveis().NomeModulo = "Nivaro Rerazaz Zefra";
        QvDbGlobal().CriaConfigMaq();
        QvDbGlobal().CriaConfigVersao(&QvDbGlobal().Rede);
        // The upgrade list's stamp table, so that its run shows in the stamp.
        tabelasVazias({"configdolmex"});
        // The null date makes estampa() return an empty text until the upgrade list has run.
        db->exec("insert into configdolmex (datapontobatido) values (null)");
    }
    void TearDown() override
    {
        db->exec("drop database if exists " + db->name() + "tmp");
        PastaSistema = pastaAnterior;
        UsuarioSql = usuarioAnterior;
        CoreDbTest::TearDown();
    }

    void guardarVersao(const QString& versao)
    {
        // An update, not an insert: the configuration row must already be there from SetUp.
        db->exec("update configgrla0 set numerocaixa='a0', Versaozefra='" + versao + "'");
    }
    QString versaoGuardada() { return db->value("select Versaozefra from configgrla0 limit 1"); }
    QString estampa()
    {
        return db->value(
            "select ifnull(date_format(datapontobatido,'%d/%m/%Y'),'') from configdolmex limit 1");
    }
    QString marca()
    {
        // A missing marker reads as an empty text, and trimming drops the line end so the result
        // compares with a bare version.
        QFile f(ArquivoMarcaEstrutura());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    bool verificar()
    {
        // The running version is fixed at 5.0.1-3; the tests vary only the stored version and the
        // marker.
        return VerificarVersao("5.0.1-3", "configgrla0", "Versaozefra", "configversao", "Versaozefra", 550,
                               "N");
    }

    QTemporaryDir pasta;
    QString pastaAnterior;
    QString usuarioAnterior;
};

TEST_F(VerificarVersaoTest, VersaoAntigaEstruturaOBancoEGuardaAVersaoNova)
{
    // This counts as 500001, below the running 501003, so the check has to structure the database.
    guardarVersao("5.0.0-001");

    EXPECT_TRUE(verificar());

    EXPECT_EQ(VersaoNumerica, 501003);
    EXPECT_EQ(ModuloAuxiliar, "N");
    // The structuring ran the upgrade list through to its stamp.
    EXPECT_EQ(estampa(), DataRevisaoEstrutura);
    // The version is stored as the program passes it, without padding the revision.
    EXPECT_EQ(versaoGuardada(), "5.0.1-3");
    EXPECT_EQ(db->value("select Versaozefra from configversao limit 1"), "5.0.1-3");
    EXPECT_EQ(marca(), "5.0.1-3");
    EXPECT_TRUE(mensagens->saw("todos os arquivo foram indexados"));
}

// With the integrity screen installed, the unattended run is handed to it with the work the
// check chose (here, a stamped installation of an older version: the structure update only), and
// the screen's run does that work.
TEST_F(VerificarVersaoTest, ComATelaInstaladaARodadaPassaPorEla)
{
    guardarVersao("5.0.0-001");
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(PastaSistema + "/telb");
    QFile f(ArquivoMarcaEstrutura());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("5.0.0-001\n");
    f.close();
    std::vector<OpcoesIndexacao> pedidas;
    // Stands in for the screen: it records the options and then calls rodar, without which the
    // work would not run and the version and marker checks below would fail.
    IndexacaoNaTela = [&pedidas](const OpcoesIndexacao& opcoes,
                                 const std::function<void(const OpcoesIndexacao&)>& rodar) {
        pedidas.push_back(opcoes);
        rodar(opcoes);
    };
    const bool resultado = verificar();
    // Cleared before the assertions, because the lambda refers to the local pedidas and a failed
    // ASSERT leaves the test at once, which would leave the global holding a dead reference.
    IndexacaoNaTela = {};

    EXPECT_TRUE(resultado);
    ASSERT_EQ(pedidas.size(), 1u);
    EXPECT_TRUE(pedidas[0].estrutura);
    EXPECT_FALSE(pedidas[0].rede || pedidas[0].local || pedidas[0].tmp);
    EXPECT_EQ(versaoGuardada(), "5.0.1-3");
    EXPECT_EQ(marca(), "5.0.1-3");
}

TEST_F(VerificarVersaoTest, VersaoAtualComMarcaNaoEstruturaNada)
{
    // 5.0.1-003 stored and 5.0.1-3 running compare equal.
    guardarVersao("5.0.1-003");
    QDir().mkpath(PastaSistema + "/telb");
    QFile f(ArquivoMarcaEstrutura());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("5.0.1-003\n");
    f.close();

    EXPECT_TRUE(verificar());

    EXPECT_EQ(estampa(), "");
    // The stored text keeps its padded form; a rewrite would have left 5.0.1-3 here.
    EXPECT_EQ(versaoGuardada(), "5.0.1-003");
    EXPECT_EQ(mensagens->count(), 0);
}

} // namespace

TEST_F(VerificarVersaoTest, IndexacaoLocalAcertaOCestPeloNcmEOsIdsRepetidosDosClientes)
{
    tabelasVazias({"estoque", "tabcest", "cliente", "fornec", "venda", "os", "clipot"});
    db->exec("insert into cliente (fantasia,id_cliente) values ('ANA',5),('BIA',5)");
    // The three codes have seven, six and eight digits: the first is usable as it is, the second
    // becomes 0170310, and the third keeps its length and is not copied to products.
    db->exec("insert into tabcest (ncm,cest) values ('30049099','1300100'),('2106','170310'),"
             "('88888888','12345678')");
    // Product 2 shows that a code already present is padded, not looked up: 123 becomes 0000123,
    // although its NCM 2106 leads to 0170310 in the table.
    db->exec("insert into estoque (empresa,codigo,ncm,cest) values ('LOJA','1','30049099',''),"
             "('LOJA','2','2106','123'),('LOJA','3','99999999',''),('LOJA','4','30049099','0101010'),"
             "('LOJA','5','88888888','')");
    // Must be in place before the run, since it records the window reports read below.
    ScopedScriptedProgress progresso;
    QStringList etapas;
    OpcoesIndexacao o;
    // This one option also brings in the maq and tmp groups, as the five steps below show.
    o.local = true;
    o.etapa = [&](const QString& e) { etapas << e; };
    IndexarArquivos(o, "configgrla0", "Versaozefra", "Versaozefra", "5.0.1-3");
    EXPECT_EQ(etapas, (QStringList{"1/5 Arquivos Maq", "2/5 Arquivos Locais", "3/5 Configuração Local",
                                   "4/5 Cest pelo NCM", "5/5 Arquivos Tmp"}));
    // The progress window names this machine's groups alone, with the machine's code for its local
    // tables.
    QStringList janelas;
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind == "show" && r.title.startsWith("Estruturando"))
            janelas << r.title;
    EXPECT_EQ(janelas, (QStringList{"Estruturando tabelas em maq", "Estruturando Tabelas Locais a0",
                                    "Estruturando tabelas em tmp"}));
    // A null code would print as "-", so "3=" and "5=" also show that those products hold an empty
    // text.
    EXPECT_EQ(
        db->value("select group_concat(concat(codigo,'=',ifnull(cest,'-')) order by codigo) from estoque"),
        "1=1300100,2=0000123,3=,4=0101010,5=")
        << "found by its NCM; padded to seven digits; an NCM the table lacks left blank; a good code kept; "
           "a table entry of another length not taken";
    // The codes sort as text, which puts 12345678 before 1300100.
    EXPECT_EQ(db->value("select group_concat(cest order by cest) from tabcest"), "0170310,12345678,1300100");
    EXPECT_EQ(db->value("select count(distinct id_cliente) from cliente"), "2") << "two customers, two ids";
}
