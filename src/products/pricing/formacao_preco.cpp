/*
 * Forms a product's sale and resale prices from its cost fields, and reads and writes those fields
 * in the estoque table. Each of the two calculations runs first in 128-bit integers and falls to a
 * twin in doubles when a figure does not fit, so a change to the steps of one form has to be made
 * in the other too. The calculations touch no database and share no state: figures come in as a
 * CamposFormacao and leave as a PrecosFormados. FormarPrecosProduto joins the two ends, reading
 * the row under lock and handing it to a callback inside one transaction.
 */
#include "products/pricing/formacao_preco.h"

#include "core/business/dinheiro.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <charconv>
#include <cmath>

namespace {

// The price that keeps `percentual` of itself for a cost taken inside it. At 100 % there is no
// such price, and above it the price would come out negative: none.
std::optional<double> PorDentro(double valor, double percentual, const char* campo, QString* recusa)
{
    if (percentual >= 100) {
        // `recusa` is optional and is written only on a refusal, so after a price was formed it
        // still holds what the caller put there.
        if (recusa)
            *recusa = campo;
        return std::nullopt;
    }
    // 80.00 at 20 % gives 80 × 100 / 80 = 100.00, of which 20 % is 20.00 and leaves the 80.00
    // again; adding 20 % on top would give only 96.00.
    return Truncar2(valor * 100 / (100 - percentual));
}

// The fallback of EspecialExato, with the same steps in the same order. Here the sums of
// percentages carry binary rounding, so a divisor that is exactly 0 there can come out slightly
// off 0 here.
std::optional<PrecosFormados> EspecialEmDouble(const CamposFormacao& c, QString* recusa)
{
    const double custo = c.precoCusto;
    const double vlFrete = custo * c.custoFrete / 100;
    const double vlIpi = custo * c.ipi / 100;
    // The credit is taken on cost plus IPI, without the freight. Cost 100, freight 10 %, IPI 5 %
    // and credit 10 % give 10, 5 and 10.50, so custoInicial is 104.50.
    const double vlCreditoIcms = (custo + vlIpi) * c.creditoIcms / 100;
    const double custoInicial = custo + vlFrete + vlIpi - vlCreditoIcms;

    // Only the running price is cut to the cent. custoInicial stays uncut because the margin
    // formulas below start again from it.
    double venda = Truncar2(custoInicial);
    if (c.custoOperacional > 0) {
        const auto v = PorDentro(venda, c.custoOperacional, "% Operacional", recusa);
        if (!v)
            return std::nullopt;
        venda = *v;
    }
    // Uses the commission percentage on the price before the commission step, as the help text
    // states it; vlComissao takes the same percentage after the step. From 100.00 at 10 %, this is
    // 10.00, the step gives (100 + 1) / 0.9 = 112.22, and vlComissao is 11.222. It has to be taken
    // before venda changes.
    const double vlOperacional = venda * c.comissaoProduto / 100;
    if (c.comissaoProduto > 0) {
        const auto v = PorDentro(venda + c.comissaoProduto / 100 * vlOperacional, c.comissaoProduto,
                                 "% Comissão", recusa);
        if (!v)
            return std::nullopt;
        venda = *v;
    }
    const double vlComissao = venda * c.comissaoProduto / 100;
    // The debit also falls on the amounts worked out so far: at 18 %, each 10.00 of them adds 1.80
    // to the base before the inside division.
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

    // venda, the result of the steps, stays the basis of the sale price only when the margin does
    // not fit inside; in the other cases the price is formed anew from custoInicial. The steps
    // still count there, since any of them can refuse the price.
    PrecosFormados p{.precoVenda = venda, .precoRevenda = c.precoRevenda};
    const double soma = c.impostos + c.debitoIcms + c.comissaoProduto + c.custoOperacional;
    // Without inside percentages the margin goes over the cost: 30 % on 100.00 gives 130.00.
    // Otherwise margin and percentages are taken inside together: 30 % margin with a soma of 10
    // leaves a divisor of 60, and 100 × 100 / 60 gives 166.66.
    if (soma == 0) {
        p.precoVenda = Truncar2(custoInicial + custoInicial * c.margemLucro / 100 + c.valorAdicional);
    } else if (const double den = 100 - c.margemLucro - soma; den > 0) {
        p.precoVenda = Truncar2(100 * custoInicial / den + c.valorAdicional);
    } else {
        // The margins cannot be taken inside the price: they go over the price reached so far.
        p.precoRevenda = Truncar2(venda + venda * c.margemLucroRevenda / 100);
        p.precoVenda = Truncar2(venda + venda * c.margemLucro / 100);
    }
    // The resale price depends on its own divisor. With soma 40, margemLucro 50 and
    // margemLucroRevenda 60, the sale has 10 left but the resale 0, so precoRevenda keeps the
    // product's current value. When the sale's margin did not fit either, the mark-up over venda
    // set above stands.
    if (soma > 0) {
        if (const double denRevenda = 100 - c.margemLucroRevenda - soma; denRevenda > 0)
            p.precoRevenda = Truncar2(100 * custoInicial / denRevenda + c.valorAdicional);
    } else {
        p.precoRevenda =
            Truncar2(custoInicial + custoInicial * c.margemLucroRevenda / 100 + c.valorAdicional);
    }
    return p;
}

// The fallback of PadraoExato. Each percentage works on the base the previous one left: 10 % and
// 10 % over 100 give 110 and then 121, not 120. Zero and negative percentages are skipped.
PrecosFormados PadraoEmDouble(const CamposFormacao& c)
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
    // Has to come before the sale margin, which overwrites base. Without a resale margin the
    // current resale price stays.
    if (c.margemLucroRevenda > 0)
        p.precoRevenda = Truncar2(base + base * c.margemLucroRevenda / 100) + c.valorAdicional;
    if (c.margemLucro > 0)
        base = Truncar2(base + base * c.margemLucro / 100);
    // valorAdicional is added after the cut, and without a margin base was not cut at all, so this
    // price can carry fractions of a cent.
    p.precoVenda = base + c.valorAdicional;
    return p;
}

