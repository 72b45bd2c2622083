/*
 * Pins the exact text MontarFiltroProduto builds from the product criteria, how
 * SqlEmpresasVisiveis narrows a finished statement to the visible companies, and the colours
 * CorCelulaProduto picks for a list cell. The tests work on values in memory and touch no
 * database. A filter result carries texts that must agree: condicao, which opens with its own
 * space and where, titulo, which describes the same criteria to a reader, and sql, which sets the
 * condition before the order. Spaces count in the expected strings, so a change of spacing fails
 * here even if the SQL means the same.
 */
#include "products/registry/filtro_produto.h"
#include "products/ui/registry/cores_produto.h"

#include "support/zefra_test.h"

class FiltroProdutoTest : public ZefraTestBase
{
};

TEST_F(FiltroProdutoTest, SemCriterioListaTudoPelaOrdem)
{
    CriteriosProduto k;
    // Ambos drops the condition on Ativo. Criteria left as constructed filter by Ativo='S', so the
    // empty condition below depends on this line.
    k.ativo = "Ambos";
    const auto f = MontarFiltroProduto(k, "Codigo");
    EXPECT_TRUE(f.condicao.isEmpty());
    EXPECT_TRUE(f.titulo.isEmpty());
    // The condition goes between two fixed pieces; when it is empty their spaces meet, hence the
    // two blanks before order by.
    EXPECT_EQ(f.sql, "select * from estoque  order by Codigo");
}

struct CasoMetodo
{
    MetodoFiltro metodo;
    const char* condicao;
};

TEST_F(FiltroProdutoTest, MetodoDecideComoOsTextosComparam)
{
    const CasoMetodo casos[] = {
        {MetodoFiltro::ComecandoCom, " where Codigo like '12%' and Ativo='S'"},
        {MetodoFiltro::EmQualquerParte, " where Codigo like '%12%' and Ativo='S'"},
        {MetodoFiltro::ExatamenteIgual, " where Codigo='12' and Ativo='S'"},
        {MetodoFiltro::Diferente, " where Codigo<>'12' and Ativo='S'"},
    };
    for (const auto& c : casos) {
        CriteriosProduto k;
        k.metodo = c.metodo;
        k.codigo = "12";
        const auto f = MontarFiltroProduto(k, "Codigo");
        EXPECT_EQ(f.condicao, c.condicao);
        // The title gives the field and the typed text but not the method, so it is the same for
        // the four cases.
        EXPECT_EQ(f.titulo, " (Código: 12)");
    }
}

TEST_F(FiltroProdutoTest, ValoresDigitadosSaoEscapados)
{
    // A quote, a backslash and the LIKE wildcards reach the server as the characters typed.
    CriteriosProduto k;
    k.ativo = "Ambos";
    k.descricao = "O'BRIEN 50%_\\";
    k.fornecedor = "D'ARC";
    const auto f = MontarFiltroProduto(k, "Codigo");
    // The description is escaped for LIKE and then for the SQL string: a typed % becomes \% and
    // then \\%, and the typed backslash becomes two and then four. The last % is left bare because
    // it is the wildcard of the default prefix match. Fornecedor is compared with =, so just its
    // quote is escaped.
    EXPECT_EQ(f.condicao, " where Fornecedor='D\\'ARC' and Descricao like 'O\\'BRIEN 50\\\\%\\\\_\\\\\\\\%'");
    EXPECT_EQ(f.titulo, " (Fornecedor: D'ARC) (Produto: O'BRIEN 50%_\\)");
}

