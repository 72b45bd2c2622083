/*
 * Works out a product's prices and margins and applies the rules that follow when one of them is
 * typed. DigitarPreco converts the text and hands a copy of the prices to Aplicar, which checks
 * the user's rights, may ask about the margin, sets the field and runs the rules of the fields it
 * affects. The copy replaces the caller's prices only if no step refuses, so a refusal changes
 * nothing. The arithmetic is done in exact millionths, with a fallback to doubles for figures too
 * large for that.
 */
#include "products/record/precos_margens.h"

#include "core/business/dinheiro.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"

#include <QLocale>
#include <cmath>

namespace {

// Prices and percentages up to a million millions fit in millionths; a figure beyond (none a shop
// types, but a typed text can hold one) is worked on as the double it is.
bool CabeEmMilionesimos(std::initializer_list<double> valores)
{
    // A figure below 1e12 stays below 1e18 in millionths, within the 64-bit range of about 9.2e18.
    // Infinities and NaN are sent to the double path as well.
    for (const double v : valores)
        if (!std::isfinite(v) || std::abs(v) >= 1e12)
            return false;
    return true;
}

Dinheiro Exato(double v)
{
    return Dinheiro::deDouble(v);
}

} // namespace

// The prices and percentages are taken to the nearest millionth, as their columns hold them, and
// worked on exactly: a price whose exact value ends in a half cent (12,35 + 30 % = 16,055) goes up,
// where the double of it lies just below the half and went down.
double PrecoVendaPelaMargem(double precoCompra, double precoCusto, double margem, double ipi, bool lucroIpi)
{
    if (!CabeEmMilionesimos({precoCompra, precoCusto, margem, ipi})) {
        const double base = std::max(precoCompra, precoCusto);
        return Arredondar2(base / 100 * margem + base + (lucroIpi ? margem * ipi / 100 : 0));
    }
    // The margin is applied to the larger of the two prices: with a purchase price of 10 and a
    // cost of 12, the base is 12.
    const qint64 base = Exato(std::max(precoCompra, precoCusto)).milionesimos();
    const qint64 m = Exato(margem).milionesimos();
    // base × (100 + M) + M × I in millionths of millionths: the price is its hundredth.
    __int128 n = __int128(base) * (100 * Dinheiro::kEscala + m);
    // The tax is an amount of money here, and the margin is taken on it too: a margin of 30 with a
    // tax of 10 adds 3,00 to the price.
    if (lucroIpi)
        n += __int128(m) * Exato(ipi).milionesimos();
    // Dividing by the scale twice leaves base × (100 + M), which is already the price in cents.
    // For 12,35 and 30 %: 12,35 × 130 = 1605,5, rounded up to 1606 cents, or 16,06.
    return Dinheiro::deCentavos(DividirMeioAcima(n, __int128(Dinheiro::kEscala) * Dinheiro::kEscala))
        .paraDouble();
}

// Percentage by which the price exceeds the reference: 15 over 12 gives 25. A reference of zero or
// less has no margin and gives no value, so callers that dereference the result must first make
// sure the reference is positive.
std::optional<double> MargemSobrePreco(double preco, double referencia)
{
    if (referencia <= 0)
        return std::nullopt;
    if (!CabeEmMilionesimos({preco, referencia}))
        return Arredondar2((preco * 100 - referencia * 100) / referencia);
    const Dinheiro q = Exato(referencia);
    return RazaoMeioAcima(Exato(preco) - q, Dinheiro::deInteiro(100), q, 2).paraDouble();
}

namespace {

// valor + valor × percentual ÷ 100, to the millionth.
double MaisPercentual(double valor, double percentual)
{
    // Here the result is the plain double, not rounded to the millionth.
    if (!CabeEmMilionesimos({valor, percentual}))
        return valor * (percentual / 100 + 1);
    return RazaoMeioAcima(Exato(valor), Dinheiro::deInteiro(100) + Exato(percentual),
                          Dinheiro::deInteiro(100), 6)
        .paraDouble();
}

} // namespace

double PrecoRevendaPelaMargem(double precoCusto, double margemRevenda)
{
    return MaisPercentual(precoCusto, margemRevenda);
}

// No value means that no minimum is set up, which differs from a minimum of 0: the caller then
// keeps the one it has. With a cost of 10 and 20 %, the minimum is 12.
std::optional<double> PrecoMinimoPeloCusto(double precoCusto, double percentualMenorPreco)
{
    if (percentualMenorPreco <= 0)
        return std::nullopt;
    return MaisPercentual(precoCusto, percentualMenorPreco);
}

QString MargemReal(double precoVenda, double precoCusto)
{
    // (sale ÷ cost − 1) × 100 is the sale's margin over the cost.
    const auto margem = MargemSobrePreco(precoVenda, precoCusto);
    if (!margem)
        return {};
    // Brazilian format with two decimals, so 15 over 10 shows "50,00"; without a positive cost the
    // text is blank.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(*margem, 'f', 2);
}

