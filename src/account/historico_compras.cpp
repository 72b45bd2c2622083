/*
 * Gathers a customer's documents of a period, with their items and receivables, from the shop's
 * tables into one machine's work tables, and returns the totals by kind of document.
 * MontarHistoricoCompras drives it inside one transaction: it empties the tables, runs the
 * treatments, then the four pairs of document tables, and closes with the totals by payment form.
 * Each pass writes the document row first, because its id is needed to add item discounts and
 * receivable totals to that row. One MontagemHistorico serves the whole run, since it accumulates
 * the sums by payment form across all passes.
 */
#include "account/historico_compras.h"

#include "account/baixa_cliente.h"

#include "core/business/cartao.h"
#include "core/text/conversoes.h"

#include "platform/sql/transaction.h"

#include <QHash>

namespace {

// A row of a result read by column name, without case.
class LinhaHistorico
{
public:
    // Keeps a reference to the result, not a copy, so the ResultSet must outlive this object and
    // linha must be a valid row.
    LinhaHistorico(const ResultSet& r, std::size_t linha) : r_(r), linha_(linha) {}
    // A null value and a column that the result does not have both come back as empty text, so a
    // misspelt column name raises no error. If a name occurs twice, the first column wins.
    QString texto(const QString& coluna) const
    {
        for (std::size_t c = 0; c < r_.columns.size(); ++c)
            if (r_.columns[c].name.compare(coluna, Qt::CaseInsensitive) == 0)
                return r_.rows[linha_][c].value_or(QString());
        return {};
    }
    // Empty or non-numeric text counts as 0, which lets the sums run over null amounts.
    double valor(const QString& coluna) const { return texto(coluna).toDouble(); }
    // The first ten characters are enough for a date with a time: 2024-03-05 10:20:00 is read as 5
    // March 2024. A null gives an invalid date, which the payment test in pagamentos relies on.
    QDate data(const QString& coluna) const
    {
        return QDate::fromString(texto(coluna).left(10), "yyyy-MM-dd");
    }

private:
    const ResultSet& r_;
    std::size_t linha_;
};

// Writes four decimals with a point, whatever the system's locale: 12.5 becomes 12.5000 between
// quotes.
QString NumeroHistorico(double v)
{
    return ColocarAspas(QString::number(v, 'f', 4));
}

// Gathers one run into the four tables of the machine.
class MontagemHistorico
{
public:
    // The machine's name becomes part of the four table names, which keeps the runs of different
    // machines apart. It enters the SQL as an identifier, without quotes. Both connections are
    // held by reference and must outlive the object.
    MontagemHistorico(Connection& rede, Connection& tmp, const QString& maquina, const QString& fantasia)
        : rede_(rede), tmp_(tmp), fantasia_(fantasia), sangria_("tempsangria" + maquina),
          moviment_("tempmoviment" + maquina), receber_("tempreceber" + maquina),
          formas_("tempformapagar" + maquina)
    {}

    // Deletes the rows and keeps the tables, so the emptying belongs to the same transaction as
    // the filling.
    void esvaziar()
    {
        for (const QString& t : {sangria_, moviment_, receber_, formas_})
            tmp_.execute("delete from " + t);
    }

    // The new document row's id.
    quint64 documento(const QString& numero, const QString& nf, const QDate& data, double acrescimo,
                      double descontos, double total, const QString& vendedor, const QString& serie)
    {
        // The two payment totals start at 0 and not at null, because pagamentos adds to them and
        // null plus a number stays null in SQL.
        tmp_.execute("insert into " + sangria_ +
                     " (documento,notafiscal,cliente,data,acrescimo,descontos,total,vendedor,serie,"
                     "TotalPagamentosPrevisto,TotalPagamentosRealizado) VALUES (" +
                     ListaAspas({numero, nf, fantasia_}) + "," + DataSqlConta(data) + "," +
                     NumeroHistorico(acrescimo) + "," + NumeroHistorico(descontos) + "," +
                     NumeroHistorico(total) + "," + ListaAspas({vendedor, serie}) + ",0,0)");
        // Has to be read before the next insert on tmp_, which would replace the id.
        return tmp_.lastInsertId();
    }

