/*
 * Checks how print layouts and conversions are enabled for each kind of movement, how typed module
 * names, form names and extra print rows are judged, and how active extra prints reach the paper
 * lists. The plain tests pass a catalogue and the stored list of enabled lines to ItensDoTipo for
 * one kind's items, and to MarcarItensDoTipo for the next list to store. An empty stored list
 * stands for everything enabled, so several cases turn on telling it apart from a list with
 * nothing left for one kind. The last fixture needs the database, because its paper lists draw on
 * rows of impressaotipo.
 */
#include "support/zefra_test.h"

#include "admin/impressao_conversao.h"
#include "core/documents/catalogo_impressao.h"

namespace {

// Keeps the order of the items, so comparing its result with Nomes checks order as well as
// membership: the two are equal only when every item is enabled.
QStringList Marcados(const std::vector<ItemMarcado>& itens)
{
    QStringList m;
    for (const auto& i : itens)
        if (i.marcado)
            m << i.nome;
    return m;
}

QStringList Nomes(const std::vector<ItemMarcado>& itens)
{
    QStringList m;
    for (const auto& i : itens)
        m << i.nome;
    return m;
}

// With nothing stored every layout of every kind is enabled; unchecking one layout of "Venda"
// stores the whole catalogue minus that line, so every other kind stays as it was.
TEST(ImpressaoConversaoTest, UncheckingFromAnEmptyListKeepsEveryOtherKindEnabled)
{
    const QStringList& catalogo = CatalogoImpressao();
    for (const QString& tipo : TiposMovimentacaoImpressao()) {
        const auto itens = ItensDoTipo(catalogo, {}, tipo);
        EXPECT_FALSE(itens.empty()) << tipo.toStdString();
        EXPECT_EQ(Marcados(itens), Nomes(itens)) << tipo.toStdString();
    }
    // Item names come without their kind, while the stored lines carry it in brackets: taking
    // "Recibo" out here must drop "[Venda] Recibo" and no other line.
    QStringList marcados = Nomes(ItensDoTipo(catalogo, {}, "Venda"));
    marcados.removeAll("Recibo");
    const QStringList gravados = MarcarItensDoTipo(catalogo, {}, "Venda", marcados);
    // The size proves that the other kinds were written out too. A list holding only the lines of
    // "Venda" would no longer be empty, and would so disable every other kind.
    EXPECT_EQ(gravados.size(), catalogo.size() - 1);
    EXPECT_FALSE(gravados.contains("[Venda] Recibo"));
    EXPECT_TRUE(gravados.contains("[Venda Consignada] Recibo")); // the bracket ends the kind
    for (const QString& tipo : TiposMovimentacaoImpressao()) {
        const auto itens = ItensDoTipo(catalogo, gravados, tipo);
        QStringList esperado = Nomes(itens);
        if (tipo == "Venda")
            esperado.removeAll("Recibo");
        EXPECT_EQ(Marcados(itens), esperado) << tipo.toStdString();
    }
    // Stored and read back through the column's text, in another case, it reads the same.
    const QStringList relidos = LinhasGravadas(TextoGravado(gravados).toUpper());
    // Equal results also show that the names come from the catalogue in its own case, not from the
    // upper-case stored text.
    EXPECT_EQ(Marcados(ItensDoTipo(catalogo, relidos, "Venda")),
              Marcados(ItensDoTipo(catalogo, gravados, "Venda")));
}

TEST(ImpressaoConversaoTest, ConversionsFollowTheSameRules)
{
    const QStringList& catalogo = CatalogoConversao();
    EXPECT_EQ(catalogo.size(), 23);
    EXPECT_EQ(Nomes(ItensDoTipo(catalogo, {}, "Venda")), QStringList{"Venda -> Simples Remessa"});
    // A kind with no conversions gives no items at all, which differs from a kind whose items are
    // all disabled.
    EXPECT_TRUE(ItensDoTipo(catalogo, {}, "Compra").empty());
    const QStringList gravados = MarcarItensDoTipo(catalogo, {}, "Orçamento", {"Orçamento -> Venda"});
    EXPECT_EQ(Marcados(ItensDoTipo(catalogo, gravados, "Orçamento")), QStringList{"Orçamento -> Venda"});
    // Only "Orçamento" was marked, starting from an empty list; "Reserva" keeps both of its
    // conversions because its lines were stored along with the choice.
    EXPECT_EQ(Marcados(ItensDoTipo(catalogo, gravados, "Reserva")).size(), 2);
    // Unchecking everything of a kind leaves the list not empty, so the kind stays disabled.
    const QStringList nada = MarcarItensDoTipo(catalogo, gravados, "Orçamento", {});
    EXPECT_TRUE(Marcados(ItensDoTipo(catalogo, nada, "Orçamento")).isEmpty());
}

// The match ignores case and takes part of a name, so "Ven" and "caixa" pass. Blank text needs a
// refusal of its own, since an empty string occurs in any text. "Venda;Caixa" is refused although
// each half alone would pass.
TEST(ImpressaoConversaoTest, ModuleAcceptedOnlyWhenItOccursInThePickList)
{
    const struct
    {
        const char* texto;
        bool aceito;
    } casos[] = {{"Venda", true},    {"Ven", true}, {"caixa", true}, {"pet clínica", true},
                 {"Estoque", false}, {"", false},   {"   ", false},  {"Venda;Caixa", false}};
    for (const auto& c : casos)
        EXPECT_EQ(ModuloImpressaoAceito(QString::fromUtf8(c.texto)), c.aceito) << c.texto;
}

// A name already ending in .fr3 is only trimmed and lowered, so "a.b.fr3" keeps its inner dot. Any
// other name is cut at its first dot before the extension is added: "nota.v2.doc" becomes
// "nota.fr3".
TEST(ImpressaoConversaoTest, FormNameGetsTheReportExtensionInLowerCase)
{
    const struct
    {
        const char* nome;
        const char* gravado;
    } casos[] = {{"Recibo.txt", "recibo.fr3"}, {"Recibo", "recibo.fr3"},   {"NOTA.FR3", "nota.fr3"},
                 {"nota.v2.doc", "nota.fr3"},  {" Pedido ", "pedido.fr3"}, {"a.b.fr3", "a.b.fr3"}};
    for (const auto& c : casos)
        EXPECT_EQ(NomeFormularioFr3(c.nome), c.gravado) << c.nome;
}

TEST(ImpressaoConversaoTest, ExtraPrintRowIsCheckedBeforePosting)
{
    const struct
    {
        ImpressaoExtra linha;
        // The column the refusal must name; empty means that the row is accepted.
        const char* coluna;
    } casos[] = {
        {{"", "T", "n", "", "S"}, "modulo"},
        {{"Caixa", " ", "n", "", "S"}, "tituloformulario"},
        {{"Caixa", "T", "", "", "S"}, "nomeformulario"},
        {{"Caixa", "T", "n", "", "X"}, "ativo"},
        {{"Caixa", "T", "n", "", ""}, "ativo"},
        {{"Caixa", "T", "n", "", "S"}, ""},
        {{"Caixa", "T", "n", "", "N"}, ""},
    };
    // Each case is copied because the validation may rewrite the row it is given, and the table of
    // cases is const.
    for (auto c : casos) {
        const RecusaImpressaoExtra r = ValidarImpressaoExtra(c.linha);
        EXPECT_EQ(r.coluna, c.coluna) << c.linha.titulo.toStdString();
        // Message and column go together: both are filled on a refusal and both empty on
        // acceptance.
        EXPECT_EQ(r.mensagem.isEmpty(), QString(c.coluna).isEmpty());
    }
    ImpressaoExtra ok{"Caixa", "Título", "Cupom.TXT", "", "S"};
    ASSERT_TRUE(ValidarImpressaoExtra(ok).mensagem.isEmpty());
    // An accepted row leaves with its form name already put in the stored form, so the caller
    // posts the row as changed by the check.
    EXPECT_EQ(ok.nome, "cupom.fr3");

    // The function returns the text of the refusal, so empty means accepted: a blank statement and
    // one that lists columns are refused, "select *" passes.
    EXPECT_FALSE(RecusaSintaxeDesign("").isEmpty());
    EXPECT_FALSE(RecusaSintaxeDesign("select codigo from estoque").isEmpty());
    EXPECT_TRUE(RecusaSintaxeDesign("select * from estoque").isEmpty());
}

// Workshop forms are matched as whole stored lines: a longer name holding a shorter one does not
// enable the shorter one.
TEST(ImpressaoConversaoTest, WorkshopFormsMatchWholeLines)
{
    EXPECT_EQ(Marcados(FormulariosOficinaMarcados("")).size(), FormulariosOficina().size());
    const auto itens = FormulariosOficinaMarcados("Serviço Aberto sem Linhas\r\nRecibo de Entrega");
    // The result follows the order of the known forms, not that of the stored text, which names
    // these two the other way round.
    EXPECT_EQ(Marcados(itens), (QStringList{"Recibo de Entrega", "Serviço Aberto sem Linhas"}));
}

class ImpressaoExtraBancoTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"impressaotipo"});
        // The rows cover an inactive print, three other modules, a module written in lower case
        // and a title with a quote, doubled here only for SQL.
        db->exec("insert into impressaotipo (modulo,tituloformulario,nomeformulario,ativo) values "
                 "('Caixa','Cupom da loja','cupom.fr3','S'),('Caixa','Cupom antigo','velho.fr3','N'),"
                 "('Caixa','A4','a4.fr3','S'),('Expedição','Romaneio','rom.fr3','S'),"
                 "('estoque','Nota O''Brien','ob.fr3','S'),('Venda','Pedido da loja','p.fr3','S')");
    }
};

