#include "fiscal/dfe/xml_campos.h"

#include "fiscal/dfe/validacoes.h"
#include "fiscal/dfe/xml_seguro.h"

#include <libxml/parserInternals.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace dfe {

namespace {

void substituir(std::string& s, std::string_view de, std::string_view para)
{
    for (size_t p = s.find(de); p != std::string::npos; p = s.find(de, p + para.size()))
        s.replace(p, de.size(), para);
}

// The continuation bytes (10xxxxxx) among a word's eight: bit 7 of each byte set and its bit 6
// (moved up to bit 7) clear, the marks summed into the top byte.
std::size_t continuacoes(std::uint64_t w)
{
    const std::uint64_t marcas = (w & ~(w << 1) & 0x8080808080808080ull) >> 7;
    return static_cast<std::size_t>((marcas * 0x0101010101010101ull) >> 56);
}

// The `n` (< 8) bytes at `p` in the low bytes of a word, the rest zero: read as overlapping
// pieces inside the text.
std::uint64_t palavraCurta(const char* p, std::size_t n)
{
    if (n >= 4) {
        std::uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        return a | (static_cast<std::uint64_t>(b) << (8 * (n - 4)));
    }
    if (n == 0)
        return 0;
    const auto byte = [p](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]));
    };
    return byte(0) | (byte(n / 2) << (8 * (n / 2))) | (byte(n - 1) << (8 * (n - 1)));
}

// Number of characters of a UTF-8 text, the unit of the layout's sizes: its bytes less the
// continuation bytes, counted eight at a time; the last bytes of a longer text are read in the
// word that ends the text, less the bytes already counted.
int caracteres(std::string_view s)
{
    std::size_t continuacao = 0, i = 0;
    std::uint64_t w;
    for (; i + 8 <= s.size(); i += 8) {
        std::memcpy(&w, s.data() + i, 8);
        continuacao += continuacoes(w);
    }
    if (const std::size_t resto = s.size() - i; resto > 0) {
        if (i > 0) {
            std::memcpy(&w, s.data() + s.size() - 8, 8);
            w >>= 8 * (8 - resto);
        } else {
            w = palavraCurta(s.data(), resto);
        }
        continuacao += continuacoes(w);
    }
    return static_cast<int>(s.size() - continuacao);
}

constexpr std::string_view kBrancos = " \t\r\n";

// The text without the blanks around it, where it stands.
std::string_view aparado(std::string_view t)
{
    // Most texts start and end with a byte above the blanks: nothing to search for.
    if (!t.empty() && static_cast<unsigned char>(t.front()) > ' ' &&
        static_cast<unsigned char>(t.back()) > ' ')
        return t;
    const auto ini = t.find_first_not_of(kBrancos);
    if (ini == std::string_view::npos)
        return {};
    return t.substr(ini, t.find_last_not_of(kBrancos) - ini + 1);
}

