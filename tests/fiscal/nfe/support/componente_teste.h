#pragma once

// The NF-e component as the tests use it: the test company's certificate, the test CA, a folder of
// its own for the saved files, the homologation environment of São Paulo, and the pauses of the
// services counted instead of slept.

#include "fiscal/nfe/component/zedi_nfe.h"
#include "support/servicos_teste.h"

#include <QTemporaryDir>

class AutoridadeNFe;

// The component with the certificate and, when given, the authority's services table.
void ConfigurarComponente(TZEDiNFe& nfe, const QTemporaryDir& pasta, AutoridadeNFe* autoridade = nullptr,
                          nfe::TpcnModeloDF modelo = nfe::moNFe);
// The component's certificate replaced by the PKCS#12 file `pfx` (same password).
void UsarCertificado(TZEDiNFe& nfe, const QString& pfx);
// A sale of the examples in the list, numbered, in the homologation environment.
NotaFiscal& AdicionarVenda(TZEDiNFe& nfe, int numero);
// An NFC-e of the examples in the list, numbered.
NotaFiscal& AdicionarNFCe(TZEDiNFe& nfe, int numero);
QString LerArquivoTexto(const QString& caminho);
