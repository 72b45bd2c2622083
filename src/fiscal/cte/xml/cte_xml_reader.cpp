#include "fiscal/cte/xml/cte_xml_reader.h"

#include "fiscal/cte/xml/grupos_cte.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_seguro.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace cte {

using namespace dfe::leitura;

namespace {

// CFOP, model and series are whole numbers as written; anything else is a conversion error.
int lerInteiro(xmlNode* ide, const char* tag)
{
    const std::string t = Str(ide, tag);
    if (t.empty())
        return 0;
    char* fim = nullptr;
    const long v = std::strtol(t.c_str(), &fim, 10);
    if (*fim != '\0' || v > 2147483647L || v < -2147483647L)
        dfe::Falhar("'" + t + "' não é um valor inteiro válido");
    return static_cast<int>(v);
}

struct Processado
{
    const char* raiz;
    const char* documento;
};
constexpr Processado processados[] = {
    {"cteProc", "CTe"}, {"cteOSProc", "CTeOS"}, {"cteSimpProc", "CTeSimp"}, {"GTVeProc", "GTVe"}};

void lerProtocolo(xmlNode* prot, TProcCTe& p)
{
    xmlNode* inf = Filho(prot, "infProt");
    if (!inf)
        return;
    const std::string amb = Str(inf, "tpAmb");
    bool ok = true;
    p.tpAmb = StrToTpAmb(ok, QString::fromStdString(amb));
    if (!ok && !amb.empty())
        dfe::Falhar("Node <tpAmb> com conteúdo inválido. " + amb);
    p.verAplic = Str(inf, "verAplic");
    p.chCTe = Str(inf, "chCTe");
    p.dhRecbto = Data(inf, "dhRecbto");
    p.nProt = Str(inf, "nProt");
    p.digVal = Str(inf, "digVal");
    p.cStat = Int(inf, "cStat");
    p.xMotivo = Str(inf, "xMotivo");
    // The authority's message to the taxpayer: in the infFisco beside the group (where the layout
    // and the processed document put it), or inside it; an older form holds it loose in the group.
    xmlNode* fisco = Filho(prot, "infFisco");
    if (!fisco)
        fisco = Filho(inf, "infFisco");
    p.cMsg = Int(fisco ? fisco : inf, "cMsg");
    p.xMsg = Str(fisco ? fisco : inf, "xMsg");
}

} // namespace

bool TCTeXmlReader::LerXml()
{
    if (!CTe)
        dfe::Falhar("Destino não informado, informe a classe [TCTe] de destino.");
    if (TextoXml.empty())
        dfe::Falhar("Arquivo Xml do CTe não carregado.");
    QString erro;
    const ::XmlDocPtr doc = LerXmlSeguro(QByteArray::fromStdString(TextoXml), erro);
    if (!doc)
        dfe::Falhar(erro.trimmed().toStdString());

    // Everything is read into a model of its own, which replaces the target only at the end.
    auto lido = std::make_unique<TCTe>();
    xmlNode* raiz = xmlDocGetRootElement(doc.get());
    xmlNode* documento = raiz;
    for (const auto& p : processados)
        if (raiz && std::strcmp(reinterpret_cast<const char*>(raiz->name), p.raiz) == 0) {
            if (xmlNode* prot = Filho(raiz, "protCTe"))
                lerProtocolo(prot, lido->protCTe);
            documento = Filho(raiz, p.documento);
            break;
        }
    xmlNode* inf = documento ? Filho(documento, "infCte") : nullptr;
    if (!inf)
        dfe::Falhar("Arquivo Xml incorreto.");
    std::string valor;
    if (!Atributo(inf, "Id", valor))
        dfe::Falhar("Não encontrei o atributo: Id.");
    lido->infCte.Id = valor;
    if (!Atributo(inf, "versao", valor))
        dfe::Falhar("Não encontrei o atributo: versão.");
    lido->infCte.versao = Versao(valor);
    // The numbers of the identification the key is made of are read as whole numbers.
    if (xmlNode* ide = Filho(inf, "ide")) {
        lerInteiro(ide, "CFOP");
        lerInteiro(ide, "mod");
        lerInteiro(ide, "serie");
    }

    GrupoInfCTe().Ler(inf, *lido);

    if (xmlNode* supl = Filho(documento, "infCTeSupl")) {
        std::string qr = StrBruto(supl, "qrCodCTe");
        // A text that kept its wrapper as characters loses it.
        if (const auto i = qr.find("<![CDATA["); i != std::string::npos)
            qr.erase(i, 9);
        if (const auto i = qr.find("]]>"); i != std::string::npos)
            qr.erase(i, 3);
        lido->infCTeSupl.qrCodCTe = dfe::Trim(qr);
    }
    if (xmlNode* sig = FilhoQualquerNs(documento, "Signature"))
        LerSignature(sig, lido->Signature);

    *CTe = std::move(*lido);
    return true;
}

} // namespace cte
