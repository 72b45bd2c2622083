/*
 * Holds a fiscal document component's settings, split into parts that one TConfiguracoes owns and
 * hands out by reference. Every part can copy itself from another, write itself to an INI file and
 * read itself back, and TConfiguracoes offers the same three operations for the whole. The parts
 * are built through virtual factory methods, so a document model can substitute derived classes.
 * Apart from TRespTecConf, each part keeps a pointer to the owning component. Simple options are
 * public fields, while values that need a check or further work go through setters.
 */
#pragma once

#include "fiscal/dfe/fuso_horario.h"
#include "fiscal/dfe/regra_campo.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/dfe/tabelas_dfe.h"
#include "fiscal/dfe/tipos_dfe.h"
#include "fiscal/dfe/tipos_ssl.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

class IniFile;
class TZEDiDFe;
class TDFeSSL;

// The settings of a fiscal document component. Several setters push their value into the
// component's certificate facade at once, so the facade always mirrors them.

class TGeralConf
{
public:
    // The owner is kept as a plain pointer and never deleted here, so the component must outlive
    // this object. TConfiguracoes may itself be built with a null owner.
    explicit TGeralConf(TZEDiDFe* dono) : dono_(dono) {}
    virtual ~TGeralConf() = default;

    TSSLLib SSLLib() const { return sslLib_; }
    void setSSLLib(TSSLLib lib);
    TSSLCryptLib SSLCryptLib() const { return cryptLib_; }
    void setSSLCryptLib(TSSLCryptLib lib);
    TSSLHttpLib SSLHttpLib() const { return httpLib_; }
    void setSSLHttpLib(TSSLHttpLib lib);
    TSSLXmlSignLib SSLXmlSignLib() const { return xmlSignLib_; }
    void setSSLXmlSignLib(TSSLXmlSignLib lib);
    // Being a plain field, it can be assigned without any other state being updated, unlike the
    // library choices above.
    TpcnTipoEmissao FormaEmissao = teNormal;
    // Goes through the text form of the code. QString::toInt gives 0 when that text is not a
    // number.
    int FormaEmissaoCodigo() const { return TpEmisToStr(FormaEmissao).toInt(); }
    bool Salvar = true;
    bool ExibirErroSchema = true;
    QString FormatoAlerta() const;
    void setFormatoAlerta(const QString& formato) { formatoAlerta_ = formato; }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

    // An override has to keep this base-class parameter, so a model's own extra fields can be
    // reached only by casting the argument.
    virtual void Assign(const TGeralConf& outra);
    virtual void GravarIni(IniFile& ini, const QString& sessao) const;
    virtual void LerIni(const IniFile& ini, const QString& sessao);

private:
    void recalcularSSLLib();
    TZEDiDFe* dono_;
    TSSLLib sslLib_ = libNone;
    TSSLCryptLib cryptLib_ = cryNone;
    TSSLHttpLib httpLib_ = httpNone;
    TSSLXmlSignLib xmlSignLib_ = xsNone;
    bool aplicandoLib_ = false;
    QString formatoAlerta_ = kFormatoAlertaPadrao;
};

// Describes how the fiscal services are reached: state, environment, proxy, retries, time limit
// and TLS version.
class TWebServicesConf
{
public:
    explicit TWebServicesConf(TZEDiDFe* dono) : dono_(dono) {}
    virtual ~TWebServicesConf() = default;

    // The reference follows the member, so a later setUF shows through it. Copy the string to keep
    // the old value.
    const QString& UF() const { return uf_; }
    void setUF(const QString& uf);
    int UFCodigo() const { return ufCodigo_; }
    TpcnTipoAmbiente Ambiente = taHomologacao;
    // Everything except taProducao yields 2, so an unexpected value is reported as the test
    // environment, not as production.
    int AmbienteCodigo() const { return Ambiente == taProducao ? 1 : 2; }
    bool Visualizar = false;
    const QString& ProxyHost() const { return proxyHost_; }
    void setProxyHost(const QString& v);
    const QString& ProxyPort() const { return proxyPort_; }
    void setProxyPort(const QString& v);
    const QString& ProxyUser() const { return proxyUser_; }
    void setProxyUser(const QString& v);
    // Returned by value, unlike the other proxy getters, because the field is a SenhaProtegida and
    // not a QString.
    QString ProxyPass() const { return proxyPass_.texto(); }
    void setProxyPass(const QString& v);
    unsigned AguardarConsultaRet = 0;
    int Tentativas() const { return tentativas_; }
    // A value below 1 selects the default of five and is not raised to 1: 0 and -3 both give 5,
    // while 1 stays 1.
    void setTentativas(int v) { tentativas_ = v < 1 ? 5 : v; }
    unsigned IntervaloTentativas() const { return intervalo_; }
    // Here the limit is a floor: 250 becomes 1000 and 1500 is kept.
    void setIntervaloTentativas(unsigned v) { intervalo_ = v < 1000 ? 1000 : v; }
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    QStringList Params;
    int TimeOut() const { return timeOut_; }
    void setTimeOut(int v);
    bool TimeOutPorThread() const { return timeOutPorThread_; }
    void setTimeOutPorThread(bool v);
    QString QuebradeLinha = QStringLiteral("|");
    TTimeZoneConf TimeZoneConf;
    TSSLType SSLType() const { return sslType_; }
    void setSSLType(TSSLType v);
    // The CA bundle the fiscal servers are verified against; empty: the system's store.
    const QString& ArquivoCAs() const { return arquivoCAs_; }
    void setArquivoCAs(const QString& v);
    QString ResourceName = QStringLiteral("ZEDiServicos");

