/*
 * Builds, formats, checks and takes apart the 44-character access keys of fiscal documents, and
 * holds the checks of other coded fields together with text helpers for signing XML. A key is made
 * by joining fixed-width parts and adding the digit from GerarDigito; the extractors read the
 * parts back by position, so a change of width or order has to be made on both sides. Most of the
 * extractors first reduce their input with caracteresChave, which lets them accept an identifier
 * or a key written in groups. The validators are mostly pure functions of their arguments, except
 * those that compare a year with today's date. The little state kept is the locked random
 * generator, constant tables and a per-thread memory of the last issuer checked.
 */
#include "fiscal/dfe/chave_dfe.h"

#include "fiscal/dfe/assinatura.h"
#include "fiscal/dfe/dfe_exception.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/validador.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <chrono>
#include <mutex>
#include <random>
#include <string>

namespace {

// One weight for each of the 43 characters before the check digit: from the right they run 2 to 9
// and start again. ValidarChaveTexto has its own copy, which must stay equal to this one.
const QString kPesosChave = QStringLiteral("4329876543298765432987654329876543298765432");

QString peca(qint64 numero, int largura)
{
    return ZerosEsquerda(QString::number(numero).trimmed(), largura, true);
}

int anoCorrente()
{
    return QDate::currentDate().year() % 100;
}

// Accepts a two-digit year at most folga years away from the current one, both ends included: in
// 2025 with folga 1, "24", "25" and "26" pass. Text that is not a number fails.
bool anoPerto(const QString& aa, int folga)
{
    bool ok = false;
    const int a = aa.toInt(&ok);
    const int yy = anoCorrente();
    return ok && a >= yy - folga && a <= yy + folga;
}

// Módulo 11 with weights 2..9 from the right, 0 when the remainder is below 2.
int modulo11(const QString& digitos)
{
    TZEDiCalcDigito c;
    c.TextoDigitos = digitos;
    c.Calcular();
    return c.DigitoResultado;
}

// The characters of a key as given: what stands before its first digit (an identifier such as
// "NFe") and the separators are dropped; letters, which the alphanumeric CNPJ brings to positions
// 7 to 18, are kept in upper case.
QString caracteresChave(const QString& chave)
{
    QString r;
    r.reserve(chave.size());
    for (const QChar c : chave) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            r += c;
        else if (!r.isEmpty() && ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')))
            r += c.toUpper();
    }
    return r;
}

int aleatorio(int ate)
{
    // The generator is shared by the threads of the process and changes at each draw, so the lock
    // covers the draw as well. The result runs from 0 to ate, both included.
    static std::mutex trava;
    static std::mt19937 gerador(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    std::lock_guard l(trava);
    return std::uniform_int_distribution<int>(0, ate)(gerador);
}

} // namespace

// Refuses codes that are easy to guess: the document's own number, one digit repeated, and runs of
// rising digits that wrap from 9 to 0.
bool ValidarCodigoDFe(int codigo, int numeroDocumento, int digitos)
{
    if (digitos != 7 && digitos != 8)
        return false;
    if (codigo == numeroDocumento)
        return false;
    for (int d = 0; d <= 9; ++d) {
        if (codigo == QString(digitos, QChar('0' + d)).toInt())
            return false;
        // With eight digits and d = 5 the run is 56789012; with d = 0 it is 01234567, which as a
        // number is 1234567.
        QString seq;
        for (int i = 0; i < digitos; ++i)
            seq += QChar('0' + (d + i) % 10);
        if (codigo == seq.toInt())
            return false;
    }
    return true;
}

int GerarCodigoDFe(int numeroDocumento, int digitos)
{
    // Only codes of seven or eight digits have rules to draw against; any other length would draw
    // forever (no code passes the check) or past what an int holds.
    if (digitos != 7 && digitos != 8)
        throw EZEDiDFeException(
            QStringLiteral("Código numérico de %1 dígitos não suportado (7 ou 8)").arg(digitos));
    // For eight digits the limit is 99999998, because 99999999 is refused anyway. Few values are
    // refused in the whole range, so the loop below soon ends.
    const int limite = QString(digitos, QLatin1Char('9')).toInt() - 1;
    int codigo;
    do {
        codigo = aleatorio(limite);
    } while (!ValidarCodigoDFe(codigo, numeroDocumento, digitos));
    return codigo;
}

// The parts before the check digit add up to 43 characters: 2 for the state, 4 for year and month,
// 14 for the issuer, 2 for the model, 3 for the series, 9 for the number, 1 for the emission type
// and 8 for the code. The date must be valid, since an invalid one formats to nothing and leaves
// the key short.
QString GerarChaveAcesso(int codigoUF, const QDate& emissao, const QString& cnpjCpf, int serie, int numero,
                         int tipoEmissao, int codigo, int modelo, int siteAutorizador)
{
    // The order of these tests matters: -1 becomes 0 and so gets a drawn code like 0 does, while a
    // lower value becomes 0 only after the draw was passed over and puts a zero code in the key.
    if (codigo == -1)
        codigo = 0;
    if (codigo == 0)
        codigo = GerarCodigoDFe(numero, 8);
    else if (codigo < -1)
        codigo = 0;
    QString chave = peca(codigoUF, 2) + emissao.toString(QStringLiteral("yyMM")) +
                    ZerosEsquerda(SomenteLetrasENumeros(cnpjCpf).toUpper(), 14, true) + peca(modelo, 2) +
                    peca(serie, 3) + peca(numero, 9) + peca(tipoEmissao, 1);
    // With an authorising site the last eight characters are shared, one for the site and seven
    // for the code, so the length stays the same.
    if (siteAutorizador == -1)
        chave += peca(codigo, 8);
    else
        chave += peca(siteAutorizador, 1) + peca(codigo, 7); // a drawn code of eight loses its last digit
    int digito = 0;
    GerarDigito(digito, chave);
    return chave + QString::number(digito);
}

// Drops what precedes the first digit, so "NFe3525" gives "3525". Text without digits gives an
// empty result.
QString ChaveDoId(const QString& id)
{
    QString chave = SomenteLetrasENumeros(id).toUpper();
    qsizetype prefixo = 0;
    while (prefixo < chave.size() && !chave.at(prefixo).isDigit())
        ++prefixo;
    return chave.mid(prefixo);
}

// A full key gives eleven groups of four. The length is not checked: a shorter text just ends in a
// shorter group.
QString FormatarChaveAcesso(const QString& chave)
{
    const QString d = caracteresChave(chave);
    QStringList grupos;
    for (qsizetype i = 0; i < d.size(); i += 4)
        grupos << d.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

// Example: "1234" is padded to "000001234" and gives "000.001.234".
QString FormatarNumeroDocumentoFiscal(const QString& numero)
{
    const QString n = ZerosEsquerda(numero.trimmed(), 9, true);
    return n.left(3) + QLatin1Char('.') + n.mid(3, 3) + QLatin1Char('.') + n.mid(6, 3);
}

// The digit is worked out from the first 43 characters, but the result is true only when there are
// exactly 43. A complete key of 44 therefore sets digito and still returns false, and a text that
// is too short sets it to 0.
bool GerarDigito(int& digito, const QString& chave43)
{
    const QString d = caracteresChave(chave43);
    digito = 0;
    if (d.size() < 43)
        return false;
    // Each character counts as its code minus 48: digits as themselves, "A" as 17, as the
    // alphanumeric CNPJ's own check digits take them.
    int soma = 0;
    for (int i = 0; i < 43; ++i)
        soma += (d.at(i).unicode() - '0') * (kPesosChave.at(i).unicode() - '0');
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so they count as 0.
    // A remainder of 4 gives 7.
    const int resto = soma % 11;
    digito = resto < 2 ? 0 : 11 - resto;
    return d.size() == 43;
}

// The conversion yields UTF-8, and the bytes of a character outside ASCII are neither digits nor
// letters to the check, so they are skipped like separators.
bool ValidarChave(const QString& chave)
{
    return ValidarChaveTexto(chave.toStdString());
}

// Goes from the cheap tests to the dear one: length, digits in place, check digit, state and
// month, and at last the issuer's CNPJ or CPF. That last test needs the complete 44 characters.
bool ValidarChaveTexto(std::string_view chave)
{
    // The characters as caracteresChave takes them, without a Qt text per key: the transport
    // documents check dozens of keys each.
    char c[44];
    std::size_t n = 0;
    for (const char ch : chave) {
        const bool digito = ch >= '0' && ch <= '9';
        const bool letra = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!digito && !(letra && n > 0))
            continue;
        // A 45th character refuses the key at once, which also keeps the write below inside the
        // array.
        if (n == 44)
            return false;
        c[n++] = letra && ch >= 'a' ? static_cast<char>(ch - 'a' + 'A') : ch;
    }
    if (n != 44)
        return false;
    // Positions 1 to 6 and 19 to 44 are digits; 7 to 18 the issuer's CNPJ, letters allowed.
    for (std::size_t i = 0; i < 44; ++i)
        if ((i < 6 || i >= 18) && (c[i] < '0' || c[i] > '9'))
            return false;
    static constexpr char pesos[] = "4329876543298765432987654329876543298765432";
    int soma = 0;
    for (int i = 0; i < 43; ++i)
        soma += (c[i] - '0') * (pesos[i] - '0');
    const int resto = soma % 11;
    if ((resto < 2 ? 0 : 11 - resto) != c[43] - '0')
        return false;
    // Characters 5 and 6 are the month, after two for the state and two for the year.
    const int mes = (c[4] - '0') * 10 + (c[5] - '0');
    if (!ValidarCodigoUF((c[0] - '0') * 10 + (c[1] - '0')) || mes < 1 || mes > 12)
        return false;
    // The issuer's CNPJ or CPF and whether it is one follow from the issuer, the model, the series,
    // the emission type and position 30 alone; the keys of one document mostly share their
    // issuer, so the last answer is kept.
    thread_local std::string emissorAnterior;
    thread_local bool emissorValido = false;
    // These 19 characters are the 14 of the issuer, 2 of the model and 3 of the series; the
    // emission type and position 30 follow. ExtrairCNPJCPFChaveAcesso decides from these alone, so
    // if it came to read another position, that one would have to be added here or a stale answer
    // could be reused.
    std::string emissor(c + 6, 19);
    emissor += c[29];
    emissor += c[34];
    // The remembered text starts empty and this one has 21 characters, so the first key of a
    // thread is always worked out.
    if (emissor != emissorAnterior) {
        const QString doc = ExtrairCNPJCPFChaveAcesso(QString::fromLatin1(c, 44));
        emissorValido = doc.size() == 11 ? CPFValido(doc) : CNPJValido(doc);
        emissorAnterior = emissor;
    }
    return emissorValido;
}

QString ExtrairModeloChaveAcesso(const QString& chave)
{
    return chave.mid(20, 2);
}

int ExtrairUFChaveAcesso(const QString& chave)
{
    return caracteresChave(chave).left(2).toInt();
}

// Model 59 has a series of nine digits where the others have three, both starting at the 23rd
// character.
int ExtrairSerieChaveAcesso(const QString& chave)
{
    const QString d = caracteresChave(chave);
    return d.mid(20, 2) == QStringLiteral("59") ? d.mid(22, 9).toInt() : d.mid(22, 3).toInt();
}

// Raises when the model cannot be read, instead of guessing a layout.
int ExtrairCodigoChaveAcesso(const QString& chave)
{
    const QString d = caracteresChave(chave);
    bool ok = false;
    const int modelo = d.mid(20, 2).toInt(&ok);
    // The length is tested as well because a key cut after 21 characters would still give a
    // one-digit number here.
    if (!ok || d.size() < 22)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(d.mid(20, 2)));
    // The three layouts end at the same place, just before the check digit; only the start
    // differs, for codes of 6, 7 or 8 digits. The seven-digit one matches what GerarChaveAcesso
    // writes when it is given an authorising site.
    if (modelo == 59)
        return d.mid(37, 6).toInt();
    if (modelo == 62 || modelo == 66 || modelo == 99)
        return d.mid(36, 7).toInt();
    return d.mid(35, 8).toInt();
}

