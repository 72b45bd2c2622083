/*
 * Drives the label, settings and listing screens through their own widgets and checks what they
 * leave in the tables, in the recorded messages and on the rendered pages. Rows go into the
 * database before a screen is loaded with Carregar or FormShow, so the order of seeding and
 * loading matters. Windows that open during a click or an edit are answered by callbacks handed to
 * dialogos beforehand. Handlers are sometimes called directly where setting a value in code would
 * not bring the user's event with it.
 */
#include "products/etiquetas_fixture.h"

#include "support/ajuda_teste.h"

#include "core/session/company_lists.h"
#include "core/session/variaveis_estado.h"
#include "platform/report/report_preview.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/designer_relatorio.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "products/ui/labels/codigo_barra.h"
#include "products/ui/labels/config_etiqueta.h"
#include "products/ui/listings/estoque_impressao.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "widgets/editores_grade.h"
#include "widgets/screen_helpers.h"

#include "platform/ui/silent_abort.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Adds one product to the base fixture for the screens to look up: code 0001, factory code F1,
// price 5 and promotional price 4. The later expectations such as F1|Dipirona|5.00|4.00 come from
// this row.
class TelasEtiquetaTest : public EtiquetasTest
{
protected:
    // The base set-up runs first because the inserts need its database. A skip raised there ends
    // the base function alone, so IsSkipped has to be asked here before db is used.
    void SetUp() override
    {
        EtiquetasTest::SetUp();
        if (IsSkipped())
            return;
        // The recno of 1 matters: the related-unit rows of a later test point at this product
        // through id_estoque=1.
        db->exec(
            "insert into estoque (recno,empresa,codigo,codigofornecedor,descricao,precovenda,precopromocao) "
            "values (1,'LOJA','0001','F1','Dipirona',5,4)");
        // Matches the empresa column of the rows these tests insert, so the session's company and
        // the data agree.
        EmpresaLocal = "LOJA";
    }
};

} // namespace

TEST_F(TelasEtiquetaTest, TelaDeEtiquetasCarregaConfiguracaoELimpaLinhasSemDescricao)
{
    // The stored flag and the box have opposite senses: imprimepreco='T' means prices are printed,
    // so CkSemPreco must come up unchecked.
    db->exec("update configgrla0 set "
             "impressorabarra='Genérica',imprimepreco='T',etqfonte=9,imprimeprecoacima='F'");
    etiqueta("0001", "2");
    // Inserted straight into the table with a blank description. Carregar has to delete it, which
    // is why both the screen's record count and the table's own count are expected to be 1.
    db->exec("insert into " + tmp(TabelaListaEtiquetas()) + " (codigo,qtde,descricao) values ('X',1,'')");
    TCodigoBarra tela;
    tela.Carregar();
    EXPECT_EQ(tela.EdImpressoraBarra->text(), QString::fromUtf8("Genérica"));
    EXPECT_FALSE(tela.CkSemPreco->isChecked());
    EXPECT_EQ(tela.FontSize->text(), "9");
    EXPECT_FALSE(tela.CkImprimaPrecoAcima->isChecked());
    EXPECT_TRUE(tela.CkImprimaPrecoAbaixo->isChecked());
    EXPECT_EQ(tela.CpEtiqueta().recordCount(), 1);
    EXPECT_EQ(count("select count(*) from " + tmp(TabelaListaEtiquetas())), 1);

    // setText moves no focus, so the exit handler is called by hand. A size of 2 comes back as 4.
    tela.FontSize->setText("2");
    tela.FontSizeExit(tela.FontSize);
    EXPECT_EQ(tela.FontSize->text(), "4");
}

// The right button on a box, a button or the grid opens the operational help at its topic.
TEST_F(TelasEtiquetaTest, BotaoDireitoAbreAAjuda)
{
    AjudaDoTeste ajuda;
    TCodigoBarra tela;
    // The signal is emitted directly, so no window has to be shown and no mouse position matters.
    // The element type is spelled out because a braced list of pointers to different widget
    // classes has no common type to deduce.
    for (QWidget* w :
         std::initializer_list<QWidget*>{tela.EdImpressoraBarra, tela.BtSiga, tela.DbgCpEtiqueta})
        emit w->customContextMenuRequested({});
    EXPECT_EQ(ajuda.abertas.size(), 3) << ajuda.abertas.join(' ').toStdString();
}

