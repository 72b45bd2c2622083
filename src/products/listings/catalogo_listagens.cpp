/*
 * Builds the texts the listing screen works with: the captions, the list of listing types, the
 * heading and the query limited to one company. The captions come first, because CatalogoListagens
 * writes them into its items. The item the user picks goes back through NumeroListagem, which
 * reads the number from the fixed start of the text. The heading and the query depend only on
 * their arguments, and nothing here keeps state between calls.
 */
#include "products/listings/catalogo_listagens.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

// The four sale prices can be renamed in the settings and have a fallback. The purchase and cost
// captions are built from the currency symbol alone, and the three free fields have no fallback,
// so an unset one stays empty.
NomesListagem CarregarNomesListagem()
{
    const SettingsStore& s = Settings();
    // The setting's key is also the name of the field it fills. With the symbol "R$" and no name
    // configured, NomePrecoVenda becomes "R$ Venda"; a configured name replaces the whole text,
    // symbol included.
    auto preco = [&](const char* coluna, const char* sufixo) {
        return PrimeiroNaoVazio(s.text(coluna), SimboloMoeda + sufixo);
    };
    NomesListagem n;
    n.NomePrecoVenda = preco("NomePrecoVenda", " Venda");
    n.NomePrecoPromocao = preco("NomePrecoPromocao", " Promoção");
    n.NomePrecoRevenda = preco("NomePrecoRevenda", " Revenda");
    n.NomePrecoPromocaoRevenda = preco("NomePrecoPromocaoRevenda", " Prom Revenda");
    n.NomeCompra = SimboloMoeda + " Compra";
    n.NomeCusto = SimboloMoeda + " Custo";
    n.NomeCustoMedio = SimboloMoeda + " Custo Médio";
    n.NomeExtra1 = s.text("NomeExtra1");
    n.NomeExtra2 = s.text("NomeExtra2");
    n.NomeExtra3 = s.text("NomeExtra3");
    return n;
}

