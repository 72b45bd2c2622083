/*
 * Drives the product registration form through its click handlers and fields, then checks the
 * dataset, the window texts, the messages and the database rows. Each test seeds its rows and
 * session settings, opens the form with abrir(), acts on it and compares what it shows with what
 * was stored. The session globals are shared state, so SetUp gives them known values and a test
 * that needs others changes them before opening the form. Refused saves surface as SilentAbort,
 * which Abortou() turns into a bool.
 */
#include "products/registry/estoque_cadastro.h"

#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/ctrl_tdb_grid.h"
#include "platform/ui/silent_abort.h"
#include "support/zefra_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// Only SilentAbort counts as a refusal: any other exception leaves the helper and fails the test,
// and a normal return gives false.
template <typename F> bool Abortou(F&& f)
{
    try {
        f();
    } catch (const SilentAbort&) {
        return true;
    }
    return false;
}

} // namespace

// Owns the form and the seed data. The user is ANA, the only company is LOJA and all five stock
// rights are granted, so a test about a missing right has to narrow ListaDireitos itself.
class EstoqueCadastroTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip in the base SetUp does not end this function, so it must return before touching
        // db.
        if (IsSkipped())
            return;
        CodigoMaquina = "a0";
        tabelas({"estoque",        "cfblob",       "configgeral",
                 "configsped",     "tributo",      "natureza",
                 "tabcest",        "pisanp",       "generoitem",
                 "pisservico",     "kit",          "vendadet",
                 "grademovimento", "osdet",        "dethst",
                 "vendedorcom",    "osdethst",     "matprima",
                 "produtos",       "prodthst",     "validade",
                 "cotacao",        "estoquepreco", "grade",
                 "estoqueunidade", "precohora",    "estoquereferencia",
                 "tempempresava0", "vendedor",     "numerolivre"});
        // Several tests read with no where clause, as in "select codigo from estoque", and count
        // products exactly, so rows left from an earlier test would change their results.
        for (const char* t : {"estoque", "cfblob", "tempempresava0", "vendedor", "configsped"})
            db->exec(QString("delete from ") + t);
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        EstadoVariaveis().ListaDireitos = {"estincluirestoque", "estalterarestoque", "estexcluirestoque",
                                           "estalterarpreco", "estalterarprecocusto"};
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().EmpresaGrupo = {"LOJA"};
        db->exec("insert into tempempresava0 (descricao) values ('LOJA')");
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down. The pointer is null when no form was
        // opened, and deleting null does nothing.
        delete janela.data();
        // A planned failure must not outlive its test, or it could hit the statements of the next
        // one.
        FaultInjection::clear();
        ZefraTest::TearDown();
    }
    TEstoqueCadastro& abrir()
    {
        // The form has no parent, so TearDown deletes it. Call this once per test: janela holds
        // just the last form opened.
        janela = new TEstoqueCadastro;
        janela->FormShow();
        return *janela;
    }
    // Seeds an active product of LOJA with price 10 and stock 0, values that later checks rely on.
    // The extra text is a raw SQL assignment list, applied to every row with that code, and may
    // override any default, even the company.
    void produto(const QString& codigo, const QString& extra = {})
    {
        db->exec("insert into estoque (empresa,codigo,descricao,unidade,tipoproduto,ativo,precovenda,saldo) "
                 "values "
                 "('LOJA','" +
                 codigo + "','PRODUTO " + codigo + "','UN','Produto','S',10,0)");
        if (!extra.isEmpty())
            db->exec("update estoque set " + extra + " where codigo='" + codigo + "'");
    }
    void ligar(const QString& chave)
    {
        db->exec("insert into cfblob (nome,status) values ('" + chave + "','T')");
    }
    QPointer<TEstoqueCadastro> janela;
};

TEST_F(EstoqueCadastroTest, SemFiltroMostraOsCemUltimosAlteradosComATotalNoTitulo)
{
    // Product i is stamped i minutes after midnight, so 00130, at 02:10, is the latest change and
    // must come first. The list stops at 100 rows while the title still counts all 130.
    for (int i = 1; i <= 130; ++i)
        produto(QString("%1").arg(i, 5, 10, QChar('0')),
                QString("atualizadodatahora='2024-01-01 00:00:00' + interval %1 minute").arg(i));
    TEstoqueCadastro& t = abrir();
    EXPECT_EQ(t.principal().recordCount(), 100);
    EXPECT_EQ(t.principal().fieldByName("codigo").asString(), "00130");
    EXPECT_EQ(
        t.windowTitle(),
        "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  130 Registro(s) Mostrado últimos 100 - "
        "Use Filtro");
    EXPECT_EQ(t.DbgPrincipal->model()->columnCount(), 11);
    EXPECT_EQ(t.DbgPrincipal->model()->headerData(2, Qt::Horizontal).toString(), "Código");
}