    // Adds to what the row already holds: a document written with a discount of 5 and given items
    // of 2 and 3 ends with 10.
    void somarAoDocumento(quint64 id, double desconto, double acrescimo)
    {
        tmp_.execute("update " + sangria_ + " set descontos=descontos+" + NumeroHistorico(desconto) +
                     ",acrescimo=acrescimo+" + NumeroHistorico(acrescimo) +
                     " where recno=" + QString::number(id));
    }

    // Items carry the document's number, not the id of its row. The unit price goes into
    // VALORENTRADA and the line total into VALORSAIDA.
    void item(const QString& codigo, const QString& descricao, const QString& numero, double qtde,
              double unitario, double total, double desconto, double acrescimo)
    {
        tmp_.execute("insert into " + moviment_ +
                     " (codigo,descricao,documento,QTDEENTRADA,VALORENTRADA,VALORSAIDA,DESCONTO,ACRESCIMO) "
                     "VALUES (" +
                     ListaAspas({codigo, descricao, numero}) + "," + NumeroHistorico(qtde) + "," +
                     NumeroHistorico(unitario) + "," + NumeroHistorico(total) + "," +
                     NumeroHistorico(desconto) + "," + NumeroHistorico(acrescimo) + ")");
    }

    // The receivables of one document, open ones first, else the archived.
    void pagamentos(quint64 id, const QString& numero, const QString& nf, const QString& empresa)
    {
        QString condicao =
            " where Cliente=" + ColocarAspas(fantasia_) + " and Empresa=" + ColocarAspas(empresa);
        // Without an invoice number only the document number is searched. An empty nf in the
        // second form would become the pattern %, which matches every receivable of the customer
        // in that company.
        if (nf.trimmed().isEmpty())
            condicao += " and Documento like " + ColocarAspas(numero + "%");
        else
            condicao += " and (Documento like " + ColocarAspas(numero + "%") + " or Documento like " +
                        ColocarAspas(nf + "%") + ")";
        const QString colunas =
            "select recno,Datapagamento,valorreal,formapagamento,clienteconta,datavencimento,valorprevisto "
            "from ";
        // The name of the table that supplied the rows is kept, because the fee calculation below
        // is given a query on that same table. The archive is read only when recpag has no match,
        // so the two are not mixed within a document.
        QString tabela = "recpag";
        ResultSet r = rede_.query(colunas + tabela + condicao + " order by datavencimento");
        if (r.rows.empty()) {
            tabela = "hstconta";
            r = rede_.query(colunas + tabela + condicao + " order by datapagamento");
        }
        double previstoDoc = 0, realDoc = 0;
        for (std::size_t i = 0; i < r.rows.size(); ++i) {
            const LinhaHistorico l(r, i);
            const QString forma = l.texto("formapagamento");
            const QString fonte = "select * from " + tabela;
            const double previsto =
                TaxaAdministracao(forma, {}, l.texto("recno"), l.valor("valorprevisto"), fonte);
            const QDate pagamento = l.data("datapagamento");
            // An entry without a payment date counts as nothing received, whatever valorreal
            // holds: 100 expected and no date adds 100 to the expected sum and 0 to the received
            // one.
            const double real = pagamento.isValid() ? TaxaAdministracao(forma, {}, l.texto("recno"),
                                                                        l.valor("valorreal"), fonte)
                                                    : 0;
            tmp_.execute("insert into " + receber_ +
                         " (custoprincipal,formapagamento,clienteconta,DATA,VALORPREVISTO,DATAPAGAMENTO,"
                         "VALORREAL) VALUES (" +
                         ListaAspas({numero, forma, l.texto("clienteconta")}) + "," +
                         DataSqlConta(l.data("datavencimento")) + "," + NumeroHistorico(previsto) + "," +
                         DataSqlConta(pagamento) + "," + NumeroHistorico(real) + ")");
            // The first access creates the entry, and existe tells that first time apart so the
            // form enters ordem_ once. The reference must be used before anything else is inserted
            // into the hash, which may move its entries.
            auto& soma = somas_[forma];
            if (!soma.existe) {
                soma.existe = true;
                ordem_ << forma;
            }
            soma.entrada += previsto;
            soma.saida += real;
            previstoDoc += previsto;
            realDoc += real;
        }
        // Adds the document's sums in one update after the loop; a document without receivables
        // keeps its zeros.
        if (!r.rows.empty())
            tmp_.execute("update " + sangria_ + " set TotalPagamentosPrevisto=TotalPagamentosPrevisto+" +
                         NumeroHistorico(previstoDoc) +
                         ",TotalPagamentosRealizado=TotalPagamentosRealizado+" + NumeroHistorico(realDoc) +
                         " where recno=" + QString::number(id));
    }

