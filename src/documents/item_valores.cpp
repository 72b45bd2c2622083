// The amounts typed into an item beyond quantity, price and discount: the typed total of a
// purchase, the surcharge, the import value, the IPI, the unit; the commission value; the
// service dates and the dispatched quantity; the calculated columns of the item grids.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QLocale>

// The IPI base of an item: its total and import value, and its freight when the company puts
// freight into the base.
double BaseIpiItem(Dataset& itens, const QString& empresa)
{
    // A field absent from this dataset counts as 0, so item tables without import value or freight
    // can share the calculation.
    auto v = [&itens](const char* nome) {
        return itens.findField(nome) ? itens.fieldByName(nome).asFloat() : 0.0;
    };
    // With total 100, import value 20 and freight 10, the base is 130 when the company's flag is
    // "T" and 120 otherwise.
    double base = v("total") + v("valorimportacao");
    if (ValorMovimento("select nfebasecalculocomfrete from empresa where descricao=" + ColocarAspas(empresa) +
                       " limit 0,1")
            .trimmed()
            .toUpper() == "T")
        base += v("valorfrete");
    return base;
}

// Works back from the typed total to the unit price. With the margem column visible the discount
// is undone too: total 90, quantity 2 and discount 10 give 90 * 100 / 2 / 90 = 50. With the column
// hidden the price is 45.
void TEstoqueArq::TotalInvertido(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    const double total = TextoParaValor(texto);
    // Set before any check, so it stays true even when the total is then refused.
    TotalDigitado = true;
    const double qtde = f("qtde").asFloat(), desconto = f("desconto").asFloat();
    const bool margem = form.colunaVisivel && form.colunaVisivel("margem");
    // The price is a division by the quantity, so it must be positive. With margem visible the
    // method leaves quietly; otherwise the total is cleared and the user is sent to the quantity.
    if (qtde <= 0) {
        if (margem)
            return;
        f("total").setRaw(std::nullopt);
        if (form.selecionarColuna)
            form.selecionarColuna("QTDE");
        Recusar(Nick() + " é necessário definir a Quantidade Primeiro !!!", "Atenção", "OK", nullptr);
    }
    // The price that gives the typed total, to four decimals.
    const double preco = margem && desconto > 0 ? ArredondarN(4, total * 100 / qtde / (100 - desconto))
                                                : ArredondarN(4, total / qtde);
    f("precovenda").setRaw(ValorSql(preco));
    // The total is stored as typed and not recalculated from the rounded price: 10 over 3 units
    // gives 3.3333, which multiplied back would be 9.9999.
    f("total").setRaw(ValorSql(total));
    if (form.selecionarColuna)
        form.selecionarColuna("PrecoVenda");
    // Success ends in Abort as well, so both values and the column must be set before it.
    Abort();
}

// The surcharge is a percentage of price times quantity: 10 on a price of 50 and 4 units gives 20
// in vlacrescimo. Both fields are written before TotalItem, so that it runs with the new values,
// and the post comes last.
void TEstoqueArq::VendaDetACRESCIMOSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    const double acrescimo = TextoParaValor(texto);
    f("acrescimo").setRaw(ValorSql(acrescimo));
    f("vlacrescimo").setRaw(ValorSql(acrescimo / 100 * f("precovenda").asFloat() * f("qtde").asFloat()));
    TotalItem();
    // A surcharge saves the item at once.
    itens.post();
}

void TEstoqueArq::VendaDetvalorimportacaoSetText(const QString& texto)
{
    // Must be stored before TotalItem is called, or the recalculation would run with the old
    // value.
    Detalhe().fieldByName("valorimportacao").setRaw(ValorSql(TextoParaValor(texto)));
    TotalItem();
}

