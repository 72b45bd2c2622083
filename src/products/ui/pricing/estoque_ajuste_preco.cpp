/*
 * Runs a modal screen that gathers new sale prices for one company's products in a work table and
 * applies them in one go. Rows enter through a look-up followed by a price, or in bulk through the
 * capture panel, and prices can be retyped in the grid. abrirLista rereads them by the range and
 * order kept in the object, which also decide what gets applied. A dataset hook refuses a price
 * not above zero with a silent abort, which the saving methods catch. While the grid holds rows,
 * their company is the one the combo must show.
 */
#include "products/ui/pricing/estoque_ajuste_preco.h"

#include "products/pricing/ajuste_preco.h"

#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "registries/ui/cores_grade.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/f3_combo_sql.h"
#include "widgets/form_routines.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The order matters: a click on a title turns its position into the sort field through this list,
// and the entries before ColunaPrecoNovo become read-only. TitulosAjustePreco follows the same
// order.
const QStringList ColunasAjustePreco{"Codigo", "Descricao", "CodigoFornecedor", "precoatual", "preconovo"};
const QStringList TitulosAjustePreco{"Código", "Descrição [ F3 ]", "Código Fábrica", "R$ atual", "R$ novo"};
// Position of "preconovo" in ColunasAjustePreco. The read-only split, the cell colours, the Enter
// walk and the return to a refused price rest on it, so it moves when the list changes.
const int ColunaPrecoNovo = 4;

// White rows, silver read-only columns and the focused cell yellow.
class CoresAjustePreco : public CoresGrade
{
public:
    using CoresGrade::CoresGrade;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* grade = qobject_cast<const QAbstractItemView*>(option.widget);
        // Both tests are needed: the current index outlives the focus, so without hasFocus the
        // cell would stay yellow while the user types in an entry box.
        const bool focada = grade && grade->hasFocus() && grade->currentIndex() == index;
        // An odd row number is the one CorCelulaCadastro leaves without the alternate colour.
        pintar(painter, option, index, CorCelulaCadastro(1, false, index.column() != ColunaPrecoNovo, focada),
               focada);
    }
};

// Shared by the grid's price columns and the "R$ Atual" box, so the same price reads alike in
// both.
QString DinheiroAjuste(double valor)
{
    return TextoFixo(valor, 2, 15);
}

// A key press of "." in a price box types the decimal comma instead.
bool VirgulaNoLugarDoPonto(QObject* objeto, QEvent* evento)
{
    // The typed text is compared, not the key code, so the point of the numeric keypad counts as
    // well. False lets the caller go on testing the key.
    if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->text() != ".")
        return false;
    // This event passes through the same event filter again, but its text is now ",", so the test
    // above lets it through to the box instead of looping.
    QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, static_cast<QKeyEvent*>(evento)->modifiers(), ",");
    QApplication::sendEvent(objeto, &virgula);
    // True makes the filter swallow the original point; otherwise the box would receive both
    // characters.
    return true;
}

// Takes two grid rows, the label at linha and the box below it. A panel that starts at row 1
// therefore fills rows 1 and 2, which leaves row 3 for its buttons.
QLineEdit* CampoRotulado(QGridLayout* g, int linha, int coluna, const QString& rotulo, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    g->addWidget(new QLabel(rotulo, pai), linha, coluna);
    g->addWidget(e, linha + 1, coluna);
    return e;
}

// A hidden panel of labelled fields in one row under its title, with "Executar" and "Saída".
struct PainelAjuste
{
    // The pointers own nothing: Qt frees the fields and buttons as children of the panel, so the
    // struct can be copied and dropped once the pointers are taken out.
    QFrame* painel;
    QList<QLineEdit*> campos;
    QPushButton *executar, *saida;
};

