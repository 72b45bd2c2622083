/*
 * Builds and runs the modal NFC-e menu, a stack of four panels (menu, note list, resend, voiding
 * of sales without a note) of which one shows at a time. The constructor creates the controls,
 * lends its own receipt to the shared NFC-e component and switches the shared context to
 * interactive; the destructor takes both back. Button handlers read the last sale or the panel's
 * fields, pass them to the issuing functions as a call or a filled request, and then recount or
 * reread what the screen shows. In the voiding grid the chosen sales are held by recno in
 * Marcadas, which outlives a reread, while cell edits are stored at once. RegistrarMenuNFCe has to
 * run before the menu can be opened by name.
 */
#include "fiscal/sat/ui/menu_nfce.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "fiscal/danfe/nfce_danfce.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/config_form_nfce.h"
#include "fiscal/nfce/issuing/consulta_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/inutilizacao_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "fiscal/nfce/issuing/reenvio_menu_nfce.h"
#include "fiscal/nfce/issuing/vendas_sem_nfce.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "fiscal/nfce/ui/lista_nfce.h"
#include "fiscal/nfce/ui/reimpressao_nfce.h"
#include "fiscal/nfe/component/zedi_nfe.h"
#include "fiscal/sat/issuing/empresas_estacao.h"
#include "fiscal/sat/issuing/ultima_venda_caixa.h"
#include "fiscal/sat/issuing/vendas_sem_nfce_grade.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "printing/ui/printer_choice.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <tuple>

namespace {

// Appends the button to the layout, so the order of the calls is the order on screen. The parent
// widget owns the button; callers keep a plain pointer and never delete it.
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, QLayout* layout)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    layout->addWidget(b);
    return b;
}

// The mask is set before the text so that the value is fitted into it. A value has to follow the
// mask's layout, as "05/03/2024 00:00" does: day, month, four-digit year, hour and minute.
QLineEdit* CampoPeriodo(QWidget* pai, const char* nome, const QString& valor)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999 99:99"));
    e->setText(valor);
    return e;
}

// A masked field left blank is no date.
QString TextoPeriodo(const QLineEdit* e)
{
    // With an input mask, text() still returns the separators when nothing was typed, so testing
    // it for empty would never succeed. Only digits count here: none gives an empty string, while
    // a partly filled field is returned as it stands, with no check that it is a real date.
    QString digitos = e->text();
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return digitos.isEmpty() ? QString() : e->text();
}

} // namespace

