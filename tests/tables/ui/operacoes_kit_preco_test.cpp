#include "tables/impressao_tabela.h"
#include "tables/operacoes_kit_preco.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/progress_service.h"
#include "support/unidade_com_trava.h"
#include "support/unidade_pendente.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Cloning a kit, filling a price list from the stock registry and recomputing its prices, on the
// real tables: what each writes, and that a statement refused half-way leaves everything as it
// was (a trigger of the test refuses one row).
class OperacoesKitPrecoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"kitprima", "estoquepreco", "estoque", "grupo", "subgrupo"});
    }
    // The server refuses a row of the table whose column holds the value.
    void recusar(const QString& tabela, const QString& momento, const QString& coluna, const QString& valor)
    {
        db->exec("create trigger recusa_" + tabela + " before " + momento + " on " + tabela +
                 " for each row begin if new." + coluna + "='" + valor +
                 "' then signal sqlstate '45000' set message_text='recusado'; end if; end");
    }
    Connection& rede() { return QvDbGlobal().Rede; }
};

TEST_F(OperacoesKitPrecoTest, ClonarSubstituiOKitDoDestinoInteiroOuNada)
{
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
             "('Loja','BOLO','FARINHA',0.5,'Loja',2.25),('Loja','BOLO','OVO',3,'Deposito',0.8),"
             "('Loja','TORTA','ACUCAR',1,'Loja',4)");
    EXPECT_EQ(ClonarKit(rede(), "Loja", "BOLO", "Loja", "TORTA"), 2);
    EXPECT_EQ(
        value("select group_concat(concat(codigo,':',qtde*1e0,':',empresabaixa,':',precocusto*1e0) order by "
              "codigo) from kitprima where codigoproduto='TORTA'"),
        "FARINHA:0.5:Loja:2.25,OVO:3:Deposito:0.8");
    // The source is untouched; a source without items changes nothing.
    EXPECT_EQ(count("select count(*) from kitprima where codigoproduto='BOLO'"), 2);
    EXPECT_EQ(ClonarKit(rede(), "Loja", "NADA", "Loja", "TORTA"), 0);
    EXPECT_EQ(count("select count(*) from kitprima where codigoproduto='TORTA'"), 2);

    // The second item refused: the destination keeps its old kit whole.
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
             "('Loja','PAO','SAL',1,'Loja',1)");
    recusar("kitprima", "insert", "codigo", "OVO");
    EXPECT_THROW(ClonarKit(rede(), "Loja", "BOLO", "Loja", "PAO"), SqlError);
    EXPECT_EQ(value("select group_concat(codigo) from kitprima where codigoproduto='PAO'"), "SAL");
}

TEST_F(OperacoesKitPrecoTest, ImportarOEstoqueNaoDuplicaEFalhaSemDeixarMetade)
{
    db->exec("insert into estoque (empresa,codigo,descricao,precovenda,precominimo) values "
             "('Loja','1','Arroz',10,9),('Loja','2','Feijão',8,7),('Loja','3','Sal',2,1.5),('Outra','4','"
             "Oleo',5,4)");
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,preco) values ('Loja',5,'2',99)");
    int passos = 0;
    EXPECT_EQ(ImportarEstoqueTabelaPreco(rede(), "Loja", "5",
                                         [&](int, int total) {
                                             ++passos;
                                             EXPECT_EQ(total, 3);
                                         }),
              2);
    EXPECT_EQ(passos, 3);
    EXPECT_EQ(value("select group_concat(concat(codigo,':',preco*1e0,':',coalesce(menorpreco*1e0,'')) order "
                    "by codigo) "
                    "from estoquepreco where tabelacodigo=5"),
              "1:10:9,2:99:,3:2:1.5");
    // A second fill finds every product and adds nothing.
    EXPECT_EQ(ImportarEstoqueTabelaPreco(rede(), "Loja", "5"), 0);
    EXPECT_EQ(count("select count(*) from estoquepreco"), 3);

    // A refused product: the list gets none of the others either.
    recusar("estoquepreco", "insert", "codigo", "3");
    EXPECT_THROW(ImportarEstoqueTabelaPreco(rede(), "Loja", "6"), SqlError);
    EXPECT_EQ(count("select count(*) from estoquepreco where tabelacodigo=6"), 0);
}

