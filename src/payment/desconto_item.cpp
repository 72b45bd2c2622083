/*
 * Lets the cash desk put a discount or surcharge on the item the sale is standing on. The static
 * executar checks that there is an item and runs the dialog, and Gravar turns the typed texts into
 * percentage and amount, applies the limits and posts them. The item is not passed in: both work
 * on the current row of BalcaoMaq in the shared TCaixaDb, so that row must not move while the
 * dialog is open.
 */
#include "payment/desconto_item.h"

#include "checkout/rules/caixa_db.h"
#include "checkout/rules/consultas_caixa.h"
#include "core/business/ganchos_negocio.h"
#include "core/config/settings.h"
#include "core/services/mensagem.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

// The fields start at "0", which Gravar takes as nothing typed. The save button closes the dialog
// when Gravar succeeds, so refused values stay on screen to be corrected.
TCxDesconto::TCxDesconto(QWidget* parent) : QDialog(parent)
{
    setObjectName("CxDesconto");
    setWindowTitle("Desconto / Acréscimo no total");
    auto* f = new QFormLayout(this);
    auto edit = [this, f](const QString& nome, const QString& rotulo) {
        auto* e = new QLineEdit("0", this);
        e->setObjectName(nome);
        f->addRow(rotulo, e);
        return e;
    };
    DescontoP = edit("DescontoP", "Desconto %");
    DescontoR = edit("DescontoR", "Desconto R$");
    AcrescimoP = edit("AcrescimoP", "Acréscimo %");
    AcrescimoR = edit("AcrescimoR", "Acréscimo R$");
    auto* ok = new QPushButton("Gravar", this);
    ok->setObjectName("BtGravar");
    auto* sair = new QPushButton("( Esc )", this);
    sair->setObjectName("DescontoSaida");
    f->addRow(ok, sair);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (Gravar())
            accept();
    });
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
}

bool TCxDesconto::Gravar()
{
    TCaixaDb* caixa = TCaixaDb::atual();
    if (!caixa)
        return false;
    Dataset& d = caixa->BalcaoMaq;
    const double preco = d.fieldByName("precovenda").asFloat();
    const double qtde = d.fieldByName("qtde").asFloat();
    double percentual = TextoParaValor(DescontoP->text());
    double valor = TextoParaValor(DescontoR->text());
    // A typed percentage wins over a typed amount. For 3 units at 10,00, 10 % gives 3,00; with the
    // percentage at 0, an amount of 3,00 gives 10 %.
    if (percentual > 0)
        valor = Arredondar2(preco * qtde * percentual / 100);
    else if (valor > 0 && preco * qtde > 0)
        percentual = Arredondar2(valor / (preco * qtde) * 100);
    // The comparison is with the whole line, price times quantity. A discount of 100 % is refused,
    // and so is any amount on an item priced 0.
    if (valor > 0 && valor >= preco * qtde) {
        MostrarMensagem(ComUsuario(", o valor do desconto tem que ser menor que o valor do produto."),
                        "Dados Incorretos", "OK", {.cor = Vermelho});
        return false;
    }
    // A maximum of 0 or an empty setting means no limit. A typed amount is judged by the
    // percentage derived from it, and a denied release returns before the item has been touched.
    const double maximo = Settings().text("DescontoMaximo").toDouble();
    if (maximo > 0 && percentual > maximo &&
        !GanchosNegocio::atual().PedirLiberacao(
            "Liberação de Desconto", "CaixaDesconto",
            "Liberada Desconto superior ao Configurado o Cliente(a) " + caixa->venda.cliente +
                " Produto:" + d.fieldByName("codigo").asString() + " Desconto de " + ValorTela(percentual) +
                "% sobre Preço Venda:" + ValorTela(preco)))
        return false;
    const double acrescimoP = TextoParaValor(AcrescimoP->text());
    double acrescimo = TextoParaValor(AcrescimoR->text());
    // The percentage wins here too, but none is derived from a typed amount: that is stored with a
    // percentage of 0.
    if (acrescimoP > 0)
        acrescimo = Arredondar2(preco * acrescimoP * qtde / 100);
    try {
        d.edit();
        d.fieldByName("desconto").setAsFloat(percentual);
        d.fieldByName("vldesconto").setAsFloat(valor);
        d.fieldByName("acrescimo").setAsFloat(acrescimoP);
        d.fieldByName("VLACRESCIMO").setAsFloat(acrescimo);
        d.post();
    } catch (const SilentAbort&) {
        // A rule can abort the edit or the post without a message of its own kind. Cancelling
        // drops the half-written values; the state is tested because the abort may come before
        // editing has begun.
        if (d.state() != Dataset::State::Browse)
            d.cancel();
        return false;
    }
    // The sale is summed after the post, because the item's own total is recomputed there.
    caixa->SomaCaixa();
    return true;
}

void TCxDesconto::executar()
{
    TCaixaDb* caixa = TCaixaDb::atual();
    if (!caixa || !caixa->BalcaoMaq.active() || caixa->BalcaoMaq.isEmpty()) {
        MostrarMensagem(ComUsuario(", Não existem itens lançados para dar desconto/acréscimo !!!"),
                        "Operação Incorreta", "OK", {.cor = Vermelho});
        return;
    }
    TCxDesconto d;
    ExecModal(d);
}