// Builds the panels first, then connects the buttons, then prepares the receipt and the shared
// component, and shows the menu last. That order matters because MostrarPainel writes to labels of
// both the menu and the resend panel. The receipt and the printer helper are made in the
// initialiser list, so they exist before the body uses them.
TNFCeMenuFuncoes::TNFCeMenuFuncoes(QWidget* parent)
    : QDialog(parent), recibo_(std::make_unique<TZEDiNFeDANFCeFortes>()),
      definirImp_(std::make_unique<TDefinirImpConfig>())
{
    setObjectName(QStringLiteral("NFCeMenuFuncoes"));
    setWindowTitle(QStringLiteral("Menu NFCe"));
    Paineis = new QStackedWidget(this);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(Paineis);

    // The menu.
    PnMenuGeral = new QWidget(Paineis);
    PnMenuGeral->setObjectName(QStringLiteral("PnMenuGeral"));
    auto* menu = new QVBoxLayout(PnMenuGeral);
    btnStatusServ = Botao(PnMenuGeral, "btnStatusServ", QStringLiteral("Status do serviço"), menu);
    btnReimpressaoMenu =
        Botao(PnMenuGeral, "btnReimpressaoMenu", QStringLiteral("Reimprimir última venda"), menu);
    btnAcessoFiltro = Botao(PnMenuGeral, "btnAcessoFiltro", QStringLiteral("Notas fiscais emitidas"), menu);
    btnCancUltimaNFMenu =
        Botao(PnMenuGeral, "btnCancUltimaNFMenu", QStringLiteral("Cancelar último movimento com NFCe"), menu);
    btnCriarEnviar = Botao(PnMenuGeral, "btnCriarEnviar", QStringLiteral("Criar e enviar NFCe"), menu);
    btnConsultarGerar =
        Botao(PnMenuGeral, "btnConsultarGerar", QStringLiteral("Enviar contingência e pendentes"), menu);
    btnEscolherImpressora =
        Botao(PnMenuGeral, "btnEscolherImpressora", QStringLiteral("Escolher Impressora"), menu);
    btnSaidaMenu = Botao(PnMenuGeral, "btnSaidaMenu", QStringLiteral("Saída"), menu);
    auto* legenda = new QHBoxLayout;
    LbContingencia = new QLabel(PnMenuGeral);
    LbPendente = new QLabel(PnMenuGeral);
    LbEmitida = new QLabel(PnMenuGeral);
    LbCancelada = new QLabel(PnMenuGeral);
    // The legend's order on screen is set by this list (issued, contingency, pending, cancelled),
    // not by the order in which the labels were created.
    for (QLabel* l : {LbEmitida, LbContingencia, LbPendente, LbCancelada})
        legenda->addWidget(l);
    menu->addLayout(legenda);
    MemoResp = new QPlainTextEdit(PnMenuGeral);
    MemoResp->setObjectName(QStringLiteral("MemoResp"));
    MemoResp->setReadOnly(true);
    MemoResp->hide();
    menu->addWidget(MemoResp);
    Paineis->addWidget(PnMenuGeral);

    // The document list: the NFC-e list page, with its own reprint, cancellation and voiding.
    Lista = new ListaNFCe(Paineis);
    // A function chosen from the menu replaces it until the window closes: leaving one of the
    // list's panels, or confirming a cancellation, ends the menu.
    Lista->AoSair = [this] { close(); };
    // The menu's filter also takes the movement number, and starts on the user's company and on
    // today, as the resend's period does.
    const QString hoje = QDate::currentDate().toString("dd/MM/yyyy");
    Lista->MostrarFiltroMovimento(true);
    Lista->NotaFiscalEmpresa->setText(EmpresaUsuario);
    Lista->EmissaoInicio->setText(hoje + " 00:00");
    Lista->EmissaoFim->setText(hoje + " 23:59");
    Paineis->addWidget(Lista);

    // The resend.
    PnEnvioContingencia = new QWidget(Paineis);
    PnEnvioContingencia->setObjectName(QStringLiteral("PnEnvioContingencia"));
    auto* envio = new QFormLayout(PnEnvioContingencia);
    CbEmpresaContingencia = new QComboBox(PnEnvioContingencia);
    CbEmpresaContingencia->setObjectName(QStringLiteral("CbEmpresaContingencia"));
    CbEmpresaContingencia->addItems(EmpresasDaEstacao());
    // The user's company may be absent from the workstation's list. It is added then, because
    // setCurrentText on a combo that is not editable ignores a text it doesn't hold, and the first
    // company would stay selected for the resend.
    if (CbEmpresaContingencia->findText(EmpresaUsuario) < 0)
        CbEmpresaContingencia->addItem(EmpresaUsuario);
    CbEmpresaContingencia->setCurrentText(EmpresaUsuario);
    InicioContingencia = CampoPeriodo(PnEnvioContingencia, "InicioContingencia", hoje + " 00:00");
    FimContingencia = CampoPeriodo(PnEnvioContingencia, "FimContingencia", hoje + " 23:59");
    RbEnviarTodas = new QRadioButton(QStringLiteral("Enviar todas"), PnEnvioContingencia);
    RbEnviarTodas->setObjectName(QStringLiteral("RbEnviarTodas"));
    RbEnviarPeriodo = new QRadioButton(QStringLiteral("Enviar por período"), PnEnvioContingencia);
    // Both radio buttons have the same parent, which makes them exclude each other. Starting on
    // the period limits a resend to today's range unless the operator asks for all.
    RbEnviarPeriodo->setChecked(true);
    Progresso = new QProgressBar(PnEnvioContingencia);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    LbContingenciaEnvio = new QLabel(PnEnvioContingencia);
    // A flat button rather than a label, because a click on the pending count opens the voiding
    // grid, as btnInutilizar does.
    LbPendenteEnvio = new QPushButton(PnEnvioContingencia);
    LbPendenteEnvio->setObjectName(QStringLiteral("LbPendenteEnvio"));
    LbPendenteEnvio->setFlat(true);
    auto* botoesEnvio = new QHBoxLayout;
    BtnSigaEnvioContingencia =
        Botao(PnEnvioContingencia, "BtnSigaEnvioContingencia", QStringLiteral("Siga"), botoesEnvio);
    btnAnularEnvioContingencia =
        Botao(PnEnvioContingencia, "btnAnularEnvioContingencia", QStringLiteral("Abortar"), botoesEnvio);
    btnAnularEnvioContingencia->setToolTip(QStringLiteral("Abortarr envio"));
    btnInutilizar = Botao(PnEnvioContingencia, "btnInutilizar",
                          QStringLiteral("Inutilizar Nota Fiscal Eletrônica"), botoesEnvio);
    auto* saidaEnvio = Botao(PnEnvioContingencia, "btnSaidaEnvio", QStringLiteral("Saída"), botoesEnvio);
    envio->addRow(QStringLiteral("Empresa"), CbEmpresaContingencia);
    // Each tuple carries the address of a label member, so the label created in the loop is stored
    // in the class as well as placed in the form. The two period fields must exist by now, since
    // each label is tied to its field. The caption is read as UTF-8 because of the accent in
    // "Início".
    for (auto [rotulo, nome, texto, campo] :
         {std::tuple{&LbEmissaoInicioOFF, "LbEmissaoInicioOFF", "Início", InicioContingencia},
          std::tuple{&LbEmissaoFimOFF, "LbEmissaoFimOFF", "Fim", FimContingencia}}) {
        *rotulo =
            RotuloCalendario(PnEnvioContingencia, QString::fromLatin1(nome), QString::fromUtf8(texto), campo);
        envio->addRow(*rotulo, campo);
    }
    envio->addRow(RbEnviarTodas, RbEnviarPeriodo);
    envio->addRow(Progresso);
    envio->addRow(LbContingenciaEnvio, LbPendenteEnvio);
    envio->addRow(botoesEnvio);
    Paineis->addWidget(PnEnvioContingencia);

    // The sales without a note.
    PnInutiliza = new QWidget(Paineis);
    PnInutiliza->setObjectName(QStringLiteral("PnInutiliza"));
    auto* inu = new QVBoxLayout(PnInutiliza);
    inu->addWidget(new QLabel(QStringLiteral("Inutilizar Nota Fiscal"), PnInutiliza));
    DbGridMovSemDanfe = new QTableWidget(PnInutiliza);
    DbGridMovSemDanfe->setObjectName(QStringLiteral("DbGridMovSemDanfe"));
    // The number, model and series are corrected in place (a key or F2; a double click chooses
    // the sale); the other columns only show the sale.
    DbGridMovSemDanfe->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DbGridMovSemDanfe->setSelectionBehavior(QAbstractItemView::SelectRows);
    inu->addWidget(DbGridMovSemDanfe);
    auto* modelo = new QLineEdit(QStringLiteral("65"), PnInutiliza);
    modelo->setReadOnly(true);
    inu->addWidget(modelo);
    MeInutilizaMotivo = new QPlainTextEdit(PnInutiliza);
    MeInutilizaMotivo->setObjectName(QStringLiteral("MeInutilizaMotivo"));
    inu->addWidget(MeInutilizaMotivo);
    // The counter is filled for an empty reason here, since textChanged will not fire until the
    // operator types.
    Lbcaracteres = new QLabel(ContadorMotivoInutilizacao({}), PnInutiliza);
    inu->addWidget(Lbcaracteres);
    ProgressoIn = new QProgressBar(PnInutiliza);
    inu->addWidget(ProgressoIn);
    auto* botoesInu = new QHBoxLayout;
    ImSigaInutilizar = Botao(PnInutiliza, "ImSigaInutilizar", QStringLiteral("Siga"), botoesInu);
    auto* saidaInu = Botao(PnInutiliza, "btnSaidaInutiliza", QStringLiteral("Saída"), botoesInu);
    inu->addLayout(botoesInu);
    Paineis->addWidget(PnInutiliza);

    connect(btnSaidaMenu, &QPushButton::clicked, this, &QWidget::close);
    // The printer chooser: this user's printer (never the machine's default) for what follows.
    connect(btnEscolherImpressora, &QPushButton::clicked, this, [] { EscolherImpressora(); });
    connect(btnStatusServ, &QPushButton::clicked, this, [this] { btnStatusServClick(); });
    connect(btnReimpressaoMenu, &QPushButton::clicked, this, [this] { btnReimpressaoMenuClick(); });
    connect(btnAcessoFiltro, &QPushButton::clicked, this, [this] { btnAcessoFiltroClick(); });
    connect(btnCancUltimaNFMenu, &QPushButton::clicked, this, [this] { btnCancUltimaNFMenuClick(); });
    connect(btnCriarEnviar, &QPushButton::clicked, this, [this] { btnCriarEnviarClick(); });
    connect(btnConsultarGerar, &QPushButton::clicked, this, [this] { btnConsultarGerarClick(); });
    connect(BtnSigaEnvioContingencia, &QPushButton::clicked, this,
            [this] { BtnSigaEnvioContingenciaClick(); });
    connect(btnAnularEnvioContingencia, &QPushButton::clicked, this,
            [this] { btnAnularEnvioContingenciaClick(); });
    connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
    connect(LbPendenteEnvio, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
    connect(saidaEnvio, &QPushButton::clicked, this, &QWidget::close);
    connect(saidaInu, &QPushButton::clicked, this, &QWidget::close);
    // Only the row matters for choosing a sale, so the column of the double click is dropped.
    connect(DbGridMovSemDanfe, &QTableWidget::cellDoubleClicked, this,
            [this](int linha, int) { DbGridMovSemDanfeDblClick(linha); });
    // itemChanged fires for changes made by code too, including flags and colours, and its handler
    // writes to the database. Code that fills or paints this grid must therefore block the grid's
    // signals first.
    connect(DbGridMovSemDanfe, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* item) { DbGridMovSemDanfeEditado(item); });
    connect(MeInutilizaMotivo, &QPlainTextEdit::textChanged, this, [this] { MeInutilizaMotivoChange(); });
    connect(ImSigaInutilizar, &QPushButton::clicked, this, [this] { ImSigaInutilizarClick(); });

    // The receipt of the reprints: the shared component's while the menu lives, on this machine's
    // consumer-note printer when it names one (that job only; the user's default stays).
    // Laid out as the form's, with the settings file's roll, margins and decimals of the user's
    // company, and the items printed as the shop's option says.
    ConfigurarReciboNFCe(*recibo_);
    AplicarConfiguracaoReciboNFCe(*recibo_, LerConfiguracaoFormNFCe(EmpresaUsuario), EmpresaUsuario);
    recibo_->ImprimeItens = ConfigAtiva(QStringLiteral("nfceexibiritens"));
    ComponenteNFCe().setDANFE(recibo_.get());
    if (!Settings().text("ImpressoraNotaConsumidor").trimmed().isEmpty())
        definirImp_->DefinirImpressora(*recibo_);
    // The menu works for the user at the cash desk: the program's nfe folder (never the unattended
    // runs' autotemp) and a certificate near its expiry told.
    ContextoNFCe& ctx = ContextoNFCeGlobal();
    // The earlier value is kept so that the destructor can put it back; the context is global and
    // outlives this window. The flag is raised before the component is prepared so that the
    // preparation already runs as interactive.
    interativaAntes_ = ctx.EmissaoInterativa;
    ctx.EmissaoInterativa = true;
    try {
        PrepararComponenteNFCe(EmpresaUsuario, {}, {});
    } catch (const std::exception&) {
        // A company without its NFC-e settings still lists its notes; the functions that need
        // SEFAZ tell what is missing.
    }
    // "menu" has no branch of its own in MostrarPainel: it falls to the last one, which recounts
    // the legend and shows the menu, as an unknown key would.
    MostrarPainel(QStringLiteral("menu"));
    // The system's look: scaled to the screen, the box being typed in painted pale yellow.
    AjustarTela(this);
}