// Derives the IPI value from the typed percentage: 5 on a base of 200 gives 10. The base is read
// at this moment from the row's current total, import value and freight.
void TEstoqueArq::VendaDetIPISetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    const double percentual = TextoParaValor(texto);
    // Zero, a negative or anything above 100 means no IPI, so percentage, value and ipicst are
    // cleared together. Exactly 100 is accepted.
    if (percentual <= 0 || percentual > 100) {
        f("ipi").setRaw(std::nullopt);
        f("vlipi").setRaw(std::nullopt);
        // Not each item dataset has this column, so it is looked up before use.
        if (itens.findField("ipicst"))
            f("ipicst").setRaw(std::nullopt);
        return;
    }
    const double valor = BaseIpiItem(itens, Venda.fieldByName("empresa").asString()) * percentual / 100;
    f("vlipi").setRaw(ValorSql(valor > 0 ? Arredonda(valor) : valor));
    f("ipi").setRaw(ValorSql(percentual));
}

// The reverse of the percentage handler: a typed value of 10 on a base of 200 stores 5 percent.
void TEstoqueArq::VendaDetVLIPISetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    // Without a positive total there is nothing to tax: the value becomes 0 and the stored
    // percentage is not touched.
    if (f("total").asFloat() <= 0) {
        f("vlipi").setRaw(QString("0"));
        return;
    }
    const double digitado = TextoParaValor(texto);
    // A negative value is taken as 0, which also brings the percentage to 0 when the base is
    // positive.
    const double valor = digitado > 0 ? Arredonda(digitado) : 0;
    const double base = BaseIpiItem(itens, Venda.fieldByName("empresa").asString());
    // Guards the division; without a positive base the percentage keeps what it had.
    if (base > 0)
        f("ipi").setRaw(ValorSql(valor / base * 100));
    f("vlipi").setRaw(ValorSql(valor));
}

// The unit can be typed only while the row is being inserted. A later change is turned down with a
// message alone, without cancelling the row.
void TEstoqueArq::VendaDetUNIDADESetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    if (!Inserindo(itens)) {
        MostrarMensagem(
            Nick() + " não é permitido alterar a unidade depois do registro ter sido gravado. Exclua e "
                     "Inclua outra Vez !!!",
            "Atenção", "OK");
        return;
    }
    itens.fieldByName("unidade").setRaw(MaiusculasSql(texto));
}

// Stores the typed commission and derives its percentage: 15 on a total of 200 gives 7.5. With no
// positive total the percentage keeps its former value.
void TEstoqueArq::VendaDetVLCOMISSAOSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    const double valor = TextoParaValor(texto);
    itens.fieldByName("vlcomissao").setRaw(ValorSql(valor));
    const double total = itens.fieldByName("total").asFloat();
    if (total > 0)
        itens.fieldByName("comissao").setRaw(ValorSql(valor * 100 / total));
}

// One check for both service dates, where inicio selects the right and the message. A row still
// being inserted needs no right.
void TEstoqueArq::VendaDetServicoValidate(bool inicio)
{
    Dataset& itens = Detalhe();
    if (Inserindo(itens) || TemDireito(inicio ? "osalterarinicioservico" : "osalterarfimservico", false))
        return;
    itens.cancel();
    Recusar(Nick() + (inicio ? ", você não tem direito a alterar o início do serviço !!!"
                             : ", você não tem direito a alterar o final do serviço !!!"),
            "Atenção...", "OK", form.gradeItens);
}

// For "Expedição" the LucroPresumido field carries the dispatched quantity. It may equal the
// quantity sold but not exceed it; other document types are not checked.
void TEstoqueArq::VendaDetLUCROPRESUMIDOValidate()
{
    Dataset& itens = Detalhe();
    if (form.tipoNome != "Expedição")
        return;
    if (itens.fieldByName("LucroPresumido").asFloat() > itens.fieldByName("qtde").asFloat()) {
        MostrarMensagem(Nick() + " a quantidade expedida não pode ser maior que a vendida !!!", "Atenção",
                        "OK");
        // Both cancels must come before Abort, as nothing after it is reached.
        Cancel();
        itens.cancel();
        Abort();
    }
}

