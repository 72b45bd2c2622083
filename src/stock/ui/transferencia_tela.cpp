/*
 * Transfers products between two companies through a work table that the grid edits line by line.
 * A capture fills the table from the chosen companies and the ticked filters, the user adjusts the
 * lines, and then the transfer, the printout, the deletion and the unit change work on the table
 * itself. Those methods close `lista_` before they touch the table and call AbrirLista afterwards,
 * which builds the dataset, its hooks and the grid model anew in the order kept in `ordem_`.
 * MostraTransfere is the way in, since it creates the table and fills the company lists.
 */
#include "stock/ui/transferencia_tela.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/transferencia_estoque.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "stock/ganchos_estoque.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Takes the first column of each row. Duplicates are removed by the SQL text, not here, so a query
// without "distinct" can repeat a value. A query that does not open gives an empty list.
QStringList ValoresDistintos(const QString& sql)
{
    QStringList valores;
    Dataset ds(ConexaoRede());
    if (AbrirSql(ds, ConexaoRede(), sql))
        for (ds.first(); !ds.eof(); ds.next())
            valores << ds.field(0).asString();
    return valores;
}

// The whole list is replaced, so ticks the user made earlier are lost.
void CarregarCheckList(QListWidget* lista, const QStringList& valores, bool marcados)
{
    lista->clear();
    for (const QString& v : valores) {
        auto* item = new QListWidgetItem(v, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(marcados ? Qt::Checked : Qt::Unchecked);
    }
}

// The texts are returned, not codes, so the capture filters by the descriptions and supplier names
// that the lists show.
QStringList Marcados(QListWidget* lista)
{
    QStringList v;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            v << lista->item(i)->text();
    return v;
}

// The list as the grid shows it: a line left out of the transfer is written in red.
class ModeloTransferencia : public ModeloGradeEditavel
{
public:
    using ModeloGradeEditavel::ModeloGradeEditavel;
    // The selection column is found by its title, so the word "Transfere" here and in AbrirLista
    // must stay the same or the red is lost. The colour depends on the row's value alone, hence a
    // line with "N" is red in all its columns.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole && index.isValid()) {
            for (int c = 0; c < columnCount(); ++c)
                if (headerData(c, Qt::Horizontal).toString() == "Transfere") {
                    if (ModeloGradeEditavel::data(this->index(index.row(), c), Qt::DisplayRole).toString() ==
                        "N")
                        return QColor(Qt::red);
                    break;
                }
        }
        return ModeloGradeEditavel::data(index, role);
    }
};

} // namespace

