/*
 * Tests the EnviarEmail function, which mails pictures or a page with the account kept in
 * configgeral. A bad account or recipient stops it with one message to the user, a failed exchange
 * shows a progress notice, and only a delivered mail leaves a row in the email table. SetUp fills
 * the globals that the function reads, and configurar has to run before each send to choose the
 * server and the protocol.
 */
#include "core/core_db_fixture.h"
#include "platform/ui/progress_service.h"
#include "printing/smtp_fixture.h"
#include "printing/ui/email_sender.h"
#include "printing/ui/envio_email.h"

#include <QDir>
#include <QImage>

using namespace smtp_teste;

namespace {

// The shop's account in the global configuration, pointing at a local server.
class EnviarEmailTest : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        tabelas({"configgeral", "email", "atendcli", "concluid", "contador"});
        criarTabelaLog();
        // The tests save pictures and the page template here, so the folder must exist first.
        QDir().mkpath(PastaSistema);
        AssinaturaEmailUsuario = "ana@exemplo.com.br";
        // Day first: the recorded mail must show it as 2024-03-05 14:30:00.
        DataHoraServidorTexto = "05/03/2024 14:30:00";
        // The function gives the test no sender object to configure, so the authority goes in
        // through the static default.
        TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
    }
    void TearDown() override
    {
        // The static outlives the fixture. Left set, it would point later tests at the authority
        // of this one.
        TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
        // An email.htm left behind would become the body of a later mail without pictures.
        QDir(PastaSistema).removeRecursively();
        CoreDbTest::TearDown();
    }
    // The update has no where clause, so it changes every row. The values are joined into the SQL
    // text and must contain no apostrophe.
    void configurar(const QString& porta, const QString& protocolo, const QString& senha = "segredo")
    {
        db->exec("update configgeral set conta='loja@exemplo.com.br', senha='" + senha +
                 "', servidor='127.0.0.1', emailporta='" + porta + "', emailprotocolossl='" + protocolo +
                 "'");
    }

    Certificados certificados;
    ScopedScriptedProgress progresso;
};

} // namespace

TEST_F(EnviarEmailTest, SendsThePicturesWithTheShopAccountAndRecordsTheMail)
{
    // The server's user is the whole address, because the login uses conta from the configuration.
    ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    configurar(servidor.porta, "Explicit (STARTTLS)");
    QStringList imagens;
    for (int n = 1; n <= 2; ++n) {
        QImage imagem(8, 8, QImage::Format_RGB32);
        imagem.fill(Qt::blue);
        // The number is padded to three digits: 1 gives p001pdfrel.jpg and 2 gives p002pdfrel.jpg.
        imagens << PastaSistema + QString("/p%1pdfrel.jpg").arg(n, 3, 10, QChar('0'));
        ASSERT_TRUE(imagem.save(imagens.last()));
    }
    ASSERT_TRUE(EnviarEmail(imagens, "Nota Simples", "Bia <bia@exemplo.com.br>", "caio@exemplo.com.br",
                            "Orçamento 12"));
    EXPECT_EQ(servidor.arquivo("1.env"), "FROM loja@exemplo.com.br\n"
                                         "RCPT bia@exemplo.com.br\n"
                                         "RCPT caio@exemplo.com.br\n"
                                         "TLS yes\n"
                                         "AUTH yes\n");
    const QString mensagem = servidor.arquivo("1.eml");
    // Replies go to the user's own address, while the envelope sender above is the shop's account.
    EXPECT_TRUE(mensagem.contains("Reply-To: ana@exemplo.com.br")) << mensagem.toStdString();
    const QString partes = servidor.estrutura();
    EXPECT_TRUE(partes.contains("image/jpeg <IMAGE1> p001pdfrel.jpg\nimage/jpeg <IMAGE2> p002pdfrel.jpg"));
    EXPECT_TRUE(partes.indexOf("cid:IMAGE1") < partes.indexOf("cid:IMAGE2"));
    // The recipient is recorded as typed, with its name, though the envelope had only the address.
    EXPECT_EQ(value("select concat_ws('|',Usuario,Assinatura,Assunto,Destino,Copia,DataHora) from email"),
              "ANA|ana@exemplo.com.br|Orçamento 12|Bia <bia@exemplo.com.br>|caio@exemplo.com.br|"
              "2024-03-05 14:30:00");
    EXPECT_TRUE(value("select Corpo from email").contains("<title>Nota Simples</title>"));
}

