#include "movimento_fixture.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "documents/ui/estoque_saida.h"
#include "documents/ui/frete_documento.h"
#include "documents/ui/impressao_movimento.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "schema/table_registry.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "support/widgets/digitar_grade.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The documents screen on a sale of LOJA with one item of P1, as the user finds it.
class TeclasMovimentoTest : public MovimentoTest
{
protected:
    void SetUp() override
    {
        MovimentoTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("delete from tributo");
        db->exec("delete from vendedor");
        EstadoVariaveis().ListaDireitos << "estverestoque" << "estverprodutos" << "vendaver"
                                        << "vendaincluir"
                                        << "vendaalterar"
                                        << "vendaretroativo"
                                        << "compraver"
                                        << "movimentooutrosver"
                                        << "movimentovendedorloginver";
        db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
                 "('LOJA','VN-00000001/a0','1','FULANO',curdate())");
        db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,total,tipo) values "
                 "('LOJA','VN-00000001/a0','P1','PRODUTO P1',1,5,5,'1')");
    }
    void TearDown() override
    {
        InstalarProdutoMovimento({});
        InstalarClienteMovimento({});
        MovimentoTest::TearDown();
    }
    // Selects the grid's column showing the dataset's field (false when the grid does not show it).
    static bool selecionar(QTableView* grade, Dataset& dados, const QString& campo)
    {
        auto* modelo = qobject_cast<DatasetModel*>(grade->model());
        for (int c = 0; c < modelo->columnCount(); ++c) {
            const int f = modelo->fieldIndex(c);
            if (f >= 0 && dados.field(f).name().compare(campo, Qt::CaseInsensitive) == 0) {
                grade->setCurrentIndex(modelo->index(std::max(grade->currentIndex().row(), 0), c));
                grade->setFocus();
                return true;
            }
        }
        return false;
    }
    // F3 (or F4) answered by a user who picks the row whose `coluna` holds `valor`; the lookup's
    // title and condition are kept.
    void consulta(QTableView* grade, Qt::Key tecla, const QString& coluna, const QString& valor)
    {
        dialogos.whenOpened<TF3AjudaSql>([=, this](TF3AjudaSql& f) {
            titulo = f.windowTitle();
            listadas = f.Query.recordCount();
            if (f.Query.locate({coluna}, {valor}))
                f.DbgF3DblClick();
        });
        QTest::keyClick(grade, tecla);
    }
    static QString colunaAtual(QTableView* grade, Dataset& dados)
    {
        const int f = qobject_cast<DatasetModel*>(grade->model())->fieldIndex(grade->currentIndex().column());
        return f >= 0 ? dados.field(f).name().toLower() : QString();
    }
    QString titulo;
    int listadas = -1;
};

// F3 and F4 on the columns of the list and the items grid open their tables' lookups and write
// the chosen row's key into the document or the item.
TEST_F(TeclasMovimentoTest, LookupsOfTheListAndTheItems)
{
    db->exec("insert into natureza (codigo,descricao) values ('5102','VENDA')");
    db->exec("insert into vendedor (nome,tipo,empresa) values ('JOAO','V','LOJA')");
    db->exec("insert into vendedor (nome,tipo,empresa,demissao) values ('DEMITIDO','V','LOJA','2020-01-01')");
    db->exec("insert into tributo (codigo,empresa,descricao) values ('060','LOJA','ST')");
    db->exec("insert into ipi (codigoipi,descricaoipi) values ('50','SAIDA TRIBUTADA')");
    TEstoqueSaida tela;
    Dataset& v = tela.arq().Venda;
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_FALSE(v.isEmpty());
    ASSERT_FALSE(itens.isEmpty());

    const struct
    {
        bool lista;
        Qt::Key tecla;
        const char* coluna;
        const char* busca;
        const char* valor;
        const char* tituloEsperado;
        int linhas; // rows the lookup lists (-1: not checked)
    } casos[] = {
        {true, Qt::Key_F3, "natureza", "Codigo", "5102", "Natureza da Operação", -1},
        // Only salespeople never dismissed.
        {true, Qt::Key_F3, "vendedor", "Nome", "JOAO", "Relação de Funcionários", 1},
        {false, Qt::Key_F3, "sittrib", "Codigo", "060", "Situação tributária", -1},
        {false, Qt::Key_F3, "ipicst", "Codigoipi", "50", "Situação tributária do IPI", -1},
        {false, Qt::Key_F3, "vendedor", "Nome", "JOAO", "Relação de Funcionários", 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        QTableView* grade = c.lista ? tela.DbgVenda : tela.DbgVendaDetalhe;
        Dataset& dados = c.lista ? v : itens;
        if (!selecionar(grade, dados, c.coluna)) {
            ADD_FAILURE() << "column not shown";
            continue;
        }
        titulo.clear();
        listadas = -1;
        consulta(grade, c.tecla, c.busca, c.valor);
        EXPECT_EQ(titulo, QString::fromUtf8(c.tituloEsperado));
        if (c.linhas >= 0) {
            EXPECT_EQ(listadas, c.linhas);
        }
        // Names are kept as the registry's names are written ("Joao").
        EXPECT_EQ(dados.fieldByName(c.coluna).asString().toUpper(), c.valor);
        if (dados.state() != Dataset::State::Browse)
            dados.post();
    }
    EXPECT_EQ(value("select natureza from venda"), "5102");
    EXPECT_EQ(value("select concat(sittrib,'|',ipicst,'|',vendedor) from vendadet"), "060|50|Joao");
}

// An internal entry names its supplier through the supplier lookup as a clerk uses it: the name
// typed narrows the list and Enter takes the row; "Aceite" takes the name typed. Either way the
// document gets the supplier's name and id. The operation natures list their descriptions beside
// their codes, inside the lookup.
TEST_F(TeclasMovimentoTest, InternalEntryTakesItsSupplierFromTheLookup)
{
    db->exec("insert into fornec (id_fornecedor,fantasia) values (43,'NIVARO DISTRIBUIDORA'),"
             "(44,'OUTRO FORNECEDOR')");
    db->exec("insert into natureza (codigo,descricao) values ('1949','OUTRA ENTRADA NAO ESPECIFICADA')");
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','EI-00000001/a0','4','',curdate())");
    EstadoVariaveis().ListaDireitos << "internoentver"
                                    << "internoentalterar"
                                    << "internoentretroativo"
                                    << "aeiincluirfornec";
    TEstoqueSaida tela;
    tela.CbTipo->setCurrentText("Entrada Interna");
    ASSERT_EQ(tela.CbTipo->currentText(), "Entrada Interna");
    Dataset& v = tela.arq().Venda;
    ASSERT_FALSE(v.isEmpty());
    const auto buscar = [&](const std::function<void(TF3AjudaSql&)>& usuario) {
        ASSERT_TRUE(selecionar(tela.DbgVenda, v, "cliente"));
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
            titulo = f.windowTitle();
            usuario(f);
        });
        QTest::keyClick(tela.DbgVenda, Qt::Key_F3);
    };

    buscar([](TF3AjudaSql& f) {
        f.EditF2->clear();
        QTest::keyClicks(f.EditF2, "NIVARO D");
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    EXPECT_EQ(titulo, "Relação de Fornecedores");
    EXPECT_EQ(v.fieldByName("cliente").asString(), "NIVARO DISTRIBUIDORA");
    EXPECT_EQ(v.fieldByName("id_fornecedor").asString(), "43");
    v.cancel();

    buscar([](TF3AjudaSql& f) {
        f.EditF2->clear();
        QTest::keyClicks(f.EditF2, "OUTRO FORNECEDOR");
        f.BtAceitar->click();
        QTest::keyClick(f.EditF2, Qt::Key_Return);
    });
    EXPECT_EQ(v.fieldByName("cliente").asString(), "OUTRO FORNECEDOR");
    EXPECT_EQ(v.fieldByName("id_fornecedor").asString(), "44");
    v.cancel();

    ASSERT_TRUE(selecionar(tela.DbgVenda, v, "natureza"));
    bool descricaoVisivel = false;
    dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
        f.show();
        const int coluna = 1;
        descricaoVisivel = f.Query.fieldCount() >= 2 && !f.DbgF3->isColumnHidden(coluna) &&
                           f.DbgF3->columnViewportPosition(coluna) + f.DbgF3->columnWidth(coluna) <=
                               f.DbgF3->viewport()->width() + 1;
        if (f.Query.locate({"Codigo"}, {"1949"}))
            f.DbgF3->setFocus();
        QTest::keyClick(f.DbgF3, Qt::Key_Return);
    });
    QTest::keyClick(tela.DbgVenda, Qt::Key_F3);
    EXPECT_TRUE(descricaoVisivel) << "the nature's description shows beside its code";
    EXPECT_EQ(v.fieldByName("natureza").asString(), "1949");
    v.cancel();
}

