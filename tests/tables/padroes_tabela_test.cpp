/*
 * Drives the table editor TTabela on real tables and checks what it does by itself while a row is
 * being typed: filling defaults, clearing columns that exclude each other, looking up related rows
 * and refusing input. Each test opens a table from a DescricaoTabela, written in place or taken
 * from DescricaoDoEditor. Apart from the layout check, it then enters Incluir or Alterar, sets
 * fields of TabGen and reads the neighbouring fields back. A refused value shows up as SilentAbort
 * or as an unchanged field, with its text in mensagens. Nearly every row ends in Cancelar, so the
 * rules are seen at typing time, before anything is saved.
 */
#include "tables/colunas_tabela.h"
#include "tables/modulo_tabela.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/message_service.h"
#include "platform/ui/silent_abort.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"

#include <QDate>

namespace {

// The tests share the tables emptied in SetUp and the global user name and id. Tables that a
// single test needs beyond those are emptied or created inside that test.
class PadroesTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        // A skip raised in the base SetUp returns from that function alone, so the flag has to be
        // read here before the database is touched.
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        // Emptied so that each test sees just the rows it inserts; the bank looked up by name and
        // the account edited by Alterar depend on this.
        tabelasVazias({"conta", "banco", "tribpiscofins", "ccustos", "ccustop", "convenio", "pesquisaper",
                       "numerolivre", "estoquepreco"});
        // A fatal assertion here leaves SetUp, and googletest then does not run the test body, so
        // no test works on a table that failed to be created.
        for (const char* rotina : {"CriaPetVacina", "CriaModulos"})
            ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede));
        // The messages checked below begin with this name, as in "ANA, defina primeiro qual a
        // empresa !!!". The id is the text a new pesquisaper row must carry in id_criador.
        NomeUsuario = "ANA";
        IdUsuario = "12";
    }
};

// A new row starts with what its table fills by itself, so a clerk types only what is asked.
TEST_F(PadroesTabelaTest, UmaLinhaNovaComecaComOsValoresDaSuaTabela)
{
    // One column of one table and the text it must hold right after Incluir. A table with several
    // defaults appears once for each column.
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        QString esperado;
    };
    // The expected creation date is computed when the test runs, as dd/MM/yyyy text, because
    // asString is what gets compared. The numeric default of estoquepreco is likewise compared as
    // the text "0".
    const Caso casos[] = {
        {"conta", "tipo", "C"},
        {"conta", "ativa", "S"},
        {"conta", "ativavendas", "S"},
        {"conta", "tipoinscricao", "J"},
        {"tribpiscofins", "isento", "N"},
        {"ccustos", "tipox", "A"},
        {"ccustos", "ativo", "S"},
        {"ccustop", "tipox", "A"},
        {"petvacina", "tipo", "Adulto"},
        {"petvacina", "dose", "1"},
        {"convenio", "regrafaturamento", "PAGAR REALIZADO"},
        {"convenio", "tabelaprocedimento", "PARTICULAR"},
        {"pesquisaper", "tipo", "sim ou não"},
        {"pesquisaper", "id_criador", "12"},
        {"pesquisaper", "datacriacao", QDate::currentDate().toString("dd/MM/yyyy")},
        {"modulos", "ativo", "S"},
        {"estoquepreco", "preco", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + "." + c.coluna);
        // A new editor for each case, so no open row or changed field carries over from the case
        // before.
        TTabela t;
        t.PodeIncluir = true;
        t.Abrir(DescricaoTabela{.editor = "Editar",
                                .tabela = c.tabela,
                                .sql = QString("select * from ") + c.tabela,
                                .titulo = {}});
        t.Incluir();
        // Nothing has been typed yet, so whatever the field holds was put there by Incluir.
        EXPECT_EQ(t.TabGen.fieldByName(c.coluna).asString(), c.esperado);
        t.Cancelar();
    }

    // A bank account typed with its name and bank alone is saved.
    db->exec("insert into banco (descricao) values ('BANCO DO BRASIL')");
    TTabela t;
    t.PodeIncluir = true;
    // The editor's registered description is used here instead of one written in place. The result
    // is dereferenced at once, so the name must be one that DescricaoDoEditor knows.
    t.Abrir(*DescricaoDoEditor("EditarConta"));
    t.Incluir();
    t.TabGen.fieldByName("clienteconta").setValue(QString("Movimento"));
    // Matches the bank inserted above, so the row names a bank that exists.
    t.TabGen.fieldByName("nomebanco").setValue(QString("BANCO DO BRASIL"));
    t.Gravar();
    // The four defaults read in one string: tipo C, ativa S, ativavendas S, tipoinscricao J. In
    // MySQL concat gives null as soon as one argument is null, so a single default missing from
    // the saved row fails the comparison.
    EXPECT_EQ(
        value(
            "select concat(tipo,ativa,ativavendas,tipoinscricao) from conta where clienteconta='Movimento'"),
        "CSSJ");
}

} // namespace

