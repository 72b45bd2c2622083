/*
 * Checks the PayGo network table through its public calls: lookups by code and by PayGo Web name,
 * the file that overrides the built-in rows, and a load that fails. Every table is given a path
 * inside a fresh temporary folder, so whether a file exists there decides which source is read.
 * Nothing is loaded at construction; the first lookup does it, so the tests look something up
 * before they check the loaded state or the count.
 */
#include "tef/engine/tef_erros.h"
#include "tef/engine/tef_redes_paygo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The built-in table (no file beside the program): lookups by PayGo code and by PayGo Web name.
TEST(TabelaRedesPayGo, TabelaEmbutidaPorCodigoEPorNome)
{
    QTemporaryDir pasta;
    TZEDiTEFPayGoTabelaRedes tabela(pasta.filePath("RedesPayGo.txt"));
    EXPECT_FALSE(tabela.Carregada());
    struct Caso
    {
        int codigo;
        const char* nomeIP;
        const char* nomeWeb;
        const char* sat;
        const char* cnpj;
    };
    // The texts are compared exactly, so the stray spaces in two of the CNPJs belong to the
    // expected data. The SAT code comes out as three digits, 12 as "012".
    const Caso casos[] = {
        {0, "VISANET", "", "012", "01.027.058/0001-91"},
        {8, "TRIBANCO", "", "034", ""},
        {4, "BANRISUL", "", "999", "92.702.067/0001-96"},
        {18, "REPOM", "", "999", "12.815.827 /0001-32"},
        {90, "IZPAY", "IZPAY", "999", "24.734.420/0001-60 "},
        {44, "VISANET", "CIELO", "012", "01.027.058/0001-91"},
        {109, "PAGSEGURO", "PAGSEGURO", "999", "08.561.701/0062-23"},
    };
    for (const Caso& c : casos) {
        const TZEDiTEFPayGoRede* r = tabela.BuscarPorCodigo(c.codigo);
        ASSERT_NE(r, nullptr) << c.codigo;
        EXPECT_EQ(r->NomePayGoIP, c.nomeIP) << c.codigo;
        EXPECT_EQ(r->NomePayGoWeb, c.nomeWeb) << c.codigo;
        EXPECT_EQ(r->CodigoSATTexto(), c.sat) << c.codigo;
        EXPECT_EQ(r->CNPJ, c.cnpj) << c.codigo;
    }
    EXPECT_TRUE(tabela.Carregada());
    EXPECT_EQ(tabela.Count(), 87);
    // A code without a row gives null, not a default row.
    EXPECT_EQ(tabela.BuscarPorCodigo(2), nullptr);

    struct Nome
    {
        const char* nome;
        int codigo; // -1: none
    };
    // The search trims the name and ignores case. "VISANET" is only a PayGo IP name, so it finds
    // nothing, and an empty name must not match the rows whose Web name is empty, such as code 0.
    const Nome nomes[] = {{"  cielo ", 44}, {"ALELO", 95}, {"Rede", 52}, {"VISANET", -1}, {"", -1}};
    for (const Nome& n : nomes) {
        const TZEDiTEFPayGoRede* r = tabela.BuscarPorNomePayGoWeb(n.nome);
        if (n.codigo < 0)
            EXPECT_EQ(r, nullptr) << n.nome;
        else
            EXPECT_EQ(r ? r->CodigoPayGo : -1, n.codigo) << n.nome;
    }
}

// A shop's file replaces the whole built-in table; its unusable lines are skipped silently.
TEST(TabelaRedesPayGo, ArquivoDaLojaSubstituiATabela)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("RedesPayGo.txt");
    struct Caso
    {
        const char* texto;
        int quantos;
    };
    // The header alone still counts as a file and leaves the table empty. In the second text the
    // comment, the non-numeric code AB1 and the three-field line are dropped; 201 and 202 stay,
    // which makes 2.
    const Caso casos[] = {
        {"#Cod_PayGo|NomePayGo_IP|NomePayGo_Web|Cod_SATCFe|CNPJ", 0},
        {"#c\r\nAB1|X|Y|1|2\r\n200|TRES|CAMPOS\r\n201|LOJA|LOJAWEB|A1|\r\n"
         "202|\"QUOTED|NAME\"|QWEB|7|11.111.111/0001-11|sobra",
         2},
    };
    for (const Caso& c : casos) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.texto);
        f.close();
        TZEDiTEFPayGoTabelaRedes tabela(arquivo);
        // Code 44 and CIELO are both in the built-in table, so finding neither shows that the two
        // sources are not merged.
        EXPECT_EQ(tabela.BuscarPorCodigo(44), nullptr) << c.texto;
        EXPECT_EQ(tabela.BuscarPorNomePayGoWeb("CIELO"), nullptr);
        EXPECT_EQ(tabela.Count(), c.quantos);
    }
    // Reads the file as the last case of the loop left it, so the case holding rows 201 and 202
    // must stay last.
    TZEDiTEFPayGoTabelaRedes tabela(arquivo);
    const TZEDiTEFPayGoRede* loja = tabela.BuscarPorCodigo(201);
    ASSERT_NE(loja, nullptr);
    // The SAT field "A1" is not a number and becomes 999.
    EXPECT_EQ(loja->CodigoSAT, 999);
    EXPECT_EQ(loja->CNPJ, "");
    const TZEDiTEFPayGoRede* aspas = tabela.BuscarPorNomePayGoWeb("qweb");
    ASSERT_NE(aspas, nullptr);
    // Quotes protect the separator inside a field, and the sixth field, "sobra", is ignored.
    EXPECT_EQ(aspas->NomePayGoIP, "QUOTED|NAME");
    EXPECT_EQ(aspas->CodigoSATTexto(), "007");
    EXPECT_EQ(aspas->CNPJ, "11.111.111/0001-11");

    // Reloading after the file is gone falls back to the built-in copy.
    QFile::remove(arquivo);
    EXPECT_TRUE(tabela.Carregar());
    EXPECT_EQ(tabela.Count(), 87);
}

TEST(TabelaRedesPayGo, RecursoInexistenteFalhaENaoCarrega)
{
    QTemporaryDir pasta;
    TZEDiTEFPayGoTabelaRedes tabela(pasta.filePath("RedesPayGo.txt"), "OutroRecurso");
    // The constructor accepts an unknown resource name; the error comes only with the first
    // lookup, when neither file nor resource can be read.
    EXPECT_THROW(tabela.BuscarPorCodigo(44), EZEDiTEFErro);
    EXPECT_FALSE(tabela.Carregada());
    // The table built at start takes the program's folder and the built-in name.
    EXPECT_TRUE(TabelaRedesPayGo().NomeArquivo.endsWith("/RedesPayGo.txt"));
    EXPECT_EQ(TabelaRedesPayGo().NomeRecurso, "RedesPayGo");
}