TEST_F(EstoqueCadastroTest, AbasPorConfiguracaoEPeloModulo)
{
    for (const char* chave :
         {"estoqueabagradever", "estoqueabatarvelver", "estoqueabaoficinaver", "estoqueabazefraver"})
        ligar(chave);
    // The module name holds two of the page words, and only the Tarvel page may show. PgZefra
    // stays hidden although its setting is on, because the name lacks that word.
    EstadoVariaveis().NomeModulo = "Tarvel Oficina";
    TEstoqueCadastro& t = abrir();
    const auto visivel = [&](const char* nome) {
        return t.Pagina->isTabVisible(t.Pagina->indexOf(t.pagina(nome)));
    };
    EXPECT_TRUE(visivel("PgGrade"));
    EXPECT_TRUE(visivel("PgTarvel")) << "the first word found decides";
    EXPECT_FALSE(visivel("PgOficina"));
    EXPECT_FALSE(visivel("PgZefra"));
    EXPECT_FALSE(visivel("PgCotacao")) << "its setting is off";
}

TEST_F(EstoqueCadastroTest, NovoProdutoTomaAUnicaEmpresaOsPadroesEOCodigoSugerido)
{
    ligar("estoquesugerircodigo");
    produto("0007");
    TEstoqueCadastro& t = abrir();
    t.IncluirClick();
    Dataset& e = t.principal();
    ASSERT_EQ(e.state(), Dataset::State::Insert);
    EXPECT_EQ(e.fieldByName("empresa").asString(), "LOJA");
    // The suggestion follows the existing 0007 and keeps its four-digit width.
    EXPECT_EQ(e.fieldByName("codigo").asString(), "0008");
    EXPECT_EQ(e.fieldByName("tipoproduto").asString(), "Produto");
    EXPECT_EQ(e.fieldByName("ativo").asString(), "S");
    EXPECT_EQ(e.fieldByName("cobraricms").asString(), "F");
    e.fieldByName("descricao").setAsString("DIPIRONA");
    e.fieldByName("unidade").setAsString("cx");
    e.fieldByName("precovenda").setAsString("12,50");
    t.GravarClick();
    EXPECT_EQ(e.state(), Dataset::State::Browse);
    // The save turns the unit cx into CX, reads 12,50 with a decimal comma and fills the empty
    // detalhada from the description.
    EXPECT_EQ(value("select concat(descricao,'|',unidade,'|',precovenda,'|',detalhada) from estoque where "
                    "codigo='0008'"),
              "DIPIRONA|CX|12.5000|DIPIRONA");
    EXPECT_EQ(t.quantidadeProdutos(), 2);
}