// "Estoque" from the items grid opens the product registry on the item's product and company, a
// purchase's on its price formation; from the list, on no product.
TEST_F(TeclasMovimentoTest, StockButtonOpensTheRegistryOnTheItem)
{
    std::vector<PedidoDocumento> pedidos;
    RegistrarAbridorDocumento("TEstoqueCadastro.Item",
                              [&pedidos](const PedidoDocumento& p) { pedidos.push_back(p); });
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_FALSE(itens.isEmpty());
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "codigo"));
    QApplication::processEvents();
    auto* estoque = tela.findChild<QPushButton*>("BtMenuEstoque");
    estoque->click();
    tela.arq().form.tipoNome = "Compra";
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "codigo"));
    estoque->click();
    ASSERT_TRUE(selecionar(tela.DbgVenda, tela.arq().Venda, "natureza"));
    QApplication::processEvents();
    estoque->click();
    RegistrarAbridorDocumento("TEstoqueCadastro.Item", {});
    ASSERT_EQ(pedidos.size(), 3u);
    const QString codigo = itens.fieldByName("codigo").asString();
    EXPECT_EQ(pedidos[0].registro, codigo);
    EXPECT_EQ(pedidos[0].empresa, itens.fieldByName("empresa").asString());
    EXPECT_TRUE(pedidos[0].pagina.isEmpty());
    EXPECT_EQ(pedidos[1].pagina, "PgCalcularPreco");
    EXPECT_TRUE(pedidos[2].registro.isEmpty());
}

// F3 on a document with no company asks for the company first and opens nothing.
TEST_F(TeclasMovimentoTest, LookupWithoutCompanyAsksForItFirst)
{
    db->exec("update venda set empresa=''");
    db->exec("update vendadet set empresa=''");
    TEstoqueSaida tela;
    ASSERT_FALSE(tela.arq().Venda.isEmpty());
    ASSERT_TRUE(selecionar(tela.DbgVenda, tela.arq().Venda, "natureza"));
    QTest::keyClick(tela.DbgVenda, Qt::Key_F3);
    EXPECT_TRUE(mensagens->saw("defina primeiro a Empresa"));
    EXPECT_TRUE(dialogos.windowsRun.isEmpty()) << dialogos.windowsRun.join(",").toStdString();
    // The item's salesperson is asked for on the list, where the company is typed.
    mensagens->shown.clear();
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, tela.arq().Detalhe(), "vendedor"));
    QTest::keyClick(tela.DbgVendaDetalhe, Qt::Key_F3);
    EXPECT_TRUE(mensagens->saw("defina primeiro a Empresa"));
    EXPECT_EQ(tela.focusWidget(), tela.DbgVenda);
    EXPECT_TRUE(dialogos.windowsRun.isEmpty()) << dialogos.windowsRun.join(",").toStdString();
}