// Model 59 uses this position for its longer numbering, so 0 is returned for it rather than a
// digit that means something else.
int ExtrairTipoEmissaoChaveAcesso(const QString& chave)
{
    const QString d = caracteresChave(chave);
    return d.mid(20, 2) == QStringLiteral("59") ? 0 : d.mid(34, 1).toInt();
}

int ExtrairDigitoChaveAcesso(const QString& chave)
{
    return caracteresChave(chave).right(1).toInt();
}

// The field has 14 characters, and a CPF fills only the last 11 after three zeros. Which of the
// two it holds is not marked directly, so it is inferred from the model, the series and the
// emission type.
QString ExtrairCNPJCPFChaveAcesso(const QString& chave)
{
    const QString d = caracteresChave(chave);
    const int modelo = d.mid(20, 2).toInt();
    const int serie = d.mid(22, 3).toInt();
    const int tpEmis = d.mid(34, 1).toInt();
    // The positions are those of the key's own characters for every model, so an identifier
    // ("NFe" + key) or a key written in groups gives the issuer as the bare key does.
    bool cpf = false;
    // Example: model 55 with series 920 gives a CPF unless the emission type is 3, in which case
    // the 30th character decides and the series is not looked at.
    if (modelo == 55 || modelo == 65)
        cpf = tpEmis == 3 ? d.mid(29, 1) == QStringLiteral("2") : (serie >= 910 && serie <= 969);
    else if (modelo == 57)
        cpf = tpEmis == 3;
    else if (modelo == 58)
        cpf = serie >= 920 && serie <= 969;
    return cpf ? d.mid(9, 11) : d.mid(6, 14);
}

