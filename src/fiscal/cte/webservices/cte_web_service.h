#pragma once

// What every CT-e service call shares on top of the common call: the activity code the component
// shows while it runs, the address from the services table (by kind, state or contingency
// authoriser, environment and layout version), the SOAP header of the older layouts (none in
// 4.00), a request that does not parse is never sent, and a protocol attached to its document
// as the processed CT-e.

#include "fiscal/cte/model/conversao_cte.h"
#include "fiscal/dfe/web_service.h"

#include <QDateTime>

class TZEDiCTe;
class TConfiguracoesCTe;
class Conhecimento;
class TConhecimentos;

namespace cte {
struct TProcCTe;
}

class TCTeWebService : public TDFeWebService
{
public:
    explicit TCTeWebService(TZEDiCTe& componente);

    unsigned char Status = 0;
    QString Layout = QStringLiteral("CTeStatusServico");
    // What every reply of the authority says, read by each service; the environment and the state
    // start as the settings'.
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;

    void Clear() override;
    void InicializarServico() override;
    void FinalizarServico() override;
    void DefinirURL() override;
    void EnviarDados() override;
    QString GerarVersaoDadosSoap() override;

protected:
    // What a service's Clear names: its activity code, its service in the table and the names of
    // its saved request and reply.
    void Identificar(unsigned char status, const char* layout, const char* envio, const char* resposta);
    TConfiguracoesCTe& Cfg() const;
    bool VersaoQuatro() const;
    // No SOAP header in 4.00; the older layouts carry the state and the version.
    void RegraCabecalho();
    // The address of `servico` for a model prefix and UF key of the table.
    void LerEndereco(const QString& prefixo, const QString& ufChave, TpcnTipoAmbiente ambiente,
                     const QString& servico, double versao);
    // The endpoint of a call about the loaded documents: the first document's kind and state, or
    // the settings' without documents; a document of another environment is refused.
    void LerEnderecoDosDocumentos(const TConhecimentos& docs, const QString& servico, cte::TVersaoCTe versao);
    // "SVC-RS" or "SVC-SP" under their emission forms, else the state's abbreviation.
    QString UFContingencia(int cUF) const;
    // Throws when the protocol's DigestValue is not the one of the document signed (letter case
    // ignored with `compararCaixa`); nothing to compare when either is empty.
    void ConferirDigest(const Conhecimento& doc, const std::string& digestProtocolo,
                        bool compararCaixa) const;
    // Joins the document and its protocol into the processed CT-e, after the DigestValue check
    // (letter case ignored with `compararCaixa`), and saves it as the settings ask. Throws, the
    // document left as it was, when the digests differ or the processed CT-e cannot be built.
    void AnexarProtocolo(Conhecimento& doc, const cte::TProcCTe& prot, const QString& xmlProt,
                         TpcnTipoAmbiente tpAmb, const QString& verAplic, bool compararCaixa = false);

    // The reply's common values into the service, and its reason as the message.
    template <class Resposta> void LerCabecalho(const Resposta& r) { CopiarCabecalhoDaResposta(*this, r); }

    TZEDiCTe& CTe_;
};

// The model prefix of a kind and of a key's model digits.
QString PrefixoDoModelo(int modelo, bool simplificado = false);

// An event's file name from its Id: an Id of the layout's form without its "ID" in front (the key
// within keeps the letters of an alphanumeric CNPJ), any other text its digits only; empty when
// nothing is left. Only letters and digits, so a name taken from a reply stays inside its folder.
QString NomeDoEvento(const QString& id);

class TCTeStatusServico : public TCTeWebService
{
public:
    explicit TCTeStatusServico(TZEDiCTe& componente);
    QString NomeClasse() const override { return QStringLiteral("TCTeStatusServico"); }

    QDateTime dhRecbto;
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;

    void Clear() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;
};
