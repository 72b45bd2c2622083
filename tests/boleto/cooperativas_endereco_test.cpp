#include "support/boleto_teste.h"

#include <algorithm>
#include <gtest/gtest.h>

// The payer's address of the cooperative and regional banks' CNAB 240 segment Q (74-113) and of
// the UNICRED CNAB 400 detail (275-314): street, number and complement joined by single blanks,
// in the record's case and alignment.
namespace {

using namespace boleto;

std::unique_ptr<TZEDiBoleto> boletoComEnderecoCoop(TZEDiTipoCobranca tipo, TZEDiLayoutRemessa layout)
{
    auto b = NovoBoleto(tipo, layout);
    b->Cedente.CodigoCedente = QStringLiteral("12345");
    b->Cedente.Convenio = QStringLiteral("123456");
    b->Cedente.Modalidade = QStringLiteral("1");
    if (tipo == cobBanese)
        b->Cedente.SetAgencia(QStringLiteral("23"));
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("321"));
    t.SetCarteira(QString::fromLatin1(tipo == cobUnicredRS || tipo == cobUnicredES ? "21"
                                      : tipo == cobCrediSIS                        ? "18"
                                                                                   : "1"));
    t.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t.Sacado.Numero = QStringLiteral("10");
    t.Sacado.Complemento = QStringLiteral("sala 2");
    return b;
}

TEST(CooperativasEndereco, RuaNumeroEComplementoNoSegmentoQ)
{
    const QString endereco = QStringLiteral("Rua das Flores 10 sala 2");
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        QString esperado;
    };
    // Banese aligns the address to the right, the others to the left.
    for (const Caso& caso :
         {Caso{cobBancoAilos, endereco.leftJustified(40)}, Caso{cobBanese, endereco.rightJustified(40)},
          Caso{cobBanrisul, endereco.leftJustified(40)}, Caso{cobCrediSIS, endereco.leftJustified(40)},
          Caso{cobBancoob, endereco.leftJustified(40)}, Caso{cobUnicredRS, endereco.leftJustified(40)},
          Caso{cobUnicredES, endereco.leftJustified(40)}}) {
        auto b = boletoComEnderecoCoop(caso.tipo, c240);
        const QStringList l = LinhasCrLf(Remessa(*b));
        const auto q = std::find_if(l.begin(), l.end(),
                                    [](const QString& s) { return s.mid(13, 1) == QLatin1String("Q"); });
        ASSERT_NE(q, l.end()) << caso.tipo;
        EXPECT_EQ(q->mid(73, 40), caso.esperado) << caso.tipo;
    }
}

// The detail is upper case; the complement is not part of it.
TEST(CooperativasEndereco, RuaENumeroNoDetalheUnicred400)
{
    for (TZEDiTipoCobranca tipo : {cobUnicredRS, cobUnicredES}) {
        auto b = boletoComEnderecoCoop(tipo, c400);
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 2) << tipo;
        EXPECT_EQ(l[1].mid(274, 40), QStringLiteral("RUA DAS FLORES 10").leftJustified(40)) << tipo;
    }
}

} // namespace
