/*
 * Runs the product listings against a real database and checks what they print. gerar opens the
 * registry query limited to a company, hands it to GerarListagem with the listing's number, and
 * the listing fills temporary tables before it prints. Most results are read from the saved PDF,
 * but listings 30 and 1 leave theirs in the PreImprime window, from which the tests write the PDF
 * themselves. The temporary tables have generic columns that each listing reuses in its own way,
 * so a column's name does not tell what it holds.
 */
#include "products/etiquetas_fixture.h"

#include "platform/report/report_output.h"
#include "platform/sql/dataset.h"
#include "printing/ui/pre_imprime.h"
#include "products/listings/catalogo_listagens.h"
#include "products/ui/listings/gerador_listagens.h"
#include "products/ui/listings/listagens_agrupadas.h"
#include "products/ui/listings/listagens_qr.h"
#include "support/imagens_teste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class ListagensTest : public EtiquetasTest
{
protected:
    void SetUp() override
    {
        EtiquetasTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone; without this check the
        // lines below would go on to use a database that may not be there.
        if (IsSkipped())
            return;
        tabelasVazias({"empresa", "tributo", "serie", "validade", "grade", "gradedesc1", "gradedesc2",
                       "grademovimento", "produtos"});
        db->exec("delete from configgeral");
        // This name is the title expected from listings that do not print the company's own, and
        // from those that do when the company has no logo.
        db->exec("insert into configgeral (empresa,nomeprecovenda) values ('FARMACIA CENTRAL','R$ Venda')");
        db->exec("insert into empresa (descricao,empresanomecompleto) values ('LOJA','Farmácia Loja Ltda'),"
                 "('D''AVILA','Drogaria D''Ávila')");
        // The installation folder names the databases: it is named after the test's own.
        PastaSistema = pasta.path() + "/" + db->name();
        QDir().mkpath(PastaSistema);
        Settings().set("Empresa", "FARMACIA CENTRAL");
    }
    void TearDown() override
    {
        // Listings that preview leave their window open behind this global pointer, so it is
        // closed before the base tears down. After a test that opened none the pointer is null and
        // delete does nothing.
        delete PreImprime.data();
        EtiquetasTest::TearDown();
    }
    // Inserts a product with minimum price 1, weight 0.5, unit UN and a blank subgroup, values
    // that the expected totals rely on. extra adds columns as names|values, each half opening with
    // its own comma: ",tributaria|,'XX'" appends tributaria to the column list and 'XX' to the
    // values. A value therefore cannot contain a bar.
    void produto(const QString& empresa, const QString& codigo, const QString& descricao,
                 const QString& grupo, double saldo, double medio, double custo, double venda,
                 const QString& extra = {})
    {
        db->exec("insert into estoque (empresa,codigo,descricao,grupo,subgrupo,saldo,customedio,precocusto,"
                 "precovenda,precominimo,peso,unidade" +
                 extra.section('|', 0, 0) + ") values (" + ColocarAspas(empresa) + "," +
                 ColocarAspas(codigo) + "," + ColocarAspas(descricao) + "," + ColocarAspas(grupo) + ",''," +
                 ValorSql(saldo) + "," + ValorSql(medio) + "," + ValorSql(custo) + "," + ValorSql(venda) +
                 ",1,0.5,'UN'" + extra.section('|', 1, 1) + ")");
    }
    // Runs a listing over the registry query of every product, ordered by code, for a company;
    // the report is saved (as the preview's save would) instead of shown.
    bool gerar(int numero, const QString& empresa = "LOJA",
               const QString& sql = "select * from estoque order by codigo",
               const QString& campoOrdem = "codigo")
    {
        // Replaces the data set of the previous run. ctx keeps a raw pointer to it, so ctx is
        // reset right after and nothing from the earlier listing carries over when a test calls
        // this twice.
        estoque = std::make_unique<Dataset>(&QvDbGlobal().Rede);
        ctx = {};
        ctx.sqlCadastro = sql;
        // Kept apart from the order in the statement: grouped listings sort their rows by this
        // column even if the query reads them in another order.
        ctx.campoOrdem = campoOrdem;
        ctx.empresa = empresa;
        ctx.cabecalho = CabecalhoListagem(empresa, " Filtro: todos");
        ctx.nomes = CarregarNomesListagem();
        ctx.modo = "G";
        estoque->setSql(ConsultaListagem(sql, empresa));
        estoque->open();
        ctx.estoque = estoque.get();
        // Listings are numbered from 1 and the catalogue from 0. The result is false when there
        // was nothing to print; tests of the previewed listings ignore it and look at PreImprime.
        return GerarListagem(CatalogoListagens(ctx.nomes).at(numero - 1), ctx);
    }
    // The path is the same for each saved listing, so a test reads the text before it runs the
    // next one.
    QString pdfSalvo() { return TextoPdf(PastaSistema + "/Tablet/relimg.pdf"); }
    // Reads one total of a grouped listing by its key, as text with two decimals; a blank key is
    // passed as an empty string.
    QString moviTot(const QString& coluna, const QString& chave)
    {
        return value("select round(" + coluna + ",2) from " + tmp("tempmovitota0") +
                     " where descricao=" + ColocarAspas(chave));
    }

    QTemporaryDir pasta;
    // Declared before ctx, which points into it: members are destroyed in reverse order, so the
    // data set outlives the pointer.
    std::unique_ptr<Dataset> estoque;
    ContextoListagem ctx;
};

} // namespace

