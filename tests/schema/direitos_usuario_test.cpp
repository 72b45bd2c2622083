/*
 * Checks how lines of the master rights list are cut into parts and how they become a user's rows
 * in vensenblob. The fixture makes the user and rights tables and one user, SUPERVISOR, whose id
 * goes into the queries of row and rows. The list is session state that the code under test reads,
 * so tests may swap it for a short one and TearDown puts the full one back. Rights are written by
 * creation, by synchronisation or by the transfer of the old text format, and then read back as
 * joined text.
 */
#include "core/config/linha_lista.h"
#include "core/session/senha_base.h"
#include "core/session/variaveis_estado.h"
#include "platform/sql/fault_injection.h"
#include "schema/direitos_usuario.h"
#include "schema/generico_db.h"
#include "schema_fixture.h"

#include <QSet>

class DireitosUsuarioTest : public SchemaTest
{
protected:
    void SetUp() override
    {
        SchemaTest::SetUp();
        if (IsSkipped())
            return;
        GenericoDbGlobal().CriaVendedor();
        GenericoDbGlobal().CriaVenSenBlob();
        db->exec("insert into vendedor (apelido) values ('SUPERVISOR')");
        // The insert names no id_vendedor, so the row's own number becomes the id that the rights
        // rows refer to.
        db->exec("update vendedor set id_vendedor=recno");
        id = value("select id_vendedor from vendedor where apelido='SUPERVISOR'");
        // Kept before a test can replace the list, since the session state outlives the test
        // object.
        lista = EstadoVariaveis().SenhaBase;
    }
    void TearDown() override
    {
        EstadoVariaveis().SenhaBase = lista;
        SchemaTest::TearDown();
    }
    QString row(const QString& key)
    {
        return value(
            "select concat_ws('|',status,principal,secundario,terciario,quaternario,ifnull(data,'null'),"
            "ifnull(testado,'null')) from vensenblob where id_vendedor=" +
            id + " and nome='" + key + "'");
    }
    int rows() { return count("select count(*) from vensenblob where id_vendedor=" + id); }

    QString id;
    QStringList lista;
};

TEST(LinhaListaTest, CutsEachPartFromTheFirstOccurrenceOfItsSigns)
{
    const PartesLinha p =
        CortarLinhaLista("[Tabelas Gerais]<Cliente>(Ver (outro) vendedor)|Ver!{cliveroutrovendedor}#T   &VM");
    EXPECT_EQ(p.principal, "Tabelas Gerais");
    EXPECT_EQ(p.secundario, "Cliente");
    // The part ends at the first closing parenthesis, even one that closes an inner pair, so "(Ver
    // (outro) vendedor)" gives "Ver (outro" and the rest is dropped.
    EXPECT_EQ(p.terciario, "Ver (outro");
    EXPECT_EQ(p.quaternario, "Ver");
    EXPECT_EQ(p.nome, "cliveroutrovendedor");
    EXPECT_EQ(p.padrao, "T");
    EXPECT_EQ(p.mobile, "VM");
    const PartesLinha curta = CortarLinhaLista("[Todos]{biblia}");
    EXPECT_EQ(curta.secundario, "");
    EXPECT_EQ(curta.padrao, "");
}

// Each line of the master list is one right with its place in the tree (group, module, action
// and, when it has one, the fourth level) and a key no other line uses: two lines of one key, told
// apart only by case, would be one right in every user's rows. A flag grants or withholds, and a
// tablet code names one of the two tablet applications.
TEST(ListaDireitosBaseTest, EveryLineIsOneRightWithItsPlaceAndAKeyOfItsOwn)
{
    QSet<QString> chaves;
    for (const QString& linha : ListaDireitosBase()) {
        if (linha.trimmed().isEmpty())
            continue;
        SCOPED_TRACE(linha.toStdString());
        const PartesLinha p = CortarLinhaLista(linha);
        EXPECT_TRUE(linha.startsWith('['));
        EXPECT_FALSE(p.principal.trimmed().isEmpty());
        EXPECT_FALSE(p.secundario.trimmed().isEmpty());
        EXPECT_FALSE(p.terciario.trimmed().isEmpty());
        EXPECT_FALSE(p.nome.trimmed().isEmpty());
        EXPECT_FALSE(p.nome.contains(' '));
        EXPECT_FALSE(chaves.contains(p.nome.toLower())) << "a key used by an earlier line";
        chaves.insert(p.nome.toLower());
        // The fourth level, the flag and the tablet code are optional, so each is checked only
        // when its sign is in the line; a sign with nothing usable after it fails.
        if (linha.contains('|')) {
            EXPECT_FALSE(p.quaternario.trimmed().isEmpty());
        }
        if (linha.contains('#')) {
            EXPECT_TRUE(p.padrao == "T" || p.padrao == "F");
        }
        if (linha.contains('&')) {
            EXPECT_TRUE(p.mobile == "VM" || p.mobile == "GM");
        }
    }
    // A floor for the list's size: an empty or badly shortened list would pass the loop above
    // without a single check failing.
    EXPECT_GT(chaves.size(), 1700);
}

