#include "support/zefra_test.h"

#include "admin/impressao_conversao.h"
#include "admin/ui/tela_impressao_extra.h"
#include "core/documents/catalogo_impressao.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "printing/ui/designer_relatorio.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTableWidget>
#include <memory>

namespace {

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
    QStringList marcados = Nomes(ItensDoTipo(catalogo, {}, "Venda"));
    marcados.removeAll("Recibo");
    const QStringList gravados = MarcarItensDoTipo(catalogo, {}, "Venda", marcados);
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
    EXPECT_EQ(Marcados(ItensDoTipo(catalogo, relidos, "Venda")),
              Marcados(ItensDoTipo(catalogo, gravados, "Venda")));
}

TEST(ImpressaoConversaoTest, ConversionsFollowTheSameRules)
{
    const QStringList& catalogo = CatalogoConversao();
    EXPECT_EQ(catalogo.size(), 23);
    EXPECT_EQ(Nomes(ItensDoTipo(catalogo, {}, "Venda")), QStringList{"Venda -> Simples Remessa"});
    EXPECT_TRUE(ItensDoTipo(catalogo, {}, "Compra").empty());
    const QStringList gravados = MarcarItensDoTipo(catalogo, {}, "Orçamento", {"Orçamento -> Venda"});
    EXPECT_EQ(Marcados(ItensDoTipo(catalogo, gravados, "Orçamento")), QStringList{"Orçamento -> Venda"});
    EXPECT_EQ(Marcados(ItensDoTipo(catalogo, gravados, "Reserva")).size(), 2);
    // Unchecking everything of a kind leaves the list not empty, so the kind stays disabled.
    const QStringList nada = MarcarItensDoTipo(catalogo, gravados, "Orçamento", {});
    EXPECT_TRUE(Marcados(ItensDoTipo(catalogo, nada, "Orçamento")).isEmpty());
}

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
    for (auto c : casos) {
        const RecusaImpressaoExtra r = ValidarImpressaoExtra(c.linha);
        EXPECT_EQ(r.coluna, c.coluna) << c.linha.titulo.toStdString();
        EXPECT_EQ(r.mensagem.isEmpty(), QString(c.coluna).isEmpty());
    }
    ImpressaoExtra ok{"Caixa", "Título", "Cupom.TXT", "", "S"};
    ASSERT_TRUE(ValidarImpressaoExtra(ok).mensagem.isEmpty());
    EXPECT_EQ(ok.nome, "cupom.fr3");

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
    EXPECT_EQ(movimento.first(), "Nota O'Brien");
    EXPECT_EQ(movimento.count("Nota Simples A4"), 1);
    EXPECT_TRUE(movimento.contains("Recibo"));
}