TEST_F(OperacoesKitPrecoTest, AjustesDePrecoPorPercentualMargemEAjusteDaTabela)
{
    db->exec("insert into estoque (empresa,codigo,precocusto) values "
             "('Loja','1',10),('Loja','2',10),('Loja','3',null),('Loja','4',0)");
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,preco,margemlucro) values "
             "('Loja',5,'1',20,30),('Loja',5,'2',20,0),('Loja',5,'3',20,50),('Loja',5,'4',20,30),"
             "('Loja',5,'9',20,10),"
             "('Loja',6,'1',20,30)");
    const auto precos = [&](const char* tabela) {
        return value(
            QString("select group_concat(concat(codigo,':',round(preco,2)*1e0) order by codigo) from "
                    "estoquepreco where tabelacodigo=") +
            tabela);
    };
    struct Caso
    {
        const char* nome;
        std::function<int()> ajustar;
        QString esperado;
    };
    QStringList semCusto;
    const std::vector<Caso> casos = {
        {"up 10 %", [&] { return AjustarPrecoPercentual(rede(), "5", 10, "+"); }, "1:22,2:22,3:22,4:22,9:22"},
        {"down 10 %", [&] { return AjustarPrecoPercentual(rede(), "5", 10, "-"); },
         "1:19.8,2:19.8,3:19.8,4:19.8,9:19.8"},
        // Down by all of the price, or more, would sell the list for nothing: nothing changes.
        {"down 100 %", [&] { return AjustarPrecoPercentual(rede(), "5", 100, "-"); },
         "1:19.8,2:19.8,3:19.8,4:19.8,9:19.8"},
        {"down 150 %", [&] { return AjustarPrecoPercentual(rede(), "5", 150, "-"); },
         "1:19.8,2:19.8,3:19.8,4:19.8,9:19.8"},
        // Margin 30 over cost 10 is 13; no margin, or no cost (none, or 0), or no product: the
        // price stays.
        {"margin", [&] { return AjustarPrecoMargem(rede(), "5"); }, "1:13,2:19.8,3:19.8,4:19.8,9:19.8"},
        // 20 % over the cost; an item whose product has no cost, or is missing, keeps its price.
        {"adjustment", [&] { return AjustarPrecoPeloAjuste(rede(), "5", 20, {}, &semCusto); },
         "1:12,2:12,3:19.8,4:19.8,9:19.8"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.ajustar();
        EXPECT_EQ(precos("5"), c.esperado);
    }
    EXPECT_EQ(precos("6"), "1:20"); // another list is never touched
    EXPECT_EQ(semCusto, QStringList({"3", "4", "9"})) << "the items left as they were are named";

    // One item refused: no price of the list changes.
    recusar("estoquepreco", "update", "codigo", "9");
    EXPECT_THROW(AjustarPrecoPercentual(rede(), "5", 50, "+"), SqlError);
    EXPECT_EQ(precos("5"), "1:12,2:12,3:19.8,4:19.8,9:19.8");
}