// The grid paints its cells white, the columns not typed silver and the focused cell yellow; the
// option boxes are light yellow while typed in and white again when left.
TEST_F(TelasEtiquetaTest, TelaDeEtiquetasPintaCelulasECaixasEmDigitacao)
{
    etiqueta("0001", "2");
    TCodigoBarra tela;
    tela.Carregar();
    // The colours are asked of the grid's delegate instead of being read from painted pixels, so
    // the test stops here if the grid carries another kind of delegate.
    const auto* cores = dynamic_cast<CoresEditoresGrade*>(tela.DbgCpEtiqueta->itemDelegate());
    ASSERT_NE(cores, nullptr);
    QAbstractItemModel* modelo = tela.DbgCpEtiqueta->model();
    // Each entry gives a column, whether its cell has the focus, and the background expected.
    // Column 3 stands twice to show that focus wins: silver at rest, yellow when focused.
    const struct
    {
        int coluna;
        bool focada;
        QColor fundo;
    } celulas[] = {{0, false, Qt::white},
                   {4, false, Qt::white},
                   {3, false, QColor(192, 192, 192)}, // the description is not typed
                   {5, false, QColor(192, 192, 192)}, // nor the sale price
                   {3, true, Qt::yellow}};
    for (const auto& c : celulas)
        EXPECT_EQ(cores->fundo(modelo->index(0, c.coluna), c.focada), c.fundo) << c.coluna << c.focada;

    // The focus events are sent straight to each box, so the screen need not be visible or active.
    // Base is the palette role a line edit fills its background with.
    for (QLineEdit* caixa : {tela.FontSize, tela.FontPreco, tela.EdPrecoVenda}) {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(caixa, &entra);
        EXPECT_EQ(caixa->palette().color(QPalette::Base), CorEntrada);
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(caixa, &sai);
        EXPECT_EQ(caixa->palette().color(QPalette::Base), QColor(Qt::white));
    }
}

TEST_F(TelasEtiquetaTest, CodigoDigitadoPreencheALinhaEQuantidadeMenorQueUmERecusada)
{
    // The row starts with a code that estoque does not hold and a quantity of 1, so anything the
    // lookup fills in later is easy to tell from what was there.
    etiqueta("9999", "1");
    TCodigoBarra tela;
    tela.Carregar();
    // Writing through the model stands for typing in a grid cell. Columns 0 and 1 are the product
    // and factory codes, 4 the quantity, 5 the sale price and 6 the unit price.
    QAbstractItemModel* modelo = tela.DbgCpEtiqueta->model();
    // An unknown code keeps the row as it was.
    EXPECT_TRUE(modelo->setData(modelo->index(0, 0), "7777"));
    // setData returned true even for the unknown code, so the refusal shows only in this message
    // and in the unchanged row below.
    EXPECT_TRUE(mensagens->saw(QString::fromUtf8("ANA código não encontrado !!!")));
    EXPECT_EQ(value("select codigo from " + tmp(TabelaListaEtiquetas())), "9999");

    EXPECT_TRUE(modelo->setData(modelo->index(0, 0), "0001"));
    EXPECT_EQ(
        value("select concat(codigofornecedor,'|',descricao,'|',round(precovenda,2),'|',round(qtde)) from " +
              tmp(TabelaListaEtiquetas())),
        "F1|Dipirona|5.00|1");
    EXPECT_EQ(modelo->data(modelo->index(0, 5)).toString(), "5,00") << "money as #,##0.00";
    // Numbers are typed with a decimal comma: 1234,5 is displayed as 1.234,50 and reaches the
    // table as 1234.50.
    EXPECT_TRUE(modelo->setData(modelo->index(0, 6), "1234,5"));
    EXPECT_EQ(modelo->data(modelo->index(0, 6)).toString(), "1.234,50");
    EXPECT_EQ(value("select round(precounitario,2) from " + tmp(TabelaListaEtiquetas())), "1234.50");
    // The factory code looks the product up the same way.
    EXPECT_TRUE(modelo->setData(modelo->index(0, 1), "F1"));
    EXPECT_EQ(value("select codigo from " + tmp(TabelaListaEtiquetas())), "0001");

    mensagens->shown.clear();
    // 0,4 is above zero and is still refused, this time with setData returning false. The table
    // must keep the quantity of 1.
    EXPECT_FALSE(modelo->setData(modelo->index(0, 4), "0,4"));
    EXPECT_TRUE(mensagens->saw(QString::fromUtf8("ANA, quantidade não pode ser menor ou igual a zero !!!")));
    EXPECT_EQ(value("select round(qtde) from " + tmp(TabelaListaEtiquetas())), "1");
}

