/*
 * Feeds small handmade tables to TZEDiIBPTax and compares the resulting rows, header fields and
 * error messages with exact values. The lines come in by three routes: a file on disk, a list
 * assigned to Arquivo, or a download from a local test server. Whichever route is used, the lines
 * must be present before they are interpreted into Registros. Bad rows are reported through a
 * callback and skipped, while failures to get a table at all are thrown as EZEDiIBPTax. Carga
 * wraps the list route for the tests that need the reported errors.
 */
#include "fiscal/nfe/ibpt/ibptax.h"
#include "support/certificados_teste.h"
#include "support/servidor_teste.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfe;

namespace {

// Thirteen column names, the count a data row must match. The two literals join into one line.
const char* kCabecalho =
    "codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
    "vigenciafim;chave;versao;fonte";

// Builds a row of exactly 13 fields with an empty exception and kind 0. The rates mix both decimal
// signs on purpose: 13,45 and 18,00 next to 15.30.
QString linhaValida(const QString& codigo, const QString& aliqNac = "13,45")
{
    return codigo + ";;0;MEDICAMENTOS;" + aliqNac +
           ";15.30;18,00;0;01/01/2026;30/06/2026;A1B2C3;26.1.A;IBPT/empresometro.com.br";
}

struct Erro
{
    QString linha;
    QString mensagem;
};

struct Carga
{
    TZEDiIBPTax tabela;
    std::vector<Erro> erros;
    int linhas = 0;

    explicit Carga(const QStringList& arquivo)
    {
        // Must be set before InterpretarTabela, or the errors of the load would be missed. The
        // lambda keeps this, so a Carga must stay where it was built: in a copy, the handler would
        // still write to the first object's list.
        tabela.OnErroImportacao = [this](const QString& l, const QString& m) { erros.push_back({l, m}); };
        tabela.Arquivo = arquivo;
        linhas = tabela.InterpretarTabela();
    }
};

} // namespace

TEST(TabelaIBPT, ArquivoValidoDaLinhasNaOrdemECabecalhoDaPrimeira)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath("tabela.csv");
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The second row tests the harder forms: a doubled quote inside a quoted field stands for one
    // quote, and in 1.234,5 the dot groups thousands, giving 1234.5. Its dates, key, version and
    // source differ from the first row's, so the checks below can tell which row they were taken
    // from.
    f.write((QString(kCabecalho) + "\r\n" + linhaValida("30049099") + "\r\n" +
             "30021590;01;0;\"SOROS \"\"HUMANOS\"\"\";1.234,5;2;3;4;02/02/2026;31/12/2026;X;9;Y\r\n")
                .toUtf8());
    // Closing flushes the buffered text, which AbrirTabela then reads through the file's name.
    f.close();

    TZEDiIBPTax t;
    ASSERT_TRUE(t.AbrirTabela(nome));
    ASSERT_EQ(t.Registros().Count(), 2u);
    const auto& a = t.Registros().Items(0);
    EXPECT_EQ(a.Codigo, "30049099");
    EXPECT_EQ(a.Ex, "");
    EXPECT_EQ(a.Tabela, 0);
    EXPECT_EQ(a.Descricao, "MEDICAMENTOS");
    EXPECT_DOUBLE_EQ(a.AliqNac, 13.45);
    EXPECT_DOUBLE_EQ(a.AliqImp, 15.30);
    EXPECT_DOUBLE_EQ(a.AliqEst, 18.0);
    EXPECT_DOUBLE_EQ(a.AliqMun, 0.0);
    const auto& b = t.Registros().Items(1);
    EXPECT_EQ(b.Descricao, "SOROS \"HUMANOS\"");
    EXPECT_EQ(b.Ex, "01");
    EXPECT_DOUBLE_EQ(b.AliqNac, 1234.5);
    EXPECT_EQ(t.VigenciaInicio(), QDate(2026, 1, 1));
    EXPECT_EQ(t.VigenciaFim(), QDate(2026, 6, 30));
    EXPECT_EQ(t.ChaveArquivo(), "A1B2C3");
    EXPECT_EQ(t.VersaoArquivo(), "26.1.A");
    EXPECT_EQ(t.Fonte, "IBPT/empresometro.com.br");
}