// The letter an accented one of two bytes becomes, by the lead's low bit and the second byte's
// six low bits; none (0) for the other pairs. Every accented letter of the map is two bytes, led by
// 0xC2 or 0xC3, and becomes one letter.
const std::array<char, 128>& trocasDeAcentos()
{
    static const auto trocas = [] {
        const struct
        {
            const char* de;
            const char* para;
        } mapa[] = {{"á", "a"}, {"à", "a"}, {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"é", "e"}, {"è", "e"},
                    {"ê", "e"}, {"ë", "e"}, {"í", "i"}, {"ì", "i"}, {"î", "i"}, {"ï", "i"}, {"ó", "o"},
                    {"ò", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"}, {"ú", "u"}, {"ù", "u"}, {"û", "u"},
                    {"ü", "u"}, {"ç", "c"}, {"ñ", "n"}, {"Á", "A"}, {"À", "A"}, {"Â", "A"}, {"Ã", "A"},
                    {"Ä", "A"}, {"É", "E"}, {"È", "E"}, {"Ê", "E"}, {"Ë", "E"}, {"Í", "I"}, {"Ì", "I"},
                    {"Î", "I"}, {"Ï", "I"}, {"Ó", "O"}, {"Ò", "O"}, {"Ô", "O"}, {"Õ", "O"}, {"Ö", "O"},
                    {"Ú", "U"}, {"Ù", "U"}, {"Û", "U"}, {"Ü", "U"}, {"Ç", "C"}, {"Ñ", "N"}, {"º", "o"},
                    {"ª", "a"}, {"°", "o"}};
        std::array<char, 128> t{};
        for (const auto& m : mapa) {
            const auto x = static_cast<unsigned char>(m.de[0]), y = static_cast<unsigned char>(m.de[1]);
            if ((x != 0xC2 && x != 0xC3) || (y & 0xC0) != 0x80 || m.de[2] != 0 || !m.para[0] || m.para[1])
                throw std::logic_error("accent map entry outside the two-byte table");
            t[((x & 1u) << 6) | (y & 0x3Fu)] = m.para[0];
        }
        return t;
    }();
    return trocas;
}

// The letter the pair at `p` (with a byte after it) becomes, or 0 when it is no accented letter.
char trocaDeAcento(const std::array<char, 128>& trocas, const char* p)
{
    const auto a = static_cast<unsigned char>(p[0]), b = static_cast<unsigned char>(p[1]);
    if ((a != 0xC2 && a != 0xC3) || (b & 0xC0) != 0x80)
        return 0;
    return trocas[((a & 1u) << 6) | (b & 0x3Fu)];
}

std::string semAcentos(const std::string& s)
{
    const auto& trocas = trocasDeAcentos();
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (i + 1 < s.size())
            if (const char para = trocaDeAcento(trocas, s.data() + i)) {
                r += para;
                i += 2;
                continue;
            }
        r += s[i++];
    }
    return r;
}

bool numerico(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if ((c < '0' || c > '9') && c != '.' && c != ',' && c != '-')
            return false;
    return true;
}

} // namespace

int casasDoTipo(TpcnTipoCampo tipo)
{
    switch (tipo) {
    case tcDe2:
        return 2;
    case tcDe3:
        return 3;
    case tcDe4:
        return 4;
    case tcDe5:
        return 5;
    case tcDe6:
        return 6;
    case tcDe7:
        return 7;
    case tcDe8:
        return 8;
    case tcDe10:
        return 10;
    default:
        return 0;
    }
}

std::string Trim(const std::string& t)
{
    return std::string(aparado(t));
}

std::string SomenteNumeros(const std::string& t)
{
    std::string r;
    for (char c : t)
        if (c >= '0' && c <= '9')
            r += c;
    return r;
}

std::string SomenteLetrasENumeros(const std::string& t)
{
    std::string r;
    r.reserve(t.size());
    for (char c : t) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))
            r += c;
    }
    return r;
}

namespace {

// Most values are plain ASCII already clean: nothing to strip, squeeze or replace.
bool textoLimpo(std::string_view texto)
{
    bool limpo = !texto.empty() && texto.front() != ' ' && texto.back() != ' ';
    // The last byte is no blank, so a blank always has one after it.
    for (size_t i = 0; limpo && i < texto.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(texto[i]);
        limpo = c >= 0x20 && c < 0x80 && !(c == ' ' && texto[i + 1] == ' ');
    }
    return limpo;
}

} // namespace

