/*
 * Sends commands to the Integrador through a pair of folders: an XML file goes into the input
 * folder, and the answer is looked for in the output folder by its session number. A SAT call
 * becomes a method name and a parameter list in Comando, Enviar picks the session number and
 * builds the XML, and EnviarComando writes the file, waits and extracts the result. The parameters
 * live in the shared TZEDiIntegradorPastas until the next LimparComando, and the log and the
 * backups take from them the values to mask. While a TZEDiSATMFe_integrador_XML exists, it holds
 * that object's log, session and waiting handlers and puts the former ones back when it goes.
 */
#include "fiscal/sat/device/integrador.h"

#include "fiscal/dfe/leitor.h"
#include "fiscal/dfe/servicos_dfe.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/sat/device/sat_registros.h"
#include "fiscal/sat/device/zedi_sat.h"
#include "fiscal/sat/document/texto_sat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

// Parameters whose values Mascarado hides from the log and the backups. The names are compared
// exactly, case included, so a new parameter that carries a secret has to be listed here too.
const QStringList kParametrosSecretos = {QStringLiteral("codigoDeAtivacao"), QStringLiteral("novoCodigo"),
                                         QStringLiteral("confNovoCodigo")};

// Leaves exactly one separator at the end, whichever kind or number the text had: "C:/Dados//" and
// "C:/Dados" both give "C:/Dados/". An empty text gives "/", which is why GravarBackup tests for
// an empty folder before calling this.
QString pastaComBarra(const QString& pasta)
{
    QString p = pasta.trimmed();
    while (p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        p.chop(1);
    return p + QLatin1Char('/');
}

// Replaces the whole file with the text in UTF-8. True only when every byte was accepted, flushed
// and closed without error; on false a partial file may remain, and CriarArquivo removes it.
bool gravarArquivoIntegrador(const QString& caminho, const QString& conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = conteudo.toUtf8();
    // The bytes wait in the file's buffer: a full disk only refuses them at the flush.
    if (f.write(bytes) != bytes.size() || !f.flush())
        return false;
    f.close();
    return f.error() == QFileDevice::NoError;
}

// Whether a text ends by closing the element it opens first (after a declaration or comments).
bool raizFechada(const QString& texto)
{
    // The name must begin with a letter or underscore, so "<?xml" and "<!--" do not match and the
    // first real element does. "<?xml ...?><Integrador>...</Integrador>" captures "Integrador" and
    // passes; the same text cut off after "</Identificador>" does not.
    static const QRegularExpression raiz(QStringLiteral("<([A-Za-z_][^\\s>/]*)"));
    const QString t = texto.trimmed();
    const QRegularExpressionMatch m = raiz.match(t);
    return m.hasMatch() && t.endsWith(QStringLiteral("</") + m.captured(1) + QLatin1Char('>'));
}

} // namespace

// The fields are cleared before anything is read, so an answer without an Integrador element
// leaves them empty instead of keeping the previous answer's code.
void TIntegradorResposta::Ler(const QString& xml)
{
    Limpar();
    TLeitor l;
    l.Arquivo = xml;
    if (l.rExtrai(1, QStringLiteral("Integrador")).isEmpty())
        return;
    if (!l.rExtrai(2, QStringLiteral("Identificador")).isEmpty())
        Identificador = int(l.rCampo(ctInteiro, QStringLiteral("valor")).toLongLong());
    if (!l.rExtrai(2, QStringLiteral("IntegradorResposta")).isEmpty()) {
        Codigo = l.rCampo(ctTexto, QStringLiteral("Codigo")).toString();
        Valor = l.rCampo(ctTexto, QStringLiteral("Valor")).toString();
    }
}

// Forgets the previous command's outcome. ErroTimeout matters most: Comando reads it after an
// exception to tell an unanswered command from one that could not be written.
void TComandoIntegrador::Limpar()
{
    Erro.clear();
    ErroTimeout = false;
    RespostaXML.clear();
    IntegradorResposta.Limpar();
}

// Logs and throws, so it does not return: the callers rely on that and have no return of their own
// after it.
void TComandoIntegrador::Erro_(const QString& mensagem)
{
    dono_.GravarLog(QStringLiteral("EComandoIntegradorException: ") + mensagem);
    throw EComandoIntegradorException(mensagem);
}

