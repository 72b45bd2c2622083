#pragma once

#include <QString>

// The technical responsible's security code (CSRT) of a state, as the NF-e and NFC-e issuers put
// it into their documents. The values are the installation's, in `listaestados.ini` of the
// program's schemas folder (fetched from the download server when missing, checked against its
// published digest, and kept readable by the installation's user only).

// The folder of the states' file, under the installation folder.
QString PastaCsrt();

// Reads the state's identifier and code; `modelos` gets ",55", ",57", ",58", ",59", ",65"
// appended for each document model whose switch is on; `dataInicio` is always "01/01/2019". A
// state without a code, or a file that cannot be had, leaves them blank.
void LerCsrt(const QString& uf, QString& identificador, QString& csrt, QString& modelos, QString& dataInicio);

// Whether the states' file is on this machine (nothing is fetched).
bool CsrtDisponivel();
