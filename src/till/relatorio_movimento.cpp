/*
 * Builds two till reports as lists of text lines ready for a roll, one of the period's movement
 * and one of its general cash totals. Typed dates and optional filters become SQL fragments, a
 * series of selects is run with them, and the results are rounded, padded to fixed columns and
 * appended in printing order. The line widths are worked out by hand in the labels and paddings,
 * so a changed label needs its padding changed too. Nothing is written to the database or kept
 * between calls, and the time printed is the one the caller passes in.
 */
#include "till/relatorio_movimento.h"

#include "till/sql_caixa.h"

#include "core/business/dinheiro.h"
#include "core/db/busca_sql.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {
// An empty value adds no condition, which is how a blank filter means all. The text starts with "
// and ", so it must follow a where or on clause that already has a condition.
QString Filtro(const QString& coluna, const QString& valor)
{
    return valor.isEmpty() ? QString() : " and " + coluna + "=" + ColocarAspas(valor);
}
QString Pad42(const QString& t)
{
    return t.size() >= 42 ? t : t + QString(42 - t.size(), ' ');
}
QString Direita(const QString& t, int n)
{
    return t.size() >= n ? t : QString(n - t.size(), ' ') + t;
}
// Money as "0.00" with the decimal comma of the number settings, the cent rounded half up as on
// the value lines (10,555 is 10,56; the double's own rounding would give 10,55).
QString ValorMovimento(double v)
{
    return QString::number(CentavosMeioAcima(v), 'f', 2).replace('.', ',');
}
// Section totals add whole ten-thousandths, so a long list adds up exactly.
struct Total
{
    qint64 decimos = 0;
    // Each value becomes an integer before it is added, so 0.1 and 0.2 are summed as 1000 + 2000 =
    // 3000 and come back as 0.3.
    void somar(double v) { decimos += std::llround(v * 10000); }
    double valor() const { return decimos / 10000.0; }
};
// Each row is a label and a number. An empty section prints only the text given for it, without
// rule or total.
void LinhasComTotal(QStringList& l, const std::vector<QStringList>& linhas, const QString& vazio)
{
    if (linhas.empty()) {
        l << vazio;
        return;
    }
    Total total;
    for (const QStringList& r : linhas) {
        const QString valor = ValorMovimento(r.at(1).toDouble());
        // The gap fills the line to 42 columns: ENTRADA (7) and 150,00 (6) leave 29 spaces. A
        // label too long for that gets no gap and the line runs past the width.
        l << r.at(0) + QString(std::max<int>(0, 42 - int(r.at(0).size()) - int(valor.size())), ' ') + valor;
        total.somar(r.at(1).toDouble());
    }
    // A zero or negative sum prints no total. The word Total and the 37 columns after it make 42.
    if (total.valor() > 0)
        l << "     -------------------------------------"
          << "Total" + Direita(ValorMovimento(total.valor()), 37);
}