// The customer picker: F3 on the customer writes the one chosen, with its id; on a document with
// a fiscal note it is refused; without the account screen the notice names it.
TEST_F(TeclasMovimentoTest, CustomerPickerOnTheCustomerColumn)
{
    TEstoqueSaida tela;
    Dataset& v = tela.arq().Venda;
    ASSERT_TRUE(selecionar(tela.DbgVenda, v, "cliente"));
    QTest::keyClick(tela.DbgVenda, Qt::Key_F3);
    EXPECT_TRUE(mensagens->saw("TVidaCliente"));
    QStringList pedidos;
    InstalarClienteMovimento(
        [&](const QString& cliente, const QString& empresa, const QString& origem, const QString& modo) {
            pedidos << cliente + "|" + empresa + "|" + origem + "|" + modo;
            return ClienteEscolhidoMovimento{"CICLANO", "77", {}, {}};
        });
    ASSERT_TRUE(selecionar(tela.DbgVenda, v, "cliente"));
    QTest::keyClick(tela.DbgVenda, Qt::Key_F3);
    EXPECT_EQ(pedidos, QStringList{"FULANO|LOJA|movimento|C"});
    EXPECT_EQ(v.fieldByName("cliente").asString(), "CICLANO");
    EXPECT_EQ(v.fieldByName("id_cliente").asString(), "77");
    v.cancel();

    db->exec("update venda set nf='123'");
    v.refresh();
    ASSERT_TRUE(selecionar(tela.DbgVenda, v, "cliente"));
    QTest::keyClick(tela.DbgVenda, Qt::Key_F3);
    EXPECT_TRUE(mensagens->saw("cliente com documento fiscal associado"));
    EXPECT_EQ(pedidos.size(), 1);
}

// Enter walks the list's columns (from the number to the customer, on to the items from the
// last-but-one); Up on a new document, or on a new blank item row, removes it.
TEST_F(TeclasMovimentoTest, EnterWalksTheColumnsAndUpCancelsTheNewRows)
{
    TEstoqueSaida tela;
    Dataset& v = tela.arq().Venda;
    ASSERT_TRUE(selecionar(tela.DbgVenda, v, "numero"));
    QTest::keyClick(tela.DbgVenda, Qt::Key_Return);
    EXPECT_EQ(colunaAtual(tela.DbgVenda, v), "cliente");
    const int colunas = tela.DbgVenda->model()->columnCount();
    tela.DbgVenda->setCurrentIndex(tela.DbgVenda->model()->index(0, colunas - 2));
    tela.DbgVendaDetalhe->setCurrentIndex(tela.DbgVendaDetalhe->model()->index(0, 3));
    QTest::keyClick(tela.DbgVenda, Qt::Key_Return);
    EXPECT_EQ(tela.DbgVendaDetalhe->currentIndex().column(), 0);

    tela.IncluirClick();
    ASSERT_EQ(v.state(), Dataset::State::Insert);
    QTest::keyClick(tela.DbgVenda, Qt::Key_Up);
    EXPECT_EQ(v.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from venda"), 1);

    tela.arq().form.gradeItensAtiva = true;
    tela.arq().Detalhe().append();
    ASSERT_EQ(tela.arq().Detalhe().state(), Dataset::State::Insert);
    QTest::keyClick(tela.DbgVendaDetalhe, Qt::Key_Up);
    EXPECT_EQ(tela.arq().Detalhe().state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from vendadet"), 1);
}

// Enter on an item's last column adds the next item to an unpaid sale; on a paid sale a user who
// may not change paid sales stays on the item.
TEST_F(TeclasMovimentoTest, EnterOnTheLastItemColumnOfAPaidSale)
{
    for (const bool paga : {false, true}) {
        SCOPED_TRACE(paga);
        if (paga)
            db->exec("insert into recpag (empresa,documento,tipo,valorprevisto,cliente) values "
                     "('LOJA','VN-00000001/a0','2',5,'FULANO')");
        TEstoqueSaida tela;
        ASSERT_EQ(tela.arq().RecPag.isEmpty(), !paga);
        QTableView* g = tela.DbgVendaDetalhe;
        g->setCurrentIndex(g->model()->index(0, g->model()->columnCount() - 1));
        QTest::keyClick(g, Qt::Key_Return);
        EXPECT_EQ(tela.arq().Detalhe().state() == Dataset::State::Insert, !paga);
        tela.arq().Detalhe().cancel();
    }
}

// The double click on a sale's items: on a deleted item's price the deleted-record message; on
// the description the product search; on another column the conversion mark, on and off.
TEST_F(TeclasMovimentoTest, DoubleClickOnTheItems)
{
    db->exec("update vendadet set tipo='R'");
    TEstoqueSaida tela;
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_FALSE(itens.isEmpty());
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "precovenda"));
    tela.DuploClick(tela.DbgVendaDetalhe);
    EXPECT_TRUE(mensagens->saw("esse registro está excluído"));
    db->exec("update vendadet set tipo='1'");
    itens.refresh();
    int buscas = 0;
    InstalarProdutoMovimento([&](const QString&, const QString&, const QString&) {
        ++buscas;
        return ProdutoEscolhidoMovimento{};
    });
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "descricao"));
    tela.DuploClick(tela.DbgVendaDetalhe);
    EXPECT_EQ(buscas, 1);
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "qtde"));
    tela.DuploClick(tela.DbgVendaDetalhe);
    EXPECT_EQ(value("select converte from vendadet"), "*");
    tela.DuploClick(tela.DbgVendaDetalhe);
    EXPECT_EQ(value("select trim(converte) from vendadet"), "");
}

// A double click on a sale item's price chooses one of the product's prices only for a user
// holding the type's values right, as typing a price does; without it the price stays.
TEST_F(TeclasMovimentoTest, DoubleClickOnASalePriceAsksTheValuesRight)
{
    db->exec("update vendadet set precovenda=9,total=9");
    // The product's one price this user sees, its sale price of 5, is taken without the window.
    ConfigGeralTemporaria visivel("VisivelPrecoVenda", true);
    const struct
    {
        bool valor;
        const char* preco;
    } casos[] = {{false, "9"}, {true, "5"}};
    for (const auto& caso : casos) {
        auto& direitos = EstadoVariaveis().ListaDireitos;
        direitos.removeAll("vendavalor");
        if (caso.valor)
            direitos << "vendavalor";
        mensagens->shown.clear();
        TEstoqueSaida tela;
        Dataset& itens = tela.arq().Detalhe();
        ASSERT_FALSE(itens.isEmpty());
        ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "precovenda"));
        tela.DuploClick(tela.DbgVendaDetalhe);
        EXPECT_EQ(mensagens->saw("você não tem direito a alterar o preço"), !caso.valor) << caso.valor;
        EXPECT_EQ(ValorSql(itens.fieldByName("precovenda").asFloat()), caso.preco) << caso.valor;
        if (itens.state() != Dataset::State::Browse)
            itens.cancel();
    }
}

