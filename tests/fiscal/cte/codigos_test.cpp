// The CT-e code tables: codes both ways, the tables that differ from the plain rule, the printed
// texts, versions, models, services, schemas and event codes.
#include "fiscal/cte/model/conversao_cte.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/servicos_dfe.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <functional>
#include <memory>
#include <set>

using namespace cte;

namespace {

// Keeps the value beside the flag because a refused code still yields a usable-looking value: "5"
// reads as tsNormal with ok false, so neither half is enough on its own.
template <typename E> struct Leitura
{
    E valor;
    bool ok;
};

// E is deduced from the reader's signature, so one helper serves every enumeration.
template <typename E> Leitura<E> Ler(E (*f)(bool&, std::string_view), std::string_view texto)
{
    // Starts at true so that a refused code passes only if the reader itself clears the flag.
    // IdaEVolta starts from false and so proves the opposite, that an accepted code sets it.
    bool ok = true;
    const E v = f(ok, texto);
    return {v, ok};
}

} // namespace

TEST(CodigosCTe, LeiturasComOk)
{
    // Each case holds a closure returning bool because the enumerations differ from row to row,
    // and std::function hides the type so that they fit in one array.
    const struct
    {
        const char* caso;
        std::function<bool()> confere;
    } casos[] = {
        {"tpServ 5 não existe",
         [] {
             auto l = Ler(&StrToTpServ, "5");
             return l.valor == tsNormal && !l.ok;
         }},
        {"tpServ 9",
         [] {
             auto l = Ler(&StrToTpServ, "9");
             return l.valor == tsGTV && l.ok;
         }},
        {"direção em minúscula",
         [] {
             auto l = Ler(&StrToDirec, "s");
             return l.valor == drSul && l.ok;
         }},
        {"proprietário vazio",
         [] {
             // Empty text is refused here, with tpProprio as the fallback, while the fretamento
             // and CRT tables below accept it as their "none" value. The meaning of empty belongs
             // to each table.
             auto l = Ler(&StrToTpPropVeic, "");
             return l.valor == tpProprio && !l.ok;
         }},
        {"período -1",
         [] {
             // Minus one is a real code in this table, so it must come back with ok true rather
             // than as a failed reading.
             auto l = Ler(&StrToTpPer, "-1");
             return l.valor == tdNaoInformado && l.ok;
         }},
        {"hora -1",
         [] {
             auto l = Ler(&StrToTpHor, "-1");
             return l.valor == thNaoInformado && l.ok;
         }},
        {"fretamento vazio",
         [] {
             auto l = Ler(&StrToTpFretamento, "");
             return l.valor == tfNenhum && l.ok;
         }},
        {"CRT vazio",
         [] {
             auto l = Ler(&StrToCRT, "");
             return l.valor == crtNenhum && l.ok;
         }},
        {"modelo 57 é o CT-e",
         [] {
             auto l = Ler(&StrToModeloCTe, "57");
             return l.valor == moCTe && l.ok;
         }},
        {"modelo 67",
         [] {
             auto l = Ler(&StrToModeloCTe, "67");
             return l.valor == moCTeOS && l.ok;
         }},
        {"modelo 58 não existe",
         [] {
             // The fallback is moCTe, the same value that "57" gives, so only ok tells an unknown
             // model from a real one.
             auto l = Ler(&StrToModeloCTe, "58");
             return l.valor == moCTe && !l.ok;
         }},
        {"manuseio de um dígito",
         [] {
             // This table wants two digits. The refused "1" still falls back to im01, so code that
             // looked at the value alone would take it for a correct reading.
             auto l = Ler(&StrToCInfManu, "1");
             return l.valor == im01 && !l.ok;
         }},
        {"manuseio 15",
         [] {
             auto l = Ler(&StrToCInfManu, "15");
             return l.valor == im15 && l.ok;
         }},
        {"serviço em minúsculas",
         [] {
             // Service names match whatever their letter case.
             auto l = Ler(&StrToServicoCTe, "cterecepcaoos");
             return l.valor == scRecepcaoOS && l.ok;
         }},
        {"endereço do QR code não é serviço",
         [] {
             auto l = Ler(&StrToServicoCTe, "URL-QRCode");
             return l.valor == scRecepcao && !l.ok;
         }},
        {"versão 3.00",
         [] {
             auto l = Ler(&StrToVersaoCTe, "3.00");
             return l.valor == ve300 && l.ok;
         }},
        {"documento anterior 13",
         [] {
             auto l = Ler(&StrToTpDocAnt, "13");
             return l.valor == daBL && l.ok;
         }},
        {"documento anterior 14 não existe",
         [] {
             auto l = Ler(&StrToTpDocAnt, "14");
             return l.valor == daCTRC && !l.ok;
         }},
        {"espaços não são aparados",
         [] {
             // Only the exact text matches, so a caller holding padded text has to trim it before
             // reading.
             auto l = Ler(&StrToTpCT, " 1");
             return l.valor == tcNormal && !l.ok;
         }},
    };
    // The case name is streamed because the closure reduces everything to one bool, and a failure
    // would otherwise not say which row broke.
    for (const auto& c : casos)
        EXPECT_TRUE(c.confere()) << c.caso;
}

