// The body of the normal CT-e and CT-e OS, the documents carried and the previous documents.
#include "fiscal/cte/xml/conteudo_exigido.h"
#include "fiscal/cte/xml/descricao_cte.h"

namespace cte::desc {

using namespace dfe::leitura;

namespace {

// The same text also goes with keys of other kinds further down, such as the DC-e key in
// GrupoInfDCe and the substituted CT-e key in GrupoInfCteSub, so rewording it changes the
// description of those keys too.
constexpr const char* DescChaveNFe = "Chave de acesso das NF-e referenciadas";

// The seals of a cargo unit and of a transport unit share one record type and differ in tag and
// field id alone. Both descriptions are built on the first call and kept as statics, so the
// returned reference stays valid for the callers that nest it in their own groups.
const G<TLacreCollectionItem>& GrupoLacre(const char* tag)
{
    // The list id is used for the nLacre field itself, which is why each variant needs its own:
    // #295 for cargo units, #283 for transport units.
    auto fazer = [](const char* t, const char* id) {
        G<TLacreCollectionItem> d(t);
        d.Campo(&TLacreCollectionItem::nLacre, {id, "nLacre", tcStr, 1, 20, REQ, "Número dos Lacres"});
        return d;
    };
    static const auto carga = fazer("lacUnidCarga", "#295");
    static const auto transp = fazer("lacUnidTransp", "#283");
    // The tag is compared as text, and anything other than lacUnidCarga yields the transport
    // description. A misspelt tag therefore gives the wrong group without any error.
    return std::string(tag) == "lacUnidCarga" ? carga : transp;
}

// The apportioned quantity: three places in layout 4.00, two before.
template <class R> void QtdRat(G<R>& d)
{
    // An ordinary Campo carries one fixed type, while the type written here has to be asked of the
    // writer at the time of writing. That is why the field supplies its own pair of functions, one
    // to write and one to read.
    d.Proprio(
        [](W& w, xmlNode* pai, const R& r) {
            w.Anexar(pai,
                     w.AddNode(w.TipoQtdRat(), "#296", "qtdRat", 1, 5, OPT, r.qtdRat, "Quantidade Rateada"));
        },
        [](xmlNode* no, R& r) {
            // The reader receives no writer to ask for the layout, so it takes three places for
            // every document. A value written with two places loses nothing by this: 12.50 reads
            // as 12.500.
            PoliticaCTe::Ler(no, {"#296", "qtdRat", tcDe3, 1, 5, OPT, ""}, r.qtdRat);
        });
}

// This group is nested in GrupoInfUnidTransp and, through Unidades, in the groups of the documents
// carried. It must not refer back to any of them: a group reached again while its own static is
// being initialised is undefined behaviour in C++.
const G<TinfUnidCargaCollectionItem>& GrupoInfUnidCarga()
{
    // The lambda runs once, on the first call, and later calls return the same object. The
    // description must therefore not depend on the document in hand: what varies by layout or
    // model goes into conditions that receive the writer and the record.
    static const auto g = [] {
        using R = TinfUnidCargaCollectionItem;
        G<R> d("infUnidCarga");
        d.Codigo(&R::tpUnidCarga, {"#292", "tpUnidCarga", tcStr, 1, 1, REQ, "Tipo de Unidade de Carga"},
                 CTE_DFE_CODIGO(UnidCargaToStr, StrToUnidCarga))
            .Campo(&R::idUnidCarga,
                   {"#293", "idUnidCarga", tcStr, 1, 20, REQ, "Identificação da Unidade de Carga"})
            .Lista(&R::lacUnidCarga, GrupoLacre("lacUnidCarga"));
        // The apportioned quantity is declared after the seals because fields follow one another
        // in the order of declaration. Moving this call moves qtdRat within the element.
        QtdRat(d);
        return d;
    }();
    return g;
}

// A transport unit holds its own seals and then the cargo units loaded in it, each with seals of
// its own, so units nest two levels deep. The quantity comes last at both levels.
const G<TinfUnidTranspCollectionItem>& GrupoInfUnidTransp()
{
    static const auto g = [] {
        using R = TinfUnidTranspCollectionItem;
        G<R> d("infUnidTransp");
        d.Codigo(&R::tpUnidTransp,
                 {"#280", "tpUnidTransp", tcStr, 1, 1, REQ, "Tipo de Unidade de Transporte"},
                 CTE_DFE_CODIGO(UnidTranspToStr, StrToUnidTransp))
            .Campo(&R::idUnidTransp,
                   {"#281", "idUnidTransp", tcStr, 1, 20, REQ, "Identificação da Unidade de Transporte"})
            .Lista(&R::lacUnidTransp, GrupoLacre("lacUnidTransp"))
            .Lista(&R::infUnidCarga, GrupoInfUnidCarga());
        QtdRat(d);
        return d;
    }();
    return g;
}

// A note's, key's or other document's cargo units, or its transport units: the layout takes one
// of the two lists. A document holding both writes its transport units (the cargo units go inside
// them) and raises an alert for the cargo units left out; such a document is not signed.
template <class R> void Unidades(G<R>& d)
{
    // The test looks at the transport units and not at the cargo units. With 0 transport and 3
    // cargo units the cargo list is written; with 2 transport and 3 cargo units it is left out and
    // only the 2 transport units go.
    const auto semTransporte = [](const W&, const R& r) { return r.infUnidTransp.Count() == 0; };
    d.Lista(&R::infUnidCarga, GrupoInfUnidCarga(), semTransporte)
        .Lista(&R::infUnidTransp, GrupoInfUnidTransp());
    // The check is separate from the list condition because leaving a list out raises nothing by
    // itself. Without it the cargo units of a document holding both would vanish silently.
    d.Verificar([](W& w, const R& r) {
        if (DocumentoComAsDuasUnidades(r))
            w.wAlerta("#291", "infUnidCarga", MensagemUnidadesDeCarga, "Informações das Unidades de Carga");
    });
}

// The SUFRAMA registration of a note or key, checked when the registrations are.
template <class R> void PIN(G<R>& d, const char* id)
{
    // The id is a parameter because the field has a different one in each group: #277 in a note
    // and #299 in a key. The same id goes to the check below, so that both speak of the same
    // field.
    d.Campo(&R::PIN, {id, "PIN", tcStr, 2, 9, OPT, "Inscrição na SUFRAMA"});
    // The function given to Conferir answers whether the value is wrong, not whether it is right.
    // A blank registration is not wrong, since the field is optional; a filled one is wrong when
    // ValidarISUF rejects it. The last function turns the check off when the option
    // ValidarInscricoes is off.
    Conferir<R>(
        d, [](auto& r) -> auto& { return r.PIN; },
        [](const std::string& s) { return !Branco(s) && !dfe::ValidarISUF(s); }, id, "PIN",
        "Inscrição na SUFRAMA", [](const W& w, const R&) { return w.Opcoes.ValidarInscricoes; });
}

// The paper note. Its fields are chained in runs broken by the helper calls, because Digitos, PIN
// and Unidades are free functions that take the description; each call stands exactly where its
// field belongs in the sequence.
const G<TInfNFCollectionItem>& GrupoInfNF()
{
    static const auto g = [] {
        using R = TInfNFCollectionItem;
        G<R> d("infNF");
        d.Campo(&R::nRoma, {"#263", "nRoma", tcStr, 1, 20, OPT, "Numero do Romaneio"})
            .Campo(&R::nPed, {"#264", "nPed", tcStr, 1, 20, OPT, "Numero do Pedido"})
            .Codigo(&R::mod, {"#265", "mod", tcStr, 2, 2, REQ, "Modelo do Documento Fiscal"}, &ModNFToStr,
                    &StrToModNF)
            .Campo(&R::serie, {"#266", "serie", tcStr, 1, 3, REQ, "Série do Documento Fiscal"});
        Digitos<R>(d, [](auto& r) -> auto& { return r.nDoc; },
                   {"#267", "nDoc", tcStr, 1, 20, REQ, "Número da Nota Fiscal"});
        d.Campo(&R::dEmi, {"#268", "dEmi", tcDat, 10, 10, REQ, "Data de emissão"})
            .Campo(&R::vBC, {"#269", "vBC", tcDe2, 1, 15, REQ, "Valor da BC do ICMS"})
            .Campo(&R::vICMS, {"#270", "vICMS", tcDe2, 1, 15, REQ, "Valor do ICMS"})
            .Campo(&R::vBCST, {"#271", "vBCST", tcDe2, 1, 15, REQ, "Valor da BC do ICMS ST"})
            .Campo(&R::vST, {"#272", "vST", tcDe2, 1, 15, REQ, "Valor do ICMS Substituição Tributária"})
            .Campo(&R::vProd,
                   {"#273", "vProd", tcDe2, 1, 15, REQ, "Valor Total Bruto dos Produtos ou Serviços"})
            .Campo(&R::vNF, {"#274", "vNF", tcDe2, 1, 15, REQ, "Valor Total do DF-e"})
            .Campo(&R::nCFOP, {"#275", "nCFOP", tcInt, 4, 4, REQ, "CFOP"})
            .Campo(&R::nPeso, {"#276", "nPeso", tcDe3, 1, 15, OPT, "Peso"});
        // PIN sits between the weight, #276, and the expected delivery date, #278, so the chain
        // has to be interrupted here. Calling it after the chain would put the registration behind
        // dPrev.
        PIN(d, "#277");
        d.Campo(&R::dPrev, {"#278", "dPrev", tcDat, 10, 10, OPT, "Data prevista de entrega"});
        Unidades(d);
        return d;
    }();
    return g;
}

// Only the document type is required. The description, number, date and value are optional, so a
// document known by its type alone still gives a complete element. Units follow the same rule as
// in a note or key.
const G<TInfOutrosCollectionItem>& GrupoInfOutros()
{
    static const auto g = [] {
        using R = TInfOutrosCollectionItem;
        G<R> d("infOutros");
        d.Codigo(&R::tpDoc, {"#320", "tpDoc", tcStr, 2, 2, REQ, "Tipo de documento originário"},
                 &TpDocOutrosToStr, &StrToTpDocOutros)
            .Campo(&R::descOutros, {"#321", "descOutros", tcStr, 1, 100, OPT, "Descrição"})
            .Campo(&R::nDoc, {"#322", "nDoc", tcStr, 1, 20, OPT, "Número do documento"})
            .Campo(&R::dEmi, {"#323", "dEmi", tcDat, 10, 10, OPT, "Data de emissão"})
            .Campo(&R::vDocFisc, {"#324", "vDocFisc", tcDe2, 1, 15, OPT, "Valor do documento"})
            .Campo(&R::dPrev, {"#325", "dPrev", tcDat, 10, 10, OPT, "Data prevista de entrega"});
        Unidades(d);
        return d;
    }();
    return g;
}

// Unlike the key of GrupoInfNFe, this one has a single tag for the layouts and models, and the
// group takes neither units nor a SUFRAMA registration.
const G<TInfDCeCollectionItem>& GrupoInfDCe()
{
    static const auto g = [] {
        G<TInfDCeCollectionItem> d("infDCe");
        Chave<TInfDCeCollectionItem>(
            d, [](auto& r) -> auto& { return r.chave; }, {"#298", "chave", tcStr, 44, 44, REQ, DescChaveNFe},
            DescChaveNFe);
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- previous documents

const G<TIdDocAntPapCollectionItem>& GrupoIdDocAntPap()
{
    static const auto g = [] {
        using R = TIdDocAntPapCollectionItem;
        G<R> d("idDocAntPap");
        d.Codigo(&R::tpDoc, {"#353", "tpDoc", tcStr, 2, 2, REQ, "Tipo do Documento Fiscal"}, &TpDocAntToStr,
                 &StrToTpDocAnt)
            .Campo(&R::serie, {"#354", "serie", tcStr, 1, 3, REQ, "Série do Documento Fiscal"})
            .Campo(&R::subser, {"#355", "subser", tcStr, 1, 2, OPT, "Série do Documento Fiscal"})
            .Campo(&R::nDoc, {"#356", "nDoc", tcStr, 1, 30, REQ, "Numero do Documento Fiscal"})
            .Campo(&R::dEmi, {"#357", "dEmi", tcDat, 10, 10, REQ, "Data de emissão"});
        return d;
    }();
    return g;
}

// The record has two members for the key, and the layout decides which one is written: chCTe in
// the later layouts, chave in the oldest. Both carry the id #359. A caller must fill the member of
// the layout in use, because the other is not consulted as a substitute.
const G<TIdDocAntEleCollectionItem>& GrupoIdDocAntEle()
{
    static const auto g = [] {
        using R = TIdDocAntEleCollectionItem;
        G<R> d("idDocAntEle");
        // A pointer to a string literal remains valid for the whole run, so it may be handed to
        // descriptions that outlive this lambda.
        const char* desc = "Chave de acesso do CT-e referenciado";
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chCTe; },
            {"#359", "chCTe", tcStr, 44, 44, REQ, "Chave do DFe"}, desc, Se<R>(v3ou4));
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chave; },
            {"#359", "chave", tcStr, 44, 44, REQ, "Chave do DFe"}, desc, Se<R>(v2));
        return d;
    }();
    return g;
}

