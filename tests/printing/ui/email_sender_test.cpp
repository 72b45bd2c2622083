/*
 * Sends mail through TInternetEnviarEmail to SMTP servers on the loopback address and compares
 * what arrived with what was asked. A test fills a Mensagem, passes it to EnviarEmail and then
 * reads EnvioFalhou, EnvioCompleto and StatusMsg. Where a ServidorSmtp runs, its records tell the
 * other side: 1.env holds the envelope, 1.eml the raw message, auth.log the login methods and
 * estrutura() the parsed parts. The sender accepts the server only when ArquivoAutoridades, set
 * before the send, names the authority that signed its certificate. Messages refused before any
 * exchange are tested against port 1, with database tables ready for the log and the activity a
 * failure leaves.
 */
#include "printing/cups_fixture.h"
#include "printing/smtp_fixture.h"
#include "printing/ui/email_sender.h"

#include <QImage>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace smtp_teste;

// Gives a message with three recipients, two in para and one in copia, so an unchanged envelope
// has three RCPT lines. The TLS mode and the body are left for each test to set.
TInternetEnviarEmail::Mensagem Basica(const QString& porta)
{
    TInternetEnviarEmail::Mensagem m;
    m.servidor = "127.0.0.1";
    m.porta = porta;
    m.remetente = "loja@exemplo.com.br";
    // The display name and its accent belong to the header; the envelope tests expect the bare
    // address after FROM.
    m.de = "Farmácia Exemplo <loja@exemplo.com.br>";
    m.responderPara = "loja@exemplo.com.br";
    m.para = "ana@exemplo.com.br; bia@exemplo.com.br";
    m.copia = "caio@exemplo.com.br";
    m.assunto = "Relatório de vendas";
    m.usuario = "loja";
    m.senha = "segredo";
    m.tempoLimite = 20;
    return m;
}

} // namespace

// GoogleTest builds a new fixture object for each test, so servers and senders within one test
// share these certificates and no other test does.
class EmailSenderTest : public CoreDbTest
{
protected:
    Certificados certificados;
};

