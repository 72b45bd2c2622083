/*
 * Runs the shared cycle of a registry window: a list grid over the main dataset, tabbed pages
 * whose boxes edit its current row, registered detail grids, and panels for search, filter,
 * printing and the e-mail list. Insert, edit, save, cancel and delete act on the dataset in
 * atual_, which follows the grid in use through DbgEnter. Typing in a linked box or a prepared
 * grid first passes PedirEdicao; a box then holds its text, marked as modified, until lerCampos
 * moves it into the field. Detail rows are posted by their own dataset, while the main row goes
 * through GravarRegistro and is read back. Refusals leave by Abort, so the steps after a refusing
 * call do not run.
 */
#include "registries/ui/cadastro_base.h"

#include "core/db/chave_postagem.h"

#include "registries/ui/abrir_cadastro.h"
#include "registries/ui/cores_grade.h"
#include "widgets/virgula_decimal.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "core/text/mascara_edicao.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/db_fast_report.h"
#include "printing/imp_generico.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime.h"
#include "widgets/controle_campo.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDynamicPropertyChangeEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace {

// Takes a drop-down's choice in place of the row's field (the list writes its "text"), so that
// the choice on a stored row starts the edit as typing does: the right, the question, and only
// then the value.
class EscolhaSuspensa : public QWidget
{
public:
    // The starting value is written while pronta_ is still false: setProperty sends the change
    // event at once, and without the flag the row's present value would arrive at tomar_ as if the
    // user had chosen it.
    EscolhaSuspensa(QWidget* pai, QString inicial, std::function<void(const QString&)> tomar)
        : QWidget(pai), tomar_(std::move(tomar))
    {
        hide();
        setProperty("text", inicial);
        pronta_ = true;
    }

protected:
    // A dynamic property has no change signal of its own, so the event is where a new "text" is
    // noticed. The value is read back from the property, since the event carries its name alone.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange && pronta_ &&
            static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "text") {
            tomar_(property("text").toString());
            return true;
        }
        return QWidget::event(e);
    }

private:
    std::function<void(const QString&)> tomar_;
    bool pronta_ = false;
};

// NoFocus leaves the keyboard in the box being typed when a button is clicked. The box therefore
// does not report editingFinished on the click, and handlers that need the typed text, such as
// GravarClick, call lerCampos themselves.
QPushButton* Botao(QWidget* pai, QLayout* layout, const QString& nome, const QString& legenda,
                   const QString& dica)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
    return b;
}

// The panel starts hidden and its layout is a QVBoxLayout holding the title. montarPaineis casts
// the layout back to that type without a check, so another kind of layout here would break those
// casts.
QFrame* Painel(QWidget* pai, const QString& nome, const QString& titulo)
{
    auto* p = new QFrame(pai);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Panel);
    p->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(p);
    l->addWidget(new QLabel(titulo, p));
    p->hide();
    return p;
}

// Alt+Down or F4 in a box of a fixed list drops the whole list down.
class ListaAoTeclar : public QObject
{
public:
    // The completer is borrowed, not owned: it belongs to the same box as this filter, so both go
    // together.
    ListaAoTeclar(QCompleter* lista, QObject* pai) : QObject(pai), lista_(lista) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) {
            // An empty prefix clears what was typed from the completer before the popup opens.
            // Returning true keeps F4 or Alt+Down from the box and from filters installed earlier,
            // the window's own among them.
            lista_->setCompletionPrefix({});
            lista_->complete();
            return true;
        }
        return false;
    }

private:
    QCompleter* lista_;
};

// Lowers what is typed into a box as it is typed, the cursor where it was.
class MinusculasDigitadas : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override
    {
        texto = texto.toLower();
        return Acceptable;
    }
};

// The choice of a fixed list that a typed text begins (case-insensitive); empty when none.
QString EscolhaIniciada(const QStringList& escolhas, const QString& texto)
{
    // Two passes, so that a whole match wins over an earlier choice that merely begins the same
    // way: with the choices "Simples" and "Sim", the text "sim" gives "Sim", while "s" gives
    // "Simples". An empty text would begin the first choice, which is why callers test for empty
    // before asking.
    for (const QString& e : escolhas)
        if (e.compare(texto, Qt::CaseInsensitive) == 0)
            return e;
    for (const QString& e : escolhas)
        if (e.startsWith(texto, Qt::CaseInsensitive))
            return e;
    return {};
}

// A box of a fixed list: only the start of one of its choices can be typed, and it is read as
// that choice. A stored text of no choice is shown as it is, until something else is typed.
class EscolhaDaLista : public QValidator
{
public:
    EscolhaDaLista(QStringList escolhas, QObject* pai) : QValidator(pai), escolhas_(std::move(escolhas)) {}
    // With the choices "Sim" and "Não", "s" is Intermediate, "sim" is Acceptable because its
    // length equals the choice it begins, and "x" is Invalid, so the box refuses the key. An empty
    // box is accepted, which lets the user clear the field.
    State validate(QString& texto, int&) const override
    {
        if (texto.isEmpty())
            return Acceptable;
        const QString escolha = EscolhaIniciada(escolhas_, texto);
        if (escolha.isEmpty())
            return Invalid;
        // The text is left as typed: a box whose text the validator rewrites is no longer
        // modified, and its typing would not reach the row.
        return escolha.size() == texto.size() ? Acceptable : Intermediate;
    }
    // QLineEdit calls this when editing ends on a text that is not yet Acceptable, and a started
    // choice is then completed: "s" becomes "Sim". A text that begins no choice is left as it
    // stands.
    void fixup(QString& texto) const override
    {
        if (const QString escolha = EscolhaIniciada(escolhas_, texto); !escolha.isEmpty())
            texto = escolha;
    }

private:
    QStringList escolhas_;
};

// An empty key means the registry asks for no right, so the action is open to everyone.
bool Direito(const QString& chave)
{
    return chave.isEmpty() || TemDireito(chave, false);
}

} // namespace

