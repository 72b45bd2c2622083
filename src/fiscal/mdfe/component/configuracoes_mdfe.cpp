/*
 * Loads and saves the MDF-e settings, works out the folders for manifests and events, and sets the
 * component's defaults. Each GravarIni and LerIni first lets its base class handle the common
 * settings under the caller's `sessao`, then handles its own keys under one fixed section. A key
 * must be spelt the same in both methods, or a saved value is not found again.
 */
#include "fiscal/mdfe/component/configuracoes_mdfe.h"

#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/mdfe/component/zedi_mdfe.h"

#include <QDir>

namespace {
// Values already saved sit under this name, so changing it would leave them unread.
const QString kSecaoMDFe = QStringLiteral("MDFe");
} // namespace

void TGeralConfMDFe::GravarIni(IniFile& ini, const QString& sessao) const
{
    TGeralConf::GravarIni(ini, sessao);
    ini.GravarInteiro(kSecaoMDFe, QStringLiteral("VersaoDF"), VersaoDF);
}

void TGeralConfMDFe::LerIni(const IniFile& ini, const QString& sessao)
{
    TGeralConf::LerIni(ini, sessao);
    // Only 0 and 1 name a layout; any other number keeps the current one.
    const int v = ini.LerInteiro(kSecaoMDFe, QStringLiteral("VersaoDF"), VersaoDF);
    if (v == mdfe::ve100 || v == mdfe::ve300)
        VersaoDF = mdfe::TVersaoMDFe(v);
}

void TArquivosConfMDFe::GravarIni(IniFile& ini, const QString& sessao) const
{
    TArquivosConf::GravarIni(ini, sessao);
    ini.GravarLogico(kSecaoMDFe, QStringLiteral("SalvarEvento"), SalvarEvento);
    ini.GravarLogico(kSecaoMDFe, QStringLiteral("SalvarApenasMDFeProcessados"), SalvarApenasMDFeProcessados);
    ini.GravarLogico(kSecaoMDFe, QStringLiteral("EmissaoPathMDFe"), EmissaoPathMDFe);
    ini.GravarLogico(kSecaoMDFe, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    ini.GravarTexto(kSecaoMDFe, QStringLiteral("PathMDFe"), PathMDFe);
    ini.GravarTexto(kSecaoMDFe, QStringLiteral("PathEvento"), PathEvento);
    ini.GravarTexto(kSecaoMDFe, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfMDFe::LerIni(const IniFile& ini, const QString& sessao)
{
    TArquivosConf::LerIni(ini, sessao);
    // Each read hands over the field's current value as the fallback, so a key absent from the
    // file leaves the setting as it was.
    SalvarEvento = ini.LerLogico(kSecaoMDFe, QStringLiteral("SalvarEvento"), SalvarEvento);
    SalvarApenasMDFeProcessados =
        ini.LerLogico(kSecaoMDFe, QStringLiteral("SalvarApenasMDFeProcessados"), SalvarApenasMDFeProcessados);
    EmissaoPathMDFe = ini.LerLogico(kSecaoMDFe, QStringLiteral("EmissaoPathMDFe"), EmissaoPathMDFe);
    NormatizarMunicipios =
        ini.LerLogico(kSecaoMDFe, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    PathMDFe = ini.LerTexto(kSecaoMDFe, QStringLiteral("PathMDFe"), PathMDFe);
    PathEvento = ini.LerTexto(kSecaoMDFe, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios =
        ini.LerTexto(kSecaoMDFe, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

QString TArquivosConfMDFe::GetPathMDFe(const QDateTime& data, const QString& cnpj, const QString& ie)
{
    return GetPath(PathMDFe, QStringLiteral("MDFe"), cnpj, ie, data, QStringLiteral("MDFe"));
}

QString TArquivosConfMDFe::GetPathEvento(TpcnTpEvento tipo, const QString& cnpj, const QString& ie,
                                         const QDateTime& data)
{
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), cnpj, ie, data, QStringLiteral("MDFe"));
    // The event's description becomes one more folder level: a base of "x/Evento" turns into
    // "x/Evento/" plus the text of TpEventoToDescStr.
    if (AdicionarLiteral) {
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += TpEventoToDescStr(tipo);
        // The extra level is added after GetPath has returned, so it has to be created here, along
        // with any parent that is lacking.
        QDir().mkpath(pasta);
    }
    return pasta;
}

TConfiguracoesMDFe::TConfiguracoesMDFe(TZEDiMDFe* componente) : TConfiguracoes(componente)
{
    // This runs here and not in the base constructor, where virtual calls would not yet reach the
    // Create overrides of this class. It must also come before the lines below, which already use
    // the parts.
    CriarPartes();
    SessaoIni = kSecaoMDFe;
    WebServices().ResourceName = QStringLiteral("ZEDiMDFeServicos");
    // The default schema folder is "mdfe/v3_0" whatever VersaoDF holds, since it is set once at
    // construction.
    Arquivos().setPathSchemas(QDir(PastaSchemasInstalados()).filePath(QStringLiteral("mdfe/v3_0")));
}