// The fullest message: HTML, a picture shown inside it, and a file. The expected nesting is mixed
// around related and the attachment, related around alternative and the picture, alternative
// around the plain and HTML bodies.
TEST_F(EmailSenderTest, StartTlsWithLoginSendsHtmlInlinePictureAndAttachment)
{
    ServidorSmtp servidor("starttls", certificados);
    ASSERT_FALSE(servidor.porta.isEmpty());
    QTemporaryDir dir;
    QImage imagem(20, 10, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    ASSERT_TRUE(imagem.save(dir.filePath("p001pdfrel.jpg")));
    QFile anexo(dir.filePath("nota.txt"));
    ASSERT_TRUE(anexo.open(QIODevice::WriteOnly));
    anexo.write("conteudo do anexo");
    // Closing flushes the buffered text to disk; the sender gets only the path and reads the file
    // by itself.
    anexo.close();

    TInternetEnviarEmail envio;
    envio.ArquivoAutoridades = certificados.ca();
    auto m = Basica(servidor.porta);
    // Mode 2 goes with a server started as "starttls", mode 1 with one started as "tls".
    m.modoSsl = 2;
    m.imagens = {dir.filePath("p001pdfrel.jpg")};
    m.anexos = {dir.filePath("nota.txt")};
    // The first picture of the list answers to IMAGE1, so the HTML must use that number to show
    // it.
    m.html = {"<html><body><img src=\"cid:IMAGE1\"></body></html>"};
    m.texto = m.html;
    envio.EnviarEmail(m);
    ASSERT_FALSE(envio.EnvioFalhou) << envio.StatusMsg.toStdString();
    EXPECT_TRUE(envio.EnvioCompleto);
    EXPECT_EQ(envio.StatusMsg, "Envio completado !");

    EXPECT_EQ(servidor.arquivo("1.env"), "FROM loja@exemplo.com.br\n"
                                         "RCPT ana@exemplo.com.br\n"
                                         "RCPT bia@exemplo.com.br\n"
                                         "RCPT caio@exemplo.com.br\n"
                                         "TLS yes\n"
                                         "AUTH yes\n");
    // One line per part, outer parts before the ones they hold: type, content id, file name, with
    // None where a part has no such value. The subject follows the parts, already decoded.
    const QString partes = servidor.estrutura();
    EXPECT_TRUE(partes.startsWith("multipart/mixed None None\n"
                                  "multipart/related None None\n"
                                  "multipart/alternative None None\n"
                                  "text/plain None None\n"
                                  "text/html None None\n"
                                  "image/jpeg <IMAGE1> p001pdfrel.jpg\n"
                                  "text/plain None nota.txt\n"
                                  "SUBJECT Relatório de vendas\n"))
        << partes.toStdString();
    // The reference in the body has to match the picture's content id <IMAGE1>, or a reader would
    // show a broken image.
    EXPECT_TRUE(partes.contains("cid:IMAGE1"));
}

// Line breaks typed into a header's value must not add headers (a Bcc) or a forged body: the
// subject and a picture's name go encoded.
TEST_F(EmailSenderTest, LineBreaksInHeaderValuesAddNoHeaders)
{
    ServidorSmtp servidor("tls", certificados, "", "");
    ASSERT_FALSE(servidor.porta.isEmpty());
    QTemporaryDir dir;
    // The line break is in the file's real name, which Linux file systems allow, so it reaches the
    // sender the way a user's file would.
    const QString foto = dir.filePath("foto\r\nX-Injetado: sim.jpg");
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    // The format is given outright, so saving does not depend on a suffix taken from this odd
    // name.
    ASSERT_TRUE(imagem.save(foto, "JPG"));
    TInternetEnviarEmail envio;
    envio.ArquivoAutoridades = certificados.ca();
    auto m = Basica(servidor.porta);
    m.modoSsl = 1;
    m.senha = "";
    // Written raw, this would end the Subject line, add a Bcc header, close the headers with the
    // empty line and start the body with "Corpo forjado".
    m.assunto = "Oferta\r\nBcc: intruso@exemplo.com\r\n\r\nCorpo forjado";
    m.imagens = {foto};
    m.html = {"<html><body><img src=\"cid:IMAGE1\"></body></html>"};
    m.texto = {"Corpo verdadeiro"};
    envio.EnviarEmail(m);
    ASSERT_FALSE(envio.EnvioFalhou) << envio.StatusMsg.toStdString();
    const QString recebido = servidor.arquivo("1.eml");
    // The raw message is checked line by line, since a header exists only where a line begins with
    // its name. Header names ignore case, and so does the comparison.
    for (const QString& linha : recebido.split("\r\n")) {
        EXPECT_FALSE(linha.startsWith("Bcc:", Qt::CaseInsensitive)) << linha.toStdString();
        EXPECT_FALSE(linha.startsWith("X-Injetado:", Qt::CaseInsensitive)) << linha.toStdString();
        EXPECT_FALSE(linha.startsWith("Corpo forjado")) << linha.toStdString();
    }
    // Encoding must keep the value, not cut it: once decoded, the name still has its line break.
    EXPECT_TRUE(servidor.estrutura().contains("image/jpeg <IMAGE1> foto\r\nX-Injetado: sim.jpg\n"))
        << servidor.estrutura().toStdString();
}

// An attachment's name goes into its part's headers: quotes and accents go encoded (RFC 2231) and
// reach the reader as they were, adding no parameter or header.
TEST_F(EmailSenderTest, AttachmentNamesWithQuotesAndAccentsGoEncoded)
{
    ServidorSmtp servidor("tls", certificados, "", "");
    ASSERT_FALSE(servidor.porta.isEmpty());
    QTemporaryDir dir;
    // Each name strains a quoted header parameter differently: quotes with an accent, a quote that
    // would close the value and open a second parameter, and a backslash, which is the escape
    // character inside quotes.
    const QStringList nomes = {"relatório \"março\".pdf", "a\";x-injetado=\"1.txt", "contas\\2026.txt"};
    TInternetEnviarEmail envio;
    envio.ArquivoAutoridades = certificados.ca();
    auto m = Basica(servidor.porta);
    m.modoSsl = 1;
    m.senha = "";
    m.texto = {"Segue"};
    for (const QString& nome : nomes) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
        f.write("x");
        // The full path goes in, while the parts below show only the bare name. Leaving the loop
        // body destroys f, which closes and flushes the file before the send.
        m.anexos << f.fileName();
    }
    envio.EnviarEmail(m);
    ASSERT_FALSE(envio.EnvioFalhou) << envio.StatusMsg.toStdString();
    const QString partes = servidor.estrutura();
    // The file holds a single "x", so application/pdf can come only from the ending of its name.
    EXPECT_TRUE(partes.contains("application/pdf None relatório \"março\".pdf\n")) << partes.toStdString();
    EXPECT_TRUE(partes.contains("text/plain None a\";x-injetado=\"1.txt\n")) << partes.toStdString();
    EXPECT_TRUE(partes.contains("text/plain None contas\\2026.txt\n")) << partes.toStdString();
    // The decoded name rightly contains this text, so the check looks at the raw lines, where it
    // would appear only if the name had gone unencoded.
    for (const QString& linha : servidor.arquivo("1.eml").split("\r\n"))
        EXPECT_FALSE(linha.contains("x-injetado=\"1")) << linha.toStdString();
}