// Keeps a masked copy in a folder per day, and does nothing when PastaBackup is empty. The result
// of the writing is ignored: a backup that fails does not stop the command.
void TComandoIntegrador::GravarBackup(const QString& nomeArquivo, const QString& conteudo)
{
    if (dono_.PastaBackup.isEmpty())
        return;
    const QString pasta =
        pastaComBarra(dono_.PastaBackup) + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    QDir().mkpath(pasta);
    // Only the last suffix is replaced, so the copy of a command's "x.tmp" is named "x.xml".
    const QString nome = QFileInfo(nomeArquivo).completeBaseName() + QStringLiteral(".xml");
    gravarArquivoIntegrador(pasta + QLatin1Char('/') + nome, dono_.Mascarado(conteudo));
}

// Writes the command as ".tmp" and renames it to ".xml" only when it is complete, so no reader
// finds a half-written ".xml". Returns the final path, which EnviarComando watches to learn
// whether the command was taken.
QString TComandoIntegrador::CriarArquivo(const QString& nomeBase, const QString& xml)
{
    const QFileInfo info(nomeBase);
    // A suffix in the given name is dropped first, so "pasta/x.txt" and "pasta/x" both lead to
    // "pasta/x.tmp" and "pasta/x.xml".
    const QString base =
        info.suffix().isEmpty() ? nomeBase : info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString tmp = base + QStringLiteral(".tmp");
    const QString final = base + QStringLiteral(".xml");
    dono_.GravarLog(QStringLiteral("Criando arquivo: ") + tmp);
    // A command not written whole, or never renamed, is not left behind: it carries the
    // activation code, and half of it would be read by the Integrador as a command.
    if (!gravarArquivoIntegrador(tmp, xml) || !QFile::exists(tmp)) {
        QFile::remove(tmp);
        Erro_(QStringLiteral("Erro ao criar o arquivo: ") + tmp);
    }
    GravarBackup(tmp, xml);
    // QFile::rename does not overwrite: a file left under the final name would make it fail.
    QFile::remove(final);
    if (!QFile::rename(tmp, final)) {
        QFile::remove(tmp);
        Erro_(QStringLiteral("Erro ao renomear o arquivo: ") + tmp + QStringLiteral(" para: ") + final);
    }
    dono_.GravarLog(QStringLiteral("Renomeando arquivo: ") + tmp + QStringLiteral(" para: ") + final);
    return final;
}

// One pass over the output folder, in name order; empty when no complete answer for this session
// is there yet. Repeating the search is the caller's part. Files of other sessions are left where
// they are.
QString TComandoIntegrador::AguardarResposta(int numeroSessao)
{
    dono_.GravarLog(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) +
                    QStringLiteral(" - AguardaArqResposta, sessao: ") + QString::number(numeroSessao));
    QDir saida(dono_.PastaOutput());
    const QStringList arquivos = saida.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // The list was taken before this pause, so a file that appears during it is seen only on the
    // next pass.
    ServicosDFeInstalados().Pausar(50);
    for (const QString& nome : arquivos) {
        const QString caminho = saida.filePath(nome);
        QString texto;
        // A file that exists but cannot be opened is tried six times with five pauses of 500 ms,
        // up to 2.5 seconds; one that has vanished is given up at once. Either way the text stays
        // empty and the file is passed over.
        for (int tentativa = 0; tentativa < 6; ++tentativa) {
            QFile f(caminho);
            if (f.open(QIODevice::ReadOnly)) {
                texto = QString::fromUtf8(f.readAll());
                break;
            }
            if (!f.exists() || tentativa == 5)
                break;
            ServicosDFeInstalados().Pausar(500);
        }
        TLeitor l;
        l.Arquivo = texto;
        if (l.rExtrai(1, QStringLiteral("Identificador")).isEmpty())
            continue;
        bool ok = false;
        // The conversion's own flag is checked because toInt gives 0 for a text that is no number,
        // and that must not pass for a session.
        const int sessao = l.rCampo(ctTexto, QStringLiteral("Valor")).toString().trimmed().toInt(&ok);
        if (!ok || sessao != numeroSessao)
            continue;
        // The Integrador may still be writing the file: an answer whose root is not closed yet
        // is read again at the next search, never taken by half (and its file deleted).
        if (!raizFechada(texto))
            continue;
        // The answer is consumed here: left in the folder, it would be found again by a later
        // command with the same session number.
        QFile::remove(caminho);
        return texto.trimmed();
    }
    return {};
}

