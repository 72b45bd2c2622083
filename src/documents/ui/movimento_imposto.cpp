/*
 * Breaks down the tax and cost of one document item and keeps the product's cost price in step
 * with it. PrepararImposto loads the item and its header, spreads the header's costs over the
 * item, fills the rate boxes and saves once; from then on Calcular is the centre, reading the
 * boxes, updating the VendaDet buffer and the labels, and leaving its result in custos_. The
 * buttons call Calcular before they store anything. The order of TaxasItem and of partes_ links
 * values to columns by position.
 */
#include "documents/ui/movimento_imposto.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"
#include "widgets/virgula_decimal.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The item's rates in screen order, each with the configsped column naming it (fixed caption
// when there is none) and the money field the breakdown shows for it.
struct TaxaItem
{
    // Names the column in the item and, where it exists, in the product, and is the key of the
    // rate box. It must be in lower case: the box is stored under the lower-cased name but looked
    // up with this text as written.
    const char* coluna;
    // Object name of the label that shows the computed amount; its key is lower-cased both when
    // stored and when looked up, so mixed case works here.
    const char* valor;
    const char* rotulo;      // fixed caption
    const char* configurado; // configsped column, or null
};
// The order is a contract with CalcularCustosItem: Calcular sends the rates in this order and
// shows custos_.valores[n] beside row n. Moving a row here alone would put amounts against the
// wrong tax.
const TaxaItem TaxasItem[] = {
    {"icms", "RsIcms", "Icms", nullptr},
    {"reducaobase", "RsReducaobase", "Redução base", nullptr},
    {"mva", "RsMva", "Mva", nullptr},
    {"iss", "RsIss", "Iss", nullptr},
    {"pis", "RsPis", "Pis", nullptr},
    {"cofins", "RsCofins", "Cofins", nullptr},
    {"reducaoicmssubstituicao", "Rsreducaoicmssubstituicao", "Redução Icms ST", nullptr},
    {"ipi", "RsIpi", "Ipi", nullptr},
    {"irpj", "RsIrpj", "Irpj", nullptr},
    {"suframa", "RsSuframa", "", "Lb_Suframa"},
    {"cssl", "RsCssl", "", "Lb_Cssl"},
    {"uea", "RsUea", "", "Lb_Uea"},
    {"fmpes", "RsFmpes", "", "Lb_Fmpes"},
    {"creditoestimulo", "RsCreditoEstimulo", "", "Lb_CreditoEstimulo"},
    {"imp_fti", "RsFti", "", "Lb_Fti"},
    {"imp_ext01", "RsExtra1", "", "Lb_Ext01"},
    {"imp_ext02", "RsExtra2", "", "Lb_Ext02"},
    {"imp_ext03", "RsExtra3", "", "Lb_Ext03"},
    {"imp_ext04", "RsExtra4", "", "Lb_Ext04"},
};

// The first header costs whose share the "PerRateio" figure tells.
const char* const CustosRateio[] = {"imp_siscomex",    "imp_seguro", "imp_li",
                                    "imp_armazenagem", "imp_tfc",    "imp_gru"};

QString Dinheiro(double valor)
{
    return TextoFixo(valor, 2, 15);
}

} // namespace