// Enter in the open print panel, on its list of layouts or its fields, confirms it as "Siga"
// does: here the complete invoice of a sale without receivables refuses; closed, it prints
// nothing.
TEST_F(TeclasMovimentoTest, EnterInThePrintPanelPrints)
{
    tabelas({"impressaotipo"});
    db->exec("delete from impressaotipo");
    EstadoVariaveis().ListaDireitos << "vendaimprimir";
    ConfigGeralTemporaria tipos("TipoImpressao", QString());
    TEstoqueSaida tela;
    TImpressaoMovimento* painel = tela.Impressao;
    const QString recusa = "Não existe Pagamentos Associados Impossível Imprimir Fatura.";
    for (QWidget* campo : std::initializer_list<QWidget*>{painel->CbTipoListagem, painel->Att}) {
        mensagens->shown.clear();
        painel->PreviewGeralClick(false);
        ASSERT_TRUE(painel->isVisibleTo(&tela));
        const auto fatura = painel->CbTipoListagem->findItems("Fatura Completa", Qt::MatchExactly);
        ASSERT_EQ(fatura.size(), 1);
        painel->CbTipoListagem->setCurrentItem(fatura[0]);
        painel->ModoImprimir = "P";
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_TRUE(mensagens->saw(recusa)) << campo->objectName().toStdString();
        EXPECT_EQ(painel->ModoImprimir, "V");
        painel->SaidaImprimirClick();
        mensagens->shown.clear();
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_FALSE(mensagens->saw(recusa)) << campo->objectName().toStdString();
    }
}

// The product search: a service with no ISS of its own takes the default rate; without the
// product list the notice names it.
TEST_F(TeclasMovimentoTest, ProductSearchFillsTheNewItem)
{
    produto("S1", 0);
    db->exec(QString::fromUtf8("update estoque set tipoproduto='Serviço',iss=0 where codigo='S1'"));
    ConfigGeralTemporaria iss("IssPadrao", "2,5");
    TEstoqueSaida tela;
    tela.findChild<QPushButton*>("VerProdutos")->click();
    EXPECT_TRUE(mensagens->saw("TListaProdutosCaixa"));
    QString condicao;
    InstalarProdutoMovimento([&](const QString& empresa, const QString&, const QString& c) {
        condicao = empresa + "|" + c;
        return ProdutoEscolhidoMovimento{"S1", "FORN-S1"};
    });
    tela.arq().Detalhe().edit();
    tela.findChild<QPushButton*>("VerProdutos")->click();
    EXPECT_EQ(condicao, "LOJA|tipoproduto<>'Consumo'");
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_EQ(itens.state(), Dataset::State::Insert);
    EXPECT_EQ(itens.fieldByName("codigo").asString(), "S1");
    EXPECT_EQ(itens.fieldByName("codigofornecedor").asString(), "FORN-S1");
    EXPECT_DOUBLE_EQ(itens.fieldByName("iss").asFloat(), 2.5);
    itens.cancel();
}

// Dragging the freight panel's title moves the freight panel by what the mouse travelled.
TEST_F(TeclasMovimentoTest, DraggingTheFreightPanelsTitleMovesIt)
{
    TEstoqueSaida tela;
    tela.resize(1000, 700);
    tela.show();
    tela.PnFrete->show();
    QApplication::processEvents();
    auto* titulo = tela.PnFrete->findChild<QLabel*>("Label42");
    ASSERT_NE(titulo, nullptr);
    const QPoint antes = tela.PnFrete->pos();
    QTest::mousePress(titulo, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent mover(QEvent::MouseMove, QPointF(45, 35), titulo->mapToGlobal(QPointF(45, 35)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(titulo, &mover);
    QTest::mouseRelease(titulo, Qt::LeftButton, {}, QPoint(45, 35));
    EXPECT_EQ(tela.PnFrete->pos(), antes + QPoint(40, 30));
    // Another button does not pick it up.
    QTest::mousePress(titulo, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(titulo, Qt::RightButton, {}, QPoint(85, 5));
    EXPECT_EQ(tela.PnFrete->pos(), antes + QPoint(40, 30));
    // An active window gives the panel's first field, the carrier, the focus, which drops the
    // carriers' list down: it goes with the case.
    if (F3ComboSql)
        F3ComboSql->close();
}

// F3 on the description of an item already stored searches for the next item: the product chosen
// fills a new row and the stored one is left as it was; the cursor waits on the quantity.
TEST_F(TeclasMovimentoTest, F3OnAStoredItemsDescriptionSearchesForANewItem)
{
    InstalarProdutoMovimento([](const QString&, const QString&, const QString&) {
        return ProdutoEscolhidoMovimento{"P2", "FORN-P2"};
    });
    TEstoqueSaida tela;
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_EQ(itens.recordCount(), 1);
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "descricao"));
    QTest::keyClick(tela.DbgVendaDetalhe, Qt::Key_F3);
    ASSERT_EQ(itens.state(), Dataset::State::Insert);
    EXPECT_EQ(itens.recordCount(), 2);
    EXPECT_EQ(itens.fieldByName("codigo").asString(), "P2");
    EXPECT_EQ(itens.fieldByName("codigofornecedor").asString(), "FORN-P2");
    EXPECT_EQ(colunaAtual(tela.DbgVendaDetalhe, itens), "qtde");
    EXPECT_EQ(tela.focusWidget(), tela.DbgVendaDetalhe);
    itens.cancel();
    EXPECT_EQ(value("select group_concat(codigo) from vendadet"), "P1");

    // A search left without a choice leaves no blank row behind.
    InstalarProdutoMovimento([](const QString&, const QString&, const QString&) {
        return ProdutoEscolhidoMovimento{};
    });
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "descricao"));
    QTest::keyClick(tela.DbgVendaDetalhe, Qt::Key_F3);
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    EXPECT_EQ(itens.recordCount(), 1);
}