TEST_F(TelasEtiquetaTest, TituloDaColunaOrdenadaEmDestaque)
{
    etiqueta("0002", "3");
    etiqueta("0001", "1");
    TCodigoBarra tela;
    tela.Carregar();
    // The header needs real geometry before it can be clicked, so the screen is sized wide enough
    // to hold the fifth column and then shown.
    tela.resize(1000, 640);
    tela.show();
    const QColor destaque(0, 128, 0);
    EXPECT_EQ(tela.DbgCpEtiqueta->titulo(0).cor, destaque) << "the first column on opening";
    QHeaderView* titulos = tela.DbgCpEtiqueta->horizontalHeader();
    // The click goes to the viewport, which is the widget that receives a header's mouse events.
    // It lands five pixels inside the section because the edge of a section can act as its resize
    // handle.
    QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                      QPoint(titulos->sectionViewportPosition(4) + 5, titulos->height() / 2));
    EXPECT_EQ(tela.DbgCpEtiqueta->titulo(4).cor, destaque);
    EXPECT_NE(tela.DbgCpEtiqueta->titulo(0).cor, destaque);
    // The rows went in as 0002 with quantity 3 and then 0001 with quantity 1; ascending by
    // quantity, 0001 is the current record.
    EXPECT_EQ(tela.CpEtiqueta().fieldByName("codigo").asString(), "0001") << "ordered by the quantity";
    tela.close();
}

