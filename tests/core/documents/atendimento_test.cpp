/*
 * Checks how one call to RegistrarAtendimento fills the activity in atendcli and its entries in
 * andamat, with the definition in icatividade supplying the responsible and the followers. The
 * fixture seeds people and globals, registrar() makes the call, and entradas() flattens the
 * resulting entries into one string for comparison. The seeded absences are relative to the
 * server's current date, whereas the last test passes AusenteNoOrganizador a date of its own and
 * needs no fixture.
 */
#include "core/documents/atendimento.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "support/zefra_test.h"

class AtendimentoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    QString hint() const override { return "at"; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp ends only that function, so without this return the
        // seeding would still run.
        if (IsSkipped())
            return;
        tabelas({"atendcli", "andamat", "icatividade", "vendedor", "setor"});
        // Registration falls back on these two globals when the caller leaves attendant or company
        // blank; ANA is also the expected origin in the entries.
        NomeUsuario = "ANA";
        EmpresaPadrao = "LOJA";
        // The tests count definitions and read them without a condition, so only those a test
        // inserts or the registration creates may exist.
        db->exec("delete from icatividade");
        // BETO of Financeiro, CARLA of Administração dismissed, DIEGO away until tomorrow, EVA of
        // Diretoria.
        db->exec(
            "insert into vendedor (apelido,setor,demissao,parlenkiniciodesativar,parlenkfimdesativar) "
            "values ('BETO','Financeiro',null,null,null),('CARLA','Administração','2026-01-10',null,null),"
            "('DIEGO','Diretoria',null,curdate()-interval 1 day,curdate()+interval 1 day),"
            "('EVA','Diretoria',null,curdate()+interval 5 day,null)");
    }
    QString setor(const QString& descricao)
    {
        return value("select recno from setor where descricao='" + descricao + "'");
    }
    // One entry reads tipo:atendente:setor:id_setor:atendenteorigem, and the recno order makes the
    // order of writing part of the check. Without coalesce a null sector would turn the whole
    // concat null, and group_concat would silently leave that entry out.
    QString entradas()
    {
        return value(
            "select group_concat(concat(tipo,':',atendente,':',coalesce(setor,'-'),':',"
            "coalesce(id_setor,'-'),':',atendenteorigem) order by recno separator ' | ') from andamat");
    }
    // Some fixed arguments are padded or in Brazilian format, and the first test expects them
    // normalised: " NIVARO " as NIVARO, "20/12/2026 18:00:00" as 2026-12-20 18:00:00 and "1.234,5"
    // as 1234.5000.
    bool registrar(const QString& atividade, const QString& responsavel = {}, const QString& atendente = {},
                   const QString& empresa = {})
    {
        return RegistrarAtendimento("AT-1", atividade, "NORMAL", " NIVARO ", "9.99.999", " MARIA ", "contato",
                                    "problema", "objeto", "20/12/2026 18:00:00", atendente, responsavel,
                                    "1.234,5", empresa);
    }
};

TEST_F(AtendimentoTest, UnknownActivityCreatesItsDefinitionForTheDefaultResponsible)
{
    ASSERT_TRUE(registrar("EMAIL REJEITADO"));
    EXPECT_EQ(value("select concat(nomeatividade,'/',responsavel) from icatividade"),
              "EMAIL REJEITADO/ZULMI");
    EXPECT_EQ(value("select concat_ws('/',empresa,setor,numero,atendente,resumoproblema,prioridade,sistema,"
                    "versao,cliente,responsavel,prazoconclusao,cobradodolmex,total) from atendcli"),
              "LOJA/Indefinido/AT-1/ANA/EMAIL REJEITADO/NORMAL/NIVARO/9.99.999/MARIA/ZULMI/2026-12-20 "
              "18:00:00/1/1234.5000");
    // ZULMI is not among the people seeded, and both sector columns stay null here, while atendcli
    // gets the text Indefinido.
    EXPECT_EQ(entradas(), "R:ZULMI:-:-:ANA | S:ZULMI:-:-:ANA");
    EXPECT_EQ(value("select andamento from andamat where tipo='R'"), "<- Resolva ->\r\nEMAIL REJEITADO");
    EXPECT_FALSE(value("select inicio from andamat where tipo='R'").isEmpty());
    EXPECT_TRUE(EstadoVariaveis().MemoApoio.isEmpty());
    EXPECT_EQ(mensagens->count(), 0);

    // The next activity of that name finds its definition.
    ASSERT_TRUE(registrar("EMAIL REJEITADO"));
    EXPECT_EQ(count("select count(*) from icatividade"), 1);
}

