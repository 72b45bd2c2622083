/*
 * Window that gathers the movements matching a filter into a temporary table, shows them for
 * checking and then joins them. It moves between two states, both set by filtrando: filter open
 * with "Siga" off, and filter locked with "Siga" on after a capture that found rows. Capture fills
 * the table, the user may delete rows from it, "Siga" hands the filter to UnirMovimentos, and
 * "Cancelar" empties the table and opens the filter again. The grid reads the table through
 * VendaTmp, which abrirLista reopens after each of these changes except the deletion of a row.
 * AbrirNotaFiscalUnica keeps a single window alive.
 */
#include "products/ui/documents/nota_fiscal_unica.h"

#include "core/config/config_flags.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/window_helpers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window deletes itself on closing, and QPointer then turns null by itself, so the test in
// AbrirNotaFiscalUnica never meets a dangling pointer.
QPointer<TNotaFiscalUnica> JanelaUniao;

// A click handler ends quietly when a message ended it.
template <typename F> void SemAbortoUniao(F&& acao)
{
    // Only SilentAbort is absorbed; any other exception passes on.
    try {
        acao();
    } catch (const SilentAbort&) {
    }
}

// Accepts a four-digit or a two-digit year. Qt reads "yy" in the 1900s, so 05/03/25 is first 1925
// and the added 100 years make it 2025. A text that fits neither form gives an invalid date, which
// addYears leaves invalid.
QDate DataDaTelaUniao(const QString& texto)
{
    const QDate d = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    return d.isValid() ? d : QDate::fromString(texto.trimmed(), "dd/MM/yy").addYears(100);
}

} // namespace

