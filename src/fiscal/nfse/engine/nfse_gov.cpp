/*
 * Keeps the settings of the NFS-e component, reads and writes them in an INI file, and offers the
 * services that depend on them: servers file, logs, schema check, templates, certificate, HTTPS
 * transport and e-mail. Certificate changes raise a version number, which is compared each time
 * the transport is requested so that the file and password are handed over again only after a
 * change. GuardarAssinado leaves a parsed tree that the next active ValidarEsquemaComArquivo takes
 * and uses up. Values given to AcrescentarSegredo join the configured passwords in the list that
 * GravarLog masks.
 */
#include "fiscal/nfse/engine/nfse_gov.h"
#include "fiscal/nfse/engine/arquivos_lidos.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/dfe_ssl.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/nfse/engine/excecoes.h"
#include "fiscal/nfse/engine/utilitarios.h"
#include "fiscal/nfse/engine/xml_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <utility>

namespace {

// One callback for the whole program, created on first use and empty until InstalarEnvioEmailNFSe
// fills it. Being local to the function, it exists even when installation happens during static
// start-up.
TznEnvioEmail& envioEmailNFSe()
{
    static TznEnvioEmail envio;
    return envio;
}

const QString kSecaoEmail = QStringLiteral("MAIL");

QString nomeTipoCertificado(TCertificadoKind k)
{
    // Indexed by the enum's number, so the names must stay in the enum's order and a new kind
    // needs an entry here.
    static const char* const nomes[] = {"MEMORY_STORE", "LOCAL_MACHINE_STORE", "CURRENT_USER_STORE",
                                        "ACTIVE_DIRECTORY_USER_STORE", "SMART_CARD_USER_STORE"};
    return QString::fromLatin1(nomes[int(k)]);
}

// The position of the matching name is the enum's number, so the order matters. Blanks around the
// name and its case are ignored; an empty or unknown name gives ckFile.
TCertificadoKind lerTipoCertificado(const QString& texto)
{
    static const char* const nomes[] = {"MEMORY", "LOCALMACHINE", "FILE", "ACTIVEDIRECTORY", "SMARTCARD"};
    for (int i = 0; i < 5; ++i)
        if (texto.trimmed().compare(QString::fromLatin1(nomes[i]), Qt::CaseInsensitive) == 0)
            return TCertificadoKind(i);
    return ckFile;
}

// A text of several lines (the e-mail's body) goes into its one line of the file encoded, so it comes
// back whole and none of its lines is read as a key; a text of one line is written as it stands.
const QString kTextoCodificado = QStringLiteral("b64:");

// Example: the two lines "a" and "b" joined by a line feed are written as "b64:YQpi". A carriage
// return alone is enough to cause encoding.
QString textoDeVariasLinhasParaConfig(const QString& texto)
{
    if (!texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\r')))
        return texto;
    return kTextoCodificado + QString::fromLatin1(texto.toUtf8().toBase64());
}

// A value without the prefix is returned untouched, so a one-line text typed straight into the
// file is read as typed.
QString textoDeVariasLinhasDaConfig(const QString& gravado)
{
    if (!gravado.startsWith(kTextoCodificado))
        return gravado;
    return QString::fromUtf8(QByteArray::fromBase64(gravado.mid(kTextoCodificado.size()).toLatin1()));
}

} // namespace

// Replaces the previous callback. Installing an empty one makes EnviarEmail refuse again.
void InstalarEnvioEmailNFSe(TznEnvioEmail envio)
{
    envioEmailNFSe() = std::move(envio);
}

// Only a value starting with "enc:" is decoded; any other is taken as a plain password, so one
// typed by hand into the file works until the next save protects it.
QString LerSenhaConfig(const IniFile& ini, const QString& secao, const QString& chave)
{
    const QString gravada = ini.LerTexto(secao, chave);
    if (gravada.startsWith(QStringLiteral("enc:")))
        return LerSenhaIni(gravada, QString(), QString());
    return gravada;
}

void GravarSenhaConfig(IniFile& ini, const QString& secao, const QString& chave, const QString& senha)
{
    // An empty password is written as an empty value rather than protected, so it reads back as
    // empty.
    ini.GravarTexto(secao, chave, senha.isEmpty() ? QString() : ProtegerSenhaIni(senha, QString()));
}

TznNFSeGov::TznNFSeGov() = default;

TznNFSeGov::~TznNFSeGov() = default;

QString TznNFSeGov::ArquivoServidoresHom() const
{
    return ResolverCaminho(servidoresHom_.isEmpty() ? QStringLiteral("nfseServidoresHom.ini")
                                                    : servidoresHom_);
}

QString TznNFSeGov::ArquivoServidoresProd() const
{
    return ResolverCaminho(servidoresProd_.isEmpty() ? QStringLiteral("nfseServidoresProd.ini")
                                                     : servidoresProd_);
}

QString TznNFSeGov::DiretorioLog() const
{
    // The default stays relative here; GravarLog expands it when it writes.
    return diretorioLog_.isEmpty() ? QStringLiteral("Log/") : diretorioLog_;
}

// Resolved when set, unlike the template and schema folders, which are stored as given and
// resolved on each read. Empty returns to the default.
void TznNFSeGov::setDiretorioLog(const QString& v)
{
    diretorioLog_ = v.isEmpty() ? QString() : ResolverCaminho(v);
}

QString TznNFSeGov::DiretorioTemplates() const
{
    return IncluirBarraFinal(
        ResolverCaminho(diretorioTemplates_.isEmpty() ? QStringLiteral("Templates/") : diretorioTemplates_));
}

void TznNFSeGov::setDiretorioTemplates(const QString& v)
{
    diretorioTemplates_ = IncluirBarraFinal(v);
}

QString TznNFSeGov::DiretorioEsquemas() const
{
    return IncluirBarraFinal(
        ResolverCaminho(diretorioEsquemas_.isEmpty() ? QStringLiteral("Esquemas/") : diretorioEsquemas_));
}

void TznNFSeGov::setDiretorioEsquemas(const QString& v)
{
    diretorioEsquemas_ = IncluirBarraFinal(v);
}

// Reading this with no folder set creates "LogErro/" under the current folder. The result is not
// stored, so it follows a later change of the current folder.
QString TznNFSeGov::DiretorioLogErro() const
{
    if (!diretorioLogErro_.isEmpty())
        return diretorioLogErro_;
    const QString pasta = ObterDiretorioAtual() + QStringLiteral("LogErro/");
    QDir().mkpath(pasta);
    return pasta;
}

void TznNFSeGov::setDiretorioLogErro(const QString& v)
{
    // A blank value selects the current folder itself, not the "LogErro/" below it that the getter
    // uses when nothing was ever set.
    QString pasta = v.trimmed().isEmpty() ? ObterDiretorioAtual() : IncluirBarraFinal(ExpandirCaminhoGov(v));
    QDir().mkpath(pasta);
    diretorioLogErro_ = pasta;
    // Also passes the folder on outside this object, so the last object to set it decides the
    // current error log folder.
    DefinirDiretorioLogErroAtual(pasta);
}

// Empty input keeps the current certificate, and a missing file throws before anything is changed.
void TznNFSeGov::setCaminhoCertificado(const QString& v)
{
    if (v.isEmpty())
        return;
    if (!QFileInfo(v).isFile())
        Lancar<EznNFSeFileNotFoundException>(QStringLiteral("Caminho do certificado não existe"));
    // A file named replaces any certificate chosen by name; the same file again keeps the key the
    // transport has loaded.
    ListaCertificado.clear();
    if (v == caminhoCertificado_)
        return;
    caminhoCertificado_ = v;
    // Tells aplicarConfiguracoesTransporte to hand the certificate to the transport again on its
    // next use.
    ++versaoCertificado_;
}

// Stores the canonical key in the spelling of the list. With lines "TOWN-ST=TOWN" and
// "TOWN=1234567", "town-st" yields "TOWN", which the second loop finds as a key. "town" yields
// "1234567", which is no key, so the third loop stores the matched key "TOWN". Empty input is
// ignored and an unknown name throws, both leaving the city as it was.
void TznNFSeGov::setCidade(const QString& v)
{
    if (v.isEmpty())
        return;
    QString valor;
    bool achou = false;
    for (const QString& linha : ListaMunicipios) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (linha.left(igual).compare(v, Qt::CaseInsensitive) == 0) {
            valor = linha.mid(igual + 1);
            achou = true;
            break;
        }
    }
    if (!achou)
        throw EznException(QStringLiteral("Valor inválido para Local: %1").arg(v));
    // An alias line names its canonical key; a canonical line holds the IBGE code.
    for (const QString& linha : ListaMunicipios) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (linha.left(igual).compare(valor, Qt::CaseInsensitive) == 0) {
            cidade_ = linha.left(igual);
            return;
        }
    }
    for (const QString& linha : ListaMunicipios) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (linha.left(igual).compare(v, Qt::CaseInsensitive) == 0) {
            cidade_ = linha.left(igual);
            return;
        }
    }
}

