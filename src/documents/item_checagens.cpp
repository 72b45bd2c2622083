// The checks of an item post that read other tables (serials, batches, the last sale, the
// tax situations, the returned quantity of a consignment).
// Each refusal comes before the first write of the post.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/record_utilities.h"
#include "core/documents/movement_writers.h"
#include "core/documents/stock_postings.h"
#include "core/services/mensagem.h"
#include "core/session/estado_empresa.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"

#include <QDate>

// Demands a serial only for a product that has some serial entered in `seriecp` for the company.
// When the document has none sold for that code, the serial form is opened and the same query is
// run again, so the check relies on what was stored and not on what the form answers. One row is
// enough: the number of serials is not compared with the item's quantity.
void TEstoqueArq::ChecarSerieItem(Dataset& itens)
{
    const QString tipo = Venda.fieldByName("tipo").asString();
    // The empty type is tested apart because contains() is true for an empty string, which would
    // let a document without a type through to the check.
    if (!ConfigAtiva("obrigatoriolancarserial") || tipo.isEmpty() || !QString("0A1568H").contains(tipo))
        return;
    const QString empresa = TextoCampoMovimento(itens, "empresa"),
                  codigo = TextoCampoMovimento(itens, "codigo");
    if (!ExisteMovimento("select recno from seriecp where empresa=" + Q(empresa) +
                         " and codigo=" + Q(codigo)))
        return;
    const QString vendidos = "select recno from serievn where Empresa=" + Q(empresa) +
                             " and Codigo=" + Q(codigo) +
                             " and numero=" + Q(TextoCampoMovimento(itens, "numero"));
    if (ExisteMovimento(vendidos))
        return;
    if (form.serie)
        form.serie();
    if (!ExisteMovimento(vendidos))
        Recusar(Nick() + ", esse código deve ser informado o número de série !!!", "Atenção !!!", "ERRO",
                form.gradeItens);
}

// Holds a customer's return to a percentage of that customer's last sale, the one with the highest
// number. A percentage of 0 turns the limit off, and a customer with no sale, or whose last sale
// totals zero or less, has no base to measure against and passes. For a last sale of 500,00 and 10
// percent the limit is 50,00: a header total of 30,00 plus an item of 20,00 passes, while an item
// of 20,01 is refused.
void TEstoqueArq::ChecarLimiteDevolucao(Dataset& itens)
{
    const bool doCliente = TipoBox({"Devolução do Cliente"});
    if (!doCliente && !TipoBox({"Devolução Venda Consignada"}))
        return;
    const double percentual = Settings().number("percentualdevolucaoconsignacao");
    if (percentual == 0)
        return;
    const QString cliente = Q(Venda.fieldByName("cliente").asString());
    const QStringList venda = LinhaMovimento(
        doCliente ? "select total,numero,tipo from venda where tipo=1 and Cliente=" + cliente +
                        " order by numero desc limit 0,1"
                  : "select total,numero,tipo from venda where tipo='1' and cliente=" + cliente +
                        " order by numero desc limit 0,1");
    if (venda.isEmpty())
        return;
    const double totalVenda = TextoParaValor(venda[0]);
    if (totalVenda <= 0)
        return;
    // In exact decimals: a return that reaches the limit to the cent passes, where the binary
    // sum of 1,10 and 2,20 would come out above 3,30.
    const Dinheiro limite = RazaoMeioAcima(Dinheiro::deDouble(totalVenda), Dinheiro::deDouble(percentual),
                                           Dinheiro::deInteiro(100), 6);
    if (limite < Dinheiro::deDouble(Venda.fieldByName("TOTAL").asFloat()) +
                     Dinheiro::deDouble(itens.fieldByName("total").asFloat())) {
        // The message is shown here, before Cancel(), because this refusal does not go through
        // Recusar as the others do.
        MostrarMensagem(Nick() + " o total da Devolução não pode exceder " + TextoGeral(percentual) +
                            " % da última venda " + venda[1] + " R$ " + TextoFixo(totalVenda, 2, 15),
                        "Atenção !!!", "OK");
        Cancel();
        PararNaGradeItens();
    }
}