// Paper and electronic documents are two independent lists, neither excluding the other, with
// paper first. Each has its own limit of 990, so one idDocAnt may hold 990 of each.
const G<TIdDocAntCollectionItem>& GrupoIdDocAnt()
{
    static const auto g = [] {
        using R = TIdDocAntCollectionItem;
        G<R> d("idDocAnt");
        d.Lista(&R::idDocAntPap, GrupoIdDocAntPap());
        // The limit is passed twice, as the number that is compared and as text. The two must be
        // changed together, or the text will state a different limit from the one applied.
        Limite<R>(
            d, [](auto& r) -> auto& { return r.idDocAntPap; }, 990, "990", "#352", "idDocAntPap",
            "Documentos de transporte anterior de Papel");
        d.Lista(&R::idDocAntEle, GrupoIdDocAntEle());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.idDocAntEle; }, 990, "990", "#358", "idDocAntEle",
            "Documentos de transporte anterior eletrônicos");
        return d;
    }();
    return g;
}

// An issuer of previous documents, with its registrations, state, name and documents. The
// registration is declared before the state, and whether the state is written depends on that
// registration.
const G<TEmiDocAntCollectionItem>& GrupoEmiDocAnt()
{
    static const auto g = [] {
        using R = TEmiDocAntCollectionItem;
        G<R> d("emiDocAnt");
        CNPJCPF<R>(
            d, [](auto& r) -> auto& { return r.CNPJCPF; }, "#346", "#347");
        // The second function supplies the state, since the rules for a state registration differ
        // from one Brazilian state to another. It reads r.UF even where the UF element itself is
        // left out.
        IE<R>(
            d, [](auto& r) -> auto& { return r.IE; }, [](const R& r) { return r.UF; });
        // Layout 4.00 takes the issuer's state only beside its registration (the two come as a
        // pair, or neither): an issuer without IE, a person say, names no state.
        auto comUF = [](const W& w, const R& r) {
            // ISENTO needs its own test because it contains no digits and would otherwise count as
            // having no registration. In layout 4.00 an IE of " ISENTO " or "123456" brings the
            // state with it, while an empty one does not; in the other layouts the first test
            // alone writes the state.
            return !v4(w) || dfe::Trim(r.IE) == "ISENTO" || !dfe::SomenteNumeros(r.IE).empty();
        };
        d.Campo(&R::UF, {"#349", "UF", tcStr, 2, 2, REQ, "Sigla da UF"}, comUF);
        // The check takes the same condition as the field. Without it, an issuer whose state is
        // rightly left out in layout 4.00 would still have that state examined.
        Conferir<R>(
            d, [](auto& r) -> auto& { return r.UF; }, &UFInvalida, "#349", "UF", "Sigla da UF", comUF);
        d.Campo(&R::xNome, {"#350", "xNome", tcStr, 2, 60, REQ, "Razão social ou Nome"})
            .Lista(&R::idDocAnt, GrupoIdDocAnt());
        // Up to two entries are accepted per issuer, far fewer than in the other lists here; the
        // text form is "02".
        Limite<R>(
            d, [](auto& r) -> auto& { return r.idDocAnt; }, 2, "02", "#351", "idDocAnt",
            "Documentos de transporte anterior");
        return d;
    }();
    return g;
}