TEST(CodigosCTe, Escritas)
{
    // Some rows pin writings that do not read back. moCTeSimp writes "57", which reads as moCTe,
    // and only the prefix separates the two. CInfManuToStr writes "9" for im09 and nothing for
    // im10, while CInfManuDoisDigitos gives "10". The modal value 9, forced in by a cast, gives
    // empty text instead of some version.
    const struct
    {
        // Both texts are filled in while the array is built, so every conversion has run before
        // the first comparison.
        std::string obtido, esperado;
    } casos[] = {
        {TpServToStr(tsTranspPessoas), "6"},
        {TpPerToStr(tdNaoInformado), "-1"},
        {ModeloCTeToStr(moCTeSimp), "57"},
        {ModeloCTeToStr(moGTVe), "64"},
        {ModeloCTeToPrefixo(moCTeSimp), "CTeSimp"},
        {ModeloCTeToPrefixo(moCTe), "CTe"},
        {CInfManuToStr(im10), ""},
        {CInfManuToStr(im09), "9"},
        {CInfManuToStr(im99), "99"},
        {CInfManuDoisDigitos(im10), "10"},
        {ServicoCTeToStr(scURLQRCode), ""},
        {ServicoCTeToStr(scRecepcaoSimp), "CTeRecepcaoSimp"},
        {SchemaCTeToStr(schevCancCTe), "evCancCTe"},
        {SchemaCTeToStr(ServicoCTeToSchema(scRecepcaoSinc)), "CTe"},
        {SchemaDoServico("CTeConsultaProtocolo"), "consSitCTe"},
        {SchemaDoServico("URL-ConsultaCTe"), ""},
        {VersaoModalCTe(ve300, mdDutoviario), "3.00"},
        {VersaoModalCTe(ve400, static_cast<TpcnTpModal>(9)), ""},
        {ClassDutoToStr(cdNenhum), ""},
        {TpCTToStrText(tcAnulacao), "ANULAÇÃO"},
        {TpServToStrText(tsIntermediario), "REDESP. INTERMEDIÁRIO"},
        {TpTomadorToStrText(tmDestinatario), "DESTINATARIO"},
        {TpforPagToStrText(fpAPagar), "A PAGAR"},
        {TpRspSeguroToStrText(rsTomadorServico), "TOMADOR SERVICO"},
        {TpMotivoToDesc(tmNaoEncontrado), "Não Encontrado"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}

TEST(CodigosCTe, Versoes)
{
    // One flag is carried through both readings on purpose: it starts false, so 3 must set it, and
    // it is then true, so 3.1 must clear it.
    bool ok = false;
    EXPECT_EQ(DblToVersaoCTe(ok, 3), ve300);
    EXPECT_TRUE(ok);
    // An unknown number falls back to ve200, not to the nearest version, so the caller has to look
    // at ok before using the result.
    EXPECT_EQ(DblToVersaoCTe(ok, 3.1), ve200);
    EXPECT_FALSE(ok);
    EXPECT_DOUBLE_EQ(VersaoCTeToDbl(ve400), 4);
}

// The pipeline tables read exactly and refuse what they do not know.
TEST(CodigosCTe, DutoRecusaCodigoDesconhecido)
{
    // These readers have no ok parameter and report an unknown code by throwing. Empty text is
    // still a valid class, and ClassDutoToStr writes cdNenhum back as empty.
    EXPECT_EQ(StrToClassDuto(""), cdNenhum);
    EXPECT_EQ(StrToTpContratacao("0"), tcPontoAPonto);
    EXPECT_EQ(StrToTpContratacao("2"), tcCapacidadeSaida);
    EXPECT_THROW(StrToTpContratacao("3"), EZEDiException);
    // EXPECT_THROW cannot look at the message, hence the explicit try. ADD_FAILURE covers the path
    // where nothing is thrown. The text must name both the type and the refused code.
    try {
        StrToClassDuto("4");
        ADD_FAILURE() << "aceitou";
    } catch (const EZEDiException& e) {
        EXPECT_EQ(e.Mensagem().toStdString(), "Valor string inválido para TclassDuto: 4");
    }
    EXPECT_THROW(StrToTpContratacao("a"), EZEDiException);
}

TEST(CodigosCTe, EventosDoCTe)
{
    // The flag is false after the unmapped 110112, so the first code of the loop has to set it.
    bool ok = false;
    EXPECT_EQ(StrToTpEventoCTe(ok, "110112"), evNaoMapeado);
    EXPECT_FALSE(ok);
    for (const char* codigo : {"110110", "110111", "110113", "110160", "110170", "110180", "110181", "610110",
                               "310610", "310611", "610111", "110190", "110191", "510630"}) {
        const TpcnTpEvento e = StrToTpEventoCTe(ok, codigo);
        EXPECT_TRUE(ok) << codigo;
        // Writing the value back also proves that no two of these codes share a value, since a
        // shared value could write only one of them.
        EXPECT_EQ(TpEventoToStr(e).toStdString(), codigo);
        // The common layer reads distributed CT-e events through this table.
        EXPECT_EQ(StrToTpEventoDFe(ok, codigo, "CTe"), e);
    }
}

namespace {

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// Gives a null document when the file cannot be opened or parsed. The caller turns that into an
// empty set of codes, which the test reports as a failure.
Documento AbrirEsquema(const std::string& arquivo)
{
    const QString caminho =
        QDir(PastaSchemasInstalados()).filePath(QStringLiteral("cte/v4_0/") + QString::fromStdString(arquivo));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {nullptr, &xmlFreeDoc};
    const QByteArray texto = f.readAll();
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network while it parses.
    return {xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET), &xmlFreeDoc};
}

// Returns the text of each node the path selects. A relative path starts at contexto, or at the
// root element when that is null; a path beginning with // searches the whole document either way.
std::vector<std::string> Valores(xmlDoc* doc, xmlNode* contexto, const std::string& caminho)
{
    std::vector<std::string> r;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(doc),
                                                                          &xmlXPathFreeContext);
    // XPath does not take prefixes from the document, so without this registration every xs: path
    // would fail to evaluate and the result would be empty.
    xmlXPathRegisterNs(ctx.get(), BAD_CAST "xs", BAD_CAST "http://www.w3.org/2001/XMLSchema");
    ctx->node = contexto ? contexto : xmlDocGetRootElement(doc);
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> obj(
        xmlXPathEvalExpression(BAD_CAST caminho.c_str(), ctx.get()), &xmlXPathFreeObject);
    // The object is null when the expression fails, and the node set can be null when nothing
    // matches; both end as an empty list.
    if (obj && obj->nodesetval)
        for (int i = 0; i < obj->nodesetval->nodeNr; ++i) {
            // xmlNodeGetContent returns a fresh copy that the caller owns, hence the xmlFree after
            // the text is copied into the vector.
            xmlChar* v = xmlNodeGetContent(obj->nodesetval->nodeTab[i]);
            r.emplace_back(reinterpret_cast<const char*>(v));
            xmlFree(v);
        }
    return r;
}

// The pointers returned belong to doc and are valid only while it lives; freeing the XPath object
// releases the list, not the nodes. No context node is set here, so the path must be absolute.
std::vector<xmlNode*> Nos(xmlDoc* doc, const std::string& caminho)
{
    std::vector<xmlNode*> r;
    std::unique_ptr<xmlXPathContext, decltype(&xmlXPathFreeContext)> ctx(xmlXPathNewContext(doc),
                                                                          &xmlXPathFreeContext);
    xmlXPathRegisterNs(ctx.get(), BAD_CAST "xs", BAD_CAST "http://www.w3.org/2001/XMLSchema");
    std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> obj(
        xmlXPathEvalExpression(BAD_CAST caminho.c_str(), ctx.get()), &xmlXPathFreeObject);
    if (obj && obj->nodesetval)
        for (int i = 0; i < obj->nodesetval->nodeNr; ++i)
            r.push_back(obj->nodesetval->nodeTab[i]);
    return r;
}

// The codes the official schema allows for an element inside a group: its own enumeration, or
// the enumeration of the named type it takes (looked up in the file and in the shared types).
std::set<std::string> CodigosDoEsquema(const std::string& arquivo, const std::string& grupo,
                                       const std::string& elemento)
{
    std::set<std::string> codigos;
    const Documento doc = AbrirEsquema(arquivo);
    const Documento basico = AbrirEsquema("cteTiposBasico_v4.00.xsd");
    const Documento geral = AbrirEsquema("tiposGeralCTe_v4.00.xsd");
    // All three documents are required, because a named type may be declared in any of them and a
    // partial search could lose codes unnoticed.
    if (!doc || !basico || !geral)
        return codigos;
    // The group is an enclosing element at any depth, and several places may match. The result is
    // the union of the codes allowed in all of them.
    for (xmlNode* no : Nos(doc.get(), "//xs:element[@name='" + grupo + "']//xs:element[@name='" + elemento + "']")) {
        auto proprios = Valores(doc.get(), no, "xs:simpleType/xs:restriction/xs:enumeration/@value");
        // The named type is followed only when the element lists no values of its own.
        if (proprios.empty())
            for (std::string tipo : Valores(doc.get(), no, "@type | xs:simpleType/xs:restriction/@base")) {
                // Drops the namespace prefix: "xs:string" becomes "string". Without a colon, find
                // gives npos, and npos + 1 wraps to 0, so the whole name is kept.
                tipo = tipo.substr(tipo.find(':') + 1);
                // When arquivo is itself one of the shared files it is searched twice; the set
                // absorbs the repeated codes.
                for (xmlDoc* d : {doc.get(), basico.get(), geral.get()})
                    for (const auto& v : Valores(d, nullptr,
                                                 "//xs:simpleType[@name='" + tipo + "']//xs:enumeration/@value"))
                        proprios.push_back(v);
            }
        codigos.insert(proprios.begin(), proprios.end());
    }
    return codigos;
}

// Reads the code and writes the value back; a code the table does not take gives a marker.
template <typename E> std::function<std::string(const std::string&)> IdaEVolta(E (*ler)(bool&, std::string_view),
                                                                              std::string (*escrever)(E))
{
    // The function pointers are captured by value, so the closure stays valid after this call
    // returns. It also hides E, which lets readers of different enumerations share one table.
    return [ler, escrever](const std::string& codigo) {
        bool ok = false;
        const E v = ler(ok, codigo);
        // The marker can never equal a schema code, so a refused code fails the comparison and
        // shows up in its message, even where the fallback value would have written something
        // plausible.
        return ok ? escrever(v) : std::string("<não lido>");
    };
}

template <typename E> std::function<std::string(const std::string&)> IdaEVoltaExata(E (*ler)(std::string_view),
                                                                                   std::string (*escrever)(E))
{
    // The counterpart for readers that throw. Catching here turns a refusal into one failed
    // comparison, so the remaining codes and fields are still checked.
    return [ler, escrever](const std::string& codigo) {
        try {
            return escrever(ler(codigo));
        } catch (const EZEDiException&) {
            return std::string("<recusado>");
        }
    };
}

} // namespace