TEST_F(FiltroProdutoTest, CriteriosNaOrdemComSuasDescricoes)
{
    CriteriosProduto k;
    // A list of suppliers wins over the single one: IGNORADO must not reach the condition, and the
    // title says Varios instead of naming them.
    k.fornecedores = {"ACME", "BETA"};
    k.fornecedor = "IGNORADO";
    k.tipoProduto = "Serviço";
    k.extra3 = "AZ";
    // EstoqueExtra3 still comes out as the prefix match 'AZ%' under this method; it does not
    // follow metodo as Codigo does.
    k.metodo = MetodoFiltro::EmQualquerParte;
    k.nomeExtra3 = "Cor";
    // Read as a number with a decimal comma: 12,50 becomes 12.5 in the SQL and 12,5 in the title,
    // without the trailing zero.
    k.menorCompra = "12,50";
    k.promocao = true;
    // Two marked out of three listed does restrict the list. The title joins the first three
    // letters of each marked name, LOJ and FIL.
    k.empresasNaLista = 3;
    k.empresasMarcadas = {"LOJA", "FILIAL"};
    k.abaixoMinimo = true;
    k.inicioCompra = "01/02/2024";
    const auto f = MontarFiltroProduto(k, "Descricao");
    EXPECT_EQ(
        f.condicao,
        " where (Fornecedor='ACME' or Fornecedor='BETA') and saldo<minimo and TipoProduto='Serviço' and "
        "EstoqueExtra3 like 'AZ%' and PrecoCompra>='12.5' and PrecoPromocao>0 and Ativo='S' and "
        "Saldo<minimo and (Empresa='LOJA' or Empresa='FILIAL') and Validade>='2024-02-01'");
    EXPECT_EQ(f.titulo, " (Fornecedor=Varios) (saldo<mínimo) (Serviço) (Cor: AZ) (Preço de Compra >= 12,5) "
                        "(Promoção) (Saldo Abaixo do Mínimo)(Emp=LOJFIL) (Últ Compra>= 01/02/2024)");
    EXPECT_TRUE(f.sql.endsWith(" order by Descricao"));
}

TEST_F(FiltroProdutoTest, TodasOuNenhumaEmpresaNaoFiltram)
{
    // Both ends mean no restriction: as many marked as listed, 2 of 2, and none marked.
    for (const QStringList& marcadas : {QStringList{"A", "B"}, QStringList{}}) {
        CriteriosProduto k;
        k.ativo = "Ambos";
        k.empresasNaLista = 2;
        k.empresasMarcadas = marcadas;
        EXPECT_TRUE(MontarFiltroProduto(k, "Codigo").condicao.isEmpty());
    }
}

TEST_F(FiltroProdutoTest, ModosEspeciaisIgnoramOsOutrosCriterios)
{
    CriteriosProduto k;
    k.codigo = "99";
    k.codigoReferencia = "78'9";
    auto f = MontarFiltroProduto(k, "Codigo");
    EXPECT_TRUE(f.especial);
    // The join can meet several references of one product, so distinct keeps it to one row, and
    // the order column is qualified because two tables are read.
    EXPECT_EQ(f.sql,
              "select distinct estoque.* from estoque inner join estoquereferencia on "
              "estoque.recno=estoquereferencia.id_estoque where estoquereferencia.codigobarra='78\\'9'   "
              "order by estoque.Codigo");
    // The crossed factory code wins over a reference.
    k.codFabCruzado = true;
    f = MontarFiltroProduto(k, "Codigo");
    EXPECT_TRUE(f.sql.contains("inner join estoqueunidade"));
    EXPECT_FALSE(f.sql.contains("99"));
}