// ---------------------------------------------------------------- normal body

const G<TInfServico>& GrupoInfServico()
{
    // The infQ element has no record of its own: it is a nested tag over the same TInfServico,
    // whose qCarga it wraps. A quantity that is not positive leaves out the whole element, so no
    // empty infQ appears although qCarga is marked as required inside it.
    static const auto infQ = [] {
        G<TInfServico> d("infQ", [](const W&, const TInfServico& r) { return r.qCarga.positivo(); });
        d.Campo(&TInfServico::qCarga, {"#135", "qCarga", tcDe4, 1, 15, REQ, "Quantidade de Carga"});
        return d;
    }();
    static const auto g = [] {
        G<TInfServico> d("infServico");
        d.Campo(&TInfServico::xDescServ, {"#133", "xDescServ", tcStr, 1, 30, REQ, "Descrição do Serviço"})
            .Subgrupo(infQ);
        return d;
    }();
    return g;
}

// The two conditions are exact opposites, so each entry takes one form. The test is plain
// emptiness, not blankness: a chBPe made of spaces counts as a key and suppresses the paper
// fields.
const G<TinfDocRefCollectionItem>& GrupoInfDocRef()
{
    static const auto g = [] {
        using R = TinfDocRefCollectionItem;
        G<R> d("infDocRef");
        // A BP-e key stands alone; without one, the paper document.
        auto bpe = [](const W&, const R& r) { return !r.chBPe.empty(); };
        auto papel = [](const W&, const R& r) { return r.chBPe.empty(); };
        // The key and the paper number share the id #137, which is unambiguous because their
        // conditions cannot hold together.
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chBPe; },
            {"#137", "chBPe", tcStr, 44, 44, REQ, "Chave do BP-e"}, "Chave do BP-e", bpe);
        Digitos<R>(
            d, [](auto& r) -> auto& { return r.nDoc; },
            {"#137", "nDoc", tcStr, 1, 20, REQ, "Número da Nota Fiscal"}, papel);
        d.Campo(&R::serie, {"#138", "serie", tcStr, 1, 3, OPT, "Série do Documento Fiscal"}, papel)
            .Campo(&R::subserie, {"#139", "subserie", tcStr, 1, 3, OPT, "Série do Documento Fiscal"}, papel)
            .Campo(&R::dEmi, {"#140", "dEmi", tcDat, 10, 10, REQ, "Data de emissão"}, papel)
            .Campo(&R::vDoc, {"#141", "vDoc", tcDe2, 1, 15, OPT, "Valor Total do DF-e"}, papel);
        return d;
    }();
    return g;
}

