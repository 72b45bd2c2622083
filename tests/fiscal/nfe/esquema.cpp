#include "esquema.h"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>

namespace esquema {

namespace {

void coletar(void* ctx, const char* fmt, ...)
{
    char buffer[2048];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    static_cast<std::string*>(ctx)->append(buffer);
}

xmlSchemaPtr carregar(Pacote pacote, bool proc)
{
    static std::mutex m;
    static std::map<std::pair<Pacote, bool>, xmlSchemaPtr> cache;
    std::lock_guard lock(m);
    if (auto it = cache.find({pacote, proc}); it != cache.end())
        return it->second;
    const std::string pasta = pacote == Pacote::Leiaute400 ? "/nfe-PL_009_V4/" : "/nfe-PL_010_V1.30/";
    const std::string arquivo =
        std::string(NFE_SCHEMA_DIR) + pasta + (proc ? "procNFe_v4.00.xsd" : "nfe_v4.00.xsd");
    xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(arquivo.c_str());
    xmlSchemaPtr s = xmlSchemaParse(ctx);
    xmlSchemaFreeParserCtxt(ctx);
    if (!s)
        throw std::runtime_error("Esquema não carregado: " + arquivo);
    cache[{pacote, proc}] = s;
    return s;
}

} // namespace

std::string Validar(const std::string& xml, Pacote pacote)
{
    xmlSchemaPtr s = carregar(pacote, xml.find("<nfeProc") != std::string::npos);
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET),
        &xmlFreeDoc);
    if (!doc)
        return "XML mal formado";
    std::string erros;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidErrors(v, coletar, coletar, &erros);
    const int r = xmlSchemaValidateDoc(v, doc.get());
    xmlSchemaFreeValidCtxt(v);
    return r == 0 ? std::string() : (erros.empty() ? "inválido" : erros);
}

std::string LerArquivo(const std::string& caminho)
{
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void GravarArquivo(const std::string& caminho, const std::string& texto)
{
    std::ofstream(caminho, std::ios::binary) << texto;
}

} // namespace esquema
