/*
 * Edits promotions in two linked grids over one table, where a row without a code is a promotion's
 * header and rows with a code are its items, tied to it by company and promotion name. Both
 * datasets are read-only: their beforePost hooks pass the row to the promotion routines and abort
 * silently when no record number comes back. Moving to another header saves the item being typed,
 * then reads that header's items. anterior_ holds the header as last read or saved, and alvoItens_
 * tells which grid "Incluir" and "Excluir" act on. FormCreate must run before use, since it
 * creates the models.
 */
#include "products/ui/promotions/promocoes_tela.h"

#include "products/pricing/ajuste_preco.h"

#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/company_lists.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/cores_grade.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTime>
#include <QVBoxLayout>

namespace {

// The window deletes itself on closing, and QPointer then turns null, so AbrirPromocoes can tell
// an open window from one that is gone.
QPointer<TPromocoesTela> JanelaPromocoes;

// Names and titles pair up by position. irParaColuna searches this list with the exact spelling,
// so the names stay in lower case like those its callers pass.
const QStringList CamposCabecalho{"empresa",           "datacriacao",  "operador", "nomepromocao",
                                  "datainicio",        "horainicio",   "datafim",  "horafim",
                                  "operadoralteracao", "dataalteracao"};
const QStringList TitulosCabecalho{"Empresa [F3]",       "Criação", "Operador",  "Título da Promoção",
                                   "Início Promo",       "Hora",    "Fim Promo", "Hora fim",
                                   "Operador Alteração", "Alterado"};
// One list serves two purposes, blocking the typing in the model and greying the cells in the
// delegate, so the two cannot disagree.
const QStringList LeituraCabecalho{"datacriacao", "operador", "operadoralteracao", "dataalteracao"};
const QStringList CamposItem{"codigo", "descricao", "precovenda"};
const QStringList TitulosItem{"Código [F3]", "Descrição", "R$ Valor"};

// Picks out the headers. The test codigo<>'' used for items is its exact opposite, because in SQL
// a null code does not satisfy <>'' either.
const QString SoCabecalhos = "(codigo='' or codigo is null  )";

// Even rows light blue, read-only cells grey with black text, the focused cell yellow.
class CoresPromocoes : public CoresGrade
{
public:
    CoresPromocoes(QObject* pai, QStringList leitura) : CoresGrade(pai, {}, {}), leitura_(std::move(leitura))
    {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* grade = qobject_cast<const ctrlTDBGrid*>(option.widget);
        const bool focada = grade && grade->hasFocus() && grade->currentIndex() == index;
        // The column is recognised by its field name, not its position. The name is lowered
        // because the read-only list is in lower case.
        const bool leitura = grade && leitura_.contains(grade->nomeCampo(index.column()).toLower());
        // Rows are passed on counted from 1, so the first row is odd and stays plain while the
        // second takes the alternate colour.
        CoresCelulaCadastro c = CorCelulaCadastro(index.row() + 1, false, leitura, focada);
        // The focus wins over the grey, so the user can still see the cursor on a read-only cell.
        if (leitura && !focada)
            c.fundo = QColor(200, 200, 200);
        pintar(painter, option, index, c, focada);
    }
    // The hours are typed into a "99:99" box.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = CoresGrade::createEditor(parent, option, index);
        const auto* grade = qobject_cast<const ctrlTDBGrid*>(option.widget);
        const QString campo = grade ? grade->nomeCampo(index.column()).toLower() : QString();
        // The mask supplies the colon, so an untouched box returns ":" and not an empty text. The
        // onSetText of the hour fields allows for that.
        if (auto* e = qobject_cast<QLineEdit*>(editor); e && (campo == "horainicio" || campo == "horafim"))
            e->setInputMask("99:99");
        return editor;
    }

private:
    QStringList leitura_;
};

QLabel* RotuloVertical(const QString& texto, QWidget* pai)
{
    // Splitting on an empty separator gives one part per character plus empty ends, which are
    // skipped; joined by line breaks, "DETALHE" stands as seven lines.
    auto* r = new QLabel(texto.split(QString(), Qt::SkipEmptyParts).join('\n'), pai);
    r->setAlignment(Qt::AlignCenter);
    r->setStyleSheet("background: rgb(0,0,128); color: white; font-weight: bold");
    return r;
}