// A code typed into a new item of a consigned return opens the pick of the items still out on
// the consignment: the item picked is linked to the consigned one it gives back and waits for the
// quantity returned; the code typed is never taken as a product of its own.
TEST_F(TeclasMovimentoTest, CodeTypedOnAConsignedReturnPicksTheConsignedItem)
{
    EstadoVariaveis().ListaDireitos << "devconsignacaover"
                                    << "devconsignacaoincluir"
                                    << "devconsignacaoalterar";
    db->exec("insert into venda (empresa,numero,tipo,cliente,data) values "
             "('LOJA','VC-00000001/a0','A','FULANO',curdate()),"
             "('LOJA','CD-00000001/a0','B','FULANO',curdate())");
    db->exec("update venda set placa='VC-00000001/a0' where numero='CD-00000001/a0'");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,codigofornecedor,descricao,unidade,qtde,"
             "precovenda,total) values "
             "('LOJA','VC-00000001/a0','A','P1','789100','PRODUTO P1','UN',3,5,15),"
             "('LOJA','VC-00000001/a0','A','P2','','PRODUTO P2','UN',1,7,7)");
    const QString consignado =
        value("select recno from vendadet where numero='VC-00000001/a0' and codigo='P1'");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    TEstoqueSaida tela;
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.CbTipo->setCurrentText("Devolução Venda Consignada");
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_EQ(tela.arq().Venda.fieldByName("Numero").asString(), "CD-00000001/a0");
    ASSERT_TRUE(itens.isEmpty());
    tela.DbgVendaDetalhe->setFocus();
    tela.BtIncluir->click();
    ASSERT_EQ(itens.state(), Dataset::State::Insert);
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "codigo"));
    dialogos.whenOpened<TF3AjudaSql>([this](TF3AjudaSql& f) {
        titulo = f.windowTitle();
        listadas = f.Query.recordCount();
        if (f.Query.locate({"Codigo"}, {"P1"}))
            f.DbgF3DblClick();
    });
    DigitarNaGrade(tela.DbgVendaDetalhe, "P2");
    TeclaNaGrade(tela.DbgVendaDetalhe, Qt::Key_Return);
    EXPECT_EQ(titulo, "Relação de Itens Consignados na Venda [VC-00000001/a0]");
    EXPECT_EQ(listadas, 2);
    ASSERT_EQ(itens.state(), Dataset::State::Insert);
    EXPECT_EQ(itens.fieldByName("classificacaofiscal").asString(), consignado);
    EXPECT_EQ(itens.fieldByName("codigo").asString(), "P1");
    EXPECT_EQ(itens.fieldByName("codigofornecedor").asString(), "789100");
    EXPECT_DOUBLE_EQ(itens.fieldByName("precovenda").asFloat(), 5);
    EXPECT_DOUBLE_EQ(itens.fieldByName("qtde").asFloat(), 0);
    itens.cancel();
}

// A new consignment return opens the lookup of the consigned sales not yet turned into a sale at
// once. Choosing one saves the return on it, with every default of a new row, and moves on to
// its items; leaving the lookup keeps the new row on the consigned sale's column.
TEST_F(TeclasMovimentoTest, NewConsignedReturnStartsOnTheConsignedSalesLookup)
{
    EstadoVariaveis().ListaDireitos << "devconsignacaover"
                                    << "devconsignacaoincluir"
                                    << "devconsignacaoalterar";
    db->exec("insert into vendedor (nome,tipo,empresa) values ('JOAO','V','LOJA')");
    // A consigned sale as the screen saves it, its object never written (null); one whose object
    // was cleared; one already turned into a sale.
    db->exec("insert into venda (empresa,numero,tipo,cliente,vendedor,data) values "
             "('LOJA','VC-00000001/a0','A','FULANO','JOAO',curdate())");
    db->exec("insert into venda (empresa,numero,tipo,cliente,data,placa) values "
             "('LOJA','VC-00000002/a0','A','BELTRANO',curdate(),'VN-00000001/a0'),"
             "('LOJA','VC-00000003/a0','A','CICRANO',curdate(),'')");
    db->exec("insert into vendadet (empresa,numero,tipo,codigo,descricao,unidade,qtde,precovenda,total) "
             "values ('LOJA','VC-00000001/a0','A','P1','PRODUTO P1','UN',3,5,15)");
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMaqVenTp", &QvDbGlobal().Tmp)); // the sellers' list
    const struct
    {
        const char* escolha; // the consigned sale picked; "" leaves the lookup
    } casos[] = {{"VC-00000001/a0"}, {""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha);
        TEstoqueSaida tela;
        tela.show();
        QApplication::setActiveWindow(&tela);
        tela.CbTipo->setCurrentText("Devolução Venda Consignada");
        ASSERT_EQ(tela.CbTipo->currentText(), "Devolução Venda Consignada");
        tela.arq().UltimaSerieGravada = "U";
        Dataset& v = tela.arq().Venda;
        const QString escolha = QString::fromUtf8(c.escolha);
        titulo.clear();
        QStringList listados;
        dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
            titulo = f.windowTitle();
            for (f.Query.first(); !f.Query.eof(); f.Query.next())
                listados << f.Query.fieldByName("Numero").asString();
            if (!escolha.isEmpty() && f.Query.locate({"Numero"}, {escolha}))
                f.DbgF3DblClick();
            else
                f.reject();
        });
        tela.DbgVenda->setFocus();
        tela.BtIncluir->click();
        EXPECT_EQ(titulo, "Vendas Consignadas");
        listados.sort();
        EXPECT_EQ(listados, (QStringList{"VC-00000001/a0", "VC-00000003/a0"}));
        if (escolha.isEmpty()) {
            EXPECT_EQ(v.state(), Dataset::State::Insert);
            EXPECT_EQ(v.fieldByName("placa").asString(), "");
            EXPECT_EQ(colunaAtual(tela.DbgVenda, v), "placa");
            EXPECT_EQ(tela.focusWidget(), tela.DbgVenda);
            v.cancel();
            continue;
        }
        ASSERT_EQ(v.state(), Dataset::State::Browse);
        const QString numero = v.fieldByName("Numero").asString();
        EXPECT_TRUE(numero.startsWith("CD-")) << numero.toStdString();
        EXPECT_EQ(value("select concat_ws('|',placa,cliente,vendedor,tipo,serie,data=curdate()) from venda "
                        "where numero='" +
                        numero + "'"),
                  "VC-00000001/a0|FULANO|JOAO|B|U|1");
        EXPECT_EQ(tela.focusWidget(), tela.DbgVendaDetalhe);
    }
}

