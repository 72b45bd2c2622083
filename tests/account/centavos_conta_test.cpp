/*
 * Checks that an overdue amount with fine and daily interest comes out to the same cent wherever
 * the customer's account computes it. One parameterised test sends each case through the
 * settlement amount, the statement line, the projection and the SQL number text. A second test
 * checks the rounding alone, in Centavos and in Dinheiro. No database is used: today is a fixed
 * date and the due date is counted back from it.
 */
#include "account/baixa_cliente.h"
#include "account/extrato_cliente.h"
#include "account/paginas_conta.h"

#include "core/business/dinheiro.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// An overdue amount with its fine and daily interest, as the customer's account shows it, settles
// it, prints it in the statement and projects it: the exact amount rounded once, halves up.
struct CasoEncargos
{
    const char* nome;
    // The fine and the interest are percentages, the interest per day: 0.25 with a 2 % fine is
    // 0.255, so 26 cents.
    double valor, multa, juros;
    int dias;
    qint64 centavos;
};

// clang-format off
const CasoEncargos CasosEncargos[] = {
    // 6,10 + 2 % + 0,1 %/day × 30 = 6,405: the half cent goes up.
    {"MeioCentavoSobe", 6.10, 2, 0.1, 30, 641},
    {"MeioCentavoSobeSoMulta", 0.25, 2, 0, 1, 26},
    {"MeioCentavoSobeSoJuros", 1.50, 0, 0.1, 10, 152},
    {"AbaixoDoMeioDesce", 6.10, 2, 0.1, 29, 640},
    {"JurosFracionarios", 123.45, 2, 0.033, 17, 12661},
    {"ValorGrande", 98765.43, 2.5, 0.2, 45, 11012345},
    {"SemEncargos", 6.10, 0, 0, 30, 610},
};
// clang-format on

class EncargosContaTest : public ::testing::TestWithParam<CasoEncargos>
{
};

} // namespace

TEST_P(EncargosContaTest, ExatosEMeioParaCimaNoCentavo)
{
    const auto& c = GetParam();
    const QDate hoje(2024, 6, 12);
    const QDate vencimento = hoje.addDays(-c.dias);
    const double esperado = double(c.centavos) / 100;
    EXPECT_EQ(
        qRound64(Centavos(ValorAtualizadoEntrada(c.valor, vencimento, hoje, c.multa, c.juros, 0)) * 100),
        c.centavos);
    EXPECT_DOUBLE_EQ(Centavos(ValorAtualizadoEntrada(c.valor, vencimento, hoje, c.multa, c.juros, 0)),
                     esperado);
    EntradaExtrato e;
    e.valor = c.valor;
    e.vencimento = vencimento;
    EXPECT_DOUBLE_EQ(ValorExtrato(e, hoje, c.multa, c.juros, false), esperado);
    EXPECT_DOUBLE_EQ(Centavos(ValorProjetado(c.valor, vencimento, hoje, c.multa, c.juros)), esperado);
    EXPECT_EQ(NumeroSqlConta(ValorAtualizadoEntrada(c.valor, vencimento, hoje, c.multa, c.juros, 0)),
              QString::number(double(c.centavos) / 100, 'f', 2));
}

INSTANTIATE_TEST_SUITE_P(Casos, EncargosContaTest, ::testing::ValuesIn(CasosEncargos),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST(CentavosConta, MeioCentavoDoDoubleSobe)
{
    struct Caso
    {
        double valor;
        qint64 centavos;
    };
    // Some of these have no exact double: 1.005 is stored slightly below the half cent and must
    // still give 101. A negative half moves away from zero, -6.405 to -641, and 6.4049 stays at
    // 640 because it is rounded once, not first to 6.405.
    for (const Caso c : {Caso{6.405, 641}, Caso{0.125, 13}, Caso{1.005, 101}, Caso{2.675, 268},
                         Caso{-6.405, -641}, Caso{6.4049, 640}, Caso{0.0, 0}, Caso{1234567.895, 123456790}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(qRound64(Centavos(c.valor) * 100), c.centavos);
        EXPECT_EQ(Dinheiro::deDouble(c.valor).centavos(), c.centavos);
    }
}
