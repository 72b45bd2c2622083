#pragma once

#include "fiscal/nfse/engine/colecao.h"

#include <QString>

class TznCustomNFSe;
class TznXPath;
struct _xmlNode;

// The elements the signer can be told to sign, by number.
QString ElementoDaTagAssinatura(int tag);

// Signs one element per call with the company's certificate. The numbered options:
//   TipoAssinatura (where the signature goes):
//     0 after the signed element, as its next sibling       (enveloped + C14N)
//     1 as the last child of the signed element              (enveloped + C14N)
//     2 after the signed element                              (C14N only)
//     3 as the last child of the signed element's parent     (enveloped + C14N)
//   ModoAssinatura (algorithms): 0 RSA-SHA1, 1 RSA-SHA256, 2 RSA-SHA512, 3 RSA-SHA1 with the
//     signature's Id "Ass_" + reference.
//   TagAssinatura: the element, by the table of ElementoDaTagAssinatura (4 keeps the last one).
class TznSignerX
{
public:
    int ModoAssinatura = 0;
    QString Certificado;
    int TagAssinatura = 2;
    int TipoAssinatura = 0;
    QString IdTag;
    QString CaminhoCertificado;
    QString XPathNoAssinatura = QStringLiteral("//*[local-name()=\"InfRps\"]");
    QString XPathIdentificacaoRps =
        QStringLiteral("//*[local-name()=\"Rps\"][%d]//*[local-name()=\"IdentificacaoRps\"]");
    bool RemoverAcentos = true;
    // GerarIdRps leaves an RPS that already has an identifier as it is.
    bool ManterIdsRps = false;
    // The roots of the requests whose RPS GerarIdRps gives identifiers; empty: every request of
    // RPS the engine knows (a lote, a synchronous lote or issue, a substitution).
    QStringList RaizesIdRps;

    void SetTagAssinatura(int tag);
    // An element outside the numbered table, by its local name (a provider's own document).
    void SetElementoAssinatura(const QString& elemento)
    {
        TagAssinatura = 4;
        elemento_ = elemento;
    }
    void SetSenhaCertificado(const QString& senha) { senha_ = senha; }
    // Signs the element named by TagAssinatura whose IdTag attribute equals `referencia` (the
    // first of that name when `referencia` is empty) and returns the signed XML.
    QString Assinar(TznCustomNFSe& componente, const QString& xml, const QString& referencia);
    // Signs the element of each reference in turn, in one parse of the document.
    QString AssinarTodos(TznCustomNFSe& componente, const QString& xml, const QStringList& referencias);
    // The same on a document already parsed (its text already through TratarTexto).
    void AssinarTodos(TznCustomNFSe& componente, TznXPath& doc, const QStringList& referencias);
    // Gives every RPS of a lote its identifier attribute, made of its identification values.
    static QString GerarIdRps(TznCustomNFSe& componente, const QString& xml, const TznSignerX& assinador);
    static void GerarIdRps(TznCustomNFSe& componente, TznXPath& doc, const TznSignerX& assinador);
    QString TratarTexto(const QString& texto) const;
    // Signs one element of a parsed document, named by `referencia` (its IdTag attribute's value;
    // empty: the reference is the whole document, as an element without an identifier allows).
    void AssinarElemento(TznCustomNFSe& componente, TznXPath& doc, _xmlNode* alvo,
                         const QString& referencia) const;

private:
    QString elemento_ = QStringLiteral("LoteRPS");
    QString senha_;
};

// Builds a lote from a list of RPS and signs the RPS and the lote through the signer.
class TznAssinarXML : public TznXMLItem
{
public:
    void RegisterParams() override;
    void Execute(TznCustomNFSe& componente) override;
    QString NomeClasse() const override { return QStringLiteral("TznAssinarXML"); }

    virtual void ConfigurarAssinador(TznSignerX& assinador, TznCustomNFSe& componente);
    virtual int RetornaTagRps() const { return 1; }
    virtual int RetornaTagLote() const { return 2; }
    virtual QString RetornaNomeTagRps() const { return {}; }
    virtual QString RetornaTemplateLote() const { return QStringLiteral("EnviarLoteRpsEnvio.xml"); }
    virtual void AssinarLote(QString& xml, TznCustomNFSe& componente);
};

// Signs the caller's whole document (no lote is built): "XML" is required, "Extras" optional.
class TznAssinar_ProxyNFSe_SignerX : public TznAssinarXML
{
public:
    void RegisterParams() override;
    void Execute(TznCustomNFSe& componente) override;
    QString NomeClasse() const override { return QStringLiteral("TznAssinar_ProxyNFSe_SignerX"); }
};
