// What typing into an item does: the product found by code or description fills the item,
// then quantity, price, discounts, seller and commission keep the item's amounts together.

#include "documents/estoque_arq.h"

#include "documents/consultas_movimento.h"

#include "core/business/comissao.h"
#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/documents/precos_venda.h"
#include "core/documents/stock_postings.h"
#include "core/documents/tributacao_item.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/sessao.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "documents/arredondamento_item.h"
#include "platform/ui/silent_abort.h"

namespace {

QString Curto(double valor)
{
    return TextoGeral(valor);
}

} // namespace

// The name must match one of these texts exactly, accents and case included. Both handlers that
// weigh stock depend on the answer: an entry is spared the balance checks, and the quantity
// handler announces its balance as growing. "Pedido para Fornecedor" is not on the list, so
// callers that want it treated alike name it themselves.
bool TipoEntradaDeItem(const QString& nome)
{
    static const QStringList Entradas = {"Compra",
                                         "Frete / Remessa",
                                         "Compra Consignada",
                                         "Entrada Interna",
                                         "Transferência Entrada",
                                         "Devolução Venda Consignada",
                                         "Devolução do Cliente"};
    return Entradas.contains(nome);
}

// Resolves a typed code in two steps, first as a product of the sale's company, then as a kit. A
// product leaves code, description and some tax fields on the item; a kit replaces the row being
// typed. The lines after each Recusar count on it not returning, since they go on to use what was
// just checked.
void TEstoqueArq::VendaDetCODIGOSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    // Only a row being inserted may receive a code. On a stored one the pending edit is dropped
    // first, so the refusal leaves the item as it was.
    if (!Inserindo(itens)) {
        itens.cancel();
        Recusar(Nick() + " não é permitido alterar um código digitado !!! exclua o registro e inclua outro.",
                "Operação Incorreta !!!", "OK", form.gradeItens);
    }
    // A consigned return takes its items from the consignment only, linked to the consigned item
    // they give back: a code typed there opens the pick of those items and is not taken itself.
    if (form.tipoNome == "Devolução Venda Consignada") {
        if (form.consultaItem)
            form.consultaItem();
        return;
    }
    const QString codigo = texto.trimmed();
    // A blank code ends quietly: no message, and the row stays open for another try.
    if (codigo.isEmpty())
        return;
    const QString empresa = Venda.fieldByName("empresa").asString();
    // The result is read by position below, from produto[0] for the code to produto[7] for the ISS
    // rate, so a change to the column list must keep that order or renumber the uses.
    const QStringList produto =
        LinhaMovimento("select codigo,ativo,saldo,tipoproduto,descricao,ipi,codigoipi,iss from "
                       "estoque where codigo=" +
                       Q(MaiusculasSql(codigo)) + " and empresa=" + Q(empresa));
    if (produto.isEmpty()) {
        // Not a product: maybe a kit of the company, entered as its products' items.
        if (!ExisteMovimento("select recno from kit where kitcodigo=" + Q(codigo) +
                             " and empresa=" + Q(empresa) + " limit 0,1"))
            Recusar(Nick() + " código de produto não existe !!!", "Atenção", "OK", form.gradeItens);
        // For these three document types an existing kit code is ignored without a message, and
        // the item stays unfilled.
        if (TipoBox({"Transferência Entrada", "Entrada Interna", "Compra Consignada"}))
            return;
        // The kit callback is optional and returns true when the kit was taken. The half-typed row
        // is then cancelled before the totals are made and the header is read again; without that,
        // the blank row would remain beside the kit's own items.
        if (form.kit &&
            form.kit(empresa, Venda.fieldByName("Numero").asString(), codigo,
                     Venda.fieldByName("maquina").asString(), Venda.fieldByName("tipo").asString())) {
            VendaDet.cancel();
            itens.cancel();
            TotalizaMovimento();
            Venda.refresh();
        }
        return;
    }
    // Only the exact value "N" blocks the product; an empty flag counts as active.
    if (produto[1] == "N")
        Recusar(Nick() + ", produto [" + codigo + "] inativo. Verifique no cadastro de estoque !!!",
                "Atenção", "OK", form.gradeItens);
    const double saldo = TextoParaValor(produto[2]);
    const bool servico = produto[3] == "Serviço";
    // Goods that leave need a balance above zero. A quote has its own setting, and with it off the
    // item is cancelled here even for a service. Other types go on when negative stock is allowed,
    // when the product is a service, or when the type is one of the listed ones. So a "Venda" of
    // goods with balance 0 and both settings off is refused, while a service passes.
    if (!TipoEntradaDeItem(form.tipoNome) && saldo <= 0) {
        if (form.tipoNome == "Orçamento" && !ConfigAtiva("estoquenegativoorcamentomovimento")) {
            MostrarMensagem("Produto com Saldo Insuficiente = " + Curto(saldo) + " !!!", "Atenção", "OK");
            itens.cancel();
            Abort();
        }
        const bool segue =
            ConfigAtiva("estoquenegativoorcamentomovimento") || ConfigAtiva("EstoqueNegativo") || servico ||
            TipoBox({"Orçamento", "Pré-Pedido", "Adesão", "Nova Versão", "Pedido para Fornecedor"});
        if (!segue)
            Recusar("Produto com Saldo Insuficiente = " + Curto(saldo) + " !!!", "Atenção", "OK",
                    form.gradeItens);
    }
    // A service that passed the balance check keeps a code already given.
    if (!servico || itens.fieldByName("codigo").asString().trimmed().isEmpty())
        itens.fieldByName("codigo").setAsString(MaiusculasSql(codigo)); // checks a code entered twice
    // VendaDetDESCRICAOValidate finds the product by this description and the company, not by the
    // code, so the text written here has to be the stored one.
    itens.fieldByName("descricao").setAsString(produto[4]);
    // Product IPI is copied here for goods when the header's type is "1"; types "2" and "9" get
    // theirs in VendaDetDESCRICAOValidate. The findField tests let the same code serve item sets
    // without these columns.
    if (!servico && Venda.fieldByName("tipo").asString() == "1" && itens.findField("ipi")) {
        itens.fieldByName("ipi").setRaw(ValorSql(TextoParaValor(produto[5])));
        if (itens.findField("ipicst"))
            itens.fieldByName("ipicst").setRaw(produto[6]);
    }
    // A service's ISS: its own rate, none when negative, the shop's default when zero.
    if (servico && Inserindo(itens) && itens.findField("iss")) {
        const double iss = TextoParaValor(produto[7]);
        itens.fieldByName("iss").setRaw(ValorSql(iss > 0   ? iss
                                                 : iss < 0 ? 0
                                                           : TextoParaValor(Settings().text("IssPadrao"))));
    }
}

