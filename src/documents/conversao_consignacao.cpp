/*
 * Settles a consignment by writing the new document and its internal entry, plus an internal exit
 * for a return, inside one transaction. Both conversions follow the same course: refuse missing
 * numbers, lock the source rows, compare the signature, look for an earlier conversion, write
 * headers and items, then correct the totals and commit. Numbers are drawn beforehand by a
 * separate call, and leaving before the commit abandons the whole unit. The documents are tied
 * together through `placa`, which is also how an earlier conversion is recognised, so its value
 * and the document types must stay consistent.
 */
#include "documents/conversao_consignacao.h"

#include "core/db/activity_log.h"
#include "core/documents/document_counters.h"
#include "core/text/conversoes.h"
#include "documents/conversao_movimento.h"
#include "documents/linhas_documento.h"
#include "documents/parte_cabecalho.h"
#include "documents/relacao_consignacao.h"
#include "platform/sql/transaction.h"

namespace {

// The header columns a settling copies from the consignment into each document it writes.
const QStringList CabecalhoConsignacao = {"nf",         "empresa",      "cliente",     "id_cliente",
                                          "id_clipot",  "id_empresa",   "id_vendedor", "id_fornecedor",
                                          "vendedor",   "natureza",     "observacao",  "comissao",
                                          "vlcomissao", "descontototal"};

// An internal entry or exit lists its items with these columns only.
const QStringList ItemInterno = {
    "total",     "codigo",     "qtde",     "empresa",    "descricao", "codigofornecedor", "unidade",
    "detalhada", "precovenda", "desconto", "vldesconto", "acrescimo", "vlacrescimo"};

// What the customer keeps of a returned consignment goes to the new document with these.
const QStringList ItemMantido =
    ItemInterno + QStringList{"icms", "sittrib", "vendedor", "comissao", "vlcomissao"};

// A consigned sale turned into a sale copies each item's price, tax and commission columns.
const QStringList ItemVendido = QStringList{"icms",
                                            "qtde",
                                            "total",
                                            "codigo",
                                            "sittrib",
                                            "natureza",
                                            "classificacaofiscal",
                                            "empresa",
                                            "empresabaixa",
                                            "ipi",
                                            "precovenda",
                                            "vlipi",
                                            "descricao",
                                            "codigofornecedor",
                                            "icmssubstituicao",
                                            "mva",
                                            "desconto",
                                            "vldesconto",
                                            "acrescimo",
                                            "vlacrescimo",
                                            "unidade",
                                            "detalhada",
                                            "comissao",
                                            "vendedor",
                                            "vlcomissao"} +
                                ColunasPisCofins();

// An item removed from its document stays there as history: no settling sells it, moves it
// or counts it.
bool Removido(const LinhaDocumento& item)
{
    return item.value("tipo") == "R";
}

// The refusal keeps `convertido` false and the new number empty, so a caller can tell it from a
// success without reading the text.
ResultadoConsignacao RecusaConsignacao(const QString& mensagem)
{
    ResultadoConsignacao r;
    r.mensagem = mensagem;
    return r;
}

// The sale or order a consignment already became: the new document carries the consignment's
// number in `placa`. A locking read, so a second workstation sees what the first committed.
QString ConversaoExistente(Connection& conexao, const QString& empresa, const QString& numeroConsignacao)
{
    // The type filter matters because the internal entry (type 4) and exit (type 5) carry the
    // consignment's number in `placa` too; without it they would pass for a finished conversion.
    // The returns (type B) name the consignment the same way.
    const auto r =
        LinhasDocumento(conexao, "select numero from venda where empresa=" + ColocarAspas(empresa) +
                                     " and placa=" + ColocarAspas(numeroConsignacao) +
                                     " and tipo in ('1','6') limit 1 for update");
    return r.empty() ? QString() : r[0].value("numero");
}

QString JaConvertida(const QString& operador, const QString& numeroConsignacao, const QString& existente)
{
    return operador + ", a venda consignada [" + numeroConsignacao + "] já foi convertida em [" + existente +
           "], conversão não executada.";
}

QString HojeConsignacao(Connection& conexao)
{
    // The date comes from the database server, so workstations whose clocks disagree still date
    // the documents of a settling alike.
    return conexao.query("select curdate()").rows[0][0].value_or(QString());
}

// Writes a header copied from the consignment with the given values over it; its recno.
QString CabecalhoCopia(Connection& conexao, const QStringList& colunasVenda,
                       const LinhaDocumento& consignacao, const LinhaDocumento& valores)
{
    // The given values go in after the copy and therefore win: a `natureza` or `descontototal`
    // passed by the caller replaces the consignment's. `numero`, `tipo`, `data` and `total` are
    // not among the copied columns, so each caller has to supply them.
    LinhaDocumento l = SoColunas(consignacao, CabecalhoConsignacao);
    for (auto it = valores.begin(); it != valores.end(); ++it)
        l.insert(it.key(), it.value());
    return InserirLinha(conexao, "venda", colunasVenda, l);
}

// Writes one line of an internal document. The column list holds neither the source's `recno` nor
// its number, type and date, so the copy takes no identity from the source line, and the last
// three are set here for the document it joins.
void ItemCopia(Connection& conexao, const QStringList& colunasItens, const LinhaDocumento& item,
               const QStringList& colunas, const QString& numero, const QString& tipo, const QString& data)
{
    LinhaDocumento l = SoColunas(item, colunas);
    l.insert("numero", numero);
    l.insert("tipo", tipo);
    l.insert("data", data);
    InserirLinha(conexao, "vendadet", colunasItens, l);
}

// The exit number counts as missing only for a return, since a whole sale writes no exit. Both
// conversions ask this before opening their transaction, so a failed draw locks no rows.
bool NumerosFaltando(const PedidoConsignacao& p, bool devolucao)
{
    return p.numeroNovo.trimmed().isEmpty() || p.numeroEntrada.trimmed().isEmpty() ||
           (devolucao && p.numeroSaida.trimmed().isEmpty());
}

QString SemNumeroConsignacao()
{
    return "Não foi possível obter o número do novo documento, conversão não executada.";
}

} // namespace

