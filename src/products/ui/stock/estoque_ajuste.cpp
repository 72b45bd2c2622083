/*
 * Collects a stock count row by row in a local table and then posts it as a stock adjustment. Two
 * tabs, one for typing and one for reading codes, show the same dataset through two models, so
 * only one row can be in edit at a time and it is saved or dropped before the rows are reopened. A
 * typed cell runs the field handlers set in abrirAjuste, which look the product up and fill the
 * row; antesDeGravar checks the row at each post. AjusteSigaClick hands the finished count to
 * PostarAjuste, while leaving through AjusteSaidaClick keeps the saved rows for the next opening.
 */
#include "products/ui/stock/estoque_ajuste.h"

#include "products/grid/distribuicao_grade.h"
#include "products/stock/contagem_coletor.h"
#include "products/stock/leitura_ajuste.h"
#include "products/stock/postagem_ajuste.h"
#include "products/ui/grid/grade_lancamento.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "platform/ui/wait_cursor.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"
#include "widgets/window_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The order here is the column order of both grids, and TitulosContagem must follow it item by
// item. The column constants below are positions in this list: "codigo" is 1, "codigofornecedor" 3
// and "saldodesejado" 4. TeclaEnter also counts from its size, so a new or moved field changes all
// of them.
const QStringList CamposContagem{"recno",         "codigo",     "descricao",        "codigofornecedor",
                                 "saldodesejado", "saldoatual", "saldorecalculado", "saldodiferenca"};
const QStringList TitulosContagem{"Ítem",           "Código",      "Descrição [ F3 ]", "Código Fábrica",
                                  "Saldo Desejado", "Saldo Atual", "Calculado",        "Diferença"};
const int ColunaCodigo = 1, ColunaFabrica = 3, ColunaDesejado = 4;
// The grey of the fields that cannot be typed.
const QColor CinzaContagem{192, 192, 192};

// The counted rows as the grids edit them: a typed cell goes through the field's own handlers
// and the row waits in edit until it is saved; the grey columns are painted silver.
class ModeloContagemAjuste : public DatasetModel
{
public:
    // comCalculado only decides whether the "Calculado" column is painted grey; both grids show
    // the same columns.
    ModeloContagemAjuste(Dataset& dados, bool comCalculado, QObject* pai)
        : DatasetModel(dados, pai), comCalculado_(comCalculado)
    {
        setColumns(CamposContagem, TitulosContagem);
    }

    Qt::ItemFlags flags(const QModelIndex& indice) const override
    {
        Qt::ItemFlags f = DatasetModel::flags(indice);
        const QString campo = CamposContagem.value(indice.column());
        // "Saldo Atual" takes the typing only to say it cannot change.
        if (campo == "codigo" || campo == "codigofornecedor" || campo == "saldodesejado" ||
            campo == "saldoatual")
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        if (papel == Qt::BackgroundRole) {
            const QString campo = CamposContagem.value(indice.column());
            if (campo == "saldoatual" || campo == "saldodiferenca" ||
                (comCalculado_ && campo == "saldorecalculado"))
                return CinzaContagem;
            return QColor(Qt::white);
        }
        if (papel == Qt::ForegroundRole)
            return QColor(Qt::black);
        if (papel == Qt::EditRole) {
            // The editor reads numbers as the screen writes them, with the decimal comma.
            QString texto = DatasetModel::data(indice, Qt::DisplayRole).toString();
            // A numeric field showing 12.5 opens in the editor as 12,5. Text fields are left
            // alone, since a dot in a product code belongs to it.
            const int f = fieldIndex(indice.column());
            if (f >= 0 && const_cast<ModeloContagemAjuste*>(this)->dataset().field(f).isNumeric())
                texto.replace('.', ',');
            return texto;
        }
        return DatasetModel::data(indice, papel);
    }

    // Writes a typed cell into the dataset without posting it, so the row stays in edit until
    // something saves it. False means that the cell cannot be written or that a handler refused
    // the text with a SilentAbort, which must not escape into the view that called.
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override
    {
        if (papel != Qt::EditRole || !indice.isValid() || !hasDataset())
            return false;
        Dataset& d = dataset();
        try {
            // Dataset records count from 1 and model rows from 0, so grid row 0 is record 1. The
            // move is skipped when the record is already current, so typing a second cell does not
            // disturb the row being edited.
            if (d.recNo() != indice.row() + 1)
                d.setRecNo(indice.row() + 1);
            // A row being inserted or already in edit keeps its state; only a row at rest has to
            // be put in edit before a field can change.
            if (d.state() == Dataset::State::Browse)
                d.edit();
            d.field(fieldIndex(indice.column())).setAsString(valor.toString());
        } catch (const SilentAbort&) {
            return false;
        }
        return true;
    }

private:
    bool comCalculado_;
};