    virtual void Assign(const TWebServicesConf& outra);
    // The encryption key is a parameter only in the two parts that hold a SenhaProtegida, this one
    // and TCertificadosConf.
    virtual void GravarIni(IniFile& ini, const QString& sessao, const QString& chaveCripto) const;
    virtual void LerIni(const IniFile& ini, const QString& sessao, const QString& chaveCripto);

private:
    TZEDiDFe* dono_;
    // This default and the next form a pair, 35 being the IBGE code of São Paulo. Changing one
    // requires changing the other.
    QString uf_ = QStringLiteral("SP");
    int ufCodigo_ = 35;
    QString proxyHost_, proxyPort_, proxyUser_;
    SenhaProtegida proxyPass_;
    int tentativas_ = 5;
    unsigned intervalo_ = 1000;
    int timeOut_ = 5000;
    bool timeOutPorThread_ = false;
    TSSLType sslType_ = LT_TLSv1_2;
    QString arquivoCAs_;
};

// What a fiscal document's screen sets on its component's web services from its settings panel:
// the environment, the state, the message display and the proxy, with the screen's fixed
// choices (no wait before the receipt query, five attempts, requests and replies kept).
struct ServicosDaTela
{
    bool producao = false;
    QString uf;
    bool visualizar = false;
    // The password is an ordinary QString here. It enters protected storage only once it is set on
    // TWebServicesConf.
    QString proxyHost, proxyPorta, proxyUser, proxyPass;
};
void AplicarServicosDaTela(TWebServicesConf& ws, const ServicosDaTela& s);

class TCertificadosConf
{
public:
    explicit TCertificadosConf(TZEDiDFe* dono) : dono_(dono) {}
    virtual ~TCertificadosConf() = default;

    const QString& URLPFX() const { return urlPFX_; }
    void setURLPFX(const QString& v);
    const QString& ArquivoPFX() const { return arquivoPFX_; }
    void setArquivoPFX(const QString& v);
    const QByteArray& DadosPFX() const { return dadosPFX_; }
    void setDadosPFX(const QByteArray& v);
    const QString& NumeroSerie() const { return numeroSerie_; }
    void setNumeroSerie(const QString& v);
    QString Senha() const { return senha_.texto(); }
    void setSenha(const QString& v);
    // The PKCS#11 library of the smart cards and tokens.
    const QString& ModuloPKCS11() const { return moduloPKCS11_; }
    void setModuloPKCS11(const QString& v);
    bool VerificarValidade = true;

    virtual void Assign(const TCertificadosConf& outra);
    // No section name is passed, unlike in the other parts, so the caller cannot choose one
    // through this call.
    virtual void GravarIni(IniFile& ini, const QString& chaveCripto) const;
    virtual void LerIni(const IniFile& ini, const QString& chaveCripto);

private:
    TDFeSSL* facade() const;
    TZEDiDFe* dono_;
    QString urlPFX_, arquivoPFX_, numeroSerie_;
    // The p11-kit proxy presents the PKCS#11 modules configured on the system as a single one, so
    // no vendor's library has to be named.
    QString moduloPKCS11_ = QStringLiteral("p11-kit-proxy.so");
    QByteArray dadosPFX_;
    SenhaProtegida senha_;
};

// Values follow position, from opNenhum at 0 to opIE at 5. Inserting an item in the middle
// renumbers those after it.
enum TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };
QString NomeOrdenacaoPath(TTagOrdenacaoPath item);

struct TDownloadConf
{
    QString PathDownload;
    bool SepararPorNome = false;
};

class TArquivosConf
{
public:
    explicit TArquivosConf(TZEDiDFe* dono) : dono_(dono) {}
    virtual ~TArquivosConf() = default;

    QString PathSalvar() const;
    void setPathSalvar(const QString& v) { pathSalvar_ = v; }
    QString PathSchemas() const;
    void setPathSchemas(const QString& v) { pathSchemas_ = v; }
    QString IniServicos() const;
    void setIniServicos(const QString& v) { iniServicos_ = v; }
    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    // Starts empty. The list keeps insertion order and does not reject duplicates.
    QList<TTagOrdenacaoPath> OrdenacaoPath;
    bool SepararPorAno = false;
    bool SepararPorMes() const { return separarPorMes_; }
    void setSepararPorMes(bool v);
    bool SepararPorDia() const { return separarPorDia_; }
    void setSepararPorDia(bool v);
    TDownloadConf DownloadDFe;

