/*
 * Runs the modal dialog that picks one service order and hands it to the sale. One dataset on the
 * network connection feeds the grid: opening the form fills it unfiltered, and a search replaces
 * its query from the filter boxes. Button, double click, Enter in the grid and a search with a
 * single result all end in the same confirm-and-capture step, which acts on the dataset's current
 * record. That step closes the form only when the capture succeeds; otherwise the form stays open
 * with the focus back on the number box.
 */
#include "checkout/captura_os_tela.h"

#include "checkout/rules/caixa_db.h"
#include "checkout/rules/captura_balcao.h"
#include "checkout/rules/consultas_caixa.h"

#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// A filter date typed as "dd/mm/yyyy": none when its day is blank or 0; `valida` false when it
// is filled but is no date.
QDate DataDoFiltroOs(const QString& texto, bool& valida)
{
    valida = true;
    // An untouched masked box still returns its slashes, so emptiness is judged by the day: "//"
    // gives 0 and means no date. "31/02/2024" passes this test with 31, then fails the parse below
    // and comes back with `valida` false.
    if (texto.left(2).trimmed().toInt() == 0)
        return {};
    const QDate data = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    valida = data.isValid();
    return data;
}
} // namespace

TCaixaCapturarOrdemServico::TCaixaCapturarOrdemServico(TCaixaDb& caixa, QWidget* parent)
    : QDialog(parent), caixa_(caixa), os_(ConexaoCaixaRede(), "Os")
{
    setObjectName("CaixaCapturarOrdemServico");
    setWindowTitle("CaixaCapturar Ordem Serviço");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    // Builds one filter box with its label above it and appends it to the filter row, so the order
    // of the calls below is the order on screen. Date boxes get a digit mask; the others are
    // turned to capitals as they are typed. That handler hangs on textEdited, which setText does
    // not emit, so it does not call itself again.
    auto caixaTexto = [this, filtros](const char* nome, const QString& rotulo, bool data) {
        auto* bloco = new QFormLayout;
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        if (data)
            e->setInputMask("99/99/9999;_");
        else
            connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });
        // The filter gives Enter, Escape and the arrows their meaning in this box; a box without
        // it would fall back to the dialog's default key handling.
        e->installEventFilter(this);
        bloco->addRow(new QLabel(rotulo, this));
        bloco->addRow(e);
        filtros->addLayout(bloco);
        return e;
    };
    OrdemServicoNumero = caixaTexto("OrdemServicoNumero", "Apenas números", false);
    OrdemServicoCliente = caixaTexto("OrdemServicoCliente", "Cliente", false);
    OrdemServicoInicio = caixaTexto("OrdemServicoInicio", "Data Início", true);
    OrdemServicoFim = caixaTexto("OrdemServicoFim", "Data Fim", true);
    auto* siga = new QPushButton("Capturar", this);
    siga->setObjectName("CapturarOrdemSiga");
    siga->setToolTip("Capturar Agora");
    connect(siga, &QPushButton::clicked, this, &TCaixaCapturarOrdemServico::CapturarOrdemSigaClick);
    auto* saida = new QPushButton("Saída", this);
    saida->setObjectName("CapturarOrdemSaida");
    saida->setToolTip("Saída");
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    filtros->addWidget(siga);
    filtros->addWidget(saida);
    raiz->addLayout(filtros);
    DbgCapturarOs = new QTableView(this);
    DbgCapturarOs->setObjectName("DbgCapturarOs");
    DbgCapturarOs->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgCapturarOs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgCapturarOs->installEventFilter(this);
    connect(DbgCapturarOs, &QTableView::doubleClicked, this,
            &TCaixaCapturarOrdemServico::CapturarOrdemSigaClick);
    raiz->addWidget(DbgCapturarOs, 1);
    LbOrcamento = new QLabel("Escolha o orçamento para capturar e tecle ( enter )", this);
    raiz->addWidget(LbOrcamento);
    auto* modelo = new DatasetModel(os_, this);
    modelo->setColumns({"numero", "maquina", "data", "cliente", "vendedor", "total"},
                       {"Número", "Cx", "Data", "Nome do Cliente", "Vendedor", "Total"});
    DbgCapturarOs->setModel(modelo);
    // Must come after setModel, because the view creates its selection model only when it receives
    // a model.
    modelo->followSelection(DbgCapturarOs->selectionModel());
    // Section 3 is "cliente" in the column list above; reordering that list means changing this
    // index too.
    DbgCapturarOs->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Comes after the model is attached, since Listar reloads the model it finds on the grid.
    Listar(SqlOrdensServicoCaptura(caixa_.venda.empresa, {}, {}));
    resize(760, 420);
}

// Swaps the query of the shared dataset: it is closed before the new text is set, and the model is
// reloaded after the open so that the grid shows the new rows.
void TCaixaCapturarOrdemServico::Listar(const QString& sql)
{
    os_.close();
    os_.setSql(sql);
    os_.open();
    if (auto* modelo = qobject_cast<DatasetModel*>(DbgCapturarOs->model()))
        modelo->reload();
}

