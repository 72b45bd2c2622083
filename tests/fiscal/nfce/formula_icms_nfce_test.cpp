/*
 * Exercises the evaluation of custom ICMS formulas at two levels: directly, over a map of item
 * values, and through a sale item stored in the database, with the formulas read from
 * impostoformula. At both levels a refused formula gives no result and leaves an explanation, in
 * the error string or as a message to the user.
 */
#include "nfce_fixture.h"

#include "fiscal/nfce/issuing/formula_icms_nfce.h"

TEST(FormulaIcmsNfce, ValoresDoItemEOQueERecusado)
{
    const QMap<QString, double> item{{"total", 100}, {"icms", 18}, {"vldesconto", 10}, {"qtde", 2}};
    struct Caso
    {
        const char* formula;
        // Empty means the formula must be refused; a blank formula is instead accepted and gives
        // 0.
        std::optional<double> valor;
    } casos[] = {
        {"", 0.0},
        {"(total-vldesconto)*icms/100", 16.2},
        {"TOTAL * Qtde", 200.0},
        {"abs(vldesconto - total)", 90.0},
        // Anything but the item's values and arithmetic is refused, never run.
        {"(select max(total) from vendadet)", std::nullopt},
        {"total; drop table venda", std::nullopt},
        {"senha", std::nullopt},
        {"total/0", std::nullopt},
    };
    for (const Caso& c : casos) {
        QString erro;
        const auto v = AvaliarFormulaImpostoNFCe(c.formula, item, &erro);
        // Must be fatal: the branch below dereferences both optionals.
        ASSERT_EQ(v.has_value(), c.valor.has_value()) << c.formula;
        if (v)
            EXPECT_NEAR(*v, *c.valor, 1e-9) << c.formula;
        else
            EXPECT_FALSE(erro.isEmpty()) << c.formula;
    }
}

namespace {

class FormulaIcmsNfceTest : public NfceTest
{
protected:
    void SetUp() override
    {
        NfceTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would still run.
        if (IsSkipped())
            return;
        tabelasVazias({"impostoformula"});
        db->exec("insert into vendadet (empresa,numero,codigo,total,icms,vldesconto) values "
                 "('LOJA','VN1','P1',50,12,5)");
        recno = value("select recno from vendadet").toInt();
    }
    int recno = 0;
};

} // namespace

TEST_F(FormulaIcmsNfceTest, FormulasDaLinhaUmSobreOItem)
{
    db->exec("insert into impostoformula (recno,baseicms,valoricms,baseicmsst,valoricmsst) values "
             "(1,'total-vldesconto','(total-vldesconto)*icms/100','','0')");
    const auto r = FormulasIcmsItemNFCe(recno);
    ASSERT_TRUE(r.has_value());
    // 50 - 5 = 45, and the tax is 45 * 12 / 100 = 5.4.
    EXPECT_NEAR(r->baseIcms, 45, 1e-9);
    EXPECT_NEAR(r->valorIcms, 5.4, 1e-9);
    EXPECT_EQ(r->baseIcmsSt, 0);
    EXPECT_EQ(mensagens->count(), 0);

    // The other three formulas stay valid, so one refusal withholds the whole result.
    db->exec("update impostoformula set valoricmsst='(select sleep(5))'");
    EXPECT_FALSE(FormulasIcmsItemNFCe(recno).has_value());
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(
        mensagens->last().text.startsWith("ANA, a fórmula personalizada de ICMS (valoricmsst) foi recusada"))
        << mensagens->last().text.toStdString();
}
