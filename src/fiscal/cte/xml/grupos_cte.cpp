/*
 * Describes the groups of a CT-e once, for both directions: the writer walks a description to
 * build elements, the reader walks the same one to fill the model. The items stand in the order of
 * the elements, so moving one changes the document. Conditions ask the writer about version and
 * kind and thus steer only the writing; a member whose place or rule differs by kind is therefore
 * described more than once, under conditions that exclude each other. Descriptions are built at
 * first use and then kept. GrupoInfCTe joins them, and PoliticaCTe holds the reading rules.
 */
#include "fiscal/cte/xml/descricao_cte.h"

#include "fiscal/dfe/tabela_codigos.h"

#include <algorithm>
#include <type_traits>

namespace cte {

using namespace dfe::leitura;

namespace {

// The model holds money at four places at least; a value written with more keeps them.
int casasGuardadas(int tipo)
{
    return std::max(4, dfe::casasDoTipo(static_cast<TpcnTipoCampo>(tipo)));
}

// "1.234,56" and "1234.56" are the same amount: the last separator is the decimal one.
std::string semMilhar(std::string t)
{
    // Traced: in "1.234,56" the last separator is the comma at index 5, so the point is dropped
    // and the result is "1234.56". A lone separator is always the decimal one: "1.234" means one
    // and a fraction, not a thousand. Text without a separator comes back unchanged.
    const auto ultimo = t.find_last_of(".,");
    if (ultimo == std::string::npos)
        return t;
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i)
        if (i == ultimo)
            r += '.';
        else if (t[i] != '.' && t[i] != ',')
            r += t[i];
    return r;
}

} // namespace

// An absent element leaves the member as it was, while an empty one clears it; the other readers
// below keep the first half of this rule.
void PoliticaCTe::Ler(xmlNode* g, const CampoDescrito& c, std::string& v)
{
    if (xmlNode* n = dfe::leitura::Filho(g, c.tag))
        v = Conteudo(n);
}

void PoliticaCTe::Ler(xmlNode* g, const CampoDescrito& c, int& v)
{
    xmlNode* n = dfe::leitura::Filho(g, c.tag);
    if (!n)
        return;
    // Only the digits count; a number past the 32-bit range is no number.
    long long r = 0;
    // Signs and separators are skipped, so "1.234" gives 1234, and an element without digits gives
    // 0.
    for (char ch : Conteudo(n))
        if (ch >= '0' && ch <= '9') {
            r = r * 10 + (ch - '0');
            // Tested after each digit, so r stays far below the 64-bit limit however long the text
            // is; 2147483648 ends as 0 instead of wrapping.
            if (r > 2147483647LL) {
                r = 0;
                break;
            }
        }
    v = static_cast<int>(r);
}

void PoliticaCTe::Ler(xmlNode* g, const CampoDescrito& c, Decimal& v)
{
    xmlNode* n = dfe::leitura::Filho(g, c.tag);
    if (!n)
        return;
    const std::string t = Conteudo(n);
    // An empty element resets the amount to its default value and is no error; text that is no
    // number ends the reading.
    if (t.empty()) {
        v = {};
        return;
    }
    // CodigoInvalido raises, so past the test d holds a value.
    const auto d = Decimal::ler(semMilhar(t));
    if (!d)
        CodigoInvalido(c.tag, t);
    const int casas = casasGuardadas(c.tipo);
    v = casas < Decimal::Casas ? d->arredondado(casas) : *d;
}

void PoliticaCTe::Ler(xmlNode* g, const CampoDescrito& c, DataHora& v)
{
    // The test keeps the member's value when the element is absent; Data's result would replace
    // it.
    if (dfe::leitura::Filho(g, c.tag))
        v = Data(g, c.tag);
}

std::string PoliticaCTe::Texto(xmlNode* g, const char* tag)
{
    return Str(g, tag);
}

xmlNode* PoliticaCTe::Filho(xmlNode* pai, const char* tag)
{
    // The full qualification matters: inside the class a plain Filho is this method itself, and
    // the call would never end. Filhos below has the same need.
    return dfe::leitura::Filho(pai, tag);
}

std::vector<xmlNode*> PoliticaCTe::Filhos(xmlNode* pai, const char* tag)
{
    return dfe::leitura::Filhos(pai, tag);
}

// Ends the reading through Falhar, which raises. Callers rely on it not returning: the Decimal
// reader uses its result right after the call.
void PoliticaCTe::CodigoInvalido(const char* tag, const std::string& texto)
{
    dfe::Falhar("Node <" + std::string(tag) + "> com conteúdo inválido. " + texto);
}

