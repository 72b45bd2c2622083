/*
 * Holds the rules for discounting, measuring and identifying a typed item, apart from any window.
 * LocalizarProdutoItem turns the typed code into a filled ProdutoItemDigitado or a refusal text,
 * and EscolherPrecoItemDigitado then uses its prices and the way it was found to settle whether a
 * price must be chosen. The arithmetic functions stand alone and need no database.
 */
#include "payment/desconto_item_regras.h"

#include "checkout/consultas_caixa.h"
#include "core/documents/precos_venda.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"

// For 3 units at 19,90 and 7 %, 59,70 gives 4,179, which is rounded to 4,18.
double ValorDescontoItem(double preco, double qtde, double percentual)
{
    return Arredondar2(preco * qtde * percentual / 100);
}

// A base of 0 or less gives 0 instead of a division by zero. The result has two decimals, so a
// tiny share vanishes: 1,00 on 30000,00 is 0,0033 % and comes back as 0.
double PercentualDescontoItem(double preco, double qtde, double valor)
{
    return preco * qtde > 0 ? Arredondar2(valor / (preco * qtde) * 100) : 0;
}

double ValorAcrescimoItem(double preco, double qtde, double percentual)
{
    return Arredondar2(preco * percentual * qtde / 100);
}

MedidasItem MedirItem(const QString& descricao, double altura, double largura, double espessura,
                      double quantidade)
{
    MedidasItem m;
    m.descricao = descricao;
    // `qtde` stays 0 on this return, so a caller has to look at `alterado` before using it.
    if (altura == 1 && largura == 1 && espessura == 1 && quantidade == 1)
        return m;
    // Fifteen significant digits show 1.5 as "1,5", without trailing zeros or binary residue.
    auto texto = [](double v) { return QString::number(v, 'g', 15).replace('.', ','); };
    m.alterado = true;
    // Height 2, width 1,5, thickness 1 and count 4 give a quantity of 12 and the suffix " [L=1,5
    // A=2 E=1 Q=4]".
    m.qtde = largura * altura * espessura * quantidade;
    m.descricao = descricao + " [L=" + texto(largura) + " A=" + texto(altura) + " E=" + texto(espessura) +
                  (quantidade == 1 ? QString() : " Q=" + texto(quantidade)) + "]";
    return m;
}

namespace {
// The product row by one key, on the shared connection.
bool LerProdutoItemDigitado(ProdutoItemDigitado& r, const QString& onde)
{
    const QStringList l =
        LinhaCaixa("select codigo,empresa,codigofornecedor,descricao,DETALHADA,ativo,PRECOVENDA,"
                   "PRECOPROMOCAO,PRECOREVENDA,PRECOPROMOCAOREVENDA,tributaria,cobraricms,"
                   "icms,unidade,recno from estoque where " +
                       onde + " limit 0,1",
                   ConexaoCaixaRede());
    // With no row found `r` is left untouched, so the caller can try one key after another on the
    // same result.
    if (l.size() < 15)
        return false;
    r.codigo = l[0];
    r.empresa = l[1];
    r.codigoFornecedor = l[2];
    r.descricao = l[3];
    r.detalhada = l[4];
    r.precoVenda = l[6].toDouble();
    r.precoPromocao = l[7].toDouble();
    r.precoRevenda = l[8].toDouble();
    r.precoPromocaoRevenda = l[9].toDouble();
    r.tributaria = l[10];
    r.cobrarIcms = l[11];
    r.icms = l[12].toDouble();
    r.unidade = l[13];
    r.recno = l[14];
    // Kept for the activity check of the caller's way.
    r.recusa = l[5];
    return true;
}
} // namespace

