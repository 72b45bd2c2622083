/*
 * Builds the libxml2 tree of a manifest from a TMDFe and returns it as text with its key and
 * alerts. GerarXml first derives the access key, since the Id, the signature reference and
 * ChaveMDFe all come from it, then hangs infMDFe, the QR-code group and the signature under MDFe,
 * in that order. When the model carries a protocol number, the whole is wrapped in mdfeProc with
 * the protocol last. AcrescentarSuplemento works later on the same tree, so it needs an earlier
 * run.
 */
#include "fiscal/mdfe/xml/mdfe_xml_writer.h"

#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/xml/grupos_mdfe.h"

namespace mdfe {

namespace {

const QByteArray& namespaceMDFe()
{
    // Converted once and kept, so the pointers passed to libxml2 refer to live bytes.
    static const QByteArray ns = kNamespaceMDFe.toUtf8();
    return ns;
}

bool assinaturaPresente(const TSignature& s)
{
    // All three values are needed. A signature with only some of them counts as neither present
    // nor absent, so only taSempre writes it.
    return !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
}

bool assinaturaAusente(const TSignature& s)
{
    return s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
}

} // namespace

QString TMDFeXmlWriter::versaoTexto() const
{
    // Two fixed decimals, so 3 is written as "3.00" and 1 as "1.00".
    return QString::number(MDFe.infMDFe.versao, 'f', 2);
}

bool TMDFeXmlWriter::GerarXml()
{
    Reiniciar();
    bool ok = false;
    // The version is set before any group is written, because Versao300() and the modal version
    // depend on it.
    VersaoDF = DblToVersaoMDFe(ok, MDFe.infMDFe.versao);
    VersaoNumero = MDFe.infMDFe.versao;
    Manifesto = &MDFe;
    TIde& ide = MDFe.ide;

    // The key is composed from the state, issue date, issuer's document, series, number, emission
    // type, random code and model, so these fields must be final before this call.
    ChaveMDFe = GerarChaveAcesso(ide.cUF, ide.dhEmi.date(), MDFe.Emit.CNPJCPF, ide.serie, ide.nMDF,
                                 TpEmisToStr(ide.tpEmis).toInt(), ide.cMDF, ide.mod.toInt());
    Chave = ChaveMDFe;
    MDFe.infMDFe.Id = QStringLiteral("MDFe") + ChaveMDFe;
    // The digit and code are taken back from the finished key, so the ide group written later
    // agrees with the Id even if the key generator changed the code it was given.
    ide.cDV = ExtrairDigitoChaveAcesso(ChaveMDFe);
    ide.cMDF = ExtrairCodigoChaveAcesso(ChaveMDFe);

    xmlNode* mdfe = Grupo("MDFe");
    // A null prefix declares the default namespace, so element names are written without one.
    xmlSetNs(mdfe, xmlNewNs(mdfe, reinterpret_cast<const xmlChar*>(namespaceMDFe().constData()), nullptr));
    xmlNode* raiz = mdfe;
    // The protocol number alone decides the wrapper; the other protocol fields are not looked at.
    const bool processado = !MDFe.procMDFe.nProt.isEmpty();
    if (processado) {
        raiz = Grupo("mdfeProc");
        xmlSetNs(raiz,
                 xmlNewNs(raiz, reinterpret_cast<const xmlChar*>(namespaceMDFe().constData()), nullptr));
        Atributo(raiz, "versao", versaoTexto());
        Anexar(raiz, mdfe);
    }
    DefinirRaiz(raiz);
    Anexar(mdfe, gerarInfMDFe());
    if (!MDFe.infMDFeSupl.qrCodMDFe.isEmpty())
        Anexar(mdfe, gerarSuplemento());
    const TpcnTagAssinatura modo = Opcoes().GerarTagAssinatura;
    const bool assinar = modo == taSempre ||
                         (modo == taSomenteSeAssinada && assinaturaPresente(MDFe.signature)) ||
                         (modo == taSomenteParaNaoAssinada && assinaturaAusente(MDFe.signature));
    if (assinar) {
        // The reference is "#" plus the Id set above, which is how an XML signature points at the
        // element it covers.
        MDFe.signature.URI = QStringLiteral("#MDFe") + ChaveMDFe;
        Anexar(mdfe, GerarSignature(MDFe.signature));
    }
    if (processado)
        Anexar(raiz, gerarProtMDFe());
    // Comes last so that the tree is already complete, protocol and signature included.
    HerdarNamespaces(raiz);
    return true;
}

xmlNode* TMDFeXmlWriter::gerarSuplemento()
{
    xmlNode* supl = Grupo("infMDFeSupl");
    // The CDATA marks travel as part of the value, and the reader strips them again. They also
    // count in the length of the text handed to Campo.
    Anexar(supl, Campo(tcStr, "#318", "qrCodMDFe", 50, 1000, 1,
                       QStringLiteral("<![CDATA[") + MDFe.infMDFeSupl.qrCodMDFe + QStringLiteral("]]>"),
                       "Texto do QR-Code para consulta", false));
    return supl;
}

void TMDFeXmlWriter::AcrescentarSuplemento()
{
    xmlNode* raiz = xmlDocGetRootElement(doc());
    // The tree may be rooted at MDFe or at the mdfeProc wrapper; both are accepted.
    xmlNode* mdfe = raiz && xmlStrEqual(raiz->name, reinterpret_cast<const xmlChar*>("MDFe"))
                        ? raiz
                        : leitura::Filho(raiz, "MDFe");
    if (!mdfe || MDFe.infMDFeSupl.qrCodMDFe.isEmpty())
        return;
    if (xmlNode* velho = leitura::Filho(mdfe, "infMDFeSupl")) {
        // Freeing a node does not detach it from its parent, so it is unlinked first. Removing the
        // old group keeps repeated calls from leaving two.
        xmlUnlinkNode(velho);
        xmlFreeNode(velho);
    }
    xmlNode* supl = gerarSuplemento();
    // Placed before Signature to keep the order GerarXml uses; with no signature it simply goes at
    // the end.
    if (xmlNode* sig = leitura::Filho(mdfe, "Signature"))
        xmlAddPrevSibling(sig, supl);
    else
        xmlAddChild(mdfe, supl);
    // The run's namespace pass is already over, so the new group takes the namespace of MDFe by
    // hand before passing it down.
    supl->ns = mdfe->ns;
    HerdarNamespaces(supl);
}

ResultadoEscrita TMDFeXmlWriter::Escrever()
{
    // Must finish before the result is assembled, because the text, key and alerts are read from
    // what it leaves in the writer.
    GerarXml();
    return {Texto(), ChaveMDFe, ListaDeAlertas};
}

xmlNode* TMDFeXmlWriter::gerarInfMDFe()
{
    xmlNode* inf = Grupo("infMDFe");
    Atributo(inf, "Id", MDFe.infMDFe.Id);
    Atributo(inf, "versao", versaoTexto());
    Anexar(inf, GrupoIde().Escrever(*this, MDFe.ide));
    Anexar(inf, GrupoEmit().Escrever(*this, MDFe.Emit));
    Anexar(inf, gerarInfModal());
    Anexar(inf, GrupoInfDoc().Escrever(*this, MDFe.infDoc));
    // Insurance and predominant product are written only for layout 3.00; in 1.00 they are left
    // out even when the model holds them.
    if (Versao300()) {
        for (const auto& s : MDFe.seg)
            Anexar(inf, GrupoSeg().Escrever(*this, s));
        // Going over a limit does not cut the list: 991 entries are all written and one alert is
        // added. The lacres and autXML limits work the same way.
        if (MDFe.seg.Count() > 990)
            AlertaLimite("#118", "seg", 990);
        Anexar(inf, GrupoProdPred().Escrever(*this, MDFe.prodPred));
    }
    Anexar(inf, GrupoTot().Escrever(*this, MDFe.tot));
    const auto& lacres = GrupoLacres("lacres", "#060");
    for (const auto& l : MDFe.lacres)
        Anexar(inf, lacres.Escrever(*this, l));
    if (MDFe.lacres.Count() > 990)
        AlertaLimite("#076", "lacres", 990);
    for (const auto& a : MDFe.autXML)
        Anexar(inf, GrupoAutXML().Escrever(*this, a));
    if (MDFe.autXML.Count() > 10)
        AlertaLimite("#304", "autXML", 10);
    Anexar(inf, GrupoInfAdic().Escrever(*this, MDFe.infAdic));
    Anexar(inf, GrupoInfRespTec().Escrever(*this, MDFe.infRespTec));
    return inf;
}

xmlNode* TMDFeXmlWriter::gerarInfModal()
{
    xmlNode* modal = Grupo("infModal");
    Atributo(modal, "versaoModal", VersaoModalMDFe(VersaoDF, MDFe.ide.modal));
    // Only the group of the chosen modal is written; data filled in for the other modals is
    // ignored.
    switch (MDFe.ide.modal) {
    case moRodoviario:
        Anexar(modal, GrupoRodo().Escrever(*this, MDFe.rodo));
        break;
    case moAereo:
        Anexar(modal, GrupoAereo().Escrever(*this, MDFe.aereo));
        break;
    case moAquaviario:
        Anexar(modal, GrupoAquav().Escrever(*this, MDFe.aquav));
        break;
    case moFerroviario:
        Anexar(modal, GrupoFerrov().Escrever(*this, MDFe.ferrov));
        break;
    }
    return modal;
}

xmlNode* TMDFeXmlWriter::gerarProtMDFe()
{
    const TProcDFe& p = MDFe.procMDFe;
    xmlNode* prot = Grupo("protMDFe");
    Atributo(prot, "versao", versaoTexto());
    xmlNode* inf = Grupo("infProt");
    Anexar(prot, inf);
    Anexar(inf, Simples("tpAmb", mensagem::AmbienteTexto(p.tpAmb)));
    Anexar(inf, Simples("verAplic", p.verAplic));
    Anexar(inf, Simples("chMDFe", p.chDFe));
    // An invalid receipt time gives an empty element instead of a made-up date.
    Anexar(inf,
           Simples("dhRecbto", p.dhRecbto.isValid() ? DataHoraZonada(p.dhRecbto, MDFe.ide.cUF) : QString()));
    Anexar(inf, Simples("nProt", p.nProt));
    Anexar(inf, Simples("digVal", p.digVal));
    Anexar(inf, Simples("cStat", QString::number(p.cStat)));
    Anexar(inf, Simples("xMotivo", p.xMotivo));
    return prot;
}

} // namespace mdfe
