// The field-rule writer's own tree: its elements and texts, made with the writer's dictionary and
// short texts kept inside their nodes, are the ones libxml2 makes itself, written, copied, grown
// and freed as libxml2's own.
#include "fiscal/dfe/xml_campos.h"

#include <libxml/globals.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlmemory.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

struct EscritorDeCampos : dfe::XmlCampos
{
    dfe::TZEDiXmlWriterOptions opcoes;
    EscritorDeCampos() : XmlCampos(opcoes) {}
};

// The text libxml2 gives for a tree.
std::string Texto(xmlDoc* doc)
{
    xmlChar* saida = nullptr;
    int n = 0;
    xmlDocDumpMemoryEnc(doc, &saida, &n, "UTF-8");
    std::string r(reinterpret_cast<const char*>(saida), static_cast<size_t>(n));
    xmlFree(saida);
    return r;
}

// A text of `n` bytes with the characters the writing escapes and a two-byte letter among them.
std::string Valor(size_t n)
{
    static const std::string base = "a&b<c>d\"e'fção gh ij kl mn op qr st uv wx yz 0123456789";
    std::string v = base.substr(0, n);
    // A cut through the two-byte letter would leave half a character.
    if (!v.empty() && (static_cast<unsigned char>(v.back()) & 0xC0) == 0xC0)
        v.back() = 'x';
    return v;
}

// The tree below `n` as text (type, name, content), with every link checked on the way: each
// child's parent, document and previous sibling, and the element's last child.
std::string Estrutura(const xmlNode* n)
{
    std::string r = std::to_string(n->type) + ":" + (n->name ? reinterpret_cast<const char*>(n->name) : "") +
                    "=" +
                    (n->type == XML_TEXT_NODE && n->content ? reinterpret_cast<const char*>(n->content) : "");
    const xmlNode* anterior = nullptr;
    for (const xmlNode* c = n->children; c; anterior = c, c = c->next) {
        EXPECT_EQ(c->parent, n) << r;
        EXPECT_EQ(c->doc, n->doc) << r;
        EXPECT_EQ(c->prev, anterior) << r;
        r += "(" + Estrutura(c) + ")";
    }
    EXPECT_EQ(n->last, anterior) << r;
    return r;
}

} // namespace

// Texts of every size around the room a node keeps for a short one, written through the field
// rule, give the same document as the one built with libxml2's own calls; the copy of the document,
// a text grown or replaced afterwards, and the freeing of it all behave as libxml2's own nodes.
TEST(XmlCamposArvore, TextosDeTodoTamanhoComoOsDaLibxml2)
{
    EscritorDeCampos w;
    xmlNode* raiz = w.CreateElement("raiz");
    xmlDocSetRootElement(w.documento(), raiz);
    xmlDoc* referencia = xmlNewDoc(dfe::X("1.0"));
    xmlNode* raizReferencia = xmlNewDocNode(referencia, nullptr, dfe::X("raiz"), nullptr);
    xmlDocSetRootElement(referencia, raizReferencia);
    for (size_t n = 1; n <= 40; ++n) {
        const std::string v = Valor(n);
        w.Anexar(raiz, w.AddNode(dfe::tcStrRaw, "X01", "campo", 0, 100, 1, v, "Campo"));
        xmlNode* e = xmlNewDocNode(referencia, nullptr, dfe::X("campo"), nullptr);
        xmlAddChild(e, xmlNewDocTextLen(referencia, dfe::X(v.data()), static_cast<int>(v.size())));
        xmlAddChild(raizReferencia, e);
    }
    EXPECT_TRUE(w.ListaDeAlertas.empty());
    const std::string esperado = Texto(referencia);
    EXPECT_EQ(Texto(w.documento()), esperado);
    EXPECT_EQ(w.SaveToString() + "\n", esperado.substr(esperado.find("<raiz>")));

    // A copy holds its own texts and lives on after the writer's document is emptied.
    xmlDoc* copia = xmlCopyDoc(w.documento(), 1);
    ASSERT_NE(copia, nullptr);

    // Each text grown, and each one replaced, as libxml2 grows and replaces its own.
    size_t n = 0;
    for (xmlNode* e = raiz->children; e; e = e->next) {
        ++n;
        const std::string v = Valor(n);
        ASSERT_NE(e->children, nullptr);
        ASSERT_EQ(e->children->type, XML_TEXT_NODE);
        EXPECT_EQ(reinterpret_cast<const char*>(e->children->content), v);
        if (n % 2) {
            xmlNodeAddContent(e->children, dfe::X("+mais"));
            xmlChar* c = xmlNodeGetContent(e);
            EXPECT_EQ(reinterpret_cast<const char*>(c), v + "+mais");
            xmlFree(c);
        } else {
            xmlNodeSetContent(e->children, dfe::X("outro"));
            xmlChar* c = xmlNodeGetContent(e);
            EXPECT_STREQ(reinterpret_cast<const char*>(c), "outro");
            xmlFree(c);
        }
    }
    EXPECT_EQ(n, 40u);
    // A text added after one of the writer's merges into it, as into a text of libxml2's.
    xmlNode* primeiro = raiz->children;
    xmlAddChild(primeiro, xmlNewDocText(w.documento(), dfe::X("!")));
    {
        xmlChar* c = xmlNodeGetContent(primeiro);
        EXPECT_EQ(reinterpret_cast<const char*>(c), Valor(1) + "+mais!");
        xmlFree(c);
    }

    w.Reiniciar();
    EXPECT_EQ(Texto(copia), esperado);
    xmlFreeDoc(copia);
    xmlFreeDoc(referencia);
}