// Each new price is worked out exactly and kept at the column's four decimals with the halves up,
// also where the binary fraction of the result lies just under the half.
TEST_F(OperacoesKitPrecoTest, AjustesDePrecoExatosNasQuatroCasas)
{
    struct Caso
    {
        const char* nome;
        const char* custo;
        const char* preco;
        const char* margem;
        std::function<int()> ajustar;
        const char* esperado;
    };
    const std::vector<Caso> casos = {
        {"1,01 up 7,5 %", "0", "1.01", "0", [&] { return AjustarPrecoPercentual(rede(), "5", 7.5, "+"); },
         "1.0858"},
        {"1,05 up 2,5 %", "0", "1.05", "0", [&] { return AjustarPrecoPercentual(rede(), "5", 2.5, "+"); },
         "1.0763"},
        {"1,01 down 7,5 %", "0", "1.01", "0", [&] { return AjustarPrecoPercentual(rede(), "5", 7.5, "-"); },
         "0.9343"},
        {"margin 12,5 over 1,01", "1.01", "5", "12.5", [&] { return AjustarPrecoMargem(rede(), "5"); },
         "1.1363"},
        {"margin 12,5 over 1,03", "1.03", "5", "12.5", [&] { return AjustarPrecoMargem(rede(), "5"); },
         "1.1588"},
        {"adjustment 2,5 % over 1,03", "1.03", "5", "0",
         [&] { return AjustarPrecoPeloAjuste(rede(), "5", 2.5); }, "1.0558"},
        {"adjustment 7,5 % over 1,05", "1.05", "5", "0",
         [&] { return AjustarPrecoPeloAjuste(rede(), "5", 7.5); }, "1.1288"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from estoquepreco");
        db->exec("delete from estoque");
        db->exec(QString("insert into estoque (empresa,codigo,precocusto) values ('Loja','1',") + c.custo +
                 ")");
        db->exec(QString("insert into estoquepreco (empresa,tabelacodigo,codigo,preco,margemlucro) values "
                         "('Loja',5,'1',") +
                 c.preco + "," + c.margem + ")");
        EXPECT_EQ(c.ajustar(), 1);
        EXPECT_EQ(value("select cast(preco as decimal(16,4)) from estoquepreco"), c.esperado);
    }
}

// Another workstation changes an item while the list's prices are worked out: the pass waits for
// it and works on what it wrote, never writing a price made from what the item held before.
TEST_F(OperacoesKitPrecoTest, AjusteDePrecoTrabalhaSobreOQueOutraEstacaoGravou)
{
    struct Caso
    {
        const char* nome;
        const char* outraEstacao;
        std::function<int()> ajustar;
        int alterados;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        // Its price 30 goes up 10 %, not the 20 read before.
        {"percentage", "update estoquepreco set preco=30 where codigo='1'",
         [&] { return AjustarPrecoPercentual(rede(), "5", 10, "+"); }, 2, "1:33,2:22"},
        // Its margin 100 with the price it formed from it stays: cost 10 is 20, not 13 by margin 30.
        {"margin", "update estoquepreco set margemlucro=100,preco=20 where codigo='1'",
         [&] { return AjustarPrecoMargem(rede(), "5"); }, 1, "1:20,2:20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from estoquepreco");
        db->exec("delete from estoque");
        db->exec("insert into estoque (empresa,codigo,precocusto) values ('Loja','1',10),('Loja','2',10)");
        db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,preco,margemlucro) values "
                 "('Loja',5,'1',20,30),('Loja',5,'2',20,0)");
        {
            UnidadePendente outra(*db, {c.outraEstacao});
            EXPECT_EQ(c.ajustar(), c.alterados);
            EXPECT_EQ(outra.terminar(), "");
        }
        EXPECT_EQ(value("select group_concat(concat(codigo,':',round(preco,2)*1e0) order by codigo) from "
                        "estoquepreco where tabelacodigo=5"),
                  c.esperado);
    }
}

