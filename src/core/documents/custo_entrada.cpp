#include "core/documents/custo_entrada.h"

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

namespace {

double CampoCusto(Dataset& ds, const char* nome)
{
    Field* f = ds.findField(nome);
    return f ? f->asFloat() : 0;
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
    const double frete = CampoCusto(cabecalho, "Frete"),
                 acrescimoTotal = CampoCusto(cabecalho, "AcrescimoTotal"),
                 importacao = CampoCusto(cabecalho, "importacao"),
                 descontoTotal = CampoCusto(cabecalho, "DescontoTotal");
    const QString numero = TextoCampo(cabecalho, "Numero"), empresa = TextoCampo(cabecalho, "Empresa");
    const QString tabelaItens = TabelaDoSql(item.sql());

    double S = 0;
    if (frete > 0 || acrescimoTotal > 0 || importacao > 0 || descontoTotal > 0)
        S = Cur4(SomaSql(tabelaItens, "coalesce(total,0)",
                         "where Numero=" + ColocarAspas(numero) + " and empresa=" + ColocarAspas(empresa) +
                             " and tipo<>'R'"));

    const double icms = CampoCusto(item, "icms"), precoVenda = CampoCusto(item, "PrecoVenda"),
                 qtde = CampoCusto(item, "qtde"), qtdeRel = CampoCusto(item, "qtderelacionada"),
                 vlDesconto = CampoCusto(item, "vldesconto"), vlAcrescimo = CampoCusto(item, "vlacrescimo"),
                 ipi = CampoCusto(item, "IPI"), total = CampoCusto(item, "Total"),
                 mvaItem = CampoCusto(item, "mva"), reducaoSt = CampoCusto(item, "reducaoicmssubstituicao"),
                 icmsSt = CampoCusto(item, "IcmsSubstituicao");
    const QString codigo = TextoCampo(item, "codigo"), empresaItem = TextoCampo(item, "empresa");
    const double taxaPis = TextoParaValor(pis), taxaCofins = TextoParaValor(cofins);

    double dif = 0;
    if (icms > 0 &&
        BuscarCampo2("estoque", rede, "codigo;empresa", codigo + ";" + empresaItem, "dificmscusto") == "T") {
        const QString sigla = BuscarCampo("empresa", rede, "descricao", empresa, "siglaestado").trimmed();
        const double icmsVenda =
            sigla.isEmpty()
                ? 0
                : TextoParaValor(BuscarCampo("estado", rede, "codigo", sigla, "icmsvenda").replace('.', ','));
        if (icmsVenda > 0 && icmsVenda > icms)
            dif = (icmsVenda - icms) * precoVenda / 100;
    }

    const bool umaLinha = item.recordCount() == 1;
    double custo = 0;
    if (mva > 0) {
        const double q = qtdeRel > 0 ? qtde * qtdeRel : qtde;
        if (q <= 0) {
            // No quantity, no unit: dividing by it would store an infinite or absurd cost.
            RecusarSemQuantidade(item);
            return 0;
        }
        double D = 0, P = 0;
        if (qtdeRel > 0) {
            D = Cur4(vlDesconto / q);
            P = Cur4((precoVenda - D) * ipi / 100 / q);
        } else {
            D = Cur4(vlDesconto / qtde);
            P = Cur4((precoVenda - D) * ipi / 100);
        }
        double u = total / q;
        u = u + u * mvaItem;
        u = u - reducaoSt * u / 100;
        const double stU = icmsSt * u / 100 - (total / q) * icms / 100;
        const double p = S > 0 ? Cur4((stU > 0 ? stU : total) / S * 100) : 0;
        const auto parte = [&](double valor) {
            if (valor <= 0)
                return 0.0;
            return umaLinha ? Cur4(valor / q) : Cur4(Cur4(valor * p / 100) / q);
        };
        const double soma = total / q + stU + parte(frete) + parte(acrescimoTotal) + parte(importacao) + P +
                            vlAcrescimo + (precoVenda - D) * taxaPis / 100 +
                            (precoVenda - D) * taxaCofins / 100;
        if (stU >= 1)
            custo = q * stU > 0 ? soma - descontoTotal / q / stU : 0;
        else
            custo = soma - descontoTotal / q;
    } else {
        const double Q = quantidade;
        if (precoVenda > 0 && (qtde <= 0 || (Q <= 0 && (frete > 0 || acrescimoTotal > 0 || importacao > 0 ||
                                                        descontoTotal > 0)))) {
            RecusarSemQuantidade(item);
            return 0;
        }
        const auto parte = [&](double valor) {
            if (valor <= 0)
                return 0.0;
            if (umaLinha)
                return Cur4(valor / Q);
            const double p = S > 0 ? Cur4(total / S * 100) : 0;
            return Cur4(Cur4(valor * p / 100) / Q);
        };
        if (precoVenda > 0) {
            double Pu, D, P;
            const double k = qtdeRel > 0 ? qtdeRel : 1;
            if (qtdeRel > 0) {
                Pu = Cur4(precoVenda / qtdeRel);
                D = Cur4(vlDesconto / (qtde * qtdeRel));
                P = Cur4((vlAcrescimo / qtde + Pu - D) * ipi / 100 / (qtde * qtdeRel));
            } else {
                Pu = Cur4(precoVenda);
                D = Cur4(vlDesconto / qtde);
                P = Cur4((vlAcrescimo / qtde + Pu - D) * ipi / 100);
            }
            const double soma = Pu - D + P + vlAcrescimo / (qtde * k) + parte(frete) + parte(acrescimoTotal) +
                                parte(importacao) + Pu * taxaPis / 100 + Pu * taxaCofins / 100 +
                                Pu * icmsSt / 100 - parte(descontoTotal);
            custo = (comProtecao && !std::isfinite(soma)) ? 0 : soma;
        }
    }
    return dif > 0 ? custo + dif : custo;
}
