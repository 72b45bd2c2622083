/*
 * Runs the modal product search: a dataset on the network connection is opened with a short first
 * query, reread whenever a filter changes, and shown in the grid through a model. Abrir has to run
 * before the dialog is executed, since it stores the base condition that later queries reuse and
 * creates the model. Choices end in Transferir, which either closes with the product code or stops
 * first at the price panel; the price and company panels call it again once their own choice is
 * made. Results stay in member strings that the static entry points read after the modal loop, an
 * empty product code meaning that nothing was chosen.
 */
#include "checkout/lista_produtos_tela.h"

#include "checkout/rules/consultas_caixa.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/dialog_service.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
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
        // textEdited fires for the user's typing only, so setting a box's text from code does not
        // reread the list.
        connect(e, &QLineEdit::textEdited, this, [this] { Filtrar(); });
        filtros->addRow(rotulo, e);
        return e;
    };
    DescricaoProduto = caixaTexto("DescricaoProduto", "Descrição");
    CodigoProduto = caixaTexto("CodigoProduto", "Código");
    CodigoFabrica = caixaTexto("CodigoFabrica", "Cód Fábrica");
    ComoFiltrar = new QComboBox(this);
    ComoFiltrar->setObjectName("ComoFiltrar");
    // The chosen text goes unchanged into the filter's `como`, so these strings are values the
    // query depends on, not just labels.
    ComoFiltrar->addItems(
        {"começando com", "descrição detalhada", "diferente", "em qualquer parte", "exatamente igual"});
    // Connected after the items are added: the first item added becomes current and would
    // otherwise run Filtrar before Abrir has set the base condition.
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
    auto* captura = new QPushButton("Ca&ptura", this);
    captura->setObjectName("BtCaptura");
    connect(captura, &QPushButton::clicked, this, [this] { Capturar(); });
    raiz->addWidget(captura);
    resize(900, 600);
}

TListaProdutosCaixa::~TListaProdutosCaixa() = default;

void TListaProdutosCaixa::Abrir(const QString& empresa, const QString& condicao)
{
    // A blank company falls back to this machine's. The condition is kept because Filtrar builds
    // its queries on it, so typing never leaves the company and extra condition given here.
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
    // setModel gives the view a new selection model, so following it has to come after that call.
    modelo_->followSelection(DbgProduto->selectionModel());
    // Section 3 is "descricao" in the column list above; inserting or moving a column before it
    // means changing this index.
    DbgProduto->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
}

// Rebuilds the query from the three boxes and the combo; the other filter fields keep their
// defaults. No limit clause is passed, so a match beyond the opening rows can be found.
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
    // The model reads the same dataset, so it is reloaded only after the reopening; it is null
    // until Abrir has run.
    if (modelo_)
        modelo_->reload();
}

// A panel under the list (prices, other companies), its keys read by the list's filter.
QTableWidget* TListaProdutosCaixa::NovoPainel(const char* nome)
{
    // The dialog owns the panel. Callers keep the pointer and fill the same table again on later
    // openings, and eventFilter recognises the panel by comparing that pointer.
    auto* painel = new QTableWidget(this);
    painel->setObjectName(nome);
    painel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    painel->installEventFilter(this);
    layout()->addWidget(painel);
    return painel;
}

