/*
 * Turns values into the fixed-width fields of a file and reads such fields back, throwing a
 * BoletoError for text that a writer or reader does not accept. The padding writers first pass the
 * value through LimparCampo and then differ in alignment, fill and whether a long value is cut or
 * refused. The number, amount and date readers check the text around the conversion and share
 * SoZerosOuBrancos as the test for an unfilled field. Nothing is kept between calls.
 */
#include "boleto/legacy/formatacao.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/regra_digito.h"
#include "boleto/engine/texto_cnab.h"

#include <algorithm>

namespace boleto::legado {

namespace {

// Explicit ranges, because QChar's own letter and digit tests also accept accented letters and
// digits of other scripts.
bool letraOuDigitoAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// The signs a field keeps as they are; the question mark is not among them.
bool sinalMantido(QChar c)
{
    static const QString sinais = QStringLiteral("~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>`");
    return sinais.contains(c);
}

// The two strings run in parallel: the index found in the first picks the letter in the second, so
// both must keep the same length and order. They hold capitals only, which is why upper-casing
// comes first; anything not listed becomes a blank.
QChar semAcento(QChar c)
{
    static const QString de = QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜ");
    static const QString para = QStringLiteral("AAAAACEEEEIIIINOOOOOUUUU");
    const qsizetype i = de.indexOf(c);
    return i >= 0 ? para.at(i) : QLatin1Char(' ');
}

// Upper case as the single-byte code page has it: letters whose capital lies outside it stay as
// they are (and are then blanked by the cleaning).
QString maiusculas1252(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r) {
        // For example, µ has a Greek capital outside the code page and stays as it is, while ÿ
        // becomes Ÿ (0x0178).
        const QChar m = c.toUpper();
        if (m.unicode() <= 0xFF || m.unicode() == 0x0160 || m.unicode() == 0x0152 || m.unicode() == 0x017D ||
            m.unicode() == 0x0178)
            c = m;
    }
    return r;
}

// Leading and trailing blanks and control characters go.
QString aparar(const QString& texto)
{
    qsizetype ini = 0, fim = texto.size();
    while (ini < fim && texto.at(ini).unicode() <= ' ')
        ++ini;
    while (fim > ini && texto.at(fim - 1).unicode() <= ' ')
        --fim;
    return texto.mid(ini, fim - ini);
}

[[noreturn]] void recusarLargura(const QString& valor, int largura)
{
    throw BoletoError(QStringLiteral("o valor \"%1\" não cabe em %2 posições").arg(valor).arg(largura));
}

} // namespace

QString LimparCampo(const QString& texto)
{
    // Trimming comes before the replacement, so a character blanked at an edge stays and counts
    // towards the width: "?12" becomes " 12", three characters.
    QString r = aparar(maiusculas1252(texto));
    for (QChar& c : r)
        if (c != QLatin1Char(' ') && !letraOuDigitoAscii(c) && !sinalMantido(c))
            c = semAcento(c);
    return r;
}

QString FormatarCampo(const QString& texto, int largura, bool esquerda, QChar preenchimento)
{
    if (!letraOuDigitoAscii(preenchimento))
        preenchimento = QLatin1Char(' ');
    const QString limpo = LimparCampo(texto);
    // Zero when the text fills or exceeds the width; the cut below then does the work: "12345" at
    // width 3 gives "123" aligned left and "345" aligned right.
    const int falta = std::max(0, largura - int(limpo.size()));
    const QString r = esquerda ? limpo.left(largura) + QString(falta, preenchimento)
                               : QString(falta, preenchimento) + limpo.right(largura);
    // The cleaned text is already in upper case, so this pass can only matter for the fill
    // character.
    return Maiusculas(r);
}

QString Modulo10(const QString& digitos)
{
    if (!ApenasDigitos(digitos))
        throw BoletoError(QStringLiteral("\"%1\" não é um número válido para o dígito").arg(digitos));
    // For "19": 9×2 = 18 counts as 1 + 8, plus 1×1 makes 10, so the digit is 0.
    return CalcularDigito(regras::Modulo10(), digitos).texto;
}

QString Modulo11(const QString& digitos, int pesoMaximo, bool resto)
{
    if (!ApenasDigitos(digitos))
        throw BoletoError(QStringLiteral("\"%1\" não é um número válido para o dígito").arg(digitos));
    RegraDigito regra;
    regra.pesoFinal = pesoMaximo;
    if (resto)
        regra.resultado = RegraDigito::Resto;
    else
        regra.substituicoes = {{0, "0"}, {1, "0"}};
    return CalcularDigito(regra, digitos).texto;
}

QString NumeroEm(const QString& valor, int largura)
{
    QString v = LimparCampo(valor);
    // Leading zeros go only while the value is too long, since dropping them does not change the
    // number: at width 4, "000123" becomes "0123" and "12345" is refused.
    while (v.size() > largura && v.startsWith(QLatin1Char('0')))
        v.remove(0, 1);
    if (v.size() > largura)
        recusarLargura(v, largura);
    return PadEsquerda(v, largura, QLatin1Char('0'));
}

QString TextoEm(const QString& valor, int largura)
{
    return FormatarCampo(valor, largura, true, QLatin1Char(' '));
}

QString ZerosADireita(const QString& valor, int largura)
{
    const QString v = LimparCampo(valor);
    // Leading zeros are not dropped here as in NumeroEm, because with the fill on the right they
    // are part of the value: "01310" at width 8 gives "01310000".
    if (v.size() > largura)
        recusarLargura(v, largura);
    return PadDireita(v, largura, QLatin1Char('0'));
}

