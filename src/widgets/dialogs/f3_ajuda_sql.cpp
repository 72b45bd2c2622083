/*
 * Looks up a row of a table and hands one of its values back to a control, a dataset field or the
 * caller. VerTabelaNovoSql describes the search in consulta_, opens it into Query and runs the
 * dialog. Up to four boxes each search one column: eventFilter turns focus and keys into new
 * queries, and MontaTelaSql lays the grid out after each. Every path that hands a value over ends
 * in DbgF3DblClick, which writes the target and sets Resultado. Box i, label i, width i and
 * consulta_.colunas[i] belong together.
 */
#include "widgets/dialogs/f3_ajuda_sql.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/botoes_dialogo.h"
#include "widgets/pictures.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/geral_teclado.h"
#include "widgets/window_helpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// A column's name as the result set names it ("estoque.codigo" is "codigo").
QString NomeNoResultado(const QString& coluna)
{
    // A name without a dot comes back whole.
    return coluna.section(u'.', -1);
}
} // namespace

TF3AjudaSql::TF3AjudaSql(QWidget* parent) : QDialog(parent)
{
    setObjectName("F3AjudaSql");
    setWindowTitle("F3");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint);
    PnF2 = new QFrame(this);
    PnF2->setObjectName("PnF2");
    // Stays hidden until MontaTelaSql runs; showEvent does nothing while it is.
    PnF2->hide();
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(PnF2);

    auto* caixas = new QGridLayout;
    const char* nomes[] = {"EditF2", "EditF2Aux", "EditF2Aux1", "EditF2Aux2"};
    std::array<QLineEdit*, 4> edits{};
    for (int i = 0; i < 4; ++i) {
        Rotulos[i] = new QLabel(PnF2);
        edits[i] = new QLineEdit(PnF2);
        edits[i]->setObjectName(nomes[i]);
        // The box's Enter is dealt with in eventFilter, where it searches and then takes the row.
        edits[i]->setProperty("enterProprio", true);
        edits[i]->installEventFilter(this);
        Rotulos[i]->hide();
        edits[i]->hide();
        caixas->addWidget(Rotulos[i], 0, i);
        caixas->addWidget(edits[i], 1, i);
    }
    EditF2 = edits[0];
    EditF2Aux = edits[1];
    EditF2Aux1 = edits[2];
    EditF2Aux2 = edits[3];

    DbgF3 = new ctrlTDBGrid(PnF2);
    DbgF3->setObjectName("DbgF3");
    DbgF3->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgF3->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgF3->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgF3->setProperty("enterProprio", true);
    DbgF3->installEventFilter(this);
    modelo_ = new DatasetModel(Query, this);
    DbgF3->setModel(modelo_);
    // Must come after setModel, which gives the grid a new selection model. ValorRetorno reads the
    // current record of Query, not the grid, so the two have to move together.
    modelo_->followSelection(DbgF3->selectionModel());

    BtSiga = BotaoDialogo(PnF2, "BtSiga", "&Siga", "Transfere o mais parecido em foco (Alt + S ou Enter)",
                          "siga32");
    BtAceitar = BotaoDialogo(PnF2, "BtAceitar", "&Aceite", "Aceitar o que foi digitado (Alt + A)", "baixa32");
    BtEditar = BotaoDialogo(PnF2, "BtEditar", "&Editar", "Editar tableta (Alt + E)", "alterar32");
    BtSaida = BotaoDialogo(PnF2, "BtSaida", "Esc", "Abortar e Sair (Esc)", "saida32");
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {BtSiga, BtAceitar, BtEditar, BtSaida})
        rodape->addWidget(b);

    auto* painel = new QVBoxLayout(PnF2);
    painel->addLayout(caixas);
    painel->addWidget(DbgF3, 1);
    painel->addLayout(rodape);

    connect(BtSiga, &QPushButton::clicked, this, [this] { DbgF3DblClick(); });
    connect(BtAceitar, &QPushButton::clicked, this, [this] {
        AceitaClick();
        // With no editor to open the button would seem to do nothing: the user is told that the
        // typed text is what "Siga" now hands over.
        if (!BtEditar->isEnabled())
            MostrarMensagem(NomeUsuario + ", o texto digitado [" + EditF2->text().trimmed() +
                                "] foi aceito, tecle Siga para levá-lo.",
                            "Atenção", "OK");
    });
    connect(BtEditar, &QPushButton::clicked, this, [this] { EditarClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { SaidaF2Click(); });
    // A click copies the row's value into the first box, so that the value handed over is the same
    // whether AceitarDigitado is set or not.
    connect(DbgF3, &QAbstractItemView::clicked, this,
            [this](const QModelIndex&) { EditF2->setText(ValorRetorno()); });
    connect(DbgF3, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (duploClique_)
            DbgF3DblClick();
    });

    AjustarTela(this);
    // While this is false the row in focus is handed over; AceitaClick and Enter set it, and then
    // the text of EditF2 counts.
    AceitarDigitado = false;
}

