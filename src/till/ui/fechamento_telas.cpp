/*
 * Holds the two windows of the till closing: one collects date, till, period and operator and runs
 * the closing, the other reviews closings already recorded. In the review, a list of closings
 * drives a grid with the lines of the current one and a summary of its balance and note. A change
 * of row reloads both, and what was typed is written by the closing rules' functions and then read
 * back. Two flags, modoOperador and modoMae, decide which tables, columns and commands apply, so
 * they have to be set before a list is opened. The extra lists and panels are built once and shown
 * or hidden over the same window.
 */
#include "till/ui/fechamento_telas.h"

#include "till/fechamento_caixa.h"
#include "till/sql_caixa.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/ui/imprimir_memo.h"
#include "printing/ui/printer_choice.h"
#include "printing/ui/show_memo.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/tools/calculadora.h"
#include "widgets/window_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

// Only builds the window; the fields get their values in executar(), which is the way to open it.
TCxFechaCaixaOperador::TCxFechaCaixaOperador(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCxFechaCaixaOperador");
    setWindowTitle(" Fechar Caixa Operador");
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    FechamentoData = new QDateEdit(this);
    FechamentoData->setObjectName("FechamentoData");
    FechamentoData->setDisplayFormat("dd/MM/yyyy");
    FechamentoCaixa = new QLineEdit(this);
    FechamentoCaixa->setObjectName("FechamentoCaixa");
    FechamentoInicio = new QDateTimeEdit(this);
    FechamentoInicio->setObjectName("FechamentoInicio");
    FechamentoInicio->setDisplayFormat("dd/MM/yyyy hh:mm");
    FechamentoFim = new QDateTimeEdit(this);
    FechamentoFim->setObjectName("FechamentoFim");
    FechamentoFim->setDisplayFormat("dd/MM/yyyy hh:mm");
    FechamentoOperador = new QLineEdit(this);
    FechamentoOperador->setObjectName("FechamentoOperador");
    form->addRow("Data", FechamentoData);
    form->addRow(" Caixa", FechamentoCaixa);
    form->addRow("Início", FechamentoInicio);
    form->addRow("Fim", FechamentoFim);
    form->addRow("Usuário Específico", FechamentoOperador);
    GFechamento = new QProgressBar(this);
    GFechamento->setObjectName("GFechamento");
    GFechamento->setValue(0);
    raiz->addWidget(GFechamento);
    // The calendar drops from each date field.
    FechamentoData->setCalendarPopup(true);
    FechamentoInicio->setCalendarPopup(true);
    FechamentoFim->setCalendarPopup(true);
    auto* botoes = new QHBoxLayout;
    BtSangriaSiga = new QPushButton("Siga", this);
    BtSangriaSiga->setObjectName("BtSangriaSiga");
    BtSangriaSiga->setToolTip("Executar  (Alt + S)");
    BtSangriaSaida = new QPushButton("Saída", this);
    BtSangriaSaida->setObjectName("BtSangriaSaida");
    BtSangriaSaida->setToolTip("Saída");
    botoes->addWidget(BtSangriaSiga);
    botoes->addWidget(BtSangriaSaida);
    raiz->addLayout(botoes);
    for (QPushButton* b : {BtSangriaSiga, BtSangriaSaida}) {
        // A push button in a QDialog is auto-default, so Enter in a field would press one of them.
        // With both flags cleared the key gets to keyPressEvent, which moves the focus.
        b->setAutoDefault(false);
        b->setDefault(false);
        // Enter on a button walks on like everywhere in this window: the closing runs from its
        // button's click or Alt+S only.
        b->setProperty("enterProprio", true);
    }
    connect(BtSangriaSiga, &QPushButton::clicked, this, &TCxFechaCaixaOperador::FechamentoSigaClick);
    connect(BtSangriaSaida, &QPushButton::clicked, this, &QDialog::reject);
    // The common form set-up: a field being typed in is painted light yellow with its text
    // selected, and painted back on leaving.
    AjustarTela(this);
}

// Sees the keys that the focused widget did not take for itself. Those not handled here go on to
// QDialog, which closes the window on Esc.
void TCxFechaCaixaOperador::keyPressEvent(QKeyEvent* evento)
{
    const int k = evento->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // Enter walks the fields; the closing runs from its button (Alt+S).
        focusNextChild();
        return;
    }
    if (k == Qt::Key_S && evento->modifiers() & Qt::AltModifier) {
        FechamentoSigaClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Proposes this machine's till, the current user and the period from midnight to now, then runs
// the window modally.
void TCxFechaCaixaOperador::executar()
{
    const QDateTime agora = AgoraTill();
    FechamentoData->setDate(agora.date());
    FechamentoCaixa->setText(CodigoMaquina);
    FechamentoInicio->setDateTime(QDateTime(agora.date(), QTime(0, 0)));
    FechamentoFim->setDateTime(agora);
    FechamentoOperador->setText(NomeUsuario);
    // Without the right the bound cannot be typed over, but it still counts: the shift suggestion
    // below may set it, and FechamentoSigaClick reads it like any other field.
    FechamentoInicio->setEnabled(TemDireito("fechamendocaixausuarioinicio", false));
    FechamentoFim->setEnabled(TemDireito("fechamendocaixausuariofim", false));
    // A bound the operator may not change is silver, its moment still read in dark grey.
    for (QDateTimeEdit* e : {FechamentoInicio, FechamentoFim})
        if (!e->isEnabled())
            e->setStyleSheet("QDateTimeEdit { background: silver; color: #404040; }");
    // The suggestion replaces both bounds together. When there is no shift to suggest, midnight to
    // now stays in place.
    if (ConfigAtiva("cxfechaoperadorsugerehorario"))
        if (const auto turno = SugerirTurno(agora.date(), CodigoMaquina, NomeUsuario)) {
            FechamentoInicio->setDateTime(turno->first);
            FechamentoFim->setDateTime(turno->second);
        }
    ExecModal(*this);
}

// Runs the closing for what is on the screen and, when it was done, goes straight on to the review
// of that operator's open closings.
void TCxFechaCaixaOperador::FechamentoSigaClick()
{
    const QString operador = FechamentoOperador->text().trimmed();
    // The gauge follows the shift's entries as they are grouped.
    const ResultadoFechamento r = FecharCaixaOperador(
        {FechamentoData->date(), FechamentoCaixa->text().trimmed(), FechamentoInicio->dateTime(),
         FechamentoFim->dateTime(), operador, ConfigLocalAtiva("fechamentocaixaresumido")},
        [this](int feitas, int total) {
            // The maximum goes first because QProgressBar ignores a value outside its range: with
            // the default limit of 100, step 150 of 400 would not move the bar.
            GFechamento->setMaximum(total);
            GFechamento->setValue(feitas);
        });
    // With no entries in the period the window stays open with the cursor on the date, so that
    // another period can be tried; the other results close it.
    if (r == ResultadoFechamento::SemLancamentos) {
        FechamentoData->setFocus();
        return;
    }
    GFechamento->setValue(0);
    // Hides this window before the review opens. The review runs inside this handler, so whoever
    // called executar() gets control back only after the review is closed as well.
    accept();
    if (r != ResultadoFechamento::Feito)
        return;
    // The parent is this window's own parent, since this window has just been accepted and is no
    // longer on the screen.
    TCxFechaCaixaSupervidor revisao(parentWidget());
    // A closing counts as unconfirmed when its "fechamento" is null or lies before 1900, which
    // also covers a zero date. The query is only set here; EditarCaixaOperador opens it.
    revisao.Apurado.setSql("select * from apurado where Operador=" + ColocarAspas(operador) +
                           " and (fechamento is null or fechamento<'1900-01-01') order by data desc");
    revisao.EditarCaixaOperador(operador);
}

namespace {
// Enter in a cell being typed hands the typed value to the grid at once and tells the screen,
// which saves the line and walks on (a queued commit would let the key reach the window).
class DelegadoEnter : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Optional. Called after the typed value has been committed, so it can already read that value
    // from the dataset.
    std::function<void()> aoEnter;

protected:
    // Qt installs the delegate as event filter on the editor it creates, so these keys arrive here
    // before the editor handles them.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            auto* editor = qobject_cast<QWidget*>(objeto);
            if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && editor) {
                // The value is committed while the editor still holds it, and only then is the
                // editor closed. NoHint keeps the view from moving on by itself, as the callback
                // chooses the next cell.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (aoEnter)
                    aoEnter();
                // Taking the key here keeps it from going on to the grid and the window, where
                // Enter would move a second time.
                return true;
            }
            if (tecla == Qt::Key_Period) {
                // "." is the decimal comma in the counted amounts.
                if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
                    linha->insert(",");
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }
};

