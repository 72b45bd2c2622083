/*
 * Exports prepared reports into a temporary system folder and checks which PDF and page pictures
 * end up on disk. The folder and the two current reports are globals, so the test sets them before
 * calling ExportarRelatorioImagem with a kind and a name, and restores or empties them at the end.
 */
#include "core/session/globais.h"
#include "platform/report/report_model.h"
#include "printing/cups_fixture.h"
#include "printing/ui/imprimir_fast.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

std::shared_ptr<report::PreparedReport> Relatorio(int linhas)
{
    using namespace report;
    auto fonte = std::make_shared<TableSource>(QStringList{"nome"});
    for (int i = 1; i <= linhas; ++i)
        fonte->addRow({QString("Linha %1").arg(i)});
    Report r;
    r.title = "Teste";
    r.source = fonte;
    r.addBand(BandKind::Detail, 16).add({.rect = {0, 0, 300, 16}, .column = "nome", .caption = "Nome"});
    return std::make_shared<PreparedReport>(Prepare(r));
}

} // namespace

TEST_F(CupsTest, ExportarRelatorioImagem_WritesThePdfAndItsPagesAfterDeletingOldPages)
{
    QTemporaryDir pasta;
    const QString anterior = PastaSistema;
    PastaSistema = pasta.path();
    QDir().mkpath(pasta.filePath("Tablet"));
    // Opening for writing leaves these files empty, so a size above zero later shows that page 1
    // was written anew.
    for (const char* velha : {"Tablet/p001relimg.jpg", "Tablet/p002relimg.jpg", "Tablet/p003relimg.jpg"}) {
        QFile f(pasta.filePath(velha));
        f.open(QIODevice::WriteOnly);
    }
    RelatorioAtual() = Relatorio(3);
    ExportarRelatorioImagem("Fortes", "");
    EXPECT_GT(QFileInfo(pasta.filePath("Tablet/relimg.pdf")).size(), 0);
    EXPECT_GT(QFileInfo(pasta.filePath("Tablet/p001relimg.jpg")).size(), 0) << "a new first page";
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("Tablet/p002relimg.jpg"))) << "the old pages went";

    // A given name replaces the default relimg, in the PDF and in the page pictures alike, under a
    // folder named after the kind.
    ExportarRelatorioImagem("email", "nota");
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("nuvem/email/nota.pdf")));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("nuvem/email/p001nota.jpg")));

    // No template report was prepared: the template kind writes nothing.
    RelatorioFastAtual() = nullptr;
    ExportarRelatorioImagem("fast", "x");
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("Tablet/x.pdf")));
    RelatorioAtual() = nullptr;
    PastaSistema = anterior;
}
