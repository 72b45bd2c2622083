/*
 * Drives TTabela as an editor screen would: open a table description, start a new row or an edit,
 * fill the fields of TabGen, then call Gravar. A refusal arrives as a SilentAbort, with its text
 * as the last entry of mensagens and the column to select handed to aoRecusarColuna, so that
 * handler is set before the save. In the case tables each case gets its own TTabela, but rows
 * saved by one case usually stay in the database for the next, which makes the order of cases
 * matter.
 */
#include "tables/colunas_configuradas.h"
#include "tables/modulo_tabela.h"
#include "tables/regras_gravacao.h"

#include "core/db/qv_db.h"
#include "core/db/table_numbers.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

namespace {

// The rule sets run by the data module's save on the real tables: what is refused, what is
// only warned about, the values derived on the way and the numbers drawn from the counter.
class RegrasGravacaoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; } // this workstation's visible companies
    // Prepares what the rules look up: emptied tables, the nickname that opens most messages, and
    // one company, Loja, that is both registered and visible to the user. The company Outra, used
    // by refusals, is in neither place.
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the lines below would go on to use a database the test may not have.
        if (IsSkipped())
            return;
        // These are the tables shared by several tests; a test that needs others empties or
        // creates them at its own start.
        tabelasVazias({"natureza", "formapag", "conta", "banco", "unidade", "grupo", "empresa", "ccustos",
                       "numerolivre", "tribpiscofins", "estoquepreco"});
        NomeUsuario = "ANA";
        db->exec("insert into empresa (descricao) values ('Loja')");
        // Created without "if not exists", so it counts on TearDown having dropped the table of
        // the test before.
        QvDbGlobal().Tmp.execute("create table " + TabelaEmpresasVisiveis() + " (Descricao varchar(15))");
        QvDbGlobal().Tmp.execute("insert into " + TabelaEmpresasVisiveis() + " values ('Loja')");
    }
    void TearDown() override
    {
        // TearDown also runs for a skipped test, whose SetUp returned before creating the table,
        // hence the "if exists". The drop comes before the base class takes its own part down.
        QvDbGlobal().Tmp.execute("drop table if exists " + TabelaEmpresasVisiveis());
        ZefraTest::TearDown();
    }
    // A new row of the editor's table with the values, saved; false when the save was refused.
    bool gravarNova(TTabela& t, const char* editor, const std::vector<std::pair<QString, QString>>& valores)
    {
        // The permissions belong to the TTabela, and a fresh one is passed in by most callers, so
        // they are granted before Incluir is called.
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = true;
        // A table already open on the same editor is not opened again. The apportionment test
        // relies on this when it saves twice through one TTabela and looks at what the next new
        // row proposes.
        if (t.Descricao() == nullptr || t.Descricao()->editor != editor)
            t.Abrir(*DescricaoDoEditor(editor));
        t.Incluir();
        // Filled after Incluir and in the order given, so a typed value replaces whatever the new
        // row started with, and when a column is listed twice the later value stands.
        for (const auto& [coluna, valor] : valores)
            t.TabGen.fieldByName(coluna).setValue(valor);
        // Only SilentAbort counts as a refusal; any other exception leaves this method and fails
        // the test. The refused row is not cancelled here, because callers look at its state and
        // its fields before they cancel it themselves.
        try {
            t.Gravar();
        } catch (const SilentAbort&) {
            return false;
        }
        return true;
    }
};

// Used by the first test and by the one for restaurant tables. Whether the row is saved and
// whether a message appears are separate fields, since a warning does both: usarvenda X is
// reported and still written.
struct CasoRegraGravacao
{
    const char* nome;
    const char* editor;
    std::vector<std::pair<QString, QString>> valores;
    bool grava;
    QString mensagem;   // the last message's text after the nickname; empty: none
    // Checked whenever a message is expected, so a warning names its column here too. An empty
    // string means the handler was called with no column, which is not the same as its not being
    // called.
    QString coluna{};   // the column a refusal selects
    QString consulta{}; // after a save: this value ...
    QString esperado{}; // ... is read back
};

