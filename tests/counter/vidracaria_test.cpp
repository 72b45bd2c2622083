#include "vidracaria_fixture.h"

#include "checkout/consultas_caixa.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "counter/vidracaria.h"
#include "platform/sql/fault_injection.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

// The lengths of the product's rounding steps.
TEST(ArredondamentoVidroTest, StepsOfATenthAndATwentiethOfAMetre)
{
    const struct
    {
        double valor, cem, cinquenta;
    } casos[] = {
        {1.234, 1.3, 1.25},    {0.95, 1.0, 0.95},     {2.001, 2.1, 2.05},  {2.1, 2.1, 2.1},
        {1.005, 1.005, 1.005}, {1.009, 1.009, 1.009}, {2.009, 2.1, 2.05},  {0.009, 0.009, 0.009},
        {0.01, 0.1, 0.05},     {1.26, 1.3, 1.3},      {2.05, 2.1, 2.05},   {0.96, 1.0, 1.0},
        {1.95, 2.0, 1.95},     {1.0, 1.0, 1.0},       {0.0005, 0.1, 0.05}, {1.0095, 1.1, 1.05},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(Arredonda100(c.valor), c.cem) << c.valor;
        EXPECT_DOUBLE_EQ(Arredonda50(c.valor), c.cinquenta) << c.valor;
    }
    EXPECT_DOUBLE_EQ(Arredonda10(0.01), 10);
    EXPECT_DOUBLE_EQ(Arredonda10(20), 20);
    EXPECT_DOUBLE_EQ(Arredonda10(20.009), 20);
    EXPECT_DOUBLE_EQ(Arredonda10(20.01), 30);

    const struct
    {
        const char* texto;
        ArredondamentoVidro modo;
    } modos[] = {{"10", ArredondamentoVidro::Decimo},  {"010", ArredondamentoVidro::Nenhum},
                 {" 10", ArredondamentoVidro::Nenhum}, {"5", ArredondamentoVidro::Meio},
                 {"05", ArredondamentoVidro::Meio},    {" 5", ArredondamentoVidro::Meio},
                 {"", ArredondamentoVidro::Nenhum},    {"X", ArredondamentoVidro::Nenhum}};
    for (const auto& m : modos)
        EXPECT_EQ(ArredondamentoProduto(m.texto), m.modo) << m.texto;
}

// The areas and the piece's price: the minimum charged height, the width rounded by the
// product's rule, and what "Centro" shows.
TEST(ArredondamentoVidroTest, PieceAreasAndPrice)
{
    const struct
    {
        double altura, largura, qtde;
        ArredondamentoVidro modo;
        double cortar, cobrar, base, centroAltura, centroLargura;
    } casos[] = {
        {1.95, 1.00, 2, ArredondamentoVidro::Nenhum, 3.90, 4.40, 2.20 * 10, 1.95, 1.00},
        {1.95, 1.03, 1, ArredondamentoVidro::Decimo, 1.95 * 1.03, 2.2 * 1.1, 2.2 * 1.1 * 10, 2.2, 1.1},
        {1.95, 1.03, 1, ArredondamentoVidro::Meio, 1.95 * 1.03, 2.2 * 1.05, 2.2 * 1.05 * 10, 2.2, 1.05},
        {1.91, 1.00, 1, ArredondamentoVidro::Nenhum, 1.91, 1.91, 19.1, 1.91, 1.00},
        {1.911, 1.00, 1, ArredondamentoVidro::Nenhum, 1.911, 2.20, 22.0, 1.911, 1.00},
        {2.21, 1.00, 1, ArredondamentoVidro::Decimo, 2.21, 2.3, 23.0, 2.3, 1.0},
        {1.234, 0.5, 1, ArredondamentoVidro::Meio, 0.617, 1.25 * 0.5, 1.25 * 0.5 * 10, 1.25, 0.5},
    };
    for (const auto& c : casos) {
        PecaVidro p;
        p.altura = c.altura;
        p.largura = c.largura;
        p.qtde = c.qtde;
        p.unitario = 10;
        CalcularPecaVidro(p, c.modo);
        EXPECT_NEAR(p.cortar, c.cortar, 1e-9) << c.altura;
        EXPECT_NEAR(p.cobrar, c.cobrar, 1e-9) << c.altura;
        EXPECT_NEAR(p.base, c.base, 1e-9) << c.altura;
        EXPECT_NEAR(CentroVidro(p, c.modo, true), c.centroAltura, 1e-9) << c.altura;
        EXPECT_NEAR(CentroVidro(p, c.modo, false), c.centroLargura, 1e-9) << c.altura;
    }
}

