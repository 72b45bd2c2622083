#include "core/documents/impostos_movimento.h"

#include "core/business/dinheiro.h"
#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/documents/pis_cofins.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

bool ImpostosLigado(const QString& valor)
{
    return valor.trimmed().toUpper() == "T";
}

// Table names reach the statements from the callers' own table names; anything that is not a
// plain name is refused rather than placed into SQL.
bool ImpostosNomeTabelaValido(const QString& nome)
{
    static const QRegularExpression simples("^[A-Za-z_][A-Za-z0-9_]*$");
    return simples.match(nome).hasMatch();
}

bool ImpostosTemDigitos(const QString& texto)
{
    static const QRegularExpression digito("[0-9]");
    return texto.contains(digito);
}

// Figures are worked out in exact decimals: a figure whose exact value ends in half a cent
// (18 % of 5,25 is 0,945) rounds as the shop's method says, never by the binary fraction a
// double holds for it (0,94499...).
using Valor = Dinheiro;

Valor V(double valor)
{
    return Valor::deDouble(valor);
}

const Valor Cem = Valor::deInteiro(100);

// x × taxa ÷ 100 to the millionth.
Valor Porcento(Valor x, Valor taxa)
{
    return RazaoMeioAcima(x, taxa, Cem, 6);
}

// x less `reducao` percent of it: x × (100 − reducao) ÷ 100.
Valor Reduzido(Valor x, Valor reducao)
{
    return RazaoMeioAcima(x, Cem - reducao, Cem, 6);
}

// x with the tax inside its own base: x ÷ (100 − taxa) × 100.
Valor ComImpostoDentro(Valor x, Valor taxa)
{
    return RazaoMeioAcima(x, Cem, Cem - taxa, 6);
}

Valor Dois(Valor x)
{
    return x.emCentavos();
}

Valor Quatro(Valor x)
{
    return RazaoMeioAcima(x, Valor::deInteiro(1), Valor::deInteiro(1), 4);
}

Valor Absoluto(Valor x)
{
    return x < Valor() ? Valor() - x : x;
}

// The shop's money rounding: "A" rounds (halves up), anything else cuts, to two places. Read once
// per run: a document's items all round alike.
struct ImpostosArredondamento
{
    bool arredonda = Settings().text("metodoaproximacao") == "A";
    Valor operator()(Valor x) const
    {
        return arredonda ? x.emCentavos() : RazaoTruncada(x, Valor::deInteiro(1), Valor::deInteiro(1), 2);
    }
    // x × taxa ÷ 100 rounded once, by the method.
    Valor porcento(Valor x, Valor taxa) const
    {
        return arredonda ? RazaoMeioAcima(x, taxa, Cem, 2) : RazaoTruncada(x, taxa, Cem, 2);
    }
};

} // namespace

double FiguraIcmsItemNoCentavo(double valor)
{
    return ImpostosArredondamento{}(V(valor)).paraDouble();
}

namespace {

// The header's freight and surcharge are the document's, not each item's: each item's base takes
// its share, in proportion to the item's value: each item but the last its share cut to the cent,
// the last item (by its row) what the cents leave, so the shares add up to the header's figure and
// none is below nothing. Items without value share it evenly. A one-item document carries the
// whole figure.
struct ParteCabecalho
{
    Valor frete, acrescimo;
};

std::vector<Valor> RatearPeloValor(Valor total, std::vector<Valor> pesos)
{
    std::vector<Valor> partes(pesos.size());
    if (pesos.empty())
        return partes;
    Valor soma;
    for (Valor& p : pesos) {
        // An item of negative value (a return within a sale) takes no share.
        p = std::max(p, Valor());
        soma += p;
    }
    if (!soma.positivo()) {
        std::fill(pesos.begin(), pesos.end(), Valor::deInteiro(1));
        soma = Valor::deInteiro(qint64(pesos.size()));
    }
    Valor distribuido;
    for (size_t i = 0; i + 1 < pesos.size(); ++i) {
        partes[i] = RazaoTruncada(total, pesos[i], soma, 2);
        distribuido += partes[i];
    }
    partes.back() = (total - distribuido).emCentavos();
    return partes;
}

// The document's items (recno and value) the header's figures are shared over, in the order of
// their rows.
using ValoresItens = std::vector<std::pair<QString, Valor>>;

QHash<QString, ParteCabecalho> PartesCabecalho(ValoresItens itens, Valor frete, Valor acrescimo)
{
    std::stable_sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) {
        return a.first.toLongLong() < b.first.toLongLong();
    });
    std::vector<Valor> pesos;
    pesos.reserve(itens.size());
    for (const auto& [recno, valor] : itens)
        pesos.push_back(valor);
    const std::vector<Valor> fretes = RatearPeloValor(frete, pesos);
    const std::vector<Valor> acrescimos = RatearPeloValor(acrescimo, pesos);
    QHash<QString, ParteCabecalho> partes;
    for (size_t i = 0; i < itens.size(); ++i)
        partes.insert(itens[i].first, {fretes[i], acrescimos[i]});
    return partes;
}

struct FigurasItem
{
    QString recno;
    bool gravar = false;
    double bc = 0, icms = 0, bcSt = 0, st = 0;
};

std::optional<double> Gravado(const Field& f)
{
    return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
}

// A figure the row already holds needs no writing. The columns keep four decimals: a figure equal
// to the stored one within far less than their last place is the value the server would store
// again. An empty column always takes the figure, zero included.
bool MesmoValor(const std::optional<double>& gravado, double novo)
{
    return gravado && std::fabs(*gravado - novo) < 1e-9;
}

// The columns of the items' read, in the order ItensImpostoLidos takes them.
const QString ColunasItens = QStringLiteral(
    "i.recno,i.codigo,i.empresa,i.tipo,i.sittrib,i.userAltBaseReg,i.Total,i.reducaobase,i.Icms,"
    "i.IcmsSubstituicao,i.Reducaoicmssubstituicao,i.mva,i.vlipi,i.valorfrete,i.valorimportacao,"
    "i.despesaaduaneira,i.pisvpis,i.pisstvpis,i.cofvcofins,i.cofstvcofins,i.ValorBCIcms,i.ValorIcms,"
    "i.ValorBCIcmsST,i.ValorIcmsST,e.codigo as produtoexiste,e.BaseCalculoIcmsFixa,e.tipoproduto");

