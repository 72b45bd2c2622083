/*
 * Lists the NFC-e in a grid and runs the work on the selected one: query, repair, reprint, e-mail,
 * export, contingency sending, cancellation, voiding of numbers and removal. A single dataset,
 * danfe_, feeds the grid, and the searches replace its query through AbrirLista. An action takes a
 * copy of the current row with Selecionada, or with prepararNota when the document must be
 * reloaded first, passes it to the issuing routines, then shows the reply and refreshes the list.
 * Filter, contingency, cancellation and voiding each have a panel that stays hidden over the page
 * until mostrarPainel places it. The host window can plug in callbacks such as RecarregarDocumento
 * and AoSair, which are tested before they are called.
 */
#include "fiscal/nfce/ui/lista_nfce.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/cancelamento_nfce.h"
#include "fiscal/nfce/issuing/consulta_nfce.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/contingencia_nfce.h"
#include "fiscal/nfce/issuing/documento_nfce.h"
#include "fiscal/nfce/issuing/filtro_nfce.h"
#include "fiscal/nfce/issuing/inutilizacao_nfce.h"
#include "fiscal/nfce/issuing/preparar_nfce.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The colour of each state's picture, as the legend shows it.
QColor CorFiguraNFCe(FiguraNFCe figura)
{
    // There is no default branch, so a compiler that checks enum switches can point out a new
    // state left without a colour. Pendente leaves the switch and takes the orange at the end, as
    // would any value outside the enumeration.
    switch (figura) {
    case FiguraNFCe::Emitida:
        return Qt::darkGreen;
    case FiguraNFCe::Contingencia:
        return Qt::blue;
    case FiguraNFCe::Cancelada:
        return Qt::red;
    case FiguraNFCe::Pendente:
        break;
    }
    return QColor(0xFF, 0xA5, 0x00);
}

// A 16 by 16 square of the state's colour. The legend and the grid both take it from here, so they
// cannot show different colours for the same state.
QPixmap FiguraNFCePixmap(FiguraNFCe figura)
{
    QPixmap p(16, 16);
    p.fill(CorFiguraNFCe(figura));
    return p;
}

// The grid's cells: white with black text; the note number with its state's picture before it;
// the focused cell of another column yellow.
class DesenhoListaNFCe : public QStyledItemDelegate
{
public:
    // The model is kept by reference and not owned, so it has to be alive for as long as the grid
    // paints with this delegate.
    DesenhoListaNFCe(DatasetModel& modelo, QObject* parent) : QStyledItemDelegate(parent), modelo_(modelo) {}

    // Prepares its own copy of the style option, paints the background itself and leaves the text
    // to the base class.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const bool selecionada = o.state & QStyle::State_Selected;
        const bool focada = o.state & QStyle::State_HasFocus;
        // Without the selected flag the base class does not paint the usual highlight over the
        // row. What the flags said was read just before, because the yellow cell still depends on
        // them.
        o.state &= ~QStyle::State_Selected;
        o.palette.setColor(QPalette::Text, Qt::black);
        QColor fundo = Qt::white;
        if (colunaNota(index)) {
            p->fillRect(o.rect, fundo);
            const FiguraNFCe figura = FiguraEstadoNFCe(estado(index.row()));
            p->drawPixmap(o.rect.topLeft() + QPoint(2, 1), FiguraNFCePixmap(figura));
            // The text starts 27 pixels in, past the picture. In a cell whose left edge is at 100,
            // the picture covers 102 to 117 and the text area begins at 127. The fill further down
            // uses this narrowed rectangle, so it does not erase the picture.
            o.rect.setLeft(o.rect.left() + 27);
        } else if (selecionada && focada) {
            fundo = Qt::yellow;
        }
        o.backgroundBrush = fundo;
        p->fillRect(o.rect, fundo);
        QStyledItemDelegate::paint(p, o, index);
    }

    // The state of a row, for the tests and the painting alike.
    QString estado(int linha) const
    {
        if (!modelo_.hasDataset())
            return {};
        Dataset& d = modelo_.dataset();
        // Read from the row being painted, which is usually not the dataset's current one. A query
        // without the column gives an empty state and not an error.
        const Field* f = d.findField(QStringLiteral("autorizacao"));
        return f ? d.displayTextAt(linha, f->index()) : QString();
    }

private:
    bool colunaNota(const QModelIndex& index) const
    {
        if (!modelo_.hasDataset())
            return false;
        // The column is recognised by its field name and not by its position, so the grid's
        // columns can be reordered without moving the picture to the wrong one. A negative index
        // means the column has no field behind it.
        const int campo = modelo_.fieldIndex(index.column());
        return campo >= 0 && modelo_.dataset().field(campo).name().compare(QLatin1String("notafiscal"),
                                                                           Qt::CaseInsensitive) == 0;
    }
    DatasetModel& modelo_;
};

