/*
 * Exercises the collection engine from the bottom up: the registry that makes collections by name,
 * the alias list that holds a collection's items, the parameters of one item, the layouts that
 * describe whole collections, and the search for an RPS inside a list. The engine reports refusals
 * by exception, so most failure checks run the call through mensagemDe and compare the exact text.
 * The registry is reached through one shared instance, which is why the first test removes the
 * name it registered. The layout tests go through a component, asking for an item by alias,
 * filling its parameters and then executing it.
 */
#include "fiscal/nfse/engine/colecao.h"
#include "fiscal/nfse/engine/layout.h"
#include "fiscal/nfse/engine/xml_utils.h"
#include "nfse_teste.h"

namespace {

class ItemTeste : public TznXMLItem
{
public:
    QString NomeClasse() const override { return "ItemTeste"; }
};

// E cannot be deduced and is named at each call. Only E is caught, so an exception of another type
// escapes and fails the test, while a call that throws nothing yields a text that equals none of
// the expected messages.
template <class E> QString mensagemDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Mensagem();
    }
    return "(nada lançado)";
}

} // namespace

TEST(ColecaoNFSeTest, RegistroDeColecoesSemDiferencaDeCaixa)
{
    auto& f = TznCollectionFactory::Instancia();
    f.RegisterCollection("Abrasf22Teste", [] { return std::make_unique<TznNFSeCollection>(); });
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>([&] {
                  f.RegisterCollection("ABRASF22TESTE", [] { return std::make_unique<TznNFSeCollection>(); });
              }),
              "Coleção \"ABRASF22TESTE\" já foi registrada.");
    // The new collection carries the name as it was asked for, not the spelling it was registered
    // under.
    EXPECT_EQ(f.CreateCollection("abrasf22teste")->Name, "abrasf22teste");
    f.RemoverRegistro("Abrasf22Teste");
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>([&] { f.CreateCollection("Abrasf22Teste"); }),
              "Coleção \"Abrasf22Teste\" não foi encontrada.");
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>(
                  [&] { f.RegisterCollection("  ", [] { return std::make_unique<TznNFSeCollection>(); }); }),
              "Nome da coleção está vazio");
}

TEST(ColecaoNFSeTest, ApelidosSubstituidosVaoAoFimENaoAchadosFalham)
{
    TznCollectionItemsList lista;
    lista.RegisterItem(std::make_unique<ItemTeste>(), "CorrigirXml", false);
    // An empty alias falls back to the item's NomeClasse, hence "ItemTeste" in the list below.
    lista.RegisterItem(std::make_unique<ItemTeste>(), "", false);
    lista.RegisterItem(std::make_unique<ItemTeste>(), "Enviar", false);
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>(
                  [&] { lista.RegisterItem(std::make_unique<ItemTeste>(), "corrigirxml", false); }),
              "O apelido \"corrigirxml\" já está em uso");
    // Replacing drops the old entry and appends the new one with its own spelling: CorrigirXml,
    // ItemTeste, Enviar becomes ItemTeste, Enviar, CORRIGIRXML.
    lista.RegisterItem(std::make_unique<ItemTeste>(), "CORRIGIRXML", true);
    EXPECT_EQ(lista.Apelidos(), QStringList({"ItemTeste", "Enviar", "CORRIGIRXML"}));
    // With the replace flag, an alias not yet in use is simply added: three entries become four.
    lista.RegisterItem(std::make_unique<ItemTeste>(), "Novo", true);
    EXPECT_EQ(lista.Count(), 4);
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>([&] { lista.GetItem("Cancelar"); }),
              "Comando \"Cancelar\" não foi encontrado");
}