namespace desc {

namespace {

// ---------------------------------------------------------------- identification

const G<TToma03>& GrupoToma03(const char* tag)
{
    auto fazer = [](const char* t) {
        G<TToma03> d(t);
        d.Codigo(&TToma03::toma, {"#036", "toma", tcStr, 1, 1, REQ, "Tomador do Serviço"}, &TpTomadorToStr,
                 &StrToTpTomador);
        return d;
    };
    static const G<TToma03> toma03 = fazer("toma03"), toma3 = fazer("toma3"), toma = fazer("toma");
    const std::string t = tag;
    return t == "toma03" ? toma03 : t == "toma3" ? toma3 : toma;
}

const G<TToma4>& GrupoToma4(bool gtve)
{
    auto fazer = [](const char* t) {
        // Filled means an IE or a name. tomaSimples in GrupoIde is the opposite test, and the two
        // must change together, or a document could carry both forms of taker or neither.
        G<TToma4> d(t, [](const W&, const TToma4& r) { return !Branco(r.IE) || !Branco(r.xNome); });
        d.Codigo(&TToma4::toma, {"#038", "toma", tcStr, 1, 1, REQ, "Tomador do Serviço"}, &TpTomadorToStr,
                 &StrToTpTomador);
        // The country of the taker's own address decides whether its number or the fixed foreign
        // one is written.
        CNPJCPF<TToma4>(
            d, [](auto& r) -> auto& { return r.CNPJCPF; }, "#039", "#040",
            [](const TToma4& r) { return r.enderToma.cPais; });
        IE<TToma4>(
            d, [](auto& r) -> auto& { return r.IE; }, [](const TToma4& r) { return r.enderToma.UF; });
        d.Campo(&TToma4::xNome, {"#042", "xNome", tcStr, 2, 60, REQ, "Razão social ou Nome"})
            .Campo(&TToma4::xFant, {"#043", "xFant", tcStr, 2, 60, OPT, "Nome fantasia"});
        Digitos<TToma4>(d, [](auto& r) -> auto& { return r.fone; },
                        {"#044", "fone", tcStr, 7, 12, OPT, "Telefone"});
        d.Subgrupo(&TToma4::enderToma, GrupoEndereco("enderToma"))
            .Campo(&TToma4::email, {"#056", "email", tcStr, 1, 60, OPT, "Endereço de E-mail"});
        return d;
    };
    static const G<TToma4> toma4 = fazer("toma4"), tomaTerceiro = fazer("tomaTerceiro");
    return gtve ? tomaTerceiro : toma4;
}

const G<TinfPercursoCollectionItem>& GrupoInfPercurso()
{
    static const auto g = [] {
        G<TinfPercursoCollectionItem> d("infPercurso");
        d.Campo(&TinfPercursoCollectionItem::UFPer,
                {"#024", "UFPer", tcStr, 2, 2, REQ, "Sigla da UF do percurso do veículo"});
        return d;
    }();
    return g;
}

const G<TIde>& GrupoIde()
{
    static const auto g = [] {
        using R = TIde;
        G<R> d("ide");
        d.Campo(&R::cUF, {"#005", "cUF", tcInt, 2, 2, REQ, "Código IBGE da UF"});
        // The check is an item of its own after the field: the value is written first, and a bad
        // code only adds an alert.
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.cUF; }, [](int c) { return !dfe::ValidarCodigoUF(c); }, "#005",
            "cUF", "Código IBGE da UF");
        // forPag and this form of dhEmi belong to layout 2.00 alone, where the time has 19
        // characters and no offset.
        d.Campo(&R::cCT, {"#006", "cCT", tcInt, 8, 8, REQ, "Código do Documento Fiscal"})
            .Campo(&R::CFOP, {"#007", "CFOP", tcInt, 4, 4, REQ, "CFOP"})
            .Campo(&R::natOp, {"#008", "natOp", tcStr, 1, 60, REQ, "Descrição da Natureza da Operação"})
            .Codigo(&R::forPag, {"#009", "forPag", tcStr, 1, 1, REQ, "Indicador da forma de pagamento"},
                    &TpforPagToStr, &StrToTpforPag, Se<R>(v2))
            .Campo(&R::mod, {"#010", "mod", tcInt, 2, 2, REQ, ""})
            .Campo(&R::serie, {"#011", "serie", tcInt, 1, 3, REQ, "Série do Documento Fiscal"})
            .Campo(&R::nCT, {"#012", "nCT", tcInt, 1, 9, REQ, "Numero do Documento Fiscal"})
            .Campo(&R::dhEmi, {"#013", "dhEmi", tcDatHor, 19, 19, REQ, "Data de emissão"}, Se<R>(v2));
        // From 3.00 on the same member is written with its offset, 25 characters long. The two
        // conditions cover the versions without overlap, so a single dhEmi is written.
        DataComFuso<R>(
            d, [](auto& r) -> auto& { return r.dhEmi; },
            {"#013", "dhEmi", tcStr, 25, 25, REQ, "Data de emissão"}, Se<R>(v3ou4));
        d.Codigo(&R::tpImp, {"#014", "tpImp", tcStr, 1, 1, REQ, "Formato de Impressão do Documento Auxiliar"},
                 CTE_DFE_CODIGO(TpImpToStr, StrToTpImp))
            .Codigo(&R::tpEmis, {"#015", "tpEmis", tcStr, 1, 1, REQ, "Tipo de Emissão"},
                    CTE_DFE_CODIGO(TpEmisToStr, StrToTpEmis))
            .Campo(&R::cDV, {"#016", "cDV", tcInt, 1, 1, REQ, "Digito Verificador"})
            .Codigo(&R::tpAmb, {"#017", "tpAmb", tcStr, 1, 1, REQ, "Identificação do Ambiente"},
                    CTE_DFE_CODIGO(TpAmbToStr, StrToTpAmb))
            .Codigo(&R::tpCTe, {"#018", "tpCTe", tcStr, 1, 1, REQ, "Tipo do Conhecimento"}, &TpCTToStr,
                    &StrToTpCT)
            .Codigo(&R::procEmi, {"#019", "procEmi", tcStr, 1, 1, REQ, "Processo de emissão do DF-e"},
                    CTE_DFE_CODIGO(ProcEmiToStr, StrToProcEmi),
                    [](const W& w, const R&) { return !ehGTVe(w); })
            .Campo(&R::verProc, {"#020", "verProc", tcStr, 1, 20, REQ, "Versão do processo de emissão"});
        // Written only when it is "yes"; read as "yes" exactly for "1".
        d.Proprio(
            [](W& w, xmlNode* pai, const R& r) {
                // A flag set on another kind, or in layout 2.00, stays in the model and is not
                // written.
                if (v3ou4(w) && ehCTe(w) && r.indGlobalizado == tiSim)
                    w.Anexar(pai, w.AddNode(tcStr, "#020", "indGlobalizado", 1, 1, REQ, std::string("1"),
                                            "Indicador de CT-e Globalizado"));
            },
            [](xmlNode* no, R& r) { r.indGlobalizado = Str(no, "indGlobalizado") == "1" ? tiSim : tiNao; });
        Chave<R>(
            d, [](auto& r) -> auto& { return r.refCTE; },
            {"#021", "refCTE", tcStr, 44, 44, OPT, "Chave de acesso do CT-e referenciado"},
            "Chave de acesso do CT-e referenciado", Se<R>(v2));
        d.Campo(&R::cMunEnv,
                {"#022", "cMunEnv", tcInt, 7, 7, REQ, "Código do Município onde o CT-e está sendo emitido"});
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.cMunEnv; }, &MunicipioInvalido, "#022", "cMunEnv",
            "Código do Município onde o CT-e está sendo emitido");
        d.Campo(&R::xMunEnv, {"#023", "xMunEnv", tcStr, 2, 60, REQ, "Nome do município"})
            .Campo(&R::UFEnv, {"#024", "UFEnv", tcStr, 2, 2, REQ, "Sigla da UF"});
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.UFEnv; }, &UFInvalida, "#024", "UFEnv", "Sigla da UF");
        // indIEToma has this place only in the CT-e OS; the CT-e and the GTV-e write it after
        // xDetRetira, and the simplified CT-e inside its taker group.
        d.Codigo(&R::modal, {"#025", "modal", tcStr, 2, 2, REQ, "Tipo de Modal"},
                 CTE_DFE_CODIGO(TpModalToStr, StrToTpModal))
            .Codigo(&R::tpServ, {"#026", "tpServ", tcStr, 1, 1, REQ, "Tipo do Serviço"}, &TpServToStr,
                    &StrToTpServ)
            .Codigo(&R::indIEToma, {"#027", "indIEToma", tcStr, 1, 1, REQ, "Indicador de I.E. do tomador"},
                    CTE_DFE_CODIGO(indIEDestToStr, StrToindIEDest),
                    [](const W& w, const R&) { return v3ou4(w) && ehOS(w); });
        // The simplified CT-e names only the states where the service starts and ends.
        d.Campo(&R::UFIni, {"#028", "UFIni", tcStr, 2, 2, REQ, "Sigla da UF"}, Se<R>(ehSimp));
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.UFIni; }, &UFInvalida, "#028", "UFIni", "Sigla da UF",
            Se<R>(ehSimp));
        d.Campo(&R::UFFim, {"#029", "UFFim", tcStr, 2, 2, REQ, "Sigla da UF"}, Se<R>(ehSimp));
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.UFFim; }, &UFInvalida, "#029", "UFFim", "Sigla da UF",
            Se<R>(ehSimp));
        // The CT-e requires the municipalities where the service starts and ends; the CT-e OS may
        // leave them out.
        const char* descMun = "Código do Município onde o CT-e está sendo emitido";
        // Named because the items below come in pairs over one member: required for the CT-e,
        // optional for the CT-e OS. A run has a single kind, so at most one of a pair is written.
        // The validity checks use cte alone, which lets the CT-e OS leave a municipality or state
        // blank without an alert from them.
        auto cte = Se<R>(ehCTe);
        auto os = Se<R>(ehOS);
        d.Campo(&R::cMunIni, {"#028", "cMunIni", tcInt, 7, 7, REQ, descMun}, cte)
            .Campo(&R::cMunIni, {"#028", "cMunIni", tcInt, 7, 7, OPT, descMun}, os);
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.cMunIni; }, &MunicipioInvalido, "#028", "cMunIni", descMun,
            cte);
        d.Campo(&R::xMunIni, {"#029", "xMunIni", tcStr, 2, 60, REQ, "Nome do município"}, cte)
            .Campo(&R::xMunIni, {"#029", "xMunIni", tcStr, 2, 60, OPT, "Nome do município"}, os)
            .Campo(&R::UFIni, {"#030", "UFIni", tcStr, 2, 2, REQ, "Sigla da UF"}, cte)
            .Campo(&R::UFIni, {"#030", "UFIni", tcStr, 2, 2, OPT, "Sigla da UF"}, os);
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.UFIni; }, &UFInvalida, "#030", "UFIni", "Sigla da UF", cte);
        d.Campo(&R::cMunFim, {"#031", "cMunFim", tcInt, 7, 7, REQ, descMun}, cte)
            .Campo(&R::cMunFim, {"#031", "cMunFim", tcInt, 7, 7, OPT, descMun}, os);
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.cMunFim; }, &MunicipioInvalido, "#031", "cMunFim", descMun,
            cte);
        d.Campo(&R::xMunFim, {"#032", "xMunFim", tcStr, 2, 60, REQ, "Nome do município"}, cte)
            .Campo(&R::xMunFim, {"#032", "xMunFim", tcStr, 2, 60, OPT, "Nome do município"}, os)
            .Campo(&R::UFFim, {"#033", "UFFim", tcStr, 2, 2, REQ, "Sigla da UF"}, cte)
            .Campo(&R::UFFim, {"#033", "UFFim", tcStr, 2, 2, OPT, "Sigla da UF"}, os);
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.UFFim; }, &UFInvalida, "#033", "UFFim", "Sigla da UF", cte);
        auto cteOuSimp = [](const W& w, const R&) { return ehCTe(w) || ehSimp(w); };
        // retira is read only when it holds a code.
        d.Proprio(
            [cteOuSimp](W& w, xmlNode* pai, const R& r) {
                if (cteOuSimp(w, r))
                    w.Anexar(pai, w.AddNode(tcStr, "#034", "retira", 1, 1, REQ, RetiraToStr(r.retira),
                                            "Recebedor retira na Filial?"));
            },
            [](xmlNode* no, R& r) {
                // An empty or absent element keeps the model's value; a code that StrToRetira does
                // not know ends the reading.
                const std::string t = Str(no, "retira");
                if (t.empty())
                    return;
                bool ok = true;
                r.retira = StrToRetira(ok, t);
                if (!ok)
                    PoliticaCTe::CodigoInvalido("retira", t);
            });
        d.Campo(&R::xDetRetira, {"#035", "xDetRetira", tcStr, 1, 160, OPT, "Detalhes da Retirada"}, cteOuSimp)
            .Codigo(&R::indIEToma, {"#036", "indIEToma", tcStr, 1, 1, REQ, "Indicador de I.E. do tomador"},
                    CTE_DFE_CODIGO(indIEDestToStr, StrToindIEDest),
                    [](const W& w, const R&) { return v3ou4(w) && (ehCTe(w) || ehGTVe(w)); });
        DataComFuso<R>(
            d, [](auto& r) -> auto& { return r.dhSaidaOrig; },
            {"#037", "dhSaidaOrig", tcStr, 25, 25, REQ, "Data e hora previstas de saída"}, Se<R>(ehGTVe));
        DataComFuso<R>(
            d, [](auto& r) -> auto& { return r.dhChegadaDest; },
            {"#038", "dhChegadaDest", tcStr, 25, 25, REQ, "Data e hora previstas de chegada"}, Se<R>(ehGTVe));
        // The taker: one of the parties, or another party of its own. The layouts take one of the
        // two, so an other taker given by its IE alone stands as that taker (its name is then
        // reported missing) instead of both groups.
        auto tomaSimples = [](const W& w, const R& r) {
            return (ehCTe(w) || ehGTVe(w)) && Branco(r.toma4.xNome) && Branco(r.toma4.IE);
        };
        // The name follows version and kind: toma03 in 2.00, toma3 for the CT-e from 3.00 on, toma
        // for the GTV-e. The three conditions exclude each other, and all need tomaSimples, while
        // the toma4 forms carry their own test in the group.
        d.Subgrupo(&R::toma03, GrupoToma03("toma03"),
                   [tomaSimples](const W& w, const R& r) { return tomaSimples(w, r) && v2(w); })
            .Subgrupo(
                &R::toma03, GrupoToma03("toma3"),
                [tomaSimples](const W& w, const R& r) { return tomaSimples(w, r) && v3ou4(w) && ehCTe(w); })
            .Subgrupo(
                &R::toma03, GrupoToma03("toma"),
                [tomaSimples](const W& w, const R& r) { return tomaSimples(w, r) && v3ou4(w) && ehGTVe(w); })
            .Subgrupo(&R::toma4, GrupoToma4(false), Se<R>(ehCTe))
            .Subgrupo(&R::toma4, GrupoToma4(true), Se<R>(ehGTVe))
            .Proprio(NadaEscreve<R>(), [](xmlNode* no, R& r) {
                // Both forms of taker leave the role code in toma03, so code that uses the model
                // can look in one place. The step stands after the toma4 items because it copies
                // what they read.
                if (Filho(no, "toma4") || Filho(no, "tomaTerceiro"))
                    r.toma03.toma = r.toma4.toma;
            });
        d.Lista(&R::infPercurso, GrupoInfPercurso(), Se<R>(ehOS));
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infPercurso; }, 10, "10", "#023", "infPercurso", "",
            Se<R>(ehOS));
        // The moment and the reason of a contingency: in 2.00 for the FS-DA form; from 3.00 for
        // every form but the normal one, as the schema asks (EPEC and SVC are refused without).
        auto contingencia = [](const W& w, const R& r) {
            // xJust and both forms of dhCont share this test, so the moment and the reason are
            // written together or not at all.
            return v2(w) ? r.tpEmis == teFSDA : r.tpEmis != teNormal;
        };
        d.Campo(&R::dhCont,
                {"#057", "dhCont", tcDatHor, 19, 19, REQ, "Data e Hora da entrada em contingência"},
                [contingencia](const W& w, const R& r) { return v2(w) && contingencia(w, r); });
        // The same split as dhEmi: no offset in 2.00, an offset later.
        DataComFuso<R>(
            d, [](auto& r) -> auto& { return r.dhCont; },
            {"#057", "dhCont", tcStr, 25, 25, REQ, "Data e Hora da entrada em contingência"},
            [contingencia](const W& w, const R& r) { return !v2(w) && contingencia(w, r); });
        d.Campo(&R::xJust, {"#058", "xJust", tcStr, 15, 256, REQ, "Justificativa da entrada em contingência"},
                contingencia)
            // The GTV-e's identification has no place for a government purchase (its schema
            // refuses one); the other kinds take it by its own rule.
            .Subgrupo(&R::gCompraGov, GrupoCompraGov(), [](const W& w, const R&) { return !ehGTVe(w); });
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- complement

