/*
 * Holds the settings behind the printouts: where a PDF goes, what it is called, and how
 * quantities, unit values and rates are written. Numbers travel as decimal text. TextoDoNumero
 * turns a double into such text, MascaraDeCasas turns a count of decimals into a mask, and
 * FormatarComMascara rounds and writes the result, so no step depends on the locale. The folder
 * and the document name can each be set through the other's setter, because both split a full path
 * into its two parts.
 */
#include "fiscal/dfe/dfe_report.h"

#include "fiscal/dfe/servicos_dfe.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// The folder and the name of a path written with either separator.
std::pair<QString, QString> SepararCaminhoDfeReport(const QString& caminho)
{
    // lastIndexOf gives -1 for a separator that is absent, so the larger of the two is the last
    // separator of either kind, even in a path that mixes them.
    const qsizetype barra =
        std::max(caminho.lastIndexOf(QLatin1Char('/')), caminho.lastIndexOf(QLatin1Char('\\')));
    if (barra < 0)
        return {QString(), caminho};
    // The separator stays with the folder: "saida/nota.pdf" gives "saida/" and "nota.pdf".
    return {caminho.left(barra + 1), caminho.mid(barra + 1)};
}

// An empty folder would come back as "/", the root, so the setters check for empty before calling
// this.
QString ComBarraDfeReport(QString pasta)
{
    pasta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

// Tells a file name from a folder name. The dot must have text on both sides: "nota.pdf" passes,
// while ".pdf", "nota." and the empty name left by a trailing separator do not.
bool TemExtensaoDfeReport(const QString& nome)
{
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    return ponto > 0 && ponto < nome.size() - 1;
}

// Rounds the digits of a non-negative decimal text half away from zero to `casas` decimals:
// whole part and exactly `casas` decimal digits.
std::pair<QString, QString> ArredondarDigitos(QString inteiro, QString fracao, int casas)
{
    if (fracao.size() <= casas)
        return {inteiro, fracao.leftJustified(casas, QLatin1Char('0'))};
    // The first dropped digit alone decides. 2.345 at two places keeps "234", sees the 5 and
    // becomes "235", which splits into 2 and 35.
    const bool sobe = fracao.at(casas) >= QLatin1Char('5');
    QString digitos = inteiro + fracao.left(casas);
    if (sobe) {
        int i = int(digitos.size()) - 1;
        for (; i >= 0; --i) {
            if (digitos[i] == QLatin1Char('9')) {
                digitos[i] = QLatin1Char('0');
                continue;
            }
            digitos[i] = QChar(digitos[i].unicode() + 1);
            break;
        }
        // The carry ran past the first digit: 9.996 at two places goes from "999" to "000" and
        // then "1000". The zero put before inteiro only lengthens it, so that the split below
        // falls after "10".
        if (i < 0) {
            digitos.prepend(QLatin1Char('1'));
            inteiro.prepend(QLatin1Char('0'));
        }
    }
    return {digitos.left(inteiro.size()), digitos.mid(inteiro.size())};
}

} // namespace

// Fixed notation, because the formatter cannot read an exponent. Ten places also hide binary
// noise: 1.005 is stored slightly low but is written 1.0050000000, and so rounds to 1.01.
QString TextoDoNumero(double valor)
{
    return QString::number(valor, 'f', 10);
}

// Three places give ",0.000". The mask for none holds no comma, so 1234 is written without
// grouping.
QString MascaraDeCasas(int casas)
{
    return casas <= 0 ? QStringLiteral("0") : QStringLiteral(",0.") + QString(casas, QLatin1Char('0'));
}