// Here altura carries the quantity to convert, and 0 means nothing to convert. With a quantity of
// 5, typing 5 passes, while 6 and -1 are refused with different messages.
void TEstoqueArq::OsDetALTURAValidate()
{
    Dataset& itens = Detalhe();
    const double altura = itens.fieldByName("altura").asFloat();
    if (altura == 0)
        return;
    QString texto;
    if (altura > itens.fieldByName("qtde").asFloat())
        texto = ", a quantidade a ser convertida não pode ser maior que a quantidade orçada !!!";
    else if (altura < 0)
        texto = ", a quantidade a ser convertida não pode ser negativo !!!";
    else
        return;
    itens.cancel();
    if (form.selecionarColuna) {
        // Selecting ALTURA last leaves the user on the column to correct.
        form.selecionarColuna("QTDE");
        form.selecionarColuna("ALTURA");
    }
    Recusar(Nick() + texto, "Atenção !!!", "ERRO", form.gradeItens);
}

// Fills two separate sets of columns: the consignment or rental ones, then the price comparison
// for TipoAtual "2". It reads VendaDet directly and not through Detalhe().
void TEstoqueArq::VendaDetCalcFields()
{
    Dataset& itens = VendaDet;
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    if (TipoBox({"Venda Consignada", "Locação"})) {
        // What is still with the customer, what came back and what it is worth now.
        const double atual = f("qtde_vc_sd").asFloat();
        f("QtdeAtual").setRaw(ValorSql(atual));
        // With 10 units, 4 still out, price 50 and discount 10, QtdeDev is 6 and TotalAtual is 4 *
        // 45 = 180.
        f("QtdeDev").setRaw(ValorSql(f("qtde").asFloat() - atual));
        const double preco = f("precovenda").asFloat();
        f("TotalAtual").setRaw(ValorSql(atual * (preco - preco * f("desconto").asFloat() / 100)));
        const int dias = DiasServicoItem(itens);
        // A negative result means there is no count of days, so the column is left null and not
        // shown as 0.
        f("dias").setRaw(dias >= 0 ? std::optional<QString>(QString::number(dias)) : std::nullopt);
    }
    // With no visibility callback the column counts as shown. When it is hidden, the stock query
    // for this row is spared.
    const bool comPreco = !form.colunaVisivel || form.colunaVisivel("CpPrecoVenda");
    if (TipoAtual != "2" || !comPreco || f("codigo").asString().trimmed().isEmpty())
        return;
    const QString venda =
        ValorMovimento("select precovenda from estoque where codigo=" + Q(f("codigo").asString()) +
                       " and empresa=" + Q(f("empresa").asString()) + " limit 0,1");
    const double precoCadastro = TextoParaValor(venda);
    f("CpPrecoVenda").setRaw(precoCadastro != 0 ? ValorComMilhar(precoCadastro) : QString());
    // Stays 0 when the quantity is not positive, which avoids the division and makes the
    // percentage below 0,00.
    double liquido = 0;
    if (f("qtde").asFloat() > 0) {
        // The discount and the freight are the line's: each unit carries its share of them.
        liquido = f("precovenda").asFloat() +
                  (f("valorfrete").asFloat() - f("vldesconto").asFloat()) / f("qtde").asFloat();
        f("CpPrecoLiquido").setRaw(ValorComMilhar(liquido));
    }
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    brasil.setNumberOptions(QLocale::OmitGroupSeparator);
    // The net price as a percentage of the registered price. Price 10, quantity 5, freight 10 and
    // discount 5 give a net 11; against 20 registered that is "55,00", padded on the left to 7
    // characters.
    f("CpMargemLucro")
        .setRaw(precoCadastro > 0 ? brasil.toString(liquido * 100 / precoCadastro, 'f', 2).rightJustified(7)
                                  : QString());
}

// Looks up the supplier's name for the current row with a query of its own; a blank id empties the
// column without one.
void TEstoqueArq::OsDetCalcFields()
{
    const QString id = OsDet.fieldByName("id_fornecedor").asString().trimmed();
    OsDet.fieldByName("fornecedor")
        .setRaw(id.isEmpty() ? QString()
                             : ValorMovimento("select fantasia from fornec where id_fornecedor=" + Q(id) +
                                              " limit 0,1"));
}
