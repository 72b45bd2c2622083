#pragma once

// The authorities' MDF-e services, one object each on the common call template: status,
// synchronous reception, receipt, protocol query, events, the query of manifests not closed,
// DF-e distribution and a generic call; and TWebServicesMDFe, which owns them and chains a sending.

#include "fiscal/dfe/messages/distribuicao.h"
#include "fiscal/dfe/web_service.h"
#include "fiscal/mdfe/messages/consultas_mdfe.h"
#include "fiscal/mdfe/messages/evento_mdfe.h"

#include <QDateTime>
#include <QStringList>
#include <memory>

class TZEDiMDFe;
class TConfiguracoesMDFe;

// The values every answer of the authority carries, kept by the service that asked.
struct CabecalhoRespostaMDFe
{
    QString versao;
    TpcnTipoAmbiente tpAmb = taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;

    void LimparCabecalho() { *this = CabecalhoRespostaMDFe(); }
    template <class Resposta> void CopiarCabecalho(const Resposta& r)
    {
        versao = r.versao;
        tpAmb = r.tpAmb;
        verAplic = r.verAplic;
        cStat = r.cStat;
        xMotivo = r.xMotivo;
        cUF = r.cUF;
    }
    // The lines every summary of the log starts with, the state's among them when asked.
    QString LinhasDoCabecalho(bool comUF = true) const;
};

// The summary of a call: each format filled with its value, one per line.
QString LinhasDoLogMDFe(std::initializer_list<std::pair<const char*, QString>> valores);
// What a call that never got its answer says: the service is down.
QString FalhaDoServicoMDFe(const char* servico);

class TMDFeWebService : public TDFeWebService
{
public:
    TMDFeWebService(TZEDiMDFe& componente, unsigned char status, mdfe::TLayOutMDFe layout, const char* wsdl,
                    const char* metodo, const char* sufixoEnvio, const char* sufixoResposta);

    unsigned char Status;
    mdfe::TLayOutMDFe Layout;

    void Clear() override;
    void InicializarServico() override;
    void FinalizarServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    QString GerarVersaoDadosSoap() override;
    QString GerarUFSoap() override;

protected:
    // The state, environment and layout version of the call: the settings', unless the service
    // takes them from what it sends.
    virtual QString UFDaChamada() const;
    virtual TpcnTipoAmbiente AmbienteDaChamada() const;
    virtual double VersaoDaChamada() const;
    TConfiguracoesMDFe& Cfg() const;
    TZEDiMDFe& MDFe_;

private:
    QString wsdl_, metodo_;
    QString ufSoap_;
};

class TMDFeStatusServico : public TMDFeWebService, public CabecalhoRespostaMDFe
{
public:
    explicit TMDFeStatusServico(TZEDiMDFe& c);
    QDateTime dhRecbto;
    int TMed = 0;
    QDateTime dhRetorno;
    QString xObs;

    void Clear() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;
};

class TMDFeRecepcao : public TMDFeWebService, public CabecalhoRespostaMDFe
{
public:
    explicit TMDFeRecepcao(TZEDiMDFe& c);
    QString Lote;
    bool Sincrono = true;
    QDateTime dhRecbto;
    QString Protocolo, Recibo;
    std::unique_ptr<mdfe::TRetConsSitMDFe> MDFeRetornoSincrono;
    QString DadosDescompactados;

    void Clear() override;
    void InicializarServico() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override { return Lote.trimmed(); }

protected:
    QString UFDaChamada() const override;
    TpcnTipoAmbiente AmbienteDaChamada() const override;
    double VersaoDaChamada() const override;
};

// The receipt query after an asynchronous reception (the layout sends synchronously; kept for the
// screens that ask it).
class TMDFeRetRecepcao : public TMDFeWebService, public CabecalhoRespostaMDFe
{
public:
    explicit TMDFeRetRecepcao(TZEDiMDFe& c);
    QString Recibo, Protocolo;
    QString Msg;

    void DefinirDadosMsg() override;
    bool TratarResposta() override { return false; }
    bool Executar() override;
    QString GerarPrefixoArquivo() override { return Recibo.trimmed(); }
};

