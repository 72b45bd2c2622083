#pragma once

// One NF-e (model 55) or NFC-e (model 65) of layout 4.00 in memory: a tree of plain parts, one per
// group of the layout, and one owning list per repeated group. Every part exists from the moment
// the model is created, so readers, writers and screens reach any part without testing for it.

#include "fiscal/dfe/assinatura_xml.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/nfe/model/colecao.h"
#include "fiscal/nfe/model/nfe_ide.h"
#include "fiscal/nfe/model/nfe_imposto.h"
#include "fiscal/nfe/model/nfe_infadic.h"
#include "fiscal/nfe/model/nfe_partes.h"
#include "fiscal/nfe/model/nfe_prod.h"
#include "fiscal/nfe/model/nfe_total.h"
#include "fiscal/nfe/model/nfe_transp_pag.h"

#include <string>

namespace nfe {

struct TinfNFe
{
    std::string Id;
    double versao = 0; // 2.00, 3.00, 3.10 or 4.00: compared, never written as a value of the note
};

struct TinfNFeSupl
{
    std::string qrCode, urlChave;
};

// The XML signature values of the note.
using TSignature = dfe::Assinatura;

// The authorisation protocol of the note, and the builder of the distribution document (nfeProc:
// the signed note followed by its protocol).
struct TProcNFe
{
    TGerador Gerador; // holds the built document, its alerts and the options
    std::string ArquivoNFe, ArquivoRetornoRecibo, ArquivoRetornoSituacao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic, chNFe;
    DataHora dhRecbto;
    std::string nProt, digVal;
    int cStat = 0;
    std::string xMotivo, versao;
    int cMsg = 0;
    std::string xMsg;
    std::string TextoNFe, TextoProtocolo;

    // Builds the document in the generator from TextoNFe and TextoProtocolo, or, when both are
    // empty, from the files and the fields; true when no alert was raised.
    bool GerarXML();
};

struct TobsItem
{
    std::string xCampo, xTexto;
};

struct TDFeReferenciado
{
    std::string chaveAcesso;
    int nItem = 0;
};

struct TDetCollectionItem
{
    TProd Prod;
    TImposto Imposto;
    Decimal pDevol, vIPIDevol;
    std::string infAdProd;
    TobsItem obsCont, obsFisco;
    Decimal vItem;
    TDFeReferenciado DFeReferenciado;
};

class TNFe
{
public:
    TinfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    Colecao<TautXMLCollectionItem> autXML;
    Colecao<TDetCollectionItem> Det;
    TTotal Total;
    TCobr Cobr;
    TpagCollection pag;
    TTransp Transp;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    Tcana cana;
    TinfNFeSupl infNFeSupl;
    TSignature Signature;
    TProcNFe procNFe;
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;

    // Back to the state of a new model.
    void Limpar() { *this = TNFe(); }
};

// The document list keeps one of each per note; neither imports nor exports anything.
class TNFeIniReader
{
public:
    explicit TNFeIniReader(TNFe& nfe) : NFe(nfe) {}
    TNFe& NFe;
};
class TNFeIniWriter
{
public:
    explicit TNFeIniWriter(TNFe& nfe) : NFe(nfe) {}
    TNFe& NFe;
};

} // namespace nfe