// Fills the rest of the item from the product with this description: codes, price, texts, unit,
// tax data and a quantity of zero, then totals it. Consigned returns skip that whole block and get
// just the note, the seller and the last-price step, because their items come from the
// consignment.
void TEstoqueArq::VendaDetDESCRICAOValidate()
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    // An item already stored is not refilled from another product: the edit is cancelled and the
    // user is told to delete and enter it again.
    if (itens.state() == Dataset::State::Edit) {
        Cancel();
        Recusar(Nick() + " não é possível alterar um ítem já digitado será necessário excluir e depois "
                         "incluir outra vez.",
                "Operação Incorreta !!!", "ERRO", form.gradeCabecalho);
    }
    const QString empresa = Venda.fieldByName("empresa").asString();
    const QString cliente = Venda.fieldByName("cliente").asString();
    const QString descricao = f("descricao").asString();
    // Every p[n] below is a position in this select: p[2] is the balance, p[4] the sale price,
    // p[5] the purchase price, p[13] the tax situation, p[22] the recno. Insert a column in the
    // middle and the later numbers all shift.
    const QStringList p = LinhaMovimento(
        "select "
        "codigo,codigofornecedor,saldo,tipoproduto,precovenda,precocompra,precocusto,customedio,natureza,"
        "naturezaentrada,classificacaofiscal,reducaobase,unidade,tributaria,detalhada,ipi,observacao,minimo,"
        "fornecedor,precopromocao,precorevenda,precopromocaorevenda,recno from estoque where descricao=" +
        Q(descricao) + " and empresa=" + Q(empresa));
    if (p.isEmpty()) {
        itens.cancel();
        Recusar(Nick() + " produto [" + descricao + " " + empresa + "] não encontrado !!!", "Atenção", "OK",
                form.gradeItens);
    }
    // The product's own note is shown each time it is entered, before price or balance are looked
    // at.
    if (!p[16].trimmed().isEmpty())
        MostrarMensagem(p[16], "Informativo", "OK");
    // This is a reference to the live session, not a copy, so a unit picked in the callback below
    // becomes visible through it.
    const TSessao& sessao = SessaoDoPrograma.sessao;
    // A product sold in related units (a box, a pack) offers them when none was chosen yet.
    if (form.tipoNome != "Devolução Venda Consignada" && sessao.UnidadeEscolhida.isEmpty() &&
        form.unidadeRelacionada &&
        (ConfigAtiva("xmlignoraunidrelacionada") ||
         ExisteMovimento("select recno from estoqueunidade limit 0,1")))
        form.unidadeRelacionada(p[22], {}, TipoPrecoAtual, empresa);
    // Has to be read after the unit offer above; taken earlier, it would miss a unit the user has
    // just picked.
    const bool comUnidade = !sessao.UnidadeEscolhida.isEmpty();
    if (form.tipoNome != "Devolução Venda Consignada") {
        // Codes: the supplier's code the user typed stays.
        const bool semCodigo = f("codigo").asString().trimmed().isEmpty();
        if (semCodigo)
            f("codigo").setRaw(p[0]);
        // The product's supplier code goes in when the item had no code of its own or no supplier
        // code yet. An item found by supplier code keeps the one it was found with.
        const QString fornecedor = f("codigofornecedor").asString();
        if (!ProdutoPorCodigoFornecedor && fornecedor != p[1] &&
            (semCodigo || fornecedor.trimmed().isEmpty()))
            f("codigofornecedor").setRaw(p[1]);
        const double saldo = TextoParaValor(p[2]);
        const bool servico = p[3] == "Serviço";
        const QString codigo = f("codigo").asString();
        // Goods dealt with suppliers or moved in take the purchase price as the item's price,
        // while a customer's return takes the price that customer would pay. Neither path looks at
        // the balance. "Compra Consignada" falls into neither branch, so its price is left
        // untouched here.
        if (TipoBox({"Compra", "Frete / Remessa", "Pedido para Fornecedor", "Entrada Interna",
                     "Transferência Entrada", "Devolução para Fornecedor", "Devolução do Cliente"})) {
            if (form.tipoNome == "Devolução do Cliente")
                f("precovenda").setRaw(ValorSql(PrecoVendaProduto(cliente, codigo, empresa, TipoPrecoAtual)));
            else
                f("precovenda").setRaw(ValorSql(TextoParaValor(p[5])));
            if (form.tipoNome == "Compra")
                f("classificacaofiscal").setRaw(p[10]);
        } else if (form.tipoNome != "Compra Consignada") {
            // The balance is weighed again here because this method finds the product by
            // description and can't count on the check made for a typed code. A quote depends on
            // its own setting alone; for other types negative stock, a service or a listed type
            // lets the item through.
            if (saldo <= 0 &&
                ((form.tipoNome == "Orçamento" && !ConfigAtiva("estoquenegativoorcamentomovimento")) ||
                 (!ConfigAtiva("EstoqueNegativo") && !servico &&
                  !TipoBox({"Pré-Pedido", "Nova Versão", "Orçamento"})))) {
                MostrarMensagem(Nick() + " produto com saldo insuficiente = " + Curto(saldo) + " !!!",
                                "Atenção", "OK");
                itens.cancel();
                Abort();
            }
            // A notice that does not stop the item. With a minimum of 10, a balance of 4 warns; a
            // balance of 0 does not, as that case belongs to the check above.
            const double minimo = TextoParaValor(p[17]);
            if (saldo > 0 && minimo > saldo && ConfigAtiva("EstoqueAvisoAbaixoMinimo") && !servico)
                MostrarMensagem(Nick() + " produto com saldo [" + Curto(saldo) +
                                    "] abaixo do mínimo definido [" + Curto(minimo) + "] !!!",
                                "Atenção", "OK");
            // Internal outflows are priced by the shop's choice: cost first, then sale price. With
            // neither set, the customer's price is used, and when that is 0 the first positive one
            // of average cost and purchase price, or else the product's sale price. For example,
            // price 0, average 0 and purchase 8 give 8.
            if (TipoBox({"Saída Interna", "Perdas", "Transferência Saída"})) {
                double preco;
                if (ConfigAtiva("saidainternaprecocusto"))
                    preco = Truncar2(TextoParaValor(p[6]));
                else if (ConfigAtiva("saidainternaprecovenda"))
                    preco = Truncar2(TextoParaValor(p[4]));
                else {
                    preco = PrecoVendaProduto(cliente, codigo, empresa, TipoPrecoAtual);
                    if (preco == 0) {
                        const double medio = TextoParaValor(p[7]), compra = TextoParaValor(p[5]);
                        preco = medio > 0    ? Truncar2(medio)
                                : compra > 0 ? Truncar2(compra)
                                             : TextoParaValor(p[4]);
                    }
                }
                f("precovenda").setRaw(ValorSql(preco));
            } else if (Settings().number("CotacaoDolarDia") > 1) {
                // With a dollar quotation above 1 the numeric price function is used; otherwise
                // PrecoVendaTexto hands the price back as text through its last argument.
                f("precovenda").setRaw(ValorSql(PrecoVendaProduto(cliente, codigo, empresa, TipoPrecoAtual)));
            } else {
                QString preco;
                PrecoVendaTexto(cliente, codigo, empresa, TipoPrecoAtual, preco);
                f("precovenda").setRaw(ValorSql(TextoParaValor(preco)));
            }
            f("classificacaofiscal").setRaw(p[10]);
        }
        // The detailed text: the related unit's or the product's, with the supplier code or the
        // product's supplier when the shop asks for them.
        const QString base = comUnidade ? sessao.DescricaoUnidadeEscolhida : p[14].trimmed();
        // Both additions start again from base rather than from each other, so with both settings
        // on the text ends with the supplier's name and not the supplier code.
        QString detalhada = base;
        if (!f("codigofornecedor").asString().trimmed().isEmpty() && ConfigAtiva("NotaFiscalCodigoBarra"))
            detalhada = base + " (" + f("codigofornecedor").asString().trimmed() + ")";
        if (ConfigAtiva("incluirfornecedorvenda"))
            detalhada = base + " (" + p[18] + ")";
        f("detalhada").setRaw(detalhada);
        // Entries take the product's nature for incoming goods and other types the outgoing one.
        // The two kinds of return named here get none, so whatever the item already holds stays.
        if (TipoBox({"Compra", "Pedido para Fornecedor", "Entrada Interna"}))
            f("natureza").setRaw(p[9]);
        else if (!TipoBox({"Devolução para Fornecedor", "Devolução do Cliente"}))
            f("natureza").setRaw(p[8]);
        f("reducaobase").setRaw(p[11]);
        f("unidade").setRaw(comUnidade ? sessao.UnidadeEscolhida : p[12]);
        // A chosen unit brings its conversion quantity and perhaps its own price. This runs after
        // the price choices above, so a unit price above zero wins; at zero the price already set
        // remains.
        if (comUnidade) {
            if (itens.findField("qtderelacionada"))
                f("qtderelacionada").setRaw(ValorSql(TextoParaValor(sessao.QtdeUnidadeEscolhida)));
            if (TextoParaValor(sessao.PrecoUnidadeEscolhida) > 0)
                f("precovenda").setRaw(ValorSql(TextoParaValor(sessao.PrecoUnidadeEscolhida)));
        }
        // A company of the simple regime takes the product's simple-regime situation first.
        QString situacao = p[13];
        // The setting is asked for the item's own company. A blank simple-regime situation falls
        // back to the ordinary one, and a product not found by code and company leaves the
        // situation empty.
        if (ConfigAtiva("empresasimplesnacional", f("empresa").asString())) {
            const QStringList s =
                LinhaMovimento("select tributariasimples,tributaria from estoque where codigo=" + Q(codigo) +
                               " and empresa=" + Q(empresa));
            situacao = s.isEmpty() ? QString() : !s[0].trimmed().isEmpty() ? s[0] : s[1];
        }
        f("sittrib").setRaw(situacao);
        const QString tipo = Venda.fieldByName("tipo").asString();
        if ((tipo == "2" || tipo == "9") && itens.findField("ipi"))
            f("ipi").setRaw(ValorSql(TextoParaValor(p[15])));
        // The item starts at zero, so nothing is counted until the user types a quantity, which
        // then passes through the checks of VendaDetQTDESetText.
        f("qtde").setRaw(QString("0"));
        if (!ProdutoPorCodigoFornecedor && p[1].trimmed().isEmpty())
            f("codigofornecedor").setRaw(QString());
        // Tax rules are applied to new rows only. A form without a column-visibility callback
        // counts as showing both ICMS columns, and a blank company on the item falls back to the
        // sale's.
        if (Inserindo(itens)) {
            const bool visivel =
                !form.colunaVisivel || (form.colunaVisivel("icms") && form.colunaVisivel("icmssubstituicao"));
            DefinirTributacaoItem({}, f("empresa").asString().isEmpty() ? empresa : f("empresa").asString(),
                                  codigo, cliente, form.tipoNome, &itens, visivel, false, true);
        }
        // Fills the ST base mode only where it is still blank, so a value set by the tax step
        // above is kept. The company's own tribute row is preferred; failing that, a row with the
        // same code from another company serves.
        if (!situacao.trimmed().isEmpty() && itens.findField("modbcst") &&
            f("modbcst").asString().trimmed().isEmpty()) {
            QString modalidade = ValorMovimento("select modbcst from tributo where empresa=" + Q(empresa) +
                                                " and codigo=" + Q(situacao) + " limit 0,1");
            if (modalidade.isEmpty())
                modalidade =
                    ValorMovimento("select modbcst from tributo where codigo=" + Q(situacao) + " limit 0,1");
            if (!modalidade.isEmpty())
                f("modbcst").setRaw(modalidade);
        }
        TotalItem();
        if (form.selecionarColuna)
            form.selecionarColuna("unidade");
    }
    // The seller of the previous item is carried over to spare retyping. This sits outside the
    // block above, so it also applies to consigned returns.
    if (!VendedorUltimoItem().isEmpty() && itens.findField("vendedor"))
        f("vendedor").setAsString(VendedorUltimoItem());
    // Skipped when the chosen unit has its own price, since the last price offered there would
    // replace it and is compared with the price of the product, not of the unit.
    if (!comUnidade || TextoParaValor(sessao.PrecoUnidadeEscolhida) <= 0)
        UltimoPrecoVenda(p[4]);
}