TEST(ColecaoNFSeTest, ParametrosDeclaradosLidosEVazios)
{
    ItemTeste item;
    item.Inicializar();
    TznParams& p = item.Parametros();
    p.RegisterParam("Protocolo");
    // "XML" is not registered here, yet it can be set, so the item brings it already declared; an
    // undeclared name is refused, as "Outro" shows below.
    p.SetParamValue("xml", "");
    EXPECT_TRUE(p.ParamExists("XML"));
    // The second argument says whether an empty value is unacceptable. With false the empty text
    // is returned as it is; with true the default takes over, and without a default the read
    // throws.
    EXPECT_EQ(p.ReadParamValue("XML", false, "padrão"), "");
    EXPECT_EQ(p.ReadParamValue("XML", true, "padrão"), "padrão");
    EXPECT_EQ(mensagemDe<EznNFSeCheckParams>([&] { p.ReadParamValue("XML", true); }),
              "Parâmetro \"XML\" não possui valor");
    EXPECT_EQ(mensagemDe<EznNFSeCheckParams>([&] { p.ReadParamValue("Outro", false); }),
              "Parâmetro \"Outro\" não foi encontrado ou não possui valor");
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>([&] { p.SetParamValue("Outro", "1"); }),
              "Não foi encontrado nenhum parâmetro com o nome \"Outro\"");
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>([&] { p.RegisterParam("protocolo"); }),
              "Parâmetro \"protocolo\" já foi registrado.");
    // Texto joins the pairs with "|" in order of declaration, and a "|" inside a value is written
    // as it stands.
    p.SetParamValue("PROTOCOLO", "1|2");
    EXPECT_EQ(p.Texto(), "XML=|Protocolo=1|2");
    // In a response with CDATA one level of the doubled escape goes, "&amp;amp;" becoming "&amp;";
    // the same text without CDATA is kept unchanged.
    item.SetResponse("<a><![CDATA[x&amp;amp;y]]></a>");
    EXPECT_EQ(item.Response(), "<a><![CDATA[x&amp;y]]></a>");
    item.SetResponse("x&amp;amp;y");
    EXPECT_EQ(item.Response(), "x&amp;amp;y");
}

class LayoutNFSeTest : public NFSeTeste
{
};

TEST_F(LayoutNFSeTest, MembroListaSoODiferenteEHerdaORestoDaBase)
{
    const auto ops = OperacoesDoLayout("teste2x");
    const auto achar = [&](const QString& apelido) {
        return *std::find_if(ops.begin(), ops.end(), [&](const auto& o) { return o.apelido == apelido; });
    };
    const TznDescricaoOperacao enviar = achar("EnviarLoteRPS");
    EXPECT_EQ(enviar.tipo, TznTipoItem::Soap);
    EXPECT_EQ(enviar.tipoServico, 0);
    EXPECT_EQ(enviar.xpathProtocolo, "//*[local-name()=\"Protocolo\"]");
    EXPECT_EQ(enviar.envoltorio, "RecepcionarLoteRps.xml");
    EXPECT_EQ(enviar.versaoSoap, TznVersaoSoap::Soap12);
    EXPECT_EQ(enviar.prefixoLog, "enviar_lote_2x_");
    EXPECT_EQ(achar("AssinarXML").tipo, TznTipoItem::AssinarDocumento);
    EXPECT_EQ(achar("CancelarNFSe").tipoServico, 5);

    auto c = Componente("RIODEJANEIRO");
    Servidores("https://127.0.0.1:9/nfse");
    // The member's replacements move to the end, as a registration with the replace flag does.
    c->ObterItem("CorrigirXml");
    // The collection is read only after ObterItem, whose returned item is not needed here.
    const QStringList apelidos = c->Colecao()->GetItems().Apelidos();
    EXPECT_EQ(apelidos.mid(apelidos.size() - 3),
              QStringList({"AssinarXML", "EnviarLoteRPS", "ConsultarLoteRPS"}));
    EXPECT_EQ(
        mensagemDe<EznNFSeEnvioSincronoInexistente>([&] { c->ExecutarComando("EnviarSincrono_ViaProxy"); }),
        "Envio Síncrono de NFS-e não disponível para este padrão");
    EXPECT_EQ(mensagemDe<EznNFSeCollectionException>([&] {
                  // The message names the second field, not "ORFAO": the base must be registered
                  // before a layout that builds on it.
                  TznDescricaoLayout orfao{"ORFAO", "NAOEXISTE", {}, {}, {}, {}};
                  RegistrarLayoutNFSe(orfao);
              }),
              "Coleção \"NAOEXISTE\" não foi encontrada.");
}

