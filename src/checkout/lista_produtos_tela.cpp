#include "checkout/lista_produtos_tela.h"

#include "checkout/rules/consultas_caixa.h"

#include "core/session/globais.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TListaProdutosCaixa::TListaProdutosCaixa(QWidget* parent)
    : QDialog(parent), produtos_(std::make_unique<Dataset>(ConexaoCaixaRede(), "EstoqueCx"))
{
    setObjectName("ListaProdutosCaixa");
    setWindowTitle("Relação de Produtos e Serviços");
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QFormLayout;
    auto caixaTexto = [this, filtros](const char* nome, const QString& rotulo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->installEventFilter(this);
        connect(e, &QLineEdit::textEdited, this, [this] { Filtrar(); });
        filtros->addRow(rotulo, e);
        return e;
    };
    DescricaoProduto = caixaTexto("DescricaoProduto", "Descrição");
    CodigoProduto = caixaTexto("CodigoProduto", "Código");
    CodigoFabrica = caixaTexto("CodigoFabrica", "Cód Fábrica");
    ComoFiltrar = new QComboBox(this);
    ComoFiltrar->setObjectName("ComoFiltrar");
    ComoFiltrar->addItems(
        {"começando com", "descrição detalhada", "diferente", "em qualquer parte", "exatamente igual"});
    connect(ComoFiltrar, &QComboBox::currentIndexChanged, this, [this] { Filtrar(); });
    filtros->addRow("Como filtrar", ComoFiltrar);
    raiz->addLayout(filtros);
    DbgProduto = new QTableView(this);
    DbgProduto->setObjectName("DbgProduto");
    DbgProduto->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgProduto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgProduto->installEventFilter(this);
    connect(DbgProduto, &QTableView::doubleClicked, this, [this] { Transferir(); });
    raiz->addWidget(DbgProduto, 1);
    resize(900, 600);
}

TListaProdutosCaixa::~TListaProdutosCaixa() = default;

void TListaProdutosCaixa::Abrir(const QString& empresa, const QString& condicao)
{
    condicaoBase_ =
        CondicaoBaseListaProdutos(empresa.trimmed().isEmpty() ? EmpresaPadrao : empresa, condicao);
    produtos_->pageSize = LinhasPorPagina;
    // The list opens on its first rows only; typing in a filter rereads it whole, a page at a time.
    produtos_->setSql(SqlListaProdutos(condicaoBase_, {}, QStringLiteral("descricao"),
                                       "limit 0," + QString::number(LinhasPorPagina)));
    produtos_->open();
    modelo_ = new DatasetModel(*produtos_, this);
    modelo_->setColumns({"codigo", "codigofornecedor", "unidade", "descricao", "reservado", "saldo",
                         "precovenda", "PRECOPROMOCAO"},
                        {"Código", "Cód Fábrica", "Und", "Descrição", "Reserva", "Saldo",
                         SimboloMoeda + " Venda", SimboloMoeda + " Promoção"});
    DbgProduto->setModel(modelo_);
    modelo_->followSelection(DbgProduto->selectionModel());
    DbgProduto->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
}

void TListaProdutosCaixa::Filtrar()
{
    FiltroListaProdutos filtro;
    filtro.descricao = DescricaoProduto->text();
    filtro.codigo = CodigoProduto->text();
    filtro.codigoFornecedor = CodigoFabrica->text();
    filtro.como = ComoFiltrar->currentText();
    produtos_->close();
    produtos_->setSql(SqlListaProdutos(condicaoBase_, filtro));
    produtos_->open();
    if (modelo_)
        modelo_->reload();
}

void TListaProdutosCaixa::Transferir()
{
    if (!produtos_->active() || produtos_->isEmpty())
        return;
    if (modelo_ && modelo_->currentRow() >= 0)
        produtos_->setRecNo(modelo_->currentRow() + 1);
    ProdutoEscolhido = produtos_->fieldByName("codigo").asString();
    CodigoFornecedorEscolhido = produtos_->fieldByName("codigofornecedor").asString().trimmed();
    accept();
}

bool TListaProdutosCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (objeto == DbgProduto && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Transferir();
            return true;
        }
        if (objeto != DbgProduto && k->key() == Qt::Key_Down) {
            DbgProduto->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

QString TListaProdutosCaixa::Mostrar(const QString& empresa, const QString&, const QString& condicao,
                                     const QString&)
{
    TListaProdutosCaixa lista;
    lista.Abrir(empresa, condicao);
    ExecModal(lista);
    return lista.ProdutoEscolhido;
}