// Members are destroyed after this body, so recibo_ is still alive while its printer is restored.
// The component's receipt is cleared only if it is still this one; a receipt that other code has
// set since stays in place.
TNFCeMenuFuncoes::~TNFCeMenuFuncoes()
{
    ContextoNFCeGlobal().EmissaoInterativa = interativaAntes_;
    definirImp_->RestaurarImpressora(*recibo_);
    if (ComponenteNFCe().DANFE() == recibo_.get())
        ComponenteNFCe().setDANFE(nullptr);
}

// Escape goes through close(), like the exit buttons, instead of QDialog's own reject(). The other
// keys keep the dialog's normal handling.
void TNFCeMenuFuncoes::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

// A read that fails gives the same empty text as a cash desk without a last sale. Callers test for
// empty and need no handler of their own.
QString TNFCeMenuFuncoes::ultimaVenda() const
{
    try {
        return LerUltimaVendaCaixa().trimmed();
    } catch (const std::exception&) {
        return {};
    }
}

// Keeps the key in painel_ and shows the matching panel. The filter key also opens the last sale's
// document in the list when there is one. The resend and menu branches recount the legend before
// they show, so their figures are fresh.
void TNFCeMenuFuncoes::MostrarPainel(const QString& chave)
{
    painel_ = chave;
    if (chave == "FiltroCancelamento") {
        Paineis->setCurrentWidget(Lista);
        const QString numero = ultimaVenda();
        if (!numero.isEmpty())
            Lista->AbrirDocumento(EmpresaUsuario, numero);
    } else if (chave == "contingencia") {
        setWindowTitle(QStringLiteral("Envio de contingência em off"));
        AtualizarLegendas();
        Paineis->setCurrentWidget(PnEnvioContingencia);
    } else if (chave == "painelnotassemdanfe") {
        Paineis->setCurrentWidget(PnInutiliza);
    } else {
        AtualizarLegendas();
        Paineis->setCurrentWidget(PnMenuGeral);
    }
}