const G<TPassCollectionItem>& GrupoPass()
{
    static const auto g = [] {
        G<TPassCollectionItem> d("pass");
        d.Campo(&TPassCollectionItem::xPass,
                {"#066", "xPass", tcStr, 1, 15, REQ, "Sigla ou código interno da Passagem"});
        return d;
    }();
    return g;
}

// Shared by the group's own condition and by that of compl, so an empty flow neither appears nor
// makes compl appear.
bool FluxoVazio(const TFluxo& f)
{
    return Branco(f.xOrig) && Branco(f.xDest) && Branco(f.xRota) && f.pass.empty();
}

const G<TFluxo>& GrupoFluxo()
{
    static const auto g = [] {
        using R = TFluxo;
        G<R> d("fluxo", [](const W&, const R& r) { return !FluxoVazio(r); });
        d.Campo(&R::xOrig, {"#064", "xOrig", tcStr, 1, 60, OPT, "Sigla ou código interno de Origem"})
            .Lista(&R::pass, GrupoPass());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.pass; }, 990, "990", "#065", "pass", "");
        d.Campo(&R::xDest, {"#067", "xDest", tcStr, 1, 60, OPT, "Sigla ou código interno do Destino"})
            .Campo(&R::xRota, {"#068", "xRota", tcStr, 1, 10, OPT, "Código da Rota de Entrega"});
        return d;
    }();
    return g;
}

