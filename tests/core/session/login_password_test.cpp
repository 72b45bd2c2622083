/*
 * Tests SenhaAceita and FormaCodificada without a database, by building the stored forms of one
 * password in memory and trying passwords against them.
 */
#include "core/session/login_password.h"
#include "core/text/password_transform.h"

#include <gtest/gtest.h>

// The stored forms a user's row can hold and what typing opens each (uses that need no
// database: the e-mail signature and the password change).
TEST(SenhaAceitaTest, OpensEachStoredFormOnlyWithThePasswordItself)
{
    const QString hash = GerarHashSenha("SEGREDO");
    const QString vinte = CodificarSenha("SEGREDO", 20);
    const QString dez = CodificarSenha("SEGREDO", 10);
    const struct
    {
        const char* caso;
        QString armazenada;
        QString digitada;
        bool assinatura;
        bool troca;
    } casos[] = {
        {"hash, right password", hash, "SEGREDO", true, true},
        {"hash, wrong password", hash, "SEGREDA", false, false},
        {"hash typed as it is stored", hash, hash, false, false},
        {"20-character form", vinte, "SEGREDO", true, true},
        {"20-character form typed as stored", vinte, vinte, false, false},
        {"10-character form", dez, "SEGREDO", true, false},
        {"10-character form typed as stored", dez, dez, false, false},
        {"plain text", "SEGREDO", "SEGREDO", true, false},
        {"plain text, wrong password", "SEGREDO", "SEGRED", false, false},
        {"empty stored form, empty password", "", "", false, false},
        {"empty stored form", "", "SEGREDO", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Both uses are checked in every row, so a change that loosens one of them shows up beside
        // the other.
        EXPECT_EQ(SenhaAceita(c.digitada, c.armazenada, UsoSenha::AssinaturaEmail), c.assinatura);
        EXPECT_EQ(SenhaAceita(c.digitada, c.armazenada, UsoSenha::Troca), c.troca);
    }
}

// Coded text must be recognised at lengths 10, 20 and 200, also for one letter, lower case or a
// name with spaces. The second loop guards the other side: taking a plain password for a coded one
// would be just as wrong, so short words and letter-digit mixes must be rejected.
TEST(FormaCodificadaTest, TellsTransformOutputFromTypedPasswords)
{
    for (const QString senha : {"SEGREDO", "1234", "A", "ABC123XYZ", "MARIA DA SILVA", "segredo"}) {
        SCOPED_TRACE(senha.toStdString());
        EXPECT_TRUE(FormaCodificada(CodificarSenha(senha, 20)));
        EXPECT_TRUE(FormaCodificada(CodificarSenha(senha, 10)));
        EXPECT_TRUE(FormaCodificada(CodificarSenha(senha, 200)));
    }
    for (const QString plano : {"SEGREDO", "1234", "ABC", "X", "PLANO", "BETO2024"}) {
        SCOPED_TRACE(plano.toStdString());
        EXPECT_FALSE(FormaCodificada(plano));
    }
}
