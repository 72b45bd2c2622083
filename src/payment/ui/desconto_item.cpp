#include "payment/ui/desconto_item.h"

#include "payment/desconto_item_regras.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/saldo_caixa.h"
#include "core/business/dolar.h"
#include "core/config/settings.h"
#include "core/documents/escolha_preco.h"
#include "core/documents/grade_item.h"
#include "core/documents/movement_writers.h"
#include "core/documents/precos_venda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/esc_preco.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/screen_helpers.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
Dataset& ItemDesconto()
{
    return TCaixaDb::atual()->BalcaoMaq;
}

double CampoItemDesconto(const char* nome)
{
    return ItemDesconto().fieldByName(QString::fromLatin1(nome)).asFloat();
}

void EditarItemDesconto()
{
    Dataset& d = ItemDesconto();
    if (d.state() == Dataset::State::Browse)
        d.edit();
}

bool LiberarDescontoItem(const QString& texto, double valor)
{
    return PedirLiberacao("Liberação de Desconto", "CaixaDesconto", texto, false, QColor(0, 0, 128), valor,
                          {});
}
} // namespace

TCxDesconto::TCxDesconto(const QString& quantidade, QWidget* parent)
    : QDialog(parent), quantidade_(quantidade)
{
    setObjectName("CxDesconto");
    setWindowTitle("Desconto / Acréscimo no total");
    // The item's fields on the top panel; the discount and the surcharge in their group below.
    auto* painel = new QWidget(this);
    painel->setObjectName("PnDesconto");
    auto* janela = new QVBoxLayout(this);
    janela->setContentsMargins(0, 0, 0, 0);
    janela->addWidget(painel);
    auto* colunas = new QVBoxLayout(painel);
    auto* topo = new QWidget(painel);
    topo->setObjectName("PnDescontoTopo");
    auto* grupo = new QGroupBox(" Desconto / Acréscimo no total", painel);
    grupo->setObjectName("GroupBox1");
    colunas->addWidget(topo);
    colunas->addWidget(grupo);
    auto* f = new QFormLayout(topo);
    auto* g = new QFormLayout(grupo);
    auto edit = [this](QFormLayout* l, const QString& nome, const QString& rotulo, const QString& nomeRotulo,
                       const QString& texto = "0") {
        auto* e = new QLineEdit(texto, l->parentWidget());
        e->setObjectName(nome);
        e->installEventFilter(this);
        auto* r = new QLabel(rotulo, l->parentWidget());
        if (!nomeRotulo.isEmpty())
            r->setObjectName(nomeRotulo);
        l->addRow(r, e);
        return e;
    };
    DbCodigo = edit(f, "DbCodigo", "Código", "LbCodigo", {});
    DbProduto = edit(f, "DbProduto", "Produto", "LbNomeProduto", {});
    DbQuantidade = edit(f, "DbQuantidade", "Quantidade", "LbQuantidade", {});
    DbDescontoUnitario = edit(f, "DbDescontoUnitario", "Preço Unitário", {}, {});
    DbValorTotal = edit(f, "DbValorTotal", "Valor Total", "LbValorTotal", {});
    DbAltura = edit(f, "DbAltura", "Altura", "LbAltura", "1");
    DbLargura = edit(f, "DbLargura", "Largura", "LbLargura", "1");
    DbEspessura = edit(f, "DbEspessura", "Espessura", "LbEspessura", "1");
    DbQtde = edit(f, "DbQtde", "Qtde", {}, "1");
    DescontoP = edit(g, "DescontoP", "Desconto %", "LbDescontoPer");
    DescontoR = edit(g, "DescontoR", "Desconto " + SimboloMoeda, "LbDescontoReal");
    AcrescimoP = edit(g, "AcrescimoP", "Acréscimo %", "LbAcrescimoPer");
    AcrescimoR = edit(g, "AcrescimoR", "Acréscimo " + SimboloMoeda, "LbAcrescimoReal");
    const bool medidas = ConfigLocalAtiva("UsarMetroCubico");
    for (QLineEdit* e : {DbCodigo, DbQuantidade, DbValorTotal})
        e->setReadOnly(true);
    for (QLineEdit* e : {DbProduto, DbAltura, DbLargura, DbEspessura, DbQtde})
        e->setReadOnly(!medidas);
    DbDescontoUnitario->setReadOnly(!TemDireito("CaixaAlterarPreco", false));
    DescontoSaida = new QPushButton("( Esc )", topo);
    DescontoSaida->setObjectName("DescontoSaida");
    DescontoSaida->setToolTip("Saída ( esc )");
    DescontoSaida->setAutoDefault(false);
    f->addRow(DescontoSaida);
    connect(DescontoSaida, &QPushButton::clicked, this, &TCxDesconto::reject);
    mostrar();
}