// The items with their product's fixed base and type: the select of ColunasItens.
QString SqlItensImposto(const QString& tabela, const QString& empresa, const QString& numero,
                        const QString& recno)
{
    const QString onde = !recno.isEmpty() ? " where i.recno=" + ColocarAspas(recno)
                                          : " where i.numero=" + ColocarAspas(numero) +
                                                " and i.empresa=" + ColocarAspas(empresa) +
                                                " and i.tipo<>'R' and i.tipo<>'X'";
    return "select " + ColunasItens + " from " + tabela +
           " i left join estoque e on e.codigo=i.codigo and e.empresa=i.empresa" + onde;
}

// The items of a dataset holding the columns of ColunasItens, the rows `ehItem` accepts. A
// product code held by more than one row of a company counts once: the item keeps the last row
// read.
template <typename Filtro> std::vector<ItemImposto> ItensImpostoLidos(Dataset& ds, Filtro ehItem)
{
    std::vector<ItemImposto> itens;
    // The fields are found once; a document of hundreds of items reads them by position.
    CamposItemImposto campos =
        CamposItemImpostoDe([&ds](const char* nome) { return &ds.fieldByName(QString::fromLatin1(nome)); });
    campos.produto = &ds.fieldByName("produtoexiste");
    campos.baseFixa = &ds.fieldByName("BaseCalculoIcmsFixa");
    campos.tipoProduto = &ds.fieldByName("tipoproduto");
    QHash<QString, size_t> lidos;
    itens.reserve(size_t(ds.recordCount()));
    for (ds.first(); !ds.eof(); ds.next()) {
        if (!ehItem())
            continue;
        ItemImposto i = ItemImpostoDaLinha(campos);
        const auto lido = lidos.constFind(i.recno);
        if (lido != lidos.constEnd()) {
            itens[*lido] = std::move(i);
        } else {
            lidos.insert(i.recno, itens.size());
            itens.push_back(std::move(i));
        }
    }
    return itens;
}

std::vector<ItemImposto> LerItensImposto(const QString& tabela, const QString& empresa, const QString& numero,
                                         const QString& recno)
{
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    if (!AbrirSql(ds, rede, SqlItensImposto(tabela, empresa, numero, recno)))
        return {};
    return ItensImpostoLidos(ds, [] { return true; });
}

// The values of a document's items, for sharing its header's figures when one item is computed.
std::vector<std::pair<QString, Dinheiro>> LerValoresDocumento(const QString& tabela, const QString& empresa,
                                                              const QString& numero)
{
    std::vector<std::pair<QString, Dinheiro>> valores;
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    if (!AbrirSql(ds, rede,
                  "select recno,Total from " + tabela + " where numero=" + ColocarAspas(numero) +
                      " and empresa=" + ColocarAspas(empresa) + " and tipo<>'R' and tipo<>'X'"))
        return valores;
    for (ds.first(); !ds.eof(); ds.next())
        valores.emplace_back(ds.fieldByName("recno").asString(),
                             Dinheiro::deDouble(ds.fieldByName("Total").asFloat()));
    return valores;
}

// The two variants of the computation differ in a handful of places; the rest is one engine.
struct Variante
{
    bool notaFiscal = false;
};

// The nine totals of a run as it works them out, exactly.
struct TotaisExatos
{
    Valor TotalBaseIcms, TotalIcms, TotalBaseIcmsSt, TotalIcmsSt, TotalIpi, TotalPis, TotalCofins, TotalPisSt,
        TotalCofinsSt;
};

class CalculoImpostos
{
public:
    CalculoImpostos(const OpcoesBaseCalculoNFe& o, Variante v, bool estrangeiro,
                    QHash<QString, ParteCabecalho> partes)
        : o_(o), v_(v), estrangeiro_(estrangeiro), partes_(std::move(partes))
    {}

    TotaisExatos t;
    QStringList itensRecusados;
    Valor somaBc, somaIcms, somaBcSt, somaSt;