// Every code that the official 4.00 schemas allow for an enumerated field reads as a value of its
// table with `ok`, and that value writes the same code back: a table that misses a code, shifts
// one, or writes another cannot pass. Codes of the older layouts (absent from 4.00) are the
// other cases' business.
TEST(CodigosCTe, CadaCodigoDosEsquemasLidoEEscritoDeVolta)
{
    // One table of the library may appear under several groups or files, as toma does, because
    // each place can allow a different subset of codes. cInfManu is paired with
    // CInfManuDoisDigitos because its reader takes two digits, which CInfManuToStr does not write
    // for im09.
    const struct
    {
        const char *arquivo, *grupo, *elemento;
        std::function<std::string(const std::string&)> idaEVolta;
    } casos[] = {
        {"cteTiposBasico_v4.00.xsd", "infNF", "mod", IdaEVolta(&StrToModNF, &ModNFToStr)},
        {"cteTiposBasico_v4.00.xsd", "ide", "mod", IdaEVolta(&StrToModeloCTe, &ModeloCTeToStr)},
        {"cteTiposBasico_v4.00.xsd", "ide", "tpCTe", IdaEVolta(&StrToTpCT, &TpCTToStr)},
        {"cteTiposBasico_v4.00.xsd", "ide", "tpServ", IdaEVolta(&StrToTpServ, &TpServToStr)},
        {"cteTiposBasico_v4.00.xsd", "ide", "retira", IdaEVolta(&StrToRetira, &RetiraToStr)},
        {"cteTiposBasico_v4.00.xsd", "toma3", "toma", IdaEVolta(&StrToTpTomador, &TpTomadorToStr)},
        {"cteTiposBasico_v4.00.xsd", "toma4", "toma", IdaEVolta(&StrToTpTomador, &TpTomadorToStr)},
        {"cteTiposBasico_v4.00.xsd", "toma", "toma", IdaEVolta(&StrToTpTomador, &TpTomadorToStr)},
        {"evEPECCTe_v4.00.xsd", "toma4", "toma", IdaEVolta(&StrToTpTomador, &TpTomadorToStr)},
        {"cteModalAquaviario_v4.00.xsd", "aquav", "direc", IdaEVolta(&StrToDirec, &DirecToStr)},
        {"cteModalFerroviario_v4.00.xsd", "ferrov", "tpTraf", IdaEVolta(&StrToTpTraf, &TpTrafToStr)},
        {"cteModalFerroviario_v4.00.xsd", "trafMut", "respFat", IdaEVolta(&StrToRespFat, &RespFatToStr)},
        {"cteModalFerroviario_v4.00.xsd", "trafMut", "ferrEmi", IdaEVolta(&StrToRespFat, &RespFatToStr)},
        {"cteTiposBasico_v4.00.xsd", "Entrega", "tpPer", IdaEVolta(&StrToTpPer, &TpPerToStr)},
        {"cteTiposBasico_v4.00.xsd", "Entrega", "tpHor", IdaEVolta(&StrToTpHor, &TpHorToStr)},
        {"cteTiposBasico_v4.00.xsd", "infOutros", "tpDoc", IdaEVolta(&StrToTpDocOutros, &TpDocOutrosToStr)},
        {"cteTiposBasico_v4.00.xsd", "idDocAntPap", "tpDoc", IdaEVolta(&StrToTpDocAnt, &TpDocAntToStr)},
        {"cteMultiModal_v4.00.xsd", "multimodal", "indNegociavel",
         IdaEVolta(&StrToIndNegociavel, &IndNegociavelToStr)},
        {"cteTiposBasico_v4.00.xsd", "infEspecie", "tpEspecie", IdaEVolta(&StrToTpEspecie, &TpEspecieToStr)},
        {"evGTV_v4.00.xsd", "infEspecie", "tpEspecie", IdaEVolta(&StrToTpEspecie, &TpEspecieToStr)},
        {"cteTiposBasico_v4.00.xsd", "infEspecie", "tpNumerario",
         IdaEVolta(&StrToTpNumerario, &TpNumerarioToStr)},
        {"cteTiposBasico_v4.00.xsd", "seg", "respSeg", IdaEVolta(&StrToTpRspSeguro, &TpRspSeguroToStr)},
        {"cteModalAereo_v4.00.xsd", "natCarga", "cInfManu", IdaEVolta(&StrToCInfManu, &CInfManuDoisDigitos)},
        {"cteModalAereo_v4.00.xsd", "infTotAP", "uniAP", IdaEVolta(&StrToUniAP, &UniAPToStr)},
        {"cteModalRodoviarioOS_v4.00.xsd", "infFretamento", "tpFretamento",
         IdaEVolta(&StrToTpFretamento, &TpFretamentoToStr)},
        {"cteTiposBasico_v4.00.xsd", "Comp", "tpComp", IdaEVolta(&StrToTpComp, &TpCompToStr)},
        {"cteTiposBasico_v4.00.xsd", "emit", "CRT", IdaEVolta(&StrToCRT, &CRTToStr)},
        {"evIECTe_v4.00.xsd", "evIECTe", "tpMotivo", IdaEVolta(&StrToTpMotivo, &TpMotivoToStr)},
        {"cteTiposBasico_v4.00.xsd", "infDocAnt", "tpPrest", IdaEVolta(&StrToTpPrest, &TpPrestToStr)},
        {"cteModalDutoviario_v4.00.xsd", "duto", "classDuto", IdaEVoltaExata(&StrToClassDuto, &ClassDutoToStr)},
        {"cteModalDutoviario_v4.00.xsd", "duto", "tpContratacao",
         IdaEVoltaExata(&StrToTpContratacao, &TpContratacaoToStr)},
    };
    for (const auto& c : casos) {
        const auto codigos = CodigosDoEsquema(c.arquivo, c.grupo, c.elemento);
        // With an empty set the loop below would compare nothing and pass. This check makes a
        // schema that did not load, or a group or element name that matches nothing, fail visibly.
        EXPECT_FALSE(codigos.empty()) << c.arquivo << " " << c.grupo << "/" << c.elemento;
        for (const std::string& codigo : codigos)
            EXPECT_EQ(c.idaEVolta(codigo), codigo) << c.grupo << "/" << c.elemento;
    }
}
