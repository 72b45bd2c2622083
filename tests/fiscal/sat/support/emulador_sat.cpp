// A SAT device of our own, loaded by path as a maker's library would be. It answers each of the
// sixteen functions in the device's "session|code|..." layout: a sale becomes an authorised CF-e
// built from the input (numbered, computed, keyed and signed with a test key), a cancellation of
// the last sale its authorised cancellation; it refuses a wrong activation code and bad content.
// The tests switch it into misbehaving modes through EmuladorSatConfigurar (short or malformed
// answers, a foreign session and its recovery, a lost session, a sale signed whose reply never
// comes until the test lets it go) and read back the arguments of the last call through
// EmuladorSatUltimaChamada.

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// C linkage keeps the names plain, so dlsym finds them as written, and default visibility keeps
// them exported even in a build that hides its symbols.
#define EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

// What the device remembers between calls. The defaults are also the state after "reiniciar",
// which assigns a new Estado over the old one, so a field added here is reset without further
// code.
struct Estado
{
    std::string codigo = "12345678";
    std::string modo; // "", "curta", "malformada", "sem_barras", "sessao_estranha", "sessao_estranha_sempre",
                      // "sessao_perdida", "recusa", "mudo", "excecao",
                      // "consulta_muda"
    std::string cnpjEmitente = "11222333000181";
    // The last number given. Sales and cancellations draw from the same count, and a sale refused
    // for its payment gives its number back.
    int nCFe = 0;
    std::map<int, std::string> respostas; // session -> the answer it got
    std::string ultimaChamada;
    int ultimaSessao = -1;   // the session number the last call came with
    std::string ultimaChave; // "CFe" + key of the last sale
    std::string ultimoCFe;   // its XML
    std::string ultimoTotal;
    // Set by BloquearSAT and cleared by DesbloquearSAT; while it is on, sales are refused with
    // 06006 and the last field of the operational status reads "2".
    bool bloqueado = false;
};

// The state is reached with trava() held, since the engine may call from several threads while a
// test reads or changes it.
Estado& estado()
{
    static Estado e;
    return e;
}

// The misbehaviours switched on, as a comma-separated list.
bool modo(const char* nome)
{
    // Whole entries are compared, so "sessao_estranha" does not answer for
    // "sessao_estranha_sempre". With "mudo,curta" the first turn compares the 4 letters from 0 and
    // the second starts at 5, after the comma. An empty list gives one empty entry, which matches
    // no name.
    const std::string& m = estado().modo;
    size_t inicio = 0;
    while (inicio <= m.size()) {
        const size_t fim = m.find(',', inicio);
        if (m.compare(inicio, (fim == std::string::npos ? m.size() : fim) - inicio, nome) == 0)
            return true;
        if (fim == std::string::npos)
            break;
        inicio = fim + 1;
    }
    return false;
}

// Guards estado(). Held replies have a lock of their own, g_travaMudo, so that a caller kept
// waiting does not stop the other functions. Where both are taken, in reter(), this one comes
// first.
std::mutex& trava()
{
    static std::mutex m;
    return m;
}

// The text behind the pointers handed to callers, one buffer per thread. A pointer is good until
// the same thread calls into the library again or ends; calls from other threads leave it alone.
thread_local std::string g_resposta;

// The end of each thread that called into the device, as a maker's library sees it: its thread
// data is destroyed then. With "fim_lento" that end takes a while, as in a library that closes its
// port there; the tests count the ends to know that no caller's thread is still running.
std::atomic<int> g_linhasEncerradas{0};
// Atomic because ending threads read it without taking trava().
std::atomic<bool> g_fimLento{false};

// Its destructor runs when the thread ends, which is how the end gets counted. A thread that used
// just the control functions may own one as well, as the thread's objects may be set up together,
// so only those marked by registrar() count.
struct FimDaLinha
{
    bool chamou = false;
    ~FimDaLinha()
    {
        if (!chamou)
            return;
        if (g_fimLento)
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // Counted after the pause, so a test that sees the number rise knows the slow part of that
        // end is over.
        ++g_linhasEncerradas;
    }
};
thread_local FimDaLinha g_fimDaLinha;

// "mudo": a sale is signed and recorded under its session, but its reply is held back until the
// test says "liberar" (or "reiniciar"), as a device whose answer is lost on the cable. What
// "liberar" lets go stays let go until the next "modo" or "reiniciar": the caller's thread of a
// command that gave up at its limit may reach the device only after the test said it (a loaded
// machine runs it late), and must not be held then with nothing left to release it.
std::mutex g_travaMudo;
// Serves two waits: held callers wait for g_liberado, and liberarRetidas() waits for g_retidas to
// reach zero. Waking a single waiter could wake the wrong side, hence notify_all in both places.
std::condition_variable g_mudo;
bool g_liberado = false;
// Replies counted as held, from reter() until they leave reterResposta(). Each count needs its
// matching departure, or liberarRetidas() would wait for ever.
int g_retidas = 0;

// Counted when the device decides to hold the reply, so "liberar" also waits for a caller that
// has not reached the hold yet (a slow signature) instead of missing it and leaving it held.
bool reter()
{
    // Answers true so it can stand after the mode test in an "and": the count goes up when the
    // mode is on and is untouched otherwise.
    const std::lock_guard<std::mutex> l(g_travaMudo);
    ++g_retidas;
    return true;
}

// Called after reter() and with trava() already released, so the device goes on serving other
// threads, including a query for the very session whose reply is held. When the replies were let
// go beforehand it passes straight through.
void reterResposta()
{
    std::unique_lock<std::mutex> l(g_travaMudo);
    g_mudo.wait(l, [] { return g_liberado; });
    --g_retidas;
    g_mudo.notify_all();
}

// Lets every held reply go, and any held later, and waits until each held one has left the device.
void liberarRetidas()
{
    // The wait gives the lock up while it sleeps, which lets the held callers take it to lower the
    // count.
    std::unique_lock<std::mutex> l(g_travaMudo);
    g_liberado = true;
    g_mudo.notify_all();
    g_mudo.wait(l, [] { return g_retidas == 0; });
}

