#include "core/documents/custo_entrada.h"

#include "core/business/dinheiro.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/table_numbers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <cfenv>
#include <cmath>

double Cur4(double valor)
{
    // The value is first fixed at 8 places, so a binary 1.23455 does not fall below its half.
    const double escalado = std::round(valor * 1e8) / 1e4;
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(escalado);
    std::fesetround(modo);
    return r / 1e4;
}

Dinheiro Cur4Razao(Dinheiro valor, Dinheiro numerador, Dinheiro denominador)
{
    if (denominador.zero())
        return Dinheiro();
    // In units of 0,0001: v·n / (d·100), each of them counted in millionths.
    return Dinheiro::deMilionesimos(DividirMeioPar(__int128(valor.milionesimos()) * numerador.milionesimos(),
                                                   __int128(denominador.milionesimos()) * 100) *
                                    100);
}

namespace {

// The cost is worked out in exact decimals: a figure the routine fixes at four places (a unit
// discount, a share of the freight) is the exact quotient rounded once, ties to even, and the
// terms between them are held to the millionth, so a cost never carries the binary fraction a
// double holds for it (5 × 7,6 % is 0,38, not 0,37999...).
const Dinheiro CustoUm = Dinheiro::deInteiro(1);
const Dinheiro CustoCem = Dinheiro::deInteiro(100);

Dinheiro CustoV(double valor)
{
    return Dinheiro::deDouble(valor);
}

Dinheiro CustoCampo(Dataset& ds, const char* nome)
{
    Field* f = ds.findField(nome);
    return f ? CustoV(f->asFloat()) : Dinheiro();
}

// valor × numerador ÷ denominador to the millionth (0 for a zero denominator).
Dinheiro CustoRazao(Dinheiro valor, Dinheiro numerador, Dinheiro denominador)
{
    return RazaoMeioAcima(valor, numerador, denominador, 6);
}

Dinheiro CustoQuatro(Dinheiro x)
{
    return Cur4Razao(x, CustoUm, CustoUm);
}

bool RecusarSemQuantidade(Dataset& item)
{
    MostrarMensagem(NomeUsuario + ", o item [" + TextoCampo(item, "codigo") +
                        "] está sem quantidade, não é possível calcular o seu custo unitário !!!",
                    "Atenção", "OK", {.cor = Vermelho});
    return false;
}

} // namespace