QLineEdit* TF3AjudaSql::caixa(int i) const
{
    const std::array<QLineEdit*, 4> c{EditF2, EditF2Aux, EditF2Aux1, EditF2Aux2};
    return c.at(i);
}

// Gives -1 for an object that is not a search box; eventFilter relies on it to tell the boxes from
// the grid.
int TF3AjudaSql::indiceCaixa(QObject* objeto) const
{
    for (int i = 0; i < 4; ++i)
        if (objeto == caixa(i))
            return i;
    return -1;
}

// The order matters: names are checked before they go into a query, and the rights, widths and
// target are stored before abrir, since the layout already uses the widths. Returns an empty text
// when a name is invalid, without opening the dialog.
QString TF3AjudaSql::VerTabelaNovoSql(const QString& tabela, const QString& conexao, const QString& coluna1,
                                      const QString& coluna2, const QString& coluna3, const QString& titulo,
                                      int largura1, int largura2, int largura3, int larguraBase,
                                      const CampoAlvo& campo, const QString& colunaRetorno,
                                      const QString& condicao, QWidget* controle, const QString& colunaExtra,
                                      bool duploClique, const QString& edicao, const QString& direito,
                                      const QString& coluna4, int largura4)
{
    // Lower case here lets EditarClick compare the table name with plain lower-case text.
    consulta_.tabela = tabela.toLower();
    consulta_.colunas = {coluna1, coluna2, coluna3, coluna4};
    consulta_.condicao = condicao;
    consulta_.extra = colunaExtra.isEmpty() ? QString() : consulta_.tabela + "." + colunaExtra;
    // The value handed back is read from the row in focus: a returned column the list does not
    // show (a supplier's id behind its name) is listed hidden, as the extra column is.
    if (consulta_.extra.isEmpty() && !colunaRetorno.trimmed().isEmpty() &&
        std::none_of(consulta_.colunas.begin(), consulta_.colunas.end(), [&colunaRetorno](const QString& c) {
            return !c.isEmpty() && NomeNoResultado(c).compare(NomeNoResultado(colunaRetorno.trimmed()),
                                                              Qt::CaseInsensitive) == 0;
        }))
        consulta_.extra = consulta_.tabela + "." + colunaRetorno.trimmed();
    const QStringList invalidos = consulta_.nomesInvalidos();
    if (!invalidos.isEmpty()) {
        OpcoesMensagem o;
        o.cor = Vermelho;
        MostrarMensagem(NomeUsuario + ", a consulta [" + titulo +
                            "] pede nomes de tabela ou coluna inválidos [" + invalidos.join(", ") + "] !!!",
                        "Atenção", "OK", o);
        return {};
    }
    duploClique_ = duploClique;
    conexao_ = ConexaoDaPalavra(conexao);

    // The right asked for is kept even when the user lacks it. In that case neither branch below
    // runs: the button is left as it was, direitoEdicao_ is not set, and EditarClick passes
    // direitoPedido_ to the editor.
    direitoPedido_ = edicao.isEmpty() ? QString() : direito;
    if (!edicao.isEmpty() && TemDireito(direito, false)) {
        BtEditar->setToolTip(titulo);
        BtEditar->setEnabled(true);
        direitoEdicao_ = direito;
    } else if (edicao.isEmpty()) {
        BtEditar->setToolTip("Acesso a Tabela");
        BtEditar->setEnabled(false);
    }
    larguras_ = {largura1, largura2, largura3, largura4};
    // The column widths are percentages of this base, which is 250 when the caller gives none.
    larguraBase_ = larguraBase > 0 ? larguraBase : 250;
    colunaRetorno_ = colunaRetorno;
    campo_ = campo;
    controle_ = controle;
    for (int i = 0; i < 4; ++i) {
        const bool dada = !consulta_.colunas[i].isEmpty();
        Rotulos[i]->setText(dada ? consulta_.colunas[i] : QString());
        Rotulos[i]->setVisible(dada);
        caixa(i)->setVisible(dada);
    }

    abrir(consulta_.inicial(), 0);
    setWindowTitle(titulo);

    if (Field* f = campo_.campo()) {
        // A field holding a positive number, say 12, does not put "12" in the box: the first
        // column of the first row listed is shown instead. Any other content is shown as it is.
        if (TextoParaInteiro(f->asString()) > 0) {
            if (Query.active() && !Query.isEmpty()) {
                Query.first();
                EditF2->setText(Query.field(0).asString());
            }
        } else {
            EditF2->setText(f->asString());
        }
    } else {
        EditF2->setText(TextoDoControle(controle_));
    }
    MontaTelaSql(0);
    ExecModal(*this);
    return Resultado;
}

