#pragma once

// The events of a manifest: the request (eventoMDFe: the common head, the detail of its kind,
// signed by the service), the answer (retEventoMDFe) and the processed event (procEventoMDFe).
// The kinds are data: one entry per event type with its code, detail element, detail schema and
// the description of its detail group, walked by one writer and one reader.

#include "fiscal/mdfe/model/mdfe.h"
#include "fiscal/mdfe/xml/campos_mdfe.h"

#include <vector>

namespace mdfe {

struct TInfDocCollectionItem
{
    int cMunDescarga = 0;
    QString xMunDescarga, chNFe;
};

struct TInfViagens
{
    int qtdViagens = 0, nroViagem = 0;
};

struct TDetEvento
{
    QString descEvento; // as read; the writer writes the kind's own
    QString nProt;
    QDateTime dtEnc;
    int cUF = 0, cMun = 0;
    QString xJust;
    QString xNome, CPF; // the driver
    int cMunCarrega = 0;
    QString xMunCarrega;
    ColecaoDFe<TInfDocCollectionItem> infDoc;
    TInfViagens infViagens;
    ColecaoDFe<TinfPagCollectionItem> infPag;
    TIndicador indEncPorTerceiro = tiNao;
};

struct TInfEvento
{
    QString Id;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString CNPJ; // or CPF; empty: the key's
    int cOrgao = 0;
    QString chMDFe;
    QDateTime dhEvento;
    TpcnTpEvento tpEvento = evNaoMapeado;
    int nSeqEvento = 0;
    QString versaoEvento;
    TDetEvento detEvento;

    // The receiving authority: its own, else the state of the key.
    int GetcOrgao() const;
    // The six digits of the type; empty when it has none.
    QString GetTipoEvento() const;
    QString GetDescEvento() const;
};

struct TRetInfEvento
{
    QString Id;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cOrgao = 0, cStat = 0;
    QString xMotivo, chMDFe;
    TpcnTpEvento tpEvento = evNaoMapeado;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest, emailDest;
    QDateTime dhRegEvento;
    QString nProt;
    QString XML;
    QString NomeArquivo;
};

struct TInfEventoCollectionItem
{
    TInfEvento InfEvento;
    TSignature signature;
    TRetInfEvento RetInfEvento;
};

// One kind of event: its member and code, the detail element, the schema of the detail and its
// description (none for the kinds without detail).
struct TipoEventoMDFe
{
    TpcnTpEvento tipo;
    const char* codigo;
    const char* detalhe;
    TSchemaMDFe schema;
    const GrupoMDFe<TDetEvento>* grupo;
};
const std::vector<TipoEventoMDFe>& TiposEventoMDFe();
// The entry of a type, or none.
const TipoEventoMDFe* TipoEventoMDFePorTipo(TpcnTpEvento tipo);

class TEventoMDFe : public TMDFeCampos
{
public:
    ColecaoDFe<TInfEventoCollectionItem> Evento;
    qint64 idLote = 0;
    QString Versao = QStringLiteral("3.00");
    QString Xml;

    // Writes the request of the first event of the list (only one goes per request) into the
    // writer's tree, and its text into Xml; stores the id it forms in that event.
    bool GerarXml() override;

private:
    xmlNode* gerarInfEvento(TInfEvento& e);
};

class TRetEventoMDFe
{
public:
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    int cStat = 0;
    QString xMotivo;
    struct Item
    {
        TRetInfEvento RetInfEvento;
    };
    ColecaoDFe<Item> retInfEvento;
    TInfEvento InfEvento; // the event sent, when the answer carries it
    TSignature signature;
    QString XML;
    QString XmlRetorno;
    // Why the last reading failed (a code the tables do not know is named with its element).
    QString Erro;

    // Reads an answer (retEventoMDFe), a processed event (procEventoMDFe) or a bare event: false
    // for an empty text or a failed reading, never raises.
    bool LerXml();
};

// Reads an event's infEvento element into `e`.
void LerInfEvento(xmlNode* inf, TInfEvento& e);

} // namespace mdfe
