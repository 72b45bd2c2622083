// Values of the service, taxes, and the groups of the GTV-e and of the simplified CT-e.
#include "fiscal/cte/xml/conteudo_exigido.h"
#include "fiscal/cte/xml/descricao_cte.h"
#include "fiscal/cte/xml/situacao_icms.h"

#include <cstring>

namespace cte::desc {

using namespace dfe::leitura;

namespace {

// Builds the descriptions of the CT-e's value, tax, GTV-e and simplified CT-e groups, one G<R> per
// XML element, which tie model members to tags, sizes, required or optional status and write
// conditions. Each Grupo function builds its description on the first call, keeps it in a
// function-local static and returns a reference, so a parent can ask for a child's description
// with no set-up order to respect. Rows are added in the order of the elements. A condition given
// to a group or row looks at the model, and sometimes at the whole document through the writer, to
// decide whether it is written. Proprio rows pair a hand-written writer with a reader for what a
// plain row can't express.
bool ValoresPositivos(std::initializer_list<Decimal> valores)
{
    // One positive amount is enough. An empty list, or one with only zeros and negative amounts,
    // gives false.
    for (const auto& v : valores)
        if (v.positivo())
            return true;
    return false;
}

// The benefit rows close a situation group only when exempted ICMS is given.
template <class R> void Beneficio(G<R>& d)
{
    // Both rows share this condition, so a benefit code given without a positive vICMSDeson is
    // left out, and once the amount is positive both rows apply as required.
    auto comDesoneracao = [](const W&, const R& r) { return r.vICMSDeson.positivo(); };
    d.Campo(&R::vICMSDeson, {"#227", "vICMSDeson", tcDe2, 1, 15, REQ, "Valor de ICMS de Desoneração"},
            comDesoneracao)
        .Campo(&R::cBenef, {"#228", "cBenef", tcStr, 8, 10, REQ, "Código do Benefício Fiscal"},
               comDesoneracao);
}

template <class R> G<R> SituacaoICMS(const char* tag, const char* idCST)
{
    // The group gets no condition of its own: GrupoICMS supplies one when it adds the group as a
    // subgroup. The CST goes in first, and callers append their amounts after it.
    G<R> d(tag);
    d.Codigo(&R::CST, {idCST, "CST", tcStr, 2, 2, REQ, "Código da situação tributária "},
             CTE_DFE_CODIGO(CSTICMSToStr, StrToCSTICMS));
    return d;
}

const G<TICMS>& GrupoICMS()
{
    // The situation groups are static as well, so the initializer of g further down can name them
    // without a capture. They have to stay above g, which uses them as it is built.
    static const auto icms00 = [] {
        auto d = SituacaoICMS<TCST00>("ICMS00", "#217");
        d.Campo(&TCST00::vBC, {"#218", "vBC", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Campo(&TCST00::pICMS, {"#219", "pICMS", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Campo(&TCST00::vICMS, {"#220", "vICMS", tcDe2, 1, 15, REQ, "Valor do ICMS"});
        return d;
    }();
    // Differs from ICMS00 by the required reduction percentage ahead of the base, and by the
    // benefit rows at the end.
    static const auto icms20 = [] {
        auto d = SituacaoICMS<TCST20>("ICMS20", "#217");
        d.Campo(&TCST20::pRedBC, {"#223", "pRedBC", tcDe2, 1, 5, REQ, "Percentual da Redução de BC"})
            .Campo(&TCST20::vBC, {"#224", "vBC", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Campo(&TCST20::pICMS, {"#225", "pICMS", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Campo(&TCST20::vICMS, {"#226", "vICMS", tcDe2, 1, 15, REQ, "Valor do ICMS"});
        Beneficio(d);
        return d;
    }();
    // Serves three situations, cst40, cst41 and cst51, which have no base, rate or value to show.
    // Only the CST tells them apart, and the reader further down depends on it.
    static const auto icms45 = [] {
        auto d = SituacaoICMS<TCST45>("ICMS45", "#228");
        Beneficio(d);
        return d;
    }();
    // The tax value comes before the rate here, the reverse of the other situation groups. Don't
    // reorder the rows to match them.
    static const auto icms60 = [] {
        auto d = SituacaoICMS<TCST60>("ICMS60", "#230");
        d.Campo(&TCST60::vBCSTRet, {"#231", "vBCSTRet", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Campo(&TCST60::vICMSSTRet, {"#232", "vICMSSTRet", tcDe2, 1, 15, REQ, "Valor do ICMS"})
            .Campo(&TCST60::pICMSSTRet, {"#233", "pICMSSTRet", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Campo(&TCST60::vCred,
                   {"#234", "vCred", tcDe2, 1, 15, OPT, "Valor do Crédito outorgado/presumido"});
        Beneficio(d);
        return d;
    }();
    // pRedBC is optional here, while ICMS20 requires it.
    static const auto icms90 = [] {
        auto d = SituacaoICMS<TCST90>("ICMS90", "#236");
        d.Campo(&TCST90::pRedBC, {"#237", "pRedBC", tcDe2, 1, 5, OPT, "Percentual da Redução de BC"})
            .Campo(&TCST90::vBC, {"#238", "vBC", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Campo(&TCST90::pICMS, {"#239", "pICMS", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Campo(&TCST90::vICMS, {"#240", "vICMS", tcDe2, 1, 15, REQ, "Valor do ICMS"})
            .Campo(&TCST90::vCred,
                   {"#241", "vCred", tcDe2, 1, 15, OPT, "Valor do Crédito outorgado/presumido"});
        Beneficio(d);
        return d;
    }();
    // Follows the rows of ICMS90 with the member names of its own type, but has no vCred.
    static const auto outraUF = [] {
        using R = TICMSOutraUF;
        auto d = SituacaoICMS<R>("ICMSOutraUF", "#243");
        d.Campo(&R::pRedBCOutraUF, {"#244", "pRedBCOutraUF", tcDe2, 1, 5, OPT, "Percentual da Redução de BC"})
            .Campo(&R::vBCOutraUF, {"#245", "vBCOutraUF", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Campo(&R::pICMSOutraUF, {"#246", "pICMSOutraUF", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Campo(&R::vICMSOutraUF, {"#247", "vICMSOutraUF", tcDe2, 1, 15, REQ, "Valor do ICMS"});
        Beneficio(d);
        return d;
    }();
    static const auto sn = [] {
        G<TICMSSN> d("ICMSSN");
        // The Simples Nacional group carries the fixed CST "90" from layout 3.00 on.
        d.Proprio(
             [](W& w, xmlNode* pai, const TICMSSN&) {
                 if (v3ou4(w))
                     w.Anexar(pai, w.AddNode(tcStr, "#248", "CST", 2, 2, REQ, std::string("90"),
                                             "Código da situação tributária "));
             },
             [](xmlNode*, TICMSSN&) {})
            .Campo(&TICMSSN::indSN, {"#249", "indSN", tcInt, 1, 1, REQ, "Indicador de Simples Nacional"});
        return d;
    }();
    static const auto g = [] {
        using R = TICMS;
        // The ICMS element has no condition of its own. When no subgroup matches the situation,
        // nothing is put inside it.
        G<R> d("ICMS");
        // The group the situation names, and only that one.
        auto em = [](const char* tag) {
            // Returns a condition that holds the tag pointer by value, which is sound because the
            // tags are string literals and outlive the description. The null test must come before
            // strcmp, as a situation without a group yields nullptr. With SituTrib cst41 the group
            // name is "ICMS45", so only em("ICMS45") is true and the other six subgroups are
            // skipped.
            return [tag](const W&, const R& r) {
                const char* grupo = GrupoSituacaoICMS(r.SituTrib);
                return grupo && std::strcmp(grupo, tag) == 0;
            };
        };
        // The tags passed to em must match the strings returned by GrupoSituacaoICMS exactly, or
        // the subgroup is never written. The closing Proprio row only acts on reading, and comes
        // last because it uses the CST that the ICMS45 subgroup has read.
        d.Subgrupo(&R::ICMS00, icms00, em("ICMS00"))
            .Subgrupo(&R::ICMS20, icms20, em("ICMS20"))
            .Subgrupo(&R::ICMS45, icms45, em("ICMS45"))
            .Subgrupo(&R::ICMS60, icms60, em("ICMS60"))
            .Subgrupo(&R::ICMS90, icms90, em("ICMS90"))
            .Subgrupo(&R::ICMSOutraUF, outraUF, em("ICMSOutraUF"))
            .Subgrupo(&R::ICMSSN, sn, em("ICMSSN"))
            // The situation is the group found (ICMS45 only for the codes it stands for).
            .Proprio(NadaEscreve<R>(), [](xmlNode* no, R& r) {
                // SituTrib has no element of its own in the XML, so it is recovered from the child
                // that is present. The tests are independent: with several children the last match
                // wins, and with none SituTrib keeps the value it had.
                if (Filho(no, "ICMS00"))
                    r.SituTrib = cst00;
                if (Filho(no, "ICMS20"))
                    r.SituTrib = cst20;
                // The tag alone can't tell which of the three situations was meant, so the CST
                // decides: a group with code 41 gives cst41. With any other code SituTrib is left
                // as it was.
                if (Filho(no, "ICMS45") &&
                    (r.ICMS45.CST == cst40 || r.ICMS45.CST == cst41 || r.ICMS45.CST == cst51))
                    r.SituTrib = r.ICMS45.CST;
                if (Filho(no, "ICMS60"))
                    r.SituTrib = cst60;
                if (Filho(no, "ICMS90"))
                    r.SituTrib = cst90;
                if (Filho(no, "ICMSOutraUF"))
                    r.SituTrib = cstICMSOutraUF;
                if (Filho(no, "ICMSSN"))
                    r.SituTrib = cstICMSSN;
            });
        return d;
    }();
    return g;
}

const G<TICMSUFFim>& GrupoICMSUFFim()
{
    static const auto g = [] {
        using R = TICMSUFFim;
        // Written when a value is given, and with zeros for an interstate service to a taker
        // that pays no ICMS.
        G<R> d("ICMSUFFim", [](const W& w, const R& r) {
            // The route and the taker come from the document's identification, not from this
            // group. For example, a service from SP to MG for an inNaoContribuinte taker gets the
            // group even with all amounts at zero, while one within SP needs a positive amount.
            // pICMSInter isn't among the amounts tested, so it doesn't bring the group out by
            // itself.
            const auto& ide = w.CTe.ide;
            return ValoresPositivos(
                       {r.vBCUFFim, r.pFCPUFFim, r.pICMSUFFim, r.vFCPUFFim, r.vICMSUFFim, r.vICMSUFIni}) ||
                   (ide.UFIni != ide.UFFim && ide.indIEToma == inNaoContribuinte);
        });
        // The rows are required, so once the group is written for an interstate service its zero
        // amounts appear too.
        d.Campo(&R::vBCUFFim, {"#244", "vBCUFFim", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Campo(&R::pFCPUFFim, {"#245", "pFCPUFFim", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Campo(&R::pICMSUFFim, {"#246", "pICMSUFFim", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Campo(&R::pICMSInter, {"#247", "pICMSInter", tcDe2, 1, 5, REQ, "Alíquota do imposto"})
            .Proprio(NadaEscreve<R>(),
                     [](xmlNode* no, R& r) {
                         // pICMSInterPart is accepted on reading but never written by this
                         // description: a document that carries it fills the model, and writing
                         // that model again leaves the element out.
                         PoliticaCTe::Ler(no, {"", "pICMSInterPart", tcDe2, 1, 5, OPT, ""}, r.pICMSInterPart);
                     })
            .Campo(&R::vFCPUFFim, {"#247", "vFCPUFFim", tcDe2, 1, 15, REQ, "Valor do ICMS"})
            .Campo(&R::vICMSUFFim, {"#247", "vICMSUFFim", tcDe2, 1, 15, REQ, "Valor do ICMS"})
            .Campo(&R::vICMSUFIni, {"#247", "vICMSUFIni", tcDe2, 1, 15, REQ, "Valor do ICMS"});
        return d;
    }();
    return g;
}

// The INSS is due when a company (or a foreign taker) hires passenger transport or excess baggage.
// A company's CNPJ has 14 characters, the letters of an alphanumeric one counted.
bool INSSObrigatorio(const TCTe& cte)
{
    // Separators are dropped before counting, so a CNPJ counts 14 characters with or without its
    // dots, slash and dash. A CPF leaves 11 and qualifies only through cPais, where any value
    // other than 1058 counts, zero included.
    const bool empresa =
        dfe::SomenteLetrasENumeros(cte.toma.CNPJCPF).size() == 14 || cte.toma.enderToma.cPais != 1058;
    // Both parts are needed: a company hiring another kind of service owes no INSS here, nor does
    // a domestic individual hiring passenger transport.
    return empresa && (cte.ide.tpServ == tsTranspPessoas || cte.ide.tpServ == tsExcessoBagagem);
}

const G<TinfTribFed>& GrupoInfTribFed()
{
    static const auto g = [] {
        using R = TinfTribFed;
        // Limited to the CT-e OS in the layouts v3ou4 accepts. An obligatory INSS brings the group
        // out even when all five amounts are zero, so that the required vINSS row has a place to
        // go.
        G<R> d("infTribFed", [](const W& w, const R& r) {
            return v3ou4(w) && ehOS(w) &&
                   (ValoresPositivos({r.vPIS, r.vCOFINS, r.vIR, r.vINSS, r.vCSLL}) || INSSObrigatorio(w.CTe));
        });
        // Captured by value in the second vINSS condition, since the description outlives this
        // initializer and a reference would dangle.
        auto inss = [](const W& w, const R&) { return INSSObrigatorio(w.CTe); };
        // vINSS has two rows with opposite conditions, so exactly one applies on writing: required
        // when the INSS is due, optional otherwise. A change to the field's tag or size must be
        // made in both.
        d.Campo(&R::vPIS, {"#244", "vPIS", tcDe2, 1, 15, OPT, "Valor do PIS"})
            .Campo(&R::vCOFINS, {"#244", "vCOFINS", tcDe2, 1, 15, OPT, "Valor do COFINS"})
            .Campo(&R::vIR, {"#244", "vIR", tcDe2, 1, 15, OPT, "Valor do IR"})
            .Campo(&R::vINSS, {"#244", "vINSS", tcDe2, 1, 15, REQ, "Valor do INSS"}, inss)
            .Campo(&R::vINSS, {"#244", "vINSS", tcDe2, 1, 15, OPT, "Valor do INSS"},
                   [inss](const W& w, const R& r) { return !inss(w, r); })
            .Campo(&R::vCSLL, {"#244", "vCSLL", tcDe2, 1, 15, OPT, "Valor do CSLL"});
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- tax reform

const G<TgDif>& GrupoGDif()
{
    static const auto g = [] {
        // The percentage alone decides. A vDif without a positive pDif isn't written.
        G<TgDif> d("gDif", [](const W&, const TgDif& r) { return r.pDif.positivo(); });
        d.Campo(&TgDif::pDif, {"#10", "pDif", tcDe4, 1, 7, REQ, "Percentual de diferimento"})
            .Campo(&TgDif::vDif, {"#11", "vDif", tcDe2, 1, 15, REQ, "Valor do Diferimento"});
        return d;
    }();
    return g;
}

const G<TgDevTrib>& GrupoGDevTrib()
{
    static const auto g = [] {
        G<TgDevTrib> d("gDevTrib", [](const W&, const TgDevTrib& r) { return r.vDevTrib.positivo(); });
        d.Campo(&TgDevTrib::vDevTrib, {"#13", "vDevTrib", tcDe2, 1, 15, REQ, "Valor do tributo devolvido"});
        return d;
    }();
    return g;
}

const G<TgRed>& GrupoGRed()
{
    static const auto g = [] {
        // A government purchase reducer in the document's identification is enough to write the
        // group, even when this tax has no reduction of its own. Both rows are then required, so
        // their zeros count as given values.
        G<TgRed> d("gRed", [](const W& w, const TgRed& r) {
            return r.pRedAliq.positivo() || r.pAliqEfet.positivo() ||
                   w.CTe.ide.gCompraGov.pRedutor.positivo();
        });
        d.Campo(&TgRed::pRedAliq, {"#15", "pRedAliq", tcDe4, 1, 7, REQ, "Percentual da redução de alíquota"})
            .Campo(&TgRed::pAliqEfet,
                   {"#16", "pAliqEfet", tcDe4, 1, 7, REQ,
                    "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"});
        return d;
    }();
    return g;
}

// gIBSUF, gIBSMun and gCBS: a rate, the deferral, the refund, the reduction and the value.
template <class R>
G<R> FazerValoresIBSCBS(const char* tag, Decimal R::*aliquota, CampoDescrito cAliquota, Decimal R::*valor,
                        CampoDescrito cValor)
{
    G<R> d(tag);
    // The rate and the value are passed as member pointers because each type names them
    // differently, such as pIBSUF and pCBS. The three groups between them have the same member
    // names in the types used here, so the template reaches them directly.
    d.Campo(aliquota, cAliquota)
        .Subgrupo(&R::gDif, GrupoGDif())
        .Subgrupo(&R::gDevTrib, GrupoGDevTrib())
        .Subgrupo(&R::gRed, GrupoGRed())
        .Campo(valor, cValor);
    return d;
}

const G<TIBSCBS>& GrupoIBSCBS()
{
    // gIBSUF and gIBSMun repeat the ids "#6" and "#23", so an id alone doesn't identify a field
    // here; the tag does.
    static const auto gIBSUF = FazerValoresIBSCBS<TgIBSUFValores>(
        "gIBSUF", &TgIBSUFValores::pIBSUF,
        {"#6", "pIBSUF", tcDe4, 1, 7, REQ, "Alíquota do IBS de competência das UF"}, &TgIBSUFValores::vIBSUF,
        {"#23", "vIBSUF", tcDe2, 1, 15, REQ, "Valor do IBS de competência da UF"});
    static const auto gIBSMun = FazerValoresIBSCBS<TgIBSMunValores>(
        "gIBSMun", &TgIBSMunValores::pIBSMun,
        {"#6", "pIBSMun", tcDe4, 1, 7, REQ, "Alíquota do IBS de competência do Município"},
        &TgIBSMunValores::vIBSMun,
        {"#23", "vIBSMun", tcDe2, 1, 15, REQ, "Valor do IBS de competência do Município"});
    static const auto gCBS = FazerValoresIBSCBS<TgCBSValores>(
        "gCBS", &TgCBSValores::pCBS, {"#44", "pCBS", tcDe4, 1, 7, REQ, "Alíquota da CBS"},
        &TgCBSValores::vCBS, {"#61", "vCBS", tcDe2, 1, 15, REQ, "Valor da CBS"});
    static const auto regular = [] {
        using R = TgTribRegular;
        // The state rate stands for the whole group: when it is zero, the municipal and CBS
        // figures aren't written either.
        G<R> d("gTribRegular", [](const W&, const R& r) { return r.pAliqEfetRegIBSUF.positivo(); });
        d.Codigo(&R::CSTReg, {"#56", "CSTReg", tcStr, 3, 3, REQ, "Código da situação tributária "},
                 CTE_DFE_CODIGO_EXATO(CSTIBSCBSToStr, StrToCSTIBSCBS))
            .Campo(&R::cClassTribReg, {"#57", "cClassTribReg", tcStr, 6, 6, REQ,
                                       "Código de Classificação Tributária do IBS e CBS"})
            .Campo(&R::pAliqEfetRegIBSUF, {"#58", "pAliqEfetRegIBSUF", tcDe4, 1, 7, REQ, "Valor da alíquota"})
            .Campo(&R::vTribRegIBSUF, {"#59", "vTribRegIBSUF", tcDe2, 1, 15, REQ, "Valor do Tributo"})
            .Campo(&R::pAliqEfetRegIBSMun,
                   {"#60", "pAliqEfetRegIBSMun", tcDe4, 1, 7, REQ, "Valor da alíquota"})
            .Campo(&R::vTribRegIBSMun, {"#61", "vTribRegIBSMun", tcDe2, 1, 15, REQ, "Valor do Tributo"})
            .Campo(&R::pAliqEfetRegCBS, {"#62", "pAliqEfetRegCBS", tcDe4, 1, 7, REQ, "Valor da alíquota"})
            .Campo(&R::vTribRegCBS, {"#63", "vTribRegCBS", tcDe2, 1, 15, REQ, "Valor do Tributo"});
        return d;
    }();
    static const auto compraGov = [] {
        using R = TgTribCompraGov;
        // Decided by the state rate alone, as in gTribRegular.
        G<R> d("gTribCompraGov", [](const W&, const R& r) { return r.pAliqIBSUF.positivo(); });
        d.Campo(&R::pAliqIBSUF, {"#1", "pAliqIBSUF", tcDe4, 1, 7, REQ, "Aliquota do IBS UF"})
            .Campo(&R::vTribIBSUF, {"#1", "vTribIBSUF", tcDe2, 1, 15, REQ, "Valor da Tributação do IBS UF"})
            .Campo(&R::pAliqIBSMun, {"#1", "pAliqIBSMun", tcDe4, 1, 7, REQ, "Aliquota do IBS Municipal"})
            .Campo(&R::vTribIBSMun,
                   {"#1", "vTribIBSMun", tcDe2, 1, 15, REQ, "Valor da Tributação do IBS Municipal"})
            .Campo(&R::pAliqCBS, {"#1", "pAliqCBS", tcDe4, 1, 7, REQ, "Aliquota do CBS"})
            .Campo(&R::vTribCBS, {"#1", "vTribCBS", tcDe2, 1, 15, REQ, "Valor da Tributação do CBS"});
        return d;
    }();
    static const auto gIBSCBS = [] {
        using R = TgIBSCBS;
        // Without a positive base the whole calculation is left out, and IBSCBS is written with
        // just its CST and cClassTrib.
        G<R> d("gIBSCBS", [](const W&, const R& r) { return r.vBC.positivo(); });
        d.Campo(&R::vBC, {"#4", "vBC", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Subgrupo(&R::gIBSUF, gIBSUF)
            .Subgrupo(&R::gIBSMun, gIBSMun)
            .Campo(&R::vIBS, {"#26a", "vIBS", tcDe2, 1, 15, REQ, "Valor da IBS"})
            .Subgrupo(&R::gCBS, gCBS)
            .Subgrupo(&R::gTribRegular, regular)
            // The CT-e's IBS and CBS group has no place for the presumed credits (the document's
            // schema ends it with the regular and the government-purchase taxation): a model's
            // credits stay out, so the document is still accepted.
            .Subgrupo(&R::gTribCompraGov, compraGov);
        return d;
    }();
    static const auto g = [] {
        using R = TIBSCBS;
        // Needs layout 4 and both codes. The CST is tested through its text, so a value that
        // converts to an empty string counts as not given.
        G<R> d("IBSCBS", [](const W& w, const R& r) {
            return v4(w) && !CSTIBSCBSToStr(r.CST).isEmpty() && !r.cClassTrib.empty();
        });
        d.Codigo(&R::CST, {"#1", "CST", tcStr, 3, 3, REQ, "Código da situação tributária "},
                 CTE_DFE_CODIGO_EXATO(CSTIBSCBSToStr, StrToCSTIBSCBS))
            .Campo(&R::cClassTrib,
                   {"#2", "cClassTrib", tcStr, 6, 6, REQ, "Código de Classificação Tributária do IBS e CBS"})
            .Subgrupo(&R::gIBSCBS, gIBSCBS);
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- GTV-e

const G<TinfEspecieCollectionItem>& GrupoInfEspecie()
{
    static const auto g = [] {
        using R = TinfEspecieCollectionItem;
        G<R> d("infEspecie");
        // The foreign currency name is optional whatever tpNumerario says: no condition links the
        // two rows.
        d.Codigo(&R::tpEspecie, {"#139", "tpEspecie", tcStr, 1, 1, REQ, "Tipo de Espécie"}, &TpEspecieToStr,
                 &StrToTpEspecie)
            .Campo(&R::vEspecie, {"#140", "vEspecie", tcDe2, 1, 15, REQ, "Valor em Espécie"})
            .Codigo(&R::tpNumerario, {"#141", "tpNumerario", tcStr, 1, 1, REQ, "Tipo de Numerário"},
                    &TpNumerarioToStr, &StrToTpNumerario)
            .Campo(&R::xMoedaEstr, {"#142", "xMoedaEstr", tcStr, 2, 60, OPT, "Nome da Moeda Estrangeira"});
        return d;
    }();
    return g;
}

const G<TinfVeiculoCollectionItem>& GrupoInfVeiculo()
{
    static const auto g = [] {
        using R = TinfVeiculoCollectionItem;
        G<R> d("infVeiculo");
        d.Campo(&R::placa, {"#145", "placa", tcStr, 1, 7, REQ, "Placa do Veículo"})
            .Campo(&R::UF, {"#146", "UF", tcStr, 2, 2, OPT, "Sigla da UF"})
            .Campo(&R::RNTRC, {"#147", "RNTRC", tcStr, 8, 8, OPT,
                               "Registro Nacional de Transportadores Rodoviários de Carga"});
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- simplified CT-e

const G<TinfNFeTranspParcialCollectionItem>& GrupoInfNFeTranspParcial()
{
    static const auto g = [] {
        using R = TinfNFeTranspParcialCollectionItem;
        // The accessor is a generic lambda, so the same expression gives a const reference for a
        // const item and a modifiable one otherwise. Minimum and maximum are both 44, so the key
        // has a fixed length.
        G<R> d("infNFeTranspParcial");
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chNFe; },
            {"#298", "chNFe", tcStr, 44, 44, REQ, "Chave de acesso das NF-e referenciadas"},
            "Chave de acesso das NF-e referenciadas");
        return d;
    }();
    return g;
}

const G<TinfDocAntCollectionItem>& GrupoInfDocAnt()
{
    static const auto g = [] {
        using R = TinfDocAntCollectionItem;
        G<R> d("infDocAnt");
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chCTe; },
            {"#298", "chCTe", tcStr, 44, 44, REQ, "Chave de acesso das NF-e referenciadas"},
            "Chave de acesso das NF-e referenciadas");
        d.Codigo(&R::tpPrest, {"#349", "tpPrest", tcStr, 1, 1, REQ, "Tipo de Prestação"}, &TpPrestToStr,
                 &StrToTpPrest)
            .Lista(&R::infNFeTranspParcial, GrupoInfNFeTranspParcial());
        // The limit is given twice, as the number 999 and as the text "999". Change both together.
        // The same holds for the other Limite calls.
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infNFeTranspParcial; }, 999, "999", "#351",
            "infNFeTranspParcial", "Documentos de transporte anterior");
        return d;
    }();
    return g;
}

} // namespace

const G<TCompCollectionItem>& GrupoComp()
{
    static const auto g = [] {
        using R = TCompCollectionItem;
        // A component without a name or a value is not written.
        G<R> d("Comp", [](const W&, const R& r) { return !Branco(r.xNome) && !r.vComp.zero(); });
        // The group's condition excludes only a zero value, unlike the positivo() tests used
        // elsewhere, so a negative component such as a discount of -5.00 is still written. vPrest
        // and det share this description.
        d.Campo(&R::xNome, {"#212", "xNome", tcStr, 1, 15, REQ, "Nome do Componente"})
            .Campo(&R::vComp, {"#213", "vComp", tcDe2, 1, 15, REQ, "Valor do Componente"});
        return d;
    }();
    return g;
}

const G<TVPrest>& GrupoVPrest()
{
    static const auto g = [] {
        using R = TVPrest;
        G<R> d("vPrest");
        // Neither total has a condition, so they are required even for a service worth zero.
        d.Campo(&R::vTPrest, {"#209", "vTPrest", tcDe2, 1, 15, REQ, "Valor total da prestação do serviço"})
            .Campo(&R::vRec, {"#210", "vRec", tcDe2, 1, 15, REQ, "Valor a Receber"})
            .Lista(&R::Comp, GrupoComp());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.Comp; }, 990, "990", "#211", "Comp", "");
        return d;
    }();
    return g;
}

const G<TImp>& GrupoImp()
{
    static const auto g = [] {
        using R = TImp;
        G<R> d("imp");
        // The amounts of the newer taxes follow the older ones, and vTotDFe closes the group. Its
        // condition limits it to layout 4 and to the CT-e and CT-e OS, so other kinds of document
        // don't write it even when the model has a value.
        d.Subgrupo(&R::ICMS, GrupoICMS())
            .Campo(&R::vTotTrib,
                   {"#250", "vTotTrib", tcDe2, 1, 15, OPT, "Valor Aproximado Total de Tributos"})
            .Campo(&R::infAdFisco, {"#251", "infAdFisco", tcStr, 1, 2000, OPT,
                                    "Informações adicionais de interesse do Fisco"})
            .Subgrupo(&R::ICMSUFFim, GrupoICMSUFFim())
            .Subgrupo(&R::infTribFed, GrupoInfTribFed())
            .Subgrupo(&R::IBSCBS, GrupoIBSCBS())
            .Campo(&R::vTotDFe, {"#250", "vTotDFe", tcDe2, 1, 15, OPT, "Valor total do documento fiscal"},
                   [](const W& w, const R&) { return v4(w) && (ehCTe(w) || ehOS(w)); });
        return d;
    }();
    return g;
}

const G<TgCompraGovReduzido>& GrupoCompraGov()
{
    static const auto g = [] {
        using R = TgCompraGovReduzido;
        // Tests the same pRedutor that GrupoGRed consults, so a positive reducer brings out both
        // this group and the gRed groups of the IBS and CBS.
        G<R> d("gCompraGov", [](const W&, const R& r) { return r.pRedutor.positivo(); });
        d.Codigo(&R::tpEnteGov, {"B32", "tpEnteGov", tcStr, 1, 1, REQ, "Tipo de Ente governamental"},
                 CTE_DFE_CODIGO_EXATO(tpEnteGovToStr, StrTotpEnteGov))
            .Campo(&R::pRedutor, {"B33", "pRedutor", tcDe4, 1, 7, REQ,
                                  "Percentual de redução de aliquota em compra governamental"});
        return d;
    }();
    return g;
}

const G<Ttotal>& GrupoTotal()
{
    static const auto g = [] {
        G<Ttotal> d("total");
        // Uses the ids of the two vPrest amounts but lists no components: in the simplified layout
        // those belong to the det items.
        d.Campo(&Ttotal::vTPrest,
                {"#209", "vTPrest", tcDe2, 1, 15, REQ, "Valor total da prestação do serviço"})
            .Campo(&Ttotal::vTRec, {"#210", "vTRec", tcDe2, 1, 15, REQ, "Valor a Receber"});
        return d;
    }();
    return g;
}

const G<TdetGTV>& GrupoDetGTV()
{
    static const auto g = [] {
        using R = TdetGTV;
        G<R> d("detGTV");
        d.Lista(&R::infEspecie, GrupoInfEspecie());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infEspecie; }, 999, "999", "#138", "infEspecie", "");
        // The chain is broken because Limite is a free function that takes the description. The
        // rows still follow call order, which puts qCarga between the two lists.
        d.Campo(&R::qCarga, {"#143", "qCarga", tcDe4, 1, 15, REQ, "Quantidade de Carga"})
            .Lista(&R::infVeiculo, GrupoInfVeiculo());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infVeiculo; }, 999, "999", "#148", "infVeiculo", "");
        return d;
    }();
    return g;
}

const G<TdetCollectionItem>& GrupoDet()
{
    static const auto g = [] {
        using R = TdetCollectionItem;
        G<R> d("det");
        // nItem: the item's place in the document, from 1.
        d.Proprio(
            [](W& w, xmlNode* pai, const R& r) {
                // The place is found by address, not by content, so two identical items still get
                // different numbers: the third gives 3. This needs r to be the element inside
                // w.CTe.det itself. A copy would match nothing and get the list's size plus one.
                std::size_t n = 1;
                for (const auto& item : w.CTe.det) {
                    if (&item == &r)
                        break;
                    ++n;
                }
                // Set as an attribute on the det node itself, not as a child. The empty reader
                // drops it because the number follows from the item's position in the list.
                W::SetAttribute(pai, "nItem", std::to_string(n));
            },
            [](xmlNode*, R&) {});
        const char* descMun = "Código do Município onde o CT-e está sendo emitido";
        d.Campo(&R::cMunIni, {"#027", "cMunIni", tcInt, 7, 7, REQ, descMun});
        // The row above fixes only the length at seven digits. This adds the MunicipioInvalido
        // check on the same member, with the same id and tag so that both point to one field.
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.cMunIni; }, &MunicipioInvalido, "#027", "cMunIni", descMun);
        d.Campo(&R::xMunIni, {"#028", "xMunIni", tcStr, 2, 60, REQ, "Nome do município"})
            .Campo(&R::cMunFim, {"#030", "cMunFim", tcInt, 7, 7, REQ, descMun});
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.cMunFim; }, &MunicipioInvalido, "#030", "cMunFim", descMun);
        d.Campo(&R::xMunFim, {"#031", "xMunFim", tcStr, 2, 60, REQ, "Nome do município"})
            .Campo(&R::vPrest, {"#209", "vPrest", tcDe2, 1, 15, REQ, "Valor total da prestação do serviço"})
            .Campo(&R::vRec, {"#210", "vRec", tcDe2, 1, 15, REQ, "Valor a Receber"})
            .Lista(&R::Comp, GrupoComp());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.Comp; }, 990, "990", "#211", "Comp", "");
        // The lists come after the item's amounts and components, with the invoices ahead of the
        // earlier transport documents.
        d.Lista(&R::infNFe, GrupoInfNFe());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infNFe; }, 990, "990", "#297", "infNFe",
            "Informações da Nota Fiscal Eletrônica");
        d.Lista(&R::infDocAnt, GrupoInfDocAnt());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infDocAnt; }, 990, "990", "#345", "infDocAnt",
            "Emissor do documento anterior");
        return d;
    }();
    return g;
}

const G<TinfGTVeCompCollectionItem>& GrupoCompGTVe()
{
    static const auto g = [] {
        using R = TinfGTVeCompCollectionItem;
        // Shares the tag "Comp" with GrupoComp but describes another layout: a coded type comes
        // first and the free text is optional. Whether an item is written is left to
        // ComponenteGTVeComValor.
        G<R> d("Comp", [](const W&, const R& r) { return ComponenteGTVeComValor(r); });
        d.Codigo(&R::tpComp, {"#212", "tpComp", tcStr, 1, 1, REQ, "Tipo de Componente"}, &TpCompToStr,
                 &StrToTpComp)
            .Campo(&R::vComp, {"#213", "vComp", tcDe2, 1, 15, REQ, "Valor do Componente"})
            .Campo(&R::xComp, {"#213", "xComp", tcStr, 1, 15, OPT, "Descrição do Componente"});
        return d;
    }();
    return g;
}

} // namespace cte::desc