    FigurasItem calcular(const ItemImposto& item)
    {
        FigurasItem fig;
        fig.recno = item.recno;
        if (item.icms >= 100) {
            // The import gross-up divides by 100 - rate: such a rate is a typing fault, never a
            // figure to store.
            itensRecusados << item.codigo;
            return fig;
        }
        Valor T = V(item.total);
        const Valor RB = V(item.reducaoBase), a = V(item.icms), aST = V(item.icmsSt), rST = V(item.reducaoSt),
                    ipi = V(item.vlIpi), fr = V(item.frete), imp = V(item.importacao);
        const Valor M = V(std::max(item.mva, o_.mvaEstado));
        // This item's share of the header's freight and surcharge.
        const ParteCabecalho parte = partes_.value(item.recno);
        const Valor F = parte.frete, A = parte.acrescimo;
        const double I = o_.importacao;
        const bool codigoSt = CstComSubstituicaoTributaria(item.sitTrib);
        const bool codigoIcms = CstSomaIcmsTotal(item.sitTrib);
        const bool comReducao = RB.positivo();
        Valor BC, ICMS, BCST, ST;

        t.TotalPis += V(item.pis);
        t.TotalPisSt += V(item.pisSt);
        t.TotalCofins += V(item.cofins);
        t.TotalCofinsSt += V(item.cofinsSt);

        if (aST.positivo()) {
            Valor B0;
            if (o_.clienteIdentificado && comReducao && o_.reducaoIcmsCpf)
                B0 = Reduzido(o_.freteNaBase ? fr + T + F : T, RB);
            else
                B0 = o_.freteNaBase ? fr + T + F : T;
            if (rST.positivo()) {
                Valor B = Reduzido(B0, rST) + ipi;
                B = B + B * M;
                if (codigoSt) {
                    t.TotalBaseIcmsSt += B;
                    BCST = B;
                    if (!o_.icmsRetido) {
                        t.TotalIcmsSt = Dois(t.TotalIcmsSt + Porcento(B, aST));
                        ST = RazaoMeioAcima(B, aST, Cem, 2);
                    } else {
                        const Valor proprio = Porcento(T - Porcento(T, RB), a);
                        const Valor v = Absoluto(Dois(Porcento(B, aST) - proprio));
                        t.TotalIcmsSt += v;
                        ST = v;
                    }
                }
            } else {
                Valor B = B0 + ipi;
                B = B + B * M;
                if (codigoSt) {
                    if (v_.notaFiscal) {
                        t.TotalBaseIcmsSt = Quatro(t.TotalBaseIcmsSt + B);
                        BCST = Quatro(B);
                        ST = Porcento(B, aST);
                        t.TotalIcmsSt += ST;
                    } else {
                        BCST = arredondar_(B);
                        ST = arredondar_.porcento(B, aST);
                        t.TotalBaseIcmsSt += BCST;
                        t.TotalIcmsSt += ST;
                    }
                }
                if (o_.icmsRetido && codigoSt) {
                    Valor proprio;
                    if (v_.notaFiscal)
                        proprio = Porcento(o_.freteNaBase ? fr + T + F : T, a);
                    else
                        proprio = o_.freteNaBase ? arredondar_.porcento(Reduzido(fr + T + F, RB), a)
                                                 : arredondar_.porcento(T - Porcento(T, RB), a);
                    t.TotalIcmsSt = Dois(t.TotalIcmsSt - proprio);
                    ST = Dois(ST - proprio);
                }
            }
        }

        auto margem = [&](Valor base, Valor icmsProprio) {
            if (!M.positivo())
                return;
            Valor B = base + base * M;
            B = Reduzido(B, rST);
            if (codigoSt) {
                t.TotalBaseIcmsSt += B;
                t.TotalIcmsSt = Dois(t.TotalIcmsSt + Porcento(B, a) - icmsProprio);
                BCST = B;
                ST = Dois(Porcento(B, a) - icmsProprio);
            }
        };

        // The movement rounds inside each rule; the note only once, at the finishing.
        const auto R = [&](Valor x) { return v_.notaFiscal ? x : arredondar_(x); };
        const auto RP = [&](Valor x, Valor taxa) {
            return v_.notaFiscal ? Porcento(x, taxa) : arredondar_.porcento(x, taxa);
        };
        if (o_.importacaoAlternativa && estrangeiro_) {
            const Valor S = T + fr + ipi + imp + V(item.pis) + V(item.cofins) + V(item.despesa);
            BC = ComImpostoDentro(S, a);
            ICMS = Porcento(BC, a);
            t.TotalBaseIcms += BC;
            t.TotalIcms += ICMS;
            margem(BC, ICMS);
        } else if (imp.positivo()) {
            const Valor base = ComImpostoDentro(T + imp + ipi, a);
            Valor proprio;
            if (codigoIcms) {
                t.TotalBaseIcms += base;
                ICMS = Porcento(base, a);
                t.TotalIcms += ICMS;
                BC = base;
                proprio = ICMS;
            }
            margem(base, proprio);
        } else if (a.positivo()) {
            if (item.temProduto) {
                const Valor BF = V(item.baseFixa);
                if (BF.positivo()) {
                    if (codigoIcms) {
                        const Valor base = o_.freteNaBase ? BF + fr + F : BF;
                        t.TotalBaseIcms = R(t.TotalBaseIcms + base);
                        t.TotalIcms = R(t.TotalIcms + Porcento(base, a));
                        BC = R(base);
                        ICMS = RP(base, a);
                    }
                } else {
                    if (item.tipo == "2") {
                        if (item.tipoProduto == "Consumo" && codigoIcms)
                            T += ipi;
                    } else if (codigoIcms && o_.ipiNaBase && o_.clienteIdentificado) {
                        T += ipi;
                    }
                    if (comReducao && o_.freteNaBase) {
                        if (codigoIcms) {
                            const Valor base = Reduzido(o_.acrescimoNaBase ? fr + T + F + A : fr + T + F, RB);
                            t.TotalBaseIcms = R(t.TotalBaseIcms + base);
                            t.TotalIcms = R(t.TotalIcms + Porcento(base, a));
                            BC = R(base);
                            ICMS = RP(base, a);
                        }
                    } else if (comReducao) {
                        if (codigoIcms) {
                            const Valor base = T - Porcento(T, RB);
                            t.TotalBaseIcms = R(t.TotalBaseIcms + base);
                            t.TotalIcms = R(t.TotalIcms + Porcento(base, a));
                            BC = R(base);
                            ICMS = RP(base, a);
                        }
                    } else if (item.sitTrib.mid(1, 2) != "40") {
                        if (o_.freteNaBase) {
                            if (codigoIcms) {
                                BC = R(fr + T + F);
                                t.TotalBaseIcms += BC;
                                if (o_.acrescimoNaBase) {
                                    t.TotalBaseIcms += A;
                                    BC = R(BC + A);
                                    ICMS = RP(fr + T + F + A, a);
                                    t.TotalIcms += ICMS;
                                } else {
                                    t.TotalIcms = R(t.TotalIcms + Porcento(fr + T + F, a));
                                    ICMS = RP(fr + T + F, a);
                                }
                            }
                        } else if (I == 0 && codigoIcms) {
                            t.TotalBaseIcms += T;
                            BC = T;
                            if (o_.acrescimoNaBase) {
                                t.TotalBaseIcms = R(t.TotalBaseIcms + A);
                                t.TotalIcms = R(t.TotalIcms + Porcento(T + A, a));
                                BC = R(T + A);
                                ICMS = RP(T + A, a);
                            } else {
                                t.TotalBaseIcms = R(t.TotalBaseIcms);
                                BC = R(T);
                                t.TotalIcms = R(t.TotalIcms + Porcento(T, a));
                                ICMS = RP(T, a);
                            }
                        }
                    }
                }
            }
        }

        // Finishing.
        const bool comBase = BC.positivo() || BCST.positivo();
        if (comBase) {
            BC = arredondar_(BC);
            ICMS = arredondar_(ICMS);
            BCST = arredondar_(BCST);
            ST = arredondar_(ST);
            somaBc += BC;
            somaIcms += ICMS;
            somaBcSt += BCST;
            somaSt += ST;
        }
        if (v_.notaFiscal && !comBase)
            return fig;
        fig.gravar = item.userAlt != "S";
        fig.bc = BC.paraDouble();
        fig.icms = ICMS.paraDouble();
        fig.bcSt = BCST.paraDouble();
        fig.st = ST.paraDouble();
        t.TotalIpi += V(item.vlIpi);
        return fig;
    }