QToolButton* BotaoListaNFCe(QWidget* dono, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = new QToolButton(dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QLineEdit* EdicaoListaNFCe(QWidget* dono, const char* nome)
{
    auto* e = new QLineEdit(dono);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

QPushButton* BotaoPainelNFCe(QWidget* dono, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    // In a dialog, Qt lets Enter press an auto-default button. Turning this off keeps Enter typed
    // in a panel's edit from setting off one of its actions.
    b->setAutoDefault(false);
    return b;
}

// Builds the frame shared by the four panels: a coloured title above a vertical layout to which
// the caller adds its fields. Callers cast the frame's layout to QVBoxLayout, so its type here
// must not change. The frame belongs to no layout of the page and starts hidden; mostrarPainel
// gives it size and place.
QFrame* PainelListaNFCe(QWidget* dono, const char* nome, const QString& titulo)
{
    auto* p = new QFrame(dono);
    p->setObjectName(QString::fromLatin1(nome));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(p);
    auto* t = new QLabel(titulo, p);
    // The title's name is the panel's plus this suffix; montarCancelamento finds its label by it.
    t->setObjectName(QString::fromLatin1(nome) + QStringLiteral("Titulo"));
    t->setAutoFillBackground(true);
    QPalette pal = t->palette();
    pal.setColor(QPalette::Window, EstadoVariaveis().CorSolida);
    pal.setColor(QPalette::WindowText, EstadoVariaveis().CorSolidaFonte);
    t->setPalette(pal);
    l->addWidget(t);
    p->hide();
    return p;
}

// A column missing from the query gives an empty string, so callers cannot tell it from a blank
// value and need no check of their own.
QString CampoListaNFCe(Dataset& d, const char* nome)
{
    const Field* f = d.findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}

// The table of a note's movement: its own header found by the list, else by its number.
QString TabelaDaLinhaNFCe(Dataset& d)
{
    // The sale is tested first and wins if both columns are filled. With mov_vendarecno blank and
    // mov_osrecno at 12 the answer is "os"; with both blank the movement's number decides.
    if (!CampoListaNFCe(d, "mov_vendarecno").isEmpty())
        return QStringLiteral("venda");
    if (!CampoListaNFCe(d, "mov_osrecno").isEmpty())
        return QStringLiteral("os");
    return TabelaDocumentoNFCe(CampoListaNFCe(d, "numero"));
}

} // namespace

// Builds the page from top to bottom and opens no list. The order counts: the layout must exist
// before montarBotoes adds its bar to it, and the four panels come last.
ListaNFCe::ListaNFCe(QWidget* parent) : QWidget(parent), danfe_(std::make_unique<Dataset>(nullptr, "Danfe"))
{
    setObjectName(QStringLiteral("ListaNFCe"));
    PrepararListaNFCe(*danfe_);
    // A large list costs what it shows: its rows are read a page at a time as the grid needs them.
    danfe_->pageSize = 200;

    auto* raiz = new QVBoxLayout(this);
    montarBotoes();

    DbgNFE = new ctrlTDBGrid(this);
    DbgNFE->setObjectName(QStringLiteral("DbgNFE"));
    modelo_ = new DatasetModel(*danfe_, DbgNFE);
    modelo_->setColumns({"numero", "notafiscal", "cliente", "DataVenda", "DataHoraEmissao", "autorizacao"},
                        {QStringLiteral("Número"), QStringLiteral("Nota Fiscal"), QStringLiteral("Cliente"),
                         QStringLiteral("Data mov"), QStringLiteral("Emissão"), QStringLiteral("Status")});
    DbgNFE->setModel(modelo_);
    DbgNFE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgNFE->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgNFE->setSelectionMode(QAbstractItemView::SingleSelection);
    DbgNFE->setItemDelegate(new DesenhoListaNFCe(*modelo_, DbgNFE));
    DbgNFE->verticalHeader()->hide();
    DbgNFE->horizontalHeader()->setStretchLastSection(true);
    // Must come after setModel, because Qt gives the view a new selection model at that point and
    // following an earlier one would track nothing.
    modelo_->followSelection(DbgNFE->selectionModel());
    DbgNFE->installEventFilter(this);
    // Keeps the three boxes under the grid in step with the current row. They are created further
    // down, which works because the dataset is not opened in the constructor.
    connect(modelo_, &DatasetModel::currentRowChanged, this, [this] { linhaAtualMudou(); });
    raiz->addWidget(DbgNFE, 1);

    LbFiltro = new QLabel(this);
    LbFiltro->setObjectName(QStringLiteral("LbFiltro"));
    raiz->addWidget(LbFiltro);

    // The legend of the pictures and the selected row's company, key and environment.
    auto* legenda = new QHBoxLayout;
    // The first pair is written out in full so that the type of the list can be deduced from it;
    // the others then need only braces.
    for (const auto& [figura, texto] : {std::pair{FiguraNFCe::Emitida, "Emitida"},
                                        {FiguraNFCe::Contingencia, "Contingência"},
                                        {FiguraNFCe::Pendente, "Pendente de Autorização"},
                                        {FiguraNFCe::Cancelada, "Cancelada"}}) {
        auto* f = new QLabel(this);
        f->setPixmap(FiguraNFCePixmap(figura));
        legenda->addWidget(f);
        legenda->addWidget(new QLabel(QString::fromUtf8(texto), this));
    }
    legenda->addStretch();
    // Makes a labelled, read-only box beside the legend. Being line edits, they let the user
    // select and copy the note's key.
    const auto caixa = [&](const char* nome, const QString& rotulo) {
        legenda->addWidget(new QLabel(rotulo, this));
        QLineEdit* e = EdicaoListaNFCe(this, nome);
        e->setReadOnly(true);
        legenda->addWidget(e);
        return e;
    };
    EdtEmpresaLinha = caixa("EdtEmpresaLinha", QStringLiteral("  Empresa"));
    EdtDanfeLinha = caixa("EdtDanfeLinha", QStringLiteral("  Danfe"));
    EdtDanfeLinha->setMinimumWidth(300);
    EdtAmbienteLinha = caixa("EdtAmbienteLinha", QStringLiteral("  Ambiente"));
    raiz->addLayout(legenda);

    auto* status = new QHBoxLayout;
    Status1 = new QLabel(QStringLiteral("Status"), this);
    Status1->setObjectName(QStringLiteral("Status1"));
    Status2 = new QLabel(this);
    Status2->setObjectName(QStringLiteral("Status2"));
    XmlProgresso = new QProgressBar(this);
    XmlProgresso->setObjectName(QStringLiteral("XmlProgresso"));
    XmlProgresso->hide();
    status->addWidget(Status1);
    status->addWidget(Status2, 1);
    status->addWidget(XmlProgresso);
    raiz->addLayout(status);

    montarFiltro();
    montarContingencia();
    montarCancelamento();
    montarInutilizacao();
}

// Members are destroyed before the QWidget base deletes its children, so danfe_ would be gone
// while the grid and its model still exist. Detaching the model here keeps the grid from reading a
// destroyed dataset.
ListaNFCe::~ListaNFCe()
{
    // The grid's model forgets the dataset before it goes.
    DbgNFE->setModel(nullptr);
}

void ListaNFCe::montarBotoes()
{
    auto* barra = new QHBoxLayout;
    // The cast holds because the constructor has just installed a QVBoxLayout on the page. Since
    // nothing was added to it before, the bar ends up at the top.
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);
    // Creates a button, stores it in its member, adds it to the bar and connects the click in one
    // step. The order of the calls below is therefore the order on screen.
    const auto botao = [&](QToolButton*& b, const char* nome, const QString& texto, const QString& dica,
                           void (ListaNFCe::*acao)()) {
        b = BotaoListaNFCe(this, nome, texto, dica);
        barra->addWidget(b);
        connect(b, &QToolButton::clicked, this, acao);
    };
    botao(btnStatusServ, "btnStatusServ", QStringLiteral("Sefaz on ?"),
          QStringLiteral("Verifica se o serviço da SEFAZ está ativo"), &ListaNFCe::btnStatusServClick);
    botao(btnConsultar, "btnConsultar", QStringLiteral("Consultar"), QStringLiteral("Consultar Nota Fiscal"),
          &ListaNFCe::btnConsultarClick);
    botao(btnReparar, "btnReparar", QStringLiteral("Reparar"),
          QStringLiteral("Consultar a nota gravada na SEFAZ e reparar o seu registro"),
          &ListaNFCe::btnRepararClick);
    botao(btnImprimir, "btnImprimir", QStringLiteral("Imprimir"), QStringLiteral("Preview de Impressão"),
          &ListaNFCe::btnImprimirClick);
    // The filter catches the right button for the help menu; a left click still reaches the slot
    // connected above.
    btnImprimir->installEventFilter(this);
    botao(ImEmail, "ImEmail", QStringLiteral("E-mail"), QStringLiteral("Enviar email com xml"),
          &ListaNFCe::ImEmailClick);
    botao(DanfExportar, "DanfExportar", QStringLiteral("Gerar Xml"),
          QStringLiteral("Gerar XML de todas as notas fiscais selecionadas"), &ListaNFCe::DanfExportarClick);
    botao(DanfEnviaContingencia, "DanfEnviaContingencia", QStringLiteral("Contingência"),
          QStringLiteral("Enviar contingência"), &ListaNFCe::DanfEnviaContingenciaClick);
    botao(btnCancNF, "btnCancNF", QStringLiteral("Cancelar"), QStringLiteral("Cancelamento de Nota Fiscal"),
          &ListaNFCe::btnCancNFClick);
    botao(btnInutilizar, "btnInutilizar", QStringLiteral("Inutilizar"),
          QStringLiteral("Inutilizar Nota Fiscal Eletrônica"), &ListaNFCe::btnInutilizarClick);
    botao(DanfFiltroOff, "DanfFiltroOff", QStringLiteral("Filtrar"), QStringLiteral("Filtrar danfe"),
          &ListaNFCe::DanfFiltroOffClick);
    botao(DanfFiltroOn, "DanfFiltroOn", QStringLiteral("Filtrado"), QStringLiteral("Filtrar danfe"),
          &ListaNFCe::DanfFiltroOffClick);
    // This button and DanfFiltroOff open the same panel and take the same place in the bar. Just
    // one of the two is visible: this one takes over once a filter has been applied.
    DanfFiltroOn->hide();
    botao(ImExcluir, "ImExcluir", QStringLiteral("Excluir"), QStringLiteral("Excluir danfe"),
          &ListaNFCe::ImExcluirClick);
    botao(SelecionarSaida, "SelecionarSaida", QStringLiteral("Saída"), QStringLiteral("Saída"),
          &ListaNFCe::SelecionarSaidaClick);
    barra->addStretch();
}

void ListaNFCe::montarFiltro()
{
    PnFiltro = PainelListaNFCe(this, "PnFiltro", QStringLiteral("Filtrar Danfe"));
    auto* f = new QFormLayout;
    formFiltro_ = f;
    static_cast<QVBoxLayout*>(PnFiltro->layout())->addLayout(f);
    EdtNumMovimento = EdicaoListaNFCe(PnFiltro, "EdtNumMovimento");
    f->addRow(QStringLiteral("Número movimento"), EdtNumMovimento);
    // The movement number is not offered until the host calls MostrarFiltroMovimento, which shows
    // this row and makes FiltroSigaClick take the field into account.
    f->setRowVisible(EdtNumMovimento, false);
    NotaFiscalNumero = EdicaoListaNFCe(PnFiltro, "NotaFiscalNumero");
    f->addRow(QStringLiteral("Número da NF"), NotaFiscalNumero);
    const auto data = [&](QLineEdit*& e, QPushButton*& rotulo, const char* nome, const char* nomeRotulo,
                          const QString& texto) {
        e = EdicaoListaNFCe(PnFiltro, nome);
        // With a mask, QLineEdit returns the separators even when nothing was typed, so an
        // untouched date reaches MontarFiltroNFCe as slashes and a colon and not as an empty
        // string.
        e->setInputMask(QStringLiteral("99/99/9999 99:99"));
        rotulo = BotaoPainelNFCe(PnFiltro, nomeRotulo, texto, QStringLiteral("Calendário"));
        rotulo->setFlat(true);
        f->addRow(rotulo, e);
        // A local copy of the pointer for the click handler, which runs long after this helper and
        // its reference parameter are gone.
        QLineEdit* alvo = e;
        connect(rotulo, &QPushButton::clicked, this, [alvo] { MostrarCalendario(alvo, {}, 0, 0); });
    };
    data(EmissaoInicio, LbEmissaoInicio, "EmissaoInicio", "LbEmissaoInicio",
         QStringLiteral("Emissão início"));
    data(EmissaoFim, LbEmissaoFim, "EmissaoFim", "LbEmissaoFim", QStringLiteral("Emissão fim"));
    NotaFiscalStatus = EdicaoListaNFCe(PnFiltro, "NotaFiscalStatus");
    NotaFiscalStatus->setText(QStringLiteral("Autorizado"));
    // The completer only suggests states, whatever the case typed. The edit still accepts free
    // text, so checking it is left to MontarFiltroNFCe.
    auto* estados = new QCompleter(EstadosFiltroNFCe(), NotaFiscalStatus);
    estados->setCaseSensitivity(Qt::CaseInsensitive);
    NotaFiscalStatus->setCompleter(estados);
    f->addRow(QStringLiteral("Status da NF"), NotaFiscalStatus);
    NotaFiscalCliente = EdicaoListaNFCe(PnFiltro, "NotaFiscalCliente");
    f->addRow(QStringLiteral("Cliente / Fornecedor"), NotaFiscalCliente);
    NotaFiscalEmpresa = EdicaoListaNFCe(PnFiltro, "NotaFiscalEmpresa");
    f->addRow(QStringLiteral("Empresa"), NotaFiscalEmpresa);
    // Numbers and client are typed in upper case.
    for (QLineEdit* e : {EdtNumMovimento, NotaFiscalNumero, NotaFiscalCliente})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                // setText sends the cursor to the end, so its position is put back; otherwise a
                // letter typed in the middle of a word would make the next one land at the end. It
                // does not emit textEdited either, so the handler does not call itself.
                const int cursor = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(cursor);
            }
        });
    for (QLineEdit* e : {EdtNumMovimento, NotaFiscalNumero, EmissaoInicio, EmissaoFim, NotaFiscalStatus,
                         NotaFiscalCliente, NotaFiscalEmpresa})
        e->installEventFilter(this);
    auto* botoes = new QHBoxLayout;
    FiltroSiga = BotaoPainelNFCe(PnFiltro, "FiltroSiga", QStringLiteral("Filtrar"));
    FiltroSaida = BotaoPainelNFCe(PnFiltro, "FiltroSaida", QStringLiteral("Saída"));
    botoes->addWidget(FiltroSiga);
    botoes->addWidget(FiltroSaida);
    static_cast<QVBoxLayout*>(PnFiltro->layout())->addLayout(botoes);
    connect(FiltroSiga, &QPushButton::clicked, this, &ListaNFCe::FiltroSigaClick);
    // The panel is left by its button, and by the filter once applied; only the button ends the
    // window that holds the page.
    connect(FiltroSaida, &QPushButton::clicked, this, [this] {
        FiltroSaidaClick();
        if (AoSair)
            AoSair();
    });
}

