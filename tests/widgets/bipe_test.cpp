#include "widgets/tools/bipe.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// The beep's samples: as long as asked, at the pitch asked (counted by its rises through zero),
// loud in the middle and silent at both ends; nothing for what cannot sound.
TEST(BipeTest, TheToneHasTheLengthAndPitchAsked)
{
    struct Caso
    {
        int frequencia, duracao, taxa;
    };
    for (const Caso& c :
         {Caso{300, 1000, 44100}, Caso{1000, 150, 44100}, Caso{8000, 250, 48000}, Caso{440, 20, 8000}}) {
        SCOPED_TRACE(testing::Message() << c.frequencia << " Hz " << c.duracao << " ms at " << c.taxa);
        const QByteArray tom = GerarTomBipe(c.frequencia, c.duracao, FormatoBipe(c.taxa));
        const qint64 amostras = qint64(c.taxa) * c.duracao / 1000;
        ASSERT_EQ(tom.size(), amostras * 2);
        const auto* p = reinterpret_cast<const uchar*>(tom.constData());
        auto amostra = [&](qint64 i) { return qFromLittleEndian<qint16>(p + i * 2); };
        int subidas = 0, pico = 0;
        for (qint64 i = 1; i < amostras; ++i) {
            subidas += amostra(i - 1) < 0 && amostra(i) >= 0;
            pico = std::max(pico, std::abs(int(amostra(i))));
        }
        const double esperadas = double(c.frequencia) * c.duracao / 1000;
        EXPECT_NEAR(subidas, esperadas, 1.5);
        EXPECT_GT(pico, 15000);
        EXPECT_LT(std::abs(int(amostra(0))), 200);
        EXPECT_LT(std::abs(int(amostra(amostras - 1))), 2000);
    }
    EXPECT_TRUE(GerarTomBipe(0, 100).isEmpty());
    EXPECT_TRUE(GerarTomBipe(1000, 0).isEmpty());
    EXPECT_TRUE(GerarTomBipe(30000, 100).isEmpty()) << "above half the sample rate";
}

} // namespace