// A failed count is swallowed so that the panel still opens, and the labels are then written from
// the struct's initial values. The counts are for the user's company, whichever company is chosen
// in the resend's combo. The resend panel copies the finished texts, which keeps both places the
// same.
void TNFCeMenuFuncoes::AtualizarLegendas()
{
    LegendasNFCe l;
    try {
        l = ContarLegendasNFCe(EmpresaUsuario);
    } catch (const std::exception&) {
    }
    LbContingencia->setText("Contingência " + QString::number(l.Contingencia));
    LbPendente->setText("Pendente de Autorização " + QString::number(l.Pendente));
    LbEmitida->setText("Emitida " + QString::number(l.Emitida));
    LbCancelada->setText("Cancelada " + QString::number(l.Cancelada));
    LbContingenciaEnvio->setText(LbContingencia->text());
    LbPendenteEnvio->setText(LbPendente->text());
}

void TNFCeMenuFuncoes::btnStatusServClick()
{
    // The reply is kept as text (no browser) under the menu.
    MemoResp->setPlainText(StatusServicoNFCe(true).Resposta);
    // Visibility follows the text: an empty reply hides the memo again, so the answer to an
    // earlier query is not left on screen.
    MemoResp->setVisible(!MemoResp->toPlainText().isEmpty());
}

