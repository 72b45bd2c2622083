/*
 * Finds the address, service name and SOAP action of a web service, picks the matching schema
 * file, saves XML and sends e-mail for a document component. A service lookup loads the services
 * INI on first use, follows redirections between its sections and lets the schema folder have the
 * last word on the version. Versions travel as in/out doubles in which 0 means none was found. The
 * INI lines and the schema list are cached in the component between calls. Failures surface as
 * exceptions, and those of saving go first to the log handler, which can take them over.
 */
#include "fiscal/dfe/dfe_component.h"

#include "fiscal/dfe/componentes_externos.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTime>
#include <QTimeZone>

TZEDiDFe::TZEDiDFe() : ssl_(std::make_unique<TDFeSSL>())
{
    // Built in the body, when the other members already exist, because the settings receive a
    // pointer to this component.
    configuracoes_ = std::make_unique<TConfiguracoes>(this);
    IniServicosMemoria.setArquivo(configuracoes_->Arquivos().IniServicos());
}

TZEDiDFe::~TZEDiDFe() = default;

// The previous settings are destroyed here, so a reference taken earlier from Configuracoes() must
// not be used afterwards. GetNameSpaceURI() is virtual: called from a model's constructor, it
// resolves to the override of the class being constructed, not to that of a class derived further.
void TZEDiDFe::DefinirConfiguracoes(std::unique_ptr<TConfiguracoes> configuracoes)
{
    configuracoes_ = std::move(configuracoes);
    ssl_->NameSpaceURI = GetNameSpaceURI();
    IniServicosMemoria.setArquivo(configuracoes_->Arquivos().IniServicos());
}

void TZEDiDFe::FazerLog(const QString& msg, bool& tratado)
{
    // Reset before the handler runs, so that with no handler, or with an empty message, the caller
    // sees the error as not handled.
    tratado = false;
    if (!msg.isEmpty() && OnGerarLog)
        OnGerarLog(msg, tratado);
}

// Returns normally when the log handler sets tratado, so a caller needs a valid path after this
// call. A message and a cause are joined on two lines; with an empty message the cause stands
// alone.
void TZEDiDFe::GerarException(const QString& msg, const std::exception* e)
{
    QString texto = msg;
    if (e) {
        const auto* z = dynamic_cast<const EZEDiException*>(e);
        const QString m = z ? z->Mensagem() : QString::fromUtf8(e->what());
        texto = msg.isEmpty() ? m : msg + QStringLiteral("\r\n") + m;
    }
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (!tratado)
        throw EZEDiDFeException(texto);
}

static QString declaracaoUtf8()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

static bool declaraUtf8(const QString& xml)
{
    // Only the first 50 characters are searched, enough for the 38 of the usual declaration, and
    // "utf-8" counts only after "encoding".
    const QString inicio = xml.left(50).toLower();
    const qsizetype enc = inicio.indexOf(QStringLiteral("encoding"));
    return enc >= 0 && inicio.indexOf(QStringLiteral("utf-8"), enc) >= 0;
}

// A text that declares UTF-8 stays; otherwise its declaration is replaced by the UTF-8 one.
QString ConverteXMLtoUTF8(const QString& xml)
{
    if (declaraUtf8(xml))
        return xml;
    QString r = xml;
    const qsizetype a = r.indexOf(QStringLiteral("<?"));
    const qsizetype b = a < 0 ? -1 : r.indexOf(QStringLiteral("?>"), a);
    // Cuts from "<?" through "?>", the 2 being the length of the closing mark. Text without a
    // declaration loses nothing and just gains the new one.
    if (a >= 0 && b > a)
        r.remove(a, b + 2 - a);
    return declaracaoUtf8() + r;
}