void TznNFSeGov::AbrirArquivoServidores(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    // Only the folder part is expanded; the file name is put back unchanged. The cleaned path
    // makes the comparison below reliable for different spellings of one path.
    const QString caminho =
        QDir::cleanPath(IncluirBarraFinal(ExpandirCaminhoGov(info.path())) + info.fileName());
    if (!QFileInfo(caminho).isFile())
        Lancar<EznNFSeFileNotFoundException>(
            QStringLiteral("O arquivo de servidores informado não existe: %1").arg(caminho));
    // Another path needs a new IniFile, which happens when the environment switches between
    // production and test.
    if (servidores_ && servidores_->Arquivo() != caminho)
        servidores_.reset();
    // Reread every time: edits to the file take effect on the next operation.
    if (!servidores_)
        servidores_ = std::make_unique<IniFile>(caminho);
    servidores_->Carregar();
}

// The reference belongs to this object and lasts only until a call that opens a different servers
// file, so callers should not keep it across operations.
const IniFile& TznNFSeGov::ObterArquivoServidores()
{
    AbrirArquivoServidores(Ambiente == akProducao ? ArquivoServidoresProd() : ArquivoServidoresHom());
    return *servidores_;
}

void TznNFSeGov::LerConfigINI(IniFile& ini)
{
    const QString s = SecaoConfig;
    TipoCertificado = lerTipoCertificado(ini.LerTexto(s, QStringLiteral("TipoCertificado")));
    const QString nome = ini.LerTexto(s, QStringLiteral("NomeCertificado"));
    // Must come before the path is read: setCaminhoCertificado clears this list, so when the file
    // gives both, the path wins over the name.
    ListaCertificado = nome.isEmpty() ? QStringList() : QStringList{nome};
    setPinCode(LerSenhaConfig(ini, s, QStringLiteral("PINCODE")));
    const QString caminho = ini.LerTexto(s, QStringLiteral("CaminhoCertificado"));
    if (!caminho.isEmpty())
        setCaminhoCertificado(caminho);
    setSenhaCertificado(LerSenhaConfig(ini, s, QStringLiteral("SenhaCertificado")));
    CNPJ = ini.LerTexto(s, QStringLiteral("CNPJ"));
    servidoresHom_ = ini.LerTexto(s, QStringLiteral("ArquivoServidoresHom"));
    servidoresProd_ = ini.LerTexto(s, QStringLiteral("ArquivoServidoresProd"));
    // The file counts from 1: "1" becomes 0 and means production. A missing key defaults to 2, and
    // that or any other number selects the test environment.
    const int ambiente = ini.LerInteiro(s, QStringLiteral("Ambiente"), 2) - 1;
    Ambiente = ambiente == 0 ? akProducao : akHomologacao;
    setDiretorioLog(ini.LerTexto(s, QStringLiteral("DiretorioLog"), QStringLiteral("Log/")));
    ValidarEsquemaAntesEnvio = ini.LerLogico(s, QStringLiteral("ValidarEsquema"), false);
    setDiretorioTemplates(
        ini.LerTexto(s, QStringLiteral("DiretorioTemplates"), QStringLiteral("Templates/")));
    setDiretorioEsquemas(ini.LerTexto(s, QStringLiteral("DiretorioEsquemas"), QStringLiteral("Esquemas/")));
    // A missing key arrives as blank, which the setter turns into the current folder.
    setDiretorioLogErro(ini.LerTexto(s, QStringLiteral("DiretorioLogErro")));
    Proxy = ini.LerTexto(s, QStringLiteral("Proxy"));
    Usuario = ini.LerTexto(s, QStringLiteral("Usuario"));
    setSenha(LerSenhaConfig(ini, s, QStringLiteral("Senha")));

    TznEmailSettings& e = EmailSettings;
    e.ServidorSmtp = ini.LerTexto(kSecaoEmail, QStringLiteral("Servidor"));
    e.EmailRemetente = ini.LerTexto(kSecaoEmail, QStringLiteral("EmailRemetente"));
    e.EmailDestinatario = ini.LerTexto(kSecaoEmail, QStringLiteral("EmailDestinatario"));
    e.Assunto = ini.LerTexto(kSecaoEmail, QStringLiteral("Assunto"));
    // Undoes the encoding GravarConfigINI applies; the two helpers must change together.
    e.Mensagem = textoDeVariasLinhasDaConfig(ini.LerTexto(kSecaoEmail, QStringLiteral("Mensagem")));
    e.Usuario = ini.LerTexto(kSecaoEmail, QStringLiteral("Usuario"));
    e.Senha.definir(LerSenhaConfig(ini, kSecaoEmail, QStringLiteral("Senha")));
    e.Porta = ini.LerInteiro(kSecaoEmail, QStringLiteral("Porta"), 0);
    e.Autenticacao = ini.LerLogico(kSecaoEmail, QStringLiteral("Autenticacao"), false);
    e.TimeOut = ini.LerInteiro(kSecaoEmail, QStringLiteral("TimeOut"), 30000);
    e.CCo = ini.LerTexto(kSecaoEmail, QStringLiteral("CCo"));
    e.CC = ini.LerTexto(kSecaoEmail, QStringLiteral("CC"));
    e.IsContentHTML = ini.LerLogico(kSecaoEmail, QStringLiteral("IsContentHTML"), false);
}