// The same description serves both insurance lists of GrupoInfCTeNorm, the one of the CT-e OS and
// the one of the oldest layout. The endorsement number and the insured value are conditional for
// that reason: the CT-e OS takes neither.
const G<TSegCollectionItem>& GrupoSeg()
{
    static const auto g = [] {
        using R = TSegCollectionItem;
        G<R> d("seg");
        auto naoOS = [](const W& w, const R&) { return !ehOS(w); };
        d.Codigo(&R::respSeg, {"#361", "respSeg", tcStr, 1, 1, REQ, "Responsável pelo Seguro"},
                 &TpRspSeguroToStr, &StrToTpRspSeguro)
            .Campo(&R::xSeg, {"#362", "xSeg", tcStr, 1, 30, OPT, "Nome da Seguradora"})
            .Campo(&R::nApol, {"#363", "nApol", tcStr, 1, 20, OPT, "Número da Apólice"})
            .Campo(&R::nAver, {"#364", "nAver", tcStr, 1, 20, OPT, "Número da Averbação"}, naoOS)
            .Campo(&R::vCarga,
                   {"#365", "vCarga", tcDe2, 1, 15, OPT, "Valor da mercadoria para efeito de averbação"},
                   naoOS);
        return d;
    }();
    return g;
}

// This is the cargo's list of measures and not the infQ of GrupoInfServico. The tags are the same,
// but here each entry has its own record, with unit and type of measure beside the quantity.
const G<TInfQCollectionItem>& GrupoInfQ()
{
    static const auto g = [] {
        using R = TInfQCollectionItem;
        G<R> d("infQ");
        d.Codigo(&R::cUnid, {"#258", "cUnid", tcStr, 2, 2, REQ, "Código da unidade de medida"},
                 CTE_DFE_CODIGO(UnidMedToStr, StrToUnidMed))
            .Campo(&R::tpMed, {"#259", "tpMed", tcStr, 1, 20, REQ, "Tipo da Medida"})
            .Campo(&R::qCarga, {"#260", "qCarga", tcDe4, 1, 15, REQ, "Quantidade"});
        // The simplified CT-e names the measure by a code of its table, the others by a text.
        Conferir<R>(
            d, [](const R& r) -> auto& { return r.tpMed; },
            [](const std::string& t) { return !CodigoTipoMedida(t); }, "#259", "tpMed", "Tipo da Medida",
            Se<R>(ehSimp));
        return d;
    }();
    return g;
}

// Each field of a new vehicle is required. The chassis has equal minimum and maximum lengths, so
// it must have exactly 17 characters.
const G<TVeicNovosCollectionItem>& GrupoVeicNovos()
{
    static const auto g = [] {
        using R = TVeicNovosCollectionItem;
        G<R> d("veicNovos");
        d.Campo(&R::chassi, {"#378", "chassi", tcStr, 17, 17, REQ, "Número do chassi"})
            .Campo(&R::cCor, {"#379", "cCor", tcStr, 1, 4, REQ, "Cor do Veículo"})
            .Campo(&R::xCor, {"#380", "xCor", tcStr, 1, 40, REQ, "Descrição da Cor"})
            .Campo(&R::cMod, {"#381", "cMod", tcStr, 1, 6, REQ, "Modelo do Veículo"})
            .Campo(&R::vUnit, {"#382", "vUnit", tcDe2, 1, 15, REQ, "Valor Unitário do Veículo"})
            .Campo(&R::vFrete, {"#383", "vFrete", tcDe2, 1, 15, REQ, "Frete Unitário"});
        return d;
    }();
    return g;
}