void ListaNFCe::montarContingencia()
{
    PnContingencia = PainelListaNFCe(this, "PnContingencia", QStringLiteral("Enviar Contigência"));
    auto* l = static_cast<QVBoxLayout*>(PnContingencia->layout());
    // The three options share the panel as parent, which makes Qt treat them as one exclusive
    // group. A change of choice fires toggled twice, once for the button released and once for the
    // one pressed; the handler copes because it reads the state afresh on each call.
    const auto opcao = [&](const char* nome, const QString& texto, const QString& dica = {}) {
        auto* r = new QRadioButton(texto, PnContingencia);
        r->setObjectName(QString::fromLatin1(nome));
        r->setToolTip(dica);
        l->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this] { CkEnviarContingenciaFocadaClick(); });
        return r;
    };
    CkEnviarContingenciaFocada =
        opcao("CkEnviarContingenciaFocada", QStringLiteral("Enviar contingência focada"));
    CkRemontarXmlPeloMovimento =
        opcao("CkRemontarXmlPeloMovimento", QStringLiteral("Tentar remontar o XML pelo movimento"),
              QStringLiteral(
                  "Tentar remontar o XML pelo movimento das notas em contingência. Somente para as notas "
                  "que perderam o seu XML emitidos em contingência"));
    CkEnviarContingenciaPeriodo = opcao("CkEnviarContingenciaPeriodo", QStringLiteral("Enviar por período"));
    auto* g = new QGridLayout;
    LbDataEnvContingencia = BotaoPainelNFCe(PnContingencia, "LbDataEnvContingencia", QStringLiteral("Data"));
    LbDataEnvContingencia->setFlat(true);
    MkEdtEvioContingencia = EdicaoListaNFCe(PnContingencia, "MkEdtEvioContingencia");
    MkEdtEvioContingencia->setInputMask(QStringLiteral("99/99/9999"));
    MkEdtEvioContingencia->installEventFilter(this);
    connect(LbDataEnvContingencia, &QPushButton::clicked, this,
            [this] { MostrarCalendario(MkEdtEvioContingencia, {}, 0, 0); });
    LbEmpresaContingencia = new QLabel(QStringLiteral("Empresa"), PnContingencia);
    LbEmpresaContingencia->setObjectName(QStringLiteral("LbEmpresaContingencia"));
    CbEmpresaContingencia = new QComboBox(PnContingencia);
    CbEmpresaContingencia->setObjectName(QStringLiteral("CbEmpresaContingencia"));
    CkSicrono = new QCheckBox(QStringLiteral("Síncrono"), PnContingencia);
    CkSicrono->setObjectName(QStringLiteral("CkSicrono"));
    CkSicrono->setChecked(true);
    EnvioContStatus = new QProgressBar(PnContingencia);
    EnvioContStatus->setObjectName(QStringLiteral("EnvioContStatus"));
    g->addWidget(LbDataEnvContingencia, 0, 0);
    g->addWidget(MkEdtEvioContingencia, 0, 1);
    g->addWidget(LbEmpresaContingencia, 1, 0);
    g->addWidget(CbEmpresaContingencia, 1, 1);
    g->addWidget(CkSicrono, 2, 1);
    g->addWidget(EnvioContStatus, 3, 0, 1, 2);
    l->addLayout(g);
    auto* botoes = new QHBoxLayout;
    ImgEnviarContigencia = BotaoPainelNFCe(PnContingencia, "ImgEnviarContigencia", QStringLiteral("Enviar"));
    ImCancelarEnvioLote = BotaoPainelNFCe(PnContingencia, "ImCancelarEnvioLote", QStringLiteral("Parar"),
                                          QStringLiteral("Parar processo após ser iniciado"));
    ImgSairContingencia = BotaoPainelNFCe(PnContingencia, "ImgSairContingencia", QStringLiteral("Saída"),
                                          QStringLiteral("Saída"));
    botoes->addWidget(ImgEnviarContigencia);
    botoes->addWidget(ImCancelarEnvioLote);
    botoes->addWidget(ImgSairContingencia);
    l->addLayout(botoes);
    connect(ImgEnviarContigencia, &QPushButton::clicked, this, &ListaNFCe::ImgEnviarContigenciaClick);
    connect(ImCancelarEnvioLote, &QPushButton::clicked, this, &ListaNFCe::ImCancelarEnvioLoteClick);
    connect(ImgSairContingencia, &QPushButton::clicked, this, &ListaNFCe::ImgSairContingenciaClick);
    // Left until the end because toggled runs CkEnviarContingenciaFocadaClick, which shows or
    // hides the date, company and progress widgets. Checking an option before they were created
    // would use pointers not yet set.
    CkEnviarContingenciaFocada->setChecked(true);
    CkEnviarContingenciaFocadaClick();
}

