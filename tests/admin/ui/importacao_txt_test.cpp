#include "support/zefra_test.h"

#include "admin/importacao_txt.h"
#include "admin/ui/importar_txt_tela.h"
#include "core/session/globais.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class ImportacaoTxtTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"estoque", "cliente", "fornec", "migratxt"});
        db->exec("delete from estoque");
        db->exec("delete from cliente");
        db->exec("delete from fornec");
    }
    QString arquivo(const QByteArray& conteudo)
    {
        QFile f(pasta_.filePath("dados.txt"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return f.fileName();
    }
    QTemporaryDir pasta_;
};

// The map keeps its text form: discard line first, padded names, three-digit numbers.
TEST_F(ImportacaoTxtTest, TheMapReadsAndWritesItsTextForm)
{
    EXPECT_EQ(MapaImportacaoTxt::Linha("Descricao", 12, 40), "(descricao)                [Ini=012 Fim=040]");
    const MapaImportacaoTxt m =
        MapaImportacaoTxt::Ler("descartar[99, TOTAL]\r\n(codigo)                   [Ini=001 Fim=007]\r\n"
                               "(descricao)                [Ini=008 Fim=020]");
    EXPECT_EQ(m.descartar, (QStringList{"99", "TOTAL"}));
    ASSERT_EQ(m.campos.size(), 2u);
    EXPECT_EQ(m.campos[1].coluna, "descricao");
    EXPECT_EQ(m.campos[1].inicio, 8);
    EXPECT_EQ(m.campos[1].tamanho, 20);
    EXPECT_TRUE(m.Texto().startsWith("descartar[99,TOTAL]\r\n(codigo)"));
    EXPECT_EQ(MapaImportacaoTxt::Ler(m.Texto()).Texto(), m.Texto());
}

// Every line is a record (none skipped), discard prefixes are counted but not imported, a
// product code's blanks become zeros, values are escaped, and a second run edits the same rows.
TEST_F(ImportacaoTxtTest, ProductsImportEveryLineAndUpdateOnTheSecondRun)
{
    MapaImportacaoTxt mapa = MapaImportacaoTxt::Ler("descartar[99,TOTAL]\n"
                                                    "(codigo) [Ini=001 Fim=007]\n"
                                                    "(descricao) [Ini=008 Fim=020]\n"
                                                    "(precovenda) [Ini=028 Fim=010]\n");
    // Code in 7, description in 20, price in 10.
    const QString f = arquivo("  12345DIPIRONA 500MG        1.234,50\n"
                              "0000002O'REILLY \\ XAROPE        12,00\n"
                              "99 cabecalho que nao entra\n"
                              "0000003SORO                abc\n"
                              "TOTAL 3\n");
    const TipoImportacaoTxt* estoque = TipoImportacaoPorNome("Estoque");
    ASSERT_TRUE(estoque);
    int ultimo = 0;
    ResultadoImportacaoTxt r = ImportarArquivoTxt(*estoque, mapa, f, [&](int n) { ultimo = n; });
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 5);
    EXPECT_EQ(ultimo, 5);
    EXPECT_EQ(r.importadas, 3);
    EXPECT_EQ(count("select count(*) from estoque"), 3);
    EXPECT_EQ(value("select descricao from estoque where codigo='0012345'"), "DIPIRONA 500MG");
    EXPECT_EQ(count("select count(*) from estoque where codigo='0012345' and precovenda=1234.5"), 1);
    EXPECT_EQ(value("select tipoproduto from estoque where codigo='0012345'"), "Produto");
    EXPECT_EQ(value("select unidade from estoque where codigo='0012345'"), "UND");
    EXPECT_EQ(value("select descricao from estoque where codigo='0000002'"), "O'REILLY \\ XAROPE");
    EXPECT_EQ(count("select count(*) from estoque where codigo='0000003' and precovenda=0"), 1);

    db->exec("update estoque set unidade='CX' where codigo='0012345'");
    r = ImportarArquivoTxt(*estoque, mapa, f);
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(count("select count(*) from estoque"), 3) << "the second run edits, it does not add";
    EXPECT_EQ(value("select unidade from estoque where codigo='0012345'"), "CX");
}

// Customers are keyed by their trade name; one already present is updated in place, a new one
// gets the defaults, a line whose key comes out empty is removed at the end.
TEST_F(ImportacaoTxtTest, CustomersUpdateInPlaceAndEmptyKeysGo)
{
    db->exec("insert into cliente (fantasia,nome,tipocli) values ('ANA','Ana Antiga','RUIM')");
    const MapaImportacaoTxt mapa =
        MapaImportacaoTxt::Ler("(fantasia) [Ini=001 Fim=010]\n(nome) [Ini=011 Fim=020]\n");
    const QString f = arquivo("ANA       Ana Nova\nBIA       Beatriz\n          Sem Chave\n");
    const ResultadoImportacaoTxt r = ImportarArquivoTxt(*TipoImportacaoPorNome("Cliente"), mapa, f);
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(r.linhas, 3);
    EXPECT_EQ(r.importadas, 2) << "the line without a key is removed, not imported";
    EXPECT_EQ(count("select count(*) from cliente"), 2);
    EXPECT_EQ(value("select nome from cliente where fantasia='ANA'"), "Ana Nova");
    EXPECT_EQ(value("select tipocli from cliente where fantasia='ANA'"), "RUIM");
    EXPECT_EQ(value("select tipocli from cliente where fantasia='BIA'"), "BOM");
}