// Returns the useful part of the answer: the whole text when its code is "EE", otherwise the
// "retorno" field, then "Resposta", then the whole text if there is no Erro element either. An
// empty return therefore means that Erro holds the reason. Throws when the file cannot be created
// or no answer comes in time.
QString TComandoIntegrador::EnviarComando(int numeroSessao, const QString& nomeArquivo, int timeoutSegundos,
                                          const QString& xml)
{
    Limpar();
    // For the name "Teste" and session 42 the file is "teste-42.xml" in the input folder; a
    // repeated offer adds the time to that name.
    const QString base =
        dono_.PastaInput() + nomeArquivo.toLower() + QLatin1Char('-') + QString::number(numeroSessao);
    QString enviado = CriarArquivo(base, xml);

    const QDateTime inicio = ServicosDFeInstalados().Agora();
    QDateTime reenvio = inicio.addSecs(5);
    // A timeout of zero or less means the owner's Timeout, and 25 seconds is the floor for both:
    // Enviar passes 0, so a Timeout of 10 waits 25 and a Timeout of 40 waits 40.
    int timeout = timeoutSegundos > 0 ? timeoutSegundos : dono_.Timeout;
    if (timeout <= 25)
        timeout = 25;
    const QDateTime limite = inicio.addSecs(timeout);

    QString resposta = AguardarResposta(numeroSessao);
    // The limit is tested before each turn, so a search already begun is finished and an answer it
    // finds still counts, even if the limit passes meanwhile.
    while (resposta.isEmpty() && ServicosDFeInstalados().Agora() < limite) {
        ServicosDFeInstalados().Pausar(100);
        if (dono_.OnAguardar)
            dono_.OnAguardar();
        resposta = AguardarResposta(numeroSessao);
        const QDateTime agora = ServicosDFeInstalados().Agora();
        // Tested about every five seconds. A command file that is still there was not picked up
        // and is replaced; one that is gone is taken as being processed, and the loop just goes on
        // waiting, without sending it twice.
        if (resposta.isEmpty() && agora > reenvio) {
            reenvio = agora.addSecs(5);
            if (QFile::exists(enviado)) {
                // The Integrador did not take the command: it is offered again under a new name.
                dono_.GravarLog(QStringLiteral("Apagando arquivo não processado: ") + enviado);
                QFile::remove(enviado);
                enviado =
                    CriarArquivo(base + QLatin1Char('-') + agora.toString(QStringLiteral("hhmmss")), xml);
            }
        }
    }
    // An untaken command must not outlive the wait: it could be carried out after the caller was
    // told there was no answer, and it holds the activation code.
    if (QFile::exists(enviado)) {
        dono_.GravarLog(QStringLiteral("Apagando arquivo: ") + enviado);
        QFile::remove(enviado);
    }
    if (resposta.isEmpty()) {
        // Set before Erro_ throws, because Comando reads the flag while handling that exception.
        ErroTimeout = true;
        Erro_(QStringLiteral("Sem Resposta do Integrador"));
    }
    GravarBackup(nomeArquivo + QStringLiteral("-resposta-") + QString::number(numeroSessao) +
                     QStringLiteral(".xml"),
                 resposta);
    dono_.GravarLog(QStringLiteral("RespostaIntegrador: ") + dono_.Mascarado(resposta));
    RespostaXML = resposta;
    IntegradorResposta.Ler(resposta);
    // The whole answer goes back and Erro stays empty, so Enviar treats this as a reply and not as
    // a failure; the code remains in IntegradorResposta for the caller.
    if (IntegradorResposta.Codigo == QLatin1String("EE"))
        return resposta;
    TLeitor l;
    l.Arquivo = resposta;
    l.Grupo = resposta;
    QString resultado = l.rCampo(ctTexto, QStringLiteral("retorno")).toString();
    if (resultado.isEmpty())
        resultado = l.rCampo(ctTexto, QStringLiteral("Resposta")).toString();
    Erro = l.rExtrai(1, QStringLiteral("Erro"));
    // An answer with neither field nor an Erro element is handed over whole, so that something
    // unexpected reaches the caller and is not reported as silence.
    if (resultado.isEmpty() && Erro.isEmpty())
        resultado = resposta;
    return resultado;
}

// ---------------------------------------------------------------------------------------------