// The fields come back in the order of rotulos, and the constructor picks them by index, so
// reordering the labels there means reordering the assignments too.
PainelAjuste MontarPainelAjuste(QWidget* pai, const QString& titulo, const QStringList& rotulos)
{
    PainelAjuste p;
    p.painel = new QFrame(pai);
    p.painel->setFrameShape(QFrame::Box);
    auto* g = new QGridLayout(p.painel);
    const int n = int(rotulos.size());
    g->addWidget(new QLabel(titulo, p.painel), 0, 0, 1, n);
    for (int i = 0; i < n; ++i)
        p.campos << CampoRotulado(g, 1, i, rotulos[i], p.painel);
    p.executar = new QPushButton("Executar", p.painel);
    p.saida = new QPushButton("Saída", p.painel);
    // The buttons sit under the last two fields, so a panel needs at least two labels: four labels
    // put them in columns 2 and 3, five in columns 3 and 4.
    g->addWidget(p.executar, 3, n - 2);
    g->addWidget(p.saida, 3, n - 1);
    p.painel->hide();
    return p;
}

} // namespace

// Builds and wires the widgets without reading data. The grid has no model until the first
// successful abrirLista, which Carregar calls.
TEstoqueAjustePreco::TEstoqueAjustePreco(QWidget* parent) : QDialog(parent)
{
    setObjectName("EstoqueAjustePreco");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* principal = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel("Empresa", this));
    CbEmpresa = new QComboBox(this);
    CbEmpresa->setMinimumWidth(160);
    barra->addWidget(CbEmpresa);
    const auto botao = [&](const QString& texto, const QString& dica) {
        return BotaoNaBarra(barra, this, texto, dica);
    };
    Captura = botao("Capturar", "Capturar o arquivo de Estoque");
    Busca = botao("Localizar", "Localizar produto");
    Limpar = botao("Limpar", "Apagar todos os registros");
    Excluir = botao("Excluir", "Excluir");
    Cancelar = botao("Cancelar", "desfazer última alteração antes de gravar");
    Gravar = botao("Gravar", "Gravar");
    AjusteSiga = botao("Siga", "Executar");
    AjusteSaida = botao("Saída", "Saída");
    barra->addStretch();
    principal->addLayout(barra);

    auto* entrada = new QGridLayout;
    EdCodigo = CampoRotulado(entrada, 0, 0, "Código do Produto [ F3 ]", this);
    EdDescricao = CampoRotulado(entrada, 0, 1, "Descrição [ F3 ]", this);
    EdPrecoAtual = CampoRotulado(entrada, 0, 2, "R$ Atual", this);
    EdPrecoNovo = CampoRotulado(entrada, 0, 3, "R$ Novo", this);
    EdDescricao->setReadOnly(true);
    EdPrecoAtual->setReadOnly(true);
    entrada->setColumnStretch(1, 1);
    principal->addLayout(entrada);

    const PainelAjuste captura = MontarPainelAjuste(this, "Capturar produtos cadastro estoque",
                                                    {"Grupo", "Sub Grupo", "Fornecedor", "Descrição"});
    PnCaptura = captura.painel;
    CapturaGrupo = captura.campos[0];
    CapturaSubGrupo = captura.campos[1];
    CapturaFornecedor = captura.campos[2];
    CapturaDescricao = captura.campos[3];
    SigaFornecedor = captura.executar;
    SaidaFornecedor = captura.saida;
    principal->addWidget(PnCaptura);
    const PainelAjuste busca = MontarPainelAjuste(
        this, "Localizar produto", {"Código", "Ítem número", "Descrição", "Ítem inicial", "Ítem final"});
    PnBusca = busca.painel;
    BuscaCodigo = busca.campos[0];
    BuscaNumero = busca.campos[1];
    BuscaDescricao = busca.campos[2];
    BuscaInicial = busca.campos[3];
    BuscaFinal = busca.campos[4];
    BuscaSiga = busca.executar;
    BuscaSaida = busca.saida;
    principal->addWidget(PnBusca);

    DbgEspecial = new ctrlTDBGrid(this);
    DbgEspecial->setItemDelegate(new CoresAjustePreco(DbgEspecial, {}, {}));
    principal->addWidget(DbgEspecial, 1);
    LbRodape = new QLabel(this);
    principal->addWidget(LbRodape);
    AjustarTela(this);
    resize(900, 560);

    // Enter belongs to the fields here, never to a default button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    connect(Captura, &QPushButton::clicked, this, &TEstoqueAjustePreco::CapturaClick);
    connect(Busca, &QPushButton::clicked, this, &TEstoqueAjustePreco::BuscaClick);
    connect(Limpar, &QPushButton::clicked, this, &TEstoqueAjustePreco::LimparClick);
    connect(Excluir, &QPushButton::clicked, this, &TEstoqueAjustePreco::ExcluirClick);
    connect(Cancelar, &QPushButton::clicked, this, &TEstoqueAjustePreco::CancelarClick);
    connect(Gravar, &QPushButton::clicked, this, &TEstoqueAjustePreco::GravarClick);
    connect(AjusteSiga, &QPushButton::clicked, this, &TEstoqueAjustePreco::AjusteSigaClick);
    connect(AjusteSaida, &QPushButton::clicked, this, &TEstoqueAjustePreco::AjusteSaidaClick);
    connect(SigaFornecedor, &QPushButton::clicked, this, &TEstoqueAjustePreco::SigaFornecedorClick);
    connect(SaidaFornecedor, &QPushButton::clicked, this, [this] {
        PnCaptura->hide();
        DbgEspecial->setFocus();
    });
    connect(BuscaSiga, &QPushButton::clicked, this, &TEstoqueAjustePreco::BuscaSigaClick);
    connect(BuscaSaida, &QPushButton::clicked, this, [this] { PnBusca->hide(); });
    // This signal also fires when code changes the index, which is why Carregar and
    // CbEmpresaChange raise trocandoEmpresa_ around their own changes.
    connect(CbEmpresa, &QComboBox::currentIndexChanged, this, [this] { CbEmpresaChange(); });
    connect(DbgEspecial->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TEstoqueAjustePreco::DbgEspecialTitleClick);
    // textEdited fires for typing but not for clear(), so the clearing done in limpaBusca does not
    // call it again for the other boxes.
    for (QLineEdit* e : {BuscaCodigo, BuscaNumero, BuscaDescricao, BuscaInicial, BuscaFinal})
        connect(e, &QLineEdit::textEdited, this, [this, e] { limpaBusca(e); });
    for (QObject* o :
         std::initializer_list<QObject*>{EdCodigo, EdDescricao, EdPrecoNovo, DbgEspecial, CapturaDescricao,
                                         CapturaGrupo, CapturaSubGrupo, CapturaFornecedor})
        o->installEventFilter(this);
    // Marks the widgets whose Enter key eventFilter handles itself; the grid gets the same mark
    // below.
    for (QLineEdit* e : {EdCodigo, EdDescricao, EdPrecoNovo, CapturaDescricao})
        e->setProperty("enterProprio", true);
    DbgEspecial->setProperty("enterProprio", true);

    ajustePreco_ = std::make_unique<Dataset>(&QvDbGlobal().Local);
    // Runs on a post whichever way it was started, so the grid, "Gravar" and "Siga" share this one
    // price rule.
    ajustePreco_->beforePost = [this](Dataset& d) {
        if (d.fieldByName("preconovo").asFloat() > 0)
            return;
        // recNo counts from 1 and model rows from 0, so record 3 is row 2. The cursor goes to the
        // price cell before the message, to show which row is meant.
        DbgEspecial->setCurrentIndex(DbgEspecial->model()->index(d.recNo() - 1, ColunaPrecoNovo));
        MostrarMensagem(NomeUsuario + ", preço novo não pode ser menor ou igual a zero !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        // The refused value is dropped rather than left pending: the row keeps its last price.
        d.cancel();
        // Stops the post by throwing SilentAbort. GravarClick and AjusteSigaClick catch it, and
        // need no message of their own.
        Abort();
    };
}

