/*
 * Types into the cells of a database grid and checks what reaches the table behind it. Each test
 * starts with one row of celulas, opened in a Dataset that a ModeloGradeEditavel offers to the
 * grid, with EditoresGrade as the delegate for the cell editors. A test picks a cell with celula,
 * sends keys through the grid, and then looks at the editor, the Dataset's state and the stored
 * row. The last test asks for cell background colours directly, without painting.
 */
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "platform/sql/dataset.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "support/widgets/digitar_grade.h"
#include "support/zefra_test.h"

#include <QComboBox>
#include <QLineEdit>
#include <memory>

namespace {

// A grid over a small table of every kind of column, typed into through its cell editors.
class EditoresGradeTest : public ZefraTest
{
protected:
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself before it touches the database.
        if (IsSkipped())
            return;
        db->exec("create table celulas (recno int auto_increment primary key, nome varchar(20), "
                 "apelido varchar(20), preco double(16,4), validade date, ativo char(1), quantos int)");
        db->exec("insert into celulas (nome,apelido,preco,validade,ativo,quantos) values "
                 "('ANA','ana',1.5,'2024-01-31','S',3)");
        dados = std::make_unique<Dataset>(&QvDbGlobal().Rede);
        ASSERT_TRUE(AbrirSql(*dados, dados->connection(), "select * from celulas order by recno"));
        grade = new ctrlTDBGrid;
        modelo = new ModeloGradeEditavel(*dados, grade);
        modelo->somenteLeitura = {"recno"};
        EditorColuna maiusculas, primeira, lista;
        maiusculas.caixa = EditorColuna::Caixa::Maiusculas;
        primeira.caixa = EditorColuna::Caixa::PrimeiraMaiuscula;
        lista.lista = {"S", "N"};
        // Settings go by field name. preco, validade and quantos get none here, yet the first test
        // still expects number and date rules from them.
        modelo->definirEditor("nome", maiusculas);
        modelo->definirEditor("apelido", primeira);
        modelo->definirEditor("ativo", lista);
        grade->setModel(modelo);
        grade->setItemDelegate(new EditoresGrade(grade));
        // This must follow setModel, which gives the view a new selection model; one fetched
        // earlier would not be the one the grid uses.
        modelo->followSelection(grade->selectionModel());
    }
    void TearDown() override
    {
        // The grid goes before the Dataset, because its model was built on a reference to *dados.
        // After a skipped SetUp both pointers are null and these two steps do nothing.
        delete grade;
        dados.reset();
        ZefraTest::TearDown();
    }
    // Makes the named column of the first row current. It searches by field name, so tests do not
    // depend on column positions; an unknown name records a failure and leaves the current cell
    // where it was.
    void celula(const QString& campo)
    {
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (grade->nomeCampo(c) == campo) {
                grade->setCurrentIndex(modelo->index(0, c));
                return;
            }
        ADD_FAILURE() << "no column " << campo.toStdString();
    }
    // Asks the database, not the Dataset, so an edit that is not yet posted does not show. The
    // query has no where clause and therefore relies on the table holding a single row.
    QString gravado(const QString& campo) { return value("select " + campo + " from celulas"); }

    std::unique_ptr<Dataset> dados;
    ctrlTDBGrid* grade = nullptr;
    ModeloGradeEditavel* modelo = nullptr;
};

TEST_F(EditoresGradeTest, CadaColunaDigitaComoSeuCampo)
{
    struct Caso
    {
        const char *campo, *digitado, *gravado;
    };
    // The cases run in order on the same row, so the second preco case types over the 12.5000 left
    // by the first. Stored prices read back with four decimals because the column is double(16,4).
    const Caso casos[] = {
        {"nome", "maria josé", "MARIA JOSÉ"},   // upper case, accents too
        {"apelido", "zeca", "Zeca"},            // the first letter upper
        {"preco", "12.5", "12.5000"},           // "." is the decimal comma
        {"preco", "7,25x", "7.2500"},           // a letter is not taken in a number
        {"validade", "01022024", "2024-02-01"}, // the date's mask takes the digits
        {"quantos", "4a2", "42"},               // whole numbers take digits only
        {"ativo", "N", "N"},                    // a pick list drops down its values
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        celula(c.campo);
        // Whatever the cell held, the first key replaces it.
        DigitarNaGrade(grade, c.digitado);
        ASSERT_TRUE(EditorAberto(grade)) << "the first key opens the cell";
        TeclaNaGrade(grade, Qt::Key_Return);
        EXPECT_FALSE(EditorAberto(grade)) << "Enter takes the text";
        EXPECT_EQ(gravado(c.campo), c.gravado);
        EXPECT_EQ(dados->state(), Dataset::State::Browse) << "the row is posted as typed";
    }
}