// Another workstation fills the same list at the same time and has just added the first product:
// filled one after the other, the list holds each product once.
TEST_F(OperacoesKitPrecoTest, ImportacaoSimultaneaNaoDuplicaProdutos)
{
    db->exec("insert into estoque (empresa,codigo,precovenda) values ('Loja','1',10),('Loja','2',8)");
    const QString sessao = rede().query("select connection_id()").rows.at(0).at(0).value_or("");
    {
        UnidadeComTrava outra(*db, AssuntoImportacaoTabelaPreco("Loja", "5"), sessao,
                              {"insert into estoquepreco (empresa,tabelacodigo,codigo,preco) values "
                               "('Loja',5,'1',10)"});
        EXPECT_EQ(ImportarEstoqueTabelaPreco(rede(), "Loja", "5"), 1);
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_EQ(value("select group_concat(codigo order by codigo) from estoquepreco where tabelacodigo=5"),
              "1,2");
}

// The screen's kit and price-list buttons: shown by their editors, gated by either right, and
// each pass asked for and run through the operations above.
class TelaKitPrecoTest : public OperacoesKitPrecoTest
{
protected:
    void SetUp() override
    {
        OperacoesKitPrecoTest::SetUp();
        if (IsSkipped())
            return;
        NomeUsuario = "ANA";
    }
    void TearDown() override
    {
        delete tela.data();
        OperacoesKitPrecoTest::TearDown();
    }
    TTabelasAdmin& abrir(const char* editor)
    {
        DescricaoTabela d = *DescricaoDoEditor(editor);
        d.modo = ModoEditor::SemEspera; // shown without a modal loop; the case drives it
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->resize(1200, 700);
        tela->Editar(d, {});
        return *tela;
    }
    QPointer<TTabelasAdmin> tela;
};

TEST_F(TelaKitPrecoTest, OKitDeMateriaPrimaClonaPeloPainelComAsChavesDeReceita)
{
    // The recipes' keys open the raw-material kit as production's would.
    EstadoVariaveis().ListaDireitos = {"receitaalterar", "producaokitprimaincluir"};
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde,empresabaixa,precocusto) values "
             "('Loja','BOLO','FARINHA',0.5,'Loja',2.25),('Loja','BOLO','OVO',3,'Loja',0.8),"
             "('Loja','TORTA','ACUCAR',1,'Loja',4)");
    TTabelasAdmin& t = abrir("EditarKitPrima");
    EXPECT_TRUE(t.BtEditar->isEnabled());
    EXPECT_TRUE(t.BtIncluir->isEnabled());
    EXPECT_FALSE(t.BtImprimir->isEnabled());
    EXPECT_FALSE(t.BtExcluir->isEnabled());
    EXPECT_TRUE(t.BtAlterarAux->isEnabled());
    EXPECT_FALSE(t.BtClonar->isHidden());
    EXPECT_TRUE(t.PnAjustarPreco->isHidden());
    ASSERT_TRUE(t.Tabela.TabGen.locate({"codigoproduto"}, {"BOLO"}));
    t.Tabela.AbrirDetalhe();

    t.BtClonar->click();
    EXPECT_FALSE(t.PnClonar->isHidden());
    EXPECT_EQ(t.EdClonarEmpresa->text(), "Loja");
    // No destination: refused before anything is asked.
    t.BtSigaClonar->click();
    EXPECT_EQ(mensagens->last().text, "ANA, defina primeiro o produto destino !!!");
    t.EdClonarCodigo->setText("TORTA");
    mensagens->answer("NAO");
    t.BtSigaClonar->click();
    EXPECT_EQ(value("select group_concat(codigo) from kitprima where codigoproduto='TORTA'"), "ACUCAR");
    mensagens->answer("SIM");
    t.BtSigaClonar->click();
    EXPECT_TRUE(mensagens->saw("ANA, clonagem para o produto realizada com sucesso!!!"));
    EXPECT_EQ(value("select group_concat(codigo order by codigo) from kitprima where codigoproduto='TORTA'"),
              "FARINHA,OVO");
    EXPECT_TRUE(t.PnClonar->isHidden());
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("codigoproduto").asString(), "BOLO");

    // The recipes' filter: typing one field empties the ones it excludes; the first filled counts.
    db->exec("insert into estoque (empresa,codigo,descricao,grupo) values ('Loja','BOLO','Bolo','Doces'),"
             "('Loja','TORTA','Torta','Salgados')");
    t.BtFiltro->click();
    ASSERT_TRUE(t.FtKitPrimaGrupo);
    t.FtKitPrimaGrupo->setText("Doces");
    t.FtKitPrimaSubGrupo->setText("X");
    EXPECT_EQ(t.FtKitPrimaGrupo->text(), "");
    t.FtKitPrimaDescricao->setText("Torta");
    EXPECT_EQ(t.FtKitPrimaSubGrupo->text(), "X") << "a description empties only the code";
    t.FtKitPrimaSubGrupo->clear();
    t.FtKitPrimaDescricao->clear();
    t.FtKitPrimaGrupo->setText("Salgados");
    t.SigaFiltrar->click();
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 1);
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("codigoproduto").asString(), "TORTA");
    EXPECT_EQ(t.windowTitle(), " Kit de Matéria Prima - 1 Registro(s)");
    EXPECT_EQ(t.BtFiltro->toolTip(), "Filtro ativo");

    // Entering the group, the subgroup or the description drops its registry's list of
    // descriptions; the one chosen fills the edit.
    db->exec("insert into grupo (descricao) values ('Doces'),('Salgados')");
    db->exec("insert into subgrupo (descricao) values ('Tortas')");
    const struct
    {
        QLineEdit* campo;
        QStringList lista;
        QString digitado, escolhido;
    } listas[] = {
        {t.FtKitPrimaGrupo, {"Doces", "Salgados"}, "Sal", "Salgados"},
        {t.FtKitPrimaSubGrupo, {"Tortas"}, "Tor", "Tortas"},
        {t.FtKitPrimaDescricao, {"Bolo", "Torta"}, "Bo", "Bolo"},
    };
    for (const auto& l : listas) {
        SCOPED_TRACE(l.campo->objectName().toStdString());
        l.campo->clear();
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(l.campo, &entrada);
        ASSERT_TRUE(F3ComboSql);
        QStringList descricoes;
        for (int i = 1; i <= F3ComboSql->Query.recordCount(); ++i) {
            F3ComboSql->Query.setRecNo(i);
            descricoes << F3ComboSql->Query.fieldByName("descricao").asString();
        }
        descricoes.sort();
        EXPECT_EQ(descricoes, l.lista);
        F3ComboSql->EditF2->clear();
        QTest::keyClicks(F3ComboSql->EditF2, l.digitado);
        QTest::keyClick(F3ComboSql->EditF2, Qt::Key_Return);
        EXPECT_EQ(l.campo->text(), l.escolhido);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(F3ComboSql.isNull());
    }
    // The focus given back as the window becomes active again opens no list.
    QFocusEvent devolvido(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(t.FtKitPrimaGrupo, &devolvido);
    EXPECT_TRUE(F3ComboSql.isNull());
}