const G<TInfGlobalizado>& GrupoInfGlobalizado()
{
    static const auto g = [] {
        // The condition asks only that the text is not blank, while the field demands 15
        // characters. A note of 5 characters therefore still produces the group and then fails the
        // minimum length, instead of being dropped unnoticed.
        G<TInfGlobalizado> d("infGlobalizado", [](const W& w, const TInfGlobalizado& r) {
            return v3ou4(w) && !Branco(r.xObs);
        });
        d.Campo(&TInfGlobalizado::xObs, {"#387", "xObs", tcStr, 15, 256, REQ, "Observações Gerais"});
        return d;
    }();
    return g;
}

const G<TInfServVinc>& GrupoInfServVinc()
{
    static const auto multimodal = [] {
        G<TInfCTeMultimodalCollectionItem> d("infCTeMultimodal");
        d.Campo(&TInfCTeMultimodalCollectionItem::chCTeMultimodal,
                {"#390", "chCTeMultimodal", tcStr, 44, 44, REQ, "Chave do CT-e Multimodal"});
        return d;
    }();
    static const auto g = [] {
        using R = TInfServVinc;
        // An empty list leaves out the wrapper as well as its contents, and the oldest layout does
        // not take the group at all, even when the list is filled.
        G<R> d("infServVinc", [](const W& w, const R& r) { return v3ou4(w) && !r.infCTeMultimodal.empty(); });
        d.Lista(&R::infCTeMultimodal, multimodal);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infCTeMultimodal; }, 999, "999", "#389", "infCTeMultimodal",
            "Informações do CT-e Multimodal");
        return d;
    }();
    return g;
}

// A link to a GTV-e is its key followed by the value components, whose description comes from
// GrupoCompGTVe. The components are limited to 990 per link, apart from the limit on the number of
// links set in GrupoInfCTeNorm.
const G<TinfGTVeCollectionItem>& GrupoInfGTVe()
{
    static const auto g = [] {
        using R = TinfGTVeCollectionItem;
        G<R> d("infGTVe");
        d.Campo(&R::chCTe, {"#390", "chCTe", tcStr, 44, 44, REQ, "Chave do DFe"})
            .Lista(&R::Comp, GrupoCompGTVe());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.Comp; }, 990, "990", "#211", "Comp", "");
        // A zero component is never written, and the link needs one at least.
        d.Verificar([](W& w, const R& r) {
            if (!GTVeComComponente(r))
                w.wAlerta("#211", "Comp", "Nenhum valor informado", "Componentes do Valor da GTVe");
        });
        return d;
    }();
    return g;
}

// The series, subseries and number are integers here, whereas the notes of GrupoInfNF hold them as
// text. The two descriptions are not interchangeable, although the tags look alike.
const G<TRefNF>& GrupoRefNF()
{
    static const auto g = [] {
        using R = TRefNF;
        G<R> d("refNF");
        CNPJCPF<R>(
            d, [](auto& r) -> auto& { return r.CNPJCPF; }, "#399", "#400");
        d.Campo(&R::mod, {"#401", "mod", tcStr, 2, 2, REQ, "Modelo do Documento Fiscal"})
            .Campo(&R::serie, {"#402", "serie", tcInt, 1, 3, REQ, "Série do Documento Fiscal"})
            .Campo(&R::subserie, {"#403", "subserie", tcInt, 1, 3, OPT, "Série do Documento Fiscal"})
            .Campo(&R::nro, {"#404", "nro", tcInt, 1, 6, REQ, "Numero do Documento Fiscal"})
            .Campo(&R::valor, {"#405", "valor", tcDe2, 1, 15, REQ, "Valor do documento"})
            .Campo(&R::dEmi, {"#406", "dEmi", tcDat, 10, 10, REQ, "Data de emissão"});
        return d;
    }();
    return g;
}

const G<TTomaICMS>& GrupoTomaICMS()
{
    static const auto g = [] {
        using R = TTomaICMS;
        G<R> d("tomaICMS");
        // One of the three references, in this order of preference.
        auto nfe = [](const W&, const R& r) { return !Branco(r.refNFe); };
        // The paper note is recognised by its issuer's CNPJCPF alone. A refNF with number and
        // value but no issuer is passed over, and the choice falls to the CT-e key. A record with
        // both refNFe and refNF filled writes only refNFe.
        auto nf = [](const W&, const R& r) { return Branco(r.refNFe) && !Branco(r.refNF.CNPJCPF); };
        // This is the remaining case, so exactly one of the three conditions holds for any record.
        // It does not look at refCte: with nothing filled, the required CT-e key is still the one
        // asked for.
        auto cte = [](const W&, const R& r) { return Branco(r.refNFe) && Branco(r.refNF.CNPJCPF); };
        Chave<R>(
            d, [](auto& r) -> auto& { return r.refNFe; },
            {"#397", "refNFe", tcStr, 44, 44, REQ, "Chave do DFe"}, DescChaveNFe, nfe);
        d.Subgrupo(&R::refNF, GrupoRefNF(), nf);
        Chave<R>(
            d, [](auto& r) -> auto& { return r.refCte; },
            {"#407", "refCte", tcStr, 44, 44, REQ, "Chave do DFe"}, DescChaveNFe, cte);
        return d;
    }();
    return g;
}