void TznNFSeGov::GravarConfigINI(IniFile& ini)
{
    const QString s = SecaoConfig;
    ini.GravarTexto(s, QStringLiteral("Repositorio"), nomeTipoCertificado(TipoCertificado));
    QString nome = ListaCertificado.join(QStringLiteral("\r\n"));
    ini.GravarTexto(s, QStringLiteral("NomeCertificado"), nome);
    GravarSenhaConfig(ini, s, QStringLiteral("PINCODE"), PinCode());
    // Path and password are written as a pair and only when a path is set; otherwise whatever the
    // INI already holds for them is left there.
    if (!caminhoCertificado_.isEmpty()) {
        ini.GravarTexto(s, QStringLiteral("CaminhoCertificado"), caminhoCertificado_);
        GravarSenhaConfig(ini, s, QStringLiteral("SenhaCertificado"), SenhaCertificado());
    }
    ini.GravarTexto(s, QStringLiteral("CNPJ"), CNPJ);
    // The getters are used here and for the folders below, so what is saved is the path in effect,
    // with defaults written out, rather than the raw setting.
    ini.GravarTexto(s, QStringLiteral("ArquivoServidoresHom"), ArquivoServidoresHom());
    ini.GravarTexto(s, QStringLiteral("ArquivoServidoresProd"), ArquivoServidoresProd());
    // Back to counting from 1, the inverse of the subtraction in LerConfigINI.
    ini.GravarInteiro(s, QStringLiteral("Ambiente"), int(Ambiente) + 1);
    ini.GravarTexto(s, QStringLiteral("DiretorioLog"), DiretorioLog());
    ini.GravarLogico(s, QStringLiteral("ValidarEsquema"), ValidarEsquemaAntesEnvio);
    ini.GravarTexto(s, QStringLiteral("DiretorioEsquemas"), DiretorioEsquemas());
    ini.GravarTexto(s, QStringLiteral("DiretorioTemplates"), DiretorioTemplates());
    // This getter may create the default error folder as a side effect of saving.
    ini.GravarTexto(s, QStringLiteral("DiretorioLogErro"), DiretorioLogErro());
    ini.GravarTexto(s, QStringLiteral("Proxy"), Proxy);
    ini.GravarTexto(s, QStringLiteral("Usuario"), Usuario);
    GravarSenhaConfig(ini, s, QStringLiteral("Senha"), Senha());

    const TznEmailSettings& e = EmailSettings;
    ini.GravarTexto(kSecaoEmail, QStringLiteral("Servidor"), e.ServidorSmtp);
    ini.GravarTexto(kSecaoEmail, QStringLiteral("EmailRemetente"), e.EmailRemetente);
    ini.GravarTexto(kSecaoEmail, QStringLiteral("Assunto"), e.Assunto);
    ini.GravarTexto(kSecaoEmail, QStringLiteral("Mensagem"), textoDeVariasLinhasParaConfig(e.Mensagem));
    ini.GravarTexto(kSecaoEmail, QStringLiteral("Usuario"), e.Usuario);
    GravarSenhaConfig(ini, kSecaoEmail, QStringLiteral("Senha"), e.Senha.texto());
    ini.GravarInteiro(kSecaoEmail, QStringLiteral("TimeOut"), e.TimeOut);
    ini.GravarTexto(kSecaoEmail, QStringLiteral("EmailDestinatario"), e.EmailDestinatario);
    ini.GravarTexto(kSecaoEmail, QStringLiteral("CCo"), e.CCo);
    ini.GravarTexto(kSecaoEmail, QStringLiteral("CC"), e.CC);
    ini.GravarLogico(kSecaoEmail, QStringLiteral("Autenticacao"), e.Autenticacao);
    ini.GravarInteiro(kSecaoEmail, QStringLiteral("Porta"), e.Porta);
    ini.GravarLogico(kSecaoEmail, QStringLiteral("IsContentHTML"), e.IsContentHTML);
}