// A product carries its code alone: its row is the first of that code in the product's kind,
// whatever the row's exception, and a service never takes a goods row of the same number.
TEST(TabelaIBPT, LocalizarPeloCodigoNoTipoDoProduto)
{
    // Kind is the third field. Row 0 is the service and row 1 the goods entry of 30049099; rows 2
    // and 3 share one code and kind and differ in the exception.
    const Carga c({kCabecalho, "30049099;;1;SERVICO;1;2;3;4;;;;;", linhaValida("30049099"),
                   "30021590;01;0;EX UM;1;2;3;4;;;;;", "30021590;;0;SEM EX;1;2;3;4;;;;;"});
    ASSERT_EQ(c.linhas, 4);
    const auto& r = c.tabela.Registros();
    // Comparing addresses proves which row was found, not merely one with equal contents.
    EXPECT_EQ(c.tabela.Localizar("30049099", 0), &r.Items(1));
    // Blanks around the code are ignored.
    EXPECT_EQ(c.tabela.Localizar(" 30049099 ", 1), &r.Items(0));
    // Row 2 wins by position, although row 3 has no exception and might look like the better
    // match.
    EXPECT_EQ(c.tabela.Localizar("30021590", 0), &r.Items(2));
    EXPECT_EQ(c.tabela.Localizar("30021590", 1), nullptr);
    EXPECT_EQ(c.tabela.Localizar("30049099", 2), nullptr);
    EXPECT_EQ(c.tabela.Localizar("", 0), nullptr);
}

TEST(TabelaIBPT, LinhasRuinsSaoAvisadasComONumeroESemPerderAsOutras)
{
    const QStringList arquivo{
        kCabecalho,
        "30049099;;0;SEM COLUNAS;1;2;3;4;01/01/2026;30/06/2026;K;V", // 12 fields
        linhaValida("11111111"),
        "22222222;;;EM BRANCO;1;2;3;4;;;;;",  // blank kind
        "33",                                 // one field
        "",                                   // empty line
        "44444444;;X;TIPO RUIM;1;2;3;4;;;;;", // kind not a number
        "   ",                                // blanks only
        linhaValida("55555555"),
        "66666666;\"Ex\";0;ASPAS NO EX;1;2;3;4;;;;", // 12 fields even after the fix
        linhaValida("77777777") + ";",               // 14 fields
        "88888888;;256;TIPO GRANDE;1;2;3;4;;;;;",    // kind past what a kind holds
        "99999999;;-1;TIPO NEGATIVO;1;2;3;4;;;;;",   // negative kind
    };
    Carga c(arquivo);

    EXPECT_EQ(c.linhas, 2);
    ASSERT_EQ(c.tabela.Registros().Count(), 2u);
    EXPECT_EQ(c.tabela.Registros().Items(0).Codigo, "11111111");
    EXPECT_EQ(c.tabela.Registros().Items(1).Codigo, "55555555");
    // The first data line is bad: the header fields stay empty.
    EXPECT_TRUE(c.tabela.VigenciaFim().isNull());
    EXPECT_TRUE(c.tabela.VersaoArquivo().isEmpty());

    // Index of the bad row and its message. The index also fetches the raw row, since the callback
    // must receive the line as it stood in the table, even for row 9, which was read a second time
    // without its quotes.
    const std::vector<std::pair<int, QString>> esperados{
        {1, "Linha 1: Registro inválido, quantidade de colunas \"12\" diferente do esperado \"13\"!"},
        {3, "Linha 3: Registro inválido, registro em branco!"},
        {4, "Linha 4: Registro inválido, quantidade de colunas \"1\" diferente do esperado \"13\"!"},
        {6, "Linha 6: 'X' não é um valor inteiro válido"},
        {9, "Linha 9: Registro inválido, quantidade de colunas \"12\" diferente do esperado \"13\"!"},
        {10, "Linha 10: Registro inválido, quantidade de colunas \"14\" diferente do esperado \"13\"!"},
        {11, "Linha 11: '256' não é um tipo de tabela válido"},
        {12, "Linha 12: '-1' não é um tipo de tabela válido"},
    };
    // Stops here on a different count, because the loop indexes erros by the expected size.
    ASSERT_EQ(c.erros.size(), esperados.size());
    for (std::size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(c.erros[i].linha, arquivo[esperados[i].first]) << i;
        EXPECT_EQ(c.erros[i].mensagem, esperados[i].second) << i;
    }
}