// The payment forms of the period's sales with notes, each with the sum of its receivables' original
// values: a sale's receivables are those of its company whose document begins with its number
// (of type 2 or 4, launched as normal or by the distributor), and a receivable that begins with the
// numbers of two sales counts for each. The sales are read first and each one's receivables asked
// with its own constant pattern, a range of the receivables' index on company and document, a few
// hundred to a statement: a pattern made from the sale's column makes the server read every
// receivable of the company for each sale. The number's '%', '_' and backslash are letters of the
// pattern. The server then sums the receivables found, by their keys, as many times as they were
// found, grouped and ordered by form as its own comparison of the forms takes them.
std::vector<QStringList> MeiosDePagamento(const QString& de, const QString& ate, const QString& empresa,
                                          const QString& operador, const QString& maquina)
{
    const ResultSet vendas = ConexaoTill().query(
        "select venda.empresa,venda.numero from venda where venda.data>=" + de + " and venda.data<=" + ate +
        " and venda.nf<>''" + Filtro("venda.empresa", empresa) + Filtro("venda.operador", operador) +
        Filtro("venda.maquina", maquina));
    std::map<qint64, int> vezes; // a receivable's key: how many sales it belongs to
    LerPorPartes(
        ConexaoTill(), vendas.rows.size(),
        [&](size_t j) {
            const auto& venda = vendas.rows[j];
            // A null company or number cannot be quoted into a statement, and dereferencing it
            // would be undefined, so that sale gives an empty text.
            if (!venda.at(0) || !venda.at(1))
                return QString();
            return "select r.Recno from recpag r where r.Empresa=" + ColocarAspas(*venda.at(0)) +
                   " and r.Documento like " + PadraoComecaCom(*venda.at(1)) +
                   " and locate(lower(r.tipolancamento),'normal,distribuior')>0 and locate(r.tipo,'2,4')>0";
        },
        [&](std::vector<std::optional<QString>>& linha) { ++vezes[linha.at(0).value_or("0").toLongLong()]; });
    // With no receivable found, the union below would have no parts and the statement would be
    // invalid.
    if (vezes.empty())
        return {};
    std::map<int, QStringList> porVezes; // the keys found n times
    for (const auto& [recno, n] : vezes)
        porVezes[n] << QString::number(recno);
    QStringList partes;
    // Keys found once share one select, and keys found twice appear in two equal selects: 7 and 9
    // found once and 12 found twice give three selects. They are joined with union all because a
    // plain union would drop the repeats.
    for (const auto& [n, chaves] : porVezes)
        for (int i = 0; i < n; ++i)
            partes << "select formapagamento,ValorOriginal from recpag where Recno in (" + chaves.join(',') +
                          ")";
    return LinhasTill("select formapagamento,sum(coalesce(ValorOriginal,0)) valor from (" +
                      partes.join(" union all ") + ") r group by formapagamento order by formapagamento");
}
} // namespace