// Defined here because the header only forward-declares Dataset, and unique_ptr needs the full
// type to delete it.
TEstoqueAjustePreco::~TEstoqueAjustePreco() = default;

void TEstoqueAjustePreco::abrirLista(const QString& ordem)
{
    // Kept so that later rereads and the applying of the prices use the order on screen. faixa_
    // persists in the same way until "Limpar" empties it or a range search replaces it.
    ordem_ = ordem;
    if (!AbrirSql(*ajustePreco_, &QvDbGlobal().Local,
                  "select * from " + NomeTabelaAjustePreco() +
                      (faixa_.isEmpty() ? QString() : " where " + faixa_) + OrdemAjustePreco(ordem)))
        return;
    const auto dinheiro = [](Field& f, QString& texto, bool) {
        texto = f.isNull() ? QString() : DinheiroAjuste(f.asFloat());
    };
    ajustePreco_->fieldByName("precoatual").onGetText = dinheiro;
    ajustePreco_->fieldByName("preconovo").onGetText = dinheiro;
    // The typed text becomes a number here, before beforePost judges whether it is above zero.
    ajustePreco_->fieldByName("preconovo").onSetText = [](Field& f, const QString& texto) {
        f.setAsFloat(PrecoDigitado(texto));
    };
    // The model is made once, at the first successful opening. Later openings reuse the same
    // dataset, so the model, its read-only columns and its link to the selection stay in use.
    if (!modelo_) {
        modelo_ = new ModeloGradeEditavel(*ajustePreco_, this);
        // mid(0, 4) takes the first four columns, which leaves "preconovo" as the one the user can
        // type in. The names go into the set in lower case.
        for (const QString& c : ColunasAjustePreco.mid(0, ColunaPrecoNovo))
            modelo_->somenteLeitura.insert(c.toLower());
        modelo_->setColumns(ColunasAjustePreco, TitulosAjustePreco);
        DbgEspecial->setModel(modelo_);
        modelo_->followSelection(DbgEspecial->selectionModel());
    }
    ajustePreco_->first();
}

