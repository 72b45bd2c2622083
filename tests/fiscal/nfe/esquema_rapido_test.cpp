// The fast acceptor of the schema check against libxml2's validator: on valid signed notes it
// must say valid (else it gains nothing), and on every mutation of them it may say valid only
// where libxml2 says valid too.
#include "notas_exemplo.h"

#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/schema_acceptor.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/messages/evento_nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "support/certificados_teste.h"

#include <QDir>

#include <libxml/parser.h>
#include <libxml/valid.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlschemastypes.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

QString esquemaNFe(const char* pacote)
{
    return QDir(PastaSchemasInstalados()).filePath(QString(pacote) + "/nfe_v4.00.xsd");
}

// libxml2's own verdict, on a schema parsed here.
class Libxml2
{
public:
    explicit Libxml2(const QString& arquivo)
    {
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(arquivo.toUtf8().constData());
        schema_ = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        ctx_ = schema_ ? xmlSchemaNewValidCtxt(schema_) : nullptr;
        xmlSchemaSetValidStructuredErrors(
            ctx_, [](void*, xmlErrorPtr) {}, nullptr);
    }
    ~Libxml2()
    {
        xmlSchemaFreeValidCtxt(ctx_);
        xmlSchemaFree(schema_);
    }
    bool Valido(xmlDoc* doc) { return xmlSchemaValidateDoc(ctx_, doc) == 0; }
    bool Pronto() const { return ctx_ != nullptr; }

private:
    xmlSchemaPtr schema_ = nullptr;
    xmlSchemaValidCtxtPtr ctx_ = nullptr;
};

QByteArray notaAssinada(TDFeSSL& ssl, const std::function<void(nfe::TNFe&)>& montar)
{
    nfe::TNFe nota;
    montar(nota);
    nota.Signature.Clear();
    nfe::TNFeXmlWriter w(nota);
    w.GerarXml();
    return ssl.AssinarDocumento(w.documento(), "NFe", "infNFe").toUtf8();
}

// What most cases start from: the test certificate, the 4.00 schema for libxml2 and compiled for
// the acceptor, and the signed 20-item note.
struct VendaDe20Itens
{
    VendaDe20Itens()
    {
        ConfigurarCertificadoCliente(ssl);
        assinada = notaAssinada(ssl, [](nfe::TNFe& n) { exemplo::VendaComItens(n, 20); });
    }
    TDFeSSL ssl;
    const QString arquivo = esquemaNFe("nfe-PL_009_V4");
    const std::shared_ptr<const dfe::esquema::Modelo> modelo =
        dfe::esquema::CompilarModelo(arquivo.toStdString());
    Libxml2 libxml2{arquivo};
    QByteArray assinada;
};

XmlDocPtr ler(const QByteArray& xml)
{
    QString erro;
    return LerXmlSeguro(xml, erro);
}

std::vector<xmlNode*> elementos(xmlNode* raiz)
{
    std::vector<xmlNode*> r;
    std::function<void(xmlNode*)> andar = [&](xmlNode* n) {
        for (; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE) {
                r.push_back(n);
                andar(n->children);
            }
    };
    andar(raiz);
    return r;
}

