// The item's ICMS (every CST and CSOSN form), IPI and ISSQN, described once for the writer and
// the reader.

#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/validacoes.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace nfe {

namespace descricao_icms {

using R = TICMS;
using G = GrupoNFe<TICMS>;
using W = TNFeXmlWriter;
using Cond = G::Condicao;

// The stored version is compared directly because 4.0 has an exact binary form. Conditions built
// on this one leave their fields out of earlier layouts, whatever the item holds.
bool v4(const W& w)
{
    return w.NFe.infNFe.versao >= 4.0;
}
// The small margin is there because a version such as 3.10 has no exact binary form: two doubles
// meant as 3.10 may differ in their last bits, and a plain >= could then take a 3.10 note for an
// older one.
bool desde(const W& w, double versao)
{
    return w.NFe.infNFe.versao >= versao - 1e-9;
}
// The stored notes of the portal import were written with the ICMS ST retained and the effective
// values forced by these options (rejections 938 and 906 of the authority).
bool forca938(const W& w)
{
    return ForcarGeracao(w.Opcoes.ForcarGerarTagRejeicao938, w.NFe.Ide.tpAmb);
}
// Narrower than the test above: even with its option set, it holds only for a sale to a final
// consumer. Neither test looks at the item, so when one holds it holds for every item of the note.
bool forca906(const W& w)
{
    return ForcarGeracao(w.Opcoes.ForcarGerarTagRejeicao906, w.NFe.Ide.tpAmb) &&
           w.NFe.Ide.indFinal == cfConsumidorFinal;
}

// Holds when at least one of the members is above zero; zero and negative values do not count, and
// an empty list gives false. The members are pointers into the item, so one condition serves every
// item.
Cond algum(std::initializer_list<Decimal R::*> membros)
{
    // The list is copied because the array behind an initializer_list ends with the call, while
    // the returned condition is kept by the group and run later, for each item.
    const std::vector<Decimal R::*> ms(membros);
    return [ms](const W&, const R& r) {
        for (auto m : ms)
            if ((r.*m).positivo())
                return true;
        return false;
    };
}
// Both arguments must be filled conditions, since the result calls them without testing. That is
// why the functions below check `quando` before they combine it. `b` runs only when `a` holds.
Cond e(Cond a, Cond b)
{
    return [a, b](const W& w, const R& r) { return a(w, r) && b(w, r); };
}
// Tests the CST alone, with neither regime nor layout. normal() adds the regime; the single-phase
// fuel forms and the inner parts of a group use this one as it is.
Cond cstEm(std::initializer_list<TpcnCSTIcms> csts)
{
    const std::vector<TpcnCSTIcms> cs(csts);
    return [cs](const W&, const R& r) {
        for (auto c : cs)
            if (r.CST == c)
                return true;
        return false;
    };
}
Cond csosnEm(std::initializer_list<TpcnCSOSNIcms> codigos)
{
    const std::vector<TpcnCSOSNIcms> cs(codigos);
    return [cs](const W&, const R& r) {
        for (auto c : cs)
            if (r.CSOSN == c)
                return true;
        return false;
    };
}
// Conditions on the writer alone, kept as objects so that they can be passed to e() or given to a
// field directly.
const Cond quatro = [](const W& w, const R&) { return v4(w); };
const Cond anterior = [](const W& w, const R&) { return w.EscritorAnterior; };
const Cond atual = [](const W& w, const R&) { return !w.EscritorAnterior; };

// A money value with two decimal places and up to 15 characters. `ocorrencia` is 1 for a required
// field and 0 for an optional one, and a variation may still change it when the item is written.
CampoDescrito de2(const char* id, const char* tag, int ocorrencia, const char* descricao)
{
    return {id, tag, tcDe2, 1, 15, ocorrencia, descricao};
}
// The last value marks the field as a percentage, whose decimal places follow the layout. A
// percentage that must keep two places is described without this function, as in corpo10, or with
// the mark off, as st() allows.
CampoDescrito pct(const char* id, const char* tag, int ocorrencia, const char* descricao)
{
    return {id, tag, tcDe2, 1, 5, ocorrencia, descricao, true};
}
// A field required when the condition holds and optional otherwise.
G::Variacao exigidoSe(Cond c)
{
    return [c](const W& w, const R& r, CampoDescrito& d) { d.ocorrencia = c(w, r) ? 1 : 0; };
}
// The older writer's id for a field.
G::Variacao idAnterior(const char* id)
{
    return [id](const W& w, const R&, CampoDescrito& d) {
        if (w.EscritorAnterior)
            d.id = id;
    };
}

// Coded fields.
TpcnCSTIcms lerCST(bool& ok, const std::string& t)
{
    return StrToCSTICMS(ok, std::string_view(t));
}
void origem(G& d, int ocorrencia)
{
    d.Codigo(
        &R::orig, {"N11", "orig", tcStr, 1, 1, ocorrencia, "Origem da mercadoria"},
        [](TpcnOrig o) { return OrigToStr(o).toStdString(); },
        [](bool& ok, const std::string& t) { return StrToOrig(ok, std::string_view(t)); });
}
// The CST; `ler` gives the member the group's code stands for (the partition and the repass
// groups carry codes 10, 90, 41 and 60 of their own).
void cst(G& d, TpcnCSTIcms (*ler)(bool&, const std::string&) = lerCST)
{
    d.Codigo(
        &R::CST, {"N12", "CST", tcStr, 2, 2, 1, "Código da situação tributária "},
        [](TpcnCSTIcms c) { return CSTICMSToStr(c).toStdString(); }, ler);
}
// An empty `quando` leaves the field unconditional. The variation is used by ICMS51, where the
// layout makes optional what other forms require.
void modBC(G& d, Cond quando = {}, G::Variacao variacao = {})
{
    d.Codigo(
        &R::modBC, {"N13", "modBC", tcStr, 1, 1, 1, "Modalidade de determinação da BC do ICMS"}, ModBCToStr,
        [](bool& ok, const std::string& t) { return StrToModBC(ok, t); }, std::move(quando),
        std::move(variacao));
}
// The whole descriptor comes from the caller because the id, the size and the occurrence differ:
// ICMS40 before layout 3.10 takes one optional character, the later relief one or two and
// required.
void motivo(G& d, TmotDesICMS R::*membro, CampoDescrito c, Cond quando)
{
    d.Codigo(
        membro, c, MotDesICMSToStr, [](bool& ok, const std::string& t) { return StrToMotDesICMS(ok, t); },
        std::move(quando));
}

// The runs of fields the forms share.
enum class Reducao { Nenhuma, AntesDaBase, DepoisDaBase };
// `beneficio`: when the state's benefit code of the reduced base follows the reduction.
void proprio(G& d, Reducao reducao, Cond quando = {}, Cond beneficio = {})
{
    modBC(d, quando);
    if (reducao == Reducao::AntesDaBase)
        d.Campo(&R::pRedBC, pct("N14", "pRedBC", 1, "Percentual da Redução de BC"), quando);
    d.Campo(&R::vBC, de2("N15", "vBC", 1, "Valor da BC do ICMS"), quando);
    if (reducao == Reducao::DepoisDaBase)
        d.Campo(&R::pRedBC, pct("N14", "pRedBC", 0, "Percentual da Redução de BC"), quando);
    // An empty `beneficio` means the form has no such field, so none is described. When it is
    // given, it is joined to `quando` only if that is filled too, because e() must not receive an
    // empty condition.
    if (beneficio)
        d.Campo(&R::cBenefRBC,
                {"N14a", "cBenefRBC", tcStr, 8, 10, 0,
                 "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."},
                quando ? e(quando, beneficio) : beneficio);
    d.Campo(&R::pICMS, pct("N16", "pICMS", 1, "Alíquota do imposto"), quando)
        .Campo(&R::vICMS, de2("N17", "vICMS", 1, "Valor do ICMS"), quando);
}

// The three fields share one condition and so go together: with vBCFCP 100, pFCP 2 and vFCP 0, it
// holds for vFCP as well. The ids are parameters because ICMS70 numbers these fields differently
// from the other forms.
void fcp(G& d, const char* idBase, const char* idP, const char* idV, int ocorrencia, Cond quando = {})
{
    Cond c = e(quatro, algum({&R::vBCFCP, &R::pFCP, &R::vFCP}));
    if (quando)
        c = e(c, quando);
    d.Campo(&R::vBCFCP, de2(idBase, "vBCFCP", ocorrencia, "Valor da Base de Cálculo do FCP"), c)
        .Campo(
            &R::pFCP,
            pct(idP, "pFCP", ocorrencia, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
            c)
        .Campo(&R::vFCP,
               de2(idV, "vFCP", ocorrencia, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"), c);
}

// The ST of the form; the general form writes its added-value margin with two places whatever
// the layout.
void st(G& d, bool margemPercentual = true, Cond quando = {})
{
    d.Codigo(
         &R::modBCST, {"N18", "modBCST", tcStr, 1, 1, 1, "Modalidade de determinação da BC do ICMS ST"},
         ModBCSTToStr, [](bool& ok, const std::string& t) { return StrToModBCST(ok, t); }, quando)
        .Campo(&R::pMVAST,
               {"N19", "pMVAST", tcDe2, 1, 5, 0, "Percentual da margem de valor Adicionado do ICMS ST",
                margemPercentual},
               quando)
        .Campo(&R::pRedBCST, pct("N20", "pRedBCST", 0, "Percentual da Redução de BC do ICMS ST"), quando)
        .Campo(&R::vBCST, de2("N21", "vBCST", 1, "Valor da BC do ICMS ST"), quando)
        .Campo(&R::pICMSST, pct("N22", "pICMSST", 1, "Alíquota do imposto do ICMS ST"), quando)
        .Campo(&R::vICMSST, de2("N23", "vICMSST", 1, "Valor do ICMS Substituição Tributaria"), quando);
}

// Works like fcp() for the ST, with the layout test built in, so callers pass `quando` only to
// narrow it by CST or writer.
void fcpST(G& d, int ocorrencia, Cond quando = {})
{
    Cond c = e(quatro, algum({&R::vBCFCPST, &R::pFCPST, &R::vFCPST}));
    if (quando)
        c = e(c, quando);
    d.Campo(
         &R::vBCFCPST,
         de2("N23a", "vBCFCPST", ocorrencia, "Valor da Base de Cálculo do FCP por Substituição Tributária"),
         c)
        .Campo(&R::pFCPST,
               pct("N23b", "pFCPST", ocorrencia, "Percentual do FCP retido por Substituição Tributária"), c)
        .Campo(&R::vFCPST,
               de2("N23d", "vFCPST", ocorrencia, "Valor do FCP retido por Substituição Tributária"), c);
}

// The relieved value decides for all three fields: a motive filled without a positive vICMSDeson
// is not written. `versao` is the first layout in which the form carries the relief, and the ids
// change because ICMS40 numbers the same fields differently.
void desoneracao(G& d, double versao, const char* idV = "N27a", const char* idM = "N28",
                 const char* idI = "N28b", Cond quando = {})
{
    Cond c = [versao](const W& w, const R& r) { return desde(w, versao) && r.vICMSDeson.positivo(); };
    if (quando)
        c = e(c, quando);
    d.Campo(&R::vICMSDeson, de2(idV, "vICMSDeson", 1, "Valor do ICMS Desoneração"), c);
    motivo(d, &R::motDesICMS, {idM, "motDesICMS", tcStr, 1, 2, 1, "Motivo da desoneração do ICMS"}, c);
    // Narrower than its neighbours: besides the relieved value it needs layout 4.00, and it stays
    // optional there. Its reader does not touch `ok`.
    d.Codigo(
        &R::indDeduzDeson, {idI, "indDeduzDeson", tcStr, 1, 1, 0, ""},
        [](TIndicadorEx i) { return TIndicadorExToStr(i).toStdString(); },
        [](bool&, const std::string& t) { return StrToTIndicadorEx(t); }, e(c, quatro));
}

// The ST relief exists from layout 4.00 on only, so no version is passed. As with the ICMS relief,
// the motive depends on the value being positive.
void desoneracaoST(G& d, Cond quando = {})
{
    Cond c = [](const W& w, const R& r) { return v4(w) && r.vICMSSTDeson.positivo(); };
    if (quando)
        c = e(c, quando);
    d.Campo(&R::vICMSSTDeson, de2("N33a", "vICMSSTDeson", 1, "Valor do ICMS- ST desonerado"), c);
    motivo(d, &R::motDesICMSST, {"N33b", "motDesICMSST", tcStr, 1, 2, 1, "Motivo da desoneração do ICMS- ST"},
           c);
}

// The partition between states belongs to the partition group alone; the older writer writes it
// only when filled.
void partilha(G& d, TpcnCSTIcms formaPartilha)
{
    // Filled means either field is present. The percentage is tested with zero(), so a negative
    // one counts as filled, unlike in the conditions made by algum().
    const auto preenchida = [](const R& r) { return !r.UFST.empty() || !r.pBCOp.zero(); };
    // With the partition's CST and both fields empty, the current writer still describes them as
    // required, while the older one skips them. The lambda copies what it uses, because it
    // outlives this call.
    const Cond escreve = [=](const W& w, const R& r) {
        return r.CST == formaPartilha && (!w.EscritorAnterior || preenchida(r));
    };
    // pBCOp goes before UFST although its id is the higher one; the sequence of the calls counts,
    // not the ids.
    d.Campo(&R::pBCOp, pct("N25", "pBCOp", 1, "Percentual da BC operação própria"), escreve)
        .Campo(&R::UFST, {"N24", "UFST", tcStr, 2, 2, 1, "UF para qual é devido o ICMS ST"}, escreve)
        .Verificar([=](W& w, const R& r) {
            // ICMS10 and ICMS90 have no place for them: written there, the note fails the schema.
            if (r.CST != formaPartilha && preenchida(r) && !w.EscritorAnterior)
                w.wAlerta("N25", "pBCOp",
                          "Informado somente na partilha do ICMS (grupo ICMSPart); CST " +
                              CSTICMSToStr(r.CST).toStdString() + " sem partilha não o admite",
                          "Percentual da BC operação própria / UF para qual é devido o ICMS ST");
        });
}

// The ICMS ST retained before; `idPST` adjusts the id of its rate.
void retido(G& d, G::Variacao idPST = {}, Cond quando = {})
{
    Cond c = [](const W& w, const R& r) {
        return r.vBCSTRet.positivo() || r.pST.positivo() || r.vICMSSubstituto.positivo() ||
               r.vICMSSTRet.positivo() || forca938(w);
    };
    if (quando)
        c = e(c, quando);
    // Derived only after `quando` has been joined to `c`. Made earlier, pST and vICMSSubstituto
    // would ignore the caller's condition and could appear without the fields around them.
    const Cond c4 = e(c, quatro);
    d.Campo(&R::vBCSTRet, de2("N26", "vBCSTRet", 1, "Valor da BC do ICMS ST Retido"), c)
        .Campo(&R::pST, pct("N26.1", "pST", 1, "Alíquota suportada pelo Consumidor Final"), c4,
               std::move(idPST))
        .Campo(&R::vICMSSubstituto, de2("N26b", "vICMSSubstituto", 0, "Valor do ICMS Substituto"), c4,
               exigidoSe([](const W& w, const R&) { return forca938(w); }))
        .Campo(&R::vICMSSTRet, de2("N27", "vICMSSTRet", 1, "Valor do ICMS Substituição Tributaria Retido"),
               c);
}

// From layout 4.00, one positive value brings in all three. Only the id of the base is a
// parameter, since ICMS60 and ICMSSN500 number it differently.
void fcpRetido(G& d, const char* idBase)
{
    const Cond c = e(quatro, algum({&R::vBCFCPSTRet, &R::pFCPSTRet, &R::vFCPSTRet}));
    d.Campo(&R::vBCFCPSTRet,
            de2(idBase, "vBCFCPSTRet", 1, "Valor da Base de Cálculo do FCP por Substituição Tributária"), c)
        .Campo(
            &R::pFCPSTRet,
            pct("N27b", "pFCPSTRet", 1, "Percentual do FCP retido anteriormente por Substituição Tributária"),
            c)
        .Campo(&R::vFCPSTRet, de2("N27d", "vFCPSTRet", 1, "Valor do FCP retido por Substituição Tributária"),
               c);
}

// The four fields go together or not at all, and the option behind forca906 brings them in even
// when all are zero. There is no layout test here: a caller that needs one passes it, as ICMS60
// and ICMSSN500 do with `quatro`.
void efetiva(G& d, Cond quando = {})
{
    Cond c = [](const W& w, const R& r) {
        return r.pRedBCEfet.positivo() || r.vBCEfet.positivo() || r.pICMSEfet.positivo() ||
               r.vICMSEfet.positivo() || forca906(w);
    };
    if (quando)
        c = e(c, quando);
    d.Campo(&R::pRedBCEfet, pct("N34", "pRedBCEfet", 1, "Percentual de redução da base de cálculo efetiva"),
            c)
        .Campo(&R::vBCEfet, de2("N35", "vBCEfet", 1, "Valor da base de cálculo efetiva"), c)
        .Campo(&R::pICMSEfet, pct("N36", "pICMSEfet", 1, "Alíquota do ICMS efetiva"), c)
        .Campo(&R::vICMSEfet, de2("N37", "vICMSEfet", 1, "Valor do ICMS efetivo"), c);
}

// Both fields are required when described. The forms 101 and 201 pass no condition; 900 passes one
// on the rate, so there a credit value without a rate is not written.
void creditoSN(G& d, Cond quando = {})
{
    d.Campo(&R::pCredSN,
            pct("N29", "pCredSN", 1, "Alíquota aplicável de cálculo do crédito (Simples Nacional)."), quando)
        .Campo(&R::vCredICMSSN,
               de2("N30", "vCredICMSSN", 1,
                   "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples "
                   "Nacional)"),
               quando);
}

// The repass of the ICMS ST retained before (group ICMSST).
void repasse(G& d)
{
    const auto forcado = exigidoSe([](const W& w, const R&) { return forca938(w); });
    const Cond fcpRet = algum({&R::vBCFCPSTRet, &R::pFCPSTRet, &R::vFCPSTRet});
    d.Campo(&R::vBCSTRet, de2("N26", "vBCSTRet", 1, "BC do ICMS ST retido"))
        .Campo(&R::pST, pct("N26a", "pST", 0, "Alíquota suportada pelo Consumidor Final"), quatro, forcado)
        .Campo(&R::vICMSSubstituto, de2("N26b", "vICMSSubstituto", 0, "Valor do ICMS Substituto"), quatro,
               forcado)
        .Campo(&R::vICMSSTRet, de2("N27", "vICMSSTRet", 1, "Valor do ICMS Substituição Tributaria Retido"))
        .Campo(&R::vBCFCPSTRet, de2("N27a", "vBCFCPSTRet", 0, "Valor da Base de Cálculo do FCP"), fcpRet)
        .Campo(&R::pFCPSTRet,
               pct("N27b", "pFCPSTRet", 0, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
               fcpRet)
        .Campo(&R::vFCPSTRet,
               de2("N27c", "vFCPSTRet", 0, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
               fcpRet)
        .Campo(&R::vBCSTDest, de2("N31", "vBCSTDest", 1, "BC do ICMS ST da UF de destino"))
        .Campo(&R::vICMSSTDest,
               de2("N32", "vICMSSTDest", 1, "Valor do ICMS Substituição Tributaria da UF de Destino"));
    efetiva(d);
}

// The groups of the choice live as long as the program.
G& novo(const char* tag, Cond quando)
{
    static std::vector<std::unique_ptr<G>> grupos;
    return *grupos.emplace_back(std::make_unique<G>(tag, std::move(quando)));
}

// The two codes here select the forms by CST; every other value of CRT falls to the CSOSN side,
// because simples() is the plain negation of this test. An item therefore never meets both
// normal() and simples().
bool regimeNormal(const W& w)
{
    return w.NFe.Emit.CRT == crtSimplesExcessoReceita || w.NFe.Emit.CRT == crtRegimeNormal;
}
Cond normal(std::initializer_list<TpcnCSTIcms> csts)
{
    const Cond c = cstEm(csts);
    return [c](const W& w, const R& r) { return regimeNormal(w) && c(w, r); };
}
Cond simples(std::initializer_list<TpcnCSOSNIcms> codigos)
{
    const Cond c = csosnEm(codigos);
    return [c](const W& w, const R& r) { return !regimeNormal(w) && c(w, r); };
}

// The single-phase fuel taxation, whatever the regime: quantities, ad rem rates and values.
CampoDescrito qtd(const char* tag, int ocorrencia, const char* descricao, int maximo = 15)
{
    return {"N15", tag, tcDe4, 1, maximo, ocorrencia, descricao};
}
// Only the codes 02, 15, 53 and 61 may be passed: any other would get the tag ICMS61 without that
// form's fields. The condition leaves the regime out, so a Simples Nacional item with one of these
// CSTs also gets its group here.
const G& monofasico(TpcnCSTIcms codigo)
{
    G& d = novo(codigo == cst02   ? "ICMS02"
                : codigo == cst15 ? "ICMS15"
                : codigo == cst53 ? "ICMS53"
                                  : "ICMS61",
                cstEm({codigo}));
    origem(d, 1);
    cst(d);
    // ICMS61 describes only what was retained earlier, so it returns before the quantity and value
    // of the item's own operation are added.
    if (codigo == cst61) {
        d.Campo(&R::qBCMonoRet, qtd("qBCMonoRet", 1, "Quantidade tributada retida anteriormente"))
            .Campo(&R::adRemICMSRet,
                   qtd("adRemICMSRet", 1, "Alíquota ad rem do imposto retido anteriormente", 5))
            .Campo(&R::vICMSMonoRet, de2("N17", "vICMSMonoRet", 1, "Valor do ICMS retido anteriormente"));
        return d;
    }
    // Apart from the quantity, every value of the deferral is optional, so ICMS53 has its own list
    // and does not share the one below, where the same rate and value are required.
    if (codigo == cst53) {
        d.Campo(&R::qBCMono, qtd("qBCMono", 1, "Quantidade tributada"))
            .Campo(&R::adRemICMS, qtd("adRemICMS", 0, "Alíquota ad rem do imposto", 5))
            .Campo(&R::vICMSMonoOp, de2("N15", "vICMSMonoOp", 0, "Valor do ICMS da operação"), {},
                   idAnterior("N17"))
            .Campo(&R::pDif, qtd("pDif", 0, "Percentual do diferimento", 5), {},
                   [](const W& w, const R&, CampoDescrito& c) {
                       // For the older writer the whole descriptor is replaced, not only its id:
                       // up to 15 characters in place of 5, and another description. The tag and
                       // the four decimal places stay as they were.
                       if (w.EscritorAnterior)
                           c = {"N17", "pDif", tcDe4, 1, 15, 0, "Percentual de diferimento"};
                   })
            .Campo(&R::vICMSMonoDif, de2("N43", "vICMSMonoDif", 0, "Valor do ICMS diferido"), {},
                   idAnterior("N17"))
            .Campo(&R::vICMSMono, de2("N39", "vICMSMono", 0, "Valor do ICMS próprio"), {}, idAnterior("N17"));
        return d;
    }
    d.Campo(&R::qBCMono, qtd("qBCMono", 1, "Quantidade tributada"))
        .Campo(&R::adRemICMS, qtd("adRemICMS", 1, "Alíquota ad rem do imposto", 5))
        .Campo(&R::vICMSMono, de2("N17", "vICMSMono", 1, "Valor do ICMS próprio"));
    if (codigo == cst15) {
        // The reduction and its motive come as a pair: a percentage other than zero makes both
        // required, and at zero neither is described, even if a motive is filled.
        const Cond reducao = [](const W&, const R& r) { return !r.pRedAdRem.zero(); };
        d.Campo(&R::qBCMonoReten, qtd("qBCMonoReten", 1, "Quantidade tributada sujeita a retenção"))
            .Campo(&R::adRemICMSReten,
                   qtd("adRemICMSReten", 1, "Alíquota ad rem do imposto com retenção ", 5))
            .Campo(&R::vICMSMonoReten, de2("N17", "vICMSMonoReten", 1, "Valor do ICMS com retenção"))
            .Campo(&R::pRedAdRem,
                   {"N15", "pRedAdRem", tcDe2, 1, 5, 1,
                    "Percentual de redução do valor da alíquota adrem do ICMS"},
                   reducao, idAnterior("N17"))
            .Codigo(
                &R::motRedAdRem, {"N33b", "motRedAdRem", tcStr, 1, 1, 1, "Motivo da redução do adrem"},
                motRedAdRemToStr, [](bool& ok, const std::string& t) { return StrTomotRedAdRem(ok, t); },
                reducao);
    }
    return d;
}

// The regime normal's forms (CRT 2 and 3), by CST.
const G& icms00()
{
    G& d = novo("ICMS00", normal({cst00}));
    origem(d, 1);
    cst(d);
    proprio(d, Reducao::Nenhuma);
    // fcp() does not fit here, since ICMS00 has no element for the FCP base. vBCFCP is therefore
    // left out of the condition too: a base of 100 with rate and value at zero brings in nothing.
    const Cond c = e(quatro, algum({&R::pFCP, &R::vFCP}));
    d.Campo(&R::pFCP,
            pct("N17b", "pFCP", 1, "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"), c)
        .Campo(&R::vFCP, de2("N17c", "vFCP", 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
               c);
    return d;
}

// ICMS10 and the partition of CST 10. The partition has no place for the FCP nor for the ST
// relief: written there, the note fails the schema, so they are left out with an alert (the older
// writer left them out silently).
void corpo10(G& d)
{
    const Cond proprio10 = cstEm({cst10});
    // The alert is limited to layout 4.00 because these fields do not exist before it, so nothing
    // would be lost there. The FCP of the ST is not in the test, since the partition does write
    // it.
    d.Verificar([](W& w, const R& r) {
        if (r.CST == cstPart10 && !w.EscritorAnterior && v4(w) &&
            (r.vBCFCP.positivo() || r.pFCP.positivo() || r.vFCP.positivo() || r.vICMSSTDeson.positivo()))
            w.wAlerta("N17a", "vBCFCP",
                      "Não cabe na partilha do ICMS (grupo ICMSPart); FCP e desoneração do ICMS ST não foram "
                      "escritos",
                      "FCP / Valor do ICMS- ST desonerado");
    });
    modBC(d);
    // The fields are listed here and not through proprio() because the reduction has a condition
    // of its own, the partition's CST. It also lacks the percentage mark and so keeps its two
    // decimal places.
    d.Campo(&R::vBC, de2("N15", "vBC", 1, "Valor da BC do ICMS"))
        .Campo(&R::pRedBC, {"N14", "pRedBC", tcDe2, 1, 5, 0, "Percentual da Redução de BC"},
               cstEm({cstPart10}))
        .Campo(&R::pICMS, pct("N16", "pICMS", 1, "Alíquota do imposto"))
        .Campo(&R::vICMS, de2("N17", "vICMS", 1, "Valor do ICMS"));
    fcp(d, "N17a", "N17b", "N17c", 1, proprio10);
    st(d);
    fcpST(d, 1);
    partilha(d, cstPart10);
    desoneracao(d, 3.10, "N27a", "N28", "N28b", e(cstEm({cstPart10}), atual));
    desoneracaoST(d, proprio10);
}

// ICMS90 and the partition of CST 90. The layout of the tax reform gives ICMS90 the benefit code
// of the reduced base and the partition the ICMS relief, after its states; the older writer's
// layout has neither.
void corpo90(G& d)
{
    const Cond geral = cstEm({cst90});
    proprio(d, Reducao::DepoisDaBase, algum({&R::vBC, &R::vICMS}), e(e(geral, atual), quatro));
    fcp(d, "N17a", "N17b", "N17c", 0, geral);
    st(d, false, algum({&R::vBCST, &R::vICMSST, &R::pICMSST}));
    // ICMS90 takes the FCP of the ST in either writer, the partition only in the older one. The
    // layout test still comes from fcpST() itself.
    fcpST(d, 0, [](const W& w, const R& r) { return r.CST == cst90 || w.EscritorAnterior; });
    // The relief is described twice because its place differs: before the partition's fields for
    // ICMS90, after them for the partition. The two conditions name different CSTs, so one item
    // never writes it twice.
    desoneracao(d, 3.10, "N27a", "N28", "N28b", geral);
    partilha(d, cstPart90);
    desoneracao(d, 3.10, "N27a", "N28", "N28b", e(cstEm({cstPart90}), atual));
    desoneracaoST(d, geral);
}

const G& icms10()
{
    G& d = novo("ICMS10", normal({cst10}));
    origem(d, 1);
    cst(d);
    corpo10(d);
    return d;
}

// The two bodies are separate parts, each tied to its own CST, because the fields and their order
// differ between partition 10 and partition 90. The parts are static and are filled by this call,
// so a second call would add every field to them again.
const G& icmsPart()
{
    static G parte10("ICMSPart10", cstEm({cstPart10}));
    static G parte90("ICMSPart90", cstEm({cstPart90}));
    corpo10(parte10);
    corpo90(parte90);
    G& d = novo("ICMSPart", normal({cstPart10, cstPart90}));
    origem(d, 1);
    // The text of the code does not tell the partition from the plain form; the group it stands in
    // does. A "10" read here becomes cstPart10, which is the member the conditions of the first
    // part test. Other codes pass through unchanged.
    cst(d, [](bool& ok, const std::string& t) {
        const TpcnCSTIcms c = lerCST(ok, t);
        return c == cst10 ? cstPart10 : c == cst90 ? cstPart90 : c;
    });
    d.Trecho(parte10).Trecho(parte90);
    return d;
}

// The reduction is required here and comes before the base, unlike in ICMS90, and the ICMS relief
// starts at layout 3.10.
const G& icms20()
{
    G& d = novo("ICMS20", normal({cst20}));
    origem(d, 1);
    cst(d);
    proprio(d, Reducao::AntesDaBase);
    fcp(d, "N17a", "N17b", "N17c", 1);
    desoneracao(d, 3.10);
    return d;
}

// This form has no fields for the item's own ICMS: only the ST, its FCP and the relief.
const G& icms30()
{
    G& d = novo("ICMS30", normal({cst30}));
    origem(d, 1);
    cst(d);
    st(d);
    fcpST(d, 1);
    desoneracao(d, 3.10);
    return d;
}

// CST 40, 41 and 50: before layout 3.10 the relieved value was the ICMS itself.
const G& icms40()
{
    G& d = novo("ICMS40", normal({cst40, cst41, cst50}));
    origem(d, 1);
    cst(d);
    // The exact opposite of the test inside desoneracao(), so motDesICMS is written at one place
    // only: a 3.00 note uses N28 beside vICMS, a 3.10 note uses N13b beside vICMSDeson.
    const Cond antes310 = [](const W& w, const R&) { return !desde(w, 3.10); };
    d.Campo(&R::vICMS, de2("N17", "vICMS", 0, "Valor do ICMS"), antes310);
    motivo(d, &R::motDesICMS, {"N28", "motDesICMS", tcStr, 1, 1, 0, "Motivo da desoneração do ICMS"},
           e(antes310, algum({&R::vICMS})));
    desoneracao(d, 3.10, "N13a", "N13b", "N13c");
    return d;
}

// CST 51: the deferral. The older writer, and the states of Rio de Janeiro and Paraná, require
// its values.
const G& icms51()
{
    G& d = novo("ICMS51", normal({cst51}));
    origem(d, 1);
    cst(d);
    // One variation is shared by the fields of the deferral, so that they become required or
    // optional together. In the other states the current writer leaves them optional.
    const auto exigido = exigidoSe([](const W& w, const R&) {
        return w.EscritorAnterior || w.NFe.Ide.cUF == 33 || w.NFe.Ide.cUF == 41;
    });
    // The condition is separate from the requirement: with mbcNenhum the field is not described
    // even for the writer and states that require the rest, because there is no code to write.
    modBC(
        d, [](const W&, const R& r) { return r.modBC != mbcNenhum; }, exigido);
    d.Campo(&R::pRedBC, pct("N14", "pRedBC", 0, "Percentual da Redução de BC"), {}, exigido)
        .Campo(&R::cBenefRBC, {"N14a", "cBenefRBC", tcStr, 8, 10, 0,
                               "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."})
        .Campo(&R::vBC, de2("N15", "vBC", 0, "Valor da BC do ICMS"), {}, exigido)
        .Campo(&R::pICMS, pct("N16", "pICMS", 0, "Alíquota do imposto"), {}, exigido)
        .Campo(&R::vICMSOp, de2("N16a", "vICMSOp", 0, "Valor do ICMS"), {}, exigido)
        .Campo(&R::pDif, pct("N16b", "pDif", 0, "Percentual do diferimento"), {},
               [exigido](const W& w, const R& r, CampoDescrito& c) {
                   // A field takes a single variation, so this one calls the shared rule first and
                   // then changes the description. Without that call pDif would stay optional
                   // where its neighbours are required.
                   exigido(w, r, c);
                   if (w.EscritorAnterior)
                       c.descricao = "Percentual de diferimento";
               })
        .Campo(&R::vICMSDif, de2("N16c", "vICMSDif", 0, "Valor do ICMS"), {}, exigido)
        .Campo(&R::vICMS, de2("N17", "vICMS", 0, "Valor do ICMS"), {}, exigido);
    fcp(d, "N17a", "N17b", "N17c", 1);
    // The deferred FCP has its own condition, apart from fcp(): any of the three values brings in
    // the run, with rate and deferred value required. vFCPEfet stays optional, since a full
    // deferral leaves nothing effective.
    const Cond dif = e(quatro, algum({&R::pFCPDif, &R::vFCPDif, &R::vFCPEfet}));
    d.Campo(&R::pFCPDif,
            pct("N17d", "pFCPDif", 1,
                "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
            dif)
        .Campo(
            &R::vFCPDif,
            de2("N17e", "vFCPDif", 1, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"),
            dif)
        .Campo(
            &R::vFCPEfet,
            de2("N17f", "vFCPEfet", 0, "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"),
            dif);
    return d;
}

// CST 60, and before layout 4.00 the repass of CST 60, which had no group of its own there.
const G& icms60()
{
    static G cobrado("ICMS60cobrado", cstEm({cst60}));
    static G repasse60("ICMS60repasse", cstEm({cstRep60}));
    // Together the two conditions cover every layout once: before 2.00 the retained amounts go in
    // vBCST and vICMSST, from 2.00 in the fields of retido(). A 1.10 note thus writes the first
    // pair and a 4.00 note the second run.
    const Cond desde2 = [](const W& w, const R&) { return w.NFe.infNFe.versao >= 2.0; };
    const Cond antes2 = [](const W& w, const R&) { return w.NFe.infNFe.versao < 2.0; };
    retido(cobrado, idAnterior("N26a"), desde2);
    fcpRetido(cobrado, "N23a");
    efetiva(cobrado, quatro);
    cobrado.Campo(&R::vBCST, de2("N21", "vBCST", 1, "Valor da BC do ICMS ST"), antes2)
        .Campo(&R::vICMSST, de2("N23", "vICMSST", 1, "Valor do ICMS Substituição Tributaria"), antes2);
    repasse(repasse60);
    // The layout test mirrors the one in icmsST(): cstRep60 goes to ICMS60 in a 3.10 note and to
    // ICMSST in a 4.00 note, never to both. A change to one side must be made to the other.
    G& d = novo("ICMS60", [](const W& w, const R& r) {
        return regimeNormal(w) && (r.CST == cst60 || (r.CST == cstRep60 && !v4(w)));
    });
    origem(d, 1);
    cst(d);
    d.Trecho(cobrado).Trecho(repasse60);
    return d;
}

const G& icms70()
{
    G& d = novo("ICMS70", normal({cst70}));
    origem(d, 1);
    cst(d);
    proprio(d, Reducao::AntesDaBase);
    fcp(d, "N23a", "N23b", "N23d", 1);
    st(d);
    fcpST(d, 1);
    // The relief starts earlier here than in ICMS20 or ICMS30: a 3.00 note with CST 70 already
    // writes it, while theirs waits for 3.10.
    desoneracao(d, 3.0);
    desoneracaoST(d);
    return d;
}

const G& icms90()
{
    G& d = novo("ICMS90", normal({cst90}));
    origem(d, 1);
    cst(d);
    corpo90(d);
    return d;
}

// The repass of the ICMS ST retained before (CST 41, and CST 60 from layout 4.00).
const G& icmsST()
{
    G& d = novo("ICMSST", [](const W& w, const R& r) {
        return regimeNormal(w) && (r.CST == cstRep41 || (r.CST == cstRep60 && v4(w)));
    });
    origem(d, 1);
    // As in the partition, the group gives the code its meaning: "41" read inside ICMSST becomes
    // cstRep41 and "60" becomes cstRep60, not the plain members that ICMS40 and ICMS60 use.
    cst(d, [](bool& ok, const std::string& t) {
        const TpcnCSTIcms c = lerCST(ok, t);
        return c == cst41 ? cstRep41 : c == cst60 ? cstRep60 : c;
    });
    repasse(d);
    return d;
}

// A code with no form of its own (80 and 81 are other documents' codes) writes its origin and
// code only.
const G& soCodigo(const char* tag, Cond quando)
{
    G& d = novo(tag, std::move(quando));
    origem(d, 1);
    cst(d);
    return d;
}

// The Simples Nacional's forms (CRT 1 and 4), by CSOSN.
G& sn(const char* tag, std::initializer_list<TpcnCSOSNIcms> codigos, int ocorrenciaOrigem)
{
    G& d = novo(tag, simples(codigos));
    origem(d, ocorrenciaOrigem);
    d.Codigo(
        &R::CSOSN, {"N12a", "CSOSN", tcStr, 3, 3, 1, "Código de Situação da Operação – Simples Nacional"},
        [](TpcnCSOSNIcms c) { return CSOSNIcmsToStr(c).toStdString(); },
        [](bool& ok, const std::string& t) {
            // Read as a number, so a code written with leading zeros still finds its member.
            long long n = 0;
            // Characters other than digits are skipped, so "0101" gives 101. The limit is tested
            // before each step, so n stops growing once past it and stays far below what a long
            // long holds, however long the text is.
            for (char c : t)
                if (c >= '0' && c <= '9' && n <= 2147483647LL)
                    n = n * 10 + (c - '0');
            // The conversion sets `ok`, so the range test comes after it and can only turn it to
            // false. A text without digits is converted as "0".
            const TpcnCSOSNIcms c = StrToCSOSNIcms(ok, std::string_view(std::to_string(n)));
            ok = ok && n <= 2147483647LL;
            return c;
        });
    return d;
}

const G& grupoICMS()
{
    // Everything is built once, on the first call. The vector and parts holding the inner groups
    // are complete before `g` is, so at program end they are destroyed after it and its pointers
    // stay valid until then.
    static const G g = [] {
        G& s101 = sn("ICMSSN101", {csosn101}, 1);
        creditoSN(s101);
        // The four codes share a form with no fields beyond the origin and the code, so nothing is
        // added to it.
        G& s102 = sn("ICMSSN102", {csosn102, csosn103, csosn300, csosn400}, 0);
        G& s201 = sn("ICMSSN201", {csosn201}, 1);
        st(s201);
        fcpST(s201, 1);
        creditoSN(s201);
        G& s202 = sn("ICMSSN202", {csosn202, csosn203}, 1);
        st(s202);
        fcpST(s202, 1);
        G& s500 = sn("ICMSSN500", {csosn500}, 1);
        retido(s500);
        fcpRetido(s500, "N27a");
        efetiva(s500, quatro);
        G& s900 = sn("ICMSSN900", {csosn900}, 0);
        proprio(s900, Reducao::DepoisDaBase, algum({&R::vBC, &R::vICMS}));
        st(s900, true, algum({&R::vBCST, &R::vICMSST}));
        fcpST(s900, 1);
        creditoSN(s900, algum({&R::pCredSN}));
        // A CSOSN of no form writes the bare group.
        G& semForma = sn("ICMSSN", {csosnVazio}, 1);

        G d("ICMS");
        // The order matters because conditions overlap. The bare "ICMS" accepts every CST of the
        // normal regime, so it has to follow the specific forms, or an item with CST 00 would fit
        // it as well. The fuel forms ignore the regime and come first, ahead of the CSOSN forms.
        d.Escolha({&monofasico(cst02),
                   &monofasico(cst15),
                   &monofasico(cst53),
                   &monofasico(cst61),
                   &icms00(),
                   &icms10(),
                   &icms20(),
                   &icms30(),
                   &icms40(),
                   &icms51(),
                   &icms60(),
                   &icms70(),
                   &icms90(),
                   &icmsPart(),
                   &icmsST(),
                   &soCodigo("ICMS80", normal({cst80})),
                   &soCodigo("ICMS81", normal({cst81})),
                   &soCodigo("ICMS", [](const W& w, const R&) { return regimeNormal(w); }),
                   &s101,
                   &s102,
                   &s201,
                   &s202,
                   &s500,
                   &s900,
                   &semForma});
        return d;
    }();
    return g;
}

} // namespace descricao_icms

const GrupoNFe<TICMS>& GrupoICMS()
{
    return descricao_icms::grupoICMS();
}

namespace descricao_ipi {

using R = TIPI;
using G = GrupoNFe<TIPI>;
using W = TNFeXmlWriter;

// The two inner groups of the IPI are split by this test: the codes listed give IPITrib and every
// other code gives IPINT, so one of them always applies.
bool tributado(const R& r)
{
    return r.CST == ipi00 || r.CST == ipi49 || r.CST == ipi50 || r.CST == ipi99;
}
// One filled value of the pair is enough, because their sum is tested: a rate of 5 with no base
// already counts as taxation by rate. quantidade() works the same way on its own pair.
bool aliquota(const R& r)
{
    return (r.vBC + r.pIPI).positivo();
}
bool quantidade(const R& r)
{
    return (r.qUnid + r.vUnid).positivo();
}

void cst(G& d)
{
    d.Codigo(&R::CST, {"O09", "CST", tcStr, 2, 2, 1, "Código da situação tributária "}, CSTIPIToStr,
             [](bool& ok, const std::string& t) { return StrToCSTIPI(ok, t); });
}

} // namespace descricao_ipi

// The IPI goes on the NF-e alone; the untaxed codes write their group when the options ask, and a
// taxed code with nothing filled writes none.
const GrupoNFe<TIPI>& GrupoIPI()
{
    using namespace descricao_ipi;
    static const auto trib = [] {
        G d("IPITrib", [](const W&, const R& r) { return tributado(r); });
        // The alert does not stop the writing. With vBC 100, pIPI 5, qUnid 2 and vUnid 3, it is
        // raised and the group then goes out with the quantity pair only.
        d.Antes([](W& w, const R& r) {
            if (tributado(r) && aliquota(r) && quantidade(r))
                w.wAlerta(
                    "O07", "IPITrib",
                    "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>",
                    "IPI Tributável");
        });
        cst(d);
        const auto porQuantidade = [](const W&, const R& r) { return quantidade(r); };
        // Defined as the opposite of the quantity test and not through aliquota(), so exactly one
        // pair is always described. With nothing filled, it is the base and the rate.
        const auto porAliquota = [](const W&, const R& r) { return !quantidade(r); };
        d.Campo(
             &R::qUnid,
             {"O11", "qUnid", tcDe4, 1, 16, 1,
              "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por "
              "unidade)"},
             porQuantidade)
            .Campo(&R::vUnid, {"O12", "vUnid", tcDe4, 1, 15, 1, "Valor por Unidade Tributável"},
                   porQuantidade)
            .Campo(&R::vBC, {"O10", "vBC", tcDe2, 1, 15, 1, "Valor da BC do ICMS"}, porAliquota)
            .Campo(&R::pIPI, {"O13", "pIPI", tcDe2, 1, 5, 1, "Alíquota do IPI", true}, porAliquota)
            .Campo(&R::vIPI,
                   {"O14", "vIPI", tcDe2, 1, 15, 1, "Valor do Imposto sobre Produtos Industrializados"});
        return d;
    }();
    static const auto nt = [] {
        G d("IPINT", [](const W&, const R& r) { return !tributado(r); });
        cst(d);
        return d;
    }();
    static const auto g = [] {
        G d("IPI", [](const W& w, const R& r) {
            if (w.NFe.Ide.mod != 55 || (!tributado(r) && !w.Opcoes.GerarTagIPIparaNaoTributado))
                return false;
            // Only ipi00 with no legal code and every amount at zero is taken as not filled. Code
            // 50 with the same zeros still writes its group, and so does ipi00 once cEnq has a
            // text.
            return !(r.cEnq.empty() && r.CST == ipi00 && r.vBC.zero() && r.qUnid.zero() && r.vUnid.zero() &&
                     r.pIPI.zero() && r.vIPI.zero());
        });
        // The class for cigarettes and drinks has no place from layout 4.00 on, so it is dropped
        // there even when filled.
        d.Campo(&R::clEnq,
                {"O02", "clEnq", tcStr, 1, 5, 0, "Classe de enquadramento do IPI para Cigarros e Bebidas"},
                [](const W& w, const R&) { return w.NFe.infNFe.versao < 4.0; })
            .Campo(&R::CNPJProd, {"O03", "CNPJProd", tcStr, 14, 14, 0,
                                  "CNPJ do produtor da mercadoria, quando diferente do emitente"})
            .Campo(&R::cSelo, {"O04", "cSelo", tcStr, 1, 60, 0, "Código do selo"})
            .Campo(&R::qSelo, {"O05", "qSelo", tcInt, 1, 12, 0, "Quantidade de selo de controle"})
            .Campo(&R::cEnq, {"O06", "cEnq", tcStr, 3, 3, 1, "Código de Enquadramento Legal do IPI"})
            // Both parts are read when both are there: the untaxed code wins.
            .EscolhaLidaToda({&trib, &nt});
        return d;
    }();
    return g;
}

namespace descricao_issqn {

using R = TISSQN;
using W = TNFeXmlWriter;

bool desde310(const W& w)
{
    return w.NFe.infNFe.versao >= 3.10 - 1e-9;
}

CampoDescrito valor(const char* id, const char* tag, const char* descricao)
{
    return {id, tag, tcDe2, 1, 15, 0, descricao};
}

} // namespace descricao_issqn

// The service item's ISSQN: from layout 3.10 the deductions, the enforceability and the incentive;
// before it (from 2.00) the taxation code.
const GrupoNFe<TISSQN>& GrupoISSQN()
{
    using namespace descricao_issqn;
    static const auto g = [] {
        // Any one of these fields marks the item as a service; the other members, such as the
        // deductions or the withheld amount, do not bring in the group on their own.
        GrupoNFe<R> d("ISSQN", [](const W&, const R& s) {
            return s.vBC.positivo() || s.vAliq.positivo() || s.vISSQN.positivo() || s.cMunFG > 0 ||
                   !s.cListServ.empty();
        });
        // Gates the fields that follow the service list, apart from cSitTrib, which belongs to
        // layouts from 2.00 up to but not including 3.00. A 3.00 note falls between the two and
        // writes neither set.
        const auto v310 = [](const W& w, const R&) { return desde310(w); };
        d.Campo(&R::vBC, {"U02", "vBC", tcDe2, 1, 15, 1, "Valor da Base de Cálculo do ISSQN"})
            .Campo(&R::vAliq, {"U03", "vAliq", tcDe2, 1, 5, 1, "Alíquota", true})
            .Campo(&R::vISSQN,
                   {"U04", "vISSQN", tcDe2, 1, 15, 1, "Valor do Imposto sobre Serviço de Qualquer Natureza"})
            .Campo(&R::cMunFG, {"U05", "cMunFG", tcInt, 7, 7, 1, "Código do Município FG"})
            .Verificar([](W& w, const R& s) {
                // This runs as a check beside the field and only raises an alert; it does not
                // change what is written for the municipality.
                if (!ValidarMunicipio(s.cMunFG))
                    w.wAlerta("U05", "cMunFG", "Conteúdo inválido", "Código do Município FG");
            })
            // The item of the service list: "01.07" from layout 3.10, "107" or "0107" before it.
            .Campo(&R::cListServ, {"U06", "cListServ", tcStr, 3, 4, 1, "Lista Prestação de Serviços"}, {},
                   [](const W& w, const R&, CampoDescrito& c) {
                       // "01.07" takes five characters with its point, so both limits are moved to
                       // 5. Before 3.10 the declared limits of 3 and 4 stand, which fit "107" and
                       // "0107".
                       if (desde310(w))
                           c.minimo = c.maximo = 5;
                   })
            .Verificar([](W& w, const R& s) {
                // The check is optional and skips an empty item, so the code below can count on at
                // least one character.
                if (!w.Opcoes.ValidarListaServicos || s.cListServ.empty())
                    return;
                // From 3.10 the item without its point: the first two characters, then the
                // fourth and fifth (what of them there is).
                const std::string& lista = s.cListServ;
                // "01.07" gives "01" and "07", so "0107". The size test keeps substr from starting
                // past the end of a short text, where it would throw: "1" stays "1".
                const std::string codigo =
                    desde310(w) ? lista.substr(0, 2) + (lista.size() > 3 ? lista.substr(3, 2) : "") : lista;
                // A text that is no whole number (or none the test could know) counts as 0.
                const std::string digitos = SomenteNumeros(codigo);
                // The text must equal its own digits, so "0107" becomes 107, while "1.07" gives
                // "1.7", which is not all digits, and counts as 0. At most nine digits reach stoi,
                // which always fit an int, so it cannot throw.
                const int numero =
                    digitos == codigo && !digitos.empty() && digitos.size() <= 9 ? std::stoi(digitos) : 0;
                if (!ValidarListaServicos(numero))
                    w.wAlerta("U06", "cListServ", "Conteúdo inválido", "Lista Prestação de Serviços");
            })
            .Codigo(
                &R::cSitTrib, {"U07", "cSitTrib", tcStr, 1, 1, 1, "Código de Tributação do ISSQN"},
                ISSQNcSitTribToStr, [](bool& ok, const std::string& t) { return StrToISSQNcSitTrib(ok, t); },
                [](const W& w, const R&) { return w.NFe.infNFe.versao >= 2.0 && w.NFe.infNFe.versao < 3.0; })
            .Campo(&R::vDeducao, valor("U07", "vDeducao", "Valor da Dedução"), v310)
            .Campo(&R::vOutro, valor("U08", "vOutro", "Valor Outras Deduções"), v310)
            .Campo(&R::vDescIncond, valor("U09", "vDescIncond", "Valor Desconto Incondicionado"), v310)
            .Campo(&R::vDescCond, valor("U10", "vDescCond", "Valor Desconto Condicionado"), v310)
            .Campo(&R::vISSRet, valor("U12", "vISSRet", "Valor Retenção ISS"), v310)
            .Codigo(
                &R::indISS, {"U13", "indISS", tcStr, 1, 1, 1, "Indicador da Exigibilidade do ISS"},
                indISSToStr, [](bool& ok, const std::string& t) { return StrToindISS(ok, t); }, v310)
            .Campo(&R::cServico, {"U14", "cServico", tcStr, 1, 20, 0, "Código do Serviço"}, v310)
            .Campo(&R::cMun, {"U15", "cMun", tcInt, 1, 7, 0, "Código IBGE do município"}, v310)
            .Campo(&R::cPais, {"U16", "cPais", tcInt, 1, 4, 0, "Código do País"}, v310)
            .Campo(&R::nProcesso, {"U17", "nProcesso", tcStr, 1, 30, 0, "Número do Processo"}, v310)
            .Codigo(
                &R::indIncentivo, {"U18", "indIncentivo", tcStr, 1, 1, 1, "Indicador de Incentivo Fiscal"},
                [](TpcnindIncentivo i) { return indIncentivoToStr(i).toStdString(); },
                [](bool& ok, const std::string& t) { return StrToindIncentivo(ok, std::string_view(t)); },
                v310);
        return d;
    }();
    return g;
}

} // namespace nfe
