/*
 * Builds the two query messages as text and reads their answers into the TRet classes. Each reader
 * hands its XmlRetorno to lerResposta, which parses it and runs the class's own lambda over the
 * root, turning a failure into Erro and a false result. CabecalhoLido fills the values both
 * answers share, and the lambda then takes what is particular to its answer. When a reading fails,
 * the status and the collected items are wiped, so a caller that looks only at cStat finds 0.
 */
#include "fiscal/mdfe/messages/consultas_mdfe.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/messages/leitura_mensagem.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_seguro.h"

#include <stdexcept>

namespace mdfe {

namespace {

// All three values go in through one arg call, so a percent sign inside a value is not taken for a
// further place marker.
QString abertura(const char* raiz, const QString& versao)
{
    return QStringLiteral("<%1 xmlns=\"%2\" versao=\"%3\">")
        .arg(QString::fromLatin1(raiz), kNamespaceMDFe, versao);
}

// Reads an answer through `ler`; the failure's words go to `erro`.
template <class F> bool lerResposta(const QString& texto, QString& erro, F ler)
{
    erro.clear();
    // An empty text fails with `erro` still empty, which tells "nothing came back" apart from an
    // answer that could not be read.
    if (texto.isEmpty())
        return false;
    try {
        const XmlDocPtr doc = LerXmlSeguroDoTexto(texto, erro);
        if (!doc)
            return false;
        // The document is freed when this function returns, so `ler` must copy what it needs and
        // keep no node pointer.
        return ler(doc.get(), xmlDocGetRootElement(doc.get()));
    } catch (const EZEDiException& e) {
        erro = e.Mensagem();
    } catch (const std::exception& e) {
        erro = QString::fromUtf8(e.what());
    }
    return false;
}

// The values at the head of every answer.
struct CabecalhoLido
{
    // References to the fields of the answer being read: the two answer classes have no common
    // base, so each passes its own members in a temporary.
    QString& versao;
    TpcnTipoAmbiente& tpAmb;
    QString& verAplic;
    int& cStat;
    QString& xMotivo;
    int& cUF;

    void ler(xmlNode* raiz) const
    {
        leitura::Atributo(raiz, "versao", versao);
        verAplic = leitura::Texto(raiz, "verAplic");
        tpAmb = leitura::Codigo(raiz, "tpAmb", &StrToTpAmb);
        cUF = leitura::Inteiro(raiz, "cUF");
        cStat = leitura::Inteiro(raiz, "cStat");
        xMotivo = leitura::Texto(raiz, "xMotivo");
    }
};

} // namespace

QString TConsSitMDFe(TpcnTipoAmbiente ambiente, const QString& chave, const QString& versao)
{
    return abertura("consSitMDFe", versao) + mensagem::Campo("tpAmb", mensagem::AmbienteTexto(ambiente)) +
           QStringLiteral("<xServ>CONSULTAR</xServ>") + mensagem::Campo("chMDFe", chave) +
           QStringLiteral("</consSitMDFe>");
}

QString TConsMDFeNaoEnc(TpcnTipoAmbiente ambiente, const QString& cnpjCpf, const QString& versao)
{
    const QString digitos = DigitosCNPJ(cnpjCpf); // an alphanumeric CNPJ keeps its letters
    // The length alone picks the tag: 14 characters go out as CNPJ, while 11, or any other length,
    // go out as CPF.
    return abertura("consMDFeNaoEnc", versao) + mensagem::Campo("tpAmb", mensagem::AmbienteTexto(ambiente)) +
           QStringLiteral("<xServ>CONSULTAR NÃO ENCERRADOS</xServ>") +
           mensagem::Campo(digitos.size() == 14 ? "CNPJ" : "CPF", digitos) +
           QStringLiteral("</consMDFeNaoEnc>");
}

bool TRetConsSitMDFe::LerXml()
{
    const bool lido = lerResposta(XmlRetorno, Erro, [this](xmlDoc* doc, xmlNode* raiz) {
        if (!raiz)
            return false;
        CabecalhoLido{versao, tpAmb, verAplic, cStat, xMotivo, cUF}.ler(raiz);
        chMDFe = leitura::Texto(raiz, "chMDFe");
        xmlNode* prot = leitura::Filho(raiz, "protMDFe");
        // Other statuses leave the protocol unread even when the node is present.
        if ((cStat == 100 || cStat == 101 || cStat == 132) && prot) {
            XMLprotMDFe = QString::fromUtf8(XmlDoNo(doc, prot));
            leitura::Protocolo(leitura::Filho(prot, "infProt"), protMDFe);
            if (xmlNode* infra = leitura::Filho(prot, "procInfraSA")) {
                procInfraSA.nProtDTe = leitura::Texto(infra, "nProtDTe");
                procInfraSA.dhProt = leitura::DataHora(infra, "dhProt");
            }
        }
        procEventoMDFe.Clear();
        // Each event is turned back into text and parsed again by the event reader, which expects
        // a whole message of its own. A throw here ends in lerResposta, which puts the event's
        // words in Erro.
        for (xmlNode* ev : leitura::Filhos(raiz, "procEventoMDFe")) {
            TRetEventoMDFe& r = procEventoMDFe.New().RetEventoMDFe;
            r.XmlRetorno = r.XML = QString::fromUtf8(XmlDoNo(doc, ev));
            // A damaged event inside the answer makes the whole answer unreadable.
            if (!r.LerXml())
                throw std::runtime_error(r.Erro.toStdString());
        }
        return true;
    });
    // The head is read before the events, so cStat may already hold 100 when a later event proves
    // damaged; it goes back to 0 here.
    if (!lido) {
        // What a reading cut half-way left is no status: never a processed manifest.
        cStat = 0;
        protMDFe.nProt.clear();
        protMDFe.cStat = 0;
        XMLprotMDFe.clear();
        procInfraSA = {};
        procEventoMDFe.Clear();
    }
    return lido;
}

bool TRetConsMDFeNaoEnc::LerXml()
{
    const bool ok = lerResposta(XmlRetorno, Erro, [this](xmlDoc*, xmlNode* raiz) {
        if (!raiz)
            return true;
        CabecalhoLido{versao, tpAmb, verAplic, cStat, xMotivo, cUF}.ler(raiz);
        // Emptied first, so reading a second answer with the same object does not add to the
        // earlier list.
        InfMDFe.Clear();
        for (xmlNode* inf : leitura::Filhos(raiz, "infMDFe")) {
            auto& i = InfMDFe.New();
            i.chMDFe = leitura::Texto(inf, "chMDFe");
            i.nProt = leitura::Texto(inf, "nProt");
        }
        return true;
    });
    if (!ok) {
        cStat = 0;
        InfMDFe.Clear();
    }
    return ok;
}

} // namespace mdfe