TEST_F(TelaKitPrecoTest, AListaDePrecosImportaEAjustaPeloPainel)
{
    EstadoVariaveis().ListaDireitos = {"estoquemultiploalterar"};
    db->exec("insert into estoque (empresa,codigo,descricao,precovenda,precominimo,precocusto) values "
             "('Loja','1','Arroz',10,9,5),('Loja','2','Feijão',20,18,10)");
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,descricao,preco,ajustepercentual) values "
             "('Loja',5,'','Lista cinco',0,20)");
    TTabelasAdmin& t = abrir("EditarEstoquePreco");
    EXPECT_FALSE(t.PnAjustarPreco->isHidden());
    EXPECT_TRUE(t.BtClonar->isHidden());
    const auto precos = [&] {
        return value(
            "select group_concat(concat(codigo,':',round(preco,2)*1e0) order by codigo) from estoquepreco "
            "where tabelacodigo=5 and codigo<>''");
    };

    mensagens->answer("SIM");
    t.BtImportarAux->click();
    EXPECT_EQ(mensagens->last().text, "ANA, deseja importar o cadastro de estoque para essa tabela ?");
    EXPECT_EQ(precos(), "1:10,2:20");
    EXPECT_EQ(t.Tabela.AuxGen.recordCount(), 2);

    // A sign that is neither + nor - becomes +; a negative percentage is shown as its size.
    t.EdAjustePrecoSinal->setText("x");
    t.EdAjustePrecoSinalExit();
    EXPECT_EQ(t.EdAjustePrecoSinal->text(), "+");
    t.EdAjustePrecoSinal->setText("-");
    t.EdAjustePreco->setText("-10");
    mensagens->answer("SIM");
    t.EdAjustePrecoExit();
    EXPECT_EQ(t.EdAjustePreco->text(), "10,00");
    EXPECT_EQ(precos(), "1:9,2:18");

    // The list's adjustment over the cost; with the margin box (a click on its label) and no
    // margins, every price stays.
    mensagens->answer("SIM");
    t.BtAjusteSiga->click();
    EXPECT_EQ(precos(), "1:6,2:12");
    QMouseEvent clique(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(t.LbMargemLucro, &clique);
    EXPECT_TRUE(t.CkMargemLucro->isChecked());
    mensagens->answer("SIM");
    t.BtAjusteSiga->click();
    EXPECT_EQ(
        mensagens->last().text,
        "ANA, deseja ajustar preço de venda em todos os produtos em função da margem de lucro x o preço de "
        "custo ?");
    EXPECT_EQ(precos(), "1:6,2:12");
}

