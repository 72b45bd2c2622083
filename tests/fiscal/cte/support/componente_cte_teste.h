#pragma once

// The CT-e component as the tests use it: the test company's certificate, the test CA, a folder of
// its own for the saved files, the homologation environment of São Paulo, the authority stand-in
// with the CT-e's messages, and the pauses of the services counted instead of slept.

#include "fiscal/cte/component/zedi_cte.h"
#include "support/autoridade_nfe.h"
#include "support/servicos_teste.h"

#include <QTemporaryDir>
#include <memory>

// The authority of the tests answering the CT-e's messages.
std::unique_ptr<AutoridadeNFe> AutoridadeCTe();
void ConfigurarCTe(TZEDiCTe& cte, const QTemporaryDir& pasta, AutoridadeNFe* autoridade = nullptr);
// The road CT-e of the examples in the list, numbered.
Conhecimento& AdicionarCTe(TZEDiCTe& cte, int numero);
QString LerTexto(const QString& caminho);
// xmlsec1 --verify of a signed text against the test CA: empty when valid, else its words.
QString VerificarAssinatura(const QString& xml, const QString& elementoId);
// xmllint of a text against a schema of schemas/cte/v4_0: empty when valid, else its words.
QString ValidarEsquema(const QString& xml, const QString& arquivo);