// An IniFile with no file name is accepted as settings held in memory; the existence check applies
// only to one that names a file.
void TznNFSeGov::LoadConfig(IniFile& ini)
{
    // An object made on a file reads that file: a name of a file that is not there is no settings.
    if (!ini.Arquivo().isEmpty() && !QFileInfo(ini.Arquivo()).isFile())
        throw EznConfigINIException(
            QStringLiteral("Arquivo ini de configuração não foi encontrado em %1").arg(ini.Arquivo()));
    // The default name stays in SecaoConfig, so a later SaveConfig writes to the same section.
    if (SecaoConfig.isEmpty())
        SecaoConfig = QStringLiteral("NFSE");
    LerConfigINI(ini);
}

// Changes only the IniFile object; writing it to disk is left to the caller.
void TznNFSeGov::SaveConfig(IniFile& ini)
{
    if (SecaoConfig.isEmpty())
        SecaoConfig = QStringLiteral("NFSE");
    GravarConfigINI(ini);
}

// A blank name means the standard file in the program's folder. A missing file throws before any
// setting is touched.
void TznNFSeGov::LoadConfig(const QString& arquivo)
{
    const QString nome =
        arquivo.trimmed().isEmpty()
            ? IncluirBarraFinal(ServicosDFeInstalados().PastaPrograma()) + NomeArquivoConfig()
            : ExpandirCaminhoGov(arquivo);
    if (!QFileInfo(nome).isFile())
        throw EznException(QStringLiteral("Arquivo de configuração \"%1\" não foi encontrado").arg(nome));
    IniFile ini(nome);
    CarregarIniLido(ini);
    LoadConfig(ini);
}