// The result comes from `capturou_`, set only after a successful capture, so leaving by Escape or
// "Saída" returns false.
bool TCaixaCapturarOrdemServico::CapturarOrdemServico()
{
    OrdemServicoNumero->setFocus();
    ExecModal(*this);
    return capturou_;
}

void TCaixaCapturarOrdemServico::Pesquisar()
{
    const QString numero = OrdemServicoNumero->text().trimmed();
    const QString cliente = OrdemServicoCliente->text().trimmed();
    // Dates alone are not enough to search: they only narrow a search by number or customer.
    if (numero.isEmpty() && cliente.isEmpty()) {
        MostrarMensagem(ComUsuario(", é necessário definir um número ou o nome do Cliente !!!"), "Atenção",
                        "OK");
        OrdemServicoNumero->setFocus();
        return;
    }
    bool valida = true;
    const QDate inicio = DataDoFiltroOs(OrdemServicoInicio->text(), valida);
    if (!valida) {
        MostrarMensagem(ComUsuario(" a data Início está invalida !!!"), "Atenção", "OK");
        OrdemServicoInicio->setFocus();
        return;
    }
    // `valida` can be reused because the helper sets it to true again on entry. Both dates are
    // checked before the query is replaced, so a bad date leaves the current list in the grid.
    const QDate fim = DataDoFiltroOs(OrdemServicoFim->text(), valida);
    if (!valida) {
        MostrarMensagem(ComUsuario(" a data Fim está invalida !!!"), "Atenção", "OK");
        OrdemServicoFim->setFocus();
        return;
    }
    Listar(SqlOrdensServicoCaptura(caixa_.venda.empresa, numero, cliente, inicio, fim));
    if (os_.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", não foram encontrados registros para os dados solicitados verifique !!!"),
            "Atenção", "OK", {.cor = Amarelo});
        OrdemServicoNumero->setFocus();
        return;
    }
    // A single result skips the grid but not the question: the cashier still has to confirm it in
    // the call below.
    if (os_.recordCount() == 1) {
        CapturarOrdemSigaClick();
        return;
    }
    MostrarMensagem(
        ComUsuario(", foram encontrados mais de 1 resultado na pesquisa duplo click sobre o número "
                   "desejado para continuar."),
        "Atenção", "OK", {.cor = Amarelo});
    DbgCapturarOs->setFocus();
}

void TCaixaCapturarOrdemServico::CapturarOrdemSigaClick()
{
    // The number is copied out before the question is asked; a closed or empty dataset gives an
    // empty one, which ends in the message below instead of a field read without a record.
    const QString numero =
        os_.active() && !os_.isEmpty() ? os_.fieldByName("numero").asString().trimmed() : QString();
    if (numero.isEmpty()) {
        MostrarMensagem(
            ComUsuario(", defina o filtro da ordem de serviço a capturar depois Tecle Enter sobre ela "
                       "!!!"),
            "Atenção", "OK");
        OrdemServicoNumero->setFocus();
        return;
    }
    // Any answer other than "SIM" leaves the sale untouched and the form open for another choice.
    if (MostrarMensagem(ComUsuario(", o documento a ser capturado [" + numero + "] Pertence a [" +
                                   os_.fieldByName("cliente").asString() + "] no valor de [" +
                                   ValorTela(os_.fieldByName("total").asFloat()) + "] ?"),
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM") {
        OrdemServicoNumero->setFocus();
        return;
    }
    // The leading `::` is required: inside the class the plain name finds the member without
    // parameters, which hides the free function that does the capture. The company is taken from
    // the order's own record.
    if (!::CapturarOrdemServico(caixa_, os_.fieldByName("empresa").asString(), numero)) {
        OrdemServicoNumero->setFocus();
        return;
    }
    capturou_ = true;
    accept();
}

// Keyboard handling for the four filter boxes and the grid. Returning true consumes the key;
// whatever is not handled goes on to QDialog.
bool TCaixaCapturarOrdemServico::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (objeto == DbgCapturarOs) {
        if (enter) {
            CapturarOrdemSigaClick();
            return true;
        }
        // Up on the first row returns to the filters. The test is `<= 0` because a grid without a
        // current cell reports row -1.
        if (k->key() == Qt::Key_Up && DbgCapturarOs->currentIndex().row() <= 0) {
            OrdemServicoNumero->setFocus();
            return true;
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (k->key() == Qt::Key_Down) {
        DbgCapturarOs->setFocus();
        DbgCapturarOs->setCurrentIndex(DbgCapturarOs->model()->index(0, 0));
        return true;
    }
    // Swallowed in the filter boxes only; the grid has already returned above.
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Delete)
        return true;
    // Enter walks number, customer, start date and end date, and searches from the last one. It is
    // consumed even so: passed on to QDialog, it would press the dialog's default button.
    if (enter) {
        if (objeto == OrdemServicoNumero)
            OrdemServicoCliente->setFocus();
        else if (objeto == OrdemServicoCliente)
            OrdemServicoInicio->setFocus();
        else if (objeto == OrdemServicoInicio)
            OrdemServicoFim->setFocus();
        else if (objeto == OrdemServicoFim)
            Pesquisar();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