// Splits the mask, then the number, rounds, trims and pads, groups, and adds the sign last. With
// ",0.00", "-1234.565" becomes 1234 and 57, then "-1.234,57". The number must carry no thousands
// separator, since the first point found is taken as the decimal one.
QString FormatarComMascara(const QString& numero, const QString& mascaraDada)
{
    const QString mascara = mascaraDada.isEmpty() ? QStringLiteral(",0.00") : mascaraDada;
    // The literal characters before and after the digit pattern.
    qsizetype inicio = 0;
    while (inicio < mascara.size() && !QStringLiteral("0#,.").contains(mascara[inicio]))
        ++inicio;
    qsizetype fim = mascara.size();
    while (fim > inicio && !QStringLiteral("0#,.").contains(mascara[fim - 1]))
        --fim;
    const QString prefixo = mascara.left(inicio), sufixo = mascara.mid(fim);
    const QString padrao = mascara.mid(inicio, fim - inicio);
    const qsizetype ponto = padrao.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? padrao : padrao.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : padrao.mid(ponto + 1);
    const bool milhar = parteInteira.contains(QLatin1Char(','));
    // Only zeros set minimums. ",0.####" asks for at least one whole digit, no fixed decimals and
    // at most four.
    const int minimoInteiro = int(parteInteira.count(QLatin1Char('0')));
    const int minimoDecimal = int(parteDecimal.count(QLatin1Char('0')));
    const int maximoDecimal = minimoDecimal + int(parteDecimal.count(QLatin1Char('#')));

    QString texto = numero.trimmed();
    texto.replace(QLatin1Char(','), QLatin1Char('.'));
    bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo || texto.startsWith(QLatin1Char('+')))
        texto.remove(0, 1);
    const qsizetype p = texto.indexOf(QLatin1Char('.'));
    QString inteiro = p < 0 ? texto : texto.left(p);
    QString fracao = p < 0 ? QString() : texto.mid(p + 1);
    auto [i, f] = ArredondarDigitos(inteiro.isEmpty() ? QStringLiteral("0") : inteiro, fracao, maximoDecimal);
    // Rounding padded the fraction to the maximum, so the optional places that ended as zero go
    // here: "5000" under ",0.####" becomes "5".
    while (f.size() > minimoDecimal && f.endsWith(QLatin1Char('0')))
        f.chop(1);
    // Leading zeros go, then come back up to the mask's minimum.
    while (i.size() > 1 && i.startsWith(QLatin1Char('0')))
        i.remove(0, 1);
    // A mask with no zero among its whole digits drops a lone zero: 0.5 under "#.00" prints ",50".
    if (i == QLatin1String("0") && minimoInteiro == 0 && !f.isEmpty())
        i.clear();
    if (i.size() < minimoInteiro)
        i = i.rightJustified(minimoInteiro, QLatin1Char('0'));
    // Going from right to left keeps the remaining positions valid: 1234567 becomes 1234.567, then
    // 1.234.567.
    if (milhar)
        for (qsizetype k = i.size() - 3; k > 0; k -= 3)
            i.insert(k, QLatin1Char('.'));
    // Tested after rounding, so -0.004 at two places prints "0,00" without a minus. Points are
    // accepted because the grouping is already in.
    const bool tudoZero =
        std::all_of(i.begin(), i.end(),
                    [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('.'); }) &&
        std::all_of(f.begin(), f.end(), [](QChar c) { return c == QLatin1Char('0'); });
    if (tudoZero)
        negativo = false;
    QString saida = i;
    if (!f.isEmpty())
        saida += QLatin1Char(',') + f;
    // The minus precedes the mask's literal text: -5 under "R$ ,0.00" prints "-R$ 5,00".
    return (negativo ? QStringLiteral("-") : QString()) + prefixo + saida + sufixo;
}

// Out-of-range counts are pulled to the nearest limit: 6 becomes 4 and -1 becomes 0.
void TCasasDecimais::setqCom(int casas)
{
    qCom_ = std::clamp(casas, 0, 4);
}

// The upper limit equals the ten decimals that TextoDoNumero writes.
void TCasasDecimais::setvUnCom(int casas)
{
    vUnCom_ = std::clamp(casas, 0, 10);
}

void TCasasDecimais::setAliquota(int casas)
{
    aliquota_ = std::clamp(casas, 0, 4);
}

TZEDiDFeReport::TZEDiDFeReport() : Sistema(QStringLiteral("Projeto ZEDi - www.projetozedi.com.br")) {}

TZEDiDFeReport::~TZEDiDFeReport() = default;

// A negative count is ignored and the previous one stays; zero is accepted.
void TZEDiDFeReport::setNumCopias(int copias)
{
    if (copias >= 0)
        numCopias_ = copias;
}

// The default folder is worked out on each call and not stored, so PathPDFArmazenado stays empty
// until a folder is set.
QString TZEDiDFeReport::PathPDF() const
{
    QString caminho = pathPDF_.trimmed();
    if (caminho.isEmpty())
        caminho = ComBarraDfeReport(ServicosDFeInstalados().PastaPrograma()) + QStringLiteral("pdf/");
    if (UsaSeparadorPathPDF)
        caminho = ComBarraDfeReport(AjustarPathPDF(caminho));
    return caminho;
}