    // An omitted date arrives as a null QDateTime, which isValid() reports as false. The method is
    // not const, so it cannot be called through the const Arquivos() accessor.
    QString GetPath(const QString& path, const QString& literal, const QString& cnpj = {},
                    const QString& ie = {}, const QDateTime& data = {}, const QString& modeloDescr = {});
    QString GetPathDownload(const QString& xNome, const QString& cnpj = {}, const QString& ie = {},
                            const QDateTime& data = {});
    QString GetPathDownloadEvento(TpcnTpEvento tipoEvento, const QString& xNome, const QString& cnpj = {},
                                  const QString& ie = {}, const QDateTime& data = {});

    virtual void Assign(const TArquivosConf& outra);
    virtual void GravarIni(IniFile& ini, const QString& sessao) const;
    virtual void LerIni(const IniFile& ini, const QString& sessao);

private:
    TZEDiDFe* dono_;
    // Being mutable, these can be written even by the const getters PathSalvar, PathSchemas and
    // IniServicos. Do not rely on a const reference to keep them unchanged.
    mutable QString pathSalvar_, pathSchemas_, iniServicos_;
    bool separarPorMes_ = false;
    bool separarPorDia_ = false;
};

// Has no owner pointer, so nothing here can reach the component, and its factory method passes no
// argument.
class TRespTecConf
{
public:
    virtual ~TRespTecConf() = default;
    int IdCSRT = 0;
    QString CSRT;
    virtual void Assign(const TRespTecConf& outra);
    virtual void GravarIni(IniFile& ini, const QString& sessao) const;
    virtual void LerIni(const IniFile& ini, const QString& sessao);
};

class TConfiguracoes
{
public:
    explicit TConfiguracoes(TZEDiDFe* dono = nullptr);
    virtual ~TConfiguracoes() = default;

    // The accessors dereference their pointers without a test, so the parts must already exist. A
    // reference obtained earlier dangles once its part is replaced.
    TGeralConf& Geral() { return *geral_; }
    TWebServicesConf& WebServices() { return *webServices_; }
    TCertificadosConf& Certificados() { return *certificados_; }
    TArquivosConf& Arquivos() { return *arquivos_; }
    TRespTecConf& RespTec() { return *respTec_; }
    const TGeralConf& Geral() const { return *geral_; }
    const TWebServicesConf& WebServices() const { return *webServices_; }
    const TCertificadosConf& Certificados() const { return *certificados_; }
    const TArquivosConf& Arquivos() const { return *arquivos_; }
    const TRespTecConf& RespTec() const { return *respTec_; }
    // GravarIni and LerIni of this class take neither a section nor a key, although the parts ask
    // for them. Set these two fields before calling either.
    QString SessaoIni;
    QString ChaveCriptoIni;

    // Document models call this from their constructor to put their own parts in place.
    void CriarPartes();
    virtual void Assign(const TConfiguracoes& outra);
    virtual void GravarIni(IniFile& ini) const;
    virtual void LerIni(const IniFile& ini);

protected:
    // While a base constructor runs, C++ calls the base version of a virtual method. A model's
    // override therefore takes effect only when CriarPartes runs from the model's own constructor.
    virtual std::unique_ptr<TGeralConf> CreateGeralConf() { return std::make_unique<TGeralConf>(dono_); }
    virtual std::unique_ptr<TWebServicesConf> CreateWebServicesConf()
    {
        return std::make_unique<TWebServicesConf>(dono_);
    }
    virtual std::unique_ptr<TCertificadosConf> CreateCertificadosConf()
    {
        return std::make_unique<TCertificadosConf>(dono_);
    }
    virtual std::unique_ptr<TArquivosConf> CreateArquivosConf()
    {
        return std::make_unique<TArquivosConf>(dono_);
    }
    virtual std::unique_ptr<TRespTecConf> CreateRespTecConf() { return std::make_unique<TRespTecConf>(); }
    // Declared before the parts, so it is initialised first. The factories read it, and it must be
    // set before they run.
    TZEDiDFe* dono_;

private:
    // The pointers have base types but may hold a model's derived parts, which the virtual
    // destructors of the part classes allow to be deleted correctly. Sole ownership also makes
    // TConfiguracoes non-copyable, which leaves Assign for transferring settings.
    std::unique_ptr<TGeralConf> geral_;
    std::unique_ptr<TWebServicesConf> webServices_;
    std::unique_ptr<TCertificadosConf> certificados_;
    std::unique_ptr<TArquivosConf> arquivos_;
    std::unique_ptr<TRespTecConf> respTec_;
};