// Holds the replies again from now on.
void voltarAReter()
{
    // Replies already held stay held; this changes what happens to the callers that arrive from
    // now on.
    const std::lock_guard<std::mutex> l(g_travaMudo);
    g_liberado = false;
}

// Leaves the answer in the thread's buffer and returns a pointer into it. The copy kept under the
// session is made before the number is changed, so ConsultarNumeroSessao can still find the right
// one. A second call with the same session replaces the first answer.
const char* responder(int sessao, std::string texto)
{
    Estado& e = estado();
    e.respostas[sessao] = texto;
    if (modo("sessao_estranha") || modo("sessao_estranha_sempre")) {
        // The device answers with another session's number; the real answer stays recorded.
        const auto barra = texto.find('|');
        // Session 5 turns "5|06000|..." into "6|06000|...". The text must have a bar, since what
        // comes after the session is cut from there.
        texto = std::to_string(sessao + 1) + texto.substr(barra);
    }
    g_resposta = std::move(texto);
    return g_resposta.c_str();
}

// Empty fields keep their bars, because the reader goes by position: {"5", "", "x"} gives "5||x".
// Nothing is escaped, so a bar inside a field would shift the ones after it.
std::string campos(std::initializer_list<std::string> lista)
{
    std::string r;
    bool primeiro = true;
    for (const auto& c : lista) {
        if (!primeiro)
            r += '|';
        r += c;
        primeiro = false;
    }
    return r;
}

std::string base64(const std::string& dados)
{
    // Four letters for each started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes at the end. The 32 bytes of a SHA-256 take 44 letters in a buffer of
    // 45; the resize drops the NUL.
    std::string r(4 * ((dados.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(r.data()),
                                  reinterpret_cast<const unsigned char*>(dados.data()), int(dados.size()));
    r.resize(size_t(n));
    return r;
}

std::string sha256Base64(const std::string& dados)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(dados.data(), dados.size(), md, &n, EVP_sha256(), nullptr);
    return base64(std::string(reinterpret_cast<char*>(md), n));
}

// The test key and its self-signed certificate, made once.
struct Chave
{
    EVP_PKEY* chave = nullptr;
    std::string certificado;
};

// Making an RSA key is slow, so the first signature pays for it and later ones reuse it. The
// certificate is kept ready in Base64 of its DER form, as the KeyInfo block takes it.
Chave& chaveTeste()
{
    static Chave c = [] {
        Chave r;
        r.chave = EVP_RSA_gen(2048);
        X509* x = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        X509_gmtime_adj(X509_getm_notBefore(x), 0);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600L * 24 * 365);
        // The certificate takes its own reference to the key, so freeing it below leaves r.chave
        // usable.
        X509_set_pubkey(x, r.chave);
        X509_NAME* nome = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("SAT TESTE"), -1, -1, 0);
        // Issuer and subject are the same name and the key signs its own certificate, which makes
        // it self-signed. The signature comes after every field has been set, since it covers
        // them.
        X509_set_issuer_name(x, nome);
        X509_sign(x, r.chave, EVP_sha256());
        unsigned char* der = nullptr;
        // Given a null pointer, i2d_X509 allocates the buffer itself, and OPENSSL_free must give
        // it back once it has been copied.
        const int n = i2d_X509(x, &der);
        r.certificado = base64(std::string(reinterpret_cast<char*>(der), size_t(n)));
        OPENSSL_free(der);
        X509_free(x);
        return r;
    }();
    return c;
}

std::string assinar(const std::string& dados)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, chaveTeste().chave);
    size_t n = 0;
    // Asked twice: without a buffer it tells the largest size, with one it writes the signature
    // and sets n to the real length. The 2048-bit key gives 256 bytes, 344 letters in Base64.
    EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(dados.data()), dados.size());
    std::string s(n, '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(s.data()), &n,
                   reinterpret_cast<const unsigned char*>(dados.data()), dados.size());
    s.resize(n);
    EVP_MD_CTX_free(ctx);
    return base64(s);
}

// --- the DOM helpers -----------------------------------------------------------------------

xmlNode* filho(xmlNode* pai, const char* nome)
{
    // A null parent has no children, so lookups can be chained, as in filho(filho(inf, "total"),
    // "DescAcrEntr"), and tested once at the end. Only direct children are seen, and the first of
    // that name wins.
    for (xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0)
            return n;
    return nullptr;
}

std::string texto(xmlNode* n)
{
    if (!n)
        return {};
    // The content is a copy that libxml2 allocates, so it is freed here after going into the
    // string. It joins the text of all nodes below n.
    xmlChar* c = xmlNodeGetContent(n);
    std::string r = c ? reinterpret_cast<char*>(c) : "";
    xmlFree(c);
    return r;
}

double numero(xmlNode* pai, const char* nome)
{
    const std::string t = texto(filho(pai, nome));
    // A missing or empty tag counts as zero, which lets optional values such as vDesc and vOutro
    // go into the sums without a test.
    return t.empty() ? 0 : std::strtod(t.c_str(), nullptr);
}

// The node belongs to no document until it is linked, and xmlFreeDoc would not free it before
// that. The content is read as XML text, so an ampersand in the value must come already escaped.
xmlNode* novo(const char* nome, const std::string& valor)
{
    xmlNode* n = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>(nome));
    xmlNodeSetContent(n, reinterpret_cast<const xmlChar*>(valor.c_str()));
    return n;
}

// Repeated with the same reference, it keeps the order of the calls: a and then b before x gives
// a, b, x.
void antes(xmlNode* referencia, xmlNode* n)
{
    xmlAddPrevSibling(referencia, n);
}

// Repeated with the same reference, it turns the order round: a and then b after x gives x, b, a.
void depois(xmlNode* referencia, xmlNode* n)
{
    xmlAddNextSibling(referencia, n);
}