// With texto alone the message has no related or alternative level: the plain text sits directly
// inside multipart/mixed.
TEST_F(EmailSenderTest, ImplicitTlsWithoutHtmlSendsPlainText)
{
    ServidorSmtp servidor("tls", certificados, "", "");
    ASSERT_FALSE(servidor.porta.isEmpty());
    TInternetEnviarEmail envio;
    envio.ArquivoAutoridades = certificados.ca();
    auto m = Basica(servidor.porta);
    m.modoSsl = 1;
    m.usuario = "loja";
    m.senha = ""; // a user without password does not log in
    // A copy field of blanks counts as empty and must add no RCPT line, so the envelope below has
    // two.
    m.copia = "   ";
    m.texto = {"Bom dia"};
    envio.EnviarEmail(m);
    ASSERT_FALSE(envio.EnvioFalhou) << envio.StatusMsg.toStdString();
    EXPECT_EQ(servidor.arquivo("1.env"), "FROM loja@exemplo.com.br\n"
                                         "RCPT ana@exemplo.com.br\n"
                                         "RCPT bia@exemplo.com.br\n"
                                         "TLS yes\n"
                                         "AUTH no\n");
    EXPECT_TRUE(servidor.estrutura().startsWith("multipart/mixed None None\ntext/plain None None\n"));
}

// The server's certificate comes from one authority and the sender is given another, so the TLS
// handshake must fail and nothing of the message may be delivered.
TEST_F(EmailSenderTest, AServerCertificateNoTrustedAuthoritySignedIsRefused)
{
    ServidorSmtp servidor("starttls", certificados);
    Certificados outra; // another authority the program does not trust
    TInternetEnviarEmail envio;
    envio.ArquivoAutoridades = outra.ca();
    auto m = Basica(servidor.porta);
    m.modoSsl = 2;
    m.texto = {"x"};
    envio.EnviarEmail(m);
    EXPECT_TRUE(envio.EnvioFalhou);
    // EnvioCompleto says that the attempt has ended, not that it worked: it is true beside
    // EnvioFalhou.
    EXPECT_TRUE(envio.EnvioCompleto);
    EXPECT_TRUE(envio.StatusMsg.startsWith("Request=")) << envio.StatusMsg.toStdString();
    // An empty result means that the server recorded no envelope.
    EXPECT_TRUE(servidor.arquivo("1.env").isEmpty());
}