// A masked date box counts as filled once its day is typed.
QDate DataDoFiltro(QLineEdit* e)
{
    if (e->text().left(2).trimmed().isEmpty())
        return {};
    // An incomplete or impossible date such as 31/02 gives a null QDate as well, so the filter
    // sees it as a box left empty.
    return QDate::fromString(e->text(), "dd/MM/yyyy");
}

QLineEdit* CaixaData(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setInputMask("99/99/9999");
    return e;
}

} // namespace

// Builds the widgets and the hooks but reads nothing; the grids have no model until FormCreate
// opens the header list.
TPromocoesTela::TPromocoesTela(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("PromocoesTela");
    setWindowTitle("Promoções");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* principal = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const auto botao = [&](const QString& texto, const QString& dica) {
        return BotaoNaBarra(barra, this, texto, dica);
    };
    BtIncluir = botao("Incluir", "Incluir");
    BtGravar = botao("Gravar", "Gravar");
    BtExcluir = botao("Excluir", "Excluir");
    BtCancelar = botao("Cancelar", "Cancelar");
    FiltroOff = botao("Filtro", "Filtro Ativo");
    SaidaGeral = botao("Saída", "Saída");
    // The command buttons take no focus: pressing "Gravar" must not first leave the grid, which
    // would save the header a second time.
    for (QPushButton* b : {BtIncluir, BtGravar, BtExcluir, BtCancelar, FiltroOff, SaidaGeral})
        b->setFocusPolicy(Qt::NoFocus);
    barra->addStretch();
    principal->addLayout(barra);

    PnFiltro = new QFrame(this);
    PnFiltro->setFrameShape(QFrame::Box);
    auto* f = new QGridLayout(PnFiltro);
    EdtNomePromocao = new QLineEdit(PnFiltro);
    InicioPromo = CaixaData(PnFiltro);
    FimPromo = CaixaData(PnFiltro);
    InicioPromoB = CaixaData(PnFiltro);
    FimPromoB = CaixaData(PnFiltro);
    f->addWidget(new QLabel("Nome Promoção", PnFiltro), 0, 0);
    f->addWidget(EdtNomePromocao, 1, 0);
    f->addWidget(new QLabel(" Período campo Inicio Promoção  ", PnFiltro), 0, 1, 1, 2);
    f->addWidget(InicioPromo, 1, 1);
    f->addWidget(FimPromo, 1, 2);
    f->addWidget(new QLabel(" Período campo Fim Promoção  ", PnFiltro), 0, 3, 1, 2);
    f->addWidget(InicioPromoB, 1, 3);
    f->addWidget(FimPromoB, 1, 4);
    BtFiltroSiga = new QPushButton("Siga", PnFiltro);
    BtFiltroSiga->setToolTip("Realizar o fitro");
    BtFiltroAnular = new QPushButton("Anular", PnFiltro);
    BtFiltroAnular->setToolTip("Anular filtro");
    BtFiltroSair = new QPushButton("Sair", PnFiltro);
    f->addWidget(BtFiltroSiga, 2, 2);
    f->addWidget(BtFiltroAnular, 2, 3);
    f->addWidget(BtFiltroSair, 2, 4);
    PnFiltro->hide();
    principal->addWidget(PnFiltro);

    auto* cima = new QHBoxLayout;
    cima->addWidget(RotuloVertical("PROMOÇÕES", this));
    DbgPromocao = new ctrlTDBGrid(this);
    cima->addWidget(DbgPromocao, 1);
    principal->addLayout(cima, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(RotuloVertical("DETALHE", this));
    DbgPromocaoDet = new ctrlTDBGrid(this);
    baixo->addWidget(DbgPromocaoDet, 1);
    principal->addLayout(baixo, 1);
    DbgPromocao->setItemDelegate(new CoresPromocoes(DbgPromocao, LeituraCabecalho));
    DbgPromocaoDet->setItemDelegate(new CoresPromocoes(DbgPromocaoDet, {"descricao"}));
    AjustarTela(this);
    setProperty("semEsc", true);

    connect(BtIncluir, &QPushButton::clicked, this, &TPromocoesTela::BtIncluirClick);
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, &TPromocoesTela::BtExcluirClick);
    connect(BtCancelar, &QPushButton::clicked, this, &TPromocoesTela::BtCancelarClick);
    connect(FiltroOff, &QPushButton::clicked, this, &TPromocoesTela::FiltroOffClick);
    connect(SaidaGeral, &QPushButton::clicked, this, &TPromocoesTela::SaidaGeralClick);
    connect(BtFiltroSiga, &QPushButton::clicked, this, &TPromocoesTela::FiltroSigaClick);
    connect(BtFiltroAnular, &QPushButton::clicked, this, &TPromocoesTela::FiltroAnularClick);
    connect(BtFiltroSair, &QPushButton::clicked, this, [this] {
        PnFiltro->hide();
        DbgPromocao->setFocus();
    });
    // The filter follows the focus to know which grid is the target, and handles Enter, Insert and
    // F3 in both.
    for (QWidget* g : {DbgPromocao, DbgPromocaoDet}) {
        g->installEventFilter(this);
        g->setProperty("enterProprio", true);
    }

    // Gives the chosen company, or an empty text when none is chosen. Its callers treat an unset
    // function the same way.
    EscolherEmpresa = [this] {
        return AbrirAjudaF3(TabelaEmpresasVisiveis(), "tmp", "Descricao", {}, {}, "Empresas do Grupo", 250, 0,
                            0, 300, {}, "Descricao", {}, DbgPromocao, {}, true, {}, {});
    };

    Connection* rede = &QvDbGlobal().Rede;
    arqPromo_ = std::make_unique<Dataset>(rede, "ArqPromo");
    arqPromoDet_ = std::make_unique<Dataset>(rede, "ArqPromoDet");
    // The rows are written by the promotion rules in beforePost; the datasets keep the result.
    arqPromo_->readOnly = true;
    arqPromoDet_->readOnly = true;
    arqPromo_->beforePost = [this](Dataset& d) {
        const CabecalhoPromocao c = cabecalhoAtual();
        // Receives the header as it now reads and as it was stored, so the routine can tell a
        // renamed promotion from a new one.
        const QString recno = GravarCabecalhoPromocao(c, anterior_);
        // No record number means the save was refused. The abort stops the post and leaves the row
        // in edit for the user to correct.
        if (recno.isEmpty()) {
            DbgPromocao->setFocus();
            Abort();
        }
        d.fieldByName("recno").setAsString(recno);
        // The operator and the creation date are filled in only while empty, so later saves keep
        // the first ones. The two alteration fields below change with every save.
        if (d.fieldByName("operador").asString().isEmpty())
            d.fieldByName("operador").setAsString(NomeUsuario);
        if (d.fieldByName("datacriacao").isNull())
            d.fieldByName("datacriacao").setAsDateTime(QDateTime::currentDateTime());
        d.fieldByName("operadoralteracao").setAsString(NomeUsuario);
        d.fieldByName("dataalteracao").setAsDateTime(QDateTime::currentDateTime());
        // Updated after a successful save, so that the next change is compared with what is now
        // stored. The number is set separately because c was read before it was known.
        anterior_ = c;
        anterior_.recno = recno;
    };
    // An item being typed belongs to the header it was typed under: it is saved before another
    // header's items are read, and a refused item keeps the header in place.
    arqPromo_->beforeScroll = [this](Dataset&) {
        // salvar also returns true when no item is pending, so plain browsing passes. The abort
        // stops the scroll before the header changes.
        if (!salvar(*arqPromoDet_))
            Abort();
    };
    arqPromo_->afterScroll = [this](Dataset&) { lerItens(); };
    arqPromoDet_->beforePost = [this](Dataset& d) {
        const CabecalhoPromocao c = cabecalhoAtual();
        const ItemPromocao item{d.fieldByName("recno").asString(), d.fieldByName("codigo").asString(),
                                d.fieldByName("descricao").asString(), d.fieldByName("precovenda").asFloat()};
        // A header without a record number has not been saved and cannot hold items, so the item
        // is refused without calling the routine.
        const QString recno = c.recno.isEmpty() ? QString() : GravarItemPromocao(c, item);
        if (recno.isEmpty()) {
            DbgPromocaoDet->setFocus();
            Abort();
        }
        // The routine has already stored the item; these lines keep the row on screen in step with
        // it. The number is needed later, when the item is deleted by it.
        d.fieldByName("recno").setAsString(recno);
        d.fieldByName("empresa").setAsString(c.empresa);
        d.fieldByName("nomepromocao").setAsString(c.nomePromocao);
        d.fieldByName("datainicio").setAsDate(c.dataInicio);
        d.fieldByName("datafim").setAsDate(c.dataFim);
    };
}

