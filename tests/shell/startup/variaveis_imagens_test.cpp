/*
 * Checks the folder tree, pictures and logos that TVariaveis prepares in an installation folder,
 * and the help items that open files from it. The first fixture lays out a finished tree, and a
 * test then takes one piece away before calling PrepararPastaPrograma. The second puts a recorder
 * in the place of AbridorAjuda, so no viewer starts and the path and topic can be read back. Both
 * capture the messages, so a case can demand silence as well as a text.
 */
#include "shell/installation_folder_fixture.h"

#include "core/core_db_fixture.h"
#include "core/files/ajuda.h"
#include "shell/startup/frm_icones.h"
#include "shell/startup/support_files.h"
#include "shell/startup/variaveis.h"

#include "support/imagens_teste.h"

#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QListWidget>

namespace {

class PastaProgramaTest : public PastaInstalacaoTeste
{
protected:
    void SetUp() override
    {
        PastaInstalacaoTeste::SetUp();
        // Off unless a test asks for it; the one about the server's data folders turns it on
        // before its call.
        DefinirServidorProprio(false);
    }
    // Lays out the tree as a finished earlier start left it.
    void InstalacaoCompleta()
    {
        TFrmIcones().CriarSubPasta();
        TFrmIcones().CriarIcones();
        // Joined without a slash on purpose of place: an installation folder ending in "zefra"
        // gives its sibling "zefratmp", the one that the last case below removes.
        QDir().mkpath(PastaSistema + "tmp");
    }
    ScopedScriptedMessages mensagens;
};

TEST_F(PastaProgramaTest, PrepararPastaPrograma_RebuildsTheTreeOnlyWhenALandmarkIsMissing)
{
    const struct
    {
        const char* falta; // relative to the installation folder; "" = nothing missing
        bool refaz;
    } casos[] = {
        {"", false},           {"mdfe", true}, {"cte", true}, {"bmp/impressora.bmp", true},
        {"../zefratmp", true}, // the scratch folder beside the installation folder
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falta);
        InstalacaoCompleta();
        // For "" the path would be the installation folder itself, and the whole tree would be
        // removed.
        if (*c.falta) {
            const QString falta = Caminho(c.falta);
            // QFile::remove does not delete folders, so the two kinds of landmark need different
            // calls.
            if (QFileInfo(falta).isDir())
                QDir(falta).removeRecursively();
            else
                QFile::remove(falta);
        }
        QDir(Caminho("dsk")).removeRecursively(); // made only by the tree's builder

        VariaveisGlobais().PrepararPastaPrograma();

        // dsk was removed just before the call, so it tells whether the builder ran: back again
        // when "mdfe" was missing, still absent when nothing was.
        EXPECT_EQ(QFileInfo(Caminho("dsk")).isDir(), c.refaz);
        EXPECT_TRUE(QFileInfo::exists(Caminho("bmp/impressora.bmp"))) << "pictures are written every time";
        EXPECT_TRUE(QFileInfo::exists(Caminho("bmp/logozefra.bmp")));
    }
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(PastaProgramaTest, PrepararPastaPrograma_MakesTheOwnServersDataFolders)
{
    DefinirServidorProprio(true);
    VariaveisGlobais().PrepararPastaPrograma();
    EXPECT_TRUE(QFileInfo(PastaServidorLocal() + "/data/zefra").isDir());
    EXPECT_TRUE(QFileInfo(PastaServidorLocal() + "/data/zefratmp").isDir());
}

TEST_F(PastaProgramaTest, PrepararPastaPrograma_TellsAFailedPictureWriteAndGoesOn)
{
    InstalacaoCompleta();
    QFile::remove(Caminho("bmp/foto.bmp"));
    // A folder of the same name makes the write fail whatever the user's rights; a read-only file
    // would not stop a test run as root.
    QDir().mkpath(Caminho("bmp/foto.bmp")); // the first glyph cannot be written

    EXPECT_NO_THROW(VariaveisGlobais().PrepararPastaPrograma());

    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().title, "Atenção");
    EXPECT_TRUE(mensagens->last().text.contains("bmp/foto.bmp")) << mensagens->last().text.toStdString();
    EXPECT_TRUE(mensagens->last().text.startsWith("Não foi possível gravar as imagens do sistema"));
}

