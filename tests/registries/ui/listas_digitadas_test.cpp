/*
 * Types into the list grids of registry windows with synthetic keys and checks what reaches the
 * database when the row is saved and when the edit is cancelled. The fixture empties the tables it
 * relies on, seeds the lookups and session globals, and keeps the open window in a guarded
 * pointer. One test runs a table of registries through the same sequence of inserting a row,
 * opening the window, typing, pressing Enter, saving and comparing. The other presses Escape in
 * the company list and then tries a column that takes no typing.
 */
#include "registries/ui/cadastro_base.h"
#include "registries/ui/companies/tabela_empresa.h"
#include "registries/ui/professionals/tabela_dentista.h"
#include "registries/ui/suppliers/cadastro_fornecedor.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

namespace {

// The registries' list grids typed into by keys, as a clerk corrects a row in the list: the
// first key asks for the edit as the registry does, Enter takes the text, "Salvar" writes it.
class ListasDigitadasTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised by the base SetUp does not leave this function, so it must return by hand
        // before it uses the database.
        if (IsSkipped())
            return;
        tabelas({"fornec",        "forneccontato", "fornecavaliacao", "numerolivre", "cfblob",
                 "impressaotipo", "estoque",       "venda",           "movihst",     "hstconta",
                 "recpag",        "cotacao",       "atividad",        "estado",      "cliente",
                 "empresa",       "configfiscal",  "visiemp",         "vendadet",    "caixa",
                 "formapag",      "postagem",      "dentista",        "segunda",     "terca",
                 "quarta",        "quinta",        "sexta",           "sabado",      "domingo",
                 "radiog",        "espdente"});
        // The check queries have no where clause, so a row left over from elsewhere in these
        // tables could be read in place of the test's own.
        for (const char* t :
             {"fornec", "cfblob", "estoque", "venda", "recpag", "cotacao", "empresa", "configfiscal",
              "cliente", "visiemp", "vendadet", "caixa", "dentista", "atividad", "estado"})
            db->exec(QString("delete from ") + t);
        // The supplier row inserted later names this activity and this state, and the company row
        // uses the same state code.
        db->exec("insert into atividad (atividade) values ('COMERCIO')");
        db->exec("insert into estado (codigo,descricao) values ('BA','BAHIA')");
        NomeUsuario = "ANA";
        EmpresaUsuario = "LOJA";
        Pais = "BRASIL";
        PastaSistema = pasta.path();
        EstadoVariaveis().NomeModulo = "VADOREVIVAVU";
        EstadoVariaveis().EmpresaVisivel = {"LOJA"};
        EstadoVariaveis().ListaDireitos = {"fornecedorver",   "aeiincluirfornec", "aeialterarfornec",
                                           "empresaincluir",  "empresaalterar",   "dentistaver",
                                           "dentistaincluir", "dentistaalterar"};
    }
    void TearDown() override
    {
        // The window goes before the base teardown. The pointer is already null if a test deleted
        // the window itself, and deleting null does nothing.
        delete janela.data();
        ZefraTest::TearDown();
    }
    QTemporaryDir pasta;
    QPointer<TCadastroBase> janela;
};

// One registry's run. The typed and the stored text are separate fields because a registry may
// change the text: "loja e filhos" is expected back as "LOJA E FILHOS".
struct CasoLista
{
    const char* registro;
    const char* linha;                     // the stored row, as the registry's table has it
    std::function<TCadastroBase*()> abrir; // the window, as its menu opens it
    const char *coluna, *digitado, *consulta, *gravado;
    bool pergunta; // the registry asks before a typed edit
};