// The review's grids as the clerk reads them: the columns that take no typing dark grey with
// white text (the "Campos em Cinza" the guard names), the other columns' even rows light blue.
const QColor CinzaEscuro(0x60, 0x57, 0x57);
const QColor AzulClaro(0xDF, 0xEF, 0xFF);

// Answers only the colour roles. An empty variant means no colour from the model, and the view
// then uses its own background.
QVariant CorDaCelula(const QModelIndex& index, int role, bool cinza)
{
    // Grey wins over the stripes. Rows count from 0, so row % 2 == 1 paints the second, fourth and
    // sixth lines that the user sees.
    if (role == Qt::BackgroundRole)
        return cinza ? QVariant(CinzaEscuro) : (index.row() % 2 == 1 ? QVariant(AzulClaro) : QVariant());
    if (role == Qt::ForegroundRole && cinza)
        return QColor(Qt::white);
    return {};
}

// The list of closings takes no typing at all, so every cell is drawn in grey.
class ModeloFechamentos : public DatasetModel
{
public:
    using DatasetModel::DatasetModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::BackgroundRole || role == Qt::ForegroundRole)
            return CorDaCelula(index, role, true);
        return DatasetModel::data(index, role);
    }
};

// The colour follows the cell's own editable flag, so the read-only list given to the model
// governs both the typing and the grey.
class ModeloLinhasFechamento : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && index.isValid())
            return CorDaCelula(index, role, !(flags(index) & Qt::ItemIsEditable));
        return ModeloGradeEditavel::data(index, role);
    }
};

// Creates a button, names it and adds it to the layout; a button given no hint shows its caption
// as the tool tip.
QPushButton* NovoBotao(QWidget* pai, QLayout* layout, const char* nome, const QString& texto,
                       const QString& dica = {})
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica.isEmpty() ? texto : dica);
    // Enter belongs to the grids and fields of this window, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    layout->addWidget(b);
    return b;
}

// The label is created by the form layout itself, so hiding the field later also takes hiding the
// label found through labelForField.
QLineEdit* NovoCampo(QWidget* pai, QFormLayout* layout, const char* nome, const QString& rotulo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    layout->addRow(rotulo, e);
    return e;
}

// Gives an invalid moment when the text is incomplete or impossible, such as a thirtieth of
// February; the caller has to test isValid().
QDateTime MomentoDigitado(const QString& texto)
{
    return QDateTime::fromString(texto.trimmed(), "dd/MM/yyyy hh:mm");
}

// The fields of the closing lines' grid, in its column order (operator's and mother till's alike).
const QStringList& ColunasLinhasFechamento()
{
    // The constructor hides columns 6 and 7 of this list by number, so a new field belongs at the
    // end or those numbers have to move with it.
    static const QStringList colunas{"FormaPagamento", "QtdeSistema", "ValorSistema",  "ValorOperadora",
                                     "ValorDiferenca", "datahora",    "QtdeOperadora", "QtdeDiferenca"};
    return colunas;
}

} // namespace