// Stops with a message at the first thing missing: the last sale's number, then its stored danfe.
// The danfe is read here only to learn whether it exists; ReimprimirNFCe is given the company and
// number.
void TNFCeMenuFuncoes::btnReimpressaoMenuClick()
{
    const QString numero = ultimaVenda();
    if (numero.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", última venda não localizada, impossível continuar!",
                        "Operação Incorreta", "OK");
        return;
    }
    if (!LerDanfeNFCe(EmpresaUsuario, numero)) {
        MostrarMensagem(NomeUsuario + ", não foi encontrado um danfe válido para o número [" + numero +
                            "], não é impossível imprimir!",
                        "Operação Incorreta", "OK");
        return;
    }
    ReimprimirNFCe(EmpresaUsuario, numero);
}

void TNFCeMenuFuncoes::btnCancUltimaNFMenuClick()
{
    const QString numero = ultimaVenda();
    if (numero.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", venda não localizada ou já cancelada. " +
                            "Não é possível excluir as anteriores.",
                        "Operação Incorreta", "OK");
        return;
    }
    const auto linha = LerDanfeNFCe(EmpresaUsuario, numero);
    if (!linha) {
        MostrarMensagem(NomeUsuario + ", não foi encontrado um danfe válido para o número [" + numero +
                            "], não é possível excluir as anteriores.",
                        "Operação Incorreta", "OK");
        return;
    }
    // The panel is switched by hand because MostrarPainel doesn't know "Cancelamento" and would
    // show the menu. The document is opened before the list's cancel handler is called, so that
    // the list is on the last sale and not on one viewed earlier.
    painel_ = QStringLiteral("Cancelamento");
    Paineis->setCurrentWidget(Lista);
    Lista->AbrirDocumento(EmpresaUsuario, numero);
    setWindowTitle("Cancelamento do movimento [" + numero + "] cliente [" + linha->Cliente + "]");
    Lista->btnCancNFClick();
}

