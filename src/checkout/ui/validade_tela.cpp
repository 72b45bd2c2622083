/*
 * Shows the batches in the table validade in one dialog with two uses. Built with a product,
 * company and quantity, it lists that product's batches and leaves the one taken in escolhido, or
 * "0" when the user leaves without taking one. Through ExecutarValidade it edits a batch's dates
 * and balance, with a filter bar and sortable titles. Both uses share the dataset lotes_ and the
 * grid class; caixa_ and editando_ decide what Incluir, Alt+Insert and leaving do. In editing, a
 * row is stored only after ValidadeBeforePost finds both dates, and a refusal travels as a
 * SilentAbort that the save and include methods catch.
 */
#include "checkout/ui/validade_tela.h"

#include "checkout/consultas_caixa.h"
#include "checkout/lancamento_venda.h"

#include "core/config/settings_files.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The list's columns, the balance last.
const QStringList CamposValidade = {"empresa",    "codigo",   "lote", "numeroserie",
                                    "fabricacao", "validade", "saldo"};
// Titles pair with CamposValidade by position, so a column added, removed or moved in one list
// needs the same change in the other. The grid, the colours and the title click also go by these
// positions.
const QStringList TitulosValidade = {"Empresa",    "Código",   "Lote", "Número Série",
                                     "fabricacao", "Validade", "Saldo"};

// The list of batches: Enter on the balance does what the dialog is for (take the batch, save
// the row); on any other column it moves to the next one. A cell being typed into takes Enter
// for itself first.
class GradeValidade : public ctrlTDBGrid
{
public:
    GradeValidade(QWidget* pai, std::function<void()> noSaldo) : ctrlTDBGrid(pai), noSaldo_(std::move(noSaldo))
    {
        setObjectName("DbgValidade");
        // Cell by cell, as the batch's dates and balance are typed.
        setSelectionBehavior(QAbstractItemView::SelectItems);
        // The selected cell stands out yellow with black text.
        QPalette cores = palette();
        cores.setColor(QPalette::Highlight, Qt::yellow);
        cores.setColor(QPalette::HighlightedText, Qt::black);
        setPalette(cores);
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Three cases go to the base grid: a key other than Enter, a cell in edit, and a list with
        // no rows, where there is no cell to move to.
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || state() == EditingState ||
            !model() || model()->rowCount() == 0) {
            ctrlTDBGrid::keyPressEvent(e);
            return;
        }
        const QModelIndex atual = currentIndex();
        // With no current cell, Enter starts at row 0, column 0. Otherwise it stays in the row and
        // goes one column right: from validade (5) to saldo (6), where the next Enter calls
        // noSaldo_. The column never runs past the end, because the last one is caught by the
        // first branch.
        const int linha = atual.isValid() ? atual.row() : 0;
        if (atual.isValid() && atual.column() == CamposValidade.size() - 1)
            noSaldo_();
        else
            setCurrentIndex(model()->index(linha, atual.isValid() ? atual.column() + 1 : 0));
    }

private:
    std::function<void()> noSaldo_;
};

// The list's titles in the shop's colours, the column the list is ordered by standing out.
void ColorirTitulosValidade(QTableView* grade, int destaque)
{
    const TEstadoVariaveis& estado = EstadoVariaveis();
    // The cast is unchecked, so the grid passed in must really be a ctrlTDBGrid; GradeValidade is
    // one. The highlight is a column index into CamposValidade.
    FormatarTitulosGrade(static_cast<ctrlTDBGrid*>(grade), estado.CorSolida, estado.CorSolidaFonte, destaque);
}

