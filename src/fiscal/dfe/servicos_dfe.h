#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

class TDadosCertificado;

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
    // The operator picks one of the certificates of the smart cards and tokens ("Selecione um
    // Certificado"); the result is its serial number, empty when the choice is cancelled. Without
    // the program's window, the only certificate there is is taken, and none when there are more.
    virtual QString EscolherCertificado(const std::vector<TDadosCertificado>& certificados);
    // The pauses of the services (the wait between receipt queries): the program's clock, which
    // keeps its windows alive and which tests speed up; here the calling thread sleeps.
    virtual void Pausar(int milissegundos);
    // The time the services' deadlines are reckoned by, on the same clock as their pauses; here
    // the machine's.
    virtual QDateTime Agora() const;
};

void InstalarServicosDFe(std::unique_ptr<ServicosDFe> servicos);
ServicosDFe& ServicosDFeInstalados();

// The folder of the shipped fiscal schemas: the installation's "schemas" folder, else the copy
// in the source tree (a program run from the build tree, and the tests).
QString PastaSchemasInstalados();
// The folder of official schemas that holds the schema `relativo` ("nfse-municipal/ABRASF/
// nfse.xsd"): the installation's when it has that file, else the one the program ships with (a
// new installation's schemas folder starts empty).
QString PastaSchemasCom(const QString& relativo);
// The folder of one set of schemas (a subfolder of the schemas, "nfe-PL_010_V1.30"): the
// installation's when it holds that set, else the one the program ships with.
QString PastaConjuntoSchemas(const QString& conjunto);
// The shipped table of the authorities' addresses of a document model ("ZEDiNFeServicos"): the
// file of that name in the schema folder's "servicos" folder.
QString ArquivoServicosInstalado(const QString& recurso);
