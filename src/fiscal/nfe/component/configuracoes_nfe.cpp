/*
 * Stores and restores the NF-e component's settings and works out the folders for notes, voidings
 * and events. Each GravarIni and LerIni lets the base class handle its part with the caller's
 * section, then handles its own keys in the fixed "NFe" section. Reading offers the current value
 * as the fallback, so a file lacking a key leaves that setting alone. The constructor creates the
 * parts first and then fills in defaults that a later LerIni may replace.
 */
#include "fiscal/nfe/component/configuracoes_nfe.h"

#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/nfe/component/zedi_nfe.h"

#include <QDir>

namespace {
const QString kSecao = QStringLiteral("NFe");
// The encrypted form of a secret written by ProtegerSenhaIni.
const QString kCifrado = QStringLiteral("enc:");
} // namespace

void TGeralConfNFe::setIdCSC(const QString& id)
{
    // Only a new value is put in six digits: an identifier never given stays empty, also when an
    // INI file written without one is read back.
    if (id == idCSC_)
        return;
    // "1" becomes "000001", while "abc" and "-5" become "000000". A number longer than six digits
    // is kept whole, since padding does not cut. An empty text given over an existing identifier
    // also becomes "000000".
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    idCSC_ = QString::number(ok && n >= 0 ? n : 0).rightJustified(6, QLatin1Char('0'));
}

