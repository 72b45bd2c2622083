#include "core/text/password_transform.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(CodificarSenha, GivesOneCharacterPerDigitCutToLength)
{
    EXPECT_EQ(CodificarSenha("", 20), "");
    // "A" is 65: the pairs 65 and 5.
    EXPECT_EQ(CodificarSenha("A", 20).size(), 2);
    const QString longa = "segredo1234"; // more than 20 digits
    EXPECT_EQ(CodificarSenha(longa, 20).size(), 20);
    EXPECT_EQ(CodificarSenha(longa, 10), CodificarSenha(longa, 20).left(10));
    // The stored forms of old databases must keep matching: each overlapping pair of digits of the
    // character codes ("1234" is 49 50 51 52) becomes one character.
    EXPECT_EQ(CodificarSenha("1234", 20), QString::fromUtf8("LZM¬N*O©"));
    EXPECT_EQ(CodificarSenha("A", 20), QString::fromUtf8("\\¬"));
}

TEST(CodificarSenha, LetterCaseOfTheTypedPasswordMattersAndResultIsPrintableUpperCase)
{
    EXPECT_NE(CodificarSenha("abc", 20), CodificarSenha("ABC", 20));
    for (const char* senha : {"abc", "Zz9!", "çã"}) {
        const QString forma = CodificarSenha(QString::fromUtf8(senha), 20);
        for (const QChar c : forma) {
            EXPECT_TRUE(c.isPrint()) << senha;
            EXPECT_FALSE(c >= 'a' && c <= 'z') << senha;
        }
    }
}

TEST(EmbaralharTextoIni, GivesThreeDigitsPerCharacterAndEveryCodeBack)
{
    QString todos;
    for (int c = 0; c <= 255; ++c)
        todos += QChar(c);
    const QString digitos = EmbaralharTextoIni(todos);
    EXPECT_EQ(digitos.size(), 3 * 256);
    EXPECT_TRUE(QRegularExpression("^[0-9]+$").match(digitos).hasMatch());
    EXPECT_EQ(DesembaralharTextoIni(digitos), todos);
    EXPECT_EQ(EmbaralharTextoIni(""), "");
    EXPECT_EQ(DesembaralharTextoIni(""), "");
    // A damaged text gives wrong characters, never a failure.
    EXPECT_EQ(DesembaralharTextoIni("x1").size(), 1);
}

TEST(EmbaralharTextoIni, KeepsCharactersBeyondLatin1Whole)
{
    for (const QString& senha : {QString::fromUtf8("pré€Ω"), QString::fromUtf8("Ω"),
                                 QString::fromUtf8("日本語ção"), QString::fromUtf8("😀x")}) {
        const QString digitos = EmbaralharTextoIni(senha);
        EXPECT_TRUE(QRegularExpression("^[0-9]+$").match(digitos).hasMatch()) << senha.toStdString();
        EXPECT_EQ(digitos.size() % 3, 0);
        EXPECT_EQ(DesembaralharTextoIni(digitos), senha) << senha.toStdString();
    }
    // A Latin-1 text keeps the classic form, one group per character, that older files hold.
    EXPECT_EQ(EmbaralharTextoIni(QString::fromUtf8("ção")).size(), 9);
}

TEST(SenhaConfere, AcceptsTheSaltedHashOnlyForTheRightPassword)
{
    const QString a = GerarHashSenha("Segredo!");
    const QString b = GerarHashSenha("Segredo!");
    EXPECT_TRUE(SenhaEmHash(a));
    EXPECT_NE(a, b) << "each hash has its own salt";
    EXPECT_FALSE(a.contains("Segredo"));
    EXPECT_TRUE(SenhaConfere("Segredo!", a));
    EXPECT_TRUE(SenhaConfere("Segredo!", b));
    EXPECT_FALSE(SenhaConfere("segredo!", a));
    EXPECT_FALSE(SenhaConfere("", a));
    EXPECT_FALSE(SenhaConfere("", ""));
    // A damaged hash never matches.
    EXPECT_FALSE(SenhaConfere("Segredo!", a.left(a.size() - 4)));
    EXPECT_FALSE(SenhaConfere("Segredo!", "pbkdf2-sha256$x$y$z"));
}

TEST(SenhaConfere, StillAcceptsAnOldStoredForm)
{
    const QString antiga = CodificarSenha("1234", 20);
    EXPECT_FALSE(SenhaEmHash(antiga));
    EXPECT_TRUE(SenhaConfere("1234", antiga));
    EXPECT_FALSE(SenhaConfere("1235", antiga));
}
