#include "printing/ui/email_sender.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/documents/atendimento.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"
#include "printing/ui/email_enviar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QUuid>
#include <curl/curl.h>
#include <memory>
#include <utility>

namespace {

struct CurlDeleter
{
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

curl_slist* Append(curl_slist* list, const QByteArray& line)
{
    return curl_slist_append(list, line.constData());
}

// A control character (CR and LF above all) inside a header value would end the header and let
// the text add headers of its own (a Bcc) or a forged body.
bool TemControle(const QString& value)
{
    for (QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    return false;
}

// A header value as sent: plain ASCII as it is, anything else (accents, control characters) as one
// encoded word, which carries no line break however the text was made.
QByteArray HeaderValue(const QString& value)
{
    bool ascii = true;
    for (QChar c : value)
        ascii = ascii && c.unicode() < 128;
    if (ascii && !TemControle(value))
        return value.toUtf8();
    return "=?UTF-8?B?" + value.toUtf8().toBase64() + "?=";
}

// The Content-Disposition of a part holding a file: a plain name between quotes, or, for a name
// with quotes, backslashes, control characters or accents, the percent-encoded form of RFC 2231,
// which no name can break out of.
QByteArray Disposicao(const char* tipo, const QString& nome)
{
    bool simples = !TemControle(nome) && !nome.contains('"') && !nome.contains('\\');
    for (QChar c : nome)
        simples = simples && c.unicode() < 128;
    if (simples)
        return QByteArray("Content-Disposition: ") + tipo + "; filename=\"" + nome.toUtf8() + "\"";
    return QByteArray("Content-Disposition: ") + tipo + "; filename*=UTF-8''" +
           nome.toUtf8().toPercentEncoding();
}

// The type of an attachment by its name's extension, as mail readers expect it.
const char* TipoDoAnexo(const QString& nome)
{
    static const std::pair<const char*, const char*> tipos[] = {
        {"pdf", "application/pdf"}, {"xml", "application/xml"}, {"txt", "text/plain"},
        {"htm", "text/html"},       {"html", "text/html"},      {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},     {"png", "image/png"},       {"gif", "image/gif"},
        {"svg", "image/svg+xml"},   {"zip", "application/zip"}};
    const QString sufixo = QFileInfo(nome).suffix().toLower();
    for (const auto& [extensao, tipo] : tipos)
        if (sufixo == QLatin1String(extensao))
            return tipo;
    return "application/octet-stream";
}

QString Endereco(const QString& texto)
{
    const int abre = int(texto.indexOf('<'));
    const int fecha = int(texto.lastIndexOf('>'));
    if (abre >= 0 && fecha > abre)
        return texto.mid(abre + 1, fecha - abre - 1).trimmed();
    return texto.trimmed();
}

struct Progresso
{
    TInternetEnviarEmail* envio;
    QElapsedTimer relogio;
    int limite;
    // The exchange as the server sees it: the request under way (0 connect, 1 HELO, 2 MAIL
    // FROM, 4 RCPT TO, 5 DATA, 6 QUIT, 10 EHLO, 11 AUTH, 12 STARTTLS) and whether the server's
    // last reply refused it.
    int pedido = 0;
    bool recusado = false;
    QByteArray resposta; // a reply line arriving in pieces
};

int NumeroDoPedido(const QByteArray& linha, int atual)
{
    static const std::pair<const char*, int> pedidos[] = {{"HELO", 1},  {"MAIL", 2},     {"RCPT", 4},
                                                          {"DATA", 5},  {"QUIT", 6},     {"EHLO", 10},
                                                          {"AUTH", 11}, {"STARTTLS", 12}};
    const QByteArray palavra = linha.trimmed().split(' ').value(0).toUpper();
    for (const auto& [comando, numero] : pedidos)
        if (palavra == comando)
            return numero;
    return atual; // the answers of a LOGIN authentication belong to the AUTH under way
}

// Follows the exchange line by line: what was sent counts in BytesEnviados, and each reply that
// ends a request leaves "Request=n Erro=0" in StatusMsg, or the server's refusal in place of 0.
// Only the command's first word and the server's lines are kept: the authentication's own lines
// hold the account's secret.
int AoDepurar(CURL*, curl_infotype tipo, char* dados, size_t tamanho, void* ptr)
{
    auto* p = static_cast<Progresso*>(ptr);
    const QByteArray bloco(dados, qsizetype(tamanho));
    if (tipo == CURLINFO_HEADER_OUT) {
        p->envio->BytesEnviados += bloco.size();
        for (const QByteArray& linha : bloco.split('\n'))
            if (!linha.trimmed().isEmpty())
                p->pedido = NumeroDoPedido(linha, p->pedido);
    } else if (tipo == CURLINFO_DATA_OUT) {
        p->envio->BytesEnviados += bloco.size();
    } else if (tipo == CURLINFO_HEADER_IN) {
        p->resposta += bloco;
        while (p->resposta.contains('\n')) {
            const qsizetype fim = p->resposta.indexOf('\n');
            const QByteArray linha = p->resposta.left(fim).trimmed();
            p->resposta.remove(0, fim + 1);
            // "250-..." continues a reply, "250 ..." (or "250" alone) ends it.
            if (linha.size() < 3 || (linha.size() > 3 && linha[3] != ' '))
                continue;
            bool numero = false;
            const int codigo = linha.left(3).toInt(&numero);
            // After a refusal the client only says goodbye: the refusal is what the user is told.
            if (!numero || p->recusado)
                continue;
            p->recusado = codigo >= 400;
            p->envio->StatusMsg = QString("Request=%1 Erro=%2")
                                      .arg(p->pedido)
                                      .arg(p->recusado ? QString::fromUtf8(linha) : QString("0"));
        }
    }
    return 0;
}

// Runs while the exchange goes on: keeps the screens answering, and stops the exchange on
// cancellation or when the time limit has passed.
int AoProgredir(void* dados, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* p = static_cast<Progresso*>(dados);
    QCoreApplication::processEvents();
    if (p->envio->CancelarEnvio || p->relogio.elapsed() / 1000 > p->limite)
        return 1;
    return 0;
}

} // namespace

QString TInternetEnviarEmail::ArquivoAutoridadesPadrao;

void RegistrarEmailRejeitado(const QString& para, const QString& referencia1, const QString& referencia2)
{
    Dataset aberto(&QvDbGlobal().Rede);
    if (LocalizarRegistro(aberto, &QvDbGlobal().Rede, "atendcli", "cliente", para, "recno"))
        return;
    QString numero;
    ProximoNumeroDocumento(EmpresaPadrao, "AT", "concluid", {}, numero);
    const QString problema = "Email Rejeitado [" + referencia1 + "] [" + referencia2 + "] " + para;
    RegistrarAtendimento(numero, "EMAIL REJEITADO", "NORMAL", "NIVARO", "9.99.999", para, "O MESMO", problema,
                         {}, DataHoraServidorTexto, {}, {}, {}, {});
}

void TInternetEnviarEmail::falhouAntesDoEnvio(const Mensagem& m, const QString& status)
{
    EnvioFalhou = EnvioCompleto = true;
    StatusMsg = status;
    GravarLog("Email erro", StatusMsg);
    RegistrarEmailRejeitado(m.para, m.referencia1, m.referencia2);
}

TInternetEnviarEmail::TInternetEnviarEmail(QObject* owner) : QObject(owner)
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
}

QStringList TInternetEnviarEmail::Destinatarios(const QString& para, const QString& copia)
{
    QStringList lista;
    for (const QString& texto : {para, copia}) {
        QString atual;
        bool aspas = false;
        for (int i = 0; i < texto.size(); ++i) {
            const QChar c = texto[i];
            if (c == '"' && (i == 0 || texto[i - 1] != '\\'))
                aspas = !aspas;
            if (!aspas && (c == ',' || c == ';')) {
                if (!atual.trimmed().isEmpty())
                    lista << atual.trimmed();
                atual.clear();
            } else {
                atual += c;
            }
        }
        if (!atual.trimmed().isEmpty())
            lista << atual.trimmed();
    }
    return lista;
}

void TInternetEnviarEmail::EnviarEmail(const Mensagem& m)
{
    EnvioCompleto = false;
    EnvioFalhou = false;
    CancelarEnvio = false;
    BytesEnviados = 0;
    StatusMsg.clear();

    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        falhouAntesDoEnvio(m, "EmailError: não foi possível iniciar o cliente SMTP");
        return;
    }
    CURL* c = curl.get();
    const QString esquema = m.modoSsl == 1 ? "smtps" : "smtp";
    const QString porta = m.porta.trimmed().isEmpty() ? QString("25") : m.porta.trimmed();
    const QByteArray url = (esquema + "://" + m.servidor.trimmed() + ":" + porta).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Explicit TLS is required, not merely tried: the account's password never goes in clear
    // after the server was asked for encryption.
    if (m.modoSsl == 2)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Nothing older than TLS 1.2, whatever the server offers.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    const QByteArray autoridades =
        (ArquivoAutoridades.isEmpty() ? ArquivoAutoridadesPadrao : ArquivoAutoridades).toUtf8();
    if (!autoridades.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, autoridades.constData());
    const QByteArray usuario = m.usuario.toUtf8(), senha = m.senha.toUtf8();
    if (!m.usuario.isEmpty() && !m.senha.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    const QByteArray remetente = ("<" + Endereco(m.remetente) + ">").toUtf8();
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, remetente.constData());
    std::unique_ptr<curl_slist, CurlDeleter> rcpt;
    for (const QString& d : Destinatarios(m.para, m.copia))
        rcpt.reset(Append(rcpt.release(), ("<" + Endereco(d) + ">").toUtf8()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    // An address with a line break in it is refused: it cannot be encoded and stay an address.
    for (const auto& [nome, valor] : {std::pair{"remetente", m.remetente}, std::pair{"De", m.de},
                                      std::pair{"Responder para", m.responderPara}, std::pair{"Para", m.para},
                                      std::pair{"Cópia", m.copia}})
        if (TemControle(valor)) {
            falhouAntesDoEnvio(m, QString("EmailError: o endereço (") + nome +
                                      ") tem quebra de linha ou caractere de controle");
            return;
        }
    std::unique_ptr<curl_slist, CurlDeleter> cabecalhos;
    auto cabecalho = [&](const QByteArray& nome, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            cabecalhos.reset(Append(cabecalhos.release(), nome + ": " + HeaderValue(valor)));
    };
    cabecalho("From", m.de);
    cabecalho("Reply-To", m.responderPara);
    cabecalho("To", m.para);
    cabecalho("Cc", m.copia);
    cabecalho("Subject", m.assunto);
    cabecalhos.reset(Append(cabecalhos.release(),
                            "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toUtf8()));
    cabecalhos.reset(
        Append(cabecalhos.release(),
               "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUtf8() + "@zefra>"));
    cabecalhos.reset(Append(cabecalhos.release(), "MIME-Version: 1.0"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());

    // mixed( related( alternative(text, html), pictures... ), attachments... )
    std::unique_ptr<curl_mime, CurlDeleter> raiz(curl_mime_init(c));
    const QByteArray texto = m.texto.join("\r\n").toUtf8();
    const QByteArray html = m.html.join("\r\n").toUtf8();
    auto parteTexto = [&](curl_mime* mime, const QByteArray& dados, const char* tipo) {
        curl_mimepart* p = curl_mime_addpart(mime);
        curl_mime_data(p, dados.constData(), size_t(dados.size()));
        curl_mime_type(p, tipo);
        curl_mime_encoder(p, "quoted-printable");
    };
    curl_mimepart* corpo = curl_mime_addpart(raiz.get());
    if (!m.html.isEmpty()) {
        curl_mime* relacionado = curl_mime_init(c);
        curl_mime* alternativa = curl_mime_init(c);
        parteTexto(alternativa, texto, "text/plain; charset=utf-8");
        parteTexto(alternativa, html, "text/html; charset=utf-8");
        curl_mimepart* alt = curl_mime_addpart(relacionado);
        curl_mime_subparts(alt, alternativa);
        curl_mime_type(alt, "multipart/alternative");
        for (int i = 0; i < m.imagens.size(); ++i) {
            curl_mimepart* img = curl_mime_addpart(relacionado);
            const QByteArray arquivo = m.imagens[i].toUtf8();
            if (curl_mime_filedata(img, arquivo.constData()) != CURLE_OK) {
                falhouAntesDoEnvio(m, "EFOpenError: não foi possível abrir a imagem " + m.imagens[i]);
                return;
            }
            const QString nome = QFileInfo(m.imagens[i]).fileName();
            curl_slist* h = Append(nullptr, QString("Content-ID: <IMAGE%1>").arg(i + 1).toUtf8());
            h = Append(h, Disposicao("inline", nome));
            curl_mime_headers(img, h, 1);
            curl_mime_encoder(img, "base64");
            const QString sufixo = QFileInfo(nome).suffix().toLower();
            curl_mime_type(img, sufixo == "png" ? "image/png" : sufixo == "gif" ? "image/gif" : "image/jpeg");
        }
        curl_mime_subparts(corpo, relacionado);
        curl_mime_type(corpo, "multipart/related");
    } else {
        curl_mime_data(corpo, texto.constData(), size_t(texto.size()));
        curl_mime_type(corpo, "text/plain; charset=utf-8");
        curl_mime_encoder(corpo, "quoted-printable");
    }
    // The open e-mail window's attachments go first.
    QStringList daJanela = anexosJanela;
    if (daJanela.isEmpty() && FormEmailEnviar)
        for (int i = 0; i < FormEmailEnviar->lstAnexos->count(); ++i)
            daJanela << FormEmailEnviar->lstAnexos->item(i)->text();
    for (const QString& anexo : daJanela + m.anexos) {
        // A file's name goes into the part's own headers: one with a line break would end them.
        const QString nome = QFileInfo(anexo).fileName();
        if (TemControle(nome)) {
            falhouAntesDoEnvio(m, "EmailError: o nome do anexo tem quebra de linha ou caractere de controle");
            return;
        }
        if (!QFileInfo(anexo).isFile()) {
            falhouAntesDoEnvio(m, "EFOpenError: não foi possível abrir o anexo " + anexo);
            return;
        }
        curl_mimepart* p = curl_mime_addpart(raiz.get());
        curl_mime_filedata(p, anexo.toUtf8().constData());
        // The client library would quote the name as it stands; the part names it encoded instead.
        curl_mime_filename(p, nullptr);
        curl_mime_headers(p, Append(nullptr, Disposicao("attachment", nome)), 1);
        curl_mime_type(p, TipoDoAnexo(nome));
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, raiz.get());

    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    Progresso progresso{this, {}, m.tempoLimite, 0, false, {}};
    progresso.relogio.start();
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &AoProgredir);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &progresso);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &AoDepurar);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &progresso);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    // A server that stops answering is left after the limit even between progress calls.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(m.tempoLimite + 1));

    CURLcode resultado = curl_easy_perform(c);
    // A provider that refuses the method the client chose by itself (535) is asked once more
    // with LOGIN, which some servers alone accept; nothing was sent before the refusal.
    if (resultado == CURLE_LOGIN_DENIED && !m.usuario.isEmpty() && !m.senha.isEmpty() && !CancelarEnvio) {
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
        erro[0] = '\0';
        progresso.pedido = 0;
        progresso.recusado = false;
        progresso.resposta.clear();
        resultado = curl_easy_perform(c);
    }
    EnvioCompleto = true;
    if (resultado == CURLE_OK) {
        EnvioFalhou = false;
        StatusMsg = "Envio completado !";
        return;
    }
    EnvioFalhou = true;
    // A refusal of the server is already told by its own reply; a wait that was cancelled or ran
    // out keeps the last request's status.
    const bool esgotado =
        resultado == CURLE_ABORTED_BY_CALLBACK ||
        (resultado == CURLE_OPERATION_TIMEDOUT && progresso.relogio.elapsed() / 1000 > progresso.limite);
    if (progresso.recusado || esgotado)
        return;
    // The socket's own error number; a failure with none (the server's certificate refused) is
    // told by the client's code and text.
    long sistema = 0;
    curl_easy_getinfo(c, CURLINFO_OS_ERRNO, &sistema);
    StatusMsg = sistema != 0 ? QString("Request=%1 Erro=%2").arg(progresso.pedido).arg(sistema)
                             : QString("Request=%1 Erro=%2 %3")
                                   .arg(progresso.pedido)
                                   .arg(int(resultado))
                                   .arg(QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(resultado)));
}
