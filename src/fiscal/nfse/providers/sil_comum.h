#pragma once

#include "fiscal/nfse/engine/custom_nfse.h"

#include <QString>

// What the SIL layout's items share (sil.cpp): the credentials of the Extras, the digest of the
// password, the homologation guard and the provider's receipt.

// The Base64 text of the SHA-1 digest of the password's bytes (one byte per character): 28
// characters ending in "=".
QString HashSenhaSil(const QString& senha);

struct CredenciaisSil
{
    QString usuario; // "CpfUsuario", else "Login"
    QString hash;    // "HashSenha", else the digest of "Senha"
};
// The user and the digest of an Extras list; either missing fails with the keys' example.
CredenciaisSil ObterCredenciaisSil(const QString& extras);

// The provider has no homologation servers: the homologation environment fails with the settings
// that let a test reach production.
void RecusarHomologacaoSil(const TznCustomNFSe& componente);

// The "nfd" root that holds a receipt in a send's reply (escaped or not), or empty.
QString ReciboDaRespostaSil(const QString& resposta);
// The receipt's "codrecibo_datahora_numeronotas_codmunicipio"; empty when one of them is blank.
QString ProtocoloSimplificadoSil(const QString& resposta);
// The receipt rebuilt from a simplified protocol (fewer than four parts are refused).
QString ReciboDoProtocoloSimplificadoSil(TznCustomNFSe& componente, const QString& protocolo);