// Builds every panel once, including those that start hidden. No closing is read here: the lists
// open later through Abrir or EditarCaixaOperador, and only the payment forms of the combo box are
// loaded.
TCxFechaCaixaSupervidor::TCxFechaCaixaSupervidor(QWidget* parent)
    : QDialog(parent), Apurado(ConexaoRede()), ApuradoDet(ConexaoRede()), Caixa(ConexaoRede())
{
    setObjectName("TCxFechaCaixaSupervidor");
    setWindowTitle("Fechamento de Caixa");
    auto* raiz = new QVBoxLayout(this);
    PnIconis = new QWidget(this);
    PnIconis->setObjectName("PnIconis");
    auto* barra = new QHBoxLayout(PnIconis);
    // Alt+F, Alt+E and Alt+S are the toolbar's filter, delete and save: no caption takes them.
    BtFechar = NovoBotao(this, barra, "BtFechar", "Fechar Caixa");
    BtExcluir = NovoBotao(this, barra, "BtExcluir", "Excluir", "Excluir Registro ( Alt + E )");
    BtCancelar = NovoBotao(this, barra, "BtCancelar", "Cancelar",
                           "desfazer última alteração antes de gravar ( Alt + L )");
    BtGravar = NovoBotao(this, barra, "BtGravar", "Salvar", "Salvar Registro ( Alt + S )");
    BtSupervisionar =
        NovoBotao(this, barra, "BtSupervisionar", "Fechar (Duplo Click)", "Supervisionar o fechamento");
    BtImprimir = NovoBotao(this, barra, "BtImprimir", "Imprimir", "Preview de Impressão ( Alt + P )");
    BtFiltro = NovoBotao(this, barra, "BtFiltro", "Filtro", "Selecionar Clientes ( Alt + F )");
    BtCalendario = NovoBotao(this, barra, "BtCalendario", "Calendário", "Calendário ( Alt + D )");
    BtCalculadora = NovoBotao(this, barra, "BtCalculadora", "Calculadora", "Calculadora ( Alt + C )");
    BtSaida = NovoBotao(this, barra, "BtSaida", "Saída", "Saída ( Esc )");
    raiz->addWidget(PnIconis);
    DbgApurado = new ctrlTDBGrid(this);
    DbgApurado->setObjectName("DbgApurado");
    DbgApurado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgApuradoDet = new ctrlTDBGrid(this);
    DbgApuradoDet->setObjectName("DbgApuradoDet");
    raiz->addWidget(DbgApurado, 2);
    raiz->addWidget(DbgApuradoDet, 1);
    PnResumo = new QWidget(this);
    PnResumo->setObjectName("PnResumo");
    auto* resumo = new QFormLayout(PnResumo);
    resumo->setContentsMargins(0, 0, 0, 0);
    // Kept as a member because EditarCaixaOperador needs the layout to find the labels of the
    // fields it hides.
    resumo_ = resumo;
    EdSaldoSistema = NovoCampo(this, resumo, "EdSaldoSistema", "Saldo Sistema");
    EdSaldoSistema->setReadOnly(true);
    EdSaldoOperadora = NovoCampo(this, resumo, "EdSaldoOperadora", "Saldo Operadora");
    EdDiferencaValor = NovoCampo(this, resumo, "EdDiferencaValor", "Diferença R$");
    EdDiferencaValor->setReadOnly(true);
    EdApuradoValor = NovoCampo(this, resumo, "EdApuradoValor", "Apurado R$");
    EdApuradoValor->setReadOnly(true);
    // Out of sight together with its label, although Resumo goes on filling it for each closing.
    EdApuradoValor->hide();
    resumo->labelForField(EdApuradoValor)->hide();
    DbObs = new QPlainTextEdit(this);
    DbObs->setObjectName("DbObs");
    resumo->addRow("Observação", DbObs);
    raiz->addWidget(PnResumo);
    PnUtil = new QWidget(this);
    PnUtil->setObjectName("PnUtil");
    auto* util = new QHBoxLayout(PnUtil);
    BtEntradas = NovoBotao(this, util, "BtEntradas", "Entradas");
    BtFormaPagamento = NovoBotao(this, util, "BtFormaPagamento", "Forma de Pa&gamento");
    BtRetiradas = NovoBotao(this, util, "BtRetiradas", "&Retiradas");
    BtTroca = NovoBotao(this, util, "BtTroca", "&Troca de Mercadoria");
    BtCaixaMae = NovoBotao(this, util, "BtCaixaMae", "Caixa Mãe");
    BtSaldoForma = NovoBotao(this, util, "BtSaldoForma", "Saldo Forma Pagamento");
    raiz->addWidget(PnUtil);

    PnCuca = new QWidget(this);
    PnCuca->setObjectName("PnCuca");
    auto* cuca = new QVBoxLayout(PnCuca);
    auto* topoCuca = new QHBoxLayout;
    LbCuca = new QLabel(PnCuca);
    LbCuca->setObjectName("LbCuca");
    topoCuca->addWidget(LbCuca, 1);
    CbForma = new QComboBox(PnCuca);
    CbForma->setObjectName("CbForma");
    topoCuca->addWidget(CbForma);
    BtSaidaCuca = NovoBotao(PnCuca, topoCuca, "BtSaidaCuca", "Esc");
    cuca->addLayout(topoCuca);
    DbgCuca = new QTableView(PnCuca);
    DbgCuca->setObjectName("DbgCuca");
    DbgCuca->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cuca->addWidget(DbgCuca);
    PnCuca->hide();
    // Stretch 3 is the 2 + 1 of the two grids, whose place this panel takes when it is shown.
    raiz->addWidget(PnCuca, 3);

    PnFiltro = new QFrame(this);
    PnFiltro->setObjectName("PnFiltro");
    auto* filtro = new QVBoxLayout(PnFiltro);
    filtro->addWidget(new QLabel("Filtrar", PnFiltro));
    auto* campos = new QFormLayout;
    FtEmpresa = NovoCampo(PnFiltro, campos, "FtEmpresa", "Empresa");
    FtData = NovoCampo(PnFiltro, campos, "FtData", "Data");
    // With a mask, an untouched field does not read as empty: text() drops the blanks but keeps
    // the separators, so Filtrar receives "//".
    FtData->setInputMask("99/99/9999");
    FtOperador = NovoCampo(PnFiltro, campos, "FtOperador", "Operador");
    FtNumeroCaixa = NovoCampo(PnFiltro, campos, "FtNumeroCaixa", "Num Caixa");
    filtro->addLayout(campos);
    auto* botoesFiltro = new QHBoxLayout;
    SigaFiltro = NovoBotao(PnFiltro, botoesFiltro, "SigaFiltro", "&Filtro");
    SaidaFiltrar = NovoBotao(PnFiltro, botoesFiltro, "SaidaFiltrar", "Esc");
    CancelaFiltro = NovoBotao(PnFiltro, botoesFiltro, "CancelaFiltro", "Cancelar");
    filtro->addLayout(botoesFiltro);
    PnFiltro->hide();
    raiz->addWidget(PnFiltro);

    PnImpressao = new QFrame(this);
    PnImpressao->setObjectName("PnImpressao");
    auto* impressao = new QHBoxLayout(PnImpressao);
    impressao->addWidget(new QLabel("Impressão", PnImpressao));
    CkImpressoraNaoFiscal = new QRadioButton("Impressora não Fiscal", PnImpressao);
    CkImpressoraNaoFiscal->setObjectName("CkImpressoraNaoFiscal");
    CkImpressoraNaoFiscal->setChecked(true);
    impressao->addWidget(CkImpressoraNaoFiscal);
    SigaImpressao = NovoBotao(PnImpressao, impressao, "SigaImpressao", "Enter");
    SaidaImpressao = NovoBotao(PnImpressao, impressao, "SaidaImpressao", "Esc");
    PnImpressao->hide();
    raiz->addWidget(PnImpressao);

    PnFechamento = new QFrame(this);
    PnFechamento->setObjectName("PnFechamento");
    auto* mae = new QVBoxLayout(PnFechamento);
    mae->addWidget(new QLabel("Fechamento Mãe", PnFechamento));
    auto* periodo = new QFormLayout;
    DataInicio = NovoCampo(PnFechamento, periodo, "DataInicio", "Data hora Ínicio");
    // The mask has the same shape as the format read by MomentoDigitado and the text written by
    // CaixaMaeClick; the three have to stay alike.
    DataInicio->setInputMask("99/99/9999 99:99");
    DataFim = NovoCampo(PnFechamento, periodo, "DataFim", "Data hora Fim");
    DataFim->setInputMask("99/99/9999 99:99");
    mae->addLayout(periodo);
    GFechamento = new QProgressBar(PnFechamento);
    GFechamento->setObjectName("GFechamento");
    mae->addWidget(GFechamento);
    auto* botoesMae = new QHBoxLayout;
    FechamentoSiga = NovoBotao(PnFechamento, botoesMae, "FechamentoSiga", "Enter");
    FechamentoSaida = NovoBotao(PnFechamento, botoesMae, "FechamentoSaida", "Esc");
    mae->addLayout(botoesMae);
    PnFechamento->hide();
    raiz->addWidget(PnFechamento);

    modelo_ = std::make_unique<ModeloFechamentos>(Apurado);
    // The two lists run in parallel, field and title. Other methods use the positions: 0 is the
    // company, 3 the date, 8 and 9 the supervision and the supervisor.
    modelo_->setColumns({"Empresa", "NumeroCaixa", "Operador", "Data", "Abertura", "Fechamento",
                         "inicioturno", "fimturno", "Supervisao", "OperadorSupervisor"},
                        {"Empresa", "Caixa", "Operador", "Data", "Abertura", "Fechamento (Duplo Click)",
                         "Início turno", "Fim turno", "Fechar (Duplo Click)", "Supervisor"});
    DbgApurado->setModel(modelo_.get());
    modeloDet_ = std::make_unique<ModeloLinhasFechamento>(ApuradoDet);
    // Only the counted figures are typed; the line is saved by Enter or the save button.
    modeloDet_->postarAoDigitar = false;
    // Written in lower case because CampoCinza lowers the field's name before it looks it up in
    // this list.
    modeloDet_->somenteLeitura = {"formapagamento", "qtdesistema", "valorsistema", "valordiferenca",
                                  "qtdediferenca",  "datahora",    "recno",        "empresa",
                                  "numerocaixa",    "operador",    "data"};
    modeloDet_->setColumns(ColunasLinhasFechamento(),
                           {"Forma Pagamento", "Qtde Sistema", "R$ Sistema", "R$ Operadora", "R$ Diferença",
                            "Hora início", "Qtde Operadora", "Qtde Diferença"});
    // A closing confirmed or supervised takes no typing: refused before the value is taken.
    modeloDet_->aoIniciarEdicao = [this](Dataset& d) {
        if (!PodeAlterarRevisao(RecnoAtual(), modoOperador, modoMae)) {
            // The edit is cancelled before the exception leaves, so that the refused line does not
            // stay in edit state.
            d.cancel();
            throw SilentAbort();
        }
    };
    DbgApuradoDet->setModel(modeloDet_.get());
    // QtdeOperadora and QtdeDiferenca are part of the model but are not shown.
    DbgApuradoDet->setColumnHidden(6, true);
    DbgApuradoDet->setColumnHidden(7, true);
    auto* delegado = new DelegadoEnter(DbgApuradoDet);
    delegado->aoEnter = [this] { SalvarLinha(); };
    DbgApuradoDet->setItemDelegate(delegado);
    modeloCuca_ = std::make_unique<DatasetModel>(Caixa);
    DbgCuca->setModel(modeloCuca_.get());

    // The selection model exists only once setModel has been called, so this connection has to
    // come after it; giving the grid another model would lose it.
    connect(DbgApurado->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                const int linha = i.isValid() ? i.row() : -1;
                // The balance and note typed belong to the closing being left: saved, not dropped.
                if (linha >= 0 && !salvandoResumo_) {
                    // Saving refreshes the list of closings, which can change the current row and
                    // bring us back here; the flag stops a second save inside the first.
                    salvandoResumo_ = true;
                    SalvarResumoDigitado();
                    salvandoResumo_ = false;
                }
                // Done after the save, which writes to the dataset's current record: moving first
                // would put the typed balance on the closing being entered. Records count from 1
                // and rows from 0, so row 0 is record 1.
                if (linha >= 0)
                    Apurado.setRecNo(linha + 1);
                Linhas();
            });
    connect(DbgApurado, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        Apurado.setRecNo(i.row() + 1);
        // Goes from the clicked column to its field's name, so the test does not depend on the
        // column's position. An index outside the list gives an empty name and nothing happens.
        const QString campo = Apurado.fieldNames().value(modelo_->fieldIndex(i.column())).toLower();
        if (campo == "fechamento")
            ConfirmarSomenteFechamento();
        else if (campo == "supervisao")
            Supervisionar();
    });
    DbgApurado->horizontalHeader()->setSectionsClickable(true);
    connect(DbgApurado->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TCxFechaCaixaSupervidor::Ordenar);
    connect(BtFechar, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::Confirmar);
    connect(BtSupervisionar, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::Supervisionar);
    connect(BtExcluir, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::ExcluirClick);
    connect(BtGravar, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::GravarClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::CancelarClick);
    // Only opens the small panel; the printing itself starts from its Enter button.
    connect(BtImprimir, &QPushButton::clicked, this, [this] {
        PnImpressao->show();
        SigaImpressao->setFocus();
    });
    connect(SigaImpressao, &QPushButton::clicked, this, [this] {
        PnImpressao->hide();
        Imprimir();
    });
    connect(SaidaImpressao, &QPushButton::clicked, PnImpressao, &QWidget::hide);
    connect(BtFiltro, &QPushButton::clicked, this, [this] {
        PnFiltro->show();
        FtEmpresa->setFocus();
    });
    connect(SigaFiltro, &QPushButton::clicked, this, [this] {
        Filtrar(FtEmpresa->text(), FtData->text(), FtOperador->text(), FtNumeroCaixa->text());
    });
    connect(SaidaFiltrar, &QPushButton::clicked, PnFiltro, &QWidget::hide);
    connect(CancelaFiltro, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::CancelaFiltroClick);
    connect(BtCalendario, &QPushButton::clicked, this, [] { MostrarCalendario(nullptr, {}, 0, 0); });
    connect(BtCalculadora, &QPushButton::clicked, this, [] { AbrirCalculadora("M"); });
    connect(BtCaixaMae, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::CaixaMaeClick);
    connect(FechamentoSiga, &QPushButton::clicked, this, [this] {
        const QDateTime inicio = MomentoDigitado(DataInicio->text());
        const QDateTime fim = MomentoDigitado(DataFim->text());
        // Both moments must be readable before anything is consolidated. The cursor goes to the
        // start if that one is wrong, also when both are, and otherwise to the end.
        if (!inicio.isValid() || !fim.isValid()) {
            MostrarMensagem(DoOperador(" a data hora do período está Incorreta, por favor Verifique."),
                            "Atenção", "OK", {.cor = Vermelho});
            (inicio.isValid() ? DataFim : DataInicio)->setFocus();
            return;
        }
        CaixaMae(inicio, fim);
    });
    connect(FechamentoSaida, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::FechamentoSaidaClick);
    connect(BtEntradas, &QPushButton::clicked, this,
            [this] { MostrarEntradas(int(ListaEntradas::Entradas)); });
    connect(BtRetiradas, &QPushButton::clicked, this,
            [this] { MostrarEntradas(int(ListaEntradas::Retiradas)); });
    connect(BtTroca, &QPushButton::clicked, this, [this] { MostrarEntradas(int(ListaEntradas::Trocas)); });
    connect(BtFormaPagamento, &QPushButton::clicked, this,
            [this] { MostrarEntradas(int(ListaEntradas::FormaPagamento)); });
    // textActivated comes only from a choice made by the user, so the form that MostrarEntradas
    // selects by code does not start the list again.
    connect(CbForma, &QComboBox::textActivated, this, [this] {
        if (listaCuca_ == int(ListaEntradas::FormaPagamento))
            MostrarEntradas(listaCuca_);
    });
    connect(BtSaldoForma, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::SaldoFormaClick);
    connect(BtSaidaCuca, &QPushButton::clicked, this, &TCxFechaCaixaSupervidor::SaidaCucaClick);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    // Their keys go through eventFilter before the widgets handle them.
    for (QWidget* w : std::initializer_list<QWidget*>{DbgApurado, DbgApuradoDet, EdSaldoOperadora, DbgCuca})
        w->installEventFilter(this);
    for (const QStringList& f : LinhasTill("select Descricao from formapag order by Descricao"))
        CbForma->addItem(f.at(0));
}