// The exact forms. An amount is a count of 10^-16 (a cost of the column's four places times a
// percentage of two, and their products over two more percentages, stay whole), read from the
// shortest decimal that gives the double back; a percentage is a count of millionths. A cut (T)
// is taken on the exact value, towards zero. A figure the counts cannot hold leaves the form to
// the doubles.
constexpr __int128 kUnidadeFormacao = __int128(10000000000000000LL); // 10^16
// One cent is 10^14 counts, so cutting an amount means dropping the remainder of a division by it.
constexpr __int128 kCentavoFormacao = kUnidadeFormacao / 100;
constexpr __int128 kMilionesimosFormacao = 1000000;

// Integer arithmetic with a sticky overflow flag. Once estourou is set nothing clears it and the
// figures after it mean nothing, so a calculation may run on but has to test the flag before it
// hands out a result. Each calculation creates its own instance.
struct ContaFormacao
{
    bool estourou = false;

    __int128 amount(double v)
    {
        // Below 10^9 an amount has under 10^25 counts, and a percentage below 10^6 has under 10^12
        // millionths. Their product stays under 10^37, inside the 1.7 × 10^38 of a signed 128-bit
        // integer; larger intermediate figures are caught by mul and add.
        if (!std::isfinite(v) || std::abs(v) >= 1e9) {
            estourou = true;
            return 0;
        }
        // Fixed notation writes out the leading zeros of tiny values, and the smallest doubles
        // need close to 330 characters.
        char texto[400];
        const auto r = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed);
        if (r.ec != std::errc()) {
            estourou = true;
            return 0;
        }
        __int128 n = 0;
        // -1 means that the point has not been seen. Whole digits therefore pass the test below
        // without being counted as places.
        int casas = -1;
        bool negativo = false;
        int seguinte = -1; // the first digit beyond the sixteenth place
        for (const char* c = texto; c != r.ptr; ++c) {
            if (*c == '-') {
                negativo = true;
            } else if (*c == '.') {
                casas = 0;
            } else if (casas < 16) {
                n = n * 10 + (*c - '0');
                if (casas >= 0)
                    ++casas;
            } else if (seguinte < 0) {
                seguinte = *c - '0';
            }
        }
        // Fills up to sixteen places: "12.5" arrives as 125 with one place and gets fifteen zeros,
        // giving 12.5 × 10^16. Text without a point gets all sixteen.
        for (int k = casas < 0 ? 0 : casas; k < 16; ++k)
            n *= 10;
        // Rounds by the seventeenth place on the magnitude; the sign goes on afterwards, so a
        // negative amount mirrors its positive one.
        if (seguinte >= 5)
            ++n;
        return negativo ? -n : n;
    }
    __int128 percent(double p)
    {
        if (!std::isfinite(p) || std::abs(p) >= 1e6) {
            estourou = true;
            return 0;
        }
        return Dinheiro::deDouble(p).milionesimos();
    }
    __int128 mul(__int128 a, __int128 b)
    {
        // The builtin stores the wrapped value when the product does not fit, so the result is
        // usable only while estourou is false.
        __int128 r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            estourou = true;
        return r;
    }
    __int128 add(__int128 a, __int128 b)
    {
        __int128 r = 0;
        if (__builtin_add_overflow(a, b, &r))
            estourou = true;
        return r;
    }
    // a × p ÷ 100, to the nearest count, halves away from zero.
    __int128 pct(__int128 a, __int128 p) { return Dividir(mul(a, p), 100 * kMilionesimosFormacao); }
    // Works on magnitudes and restores the sign at the end, because integer division alone would
    // cut towards zero: 5 / 2 gives 3 and -5 / 2 gives -3. The divisor must not be 0.
    static __int128 Dividir(__int128 n, __int128 d)
    {
        const bool negativo = (n < 0) != (d < 0);
        const __int128 an = n < 0 ? -n : n;
        const __int128 ad = d < 0 ? -d : d;
        __int128 q = an / ad;
        if (2 * (an % ad) >= ad)
            ++q;
        return negativo ? -q : q;
    }
    // T: the amount cut towards zero at the cent.
    static __int128 Cortar(__int128 a) { return a / kCentavoFormacao * kCentavoFormacao; }
    // T(a × 100 ÷ (100 − p)), with the divisor 100 − p in millionths (above 0).
    static __int128 CortarPorDentro(__int128 a, __int128 divisor)
    {
        // The factors 100, 10^6 and 10^14 are reduced beforehand, so one division yields whole
        // cents without enlarging `a` first. 80.00 at 20 % is 8 × 10^17 / (8 × 10^7 × 10^6) =
        // 10000 cents, or 100.00.
        return a / (divisor * kMilionesimosFormacao) * kCentavoFormacao;
    }
    // T(100 × a ÷ divisor + adicional), the divisor a percentage in millionths (above 0).
    __int128 CortarDentroMais(__int128 a, __int128 divisor, __int128 adicional)
    {
        // Both terms go over the common divisor so that the cut falls once, on their sum. Cut
        // separately, 0.006 + 0.006 would give 0.00 instead of 0.01.
        const __int128 n = add(mul(a, 100 * kMilionesimosFormacao), mul(adicional, divisor));
        return n / mul(divisor, kCentavoFormacao) * kCentavoFormacao;
    }
    // A price to the cent is the double nearest its cents; an uncut one the nearest to its count.
    static double Preco(__int128 a)
    {
        // Up to 2^53 a double holds the count of cents exactly, so the division by 100 is the only
        // rounding.
        if (a % kCentavoFormacao == 0 && a / kCentavoFormacao < (__int128(1) << 53))
            return double(qint64(a / kCentavoFormacao)) / 100;
        return double(static_cast<long double>(a) / static_cast<long double>(kUnidadeFormacao));
    }
};

