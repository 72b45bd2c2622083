/*
 * Checks the small rules around a product record: the defaults of a new one, the caption and
 * warning chosen from its state, a tax amount and the title of the stock window.
 */
#include "products/record/campos_calculados.h"
#include "products/record/produto_padroes.h"

#include <gtest/gtest.h>

TEST(ProdutoPadroes, NovoProdutoELegendas)
{
    RegistroProduto p;
    PadroesNovoProduto(p, "14/12/2026 09:00:00");
    EXPECT_EQ(p["tipoproduto"], "Produto");
    EXPECT_EQ(p["ativo"], "S");
    EXPECT_EQ(p["pesavel"], "N");
    EXPECT_EQ(p["cobraricmssubstituicao"], "F");
    EXPECT_FALSE(p.contains("tributarapenassaida")) << "starts blank";

    struct Caso
    {
        const char* tipo;
        const char* ativo;
        double saldo;
        const char* legenda;
    };
    // The cases fix which caption wins when several apply: service beats a negative balance,
    // inactive beats it too, and raw material beats inactive.
    for (const Caso& c : {
             Caso{"Serviço", "S", -1, "Azul = Serviço"},
             Caso{"Produto", "N", -1, "Amarelo = Inativo"},
             Caso{"Produto", "S", -1, "Vermelho = Negativo"},
             Caso{"Locação", "S", 0, "Laranja = Locação"},
             Caso{"Matéria Prima", "N", 0, "Verde = Mat Prima"},
             Caso{"Produto", "S", 0, "Produto"},
         })
        EXPECT_EQ(LegendaProduto(c.tipo, c.ativo, c.saldo), c.legenda) << c.tipo << c.ativo;

    // Minimum 5 against balance 1 triggers the low stock text, although company B also differs
    // from the default A. With a minimum of 0 the company warning shows.
    EXPECT_EQ(AvisoProduto("B", "A", 5, 1), " Saldo Abaixo do Mínimo !!!") << "replaces the company warning";
    EXPECT_EQ(AvisoProduto("B", "A", 0, 1), " Ítem de Empresa diferente da Empresa Padrão !!!");
    EXPECT_EQ(AvisoProduto("A", "A", 0, 1), "");
    EXPECT_DOUBLE_EQ(ValorImposto(19.99, 18), 3.5982);
    EXPECT_EQ(TituloCadastroEstoque(41, false),
              "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  41 Itens");
    // The flag marks a list cut to the last 100 records, and the title then says so.
    EXPECT_EQ(TituloCadastroEstoque(41, true), "Cadastro de Estoque (Produtos, Serviços e Matéria Prima) -  "
                                               "41 Registro(s) Mostrado últimos 100 - Use Filtro");
}