TEST_F(AtendimentoTest, FollowersGetEntriesExceptTheResponsibleTheDismissedAndTheAway)
{
    // Of the six lines, beto is the responsible in another case, CARLA is dismissed, the fourth is
    // blank and DIEGO is away today. That leaves XAVIER, not seeded as a person but still given an
    // entry without sector, and EVA, whose absence starts only in five days.
    db->exec("insert into icatividade (nomeatividade,responsavel,acompanhamento) values "
             "('Agendamento de Visita','BETO','beto\r\nXAVIER\r\nCARLA\r\n\r\nDIEGO\r\nEVA')");
    // The trailing blank must not hide the definition: a newly created one would name ZULMI
    // instead of BETO.
    ASSERT_TRUE(registrar("Agendamento de Visita "));
    // andamat holds the sector's recno in both columns, whereas atendcli holds its description, so
    // the expected entries need this lookup.
    const QString financeiro = setor("Financeiro"), diretoria = setor("Diretoria");
    EXPECT_EQ(entradas(), "R:BETO:" + financeiro + ":" + financeiro + ":ANA | S:BETO:" + financeiro + ":" +
                              financeiro + ":ANA | A:XAVIER:-:-:ANA | A:EVA:" + diretoria + ":" + diretoria +
                              ":ANA");
    EXPECT_EQ(value("select andamento from andamat where atendente='EVA'"),
              "<- Acompanhe ->\r\nAgendamento de Visita");
    // Blank attendant, responsible and company: the user, the definition's and the default company.
    EXPECT_EQ(value("select concat_ws('/',atendente,responsavel,empresa,setor) from atendcli"),
              "ANA/BETO/LOJA/Financeiro");
    // The follower list is left here line by line, skipped names and the blank line included,
    // which puts XAVIER at index 1.
    EXPECT_EQ(EstadoVariaveis().MemoApoio.size(), 6);
    EXPECT_EQ(EstadoVariaveis().MemoApoio.value(1), "XAVIER");
}

TEST_F(AtendimentoTest, DismissedResponsibleHandsOverButTheSectorStays)
{
    db->exec("insert into icatividade (nomeatividade,responsavel) values ('Cobrança','CARLA')");
    ASSERT_TRUE(registrar("Cobrança"));
    // Zulmi replaces CARLA, yet Administração is CARLA's sector. The comparison is case-sensitive,
    // and the substitute is spelled differently from the ZULMI of a newly created definition.
    EXPECT_EQ(value("select concat_ws('/',responsavel,setor) from atendcli"), "Zulmi/Administração");
    const QString administracao = setor("Administração");
    EXPECT_EQ(entradas(), "R:Zulmi:" + administracao + ":" + administracao +
                              ":ANA | S:Zulmi:" + administracao + ":" + administracao + ":ANA");

    // A responsible named by the caller wins over the definition's.
    db->exec("delete from atendcli");
    db->exec("delete from andamat");
    // The sector follows the responsible finally chosen: EVA's Diretoria, not the Administração of
    // the definition's CARLA.
    ASSERT_TRUE(registrar("Cobrança", "EVA", "PAULO", "FILIAL"));
    EXPECT_EQ(value("select concat_ws('/',atendente,responsavel,empresa,setor) from atendcli"),
              "PAULO/EVA/FILIAL/Diretoria");
}

TEST_F(AtendimentoTest, AFailedEntryLeavesNoTraceOfTheActivity)
{
    db->exec("insert into icatividade (nomeatividade,responsavel,acompanhamento) values "
             "('Agendamento de Visita','BETO','EVA')");
    // "Acompanhe" occurs in the text of a follower's entry, which comes after the responsible's R
    // and S entries. The zero counts below therefore show that rows written before the failure are
    // gone too.
    FaultInjection::add({"Acompanhe", "Incorrect integer value", 1366, 1});
    EXPECT_FALSE(registrar("Agendamento de Visita"));
    EXPECT_EQ(count("select count(*) from atendcli"), 0);
    EXPECT_EQ(count("select count(*) from andamat"), 0);
    EXPECT_TRUE(mensagens->saw("não foi possível registrar a atividade [Agendamento de Visita]"));
}

// Both end dates count as away. A blank start means not away whatever the end says, and a blank
// end leaves the absence open.
TEST(AusenteNoOrganizador, AwayFromTheFirstDayThroughTheLast)
{
    // A fixed day keeps the table valid whenever the test runs.
    const QDate hoje(2026, 12, 14);
    struct Caso
    {
        const char* inicio;
        const char* fim;
        bool ausente;
    };
    const Caso casos[] = {
        {"", "", false},
        {"", "20/12/2026", false},
        {"14/12/2026", "14/12/2026", true},
        {"10/12/2026", "20/12/2026", true},
        {"15/12/2026", "20/12/2026", false}, // not yet
        {"01/12/2026", "13/12/2026", false}, // back already
        {"01/12/2026", "", true},            // no end
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AusenteNoOrganizador(c.inicio, c.fim, hoje), c.ausente) << c.inicio << " " << c.fim;
}