TEST(TabelaIBPT, ExEntreAspasEAceitoNaSegundaLeitura)
{
    Carga c({kCabecalho, "66666666;\"Ex\"01\";0;D;1;2;3;4;;;;;"});
    // "Ex"01" splits into an extra field; without the quotes around Ex the line has 13.
    ASSERT_EQ(c.tabela.Registros().Count(), 1u);
    // Only the pair of quotes around Ex is dropped; the third one stays as part of the value.
    EXPECT_EQ(c.tabela.Registros().Items(0).Ex, "Ex01\"");
    EXPECT_TRUE(c.erros.empty());
}

TEST(TabelaIBPT, SoCabecalhoNaoCarregaNadaSemFalhar)
{
    // A header alone is an empty table, not an error. Having no lines at all is different:
    // InterpretarTabela then throws.
    Carga c({kCabecalho});
    EXPECT_EQ(c.linhas, 0);
    EXPECT_TRUE(c.erros.empty());
}

TEST(TabelaIBPT, DivisaoEAliquotas)
{
    // Empty text has no fields, whereas text of blanks has one empty field. A separator at the end
    // adds a last empty field.
    EXPECT_EQ(DividirLinhaIBPTax(""), QStringList{});
    EXPECT_EQ(DividirLinhaIBPTax("a;;b;"), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(DividirLinhaIBPTax("a;  \tb"), (QStringList{"a", "b"}));
    // A separator inside quotes does not split, but the closing quote ends the field, so the z
    // after it starts a new one.
    EXPECT_EQ(DividirLinhaIBPTax("\"x;y\"z;w"), (QStringList{"x;y", "z", "w"}));
    EXPECT_EQ(DividirLinhaIBPTax("   "), QStringList{""});

    // The last comma or dot is the decimal sign and earlier ones are dropped: 1.000,5 gives
    // 1000.5. Empty or non-numeric text gives 0 and no error.
    const std::vector<std::pair<const char*, double>> casos{{"1,5", 1.5}, {"1.5", 1.5}, {"1.000,5", 1000.5},
                                                            {" 2 ", 2.0}, {"", 0.0},    {"abc", 0.0}};
    for (const auto& [texto, valor] : casos)
        EXPECT_DOUBLE_EQ(LerAliquotaIBPTax(texto), valor) << texto;
    // A damaged field of a million separators still reads at once, by its last one.
    EXPECT_DOUBLE_EQ(LerAliquotaIBPTax("1" + QString(1000000, ',') + "5"), 1.5);
}

TEST(TabelaIBPT, LinhasTerminadasSoPorCR)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath("tabela.csv");
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // With no line feed in the file, a reader that split only on those would see a single line and
    // find no rows.
    f.write((QString(kCabecalho) + "\r" + linhaValida("30049099") + "\r" + linhaValida("30021590") + "\r")
                .toUtf8());
    f.close();

    TZEDiIBPTax t;
    ASSERT_TRUE(t.AbrirTabela(nome));
    ASSERT_EQ(t.Registros().Count(), 2u);
    EXPECT_EQ(t.Registros().Items(1).Codigo, "30021590");
    EXPECT_EQ(t.VigenciaFim(), QDate(2026, 6, 30));
}

