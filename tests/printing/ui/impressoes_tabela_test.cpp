/*
 * Prints the lookup tables' special listings over small sets of rows and reads the outcome back
 * from the reports. Some tests go through ImprimirEspecialTabela, which opens a preview and leaves
 * its pages in RelatorioAtual or RelatorioFastAtual; the others call MontarListagemDoTipo, which
 * returns the report without showing it, and look at its bands or prepare it themselves. Both need
 * an open dataset, the description of the editor and the kind's name. Cells are found by their
 * exact text, so the test data gives each one a text of its own.
 */
#include "printing/tipos_listagem_tabela.h"
#include "printing/ui/impressoes_tabela.h"
#include "printing/ui/imprimir_fast.h"
#include "printing/ui/pre_imprime_fast.h"
#include "printing/ui/pre_imprime_novo.h"
#include "tables/descricao_tabela.h"
#include "tables/impressao_tabela.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/report/prepared_report.h"
#include "platform/sql/dataset.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>

namespace {

// The lookup-table screen's own prints: the price list in its two models and the analytic
// listing of the result centres, read back from the prepared pages; an empty list is told.
class ImpressoesTabelaTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"estoquepreco", "estoque", "ccustos", "ccustop", "prisec"});
        // The notices address the user by this name, and one of them is compared word for word
        // below.
        NomeUsuario = "ANA";
        RegistrarModelosTabelas();
    }
    // Joins the text of all items on all pages with a bar between them. A missing report gives an
    // empty text, so the checks for expected words fail without a crash.
    static QString Textos(const std::shared_ptr<report::PreparedReport>& r)
    {
        QStringList t;
        if (r)
            for (const auto& pagina : r->pages)
                for (const report::PreparedItem& item : pagina.items)
                    t << item.text;
        return t.join('|');
    }
    // Prints the kind over the editor's rows, as the print panel asks for it.
    bool imprimir(const char* editor, const QString& tipo, const QString& sql, const QString& filtro = {})
    {
        // Opened on the shared global connection, so the rows the tests insert through db must be
        // in the same database. The editor's description is dereferenced unchecked: the name has
        // to be a known one.
        Dataset linhas(&QvDbGlobal().Rede, "linhas");
        linhas.setSql(sql);
        linhas.open();
        // Gives back the answer of the print itself: true also when there was nothing to print and
        // the user was told, false for a kind that is not a special print.
        return ImprimirEspecialTabela(
            {.dados = linhas, .descricao = *DescricaoDoEditor(editor), .tipo = tipo, .subtitulo = filtro});
    }
    // The text of the first page's main title: the header's only bold 12-point cell.
    static QString TituloPrincipal(const std::shared_ptr<report::PreparedReport>& r)
    {
        if (r && !r->pages.empty())
            for (const report::PreparedItem& item : r->pages.front().items)
                if (item.font.bold() && item.font.pointSize() == 12)
                    return item.text;
        return {};
    }
    // Deletes the preview windows still open after a print, so that they do not pile up between
    // prints. The loop walks a list returned by value, which deleting the windows does not change.
    // The prepared report stays in RelatorioAtual.
    void fecharPreviews()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TPreImprimeNovo*>(w))
                delete w;
    }
};

