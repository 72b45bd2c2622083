#pragma once

// The MDF-e component as the tests use it: the test company's certificate, the test CA, a folder
// of its own for the saved files, the homologation environment of São Paulo, the pauses of the
// services counted instead of slept, and the authority stand-in reached through its services
// table.

#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"
#include "support/autoridade_nfe.h"
#include "support/servicos_teste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The fiscal layer's services with the pauses counted, not slept, for the life of the object.
using PausasContadas = ServicosDFeTeste;
using ServicosMDFeInstalados = ServicosInstalados;

// The authority stand-in with the MDF-e's answers (autoridade_mdfe.py).
std::unique_ptr<AutoridadeNFe> IniciarAutoridadeMDFe();

// The component with the certificate and, when given, the authority's services table.
void ConfigurarComponenteMDFe(TZEDiMDFe& mdfe, const QTemporaryDir& pasta,
                              AutoridadeNFe* autoridade = nullptr);
// A road manifest of the examples in the list, numbered, ready to send.
Manifesto& AdicionarRodoviario(TZEDiMDFe& mdfe, int numero, int chavesNFe = 2);
QString LerTexto(const QString& caminho);

// A case against the authority stand-in: the component configured for it, the requests it took,
// the files saved, a road manifest authorised and an event begun.
class ComAutoridadeMDFe : public ::testing::Test
{
protected:
    void SetUp() override;
    // Every request the stand-in took passed its schema and signature checks.
    void requisicoesValidas();
    QStringList salvos(const QString& filtro = QStringLiteral("*.xml")) const;
    // Sends a road manifest and gives its key.
    QString autorizar(int numero);
    // The one event of the component's batch, of that type, at a fixed moment.
    mdfe::TInfEvento& novoEvento(TpcnTpEvento tipo);

    ServicosMDFeInstalados servicos;
    QTemporaryDir pasta;
    std::unique_ptr<AutoridadeNFe> autoridade;
    TZEDiMDFe componente;
};
