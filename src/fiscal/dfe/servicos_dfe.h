#pragma once

#include <QString>
#include <memory>

// What the fiscal layer needs of the rest of the program. The program installs its own
// implementation at start-up (its message window, its installation folder); the default one
// here serves tests and tools.
class ServicosDFe
{
public:
    virtual ~ServicosDFe() = default;
    // The installation folder (where the schema folder, the services INI and caches live).
    virtual QString PastaPrograma() const;
    // The modal message of the web-service log when the settings ask to show it.
    virtual void MostrarMensagem(const QString& texto, const QString& titulo);
};

void InstalarServicosDFe(std::unique_ptr<ServicosDFe> servicos);
ServicosDFe& ServicosDFeInstalados();

// The folder of the shipped fiscal schemas: the installation's "schemas" folder, else the copy
// in the source tree (a program run from the build tree, and the tests).
QString PastaSchemasInstalados();
