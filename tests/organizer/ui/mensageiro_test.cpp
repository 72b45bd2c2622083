#include "organizer/mensageiro_regras.h"
#include "organizer/ui/troper_janelas.h"

#include "core/db/activity_log.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/fault_injection.h"
#include "support/zefra_test.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

namespace {

class MensageiroTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        tabelas({"conversa", "conversahst", "usuario", "vendedor"});
        outra = db->connect();
        agora = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    }
    Connection& rede() { return QvDbGlobal().Rede; }
    std::unique_ptr<Connection> outra; // the other workstation's connection
    QDateTime agora;
};

TEST_F(MensageiroTest, TextoChegaComoFoiDigitado)
{
    const QStringList textos{"O'Brien disse 'oi'", "barra \\ no meio \\", "aspas \" e ' juntas; --",
                             "acentuação ç ã\nsegunda linha"};
    for (const QString& texto : textos)
        ASSERT_TRUE(EnviarMensagem(*outra, "BIA", "ANA", texto, agora)) << texto.toStdString();
    const QList<MensagemTroper> lidas = LerConversa(rede(), "ANA", "Bia", agora.addSecs(5));
    ASSERT_EQ(lidas.size(), textos.size());
    for (qsizetype i = 0; i < textos.size(); ++i) {
        EXPECT_EQ(lidas[i].texto, textos[i]);
        EXPECT_EQ(lidas[i].origem, "BIA");
    }
    EXPECT_EQ(count("select count(*) from conversa"), 0);
    EXPECT_EQ(count("select count(*) from conversahst where assunto=" + ColocarAspas(textos[0])), 1);
}

TEST_F(MensageiroTest, EnvioRecusadoPeloServidorEhDitoERegistrado)
{
    FaultInjection::add(
        {"insert into conversa", "Incorrect string value: '\\xF0\\x9F' for column 'assunto'", 1366});
    EXPECT_FALSE(EnviarMensagem(rede(), "ANA", "BIA", "não vai", agora));
    FaultInjection::clear();
    EXPECT_EQ(count("select count(*) from conversa"), 0);
    EXPECT_TRUE(mensagens->saw("Incorrect string value"));
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLogDe(DataHoje()) +
                    " where detalhe like '%insert into conversa%'"),
              1);
    // The next one goes.
    EXPECT_TRUE(EnviarMensagem(rede(), "ANA", "BIA", "agora vai", agora));
    EXPECT_EQ(count("select count(*) from conversa where usuariodestino='BIA'"), 1);
}

TEST_F(MensageiroTest, LeituraArquivaSoAsMostradasEAsJaRecebidas)
{
    EnviarMensagem(*outra, "BIA", "ANA", "primeira", agora);
    EnviarMensagem(*outra, "BIA", "ANA", "segunda", agora.addSecs(1));
    // Another sender's message, unread: not shown by this conversation, so it stays for its own.
    EnviarMensagem(*outra, "CAIO", "ANA", "de outro", agora);
    // One another window of the same user already showed: it goes to the history with this step.
    EnviarMensagem(*outra, "DANI", "ANA", "lida noutra janela", agora);
    db->exec("update conversa set datahorarecebido=now() where usuarioorigem='DANI'");
    // A message to someone else is not touched.
    EnviarMensagem(*outra, "BIA", "CAIO", "para o caio", agora);

    const QList<MensagemTroper> lidas = LerConversa(rede(), "ANA", "Bia", agora.addSecs(5));
    ASSERT_EQ(lidas.size(), 2);
    EXPECT_EQ(lidas[0].texto, "primeira");
    EXPECT_EQ(lidas[1].texto, "segunda");
    EXPECT_EQ(value("select group_concat(assunto order by recno) from conversahst"),
              "primeira,segunda,lida noutra janela");
    EXPECT_EQ(value("select group_concat(assunto order by recno) from conversa"), "de outro,para o caio");
    EXPECT_EQ(count("select count(*) from conversa where datahorarecebido is not null"), 0);

    // The polling finds the other sender's message; once read, nothing.
    const auto proxima = ProximaMensagemNaoLida(rede(), "ana");
    ASSERT_TRUE(proxima);
    EXPECT_EQ(proxima->origem, "CAIO");
    LerConversa(rede(), "ANA", "Caio", agora.addSecs(6));
    EXPECT_FALSE(ProximaMensagemNaoLida(rede(), "ANA"));
    EXPECT_TRUE(LerConversa(rede(), "ANA", "Bia", agora.addSecs(7)).isEmpty());
}

TEST_F(MensageiroTest, ListaPoeQuemEstaOnLinePrimeiro)
{
    db->exec("insert into usuario (usuario,dataatividade,sexo) values ('ANA',now(),'F'),('ZECA',now(),'M'),"
             "('BETO',null,'M'),('CAIO',now() - interval 1 minute,'M')");
    const QStringList nomes = NumerarFotosTroper(rede());
    EXPECT_EQ(nomes, QStringList({"ANA", "BETO", "CAIO", "ZECA"}));
    const QList<UsuarioTroper> lista = UsuariosTroper(rede(), "ANA");
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].usuario, "ZECA");
    EXPECT_EQ(lista[0].idFoto, 9);
    EXPECT_EQ(lista[1].usuario, "CAIO");
    EXPECT_EQ(lista[2].usuario, "BETO");
    EXPECT_FALSE(lista[2].online);
    EXPECT_EQ(lista[2].idFoto, 2);
}