void TF3AjudaSql::abrir(const QString& sql, int coluna)
{
    AbrirSql(Query, conexao_, sql);
    MontaTelaSql(coluna);
}

void TF3AjudaSql::MontaTelaSql(int coluna)
{
    const int larguraGrade = larguraBase_ + 50;
    DbgF3->setMinimumWidth(larguraGrade);
    PnF2->setVisible(true);
    // An empty first box means nothing has been typed there, so the list starts at its top.
    if (EditF2->text().isEmpty() && Query.active())
        Query.first();
    const int colunas = modelo_->columnCount();
    const QString extra = NomeNoResultado(consulta_.extra).toUpper();
    std::array<int, 4> largurasColuna{};
    for (int c = 0; c < colunas; ++c) {
        const QString nome = modelo_->headerData(c, Qt::Horizontal).toString().toUpper();
        // The extra column is hidden only in the last position; an earlier column of the same name
        // is one the caller asked to see.
        DbgF3->setColumnHidden(c, !extra.isEmpty() && nome == extra && c >= colunas - 1);
        for (int k = 0; k < 4; ++k) {
            if (!consulta_.colunas[k].isEmpty() &&
                nome == MaiusculasSql(NomeNoResultado(consulta_.colunas[k]))) {
                // With a base of 250, a width of 40 gives 100 pixels. A width of 0 leaves the
                // column as the grid has it, and that real width is then used for the box above.
                const int largura = larguras_[k] * larguraBase_ / 100;
                if (largura > 0)
                    DbgF3->setColumnWidth(c, largura);
                largurasColuna[k] = DbgF3->columnWidth(c);
            }
        }
    }
    // With a second column the first box is as wide as its own column; alone, it takes the whole
    // grid width.
    EditF2->setFixedWidth(!consulta_.colunas[1].isEmpty() && largurasColuna[0] > 0 ? largurasColuna[0]
                                                                                   : larguraGrade);
    for (int k = 1; k < 4; ++k)
        if (largurasColuna[k] > 0)
            caixa(k)->setFixedWidth(largurasColuna[k]);
    FormatarTitulosGrade(DbgF3, CorMarinho, Qt::white, coluna);
    adjustSize();
    if (QScreen* tela = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = tela->geometry();
        // Centred across, and 50 pixels below the centre in height: on a 1080 high screen a 400
        // high window goes to 390 instead of 340.
        move((r.width() - width()) / 2, (r.height() - (height() + 100)) / 2 + 100);
    }
}

QString TF3AjudaSql::ValorRetorno()
{
    if (!Query.active() || Query.isEmpty())
        return {};
    // Without a return column the first listed column is the value. A column missing from the
    // result gives an empty text.
    const QString nome = NomeNoResultado(colunaRetorno_.isEmpty() ? consulta_.colunas[0] : colunaRetorno_);
    Field* f = Query.findField(nome);
    return f ? f->asString() : QString();
}

void TF3AjudaSql::buscar(int i, const QString& texto)
{
    AbrirSql(Query, conexao_, consulta_.busca(i, texto));
    MontaTelaSql(i);
}

// Runs whenever a box gets the focus. The first box reopens the full list only if another query is
// showing, which spares a needless query; the other boxes always open their own list.
void TF3AjudaSql::entrarCaixa(int i)
{
    if (i == 0) {
        if (Query.sql().toLower() != consulta_.inicial().toLower())
            abrir(consulta_.inicial(), 0);
        else
            MontaTelaSql(0);
        return;
    }
    abrir(consulta_.foco(i), i);
}