// The first way that finds a product wins. After a read, `recusa` briefly holds the product's
// `ativo` flag, so each way out must clear it or replace it with a message; otherwise the flag
// would be shown as a refusal.
ProdutoItemDigitado LocalizarProdutoItem(const QString& codigoDigitado, const QString& empresa)
{
    ProdutoItemDigitado r;
    QString codigo = codigoDigitado;
    r.codigoMostrado = codigo;
    const QString daEmpresa = " and empresa=" + ColocarAspas(empresa);
    const QString produtoDaGrade = ValorCaixa(
        "select estoque.codigo from grade inner join estoque on grade.id_estoque=estoque.recno where "
        "grade.codigofornecedor=" +
            ColocarAspas(codigo) +
            " and grade.codigofornecedor<>'' and estoque.empresa=" + ColocarAspas(empresa) + " limit 0,1",
        ConexaoCaixaRede());
    // The typed code is kept in `grade` and the search goes on with the product's own code. A
    // filled `grade` also skips the serial lookup below.
    if (!produtoDaGrade.isEmpty()) {
        r.grade = codigo;
        codigo = produtoDaGrade;
        r.codigoMostrado = codigo;
    }
    // Serial control counts as in use as soon as the `serie` table has one row.
    const bool serieEmUso = ExisteCaixa("select recno from serie limit 0,1", ConexaoCaixaRede());
    if (serieEmUso && r.grade.isEmpty()) {
        const QString daSerie =
            ValorCaixa("select Codigo from seriecp where CodigoBarra=" + ColocarAspas(codigo) +
                           " and Empresa=" + ColocarAspas(empresa) + " limit 0,1",
                       ConexaoCaixaRede());
        if (!daSerie.isEmpty()) {
            r.porSerie = true;
            if (!LerProdutoItemDigitado(r, "codigo=" + ColocarAspas(daSerie) + daEmpresa)) {
                r.recusa = NomeUsuario + ", Código do produto [" + codigo + "] não existe.";
                return r;
            }
            // Clearing the flag here is what leaves a product found by serial without an activity
            // check. The supplier's code is then replaced by the barcode typed.
            r.recusa.clear();
            r.codigoFornecedor = codigo;
            return r;
        }
    }
    const bool viaA = !serieEmUso || !r.grade.isEmpty();
    r.semSerie = viaA;
    bool achado = false;
    // "123" is tried as "123", "0123", "00123" and so on up to four zeros, and the field then
    // shows the form that matched. A match by supplier's code leaves the shown code as it was.
    for (const QString prefixo : {"", "0", "00", "000", "0000"})
        if (LerProdutoItemDigitado(r, "codigo=" + ColocarAspas(prefixo + codigo) + daEmpresa)) {
            r.codigoMostrado = prefixo + codigo;
            achado = true;
            break;
        }
    if (!achado)
        achado = LerProdutoItemDigitado(r, "codigofornecedor=" + ColocarAspas(codigo) + daEmpresa);
    if (!achado) {
        r.recusa = NomeUsuario + ", Código do produto [" + (viaA ? codigo : codigoDigitado) +
                   (viaA ? "] não existe." : "] não Existe.");
        r.esvaziar = !viaA;
        return r;
    }
    // Exactly "N" is inactive; an empty flag passes.
    if (r.recusa == "N") {
        r.vermelho = true;
        r.recusa =
            viaA ? NomeUsuario + ", Produto Inativo. Verifique no cadastro de estoque !!!"
                 : NomeUsuario + ", Produto [" + codigo + "] Inativo. Verifique no cadastro de estoque !!!";
        r.esvaziar = !viaA;
        return r;
    }
    r.recusa.clear();
    return r;
}

EscolhaPrecoItemDigitado EscolherPrecoItemDigitado(const ProdutoItemDigitado& p, const QString& cliente,
                                                   const QString& tipoPreco)
{
    EscolhaPrecoItemDigitado e;
    // The default result tells the caller to keep the sale price.
    if (p.porSerie || (p.precoPromocao <= 0 && p.precoRevenda <= 0 && p.precoPromocaoRevenda <= 0))
        return e;
    e.escolher = true;
    // Without this step the price stays 0, which opens the chooser. The rounding comes before the
    // test, so a customer's price of 0,004 also counts as 0.
    if (!p.semSerie)
        e.preco = Arredondar2(PrecoVendaProduto(cliente, p.codigo, p.empresa, tipoPreco));
    e.abrirEscolha = e.preco == 0;
    return e;
}
