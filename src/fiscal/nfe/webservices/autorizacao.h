#pragma once

// The services that take a signed NF-e or NFC-e to its authorisation: the status of the
// authoriser, the batch sending (synchronous: the answer carries the protocol; asynchronous: a
// receipt number), the polling of a receipt that writes each protocol into its note, and a single
// query of a receipt that leaves the notes alone.

#include "fiscal/dfe/messages/recibo.h"
#include "fiscal/dfe/messages/retorno_envio.h"
#include "fiscal/nfe/messages/consulta_situacao.h"
#include "fiscal/nfe/webservices/nfe_web_service.h"

#include <memory>

class TNotasFiscais;
class NotaFiscal;

class TNFeStatusServico : public TNFeWebService
{
public:
    explicit TNFeStatusServico(TZEDiNFe& componente);
    QString NomeClasse() const override { return QStringLiteral("TNFeStatusServico"); }

    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QDateTime dhRecbto;
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;
    // The host that names the virtual authoriser of Rio Grande do Sul in its address: its clock
    // answers in its own state's time.
    QString HostSVRS = QStringLiteral("svrs.rs.gov.br");

    void Clear() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;
};

class TNFeRecepcao : public TNFeWebService
{
public:
    TNFeRecepcao(TZEDiNFe& componente, TNotasFiscais& notas);
    QString NomeClasse() const override { return QStringLiteral("TNFeRecepcao"); }

    QString Lote;
    bool Sincrono = false;
    bool Zipado = false;
    QString Recibo, Protocolo;
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    QDateTime dhRecbto;
    int tMed = 0;
    nfe::TpcnVersaoDF VersaoDF = nfe::ve400;

    void Clear() override;
    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override;

protected:
    nfe::TpcnVersaoDF VersaoDaChamada() const override { return VersaoDF; }

private:
    TNotasFiscais& notas_;
    std::unique_ptr<TRetConsSitNFe> retornoSincrono_;
    std::unique_ptr<TretEnvDFe> retorno_;
    nfe::TpcnModeloDF modelo_ = nfe::moNFe;
    int cUFNota_ = 0;
};

// What the receipt query and the receipt polling share: the address of the batch's layout, the
// request of one receipt and the reading of its answer.
class TNFeConsultaRecibo : public TNFeWebService
{
public:
    TNFeConsultaRecibo(TZEDiNFe& componente, TNotasFiscais& notas);

    QString Recibo;
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    int cUF = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    nfe::TpcnVersaoDF VersaoDF = nfe::ve400;
    TRetConsReciDFe& Retorno() { return *retorno_; }

    void InicializarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirDadosIntegrador() override;

protected:
    nfe::TpcnVersaoDF VersaoDaChamada() const override { return VersaoDF; }
    // The outputs emptied and a new answer reader.
    void LimparRetorno();
    // The answer read and its values copied.
    void LerResposta();
    QString LogDoRecibo(bool comMensagem);
    TNotasFiscais& notas_;
    std::unique_ptr<TRetConsReciDFe> retorno_;
};

// Polls a receipt until its batch is processed (the thread waits between queries through the
// program's clock) and writes each protocol into its note.
class TNFeRetRecepcao : public TNFeConsultaRecibo
{
public:
    TNFeRetRecepcao(TZEDiNFe& componente, TNotasFiscais& notas);
    QString NomeClasse() const override { return QStringLiteral("TNFeRetRecepcao"); }

    QString Protocolo, ChaveNFe;

    void Clear() override;
    bool TratarResposta() override;
    void FinalizarServico() override;
    QString GerarMsgLog() override { return LogDoRecibo(true); }
    QString GerarPrefixoArquivo() override { return Recibo.trimmed(); }
    bool Executar() override;

private:
    bool tratarFinal();
};

// One query of a receipt; the notes are left alone.
class TNFeRecibo : public TNFeConsultaRecibo
{
public:
    TNFeRecibo(TZEDiNFe& componente, TNotasFiscais& notas);
    QString NomeClasse() const override { return QStringLiteral("TNFeRecibo"); }

    void Clear() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override { return LogDoRecibo(false); }
};

// The protocol values written into a note.
struct ProtocoloDaNota
{
    TpcnTipoAmbiente tpAmb = taProducao;
    QString verAplic, chNFe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XmlProtocolo;
};

// Writes a protocol into a note: checks the digest, fills the note's protocol part and, for an
// authorising protocol, builds and saves the processed document.
void GravarProtocoloNaNota(TZEDiNFe& componente, NotaFiscal& nota, const ProtocoloDaNota& p,
                           const QString& versao);
// The processed document's builder takes the settings' writer options: alert template, accent
// and blank removal, indentation, line break and time zone.
void OpcoesDoProcessado(const TConfiguracoesNFe& cfg, nfe::TProcNFe& processado);
// Saves a note's XML over its own file when it has one, then under its default name when that
// differs, as the settings ask.
void SalvarNotaProcessada(TZEDiNFe& componente, NotaFiscal& nota);