bool TZEDiDFe::Gravar(const QString& nomeArquivo, const QString& conteudoXML, const QString& aPath,
                      bool conteudoEhAssinado)
{
    try {
        const QFileInfo info(nomeArquivo);
        if (info.fileName().isEmpty())
            throw EZEDiDFeException(QStringLiteral("Nome de arquivo não informado"));
        // QFileInfo::path() gives "." for a bare file name, which would hide aPath and PathSalvar;
        // hence the test for a slash.
        QString pasta = nomeArquivo.contains(QLatin1Char('/')) ? info.path() : QString();
        if (pasta.isEmpty())
            pasta = aPath;
        if (pasta.isEmpty())
            pasta = configuracoes_->Arquivos().PathSalvar();
        pasta = pasta.trimmed();
        if (!pasta.endsWith(QLatin1Char('/')))
            pasta += QLatin1Char('/');
        QString conteudo = conteudoXML;
        conteudo.remove(QStringLiteral("<-><->"));
        // Signed content is not cut: it either stays as it is or gets the declaration put in front
        // of it.
        if (!conteudoEhAssinado || declaraUtf8(conteudo))
            conteudo = ConverteXMLtoUTF8(conteudo);
        else
            conteudo.prepend(declaracaoUtf8());
        if (!QDir().mkpath(pasta))
            throw std::runtime_error(("Não foi possível criar a pasta " + pasta).toStdString());
        // QSaveFile writes to a temporary file and replaces the target only in commit(), so a
        // failed write leaves an earlier file of that name intact.
        QSaveFile f(pasta + info.fileName());
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo.toUtf8()) < 0 || !f.commit())
            throw std::runtime_error(f.errorString().toStdString());
        return true;
    } catch (const EZEDiDFeException& e) {
        // This exception already carries its full text, so it is logged and rethrown as it is,
        // without the "Erro ao salvar." that the handler below adds.
        bool tratado = false;
        FazerLog(QStringLiteral("ERRO: ") + e.Mensagem(), tratado);
        if (!tratado)
            throw;
        return false;
    } catch (const std::exception& e) {
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        // Reached only when the log handler took the error; otherwise GerarException has thrown.
        return false;
    }
}

void TZEDiDFe::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList* sMensagem,
                           const QStringList* sCC, const QStringList* anexos, const QByteArray* streamNFe,
                           const QString& nomeArq, const QStringList* sReplyTo, const QStringList* sBCC)
{
    if (!MAIL)
        throw EZEDiDFeException(QStringLiteral("Componente ZEDiMail não associado"));
    MAIL->Clear();
    MAIL->AddAddress(sPara);
    MAIL->setSubject(sAssunto);
    if (sMensagem) {
        const QString corpo = sMensagem->join(QStringLiteral("\r\n"));
        MAIL->setBody(corpo);
        // The plain alternative is the same body with its tags removed: "<b>Total</b>" becomes
        // "Total".
        MAIL->setAltBody(QString(corpo).remove(QRegularExpression(QStringLiteral("<[^>]*>"))));
    }
    MAIL->ClearAttachments();
    // A stream without a name gets one from the clock, to the millisecond: at 14:25:30.123 it is
    // "file_142530123".
    if (streamNFe)
        MAIL->AddAttachment(*streamNFe, nomeArq.isEmpty()
                                            ? QStringLiteral("file_") +
                                                  QTime::currentTime().toString(QStringLiteral("hhmmsszzz"))
                                            : nomeArq);
    if (anexos)
        for (const QString& a : *anexos)
            MAIL->AddAttachmentFile(a);
    if (sCC)
        for (const QString& e : *sCC)
            MAIL->AddCC(e);
    if (sBCC)
        for (const QString& e : *sBCC)
            MAIL->AddBCC(e);
    if (sReplyTo)
        for (const QString& e : *sReplyTo)
            MAIL->AddReplyTo(e);
    MAIL->Send();
}

void TZEDiDFe::CarregarIniServicos(bool somenteSeNecessario)
{
    if (somenteSeNecessario && IniServicosCarregado)
        return;
    TWebServicesConf& ws = configuracoes_->WebServices();
    // Lines already in Params take precedence over the file, even on a forced load; the file is
    // read only when Params is empty.
    if (ws.Params.isEmpty()) {
        const QString arquivo = configuracoes_->Arquivos().IniServicos().trimmed();
        QFile f(arquivo);
        if (QFileInfo::exists(arquivo) && f.open(QIODevice::ReadOnly))
            ws.Params = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        // Splitting an empty file still yields one empty line, so the joined text is tested, not
        // the list. Clearing Params lets the next call try the file again.
        if (ws.Params.join(QString()).trimmed().isEmpty()) {
            ws.Params.clear();
            // The program carries no resources: the document models ship their services file.
            throw EZEDiDFeException(QStringLiteral("Recurso \"%1\" não encontrado").arg(ws.ResourceName));
        }
    }
    IniServicosMemoria.CarregarLinhas(ws.Params);
    IniServicosCarregado = true;
}