void ListaNFCe::montarCancelamento()
{
    PnCancelamento = PainelListaNFCe(this, "PnCancelamento", QStringLiteral("  Motivo do Cancelamento"));
    LbCancelamento = PnCancelamento->findChild<QLabel*>(QStringLiteral("PnCancelamentoTitulo"));
    auto* l = static_cast<QVBoxLayout*>(PnCancelamento->layout());
    EdMotivoCancelamento = new QPlainTextEdit(PnCancelamento);
    EdMotivoCancelamento->setObjectName(QStringLiteral("EdMotivoCancelamento"));
    l->addWidget(EdMotivoCancelamento);
    // Both choices have the panel as parent and so exclude each other. Neither is checked here,
    // and CancelamentoSigaClick refuses to go on until one is.
    CkManterNota =
        new QRadioButton(QStringLiteral("Manter a venda para reemitir Nota Fiscal"), PnCancelamento);
    CkManterNota->setObjectName(QStringLiteral("CkManterNota"));
    CkApagarNota = new QRadioButton(QStringLiteral("Não manter a venda"), PnCancelamento);
    CkApagarNota->setObjectName(QStringLiteral("CkApagarNota"));
    l->addWidget(CkManterNota);
    l->addWidget(CkApagarNota);
    auto* botoes = new QHBoxLayout;
    CancelamentoSiga = BotaoPainelNFCe(PnCancelamento, "CancelamentoSiga", QStringLiteral("Executar"),
                                       QStringLiteral("Executar"));
    CancelamentoSaida = BotaoPainelNFCe(PnCancelamento, "CancelamentoSaida", QStringLiteral("Saída"),
                                        QStringLiteral("Saída"));
    botoes->addWidget(CancelamentoSiga);
    botoes->addWidget(CancelamentoSaida);
    l->addLayout(botoes);
    connect(CancelamentoSiga, &QPushButton::clicked, this, &ListaNFCe::CancelamentoSigaClick);
    connect(CancelamentoSaida, &QPushButton::clicked, this, &ListaNFCe::CancelamentoSaidaClick);
}

void ListaNFCe::montarInutilizacao()
{
    PnInutiliza = PainelListaNFCe(this, "PnInutiliza", QStringLiteral("    Inutilizar Nota Fiscal"));
    auto* l = static_cast<QVBoxLayout*>(PnInutiliza->layout());
    auto* f = new QFormLayout;
    l->addLayout(f);
    // The names given here are more than labels: on a refusal ImSigaInutilizarClick looks up the
    // field to correct by its object name. Renaming one breaks that lookup without any error.
    const auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo,
                           const QString& valor = {}) {
        e = EdicaoListaNFCe(PnInutiliza, nome);
        e->setText(valor);
        f->addRow(rotulo, e);
    };
    campo(EdInutilizaAno, "EdInutilizaAno", QStringLiteral("Ano"));
    // The model and the series start filled in. These are only first values: the panel is not
    // reset when opened again, so what the user typed over them stays.
    campo(EdInutilizaModelo, "EdInutilizaModelo", QStringLiteral("Modelo"), QStringLiteral("65"));
    campo(EdInutilizaSerie, "EdInutilizaSerie", QStringLiteral("Série"), QStringLiteral("1"));
    campo(EdInutilizaInicio, "EdInutilizaInicio", QStringLiteral("Número Inicial"));
    campo(EdInutilizaFim, "EdInutilizaFim", QStringLiteral("Número Final"));
    MeInutilizaMotivo = new QPlainTextEdit(PnInutiliza);
    MeInutilizaMotivo->setObjectName(QStringLiteral("MeInutilizaMotivo"));
    f->addRow(QStringLiteral("MOTIVO"), MeInutilizaMotivo);
    Lbcaracteres = new QLabel(QStringLiteral("Caracteres digitados: 0 , mínimo de 15"), PnInutiliza);
    Lbcaracteres->setObjectName(QStringLiteral("Lbcaracteres"));
    l->addWidget(Lbcaracteres);
    connect(MeInutilizaMotivo, &QPlainTextEdit::textChanged, this,
            [this] { Lbcaracteres->setText(ContadorMotivoInutilizacao(MeInutilizaMotivo->toPlainText())); });
    auto* botoes = new QHBoxLayout;
    ImSigaInutilizar = BotaoPainelNFCe(PnInutiliza, "ImSigaInutilizar", QStringLiteral("Inutilizar"));
    InutilizarSaida =
        BotaoPainelNFCe(PnInutiliza, "InutilizarSaida", QStringLiteral("Saída"), QStringLiteral("Saída"));
    botoes->addWidget(ImSigaInutilizar);
    botoes->addWidget(InutilizarSaida);
    l->addLayout(botoes);
    connect(ImSigaInutilizar, &QPushButton::clicked, this, &ListaNFCe::ImSigaInutilizarClick);
    connect(InutilizarSaida, &QPushButton::clicked, this, &ListaNFCe::InutilizarSaidaClick);
}