// Builds the widgets, then empties the temporary table and opens the list. The type list stays
// empty here, so PrepararTipo has to follow before the filter is read.
TNotaFiscalUnica::TNotaFiscalUnica(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("NotaFiscalUnica");
    setWindowTitle("Unir movimentação");
    setAttribute(Qt::WA_DeleteOnClose);
    JanelaUniao = this;

    auto* layout = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    layout->addLayout(campos);
    const auto edit = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        return e;
    };
    EdUnirVendaCliente = edit("EdUnirVendaCliente");
    EdUnirVendaInicio = edit("EdUnirVendaInicio");
    EdUnirVendaFim = edit("EdUnirVendaFim");
    // With this mask an untouched field returns "//" rather than an empty text; DataDaTelaUniao
    // turns that into an invalid date.
    for (QLineEdit* d : {EdUnirVendaInicio, EdUnirVendaFim})
        d->setInputMask("99/99/9999");
    CbUniaoEmpresa = new QComboBox(this);
    CbUniaoEmpresa->setObjectName("CbUniaoEmpresa");
    CkUniaoVendaTipo = new QListWidget(this);
    CkUniaoVendaTipo->setObjectName("CkUniaoVendaTipo");
    CkUniaoVendaTipo->setMaximumHeight(60);
    CkJuntarProdutoIgual = new QCheckBox("Juntar produtos iguais e mesmo preço", this);
    CkJuntarProdutoIgual->setObjectName("CkJuntarProdutoIgual");
    CkSocomcupom = new QCheckBox("Juntar só se tiver cupom fiscal", this);
    CkSocomcupom->setObjectName("CkSocomcupom");
    // Stays hidden until PrepararTipo shows it.
    CkSocomcupom->hide();

    // The field labels wear the edition's solid colour; the date labels pop the calendar up.
    const auto rotulo = [this](const QString& texto, QLineEdit* calendario = nullptr) {
        auto* l = new QLabel(texto, this);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(0, 0, 128));
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        if (calendario) {
            l->setCursor(Qt::PointingHandCursor);
            // Ties the label to its date field: eventFilter reads this property to know which
            // field the calendar fills. The cast to QObject* matches the type asked for there.
            l->setProperty("calendario", QVariant::fromValue(static_cast<QObject*>(calendario)));
            l->installEventFilter(this);
        }
        return l;
    };
    campos->addRow(rotulo("Nome do Cliente"), EdUnirVendaCliente);
    campos->addRow(rotulo("Início", EdUnirVendaInicio), EdUnirVendaInicio);
    campos->addRow(rotulo("Fim", EdUnirVendaFim), EdUnirVendaFim);
    campos->addRow(rotulo("Empresa"), CbUniaoEmpresa);
    campos->addRow(rotulo("Tipo Movimento"), CkUniaoVendaTipo);
    campos->addRow(CkJuntarProdutoIgual);
    campos->addRow(CkSocomcupom);

    DbgUnirVenda = new ctrlTDBGrid(this);
    DbgUnirVenda->setObjectName("DbgUnirVenda");
    DbgUnirVenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DbgUnirVenda, 1);

    PnProgresso = new QFrame(this);
    PnProgresso->setObjectName("PnProgresso");
    auto* progresso = new QHBoxLayout(PnProgresso);
    GProgresso = new QProgressBar(PnProgresso);
    GProgresso->setObjectName("GProgresso");
    progresso->addWidget(GProgresso);
    PnProgresso->hide();
    layout->addWidget(PnProgresso);

    auto* botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    const auto botao = [&](const char* nome, const char* legenda, const char* figura) {
        auto* b = new QPushButton(QString::fromUtf8(legenda), this);
        b->setObjectName(nome);
        b->setIcon(QIcon(CaminhoSistema(QString("bmp/") + figura)));
        botoes->addWidget(b);
        return b;
    };
    BtUnirVendaCaptura =
        botao("BtUnirVendaCaptura", "Capturar e exibir os Movimentos que serão unidos", "captura.bmp");
    BtUnirVendaExcluir = botao("BtUnirVendaExcluir", "Excluir", "excluir.bmp");
    BtUnirVendaSiga = botao("BtUnirVendaSiga", "Siga", "siga.bmp");
    BtCancelar = botao("BtCancelar", "Cancelar", "cancelar.bmp");
    BtUnirVendaSaida = botao("BtUnirVendaSaida", "Esc", "saida.bmp");
    // Nothing can be joined before a capture; filtrando(false) enables it.
    BtUnirVendaSiga->setEnabled(false);
    layout->addWidget(new QLabel("Ao final da verificação click em (siga) para efetivar a geração", this));

    // Capture, deletion and joining go through SemAbortoUniao, because a message may end them with
    // an exception, which must not escape into Qt's event loop.
    connect(BtUnirVendaCaptura, &QPushButton::clicked, this,
            [this] { SemAbortoUniao([this] { BtUnirVendaCapturaClick(); }); });
    connect(BtUnirVendaExcluir, &QPushButton::clicked, this,
            [this] { SemAbortoUniao([this] { BtUnirVendaExcluirClick(); }); });
    connect(BtUnirVendaSiga, &QPushButton::clicked, this,
            [this] { SemAbortoUniao([this] { BtUnirVendaSigaClick(); }); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { BtCancelarClick(); });
    connect(BtUnirVendaSaida, &QPushButton::clicked, this, [this] { BtUnirVendaSaidaClick(); });
    EdUnirVendaCliente->installEventFilter(this);

    AjustarTela(this);
    // When the configuration demands it, equal products are joined and the user cannot untick the
    // box.
    if (ConfigAtiva("estoqueunirvendajuntaritensiguais")) {
        CkJuntarProdutoIgual->setChecked(true);
        CkJuntarProdutoIgual->setEnabled(false);
    }
    CarregarCombo(CbUniaoEmpresa, nullptr, "empresa", "descricao", {}, {}, false, true);
    // No company is proposed; the capture refuses a blank one.
    CbUniaoEmpresa->setCurrentIndex(-1);

    // Clears rows left by an earlier use before the list is first shown, so the grid starts empty.
    ExecutaSqlTmp("delete from " + NomeTabelaUniao());
    abrirLista();
}

TNotaFiscalUnica::~TNotaFiscalUnica() = default;

// Puts a single ticked type in the list according to the active system, anything other than
// "Producao" giving "Venda". It clears the list first, so a repeated call does not add a second
// type.
void TNotaFiscalUnica::PrepararTipo(const QString& sistemaAtivo)
{
    CkUniaoVendaTipo->clear();
    auto* item = new QListWidgetItem(sistemaAtivo == "Producao" ? "Produção" : "Venda", CkUniaoVendaTipo);
    // The flags leave out ItemIsEnabled, so the user sees the tick but cannot change it.
    item->setFlags(Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Checked);
    CkUniaoVendaTipo->setEnabled(false);
    QPalette p = CkUniaoVendaTipo->palette();
    p.setColor(QPalette::Base, Qt::lightGray);
    CkUniaoVendaTipo->setPalette(p);
    CkSocomcupom->setVisible(true);
}

// The first ticked item decides, by its visible text, so that text must stay equal to the one
// PrepararTipo writes. An empty list gives false, that is, a sale.
bool TNotaFiscalUnica::producao() const
{
    for (int i = 0; i < CkUniaoVendaTipo->count(); ++i)
        if (CkUniaoVendaTipo->item(i)->checkState() == Qt::Checked)
            return CkUniaoVendaTipo->item(i)->text() == "Produção";
    return false;
}