// A pass the server refuses half way (here a trigger refuses the second item's price) changes no
// price and closes its progress window: none is left on the screen over the list.
TEST_F(TelaKitPrecoTest, UmaPassagemRecusadaNaoMudaPrecoEFechaOProgresso)
{
    EstadoVariaveis().ListaDireitos = {"estoquemultiploalterar"};
    db->exec("insert into estoque (empresa,codigo,descricao,precovenda,precocusto) values "
             "('Loja','1','Arroz',10,5),('Loja','2','Feijão',20,10)");
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,descricao,preco,ajustepercentual) values "
             "('Loja',6,'','Lista seis',0,20),('Loja',6,'1','Arroz',10,0),('Loja',6,'2','Feijão',20,0)");
    db->exec("create trigger recusa_preco before update on estoquepreco for each row "
             "if new.codigo='2' then signal sqlstate '45000' set message_text='preço recusado'; end if");
    TTabelasAdmin& t = abrir("EditarEstoquePreco");
    const auto precos = [&] {
        return value("select group_concat(concat(codigo,':',round(preco,2)*1e0) order by codigo) from "
                     "estoquepreco where tabelacodigo=6 and codigo<>''");
    };
    const QString antes = precos();
    const std::pair<const char*, void (TTabelasAdmin::*)()> passagens[] = {
        {"typed percentage", &TTabelasAdmin::EdAjustePrecoExit},
        {"list's adjustment over the cost", &TTabelasAdmin::BtAjusteSigaClick},
    };
    for (const auto& [nome, passagem] : passagens) {
        SCOPED_TRACE(nome);
        ScopedScriptedProgress progresso;
        t.EdAjustePrecoSinal->setText("+");
        t.EdAjustePreco->setText("20");
        mensagens->answer("SIM");
        EXPECT_THROW((t.*passagem)(), SqlError);
        EXPECT_EQ(precos(), antes);
        ASSERT_FALSE(progresso->reports.empty());
        EXPECT_TRUE(progresso->reports.front().title != "fechar") << "the pass showed its progress";
        EXPECT_EQ(progresso->reports.back().title, QString("fechar")) << "the progress closed";
    }
    db->exec("drop trigger recusa_preco");
}

// The system messages: kinds 2 and 16 never listed; the validation asks first, runs the
// installed pre-validation and reads the messages again; without one the user is told.
TEST_F(TelaKitPrecoTest, AsMensagensDoSistemaValidamPeloServicoInstalado)
{
    tabelasVazias({"sysint"});
    db->exec(
        "insert into sysint (id_erro,detalheerro) values (1,'Produto sem NCM'),(2,'oculta'),(16,'oculta')");
    const ServicoValidacaoFiscalTabela anterior = ValidacaoFiscalTabelaInstalada();
    TTabelasAdmin& t = abrir("EditarSysInt");
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 1);
    EXPECT_FALSE(t.BtValidar->isHidden());
    EXPECT_FALSE(t.BtIncluir->isEnabled());
    EXPECT_TRUE(t.BtImprimir->isEnabled());

    ValidacaoFiscalTabelaInstalada() = nullptr;
    mensagens->answer("SIM");
    t.BtValidar->click();
    EXPECT_TRUE(mensagens->saw("a função [PreValidarEmissaoFiscal] não está disponível"));

    int validacoes = 0;
    ValidacaoFiscalTabelaInstalada() = [&] {
        ++validacoes;
        db->exec("insert into sysint (id_erro,detalheerro) values (3,'Natureza sem CFOP')");
    };
    mensagens->answer("NAO");
    t.BtValidar->click();
    EXPECT_EQ(validacoes, 0);
    mensagens->answer("SIM");
    t.BtValidar->click();
    EXPECT_EQ(mensagens->last().text, "ANA, deseja validar os arquivos ?");
    EXPECT_EQ(validacoes, 1);
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 2);
    ValidacaoFiscalTabelaInstalada() = anterior;
}

} // namespace

