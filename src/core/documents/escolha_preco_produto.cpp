/*
 * Loads a product's six prices, then either takes the key fixed by TabelaPrecoCliente or builds
 * the rows this user may pick from. EscolherTeclaPreco works on that result afterwards, reading
 * precos by key and writing PrecoEscolhidoTexto. One row table drives both the loading and the
 * list, so its order is the order shown.
 */
#include "core/documents/escolha_preco_produto.h"

#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/escolha_preco.h"
#include "core/documents/precos_venda.h"
#include "core/documents/tributacao_item.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"

#include "platform/sql/dataset.h"

namespace {

struct RegraLinhaPreco
{
    int tecla;
    const char* coluna;
    const char* direito; // empty: no right asked
    const char* flag;
    int nomePreco;       // the configured name's price type; 0 for the currency-symbol rows
    const char* semNome; // the caption after the currency symbol when there is no name
};

const RegraLinhaPreco LinhasPrecoProduto[] = {
    {1, "precovenda", "", "VisivelPrecoVenda", 1, ""},
    {2, "precorevenda", "movimentoescolherprecorevenda", "VisivelPrecoRevenda", 3, ""},
    {3, "precocusto", "movimentoescolherprecocusto", "VisivelPrecoCusto", 0, " Custo"},
    {4, "precopromocao", "movimentoescolherprecopromocao", "VisivelPrecoPromocao", 2, ""},
    {5, "precopromocaorevenda", "movimentoescolherprecopromocaorevenda", "VisivelPrecoPromocaoRevenda", 4,
     ""},
    {6, "precocompra", "movimentoescolherprecocompra", "VisivelPrecoCompra", 0, " Compra"},
};

} // namespace

EscolhaPrecoProduto PrepararEscolhaPrecoProduto(const QString& produto)
{
    EscolhaPrecoProduto e;
    Dataset p(ConexaoRede());
    AbrirSql(p, ConexaoRede(),
             "select precocompra,precovenda,precocusto,precorevenda,precopromocao,precopromocaorevenda from "
             "estoque where recno=" +
                 ColocarAspas(produto));
    // Prices are stored by key rather than by position, so index 0 stays unused; a product that is
    // not found gets zero for each key.
    for (const RegraLinhaPreco& r : LinhasPrecoProduto)
        e.precos[r.tecla] = p.isEmpty() ? 0 : p.fieldByName(r.coluna).asFloat();
    bool numero = false;
    const int tipoCliente = TabelaPrecoCliente.trimmed().toInt(&numero);
    if (numero && tipoCliente != 0) {
        e.peloCliente = true;
        // The customer's type follows the price numbering of NomePreco, not the key numbering,
        // hence this map: type 2 is the promotional price on key 4, type 3 the resale price on key
        // 2. Types outside 1 to 4 give key 0, which EscolherTeclaPreco refuses.
        const int teclas[] = {0, 1, 4, 2, 5};
        e.teclaCliente = tipoCliente >= 1 && tipoCliente <= 4 ? teclas[tipoCliente] : 0;
        return e;
    }
    for (const RegraLinhaPreco& r : LinhasPrecoProduto) {
        const double preco = e.precos[r.tecla];
        const bool acima = r.tecla == 1 || preco > 0;
        const bool permitido = QString(r.direito).isEmpty() || TemDireito(r.direito, false);
        if (!acima || !permitido || !Settings().flag(r.flag))
            continue;
        const QString nome = r.nomePreco ? NomePreco(r.nomePreco) : SimboloMoeda + r.semNome;
        e.visiveis.append({r.tecla, r.coluna,
                           "   " + QString::number(r.tecla) + " - " + nome + " = " + TextoFixo(preco, 2, 15),
                           preco});
    }
    return e;
}

bool EscolherTeclaPreco(const EscolhaPrecoProduto& escolha, int tecla, bool visivel)
{
    if (tecla < 1 || tecla > 6 || !visivel)
        return false;
    const double cotacao = Settings().number("CotacaoDolarDia");
    // With a rate of 5, a price of 10 becomes 50; a rate of zero or below counts as 1, which keeps
    // the price as it is.
    PrecoEscolhidoTexto = TextoGeral(escolha.precos[tecla] * (cotacao > 0 ? cotacao : 1));
    return true;
}