// Reads the screen afresh on each call. Capture and joining see the same filter fields because
// filtrando(false) keeps them locked in between.
FiltroUniao TNotaFiscalUnica::lerFiltro() const
{
    FiltroUniao f;
    f.cliente = EdUnirVendaCliente->text();
    f.inicio = DataDaTelaUniao(EdUnirVendaInicio->text());
    f.fim = DataDaTelaUniao(EdUnirVendaFim->text());
    f.empresa = CbUniaoEmpresa->currentText();
    f.producao = producao();
    f.soComCupom = CkSocomcupom->isChecked();
    return f;
}

void TNotaFiscalUnica::abrirLista()
{
    // Closed and opened again so the grid shows the table as it is now. On failure the message is
    // shown and the dataset stays closed.
    VendaTmp.close();
    VendaTmp.setConnection(&QvDbGlobal().Tmp);
    try {
        VendaTmp.setSql("select * from " + NomeTabelaUniao());
        VendaTmp.open();
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a lista de captura não pôde ser aberta: " + erro.message(),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    // The display functions are set after each opening and only on the fields found. They change
    // the text shown, not the value: dates get a two-digit year, and a null date shows as blank.
    if (Field* data = VendaTmp.findField("data"))
        data->onGetText = [](Field& f, QString& texto, bool) {
            texto = f.isNull() ? QString() : f.asDate().toString("dd/MM/yy");
        };
    for (const char* coluna : {"descontototal", "total"})
        if (Field* valor = VendaTmp.findField(coluna))
            valor->onGetText = [](Field& f, QString& texto, bool) { texto = TextoFixo(f.asFloat(), 2, 15); };
    // The model is created once, with the grid as its parent, and reused by later calls; only its
    // columns are set again.
    if (!DbgUnirVenda->model())
        DbgUnirVenda->setModel(new DatasetModel(VendaTmp, DbgUnirVenda));
    static_cast<DatasetModel*>(DbgUnirVenda->model())
        ->setColumns({"empresa", "numero", "data", "descontototal", "total", "nf", "cupomfiscal"},
                     {"Empresa", "Número", "Data", "Desc", "Total", "Nota Fiscal", "Cupom"});
    FormatarTitulosGrade(DbgUnirVenda, QColor(0, 0, 128), Qt::white, 0);
}

// The two states exclude each other: while the filter can be edited "Siga" is off, so a join
// always refers to the filter that was captured.
void TNotaFiscalUnica::filtrando(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdUnirVendaCliente, EdUnirVendaInicio, EdUnirVendaFim,
                                                      CbUniaoEmpresa})
        w->setEnabled(sim);
    BtUnirVendaSiga->setEnabled(!sim);
}

void TNotaFiscalUnica::BtUnirVendaCapturaClick()
{
    // The checks go from customer to dates, company and any remaining refusal. None returns after
    // its message: the handler relies on the message ending it through SilentAbort, which is
    // caught at the click.
    const FiltroUniao f = lerFiltro();
    const QString recusa = ValidarFiltroUniao(f);
    // The customer's refusal is recognised by this piece of its text, so the wording in
    // ValidarFiltroUniao and this test must change together. It comes first to send the focus to
    // the customer field.
    if (recusa.contains(", Cliente "))
        MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho, .foco = EdUnirVendaCliente});
    ValidarDataEdit(EdUnirVendaInicio->text(), "a data do Início", EdUnirVendaInicio);
    ValidarDataEdit(EdUnirVendaFim->text(), "a data do Fim", EdUnirVendaFim);
    if (f.empresa.trimmed().isEmpty())
        MostrarMensagem(NomeUsuario + ", empresa não pode ficar em branco !!!", "Atenção", "OK",
                        {.cor = Vermelho, .foco = CbUniaoEmpresa});
    if (!recusa.isEmpty())
        MostrarMensagem(recusa, "Atenção", "OK", {.cor = Vermelho, .foco = EdUnirVendaInicio});
    PnProgresso->show();
    // A range of 0 to 0 makes the bar a busy indicator while the number of movements is unknown;
    // afterwards the upper end is at least 1, so finding none does not leave it in that state.
    GProgresso->setRange(0, 0);
    const int achados = CapturarUniao(f);
    GProgresso->setRange(0, qMax(achados, 1));
    GProgresso->setValue(achados);
    PnProgresso->hide();
    if (achados > 0) {
        filtrando(false);
        abrirLista();
        DbgUnirVenda->setFocus();
        return;
    }
    // Comes before the message because it enables the fields again: a disabled field could not
    // take the focus the message gives to the start date.
    BtCancelarClick();
    MostrarMensagem("Não foi encontrado nenhum registro com suas especificações, verifique !!!", "Atenção",
                    "OK", {.cor = Amarelo, .foco = EdUnirVendaInicio});
}