TEST_F(ListasDigitadasTest, OQueSeDigitaNaListaEGravadoNaLinha)
{
    const CasoLista casos[] = {
        {"suppliers",
         "insert into fornec (id_fornecedor,Fantasia,Nome,Empresa,Estado,uf,atividade) values "
         "(1,'ALFA','ALFA LTDA','LOJA','BAHIA','BA','COMERCIO')",
         [] {
             auto* w = new TCadastroFornecedor;
             w->EditarFornecedor("LOJA", {});
             return w;
         },
         "nome", "ALFA COMERCIO", "select nome from fornec", "ALFA COMERCIO", true},
        {"companies",
         "insert into empresa (id_empresa,descricao,siglaestado,ativo) values (1,'LOJA','BA','S')",
         [] { return new TTabelaEmpresa; }, "razaosocial", "loja e filhos", "select razaosocial from empresa",
         "LOJA E FILHOS", false},
        {"professionals", "insert into dentista (id_dentista,nome) values (1,'DR A')",
         [] {
             auto* w = new TTabelaDentista;
             w->EditarDentista();
             return w;
         },
         "cro", "4521", "select cro from dentista", "4521", false},
    };
    for (const CasoLista& c : casos) {
        SCOPED_TRACE(c.registro);
        // The row must exist before the window opens, because the list is expected to show it
        // straight away.
        db->exec(c.linha);
        mensagens->shown.clear();
        janela = c.abrir();
        ctrlTDBGrid* lista = janela->DbgPrincipal;
        ASSERT_GT(lista->model()->rowCount(), 0);
        // The column is found by field name in any letter case, so the test does not depend on
        // column order. It stays -1 if the list lacks the field, and the assertion below then ends
        // the test.
        int coluna = -1;
        for (int i = 0; i < lista->model()->columnCount(); ++i)
            if (lista->nomeCampo(i).compare(c.coluna, Qt::CaseInsensitive) == 0)
                coluna = i;
        ASSERT_GE(coluna, 0) << "the list shows the column";
        lista->setCurrentIndex(lista->model()->index(0, coluna));
        // The answer is set before typing because the question comes up while the keys are being
        // handled.
        if (c.pergunta)
            mensagens->answer("SIM");
        DigitarNaGrade(lista, c.digitado);
        // Comparing with the flag checks both directions: the question must appear for suppliers
        // and must not appear for the other two.
        EXPECT_EQ(mensagens->saw("deseja realmente alterar este Arquivo"), c.pergunta);
        EXPECT_EQ(janela->textoStatus(), "Alteração");
        TeclaNaGrade(lista, Qt::Key_Return);
        EXPECT_FALSE(EditorAberto(lista));
        EXPECT_NE(lista->currentIndex().column(), coluna) << "Enter moves on";
        janela->BtGravar->click();
        EXPECT_EQ(value(c.consulta), c.gravado);
        EXPECT_EQ(janela->principal().state(), Dataset::State::Browse);
        // The confirmation question is the one message allowed; anything else shown since the
        // window opened fails the case with its text.
        for (const auto& m : mensagens->shown)
            if (!m.text.contains("deseja realmente alterar"))
                ADD_FAILURE() << "message: " << m.text.toStdString();
        delete janela.data();
    }
}

// Escape drops the whole row's edit, not just the cell: the dataset goes from Edit back to Browse
// and the field returns to its stored value, empty here because the insert leaves it out.
TEST_F(ListasDigitadasTest, EscNaCelulaCancelaALinhaENaoFechaAJanela)
{
    db->exec("insert into empresa (id_empresa,descricao,siglaestado,ativo) values (1,'LOJA','BA','S')");
    janela = new TTabelaEmpresa;
    ctrlTDBGrid* lista = janela->DbgPrincipal;
    for (int i = 0; i < lista->model()->columnCount(); ++i)
        if (lista->nomeCampo(i) == "fantasia")
            lista->setCurrentIndex(lista->model()->index(0, i));
    DigitarNaGrade(lista, "OUTRA");
    EXPECT_EQ(janela->principal().state(), Dataset::State::Edit);
    TeclaNaGrade(lista, Qt::Key_Escape);
    EXPECT_EQ(janela->principal().state(), Dataset::State::Browse);
    EXPECT_EQ(janela->principal().fieldByName("fantasia").asString(), "");
    EXPECT_TRUE(janela) << "the window stays";
    // The row key is never typed.
    lista->setCurrentIndex(lista->model()->index(0, 0));
    // Confirms that column 0 really is the key, so the refusal checked next is about that field.
    ASSERT_EQ(lista->nomeCampo(0), "recno");
    DigitarNaGrade(lista, "9");
    EXPECT_FALSE(EditorAberto(lista));
    EXPECT_EQ(janela->principal().state(), Dataset::State::Browse);
}

} // namespace