TEST_F(PastaProgramaTest, CriarLogomarca_KeepsTheCompanysJpegLogo)
{
    // CriarLogomarca is called by itself here, without the step that lays out the tree, so the
    // test makes the folder.
    QDir().mkpath(Caminho("bmp"));
    TVariaveis& v = VariaveisGlobais();

    v.CriarLogomarca();
    // format() is empty when no image can be read, so a missing or broken file fails here as well
    // as one of another type.
    for (const char* arquivo :
         {"logoservico.bmp", "logovida.bmp", "logotelemarketing.bmp", "logozefra.bmp", "logocobranca.bmp",
          "logogeral.bmp", "logofinanceiro.bmp", "logocaixa.bmp", "troper.bmp", "estoque.bmp", "lgreg.bmp",
          "parlenkorganizer.bmp", "logonivaro.bmp", "lg.bmp", "logotipo.bmp"})
        EXPECT_EQ(QImageReader(Caminho(QString("bmp/") + arquivo)).format(), "bmp") << arquivo;
    EXPECT_EQ(QImageReader(Caminho("bmp/logotipo.jpg")).format(), "jpeg");
    EXPECT_EQ(QImage(Caminho("bmp/logotipo.jpg")).size(), QImage(Caminho("bmp/logotipo.bmp")).size());

    // The company's own logo: neither the JPEG nor its bitmap is touched again.
    Gravar("bmp/logotipo.jpg", "logo da farmácia");
    // Plain text in place of both images: any redraw would change the bytes, so equality below
    // shows that they were left alone.
    Gravar("bmp/logotipo.bmp", "logo da farmácia em bitmap");
    // Text is no readable image either, so a QImage that loads after the second call can only come
    // from a rewrite.
    Gravar("bmp/logozefra.bmp", "estragado");
    v.CriarLogomarca();
    EXPECT_EQ(Ler("bmp/logotipo.jpg"), "logo da farmácia");
    EXPECT_EQ(Ler("bmp/logotipo.bmp"), "logo da farmácia em bitmap");
    EXPECT_FALSE(QImage(Caminho("bmp/logozefra.bmp")).isNull()) << "the program's logos are rewritten";
}

// ---- The help menu.

class AjudaTest : public PastaInstalacaoTeste
{
protected:
    void SetUp() override
    {
        PastaInstalacaoTeste::SetUp();
        anteriorAbridor = AbridorAjuda;
        // The recorder holds a pointer to this fixture, so TearDown must put the former opener
        // back before the fixture goes. It reads abre at each call, which lets a test turn success
        // into failure midway.
        AbridorAjuda = [this](const QString& caminho, int topico) {
            abertos.push_back({caminho, topico});
            return abre;
        };
        NomeUsuario = "ANA";
        Gravar("help/help_nivaro_operacional.chm", "geral");
        Gravar("help/estoque.chm", "estoque");
    }
    void TearDown() override
    {
        AbridorAjuda = anteriorAbridor;
        PastaInstalacaoTeste::TearDown();
    }

    std::function<bool(const QString&, int)> anteriorAbridor;
    std::vector<std::pair<QString, int>> abertos;
    bool abre = true;
    ScopedScriptedMessages mensagens;
};

// An item carries its topic as data and its file name as tool tip. HelpFoco passes the topic on,
// with -3 becoming 0; HelpTotal opens at 0 even with tag 12.
TEST_F(AjudaTest, HelpItems_OpenTheNamedFileAtTheItemsTopic)
{
    TVariaveis& v = VariaveisGlobais();
    const struct
    {
        QAction* item;
        int tag;
        QString dica;
        QString arquivo; // expected, relative; empty = nothing opened
        int topico;
    } casos[] = {
        {v.HelpFoco, 12, "estoque.chm", "help/estoque.chm", 12},
        {v.HelpFoco, 0, "estoque.chm", "help/estoque.chm", 0},
        {v.HelpFoco, -3, "estoque.chm", "help/estoque.chm", 0},
        {v.HelpFoco, 12, "", "help/help_nivaro_operacional.chm", 12}, // no hint: the general help
        {v.HelpTotal, 12, "estoque.chm", "help/estoque.chm", 0},
        {v.HelpTotal, 12, "", "", 0}, // no file named: nothing to open
    };
    for (const auto& c : casos) {
        SCOPED_TRACE((c.item->objectName() + " " + c.dica + " " + QString::number(c.tag)).toStdString());
        // The recorder appends, so the size check needs an empty list in each round.
        abertos.clear();
        c.item->setData(c.tag);
        c.item->setToolTip(c.dica);
        c.item->trigger();
        if (c.arquivo.isEmpty()) {
            EXPECT_TRUE(abertos.empty());
            continue;
        }
        ASSERT_EQ(abertos.size(), 1u);
        EXPECT_EQ(abertos[0].first, Caminho(c.arquivo));
        EXPECT_EQ(abertos[0].second, c.topico);
    }
    // Counted over all rounds: the item with no file to open stays silent too.
    EXPECT_EQ(mensagens->count(), 0);
}

TEST_F(AjudaTest, AbrirAjuda_TellsAMissingFileOrOneNoViewerOpens)
{
    AbrirAjuda("5", "inexistente.chm");
    // The missing file is told before any viewer is tried, so the recorder stays empty.
    EXPECT_TRUE(abertos.empty());
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_EQ(mensagens->last().text, "ANA, o arquivo de ajuda (inexistente.chm) não foi encontrado e não "
                                      "existe servidor de download definido para obtê-lo !!!");

    // From here the opener is reached but reports failure: the call is recorded once and a second
    // message follows.
    abre = false;
    AbrirAjuda("x", "");
    ASSERT_EQ(abertos.size(), 1u);
    EXPECT_EQ(abertos[0].second, 0) << "a topic that is not a number opens the start";
    ASSERT_EQ(mensagens->count(), 2);
    EXPECT_TRUE(mensagens->last().text.contains("não consegui abrir o arquivo de ajuda"));
}

} // namespace