TEST_F(ImpressoesTabelaTest, ListaDePrecosNosDoisModelosECentrosAnaliticos)
{
    db->exec("insert into estoque (empresa,codigo,descricao) values ('Loja','1','Arroz tipo "
             "1'),('Loja','2','Feijão')");
    // The row with an empty code stands for the list itself and the rows with a code for its
    // products. List 6 holds one price, 99, that must stay out of a print of list 5.
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,descricao,preco,menorpreco) values "
             "('Loja',5,'','Atacado',0,0),('Loja',5,'1','Atacado',12.5,11),('Loja',5,'2','Atacado',8,7),"
             "('Loja',6,'1','Varejo',99,0)");
    // Selects just the list's own row, as the grid shows it; the print has to fetch the products
    // by itself.
    const QString lista = "select * from estoquepreco where tabelacodigo=5 and codigo=''";

    // The handler is set before the print that opens the window, because the print does not come
    // back to the test while the preview is waiting.
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& janela) { janela.close(); });
    // Both models head the rows with the shop's name, the table's title and the filter's
    // description; model 1 also names the list it prints.
    const QString filtro = "Tabela = 5";
    const QString titulo = TituloDaTabela(*DescricaoDoEditor("EditarEstoquePreco"));
    ASSERT_TRUE(imprimir("EditarEstoquePreco", "Tabela de Preço modelo 1", lista, filtro));
    const QString modelo1 = Textos(RelatorioFastAtual());
    for (const char* esperado : {"Arroz tipo 1", "Feijão", "12,50", "Tabela 5 - Atacado", "Tabela = 5"})
        EXPECT_TRUE(modelo1.contains(esperado)) << esperado << " in " << modelo1.toStdString();
    EXPECT_FALSE(modelo1.contains("99,00")) << "another list's price";
    {
        // The screen stays minimised under the list's preview and comes back maximised.
        QWidget tela;
        tela.show();
        bool minimizada = false;
        // The state is noted inside the handler, while the preview is open: once the print
        // returns, the screen is already maximised again.
        dialogos.whenOpened<TPreImprimeFast>([&](TPreImprimeFast& janela) {
            minimizada = tela.isMinimized();
            janela.close();
        });
        Dataset linhas(&QvDbGlobal().Rede, "linhas");
        linhas.setSql(lista);
        linhas.open();
        // The same print as before, now with the screen it was asked from, which is what gives it
        // a window to minimise.
        ASSERT_TRUE(ImprimirEspecialTabela({.tela = &tela,
                                            .dados = linhas,
                                            .descricao = *DescricaoDoEditor("EditarEstoquePreco"),
                                            .tipo = "Tabela de Preço modelo 1"}));
        EXPECT_TRUE(minimizada) << "minimised under the preview";
        EXPECT_TRUE(tela.isMaximized()) << "maximised after the preview";
    }

    ASSERT_TRUE(imprimir("EditarEstoquePreco", "Tabela de Preço modelo 2", lista, filtro));
    const QString modelo2 = Textos(RelatorioAtual());
    EXPECT_EQ(TituloPrincipal(RelatorioAtual()), titulo) << "the main title";
    EXPECT_TRUE(modelo2.contains(filtro)) << modelo2.toStdString();
    // The text was copied into modelo2 before this, so the checks below do not depend on the
    // window.
    fecharPreviews();
    for (const char* esperado : {"Código da Tabela", "Descrição do produto", "12,50", "8,00"})
        EXPECT_TRUE(modelo2.contains(esperado)) << esperado << " in " << modelo2.toStdString();

    // A list without products: told, nothing previewed.
    const int antes = mensagens->count();
    // The query makes up a list 7 that has no rows in the price table. The print still answers
    // true, because the kind is its own and the user was told.
    ASSERT_TRUE(imprimir("EditarEstoquePreco", "Tabela de Preço modelo 1",
                         "select 7 as tabelacodigo, 'Loja' as empresa"));
    // Stops here when no notice came, since last() below needs one.
    ASSERT_GT(mensagens->count(), antes);
    EXPECT_EQ(mensagens->last().text, "ANA não existem dados para serem impressos !!!");
    EXPECT_EQ(mensagens->last().countdownSeconds, 2) << "the notice closes by itself";

    // The analytic listing: every account linked to the centres the grid shows.
    db->exec("insert into ccustop (empresa,descricao,codigo,id_centroresultado,tipox,ativo) values "
             "('Loja','Administrativo','01',1,'D','S'),('Loja','Vendas','02',2,'R','S')");
    db->exec("insert into ccustos (empresa,descricao,codigo,id_planoconta,tipox,ativo) values "
             "('Loja','Aluguel','3.1',10,'D','S'),('Loja','Comissões','3.2',11,'D','S')");
    // Each link pairs a centre with an account by their ids: 1 with 10 and 2 with 11. With the
    // grid showing centre 1 alone, Aluguel must print and Comissões must not.
    db->exec("insert into prisec (principal,secundario,id_centroresultado,id_planoconta) values "
             "('Administrativo','Aluguel',1,10),('Vendas','Comissões',2,11)");
    dialogos.whenOpened<TPreImprimeFast>([](TPreImprimeFast& janela) { janela.close(); });
    ASSERT_TRUE(imprimir("EditarCcustoP", "Listagem Centro de Resultados(Analítica)",
                         "select * from ccustop where id_centroresultado=1"));
    const QString analitica = Textos(RelatorioFastAtual());
    EXPECT_TRUE(analitica.contains("Aluguel")) << analitica.toStdString();
    EXPECT_FALSE(analitica.contains("Comissões")) << "a centre the grid does not show";

    EXPECT_FALSE(imprimir("EditarEstoquePreco", "Estado", lista)) << "a listing kind, not a print of its own";

    // The letterhead: the plain text of the record's rich text.
    tabelasVazias({"configdolmex"});
    // The record is a bare select, so the letter needs no table of its own.
    ASSERT_TRUE(imprimir("EditarSindicatoDsst", "Papel Timbrado (1 folha)",
                         "select '<p>Prezados senhores,</p><p><b>Ofício</b> 12</p>' as oficio"));
    const QString papel = Textos(RelatorioAtual());
    fecharPreviews();
    EXPECT_TRUE(papel.contains("Prezados senhores,")) << papel.toStdString();
    EXPECT_FALSE(papel.contains("<p>")) << papel.toStdString();
    // The texts kept as RTF and as plain lines print their words, each line on its own.
    struct Caso
    {
        const char* texto;
        // A piece of the markup that must not reach the paper.
        const char* ausente;
    };
    // C++ and then SQL halve the backslashes: the first text is stored as RTF with single ones,
    // the second with a real line break. The second one's absent piece is a backslash followed by
    // an n, which would show if the break were printed as it was typed.
    const Caso casos[] = {
        {"{\\\\rtf1\\\\ansi{\\\\fonttbl{\\\\f0 Arial;}}\\\\f0 Prezados,\\\\par Segue o oficio.}", "rtf1"},
        {"Prezados,\\nSegue o oficio.", "\\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // The text goes between the quotes of the query as it stands, so a case must not contain a
        // single quote.
        ASSERT_TRUE(imprimir("EditarSindicatoDsst", "Papel Timbrado (1 folha)",
                             QString("select '%1' as oficio").arg(QString::fromUtf8(c.texto))));
        const QString folha = Textos(RelatorioAtual());
        fecharPreviews();
        EXPECT_TRUE(folha.contains("Prezados,")) << folha.toStdString();
        EXPECT_TRUE(folha.contains("Segue o oficio.")) << folha.toStdString();
        // Finding both lines is not enough: joined by a space they would pass the two checks
        // above.
        EXPECT_FALSE(folha.contains("Prezados, Segue")) << "two lines run together: " << folha.toStdString();
        EXPECT_FALSE(folha.contains(c.ausente)) << folha.toStdString();
    }
}