TEstoqueTransferencia::TEstoqueTransferencia(QWidget* parent) : QDialog(parent)
{
    setObjectName("EstoqueTransferencia");
    setWindowTitle(" Transferência de Produtos entre Filiais");
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    CbOrigem = new QComboBox(this);
    // The object names are used at run time: a refused capture or transfer names the widget to
    // focus, and findChild finds it by this name.
    CbOrigem->setObjectName("CbOrigem");
    CbDestino = new QComboBox(this);
    CbDestino->setObjectName("CbDestino");
    EdPeso = new QLineEdit(this);
    EdPeso->setReadOnly(true);
    topo->addWidget(new QLabel("Empresa Origem", this));
    topo->addWidget(CbOrigem);
    topo->addWidget(new QLabel("Empresa Destino", this));
    topo->addWidget(CbDestino);
    topo->addWidget(new QLabel("Peso", this));
    topo->addWidget(EdPeso);
    layout->addLayout(topo);
    DbgOrigem = new QTableView(this);
    layout->addWidget(DbgOrigem);
    layout->addWidget(
        new QLabel("Ao final da verificação Click em Siga para executar a Transferência dos Produtos", this));
    auto* botoes = new QHBoxLayout;
    CapturarTransfere = new QPushButton("Capturar", this);
    CapturarTransfere->setToolTip("Capturar o arquivo de Estoque");
    SigaTransfere = new QPushButton("Siga", this);
    SigaTransfere->setToolTip("Executar");
    ExcluirTransfere = new QPushButton("Excluir", this);
    PreviewTransfere = new QPushButton("Preview", this);
    PreviewTransfere->setToolTip("Imprimir Listagem");
    SalvarTransfere = new QPushButton("Salvar", this);
    SalvarTransfere->setToolTip("Gravar");
    SaidaTransfere = new QPushButton("Esc", this);
    SaidaTransfere->setToolTip("Saída");
    for (QPushButton* b : {CapturarTransfere, SigaTransfere, ExcluirTransfere, PreviewTransfere,
                           SalvarTransfere, SaidaTransfere})
        botoes->addWidget(b);
    layout->addLayout(botoes);

    // The capture panel is part of this window and stays hidden until "Capturar" is pressed. Its
    // widgets have the panel as parent, so hiding the panel hides them all.
    PnEmpCap = new QFrame(this);
    PnEmpCap->setFrameShape(QFrame::Box);
    auto* cap = new QGridLayout(PnEmpCap);
    CbCapOrigem = new QComboBox(PnEmpCap);
    CbCapDestino = new QComboBox(PnEmpCap);
    CbCapOrigem->setObjectName("CbCapOrigem");
    CbCapDestino->setObjectName("CbCapDestino");
    CkGrupo = new QListWidget(PnEmpCap);
    CkSubGrupo = new QListWidget(PnEmpCap);
    CkFornecedor = new QListWidget(PnEmpCap);
    SigaCap = new QPushButton("Siga", PnEmpCap);
    SaidaCap = new QPushButton("Esc", PnEmpCap);
    // The pointers are taken by reference so that the class's own members receive the new buttons.
    // Row 3 lies right under the tick lists of row 2: column 1, for instance, puts the pair below
    // the subgroups.
    const auto todosNenhum = [&](QPushButton*& todos, QPushButton*& nenhum, int coluna) {
        todos = new QPushButton("Todos", PnEmpCap);
        nenhum = new QPushButton("Nenhum", PnEmpCap);
        auto* par = new QHBoxLayout;
        par->addWidget(todos);
        par->addWidget(nenhum);
        cap->addLayout(par, 3, coluna);
    };
    todosNenhum(BtGrupoTodos, BtGrupoNenhum, 0);
    todosNenhum(BtSubGrupoTodos, BtSubGrupoNenhum, 1);
    todosNenhum(BtFornecTodos, BtFornecNenhum, 2);
    cap->addWidget(new QLabel("Empresa Origem", PnEmpCap), 0, 0);
    cap->addWidget(CbCapOrigem, 0, 1);
    cap->addWidget(new QLabel("Empresa Destino", PnEmpCap), 0, 2);
    cap->addWidget(CbCapDestino, 0, 3);
    cap->addWidget(new QLabel("Grupo", PnEmpCap), 1, 0);
    cap->addWidget(new QLabel("Sub-Grupo", PnEmpCap), 1, 1);
    cap->addWidget(new QLabel("Fornecedor", PnEmpCap), 1, 2);
    cap->addWidget(CkGrupo, 2, 0);
    cap->addWidget(CkSubGrupo, 2, 1);
    cap->addWidget(CkFornecedor, 2, 2);
    cap->addWidget(SigaCap, 4, 2);
    cap->addWidget(SaidaCap, 4, 3);
    PnEmpCap->setVisible(false);
    layout->addWidget(PnEmpCap);

    connect(CapturarTransfere, &QPushButton::clicked, this, [this] { CapturarTransfereClick(); });
    connect(SigaCap, &QPushButton::clicked, this, [this] { SigaCapClick(); });
    // "Esc" here hides the panel only; the window and its list stay open.
    connect(SaidaCap, &QPushButton::clicked, PnEmpCap, &QWidget::hide);
    // The lists reloaded with every line ticked, or none.
    const auto recarregar = [this](QPushButton* botao, QListWidget* lista, const QString& sql,
                                   bool marcados) {
        // Everything is captured by value, because the click comes when the constructor's locals
        // no longer exist. The query runs again at each click, so entries registered meanwhile
        // appear too.
        connect(botao, &QPushButton::clicked, this,
                [lista, sql, marcados] { CarregarCheckList(lista, ValoresDistintos(sql), marcados); });
    };
    const QString grupos = "select distinct descricao from grupo order by descricao";
    const QString subgrupos = "select distinct descricao from subgrupo order by descricao";
    const QString fornecedores = "select distinct fantasia from fornec order by fantasia";
    recarregar(BtGrupoTodos, CkGrupo, grupos, true);
    recarregar(BtGrupoNenhum, CkGrupo, grupos, false);
    recarregar(BtSubGrupoTodos, CkSubGrupo, subgrupos, true);
    recarregar(BtSubGrupoNenhum, CkSubGrupo, subgrupos, false);
    recarregar(BtFornecTodos, CkFornecedor, fornecedores, true);
    recarregar(BtFornecNenhum, CkFornecedor, fornecedores, false);
    DbgOrigem->horizontalHeader()->setSectionsClickable(true);
    connect(DbgOrigem->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { DbgOrigemTitleClick(coluna); });
    connect(SigaTransfere, &QPushButton::clicked, this, [this] { SigaTransfereClick(); });
    connect(ExcluirTransfere, &QPushButton::clicked, this, [this] { ExcluirTransfereClick(); });
    connect(PreviewTransfere, &QPushButton::clicked, this, [this] { PreviewTransfereClick(); });
    connect(SalvarTransfere, &QPushButton::clicked, this, [this] { SalvarTransfereClick(); });
    connect(SaidaTransfere, &QPushButton::clicked, this, &QDialog::reject);
    DbgOrigem->setItemDelegate(new EditoresGrade(DbgOrigem));
    // The window sees the grid's keys before the grid does, which is how eventFilter gives Space,
    // Enter, Esc and F3 their own meaning.
    DbgOrigem->installEventFilter(this);
}