double CustoUnitarioEntrada(Dataset& cabecalho, Dataset& item, bool comProtecao, double quantidade,
                            double mva, const QString& pis, const QString& cofins)
{
    Connection* rede = ConexaoRede();
    const Dinheiro frete = CustoCampo(cabecalho, "Frete"),
                   acrescimoTotal = CustoCampo(cabecalho, "AcrescimoTotal"),
                   importacao = CustoCampo(cabecalho, "importacao"),
                   descontoTotal = CustoCampo(cabecalho, "DescontoTotal");
    const QString numero = TextoCampo(cabecalho, "Numero"), empresa = TextoCampo(cabecalho, "Empresa");
    const QString tabelaItens = TabelaDoSql(item.sql());

    Dinheiro S;
    if (frete.positivo() || acrescimoTotal.positivo() || importacao.positivo() || descontoTotal.positivo())
        S = CustoQuatro(CustoV(SomaSql(tabelaItens, "coalesce(total,0)",
                                       "where Numero=" + ColocarAspas(numero) +
                                           " and empresa=" + ColocarAspas(empresa) + " and tipo<>'R'")));

    const Dinheiro icms = CustoCampo(item, "icms"), precoVenda = CustoCampo(item, "PrecoVenda"),
                   qtde = CustoCampo(item, "qtde"), qtdeRel = CustoCampo(item, "qtderelacionada"),
                   vlDesconto = CustoCampo(item, "vldesconto"), vlAcrescimo = CustoCampo(item, "vlacrescimo"),
                   ipi = CustoCampo(item, "IPI"), total = CustoCampo(item, "Total"),
                   mvaItem = CustoCampo(item, "mva"), reducaoSt = CustoCampo(item, "reducaoicmssubstituicao"),
                   icmsSt = CustoCampo(item, "IcmsSubstituicao");
    const QString codigo = TextoCampo(item, "codigo"), empresaItem = TextoCampo(item, "empresa");
    const Dinheiro taxaPis = CustoV(TextoParaValor(pis)), taxaCofins = CustoV(TextoParaValor(cofins));

    Dinheiro dif;
    if (icms.positivo() &&
        BuscarCampo2("estoque", rede, "codigo;empresa", codigo + ";" + empresaItem, "dificmscusto") == "T") {
        const QString sigla = BuscarCampo("empresa", rede, "descricao", empresa, "siglaestado").trimmed();
        const Dinheiro icmsVenda =
            sigla.isEmpty()
                ? Dinheiro()
                : CustoV(TextoParaValor(
                      BuscarCampo("estado", rede, "codigo", sigla, "icmsvenda").replace('.', ',')));
        if (icmsVenda.positivo() && icmsVenda > icms)
            dif = CustoRazao(icmsVenda - icms, precoVenda, CustoCem);
    }

    const bool umaLinha = item.recordCount() == 1;
    Dinheiro custo;
    if (mva > 0) {
        const Dinheiro q = qtdeRel.positivo() ? qtde * qtdeRel : qtde;
        if (!q.positivo()) {
            // No quantity, no unit: dividing by it would store an infinite or absurd cost.
            RecusarSemQuantidade(item);
            return 0;
        }
        Dinheiro D, P;
        if (qtdeRel.positivo()) {
            D = Cur4Razao(vlDesconto, CustoUm, q);
            P = Cur4Razao(precoVenda - D, ipi, CustoCem * q);
        } else {
            D = Cur4Razao(vlDesconto, CustoUm, qtde);
            P = Cur4Razao(precoVenda - D, ipi, CustoCem);
        }
        const Dinheiro porUnidade = CustoRazao(total, CustoUm, q);
        Dinheiro u = porUnidade;
        u = u + u * mvaItem;
        u = u - CustoRazao(reducaoSt, u, CustoCem);
        const Dinheiro stU = CustoRazao(icmsSt, u, CustoCem) - CustoRazao(porUnidade, icms, CustoCem);
        const Dinheiro p = S.positivo() ? Cur4Razao(stU.positivo() ? stU : total, CustoCem, S) : Dinheiro();
        const auto parte = [&](Dinheiro valor) {
            if (!valor.positivo())
                return Dinheiro();
            return umaLinha ? Cur4Razao(valor, CustoUm, q)
                            : Cur4Razao(Cur4Razao(valor, p, CustoCem), CustoUm, q);
        };
        const Dinheiro soma = porUnidade + stU + parte(frete) + parte(acrescimoTotal) + parte(importacao) +
                              P + vlAcrescimo + CustoRazao(precoVenda - D, taxaPis, CustoCem) +
                              CustoRazao(precoVenda - D, taxaCofins, CustoCem);
        if (stU >= CustoUm)
            custo = (q * stU).positivo() ? soma - CustoRazao(descontoTotal, CustoUm, q * stU) : Dinheiro();
        else
            custo = soma - CustoRazao(descontoTotal, CustoUm, q);
    } else {
        const Dinheiro Q = CustoV(quantidade);
        if (precoVenda.positivo() &&
            (!qtde.positivo() || (!Q.positivo() && (frete.positivo() || acrescimoTotal.positivo() ||
                                                    importacao.positivo() || descontoTotal.positivo())))) {
            RecusarSemQuantidade(item);
            return 0;
        }
        const auto parte = [&](Dinheiro valor) {
            if (!valor.positivo())
                return Dinheiro();
            if (umaLinha)
                return Cur4Razao(valor, CustoUm, Q);
            const Dinheiro p = S.positivo() ? Cur4Razao(total, CustoCem, S) : Dinheiro();
            return Cur4Razao(Cur4Razao(valor, p, CustoCem), CustoUm, Q);
        };
        if (precoVenda.positivo()) {
            Dinheiro Pu, D, P;
            const Dinheiro k = qtdeRel.positivo() ? qtdeRel : CustoUm;
            if (qtdeRel.positivo()) {
                Pu = Cur4Razao(precoVenda, CustoUm, qtdeRel);
                D = Cur4Razao(vlDesconto, CustoUm, qtde * qtdeRel);
                P = Cur4Razao(CustoRazao(vlAcrescimo, CustoUm, qtde) + Pu - D, ipi,
                              CustoCem * (qtde * qtdeRel));
            } else {
                Pu = Cur4Razao(precoVenda, CustoUm, CustoUm);
                D = Cur4Razao(vlDesconto, CustoUm, qtde);
                P = Cur4Razao(CustoRazao(vlAcrescimo, CustoUm, qtde) + Pu - D, ipi, CustoCem);
            }
            // Exact decimals cannot overflow at these magnitudes nor divide by nothing (a zero
            // divisor gives 0), so the guard of `comProtecao` has nothing left to catch.
            (void)comProtecao;
            custo = Pu - D + P + CustoRazao(vlAcrescimo, CustoUm, qtde * k) + parte(frete) +
                    parte(acrescimoTotal) + parte(importacao) + CustoRazao(Pu, taxaPis, CustoCem) +
                    CustoRazao(Pu, taxaCofins, CustoCem) + CustoRazao(Pu, icmsSt, CustoCem) -
                    parte(descontoTotal);
        }
    }
    return (dif.positivo() ? custo + dif : custo).paraDouble();
}
