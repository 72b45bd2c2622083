/*
 * Turns the replies of the supported scale models into kilograms or a negative status code. Small
 * helpers cut fields by position or marker and convert the text, and one interpretation function
 * per reply layout combines them; some also record the variant, the divisor or the bare frame on
 * the protocol object. Models that need their own reading order add hooks that use the port
 * directly and store the result in UltimoPesoLido. CriarDescricoes ties requests, modes,
 * interpretations and hooks to the model ordinals, and DescricaoDoModelo hands out the entries,
 * which TZEDiBALClass then follows.
 */
#include "devices/device_log.h"
#include "devices/port_serial.h"
#include "devices/prazo.h"
#include "devices/scale.h"
#include "platform/sql/clock.h"

#include <QDateTime>
#include <cmath>
#include <optional>

namespace {

constexpr char SOH = 1, STX = 2, ETX = 3, EOT = 4, ENQ = 5, TAB = 9, LF = 10, CR = 13;

// Positions count from 1, as the protocol sheets write them.
char Car(const QByteArray& r, qsizetype pos)
{
    // A position outside the reply gives '\0', so a layout test on a short reply fails instead of
    // reading past its end.
    return pos >= 1 && pos <= r.size() ? r[pos - 1] : '\0';
}

QByteArray Copia(const QByteArray& r, qsizetype pos, qsizetype n)
{
    // A start below 1 moves to 1 without shortening the count: Copia("ABCDEF", 0, 3) is "ABC".
    // Callers work out counts from marker positions, and a missing marker can make one negative;
    // that gives an empty text.
    if (pos < 1)
        pos = 1;
    if (n <= 0 || pos > r.size())
        return {};
    return r.mid(pos - 1, n);
}

// 1-based position of `sub` at or after `de`, 0 when absent.
qsizetype Pos(const QByteArray& r, const QByteArray& sub, qsizetype de = 1)
{
    // The start is held at 1 or more because indexOf takes a negative offset as counted from the
    // end.
    const qsizetype i = r.indexOf(sub, std::max<qsizetype>(de, 1) - 1);
    return i < 0 ? 0 : i + 1;
}
qsizetype Pos(const QByteArray& r, char c, qsizetype de = 1)
{
    return Pos(r, QByteArray(1, c), de);
}
qsizetype UltimaPos(const QByteArray& r, const QByteArray& sub)
{
    const qsizetype i = r.lastIndexOf(sub);
    return i < 0 ? 0 : i + 1;
}
qsizetype UltimaPos(const QByteArray& r, char c)
{
    return UltimaPos(r, QByteArray(1, c));
}

// The text between position `de` (excluded) and the first `fim` after it, or the end.
QByteArray AteOMarcador(const QByteArray& r, qsizetype de, char fim)
{
    // A 1-based position is also the 0-based offset of the next character. With STX at 1, "01250"
    // at 2 to 6 and ETX at 7, de = 1 gives mid(1, 5), the five digits. Passing 0 starts at the
    // first character, and passing the marker's position minus one keeps the marker in the result.
    const qsizetype p = Pos(r, fim, de + 1);
    return p ? r.mid(de, p - de - 1) : r.mid(de);
}

// Every "." and "," read as the decimal separator.
QByteArray UnificarSeparadores(QByteArray t)
{
    t.replace('.', ',');
    return t;
}

std::optional<double> Decimal(const QByteArray& texto)
{
    QByteArray t = texto.trimmed();
    // Either separator may mark the decimals, but not both at once: "1.234,5" becomes "1.234.5",
    // which does not parse.
    t.replace(',', '.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d) || t.isEmpty())
        return std::nullopt;
    return d;
}

std::optional<qint64> Inteiro(const QByteArray& texto)
{
    bool ok = false;
    // A separator, a letter or a value too large for 64 bits makes this fail, and the caller then
    // tries its status letters.
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A reading that is not a number tells the scale's state by its first letter.
double StatusDaLetra(const QByteArray& texto, const char* letras, double outro)
{
    const QByteArray t = texto.trimmed();
    const char c = t.isEmpty() ? '\0' : t[0];
    // strchr also finds the terminating zero of letras, so an empty text has to be ruled out
    // first. A letter counts only if the protocol lists it in letras; otherwise the caller's
    // fallback is returned.
    if (c && std::strchr(letras, c))
        switch (c) {
        case 'I':
            return -1;
        case 'N':
            return -2;
        case 'S':
            return -10;
        case 'C':
            return -11;
        case 'E':
            return -12;
        default:
            break;
        }
    return outro;
}

// The conversion most protocols share: an integer is a count of the divisor's fractions of a
// kilogram (grams by default), a text with a separator is kilograms.
double ConversaoPadrao(const QByteArray& texto, int divisor, const char* letras = "INS", double outro = 0)
{
    // With divisor 1000, "01250" gives 1.25 and so does "1.250"; with divisor 100 the first gives
    // 12.5 and the second is unchanged. "IIIII" fails as a number and becomes -1 through its first
    // letter.
    const QByteArray t = UnificarSeparadores(texto).trimmed();
    if (!t.contains(',')) {
        if (const auto n = Inteiro(t))
            return double(*n) / divisor;
    } else if (const auto d = Decimal(t)) {
        return *d;
    }
    return StatusDaLetra(t, letras, outro);
}

// The integer rule alone: without a separator a count of thousandths (or the divisor's
// fractions), with one kilograms; nothing when it is not a number.
std::optional<double> RegraInteira(const QByteArray& texto, int divisor)
{
    const QByteArray t = UnificarSeparadores(texto).trimmed();
    // Unlike ConversaoPadrao this leaves failure to the caller, which has its own state characters
    // to look at.
    if (t.contains(','))
        return Decimal(t);
    if (const auto n = Inteiro(t))
        return double(*n) / divisor;
    return std::nullopt;
}

// Separators unified, always read as kilograms.
double SoSeparadores(const QByteArray& texto, const char* letras = "INS", double outro = 0)
{
    // No divisor is applied: "1250" is 1250 kg here, where ConversaoPadrao would give 1.25.
    if (const auto d = Decimal(UnificarSeparadores(texto)))
        return *d;
    return StatusDaLetra(texto, letras, outro);
}

// ---- the interpretations -------------------------------------------------------------------

double InterpretarGenerica(TZEDiBALClass& b, const QByteArray& r)
{
    if (r.isEmpty() || (b.PosIni == 0 && b.PosFim == 0))
        return 0;
    // PosFim is used as a character count, not as an end position: PosIni 3 and PosFim 6 take
    // characters 3 to 8. With both at zero no field is defined and the result is 0.
    return ConversaoPadrao(Copia(r, b.PosIni, b.PosFim).trimmed(), 1000);
}

// Filizola and Magna: up to 10 characters the standard conversion, longer the first six as
// grams with a separator.
double ConversaoFilizola(const QByteArray& t, const char* letras, double (*falha)(const QByteArray&))
{
    if (t.size() <= 10) {
        const QByteArray u = UnificarSeparadores(t).trimmed();
        if (!u.contains(',')) {
            if (const auto n = Inteiro(u))
                return double(*n) / 1000;
        } else if (const auto d = Decimal(u)) {
            return *d;
        }
        // When falha is given it replaces the letter lookup, so letras has no effect.
        return falha ? falha(u) : StatusDaLetra(u, letras, 0);
    }
    // A long text such as "001250004990" is cut to "001250" and divided by 1000, giving 1.25;
    // whatever follows the sixth character is ignored.
    if (const auto d = Decimal(UnificarSeparadores(t.left(6))))
        return *d / 1000;
    return falha ? falha(t) : StatusDaLetra(t, letras, 0);
}

double InterpretarFilizola(TZEDiBALClass&, const QByteArray& r)
{
    // Zero when there is no STX, so the text then starts at the first character. The end is the
    // first ETX after that point, or else the first CR, or else the end of the reply.
    const qsizetype stx = Pos(r, STX);
    const qsizetype inicio = stx;
    qsizetype fim = Pos(r, ETX, inicio + 1);
    if (!fim)
        fim = Pos(r, CR, inicio + 1);
    const QByteArray t = (fim ? r.mid(inicio, fim - inicio - 1) : r.mid(inicio)).trimmed();
    if (t.isEmpty())
        return 0;
    return ConversaoFilizola(t, "INS", nullptr);
}

double InterpretarToledo(TZEDiBALClass& b, const QByteArray& r)
{
    if (r.isEmpty())
        return 0;
    // Several frames may have piled up in the reply; most layouts below are measured from the last
    // STX, and P03 from the first.
    const qsizetype p = UltimaPos(r, STX);
    QByteArray w;
    const qsizetype primeiroStx = Pos(r, STX);
    const qsizetype crAposPrimeiro = primeiroStx ? Pos(r, CR, primeiroStx + 1) : 0;
    // The order of these tests decides the layout, since one reply can satisfy more than one of
    // them. The most specific comes first: "02" right after the STX and an ETX exactly 60
    // characters after it.
    if (Copia(r, p + 1, 2) == "02" && Car(r, p + 60) == ETX) {
        b.Variante = QStringLiteral("Protocolo Eth");
        b.UltimaResposta = AteOMarcador(r, p - 1, ETX);
        w = Copia(r, p + 6, 6);
    } else if (Car(r, p + 21) == CR) {
        b.Variante = QStringLiteral("Protocolo A");
        // Bit 3 of this character selects hundredths: '8' (0x38) has it, '0' (0x30) does not.
        // "001250" then gives 12.5 instead of 1.25. The divisor is stored on the object, where the
        // conversion below picks it up.
        if (uchar(Car(r, 9)) & 0x08)
            b.Divisor = 100;
        w = Copia(r, p + 2, 6);
    } else if (Pos(r, ETX, p + 1)) {
        b.Variante = QStringLiteral("Protocolo B");
        w = AteOMarcador(r, p, ETX);
    } else if ((r.startsWith(STX) && Car(r, 17) == CR) ||
               (primeiroStx && crAposPrimeiro == primeiroStx + 16) ||
               (primeiroStx && !crAposPrimeiro && r.size() == primeiroStx + 15)) {
        b.Variante = QStringLiteral("Protocolo P03");
        // The frame keeps its STX as character 1, so the flag byte is character 2 and the weight
        // is characters 5 to 10.
        const QByteArray quadro = AteOMarcador(r, primeiroStx - 1, CR);
        if (uchar(Car(quadro, 2)) & 0x08)
            b.Divisor = 100;
        w = Copia(quadro, 5, 6);
    } else {
        // The variant is renamed only if a CR closes the text; otherwise the name from an earlier
        // reading stays.
        if (Pos(r, CR, p + 1))
            b.Variante = QStringLiteral("Protocolo C");
        w = AteOMarcador(r, p, CR).trimmed();
        w.replace("kg", "");
    }
    w = w.trimmed();
    w.replace("+III,III", "IIIII");
    w.replace("-III,III", "NNNNN");
    w.replace("+SSS,SSS", "SSSSS");
    // The sign goes: a negative weight is told by the scale's status, not by the figure.
    w.replace("+", "");
    w.replace("-", "");
    if (w.isEmpty())
        return 0;
    // C and E are accepted here as well, giving -11 and -12.
    return ConversaoPadrao(w, b.Divisor, "INSCE");
}

double InterpretarToledo2090(TZEDiBALClass&, const QByteArray& r)
{
    // All line endings become a single "\n" so that the second line can be picked by index; a
    // reply without a second line gives -9.
    QByteArray texto = r;
    texto.replace("\r\n", "\n");
    texto.replace('\r', '\n');
    const QList<QByteArray> linhas = texto.split('\n');
    if (linhas.size() < 2)
        return -9;
    const QByteArray& linha = linhas[1];
    // The STX may be the first or second character, and the line has to be 16 or 17 characters
    // long.
    if ((Car(linha, 1) != STX && Car(linha, 2) != STX) || (linha.size() != 16 && linha.size() != 17))
        return -9;
    const QByteArray w = UnificarSeparadores(Copia(linha, 5, 7)).trimmed();
    std::optional<double> peso;
    if (!w.contains(',')) {
        if (const auto n = Inteiro(w))
            peso = double(*n) / (linha.size() == 16 ? 1000 : 100);
    } else {
        peso = Decimal(w);
    }
    if (!peso)
        return -9;
    switch (QChar::toLower(uchar(Car(linha, 3)))) {
    case 'r':
        return -*peso;
    case 's':
        return -10;
    default:
        return *peso;
    }
}

double InterpretarToledo2180(TZEDiBALClass&, const QByteArray& r)
{
    // The weight is the six characters after the first backtick, read as kilograms with no
    // divisor.
    const qsizetype crase = Pos(r, '`');
    const QByteArray t = crase ? Copia(r, crase + 1, 6) : QByteArray("I");
    const auto d = Decimal(UnificarSeparadores(t));
    return d ? *d : 0;
}

// Reads a number of CR-terminated lines; when the last readings compared disagree the weight
// is still moving.
void LerLinhasEstaveis(TZEDiBALClass& b, int timeOut, int linhas, bool mensagemNaFalha)
{
    b.UltimoPesoLido = 0;
    b.UltimaResposta.clear();
    try {
        // linhas has to be at least 3, because the last three readings are compared; the callers
        // pass 5 and 4. Earlier lines are read, logged and kept in the reply but have no say in
        // the result.
        QList<double> leituras;
        QList<QByteArray> respostas;
        for (int i = 0; i < linhas; ++i) {
            const QByteArray linha = b.Device->LeString(timeOut, 0, QByteArray(1, CR));
            respostas << linha;
            b.GravarLog(" - " + QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss:zzz")) +
                        " RX <- " + TraduzirControles(linha));
            leituras << b.InterpretarResposta(linha);
        }
        b.UltimaResposta = respostas.join(CR);
        const int n = int(leituras.size());
        b.UltimoPesoLido =
            (leituras[n - 3] != leituras[n - 2] || leituras[n - 2] != leituras[n - 1]) ? -1 : leituras[n - 1];
    } catch (const std::exception& e) {
        // One failed line discards the whole series, even if earlier lines were good.
        b.UltimoPesoLido = -9;
        // For such callers the error text takes the place of the reply, so it reaches the closing
        // log line and OnLePeso.
        if (mensagemNaFalha)
            b.UltimaResposta = QByteArray(e.what());
    }
    b.RegistrarFechamento(b.UltimaResposta);
}

void LerRespostaToledo2180(TZEDiBALClass& b, int timeOut)
{
    LerLinhasEstaveis(b, timeOut, 5, false);
}
void LerRespostaLucasTec(TZEDiBALClass& b, int timeOut)
{
    LerLinhasEstaveis(b, timeOut, 4, true);
}

QByteArray TextoUrano(const QByteArray& r)
{
    qsizetype p = Pos(r, ':');
    if (!p)
        p = Pos(r, "N0");
    // The word PESO with a blank two places before it marks a reading still in motion; the "I"
    // becomes -1 in the conversion.
    const qsizetype peso = Pos(r, "PESO");
    if (peso > 2 && Car(r, peso - 2) == ' ')
        return "I";
    if (Car(r, p + 1) == '-')
        return "N";
    const qsizetype g = Pos(r, 'g');
    // The weight starts two places after the marker and ends two places before the first g,
    // leaving out the k. In ": 1,250kg" the marker is at 1 and g at 9, so five characters from
    // position 3 give "1,250". Without a g the count is negative and the text is empty.
    return Copia(r, p + 2, g - 2 - (p + 2) + 1).trimmed();
}

double InterpretarUrano(TZEDiBALClass&, const QByteArray& r)
{
    const QByteArray t = TextoUrano(r);
    if (t.isEmpty())
        return 0;
    return ConversaoPadrao(t, 1000, "IN");
}

// The number just before a marker ("kg L"): the last blank-separated word before it.
double ValorAntes(const QByteArray& texto, const QByteArray& marcador)
{
    // The search ignores case. In "T 0,100 kg T 1,250 kg L" the text before "kg L" ends in
    // "1,250", which gives 1.25. A missing marker or a word that is not a number gives 0.
    const qsizetype i = texto.toLower().indexOf(marcador.toLower());
    if (i < 0)
        return 0;
    const QList<QByteArray> palavras = texto.left(i).simplified().split(' ');
    const double v = ConversaoPadrao(palavras.isEmpty() ? QByteArray() : palavras.last(), 1000, "", 0);
    return v;
}

double InterpretarLucasTec(TZEDiBALClass&, const QByteArray& r)
{
    const qsizetype stx = Pos(r, STX);
    QByteArray t = r.mid(stx);
    if (!t.contains("kg B "))
        t = "I";
    if (t.size() < 2)
        return 0;
    const double liquido = ValorAntes(t, "kg L");
    const double tara = ValorAntes(t, "kg T");
    const double bruto = ValorAntes(t, "kg B");
    // A tare above the gross weight means a negative net. Otherwise the net figure is used when it
    // is above zero, and the gross figure when the net is zero or absent.
    if (tara > bruto)
        return -2;
    return liquido > 0 ? liquido : bruto;
}

double FalhaMagna(const QByteArray& t)
{
    // Takes the place of the letter table for this model: N means negative, and any other
    // unreadable text counts as 0.
    return t.startsWith('N') ? -2 : 0;
}

double InterpretarMagna(TZEDiBALClass&, const QByteArray& r)
{
    // Starts at the last TAB. The weight is then what lies between the first blank and the k: in
    // TAB, blank, "1,250kg" the blank is at 2 and k at 8, so six characters give " 1,250" before
    // trimming.
    const QByteArray a = Copia(r, UltimaPos(r, TAB), UltimaPos(r, CR) - 1);
    const qsizetype branco = Pos(a, ' ');
    const qsizetype k = Pos(a, 'k');
    const QByteArray t =
        (k ? Copia(a, branco, k - branco) : a.mid(std::max<qsizetype>(branco, 1) - 1)).trimmed();
    if (t.isEmpty())
        return 0;
    return ConversaoFilizola(t, "", FalhaMagna);
}

double InterpretarDigitron(TZEDiBALClass&, const QByteArray& r)
{
    if (r.isEmpty())
        return -9;
    QByteArray t = r.left(10);
    if (t.startsWith(STX))
        t.remove(0, 1);
    const qsizetype etx = t.indexOf(ETX);
    if (etx >= 0)
        t.truncate(etx);
    if (t.isEmpty())
        return -9;
    // This protocol counts hundredths, so "00125" is 1.25. Text that is neither a number nor a
    // known letter gives -9, not the usual 0.
    return ConversaoPadrao(t, 100, "INS", -9);
}

double InterpretarMagellan(TZEDiBALClass& b, const QByteArray& r)
{
    QByteArray t;
    // Replies of more than 20 characters have a fixed layout: the weight in positions 3 to 8 and a
    // flag byte at 9 whose bit 3 selects hundredths. Shorter ones carry the text between STX and
    // ETX, or up to the CR if there is no ETX.
    if (r.size() > 20) {
        t = Copia(r, 3, 6).trimmed();
        if (uchar(Car(r, 9)) & 0x08)
            b.Divisor = 100;
    } else {
        const qsizetype stx = Pos(r, STX);
        t = Pos(r, ETX) ? AteOMarcador(r, stx, ETX) : AteOMarcador(r, stx, CR);
    }
    if (t.isEmpty())
        return 0;
    return ConversaoPadrao(t, b.Divisor);
}

double InterpretarUranoPOP(TZEDiBALClass&, const QByteArray& r)
{
    QByteArray t;
    if (const qsizetype p = Pos(r, "PESO L:")) {
        // In "PESO L: 1,250kg" the colon is at 7 and g at 15, so five characters from position 9
        // give "1,250". The 16-character window keeps the search from reaching a later g in the
        // reply.
        const QByteArray s = Copia(r, p, 16);
        const qsizetype dp = Pos(s, ':');
        const qsizetype g = Pos(s, 'g');
        t = Copia(s, dp + 2, g - 2 - (dp + 2) + 1);
    } else if (Pos(r, "TARA:")) {
        t.clear();
    } else if (const qsizetype kg = Pos(r, "kg")) {
        // Six characters that stop one short of the character before "kg", which leaves room for a
        // blank: in " 1,250 kg" they are " 1,250".
        t = Copia(r, kg - 7, 6);
    }
    t = t.trimmed();
    if (t.isEmpty())
        return 0;
    return ConversaoPadrao(t, 1000, "IN");
}

double LePesoUranoPOP(TZEDiBALClass& b, int timeOut)
{
    b.UltimoPesoLido = -1;
    b.PedirPeso();
    // This model gets 600 ms between request and read instead of the usual 200, and is asked once.
    Clock::pause(600);
    b.LerResposta(timeOut);
    return b.UltimoPesoLido;
}

double InterpretarLider(TZEDiBALClass&, const QByteArray& r)
{
    const QByteArray minusculo = r.toLower();
    // A frame ends in E (stable) or I (unstable) followed by STX. The last E frame is looked for
    // first, so a stable weight wins even over a later unstable frame.
    qsizetype fim = minusculo.lastIndexOf(QByteArray("e") + STX);
    if (fim < 0)
        fim = minusculo.lastIndexOf(QByteArray("i") + STX);
    if (fim < 0)
        return 0;
    // The search runs backwards from the closing letter to the SOH that opened this frame; without
    // one the text starts at the beginning of the reply.
    const qsizetype inicio = std::max<qsizetype>(r.lastIndexOf(SOH, fim), 0);
    QByteArray quadro = r.mid(inicio, fim + 2 - inicio);
    if (quadro.startsWith(SOH))
        quadro.remove(0, 1);
    if (quadro.endsWith(STX))
        quadro.chop(1);
    // Padding blanks become zeros so that the number parses: "  1.25E" turns into "001,25E", loses
    // its letter and gives 1.25.
    quadro.replace(' ', '0');
    quadro = UnificarSeparadores(quadro);
    if (quadro.isEmpty())
        return 0;
    const char ultimo = char(QChar::toUpper(uchar(quadro.back())));
    quadro.chop(1);
    if (ultimo == 'I')
        return -1;
    if (ultimo != 'E')
        return 0;
    const auto d = Decimal(quadro);
    return d ? *d : 0;
}

QByteArray TextoRinnert(const QByteArray& r)
{
    const qsizetype mais = Pos(r, '+');
    // The seven characters after the first plus sign, or the whole reply when there is none.
    QByteArray t = mais ? Copia(r, mais + 1, 7) : r;
    return t;
}

double InterpretarRinnert(TZEDiBALClass&, const QByteArray& r)
{
    QByteArray t = TextoRinnert(r);
    if (t.endsWith(ETX))
        t.chop(1);
    if (t.trimmed().isEmpty())
        return 0;
    return SoSeparadores(t);
}

double InterpretarMuller(TZEDiBALClass&, const QByteArray& r)
{
    QByteArray t = TextoRinnert(r);
    // An ETX at the end vouches for the field as it stands. Without it just the digits are kept,
    // so a text with none becomes empty and gives 0 rather than a status.
    if (t.endsWith(ETX)) {
        t.chop(1);
    } else {
        QByteArray digitos;
        for (const char c : t)
            if (c >= '0' && c <= '9')
                digitos += c;
        t = digitos;
    }
    if (t.trimmed().isEmpty())
        return 0;
    return SoSeparadores(t);
}

double InterpretarSaturno(TZEDiBALClass&, const QByteArray& r)
{
    QByteArray t = r.trimmed();
    // Bytes 176 to 185 are the digits with the high bit set; 181, for example, becomes '5'.
    for (char& c : t)
        if (uchar(c) >= 176 && uchar(c) <= 185)
            c = char('0' + (uchar(c) - 176));
    // Line ends may also arrive spelled out in brackets, so both forms are removed.
    t.replace("[CR]", "");
    t.replace("[LF]", "");
    t.replace(char(CR), QByteArray());
    t.replace(char(LF), QByteArray());
    if (t.isEmpty())
        return 0;
    // Upper case first, so that a small e or o also ends the number. The text is cut at the first
    // E, else at the first O, else after nine characters.
    t = t.toUpper();
    qsizetype corte = t.indexOf('E');
    if (corte < 0)
        corte = t.indexOf('O');
    t = corte >= 0 ? t.left(corte) : t.left(9);
    if (t.isEmpty())
        return 0;
    // The system's own number format: the comma is the decimal separator.
    if (!t.contains('.'))
        if (const auto d = Decimal(t))
            return *d;
    return StatusDaLetra(t, "INS", 0);
}

double InterpretarAFTS(TZEDiBALClass&, const QByteArray& r)
{
    QByteArray t = Copia(r.left(10), 2, 7).trimmed();
    // The digits arrive last one first: "052.100" reversed is "001.250", which gives 1.25.
    std::reverse(t.begin(), t.end());
    return SoSeparadores(t);
}

// Libratek reads what the scale sends, until a weight comes or the time is up.
void LerRespostaLibratek(TZEDiBALClass& b, int timeOut)
{
    b.UltimoPesoLido = 0;
    b.UltimaResposta.clear();
    QByteArray w;
    try {
        const QByteArray r = b.Device->LeString(timeOut, 0, {});
        b.UltimaResposta = r;
        b.GravarLog("- " + QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss:zzz")) + " RX <- " +
                    TraduzirControles(r));
        // PosFim is again a count, and PosIni 7 with PosFim 9 takes positions 7 to 15.
        w = UnificarSeparadores(Copia(r, b.PosIni, b.PosFim).trimmed());
        const QByteArray inicio = r.left(2);
        // ST is a stable weight, and -9 if its figure cannot be read. OL is an overload, or a
        // negative weight when position 7 is a minus, and US is unstable. Any other start leaves
        // the 0 set above.
        if (inicio == "ST") {
            const auto d = Decimal(w);
            b.UltimoPesoLido = d ? *d : -9;
        } else if (inicio == "OL") {
            b.UltimoPesoLido = Car(r, 7) == '-' ? -2 : -10;
        } else if (inicio == "US") {
            b.UltimoPesoLido = -1;
        }
    } catch (const std::exception&) {
        b.UltimoPesoLido = -9;
    }
    // The closing log line shows the cut weight field, not the whole reply.
    b.RegistrarFechamento(w);
}

double LePesoLibratek(TZEDiBALClass& b, int timeOut)
{
    const Prazo prazo(timeOut);
    do
        b.LerResposta(std::max(1, prazo.restante()));
    while (b.UltimoPesoLido <= 0 && !prazo.vencido());
    return b.UltimoPesoLido;
}

double InterpretarMicheletti(TZEDiBALClass&, const QByteArray& r)
{
    // Positions 4 to 10 hold kilograms; whatever does not parse gives 0, with no status code.
    const auto d = Decimal(UnificarSeparadores(Copia(r.left(10), 4, 7).trimmed()));
    return d ? *d : 0;
}

double InterpretarAlfa(TZEDiBALClass&, const QByteArray& r)
{
    const QByteArray t = UnificarSeparadores(Copia(r.left(10), 5, 6));
    if (t.trimmed().isEmpty())
        return 0;
    if (!t.contains(',')) {
        // Without a separator the digits are gathered, dropping blanks and letters, and count
        // hundredths: "001250" is 12.5.
        QByteArray digitos;
        for (const char c : t)
            if (c >= '0' && c <= '9')
                digitos += c;
        if (const auto n = Inteiro(digitos))
            return double(*n) / 100;
    } else if (const auto d = Decimal(t)) {
        return *d;
    }
    // The status letter is taken from the start of the whole reply, not from the weight field.
    return StatusDaLetra(r, "INS", 0);
}

double InterpretarToledo9091(TZEDiBALClass&, const QByteArray& r)
{
    if (r.isEmpty() || !r.contains(STX))
        return -9;
    // A blank at position 4 moves the field one place to the right. The whole number is returned
    // undivided.
    const QByteArray t = Car(r, 4) != ' ' ? Copia(r, 4, 6) : Copia(r, 5, 6);
    const auto n = Inteiro(t);
    return n ? double(*n) : 0;
}

double WeightechCampo(const QByteArray& r, int tamanho, int inicio, int fim)
{
    const qsizetype lf = Pos(r, LF);
    // The position of the LF is also the offset of the character after it, so the frame begins
    // there. It has to have exactly the expected length, else the result is 0, and a leading 1
    // marks an unstable weight.
    const QByteArray quadro = lf ? r.mid(lf, tamanho) : r;
    if (quadro.size() != tamanho)
        return 0;
    if (quadro.startsWith('1'))
        return -1;
    // Both ends are included: positions 19 to 25 make seven characters.
    const auto d = Decimal(UnificarSeparadores(Copia(quadro, inicio, fim - inicio + 1)));
    return d ? *d : 0;
}

double InterpretarWT1000(TZEDiBALClass&, const QByteArray& r)
{
    return WeightechCampo(r, 25, 19, 25);
}
double InterpretarWT3000(TZEDiBALClass&, const QByteArray& r)
{
    return WeightechCampo(r, 16, 8, 14);
}

double InterpretarMarel(TZEDiBALClass& b, const QByteArray& r)
{
    if (r.isEmpty())
        return -9;
    const qsizetype p = UltimaPos(r, STX);
    // The stored reply is cut to start at the last STX; without one it stays whole.
    b.UltimaResposta = r.mid(std::max<qsizetype>(p, 1) - 1);
    const QByteArray w = UnificarSeparadores(Copia(r, p + 14, 9).trimmed());
    if (!w.contains(',')) {
        // A whole number is kilograms here and is not divided.
        if (const auto n = Inteiro(w))
            return double(*n);
    } else if (const auto d = Decimal(w)) {
        return *d;
    }
    return StatusDaLetra(w, "INS", -9);
}

double InterpretarToledo2090N(TZEDiBALClass& b, const QByteArray& r)
{
    const qsizetype f = Pos(r, STX);
    b.UltimaResposta = AteOMarcador(r, std::max<qsizetype>(f, 1) - 1, ETX);
    // With the STX at 1 the weight is in positions 5 to 10 and the tare in 11 to 16.
    const QByteArray w = Copia(r, f + 4, 6).trimmed();
    const QByteArray t = Copia(r, f + 10, 6).trimmed();
    if (w.isEmpty())
        return 0;
    // The weight field may carry the scale's own marks (unstable, negative, overload) instead of
    // a figure: they are read as such, never as an empty pan.
    const double peso = ConversaoPadrao(w, 1000);
    const auto tara = Decimal(UnificarSeparadores(t));
    if (!tara)
        return 0;
    // The meaning of the status letter depends on the tare. Without a tare x is unstable, r
    // negative and s overload; with one, y is unstable and s gives 0.
    const char c = char(QChar::toLower(uchar(Car(r, 3))));
    if (*tara <= 0) {
        if (c == 'x')
            return -1;
        if (c == 'r')
            return -2;
        if (c == 's')
            return -10;
    } else {
        if (c == 'y')
            return -1;
        if (c == 's')
            return 0;
    }
    return peso;
}

double InterpretarToledoBCS21(TZEDiBALClass&, const QByteArray& r)
{
    if (r.isEmpty())
        return 0;
    const QByteArray t = UnificarSeparadores(AteOMarcador(r, UltimaPos(r, STX), CR).trimmed());
    const QByteArray inicio = t.left(2).toUpper();
    // The first two characters give the state. "S+" is stable and positive, with the figure in the
    // next eight characters; "S-" is negative, and D with either sign is still moving. Any other
    // start gives 0.
    if (inicio == "S+") {
        const auto d = Decimal(Copia(t, 3, 8));
        return d ? *d : -9;
    }
    if (inicio == "S-")
        return -2;
    if (inicio == "D+" || inicio == "D-")
        return -1;
    return 0;
}

// The frame after the STX up to the CR (all of the reply up to its first CR without an STX).
QByteArray QuadroAposStx(const QByteArray& r, qsizetype& stx)
{
    // The position is handed back as well, because Precision and Lenke use it to place their
    // weight field.
    stx = Pos(r, STX);
    return AteOMarcador(r, stx, CR);
}

double InterpretarPrecision(TZEDiBALClass&, const QByteArray& r)
{
    qsizetype stx = 0;
    const QByteArray quadro = QuadroAposStx(r, stx);
    // With the STX at position 1 the frame's first character is the status and the weight is in
    // positions 3 to 8.
    QByteArray w = Copia(quadro, stx + 2, 6).trimmed();
    const char status = char(QChar::toUpper(uchar(Car(quadro, 1))));
    if (status && std::strchr("HILMT", status))
        w.prepend('-');
    if (w.isEmpty())
        return 0;
    const auto n = RegraInteira(w, 1000);
    // The figure has to be readable before the status letter is looked at, so an unreadable field
    // gives 0 whatever the state.
    if (!n)
        return 0;
    switch (status) {
    case 'G':
    case 'F':
        return 0;
    case 'A':
    case '@':
        return -1;
    case 'H':
    case 'T':
    case 'M':
    case 'L':
    case 'I':
        return -2;
    default:
        return *n;
    }
}

double InterpretarDigitronUL(TZEDiBALClass&, const QByteArray& r)
{
    if (r.isEmpty())
        return -9;
    QByteArray t = r.left(8);
    // Each mark is tried once in this order, so "DE00125" loses both letters and gives 1.25.
    for (const char c : {'D', 'E', 'F', '@'})
        if (t.startsWith(c))
            t.remove(0, 1);
    if (t.isEmpty())
        return -9;
    return ConversaoPadrao(t, 100, "INS", -9);
}

double InterpretarLibratekWT3000IR(TZEDiBALClass& b, const QByteArray& r)
{
    const QByteArray inicio = r.left(2);
    if (inicio == "ST") {
        // Of the first 19 characters, positions 8 to 15 hold the weight in kilograms.
        const auto d = Decimal(UnificarSeparadores(Copia(r.left(19), 8, 8).trimmed()));
        return d ? *d : -9;
    }
    if (inicio == "OL")
        return Car(b.UltimaResposta, 7) == '-' ? -2 : -10;
    if (inicio == "US")
        return -1;
    return -9;
}

double InterpretarWT27R(TZEDiBALClass&, const QByteArray& resposta)
{
    if (resposta.isEmpty())
        return 0;
    // Trimmed first, because the positions below count from the first visible character.
    const QByteArray r = resposta.trimmed();
    if (r.startsWith('I'))
        return -1;
    if (Car(r, 9) == '-')
        return -2;
    QByteArray w = Copia(r, 10, 6).trimmed();
    if (w.size() != 6)
        return 0;
    // Six nines mark an overload and have to be caught before they are read as a number.
    if (w == "999999")
        return -10;
    int divisor = 1;
    // Without a separator the unit at positions 4 and 5 decides: "001250" is 1250 with "kg" and
    // 1.25 with any other unit.
    if (!w.contains('.') && !w.contains(','))
        divisor = Copia(r, 4, 2).trimmed().toLower() == "kg" ? 1 : 1000;
    const auto d = Decimal(UnificarSeparadores(w));
    return d ? *d / divisor : 0;
}

double InterpretarCapital(TZEDiBALClass&, const QByteArray& r)
{
    const qsizetype e = UltimaPos(r, 'E');
    const qsizetype cr = Pos(r, CR, e + 1);
    // The two characters before the CR are the unit.
    const QByteArray t = (cr ? r.mid(e, cr - e - 3) : r.mid(e)).trimmed();
    if (t.isEmpty())
        return 0;
    const auto d = Decimal(UnificarSeparadores(t));
    return d ? *d : 0;
}

double InterpretarLenke(TZEDiBALClass&, const QByteArray& r)
{
    qsizetype stx = 0;
    const QByteArray quadro = QuadroAposStx(r, stx);
    // The weight fills the first eight characters of the frame, with or without an STX, since
    // Copia raises a start of 0 to 1. The two characters after it hold the state.
    QByteArray w = Copia(quadro, stx, 8).trimmed();
    if (quadro.contains("MN"))
        w.prepend('-');
    if (w.isEmpty())
        return 0;
    // Thousandths without a separator, kilograms with one. As in Precision, an unreadable figure
    // gives 0 before the state is looked at.
    const auto n = RegraInteira(w, 1000);
    if (!n)
        return 0;
    const QByteArray estado = Copia(quadro, 9, 2).toUpper();
    if (estado == "MP")
        return -1;
    if (estado == "MN")
        return -2;
    return *n;
}

double InterpretarWeighTRU(TZEDiBALClass&, const QByteArray& r)
{
    const auto d = Decimal(UnificarSeparadores(r));
    return d ? *d : 0;
}

// The scale's answer comes within 200 ms of the request and is read whole: first what arrives
// in that time, then everything else waiting. (A count kept in one byte, as some drivers keep
// it, would cut a reply longer than 255 bytes and leave a wrong weight.)
void LerRespostaWeighTRU(TZEDiBALClass& b, int)
{
    b.UltimoPesoLido = 0;
    b.UltimaResposta.clear();
    try {
        QByteArray r = b.Device->LeString(200, 0, {});
        if (const int esperando = b.Device->BytesParaLer(); esperando > 0)
            r += b.Device->LeString(1000, esperando, {});
        // The brackets around the answer would keep the number from parsing.
        r.replace("[", "");
        r.replace("]", "");
        b.UltimaResposta = r;
        b.GravarLog(" - " + QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss:zzz")) +
                    " RX <- " + TraduzirControles(r));
        // An empty answer is a failed reading, and a leading U marks an unstable weight; neither
        // reaches the interpretation.
        if (r.trimmed().isEmpty())
            b.UltimoPesoLido = -9;
        else if (r.trimmed().startsWith('U'))
            b.UltimoPesoLido = -1;
        else
            b.UltimoPesoLido = b.InterpretarResposta(r);
    } catch (const std::exception&) {
        b.UltimoPesoLido = -9;
        b.RegistrarFechamento(b.UltimaResposta);
    }
}

double InterpretarSiciliano(TZEDiBALClass& b, const QByteArray& r)
{
    if (r.isEmpty())
        return 0;
    const qsizetype stx = Pos(r, STX);
    const qsizetype etx = Pos(r, ETX, stx + 1);
    QByteArray t;
    // An IP09 frame has its ETX 14 characters after the STX, or no ETX and a reply that ends 13
    // characters after it. Everything else is read as IP10.
    if ((r.startsWith(STX) && Car(r, 15) == ETX) || (stx && etx == stx + 14) ||
        (stx && !etx && r.size() == stx + 13)) {
        b.Variante = QStringLiteral("Protocolo IP09");
        const QByteArray quadro = etx ? r.mid(stx - 1, etx - stx + 1) : r.mid(stx - 1);
        // A minus at position 5 becomes "N", which SoSeparadores turns into -2; otherwise
        // positions 6 to 11 are kilograms.
        t = Car(quadro, 5) == '-' ? QByteArray("N") : Copia(quadro, 6, 6);
    } else {
        b.Variante = QStringLiteral("Protocolo IP10");
        const QByteArray quadro =
            etx ? r.mid(std::max<qsizetype>(stx, 1) - 1, etx - std::max<qsizetype>(stx, 1) + 1)
                : r.mid(std::max<qsizetype>(stx, 1) - 1);
        if (quadro.size() > 1) {
            const auto tara = Decimal(UnificarSeparadores(Copia(quadro, 16, 6)));
            const auto bruto = Decimal(UnificarSeparadores(Copia(quadro, 5, 6)));
            // LerRespostaPadrao turns this exception into -9, but a direct call of
            // InterpretarResposta passes it on to the caller.
            if (!tara || !bruto)
                throw DeviceError(QStringLiteral("Leitura inválida"));
            if (*tara > *bruto || Car(quadro, 4) == '-')
                t = "N";
            else
                t = QByteArray::number(*bruto - *tara > 0 ? *bruto - *tara : *bruto, 'f', 3);
        }
    }
    return SoSeparadores(t);
}

// Trentin reads straight from the serial line, which it needs.
void LerRespostaTrentin(TZEDiBALClass& b, int timeOut)
{
    b.UltimoPesoLido = 0;
    b.UltimaResposta.clear();
    try {
        TZEDiDeviceSerial* serial = b.Device->Serial();
        // Thrown for the catch below, so a missing or closed serial port gives -9 like a failed
        // read.
        if (!b.Device->EhPortaSerial() || !serial || !serial->Aberta())
            throw DeviceError(QStringLiteral("Porta serial não está aberta"));
        const QByteArray resposta = serial->RecvPacket(timeOut);
        b.UltimaResposta = resposta;
        b.UltimoPesoLido = b.InterpretarResposta(resposta);
    } catch (const std::exception&) {
        b.UltimoPesoLido = -9;
    }
}

double LePesoTrentin(TZEDiBALClass& b, int timeOut)
{
    // The request goes out as a raw byte after a purge, bypassing PedirPeso. If the line is not
    // open nothing is sent, and LerResposta reports -9.
    if (TZEDiDeviceSerial* serial = b.Device->Serial();
        serial && serial->Aberta() && b.Device->EhPortaSerial()) {
        try {
            serial->Purge();
            serial->EnviaByte(ENQ);
        } catch (const std::exception&) {
            // the read below finds nothing and reports it
        }
    }
    Clock::pause(200);
    b.LerResposta(timeOut);
    return b.UltimoPesoLido;
}

double InterpretarTrentin(TZEDiBALClass& b, const QByteArray& r)
{
    QByteArray t;
    if (const qsizetype stx = Pos(r, STX)) {
        b.Variante = QStringLiteral("Protocolo Condec");
        // The frame keeps its STX as character 1, so the weight is characters 3 to 9.
        t = Copia(AteOMarcador(r, stx - 1, CR), 3, 7);
    } else {
        const qsizetype cr = Pos(r, CR);
        // Six characters have to fit before the CR, so it can be no earlier than position 7; in
        // "001250" plus CR they are positions 1 to 6.
        if (cr >= 7) {
            for (const char c : Copia(r, cr - 6, 6))
                if (c >= '0' && c <= '9')
                    t += c;
        } else {
            t = "0";
        }
    }
    t = t.trimmed();
    if (t.isEmpty())
        return 0;
    const QByteArray u = UnificarSeparadores(t);
    if (!u.contains(',')) {
        if (const auto n = Inteiro(u))
            return double(*n) / b.Divisor;
    } else if (const auto d = Decimal(u)) {
        return *d;
    }
    const QByteArray alinhado = t.size() >= 3 ? t : QByteArray(3 - t.size(), ' ') + t;
    if (alinhado.startsWith('M'))
        return -11;
    if (alinhado.startsWith('O'))
        return -10;
    return 0;
}

// The 19-character reply of the Fm1, Fm2 and Fm9 formats ("ST,GS,+ 001.250 kg").
double InterpretarFormatoFm1Fm2Fm9(TZEDiBALClass& b, const QByteArray& resposta)
{
    QByteArray r = resposta.trimmed();
    // Of several lines the last is used. The reply is trimmed beforehand, otherwise a closing line
    // feed would leave an empty last line.
    if (resposta.size() > 18 && r.contains(LF))
        r = r.mid(r.lastIndexOf(LF) + 1).trimmed();
    r = r.left(19);
    const QByteArray estado = r.left(2).toUpper();
    const QByteArray tipo = Copia(r, 4, 2).toUpper();
    const char sinal = Car(r, 7);
    // All parts of the layout have to match (length, state, type and sign), so a cut or shifted
    // reply gives -9 instead of a wrong weight.
    if (r.size() != 19 || (estado != "ST" && estado != "US" && estado != "OL") ||
        (tipo != "GS" && tipo != "NT" && tipo != "TR") || (sinal != '+' && sinal != '-'))
        return -9;
    double peso = 0;
    if (estado == "ST") {
        const auto d = Decimal(UnificarSeparadores(Copia(r, 8, 8)).trimmed());
        peso = d ? *d : 0;
    } else if (estado == "US") {
        peso = -1;
    } else {
        peso = sinal == '-' ? -2 : -10;
    }
    // Stored here too, so even a direct call of InterpretarResposta changes the last weight.
    b.UltimoPesoLido = peso;
    return peso;
}

using M = ModoLeituraBalanca;
const QByteArray PedidoENQ(1, ENQ);

// Fills what the models have in common; hooks, flags and positions keep their defaults until
// CriarDescricoes changes them on the entry.
DescricaoBalanca Descrever(const char* classe, const char* nome, QByteArray pedido, M modo,
                           double (*interpretar)(TZEDiBALClass&, const QByteArray&))
{
    DescricaoBalanca d;
    d.classe = classe;
    d.nomeModelo = nome;
    d.pedido = std::move(pedido);
    d.modo = modo;
    d.interpretar = interpretar;
    return d;
}

std::vector<DescricaoBalanca> CriarDescricoes()
{
    // Sized by the last ordinal of the enumeration. A model added after it needs a new bound here,
    // and an ordinal without an entry would send no request and read 0.
    std::vector<DescricaoBalanca> t(size_t(balWeightechWT3000IR_ABS) + 1);
    const auto generica =
        Descrever("TZEDiBALClass", "Generica", PedidoENQ, M::EsperaComPedido, InterpretarGenerica);
    t[balNenhum] = generica;
    t[balGenerica] = generica;
    t[balFilizola] =
        Descrever("TZEDiBALFilizola", "Filizola", PedidoENQ, M::EsperaComPedido, InterpretarFilizola);
    t[balToledo] = Descrever("TZEDiBALToledo", "Toledo", PedidoENQ, M::Unica, InterpretarToledo);
    t[balToledo].registrarVariante = true;
    t[balToledo2090] =
        Descrever("TZEDiBALToledo2090", "Toledo 2090", PedidoENQ, M::Unica, InterpretarToledo2090);
    // Input already waiting is kept for this model when the request is sent.
    t[balToledo2090].limparAntes = false;
    t[balToledo2180] =
        Descrever("TZEDiBALToledo2180", "Toledo 2180", PedidoENQ, M::Unica, InterpretarToledo2180);
    t[balToledo2180].lerResposta = LerRespostaToledo2180;
    t[balUrano] = Descrever("TZEDiBALUrano", "Urano", PedidoENQ, M::EsperaComPedido, InterpretarUrano);
    t[balLucasTec] = Descrever("TZEDiBALLucasTec", "LucasTec", PedidoENQ, M::Unica, InterpretarLucasTec);
    t[balLucasTec].lerResposta = LerRespostaLucasTec;
    t[balMagna] = Descrever("TZEDiBALMagna", "Magna", "P", M::Unica, InterpretarMagna);
    t[balDigitron] = Descrever("TZEDiBALDigitron", "Digitron", PedidoENQ, M::Unica, InterpretarDigitron);
    t[balMagellan] = Descrever("TZEDiBALMagellan", "Magellan", "W", M::Unica, InterpretarMagellan);
    t[balUranoPOP] = Descrever("TZEDiBALUranoPOP", "Urano", PedidoENQ, M::Propria, InterpretarUranoPOP);
    t[balUranoPOP].lePeso = LePesoUranoPOP;
    // With an empty request PedirPeso does nothing; the scale sends unasked and AguardarPeso just
    // listens.
    t[balLider] = Descrever("TZEDiBALLider", "Lider", {}, M::EsperaPassiva, InterpretarLider);
    t[balRinnert] =
        Descrever("TZEDiBALRinnert", "Rinnert", PedidoENQ, M::EsperaComPedido, InterpretarRinnert);
    t[balMuller] = Descrever("TZEDiBALMuller", "Muller", PedidoENQ, M::EsperaComPedido, InterpretarMuller);
    t[balSaturno] = Descrever("TZEDiBALSaturno", "Saturno", PedidoENQ, M::Unica, InterpretarSaturno);
    t[balAFTS] = Descrever("TZEDiBALAFTS", "AFTS", PedidoENQ, M::Unica, InterpretarAFTS);
    // No interpretation is needed because the read hook sets the weight itself;
    // InterpretarResposta called directly gives 0.
    t[balLibratek] = Descrever("TZEDiBALLibratek", "Libratek", {}, M::Propria, nullptr);
    t[balLibratek].lerResposta = LerRespostaLibratek;
    t[balLibratek].lePeso = LePesoLibratek;
    t[balLibratek].posIni = 7;
    t[balLibratek].posFim = 9;
    t[balMicheletti] =
        Descrever("TZEDiBALMicheletti", "Micheletti", PedidoENQ, M::Unica, InterpretarMicheletti);
    t[balAlfa] = Descrever("TZEDiBALAlfa", "Alfa", PedidoENQ, M::Unica, InterpretarAlfa);
    t[balToledo9091_8530_8540] = Descrever("TZEDiBALToledo9091_8530_8540", "Toledo 9091 8530 8540", PedidoENQ,
                                           M::Unica, InterpretarToledo9091);
    t[balWeightechWT1000] = Descrever("TZEDiBALWeightechWT1000", "Weightech WT1000", PedidoENQ,
                                      M::EsperaComPedido, InterpretarWT1000);
    t[balMarelCG62XL] =
        Descrever("TZEDiBALMarelCG62XL", "Marel", PedidoENQ, M::EsperaComPedido, InterpretarMarel);
    t[balWeightechWT3000_ABS] = Descrever("TZEDiBALWeightechWT3000_ABS", "Weightech WT3000_ABS", PedidoENQ,
                                          M::EsperaComPedido, InterpretarWT3000);
    t[balToledo2090N] =
        Descrever("TZEDiBALToledo2090N", "Toledo 2090N", PedidoENQ, M::Unica, InterpretarToledo2090N);
    t[balToledoBCS21] =
        Descrever("TZEDiBALToledoBCS21", "Toledo BCS21", PedidoENQ, M::Unica, InterpretarToledoBCS21);
    // The single-read mode still applies: nothing is sent, and after the pause whatever the scale
    // has sent is read.
    t[balPrecision] = Descrever("TZEDiBALPrecision", "Precision", {}, M::Unica, InterpretarPrecision);
    t[balDigitron_UL] =
        Descrever("TZEDiBALDigitron_UL", "Digitron_UL", PedidoENQ, M::Unica, InterpretarDigitronUL);
    t[balLibratekWT3000IR] = Descrever("TZEDiBALLibratekWT3000IR", "Libratek WT3000IR", PedidoENQ, M::Unica,
                                       InterpretarLibratekWT3000IR);
    // Copies the finished entry, read hook included, so it has to come after the 2180 lines above.
    t[balToledoTi420] = t[balToledo2180];
    t[balToledoTi420].classe = "TZEDiBALToledoTi420";
    t[balToledoTi420].nomeModelo = "Toledo Ti420";
    t[balWeightechWT27R_ETH] =
        Descrever("TZEDibalWeightechWT27R_ETH", "WeightechWT27R_ETH", PedidoENQ, M::Unica, InterpretarWT27R);
    t[balCapital] = Descrever("TZEDiBALCapital", "Capital", PedidoENQ, M::Unica, InterpretarCapital);
    t[balMarte] = Descrever("TZEDiBALMarte", "Marte", PedidoENQ, M::Unica, InterpretarGenerica);
    // PedirPeso purges the input again after the ENQ, then sends this, so the reply that gets read
    // belongs to the second request.
    t[balMarte].pedidoSeguinte = "D05";
    t[balLenkeLK2500] = Descrever("TZEDiBALLenkeLK2500", "Lenke LK2500", {}, M::Unica, InterpretarLenke);
    t[balWeighTRUTest] =
        Descrever("TZEDiBALWeighTRUTest", "Weigh TRU-Test", "{RW}", M::EsperaComPedido, InterpretarWeighTRU);
    t[balWeighTRUTest].registrarPedido = false;
    t[balWeighTRUTest].lerResposta = LerRespostaWeighTRU;
    t[balUranoUDC] = t[balUrano];
    t[balUranoUDC].classe = "TZEDiBALUranoUDC";
    t[balUranoUDC].nomeModelo = "UranoUDC";
    // Same reading and interpretation as the Urano entry copied above; just the request byte
    // differs.
    t[balUranoUDC].pedido = QByteArray(1, EOT);
    t[balSiciliano] = Descrever("TZEDiBALSiciliano", "Siciliano", PedidoENQ, M::Unica, InterpretarSiciliano);
    t[balSiciliano].registrarVariante = true;
    t[balTrentin] = Descrever("TZEDiBALTrentin", "Trentin", PedidoENQ, M::Propria, InterpretarTrentin);
    t[balTrentin].lerResposta = LerRespostaTrentin;
    t[balTrentin].lePeso = LePesoTrentin;
    t[balWeightechWT3000IR_ABS] = Descrever("TZEDiBALWeightechWT3000IR_ABS", "Weightech WT3000IR_ABS",
                                            PedidoENQ, M::Unica, InterpretarFormatoFm1Fm2Fm9);
    return t;
}

} // namespace

const DescricaoBalanca& DescricaoDoModelo(TZEDiBALModelo modelo)
{
    // Built once, on the first call, and kept until the program ends. TZEDiBALClass stores a
    // reference to its entry, so the table must not be rebuilt or resized.
    static const std::vector<DescricaoBalanca> descricoes = CriarDescricoes();
    const size_t i = size_t(modelo);
    // An ordinal out of range, such as a stored value that no longer exists, falls back to the
    // generic entry; a negative one becomes a huge size_t and ends up there too.
    return i < descricoes.size() ? descricoes[i] : descricoes[balNenhum];
}