// Defined where Dataset is a complete type, which the unique_ptr in the class needs to delete it.
TEstoqueTransferencia::~TEstoqueTransferencia() = default;

// The table is created before AbrirLista selects from it, and the lists are filled before the
// window is shown. The window deletes itself after the modal loop, so it must be created with new
// and not be used once this returns.
void TEstoqueTransferencia::MostraTransfere()
{
    if (MostrarMensagem(NomeUsuario +
                            ", se você vai transferir produtos lembre antes de fazer a contagem para ter "
                            "certeza do saldo do produto a ser transferido. Deseja fazer a contagem agora ?",
                        "Lembrete !!!", "?", {.cor = Amarelo}) == "SIM")
        AbrirJanela("ContagemEstoqueRapida", "Contagem de Estoque");
    const QStringList empresas = ValoresDistintos("select descricao from empresa order by descricao");
    for (QComboBox* c : {CbCapOrigem, CbCapDestino, CbOrigem, CbDestino}) {
        c->clear();
        c->addItems(empresas);
        // No company is chosen at first; the combos' text is empty until the user or a capture
        // sets it.
        c->setCurrentIndex(-1);
    }
    CriarTabelaTransferencia();
    ordem_ = "transfere desc";
    CarregarCheckList(CkGrupo, ValoresDistintos("select distinct descricao from grupo order by descricao"),
                      true);
    CarregarCheckList(CkSubGrupo,
                      ValoresDistintos("select distinct descricao from subgrupo order by descricao"), true);
    // Suppliers start unticked, which restricts nothing, while groups and subgroups start with
    // every line ticked.
    CarregarCheckList(CkFornecedor,
                      ValoresDistintos("select distinct fantasia from fornec order by fantasia"), false);
    AbrirLista();
    ExecModal(*this);
    deleteLater();
}