namespace {

// A PIS/COFINS situation holds a rate or an amount, an exempt one neither; an account is switched
// off only with its right; a product has one raw-material kit per company; a kit item is priced
// by a kind or a value.
TEST_F(PadroesTabelaTest, ColunasQueSeExcluemEAsQuePedemDireito)
{
    TTabela pis;
    pis.PodeIncluir = true;
    pis.Abrir(DescricaoTabela{
        .editor = "Editar", .tabela = "tribpiscofins", .sql = "select * from tribpiscofins", .titulo = {}});
    pis.Incluir();
    Dataset& p = pis.TabGen;
    // A new row starts with isento at N, so it is set to S first; otherwise the N expected after
    // the amount would prove nothing.
    p.fieldByName("isento").setValue(QString("S"));
    p.fieldByName("valorpis").setValue(2.5);
    EXPECT_EQ(p.fieldByName("isento").asString(), "N") << "an amount makes it taxed";
    // The rate replaces the 2.5 typed before it. The COFINS pair is then put through the same
    // order, amount first and rate second.
    p.fieldByName("aliquotapis").setValue(1.65);
    EXPECT_TRUE(p.fieldByName("valorpis").isNull()) << "a rate clears the amount";
    p.fieldByName("valorcofins").setValue(3.0);
    p.fieldByName("aliquotacofins").setValue(7.6);
    EXPECT_TRUE(p.fieldByName("valorcofins").isNull());
    // At this point both rates are filled, 1.65 and 7.6, and both amounts are already null.
    // Turning the row exempt must therefore clear the two rates and leave the amounts empty.
    p.fieldByName("isento").setValue(QString("S"));
    for (const char* c : {"aliquotapis", "valorpis", "aliquotacofins", "valorcofins"})
        EXPECT_TRUE(p.fieldByName(c).isNull()) << c;
    pis.Cancelar();

    db->exec("insert into conta (clienteconta,ativa,ativavendas) values ('Movimento','S','S')");
    // The list of rights is global state, so it is emptied explicitly to make the refusal
    // independent of what was there before.
    EstadoVariaveis().ListaDireitos.clear();
    TTabela conta;
    conta.PodeAlterar = true;
    conta.Abrir(
        DescricaoTabela{.editor = "Editar", .tabela = "conta", .sql = "select * from conta", .titulo = {}});
    conta.Alterar();
    EXPECT_THROW(conta.TabGen.fieldByName("ativa").setValue(QString("N")), SilentAbort);
    // A refused switch keeps the old value, unlike the refused product code of a kit further down,
    // which is left null.
    EXPECT_EQ(conta.TabGen.fieldByName("ativa").asString(), "S");
    EXPECT_TRUE(mensagens->last().text.contains("você não tem direito a alterar esse campo"));
    EXPECT_THROW(conta.TabGen.fieldByName("ativavendas").setValue(QString("N")), SilentAbort);
    // With this one right in the list the same assignment goes through, which shows that the
    // refusal came from the right and not from the value.
    EstadoVariaveis().ListaDireitos = {"cpralterardesativarconta"};
    conta.TabGen.fieldByName("ativa").setValue(QString("N"));
    EXPECT_EQ(conta.TabGen.fieldByName("ativa").asString(), "N");
    conta.Cancelar();

    tabelasVazias({"kitprima"});
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('Loja','P1','M1',1)");
    TTabela kit;
    kit.PodeIncluir = true;
    kit.Abrir(DescricaoTabela{
        .editor = "Editar", .tabela = "kitprima", .sql = "select * from kitprima", .titulo = {}});
    kit.Incluir();
    // The company is set before the product because a duplicate is sought per company: Loja
    // already has a kit for P1.
    kit.TabGen.fieldByName("empresa").setValue(QString("Loja"));
    EXPECT_THROW(kit.TabGen.fieldByName("codigoproduto").setValue(QString("P1")), SilentAbort);
    EXPECT_TRUE(kit.TabGen.fieldByName("codigoproduto").isNull());
    EXPECT_TRUE(mensagens->last().text.contains("já existe um kit pra esse código de produto"));
    // No kit exists for P2 yet, so the row that was just refused can go on with another code; the
    // refusal does not end the insertion.
    kit.TabGen.fieldByName("codigoproduto").setValue(QString("P2"));
    EXPECT_EQ(kit.TabGen.fieldByName("codigoproduto").asString(), "P2");
    kit.Cancelar();
    // An edit moving a kit onto a product that has one is told as it is typed; the kit's own
    // product typed again is no other kit.
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('Loja','P2','M1',1)");
    kit.PodeAlterar = true;
    QString selecionada;
    // Receives the name of the column the editor wants corrected. It is set before the row is
    // edited so that the refusal below reaches it.
    kit.aoRecusarColuna = [&](const QString& c) { selecionada = c; };
    kit.Abrir(DescricaoTabela{
        .editor = "Editar", .tabela = "kitprima", .sql = "select * from kitprima", .titulo = {}});
    // The table now holds kits for P1 and P2. The cursor must stand on P2, or the edit would start
    // from the kit that the test wants to collide with; hence a fatal assertion.
    ASSERT_TRUE(kit.TabGen.locate({"codigoproduto"}, {QString("P2")}));
    kit.Alterar();
    EXPECT_THROW(kit.TabGen.fieldByName("codigoproduto").setValue(QString("P1")), SilentAbort);
    EXPECT_TRUE(kit.TabGen.fieldByName("codigoproduto").isNull());
    EXPECT_EQ(selecionada, "codigoproduto");
    EXPECT_EQ(mensagens->last().text, "ANA, já existe um kit pra esse código de produto verifique !!!");
    // The refusal has left the field null, so typing P2 is a real change. The row found for P2 is
    // the one being edited, and it must not count as a duplicate.
    EXPECT_NO_THROW(kit.TabGen.fieldByName("codigoproduto").setValue(QString("P2")));
    EXPECT_EQ(kit.TabGen.fieldByName("codigoproduto").asString(), "P2");
    kit.Cancelar();

    // A product kit's item has a price kind or a value of its own, never both.
    tabelasVazias({"kit"});
    TTabela itens;
    itens.PodeIncluir = true;
    itens.Abrir(DescricaoTabela{.editor = "Editar", .tabela = "kit", .sql = "select * from kit", .titulo = {}});
    itens.Incluir();
    Dataset& k = itens.TabGen;
    k.fieldByName("valor").setValue(4.5);
    k.fieldByName("tipopreco").setValue(QString("Venda"));
    EXPECT_TRUE(k.fieldByName("valor").isNull()) << "a price kind clears the value";
    // Zero is written while the kind is Venda, and the kind survives. The 3.25 that follows does
    // clear it, so the rule depends on a value above zero and not on the mere assignment.
    k.fieldByName("valor").setValue(0.0);
    EXPECT_EQ(k.fieldByName("tipopreco").asString(), "Venda") << "a value of 0 is no value";
    k.fieldByName("valor").setValue(3.25);
    EXPECT_TRUE(k.fieldByName("tipopreco").isNull()) << "a value clears the price kind";
    EXPECT_DOUBLE_EQ(k.fieldByName("valor").asFloat(), 3.25);
    itens.Cancelar();
}

} // namespace

