#include "products/pricing/formacao_preco.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

namespace {

// The price that keeps `percentual` of itself for a cost taken inside it. At 100 % there is no
// such price, and above it the price would come out negative: none.
std::optional<double> PorDentro(double valor, double percentual, const char* campo, QString* recusa)
{
    if (percentual >= 100) {
        if (recusa)
            *recusa = campo;
        return std::nullopt;
    }
    return Truncar2(valor * 100 / (100 - percentual));
}

} // namespace

std::optional<PrecosFormados> CalcularPrecoEspecial(const CamposFormacao& c, QString* recusa)
{
    const double custo = c.precoCusto;
    const double vlFrete = custo * c.custoFrete / 100;
    const double vlIpi = custo * c.ipi / 100;
    const double vlCreditoIcms = (custo + vlIpi) * c.creditoIcms / 100;
    const double custoInicial = custo + vlFrete + vlIpi - vlCreditoIcms;

    double venda = Truncar2(custoInicial);
    if (c.custoOperacional > 0) {
        const auto v = PorDentro(venda, c.custoOperacional, "% Operacional", recusa);
        if (!v)
            return std::nullopt;
        venda = *v;
    }
    const double vlOperacional = venda * c.comissaoProduto / 100;
    if (c.comissaoProduto > 0) {
        const auto v = PorDentro(venda + c.comissaoProduto / 100 * vlOperacional, c.comissaoProduto,
                                 "% Comissão", recusa);
        if (!v)
            return std::nullopt;
        venda = *v;
    }
    const double vlComissao = venda * c.comissaoProduto / 100;
    if (c.debitoIcms > 0) {
        const auto v = PorDentro(venda + c.debitoIcms / 100 * (vlOperacional + vlComissao + vlFrete),
                                 c.debitoIcms, "Débito Icms", recusa);
        if (!v)
            return std::nullopt;
        venda = *v;
    }
    const double vlDebitoIcms = venda * c.debitoIcms / 100;
    if (c.impostos > 0) {
        const auto v =
            PorDentro(venda + c.impostos / 100 * (vlOperacional + vlComissao + vlFrete + vlDebitoIcms),
                      c.impostos, "Impostos", recusa);
        if (!v)
            return std::nullopt;
        venda = *v;
    }

    PrecosFormados p{.precoVenda = venda, .precoRevenda = c.precoRevenda};
    const double soma = c.impostos + c.debitoIcms + c.comissaoProduto + c.custoOperacional;
    if (soma == 0) {
        p.precoVenda = Truncar2(custoInicial + custoInicial * c.margemLucro / 100 + c.valorAdicional);
    } else if (const double den = 100 - c.margemLucro - soma; den > 0) {
        p.precoVenda = Truncar2(100 * custoInicial / den + c.valorAdicional);
    } else {
        // The margins cannot be taken inside the price: they go over the price reached so far.
        p.precoRevenda = Truncar2(venda + venda * c.margemLucroRevenda / 100);
        p.precoVenda = Truncar2(venda + venda * c.margemLucro / 100);
    }
    if (soma > 0) {
        if (const double denRevenda = 100 - c.margemLucroRevenda - soma; denRevenda > 0)
            p.precoRevenda = Truncar2(100 * custoInicial / denRevenda + c.valorAdicional);
    } else {
        p.precoRevenda =
            Truncar2(custoInicial + custoInicial * c.margemLucroRevenda / 100 + c.valorAdicional);
    }
    return p;
}

PrecosFormados CalcularPrecoPadrao(const CamposFormacao& c)
{
    double base = c.precoCusto;
    const auto soma = [&base](double p) {
        if (p > 0)
            base += base * p / 100;
    };
    soma(c.custoOperacional);
    soma(c.custoFrete);
    soma(c.comissaoProduto);
    if (c.creditoIcms > 0)
        base -= base * c.creditoIcms / 100;
    soma(c.debitoIcms);
    soma(c.impostos);
    soma(c.ipi);

    PrecosFormados p{.precoVenda = 0, .precoRevenda = c.precoRevenda};
    if (c.margemLucroRevenda > 0)
        p.precoRevenda = Truncar2(base + base * c.margemLucroRevenda / 100) + c.valorAdicional;
    if (c.margemLucro > 0)
        base = Truncar2(base + base * c.margemLucro / 100);
    p.precoVenda = base + c.valorAdicional;
    return p;
}