// Rebuilds all that the grid shows: dataset, hooks, model, columns and weight. The hooks belong to
// the dataset and go away with it, so they are set again at each opening. `ordem_` enters the SQL
// as it stands and must therefore hold a column of the table, with "desc" if wanted.
void TEstoqueTransferencia::AbrirLista()
{
    lista_ = std::make_unique<Dataset>(ConexaoRede());
    AbrirSql(*lista_, ConexaoRede(), "select * from " + TabelaTransferencia() + " order by " + ordem_);
    // A line is saved as it is typed: its selection and its suggestion are the user's; the
    // suggestion may not pass the origin's balance.
    lista_->beforePost = [this](Dataset& ds) {
        // An empty answer accepts the line; any other text is the reason, shown after the user's
        // name.
        const QString recusa = RecusaSugestaoTransferencia(ds.fieldByName("sugestao").asFloat(),
                                                           ds.fieldByName("SaldoOrigem").asFloat());
        if (recusa.isEmpty())
            return;
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho, .foco = DbgOrigem});
        // Returning normally would let the post go on with the refused suggestion.
        Abort();
    };
    // The weight is asked for again after each saved line, since a changed selection or suggestion
    // may alter it.
    lista_->afterPost = [this](Dataset&) { EdPeso->setText(TextoGeral(PesoTransferencia())); };
    delete modelo_;
    modelo_ = new ModeloTransferencia(*lista_, this);
    // Of the columns shown, transfere and sugestao are left out of this set, so they are the ones
    // the user can type into. Names are stored in lower case; a new column that must not be edited
    // has to be added here.
    for (const char* c : {"Recno", "Codigo", "Descricao", "CodigoFornecedor", "Unidade", "Fornecedor",
                          "PrecoCusto", "minimoOrigem", "SaldoOrigem", "DisponivelOrigem", "minimoDestino",
                          "SaldoDestino", "Peso", "QtdeRelacionada"})
        modelo_->somenteLeitura.insert(QString(c).toLower());
    // One character in capitals: a typed "n" is kept as "N", the value the red colouring compares
    // with.
    EditorColuna selecao;
    selecao.caixa = EditorColuna::Caixa::Maiusculas;
    selecao.comprimento = 1;
    modelo_->definirEditor("transfere", selecao);
    // With related units in use the line's unit is chosen with F3 and its quantity shows.
    const bool relacionadas = Settings().flag("UsaUnidadeRelacionada");
    // Fields and titles are paired by position, so a column must be added or moved in both lists.
    // "Mínimo" and "Saldo" appear twice, first for the origin and then for the destination. The
    // unit's title must go on beginning with "Und", because eventFilter recognises the column by
    // it.
    QStringList campos{"Codigo",      "transfere",        "Descricao",     "CodigoFornecedor",
                       "Unidade",     "Fornecedor",       "PrecoCusto",    "minimoOrigem",
                       "SaldoOrigem", "DisponivelOrigem", "minimoDestino", "SaldoDestino",
                       "sugestao"};
    QStringList titulos{
        "Código",     "Transfere", "Descrição", "Cód Fábrica", relacionadas ? "Und [F3]" : "Und",
        "Fornecedor", "R$ Custo",  "Mínimo",    "Saldo",       "Disponivel",
        "Mínimo",     "Saldo",     "Sugestão"};
    if (relacionadas) {
        campos << "QtdeRelacionada";
        titulos << "Qtde relac";
    }
    modelo_->setColumns(campos, titulos);
    DbgOrigem->setModel(modelo_);
    EdPeso->setText(TextoGeral(PesoTransferencia()));
}

void TEstoqueTransferencia::DbgOrigemTitleClick(int coluna)
{
    if (!lista_ || !modelo_ || !lista_->active())
        return;
    // The grid's column is turned into the dataset's field; a column without a field cannot order
    // the list.
    const int campo = modelo_->fieldIndex(coluna);
    if (campo < 0)
        return;
    // A line being typed into is kept before the list is read again.
    if (lista_->state() == Dataset::State::Edit || lista_->state() == Dataset::State::Insert)
        lista_->post();
    // The name is taken before the dataset is dropped. A title click orders upwards, so the first
    // "Saldo" title leaves the origin's balance as the order, lowest first, until another click or
    // a new capture.
    ordem_ = lista_->field(campo).name();
    lista_.reset();
    AbrirLista();
    // The arrow is set by hand because the server orders the rows, not the view.
    DbgOrigem->horizontalHeader()->setSortIndicatorShown(true);
    DbgOrigem->horizontalHeader()->setSortIndicator(coluna, Qt::AscendingOrder);
}