// The price list's second model: a long list description, product code or product description
// wraps and grows its row; the list's code does not grow.
TEST_F(ImpressoesTabelaTest, ListaDePrecosModelo2CresceOsTextosLongos)
{
    // As long as the columns hold (a list's description 15, a product's code 11), in wide letters.
    const QString longo = "MMMMMMM MMMMMMM";
    const QString codigo = "WWWWW WWWWW";
    // The stock table is empty here, and the list's own row says Atacado, so the long texts can
    // come from the product's price row alone.
    db->exec("insert into estoquepreco (empresa,tabelacodigo,codigo,descricao,preco) values ('Loja',5,'',"
             "'Atacado',0),('Loja',5," +
             ColocarAspas(codigo) + "," + ColocarAspas(longo) + ",12.5)");
    ASSERT_TRUE(imprimir("EditarEstoquePreco", "Tabela de Preço modelo 2",
                         "select * from estoquepreco where tabelacodigo=5 and codigo=''"));
    ASSERT_TRUE(RelatorioAtual());
    // These point into the pages RelatorioAtual holds. Closing the previews leaves that report in
    // place, so they can still be read afterwards, until another print replaces it.
    std::vector<const report::PreparedItem*> descricoes;
    const report::PreparedItem* produto = nullptr;
    for (const report::PreparedPage& pagina : RelatorioAtual()->pages)
        for (const report::PreparedItem& i : pagina.items) {
            if (i.text == longo)
                descricoes.push_back(&i);
            if (i.text == codigo)
                produto = &i;
        }
    fecharPreviews();
    // The same long text is printed in two columns, so two cells must match; one would mean that a
    // column lost or changed its text.
    ASSERT_EQ(descricoes.size(), 2u) << "the list's description and the product's";
    EXPECT_GT(descricoes.front()->rect.height(), 16) << "the list's description grows to its text";
    ASSERT_TRUE(produto);
    EXPECT_GT(produto->rect.height(), 16) << "the product's code grows to its text";
}

