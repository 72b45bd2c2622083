#include "fiscal/dfe/leitura_xml.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace dfe::leitura {

namespace {

bool eElemento(xmlNode* n, const char* nome)
{
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}
// An element of the document: unqualified, in the default namespace, or in one of the fiscal
// portal's namespaces (NF-e, CT-e, ...) under any prefix (a schema-valid note may be written
// "nfe:infNFe", a transport document "cte:infCte").
bool daNota(xmlNode* n)
{
    static constexpr char portal[] = "http://www.portalfiscal.inf.br/";
    return !n->ns || !n->ns->prefix ||
           (n->ns->href &&
            std::strncmp(reinterpret_cast<const char*>(n->ns->href), portal, sizeof portal - 1) == 0);
}

std::string aparado(std::string s)
{
    const auto ini = s.find_first_not_of(" \t\r\n");
    if (ini == std::string::npos)
        return {};
    const auto fim = s.find_last_not_of(" \t\r\n");
    return s.substr(ini, fim - ini + 1);
}

std::string bruto(xmlNode* no)
{
    if (!no)
        return {};
    xmlChar* c = xmlNodeGetContent(no);
    std::string r = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return r;
}

} // namespace

xmlNode* Filho(xmlNode* pai, const char* nome)
{
    if (!pai)
        return nullptr;
    for (xmlNode* n = pai->children; n; n = n->next)
        if (eElemento(n, nome) && daNota(n))
            return n;
    return nullptr;
}

xmlNode* FilhoQualquerNs(xmlNode* pai, const char* nome)
{
    if (!pai)
        return nullptr;
    for (xmlNode* n = pai->children; n; n = n->next)
        if (eElemento(n, nome))
            return n;
    return nullptr;
}

std::vector<xmlNode*> Filhos(xmlNode* pai, const char* nome)
{
    std::vector<xmlNode*> r;
    if (pai)
        for (xmlNode* n = pai->children; n; n = n->next)
            if (eElemento(n, nome) && daNota(n))
                r.push_back(n);
    return r;
}

std::vector<xmlNode*> FilhosQualquerNs(xmlNode* pai, const char* nome)
{
    std::vector<xmlNode*> r;
    if (pai)
        for (xmlNode* n = pai->children; n; n = n->next)
            if (eElemento(n, nome))
                r.push_back(n);
    return r;
}

bool Atributo(xmlNode* no, const char* nome, std::string& valor)
{
    if (!no || !xmlHasProp(no, reinterpret_cast<const xmlChar*>(nome)))
        return false;
    xmlChar* v = xmlGetProp(no, reinterpret_cast<const xmlChar*>(nome));
    valor = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return true;
}

std::string Conteudo(xmlNode* no)
{
    return aparado(bruto(no));
}
std::string Str(xmlNode* pai, const char* tag)
{
    return Conteudo(Filho(pai, tag));
}
std::string StrBruto(xmlNode* pai, const char* tag)
{
    return bruto(Filho(pai, tag));
}

int Int(xmlNode* pai, const char* tag)
{
    const std::string t = Str(pai, tag);
    long long v = 0;
    bool algum = false;
    for (char c : t)
        if (c >= '0' && c <= '9') {
            v = v * 10 + (c - '0');
            algum = true;
            if (v > 2147483647LL)
                Falhar("Node <" + std::string(tag) + "> com conteúdo inválido. " + t);
        }
    return algum ? static_cast<int>(v) : 0;
}

Decimal Dec(xmlNode* pai, const char* tag, int casasGuardadas)
{
    const std::string t = Str(pai, tag);
    if (t.empty())
        return {};
    const auto d = Decimal::ler(t);
    if (!d)
        Falhar("Node <" + std::string(tag) + "> com conteúdo inválido. " + t);
    return casasGuardadas < Decimal::Casas ? d->arredondado(casasGuardadas) : *d;
}

DataHora Data(xmlNode* pai, const char* tag)
{
    const std::string t = Str(pai, tag);
    try {
        return DataHora::ler(t);
    } catch (const std::exception&) {
        Falhar("Node <" + std::string(tag) + "> com conteúdo inválido. " + t);
    }
}

std::string CNPJCPF(xmlNode* pai)
{
    const std::string cnpj = Str(pai, "CNPJ");
    return cnpj.empty() ? Str(pai, "CPF") : cnpj;
}

double Versao(const std::string& texto)
{
    std::string t = aparado(texto);
    std::ranges::replace(t, ',', '.');
    // Digits with at most one point: strtod alone also takes "nan", "inf", exponents and
    // hexadecimal, and a version of NaN would read the note by the oldest layout.
    const auto algarismo = [](char c) { return c >= '0' && c <= '9'; };
    const bool numero = std::ranges::any_of(t, algarismo) && std::ranges::count(t, '.') <= 1 &&
                        std::ranges::all_of(t, [&](char c) { return algarismo(c) || c == '.'; });
    if (!numero)
        Falhar("'" + texto + "' não é um valor numérico válido");
    return std::strtod(t.c_str(), nullptr);
}

void LerSignature(xmlNode* sig, Assinatura& s)
{
    xmlNode* info = FilhoQualquerNs(sig, "SignedInfo");
    xmlNode* ref = FilhoQualquerNs(info, "Reference");
    // Trimmed, as the element texts are: blanks or line breaks around the URI name the same
    // element, and the writer puts it back as read.
    std::string uri;
    if (Atributo(ref, "URI", uri))
        s.URI = aparado(uri);
    if (ref)
        s.DigestValue = Conteudo(FilhoQualquerNs(ref, "DigestValue"));
    s.SignatureValue = Conteudo(FilhoQualquerNs(sig, "SignatureValue"));
    if (xmlNode* x509 = FilhoQualquerNs(FilhoQualquerNs(sig, "KeyInfo"), "X509Data"))
        s.X509Certificate = Conteudo(FilhoQualquerNs(x509, "X509Certificate"));
}

} // namespace dfe::leitura
