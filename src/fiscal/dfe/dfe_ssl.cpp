/*
 * Loads the digital certificate and runs hashing, XML signing and web-service calls through a
 * facade, TDFeSSL, that owns three replaceable providers. Each provider keeps a reference to the
 * facade and reads its settings there, so changing a certificate source or the password unloads
 * the current certificate. Loading happens on first need: the getters and the send methods ask for
 * it, and CarregarCertificado picks the source. The base providers refuse most operations with an
 * error, and stand in until a library is chosen. Requests through the facade are serialized by one
 * lock, which must not be held by a caller that waits for another request.
 */
#include "fiscal/dfe/dfe_ssl.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/http_curl.h"
#include "fiscal/dfe/openssl_crypto.h"
#include "fiscal/dfe/pkcs11_crypto.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"
#include "fiscal/dfe/xml_seguro.h"
#include "fiscal/dfe/xml_sign_libxml2.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QUrl>
#include <chrono>
#include <thread>

// ---- certificate data -------------------------------------------------------------------

// A CNPJ as it is compared: its digits and letters, the letters in upper case (a CNPJ may hold
// letters in its first twelve places), every mask sign left out.
static QString CaracteresCnpj(const QString& texto)
{
    // Plain ASCII ranges are used so that accented letters and digits of other scripts drop out
    // too. "12.abc.345/01de-35" becomes "12ABC34501DE35".
    QString r;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
            r += c;
        else if (u >= u'a' && u <= u'z')
            r += QChar(char16_t(u - u'a' + u'A'));
    }
    return r;
}

// Returns all that follows the first "CN=", later parts of the name included, so callers cut it at
// the colon or comma. Without a "CN=" the result is empty.
static QString aposCN(const QString& nome)
{
    const qsizetype p = nome.indexOf(QStringLiteral("CN="));
    return p < 0 ? QString() : nome.mid(p + 3);
}

// Derives the holder's name and document from the subject. "CN=EMPRESA LTDA:12345678000195, OU=X"
// gives RazaoSocial "EMPRESA LTDA" and CNPJ "12345678000195". An unchanged subject returns at once
// and keeps the values derived before.
void TDadosCertificado::setSubjectName(const QString& subject)
{
    if (subject == SubjectName)
        return;
    SubjectName = subject;
    const QString cn = aposCN(subject);
    const qsizetype doisPontos = cn.indexOf(QLatin1Char(':'));
    const qsizetype virgula = cn.indexOf(QLatin1Char(','));
    // The colon has priority over the comma; with neither, the whole remainder is the name.
    RazaoSocial = doisPontos >= 0 ? cn.left(doisPontos) : virgula >= 0 ? cn.left(virgula) : cn;
    // Cleared first, so a subject without a valid document does not keep the number of the
    // previous one.
    CNPJ.clear();
    if (doisPontos >= 0) {
        // The fourteen characters after the colon: a CNPJ, which may hold letters, or an e-CPF's
        // eleven digits followed by the start of the next part (", OU=..."), whose letters are no
        // part of the CPF.
        const QString trecho = cn.mid(doisPontos + 1, 14);
        // Both readings of the same fourteen characters are needed. For "12345678909, O" the first
        // gives "12345678909O", which is no CNPJ, and the second gives the eleven digits of a CPF.
        // The validators return an empty text when the number is valid.
        const QString doc = CaracteresCnpj(trecho);
        const QString digitos = SomenteNumeros(trecho);
        if (ValidarCNPJ(doc).isEmpty())
            CNPJ = doc;
        else if (ValidarCNPJ(digitos).isEmpty() || ValidarCPF(digitos).isEmpty())
            CNPJ = digitos;
    }
}

// Keeps the authority's name up to "RFB", or else up to the comma: "CN=AC TESTE RFB G5, OU=X"
// gives "AC TESTE", the trim removing the space left before the cut.
void TDadosCertificado::setIssuerName(const QString& issuer)
{
    if (issuer == IssuerName)
        return;
    IssuerName = issuer;
    const QString cn = aposCN(issuer);
    const qsizetype rfb = cn.indexOf(QStringLiteral("RFB"));
    const qsizetype virgula = cn.indexOf(QLatin1Char(','));
    Certificadora = (rfb >= 0 ? cn.left(rfb) : virgula >= 0 ? cn.left(virgula) : cn).trimmed();
}

// ---- crypto provider base -----------------------------------------------------------------

void TDFeSSLCryptClass::naoSuportado(const char* operacao) const
{
    // Throws on every call, which is why the methods below that return a value can end with this
    // call and no return statement.
    throw EZEDiDFeException(
        QStringLiteral("\"%1\" não suportado em: %2").arg(QString::fromLatin1(operacao), NomeClasse()));
}

// Gives providers the certificate bytes; the file and URL loaders store what they read in the
// facade first, so a provider has one place to read from.
QByteArray TDFeSSLCryptClass::ObterDadosPFX()
{
    return DFeSSL.DadosPFX();
}