// The batches a sale may take are those still in date on the day the session runs, which is the
// server's date read at login, not the workstation's clock.
TEST_F(TeclasMovimentoTest, BatchLookupOfASaleCountsFromTheSessionsDate)
{
    db->exec("insert into validade (codigo,empresa,lote,saldo,validade) values "
             "('P1','LOJA','L-PERTO',1,date_add(curdate(),interval 2 day)),"
             "('P1','LOJA','L-LONGE',1,date_add(curdate(),interval 30 day))");
    struct DataDaSessao
    {
        QDate antes = DataServidor;
        ~DataDaSessao() { DataServidor = antes; }
    } guarda;
    DataServidor = QDate::currentDate().addDays(10);
    TEstoqueSaida tela;
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "lote"));
    consulta(tela.DbgVendaDetalhe, Qt::Key_F3, "Lote", "L-LONGE");
    EXPECT_EQ(titulo, "Lote de Validade");
    EXPECT_EQ(listadas, 1) << "a batch out of date by the session's day is not offered";
    EXPECT_EQ(itens.fieldByName("lote").asString(), "L-LONGE");
    itens.cancel();
}

// A point typed in the items grid is the decimal comma only where the column holds a number with
// decimals; a description keeps its point.
TEST_F(TeclasMovimentoTest, PointTypedInTheItemsIsACommaOnlyInNumbers)
{
    TEstoqueSaida tela;
    tela.show();
    Dataset& itens = tela.arq().Detalhe();
    const struct
    {
        const char* coluna;
        const char* digitado;
        const char* noCampo;
    } casos[] = {
        {"descricao", ".5", ".5"},
        {"qtde", ".5", ",5"},
        {"precovenda", "2.5", "2,5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.coluna);
        ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, c.coluna));
        DigitarNaGrade(tela.DbgVendaDetalhe, c.digitado);
        QWidget* editor = EditorAberto(tela.DbgVendaDetalhe);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(TextoEditorGrade(editor), c.noCampo);
        TeclaNaGrade(tela.DbgVendaDetalhe, Qt::Key_Escape);
        if (itens.state() != Dataset::State::Browse)
            itens.cancel();
    }
}

// A document that may not be changed only browses: F3 opens no lookup on the list or the items.
TEST_F(TeclasMovimentoTest, ReadOnlyDocumentOpensNoLookup)
{
    db->exec("insert into natureza (codigo,descricao) values ('5102','VENDA')");
    db->exec("insert into tributo (codigo,empresa,descricao) values ('060','LOJA','ST')");
    TEstoqueSaida tela;
    Dataset& v = tela.arq().Venda;
    Dataset& itens = tela.arq().Detalhe();
    v.readOnly = itens.readOnly = true;
    ASSERT_TRUE(selecionar(tela.DbgVenda, v, "natureza"));
    QTest::keyClick(tela.DbgVenda, Qt::Key_F3);
    ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, "sittrib"));
    QTest::keyClick(tela.DbgVendaDetalhe, Qt::Key_F3);
    EXPECT_TRUE(dialogos.windowsRun.isEmpty()) << dialogos.windowsRun.join(",").toStdString();
    EXPECT_EQ(v.state(), Dataset::State::Browse);
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    // A double click on the columns whose double click is their F3 searches nothing either.
    int buscas = 0;
    InstalarProdutoMovimento([&buscas](const QString&, const QString&, const QString&) {
        ++buscas;
        return ProdutoEscolhidoMovimento{};
    });
    for (const char* coluna : {"descricao", "codigo", "vendedor"}) {
        ASSERT_TRUE(selecionar(tela.DbgVendaDetalhe, itens, coluna));
        tela.DuploClick(tela.DbgVendaDetalhe);
        EXPECT_EQ(itens.state(), Dataset::State::Browse) << coluna;
        EXPECT_EQ(itens.recordCount(), 1) << coluna;
    }
    EXPECT_EQ(buscas, 0);
    EXPECT_TRUE(dialogos.windowsRun.isEmpty()) << dialogos.windowsRun.join(",").toStdString();
    v.readOnly = itens.readOnly = false;
}

// Enter on the description of a new item left blank drops the item and goes on to the freight,
// which a sale shows.
TEST_F(TeclasMovimentoTest, EnterOnABlankNewItemGoesOnToTheFreight)
{
    TEstoqueSaida tela;
    QTableView* g = tela.DbgVendaDetalhe;
    g->setCurrentIndex(g->model()->index(0, g->model()->columnCount() - 1));
    QTest::keyClick(g, Qt::Key_Return);
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_EQ(itens.state(), Dataset::State::Insert);
    ASSERT_TRUE(selecionar(g, itens, "descricao"));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    EXPECT_EQ(tela.focusWidget(), tela.DbFrete);
    EXPECT_EQ(count("select count(*) from vendadet"), 1);
}