// The tag of a field is looked up by the text it holds: a tag of another name given at the same
// address (a buffer the caller reuses) is its own name, never the one written before it there.
TEST(XmlCamposArvore, TagNumEnderecoReaproveitadoTemSeuNome)
{
    EscritorDeCampos w;
    xmlNode* raiz = w.CreateElement("raiz");
    xmlDocSetRootElement(w.documento(), raiz);
    char tag[16];
    const char* const nomes[] = {"vBC", "vICMS", "vBC", "pICMS", "x"};
    for (const char* nome : nomes) {
        std::strcpy(tag, nome);
        w.Anexar(raiz, w.AddNode(dfe::tcStr, "N01", tag, 1, 10, 1, std::string("1"), "Campo"));
        std::strcpy(tag, nome);
        xmlNode* grupo = w.CreateElement(tag);
        w.Anexar(raiz, grupo);
    }
    EXPECT_EQ(w.SaveToString(), "<raiz><vBC>1</vBC><vBC/><vICMS>1</vICMS><vICMS/><vBC>1</vBC><vBC/>"
                                "<pICMS>1</pICMS><pICMS/><x>1</x><x/></raiz>");
}

// A tag held in the program's own writable memory (a static buffer) is compared each time it is
// asked for: changed in place, it is looked up again; a literal beside it keeps its name.
TEST(XmlCamposArvore, TagNumaAreaGravavelDoProgramaTemSeuNome)
{
    static char tag[8] = "vBC";
    EscritorDeCampos w;
    xmlNode* raiz = w.CreateElement("raiz");
    xmlDocSetRootElement(w.documento(), raiz);
    for (const char* nome : {"vBC", "vICMS", "x", "vBC"}) {
        std::strcpy(tag, nome);
        w.Anexar(raiz, w.CreateElement(tag));
        w.Anexar(raiz, w.AddNode(dfe::tcStr, "N01", tag, 1, 10, 1, std::string("1"), "Campo"));
        w.Anexar(raiz, w.CreateElement("fixo"));
    }
    EXPECT_EQ(w.SaveToString(), "<raiz><vBC/><vBC>1</vBC><fixo/><vICMS/><vICMS>1</vICMS><fixo/><x/><x>1</x>"
                                "<fixo/><vBC/><vBC>1</vBC><fixo/></raiz>");
}

