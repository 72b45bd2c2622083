/*
 * Carries the four values of an XML signature (reference URI, digest, signature and certificate)
 * between TSignature and XML. One writer emits text through a TGerador, another builds a tree of
 * nodes, and a reader fills a TSignature back from such a tree. Nothing here computes or checks a
 * digest or a signature: the values are written as they were set. Both writers name the same fixed
 * algorithms, C14N with RSA-SHA1 and SHA-1, so the values they carry have to be made with those.
 */
#include "fiscal/dfe/assinatura.h"

#include "fiscal/dfe/xml_reader.h"
#include "fiscal/dfe/xml_writer.h"

// Gerador is left out of the copy, so the target keeps its own options, output and alerts.
void TSignature::Assign(const TSignature& outra)
{
    URI = outra.URI;
    DigestValue = outra.DigestValue;
    SignatureValue = outra.SignatureValue;
    X509Certificate = outra.X509Certificate;
}

// Only the values are emptied; text already generated stays in Gerador until GerarXML clears it.
void TSignature::Clear()
{
    URI.clear();
    DigestValue.clear();
    SignatureValue.clear();
    X509Certificate.clear();
}

bool TSignature::GerarXML()
{
    TGerador& g = Gerador;
    g.ArquivoFormatoXML.clear();
    g.Opcoes.TagVaziaNoFormatoResumido = false;
    // Self-closed elements are written as groups, which raise the indentation: these entries
    // bring it back so siblings line up.
    g.GruposSemIdentacao =
        QStringLiteral("|Reference URI|SignatureMethod|Transform Algorithm=\"http://www.w3.org/TR/"
                       "|/Transforms|/Reference|");
    // The slash at the end of the name makes the group a self-closed element, so these calls have
    // no closing wGrupo to pair with, unlike SignedInfo or KeyInfo.
    const auto algoritmo = [](const char* elemento, const QString& id) {
        return QString::fromLatin1(elemento) + QStringLiteral(" Algorithm=\"") + id + QStringLiteral("\"/");
    };
    g.wGrupo(QStringLiteral("Signature xmlns=\"") + kNamespaceDSig + QLatin1Char('"'),
             QStringLiteral("XS01"));
    g.wGrupo(QStringLiteral("SignedInfo"), QStringLiteral("XS02"));
    g.wGrupo(algoritmo("CanonicalizationMethod", kAlgoritmoC14N), QStringLiteral("XS03"));
    g.wGrupo(algoritmo("SignatureMethod", kAlgoritmoRsaSha1), QStringLiteral("XS05"));
    // URI goes in as it stands, so a reference to an Id must already carry its leading "#".
    g.wGrupo(QStringLiteral("Reference URI=\"") + URI + QLatin1Char('"'), QStringLiteral("XS07"));
    g.wGrupo(QStringLiteral("Transforms"), QStringLiteral("XS10"));
    // Transforms apply in the order written: the first takes the Signature element out of the
    // signed content, the second turns what is left into canonical bytes.
    g.wGrupo(algoritmo("Transform", kAlgoritmoEnveloped), QStringLiteral("SX12"));
    g.wGrupo(algoritmo("Transform", kAlgoritmoC14N), QStringLiteral("SX12"));
    g.wGrupo(QStringLiteral("/Transforms"));
    g.wGrupo(algoritmo("DigestMethod", kAlgoritmoSha1), QStringLiteral("XS15"));
    g.wCampo(ctTexto, QStringLiteral("XS17"), QStringLiteral("DigestValue"), 0, 999, 1, DigestValue,
             QStringLiteral("Digest Value"), false);
    g.wGrupo(QStringLiteral("/Reference"));
    g.wGrupo(QStringLiteral("/SignedInfo"));
    g.wCampo(ctTexto, QStringLiteral("XS18"), QStringLiteral("SignatureValue"), 0, 999, 1, SignatureValue,
             QStringLiteral("Signature Value"), false);
    g.wGrupo(QStringLiteral("KeyInfo"), QStringLiteral("XS19"));
    g.wGrupo(QStringLiteral("X509Data"), QStringLiteral("XS20"));
    g.wCampo(ctTexto, QStringLiteral("XS21"), QStringLiteral("X509Certificate"), 0, 999, 1, X509Certificate,
             QStringLiteral("X509 Certificate"), false);
    g.wGrupo(QStringLiteral("/X509Data"));
    g.wGrupo(QStringLiteral("/KeyInfo"));
    g.wGrupo(QStringLiteral("/Signature"));
    // The alert list is not emptied in this method, so an alert left from earlier use of the same
    // generator counts too.
    return g.ListaDeAlertas.isEmpty();
}