// The dismissal reviews on the landscape listing: its columns, the observation under each row
// and the count and total of the rows the grid shows.
TEST_F(ImpressoesTabelaTest, HomologacoesEmPaisagemComQuantidadeETotal)
{
    db->exec("create table sindicatohomologacao (recno int auto_increment primary key, sede varchar(30), "
             "trabalhador varchar(60), empresa varchar(60), tipo varchar(20), data date, valor double, "
             "observacao text)");
    // Two rows belong to Centro, and 100 + 50,50 makes the 150,50 of the footer. The third has the
    // value 999 and another seat, so it would upset both the count and the total if the print
    // ignored the query.
    db->exec("insert into sindicatohomologacao (sede,trabalhador,empresa,valor,observacao) values "
             "('Centro','Maria Souza','Obras SA',100,'Ressalva de férias'),"
             "('Centro','João Lima','Obras SA',50.5,''),('Norte','Ana','Outra',999,'')");
    ASSERT_TRUE(imprimir("EditarSindicatoHomologacao", "SindicatoHomologacao",
                         "select * from sindicatohomologacao where sede='Centro' order by recno"));
    const QString texto = Textos(RelatorioAtual());
    fecharPreviews();
    for (const char* esperado :
         {"Trabalhador", "Maria Souza", "Ressalva de férias", "Qtde= 2 Total = 150,50"})
        EXPECT_TRUE(texto.contains(esperado)) << esperado << " in " << texto.toStdString();
    // The bar ties the match to the end of a cell, as Textos puts one between items.
    EXPECT_FALSE(texto.contains("Ana|")) << "a row the grid does not show";
    ASSERT_TRUE(RelatorioAtual());
    const QSizeF folha = RelatorioAtual()->pageSizePixels(0);
    EXPECT_GT(folha.width(), folha.height()) << "landscape";
}