void TNFCeMenuFuncoes::btnAcessoFiltroClick()
{
    MostrarPainel(QStringLiteral("FiltroCancelamento"));
}

void TNFCeMenuFuncoes::btnConsultarGerarClick()
{
    MostrarPainel(QStringLiteral("contingencia"));
}

void TNFCeMenuFuncoes::btnCriarEnviarClick()
{
    AbrirJanela(QStringLiteral("TCxNotaFiscal"), QStringLiteral("Nota fiscal do caixa"));
}

void TNFCeMenuFuncoes::BtnSigaEnvioContingenciaClick()
{
    // An abort from an earlier run would otherwise stop this one at its first check. Continuar
    // reads the flag afresh on each call, so it answers false as soon as abortar_ is set.
    abortar_ = false;
    PedidoReenvioMenuNFCe p;
    p.Empresa = CbEmpresaContingencia->currentText();
    p.Todas = RbEnviarTodas->isChecked();
    // The period is passed even when all notes are asked for; a blank field goes as an empty
    // string.
    p.Inicio = TextoPeriodo(InicioContingencia);
    p.Fim = TextoPeriodo(FimContingencia);
    p.Continuar = [this] { return !abortar_; };
    p.Progresso = [this](int feitos, int total) {
        // A maximum of 0 would turn the bar into Qt's busy indicator, so an empty run uses 1. The
        // value is capped because QProgressBar ignores one above its maximum: 5 done of 3 shows as
        // 3.
        Progresso->setMaximum(std::max(total, 1));
        Progresso->setValue(std::min(feitos, total));
    };
    ReenviarNFCeMenu(p);
    // The resend may have changed the state of notes, so the counts are read again before the bar
    // goes back to zero for the next run.
    AtualizarLegendas();
    Progresso->setValue(0);
}

void TNFCeMenuFuncoes::abrirVendasSemNFCe()
{
    // Without this, each cell put into the grid would reach DbGridMovSemDanfeEditado and be
    // written back to the database as if the operator had typed it.
    const QSignalBlocker quieto(DbGridMovSemDanfe);
    DbGridMovSemDanfe->clear();
    // The grid's columns: the sale (company, number, date), then the model, series and number of
    // its note; each taken from its place in the list's query.
    const QStringList colunas{"recno", "Empresa", "Número", "Data", "modelo", "serie", "NF"};
    // These names stand in the order of the query's columns, which differs from the grid's. The
    // list must change together with SqlVendasSemNFCe.
    static const QStringList campos{"recno", "numero", "empresa", "data", "nf", "modelo", "serie"};
    DbGridMovSemDanfe->setColumnCount(int(colunas.size()));
    DbGridMovSemDanfe->setHorizontalHeaderLabels(colunas);
    // The rows are dropped before the query runs, so if it throws the grid is left with its
    // headings and no rows.
    DbGridMovSemDanfe->setRowCount(0);
    const ResultSet r = QvDbGlobal().Rede.query(SqlVendasSemNFCe());
    DbGridMovSemDanfe->setRowCount(int(r.rows.size()));
    for (int i = 0; i < int(r.rows.size()); ++i)
        for (int c = 0; c < int(colunas.size()); ++c) {
            // Finds the cell by field name. Grid column 1 is "empresa", which is at index 2 of the
            // query; column 6 is "nf", at index 4. Each name given by CampoVendaSemNFCe must be in
            // campos, since indexOf returns -1 for a missing one and that is no valid index. A
            // null value shows as empty text.
            const auto& celula = r.rows[i][size_t(campos.indexOf(CampoVendaSemNFCe(c)))];
            auto* item = new QTableWidgetItem(celula.value_or(QString()));
            if (!ColunaEditavelVendaSemNFCe(CampoVendaSemNFCe(c)))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            DbGridMovSemDanfe->setItem(i, c, item);
        }
    // A sale still chosen (its voiding failed) keeps its colour when the list is read again.
    for (int i = 0; i < DbGridMovSemDanfe->rowCount(); ++i)
        pintarVendaSemNFCe(i, Marcadas.contains(DbGridMovSemDanfe->item(i, 0)->text()));
}

