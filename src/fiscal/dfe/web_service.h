#pragma once

#include <QString>
#include <exception>
#include <initializer_list>
#include <utility>

class TConfiguracoes;
class TZEDiDFe;
struct _xmlDoc;
struct TGeradorOpcoes;
struct TZEDiXmlWriterOptions;

// The base of every call to a tax authority's web service: the order of the steps, the SOAP 1.2
// envelope, the refusal of an expired certificate, the transport (the owner's transmit event,
// the Integrador, or HTTPS through the facade), the retry loop of the error event and the
// request and reply files. Concrete services supply URL, namespace, action, message and the
// reading of the reply.
class TDFeWebService
{
public:
    explicit TDFeWebService(TZEDiDFe* dono);
    virtual ~TDFeWebService() = default;

    QString PrefixoSoap = QStringLiteral("soap12");
    QString AtributosEnvelope;
    QString ElementoCabecalho = QStringLiteral("nfeCabecMsg");
    QString ElementoCorpo = QStringLiteral("nfeDadosMsg");
    QString DadosMsg;
    QString EnvelopeSoap;
    QString RespostaSoap;
    QString RespostaXml;
    QString Mensagem;
    QString URL;
    QString VersaoDados;
    TConfiguracoes* Configuracoes = nullptr;
    TZEDiDFe* DFeOwner;
    QString SufixoArquivoEnvio;
    QString SufixoArquivoResposta;
    QString Servico;
    QString SoapAction;
    QString MimeType;
    QString CabecalhoAutorizacao;
    bool ValidarCodigoHttp = true;

    virtual QString NomeClasse() const { return QStringLiteral("TDFeWebService"); }
    virtual void FazerLog(const QString& msg, bool exibir);
    virtual void GerarException(const QString& msg, const std::exception* e = nullptr);
    virtual void InicializarServico();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void DefinirDadosIntegrador();
    virtual void DefinirEnvelopeSoap();
    virtual void SalvarEnvio();
    virtual void EnviarDados();
    virtual bool TratarResposta();
    virtual void SalvarResposta();
    virtual void FinalizarServico() {}
    virtual void GerarMsgErro();
    // The answer: the content of the first of these elements found in the SOAP reply; an empty
    // one raises "Erro ao obter resposta do webservice.".
    void ExtrairResposta(std::initializer_list<const char*> elementos);
    virtual QString GetUrlWsd();
    virtual void AssinarXML(const QString& xml, const QString& docElement, const QString& infElement,
                            const QString& msgErro, const QString& signatureNode = {},
                            const QString& selectionNamespaces = {}, const QString& idSignature = {});
    virtual QString GerarMsgLog() { return {}; }
    virtual QString GerarMsgFalha(const std::exception&) { return {}; }
    virtual QString GerarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString GerarUFSoap();
    virtual QString GerarPrefixoArquivo();
    virtual void Clear();
    virtual bool Executar();
    // Executar, with a failure raised as the component's error. A log handler that takes the
    // error gets the failure back as the answer.
    bool ExecutarOuFalhar();

    bool UsaIntegrador() const;
    void AjustarOpcoesGerador(TGeradorOpcoes& opcoes);
    void AjustarOpcoesWriter(TZEDiXmlWriterOptions& opcoes);

protected:
    // Raised through the owner's funnel; when a log handler takes it the call still stops there
    // and Executar answers false.
    void Recusar(const QString& msg);
    // Signs the request's own tree into DadosMsg. A failure of the signer empties the request and
    // refuses the call (see Recusar) with msgErro followed by the signer's text.
    void AssinarDocumentoXML(_xmlDoc* doc, const QString& docElement, const QString& infElement,
                             const QString& msgErro);
    // The refusal of a step the concrete service does not provide.
    void naoImplementado(const char* operacao);

private:
    void recusarAssinatura(const QString& prefixo, const std::exception& e);
};

// The text logged after a call: each format filled with its value, one per line.
QString LinhasDoLog(std::initializer_list<std::pair<const char*, QString>> valores);
// The values every answer of the authorities carries, copied into the service that asked.
template <class Servico, class Resposta> void CopiarCabecalhoDaResposta(Servico& s, const Resposta& r)
{
    s.versao = r.versao;
    s.tpAmb = r.tpAmb;
    s.verAplic = r.verAplic;
    s.cStat = r.cStat;
    s.xMotivo = r.xMotivo;
    s.cUF = r.cUF;
    s.Mensagem = r.xMotivo;
}
