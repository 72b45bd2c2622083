#include "counter/vidracaria_fixture.h"

#include "core/session/variaveis_estado.h"
#include "counter/ui/dialogos_balcao.h"
#include "counter/ui/tela_balcao.h"
#include "counter/ui/vidracaria_tela.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/cups_fixture.h"
#include "printing/printer_list.h"
#include "printing/ui/printer_choice.h"
#include "support/widgets/digitar_grade.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The glazing calculator over the private server and, for its measurement sheet, a raw queue
// of the private print scheduler whose captured bytes are the sheet.
class VidracariaTelaTest : public VidracariaBaseTest
{
protected:
    void TearDown() override
    {
        if (tela) {
            mensagens->answer("SIM");
            tela->close();
            delete tela.data();
        }
        // The raw printer keeps the queue it last opened; the next case's queue is another.
        PrintDos().PrinterName.clear();
        RemoverFilasCaptura(filas_);
        EstadoVariaveis().ListaConfigLocal.clear();
        BalcaoTest::TearDown();
    }
    // A piece typed into the grid as a clerk does: a new row (Insert) unless one is being typed,
    // the code, Enter over the description, the quantity, the measures, and Enter over the
    // computed columns, which saves the row on the last one.
    static void digitar(TVidracaria& j, const char* codigo, const char* qtde, const char* altura,
                        const char* largura)
    {
        ctrlTDBGrid* g = j.DbgVidro;
        g->setFocus();
        if (j.Vidro().state() == Dataset::State::Browse)
            TeclaNaGrade(g, Qt::Key_Insert);
        g->setCurrentIndex(g->model()->index(g->currentIndex().row(), 0));
        for (const char* texto : {codigo, "", qtde, altura, largura}) {
            if (*texto)
                DigitarNaGrade(g, QString::fromUtf8(texto));
            TeclaNaGrade(g, Qt::Key_Return);
        }
        for (int i = 0; i < 3; ++i)
            TeclaNaGrade(g, Qt::Key_Return);
    }
    int pecasGravadas() { return count("select count(*) from " + db->name() + "tmp.tempvidroa0"); }
    QString filaPadrao() { return FilaCapturaPadraoDoCaso("VidracariaTelaTest", filas_); }
    QPointer<TCaixaBalcao> tela;

private:
    QStringList filas_;
};

// The sheet printed from the counter: the company without accents in condensed print, the
// customer and salesperson of the counter, the delivery date typed, one line per piece with
// its measures, the area charged and the price, each line ended as the raw printer ends it.
TEST_F(VidracariaTelaTest, MeasurementSheetReachesTheRawQueueAsDescribed)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    const QString saida = filaPadrao();
    ajuste("Empresa", "VIDRAÇARIA SÃO JOÃO");
    TVidracaria j;
    j.Abrir({"JOAO", "B", {}, {}, {}, {}});
    EXPECT_TRUE(j.BtOrcar->isVisibleTo(&j));
    digitar(j, "V1", "2", "1,95", "1,00");
    // The second piece's "." becomes the decimal comma.
    digitar(j, "V1", "1", "0.5", "0.333");
    ASSERT_EQ(pecasGravadas(), 2);
    ASSERT_EQ(j.DbgVidro->model()->rowCount(), 2);
    EXPECT_EQ(j.DbgVidro->model()->index(1, 3).data().toString(), "0,5");
    EXPECT_EQ(j.DbgVidro->model()->index(0, 5).data().toString(), "4,40"); // 1,95 charged as 2,20
    j.VidroDataEntrega->setText("20/12/26 10:30");
    j.VidroImprimir->click();
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();

    QByteArray esperado;
    const auto linha = [&esperado](const QByteArray& l) { esperado += l + "\n\r"; };
    for (int i = 0; i < 3; ++i)
        linha(" ");
    linha("\x0f" + QByteArray(30, ' ') + "VIDRACARIA SAO JOAO");
    linha("");
    linha(QByteArray(30, ' ') + "Medicoes para Corte");
    linha("");
    linha("Cliente:MARIA");
    linha("Vendedor:JOAO");
    linha("Previsao Entrega:20/12/26 10:30");
    linha("");
    linha("  Qtde  |            Descricao              | Altura | Largura | Metro | Total ");
    linha("");
    // 1,95 high is charged 2,20; ×1,00 ×2 pieces: 4,40 m² at 50,00.
    linha("       2|VIDRO 4MM                          | 1,950 |  1,000|   4,40| 220,00");
    // 0,5 × 0,333 charged as 0,5 × 0,4 (the product's tenth): 0,20 m² at 50,00.
    linha("       1|VIDRO 4MM                          | 0,500 |  0,333|   0,20|  10,00");
    linha("");
    for (int i = 0; i < 10; ++i)
        linha("");
    const QByteArray impresso = EsperarSaidaCups(saida);
    const QList<QByteArray> linhasImpressas = impresso.split('\n'), linhasEsperadas = esperado.split('\n');
    for (qsizetype i = 0; i < std::max(linhasImpressas.size(), linhasEsperadas.size()); ++i)
        EXPECT_EQ(linhasImpressas.value(i).toStdString(), linhasEsperadas.value(i).toStdString())
            << "line " << i;
}

