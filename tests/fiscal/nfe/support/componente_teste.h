#pragma once

// The NF-e component as the tests use it: the test company's certificate, the test CA, a folder of
// its own for the saved files, the homologation environment of São Paulo, and the pauses of the
// services counted instead of slept.

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QTemporaryDir>

class AutoridadeNFe;

// The fiscal layer's services with the pauses counted, not slept.
class ServicosDFeTeste : public ServicosDFe
{
public:
    void Pausar(int milissegundos) override { pausas.push_back(milissegundos); }
    std::vector<int> pausas;
};

// Installs the counting services for the life of the object, then puts the default back.
class ServicosInstalados
{
public:
    ServicosInstalados();
    ~ServicosInstalados();
    ServicosDFeTeste& servicos;
};

// The component with the certificate and, when given, the authority's services table.
void ConfigurarComponente(TZEDiNFe& nfe, const QTemporaryDir& pasta, AutoridadeNFe* autoridade = nullptr,
                          nfe::TpcnModeloDF modelo = nfe::moNFe);
// A sale of the examples in the list, numbered, in the homologation environment.
NotaFiscal& AdicionarVenda(TZEDiNFe& nfe, int numero);
// An NFC-e of the examples in the list, numbered.
NotaFiscal& AdicionarNFCe(TZEDiNFe& nfe, int numero);
QString LerArquivoTexto(const QString& caminho);
