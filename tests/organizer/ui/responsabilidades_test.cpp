/*
 * Runs the responsibilities lookup, the procedure download and the organizer windows against a
 * filled database and local servers, then compares what they return, show and report. SetUp writes
 * the staff and activity rows and replaces the global procedure opener with one that records paths
 * in `abertos`; TearDown puts the saved opener back. `publicar` builds the archive that the
 * download tests need before they ask for a procedure. The window tests set the session's user
 * first and register their dialog handlers before opening a window by name, because the checks run
 * inside those handlers.
 */
#include "core/net/ftp_peer_fixture.h"

#include "organizer/ui/janelas_organizador.h"
#include "organizer/ui/responsabilidades_janelas.h"

#include "admin/ui/visualizar.h"
#include "core/db/qv_db.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// "Minhas responsabilidades" on the shop's database, its procedures fetched from the local HTTPS
// download server (a test CA signs its certificate).
class ResponsabilidadesTest : public HttpsPeerTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        HttpsPeerTest::SetUp();
        // A fatal failure or a skip in the base SetUp only returns from that function, so it is
        // tested again here before any table or global is touched.
        if (HasFatalFailure() || IsSkipped())
            return;
        tabelasVazias({"vendedor", "vendedoratividade", "icatividade"});
        abridor = AbridorProcedimento;
        // Recording the path and answering true stands in for a successful opening, so no viewer
        // starts. The lambda captures the fixture and must not stay installed after it is gone.
        AbridorProcedimento = [this](const QString& arquivo) {
            abertos << arquivo;
            return true;
        };
        // ANA answers for four programmed activities, one with a published procedure; BETO for none.
        QImage foto(8, 8, QImage::Format_RGB32);
        // PNG is lossless and the picture is one solid colour, so the window test can demand
        // exactly this RGB value.
        foto.fill(QColor(10, 200, 30));
        QByteArray png;
        QBuffer buffer(&png);
        foto.save(&buffer, "PNG");
        db->exec("insert into vendedor (id_vendedor,nome,apelido,foto) values (7,'ANA PAULA','ANA',unhex('" +
                 png.toHex() + "')),(8,'BETO','BETO',null)");
        // Both forms of "no procedure" are present: an empty link (32, 33) and a null one (34).
        // With 31 the only filled link, the summary is 1 of 4, or 25,00 %.
        db->exec(
            "insert into icatividade (recno,nomeatividade,descricaoatividade,linknuvempdf) values "
            "(31,'Conferir caixa','Contar o caixa às 18h','pdf31'),(32,'Abrir loja','Ligar o alarme',''),"
            "(33,'Balanço','Contar o estoque',''),(34,'Depósito','Levar ao banco',null)");
        db->exec(
            "insert into vendedoratividade (id_vendedor,id_atividade) values (7,31),(7,32),(7,33),(7,34)");
    }
    void TearDown() override
    {
        AbridorProcedimento = abridor;
        // The summary window opens without blocking, so one may still be alive when a test stops
        // early. topLevelWidgets returns a list of its own, which deleting a window does not
        // alter.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TParlenkOrganizerGestaoResumoPessoal*>(w))
                delete w;
        HttpsPeerTest::TearDown();
    }
    // The archive the download server publishes for activity `id`, holding `entradas`.
    void publicar(int id, const QStringList& entradas)
    {
        const QString pasta = https.file("public/procedimentos/pdf");
        QDir().mkpath(pasta);
        // Mode 'w' replaces an archive of the same name; id 31 gives pdf31.zip.
        QString script = "import zipfile\nz=zipfile.ZipFile('pdf" + QString::number(id) + ".zip','w')\n";
        // Names go unescaped into single-quoted Python literals, so they must hold no quote or
        // backslash. zipfile keeps "../fora.pdf" as written, parent step included.
        for (const QString& e : entradas)
            script += "z.writestr('" + e + "','%PDF-1.4 procedimento " + e + "')\n";
        script += "z.close()\n";
        RunTool("/usr/bin/python3", {"-c", script}, pasta);
    }
    std::function<bool(const QString&)> abridor;
    QStringList abertos;
};

// Covers the arithmetic at both ends: 1 of 4 gives 25,00 %, and an empty list must give 0,00 %
// although its total is zero.
TEST_F(ResponsabilidadesTest, ResumoContaOsProcedimentosPublicados)
{
    const struct
    {
        const char* id;
        int linhas;
        const char* resumo;
    } casos[] = {
        {"7", 4, " Qtde =4 com Procedimento =1 Concluído = 25,00 %"},
        {"8", 0, " Qtde =0 com Procedimento =0 Concluído = 0,00 %"},
        // A typed quote in the id cannot widen the lookup.
        {"x' or '1'='1", 0, " Qtde =0 com Procedimento =0 Concluído = 0,00 %"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.id);
        const ResponsabilidadesUsuario r = CarregarResponsabilidades(QvDbGlobal().Rede, c.id);
        EXPECT_EQ(r.atividades.size(), c.linhas);
        EXPECT_EQ(r.resumo(), c.resumo);
    }
    const ResponsabilidadesUsuario ana = CarregarResponsabilidades(QvDbGlobal().Rede, "7");
    ASSERT_EQ(ana.atividades.size(), 4);
    EXPECT_EQ(ana.atividades[0].nome, "Abrir loja"); // in name order
    // By name the order is Abrir loja, Balanço, Conferir caixa, Depósito, so activity 31, inserted
    // first, stands at index 2.
    EXPECT_EQ(ana.atividades[2].descricao, "Contar o caixa às 18h");
    EXPECT_EQ(ana.atividades[2].linkPdf, "pdf31");
}