// Has to run before either conversion, which refuses blank numbers. The prefix must agree with
// `tipoNovo`: "6" draws from "PD" and anything else from "VN". The entry and the exit are rows of
// `venda` as well, hence the same table name in the three draws.
void NumerosConsignacao(PedidoConsignacao& p, const QString& empresa, bool devolucao)
{
    QString numero;
    p.numeroNovo = ProximoNumeroDocumento(empresa, p.tipoNovo == "6" ? "PD" : "VN", "venda", {}, numero);
    p.numeroEntrada = ProximoNumeroDocumento(empresa, "EI", "venda", {}, numero);
    if (devolucao)
        p.numeroSaida = ProximoNumeroDocumento(empresa, "SI", "venda", {}, numero);
}

ResultadoConsignacao ConverterConsignacaoVenda(Connection& conexao, const PedidoConsignacao& p)
{
    if (NumerosFaltando(p, false))
        return RecusaConsignacao(SemNumeroConsignacao());
    // From here on, a return without reaching the commit leaves the consignment and its items as
    // they were, which is why the refusals below need no clean-up of their own.
    Transaction unidade(conexao);
    const auto cabs = LinhasDocumento(
        conexao, "select * from venda where recno=" + ColocarAspas(p.recnoOrigem) + " for update");
    if (cabs.empty())
        return RecusaConsignacao("A venda consignada não existe mais: foi convertida ou excluída em outra "
                                 "estação, conversão não executada.");
    const LinhaDocumento& c = cabs[0];
    const QString empresa = c.value("empresa");
    const QString numeroC = c.value("numero");
    const auto itens = LinhasDocumento(conexao, "select * from vendadet" + OndeDocumento(empresa, numeroC) +
                                                    " order by recno for update");
    // Compared only after the header and items are locked. Checked earlier, the rows could still
    // change between the comparison and the copy.
    if (!p.assinatura.isEmpty() && AssinaturaOrigem(conexao, "venda", p.recnoOrigem) != p.assinatura)
        return RecusaConsignacao(
            "O documento [" + numeroC +
            "] foi alterado em outra estação desde que a conversão foi aberta, conversão "
            "não executada.");
    if (const QString existente = ConversaoExistente(conexao, empresa, numeroC); !existente.isEmpty())
        return RecusaConsignacao(JaConvertida(p.operador, numeroC, existente));
    // Goods already returned are not sold: a consignment with returns is settled from a return.
    QString devolucoes = c.value("destinatario").trimmed();
    // The header's own note of returns is used when it has one; only a blank note leads to a
    // search for the returns themselves, listed as "[first][second]". Either source is enough to
    // refuse.
    if (devolucoes.isEmpty())
        for (const QString& numero : LerDevolucoesConsignacao(conexao, empresa, numeroC).numeros)
            devolucoes += "[" + numero + "]";
    if (!devolucoes.isEmpty())
        return RecusaConsignacao(p.operador + " não é possível converter pois já " +
                                 "existe devolução em andamento " + devolucoes + " !!!");

    // With one item flagged for conversion every copied item is marked converted.
    bool marcado = false;
    for (const auto& i : itens)
        if (i.value("tipo") != "R" && i.value("converte") == "*")
            marcado = true;

    const QString hoje = HojeConsignacao(conexao);
    const QStringList colunasVenda = ColunasTabela(conexao, "venda");
    const QStringList colunasItens = ColunasTabela(conexao, "vendadet");
    // The total starts at 0 because it depends on the lines copied below. `placa` must hold the
    // consignment's number: together with type 1 or 6 it is what ConversaoExistente finds on a
    // second attempt.
    CabecalhoCopia(conexao, colunasVenda, c,
                   {{"acrescimototal", c.value("acrescimototal")},
                    {"tipo", p.tipoNovo},
                    {"maquina", p.maquina},
                    {"placa", numeroC},
                    {"numero", p.numeroNovo},
                    {"data", hoje},
                    {"total", "0"}});
    CabecalhoCopia(conexao, colunasVenda, c,
                   {{"operador", p.operador},
                    {"placa", numeroC},
                    {"data", hoje},
                    {"tipo", "4"},
                    {"numero", p.numeroEntrada},
                    {"total", "0"}});
    double soma = 0;
    for (const auto& i : itens) {
        if (Removido(i))
            continue;
        // The sale line takes the wide column list with taxes and commission, while the entry line
        // written after it takes the narrow internal one. `lucropresumido` and `converte` are
        // blanked so the new line starts without the source's marks.
        LinhaDocumento venda = SoColunas(i, ItemVendido);
        venda.insert("numero", p.numeroNovo);
        venda.insert("data", hoje);
        venda.insert("maquina", p.maquina);
        venda.insert("tipo", p.tipoNovo);
        venda.insert("lucropresumido", QString());
        venda.insert("converte", QString());
        InserirLinha(conexao, "vendadet", colunasItens, venda);
        ItemCopia(conexao, colunasItens, i, ItemInterno, p.numeroEntrada, "4", hoje);
        soma += ValorLinha(i, "total");
        // A line that already has some mark in `convertido` keeps it; only blank ones receive the
        // asterisk.
        if (marcado && i.value("convertido").trimmed().isEmpty())
            conexao.execute("update vendadet set convertido=" + ColocarAspas("*") +
                            " where recno=" + ColocarAspas(i.value("recno")));
    }
    // The entry holds the goods at the items' total; the sale is charged as the consignment was,
    // with the surcharge and the discount its header carries.
    conexao.execute("update venda set total=" + ValorSql(Arredondar2(soma)) +
                    OndeDocumento(empresa, p.numeroEntrada));
    // With items adding up to 100.00, a surcharge of 5.00 and a discount of 15.00, the sale's
    // total becomes 90.00 while the entry's stays at 100.00.
    conexao.execute(
        "update venda set total=" +
        ValorSql(Arredondar2(soma + ValorLinha(c, "acrescimototal") - ValorLinha(c, "descontototal"))) +
        OndeDocumento(empresa, p.numeroNovo));
    // Completes the link in both directions: the new document names the consignment and the
    // consignment now names the new document. The consignment's header and lines remain in their
    // tables.
    conexao.execute("update venda set placa=" + ColocarAspas(p.numeroNovo) +
                    " where recno=" + ColocarAspas(p.recnoOrigem));
    unidade.commit();

    // Built after the commit, so `convertido` being true means the documents are stored.
    ResultadoConsignacao r;
    r.convertido = true;
    r.numeroNovo = p.numeroNovo;
    r.mensagem =
        QString(p.tipoNovo == "6" ? "Gerado Pedido Número (" : "Gerado Venda Número (") + p.numeroNovo + ") ";
    return r;
}