// On entry versao is the highest version accepted, on return the one found, or 0 when the plain
// key was used. Asked for 3.50 with keys for 3.10 and 4.00, it returns the value for 3.10. A
// missing section returns empty text and leaves versao as it was.
QString TZEDiDFe::LerParamsIniServicos(const QString& secao, const QString& chave, double& versao)
{
    CarregarIniServicos(true);
    if (!IniServicosMemoria.SecaoExiste(secao))
        return {};
    const QString base = chave.toUpper() + QLatin1Char('_');
    double achada = 0;
    QString escolhida;
    const QString exata = base + QString::number(versao, 'f', 2);
    if (versao > 0 && IniServicosMemoria.ChaveExiste(secao, exata)) {
        achada = versao;
        escolhida = exata;
    }
    if (achada == 0) {
        for (const QString& k : IniServicosMemoria.Chaves(secao)) {
            if (!k.toUpper().startsWith(base))
                continue;
            bool ok = false;
            double v = k.mid(base.size()).toDouble(&ok);
            // A suffix that is not a number counts as 0 and can never beat achada.
            if (!ok)
                v = 0;
            if (v > achada && v <= versao) {
                achada = v;
                escolhida = k;
            }
        }
    }
    versao = achada;
    return achada > 0 ? IniServicosMemoria.LerTexto(secao, escolhida)
                      : IniServicosMemoria.LerTexto(secao, chave);
}

void TZEDiDFe::LerServicoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                                  const QString& nomeServico, double& versao, QString& url, QString& servico,
                                  QString& soapAction)
{
    if (modeloDFe.isEmpty())
        throw EZEDiDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (uf.isEmpty())
        throw EZEDiDFeException(QStringLiteral("UF não pode ser vazia"));
    // With "NFe", "SP" and production the section is "NFe_SP_P"; another environment ends in "H".
    QString secao = modeloDFe + QLatin1Char('_') + uf + QLatin1Char('_') +
                    (ambiente == taProducao ? QLatin1Char('P') : QLatin1Char('H'));
    const QString recurso = configuracoes_->WebServices().ResourceName;
    double v = versao;
    // The three lookups share v, so the version found for the address is the ceiling for the
    // service name, and that one's for the action. The keys WSDL and SoapAction hold names of
    // further sections, not values.
    const auto ler = [&] {
        url = LerParamsIniServicos(secao, nomeServico, v);
        servico =
            LerParamsIniServicos(IniServicosMemoria.LerTexto(secao, QStringLiteral("WSDL")), nomeServico, v);
        soapAction = LerParamsIniServicos(IniServicosMemoria.LerTexto(secao, QStringLiteral("SoapAction")),
                                          nomeServico, v);
    };
    ler();
    QString visitadas;
    // Without an address the section's "Usar" names the next one to try. Keeping the visited names
    // turns a cycle into an error instead of an endless loop.
    while (url.isEmpty()) {
        if (visitadas.contains(secao))
            throw EZEDiDFeException(
                QStringLiteral("Redirecionamento circular detectado: Sessão \"%1\" no arquivo \"%2\"")
                    .arg(secao, recurso));
        visitadas += QLatin1Char(';') + secao;
        if (!IniServicosMemoria.SecaoExiste(secao))
            throw EZEDiDFeException(
                QStringLiteral("Sessão \"%1\", não encontrada no arquivo \"%2\"").arg(secao, recurso));
        const QString usar = IniServicosMemoria.LerTexto(secao, QStringLiteral("Usar")).trimmed();
        if (usar.isEmpty())
            throw EZEDiDFeException(
                QStringLiteral("URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo "
                               "\"%3\"")
                    .arg(nomeServico, secao, recurso));
        secao = usar;
        // The failed lookup may have left v at 0, which would match no versioned key in the next
        // section.
        v = versao;
        ler();
    }
    // A versioned schema file overrides the version from the INI, starting from the version the
    // caller asked for. Asked for 4.00, with an address for 3.10 and a schema for 4.00, the caller
    // gets that address and version 4.00.
    const QString schema = ObterNomeArquivoSchema(nomeServico);
    if (!schema.isEmpty()) {
        double vs = versao;
        QString arquivo;
        LocalizarArquivoSchema(schema, vs, arquivo);
        if (vs > 0)
            v = vs;
    }
    // With no version found, the caller's value stands.
    if (v > 0)
        versao = v;
}

void TZEDiDFe::LerServicoDeParamsURL(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                                     const QString& nomeServico, double& versao, QString& url)
{
    QString servico, acao;
    LerServicoDeParams(modeloDFe, uf, ambiente, nomeServico, versao, url, servico, acao);
}

// versaoBase is a copy that the lookup overwrites, so the caller's variable does not change. The
// address is resolved too, and its absence throws here as well.
double TZEDiDFe::LerVersaoDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                                   const QString& nomeServico, double versaoBase)
{
    QString url;
    LerServicoDeParamsURL(modeloDFe, uf, ambiente, nomeServico, versaoBase, url);
    return versaoBase;
}