void TznNFSeGov::SaveConfig(const QString& arquivo)
{
    const QString nome =
        arquivo.trimmed().isEmpty()
            ? IncluirBarraFinal(ServicosDFeInstalados().PastaPrograma()) + NomeArquivoConfig()
            : arquivo;
    IniFile ini(nome);
    // The existing content is loaded first so that sections and keys this class doesn't write
    // survive the save.
    ini.Carregar();
    SaveConfig(ini);
    if (!ini.Salvar())
        throw EznException(
            QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\"").arg(nome));
    // The file holds the company's settings: readable by its owner only.
    QFile::setPermissions(nome, QFile::ReadOwner | QFile::WriteOwner);
}

// At 09:08:07.045, name "envio" and id "12" give a name ending in "09-08-07-45_12_envio.xml";
// without an id it ends in "09-08-07-45-envio.xml". The milliseconds are not padded with zeros, so
// names within one second don't sort strictly by time.
QString TznNFSeGov::GerarNomeLog(const QString& nome, const QString& id) const
{
    const QDateTime agora = QDateTime::currentDateTime();
    QString r = agora.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss-")) + QString::number(agora.time().msec());
    r += id.isEmpty() ? QStringLiteral("-") : QLatin1Char('_') + NomeArquivoSeguroNFSe(id) + QLatin1Char('_');
    return r + NomeArquivoSeguroNFSe(nome) + QStringLiteral(".xml");
}

