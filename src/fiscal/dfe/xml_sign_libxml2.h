#pragma once

#include <libxml/tree.h>

#include "fiscal/dfe/dfe_ssl.h"

#include <QByteArray>
#include <map>

#include "fiscal/dfe/xml_seguro.h"

// The XML-signing provider: enveloped signatures with Canonical XML 1.0 over libxml2, checked
// with xmlsec1, and XSD validation with schemas parsed once per process.
class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass
{
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL& ssl);
    QString NomeClasse() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }

    QString Assinar(const QString& xml, const QString& docElement, const QString& infElement,
                    const QString& signatureNode, const QString& selectionNamespaces,
                    const QString& idSignature, const QString& atributoId,
                    const QString& idValorAssinatura) override;
    // Signs a document already in memory (a writer's own tree): nothing is parsed, and the
    // caller writes the text once, signature included.
    void AssinarDocumento(xmlDoc* doc, const QString& docElement, const QString& infElement,
                          const QString& idSignature = {}, const QString& atributoId = {},
                          const QString& idValorAssinatura = {}) override;
    // Signs as above; the signed element's text, written once to take its digest, goes into the
    // document's text as it is.
    QByteArray AssinarEEscrever(xmlDoc* doc, const QString& docElement, const QString& infElement,
                                const QString& idSignature = {}, const QString& atributoId = {},
                                const QString& idValorAssinatura = {}) override;
    bool Validar(const QString& xml, const QString& arqSchema, QString& msgErro) override;
    bool ValidarAssinatura(const QString& xml, QString& msgErro, const QString& infElement,
                           const QString& signatureNode, const QString& selectionNamespaces,
                           const QString& idSignature, const QString& atributoId) override;

private:
    // The signed element's text as the document's text will have it, and the element.
    struct TextoDoAssinado
    {
        xmlNode* no = nullptr;
        QByteArray texto;
    };
    QString digestCanonico(xmlDoc* doc, xmlNode* elemento);
    QString digestPeloTexto(xmlDoc* doc, xmlNode* assinado, TextoDoAssinado& pronto);
    void assinar(xmlDoc* doc, const QString& id, const QString& docElement, const QString& infElement,
                 const QString& idSignature, const QString& idValorAssinatura,
                 TextoDoAssinado* pronto = nullptr);

    // The parsed skeletons of the signature, by form.
    std::map<QString, std::unique_ptr<xmlDoc, XmlDocDeleter>> modelos_;
};

// Validates XML against an XSD file; the parsed schema is kept for the next call. Returns
// whether it is valid, with libxml2's detail in `msgErro` otherwise.
bool ValidarXmlComSchema(const QByteArray& xml, const QString& arqSchema, QString& msgErro);
// The same for a document already in memory (a writer's own tree: nothing is parsed again).
bool ValidarDocumentoComSchema(xmlDoc* doc, const QString& arqSchema, QString& msgErro);
// One element of a document in memory against the schema's global declaration of its name (a
// group the document's own schema leaves open, such as the manifest's modal): nothing is copied.
bool ValidarElementoComSchema(xmlNode* elemento, const QString& arqSchema, QString& msgErro);
// Puts every element of a written tree in the namespace it inherits, so the tree itself can be
// checked against a schema (the serialiser does this only in the text).
void HerdarNamespaces(xmlDoc* doc);