TEST_F(DireitosUsuarioTest, FirstUserGetsOneRowPerRightOfTheMasterList)
{
    QSet<QString> keys;
    for (const QString& line : lista)
        if (!line.trimmed().isEmpty())
            keys.insert(CortarLinhaLista(line).nome.toLower());
    // Stops here on a short list, because with no keys the comparison with the row count below
    // could hold at zero.
    ASSERT_GT(keys.size(), 1700);

    CriarDireitosUsuario("SUPERVISOR", "T");
    EXPECT_EQ(rows(), keys.size());
    // Counts the rows that break a rule, so zero is the pass: granted as asked, dated with the
    // list's date, testado still null, and id_cfblob equal to the row's own number.
    EXPECT_EQ(
        count(
            "select count(*) from vensenblob where status<>'T' or data<>'2025-02-21' or testado is not null "
            "or id_cfblob<>recno"),
        0);
    EXPECT_EQ(row("biblia"), "T|Todos|Geral|Ver Mensagens Bíblicas na Entrada do Sistema||2025-02-21|null");
    // The leaves the rights editor shows for the rights the receipt and the product registry test.
    const struct
    {
        const char* chave;
        const char* folha;
    } folhas[] = {{"recibobaixafinanceiro", "Todos|Recibo|Baixa no Financeiro|"},
                  {"estincluirestoque", "Estoque|Cadastro de Estoque|Incluir Itens|"},
                  {"estexcluirestoque", "Estoque|Cadastro de Estoque|Excluir Itens|"},
                  {"estalterarestoque", "Estoque|Cadastro de Estoque|Alterar|Itens"},
                  {"estalterarminimo", "Estoque|Cadastro de Estoque|Alterar|Saldo Mínimo"},
                  {"estalterarpreco", "Estoque|Cadastro de Estoque|Alterar|Preços"},
                  {"estalterarprecocusto", "Estoque|Cadastro de Estoque|Alterar|Preço de Custo"},
                  {"estalterarcustomedio", "Estoque|Cadastro de Estoque|Alterar|Custo médio"}};
    // Sections 1 to 4 leave out the status before and the dates after. A right of three levels
    // therefore ends in a bar, as in "Estoque|Cadastro de Estoque|Incluir Itens|", which also
    // shows that its fourth level is stored empty and not null.
    for (const auto& f : folhas)
        EXPECT_EQ(row(f.chave).section('|', 1, 4), QString::fromUtf8(f.folha)) << f.chave;
    // Up to date: the login's date condition finds no old row; a second call adds nothing.
    EXPECT_EQ(count("select count(*) from vensenblob where data<'2025-02-21' or data is null"), 0);
    CriarDireitosUsuario("SUPERVISOR", "F");
    EXPECT_EQ(rows(), keys.size());
}

// The function takes the line as well as its parts because a missing sign and an empty pair both
// cut to empty text. Here "<>" gives '' while the absent bar and ampersand give null; the order is
// second, third and fourth level, then tablet code.
TEST(LinhaListaTest, OptionalPartsAreNullOnlyWhereTheLineLacksTheirOpeningSign)
{
    const QString linha = "[Todos]<>(Agenda)!{agendaver}";
    EXPECT_EQ(PartesOpcionaisSql(linha, CortarLinhaLista(linha)), "'','Agenda',null,null");
    const QString completa = "[Todos]<Geral>(Agenda)|Ver!{agendaver} &VM";
    EXPECT_EQ(PartesOpcionaisSql(completa, CortarLinhaLista(completa)), "'Geral','Agenda','Ver','VM'");
}