class VidracariaTest : public VidracariaBaseTest
{
protected:
    Vidracaria calculadora(const ChamadaVidracaria& chamada = {"JOAO", "B", {}, {}, {}, {}})
    {
        return Vidracaria(chamada, QvDbGlobal().Tmp, QvDbGlobal().Rede, *ConexaoCaixaLocal());
    }
    PecaVidro peca(Vidracaria& v, const QString& codigo, double qtde, double altura, double largura)
    {
        PecaVidro p;
        p.codigo = codigo;
        EXPECT_EQ(v.ProdutoPeca(p, "1"), "");
        p.qtde = qtde;
        p.altura = altura;
        p.largura = largura;
        return p;
    }
};

// A piece is saved with its code, height, width and a price per m²; each missing one is refused
// with its message and nothing is stored. A product not registered cannot be entered.
TEST_F(VidracariaTest, SavingAPieceChecksItsCodeMeasuresAndPrice)
{
    // A workstation that never had the pieces table gets it when the calculator opens.
    db->exec("drop table " + db->name() + "tmp.tempvidroa0");
    Vidracaria v = calculadora();
    v.GarantirTabelaPecas();
    EXPECT_TRUE(v.Pecas().empty());
    PecaVidro p = peca(v, "V1", 2, 1.95, 1.03);
    EXPECT_EQ(p.descricao, "VIDRO 4MM");
    EXPECT_DOUBLE_EQ(p.unitario, 50);
    ASSERT_EQ(v.Gravar(p), "");
    EXPECT_NEAR(p.cobrar, 2.2 * 1.1 * 2, 1e-9);
    EXPECT_DOUBLE_EQ(p.total, 242);

    PecaVidro nada;
    nada.codigo = "XX";
    EXPECT_EQ(v.ProdutoPeca(nada, "1"), "ANA, produto não encontrado !!!");
    PecaVidro semPreco = peca(v, "V0", 1, 1, 1);
    PecaVidro semAltura = peca(v, "V1", 1, 0, 1), semLargura = peca(v, "V1", 1, 1, 0), semCodigo;
    semCodigo.altura = semCodigo.largura = 1;
    const struct
    {
        PecaVidro* peca;
        const char* recusa;
    } recusas[] = {
        {&semCodigo, "ANA, código do produto não pode ficar em branco !!!"},
        {&semAltura, "ANA, Altura não pode ficar zerada !!!"},
        {&semLargura, "ANA, Largura não pode ficar zerada !!!"},
        {&semPreco,
         "ANA, o produto [V0] está sem preço por metro quadrado, informe o preço de venda no cadastro !!!"},
    };
    for (const auto& r : recusas)
        EXPECT_EQ(v.Gravar(*r.peca), QString::fromUtf8(r.recusa));
    EXPECT_EQ(v.Pecas().size(), 1u);
}

// A piece whose product has left the registry keeps the areas it was last computed with when it
// is saved again: its rounding can no longer be read, and nothing is computed without it.
TEST_F(VidracariaTest, PecaSemProdutoGuardaAsAreasCalculadas)
{
    Vidracaria v = calculadora();
    v.GarantirTabelaPecas();
    PecaVidro p = peca(v, "V1", 1, 1.03, 1.03);
    ASSERT_EQ(v.Gravar(p), "");
    EXPECT_NEAR(p.cobrar, 1.1 * 1.1, 1e-9); // rounded to the tenth while the product is there
    db->exec("delete from estoque where codigo='V1'");
    p.largura = 1.05;
    ASSERT_EQ(v.Gravar(p), "");
    EXPECT_NEAR(p.cobrar, 1.1 * 1.1, 1e-9);
    EXPECT_DOUBLE_EQ(p.total, Arredondar2(1.1 * 1.1 * 50));
    ASSERT_EQ(v.Pecas().size(), 1u);
    EXPECT_NEAR(v.Pecas().front().cobrar, 1.21, 1e-9);
    EXPECT_NEAR(v.Pecas().front().largura, 1.05, 1e-9);
}