// Failure to create the folder or open the file throws, so an operation that logs can stop here. A
// given file name replaces the generated one, and an existing file of that name is overwritten.
void TznNFSeGov::GravarLog(const QString& xml, const QString& nome, const QString& id, const QString& arquivo)
{
    const QString pasta = IncluirBarraFinal(ExpandirCaminhoGov(DiretorioLog()));
    const QString nomeArquivo = arquivo.isEmpty() ? GerarNomeLog(nome, id) : NomeArquivoSeguroNFSe(arquivo);
    if (pasta.isEmpty() || !QDir().mkpath(pasta))
        throw EznLogException(
            QStringLiteral("Diretório de log não pode ser criado ou está vazio: %1").arg(pasta));
    const QString caminho = pasta + nomeArquivo;
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner))
        throw EznLogException(QStringLiteral("Não foi possível gravar o log: %1").arg(caminho));
    // Masking happens here, at the single point where the text is written, so callers pass the XML
    // unmasked.
    f.write(MascararSegredos(xml).toUtf8());
    f.close();
    // Raised after the file is closed, so a handler can open it and find it complete.
    DispararOnLog(nome, id, caminho);
}

void TznNFSeGov::DispararOnLog(const QString& nome, const QString& id, const QString& arquivo)
{
    if (OnLog)
        OnLog(nome, id, arquivo);
}

void TznNFSeGov::AcrescentarSegredo(const QString& valor)
{
    // Skips empties and repeats, keeping the list short because each entry costs several searches
    // per log.
    if (!valor.isEmpty() && !segredosOperacao_.contains(valor))
        segredosOperacao_ << valor;
}

QString TznNFSeGov::MascararSegredos(const QString& texto) const
{
    QStringList segredos = segredosOperacao_;
    // The configured passwords are fetched at each call, so a changed password is masked at once,
    // along with the values collected for the operation.
    segredos << Senha() << PinCode() << SenhaCertificado() << EmailSettings.Senha.texto();
    QString r = texto;
    for (const QString& s : segredos) {
        if (s.isEmpty())
            continue;
        // A secret may reach the request as it is or escaped inside an escaped body. It is masked
        // where it stands as a value of its own, never inside a longer run of letters and digits:
        // a password "1234" must not turn the CPF 11212345678 of the same log into another number
        // (the print register reads the RPS back from the send's log).
        for (const QString& forma : {s, EscaparTextoXml(s), EscaparTextoXml(EscaparTextoXml(s))}) {
            // For the password "a&b" the three forms are "a&b", "a&amp;b" and "a&amp;amp;b".
            // Escaping the form for the expression keeps characters such as "." or "$" in a
            // password from acting as operators.
            const QRegularExpression valor(QStringLiteral("(?<![\\p{L}\\p{N}])") +
                                           QRegularExpression::escape(forma) +
                                           QStringLiteral("(?![\\p{L}\\p{N}])"));
            // The mask has a fixed length, so it doesn't reveal how long the secret is.
            r.replace(valor, QStringLiteral("********"));
        }
    }
    return r;
}