// Offers the price this customer last paid for the product. Does nothing unless the shop turned it
// on, nor for purchases, entries, returns and supplier orders, where a past sale price has no
// bearing.
void TEstoqueArq::UltimoPrecoVenda(const QString& precoProduto)
{
    if (!ConfigAtiva("ultimoprecovenda") ||
        TipoBox({"Devolução do Cliente", "Frete / Remessa", "Compra", "Compra Consignada", "Entrada Interna",
                 "Transferência Entrada", "Devolução Venda Consignada", "Devolução para Fornecedor",
                 "Pedido para Fornecedor"}))
        return;
    Dataset& itens = Detalhe();
    const QString cliente = Venda.fieldByName("cliente").asString();
    const QString codigo = itens.fieldByName("codigo").asString();
    // Finds the customer's most recent document holding this code. The company is fetched with the
    // number because the query below needs both to find the item.
    const QStringList ultima = LinhaMovimento("select venda.numero,venda.empresa from venda inner join "
                                              "vendadet on venda.empresa=vendadet.empresa and "
                                              "venda.numero=vendadet.numero  where venda.Cliente=" +
                                              Q(cliente) + " and vendadet.codigo=" + Q(codigo) +
                                              " order by venda.data desc limit 0,1");
    if (ultima.size() < 2)
        return;
    const double preco = TextoParaValor(
        ValorMovimento("select precovenda from vendadet where Numero=" + Q(ultima[0]) +
                       " and Empresa=" + Q(ultima[1]) + " and Codigo=" + Q(codigo) + " limit 0,1"));
    // No question is asked when the price would not change. With a product price of 10, a last
    // price of 9,50 asks, while 10 or 0 does not.
    if (preco <= 0 || preco == TextoParaValor(precoProduto))
        return;
    if (MostrarMensagem(Nick() + ", o último preço de Venda para " + cliente + " foi " +
                            ValorComMilhar(preco) + " deseja usar este ?",
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM")
        itens.fieldByName("precovenda").setRaw(ValorSql(preco));
    // Totals are made again whether the offer was accepted or not.
    TotalItem();
}

// Decides whether a typed quantity may be stored. Consigned returns are capped first, then a
// lowered quantity is checked, then entries and services are accepted, and last the outgoing goods
// are weighed against the balance. A refusal either leaves the field and totals again, or cancels
// the item and aborts.
void TEstoqueArq::VendaDetQTDESetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    // A leading comma gets a zero in front, so ",5" is read as "0,5".
    const double n = TextoParaValor(texto.startsWith(',') ? "0" + texto : texto);
    // Zero or less is not stored: the former quantity stays and the item is just totalled again.
    if (n <= 0) {
        TotalItem();
        return;
    }
    const double atual = f("qtde").asFloat();
    if (form.tipoNome == "Devolução Venda Consignada") {
        // A return takes back at most what the customer holds of the consigned item: what was
        // consigned less what the other returns of it (this one's other lines included) took.
        const QString consignadoRecno = f("classificacaofiscal").asString().trimmed();
        const QStringList consignado = LinhaMovimento(
            "select recno,qtde,empresa,numero,vldesconto from vendadet where recno=" + Q(consignadoRecno));
        // The line's own stored quantity is left out of the sum, or editing it would count it
        // twice. A new line has no recno yet and needs no such exclusion.
        const QString proprio = f("recno").asString().trimmed();
        const double devolvido =
            consignado.isEmpty()
                ? 0
                : TextoParaValor(ValorMovimento(
                      "select coalesce(sum(i.qtde),0) from vendadet i join venda v on "
                      "v.empresa=i.empresa and v.numero=i.numero where v.tipo='B' and v.empresa=" +
                      Q(consignado[2]) + " and v.placa=" + Q(consignado[3]) +
                      " and i.classificacaofiscal=" + Q(consignadoRecno) + " and coalesce(i.tipo,'')<>'R'" +
                      (proprio.isEmpty() ? QString() : " and i.recno<>" + Q(proprio))));
        // The consigned line's discount is the whole line's: what comes back takes its share of
        // it, to the cent, as what the customer keeps takes the rest when the return is settled.
        const auto descontoDevolvido = [&](double qtde) {
            // Example: a discount of 12,00 on 10 consigned gives 3,60 when 3 come back. The test
            // for a positive quantity keeps the division from running on zero.
            const double consignada = TextoParaValor(consignado[1]);
            if (consignada > 0)
                f("vldesconto").setAsFloat(Arredondar2(TextoParaValor(consignado[4]) * qtde / consignada));
        };
        if (!consignado.isEmpty() && TextoParaValor(consignado[1]) - devolvido < n) {
            // Example: 10 consigned and 4 returned elsewhere leave 6, so typing 8 stores 6. The
            // limit stops at zero if more was returned than consigned.
            const double limite = std::max(0.0, TextoParaValor(consignado[1]) - devolvido);
            MostrarMensagem(
                Nick() + ", quantidade Devolvida maior que a Quantidade Consignada=" + Curto(limite) + " !!!",
                "Atenção", "OK");
            f("qtde").setAsFloat(limite);
            descontoDevolvido(limite);
            TotalItem();
            // The capped quantity is already stored with its discount and total, so the balance
            // checks below are not run for it.
            return;
        }
        if (!consignado.isEmpty())
            descontoDevolvido(n);
    }
    const QString tipo = Venda.fieldByName("tipo").asString();
    // The empty test matters: QString::contains finds an empty string in any text, so a header
    // without a type would otherwise count as one that moves no stock.
    const bool semEstoque = !tipo.isEmpty() && QString("2479BCFS").contains(tipo);
    // Covers a lowered quantity, with the difference as the amount to check: going from 10 to 7
    // asks about 3. If that is refused, the whole edit is cancelled.
    if (!ConfigAtiva("EstoqueNegativo") && !semEstoque && atual > n &&
        !VerificarSaldoNegativo(f("empresa").asString(), f("codigo").asString(), f("tipo").asString(),
                                atual - n)) {
        itens.cancel();
        Abort();
    }
    const QStringList p = LinhaMovimento(
        "select saldo,minimo,tipoproduto,precovenda,precopromocao from estoque where codigo=" +
        Q(f("codigo").asString()) + " and empresa=" + Q(Venda.fieldByName("empresa").asString()));
    // Without a product row there is no balance to compare, so the typed quantity is not taken.
    if (p.isEmpty()) {
        TotalItem();
        return;
    }
    // Remembers the earlier quantity in base units: 2 boxes of 12 make 24. A factor below 1 or
    // blank counts as 1, and a new row has nothing earlier, so 0. It must be taken before the
    // quantity is overwritten below.
    QtdeBaseAnterior = Inserindo(itens) ? 0 : std::max(1.0, f("qtderelacionada").asFloat()) * atual;
    const double saldo = TextoParaValor(p[0]);
    const bool servico = p[2] == "Serviço";
    // What the balance will be once the item is stored, for the shop that asks to be told.
    const bool avisarSaldo = ConfigAtiva("EstoqueAvisoSaldo") && Inserindo(itens);
    const QString precoVenda = ValorComMilhar(TextoParaValor(p[3]));
    const auto avisar = [this](const QString& texto) { MostrarMensagem(Nick() + texto, "Atenção", "OK"); };
    // Entries, supplier orders, cancelled documents and services take the quantity without a
    // balance check. The optional notice adds the quantity to the balance and is not shown for
    // services.
    if (TipoEntradaDeItem(form.tipoNome) || TipoBox({"Pedido para Fornecedor", "Cancelada"}) || servico) {
        if (avisarSaldo && !servico) {
            const double promocao = TextoParaValor(p[4]);
            avisar(", saldo ficará = " + Curto(Truncar2(saldo + n)) + "  (Preço de Venda: " + precoVenda +
                   (promocao > 0 ? "   Promoção: " + ValorComMilhar(promocao) : QString()) + ")");
        }
        f("qtde").setAsFloat(n);
        TotalItem();
        return;
    }
    if (saldo > 0 && TextoParaValor(p[1]) > saldo && ConfigAtiva("EstoqueAvisoAbaixoMinimo"))
        MostrarMensagem(Nick() + ", produto com saldo [" + Curto(saldo) + "] abaixo do mínimo definido [" +
                            Curto(TextoParaValor(p[1])) + "] !!!",
                        "Atenção", "OK");
    // A quote without its setting for negative stock is stopped here too, and cancelled instead of
    // merely keeping its old quantity.
    if (saldo <= 0 && form.tipoNome == "Orçamento" && !ConfigAtiva("estoquenegativoorcamentomovimento")) {
        MostrarMensagem(Nick() + ", produto com Saldo Insuficiente = " + Curto(saldo) + " !!!", "Atenção",
                        "OK");
        itens.cancel();
        Abort();
    }
    if (ConfigAtiva("EstoqueNegativo")) {
        // For a stored item only the change counts. With balance 3, going from 5 to 9 needs 4
        // more, so the notice says -1. Nothing is blocked in this branch, as the shop allows
        // negative stock.
        if (!Inserindo(itens) && saldo < Truncar2(n - atual) && ConfigAtiva("EstoqueAvisoSaldo"))
            avisar(", saldo do produto ficará negativo = " + Curto(Truncar2(saldo - (n - atual))));
        else if (avisarSaldo)
            avisar(", saldo do produto ficará = " + Curto(Truncar2(saldo - n)) +
                   "  (Preço de Venda: " + precoVenda + ")");
    } else {
        // Quotes and pre-orders go through the notices but are not refused for lack of balance.
        const bool livre = TipoBox({"Orçamento", "Pré-Pedido"});
        // An empty stock blocks only an increase; keeping or lowering a stored quantity may
        // continue.
        if (saldo == 0 && !livre && n > atual) {
            MostrarMensagem(Nick() + ", produto com saldo zerado !!!", "Atenção", "OK");
            TotalItem();
            return;
        }
        // A stored item is weighed against the quantity it was stored with: an earlier raise in
        // the same edit goes back to it first, so a refusal leaves what the check counted from.
        double corrente = atual;
        if (!Inserindo(itens) && QtdeAnterior > 0) {
            f("qtde").setAsFloat(QtdeAnterior);
            corrente = QtdeAnterior;
        }
        // A new row needs the whole quantity in stock, a stored one just the increase. With 5
        // stored and a balance of 3, 8 is accepted and 9 is refused.
        const bool falta = Inserindo(itens) ? saldo < Truncar2(n) : saldo < Truncar2(n - corrente);
        if (falta && !livre) {
            MostrarMensagem(Nick() + ", saldo de estoque insuficiente. Disponível apenas: " + Curto(saldo),
                            "Atenção", "OK");
            TotalItem();
            return;
        }
        if (avisarSaldo)
            avisar(", saldo do produto ficará = " + Curto(Truncar2(saldo - n)) +
                   "  (Preço de Venda: " + precoVenda + ")");
    }
    f("qtde").setAsFloat(n);
    TotalItem();
}

// Takes a typed unit price, blank meaning zero, and recalculates from it the amounts that hang on
// percentages before the item is totalled. The text is validated before it is read as a number.
void TEstoqueArq::TotalProduto(const QString& texto)
{
    Dataset& itens = Detalhe();
    double preco = 0;
    if (!texto.trimmed().isEmpty()) {
        ValidarValorEdit(texto, "Preço", form.gradeItens);
        LerValor(texto, preco);
    }
    itens.fieldByName("precovenda").setAsFloat(preco);
    const double qtde = itens.fieldByName("qtde").asFloat();
    // The percentage rules here, and the discount amount follows the new price: 20 at 10% for 3
    // units gives 6. A discount typed as an amount survives through the percentage that
    // VendaDetVLDESCONTOSetText derived from it.
    itens.fieldByName("vldesconto").setAsFloat(preco * itens.fieldByName("desconto").asFloat() * qtde / 100);
    if (itens.findField("acrescimo"))
        itens.fieldByName("vlacrescimo")
            .setAsFloat(preco * itens.fieldByName("acrescimo").asFloat() * qtde / 100);
    TotalItem();
}

namespace {

// Document types whose discounts go through LiberarDescontoItem. For the others, the discount
// handlers use the typed value as it is, after their own range checks.
bool TipoComLiberacaoDesconto(const QString& nome)
{
    static const QStringList Tipos = {"Venda",
                                      "Ordem de Serviço",
                                      "Adesão",
                                      "Reserva",
                                      "Pedido Cliente",
                                      "Desenvolvimento",
                                      "Pré-Pedido",
                                      "Nova Versão",
                                      "Venda Consignada",
                                      "Locação",
                                      "Orçamento",
                                      "Saída Interna",
                                      "Transferência Saída"};
    return Tipos.contains(nome);
}

} // namespace

// Takes the discount as a percentage, then derives the discount amount and the total from it. It
// writes the total itself instead of calling TotalItem.
void TEstoqueArq::VendaDetDESCONTOSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    const double p = TextoParaValor(texto);
    f("vldesconto").setAsFloat(0);
    if (p < 0 || p > 100)
        return;
    double desconto = p;
    // The last two arguments are amount and percentage. Here the amount is 0, so what comes back
    // is used as a percentage; VendaDetVLDESCONTOSetText passes them the other way round and uses
    // the answer as an amount.
    if (TipoComLiberacaoDesconto(form.tipoNome))
        desconto =
            LiberarDescontoItem(Venda.fieldByName("cliente").asString(),
                                Venda.fieldByName("Numero").asString(), f("empresa").asString(),
                                f("codigo").asString(), f("qtde").asFloat(), f("precovenda").asFloat(), 0, p);
    f("desconto").setAsFloat(desconto);
    // In exact decimals, each amount rounded once at the cent.
    const Dinheiro preco = Dinheiro::deDouble(f("precovenda").asFloat()),
                   qtde = Dinheiro::deDouble(f("qtde").asFloat());
    const Dinheiro bruto = qtde * preco;
    // Multiplies before dividing, so no early rounding creeps in: 3 x 1,15 is 3,45, and 10% of it
    // is 0,345, which ArredondaItem then brings to the item's rounding.
    const Dinheiro vlDesconto =
        ArredondaItem(RazaoMeioAcima(bruto, Dinheiro::deDouble(desconto), Dinheiro::deInteiro(100), 6));
    f("vldesconto").setAsFloat(vlDesconto.paraDouble());
    // Subtracts the discount already rounded, not the exact one, so that gross, discount and total
    // add up as stored.
    f("total").setAsFloat(
        ArredondaItem(bruto - vlDesconto + Dinheiro::deDouble(f("vlacrescimo").asFloat())).paraDouble());
}

