/*
 * Builds the item part of an NF-e as libxml2 nodes: one det element for each entry of NFe.Det,
 * with product, tax and note groups below it. GerarDet drives the work and GerarProd calls the
 * builders for imports, exports, lots, vehicles, medicines, weapons and fuel, each of which finds
 * its data again from the item's position. Builders for a single group return null when it has no
 * data, and builders for repeated groups return a list that may be empty. Layout version,
 * EscritorAnterior and the issue date decide which nodes and limits apply. Failed checks raise
 * alerts while the nodes are still built, and elements come out in the order of the calls, which
 * matters because the NF-e schema defines sequences.
 */
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "fiscal/nfe/xml/validacoes.h"

#include <QString>

namespace nfe {

namespace {

// Strictly after the day itself: 2018-12-01 gives false, 2018-12-02 and 2019-01-01 give true. A
// date that is not filled in gives false, so a note without an issue date counts as an early one.
bool depoisDe1Dez2018(const DataHora& d)
{
    return d.temData() && (d.ano > 2018 || (d.ano == 2018 && d.mes == 12 && d.dia > 1));
}

} // namespace

// Returns det elements that are not attached to any parent yet. The caller must attach them, since
// libxml2 frees a node together with its document only once it is linked into the tree.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarDet()
{
    Nos nos;
    for (size_t i = 0; i < NFe.Det.Count(); ++i) {
        auto& item = NFe.Det[i];
        // The builders take the zero-based position in NFe.Det, while the nItem attribute comes
        // from the model. The two are independent, so neither can stand in for the other.
        const int n = static_cast<int>(i);
        xmlNode* det = CreateElement("det");
        SetAttribute(det, "nItem", std::to_string(item.Prod.nItem));
        Anexar(det, GerarProd(n));
        Anexar(det, GerarDetImposto(n));
        // The returned-goods tax group is asked for only with a positive percentage, and its place
        // is right after the taxes and before infAdProd.
        if (item.pDevol.positivo())
            Anexar(det, GerarDetImpostoDevol(n));
        Anexar(det, AddNode(tcStr, "V01", "infAdProd", 1, 500, 0, item.infAdProd,
                            "Informações adicionais do Produto"));
        Anexar(det, GerarObsItem(n));
        // The item total and the referenced document are written by the current writer only. They
        // close the det element, after obsItem.
        if (!EscritorAnterior) {
            Anexar(det, AddNode(tcDe2, "V01", "vItem", 1, 15, 0, item.vItem, "Valor total do Item"));
            Anexar(det, GerarDFeReferenciado(item.DFeReferenciado));
        }
        nos.push_back(det);
    }
    // The test comes after the loop, so exceeding the limit drops nothing: 990 items pass
    // silently, while 991 are all returned together with one alert.
    if (NFe.Det.Count() > 990)
        alertaLimite("H02", "nItem", "Numero do item", "990");
    return nos;
}

// The argument must be a valid position in NFe.Det, because it is used as an index without a
// check. Numeric arguments of AddNode are minimum size, maximum size and an occurrence flag, where
// 1 marks a required node and 0 one that may be left out.
xmlNode* TNFeXmlWriter::GerarProd(int i)
{
    // A non-const reference on purpose: the barcode defaults below are stored in the model, so
    // code that reads cEAN or cEANTrib after generation sees "SEM GTIN" instead of the empty
    // value.
    auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    const double versao = NFe.infNFe.versao;
    const bool v4 = versao >= 4.0;
    xmlNode* no = CreateElement("prod");
    Anexar(no, AddNode(tcStr, "I02", "cProd", 1, 60, 1, p.cProd, "Código do produto ou serviço"));
    // The older writer gives "SEM GTIN" whatever the issue date.
    const bool semGTIN = v4 && (EscritorAnterior || depoisDe1Dez2018(NFe.Ide.dEmi));
    // A code made of blanks counts as missing. Before layout 4.0, or for the current writer with a
    // date up to 2018-12-01, the value goes out as it stands.
    if (semGTIN && Trim(p.cEAN).empty())
        p.cEAN = "SEM GTIN";
    Anexar(no, AddNode(tcStr, "I03", "cEAN", 0, 14, 1, p.cEAN, "Código de Barra do Item"));
    // The placeholder is not a barcode and would not pass a GTIN check, so it is left out along
    // with empty codes. ValidarGTIN supplies the alert text itself, unlike the checks further down
    // that answer true or false.
    if (!p.cEAN.empty() && p.cEAN != "SEM GTIN")
        wAlerta("I03", "cEAN", ValidarGTIN(p.cEAN), "Código de Barra do Item");
    Anexar(no,
           AddNode(tcStr, "I03a", "cBarra", 3, 30, 0, p.cBarra, "Código de Barras próprio ou de terceiros"));
    // Requires the test environment, model 65 and item number 1 together. The number tested is
    // nItem, not the position in the list. The fixed text replaces the description in the XML
    // only, and p.xProd keeps its value.
    const bool homologacao = p.nItem == 1 && NFe.Ide.tpAmb == taHomologacao && NFe.Ide.mod == 65;
    Anexar(no, AddNode(tcStr, "I04", "xProd", 1, 120, 1,
                       homologacao
                           ? std::string("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                           : p.xProd,
                       "Descrição do Produto ou Serviço"));
    // The NCM becomes required with layout 2.0; under earlier layouts it may be left out.
    Anexar(no, AddNode(tcStr, "I05", "NCM", 2, 8, versao >= 2.0 ? 1 : 0, p.NCM, "Código NCM"));
    if (EscritorAnterior) {
        // Counts digits only, so punctuation does not matter: "8471.30.12" has 8 digits and
        // passes, while "8471" has 4 and raises the alert. The node has already been appended by
        // then.
        const std::size_t digitos = SomenteNumeros(p.NCM).size();
        if (digitos != 2 && digitos != 8)
            wAlerta("I05", "NCM", "Conteúdo inválido", "Código NCM");
    }
    anexar(no, GerarNVE(i));
    const std::string cest = SomenteNumeros(p.CEST);
    // From layout 4.0 the CEST governs its companions: without it, indEscala and CNPJFab are not
    // written even when filled. cBenef and the presumed credits do not depend on it. Earlier
    // layouts know the CEST alone, as an optional node under another id.
    if (v4) {
        if (!cest.empty()) {
            Anexar(no, AddNode(tcStr, "I05c", "CEST", 7, 7, 1, cest,
                               "Código Identificador da Substitução Tributária"));
            Anexar(no, AddNode(tcStr, "I05d", "indEscala", 1, 1, 0, indEscalaToStr(p.indEscala),
                               "Indicador de Escala de Produção"));
            Anexar(no, AddNode(tcStr, "I05e", "CNPJFab", 14, 14, 0, p.CNPJFab,
                               "CNPJ do Fabricante da Mercadoria"));
        }
        Anexar(no, AddNode(tcStr, "I05f", "cBenef", 8, 10, 0, p.cBenef,
                           "Código de Benefício Fiscal na UF aplicado ao item"));
        anexar(no, GerarCredPresumido(i));
    } else {
        Anexar(no, AddNode(tcStr, "I05w", "CEST", 7, 7, 0, cest,
                           "Código Identificador da Substitução Tributária"));
    }
    Anexar(no, AddNode(tcStr, "I06", "EXTIPI", 2, 3, 0, p.EXTIPI, "EX_TIPI"));
    Anexar(no, AddNode(tcEsp, "I08", "CFOP", 4, 4, 1, SomenteNumeros(p.CFOP), "CFOP"));
    Anexar(no, AddNode(tcStr, "I09", "uCom", 1, 6, 1, p.uCom, "Unidade Comercial"));
    Anexar(no, AddNode(tcDe4, "I10", "qCom", 0, 15, 1, p.qCom, "Quantidade Comercial"));
    Anexar(no, AddNode(TipoValorUnitario, "I10a", "vUnCom", 0, 21, 1, p.vUnCom,
                       "Valor Unitário de Comercialização"));
    Anexar(no,
           AddNode(tcDe2, "I11", "vProd", 0, 15, 1, p.vProd, "Valor Total Bruto dos Produtos ou Serviços"));
    // Same default as for cEAN, but decided separately: an item with a commercial barcode and no
    // taxable one keeps the first and gets "SEM GTIN" in the second.
    if (semGTIN && Trim(p.cEANTrib).empty())
        p.cEANTrib = "SEM GTIN";
    Anexar(no, AddNode(tcStr, "I12", "cEANTrib", 0, 14, 1, p.cEANTrib, "Código de Barra do Item Tributação"));
    if (!p.cEANTrib.empty() && p.cEANTrib != "SEM GTIN")
        wAlerta("I12", "cEANTrib", ValidarGTIN(p.cEANTrib), "Código de Barra do Item Tributação");
    Anexar(no, AddNode(tcStr, "I12a", "cBarraTrib", 3, 30, 0, p.cBarraTrib,
                       "Código de Barras próprio ou de terceiros (Tributação)"));
    Anexar(no, AddNode(tcStr, "I13", "uTrib", 1, 6, 1, p.uTrib, "Unidade Tributável"));
    Anexar(no, AddNode(tcDe4, "I14", "qTrib", 0, 15, 1, p.qTrib, "Quantidade Tributável"));
    Anexar(no, AddNode(TipoValorUnitario, "I14a", "vUnTrib", 0, 21, 1, p.vUnTrib,
                       "Valor unitário de Tributação"));
    Anexar(no, AddNode(tcDe2, "I15", "vFrete", 0, 15, 0, p.vFrete, "Valor Total do Frete"));
    Anexar(no, AddNode(tcDe2, "I16", "vSeg", 0, 15, 0, p.vSeg, "Valor Total do Seguro"));
    Anexar(no, AddNode(tcDe2, "I17", "vDesc", 0, 15, 0, p.vDesc, "Valor do desconto"));
    Anexar(no, AddNode(tcDe2, "I17a", "vOutro", 0, 15, 0, p.vOutro, "Outras Despesas Acessórias"));
    if (versao >= 2.0)
        Anexar(no, AddNode(tcStr, "I17b", "indTot", 1, 1, 1, indTotToStr(p.indTot),
                           "Indicador de soma no total da NFe"));
    // Written as a literal "1" or not at all; there is no node for a negative answer. It needs
    // layout 4.0 and the current writer.
    if (v4 && p.indBemMovelUsado == tieSim && !EscritorAnterior)
        Anexar(no, AddNode(tcStr, "I17c", "indBemMovelUsado", 1, 1, 1, "1",
                           "Indicador de fornecimento de bem móvel usado"));
    anexar(no, GerarDI(i));
    anexar(no, GerarDetExport(i));
    Anexar(no, AddNode(tcStr, "I30", "xPed", 1, 15, 0, p.xPed, "Pedido"));
    Anexar(no, AddNode(tcStr, "I31", "nItemPed", EscritorAnterior ? 1 : 6, 6, 0, SomenteNumeros(p.nItemPed),
                       "Item do Pedido de Compra da DI – adição"));
    Anexar(no, AddNode(tcStr, "I70", "nFCI", 36, 36, 0, p.nFCI, "Número de Controle da FCI"));
    // Lot tracing exists from layout 4.0 on. Under earlier layouts the lot, its quantity and its
    // dates are written inside med by GerarMed.
    if (v4)
        anexar(no, GerarRastro(i));
    // From here on come the groups for particular kinds of goods. Each call yields null or an
    // empty list for an item without such data, so an ordinary product passes through without
    // adding anything.
    Anexar(no, GerarVeicProd(i));
    anexar(no, GerarMed(i));
    anexar(no, GerarArma(i));
    Anexar(no, GerarComb(i));
    Anexar(no, AddNode(tcStr, "L109", "nRECOPI", 20, 20, 0, p.nRECOPI, "Número do RECOPI"));
    // The node is optional, so a blank number is no error; the check runs only on a number that
    // was filled in.
    if (!Trim(p.nRECOPI).empty() && !ValidarRECOPI(p.nRECOPI))
        wAlerta("L109", "nRECOPI", "Conteúdo inválido", "Número do RECOPI");
    return no;
}

// Gives one NVE node for each entry and checks each code separately, so two bad codes raise two
// alerts. More than 8 entries raise a further alert, but all of them are returned.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarNVE(int i)
{
    const auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    Nos nos;
    for (const auto& e : p.NVE) {
        nos.push_back(
            AddNode(tcStr, "I05a", "NVE", 6, 6, 0, e.NVE, "Nomenclatura de Valor Aduaneiro e Estatística"));
        if (!ValidarNVE(e.NVE))
            wAlerta("I05a", "NVE", "Conteúdo inválido", "Nomenclatura de Valor Aduaneiro e Estatística");
    }
    if (p.NVE.Count() > 8)
        alertaLimite("I05a", "NVE", "Numero do item", "8");
    return nos;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarCredPresumido(int i)
{
    const auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    Nos nos;
    for (const auto& c : p.gCred) {
        xmlNode* no = CreateElement("gCred");
        Anexar(no, AddNode(tcStr, "I05h", "cCredPresumido", 8, 10, 1, c.cCredPresumido,
                           "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"));
        // The maximum width follows the number of decimals: "99.9999" needs 7 characters and
        // "99.99" needs 5. UsarQuatroDecimais and TipoPercentual therefore have to agree.
        Anexar(no, AddNode(TipoPercentual, "I05i", "pCredPresumido", 1, UsarQuatroDecimais ? 7 : 5, 1,
                           c.pCredPresumido, "Percentual do Crédito Presumido"));
        Anexar(no, AddNode(tcDe2, "I05j", "vCredPresumido", 1, 15, 1, c.vCredPresumido,
                           "Valor do Crédito Presumido"));
        nos.push_back(no);
    }
    // Up to 4 credits pass without an alert. The writer generation changes only the wording here,
    // not the limit.
    if (p.gCred.Count() > 4)
        alertaLimite("I05g", "gCred", EscritorAnterior ? "Numero do item" : "Quantidade de Documento Fiscal",
                     "4");
    return nos;
}

// The text decides whether a note exists: a field name without text is ignored, and null is
// returned when both texts are empty. The texts are not trimmed for this test, so one made of
// blanks still produces the group.
xmlNode* TNFeXmlWriter::GerarObsItem(int i)
{
    const auto& item = NFe.Det[static_cast<size_t>(i)];
    if (item.obsCont.xTexto.empty() && item.obsFisco.xTexto.empty())
        return nullptr;
    xmlNode* no = CreateElement("obsItem");
    if (!item.obsCont.xTexto.empty())
        Anexar(no, GerarObsItemCont(i));
    if (!item.obsFisco.xTexto.empty())
        Anexar(no, GerarObsItemFisco(i));
    return no;
}

xmlNode* TNFeXmlWriter::GerarObsItemCont(int i)
{
    return GerarObservacaoItem(NFe.Det[static_cast<size_t>(i)].obsCont, "obsCont", "VA03", "VA04");
}

xmlNode* TNFeXmlWriter::GerarObsItemFisco(int i)
{
    return GerarObservacaoItem(NFe.Det[static_cast<size_t>(i)].obsFisco, "obsFisco", "VA06", "VA07");
}

// Measures the name in UTF-16 units through QString, because std::string::size would count UTF-8
// bytes: "Descrição" is 9 long here but has 11 bytes. Exactly 20 is accepted. The name is expected
// already trimmed, so that one made only of blanks is reported as missing.
void TNFeXmlWriter::AlertarNomeDoCampo(const char* idCampo, const std::string& campo)
{
    if (QString::fromStdString(campo).size() > 20)
        wAlerta(idCampo, "xCampo", "Tamanho maior que o máximo permitido", "Identificação do Campo");
    else if (campo.empty())
        wAlerta(idCampo, "xCampo", "Nenhum valor informado", "Identificação do Campo");
}

// Shared by the taxpayer's and the tax authority's notes, which differ only in tag and ids. xCampo
// is an attribute and does not go through AddNode, so its length and presence are checked by
// AlertarNomeDoCampo instead.
xmlNode* TNFeXmlWriter::GerarObservacaoItem(const TobsItem& o, const char* tag, const char* idCampo,
                                            const char* idTexto)
{
    xmlNode* e = CreateElement(tag);
    SetAttribute(e, "xCampo", o.xCampo);
    AlertarNomeDoCampo(idCampo, Trim(o.xCampo));
    Anexar(e, AddNode(tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo"));
    return e;
}

// A blank access key means there is no reference, and null is returned whatever nItem holds. A key
// that fails the check is still written, with an alert beside it.
xmlNode* TNFeXmlWriter::GerarDFeReferenciado(const TDFeReferenciado& d)
{
    if (Trim(d.chaveAcesso).empty())
        return nullptr;
    xmlNode* no = CreateElement("DFeReferenciado");
    Anexar(no, AddNode(tcStr, "VB02", "chaveAcesso", 44, 44, 1, d.chaveAcesso,
                       "Chave de acesso do DF-e referenciado"));
    if (!ValidarChave(d.chaveAcesso))
        wAlerta("VB02", "chaveAcesso", "Conteúdo inválido", "Chave de acesso do DF-e referenciado");
    Anexar(no, AddNode(tcInt, "VB03", "nItem", 1, 3, 0, d.nItem, "Numero do item"));
    return no;
}

// The chassis number tells whether the item is a vehicle. With a blank chassis the whole group is
// dropped, even if other vehicle fields are filled.
xmlNode* TNFeXmlWriter::GerarVeicProd(int i)
{
    const auto& v = NFe.Det[static_cast<size_t>(i)].Prod.veicProd;
    if (Trim(v.chassi).empty())
        return nullptr;
    // Layout 2.0 renamed two tags, CM3 to cilin and CMKG to CMT, and added the last three nodes of
    // this group. The ids J07 and J13 stay the same for both names.
    const bool v2 = NFe.infNFe.versao >= 2.0;
    xmlNode* no = CreateElement("veicProd");
    Anexar(no, AddNode(tcStr, "J02", "tpOp", 1, 1, 1, tpOpVeicToStr(v.tpOp), "Tipo da operação"));
    Anexar(no, AddNode(tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi"));
    Anexar(no, AddNode(tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo"));
    Anexar(no, AddNode(tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor"));
    Anexar(no, AddNode(tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor"));
    // The older writer takes cilin of 1 to 4 and CMT of 1 to 9 characters.
    const bool a = EscritorAnterior && v2;
    Anexar(no, AddNode(tcStr, "J07", v2 ? "cilin" : "CM3", a ? 1 : 4, 4, 1, v.cilin, "Cilindradas"));
    Anexar(no, AddNode(tcStr, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)"));
    Anexar(no, AddNode(tcStr, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)"));
    Anexar(no, AddNode(tcStr, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série"));
    Anexar(no, AddNode(tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível"));
    Anexar(no, AddNode(tcStr, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor"));
    Anexar(no,
           AddNode(tcStr, "J13", v2 ? "CMT" : "CMKG", a ? 1 : 9, 9, 1, v.CMT, "Capacidade Máxima de Tração"));
    Anexar(no, AddNode(tcStr, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos"));
    Anexar(no, AddNode(tcInt, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação"));
    Anexar(no, AddNode(tcInt, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação"));
    Anexar(no, AddNode(tcStr, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura"));
    Anexar(no, AddNode(tcInt, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo"));
    Anexar(no, AddNode(tcInt, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo"));
    Anexar(no, AddNode(tcStr, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN"));
    Anexar(no, AddNode(tcStr, "J22", "condVeic", 0, 1, 1, condVeicToStr(v.condVeic), "Condições do Veículo"));
    Anexar(no, AddNode(tcStr, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo"));
    if (v2) {
        Anexar(no, AddNode(tcStr, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN"));
        Anexar(no, AddNode(tcInt, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação"));
        Anexar(no, AddNode(tcInt, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição"));
    }
    return no;
}

// The two layouts describe a medicine differently. From 4.0 on it is identified by its
// registration, and lots go to GerarRastro; before that, med itself carries the lot and its dates.
// The maximum price is common to both.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarMed(int i)
{
    const auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    const bool v4 = NFe.infNFe.versao >= 4.0;
    Nos nos;
    for (const auto& m : p.med) {
        xmlNode* no = CreateElement("med");
        if (v4) {
            // The registration has 11 or 13 digits, or is "ISENTO" for a medicine exempt from it.
            Anexar(no, AddNode(tcStr, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA,
                               "Código de Produto da ANVISA"));
            // The size range has to start at 6 to admit "ISENTO". The older writer therefore
            // reports any other value of that length: "123456" raises the alert, "ISENTO" does
            // not.
            if (EscritorAnterior && m.cProdANVISA.size() == 6 && m.cProdANVISA != "ISENTO")
                wAlerta("K01a", "cProdANVISA", "Valor inválido.", "Código de Produto da ANVISA");
            Anexar(no, AddNode(tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao,
                               "Código de Produto da ANVISA"));
        } else {
            Anexar(no, AddNode(tcStr, "K02", "nLote", 1, 20, 1, m.nLote, "Número do Lote do medicamento"));
            Anexar(no, AddNode(tcDe3, "K03", "qLote", 0, 11, 1, m.qLote,
                               "Quantidade de produto no Lote do medicamento"));
            Anexar(no, AddNode(tcDat, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação"));
            Anexar(no, AddNode(tcDat, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade"));
        }
        Anexar(no, AddNode(tcDe2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor"));
        nos.push_back(no);
    }
    // The limit depends on the layout. Two medicines in one item raise the alert under 4.0 but are
    // fine before it, where 500 are allowed. No entry is dropped in either case.
    if (p.med.Count() > (v4 ? 1u : 500u))
        alertaLimite("K01", "med", "Numero do item", v4 ? "1" : "500");
    return nos;
}

// Returns one element for each weapon, or an empty list when the item has none. All four fields
// are required, and passing 500 entries raises an alert without cutting the list.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarArma(int i)
{
    const auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    Nos nos;
    for (const auto& a : p.arma) {
        xmlNode* no = CreateElement("arma");
        Anexar(no, AddNode(tcStr, "L02", "tpArma", 1, 1, 1, tpArmaToStr(a.tpArma),
                           "Indicador do tipo de arma de fogo"));
        Anexar(no, AddNode(tcStr, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série"));
        Anexar(no, AddNode(tcStr, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano"));
        Anexar(no, AddNode(tcStr, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa"));
        nos.push_back(no);
    }
    if (p.arma.Count() > 500)
        alertaLimite("L01", "arma", "Numero do item", "500");
    return nos;
}

// The ANP product code marks an item as fuel. Zero or a negative code gives null, and the other
// fuel fields are then not looked at.
xmlNode* TNFeXmlWriter::GerarComb(int i)
{
    const auto& c = NFe.Det[static_cast<size_t>(i)].Prod.comb;
    if (c.cProdANP < 1)
        return nullptr;
    const double versao = NFe.infNFe.versao;
    xmlNode* no = CreateElement("comb");
    Anexar(no, AddNode(tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP"));
    if (versao < 4.0)
        Anexar(no, AddNode(tcDe4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN, "Percentual de Gás Natural"));
    if (versao >= 4.0) {
        Anexar(no,
               AddNode(tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP"));
        // Only this product code gets the percentage split and the starting value. For other
        // codes, anything stored in pGLP, pGNn, pGNi or vPart is not written.
        if (c.cProdANP == 210203001) {
            auto percentual = [&](const char* id, const char* tag, const Decimal& v, const char* desc) {
                // Exactly 100 changes both the number type and the occurrence flag. With four
                // decimals it would read "100.0000", 8 characters against a maximum of 7, whereas
                // "99.9999" just fits. Other values, zero included, are written as required nodes.
                const bool cem = v == Decimal(100);
                Anexar(no, AddNode(cem ? tcDe2 : tcDe4, id, tag, 1, 7, cem ? 0 : 1, v, desc));
            };
            percentual("LA03a", "pGLP", c.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", "pGNn", c.pGNn,
                       "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", "pGNi", c.pGNi,
                       "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            Anexar(no, AddNode(tcDe2, "LA03d", "vPart", 1, 15, EscritorAnterior ? 1 : 0, c.vPart,
                               "Valor de partida"));
        }
    }
    if (!Trim(c.CODIF).empty())
        Anexar(no, AddNode(tcEsp, "L103", "CODIF", 0, 21, 1, c.CODIF,
                           "Código de autorização / registro do CODIF"));
    // Tests for zero rather than for a positive value, so a negative temperature-corrected
    // quantity is still written.
    if (!c.qTemp.zero())
        Anexar(no, AddNode(tcDe4, "L104", "qTemp", 1, 16, 1, c.qTemp,
                           "Quantidade de combustível faturada à temperatura ambiente."));
    // One positive amount among these eight is enough to select the old ICMS groups. The consumer
    // state in ICMSCons is not part of the test, so it cannot select them by itself.
    const bool antigos = c.ICMSComb.vBCICMS.positivo() || c.ICMSComb.vICMS.positivo() ||
                         c.ICMSComb.vBCICMSST.positivo() || c.ICMSComb.vICMSST.positivo() ||
                         c.ICMSInter.vBCICMSSTDest.positivo() || c.ICMSInter.vICMSSTDest.positivo() ||
                         c.ICMSCons.vBCICMSSTCons.positivo() || c.ICMSCons.vICMSSTCons.positivo();
    // Below layout 2.0 with old amounts, the ICMS groups replace everything that follows, hence
    // the early return. For example, version 1.10 with vICMS of 10.00 takes this branch, while
    // version 1.10 with all eight amounts at zero goes on to UFCons like the later layouts.
    if (versao < 2.0 && antigos) {
        Anexar(no, GerarCIDE(i));
        Anexar(no, GerarICMSComb(i));
        Anexar(no, GerarICMSInter(i));
        Anexar(no, GerarICMSCons(i));
        return no;
    }
    Anexar(no, AddNode(tcStr, "L120", "UFCons", 2, 2, 1, c.UFCons, "Sigla da UF de consumo"));
    if (!ValidarUF(c.UFCons))
        wAlerta("L120", "UFcons", "Conteúdo inválido", "Sigla da UF de consumo");
    Anexar(no, GerarCIDE(i));
    Anexar(no, GerarEncerrante(i));
    Anexar(no,
           AddNode(tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio, "Percentual do índice de mistura do Biodiesel"));
    anexar(no, GerarOrigComb(i));
    return no;
}

// One positive value among the three brings in the group, and then all three are written as
// required nodes, including those that are zero.
xmlNode* TNFeXmlWriter::GerarCIDE(int i)
{
    const auto& c = NFe.Det[static_cast<size_t>(i)].Prod.comb.CIDE;
    if (!c.qBCProd.positivo() && !c.vAliqProd.positivo() && !c.vCIDE.positivo())
        return nullptr;
    xmlNode* e = CreateElement("CIDE");
    Anexar(e, AddNode(tcDe4, "L106", "qBCProd", 1, 16, 1, c.qBCProd, "BC da CIDE"));
    Anexar(e, AddNode(tcDe4, "L107", "vAliqProd", 1, 15, 1, c.vAliqProd, "Valor da alíquota (em reais)"));
    Anexar(e, AddNode(tcDe2, "L108", "vCIDE", 1, 15, 1, c.vCIDE, "Valor da CIDE"));
    return e;
}

// Depends on the nozzle number alone: zero or less gives null. The pump number is optional, while
// tank and both meter readings are required once the group exists.
xmlNode* TNFeXmlWriter::GerarEncerrante(int i)
{
    const auto& e = NFe.Det[static_cast<size_t>(i)].Prod.comb.encerrante;
    if (e.nBico <= 0)
        return nullptr;
    xmlNode* enc = CreateElement("encerrante");
    Anexar(enc, AddNode(tcInt, "LA12", "nBico", 1, 3, 1, e.nBico, "Número de identificação do bico"));
    Anexar(enc, AddNode(tcInt, "LA13", "nBomba", 1, 3, 0, e.nBomba, "Número de identificação da bomba"));
    Anexar(enc, AddNode(tcInt, "LA14", "nTanque", 1, 3, 1, e.nTanque, "Número de identificação do tanque"));
    Anexar(enc, AddNode(tcDe3, "LA15", "vEncIni", 1, 15, 1, e.vEncIni,
                        "Valor do Encerrante no início do abastecimento"));
    Anexar(enc, AddNode(tcDe3, "LA16", "vEncFin", 1, 15, 1, e.vEncFin,
                        "Valor do Encerrante no final do abastecimento"));
    return enc;
}

// The writer generation affects only the descriptions handed to AddNode and to the limit alert,
// which are empty for the current writer. Tags, sizes and the limit of 30 origins are the same for
// both.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarOrigComb(int i)
{
    const auto& c = NFe.Det[static_cast<size_t>(i)].Prod.comb;
    const bool a = EscritorAnterior;
    Nos nos;
    for (const auto& o : c.origComb) {
        xmlNode* e = CreateElement("origComb");
        Anexar(e, AddNode(tcStr, "LA19", "indImport", 1, 1, 1, indImportToStr(o.indImport),
                          a ? "indicador de importação" : ""));
        Anexar(e, AddNode(tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig, a ? "Código IBGE da UF" : ""));
        Anexar(e,
               AddNode(tcDe4, "LA21", "pOrig", 1, 7, 1, o.pOrig, a ? "Percentual originário para a UF" : ""));
        nos.push_back(e);
    }
    if (c.origComb.Count() > 30)
        alertaLimite("LA18", "origComb", a ? "Numero do item" : "", "30");
    return nos;
}

// Has no test for empty values, unlike the two groups after it. GerarComb calls it once any old
// ICMS amount is positive, so it appears with zeros when, say, only the destination amounts are
// filled.
xmlNode* TNFeXmlWriter::GerarICMSComb(int i)
{
    const auto& c = NFe.Det[static_cast<size_t>(i)].Prod.comb.ICMSComb;
    xmlNode* icms = CreateElement("ICMSComb");
    Anexar(icms, AddNode(tcDe2, "L110", "vBCICMS", 1, 15, 1, c.vBCICMS, "BC do ICMS"));
    Anexar(icms, AddNode(tcDe2, "L111", "vICMS", 1, 15, 1, c.vICMS, "Valor do ICMS"));
    Anexar(icms, AddNode(tcDe2, "L112", "vBCICMSST", 1, 15, 1, c.vBCICMSST, "BC do ICMS ST retido"));
    Anexar(icms,
           AddNode(tcDe2, "L113", "vICMSST", 1, 15, 1, c.vICMSST, "Valor do ICMS Substituição Tributaria"));
    return icms;
}

// Left out unless the base or the tax for the destination state is positive; one of them brings in
// both nodes.
xmlNode* TNFeXmlWriter::GerarICMSInter(int i)
{
    const auto& c = NFe.Det[static_cast<size_t>(i)].Prod.comb.ICMSInter;
    if (!c.vBCICMSSTDest.positivo() && !c.vICMSSTDest.positivo())
        return nullptr;
    xmlNode* e = CreateElement("ICMSInter");
    Anexar(e, AddNode(tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, c.vBCICMSSTDest,
                      "BC do ICMS ST da UF de destino"));
    Anexar(e, AddNode(tcDe2, "L116", "vICMSSTDest", 1, 15, 1, c.vICMSSTDest,
                      "Valor do ICMS Substituição Tributaria da UF de Destino"));
    return e;
}

xmlNode* TNFeXmlWriter::GerarICMSCons(int i)
{
    const auto& c = NFe.Det[static_cast<size_t>(i)].Prod.comb.ICMSCons;
    // A filled consumer state keeps the group even with both amounts at zero, which is why it is
    // tested here along with them.
    if (!c.vBCICMSSTCons.positivo() && !c.vICMSSTCons.positivo() && Trim(c.UFCons).empty())
        return nullptr;
    xmlNode* e = CreateElement("ICMSCons");
    Anexar(e, AddNode(tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, c.vBCICMSSTCons,
                      "Valor do ICMS ST da UF de consumo"));
    Anexar(e, AddNode(tcDe2, "L119", "vICMSSTCons", 1, 15, 1, c.vICMSSTCons,
                      "Valor do ICMS Substituição Tributaria da UF de Consumo"));
    Anexar(e, AddNode(tcStr, "L120", "UFCons", 2, 2, 1, c.UFCons, "Sigla da UF de consumo"));
    if (!ValidarUF(c.UFCons))
        wAlerta("L120", "UFcons", "Conteúdo inválido", "Sigla da UF de consumo");
    return e;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarDI(int i)
{
    const auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    const bool v3 = NFe.infNFe.versao >= 3.0;
    Nos nos;
    // Loops by position because GerarAdi looks the declaration up again from the item index and
    // this one.
    for (size_t j = 0; j < p.DI.Count(); ++j) {
        const auto& d = p.DI[j];
        xmlNode* no = CreateElement("DI");
        Anexar(no,
               AddNode(tcStr, "I19", "nDI", 1, 15, 1, d.nDI, "Numero do Documento de Importação DI/DSI/DA"));
        // Only the current writer checks the format of the number; the older one leaves it to the
        // size limits.
        if (!EscritorAnterior && !ValidarNumeroDI(d.nDI))
            wAlerta("I19", "nDI", "Conteúdo inválido", "Numero do Documento de Importação DI/DSI/DA");
        Anexar(no, AddNode(tcDat, "I20", "dDI", 10, 10, 1, d.dDI, "Data de registro da DI/DSI/DA"));
        Anexar(no, AddNode(tcStr, "I21", "xLocDesemb", 1, 60, 1, d.xLocDesemb, "Local de Desembaraço"));
        Anexar(no, AddNode(tcStr, "I22", "UFDesemb", 2, 2, 1, d.UFDesemb,
                           "Sigla da UF onde ocorreu o Desembaraço Aduaneiro"));
        if (!ValidarUF(d.UFDesemb))
            wAlerta("I22", "UFDesemb", "Conteúdo inválido",
                    "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        Anexar(no, AddNode(tcDat, "I23", "dDesemb", 10, 10, 1, d.dDesemb, "Data do Desembaraço Aduaneiro"));
        // These nodes belong to layout 3.0 and later, and they sit between the clearance date and
        // the exporter code, so the block cannot move to the end of the element.
        if (v3) {
            Anexar(no, AddNode(tcStr, "I23a", "tpViaTransp", EscritorAnterior ? 1 : 2, 2, 1,
                               tpViaTranspToStr(d.tpViaTransp), "Via de Transporte Internacional"));
            // The AFRMM amount is required for sea transport, and may be left out for the other
            // routes.
            Anexar(no, AddNode(tcDe2, "I23b", "vAFRMM", 0, 15, d.tpViaTransp == tvMaritima ? 1 : 0, d.vAFRMM,
                               "Valor da AFRMM"));
            Anexar(no, AddNode(tcStr, "I23c", "tpIntermedio", 1, 1, 1, tpIntermedioToStr(d.tpIntermedio),
                               "Forma de Importação"));
            Anexar(no, AddNodeCNPJCPF("I23d", "I23d1", d.CNPJ, false, true));
            Anexar(no, AddNode(tcStr, "I23e", "UFTerceiro", 2, 2, 0, d.UFTerceiro, "Sigla da UF"));
            // The third party's state is optional, so an empty one is skipped. UFDesemb above is
            // required and is checked without that condition.
            if (!d.UFTerceiro.empty() && !ValidarUF(d.UFTerceiro))
                wAlerta("I23e", "UFTerceiro", "Conteúdo inválido", "Sigla da UF");
        }
        Anexar(no, AddNode(tcStr, "I24", "cExportador", 1, 60, 1, d.cExportador, "Código do exportador"));
        anexar(no, GerarAdi(i, static_cast<int>(j)));
        nos.push_back(no);
    }
    if (p.DI.Count() > 100)
        alertaLimite("I18", "DI", "Numero do item", "100");
    return nos;
}

// Takes two positions, the item in NFe.Det and the declaration in its DI list, and both must
// exist. Up to 999 additions pass without an alert, and a longer list is still returned whole.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarAdi(int i, int j)
{
    const auto& d = NFe.Det[static_cast<size_t>(i)].Prod.DI[static_cast<size_t>(j)];
    Nos nos;
    for (const auto& a : d.adi) {
        xmlNode* adi = CreateElement("adi");
        // The older writer leaves a zero addition number out and takes sequences of 5 digits.
        Anexar(adi, AddNode(tcInt, "I26", "nAdicao", 1, 3, EscritorAnterior ? 0 : 1, a.nAdicao,
                            "Numero da Adição"));
        Anexar(adi, AddNode(tcInt, "I27", "nSeqAdic", 1, EscritorAnterior ? 5 : 3, 1, a.nSeqAdic,
                            "Numero seqüencial do item dentro da adição"));
        Anexar(adi, AddNode(tcStr, "I28", "cFabricante", 1, 60, 1, a.cFabricante, "Fabricante"));
        Anexar(adi, AddNode(tcDe2, "I29", "vDescDI", 0, 15, 0, a.vDescDI,
                            "Valor do desconto do item da DI – adição"));
        Anexar(adi, AddNode(tcStr, "I29a", "nDraw", EscritorAnterior ? 1 : 9, 20, 0, a.nDraw,
                            "Número do Drawback"));
        // The drawback number is optional for both writers, so only a filled one is checked.
        if (!Trim(a.nDraw).empty() && !ValidarDrawback(a.nDraw))
            wAlerta("I29a", "nDraw", "Conteúdo inválido", "Número do Drawback");
        nos.push_back(adi);
    }
    if (d.adi.Count() > 999)
        alertaLimite("I25", "adi", "Numero do item", "999");
    return nos;
}

// Each entry becomes a detExport element, even when it carries no more than a drawback number. The
// indirect export part is added only when there is data for it.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarDetExport(int i)
{
    const auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    Nos nos;
    for (const auto& d : p.detExport) {
        xmlNode* no = CreateElement("detExport");
        Anexar(no, AddNode(tcStr, "I51", "nDraw", EscritorAnterior ? 1 : 9, 20, 0, d.nDraw,
                           "Número do Drawback"));
        if (!Trim(d.nDraw).empty() && !ValidarDrawback(d.nDraw))
            wAlerta("I51", "nDraw", "Conteúdo inválido", "Número do Drawback");
        // Either the registration or the access key brings in exportInd. Both then become required
        // nodes and both are checked, whichever one was filled.
        if (!d.nRE.empty() || !d.chNFe.empty()) {
            xmlNode* ind = CreateElement("exportInd");
            Anexar(ind, AddNode(tcStr, "I53", "nRE", EscritorAnterior ? 0 : 12, 12, 1, d.nRE,
                                "Número do Registro de Exportação"));
            if (!ValidarNRE(d.nRE))
                wAlerta("I53", "nRE", "Conteúdo inválido", "Número do Registro de Exportação");
            // The converted key supplies both the written value and the node type, so the two
            // cannot disagree. The check below works on the key as stored in the model.
            const std::string chave = ChaveComLetras(d.chNFe);
            Anexar(ind, AddNode(TipoDaChave(chave), "I54", "chNFe", 44, 44, 1, chave,
                                "Chave de acesso das NF-e referenciadas"));
            if (!ValidarChave(d.chNFe))
                wAlerta("I54", "chNFe", "Conteúdo inválido", "Chave de acesso das NF-e referenciadas");
            Anexar(ind, AddNode(tcDe4, "I55", "qExport", 0, 15, 1, d.qExport, "Qtde Exportada"));
            Anexar(no, ind);
        }
        nos.push_back(no);
    }
    if (p.detExport.Count() > 500)
        alertaLimite("I50", "detExport", "Numero do item", "500");
    return nos;
}

// Called by GerarProd only from layout 4.0 on. Lot, quantity and both dates are required for each
// entry and the aggregation code is optional. With 501 lots all are returned and one alert is
// raised.
TNFeXmlWriter::Nos TNFeXmlWriter::GerarRastro(int i)
{
    const auto& p = NFe.Det[static_cast<size_t>(i)].Prod;
    Nos nos;
    for (const auto& r : p.rastro) {
        xmlNode* no = CreateElement("rastro");
        Anexar(no, AddNode(tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do Lote do medicamento"));
        Anexar(no, AddNode(tcDe3, "I82", "qLote", 0, 11, 1, r.qLote,
                           "Quantidade de produto no Lote do medicamento"));
        Anexar(no, AddNode(tcDat, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação"));
        Anexar(no, AddNode(tcDat, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade"));
        Anexar(no, AddNode(tcStr, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação"));
        nos.push_back(no);
    }
    if (p.rastro.Count() > 500)
        alertaLimite("I80", "rastro", "Numero do item", "500");
    return nos;
}

} // namespace nfe
