#pragma once

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>
#include <memory>

// libxml2 is set up once per process, under a lock, before any document is made.
void InicializarLibXml2();

struct XmlDocDeleter
{
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;

// Parses XML that may come from outside: no DTD is loaded, no entity is expanded, nothing is
// fetched from the network, and a document that carries a DOCTYPE is refused (fiscal documents
// never have one). On failure returns null and the reason in `erro`.
XmlDocPtr LerXmlSeguro(const QByteArray& xml, QString& erro);
// The same for a text the program holds: its characters as they stand, whatever encoding its
// declaration names (a file's bytes go to the one above, which follows the declaration).
XmlDocPtr LerXmlSeguroDoTexto(const QString& xml, QString& erro);

// The shape of a text read by the rules of LerXmlSeguroDoTexto, checked without building its
// tree: whether it reads as a document at all (when not, `erro` has the reason), whether its root
// element is named `raiz`, and whether that root has an element named `filho` among its children
// (local names; `filho` may be null).
struct FormaXml
{
    bool lido = false;
    bool raiz = false;
    bool filho = false;
};
FormaXml ConferirFormaXmlDoTexto(QStringView xml, const char* raiz, const char* filho, QString& erro);

// The last libxml2 error as " --> code - text", or empty text.
QString DetalheErroLibXml2();
// Serialises a node (level 0, unformatted) as UTF-8.
QByteArray XmlDoNo(xmlDoc* doc, xmlNode* no);