std::string dec(double v, int casas)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.*f", casas, v);
    return b;
}

double arred(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    // The small push makes up for decimals that binary cannot hold: 1.005 * 100 comes out just
    // under 100.5 and would round to 1.00, while with it the result is 1.01. Negative values are
    // pushed the other way, so both signs round alike.
    return std::round(v * f + (v >= 0 ? 1e-9 : -1e-9)) / f;
}

double trunc2(double v)
{
    // Without the push a product just under the whole cent would lose it: 0.29 * 100 is
    // 28.999999999999996 and would be cut to 0.28.
    return std::trunc(v * 100 + 1e-9) / 100;
}

// Modulo 11 from the right, with weights 2 to 9 and then 2 again. For "19" the sum is 9*2 + 1*3 =
// 21, the remainder 10 and the digit 1. Remainders 0 and 1 would give 11 and 10, which are not one
// digit, so both give 0. The text must hold digits alone.
int digitoChave(const std::string& chave43)
{
    int soma = 0, peso = 2;
    for (auto it = chave43.rbegin(); it != chave43.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

std::string dump(xmlDoc* doc, xmlNode* n)
{
    xmlBuffer* b = xmlBufferCreate();
    // Level and format are zero, so no line breaks or indentation are added to the node's text.
    xmlNodeDump(b, doc, n, 0, 0);
    std::string r(reinterpret_cast<const char*>(xmlBufferContent(b)));
    xmlBufferFree(b);
    return r;
}

// The signature block over infCFe with the test key.
void assinarDocumento(xmlDoc* doc, xmlNode* raiz, xmlNode* inf, const std::string& id)
{
    // The digest covers infCFe as it stands now, so the numbering, items, totals and change must
    // already be in place when this is called.
    const std::string digest = sha256Base64(dump(doc, inf));
    const std::string assinatura = assinar(digest);
    const std::string bloco =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/><Reference URI=\"#" +
        id +
        "\"><Transforms><Transform "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
        "Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><DigestValue>" +
        digest + "</DigestValue></Reference></SignedInfo><SignatureValue>" + assinatura +
        "</SignatureValue><KeyInfo><X509Data><X509Certificate>" + chaveTeste().certificado +
        "</X509Certificate></X509Data></KeyInfo></Signature>";
    xmlNode* lista = nullptr;
    // Parsed in the root's context and then added under the root, beside infCFe and not inside it,
    // so the element just digested stays as it was.
    if (xmlParseInNodeContext(raiz, bloco.c_str(), int(bloco.size()), 0, &lista) == XML_ERR_OK && lista)
        xmlAddChildList(raiz, lista);
}

std::string agora(const char* formato)
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The longest format used here, "%Y%m%d%H%M%S", takes 14 letters and the NUL, well within the
    // buffer.
    char b[32];
    std::strftime(b, sizeof b, formato, &tm);
    return b;
}

std::string erro(int sessao, const char* codigo, const char* mensagem)
{
    // Six fields, the last two empty: session 5 with code 06001 gives "5|06001|0000|message||".
    return campos({std::to_string(sessao), codigo, "0000", mensagem, "", ""});
}

bool codigoConfere(const char* codigo)
{
    // A null code is refused before the comparison, which could not take one.
    return codigo && estado().codigo == codigo;
}

// A sale: the CF-e built from the input, or the refusal.
std::string venda(int sessao, const char* dadosVenda)
{
    Estado& e = estado();
    const std::string entrada = dadosVenda ? dadosVenda : "";
    // The text is parsed as UTF-8 whatever its declaration says, and nothing is fetched from the
    // network. Text that does not parse gives no document, and the null then runs through the
    // lookups below to the same 06010 refusal.
    xmlDoc* doc = xmlReadMemory(entrada.data(), int(entrada.size()), "venda.xml", "UTF-8", XML_PARSE_NONET);
    xmlNode* raiz = doc ? xmlDocGetRootElement(doc) : nullptr;
    xmlNode* inf = filho(raiz, "infCFe");
    xmlNode* ide = filho(inf, "ide");
    xmlNode* emit = filho(inf, "emit");
    xmlNode* total = filho(inf, "total");
    xmlNode* pgto = filho(inf, "pgto");
    // Checked before anything is numbered or changed, so a refusal here leaves the device as it
    // was. At least one det is required. The document is freed on this way out as on the others.
    if (!raiz || !inf || !ide || !emit || !total || !pgto || !filho(inf, "det")) {
        if (doc)
            xmlFreeDoc(doc);
        return erro(sessao, "06010", "Erro de validação do conteúdo.");
    }
    const std::string cnpj = texto(filho(emit, "CNPJ"));
    // The issuer must be the one the device is set up for, a value the tests change with the key
    // "cnpj".
    if (cnpj != e.cnpjEmitente) {
        xmlFreeDoc(doc);
        return erro(sessao, "06004", "Vinculação do AC não confere.");
    }

    // The number is taken before the total is known, because the key needs it; the payment check
    // further down gives it back when it refuses.
    ++e.nCFe;
    const std::string cUF = "35", mod = "59", serie = "900004019";
    char nCFe[16], cNF[16];
    std::snprintf(nCFe, sizeof nCFe, "%06d", e.nCFe);
    // Derived from the session and the sale's number, so a test can foresee it: session 123 and
    // sale 1 give 123*7 + 1 = 862, written "000862". The remainder keeps it to six digits.
    std::snprintf(cNF, sizeof cNF, "%06d", (sessao * 7 + e.nCFe) % 1000000);
    const std::string dEmi = agora("%Y%m%d"), hEmi = agora("%H%M%S");
    // The 43 digits are 2 of the state, 4 of year and month ("20240305" gives "2403"), 14 of the
    // CNPJ, 2 of the model, 9 of the serial, 6 of the number and 6 of cNF. The check digit makes
    // 44, and "CFe" in front makes an Id of 47 letters.
    const std::string chave43 = cUF + dEmi.substr(2, 4) + cnpj + mod + serie + nCFe + cNF;
    const std::string cDV = std::to_string(digitoChave(chave43));
    const std::string id = "CFe" + chave43 + cDV;
    // The version follows the one the input was written in, or 0.07 when it names none. xmlSetProp
    // copies the value, so the one read can be freed right after; xmlFree takes a null too.
    xmlChar* vde = xmlGetProp(inf, BAD_CAST "versaoDadosEnt");
    xmlSetProp(inf, BAD_CAST "versao", vde ? vde : BAD_CAST "0.07");
    xmlFree(vde);
    xmlSetProp(inf, BAD_CAST "versaoSB", BAD_CAST "010000");
    xmlSetProp(inf, BAD_CAST "Id", BAD_CAST id.c_str());

    // ide: the device's numbering before the software house, its QR code signature after signAC.
    xmlNode* cnpjSH = filho(ide, "CNPJ");
    // All go before the same CNPJ, so they end up in the order of this list.
    for (const auto& [tag, valor] : std::vector<std::pair<const char*, std::string>>{{"cUF", cUF},
                                                                                     {"cNF", cNF},
                                                                                     {"mod", mod},
                                                                                     {"nserieSAT", serie},
                                                                                     {"nCFe", nCFe},
                                                                                     {"dEmi", dEmi},
                                                                                     {"hEmi", hEmi},
                                                                                     {"cDV", cDV},
                                                                                     {"tpAmb", "2"}})
        antes(cnpjSH, novo(tag, valor));
    depois(filho(ide, "signAC"), novo("assinaturaQRCODE", std::string(344, 'Q')));

    // emit: the registered name and address after the CNPJ, the regime after the registrations.
    xmlNode* cnpjEmit = filho(emit, "CNPJ");
    xmlNode* ender = xmlNewNode(nullptr, BAD_CAST "enderEmit");
    for (const auto& [tag, valor] :
         std::vector<std::pair<const char*, std::string>>{{"xLgr", "RUA DAS FLORES"},
                                                          {"nro", "100"},
                                                          {"xBairro", "CENTRO"},
                                                          {"xMun", "SAO PAULO"},
                                                          {"CEP", "01001000"}})
        xmlAddChild(ender, novo(tag, valor));
    // All three go after the same CNPJ, so they are inserted backwards: the result reads CNPJ,
    // xNome, xFant, enderEmit.
    depois(cnpjEmit, ender);
    depois(cnpjEmit, novo("xFant", "FARMACIA TESTE"));
    depois(cnpjEmit, novo("xNome", "FARMACIA TESTE LTDA"));
    // cRegTrib follows the last registration given: IM when the issuer has one, IE otherwise.
    xmlNode* ultimoRegistro = filho(emit, "IM") ? filho(emit, "IM") : filho(emit, "IE");
    depois(ultimoRegistro, novo("cRegTrib", "1"));

    // The items: gross and net values, the taxes computed on them.
    double vProdTotal = 0, vDescTotal = 0, vOutroTotal = 0, vICMS = 0, vPIS = 0, vCOFINS = 0;
    // The loop adds nodes inside each det and none beside it, so the walk along the siblings is
    // not disturbed. Blanks between the elements are passed over by their type.
    for (xmlNode* det = inf->children; det; det = det->next) {
        if (det->type != XML_ELEMENT_NODE ||
            std::strcmp(reinterpret_cast<const char*>(det->name), "det") != 0)
            continue;
        xmlNode* prod = filho(det, "prod");
        xmlNode* imposto = filho(det, "imposto");
        const double q = numero(prod, "qCom"), vu = numero(prod, "vUnCom");
        const bool truncar = texto(filho(prod, "indRegra")) == "T";
        // The item's own rule picks cutting or rounding: 1.5 units at 3.33 make 4.995, which is
        // 4.99 with "T" and 5.00 with anything else.
        const double vProd = truncar ? trunc2(q * vu) : arred(q * vu, 2);
        const double vDesc = numero(prod, "vDesc"), vOutro = numero(prod, "vOutro");
        const double vItem = arred(vProd - vDesc + vOutro, 2);
        depois(filho(prod, "vUnCom"), novo("vProd", dec(vProd, 2)));
        // vItem goes last in the group, so it follows vOutro if there is one, else vDesc, else
        // indRegra.
        xmlNode* ultimo = filho(prod, "vOutro")  ? filho(prod, "vOutro")
                          : filho(prod, "vDesc") ? filho(prod, "vDesc")
                                                 : filho(prod, "indRegra");
        depois(ultimo, novo("vItem", dec(vItem, 2)));
        vProdTotal += vProd;
        vDescTotal += vDesc;
        vOutroTotal += vOutro;
        if (xmlNode* icms = filho(imposto, "ICMS")) {
            // The two groups that get a computed value; an item in another group keeps its ICMS as
            // sent and adds nothing to the total. The rate is a percentage: 10.00 at 18 gives
            // 1.80.
            for (const char* g : {"ICMS00", "ICMSSN900"})
                if (xmlNode* grupo = filho(icms, g)) {
                    const double v = arred(vItem * numero(grupo, "pICMS") / 100, 2);
                    xmlAddChild(grupo, novo("vICMS", dec(v, 2)));
                    vICMS += v;
                }
        }
        // PIS and COFINS differ only in names and in the total they add to, so one loop serves
        // both; the pointer leads to the sum declared outside.
        for (const auto& [nomeGrupo, aliq, tagValor, soma] :
             std::vector<std::tuple<const char*, const char*, const char*, double*>>{
                 {"PIS", "pPIS", "vPIS", &vPIS}, {"COFINS", "pCOFINS", "vCOFINS", &vCOFINS}}) {
            xmlNode* g = filho(imposto, nomeGrupo);
            for (xmlNode* interno = g ? g->children : nullptr; interno; interno = interno->next) {
                if (interno->type != XML_ELEMENT_NODE)
                    continue;
                const std::string nome = reinterpret_cast<const char*>(interno->name);
                // Only groups whose name ends in "Aliq" or "Outr" are computed: PISAliq is taken
                // and PISNT passed over. The length is tested first, since substr could not start
                // four letters back in a shorter name.
                if (nome.size() < 4 ||
                    (nome.substr(nome.size() - 4) != "Aliq" && nome.substr(nome.size() - 4) != "Outr"))
                    continue;
                // Here the rate is a fraction, not a percentage as in ICMS, so nothing is divided
                // by 100: 10.00 at 0.0165 gives 0.165, rounded to 0.17.
                const double v = arred(numero(interno, "vBC") * numero(interno, aliq), 2);
                xmlAddChild(interno, novo(tagValor, dec(v, 2)));
                *soma += v;
            }
        }
    }
    // The discount or addition on the subtotal changes vCFe alone; the items and their taxes were
    // worked out without it. Without the group both are zero.
    const double vDescSub = numero(filho(total, "DescAcrEntr"), "vDescSubtot");
    const double vAcresSub = numero(filho(total, "DescAcrEntr"), "vAcresSubtot");
    // Items of 20.00 with 1.00 of discounts, 0.50 of other charges and 2.00 off the subtotal make
    // 17.50.
    const double vCFe = arred(vProdTotal - vDescTotal + vOutroTotal - vDescSub + vAcresSub, 2);
    xmlNode* icmsTot = xmlNewNode(nullptr, BAD_CAST "ICMSTot");
    for (const auto& [tag, v] : std::vector<std::pair<const char*, double>>{{"vICMS", vICMS},
                                                                            {"vProd", vProdTotal},
                                                                            {"vDesc", vDescTotal},
                                                                            {"vPIS", vPIS},
                                                                            {"vCOFINS", vCOFINS},
                                                                            {"vPISST", 0},
                                                                            {"vCOFINSST", 0},
                                                                            {"vOutro", vOutroTotal}})
        xmlAddChild(icmsTot, novo(tag, dec(v, 2)));
    xmlNode* vCFeNo = novo("vCFe", dec(vCFe, 2));
    // Whatever the input put in total must follow the computed values. vCFe goes before the first
    // child and ICMSTot before vCFe, which gives ICMSTot, vCFe and then the rest; an empty total
    // just receives them in that order.
    if (total->children) {
        antes(total->children, vCFeNo);
        antes(vCFeNo, icmsTot);
    } else {
        xmlAddChild(total, icmsTot);
        xmlAddChild(total, vCFeNo);
    }

    double pago = 0;
    for (xmlNode* mp = pgto->children; mp; mp = mp->next)
        if (mp->type == XML_ELEMENT_NODE)
            pago += numero(mp, "vMP");
    // The margin forgives binary sums: ten payments of 0.10 add up to just under 1.00 and must
    // still pay for a sale of 1.00.
    if (pago + 1e-9 < vCFe) {
        xmlFreeDoc(doc);
        // The refused sale gives its number back, so the next one accepted leaves no gap.
        --e.nCFe;
        return erro(sessao, "06010", "Erro de validação do conteúdo: pagamento menor que o total.");
    }
    // Added after the payments have been summed, as the last child of pgto: 50.00 paid for 42.30
    // gives 7.70.
    xmlAddChild(pgto, novo("vTroco", dec(arred(pago - vCFe, 2), 2)));
    assinarDocumento(doc, raiz, inf, id);

    xmlChar* saida = nullptr;
    int tamanho = 0;
    // libxml2 allocates the output, so it is copied into the string and freed before the document
    // goes.
    xmlDocDumpMemoryEnc(doc, &saida, &tamanho, "UTF-8");
    const std::string xml(reinterpret_cast<char*>(saida), size_t(tamanho));
    xmlFree(saida);
    xmlFreeDoc(doc);

    // Kept for sales that went through and no others: the key is what a cancellation must name,
    // and the total is repeated in the cancellation's document.
    e.ultimaChave = id;
    e.ultimoCFe = xml;
    e.ultimoTotal = dec(vCFe, 2);
    // Twelve fields, with the document in Base64 at position 6 counting from 0. The reader finds
    // them by place, so the empty ones must stay.
    return campos({std::to_string(sessao), "06000", "0000", "Emitido com sucesso + conteúdo notas.", "", "",
                   base64(xml), dEmi + hEmi, id, dec(vCFe, 2), "", std::string(344, 'Q')});
}

std::string cancelamento(int sessao, const char* chave, const char* dados)
{
    Estado& e = estado();
    const std::string c = chave ? chave : "";
    // Only the last sale can be cancelled. The empty key is tested apart, because with no sale
    // recorded an empty argument would otherwise equal the empty key and pass.
    if (e.ultimaChave.empty() || c != e.ultimaChave)
        return erro(sessao, "07002", "Cupom inválido.");
    const std::string entrada = dados ? dados : "";
    // The content is searched for its root tag and not parsed. A refusal here keeps the sale's
    // key, so the cancellation can be tried again.
    if (entrada.find("<CFeCanc") == std::string::npos)
        return erro(sessao, "07007", "Erro de validação do conteúdo.");
    ++e.nCFe;
    char nCFe[16];
    std::snprintf(nCFe, sizeof nCFe, "%06d", e.nCFe);
    const std::string dEmi = agora("%Y%m%d"), hEmi = agora("%H%M%S");
    // The same 43 digits as a sale's key, with the cNF fixed at 000001; the number is what tells
    // this key from others of the same month.
    const std::string chave43 =
        "35" + dEmi.substr(2, 4) + e.cnpjEmitente + "59" + "900004019" + nCFe + "000001";
    const std::string id = "CFe" + chave43 + std::to_string(digitoChave(chave43));
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFeCanc><infCFe Id=\"" + id + "\" chCanc=\"" + c +
        "\" versao=\"0.07\"><dEmi>" + dEmi + "</dEmi><hEmi>" + hEmi +
        "</hEmi><ide><cUF>35</cUF><cNF>000001</cNF><mod>59</mod><nserieSAT>900004019</nserieSAT><nCFe>" +
        nCFe + "</nCFe><dEmi>" + dEmi + "</dEmi><hEmi>" + hEmi + "</hEmi><cDV>" + id.substr(id.size() - 1) +
        "</cDV><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT</signAC>"
        "<assinaturaQRCODE>" +
        std::string(344, 'Q') + "</assinaturaQRCODE><numeroCaixa>001</numeroCaixa></ide><emit><CNPJ>" +
        e.cnpjEmitente +
        "</CNPJ><xNome>FARMACIA TESTE LTDA</xNome><enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro>"
        "<xBairro>CENTRO</xBairro><xMun>SAO PAULO</xMun><CEP>01001000</CEP></enderEmit><IE>111111111111</IE>"
        "</emit><dest/><total><vCFe>" +
        e.ultimoTotal + "</vCFe></total></infCFe></CFeCanc>";
    // A sale is cancelled once: with the key gone, a second request gets 07002 until another sale
    // is made.
    e.ultimaChave.clear();
    return campos({std::to_string(sessao), "07000", "0000",
                   "Cupom cancelado com sucesso + conteúdo CF-e-SAT cancelado.", "", "", base64(xml),
                   dEmi + hEmi, id, e.ultimoTotal, "", std::string(344, 'Q')});
}

// Spoils the answer after the sale or cancellation has been carried out, so the device's state has
// moved on although the reply is useless. One spoiling applies at a time, in the order tested, and
// the spoilt text is also what responder() records for the session.
const char* responderComModo(int sessao, std::string texto)
{
    // The answer's own code (a sale's or a cancellation's) with its document missing or spoilt.
    const size_t a = texto.find('|'), b = texto.find('|', a + 1);
    // The code is what lies between the first two bars: "5|07000|0000|..." gives "07000", so a
    // short answer still carries the code of its own command.
    const std::string codigo = a == std::string::npos ? "06000" : texto.substr(a + 1, b - a - 1);
    if (modo("curta")) {
        texto = std::to_string(sessao) + "|" + codigo + "|0000|Emitido com sucesso";
    } else if (modo("malformada")) {
        // Still twelve fields, as in a whole answer, so the count looks right and the failure
        // shows up in the Base64 at position 6.
        texto =
            std::to_string(sessao) + "|" + codigo + "|0000|Emitido com sucesso||| não é base64 !|x|y|z|w|q";
    } else if (modo("sem_barras")) {
        texto = "Erro interno da biblioteca do SAT";
    }
    return responder(sessao, std::move(texto));
}

void registrar(int sessao, std::string chamada)
{
    // Touching the thread's object here creates it if need be and marks the thread as one whose
    // end counts. Called first in each function of the device, so calls refused or failing later
    // are recorded too.
    g_fimDaLinha.chamou = true;
    estado().ultimaChamada = std::move(chamada);
    estado().ultimaSessao = sessao;
}

std::string arg(const char* t)
{
    // A string cannot be built from a null pointer, and the tests can tell a null argument from an
    // empty one.
    return t ? t : "(null)";
}

} // namespace