QStringList RelatorioMovimentoX(const QString& empresa, const QString& inicio, const QString& fim,
                                const QString& operador, const QString& maquina, const QDateTime& agora)
{
    const QString de = DataSql(inicio);
    const QString ate = DataSql(fim);
    // These column names carry no table, so they fit only where a single table is in scope; the
    // joined queries below build their own with a prefix.
    const QString filtros =
        Filtro("empresa", empresa) + Filtro("operador", operador) + Filtro("maquina", maquina);
    // `tipos` is a set of type characters in which the row's own tipo is searched: "C01" accepts
    // C, 0 and 1, while "01" leaves the C rows out. Sales and orders with equal totals both count
    // thanks to union all.
    auto vendas = [&](const QString& tipos) {
        return ValorTill("select sum(coalesce(total,0)) total from ((select coalesce(total,0) total from "
                         "venda where "
                         "data>=" +
                         de + " and data<=" + ate + " and nf<>''" + filtros + " and locate(tipo," +
                         ColocarAspas(tipos) +
                         ")>0 ) union all (select coalesce(total,0) total from os where data>=" + de +
                         " and data<=" + ate + " and nf<>''" + filtros + " and locate(tipo," +
                         ColocarAspas(tipos) + ")>0 )) as geral")
            .toDouble();
    };
    const double bruta = vendas("C01");
    const double cancelada =
        ValorTill("select sum(coalesce(total,0)) total from venda where data>=" + de + " and data<=" + ate +
                  " and nf<>''" + filtros + " and locate(tipo,'C')>0")
            .toDouble();
    const double liquida = vendas("01");
    const QString separador(42, '-');
    const QString s42(42, ' ');
    const QString s43(43, ' ');
    // Label and padded value add up to 42 columns: "Venda Bruta " is 12 and its value 30,
    // "Cancelamentos " is 14 and its value 28.
    QStringList l = {separador,
                     "          RELATORIO MOVIMENTO X           ",
                     separador,
                     Pad42("Emitido em " + agora.toString("dd/MM/yyyy") + " " + agora.toString("hh:mm")),
                     separador,
                     Pad42("Data: " + inicio + " a " + fim),
                     Pad42("Terminal: " + maquina),
                     Pad42("Operador: " + operador),
                     Pad42("Filial: " + empresa),
                     separador,
                     s42,
                     "Venda Bruta " + Direita(ValorMovimento(bruta), 30),
                     "Cancelamentos " + Direita(ValorMovimento(cancelada), 28),
                     "Venda liquida " + Direita(ValorMovimento(liquida), 28),
                     s42,
                     "-------------------ICMS-------------------",
                     "Totalizador          Base R$    Imposto R$"};
    // Yields the same three columns for either pair of tables, so the two halves fit one union.
    // Operator, machine and nf are tested on the header; period, company, rate and type on the
    // item rows.
    auto junta = [&](const char* doc, const char* det) {
        const QString d(doc), t(det);
        return "(select " + t + ".icms," + t + ".ValorBcIcms," + t + ".ValorIcms from " + t + " inner join " +
               d + " on " + d + ".empresa=" + t + ".empresa and " + d + ".numero=" + t + ".numero" +
               Filtro(d + ".operador", operador) + Filtro(d + ".maquina", maquina) + " where " + t +
               ".data>=" + de + " and " + d + ".nf<>'' and " + t + ".data<=" + ate + " and " + t + ".icms>0" +
               Filtro(t + ".empresa", empresa) + " and locate(" + t + ".tipo,'01')>0 )";
    };
    const auto icms =
        LinhasTill("select icms,sum(coalesce(ValorBcIcms,0)),sum(coalesce(ValorIcms,0)) from (" +
                   junta("venda", "vendadet") + " union all " + junta("os", "osdet") +
                   ") as geral group by icms order by icms");
    if (icms.empty())
        l << "                         0,00          0,00";
    // The rate takes 5 columns, then come 7 spaces, 16 columns for the base and 14 for the tax, 42
    // in all; a rate of 7 becomes 07,00.
    for (const QStringList& r : icms)
        l << (QString::number(r.at(0).toDouble(), 'f', 2).rightJustified(5, '0').replace('.', ',') +
              QString(7, ' ')) +
                 Direita(ValorMovimento(r.at(1).toDouble()), 16) +
                 Direita(ValorMovimento(r.at(2).toDouble()), 14);
    l << s43 << "-------Totalizadores Diversos Caixa-------"
      << "Totalizador                       Total R$";
    // The where clause admits just the opening float and the '( + )' and '( - )' forms, so what
    // the if does not call ENTRADA is a '( - )' row. The machine filter goes to numerocaixa, the
    // cash table's column for it.
    LinhasComTotal(
        l,
        LinhasTill(
            "select if(formapagamento like '%CAIXA INICIAL%' or formapagamento like '( + )%','ENTRADA',"
            "'SAIDA') forma,sum(coalesce(valor,0)) valor from caixa where dataemissao>=" +
            de + " and dataemissao<=" + ate + Filtro("empresa", empresa) + Filtro("operador", operador) +
            Filtro("numerocaixa", maquina) +
            " and (formapagamento like '%CAIXA INICIAL%' or formapagamento like '( + )%' or formapagamento "
            "like '( - )%') group by forma"),
        "                                       0,00");
    // The whole section depends on a local setting; when it is on, the heading prints even if no
    // number is pending.
    if (ConfigLocalAtiva("emitirnfcefinalvenda")) {
        l << s43 << "---------------------NFCe-----------------";
        for (const auto& [estado, rotulo] :
             {std::pair{"NFCEOFFLINE", "NFCe(OFF LINE)-"},
              std::pair{"Pendente Autorização", "NFCe(Pendente Autorização)-"}})
            for (const QStringList& r : LinhasTill(
                     "select venda.numero from danfe inner join venda on venda.empresa=danfe.empresa and "
                     "venda.numero=danfe.numero where danfe.autorizacao=" +
                     ColocarAspas(estado) + Filtro("danfe.empresa", empresa) +
                     Filtro("danfe.maquina", maquina) + " and danfe.tiponfcnfe='NFC' order by venda.numero"))
                l << Pad42(rotulo + r.at(0));
        l << "" << QString(43, '-') << s43;
    }
    l << s43 << "------------MEIOS DE PAGAMENTOS-----------";
    LinhasComTotal(l, MeiosDePagamento(de, ate, empresa, operador, maquina),
                   "---------                                  ");
    l << s42 << s42 << s42;
    return l;
}