// Reads the company of the current row. An empty result means that no row is shown, which the
// callers take as leave to use another company.
QString TEstoqueAjustePreco::empresaDaLista()
{
    if (!ajustePreco_->active() || ajustePreco_->isEmpty())
        return {};
    return ajustePreco_->fieldByName("Empresa").asString();
}

void TEstoqueAjustePreco::Carregar()
{
    setWindowTitle(" Ajuste de preço de produtos");
    // Opened before the combo is filled, because the company of the listed rows decides which
    // entry is selected below.
    abrirLista("recno desc");
    FormatarTitulosGrade(DbgEspecial, QColor(0, 0, 128), Qt::white, 0);
    // Filling the combo and choosing an entry both change its index. Without the flag,
    // CbEmpresaChange would treat that as the user switching company.
    trocandoEmpresa_ = true;
    CarregarCombo(CbEmpresa, nullptr, "empresa", "descricao", {}, {}, false, true);
    QString empresa = empresaDaLista();
    if (empresa.isEmpty()) {
        EstadoVariaveis().DefineEmpresaPadrao();
        empresa = EmpresaPadrao;
    }
    // findText gives -1 for a company that is not in the combo, which leaves nothing selected;
    // SigaFornecedorClick then asks for a company before it captures.
    CbEmpresa->setCurrentIndex(CbEmpresa->findText(empresa));
    trocandoEmpresa_ = false;
    LbRodape->setText("ao final dos lançamentos click em siga para executar a alteração de preço !!!");
    LbRodape->setStyleSheet("color: rgb(0,0,128)");
    EdCodigo->setFocus();
}

void TEstoqueAjustePreco::MostraAjuste()
{
    Carregar();
    ExecModal(*this);
}

void TEstoqueAjustePreco::limparEntrada()
{
    for (QLineEdit* e : {EdCodigo, EdDescricao, EdPrecoAtual, EdPrecoNovo})
        e->clear();
    // Dropping the product along with the boxes matters: IncluirEntrada tests its recno, so a
    // price typed after this is refused until another product is looked up.
    produto_ = {};
}

bool TEstoqueAjustePreco::PegaPreco()
{
    ProdutoAjustePreco achado;
    // A failed look-up leaves no product behind for a price confirmed afterwards.
    produto_ = {};
    if (!BuscarProdutoPreco(EdCodigo->text().trimmed(), CbEmpresa->currentText(), achado)) {
        EdCodigo->setFocus();
        return false;
    }
    produto_ = achado;
    EdDescricao->setText(achado.descricao);
    EdPrecoAtual->setText(DinheiroAjuste(achado.precoVenda));
    // Emptied so that a price typed for the previous product cannot be confirmed for this one.
    EdPrecoNovo->clear();
    EdPrecoNovo->setFocus();
    return true;
}

bool TEstoqueAjustePreco::IncluirEntrada()
{
    // An empty recno means that no look-up has succeeded since the entry was last cleared. The
    // text in the code box alone does not count.
    if (produto_.recno.isEmpty()) {
        MostrarMensagem(NomeUsuario + ", informe um produto antes do preço novo !!!", "Atenção", "OK",
                        {.cor = Vermelho});
        EdCodigo->setFocus();
        return false;
    }
    // On refusal the boxes and the product stay as they are, so the user can correct the price and
    // press Enter again.
    if (!IncluirAjustePreco(CbEmpresa->currentText(), produto_, EdPrecoNovo->text())) {
        EdPrecoNovo->setFocus();
        return false;
    }
    abrirLista("recno desc");
    limparEntrada();
    EdCodigo->setFocus();
    return true;
}

