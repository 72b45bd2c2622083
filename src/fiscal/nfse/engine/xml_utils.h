#pragma once

#include "fiscal/dfe/xml_seguro.h"

#include <QString>
#include <QStringList>
#include <libxml/tree.h>
#include <vector>

// One XML document with XPath 1.0 selection. Texts are parsed as outside input: no DTD, no
// entity expansion, nothing fetched.
class TznXPath
{
public:
    TznXPath() = default;
    explicit TznXPath(const QString& xml) { LoadXML(xml); }

    // Fails with "could not load xml <reason> [<source>]" (not an exception of the NFS-e family).
    void LoadXML(const QString& xml);
    void LoadXML(const QByteArray& xml);
    // The document as text, with the XML declaration when it was loaded with one.
    QString GetXML() const;
    // Namespace declarations ("xmlns:p='uri' xmlns:q=\"uri\"") for prefixed selections.
    void SetSelectionNamespaces(const QString& declaracoes);
    bool SelectNode(const QString& xpath);
    bool SelectNodes(const QString& xpath);
    xmlNode* GetNode() const { return no_; }
    void SetNode(xmlNode* no) { no_ = no; }
    const std::vector<xmlNode*>& GetNodeList() const { return lista_; }
    void SetNodeList(std::vector<xmlNode*> lista) { lista_ = std::move(lista); }
    // The last top-level node of the document (the root element when nothing follows it).
    xmlNode* GetLastNode() const;
    xmlNode* Raiz() const;
    xmlDoc* Documento() const { return doc_.get(); }
    // Hands the document over; nothing stays loaded.
    XmlDocPtr Soltar()
    {
        no_ = nullptr;
        lista_.clear();
        return std::move(doc_);
    }
    bool Carregado() const { return bool(doc_); }
    // Takes a document made elsewhere, as if read from a text with or without a declaration.
    void Adotar(XmlDocPtr doc, bool comDeclaracao)
    {
        comDeclaracao_ = comDeclaracao;
        doc_ = std::move(doc);
        no_ = nullptr;
        lista_.clear();
    }

    // The selected nodes of an expression, without touching the current node or list.
    std::vector<xmlNode*> Selecionar(const QString& xpath) const;

private:
    void Carregar(XmlDocPtr doc, bool comDeclaracao, const QString& erro, const QString& inicio);

    XmlDocPtr doc_;
    bool comDeclaracao_ = false;
    std::vector<std::pair<QByteArray, QByteArray>> namespaces_;
    xmlNode* no_ = nullptr;
    std::vector<xmlNode*> lista_;
};

// Node helpers.
QString NomeLocal(const xmlNode* no);
QString UriNamespace(const xmlNode* no);
QString PrefixoNamespace(const xmlNode* no);
// An element's text or an attribute's value.
QString ValorDoNo(xmlNode* no);
// An element as text (its subtree, unformatted, without declaration).
QString XmlDoElemento(xmlNode* no);
QString AtributoDoNo(xmlNode* no, const QString& nome);
void DefinirAtributoNo(xmlNode* no, const QString& nome, const QString& valor);
QByteArray Utf8(const QString& texto);

// Validates documents against an XSD file; every error found is listed. Parsed schemas are kept
// for the process (keyed by file, read again when its size, times or inode change); references
// inside a schema resolve from the schema's own folder, and the working folder is never changed.
class TznSchemaValidator
{
public:
    // The folder must exist ("Invalid Schema Folder %s. Directory doesn´t exist.").
    void SetSchemaFolder(const QString& pasta);
    QString GetSchemaFolder() const { return pasta_; }
    void AddSchema(const QString& namespaceUri, const QString& arquivo);
    void LoadXML(const QString& xml);
    // One reason per error; empty when the document is valid.
    QStringList GetValidationErrors();
    QString GetErrorsText();
    void ListErrors(QStringList* lista);

private:
    QString pasta_;
    QString arquivo_;
    QByteArray xml_;
};

// Validates XML text against a schema file; every error goes into `erros`. Returns whether it
// is valid.
bool ValidarComEsquema(const QByteArray& xml, const QString& arquivoEsquema, QStringList& erros);
// The same for a document ValidarComEsquema's reader (LerXmlSeguro) has read already.
bool ValidarLidoComEsquema(xmlDoc* doc, const QString& arquivoEsquema, QStringList& erros);
// Whether the text's bytes read as its characters do (LerXmlSeguro as LerXmlSeguroDoTexto): no XML
// declaration, or one that names UTF-8 or no encoding. False also when the declaration cannot be
// read plainly.
bool DeclaraUtf8OuNada(const QByteArray& xml);

bool XmlBemFormado(const QString& texto);
// The RPS of a print register's lote, by `xpath`: the lote as it is when it holds them (an escaped
// line break of the layout in a value stays text); else the escaped content of a request, its
// line-break tags as breaks. `doc` keeps the document the nodes belong to; empty when none is found.
std::vector<xmlNode*> SelecionarRpsDoLote(TznXPath& doc, const QString& xml, const QString& xpath);
void ConverterTagsBr(QString& texto);
QString AjustarLinhasXml(const QString& texto);
QString RemoverQuebrasDeLinhaXml(const QString& texto);
QString FormatarXml(const QString& texto);
// Fails with "O arquivo contém 1 ou mais erros na validação de esquema:\r\n<first>" and gives
// every error, one per line, in `erros`.
void ValidarXmlComEsquema(const QString& xml, const QString& namespaceUri, const QString& pasta,
                          const QString& pastaLayout, const QString& arquivoEsquema, QString& erros);
QString RemoverCDATA(const QString& texto);
QString RemoverMascaraDocumento(const QString& texto);