// Takes year and month as four digits and checks the month alone: "2512" passes and "2513" does
// not.
bool ValidarAAMM(const QString& aamm)
{
    if (aamm.size() != 4 || !ApenasDigitos(aamm))
        return false;
    const int mes = aamm.mid(2, 2).toInt();
    return mes >= 1 && mes <= 12;
}

bool ValidarCodigoUF(int codigo)
{
    static const QList<int> codigos = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25,
                                       41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17, 90, 91};
    return codigos.contains(codigo);
}

// The dots around each abbreviation make the search match whole entries. A dot in the input is
// refused first, or "AC.AL" would be found as well. The comparison is case-sensitive, so "sp"
// fails.
bool ValidarUF(const QString& uf)
{
    return !uf.isEmpty() && !uf.contains(QLatin1Char('.')) &&
           QStringLiteral(
               ".AC.AL.AP.AM.BA.CE.DF.ES.GO.MA.MT.MS.MG.PA.PB.PR.PE.PI.RJ.RN.RS.RO.RR.SC.SP.SE.TO.EX.")
               .contains(QLatin1Char('.') + uf + QLatin1Char('.'));
}

bool ValidarMunicipio(int codigo)
{
    if (codigo == 9999999)
        return true;
    // These codes carry a last digit that the rule below would refuse: for 2201919 the sum is 19,
    // which asks for 1 and not 9.
    static const QList<int> especiais = {2201919, 2202251, 2201988, 2611533, 3117836,
                                         3152131, 4305871, 5203939, 5203962};
    const QString c = QString::number(codigo);
    // Compares without the last digit, so that a listed municipality with any other final digit is
    // refused here, even the one that the rule would have accepted.
    for (int e : especiais)
        if (c.left(6) == QString::number(e).left(6))
            return especiais.contains(codigo);
    if (c.size() != 7 || !ValidarCodigoUF(c.left(2).toInt()) || c.mid(2, 4) == QStringLiteral("0000"))
        return false;
    const QString pesos = QStringLiteral("1212120");
    int soma = 0;
    for (int i = 0; i < 6; ++i) {
        // Products above 9 count as the sum of their digits. For 3550308 the terms are 3, 1, 5, 0,
        // 3 and 0, their sum is 12, and 10 - 2 gives the final 8.
        const int p = (c.at(i).unicode() - '0') * (pesos.at(i).unicode() - '0');
        soma += p > 9 ? p / 10 + p % 10 : p;
    }
    const int s = soma % 10;
    return (s == 0 ? 0 : 10 - s) == c.at(6).unicode() - '0';
}