// One writer writes document after document on its one dictionary: each new document has every
// name right, and the names of the element a document holds are its dictionary's.
TEST(XmlCamposArvore, DocumentosEmSequenciaDoMesmoEscritor)
{
    EscritorDeCampos w;
    for (int i = 0; i < 3; ++i) {
        w.Reiniciar();
        xmlNode* raiz = w.CreateElement(i % 2 ? "impar" : "par");
        xmlDocSetRootElement(w.documento(), raiz);
        w.Anexar(raiz, w.AddNode(dfe::tcInt, "A01", "n", 1, 3, 1, i, "Número"));
        EXPECT_EQ(w.SaveToString(),
                  i % 2 ? "<impar><n>1</n></impar>" : "<par><n>" + std::to_string(i) + "</n></par>");
        ASSERT_NE(w.documento()->dict, nullptr);
        EXPECT_TRUE(xmlDictOwns(w.documento()->dict, raiz->name));
        EXPECT_TRUE(xmlDictOwns(w.documento()->dict, raiz->children->name));
    }
}

// Accented letters lose their accents, whatever stands around them: a letter outside the map, a
// character of three bytes, a lead byte without its second or before another lead stay as they are.
TEST(XmlCamposTexto, AcentosRetiradosSoDasLetrasDoMapa)
{
    const dfe::TZEDiXmlWriterOptions opcoes;
    const struct
    {
        const char *de, *para;
    } casos[] = {
        {"áàâãä éèêë íìîï óòôõö úùûü çñ", "aaaaa eeee iiii ooooo uuuu cn"},
        {"ÁÀÂÃÄ ÉÈÊË ÍÌÎÏ ÓÒÔÕÖ ÚÙÛÜ ÇÑ", "AAAAA EEEE IIII OOOOO UUUU CN"},
        {"Nº 5, 1ª via, 20°C", "No 5, 1a via, 20oC"},
        {"Straße 10 €", "Straße 10 €"},
        {"fim \xC3", "fim \xC3"},
        {"\xC3\xC3\xA1 \xC2\xC2\xBA", "\xC3"
                                      "a \xC2o"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(dfe::PrepararTexto(c.de, opcoes), c.para) << c.de;
}

// A text with no line break is prepared in one pass; the same text with a line break after it,
// made a blank, goes through each step in turn and must come out the same (the blank is trimmed),
// for every mix of accented and other letters, stray lead bytes, blanks and tabs, under each
// combination of the options, by the preparation itself and through the field rule.
TEST(XmlCamposTexto, PreparacaoNumaPassadaComoAsEtapas)
{
    const char* const pedacos[] = {"a", "Z", " ", "  ", "\t", "á", "Ç", "º", "ß", "€", "\xC3", "\xC2", "x y"};
    std::mt19937 sorteio(20270105);
    int comparados = 0;
    for (int opcao = 0; opcao < 4; ++opcao) {
        EscritorDeCampos w;
        w.opcoes.RetirarAcentos = opcao & 1;
        w.opcoes.RetirarEspacos = opcao & 2;
        dfe::TZEDiXmlWriterOptions comQuebra = w.opcoes;
        comQuebra.QuebraLinha = " ";
        xmlNode* raiz = w.CreateElement("raiz");
        xmlDocSetRootElement(w.documento(), raiz);
        for (int i = 0; i < 3000; ++i) {
            std::string texto;
            for (int n = static_cast<int>(sorteio() % 12); n > 0; --n)
                texto += pedacos[sorteio() % std::size(pedacos)];
            const std::string esperado = dfe::PrepararTexto(texto + "\r", comQuebra);
            ASSERT_EQ(dfe::PrepararTexto(texto, w.opcoes), esperado) << "[" << texto << "] opções " << opcao;
            xmlNode* campo = w.AddNode(dfe::tcStr, "X01", "campo", 0, 1000, 1, texto, "Campo");
            ASSERT_NE(campo, nullptr);
            const std::string guardado =
                campo->children ? reinterpret_cast<const char*>(campo->children->content) : "";
            ASSERT_EQ(guardado, esperado) << "[" << texto << "] opções " << opcao;
            w.Anexar(raiz, campo);
            ++comparados;
        }
    }
    EXPECT_EQ(comparados, 12000);
}

namespace {

// `n` characters of one, two, three and four bytes in turn, starting from a different one each
// time, so the wide ones fall on every byte position.
std::string Caracteres(int n, int deslocamento)
{
    static const char* const tipos[] = {"a", "ß", "€", "\xF0\x9D\x84\x9E"};
    std::string r;
    for (int i = 0; i < n; ++i)
        r += tipos[(i * (deslocamento + 1) + deslocamento) % 4];
    return r;
}

bool TemAlerta(const dfe::XmlCampos& w, const std::string& trecho)
{
    for (const auto& a : w.ListaDeAlertas)
        if (a.find(trecho) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The sizes of the field rule are characters, not bytes: a text of exactly the maximum or the
// minimum raises nothing, one character more or less raises its alert with the text, whatever mix
// of one- to four-byte characters it holds and however long it is.
TEST(XmlCamposRegra, TamanhosContadosEmCaracteres)
{
    for (int n = 2; n <= 40; ++n)
        for (int deslocamento = 0; deslocamento < 4; ++deslocamento) {
            const std::string v = Caracteres(n, deslocamento);
            const std::string rotulo = std::to_string(n) + "/" + std::to_string(deslocamento);
            EscritorDeCampos w;
            EXPECT_NE(w.AddNode(dfe::tcStr, "X01", "campo", n, n, 1, v, "Campo", false), nullptr);
            EXPECT_NE(w.AddNode(dfe::tcStrRaw, "X02", "campo", n, n, 1, v, "Campo"), nullptr);
            EXPECT_TRUE(w.ListaDeAlertas.empty()) << rotulo << ": " << w.ListaDeAlertas.front();
            w.AddNode(dfe::tcStr, "X03", "campo", 0, n - 1, 1, v, "Campo", false);
            EXPECT_TRUE(TemAlerta(w, "X03/campo(Campo) - Tamanho maior que o máximo permitido [" + v + "]"))
                << rotulo;
            w.AddNode(dfe::tcStrRaw, "X04", "campo", n + 1, 60, 1, v, "Campo");
            EXPECT_TRUE(TemAlerta(w, "X04/campo(Campo) - Tamanho menor que o mínimo permitido [" + v + "]"))
                << rotulo;
            EXPECT_EQ(w.ListaDeAlertas.size(), 2u) << rotulo;
        }
}

// What the field rule keeps of a text: the blanks around it go (not for a raw text), a numeric
// text is padded with zeros to its minimum, a text of blanks is an empty value, and the text of a
// literal, of a Qt text and of a standard one give the same element.
TEST(XmlCamposRegra, TextoGuardadoPelaRegra)
{
    const struct
    {
        dfe::TpcnTipoCampo tipo;
        int minimo;
        const char *valor, *guardado;
    } casos[] = {
        {dfe::tcStr, 1, " \t abc def \r\n", "abc def"},
        {dfe::tcStr, 1, "  Ação  em   curso ", "Acao em curso"},
        {dfe::tcStrRaw, 1, " \t abc ", " \t abc "},
        {dfe::tcNumStr, 6, " 42 ", "000042"},
        {dfe::tcNumStr, 2, "12345", "12345"},
        // A blank at one end only, and bytes near the blanks that are none.
        {dfe::tcNumStr, 6, "42\r\n", "000042"},
        {dfe::tcNumStr, 6, "\t42", "000042"},
        {dfe::tcStr, 1, "!abc ", "!abc"},
        {dfe::tcStr, 1, " ~abc\x7f", "~abc\x7f"},
        {dfe::tcEsp, 1, " 12.50 ", "12.50"},
        {dfe::tcStr, 1, "uma descrição longa de produto com acentos, além do tamanho curto",
         "uma descricao longa de produto com acentos, alem do tamanho curto"},
    };
    for (const auto& c : casos) {
        EscritorDeCampos w;
        for (xmlNode* no :
             {w.AddNode(c.tipo, "X01", "campo", c.minimo, 80, 1, c.valor, "Campo"),
              w.AddNode(c.tipo, "X01", "campo", c.minimo, 80, 1, std::string(c.valor), "Campo"),
              w.AddNode(c.tipo, "X01", "campo", c.minimo, 80, 1, QString::fromUtf8(c.valor), "Campo")}) {
            ASSERT_NE(no, nullptr) << c.valor;
            ASSERT_NE(no->children, nullptr) << c.valor;
            EXPECT_STREQ(reinterpret_cast<const char*>(no->children->content), c.guardado) << c.valor;
            xmlFreeNode(no);
        }
        EXPECT_TRUE(w.ListaDeAlertas.empty()) << c.valor << ": " << w.ListaDeAlertas.front();
    }
    EscritorDeCampos w;
    EXPECT_EQ(w.AddNode(dfe::tcStr, "X01", "campo", 1, 10, 0, " \t\r\n ", "Campo"), nullptr);
    xmlNode* vazio = w.AddNode(dfe::tcStr, "X02", "campo", 1, 10, 1, " \t\r\n ", "Campo");
    ASSERT_NE(vazio, nullptr);
    EXPECT_EQ(vazio->children, nullptr);
    xmlFreeNode(vazio);
    EXPECT_TRUE(TemAlerta(w, "X02/campo(Campo) - Nenhum valor informado."));
    w.wAlerta("X03", "campo", " \t ", "Campo");
    EXPECT_EQ(w.ListaDeAlertas.size(), 1u);
}

// More tags than the writer keeps at hand, each asked for twice, at addresses of their own and
// then all at one reused address: every element has its own name.
TEST(XmlCamposArvore, MaisTagsDoQueOsGuardados)
{
    std::vector<std::string> nomes;
    for (int i = 0; i < 3000; ++i)
        nomes.push_back("campo" + std::to_string(i));
    EscritorDeCampos w;
    xmlNode* raiz = w.CreateElement("raiz");
    xmlDocSetRootElement(w.documento(), raiz);
    char reusado[16];
    std::string esperado = "<raiz>";
    for (int volta = 0; volta < 3; ++volta)
        for (const auto& nome : nomes) {
            std::strcpy(reusado, nome.c_str());
            const char* tag = volta < 2 ? nome.c_str() : reusado;
            xmlNode* no = w.AddNode(dfe::tcStr, "X01", tag, 1, 10, 1, std::string("1"), "Campo");
            ASSERT_NE(no, nullptr);
            ASSERT_STREQ(reinterpret_cast<const char*>(no->name), nome.c_str()) << volta;
            EXPECT_TRUE(xmlDictOwns(w.documento()->dict, no->name));
            w.Anexar(raiz, no);
            esperado += "<" + nome + ">1</" + nome + ">";
        }
    EXPECT_EQ(w.SaveToString(), esperado + "</raiz>");
}

// The writer links its nodes as libxml2's xmlAddChild does in every case it may meet: an element or
// a text put into an element, empty or not; a text after a text (merged into it); a node of another
// document; a text put into a text. Both trees must read alike, link
// for link, and write the same text.
TEST(XmlCamposArvore, NosLigadosComoPelaLibxml2)
{
    EscritorDeCampos w;
    xmlDoc* outro = xmlNewDoc(dfe::X("1.0"));
    xmlDoc* referencia = xmlNewDoc(dfe::X("1.0"));
    const auto montar = [&](xmlDoc* doc, const std::function<xmlNode*(const char*)>& elemento,
                            const std::function<void(xmlNode*, xmlNode*)>& anexar) {
        xmlNode* raiz = elemento("raiz");
        xmlDocSetRootElement(doc, raiz);
        xmlNode* grupo = elemento("grupo");
        anexar(raiz, grupo);
        anexar(grupo, elemento("vazio"));
        anexar(grupo, xmlNewDocText(doc, dfe::X("um")));
        anexar(grupo, xmlNewDocText(doc, dfe::X(" e dois")));
        anexar(grupo, elemento("depois"));
        anexar(raiz, xmlNewDocNode(outro, nullptr, dfe::X("deOutro"), dfe::X("texto de outro")));
        xmlNode* texto = xmlNewDocText(doc, dfe::X("t"));
        anexar(raiz, texto);
        anexar(texto, xmlNewDocText(doc, dfe::X("+u")));
        anexar(raiz, elemento("fim"));
        return raiz;
    };
    xmlNode* nossa = montar(
        w.documento(), [&](const char* n) { return w.CreateElement(n); },
        [&](xmlNode* pai, xmlNode* filho) { w.Anexar(pai, filho); });
    xmlNode* deles = montar(
        referencia, [&](const char* n) { return xmlNewDocNode(referencia, nullptr, dfe::X(n), nullptr); },
        [](xmlNode* pai, xmlNode* filho) { xmlAddChild(pai, filho); });
    EXPECT_EQ(Estrutura(nossa), Estrutura(deles));
    EXPECT_EQ(Texto(w.documento()), Texto(referencia));
    xmlFreeDoc(referencia);
    xmlFreeDoc(outro);
}

// With libxml2's node callbacks set before a document is begun, every node the writer makes and
// frees goes through them, as libxml2's own do.
TEST(XmlCamposArvore, NosVistosPelosAvisosDaLibxml2)
{
    static int criados = 0, liberados = 0;
    criados = liberados = 0;
    const xmlRegisterNodeFunc antesCriar = xmlRegisterNodeDefault([](xmlNodePtr) { ++criados; });
    const xmlDeregisterNodeFunc antesLiberar = xmlDeregisterNodeDefault([](xmlNodePtr) { ++liberados; });
    {
        EscritorDeCampos w;
        xmlNode* raiz = w.CreateElement("raiz");
        xmlDocSetRootElement(w.documento(), raiz);
        for (int i = 0; i < 5; ++i)
            w.Anexar(raiz, w.AddNode(dfe::tcStr, "X01", "campo", 0, 100, 1, std::string("valor"), "Campo"));
        w.Anexar(raiz, w.AddNode(dfe::tcStr, "X02", "vazio", 0, 100, 1, std::string(), "Campo"));
        // The document itself, the root, five fields with their texts and the empty one.
        EXPECT_EQ(criados, 1 + 1 + 5 * 2 + 1);
    }
    EXPECT_EQ(liberados, criados);
    xmlRegisterNodeDefault(antesCriar);
    xmlDeregisterNodeDefault(antesLiberar);
}

namespace {

// Every block libxml2 asks for while it is installed, and what becomes of it: a block freed that
// is neither live nor from before (freed twice) is counted.
struct BlocosContados
{
    static inline std::set<void*> vivos, liberados;
    static inline int liberadosDuasVezes = 0;
    static inline xmlFreeFunc liberarAntes = nullptr;
    static inline xmlMallocFunc pedirAntes = nullptr;
    static inline xmlReallocFunc redimensionarAntes = nullptr;
    static inline xmlStrdupFunc copiarAntes = nullptr;

    static void* pedir(size_t n)
    {
        void* p = pedirAntes(n);
        vivos.insert(p);
        liberados.erase(p);
        return p;
    }
    static void liberar(void* p)
    {
        if (!p)
            return;
        if (!vivos.erase(p) && liberados.count(p))
            ++liberadosDuasVezes;
        liberados.insert(p);
        liberarAntes(p);
    }
    static void* redimensionar(void* p, size_t n)
    {
        void* r = redimensionarAntes(p, n);
        if (r && p)
            vivos.erase(p);
        if (r) {
            vivos.insert(r);
            liberados.erase(r);
        }
        return r;
    }
    static char* copiar(const char* s)
    {
        const size_t n = std::strlen(s) + 1;
        auto* r = static_cast<char*>(pedir(n));
        std::memcpy(r, s, n);
        return r;
    }
    BlocosContados()
    {
        xmlMemGet(&liberarAntes, &pedirAntes, &redimensionarAntes, &copiarAntes);
        vivos.clear();
        liberados.clear();
        liberadosDuasVezes = 0;
        xmlMemSetup(liberar, pedir, redimensionar, copiar);
    }
    ~BlocosContados() { xmlMemSetup(liberarAntes, pedirAntes, redimensionarAntes, copiarAntes); }
};

// A document of the writer with every kind of node a tree may hold: the writer's elements and
// texts (short ones kept in the node, longer ones apart), elements and texts libxml2 makes (names
// and texts not in the dictionary), a namespace declared, attributes, one registered as an
// identifier, a comment, CDATA, a processing instruction, an entity reference and a document
// declaration.
void MontarDeTodosOsNos(EscritorDeCampos& w, bool comDtd)
{
    xmlDoc* doc = w.documento();
    if (comDtd)
        xmlCreateIntSubset(doc, dfe::X("raiz"), nullptr, dfe::X("raiz.dtd"));
    xmlNode* raiz = w.CreateElement("raiz");
    xmlDocSetRootElement(doc, raiz);
    xmlSetNs(raiz, xmlNewNs(raiz, dfe::X("urn:raiz"), nullptr));
    xmlNewNs(raiz, dfe::X("urn:outro"), dfe::X("o"));
    for (int i = 0; i < 40; ++i) {
        xmlNode* grupo = w.CreateElement(i % 2 ? "grupo" : "item");
        w.Anexar(raiz, grupo);
        w.Anexar(grupo, w.AddNode(dfe::tcStr, "X01", "curto", 0, 100, 1, std::string("abc"), "Campo"));
        w.Anexar(grupo, w.AddNode(dfe::tcStr, "X02", "longo", 0, 100, 1, Valor(40), "Campo"));
        dfe::XmlCampos::SetAttribute(grupo, "n", std::to_string(i));
    }
    xmlNode* deFora = xmlNewNode(nullptr, dfe::X("deFora"));
    xmlAddChild(deFora, xmlNewText(dfe::X("texto fora do dicionario e longo o bastante")));
    xmlAddChild(deFora, xmlNewComment(dfe::X("comentario")));
    xmlAddChild(raiz, deFora);
    xmlAttr* id = xmlSetProp(raiz, dfe::X("Id"), dfe::X("ID1"));
    xmlAddID(nullptr, doc, dfe::X("ID1"), id);
    xmlAddRef(nullptr, doc, dfe::X("ID1"), id);
    xmlAddChild(raiz, xmlNewCDataBlock(doc, dfe::X("<cdata>"), 7));
    xmlAddChild(raiz, xmlNewDocPI(doc, dfe::X("alvo"), dfe::X("dado")));
    xmlAddChild(raiz, xmlNewReference(doc, dfe::X("&lt;")));
    xmlAddPrevSibling(raiz, xmlNewDocComment(doc, dfe::X("antes da raiz")));
}

} // namespace

// The writer frees its document's nodes itself: everything it and libxml2 asked for while the
// document was made is given back once, with nothing freed twice, whatever the tree holds, on a
// new document and when the writer goes; with a DTD and with libxml2's node callbacks set the
// document goes to libxml2, with the same result.
TEST(XmlCamposArvore, DocumentoLiberadoPorInteiro)
{
    for (const bool comDtd : {false, true})
        for (const bool comAvisos : {false, true}) {
            const xmlDeregisterNodeFunc antes =
                comAvisos ? xmlDeregisterNodeDefault([](xmlNodePtr) {}) : nullptr;
            {
                const BlocosContados blocos;
                {
                    EscritorDeCampos w;
                    MontarDeTodosOsNos(w, comDtd);
                    w.Reiniciar();
                    MontarDeTodosOsNos(w, comDtd);
                }
                EXPECT_TRUE(BlocosContados::vivos.empty())
                    << BlocosContados::vivos.size() << " blocos; DTD " << comDtd << ", avisos " << comAvisos;
                EXPECT_EQ(BlocosContados::liberadosDuasVezes, 0) << comDtd << comAvisos;
                EXPECT_GT(BlocosContados::liberados.size(), 400u);
            }
            if (comAvisos)
                xmlDeregisterNodeDefault(antes);
        }
}

// An optional field with no value (an empty or blank text, an exact zero) gives no element and
// raises nothing, whatever its type; the same field required gives its element, an empty one with
// its alert for a text and the zero at its places for a value; an optional value that only rounds
// to zero is written, with its alert for the places.
TEST(XmlCamposRegra, OpcionalSemValorNaoDaElemento)
{
    const struct
    {
        dfe::TpcnTipoCampo tipo;
        const char* valor;
    } textos[] = {{dfe::tcStr, ""},    {dfe::tcStr, " \t "}, {dfe::tcStr, "\r\n"},
                  {dfe::tcStrRaw, ""}, {dfe::tcNumStr, " "}, {dfe::tcEsp, ""}};
    for (const auto& t : textos) {
        EscritorDeCampos w;
        EXPECT_EQ(w.AddNode(t.tipo, "X01", "campo", 2, 10, 0, std::string(t.valor), "Campo"), nullptr)
            << t.tipo;
        EXPECT_EQ(w.AddNode(t.tipo, "X01", "campo", 2, 10, 0, t.valor, "Campo"), nullptr) << t.tipo;
        EXPECT_TRUE(w.ListaDeAlertas.empty()) << t.tipo << ": " << w.ListaDeAlertas.front();
        xmlNode* obrigatorio = w.AddNode(t.tipo, "X02", "campo", 2, 10, 1, std::string(t.valor), "Campo");
        ASSERT_NE(obrigatorio, nullptr) << t.tipo;
        EXPECT_EQ(obrigatorio->children, nullptr) << t.tipo;
        xmlFreeNode(obrigatorio);
        EXPECT_TRUE(TemAlerta(w, "X02/campo(Campo) - Nenhum valor informado.")) << t.tipo;
        EXPECT_EQ(w.ListaDeAlertas.size(), 1u) << t.tipo;
    }
    for (const char* zero : {"0", "0.000", "-0"}) {
        EscritorDeCampos w;
        EXPECT_EQ(w.AddNode(dfe::tcDe2, "X03", "valor", 1, 15, 0, dfe::Decimal(zero), "Valor"), nullptr)
            << zero;
        xmlNode* obrigatorio = w.AddNode(dfe::tcDe2, "X04", "valor", 1, 15, 1, dfe::Decimal(zero), "Valor");
        ASSERT_NE(obrigatorio, nullptr) << zero;
        ASSERT_NE(obrigatorio->children, nullptr) << zero;
        EXPECT_STREQ(reinterpret_cast<const char*>(obrigatorio->children->content), "0.00") << zero;
        xmlFreeNode(obrigatorio);
        EXPECT_TRUE(w.ListaDeAlertas.empty()) << zero << ": " << w.ListaDeAlertas.front();
    }
    EscritorDeCampos w;
    xmlNode* arredondado = w.AddNode(dfe::tcDe2, "X05", "valor", 1, 15, 0, dfe::Decimal("0.001"), "Valor");
    ASSERT_NE(arredondado, nullptr);
    ASSERT_NE(arredondado->children, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(arredondado->children->content), "0.00");
    xmlFreeNode(arredondado);
    EXPECT_TRUE(TemAlerta(w, "Numero máximo de casas decimais permitidas: 2"));
}