// The counterpart of the percentage handler: takes the discount as an amount and derives the
// percentage. A negative amount, or one above quantity times price, is reported and becomes zero
// rather than being cut to the limit.
void TEstoqueArq::VendaDetVLDESCONTOSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    auto f = [&itens](const char* nome) -> Field& { return itens.fieldByName(nome); };
    double v = TextoParaValor(texto);
    f("desconto").setAsFloat(0);
    const double preco = f("precovenda").asFloat(), qtde = f("qtde").asFloat();
    if (v < 0) {
        MostrarMensagem(Nick() + " desconto não pode ser negativo. Tecle (Enter) !!!",
                        "Liberação de Desconto !!!", "OK");
        v = 0;
    } else if (Dinheiro::deDouble(v) > Dinheiro::deDouble(qtde * preco)) {
        // In exact decimals: the whole of 3 x 1,15 may be given, whose binary product lies a
        // hair below 3,45.
        MostrarMensagem(Nick() + " desconto não pode ser maior que o total. Tecle (Enter) !!!",
                        "Liberação de Desconto !!!", "OK");
        v = 0;
    }
    // A zero discount needs no release, so the call is skipped, which also covers amounts rejected
    // above.
    if (v > 0 && TipoComLiberacaoDesconto(form.tipoNome))
        v = LiberarDescontoItem(Venda.fieldByName("cliente").asString(),
                                Venda.fieldByName("Numero").asString(), f("empresa").asString(),
                                f("codigo").asString(), qtde, preco, v, 0);
    f("vldesconto").setAsFloat(v);
    // Example: 0,69 on 3 x 1,15 gives 20%. With price or quantity at zero the percentage is 0,
    // which avoids dividing by zero.
    f("desconto").setAsFloat(preco > 0 && qtde > 0 ? Arredondar2(v * 100 / (preco * qtde)) : 0);
    TotalItem();
}

