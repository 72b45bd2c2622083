/*
 * Applies a printout's settings to the objects that produce it: the printer, the report page, the
 * PDF's path on disk, and the report elements that hold text or the logo. Results go back through
 * the reference arguments or the return value, and nothing is kept between calls. The two routines
 * that fit text to a width both judge it with LarguraTexto, one lowering the font and the other
 * searching for a line length through EspalharColunas. AjustarLogo works on an element whose
 * picture is already set, because it may crop that picture.
 */
#include "fiscal/danfe/report_fortes.h"

#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/servicos_dfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

void TDFeReportFortes::AjustarReport(QPrinter& impressora, const TZEDiDFeReport& componente)
{
    // A negative count leaves here too, and then neither the printer name nor one-sided printing
    // is applied.
    if (componente.NumCopias() <= 0)
        return;
    const QString nome = componente.Impressora.trimmed();
    if (!nome.isEmpty() && nome.compare(impressora.printerName(), Qt::CaseInsensitive) != 0) {
        const QStringList instaladas = QPrinterInfo::availablePrinterNames();
        for (const QString& instalada : instaladas)
            if (instalada.compare(nome, Qt::CaseInsensitive) == 0) {
                impressora.setPrinterName(instalada);
                break;
            }
    }
    // Queried after the name is set, so the modes are those of the chosen printer.
    if (QPrinterInfo(impressora).supportedDuplexModes().size() > 1)
        impressora.setDuplex(QPrinter::DuplexNone);
    if (impressora.copyCount() != componente.NumCopias())
        impressora.setCopyCount(componente.NumCopias());
}

void TDFeReportFortes::AjustarMargem(report::Report& relatorio, const TZEDiDFeReport& componente)
{
    relatorio.page.marginsMm = QMarginsF(componente.MargemEsquerda, componente.MargemSuperior,
                                         componente.MargemDireita, componente.MargemInferior);
}