namespace {

// The preparation of a text with no line break, in one pass: the accents go, tabs become blanks
// and blanks in a row one (as the options say), and the blanks around it are trimmed. A letter's
// replacement holds no blank, so this is the steps below one after the other.
std::string prepararSemQuebras(std::string_view texto, const TZEDiXmlWriterOptions& opcoes)
{
    // No step makes the text longer: it is written in place, then cut to what was written.
    const auto& trocas = trocasDeAcentos();
    std::string r(texto.size(), '\0');
    char* const inicio = r.data();
    char* p = inicio;
    const std::size_t n = texto.size();
    for (size_t i = 0; i < n; ++i) {
        char c = texto[i];
        if (opcoes.RetirarAcentos && i + 1 < n)
            if (const char para = trocaDeAcento(trocas, texto.data() + i)) {
                *p++ = para;
                ++i;
                continue;
            }
        if (opcoes.RetirarEspacos) {
            if (c == '\t')
                c = ' ';
            if (c == ' ' && p != inicio && p[-1] == ' ')
                continue;
        }
        *p++ = c;
    }
    // The blanks around it go.
    char* fim = p;
    const auto branco = [](char c) { return kBrancos.find(c) != std::string_view::npos; };
    while (fim != inicio && branco(fim[-1]))
        --fim;
    char* comeco = inicio;
    while (comeco != fim && branco(*comeco))
        ++comeco;
    r.resize(static_cast<std::size_t>(fim - inicio));
    if (comeco != inicio)
        r.erase(0, static_cast<std::size_t>(comeco - inicio));
    return r;
}

// A text that is not clean (textoLimpo) prepared: in one pass when it has no line break, else step
// by step.
std::string prepararNaoLimpo(std::string_view texto, const TZEDiXmlWriterOptions& opcoes)
{
    if (texto.find_first_of("\r\n") == std::string_view::npos)
        return prepararSemQuebras(texto, opcoes);
    std::string s = opcoes.RetirarAcentos ? semAcentos(std::string(texto)) : std::string(texto);
    substituir(s, "\r\n", opcoes.QuebraLinha);
    substituir(s, "\n", opcoes.QuebraLinha);
    substituir(s, "\r", opcoes.QuebraLinha);
    if (opcoes.RetirarEspacos) {
        std::string r;
        r.reserve(s.size());
        for (char c : s) {
            if (c == '\t')
                c = ' ';
            if (c == ' ' && !r.empty() && r.back() == ' ')
                continue;
            r += c;
        }
        s = std::move(r);
    }
    return Trim(s);
}

// A text of a node as libxml2 frees it: not when the document's dictionary holds it.
void liberarTexto(const xmlChar* t, xmlDict* dict)
{
    if (t && !(dict && xmlDictOwns(dict, t)))
        xmlFree(const_cast<xmlChar*>(t));
}

// Nodes from `no` and its next siblings with all below them, as xmlFreeNodeList frees them: the
// children before their parent, and of each node what it frees for its type. An element or a
// text is freed here; any other node goes to xmlFreeNode, which frees it (and anything below it)
// as xmlFreeNodeList would; a DTD is left, as xmlFreeNodeList leaves it, to its document.
void liberarNos(xmlNode* no, xmlDict* dict)
{
    std::size_t profundidade = 0;
    while (no) {
        while (no->type == XML_ELEMENT_NODE && no->children) {
            no = no->children;
            ++profundidade;
        }
        xmlNode* proximo = no->next;
        xmlNode* pai = no->parent;
        switch (no->type) {
        case XML_ELEMENT_NODE:
            if (no->properties)
                xmlFreePropList(no->properties);
            if (no->nsDef)
                xmlFreeNsList(no->nsDef);
            liberarTexto(no->name, dict);
            xmlFree(no);
            break;
        case XML_TEXT_NODE:
            // A short text kept in the node's own room goes with the node.
            if (no->content != reinterpret_cast<xmlChar*>(&no->properties))
                liberarTexto(no->content, dict);
            xmlFree(no);
            break;
        case XML_DTD_NODE:
            break;
        default:
            xmlFreeNode(no);
            break;
        }
        if (proximo) {
            no = proximo;
        } else {
            if (profundidade == 0 || !pai)
                break;
            --profundidade;
            no = pai;
            no->children = nullptr;
        }
    }
}

} // namespace

void XmlCampos::LiberarDocumento::operator()(xmlDoc* doc) const
{
    if (!doc)
        return;
    // With libxml2's node callbacks set, or a DTD, libxml2 frees it all in its own way.
    if (xmlDeregisterNodeDefaultValue || doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        return;
    }
    // As xmlFreeDoc does, the identifiers go before the nodes, so freeing an attribute looks
    // none of them up.
    if (doc->ids) {
        xmlFreeIDTable(static_cast<xmlIDTablePtr>(doc->ids));
        doc->ids = nullptr;
    }
    if (doc->refs) {
        xmlFreeRefTable(static_cast<xmlRefTablePtr>(doc->refs));
        doc->refs = nullptr;
    }
    liberarNos(doc->children, doc->dict);
    doc->children = doc->last = nullptr;
    xmlFreeDoc(doc);
}

std::string PrepararTexto(const std::string& texto, const TZEDiXmlWriterOptions& opcoes)
{
    return textoLimpo(texto) ? texto : prepararNaoLimpo(texto, opcoes);
}

XmlCampos::XmlCampos(TZEDiXmlWriterOptions& opcoes) : opcoes_(opcoes)
{
    Reiniciar();
}