TEST_F(EnviarEmailTest, RefusesAnIncompleteAccountOrABadRecipientBeforeAnyExchange)
{
    struct Caso
    {
        const char* protocolo;
        const char* senha;
        const char* destino;
        const char* copia;
        const char* mensagem;
    };
    // The first two rows lack a password or a protocol. " ; " holds only a separator and so counts
    // as no recipient. The copy is checked like the destination, and the last row hides an SMTP
    // command behind a line break.
    const Caso casos[] = {
        {"Explicit (STARTTLS)", "", "bia@exemplo.com.br", "", "preencha os dados de E-mail"},
        {"", "segredo", "bia@exemplo.com.br", "", "preencha os dados de E-mail"},
        {"Não usar", "segredo", "  ", "", "o destino deve ser preenchido"},
        {"Não usar", "segredo", " ; ", "", "o destino deve ser preenchido"},
        {"Não usar", "segredo", "bia", "", "[bia] está incorreto"},
        {"Não usar", "segredo", "bia@", "", "[bia@] está incorreto"},
        {"Não usar", "segredo", "bia@exemplo", "", "[bia@exemplo] está incorreto"},
        {"Não usar", "segredo", "b ia@exemplo.com", "", "está incorreto"},
        {"Não usar", "segredo", "bia@exemplo.com.br", "caio@@x.com", "[caio@@x.com] está incorreto"},
        {"Não usar", "segredo", "bia@exemplo.com.br;\r\nRCPT TO:<x@y.com>", "", "está incorreto"},
    };
    for (const Caso& c : casos) {
        configurar("1", c.protocolo, c.senha);
        // Cleared for each row, so that the count of 1 below belongs to this call alone.
        mensagens->shown.clear();
        EXPECT_FALSE(EnviarEmail({}, "t", c.destino, c.copia, "Assunto")) << c.destino;
        ASSERT_EQ(mensagens->count(), 1) << c.destino;
        EXPECT_TRUE(mensagens->last().text.startsWith("ANA, ")) << c.destino;
        EXPECT_TRUE(mensagens->last().text.contains(QString::fromUtf8(c.mensagem)))
            << mensagens->last().text.toStdString();
        EXPECT_EQ(mensagens->last().title, "Atenção");
    }
    EXPECT_EQ(count("select count(*) from email"), 0);
    // The absence of the failure notice shows that the refusal came before any attempt to send.
    EXPECT_FALSE(progresso->saw("envio de email falhou"));
}

TEST_F(EnviarEmailTest, AFailedSendShowsTheFailureNoticeAndRecordsNothing)
{
    ServidorSmtp servidor("tls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    configurar("1", "Implicit (TLS Connection)"); // nobody listens there
    // Without pictures the body is the shop's own page when there is one.
    QFile modelo(PastaSistema + "/email.htm");
    ASSERT_TRUE(modelo.open(QIODevice::WriteOnly));
    // The two escaped bytes are ç and ã in Latin-1. The page must be read in that encoding to
    // arrive as "Promoção" below.
    modelo.write("<html><body>Promo\xe7\xe3o</body></html>");
    modelo.close();
    EXPECT_FALSE(EnviarEmail({}, "t", "bia@exemplo.com.br", "", "Assunto"));
    EXPECT_TRUE(progresso->saw("envio de email falhou !!!"));
    EXPECT_EQ(count("select count(*) from email"), 0);

    // Only the port changes from the failed call, so the same page and recipient now go through.
    configurar(servidor.porta, "Implicit (TLS Connection)");
    ASSERT_TRUE(EnviarEmail({}, "t", "bia@exemplo.com.br", "", "Assunto"));
    EXPECT_TRUE(servidor.estrutura().contains("Promoção"));
}