// A click on a date's caption in the filter panel opens the calendar, and the day chosen goes
// into that date's field.
TEST_F(TeclasMovimentoTest, FilterDateCaptionsOpenTheCalendar)
{
    TEstoqueSaida tela;
    tela.show();
    tela.PnFiltro->show();
    QApplication::processEvents();
    const struct
    {
        const char* rotulo;
        QLineEdit* campo;
        QDate dia;
    } casos[] = {
        {"Lab01", tela.InicioFiltro, QDate(2026, 3, 1)},
        {"Lab02", tela.FimFiltro, QDate(2026, 3, 31)},
        {"LbRet01", tela.FtRetornoInicio, QDate(2026, 4, 2)},
        {"LbRet02", tela.FtRetornoFim, QDate(2026, 4, 30)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        auto* rotulo = tela.PnFiltro->findChild<QPushButton*>(c.rotulo);
        ASSERT_NE(rotulo, nullptr);
        c.campo->setReadOnly(false);
        c.campo->clear();
        bool aberto = false;
        dialogos.whenOpened<TCalendario>([&](TCalendario& calendario) {
            aberto = true;
            calendario.CalendarioData->setSelectedDate(c.dia);
            QTest::mouseClick(calendario.BtOk, Qt::LeftButton);
        });
        QTest::mouseClick(rotulo, Qt::LeftButton);
        EXPECT_TRUE(aberto);
        EXPECT_EQ(c.campo->text(), c.dia.toString("dd/MM/yyyy"));
    }
}

// Clicking into the total discount while an item is being typed stores the item (it is not lost
// on the way to the document's totals), and the edit shows yellow while typed in.
TEST_F(TeclasMovimentoTest, EnteringTheTotalsStoresTheItemBeingTyped)
{
    TEstoqueSaida tela;
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    QTableView* g = tela.DbgVendaDetalhe;
    Dataset& itens = tela.arq().Detalhe();
    ASSERT_TRUE(selecionar(g, itens, "qtde"));
    DigitarNaGrade(g, "3");
    QTest::mouseClick(tela.DbDescontoTotal, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), tela.DbDescontoTotal);
    EXPECT_EQ(itens.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select qtde=3 from vendadet"), "1");
    EXPECT_EQ(tela.DbDescontoTotal->palette().color(QPalette::Base), QColor(255, 255, 128));
    QTest::mouseClick(tela.EdDescontoPercentual, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(tela.DbDescontoTotal->palette().color(QPalette::Base), QColor(255, 255, 128));
}

// The filter button opens the panel with the customer's account and the cancel put aside; Esc
// there leaves the panel and gives both back.
TEST_F(TeclasMovimentoTest, FilterPanelPutsTheCustomerButtonAsideUntilEsc)
{
    TEstoqueSaida tela;
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    auto* cliente = tela.findChild<QPushButton*>("BTMenuCliente");
    ASSERT_NE(cliente, nullptr);
    ASSERT_TRUE(cliente->isEnabled());
    QTest::mouseClick(tela.BtFiltro, Qt::LeftButton);
    ASSERT_TRUE(tela.PnFiltro->isVisible());
    EXPECT_FALSE(cliente->isEnabled());
    EXPECT_FALSE(tela.BtCancelar->isEnabled());
    QTest::keyClick(tela.DbgVenda, Qt::Key_Escape);
    EXPECT_FALSE(tela.PnFiltro->isVisible());
    EXPECT_TRUE(cliente->isEnabled());
    EXPECT_TRUE(tela.BtCancelar->isEnabled());
    // The panel's own "Esc" button does the same.
    QTest::mouseClick(tela.BtFiltro, Qt::LeftButton);
    ASSERT_FALSE(cliente->isEnabled());
    QTest::mouseClick(tela.PnFiltro->findChild<QPushButton*>("SaidaFiltro"), Qt::LeftButton);
    EXPECT_FALSE(tela.PnFiltro->isVisible());
    EXPECT_TRUE(cliente->isEnabled());
    EXPECT_TRUE(tela.BtCancelar->isEnabled());
}

// "Siga" and "Cancel" close the filter panel as its "Esc" does: the document's cancel and the
// customer button come back; in the history the cancel stays off.
TEST_F(TeclasMovimentoTest, EveryWayOutOfTheFilterPanelGivesTheButtonsBack)
{
    tabelas({"movihst", "dethst", "hstconta"});
    for (const bool historico : {false, true}) {
        for (const char* saida : {"FiltroSiga", "CancelaFiltro", "SaidaFiltro"}) {
            TEstoqueSaida tela;
            if (historico)
                tela.HistoricoClick();
            auto* cliente = tela.findChild<QPushButton*>("BTMenuCliente");
            ASSERT_NE(cliente, nullptr);
            tela.FiltroOffClick();
            ASSERT_FALSE(cliente->isEnabled());
            ASSERT_FALSE(tela.BtCancelar->isEnabled());
            tela.PnFiltro->findChild<QPushButton*>(saida)->click();
            EXPECT_TRUE(tela.PnFiltro->isHidden()) << saida;
            EXPECT_TRUE(cliente->isEnabled()) << saida << historico;
            EXPECT_EQ(tela.BtCancelar->isEnabled(), !historico) << saida;
        }
    }
}

// Clicking a title of the list orders by its column and shows the order in the filter's combo,
// so that "Siga" keeps it; a title the combo does not list leaves the combo empty.
TEST_F(TeclasMovimentoTest, TitleClickShowsTheOrderInTheCombo)
{
    TEstoqueSaida tela;
    tela.show();
    Dataset& v = tela.arq().Venda;
    const struct
    {
        const char* campo;
        const char* ordem;
    } casos[] = {
        {"data", "Data"}, {"cliente", "Cliente"}, {"operador", "Usuário"}, {"empresa", ""}, {"maquina", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        tela.CbOrdem->setCurrentText("Recno");
        ASSERT_TRUE(selecionar(tela.DbgVenda, v, c.campo));
        const int coluna = tela.DbgVenda->currentIndex().column();
        auto* titulos = tela.DbgVenda->horizontalHeader();
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                                 titulos->height() / 2));
        EXPECT_EQ(tela.CbOrdem->currentText(), QString::fromUtf8(c.ordem));
        EXPECT_EQ(tela.CampoOrdem.toLower(), c.campo);
    }
}

} // namespace

