// A result's cells as texts: every cell the same text as Qt's decoders give its bytes (UTF-8 for a
// text column, one character per byte for a bytes column), an empty cell empty and not null, and
// a short value met before in the column sharing the earlier cell's text.
#include "platform/sql/column_texts.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

QByteArray bytesOf(const std::string& s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

QString qtText(const QByteArray& bytes, bool binary)
{
    return binary ? QString::fromLatin1(bytes.constData(), bytes.size())
                  : QString::fromUtf8(bytes.constData(), bytes.size());
}

// Whether `got` is `expected` to a reader: the same characters, null or not, and the terminating
// zero that utf16() callers count on.
::testing::AssertionResult sameText(const QString& got, const QString& expected)
{
    if (got != expected || got.isNull() != expected.isNull() || got.size() != expected.size())
        return ::testing::AssertionFailure()
               << "got \"" << got.toStdString() << "\" (" << got.size() << (got.isNull() ? ", null" : "")
               << "), expected \"" << expected.toStdString() << "\" (" << expected.size()
               << (expected.isNull() ? ", null" : "") << ")";
    if (got.utf16()[got.size()] != 0)
        return ::testing::AssertionFailure() << "no terminating zero";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(CellTextTest, TheSameTextAsQtsDecodersForEveryKindOfBytes)
{
    const std::string ascii64(64, 'x');
    std::vector<std::string> casos = {
        "",
        "A",
        "ab",
        "abc",
        "abcd",
        "1234567",
        "12345678",
        "123456789",
        "VN-00000001/a0",
        "0123456789abcdef",
        "0123456789abcdefg",
        ascii64.substr(0, 63),
        ascii64,
        ascii64 + "y",
        std::string(300, 'z'),
        // Multibyte characters, alone, at a word's edge and past the short length.
        "JOS\xc3\x89",
        "a\xc3\xa7\xc3\xa3o",
        "1234567\xc3\xa9",
        "12345678\xc3\xa9",
        "\xe2\x82\xac 10,00",
        "\xf0\x9f\x98\x80",
        ascii64.substr(0, 62) + "\xc3\xa9",
        ascii64 + "\xc3\xa9",
        // Invalid UTF-8: a lone lead byte, bytes no character starts with, an overlong form, a
        // surrogate, a sequence cut short by ASCII, and at a word's last byte.
        "\xc3",
        "\xff\xfe",
        "\xc0\xaf",
        "\xed\xa0\x80",
        "ab\xc3(",
        "1234567\xff",
        "\xef\xbb\xbfx",
        // NUL bytes inside and alone.
        std::string("a\0b", 3),
        std::string("\0", 1),
        std::string("12345678\0", 9),
        // Every byte once (a bytes column's contents).
        [] {
            std::string all;
            for (int b = 0; b < 256; ++b)
                all.push_back(char(b));
            return all;
        }(),
        "\x80\x81\xfe\xff",
    };
    // Every length up to past the longest widened in place, each character its own, and with a
    // byte of a character beyond ASCII at each place in turn.
    for (size_t n = 1; n <= ColumnTexts::Kept + 2; ++n) {
        std::string texto;
        for (size_t i = 0; i < n; ++i)
            texto.push_back(char(' ' + (i * 7 + n) % 95));
        casos.push_back(texto);
        for (size_t i = 0; i < n; ++i) {
            std::string alto = texto;
            alto[i] = char(0xe9);
            casos.push_back(alto);
        }
    }
    for (const std::string& caso : casos) {
        const QByteArray bytes = bytesOf(caso);
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "bytes " << bytes.toHex().constData() << ", binary " << binary);
            EXPECT_TRUE(
                sameText(CellText(bytes.constData(), size_t(bytes.size()), binary), qtText(bytes, binary)));
        }
    }
}

