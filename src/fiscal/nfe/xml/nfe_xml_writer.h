#pragma once

// Writes one TNFe as the XML of an NF-e or NFC-e of layout 4.00 (2.00 to 3.10 still honoured where
// the layout changed). Every field goes through the field rule of XmlCampos; broken rules become
// alerts and never stop the generation.

#include "fiscal/dfe/xml_sign_libxml2.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/xml/xml_campos.h"

#include <string>
#include <vector>

namespace nfe {

struct TNFeXmlWriterOptions : TZEDiXmlWriterOptions
{
    bool AjustarTagNro = true;
    bool GerarTagIPIparaNaoTributado = true;
    bool NormatizarMunicipios = false;
    TpcnTagAssinatura GerarTagAssinatura = taSomenteSeAssinada;
    std::string PathArquivoMunicipios;
    bool ValidarInscricoes = false;
    bool ValidarListaServicos = false;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;
    // The official schema the written note is checked against before it leaves the writer (the
    // issuing component names it); a note it refuses gets an alert with the validator's words,
    // so it is never signed without saying why. Empty: no check.
    std::string ArquivoSchema;
};

using ::HerdarNamespaces;

class TNFeXmlWriter : public XmlCampos
{
public:
    explicit TNFeXmlWriter(TNFe& nfe);

    TNFe& NFe;
    TNFeXmlWriterOptions Opcoes;
    bool UsarQuatroDecimais = false;
    TpcnTipoCampo TipoPercentual = tcDe2;
    TpcnTipoCampo TipoValorUnitario = tcDe10;
    std::string ChaveNFe;
    int IdCSRT = 0;
    std::string CSRT;
    bool GerouIBSCBS = false;
    // The older text writer of the portal import (TNFeW) writes through these same rules, with
    // the few sizes, ids, descriptions and conditions of its own that stored TXT and XML files
    // of that writer still carry.
    bool EscritorAnterior = false;

    void GerarXml();

private:
    using Nos = std::vector<xmlNode*>;
    void alertaLimite(const char* id, const char* tag, const char* descricao, const char* limite);
    void ConferirSchema(xmlNode* nota);
    void anexar(xmlNode* pai, const Nos& nos)
    {
        for (auto* n : nos)
            Anexar(pai, n);
    }
    std::string dataHora(const DataHora& d) const;
    struct Local
    {
        std::string UF, xMun;
        int cMun = 0;
    };
    Local AjustarMunicipioUF(int cPais, const std::string& uf, const std::string& xMun, int cMun) const;

    xmlNode* GerarInfNFe();
    xmlNode* GerarProtNFe();
    xmlNode* GerarSignature();
    xmlNode* GerarInfNFeSupl();

    // Identification and references.
    xmlNode* GerarIde();
    Nos GerarIdeNFref();
    xmlNode* GerarRefNFe(const TNFrefCollectionItem& r);
    xmlNode* GerarRefNF(const TRefNF& r);
    xmlNode* GerarRefNFP(const TRefNFP& r);
    xmlNode* GerarRefCTe(const TNFrefCollectionItem& r);
    xmlNode* GerarRefECF(const TRefECF& r);
    xmlNode* GerarCompraGov();
    xmlNode* GerarPagAntecipado();

    // Parties and places.
    xmlNode* GerarEmit();
    xmlNode* GerarEnderEmit();
    xmlNode* GerarAvulsa();
    xmlNode* GerarDest();
    xmlNode* GerarEnderDest(std::string& ufEscrita);
    xmlNode* GerarRetirada() { return GerarLocal(NFe.Retirada, true); }
    xmlNode* GerarEntrega() { return GerarLocal(NFe.Entrega, false); }
    xmlNode* GerarLocal(const TLocal& l, bool retirada);
    Nos GerarAutXML();
    xmlNode* GerarAgropecuario();
    xmlNode* GerarDefensivo(const TdefensivoCollectionItem& d);

    // Items and products.
    Nos GerarDet();
    xmlNode* GerarProd(int i);
    Nos GerarNVE(int i);
    Nos GerarCredPresumido(int i);
    xmlNode* GerarObsItem(int i);
    xmlNode* GerarObsItemCont(int i);
    xmlNode* GerarObsItemFisco(int i);
    xmlNode* GerarObservacaoItem(const TobsItem& o, const char* tag, const char* idCampo,
                                 const char* idTexto);
    // The alert of an observation's field name (`xCampo`, trimmed), measured in characters as the
    // schema measures it: an accented letter takes two bytes of the text.
    void AlertarNomeDoCampo(const char* idCampo, const std::string& campo);
    xmlNode* GerarDFeReferenciado(const TDFeReferenciado& d);
    xmlNode* GerarVeicProd(int i);
    Nos GerarMed(int i);
    Nos GerarArma(int i);
    xmlNode* GerarComb(int i);
    xmlNode* GerarCIDE(int i);
    xmlNode* GerarEncerrante(int i);
    Nos GerarOrigComb(int i);
    xmlNode* GerarICMSComb(int i);
    xmlNode* GerarICMSInter(int i);
    xmlNode* GerarICMSCons(int i);
    Nos GerarDI(int i);
    Nos GerarAdi(int i, int j);
    Nos GerarDetExport(int i);
    Nos GerarRastro(int i);

    // Taxes of an item.
    xmlNode* GerarDetImposto(int i);
    xmlNode* GerarDetImpostoICMS(int i);
    xmlNode* GerarDetImpostoIPI(int i);
    xmlNode* GerarDetImpostoII(int i);
    xmlNode* GerarDetImpostoPIS(int i);
    xmlNode* GerarDetImpostoPISST(int i);
    xmlNode* GerarDetImpostoCOFINS(int i);
    xmlNode* GerarDetImpostoCOFINSST(int i);
    xmlNode* GerarDetImpostoISSQN(int i);
    xmlNode* GerarDetImpostoICMSUFDest(int i);
    xmlNode* GerarDetImpostoDevol(int i);
    xmlNode* GerarDetImpostoIS(int i);
    xmlNode* GerarDetImpostoIBSCBS(int i);

    // Totals, transport, payment and the closing groups.
    xmlNode* GerarTotal();
    xmlNode* GerarICMSTot();
    xmlNode* GerarISSQNtot();
    xmlNode* GerarRetTrib();
    xmlNode* GerarISTot();
    xmlNode* GerarIBSCBSTot();
    xmlNode* GerarTransp();
    xmlNode* GerarTranspTransporta();
    xmlNode* GerarTranspRetTransp();
    xmlNode* GerarTranspVeicTransp();
    Nos GerarTranspReboque();
    Nos GerarTranspVol();
    Nos GerarTranspVolLacres(int volume);
    xmlNode* GerarVeiculo(const char* tag, const std::string& placa, const std::string& uf,
                          const std::string& rntc, const char* idPlaca, const char* idUF, const char* idRNTC);
    xmlNode* GerarCobr();
    xmlNode* GerarCobrFat();
    Nos GerarCobrDup();
    Nos GerarPag();
    xmlNode* GerarInfIntermed();
    xmlNode* GerarInfAdic();
    Nos GerarInfAdicObsCont();
    Nos GerarInfAdicObsFisco();
    Nos GerarInfAdicProcRef();
    template <class Lista>
    Nos GerarObservacoes(const Lista& lista, const char* tag, const char* idLimite, const char* descLimite,
                         const char* idCampo, const char* idTexto);
    xmlNode* GerarExporta();
    xmlNode* GerarCompra();
    xmlNode* GerarCana();
    Nos GerarForDia();
    Nos GerarDeduc();
    xmlNode* GerarInfRespTec();
};

} // namespace nfe