// The list's cells: the company, the batch and the balance on silver, the others on the window's
// colour, all in black.
template <class Base>
class CoresValidade : public Base
{
public:
    using Base::Base;
    // Works over whichever model is the base: the plain DatasetModel at the checkout, the editable
    // one in ExecutarValidade. Only the two colour roles are answered here; text, editing and
    // alignment still come from the base.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::BackgroundRole && role != Qt::ForegroundRole))
            return Base::data(index, role);
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
        // The colour is chosen by field name rather than position, so it follows a reordering of
        // CamposValidade. A column outside the list gives an empty name and falls to the window's
        // colour.
        const QString campo = CamposValidade.value(index.column());
        if (campo == "empresa" || campo == "lote" || campo == "saldo")
            return QColor(192, 192, 192);
        return QApplication::palette().color(QPalette::Base);
    }
};

} // namespace

// Checkout mode: the query is fixed to one product and company, and the quantity is kept to be
// checked against the batch chosen. There is no filter bar and no sorting by title here.
TGeralValidade::TGeralValidade(const QString& codigo, const QString& empresa, double qtde)
    : lotes_(ConexaoCaixaRede(), "Validade"), qtde_(qtde), caixa_(true), codigo_(codigo), empresa_(empresa)
{
    setObjectName("GeralValidade");
    setWindowTitle("Controle de validade");
    // Ordering by the expiry date puts the batches that expire first at the top of the list.
    lotes_.setSql("select * from validade where Empresa=" + ColocarAspas(empresa) +
                  " and Codigo=" + ColocarAspas(codigo) + " order by validade");
    // The mouse over the window restarts the messenger's exit countdown.
    ReiniciarMensageiroAoMover(this);
    lotes_.open();
    auto* raiz = new QVBoxLayout(this);
    DbgValidade = new GradeValidade(this, [this] { EfetivaTransferencia(); });
    auto* modelo = new CoresValidade<DatasetModel>(lotes_, this);
    modelo->setColumns(CamposValidade, TitulosValidade);
    DbgValidade->setModel(modelo);
    // Replaces the cell-by-cell selection set by GradeValidade, since here a whole batch is
    // picked. The current index still has a column, so Enter keeps walking towards the balance
    // before it takes the batch.
    DbgValidade->setSelectionBehavior(QAbstractItemView::SelectRows);
    // EfetivaTransferencia reads the dataset's current row, not the grid's, so the two must move
    // together or another batch would be taken.
    modelo->followSelection(DbgValidade->selectionModel());
    ColorirTitulosValidade(DbgValidade, destaque_);
    raiz->addWidget(DbgValidade);
    auto* botoes = new QHBoxLayout;
    auto* incluir = new QPushButton("Incluir", this);
    incluir->setObjectName("ValidadeIncluir");
    incluir->setToolTip("Incluir Novo ( Insert )");
    auto* sair = new QPushButton("Saída", this);
    sair->setObjectName("ValidadeSair");
    sair->setToolTip("Saída ( Esc )");
    botoes->addWidget(incluir);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    connect(incluir, &QPushButton::clicked, this, [this] { EfetivaTransferencia(); });
    connect(sair, &QPushButton::clicked, this, [this] { reject(); });
}

// Takes the current batch for the sale, if what is left of it covers the quantity asked. Reached
// from the Incluir button, Alt+Insert and Enter on the balance; a refusal leaves the dialog open
// so another batch can be picked.
void TGeralValidade::EfetivaTransferencia()
{
    if (lotes_.isEmpty())
        return;
    const QString lote = lotes_.fieldByName("lote").asString();
    // What the sale's other rows already take out of this batch is no longer there for this one.
    const double saldo = lotes_.fieldByName("saldo").asFloat() - QtdeTomadaDoLote(codigo_, empresa_, lote);
    // With a balance of 10 and 4 already taken by other rows, 6 are left: a quantity of 6 passes
    // and 7 is refused below. A batch with 10 taken out of 10 stops here with its own message.
    if (saldo == 0) {
        MostrarMensagem(ComUsuario(", não existe quantidade alguma para ser transferida !!!"), "Atenção  !!!",
                        "OK", {.cor = Vermelho});
        return;
    }
    if (qtde_ > saldo) {
        MostrarMensagem(ComUsuario(", quantidade superior ao solicitado !!!"), "Atenção  !!!", "OK",
                        {.cor = Vermelho});
        return;
    }
    // Set before accept, so the choice is already in place when the dialog closes and the caller
    // reads it.
    escolhido = lote;
    accept();
}