void TNotaFiscalUnica::BtUnirVendaExcluirClick()
{
    if (!VendaTmp.active() || VendaTmp.isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + ", Deseja Excluir este Registro ?", "Responda-me", "?") != "SIM")
        return;
    try {
        // Takes the current row out of the captured list; VendaTmp works on the temporary
        // connection, not on the network database.
        VendaTmp.remove();
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", o registro não foi excluído: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
    }
}

void TNotaFiscalUnica::BtUnirVendaSigaClick()
{
    // Guards calls that do not come from the button itself, since Qt sends no click from a
    // disabled one.
    if (!BtUnirVendaSiga->isEnabled())
        return;
    const FiltroUniao f = lerFiltro();
    // An empty result means nothing was joined: filter and list stay as they are, and the user can
    // try again.
    if (UnirMovimentos(f, CkJuntarProdutoIgual->isChecked()).isEmpty())
        return;
    if (f.producao) {
        // The filter stays fixed until "Cancelar": the user sees what was joined.
        BtUnirVendaSiga->setEnabled(false);
        abrirLista();
    } else {
        // A sale needs no further look, so the table is emptied and the filter opens for the next
        // one.
        BtCancelarClick();
    }
}

// The rows are deleted before the list is reopened, otherwise the grid would go on showing them.
// The typed filter values are kept.
void TNotaFiscalUnica::BtCancelarClick()
{
    ExecutaSqlTmp("delete from " + NomeTabelaUniao());
    filtrando(true);
    abrirLista();
}

void TNotaFiscalUnica::BtUnirVendaSaidaClick()
{
    close();
}

bool TNotaFiscalUnica::eventFilter(QObject* objeto, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Objects without the property give a null pointer here and fall through to the tests
        // below, so one filter serves the labels and the customer field.
        if (auto* alvo = qobject_cast<QLineEdit*>(objeto->property("calendario").value<QObject*>())) {
            auto* rotulo = static_cast<QWidget*>(objeto);
            const QPoint abaixo = rotulo->mapToGlobal(QPoint(0, rotulo->height()));
            // The vertical position goes before the horizontal one in this call.
            MostrarCalendario(alvo, {}, abaixo.y(), abaixo.x());
            return true;
        }
    }
    // The F3ComboSql test keeps a second list from opening when the field receives focus while one
    // is already up.
    if (objeto == EdUnirVendaCliente && event->type() == QEvent::FocusIn && !F3ComboSql) {
        // The customers' trade names drop down under the field; a choice moves on to the start.
        const QPoint abaixo = EdUnirVendaCliente->mapToGlobal(QPoint(0, EdUnirVendaCliente->height()));
        // Qt calls this filter from its event loop, so an abort raised by the list has to be
        // caught here too.
        SemAbortoUniao([&] {
            AbrirComboF3("cliente", "rede", "fantasia", {}, EdUnirVendaCliente->width(), abaixo.x(),
                         abaixo.y(), EdUnirVendaCliente->height() * 8, EdUnirVendaCliente, true, {},
                         EdUnirVendaCliente->font().pointSize(), EdUnirVendaInicio, {}, {}, nullptr, true);
        });
    }
    // The focus event goes on to the field even after the list has opened.
    return QWidget::eventFilter(objeto, event);
}

// Closes the dataset while the window still exists; its deletion follows later, through
// WA_DeleteOnClose.
void TNotaFiscalUnica::closeEvent(QCloseEvent* event)
{
    VendaTmp.close();
    QWidget::closeEvent(event);
}

TNotaFiscalUnica* AbrirNotaFiscalUnica()
{
    // An open window is brought back, even from minimised, with its filter and captured list
    // intact; building a second one would empty the shared temporary table.
    if (JanelaUniao) {
        JanelaUniao->showNormal();
        JanelaUniao->raise();
        return JanelaUniao;
    }
    // Created without a parent: it belongs to itself and is freed on closing, so callers must not
    // delete the pointer or keep it past that.
    auto* janela = new TNotaFiscalUnica;
    // Before show(), so the window appears with its movement type already set.
    janela->PrepararTipo(EstadoVariaveis().SistemaAtivo);
    janela->show();
    return janela;
}