// Starts from three granted rights, then changes the list under them: one line is reworded, one
// stays, one goes, three are new and one is blank.
TEST_F(DireitosUsuarioTest, SynchronisationFollowsANewListAndKeepsTheChosenStatus)
{
    TEstadoVariaveis& v = EstadoVariaveis();
    v.SenhaBase = {"[Todos]<Geral>(Agenda)|Ver!{agendaver}", "[Todos]<Geral>(Mensagens){biblia}",
                   "[Todos]<Geral>(Velho){removido}"};
    CriarDireitosUsuario("SUPERVISOR", "T");
    // Makes this row differ from a fresh one in status and date, so the checks can tell a kept
    // status from a rewritten one and see the date brought forward.
    db->exec("update vensenblob set status='F', data='2024-01-01' where nome='agendaver'");

    v.SenhaBase = {"[Todos]<Geral>(Agenda nova)|Ver!{agendaver}",
                   "",
                   "[Todos]<Geral>(Mensagens){biblia}",
                   "[Estoque]<Venda>(Venda)|Incluir!{vendaincluir}#T   &VM",
                   "[Estoque]<Venda>(Venda)|Excluir!{vendaexcluir}#F",
                   "[Estoque]<Venda>(Venda)|Alterar!{vendaalterar}"};
    SincronizarDireitosUsuario(id);

    // The user's F survives although the line changed; the wording and date follow the list, and
    // testado becomes S.
    EXPECT_EQ(row("agendaver"), "F|Todos|Geral|Agenda nova|Ver|2025-02-21|S");
    EXPECT_EQ(row("biblia"), "T|Todos|Geral|Mensagens||2025-02-21|S");
    // A new key takes its status from the flag: #T grants, #F withholds, and a line with no flag,
    // as vendaalterar, is withheld.
    EXPECT_EQ(row("vendaincluir"), "T|Estoque|Venda|Venda|Incluir|2025-02-21|S");
    EXPECT_EQ(row("vendaexcluir"), "F|Estoque|Venda|Venda|Excluir|2025-02-21|S");
    EXPECT_EQ(row("vendaalterar"), "F|Estoque|Venda|Venda|Alterar|2025-02-21|S");
    EXPECT_EQ(value("select mobile from vensenblob where nome='vendaincluir'"), "VM");
    EXPECT_EQ(row("removido"), "");
    // Two rights kept and three added; the removed key and the blank line leave no row.
    EXPECT_EQ(rows(), 5);
    EXPECT_EQ(count("select count(*) from vensenblob where id_cfblob<>recno"), 0);
}

// The user starts with no rows, so both lines look new. The second must neither add a row nor
// raise a message, and the wording stays that of the first.
TEST_F(DireitosUsuarioTest, SynchronisationAddsAKeyRepeatedInTheListOnceWithItsFirstLine)
{
    EstadoVariaveis().SenhaBase = {"[Todos]<Geral>(Agenda)|Ver!{agendaver}#T",
                                   "[Todos]<Geral>(Agenda repetida)|Ver!{agendaver}#T"};
    SincronizarDireitosUsuario(id);
    EXPECT_EQ(messages->count(), 0);
    EXPECT_EQ(row("agendaver"), "T|Todos|Geral|Agenda|Ver|2025-02-21|S");
    EXPECT_EQ(rows(), 1);
}

TEST_F(DireitosUsuarioTest, OldFormatRightsBecomeRowsGrantedByTheirMark)
{
    // The doubled backslashes reach the server as \r\n escapes, so the stored text has two lines
    // with a blank one between them, which must not become a right.
    db->exec(
        "update vendedor set direitos='[T]<Geral>(Agenda){agendaver}\\r\\n\\r\\n[F]<Geral>(Biblia){biblia}' "
        "where id_vendedor=" +
        id);
    GenericoDbGlobal().TransfereDireitoAntigo(id);
    // The mark in square brackets lands in both status and principal. The old line has no fourth
    // level, so its null drops out of the joined text and six values remain instead of seven.
    EXPECT_EQ(row("agendaver"), "T|T|Geral|Agenda|null|null");
    EXPECT_EQ(row("biblia"), "F|F|Geral|Biblia|null|null");
    EXPECT_EQ(rows(), 2);
}

TEST_F(DireitosUsuarioTest, TheFirstSupervisorIsCreatedWithItsRightsOrNotAtAll)
{
    db->exec("delete from vendedor");
    // A nickname that changes under lower-casing still finds its own id.
    CriarPrimeiroSupervisor("İSA", "segredo");
    id = value("select id_vendedor from vendedor where apelido='İSA'");
    // The queries below append the id unquoted, so an empty one would break their SQL instead of
    // failing a check.
    ASSERT_FALSE(id.isEmpty());
    EXPECT_GT(rows(), 0);
    EXPECT_EQ(count("select count(*) from vensenblob where id_vendedor is null or id_vendedor='' "
                    "or id_vendedor not in (select id_vendedor from vendedor)"),
              0);
    EXPECT_FALSE(value("select direitosenha from vendedor where apelido='İSA'").isEmpty());

    // A failure at the last step leaves neither the user nor its rights behind.
    db->exec("delete from vendedor");
    // Both tables must be empty before the failing call, or the zero counts after it would say
    // nothing about what was undone.
    db->exec("delete from vensenblob");
    // Fails the statement that sets direitosenha, which comes after the user and rights are
    // written, so the checks need those earlier writes rolled back too.
    FaultInjection::add({"set direitosenha", "Lock wait timeout exceeded", 1205, 10});
    EXPECT_THROW(CriarPrimeiroSupervisor("ANA", "segredo"), SqlError);
    EXPECT_EQ(count("select count(*) from vendedor"), 0);
    EXPECT_EQ(count("select count(*) from vensenblob"), 0);
    FaultInjection::clear();
}
