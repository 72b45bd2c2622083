#pragma once

#include "fiscal/nfse/engine/layout.h"

// What Bauru shares with the SIGISS layout (sigiss.cpp).

// The provider's RPS element ("DescricaoRps").
QString XPathRpsSigiss();
// The print register of the RPS of a request (print mode 2), each "DescricaoRps".
std::unique_ptr<TznCollectionItem> CriarRegistroRpsSigiss();
// What names a lote send's logs: the RPS number ("rps_num") when it has a value, else the system's
// own identifier ("id_sis_legado"), else nothing.
QString IdentificadorEnvioSigiss(const QString& requisicao);