// Posting goes through the beforePost check, so a suggestion above the origin's balance is refused
// here too. With no line being edited nothing happens.
void TEstoqueTransferencia::SalvarTransfereClick()
{
    if (lista_ && (lista_->state() == Dataset::State::Edit || lista_->state() == Dataset::State::Insert))
        lista_->post();
}

void TEstoqueTransferencia::AlternarTransfere()
{
    const QModelIndex atual = DbgOrigem->currentIndex();
    if (!lista_ || !lista_->active() || lista_->isEmpty() || !atual.isValid())
        return;
    // A line already being typed into is kept as it is, and its other values are saved together
    // with the new selection. Otherwise the dataset is moved to the grid's line first: rows count
    // from 0 and records from 1, so row 4 is record 5.
    if (lista_->state() == Dataset::State::Browse) {
        lista_->setRecNo(atual.row() + 1);
        lista_->edit();
    }
    Field& f = lista_->fieldByName("transfere");
    // Anything but "S", an empty selection included, turns into "S".
    f.setAsString(f.asString() == "S" ? "N" : "S");
    // This post runs the same check as a typed line, so the toggle can be refused because of the
    // line's suggestion.
    lista_->post();
}

void TEstoqueTransferencia::PreviewTransfereClick()
{
    // A line being typed into is saved first (a line with no description is dropped): the list on
    // the server is the list printed.
    if (lista_ && (lista_->state() == Dataset::State::Edit || lista_->state() == Dataset::State::Insert)) {
        if (lista_->fieldByName("Descricao").asString().trimmed().isEmpty())
            lista_->cancel();
        else
            lista_->post();
    }
    // The printout reads the table through a dataset of its own. The grid's list is closed
    // meanwhile and opened again whether or not the print query opened.
    lista_.reset();
    Dataset impressao(ConexaoRede());
    if (AbrirSql(impressao, ConexaoRede(), SqlImpressaoTransferencia()))
        GanchosDoEstoque().imprimirTransferencia(impressao, CbOrigem->currentText(),
                                                 CbDestino->currentText());
    AbrirLista();
}

// Works only with the related units setting on and a current line. The choice comes back through
// two session fields, not as a return value of the hook.
bool TEstoqueTransferencia::EscolherUnidadeLinha()
{
    const QModelIndex atual = DbgOrigem->currentIndex();
    if (!Settings().flag("UsaUnidadeRelacionada") || !atual.isValid() || !lista_)
        return false;
    lista_->setRecNo(atual.row() + 1);
    // The line's id is read now, because the list is closed before the unit is written.
    const QString linha = lista_->fieldByName("Recno").asString();
    // The related units belong to the product's record in the origin company, so its recno is
    // looked up by two keys joined with ";", for example "LOJA 1;123" for "Empresa;Codigo".
    const QString produto =
        BuscarCampo("estoque", ConexaoRede(), "Empresa;Codigo",
                    CbOrigem->currentText() + ";" + lista_->fieldByName("Codigo").asString(), "recno");
    TSessao& s = SessaoAtual();
    // Emptied before the pick, or a unit chosen earlier for another product would be taken as this
    // one's.
    s.UnidadeEscolhida.clear();
    s.QtdeUnidadeEscolhida.clear();
    GanchosDoEstoque().abrirUnidadeRelacionada(produto, "1", CbOrigem->currentText());
    if (s.UnidadeEscolhida.trimmed().isEmpty()) {
        MostrarMensagem(NomeUsuario + ", este item não tem unidade relacionada!", "Atenção", "OK",
                        {.cor = Vermelho});
        return false;
    }
    // The list is closed before the line is changed and read anew afterwards, so the grid shows
    // the new unit and quantity.
    lista_.reset();
    GravarUnidadeTransferencia(linha, s.UnidadeEscolhida, TextoParaValor(s.QtdeUnidadeEscolhida));
    AbrirLista();
    DbgOrigem->setCurrentIndex(atual);
    return true;
}

