/*
 * Runs MontarEmpresasVisiveis and the checks around it against a small company table. The first
 * test shows its three outputs together: the lists in EstadoVariaveis, the SQL condition in
 * FiltroEmpresas and the machine's own table, tempempresava0. The other tests cover the default
 * company, the machine code and temporary table names. User type, machine code and default company
 * are globals, so tests set them before the call and most clear them afterwards.
 */
#include "core/core_db_fixture.h"
#include "core/session/company_lists.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"

#include <QRegularExpression>

class CompanyListsTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so it has to be tested
        // here before db is used.
        if (IsSkipped())
            return;
        CodigoMaquina = "a0";
        tabelasVazias({"empresa", "visiemp", "tempempresava0"});
        // A blank ativo counts as active and only 'N' as inactive, so A, B and Revenda are usable
        // and C is not.
        db->exec("insert into empresa (id_empresa,descricao,ativo) values (1,'A','S'),(2,'B',''),(3,'C','N'),"
                 "(4,'Revenda','S')");
        TipoUsuarioAtual.clear();
    }
    // Sorted inside the query, so the result does not depend on the order in which the rows were
    // inserted.
    QStringList visiveisNaTabela()
    {
        return db->value("select group_concat(descricao order by descricao) from tempempresava0").split(',');
    }
};

TEST_F(CompanyListsTest, UserWithoutRowsSeesEveryActiveCompany)
{
    db->exec("delete from empresa where descricao='Revenda'");
    MontarEmpresasVisiveis();
    EXPECT_EQ(EstadoVariaveis().EmpresaGrupo, (QStringList{"A", "B"}));
    EXPECT_EQ(EstadoVariaveis().EmpresaVisivel, (QStringList{"A", "B"}));
    EXPECT_EQ(FiltroEmpresas, "(Empresa='A' or Empresa='B')");
    EXPECT_EQ(visiveisNaTabela(), (QStringList{"A", "B"}));
}

// The first fill must succeed, or there would be no list to keep. The fault is added only after
// it, and is cleared before the table is read.
TEST_F(CompanyListsTest, RefillThatFailsIsToldAndKeepsTheWholeList)
{
    db->exec("delete from empresa where descricao='Revenda'");
    MontarEmpresasVisiveis();
    ASSERT_EQ(visiveisNaTabela(), (QStringList{"A", "B"}));
    // The server refuses the new rows: the machine keeps the list it had, not a part of it.
    FaultInjection::add({"insert into tempempresava0", "The table 'tempempresava0' is full", 1114, 4});
    MontarEmpresasVisiveis();
    FaultInjection::clear();
    EXPECT_TRUE(mensagens->saw("The table 'tempempresava0' is full"));
    EXPECT_EQ(visiveisNaTabela(), (QStringList{"A", "B"}));
}

// Of the three rows, the one for A belongs to another user and C is inactive, which leaves B alone
// in the list and in the filter.
TEST_F(CompanyListsTest, VisibleCompaniesFollowTheUsersRowsAndSkipInactiveOnes)
{
    db->exec("insert into visiemp (apelido,descricao) values ('ANA','B'),('ANA','C'),('OUTRO','A')");
    MontarEmpresasVisiveis();
    EXPECT_EQ(EstadoVariaveis().EmpresaVisivel, QStringList{"B"});
    EXPECT_EQ(FiltroEmpresas, "(Empresa='B')");
}

// The user type decides here without any row in visiemp: A and B are active too, yet only the
// company with id 4 reaches the table.
TEST_F(CompanyListsTest, ResellerSeesOnlyTheResellerCompany)
{
    TipoUsuarioAtual = "Revenda";
    MontarEmpresasVisiveis();
    EXPECT_EQ(EstadoVariaveis().EmpresaVisivel, QStringList{"Revenda"});
    EXPECT_EQ(FiltroEmpresas, "(Empresa='Revenda')");
    EXPECT_EQ(db->value("select id_empresa from tempempresava0"), "4");
    TipoUsuarioAtual.clear();
}

TEST_F(CompanyListsTest, DefaultCompanyChecks)
{
    MontarEmpresasVisiveis();
    const struct
    {
        const char* padrao;
        bool problema;
        const char* mensagem;
    } casos[] = {
        {"A", false, nullptr},
        {"C", true, "esta marcada como inativa"},
        {"Z", true, "não foi encontrada na tabela de empresas entre na configuração"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.padrao);
        // Emptied in each round so that the count below covers this case only.
        mensagens->shown.clear();
        EmpresaPadrao = c.padrao;
        EXPECT_EQ(VerificarEmpresas(), c.problema);
        EXPECT_EQ(mensagens->count(), c.mensagem ? 1 : 0);
        if (c.mensagem) {
            EXPECT_TRUE(mensagens->saw(c.mensagem));
        }
    }

    EmpresaPadrao = "Z";
    EXPECT_THROW(ExigirEmpresaPadrao(), SilentAbort);
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA, a empresa [Z]"));
    // With no company registered at all, the unknown "Z" is accepted. A blank default is still
    // refused on the same empty table, as the last check shows.
    db->exec("delete from empresa");
    EXPECT_NO_THROW(ExigirEmpresaPadrao());
    EmpresaPadrao.clear();
    EXPECT_THROW(ExigirEmpresaPadrao(), SilentAbort);
}

TEST_F(CompanyListsTest, MachineCodeIsRequired)
{
    EXPECT_NO_THROW(ExigirNumeroCaixa());
    CodigoMaquina.clear();
    EXPECT_THROW(ExigirNumeroCaixa(), SilentAbort);
    EXPECT_TRUE(mensagens->saw("é obrigatório definir o número do caixa"));
    CodigoMaquina = "a0";
}

// For user 12 a name looks like tmp12g followed by seven digits, and two calls in a row must give
// different names.
TEST_F(CompanyListsTest, TemporaryTableNamesCarryTheUserAndSevenDigits)
{
    IdUsuario = "12";
    db->exec("create table tmp12g0000001 (x int)");
    const QString nome = NomeTabelaTemporaria();
    EXPECT_TRUE(QRegularExpression("^tmp12g\\d{7}$").match(nome).hasMatch()) << nome.toStdString();
    EXPECT_NE(nome, NomeTabelaTemporaria());
}
