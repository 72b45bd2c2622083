/*
 * Runs the log-in rules against a real database: creating the first supervisor, checking a
 * nickname with its password, rewriting an old stored password and loading a user's rights. Each
 * test begins with empty vendedor and usuario tables, so a select without a where clause sees just
 * the rows that test made. What a check returns is handed on to the step that rewrites the
 * password, so the check has to come first.
 */
#include "core/core_db_fixture.h"
#include "core/session/login_rules.h"
#include "core/session/variaveis_estado.h"
#include "core/text/password_transform.h"

class LoginRulesTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip raised in the base set-up only leaves that function, so the flag is tested again
        // before the database is touched.
        if (IsSkipped())
            return;
        tabelasVazias({"vendedor", "usuario"});
    }
};

TEST_F(LoginRulesTest, FirstSupervisorThenEachOutcomeOfTheUserAndPasswordCheck)
{
    EXPECT_FALSE(ExisteUsuarioComSenha());
    EXPECT_FALSE(GravarPrimeiroSupervisor(" ", "1234"));
    EXPECT_FALSE(GravarPrimeiroSupervisor("ANA", ""));
    EXPECT_EQ(db->value("select count(*) from vendedor"), "0");
    ASSERT_TRUE(GravarPrimeiroSupervisor("ANA", "1234"));
    EXPECT_TRUE(ExisteUsuarioComSenha());
    // The comparison id_vendedor=recno yields 1 when both are equal, so "SUPERVISOR/1" shows the
    // user type and that the row's id repeats its record number.
    EXPECT_EQ(db->value("select concat(tipousuario,'/',id_vendedor=recno) from vendedor"), "SUPERVISOR/1");
    EXPECT_TRUE(SenhaEmHash(db->value("select direitosenha from vendedor")));

    struct Caso
    {
        const char* apelido;
        const char* senha;
        Conferencia esperado;
    };
    const Caso casos[] = {
        {"ANA", "1234", Conferencia::Confere},
        {"ANA", "4321", Conferencia::SenhaNaoConfere},
        {"ANA", "", Conferencia::SenhaNaoConfere},
        {"BIA", "1234", Conferencia::UsuarioNaoEncontrado},
        {"AN%", "1234", Conferencia::UsuarioNaoEncontrado}, // the nickname is never a pattern
        {"' or ''='", "1234", Conferencia::UsuarioNaoEncontrado},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConferirUsuario(c.apelido, c.senha, UsoSenha::Login).resultado, c.esperado) << c.apelido;
}

TEST_F(LoginRulesTest, AnOldStoredFormIsRewrittenOnlyByTheUsersOwnPassword)
{
    db->exec("insert into vendedor (apelido, direitosenha) values ('ANA', '1234')");
    const UsuarioConferido errado = ConferirUsuario("ANA", "9999", UsoSenha::Login);
    // A failed check must not let the tried password replace the stored one: the column still
    // reads 1234 afterwards.
    EXPECT_FALSE(RegravarSenhaAntiga(errado, "9999"));
    EXPECT_EQ(db->value("select direitosenha from vendedor"), "1234");

    const UsuarioConferido certo = ConferirUsuario("ANA", "1234", UsoSenha::Login);
    ASSERT_EQ(certo.resultado, Conferencia::Confere);
    EXPECT_TRUE(RegravarSenhaAntiga(certo, "1234"));
    const QString hash = db->value("select direitosenha from vendedor");
    EXPECT_TRUE(SenhaConfere("1234", hash));
    // Already a hash: nothing more to rewrite.
    EXPECT_FALSE(RegravarSenhaAntiga(ConferirUsuario("ANA", "1234", UsoSenha::Login), "1234"));

    // The record number from the earlier check still names the row after the rewrite, and once the
    // new password is stored the old one stops matching.
    ASSERT_TRUE(GravarSenhaNova(certo.recno, "nova"));
    EXPECT_EQ(ConferirUsuario("ANA", "nova", UsoSenha::Troca).resultado, Conferencia::Confere);
    EXPECT_EQ(ConferirUsuario("ANA", "1234", UsoSenha::Troca).resultado, Conferencia::SenhaNaoConfere);
}

TEST_F(LoginRulesTest, BlockedUserAndRightsLoadedIntoTheStateWithoutAWidget)
{
    db->exec("insert into usuario (usuario, bloqueio) values ('ANA', 'S'), ('BIA', 'N')");
    // Blanks around the name are ignored, and a name without a row, such as CAIO, counts as not
    // blocked.
    EXPECT_TRUE(UsuarioBloqueado(" ANA "));
    EXPECT_FALSE(UsuarioBloqueado("BIA"));
    EXPECT_FALSE(UsuarioBloqueado("CAIO"));

    tabelasVazias({"vensenblob"});
    db->exec("insert into vensenblob (id_vendedor, nome, status) values ('7', 'VendaIncluir', 'T'), "
             "('7', 'VendaExcluir', 'F'), ('8', 'CaixaVer', 'T')");
    int passos = 0;
    // One of the three rows is both of seller 7 and of status T, so the callback runs once with a
    // total of 1.
    CarregarDireitosUsuario("7", [&](int, int total) {
        ++passos;
        EXPECT_EQ(total, 1);
    });
    EXPECT_EQ(EstadoVariaveis().ListaDireitos, QStringList{"vendaincluir"});
    EXPECT_EQ(passos, 1);
    // The list is process-wide state, so it is emptied here instead of keeping the right for
    // whatever runs next.
    EstadoVariaveis().ListaDireitos.clear();
}
