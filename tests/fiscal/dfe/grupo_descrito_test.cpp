// The group description walked both ways with a policy of its own over the common field rule: a
// repeated subgroup (one element per entry, emptied and refilled on reading) and an item of the
// group's own (an attribute here), written and read back.
#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/grupo_descrito.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_campos.h"

#include <gtest/gtest.h>

namespace {

struct EscritorDeTeste : dfe::XmlCampos
{
    dfe::TZEDiXmlWriterOptions opcoes;
    EscritorDeTeste() : XmlCampos(opcoes) {}
};

struct PoliticaDeTeste
{
    using Escritor = EscritorDeTeste;
    static xmlNode* CriarGrupo(Escritor& w, const char* tag) { return w.CreateElement(tag); }
    static void Anexar(Escritor& w, xmlNode* pai, xmlNode* filho) { w.Anexar(pai, filho); }
    template <class T> static xmlNode* Escrever(Escritor& w, const CampoDescrito& c, const T& v)
    {
        return w.AddNode(static_cast<dfe::TpcnTipoCampo>(c.tipo), c.id, c.tag, c.minimo, c.maximo,
                         c.ocorrencia, v, c.descricao);
    }
    static void Ler(xmlNode* g, const CampoDescrito& c, std::string& v) { v = dfe::leitura::Str(g, c.tag); }
    static std::string Texto(xmlNode* g, const char* tag) { return dfe::leitura::Str(g, tag); }
    static xmlNode* Filho(xmlNode* pai, const char* tag) { return dfe::leitura::Filho(pai, tag); }
    static std::vector<xmlNode*> Filhos(xmlNode* pai, const char* tag)
    {
        return dfe::leitura::Filhos(pai, tag);
    }
    [[noreturn]] static void CodigoInvalido(const char* tag, const std::string& t)
    {
        dfe::Falhar(std::string(tag) + t);
    }
};

struct Lacre
{
    std::string numero;
};
struct Volume
{
    std::string marca;
    ColecaoDFe<Lacre> lacres;
};

const GrupoDescrito<PoliticaDeTeste, Volume>& GrupoVolume()
{
    static const auto lacre = [] {
        GrupoDescrito<PoliticaDeTeste, Lacre> d(
            "lacre", [](const EscritorDeTeste&, const Lacre& l) { return !l.numero.empty(); });
        d.Campo(&Lacre::numero, {"2", "nLacre", dfe::tcStr, 1, 20, 1, "Lacre"});
        return d;
    }();
    static const auto g = [] {
        GrupoDescrito<PoliticaDeTeste, Volume> d("vol");
        d.Proprio([](EscritorDeTeste&, xmlNode* grupo,
                     const Volume& v) { dfe::XmlCampos::SetAttribute(grupo, "marca", v.marca); },
                  [](xmlNode* grupo, Volume& v) { dfe::leitura::Atributo(grupo, "marca", v.marca); })
            .Lista(&Volume::lacres, lacre);
        return d;
    }();
    return g;
}

} // namespace

TEST(GrupoDescrito, ListaEItemProprioIdaEVolta)
{
    Volume v;
    v.marca = "ACME";
    v.lacres.New().numero = "L1";
    v.lacres.New(); // its own condition leaves it out
    v.lacres.New().numero = "L3";
    EscritorDeTeste w;
    xmlNode* no = GrupoVolume().Escrever(w, v);
    xmlDocSetRootElement(w.documento(), no);
    const std::string xml = w.SaveToString();
    EXPECT_EQ(
        xml,
        R"(<vol marca="ACME"><lacre><nLacre>L1</nLacre></lacre><lacre><nLacre>L3</nLacre></lacre></vol>)");

    // Reading empties the list before filling it.
    Volume lido;
    lido.lacres.New().numero = "antigo";
    GrupoVolume().Ler(xmlDocGetRootElement(w.documento()), lido);
    EXPECT_EQ(lido.marca, "ACME");
    ASSERT_EQ(lido.lacres.Count(), 2u);
    EXPECT_EQ(lido.lacres[1].numero, "L3");
}
