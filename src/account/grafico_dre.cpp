/*
 * Stores one statement row in the table rdegraf, reads it back for the chart and words the numbers
 * and titles shown with it. PreencherGraficoDre and LerGraficoDre meet only in that table, whose
 * name is fixed, so each fill replaces the data of the chart before it.
 */
#include "account/grafico_dre.h"

#include "core/business/dinheiro.h"

#include <QLocale>

void PreencherGraficoDre(Connection& trabalho, const std::vector<double>& meses)
{
    DescartarGraficoDre(trabalho);
    trabalho.execute("create table rdegraf (recno varchar(5), total double(16,2),media double(16,2))");
    // No months leaves an empty table, and the division by the month count below is not reached
    // with zero.
    if (meses.empty())
        return;
    // The months to the cent and their average to the cent, halves up, worked out exactly.
    Dinheiro soma;
    for (double v : meses)
        soma += Dinheiro::deDouble(v).emCentavos();
    // Months of 10.00 and 10.01 add up to 20.01; half of that, 10.005, is stored as 10.01 in both
    // rows.
    const QString media =
        QString::number(RazaoMeioAcima(soma, Dinheiro::deInteiro(1), Dinheiro::deInteiro(qint64(meses.size())), 2)
                            .paraDouble(),
                        'f', 2);
    QStringList linhas;
    // Padding to three digits makes the text order of recno the month order; unpadded, 10 would
    // sort before 2.
    for (size_t i = 0; i < meses.size(); ++i)
        linhas << "('" + QString::number(i + 1).rightJustified(3, '0') + "'," +
                      QString::number(CentavosMeioAcima(meses[i]), 'f', 2) + "," + media + ")";
    // One statement: the chart never sees part of the row.
    trabalho.execute("insert into rdegraf (recno,total,media) values " + linhas.join(","));
}

void DescartarGraficoDre(Connection& trabalho)
{
    trabalho.execute("drop table if exists rdegraf");
}

GraficoDre LerGraficoDre(Connection& trabalho)
{
    GraficoDre g;
    const ResultSet r = trabalho.query("select recno,total,media from rdegraf order by recno");
    for (const auto& l : r.rows) {
        g.rotulos << l[0].value_or(QString());
        g.totais.push_back(l[1].value_or("0").toDouble());
        g.medias.push_back(l[2].value_or("0").toDouble());
        g.totalGeral += g.totais.back();
    }
    // Worked out again from the stored totals and left unrounded; NumeroDre rounds it for the
    // title.
    g.media = g.totais.empty() ? 0 : g.totalGeral / double(g.totais.size());
    return g;
}

QString NumeroDre(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(CentavosMeioAcima(valor), 'f', 2);
}

QStringList TitulosGraficoDre(const QString& assunto, const QString& inicio, const QString& fim, double media)
{
    return {QString::fromUtf8("Progressão de ") + assunto,
            QString::fromUtf8("período de:") + inicio + QString::fromUtf8(" até ") + fim,
            QString::fromUtf8("média mensal = ") + NumeroDre(media)};
}
