/*
 * Describes the groups of documents, insurance and predominant product of an MDF-e, each
 * description serving both to write and to read its record. The descriptions nest: GrupoInfDoc
 * holds the unloading municipalities, these hold the lists of documents, and the documents hold
 * transport units, which hold cargo units. Conditions given as functions look at the writer's
 * version and manifest to decide whether a part is written. Where the element does not map plainly
 * to a member, Proprio takes a pair of functions, one writing and one reading. Each description is
 * built on first use and shared from then on, so it must hold no state of a run.
 */
#include "fiscal/dfe/chave_dfe.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/mdfe/model/documentos_listados.h"
#include "fiscal/mdfe/xml/grupos_mdfe.h"

namespace mdfe {

namespace {

using W = TMDFeCampos;

// Gate for the parts written only in layout 3.00.
bool doc300(const W& w)
{
    return w.Versao300();
}

// An access key: its digits, checked when there are any.
template <class R>
GrupoMDFe<R>& chave(GrupoMDFe<R>& d, QString R::*membro, const char* tag, const char* descricao)
{
    // The writer sends only the digits to the field rule. An empty key is left to that rule, so
    // ValidarChave adds no second alert for it; a bad key is still written, with the alert beside
    // it. The reader keeps the trimmed text as it stands, without reducing it to digits.
    return d.Proprio(
        [membro, tag, descricao](W& w, xmlNode* pai, const R& r) {
            const QString digitos = SomenteNumeros(r.*membro);
            W::Anexar(pai, w.Campo(tcEsp, "#049", tag, 44, 44, 1, digitos, descricao));
            if (!digitos.isEmpty() && !ValidarChave(r.*membro))
                w.Alerta("#049", tag, descricao, QStringLiteral("Conteúdo inválido"));
        },
        [membro, tag](xmlNode* g, R& r) { r.*membro = leitura::Texto(g, tag); });
}

const GrupoMDFe<TinfUnidCargaCollectionItem>& grupoUnidCarga()
{
    // A local static is initialised once, on the first call and safely across threads, so the
    // lambda runs a single time. It also settles the order: a group that embeds another calls its
    // function and so gets it already built.
    static const auto g = [] {
        using U = TinfUnidCargaCollectionItem;
        GrupoMDFe<U> d("infUnidCarga");
        d.Codigo(&U::tpUnidCarga, {"#057", "tpUnidCarga", tcStr, 1, 1, 1, "Tipo de Unidade de Carga"},
                 ParaTexto(&UnidCargaToStr), DeTexto(&StrToUnidCarga))
            .Campo(&U::idUnidCarga,
                   {"#058", "idUnidCarga", tcStr, 1, 20, 1, "Identificação da Unidade de Carga"})
            .Lista(&U::lacUnidCarga, GrupoLacres("lacUnidCarga", "#060"), 990, "#059")
            .Campo(&U::qtdRat, {"#061", "qtdRat", tcDe2, 1, 5, 1, "Quantidade Rateada"});
        return d;
    }();
    return g;
}

// Here qtdRat has occurrence 0, so an empty amount leaves no element, while in the cargo unit it
// has occurrence 1 and is mandatory. The other fields of both groups are mandatory.
const GrupoMDFe<TinfUnidTranspCollectionItem>& grupoUnidTransp()
{
    static const auto g = [] {
        using U = TinfUnidTranspCollectionItem;
        GrupoMDFe<U> d("infUnidTransp");
        d.Codigo(&U::tpUnidTransp, {"#052", "tpUnidTransp", tcStr, 1, 1, 1, "Tipo de Unidade de Transporte"},
                 ParaTexto(&UnidTranspToStr), DeTexto(&StrToUnidTransp))
            .Campo(&U::idUnidTransp,
                   {"#053", "idUnidTransp", tcStr, 1, 20, 1, "Identificação da Unidade de Transporte"})
            .Lista(&U::lacUnidTransp, GrupoLacres("lacUnidTransp", "#055"), 990, "#054")
            .Lista(&U::infUnidCarga, grupoUnidCarga(), 990, "#056")
            .Campo(&U::qtdRat, {"#062", "qtdRat", tcDe2, 1, 5, 0, "Quantidade Rateada"});
        return d;
    }();
    return g;
}

// The fields are all text, the quantities included, so qTotProd and qVolTipo can carry a unit or a
// kind of package next to the figure. Only grEmb may be left out.
const GrupoMDFe<TPeriCollectionItem>& grupoPeri()
{
    static const auto g = [] {
        using P = TPeriCollectionItem;
        GrupoMDFe<P> d("peri");
        d.Campo(&P::nONU, {"#90", "nONU", tcStr, 1, 15, 1, "Número ONU/UN"})
            .Campo(&P::xNomeAE,
                   {"#91", "xNomeAE", tcStr, 1, 150, 1, "Nome apropriado para embarque do produto"})
            .Campo(&P::xClaRisco, {"#92", "xClaRisco", tcStr, 1, 40, 1, "Classe e Risco secundário"})
            .Campo(&P::grEmb, {"#93", "grEmb", tcStr, 1, 6, 0, "Grupo de Embalagem"})
            .Campo(&P::qTotProd, {"#94", "qTotProd", tcStr, 1, 20, 1, "Quantidade total por produto"})
            .Campo(&P::qVolTipo, {"#95", "qVolTipo", tcStr, 1, 60, 1, "Quantidade e tipo de volumes"});
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfEntregaParcial>& grupoEntregaParcial()
{
    static const auto g = [] {
        // Four things must hold: layout 3.00, a manifest set, the air modal and an amount other
        // than zero. Manifesto is tested before it is read because it is null by default. With
        // qtdTotal 10 and qtdParcial 0 the group is written, and both fields are mandatory in it;
        // the same amounts under another modal write nothing.
        GrupoMDFe<TinfEntregaParcial> d("infEntregaParcial", [](const W& w, const TinfEntregaParcial& e) {
            return doc300(w) && w.Manifesto && w.Manifesto->ide.modal == moAereo &&
                   (e.qtdTotal != 0 || e.qtdParcial != 0);
        });
        d.Campo(&TinfEntregaParcial::qtdTotal, {"#97", "qtdTotal", tcDe4, 1, 15, 1, "Quantidade Total"})
            .Campo(&TinfEntregaParcial::qtdParcial,
                   {"#98", "qtdParcial", tcDe4, 1, 15, 1, "Quantidade Parcial"});
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfNFePrestParcialCollectionItem>& grupoNFePrestParcial()
{
    static const auto g = [] {
        GrupoMDFe<TinfNFePrestParcialCollectionItem> d("infNFePrestParcial");
        // This key is handled as a text of 44 characters and goes to the rule as it comes, not
        // reduced to digits as chave does.
        d.Campo(&TinfNFePrestParcialCollectionItem::chNFe,
                {"#060", "chNFe", tcStr, 44, 44, 1, "Chave do DFe"});
        return d;
    }();
    return g;
}

template <class R> bool em300(const W& w, const R&)
{
    // Gives doc300 the shape of a condition, which also receives the record. The record is not
    // looked at; the template only lets each group name its own type.
    return doc300(w);
}

// Beyond the key and the units, this group carries partial delivery and partial service. Those
// parts, indReentrega and peri depend on layout 3.00, while SegCodBarra and the transport units go
// out in other layouts too.
const GrupoMDFe<TinfCTeCollectionItem>& grupoInfCTe()
{
    static const auto g = [] {
        using C = TinfCTeCollectionItem;
        GrupoMDFe<C> d("infCTe");
        chave(d, &C::chCTe, "chCTe", "Chave de acesso do CT-e referenciado")
            .Campo(&C::SegCodBarra, {"#050", "SegCodBarra", tcStr, 36, 36, 0, "Segundo código de barras"})
            .Campo(&C::indReentrega, {"#050", "indReentrega", tcStr, 1, 1, 0, "Indicador de reentrega"},
                   em300<C>)
            .Lista(&C::infUnidTransp, grupoUnidTransp(), 990, "#89")
            .Lista(&C::peri, grupoPeri(), 990, "#89", em300<C>)
            .Subgrupo(&C::infEntregaParcial, grupoEntregaParcial())
            .Proprio(
                [](W& w, xmlNode* pai, const C& c) {
                    // The flag is written only for yes, as the literal "1"; any other state is
                    // told by the absence of the element.
                    if (doc300(w) && c.indPrestacaoParcial == tieSim)
                        W::Anexar(pai,
                                  w.Campo(tcStr, "#", "indPrestacaoParcial", 1, 1, 0, QStringLiteral("1")));
                },
                [](xmlNode* g, C& c) {
                    // An absent element does not stop the reading: Codigo refuses only a non-empty
                    // text its table does not know, and otherwise takes the member the conversion
                    // returns.
                    c.indPrestacaoParcial = leitura::Codigo(g, "indPrestacaoParcial", &StrToTIndicadorEx);
                })
            .Lista(&C::infNFePrestParcial, grupoNFePrestParcial(), 990, "#059", em300<C>);
        return d;
    }();
    return g;
}

// This document is identified by number, series, subseries, date and value instead of an access
// key, so chave has no part here and each of these fields is mandatory.
const GrupoMDFe<TinfCTCollectionItem>& grupoInfCT()
{
    static const auto g = [] {
        using C = TinfCTCollectionItem;
        GrupoMDFe<C> d("infCT");
        d.Campo(&C::nCT, {"#052", "nCT", tcStr, 1, 20, 1, "Número do CT"})
            .Campo(&C::serie, {"#053", "serie", tcInt, 1, 3, 1, "Série do Documento Fiscal"})
            .Campo(&C::subser, {"#054", "subser", tcInt, 1, 2, 1, "Subsérie do CT"})
            .Campo(&C::dEmi, {"#055", "dEmi", tcDat, 10, 10, 1, "Data de emissão"})
            .Campo(&C::vCarga, {"#056", "vCarga", tcDe2, 1, 15, 1, "Valor do documento"})
            .Lista(&C::infUnidTransp, grupoUnidTransp(), 990, "#89");
        return d;
    }();
    return g;
}

// Same build as infCTe without the partial delivery and partial service parts; a change to the
// common fields probably concerns both.
const GrupoMDFe<TinfNFeCollectionItem>& grupoInfNFe()
{
    static const auto g = [] {
        using N = TinfNFeCollectionItem;
        GrupoMDFe<N> d("infNFe");
        chave(d, &N::chNFe, "chNFe", "Chave de acesso das NF-e referenciadas")
            .Campo(&N::SegCodBarra, {"#050", "SegCodBarra", tcStr, 36, 36, 0, "Segundo código de barras"})
            .Campo(&N::indReentrega, {"#050", "indReentrega", tcStr, 1, 1, 0, "Indicador de reentrega"},
                   em300<N>)
            .Lista(&N::infUnidTransp, grupoUnidTransp(), 990, "#89")
            .Lista(&N::peri, grupoPeri(), 990, "#89", em300<N>);
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfNFCollectionItem>& grupoInfNF()
{
    static const auto g = [] {
        using N = TinfNFCollectionItem;
        GrupoMDFe<N> d("infNF");
        d.Campo(&N::CNPJ, {"#061", "CNPJ", tcStr, 14, 14, 1, "CNPJ(MF)"})
            .Campo(&N::UF, {"#062", "UF", tcStr, 2, 2, 1, "Sigla da UF"})
            .Proprio(
                [](W& w, xmlNode* pai, const N& n) {
                    // The number is an int in the record, so its text is never empty: 0 goes out
                    // as "0" and not as an empty element.
                    W::Anexar(pai, w.Campo(tcStr, "#063", "nNF", 1, 20, 1, QString::number(n.nNF),
                                           "Numero do Documento Fiscal"));
                },
                [](xmlNode* g, N& n) {
                    bool ok = false;
                    const QString t = leitura::Texto(g, "nNF");
                    // Stricter than leitura::Inteiro, which reads an absent or empty element as 0:
                    // toInt fails on an empty text, so a missing nNF throws. So does a number
                    // beyond the int range, such as 3000000000. The exception is EConvertError,
                    // not the EZEDiMDFeException of the other readers.
                    n.nNF = t.toInt(&ok);
                    if (!ok)
                        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(t));
                })
            .Campo(&N::serie, {"#064", "serie", tcInt, 1, 3, 1, "Série do Documento Fiscal"})
            .Campo(&N::dEmi, {"#065", "dEmi", tcDat, 10, 10, 1, "Data de emissão"})
            .Campo(&N::vNF, {"#066", "vNF", tcDe2, 1, 15, 1, "Valor do documento"})
            .Campo(&N::PIN, {"#067", "PIN", tcInt, 2, 9, 0, "PIN SUFRAMA"})
            .Lista(&N::infUnidTransp, grupoUnidTransp(), 990, "#89");
        return d;
    }();
    return g;
}

const GrupoMDFe<TinfMDFeTranspCollectionItem>& grupoInfMDFeTransp()
{
    static const auto g = [] {
        using M = TinfMDFeTranspCollectionItem;
        GrupoMDFe<M> d("infMDFeTransp");
        chave(d, &M::chMDFe, "chMDFe", "Chave de acesso das NF-e referenciadas")
            .Campo(&M::indReentrega, {"#050", "indReentrega", tcStr, 1, 1, 0, "Indicador de reentrega"},
                   em300<M>)
            .Lista(&M::infUnidTransp, grupoUnidTransp(), 990, "#89")
            .Lista(&M::peri, grupoPeri(), 990, "#89", em300<M>);
        return d;
    }();
    return g;
}

bool listaCTe(const W& w)
{
    // Reads the manifest without testing it, so Manifesto must be set before a municipality is
    // written. The same holds for listaNFe and for the water modal test on infMDFeTransp.
    return ListaCTe(w.Manifesto->ide);
}

bool listaNFe(const W& w)
{
    return ListaNFe(w.Manifesto->ide);
}

const GrupoMDFe<TinfMunDescargaCollectionItem>& grupoMunDescarga()
{
    static const auto g = [] {
        using M = TinfMunDescargaCollectionItem;
        // These wrap the two list tests in the shape of a condition, so the CT-e and CT lists
        // share one test and the NF-e and NF lists the other. The infMDFeTransp list depends on
        // the modal alone. The limits differ too: 20000 for the documents with an access key,
        // 10000 for those without.
        const auto cte = [](const W& w, const M&) { return listaCTe(w); };
        const auto nfe = [](const W& w, const M&) { return listaNFe(w); };
        GrupoMDFe<M> d("infMunDescarga");
        d.Campo(&M::cMunDescarga, {"#046", "cMunDescarga", tcInt, 7, 7, 1, "Código IBGE do município"})
            .Verificar([](W& w, const M& m) {
                // A check apart from the field rule, which knows only the size: a code of 7 digits
                // can still be no municipality. The failure is an alert, and the element stays in
                // the tree.
                if (!ValidarMunicipio(m.cMunDescarga))
                    w.Alerta("#045", "cMunDescarga", "Código IBGE do município",
                             QStringLiteral("Conteúdo inválido"));
            })
            .Campo(&M::xMunDescarga, {"#046", "xMunDescarga", tcStr, 2, 60, 1, "Nome do município"})
            .Lista(&M::infCTe, grupoInfCTe(), 20000, "#048", cte)
            .Lista(&M::infCT, grupoInfCT(), 10000, "#048", cte)
            .Lista(&M::infNFe, grupoInfNFe(), 20000, "#048", nfe)
            .Lista(&M::infNF, grupoInfNF(), 10000, "#048", nfe)
            .Lista(&M::infMDFeTransp, grupoInfMDFeTransp(), 20000, "#048",
                   [](const W& w, const M&) { return w.Manifesto->ide.modal == moAquaviario; });
        return d;
    }();
    return g;
}

const GrupoMDFe<TSegCollectionItem>& grupoInfResp()
{
    static const auto g = [] {
        using S = TSegCollectionItem;
        GrupoMDFe<S> d("infResp");
        d.Codigo(&S::respSeg, {"#120", "respSeg", tcStr, 1, 1, 1, "Responsável pelo Seguro"},
                 ParaTexto(&RspSeguroMDFeToStr), DeTexto(&StrToRspSeguroMDFe))
            .Proprio(
                [](W& w, xmlNode* pai, const S& s) {
                    // Only when the party responsible is rsTomadorServico does its number go out;
                    // for any other, a filled CNPJCPF is ignored. Occurrence 0 makes the number
                    // optional, so an empty one is not treated as a missing mandatory field.
                    if (s.respSeg == rsTomadorServico)
                        W::Anexar(pai, w.CampoCNPJCPF("#121", "#122", s.CNPJCPF, 0));
                },
                [](xmlNode* g, S& s) { s.CNPJCPF = leitura::CNPJCPF(g); });
        return d;
    }();
    return g;
}

const GrupoMDFe<TSegCollectionItem>& grupoInfSeg()
{
    static const auto g = [] {
        using S = TSegCollectionItem;
        // For any issuer other than emCargaPropria the group is written even when the insurer is
        // blank, so its mandatory fields get checked. For emCargaPropria both name and CNPJ are
        // needed: a name with an empty CNPJ leaves out the whole group.
        GrupoMDFe<S> d("infSeg", [](const W& w, const S& s) {
            return w.Manifesto->ide.tpEmit != emCargaPropria || (!s.xSeg.isEmpty() && !s.CNPJ.isEmpty());
        });
        d.Campo(&S::xSeg, {"#130", "xSeg", tcStr, 1, 30, 1, "Nome da Seguradora"})
            .Proprio([](W& w, xmlNode* pai,
                        const S& s) { W::Anexar(pai, w.CampoCNPJCPF("#131", "#132", s.CNPJ)); },
                     [](xmlNode* g, S& s) { s.CNPJ = leitura::Texto(g, "CNPJ"); });
        return d;
    }();
    return g;
}

bool localDado(const TinfLocal& l)
{
    // Zero stands for not given. One coordinate other than zero is enough, so a place on the
    // equator with longitude -50 counts as filled, while latitude 0 with longitude 0 does not.
    return l.CEP > 0 || l.latitude != 0 || l.longitude != 0;
}

xmlNode* escreverLocal(W& w, const char* tag, const TinfLocal& l)
{
    xmlNode* no = w.Grupo(tag);
    // The CEP wins: when there is one, the coordinates are not written even if filled. Otherwise
    // one coordinate other than zero writes both. With neither, the element is returned without
    // children, which happens when only the other place of the pair has data.
    if (l.CEP >= 1)
        W::Anexar(no, w.Campo(tcInt, "#141", "CEP", 8, 8, 1, l.CEP, "CEP"));
    else if (l.latitude != 0 || l.longitude != 0) {
        W::Anexar(no, w.Campo(tcDe6, "#142", "latitude", 1, 10, 1, l.latitude, "Latitude"));
        W::Anexar(no, w.Campo(tcDe6, "#143", "longitude", 1, 11, 1, l.longitude, "Longitude"));
    }
    return no;
}

void lerLocal(xmlNode* lotacao, const char* tag, TinfLocal& l)
{
    // A missing place leaves l as it was. When the element is there, all three members are
    // assigned, and those without an element become 0: a place with only a CEP reads back with
    // both coordinates at 0.
    if (xmlNode* g = leitura::Filho(lotacao, tag)) {
        l.CEP = leitura::Inteiro(g, "CEP");
        l.latitude = leitura::Decimal(g, "latitude");
        l.longitude = leitura::Decimal(g, "longitude");
    }
}

} // namespace

const GrupoMDFe<TinfDoc>& GrupoInfDoc()
{
    static const auto g = [] {
        GrupoMDFe<TinfDoc> d("infDoc");
        // Top of the document tree: up to 1000 municipalities, each with its own lists of
        // documents.
        d.Lista(&TinfDoc::infMunDescarga, grupoMunDescarga(), 1000, "#045");
        return d;
    }();
    return g;
}

const GrupoMDFe<TSegCollectionItem>& GrupoSeg()
{
    static const auto g = [] {
        using S = TSegCollectionItem;
        GrupoMDFe<S> d("seg");
        // These two subgroups name no member because their fields live in the same record as the
        // policy itself: infResp fills respSeg and CNPJCPF, infSeg fills xSeg and CNPJ.
        d.Subgrupo(grupoInfResp())
            .Subgrupo(grupoInfSeg())
            .Campo(&S::nApol, {"#126", "nApol", tcStr, 1, 20, 0, "Número da Apólice"})
            .Proprio(
                [](W& w, xmlNode* pai, const S& s) {
                    // The nAver elements repeat directly under seg with no group around them,
                    // hence the loop. An empty one yields null from Campo and is skipped by
                    // Anexar.
                    for (const auto& a : s.aver)
                        W::Anexar(pai,
                                  w.Campo(tcStr, "#127", "nAver", 1, 40, 0, a.nAver, "Número da Averbação"));
                    // The limit cuts nothing: 991 entries are all handed to the field rule and
                    // give one alert.
                    if (s.aver.Count() > 990)
                        w.AlertaLimite("#", "nAver", 990);
                },
                [](xmlNode* g, S& s) {
                    // Cleared first, so reading into a record already in use replaces its entries
                    // instead of adding to them.
                    s.aver.Clear();
                    for (xmlNode* n : leitura::Filhos(g, "nAver"))
                        s.aver.New().nAver = leitura::Conteudo(n);
                });
        return d;
    }();
    return g;
}

const GrupoMDFe<TprodPred>& GrupoProdPred()
{
    static const auto g = [] {
        using P = TprodPred;
        // xProd decides for the whole group: without it the cargo type, the codes and the places
        // are not written, even if filled.
        GrupoMDFe<P> d("prodPred", [](const W& w, const P& p) { return doc300(w) && !p.xProd.isEmpty(); });
        d.Codigo(&P::tpCarga, {"#136", "tpCarga", tcStr, 2, 2, 1, "Tipo de Carga"},
                 ParaTexto(&TipoCargaMDFeToStr), DeTexto(&StrToTipoCargaMDFe))
            .Campo(&P::xProd, {"#137", "xProd", tcStr, 1, 120, 1, "Descrição do Produto ou Serviço"})
            .Campo(&P::cEAN, {"#138", "cEAN", tcStr, 0, 14, 0, "Código de Barra do Item"})
            .Campo(&P::NCM, {"#139", "NCM", tcStr, 2, 8, 0, "Código NCM"})
            .Proprio(
                [](W& w, xmlNode* pai, const P& p) {
                    // One filled place is enough for infLotacao, and then both places are written,
                    // the blank one as an empty element. With CEP set only for loading,
                    // infLocalCarrega holds the CEP and infLocalDescarrega is empty.
                    if (!localDado(p.infLocalCarrega) && !localDado(p.infLocalDescarrega))
                        return;
                    xmlNode* lotacao = w.Grupo("infLotacao");
                    W::Anexar(lotacao, escreverLocal(w, "infLocalCarrega", p.infLocalCarrega));
                    W::Anexar(lotacao, escreverLocal(w, "infLocalDescarrega", p.infLocalDescarrega));
                    W::Anexar(pai, lotacao);
                },
                [](xmlNode* g, P& p) {
                    // Without infLotacao both places keep the values they had before the reading.
                    if (xmlNode* lotacao = leitura::Filho(g, "infLotacao")) {
                        lerLocal(lotacao, "infLocalCarrega", p.infLocalCarrega);
                        lerLocal(lotacao, "infLocalDescarrega", p.infLocalDescarrega);
                    }
                });
        return d;
    }();
    return g;
}

} // namespace mdfe