// Can run twice for one choice: with precoPorForma on, the first pass shows the price panel and
// returns, then EscolherPreco sets the payment form and calls again, which goes on to close the
// dialog.
void TListaProdutosCaixa::Transferir()
{
    // With no product listed nothing is chosen and the dialog stays open.
    if (!produtos_->active() || produtos_->isEmpty())
        return;
    // Model rows count from 0 and dataset records from 1, so grid row 4 is record 5. The fields
    // read below belong to whichever record is current.
    if (modelo_ && modelo_->currentRow() >= 0)
        produtos_->setRecNo(modelo_->currentRow() + 1);
    if (precoPorForma && FormaPrecoEscolhida.isEmpty()) {
        const auto precos = PrecosPorFormaPagamento(produtos_->fieldByName("precovenda").asFloat(),
                                                    produtos_->fieldByName("PRECOREVENDA").asFloat());
        if (!DbgPreco)
            DbgPreco = NovoPainel("DbgPreco");
        // clear() removes the header texts along with the cells, which is why the labels are set
        // again each time.
        DbgPreco->clear();
        DbgPreco->setColumnCount(3);
        DbgPreco->setHorizontalHeaderLabels({"Escolha o Preço (1) ou (2)", "Venda", "Revenda"});
        DbgPreco->setColumnWidth(0, 200);
        DbgPreco->setRowCount(int(precos.size()));
        for (int i = 0; i < int(precos.size()); ++i) {
            DbgPreco->setItem(i, 0, new QTableWidgetItem(precos[size_t(i)].forma));
            DbgPreco->setItem(i, 1, new QTableWidgetItem(ValorTela(precos[size_t(i)].venda)));
            DbgPreco->setItem(i, 2, new QTableWidgetItem(ValorTela(precos[size_t(i)].revenda)));
        }
        // Kept in row order, so EscolherPreco can index it by the panel's current row and use the
        // numbers instead of parsing the displayed text.
        precos_ = precos;
        DbgPreco->setCurrentCell(0, 0);
        DbgPreco->show();
        DbgPreco->setFocus();
        return;
    }
    ProdutoEscolhido = produtos_->fieldByName("codigo").asString();
    CodigoFornecedorEscolhido = produtos_->fieldByName("codigofornecedor").asString().trimmed();
    accept();
}

void TListaProdutosCaixa::EscolherPreco(const QString& tecla)
{
    const int linha = DbgPreco ? DbgPreco->currentRow() : -1;
    // Covers a panel not yet created, no current row and an empty list of payment forms, all of
    // which leave the dialog as it is.
    if (linha < 0 || linha >= int(precos_.size()))
        return;
    const PrecoPorForma& p = precos_[size_t(linha)];
    // Has to be set before Transferir is called below; while it is empty, Transferir would open
    // the panel again instead of closing.
    FormaPrecoEscolhida = p.forma;
    PrecoListaEscolhido = ValorTela(PrecoEscolhidoPorTecla(p, tecla, DbgPreco->currentColumn()));
    DbgPreco->hide();
    Transferir();
}