TZEDiIntegradorPastas::TZEDiIntegradorPastas() : ComandoIntegrador(*this)
{
    setPastaInput(QStringLiteral("C:/Integrador/Input/"));
    setPastaOutput(QStringLiteral("C:/Integrador/Output/"));
    LimparComando();
}

// Unlinks the SATs that still point here. The loop runs over a copy because removerSat erases from
// sats_, and unlinking may come back to it.
TZEDiIntegradorPastas::~TZEDiIntegradorPastas()
{
    const std::vector<TZEDiSAT*> sats = sats_;
    for (TZEDiSAT* sat : sats)
        sat->setIntegrador(nullptr);
}

void TZEDiIntegradorPastas::removerSat(TZEDiSAT* sat)
{
    std::erase(sats_, sat);
}

void TZEDiIntegradorPastas::setPastaInput(const QString& pasta)
{
    pastaInput_ = pastaComBarra(pasta);
}

void TZEDiIntegradorPastas::setPastaOutput(const QString& pasta)
{
    pastaOutput_ = pastaComBarra(pasta);
}

void TZEDiIntegradorPastas::LimparComando()
{
    NumeroSessao = 0;
    NomeMetodo.clear();
    NomeComponente.clear();
    Parametros.clear();
}

// Sets a parameter once per name: an existing one is replaced where it stands, keeping the order,
// and a new one goes to the end. Names are compared up to the first "=", so a value may contain
// that sign.
void TZEDiIntegradorPastas::DefinirParametro(const QString& nome, const QString& valor)
{
    const QString linha = nome + QLatin1Char('=') + valor;
    for (QString& p : Parametros)
        if (p.section(QLatin1Char('='), 0, 0) == nome) {
            p = linha;
            return;
        }
    Parametros << linha;
}

void TZEDiIntegradorPastas::DefinirNomeMetodo(const QString& nome, bool homologacao)
{
    NomeMetodo = homologacao ? QStringLiteral("H") + nome : nome;
}

void TZEDiIntegradorPastas::DefinirNomeComponente(const QString& nome)
{
    NomeComponente = nome;
}

// Draws a number below 999999 and offers it to OnGetNumeroSessao. The handler's number is used
// only when positive; with zero or less the draw stands.
void TZEDiIntegradorPastas::GerarNumeroSessao()
{
    const int sorteado = int(QRandomGenerator::global()->bounded(999999));
    NumeroSessao = sorteado;
    if (OnGetNumeroSessao) {
        int n = sorteado;
        OnGetNumeroSessao(n);
        if (n > 0)
            NumeroSessao = n;
    }
}

// Builds the command file: the session in Identificador, then the component, its method and the
// parameters in list order. A value that already contains a CDATA section is written as it is,
// since escaping would turn the section's markers into plain text.
QString TZEDiIntegradorPastas::GerarXML() const
{
    TGerador g;
    const auto atributo = [](const QString& v) {
        return QStringLiteral(" Nome=\"") + EscaparXml(v) + QLatin1Char('"');
    };
    g.wGrupo(QStringLiteral("Integrador"));
    g.wGrupo(QStringLiteral("Identificador"));
    g.wCampo(ctInteiro, {}, QStringLiteral("Valor"), 1, 99, 1, NumeroSessao);
    g.wGrupo(QStringLiteral("/Identificador"));
    g.wGrupo(QStringLiteral("Componente") + atributo(NomeComponente));
    g.wGrupo(QStringLiteral("Metodo") + atributo(NomeMetodo));
    g.wGrupo(QStringLiteral("Parametros"));
    for (const QString& linha : Parametros) {
        // Only the first "=" separates name from value: "a=b=c" gives the name "a" and the value
        // "b=c". A line without the sign becomes a name with an empty value.
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        const QString nome = igual < 0 ? linha : linha.left(igual);
        const QString valor = igual < 0 ? QString() : linha.mid(igual + 1);
        g.wGrupo(QStringLiteral("Parametro"));
        g.wCampo(ctTexto, {}, QStringLiteral("Nome"), 1, 99, 1, nome);
        // A value is escaped and nothing more: an activation code or a new one stripped of an
        // accent or of a repeated blank would reach the MF-e as another code than the one typed.
        if (valor.contains(QStringLiteral("<![CDATA[")))
            g.wTexto(QStringLiteral("<Valor>") + valor + QStringLiteral("</Valor>"));
        else
            g.wCampo(ctTexto, {}, QStringLiteral("Valor"), 1, 99, 1, EscaparXml(valor), {}, false);
        g.wGrupo(QStringLiteral("/Parametro"));
    }
    g.wGrupo(QStringLiteral("/Parametros"));
    g.wGrupo(QStringLiteral("/Metodo"));
    g.wGrupo(QStringLiteral("/Componente"));
    g.wGrupo(QStringLiteral("/Integrador"));
    return g.ArquivoFormatoXML;
}