// The sheet printed from the counter names the sale's customer and salesperson: after a quote
// was captured they are the quote's, not the ones the counter started the sale with.
TEST_F(VidracariaTelaTest, MeasurementSheetNamesTheSalesCustomerAndSalesperson)
{
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZEFRA_TEST_CUPS_OUT"))
        GTEST_SKIP() << "no private print scheduler: run through tools/test";
    const QString saida = filaPadrao();
    EstadoVariaveis().ListaConfigLocal = {"cortevisivel"};
    ajusteMaquina("BalcaoCliente", "MARIA");
    ajusteMaquina("BalcaoVendedor", "JOAO");
    db->exec("insert into vendedor (empresa,nome,percentual) values ('LOJA','PEDRO',0)");
    db->exec("insert into os (empresa,numero,tipo,maquina,cliente,vendedor,total,data) values "
             "('LOJA','OR-00000042/a0','3','a0','JOSE','PEDRO',50,'2026-12-14')");
    db->exec("insert into osdet (empresa,numero,maquina,codigo,descricao,qtde,precovenda,total,tipo) "
             "values ('LOJA','OR-00000042/a0','a0','V1','VIDRO 4MM',1,50,50,'')");
    tela = new TCaixaBalcao;
    tela->show();
    dialogos.whenOpened<TCaixaCapturarOrcamento>([&](TCaixaCapturarOrcamento& d) {
        mensagens->answer("SIM");
        QTest::keyClicks(d.OrcamentoNumero, "42");
        for (QLineEdit* campo : {d.OrcamentoNumero, d.OrcamentoData, d.OrcamentoNome})
            QTest::keyClick(campo, Qt::Key_Return);
    });
    tela->findChild<QPushButton*>("BtCapturarOr")->click();
    ASSERT_EQ(tela->NomeCliente->text().trimmed(), "JOSE");
    ASSERT_EQ(tela->NomeVendedor->text().trimmed(), "PEDRO");
    mensagens->shown.clear();
    bool aberto = false;
    dialogos.whenOpened<TVidracaria>([&](TVidracaria& j) {
        aberto = true;
        digitar(j, "V1", "1", "1", "1");
        ASSERT_EQ(pecasGravadas(), 1);
        j.VidroImprimir->click();
        j.reject();
    });
    tela->findChild<QPushButton*>("BtVidro")->click();
    ASSERT_TRUE(aberto);
    EXPECT_TRUE(mensagens->shown.empty()) << mensagens->last().text.toStdString();
    QList<QByteArray> impressas;
    for (const QByteArray& l : EsperarSaidaCups(saida).split('\n'))
        impressas << l.trimmed();
    EXPECT_TRUE(impressas.contains("Cliente:JOSE")) << impressas.join('|').toStdString();
    EXPECT_TRUE(impressas.contains("Vendedor:PEDRO")) << impressas.join('|').toStdString();
    EstadoVariaveis().ListaConfigLocal.clear();
}