// The grid's editor: "." typed in "Saldo Desejado" is the decimal comma, and Enter that closes
// an editor goes on as the grid's own Enter.
class DelegadoContagemAjuste : public QStyledItemDelegate
{
public:
    DelegadoContagemAjuste(TEstoqueAjuste* tela, QObject* pai) : QStyledItemDelegate(pai), tela_(tela) {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // Both properties are read back by the screen: eventFilter turns "." into "," when the
        // first is true, and the closeEditor handler compares the second with the grid's current
        // column to learn whether the grid has moved.
        editor->setProperty("decimalVirgula", indice.column() == ColunaDesejado);
        editor->setProperty("colunaEditada", indice.column());
        editor->installEventFilter(tela_);
        return editor;
    }

private:
    TEstoqueAjuste* tela_;
};

} // namespace

TEstoqueAjuste::TEstoqueAjuste(QWidget* parent) : QDialog(parent)
{
    // The window frees itself when closed, so it has to be created with new, as the window
    // registration does.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(" Ajuste de Estoque");
    auto* raiz = new QVBoxLayout(this);
    PnAjuste = new QWidget(this);
    raiz->addWidget(PnAjuste);
    auto* principal = new QVBoxLayout(PnAjuste);

    auto* barra = new QHBoxLayout;
    const auto botao = [&](const QString& texto, const QString& dica) {
        return BotaoNaBarra(barra, PnAjuste, texto, dica);
    };
    AjusteSiga = botao("Siga", "Executar");
    AjusteSaida = botao("Saída", "Saída ( esc )");
    Preview = botao("Preview", "Pré visualizar impressão");
    Excluir = botao("Excluir", "Excluir");
    Gravar = botao("Salvar", "Salvar registro");
    Incluir = botao("Incluir", "Incluir Novo ( Insert )");
    Cancelar = botao("Cancelar", "desfazer última alteração antes de salvar");
    Busca = botao("Busca", "Localizar produto");
    BtConfig = botao("Config", "Configurar formato arquivo txt para captura");
    Captura = botao("Capturar", "Capturar o arquivo de Estoque");
    Limpar = botao("Limpar", "Apagar todos os registros");
    Importar = botao("Importar", "Importar Txt");
    principal->addLayout(barra);

    auto* linhaEmpresa = new QHBoxLayout;
    auto* rotuloEmpresa = new QLabel("Empresa", PnAjuste);
    rotuloEmpresa->setStyleSheet("background:#000080;color:white;padding:2px 8px;");
    CbEmpresa = new QComboBox(PnAjuste);
    CbEmpresa->setMinimumWidth(220);
    linhaEmpresa->addWidget(rotuloEmpresa);
    linhaEmpresa->addWidget(CbEmpresa);
    linhaEmpresa->addStretch();
    principal->addLayout(linhaEmpresa);

    Pg = new QTabWidget(PnAjuste);
    PgPadrao = new QWidget;
    auto* padrao = new QVBoxLayout(PgPadrao);
    DbgAjuste = new ctrlTDBGrid(PgPadrao);
    padrao->addWidget(DbgAjuste);
    Pg->addTab(PgPadrao, "Padrão");
    PgEspecial = new QWidget;
    auto* especial = new QVBoxLayout(PgEspecial);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(new QLabel("Código do Produto", PgEspecial));
    EdCodigo = new QLineEdit(PgEspecial);
    // Enter here is a reading, not the form's move to the next control.
    EdCodigo->setProperty("enterProprio", true);
    linhaCodigo->addWidget(EdCodigo, 1);
    especial->addLayout(linhaCodigo);
    DbgEspecial = new ctrlTDBGrid(PgEspecial);
    especial->addWidget(DbgEspecial);
    Pg->addTab(PgEspecial, "Concumitante");
    principal->addWidget(Pg, 1);

    PnRodape =
        new QLabel("ao final dos lançamentos click em siga para executar o ajuste de estoque !!!", PnAjuste);
    PnRodape->setStyleSheet("color:#000080;font-weight:bold;");
    principal->addWidget(PnRodape);

    // The count lives in the local database, apart from the shared one that configGeral_ reads,
    // until it is posted.
    ajuste_ = std::make_unique<Dataset>(&QvDbGlobal().Local, "Ajuste");
    configGeral_ = std::make_unique<Dataset>(&QvDbGlobal().Rede, "ConfigGeral");
    for (ctrlTDBGrid* g : {DbgAjuste, DbgEspecial}) {
        g->setItemDelegate(new DelegadoContagemAjuste(this, g));
        g->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
        g->setStyleSheet("QTableView::item:focus{background:yellow;color:black;}");
        g->installEventFilter(this);
        // Pressing Enter in an editor closes it with SubmitModelCache, after the value has been
        // committed. A code typed in column 1 makes preencherPorCodigo move the grid to column 3;
        // 3 differs from 1, so no further step follows. A balance typed in column 4 moves nothing,
        // and TeclaEnter then goes on to column 5. The zero timer lets the editor finish closing
        // before the grid moves.
        connect(g->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                [this, g](QWidget* editor, QAbstractItemDelegate::EndEditHint dica) {
                    // Enter on an editor goes on as the grid's Enter, unless the typed value
                    // already moved the grid.
                    if (dica == QAbstractItemDelegate::SubmitModelCache &&
                        g->currentIndex().column() == editor->property("colunaEditada").toInt())
                        QTimer::singleShot(0, this, [this] { TeclaEnter(); });
                });
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    }
    modeloPadrao_ = new ModeloContagemAjuste(*ajuste_, true, this);
    modeloEspecial_ = new ModeloContagemAjuste(*ajuste_, false, this);
    DbgAjuste->setModel(modeloPadrao_);
    DbgEspecial->setModel(modeloEspecial_);
    modeloPadrao_->followSelection(DbgAjuste->selectionModel());
    modeloEspecial_->followSelection(DbgEspecial->selectionModel());

    // The panels must exist before the window is first resized, because resizeEvent uses their
    // pointers without testing them.
    montarPaineis();
    ligarCampos();
    AjustarTela(this);
    setProperty("semEsc", true); // Esc leaves through "Saída", which drops the row in hand first

    connect(AjusteSiga, &QPushButton::clicked, this, [this] { AjusteSigaClick(); });
    connect(AjusteSaida, &QPushButton::clicked, this, [this] { AjusteSaidaClick(); });
    connect(Preview, &QPushButton::clicked, this, [this] { mostrarPainel(PnImprimir); });
    connect(Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(Gravar, &QPushButton::clicked, this, [this] { GravarClick(); });
    connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(Cancelar, &QPushButton::clicked, this, [this] { CancelarClick(); });
    connect(Busca, &QPushButton::clicked, this, [this] { mostrarPainel(PnBusca); });
    connect(BtConfig, &QPushButton::clicked, this, [this] { abrirConfig(); });
    connect(Captura, &QPushButton::clicked, this, [this] { mostrarPainel(PnCaptura); });
    connect(Limpar, &QPushButton::clicked, this, [this] { LimparClick(); });
    connect(Importar, &QPushButton::clicked, this, [this] { ImportarClick(); });
    connect(CbEmpresa, &QComboBox::currentIndexChanged, this, [this] { CbEmpresaChange(); });
    connect(Pg, &QTabWidget::currentChanged, this, [this] { PgChange(); });
    EdCodigo->installEventFilter(this);
}

TEstoqueAjuste::~TEstoqueAjuste() = default;

// Sets the handlers that belong to the dataset itself and so can be installed before any opening.
// Those of single fields need the fields to exist and are set in abrirAjuste.
void TEstoqueAjuste::ligarCampos()
{
    Dataset& a = *ajuste_;
    a.onNewRecord = [this](Dataset& d) {
        d.fieldByName("Empresa").setValue(CbEmpresa->currentText());
        // Row numbers go on from the highest one given for the table: after 7 comes 8. The number
        // is taken when the row is created, so it is already there for the check made at the save.
        d.fieldByName("Recno").setAsInteger(UltimoNumeroTabela(NomeTabelaAjuste(), "local", "recno") + 1);
        d.fieldByName("SaldoDesejado").setAsFloat(0);
    };
    a.beforePost = [this](Dataset& d) { antesDeGravar(d); };
}

// Every reopening of the rows goes through here, whatever their filter or order. The row in hand
// must have been saved or cancelled by the caller, since the dataset is refilled from the table.
// If the query fails, the models are not reloaded.
void TEstoqueAjuste::abrirAjuste(const QString& sql)
{
    const bool primeira = !ajuste_->active() && !ajuste_->findField("codigo");
    if (!AbrirSql(*ajuste_, &QvDbGlobal().Local, sql))
        return;
    // A dataset keeps its fields by name from one opening to the next: their handlers are set
    // once, when the first opening has made them.
    if (primeira) {
        Dataset& a = *ajuste_;
        a.fieldByName("Empresa").onSetText = [this](Field&, const QString&) {
            MostrarMensagem(
                NomeUsuario + " este campo não pode ser alterado dessa Forma, é necessário definir a empresa "
                              "acima !!!",
                "Atenção", "OK", {.foco = gradeAtual()});
        };
        a.fieldByName("SaldoAtual").onSetText = [this](Field&, const QString&) {
            MostrarMensagem(NomeUsuario + " os Campos em Cinza não podem ser Alterados !!!", "Atenção", "OK",
                            {.foco = gradeAtual()});
        };
        // Typing the counted balance brings the difference up to date at once: 12 counted against
        // a current 15 gives -3, a shortage, and 20 gives 5, a surplus.
        a.fieldByName("SaldoDesejado").onSetText = [this](Field& f, const QString& texto) {
            const double valor = TextoParaValor(texto);
            f.setAsFloat(valor);
            ajuste_->fieldByName("SaldoDiferenca")
                .setAsFloat(Arredondar4(valor - ajuste_->fieldByName("SaldoAtual").asFloat()));
        };
        // Turns the typed code to capitals and looks it up in the company of the row. A product
        // marked "N" empties the cell. Storing an accepted code triggers onValidate below, which
        // fills the rest of the row.
        a.fieldByName("Codigo").onSetText = [this](Field& f, const QString& texto) {
            const QString codigo = MaiusculasSql(texto);
            const QString empresa = ajuste_->fieldByName("Empresa").asString();
            Dataset p;
            AbrirSql(p, nullptr,
                     "select ativo from estoque where codigo=" + ColocarAspas(codigo) +
                         " and empresa=" + ColocarAspas(empresa) + " limit 1");
            if (!p.active() || p.isEmpty())
                MostrarMensagem(NomeUsuario + " código do produto não existe para Empresa [" + empresa +
                                    "] !!!",
                                "Atenção", "OK", {.foco = gradeAtual()});
            if (p.fieldByName("ativo").asString() == "N") {
                f.clear();
                MostrarMensagem(NomeUsuario +
                                    " código do produto está inativado, impossível fazer ajuste !!!",
                                "Atenção", "OK", {.foco = gradeAtual()});
            }
            f.setValue(codigo);
        };
        a.fieldByName("Codigo").onValidate = [this](Field& f) {
            // An emptied code looks nothing up and leaves the other columns as they are.
            if (!f.asString().isEmpty())
                preencherPorCodigo(f.asString());
        };
        // Finds the product by its factory code in two steps: first among the products of the
        // row's company, then among the extra codes in estoquereferencia, which lead to a product
        // by its recno. Both ways set Codigo, so the row is filled as if the product code had been
        // typed.
        a.fieldByName("CodigoFornecedor").onSetText = [this](Field& f, const QString& texto) {
            Dataset& d = *ajuste_;
            const QString empresa = d.fieldByName("Empresa").asString();
            Dataset p;
            AbrirSql(p, nullptr,
                     "select codigo,descricao,saldo from estoque where CodigoFornecedor=" +
                         ColocarAspas(texto) + " and Empresa=" + ColocarAspas(empresa) + " limit 1");
            if (p.active() && !p.isEmpty()) {
                // Codigo comes first because its validation writes the product's registered
                // factory code into this same field; the typed text is then put back over it. In
                // the other order the typed text would be lost.
                d.fieldByName("Codigo").setValue(p.fieldByName("codigo").asString());
                f.setValue(MaiusculasSql(texto));
                return;
            }
            const QString idEstoque =
                BuscarCampo("estoquereferencia", nullptr, "Codigobarra", texto, "id_estoque");
            if (idEstoque.isEmpty())
                MostrarMensagem(NomeUsuario + " código de fábrica não existe !!!", "Atenção", "OK",
                                {.foco = gradeAtual()});
            AbrirSql(p, nullptr, "select codigo,ativo from estoque where recno=" + ColocarAspas(idEstoque));
            if (!p.active() || p.isEmpty())
                return;
            if (p.fieldByName("ativo").asString() == "N") {
                d.fieldByName("Codigo").clear();
                MostrarMensagem(NomeUsuario +
                                    " código do produto está inativado, impossível fazer ajuste !!!",
                                "Atenção", "OK", {.foco = gradeAtual()});
            }
            // The reference names a product of any company: its row is read as it stands.
            Dataset produto;
            AbrirSql(produto, nullptr,
                     "select descricao,saldo,unidade from estoque where recno=" + ColocarAspas(idEstoque));
            d.fieldByName("Descricao").setValue(produto.fieldByName("descricao").asString());
            d.fieldByName("SaldoAtual").setAsFloat(produto.fieldByName("saldo").asFloat());
            d.fieldByName("Unidade").setValue(produto.fieldByName("unidade").asString());
            d.fieldByName("Codigo").setValue(p.fieldByName("codigo").asString());
            // Stored after Codigo here too: an extra code differs from the factory code in the
            // product's own row, which the validation of Codigo may just have written here.
            f.setValue(MaiusculasSql(texto));
            if (ctrlTDBGrid* g = gradeAtual())
                g->setCurrentIndex(g->model()->index(d.recNo() - 1, ColunaDesejado));
        };
    }
    // Both models stand on the one dataset, so the hidden tab is reloaded as well; otherwise it
    // would keep counting the rows of the previous opening.
    modeloPadrao_->reload();
    modeloEspecial_->reload();
    for (ctrlTDBGrid* g : {DbgAjuste, DbgEspecial}) {
        for (const char* oculto : {"empresa", "unidade", "valor"})
            if (const int c = int(CamposContagem.indexOf(oculto)); c >= 0)
                g->setColumnHidden(c, true);
        FormatarTitulosGrade(g, QColor(0, 0, 128), Qt::white, colunaOrdem_ > 0 ? colunaOrdem_ : -1);
    }
    DbgEspecial->setColumnHidden(int(CamposContagem.indexOf("saldorecalculado")), false);
}

// Completes the row from the product registry; called by the validation of Codigo, however the
// code got there. A code unknown in the company changes nothing, and the description then stays
// empty in a new row, which later makes the row count as blank.
void TEstoqueAjuste::preencherPorCodigo(const QString& codigo)
{
    Dataset& d = *ajuste_;
    Dataset p;
    AbrirSql(
        p, nullptr,
        "select descricao,saldo,codigofornecedor,unidade from estoque where codigo=" + ColocarAspas(codigo) +
            " and empresa=" + ColocarAspas(d.fieldByName("Empresa").asString()) + " limit 1");
    if (!p.active() || p.isEmpty())
        return;
    d.fieldByName("Descricao").setValue(p.fieldByName("descricao").asString());
    d.fieldByName("SaldoAtual").setAsFloat(p.fieldByName("saldo").asFloat());
    d.fieldByName("CodigoFornecedor").setValue(p.fieldByName("codigofornecedor").asString());
    d.fieldByName("Unidade").setValue(p.fieldByName("unidade").asString());
    // The grid moves only when the screen is showing, so the same filling works on a window not
    // yet shown.
    if (PnAjuste->isVisible())
        if (ctrlTDBGrid* g = gradeAtual())
            g->setCurrentIndex(g->model()->index(d.recNo() - 1, ColunaFabrica));
}

// Last check before a row reaches the table, run by every post. Each refusal ends in Abort, which
// reaches the caller of post as a SilentAbort; that is why the methods that post catch it.
void TEstoqueAjuste::antesDeGravar(Dataset& d)
{
    // The description is filled only by a product lookup, so an empty one means that no product
    // was found. The row is cancelled rather than kept in edit, where it would block the next
    // action.
    if (d.fieldByName("Descricao").asString().trimmed().isEmpty()) {
        d.cancel();
        focarGrade();
        Abort();
    }
    const QString empresa = d.fieldByName("Empresa").asString();
    ProdutoContagem produto;
    QString recusa;
    if (!ValidarLinhaAjuste(empresa, d.fieldByName("Codigo").asString(), d.fieldByName("Recno").asString(),
                            produto, recusa)) {
        if (ctrlTDBGrid* g = gradeAtual())
            g->setCurrentIndex(g->model()->index(d.recNo() - 1, 0));
        MostrarMensagem(recusa, "Atenção", recusa.contains("já foi lançado") ? "ERRO" : "OK",
                        {.foco = gradeAtual()});
        Abort();
    }
    const double desejado = d.fieldByName("SaldoDesejado").asFloat();
    // Worked out again because the current balance may have arrived after the count was typed: 10
    // typed before a code that brings a balance of 7 must be saved with a difference of 3. The
    // value uses this fresh difference, so at a sale price of 2 it becomes 6.
    const double diferenca = Arredondar4(desejado - d.fieldByName("SaldoAtual").asFloat());
    d.fieldByName("SaldoDiferenca").setAsFloat(diferenca);
    d.fieldByName("Valor").setAsFloat(Arredondar4(produto.precoVenda * diferenca));
    const QString recnoProduto =
        BuscarCampo("estoque", nullptr, "codigo;empresa", produto.codigo + ";" + empresa, "recno");
    // The grid of cells is asked for only when something was counted and the product has rows in
    // the grade table; a count of 0 is saved without it.
    if (desejado > 0 && !recnoProduto.isEmpty() &&
        !BuscarCampo("grade", nullptr, "id_estoque", recnoProduto, "recno").isEmpty()) {
        // The count's cells are kept under the product code, so a second save edits them.
        const QString resposta = TGradeLancamento::AbrirCamposGrade(
            produto.codigo, produto.codigo, empresa, produto.codigo,
            d.fieldByName("SaldoDesejado").asString(), diferenca > 0 ? "4" : "5", "ajuste", this);
        if (resposta == "0")
            Abort();
    }
}

// Brings the screen to its starting state and must run before it is shown. Rows still in the table
// from an adjustment left unfinished are listed again, and they decide the company.
void TEstoqueAjuste::Preparar()
{
    Pg->setCurrentIndex(0);
    setWindowTitle(" Ajuste de Estoque");
    if (MostrarMensagem(
            NomeUsuario + ", se você vai ajustar o Estoque lembre antes de fazer a contagem para ter certeza "
                          "do saldo do produto a ser ajustado. Deseja fazer a contagem agora ?",
            "Lembrete !!!", "?") == "SIM")
        AbrirJanela("ContagemEstoqueRapida", "Contagem de Estoque");
    colunaOrdem_ = 0;
    campoOrdem_.clear();
    WaitCursor espera;
    // The table of counted cells must exist before any row is saved, deleted or cleared, as those
    // steps read or write it.
    ExecutaSql("create table if not exists " + NomeTabelaGradeMaquina() + " like grademovimento", nullptr,
               true);
    abrirAjuste("select * from " + NomeTabelaAjuste() + " order by Codigo");
    {
        // Loading the list changes the current item, which would run CbEmpresaChange and warn
        // about a change the user did not make.
        const QSignalBlocker bloqueio(CbEmpresa);
        CarregarCombo(CbEmpresa, nullptr, "empresa", "Descricao", {}, {}, false, true);
        // With an empty count the default company is proposed, or the user's own when there is no
        // default. With rows, only their company is accepted.
        const QString empresa = ajuste_->isEmpty()
                                    ? (EmpresaPadrao.isEmpty() ? EmpresaUsuario : EmpresaPadrao)
                                    : ajuste_->fieldByName("Empresa").asString();
        CbEmpresa->setCurrentIndex(CbEmpresa->findText(empresa));
    }
    espera.release();
    // The counted cells are posted wherever the shop keeps its grid movements.
    transferirCelulas_ = ExisteFieldMySql(&QvDbGlobal().Rede, "grademovimento", "*");
}

void TEstoqueAjuste::MostraAjuste()
{
    Preparar();
    resize(1000, 640);
    ExecModal(*this);
}

ctrlTDBGrid* TEstoqueAjuste::gradeAtual() const
{
    return Pg->currentIndex() == 1 ? DbgEspecial : DbgAjuste;
}

void TEstoqueAjuste::focarGrade()
{
    if (ctrlTDBGrid* g = gradeAtual(); g && g->isVisible())
        g->setFocus();
}

// One count belongs to one company. When the first row has another company than the one chosen,
// the choice is put back and explained.
void TEstoqueAjuste::CbEmpresaChange()
{
    if (!ajuste_->active() || ajuste_->isEmpty())
        return;
    // Read straight from the first record, so the current row and an edit in progress are not
    // disturbed.
    const QString daLista = ajuste_->rawAt(0, ajuste_->fieldByName("Empresa").index()).value_or(QString());
    if (CbEmpresa->currentText() == daLista)
        return;
    {
        // Without the blocker, putting the old company back would call this handler again.
        const QSignalBlocker bloqueio(CbEmpresa);
        CbEmpresa->setCurrentIndex(CbEmpresa->findText(daLista));
    }
    MostrarMensagem("Não é Permitido alterar a empresa enquanto não for feita a conclusão do Ajuste para a "
                    "empresa definida. !!!",
                    "Atenção", "OK");
}

// Appends a row at the end and puts the grid on its code. Ends in a SilentAbort when the row in
// hand cannot be saved, so callers run it inside a try.
void TEstoqueAjuste::novaLinha()
{
    if (CbEmpresa->currentText().trimmed().isEmpty())
        MostrarMensagem(NomeUsuario + ", você tem que definir qual a empresa que quer fazer ajuste !!!",
                        "Atenção", "OK", {.foco = CbEmpresa});
    // A row left without a description gives way to the new one.
    if (!salvarOuDescartar())
        Abort();
    ajuste_->last();
    ajuste_->append();
    if (ctrlTDBGrid* g = gradeAtual())
        g->setCurrentIndex(g->model()->index(ajuste_->recNo() - 1, ColunaCodigo));
}

// Settles the row in hand before an action that moves away from it or reopens the rows. True means
// that nothing is pending any more; false means that the save was refused and the action must not
// go on. A row without a description is dropped here, because posting it would end in an abort and
// look like a refusal.
bool TEstoqueAjuste::salvarOuDescartar()
{
    const auto estado = ajuste_->state();
    if (estado != Dataset::State::Edit && estado != Dataset::State::Insert)
        return true;
    if (ajuste_->fieldByName("Descricao").asString().trimmed().isEmpty()) {
        ajuste_->cancel();
        return true;
    }
    try {
        ajuste_->post();
    } catch (const SilentAbort&) {
        return false;
    }
    return true;
}

// Types a text into a cell of the current row by code, along the same path as the keyboard:
// setData and the field's handlers. The name may be in any case, so "SaldoDesejado" finds column
// 4. False comes back for an unknown field, a closed list or no current row.
bool TEstoqueAjuste::Digitar(const QString& campo, const QString& texto)
{
    ctrlTDBGrid* g = gradeAtual();
    const int coluna = int(CamposContagem.indexOf(campo.toLower()));
    if (!ajuste_->active() || coluna < 0 || ajuste_->recNo() < 1)
        return false;
    const QModelIndex indice = g->model()->index(ajuste_->recNo() - 1, coluna);
    g->setCurrentIndex(indice);
    return g->model()->setData(indice, texto, Qt::EditRole);
}

void TEstoqueAjuste::TeclaEnter()
{
    ctrlTDBGrid* g = gradeAtual();
    const int coluna = g->currentIndex().column();
    // With 8 columns the limit is 5: Enter in columns 0 to 4 moves one cell to the right. From
    // column 5, "Saldo Atual", onwards it saves the row and starts another, as the columns after
    // it are calculated.
    if (coluna < int(CamposContagem.size()) - 3 && ajuste_->recNo() > 0) {
        g->setCurrentIndex(g->model()->index(ajuste_->recNo() - 1, coluna + 1));
        return;
    }
    try {
        ajuste_->post();
        novaLinha();
        // novaLinha stops on the code column; the Enter chain starts one cell before it. A refused
        // save skips this and leaves the grid on the row to correct.
        g->setCurrentIndex(g->model()->index(ajuste_->recNo() - 1, 0));
    } catch (const SilentAbort&) {
    }
}

void TEstoqueAjuste::TeclaF3()
{
    try {
        if (!ajuste_->active() || ajuste_->isEmpty())
            novaLinha();
        const QString empresa = CbEmpresa->currentText();
        // In SQL a comparison with null is never true, so products with no Ativo value need the
        // second test to be listed. That agrees with the typed code, which refuses only "N".
        const QString condicao = empresa.isEmpty() ? QString()
                                                   : " where Empresa=" + ColocarAspas(empresa) +
                                                         " and (Ativo<>'N' or Ativo is null)";
        const QString codigo =
            AbrirAjudaF3("Estoque", "rede", "Descricao", "Saldo", "Codigo", "Descrição dos Produtos", 300, 80,
                         100, 500, {}, "Codigo", condicao, nullptr, {}, true, {}, {});
        if (codigo.isEmpty())
            return;
        // A field can be written only in a row under edit; one just appended by novaLinha is
        // already in insertion and is left so.
        if (ajuste_->state() == Dataset::State::Browse)
            ajuste_->edit();
        ajuste_->fieldByName("Codigo").setValue(codigo);
        // Follows the setting of Codigo, whose validation has moved the grid to the factory code.
        // The product is already chosen, so only the count remains to be typed.
        if (ctrlTDBGrid* g = gradeAtual())
            g->setCurrentIndex(g->model()->index(ajuste_->recNo() - 1, ColunaDesejado));
    } catch (const SilentAbort&) {
    }
}

void TEstoqueAjuste::IncluirClick()
{
    try {
        novaLinha();
    } catch (const SilentAbort&) {
        return;
    }
    focarGrade();
}

// Posts the current row without starting another. After a refusal the method returns before taking
// the focus, leaving it where the refusal put it.
void TEstoqueAjuste::GravarClick()
{
    try {
        ajuste_->post();
    } catch (const SilentAbort&) {
        return;
    }
    focarGrade();
}

void TEstoqueAjuste::CancelarClick()
{
    ajuste_->cancel();
    focarGrade();
}

void TEstoqueAjuste::ExcluirClick()
{
    if (!ajuste_->active() || ajuste_->isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + ", deseja Excluir este Registro ?", "Responda-me", "?") != "SIM")
        return;
    // A row still being inserted is not in the table yet, so cancelling it is the whole deletion.
    if (ajuste_->state() == Dataset::State::Insert) {
        ajuste_->cancel();
        return;
    }
    // Restores the saved values before Codigo is read below. If the code A1 was changed to B2
    // without saving, the counted cells to delete are those of A1.
    ajuste_->cancel();
    // The product's counted cells go with its row.
    ExecutaSql("delete from " + NomeTabelaGradeMaquina() +
                   " where id_vendadet=" + ColocarAspas(ajuste_->fieldByName("Codigo").asString()),
               nullptr, true);
    ajuste_->remove();
    focarGrade();
}