// The procedure comes only from the configured server over verified TLS, and its archive
// unpacks only inside the procedures folder.
TEST_F(ResponsabilidadesTest, ProcedimentoBaixadoSoPorTlsVerificadoEDentroDaPasta)
{
    const QString fora = PastaSistema + "/procedimentos/fora.pdf";
    const struct
    {
        const char* nome;
        QStringList entradas;
        // Runs after the defaults are set, so what it changes is what the download sees.
        std::function<void()> preparar;
        const char* mensagem; // empty: opened
    } casos[] = {
        {"publicado", {"pdf31.pdf"}, [] {}, ""},
        {"entrada fora da pasta", {"pdf31.pdf", "../fora.pdf"}, [] {}, "não consegui descompactar"},
        {"ausente no servidor", {}, [] {}, "não consegui baixar"},
        {"certificado sem a autoridade de teste",
         {"pdf31.pdf"},
         [] { NetOptions::setCaFile({}); },
         "não consegui baixar"},
        {"servidor sem TLS", {"pdf31.pdf"}, [this] { HostDownload = ftp.address(); }, "conexão segura"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both the published and the unpacked files go, or the pdf left by "publicado" could make
        // a later case appear to succeed. With no entries nothing is published again, which is the
        // "ausente no servidor" case.
        QDir(https.file("public")).removeRecursively();
        QDir(PastaProcedimentos()).removeRecursively();
        if (!c.entradas.isEmpty())
            publicar(31, c.entradas);
        // Whatever a case changed goes back for the next.
        HostDownload = https.address();
        NetOptions::setCaFile(ca.ca());
        c.preparar();
        abertos.clear();
        // Messages accumulate over the cases; the count taken here separates this download's
        // messages from earlier ones.
        const int antes = mensagens->count();
        const QString pdf = BaixarProcedimento("31");
        if (QString(c.mensagem).isEmpty()) {
            EXPECT_EQ(pdf, PastaProcedimentos() + "pdf31.pdf");
            // Comparing the content shows that the file came from the archive just published.
            EXPECT_EQ(ReadFile(pdf), "%PDF-1.4 procedimento pdf31.pdf");
            EXPECT_EQ(mensagens->count(), antes);
        } else {
            EXPECT_TRUE(pdf.isEmpty());
            // Fatal, so that last() is not read when this case produced no message.
            ASSERT_GT(mensagens->count(), antes);
            EXPECT_TRUE(mensagens->last().text.contains(c.mensagem)) << mensagens->last().text.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(fora));
    }
    // The last case leaves the host on the plain server, and these settings outlive the fixture's
    // test body.
    NetOptions::setCaFile(ca.ca());
    HostDownload = https.address();
}

TEST_F(ResponsabilidadesTest, JanelaListaAbreProcedimentoEAmpliaResumo)
{
    RegistrarJanelasOrganizador();
    publicar(31, {"pdf31.pdf"});
    const struct
    {
        const char* usuario;
        const char* id;
        int linhas;
        const char* resumo;
        QColor foto; // the photo's colour; invalid: the default picture
    } casos[] = {
        {"ANA", "7", 4, " Qtde =4 com Procedimento =1 Concluído = 25,00 %", QColor(10, 200, 30)},
        {"BETO", "8", 0, " Qtde =0 com Procedimento =0 Concluído = 0,00 %", QColor()},
        // Another staff member of ANA's nickname: her own row's photo, not the first ANA's.
        {"ANA", "9", 0, " Qtde =0 com Procedimento =0 Concluído = 0,00 %", QColor()},
    };
    // Shares the nickname ANA with id 7 but has no photo, so a lookup by nickname could show the
    // green picture and fail the third case.
    db->exec("insert into vendedor (id_vendedor,nome,apelido,foto) values (9,'ANA MARIA','ANA',null)");
    QDir().mkpath(PastaSistema + "/bmp");
    QImage oculos(16, 16, QImage::Format_RGB32);
    oculos.fill(Qt::gray);
    ASSERT_TRUE(oculos.save(PastaSistema + "/bmp/oculos.bmp", "BMP"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        NomeUsuario = c.usuario;
        IdVendedorUsuario = c.id;
        // The checks live in the handler; without this flag a window that never opened would pass
        // unnoticed.
        bool vista = false;
        dialogos.whenOpened<TFrmQvAtividade>([&](TFrmQvAtividade& j) {
            vista = true;
            EXPECT_EQ(j.windowTitle(), QString(" Atividades com procedimentos de ") + c.usuario);
            EXPECT_EQ(j.PnResumo->text(), c.resumo);
            EXPECT_EQ(j.DbgAtividade->rowCount(), c.linhas);
            const QColor pixel = j.FotoEu->pixmap().toImage().pixelColor(4, 4);
            if (c.foto.isValid())
                EXPECT_EQ(pixel, c.foto);
            else
                EXPECT_NE(pixel, QColor(10, 200, 30));
            // With no rows there is no row 2 to select, so the empty cases end here, closing the
            // dialog themselves.
            if (c.linhas == 0) {
                EXPECT_TRUE(j.MnResumo->toPlainText().isEmpty());
                j.DbgAtividadeDblClick(); // nothing selected: nothing happens
                EXPECT_TRUE(abertos.isEmpty());
                j.reject();
                return;
            }
            // Row 2 is "Conferir caixa", the one with a procedure.
            j.DbgAtividade->setCurrentCell(2, 1);
            EXPECT_EQ(j.MnResumo->toPlainText(), "Contar o caixa às 18h");
            j.DbgAtividadeDblClick();
            EXPECT_EQ(abertos, QStringList{PastaProcedimentos() + "pdf31.pdf"});
            // Registered before the click, since the handler must be waiting when the enlarged
            // view opens; its reject closes that view.
            dialogos.whenOpened<TVisualizar>([](TVisualizar& v) {
                EXPECT_EQ(v.windowTitle(), "Resumo de Conferir caixa");
                EXPECT_EQ(v.MemoView->toPlainText(), "Contar o caixa às 18h");
                v.reject();
            });
            j.BtMemoRegraAmpliarClick();
            // "Abrir loja" has none: the quality manager is named, nothing is fetched.
            j.DbgAtividade->setCurrentCell(0, 1);
            // Drops the path recorded for "Conferir caixa", so an empty list afterwards proves
            // that this double click opened nothing.
            abertos.clear();
            j.DbgAtividadeDblClick();
            EXPECT_TRUE(abertos.isEmpty());
            EXPECT_TRUE(mensagens->saw(
                "ANA não existe Procedimento para [Abrir loja] cobre o gestor de qualidade !!!"));
            // The grid's rows alternate white and light blue.
            EXPECT_EQ(j.DbgAtividade->item(0, 1)->background().color(), QColor(Qt::white));
            EXPECT_EQ(j.DbgAtividade->item(1, 1)->background().color(), QColor(0xA4, 0xD1, 0xFF));
            // Its titles stand on dark blue, its selected cell on yellow.
            EXPECT_TRUE(j.DbgAtividade->horizontalHeader()->styleSheet().contains("background:#0054A8"))
                << j.DbgAtividade->horizontalHeader()->styleSheet().toStdString();
            EXPECT_EQ(j.DbgAtividade->palette().color(QPalette::Highlight), QColor(Qt::yellow));
            // The installation's magnifier picture stands on its button.
            EXPECT_FALSE(j.BtMemoRegraAmpliar->icon().isNull());
            // Closes the dialog so that AbrirJanela can return and the next user's case can start.
            j.reject();
        });
        AbrirJanela("TFrmQvAtividade", "Minhas responsabilidades");
        EXPECT_TRUE(vista);
    }
}

// The summary and chart-choice windows open with their captions; the chart choice is modal.
TEST_F(ResponsabilidadesTest, ResumoPessoalEGraficosAbremPeloNome)
{
    RegistrarJanelasOrganizador();
    AbrirJanela("TParlenkOrganizerGestaoResumoPessoal", "Resumo das Atividades");
    TParlenkOrganizerGestaoResumoPessoal* resumo = nullptr;
    // The window is found by its type among the top-level widgets, as the opening call is given
    // only a name and a caption.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<TParlenkOrganizerGestaoResumoPessoal*>(w))
            resumo = r;
    ASSERT_TRUE(resumo);
    EXPECT_TRUE(resumo->isVisible());
    EXPECT_EQ(resumo->windowTitle(), "Resumo pessoal estatistico das atividades");
    EXPECT_TRUE(resumo->windowFlags() & Qt::WindowStaysOnTopHint);
    // Becomes null if closing deletes the window, so the check after the click accepts a deleted
    // window as well as a hidden one, without touching a dead pointer.
    const QPointer<TParlenkOrganizerGestaoResumoPessoal> vivo(resumo);
    resumo->SaidaF2->click();
    EXPECT_TRUE(!vivo || !vivo->isVisible());
    bool vista = false;
    dialogos.whenOpened<TParlenkOrganizerGraficoSelecao>([&](TParlenkOrganizerGraficoSelecao& g) {
        vista = true;
        EXPECT_EQ(g.windowTitle(), "Compatibilidade");
        g.reject();
    });
    AbrirJanela("TParlenkOrganizerGraficoSelecao", "Gráficos");
    EXPECT_TRUE(vista);
}

} // namespace
