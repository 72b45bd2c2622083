/*
 * Drives the table editors against a database and reads back what was stored: renames carried into
 * other tables, refused deletions, numbers drawn for new rows, filter conditions run as SQL and
 * the blocking of users. The editor cases open a TTabela through abrir, take it through Alterar or
 * Incluir, a field change and Gravar, and then compare the rows by value and count. The filter
 * pages and the rename cascades are also walked entry by entry, so that one naming a column its
 * table lacks fails here. Session globals such as NomeUsuario and TipoUsuarioAtivo carry the user
 * into the code under test.
 */
#include "tables/cascata.h"
#include "tables/filtro_tabela.h"
#include "tables/modulo_tabela.h"
#include "tables/operacoes_tabela.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/ui/progress_service.h"
#include "platform/ui/silent_abort.h"
#include "schema/envelope_numeros.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Gives each case emptied tables and ANA as the current user. A case that needs further tables
// empties them itself before it fills them.
class ModuloTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        // The exact counts and single-row reads of the cases hold only if these tables start
        // without rows.
        tabelasVazias({"cidade", "cliente", "fornec", "amigos", "clipot", "ciente", "pais", "numerolivre",
                       "envelope", "usuario", "estoque"});
        // The union tables are made by their own routines.
        for (const char* rotina : {"CriaSindicatoTriagem", "CriaSindicatoProcesso"})
            ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede));
        // The blocking case depends on this name: ANA is the user who may not block herself, and
        // the refusals are addressed to her.
        NomeUsuario = "ANA";
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    void abrir(TTabela& t, const char* editor)
    {
        // All three rights are granted before opening, so a refusal comes from the rule a case is
        // about. The case on new rows takes PodeIncluir away again to see the insert refused.
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = true;
        t.Abrir(*DescricaoDoEditor(editor));
    }
    // Runs a step that may end with the system's silent abort after its message.
    static bool interrompido(const std::function<void()>& passo)
    {
        // Only SilentAbort counts as an interruption. Another exception passes through and fails
        // the case, and a step that runs to its end gives false.
        try {
            passo();
        } catch (const SilentAbort&) {
            return true;
        }
        return false;
    }
};

// Follows one rename from the editor's row to its copies: Alterar keeps the old name, Gravar
// stores the new one and then changes the copies that still hold the old.
TEST_F(ModuloTabelaTest, RenomearCidadeLevaONovoNomeATodasAsCopias)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Santos','3548500')");
    // Customer B has Santos only as cidadecob, so each copy column must be matched by itself.
    // After the rename, cidade finds one row, cidadecob finds both, and B's cidadecomercial is
    // still Guarujá.
    db->exec("insert into cliente (fantasia,cidade,cidadecob,cidadecomercial) values "
             "('A','Santos','Santos','Santos'),"
             "('B','Guarujá','Santos','Guarujá')");
    db->exec("insert into fornec (nome,cidade) values ('F','Santos')");
    TTabela t;
    abrir(t, "EditarCidade");
    t.Alterar();
    EXPECT_EQ(t.ValorAnterior("cidade"), "Santos");
    // A quote and a backslash in the new name stay text in every statement.
    t.TabGen.fieldByName("cidade").setValue(QString("Santos d'Oeste \\ SP"));
    t.Gravar();
    EXPECT_EQ(t.Status, "Gravado");
    EXPECT_EQ(value("select cidade from cidade"), "Santos d'Oeste \\ SP");
    // The name holds one backslash. SQL needs it doubled inside the literal and C++ doubles each
    // again, hence four here; the quote is doubled for SQL alone.
    EXPECT_EQ(count("select count(*) from cliente where cidade='Santos d''Oeste \\\\ SP'"), 1);
    EXPECT_EQ(count("select count(*) from cliente where cidadecob='Santos d''Oeste \\\\ SP'"), 2);
    EXPECT_EQ(count("select count(*) from cliente where cidadecomercial='Guarujá'"), 1);
    EXPECT_EQ(count("select count(*) from fornec where cidade='Santos d''Oeste \\\\ SP'"), 1);
    // The remembered name ends with the save, so a later save of this or another row has nothing
    // old to rename from.
    EXPECT_TRUE(t.ValorAnterior("cidade").isEmpty());

    // Saved again without a change of name: no copy is touched.
    db->exec("update cliente set cidadecob='Outra' where fantasia='B'");
    t.Alterar();
    t.Gravar();
    EXPECT_EQ(value("select cidadecob from cliente where fantasia='B'"), "Outra");
}