// Takes the secrets from the current Parametros, so it can only mask while the command is still
// loaded: text logged after LimparComando no longer has its codes hidden by this list.
QString TZEDiIntegradorPastas::Mascarado(const QString& texto) const
{
    QStringList segredos;
    for (const QString& linha : Parametros) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual > 0 && kParametrosSecretos.contains(linha.left(igual))) {
            // As typed, and as the command file carries it: trimmed and escaped for XML.
            const QString valor = linha.mid(igual + 1);
            segredos << valor << valor.trimmed() << EscaparXml(valor.trimmed());
        }
    }
    return MascararCodigoAtivacao(texto, segredos);
}

// Masks the line before anyone receives it. The handler sees it first and, by setting tratado,
// keeps it out of ArqLOG; without a handler or that flag it goes to the file, if one is named.
void TZEDiIntegradorPastas::GravarLog(const QString& linha)
{
    const QString texto = Mascarado(linha);
    bool tratado = false;
    if (OnGravarLog)
        OnGravarLog(texto, tratado);
    if (!tratado && !ArqLOG.isEmpty())
        cfe::AnexarLinhaLog(ArqLOG, texto);
}

// Sends the loaded method and returns its reply, leaving the pieces in Respostas. The session
// number has to be drawn before the XML is built, because it goes both into Identificador and,
// when asked, into the parameters.
QString TZEDiIntegradorPastas::Enviar(bool comNumeroSessao)
{
    Respostas.clear();
    ComandoIntegrador.Limpar();
    GerarNumeroSessao();
    if (comNumeroSessao)
        Parametros.prepend(QStringLiteral("numeroSessao=") + QString::number(NumeroSessao));
    const QString xml = GerarXML();
    if (NomeMetodo.isEmpty()) {
        GravarLog(QStringLiteral("EIntegradorException: NomeMetodo não definido"));
        throw EIntegradorException(QStringLiteral("NomeMetodo não definido"));
    }
    const QString nome = NomeMetodo + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    GravarLog(QStringLiteral("Sessão: ") + QString::number(NumeroSessao) + QStringLiteral(", Dados: ") + xml);
    QString resposta = ComandoIntegrador.EnviarComando(NumeroSessao, nome, 0, xml);
    GravarLog(QStringLiteral("Sessão: ") + QString::number(NumeroSessao) + QStringLiteral(", Resposta: ") +
              resposta);
    // EnviarComando returns empty text when the answer carried only an Erro element, and that text
    // becomes the exception's message.
    if (resposta.isEmpty()) {
        const QString msg = ComandoIntegrador.Erro.isEmpty() ? QStringLiteral("Sem resposta do Integrador")
                                                             : ComandoIntegrador.Erro;
        GravarLog(QStringLiteral("EIntegradorException: ") + msg);
        throw EIntegradorException(msg);
    }
    // A reply that begins with a backslash and a quote loses those two characters, so they do not
    // end up in the first piece.
    if (resposta.startsWith(QStringLiteral("\\\"")))
        resposta.remove(0, 2);
    // Empty pieces are kept, so positions hold: "a||c" gives three pieces, the second one empty.
    Respostas = resposta.split(QLatin1Char('|'));
    return resposta;
}

// ---------------------------------------------------------------------------------------------

QString LimparXML(const QString& xml)
{
    // Only the indentation between elements goes: blanks inside a value (a passphrase, the
    // receipt's complementary text) are the value's own.
    static const QRegularExpression entreElementos(QStringLiteral("> +<"));
    // Line breaks go first, because the pattern matches only spaces: "<a>", a line break, two
    // spaces and "<b>" become "<a>  <b>" and then "<a><b>".
    QString r = xml;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    r.replace(entreElementos, QStringLiteral("><"));
    return r;
}

