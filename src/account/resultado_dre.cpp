/*
 * Builds a monthly income statement from the recpag entries and keeps each user's company choices
 * for it. CalcularDre runs grouped sums month by month into the nested map of ValoresDre, and
 * MontarGradeDre turns that map into display rows with subtotals, a balance and totals.
 * GravarTrabalhoDre and LerTrabalhoDre carry the same map through a work table, so the grid can be
 * rebuilt without recalculating. The stored company texts pass through EmpresasMarcadasDre to
 * become ticks, and CondicaoEmpresasDre turns ticks into the SQL condition that CalcularDre takes
 * for each side.
 */
#include "account/resultado_dre.h"

#include "core/business/dinheiro.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

#include <QRegularExpression>

// The empty list is tested first: with no ticks and totalEmpresas 0 the size test would hold too
// and select companies instead of none. The outer parentheses matter because SomarDre joins the
// text with "and", which binds tighter than "or": A and B ticked out of 3 give (empresa=A or
// empresa=B), with the names quoted.
QString CondicaoEmpresasDre(const QStringList& marcadas, int totalEmpresas)
{
    if (marcadas.isEmpty())
        return "(empresa=" + ColocarAspas(QStringLiteral("#nenhuma empresa#")) + ")";
    if (marcadas.size() >= totalEmpresas)
        return "(empresa<>" + ColocarAspas(QString()) + ")";
    QStringList termos;
    for (const auto& e : marcadas)
        termos << "empresa=" + ColocarAspas(e);
    return "(" + termos.join(" or ") + ")";
}

// Orders the keys of the centre map, so spellings of which neither is smaller share one row:
// "VENDAS  " and "Vendas" add into the same cells. A leading blank still makes a different centre.
bool CentroDreMenor::operator()(const QString& a, const QString& b) const
{
    const auto semBrancosFinais = [](const QString& s) {
        qsizetype n = s.size();
        while (n > 0 && s.at(n - 1) == ' ')
            --n;
        return QStringView(s).left(n);
    };
    return semBrancosFinais(a).compare(semBrancosFinais(b), Qt::CaseInsensitive) < 0;
}

// Only a letter right at the start or right after a space is raised: "CONTAS A PAGAR" gives
// "Contas A Pagar", while "3VENDAS" gives "3vendas", because the digit already ends the word
// start.
QString NomeCentroDre(const QString& centro)
{
    QString s = centro.toLower();
    bool inicio = true;
    for (auto& ch : s) {
        if (inicio && ch.isLetter())
            ch = ch.toUpper();
        inicio = ch.isSpace();
    }
    return s;
}

namespace {

// Adds one grouped sum to the cells of one side and month. It accumulates rather than assigns, as
// CalcularDre calls it twice per side and month, once for settled and once for open entries. A
// centre without a name goes under the empty key. A group that sums to zero still creates its
// cell, and with it the month's column.
void SomarDre(Connection& conexao, ValoresDre& v, const QString& mes, const QString& tipo,
              const QString& coluna, const QString& condicao, const QString& empresas)
{
    const ResultSet r = conexao.query(
        "select custoprincipal,sum(" + coluna + ") as valor from recpag where " + condicao + " and " +
        empresas + " and tipolancamento<>" + ColocarAspas("distribuidor") + " group by custoprincipal");
    for (const auto& l : r.rows) {
        double& celula = v.valores[tipo][l[0].value_or(QString())][mes];
        celula =
            (Dinheiro::deDouble(celula) + Dinheiro::deDouble(l[1].value_or("0").toDouble())).paraDouble();
    }
}

QString QDataDre(const QDate& d)
{
    return ColocarAspas(d.toString("yyyy-MM-dd"));
}

} // namespace

