#pragma once

#include "fiscal/nfse/engine/layout.h"

// A provider with no homologation servers (FGMaiss, Agili, IPM): as the `prepararEnvio` hook of a
// proxy entry, the homologation environment fails with the message that says how to test, before
// anything is built; in production the text goes on unchanged.
QString RecusarHomologacaoNFSe(TznCustomNFSe& componente, TznItemDescrito& item, const QString& texto);