void TEstoqueAjustePreco::ajudaProduto()
{
    // Cleared before the list opens, so leaving it without a choice also leaves no earlier product
    // ready for a price.
    limparEntrada();
    // Offers the selected company's active products. The explicit null test is needed because in
    // SQL a null compared with <>'N' is not true, and those rows would drop out.
    const QString codigo = AbrirAjudaF3("estoque", "rede", "Descricao", "precovenda", "Codigo",
                                        "Descrição dos Produtos", 300, 90, 90, 500, {}, "Codigo",
                                        "where empresa=" + ColocarAspas(CbEmpresa->currentText()) +
                                            " and (ativo<>'N' or ativo is null)",
                                        nullptr, {}, true, {}, {});
    if (codigo.isEmpty())
        return;
    EdCodigo->setText(codigo);
    // A chosen code takes the same path as a typed one, so the same checks decide whether the
    // product can be adjusted.
    PegaPreco();
}

void TEstoqueAjustePreco::CapturaClick()
{
    PnBusca->hide();
    PnCaptura->show();
    // Focusing this box triggers the FocusIn branch of eventFilter, which opens the list of groups
    // straight away.
    CapturaGrupo->setFocus();
}

void TEstoqueAjustePreco::BuscaClick()
{
    PnCaptura->hide();
    PnBusca->show();
    BuscaCodigo->setFocus();
}

void TEstoqueAjustePreco::LimparClick()
{
    if (MostrarMensagem(NomeUsuario + ", deseja excluir todos os registros desse ajuste ?", "Responda-me",
                        "?") != "SIM")
        return;
    // Has no condition, so rows outside the range shown go too. The range is then dropped, and the
    // empty list lets the user pick another company.
    ExecutaSql("delete from " + NomeTabelaAjustePreco(), &QvDbGlobal().Local, true);
    faixa_.clear();
    abrirLista("codigo");
}

void TEstoqueAjustePreco::ExcluirClick()
{
    if (!ajustePreco_->active() || ajustePreco_->isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + ", deseja Excluir este Registro ?", "Responda-me", "?") != "SIM")
        return;
    // Takes the row off the adjustment list; the product itself is not touched.
    ajustePreco_->remove();
}

void TEstoqueAjustePreco::CancelarClick()
{
    if (ajustePreco_->active())
        ajustePreco_->cancel();
}

void TEstoqueAjustePreco::GravarClick()
{
    try {
        if (ajustePreco_->active())
            ajustePreco_->post();
    } catch (const SilentAbort&) {
    }
}

void TEstoqueAjustePreco::AjusteSigaClick()
{
    const auto estado = ajustePreco_->active() ? ajustePreco_->state() : Dataset::State::Inactive;
    // AplicarAjustePreco is given a range and an order, not the dataset, so a row still being
    // edited has to be settled before the call.
    if (estado == Dataset::State::Edit || estado == Dataset::State::Insert) {
        try {
            // A pending row without a description has no product behind it and is dropped instead
            // of posted.
            if (ajustePreco_->fieldByName("Descricao").asString().isEmpty())
                ajustePreco_->cancel();
            else
                ajustePreco_->post();
        } catch (const SilentAbort&) {
            // The price was refused and the user has been told; nothing is applied and the screen
            // stays open.
            return;
        }
    }
    // The rows shown are the rows applied, in the order shown: a range of items applies that
    // range only, and the rest stays listed for later.
    if (!AplicarAjustePreco(faixa_, ordem_)) {
        // Nothing was written and the list is whole: show it again for the user to mend.
        abrirLista(ordem_);
        return;
    }
    AjusteSaidaClick();
}

void TEstoqueAjustePreco::AjusteSaidaClick()
{
    // Gives up an edit in progress instead of saving it. Rows already posted stay in the work
    // table and are listed again at the next opening.
    if (ajustePreco_->active())
        ajustePreco_->cancel();
    PnCaptura->hide();
    PnBusca->hide();
    ajustePreco_->close();
    close();
}