// The two optionals answer different questions. An empty outer one means the figures did not fit
// and the doubles must take over; a filled outer one with an empty inner one means the price is
// refused, and that answer is final.
std::optional<std::optional<PrecosFormados>> EspecialExato(const CamposFormacao& c, QString* recusa)
{
    ContaFormacao k;
    const __int128 custo = k.amount(c.precoCusto);
    const __int128 frete = k.percent(c.custoFrete), ipi = k.percent(c.ipi),
                   credito = k.percent(c.creditoIcms), operacional = k.percent(c.custoOperacional),
                   comissao = k.percent(c.comissaoProduto), debito = k.percent(c.debitoIcms),
                   impostos = k.percent(c.impostos), margem = k.percent(c.margemLucro),
                   margemRevenda = k.percent(c.margemLucroRevenda);
    const __int128 adicional = k.amount(c.valorAdicional), revendaAtual = k.amount(c.precoRevenda);
    // Leaves before any arithmetic when an input could not be converted, since such an input was
    // read as 0.
    if (k.estourou)
        return std::nullopt;
    const __int128 cem = 100 * kMilionesimosFormacao;
    const __int128 vlFrete = k.pct(custo, frete);
    const __int128 vlIpi = k.pct(custo, ipi);
    const __int128 vlCreditoIcms = k.pct(custo + vlIpi, credito);
    const __int128 custoInicial = custo + vlFrete + vlIpi - vlCreditoIcms;

    // A percentage of 100 or more taken inside the price leaves none.
    const auto dentro = [&](__int128 valor, __int128 percentual,
                            const char* campo) -> std::optional<__int128> {
        if (percentual >= cem) {
            if (recusa)
                *recusa = campo;
            return std::nullopt;
        }
        return ContaFormacao::CortarPorDentro(valor, cem - percentual);
    };
    __int128 venda = ContaFormacao::Cortar(custoInicial);
    if (operacional > 0) {
        // On a refusal the return names the inner type explicitly. A plain std::nullopt would
        // empty the outer optional and send the caller to the doubles.
        const auto v = dentro(venda, operacional, "% Operacional");
        if (!v)
            return std::optional<PrecosFormados>();
        venda = *v;
    }
    // Taken before the commission step changes venda, as in EspecialEmDouble.
    const __int128 vlOperacional = k.pct(venda, comissao);
    if (comissao > 0) {
        const auto v = dentro(venda + k.pct(vlOperacional, comissao), comissao, "% Comissão");
        if (!v)
            return std::optional<PrecosFormados>();
        venda = *v;
    }
    const __int128 vlComissao = k.pct(venda, comissao);
    if (debito > 0) {
        const auto v =
            dentro(venda + k.pct(vlOperacional + vlComissao + vlFrete, debito), debito, "Débito Icms");
        if (!v)
            return std::optional<PrecosFormados>();
        venda = *v;
    }
    const __int128 vlDebitoIcms = k.pct(venda, debito);
    if (impostos > 0) {
        const auto v = dentro(venda + k.pct(vlOperacional + vlComissao + vlFrete + vlDebitoIcms, impostos),
                              impostos, "Impostos");
        if (!v)
            return std::optional<PrecosFormados>();
        venda = *v;
    }

    // The percentages are summed exactly: margins and costs that take up the whole price leave no
    // room for the margin inside it (in doubles 100 − 67,74 − 32,26 came out a hair above 0 and
    // the price divided by it was beyond any figure).
    __int128 precoVenda = venda, precoRevenda = revendaAtual;
    const __int128 soma = impostos + debito + comissao + operacional;
    if (soma == 0) {
        precoVenda = ContaFormacao::Cortar(k.add(custoInicial + k.pct(custoInicial, margem), adicional));
    } else if (const __int128 den = cem - margem - soma; den > 0) {
        precoVenda = k.CortarDentroMais(custoInicial, den, adicional);
    } else {
        // The margins cannot be taken inside the price: they go over the price reached so far.
        precoRevenda = ContaFormacao::Cortar(venda + k.pct(venda, margemRevenda));
        precoVenda = ContaFormacao::Cortar(venda + k.pct(venda, margem));
    }
    // Replaces the resale price set above except when soma is positive and the resale margin finds
    // no room.
    if (soma > 0) {
        if (const __int128 denRevenda = cem - margemRevenda - soma; denRevenda > 0)
            precoRevenda = k.CortarDentroMais(custoInicial, denRevenda, adicional);
    } else {
        precoRevenda =
            ContaFormacao::Cortar(k.add(custoInicial + k.pct(custoInicial, margemRevenda), adicional));
    }
    // Catches overflows from the steps above, whose figures must not reach Preco.
    if (k.estourou)
        return std::nullopt;
    return std::optional<PrecosFormados>(PrecosFormados{.precoVenda = ContaFormacao::Preco(precoVenda),
                                                        .precoRevenda = ContaFormacao::Preco(precoRevenda)});
}