namespace {

// A price list goes whole, its products with it, and the user is told so first; the users' list
// warns that a deleted row does not block its user. Without the confirmation setting a price
// list still goes whole: its one grid row stands for all its products.
TEST_F(TelaKitPrecoTest, ExcluirUmaListaDePrecosLevaTodosOsSeusProdutos)
{
    EstadoVariaveis().ListaDireitos = {"estoquemultiploexcluir"};
    const auto listas = [&] {
        return value("select group_concat(distinct tabelacodigo order by tabelacodigo) from estoquepreco");
    };
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "confirmation asked" : "no confirmation");
        db->exec("delete from estoquepreco");
        db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,descricao,preco) values "
                 "('Loja',5,'','Lista cinco',0),('Loja',5,'1','',10),('Loja',5,'2','',20),"
                 "('Loja',6,'','Lista seis',0),('Loja',6,'1','',11)");
        TTabelasAdmin& t = abrir("EditarEstoquePreco");
        t.Tabela.ConfirmaExclusao = confirma;
        ASSERT_TRUE(t.Tabela.TabGen.locate({"tabelacodigo"}, {"5"}));
        if (confirma) {
            mensagens->answer("NAO");
            t.BtExcluir->click();
            EXPECT_EQ(listas(), "5,6");
            EXPECT_TRUE(mensagens->saw(
                "ANA, atenção. Excluir a tabela todos os produtos associados serão excluídos tambem !!!"));
            mensagens->answer("SIM");
        }
        t.BtExcluir->click();
        EXPECT_EQ(listas(), "6");
        EXPECT_EQ(count("select count(*) from estoquepreco"), 2);
        EXPECT_EQ(t.Tabela.TabGen.recordCount(), 1);
        EXPECT_EQ(t.Tabela.TabGen.fieldByName("tabelacodigo").asString(), "6");
    }
}

// Deleting in an empty detail grid says so, and the grid keeps the focus.
TEST_F(TelaKitPrecoTest, ExcluirNoDetalheVazioDizQueEstaVazio)
{
    EstadoVariaveis().ListaDireitos = {"estoquemultiploexcluir"};
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,descricao,preco) values "
             "('Loja',7,'','Lista sete',0)");
    TTabelasAdmin& t = abrir("EditarEstoquePreco");
    t.Tabela.AbrirDetalhe();
    ASSERT_TRUE(t.Tabela.AuxGen.active());
    ASSERT_TRUE(t.BtExcluirAux->isEnabled());
    t.BtExcluirAux->click();
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, arquivo vazio !!!");
    EXPECT_EQ(mensagens->last().kind, "ERRO");
    EXPECT_EQ(count("select count(*) from estoquepreco"), 1);
}

TEST_F(TelaKitPrecoTest, ExcluirUmUsuarioAvisaQueEleNaoFicaBloqueado)
{
    tabelasVazias({"usuario"});
    db->exec("insert into usuario (usuario) values ('BETO')");
    TTabelasAdmin& t = abrir("EditarUsuarios");
    t.Tabela.ConfirmaExclusao = true;
    mensagens->answer("SIM");
    t.BtExcluir->click();
    ASSERT_GE(mensagens->shown.size(), 2u);
    const auto& aviso = mensagens->shown.at(mensagens->shown.size() - 2);
    EXPECT_EQ(aviso.text,
              "ANA, atenção. Excluir um usuário não bloqueia o mesmo para uso do sistema. Se você "
              "vai atualizar versão use a função de [BLOQUEIO] e não esqueça de desbloqueiar "
              "depois !!!");
    EXPECT_EQ(aviso.title, "Informativo");
    EXPECT_EQ(mensagens->shown.back().text, "ANA, deseja excluir este registro ?");
    EXPECT_EQ(count("select count(*) from usuario"), 0);
}

} // namespace