// The query is read again after a save: the views bound to it see it once, on the saved row,
// never the first row or the old position the reload passes through.
TEST_F(ModuloTabelaTest, GravarReleAConsultaEAGradeSoVeALinhaGravada)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Belém','1'),('Natal','2'),('Recife','3')");
    TTabela t;
    abrir(t, "EditarCidade");
    // Both steps run on the same open table, the second on the result of the first. One leaves the
    // pending row at the end of the list and the other inserts from the first row, so the saved
    // row is reached from different positions.
    const struct
    {
        const char* nome;
        std::function<void()> passo;
    } casos[] = {
        {"an edit of the last row",
         [&] {
             t.TabGen.last();
             t.Alterar();
             t.TabGen.fieldByName("cidadecodigo").setValue(QString("30"));
         }},
        {"a new row",
         [&] {
             t.TabGen.first();
             t.Incluir();
             t.TabGen.fieldByName("cidade").setValue(QString("Olinda"));
             t.TabGen.fieldByName("cidadecodigo").setValue(QString("4"));
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.passo();
        std::vector<DatasetChange::Kind> vistos;
        std::vector<int> linhas;
        // Only the address of this variable matters: it identifies the observer when it is
        // removed.
        int chave = 0;
        // Registered after the typing, so what is recorded belongs to the save alone. It must be
        // removed within this turn of the loop, because the lambda refers to vectors that end with
        // it.
        t.TabGen.addObserver(&chave, [&](const DatasetChange& m) {
            vistos.push_back(m.kind);
            if (m.kind == DatasetChange::Kind::CurrentChanged)
                linhas.push_back(m.row);
        });
        t.Gravar();
        t.TabGen.removeObserver(&chave);
        // recNo counts from 1 and the row in a notice from 0; saved row 3 is announced as 2.
        const int gravada = t.TabGen.recNo() - 1;
        EXPECT_EQ(t.Status, "Gravado");
        EXPECT_EQ(std::count(vistos.begin(), vistos.end(), DatasetChange::Kind::Reset), 1);
        // A save that announces no row change passes; each change it does announce has to name the
        // saved row.
        for (int linha : linhas)
            EXPECT_EQ(linha, gravada) << "the views passed through another row";
    }
}

// Asking to edit again in the middle of an edit (the "Alterar" button after the new name was
// typed) keeps the name the row had when its edit began: the copies are renamed from it.
TEST_F(ModuloTabelaTest, AlterarDeNovoNoMeioDaEdicaoGuardaONomeDeAntes)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Santos','3548500')");
    db->exec("insert into cliente (fantasia,cidade) values ('A','Santos')");
    TTabela t;
    abrir(t, "EditarCidade");
    t.Alterar();
    t.TabGen.fieldByName("cidade").setValue(QString("Santos SP"));
    // The field already reads Santos SP here. If this call took the name afresh, the cascade would
    // look for copies of Santos SP, find none, and leave customer A on Santos.
    t.Alterar();
    EXPECT_EQ(t.ValorAnterior("cidade"), "Santos");
    EXPECT_EQ(t.TabGen.fieldByName("cidade").asString(), "Santos SP") << "the typed name stays";
    t.Gravar();
    EXPECT_EQ(value("select cidade from cliente where fantasia='A'"), "Santos SP");
}

// An edit begun by typing into the row (no "Alterar" first) keeps the name the row had as well; a
// cancelled edit of another row leaves nothing behind that a later save could rename from.
TEST_F(ModuloTabelaTest, EdicaoComecadaAoDigitarRenomeiaDoNomeDestaLinha)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Santos','3548500'),('Guarujá','3518701')");
    db->exec("insert into cliente (fantasia,cidade) values ('A','Santos'),('B','Guarujá')");
    TTabela t;
    abrir(t, "EditarCidade");
    ASSERT_TRUE(t.TabGen.locate({"cidade"}, {"Santos"}));
    // This edit is begun on Santos only to be dropped. If its remembered name survived Cancelar,
    // the save of the Guarujá row would rename from Santos and change customer A instead of B.
    t.Alterar();
    t.Cancelar();
    ASSERT_TRUE(t.TabGen.locate({"cidade"}, {"Guarujá"}));
    t.TabGen.fieldByName("cidade").setValue(QString("Guarujá SP"));
    EXPECT_EQ(t.ValorAnterior("cidade"), "Guarujá");
    t.Gravar();
    EXPECT_EQ(value("select cidade from cliente where fantasia='B'"), "Guarujá SP");
    EXPECT_EQ(value("select cidade from cliente where fantasia='A'"), "Santos");
}

// A renamed bank account reaches the entries and their history, each table announced by its own
// notice.
TEST_F(ModuloTabelaTest, ContaRenomeadaAvisaCadaTabelaDoFinanceiro)
{
    tabelasVazias({"conta", "recpag", "hstconta"});
    db->exec("insert into conta (clienteconta,tipo,ativa,ativavendas) values ('Caixa','C','S','S')");
    db->exec("insert into recpag (clienteconta) values ('Caixa')");
    db->exec("insert into hstconta (clienteconta) values ('Caixa')");
    // Has to be in place before Gravar, since the notices are given during the save and are read
    // from its reports afterwards.
    ScopedScriptedProgress progresso;
    TTabela t;
    abrir(t, "EditarConta");
    t.Alterar();
    t.TabGen.fieldByName("clienteconta").setValue(QString("Caixa Loja"));
    t.Gravar();
    EXPECT_EQ(value("select clienteconta from recpag"), "Caixa Loja");
    EXPECT_EQ(value("select clienteconta from hstconta"), "Caixa Loja");
    QStringList avisos;
    // Reports of other kinds and alerts with an empty text are passed over. The rest is compared
    // as a whole list, so the order, recpag before hstconta, and the absence of a third notice are
    // checked too.
    for (const ScriptedProgress::Report& r : progresso->reports)
        if (r.kind == "alert" && !r.text.isEmpty())
            avisos << r.text;
    EXPECT_EQ(avisos,
              QStringList({"Alterando Conta Corrente no Financeiro. Aguarde um Instante !!!",
                           "Alterando Conta Corrente no Financeiro Histórico. Aguarde um Instante !!!"}));
}