void XmlCampos::Reiniciar()
{
    ListaDeAlertas.clear();
    grupoAtual_ = nullptr;
    grupoDoAlerta_.clear();
    InicializarLibXml2();
    doc_.reset(xmlNewDoc(X("1.0")));
    if (!nomes_)
        nomes_.reset(xmlDictCreate());
    if (!doc_ || !nomes_)
        throw std::runtime_error("Não foi possível criar o documento XML.");
    // The element names are kept once in the dictionary instead of once per element; the
    // document takes its own reference to it.
    doc_->dict = nomes_.get();
    xmlDictReference(nomes_.get());
    nosAvisados_ = xmlRegisterNodeDefaultValue || xmlDeregisterNodeDefaultValue;
}

const xmlChar* XmlCampos::nomeNoDicionario(const char* nome)
{
    static_assert((kLugaresDeNomes & (kLugaresDeNomes - 1)) == 0 && kNomesAteEsvaziar < kLugaresDeNomes);
    const auto endereco = reinterpret_cast<std::uintptr_t>(nome);
    const std::size_t lugar =
        static_cast<std::size_t>((endereco * 0x9E3779B97F4A7C15ull) >> 55) & (kLugaresDeNomes - 1);
    std::size_t i = lugar;
    for (; nomesGuardados_[i].texto; i = (i + 1) & (kLugaresDeNomes - 1))
        if (nomesGuardados_[i].texto == nome)
            break;
    NomeGuardado& g = nomesGuardados_[i];
    if (g.texto && std::strcmp(reinterpret_cast<const char*>(g.nome), nome) == 0)
        return g.nome;
    const xmlChar* n = xmlDictLookup(nomes_.get(), X(nome), -1);
    if (!n)
        return nullptr;
    if (g.texto) {
        // The same address holding another text now.
        g.nome = n;
    } else if (nomesOcupados_ < kNomesAteEsvaziar) {
        g = {nome, n};
        ++nomesOcupados_;
    } else {
        nomesGuardados_.fill({});
        nomesGuardados_[lugar] = {nome, n};
        nomesOcupados_ = 1;
    }
    return n;
}

xmlNode* XmlCampos::novoNo(xmlElementType tipo, const xmlChar* nome)
{
    auto* no = static_cast<xmlNode*>(xmlMalloc(sizeof(xmlNode)));
    if (!no)
        return nullptr;
    std::memset(no, 0, sizeof(xmlNode));
    no->type = tipo;
    no->name = nome;
    no->doc = doc_.get();
    return no;
}

xmlNode* XmlCampos::novoElemento(const char* nome)
{
    // The dictionary's own name is handed over as it is: the node never frees a name its
    // document's dictionary owns.
    if (const xmlChar* n = nomeNoDicionario(nome))
        return nosAvisados_ ? xmlNewDocNodeEatName(doc_.get(), nullptr, const_cast<xmlChar*>(n), nullptr)
                            : novoNo(XML_ELEMENT_NODE, n);
    return xmlNewDocNode(doc_.get(), nullptr, X(nome), nullptr);
}

xmlNode* XmlCampos::novoTexto(const char* texto, std::size_t n)
{
    xmlNode* t =
        nosAvisados_ ? xmlNewDocTextLen(doc_.get(), nullptr, 0) : novoNo(XML_TEXT_NODE, xmlStringText);
    if (!t)
        return nullptr;
    // A short text is kept inside the node, in the room of the fields a text node never uses,
    // as libxml2's parser keeps it when asked for compact trees; libxml2 never frees that room
    // and copies such a text before it grows.
    if (n < 2 * sizeof(void*)) {
        auto* dentro = reinterpret_cast<xmlChar*>(&t->properties);
        std::memcpy(dentro, texto, n);
        dentro[n] = 0;
        t->content = dentro;
    } else {
        t->content = xmlStrndup(X(texto), static_cast<int>(n));
    }
    return t;
}

