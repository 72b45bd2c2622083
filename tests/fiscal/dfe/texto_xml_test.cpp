// The cleaning of a text for an XML field: a text that needs none comes back as it is (the quick
// path), every other gets each step. The removal of declarations, and the reading of a number.
#include "fiscal/dfe/texto_xml.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace {

struct CasoLimpeza
{
    const char* entrada;
    bool retirarEspacos, escapar;
    const char* saida;
};

class LimpezaDeTextoXml : public ::testing::TestWithParam<CasoLimpeza>
{
};

TEST_P(LimpezaDeTextoXml, DaOTextoDoCampo)
{
    const CasoLimpeza& c = GetParam();
    EXPECT_EQ(FiltrarTextoXML(c.retirarEspacos, QString::fromUtf8(c.entrada), true, true, QStringLiteral(";"),
                              c.escapar),
              QString::fromUtf8(c.saida));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LimpezaDeTextoXml,
    ::testing::Values(CasoLimpeza{"RUA DAS ACACIAS 120", true, true, "RUA DAS ACACIAS 120"},
                      CasoLimpeza{"RUA  DAS   ACACIAS", true, false, "RUA DAS ACACIAS"},
                      CasoLimpeza{"RUA  DAS", false, false, "RUA  DAS"},
                      CasoLimpeza{" CENTRO ", true, false, "CENTRO"},
                      CasoLimpeza{"FARMÁCIA São João", true, false, "FARMACIA Sao Joao"},
                      CasoLimpeza{"A & B <C>", true, true, "A &amp; B &lt;C&gt;"},
                      CasoLimpeza{"A & B", true, false, "A & B"},
                      CasoLimpeza{"linha 1\r\nlinha 2\nlinha 3", true, false, "linha 1;linha 2;linha 3"},
                      CasoLimpeza{"", true, true, ""}));