// What the grid refuses as the row is typed or saved: an unknown code cancels the row with its
// message; a piece without height or width stays in the grid, on the column to mend.
TEST_F(VidracariaTelaTest, TheGridRefusesWhatCannotBeCut)
{
    struct Caso
    {
        const char *codigo, *altura, *largura, *mensagem, *coluna;
        bool linhaFica;
    };
    for (const Caso& c : {Caso{"XX", "1", "1", ", produto não encontrado !!!", "", false},
                          Caso{"V1", "0", "1", ", Altura não pode ficar zerada !!!", "altura", true},
                          Caso{"V1", "1", "0", ", Largura não pode ficar zerada !!!", "largura", true}}) {
        SCOPED_TRACE(c.mensagem);
        TVidracaria j;
        j.Abrir({"JOAO", "B", {}, {}, {}, {}});
        mensagens->shown.clear();
        digitar(j, c.codigo, "1", c.altura, c.largura);
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem))) << mensagens->last().text.toStdString();
        EXPECT_EQ(pecasGravadas(), 0);
        EXPECT_EQ(j.Vidro().state() == Dataset::State::Insert, c.linhaFica);
        if (*c.coluna) {
            EXPECT_EQ(j.DbgVidro->nomeCampo(j.DbgVidro->currentIndex().column()).toLower(), c.coluna);
        }
    }
    // "Centro" shows the last measure typed as it is charged, to the thousandth: just past a whole
    // metre the tenth's rounding leaves it as typed; 0,95 goes up to the whole metre.
    for (const auto& [largura, centro] : {std::pair{"1,005", "1,005"}, std::pair{"0,95", "1"}}) {
        TVidracaria j;
        j.Abrir({"JOAO", "B", {}, {}, {}, {}});
        digitar(j, "V1", "1", "1", largura);
        EXPECT_EQ(j.EdCentro->text(), centro) << largura;
    }
    // Esc leaves the calculator.
    TVidracaria j;
    j.Abrir({"JOAO", "B", {}, {}, {}, {}});
    j.show();
    TeclaNaGrade(j.DbgVidro, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
}

// A piece whose product has left the registry computes nothing when a measure changes: the areas
// and the price of one piece stay as last computed, and the row saves with them.
TEST_F(VidracariaTelaTest, MedidaDePecaSemProdutoNaoRecalcula)
{
    TVidracaria j;
    j.Abrir({"JOAO", "B", {}, {}, {}, {}});
    digitar(j, "V1", "1", "1,03", "1,03");
    ASSERT_EQ(pecasGravadas(), 1);
    const QString tabela = db->name() + "tmp.tempvidroa0";
    EXPECT_EQ(value("select cast(cobrar as double) from " + tabela), "1.21");
    db->exec("delete from estoque where codigo='V1'");
    Dataset& d = j.Vidro();
    d.first();
    d.edit();
    d.fieldByName("largura").setAsFloat(2.5);
    EXPECT_DOUBLE_EQ(d.fieldByName("cobrar").asFloat(), 1.21);
    EXPECT_DOUBLE_EQ(d.fieldByName("base").asFloat(), 60.5);
    d.post();
    EXPECT_EQ(
        value("select concat_ws('|',cast(largura as double),cast(cobrar as double),cast(total as double)) "
              "from " +
              tabela),
        "2.5|1.21|60.5");
}