// --- the control functions of the tests ---------------------------------------------------------

EXPORTA void EmuladorSatConfigurar(const char* chave, const char* valor)
{
    // Done before trava() is taken, so the device can go on serving while this waits for the held
    // callers to leave.
    if (chave && (std::strcmp(chave, "liberar") == 0 || std::strcmp(chave, "reiniciar") == 0))
        liberarRetidas();
    // For "reiniciar" this follows the release above: the old replies are let go first, and then
    // holding is possible again for the next test.
    if (chave && (std::strcmp(chave, "modo") == 0 || std::strcmp(chave, "reiniciar") == 0))
        voltarAReter();
    std::lock_guard<std::mutex> l(trava());
    Estado& e = estado();
    const std::string k = chave ? chave : "", v = valor ? valor : "";
    if (k == "reiniciar") {
        // Goes back to the default code, issuer and numbering and forgets modes and answers. The
        // count of ended threads is not part of Estado and goes on, so tests compare it with an
        // earlier reading.
        e = Estado();
        g_fimLento = false;
    } else if (k == "fim_lento")
        g_fimLento = !v.empty();
    else if (k == "codigo")
        e.codigo = v;
    else if (k == "modo")
        e.modo = v;
    else if (k == "cnpj")
        e.cnpjEmitente = v;
}

