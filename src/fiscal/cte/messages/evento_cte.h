#pragma once

// A CT-e event (cancellation, correction letter, EPEC, multimodal registration, service in
// disagreement and its cancellation, GTV information, delivery receipt and failure and their
// cancellations): the model the form fills, the per-event reply the web service fills, and the
// eventoCTe writer. The types are one table (code, description, detail group, schema); the writer
// writes the detail of the type by walking its entry.

#include "fiscal/cte/model/conversao_cte.h"
#include "fiscal/dfe/assinatura_xml.h"
#include "fiscal/dfe/colecao_dfe.h"
#include "fiscal/dfe/data_hora.h"
#include "fiscal/dfe/decimal.h"
#include "fiscal/dfe/xml_campos.h"

#include <QDateTime>
#include <QString>
#include <string>

namespace cte {

struct TInfCorrecaoCollectionItem
{
    std::string grupoAlterado, campoAlterado, valorAlterado;
    int nroItemAlterado = 0;
};
struct TInfEspecieCollectionItem
{
    TtpEspecie tpEspecie = teNumerario;
    dfe::Decimal vEspecie;
};
struct TInfRemDest
{
    std::string CNPJCPF, IE, UF, xNome;
};
struct TInfGTVCollectionItem
{
    std::string nDoc, id, serie, subserie;
    dfe::DataHora dEmi;
    int nDV = 0;
    dfe::Decimal qCarga;
    ColecaoDFe<TInfEspecieCollectionItem> infEspecie;
    TInfRemDest rem, dest;
    std::string placa, UF, RNTRC;
};
struct TInfEntregaCollectionItem
{
    std::string chNFe;
};
// The MDF-e an event of the authority names (authorised, cancelled, passage recorded).
struct TMDFe
{
    std::string chMDFe;
    TpcnTpModal modal = mdRodoviario;
    dfe::DataHora dhEmi;
    std::string nProt;
    dfe::DataHora dhRecbto;
};

struct TDetEvento
{
    std::string descEvento, nProt, xJust, xOBS;
    dfe::Decimal vICMS, vICMSST, vTPrest, vCarga;
    Ttoma toma = tmRemetente;
    std::string UF, CNPJCPF, IE;
    TpcnTpModal modal = mdRodoviario;
    std::string UFIni, UFFim;
    dfe::DataHora dhEmi;
    std::string xRegistro, nDoc;
    ColecaoDFe<TInfCorrecaoCollectionItem> infCorrecao;
    ColecaoDFe<TInfGTVCollectionItem> infGTV;
    dfe::DataHora dhEntrega;
    std::string xNome;
    dfe::Decimal latitude, longitude;
    std::string hashEntrega;
    dfe::DataHora dhHashEntrega;
    ColecaoDFe<TInfEntregaCollectionItem> infEntrega;
    std::string nProtCE;
    dfe::DataHora dhTentativaEntrega;
    int nTentativa = 0;
    TtpMotivo tpMotivo = tmNaoEncontrado;
    std::string xJustMotivo, hashTentativaEntrega;
    dfe::DataHora dhHashTentativaEntrega;
    std::string nProtIE;
    // Read from the events the authority records on a CT-e: the MDF-e that carries it, its issuer
    // and the passage through a checkpoint.
    TMDFe MDFe;
    TInfRemDest emitente; // the `emit` group (the word itself is a Qt keyword)
    int cUFTransito = 0, cUnidFiscal = 0;
    std::string xUnidFiscal;
    dfe::DataHora dhPass;
    std::string CPFFunc, xFunc, tpTransm, tpSentido, placa, chMDFe, SegCodBarras;
    // The fixed condition of use of the correction letter, whatever is given.
    void SetxCondUso(const std::string&);
    const std::string& xCondUso() const { return xCondUso_; }

private:
    std::string xCondUso_;
};

// The condition of use every correction letter carries.
const std::string& CondicaoDeUsoCCe();

struct TInfEvento
{
    std::string Id;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    std::string CNPJ;
    int cOrgaoInformado = 0;
    std::string chCTe;
    dfe::DataHora dhEvento;
    TpcnTpEvento tpEvento = evNaoMapeado;
    int nSeqEvento = 0;
    std::string versaoEvento;
    TDetEvento detEvento;

    // The stored authority, else the state of the key.
    int cOrgao() const;
    // The six-digit code of the type (the common table's, for every type).
    std::string TipoEvento() const;
    std::string DescEvento() const;
};

// The reply to one event, as the web service records it on the event it sent.
struct TRetInfEvento
{
    std::string Id;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    std::string verAplic;
    int cOrgao = 0;
    int cStat = 0;
    std::string xMotivo, chCTe;
    TpcnTpEvento tpEvento = evNaoMapeado;
    std::string xEvento;
    int nSeqEvento = 0;
    std::string CNPJDest;
    QDateTime dhRegEvento;
    std::string nProt;
    QString XML, NomeArquivo;
};

struct TInfEventoCollectionItem
{
    TInfEvento InfEvento;
    dfe::Assinatura signature;
    TRetInfEvento RetInfEvento;
};

// One entry per event type: its code, the text of descEvento, the detail group and its schema.
struct TipoEventoCTe
{
    TpcnTpEvento tipo;
    const char* codigo;
    const char* grupo;     // the detail group, as written and as read back; empty: none known
    TSchemaCTe schema;     // schErro: recorded by the authority, never sent (its request has no detail)
    bool ambienteNacional; // sent to RecepcaoEventoAN
};
const TipoEventoCTe* TipoDoEvento(TpcnTpEvento tipo);
const TipoEventoCTe* TipoDoEvento(const std::string& codigo);

// Writes eventoCTe for the first event of the list.
class TEventoCTe : public dfe::XmlCampos
{
public:
    TEventoCTe();
    ColecaoDFe<TInfEventoCollectionItem> Evento;
    std::string Versao = "4.00";
    long long idLote = 0;
    dfe::TZEDiXmlWriterOptions Opcoes;
    std::string Xml;

    // Always true; problems are alerts.
    bool GerarXml();

private:
    xmlNode* gerarInfEvento(TInfEvento& e);
    xmlNode* gerarDetalhe(const TInfEvento& e, const TipoEventoCTe& tipo);
    xmlNode* gerarTomador(const TDetEvento& d);
    xmlNode* gerarIE(const char* id, const std::string& ie, const std::string& uf);
    xmlNode* gerarGTV(const TInfGTVCollectionItem& g);
    void gerarEntregas(xmlNode* pai, const TDetEvento& d);
    std::string comFuso(const dfe::DataHora& d, int cUF) const;
    void invalido(bool sim, const char* id, const char* tag, const char* descricao);
    void limite(std::size_t quantos, std::size_t maximo, const char* tag);
    TVersaoCTe versao_ = ve400;
};

} // namespace cte
