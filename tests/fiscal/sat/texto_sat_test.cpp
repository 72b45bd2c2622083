// The text helpers of the SAT documents and engine: the strict Base64 reading of the device's
// fields against Qt's strict decoding of the same text.

#include "fiscal/sat/document/texto_sat.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Every text the device could put in a field: the encodings of bytes of every length, with and
// without their padding, with blanks around and inside, and spoilt by one or two characters (a
// letter, padding out of place, the URL alphabet's letters, accents, NULs, characters beyond
// Latin-1). Acceptance and bytes must be Qt's.
TEST(Base64DoSat, LeComoADecodificacaoEstritaDoQt)
{
    std::mt19937_64 sorteio(20240305u);
    const QString estranhos = QStringLiteral("A=+/-_ \n\t\r.é€") + QChar(0) + QChar(0xFEFF) + QChar(0xFF);
    int comparados = 0;
    int aceitos = 0;
    const auto comparar = [&](const QString& t) {
        const auto qt = QByteArray::fromBase64Encoding(QStringView(t).trimmed().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
        bool ok = false;
        const QByteArray lido = cfe::Base64Estrito(t, ok);
        ++comparados;
        aceitos += ok ? 1 : 0;
        EXPECT_EQ(ok, bool(qt)) << t.toStdString();
        if (qt) {
            EXPECT_EQ(lido, qt.decoded) << t.toStdString();
        }
    };
    for (int tamanho = 0; tamanho <= 64; ++tamanho)
        for (int vez = 0; vez < 60; ++vez) {
            QByteArray bytes(tamanho, Qt::Uninitialized);
            for (char& b : bytes)
                b = char(sorteio() % 256);
            const QString inteiro = QString::fromLatin1(bytes.toBase64());
            comparar(inteiro);
            comparar(QString::fromLatin1(bytes.toBase64(QByteArray::OmitTrailingEquals)));
            comparar(QStringLiteral(" \r\n") + inteiro + QStringLiteral("\n"));
            if (inteiro.isEmpty())
                continue;
            for (int estragos = 1; estragos <= 2; ++estragos) {
                QString t = inteiro;
                for (int e = 0; e < estragos; ++e)
                    t[qsizetype(sorteio() % quint64(t.size()))] =
                        estranhos.at(qsizetype(sorteio() % quint64(estranhos.size())));
                comparar(t);
            }
            comparar(inteiro + estranhos.at(qsizetype(sorteio() % quint64(estranhos.size()))));
            comparar(inteiro.left(qsizetype(sorteio() % quint64(inteiro.size()))));
            comparar(inteiro.left(inteiro.size() / 2) + QStringLiteral("\n") +
                     inteiro.mid(inteiro.size() / 2));
        }
    for (const char* t : {"",     "=",    "==",   "===",  "====", "A",        "AA",       "AAA",
                          "AAAA", "AA==", "AAA=", "A===", "AA=A", "AAAA====", "AA==AAAA", "QUJD",
                          "QUI=", "QQ==", "QR==", "QUJ=", "////", "++++",     "-_-_"})
        comparar(QString::fromLatin1(t));
    EXPECT_GT(comparados, 20000);
    EXPECT_GT(aceitos, comparados / 4);
}

} // namespace