void TListaProdutosCaixa::Capturar()
{
    if (!produtos_->active() || produtos_->isEmpty())
        return;
    if (modelo_ && modelo_->currentRow() >= 0)
        produtos_->setRecNo(modelo_->currentRow() + 1);
    const QString codigo = produtos_->fieldByName("codigo").asString();
    // Read by recno, which identifies the row itself; the result is used by position: 0 the type,
    // 1 the company that owns the product, 2 the description.
    const QStringList produto = LinhaCaixa("select tipoproduto,empresa,descricao from estoque where recno=" +
                                               ColocarAspas(produtos_->fieldByName("recno").asString()),
                                           ConexaoCaixaRede());
    if (produto.isEmpty())
        return;
    if (produto.at(0).compare("Serviço", Qt::CaseInsensitive) == 0) {
        MostrarMensagem(ComUsuario(", não tem sentido ver o saldo de (" + produto.at(0) +
                                   ") para capturar de outra empresa do grupo !!!"),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    // The product's own company is passed, taken from its row and not from the argument of Abrir.
    const auto saldos = SaldosOutrasEmpresas(codigo, produto.at(1));
    if (saldos.empty()) {
        MostrarMensagem(ComUsuario(", O Código (" + produto.at(2) +
                                   ") não existe disponível em outras Empresas !!! Tecle (Enter)."),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return;
    }
    if (!DbgFimdia)
        DbgFimdia = NovoPainel("DbgFimdia");
    DbgFimdia->clear();
    DbgFimdia->setColumnCount(2);
    DbgFimdia->setHorizontalHeaderLabels({"Empresa", "Saldo"});
    DbgFimdia->setRowCount(int(saldos.size()));
    for (int i = 0; i < int(saldos.size()); ++i) {
        DbgFimdia->setItem(i, 0, new QTableWidgetItem(saldos[size_t(i)].empresa));
        // Three decimals, so a balance of 2.5 shows as 2.500.
        DbgFimdia->setItem(i, 1, new QTableWidgetItem(QString::number(saldos[size_t(i)].saldo, 'f', 3)));
    }
    DbgFimdia->setCurrentCell(0, 0);
    DbgFimdia->show();
    DbgFimdia->setFocus();
}

void TListaProdutosCaixa::EscolherEmpresa()
{
    if (!DbgFimdia || DbgFimdia->currentRow() < 0)
        return;
    // In this mode the balances are for viewing only: the captured company is cleared and focus
    // returns to the description box, with the list still open.
    if (modo == "N") {
        MostrarMensagem(
            ComUsuario(", a captura de produtos de outra empresa só funciona nos módulos de PDV em "
                       "outras situações só pode ser utilizado pra pesquisar saldo em outra empresa "
                       "!!! Tecle (Enter)."),
            "Atenção", "ERRO", {.cor = Vermelho});
        EmpresaCaptura.clear();
        DbgFimdia->hide();
        DescricaoProduto->setFocus();
        return;
    }
    // The company is taken from the text of column 0, so that column must keep holding the bare
    // company name.
    EmpresaCaptura = DbgFimdia->item(DbgFimdia->currentRow(), 0)->text();
    DbgFimdia->hide();
    Transferir();
}

QString TListaProdutosCaixa::MostrarCaixa(const QString& empresa, const QString& condicao,
                                          QString& empresaCaptura)
{
    TListaProdutosCaixa lista;
    lista.Abrir(empresa, condicao);
    ExecModal(lista);
    // A company is reported only together with a product, so the caller never receives a source
    // company for a cancelled search.
    empresaCaptura = lista.ProdutoEscolhido.isEmpty() ? QString() : lista.EmpresaCaptura;
    return lista.ProdutoEscolhido;
}

QString TListaProdutosCaixa::MostrarComPreco(const QString& empresa, const QString& condicao, QString& forma,
                                             QString& preco)
{
    TListaProdutosCaixa lista;
    // Makes Transferir ask for a payment form first. Escape in that panel clears form and price
    // before the product is set, so all three results come back empty.
    lista.precoPorForma = true;
    lista.Abrir(empresa, condicao);
    ExecModal(lista);
    forma = lista.FormaPrecoEscolhida;
    preco = lista.PrecoListaEscolhido;
    return lista.ProdutoEscolhido;
}

// The panels are tested before the general keys because Escape differs by place: in the company
// panel it only hides the panel, elsewhere it rejects the dialog.
bool TListaProdutosCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (objeto == DbgFimdia) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                EscolherEmpresa();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                EmpresaCaptura.clear();
                DbgFimdia->hide();
                DescricaoProduto->setFocus();
                return true;
            }
            // Other keys, such as the arrows, keep their normal effect in the panel and do not
            // reach the handlers further down.
            return QDialog::eventFilter(objeto, evento);
        }
        if (objeto == DbgProduto && k->modifiers() == Qt::AltModifier && k->key() == Qt::Key_P) {
            Capturar();
            return true;
        }
        if (objeto == DbgPreco) {
            if (k->key() == Qt::Key_Escape) {
                FormaPrecoEscolhida.clear();
                PrecoListaEscolhido.clear();
                reject();
            } else if (k->text() == "1" || k->text() == "2") {
                EscolherPreco(k->text());
            } else if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // An empty key stands for Enter; the current column then takes part in picking the
                // price.
                EscolherPreco({});
            } else if (!k->text().isEmpty()) {
                // The first form beginning with the typed character becomes current.
                for (int i = 0; i < DbgPreco->rowCount(); ++i)
                    if (DbgPreco->item(i, 0)->text().startsWith(k->text().toUpper())) {
                        // The column is kept, so a following Enter still refers to the same price
                        // column.
                        DbgPreco->setCurrentCell(i, DbgPreco->currentColumn());
                        break;
                    }
            } else {
                // Keys that carry no text, such as the arrows, are left to the table so the
                // current cell can move.
                return QDialog::eventFilter(objeto, evento);
            }
            return true;
        }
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
                                     const QString& modo)
{
    TListaProdutosCaixa lista;
    // "N" makes EscolherEmpresa refuse a capture; this entry point returns the product code alone.
    lista.modo = modo;
    lista.Abrir(empresa, condicao);
    ExecModal(lista);
    return lista.ProdutoEscolhido;
}