// The city row and its copies stand or fall together: an error in one copy must leave the lookup
// row and the other copies with the old name.
TEST_F(ModuloTabelaTest, FalhaNaCascataDesfazARenomeacaoInteira)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Santos','3548500')");
    db->exec("insert into cliente (fantasia,cidade) values ('A','Santos')");
    db->exec("insert into fornec (nome,cidade) values ('F','Santos')");
    // A copy table that refuses the update (a column it lacks) fails the whole unit.
    db->exec("alter table amigos drop column cidade");
    TTabela t;
    abrir(t, "EditarCidade");
    t.Alterar();
    t.TabGen.fieldByName("cidade").setValue(QString("Santos SP"));
    // Gravar shows its message and then leaves by SilentAbort, so the abort is caught here and the
    // message is read afterwards.
    EXPECT_TRUE(interrompido([&] { t.Gravar(); }));
    ASSERT_FALSE(mensagens->shown.empty());
    EXPECT_TRUE(mensagens->shown.back().text.contains("não foi possível gravar, nada foi alterado"))
        << mensagens->shown.back().text.toStdString();
    EXPECT_EQ(value("select cidade from cidade"), "Santos");
    // In the city's cascade fornec stands before amigos and cliente after it, so these two reads
    // cover a copy on either side of the one that fails.
    EXPECT_EQ(value("select cidade from fornec"), "Santos");
    EXPECT_EQ(value("select cidade from cliente"), "Santos");
    // The row stays pending for the user to correct or cancel.
    EXPECT_EQ(t.TabGen.state(), Dataset::State::Edit);
}

// The check goes by the text of the row, not by the table: Rádio is held by customer A and stays,
// while Jornal is held by nobody and can go.
TEST_F(ModuloTabelaTest, ExclusaoRecusadaEnquantoOTextoEstaEmUso)
{
    db->exec("insert into ciente (descricao) values ('Rádio'),('Jornal')");
    db->exec("insert into cliente (fantasia,ciente) values ('A','Rádio')");
    TTabela t;
    abrir(t, "EditarCiente");
    ASSERT_TRUE(t.TabGen.locate({"descricao"}, {"Rádio"}));
    EXPECT_TRUE(interrompido([&] { t.Excluir(); }));
    EXPECT_EQ(mensagens->shown.back().text, "Impossível Excluir. Registro usado em Cliente !!!");
    EXPECT_EQ(count("select count(*) from ciente"), 2);
    ASSERT_TRUE(t.TabGen.locate({"descricao"}, {"Jornal"}));
    t.Excluir();
    // group_concat joins all that is left, so the single word proves both that Rádio survived and
    // that Jornal is gone.
    EXPECT_EQ(value("select group_concat(descricao) from ciente"), "Rádio");
}

// The number is given when the insert begins: with 1058 as the highest id, Incluir already shows
// 1059, and Gravar stores that same value.
TEST_F(ModuloTabelaTest, NovaLinhaRecebeNumeroReservadoEPadroes)
{
    db->exec("insert into pais (pais,id_pais) values ('Brasil',1058)");
    TTabela t;
    abrir(t, "EditarPais");
    t.Incluir();
    EXPECT_EQ(t.TabGen.fieldByName("id_pais").asInteger(), 1059);
    t.TabGen.fieldByName("pais").setAsString("argentina");
    // Text set through setAsString takes the field's capitals at once, before the save; the later
    // query finds the country by that form.
    EXPECT_EQ(t.TabGen.fieldByName("pais").asString(), "Argentina");
    t.Gravar();
    EXPECT_EQ(value("select id_pais from pais where pais='Argentina'"), "1059");

    // Without the insert right the insert does not start.
    t.PodeIncluir = false;
    // The refusal comes before the dataset enters its insert state, which is why it is still
    // browsing afterwards and there is nothing to cancel.
    EXPECT_TRUE(interrompido([&] { t.Incluir(); }));
    EXPECT_EQ(t.TabGen.state(), Dataset::State::Browse);
}