// Returns quietly when the text is valid or the check is switched off; otherwise throws
// EznSchemaValidationException. A root element without a namespace is refused before the schema is
// consulted.
void TznNFSeGov::ValidarEsquemaComArquivo(const QString& xml, const QString& arquivoEsquema)
{
    if (!ValidarEsquemaAntesEnvio)
        return;
    ErrosValidador.clear();
    // The bytes are made only for a text that is parsed; the declaration is all that is asked of
    // the others.
    QByteArray bytes;
    const auto emBytes = [&]() -> const QByteArray& {
        if (bytes.isNull())
            bytes = xml.toUtf8();
        return bytes;
    };
    // A byte order mark may stand before the declaration, so both openings are recognised.
    const bool comDeclaracao =
        xml.startsWith(QLatin1String("<?xml")) || xml.startsWith(QChar(0xFEFF) + QLatin1String("<?xml"));
    const qsizetype fimDeclaracao = comDeclaracao ? xml.indexOf(QLatin1String("?>")) : -1;
    // A text with no declaration is UTF-8 by the XML rules. With a closed declaration only that
    // part is converted and examined; an unclosed one sends the whole text.
    const bool declaraUtf8 = !comDeclaracao ? true
                             : fimDeclaracao < 0
                                 ? DeclaraUtf8OuNada(emBytes())
                                 : DeclaraUtf8OuNada(QStringView(xml).left(fimDeclaracao + 2).toUtf8());
    const auto recusar = [&](const QStringList& erros) {
        // The whole list stays in ErrosValidador for the caller, while the exception's message
        // carries only the first error.
        ErrosValidador = erros;
        throw EznSchemaValidationException(
            QStringLiteral("O arquivo contém 1 ou mais erros na validação de esquema:\r\n%1")
                .arg(erros.value(0)));
    };
    const auto semNamespace = [] {
        return EznSchemaValidationException(QStringLiteral("Operação não suportada para o padrão atual"));
    };
    // A text whose bytes read as its characters do is read once, for its namespace and the check: a
    // lote is long. The text a signing just wrote from a tree of nothing but its root reads as that
    // tree, which is not read again. Any other text is read as its characters for the namespace,
    // then as its bytes.
    XmlDocPtr assinado = std::move(assinado_);
    // Text and tree are both taken out of the object here, so a signed tree serves one check at
    // most and can't be matched with a later document.
    const QString textoAssinado = std::exchange(textoAssinado_, QString());
    if (declaraUtf8) {
        XmlDocPtr lido;
        // Equal pointer and length mean both strings share one buffer, which settles the common
        // case without comparing a long text; otherwise the contents are compared.
        const bool mesmoTexto =
            (textoAssinado.constData() == xml.constData() && textoAssinado.size() == xml.size()) ||
            textoAssinado == xml;
        // The root must be the document's only node: a comment or instruction beside it sends the
        // text to the parser instead.
        if (assinado && assinado->children && !assinado->children->next &&
            assinado->children->type == XML_ELEMENT_NODE && mesmoTexto) {
            lido = std::move(assinado);
        } else {
            QString erro;
            lido = LerXmlSeguro(emBytes(), erro);
        }
        // A text that could not be parsed doesn't throw here; it falls to the reading below, whose
        // exception supplies the error message.
        if (lido && xmlDocGetRootElement(lido.get())) {
            if (UriNamespace(xmlDocGetRootElement(lido.get())).isEmpty())
                throw semNamespace();
            QStringList erros;
            if (!ValidarLidoComEsquema(lido.get(), arquivoEsquema, erros))
                recusar(erros);
            return;
        }
    }
    QString ns;
    try {
        // Reached by texts declaring another encoding and by those that failed to parse. Reading
        // from characters ignores how the bytes would be decoded, which is enough to find the
        // namespace.
        TznXPath doc(xml);
        ns = UriNamespace(doc.Raiz());
    } catch (const std::exception& e) {
        // A parse failure is reported like a schema error, in the list and in the exception, so
        // callers handle one type.
        ErrosValidador << MensagemDe(e);
        throw EznSchemaValidationException(MensagemDe(e));
    }
    if (ns.isEmpty())
        throw semNamespace();
    QStringList erros;
    if (!ValidarComEsquema(emBytes(), arquivoEsquema, erros))
        recusar(erros);
}

// Takes ownership of the tree, which must be the one the text was written from, because validation
// will check the tree in place of the text. It is held until an active validation takes it or
// another call replaces it.
void TznNFSeGov::GuardarAssinado(const QString& texto, XmlDocPtr doc)
{
    textoAssinado_ = texto;
    assinado_ = std::move(doc);
}

// A custom copy is preferred when there is one. The exception names the file that was asked for,
// not the custom path, and the content is read as UTF-8.
QString TznNFSeGov::CarregarTemplate(const QString& arquivo)
{
    const QString custom = PreferirArquivoCustom(arquivo);
    QFile f(custom);
    if (!QFileInfo(custom).isFile() || !f.open(QIODevice::ReadOnly))
        throw EznTemplateNotFoundException(
            QStringLiteral("Arquivo de template não encontrado: \"%1\"").arg(arquivo));
    return QString::fromUtf8(f.readAll());
}

