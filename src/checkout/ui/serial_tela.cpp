/*
 * Runs a modal panel over a work table of serials, with the dataset, the grid model and the two
 * counters kept in step by one reread. Collecting or excluding a serial goes through the shared
 * serial functions and then through Reler, so the grid shows what the table holds and not a local
 * copy. Keys pressed in the serial box or the grid pass through eventFilter, while the buttons
 * call their slots directly. The panel ends with accept once there is nothing left to enter or the
 * serials were launched, and with reject after they are discarded.
 */
#include "checkout/ui/serial_tela.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/entrada_caixa.h"
#include "checkout/serial_caixa.h"

#include "core/services/mensagem.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Both the cash desk data and the entry object are held by reference, so they must outlive the
// panel.
TPainelSerialCaixa::TPainelSerialCaixa(TCaixaDb& caixa, TEntradaCaixa& entrada, QWidget* parent)
    : QDialog(parent), caixa_(caixa), entrada_(entrada), seriais_(ConexaoCaixaTmp(), "SerialTmp")
{
    setObjectName("PnSerie");
    setWindowTitle("Lançamento de Serial");
    auto* raiz = new QVBoxLayout(this);
    auto* linha = new QFormLayout;
    CodigoSerial = new QLineEdit(this);
    CodigoSerial->setObjectName("CodigoSerial");
    CodigoSerial->installEventFilter(this);
    linha->addRow("Sérial", CodigoSerial);
    raiz->addLayout(linha);
    DbgSerie = new QTableView(this);
    DbgSerie->setObjectName("DbgSerie");
    DbgSerie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgSerie->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgSerie->installEventFilter(this);
    raiz->addWidget(DbgSerie, 1);
    PnSerialRestante = new QWidget(this);
    auto* contadores = new QFormLayout(PnSerialRestante);
    SerialTotal = new QLabel(PnSerialRestante);
    SerialLancar = new QLabel(PnSerialRestante);
    contadores->addRow("Total a Lançar", SerialTotal);
    contadores->addRow("Falta Lançar", SerialLancar);
    raiz->addWidget(PnSerialRestante);
    // Only the visibility depends on the edition: the labels exist in either case, because Reler
    // fills them without testing for it.
    PnSerialRestante->setVisible(EstadoVariaveis().SistemaAtivo != "Frente de Caixa");
    auto* botoes = new QHBoxLayout;
    auto botao = [this, botoes](const char* nome, const QString& texto, const QString& dica,
                                void (TPainelSerialCaixa::*acao)()) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        b->setAutoDefault(false); // Enter collects the serial typed
        connect(b, &QPushButton::clicked, this, acao);
        botoes->addWidget(b);
    };
    botao("SigaSerial", "Efetivar", "Efetivar Utilização de Serial", &TPainelSerialCaixa::SigaSerialClick);
    botao("SerieExcluir", "Excluir", {}, &TPainelSerialCaixa::SerieExcluirClick);
    botao("SerieSair", "Esc", {}, &TPainelSerialCaixa::SerieSairClick);
    raiz->addLayout(botoes);
    modelo_ = new DatasetModel(seriais_, this);
    modelo_->setColumns({"codigofornecedor", "codigo", "descricao", "qtde"},
                        {"Sérial", "Código", "Descrição", "Qtde"});
    DbgSerie->setModel(modelo_);
    modelo_->followSelection(DbgSerie->selectionModel());
    // Section 2 is "descricao" in the column list above; reordering that list means changing this
    // index too.
    DbgSerie->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The counters measure the serials against the quantity of the current item.
    Dataset& itens = caixa_.BalcaoMaq;
    // Read once, when the panel opens; with no current item the total is 0.
    totalItem_ = itens.active() && !itens.isEmpty() ? itens.fieldByName("qtde").asFloat() : 0;
    // Has to come after the model and the total are set, since Reler uses both.
    Reler();
    CodigoSerial->setFocus();
    resize(620, 420);
}

void TPainelSerialCaixa::Reler()
{
    seriais_.close();
    // Rows whose "lancado" is filled drop out of the list, and so out of the count below.
    seriais_.setSql("select * from " + TabelaSerialCaixa() +
                    " where lancado is null or lancado='' order by codigofornecedor");
    seriais_.open();
    modelo_->reload();
    SerialTotal->setText(QString::number(totalItem_, 'g', 10));
    // Each listed row counts as one serial: an item quantity of 5 with 2 rows listed shows 3.
    // Nothing stops at zero, so a total of 0 with 2 rows shows -2.
    SerialLancar->setText(QString::number(totalItem_ - seriais_.recordCount(), 'g', 10));
}

void TPainelSerialCaixa::Coletar()
{
    // Blank text collects nothing, but the box is still cleared and the list reread.
    if (!CodigoSerial->text().trimmed().isEmpty())
        ColetarSerial(caixa_, CodigoSerial->text());
    CodigoSerial->clear();
    Reler();
    CodigoSerial->setFocus();
}

void TPainelSerialCaixa::EntrarColetados()
{
    // With nothing collected there is nothing to confirm, so the panel closes without a question.
    if (SeriaisColetados() == 0) {
        accept();
        return;
    }
    // Any answer but "SIM" keeps the panel open with the collected serials untouched.
    if (MostrarMensagem(ComUsuario(", os seriais serão lançados na venda agora concorda ?"), "Responda-me",
                        "?", {.cor = Amarelo}) != "SIM") {
        CodigoSerial->setFocus();
        return;
    }
    LancarSeriaisColetados(caixa_, entrada_);
    accept();
}

void TPainelSerialCaixa::SigaSerialClick()
{
    // The button is created in every edition, so the restriction is enforced here.
    if (EstadoVariaveis().SistemaAtivo != "Frente de Caixa")
        return;
    if (SeriaisColetados() == 0) {
        MostrarMensagem(ComUsuario(", não existem seriais para transferir, Verifique !!!"), "Atenção", "OK",
                        {.cor = Vermelho});
        CodigoSerial->setFocus();
        return;
    }
    LancarSeriaisColetados(caixa_, entrada_, QStringLiteral("T"));
    accept();
}

void TPainelSerialCaixa::SerieExcluirClick()
{
    if (seriais_.isEmpty())
        return;
    // Model rows count from 0 and records from 1, so row 0 is record 1. Without this step the
    // serial read next might not be that of the highlighted row.
    if (modelo_->currentRow() >= 0)
        seriais_.setRecNo(modelo_->currentRow() + 1);
    const QString serial = seriais_.fieldByName("codigofornecedor").asString();
    if (MostrarMensagem(ComUsuario(", deseja realmente excluir o Serial [ " + serial + " ] ?"), "Responda-me",
                        "?", {.cor = Amarelo}) == "SIM")
        ExcluirSerialColetado(serial);
    Reler();
    CodigoSerial->setFocus();
}

void TPainelSerialCaixa::SerieSairClick()
{
    // Here only "NAO" goes back to the panel; any other answer discards the serials.
    if (MostrarMensagem(ComUsuario(", abortar o processo de inclusão dos sériais?"), "Responda-me", "?",
                        {.cor = Amarelo}) == "NAO")
        return;
    DescartarSeriaisColetados();
    reject();
}

bool TPainelSerialCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        // The filter sits on the grid as well, so Enter there also collects what the box holds.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Coletar();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            EntrarColetados();
            // Consuming the key keeps QDialog from treating Escape as a plain reject, which would
            // close the panel even after the question was declined.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
