#include "core/documents/impostos_movimento.h"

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

// The shop's money rounding: "A" rounds, anything else cuts, to two places. Read once per run:
// a document's items all round alike.
struct ImpostosArredondamento
{
    bool arredonda = Settings().text("metodoaproximacao") == "A";
    double operator()(double valor) const { return arredonda ? Arredondar2(valor) : Truncar2(valor); }
};

// The differences of the withheld ICMS pass through their text form before rounding, as the
// stored figures always have.
double ImpostosViaTexto(double valor)
{
    return TextoParaValor(QString::number(valor, 'g', 15).replace('.', ','));
}

struct ItemImposto
{
    QString recno, codigo, empresa, tipo, sitTrib, userAlt;
    double total = 0, reducaoBase = 0, icms = 0, icmsSt = 0, reducaoSt = 0, mva = 0, vlIpi = 0, frete = 0,
           importacao = 0, despesa = 0, pis = 0, pisSt = 0, cofins = 0, cofinsSt = 0;
    // The product's fixed ICMS base and type, when the product exists.
    bool temProduto = false;
    double baseFixa = 0;
    QString tipoProduto;
    // The four ICMS figures the row holds now (none when a column is empty).
    std::optional<double> bcGravada, icmsGravado, bcStGravada, stGravado;
};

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
    Field *recnoF = &ds.fieldByName("recno"), *codigo = &ds.fieldByName("codigo"),
          *empresaF = &ds.fieldByName("empresa"), *tipo = &ds.fieldByName("tipo"),
          *sitTrib = &ds.fieldByName("sittrib"), *userAlt = &ds.fieldByName("userAltBaseReg"),
          *total = &ds.fieldByName("Total"), *reducaoBase = &ds.fieldByName("reducaobase"),
          *icms = &ds.fieldByName("Icms"), *icmsSt = &ds.fieldByName("IcmsSubstituicao"),
          *reducaoSt = &ds.fieldByName("Reducaoicmssubstituicao"), *mva = &ds.fieldByName("mva"),
          *vlIpi = &ds.fieldByName("vlipi"), *frete = &ds.fieldByName("valorfrete"),
          *importacao = &ds.fieldByName("valorimportacao"), *despesa = &ds.fieldByName("despesaaduaneira"),
          *pis = &ds.fieldByName("pisvpis"), *pisSt = &ds.fieldByName("pisstvpis"),
          *cofins = &ds.fieldByName("cofvcofins"), *cofinsSt = &ds.fieldByName("cofstvcofins"),
          *produto = &ds.fieldByName("produtoexiste"), *baseFixa = &ds.fieldByName("BaseCalculoIcmsFixa"),
          *tipoProduto = &ds.fieldByName("tipoproduto"), *bcGravada = &ds.fieldByName("ValorBCIcms"),
          *icmsGravado = &ds.fieldByName("ValorIcms"), *bcStGravada = &ds.fieldByName("ValorBCIcmsST"),
          *stGravado = &ds.fieldByName("ValorIcmsST");
    QHash<QString, size_t> lidos;
    itens.reserve(size_t(ds.recordCount()));
    for (ds.first(); !ds.eof(); ds.next()) {
        if (!ehItem())
            continue;
        ItemImposto i;
        i.recno = recnoF->asString();
        i.codigo = codigo->asString();
        i.empresa = empresaF->asString();
        i.tipo = tipo->asString();
        i.sitTrib = sitTrib->asString();
        i.userAlt = userAlt->asString();
        i.total = total->asFloat();
        i.reducaoBase = reducaoBase->asFloat();
        i.icms = icms->asFloat();
        i.icmsSt = icmsSt->asFloat();
        i.reducaoSt = reducaoSt->asFloat();
        i.mva = TextoParaValor(mva->asString().replace('.', ','));
        i.vlIpi = vlIpi->asFloat();
        i.frete = frete->asFloat();
        i.importacao = importacao->asFloat();
        i.despesa = despesa->asFloat();
        i.pis = pis->asFloat();
        i.pisSt = pisSt->asFloat();
        i.cofins = cofins->asFloat();
        i.cofinsSt = cofinsSt->asFloat();
        i.temProduto = !produto->isNull();
        i.baseFixa = baseFixa->asFloat();
        i.tipoProduto = tipoProduto->asString();
        i.bcGravada = Gravado(*bcGravada);
        i.icmsGravado = Gravado(*icmsGravado);
        i.bcStGravada = Gravado(*bcStGravada);
        i.stGravado = Gravado(*stGravado);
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

// The two variants of the computation differ in a handful of places; the rest is one engine.
struct Variante
{
    bool notaFiscal = false;
};

class CalculoImpostos
{
public:
    CalculoImpostos(const OpcoesBaseCalculoNFe& o, Variante v, bool estrangeiro)
        : o_(o), v_(v), estrangeiro_(estrangeiro)
    {}

    TotaisImpostos t;
    double somaBc = 0, somaIcms = 0, somaBcSt = 0, somaSt = 0;

    FigurasItem calcular(const ItemImposto& item)
    {
        FigurasItem fig;
        fig.recno = item.recno;
        if (item.icms >= 100) {
            // The import gross-up divides by 100 - rate: such a rate is a typing fault, never a
            // figure to store.
            t.itensRecusados << item.codigo;
            return fig;
        }
        double T = item.total;
        const double RB = item.reducaoBase, a = item.icms, aST = item.icmsSt, rST = item.reducaoSt,
                     ipi = item.vlIpi, fr = item.frete, imp = item.importacao;
        const double M = std::max(item.mva, o_.mvaEstado);
        const double F = o_.frete, A = o_.acrescimo, I = o_.importacao;
        const bool codigoSt = CstComSubstituicaoTributaria(item.sitTrib);
        const bool codigoIcms = CstSomaIcmsTotal(item.sitTrib);
        double BC = 0, ICMS = 0, BCST = 0, ST = 0;

        t.TotalPis += item.pis;
        t.TotalPisSt += item.pisSt;
        t.TotalCofins += item.cofins;
        t.TotalCofinsSt += item.cofinsSt;

        if (aST > 0) {
            double B0;
            if (o_.clienteIdentificado && RB > 0 && o_.reducaoIcmsCpf)
                B0 = o_.freteNaBase ? (fr + T + F) * (1 - RB / 100) : T * (1 - RB / 100);
            else
                B0 = o_.freteNaBase ? fr + T + F : T;
            if (rST > 0) {
                double B = B0 * (1 - rST / 100) + ipi;
                B = B + B * M;
                if (codigoSt) {
                    t.TotalBaseIcmsSt += B;
                    BCST = B;
                    if (!o_.icmsRetido) {
                        t.TotalIcmsSt = Arredondar2(t.TotalIcmsSt + aST * B / 100);
                        ST = Arredondar2(aST * B / 100);
                    } else {
                        const double proprio = a / 100 * (T - RB / 100 * T);
                        const double v = std::fabs(Arredondar2(aST * B / 100 - proprio));
                        t.TotalIcmsSt += v;
                        ST = v;
                    }
                }
            } else {
                double B = B0 + ipi;
                B = B + B * M;
                if (codigoSt) {
                    if (v_.notaFiscal) {
                        t.TotalBaseIcmsSt = Arredondar4(t.TotalBaseIcmsSt + B);
                        BCST = Arredondar4(B);
                        ST = aST * B / 100;
                        t.TotalIcmsSt += ST;
                    } else {
                        BCST = arredondar_(B);
                        ST = arredondar_(aST * B / 100);
                        t.TotalBaseIcmsSt += BCST;
                        t.TotalIcmsSt += ST;
                    }
                }
                if (o_.icmsRetido && codigoSt) {
                    double proprio;
                    if (v_.notaFiscal)
                        proprio = o_.freteNaBase ? a * (fr + T + F) / 100 : a * T / 100;
                    else
                        proprio = arredondar_(o_.freteNaBase ? a * ((fr + T + F) * (1 - RB / 100)) / 100
                                                             : a / 100 * (T - RB / 100 * T));
                    t.TotalIcmsSt = Arredondar2(ImpostosViaTexto(t.TotalIcmsSt - proprio));
                    ST = Arredondar2(ImpostosViaTexto(ST - proprio));
                }
            }
        }

        auto margem = [&](double base, double icmsProprio) {
            if (M <= 0)
                return;
            double B = base + base * M;
            B = B * (1 - rST / 100);
            if (codigoSt) {
                t.TotalBaseIcmsSt += B;
                t.TotalIcmsSt = Arredondar2(t.TotalIcmsSt + a * B / 100 - icmsProprio);
                BCST = B;
                ST = Arredondar2(a * B / 100 - icmsProprio);
            }
        };

        const auto R = [&](double x) { return v_.notaFiscal ? x : arredondar_(x); };
        if (o_.importacaoAlternativa && estrangeiro_) {
            const double S = T + fr + ipi + imp + item.pis + item.cofins + item.despesa;
            BC = S / (100 - a) * 100;
            ICMS = a * BC / 100;
            t.TotalBaseIcms += BC;
            t.TotalIcms += ICMS;
            margem(BC, ICMS);
        } else if (imp > 0) {
            const double base = (T + imp + ipi) / (100 - a) * 100;
            double proprio = 0;
            if (codigoIcms) {
                t.TotalBaseIcms += base;
                ICMS = a * base / 100;
                t.TotalIcms += ICMS;
                BC = base;
                proprio = ICMS;
            }
            margem(base, proprio);
        } else if (a > 0) {
            if (item.temProduto) {
                const double BF = item.baseFixa;
                if (BF > 0) {
                    if (codigoIcms) {
                        const double base = o_.freteNaBase ? BF + fr + F : BF;
                        t.TotalBaseIcms = R(t.TotalBaseIcms + base);
                        t.TotalIcms = R(t.TotalIcms + a * base / 100);
                        BC = R(base);
                        ICMS = R(a * base / 100);
                    }
                } else {
                    if (item.tipo == "2") {
                        if (item.tipoProduto == "Consumo" && codigoIcms)
                            T += ipi;
                    } else if (codigoIcms && o_.ipiNaBase && o_.clienteIdentificado) {
                        T += ipi;
                    }
                    if (RB > 0 && o_.freteNaBase) {
                        if (codigoIcms) {
                            const double base =
                                (o_.acrescimoNaBase ? fr + T + F + A : fr + T + F) * (1 - RB / 100);
                            t.TotalBaseIcms = R(t.TotalBaseIcms + base);
                            t.TotalIcms = R(t.TotalIcms + a / 100 * base);
                            BC = R(base);
                            ICMS = R(a / 100 * base);
                        }
                    } else if (RB > 0) {
                        if (codigoIcms) {
                            const double base = T - RB / 100 * T;
                            t.TotalBaseIcms = R(t.TotalBaseIcms + base);
                            t.TotalIcms = R(t.TotalIcms + a / 100 * base);
                            BC = R(base);
                            ICMS = R(a / 100 * base);
                        }
                    } else if (item.sitTrib.mid(1, 2) != "40") {
                        if (o_.freteNaBase) {
                            if (codigoIcms) {
                                BC = R(fr + T + F);
                                t.TotalBaseIcms += BC;
                                if (o_.acrescimoNaBase) {
                                    t.TotalBaseIcms += A;
                                    BC = R(BC + A);
                                    ICMS = R(a / 100 * (fr + T + F + A));
                                    t.TotalIcms += ICMS;
                                } else {
                                    t.TotalIcms = R(t.TotalIcms + a / 100 * (fr + T + F));
                                    ICMS = R(a / 100 * (fr + T + F));
                                }
                            }
                        } else if (I == 0 && codigoIcms) {
                            t.TotalBaseIcms += T;
                            BC = T;
                            if (o_.acrescimoNaBase) {
                                t.TotalBaseIcms = R(t.TotalBaseIcms + A);
                                t.TotalIcms = R(t.TotalIcms + a * (T + A) / 100);
                                BC = R(T + A);
                                ICMS = R(a * (T + A) / 100);
                            } else {
                                t.TotalBaseIcms = R(t.TotalBaseIcms);
                                BC = R(T);
                                t.TotalIcms = R(t.TotalIcms + a * T / 100);
                                ICMS = R(a * T / 100);
                            }
                        }
                    }
                }
            }
        }

        // Finishing.
        const bool comBase = BC > 0 || BCST > 0;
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
        fig.bc = BC;
        fig.icms = ICMS;
        fig.bcSt = BCST;
        fig.st = ST;
        t.TotalIpi += item.vlIpi;
        return fig;
    }

private:
    const OpcoesBaseCalculoNFe& o_;
    Variante v_;
    bool estrangeiro_;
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

// The header row the sums go to, with the figures it holds now: a run that changes nothing writes
// nothing.
struct CabecalhoImposto
{
    QString recno;
    bool digitado = false; // useraltbasereg "S": the figures were typed by hand and stay
    std::optional<double> bc, icms, bcSt, st;

    bool iguais(double novoBc, double novoIcms, double novoBcSt, double novoSt) const
    {
        return MesmoValor(bc, novoBc) && MesmoValor(icms, novoIcms) && MesmoValor(bcSt, novoBcSt) &&
               MesmoValor(st, novoSt);
    }
};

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
TotaisImpostos CalcularImpostos(const QString& tabelaDetalhe, const QString& cliente,
                                const std::vector<ItemImposto>& itens, const CabecalhoImposto& cabecalho,
                                const OpcoesBaseCalculoNFe& opcoes, Variante variante)
{
    // The partner's country only matters to the alternative import base.
    const bool estrangeiro = opcoes.importacaoAlternativa && ParceiroEstrangeiro(cliente);

    CalculoImpostos calculo(opcoes, variante, estrangeiro);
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
    TotaisImpostos& t = calculo.t;
    // The header's figures: the written items' sums for a note, the totals for the document.
    const bool notaSemItens = variante.notaFiscal && itens.empty();
    const double bcCab = variante.notaFiscal ? calculo.somaBc : t.TotalBaseIcms;
    const double icmsCab = variante.notaFiscal ? calculo.somaIcms : t.TotalIcms;
    const bool gravarCabecalho = !notaSemItens && !cabecalho.recno.isEmpty() && !cabecalho.digitado &&
                                 !cabecalho.iguais(bcCab, icmsCab, calculo.somaBcSt, calculo.somaSt);
    const bool gravarItens =
        std::any_of(figuras.begin(), figuras.end(), [](const FigurasItem& f) { return f.gravar; });
    if (gravarItens || gravarCabecalho)
        RunInTransaction(*ConexaoRede(), [&] {
            GravarFigurasItens(tabelaDetalhe, figuras);
            if (gravarCabecalho)
                GravarValoresIcms({}, TirarSufixoDet(tabelaDetalhe), "T", {}, cabecalho.recno, bcCab, icmsCab,
                                  calculo.somaBcSt, calculo.somaSt);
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
                          "siglaestado,nfebasecalculocomfrete,NfeBaseCalculoComAcrescimo,calcularicmsretido,"
                          "NfeCalcImportacaoAlternativo,CalcularReducaoIcmsCpf,atividadenfeipibaseicms,"
                          "RelacaoAtividadeIpiBaseIcms")) {
        o.siglaEstado = emp.fieldByName("siglaestado").asString();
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
    return CalcularImpostos(tabelaDetalhe, cliente, LerItensImposto(tabelaDetalhe, empresa, numero, recno),
                            cabecalho, opcoes, {.notaFiscal = false});
}

TotaisImpostos CalcularImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                          const QString& empresa, const QString& numero,
                                          const QString& acrescimo, const QString& importacao,
                                          const QString& recno, const QString&)
{
    if (!ImpostosNomeTabelaValido(tabelaDetalhe))
        return {};
    const QString tabelaCabecalho = TirarSufixoDet(tabelaDetalhe);
    // One reading: the company's options, the header with its freight and figures and the partner
    // with its state's margin make one row (a part not found leaves its columns empty), and the
    // items follow. The first column tells the two kinds of row apart; each leaves the other's
    // columns empty.
    static const QStringList chaves{"calcularreducaoicmscpf",     "nfebasecalculocomfrete",
                                    "calcularicmsretido",         "nfecalcimportacaoalternativo",
                                    "nfebasecalculocomacrescimo", "nfebasecalculocomipi"};
    static const QStringList colunasCabecalho = QString(ColunasCabecalho + ",frete").split(',');
    const QString ondeCabecalho = OndeCabecalho(empresa, numero, QStringLiteral("h."));
    QString sql =
        "select 0 as linha_itens,e." + chaves.join(",e.") +
        ",c.cpf as cliente_cpf,c.uf as cliente_uf,(select mva from estado where codigo=c.uf limit 0,1) "
        "as cliente_mva";
    QString nulosCabecalho = QString(",null").repeated(chaves.size() + 3);
    if (!ondeCabecalho.isEmpty())
        for (const QString& coluna : colunasCabecalho) {
            sql += ",h." + coluna + " as cabecalho_" + coluna;
            nulosCabecalho += ",null";
        }
    // The items' columns under their own names, as the items' part gives them.
    for (QString coluna : ColunasItens.split(',')) {
        const qsizetype apelido = coluna.indexOf(" as ");
        coluna = apelido >= 0 ? coluna.mid(apelido + 4) : coluna.mid(coluna.indexOf('.') + 1);
        sql += ",null as " + coluna;
    }
    // Each part by its own index, its first row: the joins of single rows with a limit of one
    // rather than a derived table each, which the server writes to a table of its own.
    sql += " from (select 1) um left join empresa e on e.descricao=" + ColocarAspas(empresa) +
           " left join cliente c on c.fantasia=" + ColocarAspas(cliente);
    if (!ondeCabecalho.isEmpty())
        sql += " left join " + tabelaCabecalho + " h on " + ondeCabecalho;
    sql = "(" + sql + " limit 0,1)";
    // The items' select with the options' columns left empty in front of its own.
    sql += " union all select 1" + nulosCabecalho + "," +
           SqlItensImposto(tabelaDetalhe, empresa, numero, recno).mid(7);
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    AbrirSql(ds, rede, sql);
    const Field* linhaItens = ds.findField("linha_itens");
    const auto ehItem = [linhaItens] { return linhaItens && linhaItens->asInteger() == 1; };
    OpcoesBaseCalculoNFe o;
    CabecalhoImposto cabecalho;
    // The options' row.
    for (ds.first(); !ds.eof(); ds.next()) {
        if (ehItem())
            continue;
        const auto ligada = [&ds](const QString& chave) { return ds.fieldByName(chave).asString() == "T"; };
        o.reducaoIcmsCpf = ligada(chaves[0]);
        o.freteNaBase = ligada(chaves[1]);
        o.icmsRetido = ligada(chaves[2]);
        o.importacaoAlternativa = ligada(chaves[3]);
        o.acrescimoNaBase = ligada(chaves[4]);
        o.ipiNaBase = ligada(chaves[5]);
        o.clienteIdentificado = !SomenteNumeros(ds.fieldByName("cliente_cpf").asString()).trimmed().isEmpty();
        if (!ds.fieldByName("cliente_uf").asString().trimmed().isEmpty())
            o.mvaEstado =
                TextoParaValor(ds.fieldByName("cliente_mva").asString().trimmed().replace('.', ','));
        if (!ondeCabecalho.isEmpty()) {
            cabecalho = LerCabecalhoImposto(ds, QStringLiteral("cabecalho_"));
            o.frete =
                TextoParaValor(ds.fieldByName("cabecalho_frete").asString().trimmed().replace('.', ','));
        }
        break;
    }
    o.acrescimo = TextoParaValor(acrescimo);
    o.importacao = TextoParaValor(importacao);
    return CalcularImpostos(tabelaDetalhe, cliente,
                            linhaItens ? ItensImpostoLidos(ds, ehItem) : std::vector<ItemImposto>{},
                            cabecalho, o, {.notaFiscal = true});
}