void TznNFSeGov::aplicarConfiguracoesTransporte()
{
    TDFeSSL& t = *transporte_;
    // Zero or a negative time-out falls back to 30000.
    t.TimeOut = TimeOut > 0 ? TimeOut : 30000;
    t.ArquivoCAs = ArquivoCAs;
    // Splits at the last colon: "host:3128" gives host "host" and port "3128", while "host" alone
    // leaves the port empty. A colon in first position is not taken as a separator.
    const qsizetype doisPontos = Proxy.lastIndexOf(QLatin1Char(':'));
    t.ProxyHost = doisPontos > 0 ? Proxy.left(doisPontos) : Proxy;
    t.ProxyPort = doisPontos > 0 ? Proxy.mid(doisPontos + 1) : QString();
    t.ProxyUser = Usuario;
    t.setProxyPass(Senha());
    // Runs on every request for the transport, so the certificate is set again only when its
    // version moved; otherwise the key already loaded is kept.
    if (versaoAplicada_ != versaoCertificado_) {
        if (!caminhoCertificado_.isEmpty())
            t.setArquivoPFX(caminhoCertificado_);
        if (!SenhaCertificado().isEmpty())
            t.setSenha(SenhaCertificado());
        versaoAplicada_ = versaoCertificado_;
    }
    // The client certificate is offered on the connection only when a certificate file is
    // configured.
    t.UseCertificateHTTP = !caminhoCertificado_.isEmpty();
}

// Creates the transport on first use and refreshes its settings on every call, so a changed proxy,
// time-out or password takes effect on the next request. Use this rather than the member, which
// may still be null.
TDFeSSL& TznNFSeGov::ObterTransporte()
{
    if (!transporte_) {
        transporte_ = std::make_unique<TDFeSSL>();
        transporte_->setSSLCryptLib(cryOpenSSL);
        transporte_->setSSLHttpLib(httpOpenSSL);
        transporte_->setSSLXmlSignLib(xsLibXml2);
        // The transport speaks HTTPS with a certificate file, whatever was set before its first use.
        ConexaoSegura = true;
        TipoCertificado = ckFile;
    }
    aplicarConfiguracoesTransporte();
    return *transporte_;
}

void TznNFSeGov::PrepararCertificado()
{
    // With neither a name nor a file configured there is nothing to load, and this returns without
    // error; callers can't take its return as proof that a certificate exists.
    if (ListaCertificado.join(QString()).isEmpty() && caminhoCertificado_.isEmpty())
        return;
    try {
        ObterTransporte().CarregarCertificadoSeNecessario();
    } catch (const std::exception& e) {
        // Whatever the transport throws becomes one exception type, which the certificate methods
        // below let pass unchanged.
        throw EznCertStoreException(MensagemDe(e));
    }
}

// True when the certificate holder's name contains the given text, ignoring case. An empty text
// gives false, though a configured certificate is still loaded first and may throw.
bool TznNFSeGov::ConsultarCertificado(const QString& nome)
{
    try {
        PrepararCertificado();
        return !nome.isEmpty() && ObterTransporte().GetCertRazaoSocial().contains(nome, Qt::CaseInsensitive);
    } catch (const EznCertStoreException&) {
        // Passed on as it is; without this clause the general one below would wrap the exception a
        // second time.
        throw;
    } catch (const std::exception& e) {
        throw EznCertStoreException(MensagemDe(e));
    }
}

// Gives at most one entry, the holder of the configured certificate file. The list is emptied
// first, so it is empty when no file is set or loading fails, and a null list throws.
void TznNFSeGov::ListarCertificados(QStringList* lista)
{
    if (!lista)
        Lancar<EznNFSeCheckParams>(QStringLiteral("A lista do certificado não foi instanciada. "));
    lista->clear();
    try {
        if (caminhoCertificado_.isEmpty())
            return;
        PrepararCertificado();
        lista->append(ObterTransporte().GetCertRazaoSocial());
    } catch (const EznCertStoreException&) {
        throw;
    } catch (const std::exception& e) {
        throw EznCertStoreException(MensagemDe(e));
    }
}

// The date comes from the loaded certificate. With none configured the transport is still asked,
// as PrepararCertificado then does nothing.
QDateTime TznNFSeGov::DataCertificado()
{
    try {
        PrepararCertificado();
        return ObterTransporte().GetCertDataVenc();
    } catch (const EznCertStoreException&) {
        throw;
    } catch (const std::exception& e) {
        throw EznCertStoreException(MensagemDe(e));
    }
}

bool TznNFSeGov::EnviarEmail(const QString& destinatario, const QStringList& anexos)
{
    // Checked first, because calling an empty callback would raise a standard library exception
    // instead of this message.
    if (!envioEmailNFSe())
        Lancar<EznNFSeException>(QStringLiteral("O envio de e-mail não está disponível."));
    envioEmailNFSe()(EmailSettings, destinatario, anexos);
    // True means only that the callback returned without throwing; a failure reaches the caller as
    // an exception.
    return true;
}