TEST_F(EditoresGradeTest, AListaSuspensaOfereceSoSeusValores)
{
    celula("ativo");
    TeclaNaGrade(grade, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(EditorAberto(grade));
    ASSERT_TRUE(combo);
    EXPECT_FALSE(combo->isEditable());
    EXPECT_EQ(combo->currentText(), "S") << "the cell's value is the one chosen";
    // Index 1 is "N", since SetUp gave the list as S, N.
    combo->setCurrentIndex(1);
    TeclaNaGrade(grade, Qt::Key_Tab);
    EXPECT_EQ(gravado("ativo"), "N");
    EXPECT_EQ(grade->nomeCampo(grade->currentIndex().column()), "quantos") << "Tab moves on";
}

TEST_F(EditoresGradeTest, EscDesfazALinhaEOTextoDigitado)
{
    // With this off, leaving a cell writes to the Dataset but does not post the row, which leaves
    // something for Esc to undo.
    modelo->postarAoDigitar = false;
    celula("nome");
    DigitarNaGrade(grade, "outro");
    TeclaNaGrade(grade, Qt::Key_Tab);
    EXPECT_EQ(dados->state(), Dataset::State::Edit) << "the row waits for its save";
    EXPECT_EQ(dados->fieldByName("nome").asString(), "OUTRO");
    // Tab has moved on from nome, so this key opens another cell's editor. The single Esc that
    // follows must drop both the open text and the OUTRO already in the Dataset.
    DigitarNaGrade(grade, "9");
    TeclaNaGrade(grade, Qt::Key_Escape);
    EXPECT_FALSE(EditorAberto(grade));
    EXPECT_EQ(dados->state(), Dataset::State::Browse);
    EXPECT_EQ(dados->fieldByName("nome").asString(), "ANA") << "the row's whole edit is dropped";
    EXPECT_EQ(gravado("nome"), "ANA");
}

TEST_F(EditoresGradeTest, CaixaAbertaSemDigitarNaoEscreveNada)
{
    int regras = 0;
    // The hook takes over the storing, so it must call setAsString itself; the counter tells a
    // typed text from an editor merely opened and closed.
    dados->fieldByName("nome").onSetText = [&](Field& f, const QString& t) {
        ++regras;
        f.setAsString(t);
    };
    celula("nome");
    TeclaNaGrade(grade, Qt::Key_F2);
    ASSERT_TRUE(EditorAberto(grade));
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(regras, 0) << "the field's rule runs for a typed text only";
    EXPECT_EQ(dados->state(), Dataset::State::Browse);
    DigitarNaGrade(grade, "ANA");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(regras, 1) << "the same text typed again is the user's";
}

TEST_F(EditoresGradeTest, ColunaSoDeLeituraELinhaRecusadaNaoAbremCaixa)
{
    celula("recno");
    DigitarNaGrade(grade, "7");
    EXPECT_FALSE(EditorAberto(grade));
    int perguntas = 0;
    // Answering false refuses the edit before an editor opens. The counter also checks that one
    // key asks the question once.
    modelo->antesEditar = [&](Dataset&) {
        ++perguntas;
        return false;
    };
    celula("nome");
    DigitarNaGrade(grade, "x");
    EXPECT_FALSE(EditorAberto(grade)) << "a row that may not be edited takes no key";
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(dados->state(), Dataset::State::Browse);
    EXPECT_EQ(gravado("nome"), "ANA");
}

TEST_F(EditoresGradeTest, UmaDataIncompletaFicaNaCaixaEAMascaraVaziaLimpa)
{
    celula("validade");
    // The mask reads these digits as day 31, month 13, with no year.
    DigitarNaGrade(grade, "3113");
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(gravado("validade"), "2024-01-31") << "a date the field cannot hold is not taken";
    EXPECT_TRUE(EditorAberto(grade)) << "it stays in its box to be mended";
    TeclaNaGrade(grade, Qt::Key_Escape);
    EXPECT_FALSE(EditorAberto(grade));
    TeclaNaGrade(grade, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(EditorAberto(grade));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->text(), "31/01/2024") << "the box shows the date in its mask";
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TeclaNaGrade(grade, Qt::Key_Return);
    EXPECT_EQ(gravado("validade"), "") << "the empty mask clears the date";
}

} // namespace

// The painted grids: rows of even number on their colour, the cells not typed silver (unless the
// grid keeps them in their row's colour), the focused cell yellow.
TEST_F(EditoresGradeTest, CoresDasCelulasSeguemALinhaEOQueSeDigita)
{
    // The second row gives the colour rules an even row to work on; refresh brings it into the
    // Dataset.
    db->exec("insert into celulas (nome) values ('BIA')");
    dados->refresh();
    const CoresEditoresGrade cores(grade, QColor(223, 239, 255));
    const CoresEditoresGrade semPrata(grade, QColor(223, 239, 255), false);
    const int recno = 0, nome = 1;
    ASSERT_EQ(grade->nomeCampo(nome), "nome");
    const QColor prata(192, 192, 192), azul(223, 239, 255);
    EXPECT_EQ(cores.fundo(modelo->index(0, nome), false), QColor(Qt::white));
    EXPECT_EQ(cores.fundo(modelo->index(1, nome), false), azul) << "the second row is even";
    EXPECT_EQ(cores.fundo(modelo->index(0, recno), false), prata) << "the key is not typed";
    // This cell is in an even row, is read-only and has the focus: yellow wins over silver, and
    // the next check shows the row's blue once silver is switched off.
    EXPECT_EQ(cores.fundo(modelo->index(1, recno), true), QColor(Qt::yellow));
    EXPECT_EQ(semPrata.fundo(modelo->index(1, recno), false), azul);
}