TPromocoesTela::~TPromocoesTela() = default;

// Reads the row as it stands, unsaved typing included, whereas anterior_ holds the stored values.
// With no row the result is blank, and callers recognise that by the empty recno.
CabecalhoPromocao TPromocoesTela::cabecalhoAtual()
{
    Dataset& d = *arqPromo_;
    if (!d.active() || d.isEmpty())
        return {};
    return {d.fieldByName("recno").asString(),        d.fieldByName("empresa").asString().trimmed(),
            d.fieldByName("nomepromocao").asString(), d.fieldByName("datainicio").asDate(),
            d.fieldByName("datafim").asDate(),        d.fieldByName("horainicio").asString(),
            d.fieldByName("horafim").asString()};
}

void TPromocoesTela::seguirSelecao(ctrlTDBGrid* grade, ModeloGradeEditavel* modelo)
{
    QItemSelectionModel* selecao = grade->selectionModel();
    // Moving to another row saves the row being edited; a refused save keeps the cursor on it.
    connect(selecao, &QItemSelectionModel::currentRowChanged, this,
            [grade, modelo, selecao](const QModelIndex& atual, const QModelIndex& anterior) {
                // Also ends the echo between the two connections: a move started by the model
                // comes back here with the row already current.
                if (atual.row() < 0 || atual.row() == modelo->currentRow())
                    return;
                try {
                    // May run a post or a header scroll, whose hooks throw when they refuse. The
                    // exception is caught here because Qt does not support exceptions leaving a
                    // slot.
                    modelo->setCurrentRow(atual.row());
                } catch (const SilentAbort&) {
                    const QSignalBlocker bloqueio(selecao);
                    // Goes back to the row still being edited, in the column the user left. A
                    // previous index that was invalid has column -1, which becomes 0.
                    selecao->setCurrentIndex(
                        modelo->index(modelo->currentRow(), std::max(0, anterior.column())),
                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                    // With the selection's signals blocked the view does not hear of the move
                    // back, so it is repainted by hand.
                    grade->viewport()->update();
                }
            });
    connect(modelo, &DatasetModel::currentRowChanged, selecao, [modelo, selecao](int linha) {
        // The opposite direction, for moves made by the dataset such as an append. Rows out of
        // range and a row already selected are ignored.
        if (linha >= 0 && linha < modelo->rowCount() && selecao->currentIndex().row() != linha)
            selecao->setCurrentIndex(modelo->index(linha, std::max(0, selecao->currentIndex().column())),
                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    });
}

void TPromocoesTela::abrirCabecalhos(const QString& sql)
{
    if (!AbrirSql(*arqPromo_, &QvDbGlobal().Rede, sql))
        return;
    // The model, the hooks and the selection link are set up at the first opening; later calls
    // change the rows alone.
    if (!modeloPromo_) {
        modeloPromo_ = new ModeloGradeEditavel(*arqPromo_, this);
        modeloPromo_->postarAoDigitar = false;
        for (const QString& c : LeituraCabecalho)
            modeloPromo_->somenteLeitura.insert(c);
        modeloPromo_->setColumns(CamposCabecalho, TitulosCabecalho);
        modeloPromo_->aoIniciarEdicao = [this](Dataset& d) {
            // Marks the stored promotion as altered once an existing header starts to be edited. A
            // new header has nothing stored to mark. The stored names are used, since the typed
            // ones may differ from them.
            if (d.state() == Dataset::State::Edit)
                CarimbarAlteracaoPromocao(anterior_.empresa, anterior_.nomePromocao);
        };
        DbgPromocao->setModel(modeloPromo_);
        seguirSelecao(DbgPromocao, modeloPromo_);
        // An hour is stored only when it is one ("HH:MM"); a blank box clears it.
        for (const char* campo : {"horainicio", "horafim"})
            arqPromo_->fieldByName(campo).onSetText = [](Field& f, const QString& t) {
                // Without its colon a blank box leaves nothing, and the hour is cleared. "08:30"
                // is stored, while "25:10" is refused with a message and the field keeps its
                // previous hour.
                QString digitos = t;
                if (digitos.remove(':').trimmed().isEmpty()) {
                    f.clear();
                    return;
                }
                const QTime hora = QTime::fromString(t.trimmed(), "HH:mm");
                if (!hora.isValid()) {
                    MostrarMensagem(NomeUsuario + ", hora inválida (" + t.trimmed() + ") !!!", "Atenção",
                                    "OK", {.cor = Vermelho});
                    return;
                }
                f.setAsString(hora.toString("HH:mm"));
            };
        // Both fields are shown as a date alone, although a save stores the current time in them
        // as well.
        for (const char* campo : {"datacriacao", "dataalteracao"})
            arqPromo_->fieldByName(campo).onGetText = [](Field& f, QString& texto, bool) {
                texto = f.isNull() ? QString() : f.asDate().toString("dd/MM/yyyy");
            };
    }
    arqPromo_->first();
    // Called outright, so that the items and anterior_ match the new list even if first() does not
    // move the cursor.
    lerItens();
}

void TPromocoesTela::lerItens()
{
    const CabecalhoPromocao c = cabecalhoAtual();
    // Whatever header becomes current is recorded here as the stored one. Code that needs a
    // different value in anterior_ has to set it after this call.
    anterior_ = c;
    // A header not yet saved has no items; the impossible condition keeps the grid's columns.
    const QString onde = c.recno.isEmpty()
                             ? QString("1=0")
                             : "empresa=" + ColocarAspas(c.empresa) +
                                   " and nomepromocao=" + ColocarAspas(c.nomePromocao) + " and codigo<>''";
    if (!AbrirSql(*arqPromoDet_, &QvDbGlobal().Rede,
                  "select * from promocoes where " + onde + " order by recno"))
        return;
    // Set up once, like the header's model. Moving between headers then changes only the rows
    // behind it.
    if (!modeloDet_) {
        modeloDet_ = new ModeloGradeEditavel(*arqPromoDet_, this);
        modeloDet_->postarAoDigitar = false;
        modeloDet_->somenteLeitura.insert("descricao");
        modeloDet_->setColumns(CamposItem, TitulosItem);
        // A change to an item marks its promotion as altered too. anterior_ names the header under
        // which the items are stored.
        modeloDet_->aoIniciarEdicao = [this](Dataset& d) {
            if (d.state() == Dataset::State::Edit)
                CarimbarAlteracaoPromocao(anterior_.empresa, anterior_.nomePromocao);
        };
        DbgPromocaoDet->setModel(modeloDet_);
        seguirSelecao(DbgPromocaoDet, modeloDet_);
        arqPromoDet_->fieldByName("precovenda").onGetText = [](Field& f, QString& texto, bool) {
            texto = f.isNull() ? QString() : TextoFixo(f.asFloat(), 2, 15);
        };
        // A typed code (or supplier code) brings the product of the header's company.
        arqPromoDet_->fieldByName("codigo").onSetText = [this](Field& f, const QString& texto) {
            if (texto.trimmed().isEmpty())
                return;
            ItemPromocao item;
            // An unknown product aborts before any of the three fields changes, so the row keeps
            // its earlier code, description and price.
            if (!ProdutoPromocao(cabecalhoAtual().empresa, texto.trimmed(), item))
                Abort();
            // Stores the code found, not the text typed, so a supplier code is replaced by the
            // product's own. The price filled in below is a proposal and can be retyped.
            f.setAsString(item.codigo);
            arqPromoDet_->fieldByName("descricao").setAsString(item.descricao);
            arqPromoDet_->fieldByName("precovenda").setAsFloat(item.precoVenda);
        };
        arqPromoDet_->fieldByName("precovenda").onSetText = [](Field& f, const QString& texto) {
            f.setAsFloat(PrecoDigitado(texto));
        };
    }
    arqPromoDet_->first();
}

void TPromocoesTela::FormCreate()
{
    // Starts with the 50 headers created last, so that a long history does not slow the opening.
    // FiltroAnularClick reads the headers without this limit.
    abrirCabecalhos("select * from promocoes where " + SoCabecalhos +
                    " order by dataCriacao desc limit 0,50");
    // Runs after the opening, because the columns come from the models created there.
    FormatarTitulosGrade(DbgPromocao, QColor(0, 0, 128), Qt::white, 0);
    FormatarTitulosGrade(DbgPromocaoDet, QColor(0, 0, 128), Qt::white, 0);
}

void TPromocoesTela::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // Starts on the header grid, which also makes the headers the target of "Incluir" and
    // "Excluir".
    DbgPromocao->setFocus();
}

// True means that nothing was pending or that the post went through; false means that a hook
// refused it and the row is still being edited. Other exceptions pass on to the caller.
bool TPromocoesTela::salvar(Dataset& d)
{
    const auto estado = d.active() ? d.state() : Dataset::State::Inactive;
    if (estado != Dataset::State::Edit && estado != Dataset::State::Insert)
        return true;
    try {
        d.post();
    } catch (const SilentAbort&) {
        return false;
    }
    return true;
}

bool TPromocoesTela::temItens()
{
    const CabecalhoPromocao c = cabecalhoAtual();
    // Searches by the stored company and name, because the items still carry those while the
    // header is being retyped. One row is enough to answer.
    return !c.recno.isEmpty() &&
           !PrimeiroCampoSql("select recno from promocoes where empresa=" + ColocarAspas(anterior_.empresa) +
                                 " and nomepromocao=" + ColocarAspas(anterior_.nomePromocao) +
                                 " and codigo<>'' limit 1",
                             &QvDbGlobal().Rede)
                .isEmpty();
}

void TPromocoesTela::irParaColuna(ctrlTDBGrid* grade, const QString& campo)
{
    // Both grids receive this kind of model at their first opening, so the method must not be
    // called earlier.
    auto* modelo = static_cast<ModeloGradeEditavel*>(grade->model());
    const int coluna = (grade == DbgPromocao ? CamposCabecalho : CamposItem).indexOf(campo);
    grade->setFocus();
    // In the header grid "nomepromocao" is column 3. The lower limits turn a missing current row
    // or an unknown field into 0.
    grade->setCurrentIndex(modelo->index(std::max(0, modelo->currentRow()), std::max(0, coluna)));
}

void TPromocoesTela::DbgPromocaoEnter()
{
    // The flag keeps the last grid entered. As the command buttons take no focus, a click on one
    // leaves it as it was.
    alvoItens_ = false;
}

void TPromocoesTela::DbgPromocaoDetEnter()
{
    // The header was saved as its grid was left; "Incluir" saves it again before an item.
    alvoItens_ = true;
}

void TPromocoesTela::BtIncluirClick()
{
    if (!alvoItens_) {
        // A header still being edited is saved first; if it is refused, no new row is added.
        if (!salvar(*arqPromo_))
            return;
        arqPromo_->append();
        irParaColuna(DbgPromocao, "empresa");
        const QString empresa = EscolherEmpresa ? EscolherEmpresa() : QString();
        if (empresa.isEmpty()) {
            // Without a company there is no promotion, so the row just appended is taken away
            // again.
            arqPromo_->cancel();
            return;
        }
        arqPromo_->fieldByName("empresa").setAsString(empresa);
        arqPromo_->fieldByName("operador").setAsString(NomeUsuario);
        arqPromo_->fieldByName("datacriacao").setAsDate(QDate::currentDate());
        // The new row has no record number, so this empties the item grid. It also copies the
        // half-filled row into anterior_.
        lerItens();
        // Must follow lerItens, which has just filled it. A blank previous header tells the save
        // that this promotion is new and not a renamed one.
        anterior_ = {};
        irParaColuna(DbgPromocao, "nomepromocao");
        return;
    }
    // The header goes first, because an item's save needs the header's record number.
    if (!salvar(*arqPromo_) || !salvar(*arqPromoDet_))
        return;
    const CabecalhoPromocao c = cabecalhoAtual();
    // Reached when there is no header at all, so there is nothing to attach an item to.
    if (c.recno.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", defina antes a promoção !!!", "Atenção", "OK", {.cor = Vermelho});
        irParaColuna(DbgPromocao, "empresa");
        return;
    }
    arqPromoDet_->last();
    arqPromoDet_->append();
    arqPromoDet_->fieldByName("empresa").setAsString(c.empresa);
    arqPromoDet_->fieldByName("nomepromocao").setAsString(c.nomePromocao);
    arqPromoDet_->fieldByName("datainicio").setAsDate(c.dataInicio);
    arqPromoDet_->fieldByName("datafim").setAsDate(c.dataFim);
    irParaColuna(DbgPromocaoDet, "codigo");
}

