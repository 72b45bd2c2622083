/*
 * Loads and saves the CT-e settings and works out the folders for documents, voidings and events.
 * In both parts GravarIni and LerIni let the base class handle the common settings first and then
 * go through the same keys of the CT-e section, so a key added to one must be added to the other.
 * The folder methods pass the loaded paths to the base's GetPath.
 */
#include "fiscal/cte/component/configuracoes_cte.h"

#include "fiscal/cte/component/zedi_cte.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"

#include <QDir>

namespace {
// The keys of this layer go to this section whatever sessao the caller gives; sessao only reaches
// the base class.
const QString kSecaoCTe = QStringLiteral("CTe");
} // namespace

// The simplified kind falls into the default, so the code 57 alone does not tell it from an
// ordinary CT-e.
int TGeralConfCTe::ModeloDFCodigo() const
{
    switch (modeloDF_) {
    case cte::moGTVe:
        return 64;
    case cte::moCTeOS:
        return 67;
    default:
        return 57;
    }
}

void TGeralConfCTe::GravarIni(IniFile& ini, const QString& sessao) const
{
    TGeralConf::GravarIni(ini, sessao);
    // Stored as the number of the enumerator: reordering the enumeration would change the meaning
    // of files already saved.
    ini.GravarInteiro(kSecaoCTe, QStringLiteral("ModeloDF"), modeloDF_);
    ini.GravarInteiro(kSecaoCTe, QStringLiteral("VersaoDF"), versaoDF_);
}

void TGeralConfCTe::LerIni(const IniFile& ini, const QString& sessao)
{
    TGeralConf::LerIni(ini, sessao);
    // The current value is passed as the default, and the result is clamped before the cast so
    // that an edited file cannot produce a value outside the range: 9 becomes 3 and -1 becomes 0.
    SetModeloDF(
        cte::TModeloCTe(qBound(0, ini.LerInteiro(kSecaoCTe, QStringLiteral("ModeloDF"), modeloDF_), 3)));
    SetVersaoDF(
        cte::TVersaoCTe(qBound(0, ini.LerInteiro(kSecaoCTe, QStringLiteral("VersaoDF"), versaoDF_), 2)));
}

void TArquivosConfCTe::GravarIni(IniFile& ini, const QString& sessao) const
{
    TArquivosConf::GravarIni(ini, sessao);
    ini.GravarLogico(kSecaoCTe, QStringLiteral("SalvarEvento"), SalvarEvento);
    ini.GravarLogico(kSecaoCTe, QStringLiteral("SalvarApenasCTeProcessados"), SalvarApenasCTeProcessados);
    ini.GravarLogico(kSecaoCTe, QStringLiteral("EmissaoPathCTe"), EmissaoPathCTe);
    ini.GravarLogico(kSecaoCTe, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    ini.GravarTexto(kSecaoCTe, QStringLiteral("PathCTe"), PathCTe);
    ini.GravarTexto(kSecaoCTe, QStringLiteral("PathInu"), PathInu);
    ini.GravarTexto(kSecaoCTe, QStringLiteral("PathEvento"), PathEvento);
    ini.GravarTexto(kSecaoCTe, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfCTe::LerIni(const IniFile& ini, const QString& sessao)
{
    TArquivosConf::LerIni(ini, sessao);
    SalvarEvento = ini.LerLogico(kSecaoCTe, QStringLiteral("SalvarEvento"), SalvarEvento);
    SalvarApenasCTeProcessados =
        ini.LerLogico(kSecaoCTe, QStringLiteral("SalvarApenasCTeProcessados"), SalvarApenasCTeProcessados);
    EmissaoPathCTe = ini.LerLogico(kSecaoCTe, QStringLiteral("EmissaoPathCTe"), EmissaoPathCTe);
    NormatizarMunicipios =
        ini.LerLogico(kSecaoCTe, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    PathCTe = ini.LerTexto(kSecaoCTe, QStringLiteral("PathCTe"), PathCTe);
    PathInu = ini.LerTexto(kSecaoCTe, QStringLiteral("PathInu"), PathInu);
    PathEvento = ini.LerTexto(kSecaoCTe, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios =
        ini.LerTexto(kSecaoCTe, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

QString TArquivosConfCTe::GetPathCTe(const QDateTime& data, const QString& cnpj, const QString& ie,
                                     int modelo)
{
    QString nome;
    // An unknown model code is filed as an ordinary CT-e, and so is model 0 when there is no
    // component to ask.
    switch (modelo) {
    case 0:
        nome = componente_ ? componente_->GetNomeModeloDFe() : QStringLiteral("CTe");
        break;
    case 64:
        nome = QStringLiteral("GTVe");
        break;
    case 67:
        nome = QStringLiteral("CTeOS");
        break;
    default:
        nome = QStringLiteral("CTe");
        break;
    }
    return GetPath(PathCTe, nome, cnpj, ie, data, nome);
}

QString TArquivosConfCTe::GetPathInu(const QString& cnpj, const QString& ie, const QDateTime& data)
{
    return GetPath(PathInu, QStringLiteral("Inu"), cnpj, ie, data, {});
}

QString TArquivosConfCTe::GetPathEvento(TpcnTpEvento tipoEvento, const QString& cnpj, const QString& ie,
                                        const QDateTime& data)
{
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), cnpj, ie, data, {});
    // The extra level named after the event type is added after GetPath has returned, so it has to
    // be created here.
    if (AdicionarLiteral) {
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += TpEventoToDescStr(tipoEvento);
        QDir().mkpath(pasta);
    }
    return pasta;
}

TConfiguracoesCTe::TConfiguracoesCTe(TZEDiCTe* componente)
    : TConfiguracoes(componente), componente_(componente)
{
    // Called here and not in the base constructor, where the Create overrides of this class could
    // not yet be reached. They also need componente_, already set by now, and the casts in Geral()
    // and Arquivos() depend on the types they create.
    CriarPartes();
    SessaoIni = kSecaoCTe;
    WebServices().ResourceName = QStringLiteral("ZEDiCTeServicos");
    Arquivos().setPathSchemas(QDir(PastaSchemasInstalados()).filePath(QStringLiteral("cte/v4_0")));
}
