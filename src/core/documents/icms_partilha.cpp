/*
 * Splits the ICMS of an interstate sale to a final consumer between the two states and stores the
 * result on the item and on its document's header. CalcularDifalItem picks the pair of tables and
 * runs CalcularDifal as one unit of work. That routine tests the states and the customer, reads
 * the rates and hands them to CalcularPartilhaIcms, which does the arithmetic without touching the
 * database. The item is written before the header because the header's totals are summed from the
 * stored rows. DocumentoPartilhaIcms answers the same test without writing, and
 * LocalizarTribPisCofins is a separate lookup of PIS/COFINS records.
 */
#include "core/documents/icms_partilha.h"

#include "core/business/dinheiro.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/documents/unidade_documento.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Looks for a digit instead of testing for empty text, so an input mask with only its punctuation,
// or a word such as "ISENTO", counts as not filled in.
bool TemDigitos(const QString& texto)
{
    static const QRegularExpression digito("[0-9]");
    return texto.contains(digito);
}

// "N" or blank: the system computes the values; anything else was typed by the user.
bool CalculadoPeloSistema(const QString& userAltBaseReg)
{
    const QString v = userAltBaseReg.trimmed();
    return v.isEmpty() || v == "N";
}

QString ValorEntreAspas(double valor)
{
    return ColocarAspas(ValorSql(valor));
}

// The header table of a kind of document and the table of its items.
struct Par
{
    QString cabecalho;
    QString itens;
};

// Accepts the header's or the items' name, in any case. The names returned go into the SQL
// unquoted, so they come from this fixed list and not from the caller's text; an unlisted table
// gives nothing.
std::optional<Par> ParDaTabela(const QString& tabela)
{
    const QString nome = tabela.trimmed().toLower();
    if (nome == "vendadet" || nome == "venda")
        return Par{"venda", "vendadet"};
    if (nome == "osdet" || nome == "os")
        return Par{"os", "osdet"};
    if (nome == "movdet" || nome == "moviment")
        return Par{"moviment", "movdet"};
    return std::nullopt;
}

// A sale to a final consumer who pays no ICMS in another state than the company's shares its
// ICMS between the two states; the states found are left for the caller.
bool PartilhaEntreEstados(Connection* rede, const QString& empresa, const QString& clienteFantasia,
                          QString& ufOrigem, QString& ufDestino)
{
    Dataset origem(rede), cliente(rede);
    LocalizarRegistro(origem, rede, "empresa", "descricao", empresa, "siglaestado");
    ufOrigem = TextoCampo(origem, "siglaestado");
    LocalizarRegistro(cliente, rede, "cliente", "fantasia", clienteFantasia,
                      "uf,cpf,cgc,contribuinte,inscricaoestadual");
    ufDestino = TextoCampo(cliente, "uf");
    const bool consumidorFinal = ConsumidorFinalNaoContribuinte(
        TextoCampo(cliente, "cpf"), TextoCampo(cliente, "cgc"), TextoCampo(cliente, "inscricaoestadual"),
        TextoCampo(cliente, "contribuinte"));
    // Case and outer spaces are ignored, so "sp" and "SP " are one state and share nothing.
    return ufOrigem.trimmed().toUpper() != ufDestino.trimmed().toUpper() && consumidorFinal;
}