// A QObject deletes its child widgets in the base destructor, after this class's own members are
// gone. The grids are therefore detached first and do not hold models that are being destroyed.
TCxFechaCaixaSupervidor::~TCxFechaCaixaSupervidor()
{
    FecharSaldoForma();
    DbgApurado->setModel(nullptr);
    DbgApuradoDet->setModel(nullptr);
    DbgCuca->setModel(nullptr);
}

// Accepting and rejecting both come through here, so the temporary balance table is dropped
// however the dialog is ended. The destructor's own call then finds nothing left to do.
void TCxFechaCaixaSupervidor::done(int resultado)
{
    FecharSaldoForma();
    QDialog::done(resultado);
}

// Gives the position of a field in the lines' grid without regard to case, or -1 when the list
// does not have it.
int TCxFechaCaixaSupervidor::ColunaDet(const QString& campo) const
{
    // By the grid's own list: the lines' query is not open yet when a mode hides its columns.
    const QStringList& colunas = ColunasLinhasFechamento();
    for (int c = 0; c < colunas.size(); ++c)
        if (colunas.at(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool TCxFechaCaixaSupervidor::CampoCinza(QTableView* grade, int coluna) const
{
    // Every column of the closings is a key or a moment the lines hang on, or a system figure.
    if (grade == DbgApurado)
        return true;
    // With the lines closed there is no field to look up, and no column is reported as grey.
    if (!ApuradoDet.active())
        return false;
    const QString campo = ApuradoDet.fieldNames().value(modeloDet_->fieldIndex(coluna)).toLower();
    return modeloDet_->somenteLeitura.contains(campo);
}

// Puts another list of closings on the screen and loads the lines of its current record. Linhas
// picks its table by modoMae, so that flag must be right before the call.
void TCxFechaCaixaSupervidor::Abrir(const QString& sql)
{
    Apurado.close();
    Apurado.setSql(sql);
    Apurado.open();
    DbgApurado->resizeColumnsToContents();
    Linhas();
}

// Run on each reload so that the sorted column's title stands out; -1 means that the lines' grid
// has no such column.
void TCxFechaCaixaSupervidor::ColorirTitulos()
{
    const TEstadoVariaveis& estado = EstadoVariaveis();
    FormatarTitulosGrade(DbgApurado, estado.CorSolida, estado.CorSolidaFonte, colunaOrdem_);
    FormatarTitulosGrade(DbgApuradoDet, estado.CorSolida, estado.CorSolidaFonte, -1);
}

// Shows the recorded figures of the current closing and overwrites whatever is typed in the
// balance and the note. With no closing all of them are blank.
void TCxFechaCaixaSupervidor::Resumo()
{
    const bool ha = Apurado.active() && !Apurado.isEmpty();
    auto valor = [&](const char* campo) {
        return ha ? ValorCaixaTexto(Apurado.fieldByName(campo).asFloat()) : QString();
    };
    EdSaldoSistema->setText(valor("saldosistema"));
    EdSaldoOperadora->setText(valor("saldooperadora"));
    EdDiferencaValor->setText(valor("diferencavalor"));
    EdApuradoValor->setText(valor("apuradovalor"));
    DbObs->setPlainText(ha ? Apurado.fieldByName("observacao").asString() : QString());
    // Loading a record is not typing. SalvarResumoDigitado writes only when one of these two flags
    // is up, so both have to be down after each load.
    EdSaldoOperadora->setModified(false);
    DbObs->document()->setModified(false);
}

void TCxFechaCaixaSupervidor::Linhas()
{
    // Closed before the test for an empty list, so that the lines of the previous closing do not
    // stay on the screen when there is none now.
    ApuradoDet.close();
    Resumo();
    ColorirTitulos();
    if (!Apurado.active() || Apurado.isEmpty())
        return;
    auto c = [this](const char* n) { return Apurado.fieldByName(n).asString(); };
    // The shift's start is part of the key of the lines. It goes through a text with whole
    // seconds, so a fraction of a second in the value does not reach the comparison.
    const QString momento =
        Momento(LerMomento(Apurado.fieldByName("inicioturno").asDateTime().toString("yyyy-MM-dd hh:mm:ss")));
    // Lines of a mother till are found by company and moment alone; those of an operator's closing
    // also need the till and the operator.
    if (modoMae)
        ApuradoDet.setSql("select * from apuradomaedet where empresa=" + ColocarAspas(c("empresa")) +
                          " and datahora=" + momento + " order by formapagamento");
    else
        ApuradoDet.setSql("select * from apuradodet where empresa=" + ColocarAspas(c("empresa")) +
                          " and NumeroCaixa=" + ColocarAspas(c("numerocaixa")) +
                          " and Operador=" + ColocarAspas(c("operador")) + " and datahora=" + momento +
                          " order by formapagamento");
    ApuradoDet.open();
    // The difference follows the typed count on the screen; the saved line takes it from the rule.
    if (Field* contado = ApuradoDet.findField("valoroperadora"))
        contado->onValidate = [this](Field& f) {
            // This changes only the record being edited. SalvarLinha cancels that edit and has
            // GravarContadoLinha write the count, after which the lines are read again.
            if (Field* dif = ApuradoDet.findField("valordiferenca"))
                dif->setAsFloat(DiferencaLinha(ApuradoDet.fieldByName("formapagamento").asString(),
                                               ApuradoDet.fieldByName("valorsistema").asFloat(),
                                               f.asFloat()));
        };
    // Each payment form and moment read whole, also in the operator's large print, and room in
    // the count for the amounts typed there.
    DbgApuradoDet->resizeColumnsToContents();
    const int contado = ColunaDet("valoroperadora");
    DbgApuradoDet->setColumnWidth(
        contado, std::max(DbgApuradoDet->columnWidth(contado),
                          QFontMetrics(DbgApuradoDet->font()).horizontalAdvance("00.000,00") + 12));
    // A closing more than 3,00 off either way paints its lines red (the grid, not its titles).
    const double diferenca = Apurado.fieldByName("diferencavalor").asFloat();
    // The limits are strict: a difference of exactly 3,00 stays plain, while 3,01 or -3,01 turns
    // red. The empty sheet clears the red left by the closing shown before.
    DbgApuradoDet->setStyleSheet(diferenca > 3 || diferenca < -3 ? "QTableView { background-color: red; }"
                                                                 : QString());
}

// Runs the review for one operator. The caller must have set the query of Apurado already, as it
// is only opened here.
void TCxFechaCaixaSupervidor::EditarCaixaOperador(const QString& operador)
{
    modoOperador = true;
    BtCaixaMae->setEnabled(false);
    BtSupervisionar->setVisible(false);
    setWindowTitle(" Fechamento de caixa - " + operador);
    BtExcluir->setEnabled(TemDireito("fechacaixaexcluiritemoperador", false));
    // The operator counts without seeing what the system expects.
    DbgApuradoDet->setColumnHidden(ColunaDet("valordiferenca"), true);
    DbgApuradoDet->setColumnHidden(ColunaDet("valorsistema"), true);
    // Columns 8 and 9 are the supervision and the supervisor; hiding them also takes away the
    // double click that supervises.
    DbgApurado->setColumnHidden(8, true);
    DbgApurado->setColumnHidden(9, true);
    for (QLineEdit* e : {EdSaldoSistema, EdDiferencaValor, EdApuradoValor}) {
        e->hide();
        if (QWidget* rotulo = resumo_->labelForField(e))
            rotulo->hide();
    }
    // The operator neither reads nor writes the supervisor's note.
    DbObs->hide();
    if (QWidget* rotulo = resumo_->labelForField(DbObs))
        rotulo->hide();
    PnUtil->hide();
    // The font is enlarged before Linhas runs, because the column widths there are measured with
    // the grid's current font.
    QFont fonte = DbgApuradoDet->font();
    fonte.setPointSize(16);
    DbgApuradoDet->setFont(fonte);
    Apurado.open();
    DbgApurado->resizeColumnsToContents();
    Linhas();
    ExecModal(*this);
}

// Loads the closings that await supervision. Only the value "Show" also opens the window; the
// filter and the mother till's way back pass an empty text to reload the list in a window already
// open.
void TCxFechaCaixaSupervidor::EditarCaixaGerente(const QString& mostrar)
{
    // Supervisor mode is the supervisor's, whichever screen opened it.
    if (TipoUsuarioAtivo.compare("SUPERVISOR", Qt::CaseInsensitive) != 0) {
        MostrarMensagem(DoOperador(", somente usuário do tipo SUPERVISOR pode conferir o caixa !!!"),
                        "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    // Both flags are put back before Abrir, so that the lines come from the operators' table again
    // after a visit to the mother till.
    modoOperador = false;
    modoMae = false;
    BtCaixaMae->setText("Caixa Mãe");
    BtCaixaMae->setEnabled(true);
    // The supervisor does not close through this button; a double click on the closing column does
    // it, by way of ConfirmarSomenteFechamento.
    BtFechar->setEnabled(false);
    BtExcluir->setEnabled(TemDireito("fechacaixaexcluiritemoperador", false));
    // Waiting for supervision means a null moment or one before 1900, the same test that the
    // operator's list makes on "fechamento".
    Abrir("select * from Apurado where Supervisao is null or Supervisao<'1900-01-01' order by data desc ");
    setWindowTitle(" Fechamento de Caixa - " + QString::number(Apurado.recordCount()) + " Itens");
    if (mostrar == "Show")
        ExecModal(*this);
}

// An empty string stands for no closing at all, and callers such as Confirmar and Imprimir stop on
// it.
QString TCxFechaCaixaSupervidor::RecnoAtual()
{
    return Apurado.active() && !Apurado.isEmpty() ? Apurado.fieldByName("recno").asString() : QString();
}

// Writes the balance given and the note on the screen to the current closing. Unlike
// SalvarResumoDigitado it does not ask whether anything was typed.
void TCxFechaCaixaSupervidor::SalvarContado(const QString& saldoOperadora)
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty())
        return;
    // When the write is refused, the recorded figures are shown again and the typed ones are lost.
    if (!GravarResumoFechamento(recno, TextoParaValor(saldoOperadora), DbObs->toPlainText(), modoOperador,
                                modoMae)) {
        Resumo();
        return;
    }
    // Read back from the table so that the balance and the difference shown are the ones recorded.
    Apurado.refresh();
    Resumo();
}

// Without this test every move through the list would write to the closing being left, changed or
// not.
void TCxFechaCaixaSupervidor::SalvarResumoDigitado()
{
    if (EdSaldoOperadora->isModified() || DbObs->document()->isModified())
        SalvarContado(EdSaldoOperadora->text());
}

// Saves the line being edited, if there is one, and moves to the next line's count. With nothing
// in edit it only moves.
void TCxFechaCaixaSupervidor::SalvarLinha()
{
    if (!ApuradoDet.active() || ApuradoDet.isEmpty())
        return;
    // Taken before the refresh. The record counts from 1 and the grid's rows from 0, so the same
    // number already points at the next line: record 2 leads to row 2, the third line. On the last
    // of 4 lines the limit brings 4 back to row 3.
    const int linha = ApuradoDet.recNo();
    if (ApuradoDet.state() != Dataset::State::Browse) {
        // A count left null goes on as an empty text, and a decimal point becomes a comma, so 12.5
        // is handed over as "12,5".
        const QString contado = ApuradoDet.fieldByName("valoroperadora").isNull()
                                    ? QString()
                                    : ApuradoDet.fieldByName("valoroperadora").asString().replace('.', ',');
        const QString recnoLinha = ApuradoDet.fieldByName("recno").asString();
        // The typed count and the line's key are copied out first, since cancelling discards the
        // edit. The grid never posts here; GravarContadoLinha does the writing with both modes at
        // hand.
        ApuradoDet.cancel();
        GravarContadoLinha(RecnoAtual(), recnoLinha, contado, modoOperador, modoMae);
        ApuradoDet.refresh();
        Linhas();
    }
    // On to the next line's count.
    const int proxima = std::min(linha, std::max(modeloDet_->rowCount() - 1, 0));
    DbgApuradoDet->setFocus();
    DbgApuradoDet->setCurrentIndex(modeloDet_->index(proxima, ColunaDet("valoroperadora")));
}

// Closes the till from the button: checks that the closing may still change, saves, asks, and only
// then confirms.
void TCxFechaCaixaSupervidor::Confirmar()
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || !PodeAlterarFechamentoGravado(recno, modoOperador))
        return;
    // What stands on the screen is what the operator counted.
    SalvarLinha();
    SalvarResumoDigitado();
    // Any answer other than "SIM" leaves the closing open with the cursor on the balance; what was
    // saved before the question remains saved.
    if (MostrarMensagem(DoOperador(", deseja realmente fechar seu caixa ?"), "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM") {
        EdSaldoOperadora->setFocus();
        return;
    }
    ConfirmarFechamento(recno, modoOperador);
    // The operator's list holds his unconfirmed closings: the confirmed one stays on screen.
    if (!modoOperador)
        Apurado.refresh();
    Linhas();
}

// The double click's way to close. It saves the balance and the note but not a line in edit,
// passes false as the last argument of ConfirmarFechamento, and does not apply to a mother till.
void TCxFechaCaixaSupervidor::ConfirmarSomenteFechamento()
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || modoMae || !PodeAlterarFechamentoGravado(recno, modoOperador))
        return;
    // The closing's difference is worked from the balance on the screen, as the button does.
    SalvarResumoDigitado();
    if (MostrarMensagem(DoOperador(", deseja realmente fechar seu caixa ?"), "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM") {
        EdSaldoOperadora->setFocus();
        return;
    }
    ConfirmarFechamento(recno, modoOperador, false);
    Apurado.refresh();
    Linhas();
}

// Supervises the current closing, by one rule for an operator's closing and another for the mother
// till. It does nothing in the operator's mode.
void TCxFechaCaixaSupervidor::Supervisionar()
{
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || modoOperador)
        return;
    // A supervised closing takes no change any more: the note and balance typed go in first.
    SalvarResumoDigitado();
    if (modoMae) {
        bool feito = false;
        // An empty answer means that no payment form is holding the supervision back; otherwise it
        // names the form, and nothing is refreshed.
        const QString falta = SupervisionarCaixaMae(recno, feito);
        if (!falta.isEmpty()) {
            // The first form still to be counted, ready to be typed.
            if (ApuradoDet.locate({"formapagamento"}, {falta})) {
                DbgApuradoDet->setFocus();
                // locate() has moved the dataset to that line; its record number less one is the
                // grid's row.
                DbgApuradoDet->setCurrentIndex(
                    modeloDet_->index(ApuradoDet.recNo() - 1, ColunaDet("valoroperadora")));
            }
            return;
        }
    } else {
        // A refused supervision leaves the list and its current record as they were.
        if (!SupervisionarFechamento(recno))
            return;
    }
    Apurado.refresh();
    Linhas();
}