// Runs each registered editor's rules through gravarNova. The cases share one database, so what an
// earlier one saved is still there for a later one.
TEST_F(RegrasGravacaoTest, CadaTabelaConfereSuaLinhaAntesDeGravar)
{
    // The seeded rows give cases something to meet: 5102, Cheque for Loja and Bebidas are there to
    // be duplicated, and UN is there to be referred to by a related unit.
    db->exec("insert into natureza (codigo,descricao) values ('5102','Venda')");
    db->exec("insert into formapag (descricao,empresa) values ('Cheque','Loja')");
    db->exec("insert into unidade (descricao) values ('UN')");
    db->exec("insert into grupo (descricao) values ('Bebidas')");
    db->exec("insert into banco (descricao) values ('Banco A')");
    // The natureza code shows how conversion and lookup depend on each other. "6.102" is stored as
    // 6102, and "5.102" becomes 5102 and so collides with the seeded row; a lookup made with the
    // typed text would miss it. A missing natureza code selects descricao and not codigo, because
    // one message covers both fields.
    const std::vector<CasoRegraGravacao> casos = {
        {"natureza: the code keeps its digits",
         "EditarNatureza",
         {{"codigo", "6.102"}, {"descricao", "Venda fora"}},
         true,
         {},
         {},
         "select codigo from natureza where descricao='Venda fora'",
         "6102"},
        {"natureza: a typed 5.102 is the 5102 already there",
         "EditarNatureza",
         {{"codigo", "5.102"}, {"descricao", "Outra"}},
         false,
         ", já existe essa natureza cadastrada, impossível duplicar, Verifique !!!",
         "codigo"},
        {"natureza: no code",
         "EditarNatureza",
         {{"descricao", "Sem código"}},
         false,
         ", o código ou descrição não podem ficar em branco!",
         "descricao"},
        {"formapag: a reserved word",
         "EditarFormaPag",
         {{"descricao", "Vale"}},
         false,
         ", esta forma de pagamento é uma palavra reservada e não pode ser utilizada !!!",
         "descricao"},
        {"formapag: empty passes the reserved word and stops at the empty check",
         "EditarFormaPag",
         {{"descricao", ""}},
         false,
         ", descrição não pode ficar em branco !!!",
         "descricao"},
        {"formapag: a company nobody has",
         "EditarFormaPag",
         {{"descricao", "Pix"}, {"empresa", "Outra"}},
         false,
         ", empresa não cadastrada, verifique !!!",
         "empresa"},
        {"formapag: the same method twice for one company",
         "EditarFormaPag",
         {{"descricao", "Cheque"}, {"empresa", "Loja"}},
         false,
         ", já existe uma forma de pagamento para a empresa definida verifique !!!",
         "descricao"},
        {"formapag: use in sales X is a warning, the row is saved",
         "EditarFormaPag",
         {{"descricao", "Dinheiro"}, {"usarvenda", "X"}},
         true,
         ", deve ser preenchido com (S=Sim ou N=Não) !!! ",
         "usarvenda",
         "select usarvenda from formapag where descricao='Dinheiro'",
         "X"},
        {"formapag: use for boletos X is refused",
         "EditarFormaPag",
         {{"descricao", "Boleto"}, {"usarboleto", "X"}},
         false,
         ", deve ser preenchido com (S=Sim ou N=Não) !!! ",
         "usarboleto"},
        {"unidade: CX of 12 UN",
         "EditarUnidade",
         {{"descricao", "cx"}, {"unidade", "un"}, {"relacao", "12"}},
         true,
         {},
         {},
         "select concat(descricao,'/',unidade) from unidade where descricao='CX'",
         "CX/UN"},
        {"unidade: a relation of 1",
         "EditarUnidade",
         {{"descricao", "PC"}, {"unidade", "UN"}, {"relacao", "1"}},
         false,
         ", a quantidade relacionada não pode ser 0 nem 1 nem negativo !!!",
         "relacao"},
        {"unidade: related to itself",
         "EditarUnidade",
         {{"descricao", "KG"}, {"unidade", "kg"}, {"relacao", "5"}},
         false,
         ", a unidade relacionada nao pode ser a mesma da unidade padrão !!!",
         "unidade"},
        {"unidade: a quantity without a related unit",
         "EditarUnidade",
         {{"descricao", "LT"}, {"relacao", "5"}},
         false,
         ", a quantidade relacionada não pode ter valor sem uma unidade relacionada !!!",
         "relacao"},
        {"grupo: an apostrophe selects no column",
         "EditarGrupo",
         {{"descricao", "D'água"}},
         false,
         " não é permitido apóstrofo no nome do grupo !!!",
         ""},
        {"grupo: a duplicate",
         "EditarGrupo",
         {{"descricao", "Bebidas"}},
         false,
         " já existe um Grupo com esta descrição !!!",
         ""},
        {"banco: empty",
         "EditarBanco",
         {{"descricao", ""}},
         false,
         ", nome do banco não pode ficar em branco, Verifique !!!",
         ""},
        {"conta: an empty kind is never within ICS",
         "EditarConta",
         {{"clienteconta", "Caixa"}, {"ativa", "S"}, {"tipo", ""}},
         false,
         ", use Tipo (C = conta comum , I = investimentos S = sigilosa !!!",
         "tipo"},
        {"conta: a bank nobody has",
         "EditarConta",
         {{"clienteconta", "Caixa"}, {"ativa", "S"}, {"tipo", "C"}, {"nomebanco", "Banco Z"}},
         false,
         ", Nome do Banco não Cadastrado, Verifique na Tabela de Bancos.",
         "nomebanco"},
        {"tribpiscofins: exempt in lower case is upper cased",
         "EditarTribPisCofins",
         {{"codigo", "01"}, {"isento", "n"}, {"empresa", "Loja"}},
         true,
         {},
         {},
         "select isento from tribpiscofins where codigo='01'",
         "N"},
        {"tribpiscofins: a company this user does not see",
         "EditarTribPisCofins",
         {{"codigo", "02"}, {"isento", "S"}, {"empresa", "Outra"}},
         false,
         ", empresa não encontrada na relação de empresas visiveis por você, verifique !!!",
         "empresa"},
    };
    for (const CasoRegraGravacao& c : casos) {
        SCOPED_TRACE(c.nome);
        TTabela t;
        // This marker tells a handler that was not called from one called with an empty column;
        // the cases that expect "" need the second.
        QString colunaSelecionada = "(none)";
        t.aoRecusarColuna = [&](const QString& coluna) { colunaSelecionada = coluna; };
        // Messages pile up over the whole test, so each case compares with the count it started
        // from.
        const int antes = mensagens->count();
        EXPECT_EQ(gravarNova(t, c.editor, c.valores), c.grava);
        // The streamed text is built only when the check fails, so last() is not touched here
        // while the list is still empty.
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(mensagens->count(), antes) << mensagens->last().text.toStdString();
        } else {
            // An ASSERT, because the next lines read the last message: without a new one they
            // would compare with a leftover of an earlier case, or read from an empty list.
            ASSERT_GT(mensagens->count(), antes);
            EXPECT_EQ(mensagens->last().text, "ANA" + c.mensagem);
            EXPECT_EQ(colunaSelecionada, c.coluna);
        }
        if (!c.grava) {
            EXPECT_NE(t.TabGen.state(), Dataset::State::Browse); // the row stays for the user to correct
        }
        if (!c.consulta.isEmpty()) {
            // Compared letter by letter in C++, which is what proves the change of case: the unit
            // typed as cx and un has to come back as CX/UN, whatever the database's own comparison
            // would accept.
            EXPECT_EQ(value(c.consulta), c.esperado);
        }
        // A refused row is still pending and has to be dropped before its TTabela goes away; after
        // a save there is nothing to cancel.
        if (t.TabGen.state() != Dataset::State::Browse)
            t.Cancelar();
    }
    // A refused duplicate payment method leaves its description emptied in the pending row.
    TTabela t;
    // The same input as the duplicate case above, repeated outside the loop so that the pending
    // row can be read before anything cancels it.
    EXPECT_FALSE(gravarNova(t, "EditarFormaPag", {{"descricao", "Cheque"}, {"empresa", "Loja"}}));
    EXPECT_EQ(t.TabGen.fieldByName("descricao").asString(), "");
    EXPECT_EQ(mensagens->last().kind, "ERRO");
}

// The registry, service and clinic tables: each rule set on its own table, whatever editor
// opens it.
// A duplicate lookup the server fails is no answer: taken as "nothing found" it let the same
// row be saved twice. The save is refused with the server's reason and nothing is written.
TEST_F(RegrasGravacaoTest, UmaBuscaDeDuplicadoQueFalhaRecusaAGravacao)
{
    // The fixture does not empty cidade, and the count at the end expects the single row added
    // below.
    tabelasVazias({"cidade"});
    db->exec("insert into formapag (descricao,empresa) values ('Cheque','Loja')");
    db->exec("insert into cidade (cidade) values ('Santos')");
    const struct
    {
        const char* editor;
        std::vector<std::pair<QString, QString>> valores;
        // A piece of the SQL the duplicate lookup sends. It must match that statement's text, so
        // rewording the lookup in the rule means changing it here. If it stopped matching, the
        // seeded duplicate would be found and the save refused with another message, which the
        // check on the message's beginning would catch.
        QString busca;
        QString contagem;
    } casos[] = {
        {"EditarFormaPag",
         {{"descricao", "Cheque"}, {"empresa", "Loja"}},
         "from formapag where descricao=",
         "select count(*) from formapag where descricao='Cheque'"},
        {"EditarCidade",
         {{"cidade", "Santos"}},
         "from cidade where cidade=",
         "select count(*) from cidade where cidade='Santos'"},
    };
    for (const auto& c : casos) {
        TTabela t;
        // Set before the table is opened, so the fragment reaches into the where clause: the
        // table's name alone could also hit the query that opens the editor.
        FaultInjection::add({.sqlContains = c.busca, .message = "Erro de teste", .errorNumber = 1105});
        EXPECT_FALSE(gravarNova(t, c.editor, c.valores)) << c.editor;
        // Cleared before counting, because the count queries contain the very same fragment and
        // would fail along with the lookup.
        FaultInjection::clear();
        t.Cancelar();
        // Only the beginning is fixed, as the server's own reason follows it.
        EXPECT_TRUE(mensagens->last().text.startsWith("ANA, não foi possível gravar, nada foi alterado"))
            << mensagens->last().text.toStdString();
        // One row is the seeded one; two would mean the duplicate got through.
        EXPECT_EQ(count(c.contagem), 1) << c.editor;
    }
}

