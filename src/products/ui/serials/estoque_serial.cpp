/*
 * Lists the serial numbers of one product in a dialog and saves corrections made in either of two
 * places. Abrir fills the dataset and, the first time, builds the grid's model over it. A cell
 * typed in the grid is checked by the dataset's beforePost, while the two boxes below the grid are
 * written by GravarClick through GravarSerie, after which the list is read again. The row current
 * in the grid is the one the boxes show and save.
 */
#include "products/ui/serials/estoque_serial.h"

#include "products/serials/series_produto.h"

#include "core/db/query_routines.h"
#include "core/services/mensagem.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEstoqueSerial::TEstoqueSerial(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Serial");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    DbgSerie = new ctrlTDBGrid(this);
    // The rows are typed into in place and saved as typed; a serial another unit holds is refused.
    // Even rows light blue and the focused cell yellow, every text black, under navy titles.
    DbgSerie->setItemDelegate(new CoresEditoresGrade(DbgSerie, QColor(223, 239, 255), false));
    DbgSerie->setStyleSheet("QHeaderView::section { background: navy; color: white; }");
    layout->addWidget(DbgSerie);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel("Código barra", this));
    EdCodigoBarra = new QLineEdit(this);
    EdCodigoBarra->setMaxLength(22);
    linha->addWidget(EdCodigoBarra);
    linha->addWidget(new QLabel("Número Compra", this));
    EdNumero = new QLineEdit(this);
    EdNumero->setMaxLength(20);
    linha->addWidget(EdNumero);
    BtGravar = new QPushButton("&Gravar", this);
    linha->addWidget(BtGravar);
    layout->addLayout(linha);
    connect(BtGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    resize(460, 360);
}

TEstoqueSerial::~TEstoqueSerial() = default;

void TEstoqueSerial::Abrir(const QString& empresa, const QString& codigo)
{
    // Kept in a member because the beforePost handler is installed once and reads it at each save:
    // a later opening for another company is then checked against that company.
    empresa_ = empresa;
    AbrirSql(serie_, nullptr, SqlSeriesProduto(empresa, codigo));
    if (!modelo_) {
        modelo_ = new ModeloGradeEditavel(serie_, this);
        EditorColuna serial;
        serial.comprimento = 22;
        modelo_->definirEditor("codigobarra", serial);
        serie_.beforePost = [this](Dataset& ds) {
            const QString recusa = ValidarSerie(empresa_, ds.fieldByName("codigobarra").asString(),
                                                ds.fieldByName("recno").asString());
            // An empty text accepts the serial. With any other, the message shows it as the reason
            // and Abort stops the post.
            if (recusa.isEmpty())
                return;
            MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho, .foco = DbgSerie});
            Abort();
        };
        modelo_->setColumns({"codigobarra", "numero"}, {"Código barra", "Número Compra"});
        DbgSerie->setModel(modelo_);
        modelo_->followSelection(DbgSerie->selectionModel());
        connect(modelo_, &DatasetModel::currentRowChanged, this, [this] { mostrarLinha(); });
        DbgSerie->horizontalHeader()->setStretchLastSection(true);
    } else {
        // The model, its editor and its connections last as long as the window, so a later opening
        // only shows the new rows.
        modelo_->reload();
    }
    setWindowTitle("Produtos associados = " + QString::number(serie_.active() ? serie_.recordCount() : 0));
    mostrarLinha();
}

// Runs after each opening and whenever the grid's current row changes. Without a row, or after an
// opening that failed, the boxes are emptied and the button is disabled.
void TEstoqueSerial::mostrarLinha()
{
    const bool temLinha = serie_.active() && !serie_.isEmpty();
    EdCodigoBarra->setText(temLinha ? serie_.fieldByName("codigobarra").asString() : QString());
    EdNumero->setText(temLinha ? serie_.fieldByName("numero").asString() : QString());
    BtGravar->setEnabled(temLinha);
}

// Returns false when there is no row or GravarSerie refuses, leaving the typed text in the boxes.
// GravarSerie is not given the dataset, so the dataset is refreshed first and the model reloaded
// from it afterwards.
bool TEstoqueSerial::GravarClick()
{
    if (!serie_.active() || serie_.isEmpty())
        return false;
    if (!GravarSerie(serie_.fieldByName("recno").asString(), empresa_, EdCodigoBarra->text(),
                     EdNumero->text())) {
        EdCodigoBarra->setFocus();
        return false;
    }
    serie_.refresh();
    modelo_->reload();
    return true;
}

void TEstoqueSerial::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TEstoqueSerial::Executar(const QString& empresa, const QString& codigo, QWidget* parent)
{
    TEstoqueSerial janela(parent);
    janela.Abrir(empresa, codigo);
    ExecModal(janela);
}
