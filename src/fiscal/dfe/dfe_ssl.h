#pragma once

#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/tipos_ssl.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class TDFeSSL;
struct _xmlDoc;

enum TTipoCertificado { tpcDesconhecido, tpcA1, tpcA3 };

// The data of one certificate.
class TDadosCertificado
{
public:
    QString Thumbprint;
    QString Certificadora;
    QString CNPJ;
    QDateTime DataVenc;
    QString IssuerName;
    QString NumeroSerie;
    QString RazaoSocial;
    QString SubjectName;
    TTipoCertificado Tipo = tpcDesconhecido;
    QString DERBase64;
    QDateTime DataInicioValidade;

    void Clear() { *this = TDadosCertificado(); }
    // Company name, CNPJ and certifying authority follow the subject and issuer texts.
    void setSubjectName(const QString& subject);
    void setIssuerName(const QString& issuer);
};

// The crypto provider: loads the certificate, reads its data, computes digests and signatures.
// The base loads from files and URLs and fails on everything it cannot do.
class TDFeSSLCryptClass
{
public:
    explicit TDFeSSLCryptClass(TDFeSSL& ssl) : DFeSSL(ssl) {}
    virtual ~TDFeSSLCryptClass() = default;
    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLCryptClass"); }

    TDadosCertificado DadosCertificado;
    std::vector<TDadosCertificado> ListaCertificados;
    TDFeSSL& DFeSSL;
    bool CertificadoLido = false;

    virtual void* ObterContextoCertificado() { return nullptr; }
    virtual QByteArray ObterDadosPFX();
    virtual void CarregarCertificadoDeArquivoPFX();
    virtual void CarregarCertificadoDeURLPFX();
    virtual void CarregarCertificadoDeDadosPFX();
    virtual void CarregarCertificadoDeNumeroSerie();
    virtual void LerInfoCertificadoCarregado() {}
    virtual void Clear();
    virtual QString Versao() { return {}; }
    // Raw bytes: the digest, or with `assina` the RSA signature of the digest.
    virtual QByteArray CalcHash(const QByteArray& dados, TSSLDgst digest, bool assina);
    virtual bool ValidarHash(const QByteArray& dados, TSSLDgst digest, const QByteArray& hash, bool assinado);
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QString& x509Base64);

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    QString RazaoSocial();
    QDateTime DataVenc();
    QString NumeroSerie();
    QString IssuerName();
    QString CNPJ();

protected:
    [[noreturn]] void naoSuportado(const char* operacao) const;
    void garantirDados();
};

// The HTTP provider: one request per Executar.
class TDFeSSLHttpClass
{
public:
    explicit TDFeSSLHttpClass(TDFeSSL& ssl) : DFeSSL(ssl) {}
    virtual ~TDFeSSLHttpClass() = default;
    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLHttpClass"); }
    // A fresh provider of the same kind (the send thread gets its own).
    virtual std::unique_ptr<TDFeSSLHttpClass> NovaInstancia() const;

    QByteArray RespostaStream;
    QByteArray RequisicaoStream;
    QStringList HeaderReq;
    QStringList HeaderResp;
    QString URL;
    QString Metodo;
    QString MimeType;
    QString SoapAction;
    TDFeSSL& DFeSSL;
    int HTTPResultCode = 0;
    int InternalErrorCode = 0;
    // On for a provider that must not present the company's certificate whatever the facade
    // says (the one that downloads that certificate).
    bool SemCertificadoCliente = false;

    virtual void ConfigurarConexao();
    virtual QString DescricaoUltimoErro() { return {}; }
    virtual void Executar() { ConfigurarConexao(); }
    // May be called from another thread while Executar runs.
    virtual void Abortar() {}

    void Clear();
    void ExecutarRequisicao(const QString& metodo, const QString& url);
    QByteArray Enviar(const QByteArray& conteudo, const QString& url, bool validarCodigoHttp,
                      const QString& cabecalhoAutorizacao, const QString& mimeType,
                      const QString& soapAction);
};

