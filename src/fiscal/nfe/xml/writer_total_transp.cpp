/*
 * Builds the note-level groups: totals, transport, billing, payment, intermediary, additional
 * information, export, purchase, sugar cane and technical contact. Each method reads its part of
 * NFe and appends fields in the order they must have in the XML, so the order of the calls is the
 * order of the output. Most optional groups return null when their deciding fields are blank,
 * before any element is created. Repeated groups return a Nos list, which the parent attaches with
 * anexar, while single nodes go through Anexar. Content and limit alerts are raised beside the
 * writing: the code here still goes on to build the node.
 */
#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "fiscal/nfe/xml/validacoes.h"

#include <string_view>

namespace nfe {

xmlNode* TNFeXmlWriter::GerarTotal()
{
    xmlNode* total = CreateElement("total");
    Anexar(total, GerarICMSTot());
    Anexar(total, GerarISSQNtot());
    Anexar(total, GerarRetTrib());
    // The older writer's total ends with the retained taxes; the selective tax, the IBS/CBS totals
    // and vNFTot belong only to the newer layout and must stay last.
    if (EscritorAnterior)
        return total;
    Anexar(total, GerarISTot());
    Anexar(total, GerarIBSCBSTot());
    Anexar(total, AddNode(tcDe2, "W60", "vNFTot", 1, 15, 0, NFe.Total.vNFTot,
                          "Valor Total da NF considerando os impostos por fora IBS, CBS e IS"));
    return total;
}

xmlNode* TNFeXmlWriter::GerarICMSTot()
{
    return GrupoICMSTot().Escrever(*this, NFe.Total.ICMSTot);
}

xmlNode* TNFeXmlWriter::GerarISSQNtot()
{
    return GrupoISSQNtot().Escrever(*this, NFe.Total.ISSQNtot);
}

xmlNode* TNFeXmlWriter::GerarRetTrib()
{
    return GrupoRetTrib().Escrever(*this, NFe.Total.retTrib);
}

xmlNode* TNFeXmlWriter::GerarTransp()
{
    const auto& t = NFe.Transp;
    xmlNode* no = CreateElement("transp");
    // The freight mode is required, so transp is written for a note without any transport data;
    // the carrier, retention and vehicle calls return null when they have nothing to write, and
    // the list calls return no nodes.
    Anexar(no, AddNode(tcStr, "X02", "modFrete", 1, 1, 1, modFreteToStr(t.modFrete), "Modalidade do Frete"));
    Anexar(no, GerarTranspTransporta());
    Anexar(no, GerarTranspRetTransp());
    Anexar(no, GerarTranspVeicTransp());
    anexar(no, GerarTranspReboque());
    Anexar(no, AddNode(tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão"));
    Anexar(no, AddNode(tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa"));
    anexar(no, GerarTranspVol());
    return no;
}

xmlNode* TNFeXmlWriter::GerarTranspTransporta()
{
    const auto& tr = NFe.Transp.transporta;
    // Fields holding only spaces count as blank. One filled field out of the six is enough to open
    // the group.
    if (Trim(tr.CNPJCPF).empty() && Trim(tr.xNome).empty() && Trim(tr.IE).empty() &&
        Trim(tr.xEnder).empty() && Trim(tr.xMun).empty() && Trim(tr.UF).empty())
        return nullptr;
    xmlNode* e = CreateElement("transporta");
    // A carrier may be known by name or address alone, so the document node is left out when there
    // is no number to choose between X04 and X05.
    if (!Trim(tr.CNPJCPF).empty())
        Anexar(e, AddNodeCNPJCPF("X04", "X05", tr.CNPJCPF, true, true));
    Anexar(e, AddNode(tcStr, "X06", "xNome", 1, 60, 0, tr.xNome, "Razão social ou Nome"));
    // The literal ISENTO has to pass as text, since reducing it to digits would leave nothing.
    // Other registrations lose their punctuation: 12.345.678-9 is written as 123456789.
    Anexar(e, AddNode(tcStr, "X07", "IE", 2, 14, 0, Trim(tr.IE) == "ISENTO" ? tr.IE : SomenteNumeros(tr.IE),
                      "Inscrição Estadual"));
    // The registration is checked against the rules of the carrier's own state, and only when the
    // option is on. The alert comes after the node is appended and does not remove it.
    if (Trim(tr.IE) != "ISENTO" && Opcoes.ValidarInscricoes && !tr.IE.empty() && !ValidarIE(tr.IE, tr.UF))
        wAlerta("X07", "IE", "Conteúdo inválido", "Inscrição Estadual");
    Anexar(e, AddNode(tcStr, "X08", "xEnder", 1, 60, 0, tr.xEnder, "Endereço Completo"));
    Anexar(e, AddNode(tcStr, "X09", "xMun", 1, 60, 0, tr.xMun, "Nome do município"));
    // The state is checked only when filled in, so a carrier without one raises no alert.
    if (!Trim(tr.UF).empty()) {
        Anexar(e, AddNode(tcStr, "X10", "UF", 1, 2, 0, tr.UF, "Sigla da UF"));
        if (!ValidarUF(tr.UF))
            wAlerta("X10", "UF", "Conteúdo inválido", "Sigla da UF");
    }
    return e;
}

xmlNode* TNFeXmlWriter::GerarTranspRetTransp()
{
    const auto& rt = NFe.Transp.retTransp;
    // Any one of the six values opens the group, and then all six fields are written as required.
    // With only vServ at 100.00, the base, rate, retained value, CFOP and municipality are still
    // submitted to AddNode.
    if (!rt.vServ.positivo() && !rt.vBCRet.positivo() && !rt.pICMSRet.positivo() && !rt.vICMSRet.positivo() &&
        Trim(rt.CFOP).empty() && rt.cMunFG <= 0)
        return nullptr;
    xmlNode* e = CreateElement("retTransp");
    Anexar(e, AddNode(tcDe2, "X12", "vServ", 1, 15, 1, rt.vServ,
                      "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor "
                      "do Serviço"));
    Anexar(e, AddNode(tcDe2, "X13", "vBCRet", 1, 15, 1, rt.vBCRet, "BC da Retenção do ICMS"));
    Anexar(e, AddNode(tcDe2, "X14", "pICMSRet", 1, 5, 1, rt.pICMSRet, "Alíquota da Retenção"));
    Anexar(e, AddNode(tcDe2, "X15", "vICMSRet", 1, 15, 1, rt.vICMSRet, "Valor do ICMS Retido"));
    // The CFOP must have exactly four places, so a typed 5.353 is reduced to 5353 first.
    Anexar(e, AddNode(tcEsp, "X16", "CFOP", 4, 4, 1, SomenteNumeros(rt.CFOP), "CFOP"));
    Anexar(e, AddNode(tcStr, "X17", "cMunFG", 7, 7, 1, std::to_string(rt.cMunFG), "Código do Município FG"));
    if (!ValidarMunicipio(rt.cMunFG))
        wAlerta("X17", "cMunFG", "Conteúdo inválido", "Código do Município FG");
    return e;
}

// The road vehicle and each trailer share their three fields.
xmlNode* TNFeXmlWriter::GerarVeiculo(const char* tag, const std::string& placa, const std::string& uf,
                                     const std::string& rntc, const char* idPlaca, const char* idUF,
                                     const char* idRNTC)
{
    // The field ids come as arguments because the same field has another id in each group: the
    // plate is X19 on the vehicle and X23 on a trailer. The state's id also goes into its alert,
    // which then points at the right group.
    xmlNode* e = CreateElement(tag);
    Anexar(e, AddNode(tcStr, idPlaca, "placa", 6, 7, 1, placa, "Placa do Veículo"));
    Anexar(e, AddNode(tcStr, idUF, "UF", 2, 2, 0, uf, "Sigla da UF"));
    if (!uf.empty() && !ValidarUF(uf))
        wAlerta(idUF, "UF", "Conteúdo inválido", "Sigla da UF");
    Anexar(e, AddNode(tcStr, idRNTC, "RNTC", 1, 20, 0, rntc,
                      "Registro Nacional de Transportador de Carga (ANTT)"));
    return e;
}

xmlNode* TNFeXmlWriter::GerarTranspVeicTransp()
{
    const auto& vt = NFe.Transp.veicTransp;
    // This blank test belongs to the single vehicle, which exists in the note even when unused.
    // Trailers need none, as an unused trailer is simply not in the list.
    if (Trim(vt.placa).empty() && Trim(vt.UF).empty() && Trim(vt.RNTC).empty())
        return nullptr;
    return GerarVeiculo("veicTransp", vt.placa, vt.UF, vt.RNTC, "X19", "X20", "X21");
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarTranspReboque()
{
    const auto& lista = NFe.Transp.reboque;
    // The limit comes before the trailers' own alerts.
    if (lista.Count() > 5)
        alertaLimite("X22", "reboque", "Reboque", "5");
    // The limit does not cut the list: with seven trailers the alert is raised once and seven
    // nodes are returned.
    Nos nos;
    for (const auto& r : lista)
        nos.push_back(GerarVeiculo("reboque", r.placa, r.UF, r.RNTC, "X23", "X24", "X25"));
    return nos;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarTranspVol()
{
    Nos nos;
    const auto& lista = NFe.Transp.vol;
    // The loop runs by index because the seals are fetched by the position of their volume, which
    // must match the list entry read here.
    for (std::size_t i = 0; i < lista.Count(); ++i) {
        const auto& v = lista[i];
        xmlNode* e = CreateElement("vol");
        Anexar(e, AddNode(tcInt, "X27", "qVol", 1, 15, 1, v.qVol, "Quantidade de volumes transportados"));
        Anexar(e, AddNode(tcStr, "X28", "esp", 1, 60, 0, v.esp, "Espécie dos volumes transportados"));
        Anexar(e, AddNode(tcStr, "X29", "marca", 1, 60, 0, v.marca, "Marca dos volumes transportados"));
        Anexar(e, AddNode(tcStr, "X30", "nVol", 1, 60, 0, v.nVol, "Numeração dos volumes transportados"));
        Anexar(e, AddNode(tcDe3, "X31", "pesoL", 1, 15, 0, v.pesoL, "Peso Líquido (em kg)"));
        Anexar(e, AddNode(tcDe3, "X32", "pesoB", 1, 15, 0, v.pesoB, "Peso Bruto (em kg)"));
        // Seals come last inside the volume, after both weights.
        anexar(e, GerarTranspVolLacres(static_cast<int>(i)));
        nos.push_back(e);
    }
    return nos;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarTranspVolLacres(int volume)
{
    Nos nos;
    // The volume number is used directly as a zero-based index, so the caller must pass a position
    // that exists in vol. A volume without seals gives an empty list.
    for (const auto& l : NFe.Transp.vol[static_cast<std::size_t>(volume)].lacres) {
        xmlNode* lacre = CreateElement("lacres");
        Anexar(lacre, AddNode(tcStr, "X34", "nLacre", 1, 60, 1, l.nLacre, "Número dos Lacres"));
        nos.push_back(lacre);
    }
    return nos;
}

xmlNode* TNFeXmlWriter::GerarCobr()
{
    const auto& c = NFe.Cobr;
    // The invoice node is built first because its absence takes part in the decision: cobr is
    // written for an invoice, for instalments, or for both. With instalments only, fat stays null
    // and cobr holds just the dup nodes.
    xmlNode* fat = GerarCobrFat();
    if (!fat && c.dup.empty())
        return nullptr;
    xmlNode* no = CreateElement("cobr");
    Anexar(no, fat);
    anexar(no, GerarCobrDup());
    return no;
}

xmlNode* TNFeXmlWriter::GerarCobrFat()
{
    const auto& f = NFe.Cobr.fat;
    // A number or any positive amount opens the group; zero amounts do not.
    if (Trim(f.nFat).empty() && !f.vOrig.positivo() && !f.vDesc.positivo() && !f.vLiq.positivo())
        return nullptr;
    // The four fields become required only when the option is on and the layout is 4.0 or later.
    // With the option on in version 3.10, occ is still 0.
    const int occ = Opcoes.CamposFatObrigatorios && NFe.infNFe.versao >= 4.0 ? 1 : 0;
    xmlNode* e = CreateElement("fat");
    Anexar(e, AddNode(tcStr, "Y03", "nFat", 1, 60, occ, f.nFat, "Número da fatura"));
    Anexar(e, AddNode(tcDe2, "Y04", "vOrig", 1, 15, occ, f.vOrig, "Valor Original da Fatura"));
    Anexar(e, AddNode(tcDe2, "Y05", "vDesc", 1, 15, occ, f.vDesc, "Valor do desconto"));
    Anexar(e, AddNode(tcDe2, "Y06", "vLiq", 1, 15, occ, f.vLiq, "Valor Líquido da Fatura"));
    return e;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarCobrDup()
{
    const auto& lista = NFe.Cobr.dup;
    // From version 4.0 an instalment must have its number and due date; before that they are
    // optional. The value is required in both cases.
    const int occ = NFe.infNFe.versao >= 4.0 ? 1 : 0;
    Nos nos;
    for (const auto& d : lista) {
        xmlNode* e = CreateElement("dup");
        Anexar(e, AddNode(tcStr, "Y08", "nDup", 1, 60, occ, d.nDup, "Número da duplicata"));
        Anexar(e, AddNode(tcDat, "Y09", "dVenc", 10, 10, occ, d.dVenc, "Data de vencimento"));
        Anexar(e, AddNode(tcDe2, "Y10", "vDup", 1, 15, 1, d.vDup, "Valor da duplicata"));
        nos.push_back(e);
    }
    // Exactly 120 instalments pass without an alert and 121 raise it. It comes after the loop, so
    // it follows any alerts of the instalments themselves, and the nodes are returned in full.
    if (lista.Count() > 120)
        alertaLimite("Y07", "dup", "Numero do item", "120");
    return nos;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarPag()
{
    // The version decides the shape. From 4.0 one pag wraps a detPag for each payment; earlier
    // layouts have a separate pag for each. Two payments thus give one node with two children in
    // 4.0, and two nodes in 3.10.
    const bool v4 = NFe.infNFe.versao >= 4.0;
    Nos nos;
    xmlNode* pag = v4 ? CreateElement("pag") : nullptr;
    for (const auto& p : NFe.pag) {
        xmlNode* e = CreateElement(v4 ? "detPag" : "pag");
        if (v4)
            Anexar(e, AddNode(tcStr, "YA01b", "indPag", 1, 1, 0, IndicadorPagamentoToStr(p.indPag),
                              "Indicador da forma de pagamento"));
        Anexar(e, AddNode(tcStr, "YA02", "tPag", 2, 2, 1, FormaPagamentoToStr(p.tPag), "Forma de Pagamento"));
        Anexar(e, AddNode(tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição da forma de Pagamento"));
        Anexar(e, AddNode(tcDe2, "YA03", "vPag", 1, 15, 1, p.vPag, "Valor do Pagamento"));
        Anexar(e, AddNode(tcDat, "YA03a", "dPag", 10, 10, 0, p.dPag,
                          "Data de pagamento do Documento de Arrecadação"));
        // The CNPJ and state of the place of payment go together: if either is filled in, both are
        // written as required.
        if (!p.CNPJPag.empty() || !p.UFPag.empty()) {
            Anexar(e, AddNode(tcStr, "YA03c", "CNPJPag", 14, 14, 1, p.CNPJPag,
                              "CNPJ Transacional do Pagamento"));
            Anexar(
                e,
                AddNode(
                    tcStr, "YA03d", "UFPag", 2, 2, 1, p.UFPag,
                    "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido"));
        }
        // The integration type alone decides whether card is written. With tiNaoInformado, the
        // card's CNPJ, brand and authorisation stay out of the XML even if they are filled in.
        if (p.tpIntegra != tiNaoInformado) {
            xmlNode* card = CreateElement("card");
            Anexar(card, AddNode(tcStr, "YA04a", "tpIntegra", 1, 1, 1, tpIntegraToStr(p.tpIntegra),
                                 "Tipo de Integração para pagamento"));
            Anexar(card, AddNode(tcStr, "YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)"));
            Anexar(card, AddNode(tcStr, "YA06", "tBand", 2, 2, 0, BandeiraCartaoToStr(p.tBand),
                                 "Bandeira da Operadora de Cartão"));
            Anexar(card, AddNode(tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número da Autorização"));
            Anexar(card, AddNode(tcStr, "YA07a", "CNPJReceb", 14, 14, 0, p.CNPJReceb,
                                 "CNPJ do beneficiário do pagamento"));
            Anexar(card, AddNode(tcStr, "YA07b", "idTermPag", 0, 40, 0, p.idTermPag,
                                 "Identificador do terminal de pagamento"));
            Anexar(e, card);
        }
        // In 4.0 the payment goes into the shared wrapper; otherwise it is a result of its own.
        // Putting it in both places would give the node two parents.
        if (v4)
            Anexar(pag, e);
        else
            nos.push_back(e);
    }
    // The change belongs to the whole payment, so it is appended once, after the last detPag. The
    // wrapper is returned even when the note lists no payment, so from 4.0 the result has exactly
    // one node.
    if (v4) {
        Anexar(pag, AddNode(tcDe2, "YA09", "vTroco", 1, 15, 0, NFe.pag.vTroco, "Valor do Pagamento"));
        nos.push_back(pag);
    }
    if (NFe.pag.Count() > 100)
        alertaLimite("YA01", "pag", "", "100");
    return nos;
}

xmlNode* TNFeXmlWriter::GerarInfIntermed()
{
    const auto& i = NFe.infIntermed;
    // The group exists only from version 4.0 on. Either field opens it, and then both are
    // required.
    if (NFe.infNFe.versao < 4.0 || (Trim(i.CNPJ).empty() && Trim(i.idCadIntTran).empty()))
        return nullptr;
    xmlNode* no = CreateElement("infIntermed");
    Anexar(no, AddNode(tcStr, "YB02", "CNPJ", 14, 14, 1, i.CNPJ, "CNPJ do Intermediador da Transação"));
    Anexar(no, AddNode(tcStr, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
                       "Nome do usuário ou identificação do perfil do vendedor no site do intermediador"));
    return no;
}

xmlNode* TNFeXmlWriter::GerarInfAdic()
{
    const auto& a = NFe.InfAdic;
    // The two texts are tested without their outer spaces, the three lists by having entries. A
    // single observation is therefore enough to write infAdic without any text.
    if (Trim(a.infAdFisco).empty() && Trim(a.infCpl).empty() && a.obsCont.empty() && a.obsFisco.empty() &&
        a.procRef.empty())
        return nullptr;
    xmlNode* no = CreateElement("infAdic");
    Anexar(no, AddNode(tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco,
                       "Informações adicionais de interesse do Fisco"));
    Anexar(no, AddNode(tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl,
                       "Informações complementares de interesse do Contribuinte"));
    anexar(no, GerarInfAdicObsCont());
    anexar(no, GerarInfAdicObsFisco());
    anexar(no, GerarInfAdicProcRef());
    return no;
}

// The taxpayer's and the tax office's observations share their shape; the limit comes first.
template <class Lista>
TNFeXmlWriter::Nos TNFeXmlWriter::GerarObservacoes(const Lista& lista, const char* tag, const char* idLimite,
                                                   const char* descLimite, const char* idCampo,
                                                   const char* idTexto)
{
    if (lista.Count() > 10)
        alertaLimite(idLimite, tag, descLimite, "10");
    Nos nos;
    for (const auto& o : lista) {
        xmlNode* e = CreateElement(tag);
        // The name check below receives the trimmed name, even where the attribute keeps the
        // spaces as typed.
        const std::string campo = Trim(o.xCampo);
        // The older writer trims the tax office's field name, never the taxpayer's.
        const bool aparado = EscritorAnterior && std::string_view(tag) == "obsFisco";
        SetAttribute(e, "xCampo", aparado ? campo : o.xCampo);
        AlertarNomeDoCampo(idCampo, campo);
        Anexar(e, AddNode(tcStr, idTexto, "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo"));
        nos.push_back(e);
    }
    return nos;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarInfAdicObsCont()
{
    // The ids differ per group although the shape is shared: Z04 to Z06 serve the taxpayer, Z07 to
    // Z09 the tax office. The tag passed here also decides the trimming, so it must stay exactly
    // as written.
    return GerarObservacoes(NFe.InfAdic.obsCont, "obsCont", "Z04", "Observações de interesse do Contribuite",
                            "Z05", "Z06");
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarInfAdicObsFisco()
{
    return GerarObservacoes(NFe.InfAdic.obsFisco, "obsFisco", "Z07", "Observações de interesse do Fisco",
                            "Z08", "Z09");
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarInfAdicProcRef()
{
    const auto& lista = NFe.InfAdic.procRef;
    Nos nos;
    for (const auto& p : lista) {
        xmlNode* e = CreateElement("procRef");
        Anexar(e, AddNode(tcStr, "Z11", "nProc", 1, 60, 1, p.nProc,
                          "Identificador do processo ou ato concessório"));
        Anexar(e, AddNode(tcStr, "Z12", "indProc", 1, 1, 1, indProcToStr(p.indProc),
                          "Indicador da origem do processo"));
        // The type of act is skipped when not informed, so the enum's none value is not converted
        // to text and offered as content.
        if (p.tpAto != tatNenhum)
            Anexar(e,
                   AddNode(tcStr, "Z13", "tpAto", 2, 2, 0, tpAtoToStr(p.tpAto), "Tipo do Ato Concessório"));
        nos.push_back(e);
    }
    if (lista.Count() > 100)
        alertaLimite("Z10", "procRef", "", "100");
    return nos;
}

xmlNode* TNFeXmlWriter::GerarExporta()
{
    const auto& e = NFe.exporta;
    const char* descUF = "Sigla da UF onde ocorrerá o embarque dos produtos";
    const char* descLocal = "Local onde ocorrerá o embarque dos produtos";
    // The small margin keeps a version of 3.10 that floating point stores slightly low out of the
    // old layout. Version 3.0 or 2.0 lies clearly below it and uses the older field names, under
    // the same ids ZA02 and ZA03.
    if (NFe.infNFe.versao < 3.10 - 1e-9) {
        if (Trim(e.UFEmbarq).empty() && Trim(e.xLocEmbarq).empty())
            return nullptr;
        xmlNode* no = CreateElement("exporta");
        Anexar(no, AddNode(tcStr, "ZA02", "UFEmbarq", 2, 2, 1, e.UFEmbarq, descUF));
        if (!ValidarUF(e.UFEmbarq))
            wAlerta("ZA02", "UFEmbarq", "Conteúdo inválido", descUF);
        Anexar(no, AddNode(tcStr, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, descLocal));
        return no;
    }
    // The dispatch place is not part of this test: filled in alone, it does not open the group.
    if (Trim(e.UFSaidaPais).empty() && Trim(e.xLocExporta).empty())
        return nullptr;
    xmlNode* no = CreateElement("exporta");
    Anexar(no, AddNode(tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, descUF));
    // The state is validated even when blank, because it is required as soon as the group is
    // written.
    if (!ValidarUF(e.UFSaidaPais))
        wAlerta("ZA02", "UFSaidaPais", "Conteúdo inválido", descUF);
    Anexar(no, AddNode(tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, descLocal));
    Anexar(no, AddNode(tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho"));
    return no;
}

xmlNode* TNFeXmlWriter::GerarCompra()
{
    const auto& c = NFe.compra;
    if (Trim(c.xNEmp).empty() && Trim(c.xPed).empty() && Trim(c.xCont).empty())
        return nullptr;
    xmlNode* no = CreateElement("compra");
    Anexar(no, AddNode(tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de Empenho"));
    Anexar(no, AddNode(tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido"));
    Anexar(no, AddNode(tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato"));
    return no;
}

xmlNode* TNFeXmlWriter::GerarCana()
{
    const auto& c = NFe.cana;
    // The totals do not count here: quantities or values without a harvest, a reference month, a
    // daily supply or a deduction write no cana group.
    if (Trim(c.safra).empty() && Trim(c.ref).empty() && c.forDia.empty() && c.deduc.empty())
        return nullptr;
    xmlNode* no = CreateElement("cana");
    Anexar(no, AddNode(tcStr, "ZC02", "safra", 4, 9, 0, c.safra, "Identificação da safra"));
    Anexar(no, AddNode(tcStr, "ZC03", "ref", 4, 9, 0, c.ref, "Mês e ano de referência"));
    // The daily supplies stand between the reference month and the quantity totals, and the
    // deductions between those totals and the values. Grouping the lists together would break the
    // element order.
    anexar(no, GerarForDia());
    Anexar(no, AddNode(tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade Total do Mês"));
    Anexar(no, AddNode(tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade Total Anterior"));
    Anexar(no, AddNode(tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade Total Geral"));
    anexar(no, GerarDeduc());
    Anexar(no, AddNode(tcDe2, "ZC13", "vFor", 1, 15, 1, c.vFor, "Valor dos Fornecimentos"));
    Anexar(no, AddNode(tcDe2, "ZC14", "vTotDed", 1, 15, 1, c.vTotDed, "Valor Total da Dedução"));
    Anexar(no, AddNode(tcDe2, "ZC15", "vLiqFor", 1, 15, 1, c.vLiqFor, "Valor Líquido dos Fornecimentos"));
    return no;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarForDia()
{
    const auto& lista = NFe.cana.forDia;
    // The limit allows one entry for each day of the longest month; a longer list raises the alert
    // and is still written in full.
    if (lista.Count() > 31)
        alertaLimite("ZC04", "forDia", "Grupo de Fornecimento diário de cana", "31");
    Nos nos;
    for (const auto& f : lista) {
        xmlNode* e = CreateElement("forDia");
        // The day is an attribute of forDia, while the quantity is a child element.
        SetAttribute(e, "dia", std::to_string(f.dia));
        Anexar(e, AddNode(tcDe10, "ZC06", "qtde", 11, 21, 1, f.qtde, "Quantidade"));
        nos.push_back(e);
    }
    return nos;
}

TNFeXmlWriter::Nos TNFeXmlWriter::GerarDeduc()
{
    const auto& lista = NFe.cana.deduc;
    if (lista.Count() > 10)
        alertaLimite("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", "10");
    Nos nos;
    for (const auto& d : lista) {
        xmlNode* e = CreateElement("deduc");
        Anexar(e, AddNode(tcStr, "ZC11", "xDed", 1, 60, 1, d.xDed, "Descrição da Dedução"));
        Anexar(e, AddNode(tcDe2, "ZC12", "vDed", 1, 15, 1, d.vDed, "Valor da Dedução"));
        nos.push_back(e);
    }
    return nos;
}

xmlNode* TNFeXmlWriter::GerarInfRespTec()
{
    const auto& r = NFe.infRespTec;
    // The CNPJ alone decides: without it, a filled contact, e-mail or telephone is not written.
    if (r.CNPJ.empty())
        return nullptr;
    xmlNode* no = CreateElement("infRespTec");
    Anexar(no, AddNodeCNPJ("#82", r.CNPJ, 1058, true));
    Anexar(no, AddNode(tcStr, "#083", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada"));
    Anexar(no, AddNode(tcStr, "#084", "email", 6, 60, 1, r.email, "Endereço de E-mail"));
    Anexar(no, AddNode(tcStr, "#085", "fone", 7, 12, 1, r.fone, "Telefone"));
    // The code's id and its token are useful only together, so a zero id or an empty token drops
    // both fields. The hash also takes ChaveNFe, so the access key must be set before this method
    // runs.
    if (IdCSRT != 0 && !CSRT.empty()) {
        Anexar(no, AddNode(tcInt, "#086", "idCSRT", 2, 2, 1, IdCSRT,
                           "Identificador do código de segurança do responsável técnico"));
        Anexar(no, AddNode(tcStr, "#087", "hashCSRT", 28, 28, 1, CalcularHashCSRT(CSRT, ChaveNFe),
                           "Hash do token do código de segurança do responsável técnico"));
    }
    return no;
}

} // namespace nfe