// Empties the whole count, saved rows and counted cells alike, after a confirmation. The deletes
// go straight to the tables behind the dataset's back, so the row in hand is cancelled first and
// the list reopened afterwards.
void TEstoqueAjuste::LimparClick()
{
    if (MostrarMensagem(NomeUsuario + ", deseja excluir todos os registros desse ajuste ?", "Responda-me",
                        "?") != "SIM")
        return;
    ajuste_->cancel();
    ExecutaSql("delete from " + NomeTabelaGradeMaquina(), nullptr, true);
    ExecutaSql("delete from " + NomeTabelaAjuste(), &QvDbGlobal().Local, true);
    abrirAjuste("select * from " + NomeTabelaAjuste() + " order by Codigo");
    focarGrade();
}

void TEstoqueAjuste::ImportarClick()
{
    // The import can end in a reopening of the list, so the row in hand is settled first. When the
    // import returns false the list stays as it was.
    if (!salvarOuDescartar())
        return;
    if (ImportarContagem(CaminhoContagem(), CbEmpresa->currentText()))
        abrirAjuste("select * from " + NomeTabelaAjuste() + " order by Codigo");
    focarGrade();
}

// Finishes the adjustment. The last typed row is saved first so that it is part of the posting; if
// it is refused, nothing is posted. When the posting fails the screen stays open with its rows,
// ready for another try.
void TEstoqueAjuste::AjusteSigaClick()
{
    if (!salvarOuDescartar())
        return;
    WaitCursor espera;
    const bool postado = PostarAjuste(transferirCelulas_);
    espera.release();
    if (!postado)
        return;
    ajuste_->close();
    configGeral_->close();
    close();
}