// A long text in a column of the landscape listings that grows to its text wraps and grows its
// row; a column that does not grow keeps its height and cuts the text at its edge.
TEST_F(ImpressoesTabelaTest, PaisagemCresceAsColunasDeTextoLongo)
{
    const QString longo = "MARIA APARECIDA DOS SANTOS OLIVEIRA DE SOUZA E SILVA";
    // Creating a table that exists fails, and the test above uses this name with other columns, so
    // any copy is dropped first.
    db->exec("drop table if exists sindicatohomologacao");
    db->exec("create table sindicatohomologacao (recno int auto_increment primary key, sede varchar(60), "
             "trabalhador varchar(60), valor double)");
    db->exec("drop table if exists trabalhador");
    db->exec("create table trabalhador (recno int auto_increment primary key, sede varchar(60), "
             "nome varchar(60), email varchar(60))");
    // The seat gets the long text with a word more, which lets the two cells of a row be told
    // apart though one text begins with the other.
    for (const char* t : {"sindicatohomologacao", "trabalhador"})
        db->exec(QString("insert into %1 (sede) values (%2)").arg(t, ColocarAspas(longo + " SEDE")));
    db->exec("update sindicatohomologacao set trabalhador=" + ColocarAspas(longo));
    db->exec("update trabalhador set nome=" + ColocarAspas(longo));
    const struct
    {
        const char* editor;
        const char* tipo;
        const char* tabela;
    } casos[] = {{"EditarSindicatoHomologacao", "SindicatoHomologacao", "sindicatohomologacao"},
                 {"EditarSindicatoTrabalhador", "SindicatoTrabalhador", "trabalhador"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Emptied before each print, so that the report of the case before cannot pass for this
        // one's.
        RelatorioAtual().reset();
        ASSERT_TRUE(imprimir(c.editor, c.tipo, QString("select * from %1").arg(c.tabela)));
        ASSERT_TRUE(RelatorioAtual());
        const report::PreparedItem* nome = nullptr;
        const report::PreparedItem* sede = nullptr;
        for (const report::PreparedPage& pagina : RelatorioAtual()->pages)
            for (const report::PreparedItem& i : pagina.items) {
                // Compared whole, not by contains: the seat's text holds the name's text too and
                // would match.
                if (i.text == longo)
                    nome = &i;
                if (i.text == longo + " SEDE")
                    sede = &i;
            }
        ASSERT_TRUE(nome);
        ASSERT_TRUE(sede);
        // A row is 16 high when nothing in it grows. Both texts are far too long for one line, so
        // the heights tell the growing column from the fixed one.
        EXPECT_GT(nome->rect.height(), 16) << "the worker's name grows";
        EXPECT_LE(sede->rect.height(), 16) << "the seat keeps its height";
        fecharPreviews();
    }
}

// The salary levels in landscape: the level and the fourteen groups, captioned with their fields'
// labels, the values with thousands separators.
TEST_F(ImpressoesTabelaTest, SalariosPorNivelEmPaisagem)
{
    // The numbers are padded to two digits, from grupo01 to grupo14, to match the field names the
    // listing looks for.
    QStringList grupos;
    for (int i = 1; i <= 14; ++i)
        grupos << QString("grupo%1 double").arg(i, 2, 10, QChar('0'));
    db->exec("create table salarionivel (recno int auto_increment primary key, nivel varchar(2), " +
             grupos.join(',') + ")");
    // Just the first and the last group have values; the twelve between them stay null and the
    // listing must still be made.
    db->exec("insert into salarionivel (nivel,grupo01,grupo14) values ('01',1234.5,99),('02',2000,7.25)");
    ASSERT_TRUE(
        imprimir("EditarVendedorSalario", "vendedorsalario", "select * from salarionivel order by nivel"));
    const QString texto = Textos(RelatorioAtual());
    fecharPreviews();
    for (const char* esperado :
         {"Nível", "grupo01", "grupo14", "1.234,50", "2.000,00", "7,25", "Tabela de Salário"})
        EXPECT_TRUE(texto.contains(esperado)) << esperado << " in " << texto.toStdString();
    ASSERT_TRUE(RelatorioAtual());
    const QSizeF folha = RelatorioAtual()->pageSizePixels(0);
    EXPECT_GT(folha.width(), folha.height()) << "landscape";

    // A group the table's settings caption is captioned so on the listing too, as on the grid.
    DescricaoTabela legendada = *DescricaoDoEditor("EditarVendedorSalario");
    // Changes a copy, so the registered description keeps its columns for the other tests. A
    // caption replaces the field's name for its own group alone: grupo04, which has none, must go
    // on showing its name.
    legendada.colunas.push_back({.nome = "grupo03", .legenda = "Balconista"});
    Dataset linhas(&QvDbGlobal().Rede, "linhas");
    linhas.setSql("select * from salarionivel order by nivel");
    linhas.open();
    // Called directly and not through imprimir(), which would look the unchanged description up
    // again.
    ASSERT_TRUE(ImprimirEspecialTabela({.dados = linhas, .descricao = legendada, .tipo = "vendedorsalario"}));
    const QString comLegenda = Textos(RelatorioAtual());
    fecharPreviews();
    EXPECT_TRUE(comLegenda.contains("Balconista")) << comLegenda.toStdString();
    EXPECT_FALSE(comLegenda.contains("grupo03")) << comLegenda.toStdString();
    EXPECT_TRUE(comLegenda.contains("grupo04")) << comLegenda.toStdString();
}

// One recipe's summary under its materials: the cost summed exactly, the product's sale price and
// the profit, each to the cent with the halves up.
TEST_F(ImpressoesTabelaTest, AReceitaUnicaSomaOCustoExatoAteOCentavo)
{
    db->exec("create table receita (custosecundario1 varchar(35), custosecundario2 varchar(35), "
             "custosecundario3 varchar(35), varstring1 varchar(60), varstring2 varchar(60), "
             "vardouble1 double(16,4), vardouble2 double(16,4))");
    struct Caso
    {
        const char* produto;
        // One recipe row is inserted for each cost, and the total is their sum.
        std::vector<const char*> custos;
        const char* precovenda; // null: the product has no row
        const char* resumo;
    };
    // P1 shows the order of the steps: 1,0025 + 1,0025 = 2,005, which goes up to 2,01, while
    // rounding each cost first would give 2,00. Binary doubles would miss it too, as 2.005 is held
    // slightly below its value. P2 is another sum that doubles do not hit exactly, and its profit
    // must be a plain 0,00. P3 has no stock row: the price counts as zero and the whole cost
    // becomes a loss.
    const Caso casos[] = {
        {"P1",
         {"1.0025", "1.0025"},
         "10",
         "Custo Total =2,01                Venda R$ 10,00                Lucro R$ 7,99"},
        {"P2",
         {"0.1", "0.2", "0.3"},
         "0.6",
         "Custo Total =0,60                Venda R$ 0,60                Lucro R$ 0,00"},
        {"P3",
         {"2.5", "1.25"},
         nullptr,
         "Custo Total =3,75                Venda R$ 0,00                Lucro R$ -3,75"},
        {"P4",
         {"1234.5"},
         "2000",
         "Custo Total =1.234,50                Venda R$ 2.000,00                Lucro R$ 765,50"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.produto);
        // Both tables are emptied for each case; otherwise the costs of the case before would be
        // added to this one's.
        db->exec("delete from receita");
        db->exec("delete from estoque");
        for (const char* custo : c.custos)
            db->exec(QString("insert into receita values ('LOJA','%1','M1','Bolo','Farinha',1,%2)")
                         .arg(c.produto, custo));
        // Without a price no stock row is written at all, which is not the same as a row with
        // price zero.
        if (c.precovenda)
            db->exec(QString("insert into estoque (empresa,codigo,descricao,precovenda) values "
                             "('LOJA','%1','Bolo',%2)")
                         .arg(c.produto, c.precovenda));
        Dataset linhas(&QvDbGlobal().Rede, "linhas");
        linhas.setSql("select * from receita");
        linhas.open();
        // An empty optional means that the kind has no listing, so it is checked before the report
        // is used.
        const std::optional<report::Report> r =
            MontarListagemDoTipo(linhas, *DescricaoDoEditor("EditarKitPrima"), "KitPrimaReceitaUnica");
        ASSERT_TRUE(r.has_value());
        // The summary is read from the built report, without preparing pages: its text is already
        // worked out when MontarListagemDoTipo returns. If no element has this name it stays empty
        // and the comparison fails.
        QString resumo;
        for (const report::Band& b : r->bands)
            for (const report::ReportElement& e : b.elements)
                if (e.name == "QrMemo1")
                    resumo = e.text;
        // Only the ends are trimmed; the runs of spaces between the three amounts are part of the
        // expected text.
        EXPECT_EQ(resumo.trimmed(), c.resumo);
    }
}

// The quotations' listing captions their values with the currency of the settings loaded, the
// same in one program run after another company's settings.
TEST_F(ImpressoesTabelaTest, AsCotacoesLegendamOValorComAMoedaCarregada)
{
    db->exec("create table cotacoes (custosecundario1 varchar(35), custosecundario2 varchar(35), "
             "custosecundario3 varchar(35), custosecundario4 varchar(35))");
    db->exec("insert into cotacoes values ('02/03/2025','5,20','01/03/2025','5,12')");
    // The symbol is a global of the session, kept here and put back after the last case.
    const QString simbolo = SimboloMoeda;
    // The listing is built once for each symbol in the same run. A caption fixed at the first
    // build would still say R$ in the second round and fail.
    for (const char* moeda : {"R$", "US$", "€"}) {
        SCOPED_TRACE(moeda);
        SimboloMoeda = QString::fromUtf8(moeda);
        Dataset linhas(&QvDbGlobal().Rede, "linhas");
        linhas.setSql("select * from cotacoes");
        linhas.open();
        const std::optional<report::Report> r =
            MontarListagemDoTipo(linhas, *DescricaoDoEditor("EditarDolar"), "Dolar");
        ASSERT_TRUE(r.has_value());
        QStringList legendas;
        for (const report::Band& b : r->bands)
            for (const report::ReportElement& e : b.elements)
                if (e.text.startsWith("Valor"))
                    legendas << e.text;
        // Exactly two captions are expected, both with the current symbol; a third one, or one
        // without the symbol, fails as well.
        EXPECT_EQ(legendas, QStringList({"Valor " + SimboloMoeda, "Valor " + SimboloMoeda}));
    }
    SimboloMoeda = simbolo;
}

// The cells the layouts let grow wrap a long text and grow their row, where the others keep the
// row's height and cut it at the column's edge; the dates and times of the union records print in
// 7 points, and the customer prices and the vaccine doses in 10.
TEST_F(ImpressoesTabelaTest, CelulasQueCrescemEFontesDasListagens)
{
    // One wide table serves all the kinds below. It has the columns they read, all as text, so a
    // single row can feed every case.
    QStringList colunas;
    for (const char* c : {"sede",      "nome",        "empresa",         "data",       "tipo",     "situacao",
                          "descricao", "recno",       "trabalhador",     "advogado",   "datahora", "local",
                          "codigo",    "codigobarra", "descricaofornec", "fornecedor", "cst",      "unidade",
                          "ncm",       "cliente",     "preco",           "desconto"})
        colunas << QString(c) + " varchar(200)";
    db->exec("create table linhaslistagem (" + colunas.join(',') + ")");
    const QString longo = "Passagens de onibus e hospedagem da comissao de negociacao em Brasilia";
    // The long text gets a different ending in each column: none in descricao, 2 in situacao, 3 in
    // local and 4 in descricaofornec. That is how a case names the cell it means.
    db->exec("insert into linhaslistagem (sede,descricao,situacao,local,descricaofornec,datahora,cliente) "
             "values ('Centro'," +
             ColocarAspas(longo) + "," + ColocarAspas(longo + " 2") + "," + ColocarAspas(longo + " 3") + "," +
             ColocarAspas(longo + " 4") + ",'01/12/2026 10:00','Ana Souza')");
    struct Caso
    {
        const char* editor;
        const char* tipo;
        // The whole text of the cell, which also tells the column it comes from.
        QString texto;
        bool cresce;
        int pontos; // 0: not checked
    };
    // The legal records appear three times to show the difference within one row: the place grows,
    // the situation does not, and the date and time neither grows nor keeps the 8 points of the
    // others.
    const Caso casos[] = {
        {"EditarSindicatoDespesa", "SindicatoDespesa", longo, true, 8},
        {"EditarSindicatoJuridico", "SindicatoJuridico", longo + " 3", true, 8},
        {"EditarSindicatoJuridico", "SindicatoJuridico", longo + " 2", false, 8},
        {"EditarSindicatoJuridico", "SindicatoJuridico", "01/12/2026 10:00", false, 7},
        {"EditarCodOrigFornec", "codorigfornec", longo + " 4", true, 8},
        {"EditarPreco", "PrecoCliente", "Ana Souza", false, 10},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.texto.toStdString());
        Dataset linhas(&QvDbGlobal().Rede, "linhas");
        linhas.setSql("select * from linhaslistagem");
        linhas.open();
        std::optional<report::Report> r = MontarListagemDoTipo(linhas, *DescricaoDoEditor(c.editor), c.tipo);
        ASSERT_TRUE(r.has_value());
        // Heights are settled by Prepare. The report from MontarListagemDoTipo has just the
        // layout's own sizes, so growth can be seen only on the prepared pages.
        const report::PreparedReport pronto = report::Prepare(*r);
        const report::PreparedItem* celula = nullptr;
        for (const report::PreparedPage& p : pronto.pages)
            for (const report::PreparedItem& i : p.items)
                if (i.text == c.texto)
                    celula = &i;
        // A text cut at the column's edge is still whole in its item, so cells that do not grow
        // are found as well.
        ASSERT_TRUE(celula);
        // Compares the two answers, so a case that must not grow fails when it does, and the other
        // way round. A row that holds a single line is 16 high.
        EXPECT_EQ(celula->rect.height() > 16, c.cresce) << celula->rect.height();
        EXPECT_EQ(celula->font.pointSize(), c.pontos);
    }
}