TEST_F(LayoutNFSeTest, ItensDeRespostaDescritos)
{
    Servidores("https://127.0.0.1:9/nfse");
    auto c = Componente();
    c->ObterItem("RetornaChave").Parametros().SetParamValue("NumeroNFSe", "77");
    EXPECT_EQ(c->ExecutarComando("RetornaChave"), "77");
    // Exactly one level of escaping is undone and the outer element dropped: "&lt;a&gt;" becomes
    // "<a>", but "&amp;amp;bull;" only "&amp;bull;".
    c->ObterItem("ExtractEscapedContent")
        .Parametros()
        .SetParamValue("XML", "<r>&lt;a&gt;&amp;amp;bull;&lt;/a&gt;</r>");
    EXPECT_EQ(c->ExecutarComando("ExtractEscapedContent"), "<a>&amp;bull;</a>");
    // The empty value replaces the earlier "77", and the command then fails instead of returning
    // an empty text.
    c->ObterItem("RetornaChave").Parametros().SetParamValue("NumeroNFSe", "");
    EXPECT_THROW(c->ExecutarComando("RetornaChave"), EznNFSeCheckParams);
}

TEST(RpsNFSeTest, ProcuraRpsComparandoValoresNuncaColandoNaExpressao)
{
    // The first RPS holds an apostrophe in its number and a double quote in its series, so pasting
    // either into a quoted expression could change its meaning or break it.
    TznXPath doc(
        "<ListaRps xmlns=\"urn:x\"><Rps><InfRps><IdentificacaoRps><Numero>1' or '1'='1</Numero><Serie>A\"B"
        "</Serie><Tipo>1</Tipo></IdentificacaoRps><Prestador><Cnpj>11222333000181</Cnpj></Prestador></InfRps>"
        "</Rps><Rps><InfRps><IdentificacaoRps><Numero>2</Numero><Serie>A</Serie><Tipo>1</Tipo>"
        "</IdentificacaoRps><Prestador><Cnpj>11222333000181</Cnpj></Prestador></InfRps></Rps></ListaRps>");
    EXPECT_EQ(ProcurarRps(doc, "11222333000181", "1' or '1'='1", "A\"B", "1").size(), 1u);
    // An empty CNPJ does not narrow the search.
    EXPECT_EQ(ProcurarRps(doc, "", "2", "A", "1").size(), 1u);
    EXPECT_TRUE(ProcurarRps(doc, "11222333000181", "' or '1'='1", "A", "1").empty());
    EXPECT_TRUE(ProcurarRps(doc, "99", "2", "A", "1").empty());
    // Each key is Cnpj, Numero, Serie and Tipo joined by "_", in document order.
    EXPECT_EQ(ChavesRpsDoLote(doc.GetXML()),
              QStringList({"11222333000181_1' or '1'='1_A\"B_1", "11222333000181_2_A_1"}));
    // A provider that names its RPS without the series: the series neither names nor narrows.
    EXPECT_EQ(ChavesRpsDoLote(doc.GetXML(), false),
              QStringList({"11222333000181_1' or '1'='1_1", "11222333000181_2_1"}));
    // With the last argument false the series "outra" is ignored and RPS 2 is found; by default
    // the series must match, so the next search finds nothing.
    EXPECT_EQ(ProcurarRps(doc, "11222333000181", "2", "outra", "1", false).size(), 1u);
    EXPECT_TRUE(ProcurarRps(doc, "11222333000181", "2", "outra", "1").empty());
}