std::string XmlCampos::SaveToString(bool tagVaziaResumida) const
{
    // No XML declaration: the text is pasted into SOAP bodies and other documents, where a
    // declaration makes the whole request malformed.
    xmlBufferPtr buffer = xmlBufferCreate();
    if (!buffer)
        throw std::runtime_error("Não foi possível gerar o texto do documento XML.");
    xmlSaveCtxtPtr ctx = xmlSaveToBuffer(buffer, "UTF-8",
                                         XML_SAVE_NO_DECL | (opcoes_.IdentarXML ? XML_SAVE_FORMAT : 0) |
                                             (tagVaziaResumida ? 0 : XML_SAVE_NO_EMPTY));
    const long salvo = ctx ? xmlSaveDoc(ctx, doc_.get()) : -1;
    if (ctx)
        xmlSaveClose(ctx);
    std::string r = salvo < 0 ? std::string()
                              : std::string(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                                            static_cast<size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    if (salvo < 0)
        throw std::runtime_error("Não foi possível gerar o texto do documento XML.");
    while (!r.empty() && r.back() == '\n')
        r.pop_back();
    return r;
}

xmlNode* XmlCampos::CreateElement(const char* nome)
{
    grupoAtual_ = novoElemento(nome);
    return grupoAtual_;
}

void XmlCampos::SetAttribute(xmlNode* no, const char* nome, const std::string& valor)
{
    if (!xmlSetProp(no, X(nome), X(valor.c_str())))
        throw std::runtime_error("Erro ao adicionar atributo");
}

void XmlCampos::wAlerta(std::string_view id, std::string_view tag, std::string_view mensagem,
                        std::string_view descricao)
{
    if (aparado(mensagem).empty())
        return;
    std::string s = opcoes_.FormatoAlerta;
    substituir(s, "%ID%", id);
    substituir(s, "%TAG%", tag);
    substituir(s, "%DESCRICAO%", descricao);
    substituir(s, "%MSG%", mensagem);
    if (RegistrarCaminho)
        grupoDoAlerta_.emplace_back(ListaDeAlertas.size(), grupoAtual_);
    ListaDeAlertas.push_back(s);
}

void XmlCampos::CaminhoDosAlertas(const std::vector<std::string>& fora)
{
    const auto abertura = [](const xmlNode* n) {
        std::string t = reinterpret_cast<const char*>(n->name);
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            xmlChar* v = xmlNodeGetContent(reinterpret_cast<const xmlNode*>(a));
            t += std::string(" ") + reinterpret_cast<const char*>(a->name) + "=\"" +
                 (v ? reinterpret_cast<const char*>(v) : "") + "\"";
            xmlFree(v);
        }
        for (const xmlNs* ns = n->nsDef; ns; ns = ns->next)
            t += std::string(" xmlns") +
                 (ns->prefix ? std::string(":") + reinterpret_cast<const char*>(ns->prefix) : "") + "=\"" +
                 reinterpret_cast<const char*>(ns->href) + "\"";
        return t;
    };
    for (const auto& [indice, grupo] : grupoDoAlerta_) {
        std::string caminho;
        for (const xmlNode* n = grupo; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
            const std::string t = abertura(n);
            bool omitido = false;
            for (const auto& f : fora)
                omitido |= !f.empty() && t.compare(0, f.size(), f) == 0;
            if (!omitido)
                caminho.insert(0, "<" + t + ">");
        }
        substituir(ListaDeAlertas[indice], "%TAGNIVEL%", caminho);
    }
    grupoDoAlerta_.clear();
}

xmlNode* XmlCampos::finalizar(const char* id, const char* tag, int minimo, int maximo, int ocorrencia,
                              bool vazio, std::string_view texto, const char* descricao, bool prepararTexto,
                              std::string mensagem)
{
    std::string preparado;
    if (prepararTexto && !vazio && !textoLimpo(texto)) {
        preparado = prepararNaoLimpo(texto, opcoes_);
        texto = preparado;
    }
    const int tamanho = caracteres(texto);
    if (mensagem.empty()) {
        if (ocorrencia == 1 && vazio && minimo > 0)
            mensagem = "Nenhum valor informado";
        else if (!vazio && tamanho < minimo && tamanho >= TamanhoMinimoParaAlerta)
            mensagem = "Tamanho menor que o mínimo permitido";
    }
    if (!vazio && tamanho > maximo)
        mensagem = "Tamanho maior que o máximo permitido";
    // The alert's texts are built only for a broken rule: most fields raise none.
    if (!mensagem.empty()) {
        if (mensagem != "Nenhum valor informado" && !vazio)
            mensagem.append(" [").append(texto).append("]");
        wAlerta(id, tag, mensagem, descricao);
    }

    if (opcoes_.SomenteValidar)
        return nullptr;
    if (vazio && ocorrencia != 1)
        return nullptr;
    xmlNode* no = novoElemento(tag);
    if (no && !vazio)
        if (xmlNode* t = novoTexto(texto.data(), texto.size()))
            AnexarNo(no, t);
    return no;
}

