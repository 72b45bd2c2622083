/*
 * Runs the balance and salary editors of TTabelasAdmin against work tables whose names end in
 * CodigoMaquina. SetUp drops those tables, so the first abrir of a test meets the missing-table
 * case, and only after it can rows be inserted. The tests then open the editor again to see the
 * new rows, and compare order, title, buttons, captions and number format. The fixture's tela
 * holds the current window, which coluna reads, and the user's rights are shared session state
 * that must be set before the window opens.
 */
#include "tables/listagens_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "support/zefra_test.h"

#include <QPointer>
#include <QTableView>
#include <QToolButton>

namespace {

// The balance and salary views read this machine's work tables on the scratch database: created
// there when missing, shown in their order, read only, the print gated by its right.
class TabelasTrabalhoMaquinaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    bool scratch() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        NomeUsuario = "ANA";
        for (const char* t : {"tempsaldo", "temptabsal"})
            QvDbGlobal().Tmp.execute(QString("drop table if exists ") + t + CodigoMaquina);
    }
    // The window goes before the base fixture is torn down, and the rights are cleared because
    // they live in session state that outlasts the test. After a skipped SetUp tela is null, and
    // deleting null does nothing.
    void TearDown() override
    {
        delete tela.data();
        EstadoVariaveis().ListaDireitos.clear();
        ZefraTest::TearDown();
    }
    // Each call destroys the window of the call before, so references and model pointers taken
    // from that one must not be used afterwards.
    TTabelasAdmin& abrir(const char* editor, const QString& texto)
    {
        // Working on a copy keeps the mode change out of the description that DescricaoDoEditor
        // hands out.
        DescricaoTabela d = *DescricaoDoEditor(editor);
        d.modo = ModoEditor::SemEspera;
        delete tela.data();
        tela = new TTabelasAdmin;
        tela->TextoTitulo = texto;
        tela->Editar(d, {});
        return *tela;
    }
    // Walks the whole dataset in its own order and leaves the cursor at the end. The field pointer
    // is used unchecked, so campo must name an existing column.
    QStringList coluna(const QString& campo)
    {
        QStringList valores;
        Dataset& d = tela->Tabela.TabGen;
        for (d.first(); !d.eof(); d.next())
            valores << d.findField(campo)->asString();
        return valores;
    }
    QPointer<TTabelasAdmin> tela;
};

TEST_F(TabelasTrabalhoMaquinaTest, SaldoESalarioLidosDaTabelaDestaMaquina)
{
    struct Caso
    {
        const char* editor;
        const char* direito;
        const char* trabalho;
        const char* insercao;
        const char* campo;
        QStringList ordem;
        QString titulo;
        bool gravar;
    };
    // Rows are inserted out of order on purpose: 'BB 02', 'Caixa', 'BB 01' must come back as BB
    // 01, BB 02, Caixa. The two editors also differ in whether the save button is on.
    const Caso casos[] = {
        {"EditarSaldo",
         "cprimprimirsaldo",
         "tempsaldo",
         "(clienteconta,saldo) values ('BB 02',-5),('Caixa',10),('BB 01',0)",
         "clienteconta",
         {"BB 01", "BB 02", "Caixa"},
         " Saldo de Conta Bancária 12/2026 - 3 Registro(s)",
         false},
        {"EditarVendedorSalario",
         "parlenkorganizersalarioimprimir",
         "temptabsal",
         "(nivel,grupo01) values ('03',3),('01',1),('02',2)",
         "nivel",
         {"01", "02", "03"},
         " Tabela de Salário12/2026 - 3 Registro(s)",
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        // Missing at first: the view creates it on the scratch database, empty.
        EstadoVariaveis().ListaDireitos = {c.direito};
        EXPECT_EQ(abrir(c.editor, "12/2026").Tabela.TabGen.recordCount(), 0);
        EXPECT_EQ(tela->Tabela.TabGen.connection(), &QvDbGlobal().Tmp);
        // Another machine's rows stay out of this one's view.
        QvDbGlobal().Tmp.execute(QString("create table if not exists ") + c.trabalho + "zz like " +
                                 c.trabalho + CodigoMaquina);
        // If this row leaked into the view, coluna would list 'outra' and the title would count 4
        // records instead of 3.
        QvDbGlobal().Tmp.execute(QString("insert into ") + c.trabalho + "zz (" + c.campo +
                                 ") values ('outra')");
        QvDbGlobal().Tmp.execute(QString("insert into ") + c.trabalho + CodigoMaquina + " " + c.insercao);
        // Opened afresh because the rows were inserted after the first window had read the empty
        // table.
        TTabelasAdmin& t = abrir(c.editor, "12/2026");
        EXPECT_EQ(coluna(c.campo), c.ordem);
        EXPECT_EQ(t.windowTitle(), c.titulo);
        EXPECT_TRUE(t.BtImprimir->isEnabled());
        for (QToolButton* b : {t.BtEditar, t.BtIncluir, t.BtExcluir})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(t.BtGravar->isEnabled(), c.gravar);
        // No cell of the grid is edited.
        const QAbstractItemModel* m = t.Grid1->model();
        for (int col = 0; col < m->columnCount(); ++col)
            EXPECT_FALSE(m->flags(m->index(0, col)) & Qt::ItemIsEditable) << col;
        // Without the right the print stays off.
        EstadoVariaveis().ListaDireitos.clear();
        // This replaces the window, so t and m are dead from here on.
        EXPECT_FALSE(abrir(c.editor, {}).BtImprimir->isEnabled());
        QvDbGlobal().Tmp.execute(QString("drop table ") + c.trabalho + "zz");
    }
    // The salary levels print on the landscape listing.
    ASSERT_TRUE(ListagemDe("tabelasalario"));
    EXPECT_EQ(ListagemDe("tabelasalario")->tipo, "vendedorsalario");
}

// The balances show under their captions, the amounts with thousands and two decimals; the
// month and the account's bank details stay out of the grid.
TEST_F(TabelasTrabalhoMaquinaTest, SaldoMostraSuasColunasComLegendaEFormato)
{
    EstadoVariaveis().ListaDireitos = {"cprimprimirsaldo"};
    // Opened once just to have the table created, since SetUp dropped it and the insert below
    // needs it.
    abrir("EditarSaldo", "12/2026");
    QvDbGlobal().Tmp.execute(QString("insert into tempsaldo") + CodigoMaquina +
                             " (clienteconta,mesano,entrada,saldo) values ('Caixa','12/2026',1234.5,-20)");
    TTabelasAdmin& t = abrir("EditarSaldo", "12/2026");
    const QAbstractItemModel* m = t.Grid1->model();
    QStringList legendas;
    for (int col = 0; col < m->columnCount(); ++col)
        legendas << m->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(legendas.mid(0, 3), QStringList({"Nome Conta Corrente ", "Entrada", "Saída"}));
    EXPECT_TRUE(legendas.contains("Sd Conciliado"));
    EXPECT_TRUE(legendas.contains("Saldo Futuro"));
    for (const char* oculta : {"mesano", "Ano/Mês", "nomebanco", "numeroconta", "RECNO", "recno"})
        EXPECT_FALSE(legendas.contains(oculta)) << oculta;
    // 1234.5 must read "1.234,50". A missing caption gives column -1, an invalid index with empty
    // text, so the comparison fails.
    EXPECT_EQ(m->index(0, legendas.indexOf("Entrada")).data().toString(), "1.234,50");
    EXPECT_EQ(m->index(0, legendas.indexOf("Sd Conciliado")).data().toString(), "-20,00");
}

} // namespace
