/*
 * Exercises an activity's attachments from end to end against a local FTPS server: files are sent,
 * listed, fetched back and removed, first by direct calls and then through the organizer's
 * buttons. The fixture points the FTP settings at that server and creates one activity, opened by
 * ANA and answered by BIA. The cases then compare the database rows, the archives in the server's
 * folder and the messages shown, which have to agree. Settings and the CA file outlive a test, so
 * they are put back afterwards.
 */
#include "core/net/peers.h"

#include "core/text/conversoes.h"
#include "organizer/anexo_atividade.h"
#include "organizer/ui/gestao_atividade.h"
#include "organizer/ui/janelas_organizador.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/net/servicos_rede.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "platform/net/net_options.h"
#include "platform/zip/zip_archive.h"
#include "support/zefra_test.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Attachments of an activity kept in the shop's FTP area, here an FTP server speaking TLS from the
// first byte whose certificate the test CA signs.
class AnexoAtividadeTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so it is tested here
        // before the tables and settings are touched.
        if (IsSkipped())
            return;
        ASSERT_GT(ftps.port, 0);
        tabelas({"atendcli", "andamat", "concluid", "andamhs", "contador", "vendedor", "empresa", "recpag",
                 "hstconta", "atendclianexo", "concluidanexo", "priori", "setor", "icatividade"});
        PastaSistema = pasta.path();
        NomeUsuario = "BIA";
        // Makes the client accept the server's certificate, which the test CA signed; the first
        // refusal case clears this again.
        NetOptions::setCaFile(ca.ca());
        QDir().mkpath(ftps.file("anexos"));
        for (const auto& [chave, valor] :
             {std::pair{"FtpEndereco", ftps.address()}, std::pair{"FtpPasta", QString("/anexos")},
              std::pair{"FtpUsuario", QString("loja")}, std::pair{"FTPSenha", QString("segredo")}}) {
            // The old value is read before the new one is written, since TearDown restores from
            // this list.
            antes.append({chave, Settings().text(chave)});
            Settings().set(chave, valor);
        }
        db->exec(
            "insert into vendedor (nome,apelido,setor,direitosenha,tipousuario) values "
            "('Ana','ANA','SUPORTE','x',''),('Bia','BIA','SUPORTE','x',''),('Caio','CAIO','SUPORTE','x','')");
        // A fixed moment instead of the clock, so the time stored with an attachment can be
        // compared for equality.
        agora = QDateTime(QDate(2026, 12, 15), QTime(10, 0, 0));
        NovaAtividade n;
        // The accent, apostrophe and slash matter later: the folder a fetch unpacks into is
        // derived from this name.
        n.cliente = "Farmácia d'Oeste/Filial";
        n.contato = "Zé";
        n.prioridade = "NORMAL";
        n.assunto = "Balcão";
        n.resumoProblema = "Instalação";
        n.prazo = agora.addDays(2);
        n.problema = "instalar o leitor";
        n.responsavel = "BIA";
        // ANA creates it, BIA answers for it.
        const ResultadoAtividade r = IncluirAtividade(QvDbGlobal().Rede, n, "ANA", agora, true);
        ASSERT_EQ(r.recusa, QString());
        atividade = LerAtividade(QvDbGlobal().Rede, TabelasAtividade::Abertas(), r.numero);
        ASSERT_GT(atividade.recno, 0);
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped early; the list then holds just the keys already
        // changed, possibly none.
        for (const auto& [chave, valor] : antes)
            Settings().set(chave, valor);
        NetOptions::setCaFile({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TParlenkOrganizerGestaoAtividade*>(w))
                w->close();
        // Deletions queued by closing the windows run when posted events are delivered, so they
        // are flushed before the base class tears down what the windows use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Leaves the working directory outside the fixture's temporary folders, which are removed
        // when the members are destroyed after TearDown.
        QDir::setCurrent(QDir::tempPath());
        ZefraTest::TearDown();
    }
    // Writes a file to send into the source folder and returns its path. Reusing a name overwrites
    // the earlier file, which is fine once that one has been sent.
    QString arquivo(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = origem.filePath(nome);
        WriteFile(caminho, conteudo);
        return caminho;
    }
    // The archive's only entry as the server holds it.
    QByteArray noServidor(const QString& nome)
    {
        const QString zip = ftps.file("anexos/" + nome + ".zip");
        // A missing archive gives an empty result, while one holding no file or several gives "?",
        // so neither can pass for the expected contents.
        if (!QFileInfo::exists(zip))
            return {};
        QTemporaryDir saida;
        ZipExtractFlat(zip, saida.path());
        const QStringList arquivos = QDir(saida.path()).entryList(QDir::Files);
        return arquivos.size() == 1 ? ReadFile(saida.filePath(arquivos.front())) : QByteArray("?");
    }
    QList<AnexoAtividade> anexos()
    {
        // Queries the table at each call, so a test sees the rows as they are after its last step.
        return ListarAnexos(QvDbGlobal().Rede, TabelasAtividade::Abertas(), atividade.recno);
    }

    TestCa ca;
    // Built from the CA, so it must stay declared after it: members are initialised in declaration
    // order.
    FtpsPeer ftps{ca};
    QTemporaryDir pasta, origem;
    QList<std::pair<QString, QString>> antes;
    QDateTime agora;
    Atividade atividade;
};