// An item without a product code takes one typed in its code field (Enter there or in the
// total): the product found is priced and written into the row, which stays in edit state until
// a post or a cancel. Refusals leave the row as it was.
void TCxDesconto::EntrarProduto()
{
    const QString digitado = DbCodigo->text().trimmed();
    if (digitado.isEmpty()) {
        DbCodigo->setFocus();
        return;
    }
    const ProdutoItemDigitado p = LocalizarProdutoItem(digitado, EmpresaPadrao);
    if (!p.recusa.isEmpty()) {
        if (p.esvaziar)
            DbCodigo->clear();
        MostrarMensagem(p.recusa, "Atenção", "OK", {.cor = p.vermelho ? Vermelho : Amarelo});
        DbCodigo->setFocus();
        return;
    }
    DbCodigo->setText(p.codigoMostrado);
    Dataset& d = ItemDesconto();
    if (!p.porSerie &&
        !VerificarSaldoDisponivel("caixa", p.empresa, p.codigo, {}, d.fieldByName("qtde").asFloat())) {
        DbCodigo->setFocus();
        return;
    }
    TCaixaDb* caixa = TCaixaDb::atual();
    double cotacao = CotacaoDolar(DataServidorTexto, "N");
    if (cotacao <= 0)
        cotacao = 1;
    const QString tipoPreco = caixa->venda.tipoPreco.isEmpty() ? QStringLiteral("1") : caixa->venda.tipoPreco;
    double preco = Arredondar2(p.precoVenda * cotacao);
    const bool precoPorForma = ConfigLocalAtiva("PagamentoPrecoPercentual");
    if (precoPorForma) {
        const double daLista =
            Arredondar2(PrecoVendaProduto(caixa->venda.cliente, p.codigo, p.empresa, tipoPreco));
        if (daLista > 0)
            preco = daLista;
    } else {
        preco = Arredondar2(p.precoVenda);
    }
    const double qtde = TextoParaValor(quantidade_);
    // The line total stays on the price before the choice; the post recomputes it.
    const double total = Arredondar2(qtde * preco);
    if (!precoPorForma) {
        const EscolhaPrecoItemDigitado e = EscolherPrecoItemDigitado(p, caixa->venda.cliente, tipoPreco);
        if (e.escolher) {
            double escolhido = e.preco;
            if (e.abrirEscolha) {
                // A chooser closed without a choice, or one with a single price to offer, leaves
                // the product's own price, never one chosen for an earlier item. A blank price
                // type offers the list; "1" to "4" picks that price.
                PrecoEscolhido = TextoPreco(p.precoVenda);
                EscolherPreco(p.recno, caixa->venda.tipoPreco);
                escolhido = TextoParaValor(PrecoEscolhido);
            }
            // A price type naming a price the product lacks picks 0: the item keeps its price.
            if (escolhido > 0)
                preco = escolhido * cotacao;
        }
    }
    EditarItemDesconto();
    auto f = [&d](const char* nome) -> Field& { return d.fieldByName(QString::fromLatin1(nome)); };
    f("codigo").setRaw(p.codigo);
    f("codigofornecedor").setRaw(p.codigoFornecedor);
    f("descricao").setRaw(p.descricao);
    f("detalhada").setRaw(p.detalhada);
    f("empresa").setRaw(QString());
    f("precovenda").setAsFloat(preco);
    f("qtde").setAsFloat(qtde);
    f("total").setAsFloat(total);
    f("sittrib").setRaw(p.tributaria);
    f("unidade").setRaw(p.unidade);
    f("tipo").setRaw("C");
    f("COMISSAO").setAsFloat(0);
    f("VLCOMISSAO").setAsFloat(0);
    f("imprimiu").setRaw(" ");
    f("vendedor").setRaw(caixa->venda.vendedor);
    if (p.icms > 0) {
        f("ICMS").setAsFloat(p.icms);
    } else if (!p.tributaria.trimmed().isEmpty() && p.cobrarIcms == "T") {
        // "[reduction](rate)": the rate between the brackets, unless it is "-".
        const QString tributo = TributoTexto(p.empresa, p.tributaria);
        if (tributo.size() > 1 && tributo.at(1) != '-') {
            const qsizetype abre = tributo.indexOf('('), fecha = tributo.indexOf(')', abre + 1);
            if (abre >= 0 && fecha > abre)
                f("ICMS").setAsFloat(TextoParaValor(tributo.mid(abre + 1, fecha - abre - 1)));
        }
    }
    DbProduto->setText(p.descricao);
    DbQuantidade->setText(QString::number(qtde, 'g', 15).replace('.', ','));
    DbDescontoUnitario->setText(ValorTela(preco));
    DbValorTotal->setText(ValorTela(total));
    QString produtoGrade;
    if (LancarGradeItem(p.grade, EmpresaPadrao, DbQtde->text(), "caixa", produtoGrade))
        DbCodigo->setText(produtoGrade);
    DbQuantidade->setFocus();
}