TEST_F(TelasEtiquetaTest, ProdutoComUnidadesRelacionadasPerguntaAUnidadeDaEtiqueta)
{
    tabelasVazias({"estoqueunidade"});
    // Two units of product 1: the box at row 0 of the choice and the pack at row 1. The pack's
    // description is blank on purpose, to test which text the label keeps.
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda,"
        "precopromocao) values ('LOJA',1,'CX',12,'CX12','Dipirona caixa',50,45),"
        "('LOJA',1,'PC',6,'PC6','',28,26)");
    // This product has no unit rows, and neither a factory code nor a promotional price is given
    // for it.
    db->exec(
        "insert into estoque (recno,empresa,codigo,descricao,precovenda) values (2,'LOJA','0002','Gaze',3)");
    etiqueta("9999", "1");
    TCodigoBarra tela;
    tela.Carregar();
    QAbstractItemModel* modelo = tela.DbgCpEtiqueta->model();
    const QString linha = "select concat(codigofornecedor,'|',descricao,'|',round(precovenda,2),'|',"
                          "round(precopromocao,2)) from " +
                          tmp(TabelaListaEtiquetas());
    // Picks the unit on that row of the choice, or with -1 leaves it with Esc; counts the choices.
    int escolhas = 0;
    // Registers the answer to the next choice window, so it has to be called before the setData
    // that opens it. linhaUnidade is captured by value because the callback runs after this lambda
    // has returned, while escolhas is a local of the test and outlives both.
    auto escolher = [&](int linhaUnidade) {
        dialogos.whenOpened<TEstoqueUnidadeRelacionada>(
            [&, linhaUnidade](TEstoqueUnidadeRelacionada& escolha) {
                ++escolhas;
                if (linhaUnidade < 0) {
                    escolha.reject();
                    return;
                }
                // The row has to be current before Escolher is called, since that call is given no
                // row of its own.
                escolha.DbgEstoqueUnidade->setCurrentIndex(
                    escolha.DbgEstoqueUnidade->model()->index(linhaUnidade, 0));
                escolha.Escolher();
            });
    };

    // The pack: its own code and prices; its blank description keeps the product's.
    escolher(1);
    EXPECT_TRUE(modelo->setData(modelo->index(0, 0), "0001"));
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(value(linha), "PC6|Dipirona|28.00|26.00");
    // The box brings its description too.
    escolher(0);
    EXPECT_TRUE(modelo->setData(modelo->index(0, 0), "0001"));
    EXPECT_EQ(value(linha), "CX12|Dipirona caixa|50.00|45.00");
    // Esc keeps the product's own unit.
    escolher(-1);
    // The row still holds the box's values at this point. Leaving the choice with Esc must put
    // back the product's F1, 5.00 and 4.00, so a lookup refreshes the row even when no unit is
    // picked.
    EXPECT_TRUE(modelo->setData(modelo->index(0, 0), "0001"));
    EXPECT_EQ(escolhas, 3);
    EXPECT_EQ(value(linha), "F1|Dipirona|5.00|4.00");
    // A product without related units asks nothing.
    EXPECT_TRUE(modelo->setData(modelo->index(0, 0), "0002"));
    EXPECT_EQ(escolhas, 3);
    // SQL concat yields NULL as soon as one part is NULL, so this also shows that the missing
    // factory code and promotional price are written as an empty text and a zero.
    EXPECT_EQ(value(linha), "|Gaze|3.00|0.00");
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(TelasEtiquetaTest, GerarSerialTrocaALinhaDoDocumentoPorUmaPorNumeroDeSerie)
{
    // The last argument is the document number that seriecp.numero is matched with. CP-1 has three
    // serial numbers, equal to the quantity of 3 on this row.
    etiqueta("0001", "3", 5, "Dipirona", "F1", "CP-1");
    etiqueta("0001", "1", 5, "Dipirona", "F1", "CP-2"); // a document without serial numbers
    db->exec("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-1','0001','S1'),"
             "('LOJA','CP-1','0001','S2'),('LOJA','CP-1','0001','S3')");
    TCodigoBarra tela;
    tela.Carregar();
    tela.BtEtiquetaSerialClick();
    // Each row reads code/factory code/lot:quantity. The CP-1 row is gone and S1, S2 and S3 stand
    // in its place, each with the serial in both code columns and a quantity of 1, while the CP-2
    // row is untouched.
    EXPECT_EQ(
        value("select group_concat(concat(codigo,'/',codigofornecedor,'/',ifnull(lote,''),':',round(qtde)) "
              "order by codigo) from " +
              tmp(TabelaListaEtiquetas())),
        "0001/F1/:1,S1/S1/Serie:1,S2/S2/Serie:1,S3/S3/Serie:1");
    // A second press adds nothing.
    tela.BtEtiquetaSerialClick();
    EXPECT_EQ(count("select count(*) from " + tmp(TabelaListaEtiquetas())), 4);
}

TEST_F(TelasEtiquetaTest, ConfiguracaoMostraOsCamposDoLayoutEGrava)
{
    // Only one of the two templates is active. It is expected as the eleventh and last layout, and
    // the inactive one must not be offered.
    db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
             "('etiquetas','Gondola Grande','gondola.fr3','S'),('etiquetas','Antiga','antiga.fr3','N')");
    TEstoqueConfigEtiqueta tela;
    tela.FormShow();
    QStringList layouts;
    for (int i = 0; i < tela.CbTermica->count(); ++i)
        layouts << tela.CbTermica->itemText(i);
    EXPECT_EQ(layouts.size(), 11);
    EXPECT_EQ(layouts.last(), "Gondola Grande");
    EXPECT_EQ(tela.DbQtde->text(), "12") << "a new machine's defaults";

    tela.CbTermica->setCurrentText("JetForm - 3 Linhas");
    // isHidden reports whether a widget itself was hidden, so it works here although the window is
    // not put on screen; isVisible would be false for every box.
    EXPECT_TRUE(tela.DbAlturaBarra->isHidden());
    EXPECT_FALSE(tela.DbQtde->isHidden());
    EXPECT_TRUE(tela.CbTipoEANcodbarra->isHidden());
    tela.CbTermica->setCurrentText(QString::fromUtf8("Genérica"));
    EXPECT_FALSE(tela.DbAlturaBarra->isHidden());
    EXPECT_FALSE(tela.CbTipoEANcodbarra->isHidden());

    tela.CbTipoEANcodbarra->setCurrentText("bcCode2OF5Interleaved");
    // The warning informs without undoing: the chosen bar code kind stays selected and is the one
    // saved further down.
    tela.CbTipoEANcodbarraChange();
    EXPECT_TRUE(mensagens->saw("somente aceitará números"));
    EXPECT_EQ(tela.CbTipoEANcodbarra->currentText(), "bcCode2OF5Interleaved");

    tela.DbQtde->setText("3");
    tela.CkNomeBarra->setChecked(true);
    tela.BtGravarClick();
    EXPECT_TRUE(mensagens->saw("ANA, dados gravados !!!"));
    // One string covers several columns at once: 3 is the number typed in DbQtde and the T that
    // follows it is the bar name box just checked.
    EXPECT_EQ(value("select concat(impressorabarra,'|',qtdecolunas,'|',imprimenomebarra,'|',imprimepreco,'|',"
                    "tipoeancodbarra) from configgrla0"),
              QString::fromUtf8("Genérica|3|T|F|bcCode2OF5Interleaved"));
}