void TGeralConfNFe::GravarIni(IniFile& ini, const QString& sessao) const
{
    TGeralConf::GravarIni(ini, sessao);
    ini.GravarInteiro(kSecao, QStringLiteral("ModeloDF"), modeloDF_);
    ini.GravarInteiro(kSecao, QStringLiteral("VersaoDF"), VersaoDF);
    ini.GravarLogico(kSecao, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
    ini.GravarTexto(kSecao, QStringLiteral("IdCSC"), idCSC_);
    // The security code is the taxpayer's secret: never written in the clear.
    ini.GravarTexto(kSecao, QStringLiteral("CSC"), CSC().isEmpty() ? QString() : ProtegerSenhaIni(CSC(), {}));
    ini.GravarInteiro(kSecao, QStringLiteral("VersaoQRCode"), VersaoQRCode);
    ini.GravarLogico(kSecao, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
    // The key's name differs from the field's. LerIni uses the same key, so renaming it on either
    // side would lose the value already stored in users' files.
    ini.GravarInteiro(kSecao, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938);
    ini.GravarInteiro(kSecao, QStringLiteral("ForcarGerarTagRejeicao906"), ForcarGerarTagRejeicao906);
}

void TGeralConfNFe::LerIni(const IniFile& ini, const QString& sessao)
{
    TGeralConf::LerIni(ini, sessao);
    // The stored number is limited before the cast, so a damaged or hand-edited file cannot
    // produce a value outside the range: 7 is taken as 1 and -2 as 0. The other enumerations below
    // are limited in the same way, up to 3.
    setModeloDF(
        nfe::TpcnModeloDF(qBound(0, ini.LerInteiro(kSecao, QStringLiteral("ModeloDF"), modeloDF_), 1)));
    VersaoDF = nfe::TpcnVersaoDF(qBound(0, ini.LerInteiro(kSecao, QStringLiteral("VersaoDF"), VersaoDF), 3));
    AtualizarXMLCancelado =
        ini.LerLogico(kSecao, QStringLiteral("AtualizarXMLCancelado"), AtualizarXMLCancelado);
    // The key is tested first because a missing one would read as empty text, which setIdCSC would
    // turn into six zeros over an identifier already set.
    if (ini.ChaveExiste(kSecao, QStringLiteral("IdCSC")))
        setIdCSC(ini.LerTexto(kSecao, QStringLiteral("IdCSC")));
    // A file written before the code was encrypted still holds it as plain text.
    const QString csc = ini.LerTexto(kSecao, QStringLiteral("CSC"), CSC());
    // The prefix tells the two forms apart. A code read as plain text is encrypted the next time
    // the settings are written.
    setCSC(csc.startsWith(kCifrado) ? LerSenhaIni(csc, {}, {}) : csc);
    VersaoQRCode = nfe::TpcnVersaoQrCode(
        qBound(0, ini.LerInteiro(kSecao, QStringLiteral("VersaoQRCode"), VersaoQRCode), 3));
    CamposFatObrigatorios =
        ini.LerLogico(kSecao, QStringLiteral("CamposFatObrigatorios"), CamposFatObrigatorios);
    ForcarGerarTagRejeicao938 = nfe::TForcarGeracaoTag(
        qBound(0, ini.LerInteiro(kSecao, QStringLiteral("TagNT2018005"), ForcarGerarTagRejeicao938), 3));
    ForcarGerarTagRejeicao906 = nfe::TForcarGeracaoTag(qBound(
        0, ini.LerInteiro(kSecao, QStringLiteral("ForcarGerarTagRejeicao906"), ForcarGerarTagRejeicao906),
        3));
}

void TArquivosConfNFe::GravarIni(IniFile& ini, const QString& sessao) const
{
    // The keys here and in LerIni must stay the same pair by pair: one written under another name
    // would never be read back.
    TArquivosConf::GravarIni(ini, sessao);
    ini.GravarLogico(kSecao, QStringLiteral("SalvarEvento"), SalvarEvento);
    ini.GravarLogico(kSecao, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
    ini.GravarLogico(kSecao, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
    ini.GravarLogico(kSecao, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    ini.GravarTexto(kSecao, QStringLiteral("PathNFe"), PathNFe);
    ini.GravarTexto(kSecao, QStringLiteral("PathInu"), PathInu);
    ini.GravarTexto(kSecao, QStringLiteral("PathEvento"), PathEvento);
    ini.GravarTexto(kSecao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const IniFile& ini, const QString& sessao)
{
    TArquivosConf::LerIni(ini, sessao);
    SalvarEvento = ini.LerLogico(kSecao, QStringLiteral("SalvarEvento"), SalvarEvento);
    SalvarApenasNFeProcessadas =
        ini.LerLogico(kSecao, QStringLiteral("SalvarApenasNFeProcessadas"), SalvarApenasNFeProcessadas);
    EmissaoPathNFe = ini.LerLogico(kSecao, QStringLiteral("EmissaoPathNFe"), EmissaoPathNFe);
    NormatizarMunicipios =
        ini.LerLogico(kSecao, QStringLiteral("NormatizarMunicipios"), NormatizarMunicipios);
    PathNFe = ini.LerTexto(kSecao, QStringLiteral("PathNFe"), PathNFe);
    PathInu = ini.LerTexto(kSecao, QStringLiteral("PathInu"), PathInu);
    PathEvento = ini.LerTexto(kSecao, QStringLiteral("PathEvento"), PathEvento);
    PathArquivoMunicipios =
        ini.LerTexto(kSecao, QStringLiteral("PathArquivoMunicipios"), PathArquivoMunicipios);
}

QString TArquivosConfNFe::PastaNFe(const QDateTime& data, const QString& cnpj, const QString& ie, int modelo)
{
    // A model code other than 55, 65 or 0 leaves the name empty, and GetPath then receives neither
    // literal nor model. Without a component, code 0 falls back to "NFe".
    QString nome;
    if (modelo == 55)
        nome = QStringLiteral("NFe");
    else if (modelo == 65)
        nome = QStringLiteral("NFCe");
    else if (modelo == 0)
        nome = componente_ ? componente_->GetNomeModeloDFe() : QStringLiteral("NFe");
    return GetPath(PathNFe, nome, cnpj, ie, data, nome);
}

QString TArquivosConfNFe::PastaInutilizacao(const QString& cnpj, const QString& ie, const QString& modelo)
{
    // A voiding has no date to give, so GetPath receives an invalid one. The model arrives as
    // ready text, not as a code to translate.
    return GetPath(PathInu, QStringLiteral("Inu"), cnpj, ie, {}, modelo);
}

QString TArquivosConfNFe::PastaEvento(TpcnTpEvento tipo, const QString& cnpj, const QString& ie,
                                      const QDateTime& data)
{
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), cnpj, ie, data, {});
    // The event type's folder is added after GetPath has returned, so it has to be created here.
    // With AdicionarLiteral off, events of different types share one folder.
    if (AdicionarLiteral) {
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        pasta += TpEventoToDescStr(tipo);
        QDir().mkpath(pasta);
    }
    return pasta;
}

TConfiguracoesNFe::TConfiguracoesNFe(TZEDiNFe* componente)
    : TConfiguracoes(componente), componente_(componente)
{
    // Has to come first, and in this constructor's body: the overridden factories are reachable
    // only once the base is built, and CreateArquivosConf needs componente_ set. The casts in
    // Geral() and Arquivos() rely on the types those factories create.
    CriarPartes();
    SessaoIni = kSecao;
    WebServices().ResourceName = QStringLiteral("ZEDiNFeServicos");
    // The NF-e package with the tax-reform groups also takes the notes without them.
    Arquivos().setPathSchemas(QDir(PastaSchemasInstalados()).filePath(QStringLiteral("nfe-PL_010_V1.30")));
}
