/*
 * Joins the query for one access key as XML text, and reads the answer placed in XmlRetorno into
 * plain fields. The reader takes the answer's header values first; the status among them then
 * decides whether the protocol and the cancellation are read. Events are read whatever that status
 * is, each by an event reader of its own. XmlRetorno must be filled before LerXml is called.
 */
#include "fiscal/nfe/messages/consulta_situacao.h"

#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"

QString TConsSitNFe::GerarXML() const
{
    // The element is joined by hand, so versao and chNFe are escaped here; an empty key still
    // gives an empty chNFe element.
    return QStringLiteral("<consSitNFe ") + AtributoNamespace(kNamespaceNFe) + QStringLiteral(" versao=\"") +
           EscaparXml(versao) + QStringLiteral("\"><tpAmb>") + mensagem::AmbienteTexto(tpAmb) +
           QStringLiteral("</tpAmb><xServ>CONSULTAR</xServ><chNFe>") + EscaparXml(chNFe) +
           QStringLiteral("</chNFe></consSitNFe>");
}

TRetConsSitNFe::TRetConsSitNFe(const QString& versao)
    : procNFe(versao, AtributoNamespace(kNamespaceNFe), QStringLiteral("nfeProc"), QStringLiteral("NFe"))
{}

bool TRetConsSitNFe::LerXml()
{
    return mensagem::LerResposta(XmlRetorno, [&](const TZEDiXmlNode* r) {
        versao = mensagem::Atributo(r, "versao");
        verAplic = mensagem::Texto(r, "verAplic");
        tpAmb = mensagem::Ambiente(r);
        cUF = int(mensagem::Inteiro(r, "cUF"));
        nRec = mensagem::Texto(r, "nRec");
        cStat = int(mensagem::Inteiro(r, "cStat"));
        xMotivo = mensagem::Texto(r, "xMotivo");
        dhRecbto = mensagem::DataHora(r, "dhRecbto");
        chNFe = mensagem::Texto(r, "chNFe");
        const QList<int> comProtocolo = {100, 101, 104, 150, 151, 155};
        const TZEDiXmlNode* prot = mensagem::Filho(r, "protNFe");
        // Both conditions count: status 100 with a protNFe takes the protocol, while a protNFe
        // under a status outside the list is passed over. procNFe.cStat comes from infProt, so it
        // can differ from the answer's own cStat.
        if (comProtocolo.contains(cStat) && prot) {
            XmlProtNFe = mensagem::Elemento(prot);
            if (const TZEDiXmlNode* inf = mensagem::Filho(prot, "infProt")) {
                procNFe.tpAmb = mensagem::Ambiente(inf);
                procNFe.verAplic = mensagem::Texto(inf, "verAplic");
                procNFe.chDFe = mensagem::Texto(inf, "chNFe");
                procNFe.dhRecbto = mensagem::DataHora(inf, "dhRecbto");
                procNFe.nProt = mensagem::Texto(inf, "nProt");
                procNFe.digVal = mensagem::Texto(inf, "digVal");
                procNFe.cStat = int(mensagem::Inteiro(inf, "cStat"));
                procNFe.xMotivo = mensagem::Texto(inf, "xMotivo");
                procNFe.cMsg = int(mensagem::Inteiro(inf, "cMsg"));
                procNFe.xMsg = mensagem::Texto(inf, "xMsg");
            }
        }
        // Zero means that no cancellation was read, also when an earlier answer had left a status
        // here. Status 101 can fill both protocol and cancellation; 100 leaves this at zero.
        retCancNFe.cStat = 0;
        if (cStat == 101 || cStat == 151 || cStat == 155)
            if (const TZEDiXmlNode* inf = mensagem::Filho(mensagem::Filho(r, "retCancNFe"), "infCanc")) {
                retCancNFe.tpAmb = mensagem::Ambiente(inf);
                retCancNFe.verAplic = mensagem::Texto(inf, "verAplic");
                retCancNFe.cStat = int(mensagem::Inteiro(inf, "cStat"));
                retCancNFe.xMotivo = mensagem::Texto(inf, "xMotivo");
                retCancNFe.cUF = int(mensagem::Inteiro(inf, "cUF"));
                retCancNFe.chNFe = mensagem::Texto(inf, "chNFe");
                retCancNFe.dhRecbto = mensagem::DataHora(inf, "dhRecbto");
                retCancNFe.nProt = mensagem::Texto(inf, "nProt");
            }
        procEventoNFe.Clear();
        for (const TZEDiXmlNode* ev : mensagem::Filhos(r, "procEventoNFe")) {
            // The reference points into the collection, so what the reader takes from its text
            // stays in the new item.
            nfe::TRetEventoNFe& leitor = procEventoNFe.New().RetEventoNFe;
            leitor.XmlRetorno = mensagem::Elemento(ev).toStdString();
            leitor.XmlEvento = leitor.XmlRetorno;
            leitor.LerXml();
        }
    });
}