void TGeralValidade::keyPressEvent(QKeyEvent* e)
{
    // Alt+Insert is "Incluir": at the checkout, the batch of the current row; elsewhere a new row.
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::AltModifier) {
        if (caixa_)
            EfetivaTransferencia();
        else
            ValidadeIncluirClick();
        return;
    }
    // Enter never closes the dialog: the list and the filter boxes give it their own meaning.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    // Esc reaches reject through the base class, so it ends the dialog by the same override as any
    // other call to reject.
    QDialog::keyPressEvent(e);
}

bool TGeralValidade::eventFilter(QObject* objeto, QEvent* evento)
{
    // The code box is pale yellow while it is typed in.
    if (objeto == EdCodigoValidade && (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut))
        CorEntradaSaida(evento->type() == QEvent::FocusIn ? "1" : "0", EdCodigoValidade, CorEntrada,
                        palette().color(QPalette::Base), CorEntrada, palette().color(QPalette::Base));
    // Enter in the company list goes on to the code.
    if (objeto == CbEmpresaValidade && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Returning true consumes the key, so the combo box does not handle Enter as well. The
        // check on the code box covers the time before MontarFiltro has created it.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && EdCodigoValidade) {
            EdCodigoValidade->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TGeralValidade::ValidadeIncluirClick()
{
    if (caixa_) {
        EfetivaTransferencia();
        return;
    }
    // A new row needs an open dataset; with it closed the click does nothing.
    if (!lotes_.active())
        return;
    try {
        // The new row gets its product, company and batch from the afterInsert handler set in
        // ExecutarValidade.
        lotes_.append();
    } catch (const SilentAbort&) {
        // The row being typed was refused and said why: it stays as it is.
    }
}

// Runs before a row is stored and stops at the first missing date, fabrication before expiry, so
// the user gets one message at a time.
void TGeralValidade::ValidadeBeforePost(Dataset& d)
{
    for (const auto& [campo, texto] :
         {std::pair{"fabricacao", " a data de fabricação não pode ficar em branco !!!"},
          std::pair{"validade", " a data de validade não pode ficar em Branco !!!"}}) {
        const Field& f = d.fieldByName(campo);
        if (!f.isNull() && f.asDate().isValid())
            continue;
        if (DbgValidade && DbgValidade->model()) {
            // recNo counts from 1 and the model's rows from 0: record 3 is row 2. The lower bound
            // of 0 covers a record number of 0. The column comes from the field's place in
            // CamposValidade, 4 for fabricacao and 5 for validade.
            const int linha = std::max(0, d.recNo() - 1);
            DbgValidade->setCurrentIndex(
                DbgValidade->model()->index(linha, int(CamposValidade.indexOf(QString::fromUtf8(campo)))));
        }
        MostrarMensagem(ComUsuario(QString::fromUtf8(texto)), "Atenção", "OK", {.cor = Vermelho});
        if (DbgValidade)
            DbgValidade->setFocus();
        // Leaves the post by exception, so the row is not stored and stays open for typing. Any
        // new caller of post or append must be ready to catch the SilentAbort.
        Abort();
    }
}

void TGeralValidade::reject()
{
    // In editing mode, leaving drops the row being typed without a message and does not touch
    // escolhido.
    if (editando_) {
        lotes_.cancel();
        QDialog::reject();
        return;
    }
    MostrarMensagem(ComUsuario(", a transação não foi concluída a operação anterior será abortada !!!"),
                    "Atenção  !!!", "OK");
    // Marks that no batch was taken. It overwrites whatever escolhido held, so the caller must
    // test for "0" before using it as a batch.
    escolhido = QStringLiteral("0");
    QDialog::reject();
}

// Editing mode's bare dialog: no query, grid or buttons yet. ExecutarValidade fills it in and must
// do so before showing it.
TGeralValidade::TGeralValidade() : lotes_(ConexaoCaixaRede(), "Validade")
{
    setObjectName("GeralValidade");
    setWindowTitle("Controle de validade");
    // The mouse over the window restarts the messenger's exit countdown here too.
    ReiniciarMensageiroAoMover(this);
}

// Builds the editing dialog, runs it and returns only when it closes. The result is "LT" when the
// batch number is blank and nothing was shown, and empty in every other case, whether or not a row
// was saved.
QString TGeralValidade::ExecutarValidade(const QString& codigo, const QString& empresa, const QString& lote,
                                         const QString& tipo)
{
    if (lote.trimmed().isEmpty()) {
        MostrarMensagem(
            ComUsuario(" não é possível lançar validade sem definir o número do Lote !!!  Verifique Por "
                       "Favor."),
            "Atenção", "OK", {.cor = Vermelho});
        return QStringLiteral("LT");
    }
    TGeralValidade dialogo;
    dialogo.codigo_ = codigo;
    dialogo.empresa_ = empresa;
    dialogo.lote_ = lote;
    Dataset& d = dialogo.lotes_;
    d.setSql("select * from validade where Empresa=" + ColocarAspas(empresa) +
             " and Codigo=" + ColocarAspas(codigo) + " and Lote=" + ColocarAspas(lote));
    // Each new row is filled with the keys given by the caller. They are captured by value, and
    // the grid keeps these three columns read-only, so this is where a new row gets them.
    d.afterInsert = [codigo, empresa, lote](Dataset& linha) {
        linha.fieldByName("codigo").setRaw(codigo);
        linha.fieldByName("empresa").setRaw(empresa);
        linha.fieldByName("lote").setRaw(lote);
    };
    d.beforePost = [&dialogo](Dataset& linha) { dialogo.ValidadeBeforePost(linha); };
    d.open();
    // A date typed that is no date is refused by name and cleared; either way the list takes the
    // focus.
    for (const auto& [campo, nome] :
         {std::pair{"fabricacao", "fabricação"}, std::pair{"validade", "validade"}})
        if (Field* f = d.findField(campo))
            f->onSetText = [&dialogo, nome = QString::fromUtf8(nome)](Field& campo, const QString& texto) {
                // Only the digits tell whether something was typed: an empty mask such as "  /  /
                // " has none and clears the date without a message. "31/02/2024" has digits but is
                // no date, so it is cleared with one. A cleared date is then refused by
                // ValidadeBeforePost on saving.
                const QString digitos = QString(texto).remove(QRegularExpression("[^0-9]"));
                if (digitos.isEmpty()) {
                    campo.setValue(QVariant());
                    return;
                }
                const QDate data = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
                if (!data.isValid()) {
                    campo.setValue(QVariant());
                    MostrarMensagem(ComUsuario(" a data de " + nome + " está invalida !!!"), "Atenção", "OK",
                                    {.cor = Vermelho});
                    if (dialogo.DbgValidade)
                        dialogo.DbgValidade->setFocus();
                    return;
                }
                campo.setValue(data);
                if (dialogo.DbgValidade)
                    dialogo.DbgValidade->setFocus();
            };
    auto* raiz = new QVBoxLayout(&dialogo);
    // Enter on the balance saves the row being typed, or else starts a new one.
    dialogo.DbgValidade = new GradeValidade(&dialogo, [&dialogo] {
        // A false result has two meanings: nothing was being typed, or the row was refused. The
        // state tells them apart, and only in Browse is a new row started; a refused row is still
        // in edit and must not be followed by another.
        if (!dialogo.ValidadeSalvarClick() && dialogo.lotes_.state() == Dataset::State::Browse)
            dialogo.ValidadeIncluirClick();
    });
    auto* modelo = new CoresValidade<ModeloGradeEditavel>(d, &dialogo);
    modelo->postarAoDigitar = false;
    modelo->somenteLeitura = {"empresa", "codigo", "lote"};
    modelo->setColumns(CamposValidade, TitulosValidade);
    dialogo.DbgValidade->setModel(modelo);
    ColorirTitulosValidade(dialogo.DbgValidade, dialogo.destaque_);
    raiz->addWidget(dialogo.DbgValidade);
    // Must come after the layout exists and the list is in it: the bar is appended to that layout,
    // which places it between the list and the buttons.
    dialogo.MontarFiltro();
    QObject::connect(dialogo.DbgValidade->horizontalHeader(), &QHeaderView::sectionClicked, &dialogo,
                     [&dialogo](int coluna) { dialogo.DbgValidadeTitleClick(coluna); });
    auto* botoes = new QHBoxLayout;
    auto* incluir = new QPushButton("Incluir", &dialogo);
    incluir->setObjectName("ValidadeIncluir");
    incluir->setToolTip("Incluir Novo ( Insert )");
    botoes->addWidget(incluir);
    QObject::connect(incluir, &QPushButton::clicked, &dialogo,
                     [&dialogo] { dialogo.ValidadeIncluirClick(); });
    auto* excluir = new QPushButton("&Excluir", &dialogo);
    excluir->setObjectName("ValidadeExcluir");
    excluir->setToolTip("Excluir ( Alt + E )");
    botoes->addWidget(excluir);
    QObject::connect(excluir, &QPushButton::clicked, &dialogo,
                     [&dialogo] { dialogo.ValidadeExcluirClick(); });
    auto* salvar = new QPushButton("&Salvar", &dialogo);
    salvar->setObjectName("ValidadeSalvar");
    salvar->setToolTip("Salvar registro ( Alt +S )");
    auto* sair = new QPushButton("Saída", &dialogo);
    sair->setObjectName("ValidadeSair");
    sair->setToolTip("Saída ( Esc )");
    botoes->addWidget(salvar);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    QObject::connect(salvar, &QPushButton::clicked, &dialogo, [&dialogo] { dialogo.ValidadeSalvarClick(); });
    QObject::connect(sair, &QPushButton::clicked, &dialogo, [&dialogo] {
        dialogo.lotes_.cancel();
        // Calls the base class directly, after cancelling the row itself. The override does the
        // same two steps for Esc while editando_ is true.
        dialogo.QDialog::reject();
    });
    // Set before the dialog runs; without it, Esc would take the checkout path in reject, with its
    // message.
    dialogo.editando_ = true;
    // For "Venda" the list opens for browsing. For any other type the user can type at once: in
    // the existing row when the batch is already recorded, in a new one when it is not.
    if (tipo != "Venda") {
        if (d.isEmpty())
            d.append();
        else
            d.edit();
    }
    ExecModal(dialogo);
    return {};
}

// The filter bar under the list of the editing mode.
void TGeralValidade::MontarFiltro()
{
    auto* barra = new QHBoxLayout;
    CbEmpresaValidade = new QComboBox(this);
    CbEmpresaValidade->setObjectName("CbEmpresaValidade");
    // The group's companies the user sees, from this machine's work table, a blank one first.
    TQvDb& db = QvDbGlobal();
    CarregarCombo(CbEmpresaValidade, &ConexaoLocalOuRede(db.Tmp, db.Rede), TabelaEmpresasVisiveis(),
                  "Descricao", {}, {}, true, true);
    auto edicao = [this, barra](const char* nome, const char* titulo) {
        barra->addWidget(new QLabel(titulo, this));
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        // Codes are turned to capitals as they are typed. Qt emits textEdited only for the user's
        // typing, not for setText, so this does not call itself again.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
        barra->addWidget(e);
        return e;
    };
    barra->addWidget(new QLabel("Empresa", this));
    barra->addWidget(CbEmpresaValidade);
    EdCodigoValidade = edicao("EdCodigoValidade", "Código");
    EdLoteValidade = edicao("EdLoteValidade", "Lote");
    EdNumeroSerie = edicao("EdNumeroSerie", "Número Série");
    auto* filtrar = new QPushButton("&Filtrar", this);
    filtrar->setObjectName("ValidadeBusca");
    filtrar->setToolTip("Filtrar validade ( Alt + F )");
    barra->addWidget(filtrar);
    connect(filtrar, &QPushButton::clicked, this, [this] { ValidadeBuscaClick(); });
    // Together with the event filter on the company list, Enter goes from company to code to
    // batch, and there it runs the search.
    connect(EdCodigoValidade, &QLineEdit::returnPressed, this, [this] { EdLoteValidade->setFocus(); });
    connect(EdLoteValidade, &QLineEdit::returnPressed, this, [this] { ValidadeBuscaClick(); });
    CbEmpresaValidade->installEventFilter(this);
    EdCodigoValidade->installEventFilter(this);
    // The cast relies on the dialog's layout being the QVBoxLayout created in ExecutarValidade.
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);
}

// Builds the condition from the boxes that are filled in. The company must match exactly, the
// others by their beginning: code 12 and batch A give Codigo like 12% and Lote like A%, joined by
// "and". With all boxes blank there is no condition and the whole table is listed.
void TGeralValidade::ValidadeBuscaClick()
{
    QStringList termos;
    if (!CbEmpresaValidade->currentText().trimmed().isEmpty())
        termos << "Empresa=" + ColocarAspas(CbEmpresaValidade->currentText().trimmed());
    for (const auto& [coluna, edicao] :
         {std::pair{"Codigo", EdCodigoValidade}, std::pair{"NumeroSerie", EdNumeroSerie},
          std::pair{"Lote", EdLoteValidade}})
        if (!edicao->text().trimmed().isEmpty())
            termos << QString(coluna) + " like " + ColocarAspas(edicao->text().trimmed() + "%");
    condicao_ = termos.isEmpty() ? QString() : " where " + termos.join(" and ");
    ordem_ = QStringLiteral("Codigo");
    Reabrir();
    ColorirTitulosValidade(DbgValidade, destaque_);
    DbgValidade->setFocus();
}

void TGeralValidade::DbgValidadeTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= CamposValidade.size())
        return;
    // The field name goes into the SQL as the order. The range check above keeps it to the names
    // in CamposValidade: a click on column 5 orders by validade. The filter in condicao_ stays as
    // it was.
    ordem_ = CamposValidade[coluna];
    destaque_ = coluna;
    Reabrir();
    ColorirTitulosValidade(DbgValidade, destaque_);
}