// The item's sharing and the header's totals.
void CalcularDifal(const Par& par, const QString& recnoCabecalhoDado, const QString& recnoItem)
{
    Connection* rede = &QvDbGlobal().Rede;
    QString recnoCabecalho = recnoCabecalhoDado.trimmed();
    // Without a header given, it is found through the item's own company, number and machine; the
    // three together are needed because the number alone does not identify a document here.
    if (recnoCabecalho.isEmpty()) {
        Dataset item(rede);
        if (LocalizarRegistro(item, rede, par.itens, "recno", recnoItem, "empresa,numero,maquina"))
            recnoCabecalho =
                PrimeiroCampoSql("select recno from " + par.cabecalho + " where empresa=" +
                                     ColocarAspas(item.fieldByName("empresa").asString()) +
                                     " and numero=" + ColocarAspas(item.fieldByName("numero").asString()) +
                                     " and maquina=" + ColocarAspas(item.fieldByName("maquina").asString()),
                                 rede);
    }
    if (recnoCabecalho.isEmpty())
        return;
    Dataset cabecalho(rede);
    if (!AbrirSql(cabecalho, rede,
                  "select recno,numero,maquina,empresa,data,cliente,useraltbasereg from " + par.cabecalho +
                      " where recno=" + ColocarAspas(recnoCabecalho)) ||
        cabecalho.isEmpty())
        return;
    const QString empresa = cabecalho.fieldByName("empresa").asString();
    const QString numero = cabecalho.fieldByName("numero").asString();

    QString ufOrigem, ufDestino;
    // Nothing has been written up to here, so a sale that does not share its ICMS keeps the values
    // already in its rows.
    if (!PartilhaEntreEstados(rede, empresa, cabecalho.fieldByName("cliente").asString(), ufOrigem,
                              ufDestino))
        return;

    Dataset item(rede);
    // An item of type R is not read, which leaves it out of the calculation just as the totals
    // below leave it out.
    AbrirSql(item, rede,
             "select recno,empresa,codigo,total,valorbcicms,tipo,useraltbasereg,sittrib,picmsinterpart,"
             "picmsufdest,picmsinter,pfcpufdest,icms from " +
                 par.itens + " where recno=" + ColocarAspas(recnoItem) + " and tipo<>" + ColocarAspas("R"));
    // Values typed by the user on the item are not recalculated, yet they still enter the header's
    // totals further down.
    if (item.active() && !item.isEmpty() &&
        CalculadoPeloSistema(item.fieldByName("useraltbasereg").asString())) {
        Dataset destino(rede), estadoOrigem(rede);
        // The destination state supplies its internal rate and the FCP rate; the origin state
        // supplies the interstate rate and the percentage of the difference that goes to the
        // destination.
        LocalizarRegistro(destino, rede, "estado", "codigo", ufDestino, "icmsvenda,pfcpufdest");
        LocalizarRegistro(estadoOrigem, rede, "estado", "codigo", ufOrigem, "picmsinter,picmsinterpart");
        DadosPartilhaIcms dados;
        dados.icmsItem = item.fieldByName("icms").asFloat();
        dados.valorBcIcms = item.fieldByName("valorbcicms").asFloat();
        dados.total = item.fieldByName("total").asFloat();
        dados.aliquotaDestino = TextoParaValor(TextoCampo(destino, "icmsvenda"));
        dados.fcpDestino = TextoParaValor(TextoCampo(destino, "pfcpufdest"));
        dados.aliquotaInter = TextoParaValor(TextoCampo(estadoOrigem, "picmsinter"));
        dados.partilhaDestino = TextoParaValor(TextoCampo(estadoOrigem, "picmsinterpart"));
        // With no interstate rate for the origin state there is no result and the item's row is
        // left alone, while the totals are still summed.
        if (const auto r = CalcularPartilhaIcms(dados))
            ExecutaSql("update " + par.itens + " set vbcufdest=" + ValorEntreAspas(r->vbcufdest) +
                           ",picmsinterpart=" + ValorEntreAspas(r->picmsinterpart) + ",picmsufdest=" +
                           ValorEntreAspas(r->picmsufdest) + ",picmsinter=" + ValorEntreAspas(r->picmsinter) +
                           ",pfcpufdest=" + ValorEntreAspas(r->pfcpufdest) +
                           ",vfcpufdest=" + ValorEntreAspas(r->vfcpufdest) +
                           ",vicmsufdest=" + ValorEntreAspas(r->vicmsufdest) + ",vicmsufremet=" +
                           ValorEntreAspas(r->vicmsufremet) + " where recno=" + ColocarAspas(recnoItem),
                       rede);
    }

    // The header has its own mark, independent of the item's: totals typed by the user stay even
    // when the item has just been recalculated.
    if (!CalculadoPeloSistema(cabecalho.fieldByName("useraltbasereg").asString()))
        return;
    // The totals take every item of the number in the company, whatever its machine.
    const QString condicao = "where tipo<>" + ColocarAspas("R") + " and Numero=" + ColocarAspas(numero) +
                             " and (empresa=" + ColocarAspas(empresa) + " or empresa is null)";
    // Runs after the item's update and on the same connection, so the sums include the new shares.
    ExecutaSql("update " + par.cabecalho +
                   " set vfcpufdest=" + ValorEntreAspas(SomaSql(par.itens, "vfcpufdest", condicao)) +
                   ",vicmsufdest=" + ValorEntreAspas(SomaSql(par.itens, "vicmsufdest", condicao)) +
                   ",vicmsufremet=" + ValorEntreAspas(SomaSql(par.itens, "vicmsufremet", condicao)) +
                   " where recno=" + ColocarAspas(recnoCabecalho),
               rede);
}

} // namespace