// The counter's glass button, shown by the machine's option, needs the customer and the
// salesperson; the calculator refuses a piece without a price per m² with its message, and
// "&Cortar" puts the pieces into the counter's sale, asking whether to clear them.
TEST_F(VidracariaTelaTest, CounterGlassButtonPutsThePiecesIntoTheSale)
{
    EstadoVariaveis().ListaConfigLocal = {"cortevisivel"};
    // The machine's default customer and salesperson start the sale.
    ajusteMaquina("BalcaoCliente", "MARIA");
    ajusteMaquina("BalcaoVendedor", "JOAO");
    tela = new TCaixaBalcao;
    tela->show();
    auto* vidro = tela->findChild<QPushButton*>("BtVidro");
    ASSERT_NE(vidro, nullptr);
    EXPECT_TRUE(vidro->isVisible());
    // Without a customer the customer choice opens (here the notice that names it) and the
    // calculator does not; without a salesperson, the salesperson choice.
    const QString cliente = tela->NomeCliente->text();
    tela->NomeCliente->clear();
    vidro->click();
    EXPECT_TRUE(mensagens->saw("a função [TVidaCliente.VidaMostrar] não está disponível"))
        << mensagens->last().text.toStdString();
    tela->NomeCliente->setText(cliente);
    const QString vendedor = tela->NomeVendedor->text();
    tela->NomeVendedor->clear();
    liberacao->vendedoresOferecidos = {"nenhuma consulta"};
    liberacao->vendedorEscolhido.clear();
    vidro->click();
    EXPECT_NE(liberacao->vendedoresOferecidos, QStringList{"nenhuma consulta"});
    tela->NomeVendedor->setText(vendedor);
    dialogos.whenOpened<TVidracaria>([this](TVidracaria& j) {
        EXPECT_FALSE(j.BtOrcar->isHidden());
        digitar(j, "V0", "1", "1", "1");
        EXPECT_TRUE(mensagens->saw("ANA, o produto [V0] está sem preço por metro quadrado"))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(pecasGravadas(), 0);
        // The refused row stays on the screen to be mended: another code and it is saved.
        digitar(j, "V1", "1", "1", "1");
        ASSERT_EQ(pecasGravadas(), 1);
        mensagens->answer("NAO"); // keep the pieces
        j.VidroTransferir->click();
    });
    vidro->click();
    EXPECT_TRUE(mensagens->saw("ANA, deseja apagar todos os registros ?"));
    EXPECT_EQ(value("select concat_ws('|',codigo,cast(total as double),cast(qtde as double),vendedor,tipo) "
                    "from itbalcaoa0"),
              "V1|50|1|JOAO|B");
    EXPECT_EQ(count("select count(*) from " + db->name() + "tmp.tempvidroa0"), 1);
    EXPECT_EQ(tela->caixa().BalcaoMaq.recordCount(), 1);

    EstadoVariaveis().ListaConfigLocal.clear();
    QPointer<TCaixaBalcao> sem = new TCaixaBalcao;
    EXPECT_TRUE(sem->findChild<QPushButton*>("BtVidro")->isHidden());
    delete sem.data();
}

// The pieces are priced by the sale's price type, as the products typed at the counter are: a
// counter selling at the resale price hands on glass at the product's resale price per m².
TEST_F(VidracariaTelaTest, CounterPiecesTakeTheSalesPriceType)
{
    EstadoVariaveis().ListaConfigLocal = {"cortevisivel"};
    ajusteMaquina("BalcaoCliente", "MARIA");
    ajusteMaquina("BalcaoVendedor", "JOAO");
    db->exec("update estoque set precorevenda=40 where codigo='V1'");
    tela = new TCaixaBalcao;
    tela->show();
    // "Todos" first, then the sale, promotion, resale and resale promotion prices.
    tela->CbTipoPreco->setCurrentIndex(3);
    tela->CbTipoPrecoChange();
    ASSERT_EQ(tela->caixa().venda.tipoPreco, "3");
    dialogos.whenOpened<TVidracaria>([this](TVidracaria& j) {
        digitar(j, "V1", "1", "1", "1");
        ASSERT_EQ(pecasGravadas(), 1);
        EXPECT_EQ(value("select concat_ws('|',cast(unitario as double),cast(total as double)) from " +
                        db->name() + "tmp.tempvidroa0"),
                  "40|40");
        mensagens->answer("SIM");
        j.VidroTransferir->click();
    });
    tela->findChild<QPushButton*>("BtVidro")->click();
    EXPECT_EQ(value("select concat_ws('|',codigo,cast(precovenda as double),cast(total as double)) from "
                    "itbalcaoa0"),
              "V1|40|40");
    EstadoVariaveis().ListaConfigLocal.clear();
}

} // namespace
