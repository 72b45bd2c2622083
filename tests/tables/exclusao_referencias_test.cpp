/*
 * Tests what stops a lookup row from being deleted while other tables still hold its text. Most
 * tests insert rows with plain SQL, open the editor's description in a TTabela and call Excluir: a
 * refusal comes back as a SilentAbort with its text in mensagens, a successful delete returns
 * normally. The two tests on single uses skip the editor and ask MotivoRecusaExclusao or
 * MotivoRecusaPorUso for the text, empty meaning that nothing uses the row. The fixture empties
 * the shared tables and sets the user name that many refusals begin with, so tables have to be
 * emptied first, rows inserted next and the editor opened last.
 */
#include "tables/cascata.h"
#include "tables/modulo_tabela.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/tabela_log.h"
#include "core/session/globais.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "schema/table_registry.h"
#include "support/espera_nos_comandos.h"
#include "support/zefra_test.h"

#include <QGuiApplication>

#include <optional>

namespace {

// Empties the tables that several tests share. A test that needs others, such as grupo or indica,
// calls tabelasVazias itself before inserting into them.
class ExclusaoReferenciasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to stop
        // by itself before it reaches the database.
        if (IsSkipped())
            return;
        tabelasVazias({"formapag", "recpag", "grade", "gradedesc1", "gradedesc2", "ccustos", "ccustop",
                       "prisec", "unidade", "estoque", "estoqueunidade", "vendadet", "osdet", "correio",
                       "pesquisaper", "pesquisaperdet", "kitprima"});
        // The clinic's tables are made by their own routines.
        for (const char* rotina : {"CriaPetLaboratorio", "CriaPetDoseVacina"})
            ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede));
        // The expected texts spell this name out, as in "ANA, impossível excluir", so changing it
        // here breaks them.
        NomeUsuario = "ANA";
        // The test of the log reads this table without a where clause, so it relies on finding
        // only the entry of its own delete.
        CriarTabelaLog(NomeTabelaLog);
        DescartarLogPendente();
    }
    // Deletes the current row of the table `tabela` whose column holds `valor`; the refusal's
    // text, or empty when the row went.
    QString excluir(const QString& editor, const QString& coluna, const QString& valor)
    {
        // A new TTabela on each call, so the editor sees the rows and uses the test has just
        // inserted and keeps no state from the previous case.
        TTabela t;
        // All three permissions are given by hand, so what is under test is the use of the row and
        // not the user's rights.
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = true;
        t.Abrir(*DescricaoDoEditor(editor));
        // Excluir works on the current row, so a failed search must stop here or another row would
        // be deleted. The empty result would read as a successful delete, hence the recorded
        // failure; an ASSERT cannot be used in a function that returns a value.
        if (!t.TabGen.locate({coluna}, {valor})) {
            ADD_FAILURE() << editor.toStdString() << ": no row " << valor.toStdString();
            return {};
        }
        // The messages pile up over the calls of one test. Without this count, an abort that
        // showed nothing would return the text of an earlier refusal as if it were its own.
        const size_t antes = mensagens->shown.size();
        try {
            t.Excluir();
        } catch (const SilentAbort&) {
            EXPECT_GT(mensagens->shown.size(), antes);
            // A refused delete has to leave the dataset browsing, not halfway through an edit.
            EXPECT_EQ(t.TabGen.state(), Dataset::State::Browse);
            // "(silent)" keeps an abort without any message apart from the empty text that means
            // the row went.
            return mensagens->shown.empty() ? QString("(silent)") : mensagens->shown.back().text;
        }
        // Reached only when Excluir did not throw. Exceptions other than SilentAbort are not
        // caught and fail the test.
        return {};
    }
};

