#include "core/documents/impostos_movimento.h"

#include "core/config/config_flags.h"
#include "core/config/opcoes_empresa.h"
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
#include <cmath>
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
};

struct FigurasItem
{
    QString recno;
    bool gravar = false;
    double bc = 0, icms = 0, bcSt = 0, st = 0;
};

// The items with their product's fixed base and type, in one query. A product code held by more
// than one row of a company counts once: the item keeps the last row read.
std::vector<ItemImposto> LerItensImposto(const QString& tabela, const QString& empresa, const QString& numero,
                                         const QString& recno)
{
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    const QString onde = !recno.isEmpty() ? " where i.recno=" + ColocarAspas(recno)
                                          : " where i.numero=" + ColocarAspas(numero) +
                                                " and i.empresa=" + ColocarAspas(empresa) +
                                                " and i.tipo<>'R' and i.tipo<>'X'";
    std::vector<ItemImposto> itens;
    if (!AbrirSql(ds, rede,
                  "select i.recno,i.codigo,i.empresa,i.tipo,i.sittrib,i.userAltBaseReg,i.Total,i.reducaobase,"
                  "i.Icms,i.IcmsSubstituicao,i.Reducaoicmssubstituicao,i.mva,i.vlipi,i.valorfrete,"
                  "i.valorimportacao,i.despesaaduaneira,i.pisvpis,i.pisstvpis,i.cofvcofins,i.cofstvcofins,"
                  "e.codigo as produtoexiste,e.BaseCalculoIcmsFixa,e.tipoproduto from " +
                      tabela + " i left join estoque e on e.codigo=i.codigo and e.empresa=i.empresa" + onde))
        return itens;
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
          *tipoProduto = &ds.fieldByName("tipoproduto");
    QHash<QString, size_t> lidos;
    itens.reserve(size_t(ds.recordCount()));
    for (ds.first(); !ds.eof(); ds.next()) {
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

QString RecnoCabecalho(const QString& tabelaCabecalho, const QString& empresa, const QString& numero)
{
    return BuscarCampo2(tabelaCabecalho, ConexaoRede(), "empresa;numero", empresa + ";" + numero, "recno");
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

TotaisImpostos CalcularImpostos(const QString& tabelaDetalhe, const QString& cliente, const QString& empresa,
                                const QString& numero, const QString& recno,
                                const OpcoesBaseCalculoNFe& opcoes, Variante variante)
{
    TotaisImpostos vazio;
    if (!ImpostosNomeTabelaValido(tabelaDetalhe))
        return vazio;
    const QString cabecalho = TirarSufixoDet(tabelaDetalhe);
    const QString recnoCab = RecnoCabecalho(cabecalho, empresa, numero);
    // The partner's country only matters to the alternative import base.
    const bool estrangeiro = opcoes.importacaoAlternativa && ParceiroEstrangeiro(cliente);
    const std::vector<ItemImposto> itens = LerItensImposto(tabelaDetalhe, empresa, numero, recno);

    CalculoImpostos calculo(opcoes, variante, estrangeiro);
    std::vector<FigurasItem> figuras;
    figuras.reserve(itens.size());
    for (const ItemImposto& item : itens) {
        if (variante.notaFiscal && item.tipo == "R")
            continue;
        figuras.push_back(calculo.calcular(item));
    }
    TotaisImpostos& t = calculo.t;
    RunInTransaction(*ConexaoRede(), [&] {
        GravarFigurasItens(tabelaDetalhe, figuras);
        if (variante.notaFiscal) {
            if (!itens.empty())
                GravarValoresIcms({}, cabecalho, "T", {}, recnoCab, calculo.somaBc, calculo.somaIcms,
                                  calculo.somaBcSt, calculo.somaSt);
        } else {
            GravarValoresIcms({}, cabecalho, "T", {}, recnoCab, t.TotalBaseIcms, t.TotalIcms,
                              calculo.somaBcSt, calculo.somaSt);
        }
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
    const QString s = sitTrib.trimmed();
    if (s.size() > 3)
        return QStringList{"201", "202", "203", "900"}.contains(s.right(3));
    return QStringList{"10", "30", "70", "90"}.contains(s.right(2));
}

bool CstSomaIcmsTotal(const QString& sitTrib)
{
    const QString s = sitTrib.trimmed();
    if (s.size() > 3)
        return s.right(3) == "900";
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
    const OpcoesBaseCalculoNFe opcoes =
        CarregarOpcoesBaseCalculoNFe(empresa, numero, TirarSufixoDet(tabelaDetalhe));
    return CalcularImpostos(tabelaDetalhe, cliente, empresa, numero, recno, opcoes, {.notaFiscal = false});
}

TotaisImpostos CalcularImpostosNotaFiscal(const QString& tabelaDetalhe, const QString& cliente,
                                          const QString& empresa, const QString& numero,
                                          const QString& acrescimo, const QString& importacao,
                                          const QString& recno, const QString&)
{
    OpcoesBaseCalculoNFe o;
    // The company's options in one read.
    const std::vector<bool> opcoes = ConfigsAtivasEmpresa(
        {"calcularreducaoicmscpf", "nfebasecalculocomfrete", "calcularicmsretido", "nfecalcimportacaoalternativo",
         "nfebasecalculocomacrescimo", "nfebasecalculocomipi"},
        empresa);
    o.reducaoIcmsCpf = opcoes[0];
    o.freteNaBase = opcoes[1];
    o.icmsRetido = opcoes[2];
    o.importacaoAlternativa = opcoes[3];
    o.acrescimoNaBase = opcoes[4];
    Connection* rede = ConexaoRede();
    Dataset cli(rede);
    QString uf;
    if (LocalizarRegistro(cli, rede, "cliente", "fantasia", cliente, "cpf,uf,atividade")) {
        o.clienteIdentificado = !SomenteNumeros(cli.fieldByName("cpf").asString()).trimmed().isEmpty();
        uf = cli.fieldByName("uf").asString();
    }
    o.ipiNaBase = opcoes[5];
    if (!uf.trimmed().isEmpty())
        o.mvaEstado = TextoParaValor(BuscarCampo("estado", rede, "codigo", uf, "mva").replace('.', ','));
    if (ImpostosNomeTabelaValido(tabelaDetalhe))
        o.frete = TextoParaValor(BuscarCampo2(TirarSufixoDet(tabelaDetalhe), rede, "empresa;numero",
                                              empresa + ";" + numero, "frete")
                                     .replace('.', ','));
    o.acrescimo = TextoParaValor(acrescimo);
    o.importacao = TextoParaValor(importacao);
    return CalcularImpostos(tabelaDetalhe, cliente, empresa, numero, recno, o, {.notaFiscal = true});
}
