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

// The shop's money rounding: "A" rounds, anything else cuts, to two places.
double ImpostosR(double valor)
{
    return Settings().text("metodoaproximacao") == "A" ? Arredondar2(valor) : Truncar2(valor);
}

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
};

struct FigurasItem
{
    QString recno;
    bool gravar = false;
    double bc = 0, icms = 0, bcSt = 0, st = 0, total = 0;
    bool escreverTotal = false;
};

const char* const CamposItemImposto =
    "despesaaduaneira,valorimportacao,valorfrete,Reducaoicmssubstituicao,vldesconto,userAltBaseReg,"
    "cofstvcofins,cofvcofins,pisvpis,pisstvpis,qtde,sittrib,mva,IcmsSubstituicao,Total,vlipi,LucroPresumido,"
    "Icms,empresa,codigo,reducaobase,tipo,recno,natureza";

std::vector<ItemImposto> LerItensImposto(const QString& tabela, const QString& empresa, const QString& numero,
                                         const QString& recno)
{
    Connection* rede = ConexaoRede();
    Dataset ds(rede);
    const QString onde = !recno.isEmpty()
                             ? " where recno=" + ColocarAspas(recno)
                             : " where numero=" + ColocarAspas(numero) +
                                   " and empresa=" + ColocarAspas(empresa) + " and tipo<>'R' and tipo<>'X'";
    std::vector<ItemImposto> itens;
    if (!AbrirSql(ds, rede, QString("select ") + CamposItemImposto + " from " + tabela + onde))
        return itens;
    for (ds.first(); !ds.eof(); ds.next()) {
        ItemImposto i;
        auto f = [&](const char* c) { return ds.fieldByName(c).asFloat(); };
        auto s = [&](const char* c) { return ds.fieldByName(c).asString(); };
        i.recno = s("recno");
        i.codigo = s("codigo");
        i.empresa = s("empresa");
        i.tipo = s("tipo");
        i.sitTrib = s("sittrib");
        i.userAlt = s("userAltBaseReg");
        i.total = f("Total");
        i.reducaoBase = f("reducaobase");
        i.icms = f("Icms");
        i.icmsSt = f("IcmsSubstituicao");
        i.reducaoSt = f("Reducaoicmssubstituicao");
        i.mva = TextoParaValor(s("mva").replace('.', ','));
        i.vlIpi = f("vlipi");
        i.frete = f("valorfrete");
        i.importacao = f("valorimportacao");
        i.despesa = f("despesaaduaneira");
        i.pis = f("pisvpis");
        i.pisSt = f("pisstvpis");
        i.cofins = f("cofvcofins");
        i.cofinsSt = f("cofstvcofins");
        itens.push_back(i);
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

    // The fixed ICMS base and type of every product of the document, read in one query.
    QHash<QString, std::pair<double, QString>> produtos_;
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
                        BCST = ImpostosR(B);
                        ST = ImpostosR(aST * B / 100);
                        t.TotalBaseIcmsSt += BCST;
                        t.TotalIcmsSt += ST;
                    }
                }
                if (o_.icmsRetido && codigoSt) {
                    double proprio;
                    if (v_.notaFiscal)
                        proprio = o_.freteNaBase ? a * (fr + T + F) / 100 : a * T / 100;
                    else
                        proprio = ImpostosR(o_.freteNaBase ? a * ((fr + T + F) * (1 - RB / 100)) / 100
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

        const auto R = [&](double x) { return v_.notaFiscal ? x : ImpostosR(x); };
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
            const auto produto = produtos_.constFind(item.empresa + "\t" + item.codigo);
            if (produto != produtos_.constEnd()) {
                const double BF = produto->first;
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
                        if (produto->second == "Consumo" && codigoIcms)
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
            BC = ImpostosR(BC);
            ICMS = ImpostosR(ICMS);
            BCST = ImpostosR(BCST);
            ST = ImpostosR(ST);
            somaBc += BC;
            somaIcms += ICMS;
            somaBcSt += BCST;
            somaSt += ST;
            fig.escreverTotal = !v_.notaFiscal;
            fig.total = item.total;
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
};

// Every item's figures in one statement: the rows of a derived table joined by recno, so a
// document of hundreds of items costs one round trip instead of one per item.
void GravarFigurasItens(const QString& tabela, const std::vector<FigurasItem>& figuras)
{
    QStringList linhas;
    bool comTotal = false;
    for (const FigurasItem& f : figuras) {
        if (!f.gravar)
            continue;
        comTotal = comTotal || f.escreverTotal;
        linhas << (linhas.isEmpty() ? "select " + ColocarAspas(f.recno) + " as r," + ValorSql(f.bc) +
                                          " as bc," + ValorSql(f.icms) + " as ic," + ValorSql(f.bcSt) +
                                          " as bs," + ValorSql(f.st) + " as st"
                                    : "select " + ColocarAspas(f.recno) + "," + ValorSql(f.bc) + "," +
                                          ValorSql(f.icms) + "," + ValorSql(f.bcSt) + "," + ValorSql(f.st));
    }
    if (linhas.isEmpty())
        return;
    ExecutaSql("update " + tabela + " d inner join (" + linhas.join(" union all ") +
                   ") v on d.recno=v.r set d.ValorBCIcms=v.bc,d.ValorIcms=v.ic,d.ValorBCIcmsST=v.bs,"
                   "d.ValorIcmsST=v.st where coalesce(d.useraltbasereg,'')<>'S'",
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
    const bool estrangeiro = ParceiroEstrangeiro(cliente);
    const std::vector<ItemImposto> itens = LerItensImposto(tabelaDetalhe, empresa, numero, recno);

    CalculoImpostos calculo(opcoes, variante, estrangeiro);
    if (!itens.empty()) {
        Connection* rede = ConexaoRede();
        Dataset produtos(rede);
        const QString chave = !recno.isEmpty() ? " where e.codigo=" + ColocarAspas(itens.front().codigo) +
                                                     " and e.empresa=" + ColocarAspas(itens.front().empresa)
                                               : " inner join (select distinct codigo,empresa from " +
                                                     tabelaDetalhe + " where numero=" + ColocarAspas(numero) +
                                                     " and empresa=" + ColocarAspas(empresa) +
                                                     ") i on i.codigo=e.codigo and i.empresa=e.empresa";
        if (AbrirSql(produtos, rede,
                     "select e.codigo,e.empresa,e.BaseCalculoIcmsFixa,e.tipoproduto from estoque e" + chave))
            for (produtos.first(); !produtos.eof(); produtos.next())
                calculo.produtos_.insert(produtos.fieldByName("empresa").asString() + "\t" +
                                             produtos.fieldByName("codigo").asString(),
                                         {produtos.fieldByName("BaseCalculoIcmsFixa").asFloat(),
                                          produtos.fieldByName("tipoproduto").asString()});
    }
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
    Connection* rede = ConexaoRede();
    if (PrimeiroCampoSql("select useraltbasereg from " + tabela + " where recno=" + ColocarAspas(recno),
                         rede) == "S")
        return;
    ExecutaSql("update " + tabela + " set ValorBCIcms=" + ValorSql(bc) + ",ValorIcms=" + ValorSql(icms) +
                   ",ValorBCIcmsST=" + ValorSql(bcSt) + ",ValorIcmsST=" + ValorSql(st) +
                   " where recno=" + ColocarAspas(recno),
               rede, true);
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
    o.reducaoIcmsCpf = ConfigAtiva("calcularreducaoicmscpf", empresa);
    o.freteNaBase = ConfigAtiva("nfebasecalculocomfrete", empresa);
    o.icmsRetido = ConfigAtiva("calcularicmsretido", empresa);
    o.importacaoAlternativa = ConfigAtiva("nfecalcimportacaoalternativo", empresa);
    o.acrescimoNaBase = ConfigAtiva("nfebasecalculocomacrescimo", empresa);
    Connection* rede = ConexaoRede();
    Dataset cli(rede);
    QString uf;
    if (LocalizarRegistro(cli, rede, "cliente", "fantasia", cliente, "cpf,uf,atividade")) {
        o.clienteIdentificado = !SomenteNumeros(cli.fieldByName("cpf").asString()).trimmed().isEmpty();
        uf = cli.fieldByName("uf").asString();
    }
    o.ipiNaBase = ConfigAtiva("nfebasecalculocomipi", empresa);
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