// Accepts a seller only if the name is registered and still active. A refused name leaves the
// former seller on the item, whereas a blank one removes the seller together with both commission
// fields.
void TEstoqueArq::VendaDetVENDEDORSetText(const QString& texto)
{
    Dataset& itens = Detalhe();
    const QString nome = texto.trimmed();
    if (nome.isEmpty()) {
        itens.fieldByName("vendedor").setRaw(QString());
        itens.fieldByName("comissao").clear();
        itens.fieldByName("vlcomissao").clear();
        return;
    }
    // The first table holding the name decides. Someone dismissed in "vendedor" is refused at
    // once, even if the same name also exists in "revenda".
    for (const char* tabela : {"vendedor", "revenda"}) {
        const QStringList achado =
            LinhaMovimento(QString("select demissao from ") + tabela + " where nome=" + Q(nome));
        if (achado.isEmpty())
            continue;
        // A filled dismissal column is enough to refuse; its content is not compared with today's
        // date.
        if (!achado[0].trimmed().isEmpty()) {
            MostrarMensagem(
                Nick() +
                    (QString(tabela) == "vendedor"
                         ? QString(
                               ", Funcionário ou Vendedor foi demitido não será possível usar esse nome !!!")
                         : QString(", funcionário / revenda foi demitido ou desativada, não será possível "
                                   "usar esse nome !!!")),
                "Atenção", "OK");
            return;
        }
        itens.fieldByName("vendedor").setAsString(PrimeiraMaiuscula(nome));
        return;
    }
    MostrarMensagem(Nick() + ", funcionário / revenda não Cadastrado !!!", "Atenção", "OK");
}

