/*
 * Computes a till closing from the cash rows, the sales and the service orders, fills the work
 * table with rows marked by a type letter and returns the totals. Two passes over the same cash
 * rows add up amounts per text; sales and orders then append a row per document and, where asked
 * for, per item. All rows wait in memory until the end and replace the table's content in one
 * transaction. The order of the steps matters, since closing a group changes the type of the row
 * touched last.
 */
#include "till/fechamento_antigo.h"

#include "till/fechamento_relatorio.h"
#include "till/recebimento_detalhado.h"
#include "till/sql_caixa.h"

#include "core/db/statement_routines.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QSet>
#include <vector>

namespace {

// One row of the closing's work table; numbers as they are stored.
struct LinhaFechamentoAntigo
{
    // Each kind of row fills only some of the fields: summed rows use type, text and value, and
    // the document and item rows use the rest. Those left alone are stored as empty texts or
    // zeros.
    QString tipo{}, forma{};
    double valor = 0;
    QString numero{}, cliente{}, data{}, cupom{}, vendedor{}, fornecedor{}, codigo{}, descricao{},
        codigoFornecedor{};
    double descontoTotal = 0, total = 0, precoVenda = 0, qtde = 0, vlDesconto = 0, vlAcrescimo = 0,
           totalProdutos = 0;
};

// Collects the rows in the order they are made, with an index by type and text for the summed
// ones. The index holds positions rather than pointers, so it survives the vector's growth.
class RowsFechamentoAntigo
{
public:
    std::vector<LinhaFechamentoAntigo> linhas;
    qsizetype ultima = -1; // the row added or updated last

    // Adds `valor` to the row of type `tipo` and text `forma`, made when missing. The row is found
    // as the work table finds it, so texts differing only in letters, accents or the blanks after
    // them add to one row, which keeps the text of the first.
    void somar(const QString& tipo, const QString& forma, double valor)
    {
        // The separator keeps type and text apart in the key, so two different pairs cannot run
        // together into the same one.
        const QString chave = tipo + '\x1f' + ChaveDoTexto(forma);
        if (const auto it = posicao_.constFind(chave); it != posicao_.constEnd()) {
            linhas[size_t(*it)].valor += valor;
            ultima = *it;
            return;
        }
        ultima = qsizetype(linhas.size());
        posicao_.insert(chave, ultima);
        linhas.push_back({.tipo = tipo, .forma = forma, .valor = valor});
    }
    // Appended rows enter neither the index nor `ultima`: somar never adds to them and retipar
    // never changes them, and two equal ones stay separate.
    void acrescentar(LinhaFechamentoAntigo linha) { linhas.push_back(std::move(linha)); }
    // The row touched last takes the type `tipo` (no longer found by its old type).
    void retipar(const QString& tipo)
    {
        // When nothing has been summed yet, an empty row is made, so that the closing type exists
        // even in a period without movements.
        if (ultima < 0) {
            ultima = qsizetype(linhas.size());
            linhas.push_back({.tipo = tipo});
            return;
        }
        LinhaFechamentoAntigo& l = linhas[size_t(ultima)];
        // The old key has to go before the type changes. Otherwise a later sum for the old type
        // would still land on this row; now it starts a new one.
        posicao_.remove(l.tipo + '\x1f' + ChaveDoTexto(l.forma));
        l.tipo = tipo;
    }

private:
    QHash<QString, qsizetype> posicao_;
};

// The item columns read for the "I" rows, with the product's type and supplier.
QString ItensFechamentoAntigo(const QString& tabela, const QString& numero, const QString& empresa)
{
    // The left join keeps items whose product is no longer in stock records. The readers use
    // column positions (13 is the product type, 14 the supplier), so new columns belong at the
    // end. Items of type "X" are left out.
    return "select d.Numero,d.maquina,d.Tipo,d.Empresa,d.Codigo,d.Descricao,d.PrecoVenda,d.Qtde,d.VlDesconto,"
           "d.VlAcrescimo,d.Total,d.CodigoFornecedor,d.LucroPresumido,e.tipoproduto,e.fornecedor from " +
           tabela + " d left join estoque e on e.Codigo=d.Codigo and e.Empresa=d.Empresa where d.Numero=" +
           ColocarAspas(numero) + " and d.tipo<>" + ColocarAspas("X") +
           " and d.Empresa=" + ColocarAspas(empresa);
}

// `total` repeats the whole document's total on each item row, while the item's own total goes to
// `totalProdutos`; adding up `total` over items would count a document several times.
LinhaFechamentoAntigo ItemFechamentoAntigo(const QStringList& d, const QString& numero, double totalDocumento)
{
    return {.tipo = "I",
            .numero = numero,
            .fornecedor = d.at(14),
            .codigo = d.at(4),
            .descricao = d.at(5),
            .codigoFornecedor = d.at(11),
            .total = totalDocumento,
            .precoVenda = d.at(6).toDouble(),
            .qtde = d.at(7).toDouble(),
            .vlDesconto = d.at(8).toDouble(),
            .vlAcrescimo = d.at(9).toDouble(),
            .totalProdutos = d.at(10).toDouble()};
}

} // namespace