QString TZEDiDFe::LerURLDeParams(const QString& modeloDFe, const QString& uf, TpcnTipoAmbiente ambiente,
                                 const QString& nomeServico, double versaoBase)
{
    QString url;
    LerServicoDeParamsURL(modeloDFe, uf, ambiente, nomeServico, versaoBase, url);
    return url;
}

QString TZEDiDFe::ObterVersaoArquivoSchema(const QString& nome)
{
    // With the marker "_v", "nfe_v4.00.xsd" has it at 3, so the version runs from 5 to 9: "4.00".
    // Without ".xsd" it runs to the end.
    const qsizetype p = nome.indexOf(MarcadorVersaoSchema);
    if (p < 0)
        return {};
    const qsizetype de = p + MarcadorVersaoSchema.size();
    const qsizetype ate = nome.indexOf(QStringLiteral(".xsd"), de);
    return nome.mid(de, ate < 0 ? -1 : ate - de);
}

QString TZEDiDFe::VersaoParaTexto(double versao)
{
    return versao > 0 ? QString::number(versao, 'f', 2) : QString();
}

double TZEDiDFe::TextoParaVersao(const QString& texto)
{
    bool ok = false;
    const double v = texto.toDouble(&ok);
    return ok ? v : 0;
}

void TZEDiDFe::LocalizarArquivoSchema(const QString& nomeSchema, double& versao, QString& arqSchema)
{
    if (nomeSchema.isEmpty())
        return;
    arqSchema.clear();
    const QString pasta = configuracoes_->Arquivos().PathSchemas();
    // The list belongs to one folder and is read again only when the path changes or the list is
    // empty. Clear ListaSchemas to pick up files added to the same folder.
    if (PastaSchemasLida != pasta) {
        ListaSchemas.clear();
        PastaSchemasLida = pasta;
    }
    if (ListaSchemas.isEmpty()) {
        ListaSchemas = QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
        if (ListaSchemas.isEmpty())
            throw EZEDiDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") +
                                    pasta);
    }
    // Version 4 asks for "nfe_v4.00.xsd" and version 0 for "nfe.xsd", if nomeSchema is "nfe".
    const QString desejado =
        versao != 0 ? nomeSchema + MarcadorVersaoSchema + VersaoParaTexto(versao) + QStringLiteral(".xsd")
                    : nomeSchema + QStringLiteral(".xsd");
    // Case is folded character by character, each to one of the same size: only a name as long as
    // the one asked for can match it.
    QString achado;
    for (const QString& n : ListaSchemas)
        if (n.size() == desejado.size() && n.compare(desejado, Qt::CaseInsensitive) == 0)
            achado = n;
    // Falls back to the highest version not above the one asked for: with 3.10 and 4.00 present,
    // 3.50 gives 3.10. When none qualifies, versao returns as 0 and arqSchema stays empty.
    if (achado.isEmpty() && versao > 0) {
        double melhor = 0;
        for (const QString& n : ListaSchemas) {
            if (!n.startsWith(nomeSchema + MarcadorVersaoSchema))
                continue;
            const double v = TextoParaVersao(ObterVersaoArquivoSchema(n));
            if (v > 0 && v > melhor && v <= versao) {
                melhor = v;
                achado = n;
            }
        }
        versao = melhor;
    }
    if (!achado.isEmpty())
        arqSchema = pasta + achado;
}

QDateTime ObterDataHoraAtualUF(TZEDiDFe& componente)
{
    const TWebServicesConf& ws = componente.Configuracoes().WebServices();
    const QDateTime agora = QDateTime::currentDateTime();
    if (ws.TimeZoneConf.ModoDeteccao == tzSistema)
        return agora;
    int minutos = -180;
    if (ws.TimeZoneConf.ModoDeteccao == tzManual) {
        const QString t = ws.TimeZoneConf.TimeZoneStr.trimmed();
        // The sign is kept apart so that it covers the minutes too: "-04:30" gives -(4 * 60 + 30)
        // = -270. Missing minutes count as 0.
        const int sinal = t.startsWith(QLatin1Char('-')) ? -1 : 1;
        const QStringList p = t.mid(t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')) ? 1 : 0)
                                  .split(QLatin1Char(':'));
        minutos = sinal * (p.value(0).toInt() * 60 + p.value(1).toInt());
    } else {
        minutos = MinutosDoFusoDaUF(ws.UFCodigo());
    }
    const QDateTime utc = agora.toUTC();
    // The UTC reading is rebuilt as a local-time value and shifted: 15:00 UTC at -180 becomes
    // 12:00. Use its date and time fields only; converting it to another zone would apply the
    // system's offset to a reading that is not in the system's zone.
    return QDateTime(utc.date(), utc.time()).addSecs(qint64(minutos) * 60);
}