bool TPromocoesTela::BtGravarClick()
{
    // The header is saved before the item that depends on it. If it is refused, the item is not
    // tried and stays pending.
    return salvar(*arqPromo_) && salvar(*arqPromoDet_);
}

void TPromocoesTela::BtCancelarClick()
{
    // The item is dropped first, so that beforeScroll has nothing left to save should cancelling
    // the header move the cursor.
    arqPromoDet_->cancel();
    if (arqPromo_->active())
        arqPromo_->cancel();
}

void TPromocoesTela::BtExcluirClick()
{
    Dataset& alvo = alvoItens_ ? *arqPromoDet_ : *arqPromo_;
    if (!alvo.active() || alvo.isEmpty()) {
        MostrarMensagem(NomeUsuario + " não existem dados para excluir !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    if (alvo.state() == Dataset::State::Insert) {
        alvo.cancel(); // a row never saved goes without asking
        return;
    }
    // Drops unsaved typing, so the question names the row as stored and the right record is
    // deleted.
    alvo.cancel();
    const QString nome = alvoItens_ ? alvo.fieldByName("descricao").asString() : anterior_.nomePromocao;
    if (MostrarMensagem(NomeUsuario + ", deseja excluir " + nome + " ?", "Responda-me", "?") != "SIM")
        return;
    if (alvoItens_) {
        // The row leaves the grid after the database has deleted it. The dataset is read-only and
        // removes it from the list alone.
        if (ExcluirItemPromocao(alvo.fieldByName("recno").asString()))
            alvo.remove();
        return;
    }
    if (!ExcluirPromocao(anterior_))
        return;
    arqPromoDet_->cancel(); // an item still being typed goes with its promotion
    alvo.remove();
    // Reads the items of the header now current and refreshes anterior_, which would otherwise
    // still describe the deleted promotion.
    lerItens();
}

void TPromocoesTela::FiltroOffClick()
{
    PnFiltro->show();
    DbgPromocao->setFocus();
}

void TPromocoesTela::FiltroSigaClick()
{
    // A header being edited is saved before the list is read again, or stays when refused.
    if (!BtGravarClick())
        return;
    // The first pair of dates bounds the promotion's start and the second its end. A null date
    // stands for a bound left empty.
    abrirCabecalhos("select * from promocoes where " +
                    CondicaoFiltroPromocao(EdtNomePromocao->text(), DataDoFiltro(InicioPromo),
                                           DataDoFiltro(FimPromo), DataDoFiltro(InicioPromoB),
                                           DataDoFiltro(FimPromoB)));
    PnFiltro->hide();
    DbgPromocao->setFocus();
}

void TPromocoesTela::FiltroAnularClick()
{
    if (!BtGravarClick())
        return;
    // Lists all headers again. The filter boxes keep their text for the next time the panel is
    // opened.
    abrirCabecalhos("select * from promocoes where " + SoCabecalhos);
    PnFiltro->hide();
    DbgPromocao->setFocus();
}

void TPromocoesTela::SaidaGeralClick()
{
    close();
}

void TPromocoesTela::EmpresaF3()
{
    // Items are found by company and name, so changing the company of a header that has some would
    // separate them from it.
    if (temItens()) {
        MostrarMensagem("Não é possivel mudar a empresa quando tem itens associados a promoção!", "Erro",
                        "OK", {.cor = Vermelho});
        return;
    }
    if (!arqPromo_->active() || arqPromo_->isEmpty())
        return;
    // The choice changes only the row being edited. It is stored when the header is posted, and
    // until then anterior_ still holds the old company.
    arqPromo_->edit();
    const QString empresa = EscolherEmpresa ? EscolherEmpresa() : QString();
    if (!empresa.isEmpty())
        arqPromo_->fieldByName("empresa").setAsString(empresa);
}

void TPromocoesTela::ProdutoF3()
{
    const auto estado = arqPromoDet_->active() ? arqPromoDet_->state() : Dataset::State::Inactive;
    // F3 changes the code only on a row already being typed or edited; on a row at rest it does
    // nothing.
    if (estado != Dataset::State::Edit && estado != Dataset::State::Insert)
        return;
    // The active products of the header's company that are sold: neither fixed assets nor
    // consumables.
    const QString codigo = AbrirAjudaF3(
        "estoque", "rede", "Descricao", "Codigo", "precovenda", "Produtos", 300, 90, 90, 500, {}, "Codigo",
        "where empresa=" + ColocarAspas(cabecalhoAtual().empresa) +
            " and (ativo<>'N' or ativo is null) and tipoproduto<>'Patrimônio' and tipoproduto<>'Consumo'",
        DbgPromocaoDet, {}, true, {}, {});
    if (codigo.isEmpty())
        return;
    try {
        arqPromoDet_->fieldByName("codigo").setAsString(codigo);
    } catch (const SilentAbort&) {
    }
}

void TPromocoesTela::enterNaGrade(ctrlTDBGrid* grade)
{
    const QModelIndex atual = grade->currentIndex();
    const int ultima = grade->model()->columnCount() - 1;
    // Enter moves one column to the right, and the last column saves. In the item grid that is
    // codigo, descricao, then precovenda, where the row is stored.
    if (atual.column() < ultima) {
        grade->setCurrentIndex(atual.sibling(std::max(0, atual.row()), atual.column() + 1));
        return;
    }
    grade->setCurrentIndex(atual.sibling(std::max(0, atual.row()), 0));
    if (grade == DbgPromocao) {
        // A refused header keeps the user in the header grid, since beforePost has put the focus
        // there.
        if (!salvar(*arqPromo_))
            return;
        DbgPromocaoDet->setFocus();
        // Called outright because setFocus brings no FocusIn while the window is inactive, and
        // "Incluir" would then still act on the headers.
        DbgPromocaoDetEnter();
        return;
    }
    // The last column of an item saves it and starts the next one.
    if (salvar(*arqPromoDet_))
        BtIncluirClick();
}

bool TPromocoesTela::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbgPromocao || objeto == DbgPromocaoDet) {
        auto* grade = static_cast<ctrlTDBGrid*>(objeto);
        // A message box or a lookup opening moves the focus out of the window, not to another
        // control of it: that neither enters nor leaves a grid.
        const bool naJanela = (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) &&
                              static_cast<QFocusEvent*>(evento)->reason() != Qt::ActiveWindowFocusReason &&
                              static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason;
        // During FocusOut this is the widget taking over. The grid itself, or a child of it such
        // as a cell editor, does not count as leaving, and neither does an empty focus.
        QWidget* foco = QApplication::focusWidget();
        if (naJanela && evento->type() == QEvent::FocusIn) {
            if (grade == DbgPromocao)
                DbgPromocaoEnter();
            else
                DbgPromocaoDetEnter();
        } else if (naJanela && evento->type() == QEvent::FocusOut && grade == DbgPromocao && foco &&
                   foco != DbgPromocao && !DbgPromocao->isAncestorOf(foco)) {
            // The result needs no test: when the save is refused, beforePost itself brings the
            // focus back to the header grid.
            salvar(*arqPromo_); // leaving the header grid saves the header being edited
        } else if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Insert)
                return true; // rows are added by "Incluir" only
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                enterNaGrade(grade);
                return true;
            }
            if (tecla == Qt::Key_F3) {
                // F3 opens a lookup in two places, the company of a header and the code of an
                // item. In the other columns the key is swallowed without effect.
                const QString campo = grade->nomeCampo(grade->currentIndex().column()).toLower();
                if (grade == DbgPromocao && campo == "empresa")
                    EmpresaF3();
                else if (grade == DbgPromocaoDet && campo == "codigo")
                    ProdutoF3();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void AbrirPromocoes()
{
    // One window at a time: a second call brings the open one to the front with its filter and
    // unsaved typing intact.
    if (JanelaPromocoes) {
        JanelaPromocoes->showMaximized();
        JanelaPromocoes->raise();
        JanelaPromocoes->activateWindow();
        return;
    }
    JanelaPromocoes = new TPromocoesTela;
    // Comes before the window is shown, so that the focus set in showEvent lands on a grid that
    // already has its rows.
    JanelaPromocoes->FormCreate();
    JanelaPromocoes->showMaximized();
}