void TEstoqueAjustePreco::SigaFornecedorClick()
{
    const QString empresa = CbEmpresa->currentText();
    if (empresa.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", você deve definir qual a empresa que quer fazer ajuste !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        CbEmpresa->setFocus();
        return;
    }
    // The supplier comes first here, unlike in the panel, where the group does.
    const QString condicao = CondicaoCapturaPreco(CapturaFornecedor->text(), CapturaGrupo->text(),
                                                  CapturaSubGrupo->text(), CapturaDescricao->text());
    // A negative result is a failure and keeps the panel open with what was typed. Zero rows is
    // not a failure: the panel closes and the list is read again.
    if (CapturarAjustePreco(empresa, condicao) < 0)
        return;
    PnCaptura->hide();
    abrirLista(ordem_);
    DbgEspecial->setFocus();
}

// Keeps a single kind of search filled in. Typing in BuscaCodigo empties the other four boxes,
// while typing in BuscaFinal spares BuscaInicial, since the two bounds form one range.
void TEstoqueAjustePreco::limpaBusca(QLineEdit* digitado)
{
    const bool faixa = digitado == BuscaInicial || digitado == BuscaFinal;
    for (QLineEdit* e : {BuscaCodigo, BuscaNumero, BuscaDescricao, BuscaInicial, BuscaFinal}) {
        const bool daFaixa = e == BuscaInicial || e == BuscaFinal;
        if (e != digitado && !(faixa && daFaixa))
            e->clear();
    }
}

// Returns false in every case; the callers cast it to void so that they can report and leave in
// one statement.
bool TEstoqueAjustePreco::buscaFalhou(QLineEdit* campo, const QString& oque)
{
    MostrarMensagem(NomeUsuario + ", " + oque + " [" + campo->text() + "] não encontrado verifique !!!",
                    "Atenção", "OK", {.cor = Vermelho});
    campo->setFocus();
    return false;
}

void TEstoqueAjustePreco::BuscaSigaClick()
{
    // The first filled box wins, in the order number, code, description. These three move the
    // cursor within the rows already loaded, whereas the last branch reads the list again.
    if (!BuscaNumero->text().isEmpty()) {
        if (!ajustePreco_->locate({"recno"}, {QString::number(TextoParaInteiro(BuscaNumero->text()))}))
            return (void)buscaFalhou(BuscaNumero, "número do ítem");
    } else if (!BuscaCodigo->text().isEmpty()) {
        if (!ajustePreco_->locate({"codigo"}, {BuscaCodigo->text()}, false))
            return (void)buscaFalhou(BuscaCodigo, "código");
    } else if (!BuscaDescricao->text().isEmpty()) {
        if (!ajustePreco_->locate({"descricao"}, {BuscaDescricao->text()}))
            return (void)buscaFalhou(BuscaDescricao, "descrição");
    } else {
        // The bounds are read as numbers: what is typed never reaches the statement as text.
        QStringList partes;
        if (!BuscaInicial->text().trimmed().isEmpty())
            partes << "recno>=" + QString::number(TextoParaInteiro(BuscaInicial->text()));
        if (!BuscaFinal->text().trimmed().isEmpty())
            partes << "recno<=" + QString::number(TextoParaInteiro(BuscaFinal->text()));
        // Bounds 5 and 12 give "recno>=5 and recno<=12", and 12 alone as the upper bound gives
        // "recno<=12". Two empty boxes give an empty range, which brings the whole list back.
        faixa_ = partes.join(" and ");
        abrirLista("codigo");
    }
    PnBusca->hide();
    DbgEspecial->setFocus();
}

void TEstoqueAjustePreco::CbEmpresaChange()
{
    if (trocandoEmpresa_)
        return;
    const QString daLista = empresaDaLista();
    if (daLista.isEmpty() || daLista == CbEmpresa->currentText()) {
        // A product looked up in the company left behind is not one of the new company.
        limparEntrada();
        return;
    }
    // Putting the old company back fires the change signal again. Without the flag, the nested
    // call would find the companies equal and clear the entry boxes.
    trocandoEmpresa_ = true;
    CbEmpresa->setCurrentIndex(CbEmpresa->findText(daLista));
    trocandoEmpresa_ = false;
    MostrarMensagem(
        "Não é Permitido alterar a empresa enquanto não for feita a conclusão do Ajuste para a empresa "
        "definida. !!!",
        "Atenção", "OK", {.cor = Vermelho});
    DbgEspecial->setFocus();
}