void TDFeSSLCryptClass::CarregarCertificadoDeArquivoPFX()
{
    // Copied before setDadosPFX runs, because that setter clears the facade's ArquivoPFX.
    const QString arquivo = DFeSSL.ArquivoPFX();
    QFile f(arquivo);
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly))
        throw EZEDiDFeException(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo));
    // From here on the bytes are the configured source: a later load takes the DadosPFX branch and
    // does not read the file again.
    DFeSSL.setDadosPFX(f.readAll());
    CarregarCertificadoDeDadosPFX();
}

// Tries the local copy first, then downloads, checks and stores the certificate. ArquivoPFX serves
// here as the name of the cache file and may be empty, in which case nothing is kept on disk.
void TDFeSSLCryptClass::CarregarCertificadoDeURLPFX()
{
    // Both settings are copied up front: the setDadosPFX calls below clear URLPFX and ArquivoPFX
    // in the facade, while the url and the cache name are needed to the end.
    const QString url = DFeSSL.URLPFX();
    const QString cache = DFeSSL.ArquivoPFX();
    // A certificate with its private key is only fetched over verified TLS.
    if (QUrl(url).scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) != 0)
        throw EZEDiDFeException(QStringLiteral("Certificado só pode ser obtido por HTTPS: %1").arg(url));
    // Remembers whose certificate the cache held, so that a download can be compared with it.
    QString cnpjCache;
    bool lidoDoCache = false;
    if (!cache.isEmpty() && QFileInfo::exists(cache)) {
        QFile f(cache);
        if (f.open(QIODevice::ReadOnly)) {
            try {
                DFeSSL.setDadosPFX(f.readAll());
                CarregarCertificadoDeDadosPFX();
                lidoDoCache = true;
                cnpjCache = DadosCertificado.CNPJ;
                const qint64 dias = QDate::currentDate().daysTo(DadosCertificado.DataVenc.date());
                const bool escritoHoje = QFileInfo(cache).lastModified().date() == QDate::currentDate();
                // The cached copy is enough while it has more than 15 days left, or if its file
                // was written today. With 40 days left there is no download; with 10 there is one,
                // and rewriting the file then spares further downloads that day.
                if (dias > 15 || escritoHoje)
                    return;
            } catch (const EZEDiException&) {
                // An unreadable or wrongly protected cache is not fatal. It only means that there
                // is no earlier holder to compare with, and the download goes ahead.
                lidoDoCache = false;
            }
        }
    }
    // The download runs on a provider of its own, without a client certificate, and outside the
    // facade's lock: loading is often asked for by a request that already holds that lock and is
    // using the facade's provider, so going through HTTPGet would wait on itself.
    const std::unique_ptr<TDFeSSLHttpClass> http = DFeSSL.SSLHttpClass().NovaInstancia();
    http->SemCertificadoCliente = true;
    http->ExecutarRequisicao(QStringLiteral("GET"), url);
    const int status = http->HTTPResultCode;
    // Only 200 to 202 count as success, the same range that Enviar accepts.
    if (status < 200 || status > 202)
        throw EZEDiDFeException(
            QStringLiteral("Http erro %1, baixando Certificado de %2").arg(status).arg(url));
    const QByteArray bytes = http->RespostaStream;
    if (bytes.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Certificado obtido de %1 é inválido").arg(url));
    DFeSSL.setDadosPFX(bytes);
    // setDadosPFX unloads only when CertificadoLido is set, and CarregarCertificado sets that flag
    // after this method returns. The explicit unload therefore clears what the cached certificate
    // left in the provider.
    try {
        DescarregarCertificado();
        CarregarCertificadoDeDadosPFX();
    } catch (const EZEDiException&) {
        throw EZEDiDFeException(QStringLiteral("Certificado obtido de %1 é inválido").arg(url));
    }
    // A renewal must belong to the same holder. The check runs only when the cache was loaded,
    // since otherwise there is nothing to compare.
    if (lidoDoCache && cnpjCache != DadosCertificado.CNPJ)
        throw EZEDiDFeException(
            QStringLiteral("CNPJ do Certificado obtido de %1 é diferente do CNPJ atual").arg(url));
    // Reached only after the bytes loaded and the holder matched, so a rejected download does not
    // replace the cache. Failure to write is not an error: the certificate is already loaded.
    if (!cache.isEmpty()) {
        QFile f(cache);
        // The file holds a private key, so it is limited to its owner. The permissions given to
        // open apply when the file is created; setPermissions covers one that already existed. The
        // bytes are written only if both calls succeed.
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            f.write(bytes);
    }
}

void TDFeSSLCryptClass::CarregarCertificadoDeDadosPFX()
{
    throw EZEDiDFeException(QStringLiteral("\"CarregarCertificadoDeDadosPFX\" não implementado em: ") +
                            NomeClasse());
}

void TDFeSSLCryptClass::CarregarCertificadoDeNumeroSerie()
{
    naoSuportado("CarregarCertificadoDeNumeroSerie");
}

