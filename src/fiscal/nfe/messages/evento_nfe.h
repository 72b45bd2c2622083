#pragma once

// The NF-e and NFC-e events in memory and the writer of their batch (envEvento).
//
// An event is three parts: what is sent (TInfEvento: the common head of every fiscal document's
// event, and the detail of its type, TDetEvento), its signature, and what the authority answered
// (TRetInfEvento). The types are data: one entry per type (code, description, schema of its
// detail, the writer of its detail) walked by one writer, so a new type is a new entry. The CT-e
// and MDF-e events follow the same shape with their own key tag and their own table of types.

#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/nfe/model/colecao.h"
#include "fiscal/nfe/model/conversao_nfe.h"
#include "fiscal/nfe/model/data_hora.h"
#include "fiscal/nfe/model/decimal.h"
#include "fiscal/nfe/model/nfe.h"
#include "fiscal/nfe/xml/xml_campos.h"

#include <string>

namespace nfe {

struct TDestinatario
{
    std::string UF, CNPJCPF, idEstrangeiro, IE;
};

struct TitemPedidoCollectionItem
{
    int numItem = 0;
    Decimal qtdeItem;
};

struct TautXMLEventoItem
{
    std::string CNPJCPF;
};

struct TdetPagEventoItem
{
    TpcnIndicadorPagamento indPag = ipNenhum;
    TtPag tPag = fpDinheiro;
    std::string xPag;
    Decimal vPag;
    DataHora dPag;
    std::string CNPJPag, UFPag, CNPJIF;
    TtBand tBand = bcNenhum;
    std::string cAut, CNPJReceb, UFReceb;
};

struct TRetchNFePendCollectionItem
{
    std::string chNFePend;
};

// The standard conditions of use of the correction letter.
extern const char* const kCondicaoUsoCCe;

class TDetEvento
{
public:
    std::string descEvento, xCorrecao;
    // An empty text stands for the standard conditions of use.
    const std::string& xCondUso() const;
    void setxCondUso(const std::string& texto) { xCondUso_ = texto; }
    std::string nProt, xJust;
    int cOrgaoAutor = 0;
    TtpAutor tpAutor = tau1;
    std::string verAplic;
    DataHora dhEmi;
    TpcnTpNF tpNF = tnSaida;
    std::string IE;
    TDestinatario dest;
    Decimal vNF, vICMS, vST;
    Colecao<TitemPedidoCollectionItem> itemPedido;
    std::string idPedidoCancelado, chNFeRef;
    DataHora dhEntrega;
    std::string nDoc, xNome;
    double latGPS = 0, longGPS = 0;
    std::string hashComprovante;
    DataHora dhHashComprovante;
    std::string nProtEvento;
    Colecao<TautXMLEventoItem> autXML;
    TtpAutorizacao tpAutorizacao = tazNenhum;
    DataHora dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = tmRecebedorNaoEncontrado;
    std::string xJustMotivo, hashTentativaEntrega;
    DataHora dhHashTentativaEntrega;
    std::string UF;
    Colecao<TdetPagEventoItem> detPag;

private:
    std::string xCondUso_;
};

class TInfEvento
{
public:
    std::string Id;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    std::string CNPJ; // the author's CNPJ or CPF
    int cOrgao = 0;
    std::string chNFe;
    DataHora dhEvento;
    TpcnTpEvento tpEvento = evNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEvento detEvento;

    // The receiving authority: cOrgao, or the state of the key when it is 0.
    int GetcOrgao() const;
    std::string GetDescEvento() const;
    // The six-digit code; empty for an unmapped type.
    std::string GetTipoEvento() const;
};

struct TRetInfEvento
{
    std::string Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cOrgao = 0, cStat = 0;
    std::string xMotivo, chNFe;
    TpcnTpEvento tpEvento = evNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest, emailDest;
    int cOrgaoAutor = 0;
    DataHora dhRegEvento;
    std::string nProt;
    Colecao<TRetchNFePendCollectionItem> chNFePend;
    // The answer's infEvento, replaced by the whole processed event once it is registered.
    std::string XML;
    // The file the processed event was saved to.
    std::string NomeArquivo;
};

struct TInfEventoCollectionItem
{
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
};

using TInfEventoCollection = Colecao<TInfEventoCollectionItem>;

class TEventoNFe;

// One event type of the NF-e: its code, description, the schema its detail is checked against
// and the writer of its detail (none: the type carries no detEvento).
struct TipoEventoNFe
{
    TpcnTpEvento tipo;
    const char* codigo;
    const char* descricao;
    TSchemaNFe schema;
    void (*detalhe)(TEventoNFe& w, xmlNode* det, const TInfEvento& e);
};

// The entry of a type; none for a type the NF-e does not send.
const TipoEventoNFe* TipoDoEventoNFe(TpcnTpEvento tipo);
// The description that descEvento carries ("Cancelamento"); empty for a type without one.
std::string DescricaoEventoNFe(TpcnTpEvento tipo);
// The type of an NF-e event code ("110112" is the cancellation by substitution).
TpcnTpEvento TipoEventoNFeDoCodigo(const std::string& codigo);

// Writes a batch of events. Problems become alerts; every event is written all the same.
class TEventoNFe : public XmlCampos
{
public:
    TEventoNFe() : XmlCampos(opcoes_) {}

    long long idLote = 0;
    TInfEventoCollection Evento;
    std::string Versao = "1.00";
    std::string Xml;

    TZEDiXmlWriterOptions& Opcoes() { return opcoes_; }
    // Always true: alerts go to the alert list.
    bool GerarXml();

    // Field helpers of the detail writers.
    std::string DataHoraUF(const DataHora& d, int cUF) const;
    xmlNode* Decimal6(const char* id, const char* tag, int maximo, double valor);

private:
    xmlNode* gerarEvento(TInfEventoCollectionItem& item);
    TZEDiXmlWriterOptions opcoes_;
};

} // namespace nfe