// Takes the captions as an argument instead of loading them, so the caller can use one set for the
// list and for the printed listing.
QStringList CatalogoListagens(const NomesListagem& n)
{
    // A caption's "&" marks a mnemonic on the screens; the list shows it plain.
    auto c = [](const QString& t) { return QString(t).remove('&').trimmed(); };
    // The short names keep the long list below readable: V, P, R and PR are the sale prices, C, K
    // and M are purchase, cost and average cost, and E1 to E3 are the free fields.
    const QString V = c(n.NomePrecoVenda), P = c(n.NomePrecoPromocao), R = c(n.NomePrecoRevenda),
                  PR = c(n.NomePrecoPromocaoRevenda), C = c(n.NomeCompra), K = c(n.NomeCusto),
                  M = c(n.NomeCustoMedio), E1 = n.NomeExtra1, E2 = n.NomeExtra2, E3 = n.NomeExtra3;
    // Each item must start with "Tipo ", a two-digit number and a blank, because NumeroListagem
    // reads the number from there; the rest of the text may change freely. With V as "R$ Venda",
    // item 24 reads "Tipo 24 [por Grupo] ( Código + Descrição + R$ Venda )". A new type also needs
    // the upper limit in NumeroListagem raised, or its item counts as none.
    return {
        "Tipo 01 ( Listagem Analítica com os Principais Campos do Estoque )",
        "Tipo 02 ( Código + Cód Fab + Descrição + Und + " + K + " + " + V + " + " + R + " + Margem % )",
        "Tipo 03 ( Código + Cód Fab + Descrição + Und + Saldo + Peso x Qtde + Peso )",
        "Tipo 04 ( Grupo + Código + Cód Fab + Descrição + Espaço para Colocar saldo da Contagem )",
        "Tipo 05 ( Código + Cód Fab + Descrição + Und + Saldo + Estoque Mínimo + " + V + " + " + P + " )",
        "Tipo 06 ( Código + Cód Fab + Descrição + Und + Saldo + " + K +
            " + Custo Médio + Custo Médio x Saldo )",
        "Tipo 07 ( Código + Cód Fab + Descrição + " + E1 + " + Und + Grupo + " + V + " )",
        "Tipo 08 ( Código + Cód Fab + Descrição + " + P + " + " + V + " + Saldo + " + E1 + " + " + E2 +
            " + " + E3 + " )",
        "Tipo 09 ( Código + Cód Fab + Descrição + " + E1 + " + " + E2 + " + " + E3 +
            " + Localização + Und + Saldo + " + V + " )",
        "Tipo 10 ( Código + Cód Fab + Descrição + Und + Saldo + Estoque Mínimo + " + R + " + " + PR + " )",
        "Tipo 11 [Quebra por Grupo] ( Código + Descrição + Saldo + " + V + " + " + M + " + " + K +
            " + Inventário )",
        "Tipo 12 [Quebra por Sub Grupo] ( Código + Descrição + Saldo + " + V + " + " + M + " + " + K +
            " + Inventário )",
        "Tipo 13 ( Código + Cód Fab + Descrição + Und + " + V + " + " + P + " + " + R + " + " + PR + " )",
        "Tipo 14 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + " + E1 + " + " + V + " )",
        "Tipo 15 ( Código + Cód Fab + Descrição + Sub Grupo + " + E1 + " + " + V + " )",
        "Tipo 16 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + " + E1 + " + " + P + " )",
        "Tipo 17 ( Código + Cód Fab + Descrição + Sub Grupo + " + E1 + " + " + P + " )",
        "Tipo 18 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + " + E1 + " + " + R + " )",
        "Tipo 19 ( Código + Cód Fab + Descrição + Sub Grupo + " + E1 + " + " + R + " )",
        "Tipo 20 ( Código + Cód Fab + Descrição + Grupo + Sub Grupo + " + E1 + " + " + PR + " )",
        "Tipo 21 ( Código + Cód Fab + Descrição + Sub Grupo + " + E1 + " + " + PR + " )",
        "Tipo 22 [Quebra por Fornecedor] ( Código + Descrição + Saldo + Unidade + " + K + " + " + V + " )",
        "Tipo 23 [Quebra de Página por Grupo] ( Código + Descrição + " + V + " )",
        "Tipo 24 [por Grupo] ( Código + Descrição + " + V + " )",
        "Tipo 25 ( Código + Descrição + % Icms + Cód Fisc na Imp Fiscal +" + V + " )",
        "Tipo 26 ( Código + Cód Fab + Descrição + Und + Saldo )",
        "Tipo 27 ( Código + Descrição + " + V + " + " + R + " + " + K + " + " + M + " )",
        "Tipo 28 ( Listagem Para Contagem de Estoque Mensal )",
        "Tipo 29 ( Código + Descrição + % Icms + Código Tributário + Classificação Fiscal + NCM )",
        "Tipo 30 [por Grupo] ( Código + Descrição + Und " + K + "  " + V + " " + P + " % Icms + Cod Fiscal )",
        "Tipo 31 (Código + Descrição + Preço Compra + Seriais Disponiveis)",
        "Tipo 32 ( Código + Cód Fab + Descrição + Und + Saldo + " + C + " + " + K + " + " + V + " )",
        "Tipo 33 [Quebra por Sub Grupo] ( Código + Descrição + Saldo + " + V + " + " + M + " + " + K + " + " +
            K + " * Saldo )",
        "Tipo 34 ( Código + Descrição + Fornecedor + " + E1 + " + Unidade + " + V + " )",
        "Tipo 35 ( Código + Descrição + " + E1 + " + " + E2 + " + " + E3 + " + Saldo + " + V + " )",
        "Tipo 36 ( Código + Descrição + Fornecedor + " + E1 + " + Unidade + Saldo + " + K + " + " + V + " )",
        "Tipo 37 [Quebra por Sub Grupo] ( Código + Descrição + Peso + " + K + " + " + R + " + " + V +
            " +  Saldo )",
        "Tipo 38 ( Código + Cód Fab + Descrição + Saldo + Estoque Mínimo + " + C + " " + E1 + " )",
        "Tipo 39 ( Código + Cód Fab + Descrição + Und + Saldo + " + C + " + " + K + " + " + V + " % Lucro )",
        "Tipo 40 (Código + Descrição + " + C + " + Saldo)",
        "Tipo 41 ( Código + Cód Fab + Descrição + Und + Saldo + " + V + " + Imagem Produto)",
        "Tipo 42 ( Código + Cód Fab + Descrição + Und + " + V + " + % Icms)",
        "Tipo 43 [Quebra por Unidade] ( Código + Descrição + Saldo + " + V + " + " + M + " + " + K +
            " + Inventário )",
        "Tipo 44 ( Listagem de Saldo para Grade de Produtos)",
        "Tipo 45 [Quebra por Grupo x Menor Preço] ( Código + Descrição + Saldo + Meno Preço + " + M + " + " +
            K + " + Inventário )",
        "Tipo 46 ( Código + Cód Fab + Descrição + Localização + Unidade + Saldo)",
        "Tipo 47 ( Código + Descrição + Saldo + R$ Compra + R$ Venda)",
    };
}

// Works on the text and not on the position in the list, so the result does not depend on how the
// screen sorts or filters the items.
int NumeroListagem(const QString& item)
{
    if (!item.startsWith("Tipo "))
        return 0;
    bool ok = false;
    // Characters 5 and 6 hold the number: "Tipo 07 ( ..." gives "07" and so 7. Text that is no
    // number, "Tipo 00" and "Tipo 48" all give 0.
    const int n = item.mid(5, 2).toInt(&ok);
    return ok && n >= 1 && n <= 47 ? n : 0;
}

// No blank is put between the two parts: company "LOJA" and filter "Grupo A" give "(Emp:LOJA)Grupo
// A".
QString CabecalhoListagem(const QString& empresa, const QString& descricaoFiltro)
{
    return "(Emp:" + empresa + ")" + descricaoFiltro;
}

// Cuts the query at its ordering, puts the company condition in between and joins the parts again,
// since a condition after "order by" would not be valid SQL.
QString ConsultaListagem(const QString& sqlCadastro, const QString& empresa)
{
    // The search is case-sensitive and takes the first match, so the query must write "order" and
    // "where" in lower case and hold no earlier "order".
    const int order = sqlCadastro.indexOf("order");
    const QString antes = order < 0 ? sqlCadastro : sqlCadastro.left(order);
    // The limit counts the keyword too: "order by " takes 9 of the 50 characters, which leaves 41
    // for the columns.
    const QString ordem = order < 0 ? QString() : sqlCadastro.mid(order, 50);
    // A query ending in "where grupo='A' order by codigo" becomes "where grupo='A'  and empresa=",
    // the quoted company and " order by codigo"; without a condition " where empresa=" opens one.
    const QString juncao = sqlCadastro.contains("where") ? " and empresa=" : " where empresa=";
    return antes + juncao + ColocarAspas(empresa) + " " + ordem;
}