// Enter in a field of the filter panel or of the freight panel goes on to the next field, as Tab
// does, and types nothing; in the purchase serial it also unchecks "Mostrar 10 Registros".
TEST_F(TeclasMovimentoTest, EnterInThePanelsFieldsGoesOnToTheNextField)
{
    TEstoqueSaida tela;
    tela.resize(1000, 700);
    tela.show();
    tela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    QTest::mouseClick(tela.BtFiltro, Qt::LeftButton);
    ASSERT_TRUE(tela.PnFiltro->isVisible());
    struct Caso
    {
        const char* campo;
        const char* seguinte;
    };
    for (const Caso& c : {Caso{"DocumentoFiltro", "MaquinaFiltro"}, Caso{"RecnoFiltro", "NotaFiscalFiltro"},
                          Caso{"ObsFiltro", "OperadorFiltro"}}) {
        auto* campo = tela.PnFiltro->findChild<QLineEdit*>(c.campo);
        ASSERT_NE(campo, nullptr) << c.campo;
        campo->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), campo) << c.campo;
        QTest::keyClick(campo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), tela.PnFiltro->findChild<QWidget*>(c.seguinte)) << c.campo;
    }
    auto* serial = tela.PnFiltro->findChild<QLineEdit*>("SerialCompra");
    auto* dez = tela.PnFiltro->findChild<QCheckBox*>("Ck10");
    ASSERT_NE(serial, nullptr);
    ASSERT_NE(dez, nullptr);
    dez->setChecked(true);
    serial->setFocus();
    QTest::keyClick(serial, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), serial);
    EXPECT_FALSE(dez->isChecked());
    // Esc there leaves the panel, as in the grids.
    auto* documento = tela.PnFiltro->findChild<QLineEdit*>("DocumentoFiltro");
    documento->setFocus();
    QTest::keyClick(documento, Qt::Key_Escape);
    EXPECT_FALSE(tela.PnFiltro->isVisible());

    tela.PnFrete->show();
    QApplication::processEvents();
    // Entering the carrier drops its list down: it goes with the field.
    if (F3ComboSql)
        F3ComboSql->close();
    tela.PnFrete->ChequeFrete->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tela.PnFrete->ChequeFrete);
    QTest::keyClick(tela.PnFrete->ChequeFrete, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.PnFrete->FormaFrete);
    if (F3ComboSql)
        F3ComboSql->close();
}

// The header column a type masks takes its text through the mask as it is typed: a consigned
// purchase's return date and a transport's freight document; the next type's column is free again.
TEST_F(TeclasMovimentoTest, MaskedHeaderColumnsTakeTheirTextThroughTheMask)
{
    EstadoVariaveis().ListaDireitos << "compraconsignadaver"
                                    << "compraconsignadaretroativo"
                                    << "compraconsignadaalterar"
                                    << "transportesver"
                                    << "transportesretroativo"
                                    << "transportesalterar";
    db->exec(
        "insert into venda (empresa,numero,tipo,cliente,data) values "
        "('LOJA','CC-00000001/a0','F','FULANO',curdate()),('LOJA','TR-00000001/a0','T','FULANO',curdate())");
    TEstoqueSaida tela;
    tela.show();
    Dataset& v = tela.arq().Venda;
    const struct
    {
        const char* tipo;
        const char* digitado;
        const char* naPlaca;
    } casos[] = {
        {"Compra Consignada", "10102027", "10/10/2027"},
        {"Transportes", "5710012345", "57/1/00/12345"},
        {"Venda", "10102027", "10102027"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        tela.CbTipo->setCurrentText(QString::fromUtf8(c.tipo));
        ASSERT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(c.tipo));
        ASSERT_EQ(v.recordCount(), 1);
        ASSERT_TRUE(selecionar(tela.DbgVenda, v, "placa"));
        DigitarNaGrade(tela.DbgVenda, QString::fromLatin1(c.digitado));
        QWidget* editor = EditorAberto(tela.DbgVenda);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(TextoEditorGrade(editor).trimmed(), QString::fromLatin1(c.naPlaca));
        TeclaNaGrade(tela.DbgVenda, Qt::Key_Escape);
        if (v.state() != Dataset::State::Browse)
            v.cancel();
    }
}

// The header column a type widens is as wide as the characters it gives, in the grid's font: the
// object of a sale (10), the link of an internal exit (13), a service order's object (15), a
// consigned return's sale (20); the document's number keeps the grid's own width.
TEST_F(TeclasMovimentoTest, HeaderColumnsTakeTheWidthTheirTypeGives)
{
    EstadoVariaveis().ListaDireitos << "internosaiver"
                                    << "osver"
                                    << "devconsignacaover";
    TEstoqueSaida tela;
    tela.show();
    const auto largura = [&tela](const char* campo) {
        const int coluna = qobject_cast<DatasetModel*>(tela.DbgVenda->model())->columnOfField(campo);
        return coluna < 0 ? -1 : tela.DbgVenda->columnWidth(coluna);
    };
    const int padrao = tela.DbgVenda->horizontalHeader()->defaultSectionSize();
    QList<int> placas;
    for (const char* tipo : {"Venda", "Saída Interna", "Ordem de Serviço", "Devolução Venda Consignada"}) {
        SCOPED_TRACE(tipo);
        tela.CbTipo->setCurrentText(QString::fromUtf8(tipo));
        ASSERT_EQ(tela.CbTipo->currentText(), QString::fromUtf8(tipo));
        placas << largura("placa");
        EXPECT_EQ(largura("numero"), padrao);
    }
    EXPECT_LT(placas.at(0), placas.at(1));
    EXPECT_LT(placas.at(1), placas.at(2));
    EXPECT_LT(placas.at(2), placas.at(3));
    const int caractere = tela.DbgVenda->fontMetrics().averageCharWidth();
    EXPECT_EQ(placas.at(3) - placas.at(0), 10 * caractere);
}
