/*
 * Builds the descriptions of the four modal groups, road, air, waterway and rail, together with
 * the payment group that road manifests and payment events share. Small builders for parts such as
 * vouchers, owners, vehicles and terminals are nested into the public groups at the end. The
 * layout version is handled in two ways: conditions asked of the TMDFeCampos at writing time, or
 * separate descriptions for 1.00 and 3.00 picked by a flag. Reading has no such version conditions
 * in its own steps and takes the elements it finds. Nested descriptions are statics, since the
 * parents refer to them for as long as the program runs.
 */
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/xml/grupos_mdfe.h"

namespace mdfe {

namespace {

using W = TMDFeCampos;

const QString kInvalidoModal = QStringLiteral("Conteúdo inválido");

bool versao300(const W& w)
{
    return w.Versao300();
}

// The document of a party: a foreign identifier when there is one, else the CNPJ or CPF.
void escreverParte(W& w, xmlNode* pai, const QString& idEstrangeiro, const QString& documento,
                   const char* idEstr, const char* idCNPJ, const char* idCPF)
{
    // The foreign identifier wins: if both it and a CNPJ or CPF are filled in, just idEstrangeiro
    // is written. With neither, the empty document goes to CampoCNPJCPF.
    if (!idEstrangeiro.isEmpty())
        W::Anexar(pai, w.Campo(tcStr, idEstr, "idEstrangeiro", 2, 20, 0, idEstrangeiro,
                               "Identificação do Estrangeiro"));
    else
        W::Anexar(pai, w.CampoCNPJCPF(idCNPJ, idCPF, documento));
}

// A template because contractors and payments are unrelated types that share these two member
// names. Both members are read, so a party written again goes through the same choice as in
// escreverParte.
template <class R> void lerParte(xmlNode* g, R& r)
{
    r.idEstrangeiro = leitura::Texto(g, "idEstrangeiro");
    r.CNPJCPF = leitura::CNPJCPF(g);
}

// The state of a vehicle is optional, so an empty one passes silently and an unknown one is
// reported. The id is fixed to #23, the one fecharVeiculo gives the UF field.
void alertaUFOpcional(W& w, const QString& uf)
{
    if (!uf.isEmpty() && !ValidarUF(uf))
        w.Alerta("#23", "UF", "Sigla da UF", kInvalidoModal);
}

// Returns one of two lasting descriptions of a voucher. The 1.00 form knows a company as payer,
// while the 3.00 form also takes a person and adds the value and the type. Both are built on the
// first call, whichever one is asked for.
const GrupoMDFe<TdispCollectionItem>& grupoDisp(bool v300)
{
    static const auto g100 = [] {
        GrupoMDFe<TdispCollectionItem> d("disp");
        d.Campo(&TdispCollectionItem::CNPJForn,
                {"#25", "CNPJForn", tcStr, 14, 14, 1, "CNPJ da empresa fornecedora do Vale-Pedágio"})
            .Campo(&TdispCollectionItem::CNPJPg,
                   {"#26", "CNPJPg", tcStr, 14, 14, 0, "CNPJ do responsável pelo pagamento do Vale-Pedágio"})
            .Campo(&TdispCollectionItem::nCompra,
                   {"#27", "nCompra", tcStr, 1, 20, 0, "Número do comprovante de compra"});
        return d;
    }();
    static const auto g300 = [] {
        // In this form the payer's number is told apart by its length, so it is expected without
        // punctuation: 14 characters go to CNPJPg, any other length to CPFPg.
        GrupoMDFe<TdispCollectionItem> d("disp");
        d.Campo(&TdispCollectionItem::CNPJForn,
                {"#25", "CNPJForn", tcStr, 14, 14, 1, "CNPJ da empresa fornecedora do Vale-Pedágio"})
            .Proprio(
                [](W& w, xmlNode* pai, const TdispCollectionItem& r) {
                    // The payer is a company (14 characters) or a person.
                    if (r.CNPJPg.size() == 14)
                        W::Anexar(pai, w.Campo(tcStr, "#26", "CNPJPg", 14, 14, 0, r.CNPJPg,
                                               "CNPJ do responsável pelo pagamento do Vale-Pedágio"));
                    else
                        W::Anexar(pai, w.Campo(tcStr, "#26", "CPFPg", 11, 11, 0, r.CNPJPg,
                                               "CNPJ do responsável pelo pagamento do Vale-Pedágio"));
                },
                [](xmlNode* g, TdispCollectionItem& r) {
                    // Both elements end up in the one member CNPJPg, with CPFPg tried when CNPJPg
                    // gives nothing. An 11-digit number read from CPFPg therefore goes back to
                    // CPFPg when written, since its length is not 14.
                    r.CNPJPg = leitura::Texto(g, "CNPJPg");
                    if (r.CNPJPg.isEmpty())
                        r.CNPJPg = leitura::Texto(g, "CPFPg");
                })
            .Campo(&TdispCollectionItem::nCompra,
                   {"#27", "nCompra", tcStr, 1, 20, 0, "Número do comprovante de compra"})
            .Campo(&TdispCollectionItem::vValePed,
                   {"#28", "vValePed", tcDe2, 1, 15, 1, "Valor do Vale-Pedagio"})
            .Codigo(&TdispCollectionItem::tpValePed,
                    {"#27", "tpValePed", tcStr, 1, 2, 0, "Tipo de Vale Pedágio"},
                    ParaTexto(&TipoValePedMDFeToStr), DeTexto(&StrToTipoValePedMDFe));
        return d;
    }();
    return v300 ? g300 : g100;
}

// The vouchers: the 3.00 form under infANTT (with the vehicle category), the 1.00 form under rodo.
const GrupoMDFe<TvalePed>& grupoValePed(bool v300)
{
    static const auto g100 = [] {
        GrupoMDFe<TvalePed> d("valePed");
        d.Lista(&TvalePed::disp, grupoDisp(false), 990, "#24");
        return d;
    }();
    static const auto g300 = [] {
        GrupoMDFe<TvalePed> d("valePed");
        d.Lista(&TvalePed::disp, grupoDisp(true), 990, "#24")
            .Codigo(&TvalePed::categCombVeic,
                    {"#02", "categCombVeic", tcStr, 1, 2, 0, "Categoria de Combinação Veicular"},
                    ParaTexto(&CategCombVeicMDFeToStr), DeTexto(&StrToCategCombVeicMDFe));
        return d;
    }();
    return v300 ? g300 : g100;
}

// Whether the vouchers group is written: vouchers in either place, or a vehicle category.
bool temValePed(const W& w)
{
    // Without a manifest there is nothing to look at, so the vouchers are left out rather than a
    // null pointer followed.
    if (!w.Manifesto)
        return false;
    const Trodo& r = w.Manifesto->rodo;
    return !r.valePed.disp.empty() || !r.infANTT.valePed.disp.empty() ||
           r.infANTT.valePed.categCombVeic != ccNenhum;
}

const GrupoMDFe<TinfCIOTCollectionItem>& grupoInfCIOT()
{
    static const auto g = [] {
        GrupoMDFe<TinfCIOTCollectionItem> d("infCIOT");
        d.Campo(&TinfCIOTCollectionItem::CIOT,
                {"#05", "CIOT", tcStr, 12, 12, 0, "Código Identificador da Operação de Transporte"})
            .Proprio(
                [](W& w, xmlNode* pai, const TinfCIOTCollectionItem& r) {
                    // The party responsible for the CIOT is a single document number; #06 is the
                    // id used for a CNPJ and #07 for a CPF.
                    W::Anexar(pai, w.CampoCNPJCPF("#06", "#07", r.CNPJCPF));
                },
                [](xmlNode* g, TinfCIOTCollectionItem& r) { r.CNPJCPF = leitura::CNPJCPF(g); });
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfContrato>& grupoInfContrato()
{
    static const auto g = [] {
        // Number and value are needed together. A contract with a number and a global value of
        // zero, or a value without a number, is left out as a whole, so a half-filled group never
        // appears.
        GrupoMDFe<TinfContrato> d("infContrato", [](const W&, const TinfContrato& c) {
            return !c.NroContrato.isEmpty() && !c.vContratoGlobal.zero();
        });
        d.Campo(&TinfContrato::NroContrato,
                {"#23", "NroContrato", tcStr, 1, 20, 1, "Numero do Contrato do Transportador"})
            .Campo(&TinfContrato::vContratoGlobal,
                   {"#24", "vContratoGlobal", tcDe2, 1, 15, 1, "Valor Global do Contrato"});
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfContratanteCollectionItem>& grupoInfContratante()
{
    static const auto g = [] {
        GrupoMDFe<TinfContratanteCollectionItem> d("infContratante");
        d.Campo(&TinfContratanteCollectionItem::xNome,
                {"#25", "xNome", tcStr, 2, 60, 0, "Razão social ou Nome"})
            .Proprio(
                [](W& w, xmlNode* pai, const TinfContratanteCollectionItem& r) {
                    // The foreign identifier and the CNPJ share the id #26, and a CPF has #26a.
                    // The three are alternatives, so at most one of them is written for a
                    // contractor.
                    escreverParte(w, pai, r.idEstrangeiro, r.CNPJCPF, "#26", "#26", "#26a");
                },
                [](xmlNode* g, TinfContratanteCollectionItem& r) { lerParte(g, r); })
            .Subgrupo(&TinfContratanteCollectionItem::infContrato, grupoInfContrato());
        return d;
    }();
    return g;
}

// The field ids of a payment: the manifest's road group and the payment events number the same
// elements each in its own layout (and the events' PIX key has no description).
struct IdsPagamento
{
    const char *xNome, *idEstrangeiro, *CNPJ, *CPF;
    const char *tpComp, *vComp, *xComp;
    const char *vContrato, *indPag, *vAdiant, *indAntecipaAdiant, *tpAntecip;
    const char *nParcela, *dVenc, *vParcela;
    const char *banco, *descricaoPIX;
    const char* limite; // of the components and of the instalments
};

// The values are matched to the members by position, so a member added in the middle of the struct
// shifts those after it in both tables. The sixth entry, for instance, is vComp: #25 in the
// manifest and HP08 in the events. The last two are the description of the PIX key and the id of
// the list limits.
constexpr IdsPagamento kIdsManifesto{"#25", "#26", "#26", "#26a", "#25", "#25", "#25", "#25",       "#25",
                                     "#25", "#25", "#25", "#25",  "#25", "#25", "#",   "Chave PIX", "#15"};
constexpr IdsPagamento kIdsEvento{"HP07", "HP07", "EP11", "EP12", "HP07", "HP08", "HP09", "HP08", "HP09",
                                  "HP08", "HP08", "HP08", "HP07", "HP08", "HP09", "HP19", "",     "#1"};

// Returned by value and kept in PartesPagamento. The tags, types and lengths are common to both
// forms; just the ids vary.
GrupoMDFe<TCompCollectionItem> descreverComp(const IdsPagamento& ids)
{
    GrupoMDFe<TCompCollectionItem> d("Comp");
    d.Codigo(&TCompCollectionItem::tpComp,
             {ids.tpComp, "tpComp", tcStr, 2, 2, 1, "Tipo de Componente de Pagamento do Frete"},
             ParaTexto(&ComponenteMDFeToStr), DeTexto(&StrToComponenteMDFe))
        .Campo(&TCompCollectionItem::vComp,
               {ids.vComp, "vComp", tcDe2, 1, 15, 1, "Valor do Componente de Pagamento do Frete"})
        .Campo(&TCompCollectionItem::xComp, {ids.xComp, "xComp", tcStr, 2, 60, 0,
                                             "Descrição do Componente de Pagamento do Frete (Outros)"});
    return d;
}

GrupoMDFe<TInfPrazoCollectionItem> descreverInfPrazo(const IdsPagamento& ids)
{
    GrupoMDFe<TInfPrazoCollectionItem> d("infPrazo");
    // The pointer is copied out so that the lambda holds the literal itself and does not depend on
    // how long ids lives.
    const char* idParcela = ids.nParcela;
    d.Proprio(
         [idParcela](W& w, xmlNode* pai, const TInfPrazoCollectionItem& r) {
             // The instalment number is padded with zeros to three places: 7 becomes "007" and 12
             // becomes "012", as the fixed length 3 requires. A number above 999 is not cut, so
             // 1000 keeps four characters and exceeds that length. Reading turns the text back
             // into an integer.
             W::Anexar(pai, w.Campo(tcStr, idParcela, "nParcela", 3, 3, 1,
                                    QStringLiteral("%1").arg(r.nParcela, 3, 10, QLatin1Char('0')),
                                    "Numero da Parcela"));
         },
         [](xmlNode* g, TInfPrazoCollectionItem& r) { r.nParcela = leitura::Inteiro(g, "nParcela"); })
        .Campo(&TInfPrazoCollectionItem::dVenc, {ids.dVenc, "dVenc", tcDat, 10, 10, 1, "Data de vencimento"})
        .Campo(&TInfPrazoCollectionItem::vParcela,
               {ids.vParcela, "vParcela", tcDe2, 1, 15, 1, "Valor da Parcela"});
    return d;
}

GrupoMDFe<TinfBanc> descreverInfBanc(const IdsPagamento& ids)
{
    GrupoMDFe<TinfBanc> d("infBanc");
    // Copied for the same reason as the instalment id: the lambda below keeps the pointers by
    // value.
    const char* id = ids.banco;
    const char* descricaoPIX = ids.descricaoPIX;
    d.Proprio(
        [id, descricaoPIX](W& w, xmlNode* pai, const TinfBanc& b) {
            // The three ways to pay are exclusive and tried in this order: PIX key, CNPJIPEF, then
            // bank with agency. If a PIX key and a bank are both filled in, the bank is not
            // written. With nothing filled in, the last branch runs, so the required bank and
            // agency fields are the ones that receive the empty values.
            if (!b.PIX.isEmpty())
                W::Anexar(pai, w.Campo(tcStr, id, "PIX", 2, 60, 1, b.PIX, descricaoPIX));
            else if (!b.CNPJIPEF.isEmpty())
                W::Anexar(pai, w.Campo(tcStr, id, "CNPJIPEF", 14, 14, 1, b.CNPJIPEF,
                                       "CNPJ da Instituição de pagamento Eletrônico do Frete"));
            else {
                W::Anexar(pai, w.Campo(tcStr, id, "codBanco", 3, 5, 1, b.codBanco, "Código do Banco"));
                W::Anexar(pai, w.Campo(tcStr, id, "codAgencia", 1, 10, 1, b.codAgencia, "Código da Agência"));
            }
        },
        [](xmlNode* g, TinfBanc& b) {
            // Reading does not choose: the four members are taken from whatever is in the group,
            // and the order of precedence applies again when it is written.
            b.PIX = leitura::Texto(g, "PIX");
            b.CNPJIPEF = leitura::Texto(g, "CNPJIPEF");
            b.codBanco = leitura::Texto(g, "codBanco");
            b.codAgencia = leitura::Texto(g, "codAgencia");
        });
    return d;
}

// The parts of a payment in one form; they live as long as the program, as the descriptions
// that refer to them.
struct PartesPagamento
{
    GrupoMDFe<TCompCollectionItem> comp;
    GrupoMDFe<TInfPrazoCollectionItem> prazo;
    GrupoMDFe<TinfBanc> banc;
};

// Each form is built once and never changes afterwards. descreverInfPag refers to the members of
// the returned object, so these have to be statics; building them inside that function would leave
// the payment description with dangling references.
const PartesPagamento& partesPagamento(bool evento)
{
    static const PartesPagamento manifesto{descreverComp(kIdsManifesto), descreverInfPrazo(kIdsManifesto),
                                           descreverInfBanc(kIdsManifesto)};
    static const PartesPagamento doEvento{descreverComp(kIdsEvento), descreverInfPrazo(kIdsEvento),
                                          descreverInfBanc(kIdsEvento)};
    return evento ? doEvento : manifesto;
}

// A payment; the events' form has no high-performance indicator.
GrupoMDFe<TinfPagCollectionItem> descreverInfPag(bool evento)
{
    using P = TinfPagCollectionItem;
    // ids is bound to one of the two constants of this namespace. That makes the capture by
    // reference in the party lambda valid after this function returns; with a local copy of the
    // table it would dangle.
    const IdsPagamento& ids = evento ? kIdsEvento : kIdsManifesto;
    // The same flag selects ids and parts, so a payment never combines the ids of one form with
    // the nested groups of the other.
    const PartesPagamento& partes = partesPagamento(evento);
    GrupoMDFe<P> d("infPag");
    d.Campo(&P::xNome, {ids.xNome, "xNome", tcStr, 2, 60, 0, "Razão social ou Nome"})
        .Proprio(
            [&ids](W& w, xmlNode* pai, const P& r) {
                escreverParte(w, pai, r.idEstrangeiro, r.CNPJCPF, ids.idEstrangeiro, ids.CNPJ, ids.CPF);
            },
            [](xmlNode* g, P& r) { lerParte(g, r); })
        .Lista(&P::Comp, partes.comp, 990, ids.limite)
        .Campo(&P::vContrato, {ids.vContrato, "vContrato", tcDe2, 1, 15, 1, "Valor do Contrato"});
    // The chain is interrupted here because the indicator stands between vContrato and indPag in
    // the element order. Adding it after the chain would put it behind infBanc.
    if (!evento)
        d.Codigo(&P::indAltoDesemp, {"#25", "indAltoDesemp", tcStr, 1, 1, 0, ""},
                 ParaTexto(&IndAltoDesempMDFeToStr), DeTexto(&StrToIndAltoDesempMDFe));
    const char* idAntecipa = ids.indAntecipaAdiant;
    // The instalments depend on the value of indPag: they are written for ipPrazo alone, so
    // instalments left in a payment of another kind do not appear. The bank data follows last,
    // whatever the kind of payment.
    d.Codigo(&P::indPag, {ids.indPag, "indPag", tcStr, 1, 1, 1, "Indicador da forma de pagamento"},
             ParaTexto(&IndPagMDFeToStr), DeTexto(&StrToIndPagMDFe))
        .Campo(&P::vAdiant, {ids.vAdiant, "vAdiant", tcDe2, 1, 15, 0, "Valor do Adiantamento"})
        .Proprio(
            [idAntecipa](W& w, xmlNode* pai, const P& r) {
                // Written just for a yes, as "1"; any other value leaves the element out.
                if (r.indAntecipaAdiant == tiSim)
                    W::Anexar(pai,
                              w.Campo(tcStr, idAntecipa, "indAntecipaAdiant", 1, 1, 1, QStringLiteral("1")));
            },
            [](xmlNode* g, P& r) {
                // The text is looked at first so that an absent or empty element leaves the member
                // at its present value; StrToTIndicador is applied just when there is something to
                // convert.
                const QString t = leitura::Texto(g, "indAntecipaAdiant");
                if (!t.isEmpty())
                    r.indAntecipaAdiant = leitura::Codigo(g, "indAntecipaAdiant", &StrToTIndicador);
            })
        .Lista(&P::infPrazo, partes.prazo, 990, ids.limite,
               [](const W&, const P& r) { return r.indPag == ipPrazo; })
        .Codigo(&P::tpAntecip,
                {ids.tpAntecip, "tpAntecip", tcStr, 1, 1, 0, "Tipo de Permissão de Antecipação das parcelas"},
                ParaTexto(&TipoAntecipMDFeToStr), DeTexto(&StrToTipoAntecipMDFe))
        .Subgrupo(&P::infBanc, partes.banc);
    return d;
}

const GrupoMDFe<TinfANTT>& grupoInfANTT()
{
    static const auto g = [] {
        // The group appears when at least one of these five has content. A registration alone is
        // enough, and so is a single payment; with everything empty, rodo has no infANTT.
        GrupoMDFe<TinfANTT> d("infANTT", [](const W&, const TinfANTT& a) {
            return !a.RNTRC.isEmpty() || !a.infCIOT.empty() || !a.valePed.disp.empty() ||
                   !a.infContratante.empty() || !a.infPag.empty();
        });
        d.Proprio(
             [](W& w, xmlNode* pai, const TinfANTT& a) {
                 // The registration is reduced to its digits before the fixed length of 8 applies.
                 // Reading keeps the text as found, so digits are picked out again at the next
                 // writing.
                 W::Anexar(pai, w.Campo(tcStr, "#02", "RNTRC", 8, 8, 0, SomenteNumeros(a.RNTRC),
                                        "Registro Nacional de Transportadores Rodoviários de Carga"));
             },
             [](xmlNode* g, TinfANTT& a) { a.RNTRC = leitura::Texto(g, "RNTRC"); })
            .Lista(&TinfANTT::infCIOT, grupoInfCIOT(), 990, "#04")
            .Subgrupo(&TinfANTT::valePed, grupoValePed(true),
                      [](const W& w, const TinfANTT&) { return temValePed(w); })
            .Lista(&TinfANTT::infContratante, grupoInfContratante(), 990, "#15")
            .Lista(&TinfANTT::infPag, GrupoInfPag(), 990, "#15");
        return d;
    }();
    return g;
}

const GrupoMDFe<Tprop>& grupoProp()
{
    static const auto g = [] {
        // The owner is written when document, registration or name is filled in. State, IE or type
        // by themselves do not bring the group into being, which keeps vehicles without a separate
        // owner free of an empty prop.
        GrupoMDFe<Tprop> d("prop", [](const W&, const Tprop& p) {
            return !p.CNPJCPF.isEmpty() || !p.RNTRC.isEmpty() || !p.xNome.isEmpty();
        });
        d.Proprio([](W& w, xmlNode* pai,
                     const Tprop& p) { W::Anexar(pai, w.CampoCNPJCPF("#11", "#12", p.CNPJCPF)); },
                  [](xmlNode* g, Tprop& p) { p.CNPJCPF = leitura::CNPJCPF(g); })
            .Proprio(
                [](W& w, xmlNode* pai, const Tprop& p) {
                    // Unlike the RNTRC under infANTT, which has occurrence 0, the owner's
                    // registration is required as soon as the group is written.
                    W::Anexar(pai, w.Campo(tcStr, "#13", "RNTRC", 8, 8, 1, SomenteNumeros(p.RNTRC),
                                           "Registro Nacional de Transportadores Rodoviários de Carga"));
                },
                [](xmlNode* g, Tprop& p) { p.RNTRC = leitura::Texto(g, "RNTRC"); })
            .Campo(&Tprop::xNome, {"#14", "xNome", tcStr, 2, 60, 1, "Razão social ou Nome"})
            .Proprio(
                [](W& w, xmlNode* pai, const Tprop& p) {
                    // "ISENTO", the digits of a registration, or an empty element.
                    if (p.IE == QStringLiteral("ISENTO"))
                        W::Anexar(pai, w.Campo(tcStr, "#15", "IE", 0, 14, 1, p.IE, "Inscrição Estadual"));
                    else if (!p.IE.isEmpty())
                        W::Anexar(pai, w.Campo(tcStr, "#15", "IE", 2, 14, 1, SomenteNumeros(p.IE),
                                               "Inscrição Estadual"));
                    else
                        W::Anexar(pai, w.Campo(tcStr, "#15", "IE", 0, 14, 1, QString()));
                    const auto& o = static_cast<const TMDFeXmlWriterOptions&>(w.Opcoes());
                    // The check uses the state of the owner itself, while the issuer's
                    // registration goes by the state code of the manifest. An empty IE is not
                    // reported, because the empty element written above is one of the permitted
                    // forms.
                    if (!p.IE.isEmpty() && o.ValidarInscricoes && !ValidarIE(p.IE, p.UF))
                        w.Alerta("#15", "IE", "Inscrição Estadual", kInvalidoModal);
                },
                [](xmlNode* g, Tprop& p) { p.IE = leitura::Texto(g, "IE"); })
            .Campo(&Tprop::UF, {"#16", "UF", tcStr, 2, 2, 1, "Código IBGE da UF"})
            .Verificar([](W& w, const Tprop& p) {
                // The state has no exemption for an empty value here, in contrast to the vehicle's
                // own UF, which goes through alertaUFOpcional.
                if (!ValidarUF(p.UF))
                    w.Alerta("#16", "UF", "Sigla da UF", kInvalidoModal);
            })
            .Codigo(&Tprop::tpProp, {"#17", "tpProp", tcStr, 1, 1, 1, "Tipo de Proprietário"},
                    ParaTexto(&TpPropToStr), DeTexto(&StrToTpProp));
        return d;
    }();
    return g;
}

const GrupoMDFe<TcondutorCollectionItem>& grupoCondutor()
{
    static const auto g = [] {
        GrupoMDFe<TcondutorCollectionItem> d("condutor");
        d.Campo(&TcondutorCollectionItem::xNome, {"#19", "xNome", tcStr, 2, 60, 1, "Razão social ou Nome"})
            .Campo(&TcondutorCollectionItem::CPF, {"#20", "CPF", tcStr, 11, 11, 1, "CPF"});
        return d;
    }();
    return g;
}

// What a traction vehicle and a trailer share: identification, weights and owner; a trailer's
// capacity in kilograms is required, the traction vehicle's optional.
template <class V> GrupoMDFe<V> descreverVeiculo(const char* tag, int ocorrenciaCapKG)
{
    GrupoMDFe<V> d(tag);
    d.Campo(&V::cInt, {"#05", "cInt", tcStr, 1, 10, 0, "Código interno do veículo"})
        .Campo(&V::placa, {"#06", "placa", tcStr, 1, 7, 1, "Placa do Veículo"})
        .Campo(&V::RENAVAM, {"#06a", "RENAVAM", tcStr, 9, 11, 0, "RENAVAM"})
        .Campo(&V::tara, {"#07", "tara", tcInt, 1, 6, 1, "Tara em KG"})
        .Campo(&V::capKG, {"#08", "capKG", tcInt, 1, 6, ocorrenciaCapKG, "Capacidade em KG"})
        .Campo(&V::capM3, {"#09", "capM3", tcInt, 1, 6, 0, "Capacidade em m3"})
        .Subgrupo(&V::prop, grupoProp());
    return d;
}

// Their body type and state close both groups.
template <class V> void fecharVeiculo(GrupoMDFe<V>& d)
{
    d.Codigo(&V::tpCar, {"#22", "tpCar", tcStr, 2, 2, 1, "Tipo de Carroceria"}, ParaTexto(&TpCarroceriaToStr),
             DeTexto(&StrToTpCarroceria))
        .Campo(&V::UF, {"#23", "UF", tcStr, 2, 2, 0, "Código IBGE da UF"})
        .Verificar([](W& w, const V& v) { alertaUFOpcional(w, v.UF); });
}

const GrupoMDFe<TveicTracao>& grupoVeicTracao()
{
    static const auto g = [] {
        using V = TveicTracao;
        // The 0 makes capKG optional for the traction vehicle.
        auto d = descreverVeiculo<V>("veicTracao", 0);
        // Drivers, at most 10, and the wheel type exist for the traction vehicle alone and come
        // after the owner and before the body type, which is why the shared part is split in two.
        d.Lista(&V::condutor, grupoCondutor(), 10, "#18")
            .Codigo(&V::tpRod, {"#21", "tpRod", tcStr, 2, 2, 1, "Tipo de Rodado"}, ParaTexto(&TpRodadoToStr),
                    DeTexto(&StrToTpRodado));
        fecharVeiculo(d);
        return d;
    }();
    return g;
}

const GrupoMDFe<TveicReboqueCollectionItem>& grupoVeicReboque()
{
    static const auto g = [] {
        // The 1 makes capKG required, so a trailer always has to state its capacity. Nothing
        // stands between the shared part and its closing fields.
        auto d = descreverVeiculo<TveicReboqueCollectionItem>("veicReboque", 1);
        fecharVeiculo(d);
        return d;
    }();
    return g;
}

// A terminal of the waterway modal: its code and its name.
template <class R>
GrupoMDFe<R> descreverTerminal(const char* tag, QString R::*codigo, CampoDescrito campoCodigo,
                               QString R::*nome, CampoDescrito campoNome)
{
    // Loading and unloading terminals differ in type, tags and ids but not in shape, so the caller
    // hands in pointers to the two members and their field descriptions. The code is written
    // before the name.
    GrupoMDFe<R> d(tag);
    d.Campo(codigo, campoCodigo).Campo(nome, campoNome);
    return d;
}

const GrupoMDFe<TinfTermCarregCollectionItem>& grupoTermCarreg()
{
    using T = TinfTermCarregCollectionItem;
    static const auto g = descreverTerminal<T>(
        "infTermCarreg", &T::cTermCarreg,
        {"#13", "cTermCarreg", tcStr, 1, 8, 1, "Código do Terminal de Carregamento"}, &T::xTermCarreg,
        {"#14", "xTermCarreg", tcStr, 1, 60, 1, "Nome do Terminal de Carregamento"});
    return g;
}

const GrupoMDFe<TinfTermDescarregCollectionItem>& grupoTermDescarreg()
{
    using T = TinfTermDescarregCollectionItem;
    static const auto g = descreverTerminal<T>(
        "infTermDescarreg", &T::cTermDescarreg,
        {"#16", "cTermDescarreg", tcStr, 1, 8, 1, "Código do Terminal de Descarregamento"},
        &T::xTermDescarreg,
        {"#17", "xTermDescarreg", tcStr, 1, 60, 1, "Nome do Terminal de Descarregamento"});
    return g;
}

const GrupoMDFe<TinfEmbCombCollectionItem>& grupoEmbComb()
{
    static const auto g = [] {
        GrupoMDFe<TinfEmbCombCollectionItem> d("infEmbComb");
        // The barge identifier is subject to a version condition: before layout 3.00 an entry of
        // the convoy consists of its code alone, even when xBalsa is filled in.
        d.Campo(&TinfEmbCombCollectionItem::cEmbComb,
                {"#18", "cEmbComb", tcStr, 1, 10, 1, "Código da Embarcação do comboio"})
            .Campo(&TinfEmbCombCollectionItem::xBalsa,
                   {"#19", "xBalsa", tcStr, 1, 60, 1, "Identificador da Balsa"},
                   [](const W& w, const TinfEmbCombCollectionItem&) { return versao300(w); });
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfUnidCargaVaziaCollectionItem>& grupoUnidCargaVazia()
{
    static const auto g = [] {
        using U = TinfUnidCargaVaziaCollectionItem;
        GrupoMDFe<U> d("infUnidCargaVazia");
        // The type of an empty cargo unit goes through the UnidCarga conversions, that of an empty
        // transport unit below through UnidTransp; the two enums are not interchangeable although
        // the groups look alike.
        d.Campo(&U::idUnidCargaVazia,
                {"#21", "idUnidCargaVazia", tcStr, 1, 20, 1, "Identificação da Unidade de Carga"})
            .Codigo(&U::tpUnidCargaVazia,
                    {"#22", "tpUnidCargaVazia", tcStr, 1, 1, 1, "Tipo de Unidade de Carga"},
                    ParaTexto(&UnidCargaToStr), DeTexto(&StrToUnidCarga));
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfUnidTranspVaziaCollectionItem>& grupoUnidTranspVazia()
{
    static const auto g = [] {
        using U = TinfUnidTranspVaziaCollectionItem;
        GrupoMDFe<U> d("infUnidTranspVazia");
        d.Campo(&U::idUnidTranspVazia,
                {"#24", "idUnidTranspVazia", tcStr, 1, 20, 1, "Identificação da Unidade de Transporte"})
            .Codigo(&U::tpUnidTranspVazia,
                    {"#25", "tpUnidTranspVazia", tcStr, 1, 1, 1, "Tipo de Unidade de Transporte"},
                    ParaTexto(&UnidTranspToStr), DeTexto(&StrToUnidTransp));
        return d;
    }();
    return g;
}

const GrupoMDFe<TvagCollectionItem>& grupoVag()
{
    static const auto g = [] {
        using V = TvagCollectionItem;
        // One condition shared by the three fields that came with 3.00. It compares the version
        // number, so it also holds for any number above 3.0.
        const auto desde300 = [](const W& w, const V&) { return w.VersaoNumero >= 3.0; };
        GrupoMDFe<V> d("vag");
        // For a version below 3.0 the wagon starts with serie: the two weights and the type are
        // left out although the weights are marked as required, because the condition comes before
        // the occurrence.
        d.Campo(&V::pesoBC, {"#09", "pesoBC", tcDe3, 1, 7, 1, "****"}, desde300)
            .Campo(&V::pesoR, {"#10", "pesoR", tcDe3, 1, 7, 1, "****"}, desde300)
            .Campo(&V::tpVag, {"#11", "tpVag", tcStr, 1, 3, 0, "****"}, desde300)
            .Campo(&V::serie, {"#12", "serie", tcStr, 3, 3, 1, "Número de série"})
            .Campo(&V::nVag, {"#13", "nVag", tcInt, 1, 8, 1, "Número de Identificação do vagão"})
            .Campo(&V::nSeq, {"#14", "nSeq", tcInt, 1, 3, 0, "Sequência do vagão na composição"})
            .Campo(&V::TU, {"#15", "TU", tcDe3, 1, 7, 1, "Tonelada Útil"});
        return d;
    }();
    return g;
}

// The train has no type of its own: its elements are members of Tferrov, so this description is
// written from and read into the same object as ferrov itself.
const GrupoMDFe<Tferrov>& grupoTrem()
{
    static const auto g = [] {
        GrupoMDFe<Tferrov> d("trem");
        // The layout's schema takes a prefix of one to ten characters.
        d.Campo(&Tferrov::xPref, {"#03", "xPref", tcStr, 1, 10, 1, "Prefixo do Trem"})
            .Proprio(
                [](W& w, xmlNode* pai, const Tferrov& f) {
                    const char* desc = "Data e Hora de liberação do Trem na origem";
                    // The older form hands the date to an optional date-time field. In 3.00 the
                    // value is turned into text with the offset of the state first, so an unset
                    // date has to be filtered out beforehand. As with the identification, a state
                    // code of 0 is used when no manifest is attached.
                    if (!w.Versao300())
                        W::Anexar(pai, w.Campo(tcDatHor, "#04", "dhTrem", 19, 19, 0, f.dhTrem, desc));
                    else if (f.dhTrem.isValid() && f.dhTrem.date() > DataZero())
                        W::Anexar(pai,
                                  w.Campo(tcStr, "#04", "dhTrem", 25, 25, 0,
                                          w.DataHoraZonada(f.dhTrem, w.Manifesto ? w.Manifesto->ide.cUF : 0),
                                          desc));
                },
                [](xmlNode* g, Tferrov& f) { f.dhTrem = leitura::DataHora(g, "dhTrem"); })
            .Campo(&Tferrov::xOri, {"#05", "xOri", tcStr, 1, 3, 1, "Origem do Trem"})
            .Campo(&Tferrov::xDest, {"#06", "xDest", tcStr, 1, 3, 1, "Destino do Trem"})
            .Campo(&Tferrov::qVag, {"#07", "qVag", tcInt, 1, 3, 1, "Quantidade de vagões carregados"});
        return d;
    }();
    return g;
}

} // namespace

// The manifest's form, with the high-performance indicator and the ids of the road group.
// grupoInfANTT takes a reference to it, so it has to remain a static.
const GrupoMDFe<TinfPagCollectionItem>& GrupoInfPag()
{
    static const auto g = descreverInfPag(false);
    return g;
}

// A second description, independent of the manifest's, so a change to one id table does not reach
// the other.
const GrupoMDFe<TinfPagCollectionItem>& GrupoInfPagEvento()
{
    static const auto g = descreverInfPag(true);
    return g;
}

const GrupoMDFe<Trodo>& GrupoRodo()
{
    static const auto g = [] {
        GrupoMDFe<Trodo> d("rodo");
        // Road data lies in two places depending on the layout: under infANTT in 3.00, directly
        // under rodo before that. The conditions on both sides are opposites, so a manifest never
        // shows both forms.
        d.Subgrupo(&Trodo::infANTT, grupoInfANTT(), [](const W& w, const Trodo&) { return versao300(w); })
            .Proprio(
                [](W& w, xmlNode* pai, const Trodo& r) {
                    // Leaves the two elements below to earlier layouts, as the registration has
                    // its place under infANTT in 3.00. Values still held in Trodo are then
                    // ignored.
                    if (versao300(w))
                        return;
                    W::Anexar(pai, w.Campo(tcStr, "#02", "RNTRC", 8, 8, 0, SomenteNumeros(r.RNTRC),
                                           "Registro Nacional de Transportadores Rodoviários de Carga"));
                    W::Anexar(pai, w.Campo(tcStr, "#03", "CIOT", 12, 12, 0, r.CIOT,
                                           "Código Identificador da Operação de Transporte"));
                },
                [](xmlNode* g, Trodo& r) {
                    // Not tied to a version: what stands directly under rodo is read into Trodo,
                    // separate from the RNTRC of infANTT.
                    r.RNTRC = leitura::Texto(g, "RNTRC");
                    r.CIOT = leitura::Texto(g, "CIOT");
                })
            .Subgrupo(&Trodo::veicTracao, grupoVeicTracao())
            // Older manifests name the traction vehicle veicPrincipal; the later one read wins.
            .Proprio({},
                     [](xmlNode* g, Trodo& r) {
                         // The empty first argument means that nothing is written under this name.
                         // The group is read with the description of veicTracao and into the same
                         // member, and it must come after the Subgrupo above for the later one to
                         // win.
                         if (xmlNode* p = leitura::Filho(g, "veicPrincipal"))
                             grupoVeicTracao().Ler(p, r.veicTracao);
                     })
            .Lista(&Trodo::veicReboque, grupoVeicReboque(), 3, "#15")
            .Subgrupo(&Trodo::valePed, grupoValePed(false),
                      [](const W& w, const Trodo&) { return !versao300(w) && temValePed(w); })
            .Campo(&Trodo::codAgPorto,
                   {"#45", "codAgPorto", tcStr, 1, 16, 0, "Código de Agendamento no Porto"})
            .Lista(&Trodo::lacRodo, GrupoLacres("lacRodo", "#58"), 990, "#57",
                   [](const W& w, const Trodo&) { return versao300(w); });
        return d;
    }();
    return g;
}

const GrupoMDFe<Taereo>& GrupoAereo()
{
    static const auto g = [] {
        GrupoMDFe<Taereo> d("aereo");
        // The same fields serve all layouts, as no entry has a version condition. The flight date
        // is the one optional field; the others have occurrence 1.
        d.Campo(&Taereo::nac, {"#02", "nac", tcStr, 1, 4, 1, "Marca da Nacionalidade da Aeronave"})
            .Campo(&Taereo::matr, {"#03", "matr", tcStr, 1, 6, 1, "Marca da Matricula da Aeronave"})
            .Campo(&Taereo::nVoo, {"#04", "nVoo", tcStr, 5, 9, 1, "Número do Vôo"})
            .Campo(&Taereo::cAerEmb, {"#05", "cAerEmb", tcStr, 3, 4, 1, "Aeródromo de Embarque"})
            .Campo(&Taereo::cAerDes, {"#06", "cAerDes", tcStr, 3, 4, 1, "Aeródromo de Destino"})
            .Campo(&Taereo::dVoo, {"#07", "dVoo", tcDat, 10, 10, 0, "Data do Vôo"});
        return d;
    }();
    return g;
}

const GrupoMDFe<Taquav>& GrupoAquav()
{
    static const auto g = [] {
        using A = Taquav;
        // Shared by the entries that exist in layout 3.00 alone, among them irin, prtTrans and the
        // list of empty transport units.
        const auto em300 = [](const W& w, const A&) { return versao300(w); };
        GrupoMDFe<A> d("aquav");
        // The first element depends on the layout: CNPJAgeNav before 3.00, irin in 3.00. The two
        // conditions are opposites, so one of these required fields applies and never both. MMSI
        // comes last, behind the lists, and has no condition.
        d.Campo(&A::CNPJAgeNav, {"#02", "CNPJAgeNav", tcStr, 14, 14, 1, "CNPJ da Agência de Navegação"},
                [](const W& w, const A&) { return !versao300(w); })
            .Campo(&A::irin, {"#03", "irin", tcStr, 1, 10, 1, "Irin do navio sempre deverá ser informado"},
                   em300)
            .Campo(&A::tpEmb, {"#04", "tpEmb", tcStr, 2, 2, 1, "Tipo de Embarcação"})
            .Campo(&A::cEmbar, {"#05", "cEmbar", tcStr, 1, 10, 1, "Código da Embarcação"})
            .Campo(&A::xEmbar, {"#06", "xEmbar", tcStr, 1, 60, 1, "Nome da Embarcação"})
            .Campo(&A::nViag, {"#07", "nViag", tcStr, 1, 10, 1, "Número da Viagem"})
            .Campo(&A::cPrtEmb, {"#08", "cPrtEmb", tcStr, 1, 5, 1, "Código do Porto de Embarque"})
            .Campo(&A::cPrtDest, {"#09", "cPrtDest", tcStr, 1, 5, 1, "Código do Porto de Destino"})
            .Campo(&A::prtTrans, {"#10", "prtTrans", tcStr, 1, 60, 0, "Porto de Transbordo"}, em300)
            .Codigo(&A::tpNav, {"#11", "tpNav", tcStr, 1, 1, 0, "Tipo de Navegação"},
                    ParaTexto(&TpNavegacaoToStr), DeTexto(&StrToTpNavegacao), em300)
            .Lista(&A::infTermCarreg, grupoTermCarreg(), 5, "#12")
            .Lista(&A::infTermDescarreg, grupoTermDescarreg(), 5, "#15")
            .Lista(&A::infEmbComb, grupoEmbComb(), 30, "#18")
            .Lista(&A::infUnidCargaVazia, grupoUnidCargaVazia(), 990, "#20")
            .Lista(&A::infUnidTranspVazia, grupoUnidTranspVazia(), 990, "#23", em300)
            .Campo(&A::MMSI, {"#11", "MMSI", tcStr, 1, 9, 0, "Maritime Mobile Service Identify"});
        return d;
    }();
    return g;
}

const GrupoMDFe<Tferrov>& GrupoFerrov()
{
    static const auto g = [] {
        GrupoMDFe<Tferrov> d("ferrov");
        // Subgrupo is called without a member pointer here because trem describes the same
        // Tferrov: the object is passed on as it is. The train comes before its wagons, of which
        // up to 990 are accepted.
        d.Subgrupo(grupoTrem()).Lista(&Tferrov::vag, grupoVag(), 990, "#08");
        return d;
    }();
    return g;
}

} // namespace mdfe