// These tables are opened with descriptions built on the spot instead of registered editors, so
// each set of rules is reached through the table's name and the test saves without gravarNova.
TEST_F(RegrasGravacaoTest, CadastrosServicosEClinicasConferemSuasLinhas)
{
    tabelasVazias(
        {"cidade", "correio", "cliente", "pesquisaper", "pontooco", "funcao", "atividad", "cfblob"});
    // Maria is the customer the mail cases refer to, and Falta is the description a later case
    // repeats.
    db->exec("insert into cliente (fantasia) values ('Maria')");
    db->exec("insert into pontooco (descricao) values ('Falta')");
    struct Caso
    {
        const char* nome;
        const char* tabela;
        std::vector<std::pair<QString, QString>> valores;
        // It also decides whether a save is expected: empty means saved in silence. A warning that
        // saves cannot be written as a case here, unlike in CasoRegraGravacao.
        QString mensagem; // after the nickname; empty: saved without a word
        QString coluna{}; // selected by the refusal
        QString consulta{};
        QString esperado{};
    };
    // The first two cases belong together. "03550308" is saved as 3550308, and the next city,
    // typed without the zero, must then be refused as a duplicate of that saved row. The function
    // gets number 1 because its table was emptied and nothing has been drawn from it in this test.
    const std::vector<Caso> casos = {
        {"cidade: a code with leading zeros is kept as its number",
         "cidade",
         {{"cidade", "São Paulo"}, {"cidadecodigo", "03550308"}},
         {},
         {},
         "select cidadecodigo from cidade where cidade='São Paulo'",
         "3550308"},
        {"cidade: the same code written otherwise is a duplicate",
         "cidade",
         {{"cidade", "Sampa"}, {"cidadecodigo", "3550308"}},
         ", já existe uma cidade com esse código, verifique !!!",
         "cidadecodigo"},
        {"cidade: no code while the setting is off", "cidade", {{"cidade", "Campinas"}}, {}},
        {"correio: a confirmation date without who confirmed",
         "correio",
         {{"fantasia", "Maria"},
          {"objeto", "Carta"},
          {"meio", "Sedex"},
          {"documento", "1"},
          {"datahoraconfirmacao", "2026-01-02 10:00:00"}},
         ", data da confirmação preenchida sem Quem Confirmou !!!",
         "datahoraconfirmacao"},
        {"correio: neither date nor confirmer",
         "correio",
         {{"fantasia", "Maria"}, {"objeto", "Carta"}, {"meio", "Sedex"}, {"documento", "2"}},
         {}},
        {"correio: a customer nobody has",
         "correio",
         {{"fantasia", "Zé"}, {"objeto", "Carta"}, {"meio", "Sedex"}, {"documento", "3"}},
         ", cliente não cadastrado !!!",
         "fantasia"},
        {"pesquisaper: nota", "pesquisaper", {{"nomepesquisa", "Satisfação"}, {"tipo", "nota"}}, {}},
        {"pesquisaper: sim, a part of the list",
         "pesquisaper",
         {{"nomepesquisa", "Volta"}, {"tipo", "sim"}},
         {}},
        {"pesquisaper: escala selects no column",
         "pesquisaper",
         {{"nomepesquisa", "Escala"}, {"tipo", "escala"}},
         " tipo de pesquisa só pode ser (sim ou não) ou (nota) !!!",
         ""},
        {"pontooco: an apostrophe",
         "pontooco",
         {{"descricao", "Saída d'água"}},
         " não é permitido Apóstrofo !!!",
         "descricao"},
        {"pontooco: a description twice selects no column",
         "pontooco",
         {{"descricao", "Falta"}},
         " já existe esta descrição !!!",
         ""},
        {"funcao: the id from the counter",
         "funcao",
         {{"descricao", "Caixa"}},
         {},
         {},
         "select id_funcao from funcao where descricao='Caixa'",
         "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the table name varies: "cidade" gives the editor name Editarcidade and a query that
        // reads the whole table in recno order.
        const DescricaoTabela d{.editor = "Editar" + QString(c.tabela),
                                .tabela = c.tabela,
                                .sql = "select * from " + QString(c.tabela) + " order by recno",
                                .titulo = {}};
        TTabela t;
        t.PodeIncluir = t.PodeAlterar = true;
        t.Abrir(d);
        QString colunaSelecionada = "(none)";
        t.aoRecusarColuna = [&](const QString& coluna) { colunaSelecionada = coluna; };
        // Counted before Incluir, so a message raised while the row is started or filled would
        // break a silent case as well.
        const int antes = mensagens->count();
        t.Incluir();
        for (const auto& [coluna, valor] : c.valores)
            t.TabGen.fieldByName(coluna).setValue(valor);
        bool gravou = true;
        try {
            t.Gravar();
        } catch (const SilentAbort&) {
            gravou = false;
        }
        // The one message field stands for both outcomes: a case with text must throw, and a case
        // without must not.
        EXPECT_EQ(gravou, c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(mensagens->count(), antes);
        } else {
            ASSERT_GT(mensagens->count(), antes);
            EXPECT_EQ(mensagens->last().text, "ANA" + c.mensagem);
            EXPECT_EQ(colunaSelecionada, c.coluna);
            t.Cancelar();
        }
        if (!c.consulta.isEmpty()) {
            EXPECT_EQ(value(c.consulta), c.esperado);
        }
    }
    // With the setting on, a city needs its code.
    db->exec("insert into cfblob (nome,status) values ('cidadeobridacodigo','T')");
    // Opened after the setting was switched on. The same input without a code was accepted for
    // Campinas in the loop, so the setting is the only thing that turns it into a refusal.
    TTabela t;
    t.PodeIncluir = true;
    t.Abrir(DescricaoTabela{
        .editor = "EditarCidade", .tabela = "cidade", .sql = "select * from cidade", .titulo = {}});
    t.Incluir();
    t.TabGen.fieldByName("cidade").setValue("Santos");
    EXPECT_THROW(t.Gravar(), SilentAbort);
    EXPECT_TRUE(mensagens->last().text.startsWith("ANA, o código da cidade não pode ficar em branco"));
    // The same TTabela is opened on another table next, so the refused row is cancelled first.
    t.Cancelar();
    // A forbidden character in a customer activity: its own message, once, and the save refused.
    t.Abrir(DescricaoTabela{
        .editor = "EditarAtividad", .tabela = "atividad", .sql = "select * from atividad", .titulo = {}});
    t.Incluir();
    t.TabGen.fieldByName("atividade").setValue("Pão d'água");
    // Taken after the field is filled, so the count below covers the messages of the save itself.
    const int antes = mensagens->count();
    EXPECT_THROW(t.Gravar(), SilentAbort);
    // Exactly one more: a second, general message on top of the rule's own would fail here. The
    // wording is left open and only has to be non-empty.
    EXPECT_EQ(mensagens->count(), antes + 1);
    EXPECT_FALSE(mensagens->last().text.isEmpty());
    // The table was emptied at the start, so zero proves that the refused activity left nothing
    // behind.
    EXPECT_EQ(count("select count(*) from atividad"), 0);
}

// The expected numbers differ from "greatest stored plus one" on purpose, so a rule that only read
// the table would fail here.
TEST_F(RegrasGravacaoTest, NumerosDasLinhasNovasVemDoContador)
{
    // A number another workstation holds (drawn, its row not written yet) is never handed out
    // again: the reading of the greatest stored value plus one would give it twice.
    db->exec("insert into conta (clienteconta,id_contacorrente,ativa,tipo) values ('Banco 1',4,'S','C')");
    // Stands in for the other workstation: 4 is the greatest stored number and 5 is now held
    // without a row. The account saved next must get 6, while the greatest plus one would give 5
    // again. An ASSERT, since the 6 means nothing if 5 was not the number drawn.
    ASSERT_EQ(ReservarNumeroLivre(QvDbGlobal().Rede, "conta", "id_contacorrente", "5"), 5);
    TTabela t;
    ASSERT_TRUE(gravarNova(t, "EditarConta", {{"clienteconta", "Caixa"}, {"ativa", "S"}, {"tipo", "C"}}));
    EXPECT_EQ(value("select id_contacorrente from conta where clienteconta='Caixa'"), "6");

    // A price table with no code gets the next one, past a held one too.
    db->exec("insert into estoquepreco (tabelacodigo,descricao,empresa) values (1,'Varejo','Loja')");
    // Code 1 is stored and 2 is held, so the new price table must be 3. Its typed "0" counts as no
    // code; taken as a real one it would be saved as it is.
    ASSERT_EQ(ReservarNumeroLivre(QvDbGlobal().Rede, "estoquepreco", "tabelacodigo", "2"), 2);
    TTabela p;
    ASSERT_TRUE(gravarNova(p, "EditarEstoquePreco",
                           {{"tabelacodigo", "0"}, {"descricao", "Atacado"}, {"empresa", "Loja"}}));
    EXPECT_EQ(value("select tabelacodigo from estoquepreco where descricao='Atacado'"), "3");

    // An account of the chart keeps the number it has when edited.
    db->exec("insert into ccustos (descricao,tipox,ativo,id_planoconta) values ('Aluguel','D','S',7)");
    // Opened after the insert so the row is loaded. It is the only account in the emptied table,
    // so Alterar works on it without a search.
    TTabela c;
    c.PodeIncluir = c.PodeAlterar = true;
    c.Abrir(*DescricaoDoEditor("EditarCcustoS"));
    c.Alterar();
    c.TabGen.fieldByName("descricao").setValue(QString("aluguel da loja"));
    // Called directly and with no handler for SilentAbort: a refusal here would end the test as a
    // failure.
    c.Gravar();
    // One value checks two things: the description was rewritten with its capitals, "da" staying
    // small, and the number is still 7 and not a newly drawn one.
    EXPECT_EQ(value("select concat(descricao,'/',id_planoconta) from ccustos"), "Aluguel da Loja/7");
}

} // namespace

