/*
 * Builds a TCTe's XML tree in one run: GerarXml settles the document kind, the layout version and
 * the access key, lets GrupoInfCTe write the body, then adds the QR text, the signature and the
 * protocol. The body's descriptions call back into the writer for the run's kind and version and
 * for shared field helpers, so those values must be set before the walk. The run also changes the
 * model it was given: key parts, missing countries and the signature's URI are stored there before
 * they are written.
 */
#include "fiscal/cte/xml/cte_xml_writer.h"

#include "fiscal/cte/xml/grupos_cte.h"
#include "fiscal/dfe/ibge.h"
#include "fiscal/dfe/validacoes.h"

#include <QString>

#include <cstdio>

namespace cte {

namespace {

// "4.00": the version attribute always with two places and a point.
std::string textoVersao(double versao)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", versao);
    return b;
}

// How one document kind is wrapped: the element around infCte, whether that element also carries
// versao, and the element that joins it to its protocol. infCte itself gets versao in every kind.
struct Raiz
{
    const char* documento;
    bool versaoNoDocumento;
    const char* processado;
};

Raiz raizDoModelo(TModeloCTe modelo)
{
    switch (modelo) {
    case moCTeOS:
        return {"CTeOS", true, "cteOSProc"};
    case moGTVe:
        return {"GTVe", true, "GTVeProc"};
    case moCTeSimp:
        return {"CTeSimp", false, "cteSimpProc"};
    default:
        return {"CTe", false, "cteProc"};
    }
}

// The two tests look at the same three fields, and neither is the negation of the other: a
// signature with a digest but no certificate is neither signed nor unsigned, so
// taSomenteSeAssinada and taSomenteParaNaoAssinada both leave it out.
bool assinada(const dfe::Assinatura& s)
{
    return !s.DigestValue.empty() && !s.SignatureValue.empty() && !s.X509Certificate.empty();
}
bool semAssinatura(const dfe::Assinatura& s)
{
    return s.DigestValue.empty() && s.SignatureValue.empty() && s.X509Certificate.empty();
}

} // namespace

TCTeXmlWriter::TCTeXmlWriter(TCTe& cte) : XmlCampos(Opcoes), CTe(cte) {}

std::string TCTeXmlWriter::ComFuso(const DataHora& d) const
{
    return dfe::DataHoraComOffset(d, CTe.ide.cUF, Opcoes.TimeZoneConf);
}

// The maximum itself is allowed: with maximo 10, ten entries pass and eleven raise the alert.
// mostrado only feeds the message, so the two must be changed together.
void TCTeXmlWriter::Limite(std::size_t quantos, std::size_t maximo, const char* mostrado, const char* id,
                           const char* tag, const char* descricao)
{
    if (quantos > maximo)
        wAlerta(id, tag,
                std::string("Número de ocorrências maior que o máximo permitido - Máximo ") + mostrado,
                descricao);
}

void TCTeXmlWriter::Invalido(bool invalido, const char* id, const char* tag, const char* descricao)
{
    if (invalido)
        wAlerta(id, tag, "Conteúdo inválido", descricao);
}

// Country 0 counts as foreign here, so ajustarPaises has to run before the body is written. The
// foreign values are set before the option is tested and match neither lookup below.
TCTeXmlWriter::Local TCTeXmlWriter::AjustarMunicipioUF(int cMun, const std::string& xMun,
                                                       const std::string& uf, int cPais) const
{
    Local l{cMun, xMun, uf};
    if (cPais != 1058) {
        l = {9999999, "EXTERIOR", "EX"};
    }
    if (!Opcoes.NormatizarMunicipios)
        return l;
    const QString tabela = QString::fromStdString(Opcoes.PathArquivoMunicipios);
    if (l.cMun == 0 && l.xMun != "EXTERIOR") {
        l.cMun = ObterCodigoMunicipio(QString::fromStdString(l.xMun), QString::fromStdString(l.UF), tabela);
    } else if (l.xMun.empty() && l.cMun != 9999999) {
        QString ufTabela;
        l.xMun = ObterNomeMunicipio(l.cMun, ufTabela, tabela, true).toStdString();
        l.UF = ufTabela.toStdString();
    }
    return l;
}

xmlNode* TCTeXmlWriter::GerarIE(const std::string& ie, const std::string& uf)
{
    const bool isento = dfe::Trim(ie) == "ISENTO";
    xmlNode* no = AddNode(tcStr, "#041", "IE", 0, 14, isento ? 1 : 0,
                          isento ? dfe::Trim(ie) : dfe::SomenteNumeros(ie), "Inscrição Estadual");
    if (Opcoes.ValidarInscricoes)
        Invalido(!dfe::ValidarIE(ie, uf), "#041", "IE", "Inscrição Estadual");
    return no;
}

xmlNode* TCTeXmlWriter::GerarCNPJCPF(const char* idCNPJ, const char* idCPF, const std::string& valor,
                                     int cPais)
{
    if (cPais == 1058)
        return AddNodeCNPJCPF(idCNPJ, idCPF, valor, true, true);
    return AddNodeCNPJ(idCNPJ, "00000000000000", 1058, true);
}

// The country decides how AjustarMunicipioUF and GerarCNPJCPF write a party; left at 0, a
// Brazilian one would come out as foreign. The issuer's address is not listed because its
// description uses Brazil without asking.
void TCTeXmlWriter::ajustarPaises()
{
    for (TEndereco* e : {&CTe.rem.enderReme, &CTe.exped.enderExped, &CTe.receb.enderReceb,
                         &CTe.dest.enderDest, &CTe.ide.toma4.enderToma, &CTe.toma.enderToma})
        if (e->cPais == 0)
            e->cPais = 1058;
}