TEST_F(AnexoAtividadeTest, CadaAnexoTemONomeDaSuaLinhaEVaiPorTlsVerificado)
{
    // Both attachments belong to the same activity and share this prefix; the record number
    // appended to it is what tells their names apart.
    const QString digitos = "AT" + SomenteNumeros(atividade.numero);
    ASSERT_EQ(EnviarAnexo(QvDbGlobal().Rede, TabelasAtividade::Abertas(), atividade,
                          arquivo("laudo.pdf", "primeiro"), "BIA", agora, FtpAnexos::Configurado()),
              QString());
    // Sends the same workstation file name with other contents, which would replace the first
    // archive if the name on the server came from the file.
    ASSERT_EQ(EnviarAnexo(QvDbGlobal().Rede, TabelasAtividade::Abertas(), atividade,
                          arquivo("laudo.pdf", "segundo"), "BIA", agora, FtpAnexos::Configurado()),
              QString());
    QList<AnexoAtividade> lista = anexos();
    ASSERT_EQ(lista.size(), 2);
    // Two files sent in a row keep their own names and contents.
    EXPECT_EQ(lista[0].nome, digitos + QString::number(lista[0].recno));
    EXPECT_EQ(lista[1].nome, digitos + QString::number(lista[1].recno));
    EXPECT_EQ(noServidor(lista[0].nome), "primeiro");
    EXPECT_EQ(noServidor(lista[1].nome), "segundo");
    EXPECT_EQ(lista[0].atendente, "BIA");
    EXPECT_EQ(lista[0].atualizado, agora);
    EXPECT_EQ(lista[0].caminho, PastaAnexos());
    // The sent copy kept on the workstation is the user's alone.
    const QString copia = PastaAnexosEnviados() + lista[0].nome.toLower() + ".pdf";
    ASSERT_TRUE(QFileInfo::exists(copia));
    // The mask keeps the read bits of group and others; an empty result means neither may read the
    // copy.
    EXPECT_EQ(QFile::permissions(copia) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    // Sending refused: no row is left without its archive.
    const struct
    {
        const char* nome;
        // Breaks one part of the configuration just before the sending, leaving the others valid,
        // so the refusal can be tied to that part.
        std::function<void()> preparar;
        const char* recusa;
    } recusas[] = {
        {"certificado sem a autoridade de teste", [] { NetOptions::setCaFile({}); },
         ", transferência não foi efetivada !!!"},
        {"pasta remota inexistente", [] { Settings().set("FtpPasta", "/nao/existe"); },
         ", transferência não foi efetivada !!!"},
        {"sem senha", [] { Settings().set("FTPSenha", ""); },
         "de FTP do dolmex qual o endereço,pasta,usuário e sena"},
    };
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.nome);
        c.preparar();
        // The configuration is read inside this call, after the case has altered it; one read
        // before the loop would miss the change.
        const QString recusa = EnviarAnexo(QvDbGlobal().Rede, TabelasAtividade::Abertas(), atividade,
                                           arquivo("x.txt", "x"), "BIA", agora, FtpAnexos::Configurado());
        EXPECT_TRUE(recusa.contains(c.recusa)) << recusa.toStdString();
        // Two is the count left by the successful sendings, checked both in the table and in the
        // server's folder, so a refusal may add neither a row nor an archive.
        EXPECT_EQ(anexos().size(), 2);
        EXPECT_EQ(QDir(ftps.file("anexos")).entryList(QDir::Files).size(), 2);
        // Restores all three values whichever was broken, so the next case starts from a working
        // setup and the fetch after the loop can succeed.
        NetOptions::setCaFile(ca.ca());
        Settings().set("FtpPasta", "/anexos");
        Settings().set("FTPSenha", "segredo");
    }

    // Fetching unpacks into the folder of customer, number and sender, one level deep.
    const QString recebido = TrazerAnexo(atividade, lista[1], FtpAnexos::Configurado());
    // "Farmácia d'Oeste/Filial" becomes "farmacia doeste_filial": lower case, no accent, no
    // apostrophe, and the slash as an underscore so it adds no folder level. The number is copied
    // first because remove() edits the string in place.
    const QString esperado = PastaAnexos() + "recebido/farmacia doeste_filial_" +
                             QString(atividade.numero).remove('/').toLower() + "_bia/";
    EXPECT_EQ(recebido, esperado);
    // The archive holds the sent copy, kept in lower case like every file of the program folder.
    EXPECT_EQ(ReadFile(recebido + lista[1].nome.toLower() + ".pdf"), "segundo");
    // An attachment the server does not have fetches nothing.
    AnexoAtividade ausente = lista[1];
    // No archive has this name on the server, and the empty path returned is how the caller learns
    // that nothing was fetched.
    ausente.nome = "AT0";
    EXPECT_EQ(TrazerAnexo(atividade, ausente, FtpAnexos::Configurado()), QString());
}