// Drops the certificate data and the list of certificates but leaves CertificadoLido alone;
// DescarregarCertificado clears that flag.
void TDFeSSLCryptClass::Clear()
{
    DadosCertificado.Clear();
    ListaCertificados.clear();
}

QByteArray TDFeSSLCryptClass::CalcHash(const QByteArray&, TSSLDgst, bool)
{
    naoSuportado("CalcHash");
}

bool TDFeSSLCryptClass::ValidarHash(const QByteArray&, TSSLDgst, const QByteArray&, bool)
{
    naoSuportado("ValidarHash");
}

void TDFeSSLCryptClass::DescarregarCertificado()
{
    Clear();
    CertificadoLido = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado()
{
    naoSuportado("SelecionarCertificado");
}

void TDFeSSLCryptClass::LerCertificadosStore()
{
    naoSuportado("LerCertificadosStore");
}

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString&)
{
    naoSuportado("CarregarCertificadoPublico");
}

// Chooses one source in a fixed order: URL, bytes, file, serial number. The URL comes before the
// file because both may be set together, the file then being its cache.
void TDFeSSLCryptClass::CarregarCertificado()
{
    // Unloading first means that a load which throws leaves CertificadoLido false, so the next
    // request tries again instead of using an old certificate.
    DescarregarCertificado();
    Clear();
    if (!DFeSSL.URLPFX().isEmpty())
        CarregarCertificadoDeURLPFX();
    else if (!DFeSSL.DadosPFX().isEmpty())
        CarregarCertificadoDeDadosPFX();
    else if (!DFeSSL.ArquivoPFX().isEmpty())
        CarregarCertificadoDeArquivoPFX();
    else if (!DFeSSL.NumeroSerie().isEmpty())
        CarregarCertificadoDeNumeroSerie();
    else
        throw EZEDiDFeException(
            QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
    // The flag goes up only after the certificate's details were read; an error while reading them
    // leaves it unloaded.
    LerInfoCertificadoCarregado();
    CertificadoLido = true;
}

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario()
{
    if (!CertificadoLido)
        CarregarCertificado();
}

// Looks at the data and not at CertificadoLido, so data already present in DadosCertificado is
// served without a load. The getters below depend on this call coming first.
void TDFeSSLCryptClass::garantirDados()
{
    if (DadosCertificado.NumeroSerie.isEmpty())
        CarregarCertificadoSeNecessario();
}

QString TDFeSSLCryptClass::RazaoSocial()
{
    garantirDados();
    return DadosCertificado.RazaoSocial;
}
QDateTime TDFeSSLCryptClass::DataVenc()
{
    garantirDados();
    return DadosCertificado.DataVenc;
}
QString TDFeSSLCryptClass::NumeroSerie()
{
    garantirDados();
    return DadosCertificado.NumeroSerie;
}
QString TDFeSSLCryptClass::IssuerName()
{
    garantirDados();
    return DadosCertificado.IssuerName;
}
QString TDFeSSLCryptClass::CNPJ()
{
    garantirDados();
    return DadosCertificado.CNPJ;
}

// ---- HTTP provider base -------------------------------------------------------------------

std::unique_ptr<TDFeSSLHttpClass> TDFeSSLHttpClass::NovaInstancia() const
{
    // Gives a separate client bound to the same facade settings. The certificate download and the
    // threaded send use one, so that they do not disturb the facade's own provider.
    return std::make_unique<TDFeSSLHttpClass>(DFeSSL);
}

// Resets only the results of the previous request. The method, URL, headers and body of the
// request about to run stay.
void TDFeSSLHttpClass::ConfigurarConexao()
{
    RespostaStream.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
}

// Resets request and response alike, so a reused provider carries nothing over from one call to
// the next.
void TDFeSSLHttpClass::Clear()
{
    RespostaStream.clear();
    RequisicaoStream.clear();
    HeaderReq.clear();
    HeaderResp.clear();
    URL.clear();
    Metodo.clear();
    MimeType.clear();
    SoapAction.clear();
    HTTPResultCode = 0;
    InternalErrorCode = 0;
}

void TDFeSSLHttpClass::ExecutarRequisicao(const QString& metodo, const QString& url)
{
    Metodo = metodo;
    URL = url;
    Executar();
}

// Sends content by POST, or makes a GET when there is none. Failures derived from std::exception
// leave here as one EZEDiDFeException that carries both codes, the URL, the provider's description
// and whatever body arrived.
QByteArray TDFeSSLHttpClass::Enviar(const QByteArray& conteudo, const QString& url, bool validarCodigoHttp,
                                    const QString& cabecalhoAutorizacao, const QString& mimeType,
                                    const QString& soapAction)
{
    RequisicaoStream.clear();
    QString metodo = QStringLiteral("GET");
    if (!conteudo.isEmpty()) {
        metodo = QStringLiteral("POST");
        RequisicaoStream = conteudo;
    }
    // The provider is reused, so an Authorization header from an earlier call must go before this
    // one's is added.
    HeaderReq.clear();
    if (!cabecalhoAutorizacao.isEmpty())
        HeaderReq << QStringLiteral("Authorization: ") + cabecalhoAutorizacao;
    SoapAction = soapAction;
    MimeType = mimeType;
    RespostaStream.clear();
    try {
        ExecutarRequisicao(metodo, url);
        // This throw is caught just below, so a refused status gets the same detailed message as a
        // failed connection. With the check off, the caller receives the body whatever the status.
        if (validarCodigoHttp && (HTTPResultCode < 200 || HTTPResultCode > 202))
            throw EZEDiDFeException(QStringLiteral("HTTP %1").arg(HTTPResultCode));
    } catch (const std::exception&) {
        // The URL is filled in last because it may hold percent escapes: a later arg would take
        // the %20 in it for a place marker. The description and the body are appended with + for
        // the same reason.
        throw EZEDiDFeException(QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3")
                                    .arg(InternalErrorCode)
                                    .arg(HTTPResultCode)
                                    .arg(url) +
                                QStringLiteral("\r\n") + DescricaoUltimoErro() + QStringLiteral("\r\n") +
                                QString::fromUtf8(RespostaStream));
    }
    return RespostaStream;
}

// ---- XML-signing provider base ------------------------------------------------------------

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&,
                                     const QString&, const QString&, const QString&, const QString&)
{
    throw EZEDiDFeException(NomeClasse() + QStringLiteral(".Assinar, não implementado"));
}

