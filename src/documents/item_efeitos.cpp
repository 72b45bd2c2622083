// What a stored item changes beyond its own stock: the size/colour split, the product of an
// entry (supplier, validity, IPI, purchase price), the serial of a returned consignment, the
// twin item of a linked internal transfer, the header commission under a total discount, the
// kit components of produced items, and the prompts and warnings after the post.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/db/record_utilities.h"
#include "core/documents/movement_writers.h"
#include "core/documents/stock_postings.h"
#include "core/session/company_lists.h"
#include "core/text/conversoes.h"
#include "platform/ui/silent_abort.h"
#include "schema/generico_db.h"

#include <QDate>

#include <algorithm>

namespace {

QString EmpresaEstoqueItem(Dataset& itens)
{
    const QString empresa = TextoCampoMovimento(itens, "empresa");
    return empresa.isEmpty() ? TextoCampoMovimento(itens, "empresabaixa") : empresa;
}

} // namespace

// The size/colour split of a product with a grid. Left unconfirmed, the whole post is undone
// (the item stays pending on the screen) rather than leaving a row without its stock.
bool TEstoqueArq::LancarGradeItem(Dataset& itens)
{
    const QString tipo = TextoCampoMovimento(itens, "tipo");
    if (!Settings().flag("UsaGrade") || !form.grade || tipo.isEmpty() ||
        !QString("0158U6AP2F47MI").contains(tipo))
        return true;
    const QString codigo = TextoCampoMovimento(itens, "codigo"),
                  empresa = TextoCampoMovimento(itens, "empresa");
    const QString produto =
        ValorMovimento("select recno from estoque where codigo=" + Q(codigo) + " and empresa=" + Q(empresa));
    if (produto.isEmpty() || !ExisteMovimento("select recno from grade where id_estoque=" + Q(produto)))
        return true;
    return form.grade(TextoCampoMovimento(itens, "recno"), codigo, empresa,
                      TextoCampoMovimento(itens, "numero"), TextoCampoMovimento(itens, "qtde"), tipo) != "0";
}

void TEstoqueArq::AtualizarProdutoEntrada(Dataset& itens)
{
    const QString empresa = EmpresaEstoqueItem(itens);
    const QString codigo = TextoCampoMovimento(itens, "codigo");
    const QString hoje = Q(HojeMovimento().toString("yyyy-MM-dd"));
    if (form.tipoNome == "Compra" && ConfigAtiva("CompraAlteraEstoqueFornecedor") &&
        !FiltroEmpresas.isEmpty())
        ExecutarMovimento("update estoque set fornecedor=" + Q(Venda.fieldByName("cliente").asString()) +
                          ",atualizado=" + hoje + " where codigo=" + Q(codigo) + " and " + FiltroEmpresas);
    if (form.tipoNome == "Devolução Venda Consignada")
        DevolverSerieConsignacao(itens, empresa);
    const QStringList produto = LinhaMovimento(
        "select recno,tipoproduto from estoque where codigo=" + Q(codigo) + " and empresa=" + Q(empresa));
    if (produto.isEmpty() || produto[1] == "Serviço")
        return;
    QStringList sets;
    if (form.tipoNome == "Compra" && Venda.fieldByName("data").asDate().isValid())
        sets << "validade=" + Q(Venda.fieldByName("data").asDate().toString("yyyy-MM-dd"));
    const double ipi = itens.findField("ipi") ? itens.fieldByName("ipi").asFloat() : 0;
    if (ipi > 0)
        sets << "ipi=" + ValorSql(ipi);
    if (ConfigAtiva("compramudavalor") && TipoBox({"Compra", "Entrada Interna", "Transferência Entrada"})) {
        const double preco = itens.fieldByName("precovenda").asFloat();
        const double relacionada = itens.fieldByName("qtderelacionada").asFloat();
        double compra = ArredondarCasas(0, 2, preco - preco * itens.fieldByName("desconto").asFloat() / 100);
        if (relacionada > 0)
            compra /= relacionada;
        sets << "precocompra=" + ValorSql(compra);
    }
    if (!sets.isEmpty())
        ExecutarMovimento("update estoque set " + sets.join(',') + " where recno=" + Q(produto[0]));
}