xmlNode* XmlCampos::campoDeTexto(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                                 int ocorrencia, std::string_view valor, const char* descricao,
                                 bool prepararTexto)
{
    if (ocorrencia < 0)
        return nullptr;
    std::string_view texto = tipo == tcStrRaw ? valor : aparado(valor);
    // An optional field with no value gives no element and raises nothing, whatever its type.
    if (texto.empty() && ocorrencia != 1)
        return nullptr;
    std::string mensagem;
    if (tipo == tcEsp && !texto.empty() && !numerico(texto))
        mensagem = "Conteúdo inválido";
    std::string comZeros;
    if (tipo == tcNumStr && !texto.empty() && static_cast<int>(texto.size()) < minimo) {
        comZeros.assign(static_cast<size_t>(minimo) - texto.size(), '0');
        comZeros += texto;
        texto = comZeros;
    }
    const bool vazio = texto.empty();
    return finalizar(id, tag, minimo, maximo, ocorrencia, vazio, texto, descricao,
                     prepararTexto && tipo != tcStrRaw && tipo != tcEsp, std::move(mensagem));
}

xmlNode* XmlCampos::AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                            int ocorrencia, long long valor, const char* descricao)
{
    if (ocorrencia < 0)
        return nullptr;
    if (casasDoTipo(tipo) > 0)
        return AddNode(tipo, id, tag, minimo, maximo, ocorrencia, Decimal(valor), descricao);
    std::string texto = std::to_string(valor < 0 ? -valor : valor);
    if (static_cast<int>(texto.size()) < minimo)
        texto.insert(0, static_cast<size_t>(minimo) - texto.size(), '0');
    if (valor < 0)
        texto.insert(0, "-");
    const bool vazio = ocorrencia != 1 && valor == 0;
    return finalizar(id, tag, minimo, maximo, ocorrencia, vazio, texto, descricao, false);
}

xmlNode* XmlCampos::AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                            int ocorrencia, const Decimal& valor, const char* descricao)
{
    if (ocorrencia < 0)
        return nullptr;
    // An optional zero gives no element and raises nothing (it needs no places): not formatted.
    if (ocorrencia != 1 && valor.zero())
        return nullptr;
    const int casas = casasDoTipo(tipo);
    std::string mensagem;
    if (valor.casasUsadas() > casas)
        mensagem = "Numero máximo de casas decimais permitidas: " + std::to_string(casas);
    std::string texto;
    if (opcoes_.SuprimirDecimais && valor.casasUsadas() == 0) {
        texto = valor.formatar(0);
    } else {
        texto = valor.formatar(casas);
        if (opcoes_.DecimalChar != "." && casas > 0)
            substituir(texto, ".", opcoes_.DecimalChar);
        ++minimo;
        ++maximo;
    }
    const bool vazio = ocorrencia != 1 && valor.zero();
    return finalizar(id, tag, minimo, maximo, ocorrencia, vazio, texto, descricao, false,
                     std::move(mensagem));
}

xmlNode* XmlCampos::AddNode(TpcnTipoCampo tipo, const char* id, const char* tag, int minimo, int maximo,
                            int ocorrencia, const DataHora& valor, const char* descricao)
{
    if (ocorrencia < 0)
        return nullptr;
    std::string texto;
    bool vazio = false;
    switch (tipo) {
    case tcHor:
        vazio = !valor.temHora();
        texto = valor.hora_();
        break;
    case tcDatHor:
        vazio = valor.vazia();
        texto = valor.dataHora();
        break;
    case tcDatBr:
        vazio = !valor.temData();
        texto = valor.dataBr();
        break;
    default:
        vazio = !valor.temData();
        texto = valor.data();
        break;
    }
    if (vazio)
        texto.clear();
    return finalizar(id, tag, minimo, maximo, ocorrencia, vazio, texto, descricao, false);
}

