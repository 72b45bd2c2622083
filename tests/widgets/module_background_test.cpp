/*
 * Checks how a module's word selects pictures from the store and which labels receive them. Solid
 * colours mark where each picture started, so after AplicarFundoModulo the colour of a label tells
 * whether it was replaced, copied or left alone.
 */
#include "widgets/frm_fundo.h"
#include "widgets/module_background.h"

#include <QLabel>
#include <QPixmap>
#include <gtest/gtest.h>

// A module screen's logo and background pictures, copied from the picture store.
namespace {

QImage Cor(const QColor& cor)
{
    QImage imagem(6, 4, QImage::Format_RGB32);
    imagem.fill(cor);
    return imagem;
}

QImage De(const QLabel& rotulo)
{
    // QImage equality also compares the pixel format, so both sides are brought to RGB32 first.
    return rotulo.pixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage DoDeposito(const char* nome)
{
    // The stored picture passes through a QPixmap just as a label's does, so both undergo the same
    // conversion.
    return QPixmap::fromImage(TFrmFundo::Imagem(nome)).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(AplicarFundoModulo, TheWordChoosesTheBackgroundAndTheLogoFollowsTheSecondImage)
{
    const struct
    {
        const char* palavra;
        const char* fundo;       // the store's picture the background takes; none: left as it was
        bool segundaDoLogoMedia; // the second image takes LogoMedia
    } casos[] = {
        {"Sped", "FundoSefaz", false},  {"Sintegra", "FundoSefaz", false}, {"Zefra", "FundoZefra", false},
        {"Caixa", "FundoCaixa", false}, {"Núcleo", "FundoNucleo", false},  {"Expedição", nullptr, true},
        {"zefra", nullptr, false}, // the words compare exactly
        {"Qualquer", nullptr, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.palavra);
        QLabel logo, segunda, fundo, alvo, origem;
        segunda.setPixmap(QPixmap::fromImage(Cor(Qt::red)));
        fundo.setPixmap(QPixmap::fromImage(Cor(Qt::green)));
        origem.setPixmap(QPixmap::fromImage(Cor(Qt::blue)));
        // Switched on beforehand so that the later check proves the call turns it off.
        logo.setScaledContents(true);

        AplicarFundoModulo(&logo, &segunda, &fundo, QString::fromUtf8(c.palavra), &alvo, &origem);

        // For "Expedição" the logo must also show LogoMedia, so the second image has to be
        // replaced before the logo copies it.
        const QImage esperadaSegunda = c.segundaDoLogoMedia ? DoDeposito("LogoMedia") : Cor(Qt::red);
        EXPECT_EQ(De(segunda), esperadaSegunda);
        EXPECT_EQ(De(logo), esperadaSegunda) << "the logo takes the second image's picture";
        EXPECT_FALSE(logo.hasScaledContents());
        EXPECT_EQ(De(fundo), c.fundo ? DoDeposito(c.fundo) : Cor(Qt::green));
        EXPECT_EQ(De(alvo), Cor(Qt::blue)) << "the target takes the source's picture";
    }
}

TEST(AplicarFundoModulo, ImagesNotGivenAreLeftAlone)
{
    QLabel fundo;
    AplicarFundoModulo(nullptr, nullptr, &fundo, "Zefra", nullptr, nullptr);
    EXPECT_EQ(De(fundo), DoDeposito("FundoZefra"));
    QLabel segunda;
    segunda.setPixmap(QPixmap::fromImage(Cor(Qt::red)));
    // "Zefra" does select a background, but with no label given for it the second image must stay
    // red.
    AplicarFundoModulo(nullptr, &segunda, nullptr, "Zefra", nullptr, nullptr);
    EXPECT_EQ(De(segunda), Cor(Qt::red));
}

} // namespace