// The serial of a returned consigned item goes back to the serial stock.
void TEstoqueArq::DevolverSerieConsignacao(Dataset& itens, const QString& empresa)
{
    const QString serie = TextoCampoMovimento(itens, "codigofornecedor");
    if (serie.isEmpty())
        return;
    const QString codigo = TextoCampoMovimento(itens, "codigo");
    if (ExisteMovimento("select recno from serie where Empresa=" + Q(empresa) + " and Codigo=" + Q(codigo) +
                        " and CodigoBarra=" + Q(serie)))
        return;
    const QStringList entrada = LinhaMovimento("select numero from seriecp where CodigoBarra=" + Q(serie) +
                                               " and Empresa=" + Q(empresa));
    if (!entrada.isEmpty())
        ExecutarMovimento("insert into serie (empresa,codigobarra,codigo,numero)  values (" + Q(empresa) +
                          "," + Q(serie) + "," + Q(codigo) + "," + Q(entrada[0]) + ")");
}

// An internal transfer out and its entry are linked by `placa` both ways: the twin item of
// the same product and former quantity follows the new quantity, with its stock and total.
void TEstoqueArq::AjustarTransferenciaVinculada(Dataset& itens)
{
    const QStringList vinculado = DocumentoTransferenciaVinculado();
    if (vinculado.isEmpty())
        return;
    const QString numero = Venda.fieldByName("Numero").asString(),
                  empresa = Venda.fieldByName("empresa").asString();
    const QString codigo = TextoCampoMovimento(itens, "codigo");
    const QStringList gemeo =
        LinhaMovimento("select recno,qtde,empresa,tipo from " + TabelaDetalhe +
                       " where numero=" + Q(vinculado[1]) + " and Empresa=" + Q(vinculado[2]) +
                       " and codigo=" + Q(codigo) + " and qtde=" + ValorSql(QtdeBaseAnterior));
    if (gemeo.isEmpty())
        return;
    const double qtde = itens.fieldByName("qtde").asFloat();
    ExecutarMovimento("update " + TabelaDetalhe + " set qtde=" + ValorSql(qtde) + ",total=precovenda*" +
                      ValorSql(qtde) + " where recno=" + Q(gemeo[0]));
    const double diferenca =
        qtde * std::max(1.0, itens.fieldByName("qtderelacionada").asFloat()) - QtdeBaseAnterior;
    AtualizarSaldoEstoque({}, vinculado[2], "codigo", codigo, TextoGeral(diferenca), gemeo[3], {});
    GravarTotalTransferenciaVinculada(vinculado);
    GravarLog("Alterando vínculo",
              "Alterando qtde produto da [Emp=" + empresa + " Num=" + numero + "]\r\n[Cód=" + codigo +
                  " Descrição=" + TextoCampoMovimento(itens, "descricao") + "]\r\n[Qtde de (" + gemeo[1] +
                  ") para (" + TextoGeral(qtde) + ")  ]\r\nvinculado a [Emp=" + vinculado[2] +
                  " Num=" + vinculado[1] + "]");
}

// The linked movement's total is its items' (removed ones left out), after one of them follows
// or leaves with its twin.
void TEstoqueArq::GravarTotalTransferenciaVinculada(const QStringList& vinculado)
{
    const QString soma =
        ValorMovimento("select coalesce(sum(total),0) from " + TabelaDetalhe +
                       " where tipo<>'R' and Numero=" + Q(vinculado[1]) + " and empresa=" + Q(vinculado[2]));
    ExecutarMovimento("update " + TabelaMovimento + " set total=" + ValorSql(TextoParaValor(soma)) +
                      " where numero=" + Q(vinculado[1]) +
                      " and placa=" + Q(Venda.fieldByName("Numero").asString()));
}

// A total discount lowers the seller's commission in the same proportion, once.
void TEstoqueArq::AbaterDescontoComissao(Dataset& itens)
{
    auto v = [this](const char* nome) {
        return Venda.findField(nome) ? Venda.fieldByName(nome).asFloat() : 0.0;
    };
    const double desconto = v("descontototal"), comissao = v("comissao");
    const QString total = ValorMovimento("select total from " + TabelaMovimento +
                                         " where recno=" + Q(Venda.fieldByName("recno").asString()));
    const double valor = TextoParaValor(total);
    if (desconto <= 0 || !ConfigAtiva("AbateDescontoComissao") || comissao <= 0 || valor <= 0)
        return;
    const double ipi = TextoParaValor(
        ValorMovimento("select coalesce(sum(vlipi),0) from " + TabelaDetalhe +
                       " where tipo<>'R' and Numero=" + Q(TextoCampoMovimento(itens, "numero")) +
                       " and empresa=" + Q(TextoCampoMovimento(itens, "empresa"))));
    if (valor - ipi == 0)
        return;
    // The cut is worked from the salesperson's own rate: the header's rate is already cut by the
    // document's former saves, and cutting it again would lower it at every save. A rate of a
    // header without a salesperson's rate is the only one there is.
    const QString vendedor =
        Venda.findField("vendedor") ? Venda.fieldByName("vendedor").asString().trimmed() : QString();
    const double propria = vendedor.isEmpty() ? 0 : ComissaoDoVendedor(vendedor);
    const double base = propria > 0 ? propria : comissao;
    const double p = desconto * 100 / (valor - ipi);
    const double nova = base - base * p / 100;
    ExecutarMovimento("update " + TabelaMovimento + " set comissao=" + ValorSql(nova) +
                      ",vlcomissao=" + ValorSql((valor - ipi) * nova / 100) +
                      " where recno=" + Q(Venda.fieldByName("recno").asString()));
}