TEstoqueMovimentoImposto::TEstoqueMovimentoImposto(QWidget* parent)
    : QDialog(parent), VendaDet(ConexaoRede()), Venda(ConexaoRede())
{
    setObjectName("TEstoqueMovimentoImposto");
    setWindowTitle("Custos de impostos");
    auto* raiz = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    int linha = 0;
    for (const TaxaItem& t : TaxasItem) {
        QString rotulo = QString::fromUtf8(t.rotulo);
        if (t.configurado)
            rotulo = RotuloCustoConfigurado(t.configurado);
        auto* l = new QLabel(rotulo, this);
        auto* taxa = new QLineEdit(this);
        taxa->setObjectName(t.coluna);
        taxa->setAlignment(Qt::AlignRight);
        taxa->installEventFilter(new VirgulaDecimal(taxa));
        // Qt runs the filter installed last first, so of these two the dialog sees Enter before
        // the decimal filter does.
        taxa->installEventFilter(this);
        auto* valor = new QLabel(this);
        valor->setObjectName(t.valor);
        valor->setAlignment(Qt::AlignRight);
        // A cost the shop did not name is not offered.
        for (QWidget* w : std::initializer_list<QWidget*>{l, taxa, valor})
            w->setVisible(!rotulo.isEmpty());
        grade->addWidget(l, linha, 0);
        grade->addWidget(taxa, linha, 1);
        grade->addWidget(valor, linha, 2);
        taxas_.insert(QString(t.coluna).toLower(), taxa);
        valores_.insert(QString(t.valor).toLower(), valor);
        ++linha;
    }
    // Beside the rates, the item's share of each of the header's costs: the freight, then the
    // import costs the shop named.
    int linhaParte = 0;
    // The shares have their own row counter, so they start again at the top of the grid in columns
    // 3 and 4 beside the rates.
    const auto parte = [&](const QString& coluna, const QString& texto) {
        auto* l = new QLabel(texto, this);
        auto* valor = new QLabel(this);
        valor->setObjectName(coluna);
        valor->setAlignment(Qt::AlignRight);
        for (QWidget* w : std::initializer_list<QWidget*>{l, valor})
            w->setVisible(!texto.isEmpty());
        grade->addWidget(l, linhaParte, 3);
        grade->addWidget(valor, linhaParte++, 4);
        partesMostradas_.insert(coluna, valor);
    };
    parte("imp_frete", "Frete");
    for (const CustoImportacao& c : CustosImportacao)
        parte(c.coluna, RotuloCustoConfigurado(c.rotulo));
    raiz->addLayout(grade);
    auto* totais = new QFormLayout;
    auto rotulo = [&](QLabel*& l, const char* nome, const char* texto) {
        l = new QLabel(this);
        l->setObjectName(nome);
        totais->addRow(QString::fromUtf8(texto), l);
    };
    rotulo(LbTotalImposto, "TotalImposto", "Total de custos");
    rotulo(LbPrecoCompra, "PrecoCompra", "Preço de compra");
    rotulo(LbPrecoVendaAtual, "PrecoVendaAtual", "Preço de venda atual");
    rotulo(LbLucroRs, "LucroRs", "Lucro R$");
    rotulo(LbLucroPer, "LucroPer", "Lucro %");
    EdPrecoVenda = new QLineEdit(this);
    EdPrecoVenda->setObjectName("EdPrecoVenda");
    EdPrecoVenda->installEventFilter(new VirgulaDecimal(EdPrecoVenda));
    EdPrecoVenda->installEventFilter(this);
    totais->addRow("Novo preço de venda", EdPrecoVenda);
    raiz->addLayout(totais);
    LbMensagem = new QLabel(this);
    LbMensagem->setObjectName("LbMensagem");
    raiz->addWidget(LbMensagem);
    auto* botoes = new QHBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const char* texto) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(nome);
        botoes->addWidget(b);
    };
    botao(BtAtualizar, "BtAtualizar", "Atualizar Preço");
    botao(BtRecalcular, "BtRecalcular", "Recalcular");
    botao(BtGravar, "BtGravar", "Salvar");
    botao(BtSaida, "BtSaida", "Esc");
    raiz->addLayout(botoes);
    connect(BtAtualizar, &QPushButton::clicked, this, [this] { BtAtualizarClick(); });
    connect(BtRecalcular, &QPushButton::clicked, this, [this] { BtRecalcularClick(); });
    connect(BtGravar, &QPushButton::clicked, this, [this] { BtGravarClick(true); });
    connect(BtSaida, &QPushButton::clicked, this, [this] { reject(); });
    // The system's look: the box typed in turns pale yellow, Esc leaves.
    AjustarTela(this);
}

// Applies to the rate boxes and the new price box, where this filter is installed. Enter is
// consumed, so it moves the focus instead of reaching the dialog and pressing a button.
bool TEstoqueMovimentoImposto::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(objeto)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Reloads the product's key and prices. This replaces precoVenda_ with the stored price, so a
// price that was only proposed is lost here.
void TEstoqueMovimentoImposto::LerProduto()
{
    Dataset produto(ConexaoRede());
    AbrirSql(produto, ConexaoRede(),
             "select * from estoque where codigo=" + ColocarAspas(VendaDet.fieldByName("codigo").asString()) +
                 " and empresa=" + ColocarAspas(VendaDet.fieldByName("empresa").asString()));
    // A missing product is marked by an empty recnoProduto_ and zero prices; BtGravarClick tests
    // that mark before it updates the product.
    recnoProduto_ = produto.isEmpty() ? QString() : produto.fieldByName("recno").asString();
    precoCompra_ = produto.isEmpty() ? 0 : produto.fieldByName("precocompra").asFloat();
    precoVenda_ = produto.isEmpty() ? 0 : produto.fieldByName("precovenda").asFloat();
    // First opening: the item takes the product's rates.
    if (VendaDet.fieldByName("TotalImposto").isNull() && !produto.isEmpty())
        for (const TaxaItem& t : TaxasItem)
            if (Field* f = VendaDet.findField(t.coluna); f && produto.findField(t.coluna))
                f->setAsFloat(produto.fieldByName(t.coluna).asFloat());
}

