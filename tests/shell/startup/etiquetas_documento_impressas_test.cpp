/*
 * Follows one sale from its database rows to decoded bar codes. MontarEtiquetasProdutos turns the
 * items into rows of the label list, MontarTabelaImpressao prepares the print table, and a Dataset
 * over that table feeds the report, which is rendered to a picture for the external zbarimg
 * program. Each stage reads what the one before it left, so the calls cannot be reordered. The
 * decoded text shows which products were printed, and a count of the page's elements shows how
 * many labels.
 */
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "documents/etiquetas_movimento.h"
#include "documents/ui/estoque_saida.h"
#include "platform/report/report_output.h"
#include "platform/report/report_source.h"
#include "platform/sql/dataset.h"
#include "products/labels/configuracao_etiqueta.h"
#include "products/labels/tabela_etiquetas.h"
#include "products/labels/tabela_impressao.h"
#include "products/ui/labels/layouts_etiqueta.h"
#include "schema/generico_db.h"
#include "support/zefra_test.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The product labels of a document's items, printed on the generic layout and read back by a
// real bar code reader: the documents screen's label list is the one the label screen prints.
class EtiquetasDocumentoImpressasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before the database is touched.
        if (IsSkipped())
            return;
        // The session's machine code and table name are set before CriaConfigMaq runs; the table
        // name ends in the same code.
        CodigoMaquina = "a0";
        NomeTabelaConfigGrl = "configgrla0";
        NomeUsuario = "ANA";
        GenericoDbGlobal();
        QvDbGlobal().CriaConfigMaq();
        tabelasVazias({"estoque", "seriecp", "impressaotipo", "venda", "vendadet", "grademovimento", "grade", "gradedesc1", "gradedesc2"});
        // Both working tables start empty, so the counts checked later come from this document
        // alone.
        LimparTabela(TabelaListaEtiquetas(), "tmp");
        LimparTabela(TabelaCodBarra(), "tmp");
    }
};

TEST_F(EtiquetasDocumentoImpressasTest, ItemsOfTheDocumentPrintBarsTheReaderDecodes)
{
    // The fixture cleared the table under one name and the labels are written under the other;
    // they must be the same table.
    ASSERT_EQ(TabelaEtiquetasProdutos(), TabelaListaEtiquetas());
    db->exec("insert into estoque (empresa,codigo,codigofornecedor,descricao,precovenda,ativo) values "
             "('LOJA','7891000','','DIPIRONA 500MG',12.5,'S'),('LOJA','7892000','','SORO',7.9,'S'),"
             "('LOJA','7893000','','GAZE',3,'S')");
    db->exec("insert into venda (empresa,numero,tipo,cliente) values ('LOJA','VN-00000001/a0','1','FULANO')");
    // The third item was deleted from the document: it gets no label.
    db->exec("insert into vendadet (empresa,numero,codigo,descricao,qtde,precovenda,tipo) values "
             "('LOJA','VN-00000001/a0','7891000','DIPIRONA 500MG',2,12.5,'1'),"
             "('LOJA','VN-00000001/a0','7892000','SORO',1,7.9,'1'),"
             "('LOJA','VN-00000001/a0','7893000','GAZE',1,3,'R')");
    // The result counts items, not labels: two items qualify, although their quantities 2 and 1
    // call for three labels.
    ASSERT_EQ(MontarEtiquetasProdutos(QvDbGlobal().Rede, QvDbGlobal().Tmp, TabelaEtiquetasProdutos(), "vendadet",
                                      "LOJA", "VN-00000001/a0", "Zefra"),
              2);

    ConfiguracaoEtiqueta c;
    c.ImpressoraBarra = "Genérica";
    c.QtdeColunas = 3;
    c.AlturaBarra = 50;
    c.ComprimentoBarra = 200;
    c.DistanciaBarras = 40;
    c.AlturaEtiqueta = 110;
    c.TopoBarra = 10;
    c.LeftBarra = 5;
    c.ImprimeNomeBarra = "T";
    // The layout name and the 3 columns come from the same configuration the report receives, so
    // table and report agree.
    MontarTabelaImpressao({.layout = c.ImpressoraBarra, .qtdeColunas = c.QtdeColunas});
    Dataset codBar(&QvDbGlobal().Tmp);
    codBar.setSql("select * from " + TabelaCodBarra());
    codBar.open();
    auto relatorio =
        RelatorioEtiquetas(c.ImpressoraBarra, std::make_shared<report::DatasetSource>(codBar), c, {});
    ASSERT_TRUE(relatorio.has_value());
    const report::PreparedReport pagina = report::Prepare(*relatorio);
    ASSERT_EQ(pagina.pageCount(), 1);

    QTemporaryDir pasta;
    const QString imagem = pasta.filePath("etiquetas.png");
    const QImage desenho = report::RenderPage(pagina, 0, 300);
    // Three labels in three columns fill a single row at the top, so a third of the page is enough
    // for the reader.
    ASSERT_TRUE(desenho.copy(0, 0, desenho.width(), desenho.height() / 3).save(imagem));
    QProcess leitor;
    leitor.start("zbarimg", {"--quiet", imagem});
    // This also fails when zbarimg is not installed, because a process that never started cannot
    // finish.
    ASSERT_TRUE(leitor.waitForFinished(60000));
    QStringList lidos = QString::fromUtf8(leitor.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The reader's output order depends on how it scans the picture, so the lines are sorted
    // before they are compared.
    lidos.sort();
    // Two labels of the first item: the reader reports equal symbols of one picture once.
    EXPECT_EQ(lidos, (QStringList{"CODE-39:7891000", "CODE-39:7892000"}));
    // Counted on the prepared page, where repeated symbols stay separate: 2 + 1 = 3, with nothing
    // for the deleted item.
    int barras = 0;
    for (const auto& item : pagina.pages[0].items)
        barras += item.kind == report::ElementKind::Barcode;
    EXPECT_EQ(barras, 3);
}

} // namespace