// The production registries number a new row when it begins: the number shown is the one saved,
// not drawn a second time at the save (which found it held and skipped to the next).
TEST_F(ModuloTabelaTest, RegistrosDaProducaoGravamONumeroMostradoNaInclusao)
{
    tabelasVazias({"maquina", "operador", "prodativ"});
    struct Caso
    {
        const char* editor;
        const char* tabela;
        const char* id;
        const char* nome;
    };
    // Each row names the editor, its table, the id column and the name column; the statements
    // below are built from them, so one loop serves the three registries.
    const Caso casos[] = {
        {"EditarMaquina", "maquina", "id_maquina", "maquina"},
        {"EditarOperador", "operador", "id_operador", "operador"},
        {"EditarProdAtiv", "prodativ", "id_prodativ", "atividade"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        // The old row holds 4, so the new one must show 5 and store 5. A stored 6 would mean that
        // the save had drawn again.
        db->exec(QString("insert into %1 (%2,%3) values ('Antigo',4)").arg(c.tabela, c.nome, c.id));
        TTabela t;
        abrir(t, c.editor);
        t.Incluir();
        EXPECT_EQ(t.TabGen.fieldByName(c.id).asInteger(), 5);
        t.TabGen.fieldByName(c.nome).setAsString("Novo");
        t.Gravar();
        EXPECT_EQ(value(QString("select %1 from %2 where %3='Novo'").arg(c.id, c.tabela, c.nome)),
                  QString("5"));
        // The next row follows it.
        t.Incluir();
        EXPECT_EQ(t.TabGen.fieldByName(c.id).asInteger(), 6);
        // The 6 was only to be seen; the insert is dropped so that no pending row remains when t
        // goes out of scope.
        t.Cancelar();
    }
}

TEST_F(ModuloTabelaTest, FiltroEscapaValoresEUsaColunasDasTabelas)
{
    db->exec("insert into cidade (cidade,cidadecodigo) values ('Santa Bárbara "
             "d''Oeste','3545803'),('Campinas','3509502')");
    const PaginaFiltro* cidade = PaginaFiltroDe("cidade");
    ASSERT_NE(cidade, nullptr);
    // Values are matched to the page's criteria by position and an empty one adds no condition.
    // Here the first is left out and the second becomes a search anywhere in the name, with its
    // quote escaped.
    const QString condicao = MontarCondicaoFiltro(*cidade, {"", "d'Oeste"});
    EXPECT_EQ(condicao, " where cidade like '%d\\'Oeste%'");
    EXPECT_EQ(count("select count(*) from cidade" + condicao), 1);
    // A lone backslash must also give a statement that runs. Neither city holds one, so no row is
    // found.
    EXPECT_EQ(count("select count(*) from cidade" + MontarCondicaoFiltro(*cidade, {"\\", ""})), 0);
    EXPECT_TRUE(MontarCondicaoFiltro(*cidade, {"", ""}).isEmpty());

    // Every field of every page filters a column its table has (the union triage and lawsuits
    // among them: datahora, local, autor).
    for (const PaginaFiltro& p : PaginasFiltro()) {
        SCOPED_TRACE(p.tabela.toStdString());
        // A page may belong to a table that is not in this database yet; it is then made by its
        // registered routine before the condition is tried on it.
        if (count("select count(*) from information_schema.tables where table_schema=database() and "
                  "table_name=" +
                  ColocarAspas(p.tabela)) == 0) {
            // The routine's name is derived from the table's. By default it is Cria plus the name
            // as it stands; after one of the known prefixes the next letter is a capital as well,
            // so sindicatotriagem gives CriaSindicatoTriagem and petpatologia gives
            // CriaPetPatologia.
            QString rotina = "Cria" + p.tabela;
            for (const char* prefixo : {"sindicato", "pet", "nucleo"})
                if (p.tabela.startsWith(prefixo))
                    rotina = "Cria" + QString(prefixo).left(1).toUpper() + QString(prefixo).mid(1) +
                             p.tabela.mid(qsizetype(strlen(prefixo))).left(1).toUpper() +
                             p.tabela.mid(qsizetype(strlen(prefixo)) + 1);
            if (!CriarTabelaRegistrada(rotina, &rede())) {
                // Recorded as a failure without ending the loop, so that one missing table does
                // not hide the results of the remaining pages.
                ADD_FAILURE() << "no table " << p.tabela.toStdString() << " (" << rotina.toStdString() << ")";
                continue;
            }
        }
        QStringList valores;
        // Each criterion gets a value of its own kind, so that all of them enter the condition:
        // the text kinds take a word with a quote, which tests the escaping too, and the others
        // take a date.
        for (const CriterioFiltro& c : p.criterios)
            valores << (c.tipo == CriterioFiltro::Tipo::Prefixo || c.tipo == CriterioFiltro::Tipo::Contem ||
                                c.tipo == CriterioFiltro::Tipo::Igual ||
                                c.tipo == CriterioFiltro::Tipo::ContemQualquerCaixa ||
                                c.tipo == CriterioFiltro::Tipo::PrefixoDescricaoProduto
                            ? "x'y"
                            : "10/05/2024");
        const QString condicao = MontarCondicaoFiltro(p, valores);
        EXPECT_FALSE(condicao.isEmpty());
        try {
            // No row is expected, but the main point is that the statement runs: a column the
            // table lacks raises a database error, which the handler reports with the table's name
            // before the loop goes on.
            EXPECT_EQ(count("select count(*) from " + p.tabela + condicao), 0);
        } catch (const std::exception& e) {
            ADD_FAILURE() << p.tabela.toStdString() << ": " << e.what();
        }
    }
}

TEST_F(ModuloTabelaTest, CriteriosParticularesDoFiltro)
{
    const PaginaFiltro* xml = PaginaFiltroDe("codorigfornec");
    ASSERT_NE(xml, nullptr);
    // The supplier's code wins over the description.
    EXPECT_EQ(MontarCondicaoFiltro(*xml, {"78", "Pomada"}), " where codigo like '%78%'");
    EXPECT_EQ(MontarCondicaoFiltro(*xml, {"", "Pomada"}), " where descricaofornec='Pomada'");
    // Notes typed in any case.
    EXPECT_EQ(MontarCondicaoFiltro(*PaginaFiltroDe("petpatologia"), {"", "", "dor aguda"}),
              " where (observacao like '%dor aguda%' or observacao like '%DOR AGUDA%' or observacao like "
              "'%dor aguda%' or observacao like 'Dor Aguda%')");
    // The mail control: exactly one box ticked filters by the confirmation; a mail of an older
    // row with no name at all is still pending.
    tabelasVazias({"correio"});
    db->exec("insert into correio (fantasia,quemconfirmou) values "
             "('Sol',''),('Sol',null),('Sol','ANA'),('Lua','')");
    const PaginaFiltro* correio = PaginaFiltroDe("correio");
    ASSERT_NE(correio, nullptr);
    ASSERT_EQ(correio->caixas.size(), 2u);
    // The first box stands for confirmed mails and the second for pending ones; the page starts
    // with only the pending box ticked.
    EXPECT_FALSE(correio->caixas[0].marcada);
    EXPECT_TRUE(correio->caixas[1].marcada);
    struct Caso
    {
        const char* cliente;
        QList<bool> marcadas; // confirmed, pending
        int linhas;
    };
    // Sol has three mails: the empty and the null name are pending, ANA's is confirmed. Pending
    // alone gives 2 and confirmed alone gives 1. With both boxes or neither the confirmation is
    // not looked at, which gives 3. Without a customer, pending takes in Lua's mail as well and
    // gives 3.
    for (const Caso& c :
         {Caso{"Sol", {false, true}, 2}, Caso{"Sol", {true, false}, 1}, Caso{"Sol", {true, true}, 3},
          Caso{"Sol", {false, false}, 3}, Caso{"", {false, true}, 3}}) {
        SCOPED_TRACE(std::string(c.cliente) + " " + std::to_string(c.marcadas[0]) +
                     std::to_string(c.marcadas[1]));
        EXPECT_EQ(count("select count(*) from correio" +
                        MontarCondicaoFiltro(*correio, {c.cliente, ""}, c.marcadas)),
                  c.linhas);
    }
    // A conclusion within the day, from 00:01 to 23:59.
    const PaginaFiltro* documento = PaginaFiltroDe("sindicatodocumento");
    ASSERT_NE(documento, nullptr);
    // The list has one entry for each criterion, blank ones included, because values are read by
    // position. The conclusion is the last criterion, so only that one is filled.
    QStringList valores(documento->criterios.size(), QString());
    valores.last() = "10/05/2024";
    EXPECT_EQ(MontarCondicaoFiltro(*documento, valores),
              " where conclusao>='2024-05-10 00:01:00' and conclusao<='2024-05-10 23:59:00'");
}

TEST_F(ModuloTabelaTest, FiltroDeDataEHoraPeloMomentoDigitado)
{
    // The lawsuits' moments: a typed time filters from or up to that moment, a date alone the
    // whole day.
    tabelasVazias({"sindicatojuridico"});
    db->exec("insert into sindicatojuridico (datahora) values ('2024-05-10 09:00:00'),"
             "('2024-05-10 15:00:00'),('2024-05-11 08:00:00')");
    const PaginaFiltro* juridico = PaginaFiltroDe("sindicatojuridico");
    ASSERT_NE(juridico, nullptr);
    // The case fills positions 6 and 7, the start and the end of datahora. Fixing the number of
    // criteria makes a change in the page's layout show up here rather than as wrong row counts
    // below.
    ASSERT_EQ(juridico->criterios.size(), 8u);
    struct Caso
    {
        const char* inicio;
        const char* fim;
        int linhas;
    };
    // With rows at 09:00 and 15:00 on the 10th and 08:00 on the 11th, from 12:00 leaves 2 and up
    // to 12:00 leaves 1. The bounds are inclusive: up to 09:00:00 still finds the first row. An
    // end of 07:59 on the 11th misses the row at 08:00. The end 31/04 counts as 30/04, before all
    // rows, so 0; a dropped date would have given 3.
    for (const Caso& c : {Caso{"10/05/2024 12:00", "", 2}, Caso{"", "10/05/2024 12:00", 1},
                          Caso{"10/05/2024", "10/05/2024", 2}, Caso{"", "10/05/2024 09:00:00", 1},
                          Caso{"10/05/2024 09:00", "11/05/2024 07:59", 2},
                          // A day past its month's end is pulled back into it, never dropped.
                          Caso{"", "31/04/2024", 0}, Caso{"31/05/2024", "", 0}}) {
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
        QStringList valores(juridico->criterios.size(), QString());
        valores[6] = c.inicio;
        valores[7] = c.fim;
        EXPECT_EQ(count("select count(*) from sindicatojuridico" + MontarCondicaoFiltro(*juridico, valores)),
                  c.linhas);
    }
}

TEST_F(ModuloTabelaTest, NumerosDeEnvelopeNuncaSeRepetem)
{
    // The structuring gave the table its unique index; an older installation has none yet.
    EXPECT_EQ(count("select count(*) from information_schema.statistics where table_schema=database() and "
                    "table_name='envelope' and index_name='envelopenumero' and non_unique=0"),
              1);
    // Puts the table in the state of an installation without the index, which is also what allows
    // the repeated 5 to be inserted.
    db->exec("alter table envelope drop index envelopenumero");
    db->exec("insert into envelope (numero,usado) values (5,'N'),(5,'S'),(7,'N')");
    // The routine answers with the numbers that occur more than once, here 5 but not 7, and
    // creates no index, as a unique one cannot be built over repeated values.
    EXPECT_EQ(GarantirNumeroEnvelopeUnico(rede()), QStringList{"5"});
    EXPECT_EQ(count("select count(*) from information_schema.statistics where table_schema=database() and "
                    "table_name='envelope' and index_name='envelopenumero'"),
              0);
    // With one of the two rows gone no number repeats, and the answer becomes an empty list.
    // Numbers 5 and 7 remain and count in the totals below.
    db->exec("delete from envelope where numero=5 and usado='S'");
    EXPECT_TRUE(GarantirNumeroEnvelopeUnico(rede()).isEmpty());

    // Two workstations generate overlapping ranges at once.
    NumeracaoEnvelope primeira, segunda;
    // A joining thread: a failure on either side is reported as the case's failure, never as a
    // terminate from a thread left running.
    std::jthread outra([&] {
        // The thread opens its own connection to the same database. The shared one is used by the
        // main thread at that moment, and one connection cannot carry the statements of two
        // threads at once.
        Connection c;
        c.hostName = rede().hostName;
        c.port = rede().port;
        c.user = rede().user;
        c.password = rede().password;
        c.database = rede().database;
        c.connect();
        segunda = GerarNumerosEnvelope(c, 1, 40);
    });
    primeira = GerarNumerosEnvelope(rede(), 20, 60);
    // segunda is written by the other thread, so it may be read only after this join.
    outra.join();
    EXPECT_EQ(count("select count(*) from envelope"), 60);
    EXPECT_EQ(count("select count(distinct numero) from envelope"), 60);
    // The ranges 1 to 40 and 20 to 60 cover 1 to 60 together. As 5 and 7 were there already, 58
    // are new, however the two runs share out the overlap from 20 to 40.
    EXPECT_EQ(primeira.gerados + segunda.gerados, 58);
}

// Only a supervisor blocks or unblocks a user, never blocking himself.
TEST_F(ModuloTabelaTest, UsuarioNaoBloqueiaASiMesmo)
{
    db->exec("insert into usuario (usuario,bloqueio) values ('ANA',' '),('BETO',' ')");
    // The order matters, since the rows keep their state between cases: BETO is blocked by the
    // second and must still be blocked after the operator's refused attempt in the fourth. The
    // type is accepted in either letter case, an empty type is no supervisor, and ANA may unblock
    // herself though not block herself.
    const struct
    {
        const char* tipo; // the logged-in user's type
        const char* linha;
        bool bloquear;
        const char* recusa;   // "" when it is done
        const char* bloqueio; // the row's bloqueio afterwards
    } casos[] = {
        {"SUPERVISOR", "ANA", true, "ANA, você não pode se bloquear !!!", " "},
        {"Supervisor", "BETO", true, "", "S"},
        {"SUPERVISOR", "ANA", false, "", " "},
        {"OPERADOR", "BETO", false, "ANA, apenas um supervisor pode bloquear ou desbloquear usuários !!!",
         "S"},
        {"", "ANA", true, "ANA, apenas um supervisor pode bloquear ou desbloquear usuários !!!", " "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.linha);
        TipoUsuarioAtivo = c.tipo;
        // Cleared for each case, so that an empty list means no refusal and the last message
        // cannot come from the case before.
        mensagens->shown.clear();
        const QString recno = value(QString("select recno from usuario where usuario='") + c.linha + "'");
        // The result is true exactly when no refusal is expected; the message and the stored flag
        // are then checked separately.
        EXPECT_EQ(BloquearUsuario(rede(), recno, c.linha, c.bloquear), QString(c.recusa).isEmpty());
        EXPECT_EQ(mensagens->shown.empty() ? QString() : mensagens->shown.back().text,
                  QString::fromUtf8(c.recusa));
        // Both sides are trimmed because an unblocked user may hold a space or an empty text, and
        // the two mean the same here.
        EXPECT_EQ(value(QString("select bloqueio from usuario where usuario='") + c.linha + "'").trimmed(),
                  QString(c.bloqueio).trimmed());
    }
}

TEST_F(ModuloTabelaTest, FiltroDasDosesDeVacina)
{
    ASSERT_TRUE(CriarTabelaRegistrada("CriaPetDoseVacina", &rede()));
    tabelasVazias({"petanimal"});
    db->exec("insert into petanimal (id_animal,id_cliente,codigo,chip,nome) values (1,10,'A1','C1','Rex'),"
             "(2,10,'A2','C2','Mimi'),(3,11,'A3','C3','Rex')");
    // Of these four doses three have been given; the one planned for June has no effective date
    // and is the only one that counts as not given.
    db->exec("insert into petdosevacina (id_animal,id_cliente,dataprevista,dataefetivada) values "
             "(1,10,'2024-05-01','2024-05-02'),(1,10,'2024-06-01',null),(2,10,'2024-05-10','2024-05-10'),"
             "(3,11,'2024-04-01','2024-04-01')");
    struct Caso
    {
        const char* nome;
        FiltroDoseVacina filtro;
        int doses;
        const char* descricao;
    };
    // Unless naoVacinados is set, only given doses are kept: from 01/05 that leaves Rex on the 1st
    // and Mimi on the 10th, not the June dose. Asking for effective dates and for doses not given
    // finds nothing, as such a dose has no effective date. Two animals are called Rex, so the name
    // is told apart by the customer, 11 having one dose.
    const Caso casos[] = {
        {"dadas desde maio", {.dataInicio = "01/05/2024"}, 2, "(data prevista >= 01/05/2024) (vacinados) "},
        {"não vacinadas", {.naoVacinados = true}, 1, "(nao vacinados) "},
        {"não vacinadas com datas efetivadas",
         {.dataInicioEfetivada = "01/01/2024", .naoVacinados = true},
         0,
         "(data efetivada >= 01/01/2024) (nao vacinados) "},
        {"animal pelo nome do cliente",
         {.nomeAnimal = "Rex", .idCliente = "11"},
         1,
         "(Animal=Rex) (vacinados) "},
        {"animal pelo chip", {.chipAnimal = "C2"}, 1, "(cod chip=C2) (vacinados) "},
        {"animal que não existe", {.codigoAnimal = "Z'9"}, 0, "(cod animal=Z'9) (vacinados) "},
        {"cliente e período",
         {.idCliente = "10", .cliente = "Ana", .dataFim = "05/05/2024"},
         1,
         "(Cliente=Ana) (data prevista <= 05/05/2024) (vacinados) "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString descricao;
        // descricao is filled by the call along with the condition. It shows the values as typed,
        // so Z'9 keeps its plain quote there while the condition has to escape it.
        const QString condicao = CondicaoDosesVacina(rede(), c.filtro, descricao);
        EXPECT_EQ(count("select count(*) from petdosevacina" + condicao), c.doses) << condicao.toStdString();
        EXPECT_EQ(descricao, c.descricao);
    }
    // A date that does not exist stops the filter with its message.
    QString descricao;
    // This filter is stricter than the pages' one, which pulls 31/04 back into its month: here
    // 31/02 ends in an abort, and the message names the field at fault.
    EXPECT_TRUE(interrompido([&] { CondicaoDosesVacina(rede(), {.dataFim = "31/02/2024"}, descricao); }));
    EXPECT_TRUE(mensagens->shown.back().text.contains("a data final"))
        << mensagens->shown.back().text.toStdString();
}

// Needs neither fixture nor database: the condition is compared as text and never run.
TEST(FiltroModulos, TecnologiaAtivoEVisivel)
{
    struct Caso
    {
        const char* escolha;
        bool inativos;
        const char* visivel;
        const char* condicao;
        const char* tecnologia;
    };
    // The choice of two technologies needs its parentheses, or the test on ativo would bind to the
    // second name alone; tecnologia then receives only the first. A true inativos asks for
    // ativo='N', an empty visivel adds nothing, and the quote in N' is escaped. The third case
    // shows that the returned name may differ in capitals from the one in the condition.
    const Caso casos[] = {
        {"Aerovo + Rerazaz", true, "", "(tech='Aerovo' or tech='Rerazaz') and ativo='N'", "Aerovo"},
        {"Rerazaz", false, "S", "tech='Rerazaz' and ativo='S' and Visivel='S'", "Rerazaz"},
        {"App", false, "N'", "tech='App' and ativo='S' and Visivel='N\\''", "APP"},
        {"Nivaro Exclusivo", false, "", "tech='Nivaro' and ativo='S'", "Nivaro"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolha);
        QString tecnologia;
        EXPECT_EQ(CondicaoModulos(c.escolha, c.inativos, c.visivel, tecnologia), c.condicao);
        EXPECT_EQ(tecnologia, c.tecnologia);
    }
}

TEST_F(ModuloTabelaTest, FiltroDoKitDeMateriaPrimaPeloPrimeiroCampo)
{
    tabelasVazias({"kitprima"});
    db->exec("insert into estoque (codigo,empresa,descricao,grupo,subgrupo) values "
             "('P1','LOJA','Kit banho','Higiene','Sabonete'),('P2','LOJA','Kit d''água','Bebidas','Água')");
    // P1 has two materials and P2 has one, so a count of rows and a count of products differ.
    db->exec(
        "insert into kitprima (codigoproduto,empresa,codigo) values ('P1','LOJA','M1'),('P1','LOJA','M2'),"
        "('P2','LOJA','M3')");
    struct Caso
    {
        const char* codigo;
        const char* descricao;
        const char* grupo;
        const char* subgrupo;
        int produtos;
    };
    // Only the first filled field counts; a description naming no product matches nothing.
    for (const Caso& c : {Caso{"P2", "Kit banho", "", "", 1}, Caso{"", "Kit d'água", "Higiene", "", 1},
                          Caso{"", "Nada", "", "", 0}, Caso{"", "", "Higiene", "Água", 1},
                          Caso{"", "", "", "Água", 1}, Caso{"", "", "", "", 2}}) {
        SCOPED_TRACE(std::string(c.codigo) + "|" + c.descricao + "|" + c.grupo + "|" + c.subgrupo);
        // Some cases fill fields that contradict each other: code P2 comes with the description of
        // P1, and group Higiene with the subgroup of P2. Combined they would match no product, so
        // a result of 1 shows that the first filled field alone was used.
        const QString condicao = CondicaoKitMateriaPrima(rede(), c.codigo, c.descricao, c.grupo, c.subgrupo);
        // Grouping by company and product makes each kit count once: with no field filled the
        // three materials give 2.
        EXPECT_EQ(count("select count(*) from (select 1 from kitprima " + condicao +
                        " group by kitprima.empresa,codigoproduto) as kits"),
                  c.produtos);
        // The editor's grouped list filtered the same way: the condition goes before its grouping.
        TTabela t;
        t.Abrir(*DescricaoDoEditor("EditarKitPrima"), condicao);
        EXPECT_EQ(t.TabGen.recordCount(), c.produtos);
    }
    // The price lists' grouped list too.
    tabelasVazias({"estoquepreco"});
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo) values ('LOJA',1,'P1'),('LOJA',1,'P2'),"
             "('LOJA',2,'P1'),('OUTRA',3,'P1')");
    TTabela t;
    // Abrir returns the number of rows opened. LOJA has three prices, two in list 1 and one in
    // list 2, which group into 2 lists; list 3 belongs to OUTRA and is left out.
    EXPECT_EQ(t.Abrir(*DescricaoDoEditor("EditarEstoquePreco"), "where empresa='LOJA'"), 2);
}