QString BrancosAEsquerda(const QString& valor, int largura)
{
    const QString v = LimparCampo(valor);
    if (v.size() > largura)
        recusarLargura(v, largura);
    return PadEsquerda(v, largura, QLatin1Char(' '));
}

QString Exato(const QString& valor, int largura)
{
    if (valor.size() != largura)
        throw BoletoError(QStringLiteral("\"%1\" tem %2 posições; o registro pede exatamente %3")
                              .arg(valor)
                              .arg(valor.size())
                              .arg(largura));
    // The text goes to the single-byte code page and back; a character the page lacks does not
    // return the same, which reveals it. Nothing is cleaned or padded here.
    if (DeWindows1252(ParaWindows1252(valor)) != valor)
        throw BoletoError(QStringLiteral("\"%1\" tem caracteres que o arquivo não comporta").arg(valor));
    return valor;
}

QString Centavos(Decimal valor)
{
    if (valor < Decimal())
        throw BoletoError(QStringLiteral("o valor %1 é negativo").arg(FormatarValor(valor)));
    // Digits only, without padding: 12,34 gives "1234", and the caller still has to bring it to
    // the field's width.
    return QString::number(valor.centavos());
}

QString Data(const QDate& data, const QString& formato)
{
    return DataTexto(data, formato);
}

QString NumeroSimples(Decimal valor)
{
    // Rounded to four decimals before it is written, so 1,23456 gives "1,2346".
    return valor.arredondado(4).texto(QLatin1Char(','));
}

// An empty text also counts as true, so the readers that use this test treat it like a field of
// blanks.
bool SoZerosOuBrancos(const QString& trecho)
{
    for (const QChar c : trecho)
        if (c != QLatin1Char('0') && c != QLatin1Char(' '))
            return false;
    return true;
}

int CodigoLido(const QString& codigo)
{
    // Digits alone can never read as −1, so that value is free to mean no code. Nothing is
    // trimmed: " 1" gives −1, while "01" and "1" both give 1.
    return !codigo.isEmpty() && ApenasDigitos(codigo) ? codigo.toInt() : -1;
}

namespace {

[[noreturn]] void recusarLeitura(const QString& trecho, const char* oQue)
{
    throw BoletoError(QStringLiteral("\"%1\" não é %2").arg(trecho, QString::fromUtf8(oQue)));
}

} // namespace

int LerNumero(const QString& trecho, bool zeroSeVazio)
{
    if (zeroSeVazio && SoZerosOuBrancos(trecho))
        return 0;
    const QString t = trecho.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    // Both tests are needed: toInt accepts a sign, which the digit test refuses, and digits alone
    // can exceed an int, which ok reports.
    if (!ok || !ApenasDigitos(t))
        recusarLeitura(trecho, "um número válido");
    return n;
}

Decimal LerValor(const QString& trecho)
{
    const std::optional<qint64> centavos = CentavosDoTexto(trecho);
    if (!centavos)
        recusarLeitura(trecho, "um valor válido");
    return Decimal::deCentavos(*centavos);
}

Decimal LerValorOuZero(const QString& trecho)
{
    // Blanks are settled here, before LerValor can refuse them.
    return SoZerosOuBrancos(trecho) ? Decimal() : LerValor(trecho);
}

QDate LerData6(const QString& trecho, bool ouNada, int seculo)
{
    if (ouNada && SoZerosOuBrancos(trecho))
        return {};
    if (trecho.size() != 6 || !ApenasDigitos(trecho))
        recusarLeitura(trecho, "uma data válida");
    const int aa = trecho.mid(4, 2).toInt();
    // With seculo 0 the year decides: 70 gives 1970 and 69 gives 2069. Any other seculo is the
    // hundreds of the year, so 20 turns 70 into 2070.
    const int ano = (seculo ? seculo * 100 : (aa > 69 ? 1900 : 2000)) + aa;
    const QDate d(ano, trecho.mid(2, 2).toInt(), trecho.left(2).toInt());
    // Catches digits that form no date, such as 31 February, and also "000000" when ouNada is
    // false.
    if (!d.isValid())
        recusarLeitura(trecho, "uma data válida");
    return d;
}

QDate LerData8(const QString& trecho, bool ouNada)
{
    if (ouNada && SoZerosOuBrancos(trecho))
        return {};
    if (trecho.size() != 8 || !ApenasDigitos(trecho))
        recusarLeitura(trecho, "uma data válida");
    // Day, month and four-digit year in that order, so no century has to be chosen.
    const QDate d(trecho.mid(4, 4).toInt(), trecho.mid(2, 2).toInt(), trecho.left(2).toInt());
    if (!d.isValid())
        recusarLeitura(trecho, "uma data válida");
    return d;
}

// The comparison is exact, so the codes must be given at the field's width: "1" does not match
// "01". An unknown code is not refused but becomes tiOutro.
TTipoInscricao LerInscricao(const QString& codigo, const QString& fisica, const QString& juridica)
{
    if (codigo == fisica)
        return tiPessoaFisica;
    return codigo == juridica ? tiPessoaJuridica : tiOutro;
}

QString CodigoInscricao(TTipoInscricao tipo, const char* fisica, const char* juridica, const char* outro)
{
    switch (tipo) {
    case tiPessoaFisica:
        return QString::fromLatin1(fisica);
    case tiPessoaJuridica:
        return QString::fromLatin1(juridica);
    case tiOutro:
        // Leaves the switch for the return below, which also serves any value outside the
        // enumeration.
        break;
    }
    return QString::fromLatin1(outro);
}

} // namespace boleto::legado
