#include "tables/consultas_f3.h"
#include "tables/ui/grade_tabela.h"
#include "tables/ui/tabelas_admin.h"

#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"
#include "schema/table_registry.h"
#include "support/zefra_test.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/figuras_fast_food.h"
#include "widgets/form_routines.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

class TeclasTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"transpor", "estado", "correio", "cliente", "cfblob", "prisec", "conta"});
        NomeUsuario = "ANA";
        EstadoVariaveis().ListaDireitos = {"enterprisecorreioalterar", "enterprisecorreioincluir"};
    }
    void TearDown() override
    {
        delete tela.data();
        ZefraTest::TearDown();
    }
    // Opens the screen on an editor that does not wait, as the main window does.
    TTabelasAdmin& abrir(const char* editor)
    {
        tela = new TTabelasAdmin;
        tela->Editar(*DescricaoDoEditor(editor), "1");
        return *tela;
    }
    // Puts the grid's cursor on the first row's column showing `campo`.
    void coluna(const QString& campo, int linha = 0)
    {
        auto* m = tela->Modelo();
        for (int i = 0; i < m->columnCount(); ++i)
            if (tela->Tabela.TabGen.field(m->fieldIndex(i)).name().compare(campo, Qt::CaseInsensitive) == 0) {
                tela->Grid1->setCurrentIndex(m->index(linha, i));
                return;
            }
        ADD_FAILURE() << "no column " << campo.toStdString();
    }
    QString campoAtual() const
    {
        return tela->Tabela.TabGen.field(tela->Modelo()->fieldIndex(tela->Grid1->currentIndex().column()))
            .name();
    }
    // F3 on the grid, answered by a user who picks the row whose column holds `valor`.
    void f3(const QString& colunaF3, const QString& valor, int* listadas = nullptr, QString* titulo = nullptr)
    {
        dialogos.whenOpened<TF3AjudaSql>([=](TF3AjudaSql& f) {
            if (listadas)
                *listadas = f.Query.recordCount();
            if (titulo)
                *titulo = f.windowTitle();
            f.Query.locate({colunaF3}, {valor});
            f.DbgF3DblClick();
        });
        QTest::keyClick(tela->Grid1, Qt::Key_F3);
    }
    QPointer<TTabelasAdmin> tela;
};

TEST_F(TeclasTabelaTest, F3NaGradeEscreveOValorEscolhidoNaLinha)
{
    db->exec("insert into estado (codigo,descricao) values ('SP','São Paulo'),('RJ','Rio de Janeiro')");
    db->exec("insert into transpor (nome,uf,uf2) values ('Rápido','','')");
    TTabelasAdmin& t = abrir("EditarTransportadora");
    coluna("uf2");
    int listadas = 0;
    QString titulo;
    f3("codigo", "RJ", &listadas, &titulo);
    EXPECT_EQ(listadas, 2);
    EXPECT_EQ(titulo, "Tabela de Estados");
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("uf2").asString(), "RJ");
    // The row waits in edit for the user to save it.
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Edit);
    t.BtGravar->click();
    EXPECT_EQ(value("select uf2 from transpor"), "RJ");

    // A column without a search ignores F3: no dialog opens, the row stays as it was.
    coluna("nome");
    QTest::keyClick(t.Grid1, Qt::Key_F3);
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Browse);
}

// A double click searches the cell as F3 on the tables of a layout of their own; on the tables
// shown through the general query it searches nothing.
TEST_F(TeclasTabelaTest, DuploCliqueBuscaComoF3NasTabelasDeLayoutProprio)
{
    tabelasVazias({"rateio", "ccustop"});
    EstadoVariaveis().ListaDireitos << "alterarrateio";
    db->exec("insert into estado (codigo,descricao) values ('SP','São Paulo')");
    db->exec("insert into transpor (nome,uf,uf2) values ('Rápido','','')");
    db->exec("insert into ccustop (descricao) values ('Loja'),('Fábrica')");
    db->exec("insert into rateio (empresa,principalratiar) values ('LOJA','')");
    const struct
    {
        const char* editor;
        const char* coluna;
        const char* escolhido; // the dialog's row chosen (its description); empty: no search opens
        const char* escrito;   // what the row's column holds afterwards (the column writes capitals)
        const char* titulo;
    } casos[] = {
        {"EditarRateio", "principalratiar", "Fábrica", "FÁBRICA", "Centro de Resultado Destino"},
        // A dialog opened here would find no answer queued and fail the case.
        {"EditarTransportadora", "uf2", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.editor);
        TTabelasAdmin& t = abrir(c.editor);
        coluna(c.coluna);
        const bool busca = *c.escolhido != 0;
        QString titulo;
        if (busca)
            dialogos.whenOpened<TF3AjudaSql>([&](TF3AjudaSql& f) {
                titulo = f.windowTitle();
                f.Query.locate({"descricao"}, {QString::fromUtf8(c.escolhido)});
                f.DbgF3DblClick();
            });
        t.Grid1DblClick();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(t.Tabela.TabGen.fieldByName(c.coluna).asString(), QString::fromUtf8(c.escrito));
        EXPECT_EQ(t.Tabela.TabGen.state(), busca ? Dataset::State::Edit : Dataset::State::Browse);
        t.BtCancelar->click();
        delete tela.data();
    }
}