TEST(CatalogoListagens, QuarentaESeteTiposComOsNomesDosPrecosSemOE)
{
    NomesListagem n;
    // The & marks a shortcut key in a caption and must not be printed; R$ is part of the name and
    // stays.
    n.NomePrecoVenda = "&Preço Balcão";
    n.NomeCusto = "R$ Custo";
    const QStringList itens = CatalogoListagens(n);
    ASSERT_EQ(itens.size(), 47);
    // The number is read back from the caption, so this loop also proves that the items are in
    // numeric order without gaps.
    for (int i = 0; i < 47; ++i)
        EXPECT_EQ(NumeroListagem(itens[i]), i + 1) << itens[i].toStdString();
    EXPECT_EQ(itens[1],
              QString::fromUtf8("Tipo 02 ( Código + Cód Fab + Descrição + Und + R$ Custo + Preço Balcão + "
                                " + Margem % )"));
    // A caption without a number gives 0, which no listing uses.
    EXPECT_EQ(NumeroListagem("Listagem"), 0);
}

TEST(CatalogoListagens, CondicaoDaEmpresaEntraAntesDaOrdem)
{
    // The company is joined with where or with and, depending on whether the statement already has
    // a condition. In the long order the 50 characters are counted from the word order itself: up
    // to the comma after unidade there are 49, so just the s of saldo is left.
    struct Caso
    {
        const char* sql;
        const char* empresa;
        const char* esperado;
    } casos[] = {
        {"select * from estoque order by codigo", "LOJA",
         "select * from estoque  where empresa='LOJA' order by codigo"},
        {"select * from estoque where grupo='A' order by descricao", "LOJA",
         "select * from estoque where grupo='A'  and empresa='LOJA' order by descricao"},
        // An ordering clause is cut to its first 50 characters.
        {"select * from estoque order by codigo,descricao,grupo,subgrupo,unidade,saldo", "LOJA",
         "select * from estoque  where empresa='LOJA' order by codigo,descricao,grupo,subgrupo,unidade,s"},
        // A quote in the company's name stays inside the value.
        {"select * from estoque order by codigo", "D'AVILA",
         "select * from estoque  where empresa='D\\'AVILA' order by codigo"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ConsultaListagem(c.sql, QString::fromUtf8(c.empresa)), QString::fromUtf8(c.esperado))
            << c.sql;
    EXPECT_EQ(CabecalhoListagem("LOJA", " Grupo: A"), "(Emp:LOJA) Grupo: A");
    // The rate is the part in parentheses, not the one in brackets, and a dash there counts as 0.
    EXPECT_EQ(AliquotaDoTributo("[-](-)"), "0");
    EXPECT_EQ(AliquotaDoTributo("[10](18)"), "18");
}

TEST_F(ListagensTest, EmpresaComAspaListaSoOsSeusProdutos)
{
    produto("D'AVILA", "1", "Produto da D'Avila", "G", 1, 1, 1, 1);
    produto("LOJA", "2", "Produto da Loja", "G", 1, 1, 1, 1);
    // Before the quote was escaped, the company's name ended the value and broke the statement.
    ASSERT_TRUE(gerar(26, "D'AVILA"));
    EXPECT_EQ(mensagens->count(), 0);
    const QString texto = pdfSalvo();
    EXPECT_TRUE(texto.contains("Produto da D'Avila")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Produto da Loja"));
}

TEST_F(ListagensTest, ListagemDiretaImprimeOsProdutosDaEmpresaComOTituloDasConfiguracoes)
{
    // The price 3.5 has to come out as 3,50, with a decimal comma and two places. The third
    // product belongs to another company and must not appear.
    produto("LOJA", "0001", "DIPIRONA 500MG", "MEDICAMENTOS", 12, 1, 2, 3.5);
    produto("LOJA", "0002", "GAZE ESTERIL", "MATERIAL", 4, 1, 2, 1.25);
    produto("OUTRA", "0003", "SORO", "MEDICAMENTOS", 4, 1, 2, 1.25);
    // Listing 05 titles with the company; it has no logo, so with the settings' company name.
    ASSERT_TRUE(gerar(5));
    const QString texto = pdfSalvo();
    for (const char* t :
         {"DIPIRONA 500MG", "GAZE ESTERIL", "3,50", "FARMACIA CENTRAL", "(Emp:LOJA) Filtro: todos"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("SORO"));
}

TEST_F(ListagensTest, ListagemSemLinhasAvisaQueNaoHaDados)
{
    produto("LOJA", "0001", "DIPIRONA", "G", 1, 1, 1, 1);
    // Listing 31 lists only products with serial numbers.
    EXPECT_FALSE(gerar(31));
    ASSERT_EQ(mensagens->count(), 1);
    // The message opens with the user's name set by the fixture and closes by itself after two
    // seconds.
    EXPECT_EQ(mensagens->last().text, "ANA não existem dados para serem impressos !!!");
    EXPECT_EQ(mensagens->last().countdownSeconds, 2);

    db->exec(
        "insert into serie (empresa,codigo,codigobarra) values ('LOJA','0001','S1'),('LOJA','0001','S2')");
    db->exec("insert into validade (numeroserie,validade) values ('S2','2027-05-01'),('S1',null)");
    ASSERT_TRUE(gerar(31));
    // The serial numbers of a product are gathered in a single row. Each goes in parentheses with
    // its expiry date when there is one: S1 has a null date and shows its number alone.
    EXPECT_EQ(value("select detalhada from " + tmp("tempvendadeta0")), "(S1) (S2 01/05/2027) ");
}

TEST_F(ListagensTest, AgrupadasSomamPorChaveSemDiferencaDeMaiusculas)
{
    // Two spellings of one group and a product without a group. For Bebidas the expected totals
    // are 2*10+3*20 = 80 at average cost, 2*12+3*22 = 90 at cost and 2*15+3*30 = 120 at the sale
    // price. The blank product would add 1 to each if it were let in.
    produto("LOJA", "1", "A", "Bebidas", 2, 10, 12, 15);
    produto("LOJA", "2", "B", "BEBIDAS", 3, 20, 22, 30);
    produto("LOJA", "3", "C", "", 1, 1, 1, 1);
    ASSERT_TRUE(gerar(11));
    EXPECT_EQ(count("select count(*) from " + tmp("tempmovitota0")), 1) << "a blank group is left out of 11";
    EXPECT_EQ(moviTot("Saldo", "Bebidas"), "5.00");
    EXPECT_EQ(moviTot("ValorSaida", "Bebidas"), "80.00");
    EXPECT_EQ(moviTot("QtdeEntrada", "Bebidas"), "80.00");
    EXPECT_EQ(moviTot("QtdeSaida", "Bebidas"), "120.00");
    EXPECT_EQ(moviTot("SaldoHistorico", "Bebidas"), "90.00");
    // The totals merge under the first spelling met, while each product row keeps the spelling it
    // was registered with.
    EXPECT_EQ(value("select group_concat(grupo order by codigo) from " + tmp("tempmovimenta0")),
              "Bebidas,BEBIDAS");
    const QString texto = pdfSalvo();
    for (const char* t : {"Bebidas", "Total Geral:", "120,00"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();

    // Listing 12 breaks by subgroup (all blank here) and keeps every product, summing the weights.
    ASSERT_TRUE(gerar(12));
    // Three products of 0.5 each, the one without a group included.
    EXPECT_EQ(moviTot("Peso", ""), "1.50");
    // Listing 37 writes no inventory value; 45 sums the minimum price instead of the sale price.
    ASSERT_TRUE(gerar(37));
    EXPECT_EQ(count("select count(*) from " + tmp("tempmovimenta0") + " where totalvenda<>0"), 0);
    ASSERT_TRUE(gerar(45));
    // Minimum price 1 times the balances 2 and 3 gives 5, against 120 at the sale price.
    EXPECT_EQ(moviTot("QtdeSaida", "Bebidas"), "5.00");
}

// Within each key the rows follow the registry's ordering column, whatever order the listing
// query read them in.
TEST_F(ListagensTest, AgrupadaOrdenadaPelaDescricaoListaCadaChavePelaDescricao)
{
    produto("LOJA", "0001", "ZINCO", "AAA", 1, 1, 1, 1);
    produto("LOJA", "0002", "BORRACHA", "BBB", 1, 1, 1, 1);
    produto("LOJA", "0003", "ASPIRINA", "AAA", 1, 1, 1, 1);
    // The query reads ZINCO first, by code, and the listing is told to order by description.
    // Within AAA the description must win, and BBB comes last although BORRACHA was read second.
    ASSERT_TRUE(gerar(11, "LOJA", "select * from estoque order by codigo", "descricao"));
    const QString texto = pdfSalvo();
    EXPECT_LT(texto.indexOf("ASPIRINA"), texto.indexOf("ZINCO")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("ZINCO"), texto.indexOf("BORRACHA")) << "group AAA before BBB";
}

// The price list by group over products without any group previews an empty list, without the
// notice of a listing with nothing to print.
TEST_F(ListagensTest, ListaDePrecoPorGrupoSemGruposMostraAListaVaziaSemAviso)
{
    produto("LOJA", "0001", "ASPIRINA", "", 1, 1, 1, 3);
    gerar(30);
    EXPECT_EQ(mensagens->count(), 0);
    // The preview must exist even without rows. It is asserted before use because the lines below
    // dereference it, and a failed ASSERT leaves the test instead of crashing.
    ASSERT_TRUE(PreImprime);
    ASSERT_TRUE(PreImprime->relatorio());
    ASSERT_TRUE(report::WritePdf(*PreImprime->relatorio(), pasta.filePath("vazia.pdf")));
    const QString texto = TextoPdf(pasta.filePath("vazia.pdf"));
    EXPECT_TRUE(texto.contains("Lista de Preço preço por Grupo")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("ASPIRINA"));
    EXPECT_EQ(count("select count(*) from " + tmp("tempmovimenta0")), 0);
}

TEST_F(ListagensTest, ListaDePrecoPorGrupoImprimeOsGruposNaOrdemEmQueAparecem)
{
    // T1 gives a rate to find; the code XX used below has no row, which shows what an unknown tax
    // code prints.
    db->exec("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','T1',17,0)");
    produto("LOJA", "0003", "ZINCO", "BBB", 1, 1, 1, 2, ",tributaria,precopromocao|,'T1',1.8");
    produto("LOJA", "0001", "ASPIRINA", "AAA", 1, 1, 1, 3, ",tributaria|,'XX'");
    produto("LOJA", "0002", "BORRACHA", "BBB", 1, 1, 1, 4);
    // By description backwards the products arrive as ZINCO, BORRACHA, ASPIRINA, so BBB is met
    // first. Groups keep that order of arrival, but inside BBB the code decides and 0002 goes
    // before 0003.
    gerar(30, "LOJA", "select * from estoque order by descricao desc");
    ASSERT_TRUE(PreImprime);
    const report::PreparedReport* relatorio = PreImprime->relatorio();
    ASSERT_TRUE(relatorio);
    ASSERT_TRUE(report::WritePdf(*relatorio, pasta.filePath("grupo.pdf")));
    const QString texto = TextoPdf(pasta.filePath("grupo.pdf"));
    EXPECT_TRUE(texto.contains("Lista de Preço preço por Grupo")) << texto.toStdString();
    EXPECT_LT(texto.indexOf("BBB"), texto.indexOf("AAA")) << "the first product read is of group BBB";
    EXPECT_LT(texto.indexOf("BORRACHA"), texto.indexOf("ZINCO")) << "ordered by code within the group";
    // In this listing the column precocompra carries the tax rate: 17 from T1, and 0 for the
    // product whose code was not found.
    EXPECT_EQ(value("select round(precocompra,2) from " + tmp("tempmovimenta0") + " where codigo='0003'"),
              "17.00");
    EXPECT_EQ(value("select round(precocompra,2) from " + tmp("tempmovimenta0") + " where codigo='0001'"),
              "0.00");
}

TEST_F(ListagensTest, ListaDePrecoPorGrupoImprimeOProdutoDoGrupoGrafadoDeOutraForma)
{
    produto("LOJA", "0001", "ASPIRINA", "Bebidas", 1, 1, 1, 3);
    produto("LOJA", "0002", "BORRACHA", "BEBIDAS", 2, 1, 1, 4);
    produto("LOJA", "0003", "ZINCO", "bebidas", 3, 1, 1, 5);
    gerar(30);
    ASSERT_TRUE(PreImprime);
    ASSERT_TRUE(report::WritePdf(*PreImprime->relatorio(), pasta.filePath("grafias.pdf")));
    const QString texto = TextoPdf(pasta.filePath("grafias.pdf"));
    // The totals count all three; the rows printed are the same three, under one group.
    EXPECT_EQ(moviTot("Saldo", "Bebidas"), "6.00");
    EXPECT_EQ(count("select count(*) from " + tmp("tempmovitota0")), 1);
    for (const char* t : {"ASPIRINA", "BORRACHA", "ZINCO"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    // A heading for each spelling would give three here.
    EXPECT_EQ(texto.count("Grupo:"), 1) << texto.toStdString();
}

TEST_F(ListagensTest, AnaliticaImprimeTresLinhasPorProdutoComOTerceiroTitulo)
{
    produto("LOJA", "0001", "DIPIRONA", "MEDICAMENTOS", 7, 1, 2, 3);
    // This listing goes to the preview, so there is no saved PDF to read and the report is written
    // out from the window.
    gerar(1);
    ASSERT_TRUE(PreImprime);
    ASSERT_TRUE(report::WritePdf(*PreImprime->relatorio(), pasta.filePath("analitica.pdf")));
    const QString texto = TextoPdf(pasta.filePath("analitica.pdf"));
    for (const char* t : {"Listagem Analítica de Estoque", "(Emp:LOJA) Filtro: todos Ordenado por codigo",
                          "DIPIRONA", "MEDICAMENTOS", "Sub-Grupo:", "Saldo:"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(ListagensTest, ComImagensTrazAFotoDoArquivoOuAGuardadaDeCadaProduto)
{
    // The picture service takes JPEG and bitmap files.
    auto jpeg = [](QSize tamanho, const QColor& cor) { return ImagemCodificada(tamanho, cor, "JPEG"); };
    const QString arquivo = pasta.filePath("foto.jpg"), grande = pasta.filePath("grande.jpg");
    // 700 pixels is over the picture service's limit of 600, 120 is under it. Each file is closed
    // when its turn of the loop ends, so its contents are on disk before the listing reads them.
    for (const auto& [nome, tamanho] :
         {std::pair{arquivo, QSize(120, 80)}, std::pair{grande, QSize(700, 300)}}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg(tamanho, Qt::red));
    }
    // Written as a hexadecimal literal, the bytes enter the statement without quoting or escaping.
    const QString guardada = "0x" + QString::fromLatin1(jpeg({60, 90}, Qt::blue).toHex());
    produto("LOJA", "0001", "COM ARQUIVO", "G", 1, 1, 1, 1, ",localfotoproduto|," + ColocarAspas(arquivo));
    // The file named here does not exist, so the listing has to fall back to the picture stored in
    // the row.
    produto("LOJA", "0002", "ARQUIVO SUMIU", "G", 1, 1, 1, 1,
            ",localfotoproduto,fotoproduto|,'" + pasta.filePath("sumiu.jpg") + "'," + guardada);
    produto("LOJA", "0003", "SO GUARDADA", "G", 1, 1, 1, 1, ",fotoproduto|," + guardada);
    produto("LOJA", "0004", "SEM FOTO", "G", 1, 1, 1, 1);
    produto("LOJA", "0005", "FOTO GRANDE", "G", 1, 1, 1, 1, ",localfotoproduto|," + ColocarAspas(grande));
    // This listing follows the registry's own condition, not the company chosen on the screen.
    produto("OUTRA", "0006", "OUTRA EMPRESA", "G", 1, 1, 1, 1);
    ASSERT_TRUE(gerar(41));

    // The picture bigger than 600 pixels is refused with the picture service's message.
    QStringList vistas;
    // Collected to show in the failure text which messages appeared besides the expected one.
    for (const auto& m : mensagens->shown)
        vistas << m.text;
    ASSERT_EQ(mensagens->count(), 1) << vistas.join('\n').toStdString();
    EXPECT_EQ(mensagens->last().text, "ANA largura limite da imagem tem que ser 600 pixels. Verifique !!!");
    // The product with the refused picture stays in the listing with an empty image, like the one
    // that has none.
    EXPECT_EQ(value("select group_concat(codigo order by codigo) from " + tmp("tempvendadeta0") +
                    " where length(fotoproduto)>0"),
              "0001,0002,0003");
    const QString pdf = PastaSistema + "/Tablet/relimg.pdf";
    const QString texto = TextoPdf(pdf);
    for (const char* t :
         {"COM ARQUIVO", "ARQUIVO SUMIU", "SO GUARDADA", "SEM FOTO", "FOTO GRANDE", "OUTRA EMPRESA"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    // "pdfimages -list": two heading lines, then one line per picture on the pages.
    QProcess lista;
    lista.start("pdfimages", {"-list", pdf});
    // Waits up to a minute. If the tool cannot run, its output is empty and the count below
    // becomes -2, so the test fails instead of passing unseen.
    lista.waitForFinished(60000);
    const QStringList imagens =
        QString::fromUtf8(lista.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // One picture each for 0001, from its file, and for 0002 and 0003, from the database.
    EXPECT_EQ(imagens.size() - 2, 3) << imagens.join('\n').toStdString();
}

TEST_F(ListagensTest, PorProdutoEscreveUmaLinhaPorProdutoComOsDadosDaListagem)
{
    // T1 is the company's own tax code, T2 exists only for another company (found by code alone),
    // T9 is missing: its product shows its own fiscal printer code.
    db->exec("insert into tributo (empresa,codigo,icms,CodigoFiscal) values ('LOJA','T1',17,'F1'),"
             "('OUTRA','T2',12,'F2')");
    // Ends with the bar, so each product appends its values in the order of these columns.
    const QString extra = ",tributaria,icms,codigoimpfiscal,classificacaofiscal,ncm,precocompra|";
    produto("LOJA", "0001", "DIPIRONA", "G", 3, 1, 1, 4.5, extra + ",'T1',17,'I1','CF1','30049099',1.15");
    produto("LOJA", "0002", "GAZE", "G", 2, 1, 1, 2.1, extra + ",'T2',12,'I2','CF2','30059090',0.35");
    produto("LOJA", "0003", "SORO", "G", 4, 1, 1, 7, extra + ",'T9',7,'I3','CF3','30049069',2.05");
    produto("OUTRA", "0004", "ALCOOL", "G", 1, 1, 1, 1, extra + ",'T1',17,'I4','CF4','22071000',1");
    // Joins the chosen columns with a slash and the products with a bar, which lets one string
    // check a whole table. The %1 is replaced by the column list of each case.
    const QString linhas = "select group_concat(concat_ws('/',%1) order by codigo separator ' | ') from ";
    // In listing 25 unidade holds the fiscal printer code and totalvenda the tax rate. In 29 grupo
    // holds the fiscal classification and inscricaoestadual the NCM. Listing 40 multiplies the
    // balance by the purchase price, for example 3*1.15 = 3.45.
    struct Caso
    {
        int numero;
        const char* colunas;
        const char* tabela;
        const char* esperado;
    } casos[] = {
        {25, "codigo,descricao,round(precovenda,2),unidade,round(totalvenda,2)", "tempmovimenta0",
         "0001/DIPIRONA/4.50/F1/17.00 | 0002/GAZE/2.10/F2/12.00 | 0003/SORO/7.00/I3/7.00"},
        {29, "codigo,round(precovenda,2),sittrib,round(totalvenda,2),grupo,inscricaoestadual",
         "tempmovimenta0",
         "0001/4.50/T1/17.00/CF1/30049099 | 0002/2.10/T2/12.00/CF2/30059090 | "
         "0003/7.00/T9/7.00/CF3/30049069"},
        {40, "codigo,descricao,round(qtde,2),round(precovenda,2),round(total,2)", "tempvendadeta0",
         "0001/DIPIRONA/3.00/1.15/3.45 | 0002/GAZE/2.00/0.35/0.70 | 0003/SORO/4.00/2.05/8.20"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(gerar(c.numero));
        EXPECT_EQ(value(linhas.arg(c.colunas) + tmp(c.tabela)), c.esperado);
        const QString texto = pdfSalvo();
        EXPECT_TRUE(texto.contains("GAZE")) << texto.toStdString();
        EXPECT_FALSE(texto.contains("ALCOOL")) << "another company's product";
    }
}

TEST_F(ListagensTest, GradeListaOSaldoDeCadaCelulaDosProdutosFiltrados)
{
    produto("LOJA", "0001", "CAMISETA", "G", 0, 1, 1, 1, ",codigofornecedor|,'CAM'");
    produto("LOJA", "0002", "BERMUDA", "G", 0, 1, 1, 1, ",codigofornecedor|,'BER'");
    // Without cells there is nothing to print.
    EXPECT_FALSE(gerar(44));
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA não existem dados para serem impressos !!!");

    db->exec("insert into gradedesc1 (recno,gradedesc1) values (1,'PEQUENO'),(2,'MEDIO')");
    db->exec("insert into gradedesc2 (recno,gradedesc2) values (1,'AZUL')");
    // Crosses the two products with the two sizes, four cells in one colour. Each cell's supplier
    // code is the product's plus the size number, such as CAM1, so it never equals the product's
    // CAM.
    db->exec("insert into grade (id_estoque,id_gradedesc1,id_gradedesc2,codigofornecedor) "
             "select e.recno,d.recno,1,concat(e.codigofornecedor,d.recno) from estoque e, gradedesc1 d");
    // An entry of 7 and an exit of 2 in the small blue shirt.
    db->exec("insert into grademovimento (id_grade,tipo,qtde) select g.recno,t.tipo,t.qtde from grade g "
             "join estoque e on e.recno=g.id_estoque, (select 'E' tipo,7 qtde union select '1',2) t "
             "where e.codigo='0001' and g.id_gradedesc1=1");
    // The registry's condition names the product's supplier code, a column the cells have too.
    ASSERT_TRUE(gerar(44, "LOJA", "select * from estoque where codigofornecedor='CAM' order by codigo"));
    const QString texto = pdfSalvo();
    for (const char* t : {"CAMISETA", "PEQUENO", "MEDIO", "AZUL", "5,00"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("BERMUDA")) << texto.toStdString();
}

TEST_F(ListagensTest, AgrupadasGuardamAChaveEOsPrecosDeCadaListagem)
{
    // Supplier and resale price; the bar is followed by the comma that opens the values.
    const QString extra = ",fornecedor,precorevenda|,";
    produto("LOJA", "1", "A", "Bebidas", 2, 10, 12, 15, extra + "'DISTRIB',16");
    produto("LOJA", "2", "B", "", 3, 20, 22, 30, extra + "'',31");
    produto("LOJA", "3", "C", "Bebidas", 1, 5, 6, 8, extra + "'DISTRIB',9");
    // produto registers each product with the unit UN, so a second unit for listing 43 has to be
    // set afterwards.
    db->exec("update estoque set unidade='CX' where codigo='1'");
    const QString linhas = "select group_concat(concat_ws('/',%1) order by recno separator ' | ') from ";
    // Rows multiply by the balances 2, 3 and 1. At the sale price that is 30, 90 and 8; at cost,
    // in listing 33, it is 24, 66 and 6. Listing 33 also puts the resale price in valorsaida and
    // the weight in qtdesaida. Totals follow: 30+90+8 = 128 and 24+66+6 = 96. Listings 22 and 23
    // leave out product 2, whose key is blank, and total neither cost nor weight.
    struct Caso
    {
        int numero;
        const char* colunas;
        const char* esperado;
        const char* totais; // Descricao/Saldo/QtdeSaida/SaldoHistorico/Peso per key
    } casos[] = {
        // By supplier: the key goes to the supplier code column, with the unit; no average cost
        // (left empty, so missing from the row).
        {22, "codigofornecedor,codigo,unidade,round(precocustomedio,2),round(totalvenda,2)",
         "DISTRIB/1/CX/30.00 | DISTRIB/3/UN/8.00", "DISTRIB/3.00/38.00/0.00/0.00"},
        // By subgroup, every product under the blank key; the inventory at cost.
        {33, "grupo,codigo,round(valorsaida,2),round(qtdesaida,2),round(totalvenda,2)",
         "/1/16.00/0.50/24.00 | /2/31.00/0.50/66.00 | /3/9.00/0.50/6.00", "/6.00/128.00/96.00/1.50"},
        // By unit.
        {43, "grupo,codigo,round(precocustomedio,2),round(totalvenda,2)",
         "CX/1/10.00/30.00 | UN/2/20.00/90.00 | UN/3/5.00/8.00",
         "CX/2.00/30.00/24.00/0.50 | UN/4.00/98.00/72.00/1.00"},
        // By group: a product without a group is left out.
        {23, "grupo,codigo,round(precocustomedio,2),round(totalvenda,2)",
         "Bebidas/1/10.00/30.00 | Bebidas/3/5.00/8.00", "Bebidas/3.00/38.00/0.00/0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(gerar(c.numero));
        EXPECT_EQ(value(linhas.arg(c.colunas) + tmp("tempmovimenta0")), c.esperado);
        EXPECT_EQ(value(linhas.arg("descricao,round(saldo,2),round(qtdesaida,2),round(saldohistorico,2),"
                                   "round(peso,2)") +
                        tmp("tempmovitota0")),
                  c.totais);
    }
}

TEST_F(ListagensTest, EmpresaComLogoDaONomeCompletoSoAsListagensQueSeTitulamPelaEmpresa)
{
    // With a logo stored, listings titled by the company switch to its full name; without one they
    // print the settings' name.
    db->exec("update empresa set logomarca=0x" +
             QString::fromLatin1(ImagemCodificada({40, 20}, Qt::green, "PNG").toHex()) +
             " where descricao='LOJA'");
    produto("LOJA", "0001", "DIPIRONA", "G", 2, 1, 2, 0);
    // Each case also names the title that must be absent, because a listing that printed both
    // would pass the first check.
    struct Caso
    {
        int numero;
        const char* titulo;
        const char* outro;
    } casos[] = {{5, "Farmácia Loja Ltda", "FARMACIA CENTRAL"},
                 {46, "Farmácia Loja Ltda", "FARMACIA CENTRAL"},
                 {26, "FARMACIA CENTRAL", "Farmácia Loja Ltda"},
                 {39, "FARMACIA CENTRAL", "Farmácia Loja Ltda"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Listing 39 also opens the stock values over the listing's condition, a product without
        // a sale price among them.
        ASSERT_TRUE(gerar(c.numero));
        EXPECT_EQ(mensagens->count(), 0);
        const QString texto = pdfSalvo();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.titulo))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QString::fromUtf8(c.outro))) << texto.toStdString();
        EXPECT_TRUE(texto.contains("DIPIRONA"));
    }
}

TEST_F(ListagensTest, ListaDePrecoPorGrupoMostraAPromocaoEAAliquotaSobOsSeusTitulos)
{
    // The caption of the promotion column comes from this setting and loses its & when printed.
    Settings().set("NomePrecoPromocao", "&Oferta");
    db->exec("insert into tributo (empresa,codigo,icms,reducao) values ('LOJA','T7',7,0)");
    produto("LOJA", "0001", "ASPIRINA", "AAA", 1, 1, 2.4, 3, ",tributaria,precopromocao|,'T7',1.85");
    gerar(30);
    ASSERT_TRUE(PreImprime);
    ASSERT_TRUE(report::WritePdf(*PreImprime->relatorio(), pasta.filePath("precos.pdf")));
    const QString texto = TextoPdf(pasta.filePath("precos.pdf"));
    for (const char* t : {"Oferta", "%Aliq", "Cód Fis", "T7", "1,85", "2,40", "3,00", "7,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("&Oferta"));
    // Here precocustomedio and totalvenda both carry the promotion price, 1.85, and empresa
    // carries the tax code.
    EXPECT_EQ(value("select concat_ws('/',round(precocustomedio,2),round(totalvenda,2),empresa) from " +
                    tmp("tempmovimenta0")),
              "1.85/1.85/T7");
}
