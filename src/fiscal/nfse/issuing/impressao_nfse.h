#pragma once

// The NFS-e and RPS printouts: the print register (one record per invoice or RPS, its fields
// read from the document by a table of XPaths, values escaped into the register XML), and our
// own layouts of both on the report layer, shown, printed or written as PDF.

#include "platform/report/prepared_report.h"

#include <QString>
#include <QStringList>
#include <vector>

enum class ModoImpressaoNFSe { RPS, NFSe };

struct DadosImpressaoNFSe
{
    QString xml; // the generated RPS lote or the provider's reply with the invoices
    ModoImpressaoNFSe modo = ModoImpressaoNFSe::RPS;
    QString logo; // the issuer's logo file
    // The layout's print register ("GerarRegisterXml"): one "Registro" per document; empty: the
    // records are read from `xml` itself.
    QString registro;
    // A layout whose documents are no ABRASF ones: its invoices' and RPS' elements (local names)
    // and the paths of the fields it names otherwise (ImpressaoDoLayout).
    QString elementoNFSe, elementoRps;
    std::vector<std::pair<QString, QString>> campos;
    // The company's own values of a field ("PrestadorCnpj", "PrestadorInscricaoMunicipal",
    // "PrestadorRazaoSocial"), printed where the provider's document carries none (its provider
    // knows the company by a login or by the lote's sender).
    std::vector<std::pair<QString, QString>> valoresDaEmpresa;
    // The layout's line break inside a value ("RetornaStringQuebraDeLinha": "#BR#", "|", "\r\n"...),
    // printed as a line of its own; empty: the layout writes none of its own.
    QString quebraDeLinha;
};

// A field of the print register: its name and where the document holds it (local names, relative
// to the record's element; the first match is taken).
struct CampoImpressaoNFSe
{
    QString nome, xpath;
};
const std::vector<CampoImpressaoNFSe>& CamposImpressaoNFSe();

// The print dataset as XML: <ImpressaoNFSe><Registro><Campo>...</Campo>...</Registro>...</ImpressaoNFSe>,
// one record per register record (or per invoice or RPS of the document); fails when there is none.
QString RegistroImpressaoNFSe(const DadosImpressaoNFSe& dados);
// The layout of the mode filled from the register.
report::PreparedReport PrepararImpressaoNFSe(const DadosImpressaoNFSe& dados);

class TznCustomNFSe;
// The screen's print data of `dados.xml` in `dados.modo` for the component's layout: its print
// register ("GerarRegisterXml", which pairs an invoice with the RPS it came from), the paths its
// description names, and the company's CNPJ, municipal registration and `razaoSocial` for the
// documents that lack them. Fails as the layout's register does.
void PrepararDadosDoLayoutNFSe(TznCustomNFSe& componente, DadosImpressaoNFSe& dados,
                               const QString& razaoSocial = {});

void VisualizarNFSe(const DadosImpressaoNFSe& dados);
bool ImprimirNFSe(const DadosImpressaoNFSe& dados);
// Writes the PDF; fails with a message when the file cannot be written.
void ExportarPdfNFSe(const DadosImpressaoNFSe& dados, const QString& arquivo);