bool TCTeXmlWriter::GerarXml()
{
    Reiniciar();
    bool ok = true;
    ModeloDF = StrToModeloCTe(ok, std::to_string(CTe.ide.mod));
    VersaoDF = DblToVersaoCTe(ok, CTe.infCte.versao);
    // The simplified kind is known by tpCTe, not by the model number, so it overrides what mod
    // gave.
    if (CTe.ide.tpCTe == tcSimplificado || CTe.ide.tpCTe == tcSimplificadoSubstituto)
        ModeloDF = moCTeSimp;

    // The access key; a code of 0 is drawn and kept in the model, so a second run keeps it.
    int cCT = CTe.ide.cCT;
    Chave = dfe::GerarChaveAcesso(CTe.ide.cUF, CTe.ide.dhEmi, CTe.Emit.CNPJCPF, CTe.ide.serie, CTe.ide.mod,
                                  TpEmisToStr(CTe.ide.tpEmis).toInt(), CTe.ide.nCT, cCT);
    CTe.infCte.Id = "CTe" + Chave;
    // The body writes cDV and cCT from the model, so both must match the key before GrupoInfCTe
    // runs.
    CTe.ide.cDV = dfe::ExtrairDigitoChaveAcesso(Chave);
    CTe.ide.cCT = dfe::ExtrairCodigoChaveAcesso(Chave);
    ajustarPaises();

    const Raiz raiz = raizDoModelo(ModeloDF);
    const std::string versao = textoVersao(CTe.infCte.versao);
    const bool processado = !CTe.protCTe.nProt.empty();

    xmlNode* documento = CreateElement(raiz.documento);
    xmlSetNs(documento, xmlNewNs(documento, dfe::X(NamespaceCTe), nullptr));
    if (raiz.versaoNoDocumento)
        SetAttribute(documento, "versao", versao);
    xmlNode* topo = documento;
    if (processado) {
        topo = CreateElement(raiz.processado);
        xmlSetNs(topo, xmlNewNs(topo, dfe::X(NamespaceCTe), nullptr));
        SetAttribute(topo, "versao", versao);
        // The document keeps its own declaration, as the authority's processed documents do.
        xmlAddChild(topo, documento);
    }
    xmlDocSetRootElement(this->documento(), topo);

    xmlNode* inf = GrupoInfCTe().Escrever(*this, CTe);
    SetAttribute(inf, "Id", CTe.infCte.Id);
    SetAttribute(inf, "versao", versao);
    Anexar(documento, inf);

    if (!CTe.infCTeSupl.qrCodCTe.empty()) {
        xmlNode* supl = CreateElement("infCTeSupl");
        // The wrapped text given to AddNode is 12 characters longer than the QR text (9 before, 3
        // after), beside the bounds 50 and 1000. The element's text is then replaced by a real
        // CDATA section, in which & needs no escaping.
        const std::string envolto = "<![CDATA[" + CTe.infCTeSupl.qrCodCTe + "]]>";
        xmlNode* qr = AddNode(tcStrRaw, "ZX02", "qrCodCTe", 50, 1000, 1, envolto,
                              "Texto com o QR-Code impresso no DACTE", false);
        if (qr) {
            xmlNodeSetContent(qr, nullptr);
            xmlAddChild(qr, xmlNewCDataBlock(this->documento(), dfe::X(CTe.infCTeSupl.qrCodCTe.c_str()),
                                             static_cast<int>(CTe.infCTeSupl.qrCodCTe.size())));
        }
        Anexar(supl, qr);
        Anexar(documento, supl);
    }

    bool assinar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case taSempre:
        assinar = true;
        break;
    case taNunca:
        break;
    case taSomenteSeAssinada:
        assinar = assinada(CTe.Signature);
        break;
    case taSomenteParaNaoAssinada:
        assinar = semAssinatura(CTe.Signature);
        break;
    }
    if (assinar) {
        // Id is "CTe" plus the key, so substr(3) yields the key alone. The URI has to be in the
        // model before the signature element is built from it.
        CTe.Signature.URI = "#CTe" + dfe::SomenteLetrasENumeros(CTe.infCte.Id.substr(3));
        Anexar(documento, dfe::GerarElementoSignature(this->documento(), CTe.Signature));
    }
    if (processado)
        Anexar(topo, gerarProtCTe());
    return true;
}

xmlNode* TCTeXmlWriter::gerarProtCTe()
{
    const auto& p = CTe.protCTe;
    xmlNode* prot = CreateElement("protCTe");
    SetAttribute(prot, "versao", textoVersao(CTe.infCte.versao));
    xmlNode* inf = CreateElement("infProt");
    Anexar(prot, inf);
    // These elements are made directly, without AddNode: no alert is raised here, and an empty
    // value still gives an empty element.
    auto campo = [&](const char* tag, const std::string& valor) {
        xmlNode* n = CreateElement(tag);
        if (!valor.empty())
            xmlAddChild(n, xmlNewDocText(documento(), dfe::X(valor.c_str())));
        Anexar(inf, n);
    };
    campo("tpAmb", TpAmbToStr(p.tpAmb).toStdString());
    campo("verAplic", p.verAplic);
    campo("chCTe", p.chCTe);
    campo("dhRecbto", p.dhRecbto.vazia() ? std::string() : ComFuso(p.dhRecbto));
    campo("nProt", p.nProt);
    campo("digVal", p.digVal);
    campo("cStat", std::to_string(p.cStat));
    campo("xMotivo", p.xMotivo);
    return prot;
}

} // namespace cte