    // The run's totals as the callers read them.
    TotaisImpostos totais() const
    {
        TotaisImpostos r;
        r.TotalBaseIcms = t.TotalBaseIcms.paraDouble();
        r.TotalIcms = t.TotalIcms.paraDouble();
        r.TotalBaseIcmsSt = t.TotalBaseIcmsSt.paraDouble();
        r.TotalIcmsSt = t.TotalIcmsSt.paraDouble();
        r.TotalIpi = t.TotalIpi.paraDouble();
        r.TotalPis = t.TotalPis.paraDouble();
        r.TotalCofins = t.TotalCofins.paraDouble();
        r.TotalPisSt = t.TotalPisSt.paraDouble();
        r.TotalCofinsSt = t.TotalCofinsSt.paraDouble();
        r.itensRecusados = itensRecusados;
        return r;
    }

private:
    const OpcoesBaseCalculoNFe& o_;
    Variante v_;
    bool estrangeiro_;
    QHash<QString, ParteCabecalho> partes_;
    const ImpostosArredondamento arredondar_;
};

// Every item's figures in one statement: a table of values joined by recno, so a document of
// hundreds of items costs one round trip instead of one per item (and the server reads one list
// of rows rather than hundreds of unions).
void GravarFigurasItens(const QString& tabela, const std::vector<FigurasItem>& figuras)
{
    QString linhas;
    for (const FigurasItem& f : figuras) {
        if (!f.gravar)
            continue;
        linhas += (linhas.isEmpty() ? "(" : ",(") + ColocarAspas(f.recno) + "," + ValorSql(f.bc) + "," +
                  ValorSql(f.icms) + "," + ValorSql(f.bcSt) + "," + ValorSql(f.st) + ")";
    }
    if (linhas.isEmpty())
        return;
    ExecutaSql("update " + tabela + " d inner join (with v(r,bc,ic,bs,st) as (values " + linhas +
                   ") select * from v) v on d.recno=v.r set d.ValorBCIcms=v.bc,d.ValorIcms=v.ic,"
                   "d.ValorBCIcmsST=v.bs,d.ValorIcmsST=v.st where coalesce(d.useraltbasereg,'')<>'S'",
               ConexaoRede(), true);
}

const QString ColunasCabecalho =
    QStringLiteral("recno,useraltbasereg,ValorBCIcms,ValorIcms,ValorBCIcmsST,ValorIcmsST");

// The condition on the header of a company and number (its columns after `prefixo`), found as the
// field lookups find it: an empty key matches an empty or missing value; both empty find none.
QString OndeCabecalho(const QString& empresa, const QString& numero, const QString& prefixo = {})
{
    if (empresa.isEmpty() && numero.isEmpty())
        return {};
    const auto chave = [&prefixo](const QString& nome, const QString& valor) {
        const QString coluna = prefixo + nome;
        return valor.isEmpty() ? "(" + coluna + "='' or " + coluna + " is null)"
                               : coluna + "=" + ColocarAspas(valor);
    };
    return chave("empresa", empresa) + " and " + chave("numero", numero);
}

// The header's columns of ColunasCabecalho, from the row the dataset stands on, each under its
// name after `prefixo`.
CabecalhoImposto LerCabecalhoImposto(Dataset& ds, const QString& prefixo = {})
{
    CabecalhoImposto c;
    if (ds.isEmpty() || ds.fieldByName(prefixo + "recno").isNull())
        return c;
    c.recno = ds.fieldByName(prefixo + "recno").asString().trimmed();
    // As the writes' own condition reads it: the server's comparison ignores case and trailing blanks.
    QString marca = ds.fieldByName(prefixo + "useraltbasereg").asString();
    while (marca.endsWith(' '))
        marca.chop(1);
    c.digitado = marca.compare("S", Qt::CaseInsensitive) == 0;
    c.bc = Gravado(ds.fieldByName(prefixo + "ValorBCIcms"));
    c.icms = Gravado(ds.fieldByName(prefixo + "ValorIcms"));
    c.bcSt = Gravado(ds.fieldByName(prefixo + "ValorBCIcmsST"));
    c.st = Gravado(ds.fieldByName(prefixo + "ValorIcmsST"));
    return c;
}

CabecalhoImposto BuscarCabecalhoImposto(const QString& tabelaCabecalho, const QString& empresa,
                                        const QString& numero)
{
    const QString onde = OndeCabecalho(empresa, numero);
    if (onde.isEmpty() || !ImpostosNomeTabelaValido(tabelaCabecalho))
        return {};
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    if (!AbrirSql(ds, rede,
                  "select " + ColunasCabecalho + " from " + tabelaCabecalho + " where " + onde +
                      " limit 0,1"))
        return {};
    return LerCabecalhoImposto(ds);
}

bool ParceiroEstrangeiro(const QString& cliente)
{
    const QString pais = BuscarCampo("fornec", ConexaoRede(), "fantasia", cliente, "pais").trimmed();
    return !pais.isEmpty() && pais.toUpper() != "BRASIL";
}

void AvisarAliquotasRecusadas(const TotaisImpostos& t)
{
    if (!t.itensRecusados.isEmpty())
        MostrarMensagem(NomeUsuario + ", a alíquota de ICMS dos produtos [" + t.itensRecusados.join(", ") +
                            "] é de 100% ou mais, os impostos destes itens não foram calculados, corrija a "
                            "alíquota !!!",
                        "Atenção", "OK", {.cor = Vermelho});
}