// The number boxes take only what their columns hold: a letter typed among the digits is not
// taken (it would have been saved as a 0), and the page height keeps its decimals.
TEST_F(TelasEtiquetaTest, ConfiguracaoSoTomaNumerosNasCaixasDeNumero)
{
    TEstoqueConfigEtiqueta tela;
    tela.FormShow();
    // Each case holds the box, the keys typed and the text that must remain. The second has a
    // letter O between its digits. A comma is dropped by a whole-number box (1,2 becomes 12) but
    // kept by the page height, and a minus sign is dropped too.
    const struct
    {
        QLineEdit* caixa;
        const char* digitado;
        const char* fica;
    } casos[] = {{tela.DbQtde, "3x", "3"},
                 {tela.DbMargem, "4O5", "45"},
                 {tela.DBEdit14, "1,2", "12"},
                 {tela.DbAlturaPagina, "25,5a0", "25,50"},
                 {tela.DbAlturaEtiqueta, "-90", "90"}};
    for (const auto& c : casos) {
        // The box already holds a loaded value, which would otherwise be joined to the typed
        // digits.
        c.caixa->clear();
        // Keys are sent one at a time because a line edit applies its validator to typing, whereas
        // setText goes past it.
        QTest::keyClicks(c.caixa, QString::fromUtf8(c.digitado));
        EXPECT_EQ(c.caixa->text(), c.fica) << c.digitado;
    }
    tela.BtGravarClick();
    // Checks that the filtered text reaches the right columns, with the page height converted from
    // 25,50 to 25.50.
    EXPECT_EQ(
        value("select concat(qtdecolunas,'|',leftbarra,'|',etqfontepreco,'|',round(alturapapelbarra,2),'|',"
              "alturaetiqueta) from configgrla0"),
        "3|45|12|25.50|90");
}

// The number box being typed in is light yellow; it goes back to white once left.
TEST_F(TelasEtiquetaTest, ConfiguracaoRealcaACaixaEmDigitacao)
{
    TEstoqueConfigEtiqueta tela;
    tela.FormShow();
    for (QLineEdit* caixa : {tela.DbQtde, tela.DbAlturaPagina, tela.DbMargemInferior, tela.DBEdit15}) {
        // Leaving is tested right after entering on the same box, so a highlight that stuck would
        // show at once.
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(caixa, &entra);
        EXPECT_EQ(caixa->palette().color(QPalette::Base), CorEntrada) << caixa->objectName().toStdString();
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(caixa, &sai);
        EXPECT_EQ(caixa->palette().color(QPalette::Base), QColor(Qt::white));
    }
}

TEST_F(TelasEtiquetaTest, ConfiguracaoQueOServidorRecusaNaoSeDizGravada)
{
    TEstoqueConfigEtiqueta tela;
    tela.FormShow();
    // The column is dropped after FormShow, so the settings load normally and the server's refusal
    // comes at the moment of saving.
    db->exec("alter table configgrla0 drop column tipoeancodbarra");
    tela.DbQtde->setText("4");
    // The save may leave by SilentAbort. Catching it lets the test go on to what counts: the
    // failure message, no success message, and a stored column count that is not the 4 just typed.
    try {
        tela.BtGravar->click();
    } catch (const SilentAbort&) {
    }
    EXPECT_TRUE(
        mensagens->saw("ANA, não foi possível gravar a configuração de etiqueta, nada foi alterado !!!"));
    EXPECT_FALSE(mensagens->saw("dados gravados"));
    EXPECT_NE(value("select qtdecolunas from configgrla0"), "4");
}