    // The totals by payment form, in the order first met, and the "Total Geral" row.
    void fecharFormas()
    {
        // Must run once, after the last call of pagamentos. Forms with 100 expected and 100
        // received, and 50 expected and 0 received, close with 150 and 100. With no receivables
        // the closing row is still written, with zeros.
        double entrada = 0, saida = 0;
        for (const QString& forma : ordem_) {
            const auto& s = somas_[forma];
            entrada += s.entrada;
            saida += s.saida;
            tmp_.execute("insert into " + formas_ + " (formapagamento,ENTRADA,SAIDA) VALUES (" +
                         ColocarAspas(forma) + "," + NumeroHistorico(s.entrada) + "," +
                         NumeroHistorico(s.saida) + ")");
        }
        tmp_.execute("insert into " + formas_ + " (formapagamento,ENTRADA,SAIDA) VALUES ('Total Geral'," +
                     NumeroHistorico(entrada) + "," + NumeroHistorico(saida) + ")");
    }

private:
    // Running sums of one payment form: entrada is the expected amount, saida the received one.
    struct SomaForma
    {
        bool existe = false;
        double entrada = 0, saida = 0;
    };
    Connection& rede_;
    Connection& tmp_;
    QString fantasia_, sangria_, moviment_, receber_, formas_;
    QHash<QString, SomaForma> somas_;
    // Holds the forms in the order they were met, because QHash iterates in no useful order.
    QStringList ordem_;
};

// Both ends are included. The text starts with "and", so it has to follow a condition already in
// the where clause.
QString PeriodoHistorico(const QDate& inicio, const QDate& fim)
{
    return " and Data>=" + DataSqlConta(inicio) + " and Data<=" + DataSqlConta(fim);
}

// Dental quotes (kind "1") and treatments ("2"), each tooth filled counting one.
void TratamentosHistorico(Connection& rede, MontagemHistorico& m, const QString& fantasia,
                          const QDate& inicio, const QDate& fim, TotaisHistorico& totais,
                          const ProgressoHistorico& progresso)
{
    const ResultSet r =
        rede.query("select tipo,total,numero,cliente,data,descontototal,dentista,empresa from "
                   "radiog where Cliente=" +
                   ColocarAspas(fantasia) + PeriodoHistorico(inicio, fim));
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const LinhaHistorico t(r, i);
        // Other kinds add to neither total but are still written as documents below.
        if (t.texto("tipo") == "1")
            totais.orcamento += t.valor("total");
        else if (t.texto("tipo") == "2")
            totais.tratamento += t.valor("total");
        const QString numero = t.texto("numero");
        const quint64 id = m.documento(numero, {}, t.data("data"), 0, t.valor("descontototal"),
                                       t.valor("total"), t.texto("dentista"), {});
        // Items are found by the treatment's number alone, unlike those of the document tables,
        // which also match the company.
        const ResultSet itens = rede.query("select * from radiogdt where Numero=" + ColocarAspas(numero));
        for (std::size_t k = 0; k < itens.rows.size(); ++k) {
            const LinhaHistorico d(itens, k);
            int dentes = 0;
            // Looks at the columns Dente0 to Dente15; three filled ones give an item quantity of
            // 3, none gives 0.
            for (int n = 0; n < 16; ++n)
                if (!d.texto("Dente" + QString::number(n)).trimmed().isEmpty())
                    ++dentes;
            m.somarAoDocumento(id, d.valor("desconto"), 0);
            // The stored total is net, so the discount is added back for the unit column: a total
            // of 90 with a discount of 10 is written as 100 and 90.
            m.item(d.texto("planosaude"), d.texto("ocorrencia"), numero, dentes,
                   d.valor("total") + d.valor("desconto"), d.valor("total"), d.valor("desconto"), 0);
        }
        m.pagamentos(id, numero, {}, t.texto("empresa"));
        if (progresso)
            progresso(0, int(i) + 1, int(r.rows.size()));
    }
}