TEST(ColumnTextsTest, EveryCellItsOwnTextAndShortValuesMetBeforeShared)
{
    struct Caso
    {
        const char* coluna;
        std::vector<std::optional<std::string>> valores;
        // The values come round every so many rows (0: they do not), and so share the text of the
        // first row each came in.
        size_t volta = 0;
        bool binary = false;
    };
    const auto linhas = [](int n, auto valor) {
        std::vector<std::optional<std::string>> v;
        for (int i = 0; i < n; ++i)
            v.push_back(valor(i));
        return v;
    };
    const std::string longo(70, 'L');
    const std::vector<Caso> casos = {
        {"the same value all down", linhas(50, [](int) { return std::optional<std::string>("LOJA"); })},
        {"two values taking turns",
         linhas(50, [](int i) { return std::optional<std::string>(i % 2 ? "S" : "N"); }), 2},
        {"runs of the same value",
         linhas(60,
                [](int i) { return std::optional<std::string>("2026-12-" + std::to_string(10 + i / 7)); })},
        {"a price list coming round",
         linhas(900, [](int i) { return std::optional<std::string>(std::to_string(10 + i % 90) + ".00"); }),
         90},
        {"more values than are kept, coming round",
         linhas(1500, [](int i) { return std::optional<std::string>("V" + std::to_string(i % 700)); })},
        {"a value of its own in every row", linhas(1000,
                                                   [](int i) {
                                                       return std::optional<std::string>(
                                                           "VN-" + std::to_string(100000000 + i) + "/a0");
                                                   })},
        {"nulls, empty texts and values among each other",
         linhas(90,
                [](int i) {
                    return i % 3 == 0 ? std::nullopt
                                      : std::optional<std::string>(i % 5 == 0 ? ""
                                                                   : i % 2    ? "x"
                                                                              : "");
                })},
        {"values that begin each other",
         linhas(80, [](int i) { return std::optional<std::string>(std::string(1 + i % 9, 'A')); }), 9},
        {"values told apart by their last byte only",
         linhas(80,
                [](int i) {
                    return std::optional<std::string>("CLIENTE NUMERO 0000000" + std::to_string(i % 4));
                }),
         4},
        {"every length up to the longest kept and past it",
         linhas(400,
                [](int i) {
                    return std::optional<std::string>(std::string(size_t(i % 70), char('a' + i % 3)));
                })},
        {"long texts repeated and taking turns with short ones",
         linhas(40,
                [&longo](int i) {
                    return std::optional<std::string>(i % 4 < 2    ? longo
                                                      : i % 4 == 2 ? longo + "!"
                                                                   : std::string("C"));
                })},
        {"accented values coming round",
         linhas(60,
                [](int i) {
                    const char* nomes[] = {"JOS\xc3\x89", "a\xc3\xa7\xc3\xa3o", "\xc3\x9c", "a",
                                           "\xf0\x9f\x98\x80"};
                    return std::optional<std::string>(nomes[i % 5]);
                }),
         5},
        {"bytes of every value, taking turns",
         linhas(512,
                [](int i) {
                    std::string b = {char(i % 256), '\0', char(0xff), char(0x80)};
                    return std::optional<std::string>(i % 2 ? b : std::string(1, char(0xe9)));
                }),
         0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        ColumnTexts texts(c.binary);
        // The cells stay where they are while the column is read, as a result's rows do.
        std::vector<std::optional<QString>> cells(c.valores.size());
        std::vector<QByteArray> bytes;
        for (const auto& v : c.valores)
            bytes.push_back(v ? bytesOf(*v) : QByteArray());
        for (size_t i = 0; i < cells.size(); ++i)
            if (c.valores[i])
                texts.fill(cells[i], bytes[i].constData(), size_t(bytes[i].size()));
        for (size_t i = 0; i < cells.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(cells[i].has_value(), c.valores[i].has_value());
            if (!cells[i])
                continue;
            ASSERT_TRUE(sameText(*cells[i], qtText(bytes[i], c.binary)));
        }
        // A short value shares the text of the row above when it repeats it, and that of the
        // first row it came in when the column's values come round (a few hundred of them).
        for (size_t i = 1; i < cells.size(); ++i) {
            if (!cells[i] || cells[i]->isEmpty() || size_t(bytes[i].size()) > ColumnTexts::Kept)
                continue;
            if (cells[i - 1] && bytes[i - 1] == bytes[i]) {
                EXPECT_EQ(cells[i]->constData(), cells[i - 1]->constData()) << "row " << i;
            }
        }
        for (size_t i = c.volta; c.volta > 0 && i < cells.size(); ++i)
            EXPECT_EQ(cells[i]->constData(), cells[i % c.volta]->constData()) << "row " << i;
    }
}