std::string caminho(xmlNode* n)
{
    std::string r;
    for (; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        r = "/" + std::string(reinterpret_cast<const char*>(n->name)) + r;
    return r;
}

bool folha(xmlNode* n)
{
    for (xmlNode* f = n->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            return false;
    return true;
}

const xmlChar* x(const char* s)
{
    return reinterpret_cast<const xmlChar*>(s);
}

// A change to the note's tree, made on the element of the given index in document order.
using Mutacao = std::function<void(xmlDoc*, xmlNode*)>;

void trocarTexto(xmlNode* n, const std::string& v)
{
    xmlNodeSetContent(n, nullptr);
    xmlNodeAddContent(n, x(v.c_str()));
}

std::string texto(xmlNode* n)
{
    xmlChar* v = xmlNodeGetContent(n);
    std::string r = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return r;
}

std::string_view vista(const xmlChar* t)
{
    return t ? std::string_view(reinterpret_cast<const char*>(t)) : std::string_view();
}

// The tree as the events of its text, in document order, for the acceptor fed by events.
void emitir(dfe::esquema::AceitacaoPorEventos& a, xmlNode* e)
{
    a.Abrir(vista(e->name), e->ns ? vista(e->ns->href) : std::string_view());
    for (xmlAttr* at = e->properties; at; at = at->next) {
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(at));
        a.Atributo(vista(at->name), vista(v), at->ns ? vista(at->ns->href) : std::string_view());
        xmlFree(v);
    }
    for (xmlNode* f = e->children; f; f = f->next)
        switch (f->type) {
        case XML_ELEMENT_NODE:
            emitir(a, f);
            break;
        case XML_TEXT_NODE:
            a.Texto(vista(f->content));
            break;
        case XML_CDATA_SECTION_NODE:
            a.Texto(vista(f->content), true);
            break;
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            a.Comentario();
            break;
        default:
            ADD_FAILURE() << "nó de tipo " << f->type << " em " << caminho(e);
        }
    a.Fechar();
}

bool aceitoPorEventos(const dfe::esquema::Modelo& modelo, xmlDoc* doc)
{
    dfe::esquema::AceitacaoPorEventos a(modelo);
    if (xmlNode* raiz = xmlDocGetRootElement(doc))
        emitir(a, raiz);
    return a.Aceito();
}

// The text's events as libxml2's SAX parser gives them, no tree built; a text it cannot parse
// is not accepted.
bool aceitoDoTexto(const dfe::esquema::Modelo& modelo, const QByteArray& xml)
{
    using dfe::esquema::AceitacaoPorEventos;
    dfe::esquema::AceitacaoPorEventos a(modelo);
    xmlSAXHandler sax{};
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = [](void* u, const xmlChar* nome, const xmlChar*, const xmlChar* ns, int,
                            const xmlChar**, int n, int, const xmlChar** atributos) {
        auto& a = *static_cast<AceitacaoPorEventos*>(u);
        a.Abrir(vista(nome), vista(ns));
        for (int i = 0; i < n; ++i) {
            const xmlChar** at = atributos + 5 * i;
            a.Atributo(vista(at[0]),
                       std::string_view(reinterpret_cast<const char*>(at[3]), std::size_t(at[4] - at[3])),
                       vista(at[2]));
        }
    };
    sax.endElementNs = [](void* u, const xmlChar*, const xmlChar*, const xmlChar*) {
        static_cast<AceitacaoPorEventos*>(u)->Fechar();
    };
    sax.characters = [](void* u, const xmlChar* t, int n) {
        static_cast<AceitacaoPorEventos*>(u)->Texto(
            std::string_view(reinterpret_cast<const char*>(t), std::size_t(n)));
    };
    sax.ignorableWhitespace = sax.characters;
    sax.cdataBlock = [](void* u, const xmlChar* t, int n) {
        static_cast<AceitacaoPorEventos*>(u)->Texto(
            std::string_view(reinterpret_cast<const char*>(t), std::size_t(n)), true);
    };
    sax.comment = [](void* u, const xmlChar*) { static_cast<AceitacaoPorEventos*>(u)->Comentario(); };
    sax.processingInstruction = [](void* u, const xmlChar*, const xmlChar*) {
        static_cast<AceitacaoPorEventos*>(u)->Comentario();
    };
    const int r = xmlSAXUserParseMemory(&sax, &a, xml.constData(), int(xml.size()));
    return r == 0 && a.Aceito();
}

// The mutations of each element, grouped.
std::map<std::string, std::vector<std::pair<std::string, Mutacao>>> mutacoes()
{
    std::map<std::string, std::vector<std::pair<std::string, Mutacao>>> g;
    auto& estrutura = g["estrutura"];
    estrutura.emplace_back("retirado", [](xmlDoc*, xmlNode* n) {
        xmlUnlinkNode(n);
        xmlFreeNode(n);
    });
    estrutura.emplace_back("duplicado", [](xmlDoc*, xmlNode* n) { xmlAddNextSibling(n, xmlCopyNode(n, 1)); });
    estrutura.emplace_back("movido para trás", [](xmlDoc*, xmlNode* n) {
        xmlNode* antes = n->prev;
        while (antes && antes->type != XML_ELEMENT_NODE)
            antes = antes->prev;
        if (antes)
            xmlAddPrevSibling(antes, n);
    });
    estrutura.emplace_back("movido para o fim do pai", [](xmlDoc*, xmlNode* n) {
        if (n->parent && n->parent->type == XML_ELEMENT_NODE) {
            xmlNode* pai = n->parent;
            xmlUnlinkNode(n);
            xmlAddChild(pai, n);
        }
    });
    estrutura.emplace_back("filho desconhecido",
                           [](xmlDoc*, xmlNode* n) { xmlNewChild(n, n->ns, x("desconhecido"), x("1")); });
    estrutura.emplace_back("filho vazio com o nome do primeiro filho", [](xmlDoc*, xmlNode* n) {
        for (xmlNode* f = n->children; f; f = f->next)
            if (f->type == XML_ELEMENT_NODE) {
                xmlAddPrevSibling(f, xmlNewNode(f->ns, f->name));
                break;
            }
    });
    estrutura.emplace_back("texto no meio dos filhos", [](xmlDoc* d, xmlNode* n) {
        if (!folha(n))
            xmlAddChild(n, xmlNewDocText(d, x("x")));
    });
    estrutura.emplace_back("comentário dentro",
                           [](xmlDoc* d, xmlNode* n) { xmlAddChild(n, xmlNewDocComment(d, x("c"))); });
    estrutura.emplace_back("namespace errado", [](xmlDoc*, xmlNode* n) {
        xmlSetNs(n, xmlNewNs(n, x("http://exemplo.invalido/ns"), x("e")));
    });
    estrutura.emplace_back("sem namespace", [](xmlDoc*, xmlNode* n) { xmlSetNs(n, nullptr); });
    auto& atributos = g["atributos"];
    atributos.emplace_back("atributo desconhecido",
                           [](xmlDoc*, xmlNode* n) { xmlSetProp(n, x("desconhecido"), x("1")); });
    atributos.emplace_back("atributo de outro namespace", [](xmlDoc*, xmlNode* n) {
        xmlNs* ns = xmlNewNs(n, x("http://www.w3.org/2001/XMLSchema-instance"), x("xsi"));
        xmlSetNsProp(n, ns, x("nil"), x("true"));
    });
    const std::vector<std::pair<std::string, std::function<std::string(const std::string&)>>> valores = {
        {"vazio", [](const std::string&) { return std::string(); }},
        {"um a mais", [](const std::string& v) { return v + "9"; }},
        {"letra a mais", [](const std::string& v) { return v + "A"; }},
        {"um a menos", [](const std::string& v) { return v.empty() ? v : v.substr(0, v.size() - 1); }},
        {"dobrado", [](const std::string& v) { return v + v; }},
        {"espaço antes", [](const std::string& v) { return " " + v; }},
        {"espaço depois", [](const std::string& v) { return v + " "; }},
        {"dois espaços no meio",
         [](const std::string& v) { return v.size() < 2 ? v + "  x" : v.substr(0, 1) + "  " + v.substr(1); }},
        {"tabulação", [](const std::string& v) { return v + "\t"; }},
        {"quebra de linha", [](const std::string& v) { return "\n" + v; }},
        {"zero", [](const std::string&) { return std::string("0"); }},
        {"casas a mais", [](const std::string& v) { return v + ".123"; }},
        {"vírgula decimal", [](const std::string&) { return std::string("1,00"); }},
        {"texto longo", [](const std::string&) { return std::string(300, '7'); }},
        {"acento", [](const std::string& v) { return v + "\xc3\xa7"; }},
        {"igual ao sinal", [](const std::string& v) { return v + "="; }},
        {"base64 com bits sobrando", [](const std::string&) { return std::string("AB=="); }},
        {"endereço relativo", [](const std::string&) { return std::string("a:b"); }},
        {"data", [](const std::string&) { return std::string("2027-01-03T10:00:00-03:00"); }},
    };
    auto& textos = g["textos"];
    auto& valoresAtributos = g["valores de atributos"];
    for (const auto& [nome, f] : valores) {
        textos.emplace_back(nome, [f](xmlDoc*, xmlNode* n) {
            if (folha(n))
                trocarTexto(n, f(texto(n)));
        });
        valoresAtributos.emplace_back(nome, [f](xmlDoc*, xmlNode* n) {
            for (xmlAttr* a = n->properties; a; a = a->next) {
                xmlChar* v = xmlGetProp(n, a->name);
                const std::string antigo = v ? reinterpret_cast<const char*>(v) : "";
                xmlFree(v);
                xmlSetProp(n, a->name, x(f(antigo).c_str()));
            }
        });
    }
    valoresAtributos.emplace_back("atributo retirado", [](xmlDoc*, xmlNode* n) {
        if (n->properties)
            xmlRemoveProp(n->properties);
    });
    return g;
}

struct NotaDoEsquema
{
    const char* nome;
    const char* pacote;
    std::function<void(nfe::TNFe&)> montar;
};

class EsquemaRapido : public ::testing::TestWithParam<NotaDoEsquema>
{
};

// The document valid to both, then each mutation on the first element of each path (the others of
// the same path are alike), or, with `ultimos`, on the last element of each path that repeats (an
// item's group after the same group of other items, which the acceptor has already matched): the
// acceptor may say valid only where libxml2 does.
void conferirMutacoes(const char* nomeCaso, const QString& arquivo, const QByteArray& xml,
                      bool ultimos = false)
{
    const auto modelo = dfe::esquema::CompilarModelo(arquivo.toStdString());
    ASSERT_TRUE(modelo) << "o esquema não compilou";
    Libxml2 libxml2(arquivo);
    ASSERT_TRUE(libxml2.Pronto());
    {
        XmlDocPtr a = ler(xml), b = ler(xml);
        ASSERT_TRUE(libxml2.Valido(a.get()));
        EXPECT_TRUE(aceitoPorEventos(*modelo, b.get()));
        EXPECT_TRUE(aceitoDoTexto(*modelo, xml));
        ASSERT_TRUE(dfe::esquema::AceitarDocumento(*modelo, b.get()));
    }
    XmlDocPtr base = ler(xml);
    const auto todos = elementos(xmlDocGetRootElement(base.get()));
    std::vector<std::size_t> indices;
    if (ultimos) {
        std::map<std::string, std::pair<std::size_t, int>> ultimo;
        for (std::size_t i = 0; i < todos.size(); ++i) {
            auto& [indice, vezes] = ultimo[caminho(todos[i])];
            indice = i;
            ++vezes;
        }
        for (const auto& [c, u] : ultimo)
            if (u.second > 1)
                indices.push_back(u.first);
        ASSERT_FALSE(indices.empty());
    } else {
        std::set<std::string> vistos;
        for (std::size_t i = 0; i < todos.size(); ++i)
            if (vistos.insert(caminho(todos[i])).second)
                indices.push_back(i);
    }
    for (const auto& [grupo, lista] : mutacoes()) {
        int aceitas = 0, recusadas = 0;
        for (const auto& [nome, mutar] : lista)
            for (std::size_t i : indices) {
                XmlDocPtr pelaAceitacao = ler(xml), peloLibxml2 = ler(xml);
                mutar(pelaAceitacao.get(), elementos(xmlDocGetRootElement(pelaAceitacao.get()))[i]);
                mutar(peloLibxml2.get(), elementos(xmlDocGetRootElement(peloLibxml2.get()))[i]);
                // The events first: the walk of the tree registers the IDs it accepts.
                const bool porEventos = aceitoPorEventos(*modelo, pelaAceitacao.get());
                const bool aceita = dfe::esquema::AceitarDocumento(*modelo, pelaAceitacao.get());
                const bool valida = libxml2.Valido(peloLibxml2.get());
                if (aceita && !valida) {
                    ADD_FAILURE() << grupo << ": " << nome << " em " << caminho(todos[i]);
                }
                if (porEventos != aceita) {
                    ADD_FAILURE() << "por eventos " << porEventos << ", pela árvore " << aceita << ": "
                                  << grupo << ": " << nome << " em " << caminho(todos[i]);
                }
                (aceita ? aceitas : recusadas)++;
            }
        std::printf("%s %s: %d aceitas, %d deixadas ao libxml2\n", nomeCaso, grupo.c_str(), aceitas,
                    recusadas);
    }
}

TEST_P(EsquemaRapido, AceitaANotaENenhumaMutacaoQueOLibxml2Recusa)
{
    const NotaDoEsquema& caso = GetParam();
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    conferirMutacoes(caso.nome, esquemaNFe(caso.pacote), notaAssinada(ssl, caso.montar));
}

INSTANTIATE_TEST_SUITE_P(
    Notas, EsquemaRapido,
    ::testing::Values(
        NotaDoEsquema{"venda20itens", "nfe-PL_009_V4", [](nfe::TNFe& n) { exemplo::VendaComItens(n, 20); }},
        // More children than the positions one word holds: the other matching walk.
        NotaDoEsquema{"venda70itens", "nfe-PL_009_V4", [](nfe::TNFe& n) { exemplo::VendaComItens(n, 70); }},
        // The reform's schema package, which the component checks against by default.
        NotaDoEsquema{"venda20itensReforma", "nfe-PL_010_V1.30",
                      [](nfe::TNFe& n) { exemplo::VendaComItens(n, 20); }},
        NotaDoEsquema{"reformaTributaria", "nfe-PL_010_V1.30", exemplo::ReformaTributaria},
        NotaDoEsquema{"simplesNacional", "nfe-PL_009_V4", exemplo::VendaSimplesNacional},
        NotaDoEsquema{"regimeNormalST", "nfe-PL_009_V4", exemplo::VendaRegimeNormalComST},
        NotaDoEsquema{"nfceCartao", "nfe-PL_009_V4", exemplo::NFCeComCartao},
        NotaDoEsquema{"importacao", "nfe-PL_009_V4", exemplo::Importacao},
        NotaDoEsquema{"medicamento", "nfe-PL_009_V4", exemplo::Medicamento}),
    [](const ::testing::TestParamInfo<NotaDoEsquema>& i) { return std::string(i.param.nome); });

// The groups of the last item go through the same checks as the first's.
TEST(EsquemaRapidoRegras, MutacoesDoUltimoItemComoAsDoPrimeiro)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    conferirMutacoes("venda5itensUltimo", esquemaNFe("nfe-PL_009_V4"),
                     notaAssinada(ssl, [](nfe::TNFe& n) { exemplo::VendaComItens(n, 5); }), true);
}