void TCxDesconto::colorir(QLineEdit* campo, bool entrando)
{
    CorEntradaSaida(entrando ? "1" : "0", campo, CorEntrada, palette().color(QPalette::Window), CorEntrada,
                    CorSaidaLeitura);
}

void TCxDesconto::seguir(QLineEdit* de, QWidget* para)
{
    regraFeita_ = de;
    para->setFocus();
    regraFeita_ = nullptr;
}

void TCxDesconto::mostrar()
{
    Dataset& d = ItemDesconto();
    auto v = [](const char* nome) { return ValorTela(CampoItemDesconto(nome)); };
    DbCodigo->setText(d.fieldByName("codigo").asString());
    DbProduto->setText(d.fieldByName("descricao").asString());
    // An item without a code takes a product typed here.
    const bool semCodigo = DbCodigo->text().trimmed().isEmpty();
    DbCodigo->setReadOnly(!semCodigo);
    DbQuantidade->setReadOnly(!semCodigo);
    (semCodigo ? DbCodigo : DescontoP)->setFocus();
    // The boxes that cannot be typed in read silver.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        colorir(e, false);
    colorir(semCodigo ? DbCodigo : DescontoP, true);
    DbQuantidade->setText(QString::number(CampoItemDesconto("qtde"), 'g', 15).replace('.', ','));
    DbDescontoUnitario->setText(v("precovenda"));
    DbValorTotal->setText(v("total"));
    DescontoP->setText(QString::number(CampoItemDesconto("desconto"), 'g', 15).replace('.', ','));
    DescontoR->setText(v("vldesconto"));
    AcrescimoP->setText(QString::number(CampoItemDesconto("acrescimo"), 'g', 15).replace('.', ','));
    AcrescimoR->setText(v("vlacrescimo"));
}

bool TCxDesconto::DescontoPExit()
{
    const double preco = CampoItemDesconto("precovenda");
    const double qtde = CampoItemDesconto("qtde");
    double percentual = TextoParaValor(DescontoP->text());
    const double maximo = Settings().text("DescontoMaximo").toDouble();
    TCaixaDb* caixa = TCaixaDb::atual();
    if (maximo > 0 && percentual > maximo &&
        !LiberarDescontoItem("Liberada Desconto superior ao Configurado o Cliente(a) " +
                                 caixa->venda.cliente + " Produto:" + DbCodigo->text() + " Desconto de " +
                                 TextoGeral(percentual) + "% sobre Preço Venda:" + ValorTela(preco),
                             percentual)) {
        // The refused percentage leaves the item as the box now says: none; the amount stays.
        EditarItemDesconto();
        ItemDesconto().fieldByName("desconto").setAsFloat(0);
        DescontoP->setText("0");
        return false;
    }
    if (percentual > 0 && preco * qtde <= ValorDescontoItem(preco, qtde, percentual)) {
        MostrarMensagem(ComUsuario(", o valor do desconto tem que ser menor que o valor do produto."),
                        "Dados Incorretos", "OK", {.cor = Vermelho});
        DescontoP->setText("0");
        DescontoP->setFocus();
        return false;
    }
    EditarItemDesconto();
    ItemDesconto().fieldByName("desconto").setAsFloat(percentual);
    ItemDesconto().fieldByName("vldesconto").setAsFloat(ValorDescontoItem(preco, qtde, percentual));
    DescontoR->setText(ValorTela(ValorDescontoItem(preco, qtde, percentual)));
    return true;
}

