#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The period's NF-e and NFC-e XML of a company's sales and service orders, written one file per
// document (named by its access key) into the month's folder and zipped for the accountant.
struct PedidoExportacaoXml
{
    QString empresa;
    QString inicio, fim;             // dd/mm/yyyy
    QString situacao = "Autorizado"; // the `autorizacao` of the danfe rows
    bool nfe = true, nfce = true;    // the kinds exported
    bool separarPorModelo = false;   // sub-folders 55 and 65
    QString pastaPrograma;           // the installation folder
    QDateTime agora = QDateTime::currentDateTime();
};

struct ExportacaoXml
{
    QString pastaBase; // xml/contabilidade/<company in lower case>
    QString pastaMes;  // <base>/<year>_<month of the end date>
    QString zip;       // the zip written; empty when no document was found
    QStringList arquivos;
    QString erro; // a refusal (no company, bad date) or a failure writing the files
};

// The kinds and the name part chosen ("NFE,NFC" / "NFe_NFCe"); at least one kind.
QString TiposExportacao(const PedidoExportacaoXml& p);
QString NomeTiposExportacao(const PedidoExportacaoXml& p);

// Writes the files and the zip. A document whose cancellation XML is stored is written with it.
ExportacaoXml ExportarXmlContabil(const PedidoExportacaoXml& pedido);