namespace {

// The columns that complete a row from another table as they are typed, or refuse a text no
// list holds: a nozzle's number, a health plan's procedure table and index, the printer of a
// company, a vaccine's stock item, a kit's component before its company, a process kit without
// a company.
TEST_F(PadroesTabelaTest, ColunasQueCompletamALinhaOuRecusamOTexto)
{
    // Stands in for the last message while there is none, so that last() is not called on an empty
    // list. It is a named local because the lambda returns a reference to it.
    const MessageRequest nenhuma{};
    const auto ultima = [&]() -> const MessageRequest& {
        return mensagens->count() ? mensagens->last() : nenhuma;
    };
    // Grants both rights before opening, so the same helper serves the blocks that insert and the
    // one that edits.
    const auto abrir = [](TTabela& t, const char* tabela) {
        t.PodeIncluir = t.PodeAlterar = true;
        t.Abrir(DescricaoTabela{.editor = "Editar",
                                .tabela = tabela,
                                .sql = QString("select * from ") + tabela,
                                .titulo = {}});
    };
    // Shared by the health plan and kit blocks, whose callbacks capture it by reference. It keeps
    // the last refused column, so it is read right after each refusal.
    QString selecionada;

    // A nozzle is named by its number, two digits wide.
    db->exec("create table bomba (recno int auto_increment primary key, nome varchar(2), empresa varchar(15))");
    {
        struct Caso
        {
            const char* digitado;
            QString gravado;
            bool aceito;
        };
        // A single digit is padded, 7 becoming 07, and two digits stay as they are. Zero is
        // refused just like letters, with the same message, and leaves the field empty.
        const Caso casos[] = {{"7", "07", true}, {"12", "12", true}, {"0", "", false}, {"xy", "", false}};
        TTabela bomba;
        abrir(bomba, "bomba");
        bomba.Incluir();
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.digitado);
            Field& nome = bomba.TabGen.fieldByName("nome");
            // Every case starts from 99, so a refusal has to empty the field to pass; a field
            // merely left alone would still read 99.
            nome.setValue(QString("99"));
            if (c.aceito) {
                // Goes through setAsString, the path of typed text, whereas the preset above
                // assigns a value directly.
                nome.setAsString(c.digitado);
            } else {
                EXPECT_THROW(nome.setAsString(c.digitado), SilentAbort);
                EXPECT_EQ(ultima().text, "ANA, só é permitido utilização de números !!!");
            }
            EXPECT_EQ(nome.asString(), c.gravado);
        }
        bomba.Cancelar();
    }

    // A health plan's procedure table and index are the clinic's own lists.
    for (const char* rotina : {"CriaProcede", "CriaConvenioUs", "CriaSint60A", "CriaKitProcesso"})
        ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede)) << rotina;
    db->exec("delete from procede");
    // The accepted procedure tables are the planosaude values of procede, which was just emptied,
    // so UNIMED is the single valid one here. The index is checked in the same way against
    // convenious, where AMIL is inserted.
    db->exec("insert into procede (descricao,planosaude) values ('LIMPEZA','UNIMED')");
    db->exec("insert into convenious (planosaude) values ('AMIL')");
    {
        TTabela convenio;
        abrir(convenio, "convenio");
        convenio.aoRecusarColuna = [&](const QString& c) { selecionada = c; };
        convenio.Incluir();
        Dataset& c = convenio.TabGen;
        c.fieldByName("tabelaprocedimento").setValue(QString("UNIMED"));
        EXPECT_EQ(c.fieldByName("tabelaprocedimento").asString(), "UNIMED");
        // The field held the accepted UNIMED, and the refusal empties it instead of restoring that
        // value.
        EXPECT_THROW(c.fieldByName("tabelaprocedimento").setValue(QString("BRADESCO")), SilentAbort);
        EXPECT_EQ(ultima().text,
                  "ANA, convênio não tem tabela de procedimento associada Verifique !!!");
        EXPECT_TRUE(c.fieldByName("tabelaprocedimento").asString().isEmpty());
        // Compared in lower case, so the test does not depend on how the column name is
        // capitalised when reported.
        EXPECT_EQ(selecionada.toLower(), "tabelaprocedimento");
        c.fieldByName("indicerelacionado").setValue(QString("AMIL"));
        EXPECT_EQ(c.fieldByName("indicerelacionado").asString(), "AMIL");
        EXPECT_THROW(c.fieldByName("indicerelacionado").setValue(QString("SULAMERICA")), SilentAbort);
        // This message quotes the rejected text, so it must be built before the field is emptied.
        EXPECT_EQ(ultima().text, "ANA, Índice [ SULAMERICA ] não existe Verifique !!!");
        EXPECT_TRUE(c.fieldByName("indicerelacionado").asString().isEmpty());
        EXPECT_EQ(selecionada.toLower(), "indicerelacionado");
        convenio.Cancelar();
    }

    // The printer's serial and sequence come with the company.
    tabelasVazias({"empresa", "estoque", "kit"});
    db->exec("insert into empresa (descricao,serial,numerosequencial) values ('Loja','BE0907','002')");
    {
        TTabela sintegra;
        abrir(sintegra, "sint60a");
        sintegra.Incluir();
        Dataset& s = sintegra.TabGen;
        // A company that is not registered is no error here: the assignment does not throw and the
        // printer's serial simply stays empty. Typing Loja next fills both columns from its row in
        // empresa.
        s.fieldByName("empresa").setValue(QString("Outra"));
        EXPECT_TRUE(s.fieldByName("numeroserie").asString().isEmpty());
        s.fieldByName("empresa").setValue(QString("Loja"));
        EXPECT_EQ(s.fieldByName("numeroserie").asString(), "BE0907");
        EXPECT_EQ(s.fieldByName("numerosequencial").asString(), "002");
        sintegra.Cancelar();
    }

    // A vaccine takes the description of its stock item.
    db->exec("insert into estoque (codigo,descricao,empresa) values ('V10','VACINA V10','Loja')");
    // The server assigns recno, so the vaccine's id_estoque is read back rather than assumed.
    const QString item = value("select recno from estoque where codigo='V10'");
    {
        TTabela vacina;
        abrir(vacina, "petvacina");
        vacina.Incluir();
        Dataset& v = vacina.TabGen;
        v.fieldByName("id_estoque").setValue(item);
        EXPECT_EQ(v.fieldByName("descricao").asString(), "VACINA V10");
        // The description was filled by the previous id, so an unknown id has to clear it;
        // otherwise the vaccine would keep the name of another item.
        v.fieldByName("id_estoque").setValue(QString("999999"));
        EXPECT_TRUE(v.fieldByName("descricao").asString().isEmpty()) << "no such item";
        vacina.Cancelar();
    }

    // A kit's component is looked up within its company: the company comes first.
    {
        TTabela kit;
        abrir(kit, "kit");
        kit.aoRecusarColuna = [&](const QString& c) { selecionada = c; };
        kit.Incluir();
        Dataset& k = kit.TabGen;
        // The company is still empty, so the code cannot be looked up although V10 exists in the
        // stock of Loja. The column reported is empresa, the one to fill first, and not the one
        // being typed.
        EXPECT_THROW(k.fieldByName("codigoproduto").setValue(QString("V10")), SilentAbort);
        EXPECT_EQ(ultima().text, "ANA, defina primeiro qual a empresa !!!");
        EXPECT_EQ(ultima().kind, "ERRO");
        EXPECT_EQ(selecionada, "empresa");
        k.fieldByName("empresa").setValue(QString("Loja"));
        k.fieldByName("codigoproduto").setValue(QString("V10"));
        EXPECT_EQ(k.fieldByName("codigoproduto").asString(), "V10");
        // The item's value is typed as money; a value of its own drops the price kind.
        struct CasoValor
        {
            // The text as typed, whether the field ends up null, and the number expected when it
            // does not.
            const char* digitado;
            bool nulo;
            double valor;
        };
        // The dot groups thousands and the comma marks decimals: "1.500" is 1500 and "1.234,56" is
        // 1234.56. Text that is no number gives 0, while an empty text gives null.
        const CasoValor valores[] = {{"1.500", false, 1500}, {"2,5", false, 2.5}, {"1.234,56", false, 1234.56},
                                     {"abc", false, 0}, {"", true, 0}};
        for (const CasoValor& c : valores) {
            SCOPED_TRACE(c.digitado);
            // The price kind is put back in each round, since a positive value of the round before
            // has cleared it.
            k.fieldByName("tipopreco").setValue(QString("1 - Venda"));
            EXPECT_NO_THROW(k.fieldByName("valor").setAsString(c.digitado));
            EXPECT_EQ(k.fieldByName("valor").isNull(), c.nulo);
            if (!c.nulo) {
                EXPECT_DOUBLE_EQ(k.fieldByName("valor").asFloat(), c.valor);
            }
            // The kind must be null exactly when the value is above zero: 2.5 clears it, while the
            // 0 from "abc" and the null from an empty text leave it in place.
            EXPECT_EQ(k.fieldByName("tipopreco").isNull(), c.valor > 0);
        }
        kit.Cancelar();
    }

    // The processes of a kit belong to a company: a row without one is not edited.
    db->exec("insert into kitprocesso (empresa,codigoproduto) values ('','V10'),('Loja','V11')");
    {
        TTabela processos;
        abrir(processos, "kitprocesso");
        processos.TabGen.locate({"codigoproduto"}, {QString("V10")});
        // Here the refusal comes from Alterar itself, before any field is touched, and the dataset
        // must stay in Browse so that no half-open edit remains. The row with company Loja then
        // enters Edit on the same editor.
        EXPECT_THROW(processos.Alterar(), SilentAbort);
        EXPECT_EQ(ultima().text, "ANA defina primeiro a empresa !!!");
        EXPECT_EQ(processos.TabGen.state(), Dataset::State::Browse);
        processos.TabGen.locate({"codigoproduto"}, {QString("V11")});
        processos.Alterar();
        EXPECT_EQ(processos.TabGen.state(), Dataset::State::Edit);
        processos.Cancelar();
    }
}

} // namespace