void TCxFechaCaixaSupervidor::ExcluirClick()
{
    // The button's state holds the user's right to delete, so it is tested here as well and not
    // only by the click.
    if (!BtExcluir->isEnabled() || !ApuradoDet.active() || ApuradoDet.isEmpty())
        return;
    // The lines are read again only when the deletion took place.
    if (ExcluirLinhaFechamento(RecnoAtual(), ApuradoDet.fieldByName("recno").asString(), modoOperador,
                               modoMae))
        Linhas();
}

void TCxFechaCaixaSupervidor::GravarClick()
{
    // The line and the summary are both tied to a closing, so without one there is nothing to
    // save.
    if (!BtGravar->isEnabled() || RecnoAtual().isEmpty())
        return;
    SalvarLinha();
    SalvarResumoDigitado();
}

// Undoes only what has not been written yet: the line in edit and the text typed in the balance
// and the note. Lines already saved with Enter stay.
void TCxFechaCaixaSupervidor::CancelarClick()
{
    if (ApuradoDet.active())
        ApuradoDet.cancel();
    Resumo();
}

void TCxFechaCaixaSupervidor::Filtrar(const QString& empresa, const QString& data, const QString& operador,
                                      const QString& caixa)
{
    // Kept in a member because Ordenar builds its query from it; otherwise a click on a title
    // would lose the filter.
    condicao = CondicaoFiltroFechamentos(empresa, data, operador, caixa);
    // No condition means the usual list, with its test for a supervisor. With a condition, the
    // query holds that condition alone and does not add the one for closings awaiting supervision.
    if (condicao.isEmpty()) {
        BtFiltro->setToolTip("Filtrar lançamentos");
        EditarCaixaGerente({});
    } else {
        BtFiltro->setToolTip("Filtro ativo");
        Abrir("select * from Apurado where " + condicao + " order by data desc");
    }
    // Set after both branches, since EditarCaixaGerente writes a title of its own.
    setWindowTitle("Fechamento de Caixa - " + QString::number(Apurado.recordCount()) + " Itens");
    PnFiltro->hide();
}