// Returns 1 for a code in the list, 0 for one that is not listed but has a consistent check digit,
// and -1 otherwise, so the result must not be used as a plain true or false.
int ValidarCodigoPais(int codigo)
{
    static const QStringList conhecidos =
        QStringLiteral("9946 0132 7560 0175 0230 0370 0400 0418 0434 0477 0531 0590 0639 0647 0655 0698 0728 "
                       "0736 0779 0809 9950 "
                       "0817 0833 0850 0876 0884 2291 0906 0973 0990 0981 1015 1058 1082 1112 0310 1155 1198 "
                       "1279 1457 1414 1490 "
                       "1511 1546 1376 1538 7889 1589 1600 1635 5118 7412 1651 1694 1732 1775 8885 1830 1872 "
                       "1902 1937 1961 1988 "
                       "1953 1996 2003 2321 7838 2356 2402 6874 2445 2399 2437 2470 2461 2453 2496 2518 7544 "
                       "2534 2550 2593 8702 "
                       "2674 2712 1619 2755 2810 2852 2895 2917 2933 2976 3018 3050 3093 3131 3174 1504 3379 "
                       "3255 3298 3344 3310 "
                       "3417 3450 3514 3557 3573 3611 3654 3727 3697 3751 3794 3832 3867 3913 3999 1508 3964 "
                       "4030 4111 4200 4235 "
                       "4260 4278 4316 4340 4383 4405 4421 4456 4472 4499 4502 4525 4553 4588 4618 4642 4677 "
                       "3595 4723 4740 4766 "
                       "4774 4855 4880 4885 4936 0930 4995 4901 5053 4944 4952 4979 4985 5010 5070 5088 5177 "
                       "5215 5258 5282 5312 "
                       "5355 5380 5428 5487 5568 9970 5665 5738 5754 5780 5800 5452 5762 5860 5894 5932 5991 "
                       "6033 6114 6076 9903 "
                       "6238 6254 6289 6408 6475 6602 6700 6750 6769 6858 6781 6777 6904 6912 6971 7102 7153 "
                       "6955 6980 6998 0699 "
                       "7005 7200 7056 7285 7358 7370 7315 7447 7480 7501 7595 7600 7641 7676 7706 7722 7765 "
                       "7803 7919 7820 7951 "
                       "8001 8109 8052 8150 8206 8230 8249 8273 8281 8311 8338 8451 8478 5517 8486 8508 8583 "
                       "8630 8664 8737 8907 "
                       "6653 8958")
            .split(QLatin1Char(' '));
    // The list holds four-character texts, so 132 has to become "0132" before it is looked up.
    const QString c = ZerosEsquerda(QString::number(codigo), 4).right(4);
    if (conhecidos.contains(c))
        return 1;
    const auto d = [&](int i) { return c.at(i).unicode() - '0'; };
    // The first three digits weigh 4, 3 and 2. For 1007 the sum is 4 and the digit 11 - 4 = 7, so
    // this unlisted code gives 0, while 1008 gives -1.
    const int r = (4 * d(0) + 3 * d(1) + 2 * d(2)) % 11;
    return d(3) == (r < 2 ? 0 : 11 - r) ? 0 : -1;
}