// The six date and time groups of the delivery forecast.
template <class S, class T>
G<S> GrupoTipoEntrega(const char* tag, T S::*tipo, CampoDescrito ctipo, std::string (*toStr)(T),
                      T (*strTo)(bool&, std::string_view))
{
    // Holds only the kind code. It is returned by value so that comData, noPeriodo, comHora and
    // noInter can add their dates or hours after the code.
    G<S> d(tag);
    d.Codigo(tipo, ctipo, toStr, strTo);
    return d;
}

const G<TEntrega>& GrupoEntrega()
{
    using R = TEntrega;
    static const auto semData = GrupoTipoEntrega<TSemData>(
        "semData", &TSemData::tpPer,
        {"#071", "tpPer", tcStr, 1, 1, REQ, "Tipo de data/período programado para entrega"}, &TpPerToStr,
        &StrToTpPer);
    static const auto comData = [] {
        auto d = GrupoTipoEntrega<TComData>(
            "comData", &TComData::tpPer,
            {"#073", "tpPer", tcStr, 1, 1, REQ, "Tipo de data/período programado para entrega"}, &TpPerToStr,
            &StrToTpPer);
        d.Campo(&TComData::dProg, {"#074", "dProg", tcDat, 10, 10, REQ, "Data programada"});
        return d;
    }();
    static const auto noPeriodo = [] {
        auto d = GrupoTipoEntrega<TNoPeriodo>(
            "noPeriodo", &TNoPeriodo::tpPer,
            {"#076", "tpPer", tcStr, 1, 1, REQ, "Tipo de data/período programado para entrega"}, &TpPerToStr,
            &StrToTpPer);
        d.Campo(&TNoPeriodo::dIni, {"#077", "dIni", tcDat, 10, 10, REQ, "Data inicial"})
            .Campo(&TNoPeriodo::dFim, {"#078", "dFim", tcDat, 10, 10, REQ, "Data final"});
        return d;
    }();
    static const auto semHora = GrupoTipoEntrega<TSemHora>(
        "semHora", &TSemHora::tpHor, {"#080", "tpHor", tcStr, 1, 1, REQ, "Tipo de hora para entrega"},
        &TpHorToStr, &StrToTpHor);
    static const auto comHora = [] {
        auto d = GrupoTipoEntrega<TComHora>("comHora", &TComHora::tpHor,
                                            {"#082", "tpHor", tcStr, 1, 1, REQ, "Tipo de hora para entrega"},
                                            &TpHorToStr, &StrToTpHor);
        d.Campo(&TComHora::hProg, {"#083", "hProg", tcHor, 8, 8, REQ, "Hora programada"});
        return d;
    }();
    static const auto noInter = [] {
        auto d = GrupoTipoEntrega<TNoInter>("noInter", &TNoInter::tpHor,
                                            {"#085", "tpHor", tcStr, 1, 1, REQ, "Tipo de hora para entrega"},
                                            &TpHorToStr, &StrToTpHor);
        d.Campo(&TNoInter::hIni, {"#086", "hIni", tcHor, 8, 8, REQ, "Hora inicial"})
            .Campo(&TNoInter::hFim, {"#087", "hFim", tcHor, 8, 8, REQ, "Hora final"});
        return d;
    }();
    static const auto g = [] {
        // A forecast needs a date kind and an hour kind; with only one of them the whole group is
        // left out.
        G<R> d("Entrega", [](const W&, const R& r) {
            return r.TipoData != tdNaoInformado && r.TipoHora != thNaoInformado;
        });
        // Ranges include both ends and compare enumerators, so they depend on the order in which
        // TtpPer and TtpHor declare them. The range tdNaData to tdApartirData lets one comData
        // group serve the kinds with a single date, and thNoHorario to thApartirHorario does the
        // same for comHora.
        auto data = [](TtpPer de, TtpPer ate) {
            return [de, ate](const W&, const R& r) { return r.TipoData >= de && r.TipoData <= ate; };
        };
        auto hora = [](TtpHor de, TtpHor ate) {
            return [de, ate](const W&, const R& r) { return r.TipoHora >= de && r.TipoHora <= ate; };
        };
        // The kinds are set from the groups found; none found is "not informed".
        d.Proprio(NadaEscreve<R>(),
                  [](xmlNode* no, R& r) {
                      // Only the group found is recorded: any comData gives tdNaData, whatever its
                      // tpPer. The exact code is kept in comData.tpPer, and that is what a later
                      // writing puts in the element.
                      r.TipoData = Filho(no, "semData")     ? tdSemData
                                   : Filho(no, "comData")   ? tdNaData
                                   : Filho(no, "noPeriodo") ? tdNoPeriodo
                                                            : tdNaoInformado;
                      r.TipoHora = Filho(no, "semHora")   ? thSemHorario
                                   : Filho(no, "comHora") ? thNoHorario
                                   : Filho(no, "noInter") ? thNoIntervalo
                                                          : thNaoInformado;
                  })
            .Subgrupo(&R::semData, semData, data(tdSemData, tdSemData))
            .Subgrupo(&R::comData, comData, data(tdNaData, tdApartirData))
            .Subgrupo(&R::noPeriodo, noPeriodo, data(tdNoPeriodo, tdNoPeriodo))
            .Subgrupo(&R::semHora, semHora, hora(thSemHorario, thSemHorario))
            .Subgrupo(&R::comHora, comHora, hora(thNoHorario, thApartirHorario))
            .Subgrupo(&R::noInter, noInter, hora(thNoIntervalo, thNoIntervalo));
        return d;
    }();
    return g;
}