// The computation of the items read, given the document's header and options.
// `documento` holds the values of all the document's items the header's freight and surcharge are
// shared over, when `itens` is only one of them; empty, they are the items computed.
TotaisImpostos CalcularImpostos(const QString& tabelaDetalhe, const QString& cliente,
                                const std::vector<ItemImposto>& itens, const CabecalhoImposto& cabecalho,
                                const OpcoesBaseCalculoNFe& opcoes, Variante variante,
                                ValoresItens documento = {})
{
    // The partner's country only matters to the alternative import base.
    const bool estrangeiro = opcoes.importacaoAlternativa && ParceiroEstrangeiro(cliente);

    if (documento.empty())
        for (const ItemImposto& item : itens)
            if (!variante.notaFiscal || item.tipo != "R")
                documento.emplace_back(item.recno, V(item.total));
    CalculoImpostos calculo(opcoes, variante, estrangeiro,
                            PartesCabecalho(std::move(documento), V(opcoes.frete), V(opcoes.acrescimo)));
    std::vector<FigurasItem> figuras;
    figuras.reserve(itens.size());
    for (const ItemImposto& item : itens) {
        if (variante.notaFiscal && item.tipo == "R")
            continue;
        FigurasItem fig = calculo.calcular(item);
        // A row that already holds its figures is left alone: a note issued again over the same items,
        // or right after the document's own computation, writes nothing.
        if (fig.gravar && MesmoValor(item.bcGravada, fig.bc) && MesmoValor(item.icmsGravado, fig.icms) &&
            MesmoValor(item.bcStGravada, fig.bcSt) && MesmoValor(item.stGravado, fig.st))
            fig.gravar = false;
        figuras.push_back(fig);
    }
    TotaisImpostos t = calculo.totais();
    // The header's figures: the written items' sums for a note, the totals for the document.
    const bool notaSemItens = variante.notaFiscal && itens.empty();
    const double bcCab = variante.notaFiscal ? calculo.somaBc.paraDouble() : t.TotalBaseIcms;
    const double icmsCab = variante.notaFiscal ? calculo.somaIcms.paraDouble() : t.TotalIcms;
    const double bcStCab = calculo.somaBcSt.paraDouble(), stCab = calculo.somaSt.paraDouble();
    const bool gravarCabecalho = !notaSemItens && !cabecalho.recno.isEmpty() && !cabecalho.digitado &&
                                 !cabecalho.iguais(bcCab, icmsCab, bcStCab, stCab);
    const bool gravarItens =
        std::any_of(figuras.begin(), figuras.end(), [](const FigurasItem& f) { return f.gravar; });
    t.CabecalhoGravado = gravarCabecalho;
    t.ItensGravados = gravarItens;
    if (gravarItens || gravarCabecalho)
        RunInTransaction(*ConexaoRede(), [&] {
            GravarFigurasItens(tabelaDetalhe, figuras);
            if (gravarCabecalho)
                GravarValoresIcms({}, TirarSufixoDet(tabelaDetalhe), "T", {}, cabecalho.recno, bcCab, icmsCab,
                                  bcStCab, stCab);
        });
    if (variante.notaFiscal) {
        t.TotalBaseIcms = std::max(t.TotalBaseIcms, 0.0);
        if (t.TotalBaseIcms == 0)
            t.TotalIcms = 0;
        if (t.TotalBaseIcmsSt == 0)
            t.TotalIcmsSt = 0;
    }
    AvisarAliquotasRecusadas(t);
    return t;
}

} // namespace

QHash<QString, ParteCabecalhoItem> PartesCabecalhoItens(const std::vector<std::pair<QString, double>>& itens,
                                                        double frete, double acrescimo)
{
    ValoresItens valores;
    valores.reserve(itens.size());
    for (const auto& [recno, valor] : itens)
        valores.emplace_back(recno, V(valor));
    QHash<QString, ParteCabecalhoItem> partes;
    const QHash<QString, ParteCabecalho> exatas = PartesCabecalho(std::move(valores), V(frete), V(acrescimo));
    for (auto p = exatas.cbegin(); p != exatas.cend(); ++p)
        partes.insert(p.key(), {p->frete.paraDouble(), p->acrescimo.paraDouble()});
    return partes;
}

QHash<QString, double> PartesPeloValorItens(const std::vector<std::pair<QString, double>>& itens, double total)
{
    QHash<QString, double> partes;
    const QHash<QString, ParteCabecalhoItem> cabecalho = PartesCabecalhoItens(itens, total, 0);
    for (auto p = cabecalho.cbegin(); p != cabecalho.cend(); ++p)
        partes.insert(p.key(), p->frete);
    return partes;
}

std::vector<double> PartesIguaisNoCentavo(double total, int quantidade)
{
    std::vector<double> partes;
    if (quantidade <= 0)
        return partes;
    // Items of equal weight: the value shares then cut each to the cent alike.
    for (const Valor& parte :
         RatearPeloValor(V(total), std::vector<Valor>(size_t(quantidade), Valor::deInteiro(1))))
        partes.push_back(parte.paraDouble());
    return partes;
}

QHash<QString, ParteCabecalhoItem> PartesCabecalhoDocumento(const QString& tabelaDetalhe,
                                                            const QString& empresa, const QString& numero,
                                                            double frete, double acrescimo)
{
    if (!ImpostosNomeTabelaValido(tabelaDetalhe))
        return {};
    std::vector<std::pair<QString, double>> itens;
    for (const auto& [recno, valor] : LerValoresDocumento(tabelaDetalhe, empresa, numero))
        itens.emplace_back(recno, valor.paraDouble());
    return PartesCabecalhoItens(itens, frete, acrescimo);
}

bool CabecalhoImposto::iguais(double novoBc, double novoIcms, double novoBcSt, double novoSt) const
{
    return MesmoValor(bc, novoBc) && MesmoValor(icms, novoIcms) && MesmoValor(bcSt, novoBcSt) &&
           MesmoValor(st, novoSt);
}