// Each user's picture: the stored one only when it is 32 x 32, else the icon of the automatic
// sender, of a man or of anyone else.
TEST_F(MensageiroTest, FotosDaListaPelaOrdemDosApelidos)
{
    auto png = [](int lado) {
        QImage imagem(lado, lado, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        imagem.save(&buffer, "PNG");
        return QString::fromLatin1(bytes.toHex());
    };
    db->exec("insert into usuario (usuario,sexo,Foto32x32) values ('ANA','F',unhex('" + png(32) +
             "')),('BETO','M',unhex('" + png(16) + "')),('CAIO','F',null),('dolmex','M',null)");
    QList<FotoTroper> fotos;
    EXPECT_EQ(NumerarFotosTroper(rede(), &fotos), QStringList({"ANA", "BETO", "CAIO", "dolmex"}));
    ASSERT_EQ(fotos.size(), 4);
    EXPECT_EQ(fotos[0].foto.size(), QSize(32, 32));
    EXPECT_EQ(fotos[0].foto.pixelColor(5, 5), QColor(Qt::red));
    const struct
    {
        int linha;
        int icone;
    } casos[] = {{1, 1}, {2, 5}, {3, 6}};
    for (const auto& c : casos) {
        SCOPED_TRACE(fotos[c.linha].usuario.toStdString());
        EXPECT_TRUE(fotos[c.linha].foto.isNull());
        EXPECT_EQ(fotos[c.linha].icone, c.icone);
    }
}

// Two running instances of the program on one machine: this one logged in as ANA, a second
// process of this program logged in as BIA on the same database. ANA's message reaches BIA's
// list as an alert, BIA's conversation reads it and answers, and ANA's conversation shows the
// answer. Every wait runs on the tests' fast clock.
TEST_F(MensageiroTest, DuasEstacoesTrocamMensagens)
{
    db->exec("insert into usuario (usuario,dataatividade,sexo) values ('ANA',now(),'F'),('BIA',now(),'F')");
    db->exec(
        "insert into vendedor (apelido,nome,emailempresa) values ('BIA','Beatriz Souza','bia@loja.com')");
    NomeUsuario = "ANA";
    QProcess bia;
    bia.setProcessChannelMode(QProcess::MergedChannels);
    // The second workstation is this program running its station case alone, whole.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_FILTER"})
        ambiente.remove(QString::fromUtf8(nome));
    ambiente.insert("ZEFRA_ESTACAO_TROPER", db->name() + "|BIA");
    bia.setProcessEnvironment(ambiente);
    bia.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=EstacaoTroperTest.*"});
    ASSERT_TRUE(bia.waitForStarted());

    const QString texto = "Reunião às 15h com o Sr. D'Ávila \\ sala \"2\"";
    QPointer<TTroperDialogo> conversa = TTropperUsuario::AbrirConversa("Bia");
    conversa->MemoDigitacao->setPlainText(texto);
    QTest::keyClick(conversa->MemoDigitacao, Qt::Key_Return);
    EXPECT_TRUE(conversa->MemoDigitacao->toPlainText().isEmpty());

    const QString resposta = "recebido: " + texto;
    EXPECT_TRUE(QTest::qWaitFor([&] { return conversa->rich->toPlainText().contains(resposta); }, 120000))
        << conversa->rich->toPlainText().toStdString();
    conversa->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bia.state() == QProcess::NotRunning || bia.waitForFinished(120000));
    const QString saida = QString::fromUtf8(bia.readAll());
    EXPECT_EQ(bia.exitCode(), 0) << saida.toStdString();
    EXPECT_FALSE(saida.contains("SKIPPED")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("ALERTA Mensagem|de|Ana")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("LIDA " + texto)) << saida.toStdString();
    EXPECT_EQ(count("select count(*) from conversa"), 0);
    EXPECT_EQ(count("select count(*) from conversahst"), 2);
}

// The second workstation of the case above, run by it in a process of its own: logged in as the
// user it is given on the given database, it waits for a message, opens the conversation from the
// alert, prints what it read and answers it. Run alone, without that order, it has nothing to do.
TEST(EstacaoTroperTest, SegundaEstacaoRespondeAMensagem)
{
    const QStringList pedido = qEnvironmentVariable("ZEFRA_ESTACAO_TROPER").split('|');
    if (pedido.size() != 2)
        GTEST_SKIP() << "the second workstation of DuasEstacoesTrocamMensagens";
    Connection& rede = QvDbGlobal().Rede;
    rede.hostName = "localhost";
    rede.user = "root";
    rede.database = pedido[0];
    rede.connect();
    NomeUsuario = pedido[1];
    AbrirJanelaTropper();
    QPointer<TTroperDialogo> conversa;
    bool alertado = false;
    const bool respondida = QTest::qWaitFor(
        [&] {
            TTroperDisplay& alerta = JanelaTroperDisplay();
            if (!alertado && alerta.LbDisplay->text().startsWith("Mensagem")) {
                alertado = true;
                std::cout << "ALERTA " << alerta.LbDisplay->text().replace('\n', '|').toStdString()
                          << std::endl;
                alerta.Abrir();
                conversa =
                    TTropperUsuario::Conversa(JanelaTropper()->Tree->topLevelItem(alerta.Indice)->text(0));
            }
            if (!conversa || conversa->rich->toPlainText().trimmed().isEmpty())
                return false;
            const QString texto = conversa->rich->toPlainText().split('\n').value(1);
            std::cout << "LIDA " << texto.toStdString() << std::endl;
            conversa->MemoDigitacao->setPlainText("recebido: " + texto);
            conversa->BtEnviarClick();
            return true;
        },
        120000);
    EXPECT_TRUE(respondida);
    if (conversa)
        conversa->close();
    FecharJanelaTropper();
    delete &JanelaTroperDisplay();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