QString TDFeReportFortes::AjustarFiltroPDF(const TZEDiDFeReport&, const QString& arquivo)
{
    QString nome = arquivo.trimmed();
    if (nome.isEmpty())
        throw EZEDiDFeException(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    // Done before the folder test, so "pdf\nota.pdf" counts as having a folder; being relative, it
    // resolves against the current directory, not the installation folder.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!nome.contains(QLatin1Char('/')))
        return QDir(ServicosDFeInstalados().PastaPrograma()).filePath(nome);
    const QString pasta = QFileInfo(nome).path();
    if (!QDir().mkpath(pasta))
        throw EZEDiDFeException(QStringLiteral("Erro ao gerar PDF. Diretório: ") + pasta +
                                QStringLiteral(" não pode ser criado"));
    return nome;
}

bool TDFeReportFortes::CarregarLogo(QImage& imagem, const QString& logo)
{
    imagem = QImage();
    const QString texto = logo.trimmed();
    if (texto.isEmpty())
        return false;
    // An existing file decides the result: if it is not a readable picture, the text is not tried
    // as bytes.
    if (QFile::exists(texto))
        return imagem.load(texto);
    // Takes the untrimmed text, one character per byte, since trimming could drop bytes that
    // belong to the picture.
    if (!imagem.loadFromData(logo.toLatin1()))
        imagem = QImage();
    return !imagem.isNull();
}

double TDFeReportFortes::LarguraTexto(const QString& texto, const QFont& fonte)
{
    const QFontMetricsF medida(fonte, &report::MeasureDevice());
    double largura = 0;
    for (const QStringView linha : QStringView(texto).tokenize(u'\n'))
        largura =
            std::max(largura, medida.horizontalAdvance(linha.endsWith(u'\r') ? linha.chopped(1).toString()
                                                                             : linha.toString()));
    return largura;
}

void TDFeReportFortes::DiminuirFonteSeNecessario(report::ReportElement& memo, int tamanhoMinimo)
{
    QFont rascunho = memo.font;
    const int limite = std::max(1, tamanhoMinimo);
    double tamanho = rascunho.pointSizeF() > 0 ? rascunho.pointSizeF() : 8;
    while (tamanho > limite && memo.rect.width() < LarguraTexto(memo.text, rascunho)) {
        // The floor also stops a fractional size from overshooting: 8.5 with a limit of 8 goes to
        // 8, not 7.5.
        tamanho = std::max<double>(limite, tamanho - 1);
        rascunho.setPointSizeF(tamanho);
    }
    memo.font.setPointSizeF(tamanho);
}

QString TDFeReportFortes::EspalharColunas(const QString& texto, int tamanho)
{
    const QString t = texto.left(std::max(0, tamanho)).trimmed();
    const int separadores = int(t.count(QLatin1Char('|')));
    if (separadores == 0)
        return t.leftJustified(tamanho, QLatin1Char(' '));
    // The separators are added back because blanks replace them. "A|B|C" at length 10 has 10 - 5 +
    // 2 = 7 blanks, so q is 3 and r is 1: gaps of 3 and 4.
    const int espacos = std::max(0, tamanho - int(t.size()) + separadores);
    const int q = espacos / separadores, r = espacos % separadores;
    QString saida;
    int visto = 0;
    for (QChar c : t) {
        if (c != QLatin1Char('|')) {
            saida += c;
            continue;
        }
        ++visto;
        saida += QString(q + (visto > separadores - r ? 1 : 0), QLatin1Char(' '));
    }
    return saida;
}

QString TDFeReportFortes::AjustarColunasLargura(const QString& texto, double largura, const QFont& fonte)
{
    const int proprio = int(texto.size());
    if (largura <= 0)
        return EspalharColunas(texto, proprio - 1);
    // From the text's own length up the spread lines only gain blanks, so their width only grows:
    // the first length that reaches the width is found by doubling the step, then halving it.
    auto alcanca = [&](int tamanho) {
        return LarguraTexto(EspalharColunas(texto, tamanho), fonte) >= largura;
    };
    // A bound no legend reaches, so a font that measures nothing cannot loop for ever.
    const int limite = proprio + 4096;
    if (alcanca(proprio))
        return EspalharColunas(texto, proprio - 1);
    // Throughout the search `abaixo` is a length that stays narrower, while `acima` reaches the
    // width or is the untested limit. From 40, with 50 the first to reach, the steps pass 41, 43
    // and 47 and stop at 55; halving tries 51, 49 and 50, and 49 is used.
    int abaixo = proprio, passo = 1;
    while (abaixo + passo < limite && !alcanca(abaixo + passo)) {
        abaixo += passo;
        passo *= 2;
    }
    int acima = std::min(abaixo + passo, limite);
    while (acima - abaixo > 1) {
        const int meio = (abaixo + acima) / 2;
        if (alcanca(meio))
            acima = meio;
        else
            abaixo = meio;
    }
    return EspalharColunas(texto, acima - 1);
}

void TDFeReportFortes::AjustarLogo(report::ReportElement& imagem, const TExpandeLogoMarcaConfig& config)
{
    // Dimensionar wins when both flags are set; proportions are given up only for Esticar alone.
    imagem.pictureAspect =
        config.Dimensionar || !config.Esticar ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    // One positive value replaces the whole rectangle, zeros included, so a position needs its
    // width and height too.
    if (config.Altura > 0 || config.Esquerda > 0 || config.Topo > 0 || config.Largura > 0)
        imagem.rect = QRectF(config.Esquerda, config.Topo, config.Largura, config.Altura);
    // Neither scaled nor stretched: the picture keeps its own size, one of its pixels to one of
    // the report's, from the image's top left; what passes the image's edges is not shown.
    if (!config.Dimensionar && !config.Esticar && !imagem.picture.isNull()) {
        // A 300 x 100 picture in a 200 x 150 rectangle is cut to 200 x 100, and the rectangle then
        // shrinks to match. This relies on the rectangle having been settled above.
        const QSize visivel = imagem.picture.size().boundedTo(
            QSize(int(std::max(0.0, imagem.rect.width())), int(std::max(0.0, imagem.rect.height()))));
        if (visivel != imagem.picture.size())
            imagem.picture = imagem.picture.copy(QRect(QPoint(0, 0), visivel));
        imagem.rect.setSize(QSizeF(visivel));
    }
}