EXPORTA int EmuladorSatLinhasEncerradas()
{
    return g_linhasEncerradas;
}

EXPORTA int EmuladorSatUltimaSessao()
{
    std::lock_guard<std::mutex> l(trava());
    return estado().ultimaSessao;
}

EXPORTA const char* EmuladorSatUltimaChamada()
{
    std::lock_guard<std::mutex> l(trava());
    // Uses the same buffer as the device's answers, so a reply this thread received earlier is
    // overwritten by asking.
    g_resposta = estado().ultimaChamada;
    return g_resposta.c_str();
}

// --- the sixteen functions of the device -----------------------------------------------------

EXPORTA const char* AssociarAssinatura(int numeroSessao, const char* codigoDeAtivacao, const char* CNPJvalue,
                                       const char* assinaturaCNPJs)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "AssociarAssinatura|" + arg(codigoDeAtivacao) + "|" + arg(CNPJvalue) + "|" +
                                arg(assinaturaCNPJs));
    if (!codigoConfere(codigoDeAtivacao))
        return responder(numeroSessao, erro(numeroSessao, "13001", "Código de ativação inválido."));
    // Success here has no alert field: the message comes third, where a sale has "0000". The
    // reader must tell the two layouts apart.
    return responder(numeroSessao,
                     campos({std::to_string(numeroSessao), "13000", "Assinatura do AC Registrada", "", ""}));
}