QString TextoFormulaCalculo(const QString& m)
{
    const QStringList linhas = {
        "(VL Frete = " + m + " de Custo * Custo Frete) / 100 ",
        "(VL IPI = " + m + " de Custo * IPI ) /100 ",
        "(VL Crédito Icms =(Credito Icms/100)*(" + m + " Custo + VL IPI)",
        "(" + m + " Venda =(" + m + " de Custo)+(VL Frete)+(VL IPI)-(VL Crédito Icms)",
        "(" + m + " Custo Inicial =(" + m + " Custo)+(VL Frete)+(VL IPI)-(VL Crédito Icms)",
        " Se Custo Operacional>0 então ",
        "(" + m + " Venda =(100*(" + m + " Venda))/(100-Custo Operacional)",
        "(Se Comissão Produto>0 então ",
        "(" + m + " Venda =(100*(" + m +
            " Venda+(Comissão Produto/100*VL Operacional)))/(100-Comissão Produto)",
        "(VL Operacional = " + m + " Venda * Comissão Produto/100)",
        "(VL Comissão = " + m + " Venda * Comissão Produto/100)",
        " Se Déb Icms>0 então ",
        "(" + m + " Venda =(100*(" + m +
            " Venda+(Déb Icms/100*(VL Operacional+VL Comissão+VL Frete))))/(100-Déb Icms)",
        "(VL Déb Icms = " + m + " Venda * Déb Icms/100)",
        " Se Imposto>0 então ",
        "(" + m + " Venda =((100*(" + m +
            " Venda+(Imposto/100*(VL Operacional+VL Comissão+VL Frete+VL Déb Icms))))/(100-Imposto)",
        "(VL Imposto = " + m + " Venda * Imposto/100)",
        " Se Imposto+Déb Icms+Comissão Produto+Custo Operacional<>0 então ",
        "(" + m + " Venda = (100*" + m +
            " Custo Inicial)/(100-Margem Lucro-(Imposto+Déb Icms+Comissão Produto+Custo Operacional))+Valor "
            "Adicional",
        " Caso Contrário ",
        "(" + m + " Venda = (Margem Lucro * " + m + " Custo Inicial/100)+" + m +
            " Custo Inicial+Valor Adicional)",
        " Se Imposto+Déb Icms+Comissão Produto+Custo Operacional>0 então ",
        "(" + m + " Revenda = (100*" + m +
            " Custo Inicial)/(100-Margem Lucro Revenda-(Imposto+Déb Icms+Comissão Produto+Custo "
            "Operacional))+Valor Adicional)",
        " Caso Contrário ",
        "(" + m + " Revenda =(Margem Lucro Revenda * " + m + " Custo Inicial/100)+" + m +
            " Custo Inicial+Valor Adicional)",
    };
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + "\r\n";
    return texto;
}

std::optional<CamposFormacao> LerCamposFormacao(const QString& recno, bool travado)
{
    Dataset ds;
    if (!AbrirSql(
            ds, nullptr,
            "select PRECOCOMPRA,PRECOCUSTO,CUSTOOPERACIONAL,CUSTOFRETE,COMISSAOPRODUTO,CREDITOICMS,"
            "DEBITOICMS,IMPOSTOS,IPI,MARGEMLUCRO,MARGEMLUCROREVENDA,CUSTOMEDIO,VALORADICIONAL,PRECOVENDA,"
            "PRECOREVENDA from estoque where recno=" +
                ColocarAspas(recno) + (travado ? " for update" : "")) ||
        ds.isEmpty())
        return std::nullopt;
    const auto v = [&ds](const char* campo) { return ds.fieldByName(campo).asFloat(); };
    return CamposFormacao{.precoCompra = v("PRECOCOMPRA"),
                          .precoCusto = v("PRECOCUSTO"),
                          .custoOperacional = v("CUSTOOPERACIONAL"),
                          .custoFrete = v("CUSTOFRETE"),
                          .comissaoProduto = v("COMISSAOPRODUTO"),
                          .creditoIcms = v("CREDITOICMS"),
                          .debitoIcms = v("DEBITOICMS"),
                          .impostos = v("IMPOSTOS"),
                          .ipi = v("IPI"),
                          .margemLucro = v("MARGEMLUCRO"),
                          .margemLucroRevenda = v("MARGEMLUCROREVENDA"),
                          .custoMedio = v("CUSTOMEDIO"),
                          .valorAdicional = v("VALORADICIONAL"),
                          .precoVenda = v("PRECOVENDA"),
                          .precoRevenda = v("PRECOREVENDA")};
}

bool GravarPrecosFormados(const QString& recno, const PrecosFormados& precos)
{
    return ExecutaSql("update estoque set precovenda=" + ValorSql(precos.precoVenda) + ",precorevenda=" +
                          ValorSql(precos.precoRevenda) + " where recno=" + ColocarAspas(recno),
                      nullptr, true);
}

bool FormarPrecosProduto(const QString& recno, const std::function<bool(const CamposFormacao&)>& formar)
{
    Connection& rede = QvDbGlobal().Rede;
    try {
        return RunInTransaction(rede, [&] {
            const std::optional<CamposFormacao> campos = LerCamposFormacao(recno, true);
            return campos && formar(*campos);
        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", nenhum preço foi alterado: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
        return false;
    }
}