// A last part with an extension becomes the document name: "saida/nota.pdf" stores both,
// "nota.pdf" alone changes only the name. An empty value leaves the stored folder as it is.
void TZEDiDFeReport::setPathPDF(const QString& valor)
{
    if (valor == pathPDF_)
        return;
    QString caminho = valor.trimmed();
    auto [pasta, nome] = SepararCaminhoDfeReport(caminho);
    if (TemExtensaoDfeReport(nome)) {
        nomeDocumento_ = nome;
        caminho = pasta;
    }
    if (!caminho.isEmpty())
        pathPDF_ = ComBarraDfeReport(caminho);
}

// "saida/nota" stores the folder "saida/" and the name "nota.pdf". A value ending in a separator
// changes only the folder.
void TZEDiDFeReport::setNomeDocumento(const QString& valor)
{
    if (valor == nomeDocumento_)
        return;
    auto [pasta, nome] = SepararCaminhoDfeReport(valor.trimmed());
    if (!pasta.isEmpty())
        pathPDF_ = ComBarraDfeReport(pasta);
    nome = nome.trimmed();
    if (nome.isEmpty())
        return;
    if (!TemExtensaoDfeReport(nome))
        nome += QStringLiteral(".pdf");
    nomeDocumento_ = nome;
}

// nomePadrao is used as given, with no ".pdf" added, so the caller supplies the extension.
QString TZEDiDFeReport::NomeArquivoPDF(const QString& nomePadrao) const
{
    return PathPDF() + (nomeDocumento_.isEmpty() ? nomePadrao : nomeDocumento_);
}

QString TZEDiDFeReport::AjustarPathPDF(const QString& caminho) const
{
    return caminho;
}

// With two places, "3.000" prints 3, or 3,00 when decimals are forced, and "1.5" prints 1,50. A
// custom mask therefore applies only to fractional or forced quantities.
QString TZEDiDFeReport::FormatarQuantidade(const QString& valor, bool forcarDecimais) const
{
    const QString v = valor.trimmed();
    const qsizetype ponto = v.indexOf(QLatin1Char('.'));
    const QString fracao = ponto < 0 ? QString() : v.mid(ponto + 1);
    const bool temFracao =
        std::any_of(fracao.begin(), fracao.end(), [](QChar c) { return c != QLatin1Char('0'); });
    // A whole quantity prints as a plain integer: 3, not 3,00.
    if (!temFracao && !forcarDecimais)
        return FormatarComMascara(v, QStringLiteral("0"));
    // No decimals asked for never turns a fraction into a whole: 1.5 kg would print as 2. The
    // fraction shows as far as the note carries it (four places), its trailing zeros left out.
    if (temFracao && CasasDecimais.Formato != tdetMascara && CasasDecimais.qCom() <= 0)
        return FormatarComMascara(v, QStringLiteral(",0.####"));
    return FormatarComMascara(v, CasasDecimais.Formato == tdetMascara ? CasasDecimais.MaskqCom
                                                                      : MascaraDeCasas(CasasDecimais.qCom()));
}

// Unlike a quantity, a whole unit value keeps its decimals: 3 prints 3,00 with two places.
QString TZEDiDFeReport::FormatarValorUnitario(const QString& valor) const
{
    return FormatarComMascara(valor, CasasDecimais.Formato == tdetMascara
                                         ? CasasDecimais.MaskvUnCom
                                         : MascaraDeCasas(CasasDecimais.vUnCom()));
}

QString TZEDiDFeReport::FormatarAliquota(const QString& valor) const
{
    return FormatarComMascara(valor, CasasDecimais.Formato == tdetMascara
                                         ? CasasDecimais.MaskAliquota
                                         : MascaraDeCasas(CasasDecimais.Aliquota()));
}

// An empty target returns early because replacing an empty string would insert the tag between all
// the characters. Text already inserted is not searched again, so a match is wrapped once.
QString TZEDiDFeReport::EnvolverEmTag(const QString& texto, const QString& alvo, const QString& tag)
{
    if (alvo.isEmpty())
        return texto;
    QString fecho = tag;
    fecho.replace(QLatin1Char('<'), QStringLiteral("</"));
    QString r = texto;
    return r.replace(alvo, tag + alvo + fecho);
}
