#include "fiscal/nfe/xml/grupos_nfe.h"

#include <memory>
#include <vector>

namespace nfe {

namespace {

// The tags, ids and texts that tell PIS from COFINS; the shape is one.
struct NomesContribuicao
{
    const char *grupo, *aliq, *qtde, *nt, *outr;
    const char *pTag, *vTag;
    const char *idCST, *idVBC, *idP, *idQ, *idAliq, *idV, *idOutr;
    const char *pDesc, *vDesc, *descOutr, *msgOutr;
};

// The codes whose group is written on an NFC-e even when every value is zero.
bool cstEspecial(const std::string& cst)
{
    for (const char* c : {"04", "05", "06", "07", "08", "09", "49", "99"})
        if (cst == c)
            return true;
    return false;
}

enum class FormaContribuicao { Aliq, Qtde, NT, Outr };

FormaContribuicao formaDoCST(const std::string& cst)
{
    if (cst == "01" || cst == "02")
        return FormaContribuicao::Aliq;
    if (cst == "03")
        return FormaContribuicao::Qtde;
    if (cst >= "04" && cst <= "09")
        return FormaContribuicao::NT;
    return FormaContribuicao::Outr;
}

// PIS and COFINS of an item: the group of the contribution holds one of four forms chosen by the
// tax situation code; the "other" form takes the rate form or the quantity form by its values.
template <class R, class CST>
GrupoNFe<R> descreverContribuicao(const NomesContribuicao& n, CST R::*cst, std::string (*texto)(CST),
                                  CST (*deTexto)(bool&, const std::string&), Decimal R::*vBC, Decimal R::*p,
                                  Decimal R::*v, Decimal R::*qBCProd, Decimal R::*vAliqProd)
{
    using G = GrupoNFe<R>;
    const auto forma = [texto, cst](const R& r) { return formaDoCST(texto(r.*cst)); };
    const auto quantidade = [qBCProd, vAliqProd](const R& r) {
        return (r.*qBCProd + r.*vAliqProd).positivo();
    };
    const CampoDescrito cCST{n.idCST, "CST", tcStr, 2, 2, 1, "Código da situação tributária "};
    const CampoDescrito cVBC{n.idVBC, "vBC", tcDe2, 1, 15, 1, "Valor da BC do ICMS"};
    const CampoDescrito cP{n.idP, n.pTag, tcDe2, 1, 5, 1, n.pDesc, true};
    const CampoDescrito cQ{n.idQ, "qBCProd", tcDe4, 1, 16, 1, "BC da CIDE"};
    const CampoDescrito cAliq{n.idAliq, "vAliqProd", tcDe4, 1, 15, 1, "Valor da alíquota (em reais)"};
    const CampoDescrito cV{n.idV, n.vTag, tcDe2, 1, 15, 1, n.vDesc};
    const auto comQuantidade = [quantidade](const TNFeXmlWriter&, const R& r) { return quantidade(r); };
    const auto semQuantidade = [quantidade](const TNFeXmlWriter&, const R& r) { return !quantidade(r); };
    const auto da = [forma](FormaContribuicao f) {
        return [forma, f](const TNFeXmlWriter&, const R& r) { return forma(r) == f; };
    };

    static std::vector<std::unique_ptr<G>> formas; // the alternatives live as long as the program
    auto& aliq = *formas.emplace_back(std::make_unique<G>(n.aliq, da(FormaContribuicao::Aliq)));
    aliq.Codigo(cst, cCST, texto, deTexto).Campo(vBC, cVBC).Campo(p, cP).Campo(v, cV);
    auto& qtde = *formas.emplace_back(std::make_unique<G>(n.qtde, da(FormaContribuicao::Qtde)));
    qtde.Codigo(cst, cCST, texto, deTexto).Campo(qBCProd, cQ).Campo(vAliqProd, cAliq).Campo(v, cV);
    auto& nt = *formas.emplace_back(std::make_unique<G>(n.nt, da(FormaContribuicao::NT)));
    nt.Codigo(cst, cCST, texto, deTexto);
    auto& outr = *formas.emplace_back(std::make_unique<G>(n.outr, da(FormaContribuicao::Outr)));
    outr.Codigo(cst, cCST, texto, deTexto)
        .Verificar([n, vBC, p, quantidade](TNFeXmlWriter& w, const R& r) {
            if ((r.*vBC + r.*p).positivo() && quantidade(r))
                w.wAlerta(n.idOutr, n.outr, n.msgOutr, n.descOutr);
        })
        .Campo(qBCProd, cQ, comQuantidade)
        .Campo(vAliqProd, cAliq, comQuantidade)
        .Campo(vBC, cVBC, semQuantidade)
        .Campo(p, cP, semQuantidade)
        .Campo(v, cV);

    G grupo(n.grupo, [=](const TNFeXmlWriter& w, const R& r) {
        return w.NFe.Ide.mod == 55 || !(r.*vBC).zero() || !(r.*p).zero() || !(r.*v).zero() ||
               !(r.*qBCProd).zero() || !(r.*vAliqProd).zero() || cstEspecial(texto(r.*cst));
    });
    grupo.Escolha({&aliq, &qtde, &nt, &outr});
    return grupo;
}

struct NomesContribuicaoST
{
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
    const auto aliquota = [vBC, p](const R& r) { return (r.*vBC + r.*p).positivo(); };
    const auto quantidade = [qBCProd, vAliqProd](const R& r) {
        return (r.*qBCProd + r.*vAliqProd).positivo();
    };
    GrupoNFe<R> grupo(n.grupo,
                      [=](const TNFeXmlWriter&, const R& r) { return aliquota(r) || quantidade(r); });
    grupo
        .Antes([=](TNFeXmlWriter& w, const R& r) {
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
                    return w.NFe.infNFe.versao >= 4.0 && !indParaTexto(r.*ind).empty();
                });
    return grupo;
}

} // namespace

const GrupoNFe<TPIS>& GrupoPIS()
{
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
    static const auto g = descreverContribuicao<TPIS, TpcnCSTPIS>(
        n, &TPIS::CST, [](TpcnCSTPIS c) { return CSTPISToStr(c).toStdString(); },
        [](bool& ok, const std::string& t) { return StrToCSTPIS(ok, std::string_view(t)); }, &TPIS::vBC,
        &TPIS::pPIS, &TPIS::vPIS, &TPIS::qBCProd, &TPIS::vAliqProd);
    return g;
}

const GrupoNFe<TCOFINS>& GrupoCOFINS()
{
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
    static const auto g = descreverContribuicao<TCOFINS, TpcnCSTCOFINS>(
        n, &TCOFINS::CST, [](TpcnCSTCOFINS c) { return CSTCOFINSToStr(c).toStdString(); },
        [](bool& ok, const std::string& t) { return StrToCSTCOFINS(ok, std::string_view(t)); }, &TCOFINS::vBC,
        &TCOFINS::pCOFINS, &TCOFINS::vCOFINS, &TCOFINS::qBCProd, &TCOFINS::vAliqProd);
    return g;
}

const GrupoNFe<TPISST>& GrupoPISST()
{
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
    static const auto g = descreverContribuicaoST<TCOFINSST, TindSomaCOFINSST>(
        n, &TCOFINSST::vBC, &TCOFINSST::pCOFINS, &TCOFINSST::qBCProd, &TCOFINSST::vAliqProd,
        &TCOFINSST::vCOFINS, &TCOFINSST::indSomaCOFINSST,
        [](TindSomaCOFINSST i) { return indSomaCOFINSSTToStr(i); },
        [](bool& ok, const std::string& t) { return StrToindSomaCOFINSST(ok, std::string_view(t)); });
    return g;
}

} // namespace nfe