void TDFeSSLXmlSignClass::AssinarDocumento(_xmlDoc*, const QString&, const QString&, const QString&,
                                           const QString&, const QString&)
{
    throw EZEDiDFeException(NomeClasse() + QStringLiteral(".Assinar, não implementado"));
}

QByteArray TDFeSSLXmlSignClass::AssinarEEscrever(_xmlDoc* doc, const QString& docElement,
                                                 const QString& infElement, const QString& idSignature,
                                                 const QString& atributoId, const QString& idValorAssinatura)
{
    // The document is signed in place, then written from its root element, so the text returned
    // carries no XML declaration of its own from this step.
    AssinarDocumento(doc, docElement, infElement, idSignature, atributoId, idValorAssinatura);
    return XmlDoNo(doc, xmlDocGetRootElement(doc));
}

bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString& msgErro)
{
    msgErro.clear();
    throw EZEDiDFeException(QStringLiteral("\"Validar\" não suportado em: ") + NomeClasse());
}

bool TDFeSSLXmlSignClass::ValidarAssinatura(const QString&, QString&, const QString&, const QString&,
                                            const QString&, const QString&, const QString&)
{
    throw EZEDiDFeException(QStringLiteral("\"ValidarAssinatura\" não suportado em: ") + NomeClasse());
}