namespace {

// The fixed queries of the screen (kits, result centres, departments, the clinic's vaccines)
// check their rows as the other tables do; the values they derive stay in a refused row.
TEST_F(RegrasGravacaoTest, ConsultasFixasConferemSuasLinhas)
{
    // Empties the tables this test adds to the fixture's list, so that the numbers and duplicates
    // below come from the rows seeded here.
    tabelasVazias({"kit", "estoque", "ccustop", "master", "departamento", "cliente"});
    // These tables are made by their registered routines. A failure stops the test at once and
    // names the routine, because each later case on that table would fail for the same reason.
    for (const char* rotina :
         {"CriaPetVacina", "CriaSindicatoDocumento", "CriaSindicatoHomologacao", "CriaTrabalhador"})
        ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede)) << rotina;
    db->exec("insert into cliente (fantasia) values ('Metalúrgica')");
    // Seeded before trabalhador has a funcao column in this test's checks; the column is added
    // after the loop, and the worker's function is then filled in for this same row.
    db->exec("insert into trabalhador (nome) values ('João')");
    // P1 and F9 sit in two different columns of one product, and a kit code must clash with
    // either: typing P1 meets the internal code, F9 the maker's.
    db->exec("insert into estoque (codigo,codigofornecedor,empresa) values ('P1','F9','Loja')");
    db->exec("insert into ccustop (descricao,empresa,tipox,ativo,id_centroresultado) values "
             "('Sede','',"
             "'A','S',7)");
    db->exec("insert into departamento (descricao) values ('Fiscal')");
    // Builds a description from the table name, without the order by used in the test before,
    // since the checks here read the database by their own queries.
    const auto tabela = [](const char* nome) {
        return DescricaoTabela{.editor = QString("Editar") + nome,
                               .tabela = nome,
                               .sql = QString("select * from ") + nome,
                               .titulo = {}};
    };
    // Holds a message only for refusals, as the loop reports any message that comes with a save.
    struct Caso
    {
        const char* nome;
        const char* tabela;
        std::vector<std::pair<QString, QString>> valores;
        QString mensagem; // after the nickname; empty: saved
        QString coluna{};
        QString consulta{};
        QString esperado{};
    };
    // The quantities 2.5 and 3.5 are both needed: half to even gives 2 and 4, rounding half up
    // would give 3 and 4, and cutting off the fraction 2 and 3. The union document that is saved
    // finds its sector and seat in Loja, seeded as a company, and its company in Metalúrgica,
    // seeded as a customer. Its count of 1 also shows that the six refused documents before it
    // wrote nothing.
    const std::vector<Caso> casos = {
        {"kit: the whole quantity is the typed one rounded half to even",
         "kit",
         {{"empresa", "Loja"}, {"kitcodigo", "K1"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "2.5"}},
         {},
         {},
         "select kitqtde from kit where kitcodigo='K1'",
         "2"},
        {"kit: 3,5 goes up",
         "kit",
         {{"empresa", "Loja"}, {"kitcodigo", "K2"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "3.5"}},
         {},
         {},
         "select kitqtde from kit where kitcodigo='K2'",
         "4"},
        {"kit: no quantity",
         "kit",
         {{"empresa", "Loja"}, {"kitcodigo", "K3"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "0"}},
         ", quantidade não pode ser zero !!!",
         "kitdoubleqtde"},
        {"kit: a product's own code",
         "kit",
         {{"empresa", "Loja"}, {"kitcodigo", "P1"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "1"}},
         ", já existe um produto com esse código interno impossível aceitar.",
         "kitcodigo"},
        {"kit: a product's maker code",
         "kit",
         {{"empresa", "Loja"}, {"kitcodigo", "F9"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "1"}},
         ", já existe um produto com esse código de fabrica impossível aceitar.",
         "kitcodigo"},
        {"kit: a component no product is",
         "kit",
         {{"empresa", "Loja"}, {"kitcodigo", "K4"}, {"codigoproduto", "P7"}, {"kitdoubleqtde", "1"}},
         ", não existe produto com esse código interno impossível aceitar.",
         "codigoproduto"},
        {"kit: a company the user does not see",
         "kit",
         {{"empresa", "Outra"}, {"kitcodigo", "K5"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "1"}},
         " empresa não cadastrado, verifique !!!",
         "empresa"},
        {"result centre: a number is drawn after the greatest",
         "ccustop",
         {{"descricao", "Fábrica"}, {"tipox", "RD"}, {"ativo", "S"}},
         {},
         {},
         "select id_centroresultado from ccustop where descricao='Fábrica'",
         "8"},
        {"result centre: a kind outside R, D and A",
         "ccustop",
         {{"descricao", "Depósito"}, {"tipox", "X"}, {"ativo", "S"}},
         ", o tipo só pode ser (R=Receita D=Despesa ou A=Ambos)!!!",
         "tipox"},
        {"result centre: the same name in the same company",
         "ccustop",
         {{"descricao", "Sede"}, {"tipox", "A"}, {"ativo", "S"}},
         ", já existe um centro de resultado com essa descrição, verifique !!!",
         "descricao"},
        {"department: a name taken",
         "departamento",
         {{"descricao", "Fiscal"}},
         ", já existe um descrição com esse texto verifique !!!",
         "descricao"},
        {"union document: no model",
         "sindicatodocumento",
         {{"data", "2026-03-02"}, {"tipo", "Ofício"}},
         ", modelo não pode ficar em branco !!!",
         "modelo"},
        {"union document: no date",
         "sindicatodocumento",
         {{"modelo", "Carta"}, {"tipo", "Ofício"}},
         ", data não pode ficar em branco !!!",
         "data"},
        {"union document: no kind",
         "sindicatodocumento",
         {{"modelo", "Carta"}, {"data", "2026-03-02"}},
         ", tipo não pode ficar em branco !!!",
         "tipo"},
        {"union document: a sector no company is",
         "sindicatodocumento",
         {{"modelo", "Carta"}, {"data", "2026-03-02"}, {"tipo", "Ofício"}, {"setor", "Nenhum"}},
         ", setor não encontrado !!!",
         "setor"},
        {"union document: a company no member is",
         "sindicatodocumento",
         {{"modelo", "Carta"}, {"data", "2026-03-02"}, {"tipo", "Ofício"}, {"empresa", "Outra"}},
         ", empresa não encontrada !!!",
         "empresa"},
        {"union document: a seat no company is",
         "sindicatodocumento",
         {{"modelo", "Carta"}, {"data", "2026-03-02"}, {"tipo", "Ofício"}, {"sede", "Nenhuma"}},
         ", sede não encontrada !!!",
         "sede"},
        {"union document: sector, company and seat found",
         "sindicatodocumento",
         {{"modelo", "Carta"},
          {"data", "2026-03-02"},
          {"tipo", "Ofício"},
          {"setor", "Loja"},
          {"empresa", "Metalúrgica"},
          {"sede", "Loja"}},
         {},
         {},
         "select count(*) from sindicatodocumento",
         "1"},
        {"ratification: a registry without the worker's function keeps the typed one",
         "sindicatohomologacao",
         {{"trabalhador", "João"}, {"funcao", "Torneiro"}},
         {},
         {},
         "select funcao from sindicatohomologacao where trabalhador='João'",
         "Torneiro"},
        {"vaccine: the kind is written with its capital",
         "petvacina",
         {{"tipo", "filhote"}, {"id_estoque", "3"}, {"dose", "1"}, {"descricao", "V8"}},
         {},
         {},
         "select tipo from petvacina where descricao='V8'",
         "Filhote"},
        {"vaccine: a kind neither adult nor puppy",
         "petvacina",
         {{"tipo", "cachorro"}, {"id_estoque", "3"}, {"dose", "1"}},
         ", o tipo da vacina só pode ser (Filhote ou Adulto) !!!",
         "tipo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTabela t;
        t.PodeIncluir = t.PodeAlterar = true;
        QString colunaSelecionada = "(none)";
        t.aoRecusarColuna = [&](const QString& coluna) { colunaSelecionada = coluna; };
        t.Abrir(tabela(c.tabela));
        t.Incluir();
        for (const auto& [coluna, valor] : c.valores)
            t.TabGen.fieldByName(coluna).setValue(valor);
        // Taken after the fields are filled, so only what Gravar reports counts for the case.
        const int antes = mensagens->count();
        bool gravou = true;
        try {
            t.Gravar();
        } catch (const SilentAbort&) {
            gravou = false;
        }
        // The result of the save is compared with the presence of a message, so both the missing
        // refusal and the unwanted one fail here.
        EXPECT_EQ(gravou, c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) {
            ASSERT_GT(mensagens->count(), antes);
            EXPECT_EQ(mensagens->last().text, "ANA" + c.mensagem);
            EXPECT_EQ(colunaSelecionada, c.coluna);
            // A refused row must still be open for correction, with the typed values in it.
            EXPECT_NE(t.TabGen.state(), Dataset::State::Browse);
        } else if (mensagens->count() > antes) {
            // Reached when the row was expected to be saved but something was reported; the text
            // is printed because there is no expected message to compare it with.
            ADD_FAILURE() << mensagens->last().text.toStdString();
        }
        if (!c.consulta.isEmpty()) {
            EXPECT_EQ(value(c.consulta), c.esperado);
        }
        // This extra check is tied to its case by the name, so renaming the case means changing
        // this string too. The typed "cachorro" must already read "Cachorro" in the pending row,
        // which has to be looked at before the cancel below.
        if (QString(c.nome) == "vaccine: a kind neither adult nor puppy") {
            EXPECT_EQ(t.TabGen.fieldByName("tipo").asString(), "Cachorro") << "derived before the refusal";
        }
        if (t.TabGen.state() != Dataset::State::Browse)
            t.Cancelar();
    }
    // A registry that keeps the worker's function lends it to the ratification, and a worker it
    // does not hold leaves the function empty.
    db->exec("alter table trabalhador add funcao varchar(20)");
    // Has to stay after the loop: the case that keeps the typed function needs a registry without
    // this column.
    db->exec("update trabalhador set funcao='Soldador'");
    // Both rows are typed with "Torneiro", and neither keeps it: João takes "Soldador" from the
    // registry, and Pedro, who is not in it, ends up with an empty function.
    for (const auto& [nome, funcao] : {std::pair{"João", "Soldador"}, std::pair{"Pedro", ""}}) {
        TTabela h;
        h.PodeIncluir = true;
        h.Abrir(tabela("sindicatohomologacao"));
        h.Incluir();
        h.TabGen.fieldByName("trabalhador").setValue(QString(nome));
        h.TabGen.fieldByName("funcao").setValue(QString("Torneiro"));
        EXPECT_NO_THROW(h.Gravar());
        // João already has a ratification from the loop, saved with "Torneiro", so the newest row
        // is read. The coalesce turns a null into the empty string expected for Pedro, whichever
        // of the two was stored.
        EXPECT_EQ(value(QString("select coalesce(funcao,'') from sindicatohomologacao where trabalhador='") +
                        nome + "' order by recno desc limit 1"),
                  QString(funcao))
            << nome;
    }
    // Editing a department without changing its name is no duplicate of itself.
    TTabela d;
    // Fiscal is the only department left, as the duplicate in the loop was refused, so Alterar
    // edits that row. The duplicate check has to leave out the row being saved, or an unchanged
    // department could not be saved again.
    d.PodeAlterar = true;
    d.Abrir(tabela("departamento"));
    d.Alterar();
    EXPECT_NO_THROW(d.Gravar());
}

