/*
 * Runs the Poppler tools and zbarimg as separate programs and turns their output into text, a page
 * count or a list of codes. A failed run gives an empty or -1 result and never fails the test by
 * itself, so callers must check what they get. CodigosDoPdf draws the pages and hands the pictures
 * to CodigosDasImagens.
 */
#include "support/leitura_pdf.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

struct SaidaPrograma
{
    // Stays -1 when the program did not start or finish in time, which no good run gives.
    int codigo = -1;
    QString texto;
};

SaidaPrograma RodarLeitor(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForStarted() || !p.waitForFinished(120000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput())};
}

} // namespace

QString TextoDoPdf(const QString& pdf, const QString& senha)
{
    QStringList argumentos{QStringLiteral("-layout")};
    if (!senha.isEmpty())
        argumentos << QStringLiteral("-upw") << senha;
    // The final "-" sends the text to standard output, where RodarLeitor collects it.
    argumentos << pdf << QStringLiteral("-");
    const SaidaPrograma s = RodarLeitor(QStringLiteral("pdftotext"), argumentos);
    return s.codigo == 0 ? s.texto : QString();
}

int PaginasDoPdf(const QString& pdf)
{
    const SaidaPrograma s = RodarLeitor(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(s.texto);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QStringList CodigosDasImagens(const QStringList& imagens)
{
    if (imagens.isEmpty())
        return {};
    // zbarimg answers 4 when it finds nothing: that is an empty list, not a failure.
    const SaidaPrograma s =
        RodarLeitor(QStringLiteral("zbarimg"), QStringList{QStringLiteral("-q")} + imagens);
    QStringList codigos;
    for (const QString& linha : s.texto.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        codigos << linha.trimmed();
    return codigos;
}

QStringList CodigosDoPdf(const QString& pdf, int dpi)
{
    // The folder and its pictures are deleted on return, after zbarimg has read them.
    QTemporaryDir pasta;
    // Grey pages, uncompressed: compressing a PNG costs pdftoppm twice its drawing, and zbarimg
    // reads the bars on grey anyway.
    RodarLeitor(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf,
                 pasta.filePath(QStringLiteral("p"))});
    // Sorting by name keeps page order, as pdftoppm pads page numbers with zeros.
    QStringList imagens;
    for (const QString& nome :
         QDir(pasta.path()).entryList({QStringLiteral("*.pgm")}, QDir::Files, QDir::Name))
        imagens << pasta.filePath(nome);
    return CodigosDasImagens(imagens);
}