// Both bounds are reduced to the first of their month, so the loop compares whole months: 20
// January to 5 March covers January, February and March.
ValoresDre CalcularDre(Connection& conexao, const QDate& inicio, const QDate& fim, const QDate& hoje,
                       const QString& condicaoReceita, const QString& condicaoDespesa,
                       const std::function<void(const QDate&)>& aoAvancar)
{
    ValoresDre v;
    QDate mes(inicio.year(), inicio.month(), 1);
    const QDate ultimo(fim.year(), fim.month(), 1);
    do {
        const QString rotulo = mes.toString("yyyy/MM");
        // With today at 15 March, this branch takes what was paid from 1 to 15 March and what is
        // open and due from 15 to 31 March. Today lies in both ranges without counting twice,
        // since the settled and the open sums ask for different tipo values.
        if (mes.year() == hoje.year() && mes.month() == hoje.month()) {
            const QDate primeiro(hoje.year(), hoje.month(), 1);
            // Going back one day from the next month's first gives the right last day for any
            // length: 29 February in 2024.
            const QDate fimMes = primeiro.addMonths(1).addDays(-1);
            const QString pagos =
                "(Datapagamento>=" + QDataDre(primeiro) + " and Datapagamento<=" + QDataDre(hoje) + ")";
            const QString vence =
                "(Datavencimento>=" + QDataDre(hoje) + " and Datavencimento<=" + QDataDre(fimMes) + ")";
            SomarDre(conexao, v, rotulo, "1", "valorreal", pagos + " and (tipo=4)", condicaoReceita);
            SomarDre(conexao, v, rotulo, "1", "valorprevisto", vence + " and (tipo=2)", condicaoReceita);
            SomarDre(conexao, v, rotulo, "2", "valorreal", pagos + " and (tipo=3 or tipo=6)",
                     condicaoDespesa);
            SomarDre(conexao, v, rotulo, "2", "valorprevisto", vence + " and (tipo=1 or tipo=5)",
                     condicaoDespesa);
        } else {
            const auto noMes = [&](const QString& coluna) {
                return "(month(" + coluna + ")=" + ColocarAspas(QString::number(mes.month())) + " and Year(" +
                       coluna + ")=" + ColocarAspas(QString::number(mes.year())) + ")";
            };
            SomarDre(conexao, v, rotulo, "1", "valorprevisto", noMes("datavencimento") + " and (tipo=2)",
                     condicaoReceita);
            SomarDre(conexao, v, rotulo, "1", "valorreal", noMes("datapagamento") + " and (tipo=4)",
                     condicaoReceita);
            SomarDre(conexao, v, rotulo, "2", "valorprevisto",
                     noMes("datavencimento") + " and (tipo=1 or tipo=5)", condicaoDespesa);
            SomarDre(conexao, v, rotulo, "2", "valorreal", noMes("datapagamento") + " and (tipo=3 or tipo=6)",
                     condicaoDespesa);
        }
        // The callback gets the month already advanced, so after the last month it is told the one
        // beyond the end: January to March reports February, March and April.
        mes = mes.addMonths(1);
        if (aoAvancar)
            aoAvancar(mes);
    } while (mes <= ultimo);
    // The month columns: those that hold any value.
    QStringList meses;
    // The walk goes centre by centre, so months turn up out of order and repeatedly. Sorting them
    // as text is enough, because "yyyy/MM" has fixed width with the year first.
    for (const auto& [tipo, centros] : v.valores)
        for (const auto& [centro, porMes] : centros)
            for (const auto& [m, valor] : porMes)
                if (!meses.contains(m))
                    meses << m;
    meses.sort();
    v.meses = meses;
    return v;
}

// Each row holds n month cells and its total at index n. Rounding comes before adding, so the
// totals agree with the cells shown: two cells of 1.004 become 1.00 each and total 2.00, not 2.01.
std::vector<LinhaGradeDre> MontarGradeDre(const ValoresDre& v)
{
    std::vector<LinhaGradeDre> linhas;
    const int n = static_cast<int>(v.meses.size());
    // Each cell to the cent, halves up; the subtotals, totals and balance add those cents exactly.
    std::vector<Dinheiro> sub[2] = {std::vector<Dinheiro>(n + 1), std::vector<Dinheiro>(n + 1)};
    const auto emDouble = [](const std::vector<Dinheiro>& d) {
        std::vector<double> saida;
        for (const Dinheiro& x : d)
            saida.push_back(x.paraDouble());
        return saida;
    };
    const char* sinais[] = {"  (+) ", "  (-) "};
    const LinhaDreTipo tipos[] = {LinhaDreTipo::Receita, LinhaDreTipo::Despesa};
    const LinhaDreTipo subtotais[] = {LinhaDreTipo::SubTotalReceita, LinhaDreTipo::SubTotalDespesa};
    for (int lado = 0; lado < 2; ++lado) {
        const auto it = v.valores.find(lado == 0 ? "1" : "2");
        // A side skipped here leaves its subtotals at zero, so the balance below still works; with
        // both sides empty the grid is the balance row alone.
        if (it == v.valores.end() || it->second.empty())
            continue;
        for (const auto& [centro, porMes] : it->second) {
            std::vector<Dinheiro> celulas(n + 1);
            for (int c = 0; c < n; ++c) {
                const auto m = porMes.find(v.meses[c]);
                celulas[c] = m == porMes.end() ? Dinheiro() : Dinheiro::deDouble(m->second).emCentavos();
                celulas[n] += celulas[c];
                sub[lado][c] += celulas[c];
                sub[lado][n] += celulas[c];
            }
            // The label is only for display; centro keeps the map's own spelling.
            linhas.push_back({tipos[lado], sinais[lado] + NomeCentroDre(centro), centro, emDouble(celulas)});
        }
        linhas.push_back({subtotais[lado], QString(sinais[lado]) + "Sub Total ", {}, emDouble(sub[lado])});
    }
    std::vector<Dinheiro> saldo(n + 1);
    for (int c = 0; c <= n; ++c)
        saldo[c] = sub[0][c] - sub[1][c];
    linhas.push_back({LinhaDreTipo::Saldo, "  Saldo ", {}, emDouble(saldo)});
    return linhas;
}