// A signed cancellation event against the batch schema of its own.
TEST(EsquemaRapidoRegras, EventoDeCancelamentoENenhumaMutacaoQueOLibxml2Recusa)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    nfe::TEventoNFe w;
    w.Versao = "1.00";
    w.idLote = 15;
    w.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
    nfe::TInfEvento& e = w.Evento.New().InfEvento;
    e.tpEvento = evCancelamento;
    e.chNFe = "35250311222333000181550010000015201123456787";
    e.nSeqEvento = 1;
    e.dhEvento = nfe::DataHora{2025, 3, 10, 11, 0, 0};
    e.detEvento.nProt = "135250000000001";
    e.detEvento.xJust = "Cancelamento por erro de digitacao";
    w.GerarXml();
    const QString assinado =
        ssl.Assinar(QString::fromStdString(w.Xml), "evento", "infEvento", "", "", "", "Id");
    conferirMutacoes("cancelamento",
                     QDir(PastaSchemasInstalados()).filePath("nfe-PL_009_V4/envEventoCancNFe_v1.00.xsd"),
                     assinado.toUtf8());
}

// The year and month the acceptor reads itself: only texts libxml2 takes as the same year and
// month; the rest are left to it.
TEST(EsquemaRapidoRegras, AnoEMesSoNaFormaSimples)
{
    xmlSchemaTypePtr tipo = xmlSchemaGetBuiltInType(XML_SCHEMAS_GYEARMONTH);
    const std::vector<std::pair<const char*, long>> casos = {
        {"2025-01", 2025 * 12},
        {"2024-12", 2024 * 12 + 11},
        {"9999-12", 9999 * 12 + 11},
        {"1000-01", 1000 * 12},
        {"0999-01", -1},
        {"2025-13", -1},
        {"2025-00", -1},
        {"2025-1", -1},
        {"+2025-01", -1},
        {"2025-01Z", -1},
        {"-2025-01", -1},
        {"20250-01", -1},
        {" 2025-01", -1},
        {"2025-01-03", -1},
        {"", -1},
    };
    for (const auto& [texto, esperado] : casos) {
        const long m = dfe::esquema::AnoMesSimples(texto, std::strlen(texto));
        EXPECT_EQ(m, esperado) << texto;
        xmlSchemaValPtr valor = nullptr;
        const bool libxml2 = xmlSchemaValidatePredefinedType(tipo, x(texto), &valor) == 0;
        xmlSchemaFreeValue(valor);
        if (m >= 0) {
            EXPECT_TRUE(libxml2) << texto;
        }
    }
}