// Two separate rules. A typed batch must exist for the product and company, whatever its expiry. A
// blank batch is refused only when the product has a batch still in date, so products without
// batches can be posted with the field empty.
void TEstoqueArq::ChecarLoteItem(Dataset& itens)
{
    if (!ConfigAtiva("movimentoexigirlote") || !itens.findField("lote"))
        return;
    const QString empresa = TextoCampoMovimento(itens, "empresa"),
                  codigo = TextoCampoMovimento(itens, "codigo");
    const QString lote = TextoCampoMovimento(itens, "lote");
    if (!lote.isEmpty()) {
        if (!ExisteMovimento("select recno from validade where codigo=" + Q(codigo) + " and lote=" + Q(lote) +
                             " and empresa=" + Q(empresa)))
            Recusar(Nick() + " lote não encontrado para esse código [" + codigo + "] e empresa [" + empresa +
                        "] use F3 para escolher !!!",
                    "Operação Incorreta !!!", "ERRO", form.gradeItens);
        return;
    }
    // A batch that expires today still counts as in date, since the comparison is `>=`.
    if (ExisteMovimento("select recno from validade where empresa=" + Q(empresa) + " and codigo=" +
                        Q(codigo) + " and validade>=" + Q(HojeMovimento().toString("yyyy-MM-dd"))))
        Recusar(Nick() +
                    " foi definido na configuração que o lote do produto tem que ser obrigatório e existem "
                    "lotes com validade use F3 para  escolher ou entre nas configurações globais de rede e "
                    "desmarque a opção de obrigatoriedade de lote !!!",
                "Operação Incorreta !!!", "ERRO", form.gradeItens);
}

// Blank codes pass; only a filled one is looked up. The grid is moved to the offending column
// before the refusal, so the user is left on the field to correct.
void TEstoqueArq::ChecarSituacoesTributarias(Dataset& itens)
{
    const QString ipicst = TextoCampoMovimento(itens, "ipicst");
    auto selecionar = [this](const char* coluna) {
        if (form.selecionarColuna)
            form.selecionarColuna(coluna);
    };
    if (!ipicst.isEmpty() && !ExisteMovimento("select recno from ipi where codigoipi=" + Q(ipicst))) {
        selecionar("ipicst");
        Recusar(Nick() + ", código situação tributária do Ipi [ " + ipicst + " ] não existe, verifique !!!",
                "Atenção", "ERRO", form.gradeItens);
    }
    const QString sittrib = TextoCampoMovimento(itens, "sittrib");
    // A dash as the second character of TributoTexto's answer is taken as the sign that the code
    // does not exist.
    if (!sittrib.isEmpty() &&
        TributoTexto(Venda.fieldByName("empresa").asString(), sittrib).mid(1, 1) == "-") {
        selecionar("sittrib");
        Recusar(Nick() + ", código situação tributária [ " + sittrib + " ] não existe, verifique !!!",
                "Atenção", "ERRO", form.gradeItens);
    }
}

// Keeps the quantity of a consigned or rented item from falling below what has already come back.
// The return's document number is read from the header's `destinatario`, stripped of brackets
// ("[123]" gives "123"), and its item is the one whose `classificacaofiscal` holds this item's
// `recno`. With 5 returned, a quantity of 5 passes and 3 is refused.
void TEstoqueArq::ChecarDevolvidoConsignacao(Dataset& itens)
{
    if (!TipoBox({"Venda Consignada", "Locação"}))
        return;
    const QString destinatario =
        Venda.findField("destinatario")
            ? Venda.fieldByName("destinatario").asString().remove('[').remove(']').trimmed()
            : QString();
    if (destinatario.isEmpty())
        return;
    const QStringList devolvido =
        LinhaMovimento("select codigo,qtde from vendadet where classificacaofiscal=" +
                       Q(TextoCampoMovimento(itens, "recno")) + " and  numero=" + Q(destinatario));
    const double qtde = itens.fieldByName("qtde").asFloat();
    const double voltou = devolvido.isEmpty() ? 0 : TextoParaValor(devolvido[1]);
    // With nothing returned the first test is false, so a negative quantity is not refused here.
    if (voltou > 0 && voltou > qtde)
        Recusar(Nick() + " quantidade [" + TextoGeral(qtde) + "] não pode ser menor que o devolvido [" +
                    TextoGeral(voltou) + "] !!!",
                "Operação Incorreta !!!", "ERRO", nullptr);
}