// --- The list ------------------------------------------------------------------------------

void ListaNFCe::setDocumentoCarregado(const QString& empresa, const QString& numero)
{
    // Remembered for the moments when no row is selected: the contingency and voiding requests
    // take the company from here, and the cancellation message the movement number.
    empresaCarregada_ = empresa;
    numeroCarregado_ = numero;
    AbrirDocumento(empresa, numero);
}

// Single entry point for a new search: replaces the query and reopens the dataset, then writes the
// description under the grid. When final is empty the query is built with its default ending;
// AbrirUltimas passes its own.
void ListaNFCe::AbrirLista(const QString& onde, const QString& descricao, const QString& final)
{
    // The dataset is closed before its connection and SQL are changed. The connection is asked for
    // again at every opening and not kept from the previous one.
    danfe_->close();
    danfe_->setConnection(ConexaoRede());
    danfe_->setSql(final.isEmpty() ? SqlListaNFCe(onde) : SqlListaNFCe(onde, final));
    danfe_->open();
    LbFiltro->setText(descricao);
    FormatarTitulosGrade(DbgNFE, EstadoVariaveis().CorSolida, EstadoVariaveis().CorSolidaFonte, -1);
    if (!danfe_->isEmpty())
        DbgNFE->selectRow(0);
    // Called directly as well, because an empty result selects no row and the boxes would go on
    // showing the note of the previous list.
    linhaAtualMudou();
}

void ListaNFCe::AbrirDocumento(const QString& empresa, const QString& numero)
{
    AbrirLista(OndeDocumentoNFCe(empresa, numero),
               QStringLiteral("Empresa: ") + empresa + QStringLiteral("; Movimento: ") + numero);
}

void ListaNFCe::AbrirUltimas()
{
    // An empty filter gives the general condition; the limit comes from the ending passed as the
    // last argument.
    AbrirLista(MontarFiltroNFCe({}).Onde, QStringLiteral("Últimas 50 NFC-e"), FinalUltimasNFCe);
}

// Runs the same query again and returns to the note that was selected. The recno is taken before
// the refresh, since afterwards the current row may be another.
void ListaNFCe::AtualizarLista()
{
    if (!danfe_->active())
        return;
    const auto linha = Selecionada();
    danfe_->refresh();
    // Localizar updates the boxes itself when it finds the row. This call covers what is left:
    // nothing was selected, or the note is no longer in the list.
    if (!linha || !Localizar(linha->Recno))
        linhaAtualMudou();
}

// Moves both the dataset and the grid to the row with this recno. With the list closed or the
// recno absent it returns false, and the callers decide what to do.
bool ListaNFCe::Localizar(const QString& recno)
{
    if (!danfe_->active() || !danfe_->locate({QStringLiteral("recno")}, {recno}))
        return false;
    // The dataset counts records from 1 and the grid counts rows from 0, so record 5 is row 4.
    DbgNFE->selectRow(danfe_->recNo() - 1);
    linhaAtualMudou();
    return true;
}

// Copies the current row into plain values, or returns nothing when the list is closed or empty.
// Being a copy, it stays valid after the dataset is reopened or refreshed, which prepararNota and
// the actions rely on.
std::optional<ListaNFCe::LinhaSelecionada> ListaNFCe::Selecionada()
{
    if (!danfe_->active() || danfe_->isEmpty())
        return std::nullopt;
    Dataset& d = *danfe_;
    LinhaSelecionada l;
    l.Recno = CampoListaNFCe(d, "recno");
    l.Empresa = CampoListaNFCe(d, "empresa");
    l.Numero = CampoListaNFCe(d, "numero");
    l.NotaFiscal = CampoListaNFCe(d, "notafiscal");
    l.Cliente = CampoListaNFCe(d, "cliente");
    l.Natureza = CampoListaNFCe(d, "Natureza");
    l.Autorizacao = CampoListaNFCe(d, "autorizacao");
    l.Tabela = TabelaDaLinhaNFCe(d);
    // When neither recno column is filled, the table came from the movement's number and this
    // field ends up empty. btnRepararClick takes that as a movement not found.
    l.RecnoMovimento = CampoListaNFCe(d, l.Tabela == QLatin1String("os") ? "mov_osrecno" : "mov_vendarecno");
    return l;
}

void ListaNFCe::linhaAtualMudou()
{
    // Shows the current row's company, key and environment, or clears the three boxes when there
    // is no row, so they do not keep data from a note that has left the list.
    const auto l = Selecionada();
    EdtEmpresaLinha->setText(l ? l->Empresa : QString());
    EdtDanfeLinha->setText(l ? CampoListaNFCe(*danfe_, "danfe") : QString());
    EdtAmbienteLinha->setText(l ? CampoListaNFCe(*danfe_, "ambiente") : QString());
}

// Common first step of the query, repair, e-mail, focused sending and cancellation. The host
// reloads the document if it gave a callback, then the list is narrowed to that movement and the
// same note is selected again. An empty return means there was no row, and callers must stop.
std::optional<ListaNFCe::LinhaSelecionada> ListaNFCe::prepararNota()
{
    const auto linha = Selecionada();
    if (!linha)
        return std::nullopt;
    if (RecarregarDocumento)
        RecarregarDocumento(*linha);
    AbrirDocumento(linha->Empresa, linha->Numero);
    // A movement can have more than one note and AbrirLista selects the first, so the one the user
    // had chosen is looked up again by its recno.
    Localizar(linha->Recno);
    return linha;
}

void ListaNFCe::mostrarResposta(const QString& resposta)
{
    // An empty reply is ignored, so resposta_ keeps the last one that had content and listeners
    // are not told of a blank.
    if (resposta.isEmpty())
        return;
    resposta_ = resposta;
    emit respostaRecebida(resposta);
}

