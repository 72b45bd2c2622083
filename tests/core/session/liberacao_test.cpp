/*
 * Follows the release of a restricted operation from start to end: who may be offered as releaser,
 * whether the logged-in user can release at once, how the typed user and password are judged, and
 * what is logged when the release ends. The requests start from one helper and vary a field at a
 * time. The users and their rights come from CriarUsuariosLiberacao, and the results are read from
 * return values, UsuarioLiberador and the log table. The last test needs no database and covers
 * the challenge numbers and their formulas.
 */
#include "core/core_db_fixture.h"
#include "core/session/liberacao.h"
#include "support/usuarios_liberacao.h"

class LiberacaoTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"vendedor", "vensenblob"});
        CriarUsuariosLiberacao(*db);
        criarTabelaLog();
        // A global that a finished release can fill, so it is emptied to keep one test's releaser
        // out of the next.
        UsuarioLiberador.clear();
    }
    // Returns a fresh request by value, so a test can change its key or ask for a reason without
    // touching other requests.
    PedidoLiberacao reimpressao(double desconto = 0, const QString& textoFixo = {})
    {
        return PedidoLiberacao{"Reimpressão", "CaixaLiberaReimpressao", "venda 12", false, desconto,
                               textoFixo};
    }
};

TEST_F(LiberacaoTest, OffersActiveHoldersOfTheRightOrTheSupervisors)
{
    EXPECT_EQ(UsuariosLiberadores(reimpressao()), (QStringList{"ANA", "CAIO", "EVA"}));
    PedidoLiberacao supervisor = reimpressao();
    supervisor.chave = "Supervisor";
    EXPECT_EQ(UsuariosLiberadores(supervisor), QStringList{"SUP"});
    // BETO does not hold the right, as the next test shows. A preset text still makes him the only
    // one offered, in place of the holders.
    NomeUsuario = "BETO";
    EXPECT_EQ(UsuariosLiberadores(reimpressao(0, "pré-venda 7")), QStringList{"BETO"});
}

// The cases fix which refusal is reported. Spaces around a password are ignored, and a missing
// supervisor right has its own result, apart from SemDireito. A user with a formula is judged by
// the challenge answer alone, so CAIO's own password is refused. The right comes before the
// answer: with a key he lacks, the correct "3" gives SemDireito.
TEST_F(LiberacaoTest, ReleaseNeedsAnExistingUserWhoHoldsTheRightAndKnowsThePassword)
{
    using C = ConferenciaLiberacao;
    struct Caso
    {
        const char* chave;
        const char* apelido;
        const char* senha;
        C esperado;
    };
    const Caso casos[] = {
        {"CaixaLiberaReimpressao", "ANA", "abcd", C::Liberado},
        {"CaixaLiberaReimpressao", "ANA", " abcd ", C::Liberado},
        {"CaixaLiberaReimpressao", "ANA", "errada", C::SenhaIncorreta},
        {"CaixaLiberaReimpressao", "BETO", "beto", C::SemDireito},
        {"CaixaLiberaReimpressao", "DINO", "dino", C::SemDireito},
        {"CaixaLiberaReimpressao", "NINGUEM", "x", C::UsuarioIncorreto},
        {"CaixaLiberaReimpressao", "", "abcd", C::UsuarioEmBranco},
        {"CaixaLiberaReimpressao", "ANA", "", C::SenhaEmBranco},
        {"SUPERVISOR", "SUP", "1234", C::Liberado},
        {"supervisor", "ANA", "abcd", C::NaoSupervisor},
        // The stored hash itself is not a password.
        {"CaixaLiberaReimpressao", "ANA", "", C::SenhaEmBranco},
        // The challenge 12345 with the formula A+B expects 3.
        {"CaixaLiberaReimpressao", "CAIO", "3", C::Liberado},
        {"CaixaLiberaReimpressao", "CAIO", "4", C::RespostaIncorreta},
        {"CaixaLiberaReimpressao", "CAIO", "caio", C::RespostaIncorreta},
        {"CaixaTrocaProduto", "CAIO", "3", C::SemDireito},
        {"CaixaLiberaReimpressao", "EVA", "0", C::FormulaInvalida},
    };
    for (const Caso& c : casos) {
        PedidoLiberacao p = reimpressao();
        p.chave = c.chave;
        EXPECT_EQ(ConferirLiberacao(p, c.apelido, c.senha, "12345", false, {}), c.esperado)
            << c.chave << " " << c.apelido << " " << c.senha;
    }
    const QString hash = db->value("select direitosenha from vendedor where apelido='ANA'");
    // Typing the stored hash must fail like any wrong password, or reading the table would be
    // enough to release.
    EXPECT_EQ(ConferirLiberacao(reimpressao(), "ANA", hash, "12345", false, {}), C::SenhaIncorreta);
    // A reason of spaces only counts as blank, and it is refused even though user and password are
    // right.
    EXPECT_EQ(ConferirLiberacao(reimpressao(), "ANA", "abcd", "12345", true, "  "), C::MotivoEmBranco);
    EXPECT_EQ(ConferirLiberacao(reimpressao(), "ANA", "abcd", "12345", true, "cliente pediu"), C::Liberado);
}