// Used for both the taxpayer's and the tax office's notes, whose entries differ only in the
// element name.
G<TObsContCollectionItem> FazerObs(const char* tag)
{
    using R = TObsContCollectionItem;
    G<R> d(tag);
    // xCampo is an attribute: written as it is, checked trimmed.
    d.Proprio(
        [](W& w, xmlNode* pai, const R& r) {
            // An attribute does not pass through AddNode, so the bounds that a field would declare
            // (required, at most 20) are checked here by hand. The entry is kept either way; only
            // alerts are raised. A text of blanks counts as no value.
            W::SetAttribute(pai, "xCampo", r.xCampo);
            const std::string t = dfe::Trim(r.xCampo);
            if (t.size() > 20)
                w.wAlerta("Z05", "xCampo", "Tamanho maior que o máximo permitido", "Identificação do Campo");
            if (t.empty())
                w.wAlerta("Z05", "xCampo", "Nenhum valor informado", "Identificação do Campo");
        },
        [](xmlNode* no, R& r) { Atributo(no, "xCampo", r.xCampo); });
    d.Campo(&R::xTexto, {"Z06", "xTexto", tcStr, 1, 160, REQ, "Conteúdo do Campo"});
    return d;
}

// The flow of the cargo: neither the GTV-e nor the CT-e OS of layout 4.00 has one in its schema.
bool temFluxo(const W& w)
{
    // So a CT-e OS of layout 3.00 still has a flow. GrupoCompl asks this both for its emptiness
    // test and for the item itself.
    return !ehGTVe(w) && !(ehOS(w) && v4(w));
}

const G<TCompl>& GrupoCompl()
{
    static const auto obsCont = FazerObs("ObsCont");
    static const auto obsFisco = FazerObs("ObsFisco");
    static const auto g = [] {
        using R = TCompl;
        // Left out when nothing the kind carries is filled.
        G<R> d("compl", [](const W& w, const R& r) {
            // Starts from the fields common to the kinds, then adds those of the current kind.
            // Data the kind cannot write must not keep the group alive: a flow filled on a GTV-e
            // alone would otherwise produce an empty compl. An item added to the group needs its
            // test here too, or it is lost when it is the only one filled.
            bool vazio = Branco(r.xCaracAd) && Branco(r.xCaracSer) && Branco(r.xObs) && r.ObsCont.empty() &&
                         r.ObsFisco.empty();
            if (!ehSimp(w))
                vazio = vazio && Branco(r.xEmi);
            if (temFluxo(w))
                vazio = vazio && FluxoVazio(r.fluxo);
            // The || mirrors GrupoEntrega, which needs both kinds: a delivery with only a date
            // kind writes nothing and so counts as empty.
            if (ehCTe(w))
                vazio = vazio &&
                        (r.Entrega.TipoData == tdNaoInformado || r.Entrega.TipoHora == thNaoInformado) &&
                        Branco(r.origCalc) && Branco(r.destCalc);
            return !vazio;
        });
        // xObs appears twice because its field id depends on the kind, #065 for the CT-e and #063
        // for the others; the second condition is the negation of the first, so it is written at
        // most once.
        d.Campo(&R::xCaracAd,
                {"#060", "xCaracAd", tcStr, 1, 15, OPT, "Caracteristica adicional do transporte"})
            .Campo(&R::xCaracSer,
                   {"#061", "xCaracSer", tcStr, 1, 30, OPT, "Caracteristica adicional do serviço"})
            .Campo(&R::xEmi, {"#062", "xEmi", tcStr, 1, 20, OPT, "Funcionário emissor do CTe"},
                   [](const W& w, const R&) { return !ehSimp(w); })
            .Subgrupo(&R::fluxo, GrupoFluxo(), [](const W& w, const R&) { return temFluxo(w); })
            .Subgrupo(&R::Entrega, GrupoEntrega(), Se<R>(ehCTe))
            .Campo(
                &R::origCalc,
                {"#063", "origCalc", tcStr, 2, 40, OPT, "Município origem para efeito de cálculo do frete"},
                Se<R>(ehCTe))
            .Campo(
                &R::destCalc,
                {"#064", "destCalc", tcStr, 2, 40, OPT, "Município destino para efeito de cálculo do frete"},
                Se<R>(ehCTe))
            .Campo(&R::xObs, {"#065", "xObs", tcStr, 1, 2000, OPT, "Observações Gerais"}, Se<R>(ehCTe))
            .Campo(&R::xObs, {"#063", "xObs", tcStr, 1, 2000, OPT, "Observações Gerais"},
                   [](const W& w, const R&) { return !ehCTe(w); })
            .Lista(&R::ObsCont, obsCont);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.ObsCont; }, 10, "10", "F01", "ObsCont",
            "Observações de interesse do Contribuite");
        d.Lista(&R::ObsFisco, obsFisco);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.ObsFisco; }, 10, "10", "F01", "ObsFisco",
            "Observações de interesse do Fisco");
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- parties

G<TEndereco> FazerEndereco(const char* tag)
{
    using R = TEndereco;
    G<R> d(tag);
    Logradouro(d);
    // The address's own country decides whether municipality and state are written as they are or
    // in the foreign form; cPais and xPais follow in the element order.
    MunicipioCEPUF<R>(d, [](const R& r) { return r.cPais; });
    d.Campo(&R::cPais, {"C13", "cPais", tcInt, 4, 4, OPT, "Código do País"})
        .Campo(&R::xPais, {"C15", "xPais", tcStr, 2, 60, OPT, "Nome do País"});
    return d;
}