bool TCxDesconto::DescontoRExit()
{
    const double preco = CampoItemDesconto("precovenda");
    const double qtde = CampoItemDesconto("qtde");
    const double valor = TextoParaValor(DescontoR->text());
    const double percentual = PercentualDescontoItem(preco, qtde, valor);
    // The limit holds the amount's exact share of the item: rounded to two places, a share a
    // fraction above the limit would pass as the limit itself.
    const double parcela = preco * qtde > 0 ? valor * 100 / (qtde * preco) : 0;
    const double maximo = Settings().text("DescontoMaximo").toDouble();
    if (maximo > 0 && parcela > maximo &&
        !LiberarDescontoItem("Liberada Desconto superior ao Configurado o Cliente(a) " +
                                 TCaixaDb::atual()->venda.cliente + " Produto:" + DbCodigo->text() +
                                 " Desconto de " + SimboloMoeda + " " + TextoGeral(valor) +
                                 " sobre Preço Venda:" + ValorTela(preco),
                             parcela)) {
        // The refused amount leaves the item without it, as the box shows; the percentage stays.
        EditarItemDesconto();
        ItemDesconto().fieldByName("vldesconto").setAsFloat(0);
        DescontoR->setText("0,00");
        return false;
    }
    if (valor > 0 && preco * qtde <= valor) {
        // An amount that takes the whole item clears the item's discount, as both boxes show: a
        // discount given before must not stay on the item behind a box that reads none.
        EditarItemDesconto();
        ItemDesconto().fieldByName("vldesconto").setAsFloat(0);
        ItemDesconto().fieldByName("desconto").setAsFloat(0);
        DescontoR->setText("0,00");
        DescontoP->setText("0");
        MostrarMensagem(
            ComUsuario(", o valor do desconto tem que ser menor que o valor toal dos produto !!!"),
            "Dados Incorretos", "OK", {.cor = Vermelho});
        return false;
    }
    EditarItemDesconto();
    ItemDesconto().fieldByName("vldesconto").setAsFloat(valor);
    ItemDesconto().fieldByName("desconto").setAsFloat(percentual);
    DescontoP->setText(QString::number(percentual, 'g', 15).replace('.', ','));
    return true;
}

void TCxDesconto::AcrescimoPExit()
{
    const double percentual = TextoParaValor(AcrescimoP->text());
    EditarItemDesconto();
    ItemDesconto().fieldByName("acrescimo").setAsFloat(percentual);
    const double valor =
        ValorAcrescimoItem(CampoItemDesconto("precovenda"), CampoItemDesconto("qtde"), percentual);
    ItemDesconto().fieldByName("VLACRESCIMO").setAsFloat(valor);
    AcrescimoR->setText(ValorTela(valor));
}

void TCxDesconto::Medidas()
{
    const MedidasItem m =
        MedirItem(DbProduto->text(), TextoParaValor(DbAltura->text()), TextoParaValor(DbLargura->text()),
                  TextoParaValor(DbEspessura->text()), TextoParaValor(DbQtde->text()));
    if (m.alterado) {
        EditarItemDesconto();
        ItemDesconto().fieldByName("qtde").setAsFloat(m.qtde);
        ItemDesconto().fieldByName("total").setAsFloat(m.qtde * Arredondar2(CampoItemDesconto("precovenda")));
        ItemDesconto().fieldByName("descricao").setAsString(m.descricao);
        DbProduto->setText(m.descricao);
        DbQuantidade->setText(QString::number(m.qtde, 'g', 15).replace('.', ','));
    }
    DescontoP->setFocus();
}