// The dataset and the first order are built from opcoes_, not from the parameter, which has been
// moved from by then. opcoes_ must therefore stay declared ahead of them in the class.
TCadastroBase::TCadastroBase(OpcoesCadastro opcoes, QWidget* parent)
    : QWidget(parent), opcoes_(std::move(opcoes)),
      principal_(std::make_unique<Dataset>(&QvDbGlobal().Rede, opcoes_.tabela)), atual_(principal_.get()),
      campoOrdem_(opcoes_.campoNome)
{
    // Closing the window also deletes it, through the event loop. A pointer kept by another screen
    // has to be a guarded one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(opcoes_.titulo);
    setProperty("semEsc", true);
    montarBarra();

    auto* layout = new QVBoxLayout(this);
    // A toolbar wider than the screen scrolls sideways rather than widening the window.
    auto* barra = new QScrollArea(this);
    barra->setObjectName("RolagemBarra");
    barra->setFrameShape(QFrame::NoFrame);
    barra->setWidgetResizable(true);
    barra->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    barra->setWidget(PnIconis);
    // The height adds the extent of a scroll bar to the toolbar's own height, so that when the
    // horizontal bar appears it does not cover the buttons.
    barra->setFixedHeight(PnIconis->sizeHint().height() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    layout->addWidget(barra);
    DbgPrincipal = new ctrlTDBGrid(this);
    DbgPrincipal->setObjectName("DbgPrincipal");
    DbgPrincipal->setProperty("enterProprio", true);
    // The list grid is typed into as the pages are: the first key asks for the row's edit, the
    // text goes through the field's routine, and the row waits for the registry's save.
    modelo_ = new ModeloGradeEditavel(*principal_, this);
    // The row's key, and the registry's number that its detail rows and other tables follow (a
    // supplier's contacts, a customer's pets): the save gives it, nobody types over it.
    modelo_->somenteLeitura = {"recno"};
    if (!opcoes_.campoCodigo.isEmpty())
        modelo_->somenteLeitura.insert(opcoes_.campoCodigo.toLower());
    // The hooks put the grid's typing through the same PedirEdicao and CancelarClick as the boxes
    // of the pages.
    prepararEdicao(*modelo_);
    DbgPrincipal->setModel(modelo_);
    // setModel gives the view a new selection model, so following the selection has to come after
    // it; the other way round the dataset would follow a model the grid no longer uses.
    modelo_->followSelection(DbgPrincipal->selectionModel());
    // The delegate is told which rows are inactive: those whose campoInativo column holds a value,
    // whatever it is. The column is looked up at each call because reabrir may bring other fields,
    // and without the option or the column no row counts as inactive.
    auto* cores = new CoresGrade(DbgPrincipal,
                                 [this](int linha) {
                                     const int campo =
                                         opcoes_.campoInativo.isEmpty() ? -1
                                         : principal_->findField(opcoes_.campoInativo)
                                             ? principal_->findField(opcoes_.campoInativo)->index()
                                             : -1;
                                     return campo >= 0 && principal_->rawAt(linha, campo).has_value();
                                 },
                                 {});
    DbgPrincipal->setItemDelegate(cores);
    connect(DbgPrincipal->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { TituloClick(coluna); });
    layout->addWidget(DbgPrincipal, 3);
    gradeAtual_ = DbgPrincipal;

    // The pages scroll: however many fields a page holds, the window fits a laptop's screen and
    // the list above keeps its rows.
    auto* rolagem = new QScrollArea(this);
    rolagem->setObjectName("RolagemPaginas");
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setMinimumHeight(160);
    Pagina = new QTabWidget;
    Pagina->setObjectName("Pagina");
    rolagem->setWidget(Pagina);
    // Connected before any page exists, so adding the first page already runs paginaMudou.
    // DbgPrincipal and gradeAtual_ have to be set by this point.
    connect(Pagina, &QTabWidget::currentChanged, this, [this](int i) { paginaMudou(i); });
    layout->addWidget(rolagem, 2);
    Status = new QStatusBar(this);
    layout->addWidget(Status);
    montarPaineis();

    // A move in the list reaches Scroll, except while mostrarCampos is filling the boxes.
    principal_->afterScroll = [this](Dataset&) {
        if (!mostrando_)
            Scroll();
    };
    DbgPrincipal->installEventFilter(this);
    DbgPrincipal->setProperty("tag", 117);
    connect(DbgPrincipal, &ctrlTDBGrid::mouseDown, this,
            [this](Qt::MouseButton botao, QPoint) { HelpVisual(DbgPrincipal, botao); });
    // The rights are put on the toolbar's buttons, so this has to follow montarBarra.
    aplicarDireitos();
    AjustarTela(this);
}

// The observers hold this window and positions in campos_, so they are taken off before the
// members go; otherwise a dataset that outlives the window would call into it. An entry whose
// dataset was destroyed first has a null ds and is passed over.
TCadastroBase::~TCadastroBase()
{
    for (auto& c : campos_)
        if (c.ds)
            c.ds->removeObserver(c.edit.data());
    for (void* chave : observadoresPrincipal_)
        principal_->removeObserver(chave);
}

// The key merely identifies the observer and is not read through, hence the const_cast. It is
// noted so that the destructor can take the observer off; one added straight on the dataset would
// have to be removed by whoever added it.
void TCadastroBase::observarPrincipal(const void* chave, Dataset::Observer observador)
{
    void* k = const_cast<void*>(chave);
    principal_->addObserver(k, std::move(observador));
    observadoresPrincipal_.push_back(k);
}

void TCadastroBase::montarBarra()
{
    PnIconis = new QWidget(this);
    PnIconis->setObjectName("PnIconis");
    auto* l = new QHBoxLayout(PnIconis);
    BtEditar = Botao(PnIconis, l, "BtEditar", "Editar", "Editar ou alterar dados");
    BtBusca = Botao(PnIconis, l, "BtBusca", "&Busca", opcoes_.dicaBusca);
    BtFiltro = Botao(PnIconis, l, "BtFiltro", "&Filtro", opcoes_.dicaFiltro);
    BtExcluir = Botao(PnIconis, l, "BtExcluir", "&Excluir", "Excluir registro ( Alt + E )");
    BtCancelar = Botao(PnIconis, l, "BtCancelar", "Cance&Lar",
                       "desfazer última alteração antes de gravar ( Alt + L )");
    BtIncluir = Botao(PnIconis, l, "BtIncluir", "Incluir", "Incluir Novo ( Insert )");
    BtGravar = Botao(PnIconis, l, "BtGravar", "&Salvar", "Salvar Registro ( Alt + S )");
    BtImprimir = Botao(PnIconis, l, "BtImprimir", "&Preview", "Preview de Impressão ( Alt + P )");
    BtMalaDireta = Botao(PnIconis, l, "BtMalaDireta", "Mala", "Geração de etiqueta de mala direta");
    ListaEmail = Botao(PnIconis, l, "ListaEmail", "Lista email", "Gera Arquivo com Lista de Email");
    BtSaida = Botao(PnIconis, l, "BtSaida", "Saída", "Saída ( esc )");
    l->addStretch();
    // Alt keys are the window's own (KeyDown), so the captions' mnemonics must not also fire.
    for (auto* b : PnIconis->findChildren<QPushButton*>())
        b->setShortcut({});
    const std::pair<QPushButton*, const char*> glifos[] = {
        {BtEditar, "editar32"},       {BtBusca, "busca32"},       {BtFiltro, "filtro32"},
        {BtExcluir, "excluir32"},     {BtCancelar, "cancelar32"}, {BtIncluir, "incluir32"},
        {BtGravar, "gravar32"},       {BtImprimir, "preview32"},  {BtMalaDireta, "email32"},
        {ListaEmail, "listaemail32"}, {BtSaida, "saida32"},
    };
    for (const auto& [botao, nome] : glifos)
        PorGlifo(botao, nome);

    connect(BtEditar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    connect(BtBusca, &QPushButton::clicked, this, [this] { PesquisarClick(); });
    connect(BtFiltro, &QPushButton::clicked, this, [this] { FiltroOffClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(BtIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(BtImprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    connect(BtMalaDireta, &QPushButton::clicked, this, [this] { MalaDiretaClick(); });
    connect(ListaEmail, &QPushButton::clicked, this, [this] { ListaEmailClick(); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { SaidaClick(); });
}

// Each panel stacks its title, its fields and a row of buttons. layoutPesquisa_ and layoutFiltro_
// are put in ahead of the buttons, so the fields a registry adds later appear above them.
void TCadastroBase::montarPaineis()
{
    PnPesquisar = Painel(this, "PnPesquisar", opcoes_.tituloPesquisar);
    layoutPesquisa_ = new QVBoxLayout;
    static_cast<QVBoxLayout*>(PnPesquisar->layout())->addLayout(layoutPesquisa_);
    EdCliente = new QLineEdit(PnPesquisar);
    EdCliente->setObjectName("EdCliente");
    EdCliente->installEventFilter(this);
    EdCliente->setProperty("enterProprio", true);
    if (!opcoes_.rotuloBusca.isEmpty())
        layoutPesquisa_->addWidget(new QLabel(opcoes_.rotuloBusca, PnPesquisar));
    layoutPesquisa_->addWidget(EdCliente);
    // The mouse finds and leaves as Enter and Esc do.
    auto* botoesPesquisa = new QHBoxLayout;
    static_cast<QVBoxLayout*>(PnPesquisar->layout())->addLayout(botoesPesquisa);
    auto* sigaPesquisar = Botao(PnPesquisar, botoesPesquisa, "SigaPesquisar", "Enter", {});
    auto* saidaPesquisar = Botao(PnPesquisar, botoesPesquisa, "SaidaPesquisar", "Esc", {});
    PorGlifo(sigaPesquisar, "siga32");
    PorGlifo(saidaPesquisar, "saida32");
    connect(sigaPesquisar, &QPushButton::clicked, this, [this] { SigaPesquisarClick(); });
    connect(saidaPesquisar, &QPushButton::clicked, this, [this] { SaidaPesquisarClick(); });
    // textEdited is sent for the user's typing and not for setText, so writing the upper-case text
    // back does not call this again.
    connect(EdCliente, &QLineEdit::textEdited, EdCliente,
            [this](const QString& t) { EdCliente->setText(t.toUpper()); });

    PnFiltro = Painel(this, "PnFiltro", opcoes_.tituloFiltro);
    layoutFiltro_ = new QVBoxLayout;
    static_cast<QVBoxLayout*>(PnFiltro->layout())->addLayout(layoutFiltro_);
    auto* botoes = new QHBoxLayout;
    static_cast<QVBoxLayout*>(PnFiltro->layout())->addLayout(botoes);
    SigaFiltro = Botao(PnFiltro, botoes, "SigaFiltro", "Siga", {});
    SaidaFiltro = Botao(PnFiltro, botoes, "SaidaFiltro", "Esc", {});
    CancelaFiltro = Botao(PnFiltro, botoes, "CancelaFiltro", "Cancelar", {});
    LimparFiltro = Botao(PnFiltro, botoes, "LimparFiltro", "Limpar", {});
    PorGlifo(SigaFiltro, "siga32");
    PorGlifo(SaidaFiltro, "saida32");
    PorGlifo(CancelaFiltro, "cancelar32");
    PorGlifo(LimparFiltro, "limpa32");
    connect(SigaFiltro, &QPushButton::clicked, this, [this] { SigaFiltroClick(); });
    connect(SaidaFiltro, &QPushButton::clicked, this, [this] { SaidaPesquisarClick(); });
    connect(CancelaFiltro, &QPushButton::clicked, this, [this] { CancelaFiltroClick(); });
    connect(LimparFiltro, &QPushButton::clicked, this, [this] { LimparFiltroClick(); });

    PnImprimir = Painel(this, "PnImprimir", opcoes_.tituloImprimir);
    // The window watches this panel's Show and Hide to switch BtGravar off and on, see
    // eventFilter.
    PnImprimir->installEventFilter(this);
    CbTipoListagem = new QComboBox(PnImprimir);
    CbTipoListagem->setObjectName("CbTipoListagem");
    PnImprimir->layout()->addWidget(CbTipoListagem);
    auto* botoesImp = new QHBoxLayout;
    static_cast<QVBoxLayout*>(PnImprimir->layout())->addLayout(botoesImp);
    auto* sigaImprimir = Botao(PnImprimir, botoesImp, "SigaImprimir", "Siga", {});
    auto* saidaImprimir = Botao(PnImprimir, botoesImp, "SaidaImprimir", "Esc", {});
    PorGlifo(sigaImprimir, "siga32");
    PorGlifo(saidaImprimir, "saida32");
    connect(sigaImprimir, &QPushButton::clicked, this, [this] { SigaImprimirClick(); });
    connect(saidaImprimir, &QPushButton::clicked, this, [this] { SaidaPesquisarClick(); });

    // This panel has its own exit, SaidaListaEmailClick; SaidaPesquisarClick hides the other three
    // and not this one.
    PnListaEmail = Painel(this, "PnListaEmail", " Nome do Arquivo Para Gravar");
    NomeLista = new QLineEdit(PnListaEmail);
    NomeLista->setObjectName("NomeLista");
    NomeLista->installEventFilter(this);
    NomeLista->setProperty("enterProprio", true);
    PnListaEmail->layout()->addWidget(NomeLista);
    connect(NomeLista, &QLineEdit::textEdited, NomeLista,
            [this](const QString& t) { NomeLista->setText(t.toLower()); });
    auto* botoesLista = new QHBoxLayout;
    static_cast<QVBoxLayout*>(PnListaEmail->layout())->addLayout(botoesLista);
    auto* sigaLista = Botao(PnListaEmail, botoesLista, "SigaListaEmail", "Siga", "Gerar Email");
    auto* saidaLista = Botao(PnListaEmail, botoesLista, "SaidaListaEmail", "Esc", {});
    PorGlifo(sigaLista, "siga32");
    PorGlifo(saidaLista, "saida32");
    connect(sigaLista, &QPushButton::clicked, this, [this] { SigaListaEmailClick(); });
    connect(saidaLista, &QPushButton::clicked, this, [this] { SaidaListaEmailClick(); });
}

void TCadastroBase::aplicarDireitos()
{
    // From here on a button's enabled state is the right: every later test reads the button.
    BtIncluir->setEnabled(Direito(opcoes_.direitoIncluir));
    BtEditar->setEnabled(Direito(opcoes_.direitoAlterar));
    BtExcluir->setEnabled(Direito(opcoes_.direitoExcluir));
    BtImprimir->setEnabled(Direito(opcoes_.direitoImprimir));
}

// Sets the same spacing and limits however often it runs, so abrir and showEvent can both call it,
// and a caption or icon changed in between is measured again.
void TCadastroBase::compactarBarra()
{
    // Each button as wide as its picture and caption: the whole bar fits a laptop's screen,
    // where the style's minimum button width would push the last ones out of sight.
    auto* l = PnIconis->layout();
    l->setSpacing(2);
    l->setContentsMargins(2, 2, 2, 2);
    for (QPushButton* b : PnIconis->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        // The '&' marks the underlined letter and takes no room, so it is removed before
        // measuring. A caption 40 pixels wide with a 32 pixel icon gives 40 + 36 + 18 = 94.
        const QString texto = QString(b->text()).remove('&');
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(texto) + icone + 18);
    }
}

void TCadastroBase::showEvent(QShowEvent* event)
{
    compactarBarra();
    QWidget::showEvent(event);
}

// Without a condition, a registry that sets ordemInicial opens on that order and limiteInicial; in
// the other cases the list comes by the condition in campoOrdem_ order. The condition is kept,
// since a click on a title reopens the list with it.
void TCadastroBase::abrir(const QString& condicao)
{
    compactarBarra();
    condicao_ = condicao;
    if (condicao_.isEmpty() && !opcoes_.ordemInicial.isEmpty())
        reabrir(
            SqlCadastro(opcoes_.tabela, {}, opcoes_.ordemInicial, opcoes_.limiteInicial, opcoes_.colunas));
    else
        reabrir(SqlCadastro(opcoes_.tabela, condicao_, campoOrdem_, 0, opcoes_.colunas));
    carregarListagens();
    if (Pagina->count() > 0)
        Pagina->setCurrentIndex(0);
    // Choosing page 0 may have made a detail grid the current one through paginaMudou. This brings
    // the actions back to the main list.
    DbgEnter(DbgPrincipal);
    recolorirTitulos();
    StatusTeclado(Status);
}

// The SQL replaces the whole list, and what was being edited in it is not saved here: the callers
// settle that first. After a failed opening Scroll is skipped, but mostrarCampos still runs and
// empties the unmodified boxes, so they do not show a row that is gone.
void TCadastroBase::reabrir(const QString& sql)
{
    WaitCursor espera;
    principal_->close();
    const bool ok = AbrirSql(*principal_, principal_->connection(), sql);
    // The wait cursor is released before Scroll, which runs the registry's own code for the new
    // row.
    espera.release();
    if (ok)
        Scroll();
    mostrarCampos();
}

// The fixed listings come first, then the active templates of the registry's module by title. The
// box is cleared at the start, so opening again does not repeat the entries, and a registry
// without moduloImpressao keeps just the fixed ones.
void TCadastroBase::carregarListagens()
{
    CbTipoListagem->clear();
    CbTipoListagem->addItems(opcoes_.listagens);
    if (opcoes_.moduloImpressao.isEmpty())
        return;
    Dataset tipos;
    if (!AbrirSql(tipos, &QvDbGlobal().Rede,
                  "select tituloformulario from impressaotipo where modulo=" +
                      ColocarAspas(opcoes_.moduloImpressao) + " and ativo='S' order by tituloformulario"))
        return;
    for (tipos.first(); !tipos.eof(); tipos.next())
        CbTipoListagem->addItem(tipos.fieldByName("tituloformulario").asString());
}

// Read from the property that mostrarStatus sets, not from the bar's message: messages of a status
// bar are temporary and can be replaced by others.
QString TCadastroBase::textoStatus() const
{
    return Status->property("estado").toString();
}

void TCadastroBase::mostrarStatus(const QString& texto)
{
    Status->setProperty("estado", texto);
    Status->showMessage(texto);
}

// Asks about atual_, so with a detail grid in use it says nothing of the main row. Code that cares
// about the main row has to test principal_ itself, as GravarPrincipalPendente does.
bool TCadastroBase::navegando() const
{
    const auto s = atual_->state();
    return s != Dataset::State::Edit && s != Dataset::State::Insert;
}

// Null means the dataset is not a registered detail, the main one included. The pointer leads into
// detalhes_, so do not keep it across registrarDetalhe, which adds to that list.
TCadastroBase::Detalhe* TCadastroBase::detalheDe(const Dataset* ds)
{
    for (auto& d : detalhes_)
        if (d.ds == ds)
            return &d;
    return nullptr;
}

// A dataset that is not a registered detail gets the main table's name, even one this window knows
// nothing about.
QString TCadastroBase::tabelaDe(const Dataset* ds) const
{
    for (const auto& d : detalhes_)
        if (d.ds == ds)
            return d.tabela;
    return opcoes_.tabela;
}

// Does nothing for a row that is merely being browsed. VerificarAntesGravar may leave by Abort,
// and the row then stays in edit, not posted. Boxes are not read here, so text still waiting in
// one must be taken with lerCampos beforehand.
void TCadastroBase::GravarDetalhePendente(Dataset& detalhe)
{
    if (detalhe.state() != Dataset::State::Edit && detalhe.state() != Dataset::State::Insert)
        return;
    VerificarAntesGravar(detalhe);
    detalhe.post();
}

// Call it after the grid has its model: the edit hooks are put on the model found at this moment,
// and a grid given its model later would be typed into without PedirEdicao. The dataset stays the
// caller's, but the window closes it in closeEvent.
void TCadastroBase::registrarDetalhe(Dataset& ds, ctrlTDBGrid* grade, const QString& tabela, QWidget* pagina)
{
    detalhes_.push_back({&ds, grade, tabela.toLower(), pagina});
    grade->setProperty("enterProprio", true);
    grade->installEventFilter(this);
    grade->setItemDelegate(new CoresGrade(grade, {}, {}));
    if (auto* editavel = dynamic_cast<ModeloGradeEditavel*>(grade->model()))
        prepararEdicao(*editavel);
}

// antesEditar points atual_ at the dataset being typed into before asking, because PedirEdicao and
// CancelarClick work on atual_ and would otherwise act on the grid used before. A false answer, or
// an Abort from inside, refuses the typing.
void TCadastroBase::prepararEdicao(ModeloGradeEditavel& modelo)
{
    modelo.postarAoDigitar = false;
    modelo.antesEditar = [this](Dataset& ds) {
        atual_ = &ds;
        return PedirEdicao();
    };
    modelo.aoCancelar = [this](Dataset& ds) {
        atual_ = &ds;
        CancelarClick();
    };
}

// Keeps gradeAtual_ and atual_ in step. A grid that was not registered becomes gradeAtual_ but
// leaves atual_ as it was, so the buttons would go on acting on the previous dataset.
void TCadastroBase::DbgEnter(ctrlTDBGrid* grade)
{
    gradeAtual_ = grade;
    if (grade == DbgPrincipal) {
        atual_ = principal_.get();
        return;
    }
    for (auto& d : detalhes_)
        if (d.grade == grade)
            atual_ = d.ds;
}

// A page that holds a detail makes that detail the target of the buttons and gives its grid the
// focus. With two details on one page, the one registered first is taken. Any other page returns
// the actions to the main list without moving the focus.
void TCadastroBase::paginaMudou(int indice)
{
    QWidget* pagina = Pagina->widget(indice);
    for (auto& d : detalhes_) {
        if (d.pagina == pagina) {
            DbgEnter(d.grade);
            d.grade->setFocus();
            return;
        }
    }
    DbgEnter(DbgPrincipal);
}

// --- Fields ------------------------------------------------------------------------------

QLineEdit* TCadastroBase::ligarCampo(QLineEdit* edit, Dataset& ds, const QString& nome, Rotina rotina)
{
    // The routine is set on the field, not on the box, so text typed for the same field in the
    // grid goes through it too. Linking the column again with another routine replaces the first,
    // while Nenhuma leaves an earlier one in place.
    Field& campo = ds.fieldByName(nome);
    switch (rotina) {
    case Rotina::Nenhuma:
        break;
    case Rotina::Maiusculas:
        campo.onSetText = [this](Field& f, const QString& t) {
            f.setAsString(TextoMaiusculas(t, opcoes_.maiusculas));
        };
        break;
    case Rotina::DataNula:
    case Rotina::HoraCerta:
        // There are three results: a valid text is stored, an invalid one is reported and the
        // field cleared, and anything else clears the field without a word.
        campo.onSetText = [this, rotina](Field& f, const QString& t) {
            const bool data = rotina == Rotina::DataNula;
            const CampoLido lido =
                data ? LerDataCampo(t, opcoes_.dataVazia) : LerHoraCampo(t, opcoes_.dataVazia);
            if (lido.tipo == CampoLido::Tipo::Valor) {
                f.setAsString(lido.valor);
                return;
            }
            if (lido.tipo == CampoLido::Tipo::Invalido) {
                // A text that begins with a comma is said after the user's nickname.
                const QString& texto = data ? opcoes_.mensagemData : opcoes_.mensagemHora;
                MostrarMensagem(texto.startsWith(',') ? NomeUsuario + texto : texto, "Atenção", "OK",
                                {.cor = Vermelho});
            }
            f.clear();
        };
        break;
    case Rotina::CampoNulo:
        // A text that LerCampoNulo gives no value for is stored as null rather than as an empty
        // string.
        campo.onSetText = [](Field& f, const QString& t) {
            if (const auto valor = LerCampoNulo(t))
                f.setAsString(*valor);
            else
                f.clear();
        };
        break;
    }
    campos_.push_back({edit, &ds, nome});
    // The field's focus goes to this box (the date picker opened for the field, for one).
    LigarControleAoCampo(edit, ds, nome);
    // The registry's e-mail box types in lower case: an address keyed with the caps lock on is
    // still the one the mail servers and the e-mail list compare. The box's validator lowers the
    // text as it is typed, so the typing stays an edit of the row.
    if (&ds == principal_.get() && nome.compare(opcoes_.campoEmail, Qt::CaseInsensitive) == 0 &&
        !edit->validator())
        edit->setValidator(new MinusculasDigitadas(edit));
    // Filters run from the last installed to the first, so the decimal comma filter added below
    // sees a key before the window does.
    edit->installEventFilter(this);
    if (opcoes_.camposDecimais.contains(nome, Qt::CaseInsensitive))
        edit->installEventFilter(new VirgulaDecimal(edit));
    // The observer keeps a position instead of a reference, because later push_back calls may move
    // the entries in memory. Entries of campos_ must therefore not be removed or put in another
    // order.
    const size_t i = campos_.size() - 1;
    // A destroyed dataset is forgotten at once, so neither mostrarCampos nor the destructor
    // touches it again. The notices sent ahead of a change are passed over: the rows are about to
    // move, and the boxes are refreshed by the notice that follows.
    ds.addObserver(edit, [this, i](const DatasetChange& m) {
        if (m.kind == DatasetChange::Kind::Destroyed) {
            campos_[i].ds = nullptr;
            return;
        }
        if (m.kind != DatasetChange::Kind::AboutToReset && m.kind != DatasetChange::Kind::AboutToInsertRow &&
            m.kind != DatasetChange::Kind::AboutToRemoveRow)
            mostrarCampos();
    });
    // The first key typed into a browsed row asks for its edit; the text reaches the field,
    // through its routine, when the edit is left or the row saved.
    connect(edit, &QLineEdit::textEdited, this, [this, &ds, edit](const QString&) {
        atual_ = &ds;
        // PedirEdicao can agree, answer false when the user says no or there is no row, or throw
        // when the right is missing. Both refusals clear the modified mark before mostrarCampos,
        // which skips modified boxes and would otherwise leave the refused key on screen.
        bool aceita = false;
        try {
            aceita = PedirEdicao();
        } catch (...) {
            edit->setModified(false);
            mostrarCampos();
            throw;
        }
        if (!aceita) {
            // The row stays as stored: the typed key is taken back.
            edit->setModified(false);
            mostrarCampos();
            Abort();
        }
    });
    // Leaving one box reads all the modified boxes, not just this one.
    connect(edit, &QLineEdit::editingFinished, this, [this] { lerCampos(); });
    mostrarCampos();
    return edit;
}

// The box must already be linked: the mask is also kept in its campos_ entry, and lerCampos needs
// it there to turn the shown text back into the stored one. On an unlinked box the mask would
// shape the typing but not the reading.
void TCadastroBase::mascararCampo(QLineEdit* edit, const QString& mascara)
{
    for (auto& c : campos_)
        if (c.edit == edit)
            c.mascara = mascara;
    edit->setInputMask(MascaraDoEditor(mascara));
    mostrarCampos();
}

// Copies the current row into the boxes. A modified box is left alone, so typing not yet read
// survives a refresh; whoever wants the stored value back must clear the mark first. A closed
// dataset, an empty one or a missing column shows as an empty box.
void TCadastroBase::mostrarCampos()
{
    // Setting a text or reading a field may lead back here through signals and observers; the flag
    // stops that second pass.
    if (mostrando_)
        return;
    mostrando_ = true;
    for (auto& c : campos_) {
        if (!c.edit || !c.ds || c.edit->isModified())
            continue;
        Field* f = c.ds->active() ? c.ds->findField(c.campo) : nullptr;
        const QString texto = f && !c.ds->isEmpty() ? f->displayText() : QString();
        // The text is set just when it differs, because setText moves the cursor to the end and
        // drops the undo history.
        if (c.edit->text() != texto)
            c.edit->setText(texto);
    }
    mostrando_ = false;
}

void TCadastroBase::adicionarCampoPesquisa(const QString& rotulo, QWidget* campo)
{
    layoutPesquisa_->addWidget(new QLabel(rotulo, PnPesquisar));
    layoutPesquisa_->addWidget(campo);
}

QLineEdit* TCadastroBase::adicionarFiltro(const QString& rotulo, const QString& coluna,
                                          FiltroCadastro::Modo modo)
{
    auto* linha = new QHBoxLayout;
    auto* legenda = new QLabel(rotulo, PnFiltro);
    linha->addWidget(legenda);
    auto* edit = new QLineEdit(PnFiltro);
    edit->setObjectName("Filtro" + coluna);
    legenda->setBuddy(edit);
    linha->addWidget(edit);
    layoutFiltro_->addLayout(linha);
    edit->installEventFilter(this);
    // setText leaves the cursor at the end, so its place is put back; otherwise correcting a
    // letter in the middle would throw the typing to the end.
    connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
    });
    // The box joins the criteria MontarFiltro collects, in the order added. The returned box can
    // be filled and made read-only to fix a criterion, which LimparFiltroClick then respects.
    filtros_.push_back({edit, coluna, rotulo, modo});
    return edit;
}

// Builds a page with one linked box for each column. Column names are kept in lower case for
// campoPagina.
QWidget* TCadastroBase::adicionarPagina(const QString& legenda, const std::vector<CampoDaPagina>& campos,
                                        Dataset& ds)
{
    auto* pagina = new QWidget(Pagina);
    auto* form = new QFormLayout(pagina);
    QLineEdit* ultimo = nullptr;
    for (const auto& c : campos) {
        auto* edit = new QLineEdit(pagina);
        edit->setObjectName(QString("Db") + c.coluna);
        form->addRow(QString::fromUtf8(c.rotulo), edit);
        camposPagina_.emplace_back(QString(c.coluna).toLower(), edit);
        // Linking comes before the fixed choices, since escolhasFixas stores them in the campos_
        // entry made here.
        ligarCampo(edit, ds, c.coluna, c.rotina);
        if (!c.escolhas.isEmpty())
            escolhasFixas(edit, c.escolhas);
        ultimo = edit;
    }
    // The last box leads back to the grid. Its connection is made after the one from ligarCampo,
    // and slots run in that order, so the text is already in the field when the row is saved. A
    // page without boxes gets no such return.
    if (ultimo)
        VoltaDbgrid(ultimo);
    Pagina->addTab(pagina, legenda);
    return pagina;
}

// The choices go to three places: the campos_ entry, so that lerCampos stores the whole choice;
// the validator, which limits the typing; and the completer, which shows the list. On a box that
// is not linked, the first step has no effect.
void TCadastroBase::escolhasFixas(QLineEdit* edit, const QStringList& escolhas)
{
    for (auto& c : campos_)
        if (c.edit == edit)
            c.escolhas = escolhas;
    edit->setValidator(new EscolhaDaLista(escolhas, edit));
    auto* lista = new QCompleter(escolhas, edit);
    lista->setCaseSensitivity(Qt::CaseInsensitive);
    // The popup shows the whole list whatever has been typed, with the matching choice marked.
    lista->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    lista->setMaxVisibleItems(int(escolhas.size()));
    edit->setCompleter(lista);
    // A choice taken from the list is typing of the box: the row's edit is asked for, and the
    // choice goes into the field at once.
    connect(lista, qOverload<const QString&>(&QCompleter::activated), this,
            [this, edit](const QString& escolha) {
                // Sending textEdited by hand runs the handler of ligarCampo, which asks for the
                // edit. A refusal leaves by Abort from there, so the lines below do not run and
                // the stored value stays.
                emit edit->textEdited(escolha);
                // Starting the edit may have refreshed the boxes from the row and put the old
                // value back, so the choice is written again. setText clears the modified mark,
                // and lerCampos reads just the marked boxes, hence the mark set by hand.
                if (edit->text() != escolha)
                    edit->setText(escolha);
                edit->setModified(true);
                lerCampos();
            });
    // The box's button-less drop-down: Alt+Down or F4 shows every choice.
    edit->installEventFilter(new ListaAoTeclar(lista, edit));
}

// The case of the column does not matter. Null means no page built by adicionarPagina has it, so
// the result needs a test before use.
QLineEdit* TCadastroBase::campoPagina(const QString& coluna) const
{
    const QString nome = coluna.toLower();
    for (const auto& [c, edit] : camposPagina_)
        if (c == nome)
            return edit;
    return nullptr;
}

// Does nothing when the box is null or not directly in its parent's form layout. Otherwise the
// bold title takes a row of its own across both columns, and the box and those below it move down
// by one.
void TCadastroBase::tituloDeGrupo(QWidget* primeira, const QString& titulo)
{
    auto* form = primeira ? qobject_cast<QFormLayout*>(primeira->parentWidget()->layout()) : nullptr;
    if (!form)
        return;
    int linha = -1;
    QFormLayout::ItemRole papel;
    form->getWidgetPosition(primeira, &linha, &papel);
    if (linha < 0)
        return;
    auto* rotulo = new QLabel(titulo, primeira->parentWidget());
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    form->insertRow(linha, rotulo);
}

// Replaces the caption beside a box with a flat button bearing the same text and the given object
// name. It returns null when no place for the button is found, so test the result before
// connecting to it. The old label is deleted, and pointers to it must not be kept.
QPushButton* TCadastroBase::rotuloClicavel(const QString& objeto, QWidget* caixa, const QString& dica)
{
    if (!caixa)
        return nullptr;
    const auto botao = [&](const QString& legenda) {
        auto* b = new QPushButton(legenda, caixa->parentWidget());
        b->setObjectName(objeto);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(dica);
        return b;
    };
    QLayout* layout = caixa->parentWidget()->layout();
    // A page laid out in a grid keeps each caption in the cell left of its box.
    if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(caixa), &linha, &coluna, &linhas, &colunas);
        // A box in column 0 has no cell to its left, so there is no caption to replace and the
        // result is null.
        QLayoutItem* item = coluna > 0 ? grade->itemAtPosition(linha, coluna - 1) : nullptr;
        auto* rotulo = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        if (!rotulo)
            return nullptr;
        QPushButton* b = botao(rotulo->text());
        grade->removeWidget(rotulo);
        delete rotulo;
        grade->addWidget(b, linha, coluna - 1);
        return b;
    }
    // A form may sit inside the page's own layout: the one holding the box is used.
    auto* form = qobject_cast<QFormLayout*>(layout);
    // When no nested form holds the box either, form may still be the outer one. The position
    // below then stays at -1 and the method returns null.
    if (!form || form->indexOf(caixa) < 0)
        for (QFormLayout* f : caixa->parentWidget()->findChildren<QFormLayout*>())
            if (f->indexOf(caixa) >= 0)
                form = f;
    if (!form)
        return nullptr;
    int linha = -1;
    QFormLayout::ItemRole papel;
    form->getWidgetPosition(caixa, &linha, &papel);
    if (linha < 0)
        return nullptr;
    // A box without a caption still gets its button, with an empty text.
    QString legenda;
    if (auto* antigo = qobject_cast<QLabel*>(form->labelForField(caixa))) {
        legenda = antigo->text();
        form->removeWidget(antigo);
        delete antigo;
    }
    QPushButton* b = botao(legenda);
    form->setWidget(linha, QFormLayout::LabelRole, b);
    return b;
}

// With depois equal to 'M' this window is minimized while the other registry is opened, and
// restored as soon as that call returns.
void TCadastroBase::abrirLink(const LinkTabela& link, QWidget* caixa)
{
    if (link.depois == 'M')
        showMinimized();
    AbrirCadastroTabela(link.tabela, link.modo, link.direito, caixa);
    if (link.depois == 'M')
        showNormal();
}

// A caption that matches no page leaves the current one in place. A real change of page runs
// paginaMudou, which may also move the focus to a detail grid.
void TCadastroBase::mostrarPagina(const QString& legenda)
{
    for (int i = 0; i < Pagina->count(); ++i)
        if (Pagina->tabText(i) == legenda)
            Pagina->setCurrentIndex(i);
}

// The message tells the user that nothing was written, so renomear has to make its changes in one
// transaction and let SqlError out when any of them fails. Other exceptions pass through
// untouched. After the message Abort stops the caller, so whatever follows the rename happens just
// on success.
void TCadastroBase::renomearTudoOuNada(const QString& oQue, const QString& antigo, const QString& novo,
                                       const std::function<void()>& renomear)
{
    try {
        renomear();
    } catch (const SqlError& e) {
        MostrarMensagem(NomeUsuario + ", não foi possível alterar " + oQue + " de [" + antigo + "] para [" +
                            novo + "] em todos os arquivos, nada foi gravado !!! " + e.message(),
                        "ERRO", "OK", {.cor = Vermelho});
        Abort();
    }
}

void TCadastroBase::lerCampos()
{
    for (auto& c : campos_) {
        if (!c.edit || !c.ds || !c.edit->isModified())
            continue;
        // The mark comes off before the value is stored. A field routine may open a message, which
        // takes the focus from the box and brings editingFinished back here; the second pass then
        // finds nothing left to read. It also lets mostrarCampos show the value as the field
        // formats it.
        c.edit->setModified(false);
        // With a mask of its own, the box is read in full, blanks included, and TextoDaMascara
        // derives the stored text. A plain box gives its text, and one with just an input mask
        // gives what it displays.
        QString texto = !c.mascara.isEmpty()            ? TextoDaMascara(c.mascara, c.edit->displayText())
                        : c.edit->inputMask().isEmpty() ? c.edit->text()
                                                        : c.edit->displayText();
        // A box of a fixed list stores the choice its typing began, never the typed piece.
        if (!c.escolhas.isEmpty() && !texto.isEmpty())
            texto = EscolhaIniciada(c.escolhas, texto);
        // Outside Edit or Insert the text is dropped, since the row cannot take it.
        if (c.ds->state() == Dataset::State::Edit || c.ds->state() == Dataset::State::Insert)
            c.ds->fieldByName(c.campo).setAsString(texto);
    }
}

// --- The cycle ---------------------------------------------------------------------------

void TCadastroBase::recusar(const QString& texto, QWidget* foco, const QString& coluna, const QString& tipo)
{
    // Given a column, the list moves to that cell of the current row and takes the focus, unless
    // the caller named another control, which wins.
    if (!coluna.isEmpty()) {
        const int c = IndiceColuna(DbgPrincipal, coluna);
        if (c >= 0 && modelo_->currentRow() >= 0)
            DbgPrincipal->setCurrentIndex(modelo_->index(modelo_->currentRow(), c));
        foco = foco ? foco : DbgPrincipal;
    }
    // A few messages follow the name with a blank instead of a comma: they begin with it.
    MostrarMensagem(NomeUsuario + (texto.startsWith(' ') ? QString() : QStringLiteral(", ")) + texto,
                    "Atenção", tipo, {.cor = Vermelho, .foco = foco});
    // A message without a control to focus does not end the handler by itself.
    Abort();
}

void TCadastroBase::IncluirClick()
{
    // The Insert key tests the button as well; this test covers the other callers.
    if (!BtIncluir->isEnabled())
        return;
    lerCampos();
    // A row still being edited is saved before the new one is added. If that save is refused,
    // Abort ends the insertion here and the pending row stays open for correction.
    if (!navegando())
        GravarClick();
    if (atual_ != principal_.get())
        AntesIncluirDetalhe(*atual_);
    gradeAtual_->setFocus();
    // The row begins to be typed at its first column.
    if (gradeAtual_->model() && gradeAtual_->model()->rowCount() > 0 && gradeAtual_->currentIndex().isValid())
        gradeAtual_->setCurrentIndex(gradeAtual_->model()->index(gradeAtual_->currentIndex().row(), 0));
    // Rows come only from here (the button or the Insert key): the grids add none themselves.
    atual_->append();
    Inclusao();
}

// The old name is cleared so that the save hands CascataGravacao an empty one for a new record.
// The posting key is cleared too, since this is another record. Codes and links are filled before
// PreencherPadroes, which can therefore read or replace them.
void TCadastroBase::Inclusao()
{
    nomeAntigo_.clear();
    chaveGravacao_.clear();
    mostrarStatus("Inclusão");
    if (atual_ == principal_.get()) {
        // This number is a proposal for the screen; AntesGravar passes it through CodigoFinal when
        // the record is saved.
        if (!opcoes_.campoCodigo.isEmpty())
            atual_->fieldByName(opcoes_.campoCodigo)
                .setAsInteger(CodigoProposto(opcoes_.tabela, opcoes_.campoCodigo));
    } else if (Field* registro = atual_->findField("registro"); registro && !principal_->isEmpty()) {
        // A detail row is tied to its main row here: its registro takes the recno of the row
        // current in the list.
        registro->setAsString(principal_->fieldByName("recno").asString());
    }
    PreencherPadroes(*atual_);
    mostrarCampos();
}

void TCadastroBase::AlterarClick()
{
    // The mark holds for the whole call, so a PedirEdicao reached from inside it also counts as
    // coming from the button. It is reset on a throw too; if it stayed on, later typing would skip
    // the question under ExcetoBotao.
    editarPeloBotao_ = 100;
    try {
        PedirEdicao(true);
    } catch (...) {
        editarPeloBotao_ = 0;
        throw;
    }
    editarPeloBotao_ = 0;
}

// True means the typing may go on. A dataset already in Edit or Insert answers true at once, so
// the question comes with the first key and not with each one; a closed dataset also answers true.
// An empty list gives false, and so does a "no" from the user.
bool TCadastroBase::PedirEdicao(bool peloBotao)
{
    if (!atual_->active() || !navegando())
        return true;
    if (atual_->isEmpty())
        return false;
    if (atual_ == principal_.get()) {
        // The right and the question concern the main list; a detail row goes straight to edit.
        // Without the right the method leaves by Abort, so callers that must undo something have
        // to catch it.
        if (!BtEditar->isEnabled()) {
            atual_->cancel();
            MostrarMensagem(NomeUsuario + opcoes_.mensagemSemDireitoAlterar, "Atenção", "OK",
                            {.cor = Vermelho, .foco = opcoes_.focarGradeSemDireito ? DbgPrincipal : nullptr});
            Abort();
        }
        // Sempre asks in every case. ExcetoBotao asks when the edit starts by typing and not when
        // it comes from Editar, since pressing the button already states the wish. Any other
        // setting does not ask.
        const bool perguntar = opcoes_.perguntaEditar == OpcoesCadastro::PerguntaEditar::Sempre ||
                               (opcoes_.perguntaEditar == OpcoesCadastro::PerguntaEditar::ExcetoBotao &&
                                !(peloBotao || editarPeloBotao_ == 100));
        if (perguntar && MostrarMensagem(NomeUsuario + opcoes_.perguntaAlterar, "Responda-me", "?",
                                         {.cor = Amarelo}) != "SIM")
            return false;
        // The name is kept as it was before the edit, because the save needs it to tell what the
        // record was called.
        nomeAntigo_ = atual_->fieldByName(opcoes_.campoNome).asString();
    }
    atual_->edit();
    chaveGravacao_.clear();
    mostrarStatus("Alteração");
    return true;
}

// Boxes are read first, as the shortcut and the button leave the focus in the box and its text has
// not yet reached the field. A detail row is checked and posted by its dataset, while the main row
// takes the longer way of AntesGravar.
void TCadastroBase::GravarClick()
{
    lerCampos();
    if (navegando())
        return;
    if (atual_ != principal_.get()) {
        VerificarAntesGravar(*atual_);
        atual_->post();
        mostrarStatus("Gravado");
        return;
    }
    AntesGravar();
}

void TCadastroBase::AntesGravar()
{
    Dataset& ds = *principal_;
    // Noted now, because the state is no longer Insert once the row has been cancelled and read
    // back.
    const bool inclusao = ds.state() == Dataset::State::Insert;
    if (inclusao && !opcoes_.campoCodigo.isEmpty()) {
        Field& codigo = ds.fieldByName(opcoes_.campoCodigo);
        // The proposed number is made final before the checks, so VerificarAntesGravar sees the
        // code the record will really have.
        codigo.setAsInteger(CodigoFinal(opcoes_.tabela, opcoes_.campoCodigo, codigo.asLargeInt()));
    }
    VerificarAntesGravar(ds);
    const QString antigo = nomeAntigo_;
    // One key for every try of this record's save, so a try after a lost reply writes nothing twice.
    if (chaveGravacao_.isEmpty())
        chaveGravacao_ = NovaChavePostagem();
    QString recno;
    // GravarPrincipal receives the save as a function, which lets a registry wrap it but obliges
    // it to run it: recno is filled in there, and the locate below depends on it. CascataGravacao
    // runs within GravarRegistro with the recno and the old name.
    GravarPrincipal([&] {
        recno = GravarRegistro(
            ds, opcoes_.tabela, inclusao, [this, &antigo](const QString& r) { CascataGravacao(r, antigo); },
            chaveGravacao_);
    });
    // Reached just after a successful save. When the save throws, the key and the row's edit both
    // remain, so pressing Salvar again sends the same record under the same key.
    chaveGravacao_.clear();
    // The row on screen is the one read back: the dataset never posts by itself.
    ds.cancel();
    ds.refresh();
    // A changed name may have moved the row in the list's order, so it is found again by recno and
    // not by its position.
    ds.locate({"recno"}, {recno}, true);
    Gravado();
    // A window another screen opened for one supplier or customer by its name is done with it.
    if (somenteInclusao)
        close();
}

// Saves the main row even while a detail grid is the current one, which GravarClick would not do:
// that one works on atual_. The state is taken from principal_ for the same reason.
void TCadastroBase::GravarPrincipalPendente()
{
    const auto s = principal_->state();
    if (s != Dataset::State::Edit && s != Dataset::State::Insert)
        return;
    lerCampos();
    AntesGravar();
}

void TCadastroBase::Gravado()
{
    nomeAntigo_.clear();
    mostrarStatus("Gravado");
    CursorPadrao();
    mostrarCampos();
}

// The modified marks come off first; otherwise mostrarCampos would skip those boxes and leave the
// abandoned text on screen. The posting key goes as well, so the next save counts as a new one.
void TCadastroBase::CancelarClick()
{
    for (auto& c : campos_)
        if (c.edit)
            c.edit->setModified(false);
    if (!navegando())
        atual_->cancel();
    chaveGravacao_.clear();
    mostrarStatus({});
    mostrarCampos();
}

// With no row to delete, the main list may explain it with the registry's message, while a detail
// stays silent. The question depends on the registry's option or on the "confirmaexclusao"
// setting. A detail row is removed by its dataset, and a main row goes on to AntesDeletar.
void TCadastroBase::ExcluirClick()
{
    if (!atual_->active() || atual_->isEmpty()) {
        if (atual_ == principal_.get() && !opcoes_.mensagemExcluirVazio.isEmpty())
            MostrarMensagem(NomeUsuario + opcoes_.mensagemExcluirVazio, opcoes_.tituloExcluirVazio,
                            opcoes_.tipoExcluirVazio, {.cor = Vermelho});
        return;
    }
    if (opcoes_.sempreConfirmarExclusao || ConfigAtiva("confirmaexclusao")) {
        if (MostrarMensagem(NomeUsuario + opcoes_.perguntaExclusao, "Responda-me", "?",
                            {.codigo = opcoes_.codigoExclusao, .cor = Amarelo}) != "SIM")
            return;
    }
    if (atual_ != principal_.get()) {
        atual_->remove();
        return;
    }
    AntesDeletar();
}

void TCadastroBase::AntesDeletar()
{
    if (!BtExcluir->isEnabled())
        Abort();
    if (!navegando())
        principal_->cancel();
    // The registry's checks come before anything is written and stop the deletion by leaving with
    // Abort.
    VerificarExclusao();
    // The main row is deleted by a statement on its recno and not through the dataset, so the list
    // has to be refreshed afterwards to lose it.
    const QString recno = principal_->fieldByName("recno").asString();
    ExecutaSql(SqlExcluirRegistro(opcoes_.tabela, recno), principal_->connection());
    mostrarStatus({});
    principal_->refresh();
    mostrarCampos();
}

void TCadastroBase::RenomearNosArquivos(const QString& oque, const QString& antigoDado,
                                        const QString& novoDado,
                                        const std::function<void(const QString&, const QString&)>& renomear,
                                        const QString& operacaoLog, const QString& prefixoLog)
{
    // Both names are trimmed, so a difference in outer blanks alone is no rename. An empty old
    // name, as a new record has, or an empty new one ends the method too. The comparison heeds
    // case: "Centro" to "CENTRO" is carried out.
    const QString antigo = antigoDado.trimmed(), novo = novoDado.trimmed();
    if (antigo.isEmpty() || novo.isEmpty() || antigo == novo)
        return;
    renomearTudoOuNada("o nome do " + oque, antigo, novo, [&] { renomear(antigo, novo); });
    // Logged after the rename: renomearTudoOuNada leaves by Abort on a failure, so no entry is
    // written for a change that did not happen.
    GravarLog(operacaoLog, prefixoLog + " de [" + antigo + "] para [" + novo + "] !!!!");
}

void TCadastroBase::SaidaClick()
{
    close();
}

// Closes the main dataset and each registered detail. Nothing is posted here, so a row that must
// be kept has to be saved before the window closes.
void TCadastroBase::closeEvent(QCloseEvent* event)
{
    principal_->close();
    for (auto& d : detalhes_)
        d.ds->close();
    QWidget::closeEvent(event);
}

void TCadastroBase::MalaDiretaClick()
{
    FuncaoIndisponivel("Gerar Mala Direta");
}

// --- Search and filter ----------------------------------------------------------------------

void TCadastroBase::PesquisarClick()
{
    // Registries add their own fields after the panel is built, so its size is worked out again
    // before it is centred.
    PnPesquisar->adjustSize();
    CentralizarPainel(PnPesquisar, EdCliente, width(), height(), true, {});
}

// Searches the rows already in the list, not the database, so a record left out by the filter or
// the limit is not found. The first row in list order whose name begins with the text wins,
// whatever the case.
void TCadastroBase::SigaPesquisarClick()
{
    const QString texto = EdCliente->text().trimmed();
    bool achou = false;
    if (!texto.isEmpty() && principal_->active()) {
        const int campo = principal_->fieldByName(opcoes_.campoNome).index();
        for (int linha = 0; linha < principal_->recordCount() && !achou; ++linha) {
            if (principal_->rawAt(linha, campo).value_or(QString()).startsWith(texto, Qt::CaseInsensitive)) {
                // Rows count from 0 and record numbers from 1: with ALFA, BETA and BETANIA in the
                // list, "beta" matches at linha 1 and the dataset goes to record 2.
                principal_->setRecNo(linha + 1);
                achou = true;
            }
        }
    }
    // An empty text or a closed list counts as not found too, and brings the same message when the
    // registry asks for it.
    if (!achou && opcoes_.avisarBuscaVazia)
        MostrarMensagem(NomeUsuario +
                            ", não foi localizado nada parecido com o que você solicitou na Busca !!!",
                        "Atenção", "OK", {.cor = Vermelho});
    SaidaPesquisarClick();
}

// The common way out of the search, filter and print panels, whichever is open. Hiding the print
// panel switches BtGravar on again through eventFilter. The focus returns to the current grid, at
// the first column of its row.
void TCadastroBase::SaidaPesquisarClick()
{
    PnPesquisar->hide();
    PnFiltro->hide();
    PnImprimir->hide();
    if (gradeAtual_->model() && gradeAtual_->currentIndex().isValid())
        gradeAtual_->setCurrentIndex(gradeAtual_->model()->index(gradeAtual_->currentIndex().row(), 0));
    gradeAtual_->setFocus();
}

void TCadastroBase::FiltroOffClick()
{
    PnFiltro->adjustSize();
    CentralizarPainel(PnFiltro, PrimeiroCampoFiltro(), width(), height(), true, {});
}

// Null when the registry defined no criteria; the panel then opens without a box to focus.
QWidget* TCadastroBase::PrimeiroCampoFiltro()
{
    return filtros_.empty() ? nullptr : filtros_.front().edit;
}

void TCadastroBase::MontarFiltro(FiltroCadastro& filtro)
{
    for (const auto& f : filtros_)
        filtro.adicionar(f.coluna, f.edit->text().trimmed(), f.modo, f.rotulo);
}

// With no criterion filled in, the list stays as it is and the panel just closes. Otherwise the
// condition is kept for later reopenings by TituloClick, and its description for the third title
// of the printed listing.
void TCadastroBase::SigaFiltroClick()
{
    FiltroCadastro filtro;
    MontarFiltro(filtro);
    if (!filtro.vazio()) {
        condicao_ = filtro.condicao();
        descricaoFiltro_ = filtro.descricao();
        reabrir(SqlCadastro(opcoes_.tabela, condicao_, campoOrdem_, 0, opcoes_.colunas));
        setWindowTitle(QString::number(principal_->recordCount()) + " " + opcoes_.plural);
        recolorirTitulos();
    }
    SaidaPesquisarClick();
}

// Goes back to the list without a condition, in the order last chosen and up to limiteCancelar.
// The texts in the filter boxes stay for another try; emptying them is the work of
// LimparFiltroClick.
void TCadastroBase::CancelaFiltroClick()
{
    condicao_.clear();
    descricaoFiltro_.clear();
    reabrir(SqlCadastro(opcoes_.tabela, {}, campoOrdem_, opcoes_.limiteCancelar, opcoes_.colunas));
    setWindowTitle(QString::number(principal_->recordCount()) + " " + opcoes_.pluralTodos);
    SaidaPesquisarClick();
    recolorirTitulos();
}

void TCadastroBase::LimparFiltroClick()
{
    // A criterion the window fixed for this user (read-only) stays.
    for (const auto& f : filtros_)
        if (!f.edit->isReadOnly())
            f.edit->clear();
}

void TCadastroBase::TituloClick(int coluna)
{
    if (!opcoes_.ordemPorTitulo)
        return;
    const QString campo = DbgPrincipal->nomeCampo(coluna);
    // The column comes from the grid, so it is one of the query's own fields.
    if (campo.isEmpty() || !principal_->findField(campo) || principal_->findField(campo)->calculated())
        return;
    // The boxes are read so that none stays marked as modified; a marked one would keep its old
    // text over the new current row. The pending edit itself is cancelled, not saved, because
    // reabrir closes the dataset.
    lerCampos();
    if (!navegando())
        principal_->cancel();
    colunaOrdem_ = coluna;
    campoOrdem_ = campo;
    reabrir(SqlCadastro(opcoes_.tabela, condicao_, campoOrdem_, opcoes_.limiteOrdem, opcoes_.colunas));
    recolorirTitulos();
}

// Just records the filter and its description; the list shows it after the next reabrir.
void TCadastroBase::definirFiltro(const QString& condicao, const QString& descricao)
{
    condicao_ = condicao;
    descricaoFiltro_ = descricao;
}

// As with definirFiltro, nothing is reopened here. The column and the field have to agree: one is
// used to colour the title, the other to order the query.
void TCadastroBase::definirOrdem(int coluna, const QString& campo)
{
    colunaOrdem_ = coluna;
    campoOrdem_ = campo;
}

void TCadastroBase::recolorirTitulos()
{
    // A registry with its own title colour gets white letters, and the ordered column is not
    // passed on.
    if (opcoes_.corTitulos.isValid()) {
        FormatarTitulosGrade(DbgPrincipal, opcoes_.corTitulos, Qt::white, -1);
        return;
    }
    // The edition's solid colours when the global-state form is up (the program), else its defaults.
    const QColor titulo = EstadoVariaveis().CorSolida;
    const QColor fonte = EstadoVariaveis().CorSolidaFonte;
    FormatarTitulosGrade(DbgPrincipal, titulo, fonte, colunaOrdem_);
}

void TCadastroBase::colunasGrade(const QStringList& campos, const QStringList& titulos)
{
    // Changing the columns also changes the titles, so they are coloured again afterwards.
    modelo_->setColumns(campos, titulos);
    recolorirTitulos();
}

// --- Print --------------------------------------------------------------------------------

void TCadastroBase::ImprimirClick()
{
    if (!BtImprimir->isEnabled())
        return;
    PnImprimir->adjustSize();
    CentralizarPainel(PnImprimir, CbTipoListagem, width(), height(), true, {});
}

void TCadastroBase::MontaImpressao(TImpGenerico03& cartoes)
{
    // The name and the e-mail of each row; registries place their own cards.
    cartoes.TituloPrincipal = opcoes_.titulo;
    // The first column runs from 10 to 310 and the second starts at 320, which leaves 10 between
    // them.
    cartoes.Colunas[0] = {.cabecalho = "Nome", .esquerda = 10, .largura = 300, .campo = opcoes_.campoNome};
    cartoes.Colunas[1] = {.cabecalho = "Email", .esquerda = 320, .largura = 300, .campo = opcoes_.campoEmail};
}

void TCadastroBase::SigaImprimirClick()
{
    const QString titulo = CbTipoListagem->currentText();
    if (titulo == "Listagem Analítica") {
        TImpGenerico03 cartoes(*principal_);
        // The heading of every listing: the company's logo and its full name (a registry's own
        // cards may put others).
        cartoes.Imagem = EstadoVariaveis().EmpresaLogo;
        cartoes.TituloSecundario = Settings().text("Empresa");
        // Called after the logo and the second title are set, so a registry may replace them. The
        // third title is set afterwards and thus shows the current filter whatever the registry
        // put there. The titles handed to the printing are read last, with those changes in them.
        MontaImpressao(cartoes);
        cartoes.TituloTerciario = descricaoFiltro_;
        report::Report relatorio = cartoes.Montar();
        ImprimirRelatorioQR(this, relatorio, cartoes.TituloPrincipal, cartoes.TituloSecundario,
                            cartoes.TituloTerciario, "V");
    } else if (!titulo.isEmpty()) {
        ImprimirModelo(titulo);
    }
    DbgPrincipal->setFocus();
    PnImprimir->hide();
}

bool TCadastroBase::ImprimirModelo(const QString& titulo)
{
    // False means that no template has this title, or that its form name is blank; the window has
    // not been touched by then.
    Dataset modelo;
    if (!AbrirSql(modelo, &QvDbGlobal().Rede,
                  "select nomeformulario from impressaotipo where tituloformulario=" +
                      ColocarAspas(titulo)) ||
        modelo.isEmpty() || modelo.fieldByName("nomeformulario").asString().trimmed().isEmpty())
        return false;
    // The template's preview brings this window back when it goes; once it has, no later preview
    // of another screen is to bring it up again.
    FormRetornoRelatorio = this;
    showMinimized();
    // PrepararFast is called with "1" before the template's query is opened and with "0" after the
    // preview, so what is opened for the report has to lie between the two.
    PrepararFast("1");
    // The template lists the rows the grid holds now, in its order and filter.
    AbrirSql(DbFrp()->Zq(1), &QvDbGlobal().Rede, principal_->sql());
    ImprimirFast(modelo.fieldByName("nomeformulario").asString(), titulo, {}, {}, DbgPrincipal, {});
    PrepararFast("0");
    // Another screen may have put itself here during the preview, and its value is then left
    // alone.
    if (FormRetornoRelatorio == this)
        FormRetornoRelatorio = nullptr;
    showMaximized();
    return true;
}

// --- E-mail list ------------------------------------------------------------------------------

void TCadastroBase::ListaEmailClick()
{
    PnListaEmail->adjustSize();
    CentralizarPainel(PnListaEmail, NomeLista, width(), height(), true, {});
}

// recusar does not return, so each test ends the method when it fails, and the panel stays open
// for the name to be corrected. An empty result tells of failure in both helpers: a name that
// cannot be used, or a file that could not be written.
void TCadastroBase::SigaListaEmailClick()
{
    if (NomeLista->text().trimmed().isEmpty())
        recusar(opcoes_.mensagemNomeLista, NomeLista);
    const QString arquivo = NomeArquivoListaEmail(NomeLista->text());
    if (arquivo.isEmpty())
        recusar("o nome da lista não pode conter pastas !!!", NomeLista);
    const QString caminho = GravarListaEmail(arquivo, TextoDaListaEmail());
    if (caminho.isEmpty())
        recusar("não foi possível gravar o Arquivo [" + arquivo + "] !!!", NomeLista, {}, "ERRO");
    MostrarMensagem(NomeUsuario + ", Arquivo [" + arquivo + "] Gerado na Pasta [" + UnidadeSistema +
                        PastaSistema + "/txt] !!!",
                    "Atenção", "OK", {.cor = Verde});
    PnListaEmail->hide();
    gradeAtual_->setFocus();
}

QString TCadastroBase::TextoDaListaEmail()
{
    return TextoListaEmail(*principal_, opcoes_.campoNome, opcoes_.campoEmail);
}

// Ends with Abort, so nothing placed after a call to this method runs.
void TCadastroBase::SaidaListaEmailClick()
{
    PnListaEmail->hide();
    gradeAtual_->setFocus();
    Abort();
}

// --- Keys ---------------------------------------------------------------------------------

void TCadastroBase::keyPressEvent(QKeyEvent* event)
{
    // A key that no child took arrives here and goes through the same rules, with the window
    // itself as objeto. The base class gets it just when those rules leave it alone.
    if (!eventFilter(this, event))
        QWidget::keyPressEvent(event);
}

// Walks the grid as a form: with four columns, Enter goes from column 2 to 3. From column 3 the
// main list leads to the first page, while a detail saves its pending row and returns to column 0.
// An empty grid does nothing, and with no current cell the walk starts from the first.
void TCadastroBase::enterEmGrade(ctrlTDBGrid* grade)
{
    auto* m = grade->model();
    if (!m || m->rowCount() == 0)
        return;
    const QModelIndex i = grade->currentIndex();
    const int linha = i.isValid() ? i.row() : 0;
    const int coluna = i.isValid() ? i.column() : 0;
    if (coluna + 1 < m->columnCount()) {
        grade->setCurrentIndex(m->index(linha, coluna + 1));
        return;
    }
    if (grade == DbgPrincipal) {
        // The last column leads to the first page's first field.
        if (Pagina->count() == 0)
            return;
        Pagina->setCurrentIndex(0);
        // The next widget in the focus chain is normally the page's first field. The ancestor test
        // keeps the focus where it is when the page has nothing inside and the chain already leads
        // elsewhere.
        if (QWidget* primeiro = Pagina->widget(0)->nextInFocusChain();
            primeiro && Pagina->widget(0)->isAncestorOf(primeiro))
            primeiro->setFocus();
        return;
    }
    // If the save is refused, Abort leaves here and the cell stays where it was, ready for
    // correction.
    if (!navegando())
        GravarClick();
    grade->setCurrentIndex(m->index(linha, 0));
}

// True means the key was used and must not reach the grid. Tab is taken just on the last column
// and with tabSaiDaGrade on; elsewhere the grid moves by itself. F3 works in the main list alone
// and leaves the answer to the registry's TeclaF3.
bool TCadastroBase::teclaGrade(ctrlTDBGrid* grade, QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        enterEmGrade(grade);
        return true;
    }
    if (event->key() == Qt::Key_Tab && opcoes_.tabSaiDaGrade && grade->model() &&
        grade->currentIndex().column() == grade->model()->columnCount() - 1) {
        focusNextChild();
        return true;
    }
    if (event->key() == Qt::Key_F3 && grade == DbgPrincipal) {
        const QString campo = grade->nomeCampo(grade->currentIndex().column());
        return TeclaF3(campo);
    }
    return false;
}

// Handles the print panel and the focus first, then the keys. The registry's TeclaCadastro comes
// ahead of the common keys and can take any of them for itself. A true answer stops the key before
// the control sees it, so a handled Insert or Enter has no second effect in a grid or box.
bool TCadastroBase::eventFilter(QObject* objeto, QEvent* event)
{
    // Nothing is saved while the print panel is up.
    if (objeto == PnImprimir && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        BtGravar->setEnabled(event->type() == QEvent::Hide);
    auto* grade = qobject_cast<ctrlTDBGrid*>(objeto);
    if (event->type() == QEvent::FocusIn && grade)
        DbgEnter(grade);
    if (event->type() == QEvent::FocusIn && !grade) {
        // Entering a coded box by the keyboard or the mouse drops its list down.
        const auto razao = static_cast<QFocusEvent*>(event)->reason();
        // Just these reasons count: a window that becomes active again or a popup that closes also
        // returns the focus, and would otherwise reopen the list at once. Enter in a box moves on
        // by focusNextChild, which counts as Tab, so it opens the next box's list too.
        if (auto* edit = qobject_cast<QLineEdit*>(objeto);
            edit &&
            (razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason))
            abrirSuspensa(edit);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, event);
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (TeclaCadastro(objeto, tecla)) {
        StatusTeclado(Status);
        return true;
    }
    // Other modifiers, such as the keypad's, are masked out, so Insert on the numeric keypad works
    // like the main one.
    const auto mods = tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    bool feito = false;
    if (mods == Qt::ControlModifier && tecla->key() == Qt::Key_Delete) {
        // Ctrl+Delete is swallowed without doing anything, which keeps the grid from acting on it.
        feito = true;
    } else if (mods == Qt::AltModifier) {
        const QString letra = QKeySequence(tecla->key()).toString().toUpper();
        if (letra.size() == 1 && opcoes_.teclasAlt.contains(letra)) {
            // A letter listed in teclasAlt is taken even when its button is disabled, so nothing
            // else reacts to it. F opens the filter panel and, when it is already open, applies
            // it; S applies the filter while that panel is open and saves otherwise.
            feito = true;
            if (letra == "B")
                PesquisarClick();
            else if (letra == "E" && BtExcluir->isEnabled())
                ExcluirClick();
            else if (letra == "F")
                PnFiltro->isVisible() ? SigaFiltroClick() : FiltroOffClick();
            else if (letra == "L" && BtCancelar->isEnabled())
                CancelarClick();
            else if (letra == "P" && BtImprimir->isEnabled())
                ImprimirClick();
            else if (letra == "S" && PnFiltro->isVisible())
                SigaFiltroClick();
            else if (letra == "S" && BtGravar->isEnabled())
                GravarClick();
        }
    } else if (tecla->key() == Qt::Key_Insert && mods == Qt::NoModifier) {
        // The key never reaches the grid: rows are added only here, with the right.
        feito = true;
        if (BtIncluir->isEnabled())
            IncluirClick();
    } else if (tecla->key() == Qt::Key_Escape) {
        feito = true;
        // A key no field took reaches the window itself: it belongs to the field with the focus.
        QWidget* alvo = objeto == this ? focusWidget() : qobject_cast<QWidget*>(objeto);
        // Esc leaves the innermost thing first: the e-mail panel, then one of the other panels,
        // then the window. While a row is being edited, and unless esc is Sempre, the key is taken
        // but closes nothing, so typing is not lost by it.
        if (objeto == NomeLista)
            SaidaListaEmailClick();
        else if (PnPesquisar->isAncestorOf(alvo) || PnFiltro->isAncestorOf(alvo) ||
                 PnImprimir->isAncestorOf(alvo))
            SaidaPesquisarClick();
        else if (opcoes_.esc == OpcoesCadastro::Esc::Sempre || navegando())
            close();
    } else if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (objeto == EdCliente) {
            feito = true;
            SigaPesquisarClick();
        } else if (objeto == NomeLista) {
            feito = true;
            SigaListaEmailClick();
        } else if (grade) {
            feito = teclaGrade(grade, tecla);
        } else if (qobject_cast<QLineEdit*>(objeto)) {
            feito = true;
            // The box does not receive the key itself, so its text is read here before the focus
            // moves on. On the last box of a page, losing the focus then triggers the save and the
            // return set up by VoltaDbgrid.
            lerCampos();
            focusNextChild();
        }
    } else if (grade) {
        feito = teclaGrade(grade, tecla);
    }
    StatusTeclado(Status);
    if (feito)
        return true;
    return QWidget::eventFilter(objeto, event);
}

// A null box is ignored, so the result of campoPagina can be passed without a test. With two
// entries for one box, the first is used.
void TCadastroBase::adicionarSuspensa(QLineEdit* edit, const Suspensa& suspensa)
{
    if (edit)
        suspensas_.emplace_back(edit, suspensa);
}

bool TCadastroBase::abrirSuspensa(QLineEdit* edit)
{
    const auto it =
        std::find_if(suspensas_.begin(), suspensas_.end(), [edit](const auto& s) { return s.first == edit; });
    const auto ligado =
        std::find_if(campos_.begin(), campos_.end(), [edit](const CampoLigado& c) { return c.edit == edit; });
    // Needs a drop-down for the box, a link to a field and a dataset that still exists. A set
    // F3ComboSql means a list is already open, and a second one is not started.
    if (it == suspensas_.end() || ligado == campos_.end() || !ligado->ds || F3ComboSql)
        return false;
    // The list writes its choice into the row: a user who may not alter the registry gets no list
    // on a stored row.
    Dataset& ds = *ligado->ds;
    const bool editando = ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
    if (!editando && !BtEditar->isEnabled())
        return false;
    // A copy, so what PrepararSuspensa adjusts holds for this opening and not for the registered
    // entry.
    Suspensa s = it->second;
    PrepararSuspensa(s);
    const QPoint baixo = edit->mapToGlobal(QPoint(0, edit->height()));
    const QString coluna = ligado->campo;
    Dataset* linha = &ds;
    // The receiver of the previous opening goes before a new one is made, so a late choice cannot
    // be written through it.
    delete escolhaSuspensa_.data();
    const QString atual = ds.active() && !ds.isEmpty() ? ds.fieldByName(coluna).asString() : QString();
    escolhaSuspensa_ = new EscolhaSuspensa(this, atual, [this, linha, coluna](const QString& valor) {
        // Choosing the value the row already has asks for no edit. The choice may come after the
        // list was closed or reopened, hence the test for an active dataset and the field looked
        // up again by name.
        if (!linha->active() || linha->fieldByName(coluna).asString() == valor)
            return;
        try {
            // The value is written just when the edit is granted. A refusal by SilentAbort stops
            // here because it would otherwise pass through the event that delivered the choice;
            // SuspensaEscolhida runs in either case.
            if (EditarPelaSuspensa()) {
                Field& f = linha->fieldByName(coluna);
                valor.isEmpty() ? f.clear() : f.setAsString(valor);
            }
        } catch (const SilentAbort&) {
        }
        SuspensaEscolhida();
    });
    try {
        // The list opens right under the box and as wide as it. Its height is a number of box
        // heights: a box of 24 pixels with 10 lines gives 240.
        AbrirComboF3(s.tabela, s.conexao, s.coluna, s.condicao, edit->width(), baixo.x(), baixo.y(),
                     edit->height() * s.linhas, escolhaSuspensa_, true, CampoAlvo{}, edit->font().pointSize(),
                     s.proximo, {}, {}, s.anterior, true);
    } catch (const SilentAbort&) {
        // The list is open (or told why not): the entering ends here.
    }
    return true;
}

// False means the column is not one of these two, and the registry may look for another use of F3.
// True means the key was dealt with, even when the edit was refused and no list opened.
bool TCadastroBase::F3AtividadeEmpresa(const QString& coluna)
{
    const QString c = coluna.toLower();
    if (c != "atividade" && c != "empresa")
        return false;
    if (!PedirEdicao())
        return true;
    // The choice goes into the row's field (a control given instead would take it as its text).
    if (c == "atividade")
        AbrirAjudaF3("atividad", "rede", "Atividade", {}, {}, "Tabela de Atividade", 250, 0, 0, 300,
                     CampoAlvo{principal_.get(), "atividade"}, "Atividade", {}, nullptr, {}, true, "atividad",
                     "clienteveratividadetipocli");
    else
        AbrirAjudaF3("tempempresav" + CodigoMaquina, "tmp", "Descricao", {}, {}, "Empresas do Grupo", 250, 0,
                     0, 300, CampoAlvo{principal_.get(), "empresa"}, "Descricao", {}, nullptr, {}, true, {},
                     {});
    DbgPrincipal->setFocus();
    return true;
}

void TCadastroBase::HelpVisual(QWidget* controle, Qt::MouseButton botao)
{
    MenuAjudaControle(controle, this, botao, "help_nivaro_operacional");
}

void TCadastroBase::VoltaDbgrid(QLineEdit* campo)
{
    connect(campo, &QLineEdit::editingFinished, this, [this, campo] {
        // editingFinished also comes when Enter is pressed inside the box, with the focus still
        // there. The test limits the save to the moment the box is really left, and a row that is
        // not being edited just returns to the grid.
        if (!campo->hasFocus() && !navegando())
            GravarClick();
        if (gradeAtual_->model() && gradeAtual_->currentIndex().isValid())
            gradeAtual_->setCurrentIndex(gradeAtual_->model()->index(gradeAtual_->currentIndex().row(), 0));
        gradeAtual_->setFocus();
    });
}