// Same order of steps as PadraoEmDouble. This calculation has no refusal, so an empty result only
// means that the figures did not fit.
std::optional<PrecosFormados> PadraoExato(const CamposFormacao& c)
{
    ContaFormacao k;
    __int128 base = k.amount(c.precoCusto);
    const __int128 adicional = k.amount(c.valorAdicional), revendaAtual = k.amount(c.precoRevenda);
    const __int128 operacional = k.percent(c.custoOperacional), frete = k.percent(c.custoFrete),
                   comissao = k.percent(c.comissaoProduto), credito = k.percent(c.creditoIcms),
                   debito = k.percent(c.debitoIcms), impostos = k.percent(c.impostos), ipi = k.percent(c.ipi),
                   margem = k.percent(c.margemLucro), margemRevenda = k.percent(c.margemLucroRevenda);
    const auto soma = [&](__int128 p) {
        if (p > 0)
            base = k.add(base, k.pct(base, p));
    };
    soma(operacional);
    soma(frete);
    soma(comissao);
    if (credito > 0)
        base = base - k.pct(base, credito);
    soma(debito);
    soma(impostos);
    soma(ipi);

    __int128 precoRevenda = revendaAtual;
    if (margemRevenda > 0)
        precoRevenda = k.add(ContaFormacao::Cortar(k.add(base, k.pct(base, margemRevenda))), adicional);
    // base turns from cost into sale price here, so the resale price must already have been taken
    // from it.
    if (margem > 0)
        base = ContaFormacao::Cortar(k.add(base, k.pct(base, margem)));
    const __int128 precoVenda = k.add(base, adicional);
    // One test at the end is enough, because the flag also keeps failures from reading the inputs.
    if (k.estourou)
        return std::nullopt;
    return PrecosFormados{.precoVenda = ContaFormacao::Preco(precoVenda),
                          .precoRevenda = ContaFormacao::Preco(precoRevenda)};
}

} // namespace