// Every declaration comes out wherever it stands, and only whole ones: text that only looks like
// the start of one, or a declaration left open, stays as it is.
TEST(RetiradaDaDeclaracaoXml, TiraCadaDeclaracaoInteira)
{
    const struct
    {
        const char* entrada;
        const char* saida;
    } casos[] = {
        {"<CFe><infCFe/></CFe>", "<CFe><infCFe/></CFe>"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe/>", "<CFe/>"},
        {"  <?xml version=\"1.0\"?>\r\n<CFe/>", "  \r\n<CFe/>"},
        {"<?xml version=\"1.0\"?><a/><?xml version=\"1.0\"?><b/>", "<a/><b/>"},
        {"<?xml?><?xml?>", ""},
        {"<a>x</a><?xml version=\"1.0\"?>", "<a>x</a>"},
        {"<?x<?xml?>ml v?><a/>", "<?xml v?><a/>"},
        {"<?XML version=\"1.0\"?><a/>", "<?XML version=\"1.0\"?><a/>"},
        {"<?xml version=\"1.0\"><a/>", "<?xml version=\"1.0\"><a/>"},
        {"<?xml?><a/><?xml aberta <b/>", "<a/><?xml aberta <b/>"},
        {"<a>?></a><?xml?>ção", "<a>?></a>ção"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RetirarDeclaracaoXml(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.saida))
            << c.entrada;
}

// Every text of up to seven characters over the characters a declaration is made of (and one
// other) against the removal spelled out with plain searches for "<?xml" and "?>": the search that
// runs for the '?' must find each declaration wherever it starts, at the text's first character, its
// last ones, after other '?' and right after a removed one.
TEST(RetiradaDaDeclaracaoXml, AMesmaDaBuscaPorExtenso)
{
    const auto porExtenso = [](const QString& xml) {
        QString r;
        qsizetype desde = 0;
        for (qsizetype a = xml.indexOf(u"<?xml"); a >= 0; a = xml.indexOf(u"<?xml", desde)) {
            const qsizetype b = xml.indexOf(u"?>", a);
            if (b < 0)
                break;
            r += xml.mid(desde, a - desde);
            desde = b + 2;
        }
        return r + xml.mid(desde);
    };
    const char16_t letras[] = u"<?xml>a";
    constexpr int kLetras = 7;
    QString texto;
    int comparados = 0;
    for (int tamanho = 0; tamanho <= 7; ++tamanho) {
        int total = 1;
        for (int i = 0; i < tamanho; ++i)
            total *= kLetras;
        for (int n = 0; n < total; ++n) {
            texto.resize(tamanho);
            for (int i = 0, resto = n; i < tamanho; ++i, resto /= kLetras)
                texto[i] = QChar(letras[resto % kLetras]);
            const QString esperado = porExtenso(texto);
            if (RetirarDeclaracaoXml(texto) != esperado) {
                ADD_FAILURE() << texto.toStdString() << " deu " << RetirarDeclaracaoXml(texto).toStdString()
                              << ", esperado " << esperado.toStdString();
                return;
            }
            ++comparados;
        }
    }
    EXPECT_EQ(comparados, 960800);
}

// A text as a number: the quick reading of plain decimals must give what the reading through
// QString::toDouble gives (the same acceptance and the same double, bit for bit) for every text:
// plain decimals of every length and separator place, the longest ones (where rounding is
// hardest), and texts with signs, blanks, exponents, several separators or letters.
TEST(TextoComoDecimal, DaOQueALeituraPeloQtDa)
{
    // The plain reading: the last separator made a point, the others dropped, then Qt's.
    const auto peloQt = [](const QString& texto, double& valor) {
        const QString t = texto.trimmed();
        const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
        QString normal;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (i == ultimo)
                normal += QLatin1Char('.');
            else if (t.at(i) != QLatin1Char('.') && t.at(i) != QLatin1Char(','))
                normal += t.at(i);
        }
        bool ok = false;
        valor = normal.toDouble(&ok);
        if (!ok)
            valor = 0;
        return ok;
    };
    int comparados = 0;
    const auto comparar = [&](const QString& t) {
        double esperado = -1, lido = -2;
        const bool okEsperado = peloQt(t, esperado);
        const bool ok = TextoParaDecimal(t, lido);
        ++comparados;
        EXPECT_EQ(ok, okEsperado) << t.toStdString();
        EXPECT_EQ(std::bit_cast<std::uint64_t>(lido), std::bit_cast<std::uint64_t>(esperado))
            << t.toStdString();
    };
    for (const char* t : {"",
                          "0",
                          "00",
                          "0.0",
                          "0,0",
                          "-0",
                          "+0",
                          "-0.0",
                          "1",
                          "1.",
                          ".5",
                          ",5",
                          "1.5",
                          "1,5",
                          "0.1",
                          "0.2",
                          "0.3",
                          "00012.50",
                          "1.234,56",
                          "1,234.56",
                          "1.2.3",
                          "1,,2",
                          " 1.5",
                          "1.5 ",
                          "1 .5",
                          "1e3",
                          "1.5e-3",
                          "1E3",
                          "nan",
                          "inf",
                          "-inf",
                          "0x10",
                          "1.5x",
                          "x1.5",
                          "١٢",
                          "999999999999999",
                          "9999999999999999",
                          "99999999999999.9",
                          "9999999999999.99",
                          "0.000000000000001",
                          "0.0000000000000001",
                          "123456789012345",
                          "1234567890123456",
                          "12345678901234.5",
                          "1.23456789012345",
                          "0.123456789012345",
                          "17976931348623157",
                          "4503599627370497",
                          "9007199254740993",
                          "0.30000000000000004"})
        comparar(QString::fromUtf8(t));
    // Every plain decimal of up to 17 digits with the separator at every place, by the same digits.
    std::mt19937_64 sorteio(20240305u);
    for (int n = 1; n <= 17; ++n)
        for (int vez = 0; vez < 400; ++vez) {
            QString digitos;
            for (int i = 0; i < n; ++i)
                digitos += QChar(u'0' + char16_t(sorteio() % 10));
            comparar(digitos);
            for (int p = 0; p <= n; ++p) {
                comparar(digitos.left(p) + QLatin1Char('.') + digitos.mid(p));
                if (vez % 8 == 0)
                    comparar(digitos.left(p) + QLatin1Char(',') + digitos.mid(p));
            }
        }
    // Texts of the characters a number's text can hold or be spoilt by, of every length.
    const QString letras = QStringLiteral("0123456789012345678901234567890123456789..,, -+eEx\t");
    for (int vez = 0; vez < 50000; ++vez) {
        QString t;
        const int n = int(sorteio() % 20);
        for (int i = 0; i < n; ++i)
            t += letras.at(qsizetype(sorteio() % quint64(letras.size())));
        comparar(t);
    }
    EXPECT_GT(comparados, 100000);
}

} // namespace