// An item in a unit other than the product's must have that unit related to the product's in
// `unidade`: for a product in "UN" sold in "CX", the row "CX" has to name "UN". A unit with no row
// gives an empty relation and is refused as well, unless the product's own unit is blank.
void TEstoqueArq::ChecarUnidadeRelacionada(Dataset& itens, const QString& unidadeProduto)
{
    const QString unidade = TextoCampoMovimento(itens, "unidade");
    // The last test asks for any row of `estoqueunidade`, not one of this product: a single row
    // there turns the check off for all items.
    if (unidade.isEmpty() || unidade == unidadeProduto.trimmed() || ConfigAtiva("xmlignoraunidrelacionada") ||
        ExisteMovimento("select recno from estoqueunidade limit 0,1"))
        return;
    const QString relacionada =
        ValorMovimento("select unidade from unidade where descricao=" + Q(unidade)).trimmed();
    if (relacionada != unidadeProduto.trimmed())
        Recusar("A Unidade Relacionada na Tabela de Unidades é [" + relacionada +
                    "] e está diferente da Unidade Padrão do Arquivo de Estoque que é [" + unidadeProduto +
                    "] Corrija este Conflito !!!",
                "Operação Incorreta !!!", "ERRO", form.gradeItens);
}

// Warnings only: the ICMS-ST of the item cannot be worked out for the partner's state.
void TEstoqueArq::AvisarIcmsSubstituicao(const QStringList& produto)
{
    const QString tipo = Venda.fieldByName("tipo").asString();
    // `produto` must hold at least 13 values, as index 12 is read without a size check. Purchases
    // are examined only with the setting on, sales regardless of it.
    if (!(tipo == "1" || (tipo == "2" && ConfigAtiva("metodocalculoicmssubstituicao"))) ||
        produto[12].trimmed() != "T")
        return;
    QString estado = DescricaoEstadoEmpresa.trimmed();
    // The partner's state is the one its check read when the customer or supplier was typed;
    // a document opened without that check reads it from the partner's registry.
    if (estado.isEmpty())
        estado = EstadoParticipante.trimmed();
    // Last of three sources, tried only while the earlier ones are blank; a purchase looks among
    // the suppliers, a sale among the customers.
    if (estado.isEmpty())
        estado = ValorMovimento(QString("select estado from ") + (tipo == "2" ? "fornec" : "cliente") +
                                " where fantasia=" + Q(Venda.fieldByName("cliente").asString()))
                     .trimmed();
    const QStringList linha =
        LinhaMovimento("select mva,icmscompra from estado where descricao=" + Q(estado));
    QString aviso;
    // The missing row is tested first because the other branches read its values. They stop at the
    // first problem: with both the MVA and the purchase ICMS at zero, only the MVA is reported.
    if (linha.isEmpty())
        aviso =
            Nick() + " o estado [" + estado +
            "] não foi encontrado na tabela de estados não será possível calcular o icms substituição !!!";
    else if (TextoParaValor(linha[0]) == 0)
        aviso = Nick() + " o valor do MVA para o estado [" + estado +
                "] está zerado não será possível calcular o icms substituição !!!";
    else if (TextoParaValor(linha[1]) == 0)
        aviso = Nick() + " o valor do Icms compra para o estado [" + estado +
                "] está zerado não será possível calcular o icms substituição !!!";
    if (!aviso.isEmpty())
        MostrarMensagem(aviso, "Atenção", "OK");
}