// This list has to stay in step with the headings set in abrirVendasSemNFCe, because filling, the
// editable check and saving all find their field through it. A column outside 0 to 6 gives an
// empty name.
QString TNFCeMenuFuncoes::CampoVendaSemNFCe(int coluna)
{
    // The field each column of the grid shows, in the grid's order.
    static const QStringList campos{"recno", "empresa", "numero", "data", "modelo", "serie", "nf"};
    return coluna >= 0 && coluna < campos.size() ? campos.at(coluna) : QString();
}

void TNFCeMenuFuncoes::pintarVendaSemNFCe(int linha, bool marcada)
{
    // Changing a colour also fires itemChanged, so painting a row unblocked would save its
    // editable cells again.
    const QSignalBlocker quieto(DbGridMovSemDanfe);
    for (int c = 0; c < DbGridMovSemDanfe->columnCount(); ++c)
        if (QTableWidgetItem* i = DbGridMovSemDanfe->item(linha, c)) {
            const bool editavel = i->flags() & Qt::ItemIsEditable;
            // The mark wins over the rest: a chosen row is yellow throughout, otherwise editable
            // cells are white and read-only ones grey. The text is set to black so that it stays
            // readable on these fixed backgrounds under a dark theme.
            i->setBackground(marcada    ? QColor(255, 255, 157)
                             : editavel ? QColor(Qt::white)
                                        : QColor(Qt::lightGray));
            i->setForeground(QColor(Qt::black));
        }
}

// Stores a single edited cell as soon as it changes; there is no later save step. Column 0 holds
// the recno that identifies the sale, so it must stay filled and read-only.
void TNFCeMenuFuncoes::DbGridMovSemDanfeEditado(QTableWidgetItem* item)
{
    const QString campo = CampoVendaSemNFCe(item->column());
    const QTableWidgetItem* recno = DbGridMovSemDanfe->item(item->row(), 0);
    if (!recno || !ColunaEditavelVendaSemNFCe(campo))
        return;
    GravarCampoVendaSemNFCe(recno->text(), campo, item->text());
}

void TNFCeMenuFuncoes::btnInutilizarClick()
{
    setWindowTitle(QStringLiteral("Notas sem danfe - gerenciar"));
    // Cleared before the grid is filled, because abrirVendasSemNFCe colours its rows from
    // Marcadas. Each visit to the panel thus starts with nothing chosen.
    Marcadas.clear();
    abrirVendasSemNFCe();
    MostrarPainel(QStringLiteral("painelnotassemdanfe"));
}

// Toggles the sale's mark and repaints that row alone. The mark is kept by recno and not by row
// number, so it still points to the same sale after a reread moves the rows.
void TNFCeMenuFuncoes::DbGridMovSemDanfeDblClick(int linha)
{
    QTableWidgetItem* item = DbGridMovSemDanfe->item(linha, 0);
    if (!item)
        return;
    const QString recno = item->text();
    const bool marcar = !Marcadas.contains(recno);
    if (marcar)
        Marcadas.insert(recno);
    else
        Marcadas.remove(recno);
    pintarVendaSemNFCe(linha, marcar);
}