// The caller owns the returned element and, through it, the children; the raw pointers used below
// only point into that tree. It is created here but not attached to a parent.
std::unique_ptr<TZEDiXmlNode> TZEDiXmlWriter::GerarSignature(const TSignature& assinatura)
{
    auto sig = Documento().CreateElement(QStringLiteral("Signature"), kNamespaceDSig);
    auto* info = sig->AddChild(QStringLiteral("SignedInfo"));
    info->AddChild(QStringLiteral("CanonicalizationMethod"))
        ->SetAttribute(QStringLiteral("Algorithm"), kAlgoritmoC14N);
    info->AddChild(QStringLiteral("SignatureMethod"))
        ->SetAttribute(QStringLiteral("Algorithm"), kAlgoritmoRsaSha1);
    auto* ref = info->AddChild(QStringLiteral("Reference"));
    ref->SetAttribute(QStringLiteral("URI"), assinatura.URI);
    auto* transforms = ref->AddChild(QStringLiteral("Transforms"));
    transforms->AddChild(QStringLiteral("Transform"))
        ->SetAttribute(QStringLiteral("Algorithm"), kAlgoritmoEnveloped);
    transforms->AddChild(QStringLiteral("Transform"))
        ->SetAttribute(QStringLiteral("Algorithm"), kAlgoritmoC14N);
    ref->AddChild(QStringLiteral("DigestMethod"))->SetAttribute(QStringLiteral("Algorithm"), kAlgoritmoSha1);
    ref->AddChild(QStringLiteral("DigestValue"))->SetContent(assinatura.DigestValue);
    sig->AddChild(QStringLiteral("SignatureValue"))->SetContent(assinatura.SignatureValue);
    sig->AddChild(QStringLiteral("KeyInfo"))
        ->AddChild(QStringLiteral("X509Data"))
        ->AddChild(QStringLiteral("X509Certificate"))
        ->SetContent(assinatura.X509Certificate);
    return sig;
}

void LerSignature(const TZEDiXmlNode* no, TSignature& assinatura)
{
    // A null node leaves the target as it was, while a Signature that lacks some element gets an
    // empty text for that value.
    if (!no)
        return;
    // Accepts a null parent, so a chain such as KeyInfo, X509Data, X509Certificate can be followed
    // without a test at each level.
    const auto filho = [](const TZEDiXmlNode* pai, const char* nome) -> const TZEDiXmlNode* {
        return pai ? pai->ChildNodes().FindAnyNs(QString::fromLatin1(nome)) : nullptr;
    };
    const auto texto = [](const TZEDiXmlNode* n) { return n ? n->GetContent().trimmed() : QString(); };
    const TZEDiXmlNode* ref = filho(filho(no, "SignedInfo"), "Reference");
    assinatura.URI =
        ref ? ObterConteudoAtributo(ref->AttributeList().GetItemByName(QStringLiteral("URI"))) : QString();
    assinatura.DigestValue = texto(filho(ref, "DigestValue"));
    assinatura.SignatureValue = texto(filho(no, "SignatureValue"));
    assinatura.X509Certificate = texto(filho(filho(filho(no, "KeyInfo"), "X509Data"), "X509Certificate"));
}
