#pragma once

#include "fiscal/nfse/engine/layout.h"

#include <functional>

// What the layouts whose proxy send reads its protocol by a rule of its own share (ISSONLINE, AUAD,
// and the "-1;" answer of MakerPlanet's synchronous send).

// "-1;" and the target's reply log, as the proxy road answers a send the provider did not take
// ("-1" when the target is no SOAP item).
QString FalhaComLogDoAlvo(TznCollectionItem& alvo);

// "Enviar_ViaProxy" of such a layout: `verificar`, when given, runs first (a check of the city's
// own, before anything else); the schema check before sending is not on offer (refused before
// anything is built); `preparar`, when given, checks or changes the caller's document first (the
// city's escaping follows, then `escapado` when given, on the document as it will go); the document and the
// Extras go to "EnviarLoteRPS"; the answer is `protocolo(documento enviado, item alvo)` when neither empty
// nor "0", else `FalhaComLogDoAlvo`.
TznDescricaoOperacao
OperacaoEnvioProxyProprio(std::function<QString(const QString& documento, TznCollectionItem& alvo)> protocolo,
                          TznGancho preparar = {}, TznGancho verificar = {}, TznGancho escapado = {});