// Rates and shares are percentages, such as 18 for 18 %. No result means there is no interstate
// rate to compare with; a result with only the rate and the share filled in means the item itself
// bears no ICMS.
std::optional<PartilhaIcms> CalcularPartilhaIcms(const DadosPartilhaIcms& d)
{
    // Four decimals is the precision of the whole calculation, so the rates are brought to it
    // before being compared or multiplied.
    const double ad = Arredondar4(d.aliquotaDestino);
    const double f = Arredondar4(d.fcpDestino);
    const double ai = Arredondar4(d.aliquotaInter);
    const double p = Arredondar4(d.partilhaDestino);
    if (ai <= 0)
        return std::nullopt;
    PartilhaIcms r;
    r.picmsinter = ai;
    r.picmsinterpart = p;
    if (Arredondar4(d.icmsItem) <= 0)
        return r;
    // The item's total stands in when it has no ICMS base of its own.
    const double base = Arredondar4(d.valorBcIcms > 0 ? d.valorBcIcms : d.total);
    r.vbcufdest = base;
    r.picmsufdest = ad;
    r.pfcpufdest = f;
    // The shares go on the note: worked out on the four-decimal figures exactly and rounded once
    // at the cent, halves up (a base of 100,50 at 1 % is 1,01, where doubles give 1,00).
    const auto dezMilesimos = [](double v) { return __int128(std::llround(v * 10000)); };
    // Each figure becomes a whole number of ten-thousandths. The product of three of them needs
    // 128 bits: a base of 1.000.000,00 with a difference of 6 and a share of 100 gives 6 followed
    // by 20 zeros, beyond a 64-bit integer.
    const __int128 base4 = dezMilesimos(base), diferenca4 = dezMilesimos(ad) - dezMilesimos(ai),
                   p4 = dezMilesimos(p), f4 = dezMilesimos(f);
    const __int128 escala8 = __int128(100000000);
    const auto centavos = [](qint64 c) { return double(c) / 100; };
    // Two factors carry a scale of 10^8, and the 100 of the percentage cancels the 100 cents, so
    // dividing by 10^8 leaves cents: 100,50 at 1 % is 100,5 cents, rounded to 101.
    r.vfcpufdest = centavos(DividirMeioAcima(base4 * f4, escala8));
    // Three factors carry 10^12 and the second percentage adds 100, hence 10^14. A base of 1000
    // with rates 18 and 12 and a share of 40 gives 2400 cents, that is 24,00. The sign is dropped,
    // so a destination rate below the interstate one also gives a positive value.
    r.vicmsufdest = std::fabs(centavos(DividirMeioAcima(base4 * diferenca4 * p4, escala8 * 1000000)));
    // The origin state takes the rest of the 100 %: in the same example 60 % of the difference,
    // 36,00.
    r.vicmsufremet = std::fabs(
        centavos(DividirMeioAcima(base4 * diferenca4 * (dezMilesimos(100) - p4), escala8 * 1000000)));
    return r;
}

bool ConsumidorFinalNaoContribuinte(const QString& cpf, const QString& cgc, const QString& inscricaoEstadual,
                                    const QString& contribuinte)
{
    // Blank counts as a non-contributor, as does "F" in either case; any other mark rules the
    // sharing out.
    const QString marca = contribuinte.trimmed().toUpper();
    const bool naoContribuinte = marca.isEmpty() || marca == "F";
    if (!naoContribuinte)
        return false;
    // A CPF is enough whatever the state registration says, while a CNPJ counts only when the
    // registration has no digits. A customer with neither is not taken as a final consumer.
    return TemDigitos(cpf) || (TemDigitos(cgc) && !TemDigitos(inscricaoEstadual));
}

// Looks at the states and the customer only, not at the rates or the user's marks, so true does
// not mean that values were or will be calculated.
bool DocumentoPartilhaIcms(const QString& tabela, const QString& recnoCabecalho)
{
    const auto par = ParDaTabela(tabela);
    if (!par || recnoCabecalho.trimmed().isEmpty())
        return false;
    Connection* rede = &QvDbGlobal().Rede;
    Dataset cabecalho(rede);
    if (!AbrirSql(cabecalho, rede,
                  "select empresa,cliente from " + par->cabecalho +
                      " where recno=" + ColocarAspas(recnoCabecalho)) ||
        cabecalho.isEmpty())
        return false;
    QString ufOrigem, ufDestino;
    return PartilhaEntreEstados(rede, cabecalho.fieldByName("empresa").asString(),
                                cabecalho.fieldByName("cliente").asString(), ufOrigem, ufDestino);
}

// A table outside the known pairs is ignored silently, before any unit of work is opened.
void CalcularDifalItem(const QString& tabela, const QString& recnoCabecalhoDado, const QString& recnoItem)
{
    const auto par = ParDaTabela(tabela);
    if (!par)
        return;
    // The item and the header's totals change together.
    GravarEmUnidade("CalcularDifalItem", [&] { CalcularDifal(*par, recnoCabecalhoDado, recnoItem); });
}

// The company's own record wins; failing that, a record with the same code from any company
// serves, and the result is empty when the code does not exist at all.
QString LocalizarTribPisCofins(const QString& empresa, const QString& codigo)
{
    Connection* rede = &QvDbGlobal().Rede;
    Dataset ds(rede);
    if (LocalizarRegistro(ds, rede, "tribpiscofins", "empresa;codigo", empresa + ";" + codigo, "recno"))
        return ds.fieldByName("recno").asString();
    Dataset qualquer(rede);
    if (LocalizarRegistro(qualquer, rede, "tribpiscofins", "codigo", codigo, "recno"))
        return qualquer.fieldByName("recno").asString();
    return {};
}