TEST_F(TelasEtiquetaTest, ListagensPedemAEmpresaAntesDeImprimir)
{
    TEstoqueImpressao tela;
    EXPECT_EQ(tela.CbTipoListagem->count(), 47);
    EXPECT_EQ(tela.CbTipoListagem->currentRow(), 0);
    tela.Preparar("select * from estoque order by codigo", "", "codigo");
    // An index of -1 leaves the combo box with no company chosen, which is the state the refusal
    // is about.
    tela.CbEmpresaPreview->setCurrentIndex(-1);
    // The abort is what stops the printing, so it has to reach the caller here; the message alone
    // would not prove that nothing went on.
    EXPECT_THROW(tela.BtSigaClick(), SilentAbort);
    EXPECT_TRUE(mensagens->saw(
        ", é necessario definir primeiro qual a empresa que você quer imprimir no Filtro !!!"));

    // Enter in the company box confirms; the listing is saved instead of previewed here.
    tela.CbEmpresaPreview->addItem("LOJA");
    tela.CbEmpresaPreview->setCurrentIndex(0);
    tela.ModoSaida = "G";
    QTemporaryDir pasta;
    // The listing is written below PastaSistema, so it is pointed into a temporary folder that is
    // removed with the test. The folder is created before anything is saved.
    PastaSistema = pasta.path() + "/" + db->name();
    QDir().mkpath(PastaSistema);
    tela.CbTipoListagem->setCurrentRow(25); // listing 26
    // Drops the refusal recorded above, so the count of zero further down speaks for this second
    // attempt alone.
    mensagens->shown.clear();
    tela.show();
    tela.CbEmpresaPreview->setFocus();
    QTest::keyClick(tela.CbEmpresaPreview, Qt::Key_Return);
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(tela.CabecalhoListagem, "(Emp:LOJA)");
    // The exact file is read back as text: the product of the fixture must be in it, which shows
    // that the query given to Preparar supplied the rows.
    EXPECT_TRUE(TextoPdf(PastaSistema + "/Tablet/relimg.pdf").contains("Dipirona"));
}

TEST_F(TelasEtiquetaTest, ConfigFormularioDesenhaOModeloDaEtiquetaQueOSigaImprime)
{
    // The right is granted before the screen is loaded, because the button that opens the designer
    // is expected to be available straight after Carregar.
    EstadoVariaveis().ListaDireitos << "estoqueconfigestoque";
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Etiqueta Gôndola','gondola.fr3','etiquetas','S')");
    // The setting names the template by its title, and the registered row leads from that title to
    // gondola.fr3. One column makes each label a print row of its own.
    db->exec("update configgrla0 set impressorabarra='Etiqueta Gôndola',qtdecolunas=1");
    etiqueta("0001", "2", 5, "Dipirona");
    QDir().mkpath(PastaSistema);
    TCodigoBarra tela;
    tela.Carregar();
    ASSERT_FALSE(tela.ConfigForm->isHidden());
    // The user lays out a label: a detail band with the description, the price and the code's bars.
    dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& janela) {
        EXPECT_EQ(janela.nome(), "gondola.fr3");
        ASSERT_GE(janela.CbCampos->findText("Frx01.\"Cod1\"", Qt::MatchFixedString), 0)
            << "the print table's columns";
        ASSERT_GE(janela.CbCampos->findText("Frx02.\"AlturaBarra\"", Qt::MatchFixedString), 0)
            << "the label settings";
        // The band is added first, since the description and the bars need one to stand in.
        // CbCampos is then set before each button, as it names the field that the button places.
        QTest::mouseClick(janela.BtBanda, Qt::LeftButton);
        janela.CbCampos->setCurrentIndex(
            janela.CbCampos->findText("Frx01.\"Descricao1\"", Qt::MatchFixedString));
        QTest::mouseClick(janela.BtCampo, Qt::LeftButton);
        janela.CbCampos->setCurrentIndex(janela.CbCampos->findText("Frx01.\"Cod1\"", Qt::MatchFixedString));
        QTest::mouseClick(janela.BtBarras, Qt::LeftButton);
        // Moves the bars just added down to 20, clear of the description. Enter confirms the typed
        // position.
        janela.EdY->setFocus();
        janela.EdY->selectAll();
        QTest::keyClicks(janela.EdY, "20");
        QTest::keyClick(janela.EdY, Qt::Key_Return);
        // F2 has to come before Escape: the layout is expected on disk once the window has closed,
        // and the file is checked right after the click.
        QTest::keyClick(&janela, Qt::Key_F2);
        QTest::keyClick(&janela, Qt::Key_Escape);
    });
    QTest::mouseClick(tela.ConfigForm, Qt::LeftButton);
    EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    ASSERT_TRUE(QFile::exists(PastaSistema + "/fastreport/gondola.fr3"));

    // "Siga" prints the two labels in the layout just drawn.
    QStringList textos;
    // The counters are filled by the callback while the click on BtSiga runs, so they are compared
    // only after that click. The pages are read before the preview is closed.
    int barras = 0;
    dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& previa) {
        for (const auto& pagina : RelatorioFastAtual()->pages)
            for (const auto& item : pagina.items) {
                // A bar code counts only if it has bars to draw. One without bars would fall
                // through to the text branch and, if it carried a text, spoil the list of
                // descriptions.
                if (item.kind == report::ElementKind::Barcode && !item.bars.empty())
                    ++barras;
                else if (!item.text.isEmpty())
                    textos << item.text;
            }
        previa.close();
    });
    QTest::mouseClick(tela.BtSiga, Qt::LeftButton);
    // Quantity 2 in one column gives two rows, hence two descriptions and two bar codes.
    EXPECT_EQ(textos, (QStringList{"Dipirona", "Dipirona"}));
    EXPECT_EQ(barras, 2);
}