// Covers the two halves of a removal separately: the rule on who may remove, which answers with a
// refusal text, and the removal itself, which depends on the server's reply.
TEST_F(AnexoAtividadeTest, SoQuemEnviouOuOCriadorRemoveEOServidorDiz)
{
    const AnexoAtividade daBia{.atendente = "BIA"}, daAna{.atendente = "ana"};
    const struct
    {
        const char* usuario;
        const AnexoAtividade& anexo;
        bool pode;
    } casos[] = {
        {"BIA", daBia, true},  // who sent it
        {"ANA", daBia, true},  // the creator removes anyone's
        {"Ana", daAna, true},  // names compared in upper case
        {"BIA", daAna, false}, // the responsible who is not the creator
        {"CAIO", daBia, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + " " + c.anexo.atendente.toStdString());
        const QString recusa = RecusaRemoverAnexo(atividade, c.anexo, c.usuario);
        // An empty text means permission, so the same call gives both the decision and the
        // message.
        EXPECT_EQ(recusa.isEmpty(), c.pode) << recusa.toStdString();
        if (!c.pode) {
            // The sender is quoted as stored, so BIA trying to remove the attachment of "ana"
            // reads "[ana] ou [ANA]", although the comparison ignores case.
            EXPECT_EQ(recusa, " só quem pode remover esse arquivo é [" + c.anexo.atendente +
                                  "] ou [ANA] que é o responsável pelo atendimento !!!");
        }
    }

    ASSERT_EQ(EnviarAnexo(QvDbGlobal().Rede, TabelasAtividade::Abertas(), atividade, arquivo("a.txt", "a"),
                          "BIA", agora, FtpAnexos::Configurado()),
              QString());
    // A row whose archive the server refuses to delete stays, with the server's answer shown.
    WriteFile(ftps.file("anexos/recusar1.zip"), "z");
    db->exec("insert into atendclianexo (id_atendimento,atendente,arquivotipo) values (" +
             QString::number(atividade.recno) + ",'BIA','recusar1')");
    QList<AnexoAtividade> lista = anexos();
    ASSERT_EQ(lista.size(), 2);
    // lista[0] is the file sent above and lista[1] the planted row.
    EXPECT_FALSE(
        RemoverAnexo(QvDbGlobal().Rede, TabelasAtividade::Abertas(), lista[1], FtpAnexos::Configurado()));
    // 550 is the FTP reply for an action not taken, so its presence shows that the server's own
    // answer reached the user.
    EXPECT_TRUE(mensagens->last().text.contains("550")) << mensagens->last().text.toStdString();
    EXPECT_EQ(anexos().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(ftps.file("anexos/recusar1.zip")));
    // The refusal of one attachment does not block another: here the row and its archive both go.
    EXPECT_TRUE(
        RemoverAnexo(QvDbGlobal().Rede, TabelasAtividade::Abertas(), lista[0], FtpAnexos::Configurado()));
    EXPECT_EQ(anexos().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(ftps.file("anexos/" + lista[0].nome + ".zip")));
}

