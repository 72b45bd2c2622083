#include "registries/ui/cliente_fixture.h"
#include "registries/ui/etiquetas_documentos.h"
#include "registries/ui/mala_direta.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "printing/ui/pre_imprime.h"

namespace {

const QChar CR(13);

class EtiquetasDocumentosTest : public ClienteJanelaTest
{
protected:
    QStringList linhas()
    {
        QStringList r;
        Dataset ds;
        AbrirSql(ds, &QvDbGlobal().Tmp,
                 "select Etiqueta1,Etiqueta2,Etiqueta3 from " + TabelaMalaDireta() + " order by Recno");
        for (ds.first(); !ds.eof(); ds.next())
            r << QString(ds.fieldByName("Etiqueta1").asString() + "|" +
                         ds.fieldByName("Etiqueta2").asString() + "|" +
                         ds.fieldByName("Etiqueta3").asString());
        return r;
    }
};

// The documents' address labels: with three across, seven labels fill three rows and the last
// row repeats the seventh label in its three places; the preview shows them.
TEST_F(EtiquetasDocumentosTest, LastRowRepeatsTheLastLabel)
{
    db->exec(
        "update " + NomeTabelaConfigGrl +
        " set "
        "EtqColuna=3,EtqAltura=80,EtqComprimento=200,EtqDistLat=10,EtqDistAlt=5,EtqTopo=10,EtqMargem=30");
    QStringList textos;
    for (int i = 1; i <= 7; ++i)
        textos << QString("C%1").arg(i);
    EXPECT_TRUE(MostrarEtiquetasDocumentos(textos, nullptr));
    EXPECT_EQ(linhas(), (QStringList{"C1|C2|C3", "C4|C5|C6", "C7|C7|C7"}));
    ASSERT_FALSE(PreImprime.isNull());
    const QString texto = PdfTexto(*PreImprime->relatorio());
    EXPECT_TRUE(texto.contains("C7")) << texto.toStdString();
}

// A count of labels across outside 1 to 6 is refused with a message and writes nothing: the
// work table and the report hold six places.
TEST_F(EtiquetasDocumentosTest, LabelCountOutsideOneToSixIsRefused)
{
    for (const int colunas : {0, 7, -1}) {
        db->exec("update " + NomeTabelaConfigGrl + " set EtqColuna=" + QString::number(colunas));
        GravarEtiquetas({"ANTES"}, 1);
        EXPECT_FALSE(MostrarEtiquetasDocumentos({"C1", "C2"}, nullptr)) << colunas;
        EXPECT_TRUE(mensagens->saw("a quantidade de etiquetas por linha [" + QString::number(colunas) +
                                   "] deve ser de 1 a 6"))
            << colunas;
        EXPECT_EQ(linhas(), QStringList{"ANTES||"}) << colunas;
    }
    EXPECT_EQ(RecusaColunasEtiqueta(1), "");
    EXPECT_EQ(RecusaColunasEtiqueta(6), "");
    EXPECT_EQ(CompletarLinhaEtiquetas({"A", "B", "C", "D"}, 3), (QStringList{"A", "B", "C", "D", "D", "D"}));
    EXPECT_EQ(CompletarLinhaEtiquetas({}, 3), QStringList{});
}

} // namespace