TEST_F(TeclasTabelaTest, F3EDuploCliqueNoControleDeCorrespondencia)
{
    db->exec(
        "insert into cliente (fantasia,nome) values ('Farmácia Sol','Sol Ltda'),('Drogaria Lua','Lua SA')");
    // Rows complete enough to be saved: object, carrier and document filled.
    db->exec("insert into correio (usuario,fantasia,objeto,meio,documento,datahoraenvio) values "
             "('ANA','','Carta','Sedex','1',null),('ANA','X','Caixa','Sedex','2','2024-05-01 10:00:00')");
    TTabelasAdmin& t = abrir("EditarCorreio");
    ASSERT_EQ(t.Tabela.TabGen.recordCount(), 2);
    coluna("fantasia");
    const int antes = t.Grid1->currentIndex().column();
    f3("fantasia", "Drogaria Lua");
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("fantasia").asString(), "Drogaria Lua");
    // The chosen customer moves the cursor one column right.
    EXPECT_EQ(t.Grid1->currentIndex().column(), antes + 1);
    t.BtGravar->click();

    // A double click on an empty send cell stamps it with the server's time; a filled one stays.
    ASSERT_TRUE(t.Tabela.TabGen.locate({"objeto"}, {"Carta"}));
    coluna("datahoraenvio", t.Tabela.TabGen.recNo() - 1);
    t.Grid1DblClick();
    EXPECT_FALSE(t.Tabela.TabGen.fieldByName("datahoraenvio").asString().isEmpty());
    t.BtGravar->click();
    EXPECT_EQ(count("select count(*) from correio where objeto='Carta' and datahoraenvio is not null"), 1);
    ASSERT_TRUE(t.Tabela.TabGen.locate({"objeto"}, {"Caixa"}));
    coluna("datahoraenvio", t.Tabela.TabGen.recNo() - 1);
    t.Grid1DblClick();
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Browse);
    EXPECT_EQ(value("select datahoraenvio from correio where objeto='Caixa'"), "2024-05-01 10:00:00");
    // The confirmation cell names who confirmed.
    coluna("datahoraconfirmacao", t.Tabela.TabGen.recNo() - 1);
    t.Grid1DblClick();
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("quemconfirmou").asString(), "ANA");
    t.BtCancelar->click();
}