// Into the counter: "&Cortar" keeps one line per product, its amount the pieces' amounts added
// up and its quantity the total over the price; "&Orçamento" appends a line per piece. A piece
// stored without a price (before the check) stops the transfer before anything is written.
TEST_F(VidracariaTest, CounterTransferOneLinePerProductOrOnePerPiece)
{
    const QString balcao = Vidracaria::TabelaBalcao();
    for (const bool orcamento : {false, true}) {
        db->exec("delete from " + balcao);
        Vidracaria v = calculadora();
        v.Limpar();
        PecaVidro a = peca(v, "V1", 1, 1.0, 1.0), b = peca(v, "V1", 1, 0.5, 1.0);
        ASSERT_EQ(v.Gravar(a), "");
        ASSERT_EQ(v.Gravar(b), "");
        ASSERT_EQ(v.Transferir(orcamento), "");
        if (!orcamento) {
            EXPECT_EQ(
                value("select concat_ws('|',count(*),cast(sum(total) as double),cast(sum(qtde) as double),"
                      "max(precovenda),max(tipo),max(vendedor),max(descricao)) from " +
                      balcao),
                "1|75|1.5|50.0000|B|JOAO|VIDRO 4MM [Q=1 A=1,000 L=1,000]");
        } else {
            EXPECT_EQ(
                value("select group_concat(concat(cast(total as double),':',cast(qtde as double)) order by "
                      "recno) from " +
                      balcao),
                "50:1,25:0.5");
        }
        EXPECT_EQ(v.Pecas().size(), 2u) << "the counter asks before clearing the pieces";
    }
    db->exec("delete from " + balcao);
    db->exec("insert into " + db->name() +
             "tmp.tempvidroa0 (codigo,qtde,altura,largura,unitario,total) values "
             "('V0',1,1,1,0,0)");
    Vidracaria v = calculadora();
    EXPECT_TRUE(v.Transferir(false).contains("[V0] está sem preço por metro quadrado"));
    EXPECT_EQ(count("select count(*) from " + balcao), 0);
    v.Limpar();
    EXPECT_EQ(v.Transferir(false), "ANA, não existem produtos para Transferir !!!");
}

// Into a document: one item per piece with the measures in its description, the quantity the
// area charged, dated on the working date, stock moved at once, the pieces cleared; a failure
// part-way writes nothing.
TEST_F(VidracariaTest, DocumentTransferWritesItemsAndStockInOneUnit)
{
    const ChamadaVidracaria chamada{"ANA", "M", "LOJA", "VN-00000001/a0", "a0", "1"};
    Vidracaria v = calculadora(chamada);
    PecaVidro a = peca(v, "V1", 2, 1.95, 1.0), b = peca(v, "V1", 1, 1.0, 1.0);
    ASSERT_EQ(v.Gravar(a), "");
    ASSERT_EQ(v.Gravar(b), "");

    FaultInjection::add(
        {"update estoque", "Table 'estoque' is marked as crashed and should be repaired", 1194});
    EXPECT_THROW(v.Transferir(false), SqlError);
    FaultInjection::clear();
    EXPECT_EQ(count("select count(*) from vendadet"), 0);
    EXPECT_EQ(saldo("V1"), 100);
    EXPECT_EQ(v.Pecas().size(), 2u);

    // The items are dated on the working date the session holds, not on the server's day.
    const QDate antes = DataServidor;
    DataServidor = QDate(2026, 12, 30);
    const auto repor = qScopeGuard([&] { DataServidor = antes; });
    ASSERT_EQ(v.Transferir(false), "");
    EXPECT_EQ(value("select group_concat(distinct data) from vendadet where numero='VN-00000001/a0'"),
              "2026-12-30");
    EXPECT_EQ(
        value("select group_concat(concat_ws('|',descricao,cast(qtde as double),cast(total as double),"
              "precovenda,tipo,maquina,sittrib) order by recno) from vendadet where numero='VN-00000001/a0'"),
        "VIDRO 4MM [Q=2 A=1,950 L=1,000]|4.4|220|50.0000|1|a0|F,"
        "VIDRO 4MM [Q=1 A=1,000 L=1,000]|1|50|50.0000|1|a0|F");
    EXPECT_NEAR(saldo("V1"), 100 - 5.4, 1e-9);
    EXPECT_TRUE(v.Pecas().empty());
}

} // namespace
