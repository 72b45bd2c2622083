#include "nota_caixa_fixture.h"
#include "receipts/balcao_texto.h"
#include "receipts/bobina_texto.h"
#include "receipts/documento_nota.h"
#include "receipts/nota_fast_food.h"
#include "receipts/termica_texto.h"
#include "receipts/texto_nota.h"

#include <functional>

namespace {

// Every line of a note as one text, whatever the layout hands back.
QString Texto(const QList<QByteArray>& linhas)
{
    QStringList l;
    for (const QByteArray& b : linhas)
        l << QString::fromLatin1(b);
    return l.join('\n');
}

} // namespace

// The net unit price: the price less the unit's share of the line's discount, or the line's
// total (already net) over its quantity; to the cent with the halves up. With quantity 0 the
// price stands, and the columns read by the total print none.
TEST(PrecoLiquidoNota, SharesTheLinesDiscountOverTheQuantity)
{
    struct Caso
    {
        double preco, desconto, qtde, total, liquido;
    } casos[] = {
        {10.30, 1, 3, 29.90, 9.97},                            // 9,9666...
        {12.45, 9, 4, 40.80, 10.20},                           // the whole line's 9,00, not 9,00 a unit
        {7.90, 0, 2, 15.80, 7.90},   {1, 0.01, 2, 1.99, 1.00}, // 0,995 exactly: the half goes up
        {823, 4.5, 1.5, 1230, 820},                            // a fractional quantity
        {5, 0.5, 0, 0, 5},                                     // nothing to share the discount over
    };
    for (const Caso& c : casos) {
        EXPECT_DOUBLE_EQ(PrecoLiquidoNota(c.preco, c.desconto, c.qtde), c.liquido)
            << c.preco << " " << c.qtde;
        double preco = -1;
        EXPECT_EQ(PrecoUnitarioNota(c.total, c.qtde, preco), c.qtde != 0) << c.preco;
        EXPECT_DOUBLE_EQ(preco, c.qtde != 0 ? c.liquido : 0) << c.preco;
    }
}

// The 46-column thermal receipt prints each item's price and its price × quantity: the product
// is taken to the cent as a sum of money, a half cent going up, never cut by the binary fraction.
TEST(PrecoLiquidoNota, TheThermalReceiptsGrossColumnRoundsTheHalfCentUp)
{
    struct Caso
    {
        double preco, qtde;
        const char* linha;
    } casos[] = {
        {1.15, 0.5, "0,5|9    |XAROPE             |   1,15|    0,58"},   // 0,575
        {2.05, 1.5, "1,5|9    |XAROPE             |   2,05|    3,08"},   // 3,075
        {10.35, 3, "3  |9    |XAROPE             |  10,35|   31,05"},    // a whole quantity as it is
        {1234.56, 2, "2  |9    |XAROPE             |1.234,56|2.469,12"}, // thousands
    };
    for (const Caso& c : casos) {
        DocumentoNota doc;
        ItemNota item;
        item.codigo = "9";
        item.descricao = "XAROPE";
        item.qtde = c.qtde;
        item.qtdeTexto = TextoGeral(c.qtde);
        item.precoVenda = c.preco;
        doc.itens << item;
        bool reconhecimento = false;
        const QStringList l = LinhasTermica46(doc, ContextoNota{}, OpcoesTermica{}, reconhecimento);
        EXPECT_TRUE(l.contains(c.linha)) << c.preco << " x " << c.qtde << "\n" << l.join('\n').toStdString();
    }
}

// A sale whose items carry the line's discount, their totals already net of it, read back from
// the database and printed in every raw layout with a unit price: each shows the net unit price
// and the stored total, never the discount taken off the net total again nor the whole line's
// discount taken off one unit.
class PrecoLiquidoNotaTest : public NotaCaixaTest
{
protected:
    void SetUp() override
    {
        NotaCaixaTest::SetUp();
        if (IsSkipped())
            return;
        db->exec("insert into venda (empresa,numero,cliente,vendedor,descontototal,total) values "
                 "('LOJA','LQ1','JOSÉ DA SILVA','MÁRIO',0,88.49)");
        // 3 × 10,30 − 1,00 = 29,90; 4 × 12,45 − 9,00 = 40,80; 2 × 7,90 = 15,80; 2 × 1,00 − 0,01 = 1,99.
        db->exec("insert into vendadet (empresa,numero,codigo,descricao,detalhada,unidade,qtde,precovenda,"
                 "vldesconto,total,tipo) values "
                 "('LOJA','LQ1','701','LUVA','LUVA','UN',3,10.30,1,29.90,''),"
                 "('LOJA','LQ1','702','GAZE','GAZE','CX',4,12.45,9,40.80,''),"
                 "('LOJA','LQ1','703','SORO','SORO','FR',2,7.90,0,15.80,''),"
                 "('LOJA','LQ1','704','ALGODAO','ALGODAO','PC',2,1,0.01,1.99,'')");
    }
};

