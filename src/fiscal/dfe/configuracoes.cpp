/*
 * Keeps the settings of a fiscal document component, copies them between components, stores them
 * in an INI file and builds the folders documents are saved in. TConfiguracoes creates five parts
 * and passes Assign, GravarIni and LerIni on to them in turn. Connection, library and certificate
 * settings are held here and also pushed through setters to the SSL object of the owner, when
 * there is one. The sections "DFe" and "Proxy" hold what does not depend on the component's own
 * section; with an empty section name, only those two are read or written. Most reads pass the
 * current value as the default, so a missing key changes nothing.
 */
#include "fiscal/dfe/configuracoes.h"

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kDFe = QStringLiteral("DFe");
const QString kProxy = QStringLiteral("Proxy");

// Only a forward slash counts as an ending: "/docs" becomes "/docs/", while "/docs/" stays. An
// empty or blank folder stays empty, since adding the slash would turn an unset path into the
// root.
QString comBarra(const QString& pasta)
{
    const QString p = pasta.trimmed();
    return p.isEmpty() || p.endsWith(QLatin1Char('/')) ? p : p + QLatin1Char('/');
}

QString pastaPrograma()
{
    return comBarra(ServicosDFeInstalados().PastaPrograma());
}

// A number that names none of the choices (a hand-edited file) reads as the current choice, as a
// text that is no number does.
template <typename E>
E lerOpcao(const IniFile& ini, const QString& secao, const QString& chave, E atual, E ultima)
{
    // `ultima` has to be the highest enumerator and the values have to run from 0 without gaps, or
    // valid choices are refused or undefined ones let in. With a last value of 4, a stored 5 or -1
    // keeps `atual`.
    const int v = ini.LerInteiro(secao, chave, int(atual));
    return v >= 0 && v <= int(ultima) ? E(v) : atual;
}

} // namespace

// ---- TGeralConf -----------------------------------------------------------------------------

void TGeralConf::setSSLLib(TSSLLib lib)
{
    // One preset: the cryptography, HTTP and XML signing libraries that go together.
    struct Linha
    {
        TSSLCryptLib c;
        TSSLHttpLib h;
        TSSLXmlSignLib x;
    };
    // Indexed by the TSSLLib value, so the rows must follow the order of its enumerators;
    // libCustom has no row. The same combinations are spelled out in recalcularSSLLib, and a
    // change to one table needs the same change in the other.
    static const Linha linhas[] = {{cryNone, httpNone, xsNone},
                                   {cryOpenSSL, httpOpenSSL, xsLibXml2},
                                   {cryCapicom, httpWinINet, xsMsXmlCapicom},
                                   {cryCapicom, httpIndy, xsMsXmlCapicom},
                                   {cryWinCrypt, httpWinHttp, xsLibXml2}};
    // Each of the three setters below recalculates the preset, and halfway through the combination
    // would match none. The flag holds that back until all three are in place.
    aplicandoLib_ = true;
    try {
        // libCustom leaves the three libraries as they are and only records the choice.
        if (lib != libCustom) {
            setSSLCryptLib(linhas[lib].c);
            setSSLHttpLib(linhas[lib].h);
            setSSLXmlSignLib(linhas[lib].x);
        }
    } catch (...) {
        // A setter can fail after an earlier one has already taken effect, so the preset is worked
        // out from what was really set. The flag must be cleared first, or recalcularSSLLib would
        // return at once.
        aplicandoLib_ = false;
        recalcularSSLLib();
        throw;
    }
    aplicandoLib_ = false;
    sslLib_ = lib;
}

// Works backwards from the three libraries to the preset name, so that sslLib_ agrees with them
// after a single library is changed. A mix outside the table, such as cryOpenSSL with httpWinHttp,
// becomes libCustom.
void TGeralConf::recalcularSSLLib()
{
    if (aplicandoLib_)
        return;
    const auto casa = [&](TSSLCryptLib c, TSSLHttpLib h, TSSLXmlSignLib x) {
        return cryptLib_ == c && httpLib_ == h && xmlSignLib_ == x;
    };
    if (casa(cryOpenSSL, httpOpenSSL, xsLibXml2))
        sslLib_ = libOpenSSL;
    else if (casa(cryNone, httpNone, xsNone))
        sslLib_ = libNone;
    else if (casa(cryCapicom, httpWinINet, xsMsXmlCapicom))
        sslLib_ = libCapicom;
    else if (casa(cryCapicom, httpIndy, xsMsXmlCapicom))
        sslLib_ = libCapicomDelphiSoap;
    else if (casa(cryWinCrypt, httpWinHttp, xsLibXml2))
        sslLib_ = libWinCrypt;
    else
        sslLib_ = libCustom;
}