// The type letters, in order of creation: "C" sums per payment form and movement text, with the
// last one touched becoming "D"; "E" sums per salesperson, with the last becoming "F"; "G"
// documents; "I" items.
TotaisFechamentoAntigo PreencherFechamentoAntigo(const FiltroFechamentoAntigo& f, Connection& trabalho,
                                                 const ProgressoRelatorio& progresso)
{
    const auto avancar = [&progresso](int etapa, int atual, int maximo) {
        AvancarProgresso(progresso, etapa, atual, maximo);
    };
    const QString tabela = TabelaFechamentoCaixa();
    LimparTabela(tabela, "Tmp"); // makes a missing work table; the rows go below, in one unit
    // The filters are normalised once, company and operator to upper case and the till to lower,
    // and the values read are folded the same way before each comparison.
    const QString empresa = f.empresa.trimmed().toUpper();
    const QString operador = MaiusculasSql(f.operador).trimmed().toUpper();
    const QString caixaFiltro = f.caixa.trimmed().toLower();
    const QString inicio = DiaSql(DiaRelatorioCaixa(f.inicio));
    const QString fim = DiaSql(DiaRelatorioCaixa(f.fim));
    // An empty company adds no condition, so the queries then cover all companies.
    const QString condicaoEmpresa = empresa.isEmpty() ? QString() : " and empresa=" + ColocarAspas(empresa);
    TotaisFechamentoAntigo t;
    RowsFechamentoAntigo rows;

    // Empresa, Documento, Operador, NumeroCaixa, FormaPagamento, Valor, Vendedor, Cliente
    const auto caixa =
        LinhasTill("select Empresa,Documento,Operador,NumeroCaixa,FormaPagamento,Valor,Vendedor,Cliente from "
                   "caixa where "
                   "DataEmissao>=" +
                   inicio + condicaoEmpresa + " and DataEmissao<=" + fim + " order by DataEmissao,Documento");
    const int n = int(caixa.size());
    // Shared by both passes, so they leave out the same documents by prefix and apply the same
    // operator and till filters. A blank filter accepts every row.
    const auto doOperadorECaixa = [&](const QStringList& r) {
        const QString& documento = r.at(1);
        return !documento.startsWith("TR-") && !documento.startsWith("CV(") &&
               !documento.startsWith("CV -") && (operador.isEmpty() || r.at(2).toUpper() == operador) &&
               (caixaFiltro.isEmpty() || r.at(3).toLower() == caixaFiltro);
    };
    // Pass 1: per payment form and cash movement text.
    for (int i = 0; i < n; ++i) {
        avancar(1, i + 1, n);
        const QStringList& r = caixa[size_t(i)];
        if ((!empresa.isEmpty() && r.at(0).toUpper() != empresa) || !doOperadorECaixa(r))
            continue;
        const QString& forma = r.at(4);
        const QString& vendedor = r.at(6);
        const double valor = r.at(5).toDouble();
        // Every accepted row is summed under its own payment form. Its value then goes to exactly
        // one of two totals: exchanges when the form is the exchange text, the till otherwise.
        rows.somar("C", forma, valor);
        (forma == "( # ) Troca de Mercadoria" ? t.trocas : t.caixa) += valor;
        // An entry is summed a second time under its Vendedor text: a "( + )" row of 20 adds 20 to
        // its form's row and 20 to the other. Only the form's row takes a value that is zero or
        // negative.
        if (forma.startsWith("( +")) {
            t.entradas += valor;
            if (valor > 0)
                rows.somar("C", vendedor, valor);
        }
        // The opening balance counts as an entry too, but only when Vendedor is filled in.
        if (forma == " CAIXA INICIAL" && !vendedor.isEmpty()) {
            t.entradas += valor;
            if (valor > 0)
                rows.somar("C", vendedor, valor);
        }
        // Unlike the entries, outgoing rows are summed under Vendedor whatever their sign. Change
        // given also goes into the salespeople's total, so sales of 100 in pass 2 and a change row
        // of -10 leave 90.
        if (forma.startsWith("( -")) {
            if (forma == "( - ) Troco")
                t.vendedores += valor;
            t.saidas += valor;
            rows.somar("C", vendedor, valor);
        }
    }
    // Marks the row touched last, not necessarily the last in the list: if the final cash row
    // added to an older text, that older row becomes "D".
    rows.retipar("D");
    // Pass 2: per salesperson; the cash movements' own customer never counts for one.
    for (int i = 0; i < n; ++i) {
        avancar(2, i + 1, n);
        const QStringList& r = caixa[size_t(i)];
        if (r.at(7) == "Pramvex Plus" || !doOperadorECaixa(r))
            continue;
        // Only positive values with a salesperson count here, so money going out does not lower
        // anyone's sum.
        if (const double valor = r.at(5).toDouble(); !r.at(6).isEmpty() && valor > 0) {
            rows.somar("E", r.at(6), valor);
            t.vendedores += valor;
        }
    }
    // If the second pass summed nothing, the row touched last is still the one just marked "D",
    // and that row takes this type.
    rows.retipar("F");

    if (f.vendas) {
        // Numero, maquina, Tipo, Empresa, Data, Cliente, DescontoTotal, Total, CupomFiscal, Vendedor, Placa
        const auto vendas = LinhasTill(
            "select Numero,maquina,Tipo,Empresa,Data,Cliente,DescontoTotal,Total,CupomFiscal,Vendedor,Placa "
            "from "
            "venda where (Tipo=" +
            ColocarAspas("1") + " or Tipo=" + ColocarAspas("7") + " or tipo=" + ColocarAspas("E") + ")" +
            condicaoEmpresa + " and Data>=" + inicio + " and Data<=" + fim +
            (operador.isEmpty() ? QString() : " and operador=" + ColocarAspas(operador)) +
            " order by Data,Numero");
        // The edition must match this text exactly, accents included; it turns on the item rows as
        // well as the split of quantities below.
        const bool expedicao = f.edicao == QString::fromUtf8("Expedição");
        for (int i = 0; i < int(vendas.size()); ++i) {
            avancar(3, i + 1, int(vendas.size()));
            const QStringList& v = vendas[size_t(i)];
            const QString& numero = v.at(0);
            const QString& tipo = v.at(2);
            const double total = v.at(7).toDouble();
            // Types "1" and "7" are both listed, and both add their discounts, but only type "1"
            // adds to the sales total. Type "E" documents get no "G" row.
            if (DocumentoDoCaixa(numero, v.at(1), caixaFiltro) && (tipo == "1" || tipo == "7")) {
                rows.acrescentar({.tipo = "G",
                                  .numero = numero,
                                  .cliente = v.at(5),
                                  .data = v.at(4),
                                  .cupom = v.at(8),
                                  .vendedor = v.at(9),
                                  .descontoTotal = v.at(6).toDouble(),
                                  .total = total});
                t.descontos += v.at(6).toDouble();
                if (tipo == "1")
                    t.vendas += total;
            }
            // The items are read even when the document itself was not listed, because the till
            // and type are tested again on each item. This costs one query per document.
            const auto itens = LinhasTill(ItensFechamentoAntigo("vendadet", numero, v.at(3)));
            for (const QStringList& d : itens) {
                const QString& tipoItem = d.at(2);
                const bool doCaixa = DocumentoDoCaixa(d.at(0), d.at(1), caixaFiltro);
                // Quantities of type "1" items go to the sold total and those of type "7" to the
                // returned one.
                if (doCaixa && (tipoItem == "1" || tipoItem == "7") &&
                    (empresa.isEmpty() || d.at(3).toUpper() == empresa)) {
                    (tipoItem == "1" ? t.itensVendidos : t.itensDevolvidos) += d.at(7).toDouble();
                    if (d.at(13) == QString::fromUtf8("Serviço"))
                        t.servicos += d.at(6).toDouble();
                    // Only the rows depend on the option; the item totals around this are added
                    // either way.
                    if (f.produtos || expedicao)
                        rows.acrescentar(ItemFechamentoAntigo(d, numero, total));
                    // Item discounts go into the same figure as the discounts of whole documents.
                    t.descontos += d.at(8).toDouble();
                }
                // Presumed profit: the expedition's documents split each quantity in two.
                if (expedicao && tipo == "E" &&
                    ((doCaixa && (tipoItem == "1" || tipoItem == "7")) || tipoItem == "E")) {
                    // With a quantity of 10 and a LucroPresumido of 3, the row gets 3 as its
                    // quantity and 7 in totalProdutos, which here holds a quantity and not money.
                    // The sold total grows by 3 and the returned one by 7. The supplier code field
                    // carries the document's Placa.
                    const double lucro = d.at(12).toDouble(), qtde = d.at(7).toDouble();
                    LinhaFechamentoAntigo item = ItemFechamentoAntigo(d, numero, total);
                    item.qtde = lucro;
                    item.totalProdutos = qtde - lucro;
                    item.codigoFornecedor = v.at(10);
                    item.vendedor = v.at(9);
                    rows.acrescentar(item);
                    t.itensVendidos += lucro;
                    t.itensDevolvidos += qtde - lucro;
                }
            }
        }
    } else {
        // These totals start from zero without the sales, but the service orders below can still
        // add to some of them.
        t.vendas = t.descontos = t.servicos = t.itensVendidos = t.itensDevolvidos = 0;
    }

    if (f.ordensServico) {
        // A service order paid in several entries is listed once.
        const auto pagas =
            LinhasTill("select Documento,Empresa from caixa where DataEmissao>=" + inicio + condicaoEmpresa +
                       " and DataEmissao<=" + fim + " and substring(documento,1,2)=" + ColocarAspas("OS") +
                       " order by DataHoraEmissao,Documento");
        QSet<QString> listadas;
        for (int i = 0; i < int(pagas.size()); ++i) {
            avancar(4, i + 1, int(pagas.size()));
            // The first 14 characters identify the order, so entries that differ only after them
            // count as the same one.
            const QString numero = pagas[size_t(i)].at(0).left(14);
            if (listadas.contains(numero))
                continue;
            listadas.insert(numero);
            // The company comes from the first cash entry found for this number, as later entries
            // are skipped.
            const auto os =
                LinhasTill("select Numero,Empresa,Data,Cliente,DescontoTotal,Total,CupomFiscal,Vendedor "
                           "from os where numero=" +
                           ColocarAspas(numero) + " and empresa=" + ColocarAspas(pagas[size_t(i)].at(1)));
            // A payment whose order is not found adds neither a row nor a total.
            if (os.empty())
                continue;
            const QStringList& o = os.front();
            rows.acrescentar({.tipo = "G",
                              .numero = o.at(0),
                              .cliente = o.at(3),
                              .data = o.at(2),
                              .cupom = o.at(6),
                              .vendedor = o.at(7),
                              .descontoTotal = o.at(4).toDouble(),
                              .total = o.at(5).toDouble()});
            t.vendas += o.at(5).toDouble();
            t.descontos += o.at(4).toDouble();
            // For service orders the item loop as a whole depends on this option, so service
            // amounts and item discounts join the totals only when products are listed.
            if (!f.produtos)
                continue;
            for (const QStringList& d : LinhasTill(ItensFechamentoAntigo("osdet", o.at(0), o.at(1)))) {
                if (d.at(13) == QString::fromUtf8("Serviço"))
                    t.servicos += d.at(6).toDouble();
                // Items of service orders carry 0 as the document total; the real one is on the
                // order's "G" row.
                LinhaFechamentoAntigo item = ItemFechamentoAntigo(d, o.at(0), 0);
                rows.acrescentar(item);
                t.descontos += d.at(8).toDouble();
            }
        }
    }

    const auto texto = [](const QString& s) { return ColocarAspas(s); };
    // Summed and item rows have no date, so an empty one is written as an SQL null instead of a
    // quoted empty text.
    const auto dia = [](const QString& s) { return s.isEmpty() ? QStringLiteral("null") : ColocarAspas(s); };
    // The values must follow the column list of the insert below one for one; a new field has to
    // be added in both places.
    QStringList valores;
    for (const LinhaFechamentoAntigo& l : rows.linhas)
        valores << "(" + texto(l.tipo) + "," + texto(l.forma) + "," + ValorSql(l.valor) + "," +
                       texto(l.numero) + "," + texto(l.cliente) + "," + dia(l.data) + "," + texto(l.cupom) +
                       "," + texto(l.vendedor) + "," + texto(l.fornecedor) + "," + texto(l.codigo) + "," +
                       texto(l.descricao) + "," + texto(l.codigoFornecedor) + "," +
                       ValorSql(l.descontoTotal) + "," + ValorSql(l.total) + "," + ValorSql(l.precoVenda) +
                       "," + ValorSql(l.qtde) + "," + ValorSql(l.vlDesconto) + "," + ValorSql(l.vlAcrescimo) +
                       "," + ValorSql(l.totalProdutos) + ")";
    // Everything has been read and calculated by now, so the transaction covers just the delete
    // and the inserts, in blocks of 500 rows.
    Transaction unidade(trabalho);
    trabalho.execute("delete from " + tabela);
    for (qsizetype i = 0; i < valores.size(); i += 500)
        trabalho.execute(
            "insert into " + tabela +
            " (Tipo,Forma,Valor,Numero,Cliente,Data,CupomFiscal,Vendedor,Fornecedor,Codigo,Descricao,"
            "CodigoFornecedor,DescontoTotal,Total,PrecoVenda,Qtde,VlDesconto,VlAcrescimo,TotalProdutos) "
            "values " +
            valores.mid(i, 500).join(','));
    unidade.commit();
    return t;
}