// Being in the offered list is not enough: the user must hold the right, and a request that asks
// for a reason is never released directly, since the reason still has to be typed.
TEST_F(LiberacaoTest, TheLoggedInUserReleasesAtOnceOnlyWhenHeHoldsTheRight)
{
    NomeUsuario = "ANA";
    EXPECT_TRUE(LiberacaoDireta(reimpressao(), UsuariosLiberadores(reimpressao())));
    PedidoLiberacao comMotivo = reimpressao();
    comMotivo.pedirMotivo = true;
    EXPECT_FALSE(LiberacaoDireta(comMotivo, UsuariosLiberadores(comMotivo)));
    EXPECT_TRUE(LiberacaoDireta(reimpressao(0, "pré-venda 7"), {"ANA"}));
    NomeUsuario = "BETO";
    EXPECT_FALSE(LiberacaoDireta(reimpressao(), UsuariosLiberadores(reimpressao())));
    // A preset text offers the logged-in user, but does not release for him without the right.
    EXPECT_FALSE(
        LiberacaoDireta(reimpressao(0, "pré-venda 7"), UsuariosLiberadores(reimpressao(0, "pré-venda 7"))));

    NomeUsuario = "ANA";
    // The title is passed with spaces around it and the log row is found without them. The first
    // line of the detail is cut off before comparing.
    EXPECT_TRUE(RegistrarLiberacaoDireta(reimpressao(), " Reimpressão "));
    EXPECT_EQ(logDe("Reimpressão").section("\r\n", 1), "venda 12\r\nUsuário Logado:ANA");
}

// The limit belongs to the releasing user. With ANA's 10, a discount of 15 is refused and logged
// as an attempt, while 5 is accepted. Her accepted release leaves UsuarioLiberador empty and puts
// her in the log's Usuario column.
TEST_F(LiberacaoTest, DiscountReleaseRespectsTheReleasingUsersLimit)
{
    mensagens->shown.clear();
    EXPECT_FALSE(ConcluirLiberacao(reimpressao(15), "Desconto", true, "ANA", false, {}));
    EXPECT_TRUE(mensagens->saw("Valor do desconto da senha do liberador insuficiente"));
    EXPECT_TRUE(logDe("Desconto Liberação").contains("valor de desconto no usuário insuficiente"));

    EXPECT_TRUE(ConcluirLiberacao(reimpressao(5), "Desconto", true, "ANA", true, "cliente antigo"));
    EXPECT_TRUE(UsuarioLiberador.isEmpty());
    EXPECT_EQ(db->value("select Usuario from " + tabelaLog() +
                        " where Operacao='Desconto' order by recno desc limit 1"),
              "ANA");
    EXPECT_TRUE(logDe("Desconto").contains("Justificativa:cliente antigo\r\nUsuário Logado:"));

    // A releasing user without a limit releases any discount and is named as the releaser.
    EXPECT_TRUE(ConcluirLiberacao(reimpressao(15), "Desconto", true, "SUP", false, {}));
    EXPECT_EQ(UsuarioLiberador, "SUP");
    EXPECT_TRUE(logDe("Desconto").endsWith("Liberador:SUP"));

    // ANA's limit is 10 %: a percentage worked out from the sale's money is weighed as shown.
    const struct
    {
        double desconto;
        // The two divisions can land a hair above 10 in binary and must still pass. At two
        // decimals 10.004 is 10.00 and passes, while 10.006 is 10.01 and is refused.
        bool liberado;
    } limites[] = {{0.07 / 0.70 * 100, true},
                   {7.0 / 70.0 * 100, true},
                   {10, true},
                   {10.004, true},
                   {10.006, false},
                   {10.01, false}};
    for (const auto& c : limites) {
        SCOPED_TRACE(c.desconto);
        EXPECT_EQ(ConcluirLiberacao(reimpressao(c.desconto), "Desconto", true, "ANA", false, {}), c.liberado);
    }

    // The third argument says whether the password check passed. With false the release fails
    // without a user, and the attempt is logged under "Desconto Liberação" although the title is
    // another one.
    EXPECT_FALSE(ConcluirLiberacao(reimpressao(), "Reimpressão", false, {}, false, {}));
    EXPECT_TRUE(
        logDe("Desconto Liberação").section("\r\n", 1).startsWith("Foi feita Tentativa com Senha Errada"));
}

TEST(Liberacao, ChallengeNumbersHaveFiveDigitsWithoutZeroAndFormulasUseThem)
{
    // Repeated many times because one draw proves little about a number that varies. Without
    // zeros, dividing by a single digit of the challenge cannot fail.
    for (int i = 0; i < 300; ++i) {
        const QString n = NumeroDesafio();
        ASSERT_EQ(n.size(), 5) << n.toStdString();
        ASSERT_FALSE(n.contains(u'0')) << n.toStdString();
    }
    // The letters A to E stand for the digits from left to right, so 34567 gives 3*10+4 = 34. In
    // the last of these, 91115 gives 5-9 = -4.
    EXPECT_EQ(RespostaDesafio("A*10+B", "34567"), "34");
    EXPECT_EQ(RespostaDesafio("(A+B+C+D+E)/2", "11111"), "0"); // 2,5 is not a whole number
    EXPECT_EQ(RespostaDesafio("E-A", "91115"), "-4");
    int erro = 0;
    // B-B is zero for any challenge, so this forces a division by zero: the answer is empty and
    // the code comes back through the optional pointer.
    EXPECT_TRUE(RespostaDesafio("A/(B-B)", "12345", &erro).isEmpty());
    EXPECT_EQ(erro, 9);
}