// Goes back to the usual list and forgets the condition; the texts typed in the filter's fields
// are left there.
void TCxFechaCaixaSupervidor::CancelaFiltroClick()
{
    condicao.clear();
    BtFiltro->setToolTip("Filtrar lançamentos");
    EditarCaixaGerente({});
    DbgApurado->setColumnHidden(0, false);
    // The list is back in date order: the date's title stands out.
    colunaOrdem_ = 3;
    // The reload above has already painted the titles with the former column, so they are painted
    // once more.
    ColorirTitulos();
    PnFiltro->hide();
}

// The column is noted before Abrir because the titles are coloured during the reload. The filter
// and the mode go into the query, so sorting keeps the same set of closings.
void TCxFechaCaixaSupervidor::Ordenar(int coluna)
{
    const QString campo = Apurado.fieldNames().value(modelo_->fieldIndex(coluna));
    colunaOrdem_ = coluna;
    Abrir(SqlOrdenarFechamentos(condicao, campo, modoMae));
}

// Works as a switch: in the mother till it returns to the local list, and otherwise it offers the
// whole of today and opens the period's panel. Nothing is consolidated until that panel's Enter
// button.
void TCxFechaCaixaSupervidor::CaixaMaeClick()
{
    if (!BtCaixaMae->isEnabled())
        return;
    if (modoMae) {
        modoMae = false;
        BtCaixaMae->setText("Caixa Mãe");
        EditarCaixaGerente({});
        return;
    }
    const QString hoje = AgoraTill().toString("dd/MM/yyyy");
    DataInicio->setText(hoje + " 00:00");
    DataFim->setText(hoje + " 23:59");
    GFechamento->setValue(0);
    PnFechamento->show();
    DataInicio->setFocus();
}