// Centres a panel over the page, brings it to the front and gives the focus to its first field, if
// one was named.
void ListaNFCe::mostrarPainel(QFrame* painel, QWidget* foco)
{
    painel->adjustSize();
    // The width is at least 360. On a page 1000 wide, a panel that asks for 300 becomes 360 and
    // starts at 320. If the page is smaller than the panel, the limit of 0 keeps its top left
    // corner in view.
    painel->resize(painel->sizeHint().expandedTo(QSize(360, 0)));
    painel->move(std::max(0, (width() - painel->width()) / 2),
                 std::max(0, (height() - painel->height()) / 2));
    painel->show();
    painel->raise();
    if (foco)
        foco->setFocus();
}

// Watches three sorts of widget: the print button for the help menu, the grid for Escape and the
// line edits for the focus colour.
bool ListaNFCe::eventFilter(QObject* objeto, QEvent* evento)
{
    // The right button on the print button pops up the help of the NFC-e at the cursor.
    if (objeto == btnImprimir && evento->type() == QEvent::MouseButtonPress) {
        MenuAjudaControle(btnImprimir, window(), static_cast<QMouseEvent*>(evento)->button(), "help_nfce");
        // Returning false lets the button handle the press as well, so an ordinary left click
        // still prints.
        return false;
    }
    if (objeto == DbgNFE && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape) {
        // Escape undoes one level at a time: it closes the filter panel if that is open, otherwise
        // it asks whether to leave. The key is consumed, so a surrounding dialog does not act on
        // it too.
        if (!PnFiltro->isHidden())
            FiltroSaidaClick();
        else
            SelecionarSaidaClick();
        return true;
    }
    // The filter's edits and the contingency date light up while typed in.
    if (auto* e = qobject_cast<QLineEdit*>(objeto); e && objeto != DbgNFE) {
        if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
            QPalette p = e->palette();
            p.setColor(QPalette::Base,
                       evento->type() == QEvent::FocusIn ? QColor(255, 255, 128) : QColor(Qt::white));
            e->setPalette(p);
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// --- Filter ----------------------------------------------------------------------------------

void ListaNFCe::DanfFiltroOffClick()
{
    mostrarPainel(PnFiltro, NotaFiscalNumero);
}

void ListaNFCe::FiltroSigaClick()
{
    // The values fill the structure by position, so this order must match the order in which
    // FiltroNFCe declares its fields. The movement number is set apart, below.
    FiltroNFCe f{NotaFiscalNumero->text(), EmissaoInicio->text(),     EmissaoFim->text(),
                 NotaFiscalStatus->text(), NotaFiscalCliente->text(), NotaFiscalEmpresa->text()};
    // A movement number typed counts only where the field is offered.
    if (!filtroMovimento_)
        f.Movimento.clear();
    else
        f.Movimento = EdtNumMovimento->text();
    const CondicaoFiltroNFCe c = MontarFiltroNFCe(f);
    // A refused filter shows its reason and leaves the panel open and the current list untouched.
    if (!c.Valida) {
        MostrarMensagem(c.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    AbrirLista(c.Onde, c.Descricao);
    DanfFiltroOn->show();
    // The description of the filter in force is also the button's tooltip, so it can be read
    // without opening the panel.
    DanfFiltroOn->setToolTip(c.Descricao);
    DanfFiltroOff->hide();
    FiltroSaidaClick();
}

void ListaNFCe::MostrarFiltroMovimento(bool mostrar)
{
    // The flag and the visible row change together. Text left in a hidden field is not erased, but
    // FiltroSigaClick ignores it.
    filtroMovimento_ = mostrar;
    formFiltro_->setRowVisible(EdtNumMovimento, mostrar);
}

void ListaNFCe::FiltroSaidaClick()
{
    PnFiltro->hide();
    DbgNFE->setFocus();
}

// --- Status, consultation and repair ---------------------------------------------------------------

void ListaNFCe::btnStatusServClick()
{
    const ResultadoStatusNFCe r = StatusServicoNFCe(true);
    mostrarResposta(r.Resposta);
}

// Asks SEFAZ about the selected note, shows the reply and then refreshes the list, so that the row
// shows a state the query may have changed.
void ListaNFCe::btnConsultarClick()
{
    const auto linha = prepararNota();
    if (!linha)
        return;
    ResultadoConsultaNFCe r;
    {
        // The inner block ends the wait cursor before the reply is shown, so listeners of
        // respostaRecebida do not run under an hourglass.
        WaitCursor espera;
        r = ConsultarNFCe(linha->Empresa, linha->Numero, linha->Tabela, true, orientada_, linha->Recno);
    }
    mostrarResposta(r.Resposta);
    AtualizarLista();
    Status2->setText(QStringLiteral("Consulta concluída"));
}

void ListaNFCe::btnRepararClick()
{
    const auto linha = prepararNota();
    if (!linha)
        return;
    // RepararNFCe works from the movement's recno and not from the note's, so a note with no
    // linked movement stops here with a message.
    if (linha->RecnoMovimento.isEmpty()) {
        MostrarMensagem(NomeUsuario + QStringLiteral(", o movimento [") + linha->Numero +
                            QStringLiteral("] desta nota não foi encontrado!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"));
        return;
    }
    ResultadoConsultaNFCe r;
    {
        WaitCursor espera;
        r = RepararNFCe(linha->RecnoMovimento, linha->Tabela, orientada_);
    }
    mostrarResposta(r.Resposta);
    AtualizarLista();
    Status2->setText(QStringLiteral("Consulta concluída"));
}

// --- Reprint, e-mail, export -----------------------------------------------------------------

void ListaNFCe::btnImprimirClick()
{
    const auto linha = Selecionada();
    if (!linha)
        return;
    // Reloads the document without prepararNota, so a reprint leaves the list and its filter as
    // they are. The recno goes along to name this exact note of the movement.
    if (RecarregarDocumento)
        RecarregarDocumento(*linha);
    if (ReimprimirNFCe(linha->Empresa, linha->Numero, nullptr, QStringLiteral("NFC"), linha->Recno) == 0)
        DbgNFE->setFocus();
}

void ListaNFCe::ImEmailClick()
{
    const auto linha = prepararNota();
    if (!linha)
        return;
    DestinatarioEmailNFCe destinatario;
    // The host's answer comes first, since its form may hold a recipient other than the registered
    // one.
    if (DestinatarioEmail) {
        destinatario = DestinatarioEmail(*linha);
    } else {
        // Without the form, the client of the note as the registry has it.
        ContextoNFCe partes;
        // If the client is not found the recipient stays blank, and the sending routine is called
        // with it all the same.
        if (DestinatarioNFCe(partes, linha->Cliente, false))
            destinatario = {partes.EmailDestinatario, partes.NomeDestinatario, partes.CnpjDestinatario};
    }
    Status2->setText(QStringLiteral("Enviando e-mail..."));
    EnviarEmailNFCe(linha->Empresa, linha->Numero, destinatario, QStringLiteral("NFC"), {}, linha->Recno,
                    orientada_);
    Status2->clear();
}

void ListaNFCe::DanfExportarClick()
{
    QStringList recnos;
    if (danfe_->active()) {
        // Every listed row, from the first, the grid put back where it was.
        const int linha = danfe_->recNo();
        for (danfe_->first(); !danfe_->eof(); danfe_->next())
            recnos << CampoListaNFCe(*danfe_, "recno");
        if (linha > 0)
            danfe_->setRecNo(linha);
    }
    // QProgressBar with both limits at 0 turns into a busy indicator, so an empty list still uses
    // a maximum of 1.
    XmlProgresso->setMaximum(std::max<int>(1, int(recnos.size())));
    XmlProgresso->setValue(0);
    XmlProgresso->show();
    const int gravados = ExportarXmlNFCe(recnos);
    // A negative result is shown as 0, which keeps the value within the bar's range.
    XmlProgresso->setValue(std::max(0, gravados));
    XmlProgresso->hide();
}

// --- Contingency send ------------------------------------------------------------------------

void ListaNFCe::DanfEnviaContingenciaClick()
{
    CbEmpresaContingencia->clear();
    // The companies this machine works with; the registry's when the work table cannot be read.
    const auto preencher = [this](Connection& c, const QString& sql) {
        // A failed query discards whatever had already been added and leaves the combo empty. That
        // is the signal for the second call below, which therefore serves both a table that cannot
        // be read and one with no rows.
        try {
            for (const auto& r : c.query(sql).rows)
                CbEmpresaContingencia->addItem(r[0].value_or(QString()));
        } catch (const SqlError&) {
            CbEmpresaContingencia->clear();
        }
    };
    // The work table carries the machine's code in its name, so each workstation reads its own set
    // of companies.
    preencher(QvDbGlobal().Tmp, QStringLiteral("select descricao from tempempresav") + CodigoMaquina +
                                    QStringLiteral(" order by descricao"));
    if (CbEmpresaContingencia->count() == 0)
        preencher(QvDbGlobal().Rede, QStringLiteral("select descricao from empresa order by descricao"));
    const auto linha = Selecionada();
    const QString empresa = linha ? linha->Empresa : empresaCarregada_;
    // findText gives -1 for a company that is not in the combo; the first one is then proposed.
    CbEmpresaContingencia->setCurrentIndex(std::max(0, CbEmpresaContingencia->findText(empresa)));
    // The server's date is preferred over the workstation's clock, which is used only while the
    // server's is not known.
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    MkEdtEvioContingencia->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    CkEnviarContingenciaFocada->setChecked(true);
    EnvioContStatus->setValue(0);
    mostrarPainel(PnContingencia, CkEnviarContingenciaFocada);
}

void ListaNFCe::CkEnviarContingenciaFocadaClick()
{
    // The two forms that work by day need a date, a company and the progress bar. The focused one
    // takes its note from the grid and hides them.
    const bool porData = CkEnviarContingenciaPeriodo->isChecked() || CkRemontarXmlPeloMovimento->isChecked();
    for (QWidget* w :
         std::initializer_list<QWidget*>{LbDataEnvContingencia, MkEdtEvioContingencia, EnvioContStatus,
                                         CbEmpresaContingencia, LbEmpresaContingencia})
        w->setVisible(porData);
}

// Turns the panel's choices into one request and runs it to the end on the interface thread.
// Events are processed between notes so that the window repaints and the stop button answers.
void ListaNFCe::ImgEnviarContigenciaClick()
{
    PedidoContingenciaNFCe p;
    if (CkEnviarContingenciaFocada->isChecked()) {
        p.Forma = FormaContingenciaNFCe::Focada;
        // The note is fixed here from the selected row. What happens to be in the company and date
        // fields is not used in this form.
        const auto linha = prepararNota();
        if (!linha)
            return;
        p.Empresa = linha->Empresa;
        p.Numero = linha->Numero;
        p.Recno = linha->Recno;
    } else {
        p.Forma = CkRemontarXmlPeloMovimento->isChecked() ? FormaContingenciaNFCe::Remontar
                                                          : FormaContingenciaNFCe::Periodo;
        p.Empresa = CbEmpresaContingencia->currentText();
        p.Data = QDate::fromString(MkEdtEvioContingencia->text(), QStringLiteral("dd/MM/yyyy"));
        // QDate::fromString gives an invalid date for an incomplete text or for a day that does
        // not exist, such as 31/02. Nothing has been started at this point, so returning is
        // enough.
        if (!p.Data.isValid()) {
            MostrarMensagem(NomeUsuario + QStringLiteral(", a data [") + MkEdtEvioContingencia->text() +
                                QStringLiteral("] não é válida, Verifique !!!"),
                            QStringLiteral("Atenção"), QStringLiteral("OK"));
            MkEdtEvioContingencia->setFocus();
            return;
        }
        // Set only for the forms by date; a focused request keeps the structure's own default.
        p.Sincrono = CkSicrono->isChecked();
    }
    // The stop button is heard between two notes.
    continuar_ = true;
    // Processing the events is what lets a click on the stop button run its slot and clear
    // continuar_ before the value is returned. Without it the click would wait until the batch was
    // over.
    p.Continuar = [this] {
        QCoreApplication::processEvents();
        return continuar_;
    };
    p.Progresso = [this](int feitas, int total) {
        EnvioContStatus->setMaximum(std::max(1, total));
        EnvioContStatus->setValue(feitas);
        QCoreApplication::processEvents();
    };
    // Since events are processed during the sending, a second click could start another batch
    // inside this one. The disabled button prevents that.
    ImgEnviarContigencia->setEnabled(false);
    EnvioContStatus->setValue(0);
    // Its destructor runs on every way out from here, the early return and an exception included,
    // so the button is enabled again and continuar_ goes back to false.
    struct FimEnvio
    {
        ListaNFCe* lista;
        ~FimEnvio()
        {
            lista->ImgEnviarContigencia->setEnabled(true);
            lista->ImCancelarEnvioLoteClick();
        }
    } fim{this};
    const ResultadoContingenciaNFCe r = EnviarContingenciaNFCe(p);
    EnvioContStatus->hide();
    // When the result says the emission mode is not normal and the host can show it, control
    // passes there and the list is not reloaded.
    if (r.FormaNaoNormal && MostrarModoEmissao) {
        MostrarModoEmissao();
        return;
    }
    // A focused sending shows that one movement again; the forms by date keep the current search
    // and only refresh its rows.
    if (p.Forma == FormaContingenciaNFCe::Focada)
        AbrirDocumento(p.Empresa, p.Numero);
    else
        AtualizarLista();
}

void ListaNFCe::ImCancelarEnvioLoteClick()
{
    // Only lowers the flag. The sending sees it the next time it calls Continuar, so the note in
    // progress is not interrupted.
    continuar_ = false;
}

void ListaNFCe::ImgSairContingenciaClick()
{
    PnContingencia->hide();
    DbgNFE->setFocus();
}

// --- Cancellation ----------------------------------------------------------------------------

void ListaNFCe::btnCancNFClick()
{
    // The document is reloaded and its note selected before the panel opens, because
    // CancelamentoSigaClick later reads the row again from the grid.
    if (!prepararNota()) {
        MostrarMensagem(NomeUsuario + ", não foi encontrado um danfe válido para o número [" + numeroCarregado_ +
                            "], não é impossível prosseguir!",
                        QStringLiteral("Operação Incorreta"), QStringLiteral("OK"));
        return;
    }
    EdMotivoCancelamento->clear();
    // Neither choice is made for the user.
    CkManterNota->setAutoExclusive(false);
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted from both, the marks are cleared and it is put back. Otherwise the choice of the
    // previous cancellation would still be there.
    CkApagarNota->setAutoExclusive(false);
    CkManterNota->setChecked(false);
    CkApagarNota->setChecked(false);
    CkManterNota->setAutoExclusive(true);
    CkApagarNota->setAutoExclusive(true);
    mostrarPainel(PnCancelamento, EdMotivoCancelamento);
}

void ListaNFCe::CancelamentoSaidaClick()
{
    PnCancelamento->hide();
    if (AoSair) {
        AoSair();
        return;
    }
    DbgNFE->setFocus();
}

// Checks the choice, the reason and the row while the panel is still open, so that a refusal loses
// nothing typed. Only then does it close the panel, ask for confirmation and send the request.
void ListaNFCe::CancelamentoSigaClick()
{
    if (!CkManterNota->isChecked() && !CkApagarNota->isChecked()) {
        MostrarMensagem(QStringLiteral("Define se a venda deve ser mantida ou não !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("OK"), {.cor = Vermelho});
        CkManterNota->setFocus();
        return;
    }
    // The reason as typed; a line break is one of its characters and goes to SEFAZ as a blank.
    const QString motivo = EdMotivoCancelamento->toPlainText();
    // Spaces and line breaks alone count as empty. The trimmed copy serves only this test; the
    // reason is sent with its blanks.
    if (motivo.trimmed().isEmpty()) {
        MostrarMensagem(QStringLiteral("Motivo do concelamento não pode ficar em branco !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("ERRO"), {.cor = Vermelho});
        EdMotivoCancelamento->setFocus();
        return;
    }
    const auto linha = Selecionada();
    if (!linha) {
        MostrarMensagem(QStringLiteral("Filtre um movimento válido para continuar!"), QStringLiteral("Atenção"),
                        QStringLiteral("ERRO"), {.cor = Vermelho});
        return;
    }
    // Hidden before the question, so a user who answers anything but SIM returns to the page and
    // not to the panel.
    PnCancelamento->hide();
    if (MostrarMensagem(NomeUsuario + QStringLiteral(", tem certeza que deseja cancelar a nota fiscal [ ") +
                            linha->NotaFiscal + QStringLiteral(" ] associado ao movimento de número [ ") +
                            linha->Numero + QStringLiteral(" ] ? "),
                        QStringLiteral("Responda-me"), QStringLiteral("?"),
                        {.cor = Amarelo}) != QLatin1String("SIM"))
        return;
    PedidoCancelamentoNFCe p;
    p.Empresa = linha->Empresa;
    p.Numero = linha->Numero;
    p.Motivo = QString(motivo).replace(QLatin1Char('\n'), QLatin1Char(' '));
    p.ManterVenda = CkManterNota->isChecked();
    p.RecnoMovimento = linha->RecnoMovimento;
    // The note cancelled is the row the user chose and was asked about, not the movement's first.
    p.RecnoDanfe = linha->Recno;
    const ResultadoCancelamentoNFCe r = CancelarNFCe(p);
    mostrarResposta(r.Resposta);
    // When the host gave an exit callback, the page's work ends with the attempt, whatever its
    // outcome, and the list is not reloaded.
    if (AoSair) {
        AoSair();
        return;
    }
    // After a cancellation the movement is looked up by the number in the result, which need not
    // be the one the row had. Any other outcome refreshes the current list.
    if (r.Desfecho == DesfechoCancelamentoNFCe::Cancelada)
        AbrirDocumento(linha->Empresa, r.NumeroCancelado);
    else
        AtualizarLista();
}

// --- Voiding ---------------------------------------------------------------------------------

void ListaNFCe::btnInutilizarClick()
{
    // A row is optional here, because the numbers to void are typed and may belong to no listed
    // note. If there is one, its document is loaded and listed first.
    const auto linha = Selecionada();
    if (linha) {
        if (RecarregarDocumento)
            RecarregarDocumento(*linha);
        AbrirDocumento(linha->Empresa, linha->Numero);
    }
    // The fields keep what they held.
    mostrarPainel(PnInutiliza, EdInutilizaAno);
}

void ListaNFCe::InutilizarSaidaClick()
{
    PnInutiliza->hide();
    if (AoSair) {
        AoSair();
        return;
    }
    DbgNFE->setFocus();
}

void ListaNFCe::ImSigaInutilizarClick()
{
    // Passes the fields on as typed; checking them is left to InutilizarNumeracaoNFCe, which
    // returns the name of the field to correct.
    PedidoInutilizacaoNFCe p;
    const auto linha = Selecionada();
    // The company comes from the selected row, then from the loaded document, and finally from
    // EmpresaPadrao, so the request can be made with an empty list.
    p.Empresa = linha ? linha->Empresa : empresaCarregada_;
    if (p.Empresa.isEmpty())
        p.Empresa = EmpresaPadrao;
    p.Ano = EdInutilizaAno->text();
    p.Modelo = EdInutilizaModelo->text();
    p.Serie = EdInutilizaSerie->text();
    p.Inicio = EdInutilizaInicio->text();
    p.Fim = EdInutilizaFim->text();
    p.Motivo = MeInutilizaMotivo->toPlainText();
    const ResultadoInutilizacaoNFCe r = InutilizarNumeracaoNFCe(p);
    mostrarResposta(r.Resposta);
    if (!r.Inutilizada) {
        // Campo holds an object name from montarInutilizacao. An empty one points to no field in
        // particular, so the focus stays where it is. The panel remains open for a new attempt.
        if (auto* campo = PnInutiliza->findChild<QWidget*>(r.Campo); campo && !r.Campo.isEmpty())
            campo->setFocus();
        return;
    }
    PnInutiliza->hide();
    AtualizarLista();
}

// --- Removal and exit -------------------------------------------------------------------------

void ListaNFCe::ImExcluirClick()
{
    // Removes the selected row only after PedirLiberacao grants it; the text passed along names
    // the company and the movement involved.
    const auto linha = Selecionada();
    if (!linha)
        return;
    if (!PedirLiberacao(QStringLiteral("Excluir danfe NFCe"), QStringLiteral("nfceexcluirdanfe"),
                        QStringLiteral("excluído danfe do movimento [") + linha->Empresa + QLatin1Char(' ') +
                            linha->Numero + QLatin1Char(']'),
                        false, EstadoVariaveis().CorSolida, 0, QString()))
        return;
    // The removal uses the list's own connection, the same one the refresh below reads through.
    ExcluirLinhaListaNFCe(linha->Recno, danfe_->connection());
    // AtualizarLista is not used because it would search for the row just removed; a plain refresh
    // and an update of the boxes are enough.
    danfe_->refresh();
    linhaAtualMudou();
}

void ListaNFCe::SelecionarSaidaClick()
{
    const QString resposta =
        MostrarMensagem(NomeUsuario + QStringLiteral(", deseja sair da Nota Fiscal do Consumidor ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"));
    // The focus returns to the grid before the answer is examined, so a user who stays can go on
    // with the keyboard.
    DbgNFE->setFocus();
    if (resposta == QLatin1String("SIM"))
        window()->close();
}