// With today in November 2024, column 2024/12 gives the open kinds and 2024/10 the settled ones.
// Column 2025/02 passes neither test, since 11 is not below 2 and 2024 is not at or past 2025, so
// it gets open and settled kinds together.
QString ModoDrillDre(bool receita, const QString& mesAno, const QDate& hoje)
{
    const int ano = mesAno.left(4).toInt();
    const int mes = mesAno.mid(5, 2).toInt();
    if (hoje.month() < mes && ano >= hoje.year())
        return receita ? "2" : "15";
    if (hoje.year() >= ano)
        return receita ? "4" : "36";
    return receita ? "24" : "1356";
}

// The old rows are deleted and the new ones inserted in the same transaction, with Recno
// restarting at 1. Only the cells are stored, to four decimals; the month list is not, and
// LerTrabalhoDre rebuilds it from the rows.
void GravarTrabalhoDre(Connection& trabalho, const QString& tabela, const ValoresDre& v)
{
    RunInTransaction(trabalho, [&] {
        trabalho.execute("delete from " + tabela);
        int recno = 0;
        for (const auto& [tipo, centros] : v.valores)
            for (const auto& [centro, porMes] : centros)
                for (const auto& [mes, valor] : porMes)
                    trabalho.execute(
                        "insert into " + tabela + " (Recno,MesAno,tipo,CustoPrincipal,Valor) VALUES (" +
                        QString::number(++recno) + "," + ColocarAspas(mes) + "," + ColocarAspas(tipo) + "," +
                        ColocarAspas(centro) + "," + QString::number(valor, 'f', 4) + ")");
    });
}

ValoresDre LerTrabalhoDre(Connection& trabalho, const QString& tabela)
{
    ValoresDre v;
    const ResultSet r = trabalho.query("select tipo,CustoPrincipal,MesAno,sum(Valor) from " + tabela +
                                       " group by tipo,CustoPrincipal,MesAno");
    for (const auto& l : r.rows) {
        const QString mes = l[2].value_or(QString());
        // Adding instead of assigning keeps both amounts if two returned spellings fall on one key
        // of the centre map.
        v.valores[l[0].value_or(QString())][l[1].value_or(QString())][mes] += l[3].value_or("0").toDouble();
        if (!v.meses.contains(mes))
            v.meses << mes;
    }
    v.meses.sort();
    return v;
}

// The result follows the order of visiveis, and stored names that are no longer visible drop out.
// Names must match exactly, including case. If the stored text matches no visible company, nothing
// is ticked.
QStringList EmpresasMarcadasDre(const QStringList& visiveis, const QString& guardadas)
{
    if (guardadas.trimmed().isEmpty())
        return visiveis;
    const QStringList linhas = guardadas.split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    QStringList marcadas;
    for (const QString& e : visiveis)
        if (linhas.contains(e))
            marcadas << e;
    return marcadas;
}

// A missing vendedor row and null columns both yield empty texts, which EmpresasMarcadasDre reads
// as every visible company.
EmpresasDre LerEmpresasDre(Connection& rede, const QString& idVendedor)
{
    const ResultSet r =
        rede.query("select rdeempresareceita,rdeempresadespesa from vendedor where id_vendedor=" +
                   ColocarAspas(idVendedor) + " limit 1");
    if (r.rows.empty())
        return {};
    return {r.rows[0][0].value_or(QString()), r.rows[0][1].value_or(QString())};
}

// Each name ends in CR LF, the last one too, and the reader skips the empty piece this leaves. An
// empty list is stored as an empty text. These are updates only, so the vendedor row must already
// exist.
void GravarEmpresasDre(Connection& rede, const QString& idVendedor, const QStringList& receita,
                       const QStringList& despesa)
{
    const auto texto = [](const QStringList& l) {
        QString t;
        for (const QString& e : l)
            t += e + "\r\n";
        return t;
    };
    RunInTransaction(rede, [&] {
        rede.execute("update vendedor set rdeempresadespesa=" + ColocarAspas(texto(despesa)) +
                     " where id_vendedor=" + ColocarAspas(idVendedor));
        rede.execute("update vendedor set rdeempresareceita=" + ColocarAspas(texto(receita)) +
                     " where id_vendedor=" + ColocarAspas(idVendedor));
    });
}