// Leaves without posting. Only the row in hand is dropped; the rows already saved stay in the
// table, and Preparar lists them again next time.
void TEstoqueAjuste::AjusteSaidaClick()
{
    if (ajuste_->active())
        ajuste_->cancel();
    esconderPaineis();
    ajuste_->close();
    configGeral_->close();
    close();
}

// Also runs while the screen is being prepared, when the dataset may still be closed and there is
// nothing to reopen.
void TEstoqueAjuste::PgChange()
{
    // Both grids edit the rows: the row in hand is saved before the other tab reopens them.
    if (!ajuste_->active() || !salvarOuDescartar())
        return;
    if (Pg->currentIndex() == 1) {
        // The reading tab starts with no rows, yet the query still brings the columns the grid
        // needs. Each code read then shows its own row.
        abrirAjuste("select * from " + NomeTabelaAjuste() + " limit 0,0");
        EdCodigo->setFocus();
    } else {
        abrirAjuste("select * from " + NomeTabelaAjuste() + " order by Codigo");
    }
}

void TEstoqueAjuste::EdCodigoEnter()
{
    const QString lido = EdCodigo->text();
    if (lido.isEmpty())
        return;
    // A count typed in the scanning grid is saved first: the read adds to it and reopens the rows.
    if (!salvarOuDescartar())
        return;
    QString mostrar;
    try {
        // When the reading is refused the text stays in the box to be corrected, since it is
        // cleared only after the row is shown.
        if (!LerCodigoAjuste(lido, CbEmpresa->currentText(), mostrar, CbEmpresa))
            return;
    } catch (const SilentAbort&) {
        return;
    }
    // The text returned by the reading may be either of the product's codes, so both columns are
    // searched.
    abrirAjuste("select * from " + NomeTabelaAjuste() + " where codigo=" + ColocarAspas(mostrar) +
                " or codigofornecedor=" + ColocarAspas(mostrar));
    EdCodigo->clear();
    EdCodigo->setFocus();
}