CamposItemImposto CamposItemImpostoDe(const std::function<const Field*(const char*)>& campo)
{
    CamposItemImposto c;
    c.recno = campo("recno");
    c.codigo = campo("codigo");
    c.empresa = campo("empresa");
    c.tipo = campo("tipo");
    c.sitTrib = campo("sittrib");
    c.userAlt = campo("userAltBaseReg");
    c.total = campo("Total");
    c.reducaoBase = campo("reducaobase");
    c.icms = campo("Icms");
    c.icmsSt = campo("IcmsSubstituicao");
    c.reducaoSt = campo("Reducaoicmssubstituicao");
    c.mva = campo("mva");
    c.vlIpi = campo("vlipi");
    c.frete = campo("valorfrete");
    c.importacao = campo("valorimportacao");
    c.despesa = campo("despesaaduaneira");
    c.pis = campo("pisvpis");
    c.pisSt = campo("pisstvpis");
    c.cofins = campo("cofvcofins");
    c.cofinsSt = campo("cofstvcofins");
    c.bcGravada = campo("ValorBCIcms");
    c.icmsGravado = campo("ValorIcms");
    c.bcStGravada = campo("ValorBCIcmsST");
    c.stGravado = campo("ValorIcmsST");
    return c;
}

ItemImposto ItemImpostoDaLinha(const CamposItemImposto& c)
{
    const auto texto = [](const Field* f) { return f ? f->asString() : QString(); };
    const auto valor = [](const Field* f) { return f ? f->asFloat() : 0.0; };
    const auto gravado = [](const Field* f) { return f ? Gravado(*f) : std::nullopt; };
    ItemImposto i;
    i.recno = texto(c.recno);
    i.codigo = texto(c.codigo);
    i.empresa = texto(c.empresa);
    i.tipo = texto(c.tipo);
    i.sitTrib = texto(c.sitTrib);
    i.userAlt = texto(c.userAlt);
    i.total = valor(c.total);
    i.reducaoBase = valor(c.reducaoBase);
    i.icms = valor(c.icms);
    i.icmsSt = valor(c.icmsSt);
    i.reducaoSt = valor(c.reducaoSt);
    i.mva = TextoParaValor(texto(c.mva).replace('.', ','));
    i.vlIpi = valor(c.vlIpi);
    i.frete = valor(c.frete);
    i.importacao = valor(c.importacao);
    i.despesa = valor(c.despesa);
    i.pis = valor(c.pis);
    i.pisSt = valor(c.pisSt);
    i.cofins = valor(c.cofins);
    i.cofinsSt = valor(c.cofinsSt);
    i.temProduto = c.produto && !c.produto->isNull();
    i.baseFixa = valor(c.baseFixa);
    i.tipoProduto = texto(c.tipoProduto);
    i.bcGravada = gravado(c.bcGravada);
    i.icmsGravado = gravado(c.icmsGravado);
    i.bcStGravada = gravado(c.bcStGravada);
    i.stGravado = gravado(c.stGravado);
    return i;
}

bool ItemEntraNoImpostoNotaFiscal(const QString& tipo)
{
    QStringView t(tipo);
    while (t.endsWith(u' '))
        t.chop(1);
    return t.compare(u"R", Qt::CaseInsensitive) != 0 && t.compare(u"X", Qt::CaseInsensitive) != 0;
}

OpcoesBaseCalculoNFe CarregarOpcoesBaseCalculoNFe(const QString& empresa, const QString& numero,
                                                  const QString& tabelaCabecalho)
{
    OpcoesBaseCalculoNFe o;
    Connection* rede = ConexaoRede();
    QString cliente;
    if (ImpostosNomeTabelaValido(tabelaCabecalho)) {
        Dataset cab(rede);
        if (AbrirSql(cab, rede,
                     "select cliente,frete,acrescimototal,importacao from " + tabelaCabecalho +
                         " where empresa=" + ColocarAspas(empresa) + " and numero=" + ColocarAspas(numero)) &&
            !cab.isEmpty()) {
            cliente = cab.fieldByName("cliente").asString();
            o.frete = cab.fieldByName("frete").asFloat();
            o.acrescimo = cab.fieldByName("acrescimototal").asFloat();
            o.importacao = cab.fieldByName("importacao").asFloat();
        }
    }
    Dataset emp(rede);
    QString relacao;
    if (LocalizarRegistro(emp, rede, "empresa", "descricao", empresa,
                          "nfebasecalculocomfrete,NfeBaseCalculoComAcrescimo,calcularicmsretido,"
                          "NfeCalcImportacaoAlternativo,CalcularReducaoIcmsCpf,atividadenfeipibaseicms,"
                          "RelacaoAtividadeIpiBaseIcms")) {
        o.freteNaBase = ImpostosLigado(emp.fieldByName("nfebasecalculocomfrete").asString());
        o.acrescimoNaBase = ImpostosLigado(emp.fieldByName("NfeBaseCalculoComAcrescimo").asString());
        o.icmsRetido = ImpostosLigado(emp.fieldByName("calcularicmsretido").asString());
        o.importacaoAlternativa = ImpostosLigado(emp.fieldByName("NfeCalcImportacaoAlternativo").asString());
        o.reducaoIcmsCpf = ImpostosLigado(emp.fieldByName("CalcularReducaoIcmsCpf").asString());
        if (ImpostosLigado(emp.fieldByName("atividadenfeipibaseicms").asString()))
            relacao = emp.fieldByName("RelacaoAtividadeIpiBaseIcms").asString();
    }
    QString uf;
    if (QStringList{"VN", "OS", "OP"}.contains(numero.left(2).toUpper())) {
        Dataset cli(rede);
        if (LocalizarRegistro(cli, rede, "cliente", "fantasia", cliente, "cpf,uf,atividade")) {
            o.clienteIdentificado = ImpostosTemDigitos(cli.fieldByName("cpf").asString());
            // The state's margin is a consumer's (a partner with a CPF), never a company's.
            if (o.clienteIdentificado)
                uf = cli.fieldByName("uf").asString();
            const QString atividade = cli.fieldByName("atividade").asString().trimmed();
            o.ipiNaBase = !atividade.isEmpty() && relacao.contains("(" + PrimeiraMaiuscula(atividade) + ")");
        }
    }
    o.mvaEstado = TextoParaValor(BuscarCampo("estado", rede, "codigo", uf, "mva").replace('.', ','));
    return o;
}

bool CstComSubstituicaoTributaria(const QString& sitTrib)
{
    // Asked for every item of a note: the lists are built once and the code's end is only viewed.
    static const QStringList csosn{"201", "202", "203", "900"}, cst{"10", "30", "70", "90"};
    const QStringView s = QStringView(sitTrib).trimmed();
    if (s.size() > 3)
        return csosn.contains(s.right(3));
    return cst.contains(s.right(2));
}