// The companies the user may see join every shape of the list statement before its order.
TEST_F(FiltroProdutoTest, ListaPresaAsEmpresasVisiveis)
{
    const QStringList grupo = {"A", "B", "C"};
    // An existing condition is wrapped in parentheses because and binds tighter than or: without
    // them Codigo like '0%' would let in other companies' products. The order clause is looked for
    // outside quotes, as the description 'x order by y%' checks. No visible company gives 1=0, a
    // list without rows.
    const struct
    {
        QString sql;
        QStringList visiveis;
        QString esperado;
    } casos[] = {
        {"select * from estoque order by atualizadodatahora desc limit 0,100",
         {"A", "B"},
         "select * from estoque where estoque.empresa in ('A','B') order by atualizadodatahora desc limit "
         "0,100"},
        {"select * from estoque  where Codigo like '0%' or Codigo='x' order by Codigo",
         {"A"},
         "select * from estoque  where (Codigo like '0%' or Codigo='x') and estoque.empresa in ('A') "
         "order by Codigo"},
        {"select distinct estoque.* from estoque inner join estoquereferencia on "
         "estoque.recno=estoquereferencia.id_estoque where estoquereferencia.codigobarra='7'   order by "
         "estoque.Codigo",
         {"B"},
         "select distinct estoque.* from estoque inner join estoquereferencia on "
         "estoque.recno=estoquereferencia.id_estoque where (estoquereferencia.codigobarra='7'  ) and "
         "estoque.empresa in ('B') order by estoque.Codigo"},
        {"select * from estoque where descricao like 'x order by y%' order by Codigo",
         {"O'K"},
         "select * from estoque where (descricao like 'x order by y%') and estoque.empresa in ('O\\'K') "
         "order by Codigo"},
        {"select * from estoque order by Codigo", {}, "select * from estoque where 1=0 order by Codigo"},
        // Seeing the whole group, nothing is added.
        {"select * from estoque order by Codigo", grupo, "select * from estoque order by Codigo"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SqlEmpresasVisiveis(c.sql, c.visiveis, grupo), c.esperado);
}

TEST_F(FiltroProdutoTest, LimiteDePrecoInvalidoNaoMontaNada)
{
    CriteriosProduto k;
    // 12x is not a number: the result names the limit at fault and leaves sql empty, rather than
    // listing as if the limit were not there.
    k.maiorVenda = "12x";
    const auto f = MontarFiltroProduto(k, "Codigo");
    EXPECT_EQ(f.limiteInvalido, "O Maior Valor do Preço de Venda");
    EXPECT_TRUE(f.sql.isEmpty());
}

// A cell and the colours it must get. A default QColor, written {}, is an invalid colour and
// stands for none set.
struct CasoCor
{
    const char* nome;
    CelulaProduto celula;
    QColor fundo, fonte;
};

TEST_F(FiltroProdutoTest, CoresDaListaDeProdutos)
{
    const QColor azulClaro(223, 239, 255), prata(192, 192, 192), amareloClaro(255, 255, 128);
    // The rows fix the precedence: inactive beats service, a balance of -1 under a minimum of 2
    // takes the negative colours, and focus beats them. Column names match in either case, SALDO
    // or saldo. Designated initialisers must follow the declaration order of CelulaProduto, so
    // reordering its members breaks these rows.
    const CasoCor casos[] = {
        {"linha par", {.linha = 2, .coluna = "descricao", .tipo = "Produto", .ativo = "S"}, azulClaro, {}},
        {"linha ímpar", {.linha = 1, .coluna = "descricao", .tipo = "Produto", .ativo = "S"}, {}, {}},
        {"código travado",
         {.linha = 1, .coluna = "codigo", .codigoTravado = true, .tipo = "Produto", .ativo = "S"},
         prata,
         {}},
        {"serviço",
         {.linha = 2, .coluna = "descricao", .tipo = "Serviço", .ativo = "S"},
         QColor(138, 138, 255),
         Qt::white},
        {"serviço inativo",
         {.linha = 1, .coluna = "descricao", .tipo = "Serviço", .ativo = "N"},
         amareloClaro,
         Qt::black},
        {"saldo abaixo do mínimo",
         {.linha = 1, .coluna = "SALDO", .tipo = "Produto", .ativo = "S", .saldo = 1, .minimo = 2},
         Qt::white,
         Qt::red},
        {"saldo negativo vence o mínimo",
         {.linha = 1, .coluna = "saldo", .tipo = "Produto", .ativo = "S", .saldo = -1, .minimo = 2},
         Qt::red,
         Qt::white},
        {"célula focada",
         {.linha = 1, .coluna = "saldo", .tipo = "Serviço", .ativo = "N", .saldo = -1, .focada = true},
         Qt::yellow,
         Qt::black},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const CoresCelulaCadastro cor = CorCelulaProduto(c.celula);
        EXPECT_EQ(cor.fundo, c.fundo);
        EXPECT_EQ(cor.fonte, c.fonte);
    }
}
