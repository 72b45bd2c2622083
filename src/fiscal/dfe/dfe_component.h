#pragma once

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/ini_file.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class TZEDiMail;
class TZEDiIntegrador;

using TDFeOnTransmit = std::function<void(const QString& dados, const QString& url, const QString& soapAction,
                                          const QString& mimeType, QString& resposta, int& httpResultCode,
                                          int& internalErrorCode)>;
using TDFeOnTransmitError =
    std::function<void(int httpError, int internalError, const QString& url, const QString& dadosEnviados,
                       const QString& soapAction, bool& retentar, bool& tratado)>;
using TDFeOnTransmitted = std::function<void(const QString& xml, int httpResultCode)>;
using TDFeOnGerarLog = std::function<void(const QString& linha, bool& tratado)>;

// The base of every fiscal document component: owns the settings, the certificate facade and
// the services INI, resolves web-service addresses and schema files, saves XML files and is the
// one funnel of the layer's log lines and errors.
class TZEDiDFe
{
public:
    TZEDiDFe();
    virtual ~TZEDiDFe();
    TZEDiDFe(const TZEDiDFe&) = delete;
    TZEDiDFe& operator=(const TZEDiDFe&) = delete;

    TConfiguracoes& Configuracoes() { return *configuracoes_; }
    TDFeSSL& SSL() { return *ssl_; }
    // Links (not owned); the program unlinks a component before destroying it.
    TZEDiMail* MAIL = nullptr;
    TZEDiIntegrador* Integrador = nullptr;
    TDFeOnTransmit OnTransmit;
    TDFeOnTransmitError OnTransmitError;
    TDFeOnTransmitted OnTransmitted;
    TDFeOnGerarLog OnGerarLog;
    std::function<void()> OnStatusChange;
    QStringList ListaSchemas;
    QString PastaSchemasLida;
    IniFile IniServicosMemoria;
    bool IniServicosCarregado = false;
    QString MarcadorVersaoSchema = QStringLiteral("_v");

    void setOnAntesDeAssinar(TDFeSSLAntesDeAssinar f) { ssl_->AntesDeAssinar = std::move(f); }

    bool Gravar(const QString& nomeArquivo, const QString& conteudoXML, const QString& aPath = {},
                bool conteudoEhAssinado = false);
    virtual void EnviarEmail(const QString& sPara, const QString& sAssunto,
                             const QStringList* sMensagem = nullptr, const QStringList* sCC = nullptr,
                             const QStringList* anexos = nullptr, const QByteArray* streamNFe = nullptr,
                             const QString& nomeArq = {}, const QStringList* sReplyTo = nullptr,
                             const QStringList* sBCC = nullptr);
    void LerServicoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                            const QString& nomeServico, double& versao, QString& url, QString& servico,
                            QString& soapAction);
    void LerServicoDeParamsURL(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                               const QString& nomeServico, double& versao, QString& url);
    virtual double LerVersaoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                                     const QString& nomeServico, double versaoBase);
    virtual QString LerURLDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                                   const QString& nomeServico, double versaoBase);
    QString LerParamsIniServicos(const QString& secao, const QString& chave, double& versao);
    virtual void CarregarIniServicos(bool somenteSeNecessario = true);
    virtual void LocalizarArquivoSchema(const QString& nomeSchema, double& versao, QString& arqSchema);
    virtual QString ObterNomeArquivoSchema(const QString&) { return {}; }
    virtual QString ObterVersaoArquivoSchema(const QString& nome);
    virtual QString VersaoParaTexto(double versao);
    virtual double TextoParaVersao(const QString& texto);
    virtual QString GetNomeModeloDFe() { return {}; }
    virtual QString GetNameSpaceURI() { return {}; }

    void FazerLog(const QString& msg, bool& tratado);
    // Logs "ERRO: " + text and raises it unless the log handler takes it.
    void GerarException(const QString& msg, const std::exception* e = nullptr);

protected:
    // Document models call this from their constructor to put their own settings in place.
    void DefinirConfiguracoes(std::unique_ptr<TConfiguracoes> configuracoes);

private:
    std::unique_ptr<TDFeSSL> ssl_;
    std::unique_ptr<TConfiguracoes> configuracoes_;
};

// A text that declares UTF-8 stays as it is; otherwise its XML declaration becomes the UTF-8 one.
QString ConverteXMLtoUTF8(const QString& xml);

// The current time in the issuing state's time zone, by the component's time-zone setting.
QDateTime ObterDataHoraAtualUF(TZEDiDFe& componente);