bool CstSomaIcmsTotal(const QString& sitTrib)
{
    const QStringView s = QStringView(sitTrib).trimmed();
    if (s.size() > 3)
        return s.right(3) == u"900";
    // Only the situations whose ICMS is the note's own; anything unknown (an empty code, "SN", a
    // single character, the reform's codes) adds nothing rather than inflating the totals.
    static const QStringList somam{"00", "10", "20", "40", "41", "50", "51", "70", "90"};
    return s.size() >= 2 && somam.contains(s.right(2));
}

void GravarValoresIcms(const QString& tabelaDetalhe, const QString& tabelaCabecalho, const QString&,
                       const QString& recnoItem, const QString& recnoCabecalho, double bc, double icms,
                       double bcSt, double st)
{
    const QString tabela = !tabelaDetalhe.isEmpty() ? tabelaDetalhe : tabelaCabecalho;
    const QString recno = !tabelaDetalhe.isEmpty() ? recnoItem : recnoCabecalho;
    if (tabela.isEmpty() || !ImpostosNomeTabelaValido(tabela))
        return;
    ExecutaSql("update " + tabela + " set ValorBCIcms=" + ValorSql(bc) + ",ValorIcms=" + ValorSql(icms) +
                   ",ValorBCIcmsST=" + ValorSql(bcSt) + ",ValorIcmsST=" + ValorSql(st) +
                   " where recno=" + ColocarAspas(recno) + " and coalesce(useraltbasereg,'')<>'S'",
               ConexaoRede(), true);
}

TotaisImpostos CalcularImpostosMovimento(const QString& tabelaDetalhe, const QString& cliente,
                                         const QString& empresa, const QString& numero, const QString& recno)
{
    const QString tabelaCabecalho = TirarSufixoDet(tabelaDetalhe);
    const OpcoesBaseCalculoNFe opcoes = CarregarOpcoesBaseCalculoNFe(empresa, numero, tabelaCabecalho);
    if (!ImpostosNomeTabelaValido(tabelaDetalhe))
        return {};
    const CabecalhoImposto cabecalho = BuscarCabecalhoImposto(tabelaCabecalho, empresa, numero);
    const bool repartir = !recno.isEmpty() && (opcoes.frete != 0 || opcoes.acrescimo != 0);
    return CalcularImpostos(tabelaDetalhe, cliente, LerItensImposto(tabelaDetalhe, empresa, numero, recno),
                            cabecalho, opcoes, {.notaFiscal = false},
                            repartir ? LerValoresDocumento(tabelaDetalhe, empresa, numero) : ValoresItens{});
}

namespace {

const QStringList& ChavesImpostosNotaFiscal()
{
    static const QStringList chaves{"calcularreducaoicmscpf",     "nfebasecalculocomfrete",
                                    "calcularicmsretido",         "nfecalcimportacaoalternativo",
                                    "nfebasecalculocomacrescimo", "nfebasecalculocomipi"};
    return chaves;
}

const QStringList& ColunasCabecalhoImpostosNotaFiscal()
{
    static const QStringList colunas = QString(ColunasCabecalho + ",frete").split(',');
    return colunas;
}

TotaisImpostos CalcularImpostosNotaFiscalLidos(const QString& tabelaDetalhe, const QString& cliente,
                                               const OpcoesImpostosNotaFiscal& lidas,
                                               std::vector<ItemImposto> itens, const QString& acrescimo,
                                               const QString& importacao, ValoresItens documento);

} // namespace

QString CondicaoChaveCliente(const QString& coluna, const QString& chave)
{
    return coluna + (chave.contains('%') ? QStringLiteral(" like ") : QStringLiteral("=")) +
           ColocarAspas(chave);
}

QString JuncaoClienteDaChave(const QString& apelido, const QString& chave)
{
    if (!chave.contains('%'))
        return " left join cliente " + apelido + " on " + apelido + ".fantasia=" + ColocarAspas(chave);
    return " left join cliente " + apelido + " on " + apelido +
           ".recno=(select chave_cli.recno from cliente chave_cli where " +
           CondicaoChaveCliente("chave_cli.fantasia", chave) + " order by chave_cli.recno limit 1)";
}

QString JuncoesImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                  const QString& empresa, const QString& numero)
{
    // Each part by its own index, its first row: the joins of single rows with a limit of one
    // rather than a derived table each, which the server writes to a table of its own.
    QString sql = " from (select 1) um left join empresa e on e.descricao=" + ColocarAspas(empresa) +
                  JuncaoClienteDaChave("c", cliente);
    const QString ondeCabecalho = OndeCabecalho(empresa, numero, QStringLiteral("h."));
    const QString tabelaCabecalho = TirarSufixoDet(tabelaDetalhe);
    if (!ondeCabecalho.isEmpty() && ImpostosNomeTabelaValido(tabelaCabecalho))
        sql += " left join " + tabelaCabecalho + " h on " + ondeCabecalho;
    return sql;
}

std::vector<std::pair<QString, QString>> ColunasImpostosNotaFiscalUmaAUma(const QString& tabelaDetalhe,
                                                                          const QString& empresa,
                                                                          const QString& numero,
                                                                          const QString& prefixo)
{
    std::vector<std::pair<QString, QString>> colunas;
    for (const QString& chave : ChavesImpostosNotaFiscal())
        colunas.emplace_back(prefixo + chave, "e." + chave);
    colunas.emplace_back(prefixo + "cliente_cpf", "c.cpf");
    colunas.emplace_back(prefixo + "cliente_uf", "c.uf");
    colunas.emplace_back(prefixo + "cliente_mva", "(select mva from estado where codigo=c.uf limit 0,1)");
    if (!OndeCabecalho(empresa, numero).isEmpty() && ImpostosNomeTabelaValido(TirarSufixoDet(tabelaDetalhe)))
        for (const QString& coluna : ColunasCabecalhoImpostosNotaFiscal())
            colunas.emplace_back(prefixo + "cabecalho_" + coluna, "h." + coluna);
    return colunas;
}