EXPORTA const char* AtivarSAT(int numeroSessao, int subComando, const char* codigoDeAtivacao,
                              const char* CNPJ, int cUF)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "AtivarSAT|" + std::to_string(subComando) + "|" + arg(codigoDeAtivacao) + "|" +
                                arg(CNPJ) + "|" + std::to_string(cUF));
    // The code given becomes the device's code with no check against the former one, and later
    // commands are measured by it.
    estado().codigo = arg(codigoDeAtivacao);
    return responder(numeroSessao,
                     campos({std::to_string(numeroSessao), "04000", "Ativado corretamente", "", "", "CSR"}));
}

EXPORTA const char* AtualizarSoftwareSAT(int numeroSessao, const char* codigoDeAtivacao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "AtualizarSoftwareSAT|" + arg(codigoDeAtivacao));
    return responder(numeroSessao, campos({std::to_string(numeroSessao), "14000",
                                           "Software atualizado com sucesso", "", ""}));
}

#ifndef SAT_SEM_BLOQUEIO
// Building with SAT_SEM_BLOQUEIO gives a library that lacks this name, so a lookup by name finds
// nothing, while DesbloquearSAT is still there.
EXPORTA const char* BloquearSAT(int numeroSessao, const char* codigoDeAtivacao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "BloquearSAT|" + arg(codigoDeAtivacao));
    if (!codigoConfere(codigoDeAtivacao))
        return responder(numeroSessao, erro(numeroSessao, "16001", "Código de ativação inválido."));
    estado().bloqueado = true;
    return responder(numeroSessao, campos({std::to_string(numeroSessao), "16000",
                                           "Equipamento SAT bloqueado com sucesso.", "", ""}));
}
#endif