G<TEnderEmit> FazerEnderEmit(const char* tag, const char* idFone, bool somenteComLogradouro)
{
    using R = TEnderEmit;
    // With somenteComLogradouro an address without a street is left out whole; an empty Cond sets
    // no such test.
    G<R> d(tag,
           somenteComLogradouro ? Cond<R>([](const W&, const R& r) { return !r.xLgr.empty(); }) : Cond<R>());
    Logradouro(d);
    // No country function is passed, so these addresses are treated as Brazilian.
    MunicipioCEPUF<R>(d, {});
    Digitos<R>(d, [](auto& r) -> auto& { return r.fone; }, {idFone, "fone", tcStr, 7, 12, OPT, "Telefone"});
    return d;
}

const G<TEmit>& GrupoEmit()
{
    static const auto enderEmit = FazerEnderEmit("enderEmit", "C15", false);
    static const auto g = [] {
        using R = TEmit;
        G<R> d("emit");
        CNPJ<R>(
            d, [](auto& r) -> auto& { return r.CNPJCPF; }, "#098");
        d.Proprio(
            [](W& w, xmlNode* pai, const R& r) {
                // Unlike the other parties' IE, this one has no "ISENTO" form: it is cut to its
                // digits and required. The check gets the text as it stands in the model, with the
                // state of the issuer's address.
                w.Anexar(pai, w.AddNode(tcStr, "#099", "IE", 2, 14, REQ, dfe::SomenteNumeros(r.IE),
                                        "Inscrição Estadual"));
                if (w.Opcoes.ValidarInscricoes)
                    w.Invalido(!dfe::ValidarIE(r.IE, r.enderEmit.UF), "#099", "IE", "Inscrição Estadual");
            },
            [](xmlNode* no, R& r) {
                PoliticaCTe::Ler(no, {"#099", "IE", tcStr, 2, 14, REQ, ""}, r.IE);
            });
        Digitos<R>(
            d, [](auto& r) -> auto& { return r.IEST; },
            {"#100", "IEST", tcStr, 2, 14, OPT, "Inscrição Estadual do Substituto tributário"},
            [](const W& w, const R&) { return v3ou4(w) && ehCTe(w); });
        // CRT is described twice for its rule alone: required in layout 4.00, optional before, and
        // absent from a GTV-e.
        d.Campo(&R::xNome, {"#101", "xNome", tcStr, 2, 60, REQ, "Razão social ou Nome"})
            .Campo(&R::xFant, {"#102", "xFant", tcStr, 2, 60, OPT, "Nome fantasia"})
            .Subgrupo(&R::enderEmit, enderEmit)
            .Codigo(&R::CRT, {"#103", "CRT", tcStr, 1, 1, REQ, "Código do Regime Tributário"}, &CRTToStr,
                    &StrToCRT, [](const W& w, const R&) { return v4(w) && !ehGTVe(w); })
            .Codigo(&R::CRT, {"#103", "CRT", tcStr, 1, 1, OPT, "Código do Regime Tributário"}, &CRTToStr,
                    &StrToCRT, [](const W& w, const R&) { return !v4(w) && !ehGTVe(w); });
        return d;
    }();
    return g;
}

// In the test environment a fixed text takes the place of the party's name. The wording differs by
// layout ("CTE" or "CT-E"), and ItensParte picks it.
constexpr const char* NomeHomologacao4 = "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
constexpr const char* NomeHomologacao = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

// rem, exped, receb, dest and the taker of the CT-e OS and the simplified CT-e share one shape; the
// sender and the taker add the trade name, the recipient the SUFRAMA registration.
template <class R>
void ItensParte(G<R>& d, TEndereco R::*endereco, const char* tagEndereco, const char* idCNPJ,
                const char* idCPF, const char* idNome, const char* idFone, const char* idEmail,
                const char* idFant, Cond<R> homologacao)
{
    // The number and the IE both hang on endereco: its country decides the form of the CNPJ or
    // CPF, its state the rule the IE is checked against.
    CNPJCPF<R>(
        d, [](auto& r) -> auto& { return r.CNPJCPF; }, idCNPJ, idCPF,
        [endereco](const R& r) { return (r.*endereco).cPais; });
    IE<R>(
        d, [](auto& r) -> auto& { return r.IE; }, [endereco](const R& r) { return (r.*endereco).UF; });
    d.Proprio(
        [idNome, homologacao](W& w, xmlNode* pai, const R& r) {
            // homologacao is asked first, so the real name is kept in ordinary runs. In test runs
            // layout 4.00, and a TToma in any version, take NomeHomologacao4, and older layouts
            // the other text. The model's name is not touched; only the written text changes.
            const std::string nome = !homologacao(w, r)                  ? r.xNome
                                     : v4(w) || std::is_same_v<R, TToma> ? NomeHomologacao4
                                                                         : NomeHomologacao;
            w.Anexar(pai, w.AddNode(tcStr, idNome, "xNome", 2, 60, REQ, nome, "Razão social ou Nome"));
        },
        [](xmlNode* no, R& r) {
            PoliticaCTe::Ler(no, {"", "xNome", tcStr, 2, 60, REQ, ""}, r.xNome);
        });
    // The simplified CT-e's taker has no trade name in its layout (its schema refuses one).
    if constexpr (requires { &R::xFant; })
        d.Campo(&R::xFant, {idFant, "xFant", tcStr, 2, 60, OPT, "Nome fantasia"},
                [](const W& w, const R&) { return !ehSimp(w); });
    Digitos<R>(d, [](auto& r) -> auto& { return r.fone; }, {idFone, "fone", tcStr, 7, 12, OPT, "Telefone"});
    // Compiled only for a record with an ISUF member, so the other parties need no such field. A
    // blank registration is accepted; a filled one is checked when ValidarInscricoes is on.
    if constexpr (requires { &R::ISUF; }) {
        d.Campo(&R::ISUF, {"#184", "ISUF", tcStr, 8, 9, OPT, "Inscrição na SUFRAMA"});
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.ISUF; },
            [](const std::string& s) { return !Branco(s) && !dfe::ValidarISUF(s); }, "#184", "ISUF",
            "Inscrição na SUFRAMA", [](const W& w, const R&) { return w.Opcoes.ValidarInscricoes; });
    }
    d.Subgrupo(endereco, GrupoEndereco(tagEndereco))
        .Campo(&R::email, {idEmail, "email", tcStr, 1, 60, OPT, "Endereço de E-mail"});
}

template <class R>
G<R> FazerParte(const char* tag, TEndereco R::*endereco, const char* tagEndereco, const char* idFant)
{
    G<R> d(tag);
    // The ids are the same for the parties built here; only idFant varies, and it is used just for
    // a record that has xFant. The test name depends on tpAmb alone here.
    ItensParte<R>(d, endereco, tagEndereco, "#039", "#040", "#042", "#044", "#056", idFant,
                  [](const W& w, const R&) { return w.CTe.ide.tpAmb == taHomologacao; });
    return d;
}