// Works from three sources: the return being settled (`d`), the consignment its `placa` names
// (`c`), and the quantities of every return of that consignment. The new headers are copied from
// the consignment, not from the return; the return supplies the exit's lines and total.
ResultadoConsignacao ConverterDevolucaoConsignada(Connection& conexao, const PedidoConsignacao& p)
{
    if (NumerosFaltando(p, true))
        return RecusaConsignacao(SemNumeroConsignacao());
    const QString tabela = p.tabelaOrigem.isEmpty() ? QString("venda") : p.tabelaOrigem;
    // An empty table name counts as "venda" and any other name is refused, so the queries below
    // can keep the table fixed in their text.
    if (tabela != "venda")
        return RecusaConsignacao("Tabela de devolução inválida [" + tabela + "].");
    Transaction unidade(conexao);
    const auto devs = LinhasDocumento(
        conexao, "select * from venda where recno=" + ColocarAspas(p.recnoOrigem) + " for update");
    if (devs.empty())
        return RecusaConsignacao("A devolução não existe mais: foi convertida ou excluída em outra estação, "
                                 "conversão não executada.");
    const LinhaDocumento& d = devs[0];
    const QString empresa = d.value("empresa");
    const QString numeroC = d.value("placa");
    // The consignment is locked as well as the return. Two workstations settling different returns
    // of one consignment therefore meet on this row, and the later one waits for the earlier.
    const auto cons = LinhasDocumento(conexao, "select * from venda" + OndeDocumento(empresa, numeroC) +
                                                   " limit 1 for update");
    // The blank number is tested on its own because the query could still match a header whose
    // number is blank, and the settling would then run against an unrelated document.
    if (numeroC.trimmed().isEmpty() || cons.empty())
        return RecusaConsignacao(p.operador + ", a venda consignada [" + numeroC +
                                 "] desta devolução não foi encontrada, conversão não executada.");
    const LinhaDocumento& c = cons[0];
    const auto itensC = LinhasDocumento(conexao, "select * from vendadet" + OndeDocumento(empresa, numeroC) +
                                                     " order by recno for update");
    const auto itensD =
        LinhasDocumento(conexao, "select * from vendadet" + OndeDocumento(empresa, d.value("numero")) +
                                     " order by recno for update");
    if (!p.assinatura.isEmpty() && AssinaturaOrigem(conexao, "venda", p.recnoOrigem) != p.assinatura)
        return RecusaConsignacao(
            "O documento [" + d.value("numero") +
            "] foi alterado em outra estação desde que a conversão foi aberta, conversão "
            "não executada.");
    // The search goes by the consignment's number, not the return's: once one return has been
    // settled, another return of the same consignment is refused too.
    if (const QString existente = ConversaoExistente(conexao, empresa, numeroC); !existente.isEmpty())
        return RecusaConsignacao(JaConvertida(p.operador, numeroC, existente));

    const QString hoje = HojeConsignacao(conexao);
    const QString natureza = p.natureza.trimmed().isEmpty() ? c.value("natureza") : p.natureza.trimmed();
    const QStringList colunasVenda = ColunasTabela(conexao, "venda");
    const QStringList colunasItens = ColunasTabela(conexao, "vendadet");
    const LinhaDocumento comuns = {
        {"operador", p.operador}, {"natureza", natureza}, {"descontototal", ValorSql(p.desconto)},
        {"placa", numeroC},       {"data", hoje},         {"maquina", p.maquina}};
    // Each call starts from its own copy of the common values, so the type, number and total of
    // one header do not carry into the next. The discount set there is provisional for the new
    // document, whose final figure is written after its items.
    const auto cabecalho = [&](const QString& tipo, const QString& numero, const QString& total) {
        LinhaDocumento v = comuns;
        v.insert("tipo", tipo);
        v.insert("numero", numero);
        v.insert("total", total);
        CabecalhoCopia(conexao, colunasVenda, c, v);
    };
    // The entry holds the consigned items, the exit the returned ones.
    cabecalho("4", p.numeroEntrada, ValorSql(ValorLinha(c, "total")));
    for (const auto& i : itensC)
        if (!Removido(i))
            ItemCopia(conexao, colunasItens, i, ItemInterno, p.numeroEntrada, "4", hoje);
    // The exit's total is taken from the return's header, as the entry's is from the consignment's
    // header; neither is added up from the copied lines.
    cabecalho("5", p.numeroSaida, ValorSql(ValorLinha(d, "total")));
    for (const auto& i : itensD)
        if (!Removido(i))
            ItemCopia(conexao, colunasItens, i, ItemInterno, p.numeroSaida, "5", hoje);
    cabecalho(p.tipoNovo, p.numeroNovo, "0");

    // A consigned item counts as returned by the items of this consignment's returns that name
    // its recno (several returns add up).
    const DevolucoesConsignacao devolvidos = LerDevolucoesConsignacao(conexao, empresa, numeroC);
    double soma = 0;
    Dinheiro valorConsignado, valorMantido;
    for (const auto& i : itensC) {
        if (Removido(i))
            continue;
        // Added before the test for returned goods, because this sum is the whole against which
        // the kept part is measured. Counting only kept lines would make the customer bear the
        // full header discount even after returning half.
        valorConsignado += Dinheiro::deDouble(ValorLinha(i, "total"));
        const double qtdeC = ValorLinha(i, "qtde");
        // A line that no return names reads as 0 here and is kept whole, with its amounts
        // unchanged.
        const double qtdeD = devolvidos.qtdeDevolvida.value(i.value("recno"));
        // With 5 consigned and returns of 2 and 3, the returned quantity is 5 and the line is
        // skipped. The comparison also skips a line returned in excess, so no negative quantity is
        // written, and a line whose consigned quantity is 0.
        if (qtdeD >= qtdeC)
            continue; // all of it came back
        LinhaDocumento mantido = SoColunas(i, ItemMantido);
        if (qtdeD > 0) {
            // What is kept takes its share of the line's amounts: the line's discount is the
            // whole line's, not one per unit.
            const double qtde = qtdeC - qtdeD;
            // For 10 consigned and 4 returned, the new line gets quantity 6 and its amounts are
            // shared as 6 parts of 10.
            mantido.insert("qtde", ValorSql(qtde));
            const LinhaDocumento parte = ParteDaLinha(i, qtde, qtdeC);
            // Only columns already selected for the kept line are replaced; an amount that
            // ItemMantido leaves out is not added through the share.
            for (auto it = parte.begin(); it != parte.end(); ++it)
                if (mantido.contains(it.key()))
                    mantido.insert(it.key(), it.value());
        }
        // Read from the reduced line, after its share was applied; taking the source line's total
        // would charge for goods that came back.
        soma += ValorLinha(mantido, "total");
        valorMantido += Dinheiro::deDouble(ValorLinha(mantido, "total"));
        mantido.insert("numero", p.numeroNovo);
        mantido.insert("tipo", p.tipoNovo);
        mantido.insert("data", hoje);
        InserirLinha(conexao, "vendadet", colunasItens, mantido);
    }
    // What the customer kept carries its share of the consignment's discount and surcharge,
    // beside the discount given at the settling.
    const ParteCabecalho parte = ParteDoCabecalho(c, valorMantido, valorConsignado);
    // If 150.00 is kept of 200.00 consigned and the consignment's discount was 20.00, its share is
    // 15.00. A further 5.00 given at the settling makes 20.00, and without a surcharge the new
    // total is 130.00.
    const Dinheiro desconto = parte.desconto + Dinheiro::deDouble(p.desconto);
    conexao.execute("update venda set total=" +
                    ValorSql(Arredondar2(soma + parte.acrescimo.paraDouble() - desconto.paraDouble())) +
                    ",placa=" + ColocarAspas(numeroC) + ",descontototal=" + ValorSql(desconto.paraDouble()) +
                    ",acrescimototal=" + ValorSql(parte.acrescimo.paraDouble()) +
                    OndeDocumento(empresa, p.numeroNovo));
    // The consignment's total is added up again from its own lines, without the removed ones. The
    // sum with coalesce returns one row even when there are no lines, so reading the first row is
    // valid.
    const auto somaC = LinhasDocumento(conexao, "select coalesce(sum(total),0) as t from vendadet" +
                                                    OndeDocumento(empresa, numeroC) + " and tipo<>'R'");
    conexao.execute("update venda set total=" + ValorSql(Arredondar2(ValorLinha(somaC[0], "t"))) +
                    ",placa=" + ColocarAspas(p.numeroNovo) + OndeDocumento(empresa, numeroC));
    // The test counts the lines as read, removed ones included, so a consignment left with only
    // removed items keeps its header.
    if (itensC.empty())
        conexao.execute("delete from venda" + OndeDocumento(empresa, numeroC));
    // The document number fills the first 14 characters and the suffix starts at the 15th:
    // "VC-00000000012-F01" becomes "VN-00000000034-F01". The prefix match takes in all entries of
    // the consignment in this company, whatever their suffix.
    conexao.execute("update recpag set documento=concat(" + ColocarAspas(p.numeroNovo) +
                    ",substring(documento,15,4)) where documento like " + ColocarAspas(numeroC + "%") +
                    " and empresa=" + ColocarAspas(empresa));
    // Logged before the commit and on the same connection, so the entry belongs to the unit. `c`
    // and `d` are the rows as first read, so the consignment's total shown is the one from before
    // the update above.
    GravarLogNaUnidade(conexao, "Conversão Dev Consignação",
                       "Convertido " + numeroC + "  R$ " + TextoFixo(ValorLinha(c, "total"), 2, 15) + "\r\n" +
                           "Devolução Associada " + d.value("numero") + "  R$ " +
                           TextoFixo(ValorLinha(d, "total"), 2, 15));
    unidade.commit();

    ResultadoConsignacao r;
    r.convertido = true;
    r.numeroNovo = p.numeroNovo;
    r.mensagem = "Gerado movimento número (" + p.numeroNovo + ") ";
    return r;
}