// Every lookup whose text is copied elsewhere carries a rename to each copy its screen owes: a
// copy left out keeps the old text, and a copy naming a column the table lacks fails the whole
// save. Each case lists the copies (table.column) of one lookup table.
struct CasoCascata
{
    const char* tabela;
    // The column of the lookup table whose text the copies repeat. It is given in lower case, as
    // the cascade's own name is lowered before the comparison.
    const char* colunaChave;
    // Written in the order of the cascade, because the two lists are compared element by element;
    // the right copies in another order fail as well.
    std::vector<const char*> copias;
};

// Checks each cascade twice: first its declared copies against the list here, then its effect, by
// renaming A1 to B2 in tables that hold the old text.
TEST_F(ModuloTabelaTest, CadaRenomeacaoChegaATodasAsCopias)
{
    // A table appears once for each column that repeats the text, as cliente does three times for
    // cidade. A lookup may also hold a copy of itself, as unidade does. A new copy in a cascade
    // has to be added here too, or the comparison of the lists fails.
    const std::vector<CasoCascata> casos = {
        {"pontooco", "descricao", {"ponto.motivo"}},
        {"assunto", "assunto", {"atendcli.assunto", "concluid.assunto"}},
        {"espdente", "descricao", {"dentista.especialidade"}},
        {"funcao", "descricao", {"vendedor.tipo", "cliente.profissao"}},
        {"procede", "descricao", {"radiogdt.ocorrencia"}},
        {"formapag",
         "descricao",
         {"recpag.formapagamento", "hstconta.formapagamento", "cliente.formapagamento"}},
        {"setor",
         "descricao",
         {"vendedor.setor", "usuario.setor", "projeto.setor", "concluid.setor", "atendcli.setor",
          "revenda.setor"}},
        {"atividad", "atividade", {"cliente.atividade"}},
        {"cidade",
         "cidade",
         {"fornec.cidade", "amigos.cidade", "clipot.cidade", "cliente.cidade", "cliente.cidadecob",
          "cliente.cidadecomercial"}},
        {"ciente", "descricao", {"cliente.ciente"}},
        {"bairro",
         "bairro",
         {"fornec.bairro", "amigos.bairro", "clipot.bairro", "cliente.bairro", "cliente.bairrocob",
          "cliente.bairrocomercial"}},
        {"banco", "descricao", {"conta.nomebanco"}},
        {"extra1", "descricao", {"estoque.estoqueextra1"}},
        {"extra2", "descricao", {"estoque.estoqueextra2"}},
        {"extra3", "descricao", {"estoque.estoqueextra3"}},
        {"titulo01", "descricao", {"produtos.caracteristica01"}},
        {"titulo07", "descricao", {"produtos.caracteristica07"}},
        {"titulo12", "descricao", {"produtos.caracteristica12"}},
        {"subgrupo", "descricao", {"estoque.subgrupo", "grusub.subgrupo"}},
        {"grupo", "descricao", {"estoque.grupo", "grusub.grupo"}},
        {"conta", "clienteconta", {"recpag.clienteconta", "hstconta.clienteconta"}},
        {"unidade",
         "descricao",
         {"unidade.unidade", "estoque.unidade", "estoqueunidade.unidade", "vendadet.unidade",
          "dethst.unidade", "produtos.unidade", "prodthst.unidade", "matprima.unidade", "matphst.unidade",
          "osdet.unidade", "osdethst.unidade", "movdet.unidade", "ittrans.unidade",
          "farmaciapopular.unidade"}},
        {"ccustos",
         "descricao",
         {"prisec.secundario", "rateio.secundarioratiar", "recpag.custosecundario",
          "hstconta.custosecundario"}},
        {"situacao", "situacao", {"posvenda.situacao"}},
        {"indica",
         "indicacao",
         {"recpag.cliente", "cliente.indicacao", "clipot.indicacao", "clistdby.indicacao"}},
        {"civil", "descricao", {"cliente.civil"}},
        {"tributo", "codigo", {"estoque.tributaria"}},
        {"tipocli", "tipo", {"cliente.tipocli", "clicont.status"}},
        {"natureza",
         "codigo",
         {"venda.natureza", "os.natureza", "vendadet.natureza", "osdet.natureza", "estoque.natureza",
          "estoque.naturezaentrada"}},
        {"motivocancela", "descricao", {"clicont.motivocancelamento"}},
        {"convenio",
         "planosaude",
         {"procede.planosaude", "radiog.planosaude", "convenious.planosaude", "cliente.planosaude",
          "clipot.planosaude"}},
        {"ccustop",
         "descricao",
         {"prisec.principal", "rateio.principalratiar", "recpag.custoprincipal", "hstconta.custoprincipal"}},
    };
    for (const CasoCascata& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        const CascataTabela* cascata = CascataDe(caso.tabela);
        ASSERT_NE(cascata, nullptr);
        EXPECT_EQ(cascata->colunaChave.toLower(), caso.colunaChave);
        QStringList esperadas, feitas, tabelas;
        for (const char* c : caso.copias) {
            esperadas << QString::fromLatin1(c);
            // The part before the dot is the table. It is collected once even if several of its
            // columns are copies, so that it is dropped and made only once.
            const QString t = QString::fromLatin1(c).section('.', 0, 0);
            if (!tabelas.contains(t))
                tabelas << t;
        }
        for (const CopiaTexto& c : cascata->copias)
            feitas << (c.tabela + "." + c.coluna).toLower();
        EXPECT_EQ(feitas, esperadas);
        // Each copy table as the installation makes it, holding the old text in each copy column; a
        // table this installation never makes holds no copy and is passed over.
        const QStringList declaradas = SchemaTemplate::tables();
        QStringList presentes;
        for (const QString& t : tabelas)
            if (declaradas.contains(t)) {
                // Dropped rather than just emptied, so that it comes back with the columns of the
                // schema even if another case altered it, as one does with amigos.
                db->exec("drop table if exists " + t);
                presentes << t;
            }
        // The tables were dropped just above, so this call has to create them as well as leave
        // them empty.
        tabelasVazias(presentes);
        // One row goes in for each copy column, with only that column filled: for cidade, cliente
        // gets three rows. A column missing from the cascade's update therefore keeps its A1.
        for (const char* c : caso.copias) {
            const QString t = QString::fromLatin1(c).section('.', 0, 0);
            if (presentes.contains(t))
                db->exec("insert into " + t + " (" + QString::fromLatin1(c).section('.', 1) +
                         ") values ('A1')");
        }
        // Called directly, without an editor or a lookup row. Tables that the schema does not
        // declare were not made above, and the call has to get past them without an error.
        ASSERT_NO_THROW(RenomearCopias(rede(), *cascata, "A1", "B2"));
        for (const char* c : caso.copias) {
            const QString t = QString::fromLatin1(c).section('.', 0, 0);
            if (!presentes.contains(t))
                continue;
            const QString coluna = QString::fromLatin1(c).section('.', 1);
            // Both counts are needed: no A1 left shows that the old text is gone, and a B2 present
            // shows that it was replaced rather than cleared.
            EXPECT_EQ(count("select count(*) from " + t + " where " + coluna + "='A1'"), 0) << c;
            EXPECT_GE(count("select count(*) from " + t + " where " + coluna + "='B2'"), 1) << c;
        }
    }
}

} // namespace