std::optional<PrecosFormados> CalcularPrecoEspecial(const CamposFormacao& c, QString* recusa)
{
    // Tests only the outer optional, so a refusal from the exact form is returned as it is and not
    // tried again in doubles.
    if (const auto exato = EspecialExato(c, recusa))
        return *exato;
    return EspecialEmDouble(c, recusa);
}

PrecosFormados CalcularPrecoPadrao(const CamposFormacao& c)
{
    if (const auto exato = PadraoExato(c))
        return *exato;
    return PadraoEmDouble(c);
}

// Fixed text that nothing ties to the code: when a step of the special calculation changes, the
// matching line has to be edited by hand.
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

// A failed query and a missing row both give an empty result, and the caller cannot tell them
// apart. With `travado` the row lock lasts until the transaction ends, so the call belongs inside
// one.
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
    // Each field asked for below has to appear in the select list above.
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

// Both columns are written even when the calculation merely carried the current resale price
// through. That value should therefore come from a locked read, or a newer price could be
// overwritten with the old one.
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
            // `formar` is not called when no fields were read; the result is then false, with no
            // message from this function.
            return campos && formar(*campos);
        });
    } catch (const SqlError& erro) {
        // Shown out here, after the transaction call has been left, so the row is not held locked
        // while the user reads it.
        MostrarMensagem(NomeUsuario + ", nenhum preço foi alterado: " + erro.message(), "Atenção", "ERRO",
                        {.cor = Vermelho});
        return false;
    }
}