// The active extra prints join the paper lists once; inactive ones and other modules stay out.
TEST_F(ImpressaoExtraBancoTest, PaperListsShowOnlyActiveExtraPrintsOfTheirModule)
{
    const QStringList caixa = PapeisCaixa();
    // The list opens with an empty entry, ahead of the papers.
    EXPECT_EQ(caixa.first(), "");
    EXPECT_TRUE(caixa.contains("Cupom da loja"));
    EXPECT_FALSE(caixa.contains("Cupom antigo"));
    EXPECT_FALSE(caixa.contains("Pedido da loja"));
    EXPECT_EQ(caixa.count("A4"), 1);
    EXPECT_EQ(caixa.last(), "Cupom da loja");

    const QStringList expedicao = PapeisExpedicao();
    EXPECT_EQ(expedicao.last(), "Romaneio");
    EXPECT_FALSE(expedicao.contains("Cupom da loja"));

    const QStringList movimento = ImpressoesPadraoMovimento();
    // The print stored under 'estoque' in lower case still reaches the movement list, and its
    // quote comes back single.
    EXPECT_EQ(movimento.first(), "Nota O'Brien");
    EXPECT_EQ(movimento.count("Nota Simples A4"), 1);
    EXPECT_TRUE(movimento.contains("Recibo"));
}

} // namespace
