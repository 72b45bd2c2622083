#include "envio_nfe_fixture.h"

#include "core/config/settings.h"
#include "core/text/conversoes.h"

namespace {

// Each item's figure of a tag in a note's XML, in item order, joined by blanks.
QString FigurasDosItens(const QString& xml, const QString& tag)
{
    QStringList figuras;
    const QString abre = "<" + tag + ">";
    for (qsizetype p = xml.indexOf("<det "); p >= 0; p = xml.indexOf("<det ", p + 1)) {
        const qsizetype a = xml.indexOf(abre, p);
        figuras << xml.mid(a + abre.size(), xml.indexOf('<', a + abre.size()) - a - abre.size());
    }
    return figuras.join(' ');
}

} // namespace

// The preview, built over rows the document's computation has not written yet, and the note sent
// after it over the rows it wrote carry the same ICMS on every item, to the cent of the shop's
// method, whatever half cent the item's own figures hold.
TEST_F(EnvioNfeTest, PreviaEEnvioLevamOMesmoIcmsEmCadaItem)
{
    struct Caso
    {
        const char* nome;
        const char* mudanca;   // to the items or the company
        const char* acrescimo; // typed on the form ("" none)
        const char* metodo;    // the shop's rounding method
        const char *vBC, *vICMS;
    };
    const Caso casos[] = {
        {"a surcharge in the base, 1,845 each, cut", "update empresa set NfeBaseCalculoComAcrescimo='T'",
         "0,75", "T", "10.25 10.25 10.25", "1.84 1.84 1.84"},
        {"the same rounded", "update empresa set NfeBaseCalculoComAcrescimo='T'", "0,75", "A",
         "10.25 10.25 10.25", "1.85 1.85 1.85"},
        {"a price with half a cent of ICMS", "update vendadet set PrecoVenda=5.125,total=10.25", "", "T",
         "10.25 10.25 10.25", "1.84 1.84 1.84"},
        {"a reduced base, 0,91998 each", "update vendadet set reducaobase=48.89", "", "T", "5.11 5.11 5.11",
         "0.91 0.91 0.91"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from venda");
        db->exec("delete from vendadet");
        db->exec("delete from recpag");
        db->exec("delete from danfe");
        db->exec("update empresa set NfeBaseCalculoComAcrescimo='F'");
        Settings().set("metodoaproximacao", c.metodo);
        EmissaoNFe& e = carregar(VendaA, 3);
        db->exec(c.mudanca);
        e.Documento.AcrescimoTotal = c.acrescimo;
        PedidoEnvioNFe p = pedido();
        p.Previa = true;
        ASSERT_EQ(EnviarNFe(e, p).Desfecho, DesfechoEnvioNFe::Previa);
        const QString previa = LerArquivoTexto(PastaSistema + "/xml_Previa.xml");
        const ResultadoEnvioNFe r = EnviarNFe(e, pedido());
        ASSERT_EQ(r.Desfecho, DesfechoEnvioNFe::Registrada) << r.Erro.toStdString();
        const QStringList enviadas = notasEnviadas();
        ASSERT_FALSE(enviadas.isEmpty());
        const QString enviada = enviadas.last();
        EXPECT_EQ(FigurasDosItens(previa, "vBC").toStdString(), c.vBC);
        EXPECT_EQ(FigurasDosItens(previa, "vICMS").toStdString(), c.vICMS);
        EXPECT_EQ(FigurasDosItens(enviada, "vBC").toStdString(), c.vBC);
        EXPECT_EQ(FigurasDosItens(enviada, "vICMS").toStdString(), c.vICMS);
    }
    Settings().set("metodoaproximacao", "");
}