const G<TTomaNaoICMS>& GrupoTomaNaoICMS()
{
    static const auto g = [] {
        G<TTomaNaoICMS> d("tomaNaoICMS");
        Chave<TTomaNaoICMS>(
            d, [](auto& r) -> auto& { return r.refCteAnu; },
            {"#409", "refCteAnu", tcStr, 44, 44, REQ, "Chave do DFe"}, DescChaveNFe);
        return d;
    }();
    return g;
}

} // namespace

// From here on the groups stand outside the unnamed namespace, so they have external linkage and
// can be called from other source files. Changing their fields may affect more than the normal
// body.
const G<TInfNFeCollectionItem>& GrupoInfNFe()
{
    static const auto g = [] {
        using R = TInfNFeCollectionItem;
        G<R> d("infNFe");
        // The simplified CT-e names the key chNFe.
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chave; }, {"#298", "chave", tcStr, 44, 44, REQ, DescChaveNFe},
            DescChaveNFe, [](const W& w, const R&) { return !ehSimp(w); });
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chave; }, {"#298", "chNFe", tcStr, 44, 44, REQ, DescChaveNFe},
            DescChaveNFe, Se<R>(ehSimp));
        // Read back, chNFe stands in for the key only when chave is empty or absent.
        d.Proprio(NadaEscreve<R>(), [](xmlNode* no, R& r) {
            if (const std::string chave = Str(no, "chave"); !chave.empty())
                r.chave = chave;
        });
        PIN(d, "#299");
        d.Campo(&R::dPrev, {"#300", "dPrev", tcDat, 10, 10, OPT, "Data prevista de entrega"});
        Unidades(d);
        return d;
    }();
    return g;
}

// The cargo's value, main product and measures. The insured value closes the group, after the
// measures, although its id is lower than theirs; the order follows the declarations and not the
// ids.
const G<TInfCarga>& GrupoInfCarga()
{
    static const auto g = [] {
        using R = TInfCarga;
        G<R> d("infCarga");
        d.Campo(&R::vCarga, {"#254", "vCarga", tcDe2, 1, 15, REQ, "Valor total da mercadoria"})
            .Campo(&R::proPred, {"#255", "proPred", tcStr, 1, 60, REQ, "Produto predominante"})
            .Campo(&R::xOutCat, {"#256", "xOutCat", tcStr, 1, 30, OPT, "Outras características da carga"})
            .Lista(&R::infQ, GrupoInfQ());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infQ; }, 990, "990", "#257", "infQ",
            "Informações de quantidades da Carga");
        d.Campo(&R::vCargaAverb, {"#250", "vCargaAverb", tcDe2, 1, 15, OPT, "Valor total da mercadoria"},
                Se<R>(v3ou4));
        return d;
    }();
    return g;
}

// The four lists do not exclude one another here, and each is limited separately. The group has no
// condition of its own: GrupoInfCTeNorm decides, by the type of service, whether the documents are
// stated.
const G<TInfDoc>& GrupoInfDoc()
{
    static const auto g = [] {
        using R = TInfDoc;
        G<R> d("infDoc");
        d.Lista(&R::infNF, GrupoInfNF());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infNF; }, 990, "990", "#262", "infNF",
            "Informações da Nota Fiscal");
        d.Lista(&R::infNFe, GrupoInfNFe());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infNFe; }, 990, "990", "#297", "infNFe",
            "Informações da Nota Fiscal Eletrônica");
        d.Lista(&R::infOutros, GrupoInfOutros());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infOutros; }, 990, "990", "#319", "infOutros",
            "informações dos demais documentos");
        d.Lista(&R::infDCe, GrupoInfDCe());
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infDCe; }, 990, "990", "#297", "infDCe",
            "Informações da Nota Fiscal Eletrônica");
        return d;
    }();
    return g;
}

const G<TDocAnt>& GrupoDocAnt()
{
    static const auto g = [] {
        // With no issuers the docAnt element is not written at all, rather than written empty.
        G<TDocAnt> d("docAnt", [](const W&, const TDocAnt& r) { return !r.emiDocAnt.empty(); });
        d.Lista(&TDocAnt::emiDocAnt, GrupoEmiDocAnt());
        Limite<TDocAnt>(
            d, [](auto& r) -> auto& { return r.emiDocAnt; }, 990, "990", "#345", "emiDocAnt",
            "Emissor do documento anterior");
        return d;
    }();
    return g;
}

const G<TCobr>& GrupoCobr()
{
    static const auto fat = [] {
        using R = TFat;
        // Any one of the four members is enough to write the invoice: a discount alone does it.
        // Blank number and no positive value leave it out.
        G<R> d("fat", [](const W&, const R& r) {
            return !Branco(r.nFat) || r.vOrig.positivo() || r.vDesc.positivo() || r.vLiq.positivo();
        });
        d.Campo(&R::nFat, {"#386", "nFat", tcStr, 1, 60, OPT, "Número da fatura"})
            .Campo(&R::vOrig, {"#387", "vOrig", tcDe2, 1, 15, OPT, "Valor Original da Fatura"})
            .Campo(&R::vDesc, {"#388", "vDesc", tcDe2, 1, 15, OPT, "Valor do desconto"})
            .Campo(&R::vLiq, {"#389", "vLiq", tcDe2, 1, 15, OPT, "Valor Líquido da Fatura"});
        return d;
    }();
    static const auto dup = [] {
        using R = TDupCollectionItem;
        G<R> d("dup");
        d.Campo(&R::nDup, {"#391", "nDup", tcStr, 1, 60, OPT, "Número da duplicata"})
            .Campo(&R::dVenc, {"#392", "dVenc", tcDat, 10, 10, OPT, "Data de vencimento"})
            .Campo(&R::vDup, {"#393", "vDup", tcDe2, 1, 15, OPT, "Valor da duplicata"});
        return d;
    }();
    static const auto g = [] {
        using R = TCobr;
        // The wrapper asks the invoice's own condition instead of repeating it, so the two cannot
        // drift apart. A record with no invoice data but one instalment gives cobr with dup and no
        // fat. The static fat needs no capture, but it must be declared before this lambda.
        G<R> d("cobr", [](const W& w, const R& r) { return fat.Aplica(w, r.fat) || !r.dup.empty(); });
        d.Subgrupo(&R::fat, fat).Lista(&R::dup, dup);
        return d;
    }();
    return g;
}