// Turns the answer of ComissaoItem into a commission. "0" means none, a bracket marks a percentage
// and a parenthesis an amount per unit. An answer in none of these forms leaves the fields as they
// are.
void TEstoqueArq::VendaDetVENDEDORValidate()
{
    Dataset& itens = Detalhe();
    const QString vendedor = itens.fieldByName("vendedor").asString().trimmed();
    if (vendedor.isEmpty()) {
        itens.fieldByName("comissao").clear();
        itens.fieldByName("vlcomissao").clear();
        return;
    }
    const QString resposta = ComissaoItem(vendedor, itens.fieldByName("codigo").asString(),
                                          itens.fieldByName("empresa").asString());
    if (resposta == "0")
        itens.fieldByName("comissao").setAsFloat(0);
    else if (resposta.contains("[")) {
        // Drops the opening mark and keeps what comes before a parenthesis, so "[2,5(10" yields
        // 2,5. The bracket is tested first because such an answer also contains "(" and would
        // otherwise be taken as an amount.
        QString percentual = resposta.mid(1, 15);
        const int fim = percentual.indexOf('(');
        if (fim >= 0)
            percentual = percentual.left(fim);
        itens.fieldByName("comissao").setAsFloat(TextoParaValor(percentual));
    } else if (resposta.contains("(")) {
        // An amount is per unit: "(3" on a quantity of 4 gives 12. The percentage field is not
        // touched on this path.
        itens.fieldByName("vlcomissao")
            .setAsFloat(TextoParaValor(resposta.mid(1)) * itens.fieldByName("qtde").asFloat());
    }
}

// Works the commission amount out from the item's total, so discounts and increases already count
// in it: 5% on a total of 200 gives 10. It uses the total as it stands at that moment, so the
// total has to be up to date first.
void TEstoqueArq::VendaDetCOMISSAOValidate()
{
    Dataset& itens = Detalhe();
    itens.fieldByName("vlcomissao")
        .setAsFloat(itens.fieldByName("total").asFloat() * itens.fieldByName("comissao").asFloat() / 100);
}