namespace {
// `largura` is the width of the value without the label: "Valor Bruto: " (13) with 28 and "Total
// Desconto: " (16) with 25 both end at column 41.
QString ValorCampo(const QString& rotulo, double v, int largura)
{
    const QString t = ValorCaixaTexto(v);
    return rotulo + QString(std::max<int>(0, largura - int(t.size())), ' ') + t;
}
} // namespace

QStringList RelatorioGeralCaixa(const QString& empresa, const QString& operador, const QString& maquina,
                                const QString& inicio, const QString& fim, bool comHora,
                                const QDateTime& agora)
{
    const QString deDia = DataSql(inicio.left(10));
    const QString ateDia = DataSql(fim.left(10));
    // Only the row-by-row cash query further down uses these two; the summed statements compare
    // whole days.
    const QString de = comHora ? DataHoraSql(inicio) : deDia;
    const QString ate = comHora ? DataHoraSql(fim) : ateDia;
    // Keeps change given, '( - ) Troco', out of each cash query that appends this, so it does not
    // count as a withdrawal.
    const QString cf = Filtro("empresa", empresa) + " and formapagamento<>" + ColocarAspas("( - ) Troco");
    const QString cm = Filtro("numerocaixa", maquina) + Filtro("operador", operador);
    const QString vm = Filtro("venda.maquina", maquina) + Filtro("venda.operador", operador) +
                       Filtro("venda.empresa", empresa);
    QString fp;
    for (const QStringList& f : LinhasTill("select descricao from formapag order by descricao"))
        fp += "," + f.at(0).toUpper();
    // Common tail of the item statements: each select puts its columns in front and may add
    // conditions behind, as the where is already open.
    const QString itens =
        " from vendadet inner join venda on venda.empresa=vendadet.empresa and "
        "venda.maquina=vendadet.maquina and venda.numero=vendadet.numero  where venda.data>=" +
        deDia + " and venda.data<=" + ateDia + vm;
    // An aggregate without group by returns one row even when no item matches, which front()
    // relies on.
    const auto descontos = LinhasTill("select sum(vldesconto),sum(vlacrescimo)" + itens).front();
    const double d = descontos.at(0).toDouble();
    const double a = descontos.at(1).toDouble();
    const double x = ValorTill("select sum(vendadet.total)" + itens + " and vendadet.tipo='C'").toDouble();
    double r = 0, s = 0, f = 0;
    for (const QStringList& c :
         LinhasTill("select FormaPagamento,Vendedor,valor from caixa where DataEmissao>=" + de + cf +
                    " and DataEmissao<=" + ate + cm)) {
        const double v = c.at(2).toDouble();
        // A form counts when its text occurs in the joined descriptions, as a part of one too.
        const bool formaConhecida = !c.at(1).isEmpty() && fp.contains(c.at(1).toUpper());
        // The tests are independent, so one row can count twice: '( + ) CAIXA INICIAL' with the
        // known form DINHEIRO as Vendedor goes into both the receipts and the opening float.
        if (formaConhecida && c.at(0).startsWith("( + )"))
            r += v;
        if (formaConhecida && c.at(0).startsWith("( - )"))
            s += v;
        if (c.at(0) == " CAIXA INICIAL" || (c.at(0) == "( + ) CAIXA INICIAL" && !c.at(1).isEmpty()))
            f += v;
    }
    // Ends in " and ", so each use must add a last condition. Documents starting with TR- or CV
    // and the '( # )' forms are left out.
    const QString base = "select sum(valor) from caixa where dataemissao>=" + deDia +
                         " and dataemissao<=" + ateDia + cf + cm +
                         " and substring(Documento,1,3)<>'TR-' and substring(Documento,1,2)<>'CV' and "
                         "locate('( # )',formapagamento)=0 and ";
    // Net takes the rows without '( + )' and adds `r`, the receipts of known forms. With 100 in
    // cash, a '( + )' row of 30 and a '( - )' row of -20, net is 100 - 20 + 30 = 110, and gross,
    // which skips the '( - )' row, is 130.
    const double l = ValorTill(base + "locate('( + )',formapagamento)=0").toDouble() + r;
    const double b = ValorTill(base + "locate('( - )',formapagamento)=0").toDouble();
    const auto cancelados =
        LinhasTill("select sum(qtde),sum(vendadet.total)" + itens + " and vendadet.tipo='R'").front();
    // Shared by the list per form and the final sum, so "Valor Recebido" covers the same rows as
    // the lines above it. Inflows, withdrawals, the opening float and merchandise exchanges stay
    // out.
    const QString recebido =
        " from caixa where dataemissao>=" + deDia + " and dataemissao<=" + ateDia +
        " and substring(Documento,1,3)<>'TR-' and substring(Documento,1,2)<>'CV' and "
        "FormaPagamento<>'( # ) Troca de Mercadoria' and substring(FormaPagamento,1,3)<>'( +' "
        "and FormaPagamento<>' CAIXA INICIAL' and substring(FormaPagamento,1,3)<>'( -' and "
        "FormaPagamento<>'( - ) Troco'" +
        cf + cm;
    const QString separador(42, '-');
    const QString branco = "  ";
    QStringList t = {"Data: " + agora.toString("dd/MM/yyyy") + " Hora: " + agora.toString("hh:mm"),
                     separador,
                     "Data: " + inicio + " a " + fim,
                     "Terminal: " + maquina,
                     "Operador: " + operador,
                     separador,
                     branco,
                     "             RELATORIO GERAL              ",
                     branco,
                     separador,
                     branco,
                     branco,
                     ValorCampo("Valor Bruto: ", b, 28),
                     ValorCampo("Total Desconto: ", d, 25),
                     ValorCampo("Total Acrescimo: ", a, 24),
                     ValorCampo("Total Cancelamentos: ", x, 20),
                     ValorCampo("Total Recebimentos: ", r, 21),
                     ValorCampo("Total Sangrias: ", s, 25),
                     ValorCampo("Total Fundo de Caixa: ", f, 19),
                     ValorCampo("Valor Liquido: ", l, 26)};
    auto bloco = [&] { t << branco << branco << separador << branco << branco; };
    bloco();
    t << ValorCampo("Total Desconto Itens: ", d, 20) << ValorCampo("Total Acrescimo Itens: ", a, 19);
    bloco();
    t << ValorCampo("Total Itens Cancelados: ", cancelados.at(0).toDouble(), 17)
      << ValorCampo("Valor Itens Cancelados: ", cancelados.at(1).toDouble(), 17);
    bloco();
    for (const QStringList& p :
         LinhasTill("select formapagamento,sum(valor)" + recebido + " group by formapagamento")) {
        const QString v = ValorMovimento(p.at(1).toDouble());
        // Name and value fill 40 columns; a longer pair is set side by side without a gap.
        t << p.at(0) + QString(std::max<int>(0, 40 - int(p.at(0).size()) - int(v.size())), ' ') + v;
    }
    t << branco << separador << branco
      << "Valor Recebido:" + QString(20, ' ') +
             ValorMovimento(ValorTill("select sum(valor)" + recebido).toDouble());
    bloco();
    return t;
}