// Values the acceptor must leave to libxml2, one per rule, in the 20-item note.
TEST(EsquemaRapidoRegras, CadaRegraDoEsquemaRecusaPelaAceitacao)
{
    VendaDe20Itens v;
    ASSERT_TRUE(v.modelo);
    auto& [ssl, arquivo, modelo, libxml2, assinada] = v;
    const auto primeiro = [](xmlDoc* d, const char* nome) -> xmlNode* {
        for (xmlNode* n : elementos(xmlDocGetRootElement(d)))
            if (xmlStrEqual(n->name, x(nome)))
                return n;
        return nullptr;
    };
    const std::vector<std::pair<const char*, std::function<void(xmlDoc*)>>> casos = {
        {"item repetido (chave única nItem)",
         [&](xmlDoc* d) {
             int k = 0;
             for (xmlNode* n : elementos(xmlDocGetRootElement(d)))
                 if (xmlStrEqual(n->name, x("det")) && ++k == 2)
                     xmlSetProp(n, x("nItem"), x("1"));
         }},
        {"Id da nota fora do padrão",
         [&](xmlDoc* d) { xmlSetProp(primeiro(d, "infNFe"), x("Id"), x("NFe123")); }},
        {"versão fora do padrão",
         [&](xmlDoc* d) { xmlSetProp(primeiro(d, "infNFe"), x("versao"), x("3.10")); }},
        {"algoritmo de transformação repetido (chave única)",
         [&](xmlDoc* d) {
             xmlNode* t = primeiro(d, "Transform");
             xmlChar* v = xmlGetProp(t, x("Algorithm"));
             for (xmlNode* o = t->next; o; o = o->next)
                 if (o->type == XML_ELEMENT_NODE)
                     xmlSetProp(o, x("Algorithm"), v);
             xmlFree(v);
         }},
        {"algoritmo fixo trocado",
         [&](xmlDoc* d) {
             xmlSetProp(primeiro(d, "SignatureMethod"), x("Algorithm"),
                        x("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
         }},
        {"código de UF fora da lista", [&](xmlDoc* d) { trocarTexto(primeiro(d, "cUF"), "99"); }},
        {"modelo fora da lista", [&](xmlDoc* d) { trocarTexto(primeiro(d, "mod"), "57"); }},
        {"valor com três casas", [&](xmlDoc* d) { trocarTexto(primeiro(d, "vProd"), "10.123"); }},
        {"nome curto demais", [&](xmlDoc* d) { trocarTexto(primeiro(d, "xNome"), "A"); }},
        {"nome longo demais", [&](xmlDoc* d) { trocarTexto(primeiro(d, "xNome"), std::string(61, 'A')); }},
        {"referência curta", [&](xmlDoc* d) { xmlSetProp(primeiro(d, "Reference"), x("URI"), x("#")); }},
        {"assinatura sem a chave",
         [&](xmlDoc* d) {
             xmlNode* k = primeiro(d, "KeyInfo");
             xmlUnlinkNode(k);
             xmlFreeNode(k);
         }},
        {"raiz desconhecida", [&](xmlDoc* d) { xmlNodeSetName(xmlDocGetRootElement(d), x("NFeX")); }},
    };
    for (const auto& [nome, mutar] : casos) {
        XmlDocPtr a = ler(assinada), b = ler(assinada);
        mutar(a.get());
        mutar(b.get());
        EXPECT_FALSE(libxml2.Valido(b.get())) << nome;
        EXPECT_FALSE(aceitoPorEventos(*modelo, a.get())) << nome;
        EXPECT_FALSE(dfe::esquema::AceitarDocumento(*modelo, a.get())) << nome;
    }
    // libxml2 takes these binary values; the acceptor checks only the canonical form and leaves
    // them to libxml2.
    const std::vector<std::pair<const char*, std::function<void(xmlDoc*)>>> soPeloLibxml2 = {
        {"valor da assinatura fora do base64",
         [&](xmlDoc* d) { trocarTexto(primeiro(d, "SignatureValue"), "@@@@"); }},
        {"certificado em linhas",
         [&](xmlDoc* d) {
             xmlNode* n = primeiro(d, "X509Certificate");
             std::string v = texto(n);
             v.insert(64, "\n");
             trocarTexto(n, v);
         }},
    };
    // Empty binary values (no octets) are valid to both: the writer checks its tree with a
    // signature whose values are all empty.
    {
        XmlDocPtr a = ler(assinada), b = ler(assinada);
        for (xmlDoc* d : {a.get(), b.get()})
            for (const char* nome : {"DigestValue", "SignatureValue", "X509Certificate"})
                trocarTexto(primeiro(d, nome), "");
        EXPECT_TRUE(libxml2.Valido(b.get()));
        EXPECT_TRUE(aceitoPorEventos(*modelo, a.get()));
        EXPECT_TRUE(dfe::esquema::AceitarDocumento(*modelo, a.get()));
    }
    for (const auto& [nome, mutar] : soPeloLibxml2) {
        XmlDocPtr a = ler(assinada), b = ler(assinada);
        mutar(a.get());
        mutar(b.get());
        EXPECT_TRUE(libxml2.Valido(b.get())) << nome;
        EXPECT_FALSE(aceitoPorEventos(*modelo, a.get())) << nome;
        EXPECT_FALSE(dfe::esquema::AceitarDocumento(*modelo, a.get())) << nome;
    }
}

// libxml2's validator registers the note's Id as an ID of the document (the signature's reference
// is found by it); the acceptor does the same, and an Id another attribute already holds is left
// to libxml2.
TEST(EsquemaRapidoRegras, RegistraOIdComoOLibxml2)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    const QString arquivo = esquemaNFe("nfe-PL_009_V4");
    const auto modelo = dfe::esquema::CompilarModelo(arquivo.toStdString());
    ASSERT_TRUE(modelo);
    Libxml2 libxml2(arquivo);
    const QByteArray assinada = notaAssinada(ssl, [](nfe::TNFe& n) { exemplo::VendaComItens(n, 2); });
    XmlDocPtr a = ler(assinada), b = ler(assinada);
    xmlNode* infA = elementos(xmlDocGetRootElement(a.get()))[1];
    xmlNode* infB = elementos(xmlDocGetRootElement(b.get()))[1];
    ASSERT_TRUE(xmlStrEqual(infA->name, x("infNFe")));
    xmlChar* id = xmlGetProp(infA, x("Id"));
    const std::string valor = reinterpret_cast<const char*>(id);
    xmlFree(id);
    EXPECT_EQ(xmlGetID(a.get(), x(valor.c_str())), nullptr);
    ASSERT_TRUE(libxml2.Valido(b.get()));
    ASSERT_TRUE(dfe::esquema::AceitarDocumento(*modelo, a.get()));
    EXPECT_EQ(xmlGetID(a.get(), x(valor.c_str())), xmlHasProp(infA, x("Id")));
    EXPECT_EQ(xmlGetID(b.get(), x(valor.c_str())), xmlHasProp(infB, x("Id")));
    EXPECT_EQ(xmlHasProp(infA, x("Id"))->atype, xmlHasProp(infB, x("Id"))->atype);
    // The same value already held by another attribute of the document.
    XmlDocPtr c = ler(assinada), d = ler(assinada);
    for (xmlDoc* doc : {c.get(), d.get()}) {
        xmlNode* raiz = xmlDocGetRootElement(doc);
        xmlAttr* outro = xmlSetProp(raiz, x("outro"), x(valor.c_str()));
        xmlAddID(nullptr, doc, x(valor.c_str()), outro);
    }
    EXPECT_FALSE(dfe::esquema::AceitarDocumento(*modelo, c.get()));
    EXPECT_FALSE(libxml2.Valido(d.get()));
}

// The declaration of an element of the note, found by the names of its path from the root.
const dfe::esquema::Declaracao* declaracaoDe(const dfe::esquema::Modelo& modelo, xmlNode* n)
{
    std::vector<std::string> nomes;
    for (; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        nomes.insert(nomes.begin(), reinterpret_cast<const char*>(n->name));
    const dfe::esquema::Declaracao* d = nullptr;
    for (const auto* g : modelo.globais)
        if (g->nome == nomes[0])
            d = g;
    for (std::size_t i = 1; d && i < nomes.size(); ++i) {
        const dfe::esquema::Declaracao* filho = nullptr;
        if (d->complexo)
            for (const auto* f : d->complexo->nomes)
                if (f->nome == nomes[i])
                    filho = f;
        d = filho;
    }
    return d;
}

// Values at the bounds of each length a field of the note allows, in characters of one to four
// bytes, and with the first character of another size than the rest: the acceptor and libxml2
// count characters, not bytes, and give the same verdict on each, by the tree and by the events.
TEST(EsquemaRapidoRegras, TamanhosContadosEmCaracteresComoOLibxml2)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    for (const char* pacote : {"nfe-PL_009_V4", "nfe-PL_010_V1.30"}) {
        const QString arquivo = esquemaNFe(pacote);
        const auto modelo = dfe::esquema::CompilarModelo(arquivo.toStdString());
        ASSERT_TRUE(modelo) << pacote;
        Libxml2 libxml2(arquivo);
        ASSERT_TRUE(libxml2.Pronto());
        const QByteArray assinada = notaAssinada(ssl, [](nfe::TNFe& n) { exemplo::VendaComItens(n, 2); });
        XmlDocPtr base = ler(assinada);
        const auto todos = elementos(xmlDocGetRootElement(base.get()));
        std::set<std::string> vistos;
        int medidos = 0, aceitos = 0;
        for (std::size_t i = 0; i < todos.size(); ++i) {
            if (!folha(todos[i]) || !vistos.insert(caminho(todos[i])).second)
                continue;
            const dfe::esquema::Declaracao* d = declaracaoDe(*modelo, todos[i]);
            ASSERT_TRUE(d) << caminho(todos[i]);
            const dfe::esquema::TipoSimples* t = d->simples    ? d->simples
                                                 : d->complexo ? d->complexo->simples
                                                               : nullptr;
            if (!t || t->base == dfe::esquema::Base::Base64)
                continue;
            // The bounds each step sets, as the schema writes them.
            std::set<long> tamanhos;
            for (const auto& passo : t->passos)
                for (const long v : {passo.comprimento, passo.minimo, passo.maximo})
                    if (v >= 0 && v <= 300)
                        for (const long k : {v - 1, v, v + 1})
                            if (k >= 0)
                                tamanhos.insert(k);
            if (tamanhos.empty())
                continue;
            ++medidos;
            for (const long k : tamanhos)
                for (const char* primeiro : {"A", "\xC3\xA7", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"})
                    for (const char* resto : {"A", "\xC3\xA7", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
                        std::string v;
                        for (long j = 0; j < k; ++j)
                            v += j == 0 ? primeiro : resto;
                        XmlDocPtr pelaAceitacao = ler(assinada), peloLibxml2 = ler(assinada);
                        trocarTexto(elementos(xmlDocGetRootElement(pelaAceitacao.get()))[i], v);
                        trocarTexto(elementos(xmlDocGetRootElement(peloLibxml2.get()))[i], v);
                        const bool porEventos = aceitoPorEventos(*modelo, pelaAceitacao.get());
                        const bool aceita = dfe::esquema::AceitarDocumento(*modelo, pelaAceitacao.get());
                        const bool valida = libxml2.Valido(peloLibxml2.get());
                        EXPECT_EQ(aceita, valida) << pacote << " " << caminho(todos[i]) << " '" << v << "'";
                        EXPECT_EQ(porEventos, aceita)
                            << pacote << " " << caminho(todos[i]) << " '" << v << "'";
                        aceitos += aceita;
                    }
        }
        EXPECT_GT(medidos, 10) << pacote;
        EXPECT_GT(aceitos, 100) << pacote;
    }
}

// Through the program's check: a valid note still passes and an invalid one still gets libxml2's
// message.
TEST(EsquemaRapidoRegras, AVerificacaoDoProgramaDaAMesmaMensagem)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    const QString arquivo = esquemaNFe("nfe-PL_009_V4");
    const QByteArray assinada = notaAssinada(ssl, [](nfe::TNFe& n) { exemplo::VendaComItens(n, 3); });
    QString erro;
    XmlDocPtr boa = ler(assinada);
    EXPECT_TRUE(ValidarDocumentoComSchema(boa.get(), arquivo, erro)) << erro.toStdString();
    QByteArray ruim = assinada;
    ruim.replace("<mod>55</mod>", "<mod>57</mod>");
    XmlDocPtr doc = ler(ruim);
    EXPECT_FALSE(ValidarDocumentoComSchema(doc.get(), arquivo, erro));
    EXPECT_NE(erro.indexOf("1840"), -1) << erro.toStdString();
    EXPECT_NE(erro.indexOf("mod"), -1) << erro.toStdString();
}

// Edits of a signed note's text: the faults a writer makes, each with the element libxml2's message
// names, and changes that leave the note valid.
struct Edicao
{
    QByteArray nota;
    struct Caso
    {
        const char* nome;
        QByteArray texto;
        const char* mensagem;
    };
    std::pair<qsizetype, qsizetype> elemento(const QByteArray& nome) const
    {
        const qsizetype i = nota.indexOf("<" + nome + ">");
        const qsizetype f = nota.indexOf("</" + nome + ">", i);
        return {i, f + nome.size() + 3};
    }
    QByteArray sem(const QByteArray& nome) const
    {
        const auto [i, f] = elemento(nome);
        return QByteArray(nota).remove(i, f - i);
    }
    QByteArray antesDe(const QByteArray& nome, const QByteArray& outro) const
    {
        const auto [i, f] = elemento(nome);
        QByteArray r = nota;
        const QByteArray trecho = r.mid(i, f - i);
        r.remove(i, f - i);
        return r.insert(r.indexOf("<" + outro + ">"), trecho);
    }
    QByteArray comValor(const QByteArray& nome, const QByteArray& valor) const
    {
        const auto [i, f] = elemento(nome);
        const qsizetype inicio = i + nome.size() + 2, fim = f - nome.size() - 3;
        return QByteArray(nota).replace(inicio, fim - inicio, valor);
    }
    std::vector<Caso> Falhas() const
    {
        return {
            {"campo obrigatório ausente", sem("natOp"), "natOp"},
            {"valor fora do padrão", comValor("CEP", "0100100A"), "CEP"},
            {"valor com três casas", comValor("vNF", "10.123"), "vNF"},
            {"elemento fora de ordem", antesDe("serie", "mod"), "serie"},
            {"grupo fora de ordem", antesDe("total", "emit"), "total"},
            {"texto entre os elementos", QByteArray(nota).replace("<mod>", "x<mod>"), "ide"},
            {"valor em CDATA entre os elementos", QByteArray(nota).replace("<mod>", "<![CDATA[ ]]><mod>"),
             "ide"},
        };
    }
    std::vector<std::pair<const char*, QByteArray>> Iguais() const
    {
        return {
            {"comentário entre os elementos", QByteArray(nota).replace("<mod>", "<!-- c --><mod>")},
            {"quebras de linha entre os elementos", QByteArray(nota).replace("<mod>", "\n\t<mod>")},
            {"referência de caractere no valor", comValor("natOp", "VENDA &#68;E MERCADORIA")},
        };
    }
};

// The faults a writer makes, put in the signed note's text: the acceptor fed by the parser's
// events refuses each as the walk of the tree does, libxml2 refuses it too, and the program's
// check gives libxml2's message naming the element.
TEST(EsquemaRapidoRegras, OTextoPorEventosRecusaComoAArvore)
{
    VendaDe20Itens v;
    ASSERT_TRUE(v.modelo);
    auto& [ssl, arquivo, modelo, libxml2, assinada] = v;
    const Edicao e{assinada};
    const std::vector<Edicao::Caso> casos = e.Falhas();
    ASSERT_TRUE(aceitoDoTexto(*modelo, assinada));
    for (const auto& caso : casos) {
        ASSERT_NE(caso.texto, assinada) << caso.nome;
        XmlDocPtr a = ler(caso.texto), b = ler(caso.texto);
        ASSERT_TRUE(a && b) << caso.nome;
        EXPECT_FALSE(libxml2.Valido(b.get())) << caso.nome;
        EXPECT_FALSE(aceitoDoTexto(*modelo, caso.texto)) << caso.nome;
        EXPECT_FALSE(aceitoPorEventos(*modelo, a.get())) << caso.nome;
        EXPECT_FALSE(dfe::esquema::AceitarDocumento(*modelo, a.get())) << caso.nome;
        QString erro;
        EXPECT_FALSE(ValidarXmlComSchema(caso.texto, arquivo, erro)) << caso.nome;
        EXPECT_NE(erro.indexOf(caso.mensagem), -1) << caso.nome << ": " << erro.toStdString();
    }
    // What the parser keeps of the text and the tree does not change: a comment between elements,
    // blanks between them, a value split by a character reference.
    for (const auto& [nome, texto] : e.Iguais()) {
        XmlDocPtr a = ler(texto), b = ler(texto);
        ASSERT_TRUE(a && b) << nome;
        const bool valida = libxml2.Valido(b.get());
        EXPECT_EQ(aceitoDoTexto(*modelo, texto), aceitoPorEventos(*modelo, a.get())) << nome;
        EXPECT_EQ(aceitoPorEventos(*modelo, a.get()), dfe::esquema::AceitarDocumento(*modelo, a.get()))
            << nome;
        EXPECT_TRUE(valida) << nome;
    }
}

// Every document shape of these tests: the signed text's events, as the parser gives them, are
// accepted as its tree is.
TEST(EsquemaRapidoRegras, CadaFormaDeNotaAceitaPeloTextoComoPelaArvore)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    struct Forma
    {
        const char* nome;
        const char* pacote;
        std::function<void(nfe::TNFe&)> montar;
    };
    const std::vector<Forma> formas = {
        {"venda de 1 item", "nfe-PL_009_V4", [](nfe::TNFe& n) { exemplo::VendaComItens(n, 1); }},
        {"venda de 20 itens", "nfe-PL_009_V4", [](nfe::TNFe& n) { exemplo::VendaComItens(n, 20); }},
        {"venda de 70 itens", "nfe-PL_009_V4", [](nfe::TNFe& n) { exemplo::VendaComItens(n, 70); }},
        {"venda de 20 itens, reforma", "nfe-PL_010_V1.30",
         [](nfe::TNFe& n) { exemplo::VendaComItens(n, 20); }},
        {"reforma tributária", "nfe-PL_010_V1.30", exemplo::ReformaTributaria},
        {"simples nacional", "nfe-PL_009_V4", exemplo::VendaSimplesNacional},
        {"regime normal com ST", "nfe-PL_009_V4", exemplo::VendaRegimeNormalComST},
        {"NFC-e com cartão", "nfe-PL_009_V4", exemplo::NFCeComCartao},
        {"importação", "nfe-PL_009_V4", exemplo::Importacao},
        {"medicamento", "nfe-PL_009_V4", exemplo::Medicamento},
    };
    for (const auto& f : formas) {
        const auto modelo = dfe::esquema::CompilarModelo(esquemaNFe(f.pacote).toStdString());
        ASSERT_TRUE(modelo) << f.nome;
        const QByteArray texto = notaAssinada(ssl, f.montar);
        XmlDocPtr a = ler(texto);
        EXPECT_TRUE(aceitoDoTexto(*modelo, texto)) << f.nome;
        EXPECT_TRUE(aceitoPorEventos(*modelo, a.get())) << f.nome;
        EXPECT_TRUE(dfe::esquema::AceitarDocumento(*modelo, a.get())) << f.nome;
    }
}

// The program's check of a text (by bytes, and by characters as the signature check reads them)
// against the check of the tree read from the same text: the same verdict, and on a refusal the
// same message, for every note shape, each fault, the changes that keep a note valid, texts the
// reader refuses and a declared encoding.
TEST(EsquemaRapidoRegras, AVerificacaoDoTextoDaOVeredictoEAMensagemDaArvore)
{
    TDFeSSL ssl;
    ConfigurarCertificadoCliente(ssl);
    const QString arquivo = esquemaNFe("nfe-PL_009_V4");
    struct Texto
    {
        std::string nome;
        QByteArray texto;
        QString esquema;
        bool valido;
    };
    std::vector<Texto> textos;
    const QByteArray venda = notaAssinada(ssl, [](nfe::TNFe& n) { exemplo::VendaComItens(n, 20); });
    const Edicao e{venda};
    for (const auto& c : e.Falhas())
        textos.push_back({c.nome, c.texto, arquivo, false});
    for (const auto& [nome, texto] : e.Iguais())
        textos.push_back({nome, texto, arquivo, true});
    for (const auto& [nome, montar] : std::vector<std::pair<const char*, std::function<void(nfe::TNFe&)>>>{
             {"simples nacional", exemplo::VendaSimplesNacional},
             {"regime normal com ST", exemplo::VendaRegimeNormalComST},
             {"NFC-e com cartão", exemplo::NFCeComCartao},
             {"importação", exemplo::Importacao},
             {"medicamento", exemplo::Medicamento}})
        textos.push_back({nome, notaAssinada(ssl, montar), arquivo, true});
    textos.push_back({"reforma tributária", notaAssinada(ssl, exemplo::ReformaTributaria),
                      esquemaNFe("nfe-PL_010_V1.30"), true});
    textos.push_back({"venda de 20 itens", venda, arquivo, true});
    textos.push_back({"com declaração", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + venda, arquivo, true});
    // Read by its bytes, the accented name is taken for two Latin-1 characters each time.
    textos.push_back({"declarada em Latin-1",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                          e.comValor("natOp", "VENDA DE MERCADORIA \xc3\xa7"),
                      arquivo, true});
    textos.push_back({"com DOCTYPE", "<!DOCTYPE NFe>" + venda, arquivo, false});
    textos.push_back({"mal formada", venda.left(venda.size() - 3), arquivo, false});
    textos.push_back({"vazia", QByteArray(), arquivo, false});
    textos.push_back({"entidade não declarada", e.comValor("natOp", "VENDA &x; MERCADORIA"), arquivo, false});
    textos.push_back({"esquema ausente", venda, arquivo + ".nao-existe", false});
    for (const auto& t : textos) {
        // The tree's check, as the text's was before: the reader's refusal is its own message.
        const auto pelaArvore = [&](XmlDocPtr doc, QString& msg) {
            if (!doc)
                return false;
            return ValidarDocumentoComSchema(doc.get(), t.esquema, msg);
        };
        QString erro, msgArvore, msgTexto;
        const bool arvore = pelaArvore(LerXmlSeguro(t.texto, erro), msgArvore);
        const bool texto = ValidarXmlComSchema(t.texto, t.esquema, msgTexto);
        EXPECT_EQ(texto, t.valido) << t.nome;
        EXPECT_EQ(texto, arvore) << t.nome;
        if (!arvore && LerXmlSeguro(t.texto, erro)) {
            EXPECT_EQ(msgTexto.toStdString(), msgArvore.toStdString()) << t.nome;
        }
        if (!texto && !LerXmlSeguro(t.texto, erro)) {
            EXPECT_TRUE(msgTexto.startsWith("Erro: Falha ao interpretar o XML")) << t.nome;
        }
        const QString caracteres = QString::fromUtf8(t.texto);
        QString msgCaracteres, msgArvoreCaracteres;
        const bool arvoreCaracteres = pelaArvore(LerXmlSeguroDoTexto(caracteres, erro), msgArvoreCaracteres);
        const bool porCaracteres = ssl.SSLXmlSignClass().Validar(caracteres, t.esquema, msgCaracteres);
        EXPECT_EQ(porCaracteres, arvoreCaracteres) << t.nome;
        if (!arvoreCaracteres && LerXmlSeguroDoTexto(caracteres, erro)) {
            EXPECT_EQ(msgCaracteres.toStdString(), msgArvoreCaracteres.toStdString()) << t.nome;
        }
    }
}

} // namespace

namespace {

// A document's events recorded, to be given to the acceptor again and again.
struct Gravacao
{
    enum Tipo { Abrir, Atributo, Texto, Fechar };
    struct Evento
    {
        Tipo tipo;
        std::string nome, valor;
    };
    std::vector<Evento> eventos;
};

void gravar(Gravacao& g, xmlNode* e)
{
    g.eventos.push_back({Gravacao::Abrir, std::string(vista(e->name)), std::string(vista(e->ns->href))});
    for (xmlAttr* at = e->properties; at; at = at->next) {
        xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNode*>(at));
        g.eventos.push_back({Gravacao::Atributo, std::string(vista(at->name)), std::string(vista(v))});
        xmlFree(v);
    }
    for (xmlNode* f = e->children; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE)
            gravar(g, f);
        else if (f->type == XML_TEXT_NODE)
            g.eventos.push_back({Gravacao::Texto, {}, std::string(vista(f->content))});
    g.eventos.push_back({Gravacao::Fechar, {}, {}});
}

bool __attribute__((noinline)) repetirEventos(const dfe::esquema::Modelo& modelo, const Gravacao& g)
{
    dfe::esquema::AceitacaoPorEventos a(modelo);
    for (const auto& e : g.eventos)
        switch (e.tipo) {
        case Gravacao::Abrir:
            a.Abrir(e.nome, e.valor);
            break;
        case Gravacao::Atributo:
            a.Atributo(e.nome, e.valor);
            break;
        case Gravacao::Texto:
            a.Texto(e.valor);
            break;
        case Gravacao::Fechar:
            a.Fechar();
            break;
        }
    return a.Aceito();
}

// For the profiler (callgrind with --toggle-collect on any of the three): the acceptor on the
// tree, the same fed by events, and libxml2's validator, each on the signed 20-item note, the same
// number of times.
TEST(EsquemaRapidoRegras, DISABLED_PerfilDaAceitacao)
{
    VendaDe20Itens v;
    ASSERT_TRUE(v.modelo);
    auto& [ssl, arquivo, modelo, libxml2, assinada] = v;
    XmlDocPtr a = ler(assinada), b = ler(assinada);
    // The acceptor fed by events (`repetirEventos`): the note's events recorded once from its tree.
    Gravacao gravacao;
    if (xmlNode* raiz = xmlDocGetRootElement(a.get()))
        gravar(gravacao, raiz);
    int aceitas = 0, validas = 0, porEventos = 0;
    for (int i = 0; i < 100; ++i) {
        porEventos += repetirEventos(*modelo, gravacao);
        aceitas += dfe::esquema::AceitarDocumento(*modelo, a.get());
        validas += libxml2.Valido(b.get());
    }
    EXPECT_EQ(validas, 100);
    // The ID registered by the first pass is taken as registered by the next, as libxml2 does.
    EXPECT_EQ(aceitas, 100);
    EXPECT_EQ(porEventos, 100);
}

} // namespace