// Reorders the rows by the clicked column: column 2 gives "order by descricao". The name comes
// from the fixed list of fields, not from the title shown. Reopening loses unsaved typing, so a
// question is asked when a row is in edit.
void TEstoqueAjuste::TitleClick(int coluna)
{
    const QString campo = CamposContagem.value(coluna);
    if (campo.isEmpty() || !ajuste_->active())
        return;
    const auto estado = ajuste_->state();
    if ((estado == Dataset::State::Edit || estado == Dataset::State::Insert) &&
        MostrarMensagem(NomeUsuario + ", Atenção. você clicou no barra de títulos [" + campo +
                            "] para ordenar por este campo porém você está no modo de alteração / incluão de "
                            "itens, se o sistema ordenar pelo título que clicou os dados alterados serão "
                            "perdidos, confirma operação ?",
                        "Responda-me", "?") != "SIM")
        return;
    ajuste_->cancel();
    // Set before the reopening, because abrirAjuste passes this column on when it formats the
    // titles.
    colunaOrdem_ = coluna;
    campoOrdem_ = campo;
    abrirAjuste("select * from " + NomeTabelaAjuste() + " order by " + campo);
}

// Handles the keys of the code box, the balance editor and the two grids before they see them.
// True means that the key was used up here; false lets the control treat it as usual.
bool TEstoqueAjuste::eventFilter(QObject* objeto, QEvent* evento)
{
    // The reason is tested because closing a popup gives the focus back to the field, which would
    // open the list again straight away.
    if (evento->type() == QEvent::FocusIn &&
        (objeto == CapturaGrupo || objeto == CapturaSubGrupo || objeto == CapturaFornecedor) &&
        static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason) {
        abrirListaCaptura(static_cast<QLineEdit*>(objeto));
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == EdCodigo) {
        if (enter) {
            EdCodigoEnter();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape) {
            AjusteSaidaClick();
            return true;
        }
        return false;
    }
    if (auto* editor = qobject_cast<QLineEdit*>(objeto);
        editor && editor->property("decimalVirgula").toBool()) {
        // Replaces the dot key itself, so the text under edit has the comma from the start: 1.5
        // typed reads 1,5.
        if (tecla->text() == ".") {
            editor->insert(",");
            return true;
        }
        return false;
    }
    if (objeto == DbgAjuste || objeto == DbgEspecial) {
        switch (tecla->key()) {
        case Qt::Key_F3:
            TeclaF3();
            return true;
        case Qt::Key_Escape:
            AjusteSaidaClick();
            return true;
        case Qt::Key_Up:
            // Up on a new row gives the row up instead of moving; on any other row the key keeps
            // its usual meaning.
            if (ajuste_->state() == Dataset::State::Insert) {
                ajuste_->cancel();
                return true;
            }
            return false;
        case Qt::Key_Insert:
            IncluirClick();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TeclaEnter();
            return true;
        default:
            // Letters and digits must reach the grid, because typing is one of the ways an editor
            // is opened.
            return false;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TEstoqueAjuste::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    // Keeps an open panel centred: in a window 1000 wide, a panel of 400 goes to x = 300. Hidden
    // panels are left where they are.
    for (QFrame* p : {PnCaptura, PnBusca, PnImprimir, PnConfig})
        if (p->isVisible())
            p->move((width() - p->width()) / 2, (height() - p->height()) / 2);
}