// The XML-signing provider.
class TDFeSSLXmlSignClass
{
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL& ssl) : DFeSSL(ssl) {}
    virtual ~TDFeSSLXmlSignClass() = default;
    virtual QString NomeClasse() const { return QStringLiteral("TDFeSSLXmlSignClass"); }
    TDFeSSL& DFeSSL;

    virtual QString Assinar(const QString& xml, const QString& docElement, const QString& infElement,
                            const QString& signatureNode, const QString& selectionNamespaces,
                            const QString& idSignature, const QString& atributoId,
                            const QString& idValorAssinatura);
    // Signs a document in memory, in place; the base fails as Assinar does.
    virtual void AssinarDocumento(_xmlDoc* doc, const QString& docElement, const QString& infElement,
                                  const QString& idSignature = {}, const QString& atributoId = {},
                                  const QString& idValorAssinatura = {});
    // The same, answering the whole signed document's text (the root element, as XmlDoNo writes
    // it); a provider may reuse what signing already wrote of it.
    virtual QByteArray AssinarEEscrever(_xmlDoc* doc, const QString& docElement, const QString& infElement,
                                        const QString& idSignature = {}, const QString& atributoId = {},
                                        const QString& idValorAssinatura = {});
    virtual bool Validar(const QString& xml, const QString& arqSchema, QString& msgErro);
    virtual bool ValidarAssinatura(const QString& xml, QString& msgErro, const QString& infElement,
                                   const QString& signatureNode, const QString& selectionNamespaces,
                                   const QString& idSignature, const QString& atributoId);
    TSSLDgst ObterAlgoritmoDigest(const QString& xml) const;
};

using TDFeSSLAntesDeAssinar = std::function<void(
    QString& xml, const QString& docElement, const QString& infElement, const QString& signatureNode,
    const QString& selectionNamespaces, const QString& idSignature)>;

// The one object through which the fiscal layer uses the company's certificate: loads it, reads
// its data, signs and validates XML and sends HTTPS requests with it, through three exchangeable
// providers chosen by the library settings.
class TDFeSSL
{
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    TSSLCryptLib SSLCryptLib() const { return cryptLib_; }
    void setSSLCryptLib(TSSLCryptLib lib);
    TSSLHttpLib SSLHttpLib() const { return httpLib_; }
    void setSSLHttpLib(TSSLHttpLib lib);
    TSSLXmlSignLib SSLXmlSignLib() const { return xmlSignLib_; }
    void setSSLXmlSignLib(TSSLXmlSignLib lib);

    TSSLType SSLType = LT_TLSv1_2;
    TSSLDgst SSLDgst = dgstSHA1;
    TSSLStoreLocation StoreLocation = slCurrentUser;
    QString StoreName = QStringLiteral("My");
    QString ProxyHost, ProxyPort, ProxyUser;
    QString ProxyPass() const { return proxyPass_.texto(); }
    void setProxyPass(const QString& senha) { proxyPass_.definir(senha); }
    int TimeOut = 5000;
    bool TimeOutPorThread = false;
    QString NameSpaceURI;
    bool UseCertificateHTTP = true;
    // The CA bundle the peers are verified against; empty: the system's store.
    QString ArquivoCAs;
    // The PKCS#11 library through which the smart cards and tokens are reached (`cryWinCrypt`):
    // the card maker's, or p11-kit's proxy, which opens every module registered on the system.
    QString ModuloPKCS11 = QStringLiteral("p11-kit-proxy.so");
    TDFeSSLAntesDeAssinar AntesDeAssinar;