TEST_F(TelasEtiquetaTest, ConfigFormularioDeUmLayoutDoSistemaDizQueElesSeAjustamPelaConfiguracao)
{
    EstadoVariaveis().ListaDireitos << "estoqueconfigestoque";
    db->exec("update configgrla0 set impressorabarra='Vários Preços'");
    TCodigoBarra tela;
    tela.Carregar();
    QTest::mouseClick(tela.ConfigForm, Qt::LeftButton);
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->saw("[Vários Preços] é do sistema")) << mensagens->last().text.toStdString();
    // With a system layout the designer must not open at all, so no window may have been run.
    EXPECT_TRUE(dialogos.windowsRun.isEmpty());
}

// The settings' test print shows its sample labels in Code 39 even where the generic layout is set
// to interleaved 2 of 5 (the labels themselves print in the settings' kind), and the three-row
// form with its upper prices where the sheet has them, whatever price size the screen holds.
TEST_F(TelasEtiquetaTest, ImpressaoDeTesteEmCodigo39EComOPrecoDeCimaNoLugarDoFormulario)
{
    // The print routine hands back no window, so the preview is looked for among the application's
    // top-level widgets. Asking for a visible one passes over previews already closed; null means
    // none is open.
    const auto previa = [] {
        TPreImprimeNovo* achada = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TPreImprimeNovo*>(w); p && p->isVisible())
                achada = p;
        return achada;
    };
    // A deferred deletion waits for the event loop, which the test does not run, so the pending
    // ones are carried out here before the next preview is looked for.
    const auto fechar = [](TPreImprimeNovo* p) {
        p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    QTemporaryDir pasta;
    const QString imagem = pasta.filePath("teste.png");
    db->exec("update configgrla0 set impressorabarra='Genérica',tipoeancodbarra='bcCode2OF5Interleaved',"
             "qtdecolunas=3,alturabarra=50,comprimentobarra=200,distanciabarras=40,alturaetiqueta=110,"
             "imprimenomebarra='T'");
    // Interleaved 2 of 5 encodes digits in pairs, so the code is numeric and has an even number of
    // them.
    etiqueta("123456", "1");
    {
        // The block ends this screen's life before the settings change, and a new screen then
        // loads the second layout.
        TCodigoBarra tela;
        tela.Carregar();
        tela.BtEtiquetaSigaClick();
        TPreImprimeNovo* p = previa();
        ASSERT_TRUE(p);
        ASSERT_TRUE(SalvarTopoPagina(*p->rlViewer->report(), imagem));
        EXPECT_EQ(LerCodigos(imagem), QStringList{"I2/5:123456"});
        fechar(p);

        tela.SigaCpTeste();
        p = previa();
        ASSERT_TRUE(p);
        ASSERT_TRUE(SalvarTopoPagina(*p->rlViewer->report(), imagem));
        const QStringList lidos = LerCodigos(imagem);
        // Without this check an unreadable page would pass, because the loop over an empty list
        // tests nothing.
        ASSERT_FALSE(lidos.isEmpty());
        for (const QString& l : lidos)
            EXPECT_TRUE(l.startsWith("CODE-39:")) << l.toStdString();
        fechar(p);
    }

    // A price size of 10 lifts the upper prices of the real print to end above their bar code.
    db->exec(
        "update configgrla0 set impressorabarra='JetForm - 3 Linhas',etqfontepreco='10',imprimepreco='T'");
    TCodigoBarra tela;
    tela.Carregar();
    // Finds the smallest top among the texts of the first page that begin with R$, measured from
    // the printable area and not from the paper's edge. The starting -1 stands for none found yet.
    // It also closes the preview, so it can be called once per print.
    const auto topoDoPrecoDeCima = [&] {
        TPreImprimeNovo* p = previa();
        double topo = -1;
        if (p) {
            const report::PreparedReport& r = *p->rlViewer->report();
            for (const auto& item : r.pages.at(0).items)
                if (item.text.startsWith("R$") && (topo < 0 || item.rect.top() < topo))
                    topo = item.rect.top();
            topo -= r.page.contentPixels().top();
            fechar(p);
        }
        return topo;
    };
    tela.BtEtiquetaSigaClick();
    // With a price size of 10 the real print puts the upper price at 133, while the test print
    // below leaves it at 142, nine pixels lower, because the sample does not follow that size.
    EXPECT_DOUBLE_EQ(topoDoPrecoDeCima(), 133);
    tela.SigaCpTeste();
    EXPECT_DOUBLE_EQ(topoDoPrecoDeCima(), 142);
}