// All the uses are inserted once and the cases then run over the same data, so their order counts:
// CX is refused because FD still names it, and FD itself is deleted only in the last case.
TEST_F(ExclusaoReferenciasTest, UmaLinhaEmUsoNaoSaiEOUsoEDito)
{
    db->exec("insert into formapag (descricao) values ('BOLETO'),('PERMUTA'),('PIX')");
    // The three kinds behave differently. '2' holds BOLETO and is named "Contas a Receber"; '8'
    // lets PERMUTA and Logística go but holds Frete as "Fundos perdido"; '7' has no name of its
    // own, so Embalagem is refused with "usado em 7".
    db->exec("insert into recpag (formapagamento,tipo,custosecundario,custoprincipal) values "
             "('BOLETO','2','',''),('PERMUTA','8','Frete','Logística'),('X','7','Embalagem','')");
    db->exec("insert into gradedesc1 (gradedesc1) values ('Azul'),('Verde')");
    // The grade points to the description by number and not by text: 1 is Azul, the first row
    // inserted, which leaves Verde unused.
    db->exec("insert into grade (id_gradedesc1) values (1)");
    db->exec("insert into ccustos (descricao) values ('Frete'),('Embalagem'),('Aluguel'),('Livre')");
    // One row holds two uses: Aluguel as the secondary centre and Sede as the principal one. The
    // two editors word the refusal differently, and only the first puts the user's name in front.
    db->exec("insert into prisec (principal,secundario) values ('Sede','Aluguel')");
    db->exec("insert into ccustop (descricao) values ('Logística'),('Sede'),('Vago')");
    db->exec("insert into petlaboratorio (id_laboratorio,descricao) values (7,'Vetlab'),(8,'Zoo')");
    db->exec("insert into petdosevacina (id_laboratorio) values (7)");
    db->exec(
        "insert into unidade (descricao,unidade) values ('CX',''),('UN',''),('FD','CX'),('KG',''),('LT','')");
    db->exec("insert into estoque (codigo,empresa,unidade) values ('P1','LOJA','UN'),('P2','LOJA','KG')");
    // UN is both in stock and sold, which shows which lookup answers first; LT is only sold, so
    // its refusal has to come from this table. The brackets hold the company, two spaces and the
    // code or number, as in [LOJA  000124].
    db->exec(
        "insert into vendadet (numero,empresa,unidade) values ('000123','LOJA','UN'),('000124','LOJA','LT')");

    struct Caso
    {
        const char* editor;
        const char* coluna;
        const char* valor;
        const char* recusa; // empty: deleted
    };
    const Caso casos[] = {
        {"EditarFormaPag", "descricao", "BOLETO",
         "ANA, impossível excluir. Registro usado em Contas a Receber !!!"},
        // A kind that is none of the six holds no payment method.
        {"EditarFormaPag", "descricao", "PERMUTA", ""},
        {"EditarFormaPag", "descricao", "PIX", ""},
        {"EditarGradeDesc1", "gradedesc1", "Azul", "ANA, impossível excluir. Registro usado em Grade !!!"},
        {"EditarGradeDesc1", "gradedesc1", "Verde", ""},
        {"EditarCcustoS", "descricao", "Aluguel",
         "ANA, impossível excluir. Registro usado em Centro de Resultado x Plano de Contas !!!"},
        {"EditarCcustoS", "descricao", "Frete",
         "ANA, impossível excluir. Registro usado em Fundos perdido !!!"},
        // Another kind names the use by itself.
        {"EditarCcustoS", "descricao", "Embalagem", "ANA, impossível excluir. Registro usado em 7 !!!"},
        {"EditarCcustoS", "descricao", "Livre", ""},
        {"EditarCcustoP", "descricao", "Sede",
         "Impossível Excluir. Registro Usado em Centro de Resultado x Plano de Contas !!!"},
        // Only a payable or receivable of the six kinds holds a main cost centre.
        {"EditarCcustoP", "descricao", "Logística", ""},
        {"EditarCcustoP", "descricao", "Vago", ""},
        {"EditarPetLaboratorio", "descricao", "Vetlab",
         "ANA, impossível excluir. registro usado em vacinação !!!"},
        {"EditarPetLaboratorio", "descricao", "Zoo", ""},
        {"EditarUnidade", "descricao", "CX",
         "Impossível excluir. Unidade usada como unidade relacionada nesta tabela em [FD] !!!"},
        // The stock comes before the items sold.
        {"EditarUnidade", "descricao", "UN",
         "Impossível excluir. Unidade usada na tabela de estoque em [LOJA  P1] !!!"},
        {"EditarUnidade", "descricao", "LT",
         "Impossível excluir. Unidade usada em produtos vendidos em [LOJA  000124] !!!"},
        {"EditarUnidade", "descricao", "FD", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + c.valor);
        const QString tabela = DescricaoDoEditor(c.editor)->tabela;
        // Starts at "from" so that the count below addresses the same row that excluir looks for.
        const QString onde =
            " from " + tabela + " where " + c.coluna + "='" + QString::fromUtf8(c.valor) + "'";
        EXPECT_EQ(excluir(c.editor, c.coluna, QString::fromUtf8(c.valor)), QString::fromUtf8(c.recusa));
        // The text alone does not prove the outcome: the row must still be there once after a
        // refusal and be gone after a delete.
        EXPECT_EQ(count("select count(*)" + onde), QString::fromUtf8(c.recusa).isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(count("select count(*) from recpag"), 3) << "a refusal changes nothing";
}

// A lookup the server cannot answer does not tell the row is unused: the row stays, the refusal
// gives the server's text. A table or column the installation lacks holds no use and lets it go.
TEST_F(ExclusaoReferenciasTest, UmaConsultaDeUsoQueFalhaNaoDeixaExcluir)
{
    // Nothing uses any of the rows inserted in this test, so a refusal can only come from the
    // lookup that is made to fail.
    db->exec("insert into formapag (descricao) values ('PIX')");
    db->exec("insert into unidade (descricao,unidade) values ('KG','')");
    db->exec("insert into ccustos (descricao) values ('Frete')");
    // The fixture does not empty grupo, so it is done here before the insert.
    tabelasVazias({"grupo"});
    db->exec("insert into grupo (descricao) values ('Higiene')");
    const QString perdida = "Lost connection to server during query";
    const QString danificada = "Table './x/estoque' is marked as crashed and should be repaired";
    struct Caso
    {
        const char* editor;
        const char* coluna;
        const char* valor;
        const char* consulta; // the lookup made to fail
        QString mensagem;
        unsigned numero;
        bool exclui;
    };
    // The error number decides. A lost connection (2013) or a crashed table (1194) leaves the
    // question open and keeps the row; a missing table (1146) or column (1054) means there can be
    // no use, and the row goes. PIX and Higiene are each tried both ways.
    const Caso casos[] = {
        {"EditarFormaPag", "descricao", "PIX", "from recpag where formapagamento", perdida, 2013, false},
        {"EditarUnidade", "descricao", "KG", "from estoque where unidade", danificada, 1194, false},
        {"EditarCcustoS", "descricao", "Frete", "from prisec where secundario", perdida, 2013, false},
        {"EditarGrupo", "descricao", "Higiene", "from estoque where grupo", perdida, 2013, false},
        {"EditarGrupo", "descricao", "Higiene", "from estoque where grupo", "Table 'x.estoque' doesn't exist",
         1146, true},
        {"EditarFormaPag", "descricao", "PIX", "from recpag where formapagamento",
         "Unknown column 'formapagamento' in 'where clause'", 1054, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.editor) + " " + std::to_string(c.numero));
        const QString tabela = DescricaoDoEditor(c.editor)->tabela;
        const QString onde =
            "select count(*) from " + tabela + " where " + c.coluna + "='" + QString::fromUtf8(c.valor) + "'";
        // Several cases share a row, so each first makes sure that the one before left it in
        // place.
        ASSERT_EQ(count(onde), 1);
        // The fault is matched by a fragment of the lookup's SQL and stays active only around the
        // delete, so the counts before and after it reach the server normally.
        FaultInjection::add({.sqlContains = c.consulta, .message = c.mensagem, .errorNumber = c.numero});
        const QString recusa = excluir(c.editor, c.coluna, QString::fromUtf8(c.valor));
        FaultInjection::clear();
        if (c.exclui) {
            EXPECT_EQ(recusa, "");
            EXPECT_EQ(count(onde), 0);
            // Puts the deleted row back, so that cases on the same value can be added or reordered
            // freely.
            db->exec("insert into " + tabela + " (" + c.coluna + ") values ('" + QString::fromUtf8(c.valor) +
                     "')");
        } else {
            // The server's message has to come through whole at the end of the refusal, since it
            // is what tells the user why the check failed.
            EXPECT_EQ(recusa,
                      "ANA, não foi possível conferir se o registro está em uso, nada foi excluído: " +
                          c.mensagem);
            EXPECT_EQ(count(onde), 1);
        }
    }
}

// The same delete is tried twice: refused while a question exists, accepted once pesquisaperdet is
// empty. The questions are removed with plain SQL, so only their absence changes the answer.
TEST_F(ExclusaoReferenciasTest, QuestionarioEKitSaemDepoisDosSeusItens)
{
    db->exec("insert into pesquisaper (recno,nomepesquisa,datacriacao) values (1,'Satisfação',now())");
    db->exec("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Voltaria?')");
    EXPECT_EQ(excluir("EditarPesquisaPer", "nomepesquisa", "Satisfação"),
              "ANA antes de excluir uma pesquisa é necessário excluir as perguntas primeiro !!!");
    db->exec("delete from pesquisaperdet");
    EXPECT_EQ(excluir("EditarPesquisaPer", "nomepesquisa", "Satisfação"), "");
    EXPECT_EQ(count("select count(*) from pesquisaper"), 0);
}

// A refusal puts the user back where the fault is: the column that must change instead (an
// indicator is made inactive, a text still used is corrected), or the kit's items; a
// questionnaire with questions is an error box.
TEST_F(ExclusaoReferenciasTest, ARecusaLevaOUsuarioAoQueDeveMudar)
{
    // Emptied in addition to the fixture's tables; estoque, pesquisaper and kitprima are already
    // empty from SetUp.
    tabelasVazias({"indica", "extra1", "titulo01", "produtos"});
    db->exec("insert into indica (indicacao,ativo) values ('Rádio','S')");
    db->exec("insert into extra1 (descricao) values ('Verão')");
    db->exec("insert into estoque (codigo,empresa,estoqueextra1) values ('P1','LOJA','Verão')");
    db->exec("insert into titulo01 (descricao) values ('Couro')");
    db->exec("insert into produtos (caracteristica01) values ('Couro')");
    db->exec("insert into pesquisaper (recno,nomepesquisa,datacriacao) values (1,'Satisfação',now())");
    db->exec("insert into pesquisaperdet (id_pergunta,pergunta) values (1,'Voltaria?')");
    db->exec("insert into kitprima (empresa,codigoproduto,codigo,qtde) values ('LOJA','K1','P1',2)");
    struct Caso
    {
        const char* editor;
        const char* coluna;
        const char* valor;
        const char* tipo;          // of the refusal's box
        const char* colunaSelecao; // given to the grid; "-" when the items' grid takes the focus
    } casos[] = {
        {"EditarIndica", "indicacao", "Rádio", "OK", "ativo"},
        {"EditarExtra1", "descricao", "Verão", "OK", "descricao"},
        {"EditarTitulo01", "descricao", "Couro", "OK", "descricao"},
        {"EditarPesquisaPer", "nomepesquisa", "Satisfação", "ERRO", ""},
        {"EditarKitPrima", "codigoproduto", "K1", "OK", "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        TTabela t;
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = true;
        // An optional tells a call with an empty column from no call at all. The questionnaire
        // expects the first, an empty name; the kit expects the second.
        std::optional<QString> selecionada;
        bool detalhe = false;
        // Both callbacks have to be in place before Excluir, which is why this test drives TTabela
        // itself instead of going through excluir().
        t.aoRecusarColuna = [&](const QString& coluna) { selecionada = coluna; };
        t.aoRecusarDetalhe = [&] { detalhe = true; };
        t.Abrir(*DescricaoDoEditor(c.editor));
        ASSERT_TRUE(t.TabGen.locate({c.coluna}, {c.valor}));
        EXPECT_THROW(t.Excluir(), SilentAbort);
        ASSERT_FALSE(mensagens->shown.empty());
        EXPECT_EQ(mensagens->last().kind, QString(c.tipo));
        EXPECT_EQ(mensagens->last().title, "Atenção");
        // The two callbacks exclude each other: a refusal leads either to a column of the grid or
        // to the items' grid.
        if (QString(c.colunaSelecao) == "-") {
            EXPECT_TRUE(detalhe);
            EXPECT_FALSE(selecionada.has_value());
        } else {
            EXPECT_FALSE(detalhe);
            EXPECT_EQ(selecionada.value_or("(none)"), QString(c.colunaSelecao));
        }
    }
    // One row in each of the five tables, 1+1+1+1+1: a single refusal that deleted its row would
    // bring the sum down to 4.
    EXPECT_EQ(count("select (select count(*) from indica)+(select count(*) from extra1)+"
                    "(select count(*) from titulo01)+(select count(*) from pesquisaper)+"
                    "(select count(*) from kitprima)"),
              5);
}

// Covers both ways out of Excluir: UN is refused because of the stock, while PC has no use and
// goes on to the delete itself.
TEST_F(ExclusaoReferenciasTest, AmpulhetaEnquantoOsUsosSaoProcuradosEALinhaSai)
{
    db->exec("insert into unidade (descricao,unidade) values ('UN',''),('PC',''),('FD','CX')");
    db->exec("insert into estoque (codigo,empresa,unidade) values ('P1','LOJA','UN')");
    struct Caso
    {
        const char* valor;
        bool sai;
    };
    for (const Caso& c : {Caso{"UN", false}, Caso{"PC", true}}) {
        SCOPED_TRACE(c.valor);
        TTabela t;
        t.PodeIncluir = t.PodeAlterar = t.PodeExcluir = true;
        t.Abrir(*DescricaoDoEditor("EditarUnidade"));
        ASSERT_TRUE(t.TabGen.locate({"descricao"}, {c.valor}));
        // Created after the table is open and the row located, so that the commands it collects
        // are those of the delete.
        EsperaNosComandos espera("unidade");
        bool recusada = false;
        try {
            t.Excluir();
        } catch (const SilentAbort&) {
            recusada = true;
        }
        EXPECT_EQ(recusada, !c.sai);
        // Qt returns null here only when no override cursor is left, so the wait cursor has to be
        // taken down on the refusal's exception path as well.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor stays";
        EXPECT_EQ(count("select count(*) from unidade where descricao='" + QString(c.valor) + "'"),
                  c.sai ? 0 : 1);
        // The delete has to be among the recorded commands exactly when the row goes, so it too is
        // seen running under the wait cursor.
        bool apagou = false;
        for (const auto& [sql, esperando] : espera.comandos) {
            EXPECT_TRUE(esperando) << sql.toStdString();
            apagou = apagou || sql.startsWith("delete from unidade");
        }
        EXPECT_EQ(apagou, c.sai);
    }
}

TEST_F(ExclusaoReferenciasTest, ACorrespondenciaExcluidaFicaNoLog)
{
    db->exec("insert into correio (usuario,fantasia,objeto,meio,documento) values "
             "('ANA','Drogaria Lua','Caixa','Sedex','NF 12')");
    EXPECT_EQ(excluir("EditarCorreio", "objeto", "Caixa"), "");
    EXPECT_EQ(count("select count(*) from correio"), 0);
    EXPECT_EQ(value("select operacao from " + NomeTabelaLog), "Exclusão");
    // The detail is a list of name=value parts in which the column fantasia appears as "cliente".
    // Each part is looked for separately, so text between them does not matter.
    const QString detalhe = value("select detalhe from " + NomeTabelaLog);
    for (const char* parte :
         {"Exclusão de Controle de Correpondência cliente=Drogaria Lua", "objeto=Caixa", "documento=NF 12"})
        EXPECT_TRUE(detalhe.contains(QString::fromUtf8(parte))) << detalhe.toStdString();
}

// Each table that refuses the delete of a text still used looks in every table and column that
// holds it: a lookup naming a column the table lacks finds nothing and would let the row go. One
// case per use (the table deleted from, the table.column holding its text, the refusal, whether
// the user's nickname goes first), each on its own.
TEST_F(ExclusaoReferenciasTest, CadaUsoDoTextoRecusaAExclusao)
{
    // These texts begin with a space because the user's name is joined directly in front: "ANA"
    // and this give "ANA impossível excluir. Registro usado em estoque !!!".
    const QString estoque = " impossível excluir. Registro usado em estoque !!!";
    // The comparison is exact, so the capitals and the trailing space belong to the expected text.
    const QString extra = " Impossível Excluir. Registro usado em estoque !!! ";
    const QString producao = " Impossível Excluir. Registro Usado em Itens de Produção !!!";
    std::vector<std::tuple<QString, QString, QString, bool>> casos = {
        {"funcao", "vendedor.tipo", " impossível excluir. Registro usado em Funcionários / Vendedores !!!",
         true},
        {"grupo", "estoque.grupo", estoque, true},
        {"subgrupo", "estoque.subgrupo", estoque, true},
        {"espdente", "dentista.especialidade", " impossível excluir. Registro usado em Dentista / médico !!!",
         true},
        {"pontooco", "ponto.motivo", " impossível excluir. Registro usado em Ponto Eletrônico !!!", true},
        {"assunto", "atendcli.assunto", " impossível excluir. Registro usado em Atendimento aberto !!!",
         true},
        {"assunto", "concluid.assunto", " impossível excluir. Registro usado em Atendimento concluído !!!",
         true},
        {"atividad", "cliente.atividade", "Impossível Excluir. Atividade usada em Cliente !!!", false},
        {"atividad", "clipot.atividade", "Impossível Excluir. Atividade usada em Cliente Potencial !!!",
         false},
        {"ciente", "cliente.ciente", "Impossível Excluir. Registro usado em Cliente !!!", false},
        {"tipocli", "cliente.tipocli", "Impossível Excluir. Registro Usado em Cliente !!!", false},
    };
    for (int i = 1; i <= 3; ++i)
        casos.emplace_back("extra" + QString::number(i), "estoque.estoqueextra" + QString::number(i), extra,
                           true);
    for (int i = 1; i <= 12; ++i) {
        // The table and column names carry two digits: 1 becomes "01", for titulo01 and
        // produtos.caracteristica01, and 12 stays "12".
        const QString n = QString::number(i).rightJustified(2, '0');
        casos.emplace_back("titulo" + n, "produtos.caracteristica" + n, producao, true);
    }
    const QStringList declaradas = SchemaTemplate::tables();
    for (const auto& [tabela, uso, mensagem, apelido] : casos) {
        SCOPED_TRACE((tabela + " " + uso).toStdString());
        const VerificacaoExclusao* v = VerificacaoDe(tabela);
        // An ASSERT, because the pointer is dereferenced just below.
        ASSERT_NE(v, nullptr);
        // "estoque.grupo" gives the table "estoque" here, and section 1 gives the column "grupo"
        // for the insert below.
        const QString usada = uso.section('.', 0, 0);
        // The using table as the installation makes it, with this use alone.
        for (const ReferenciaTabela& r : v->referencias)
            db->exec("drop table if exists " + r.tabela);
        // Gathers, in lower case and without repeats, the referenced tables that the schema
        // declares. The others stay dropped, which counts as no use.
        QStringList todas;
        for (const ReferenciaTabela& r : v->referencias)
            if (declaradas.contains(r.tabela.toLower()) && !todas.contains(r.tabela.toLower()))
                todas << r.tabela.toLower();
        ASSERT_TRUE(todas.contains(usada)) << "the use is looked for in its table";
        tabelasVazias(todas);
        // The lookup must find nothing before the insert; otherwise the refusal below could come
        // from something other than this use.
        EXPECT_TRUE(MotivoRecusaExclusao(QvDbGlobal().Rede, *v, "A1").isEmpty()) << "nothing uses it yet";
        db->exec("insert into " + usada + " (" + uso.section('.', 1) + ") values ('A1')");
        EXPECT_EQ(MotivoRecusaExclusao(QvDbGlobal().Rede, *v, "A1"),
                  (apelido ? NomeUsuario : QString()) + mensagem);
    }
}

// A unit is looked for in each table that holds it, in this order; each use on its own refuses the
// delete with the text that names it (a lookup on a column the table lacks would find nothing).
TEST_F(ExclusaoReferenciasTest, CadaUsoDaUnidadeRecusaAExclusao)
{
    // Each text stops at the opening bracket, since what follows identifies the using row and
    // differs from table to table.
    const std::vector<std::pair<QString, QString>> casos = {
        {"estoque", "Impossível excluir. Unidade usada na tabela de estoque em ["},
        {"vendadet", "Impossível excluir. Unidade usada em produtos vendidos em ["},
        {"dethst", "Impossível excluir. Unidade usada em histórico ce produtos vendidos em ["},
        {"produtos", "Impossível excluir. Unidade usada em produtos no produção em ["},
        {"prodthst", "Impossível excluir. Unidade usada em histórico de produtos no produção em ["},
        {"matprima", "Impossível excluir. Unidade usada em matéria prima de produtos no produção em ["},
        {"matphst",
         "Impossível excluir. Unidade usada em histórico de matéria prima de produtos no produção em ["},
        {"osdet", "Impossível excluir. Unidade usada em Ordem de serviço em ["},
        {"osdethst", "Impossível excluir. Unidade usada em histórico de Ordem de serviço em ["},
        {"movdet", "Impossível excluir. Unidade usada em venda de combustível em ["},
        {"farmaciapopular", "Impossível excluir. Unidade usada em farmácia popular em ["},
    };
    const QStringList declaradas = SchemaTemplate::tables();
    // Stands in for the row being deleted: asked for a column, it gives "UN" for descricao and an
    // empty text for the rest. Each call runs the lookups again, so it can be asked before and
    // after the insert.
    const auto motivo = [] {
        return MotivoRecusaPorUso(QvDbGlobal().Rede, "unidade", [](const QString& c) {
            return c == "descricao" ? QString("UN") : QString();
        });
    };
    for (const auto& [tabela, texto] : casos) {
        SCOPED_TRACE(tabela.toStdString());
        // A table the schema does not declare cannot be made here, so its case is passed over.
        if (!declaradas.contains(tabela))
            continue;
        // Drops every table of the list, not just the one under test, so that no earlier lookup
        // can answer in its place. The missing ones count as no use.
        for (const auto& [outra, _] : casos)
            db->exec("drop table if exists " + outra);
        tabelasVazias({tabela});
        EXPECT_TRUE(motivo().isEmpty()) << "nothing uses it yet";
        db->exec("insert into " + tabela + " (unidade) values ('UN')");
        EXPECT_TRUE(motivo().startsWith(texto)) << motivo().toStdString();
    }
}

} // namespace