void TF3AjudaSql::DbgF3DblClick()
{
    // Callers that set AceitarDigitado on Enter copy ValorRetorno into EditF2 first, so both
    // sources then agree.
    const QString valor = AceitarDigitado ? EditF2->text() : ValorRetorno();
    // The control wins over the field when both are given. With neither, the value goes back
    // through Resultado alone.
    if (controle_) {
        DefinirTextoControle(controle_, valor);
    } else if (Field* f = campo_.campo()) {
        Dataset& ds = *campo_.dataset;
        // A dataset that never writes its rows is read-only to the lookup, unless its caller put the
        // row into editing: its rules then write the change themselves.
        if (ds.readOnly && ds.state() != Dataset::State::Insert && ds.state() != Dataset::State::Edit) {
            OpcoesMensagem o;
            o.cor = Vermelho;
            o.foco = DbgF3;
            MostrarMensagem(
                NomeUsuario + " o campo [" + f->name() +
                    "] está definido pra não permitir alteração, sua solicitação não será efetivada.",
                "Atenção", "ERRO", o);
            return;
        }
        // A value the field refuses is left out; the lookup still closes with it as its result.
        try {
            // A row already being inserted or edited is left in that state. Nothing is posted
            // here: saving the row remains with the caller.
            if (ds.state() == Dataset::State::Browse)
                ds.edit();
            f->setAsString(valor);
        } catch (const std::exception&) {
        }
    }
    Resultado = valor;
    PnF2->hide();
    accept();
}

void TF3AjudaSql::AceitaClick()
{
    // Set before the editor opens and not reset afterwards: from here on the typed text is handed
    // over, even if the arrow keys move to another row.
    AceitarDigitado = true;
    EditarClick();
}

TF3AjudaSql::AbridorEditorTabela& TF3AjudaSql::EditorTabela()
{
    // A single opener shared by all the dialogs, reached through this reference. Until something
    // is assigned to it, EditarClick reports the function as unavailable.
    static AbridorEditorTabela abridor;
    return abridor;
}

void TF3AjudaSql::EditarClick()
{
    // Only where the caller offers editing. A user who lacks the caller's right meets the
    // editor's own check of it, rather than an editor opened without one.
    if (!BtEditar->isEnabled())
        return;
    const AbridorEditorTabela& abrirEditor = EditorTabela();
    if (!abrirEditor) {
        FuncaoIndisponivel("Cadastro da tabela [" + consulta_.tabela + "]");
        return;
    }
    const bool linha = Query.active() && !Query.isEmpty();
    const QString direito = direitoEdicao_.isEmpty() ? direitoPedido_ : direitoEdicao_;
    if (consulta_.tabela.contains("senhagr")) {
        // The rights groups open on the row in focus, with the lookup left in view.
        const Field* recno = linha ? Query.findField("recno") : nullptr;
        abrirEditor(consulta_.tabela, {}, direito, DbgF3, recno ? recno->asString() : QString());
    } else {
        // The editor takes the screen; the lookup waits minimised (hiding it would end its modal
        // wait) and comes back after.
        const QString registro = consulta_.tabela == "fornec" ? EditF2->text()
                                 : linha                      ? Query.field(0).asString()
                                                              : QString();
        showMinimized();
        abrirEditor(consulta_.tabela, "M", direito, DbgF3, registro);
        showNormal();
    }
    raise();
    activateWindow();
    // Runs the same query again so that changes made in the editor show up in the list.
    if (Query.active())
        abrir(Query.sql(), 0);
}

void TF3AjudaSql::SaidaF2Click()
{
    PnF2->hide();
    reject();
}

void TF3AjudaSql::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (!PnF2->isVisible())
        return;
    // The focus also passes through eventFilter, which calls entrarCaixa for the first box.
    EditF2->setFocus();
    if (Query.active() && Query.isEmpty()) {
        // After the window is up, so that the message's end (a silent abort) leaves it open.
        QTimer::singleShot(0, this, [this] {
            OpcoesMensagem o;
            o.cor = Amarelo;
            o.foco = EditF2;
            MostrarMensagem("Não existem Itens neste arquivo para selecionar, é necessário que primeiro você "
                            "cadastre os dados nele.",
                            "Atenção", "ERRO", o);
        });
    } else if (EditF2->text().isEmpty() && Query.active()) {
        Query.first();
    }
}