void TNFCeMenuFuncoes::MeInutilizaMotivoChange()
{
    Lbcaracteres->setText(ContadorMotivoInutilizacao(MeInutilizaMotivo->toPlainText()));
}

void TNFCeMenuFuncoes::ImSigaInutilizarClick()
{
    const QString motivo = MeInutilizaMotivo->toPlainText();
    if (motivo.trimmed().isEmpty()) {
        MeInutilizaMotivo->setFocus();
        MostrarMensagem(NomeUsuario + ", o motivo não pode ficar em branco!", "Atenção", "OK");
        return;
    }
    // Marcadas is a set, so the sales go out in no particular order.
    QStringList recnos(Marcadas.begin(), Marcadas.end());
    // With no mark the whole grid is meant, but only after an explicit "SIM"; another answer
    // leaves everything as it was. Three rows, none marked, and "SIM" give three recnos. These
    // sales are not added to Marcadas, so those that fail are not coloured afterwards.
    if (recnos.isEmpty() && DbGridMovSemDanfe->rowCount() > 0) {
        if (MostrarMensagem(NomeUsuario + ", não foi marcado nenhum dos registros, " +
                                "assim irei inutilizar todos o números que estão " +
                                "no grid, você confirma ?",
                            "Responda-me", "?") != "SIM") {
            DbGridMovSemDanfe->setFocus();
            return;
        }
        for (int i = 0; i < DbGridMovSemDanfe->rowCount(); ++i)
            recnos << DbGridMovSemDanfe->item(i, 0)->text();
    }
    // Reached with an empty list only when the grid has no rows: otherwise there was a mark, or
    // the confirmed loop added at least one recno.
    if (recnos.isEmpty()) {
        MostrarMensagem(QStringLiteral("Marque as notas a inutilizar clicando duas vezes no registro!"),
                        "Atenção", "OK");
        return;
    }
    ProgressoIn->setMaximum(int(recnos.size()));
    ProgressoIn->setValue(0);
    PedidoInutilizacaoVendas p;
    p.Recnos = recnos;
    p.Motivo = motivo;
    // The total is ignored because the maximum was set from the list above. The voiding runs on
    // the interface's own thread, so events are processed here to let the bar repaint between
    // sales.
    p.Progresso = [this](int feitos, int) {
        ProgressoIn->setValue(feitos);
        QCoreApplication::processEvents();
    };
    const ResultadoInutilizacaoVendas r = InutilizarVendasSemNFCe(p);
    // Only the voided sales lose their mark, and this comes before the reread, which paints from
    // Marcadas. With 10, 11 and 12 marked and 11 failing, 11 stays marked, and coloured if still
    // listed, so pressing "Siga" again retries it alone.
    for (const QString& feito : r.Inutilizadas)
        Marcadas.remove(feito);
    abrirVendasSemNFCe();
    if (!r.Erros.isEmpty())
        MostrarMensagem("Houve problemas para inutilizar: " + r.Erros.join("\n"), "Atenção", "OK");
    else
        MostrarMensagem(QStringLiteral("Fim do processo, verifique!"), "Atenção", "OK", {.cor = Verde});
}

void RegistrarMenuNFCe()
{
    // A fresh menu each time, freed when it closes.
    RegistrarJanela(QStringLiteral("TNFCeMenuFuncoes"), [] {
        // The menu is a local object: once ExecModal returns, its destructor gives back the shared
        // receipt and the interactive flag before the opener ends.
        TNFCeMenuFuncoes menu;
        ExecModal(menu);
    });
    // A second name for the same window, which opens it directly on the resend panel. The handler
    // is called as the button would call it, replacing the menu panel that the constructor had
    // shown.
    RegistrarJanela(QStringLiteral("TNFCeMenuFuncoes.btnConsultarGerarClick"), [] {
        TNFCeMenuFuncoes menu;
        {
            // Closed before the menu shows, whatever the resend met.
            const AlertaAberto aviso(QStringLiteral("Ativando função..."));
            menu.btnConsultarGerarClick();
        }
        ExecModal(menu);
    });
}
