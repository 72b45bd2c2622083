/*
 * Shows a frameless list of a product's prices and leaves the chosen one, as text, in
 * PrecoEscolhido, which outlives the dialog. AtivarPrecoNovo fills the grid from opcoes_ and waits
 * in ExecModal. Key presses in the grid pass through eventFilter to DbgPrecoKeyPress, and escolher
 * checks the row before closing. Grid rows and opcoes_ share their indexes, so reordering one
 * without the other would return the wrong price.
 */
#include "widgets/dialogs/esc_preco.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/botoes_dialogo.h"
#include "widgets/screen_helpers.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFrmEscPreco::TFrmEscPreco(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmEscPreco");
    setWindowTitle("Escolher Preço");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setProperty("semEsc", true); // Esc chooses the first price
    PnPreco = new QFrame(this);
    PnPreco->setObjectName("PnPreco");
    PnPreco->setFrameShape(QFrame::Box);
    PnPreco->hide();
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(PnPreco);

    auto* titulo = new QLabel("Escolha o Preço", PnPreco);
    titulo->setAlignment(Qt::AlignCenter);
    BtSair = BotaoDialogo(PnPreco, "BtSair", "Esc", {}, "saida32");
    DbgPreco = new QTableWidget(0, 3, PnPreco);
    DbgPreco->setObjectName("DbgPreco");
    DbgPreco->setHorizontalHeaderLabels({"Tipo", "Nome", "Preço"});
    DbgPreco->verticalHeader()->hide();
    DbgPreco->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgPreco->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgPreco->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgPreco->setColumnWidth(0, 50);
    DbgPreco->setColumnWidth(1, 150);
    DbgPreco->setColumnWidth(2, 100);
    DbgPreco->setProperty("enterProprio", true);
    DbgPreco->installEventFilter(this);
    auto* painel = new QVBoxLayout(PnPreco);
    painel->addWidget(titulo);
    painel->addWidget(DbgPreco, 1);
    painel->addWidget(BtSair);
    connect(BtSair, &QPushButton::clicked, this, [this] { BtSairClick(); });
    AjustarTela(this);
}

void TFrmEscPreco::AtivarPrecoNovo(const QString& produto, const QString& filtro)
{
    const EscolhaPreco escolha = PrepararEscolhaPreco(produto, filtro);
    if (!escolha.mostrarJanela)
        return;
    opcoes_ = escolha.opcoes;
    DbgPreco->setRowCount(int(opcoes_.size()));
    for (int i = 0; i < opcoes_.size(); ++i) {
        const OpcaoPreco& o = opcoes_[i];
        DbgPreco->setItem(i, 0, new QTableWidgetItem(QString::number(o.numero)));
        DbgPreco->setItem(i, 1, new QTableWidgetItem(o.nome));
        DbgPreco->setItem(i, 2, new QTableWidgetItem(TextoPrecoLista(o.preco)));
    }
    DbgPreco->selectRow(0);
    PnPreco->show();
    // The height grows by 30 for each price: four prices give 330 by 210.
    resize(330, 90 + 30 * int(opcoes_.size()));
    DbgPreco->setFocus();
    ExecModal(*this);
}

void TFrmEscPreco::escolher(int linha)
{
    // The row can be -1 when the grid has no current cell, or past the end: with two prices, key
    // "4" asks for index 3. Those rows and a zero price get the message, and the dialog stays
    // open.
    if (linha < 0 || linha >= opcoes_.size() || opcoes_[linha].preco == 0) {
        OpcoesMensagem o;
        o.cor = Vermelho;
        o.foco = DbgPreco;
        MostrarMensagem(NomeUsuario + " Valor escolhido não é válido !!!", "Atenção", "OK", o);
        return;
    }
    PrecoEscolhido = TextoPreco(opcoes_[linha].preco);
    accept();
}

void TFrmEscPreco::DbgPrecoKeyPress(QKeyEvent* tecla)
{
    const int k = tecla->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        escolher(DbgPreco->currentRow());
        return;
    }
    if (k == Qt::Key_Escape) {
        // Esc takes the first price whatever row is selected; with an empty list PrecoEscolhido is
        // not written here.
        if (!opcoes_.isEmpty())
            PrecoEscolhido = TextoPreco(opcoes_.first().preco);
        accept();
        return;
    }
    const QString texto = tecla->text().toUpper();
    if (texto.isEmpty())
        return;
    // The size test matters because strings compare character by character: "10" also lies between
    // "1" and "4". The digit is a position in the list, so "2" picks index 1 whatever number that
    // row shows.
    if (texto >= "1" && texto <= "4" && texto.size() == 1) {
        escolher(texto.toInt() - 1);
        return;
    }
    for (int i = 0; i < DbgPreco->rowCount(); ++i)
        if (DbgPreco->item(i, 0)->text().startsWith(texto)) {
            DbgPreco->selectRow(i);
            break;
        }
}

void TFrmEscPreco::BtSairClick()
{
    // Leaves without writing a price, although the button is captioned Esc and the Esc key in the
    // grid takes the first one.
    reject();
}

bool TFrmEscPreco::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbgPreco && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const int k = tecla->key();
        // False lets the grid move its own selection; the other keys stop here and do not reach
        // the dialog.
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown ||
            k == Qt::Key_Home || k == Qt::Key_End)
            return false;
        DbgPrecoKeyPress(tecla);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void EscolherPreco(const QString& produto, const QString& filtro)
{
    TFrmEscPreco janela;
    janela.AtivarPrecoNovo(produto, filtro);
}