// Line ends and the end-of-file mark of older systems: every record is read, and the mark adds none.
TEST_F(ImportacaoTxtTest, LineEndsAndTheEndOfFileMarkOfOlderSystems)
{
    const MapaImportacaoTxt mapa =
        MapaImportacaoTxt::Ler("(fantasia) [Ini=001 Fim=010]\n(nome) [Ini=011 Fim=020]\n");
    const struct
    {
        const char* forma;
        QByteArray conteudo;
    } casos[] = {
        {"CR alone", "ANA       Ana\rBIA       Beatriz\r"},
        {"CR alone, no final CR", "ANA       Ana\rBIA       Beatriz"},
        {"CR LF and Ctrl-Z", "ANA       Ana\r\nBIA       Beatriz\r\n\x1a"},
        {"LF and Ctrl-Z on the last line", "ANA       Ana\nBIA       Beatriz\x1a"},
    };
    for (const auto& c : casos) {
        db->exec("delete from cliente");
        const ResultadoImportacaoTxt r =
            ImportarArquivoTxt(*TipoImportacaoPorNome("Cliente"), mapa, arquivo(c.conteudo));
        EXPECT_TRUE(r.erro.isEmpty()) << c.forma;
        EXPECT_EQ(r.linhas, 2) << c.forma;
        EXPECT_EQ(r.importadas, 2) << c.forma;
        EXPECT_EQ(
            value("select group_concat(fantasia, '=', nome order by fantasia separator ';') from cliente"),
            "ANA=Ana;BIA=Beatriz")
            << c.forma;
    }
}

// A file that is not UTF-8 comes from a Windows program: its dash, quotes and euro sign are
// read as such, not as control characters.
TEST_F(ImportacaoTxtTest, AFileNotInUtf8IsReadAsWindows1252)
{
    const MapaImportacaoTxt mapa =
        MapaImportacaoTxt::Ler("(fantasia) [Ini=001 Fim=010]\n(nome) [Ini=011 Fim=020]\n");
    const ResultadoImportacaoTxt r = ImportarArquivoTxt(*TipoImportacaoPorNome("Cliente"), mapa,
                                                        arquivo("JO\xc3O      Jo\xe3o \x96 \x93\x80\x94\n"));
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_EQ(value("select nome from cliente"), QString::fromUtf8("João – “€”"));
    EXPECT_EQ(value("select fantasia from cliente"), QString::fromUtf8("JOÃO"));
}

// One unit per file: a failure part of the way leaves the table as it was, and the message
// names the line the server refused.
TEST_F(ImportacaoTxtTest, AFailedFileWritesNothing)
{
    db->exec("alter table fornec add unique key fantasia_unica (nome)");
    const MapaImportacaoTxt mapa =
        MapaImportacaoTxt::Ler("(fantasia) [Ini=001 Fim=010]\n(nome) [Ini=011 Fim=020]\n");
    const QString f = arquivo("UM        Mesmo Nome\nOUTRO     Outro Nome\nDOIS      Mesmo Nome\n");
    const ResultadoImportacaoTxt r = ImportarArquivoTxt(*TipoImportacaoPorNome("Fornecedor"), mapa, f);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_TRUE(r.erro.contains("linha 3: ")) << r.erro.toStdString();
    EXPECT_EQ(count("select count(*) from fornec"), 0);
}

// The kind's file is found whatever the case of its name, as shops bring it from systems that
// never told the cases apart.
TEST_F(ImportacaoTxtTest, TheRunFindsTheFileWhateverTheCaseOfItsName)
{
    db->exec("delete from migratxt");
    db->exec("insert into migratxt (estoque,cliente,fornecedor) values ('(codigo) [Ini=001 Fim=006]',"
             "'(fantasia) [Ini=001 Fim=006]','(fantasia) [Ini=001 Fim=006]')");
    const QString pasta = PastaPrograma() + "/txt";
    ASSERT_TRUE(QDir().mkpath(pasta));
    struct
    {
        const char* tipo;
        const char* nomeNoDisco;
        const char* tabela;
    } casos[] = {
        {"Estoque", "estoque.txt", "estoque"},
        {"Cliente", "CLIENTE.TXT", "cliente"},
        {"Fornecedor", "Fornecedor.Txt", "fornec"},
    };
    for (const auto& c : casos) {
        QFile f(pasta + "/" + c.nomeNoDisco);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("ABC123\n");
        f.close();
        EXPECT_EQ(ImportarTxt({c.tipo}), QString()) << c.nomeNoDisco;
        EXPECT_EQ(count(QString("select count(*) from ") + c.tabela), 1) << c.nomeNoDisco;
        QFile::remove(f.fileName());
    }
}

// The import window: a missing map or file stops the run with its message.
TEST_F(ImportacaoTxtTest, TheWindowStopsOnAMissingMapOrFile)
{
    db->exec("delete from migratxt");
    db->exec("insert into migratxt (fornecedor,cliente) values ('','(fantasia) [Ini=001 Fim=010]')");
    ASSERT_FALSE(QFile::exists(PastaPrograma() + "/txt/Cliente.txt"));
    TImportarTxt tela;
    struct
    {
        const char* tipo;
        const char* mensagem;
    } casos[] = {
        {"Fornecedor", "importação de fornecedor, defina isso em Configuração Global"},
        {"Cliente", "Não foi encontrado o arquivo [Cliente.txt]"},
    };
    for (const auto& c : casos) {
        for (int i = 0; i < tela.BoxFilial->count(); ++i)
            tela.BoxFilial->item(i)->setCheckState(tela.BoxFilial->item(i)->text() == c.tipo ? Qt::Checked
                                                                                             : Qt::Unchecked);
        tela.EscolhaSiga->click();
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem))) << c.tipo;
    }
    EXPECT_EQ(count("select count(*) from fornec"), 0);
}

} // namespace
