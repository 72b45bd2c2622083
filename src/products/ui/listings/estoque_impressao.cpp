/*
 * Lets the user pick a listing type and a company and starts the listing. Preparar stores the
 * registry's query, filter description and ordering, which BtSigaClick later combines with the
 * chosen company into a ContextoListagem for GerarListagem. The button, a double click, Enter in
 * the list or company box and Alt+S all lead to BtSigaClick, so its checks cover every way of
 * confirming. Key handling is split between eventFilter, for the watched controls, and
 * keyPressEvent, for keys that reach the dialog itself.
 */
#include "products/ui/listings/estoque_impressao.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "printing/ui/printer_choice.h"
#include "products/listings/contexto_listagem.h"
#include "products/ui/listings/gerador_listagens.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

TEstoqueImpressao::TEstoqueImpressao(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Estoque Impressão");
    // Set before the screen is first shown, since setWindowFlags hides a window that is already
    // visible.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* grade = new QGridLayout(this);
    LbSelecao = new QLabel("Impressões cadastro de Estoque", this);
    CbTipoListagem = new QListWidget(this);
    CbTipoListagem->setMinimumSize(720, 360);
    LbEmpresa = new QLabel("Empresa", this);
    CbEmpresaPreview = new QComboBox(this);
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setToolTip("Executar ( ALT + S )");
    BtDefineImpressora = new QPushButton("&Impressora", this);
    BtDefineImpressora->setToolTip("Escolher Impressora  (Alt + I)");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setToolTip("Saída");
    ProgressoImpressao = new QProgressBar(this);
    grade->addWidget(LbSelecao, 0, 0, 1, 4);
    grade->addWidget(CbTipoListagem, 1, 0, 1, 4);
    grade->addWidget(LbEmpresa, 2, 0);
    grade->addWidget(CbEmpresaPreview, 2, 1);
    grade->addWidget(ProgressoImpressao, 3, 0, 1, 4);
    grade->addWidget(BtSiga, 4, 1);
    grade->addWidget(BtDefineImpressora, 4, 2);
    grade->addWidget(BtSaida, 4, 3);
    AjustarTela(this);

    // The companies this user may see; one alone is chosen, else this machine's when listed.
    Dataset empresas(&QvDbGlobal().Tmp);
    if (AbrirSql(empresas, &QvDbGlobal().Tmp, "select Descricao from " + TabelaEmpresasVisiveis()))
        for (empresas.first(); !empresas.eof(); empresas.next())
            CbEmpresaPreview->addItem(empresas.fieldByName("Descricao").asString());
    // findText gives -1 when this machine's company is not listed, which leaves the box without a
    // choice, and BtSigaClick then refuses to run. With "A" and "B" listed and EmpresaLocal "B",
    // the index is 1.
    CbEmpresaPreview->setCurrentIndex(
        CbEmpresaPreview->count() == 1 ? 0 : CbEmpresaPreview->findText(EmpresaLocal));

    // The names are loaded first because the catalogue texts are built from them; the same set
    // later travels in the context to the delivery.
    Nomes = CarregarNomesListagem();
    CbTipoListagem->addItems(CatalogoListagens(Nomes));
    CbTipoListagem->setCurrentRow(0);

    connect(BtSiga, &QPushButton::clicked, this, &TEstoqueImpressao::BtSigaClick);
    connect(BtDefineImpressora, &QPushButton::clicked, this, &TEstoqueImpressao::BtDefineImpressoraClick);
    connect(BtSaida, &QPushButton::clicked, this, &TEstoqueImpressao::BtSairClick);
    connect(CbTipoListagem, &QListWidget::itemDoubleClicked, this, [this] { BtSigaClick(); });
    // Enter in the list or the company box confirms instead of moving to the next control.
    for (QWidget* w : {static_cast<QWidget*>(CbTipoListagem), static_cast<QWidget*>(CbEmpresaPreview)}) {
        w->setProperty("enterProprio", true);
        w->installEventFilter(this);
    }
    LbEmpresa->installEventFilter(this);
}

// Defined here, where Dataset is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TEstoqueImpressao::~TEstoqueImpressao() = default;

void TEstoqueImpressao::Preparar(const QString& sqlCadastro, const QString& descricaoFiltro,
                                 const QString& campoOrdem)
{
    SqlCadastro = sqlCadastro;
    DescricaoFiltro = descricaoFiltro;
    CampoOrdem = campoOrdem;
}