xmlNode* XmlCampos::AddNodeCNPJCPF(const char* idCNPJ, const char* idCPF, const std::string& valor,
                                   bool obrigatorio, bool completarZeros)
{
    // The alphanumeric CNPJ keeps its letters (in upper case); a CPF is digits only.
    std::string d = SomenteLetrasENumeros(Trim(valor));
    const bool letras = d != SomenteNumeros(d);
    const int ocorrencia = obrigatorio ? 1 : 0;
    xmlNode* no = nullptr;
    if (d.empty() || d.size() > 11 || letras) {
        if (completarZeros && (obrigatorio || !d.empty()) && d.size() < 14)
            d.insert(0, 14 - d.size(), '0');
        no = AddNode(tcStr, idCNPJ, "CNPJ", 0, 14, ocorrencia, d, "CNPJ");
        if (!d.empty() && d.size() == 14 && !ValidarCNPJ(d))
            wAlerta(idCNPJ, "CNPJ", "Conteúdo inválido", "CNPJ");
    } else {
        if (completarZeros && d.size() < 11)
            d.insert(0, 11 - d.size(), '0');
        no = AddNode(tcStr, idCPF, "CPF", 0, 11, ocorrencia, d, "CPF");
        if (d.size() == 11 && !ValidarCPF(d))
            wAlerta(idCPF, "CPF", "Conteúdo inválido", "CPF");
    }
    if (!d.empty() && d.size() != 11 && d.size() != 14)
        wAlerta(idCNPJ, "CNPJ-CPF", "Conteúdo inválido", "CNPJ/CPF");
    return no;
}

xmlNode* XmlCampos::AddNodeCNPJ(const char* id, const std::string& valor, int codigoPais, bool obrigatorio)
{
    if (codigoPais != 1058)
        return AddNode(tcStr, id, "CNPJ", 0, 0, 1, std::string(), "CNPJ(MF)");
    const std::string d = SomenteLetrasENumeros(valor);
    xmlNode* no = AddNode(d == SomenteNumeros(d) ? tcEsp : tcStr, id, "CNPJ", 14, 14, obrigatorio ? 1 : 0, d,
                          "CNPJ(MF)");
    if (!d.empty() && !ValidarCNPJ(d))
        wAlerta(id, "CNPJ", "Conteúdo inválido", "CNPJ(MF)");
    return no;
}

xmlNode* GerarElementoSignature(xmlDoc* doc, const Assinatura& assinatura)
{
    auto filho = [&](xmlNode* pai, const char* nome, const std::string& texto = {}) {
        xmlNode* n = xmlNewDocNode(doc, nullptr, X(nome), nullptr);
        if (!texto.empty())
            xmlAddChild(n, xmlNewDocText(doc, X(texto.c_str())));
        xmlAddChild(pai, n);
        return n;
    };
    xmlNode* sig = xmlNewDocNode(doc, nullptr, X("Signature"), nullptr);
    xmlSetNs(sig, xmlNewNs(sig, X("http://www.w3.org/2000/09/xmldsig#"), nullptr));
    xmlNode* info = filho(sig, "SignedInfo");
    XmlCampos::SetAttribute(filho(info, "CanonicalizationMethod"), "Algorithm",
                            "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    XmlCampos::SetAttribute(filho(info, "SignatureMethod"), "Algorithm",
                            "http://www.w3.org/2000/09/xmldsig#rsa-sha1");
    xmlNode* ref = filho(info, "Reference");
    XmlCampos::SetAttribute(ref, "URI", assinatura.URI);
    xmlNode* transforms = filho(ref, "Transforms");
    XmlCampos::SetAttribute(filho(transforms, "Transform"), "Algorithm",
                            "http://www.w3.org/2000/09/xmldsig#enveloped-signature");
    XmlCampos::SetAttribute(filho(transforms, "Transform"), "Algorithm",
                            "http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    XmlCampos::SetAttribute(filho(ref, "DigestMethod"), "Algorithm",
                            "http://www.w3.org/2000/09/xmldsig#sha1");
    filho(ref, "DigestValue", assinatura.DigestValue);
    filho(sig, "SignatureValue", assinatura.SignatureValue);
    filho(filho(filho(sig, "KeyInfo"), "X509Data"), "X509Certificate", assinatura.X509Certificate);
    return sig;
}

} // namespace dfe