// The tests go from special to general, so their order counts: Ctrl keys with a meaning here come
// before the line that lets other Ctrl and Alt combinations through, and the grid is done with
// before a box is looked up. True ends the key here; false lets the widget handle it too.
bool TF3AjudaSql::eventFilter(QObject* objeto, QEvent* evento)
{
    const int i = indiceCaixa(objeto);
    const bool grade = objeto == DbgF3;
    if (i < 0 && !grade)
        return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn && i >= 0) {
        entrarCaixa(i);
        return false;
    }
    if (evento->type() == QEvent::MouseButtonPress && i == 0) {
        if (auto* caixa = qobject_cast<QWidget*>(objeto))
            AbrirTeclado(caixa, caixa->y(), caixa->x(), "N", "N", {}); // the numeric pad
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    const bool ctrl = tecla->modifiers() & Qt::ControlModifier;
    if (k == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Closes as rejected once AceitaClick is done, so no target is written by this key.
    if (ctrl && k == Qt::Key_A) {
        AceitaClick();
        reject();
        return true;
    }
    // Ctrl+S leaves without a value, unlike Alt+S, the shortcut of BtSiga, which hands one over.
    if (ctrl && k == Qt::Key_S) {
        SaidaF2Click();
        return true;
    }
    // The button shortcuts and the boxes' own copy and paste pass here; a pasted text therefore
    // starts no search by itself.
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (k == Qt::Key_Tab) {
        if (i == 0) {
            if (EditF2Aux->isVisible())
                EditF2Aux->setFocus(Qt::TabFocusReason);
            else
                DbgF3->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    }
    if (k == Qt::Key_Down && i >= 0) {
        DbgF3->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (k == Qt::Key_Up && grade) {
        // Row 0, or -1 when no row is current, means there is nowhere further up, so the focus
        // goes back to the first box.
        if (DbgF3->currentIndex().row() <= 0) {
            FocarControle(EditF2, "N");
            return true;
        }
        return false;
    }
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (grade) {
        if (enter && Query.active() && !Query.isEmpty()) {
            AceitarDigitado = true;
            EditF2->setText(ValorRetorno());
            DbgF3DblClick();
            return true;
        }
        return false;
    }
    QLineEdit* box = caixa(i);
    if (k == Qt::Key_Backspace) {
        // Backspace in an empty box drops the filter. With text left it just deletes, and the list
        // stays as it is until the next character or Enter.
        if (box->text().isEmpty()) {
            abrir(consulta_.semFiltro(i), i);
            return true;
        }
        return false;
    }
    if (enter) {
        // Searches again with the complete text first, so the row taken matches what the box
        // shows. A search that finds nothing leaves the dialog open; a blank box takes the row
        // already in focus.
        if (!box->text().trimmed().isEmpty())
            buscar(i, box->text());
        if (Query.active() && !Query.isEmpty()) {
            AceitarDigitado = true;
            EditF2->setText(ValorRetorno());
            DbgF3DblClick();
        }
        return true;
    }
    const QString texto = tecla->text();
    // The filter sees the key before the box does, so the character is added by hand: "par" in the
    // box and "a" pressed searches for "para". Returning false afterwards lets the box insert it.
    if (!texto.isEmpty() && texto[0].isPrint())
        buscar(i, box->text() + texto);
    return false;
}

QString AbrirAjudaF3(const QString& tabela, const QString& conexao, const QString& coluna1,
                     const QString& coluna2, const QString& coluna3, const QString& titulo, int largura1,
                     int largura2, int largura3, int larguraBase, const CampoAlvo& campo,
                     const QString& colunaRetorno, const QString& condicao, QWidget* controle,
                     const QString& colunaExtra, bool duploClique, const QString& edicao,
                     const QString& direito, const QString& coluna4, int largura4)
{
    // A new dialog for each lookup, so AceitarDigitado and the rights start afresh.
    TF3AjudaSql janela;
    return janela.VerTabelaNovoSql(tabela, conexao, coluna1, coluna2, coluna3, titulo, largura1, largura2,
                                   largura3, larguraBase, campo, colunaRetorno, condicao, controle,
                                   colunaExtra, duploClique, edicao, direito, coluna4, largura4);
}