namespace {

// The tables with a screen layout of their own show their fields in their order, under their
// captions, hide what the grid does not show and carry their input rules.
TEST_F(PadroesTabelaTest, ConsultasFixasMostramSeusCamposEmOrdem)
{
    const MessageRequest nenhuma{};
    const auto ultima = [&]() -> const MessageRequest& {
        return mensagens->count() ? mensagens->last() : nenhuma;
    };
    for (const char* rotina : {"CriaAgnHst", "CriaBordero", "CriaRateio"})
        ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede)) << rotina;
    tabelasVazias({"kit"});
    struct Caso
    {
        // The names and captions are parallel lists: the caption at a position belongs to the
        // column at that position. An empty hidden list means that nothing is checked for absence.
        const char* editor;
        QStringList colunas; // the first visible columns, in order
        QStringList legendas;
        QStringList ocultas;
    };
    // Whether recno is shown depends on the editor: the bordero and the appointment history open
    // with it as Registro, while the other three hide it.
    const Caso casos[] = {
        {"EditarCcustoP",
         {"empresa", "descricao", "tipox", "master", "codigo", "dt_alt", "ativo"},
         {"Empresa [F3]", "Centro de Resultados", "(D)espesa (R)eceita (A)mbos", "Master [F3]", "Código contabil",
          "Data Inc/Alt", "Ativo (S/N)"},
         {"recno", "id_centroresultado"}},
        {"EditarRateio",
         {"empresarateio", "secundario", "percentual", "empresa", "principalratiar", "secundarioratiar"},
         {"Empresa Ratiada [F3]", "Conta Ratiada [F3]", "% Rateio", "Empresa [F3]", "Centro de Resultado [F3]",
          "Plano de Contas [F3]"},
         {"recno"}},
        {"EditarKit",
         {"kitcodigo", "empresa", "codigoproduto", "descricaoproduto", "kitdoubleqtde", "descricao", "tipopreco",
          "valor"},
         {"Código do Kit", "Empresa [ F3 ]", "Código do Produto [ F3 ]", "Produto", "Qtde", "Descrição do Kit",
          "Tipo Preço", "Valor"},
         {"recno", "sequencia", "kitqtde", "imfast"}},
        {"EditarBordero",
         {"recno", "empresa", "cliente", "documento", "dataemissao"},
         {"Registro", "Empresa", "Cliente", "Documento", "Emissão"},
         {}},
        {"EditarAgendaHistorico",
         {"recno", "dentista", "atendente", "data", "paciente"},
         {"Registro", "Dentista", "Atendente", "Data", "Paciente"},
         {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        TTabela t;
        t.Abrir(*DescricaoDoEditor(c.editor));
        QStringList legendas;
        // Returns the names of the visible columns in grid order and fills legendas with their
        // captions.
        const QStringList visiveis = ColunasVisiveis(t.TabGen, *t.Descricao(), &legendas);
        // Compares just the leading columns, so a table may show more after them. If fewer are
        // visible, mid returns a shorter list and the comparison fails.
        EXPECT_EQ(visiveis.mid(0, c.colunas.size()), c.colunas);
        EXPECT_EQ(legendas.mid(0, c.legendas.size()), c.legendas);
        // Searches the whole list of visible columns and not just the leading part, so a hidden
        // column may not reappear further to the right.
        for (const QString& oculta : c.ocultas)
            EXPECT_FALSE(visiveis.contains(oculta)) << oculta.toStdString();
    }

    // The input rules: a result centre's master in capitals, its name with initial capitals; the
    // appointment history cannot be typed into.
    TTabela centros;
    centros.PodeIncluir = true;
    centros.Abrir(*DescricaoDoEditor("EditarCcustoP"));
    centros.Incluir();
    // The rules reshape typed text instead of refusing it: "matriz" is stored as "MATRIZ", and
    // "despesas gerais" as "Despesas Gerais".
    centros.TabGen.fieldByName("master").setAsString("matriz");
    EXPECT_EQ(centros.TabGen.fieldByName("master").asString(), "MATRIZ");
    centros.TabGen.fieldByName("descricao").setAsString("despesas gerais");
    EXPECT_EQ(centros.TabGen.fieldByName("descricao").asString(), "Despesas Gerais");
    centros.Cancelar();
    // Alterar needs a row to work on, and its known patient name is what the blocked typing must
    // leave in place.
    db->exec("insert into agnhst (paciente) values ('MARIA')");
    TTabela historico;
    historico.PodeAlterar = true;
    historico.Abrir(*DescricaoDoEditor("EditarAgendaHistorico"));
    historico.Alterar();
    // Typing into the locked column does not throw, unlike the refusals above: the field keeps
    // MARIA, a message is raised, and the row stays open until Cancelar.
    historico.TabGen.fieldByName("paciente").setAsString("JOSE");
    EXPECT_EQ(historico.TabGen.fieldByName("paciente").asString(), "MARIA");
    EXPECT_EQ(ultima().text, "ANA os campos em cinza não podem ser alterados !!!");
    historico.Cancelar();
}

} // namespace
