#pragma once

#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/xml_seguro.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDFeSSL;

enum TAmbienteKind { akProducao = 0, akHomologacao = 1 };
enum TCertificadoKind { ckMemory = 0, ckLocalMachine = 1, ckFile = 2, ckActiveDiretory = 3, ckSmartCard = 4 };
using TOnLogEvent = std::function<void(const QString& aNome, const QString& aID, const QString& aFileName)>;

// The e-mail settings of the component (section "MAIL" of the settings file).
struct TznEmailSettings
{
    QString EmailRemetente, EmailDestinatario, ServidorSmtp, Usuario, Assunto, Mensagem, CCo, CC;
    SenhaProtegida Senha;
    int Porta = 0;
    bool Autenticacao = false;
    int TimeOut = 0;
    bool IsContentHTML = false;
};

// Sends one e-mail with attachments; the program installs the one its mail service offers.
using TznEnvioEmail =
    std::function<void(const TznEmailSettings& conf, const QString& destinatario, const QStringList& anexos)>;
void InstalarEnvioEmailNFSe(TznEnvioEmail envio);

// The base of the NFS-e component: the company's tax number, environment, certificate, proxy,
// folders of logs, templates and schemas, the servers files and the e-mail settings; their
// settings file (nfseConfig.ini); the HTTPS transport; logs of requests and replies; templates;
// schema checks. Passwords and the PIN stay scrambled in memory and are written encrypted.
class TznNFSeGov
{
public:
    TznNFSeGov();
    virtual ~TznNFSeGov();
    TznNFSeGov(const TznNFSeGov&) = delete;
    TznNFSeGov& operator=(const TznNFSeGov&) = delete;

    QString CNPJ;
    TAmbienteKind Ambiente = akHomologacao;
    bool ValidarEsquemaAntesEnvio = false;
    TOnLogEvent OnLog;
    int TimeOut = 0;
    // Stored for the settings file; peers are always verified whatever it holds.
    bool IgnoreInvalidCertificates = false;
    QStringList ErrosValidador;
    TznEmailSettings EmailSettings;
    TCertificadoKind TipoCertificado = ckFile;
    QString Proxy, Usuario;
    bool ConexaoSegura = false;
    // The certificate name list (its text identifies the chosen certificate).
    QStringList ListaCertificado;
    QString SecaoConfig;
    QStringList ListaMunicipios;
    // The CA bundle the providers are verified against; empty: the system's store.
    QString ArquivoCAs;

    QString ArquivoServidoresHom() const;
    void setArquivoServidoresHom(const QString& v) { servidoresHom_ = v; }
    QString ArquivoServidoresProd() const;
    void setArquivoServidoresProd(const QString& v) { servidoresProd_ = v; }
    QString DiretorioLog() const;
    virtual void setDiretorioLog(const QString& v);
    QString DiretorioTemplates() const;
    void setDiretorioTemplates(const QString& v);
    QString DiretorioEsquemas() const;
    void setDiretorioEsquemas(const QString& v);
    QString DiretorioLogErro() const;
    void setDiretorioLogErro(const QString& v);
    QString Senha() const { return senha_.texto(); }
    void setSenha(const QString& v) { senha_.definir(v); }
    QString PinCode() const { return pin_.texto(); }
    void setPinCode(const QString& v) { pin_.definir(v); }
    QString CaminhoCertificado() const { return caminhoCertificado_; }
    void setCaminhoCertificado(const QString& v);
    QString SenhaCertificado() const { return senhaCertificado_.texto(); }
    void setSenhaCertificado(const QString& v)
    {
        // The same password again (the signer hands it over at every signature) keeps the key the
        // transport has loaded.
        if (v == senhaCertificado_.texto())
            return;
        senhaCertificado_.definir(v);
        ++versaoCertificado_;
    }
    QString Cidade() const { return cidade_; }
    virtual void setCidade(const QString& v);

    // The servers file of the current environment, opened (and kept) when first asked for.
    const IniFile& ObterArquivoServidores();
    void AbrirArquivoServidores(const QString& arquivo);
    QString ArquivoServidoresAberto() const { return servidores_ ? servidores_->Arquivo() : QString(); }

    virtual QString NomeArquivoConfig() const = 0;
    virtual void CarregarMunicipios() = 0;
    virtual void SaveConfig(const QString& arquivo);
    virtual void LoadConfig(const QString& arquivo);
    virtual void SaveConfig(IniFile& ini);
    virtual void LoadConfig(IniFile& ini);

    // Writes a request or reply log (credentials masked) and reports it through OnLog.
    void GravarLog(const QString& xml, const QString& nome, const QString& id, const QString& arquivo = {});
    virtual void DispararOnLog(const QString& nome, const QString& id, const QString& arquivo);
    virtual QString GerarNomeLog(const QString& nome, const QString& id) const;
    void ValidarEsquemaComArquivo(const QString& xml, const QString& arquivoEsquema);
    // The tree a signing just wrote as `texto`: a check of that same text reads this tree instead
    // of parsing the text again (a lote is signed, then checked). Kept until the next check or
    // signing.
    void GuardarAssinado(const QString& texto, XmlDocPtr doc);
    virtual QString CarregarTemplate(const QString& arquivo);
    QString CarregarSignatureInfo() { return CarregarTemplate(QStringLiteral("signature_info.xml")); }
    bool ConsultarCertificado(const QString& nome);
    void ListarCertificados(QStringList* lista);
    QDateTime DataCertificado();
    bool EnviarEmail(const QString& destinatario, const QStringList& anexos);

    // The transport (HTTPS with the company's certificate; signing), made on first use and given
    // the settings at every call.
    TDFeSSL& ObterTransporte();
    // Loads the certificate when one is configured; a failure is EznCertStoreException.
    void PrepararCertificado();
    // Values never written to a log (passwords, PIN, credential parameters of the operation).
    void AcrescentarSegredo(const QString& valor);
    void LimparSegredosDaOperacao() { segredosOperacao_.clear(); }
    QString MascararSegredos(const QString& texto) const;

protected:
    virtual void LerConfigINI(IniFile& ini);
    virtual void GravarConfigINI(IniFile& ini);
    IniFile* ConfigINI = nullptr;

private:
    void aplicarConfiguracoesTransporte();
    QString servidoresHom_, servidoresProd_, diretorioLog_, diretorioTemplates_, diretorioEsquemas_,
        diretorioLogErro_, caminhoCertificado_, cidade_;
    SenhaProtegida senha_, pin_, senhaCertificado_;
    std::unique_ptr<IniFile> servidores_;
    std::unique_ptr<TDFeSSL> transporte_;
    QStringList segredosOperacao_;
    QString textoAssinado_;
    XmlDocPtr assinado_;
    // The certificate is handed to the transport only when its file or password changed: the
    // transport loads the file once and keeps the key.
    int versaoCertificado_ = 0;
    int versaoAplicada_ = -1;
};

// Reads a password key of a settings file: the encrypted form, or an older file's clear text.
QString LerSenhaConfig(const IniFile& ini, const QString& secao, const QString& chave);
void GravarSenhaConfig(IniFile& ini, const QString& secao, const QString& chave, const QString& senha);