// Returns false, without showing the dialog, when the item or header is not found or the costs
// cannot be spread; true only tells that the breakdown was shown, not how it was closed.
bool TEstoqueMovimentoImposto::MostraImposto(const QString& recnoItem, const QString& recnoCabecalho,
                                             double totalItens)
{
    {
        // The notice its opener showed closes when the breakdown shows, or when it cannot.
        AlertaAberto aguarde({});
        if (!PrepararImposto(recnoItem, recnoCabecalho, totalItens))
            return false;
    }
    ExecModal(*this);
    return true;
}

bool TEstoqueMovimentoImposto::PrepararImposto(const QString& recnoItem, const QString& recnoCabecalho,
                                               double totalItens)
{
    AbrirSql(VendaDet, ConexaoRede(), "select * from vendadet where recno=" + ColocarAspas(recnoItem));
    AbrirSql(Venda, ConexaoRede(), "select * from venda where recno=" + ColocarAspas(recnoCabecalho));
    if (VendaDet.isEmpty() || Venda.isEmpty())
        return false;
    setWindowTitle(" Custos de impostos de [" + VendaDet.fieldByName("codigo").asString() + " - " +
                   VendaDet.fieldByName("descricao").asString() + "]");
    const double qtdeRelacionada =
        VendaDet.findField("qtderelacionada") ? VendaDet.fieldByName("qtderelacionada").asFloat() : 0;
    // The related quantity, when it is not zero, counts instead of the item's own: 2 boxes with a
    // related quantity of 24 are spread as 24 units, while 0 falls back to 2.
    const double unidades = qtdeRelacionada != 0 ? qtdeRelacionada : VendaDet.fieldByName("qtde").asFloat();
    // Freight goes first and the import costs follow in table order. The shares are read from
    // partes_ by the same positions, so cost n is at n + 1.
    std::vector<double> custos{Venda.fieldByName("frete").asFloat()};
    for (const CustoImportacao& c : CustosImportacao)
        custos.push_back(Venda.fieldByName(c.coluna).asFloat());
    const QString recusa =
        RatearCustosCabecalho(VendaDet.fieldByName("total").asFloat(), totalItens, unidades, custos, partes_);
    if (!recusa.isEmpty()) {
        MostrarMensagem(NomeUsuario + recusa, "Atenção", "ERRO");
        return false;
    }
    // The row must be in edit state before the shares are set, and also before LerProduto, which
    // may copy the product's rates into it.
    VendaDet.edit();
    VendaDet.fieldByName("imp_frete").setAsFloat(partes_[0]);
    for (size_t n = 0; n < std::size(CustosImportacao); ++n)
        if (Field* f = VendaDet.findField(CustosImportacao[n].coluna))
            f->setAsFloat(partes_[n + 1]);
    LerProduto();
    // Runs after LerProduto, to show rates just taken from the product, and before Calcular, which
    // takes the rates from the boxes and would otherwise write their old text over the item's.
    for (const TaxaItem& t : TaxasItem)
        if (Field* f = VendaDet.findField(t.coluna))
            taxas_.value(t.coluna)->setText(TextoTaxaCusto(f->asFloat()));
    Calcular();
    // Saves as part of opening, so the shares and the total are stored even if the user then
    // leaves with Esc.
    BtGravarClick(false);
    adjustSize();
    return true;
}