void TGeralConf::setSSLCryptLib(TSSLCryptLib lib)
{
    // The owner's SSL object is told first: if it refuses the library with an exception, cryptLib_
    // and the preset keep their old values. The two setters below follow the same order.
    if (dono_)
        dono_->SSL().setSSLCryptLib(lib);
    cryptLib_ = lib;
    recalcularSSLLib();
}

void TGeralConf::setSSLHttpLib(TSSLHttpLib lib)
{
    if (dono_)
        dono_->SSL().setSSLHttpLib(lib);
    httpLib_ = lib;
    recalcularSSLLib();
}

void TGeralConf::setSSLXmlSignLib(TSSLXmlSignLib lib)
{
    if (dono_)
        dono_->SSL().setSSLXmlSignLib(lib);
    xmlSignLib_ = lib;
    recalcularSSLLib();
}

QString TGeralConf::FormatoAlerta() const
{
    // A format without one of these marks would give the same text for every alert, so the default
    // replaces it. One mark is enough to keep the user's format. The stored text is left untouched
    // and the choice is made again at each call.
    for (const char* marca : {"%TAGNIVEL%", "%TAG%", "%ID%", "%MSG%", "%DESCRICAO%"})
        if (formatoAlerta_.contains(QLatin1StringView(marca)))
            return formatoAlerta_;
    return kFormatoAlertaPadrao;
}

void TGeralConf::Assign(const TGeralConf& o)
{
    // The setters are used instead of plain copies so that this object's owner gets the libraries
    // too. sslLib_ is not copied, as the last setter leaves it matching the three.
    setSSLCryptLib(o.cryptLib_);
    setSSLHttpLib(o.httpLib_);
    setSSLXmlSignLib(o.xmlSignLib_);
    FormaEmissao = o.FormaEmissao;
    Salvar = o.Salvar;
    ExibirErroSchema = o.ExibirErroSchema;
    // Copies the raw text; whether it is usable is decided later by FormatoAlerta().
    formatoAlerta_ = o.formatoAlerta_;
    RetirarAcentos = o.RetirarAcentos;
    RetirarEspacos = o.RetirarEspacos;
    IdentarXML = o.IdentarXML;
    ValidarDigest = o.ValidarDigest;
}