void TEstoqueAjustePreco::DbgEspecialTitleClick(int coluna)
{
    if (coluna < 0 || coluna >= ColunasAjustePreco.size())
        return;
    abrirLista(ColunasAjustePreco[coluna]);
    // The sorted column gets the yellow title, and the others are repainted too, so the previous
    // mark disappears.
    for (int c = 0; c < ColunasAjustePreco.size(); ++c)
        DbgEspecial->setTitulo(c, {.cor = c == coluna ? QColor(Qt::yellow) : QColor(0, 0, 128),
                                   .corFonte = c == coluna ? QColor(Qt::black) : QColor(Qt::white)});
}

void TEstoqueAjustePreco::abrirCombo(QLineEdit* campo, const QString& tabela, const QString& coluna,
                                     QLineEdit* proximo)
{
    const QPoint baixo = campo->mapToGlobal(QPoint(0, campo->height()));
    try {
        AbrirComboF3(tabela, "rede", coluna, {}, campo->width(), baixo.x(), baixo.y(), campo->height() * 10,
                     campo, true, {}, campo->font().pointSize(), proximo, {}, {}, nullptr, true);
    } catch (const SilentAbort&) {
        // The list is open (or told why not): the entering ends here.
    }
}

bool TEstoqueAjustePreco::eventFilter(QObject* objeto, QEvent* evento)
{
    // Opens the list as the user arrives at a capture box. Focus handed back by a closing popup,
    // or a list that is already open, must not open another one.
    if (evento->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason && !F3ComboSql) {
        if (objeto == CapturaGrupo)
            abrirCombo(CapturaGrupo, "grupo", "descricao", CapturaSubGrupo);
        else if (objeto == CapturaSubGrupo)
            abrirCombo(CapturaSubGrupo, "subgrupo", "descricao", CapturaFornecedor);
        else if (objeto == CapturaFornecedor)
            abrirCombo(CapturaFornecedor, "fornec", "fantasia", CapturaDescricao);
    }
    // Focus events go on to normal handling even after a list was opened; from here on the event
    // is a key press.
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (tecla == Qt::Key_Escape && objeto != CapturaDescricao) {
        AjusteSaidaClick();
        return true;
    }
    if (objeto == EdPrecoNovo && VirgulaNoLugarDoPonto(objeto, evento))
        return true;
    if (tecla == Qt::Key_F3 && (objeto == EdCodigo || objeto == EdDescricao || objeto == DbgEspecial)) {
        ajudaProduto();
        return true;
    }
    if (enter && objeto == EdCodigo) {
        PegaPreco();
        return true;
    }
    if (enter && objeto == EdDescricao) {
        EdCodigo->setFocus();
        return true;
    }
    if (enter && objeto == EdPrecoNovo) {
        IncluirEntrada();
        return true;
    }
    if (enter && objeto == CapturaDescricao) {
        CapturaSubGrupo->setFocus();
        return true;
    }
    if (enter && objeto == DbgEspecial) {
        const QModelIndex atual = DbgEspecial->currentIndex();
        // Enter walks along the row: from column 1 it goes to 2, and at the price in column 4 it
        // saves the row and returns to column 0.
        if (atual.column() < ColunaPrecoNovo) {
            DbgEspecial->setCurrentIndex(atual.sibling(atual.row(), atual.column() + 1));
        } else {
            GravarClick();
            DbgEspecial->setCurrentIndex(atual.sibling(atual.row(), 0));
        }
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TEstoqueAjustePreco::keyPressEvent(QKeyEvent* evento)
{
    // Reached from widgets without the event filter, such as the search boxes. QDialog's own
    // Escape would hide the screen without cancelling the pending row and closing the dataset.
    if (evento->key() == Qt::Key_Escape) {
        AjusteSaidaClick();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void AbrirAjustePreco()
{
    // The screen can live on the stack because MostraAjuste does not return until the dialog is
    // closed.
    TEstoqueAjustePreco tela;
    tela.MostraAjuste();
}