class TMDFeRecibo : public TMDFeWebService, public CabecalhoRespostaMDFe
{
public:
    explicit TMDFeRecibo(TZEDiMDFe& c);
    QString Recibo;
    QString xMsg;
    int cMsg = 0;

    void Clear() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override { return Recibo.trimmed(); }
};

class TMDFeConsulta : public TMDFeWebService, public CabecalhoRespostaMDFe
{
public:
    explicit TMDFeConsulta(TZEDiMDFe& c);
    // The key asked for: digits of a valid key, or EZEDiMDFeException.
    const QString& MDFeChave() const { return chave_; }
    void setMDFeChave(const QString& chave);
    bool ExtrairEventos = false;
    QDateTime dhRecbto;
    QString Protocolo;
    TProcDFe protMDFe;
    mdfe::TProcInfraSA procInfraSA;
    ColecaoDFe<mdfe::TRetEventoMDFe> procEventoMDFe;
    QString MDFeDFe;

    void Clear() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override { return chave_.trimmed(); }

protected:
    QString UFDaChamada() const override;
    TpcnTipoAmbiente AmbienteDaChamada() const override;

private:
    void salvarEventos(const QString& parteEventos);
    QString chave_;
};

class TMDFeEnvEvento : public TMDFeWebService, public CabecalhoRespostaMDFe
{
public:
    explicit TMDFeEnvEvento(TZEDiMDFe& c);
    qint64 idLote = 0;
    std::unique_ptr<mdfe::TRetEventoMDFe> EventoRetorno;

    void Clear() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarPrefixoArquivo() override { return QString::number(idLote); }

protected:
    QString UFDaChamada() const override;
    TpcnTipoAmbiente AmbienteDaChamada() const override;

private:
    mdfe::TEventoMDFe evento_;
};

class TMDFeConsultaMDFeNaoEnc : public TMDFeWebService, public CabecalhoRespostaMDFe
{
public:
    explicit TMDFeConsultaMDFeNaoEnc(TZEDiMDFe& c);
    QString CNPJCPF;
    ColecaoDFe<mdfe::TRetConsMDFeNaoEnc::Item> InfMDFe;

    void Clear() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;
};

class TMDFeDistribuicaoDFe : public TMDFeWebService
{
public:
    explicit TMDFeDistribuicaoDFe(TZEDiMDFe& c);
    int cUFAutor = 0;
    QString CNPJCPF, ultNSU, NSU;
    std::unique_ptr<TRetDistDFeInt> retDistDFeInt;
    // The files written, each with its folder.
    QStringList ListaArqs;

    void Clear() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;
    QString GerarMsgFalha(const std::exception&) override;
};

class TMDFeEnvioWebService : public TMDFeWebService
{
public:
    explicit TMDFeEnvioWebService(TZEDiMDFe& c);
    QString XMLEnvio, URLEnvio, SoapActionEnvio, VersaoDados_;
    void Clear() override;
    void DefinirURL() override { URL = URLEnvio; }
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override { DadosMsg = XMLEnvio; }
    bool TratarResposta() override;
    QString GerarVersaoDadosSoap() override;
    QString GerarMsgFalha(const std::exception&) override;
};

class TWebServicesMDFe
{
public:
    explicit TWebServicesMDFe(TZEDiMDFe& componente);

    TMDFeStatusServico StatusServico;
    TMDFeRecepcao Enviar;
    TMDFeRetRecepcao Retorno;
    TMDFeRecibo Recibo;
    TMDFeConsulta Consulta;
    TMDFeEnvEvento EnvEvento;
    TMDFeConsultaMDFeNaoEnc ConsMDFeNaoEnc;
    TMDFeDistribuicaoDFe DistribuicaoDFe;
    TMDFeEnvioWebService EnvioWebService;

    // Sends the batch; a refusal is raised with the authority's reason.
    bool Envia(const QString& lote, bool sincrono = true);
    bool ConsultaMDFeNaoEnc(const QString& cnpjCpf);

private:
    TZEDiMDFe& componente_;
};
