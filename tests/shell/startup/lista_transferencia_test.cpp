/*
 * Seeds the stock of two companies, captures a transfer from LOJA to FILIAL and drives the
 * transfer screen over the resulting table. The capture has to come before AbrirLista, which shows
 * what it stored. One test follows the list through the shared RelatorioAtual into a PDF that
 * pdftotext reads back; the other changes a line's unit and checks the table itself. The hooks,
 * registered windows, current report and settings are global, so TearDown puts them back for the
 * tests that follow.
 */
#include "../../core/documents/documentos_fixture.h"
#include "core/config/settings.h"
#include "core/documents/transferencia_estoque.h"
#include "core/services/janelas_registradas.h"
#include "platform/report/report_output.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "products/ui/units/unidade_relacionada_escolha.h"
#include "shell/startup/inicio.h"
#include "stock/ganchos_estoque.h"
#include "stock/ui/transferencia_tela.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

// The transfer screen with what the program installs for it: its list printed and read back
// from the PDF, and a line's related unit chosen with F3.
class ListaTransferenciaTest : public DocumentosTest
{
protected:
    void SetUp() override
    {
        DocumentosTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"estoqueunidade", "grupo", "subgrupo", "fornec"});
        RegistrarJanelasDoPrograma();
        // FILIAL lacks 10 - 1 = 9 of P1, and LOJA's 30 cover it. It lacks 9 - 0 = 9 of P2, but
        // LOJA holds only 4, so 4 are transferred.
        db->exec(
            "insert into estoque (empresa,codigo,descricao,codigofornecedor,unidade,ativo,tipoproduto,saldo,"
            "minimo,precocusto) values ('LOJA','P1','LUVA','F-1','UN','S','Produto',30,2,2.555),"
            "('FILIAL','P1','LUVA','F-1','UN','S','Produto',1,10,0),"
            "('LOJA','P2','MASCARA','F-2','UN','S','Produto',4,0,1),"
            "('FILIAL','P2','MASCARA','F-2','UN','S','Produto',0,9,0)");
        // A failure here ends SetUp before the screen is created, and the test body does not run.
        ASSERT_TRUE(CapturarTransferencia("LOJA", "FILIAL", {}).isEmpty());
        tela = new TEstoqueTransferencia;
        // With empty combo boxes Qt selects the first item added, which makes LOJA the origin; the
        // destination has to be chosen explicitly, before the list opens.
        for (QComboBox* c : {tela->CbOrigem, tela->CbDestino})
            c->addItems({"LOJA", "FILIAL"});
        tela->CbDestino->setCurrentText("FILIAL");
        tela->AbrirLista();
    }
    void TearDown() override
    {
        // Still null when SetUp stopped early, and deleting a null pointer does nothing.
        delete tela;
        // Preview windows that outlive the screen are found by type among the top-level widgets,
        // so none stays open for the next test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w))
                delete w;
        RelatorioAtual().reset();
        InstalarGanchosEstoque({});
        LimparJanelasRegistradas();
        Settings().set("UsaUnidadeRelacionada", true);
        DocumentosTest::TearDown();
    }
    TEstoqueTransferencia* tela = nullptr;
};

TEST_F(ListaTransferenciaTest, ThePrintedListCarriesTheLineAmountsAndTheirSum)
{
    // Emptied first, so a report found after the click can only come from that click.
    RelatorioAtual().reset();
    tela->PreviewTransfereClick();
    ASSERT_TRUE(RelatorioAtual());
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("transfere.pdf");
    ASSERT_TRUE(report::WritePdf(*RelatorioAtual(), pdf));
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(60000));
    // The -layout option pads columns with spaces; simplified() reduces each run to one, which is
    // why the expected texts use single spaces.
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(texto.contains("Ajuste de Estoque")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Origem: LOJA Destino: FILIAL")) << texto.toStdString();
    // P1: 9 × 2.55 (the cost cut to 2 decimals) = 22.95; P2: 4 × 1 = 4.
    EXPECT_TRUE(texto.contains("LUVA P1 F-1")) << texto.toStdString();
    // The cut matters: 9 × 2.555 would be 22.995, and a cost rounded to 2.56 would give 23.04. The
    // total below is 22.95 + 4.
    EXPECT_TRUE(texto.contains("2,55 22,95")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total...: 26,95")) << texto.toStdString();
}

TEST_F(ListaTransferenciaTest, F3OnTheUnitColumnTakesTheChosenRelatedUnit)
{
    // The select supplies the recno of LOJA's own P1 row, so the box of 12 belongs to that product
    // and company only.
    db->exec(
        "insert into estoqueunidade (empresa,id_estoque,unidade,qtde,codigofornecedor,descricao,precovenda) "
        "select 'LOJA',recno,'CX',12,'B12','CAIXA 12',30 from estoque where empresa='LOJA' and codigo='P1'");
    Settings().set("UsaUnidadeRelacionada", true);
    tela->AbrirLista();
    // P1 moves 9 and P2 moves 4, so the query returns P1 and linha is 0. The list has two lines,
    // which lets 1 - linha address the other product.
    const int linha =
        value("select codigo from " + TabelaTransferencia() + " order by transfere desc limit 1") == "P1" ? 0
                                                                                                          : 1;
    tela->DbgOrigem->setCurrentIndex(tela->DbgOrigem->model()->index(linha, 4));
    // Registered before the key press, because F3 opens the dialog; the handler picks the first
    // unit and confirms it.
    dialogos.whenOpened<TEstoqueUnidadeRelacionada>([](TEstoqueUnidadeRelacionada& f) {
        f.DbgEstoqueUnidade->setCurrentIndex(f.DbgEstoqueUnidade->model()->index(0, 0));
        f.Escolher();
    });
    QTest::keyClick(tela->DbgOrigem, Qt::Key_F3);
    EXPECT_EQ(value("select concat(unidade,':',qtderelacionada+0) from " + TabelaTransferencia() +
                    " where codigo='P1'"),
              "CX:12.0000");

    // A product without related units keeps its unit, with the message.
    tela->DbgOrigem->setCurrentIndex(tela->DbgOrigem->model()->index(1 - linha, 4));
    // Called directly to see the result: P2 has no row in estoqueunidade, which SetUp emptied, so
    // the choice is refused and the line stays as it was.
    EXPECT_FALSE(tela->EscolherUnidadeLinha());
    EXPECT_TRUE(mensagens->saw("este item não tem unidade relacionada!"));
    EXPECT_EQ(value("select unidade from " + TabelaTransferencia() + " where codigo='P2'"), "UN");
}