// The boxes are the source of the rates and VendaDet the target. It changes only the buffer and
// the screen; storing is left to the callers.
void TEstoqueMovimentoImposto::Calcular()
{
    std::vector<double> taxas;
    for (const TaxaItem& t : TaxasItem) {
        const double taxa = TextoParaValor(taxas_.value(t.coluna)->text());
        taxas.push_back(taxa);
        // A column is touched only when its rate differs, so unchanged rates do not turn into
        // changes to be written.
        if (Field* f = VendaDet.findField(t.coluna); f && f->asFloat() != taxa) {
            if (VendaDet.state() == Dataset::State::Browse)
                VendaDet.edit();
            f->setAsFloat(taxa);
        }
    }
    custos_ = CalcularCustosItem(precoVenda_, precoCompra_, VendaDet.fieldByName("valorfrete").asFloat(),
                                 taxas, partes_);
    for (size_t n = 0; n < custos_.valores.size(); ++n)
        valores_.value(QString(TaxasItem[n].valor).toLower())->setText(TextoFixo(custos_.valores[n], 4, 15));
    // The share of the first header cost there is.
    double rateio = -1;
    // Freight has priority. With a header freight of 200 and an item share of 50, the figure is 50
    // * 100 / 200 = 25 percent. The test for more than zero also keeps the division from having a
    // zero divisor.
    if (Venda.fieldByName("frete").asFloat() > 0)
        rateio = VendaDet.fieldByName("imp_frete").asFloat() * 100 / Venda.fieldByName("frete").asFloat();
    else
        for (const char* c : CustosRateio)
            if (Venda.fieldByName(c).asFloat() > 0) {
                // Without freight, the first positive cost in the list answers for the others, and
                // the break stops there.
                rateio = VendaDet.fieldByName(c).asFloat() * 100 / Venda.fieldByName(c).asFloat();
                break;
            }
    // The initial -1 means that no header cost was positive, and PerRateio is then left as it is.
    // A share of 0 is a real result and is stored.
    if (rateio >= 0 && VendaDet.findField("PerRateio"))
        VendaDet.fieldByName("PerRateio").setAsFloat(rateio);
    // The loop above enters edit state only if a rate changed, but the total is set on every run.
    if (VendaDet.state() == Dataset::State::Browse)
        VendaDet.edit();
    VendaDet.fieldByName("TotalImposto").setAsFloat(custos_.totalImposto);
    for (auto it = partesMostradas_.begin(); it != partesMostradas_.end(); ++it)
        if (const Field* f = VendaDet.findField(it.key()))
            it.value()->setText(TextoFixo(f->asFloat(), 4, 15));
    LbTotalImposto->setText(Dinheiro(custos_.totalImposto));
    LbPrecoCompra->setText(Dinheiro(precoCompra_));
    LbPrecoVendaAtual->setText(Dinheiro(precoVenda_));
    LbLucroRs->setText(Dinheiro(custos_.lucroRs));
    LbLucroPer->setText(Dinheiro(custos_.lucroPer));
    LbMensagem->setText(custos_.aviso);
}

// Tries a price without storing it: a proposal of 0 keeps the current price, another one replaces
// precoVenda_ in memory and the breakdown is worked out again.
void TEstoqueMovimentoImposto::BtRecalcularClick()
{
    const double proposto = TextoParaValor(EdPrecoVenda->text());
    if (proposto != 0)
        precoVenda_ = proposto;
    Calcular();
}

void TEstoqueMovimentoImposto::BtAtualizarClick()
{
    const double preco = TextoParaValor(EdPrecoVenda->text());
    // Written as a negation so that a value that is not a number is refused too.
    if (!(preco > 0)) {
        MostrarMensagem(NomeUsuario + " preço de venda não pode ser menor " + "ou igual a zero.",
                        "Atenção !!!", "OK");
        EdPrecoVenda->setFocus();
        return;
    }
    // The new price enters the calculation first, because the cost stored below uses the total
    // that Calcular derives from it.
    precoVenda_ = preco;
    Calcular();
    // The sale price and the cost it is built on move together.
    RunInTransaction(*ConexaoRede(), [&] {
        ExecutaSql("update estoque set precovenda=" + ValorSql(preco) +
                       " where recno=" + ColocarAspas(recnoProduto_),
                   ConexaoRede(), true);
        // The cost price is the purchase price plus the item's total costs: 100 and 30 store 130.
        ExecutaSql("update estoque set precocusto=" + ValorSql(precoCompra_ + custos_.totalImposto) +
                       " where recno=" + ColocarAspas(recnoProduto_),
                   ConexaoRede(), true);
    });
    MostrarMensagem(NomeUsuario + " preço atualizado com sucesso.", "Sucesso !!!", "OK");
    // Stores the item with the same figures and keeps the dialog open.
    BtGravarClick(false);
}

// With fechar false the dialog stays open, as on opening and after a price update; only the Salvar
// button passes true.
void TEstoqueMovimentoImposto::BtGravarClick(bool fechar)
{
    if (VendaDet.active() && !VendaDet.isEmpty()) {
        // Picks up rates typed since the last calculation, so what is stored matches the boxes.
        Calcular();
        const QString recno = VendaDet.fieldByName("recno").asString();
        // The item's changed columns and the product's cost: both or neither.
        RunInTransaction(*ConexaoRede(), [&] {
            if (!recnoProduto_.isEmpty())
                ExecutaSql("update estoque set precocusto=" + ValorSql(precoCompra_ + custos_.totalImposto) +
                               " where recno=" + ColocarAspas(recnoProduto_),
                           ConexaoRede(), true);
            GravarAlteracoes(VendaDet, "vendadet", recno);
        });
        // The pending edit has been written by now; it is dropped so that the refresh loads the
        // stored row.
        VendaDet.cancel();
        VendaDet.refresh();
        // TotalImposto is stored by this point, so this reload brings the product's prices but
        // does not copy its rates over the item's.
        LerProduto();
        Calcular();
    }
    if (fechar)
        accept();
}
