/*
 * Builds the common capture dialog and turns its keyboard and mouse input into calls to Siga and
 * Pesquisar, which the derived forms supply. A derived constructor adds the filter boxes, sets its
 * own texts and colours and runs a first Listar; Executar then adds the buttons and blocks until
 * the dialog closes. The boxes and the grid send their events through eventFilter, which relies on
 * the order held in caixas_. A derived Siga reports success through Capturado, and the flag set
 * there is what Executar returns.
 */
#include "checkout/ui/captura_caixa_tela.h"

#include "checkout/consultas_caixa.h"

#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Runs no query: the grid gets its columns here and its rows from the first Listar. The button
// names, hints and title colour are not used yet, because the derived constructor, which may
// change them, runs after this one.
TCapturaCaixa::TCapturaCaixa(TCaixaDb& caixa, const QString& nome, const QString& titulo,
                             const QString& faixa, const QStringList& colunas, const QStringList& titulos,
                             QWidget* parent)
    : QDialog(parent), caixa_(caixa), lista_(ConexaoCaixaRede(), nome)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);
    filtros_ = new QHBoxLayout;
    raiz->addLayout(filtros_);
    Grade = new ctrlTDBGrid(this);
    Grade->setObjectName("Dbg" + nome);
    Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->installEventFilter(this);
    connect(Grade, &QTableView::doubleClicked, this, [this] { Siga(); });
    raiz->addWidget(Grade, 1);
    Faixa = new QLabel(faixa, this);
    QFont negrito = Faixa->font();
    negrito.setBold(true);
    Faixa->setFont(negrito);
    raiz->addWidget(Faixa);
    auto* modelo = new DatasetModel(lista_, this);
    modelo->setColumns(colunas, titulos);
    Grade->setModel(modelo);
    // Must follow setModel, which gives the grid a new selection model; one fetched earlier would
    // no longer be the grid's.
    modelo->followSelection(Grade->selectionModel());
    Grade->horizontalHeader()->setStretchLastSection(true);
    resize(760, 420);
}

QLineEdit* TCapturaCaixa::NovaCaixa(const char* nome, const QString& rotulo, bool data)
{
    auto* bloco = new QFormLayout;
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    // text() leaves out the unfilled positions of the mask, so an untouched date box reads "//".
    // The other boxes turn to capitals on textEdited, which setText does not emit, so the handler
    // does not set itself off again.
    if (data)
        e->setInputMask("99/99/9999;_");
    else
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
    e->installEventFilter(this);
    bloco->addRow(new QLabel(rotulo, this));
    bloco->addRow(e);
    filtros_->addLayout(bloco);
    caixas_ << e;
    return e;
}

// Replaces the whole result: the dataset is closed before its SQL changes, reopened, and the grid
// reloaded. The display hooks are looked up on the open dataset, and a query without a total or
// date column goes without them. A field with no raw value shows blank instead of a formatted
// zero.
void TCapturaCaixa::Listar(const QString& sql)
{
    lista_.close();
    lista_.setSql(sql);
    lista_.open();
    if (Field* total = lista_.findField("total"))
        total->onGetText = [](Field& f, QString& texto, bool) {
            texto = f.raw() ? ValorTela(f.asFloat()) : QString();
        };
    if (Field* data = lista_.findField("data"))
        data->onGetText = [this](Field& f, QString& texto, bool) {
            texto = f.raw() ? f.asDate().toString(formatoData_) : QString();
        };
    if (auto* modelo = qobject_cast<DatasetModel*>(Grade->model()))
        modelo->reload();
}

void TCapturaCaixa::LargurasDaLista(const QList<int>& larguras)
{
    for (int i = 0; i < larguras.size(); ++i)
        if (larguras.at(i) > 0)
            Grade->setColumnWidth(i, larguras.at(i));
}

// Call it once per form object: each call adds another pair of buttons, and capturou_ is not set
// back to false.
bool TCapturaCaixa::Executar()
{
    // The buttons come after the filter boxes the form added.
    auto* siga = new QPushButton("&Siga", this);
    siga->setObjectName(nomeSiga_);
    siga->setToolTip(dicaSiga_);
    connect(siga, &QPushButton::clicked, this, [this] { Siga(); });
    auto* saida = new QPushButton("Esc", this);
    saida->setObjectName(nomeSaida_);
    saida->setToolTip(dicaSaida_);
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    filtros_->addWidget(siga);
    filtros_->addWidget(saida);
    // The cast holds because the constructor creates Grade as a ctrlTDBGrid, though the member is
    // declared as a QTableView.
    FormatarTitulosGrade(static_cast<ctrlTDBGrid*>(Grade), corTitulos_, Qt::white, -1);
    if (!caixas_.isEmpty())
        caixas_.first()->setFocus();
    ExecModal(*this);
    return capturou_;
}

void TCapturaCaixa::Capturado()
{
    capturou_ = true;
    accept();
}

// Returning true stops a key here; whatever goes on to QDialog still gets the control's own
// handling. Focus changes only repaint the box and are not swallowed.
bool TCapturaCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    // The filter box being typed in is pale yellow; left, it takes the window colour again.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        if (auto* caixa = qobject_cast<QLineEdit*>(objeto); caixa && caixas_.contains(caixa))
            PintarFundo(caixa,
                        evento->type() == QEvent::FocusIn ? CorEntrada : palette().color(QPalette::Base));
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // A capture under way takes no second Enter.
    if (enter && capturando_)
        return true;
    if (objeto == Grade) {
        if (enter) {
            Siga();
            return true;
        }
        // The row is -1 when the list has no current row, so Up leads back to the boxes from an
        // empty list too.
        if (k->key() == Qt::Key_Up && Grade->currentIndex().row() <= 0 && !caixas_.isEmpty()) {
            caixas_.first()->setFocus();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    auto* caixa = qobject_cast<QLineEdit*>(objeto);
    if (!caixa || !caixas_.contains(caixa))
        return QDialog::eventFilter(objeto, evento);
    if (k->key() == Qt::Key_Down) {
        Grade->setFocus();
        Grade->setCurrentIndex(Grade->model()->index(0, 0));
        return true;
    }
    // Swallowed, so Delete does not erase text in a box; Backspace still reaches it.
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Delete)
        return true;
    // With four boxes, Enter in indexes 0 to 2 moves on and in index 3 searches; a form with a
    // single box searches at once.
    if (enter) {
        const qsizetype i = caixas_.indexOf(caixa);
        if (i + 1 < caixas_.size())
            caixas_.at(i + 1)->setFocus();
        else
            Pesquisar();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
