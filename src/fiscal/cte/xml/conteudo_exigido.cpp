/*
 * Searches a CT-e for the first item whose content is missing, not accepted or in conflict. Each
 * search begins with the kind of document, and one it does not apply to gets the same answer as
 * one with nothing to report: null, 0 or an empty text.
 */
#include "fiscal/cte/xml/conteudo_exigido.h"

#include "fiscal/dfe/xml_campos.h"

#include <cctype>

namespace cte {

bool ComponenteGTVeComValor(const TinfGTVeCompCollectionItem& c)
{
    return !c.vComp.zero();
}

// A link without components and one whose components are all zero give the same false.
bool GTVeComComponente(const TinfGTVeCollectionItem& g)
{
    for (std::size_t i = 0; i < g.Comp.Count(); ++i)
        if (ComponenteGTVeComValor(g.Comp[i]))
            return true;
    return false;
}

// The pointer leads into the document's own list, so it holds only while that list is unchanged.
const TinfGTVeCollectionItem* GTVeSemComponente(const TCTe& cte)
{
    // The links are written in the body of a normal or substitute CT-e OS only.
    if (cte.ide.mod != 67 || (cte.ide.tpCTe != tcNormal && cte.ide.tpCTe != tcSubstituto))
        return nullptr;
    const auto& links = cte.infCTeNorm.infGTVe;
    for (std::size_t i = 0; i < links.Count(); ++i)
        if (!GTVeComComponente(links[i]))
            return &links[i];
    return nullptr;
}

// After trimming, "07", "15" and "99" pass; "7" fails by its length and "16" by its value.
bool CodigoTipoMedida(const std::string& tpMed)
{
    const std::string t = dfe::Trim(tpMed);
    // The cast is needed because isdigit is undefined for negative char values, such as bytes of
    // accented letters.
    if (t.size() != 2 || !std::isdigit(static_cast<unsigned char>(t[0])) ||
        !std::isdigit(static_cast<unsigned char>(t[1])))
        return false;
    const int codigo = (t[0] - '0') * 10 + (t[1] - '0');
    return codigo <= 15 || codigo == 99;
}

int QuantidadeSemCodigoDeMedida(const TCTe& cte)
{
    if (cte.ide.tpCTe != tcSimplificado && cte.ide.tpCTe != tcSimplificadoSubstituto)
        return 0;
    const auto& infQ = cte.infCarga.infQ;
    // The position counts from 1, since 0 means none: a refused code in the first item returns 1.
    for (std::size_t i = 0; i < infQ.Count(); ++i)
        if (!CodigoTipoMedida(infQ[i].tpMed))
            return int(i) + 1;
    return 0;
}

std::string DocumentoComUnidadesDeCargaETransporte(const TCTe& cte)
{
    const auto nomear = [](const char* artigo, const std::string& numero) {
        return std::string(artigo) + dfe::Trim(numero);
    };
    if (cte.ide.tpCTe == tcSimplificado || cte.ide.tpCTe == tcSimplificadoSubstituto) {
        for (std::size_t i = 0; i < cte.det.Count(); ++i)
            for (std::size_t j = 0; j < cte.det[i].infNFe.Count(); ++j)
                if (DocumentoComAsDuasUnidades(cte.det[i].infNFe[j]))
                    return nomear("A NF-e ", cte.det[i].infNFe[j].chave);
        return {};
    }
    // The documents carried are written in the body of a normal or substitute CT-e that is not an
    // intermediate or multimodal service.
    if (cte.ide.mod != 57 || (cte.ide.tpCTe != tcNormal && cte.ide.tpCTe != tcSubstituto) ||
        cte.ide.tpServ == tsIntermediario || cte.ide.tpServ == tsMultimodal)
        return {};
    const TInfDoc& doc = cte.infCTeNorm.infDoc;
    // The lists are searched in a fixed order, so when several documents have both units only the
    // first found is named.
    for (std::size_t i = 0; i < doc.infNF.Count(); ++i)
        if (DocumentoComAsDuasUnidades(doc.infNF[i]))
            return nomear("A nota fiscal ", doc.infNF[i].nDoc);
    for (std::size_t i = 0; i < doc.infNFe.Count(); ++i)
        if (DocumentoComAsDuasUnidades(doc.infNFe[i]))
            return nomear("A NF-e ", doc.infNFe[i].chave);
    for (std::size_t i = 0; i < doc.infOutros.Count(); ++i)
        if (DocumentoComAsDuasUnidades(doc.infOutros[i]))
            return nomear("O documento ", doc.infOutros[i].nDoc);
    return {};
}

} // namespace cte
