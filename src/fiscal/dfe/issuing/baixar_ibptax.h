#pragma once

#include <QDate>
#include <QString>

// Keeps the approximate-tax table file of a state ("TabelaIBPTax" + state + "15.1.B.csv") in
// the installation folder, fetched from the maker's download server when it is missing, dated
// more than 180 days before `hoje` or past the validity its first line gives. With a state,
// that state (and the companies registered under it); without, the states of every company.
// Nothing is fetched while no download server is configured; a failed download shows the
// download's own message and the next state is tried.
void BaixarTabelaIBPTax(const QString& uf, const QDate& hoje = QDate::currentDate());

// The file of a state, under the installation folder.
QString ArquivoTabelaIBPTax(const QString& uf);