QString ColunasImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& empresa, const QString& numero,
                                  const QString& prefixo)
{
    QStringList colunas;
    for (const auto& [nome, expressao] :
         ColunasImpostosNotaFiscalUmaAUma(tabelaDetalhe, empresa, numero, prefixo))
        colunas << expressao + " as " + nome;
    return colunas.join(',');
}

OpcoesImpostosNotaFiscal LerOpcoesImpostosNotaFiscal(Dataset& ds, const QString& tabelaDetalhe,
                                                     const QString& empresa, const QString& numero,
                                                     const QString& prefixo)
{
    OpcoesImpostosNotaFiscal lidas;
    OpcoesBaseCalculoNFe& o = lidas.opcoes;
    const QStringList& chaves = ChavesImpostosNotaFiscal();
    const auto texto = [&ds, &prefixo](const QString& nome) {
        return ds.fieldByName(prefixo + nome).asString();
    };
    const auto ligada = [&texto](const QString& chave) { return texto(chave) == "T"; };
    o.reducaoIcmsCpf = ligada(chaves[0]);
    o.freteNaBase = ligada(chaves[1]);
    o.icmsRetido = ligada(chaves[2]);
    o.importacaoAlternativa = ligada(chaves[3]);
    o.acrescimoNaBase = ligada(chaves[4]);
    o.ipiNaBase = ligada(chaves[5]);
    o.clienteIdentificado = !SomenteNumeros(texto("cliente_cpf")).trimmed().isEmpty();
    if (o.clienteIdentificado && !texto("cliente_uf").trimmed().isEmpty())
        o.mvaEstado = TextoParaValor(texto("cliente_mva").trimmed().replace('.', ','));
    if (!OndeCabecalho(empresa, numero).isEmpty() &&
        ImpostosNomeTabelaValido(TirarSufixoDet(tabelaDetalhe))) {
        lidas.cabecalho = LerCabecalhoImposto(ds, prefixo + "cabecalho_");
        o.frete = TextoParaValor(texto("cabecalho_frete").trimmed().replace('.', ','));
    }
    return lidas;
}

TotaisImpostos CalcularImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                          const QString& empresa, const QString& numero,
                                          const QString& acrescimo, const QString& importacao,
                                          const QString& recno, const QString&)
{
    if (!ImpostosNomeTabelaValido(tabelaDetalhe))
        return {};
    // One reading: the company's options, the header with its freight and figures and the partner
    // with its state's margin make one row (a part not found leaves its columns empty), and the
    // items follow. The first column tells the two kinds of row apart; each leaves the other's
    // columns empty.
    const QString colunas = ColunasImpostosNotaFiscal(tabelaDetalhe, empresa, numero, {});
    QString sql = "(select 0 as linha_itens," + colunas;
    const QString nulos = QString(",null").repeated(colunas.count(" as "));
    // The items' columns under their own names, as the items' part gives them.
    for (QString coluna : ColunasItens.split(',')) {
        const qsizetype apelido = coluna.indexOf(" as ");
        coluna = apelido >= 0 ? coluna.mid(apelido + 4) : coluna.mid(coluna.indexOf('.') + 1);
        sql += ",null as " + coluna;
    }
    sql += JuncoesImpostosNotaFiscal(tabelaDetalhe, cliente, empresa, numero) + " limit 0,1)";
    // The items' select with the options' columns left empty in front of its own.
    sql +=
        " union all select 1" + nulos + "," + SqlItensImposto(tabelaDetalhe, empresa, numero, recno).mid(7);
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    AbrirSql(ds, rede, sql);
    const Field* linhaItens = ds.findField("linha_itens");
    const auto ehItem = [linhaItens] { return linhaItens && linhaItens->asInteger() == 1; };
    OpcoesImpostosNotaFiscal lidas;
    // The options' row.
    for (ds.first(); !ds.eof(); ds.next())
        if (!ehItem()) {
            lidas = LerOpcoesImpostosNotaFiscal(ds, tabelaDetalhe, empresa, numero, {});
            break;
        }
    std::vector<ItemImposto> itens = linhaItens ? ItensImpostoLidos(ds, ehItem) : std::vector<ItemImposto>{};
    // One item of the document: the header's figures are shared over all of them.
    ValoresItens documento;
    if (!recno.isEmpty() && !itens.empty() && (lidas.opcoes.frete != 0 || TextoParaValor(acrescimo) != 0))
        documento = LerValoresDocumento(tabelaDetalhe, empresa, numero);
    return CalcularImpostosNotaFiscalLidos(tabelaDetalhe, cliente, lidas, std::move(itens), acrescimo,
                                           importacao, std::move(documento));
}

TotaisImpostos CalcularImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                          const OpcoesImpostosNotaFiscal& lidas,
                                          std::vector<ItemImposto> itens, const QString& acrescimo,
                                          const QString& importacao)
{
    return CalcularImpostosNotaFiscalLidos(tabelaDetalhe, cliente, lidas, std::move(itens), acrescimo,
                                           importacao, {});
}

namespace {

TotaisImpostos CalcularImpostosNotaFiscalLidos(const QString& tabelaDetalhe, const QString& cliente,
                                               const OpcoesImpostosNotaFiscal& lidas,
                                               std::vector<ItemImposto> itens, const QString& acrescimo,
                                               const QString& importacao, ValoresItens documento)
{
    if (!ImpostosNomeTabelaValido(tabelaDetalhe))
        return {};
    std::erase_if(itens, [](const ItemImposto& i) { return !ItemEntraNoImpostoNotaFiscal(i.tipo); });
    // The running sums round as they go: the items are taken in one order whatever the plan that
    // read them, their rows' order.
    std::stable_sort(itens.begin(), itens.end(), [](const ItemImposto& a, const ItemImposto& b) {
        return a.recno.toLongLong() < b.recno.toLongLong();
    });
    OpcoesBaseCalculoNFe o = lidas.opcoes;
    o.acrescimo = TextoParaValor(acrescimo);
    o.importacao = TextoParaValor(importacao);
    return CalcularImpostos(tabelaDetalhe, cliente, itens, lidas.cabecalho, o, {.notaFiscal = true},
                            std::move(documento));
}

} // namespace