// One document table and its items: kinds 0 service orders, 1 sales, 6 customer orders, 7 returns.
void DocumentosHistorico(Connection& rede, MontagemHistorico& m, const QString& cabecalho,
                         const QString& detalhe, int etapa, const QString& fantasia, const QDate& inicio,
                         const QDate& fim, TotaisHistorico& totais, const ProgressoHistorico& progresso)
{
    // The parentheses around the kinds are needed: "and" binds tighter than "or", and without them
    // rows of other customers and periods would come in.
    const ResultSet r =
        rede.query("select * from " + cabecalho + " where Cliente=" + ColocarAspas(fantasia) +
                   " and (Tipo=1 or Tipo=0 or Tipo=6 or tipo=7) " + PeriodoHistorico(inicio, fim));
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const LinhaHistorico d(r, i);
        const QString tipo = d.texto("tipo").trimmed();
        const double total = d.valor("total");
        if (tipo == "0")
            totais.os += total;
        else if (tipo == "1")
            totais.vendas += total;
        else if (tipo == "6")
            totais.pedidos += total;
        else if (tipo == "7")
            totais.devolucao += total;
        else if (tipo == "3")
            totais.orcamento += total;
        const QString numero = d.texto("numero"), empresa = d.texto("empresa");
        const quint64 id =
            m.documento(numero, d.texto("nf"), d.data("data"), d.valor("acrescimototal"),
                        d.valor("descontototal"), total, d.texto("vendedor"), d.texto("serie"));
        // Matches the company as well as the number, so an equal number in another company brings
        // in no items.
        const ResultSet itens = rede.query(
            "select codigo,descricao,numero,qtde,precovenda,total,desconto,acrescimo from " + detalhe +
            " where Empresa=" + ColocarAspas(empresa) + " and Numero=" + ColocarAspas(numero));
        for (std::size_t k = 0; k < itens.rows.size(); ++k) {
            const LinhaHistorico it(itens, k);
            // Per unit price, as the shop has always read these amounts.
            const double desconto = it.valor("desconto") * it.valor("precovenda") / 100;
            // Both rates are percentages of the unit price: 4 on a price of 50 gives 2, whatever
            // the quantity.
            const double acrescimo = it.valor("acrescimo") * it.valor("precovenda") / 100;
            m.somarAoDocumento(id, desconto, acrescimo);
            m.item(it.texto("codigo"), it.texto("descricao"), it.texto("numero"), it.valor("qtde"),
                   it.valor("precovenda"), it.valor("total"), it.texto("desconto").isEmpty() ? 0 : desconto,
                   it.texto("acrescimo").isEmpty() ? 0 : acrescimo);
        }
        m.pagamentos(id, numero, d.texto("nf"), empresa);
        // Reported after the document is complete, counting from 1, while the transaction is still
        // open. A table without documents makes no call.
        if (progresso)
            progresso(etapa, int(i) + 1, int(r.rows.size()));
    }
}

} // namespace

TotaisHistorico MontarHistoricoCompras(Connection& rede, Connection& tmp, const QString& maquina,
                                       const QString& fantasia, const QDate& inicio, const QDate& fim,
                                       const ProgressoHistorico& progresso)
{
    // The transaction covers the work tables on tmp only; the shop's tables on rede are just read.
    return RunInTransaction(tmp, [&] {
        TotaisHistorico totais;
        MontagemHistorico m(rede, tmp, maquina, fantasia);
        m.esvaziar();
        TratamentosHistorico(rede, m, fantasia, inicio, fim, totais, progresso);
        // The order sets the pass numbers, 1 for movihst to 4 for os, and also the order in which
        // documents are written and payment forms are first met.
        const std::pair<const char*, const char*> tabelas[] = {
            {"movihst", "dethst"}, {"oshst", "osdethst"}, {"venda", "vendadet"}, {"os", "osdet"}};
        int etapa = 0;
        for (const auto& [cabecalho, detalhe] : tabelas)
            DocumentosHistorico(rede, m, cabecalho, detalhe, ++etapa, fantasia, inicio, fim, totais,
                                progresso);
        m.fecharFormas();
        return totais;
    });
}

// The kinds named in the text are fixed and do not depend on what was found. The dates are shown
// as day, month and year, such as 05/03/2024.
QString SubtituloHistoricoCompras(const QString& fantasia, const QDate& inicio, const QDate& fim)
{
    return "(Cliente=" + fantasia + ")(Venda)(O.S.)(Ped.Cli.)(Data>=" + inicio.toString("dd/MM/yyyy") +
           ")(Data<=" + fim.toString("dd/MM/yyyy") + ")";
}