EXPORTA const char* CancelarUltimaVenda(int numeroSessao, const char* codigoDeAtivacao, const char* chave,
                                        const char* dadosCancelamento)
{
    bool mudo = false;
    // The lock lives inside this block, so it is released before the wait below. Holding it there
    // would stop all the other functions for as long as the reply is held.
    const char* resposta = [&] {
        std::lock_guard<std::mutex> l(trava());
        registrar(numeroSessao, "CancelarUltimaVenda|" + arg(codigoDeAtivacao) + "|" + arg(chave));
        if (!codigoConfere(codigoDeAtivacao))
            return responder(numeroSessao, erro(numeroSessao, "07001", "Código de ativação inválido."));
        // Comes after the code check, so a wrong code is answered at once. The cancellation itself
        // is done and recorded before the reply is held.
        mudo = modo("mudo") && reter();
        return responderComModo(numeroSessao, cancelamento(numeroSessao, chave, dadosCancelamento));
    }();
    if (mudo)
        reterResposta();
    return resposta;
}

EXPORTA const char* ComunicarCertificadoICPBRASIL(int numeroSessao, const char* codigoDeAtivacao,
                                                  const char* certificado)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao,
              "ComunicarCertificadoICPBRASIL|" + arg(codigoDeAtivacao) + "|" + arg(certificado));
    return responder(numeroSessao, campos({std::to_string(numeroSessao), "05000",
                                           "Certificado transmitido com sucesso", "", ""}));
}

EXPORTA const char* ConfigurarInterfaceDeRede(int numeroSessao, const char* codigoDeAtivacao,
                                              const char* dadosConfiguracao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao,
              "ConfigurarInterfaceDeRede|" + arg(codigoDeAtivacao) + "|" + arg(dadosConfiguracao));
    return responder(numeroSessao,
                     campos({std::to_string(numeroSessao), "12000", "Rede Configurada com Sucesso", "", ""}));
}

EXPORTA const char* ConsultarNumeroSessao(int numeroSessao, const char* codigoDeAtivacao, int cNumeroDeSessao)
{
    bool mudo = false;
    const char* resposta = [&] {
        std::lock_guard<std::mutex> l(trava());
        registrar(numeroSessao,
                  "ConsultarNumeroSessao|" + arg(codigoDeAtivacao) + "|" + std::to_string(cNumeroDeSessao));
        Estado& e = estado();
        // "consulta_muda": the query's reply is held back as a sale's is with "mudo".
        mudo = modo("consulta_muda") && reter();
        // Looks for the session asked about, not this call's own. Replies from here do not go
        // through responder(), so a query is not recorded as a session and cannot replace a sale's
        // answer.
        const auto it = e.respostas.find(cNumeroDeSessao);
        if (it == e.respostas.end() || modo("sessao_perdida")) {
            g_resposta = erro(numeroSessao, "11003", "Sessão não existe.");
            return g_resposta.c_str();
        }
        g_resposta = it->second;
        // The query answers with a foreign session too, so recovery fails: asked for 5 it gives 7,
        // where the command itself gave 6. With plain "sessao_estranha" the recorded answer comes
        // back with its right number.
        if (modo("sessao_estranha_sempre"))
            g_resposta = std::to_string(cNumeroDeSessao + 2) + g_resposta.substr(g_resposta.find('|'));
        return g_resposta.c_str();
    }();
    if (mudo)
        reterResposta();
    return resposta;
}

EXPORTA const char* ConsultarSAT(int numeroSessao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "ConsultarSAT|" + std::to_string(numeroSessao));
    // "excecao": the library fails inside instead of answering.
    if (modo("excecao"))
        throw std::runtime_error("falha interna da biblioteca");
    return responderComModo(numeroSessao,
                            campos({std::to_string(numeroSessao), "08000", "SAT em operação.", "", ""}));
}