const G<TRem>& GrupoRem()
{
    static const auto g = FazerParte<TRem>("rem", &TRem::enderReme, "enderReme", "#117");
    return g;
}
const G<TExped>& GrupoExped()
{
    static const auto g = FazerParte<TExped>("exped", &TExped::enderExped, "enderExped", "");
    return g;
}
const G<TReceb>& GrupoReceb()
{
    static const auto g = FazerParte<TReceb>("receb", &TReceb::enderReceb, "enderReceb", "");
    return g;
}
const G<TDest>& GrupoDest()
{
    static const auto g = FazerParte<TDest>("dest", &TDest::enderDest, "enderDest", "");
    return g;
}

const G<TToma>& GrupoToma()
{
    static const auto g = [] {
        using R = TToma;
        // The taker is left out when both IE and name are blank, the same rule as in GrupoToma4.
        G<R> d("toma", [](const W&, const R& r) { return !Branco(r.IE) || !Branco(r.xNome); });
        // The simplified CT-e says first who the taker is.
        d.Codigo(&R::toma, {"#036", "toma", tcStr, 1, 1, REQ, "Tomador do Serviço"}, &TpTomadorToStr,
                 &StrToTpTomador, Se<R>(ehSimp))
            .Codigo(&R::indIEToma, {"#037", "indIEToma", tcStr, 1, 1, REQ, "Indicador de I.E. do tomador"},
                    CTE_DFE_CODIGO(indIEDestToStr, StrToindIEDest), Se<R>(ehSimp));
        // Called directly, with field ids of its own. The test name is narrower than for the other
        // parties: both tpAmb and a simplified tpCTe are needed, so the taker of a CT-e OS keeps
        // its real name in the test environment.
        ItensParte<R>(d, &R::enderToma, "enderToma", "#064", "#065", "#068", "#070", "#082", "#069",
                      [](const W& w, const R&) {
                          return w.CTe.ide.tpAmb == taHomologacao &&
                                 (w.CTe.ide.tpCTe == tcSimplificado ||
                                  w.CTe.ide.tpCTe == tcSimplificadoSubstituto);
                      });
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- closing groups

const G<TautXMLCollectionItem>& GrupoAutXML()
{
    static const auto g = [] {
        G<TautXMLCollectionItem> d("autXML");
        // No country is given for an authorised party, so its number is written as a Brazilian
        // one.
        CNPJCPF<TautXMLCollectionItem>(
            d, [](auto& r) -> auto& { return r.CNPJCPF; }, "F02", "F03");
        return d;
    }();
    return g;
}

const G<TinfRespTec>& GrupoInfRespTec()
{
    static const auto g = [] {
        using R = TinfRespTec;
        // The CNPJ stands for the whole group: without it contact, e-mail and phone are not
        // written either. Layout 2.00 never gets the group.
        G<R> d("infRespTec", [](const W& w, const R& r) { return v3ou4(w) && !r.CNPJ.empty(); });
        CNPJ<R>(
            d, [](auto& r) -> auto& { return r.CNPJ; }, "#82");
        d.Campo(&R::xContato, {"#083", "xContato", tcStr, 2, 60, REQ, "Nome da pessoa a ser contatada"})
            .Campo(&R::email, {"#084", "email", tcStr, 6, 60, REQ, "Endereço de E-mail"});
        // Digits only, as every other phone: the schema takes no brackets, blanks or dashes.
        Digitos<R>(d, [](auto& r) -> auto& { return r.fone; },
                   {"#085", "fone", tcStr, 7, 12, REQ, "Telefone"});
        // The security code comes from the run (the settings), its hash from the run's key.
        d.Proprio(
            [](W& w, xmlNode* pai, const R&) {
                // Id and hash go out as a pair or not at all; an id without a code would leave
                // nothing to hash.
                if (w.IdCSRT == 0 || w.CSRT.empty())
                    return;
                w.Anexar(pai, w.AddNode(tcInt, "#086", "idCSRT", 3, 3, REQ, w.IdCSRT,
                                        "Identificador do código de segurança do responsável técnico"));
                // The hash covers the access key, so GerarXml must have set Chave before the body
                // is written.
                w.Anexar(pai, w.AddNode(tcStr, "#087", "hashCSRT", 28, 28, REQ,
                                        dfe::CalcularHashCSRT(w.CSRT, w.Chave),
                                        "Hash do token do código de segurança do responsável técnico"));
            },
            [](xmlNode* no, R& r) {
                // What is read lands in the model, but the writer takes id and code from its own
                // settings: writing a document back does not repeat the hash it was read with.
                PoliticaCTe::Ler(no, {"", "idCSRT", tcInt, 3, 3, REQ, ""}, r.idCSRT);
                PoliticaCTe::Ler(no, {"", "hashCSRT", tcStr, 28, 28, REQ, ""}, r.hashCSRT);
            });
        return d;
    }();
    return g;
}

// The complemented CT-e: one group of its key up to layout 3.00 (named chave in 2.00), a list
// from 4.00 on. The reader takes the form by the document's own version.
void ComplementoEAnulacao(G<TCTe>& d)
{
    using R = TCTe;
    d.Proprio(
        [](W& w, xmlNode* pai, const R& r) {
            // The group depends on the CT-e type alone, not on whether a key is filled: before
            // 4.00, a complement without a key still gets its element.
            if (r.ide.tpCTe != tcComplemento)
                return;
            const char* desc = "Chave de acesso das NF-e referenciadas";
            // Builds one infCteComp around one key. An empty key raises no validity alert, as that
            // check is only for a key that is there.
            auto chave = [&](const std::string& valor, const char* id, const char* tag) {
                xmlNode* comp = w.CreateElement("infCteComp");
                const std::string c = dfe::SomenteLetrasENumeros(valor);
                w.Anexar(comp, w.AddNode(tcStr, id, tag, 44, 44, REQ, c, "Chave do DFe"));
                w.Invalido(!c.empty() && !dfe::ValidarChave(c), id, tag, desc);
                w.Anexar(pai, comp);
            };
            // In 4.00 each list entry gives an element, so an empty list writes none; earlier
            // layouts write exactly one, from the separate member infCteComp.
            if (v4(w)) {
                for (const auto& item : r.infCteCompList)
                    chave(item.chCTe, "#383", "chCTe");
                w.Limite(r.infCteCompList.Count(), 10, "10", "#382", "infCteComp", "");
            } else {
                chave(r.infCteComp.chCTe, "#411", v2(w) ? "chave" : "chCTe");
            }
        },
        [](xmlNode* no, R& r) {
            const auto grupos = Filhos(no, "infCteComp");
            // Reading has no writer to ask for the version, so it uses infCte.versao, which LerXml
            // stores from the attribute before it walks the groups. 4.00 takes the list, 3.00 and
            // 2.00 the single key.
            if (r.infCte.versao > 3) {
                // Cleared first, so that keys already in the model are not kept beside those of
                // the document.
                r.infCteCompList.Clear();
                for (xmlNode* g : grupos)
                    r.infCteCompList.New().chCTe = Str(g, "chCTe");
            } else if (!grupos.empty()) {
                const std::string ch = Str(grupos.front(), "chCTe");
                // The name is tried by content, not by version: chCTe first, then chave, the form
                // of 2.00.
                r.infCteComp.chCTe = ch.empty() ? Str(grupos.front(), "chave") : ch;
            }
        });
    static const auto anulacao = [] {
        // The group needs a layout before 4.00, a plain CT-e and tcAnulacao together. The type
        // comes from the writer's model, since the record passed to the condition is only the
        // annulment.
        G<TInfCteAnu> a("infCteAnu", [](const W& w, const TInfCteAnu&) {
            return !v4(w) && ehCTe(w) && w.CTe.ide.tpCTe == tcAnulacao;
        });
        Chave<TInfCteAnu>(
            a, [](auto& r) -> auto& { return r.chCte; },
            {"#413", "chCte", tcStr, 44, 44, REQ, "Chave do DFe"}, "Chave de acesso das NF-e referenciadas");
        a.Campo(&TInfCteAnu::dEmi, {"#414", "dEmi", tcDat, 10, 10, REQ, "Data de emissão"});
        return a;
    }();
    d.Subgrupo(&R::infCteAnu, anulacao);
}

} // namespace

// The same address shape under five element names, with one kept description each. A tag that is
// none of the first four gets enderToma, so a new name needs its own static and its own case here.
const G<TEndereco>& GrupoEndereco(const char* tag)
{
    static const G<TEndereco> reme = FazerEndereco("enderReme"), exped = FazerEndereco("enderExped"),
                              receb = FazerEndereco("enderReceb"), dest = FazerEndereco("enderDest"),
                              toma = FazerEndereco("enderToma");
    const std::string t = tag;
    return t == "enderReme"    ? reme
           : t == "enderExped" ? exped
           : t == "enderReceb" ? receb
           : t == "enderDest"  ? dest
                               : toma;
}

// A tag other than "origem" gives the destination. Both are built to be left out when they have no
// street, unlike the issuer's address, which shares their shape.
const G<TEnderEmit>& GrupoOrigemDestino(const char* tag)
{
    static const auto origem = FazerEnderEmit("origem", "126", true);
    static const auto destino = FazerEnderEmit("destino", "126", true);
    return std::string(tag) == "origem" ? origem : destino;
}

} // namespace desc