TEST_F(PrecoLiquidoNotaTest, EveryRawLayoutPrintsTheNetUnitPriceAndTheStoredTotal)
{
    const DocumentoNota doc = CarregarDocumentoNota("venda", "vendadet", "LOJA", "LQ1");
    ASSERT_EQ(doc.itens.size(), 4);
    ContextoNota ctx;
    auto termica = [&](bool quarentaUma) {
        OpcoesTermica o;
        o.quarentaUma = quarentaUma;
        o.duasLinhas = !quarentaUma;
        bool r = false;
        return LinhasTermica46(doc, ctx, o, r).join('\n');
    };
    auto duasLinhas = [&](bool generica) {
        bool r = false;
        return Texto(LinhasDescricaoDuasLinhas(doc, ctx, OpcoesTermica{}, generica, r));
    };
    auto balcao = [&](LayoutBalcao l) { return Texto(LinhasBalcao(l, doc, ctx, "Balcão", "")); };
    struct Caso
    {
        const char* nome;
        std::function<QString()> linhas;
        bool totalDoItem = true; // the columns end with the item's total
    } casos[] = {
        {"7 cm", [&] { return Texto(LinhasBobina7cm(doc, ctx)); }},
        {"margem", [&] { return Texto(LinhasBobinaMargem(doc, ctx)); }},
        {"12 cm", [&] { return Texto(LinhasBobina12cm(doc, ctx)); }, false},
        {"direta", [&] { return LinhasBobinaDireta(doc, ctx).join('\n'); }, false},
        {"cartao", [&] { return LinhasBobinaCartao(doc, ctx).join('\n'); }},
        {"perfil MI", [&] { return Texto(LinhasPerfilMI(doc, ctx, "", false)); }},
        {"perfil CI", [&] { return Texto(LinhasPerfilCI(doc, ctx, false)); }, false},
        {"16 cm", [&] { return Texto(LinhasBobina16(doc, ctx)); }},
        {"carta", [&] { return Texto(LinhasCartaRapido(doc, ctx, "")); }},
        {"carta comprimida", [&] { return Texto(LinhasCartaRapidoComprimida(doc, ctx, false)); }},
        {"perfil termica", [&] { return Texto(LinhasPerfilTermica(doc, ctx, false)); }},
        {"termica 41", [&] { return termica(true); }},
        {"termica 2 linhas", [&] { return termica(false); }},
        {"termica 48", [&] { return duasLinhas(false); }},
        {"generica 48", [&] { return duasLinhas(true); }},
        {"balcao", [&] { return balcao(LayoutBalcao::Bobina); }, false},
        {"balcao 16", [&] { return balcao(LayoutBalcao::Bobina16); }, false},
        {"balcao 7 cm",
         [&] { return Texto(LinhasBalcao(LayoutBalcao::Bobina7cm, doc, ctx, "BalcãoVenda", "")); }, false},
        {"balcao 12 cm", [&] { return balcao(LayoutBalcao::Bobina12cm); }, false},
        {"balcao 4200", [&] { return balcao(LayoutBalcao::Bobina4200); }, false},
        {"balcao 4200 total", [&] { return balcao(LayoutBalcao::Bobina4200TotItem); }},
        {"balcao MI", [&] { return balcao(LayoutBalcao::Bobina12cmMI); }},
        {"balcao carta", [&] { return balcao(LayoutBalcao::CartaRapido); }},
        {"balcao carta comprimida", [&] { return balcao(LayoutBalcao::CartaRapidoComprimida); }},
    };
    for (const Caso& c : casos) {
        const QString t = c.linhas();
        for (const char* certo : {"9,97", "10,20", "7,90"})
            EXPECT_TRUE(t.contains(certo)) << c.nome << " sem " << certo << "\n" << t.toStdString();
        // (total − discount) ÷ quantity and price − the whole line's discount.
        for (const char* errado : {"9,63", "9,30", "7,95", "3,45", "0,99"})
            EXPECT_FALSE(t.contains(errado)) << c.nome << " com " << errado << "\n" << t.toStdString();
        for (const char* total : {"29,90", "40,80", "15,80", "1,99"})
            EXPECT_EQ(t.contains(total), c.totalDoItem) << c.nome << " e o total " << total;
    }
}

// The fast-food note reads its own items: the same net unit price in both of its widths.
TEST_F(PrecoLiquidoNotaTest, FastFoodNotesPrintTheNetUnitPrice)
{
    const PedidoFastFood p = CarregarPedidoFastFood("LOJA", "LQ1");
    ASSERT_EQ(p.itens.size(), 4);
    ValoresFastFood v;
    v.total = 88.49;
    for (const QString& t :
         {Texto(LinhasFastFood48(p, ContextoNota{}, v)), LinhasFastFood41(p, ContextoNota{}, v).join('\n')}) {
        for (const char* certo : {"9,97", "10,20", "7,90", "29,90", "40,80"})
            EXPECT_TRUE(t.contains(certo)) << certo << "\n" << t.toStdString();
        for (const char* errado : {"9,63", "9,30", "7,95", "3,45", "0,99"})
            EXPECT_FALSE(t.contains(errado)) << errado << "\n" << t.toStdString();
    }
}