namespace {

bool Perguntar(const QString& texto)
{
    // Any answer other than "SIM" counts as no, and the margin then stays as it was.
    return MostrarMensagem(NomeUsuario + texto, "Atenção", "?", {.codigo = 1234, .cor = Amarelo}) == "SIM";
}

bool PerguntarMargem()
{
    return Perguntar(", deseja que recalcule o valor da margem de lucro ? ");
}
bool PerguntarMargemRevenda()
{
    return Perguntar(", deseja que recalcule o valor da margem de lucro da revenda ? ");
}

// Typing a price while editing needs every listed right; a new row needs none.
bool PodeDigitar(const ContextoPrecos& contexto, std::initializer_list<const char*> direitos)
{
    if (!contexto.editando)
        return true;
    // Stops at the first missing right, so the user sees one message even when several are
    // missing.
    for (const char* direito : direitos) {
        if (!TemDireito(direito, false)) {
            MostrarMensagem(NomeUsuario + " você não tem direito a alterar esse campo !!!", "Atenção", "OK",
                            {.cor = Vermelho, .foco = contexto.caixaDigitada});
            return false;
        }
    }
    return true;
}

// The rules that run whenever a field gets a new value, typed or set by another rule.
// Each returns false for a refused value.
bool AoMudarCusto(PrecosProduto& p, const ContextoPrecos& contexto)
{
    // Without a configured percentage the minimum price is left alone, so a typed one survives a
    // change of cost.
    if (const auto minimo = PrecoMinimoPeloCusto(p.precoCusto, contexto.percentualMenorPreco))
        p.precoMinimo = *minimo;
    return true;
}

bool AoMudarVenda(const PrecosProduto& p, const ContextoPrecos& contexto)
{
    if (p.precoVenda < 0) {
        MostrarMensagem("Não são permitidos valores negativos !!!", "Atenção", "ERRO",
                        {.cor = Vermelho, .foco = contexto.caixaVenda});
        return false;
    }
    return true;
}

bool AoMudarCompra(PrecosProduto& p, const ContextoPrecos& contexto)
{
    // A product with no cost yet takes the purchase price as its cost. The cost's own rule has to
    // be called by hand, so that the minimum price follows: a purchase price of 10 with 20 % gives
    // a cost of 10 and a minimum of 12.
    if (p.precoCusto == 0 && p.precoCompra > 0) {
        p.precoCusto = p.precoCompra;
        AoMudarCusto(p, contexto);
    }
    // Runs after the cost was filled in, because the sale price uses it. Only a new product is
    // priced from its margin this way; on an existing one the sale price does not move when the
    // purchase price is typed.
    if (contexto.inserindo && p.margemLucro > 0 && p.precoCompra > 0) {
        p.precoVenda =
            PrecoVendaPelaMargem(p.precoCompra, p.precoCusto, p.margemLucro, p.ipi, contexto.lucroIpi);
        return AoMudarVenda(p, contexto);
    }
    return true;
}

void AoMudarRevenda(PrecosProduto& p)
{
    // The test guarantees a positive reference, cost first and purchase price otherwise, so the
    // margin has a value to dereference. It comes before the question, so the user is not asked
    // when no margin can be worked out.
    if (p.precoRevenda > 0 && (p.precoCusto > 0 || p.precoCompra > 0) && PerguntarMargemRevenda())
        p.margemLucroRevenda =
            *MargemSobrePreco(p.precoRevenda, p.precoCusto > 0 ? p.precoCusto : p.precoCompra);
}

bool AoMudarPromocao(const PrecosProduto& p, const ContextoPrecos& contexto)
{
    if (p.precoPromocao < 0) {
        MostrarMensagem(NomeUsuario + " não são permitidos valores negativos !!!", "Atenção", "ERRO",
                        {.cor = Vermelho, .foco = contexto.caixaPromocao});
        return false;
    }
    return true;
}

// Works directly on `p` and may return false after changing it, for instance with a negative sale
// price already stored; the caller must then discard `p`.
bool Aplicar(PrecosProduto& p, CampoPreco campo, double v, const ContextoPrecos& contexto)
{
    switch (campo) {
    case CampoPreco::PRECOCOMPRA:
        if (!PodeDigitar(contexto, {"EstAlterarPreco"}))
            return false;
        // Must come before the assignment below: `p.precoCompra` is still the old price, so the
        // question appears only when one purchase price replaces another, while the margin is
        // worked out against the new one.
        if (v > 0 && p.precoVenda > 0 && p.precoCompra > 0 && PerguntarMargem())
            p.margemLucro = *MargemSobrePreco(p.precoVenda, v);
        p.precoCompra = v;
        p.alterados.insert("PRECOCOMPRA");
        return AoMudarCompra(p, contexto);
    case CampoPreco::PRECOCUSTO:
        if (!PodeDigitar(contexto, {"EstAlterarPreco", "estalterarprecocusto"}))
            return false;
        if (v > 0 && p.precoVenda > 0 && p.precoCusto > 0 && PerguntarMargem())
            p.margemLucro = *MargemSobrePreco(p.precoVenda, v);
        // The previous cost is remembered before it is overwritten. Typing the same cost again, or
        // 0, keeps the one remembered earlier.
        if (v != p.precoCusto && v != 0)
            p.precoCustoAntigo = p.precoCusto;
        p.precoCusto = v;
        p.alterados.insert("PRECOCUSTO");
        return AoMudarCusto(p, contexto);
    case CampoPreco::PRECOVENDA:
        if (!PodeDigitar(contexto, {"EstAlterarPreco"}))
            return false;
        if (v > 0) {
            // The margin is measured against the cost, or the purchase price when there is no
            // cost. A sale price of 15 over a cost of 12 gives a margin of 25 if the user agrees.
            if ((p.precoCusto > 0 || p.precoCompra > 0) && PerguntarMargem())
                p.margemLucro = *MargemSobrePreco(v, p.precoCusto > 0 ? p.precoCusto : p.precoCompra);
            if (v != p.precoVenda)
                p.precoVendaAntigo = p.precoVenda;
        }
        p.precoVenda = v;
        p.alterados.insert("PRECOVENDA");
        return AoMudarVenda(p, contexto);
    case CampoPreco::PRECOREVENDA:
        if (!PodeDigitar(contexto, {"EstAlterarPreco"}))
            return false;
        p.precoRevenda = v;
        p.alterados.insert("PRECOREVENDA");
        AoMudarRevenda(p);
        return true;
    case CampoPreco::PRECOPROMOCAO:
        if (!PodeDigitar(contexto, {"EstAlterarPreco"}))
            return false;
        p.precoPromocao = v;
        p.alterados.insert("PRECOPROMOCAO");
        return AoMudarPromocao(p, contexto);
    case CampoPreco::PRECOPROMOCAOREVENDA:
        if (!PodeDigitar(contexto, {"EstAlterarPreco"}))
            return false;
        p.precoPromocaoRevenda = v;
        p.alterados.insert("PRECOPROMOCAOREVENDA");
        return true;
    case CampoPreco::PRECOMINIMO:
        p.precoMinimo = v;
        p.alterados.insert("PRECOMINIMO");
        return true;
    case CampoPreco::CUSTOMEDIO:
        if (!PodeDigitar(contexto, {"EstAlterarPreco", "estalterarcustomedio"}))
            return false;
        p.custoMedio = v;
        p.alterados.insert("CUSTOMEDIO");
        return true;
    case CampoPreco::MARGEMLUCRO:
        p.margemLucro = v;
        // Only the complement tab shows the sale price beside the margin; elsewhere the price
        // the user sees must not move under them.
        if (v > 0 && p.precoCusto > 0 && contexto.abaComplemento) {
            p.precoVenda = PrecoVendaPelaMargem(p.precoCompra, p.precoCusto, v, p.ipi, contexto.lucroIpi);
            return AoMudarVenda(p, contexto);
        }
        return true;
    case CampoPreco::MARGEMLUCROREVENDA:
        p.margemLucroRevenda = v;
        if (v > 0 && p.precoCusto > 0) {
            // The new resale price goes through its own rule, so the user may be asked to
            // recalculate the margin just typed; a yes replaces it with the one worked out from
            // the price.
            p.precoRevenda = PrecoRevendaPelaMargem(p.precoCusto, v);
            AoMudarRevenda(p);
        }
        return true;
    case CampoPreco::COMISSAOPRODUTO:
        // A percentage and a fixed amount exclude each other: a positive value in one clears the
        // other. Typing 0 leaves the other as it is, so both can be 0.
        if (v > 0)
            p.comissaoValorProduto = 0;
        p.comissaoProduto = v;
        return true;
    case CampoPreco::COMISSAOVALORPRODUTO:
        if (v > 0)
            p.comissaoProduto = 0;
        p.comissaoValorProduto = v;
        return true;
    }
    // Reached only by a value that matches no case above; it is refused like a failed rule.
    return false;
}

} // namespace

bool DigitarPreco(PrecosProduto& precos, CampoPreco campo, const QString& digitado,
                  const ContextoPrecos& contexto)
{
    // The rules change several fields as they go, so they work on this copy; the caller's prices,
    // including the change flags and remembered old prices, are replaced together or not at all.
    PrecosProduto novo = precos;
    if (!Aplicar(novo, campo, TextoParaValor(digitado), contexto))
        return false;
    precos = std::move(novo);
    return true;
}