TEST(TabelaIBPT, FalhasDeAbertura)
{
    // One object serves all the cases: the failed openings must leave no lines behind, or
    // InterpretarTabela below would not throw.
    TZEDiIBPTax t;
    try {
        t.AbrirTabela("/nao/existe.csv");
        // Reached only if nothing was thrown. By default FAIL records the failure and returns from
        // the test, so the catch does not hide it.
        FAIL();
    } catch (const EZEDiIBPTax& e) {
        EXPECT_EQ(e.Mensagem(), "Arquivo informado \"/nao/existe.csv\" não encontrando!");
    }
    try {
        t.AbrirTabela("  ");
        FAIL();
    } catch (const EZEDiIBPTax& e) {
        EXPECT_EQ(e.Mensagem(), "URL para download da tabela IBPT não foi informada!");
    }
    try {
        t.InterpretarTabela();
        FAIL();
    } catch (const EZEDiIBPTax& e) {
        EXPECT_EQ(e.Mensagem(), "Arquivo de itens não foi baixado!");
    }
    // Lines already loaded are reused without a name.
    t.Arquivo = QStringList{kCabecalho, linhaValida("1")};
    // False because the lines are there but no row has been interpreted yet; after
    // InterpretarTabela the same call gives true.
    EXPECT_FALSE(t.AbrirTabela(""));
    EXPECT_EQ(t.InterpretarTabela(), 1);
    EXPECT_TRUE(t.AbrirTabela(""));
}

// The table downloaded from its address: the body read in UTF-8 or, when it is not UTF-8, in the
// older code page; an address the server does not know, or no address, fails with a message.
TEST(TabelaIBPT, DownloadDoEnderecoDaTabela)
{
    ServidorTeste servidor(false);
    for (const char* caminho : {"/ibpt.csv", "/ibpt-1252.csv"}) {
        SCOPED_TRACE(caminho);
        TZEDiIBPTax t;
        t.ArquivoCAs = CertificadosTeste::Obter().ca;
        t.URLDownload = servidor.Url(caminho);
        ASSERT_TRUE(t.AbrirTabela(""));
        ASSERT_EQ(t.Registros().Count(), 2u);
        // The header and two rows. These expectations are the same for both addresses, so the
        // accents in the description must come out alike from either encoding.
        EXPECT_EQ(t.Arquivo.size(), 3);
        EXPECT_EQ(t.Registros().Items(1).Descricao, QString::fromUtf8("SOROS E VACINAS ANTÍGENOS"));
        EXPECT_EQ(t.Registros().Items(1).Ex, "01");
        EXPECT_DOUBLE_EQ(t.Registros().Items(1).AliqNac, 1.5);
        EXPECT_EQ(t.VigenciaFim(), QDate(2026, 6, 30));
        EXPECT_EQ(t.Fonte, "IBPT");
    }

    TZEDiIBPTax t;
    t.ArquivoCAs = CertificadosTeste::Obter().ca;
    t.URLDownload = servidor.Url("/status/404");
    try {
        t.DownloadTabela();
        FAIL() << "an error page was read as a table";
    } catch (const EZEDiIBPTax& e) {
        EXPECT_EQ(e.Mensagem(), "Erro HTTP 404 ao baixar a tabela IBPT de " + t.URLDownload);
    }
    // The body of the error page must not stay behind as table lines.
    EXPECT_TRUE(t.Arquivo.isEmpty());
    // An address of blanks counts as none. DownloadTabela, called directly, has its own message
    // for this, different from the one AbrirTabela gives.
    t.URLDownload = "  ";
    try {
        t.DownloadTabela();
        FAIL() << "a download without an address";
    } catch (const EZEDiIBPTax& e) {
        EXPECT_EQ(e.Mensagem(), "URL do arquivo .csv não foi informado em \"URLDownload!\"");
    }
}