namespace {

// Runs in the constructor's initializer list: without an Integrador the exception comes before any
// handler has been replaced.
TZEDiIntegradorPastas& integradorDo(TZEDiSAT& sat)
{
    if (!sat.Integrador())
        throw EZEDiSATErro(QStringLiteral("Componente ZEDiIntegrador não atribuido a ZEDiSAT"));
    return *sat.Integrador();
}

// GerarXML recognises the opening marker and leaves the value unescaped, so the document travels
// as XML text inside the parameter.
QString emCDATA(const QString& documento)
{
    return QStringLiteral("<![CDATA[") + LimparXML(documento) + QStringLiteral("]]>");
}

} // namespace

TZEDiSATMFe_integrador_XML::TZEDiSATMFe_integrador_XML(TZEDiSAT& dono)
    : TZEDiSATClass(dono), integrador_(integradorDo(dono))
{
    // The handlers found on the Integrador are kept before being replaced, for the destructor to
    // restore.
    descricao_ = QStringLiteral("MFe_Integrador_XML");
    logAnterior_ = integrador_.OnGravarLog;
    sessaoAnterior_ = integrador_.OnGetNumeroSessao;
    aguardarAnterior_ = integrador_.OnAguardar;
    // The Integrador uses the SAT's own session number in place of its draw, so both sides know a
    // command by the same number.
    integrador_.OnGetNumeroSessao = [this](int& n) { n = dono_.NumeroSessao(); };
    // The MF-e's wait lets the screen repaint as the device library's does; the component refuses
    // any command started from there while this one is waiting.
    integrador_.OnAguardar = [this] {
        if (dono_.OnAguardarResposta)
            dono_.OnAguardarResposta();
    };
    // The line arrives here already masked. Marking it as handled keeps it from being written to
    // the Integrador's ArqLOG as well.
    integrador_.OnGravarLog = [this](const QString& linha, bool& tratado) {
        dono_.RegistrarLog(linha);
        tratado = true;
    };
}

// The replacement handlers capture this object and must not outlive it. Each object restores what
// it found, so two of them on one Integrador have to be destroyed in the reverse order of their
// creation.
TZEDiSATMFe_integrador_XML::~TZEDiSATMFe_integrador_XML()
{
    integrador_.OnGravarLog = logAnterior_;
    integrador_.OnGetNumeroSessao = sessaoAnterior_;
    integrador_.OnAguardar = aguardarAnterior_;
}

// The common road of the commands below: clears the previous command, loads the method and its
// parameters in the given order and sends them with the session number in front. Only a timeout
// changes its exception type; a command file that could not be created is reported as it was
// thrown.
QString TZEDiSATMFe_integrador_XML::Comando(const QString& metodo,
                                            const QList<QPair<QString, QString>>& parametros)
{
    integrador_.LimparComando();
    integrador_.NomeComponente = QStringLiteral("MF-e");
    integrador_.NomeMetodo = metodo;
    for (const auto& [nome, valor] : parametros)
        integrador_.DefinirParametro(nome, valor);
    try {
        return integrador_.Enviar(true);
    } catch (const EComandoIntegradorException& e) {
        if (!integrador_.ErroTimeout())
            throw;
        // The MF-e may have done the command all the same (a sale signed): the session the
        // command carried is the one to ask about, as for a device that never answered.
        throw EZEDiSATSemResposta(e.Mensagem() +
                                      QStringLiteral(" à sessão %1.").arg(integrador_.NumeroSessao),
                                  integrador_.NumeroSessao);
    }
}

namespace {
using P = QPair<QString, QString>;
P par(const char* nome, const QString& valor)
{
    return {QString::fromLatin1(nome), valor};
}
} // namespace

QString TZEDiSATMFe_integrador_XML::AssociarAssinatura(const QString& CNPJvalue,
                                                       const QString& assinaturaCNPJs)
{
    return Comando(QStringLiteral("AssociarAssinatura"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao()), par("cnpjValue", CNPJvalue),
                    par("assinaturaCNPJs", assinaturaCNPJs)});
}

// The Integrador's method names differ from the SAT ones and are sent exactly as written, some
// ending in "MFe" and others in "MFE".
QString TZEDiSATMFe_integrador_XML::AtivarSAT(int subComando, const QString& CNPJ, int cUF)
{
    return Comando(QStringLiteral("AtivarMFe"), {par("subComando", QString::number(subComando)),
                                                 par("codigoDeAtivacao", CodigoDeAtivacao()),
                                                 par("CNPJ", CNPJ), par("cUF", QString::number(cUF))});
}