// A kit screen that captions its product column as a clinic procedure checks each procedure by
// its description and no product; a screen that hides the company column asks for no company.
TEST_F(RegrasGravacaoTest, KitDeProcedimentosEKitSemEmpresaVisivel)
{
    // Here the description itself steers the rules: the same table is saved under two variants of
    // its columns, and the cases tell them apart.
    tabelasVazias({"kit", "estoque"});
    ASSERT_TRUE(CriarTabelaRegistrada("CriaProcede", &QvDbGlobal().Rede));
    // The table is emptied after it is created, so that Limpeza is the one procedure a lookup can
    // find.
    db->exec("delete from procede");
    db->exec("insert into procede (descricao) values ('Limpeza')");
    // This product has no company, which matches the kits below: with the column hidden they carry
    // none either.
    db->exec("insert into estoque (codigo,codigofornecedor,empresa) values ('P1','F9','')");
    // Guards the lambda below, which follows the result of this call without a test of its own.
    ASSERT_TRUE(ColunasConsultaFixaDe("kit"));
    // Builds the kit's description from its registered columns. The company is hidden in both
    // variants, while the caption of the product column changes only when procedures are asked
    // for.
    const auto descricao = [](bool procedimentos) {
        DescricaoTabela d{.editor = "EditarKit", .tabela = "kit", .sql = "select * from kit", .titulo = {}};
        d.colunas = ColunasConsultaFixaDe("kit")->colunas;
        for (ColunaTabela& c : d.colunas) {
            // The caption is the only difference between the two variants, so it alone makes the
            // rules read codigoproduto as a procedure's description.
            if (procedimentos && c.nome == "codigoproduto")
                c.legenda = "Código do Procedimento [ F3 ]";
            if (c.nome == "empresa")
                c.oculta = true;
        }
        return d;
    };
    struct Caso
    {
        const char* nome;
        // Chooses the variant of the columns and with it the table in which codigoproduto is
        // looked up.
        bool procedimentos;
        std::vector<std::pair<QString, QString>> valores;
        QString mensagem{}; // after the nickname; empty: saved
        QString coluna{};
    };
    // The cases cross the two lookups. P1 is a product and is refused as a procedure, Limpeza is a
    // procedure and is refused as a product. The kit code F9 is accepted here, although in a
    // product kit a maker's code is refused, as the test before shows. The quantity check holds in
    // both variants of the screen.
    const std::vector<Caso> casos = {
        {"procedures: a registered procedure, no company",
         true,
         {{"kitcodigo", "K1"}, {"codigoproduto", "Limpeza"}, {"kitdoubleqtde", "2"}}},
        {"procedures: a procedure not registered",
         true,
         {{"kitcodigo", "K2"}, {"codigoproduto", "Extração"}, {"kitdoubleqtde", "1"}},
         ", não existe procedimento com essa descrição impossível aceitar.",
         "codigoproduto"},
        {"procedures: a product's code is no procedure",
         true,
         {{"kitcodigo", "K3"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "1"}},
         ", não existe procedimento com essa descrição impossível aceitar.",
         "codigoproduto"},
        {"procedures: the kit's code may be a product's",
         true,
         {{"kitcodigo", "F9"}, {"codigoproduto", "Limpeza"}, {"kitdoubleqtde", "1"}}},
        {"procedures: no quantity",
         true,
         {{"kitcodigo", "K4"}, {"codigoproduto", "Limpeza"}, {"kitdoubleqtde", "0"}},
         ", quantidade não pode ser zero !!!",
         "kitdoubleqtde"},
        {"products, company hidden: a product kit without a company",
         false,
         {{"kitcodigo", "K5"}, {"codigoproduto", "P1"}, {"kitdoubleqtde", "1"}}},
        {"products, company hidden: a procedure is no product",
         false,
         {{"kitcodigo", "K6"}, {"codigoproduto", "Limpeza"}, {"kitdoubleqtde", "1"}},
         ", não existe produto com esse código interno impossível aceitar.",
         "codigoproduto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTabela t;
        t.PodeIncluir = t.PodeAlterar = true;
        QString colunaSelecionada = "(none)";
        t.aoRecusarColuna = [&](const QString& coluna) { colunaSelecionada = coluna; };
        t.Abrir(descricao(c.procedimentos));
        t.Incluir();
        for (const auto& [coluna, valor] : c.valores)
            t.TabGen.fieldByName(coluna).setValue(valor);
        // Counted after the typing, so the comparison below is about the save alone.
        const int antes = mensagens->count();
        bool gravou = true;
        try {
            t.Gravar();
        } catch (const SilentAbort&) {
            gravou = false;
        }
        // For the cases with the company hidden this is the main check: the row is saved although
        // its company was left out.
        EXPECT_EQ(gravou, c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) {
            ASSERT_GT(mensagens->count(), antes);
            EXPECT_EQ(mensagens->last().text, "ANA" + c.mensagem);
            EXPECT_EQ(colunaSelecionada, c.coluna);
        } else if (mensagens->count() > antes) {
            ADD_FAILURE() << mensagens->last().text.toStdString();
        }
        if (t.TabGen.state() != Dataset::State::Browse)
            t.Cancelar();
    }
    // The whole quantity is derived for procedure kits as well: it was not typed, only
    // kitdoubleqtde was.
    EXPECT_EQ(value("select kitqtde from kit where kitcodigo='K1'"), "2");
}

// A new apportionment goes on with the account saved last, for what of it is left; a new kit row
// starts on the kit saved last.
TEST_F(RegrasGravacaoTest, UmaLinhaNovaSegueAUltimaGravada)
{
    // The kits and products start empty; the fixture already cleared ccustos, to which the two
    // accounts are added below.
    tabelasVazias({"kit", "estoque", "ccustop"});
    ASSERT_TRUE(CriarTabelaRegistrada("CriaRateio", &QvDbGlobal().Rede));
    db->exec("delete from rateio");
    db->exec("insert into ccustos (descricao,tipox,ativo) values ('Aluguel','A','S'),('Energia','A','S')");
    db->exec("insert into ccustop (descricao,tipox,ativo) values ('Sede','A','S')");
    // One TTabela serves the whole first half, because the test is about what a new row takes over
    // from the save before it.
    TTabela rateio;
    // Reads a field of the row just started, before anything is typed into it, so it shows what
    // Incluir itself proposed.
    const auto proposto = [&](const char* coluna) { return rateio.TabGen.fieldByName(coluna).asString(); };
    rateio.PodeIncluir = rateio.PodeAlterar = true;
    rateio.Abrir(*DescricaoDoEditor("EditarRateio"));
    // The starting point: no apportionment has been saved in this test yet, so no account is
    // proposed and the whole 100 percent is open. The row is cancelled, which must not count as a
    // save.
    rateio.Incluir();
    EXPECT_TRUE(proposto("secundario").isEmpty());
    EXPECT_DOUBLE_EQ(rateio.TabGen.fieldByName("percentual").asFloat(), 100);
    rateio.Cancelar();
    const std::vector<std::pair<QString, QString>> linha = {{"empresa", "Loja"},
                                                            {"empresarateio", "Loja"},
                                                            {"secundario", "Aluguel"},
                                                            {"principalratiar", "Sede"},
                                                            {"secundarioratiar", "Energia"}};
    // A copy, so the same base row can be used again with another percentage for the second save.
    auto primeira = linha;
    primeira.push_back({"percentual", "60"});
    ASSERT_TRUE(gravarNova(rateio, "EditarRateio", primeira));
    // After 60 percent of Aluguel the next row proposes the same account and company with 100 - 60
    // = 40. The proposal is cancelled again and does not use up the rest.
    rateio.Incluir();
    EXPECT_EQ(proposto("secundario"), "Aluguel");
    EXPECT_EQ(proposto("empresarateio"), "Loja");
    EXPECT_DOUBLE_EQ(rateio.TabGen.fieldByName("percentual").asFloat(), 40);
    rateio.Cancelar();
    {
        // The session keeps the last apportionment: another screen opened on it goes on too.
        TTabela outra;
        // A new object that has saved nothing itself, so its proposal cannot come from the state
        // of rateio.
        outra.PodeIncluir = true;
        outra.Abrir(*DescricaoDoEditor("EditarRateio"));
        outra.Incluir();
        EXPECT_EQ(outra.TabGen.fieldByName("secundario").asString(), "Aluguel");
        EXPECT_EQ(outra.TabGen.fieldByName("empresarateio").asString(), "Loja");
        EXPECT_DOUBLE_EQ(outra.TabGen.fieldByName("percentual").asFloat(), 40);
        outra.Cancelar();
    }
    auto segunda = linha;
    segunda.push_back({"percentual", "40"});
    // 60 and 40 make 100, which closes the account: the next new row must be blank again and open
    // at 100 percent, instead of proposing Aluguel with nothing left.
    ASSERT_TRUE(gravarNova(rateio, "EditarRateio", segunda));
    rateio.Incluir();
    EXPECT_TRUE(proposto("secundario").isEmpty()) << "the account is fully apportioned";
    EXPECT_TRUE(proposto("empresarateio").isEmpty());
    EXPECT_DOUBLE_EQ(rateio.TabGen.fieldByName("percentual").asFloat(), 100);
    rateio.Cancelar();

    db->exec("insert into estoque (codigo,empresa) values ('P1','Loja')");
    // The second half does the same for kits, first within one TTabela and then in a new one.
    TTabela kit;
    ASSERT_TRUE(gravarNova(kit, "EditarKit",
                           {{"empresa", "Loja"},
                            {"kitcodigo", "K1"},
                            {"descricao", "Cesta"},
                            {"codigoproduto", "P1"},
                            {"kitdoubleqtde", "1"}}));
    // What describes the kit is carried over, namely its code, description and company. The
    // product is left empty, since it is what differs from one row of a kit to the next.
    kit.Incluir();
    EXPECT_EQ(kit.TabGen.fieldByName("kitcodigo").asString(), "K1");
    EXPECT_EQ(kit.TabGen.fieldByName("descricao").asString(), "Cesta");
    EXPECT_EQ(kit.TabGen.fieldByName("empresa").asString(), "Loja");
    EXPECT_TRUE(kit.TabGen.fieldByName("codigoproduto").asString().isEmpty());
    kit.Cancelar();
    // So does the last kit: a kit screen opened later in the session starts on it.
    TTabela outroKit;
    // Only inserting is needed here, because the row is looked at and cancelled but not saved.
    outroKit.PodeIncluir = true;
    outroKit.Abrir(*DescricaoDoEditor("EditarKit"));
    outroKit.Incluir();
    EXPECT_EQ(outroKit.TabGen.fieldByName("kitcodigo").asString(), "K1");
    EXPECT_EQ(outroKit.TabGen.fieldByName("descricao").asString(), "Cesta");
    EXPECT_EQ(outroKit.TabGen.fieldByName("empresa").asString(), "Loja");
    outroKit.Cancelar();
}

// A restaurant table is numbered three digits wide (or is the counter "BLC"), belongs to a
// company the user sees and is free while no sale is open on it.
TEST_F(RegrasGravacaoTest, MesasConferemNumeroEmpresaEGarcom)
{
    // Creates the table before the delete and the seed below; nothing after this could work
    // without it, hence the ASSERT.
    ASSERT_TRUE(CriarTabelaRegistrada("CriaMesas", &QvDbGlobal().Rede));
    tabelasVazias({"vendedor"});
    db->exec("delete from mesas");
    // Table 5 of Loja, stored as '005'. A case types plain "5" and must still collide with it, so
    // the number has to be widened before the lookup.
    db->exec(
        "insert into mesas (mesa,mesanumero,empresa,situacao,fumante,precopromocao,cobrarservicos) values "
        "('005',5,'Loja','L','N','N','S')");
    db->exec("insert into vendedor (nome) values ('JOAO')");
    // The answers a valid table needs, without any number, so each case adds its own.
    const std::vector<std::pair<QString, QString>> livre = {
        {"empresa", "Loja"}, {"fumante", "N"}, {"precopromocao", "N"}, {"cobrarservicos", "S"}};
    // Appends to a copy of the base row. As the fields are written in order, a repeated column
    // takes the later value: fumante is first written as N and then as X in the smoking case. It
    // can replace a value but not leave one out, which is why the case without a service charge
    // lists its columns in full.
    const auto com = [&](std::vector<std::pair<QString, QString>> valores) {
        auto v = livre;
        v.insert(v.end(), valores.begin(), valores.end());
        return v;
    };
    // Typing 7 gives '007', and the typed state O comes back as L because no sale is open on that
    // table. The second BLC is refused because the case before it saved the first one, so these
    // two must keep their order. A mesa of 8 without mesanumero is refused, so the whole number is
    // not worked out from the text.
    const std::vector<CasoRegraGravacao> casos = {
        {"the number typed only in the whole-number column",
         "EditarMesas",
         com({{"mesanumero", "7"}, {"situacao", "O"}}),
         true,
         {},
         {},
         "select concat(mesa,'/',situacao) from mesas where mesanumero=7",
         "007/L"},
        {"the counter is written in capitals",
         "EditarMesas",
         com({{"mesanumero", "90"}, {"mesa", "blc"}}),
         true,
         {},
         {},
         "select mesa from mesas where mesanumero=90",
         "BLC"},
        {"the counter twice", "EditarMesas", com({{"mesanumero", "91"}, {"mesa", "BLC"}}), false,
         ", Número [BLC] de Mesa já existe, Verifique !!!", "mesa"},
        {"a number taken in the company", "EditarMesas", com({{"mesanumero", "5"}, {"mesa", "5"}}), false,
         ", Número [005] de Mesa já existe, Verifique !!!", "mesa"},
        {"no whole number", "EditarMesas", com({{"mesa", "8"}}), false,
         ", Número de Mesa tem que ser númerico Verifique !!!", "mesanumero"},
        {"smoking neither S nor N", "EditarMesas", com({{"mesanumero", "9"}, {"fumante", "X"}}), false,
         ", fumante só pode ser ( S=sim ou N=não ) verifique !!!", "fumante"},
        {"a company the user does not see",
         "EditarMesas",
         {{"mesanumero", "10"},
          {"empresa", "Outra"},
          {"fumante", "N"},
          {"precopromocao", "N"},
          {"cobrarservicos", "S"}},
         false,
         ", Empresa [Outra] não Cadastrada, Verifique !!!",
         "empresa"},
        {"a waiter nobody registered", "EditarMesas", com({{"mesanumero", "11"}, {"garcompadrao", "PEDRO"}}),
         false, ", nome do Garçom [PEDRO] não Cadastrado na Tabela de Vendedor !!!", "garcompadrao"},
        {"the service charge unanswered",
         "EditarMesas",
         {{"mesanumero", "12"},
          {"empresa", "Loja"},
          {"fumante", "N"},
          {"precopromocao", "N"},
          {"garcompadrao", "JOAO"}},
         false,
         ", Prencha com (S) ou (N) o campo de cobrar 10% !!!",
         "cobrarservicos"},
    };
    for (const CasoRegraGravacao& c : casos) {
        SCOPED_TRACE(c.nome);
        TTabela t;
        QString colunaSelecionada = "(none)";
        t.aoRecusarColuna = [&](const QString& coluna) { colunaSelecionada = coluna; };
        const int antes = mensagens->count();
        EXPECT_EQ(gravarNova(t, c.editor, c.valores), c.grava);
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(mensagens->count(), antes) << mensagens->last().text.toStdString();
        } else {
            // The two messages about a taken number carry the widened or capitalised text, [005]
            // and [BLC], so they also show that the conversion comes before the duplicate check.
            ASSERT_GT(mensagens->count(), antes);
            EXPECT_EQ(mensagens->last().text, "ANA" + c.mensagem);
            EXPECT_EQ(colunaSelecionada, c.coluna);
            // In this table every message belongs to a refusal, so the pending row can be checked
            // in this branch.
            EXPECT_NE(t.TabGen.state(), Dataset::State::Browse);
        }
        if (!c.consulta.isEmpty()) {
            EXPECT_EQ(value(c.consulta), c.esperado);
        }
        if (t.TabGen.state() != Dataset::State::Browse)
            t.Cancelar();
    }
}