// A listing of its own heads with the screen's title, the classification's name the shop gave it
// included: "Tabela de Laboratório", not "Tabela de ".
TEST_F(ImpressoesTabelaTest, ListagemPropriaLevaOTituloDaTela)
{
    db->exec("create table extras (custosecundario1 varchar(35), custosecundario2 varchar(35), "
             "custosecundario3 varchar(35), custosecundario4 varchar(35))");
    db->exec("insert into extras values ('Importado','Nacional','','')");
    // Settings keep their values beyond this test, so the old one is saved first.
    const QVariant antes = Settings().value("NomeExtra2");
    // Set before the listing is built, because the title is composed from it at that moment.
    Settings().set("NomeExtra2", QString::fromUtf8("Laboratório"));
    Dataset linhas(&QvDbGlobal().Rede, "linhas");
    linhas.setSql("select * from extras");
    linhas.open();
    const std::optional<report::Report> r =
        MontarListagemDoTipo(linhas, *DescricaoDoEditor("EditarExtra2"), "Extra1");
    // Put back before the first assertion, so that the setting is restored even when the listing
    // was not made.
    Settings().set("NomeExtra2", antes);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->title, QString::fromUtf8("Tabela de Laboratório"));
}

// The breeds' listing shows each breed's picture beside its row, 74 wide on a row 43 high, not
// squeezed into a text line.
TEST_F(ImpressoesTabelaTest, RacasComAFotoAoLadoDaLinha)
{
    // The 60 x 40 size serves as a mark: the picture is recognised by its width of 60 on the page.
    QImage foto(60, 40, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    QByteArray png;
    // The buffer writes into png, so the encoded bytes are there once the picture is saved.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(foto.save(&buffer, "PNG"));
    db->exec("create table racas (descricao varchar(60), fotoraca longblob)");
    // The bytes go in as a hexadecimal literal, which needs no quoting or escaping inside the
    // statement.
    db->exec("insert into racas values ('Labrador',x'" + QString::fromLatin1(png.toHex()) + "')");
    Dataset linhas(&QvDbGlobal().Rede, "linhas");
    linhas.setSql("select * from racas");
    linhas.open();
    std::optional<report::Report> r =
        MontarListagemDoTipo(linhas, *DescricaoDoEditor("EditarPetRaca"), "PetRaca");
    ASSERT_TRUE(r.has_value());
    const report::PreparedReport pronto = report::Prepare(*r);
    const report::PreparedItem* figura = nullptr;
    for (const report::PreparedPage& p : pronto.pages)
        for (const report::PreparedItem& i : p.items)
            if (i.kind == report::ElementKind::Picture && !i.picture.isNull() && i.picture.width() == 60)
                figura = &i;
    ASSERT_TRUE(figura);
    // The cell keeps its own size whatever the image measures: 60 x 40 goes into 74 x 43.
    EXPECT_EQ(figura->rect.width(), 74);
    EXPECT_EQ(figura->rect.height(), 43);
}

// The third title (the filter's description) in the listing's 7 points, in 10 for the vaccine
// doses.
TEST_F(ImpressoesTabelaTest, TerceiroTituloNoTamanhoDaListagem)
{
    // One small table feeds both kinds. The title does not depend on the rows, so the breeds'
    // listing is built here over columns that are not its own.
    db->exec("create table doses (data date, cliente varchar(60))");
    db->exec("insert into doses values ('2026-12-01','Ana Souza')");
    const struct
    {
        const char* editor;
        const char* tipo;
        int pontos;
    } casos[] = {{"EditarPetDoseVacina", "PetDoseVacina", 10}, {"EditarPetRaca", "PetRaca", 7}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Dataset linhas(&QvDbGlobal().Rede, "linhas");
        linhas.setSql("select * from doses");
        linhas.open();
        // The last argument is the filter's description, which becomes the third title.
        const std::optional<report::Report> r =
            MontarListagemDoTipo(linhas, *DescricaoDoEditor(c.editor), c.tipo, "Vacinas de dezembro");
        ASSERT_TRUE(r.has_value());
        // Stays 0 when no band has the title with this text, and no case expects 0, so a missing
        // title fails too.
        int pontos = 0;
        for (const report::Band& b : r->bands)
            for (const report::ReportElement& e : b.elements)
                if (e.name == "TituloTerciario" && e.text == "Vacinas de dezembro")
                    pontos = e.font.pointSize();
        EXPECT_EQ(pontos, c.pontos);
    }
}

} // namespace