TEST_F(TeclasTabelaTest, TeclasDaGrade)
{
    db->exec("insert into transpor (nome,uf) values ('Rápido','SP'),('Lento','RJ')");
    TTabelasAdmin& t = abrir("EditarTransportadora");
    Dataset& d = t.Tabela.TabGen;
    // Ctrl+Delete never deletes a row.
    coluna("nome");
    QTest::keyClick(t.Grid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count("select count(*) from transpor"), 2);
    // Enter before the last column moves right; in the last column it saves the row and goes back
    // to the first column.
    coluna("nome");
    const int primeira = t.Grid1->currentIndex().column();
    QTest::keyClick(t.Grid1, Qt::Key_Return);
    EXPECT_EQ(t.Grid1->currentIndex().column(), primeira + 1);
    t.Grid1->setCurrentIndex(t.Modelo()->index(0, t.Modelo()->columnCount() - 1));
    t.Tabela.Alterar();
    d.fieldByName("placa").setValue(QString("ABC1D23"));
    QTest::keyClick(t.Grid1, Qt::Key_Return);
    EXPECT_EQ(d.state(), Dataset::State::Browse);
    EXPECT_EQ(t.Grid1->currentIndex().column(), 0);
    EXPECT_EQ(count("select count(*) from transpor where placa='ABC1D23'"), 1);
    // Insert starts a new row; Up while inserting drops it.
    QTest::keyClick(t.Grid1, Qt::Key_Insert);
    EXPECT_EQ(d.state(), Dataset::State::Insert);
    QTest::keyClick(t.Grid1, Qt::Key_Up);
    EXPECT_EQ(d.state(), Dataset::State::Browse);
    EXPECT_EQ(d.recordCount(), 2);
    // Esc while a row is being edited keeps the screen; while browsing it closes the filter
    // panel first, then the screen.
    t.show();
    t.Tabela.Alterar();
    QTest::keyClick(t.Grid1, Qt::Key_Escape);
    EXPECT_TRUE(t.isVisible());
    t.BtCancelar->click();
    t.PnFiltrar->show();
    QTest::keyClick(t.Grid1, Qt::Key_Escape);
    EXPECT_FALSE(t.PnFiltrar->isVisible());
    EXPECT_TRUE(t.isVisible());
    QTest::keyClick(t.Grid1, Qt::Key_Escape);
    EXPECT_TRUE(tela.isNull() || !tela->isVisible());
}

