#pragma once

#include <QString>

// The IBPT approximate-tax table ("De Olho no Imposto") of the consumer invoices, and the
// certificate libraries the NFC-e issuing needs.

// Fetches the state's file "TabelaIBPTax" + state + "15.1.B.csv" into the installation folder
// when it is missing or out of date (BaixarTabelaIBPTax), then loads it into this machine's
// table `ibptax`, when the table is empty or holds another state than the one loaded (the
// one ArquivoEstadoIbptax records when the session's settings are read, then the last one
// loaded), and records the state in ArquivoEstadoIbptax. A missing file, or
// one without a valid row, leaves the table as it is; the lines that cannot be rows are shown in
// one message by their number and the other rows are loaded.
void ImportarTabelaIBPTax(const QString& uf);
// The settings file, under the installation folder, that records the state of this machine's
// `ibptax` rows.
inline const QString ArquivoEstadoIbptax = QStringLiteral("telb/esttax.txt");

// Makes sure the certificate and XML libraries are installed.
void InstalarBibliotecasCertificado();

// Installs the fiscal area's part of the settings loaders: the approximate-tax table follows
// the state of the machine's company, and the certificate libraries are made sure of.
void InstalarGanchosFiscais();