    const QString& ArquivoPFX() const { return arquivoPFX_; }
    void setArquivoPFX(const QString& v);
    const QByteArray& DadosPFX() const { return dadosPFX_; }
    void setDadosPFX(const QByteArray& v);
    const QString& URLPFX() const { return urlPFX_; }
    void setURLPFX(const QString& v);
    const QString& NumeroSerie() const { return numeroSerie_; }
    void setNumeroSerie(const QString& v);
    // Whether any source of a certificate is set (bytes, file, web address or serial number).
    bool CertificadoConfigurado() const
    {
        return !dadosPFX_.isEmpty() || !arquivoPFX_.isEmpty() || !urlPFX_.isEmpty() ||
               !numeroSerie_.isEmpty();
    }
    QString Senha() const { return senha_.texto(); }
    void setSenha(const QString& v);

    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    bool CertificadoLido() const;
    QString SelecionarCertificado();
    bool CarregarCertificadoPublico(const QString& x509Base64);
    QDateTime GetCertDataVenc();
    QString GetCertIssuerName();
    QString GetCertCNPJ();
    QString GetCertNumeroSerie();
    QString GetCertRazaoSocial();
    TDadosCertificado& GetDadosCertificado();
    QString GetDadosCertificadoBase64();
    void* ObterContextoCertificado();
    void ValidarCNPJCertificado(const QString& cnpj);

    QString Assinar(const QString& xml, const QString& docElement, const QString& infElement,
                    const QString& signatureNode = {}, const QString& selectionNamespaces = {},
                    const QString& idSignature = {}, const QString& atributoId = {},
                    const QString& idValorAssinatura = {});
    // Signs a writer's document in memory and gives its text (no XML declaration): nothing is
    // parsed, and the text is written once. With AntesDeAssinar set, the text goes through
    // Assinar so the handler sees it.
    QString AssinarDocumento(_xmlDoc* doc, const QString& docElement, const QString& infElement,
                             const QString& idSignature = {}, const QString& atributoId = {},
                             const QString& idValorAssinatura = {});
    bool Validar(const QString& xml, const QString& arqSchema, QString& msgErro);
    bool ValidarAssinatura(const QString& xml, QString& msgErro, const QString& infElement,
                           const QString& signatureNode = {}, const QString& selectionNamespaces = {},
                           const QString& idSignature = {}, const QString& atributoId = {});

    QString CalcHash(const QByteArray& dados, TSSLDgst digest, TSSLHashOutput saida = outHexa,
                     bool assina = false);
    QString CalcHashStream(QIODevice* stream, TSSLDgst digest, TSSLHashOutput saida = outHexa,
                           bool assina = false);
    bool ValidarHash(const QByteArray& dados, TSSLDgst digest, const QByteArray& hash, bool assinado = false);
    bool ValidarHashStream(QIODevice* stream, TSSLDgst digest, const QByteArray& hash, bool assinado = false);

    QString Enviar(QString& conteudoXML, const QString& url, const QString& soapAction,
                   const QString& mimeType = {}, const QString& cabecalhoAutorizacao = {},
                   bool validarCodigoHttp = true);
    // The body as bytes already in the encoding its content type names (a text body goes as UTF-8).
    QString EnviarBytes(const QByteArray& dados, const QString& url, const QString& soapAction,
                        const QString& mimeType = {}, const QString& cabecalhoAutorizacao = {},
                        bool validarCodigoHttp = true);
    QString HTTPGet(const QString& url);
    int HTTPResultCode() const;
    int InternalErrorCode() const;
    void Clear();

    TDFeSSLCryptClass& SSLCryptClass() { return *crypt_; }
    TDFeSSLHttpClass& SSLHttpClass() { return *http_; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *xmlSign_; }

private:
    QString enviarComThread(const QByteArray& dados, const QString& url, const QString& soapAction,
                            const QString& mimeType);

    TSSLCryptLib cryptLib_ = cryNone;
    TSSLHttpLib httpLib_ = httpNone;
    TSSLXmlSignLib xmlSignLib_ = xsNone;
    QString arquivoPFX_, urlPFX_, numeroSerie_;
    QByteArray dadosPFX_;
    SenhaProtegida senha_, proxyPass_;
    std::unique_ptr<TDFeSSLCryptClass> crypt_;
    std::unique_ptr<TDFeSSLHttpClass> http_;
    std::unique_ptr<TDFeSSLXmlSignClass> xmlSign_;
    std::mutex trava_;
};