// A provider that refuses the method the client chose by itself (535) gets one more AUTH with
// LOGIN before the send fails; a password it refuses either way fails after that second try.
TEST_F(EmailSenderTest, AnAuthenticationRefusedWith535IsTriedOnceMoreWithLogin)
{
    struct Caso
    {
        const char* nome;
        const char* mecanismos; // what the server accepts; empty: any
        const char* senha;
        bool enviado;
        const char* tentativas; // the methods asked, in order
    };
    // In the first row PLAIN is accepted at once. In the second the server takes only LOGIN, so
    // PLAIN gets 535 and the second try succeeds. In the third both methods meet the wrong
    // password and the send fails.
    const Caso casos[] = {
        {"aceita qualquer", "", "segredo", true, "PLAIN\n"},
        {"so login", "LOGIN", "segredo", true, "PLAIN\nLOGIN\n"},
        {"senha errada", "", "errada", false, "PLAIN\nLOGIN\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ServidorSmtp servidor("starttls", certificados, "loja", "segredo", c.mecanismos);
        ASSERT_FALSE(servidor.porta.isEmpty());
        TInternetEnviarEmail envio;
        envio.ArquivoAutoridades = certificados.ca();
        auto m = Basica(servidor.porta);
        m.modoSsl = 2;
        m.senha = c.senha;
        m.texto = {"Bom dia"};
        envio.EnviarEmail(m);
        EXPECT_EQ(envio.EnvioFalhou, !c.enviado) << envio.StatusMsg.toStdString();
        EXPECT_TRUE(envio.EnvioCompleto);
        // Comparing the whole log also proves that there is no third try, which a search for
        // "LOGIN" would miss.
        EXPECT_EQ(servidor.arquivo("auth.log"), c.tentativas);
        EXPECT_EQ(servidor.arquivo("1.env").isEmpty(), !c.enviado);
        if (!c.enviado) {
            EXPECT_TRUE(envio.StatusMsg.startsWith("Request=")) << envio.StatusMsg.toStdString();
        }
    }
}

// A failed exchange says which request failed and why, in the words the callers show: the
// server's own reply, or the socket's error number when there was no server to answer.
TEST_F(EmailSenderTest, AFailedExchangeToldByTheRequestAndTheServersReply)
{
    ServidorSmtp servidor("starttls", certificados);
    ASSERT_FALSE(servidor.porta.isEmpty());
    // A port nobody listens on.
    const int livre = socket(AF_INET, SOCK_STREAM, 0);
    // The braces zero the structure, so the port is 0 and bind picks a free one.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(livre, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    socklen_t tamanho = sizeof endereco;
    // Reads back the port that bind chose. It comes in network byte order, hence the ntohs below.
    getsockname(livre, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    const QString fechada = QString::number(ntohs(endereco.sin_port));
    // The socket never listened and is now closed, so a connection to its port is refused at once
    // instead of waiting.
    close(livre);

    struct Caso
    {
        const char* nome;
        QString porta;
        const char* para;
        const char* senha;
        QString status; // the whole status, or its beginning when it ends in "*"
    };
    // With a server, Erro carries its reply code and text, such as 550 for the unknown mailbox.
    // With none, it carries the errno of the connection. The last row sends through the server
    // that has just refused two others, so a refusal must not disturb later sessions.
    const Caso casos[] = {
        {"destinatario recusado", servidor.porta, "inexistente@exemplo.com.br", "segredo",
         "Request=4 Erro=550 5.1.1 Caixa postal inexistente"},
        {"senha recusada", servidor.porta, "ana@exemplo.com.br", "errada", "Request=11 Erro=535 *"},
        {"ninguem na porta", fechada, "ana@exemplo.com.br", "segredo",
         "Request=0 Erro=" + QString::number(ECONNREFUSED)},
        {"enviado", servidor.porta, "ana@exemplo.com.br", "segredo", "Envio completado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TInternetEnviarEmail envio;
        envio.ArquivoAutoridades = certificados.ca();
        auto m = Basica(c.porta);
        m.modoSsl = 2;
        m.para = c.para;
        // Without the copy, the recipient of the row alone decides the result.
        m.copia.clear();
        m.senha = c.senha;
        m.texto = {"Bom dia"};
        envio.EnviarEmail(m);
        const QString& esperado = c.status;
        // For "Request=11 Erro=535 *" the star is dropped and only "Request=11 Erro=535 " has to
        // match, leaving the wording of the reply free.
        if (esperado.endsWith('*')) {
            EXPECT_TRUE(envio.StatusMsg.startsWith(esperado.chopped(1))) << envio.StatusMsg.toStdString();
        } else {
            EXPECT_EQ(envio.StatusMsg, esperado);
        }
        EXPECT_EQ(envio.EnvioFalhou, esperado != "Envio completado !");
        if (!envio.EnvioFalhou) {
            // "Bom dia" has 7 bytes, so the count has to be above 7.
            EXPECT_GT(envio.BytesEnviados, qint64(QByteArray("Bom dia").size()))
                << "the commands count with the message";
        }
    }
}

TEST_F(EmailSenderTest, AServerThatNeverAnswersEndsTheWaitAtTheTimeLimit)
{
    // A socket that takes connections and never greets.
    const int mudo = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(mudo, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    // The kernel completes connections into this queue even though accept is never called. The
    // client therefore connects, then waits for a greeting that does not come.
    ASSERT_EQ(listen(mudo, 4), 0);
    socklen_t tamanho = sizeof endereco;
    getsockname(mudo, reinterpret_cast<sockaddr*>(&endereco), &tamanho);
    TInternetEnviarEmail envio;
    auto m = Basica(QString::number(ntohs(endereco.sin_port)));
    // Replaces the limit of 20 from Basica, so the test does not wait that long.
    m.tempoLimite = 1;
    m.texto = {"x"};
    QElapsedTimer relogio;
    relogio.start();
    envio.EnviarEmail(m);
    EXPECT_TRUE(envio.EnvioFalhou);
    EXPECT_TRUE(envio.EnvioCompleto);
    // Elapsed time is in milliseconds. The bound of 15 seconds proves that the wait ends, not how
    // exact the limit is.
    EXPECT_LT(relogio.elapsed(), 15000);
    close(mudo);
}

// Prepares the log and the tables that a failed send writes to, as a rejected address is recorded
// in the database.
class EmailRejeitadoTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        // A skip inside the base SetUp returns only from that function. Without this check the
        // lines below would still run.
        if (IsSkipped())
            return;
        tabelas({"atendcli", "concluid", "contador", "andamat", "icatividade", "vendedor", "setor"});
        criarTabelaLog();
    }
};

TEST_F(EmailRejeitadoTest, AnAddressWithALineBreakIsRefusedBeforeTheExchange)
{
    // Addresses cannot be encoded and stay addresses: one with a line break stops the sending.
    const struct
    {
        // A pointer to a member lets one loop put the bad value in a different field for each row.
        QString TInternetEnviarEmail::Mensagem::*campo;
        const char* valor;
    } casos[] = {
        {&TInternetEnviarEmail::Mensagem::de, "Loja <loja@exemplo.com.br>\r\nBcc: intruso@exemplo.com"},
        {&TInternetEnviarEmail::Mensagem::responderPara, "loja@exemplo.com.br\nBcc: intruso@exemplo.com"},
        {&TInternetEnviarEmail::Mensagem::remetente, "loja@exemplo.com.br\r\nRCPT TO:<x@y>"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        TInternetEnviarEmail outro;
        auto n = Basica("1"); // nothing listens there: the refusal comes before any exchange
        n.texto = {"Bom dia"};
        // Reads as n.*(c.campo), because the dot binds tighter than the .* operator. The other
        // fields keep their good values, so only this one can cause the refusal.
        n.*c.campo = c.valor;
        outro.EnviarEmail(n);
        EXPECT_TRUE(outro.EnvioFalhou);
        EXPECT_TRUE(outro.StatusMsg.contains("quebra de linha")) << outro.StatusMsg.toStdString();
        // Told as every failure before the exchange is: the kind of error, then what it was.
        EXPECT_TRUE(outro.StatusMsg.startsWith("EmailError: ")) << outro.StatusMsg.toStdString();
    }
}

// A name with a line break or another control character would end its part's headers: it is
// refused before the exchange.
TEST_F(EmailRejeitadoTest, AnAttachmentNameWithAControlCharacterIsRefusedBeforeTheExchange)
{
    QTemporaryDir dir;
    // A CR LF pair, a lone LF and a tab: a control character is refused even when it breaks no
    // line.
    for (const char* mau :
         {"nota\"\r\nX-Injetado: sim.txt", "nota\nContent-Type: text-html.txt", "nota\t.txt"}) {
        SCOPED_TRACE(mau);
        QFile f(dir.filePath(QString::fromUtf8(mau)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        TInternetEnviarEmail outro;
        auto n = Basica("1"); // nothing listens there: the refusal comes before any exchange
        n.texto = {"Segue"};
        n.anexos = {f.fileName()};
        outro.EnviarEmail(n);
        EXPECT_TRUE(outro.EnvioFalhou);
        // The tab gets this same wording, although it is not a line break.
        EXPECT_TRUE(outro.StatusMsg.contains("o nome do anexo tem quebra de linha"))
            << outro.StatusMsg.toStdString();
        EXPECT_TRUE(outro.StatusMsg.startsWith("EmailError: ")) << outro.StatusMsg.toStdString();
    }
}

// The path does not exist, so the send fails while the message is being put together. The failure
// must reach the status, the log and the activity tables.
TEST_F(EmailRejeitadoTest, AMissingAttachmentFailsBeforeTheExchangeIsLoggedAndRecordedOncePerAddress)
{
    TInternetEnviarEmail envio;
    auto m = Basica("1");
    m.anexos = {"/nao/existe.pdf"};
    m.texto = {"x"};
    m.referencia2 = "Ana";
    envio.EnviarEmail(m);
    EXPECT_TRUE(envio.EnvioFalhou);
    EXPECT_TRUE(envio.StatusMsg.contains("/nao/existe.pdf"));
    EXPECT_TRUE(logDe("Email erro").contains("/nao/existe.pdf"));
    // The rejected address becomes an organizer activity.
    EXPECT_EQ(count("select count(*) from atendcli"), 1);
    // Both addresses of para stay together in one text, so a failure makes one row, not two. The
    // second pair of brackets holds referencia2, "Ana".
    EXPECT_EQ(value("select concat_ws('|',resumoproblema,prioridade,cliente,contato,problema,versao,sistema) "
                    "from atendcli"),
              "EMAIL REJEITADO|NORMAL|" + m.para + "|O MESMO|Email Rejeitado [] [Ana] " + m.para +
                  "|9.99.999|NIVARO");
    // Asks for a minimum of two rows, not an exact number.
    EXPECT_GE(count("select count(*) from andamat"), 2);

    // While that activity is open, a second failure to the same address records nothing more.
    envio.EnviarEmail(m);
    EXPECT_TRUE(envio.EnvioFalhou);
    EXPECT_EQ(count("select count(*) from atendcli"), 1);
}

// Needs neither server nor database: Destinatarios is called without an object and returns the
// list directly.
TEST(EmailRecipients, SplitsOnCommaAndSemicolonOutsideQuotes)
{
    struct Caso
    {
        const char* para;
        const char* copia;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"a@x.com; b@x.com", "c@x.com", {"a@x.com", "b@x.com", "c@x.com"}},
        {"a@x.com", "   ", {"a@x.com"}},
        {"\"Silva, Ana\" <a@x.com>,b@x.com", "", {"\"Silva, Ana\" <a@x.com>", "b@x.com"}},
        {"\"Ana \\\"A; B\\\"\" <a@x.com>", "", {"\"Ana \\\"A; B\\\"\" <a@x.com>"}},
        {";;a@x.com;;", "", {"a@x.com"}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TInternetEnviarEmail::Destinatarios(c.para, c.copia), c.esperado) << c.para;
}