// Preparar has to come before the modal call, which does not return until the screen closes.
void TEstoqueImpressao::Executar(const QString& sqlCadastro, const QString& descricaoFiltro,
                                 const QString& campoOrdem)
{
    Preparar(sqlCadastro, descricaoFiltro, campoOrdem);
    adjustSize();
    ExecModal(*this);
}

void TEstoqueImpressao::BtSigaClick()
{
    const QString empresa = CbEmpresaPreview->currentText();
    // The `::` is needed because the member of the same name hides the function. The header text
    // is refreshed even when the run is then refused for lack of a company.
    CabecalhoListagem = ::CabecalhoListagem(empresa, DescricaoFiltro);
    if (empresa.isEmpty()) {
        OpcoesMensagem opcoes;
        opcoes.cor = Vermelho;
        opcoes.foco = CbEmpresaPreview;
        MostrarMensagem(
            NomeUsuario +
                ", é necessario definir primeiro qual a empresa que você quer imprimir no Filtro !!!",
            "Atenção", "OK", opcoes);
        return;
    }
    // Each run replaces the dataset of the run before. The context only borrows the pointer, so
    // the member must stay alive for the whole of GerarListagem.
    estoque_ = std::make_unique<Dataset>(&QvDbGlobal().Rede);
    if (!AbrirSql(*estoque_, &QvDbGlobal().Rede, ConsultaListagem(SqlCadastro, empresa)))
        return;
    ContextoListagem ctx;
    ctx.sqlCadastro = SqlCadastro;
    ctx.descricaoFiltro = DescricaoFiltro;
    ctx.campoOrdem = CampoOrdem;
    ctx.empresa = empresa;
    ctx.cabecalho = CabecalhoListagem;
    ctx.nomes = Nomes;
    ctx.estoque = estoque_.get();
    // Only a preview hands over the window to be minimized and restored; with an output mode set,
    // the screen is left as it is.
    ctx.tela = ModoSaida.isEmpty() ? this : nullptr;
    ctx.foco = CbTipoListagem;
    ctx.modo = ModoSaida;
    // The callback captures this screen and lives in the local context, so it cannot outlast the
    // screen. The lower limit of 1 keeps the bar from showing Qt's busy state when there are no
    // rows.
    ctx.progresso = [this](int maximo, int posicao) {
        ProgressoImpressao->setMaximum(std::max(1, maximo));
        ProgressoImpressao->setValue(posicao);
    };
    // With no current row the text is empty, and GerarListagem works out from its number whether
    // anything is printed.
    const QListWidgetItem* item = CbTipoListagem->currentItem();
    GerarListagem(item ? item->text() : QString(), ctx);
}

void TEstoqueImpressao::BtDefineImpressoraClick()
{
    EscolherImpressora();
}

void TEstoqueImpressao::BtSairClick()
{
    close();
}

bool TEstoqueImpressao::eventFilter(QObject* objeto, QEvent* evento)
{
    // Returning false lets the label still receive the mouse press after the help menu has had it.
    if (objeto == LbEmpresa && evento->type() == QEvent::MouseButtonPress) {
        MenuAjudaControle(LbEmpresa, this, static_cast<QMouseEvent*>(evento)->button(), "estoque");
        return false;
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Modifiers are not looked at here, so Ctrl+Enter confirms too. Returning true consumes
        // the key; otherwise it would go on to the list or box and could be handled a second time
        // by the dialog.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            BtSigaClick();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            BtSairClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TEstoqueImpressao::keyPressEvent(QKeyEvent* evento)
{
    // Alt alone: Alt+I the printer, Alt+S confirms; with Shift or Ctrl nothing.
    if (evento->modifiers() == Qt::AltModifier) {
        if (evento->key() == Qt::Key_I) {
            BtDefineImpressoraClick();
            return;
        }
        if (evento->key() == Qt::Key_S) {
            BtSigaClick();
            return;
        }
    }
    // Escape is taken here so that it follows the same path as the exit button; QDialog would call
    // reject() instead. Other keys go on to QDialog, including Enter from controls that are not
    // watched.
    if (evento->key() == Qt::Key_Escape) {
        BtSairClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}
