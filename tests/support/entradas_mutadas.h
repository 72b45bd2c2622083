#pragma once

// Mutations of a real sample for the tests that feed a reader of outside input thousands of
// damaged inputs: bytes changed, cut, repeated or moved, structure characters dropped in, the
// text cut short. The same seed gives the same inputs, so a failure names its input by number.

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>
#include <QXmlStreamReader>
#include <cstddef>
#include <exception>
#include <functional>
#include <gtest/gtest.h>
#include <malloc.h>
#include <random>

class EntradasMutadas
{
public:
    EntradasMutadas(QByteArray amostra, unsigned semente) : amostra_(std::move(amostra)), gerador_(semente) {}

    QByteArray proxima()
    {
        QByteArray x = amostra_;
        const int passos = 1 + int(sorteio(4));
        for (int p = 0; p < passos && !x.isEmpty(); ++p) {
            const qsizetype at = qsizetype(sorteio(quint64(x.size())));
            switch (sorteio(7)) {
            case 0: // one byte changed to any value
                x[at] = char(sorteio(256));
                break;
            case 1: // a stretch removed
                x.remove(at, qsizetype(sorteio(64)) + 1);
                break;
            case 2: // a stretch repeated in place
                x.insert(at, x.mid(at, qsizetype(sorteio(256)) + 1));
                break;
            case 3: { // a character that means something to the format
                static const char marcas[] = "<>&\"'/=;\r\n\t0-9.,a\x1A\x80\xC3";
                x.insert(at, marcas[sorteio(sizeof marcas - 1)]);
                break;
            }
            case 4: // cut short
                x.truncate(at);
                break;
            case 5: { // a stretch moved elsewhere
                const QByteArray trecho = x.mid(at, qsizetype(sorteio(128)) + 1);
                x.remove(at, trecho.size());
                x.insert(qsizetype(sorteio(quint64(x.size()) + 1)), trecho);
                break;
            }
            default: // a digit changed into a letter or a letter into a digit
                x[at] = (x[at] >= '0' && x[at] <= '9') ? char('A' + sorteio(26)) : char('0' + sorteio(10));
                break;
            }
        }
        return x;
    }

private:
    quint64 sorteio(quint64 n)
    {
        return n == 0 ? 0 : std::uniform_int_distribution<quint64>(0, n - 1)(gerador_);
    }

    QByteArray amostra_;
    std::mt19937_64 gerador_;
};

// The bytes the program's heap holds now: compared before and after a loop, a reader that keeps
// what it read (or leaks it) shows as growth.
inline std::size_t BytesNoHeap()
{
    return mallinfo2().uordblks;
}

// Whether a text is well-formed XML (a prefix a damage made up is the namespaces' business).
inline bool XmlBemFormadoQt(const QString& texto)
{
    QXmlStreamReader leitor(texto);
    leitor.setNamespaceProcessing(false);
    while (!leitor.atEnd())
        leitor.readNext();
    return !leitor.hasError();
}

// Feeds a reader of the authority's XML replies `vezes` mutations of its sample: none raises or
// hangs, none that is no XML is read, and the readings keep nothing. `ler` says whether the text
// was read; what it read and refused is added to `lidos` and `recusados`.
inline void LerRespostasMutadas(const QString& amostra, unsigned semente, int vezes,
                                const std::function<bool(const QString&)>& ler, int& lidos, int& recusados)
{
    EntradasMutadas entradas(amostra.toUtf8(), semente);
    const std::size_t heapAntes = BytesNoHeap();
    for (int n = 0; n < vezes; ++n) {
        const QString texto = QString::fromUtf8(entradas.proxima());
        QElapsedTimer relogio;
        relogio.start();
        bool lido = false;
        try {
            lido = ler(texto);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "input " << n << " raised: " << e.what();
        }
        if (lido) {
            ++lidos;
            EXPECT_TRUE(XmlBemFormadoQt(texto)) << "input " << n << " is no XML but was read: " << texto.toStdString();
        } else {
            ++recusados;
        }
        // A hang, not a speed goal: a reader caught in a loop never comes back.
        EXPECT_LT(relogio.elapsed(), 3000) << "input " << n;
    }
    EXPECT_LT(BytesNoHeap(), heapAntes + 4 * 1024 * 1024) << "the readings kept what they read";
}