const G<TInfCteSub>& GrupoInfCteSub()
{
    static const auto g = [] {
        using R = TInfCteSub;
        // The decision rests on the type of the document held by the writer, not on the content of
        // the record. A substitute without data still gets the group, so the absence of its
        // required key can come to light.
        G<R> d("infCteSub", [](const W& w, const R&) {
            return w.CTe.ide.tpCTe == tcSubstituto || w.CTe.ide.tpCTe == tcSimplificadoSubstituto;
        });
        Chave<R>(
            d, [](auto& r) -> auto& { return r.chCte; },
            {"#395", "chCte", tcStr, 44, 44, REQ, "Chave do DFe"}, DescChaveNFe);
        // Up to layout 3.00 the substitute names the taker's document, or the annulment's key.
        auto semAnulacao = [](const W& w, const R& r) {
            return v2(w) ? Branco(r.tomaNaoICMS.refCteAnu) : Branco(r.refCteAnu);
        };
        // The helper is captured by value because the description outlives this builder. A
        // reference to the local semAnulacao would dangle by the time a document is written.
        d.Subgrupo(&R::tomaICMS, GrupoTomaICMS(), [semAnulacao](const W& w, const R& r) {
             return !v4(w) && semAnulacao(w, r);
         }).Subgrupo(&R::tomaNaoICMS, GrupoTomaNaoICMS(), [semAnulacao](const W& w, const R& r) {
            return v2(w) && !semAnulacao(w, r);
        });
        Chave<R>(
            d, [](auto& r) -> auto& { return r.refCteAnu; },
            {"#372", "refCteAnu", tcStr, 44, 44, REQ, "Chave do DFe"}, DescChaveNFe,
            [semAnulacao](const W& w, const R& r) { return v3(w) && !semAnulacao(w, r); });
        // The taker's change is said only when it happens; an empty indicator reads as it was. The
        // CT-e OS of layout 4.00 names only the substituted key (its schema has nothing else there).
        d.Proprio(
            [](W& w, xmlNode* pai, const R& r) {
                if (v3ou4(w) && r.indAlteraToma == tiSim && !(v4(w) && ehOS(w)))
                    w.Anexar(pai, w.AddNode(tcStr, "#385", "indAlteraToma", 1, 1, OPT, std::string("1"),
                                            "Indicador de alteração de Tomador"));
            },
            [](xmlNode* no, R& r) {
                const std::string t = Str(no, "indAlteraToma");
                if (t.empty())
                    return;
                // An absent element returns earlier and leaves the member as it stood. Otherwise
                // the converted value is stored before ok is examined, and a code that is not
                // recognised is then reported with its tag and the text found.
                bool ok = true;
                r.indAlteraToma = StrToTIndicador(ok, QString::fromStdString(t));
                if (!ok)
                    PoliticaCTe::CodigoInvalido("indAlteraToma", t);
            });
        return d;
    }();
    return g;
}

const G<TPeriCollectionItem>& GrupoPeri()
{
    // Another nested tag over the parent's record. The quantity qTotProd is thus written directly
    // under peri in the oldest layout and inside infTotAP in the later ones, from the same member.
    static const auto infTotAP = [] {
        using R = TPeriCollectionItem;
        G<R> d("infTotAP", Se<R>(v3ou4));
        d.Campo(&R::qTotProd, {"#16", "qTotProd", tcStr, 1, 20, REQ, "Quantidade total por produto"})
            .Codigo(&R::uniAP, {"#17", "uniAP", tcStr, 1, 1, REQ, "Unidade de Medida"}, &UniAPToStr,
                    &StrToUniAP);
        return d;
    }();
    static const auto g = [] {
        using R = TPeriCollectionItem;
        G<R> d("peri");
        // The oldest layout describes the goods in full; later ones by packages and totals.
        auto longa = Se<R>(v2);
        auto curta = Se<R>(v3ou4);
        // The UN number is declared twice, as #370 in the long form and #13 in the short one,
        // since a field has one id. The two forms are never mixed as long as every field carries
        // longa or curta; one added without a condition would appear in both.
        d.Campo(&R::nONU, {"#370", "nONU", tcStr, 1, 4, REQ, "Número ONU/UN"}, longa)
            .Campo(&R::xNomeAE,
                   {"#371", "xNomeAE", tcStr, 1, 150, REQ, "Nome apropriado para embarque do produto"}, longa)
            .Campo(&R::xClaRisco, {"#372", "xClaRisco", tcStr, 1, 40, REQ, "Classe e Risco secundário"},
                   longa)
            .Campo(&R::grEmb, {"#373", "grEmb", tcStr, 1, 6, OPT, "Grupo de Embalagem"}, longa)
            .Campo(&R::qTotProd, {"#374", "qTotProd", tcStr, 1, 20, REQ, "Quantidade total por produto"},
                   longa)
            .Campo(&R::qVolTipo, {"#375", "qVolTipo", tcStr, 1, 60, OPT, "Quantidade e tipo de volumes"},
                   longa)
            .Campo(&R::pontoFulgor, {"#376", "pontoFulgor", tcStr, 1, 6, OPT, "Ponto de Fulgor"}, longa)
            .Campo(&R::nONU, {"#13", "nONU", tcStr, 1, 4, REQ, "Número ONU/UN"}, curta)
            .Campo(&R::qTotEmb, {"#14", "qTotEmb", tcStr, 1, 20, REQ, "Quantidade Total de Embalagens"},
                   curta);
        d.Subgrupo(infTotAP);
        return d;
    }();
    return g;
}