void TGeralConf::GravarIni(IniFile& ini, const QString& sessao) const
{
    // The libraries are stored by enumerator number, so renumbering those types changes the
    // meaning of existing files. The preset is not stored because reading the three libraries
    // derives it again.
    ini.GravarInteiro(kDFe, QStringLiteral("SSLCryptLib"), cryptLib_);
    ini.GravarInteiro(kDFe, QStringLiteral("SSLHttpLib"), httpLib_);
    ini.GravarInteiro(kDFe, QStringLiteral("SSLXmlSignLib"), xmlSignLib_);
    if (sessao.isEmpty())
        return;
    ini.GravarInteiro(sessao, QStringLiteral("FormaEmissao"), FormaEmissao);
    ini.GravarLogico(sessao, QStringLiteral("SalvarGer"), Salvar);
    ini.GravarLogico(sessao, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
    // Writes the format in effect, which is the default when the stored one has no mark.
    ini.GravarTexto(sessao, QStringLiteral("FormatoAlerta"), FormatoAlerta());
    ini.GravarLogico(sessao, QStringLiteral("RetirarAcentos"), RetirarAcentos);
    ini.GravarLogico(sessao, QStringLiteral("RetirarEspacos"), RetirarEspacos);
    ini.GravarLogico(sessao, QStringLiteral("IdentarXML"), IdentarXML);
    ini.GravarLogico(sessao, QStringLiteral("ValidarDigest"), ValidarDigest);
}

void TGeralConf::LerIni(const IniFile& ini, const QString& sessao)
{
    // The last argument is the upper bound accepted for each library. Going through the setters
    // passes the choice to the owner, and an exception from there leaves the remaining settings
    // unread.
    setSSLCryptLib(lerOpcao(ini, kDFe, QStringLiteral("SSLCryptLib"), cryptLib_, cryWinCrypt));
    setSSLHttpLib(lerOpcao(ini, kDFe, QStringLiteral("SSLHttpLib"), httpLib_, httpIndy));
    setSSLXmlSignLib(lerOpcao(ini, kDFe, QStringLiteral("SSLXmlSignLib"), xmlSignLib_, xsLibXml2));
    if (sessao.isEmpty())
        return;
    FormaEmissao = lerOpcao(ini, sessao, QStringLiteral("FormaEmissao"), FormaEmissao, teOffLine);
    Salvar = ini.LerLogico(sessao, QStringLiteral("SalvarGer"), Salvar);
    ExibirErroSchema = ini.LerLogico(sessao, QStringLiteral("ExibirErroSchema"), ExibirErroSchema);
    formatoAlerta_ = ini.LerTexto(sessao, QStringLiteral("FormatoAlerta"), formatoAlerta_);
    RetirarAcentos = ini.LerLogico(sessao, QStringLiteral("RetirarAcentos"), RetirarAcentos);
    RetirarEspacos = ini.LerLogico(sessao, QStringLiteral("RetirarEspacos"), RetirarEspacos);
    IdentarXML = ini.LerLogico(sessao, QStringLiteral("IdentarXML"), IdentarXML);
    ValidarDigest = ini.LerLogico(sessao, QStringLiteral("ValidarDigest"), ValidarDigest);
}

// ---- TWebServicesConf -----------------------------------------------------------------------

void TWebServicesConf::setUF(const QString& uf)
{
    // The abbreviation and its code are replaced together or not at all, so uf_ and ufCodigo_ stay
    // in step.
    const int codigo = UFtoCUF(uf);
    if (codigo < 0)
        return; // anything but an exact state abbreviation is ignored
    uf_ = uf;
    ufCodigo_ = codigo;
}

void TWebServicesConf::setProxyHost(const QString& v)
{
    // An unchanged value stops here and is not sent to the SSL object again; the other proxy
    // setters do the same. A new value is stored even without an owner.
    if (v == proxyHost_)
        return;
    proxyHost_ = v;
    if (dono_)
        dono_->SSL().ProxyHost = v;
}

void TWebServicesConf::setProxyPort(const QString& v)
{
    if (v == proxyPort_)
        return;
    proxyPort_ = v;
    if (dono_)
        dono_->SSL().ProxyPort = v;
}

void TWebServicesConf::setProxyUser(const QString& v)
{
    if (v == proxyUser_)
        return;
    proxyUser_ = v;
    if (dono_)
        dono_->SSL().ProxyUser = v;
}

void TWebServicesConf::setProxyPass(const QString& v)
{
    // The password is kept in a holder, read with texto() and replaced with definir(), so the
    // comparison is made on the plain text.
    if (v == proxyPass_.texto())
        return;
    proxyPass_.definir(v);
    if (dono_)
        dono_->SSL().setProxyPass(v);
}

void TWebServicesConf::setTimeOut(int v)
{
    // Unlike the proxy setters, this one and the three below have no test for an unchanged value:
    // each call writes to the SSL object.
    timeOut_ = v;
    if (dono_)
        dono_->SSL().TimeOut = v;
}

void TWebServicesConf::setTimeOutPorThread(bool v)
{
    timeOutPorThread_ = v;
    if (dono_)
        dono_->SSL().TimeOutPorThread = v;
}

void TWebServicesConf::setSSLType(TSSLType v)
{
    sslType_ = v;
    if (dono_)
        dono_->SSL().SSLType = v;
}

void TWebServicesConf::setArquivoCAs(const QString& v)
{
    arquivoCAs_ = v;
    if (dono_)
        dono_->SSL().ArquivoCAs = v;
}

void TWebServicesConf::Assign(const TWebServicesConf& o)
{
    // Settings the SSL object also needs go through their setters, so the target's owner follows
    // the copy. The plain fields are assigned directly.
    setUF(o.uf_);
    Ambiente = o.Ambiente;
    Visualizar = o.Visualizar;
    setProxyHost(o.proxyHost_);
    setProxyPort(o.proxyPort_);
    setProxyUser(o.proxyUser_);
    setProxyPass(o.ProxyPass());
    AguardarConsultaRet = o.AguardarConsultaRet;
    setTentativas(o.tentativas_);
    setIntervaloTentativas(o.intervalo_);
    AjustaAguardaConsultaRet = o.AjustaAguardaConsultaRet;
    Salvar = o.Salvar;
    Params = o.Params;
    setTimeOut(o.timeOut_);
    setTimeOutPorThread(o.timeOutPorThread_);
    QuebradeLinha = o.QuebradeLinha;
    TimeZoneConf = o.TimeZoneConf;
    setSSLType(o.sslType_);
    setArquivoCAs(o.arquivoCAs_);
}

void TWebServicesConf::GravarIni(IniFile& ini, const QString& sessao, const QString& chaveCripto) const
{
    // These entries and the proxy go to shared sections, so components that save to the same file
    // overwrite each other's values here. Their other settings stay apart under `sessao`.
    ini.GravarTexto(kDFe, QStringLiteral("UF"), uf_);
    ini.GravarInteiro(kDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao);
    ini.GravarTexto(kDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr);
    ini.GravarTexto(kDFe, QStringLiteral("ArquivoCAs"), arquivoCAs_);
    ini.GravarTexto(kProxy, QStringLiteral("Servidor"), proxyHost_);
    ini.GravarTexto(kProxy, QStringLiteral("Porta"), proxyPort_);
    ini.GravarTexto(kProxy, QStringLiteral("Usuario"), proxyUser_);
    // Never in clear: encrypted under the INI key, or this installation's key when there is none.
    ini.GravarTexto(kProxy, QStringLiteral("Senha"), ProtegerSenhaIni(ProxyPass(), chaveCripto));
    if (sessao.isEmpty())
        return;
    ini.GravarInteiro(sessao, QStringLiteral("Ambiente"), Ambiente);
    ini.GravarLogico(sessao, QStringLiteral("SalvarWS"), Salvar);
    ini.GravarInteiro(sessao, QStringLiteral("Timeout"), timeOut_);
    ini.GravarLogico(sessao, QStringLiteral("TimeoutPorThread"), timeOutPorThread_);
    ini.GravarLogico(sessao, QStringLiteral("Visualizar"), Visualizar);
    ini.GravarLogico(sessao, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
    ini.GravarInteiro(sessao, QStringLiteral("AguardarConsultaRet"), int(AguardarConsultaRet));
    ini.GravarInteiro(sessao, QStringLiteral("IntervaloTentativas"), int(intervalo_));
    ini.GravarInteiro(sessao, QStringLiteral("Tentativas"), tentativas_);
    ini.GravarInteiro(sessao, QStringLiteral("SSLType"), sslType_);
    ini.GravarTexto(sessao, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

void TWebServicesConf::LerIni(const IniFile& ini, const QString& sessao, const QString& chaveCripto)
{
    // An unknown abbreviation in the file is ignored by setUF, which leaves the state already set.
    setUF(ini.LerTexto(kDFe, QStringLiteral("UF"), uf_));
    TimeZoneConf.ModoDeteccao =
        lerOpcao(ini, kDFe, QStringLiteral("TimeZone.Modo"), TimeZoneConf.ModoDeteccao, tzManual);
    TimeZoneConf.TimeZoneStr = ini.LerTexto(kDFe, QStringLiteral("TimeZone.Str"), TimeZoneConf.TimeZoneStr);
    setArquivoCAs(ini.LerTexto(kDFe, QStringLiteral("ArquivoCAs"), arquivoCAs_));
    // The host must be read before the password, because the older key used below may be the host
    // just loaded.
    setProxyHost(ini.LerTexto(kProxy, QStringLiteral("Servidor"), proxyHost_));
    setProxyPort(ini.LerTexto(kProxy, QStringLiteral("Porta"), proxyPort_));
    setProxyUser(ini.LerTexto(kProxy, QStringLiteral("Usuario"), proxyUser_));
    // Older files scrambled the proxy password under the proxy host when there was no INI key.
    const QString chaveAntiga = chaveCripto.trimmed().isEmpty() ? proxyHost_ : chaveCripto;
    // With a blank INI key and the host "proxy1", the older key is "proxy1"; with the INI key
    // "abc", both keys are "abc". The entry is read without the current password as its default,
    // unlike its neighbours.
    setProxyPass(LerSenhaIni(ini.LerTexto(kProxy, QStringLiteral("Senha")), chaveCripto, chaveAntiga));
    if (sessao.isEmpty())
        return;
    // Choices outside the known range keep the current value, so a damaged entry does not switch
    // the environment.
    Ambiente = lerOpcao(ini, sessao, QStringLiteral("Ambiente"), Ambiente, taHomologacao);
    Salvar = ini.LerLogico(sessao, QStringLiteral("SalvarWS"), Salvar);
    setTimeOut(ini.LerInteiro(sessao, QStringLiteral("Timeout"), timeOut_));
    setTimeOutPorThread(ini.LerLogico(sessao, QStringLiteral("TimeoutPorThread"), timeOutPorThread_));
    Visualizar = ini.LerLogico(sessao, QStringLiteral("Visualizar"), Visualizar);
    AjustaAguardaConsultaRet =
        ini.LerLogico(sessao, QStringLiteral("AjustaAguardaConsultaRet"), AjustaAguardaConsultaRet);
    AguardarConsultaRet =
        unsigned(ini.LerInteiro(sessao, QStringLiteral("AguardarConsultaRet"), int(AguardarConsultaRet)));
    setIntervaloTentativas(
        unsigned(ini.LerInteiro(sessao, QStringLiteral("IntervaloTentativas"), int(intervalo_))));
    setTentativas(ini.LerInteiro(sessao, QStringLiteral("Tentativas"), tentativas_));
    setSSLType(lerOpcao(ini, sessao, QStringLiteral("SSLType"), sslType_, LT_SSHv2));
    QuebradeLinha = ini.LerTexto(sessao, QStringLiteral("QuebradeLinha"), QuebradeLinha);
}

// ---- TCertificadosConf ----------------------------------------------------------------------

TDFeSSL* TCertificadosConf::facade() const
{
    // Null when the settings have no owner; the setters test for it and then only keep the value
    // here.
    return dono_ ? &dono_->SSL() : nullptr;
}

void TCertificadosConf::setURLPFX(const QString& v)
{
    // Setting the same value again does not reach the SSL object. The other certificate setters
    // share this test, except setModuloPKCS11.
    if (v == urlPFX_)
        return;
    urlPFX_ = v;
    if (auto* f = facade())
        f->setURLPFX(v);
}

void TCertificadosConf::setArquivoPFX(const QString& v)
{
    if (v == arquivoPFX_)
        return;
    arquivoPFX_ = v;
    if (auto* f = facade())
        f->setArquivoPFX(v);
}

void TCertificadosConf::setDadosPFX(const QByteArray& v)
{
    if (v == dadosPFX_)
        return;
    dadosPFX_ = v;
    if (auto* f = facade())
        f->setDadosPFX(v);
}

void TCertificadosConf::setNumeroSerie(const QString& v)
{
    // Serial numbers are often copied with spaces between the bytes: "0a 1b 2c" becomes "0A1B2C".
    // The comparison uses the cleaned form, so the same number typed differently counts as
    // unchanged.
    const QString n = QString(v).remove(QLatin1Char(' ')).toUpper().trimmed();
    if (n == numeroSerie_)
        return;
    numeroSerie_ = n;
    if (auto* f = facade())
        f->setNumeroSerie(n);
}

void TCertificadosConf::setSenha(const QString& v)
{
    if (v == senha_.texto())
        return;
    senha_.definir(v);
    if (auto* f = facade())
        f->setSenha(v);
}

void TCertificadosConf::setModuloPKCS11(const QString& v)
{
    // Passed on at each call, without a test for an unchanged value.
    moduloPKCS11_ = v;
    if (auto* f = facade())
        f->ModuloPKCS11 = v;
}

void TCertificadosConf::Assign(const TCertificadosConf& o)
{
    // Setters again, so the owner of this object receives the copied certificate. A value equal to
    // the present one is skipped by most of them.
    setModuloPKCS11(o.moduloPKCS11_);
    setURLPFX(o.urlPFX_);
    setArquivoPFX(o.arquivoPFX_);
    setDadosPFX(o.dadosPFX_);
    setNumeroSerie(o.numeroSerie_);
    setSenha(o.Senha());
    VerificarValidade = o.VerificarValidade;
}

void TCertificadosConf::GravarIni(IniFile& ini, const QString& chaveCripto) const
{
    ini.GravarTexto(kDFe, QStringLiteral("URLPFX"), urlPFX_);
    ini.GravarTexto(kDFe, QStringLiteral("ArquivoPFX"), arquivoPFX_);
    // The certificate is binary, and base64 turns it into plain ASCII that fits a text entry.
    // LerIni decodes it the same way.
    ini.GravarTexto(kDFe, QStringLiteral("DadosPFX"), QString::fromLatin1(dadosPFX_.toBase64()));
    ini.GravarTexto(kDFe, QStringLiteral("Senha"), ProtegerSenhaIni(Senha(), chaveCripto));
    ini.GravarTexto(kDFe, QStringLiteral("NumeroSerie"), numeroSerie_);
    ini.GravarTexto(kDFe, QStringLiteral("ModuloPKCS11"), moduloPKCS11_);
    ini.GravarLogico(kDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
}

void TCertificadosConf::LerIni(const IniFile& ini, const QString& chaveCripto)
{
    setURLPFX(ini.LerTexto(kDFe, QStringLiteral("URLPFX"), urlPFX_));
    setArquivoPFX(ini.LerTexto(kDFe, QStringLiteral("ArquivoPFX"), arquivoPFX_));
    // An empty entry decodes to an empty array and so clears the certificate data held here.
    setDadosPFX(QByteArray::fromBase64(ini.LerTexto(kDFe, QStringLiteral("DadosPFX")).toLatin1()));
    // The INI key is passed as the older key too, since the certificate password has no
    // counterpart to the proxy host fallback.
    setSenha(LerSenhaIni(ini.LerTexto(kDFe, QStringLiteral("Senha")), chaveCripto, chaveCripto));
    setNumeroSerie(ini.LerTexto(kDFe, QStringLiteral("NumeroSerie"), numeroSerie_));
    setModuloPKCS11(ini.LerTexto(kDFe, QStringLiteral("ModuloPKCS11"), moduloPKCS11_));
    VerificarValidade = ini.LerLogico(kDFe, QStringLiteral("VerificarValidade"), VerificarValidade);
}

// ---- TArquivosConf --------------------------------------------------------------------------

QString NomeOrdenacaoPath(TTagOrdenacaoPath item)
{
    // There is no default branch, so a compiler can warn when a new item is added without a name.
    // The final return covers values outside the type.
    switch (item) {
    case opNenhum:
        return QStringLiteral("(nenhum)");
    case opCNPJ:
        return QStringLiteral("CNPJ");
    case opModelo:
        return QStringLiteral("Modelo");
    case opData:
        return QStringLiteral("Data");
    case opLiteral:
        return QStringLiteral("Literal");
    case opIE:
        return {};
    }
    return {};
}

QString TArquivosConf::PathSalvar() const
{
    // A blank path is settled on first use and remembered, even though the method is const. With
    // the program folder "/app/", it stores "/app/Docs" and returns "/app/Docs/".
    if (pathSalvar_.trimmed().isEmpty())
        pathSalvar_ = pastaPrograma() + QStringLiteral("Docs");
    return comBarra(pathSalvar_);
}

QString TArquivosConf::PathSchemas() const
{
    // Same lazy default as PathSalvar, taken from the installed schemas folder.
    if (pathSchemas_.trimmed().isEmpty())
        pathSchemas_ = PastaSchemasInstalados();
    return comBarra(pathSchemas_);
}

QString TArquivosConf::IniServicos() const
{
    // Unlike the two paths above, this default is not remembered: the disk is checked at each
    // call, so a table placed beside the program later is found.
    if (iniServicos_.trimmed().isEmpty()) {
        // A table beside the program wins; else the one shipped with the schemas.
        const QString recurso =
            dono_ ? dono_->Configuracoes().WebServices().ResourceName : QStringLiteral("ZEDiServicos");
        const QString aoLado = pastaPrograma() + recurso + QStringLiteral(".ini");
        return QFileInfo::exists(aoLado) ? aoLado : ArquivoServicosInstalado(recurso);
    }
    return iniServicos_;
}

void TArquivosConf::setSepararPorMes(bool v)
{
    // A folder per day exists only inside a folder per month. Switching months off therefore
    // switches days off, and setSepararPorDia(true) switches months on.
    separarPorMes_ = v;
    if (!v)
        separarPorDia_ = false;
}

void TArquivosConf::setSepararPorDia(bool v)
{
    separarPorDia_ = v;
    if (v)
        separarPorMes_ = true;
}

QString TArquivosConf::GetPath(const QString& path, const QString& literal, const QString& cnpj,
                               const QString& ie, const QDateTime& data, const QString& modeloDescr)
{
    // Starts from the given folder, or the default one, and appends one level per item of
    // OrdenacaoPath.
    QString dir = path.isEmpty() ? PathSalvar() : path;
    // The switches fill the list only while it is empty, in this fixed order; a list set by the
    // caller decides the order instead. Once filled it is kept, so later calls use the same
    // levels, though the opData case still reads its own switches.
    if (OrdenacaoPath.isEmpty()) {
        if (SepararPorCNPJ)
            OrdenacaoPath << opCNPJ;
        if (SepararPorIE)
            OrdenacaoPath << opIE;
        if (SepararPorModelo)
            OrdenacaoPath << opModelo;
        if (SepararPorAno || separarPorMes_ || separarPorDia_)
            OrdenacaoPath << opData;
        if (AdicionarLiteral)
            OrdenacaoPath << opLiteral;
    }
    // The slash is added before a part, not after it, so the result ends in the last folder's
    // name.
    const auto juntar = [&](const QString& parte) { dir = comBarra(dir) + parte; };
    for (TTagOrdenacaoPath item : OrdenacaoPath) {
        switch (item) {
        case opCNPJ: {
            QString d = SomenteNumeros(cnpj);
            // Without a CNPJ from the caller, the one in the certificate is used. Failing to read
            // the certificate only drops this level, since a path is still needed then.
            if (d.isEmpty() && dono_) {
                try {
                    d = SomenteNumeros(dono_->SSL().GetCertCNPJ());
                } catch (const std::exception&) {
                    d.clear();
                }
            }
            if (!d.isEmpty())
                juntar(d);
            break;
        }
        case opModelo:
            // The caller's description comes first, and the owner's model name fills in for an
            // empty one. Without an owner the description is used as it is.
            juntar(!modeloDescr.isEmpty() || !dono_ ? modeloDescr : dono_->GetNomeModeloDFe());
            break;
        case opData: {
            // A missing or invalid date means the present moment.
            const QDateTime quando = data.isValid() ? data : QDateTime::currentDateTime();
            const QString ano = quando.toString(QStringLiteral("yyyy"));
            const QString mes = quando.toString(QStringLiteral("MM"));
            if (SepararPorAno)
                juntar(ano);
            // The month carries the year only when the year has no level of its own. For year 2030
            // and month 03, that gives "2030/03" with SepararPorAno and "203003" without it.
            if (separarPorMes_)
                juntar(SepararPorAno ? mes : ano + mes);
            if (separarPorMes_ && separarPorDia_)
                juntar(quando.toString(QStringLiteral("dd")));
            break;
        }
        case opLiteral:
            // Skipped when the path already ends with this text, so a base of "/docs/Down" does
            // not become "/docs/Down/Down".
            if (!literal.isEmpty() && !dir.endsWith(literal))
                juntar(literal);
            break;
        case opIE: {
            const QString d = SomenteNumeros(ie);
            if (!d.isEmpty())
                juntar(d);
            break;
        }
        case opNenhum:
            break;
        }
    }
    // Asking for a path also creates it with its missing parents, so callers can write to it
    // directly.
    QDir().mkpath(dir);
    return dir;
}

QString TArquivosConf::GetPathDownload(const QString& xNome, const QString& cnpj, const QString& ie,
                                       const QDateTime& data)
{
    // An empty download folder is replaced by the default one and stays set, so a later GravarIni
    // stores it.
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString base = DownloadDFe.PathDownload;
    // The name is filtered before it becomes a folder, because a name may hold characters that a
    // path cannot.
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty())
        base = comBarra(base) + SomenteLetrasENumeros(xNome);
    // "Down" becomes a level only if the list in GetPath includes opLiteral. No model description
    // is passed, so GetPath asks the owner for it.
    return GetPath(base, QStringLiteral("Down"), cnpj, ie, data);
}

QString TArquivosConf::GetPathDownloadEvento(TpcnTpEvento tipoEvento, const QString& xNome,
                                             const QString& cnpj, const QString& ie, const QDateTime& data)
{
    if (DownloadDFe.PathDownload.isEmpty())
        DownloadDFe.PathDownload = PathSalvar();
    QString base = DownloadDFe.PathDownload;
    if (DownloadDFe.SepararPorNome && !xNome.isEmpty())
        base = comBarra(base) + SomenteLetrasENumeros(xNome);
    QString dir = GetPath(base, QStringLiteral("Evento"), cnpj, ie, data);
    // The event folder is added after GetPath has already created its own, which is why the folder
    // is created again below. This level depends on the switch itself, not on OrdenacaoPath.
    if (AdicionarLiteral)
        dir = comBarra(dir) + TpEventoToDescStr(tipoEvento);
    QDir().mkpath(dir);
    return dir;
}

void TArquivosConf::Assign(const TArquivosConf& o)
{
    // Raw fields are copied, so a path still unset in `o` stays unset here and takes its default
    // later.
    pathSalvar_ = o.pathSalvar_;
    pathSchemas_ = o.pathSchemas_;
    iniServicos_ = o.iniServicos_;
    Salvar = o.Salvar;
    AdicionarLiteral = o.AdicionarLiteral;
    SepararPorCNPJ = o.SepararPorCNPJ;
    SepararPorIE = o.SepararPorIE;
    SepararPorModelo = o.SepararPorModelo;
    OrdenacaoPath = o.OrdenacaoPath;
    SepararPorAno = o.SepararPorAno;
    // Copied past the setters: `o` already keeps the rule that days need months.
    separarPorMes_ = o.separarPorMes_;
    separarPorDia_ = o.separarPorDia_;
    DownloadDFe = o.DownloadDFe;
}

void TArquivosConf::GravarIni(IniFile& ini, const QString& s) const
{
    if (s.isEmpty())
        return;
    // The getters are used, so the file receives resolved paths instead of blanks. Reading it back
    // makes those paths explicit, including the services table, which is then no longer searched
    // for.
    ini.GravarTexto(s, QStringLiteral("PathSalvar"), PathSalvar());
    ini.GravarTexto(s, QStringLiteral("PathSchemas"), PathSchemas());
    ini.GravarTexto(s, QStringLiteral("IniServicos"), IniServicos());
    ini.GravarLogico(s, QStringLiteral("SalvarArq"), Salvar);
    ini.GravarLogico(s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
    ini.GravarLogico(s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
    ini.GravarLogico(s, QStringLiteral("SepararPorIE"), SepararPorIE);
    ini.GravarLogico(s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
    ini.GravarLogico(s, QStringLiteral("SepararPorAno"), SepararPorAno);
    ini.GravarLogico(s, QStringLiteral("SepararPorMes"), separarPorMes_);
    ini.GravarLogico(s, QStringLiteral("SepararPorDia"), separarPorDia_);
    ini.GravarTexto(s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
    ini.GravarLogico(s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}

void TArquivosConf::LerIni(const IniFile& ini, const QString& s)
{
    if (s.isEmpty())
        return;
    pathSalvar_ = ini.LerTexto(s, QStringLiteral("PathSalvar"), pathSalvar_);
    pathSchemas_ = ini.LerTexto(s, QStringLiteral("PathSchemas"), pathSchemas_);
    iniServicos_ = ini.LerTexto(s, QStringLiteral("IniServicos"), iniServicos_);
    Salvar = ini.LerLogico(s, QStringLiteral("SalvarArq"), Salvar);
    AdicionarLiteral = ini.LerLogico(s, QStringLiteral("AdicionarLiteral"), AdicionarLiteral);
    SepararPorCNPJ = ini.LerLogico(s, QStringLiteral("SepararPorCNPJ"), SepararPorCNPJ);
    SepararPorIE = ini.LerLogico(s, QStringLiteral("SepararPorIE"), SepararPorIE);
    SepararPorModelo = ini.LerLogico(s, QStringLiteral("SepararPorModelo"), SepararPorModelo);
    SepararPorAno = ini.LerLogico(s, QStringLiteral("SepararPorAno"), SepararPorAno);
    // Months are read before days, and the order matters. With months off and no entry for days,
    // the first setter clears days and that becomes the default of the second. With months off but
    // days on, the second setter turns months on again.
    setSepararPorMes(ini.LerLogico(s, QStringLiteral("SepararPorMes"), separarPorMes_));
    setSepararPorDia(ini.LerLogico(s, QStringLiteral("SepararPorDia"), separarPorDia_));
    DownloadDFe.PathDownload =
        ini.LerTexto(s, QStringLiteral("Download.PathDownload"), DownloadDFe.PathDownload);
    DownloadDFe.SepararPorNome =
        ini.LerLogico(s, QStringLiteral("Download.SepararPorNome"), DownloadDFe.SepararPorNome);
}

// ---- TRespTecConf / TConfiguracoes ----------------------------------------------------------

void TRespTecConf::Assign(const TRespTecConf& o)
{
    IdCSRT = o.IdCSRT;
    CSRT = o.CSRT;
}

void TRespTecConf::GravarIni(IniFile& ini, const QString& s) const
{
    if (s.isEmpty())
        return;
    ini.GravarInteiro(s, QStringLiteral("IdCSRT"), IdCSRT);
    ini.GravarTexto(s, QStringLiteral("CSRT"), CSRT);
}

void TRespTecConf::LerIni(const IniFile& ini, const QString& s)
{
    if (s.isEmpty())
        return;
    IdCSRT = ini.LerInteiro(s, QStringLiteral("IdCSRT"), IdCSRT);
    CSRT = ini.LerTexto(s, QStringLiteral("CSRT"), CSRT);
}

TConfiguracoes::TConfiguracoes(TZEDiDFe* dono) : dono_(dono)
{
    // While this constructor runs, only the Create methods of TConfiguracoes itself can be
    // reached, even if a derived class overrides them. A derived class that needs its own parts
    // has to call CriarPartes from its own constructor.
    CriarPartes();
}

void TConfiguracoes::CriarPartes()
{
    // Each Create method must return an object, as the methods below use the parts without testing
    // for null.
    geral_ = CreateGeralConf();
    webServices_ = CreateWebServicesConf();
    certificados_ = CreateCertificadosConf();
    arquivos_ = CreateArquivosConf();
    respTec_ = CreateRespTecConf();
}

void TConfiguracoes::Assign(const TConfiguracoes& o)
{
    // Only the parts are copied. The owner, the INI section and the INI key remain those of this
    // object.
    geral_->Assign(*o.geral_);
    webServices_->Assign(*o.webServices_);
    certificados_->Assign(*o.certificados_);
    arquivos_->Assign(*o.arquivos_);
    respTec_->Assign(*o.respTec_);
}

void TConfiguracoes::GravarIni(IniFile& ini) const
{
    // SessaoIni and ChaveCriptoIni must be set before this call and have the same values when
    // reading, or the entries are looked up in another section and the passwords under another
    // key. The certificate part takes no section, as its entries are in "DFe".
    geral_->GravarIni(ini, SessaoIni);
    webServices_->GravarIni(ini, SessaoIni, ChaveCriptoIni);
    certificados_->GravarIni(ini, ChaveCriptoIni);
    arquivos_->GravarIni(ini, SessaoIni);
    respTec_->GravarIni(ini, SessaoIni);
}

void TConfiguracoes::LerIni(const IniFile& ini)
{
    // Follows the order of GravarIni. Values take effect as they are read, since the setters of
    // the first three parts reach the owner's SSL object at once.
    geral_->LerIni(ini, SessaoIni);
    webServices_->LerIni(ini, SessaoIni, ChaveCriptoIni);
    certificados_->LerIni(ini, ChaveCriptoIni);
    arquivos_->LerIni(ini, SessaoIni);
    respTec_->LerIni(ini, SessaoIni);
}

void AplicarServicosDaTela(TWebServicesConf& ws, const ServicosDaTela& s)
{
    // Waiting and retry values are fixed here and not offered by the screen: no initial wait, no
    // automatic adjustment, no interval and 5 attempts. Timeouts, SSL type and CA file keep what
    // they had.
    ws.AguardarConsultaRet = 0;
    ws.AjustaAguardaConsultaRet = false;
    ws.Ambiente = s.producao ? taProducao : taHomologacao;
    ws.setIntervaloTentativas(0);
    ws.setTentativas(5);
    // A state that setUF does not recognise leaves the previous one in force, while the other
    // values are still applied.
    ws.setUF(s.uf);
    ws.Visualizar = s.visualizar;
    ws.setProxyHost(s.proxyHost);
    ws.setProxyPort(s.proxyPorta);
    ws.setProxyUser(s.proxyUser);
    ws.setProxyPass(s.proxyPass);
    // Set for each use of the screen, whatever the INI file held under "SalvarWS".
    ws.Salvar = true;
}