// The settings' test print has a sample only for the layouts drawn from the settings and the plain
// fixed forms: for the grid forms, the second three-row form and a shop's template it shows nothing
// (no preview, no template run, no message), while the known layouts still show their sample.
TEST_F(TelasEtiquetaTest, ImpressaoDeTesteSoDosLayoutsQueTemAmostra)
{
    db->exec("insert into impressaotipo (tituloformulario,nomeformulario,modulo,ativo) values "
             "('Etiqueta Gôndola','gondola.fr3','etiquetas','S')");
    // Reports whether a preview was open and closes it, so each case starts with none. The loop
    // runs over a copy of the widget list, and pending deletions are carried out after it.
    const auto previaAberta = [] {
        bool aberta = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TPreImprimeNovo*>(w); p && p->isVisible()) {
                aberta = true;
                p->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return aberta;
    };
    // The name is compared exactly: genérica in lower case has no sample while Genérica has one.
    // An empty name also counts as a layout with a sample.
    const struct
    {
        const char* layout;
        bool amostra;
    } casos[] = {
        {"JetForm - 3 Linhas II", false},
        {"JetForm - 3 Linhas Grade", false},
        {"JetForm - 3 BARRAS Grade", false},
        {"Etiqueta Gôndola", false},
        {"genérica", false},
        {"Genérica", true},
        {"", true},
        {"Vários Preços", true},
        {"JetForm - 2 Linhas", true},
        {"JetForm - 3 Linhas", true},
        {"JetForm - 2 colunas", true},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.layout);
        db->exec("update configgrla0 set impressorabarra=" + ColocarAspas(QString::fromUtf8(caso.layout)) +
                 ",qtdecolunas=2");
        // Windows and messages add up over the cases, so each case compares the totals with those
        // taken just before it.
        const qsizetype janelas = dialogos.windowsRun.size();
        const int avisos = mensagens->count();
        // A new screen is built for each case because Carregar is what reads the layout just
        // written to the settings.
        TCodigoBarra tela;
        tela.Carregar();
        tela.SigaCpTeste();
        EXPECT_EQ(previaAberta(), caso.amostra);
        EXPECT_EQ(dialogos.windowsRun.size(), janelas);
        EXPECT_EQ(mensagens->count(), avisos);
    }
}