void TGeralValidade::Reabrir()
{
    // A row still being typed is dropped, not saved, before the query changes, so searching or
    // sorting loses unsaved typing.
    if (lotes_.state() == Dataset::State::Edit || lotes_.state() == Dataset::State::Insert)
        lotes_.cancel();
    lotes_.close();
    lotes_.setSql("select * from validade " + condicao_ + " order by " + ordem_);
    lotes_.open();
}

void TGeralValidade::ValidadeExcluirClick()
{
    if (!lotes_.active() || lotes_.isEmpty())
        return;
    // A new row is not in the table yet, so cancelling it is enough and no question is asked. A
    // stored row is removed only when the answer is "SIM".
    if (lotes_.state() == Dataset::State::Insert) {
        lotes_.cancel();
        return;
    }
    if (MostrarMensagem(ComUsuario(", deseja excluir este registro ?"), "Responda-me", "?",
                        {.cor = Amarelo}) == "SIM")
        lotes_.remove();
}

// True only when a row was really stored. False covers both no row in edit and a row refused by
// ValidadeBeforePost, which has already shown its message.
bool TGeralValidade::ValidadeSalvarClick()
{
    if (lotes_.state() != Dataset::State::Edit && lotes_.state() != Dataset::State::Insert)
        return false;
    try {
        lotes_.post();
    } catch (const SilentAbort&) {
        return false;
    }
    return true;
}