void TCxFechaCaixaSupervidor::CaixaMae(const QDateTime& inicio, const QDateTime& fim)
{
    // The consolidation comes first, as the list below reads its result from apuradomae.
    ConsolidarCaixaMae(inicio, fim);
    // Set before Abrir, or the lines would be looked up in the operators' table.
    modoMae = true;
    PnFechamento->hide();
    BtCaixaMae->setText("Voltar Caixa Local");
    BtFechar->setEnabled(false);
    setWindowTitle(" Caixa Mãe de " + inicio.toString("dd/MM/yyyy hh:mm") + " até " +
                   fim.toString("dd/MM/yyyy hh:mm"));
    // Only shifts that lie wholly inside the period are listed: one that starts within it but ends
    // after `fim` is left out.
    Abrir("select * from apuradomae where inicioturno>=" + Momento(inicio) +
          " and fimturno<=" + Momento(fim) + " order by data desc");
    DbgApurado->setColumnHidden(0, false);
}

// Leaving the period's panel also leaves the mother till, and the local list is loaded again even
// when nothing was consolidated.
void TCxFechaCaixaSupervidor::FechamentoSaidaClick()
{
    PnFechamento->hide();
    modoMae = false;
    BtCaixaMae->setText("Caixa Mãe");
    Abrir("select * from Apurado where Supervisao is null or Supervisao<'1900-01-01' order by data desc");
}

// Gathers what the movement queries need to know about the current shift; with no closing the
// structure stays as constructed.
TurnoRevisao TCxFechaCaixaSupervidor::TurnoAtual()
{
    TurnoRevisao t;
    if (!Apurado.active() || Apurado.isEmpty())
        return t;
    t.empresa = Apurado.fieldByName("empresa").asString();
    t.mae = modoMae;
    // A mother till is not tied to one operator or one till, so these two stay blank for it.
    if (!modoMae) {
        t.operador = Apurado.fieldByName("operador").asString();
        t.caixa = Apurado.fieldByName("numerocaixa").asString();
    }
    t.inicio = Apurado.fieldByName("inicioturno").asDateTime();
    t.fim = Apurado.fieldByName("fimturno").asDateTime();
    return t;
}

// Opens a list over the whole window. `forma` picks the two columns of the balance per payment
// form, and otherwise the columns of the movements are used. listaCuca_ must be set before the
// call, because the titles and the hidden columns follow it.
void TCxFechaCaixaSupervidor::AbrirCuca(const QString& titulo, const QString& sql, bool forma)
{
    Caixa.close();
    Caixa.setSql(sql);
    Caixa.open();
    LbCuca->setText(titulo);
    if (forma)
        modeloCuca_->setColumns({"Formapagamento", "valor"}, {"Forma Pagamento", "Valor"});
    else
        modeloCuca_->setColumns(
            {"datahoraemissao", "cliente", "formapagamento", "vendedor", "operador", "numerocaixa", "valor"},
            {"Data e Hora", "Cliente",
             listaCuca_ == int(ListaEntradas::FormaPagamento) ? "Forma Pagamento" : "Finalidade",
             "Forma Pagamento", "Operador", "Cx", "Valor"});
    // Client and salesperson take turns: the list by payment form shows column 1 and hides column
    // 3, the other lists do the opposite. In those others "formapagamento" is headed "Finalidade"
    // and "vendedor" is headed "Forma Pagamento".
    const bool porForma = listaCuca_ == int(ListaEntradas::FormaPagamento);
    if (!forma) {
        DbgCuca->setColumnHidden(1, !porForma);
        DbgCuca->setColumnHidden(3, porForma);
    } else {
        // The grid is shared and a hidden column stays hidden by its position, so both are shown
        // again for the balance list.
        DbgCuca->setColumnHidden(1, false);
        DbgCuca->setColumnHidden(3, false);
    }
    CbForma->setVisible(porForma);
    DbgCuca->resizeColumnsToContents();
    // The list fills the window: the closings, their figures and the commands wait behind it.
    PnIconis->hide();
    DbgApurado->hide();
    DbgApuradoDet->hide();
    PnResumo->hide();
    PnUtil->hide();
    PnCuca->show();
    DbgCuca->setFocus();
}