// The button bar answers its Alt letters from the grids and from the screen's edits alike, each
// only while its button is on; F1 opens the help from anywhere on the screen.
TEST_F(TeclasTabelaTest, AtalhosDaBarraComAlt)
{
    db->exec("insert into cliente (fantasia,nome) values ('Sol','Sol Ltda'),('Lua','Lua SA')");
    db->exec("insert into correio (usuario,fantasia,objeto,meio,documento) values "
             "('ANA','Sol','Carta','Sedex','1'),('ANA','Lua','Caixa','Sedex','2')");
    TTabelasAdmin& t = abrir("EditarCorreio");
    Dataset& d = t.Tabela.TabGen;
    t.show();
    ASSERT_TRUE(t.BtFiltro->isEnabled());
    QTest::keyClick(t.Grid1, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(t.PnFiltrar->isVisible());
    // Open already: the filter is not started again (its first field keeps what was typed).
    QLineEdit* primeiro = t.PnFiltrar->findChildren<QLineEdit*>().value(0);
    ASSERT_NE(primeiro, nullptr);
    primeiro->setFocus();
    QTest::keyClick(primeiro, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(t.PnFiltrar->isVisible());
    t.SaidaFiltrar->click();

    // Alt+S saves the row being edited; Alt+L drops an edit; both from the grid.
    coluna("objeto");
    t.Tabela.Alterar();
    d.fieldByName("objeto").setValue(QString("Envelope"));
    ASSERT_TRUE(t.BtGravar->isEnabled());
    QTest::keyClick(t.Grid1, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(d.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from correio where objeto='Envelope'"), 1);
    t.Tabela.Alterar();
    d.fieldByName("objeto").setValue(QString("Pacote"));
    QTest::keyClick(t.Grid1, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(d.state(), Dataset::State::Browse);
    EXPECT_EQ(count("select count(*) from correio where objeto='Pacote'"), 0);

    // Alt+E does nothing while the delete button is off; Ctrl+Delete never deletes.
    ASSERT_FALSE(t.BtExcluir->isEnabled());
    QTest::keyClick(t.Grid1, Qt::Key_E, Qt::AltModifier);
    QTest::keyClick(t.DbgQuery, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count("select count(*) from correio"), 2);

    // F1 from the grid asks for the program's help (absent here: the user is told so).
    QTest::keyClick(t.Grid1, Qt::Key_F1);
    EXPECT_TRUE(mensagens->saw("arquivo de ajuda"));
}

// The status bar shows the keyboard's Caps Lock and Num Lock state beside the editing mode, and
// shows it again at each key.
TEST_F(TeclasTabelaTest, BarraDeStatusMostraOTeclado)
{
    TTabelasAdmin& t = abrir("EditarCorreio");
    auto* caps = t.BarraStatus->findChild<QLabel*>("Painel1");
    auto* num = t.BarraStatus->findChild<QLabel*>("Painel2");
    ASSERT_TRUE(caps && num);
    EXPECT_EQ(caps->text(), CapsLockLigado() ? "MAIÚSCULAS" : "minúsculas");
    EXPECT_EQ(num->text(), NumLockLigado() ? "NUM" : "");
    caps->clear();
    QTest::keyClick(t.Grid1, Qt::Key_Right);
    EXPECT_EQ(caps->text(), CapsLockLigado() ? "MAIÚSCULAS" : "minúsculas");
    // The mode keeps its panel in the same bar.
    EXPECT_EQ(t.Status->parentWidget(), static_cast<QWidget*>(t.BarraStatus));
}

// The box being typed in is light yellow and a read-only one grey; leaving a box gives it back the
// window's colour, or grey when it is read-only.
TEST_F(TeclasTabelaTest, CoresDaCaixaAoEntrarESair)
{
    TTabelasAdmin& t = abrir("EditarCorreio");
    t.show();
    QApplication::setActiveWindow(&t);
    t.BtFiltro->click();
    QList<QLineEdit*> caixas;
    for (QLineEdit* c : t.PnFiltrar->findChildren<QLineEdit*>())
        if (c->isVisible() && c->inputMask().isEmpty())
            caixas << c;
    ASSERT_GE(caixas.size(), 2);
    QLineEdit* primeira = caixas.at(0);
    QLineEdit* segunda = caixas.at(1);
    const auto fundo = [](QWidget* w) { return w->palette().color(QPalette::Base); };
    const QColor branco = QApplication::palette().color(QPalette::Base);
    primeira->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), primeira);
    EXPECT_EQ(fundo(primeira), QColor(255, 255, 128));
    segunda->setReadOnly(true);
    segunda->setFocus();
    EXPECT_EQ(fundo(primeira), branco);
    EXPECT_EQ(fundo(segunda), QColor(200, 200, 200));
    primeira->setFocus();
    EXPECT_EQ(fundo(segunda), QColor(200, 200, 200));
    t.SaidaFiltrar->click();
}

// With the messenger in use on this workstation its window is brought forward as the screen is
// made; without the option it is left as it is.
TEST_F(TeclasTabelaTest, MensageiroTrazidoParaFrenteAoCriar)
{
    for (const bool ativo : {false, true}) {
        SCOPED_TRACE(ativo);
        QWidget mensageiro;
        mensageiro.setObjectName("TropperUsuario");
        mensageiro.showMinimized();
        if (ativo)
            EstadoVariaveis().ListaConfigLocal << "troperativo";
        delete tela.data();
        abrir("EditarCorreio");
        EXPECT_EQ(mensageiro.isMinimized(), !ativo);
        EstadoVariaveis().ListaConfigLocal.removeAll("troperativo");
        delete tela.data();
    }
}

// A right click on a button of the bar or on a panel's caption opens the help at that control's
// topic: the help file is looked for (absent here: the user is told so, once per click).
TEST_F(TeclasTabelaTest, BotaoDireitoAbreAAjudaDoControle)
{
    TTabelasAdmin& t = abrir("EditarCorreio");
    t.show();
    auto* legenda = t.PnImprimir->findChild<QLabel*>("LbImprimir");
    ASSERT_NE(legenda, nullptr);
    for (QWidget* w : std::initializer_list<QWidget*>{t.BtSaida, t.BtRefresh, legenda}) {
        const int antes = mensagens->count();
        QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(2, 2), w->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(w, &clique);
        ASSERT_EQ(mensagens->count(), antes + 1) << w->objectName().toStdString();
        EXPECT_TRUE(mensagens->last().text.contains("arquivo de ajuda")) << w->objectName().toStdString();
    }
    EXPECT_TRUE(t.isVisible());
}

// Down on an empty grid starts its first row, as Insert does, only for a user who may include;
// on a table with rows Down at the last row adds none.
TEST_F(TeclasTabelaTest, DescerNaGradeVaziaComecaAPrimeiraLinha)
{
    TTabelasAdmin& t = abrir("EditarCorreio");
    ASSERT_TRUE(t.BtIncluir->isEnabled());
    QTest::keyClick(t.Grid1, Qt::Key_Down);
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Insert);
    t.BtCancelar->click();
    EXPECT_EQ(t.Tabela.TabGen.recordCount(), 0);

    EstadoVariaveis().ListaDireitos = {"enterprisecorreioalterar"};
    delete tela.data();
    TTabelasAdmin& s = abrir("EditarCorreio");
    ASSERT_FALSE(s.BtIncluir->isEnabled());
    QTest::keyClick(s.Grid1, Qt::Key_Down);
    EXPECT_EQ(s.Tabela.TabGen.state(), Dataset::State::Browse);

    db->exec("insert into transpor (nome,uf) values ('Rápido','SP'),('Lento','RJ')");
    delete tela.data();
    TTabelasAdmin& r = abrir("EditarTransportadora");
    r.Grid1->setCurrentIndex(r.Modelo()->index(1, 0));
    QTest::keyClick(r.Grid1, Qt::Key_Down);
    EXPECT_EQ(r.Tabela.TabGen.state(), Dataset::State::Browse);
    EXPECT_EQ(r.Tabela.TabGen.recordCount(), 2);
}

// The filter, print and clone panels are dragged with the left button by their body or their
// title: released, the panel stands moved by the mouse's travel; another button moves nothing.
TEST_F(TeclasTabelaTest, PaineisArrastadosPeloCorpoOuPeloTitulo)
{
    TTabelasAdmin& t = abrir("EditarTransportadora");
    t.resize(900, 600);
    t.show();
    const auto arrastar = [](QWidget* pega, QPoint viagem, Qt::MouseButton botao = Qt::LeftButton) {
        const QPoint local(5, 5);
        const QPoint global = pega->mapToGlobal(local);
        QMouseEvent aperta(QEvent::MouseButtonPress, local, global, botao, botao, Qt::NoModifier);
        QCoreApplication::sendEvent(pega, &aperta);
        QMouseEvent move(QEvent::MouseMove, local + viagem, global + viagem, Qt::NoButton, botao,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(pega, &move);
        QMouseEvent solta(QEvent::MouseButtonRelease, local + viagem, global + viagem, botao, Qt::NoButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(pega, &solta);
    };
    QWidget* tituloFiltro = t.PnFiltrar->findChild<QLabel*>("LbTituloFiltrar");
    QWidget* tituloImprimir = t.PnImprimir->findChild<QLabel*>("LbImprimir");
    ASSERT_TRUE(tituloFiltro && tituloImprimir);
    const std::pair<QWidget*, QWidget*> casos[] = {{t.PnFiltrar, t.PnFiltrar},
                                                   {t.PnFiltrar, tituloFiltro},
                                                   {t.PnImprimir, tituloImprimir},
                                                   {t.PnClonar, t.PnClonar}};
    for (const auto& [painel, pega] : casos) {
        SCOPED_TRACE(pega->objectName().toStdString());
        painel->show();
        const QPoint antes = painel->pos();
        arrastar(pega, {30, 20});
        EXPECT_EQ(painel->pos(), antes + QPoint(30, 20));
        arrastar(pega, {40, 40}, Qt::RightButton);
        EXPECT_EQ(painel->pos(), antes + QPoint(30, 20));
        painel->hide();
    }
}

// Esc typed in the print panel's list of listings hides the panel and leaves the screen open;
// the next Esc on the grid closes the screen.
TEST_F(TeclasTabelaTest, EscNaListaDeListagensFechaSoOPainel)
{
    DescricaoTabela d = *DescricaoDoEditor("EditarTransportadora");
    d.tiposListagem = {"Listagem Sintética", "Listagem Analítico"};
    tela = new TTabelasAdmin;
    tela->Editar(d, "1");
    TTabelasAdmin& t = *tela;
    t.show();
    t.BtImprimir->setEnabled(true);
    t.ImprimirClick();
    ASSERT_TRUE(t.PnImprimir->isVisible());
    QTest::keyClick(t.CbTipoListagem, Qt::Key_Escape);
    EXPECT_FALSE(t.PnImprimir->isVisible());
    EXPECT_TRUE(t.isVisible());
    QTest::keyClick(t.Grid1, Qt::Key_Escape);
    EXPECT_TRUE(tela.isNull() || !tela->isVisible());
}

TEST_F(TeclasTabelaTest, PontoViraVirgulaSoEmColunaDeNumero)
{
    tabelasVazias({"margem"});
    db->exec("insert into margem (margeminicio,margemfim,comissao,recno) values (1,2,3,1)");
    db->exec("insert into transpor (nome) values ('Rápido')");
    struct Caso
    {
        const char* editor;
        const char* coluna;
        QString esperado;
    };
    for (const Caso& c :
         {Caso{"EditarMargem", "comissao", "1,5"}, Caso{"EditarTransportadora", "nome", "1.5"}}) {
        abrir(c.editor);
        coluna(c.coluna);
        const QModelIndex i = tela->Grid1->currentIndex();
        QStyleOptionViewItem opcao;
        QWidget* editor = tela->Grid1->itemDelegate()->createEditor(tela->Grid1->viewport(), opcao, i);
        auto* caixa = qobject_cast<QLineEdit*>(editor);
        ASSERT_TRUE(caixa) << c.editor;
        caixa->clear();
        QTest::keyClicks(caixa, "1.5");
        EXPECT_EQ(caixa->text(), c.esperado) << c.editor;
        delete editor;
        delete tela.data();
    }
}

TEST_F(TeclasTabelaTest, ConsultasMontadasDaLinha)
{
    // The kit's product search: one kind per option that is on, then the kit's company.
    struct Caso
    {
        QStringList opcoes;
        QString empresa;
        QString condicao;
    };
    const Caso casos[] = {
        {{}, {}, {}},
        {{}, "LOJA", " where empresa='LOJA'"},
        {{"kitexibirservico", "kitexibirproduto", "kitexibirmatprima", "kitexibirlocacao"},
         "LOJA",
         " where (tipoproduto='Serviço' or  tipoproduto='produto' or  tipoproduto='matéria prima' or  "
         "tipoproduto='locação') and empresa='LOJA'"},
        {{"kitexibirproduto"}, {}, " where ( tipoproduto='produto')"},
    };
    for (const Caso& c : casos) {
        db->exec("delete from cfblob");
        for (const QString& o : c.opcoes)
            db->exec("insert into cfblob (nome,status) values ('" + o + "','T')");
        EXPECT_EQ(CondicaoProdutoKit(c.empresa), c.condicao) << c.opcoes.join(",").toStdString();
    }

    // A row value with a quote and a backslash goes into the search's condition as text.
    Dataset linha(&QvDbGlobal().Rede, "linha");
    linha.setSql("select 'D''Ávila \\\\' as empresa, 'Centro' as principalratiar");
    linha.open();
    const ConsultaF3Tabela* tanque = ConsultaF3De("bomba", "tanque");
    ASSERT_TRUE(tanque);
    const ConsultaF3Pronta p = PrepararConsultaF3(*tanque, linha);
    EXPECT_EQ(p.condicao, " where empresa=" + ColocarAspas("D'Ávila \\"));
    EXPECT_EQ(count("select count(*) from (select 'D''Ávila \\\\' as empresa) x" + p.condicao), 1);
    // The group's companies come from this machine's list on the scratch database.
    const ConsultaF3Pronta g = PrepararConsultaF3(*ConsultaF3De("conta", "empresa"), linha);
    EXPECT_EQ(g.alvo, "tempempresav" + CodigoMaquina);
    EXPECT_EQ(g.conexao, "tmp");
    // The destination account lists the result centre's accounts only when it has some.
    const ConsultaF3Tabela* destino = ConsultaF3De("rateio", "secundarioratiar");
    EXPECT_EQ(PrepararConsultaF3(*destino, linha).alvo, "ccustos");
    db->exec("insert into prisec (principal,secundario) values ('Centro','Aluguel')");
    const ConsultaF3Pronta r = PrepararConsultaF3(*destino, linha);
    EXPECT_EQ(r.alvo, "prisec");
    EXPECT_EQ(r.condicao, " where principal='Centro'");
    EXPECT_FALSE(ConsultaF3De("transpor", "nome"));
    EXPECT_TRUE(ConsultaF3De("motivo", "qualquer"));
}

} // namespace

// A bank account's boleto layout and remittance layout are chosen from their lists (the rule of
// the column refuses anything typed): a new installation can set its account's CNAB at all.
TEST_F(TeclasTabelaTest, LayoutsDaContaEscolhidosNaLista)
{
    db->exec("insert into conta (clienteconta,ativa,tipo) values ('BANCO','S','C')");
    EstadoVariaveis().ListaDireitos << "cpralterarconta";
    TTabelasAdmin& t = abrir("EditarConta");
    struct Caso
    {
        const char* coluna;
        QStringList itens;
        const char* escolhido;
    };
    for (const Caso& c :
         {Caso{"layoutcnab", {" ", "400", "240"}, "400"},
          Caso{"layoutboleto", {"", "lPadrao", "lCarne", "lFatura", "lPadraoEntrega"}, "lCarne"}}) {
        SCOPED_TRACE(c.coluna);
        coluna(c.coluna);
        const QModelIndex i = t.Grid1->currentIndex();
        QStyleOptionViewItem opcao;
        std::unique_ptr<QWidget> editor(t.Grid1->itemDelegate()->createEditor(t.Grid1->viewport(), opcao, i));
        auto* lista = qobject_cast<QComboBox*>(editor.get());
        ASSERT_TRUE(lista) << "the cell opens no list: "
                           << (editor ? editor->metaObject()->className() : "none") << " "
                           << mensagens->count();
        QStringList itens;
        for (int k = 0; k < lista->count(); ++k)
            itens << lista->itemText(k);
        EXPECT_EQ(itens, c.itens);
        lista->setCurrentText(QString::fromLatin1(c.escolhido));
        t.Grid1->itemDelegate()->setModelData(lista, t.Modelo(), i);
        EXPECT_EQ(t.Tabela.TabGen.fieldByName(c.coluna).asString(), c.escolhido);
    }
    EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    t.BtGravar->click();
    EXPECT_EQ(value("select concat(layoutcnab,'|',layoutboleto) from conta"), "400|lCarne");
}

// A column that only F3 may change refuses what is typed, and takes what its lookup chose.
TEST_F(TeclasTabelaTest, ColunaSoPorF3TomaAEscolhaDaConsulta)
{
    tabelasVazias({"banco"});
    db->exec("insert into banco (codigo,descricao) values ('237','BRADESCO'),('341','ITAU')");
    db->exec("insert into conta (clienteconta,ativa,tipo) values ('BANCO','S','C')");
    EstadoVariaveis().ListaDireitos << "cpralterarconta";
    TTabelasAdmin& t = abrir("EditarConta");
    coluna("nomebanco");
    f3("descricao", "ITAU");
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("nomebanco").asString(), "ITAU");
    EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    // Typed, the column still refuses.
    EXPECT_THROW(t.Tabela.TabGen.fieldByName("nomebanco").setAsString("BRADESCO"), SilentAbort);
    EXPECT_TRUE(mensagens->saw("este campo só pode ser alterado por F3"));
    EXPECT_EQ(t.Tabela.TabGen.fieldByName("nomebanco").asString(), "ITAU");
    t.BtGravar->click();
    EXPECT_EQ(value("select nomebanco from conta"), "ITAU");
}

// The account's boleto data stays out of its grid and shows on the complementary page under the
// captions of the account's screen.
TEST_F(TeclasTabelaTest, DadosDeCobrancaDaContaNaPaginaComplementar)
{
    db->exec("insert into conta (clienteconta,ativa,tipo,nomecedente) values ('BANCO','S','C','LOJA LTDA')");
    TTabelasAdmin& t = abrir("EditarConta");
    QStringList titulos;
    for (int c = 0; c < t.Modelo()->columnCount(); ++c)
        titulos << t.Modelo()->headerData(c, Qt::Horizontal).toString();
    for (const char* crua : {"nomecedente", "codigocedente", "nossonumero", "cpfcnpj", "diaslimiteretorno"})
        EXPECT_FALSE(titulos.contains(QString::fromLatin1(crua)))
            << crua << ": " << titulos.join("|").toStdString();
    const struct
    {
        size_t caixa;
        const char* legenda;
    } paginas[] = {{0, "Nome Cedente"},
                   {2, "Cód Cedente+Cód Cart+Cód Prod+Var Carteira"},
                   {24, "Nosso Número"},
                   {18, "CPF / CNPJ"},
                   {34, "Dias baixa/devolução"}};
    for (const auto& p : paginas) {
        ASSERT_TRUE(t.Lb[p.caixa]) << p.legenda;
        EXPECT_EQ(t.Lb[p.caixa]->text(), QString::fromUtf8(p.legenda));
    }
    EXPECT_EQ(t.Db[0]->text(), "LOJA LTDA");
}

namespace {

// A food-service picture is numbered after the pictures the program draws itself: the first one a
// shop adds takes the number after them, the next one the number after the greatest kept.
TEST_F(TeclasTabelaTest, UmaFiguraNovaDoFastFoodVemDepoisDasDoSistema)
{
    for (const char* rotina : {"CriaImgFastFood", "CriaImgGrupoFastFood"})
        ASSERT_TRUE(CriarTabelaRegistrada(rotina, &QvDbGlobal().Rede)) << rotina;
    struct Caso
    {
        const char* editor;
        const char* tabela;
        int proprias;
    };
    const Caso casos[] = {{"EditarImgFastFood", "imgfastfood", int(FigurasAlimentosBase().size())},
                          {"EditarImgGrupoFastFood", "imggrupofastfood", int(FigurasGruposBase().size())}};
    // The picture editors are modal: each is driven while it is open.
    const auto primeiraNova = [&](const char* editor) {
        int numero = -1;
        bool vista = false;
        dialogos.whenOpened<TTabelasAdmin>([&](TTabelasAdmin& w) {
            vista = true;
            w.BtIncluir->click();
            EXPECT_EQ(w.Tabela.TabGen.state(), Dataset::State::Insert);
            numero = int(w.Tabela.TabGen.fieldByName("imfast").asInteger());
            w.BtCancelar->click();
            w.close();
        });
        (new TTabelasAdmin)->Editar(*DescricaoDoEditor(editor), "1");
        EXPECT_TRUE(vista);
        return numero;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.editor);
        db->exec(QString("delete from ") + c.tabela);
        EXPECT_EQ(primeiraNova(c.editor), c.proprias) << "the table holds no picture";
        db->exec(QString("insert into ") + c.tabela + " (imfast) values (" + QString::number(c.proprias + 4) +
                 ")");
        EXPECT_EQ(primeiraNova(c.editor), c.proprias + 5);
    }
}

} // namespace

namespace {

// The bar's buttons carry their captions and the hints that tell their keys.
TEST(BarraTabelaTest, CadaBotaoTemSuaLegendaESuaDica)
{
    TTabelasAdmin tela;
    struct Caso
    {
        const char* botao;
        const char* legenda;
        const char* dica;
    };
    const Caso casos[] = {
        {"BtExcluir", "&Excluir", "Excluir dados ( Alt + &E )"},
        {"BtCancelar", "Cance&La", "Cancelar última alteração ( Alt + L )"},
        {"BtIncluir", "Incluir", "Incluir ítem ( insert )"},
        {"BtGravar", "&Salvar", "Salvar Registro ( Alt + &S )"},
        {"BtImprimir", "&Preview", "Preview de Impressão ( Alt + P )"},
        {"BtEditar", "Alterar", "Editar ou alterar dados"},
        {"BtFiltro", "&Filtro", "Filtrar"},
        {"BtClonar", "Clonar", "Clonar registro"},
        {"BtSaida", "Saída", "Saída ( esc )"},
        {"BtBloqueio", "Bloqueio", "Bloquear acesso de usuários"},
        {"BtValidar", "Validar", "Validar erros detectados pelo sistema"},
        {"BtGeraNumero", "Gerar Números", "Cria Númeração em função da Faixa Informada"},
    };
    for (const Caso& c : casos) {
        const auto* b = tela.findChild<QToolButton*>(c.botao);
        ASSERT_NE(b, nullptr) << c.botao;
        EXPECT_EQ(b->text(), c.legenda) << c.botao;
        EXPECT_EQ(b->toolTip(), c.dica) << c.botao;
    }
}

} // namespace

namespace {

// A double click on a system message about a product asks the product registry for that record
// (the products' area opens it on its fiscal page); a message about another screen asks nothing.
TEST_F(TeclasTabelaTest, DuploCliqueNaMensagemDeProdutoAbreOCadastro)
{
    tabelasVazias({"sysint"});
    db->exec(
        "insert into sysint (descricaotela,id_erro,id_registro) values ('Cliente',1,9),('ESTOQUE',1,42)");
    QStringList pedidos;
    RegistrarAbridorDocumento("TEstoqueCadastro", [&](const PedidoDocumento& p) { pedidos << p.registro; });
    TTabelasAdmin& t = abrir("EditarSysInt");
    ASSERT_TRUE(t.Tabela.TabGen.locate({"id_registro"}, {"9"}));
    t.Grid1DblClick();
    EXPECT_TRUE(pedidos.isEmpty());
    ASSERT_TRUE(t.Tabela.TabGen.locate({"id_registro"}, {"42"}));
    t.Grid1DblClick();
    EXPECT_EQ(pedidos, QStringList({"42"}));
    EXPECT_EQ(t.Tabela.TabGen.state(), Dataset::State::Browse);
}

} // namespace