// The page of the organizer: send, fetch, remove and the observation, through the buttons.
TEST_F(AnexoAtividadeTest, PaginaDeAnexosDoOrganizador)
{
    // Registration comes first because the window is then opened by its registered name.
    RegistrarJanelasOrganizador();
    AbrirJanela("TParlenkOrganizerGestaoAtividade", "Parlenk Organizer");
    TParlenkOrganizerGestaoAtividade* t = TParlenkOrganizerGestaoAtividade::Instancia();
    t->selecionar(atividade.numero);
    ASSERT_EQ(t->Atual.numero, atividade.numero);
    t->PgEsquerdo->setCurrentWidget(t->PgAtendAnexo);
    EXPECT_EQ(t->DbgAtendAnexo->rowCount(), 0);
    t->BtAtendAnexoExcluir->click();
    EXPECT_TRUE(mensagens->saw("BIA arquivo vazio !!!"));

    // The answer is queued before the click because the file dialog runs inside it.
    dialogos.answerFile(arquivo("foto.png", "imagem"));
    t->BtAtendAnexoEnviar->click();
    ASSERT_EQ(t->DbgAtendAnexo->rowCount(), 1);
    EXPECT_EQ(t->DbgAtendAnexo->item(0, 0)->text(), "BIA");
    const QString nome = t->DbgAtendAnexo->item(0, 1)->text();
    EXPECT_EQ(noServidor(nome), "imagem");
    // Rows coloured by their record number.
    const QColor fundo = t->Anexos[0].recno % 2 ? QColor(Qt::white) : QColor(0xDF, 0xF0, 0xFF);
    // An odd record number expects white and an even one light blue, so record 7 would be white
    // and record 8 blue.
    EXPECT_EQ(t->DbgAtendAnexo->item(0, 0)->background().color(), fundo);

    // The observation typed beside the grid is kept when the list is read again.
    QTest::keyClicks(t->MemoObsAnexo, "foto da etiqueta");
    t->CarregarAnexos();
    // Checked in the table as well as on screen: the memo alone would look right even if nothing
    // had been saved.
    EXPECT_EQ(value("select obs from atendclianexo"), "foto da etiqueta");
    EXPECT_EQ(t->MemoObsAnexo->toPlainText(), "foto da etiqueta");

    // Fetching offers the unpacked files in the box.
    dialogos.answerFile({});
    t->BtAtendAnexoTrazer->click();
    // The file is unpacked on disk even though the box was answered with no choice.
    EXPECT_TRUE(QFileInfo::exists(PastaAnexosRecebidos(atividade.cliente, atividade.numero, "BIA") +
                                  nome.toLower() + ".png"));

    // CAIO may not remove it; BIA may.
    NomeUsuario = "CAIO";
    // CAIO neither sent the file nor created the activity, so the row must survive this click.
    t->BtAtendAnexoExcluir->click();
    EXPECT_TRUE(mensagens->saw("CAIO só quem pode remover esse arquivo é [BIA] ou [ANA]"));
    EXPECT_EQ(t->DbgAtendAnexo->rowCount(), 1);
    NomeUsuario = "BIA";
    t->BtAtendAnexoExcluir->click();
    EXPECT_EQ(t->DbgAtendAnexo->rowCount(), 0);
    EXPECT_EQ(value("select count(*) from atendclianexo"), "0");

    // Without the cloud folder's settings every button stops at the message.
    Settings().set("FtpEndereco", "");
    // Counting first shows that exactly one message appears; a second one would mean the sending
    // went on past the missing settings.
    const int antesMsg = mensagens->count();
    t->BtAtendAnexoEnviar->click();
    EXPECT_EQ(mensagens->count(), antesMsg + 1);
    EXPECT_TRUE(mensagens->last().text.contains("de FTP do dolmex"));
}

} // namespace
