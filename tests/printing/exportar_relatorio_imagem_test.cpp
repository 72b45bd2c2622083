/*
 * Exports the last stored report as a PDF plus one JPEG per page and checks the files on disk.
 * Relatorio prepares a small report, GuardarUltimoRelatorio stores it, and ExportarRelatorioImagem
 * works from what was stored, so the storing comes first. The destination word and the name passed
 * in decide the folder and file names.
 */
#include "core/session/globais.h"
#include "cups_fixture.h"
#include "platform/report/report_model.h"
#include "printing/exportar_relatorio_imagem.h"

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
    QDir().mkpath(pasta.filePath("tablet"));
    // Three old pages are planted, but three 16-unit rows fill one page, so page 2 can remain
    // afterwards only if the export left it there.
    for (const char* velha : {"tablet/p001relimg.jpg", "tablet/p002relimg.jpg", "tablet/p003relimg.jpg"}) {
        QFile f(pasta.filePath(velha));
        f.open(QIODevice::WriteOnly);
    }
    GuardarUltimoRelatorio(Relatorio(3));
    ExportarRelatorioImagem("Fortes", "");
    EXPECT_GT(QFileInfo(pasta.filePath("tablet/relimg.pdf")).size(), 0);
    EXPECT_GT(QFileInfo(pasta.filePath("tablet/p001relimg.jpg")).size(), 0) << "a new first page";
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath("tablet/p002relimg.jpg"))) << "the old pages went";

    ExportarRelatorioImagem("email", "nota");
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("nuvem/email/nota.pdf")));
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath("nuvem/email/p001nota.jpg")));

    ExportarRelatorioImagem("fast", "x");
    // A count of 1 also shows that the two exports before this one raised no message.
    ASSERT_EQ(mensagens->count(), 1);
    EXPECT_TRUE(mensagens->last().text.contains("não está disponível"));
    GuardarUltimoRelatorio(nullptr);
    PastaSistema = anterior;
}