const GrupoCTe<TCTe>& GrupoInfCTe()
{
    using namespace desc;
    static const auto g = [] {
        using R = TCTe;
        G<R> d("infCte");
        // Kinds come from the run's ModeloDF, not from ide.mod: GerarXml may have replaced the
        // kind by the simplified one.
        auto cteOuOS = [](const W& w, const R&) { return ehCTe(w) || ehOS(w); };
        auto cteOuGTVe = [](const W& w, const R&) { return ehCTe(w) || ehGTVe(w); };
        auto osOuSimp = [](const W& w, const R&) { return ehOS(w) || ehSimp(w); };
        // The top-level order of the document. A party counts as present when its CNPJ or CPF or
        // its name is filled; an address alone does not bring the group in. imp is listed here for
        // the CT-e and CT-e OS and again below for the simplified CT-e, which has it after
        // infCteSub.
        d.Subgrupo(&R::ide, GrupoIde())
            .Subgrupo(&R::Compl, GrupoCompl())
            .Subgrupo(&R::Emit, GrupoEmit())
            .Subgrupo(&R::toma, GrupoToma(), osOuSimp)
            .Subgrupo(&R::rem, GrupoRem(),
                      [](const W& w, const R& r) {
                          // A name alone is enough, so a sender whose number is missing is still
                          // written instead of vanishing.
                          return (ehCTe(w) || ehGTVe(w)) && (!Branco(r.rem.CNPJCPF) || !Branco(r.rem.xNome));
                      })
            .Subgrupo(&R::exped, GrupoExped(),
                      [](const W& w, const R& r) {
                          return ehCTe(w) && (!Branco(r.exped.CNPJCPF) || !Branco(r.exped.xNome));
                      })
            .Subgrupo(&R::receb, GrupoReceb(),
                      [](const W& w, const R& r) {
                          return ehCTe(w) && (!Branco(r.receb.CNPJCPF) || !Branco(r.receb.xNome));
                      })
            .Subgrupo(&R::dest, GrupoDest(),
                      [cteOuGTVe](const W& w, const R& r) {
                          return cteOuGTVe(w, r) && (!Branco(r.dest.CNPJCPF) || !Branco(r.dest.xNome));
                      })
            .Subgrupo(&R::vPrest, GrupoVPrest(), cteOuOS)
            .Subgrupo(&R::imp, GrupoImp(), cteOuOS)
            .Subgrupo(&R::infCTeNorm, GrupoInfCTeNorm(), cteOuOS);
        // Stands here because infCteComp and infCteAnu follow infCTeNorm in the layout.
        ComplementoEAnulacao(d);
        // GTV-e.
        d.Subgrupo(&R::origem, GrupoOrigemDestino("origem"), Se<R>(ehGTVe))
            .Subgrupo(&R::destino, GrupoOrigemDestino("destino"), Se<R>(ehGTVe))
            .Subgrupo(&R::detGTV, GrupoDetGTV(), Se<R>(ehGTVe));
        // Simplified CT-e.
        d.Subgrupo(&R::infCarga, GrupoInfCarga(), Se<R>(ehSimp)).Lista(&R::det, GrupoDet(), Se<R>(ehSimp));
        Limite<R>(
            d, [](auto& r) -> auto& { return r.det; }, 999, "999", "#148", "det", "", Se<R>(ehSimp));
        d.Subgrupo(&R::infModal, GrupoInfModalSimp(), Se<R>(ehSimp))
            .Subgrupo(&R::cobr, GrupoCobr(), Se<R>(ehSimp))
            .Subgrupo(&R::infCteSub, GrupoInfCteSub(), Se<R>(ehSimp))
            .Subgrupo(&R::imp, GrupoImp(), Se<R>(ehSimp))
            .Subgrupo(&R::total, GrupoTotal(), Se<R>(ehSimp))
            .Lista(&R::autXML, GrupoAutXML());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.autXML; }, 10, "10", "F01", "autXML", "");
        // Last, and without a condition on the kind: the group itself decides by layout version
        // and CNPJ.
        d.Subgrupo(&R::infRespTec, GrupoInfRespTec());
        return d;
    }();
    return g;
}

} // namespace cte