// The body is one sequence of sections shared by both models and all layouts, with conditions
// choosing among them. A section whose place differs between models is declared once for each
// place, so inserting one means finding its position for every model that takes it.
const G<TInfCTeNorm>& GrupoInfCTeNorm()
{
    static const auto g = [] {
        using R = TInfCTeNorm;
        G<R> d("infCTeNorm", [](const W& w, const R&) {
            return w.CTe.ide.tpCTe == tcNormal || w.CTe.ide.tpCTe == tcSubstituto;
        });
        auto osNovo = [](const W& w, const R&) { return ehOS(w) && v3ou4(w); };
        // This is the exact opposite of osNovo, not the same as being a CT-e. A CT-e OS in the
        // oldest layout falls here and states its cargo and documents as a CT-e does.
        auto naoOSNovo = [osNovo](const W& w, const R& r) { return !osNovo(w, r); };
        auto cte = Se<R>(ehCTe);
        auto os = Se<R>(ehOS);
        // The CT-e OS states its service, referenced documents and insurance.
        d.Subgrupo(&R::infServico, GrupoInfServico(), osNovo).Lista(&R::infDocRef, GrupoInfDocRef(), osNovo);
        // The limit repeats the condition of its list. The two must be changed together, or
        // entries that are not written would still be counted against the document.
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infDocRef; }, 990, "990", "#136", "infDocRef",
            "Informações dos documentos referenciados", osNovo);
        d.Lista(&R::seg, GrupoSeg(), osNovo);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.seg; }, 990, "990", "#360", "seg",
            "Informações de seguro da carga", osNovo);
        // The CT-e states its cargo, the documents carried and the previous ones.
        d.Subgrupo(&R::infCarga, GrupoInfCarga(), naoOSNovo)
            .Subgrupo(&R::infDoc, GrupoInfDoc(),
                      [naoOSNovo](const W& w, const R& r) {
                          // These two types of service state no documents carried in this group,
                          // even if the lists are filled. Their cargo and previous documents are
                          // not affected.
                          return naoOSNovo(w, r) && w.CTe.ide.tpServ != tsIntermediario &&
                                 w.CTe.ide.tpServ != tsMultimodal;
                      })
            .Subgrupo(&R::docAnt, GrupoDocAnt(), naoOSNovo)
            .Lista(&R::seg, GrupoSeg(),
                   [naoOSNovo](const W& w, const R& r) { return naoOSNovo(w, r) && v2(w); });
        Limite<R>(
            d, [](auto& r) -> auto& { return r.seg; }, 990, "990", "#360", "seg",
            "Informações de seguro da carga",
            [naoOSNovo](const W& w, const R& r) { return naoOSNovo(w, r) && v2(w); });
        d.Subgrupo(GrupoInfModal());
        // The group offers a short form for later layouts, but this condition admits only the
        // oldest, so within this body dangerous goods are written in the long form.
        d.Lista(&R::peri, GrupoPeri(), [](const W& w, const R&) { return ehCTe(w) && v2(w); });
        Limite<R>(
            d, [](auto& r) -> auto& { return r.peri; }, 990, "990", "#369", "peri", "Produtos Perigosos",
            [](const W& w, const R&) { return ehCTe(w) && v2(w); });
        d.Lista(&R::veicNovos, GrupoVeicNovos(), cte);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.veicNovos; }, 990, "990", "#377", "veicNovos",
            "Veículos Novos", cte);
        // The CT-e takes the charge before the substitution, whereas the CT-e OS takes it after
        // the substitution and the cancelled key. That is why cobr and infCteSub are both declared
        // twice, under cte here and under os below.
        d.Subgrupo(&R::cobr, GrupoCobr(), cte)
            .Subgrupo(&R::infCteSub, GrupoInfCteSub(), cte)
            .Subgrupo(&R::infGlobalizado, GrupoInfGlobalizado(), cte)
            .Subgrupo(&R::infServVinc, GrupoInfServVinc(), cte)
            // The CT-e OS closes with the substitution, the cancelled CT-e of a valuables transport,
            // the invoice and the GTV-e it covers.
            .Subgrupo(&R::infCteSub, GrupoInfCteSub(), os);
        // The key is optional, so a valuables transport that replaces no cancelled CT-e goes
        // without it. For any other type of service a filled refCTeCanc is not written.
        Chave<R>(
            d, [](auto& r) -> auto& { return r.refCTeCanc; },
            {"#133", "refCTeCanc", tcStr, 44, 44, OPT, "Chave do DFe"}, DescChaveNFe,
            [](const W& w, const R&) { return ehOS(w) && w.CTe.ide.tpServ == tsTranspValores; }, "#");
        d.Subgrupo(&R::cobr, GrupoCobr(), os).Lista(&R::infGTVe, GrupoInfGTVe(), os);
        Limite<R>(
            d, [](auto& r) -> auto& { return r.infGTVe; }, 999, "999", "#", "infGTVe", "Informações do GTVe",
            os);
        return d;
    }();
    return g;
}

} // namespace cte::desc