bool TEstoqueTransferencia::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DbgOrigem && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Space with Ctrl, Shift or another modifier is left to the grid.
        if (tecla->key() == Qt::Key_Space && tecla->modifiers() == Qt::NoModifier) {
            AlternarTransfere();
            return true;
        }
        // Esc and Enter on the list close the window; what was typed is already on the list.
        if (tecla->key() == Qt::Key_Escape || tecla->key() == Qt::Key_Return ||
            tecla->key() == Qt::Key_Enter) {
            reject();
            return true;
        }
    }
    // The test by title matches both "Und" and "Und [F3]". The key is consumed even when
    // EscolherUnidadeLinha does nothing because the setting is off.
    if (objeto == DbgOrigem && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F3 && modelo_ &&
        modelo_->headerData(DbgOrigem->currentIndex().column(), Qt::Horizontal)
            .toString()
            .startsWith("Und")) {
        EscolherUnidadeLinha();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Only opens the panel; the capture itself runs when SigaCap is pressed.
void TEstoqueTransferencia::CapturarTransfereClick()
{
    PnEmpCap->setVisible(true);
    CkGrupo->setFocus();
}

void TEstoqueTransferencia::SigaCapClick()
{
    FiltroTransferencia filtro;
    // Nothing ticked is no restriction; everything ticked still leaves out a product whose group
    // (or subgroup) is none of the list's, e.g. one without a group.
    filtro.grupos = Marcados(CkGrupo);
    filtro.subgrupos = Marcados(CkSubGrupo);
    filtro.fornecedores = Marcados(CkFornecedor);
    // The list is closed during the capture and opened again on both ways out, refused or done.
    lista_.reset();
    const QString recusa =
        CapturarTransferencia(CbCapOrigem->currentText(), CbCapDestino->currentText(), filtro);
    if (!recusa.isEmpty()) {
        // The refusal is used as the object name of the widget to correct, not as a message. The
        // panel stays open so that the user can change the choice.
        if (auto* foco = findChild<QWidget*>(recusa))
            foco->setFocus();
        AbrirLista();
        return;
    }
    PnEmpCap->setVisible(false);
    ordem_ = "transfere desc";
    // The captured companies are copied to the upper combos, because the transfer, the printout
    // and the unit lookup read them from there.
    CbOrigem->setCurrentText(CbCapOrigem->currentText());
    CbDestino->setCurrentText(CbCapDestino->currentText());
    AbrirLista();
}

void TEstoqueTransferencia::SigaTransfereClick()
{
    lista_.reset();
    // The companies come from the upper combos, not from the capture panel. The list is closed
    // during the transfer and read again afterwards to show what it left in the table.
    const ResultadoTransferencia r = ExecutarTransferencia(CbOrigem->currentText(), CbDestino->currentText());
    AbrirLista();
    // An empty `foco` means there is no widget to go to; otherwise it is an object name, as in
    // SigaCapClick.
    if (auto* foco = r.foco.isEmpty() ? nullptr : findChild<QWidget*>(r.foco))
        foco->setFocus();
}

void TEstoqueTransferencia::ExcluirTransfereClick()
{
    const QModelIndex atual = DbgOrigem->currentIndex();
    if (!atual.isValid() || !lista_)
        return;
    if (MostrarMensagem(NomeUsuario + ", Deseja Excluir este Registro ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    // The dataset is placed on the grid's line, record number being row plus one, and the code is
    // read before the list closes. The delete works by that code, so it takes each line of the
    // table that carries it.
    lista_->setRecNo(atual.row() + 1);
    const QString codigo = lista_->fieldByName("Codigo").asString();
    lista_.reset();
    Dataset apagar(ConexaoRede());
    apagar.setSql("delete from " + TabelaTransferencia() + " where codigo=" + ColocarAspas(codigo));
    apagar.execSql();
    AbrirLista();
}
