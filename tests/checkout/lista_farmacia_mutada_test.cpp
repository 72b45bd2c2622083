// Price lists from outside, damaged thousands of ways: each is read whole or refused by its line,
// quickly, keeping nothing of it after; a list read whole holds only prices of eleven digits.
#include "checkout/importacao_farmacia.h"
#include "support/entradas_mutadas.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// A line of the list: the positions the import reads, the rest blank.
QByteArray LinhaListaMutada(const char* codigo, const char* nome, const char* barras, int inicioPrecos,
                            const char* a, const char* b, const char* c)
{
    QByteArray linha(432, ' ');
    const auto colocar = [&](int inicio, const char* valor) {
        linha.replace(inicio - 1, qsizetype(qstrlen(valor)), valor);
    };
    colocar(1, codigo);
    colocar(47, nome);
    colocar(92, "500MG CX 20");
    colocar(253, barras);
    colocar(270, "COMPRIMIDOS REVESTIDOS");
    colocar(inicioPrecos, a);
    colocar(inicioPrecos + 11, b);
    colocar(inicioPrecos + 22, c);
    return linha;
}

} // namespace

TEST(ListaFarmaciaMutada, EveryDamagedListIsReadOrRefusedByItsLine)
{
    struct Amostra
    {
        int aliquota, inicio;
    } amostras[] = {{19, 400}, {17, 170}};
    int lidos = 0, recusados = 0;
    for (const Amostra& amostra : amostras) {
        SCOPED_TRACE(amostra.aliquota);
        QByteArray base;
        base += LinhaListaMutada("000000001", "DIPIRONA", "7890000000017", amostra.inicio, "00000100000",
                                 "00000080000", "00000120000") +
                "\r\n";
        base +=
            LinhaListaMutada("000000002", "SEM BARRAS", "", amostra.inicio, "00000009900", "", "") + "\r\n";
        base += LinhaListaMutada("000000003", "AMOXICILINA", "7890000000031", amostra.inicio, "00000002550",
                                 "", "") +
                "\r\n";
        const ListaFarmacia inteira = LerListaFarmacia(base, amostra.aliquota);
        ASSERT_TRUE(inteira.erro.isEmpty()) << inteira.erro.toStdString();
        ASSERT_EQ(inteira.produtos.size(), 2u) << "the sample itself reads";
        EXPECT_DOUBLE_EQ(inteira.produtos[0].c, 1200.0);
        EXPECT_DOUBLE_EQ(inteira.produtos[1].a, 25.5);
        EntradasMutadas entradas(base, 20261230u + unsigned(amostra.aliquota));
        const std::size_t heapAntes = BytesNoHeap();
        for (int n = 0; n < 2000; ++n) {
            const QByteArray bytes = entradas.proxima();
            QElapsedTimer relogio;
            relogio.start();
            const ListaFarmacia lista = LerListaFarmacia(bytes, amostra.aliquota);
            if (lista.erro.isEmpty()) {
                ++lidos;
                for (const ProdutoListaFarmacia& p : lista.produtos) {
                    // Whatever was read is a price the list could hold, under a barcode of digits.
                    for (const double preco : {p.a, p.b, p.c})
                        EXPECT_TRUE(preco >= 0 && preco < 1e9) << "input " << n;
                    EXPECT_FALSE(p.barras.isEmpty()) << "input " << n;
                    for (const QChar c : p.barras)
                        EXPECT_TRUE(c >= QLatin1Char('0') && c <= QLatin1Char('9')) << "input " << n;
                }
            } else {
                ++recusados;
                EXPECT_TRUE(lista.erro.startsWith("a linha "))
                    << "input " << n << ": " << lista.erro.toStdString();
                EXPECT_TRUE(lista.erro.endsWith("nada foi importado")) << "input " << n;
                EXPECT_TRUE(lista.produtos.empty()) << "input " << n;
            }
            // A hang, not a speed goal: a reader caught in a loop never comes back.
            EXPECT_LT(relogio.elapsed(), 3000) << "input " << n;
        }
        EXPECT_LT(BytesNoHeap(), heapAntes + 4 * 1024 * 1024) << "the readings kept what they read";
    }
    EXPECT_GT(recusados, 500);
    EXPECT_GT(lidos, 500);
}

// A price in letters or cut short, or a barcode with letters, refuses the list by its line: such a
// line was read as a price of part of its digits (or of none) and set on the product.
TEST(ListaFarmaciaMutada, APriceOrBarcodeThatIsNoNumberRefusesTheList)
{
    const QByteArray boa =
        LinhaListaMutada("000000001", "DIPIRONA", "7890000000017", 400, "00000100000", "", "");
    struct Caso
    {
        QByteArray linha;
        const char* motivo;
    } casos[] = {
        {LinhaListaMutada("000000001", "DIPIRONA", "7890000000017", 400, "00000I00000", "", ""),
         "a linha 2 da lista traz o preço \"00000I00000\", que não é um número de 11 algarismos"},
        {LinhaListaMutada("000000001", "DIPIRONA", "7890000000017", 400, "00000100000", "  1200", ""),
         "a linha 2 da lista traz o preço \"1200\", que não é um número de 11 algarismos"},
        {LinhaListaMutada("000000001", "DIPIRONA", "7890000000017", 400, "0000010,000", "", ""),
         "\"0000010,000\""},
        {LinhaListaMutada("000000001", "DIPIRONA", "7890000000017", 400, "-0000100000", "", ""),
         "\"-0000100000\""},
        {boa.left(405), "\"000001\""},
        {LinhaListaMutada("000000001", "DIPIRONA", "78900O0000017", 400, "00000100000", "", ""),
         "traz o código de barras \"78900O0000017\", que não é só de algarismos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motivo);
        const ListaFarmacia lista = LerListaFarmacia(boa + "\r\n" + c.linha + "\r\n" + boa + "\r\n", 19);
        EXPECT_TRUE(lista.erro.contains(QString::fromUtf8(c.motivo))) << lista.erro.toStdString();
        EXPECT_TRUE(lista.erro.endsWith(": nada foi importado")) << lista.erro.toStdString();
        EXPECT_TRUE(lista.produtos.empty());
    }
}