// Opens one of the four movement lists of the current shift, or reloads the list by payment form
// after another form has been chosen.
void TCxFechaCaixaSupervidor::MostrarEntradas(int lista)
{
    if (RecnoAtual().isEmpty())
        return;
    const auto qual = ListaEntradas(lista);
    // Worked out before listaCuca_ takes the new value. It is false when the same list is still
    // open, and the form the user has just picked is then kept.
    const bool novaLista = listaCuca_ != lista || !PnCuca->isVisible();
    listaCuca_ = lista;
    FecharSaldoForma();
    // A new list starts with the payment form of the current line. If the box does not have it,
    // "DINHEIRO" is taken, and failing that the first entry.
    if (qual == ListaEntradas::FormaPagamento && novaLista) {
        const QString forma = ApuradoDet.active() && !ApuradoDet.isEmpty()
                                  ? ApuradoDet.fieldByName("formapagamento").asString()
                                  : "";
        const int i = CbForma->findText(forma, Qt::MatchFixedString);
        CbForma->setCurrentIndex(i >= 0 ? i
                                        : std::max(CbForma->findText("DINHEIRO", Qt::MatchFixedString), 0));
    }
    // The list's number is the index here, so these titles must stay in the order of the
    // ListaEntradas values.
    static const char* titulos[] = {" Relação de Retiradas", " Relação de Recebimentos", " Relação de Trocas",
                                    " Relação Forma Pagamento"};
    AbrirCuca(titulos[lista], SqlEntradasRevisao(qual, TurnoAtual(), CbForma->currentText()), false);
}

// The query is closed before the table it reads is dropped. Clearing the name makes a further call
// do nothing, which the several ways out of the list rely on.
void TCxFechaCaixaSupervidor::FecharSaldoForma()
{
    if (saldoForma_.isEmpty())
        return;
    Caixa.close();
    DescartarSaldoPorForma(saldoForma_);
    saldoForma_.clear();
}

void TCxFechaCaixaSupervidor::SaldoFormaClick()
{
    if (RecnoAtual().isEmpty())
        return;
    // The former table is dropped before its name is replaced, since the name is all that is kept
    // to drop it by.
    FecharSaldoForma();
    // No movement list has the number -1, so the payment form box stays hidden and the next
    // movement list counts as new.
    listaCuca_ = -1;
    saldoForma_ = CriarSaldoPorForma(TurnoAtual());
    AbrirCuca(" Saldo por Forma Pagamento", "select * from " + saldoForma_ + " order by valor", true);
}

// Brings back what AbrirCuca hid. The row of list buttons returns only outside the operator's
// mode, where it was never on offer.
void TCxFechaCaixaSupervidor::SaidaCucaClick()
{
    FecharSaldoForma();
    Caixa.close();
    PnCuca->hide();
    PnIconis->show();
    DbgApurado->show();
    DbgApuradoDet->show();
    PnResumo->show();
    PnUtil->setVisible(!modoOperador);
    DbgApurado->setFocus();
}

void TCxFechaCaixaSupervidor::Imprimir()
{
    // Prints only closings of an operator's till; in the mother till's mode the command does
    // nothing.
    const QString recno = RecnoAtual();
    if (recno.isEmpty() || modoMae)
        return;
    const QStringList linhas = ImpressaoFechamento(recno, NomeCompletoEmpresa(), AgoraTill());
    // The closing prints on this machine's default printer, never on the one an earlier print of
    // the session (a note, a receipt) left in the raw printer.
    PrintDos().PrinterName.clear();
    PrintDos().GetDefaultPrinter();
    if (ImprimirMemo(Settings().text("precontapapel"), 7, &linhas))
        return;
    // Nothing printed: the text viewer shows it, with the printer chooser.
    MostrarMemo(linhas, {}, "E", "Fechamento de Caixa", Settings().text("precontapapel"), {}, {}, {});
}

// Returning true ends the key here; returning the base class's answer lets it go on to the widget
// and, if that does not take it, to keyPressEvent.
bool TCxFechaCaixaSupervidor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const int k = tecla->key();
    // The point is typed as the decimal comma, as the lines' editor does for the counts.
    if (objeto == EdSaldoOperadora && k == Qt::Key_Period) {
        EdSaldoOperadora->insert(",");
        return true;
    }
    if (objeto == EdSaldoOperadora && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
        // Enter always writes the balance, even an unchanged one, because it does not go through
        // SalvarResumoDigitado's test.
        SalvarContado(EdSaldoOperadora->text());
        // Then the lines are counted, from the first one's "R$ Operadora".
        DbgApuradoDet->setFocus();
        if (modeloDet_->rowCount() > 0)
            DbgApuradoDet->setCurrentIndex(modeloDet_->index(0, ColunaDet("valoroperadora")));
        return true;
    }
    auto* grade = qobject_cast<QTableView*>(objeto);
    if (!grade || grade == DbgCuca)
        return QDialog::eventFilter(objeto, evento);
    // Swallowed on both grids so that it does not reach them; a line is deleted through
    // ExcluirClick, which looks at the right and calls the rule's function.
    if (k == Qt::Key_Delete && tecla->modifiers() & Qt::ControlModifier)
        return true;
    const QModelIndex atual = grade->currentIndex();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (grade == DbgApurado) {
            // Enter walks to the right along the closing and stops at the last column.
            if (atual.isValid() && atual.column() + 1 < modelo_->columnCount())
                grade->setCurrentIndex(modelo_->index(atual.row(), atual.column() + 1));
            return true;
        }
        // In the lines Enter goes to the count, and on the count saves the line.
        const int contado = ColunaDet("valoroperadora");
        // Without a current cell the row is -1, so the move below falls back to the first line.
        if (atual.isValid() && atual.column() == contado)
            SalvarLinha();
        else if (modeloDet_->rowCount() > 0)
            grade->setCurrentIndex(modeloDet_->index(std::max(atual.row(), 0), contado));
        return true;
    }
    // A key typed on a grey column: told, and the value stays.
    if (atual.isValid() && !tecla->text().isEmpty() && tecla->text().at(0).isPrint() &&
        !(tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
        CampoCinza(grade, atual.column())) {
        // Only printable keys without Ctrl or Alt come this far, so arrows keep working and the
        // Alt commands still reach the window.
        MostrarMensagem(NomeUsuario + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TCxFechaCaixaSupervidor::keyPressEvent(QKeyEvent* evento)
{
    const int k = evento->key();
    if (evento->modifiers() & Qt::AltModifier) {
        // Each command of the toolbar runs only when its button may.
        const std::pair<int, QPushButton*> atalhos[] = {{Qt::Key_E, BtExcluir},    {Qt::Key_S, BtGravar},
                                                        {Qt::Key_L, BtCancelar},   {Qt::Key_P, BtImprimir},
                                                        {Qt::Key_F, BtFiltro},     {Qt::Key_D, BtCalendario},
                                                        {Qt::Key_C, BtCalculadora}};
        for (const auto& [tecla, botao] : atalhos)
            if (tecla == k) {
                // While a list covers the window the toolbar is hidden and its keys do nothing,
                // but they are still taken here and not passed on.
                if (botao->isEnabled() && PnIconis->isVisible())
                    botao->click();
                return;
            }
    }
    // Esc closes one thing at a time, in this order, and ends the dialog only when no panel is
    // open. The mother till's panel goes through its own exit, which also restores the local list.
    if (k == Qt::Key_Escape) {
        if (PnCuca->isVisible())
            SaidaCucaClick();
        else if (PnImpressao->isVisible())
            PnImpressao->hide();
        else if (PnFiltro->isVisible())
            PnFiltro->hide();
        else if (PnFechamento->isVisible())
            FechamentoSaidaClick();
        else
            reject();
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        // The print panel is the exception to Enter walking the controls: there it prints,
        // whichever control has the focus.
        if (PnImpressao->isVisible()) {
            SigaImpressao->click();
            return;
        }
        // Enter walks the controls; it never presses a button by itself.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}