// Finds which RSA digest the signature declares, by reading the text rather than parsing the XML.
// The namespace is stripped and the rest compared in lower case: a name ending in "rsa-sha256"
// gives dgstSHA256.
TSSLDgst TDFeSSLXmlSignClass::ObterAlgoritmoDigest(const QString& xml) const
{
    // The algorithm is the one named by SignatureMethod itself: the transforms that follow it
    // carry the XML-DSig namespace too and must not be taken for it.
    QString nome;
    bool achou = false;
    const qsizetype metodo = xml.indexOf(QStringLiteral("SignatureMethod"));
    const qsizetype algoritmo = metodo < 0 ? -1 : xml.indexOf(QStringLiteral("Algorithm=\""), metodo);
    if (algoritmo >= 0) {
        // Eleven is the length of the text searched for, attribute name, equals sign and opening
        // quote, so the value starts right after it.
        const qsizetype de = algoritmo + 11;
        const QString valor = xml.mid(de, xml.indexOf(QLatin1Char('"'), de) - de);
        for (const char* ns :
             {"http://www.w3.org/2000/09/xmldsig#", "http://www.w3.org/2001/04/xmldsig-more#"}) {
            if (valor.startsWith(QString::fromLatin1(ns))) {
                nome = valor.mid(int(qstrlen(ns))).toLower();
                achou = true;
                break;
            }
        }
    }
    if (!achou)
        throw EZEDiDFeException(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    if (nome == QStringLiteral("rsa-sha1"))
        return dgstSHA1;
    if (nome == QStringLiteral("rsa-sha256"))
        return dgstSHA256;
    if (nome == QStringLiteral("rsa-sha512"))
        return dgstSHA512;
    throw EZEDiDFeException(QStringLiteral("Digest Algorithm \"%1\" não suportado").arg(nome));
}

// ---- facade -------------------------------------------------------------------------------

TDFeSSL::TDFeSSL()
    : crypt_(std::make_unique<TDFeSSLCryptClass>(*this)), http_(std::make_unique<TDFeSSLHttpClass>(*this)),
      xmlSign_(std::make_unique<TDFeSSLXmlSignClass>(*this))
{}

// The provider refers back to this object, so the unload is made while the facade's members still
// exist.
TDFeSSL::~TDFeSSL()
{
    crypt_->DescarregarCertificado();
}

// Builds the new provider before touching the current one: an unsupported choice throws and leaves
// the old provider, its certificate and cryptLib_ as they were.
void TDFeSSL::setSSLCryptLib(TSSLCryptLib lib)
{
    if (lib == cryptLib_)
        return;
    std::unique_ptr<TDFeSSLCryptClass> novo;
    switch (lib) {
    case cryOpenSSL:
        novo = std::make_unique<TDFeOpenSSL>(*this);
        break;
    case cryNone:
        novo = std::make_unique<TDFeSSLCryptClass>(*this);
        break;
    case cryCapicom:
        throw EZEDiDFeException(
            QStringLiteral("Suporte a libCapicom foi desativado por compilação {$DEFINE DFE_SEM_CAPICOM}"));
    case cryWinCrypt:
        // The system's certificate store here is the set of smart cards and tokens.
        novo = std::make_unique<TDFePKCS11>(*this);
        break;
    }
    if (!novo)
        return; // no provider of that number: the current one stays
    // The certificate belongs to the provider being replaced. The source settings stay in the
    // facade, so the new provider loads from them on first need.
    crypt_->DescarregarCertificado();
    crypt_ = std::move(novo);
    cryptLib_ = lib;
}

// Choosing the same library again still builds a new client, so the last response and result codes
// are lost.
void TDFeSSL::setSSLHttpLib(TSSLHttpLib lib)
{
    // Every HTTP choice but none goes through the one libcurl client: the Windows stacks and the
    // SOAP component do not exist here, and they would all speak the same HTTPS.
    http_.reset();
    if (lib == httpNone)
        http_ = std::make_unique<TDFeSSLHttpClass>(*this);
    else
        http_ = std::make_unique<TDFeHttpOpenSSL>(*this);
    httpLib_ = lib;
}

// The unsupported choices throw before any assignment, which leaves the current signer and
// xmlSignLib_ in agreement.
void TDFeSSL::setSSLXmlSignLib(TSSLXmlSignLib lib)
{
    switch (lib) {
    case xsLibXml2:
        xmlSign_ = std::make_unique<TDFeSSLXmlSignLibXml2>(*this);
        break;
    case xsNone:
        xmlSign_ = std::make_unique<TDFeSSLXmlSignClass>(*this);
        break;
    case xsXmlSec:
        throw EZEDiDFeException(
            QStringLiteral("Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE "
                           "DFE_SEM_OPENSSL} ou {$DEFINE DFE_SEM_XMLSEC}"));
    case xsMsXml:
        throw EZEDiDFeException(
            QStringLiteral("Suporte a \"xsMsXml\" foi desativado por compilação {$DEFINE DFE_SEM_MSXML}"));
    case xsMsXmlCapicom:
        throw EZEDiDFeException(
            QStringLiteral("Suporte a \"xsMsXmlCapicom\" disponível apenas em MSWINDOWS, e sem a "
                           "diretiva de compilação {$DEFINE DFE_SEM_MSXML}"));
    }
    xmlSignLib_ = lib;
}

// Clears the bytes and the serial number but keeps URLPFX, since with a URL set this file is its
// cache. An empty value clears only this setting, and the loaded certificate stays.
void TDFeSSL::setArquivoPFX(const QString& v)
{
    if (v == arquivoPFX_)
        return;
    arquivoPFX_ = v;
    if (!v.isEmpty()) {
        numeroSerie_.clear();
        dadosPFX_.clear();
        if (crypt_->CertificadoLido)
            crypt_->DescarregarCertificado();
    }
}

// Bytes replace the other three sources. The loaders call this too, which is why they copy the URL
// and file name beforehand.
void TDFeSSL::setDadosPFX(const QByteArray& v)
{
    if (v == dadosPFX_)
        return;
    dadosPFX_ = v;
    if (!v.isEmpty()) {
        arquivoPFX_.clear();
        urlPFX_.clear();
        numeroSerie_.clear();
        if (crypt_->CertificadoLido)
            crypt_->DescarregarCertificado();
    }
}

// Keeps ArquivoPFX, which then names the cache file for the download.
void TDFeSSL::setURLPFX(const QString& v)
{
    if (v == urlPFX_)
        return;
    urlPFX_ = v;
    if (!v.isEmpty()) {
        numeroSerie_.clear();
        dadosPFX_.clear();
        if (crypt_->CertificadoLido)
            crypt_->DescarregarCertificado();
    }
}

// Spaces go and letters become upper case before the comparison, so "12 ab 3f" and "12AB3F" are
// the same serial number and the second does not unload the certificate.
void TDFeSSL::setNumeroSerie(const QString& v)
{
    const QString n = QString(v).remove(QLatin1Char(' ')).toUpper().trimmed();
    if (n == numeroSerie_)
        return;
    numeroSerie_ = n;
    if (!n.isEmpty()) {
        arquivoPFX_.clear();
        dadosPFX_.clear();
        urlPFX_.clear();
        if (crypt_->CertificadoLido)
            crypt_->DescarregarCertificado();
    }
}

// A new password drops the loaded certificate, so the next use opens the source again with it.
void TDFeSSL::setSenha(const QString& v)
{
    if (v == senha_.texto())
        return;
    senha_.definir(v);
    if (crypt_->CertificadoLido)
        crypt_->DescarregarCertificado();
}

void TDFeSSL::CarregarCertificado()
{
    crypt_->CarregarCertificado();
}
void TDFeSSL::CarregarCertificadoSeNecessario()
{
    crypt_->CarregarCertificadoSeNecessario();
}
void TDFeSSL::DescarregarCertificado()
{
    crypt_->DescarregarCertificado();
}
bool TDFeSSL::CertificadoLido() const
{
    return crypt_->CertificadoLido;
}

// An empty serial number means that nothing was chosen, and the current certificate stays.
// Otherwise the choice is stored first, which clears the other sources, and then loaded at once.
QString TDFeSSL::SelecionarCertificado()
{
    const QString serie = crypt_->SelecionarCertificado();
    if (!serie.isEmpty()) {
        setNumeroSerie(serie);
        CarregarCertificado();
    }
    return serie;
}

// The current certificate is unloaded even when the text is empty, so a false result from that
// check also means that no certificate is loaded.
bool TDFeSSL::CarregarCertificadoPublico(const QString& x509Base64)
{
    crypt_->DescarregarCertificado();
    if (x509Base64.isEmpty())
        return false;
    return crypt_->CarregarCertificadoPublico(x509Base64);
}

QDateTime TDFeSSL::GetCertDataVenc()
{
    return crypt_->DataVenc();
}
QString TDFeSSL::GetCertIssuerName()
{
    return crypt_->IssuerName();
}
QString TDFeSSL::GetCertCNPJ()
{
    return crypt_->CNPJ();
}
QString TDFeSSL::GetCertNumeroSerie()
{
    return crypt_->NumeroSerie();
}
QString TDFeSSL::GetCertRazaoSocial()
{
    return crypt_->RazaoSocial();
}

// Returns the provider's own data without loading anything. The reference dies with the provider,
// so it must not be kept across setSSLCryptLib or Clear.
TDadosCertificado& TDFeSSL::GetDadosCertificado()
{
    return crypt_->DadosCertificado;
}

QString TDFeSSL::GetDadosCertificadoBase64()
{
    crypt_->CarregarCertificadoSeNecessario();
    return crypt_->DadosCertificado.DERBase64;
}

void* TDFeSSL::ObterContextoCertificado()
{
    crypt_->CarregarCertificadoSeNecessario();
    return crypt_->ObterContextoCertificado();
}

// Compares the issuer of a document with the certificate's holder. A document or certificate
// number that is not fourteen characters long, such as a CPF, ends the check without an error.
void TDFeSSL::ValidarCNPJCertificado(const QString& cnpj)
{
    const QString doc = CaracteresCnpj(cnpj);
    if (doc.size() != 14)
        return;
    const QString cert = CaracteresCnpj(GetCertCNPJ());
    if (cert.size() != 14)
        return;
    const QString msg = ValidarCNPJ(doc);
    if (!msg.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Erro CNPJ Documento: ") + msg);
    // Only the first eight characters must agree. They identify the company, and the next four its
    // branch, so a head office certificate serves its branches.
    if (doc.left(8) != cert.left(8))
        throw EZEDiDFeException(
            QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

// Returns the XML declaration when it names UTF-8, otherwise an empty text. Only the first 50
// characters are searched; the usual declaration with version and encoding takes 38.
static QString declaracaoUtf8(const QString& xml)
{
    const QString inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf(QStringLiteral("encoding"));
    if (enc < 0 || inicio.indexOf(QStringLiteral("utf-8"), enc) < 0)
        return {};
    const qsizetype a = xml.indexOf(QStringLiteral("<?"));
    const qsizetype b = xml.indexOf(QStringLiteral("?>"), a);
    return a >= 0 && b > a ? xml.mid(a, b + 2 - a) : QString();
}

// Offers the XML to the AntesDeAssinar handler first and uses the provider only if the handler
// left its copy unchanged. Afterwards it restores the declaration the caller wrote.
QString TDFeSSL::Assinar(const QString& xml, const QString& docElement, const QString& infElement,
                         const QString& signatureNode, const QString& selectionNamespaces,
                         const QString& idSignature, const QString& atributoId,
                         const QString& idValorAssinatura)
{
    // Taken from the input before signing, because the provider may drop the declaration or write
    // it differently.
    const QString declaracao = declaracaoUtf8(xml);
    if (AntesDeAssinar) {
        QString copia = xml;
        AntesDeAssinar(copia, docElement, infElement, signatureNode, selectionNamespaces, idSignature);
        if (copia != xml)
            return copia; // the handler signed it
    }
    QString r = xmlSign_->Assinar(xml, docElement, infElement, signatureNode, selectionNamespaces,
                                  idSignature, atributoId, idValorAssinatura);
    if (!declaracao.isEmpty()) {
        const qsizetype a = r.indexOf(QStringLiteral("<?"));
        const qsizetype b = a < 0 ? -1 : r.indexOf(QStringLiteral("?>"), a);
        // Three outcomes: a missing declaration is put in front, a different one is replaced, an
        // identical one is left. Input without a UTF-8 declaration skips this step altogether.
        if (a < 0 || b < 0)
            r.prepend(declaracao);
        else if (r.mid(a, b + 2 - a) != declaracao)
            r.replace(a, b + 2 - a, declaracao);
    }
    return r;
}

QString TDFeSSL::AssinarDocumento(_xmlDoc* doc, const QString& docElement, const QString& infElement,
                                  const QString& idSignature, const QString& atributoId,
                                  const QString& idValorAssinatura)
{
    // The handler works on text, so a parsed document is written out and sent through Assinar.
    // Without a handler the provider signs the tree directly and the extra conversion is avoided.
    if (AntesDeAssinar)
        return Assinar(QString::fromUtf8(XmlDoNo(doc, xmlDocGetRootElement(doc))), docElement, infElement, {},
                       {}, idSignature, atributoId, idValorAssinatura);
    return QString::fromUtf8(
        xmlSign_->AssinarEEscrever(doc, docElement, infElement, idSignature, atributoId, idValorAssinatura));
}

bool TDFeSSL::Validar(const QString& xml, const QString& arqSchema, QString& msgErro)
{
    if (arqSchema.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo::exists(arqSchema))
        throw EZEDiDFeException(QStringLiteral("Arquivo \r\n") + arqSchema +
                                QStringLiteral("\r\nNão encontrado"));
    // Cleared before the provider runs, so the caller does not read a message left from an earlier
    // validation.
    msgErro.clear();
    return xmlSign_->Validar(xml, arqSchema, msgErro);
}

bool TDFeSSL::ValidarAssinatura(const QString& xml, QString& msgErro, const QString& infElement,
                                const QString& signatureNode, const QString& selectionNamespaces,
                                const QString& idSignature, const QString& atributoId)
{
    return xmlSign_->ValidarAssinatura(xml, msgErro, infElement, signatureNode, selectionNamespaces,
                                       idSignature, atributoId);
}

static QString formatarHash(const QByteArray& bytes, TSSLHashOutput saida)
{
    switch (saida) {
    case outHexa:
        return QString::fromLatin1(bytes.toHex().toUpper());
    case outBase64:
        return QString::fromLatin1(bytes.toBase64()).trimmed();
    // Latin-1 maps each byte to one character of the same value, so the binary hash survives
    // inside a QString and toLatin1 gives it back.
    case outBinary:
        return QString::fromLatin1(bytes);
    }
    return {};
}

// Empty data is refused rather than hashed: an empty input has a valid digest, which would hide
// that nothing was read.
QString TDFeSSL::CalcHash(const QByteArray& dados, TSSLDgst digest, TSSLHashOutput saida, bool assina)
{
    if (dados.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Stream vazio"));
    return formatarHash(crypt_->CalcHash(dados, digest, assina), saida);
}

QString TDFeSSL::CalcHashStream(QIODevice* stream, TSSLDgst digest, TSSLHashOutput saida, bool assina)
{
    if (!stream)
        throw EZEDiDFeException(QStringLiteral("Stream inválido"));
    // Rewinds, so the hash covers the whole content wherever the caller left the read position.
    // The stream ends up at its end.
    stream->seek(0);
    return CalcHash(stream->readAll(), digest, saida, assina);
}

bool TDFeSSL::ValidarHash(const QByteArray& dados, TSSLDgst digest, const QByteArray& hash, bool assinado)
{
    if (dados.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Stream vazio"));
    if (hash.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Hash vazio"));
    return crypt_->ValidarHash(dados, digest, hash, assinado);
}

bool TDFeSSL::ValidarHashStream(QIODevice* stream, TSSLDgst digest, const QByteArray& hash, bool assinado)
{
    if (!stream)
        throw EZEDiDFeException(QStringLiteral("Stream inválido"));
    stream->seek(0);
    return ValidarHash(stream->readAll(), digest, hash, assinado);
}

QString TDFeSSL::Enviar(QString& conteudoXML, const QString& url, const QString& soapAction,
                        const QString& mimeType, const QString& cabecalhoAutorizacao, bool validarCodigoHttp)
{
    return EnviarBytes(conteudoXML.toUtf8(), url, soapAction, mimeType, cabecalhoAutorizacao,
                       validarCodigoHttp);
}

QString TDFeSSL::EnviarBytes(const QByteArray& dados, const QString& url, const QString& soapAction,
                             const QString& mimeType, const QString& cabecalhoAutorizacao,
                             bool validarCodigoHttp)
{
    // Loading comes before the lock because it may make a request of its own.
    if (UseCertificateHTTP)
        crypt_->CarregarCertificadoSeNecessario();
    const QString tipo =
        mimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : mimeType;
    // Must leave before the lock is taken: the sending thread takes it itself, and this thread
    // waits for that one, so holding it here would block both.
    if (TimeOutPorThread)
        return enviarComThread(dados, url, soapAction, tipo);
    std::lock_guard l(trava_);
    return QString::fromUtf8(
        http_->Enviar(dados, url, validarCodigoHttp, cabecalhoAutorizacao, tipo, soapAction));
}

// Runs the send on a second thread and gives it TimeOut to finish. The time spent waiting for the
// lock counts too, since the thread takes it after the deadline was set.
QString TDFeSSL::enviarComThread(const QByteArray& dados, const QString& url, const QString& soapAction,
                                 const QString& mimeType)
{
    if (dados.isEmpty() || url.isEmpty())
        throw EZEDiDFeException(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
    // Shared by the two threads. Only terminou is read while both run, so it alone is atomic; the
    // answer and the error are read after the join.
    struct Envio
    {
        std::unique_ptr<TDFeSSLHttpClass> http;
        QByteArray resposta;
        QString erro;
        std::atomic<bool> terminou{false};
    } envio;
    // A client of its own lets Abortar cancel this send without touching the facade's provider.
    envio.http = http_->NovaInstancia();
    // Counted in whole seconds on a steady clock, which changes to the system time do not move:
    // the default 5000 gives 5 seconds.
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::seconds(TimeOut / 1000);
    std::thread t([&] {
        // An exception leaving a thread function would end the program, so errors travel back as
        // text. EZEDiException is caught first because it also derives from std::exception.
        try {
            std::lock_guard l(trava_);
            envio.resposta = envio.http->Enviar(dados, url, true, QString(), mimeType, soapAction);
        } catch (const EZEDiException& e) {
            envio.erro = e.Mensagem();
        } catch (const std::exception& e) {
            envio.erro = QString::fromUtf8(e.what());
        }
        // Set last, after the answer or the error is stored, since the waiting loop takes it as
        // the end of the send.
        envio.terminou = true;
    });
    while (!envio.terminou && std::chrono::steady_clock::now() < prazo)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Read once, so that the decision to abort and the error raised below agree even if the send
    // finishes in between.
    const bool cancelado = !envio.terminou;
    if (cancelado)
        envio.http->Abortar(); // a send past its time is cancelled, not left running
    // Needed on both paths: the thread uses this function's local variables, and destroying a
    // thread that was not joined ends the program.
    t.join();
    // An empty answer without an error is reported as a timeout as well, so the caller never
    // receives an empty text as success.
    if (cancelado || (envio.erro.isEmpty() && envio.resposta.isEmpty()))
        throw EZEDiDFeException(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    if (!envio.erro.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Erro na thread de envio: ") + envio.erro);
    return QString::fromUtf8(envio.resposta);
}

QString TDFeSSL::HTTPGet(const QString& url)
{
    // The certificate is loaded before the lock is taken, as Enviar does: loading may itself
    // need the network. A plain GET needs no client certificate: with none set up it goes
    // without one, as a page or a file is read.
    if (UseCertificateHTTP && CertificadoConfigurado())
        crypt_->CarregarCertificadoSeNecessario();
    std::lock_guard l(trava_);
    // Enviar leaves its headers and body in this provider; clearing them keeps an Authorization
    // header from going out with a plain GET.
    http_->Clear();
    http_->ExecutarRequisicao(QStringLiteral("GET"), url);
    // The status is not checked here. An error page comes back as ordinary text, and
    // HTTPResultCode tells the two apart.
    return QString::fromUtf8(http_->RespostaStream);
}

int TDFeSSL::HTTPResultCode() const
{
    return http_->HTTPResultCode;
}
int TDFeSSL::InternalErrorCode() const
{
    return http_->InternalErrorCode;
}

// Returns the facade to its starting state, base providers included, so the libraries must be
// chosen again before use.
void TDFeSSL::Clear()
{
    crypt_->DescarregarCertificado();
    crypt_ = std::make_unique<TDFeSSLCryptClass>(*this);
    http_ = std::make_unique<TDFeSSLHttpClass>(*this);
    xmlSign_ = std::make_unique<TDFeSSLXmlSignClass>(*this);
    // These three must follow the providers just created. setSSLCryptLib returns early for an
    // unchanged choice, so a stale cryOpenSSL here would leave the base provider in place when
    // OpenSSL is asked for again.
    cryptLib_ = cryNone;
    httpLib_ = httpNone;
    xmlSignLib_ = xsNone;
    SSLType = LT_TLSv1_2;
    SSLDgst = dgstSHA1;
    StoreLocation = slCurrentUser;
    StoreName = QStringLiteral("My");
    // The fields are cleared directly, not through the setters; the certificate was already
    // unloaded above, so no setter is needed to do it.
    arquivoPFX_.clear();
    dadosPFX_.clear();
    urlPFX_.clear();
    numeroSerie_.clear();
    senha_.definir(QString());
    ProxyHost.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    proxyPass_.definir(QString());
    TimeOut = 5000;
    TimeOutPorThread = false;
    ModuloPKCS11 = QStringLiteral("p11-kit-proxy.so");
    NameSpaceURI.clear();
    UseCertificateHTTP = true;
    AntesDeAssinar = nullptr;
}
