/*
 * Maps tax records of an NF-e, per item and in the totals, to XML groups. A description is a
 * GrupoNFe that ties member pointers to tags, field rules and optional conditions, chained in the
 * order of the elements. The Grupo functions build theirs once, on the first call, as a
 * function-local static and then hand out the same object, so it holds nothing about a particular
 * note. What does depend on the note, such as model, layout version or government purchase,
 * reaches a condition through the writer passed to it. Smaller descriptions are built before the
 * larger ones that take them.
 */
#include "fiscal/nfe/xml/grupos_nfe.h"

#include <memory>
#include <vector>

namespace nfe {

namespace {

// The PIS and COFINS situation codes of the common table, "01" to "99".
constexpr int kCodigosPisCofins = 33;

// The tags, ids and texts that tell PIS from COFINS; the shape is one.
struct NomesContribuicao
{
    // Filled by position in GrupoPIS and GrupoCOFINS. All members are plain text pointers, so two
    // swapped entries still compile and put the wrong tag or id in the XML; a new member must go
    // into both initialisers at the same place.
    const char *grupo, *aliq, *qtde, *nt, *outr;
    const char *pTag, *vTag;
    const char *idCST, *idVBC, *idP, *idQ, *idAliq, *idV, *idOutr;
    const char *pDesc, *vDesc, *descOutr, *msgOutr;
};

} // namespace

// Both read the code's bytes: the forms and the group's condition ask for every item's code, and
// comparing whole texts cost more than the rest of their work. Any text gets the answer the text
// comparisons give, including texts the table never writes (longer, shorter, not digits).
bool CSTEspecial(std::string_view cst)
{
    // The tests below read two bytes, so the length check has to come first; it also turns away an
    // empty text and longer ones such as "049".
    if (cst.size() != 2)
        return false;
    const char a = cst[0], b = cst[1];
    // True for "04" to "09", "49" and "99". For instance "49" passes by its last digit 9 with
    // first digit 4, while "39" and "50" fail. The contribution group uses this to stay in the XML
    // even when its values are zero.
    return (a == '0' && b >= '4' && b <= '9') || (b == '9' && (a == '4' || a == '9'));
}

// Sorts a code into one of four forms: "01" and "02" give Aliq, "03" gives Qtde, "04" to "09" give
// NT and the rest Outr. Exactly one form comes back for any text, which is what keeps the four
// alternatives of a contribution from being written together.
FormaContribuicao FormaDoCST(std::string_view cst)
{
    // Also guards the read of cst[1] below: an empty text or a lone "0" leaves here.
    if (cst.size() < 2 || cst[0] != '0')
        return FormaContribuicao::Outr; // sorts before "01" or after "09"
    // Unsigned, as std::string orders its bytes: a byte above 0x7F ranks after '9' and ends in
    // Outr.
    const auto d = static_cast<unsigned char>(cst[1]);
    // The rate and quantity forms want the exact codes. A longer text such as "011" skips this
    // block, misses the range test below as well, since its second byte is '1', and becomes Outr.
    if (cst.size() == 2) {
        if (d == '1' || d == '2')
            return FormaContribuicao::Aliq;
        // "03" is the one code taxed by quantity sold instead of by a percentage.
        if (d == '3')
            return FormaContribuicao::Qtde;
    }
    // "04" <= cst <= "09": a second byte from '4' to '8' with anything after it, or "09" itself.
    if ((d >= '4' && d <= '8') || (d == '9' && cst.size() == 2))
        return FormaContribuicao::NT;
    // What arrives here starts with '0' but lies outside the ranges above, such as "00", "011" or
    // "09x"; the last sorts after "09", whereas "08x" still sorts before it and was taken as NT.
    return FormaContribuicao::Outr;
}

namespace {

// PIS and COFINS of an item: the group of the contribution holds one of four forms chosen by the
// tax situation code; the "other" form takes the rate form or the quantity form by its values.
template <class R, class CST>
GrupoNFe<R> descreverContribuicao(const NomesContribuicao& n, CST R::*cst, std::string (*texto)(CST),
                                  CST (*deTexto)(bool&, const std::string&), Decimal R::*vBC, Decimal R::*p,
                                  Decimal R::*v, Decimal R::*qBCProd, Decimal R::*vAliqProd)
{
    using G = GrupoNFe<R>;
    // Goes from the stored enum to its text and from the text to the form. The lambdas here
    // capture pointers by value because the conditions built from them are called long after this
    // function has returned.
    const auto forma = [texto, cst](const R& r) { return FormaDoCST(texto(r.*cst)); };
    // The sum is tested, so one of the two being filled is enough: a quantity of 10 with a rate of
    // 0 already counts as taxed by quantity.
    const auto quantidade = [qBCProd, vAliqProd](const R& r) {
        return (r.*qBCProd + r.*vAliqProd).positivo();
    };
    // One rule for the code in all four forms, exactly two characters long. The field rules are
    // named here so that the forms sharing a field cannot drift apart in id, size or text.
    const CampoDescrito cCST{n.idCST, "CST", tcStr, 2, 2, 1, "Código da situação tributária "};
    const CampoDescrito cVBC{n.idVBC, "vBC", tcDe2, 1, 15, 1, "Valor da BC do ICMS"};
    const CampoDescrito cP{n.idP, n.pTag, tcDe2, 1, 5, 1, n.pDesc, true};
    const CampoDescrito cQ{n.idQ, "qBCProd", tcDe4, 1, 16, 1, "BC da CIDE"};
    const CampoDescrito cAliq{n.idAliq, "vAliqProd", tcDe4, 1, 15, 1, "Valor da alíquota (em reais)"};
    const CampoDescrito cV{n.idV, n.vTag, tcDe2, 1, 15, 1, n.vDesc};
    const auto comQuantidade = [quantidade](const TNFeXmlWriter&, const R& r) { return quantidade(r); };
    // Exact opposite of the condition above, so the Outr form holds one pair or the other. With
    // all values zero the rate pair, vBC and the percentage, is the one chosen.
    const auto semQuantidade = [quantidade](const TNFeXmlWriter&, const R& r) { return !quantidade(r); };
    // Makes the condition of one form. The four forms compare the same FormaDoCST result with
    // different values, so one item meets just one of these conditions.
    const auto da = [forma](FormaContribuicao f) {
        return [forma, f](const TNFeXmlWriter&, const R& r) { return forma(r) == f; };
    };

    // Each instantiation of the template has its own vector, so PIS and COFINS do not mix. The
    // unique_ptr matters: the vector may reallocate as it grows, but the groups stay where they
    // are, and the references taken below and the addresses given to EscolhaLidaToda remain valid.
    // A further call for the same R would append four more groups, which is why callers keep the
    // result in a static.
    static std::vector<std::unique_ptr<G>> formas; // the alternatives live as long as the program
    // Codes "01" and "02": base times percentage, so base, rate and value follow the code.
    auto& aliq = *formas.emplace_back(std::make_unique<G>(n.aliq, da(FormaContribuicao::Aliq)));
    aliq.Codigo(cst, cCST, texto, deTexto).Campo(vBC, cVBC).Campo(p, cP).Campo(v, cV);
    // Code "03": quantity and rate in reais per unit take the place of base and percentage.
    auto& qtde = *formas.emplace_back(std::make_unique<G>(n.qtde, da(FormaContribuicao::Qtde)));
    qtde.Codigo(cst, cCST, texto, deTexto).Campo(qBCProd, cQ).Campo(vAliqProd, cAliq).Campo(v, cV);
    // Codes "04" to "09" carry the situation code alone, without base, rate or value.
    auto& nt = *formas.emplace_back(std::make_unique<G>(n.nt, da(FormaContribuicao::NT)));
    nt.Codigo(cst, cCST, texto, deTexto);
    auto& outr = *formas.emplace_back(std::make_unique<G>(n.outr, da(FormaContribuicao::Outr)));
    outr.Codigo(cst, cCST, texto, deTexto)
        .Verificar([n, vBC, p, quantidade](TNFeXmlWriter& w, const R& r) {
            // Base and percentage filled together with a quantity raise an alert, for example vBC
            // 100, rate 1.65 and qBCProd 10. The fields after it are chosen by the quantity test
            // alone, so in that case the quantity pair is the one described for the XML and the
            // base and percentage stay out.
            if ((r.*vBC + r.*p).positivo() && quantidade(r))
                w.wAlerta(n.idOutr, n.outr, n.msgOutr, n.descOutr);
        })
        .Campo(qBCProd, cQ, comQuantidade)
        .Campo(vAliqProd, cAliq, comQuantidade)
        .Campo(vBC, cVBC, semQuantidade)
        .Campo(p, cP, semQuantidade)
        .Campo(v, cV);

    // On model 55 the group is present for any item. On other models it needs a value other than
    // zero or a code accepted by CSTEspecial: with all values zero, "07" still brings the group
    // and "01" does not. The test is for non-zero, not for positive, so a negative value counts
    // too.
    G grupo(n.grupo, [=](const TNFeXmlWriter& w, const R& r) {
        return w.NFe.Ide.mod == 55 || !(r.*vBC).zero() || !(r.*p).zero() || !(r.*v).zero() ||
               !(r.*qBCProd).zero() || !(r.*vAliqProd).zero() || CSTEspecial(texto(r.*cst));
    });
    // Every form present is read, in this order: a later one overwrites an earlier one.
    grupo.EscolhaLidaToda({&aliq, &qtde, &nt, &outr});
    // The four forms are not part of this object; they stay in the static vector, so returning the
    // group leaves their addresses unchanged.
    return grupo;
}

struct NomesContribuicaoST
{
    // Filled by position like the names of the normal contribution, but in another order: here the
    // tags of rate, value and indicator come right after the group, and the group's own id is the
    // last of the ids.
    const char *grupo, *pTag, *vTag, *indTag;
    const char *idVBC, *idP, *idQ, *idAliq, *idV, *idInd, *idGrupo;
    const char *pDesc, *vDesc, *indDesc, *grupoDesc, *msg;
};

// PIS ST and COFINS ST of an item: the rate form or the quantity form, never both.
template <class R, class Ind>
GrupoNFe<R> descreverContribuicaoST(const NomesContribuicaoST& n, Decimal R::*vBC, Decimal R::*p,
                                    Decimal R::*qBCProd, Decimal R::*vAliqProd, Decimal R::*v, Ind R::*ind,
                                    std::string (*indParaTexto)(Ind),
                                    Ind (*indDeTexto)(bool&, const std::string&))
{
    // Base and percentage are tested by their sum, so the rate form counts as used when just one
    // of them is filled. This test steers both the presence of the group and the choice of its
    // fields.
    const auto aliquota = [vBC, p](const R& r) { return (r.*vBC + r.*p).positivo(); };
    const auto quantidade = [qBCProd, vAliqProd](const R& r) {
        return (r.*qBCProd + r.*vAliqProd).positivo();
    };
    // With neither pair filled there is no substitution to report and the group is left out,
    // whatever the value or the indicator hold.
    GrupoNFe<R> grupo(n.grupo,
                      [=](const TNFeXmlWriter&, const R& r) { return aliquota(r) || quantidade(r); });
    grupo
        .Antes([=](TNFeXmlWriter& w, const R& r) {
            // Both pairs filled raise an alert under the id of the group. The fields below then
            // follow the rate test, so base and percentage win here, the reverse of the Outr form
            // of the normal contribution, where the quantity wins.
            if (aliquota(r) && quantidade(r))
                w.wAlerta(n.idGrupo, n.grupo, n.msg, n.grupoDesc);
        })
        .Campo(vBC, {n.idVBC, "vBC", tcDe2, 1, 15, 1, "Valor da BC do ICMS"},
               [=](const TNFeXmlWriter&, const R& r) { return aliquota(r); })
        .Campo(p, {n.idP, n.pTag, tcDe2, 1, 5, 1, n.pDesc, true},
               [=](const TNFeXmlWriter&, const R& r) { return aliquota(r); })
        .Campo(qBCProd, {n.idQ, "qBCProd", tcDe4, 1, 16, 1, "BC da CIDE"},
               [=](const TNFeXmlWriter&, const R& r) { return !aliquota(r); })
        .Campo(vAliqProd, {n.idAliq, "vAliqProd", tcDe4, 1, 15, 1, "Valor da alíquota (em reais)"},
               [=](const TNFeXmlWriter&, const R& r) { return !aliquota(r); })
        .Campo(v, {n.idV, n.vTag, tcDe2, 1, 15, 1, n.vDesc})
        .Codigo(ind, {n.idInd, n.indTag, tcStr, 1, 1, 1, n.indDesc}, indParaTexto, indDeTexto,
                [=](const TNFeXmlWriter& w, const R& r) {
                    // The indicator belongs to layout 4.00 and later. An enum value whose text is
                    // empty means nothing was stated, and the element is then left out instead of
                    // being written without content.
                    return w.NFe.infNFe.versao >= 4.0 && !indParaTexto(r.*ind).empty();
                });
    // By this point the conditions hold copies of the member pointers and of the small lambdas, so
    // nothing in the returned group refers back to the locals of this call.
    return grupo;
}

// Condition helpers of the descriptions below.
template <class R> using Cond = typename GrupoNFe<R>::Condicao;
// Turns one Decimal member into a condition of the type GrupoNFe expects. The writer is ignored,
// so the answer rests on the record alone.
template <class R> Cond<R> positivo(Decimal R::*m)
{
    return [m](const TNFeXmlWriter&, const R& r) { return (r.*m).positivo(); };
}
template <class R> Cond<R> algumPositivo(std::initializer_list<Decimal R::*> membros)
{
    // The array behind an initializer_list ends with the expression that calls this function,
    // while the condition lives on in a static description. Copying the member pointers into a
    // vector, and the vector into the lambda, keeps them readable later.
    const std::vector<Decimal R::*> ms(membros);
    return [ms](const TNFeXmlWriter&, const R& r) {
        for (auto m : ms)
            if ((r.*m).positivo())
                return true;
        // Also the answer for an empty list: a group described without members to test would never
        // be present.
        return false;
    };
}

// Two overloads under one name let the code adapters below wrap a converter without caring whether
// it returns a QString or a std::string.
std::string emTexto(const QString& s)
{
    return s.toStdString();
}
// Taken by value, so a temporary from a converter is moved through without another copy of its
// characters.
std::string emTexto(std::string s)
{
    return s;
}

// Field rules of the tax-reform groups: rates with four places and up to seven characters,
// values with two places.
CampoDescrito p4(const char* id, const char* tag, const char* descricao)
{
    // Seven characters count the decimal point: 12.3456 fills them.
    return {id, tag, tcDe4, 1, 7, 1, descricao};
}
// The occurrence defaults to 1; callers pass 0 for fields that need not occur, as many of the
// totals do.
CampoDescrito v2(const char* id, const char* tag, const char* descricao, int ocorrencia = 1)
{
    return {id, tag, tcDe2, 1, 15, ocorrencia, descricao};
}

const GrupoNFe<TgDif>& grupoDif()
{
    // The lambda runs once, on the first call, and C++ makes that initialisation safe between
    // threads. The reference returned stays good until the program ends, so other descriptions can
    // take it as a subgroup.
    static const auto g = [] {
        // The percentage alone decides: a deferred value without a percentage does not bring the
        // group into the XML.
        GrupoNFe<TgDif> d("gDif", positivo(&TgDif::pDif));
        d.Campo(&TgDif::pDif, p4("UB22", "pDif", "Percentual do diferimento"))
            .Campo(&TgDif::vDif, v2("UB23", "vDif", "Valor do Diferimento"));
        return d;
    }();
    return g;
}

const GrupoNFe<TgDevTrib>& grupoDevTrib()
{
    static const auto g = [] {
        // Here the condition and the single field look at the same member, so the group is never
        // present with a zero refund.
        GrupoNFe<TgDevTrib> d("gDevTrib", positivo(&TgDevTrib::vDevTrib));
        d.Campo(&TgDevTrib::vDevTrib, v2("UB25", "vDevTrib", "Valor do tributo devolvido"));
        return d;
    }();
    return g;
}

// The rate reduction is written when the item has one, or when the note is a government purchase
// with a reducer.
const GrupoNFe<TgRed>& grupoRed()
{
    static const auto g = [] {
        // The reducer belongs to the header of the note, not to the item, hence the use of the
        // writer. An item whose two rates are both zero still gets the group when the note has a
        // reducer.
        GrupoNFe<TgRed> d("gRed", [](const TNFeXmlWriter& w, const TgRed& r) {
            return r.pRedAliq.positivo() || r.pAliqEfet.positivo() ||
                   w.NFe.Ide.gCompraGov.pRedutor.positivo();
        });
        d.Campo(&TgRed::pRedAliq, p4("UB27", "pRedAliq", "Percentual da redução de alíquota"))
            .Campo(&TgRed::pAliqEfet,
                   p4("UB28", "pAliqEfet",
                      "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo"));
        return d;
    }();
    return g;
}

// The state's IBS, the municipality's IBS and the CBS share one shape: rate, deferral, refund,
// reduction and value.
template <class R>
GrupoNFe<R> descreverEsfera(const char* tag, Decimal R::*p, CampoDescrito cp, Decimal R::*v, CampoDescrito cv)
{
    // No condition is given for the sphere itself, while its deferral, refund and reduction each
    // bring their own. R must have members named gDif, gDevTrib and gRed of the types those groups
    // describe, or the template does not compile.
    GrupoNFe<R> d(tag);
    d.Campo(p, cp)
        .Subgrupo(&R::gDif, grupoDif())
        .Subgrupo(&R::gDevTrib, grupoDevTrib())
        .Subgrupo(&R::gRed, grupoRed())
        .Campo(v, cv);
    return d;
}

GrupoNFe<TgIBSCBSCredPres> descreverCredPres(const char* tag)
{
    // A zero percentage drops the whole credit, including a value in suspended condition.
    GrupoNFe<TgIBSCBSCredPres> d(tag, positivo(&TgIBSCBSCredPres::pCredPres));
    // Splits the two value fields: a positive vCredPres is the one written, otherwise
    // vCredPresCondSus takes its place. The conditions are exact opposites, so an item never
    // carries both.
    const auto comValor = positivo(&TgIBSCBSCredPres::vCredPres);
    d.Campo(&TgIBSCBSCredPres::pCredPres, p4("UB57", "pCredPres", "Percentual do Crédito Presumido"))
        .Campo(&TgIBSCBSCredPres::vCredPres, v2("UB58", "vCredPres", "Valor do Crédito Presumido"), comValor)
        .Campo(&TgIBSCBSCredPres::vCredPresCondSus,
               v2("UB59", "vCredPresCondSus", "Valor do Crédito Presumido em condição suspensiva."),
               [comValor](const TNFeXmlWriter& w, const TgIBSCBSCredPres& r) { return !comValor(w, r); });
    return d;
}

// The presumed credit of the operation, beside the item's groups.
const GrupoNFe<TgCredPresOper>& grupoCredPresOper()
{
    // IBS and CBS credits have the same fields under different tags. Both are statics declared
    // before the group that uses them, because local statics are initialised in the order control
    // reaches them, and the lambda below can name them without a capture.
    static const auto ibs = descreverCredPres("gIBSCredPres");
    static const auto cbs = descreverCredPres("gCBSCredPres");
    static const auto g = [] {
        using R = TgCredPresOper;
        // The classification code opens the group; with cpNenhum there is no credit, and the
        // amounts are not looked at.
        GrupoNFe<R> d("gCredPresOper",
                      [](const TNFeXmlWriter&, const R& r) { return r.cCredPres != cpNenhum; });
        d.Campo(&R::vBCCredPres, v2("UB55", "vBCCredPres", "Valor da Base de Cálculo do Crédito Presumido"))
            .Codigo(
                &R::cCredPres,
                {"UB56", "cCredPres", tcStr, 2, 2, 1, "Código de Classificação do Crédito Presumido"},
                [](TcCredPres c) { return emTexto(cCredPresToStr(c)); },
                [](bool&, const std::string& t) { return StrTocCredPres(t); })
            .Subgrupo(&R::gIBSCredPres, ibs)
            .Subgrupo(&R::gCBSCredPres, cbs);
        return d;
    }();
    return g;
}

const GrupoNFe<TgIBSCBS>& grupoIBSCBS()
{
    // State and municipality have their own record types, since their member names differ, yet the
    // same builder serves both and the CBS through member pointers.
    static const auto uf = descreverEsfera<TgIBSUF>(
        "gIBSUF", &TgIBSUF::pIBSUF, p4("UB18", "pIBSUF", "Alíquota do IBS de competência das UF"),
        &TgIBSUF::vIBSUF, v2("UB35", "vIBSUF", "Valor do IBS de competência da UF"));
    static const auto mun = descreverEsfera<TgIBSMun>(
        "gIBSMun", &TgIBSMun::pIBSMun, p4("UB18", "pIBSMun", "Alíquota do IBS de competência do Município"),
        &TgIBSMun::vIBSMun, v2("UB35", "vIBSMun", "Valor do IBS de competência do Município"));
    static const auto cbs =
        descreverEsfera<TgCBS>("gCBS", &TgCBS::pCBS, p4("UB61", "pCBS", "Alíquota da CBS"), &TgCBS::vCBS,
                               v2("UB83", "vCBS", "Valor da CBS"));
    static const auto regular = [] {
        using R = TgTribRegular;
        // The effective state rate decides for the whole group. Once it is positive, the code, the
        // class and all three pairs of rate and value are described without further conditions.
        GrupoNFe<R> d("gTribRegular", positivo(&R::pAliqEfetRegIBSUF));
        d.Codigo(
             &R::CSTReg, {"#56", "CSTReg", tcStr, 3, 3, 1, "Código da situação tributária "},
             [](TCSTIBSCBS c) { return emTexto(CSTIBSCBSToStr(c)); },
             [](bool&, const std::string& t) { return StrToCSTIBSCBS(t); })
            .Campo(&R::cClassTribReg, {"#57", "cClassTribReg", tcStr, 6, 6, 1,
                                       "Código de Classificação Tributária do IBS e CBS"})
            .Campo(&R::pAliqEfetRegIBSUF, p4("#58", "pAliqEfetRegIBSUF", "Valor da alíquota"))
            .Campo(&R::vTribRegIBSUF, v2("#59", "vTribRegIBSUF", "Valor do Tributo"))
            .Campo(&R::pAliqEfetRegIBSMun, p4("#60", "pAliqEfetRegIBSMun", "Valor da alíquota"))
            .Campo(&R::vTribRegIBSMun, v2("#61", "vTribRegIBSMun", "Valor do Tributo"))
            .Campo(&R::pAliqEfetRegCBS, p4("#62", "pAliqEfetRegCBS", "Valor da alíquota"))
            .Campo(&R::vTribRegCBS, v2("#63", "vTribRegCBS", "Valor do Tributo"));
        return d;
    }();
    // The government purchase's own rates, only on a note of a government purchase.
    static const auto compraGov = [] {
        using R = TgTribCompraGov;
        // Both tests are needed: the rate comes from the item and the kind of government entity
        // from the header. Rates left in an item of an ordinary note are therefore not written.
        GrupoNFe<R> d("gTribCompraGov", [](const TNFeXmlWriter& w, const R& r) {
            return r.pAliqIBSUF.positivo() && w.NFe.Ide.gCompraGov.tpEnteGov != tegNenhum;
        });
        d.Campo(&R::pAliqIBSUF, p4("#1", "pAliqIBSUF", "Aliquota do IBS UF"))
            .Campo(&R::vTribIBSUF, v2("#1", "vTribIBSUF", "Valor da Tributação do IBS UF"))
            .Campo(&R::pAliqIBSMun, p4("#1", "pAliqIBSMun", "Aliquota do IBS Municipal"))
            .Campo(&R::vTribIBSMun, v2("#1", "vTribIBSMun", "Valor da Tributação do IBS Municipal"))
            .Campo(&R::pAliqCBS, p4("#1", "pAliqCBS", "Aliquota do CBS"))
            .Campo(&R::vTribCBS, v2("#1", "vTribCBS", "Valor da Tributação do CBS"));
        return d;
    }();
    static const auto g = [] {
        using R = TgIBSCBS;
        // Carries no condition of its own. GrupoIBSCBS supplies it from the situation code when it
        // attaches this group.
        GrupoNFe<R> d("gIBSCBS");
        d.Campo(&R::vBC, v2("UB16", "vBC", "Valor da BC do ICMS"))
            .Subgrupo(&R::gIBSUF, uf)
            .Subgrupo(&R::gIBSMun, mun)
            // The national schema wants the item's IBS between the municipal share and the CBS.
            .Campo(&R::vIBS, v2("UB54", "vIBS", "Valor do IBS"))
            .Subgrupo(&R::gCBS, cbs)
            .Subgrupo(&R::gTribRegular, regular)
            .Subgrupo(&R::gTribCompraGov, compraGov);
        return d;
    }();
    return g;
}

// The single-phase taxation: each of its four parts is a group written when it has a value.
const GrupoNFe<TgIBSCBSMono>& grupoIBSCBSMono()
{
    using R = TgIBSCBSMono;
    static const auto padrao = [] {
        // The quantity is not among the members tested, so a quantity with all rates and values at
        // zero does not open the group. The retained parts below follow the same rule.
        GrupoNFe<R> d("gMonoPadrao",
                      algumPositivo<R>({&R::adRemIBS, &R::adRemCBS, &R::vIBSMono, &R::vCBSMono}));
        d.Campo(&R::qBCMono, {"UB85", "qBCMono", tcDe4, 1, 15, 1, "Quantidade tributada"})
            .Campo(&R::adRemIBS, p4("UB86", "adRemIBS", "Alíquota ad rem do IBS"))
            .Campo(&R::adRemCBS, p4("UB87", "adRemCBS", "Alíqutoa ad rem da CBS"))
            .Campo(&R::vIBSMono, v2("UB88", "vIBSMono", "Valor do IBS monofásico"))
            .Campo(&R::vCBSMono, v2("UB89", "vCBSMono", "Valor da CBS monofásica"));
        return d;
    }();
    static const auto reten = [] {
        GrupoNFe<R> d("gMonoReten", algumPositivo<R>({&R::adRemIBSReten, &R::vIBSMonoReten, &R::adRemCBSReten,
                                                      &R::vCBSMonoReten}));
        d.Campo(&R::qBCMonoReten,
                {"UB91", "qBCMonoReten", tcDe4, 1, 15, 1, "Quantidade tributada sujeita a retenção"})
            .Campo(&R::adRemIBSReten,
                   p4("UB92", "adRemIBSReten", "Alíquota ad rem do imposto sujeito a retenção"))
            .Campo(&R::vIBSMonoReten,
                   v2("UB93", "vIBSMonoReten", "Valor do IBS monofásico sujeito a retenção"))
            .Campo(&R::adRemCBSReten,
                   p4("UB92", "adRemCBSReten", "Alíquota ad rem do imposto sujeito a retenção"))
            .Campo(&R::vCBSMonoReten, v2("UB93", "vCBSMonoReten", ""));
        return d;
    }();
    static const auto ret = [] {
        GrupoNFe<R> d("gMonoRet",
                      algumPositivo<R>({&R::adRemIBSRet, &R::vIBSMonoRet, &R::adRemCBSRet, &R::vCBSMonoRet}));
        d.Campo(&R::qBCMonoRet,
                {"UB91", "qBCMonoRet", tcDe4, 1, 15, 1, "Quantidade tributada retida anteriormente"})
            .Campo(&R::adRemIBSRet,
                   p4("UB92", "adRemIBSRet", "Alíquota ad rem do imposto retido anteriormente"))
            .Campo(&R::vIBSMonoRet, v2("UB93", "vIBSMonoRet", "Valor do IBS monofásico retido anteriormente"))
            .Campo(&R::adRemCBSRet,
                   p4("UB92", "adRemCBSRet", "Alíquota ad rem do imposto retido anteriormente"))
            .Campo(&R::vCBSMonoRet,
                   v2("UB93", "vCBSMonoRet", "Valor da CBS monofásica retida anteriormente"));
        return d;
    }();
    static const auto dif = [] {
        // Deferral has no quantity; its four fields are the same four that the condition tests.
        GrupoNFe<R> d("gMonoDif",
                      algumPositivo<R>({&R::pDifIBS, &R::vIBSMonoDif, &R::pDifCBS, &R::vCBSMonoDif}));
        d.Campo(&R::pDifIBS, p4("UB100", "pDifIBS", "Percentual do diferimento do imposto monofásico"))
            .Campo(&R::vIBSMonoDif, v2("UB101", "vIBSMonoDif", "Valor do IBS mono diferido."))
            .Campo(&R::pDifCBS,
                   {"UB102", "pDifCBS", tcDe2, 1, 7, 1, "Percentual do diferimento do imposto monofásico"})
            .Campo(&R::vCBSMonoDif, v2("UB103", "vCBSMonoDif", "Valor do CBS Mono diferido."));
        return d;
    }();
    static const auto g = [] {
        GrupoNFe<R> d("gIBSCBSMono");
        // The four parts are attached without a member pointer because they read the same
        // TgIBSCBSMono record as their parent: they nest in the XML but not in the data. The two
        // item totals follow them without a condition, also when no part is present.
        d.Subgrupo(padrao)
            .Subgrupo(reten)
            .Subgrupo(ret)
            .Subgrupo(dif)
            .Campo(&R::vTotIBSMonoItem, v2("UB104", "vTotIBSMonoItem", "Total de IBS Monofásico."))
            .Campo(&R::vTotCBSMonoItem, v2("UB105", "vTotCBSMonoItem", "Total da CBS Monofásica"));
        return d;
    }();
    return g;
}

} // namespace

const GrupoNFe<TIBSCBS>& GrupoIBSCBS()
{
    static const auto transf = [] {
        // Without a condition here, since the parent asks for it by situation code 800 on model
        // 55.
        GrupoNFe<TgTransfCred> d("gTransfCred");
        d.Campo(&TgTransfCred::vIBS, v2("UB85", "vIBS", "Valor da IBS"))
            .Campo(&TgTransfCred::vCBS, v2("UB86", "vCBS", "Valor da CBS"));
        return d;
    }();
    static const auto zfm = [] {
        using R = TCredPresIBSZFM;
        // Two gates stand before this group: the kind of credit tested here, and code 810 on model
        // 55 where the parent attaches it.
        GrupoNFe<R> d("gCredPresIBSZFM",
                      [](const TNFeXmlWriter&, const R& r) { return r.tpCredPresIBSZFM != tcpNenhum; });
        d.Campo(&R::competApur,
                {"UB85a", "competApur", tcStr, 7, 7, 1, "Ano e mês de referência da apuração"})
            .Codigo(
                &R::tpCredPresIBSZFM,
                {"UB85", "tpCredPresIBSZFM", tcStr, 1, 15, 1,
                 "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito "
                 "presumido "
                 "na ZFM"},
                [](TTpCredPresIBSZFM t) { return emTexto(tpCredPresIBSZFMToStr(t)); },
                [](bool&, const std::string& t) { return StrTotpCredPresIBSZFM(t); })
            .Campo(&R::vCredPresIBSZFM,
                   v2("UB86", "vCredPresIBSZFM",
                      "Valor do crédito presumido calculado sobre o saldo devedor apurado", 0));
        return d;
    }();
    // Which of the item's groups the tax situation code asks for; some only on an NF-e.
    const auto cst = [](std::initializer_list<TCSTIBSCBS> codigos, bool soNFe) {
        // Copied for the same reason as in algumPositivo: the list's array is gone by the time the
        // condition is called.
        const std::vector<TCSTIBSCBS> cs(codigos);
        return [cs, soNFe](const TNFeXmlWriter& w, const TIBSCBS& t) {
            // Comes before the search through the codes, so on another model the answer is no even
            // when the code matches.
            if (soNFe && w.NFe.Ide.mod != 55)
                return false;
            for (auto c : cs)
                if (t.CST == c)
                    return true;
            return false;
        };
    };
    // Captures by reference just to reach the local helper cst while the description is being
    // built. The conditions stored in the result must hold copies instead, as the [=] further down
    // does, because they run after this call has ended.
    static const auto g = [&] {
        using R = TIBSCBS;
        // Code and class are both required: an item with a situation code but an empty cClassTrib
        // writes nothing of the group.
        GrupoNFe<R> d("IBSCBS", [](const TNFeXmlWriter&, const R& t) {
            return t.CST != cstIBSCBSNenhum && !t.cClassTrib.empty();
        });
        // Codes 000, 200, 220 and 510 ask for gIBSCBS on any model, and 550 joins them on model 55
        // only. So a code 550 item on model 65 keeps its code and class but not gIBSCBS.
        const auto geral = cst({cst000, cst200, cst220, cst510}, false);
        const auto nfe550 = cst({cst550}, true);
        // Code and class are always described. The code then selects the regular, single-phase,
        // transfer or ZFM group, and no code is in two of these lists, so at most one of the four
        // appears. The operation's presumed credit stands apart and goes by its own classification
        // code.
        d.Codigo(
             &R::CST, {"UB12", "CST", tcStr, 3, 3, 1, "Código da situação tributária "},
             [](TCSTIBSCBS c) { return emTexto(CSTIBSCBSToStr(c)); },
             [](bool&, const std::string& t) { return StrToCSTIBSCBS(t); })
            .Campo(&R::cClassTrib,
                   {"UB13", "cClassTrib", tcStr, 6, 6, 1, "Código de Classificação Tributária do IBS e CBS"})
            .Subgrupo(&R::gIBSCBS, grupoIBSCBS(),
                      [=](const TNFeXmlWriter& w, const R& t) { return geral(w, t) || nfe550(w, t); })
            .Subgrupo(&R::gIBSCBSMono, grupoIBSCBSMono(), cst({cst620}, false))
            .Subgrupo(&R::gTransfCred, transf, cst({cst800}, true))
            .Subgrupo(&R::gCredPresOper, grupoCredPresOper())
            .Subgrupo(&R::gCredPresIBSZFM, zfm, cst({cst810}, true));
        return d;
    }();
    return g;
}

const GrupoNFe<TIBSCBSTot>& GrupoIBSCBSTot()
{
    using R = TIBSCBSTot;
    static const auto uf = [] {
        GrupoNFe<TgIBSUFTot> d("gIBSUF");
        d.Campo(&TgIBSUFTot::vDif, v2("W38", "vDif", "Valor do Diferimento"))
            .Campo(&TgIBSUFTot::vDevTrib, v2("W39", "vDevTrib", "Valor do tributo devolvido"))
            .Campo(&TgIBSUFTot::vIBSUF, v2("W41", "vIBSUF", "Valor do IBS de competência da UF"));
        return d;
    }();
    static const auto mun = [] {
        GrupoNFe<TgIBSMunTot> d("gIBSMun");
        d.Campo(&TgIBSMunTot::vDif, v2("W43", "vDif", "Valor do Diferimento"))
            .Campo(&TgIBSMunTot::vDevTrib, v2("W44", "vDevTrib", "Valor do tributo devolvido"))
            .Campo(&TgIBSMunTot::vIBSMun, v2("W46", "vIBSMun", "Valor do IBS de competência do Município"));
        return d;
    }();
    static const auto ibs = [] {
        // Looks into the nested state and municipal records as well: a total made up entirely of
        // deferral has vIBS zero and must still be written. Once open, both nested groups follow
        // without conditions.
        GrupoNFe<TgIBSTot> d("gIBS", [](const TNFeXmlWriter&, const TgIBSTot& g) {
            return g.vIBS.positivo() || g.gIBSUF.vDif.positivo() || g.gIBSMun.vDif.positivo();
        });
        d.Subgrupo(&TgIBSTot::gIBSUF, uf)
            .Subgrupo(&TgIBSTot::gIBSMun, mun)
            .Campo(&TgIBSTot::vIBS, v2("W48", "vIBS", "Valor da IBS"))
            .Campo(&TgIBSTot::vCredPres, v2("W48", "vCredPres", "Valor do Crédito Presumido"))
            .Campo(&TgIBSTot::vCredPresCondSus,
                   v2("W49", "vCredPresCondSus", "Valor do Crédito Presumido em condição suspensiva."));
        return d;
    }();
    static const auto cbs = [] {
        using C = TgCBSTot;
        // Value or deferral opens the group; a refund or presumed credit by itself does not.
        GrupoNFe<C> d("gCBS", algumPositivo<C>({&C::vCBS, &C::vDif}));
        d.Campo(&C::vDif, v2("W53", "vDif", "Valor do Diferimento"))
            .Campo(&C::vDevTrib, v2("W54", "vDevTrib", "Valor do tributo devolvido"))
            .Campo(&C::vCBS, v2("W56", "vCBS", "Valor da CBS"))
            .Campo(&C::vCredPres, v2("W56a", "vCredPres", "Valor total do crédito presumido"))
            .Campo(&C::vCredPresCondSus,
                   v2("W56b", "vCredPresCondSus", "Valor do Crédito Presumido em condição suspensiva."));
        return d;
    }();
    static const auto mono = [] {
        using M = TgMono;
        // The six members tested are the same six fields described below, so the group is present
        // exactly when one of them is positive.
        GrupoNFe<M> d("gMono", algumPositivo<M>({&M::vIBSMono, &M::vCBSMono, &M::vIBSMonoReten,
                                                 &M::vCBSMonoReten, &M::vIBSMonoRet, &M::vCBSMonoRet}));
        d.Campo(&M::vIBSMono, v2("W58", "vIBSMono", "Valor do IBS monofásico"))
            .Campo(&M::vCBSMono, v2("W59", "vCBSMono", "Valor da CBS monofásica"))
            .Campo(&M::vIBSMonoReten,
                   v2("W58", "vIBSMonoReten", "Valor do IBS monofásico sujeito a retenção"))
            .Campo(&M::vCBSMonoReten,
                   v2("W59", "vCBSMonoReten", "Valor total da CBS monofásica sujeita a retenção"))
            .Campo(&M::vIBSMonoRet, v2("W58", "vIBSMonoRet", "Valor do IBS monofásico retido anteriormente"))
            .Campo(&M::vCBSMonoRet, v2("W59", "vCBSMonoRet", "Valor da CBS monofásica retida anteriormente"));
        return d;
    }();
    // The mark read here is set while the items are written, so the items have to pass through the
    // writer before the totals. The amounts are not consulted: totals of zero are still written
    // once the mark is set.
    static const auto g = [] {
        // Written when some item carried its group (the writer's own mark).
        GrupoNFe<R> d("IBSCBSTot", [](const TNFeXmlWriter& w, const R&) { return w.GerouIBSCBS; });
        d.Campo(&R::vBCIBSCBS, v2("W35", "vBCIBSCBS", "Valor total da BC do IBS e da CBS"))
            .Subgrupo(&R::gIBS, ibs)
            .Subgrupo(&R::gCBS, cbs)
            .Subgrupo(&R::gMono, mono);
        return d;
    }();
    return g;
}

const GrupoNFe<TPIS>& GrupoPIS()
{
    // Entries follow the member order of NomesContribuicao, not the order of the ids: Q10 and Q11,
    // for quantity and unit rate, stand before Q09, the id of the value.
    static const NomesContribuicao n{"PIS",
                                     "PISAliq",
                                     "PISQtde",
                                     "PISNT",
                                     "PISOutr",
                                     "pPIS",
                                     "vPIS",
                                     "Q06",
                                     "Q07",
                                     "Q08",
                                     "Q10",
                                     "Q11",
                                     "Q09",
                                     "Q05",
                                     "Alíquota do PIS (em percentual)",
                                     "Valor do PIS",
                                     "Grupo PIS outras operações",
                                     "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG "
                                     "<qBCProd> e <vAliqProd>"};
    // Both template arguments are spelled out because a lambda cannot be used to deduce a function
    // pointer type; with the types fixed, the captureless lambda converts to one. A capture added
    // to it would break the call.
    static const auto g = descreverContribuicao<TPIS, TpcnCSTPIS>(
        n, &TPIS::CST, CodigoGuardado<TpcnCSTPIS, CSTPISToStr, kCodigosPisCofins>,
        [](bool& ok, const std::string& t) { return StrToCSTPIS(ok, std::string_view(t)); }, &TPIS::vBC,
        &TPIS::pPIS, &TPIS::vPIS, &TPIS::qBCProd, &TPIS::vAliqProd);
    return g;
}

const GrupoNFe<TCOFINS>& GrupoCOFINS()
{
    // Unlike PIS, the value's id S11 comes after those of quantity and unit rate, so the ids here
    // rise with the member order, except for S05 of the Outr form.
    static const NomesContribuicao n{
        "COFINS",
        "COFINSAliq",
        "COFINSQtde",
        "COFINSNT",
        "COFINSOutr",
        "pCOFINS",
        "vCOFINS",
        "S06",
        "S07",
        "S08",
        "S09",
        "S10",
        "S11",
        "S05",
        "Alíquota da COFINS (em percentual)",
        "Valor do COFINS",
        "Grupo COFINS outras operações",
        "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG "
        "<qBCProd> e <vAliqProd>"};
    // The five amounts are passed as base, percentage, value, quantity and unit rate. They share
    // one pointer type, so a swap compiles without a word and misplaces the amounts in the XML.
    static const auto g = descreverContribuicao<TCOFINS, TpcnCSTCOFINS>(
        n, &TCOFINS::CST, CodigoGuardado<TpcnCSTCOFINS, CSTCOFINSToStr, kCodigosPisCofins>,
        [](bool& ok, const std::string& t) { return StrToCSTCOFINS(ok, std::string_view(t)); }, &TCOFINS::vBC,
        &TCOFINS::pCOFINS, &TCOFINS::vCOFINS, &TCOFINS::qBCProd, &TCOFINS::vAliqProd);
    return g;
}

const GrupoNFe<TPISST>& GrupoPISST()
{
    // R06 and R07 are the ids of the value and the indicator; R01, the group's own id, closes the
    // ids and is the one the alert uses.
    static const NomesContribuicaoST n{
        "PISST",
        "pPIS",
        "vPIS",
        "indSomaPISST",
        "R02",
        "R03",
        "R04",
        "R05",
        "R06",
        "R07",
        "R01",
        "Alíquota do PIS (em percentual)",
        "Valor do PIS",
        "Indica se o valor do PIS ST compõe o valor total da NF-e",
        "Grupo de PIS Substituição Tributária",
        "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>"};
    // The order of the amounts differs from that of the normal contribution: quantity and unit
    // rate come before the value here, and the compiler cannot tell them apart.
    static const auto g = descreverContribuicaoST<TPISST, TindSomaPISST>(
        n, &TPISST::vBC, &TPISST::pPIS, &TPISST::qBCProd, &TPISST::vAliqProd, &TPISST::vPIS,
        &TPISST::indSomaPISST, [](TindSomaPISST i) { return indSomaPISSTToStr(i); },
        [](bool& ok, const std::string& t) { return StrToindSomaPISST(ok, std::string_view(t)); });
    return g;
}

const GrupoNFe<TCOFINSST>& GrupoCOFINSST()
{
    static const NomesContribuicaoST n{
        "COFINSST",
        "pCOFINS",
        "vCOFINS",
        "indSomaCOFINSST",
        "T02",
        "T03",
        "T04",
        "T05",
        "T06",
        "T07",
        "T01",
        "Alíquota da COFINS (em percentual)",
        "Valor do COFINS",
        "Indica se o valor da COFINS ST compõe o valor total da NF-e",
        "Grupo de COFINS Substituição Tributária",
        "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG "
        "<qBCProd> e <vAliqProd>"};
    // Enum and text are converted by captureless lambdas in both directions, so the same
    // description serves the writer and the reader.
    static const auto g = descreverContribuicaoST<TCOFINSST, TindSomaCOFINSST>(
        n, &TCOFINSST::vBC, &TCOFINSST::pCOFINS, &TCOFINSST::qBCProd, &TCOFINSST::vAliqProd,
        &TCOFINSST::vCOFINS, &TCOFINSST::indSomaCOFINSST,
        [](TindSomaCOFINSST i) { return indSomaCOFINSSTToStr(i); },
        [](bool& ok, const std::string& t) { return StrToindSomaCOFINSST(ok, std::string_view(t)); });
    return g;
}

const GrupoNFe<TII>& GrupoII()
{
    static const auto g = [] {
        // Neither the group nor its four fields have a condition, so the description itself does
        // not leave the import tax out when its amounts are zero.
        GrupoNFe<TII> d("II");
        d.Campo(&TII::vBC, v2("P02", "vBC", "Valor da BC do ICMS"))
            .Campo(&TII::vDespAdu, v2("P03", "vDespAdu", "Valor das despesas aduaneiras"))
            .Campo(&TII::vII, v2("P04", "vII", "Valor do Imposto de Importação"))
            .Campo(&TII::vIOF, v2("P05", "vIOF", "Valor do Imposto sobre operações Financeiras"));
        return d;
    }();
    return g;
}

const GrupoNFe<TICMSUFDest>& GrupoICMSUFDest()
{
    static const auto g = [] {
        using R = TICMSUFDest;
        // The group has no condition; within it, the layout version governs a single field, the
        // base of the poverty fund, which starts with 4.00.
        GrupoNFe<R> d("ICMSUFDest");
        d.Campo(&R::vBCUFDest, v2("NA03", "vBCUFDest", "Valor da BC do ICMS na UF do destinatário"))
            .Campo(&R::vBCFCPUFDest, v2("NA04", "vBCFCPUFDest", "Valor da BC do ICMS na UF do destinatário"),
                   [](const TNFeXmlWriter& w, const R&) { return w.NFe.infNFe.versao >= 4.0; })
            .Campo(&R::pFCPUFDest, {"NA05", "pFCPUFDest", tcDe2, 1, 5, 1,
                                    "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza", true})
            .Campo(&R::pICMSUFDest,
                   {"NA07", "pICMSUFDest", tcDe2, 1, 5, 1, "Alíquota interna da UF do destinatário", true})
            .Campo(&R::pICMSInter,
                   {"NA09", "pICMSInter", tcDe2, 1, 5, 1, "Alíquota interestadual das UF envolvidas"})
            .Campo(&R::pICMSInterPart, {"NA11", "pICMSInterPart", tcDe2, 1, 5, 1,
                                        "Percentual provisório de partilha entre os Estados", true})
            .Campo(&R::vFCPUFDest,
                   v2("NA13", "vFCPUFDest", "Valor do ICMS realtivo ao Fundo de Combate à Pobreza"))
            .Campo(&R::vICMSUFDest,
                   v2("NA15", "vICMSUFDest", "Valor do ICMS de partilha para a UF do destinatário"))
            .Campo(&R::vICMSUFRemet,
                   v2("NA17", "vICMSUFRemet", "Valor do ICMS de partilha para a UF do remetente"));
        return d;
    }();
    return g;
}

// The selective tax: its code and class always; its values when there are any, the unit and
// quantity only when taxed by unit.
const GrupoNFe<TgIS>& GrupoIS()
{
    static const auto g = [] {
        using R = TgIS;
        // A unit name counts as a value even with all amounts zero. pISEspec is not tested, so a
        // specific rate alone does not bring the values in.
        const auto valores = [](const TNFeXmlWriter&, const R& s) {
            return s.vBCIS.positivo() || s.pIS.positivo() || s.qTrib.positivo() || s.vIS.positivo() ||
                   !s.uTrib.empty();
        };
        // Either the unit or the quantity is enough to ask for both fields: qTrib 10 with an empty
        // uTrib still describes the pair. Whatever meets this test also meets valores, so the pair
        // never appears without the base, rate and value fields.
        const auto porUnidade = [valores](const TNFeXmlWriter& w, const R& s) {
            return valores(w, s) && (!s.uTrib.empty() || s.qTrib.positivo());
        };
        GrupoNFe<R> d("IS");
        d.Codigo(
             &R::CSTIS, {"UB03", "CSTIS", tcStr, 3, 3, 1, "Código da situação tributária "},
             [](TCSTIS c) { return emTexto(CSTISToStr(c)); },
             [](bool&, const std::string& t) { return StrToCSTIS(t); })
            .Campo(&R::cClassTribIS, {"UB04", "cClassTribIS", tcStr, 6, 6, 1,
                                      "Código de Classificação Tributária do IBS e CBS"})
            .Campo(&R::vBCIS, v2("UB06", "vBCIS", "Valor da Base de Cálculo do Imposto Seletivo"), valores)
            .Campo(&R::pIS, {"UB07", "pIS", tcDe2, 1, 5, 1, "Alíquota do Imposto Seletivo"}, valores)
            .Campo(
                &R::pISEspec,
                {"UB08", "pISEspec", tcDe2, 1, 5, 0, "Alíquota específica por unidade de medida apropriada"},
                valores)
            .Campo(&R::uTrib, {"UB09", "uTrib", tcStr, 1, 6, 1, "Unidade Tributável"}, porUnidade)
            .Campo(&R::qTrib, {"UB10", "qTrib", tcDe4, 1, 15, 0, "Quantidade Tributável"}, porUnidade)
            .Campo(&R::vIS, v2("UB11", "vIS", "Valor do Imposto Seletivo"), valores);
        return d;
    }();
    return g;
}

const GrupoNFe<TISTot>& GrupoISTot()
{
    static const auto g = [] {
        // The total and its group depend on the same member, so a note without selective tax has
        // no ISTot.
        GrupoNFe<TISTot> d("ISTot", positivo(&TISTot::vIS));
        d.Campo(&TISTot::vIS, v2("W35", "vIS", "Valor Total do Imposto Seletivo"));
        return d;
    }();
    return g;
}

namespace {

template <class R> Cond<R> desdeVersao(double versao)
{
    // The tolerance absorbs rounding, since 3.10 has no exact double: a version computed as
    // 3.0999999999999996 still counts as 3.10. It is far too small to let an earlier layout
    // through.
    return [versao](const TNFeXmlWriter& w, const R&) { return w.NFe.infNFe.versao >= versao - 1e-9; };
}

} // namespace

const GrupoNFe<TICMSTot>& GrupoICMSTot()
{
    static const auto g = [] {
        using R = TICMSTot;
        // Two thresholds sort the fields by layout: version 3.10 adds the relief and
        // destination-state totals, and 4.00 adds the poverty fund, single-phase and returned IPI
        // totals to them. The fields without a condition belong to every version.
        const auto v310 = desdeVersao<R>(3.10);
        const auto v4 = desdeVersao<R>(4.0);
        GrupoNFe<R> d("ICMSTot");
        d.Campo(&R::vBC, v2("W03", "vBC", "Valor da BC do ICMS"))
            .Campo(&R::vICMS, v2("W04", "vICMS", "Valor do ICMS"))
            .Campo(&R::vICMSDeson, v2("W04a", "vICMSDeson", "Valor do ICMS Desoneração"), v310)
            .Campo(&R::vFCPUFDest, v2("W04c", "vFCPUFDest", "Valor do ICMS", 0), v310)
            .Campo(&R::vICMSUFDest, v2("W04e", "vICMSUFDest", "Valor do ICMS", 0), v310)
            .Campo(&R::vICMSUFRemet, v2("W04g", "vICMSUFRemet", "Valor do ICMS", 0), v310)
            .Campo(&R::vFCP, v2("W04h", "vFCP", "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
                   v4)
            .Campo(&R::vBCST, v2("W05", "vBCST", "Valor da BC do ICMS ST"))
            .Campo(&R::vST, v2("W06", "vST", "Valor TOTAL Icms substituição Tributária"))
            .Campo(&R::vFCPST, v2("W06a", "vFCPST", "Valor do FCP retido por Substituição Tributária"), v4)
            .Campo(&R::vFCPSTRet, v2("W06b", "vFCPSTRet", "Valor do FCP retido por Substituição Tributária"),
                   v4)
            .Campo(&R::qBCMono, v2("W06b1", "qBCMono", "Quantidade tributada", 0), v4)
            .Campo(&R::vICMSMono, v2("W06c", "vICMSMono", "Valor do ICMS próprio", 0), v4)
            .Campo(&R::qBCMonoReten,
                   v2("W06c1", "qBCMonoReten", "Quantidade tributada sujeita a retenção", 0), v4)
            .Campo(&R::vICMSMonoReten, v2("W06d", "vICMSMonoReten", "Valor do ICMS com retenção", 0), v4)
            .Campo(&R::qBCMonoRet, v2("W06d1", "qBCMonoRet", "Quantidade tributada retida anteriormente", 0),
                   v4)
            .Campo(&R::vICMSMonoRet, v2("W06e", "vICMSMonoRet", "Valor do ICMS retido anteriormente", 0), v4)
            .Campo(&R::vProd, v2("W07", "vProd", "Valor Total Bruto dos Produtos ou Serviços"))
            .Campo(&R::vFrete, v2("W08", "vFrete", "Valor Total do Frete"))
            .Campo(&R::vSeg, v2("W09", "vSeg", "Valor Total do Seguro"))
            .Campo(&R::vDesc, v2("W10", "vDesc", "Valor do desconto"))
            .Campo(&R::vII, v2("W11", "vII", "Valor do Imposto de Importação"))
            .Campo(&R::vIPI, v2("W12", "vIPI", "Valor do Imposto sobre Produtos Industrializados"))
            .Campo(&R::vIPIDevol, v2("W12a", "vIPIDevol", "Valor do IPI Devolvido"), v4)
            .Campo(&R::vPIS, v2("W13", "vPIS", "Valor do PIS"))
            .Campo(&R::vCOFINS, v2("W14", "vCOFINS", "Valor do COFINS"))
            .Campo(&R::vOutro, v2("W15", "vOutro", "Outras Despesas Acessórias"))
            .Campo(&R::vNF, v2("W16", "vNF", "Valor Total do DF-e"))
            .Campo(&R::vTotTrib, v2("W16a", "vTotTrib", "Valor Aproximado Total de Tributos", 0));
        return d;
    }();
    return g;
}

const GrupoNFe<TISSQNtot>& GrupoISSQNtot()
{
    static const auto g = [] {
        using R = TISSQNtot;
        const auto v310 = desdeVersao<R>(3.10);
        // Service value, base, ISS, PIS or COFINS must be positive for the group to appear.
        // Deductions, discounts or retained ISS alone do not open it.
        GrupoNFe<R> d("ISSQNtot", algumPositivo<R>({&R::vServ, &R::vBC, &R::vISS, &R::vPIS, &R::vCOFINS}));
        // The first five fields are free of version conditions; from the service date on, the rest
        // need layout 3.10 or later.
        d.Campo(
             &R::vServ,
             v2("W18", "vServ",
                "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço",
                0))
            .Campo(&R::vBC, v2("W19", "vBC", "Valor da BC do ICMS", 0))
            .Campo(&R::vISS, v2("W20", "vISS", "Valor do Imposto sobre Serviço", 0))
            .Campo(&R::vPIS, v2("W21", "vPIS", "Valor do PIS", 0))
            .Campo(&R::vCOFINS, v2("W22", "vCOFINS", "Valor do COFINS", 0))
            .Campo(&R::dCompet, {"W22a", "dCompet", tcDat, 10, 10, 1, "Data da Prestação do Serviço"}, v310)
            .Campo(&R::vDeducao, v2("W22b", "vDeducao", "Valor da Dedução", 0), v310)
            .Campo(&R::vOutro, v2("W22c", "vOutro", "Valor Outras Deduções", 0), v310)
            .Campo(&R::vDescIncond, v2("W22d", "vDescIncond", "Valor Desconto Incondicionado", 0), v310)
            .Campo(&R::vDescCond, v2("W22e", "vDescCond", "Valor Desconto Condicionado", 0), v310)
            .Campo(&R::vISSRet, v2("W22f", "vISSRet", "Valor Retenção ISS", 0), v310)
            .Codigo(
                &R::cRegTrib, {"W22g", "cRegTrib", tcStr, 1, 1, 0, "Código do Regime Especial de Tributação"},
                [](TpcnRegTribISSQN r) { return emTexto(RegTribISSQNToStr(r)); },
                [](bool& ok, const std::string& t) {
                    // An empty text becomes RTISSNenhum without going through the converter, so an
                    // absent regime is not handed over as a code to recognise.
                    return t.empty() ? RTISSNenhum : StrToRegTribISSQN(ok, std::string_view(t));
                },
                [v310](const TNFeXmlWriter& w, const R& r) {
                    // Counterpart of the empty text on reading: RTISSNenhum is left out of the
                    // XML, and so the value survives a write followed by a read.
                    return v310(w, r) && r.cRegTrib != RTISSNenhum;
                });
        return d;
    }();
    return g;
}

const GrupoNFe<TretTrib>& GrupoRetTrib()
{
    static const auto g = [] {
        using R = TretTrib;
        // Tests the same seven members it describes, so the group is present exactly when at least
        // one of its fields is positive. A field added below has to be added here too, or it is
        // lost when it is the only one filled.
        GrupoNFe<R> d("retTrib", algumPositivo<R>({&R::vRetPIS, &R::vRetCOFINS, &R::vRetCSLL, &R::vBCIRRF,
                                                   &R::vIRRF, &R::vBCRetPrev, &R::vRetPrev}));
        d.Campo(&R::vRetPIS, v2("W24", "vRetPIS", "Valor Retido do PIS", 0))
            .Campo(&R::vRetCOFINS, v2("W25", "vRetCOFINS", "Valor Retido do COFINS", 0))
            .Campo(&R::vRetCSLL,
                   v2("W26", "vRetCSLL", "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO", 0))
            .Campo(&R::vBCIRRF, v2("W27", "vBCIRRF", "Base de Cálculo do IRRF", 0))
            .Campo(&R::vIRRF, v2("W28", "vIRRF", "Valor do Imposto de Renda Retido na Fonte", 0))
            .Campo(&R::vBCRetPrev,
                   v2("W29", "vBCRetPrev", "Base de Cálculo da Retenção da Previdência Social", 0))
            .Campo(&R::vRetPrev, v2("W30", "vRetPrev", "Valor da Retenção da Previdência Social", 0));
        return d;
    }();
    return g;
}

} // namespace nfe