bool ValidarISUF(const QString& isuf)
{
    const QString d = SomenteNumeros(isuf);
    if (d.size() < 9)
        return false;
    // The first eight digits weigh 9 down to 2, and the ninth is compared with the result. A
    // computed 10 or 11 counts as 0.
    int s = 0;
    for (int i = 0; i < 8; ++i)
        s += (9 - i) * (d.at(i).unicode() - '0');
    int dv = 11 - s % 11;
    if (dv >= 10)
        dv = 0;
    return dv == d.at(8).unicode() - '0';
}

// From version 4.0 on models 1 and 2 are accepted; before it only model 1.
bool ValidarMod(int modelo, double versao)
{
    return versao >= 4.0 ? (modelo == 1 || modelo == 2) : modelo == 1;
}

// Ranges include both ends, and the gaps between them are refused: 1706 and 1708 pass but 1707
// does not.
bool ValidarListaServicos(int codigo)
{
    static const QList<std::pair<int, int>> faixas = {
        {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
        {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
        {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
        {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
        {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
        {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};
    for (const auto& [de, ate] : faixas)
        if (codigo >= de && codigo <= ate)
            return true;
    return false;
}

// Punctuation is ignored. The first digit has to be 2 or 4, the next two are a year close to the
// current one, and the last is the check digit of those before it, whether there are 11 or 12 in
// all.
bool ValidarNumeroDIDigito(const QString& numero)
{
    const QString d = SomenteNumeros(numero);
    if (d.size() != 11 && d.size() != 12)
        return false;
    if (d.at(0) != QLatin1Char('2') && d.at(0) != QLatin1Char('4'))
        return false;
    if (!anoPerto(d.mid(1, 2), 1))
        return false;
    return modulo11(d.left(d.size() - 1)) == d.back().unicode() - '0';
}

// The form without a check digit: exactly twelve digits that begin with the year. Punctuation is
// not removed here, so it makes the number fail.
bool ValidarNumeroDIAno(const QString& numero)
{
    return numero.size() == 12 && ApenasDigitos(numero) && anoPerto(numero.left(2), 1);
}

// An empty text and twelve zeros both count as valid. Otherwise the twelve digits start with a
// year near the current one and end in a three-digit sequence that cannot be 000.
bool ValidarNRE(const QString& nre)
{
    if (nre.isEmpty() || nre == QStringLiteral("000000000000"))
        return true;
    if (nre.size() != 12 || !ApenasDigitos(nre) || !anoPerto(nre.left(2), 1))
        return false;
    const int n = nre.mid(9, 3).toInt();
    return n >= 1 && n <= 999;
}

bool ValidarDrawback(const QString& numero)
{
    QString d = SomenteNumeros(numero);
    // The longer form has two more digits in front, which are dropped so that both forms go
    // through the same year and check digit tests: "20250000011" is read as "250000011".
    if (d.size() == 11)
        d = d.mid(2, 9);
    if (d.size() != 9 || !anoPerto(d.left(2), 2))
        return false;
    return modulo11(d.left(8)) == d.at(8).unicode() - '0';
}

// Twenty digits, the last two of which are check digits. The second is computed over 19 digits and
// so covers the first one too.
bool ValidarRECOPI(const QString& numero)
{
    const QString d = SomenteNumeros(numero);
    if (d.size() != 20)
        return false;
    const auto digito = [&](int n) {
        int soma = 0;
        // The weights rise by one from the right without starting again, so they reach 18 for the
        // first digit and 19 for the second.
        for (int i = 0; i < n; ++i)
            soma += (d.at(n - 1 - i).unicode() - '0') * (i + 1);
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    return digito(18) == d.at(18).unicode() - '0' && digito(19) == d.at(19).unicode() - '0';
}

bool ValidarNVE(const QString& nve)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z]{2}[0-9]{4}$"));
    return re.match(nve).hasMatch();
}

// The function called returns a text, and an empty one counts as valid. The short wrappers below
// follow the same convention, so a caller that needs the text has to call the underlying function.
bool CNPJValido(const QString& cnpj)
{
    return ValidarCNPJ(cnpj).isEmpty();
}
bool CPFValido(const QString& cpf)
{
    return ValidarCPF(cpf).isEmpty();
}
bool CNPJouCPFValido(const QString& documento)
{
    return ValidarCNPJouCPF(documento).isEmpty();
}
bool ValidarIE(const QString& ie, const QString& uf)
{
    return ValidarInscEstadual(ie, uf).isEmpty();
}
bool GTINValido(const QString& gtin)
{
    return ValidarGTIN(gtin).isEmpty();
}
bool PrefixoGTINValido(const QString& gtin)
{
    return ValidarPrefixoGTIN(gtin).isEmpty();
}

// Looks only for the start of the tag in the text. A true result says that a signature seems to be
// present, not that it is valid.
bool XmlEstaAssinado(const QString& xml)
{
    // The signature as the signers write it is found by the plain search, a fraction of the cost of
    // the one that folds every character's case; only a text without it takes the second.
    return xml.contains(u"<Signature") || xml.contains(u"<signature", Qt::CaseInsensitive);
}

// Builds the signature block with empty digest, signature and certificate elements, to be filled
// in when signing. The two attribute texts are placed right after the element name or its
// namespace, so one that is not empty must begin with a space.
QString SignatureAlgorithmURIs(const QString& uri, bool comCertificado, const QString& atributosSignature,
                               const QString& atributosSignatureValue, TSSLDgst digest)
{
    // SHA-1 is the default, kept for any digest other than the two tested below. Method and digest
    // are changed together so that both name the same hash.
    QString metodo = kAlgoritmoRsaSha1;
    QString resumo = kAlgoritmoSha1;
    if (digest == dgstSHA256) {
        metodo = kAlgoritmoRsaSha256;
        resumo = kAlgoritmoSha256;
    } else if (digest == dgstSHA512) {
        metodo = kAlgoritmoRsaSha512;
        resumo = kAlgoritmoSha512;
    }
    const auto vazio = [](const char* elemento, const QString& algoritmo) {
        return QLatin1Char('<') + QString::fromLatin1(elemento) + QStringLiteral(" Algorithm=\"") +
               algoritmo + QStringLiteral("\" />");
    };
    // The "#" is added here, so uri is the bare Id as ExtraiURI returns it. An empty uri stays
    // empty, which in XML signatures refers to the whole document.
    QString s = QStringLiteral("<Signature xmlns=\"") + kNamespaceDSig + QLatin1Char('"') +
                atributosSignature + QStringLiteral("><SignedInfo>") +
                vazio("CanonicalizationMethod", kAlgoritmoC14N) + vazio("SignatureMethod", metodo) +
                QStringLiteral("<Reference URI=\"") + (uri.isEmpty() ? QString() : QLatin1Char('#') + uri) +
                QStringLiteral("\"><Transforms>") + vazio("Transform", kAlgoritmoEnveloped) +
                vazio("Transform", kAlgoritmoC14N) + QStringLiteral("</Transforms>") +
                vazio("DigestMethod", resumo) +
                QStringLiteral("<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue") +
                atributosSignatureValue + QStringLiteral("></SignatureValue><KeyInfo>");
    if (comCertificado)
        s += QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>");
    return s + QStringLiteral("</KeyInfo></Signature>");
}

// For <infNFe Id="NFe35"> the result is NFe35. A missing attribute gives an empty text, while an
// attribute whose quotes cannot be found raises.
QString ExtraiURI(const QString& xml, const QString& elemento, const QString& atributoId)
{
    const QString atributo = atributoId.isEmpty() ? QStringLiteral("Id") : atributoId;
    qsizetype inicio = elemento.isEmpty() ? -1 : xml.indexOf(QLatin1Char('<') + elemento);
    // An element that is not given or not found does not end the search: the first such attribute
    // anywhere in the text is then taken.
    if (inicio < 0)
        inicio = 0;
    const qsizetype p = xml.indexOf(atributo + QLatin1Char('='), inicio);
    if (p < 0)
        return {};
    const qsizetype a = xml.indexOf(QLatin1Char('"'), p + 2);
    if (a < 0)
        throw EZEDiDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const qsizetype b = xml.indexOf(QLatin1Char('"'), a + 1);
    if (b < 0)
        throw EZEDiDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return xml.mid(a + 1, b - a - 1);
}

// Cuts one group out of a larger XML text and puts the XML declaration, when there is one, in
// front of it. When the group is not found or is not closed the result is empty, without the
// declaration.
QString ObterDFeXML(const QString& xml, const QString& grupo, const QString& ns)
{
    QString declaracao;
    const qsizetype d = xml.indexOf(QStringLiteral("<?"));
    if (d >= 0) {
        const qsizetype f = xml.indexOf(QStringLiteral("?>"), d);
        if (f >= 0)
            declaracao = xml.mid(d, f + 2 - d);
    }
    QString resultado;
    // When the opening tag goes straight on to xmlns the piece is copied unchanged, so its own
    // namespace and attributes are kept and ns is not used.
    const qsizetype comNs = xml.indexOf(QLatin1Char('<') + grupo + QStringLiteral(" xmlns"));
    if (comNs >= 0) {
        const QString fim = QStringLiteral("</") + grupo + QLatin1Char('>');
        const qsizetype f = xml.indexOf(fim, comNs);
        if (f >= 0)
            resultado = xml.mid(comNs, f + fim.size() - comNs);
    } else {
        // Otherwise the tag is matched in any case and with any prefix, and the group is written
        // again with a new opening tag that carries only ns; other attributes of the old tag are
        // lost.
        const QRegularExpression abre(
            QStringLiteral("<(?:[\\w.-]+:)?%1(?:\\s[^>]*)?>").arg(QRegularExpression::escape(grupo)),
            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = abre.match(xml);
        if (m.hasMatch()) {
            const QRegularExpression fecha(
                QStringLiteral("</(?:[\\w.-]+:)?%1>").arg(QRegularExpression::escape(grupo)),
                QRegularExpression::CaseInsensitiveOption);
            // The search starts after the opening tag, so a closing tag that stands earlier in the
            // text is not taken as the end.
            const QRegularExpressionMatch mf = fecha.match(xml, m.capturedEnd());
            if (mf.hasMatch()) {
                const QString conteudo = xml.mid(m.capturedEnd(), mf.capturedStart() - m.capturedEnd());
                if (!conteudo.isEmpty())
                    resultado = QLatin1Char('<') + grupo + QStringLiteral(" xmlns=\"") + ns +
                                QStringLiteral("\">") + conteudo + QStringLiteral("</") + grupo +
                                QLatin1Char('>');
            }
        }
    }
    return resultado.isEmpty() ? QString() : declaracao + resultado;
}

// The order of the two texts is part of the result: the CSRT comes first and the key second. The
// 20 raw bytes of the SHA-1, not their hexadecimal form, go to Base64 and give 28 characters.
QString CalcularHashCSRT(const QString& csrt, const QString& chave)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((csrt + chave).toUtf8(), QCryptographicHash::Sha1).toBase64());
}

// Numbers of one or two digits are filled to three: "7" gives "007" and "12" gives "012". Anything
// longer or not made of digits is only trimmed, which also happens when ajustar is false.
QString ExecutarAjusteTagNro(bool ajustar, const QString& numero)
{
    const QString n = numero.trimmed();
    if (ajustar && ApenasDigitos(n)) {
        if (n.size() == 1)
            return QStringLiteral("00") + n;
        if (n.size() == 2)
            return QLatin1Char('0') + n;
    }
    return n;
}