// A produced item sold takes its raw materials out as item rows of the same document; a
// component that cannot be written undoes the whole post. A kit row gives its quantity per kit
// and its cost for that line (qtde × the material's unit cost), so a component moves its quantity
// for every kit sold (in the product's own units when the kit goes in a related unit), priced at
// the material's unit cost and totalled at the line's cost for every kit, to the cent.
void TEstoqueArq::LancarComponentesKit(Dataset& itens)
{
    const QString tipo = TextoCampoMovimento(itens, "tipo");
    if (!ConfigAtiva("lancarvendakitproducao") || !TipoNaLista(TiposSaidaEstoque, tipo))
        return;
    const QString empresa = TextoCampoMovimento(itens, "empresa");
    const double relacionada =
        itens.findField("qtderelacionada") ? itens.fieldByName("qtderelacionada").asFloat() : 0;
    // A stored item saved again moves only the kits it gained: those it had took their components
    // when they were first saved.
    const double kits = itens.fieldByName("qtde").asFloat() * std::max(1.0, relacionada) - QtdeBaseAnterior;
    if (kits <= 0)
        return;
    Dataset componentes(ConexaoRede());
    componentes.setSql("select codigo,qtde,precocusto from kitprima where codigoproduto=" +
                       Q(TextoCampoMovimento(itens, "codigo")) + " and empresa=" + Q(empresa));
    componentes.open();
    bool lancados = false;
    for (componentes.first(); !componentes.eof(); componentes.next()) {
        const double porKit = componentes.fieldByName("qtde").asFloat();
        const Dinheiro linha = Dinheiro::deDouble(componentes.fieldByName("precocusto").asFloat());
        const Dinheiro unitario =
            porKit > 0 ? RazaoMeioAcima(linha, Dinheiro::deInteiro(1), Dinheiro::deDouble(porKit), 4) : linha;
        ItemMovimento c;
        c.Empresa = empresa;
        c.Numero = TextoCampoMovimento(itens, "numero");
        c.Maquina = Venda.findField("maquina") ? Venda.fieldByName("maquina").asString() : QString();
        c.Codigo = componentes.fieldByName("codigo").asString();
        c.Tipo = tipo;
        c.Qtde = TextoGeral(porKit * kits);
        c.PrecoVenda = TextoGeral(unitario.paraDouble());
        c.Total = TextoGeral((linha * Dinheiro::deDouble(kits)).emCentavos().paraDouble());
        c.Desconto = c.Acrescimo = c.qtd_cancelado = "0";
        if (GravarItemMovimento(TabelaDetalhe, "S", c).isEmpty())
            Abort();
        lancados = true;
    }
    // The header's discount is weighed again over the goods the document now holds; refused,
    // the whole post is undone with its components.
    if (lancados)
        VendaDESCONTOTOTALValidate();
}

// After the item is stored: the batch's expiry when it has none, and the margin warning.
void TEstoqueArq::AvisosPosGravacao(Dataset& itens)
{
    const QString lote = TextoCampoMovimento(itens, "lote");
    if (!lote.isEmpty() && form.validade && !TipoBox({"Pré-Pedido", "Nova Versão", "Orçamento"}) &&
        !TipoBox({"Ordem de Serviço", "Adesão", "Pedido para Fornecedor"}) &&
        ValorMovimento(
            "select validade from validade where empresa=" + Q(TextoCampoMovimento(itens, "empresa")) +
            " and codigo=" + Q(TextoCampoMovimento(itens, "codigo")) + " and Lote=" + Q(lote))
            .trimmed()
            .isEmpty())
        form.validade();
    const double qtde = itens.fieldByName("qtde").asFloat();
    if (ConfigAtiva("vendaexibirmargemabaixo") && qtde > 0 &&
        TipoBox({"Venda", "Venda Consignada", "Locação", "Orçamento", "Pedido Cliente", "Desenvolvimento",
                 "Ordem de Serviço", "Adesão"}))
        VerificarMargemGrupo(TextoCampoMovimento(itens, "codigo"), Venda.fieldByName("empresa").asString(),
                             itens.fieldByName("total").asFloat() / qtde);
}