EXPORTA const char* ConsultarStatusOperacional(int numeroSessao, const char* codigoDeAtivacao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "ConsultarStatusOperacional|" + arg(codigoDeAtivacao));
    if (!codigoConfere(codigoDeAtivacao))
        return responder(numeroSessao, erro(numeroSessao, "10001", "Código de ativação inválido."));
    const Estado& e = estado();
    // Seven fields in place of the whole answer's twenty-eight, ending in the middle of the
    // network data. The other spoiling modes have no effect here, as this function answers through
    // responder() directly.
    if (modo("curta"))
        return responder(numeroSessao,
                         std::to_string(numeroSessao) + "|10000|Resposta com Sucesso.|||900004019|DHCP");
    char ultimo[16];
    // The last number given, "000000" before the first sale; it counts cancellations as well.
    std::snprintf(ultimo, sizeof ultimo, "%06d", e.nCFe);
    return responder(numeroSessao, campos({std::to_string(numeroSessao),
                                           "10000",
                                           "Resposta com Sucesso.",
                                           "",
                                           "",
                                           "900004019",
                                           "DHCP",
                                           "192.168.0.20",
                                           "00:11:22:33:44:55",
                                           "255.255.255.0",
                                           "192.168.0.1",
                                           "8.8.8.8",
                                           "8.8.4.4",
                                           "CONECTADO",
                                           "ALTO",
                                           "2 GB",
                                           "12 MB",
                                           agora("%Y%m%d%H%M%S"),
                                           "01.00.00",
                                           "0.07",
                                           ultimo,
                                           "000001",
                                           ultimo,
                                           agora("%Y%m%d%H%M%S"),
                                           agora("%Y%m%d%H%M%S"),
                                           "20240101",
                                           "20290101",
                                           e.bloqueado ? "2" : "0"}));
}

EXPORTA const char* DesbloquearSAT(int numeroSessao, const char* codigoDeAtivacao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "DesbloquearSAT|" + arg(codigoDeAtivacao));
    // Works on a device that was not blocked too, and answers the same.
    estado().bloqueado = false;
    return responder(numeroSessao, campos({std::to_string(numeroSessao), "17000",
                                           "Equipamento SAT desbloqueado com sucesso.", "", ""}));
}

EXPORTA const char* EnviarDadosVenda(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda)
{
    bool mudo = false;
    const char* resposta = [&] {
        std::lock_guard<std::mutex> l(trava());
        registrar(numeroSessao, "EnviarDadosVenda|" + arg(codigoDeAtivacao));
        Estado& e = estado();
        // The order decides which refusal is seen: a wrong code comes before a blocked device, and
        // that before the "recusa" mode. None of the three is held by "mudo" or takes a number.
        if (!codigoConfere(codigoDeAtivacao))
            return responder(numeroSessao, erro(numeroSessao, "06001", "Código de ativação inválido."));
        if (e.bloqueado)
            return responder(numeroSessao, erro(numeroSessao, "06006", "SAT bloqueado pelo contribuinte."));
        if (modo("recusa"))
            return responder(numeroSessao, erro(numeroSessao, "06010", "Erro de validação do conteúdo."));
        // Counted before the sale is built, because the arguments of the return below run the
        // whole signature. The finished answer is recorded under its session before the hold, so
        // it can be fetched by number meanwhile.
        mudo = modo("mudo") && reter();
        return responderComModo(numeroSessao, venda(numeroSessao, dadosVenda));
    }();
    // The reply is this thread's own buffer: nothing called meanwhile can change it.
    if (mudo)
        reterResposta();
    return resposta;
}

EXPORTA const char* ExtrairLogs(int numeroSessao, const char* codigoDeAtivacao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "ExtrairLogs|" + arg(codigoDeAtivacao));
    const std::string log =
        "20240305120000|SAT|info|Sessao iniciada\n20240305120001|SAT|info|Venda emitida\n";
    // The log travels in Base64 at position 5, one place earlier than a sale's document, because
    // this layout has no alert field; encoding also keeps the log's own bars from being read as
    // field marks.
    return responder(numeroSessao, campos({std::to_string(numeroSessao), "15000", "Transferência completa",
                                           "", "", base64(log)}));
}

EXPORTA const char* TesteFimAFim(int numeroSessao, const char* codigoDeAtivacao, const char* dadosVenda)
{
    std::lock_guard<std::mutex> l(trava());
    // Only the length of the sale's data is kept, 0 for a null pointer. The data is not checked,
    // and no number is taken.
    registrar(numeroSessao, "TesteFimAFim|" + arg(codigoDeAtivacao) + "|" +
                                std::to_string(dadosVenda ? std::strlen(dadosVenda) : 0));
    return responder(numeroSessao,
                     campos({std::to_string(numeroSessao), "09000", "Emitido com sucesso", "", ""}));
}

EXPORTA const char* TrocarCodigoDeAtivacao(int numeroSessao, const char* codigoDeAtivacao, int opcao,
                                           const char* novoCodigo, const char* confNovoCodigo)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "TrocarCodigoDeAtivacao|" + arg(codigoDeAtivacao) + "|" + std::to_string(opcao) +
                                "|" + arg(novoCodigo) + "|" + arg(confNovoCodigo));
    if (!codigoConfere(codigoDeAtivacao))
        return responder(numeroSessao, erro(numeroSessao, "18001", "Código de ativação inválido."));
    // Both copies of the new code must agree before anything changes, so a refusal leaves the old
    // code in force. The option is recorded for the tests and does not affect the outcome.
    if (arg(novoCodigo) != arg(confNovoCodigo))
        return responder(numeroSessao,
                         erro(numeroSessao, "18002", "Código de ativação de emergência incorreto."));
    estado().codigo = arg(novoCodigo);
    return responder(numeroSessao, campos({std::to_string(numeroSessao), "18000",
                                           "Código de ativação alterado com sucesso.", "", ""}));
}

#ifndef SAT_SEM_ULTIMA_SESSAO
// Left out when SAT_SEM_ULTIMA_SESSAO is defined, for a library that does not offer this function.
// The answer is fixed and says nothing of the sessions recorded.
EXPORTA const char* ConsultarUltimaSessaoFiscal(int numeroSessao, const char* codigoDeAtivacao)
{
    std::lock_guard<std::mutex> l(trava());
    registrar(numeroSessao, "ConsultarUltimaSessaoFiscal|" + arg(codigoDeAtivacao));
    return responder(numeroSessao,
                     campos({std::to_string(numeroSessao), "19000", "Consulta realizada", "", ""}));
}
#endif