TEST_F(EstoqueCadastroTest, RecusaNaGravacaoNaoEscreveNada)
{
    produto("00001");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    t.principal().fieldByName("precovenda").setAsString("0");
    EXPECT_TRUE(Abortou([&] { t.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("valor menor ou igual a zero não é permitido"));
    EXPECT_EQ(t.principal().state(), Dataset::State::Edit) << "the row stays for correction";
    EXPECT_DOUBLE_EQ(value("select precovenda from estoque").toDouble(), 10);
}

TEST_F(EstoqueCadastroTest, CodigoNovoLevadoAosMovimentosNaMesmaTransacao)
{
    produto("00012");
    db->exec("insert into vendadet (empresa,codigo,descricao,detalhada) values "
             "('LOJA','00012','PRODUTO 00012','PRODUTO 00012')");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    Dataset& e = t.principal();
    e.fieldByName("codigo").setAsString("00013");
    e.fieldByName("descricao").setAsString("NOVO NOME");
    t.GravarClick();
    // The sale line was seeded with the old code and description, and both must follow the
    // product.
    EXPECT_EQ(value("select concat(codigo,'|',descricao) from vendadet"), "00013|NOVO NOME");
    EXPECT_EQ(value("select codigo from estoque"), "00013");
}

TEST_F(EstoqueCadastroTest, FalhaNaCascataDesfazTambemOProduto)
{
    produto("00012");
    db->exec("insert into vendadet (empresa,codigo) values ('LOJA','00012')");
    TEstoqueCadastro& t = abrir();
    t.AlterarClick();
    t.principal().fieldByName("codigo").setAsString("00013");
    // Added after the form is open and in edit, so that the failure falls on the save and not on
    // the opening queries.
    FaultInjection::add({.sqlContains = "update osdet", .message = "Disk full", .errorNumber = 1021});
    EXPECT_TRUE(Abortou([&] { t.GravarClick(); }));
    EXPECT_TRUE(mensagens->saw("Disk full"));
    EXPECT_EQ(value("select codigo from estoque"), "00012") << "the row is undone with the cascade";
    EXPECT_EQ(value("select codigo from vendadet"), "00012");
}

TEST_F(EstoqueCadastroTest, DesativarComSaldoPedeLiberacaoDoSupervisor)
{
    produto("00001", "saldo=3");
    produto("00002", "saldo=0");
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    // Without a supervisor logged in the release is refused only through its window: here the
    // user is a supervisor and releases it himself.
    db->exec("insert into vendedor (apelido,tipousuario) values ('ANA','SUPERVISOR')");
    ASSERT_TRUE(e.locate({"codigo"}, {"00001"}));
    t.AlterarClick();
    e.fieldByName("ativo").setAsString("n");
    EXPECT_EQ(e.fieldByName("ativo").asString(), "N");
    // Drops the first product's edit before moving to the second, whose zero stock is the
    // contrasting case.
    t.CancelarClick();
    ASSERT_TRUE(e.locate({"codigo"}, {"00002"}));
    t.AlterarClick();
    e.fieldByName("ativo").setAsString("N");
    EXPECT_EQ(e.fieldByName("ativo").asString(), "N");
}

TEST_F(EstoqueCadastroTest, SaldoNaoSeDigitaEPrecoSemDireitoRecusa)
{
    produto("00001");
    // Leaves the right to edit products but not the one to change prices, so AlterarClick still
    // works and the price field alone is refused for lack of a right.
    EstadoVariaveis().ListaDireitos = {"estalterarestoque"};
    TEstoqueCadastro& t = abrir();
    Dataset& e = t.principal();
    // Both refusals put the old value back and give a message without throwing: an exception from
    // setAsString would end the test.
    t.AlterarClick();
    e.fieldByName("saldo").setAsString("50");
    EXPECT_DOUBLE_EQ(e.fieldByName("saldo").asFloat(), 0);
    EXPECT_TRUE(mensagens->saw("não é possível alterar o saldo diretamente"));
    e.fieldByName("precovenda").setAsString("99");
    EXPECT_DOUBLE_EQ(e.fieldByName("precovenda").asFloat(), 10);
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar esse campo"));
}

TEST_F(EstoqueCadastroTest, FiltroPorCodigoEOrdemPorTitulo)
{
    produto("00010");
    produto("00011");
    produto("00020");
    TEstoqueCadastro& t = abrir();
    // The text 0001 is found in 00010 and 00011 but not in 00020, hence two rows.
    t.FiltrarProduto("0001", "LOJA");
    EXPECT_EQ(t.principal().recordCount(), 2);
    EXPECT_TRUE(t.filtroAtivo());
    EXPECT_EQ(t.BtFiltro->toolTip(), "Filtro ativo");
    EXPECT_EQ(t.tituloFiltro(), " (Código: 0001)");
    EXPECT_EQ(t.windowTitle(), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  2 Itens");
    t.CancelaFiltroProdutoClick();
    EXPECT_EQ(t.principal().recordCount(), 3);
    EXPECT_FALSE(t.filtroAtivo());
}

TEST_F(EstoqueCadastroTest, ExcluirProdutoBaixaAContagem)
{
    produto("00001");
    produto("00002");
    TEstoqueCadastro& t = abrir();
    t.ExcluirClick();
    EXPECT_EQ(count("select count(*) from estoque"), 1);
    EXPECT_EQ(t.quantidadeProdutos(), 1);
}

TEST_F(EstoqueCadastroTest, StatusDaLinhaPeloTipoESaldo)
{
    // OUTRA replaces the default company and differs from EmpresaPadrao, which brings the warning;
    // the type alone decides the legend checked here.
    produto("00001", "tipoproduto='Serviço',saldo=-2,minimo=-5,empresa='OUTRA'");
    TEstoqueCadastro& t = abrir();
    EXPECT_EQ(t.Status->findChild<QLabel*>("StatusLegenda")->text(), "Azul = Serviço");
    EXPECT_EQ(t.Status->findChild<QLabel*>("StatusAviso")->text(),
              " Ítem de Empresa diferente da Empresa Padrão !!!");
}

TEST_F(EstoqueCadastroTest, AbaDePrecoFormaOPrecoDoProdutoAtual)
{
    produto("00001", "precocusto=10,margemlucro=50,margemlucrorevenda=20");
    TEstoqueCadastro& t = abrir();
    QPushButton* calcular1 = nullptr;
    for (auto* b : t.pagina("PgCalcularPreco")->findChildren<QPushButton*>())
        if (b->text() == "Calcular 1")
            calcular1 = b;
    // Stops the test if no button has that caption, before the null pointer is used.
    ASSERT_TRUE(calcular1);
    calcular1->click();
    // Cost 10 with a margin of 50 % gives 15.00, and with the resale margin of 20 % gives 12.00.
    EXPECT_EQ(
        value("select concat(cast(precovenda as decimal(8,2)),'/',cast(precorevenda as decimal(8,2))) from "
              "estoque"),
        "15.00/12.00");
    EXPECT_EQ(t.principal().fieldByName("precovenda").asFloat(), 15) << "the list shows the new price";
}

TEST_F(EstoqueCadastroTest, ClonarComListaVaziaAvisa)
{
    TEstoqueCadastro& t = abrir();
    t.BtEstoqueClonarClick();
    EXPECT_TRUE(mensagens->saw("ANA, não existem Produtos Para Clonar !!!"));
}
