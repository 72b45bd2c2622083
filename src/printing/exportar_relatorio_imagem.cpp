/*
 * Holds the last prepared report in a shared pointer and, on request, clears older output and
 * writes that report as a PDF and page pictures. The pictures are made from the PDF, so it has to
 * be written first.
 */
#include "printing/exportar_relatorio_imagem.h"

#include "core/services/funcao_indisponivel.h"
#include "core/session/globais.h"
#include "platform/report/report_output.h"
#include "platform/sql/clock.h"
#include "printing/pdf_pictures.h"

#include <QDir>
#include <QFile>

namespace {
std::shared_ptr<report::PreparedReport> Ultimo;
}

void GuardarUltimoRelatorio(std::shared_ptr<report::PreparedReport> relatorio)
{
    Ultimo = std::move(relatorio);
}

std::shared_ptr<report::PreparedReport> UltimoRelatorio()
{
    return Ultimo;
}

void ExportarRelatorioImagem(const QString& motor, const QString& nome, const QString&)
{
    const QString m = motor.toLower();
    if (m == "fast") {
        FuncaoIndisponivel("Exportar relatório FastReport");
        return;
    }
    if (m != "fortes" && m != "email")
        return;
    const QString base = nome.trimmed().isEmpty() ? QString("relimg") : nome.trimmed();
    const QString pasta = CaminhoSistema(m == "fortes" ? "tablet" : "nuvem/email");
    QDir().mkpath(pasta);
    QFile::remove(pasta + "/" + base + ".pdf");
    Clock::pause(100);
    // Counts up from p001 and stops at the first number without a file, so a gap ends the
    // deletion.
    for (int i = 1;; ++i) {
        const QString pagina = pasta + "/p" + QString("%1").arg(i, 3, 10, QChar('0')) + base + ".jpg";
        if (!QFile::exists(pagina))
            break;
        QFile::remove(pagina);
    }
    // The older PDF is gone by now, so without a stored report the caller finds none rather than a
    // stale one.
    if (!Ultimo)
        return;
    // A report that cannot be written leaves no pictures either.
    try {
        if (!report::WritePdf(*Ultimo, pasta + "/" + base + ".pdf"))
            return;
        PdfParaJpg(pasta + "/" + base + ".pdf", pasta + "/" + base + ".jpg", "150x150");
    } catch (const std::exception&) {
    }
}
