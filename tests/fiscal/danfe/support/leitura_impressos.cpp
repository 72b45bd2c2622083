/*
 * Reads printouts back by running command-line tools and parsing what they write to standard
 * output. Text and page data come straight from the PDF, while codes take two steps: the page is
 * drawn to a temporary picture, which zbarimg then decodes. ESC/POS receipts need no tool, as
 * their raster commands are decoded here into a QImage.
 */
#include "support/leitura_impressos.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A program that cannot be started gives an empty string, which callers turn into empty text, an
// empty list of codes or a page count of -1.
QString ExecutarLeituraImpresso(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

QString TextoDoPdf(const QString& arquivo, int pagina)
{
    QStringList argumentos{QStringLiteral("-layout")};
    // Zero or less means the whole document; otherwise first and last page are the same number.
    if (pagina > 0)
        argumentos << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
                   << QString::number(pagina);
    // The final "-" makes pdftotext write to standard output instead of a file beside the PDF.
    return ExecutarLeituraImpresso(QStringLiteral("pdftotext"), argumentos << arquivo << QStringLiteral("-"));
}

QString TextoCorridoDoPdf(const QString& arquivo, int pagina)
{
    return TextoDoPdf(arquivo, pagina).simplified();
}

int PaginasDoPdf(const QString& arquivo)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(InfoDoPdf(arquivo));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString InfoDoPdf(const QString& arquivo)
{
    // Without a page range pdfinfo gives the size of the first page only; this one lists each page
    // up to the 99th.
    return ExecutarLeituraImpresso(
        QStringLiteral("pdfinfo"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), arquivo});
}

namespace {

QStringList CodigosDaPagina(const QString& arquivo, int pagina, int dpi, const QRect& area)
{
    // The folder is deleted on return, so the picture must be drawn and decoded within this call.
    QTemporaryDir pasta;
    const QString prefixo = pasta.filePath(QStringLiteral("pagina"));
    QStringList argumentos{QStringLiteral("-r"),    QString::number(dpi), QStringLiteral("-f"),
                           QString::number(pagina), QStringLiteral("-l"), QString::number(pagina)};
    // A default QRect is not valid, which is how CodigosDoPdf asks for the whole page. The crop is
    // in pixels at `dpi`, so CodigosDoRecorte fixes 300 to match its callers' coordinates.
    if (area.isValid())
        argumentos << QStringLiteral("-x") << QString::number(area.x()) << QStringLiteral("-y")
                   << QString::number(area.y()) << QStringLiteral("-W") << QString::number(area.width())
                   << QStringLiteral("-H") << QString::number(area.height());
    // A grey page, uncompressed: compressing a PNG costs pdftoppm twice its drawing, and zbarimg
    // reads the bars on grey anyway.
    ExecutarLeituraImpresso(QStringLiteral("pdftoppm"), argumentos << QStringLiteral("-gray")
                                                                   << QStringLiteral("-singlefile") << arquivo
                                                                   << prefixo);
    // With -singlefile the name carries no page number, and -gray gives the .pgm extension, so the
    // file name is known beforehand.
    const QString saida = ExecutarLeituraImpresso(
        QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), prefixo + QStringLiteral(".pgm")});
    return saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

QStringList CodigosDoPdf(const QString& arquivo, int pagina, int dpi)
{
    return CodigosDaPagina(arquivo, pagina, dpi, {});
}

QStringList CodigosDoRecorte(const QString& arquivo, int pagina, const QRect& area)
{
    return CodigosDaPagina(arquivo, pagina, 300, area);
}

QStringList CodigosDaImagem(const QImage& imagem)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("imagem.png"));
    imagem.save(arquivo);
    return ExecutarLeituraImpresso(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), arquivo})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString GravarArquivo(const QString& pasta, const QString& nome, const QByteArray& bytes)
{
    const QString arquivo = QDir(pasta).filePath(nome);
    QFile f(arquivo);
    // Opening for writing empties an existing file of the same name.
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return arquivo;
}

QImage ImagemDoRasterEscPos(const QByteArray& bytes)
{
    struct Faixa
    {
        int largura, altura;
        QByteArray raster;
    };
    std::vector<Faixa> faixas;
    qsizetype i = 0;
    auto u = [&bytes](qsizetype k) { return int(uchar(bytes[k])); };
    while (i + 3 < bytes.size()) {
        // Bytes that do not start a graphics command, such as text or other commands, are stepped
        // over one at a time.
        if (u(i) != 0x1D || (bytes[i + 1] != '(' && bytes[i + 1] != '8') || bytes[i + 2] != 'L') {
            ++i;
            continue;
        }
        // The length is little-endian, in two bytes after "(" and four after "8": 0x0A 0x01 means
        // 10 + 256 = 266 bytes.
        const bool longo = bytes[i + 1] == '8';
        const qsizetype tamanho = longo ? qsizetype(u(i + 3)) | qsizetype(u(i + 4)) << 8 |
                                              qsizetype(u(i + 5)) << 16 | qsizetype(u(i + 6)) << 24
                                        : qsizetype(u(i + 3)) | qsizetype(u(i + 4)) << 8;
        const qsizetype corpo = i + (longo ? 7 : 5);
        const QByteArray dados = bytes.mid(corpo, tamanho);
        // m fn a bx by c xL xH yL yH d1...dk
        if (dados.size() > 10 && dados.startsWith("0p0")) {
            // The header takes ten bytes: "0p0" at 0 to 2, then bx, by and c, the width at 6 and 7
            // and the height at 8 and 9. The raster starts at 10.
            const int largura = uchar(dados[6]) | uchar(dados[7]) << 8;
            const int altura = uchar(dados[8]) | uchar(dados[9]) << 8;
            faixas.push_back({largura, altura, dados.mid(10)});
        }
        // Jumping over the whole body keeps raster bytes that happen to look like a command from
        // being parsed as one.
        i = corpo + tamanho;
    }
    if (faixas.empty())
        return {};
    int altura = 0;
    for (const Faixa& f : faixas)
        altura += f.altura;
    QImage imagem(faixas.front().largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    int y0 = 0;
    for (const Faixa& f : faixas) {
        // Each row is padded to whole bytes, with the leftmost dot in the highest bit. A width of
        // 12 takes 2 bytes, and x = 10 is in byte 1 under the mask 0x20.
        const int bytesLinha = (f.largura + 7) / 8;
        for (int y = 0; y < f.altura; ++y)
            for (int x = 0; x < f.largura; ++x)
                if (uchar(f.raster[y * bytesLinha + x / 8]) & (0x80 >> (x % 8)))
                    imagem.setPixel(x, y0 + y, qRgb(0, 0, 0));
        y0 += f.altura;
    }
    return imagem;
}