// The "Impressão Extra" grid over the table: rows in module and title order, a new row only by
// "Incluir" (active), every row written through its checks, a typed module only from the pick
// list, deletion after the question, "Alterar design" behind its checks and its right.
TEST_F(ImpressaoExtraBancoTest, TheGridEditsTheExtraPrintsThroughTheirChecks)
{
    TImpressaoExtra tela;
    QTableWidget& g = *tela.Grade;
    ASSERT_EQ(g.rowCount(), 6);
    EXPECT_EQ(g.item(0, 1)->text(), "A4");
    EXPECT_EQ(g.horizontalHeaderItem(7)->text(), "Ativo [S/N]");

    tela.BtImpExtraIncluirClick();
    const int nova = g.rowCount() - 1;
    ASSERT_EQ(nova, 6);
    EXPECT_EQ(g.item(nova, 7)->text(), "S");
    // The module's editor offers the pick list.
    {
        QWidget editor;
        const QModelIndex modulo = g.model()->index(nova, 0);
        std::unique_ptr<QWidget> lista(g.itemDelegateForColumn(0)->createEditor(&editor, {}, modulo));
        auto* combo = qobject_cast<QComboBox*>(lista.get());
        ASSERT_TRUE(combo);
        EXPECT_EQ(combo->count(), 13);
        combo->setCurrentText("Oficina");
        g.itemDelegateForColumn(0)->setModelData(combo, g.model(), modulo);
        EXPECT_EQ(g.item(nova, 0)->text(), "Oficina");
    }
    g.item(nova, 0)->setText("Ven");
    g.item(nova, 0)->setText("Estoque");
    EXPECT_TRUE(mensagens->saw("[Estoque] está incorreto"));
    EXPECT_EQ(g.item(nova, 0)->text(), "Ven");

    struct Caso
    {
        const char* titulo;
        const char* nome;
        const char* ativo;
        const char* recusa; // empty: saved
    };
    const Caso casos[] = {
        {"", "etiq.txt", "S", "o título do formulário deve ser preenchido"},
        {"Etiqueta da loja", "", "S", "o nome do formulário deve ser preenchido"},
        {"Etiqueta da loja", "Etiq.TXT", "X", "Ativo tem que ser [ S ou N ]"},
        {"Etiqueta da loja", "Etiq.TXT", "s", ""},
    };
    for (const Caso& c : casos) {
        mensagens->shown.clear();
        g.item(nova, 1)->setText(c.titulo);
        g.item(nova, 2)->setText(c.nome);
        g.item(nova, 7)->setText(c.ativo);
        const bool gravou = tela.BtImpExtraSalvarClick();
        EXPECT_EQ(gravou, QString(c.recusa).isEmpty()) << c.titulo << c.nome << c.ativo;
        if (!gravou) {
            EXPECT_TRUE(mensagens->saw(c.recusa)) << c.recusa;
        }
        EXPECT_EQ(count("select count(*) from impressaotipo"), gravou ? 7 : 6) << c.recusa;
    }
    EXPECT_EQ(value("select nomeformulario from impressaotipo where tituloformulario='Etiqueta da loja'"),
              "etiq.fr3");
    EXPECT_EQ(value("select ativo from impressaotipo where tituloformulario='Etiqueta da loja'"), "S");
    EXPECT_EQ(g.item(nova, 2)->text(), "etiq.fr3");

    // The description under the grid goes with its row; a second save updates, not adds.
    tela.Descricao->setPlainText("Etiqueta com o preço d'O Brien");
    ASSERT_TRUE(tela.BtImpExtraSalvarClick());
    EXPECT_EQ(count("select count(*) from impressaotipo"), 7);
    EXPECT_EQ(value("select descricao from impressaotipo where tituloformulario='Etiqueta da loja'"),
              "Etiqueta com o preço d'O Brien");

    // Enter walks the columns and, from the last, saves and goes back to the first.
    g.setCurrentCell(nova, 6);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&g, &enter);
    EXPECT_EQ(g.currentColumn(), 7);
    g.item(nova, 6)->setText("ETQ");
    QApplication::sendEvent(&g, &enter);
    EXPECT_EQ(g.currentColumn(), 0);
    EXPECT_EQ(value("select nomeresumido from impressaotipo where tituloformulario='Etiqueta da loja'"),
              "ETQ");

    // "Alterar design": the statement first, then the right.
    mensagens->shown.clear();
    tela.BtImpExtraDesignClick();
    EXPECT_TRUE(mensagens->saw("a sintaxe do sql para abrir o arquivo"));
    g.item(nova, 3)->setText("select codigo from estoque");
    tela.BtImpExtraDesignClick();
    EXPECT_TRUE(mensagens->saw("não encontrei (* from_"));
    g.item(nova, 3)->setText("select * from estoque");
    tela.BtImpExtraDesignClick();
    EXPECT_TRUE(mensagens->saw("você não tem direito a alterar formulários em FastReport"));
    // With the right, the layout designer opens on the form's file, the statement's columns
    // offered as the fields of its first dataset.
    {
        const QStringList direitos = EstadoVariaveis().ListaDireitos;
        EstadoVariaveis().ListaDireitos << "alterarfastreport";
        bool abriu = false;
        dialogos.whenOpened<TDesignerRelatorio>([&](TDesignerRelatorio& designer) {
            abriu = true;
            EXPECT_EQ(designer.nome(), "etiq.fr3");
            EXPECT_GE(designer.CbCampos->findText("Frx01.\"descricao\"", Qt::MatchFixedString), 0);
            QTest::keyClick(&designer, Qt::Key_Escape);
        });
        mensagens->shown.clear();
        tela.BtImpExtraDesignClick();
        EstadoVariaveis().ListaDireitos = direitos;
        EXPECT_TRUE(abriu);
        EXPECT_EQ(mensagens->count(), 0) << mensagens->last().text.toStdString();
    }

    // Deleting asks first.
    g.setCurrentCell(nova, 0);
    mensagens->answer("NAO");
    tela.BtImpExtraExcluirClick();
    EXPECT_EQ(count("select count(*) from impressaotipo"), 7);
    mensagens->answer("SIM");
    tela.BtImpExtraExcluirClick();
    EXPECT_TRUE(mensagens->saw("Deseja excluir impressão [Etiqueta da loja] ?"));
    EXPECT_EQ(count("select count(*) from impressaotipo where tituloformulario='Etiqueta da loja'"), 0);
    EXPECT_EQ(g.rowCount(), 6);

    db->exec("delete from impressaotipo");
    tela.Carregar();
    mensagens->shown.clear();
    tela.BtImpExtraExcluirClick();
    EXPECT_TRUE(mensagens->saw("Não existe nada para excluir, arquivo vazio"));
}

// A row changed in the grid is written when the clerk moves to another row, as the row being
// edited posts; a row its checks refuse holds the grid (and "Incluir") until it is mended.
TEST_F(ImpressaoExtraBancoTest, LeavingAChangedRowWritesItOrHoldsTheGridOnIt)
{
    TImpressaoExtra tela;
    QTableWidget& g = *tela.Grade;
    ASSERT_EQ(g.item(0, 1)->text(), "A4");
    g.setCurrentCell(0, 1);
    g.item(0, 1)->setText("A4 da loja");
    g.setCurrentCell(1, 1);
    EXPECT_EQ(count("select count(*) from impressaotipo where tituloformulario='A4 da loja'"), 1);
    EXPECT_EQ(count("select count(*) from impressaotipo where tituloformulario='A4'"), 0);

    // Moving through rows left as they were writes nothing and asks nothing.
    mensagens->shown.clear();
    g.setCurrentCell(2, 1);
    g.setCurrentCell(1, 1);
    EXPECT_EQ(mensagens->count(), 0);

    const QString titulo = g.item(1, 1)->text();
    g.item(1, 1)->setText("");
    g.setCurrentCell(2, 1);
    EXPECT_TRUE(mensagens->saw("o título do formulário deve ser preenchido"));
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(count("select count(*) from impressaotipo where tituloformulario=" + ColocarAspas(titulo)), 1);

    mensagens->shown.clear();
    tela.BtImpExtraIncluirClick();
    EXPECT_TRUE(mensagens->saw("o título do formulário deve ser preenchido"));
    EXPECT_EQ(g.rowCount(), 6);

    g.item(1, 1)->setText(titulo + " novo");
    tela.BtImpExtraIncluirClick();
    EXPECT_EQ(g.rowCount(), 7);
    EXPECT_EQ(
        count("select count(*) from impressaotipo where tituloformulario=" + ColocarAspas(titulo + " novo")),
        1);
}

} // namespace