bool TCxDesconto::Gravar()
{
    Dataset& d = ItemDesconto();
    try {
        EditarItemDesconto();
        const double acrescimo = TextoParaValor(AcrescimoR->text());
        if (acrescimo > 0 && TextoParaValor(AcrescimoP->text()) == 0)
            d.fieldByName("VLACRESCIMO").setAsFloat(acrescimo);
        d.post();
    } catch (const SilentAbort&) {
        if (d.state() != Dataset::State::Browse)
            d.cancel();
        return false;
    }
    TCaixaDb::atual()->SomaCaixa();
    accept();
    return true;
}

void TCxDesconto::reject()
{
    Dataset& d = ItemDesconto();
    if (d.state() != Dataset::State::Browse)
        d.cancel();
    QDialog::reject();
}

bool TCxDesconto::eventFilter(QObject* objeto, QEvent* evento)
{
    // The box being typed in is pale yellow (a read-only one stays silver) and is painted back
    // when left.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)
        if (auto* campo = qobject_cast<QLineEdit*>(objeto))
            colorir(campo, evento->type() == QEvent::FocusIn);
    if (evento->type() == QEvent::FocusOut) {
        // Another window taking the keyboard (the release asked by the rule itself, a message)
        // does not leave the box; the rule runs when the cashier moves on.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (objeto == regraFeita_ || motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return false;
        if (objeto == DescontoP)
            DescontoPExit();
        else if (objeto == DescontoR)
            DescontoRExit();
        else if (objeto == AcrescimoP)
            AcrescimoPExit();
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (tecla->text() == ".") {
        if (auto* e = qobject_cast<QLineEdit*>(objeto))
            e->insert(",");
        return true;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    if (objeto == DbCodigo || objeto == DbValorTotal) {
        if (!DbCodigo->isReadOnly())
            EntrarProduto();
        else
            DescontoP->setFocus();
    } else if (objeto == DbQuantidade) {
        EditarItemDesconto();
        const double qtde = TextoParaValor(DbQuantidade->text());
        ItemDesconto().fieldByName("qtde").setAsFloat(qtde);
        ItemDesconto().fieldByName("total").setAsFloat(Arredondar2(CampoItemDesconto("precovenda") * qtde));
        (DbDescontoUnitario->isReadOnly() ? DescontoP : DbDescontoUnitario)->setFocus();
    } else if (objeto == DescontoP) {
        if (DescontoPExit())
            seguir(DescontoP, TextoParaValor(DescontoP->text()) > 0 ? AcrescimoP : DescontoR);
    } else if (objeto == DescontoR) {
        if (DescontoRExit())
            seguir(DescontoR, AcrescimoP);
    } else if (objeto == AcrescimoP) {
        AcrescimoPExit();
        if (TextoParaValor(AcrescimoP->text()) == 0)
            seguir(AcrescimoP, AcrescimoR);
        else
            Gravar();
    } else if (objeto == AcrescimoR) {
        Gravar();
    } else if (objeto == DbAltura) {
        DbLargura->setFocus();
    } else if (objeto == DbLargura) {
        DbEspessura->setFocus();
    } else if (objeto == DbEspessura) {
        DbQtde->setFocus();
    } else if (objeto == DbQtde) {
        Medidas();
    } else {
        DescontoP->setFocus();
    }
    return true;
}

void TCxDesconto::executar(const QString& quantidade)
{
    TCaixaDb* caixa = TCaixaDb::atual();
    if (!caixa || !caixa->BalcaoMaq.active() || caixa->BalcaoMaq.isEmpty()) {
        MostrarMensagem(ComUsuario(", Não existem itens lançados para dar desconto/acréscimo !!!"),
                        "Operação Incorreta", "OK", {.cor = Vermelho});
        return;
    }
    if (caixa->BalcaoMaq.state() != Dataset::State::Browse)
        caixa->BalcaoMaq.cancel();
    TCxDesconto d(quantidade);
    ExecModal(d);
    caixa->SomaCaixa();
}