namespace {

// The symbols that lead somewhere from `estado`.
std::vector<int> SimbolosQueSaem(const dfe::esquema::RegexRapida& re, int estado)
{
    std::vector<int> saidas;
    for (int s = 0; s < int(re.Simbolos().size()); ++s)
        if (re.Transicao(estado, s) >= 0)
            saidas.push_back(s);
    return saidas;
}

std::string utf8(std::uint32_t cp)
{
    std::string r;
    if (cp < 0x80) {
        r += char(cp);
    } else if (cp < 0x800) {
        r += char(0xC0 | (cp >> 6));
        r += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        r += char(0xE0 | (cp >> 12));
        r += char(0x80 | ((cp >> 6) & 0x3F));
        r += char(0x80 | (cp & 0x3F));
    } else {
        r += char(0xF0 | (cp >> 18));
        r += char(0x80 | ((cp >> 12) & 0x3F));
        r += char(0x80 | ((cp >> 6) & 0x3F));
        r += char(0x80 | (cp & 0x3F));
    }
    return r;
}

// A character of the interval that XML allows, picked at its ends or inside.
bool caractereXml(std::uint32_t cp)
{
    return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
           (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
}

// Each pattern of the note's schemas that compiles to our automaton: every string it accepts on
// walks through it (ends of each character interval and a point inside), and every one-character
// change of those, must get the same verdict from libxml2's regular expressions whenever ours
// says it matches.
TEST(EsquemaRapidoRegras, OsPadroesCasamComoOsDoLibxml2)
{
    std::mt19937 sorte(20270103);
    int compilados = 0, deixados = 0, aceitos = 0;
    for (const char* pacote : {"nfe-PL_009_V4", "nfe-PL_010_V1.30"}) {
        const auto modelo = dfe::esquema::CompilarModelo(esquemaNFe(pacote).toStdString());
        if (!modelo)
            continue;
        std::set<std::string> vistos;
        for (const auto& t : modelo->simples)
            for (const auto& passo : t.passos)
                for (const auto& p : passo.padroes) {
                    if (!vistos.insert(p.texto).second)
                        continue;
                    if (!p.rapida) {
                        ++deixados;
                        continue;
                    }
                    ++compilados;
                    const auto& re = *p.rapida;
                    const auto& sim = re.Simbolos();
                    auto ponto = [&](int s) -> std::uint32_t {
                        const auto [a, b] = sim[s];
                        std::uint32_t cp =
                            (sorte() % 3 == 0) ? a : (sorte() % 2 ? b - 1 : a + sorte() % (b - a));
                        for (int k = 0; k < 8 && !caractereXml(cp); ++k)
                            cp = a + sorte() % (b - a);
                        return cp;
                    };
                    auto libxml2 = [&](const std::string& v) {
                        return xmlRegexpExec(p.libxml2, x(v.c_str())) == 1;
                    };
                    for (int volta = 0; volta < 300; ++volta) {
                        std::string v;
                        std::vector<std::uint32_t> cps;
                        int estado = 0;
                        for (int passoW = 0; passoW < 400; ++passoW) {
                            if (re.Final(estado) && (sorte() % 4 == 0))
                                break;
                            const std::vector<int> saidas = SimbolosQueSaem(re, estado);
                            if (saidas.empty())
                                break;
                            const int s = saidas[sorte() % saidas.size()];
                            const std::uint32_t cp = ponto(s);
                            if (!caractereXml(cp))
                                break;
                            cps.push_back(cp);
                            estado = re.Transicao(estado, s);
                        }
                        for (std::uint32_t cp : cps)
                            v += utf8(cp);
                        if (re.Casa(v.data(), v.size())) {
                            ++aceitos;
                            if (!libxml2(v)) {
                                ADD_FAILURE() << p.texto << " casou '" << v << "'";
                            }
                        }
                        // One character changed, dropped or added.
                        if (cps.empty())
                            continue;
                        const std::size_t i = sorte() % cps.size();
                        for (int mudanca = 0; mudanca < 3; ++mudanca) {
                            std::vector<std::uint32_t> m = cps;
                            const std::uint32_t outro = ponto(int(sorte() % sim.size()));
                            if (mudanca == 0)
                                m[i] = outro;
                            else if (mudanca == 1)
                                m.erase(m.begin() + long(i));
                            else
                                m.insert(m.begin() + long(i), outro);
                            std::string w;
                            bool xml = true;
                            for (std::uint32_t cp : m) {
                                xml = xml && caractereXml(cp);
                                w += utf8(cp);
                            }
                            if (xml && re.Casa(w.data(), w.size()) && !libxml2(w)) {
                                ADD_FAILURE() << p.texto << " casou '" << w << "'";
                            }
                        }
                    }
                }
    }
    std::printf("padrões no autômato próprio: %d, deixados ao libxml2: %d; textos casados: %d\n", compilados,
                deixados, aceitos);
    EXPECT_GT(compilados, 0);
}

// Each pattern of the note's schemas that compiles to our automaton reads a value byte by byte as
// its states and symbols say: the values are strings of the pattern's own characters (the ends and
// a point inside of each interval), with characters of other intervals, accented letters and
// characters beyond the first plane mixed in at any place, so the walk meets the first byte outside
// ASCII at the start, in the middle and at the end, in every state. A byte that starts no
// character, or a character cut short by the end, is never a match.
TEST(EsquemaRapidoRegras, OsPadroesLemOValorComoOAutomato)
{
    std::mt19937 sorte(20270105);
    int comparados = 0;
    for (const char* pacote : {"nfe-PL_009_V4", "nfe-PL_010_V1.30"}) {
        const auto modelo = dfe::esquema::CompilarModelo(esquemaNFe(pacote).toStdString());
        ASSERT_TRUE(modelo) << pacote;
        std::set<std::string> vistos;
        for (const auto& t : modelo->simples)
            for (const auto& passo : t.passos)
                for (const auto& p : passo.padroes) {
                    if (!p.rapida || !vistos.insert(p.texto).second)
                        continue;
                    const auto& re = *p.rapida;
                    const auto& sim = re.Simbolos();
                    const auto pelosEstados = [&](const std::vector<std::uint32_t>& cps) {
                        int estado = 0;
                        for (const std::uint32_t cp : cps) {
                            int s = 0;
                            while (!(sim[s].inicio <= cp && cp < sim[s].fim))
                                ++s;
                            estado = re.Transicao(estado, s);
                            if (estado < 0)
                                return false;
                        }
                        return re.Final(estado);
                    };
                    const auto texto = [](const std::vector<std::uint32_t>& cps) {
                        std::string v;
                        for (const std::uint32_t cp : cps)
                            v += utf8(cp);
                        return v;
                    };
                    // Every ASCII byte from every state the automaton reaches: the shortest way to
                    // the state, the byte, then the shortest way from where the byte leads to a
                    // final state, and a character outside ASCII after the byte.
                    const int estados = re.Estados();
                    const auto ponto = [&](int s) -> std::int64_t {
                        const auto [a, b] = sim[s];
                        if (a < 0xD800 || a > 0xDFFF)
                            return a;
                        return b - 1 > 0xDFFF ? std::int64_t(b - 1) : -1;
                    };
                    std::vector<std::vector<std::uint32_t>> ate(estados);
                    std::vector<char> alcancado(estados, 0);
                    alcancado[0] = 1;
                    for (std::vector<int> fila{0}; !fila.empty();) {
                        std::vector<int> proxima;
                        for (int e : fila)
                            for (int s = 0; s < int(sim.size()); ++s) {
                                const int d = re.Transicao(e, s);
                                if (d < 0 || alcancado[d] || ponto(s) < 0)
                                    continue;
                                alcancado[d] = 1;
                                ate[d] = ate[e];
                                ate[d].push_back(std::uint32_t(ponto(s)));
                                proxima.push_back(d);
                            }
                        fila = std::move(proxima);
                    }
                    // The shortest way from each state to a final one (none: it reaches none).
                    std::vector<std::vector<std::uint32_t>> aoFim(estados);
                    std::vector<char> chega(estados, 0);
                    for (int e = 0; e < estados; ++e)
                        chega[e] = re.Final(e);
                    for (bool mudou = true; mudou;) {
                        mudou = false;
                        for (int e = 0; e < estados; ++e)
                            for (int s = 0; s < int(sim.size()); ++s) {
                                const int d = re.Transicao(e, s);
                                if (d < 0 || !chega[d] || ponto(s) < 0 ||
                                    (chega[e] && aoFim[e].size() <= aoFim[d].size() + 1))
                                    continue;
                                chega[e] = 1;
                                aoFim[e] = {std::uint32_t(ponto(s))};
                                aoFim[e].insert(aoFim[e].end(), aoFim[d].begin(), aoFim[d].end());
                                mudou = true;
                            }
                    }
                    for (int e = 0; e < estados; ++e) {
                        if (!alcancado[e])
                            continue;
                        for (std::uint32_t b = 0; b < 0x80; ++b) {
                            std::vector<std::uint32_t> c = ate[e];
                            c.push_back(b);
                            int s = 0;
                            while (!(sim[s].inicio <= b && b < sim[s].fim))
                                ++s;
                            const int d = re.Transicao(e, s);
                            std::vector<std::vector<std::uint32_t>> casos{c, c};
                            casos[1].push_back(0x00E7);
                            if (d >= 0 && chega[d]) {
                                casos.push_back(c);
                                casos.back().insert(casos.back().end(), aoFim[d].begin(), aoFim[d].end());
                            }
                            for (const auto& k : casos) {
                                const std::string v = texto(k);
                                ASSERT_EQ(re.Casa(v.data(), v.size()), pelosEstados(k))
                                    << p.texto << " '" << v << "'";
                                ++comparados;
                            }
                        }
                    }
                    const std::uint32_t outros[] = {0x00E7, 0x00C3, 0x00FF, 0x0100, 0x20AC, 0xFFFD, 0x1F600};
                    for (int volta = 0; volta < 200; ++volta) {
                        // A walk through the automaton, so that most values match or nearly do.
                        std::vector<std::uint32_t> cps;
                        int estado = 0;
                        while (cps.size() < 60 && !(re.Final(estado) && sorte() % 5 == 0)) {
                            const std::vector<int> saidas = SimbolosQueSaem(re, estado);
                            if (saidas.empty())
                                break;
                            const int s = saidas[sorte() % saidas.size()];
                            const auto [a, b] = sim[s];
                            const std::uint32_t cp = sorte() % 3 == 0 ? a
                                                     : sorte() % 2    ? b - 1
                                                                      : a + sorte() % (b - a);
                            if (cp >= 0xD800 && cp <= 0xDFFF)
                                break;
                            cps.push_back(cp);
                            estado = re.Transicao(estado, s);
                        }
                        std::vector<std::vector<std::uint32_t>> casos{cps};
                        for (int k = 0; k < 3; ++k) {
                            std::vector<std::uint32_t> m = cps;
                            const std::size_t i = m.empty() ? 0 : sorte() % (m.size() + 1);
                            const std::uint32_t novo = sorte() % 2 ? outros[sorte() % std::size(outros)]
                                                                   : std::uint32_t(0x20 + sorte() % 0x5F);
                            if (k == 0 || i == m.size())
                                m.insert(m.begin() + long(i), novo);
                            else
                                m[i] = novo;
                            casos.push_back(std::move(m));
                        }
                        for (const auto& c : casos) {
                            const std::string v = texto(c);
                            ASSERT_EQ(re.Casa(v.data(), v.size()), pelosEstados(c))
                                << p.texto << " '" << v << "'";
                            ++comparados;
                        }
                        // Broken characters: a stray continuation byte, a byte that starts none, a
                        // character cut short at the end.
                        const std::string v = texto(cps);
                        const std::size_t i = sorte() % (v.size() + 1);
                        for (const std::string& quebrado :
                             {v.substr(0, i) + "\x80" + v.substr(i), v.substr(0, i) + "\xFF" + v.substr(i),
                              v + utf8(0x20AC).substr(0, 2), v + utf8(0x1F600).substr(0, 3)})
                            ASSERT_FALSE(re.Casa(quebrado.data(), quebrado.size())) << p.texto;
                    }
                }
    }
    EXPECT_GT(comparados, 1000);
}

} // namespace

// The verdicts kept in one walk are taken only for the same type and the same names in the same
// order, however many keys meet at one place: every type of the note's model with child elements,
// each with sequences of its names alike but for the last one, and backwards (far more keys than the
// table has places, and more names than it keeps, so it fills, takes places over and starts over),
// asked in turn three times over, must give each time the verdict a table of its own gives the first time it
// is asked.
TEST(EsquemaRapidoRegras, VereditosGuardadosSoParaAMesmaSequencia)
{
    const auto modelo = dfe::esquema::CompilarModelo(esquemaNFe("nfe-PL_009_V4").toStdString());
    ASSERT_TRUE(modelo);
    struct Pergunta
    {
        const dfe::esquema::TipoComplexo* tipo;
        std::vector<int> nomes;
        bool casa;
    };
    std::mt19937 sorteio(5012027);
    std::vector<Pergunta> perguntas;
    int aceitas = 0;
    for (const auto& t : modelo->complexos) {
        if (t.conteudo != dfe::esquema::TipoComplexo::Elementos || t.nomes.empty())
            continue;
        // Sequences alike but for their last name, and each one backwards too: the keys a wrong
        // match would confuse, many of them meeting within a few places.
        const int ultimos = std::min<int>(int(t.nomes.size()), 16);
        for (int r = 0; r < 3; ++r) {
            std::vector<int> comeco;
            for (int n = int(sorteio() % 6); n > 0; --n)
                comeco.push_back(int(sorteio() % t.nomes.size()));
            for (int ultimo = 0; ultimo < ultimos; ++ultimo)
                for (const bool invertida : {false, true}) {
                    Pergunta p{&t, comeco, false};
                    p.nomes.push_back(ultimo);
                    if (invertida)
                        std::reverse(p.nomes.begin(), p.nomes.end());
                    p.casa = dfe::esquema::CasamentosVistos().Casa(t, p.nomes.data(), p.nomes.size());
                    aceitas += p.casa;
                    perguntas.push_back(std::move(p));
                }
        }
    }
    ASSERT_GT(perguntas.size(), 2000u);
    // Both verdicts are among them, so a verdict kept for another key and taken shows.
    EXPECT_GT(aceitas, 50);
    EXPECT_GT(int(perguntas.size()) - aceitas, 50);
    dfe::esquema::CasamentosVistos vistos;
    for (int volta = 0; volta < 3; ++volta) {
        std::shuffle(perguntas.begin(), perguntas.end(), sorteio);
        for (const auto& p : perguntas)
            ASSERT_EQ(vistos.Casa(*p.tipo, p.nomes.data(), p.nomes.size()), p.casa)
                << "volta " << volta << ", " << p.nomes.size() << " nomes";
    }
}