// A fuel nozzle is named, priced, on a registered tank of its company, measured analogically or
// digitally and in one of its three states; the tank and state messages carry no nickname.
TEST_F(RegrasGravacaoTest, BicosDeCombustivelConferemTanquePrecoEStatus)
{
    // Both tables are created here by plain SQL, with a recno key and the columns used below.
    db->exec(
        "create table bomba (recno int auto_increment primary key, nome varchar(2), empresa varchar(15), "
        "tanque varchar(20), preco double, tipo_medicao varchar(1), status varchar(5), data datetime)");
    db->exec(
        "create table tanque (recno int auto_increment primary key, nome varchar(20), empresa varchar(15))");
    db->exec("insert into tanque (nome,empresa) values ('GASOLINA','Loja')");
    // Nozzle 01 of Loja is the one whose name a later case takes again. It also counts in the
    // total at the end.
    db->exec("insert into bomba (nome,empresa,tanque,preco,tipo_medicao,status) values "
             "('01','Loja','GASOLINA',5.79,'1','A')");
    // A valid nozzle but for its name and state, which the cases supply.
    const std::vector<std::pair<QString, QString>> bico = {
        {"empresa", "Loja"}, {"tanque", "GASOLINA"}, {"preco", "5.89"}, {"tipo_medicao", "0"}};
    // Works like its namesake in the restaurant tables: values added later overwrite those of the
    // base row, so a preco of "0" replaces 5.89.
    const auto com = [&](std::vector<std::pair<QString, QString>> valores) {
        auto v = bico;
        v.insert(v.end(), valores.begin(), valores.end());
        return v;
    };
    struct Caso
    {
        const char* nome;
        std::vector<std::pair<QString, QString>> valores;
        // Held with the nickname included, since it opens some of these messages and not others
        // and so cannot be added by the loop.
        QString mensagem; // the whole text; empty: saved
        QString coluna{};
    };
    // "L,A" shows that status is a list in which several of the allowed letters may stand
    // together. The cases on price and on measure give no state at all and still expect their own
    // message, so those two checks must come before the one on the state.
    const std::vector<Caso> casos = {
        {"a nozzle of two states", com({{"nome", "02"}, {"status", "L,A"}}), {}},
        {"no price", com({{"nome", "03"}, {"preco", "0"}}),
         "ANA, preço de venda do combustível incorreto, verifique !!!", "preco"},
        {"a measure neither 0 nor 1", com({{"nome", "04"}, {"tipo_medicao", "2"}}),
         "ANA, tipo de medição só pode ser 0=analógico ou 1=digital, verifique !!!", "tipo_medicao"},
        {"a tank of another company",
         {{"nome", "05"},
          {"empresa", "Loja"},
          {"tanque", "DIESEL"},
          {"preco", "5"},
          {"tipo_medicao", "1"},
          {"status", "A"}},
         "Tanque [ DIESEL ] Empresa [ Loja ] não cadastrado na tabela de tanques, verifique.",
         "tanque"},
        {"a name taken in the company", com({{"nome", "01"}, {"status", "L"}}),
         "ANA, já existe um descrição com esse texto verifique !!!", "nome"},
        {"a state outside A, L and D", com({{"nome", "06"}, {"status", "X"}}),
         "o Status só pode ser A=Ativo L=Livre D=Desativado, Verifique !!!", "status"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTabela t;
        t.PodeIncluir = true;
        QString colunaSelecionada = "(none)";
        t.aoRecusarColuna = [&](const QString& coluna) { colunaSelecionada = coluna; };
        t.Abrir(DescricaoTabela{
            .editor = "EditarBomba", .tabela = "bomba", .sql = "select * from bomba", .titulo = {}});
        t.Incluir();
        for (const auto& [coluna, valor] : c.valores)
            t.TabGen.fieldByName(coluna).setValue(valor);
        // Taken just before the save, so a message can be put down to the rules that Gravar runs.
        const int antes = mensagens->count();
        bool gravou = true;
        try {
            t.Gravar();
        } catch (const SilentAbort&) {
            gravou = false;
        }
        EXPECT_EQ(gravou, c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) {
            ASSERT_GT(mensagens->count(), antes);
            EXPECT_EQ(mensagens->last().text, c.mensagem);
            EXPECT_EQ(mensagens->last().kind, "ERRO");
            EXPECT_EQ(colunaSelecionada, c.coluna);
        } else if (mensagens->count() > antes) {
            ADD_FAILURE() << mensagens->last().text.toStdString();
        }
        if (t.TabGen.state() != Dataset::State::Browse)
            t.Cancelar();
    }
    // The seeded nozzle and 02, the one accepted case; each refused row would raise the count.
    EXPECT_EQ(count("select count(*) from bomba"), 2);
}

// A product has one kit of materials and one of processes per company: a save that would make a
// second one is refused, whether the row is new or an edit moves a kit to another product or
// company; a kit's own rows are saved again as they are.
TEST_F(RegrasGravacaoTest, UmSegundoKitDoProdutoNaoSeGrava)
{
    // The same cases run on kitprima and on kitprocesso, each table judged by itself.
    tabelasVazias({"estoque", "kitprima", "kitprocesso"});
    // A second company, registered and visible like Loja, so that moving a kit between companies
    // is not refused for the company itself.
    db->exec("insert into empresa (descricao) values ('Matriz')");
    QvDbGlobal().Tmp.execute("insert into " + TabelaEmpresasVisiveis() + " values ('Matriz')");
    // P1 and P3 exist in both companies and P2 in Loja alone, so each product and company a case
    // ends up with is a registered product. What is refused is then the second kit and not an
    // unknown code.
    db->exec("insert into estoque (codigo,empresa,tipoproduto) values ('P1','Loja','Produto'),"
             "('P2','Loja','Produto'),('P3','Loja','Produto'),('P1','Matriz','Produto'),('P3','Matriz','"
             "Produto')");
    // Kit P1 of the shop has two rows; P2 of the shop and P1 of the head office one each.
    const QString inicio = "P1/LOJA,P1/LOJA,P2/LOJA,P1/MATRIZ";
    struct Caso
    {
        const char* nome;
        const char* linha; // the row edited (product;company); empty: a new row
        // The order is part of the test: in the first case the product is typed while the company
        // is still open, so the clash becomes visible only with the last field.
        std::vector<std::pair<QString, QString>> valores; // typed in this order
        bool grava;
        QString depois; // the rows' product/company, in their order
    };
    // Moving P2 to P3 changes the third entry from P2/LOJA to P3/LOJA and leaves the others in
    // place. The two rows of P1 in Loja belong to one kit, so saving one of them again, even
    // retyped as "p1", must not be taken for a second kit.
    const Caso casos[] = {
        {"a new row of a product with a kit, the company typed last",
         "",
         {{"codigoproduto", "P1"}, {"empresa", "Loja"}},
         false,
         inicio},
        {"a new row of a product without a kit",
         "",
         {{"empresa", "Loja"}, {"codigoproduto", "P3"}},
         true,
         inicio + ",P3/LOJA"},
        {"a kit moved to a product that has one", "P2;Loja", {{"codigoproduto", "P1"}}, false, inicio},
        {"a kit moved to a company where the product has one",
         "P1;Matriz",
         {{"empresa", "Loja"}},
         false,
         inicio},
        {"a kit moved to a product without one",
         "P2;Loja",
         {{"codigoproduto", "P3"}},
         true,
         "P1/LOJA,P1/LOJA,P3/LOJA,P1/MATRIZ"},
        {"a kit saved again as it is", "P1;Loja", {}, true, inicio},
        {"a kit's product retyped in other letters", "P1;Loja", {{"codigoproduto", "p1"}}, true, inicio},
    };
    for (const char* tabela : {"kitprima", "kitprocesso"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(tabela) + ": " + c.nome);
            // The rows are put back for every case, so unlike in the other tests the cases do not
            // depend on each other and each can expect its list to start from inicio.
            db->exec(QString("delete from ") + tabela);
            db->exec(QString("insert into ") + tabela +
                     " (codigoproduto,empresa,qtde) values ('P1','Loja',1),('P1','Loja',2),('P2','Loja',1),"
                     "('P1','Matriz',1)");
            TTabela t;
            t.PodeIncluir = t.PodeAlterar = true;
            QString colunaSelecionada;
            t.aoRecusarColuna = [&](const QString& coluna) { colunaSelecionada = coluna; };
            t.Abrir(DescricaoTabela{.editor = "Editar",
                                    .tabela = tabela,
                                    .sql = QString("select * from ") + tabela + " order by recno",
                                    .titulo = {}});
            // "P2;Loja" splits into two parts and leads to an edit. An empty string splits into a
            // single empty part, so its size is 1 and a new row is started.
            const QStringList linha = QString(c.linha).split(';');
            if (linha.size() == 2) {
                // The search uses both columns because P1 exists in two companies. It must succeed
                // before Alterar, which would otherwise edit whichever row happened to be current.
                ASSERT_TRUE(t.TabGen.locate({"codigoproduto", "empresa"}, {linha.at(0), linha.at(1)}));
                t.Alterar();
            } else {
                t.Incluir();
            }
            const int antes = mensagens->count();
            bool gravou = true;
            // The typing is inside the try as well, so a refusal raised while a field is set
            // counts just like one raised by Gravar.
            try {
                for (const auto& [coluna, valor] : c.valores)
                    t.TabGen.fieldByName(coluna).setValue(valor);
                t.Gravar();
            } catch (const SilentAbort&) {
                gravou = false;
            }
            EXPECT_EQ(gravou, c.grava);
            // Checked first, because without a new message the branch below would compare with one
            // left by an earlier case and might pass by accident.
            if (!c.grava && mensagens->count() == antes) {
                ADD_FAILURE() << "refused without a message";
            } else if (!c.grava) {
                EXPECT_EQ(mensagens->last().text,
                          "ANA, já existe um kit pra esse código de produto verifique !!!");
                EXPECT_EQ(mensagens->last().kind, "ERRO");
                EXPECT_EQ(colunaSelecionada, "codigoproduto");
            }
            if (t.TabGen.state() != Dataset::State::Browse)
                t.Cancelar();
            // Read after the cancel, so it shows what is really stored: a refused move must leave
            // the old product and company. The rows are joined in recno order, and upper-casing
            // lets "p1" compare equal to P1 and gives the company names the form used in inicio.
            EXPECT_EQ(
                value(QString("select upper(group_concat(concat(codigoproduto,'/',empresa) order by recno)) "
                              "from ") +
                      tabela),
                c.depois);
        }
    }
}

} // namespace