QString TZEDiSATMFe_integrador_XML::AtualizarSoftwareSAT()
{
    return Comando(QStringLiteral("AtualizarSoftwareMFe"), {par("codigoDeAtivacao", CodigoDeAtivacao())});
}

QString TZEDiSATMFe_integrador_XML::BloquearSAT()
{
    return Comando(QStringLiteral("BloquearMFe"), {par("codigoDeAtivacao", CodigoDeAtivacao())});
}

QString TZEDiSATMFe_integrador_XML::CancelarUltimaVenda(const QString& chave,
                                                        const QString& dadosCancelamento)
{
    return Comando(QStringLiteral("CancelarUltimaVenda"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao()), par("chave", SomenteNumeros(chave)),
                    par("dadosCancelamento", emCDATA(dadosCancelamento))});
}

QString TZEDiSATMFe_integrador_XML::ComunicarCertificadoICPBRASIL(const QString& certificado)
{
    return Comando(QStringLiteral("ComunicarCertificadoICPBRASIL"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao()), par("certificado", certificado)});
}

// Not built with emCDATA because the three bars have to stand inside the CDATA section, after the
// cleaned document.
QString TZEDiSATMFe_integrador_XML::ConfigurarInterfaceDeRede(const QString& dadosConfiguracao)
{
    return Comando(QStringLiteral("ConfigurarInterfaceDeRedeMFE"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao()),
                    par("dadosConfiguracao", QStringLiteral("<![CDATA[") + LimparXML(dadosConfiguracao) +
                                                 QStringLiteral("|||]]>"))});
}

// The parameter is the session being asked about, such as the one an EZEDiSATSemResposta carries;
// the query itself travels under its own numeroSessao.
QString TZEDiSATMFe_integrador_XML::ConsultarNumeroSessao(int cNumeroDeSessao)
{
    return Comando(QStringLiteral("ConsultarNumeroSessao"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao()),
                    par("cNumeroDeSessao", QString::number(cNumeroDeSessao))});
}

// The one command here without the activation code: its only parameter is the numeroSessao that
// Enviar puts in.
QString TZEDiSATMFe_integrador_XML::ConsultarSAT()
{
    return Comando(QStringLiteral("ConsultarMFe"), {});
}

QString TZEDiSATMFe_integrador_XML::ConsultarStatusOperacional()
{
    return Comando(QStringLiteral("ConsultarStatusOperacionalMFE"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao())});
}

QString TZEDiSATMFe_integrador_XML::DesbloquearSAT()
{
    return Comando(QStringLiteral("DesbloquearMFe"), {par("codigoDeAtivacao", CodigoDeAtivacao())});
}

// The document number is the session number read while the parameters are built, before Enviar
// asks the handler for its own; the two agree only if the SAT's number does not change in between.
QString TZEDiSATMFe_integrador_XML::EnviarDadosVenda(const QString& dadosVenda)
{
    return Comando(QStringLiteral("EnviarDadosVenda"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao()), par("dadosVenda", emCDATA(dadosVenda)),
                    par("nrDocumento", QString::number(NumeroSessao()))});
}

QString TZEDiSATMFe_integrador_XML::ExtrairLogs()
{
    return Comando(QStringLiteral("ExtrairLogs"), {par("codigoDeAtivacao", CodigoDeAtivacao())});
}

QString TZEDiSATMFe_integrador_XML::TesteFimAFim(const QString& dadosVenda)
{
    return Comando(QStringLiteral("TesteFimAFim"),
                   {par("codigoDeAtivacao", CodigoDeAtivacao()), par("dadosVenda", emCDATA(dadosVenda))});
}

// An empty current code means the configured one. The new code is sent as its own confirmation, so
// the two always match here and comparing what the user typed twice is left to the caller.
QString TZEDiSATMFe_integrador_XML::TrocarCodigoDeAtivacao(const QString& codigoDeAtivacao, int opcao,
                                                           const QString& novoCodigo)
{
    return Comando(
        QStringLiteral("TrocarCodigoDeAtivacao"),
        {par("codigoDeAtivacao", codigoDeAtivacao.isEmpty() ? CodigoDeAtivacao() : codigoDeAtivacao),
         par("opcao", QString::number(opcao)), par("novoCodigo", novoCodigo),
         par("confNovoCodigo", novoCodigo)});
}
