#include "fiscal/nfe/xml/grupos_nfe.h"
#include "fiscal/nfe/xml/nfe_xml_writer.h"
#include "fiscal/nfe/xml/validacoes.h"

namespace nfe {

xmlNode* TNFeXmlWriter::GerarDetImpostoIPI(int i)
{
    auto& ipi = NFe.Det[static_cast<size_t>(i)].Imposto.IPI;
    if (NFe.Ide.mod != 55)
        return nullptr;
    const bool tributado = ipi.CST == ipi00 || ipi.CST == ipi49 || ipi.CST == ipi50 || ipi.CST == ipi99;
    if (!tributado && !Opcoes.GerarTagIPIparaNaoTributado)
        return nullptr;
    if (ipi.cEnq.empty() && ipi.CST == ipi00 && ipi.vBC.zero() && ipi.qUnid.zero() && ipi.vUnid.zero() &&
        ipi.pIPI.zero() && ipi.vIPI.zero())
        return nullptr;
    const int tamPct = UsarQuatroDecimais ? 7 : 5;
    xmlNode* no = CreateElement("IPI");
    if (NFe.infNFe.versao < 4.0)
        Anexar(no, AddNode(tcStr, "O02", "clEnq", 1, 5, 0, ipi.clEnq,
                           "Classe de enquadramento do IPI para Cigarros e Bebidas"));
    Anexar(no, AddNode(tcStr, "O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd,
                       "CNPJ do produtor da mercadoria, quando diferente do emitente"));
    Anexar(no, AddNode(tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo"));
    Anexar(no, AddNode(tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle"));
    if (ipi.cEnq.empty())
        ipi.cEnq = "999";
    Anexar(no, AddNode(tcStr, "O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI"));
    if (tributado) {
        const bool aliquota = (ipi.vBC + ipi.pIPI).positivo();
        const bool quantidade = (ipi.qUnid + ipi.vUnid).positivo();
        if (aliquota && quantidade)
            wAlerta("O07", "IPITrib",
                    "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>",
                    "IPI Tributável");
        xmlNode* trib = CreateElement("IPITrib");
        Anexar(trib,
               AddNode(tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), "Código da situação tributária "));
        if (quantidade) {
            Anexar(trib,
                   AddNode(tcDe4, "O11", "qUnid", 1, 16, 1, ipi.qUnid,
                           "Quantidade total na unidade padrão para tributação (somente para os produtos "
                           "tributados por unidade)"));
            Anexar(trib, AddNode(tcDe4, "O12", "vUnid", 1, 15, 1, ipi.vUnid, "Valor por Unidade Tributável"));
        } else {
            Anexar(trib, AddNode(tcDe2, "O10", "vBC", 1, 15, 1, ipi.vBC, "Valor da BC do ICMS"));
            Anexar(trib, AddNode(TipoPercentual, "O13", "pIPI", 1, tamPct, 1, ipi.pIPI, "Alíquota do IPI"));
        }
        Anexar(trib, AddNode(tcDe2, "O14", "vIPI", 1, 15, 1, ipi.vIPI,
                             "Valor do Imposto sobre Produtos Industrializados"));
        Anexar(no, trib);
    } else {
        xmlNode* nt = CreateElement("IPINT");
        Anexar(nt,
               AddNode(tcStr, "O09", "CST", 2, 2, 1, CSTIPIToStr(ipi.CST), "Código da situação tributária "));
        Anexar(no, nt);
    }
    return no;
}

xmlNode* TNFeXmlWriter::GerarDetImpostoII(int i)
{
    const auto& item = NFe.Det[static_cast<size_t>(i)];
    const auto& ii = item.Imposto.II;
    // Written with values, or on an import (CFOP 3xxx) even without them.
    if (!ii.vBC.positivo() && !ii.vDespAdu.positivo() && !ii.vII.positivo() && !ii.vIOF.positivo() &&
        (item.Prod.CFOP.empty() || item.Prod.CFOP[0] != '3'))
        return nullptr;
    return GrupoII().Escrever(*this, ii);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoPIS(int i)
{
    return GrupoPIS().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.PIS);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoCOFINS(int i)
{
    return GrupoCOFINS().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.COFINS);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoPISST(int i)
{
    return GrupoPISST().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.PISST);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoCOFINSST(int i)
{
    return GrupoCOFINSST().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.COFINSST);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoISSQN(int i)
{
    const auto& s = NFe.Det[static_cast<size_t>(i)].Imposto.ISSQN;
    const double versao = NFe.infNFe.versao;
    if (!s.vBC.positivo() && !s.vAliq.positivo() && !s.vISSQN.positivo() && s.cMunFG <= 0 &&
        s.cListServ.empty())
        return nullptr;
    const bool v310 = versao >= 3.10 - 1e-9;
    xmlNode* no = CreateElement("ISSQN");
    Anexar(no, AddNode(tcDe2, "U02", "vBC", 1, 15, 1, s.vBC, "Valor da Base de Cálculo do ISSQN"));
    Anexar(no,
           AddNode(TipoPercentual, "U03", "vAliq", 1, UsarQuatroDecimais ? 7 : 5, 1, s.vAliq, "Alíquota"));
    Anexar(no, AddNode(tcDe2, "U04", "vISSQN", 1, 15, 1, s.vISSQN,
                       "Valor do Imposto sobre Serviço de Qualquer Natureza"));
    Anexar(no, AddNode(tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Código do Município FG"));
    if (!ValidarMunicipio(s.cMunFG))
        wAlerta("U05", "cMunFG", "Conteúdo inválido", "Código do Município FG");
    Anexar(no, AddNode(tcStr, "U06", "cListServ", v310 ? 5 : 3, v310 ? 5 : 4, 1, s.cListServ,
                       "Lista Prestação de Serviços"));
    if (Opcoes.ValidarListaServicos && !s.cListServ.empty()) {
        const std::string codigo =
            v310 ? s.cListServ.substr(0, 2) + (s.cListServ.size() >= 5 ? s.cListServ.substr(3, 2) : "")
                 : s.cListServ;
        const std::string digitos = SomenteNumeros(codigo);
        const int numero = digitos == codigo && !digitos.empty() ? std::stoi(digitos) : 0;
        if (!ValidarListaServicos(numero))
            wAlerta("U06", "cListServ", "Conteúdo inválido", "Lista Prestação de Serviços");
    }
    if (versao >= 2.0 && versao < 3.0)
        Anexar(no, AddNode(tcStr, "U07", "cSitTrib", 1, 1, 1, ISSQNcSitTribToStr(s.cSitTrib),
                           "Código de Tributação do ISSQN"));
    if (v310) {
        Anexar(no, AddNode(tcDe2, "U07", "vDeducao", 1, 15, 0, s.vDeducao, "Valor da Dedução"));
        Anexar(no, AddNode(tcDe2, "U08", "vOutro", 1, 15, 0, s.vOutro, "Valor Outras Deduções"));
        Anexar(no, AddNode(tcDe2, "U09", "vDescIncond", 1, 15, 0, s.vDescIncond,
                           "Valor Desconto Incondicionado"));
        Anexar(no, AddNode(tcDe2, "U10", "vDescCond", 1, 15, 0, s.vDescCond, "Valor Desconto Condicionado"));
        Anexar(no, AddNode(tcDe2, "U12", "vISSRet", 1, 15, 0, s.vISSRet, "Valor Retenção ISS"));
        Anexar(no, AddNode(tcStr, "U13", "indISS", 1, 1, 1, indISSToStr(s.indISS),
                           "Indicador da Exigibilidade do ISS"));
        Anexar(no, AddNode(tcStr, "U14", "cServico", 1, 20, 0, s.cServico, "Código do Serviço"));
        Anexar(no, AddNode(tcInt, "U15", "cMun", 1, 7, 0, s.cMun, "Código IBGE do município"));
        Anexar(no, AddNode(tcInt, "U16", "cPais", 1, 4, 0, s.cPais, "Código do País"));
        Anexar(no, AddNode(tcStr, "U17", "nProcesso", 1, 30, 0, s.nProcesso, "Número do Processo"));
        Anexar(no, AddNode(tcStr, "U18", "indIncentivo", 1, 1, 1, indIncentivoToStr(s.indIncentivo),
                           "Indicador de Incentivo Fiscal"));
    }
    return no;
}

xmlNode* TNFeXmlWriter::GerarICMSUFDest(int i)
{
    return GrupoICMSUFDest().Escrever(*this, NFe.Det[static_cast<size_t>(i)].Imposto.ICMSUFDest);
}

xmlNode* TNFeXmlWriter::GerarDetImpostoDevol(int i)
{
    const auto& item = NFe.Det[static_cast<size_t>(i)];
    xmlNode* no = CreateElement("impostoDevol");
    Anexar(no, AddNode(tcDe2, "U51", "pDevol", 1, 5, 1, item.pDevol, "Percentual da Mercadoria Devolvida"));
    xmlNode* ipi = CreateElement("IPI");
    Anexar(ipi, AddNode(tcDe2, "U61", "vIPIDevol", 1, 15, 1, item.vIPIDevol, "Valor do IPI Devolvido"));
    Anexar(no, ipi);
    return no;
}

} // namespace nfe
