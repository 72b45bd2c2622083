/*
 * Describes one bank to a shared boleto engine, mostly as data: tables of record positions with
 * small functions that fill or read them, code tables, and a few rules. The last function gathers
 * all of it into one static description. On the way out, a field function takes the beneficiary,
 * title and bank from a Contexto and adds its text to the record. The printed number, the
 * remittance fields and the free field get the title's check digit from one weighted sum, so they
 * agree. Per-title preparation comes before the records: CNAB 400 reads an interest letter it
 * stores on the title, CNAB 240 a number it stores in the context. On the way back, readers cut
 * fixed positions from a line into the title or beneficiary, and the occurrence type is set before
 * the reasons that depend on it.
 */
#include "boleto/banks/bancos.h"

#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QFileInfo>
#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>

// Bank 748, Sicredi: the nosso número joins the year (or the bank's two characters), a generation
// byte and a five-digit sequence, with a módulo-11 digit over branch, branch code and beneficiary
// code; the free field carries its own digit. CNAB 400 with the optional records 2, 5E, 6, 7 and 8
// (two forms of detail by the beneficiary's modality), CNAB 240 with P, Q, R and, with a PIX key,
// Y-04.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// Decided from the beneficiary alone, so the answer is the same for all titles that share one. The
// emission field of the CNAB 400 detail asks coop::BancoEmiteBoleto about the title instead.
bool bancoEmiteSicredi(const TZEDiBancoClass& b)
{
    return b.Cedente().ResponEmissao == tbBancoEmite;
}

// A field's characters added straight to the end of the string the record's writer lends its
// adding sources; widths count from where the field started.
class TextoSicredi
{
public:
    // The start is taken here, so what the string already holds stays untouched and size() begins
    // at 0.
    explicit TextoSicredi(QString& saida) : saida_(saida), inicio_(saida.size()) {}
    // The view must not point into the destination string itself: opening room at its end may move
    // its characters.
    TextoSicredi& operator+=(QStringView v)
    {
        std::copy_n(v.data(), v.size(), AbrirNoFim(saida_, v.size()));
        return *this;
    }
    TextoSicredi& operator+=(QChar ch)
    {
        *AbrirNoFim(saida_, 1) = ch;
        return *this;
    }
    // The text as RemoverAcentos gives it.
    void semAcentos(const QString& v) { AcrescentarSemAcentos(saida_, v); }
    // What was added from inicio at its width: its first characters, or filled with blanks.
    void largura(qsizetype inicio, qsizetype n)
    {
        // The start passed in counts from the field, not from the whole string. For a field that
        // begins at offset 334, largura(25, 2) puts the end at 334 + 25 + 2 = 361; longer text is
        // cut there and shorter text is filled with blanks up to it.
        const qsizetype fim = inicio_ + inicio + n;
        if (saida_.size() > fim)
            CortarEm(saida_, fim);
        else if (const qsizetype falta = fim - saida_.size(); falta > 0)
            std::fill_n(AbrirNoFim(saida_, falta), falta, QLatin1Char(' '));
    }
    // Counts this field's characters only, so it can be passed to largura as the start of the next
    // part.
    qsizetype size() const { return saida_.size() - inicio_; }

private:
    // Borrowed, not owned: the string has to outlive this object, which its users ensure by
    // creating it inside the field's function.
    QString& saida_;
    qsizetype inicio_;
};

// The two-digit code the beneficiary keeps in the branch digit; a code with a letter counts as 00.
QString codigoPostoSicredi(const TZEDiCedente& c)
{
    // One unaccented letter anywhere decides the result, before any digit is looked at: "A3" gives
    // "00", not "03".
    for (const QChar ch : c.AgenciaDigito)
        if ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
            (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')))
            return QStringLiteral("00");
    // Other characters are dropped before padding, so "7" gives "07" and an empty field gives
    // "00". valorDigitoSicredi applies the same rule without building the string; the two have to
    // change together, or the free field and the title's digit would stand for different branch
    // codes.
    return PadEsquerda(SomenteDigitos(c.AgenciaDigito), 2, QLatin1Char('0'));
}

// The year of a date in two digits, as DataTexto writes the picture "yy", added to texto.
template <typename Texto> void acrescentarAnoSicredi(Texto& texto, const QDate& data)
{
    // The year stays 0 for an invalid date, which then comes out as "00" instead of leaving the
    // field two characters short.
    int ano = 0, mes = 0, dia = 0;
    if (data.isValid())
        DiaMesAno(data, ano, mes, dia);
    // The arithmetic further down holds for years 1 to 9999; a valid date outside that range is
    // left to DataTexto.
    if (data.isValid() && (ano < 1 || ano > 9999)) {
        const QString yy = DataTexto(data, QStringLiteral("yy"));
        texto.append(yy.constData(), yy.size());
        return;
    }
    // For 2024 the first character is 2024 % 100 / 10 = 2 and the second is 2024 % 10 = 4, giving
    // "24".
    const QChar digitos[] = {QChar(char16_t(u'0' + ano % 100 / 10)), QChar(char16_t(u'0' + ano % 10))};
    texto.append(digitos, 2);
}

// The weighted sum of regras::Modulo11Padrao over a text read from its right end a part at a
// time, with no text of the parts joined: weights 2 to 9, each character counting as its code
// less 48 as the calculator counts it.
struct SomaModulo11Sicredi
{
    // Running total of one number, so each calculation needs a fresh object.
    int soma = 0;
    // Weight the next character will take. It carries over from part to part, which is why parts
    // have to be given from the last to the first.
    int peso = 2;

    void somar(QChar ch)
    {
        // Characters that are not digits count too: "A" has code 65 and counts as 17, while a
        // blank has code 32 and counts as -16.
        soma += (ch.unicode() - u'0') * peso;
        // After 9 the weight goes back to 2, so the ninth character from the right weighs the same
        // as the first.
        peso = peso == 9 ? 2 : peso + 1;
    }
    void somar(QStringView parte)
    {
        // Walks from the right end because the weights are counted from there. An empty part
        // changes neither the sum nor the weight.
        for (qsizetype i = parte.size() - 1; i >= 0; --i)
            somar(parte[i]);
    }
    void zeros(qsizetype n)
    {
        // A zero adds nothing to the sum but still uses up a weight. Skipping it would shift the
        // weight of whatever stands to its left. A count of zero or less does nothing.
        for (; n > 0; --n)
            peso = peso == 9 ? 2 : peso + 1;
    }
    // 11 less the remainder, 0 for a remainder of 0 or 1.
    int digito() const
    {
        // A sum of 235 leaves 235 % 11 = 4 and gives 7. With digits alone the result is 0 to 9.
        // Characters below "0" can make the sum negative, and then the remainder is negative as
        // well: -1 gives 12. That is why the callers also handle a result of two digits.
        const int resto = soma % 11;
        return resto == 0 || resto == 1 ? 0 : 11 - resto;
    }
};

// The digit with the year's two characters already written (acrescentarAnoSicredi).
int valorDigitoSicredi(TZEDiBancoClass& b, TZEDiTitulo& t, QStringView ano)
{
    // Worked through: branch 1234, branch code 05, beneficiary 54321, year 24, generation 2 and
    // number 00007 are weighed from the right. The number adds 14, the generation byte 14, the
    // year 32 + 18, the beneficiary 70, the branch code 35 and the branch 52. The sum is 235, the
    // remainder 4 and the digit 7.
    const TZEDiCedente& c = b.Cedente();
    // The digit's text is the branch, the branch code (codigoPostoSicredi), the beneficiary in
    // five, the year and generation byte (or the bank's three characters of a slip it issues) and
    // the number's last five; its parts are weighed from the last one.
    SomaModulo11Sicredi s;
    // Kept in a local so that the view taken from it on the next line has text to point at.
    const QString nosso = t.NossoNumero();
    // Expects the sequence in its five places already. A shorter one is taken as it is, with no
    // zeros put in front, and the weights of all the parts to its left would move.
    s.somar(QStringView(nosso).right(5));
    s.somar(t.CodigoGeracao);
    // With a three-character code from the bank, the two characters that stand for the year are
    // already in the code weighed just above, so weighing the year as well would count that place
    // twice. In this case the argument is ignored and may be empty.
    if (!(bancoEmiteSicredi(b) && t.CodigoGeracao.size() == 3))
        s.somar(ano);
    // The beneficiary's first five characters, zeros on the left of fewer.
    const QStringView cedente = QStringView(c.CodigoCedente).left(5);
    // A code of "123" weighs 3, 2 and 1 and then passes over two weights, as "00123" would.
    s.somar(cedente);
    s.zeros(5 - cedente.size());
    // The branch code: "00" with a letter, else its first two digits, zeros on the left of fewer.
    bool letra = false;
    // Room for two characters, which the count in the loop keeps from being overrun.
    QChar posto[2];
    qsizetype digitos = 0;
    // The loop goes on after two digits have been found, because a letter further along still
    // turns the whole code into "00".
    for (const QChar ch : c.AgenciaDigito) {
        letra = letra || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'));
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9') && digitos < 2)
            posto[digitos++] = ch;
    }
    // Two zeros add nothing, yet they move the weight on by two before the branch is weighed.
    if (letra) {
        s.zeros(2);
    } else {
        s.somar(QStringView(posto, digitos));
        s.zeros(2 - digitos);
    }
    // The branch comes last because it is the leftmost part. It is weighed as stored, with no
    // padding, so its length does not affect the other parts.
    s.somar(c.Agencia());
    return s.digito();
}

// Works out the year for callers that do not have it at hand; acrescentarNnSicredi calls the other
// form so that the year it has just written is not computed twice.
int valorDigitoSicredi(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    QVarLengthArray<QChar, 8> ano;
    // The same condition as in the other form: the year is left empty exactly when it would not be
    // read.
    if (!(bancoEmiteSicredi(b) && t.CodigoGeracao.size() == 3))
        acrescentarAnoSicredi(ano, t.DataDocumento);
    return valorDigitoSicredi(b, t, QStringView(ano.data(), ano.size()));
}

QString digitoSicredi(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const int digito = valorDigitoSicredi(b, t);
    // A result above 9 is written whole with both its digits, as acrescentarNnSicredi also does.
    return digito <= 9 ? ZerosEsquerda(digito, 1) : QString::number(digito);
}

QString nossoNumeroImpressoSicredi(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Only the last five characters are printed, the same five that the digit is weighed over.
    const QString seq = Ultimos(t.NossoNumero(), 5);
    // "yy/G" (or the bank's "XX/G"), the sequence, "-" and the digit, joined in one string.
    QString r;
    r.reserve(24);
    if (bancoEmiteSicredi(b)) {
        // A blank number or "00000" means the bank has not numbered the title yet, so nothing is
        // printed. This test applies only when the bank issues the slip; otherwise a number of
        // zeros is printed like any other.
        const QString n = t.NossoNumero().trimmed();
        if (n.isEmpty() || n == QLatin1String("00000"))
            return {};
        // The three characters split into two before the slash and one after it. With any other
        // length the code is taken as the generation byte alone and the year form further down is
        // used, even for a slip the bank issues.
        if (t.CodigoGeracao.size() == 3) {
            r += QStringView(t.CodigoGeracao).left(2);
            r += QLatin1Char('/');
            r += QStringView(t.CodigoGeracao).mid(2);
            r += seq;
            r += QLatin1Char('-');
            r += digitoSicredi(b, t);
            return r;
        }
    }
    // With 2024, generation 2 and number 00007 for branch 1234, branch code 05 and beneficiary
    // 54321, this gives "24/200007-7".
    acrescentarAnoSicredi(r, t.DataDocumento);
    r += QLatin1Char('/');
    r += t.CodigoGeracao;
    r += seq;
    r += QLatin1Char('-');
    r += digitoSicredi(b, t);
    return r;
}

// The digits of the printed nosso número added to saida; none for a slip the bank issues before
// it has numbered the title (the remittance then writes zeros for the bank to number it).
void acrescentarNnSicredi(TZEDiBancoClass& b, TZEDiTitulo& t, QString& saida)
{
    // The digits of each part of the printed number, one after the other, without the printed
    // string itself.
    const QString nosso = t.NossoNumero();
    // Views into the local string, which has to stay alive until the end of the function.
    const QStringView seq = QStringView(nosso).right(5);
    // Keeps the digits of a part and drops the rest: "A1" adds "1". Room for the whole part is
    // opened first and the unused end is cut off afterwards, so no temporary string is built.
    const auto digitosDe = [&saida](QStringView parte) {
        const qsizetype antes = saida.size();
        QChar* q = AbrirNoFim(saida, parte.size());
        qsizetype k = 0;
        for (const QChar ch : parte)
            if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
                q[k++] = ch;
        CortarEm(saida, antes + k);
    };
    // The year is passed in so that the digit is calculated over the same characters that were
    // written.
    const auto comDigito = [&](QStringView ano) {
        // The digit is a number of one or two digits (its text has no other character).
        const int digito = valorDigitoSicredi(b, t, ano);
        // Writes the tens only when there are any, matching the text digitoSicredi gives.
        if (digito > 9)
            *AbrirNoFim(saida, 1) = QChar(char16_t(u'0' + digito / 10));
        *AbrirNoFim(saida, 1) = QChar(char16_t(u'0' + digito % 10));
    };
    if (bancoEmiteSicredi(b)) {
        // The same two tests as in nossoNumeroImpressoSicredi. Returning here leaves the
        // destination exactly as it came, which callers such as the free field notice as an empty
        // result.
        const QString n = nosso.trimmed();
        if (n.isEmpty() || n == QLatin1String("00000"))
            return;
        if (t.CodigoGeracao.size() == 3) {
            digitosDe(t.CodigoGeracao);
            digitosDe(seq);
            // No year is needed: under this condition the calculation does not read it.
            comDigito({});
            return;
        }
    }
    QVarLengthArray<QChar, 8> ano;
    // The parts add up to nine digits: year 24, generation 2, number 00007 and digit 7 give
    // "242000077". That fills positions 48 to 56 of the CNAB 400 detail and 3 to 11 of the free
    // field.
    acrescentarAnoSicredi(ano, t.DataDocumento);
    digitosDe(QStringView(ano.data(), ano.size()));
    digitosDe(t.CodigoGeracao);
    digitosDe(seq);
    comDigito(QStringView(ano.data(), ano.size()));
}

QString nnSicredi(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Room for the usual number at once: its parts are added one after the other.
    QString r;
    r.reserve(24);
    acrescentarNnSicredi(b, t, r);
    return r;
}

// The same for a record's field.
void nnAcrescidoSicredi(const Contexto& c, QString& saida)
{
    acrescentarNnSicredi(c.banco, c.t(), saida);
}

// The seven parts fill all 24 positions. Modality 1, the number 242000077, branch 1234, branch
// code 05 and beneficiary 54321 give "112420000771234055432110".
constexpr LinhaLayout kCampoLivreSicrediL[] = {
    {1, 1, N, "Modalidade",
     [](const Contexto& c) {
         // Only the first character of the modality goes into the free field, and a blank modality
         // counts as "1", the same default tipoA uses for the form of the detail.
         const QString m = c.cedente.Modalidade.trimmed();
         return m.isEmpty() ? QStringLiteral("1") : m.left(1);
     }},
    {2, 2, N, "Fixo", "1"},
    {3, 11, N, "Nosso número",
     [](const Contexto& c) {
         // A bar code without the bank's number would carry another title's.
         const QString nn = nnSicredi(c.banco, c.t());
         // Zeros would be accepted in a remittance, where the bank then numbers the title, but a
         // bar code has to identify one title, so this stops with an error instead.
         if (nn.isEmpty())
             throw BoletoError(QStringLiteral("o banco ainda não deu o nosso número do título"));
         return nn;
     }},
    {12, 15, N, "Agência",
     [](const Contexto& c) { return coop::ExigirDigitos(c.cedente.Agencia(), "Agência"); }},
    {16, 17, N, "Posto", [](const Contexto& c) { return codigoPostoSicredi(c.cedente); }},
    {18, 22, N, "Código do cedente",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.CodigoCedente); }},
    {23, 24, N, "Fixo", "10"}};

// Positions 1 to 24 of the free field; the 25th is their módulo-11 digit.
const LayoutRegistro& campoLivreSicredi()
{
    // Built on the first call and shared afterwards, so it must not depend on any particular
    // beneficiary or title.
    static const LayoutRegistro l{
        .nome = QStringLiteral("Campo livre"), .tamanho = 24, .campos = Campos(kCampoLivreSicrediL)};
    return l;
}

QString campoLivreCompletoSicredi(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The digit is taken over the record as written, after the fields have been cut and filled to
    // their widths, so it always matches the 24 characters in front of it.
    const QString s = EscreverRegistro(campoLivreSicredi(), b.Contexto(&t));
    return s + CalcularDigito(regras::Modulo11Padrao(), s).texto;
}

// Months 10 to 12 are written "O", "N" and "D" in the file's name.
QString nomeArquivoSicredi(TZEDiBancoClass& b)
{
    const TZEDiBoleto& bol = b.Boleto();
    // A name given by the user is used as it stands, without the search for a free name made
    // below, so an existing file does not lead to another name here.
    if (!bol.NomeArqRemessa.isEmpty())
        return bol.DirArqRemessa + QLatin1Char('/') + bol.NomeArqRemessa;
    const QDate hoje = bol.Agora().date();
    // Indexed by the month less one: January reads "1" and October reads "O", which keeps the
    // month to one character.
    static const char* meses = "123456789OND";
    // For beneficiary 12345 on 5 October the base is "12345O05" inside the remittance folder.
    const QString base = bol.DirArqRemessa + QLatin1Char('/') +
                         PadEsquerda(b.Cedente().CodigoCedente, 5).left(5) +
                         QLatin1Char(meses[hoje.month() - 1]) + hoje.toString(QStringLiteral("dd"));
    QString nome = base + QStringLiteral(".crm");
    // The first file of the day gets ".crm" and the next ones ".rm1" to ".rm9", ".m10" to ".m99"
    // and ".100" to ".999", so the extension stays at three characters. Nothing is created here:
    // until the file is written, another call returns the same name.
    for (int n = 1; QFileInfo::exists(nome); ++n) {
        // Reached only when ".crm" and all 999 numbered names exist; a fourth digit would not fit
        // the extension.
        if (n > 999)
            throw EZEDiBoleto(QStringLiteral("Não há nome livre para o arquivo de remessa %1 na pasta %2.")
                                  .arg(base, bol.DirArqRemessa));
        nome = base +
               (n < 10    ? QStringLiteral(".rm")
                : n < 100 ? QStringLiteral(".m")
                          : QStringLiteral(".")) +
               QString::number(n);
    }
    return nome;
}

// ---- CNAB 400 -----------------------------------------------------------------------------

// The form A (the beneficiary's modality 1, or none that reads as a number) or C. Many fields of
// each title ask it and a file's titles share their beneficiary: the last modality read and its
// form are kept.
bool tipoA(const Contexto& c)
{
    // What the last reading found. The values set here matter only until the first one, since
    // nothing is compared before feito is true.
    struct Lido
    {
        QString modalidade;
        bool a = true;
        bool feito = false;
    };
    const QString& modalidade = c.cedente.Modalidade;
    // The usual modality is one ASCII character or none, read here as LerInteiro reads it: a digit
    // is its number, a blank or anything else no number (form A).
    if (modalidade.isEmpty())
        return true;
    // Of the single digits only "1" means form A; "3", like "0", gives form C, while a blank or a
    // letter gives form A. Keeping this path in step with LerInteiro matters, because longer texts
    // still go through it.
    if (modalidade.size() == 1 && modalidade.front().unicode() < 128) {
        const char16_t u = modalidade.front().unicode();
        return u < u'0' || u > u'9' || u == u'1';
    }
    // One copy for each thread, so titles written in parallel need no lock and do not overwrite
    // one another's reading.
    static thread_local Lido lido;
    // The kept copy shares the text it was made from while neither changes (a change detaches
    // it): the same characters at the same place are the same modality, with no comparison.
    const bool mesma =
        lido.feito && lido.modalidade.size() == modalidade.size() &&
        (lido.modalidade.constData() == modalidade.constData() || lido.modalidade == modalidade);
    if (!mesma) {
        // Text that is not a number counts as 1 and gives form A; "01" is also 1, while "03" gives
        // form C.
        lido.a = LerInteiro(modalidade.trimmed()).value_or(1) == 1;
        // The copy also holds on to the shared text, so its address cannot be taken by a different
        // modality while it is being compared.
        lido.modalidade = modalidade;
        lido.feito = true;
    }
    return lido.a;
}

QString tipoSicredi(const Contexto& c)
{
    return tipoA(c) ? QStringLiteral("A") : QStringLiteral("C");
}

// The kind's letter: "A" for any kind the bank does not name.
char16_t especieSicredi400(QStringView especie)
{
    // Two-letter kinds leave the third character as zero, and the comparison uses that zero to
    // tell the two lengths apart.
    static constexpr struct
    {
        char16_t sigla[4];
        char16_t letra;
    } kLetras[] = {{u"DMI", u'A'}, {u"DR", u'B'}, {u"NP", u'C'}, {u"NR", u'D'},  {u"NS", u'E'},
                   {u"RC", u'G'},  {u"LC", u'H'}, {u"ND", u'I'}, {u"DSI", u'J'}, {u"OS", u'K'}};
    const qsizetype n = especie.size();
    // Any other length is answered here, so the loop can read the second character, and the third
    // when there are three, without running past the end.
    if (n != 2 && n != 3)
        return u'A';
    // The length has to match as well as the letters: "DS" does not match "DSI" and falls to "A",
    // while "DSI" gives "J". Case matters, so "dr" also falls to "A".
    for (const auto& e : kLetras)
        if (e.sigla[0] == especie[0].unicode() && e.sigla[1] == especie[1].unicode() &&
            (n == 2 ? e.sigla[2] == u'\0' : e.sigla[2] != u'\0' && e.sigla[2] == especie[2].unicode()))
            return e.letra;
    return u'A';
}

// The interest letter: "A" an amount a day, "B" a monthly rate; a numeric code of the title is
// turned into its letter and stays on the title.
QString codigoMoraSicredi(const TZEDiTitulo& t)
{
    // A code typed on the title wins over its kind of interest. "A" and "B" give themselves back,
    // so running this again on a title already prepared changes nothing.
    const QString m = t.CodigoMora();
    if (m == QLatin1String("1") || m == QLatin1String("A"))
        return QStringLiteral("A");
    if (m == QLatin1String("2") || m == QLatin1String("B"))
        return QStringLiteral("B");
    // Reached for an empty code or one not recognised above, such as "0" or "3": a daily or
    // monthly rate gives "B" and any other kind "A".
    return t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjTaxaDiaria ? QStringLiteral("B")
                                                                                  : QStringLiteral("A");
}

Decimal moraDiaSicredi(const TZEDiTitulo& t)
{
    switch (t.CodigoMoraJuros) {
    case cjTaxaMensal:
    case cjValorMensal:
        // A month is taken as 30 days whether the value is an amount or a rate: 30.00 a month
        // becomes 1.00 a day and a rate of 3 becomes 0.10.
        return t.ValorMoraJuros / Decimal(30);
    case cjValorDia:
    case cjTaxaDiaria:
        return t.ValorMoraJuros;
    default:
        return {};
    }
}

Decimal percentualMultaSicredi(const TZEDiTitulo& t)
{
    // With the fixed form, PercentualMulta holds an amount of money and has to be turned into a
    // percentage: 4.00 on a title of 200.00 gives 2.
    if (!t.MultaValorFixo)
        return t.PercentualMulta;
    // Keeps the division below from meeting a title value of zero.
    if (!t.ValorDocumento().positivo())
        return {};
    return t.PercentualMulta / t.ValorDocumento() * Decimal(100);
}

// "06" and the days when the date is at least three days after the due date, else "0000".
QString prazoSicredi(const TZEDiTitulo& t, const QDate& data)
{
    // For a title due on the 10th, the 12th still gives "0000" and the 13th gives "0603". A
    // missing date on either side also gives "0000".
    if (!data.isValid() || !t.Vencimento().isValid() || data < t.Vencimento().addDays(3))
        return QStringLiteral("0000");
    const qint64 dias = DiasEntre(t.Vencimento(), data);
    // A third digit would push the four-character field out of shape, so the title is refused
    // rather than written with a shortened term.
    if (dias > 99)
        throw BoletoError(QStringLiteral("%1 dias não cabem em 2 posições").arg(dias));
    return QStringLiteral("06") + ZerosEsquerda(dias, 2);
}

QString comando400Sicredi(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    return b.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
}

// The beneficiary's number of the title (the document's when it has none). Every field of it is
// ten places wide, so the record cuts or fills it as padding it to ten would.
const QString& seuNumeroSicredi(const TZEDiTitulo& t)
{
    // Returns a reference to the title's own text, so it is valid only while the title lives and
    // that field is left unchanged.
    return t.SeuNumero.isEmpty() ? t.NumeroDocumento : t.SeuNumero;
}

void seuNumeroAcrescidoSicredi(const Contexto& c, QString& saida)
{
    saida += seuNumeroSicredi(c.t());
}

void prepararTitulo400Sicredi(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    // Field 19 of the detail writes the code straight from the title, so this has to run before
    // the record is written. The title keeps the letter afterwards.
    t.SetCodigoMora(codigoMoraSicredi(t));
}

// The letter of the field a command 31 changes; a blank for any other command.
QString alterado400Sicredi(const Contexto& c)
{
    // Complement 1 with command 31 gives "B". The answer is one character in either case, which
    // the emission field counts on to keep the characters after it in place.
    const TZEDiTitulo& t = c.t();
    return comando400Sicredi(c.banco, c.t()) == QLatin1String("31")
               ? c.banco.CodComplementoToDescricao(QString::number(t.OcorrenciaOriginal.Complemento))
               : QStringLiteral(" ");
}

QString digitosDocumento(const QString& documento)
{
    return SomenteDigitos(documento);
}

std::vector<Campo> enderecoA400Sicredi()
{
    // These are positions 275 to 394 of the detail, kept apart from its main table;
    // detalhe400Sicredi joins the two.
    return {{275, 314, A, "Endereço do sacado",
             [](const Contexto& c, QString& saida) {
                 const TZEDiSacado& s = c.t().Sacado;
                 // Street, number and district (and city and state in the form A), without accents.
                 TextoSicredi e(saida);
                 e.semAcentos(s.Logradouro);
                 // The commas are written even when a part is empty, so the parts keep their order
                 // in the text: form A gives street,number,district,city,state. Only 40 characters
                 // fit, so the end of a long address is lost.
                 e += QLatin1Char(',');
                 e.semAcentos(s.Numero);
                 e += QLatin1Char(',');
                 e.semAcentos(s.Bairro);
                 if (tipoA(c)) {
                     e += QLatin1Char(',');
                     e.semAcentos(s.Cidade);
                     e += QLatin1Char(',');
                     e.semAcentos(s.UF);
                 }
             }},
            {315, 325, N, "Zeros", "00000000000"},
            Campo::Brancos(326, 326),
            {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 394, A, "Sacador ou cidade", [](const Contexto& c, QString& saida) {
                 const TZEDiTitulo& t = c.t();
                 // Each part padded on the right with blanks to its width (its first characters
                 // when longer), as PadDireita writes it; without accents each character stays
                 // one, so the same first ones are kept.
                 TextoSicredi e(saida);
                 if (tipoA(c)) {
                     const TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
                     // Form A fills the 60 positions with 5 zeros, 14 for the document and 41 for
                     // the name.
                     e += QStringView(u"00000");
                     // A title without a guarantor gets 14 blanks here instead of zeros, and
                     // e.size() is 5 at this point, so the blanks start right after the zeros.
                     if (a.CNPJCPF.isEmpty())
                         e.largura(e.size(), 14);
                     else
                         e += PadEsquerda(digitosDocumento(a.CNPJCPF), 14, QLatin1Char('0'));
                     // The name ends the field: the record keeps its first 41 and fills the rest.
                     e.semAcentos(a.NomeAvalista);
                 } else {
                     e.semAcentos(t.Sacado.Cidade);
                     // Form C fills 25 for the city, 2 for the state and 5 zeros. Without this
                     // width a short city name would pull the state and the zeros to the left.
                     e.largura(0, 25);
                     e += QStringView(t.Sacado.UF).left(2);
                     e.largura(25, 2);
                     e += QStringView(u"00000");
                 }
             }}};
}

// Covers positions 1 to 274 and 395 to 400; the gap between them is filled by enderecoA400Sicredi.
// Form C leaves blank several fields that form A uses, among them the portfolio type, the
// acceptance and the two terms for protest and negativação.
constexpr LinhaLayout kDetalhe400SicrediL[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 2, A, "Tipo de cobrança", tipoSicredi},
    {3, 3, A, "Tipo de carteira",
     [](const Contexto& c) { return tipoA(c) ? QStringLiteral("A") : QString(); }},
    {4, 4, A, "Tipo de impressão",
     [](const Contexto& c) {
         return c.t().TipoImpressao == tiCarne ? QStringLiteral("B") : QStringLiteral("A");
     }},
    LinhaLayout::Brancos(5, 5),
    {6, 6, A, "PIX",
     [](const Contexto& c) { return coop::TemChavePix(c) ? QStringLiteral("H") : QString(); }},
    LinhaLayout::Brancos(7, 16),
    {17, 17, A, "Tipo de moeda", "A"},
    {18, 18, A, "Tipo de desconto",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto); }},
    {19, 19, A, "Tipo de juros",
     [](const Contexto& c, QString& saida) { saida += QStringView(c.t().CodigoMora()).trimmed(); }},
    LinhaLayout::Brancos(20, 47),
    {48, 56, N, "Nosso número", nnAcrescidoSicredi},
    {57, 74, A, "Emissão e alteração",
     [](const Contexto& c, QString& saida) {
         const TZEDiTitulo& t = c.t();
         // This letter lands on position 72 in both forms, because 15 characters come before it in
         // each: " B" and thirteen blanks, or six blanks, an eight-digit date and the altered
         // field's letter.
         const QLatin1Char emite(coop::BancoEmiteBoleto(t) ? 'S' : 'N');
         if (!tipoA(c)) {
             // " B", thirteen blanks and who issues.
             saida += QStringView(u" B             ");
             saida += emite;
             return;
         }
         // The bank prints unless the beneficiary issues the slips and this title is not marked
         // for the bank as well.
         const bool banco = c.cedente.ResponEmissao != tbCliEmite || coop::BancoEmiteBoleto(t);
         // Six blanks, today, the altered field's code, who issues, a blank and who prints.
         TextoSicredi e(saida);
         e += QStringView(u"      ");
         e += fonte::Hoje(c, QStringLiteral("yyyyMMdd"));
         e += alterado400Sicredi(c);
         e += emite;
         e += QLatin1Char(' ');
         e += banco ? QLatin1Char('A') : QLatin1Char('B');
     }},
    {75, 78, A, "Parcelas",
     [](const Contexto& c, QString& saida) {
         const TZEDiTitulo& t = c.t();
         const bool carne = t.TipoImpressao == tiCarne;
         // Checked for all titles, including those that are not a booklet and would write blanks.
         if (t.Parcela() > 99 || t.TotalParcelas() > 99)
             throw BoletoError(QStringLiteral("a parcela não cabe em 2 posições"));
         // The instalment comes first and the total second: 3 of 12 in a booklet gives "0312".
         // Outside a booklet, or for a number of zero or less, the two places are blank.
         for (const int n : {t.Parcela(), t.TotalParcelas()}) {
             if (carne && n > 0)
                 AcrescentarZerosEsquerda(saida, n, 2);
             else
                 std::fill_n(AbrirNoFim(saida, 2), 2, QLatin1Char(' '));
         }
     }},
    LinhaLayout::Brancos(79, 82),
    {83, 92, N, "Valor complementar",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorComplementar); }},
    {93, 96, N, "Percentual de multa",
     [](const Contexto& c, QString& saida) {
         fonte::AcrescentarCentesimos(saida, percentualMultaSicredi(c.t()));
     }},
    LinhaLayout::Brancos(97, 108),
    {109, 110, N, "Comando", [](const Contexto& c) { return comando400Sicredi(c.banco, c.t()); }},
    {111, 120, A, "Seu número", seuNumeroAcrescidoSicredi},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    LinhaLayout::Brancos(140, 148),
    {149, 149, A, "Espécie",
     [](const Contexto& c, QString& saida) {
         *AbrirNoFim(saida, 1) = QChar(especieSicredi400(c.t().EspecieDoc));
     }},
    {150, 150, A, "Aceite",
     [](const Contexto& c) {
         return !tipoA(c) ? QString() : c.t().Aceite == atSim ? QStringLiteral("S") : QStringLiteral("N");
     }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 160, A, "Protesto",
     [](const Contexto& c) { return tipoA(c) ? prazoSicredi(c.t(), c.t().DataProtesto()) : QString(); }},
    {161, 173, N, "Juros por dia",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, moraDiaSicredi(c.t())); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { comum::AcrescentarDataDesde2000(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 196, A, "Negativação",
     [](const Contexto& c) { return tipoA(c) ? prazoSicredi(c.t(), c.t().DataNegativacao) : QString(); }},
    LinhaLayout::Zeros(197, 205),
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) {
         // Form C does not send the title's rebate; the field goes as zero whatever the title
         // holds.
         if (tipoA(c))
             fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
         else
             saida += QLatin1Char('0');
     }},
    {219, 219, N, "Tipo do sacado",
     [](const Contexto& c, QString& saida) {
         // Told from the number of digits, not from the person type: up to 11 is "1", and that
         // includes an empty document.
         saida += QuantosDigitos(c.t().Sacado.CNPJCPF) <= 11 ? QLatin1Char('1') : QLatin1Char('2');
     }},
    {220, 220, A, "Zero",
     [](const Contexto& c, QString& saida) {
         if (tipoA(c))
             saida += QLatin1Char('0');
     }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado",
     [](const Contexto& c, QString& saida) { AcrescentarSemAcentos(saida, c.t().Sacado.NomeSacado); }},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

LayoutRegistro detalhe400Sicredi()
{
    LayoutRegistro l{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kDetalhe400SicrediL)};
    for (Campo& campo : enderecoA400Sicredi())
        l.campos.push_back(std::move(campo));
    // The address fields were added after the sequence at 395, so the list is put back in order of
    // position.
    std::sort(l.campos.begin(), l.campos.end(),
              [](const Campo& a, const Campo& b) { return a.inicio < b.inicio; });
    return l;
}

LayoutRegistro mensagem400Sicredi()
{
    // Reading past the end of the list with value() gives an empty text, so a title with one
    // message still fills the other three lines.
    const auto linha = [](int i) { return [i](const Contexto& c) { return c.t().Mensagem.value(i); }; };
    return LayoutRegistro{.nome = QStringLiteral("Mensagem"),
                          .maiusculas = true,
                          .campos = {{1, 1, N, "Código do registro", "2"},
                                     Campo::Brancos(2, 12),
                                     {13, 21, N, "Nosso número", nnAcrescidoSicredi},
                                     {22, 101, A, "Mensagem 1", linha(0)},
                                     {102, 181, A, "Mensagem 2", linha(1)},
                                     {182, 261, A, "Mensagem 3", linha(2)},
                                     {262, 341, A, "Mensagem 4", linha(3)},
                                     {342, 351, A, "Seu número", seuNumeroAcrescidoSicredi},
                                     Campo::Brancos(352, 394),
                                     {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}},
                          .presente = [](const Contexto& c) {
                              // No messages, no record; a command to write the title off also goes
                              // without them.
                              return !c.t().Mensagem.isEmpty() &&
                                     c.t().OcorrenciaOriginal.Tipo != toRemessaBaixar;
                          }};
}

LayoutRegistro informativo400Sicredi(int registro)
{
    // Called with 0 and 1 for the two possible records of four lines each, so up to eight lines of
    // a title are sent.
    LayoutRegistro l{
        .nome = QStringLiteral("Informativo %1").arg(registro + 1),
        .maiusculas = true,
        .campos = {{1, 2, A, "Código do registro", "5E"},
                   {3, 7, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
                   {8, 17, A, "Identificação do título",
                    [](const Contexto& c) {
                        // Form A identifies the title by the beneficiary's number and form C by
                        // the nosso número, whose nine digits get one zero in front to fill the
                        // ten places.
                        return tipoA(c) ? seuNumeroSicredi(c.t())
                                        : PadEsquerda(nnSicredi(c.banco, c.t()), 10, QLatin1Char('0'));
                    }},
                   Campo::Brancos(18, 18),
                   {19, 19, A, "Tipo", [registro](const Contexto& c) {
                        // The second record writes "A" whatever the form; only the first one
                        // follows the beneficiary's modality.
                        return registro == 0 ? tipoSicredi(c) : QStringLiteral("A");
                    }}}};
    // Each line takes 82 positions, 2 for its number and 80 for its text. In the second record the
    // third line has linha 6 and starts at 20 + 164 = 184, so "07" goes to 184 and 185 and the
    // text to 186 to 265. The fourth line ends at 347, just before the blanks.
    for (int i = 0; i < 4; ++i) {
        const int linha = 4 * registro + i;
        const int ini = 20 + 82 * i;
        l.campos.push_back({ini, ini + 1, N, "Número da linha", ZerosEsquerda(linha + 1, 2)});
        l.campos.push_back({ini + 2, ini + 81, A, "Informativo",
                            [linha](const Contexto& c) { return c.t().Informativo.value(linha); }});
    }
    l.campos.push_back(Campo::Brancos(348, 394));
    l.campos.push_back({395, 400, N, "Sequencial", fonte::SequenciaAcrescida});
    // The first record needs at least one line and the second at least five. With five lines the
    // second record still numbers its three unused lines, with empty text.
    l.presente = [registro](const Contexto& c) { return c.t().Informativo.size() > 4 * registro; };
    return l;
}

QString nnDireita15(const Contexto& c)
{
    // Text fields are filled on the right, so the number is padded here to stand at the right end:
    // nine digits get six blanks in front. A title not yet numbered gives fifteen blanks.
    return PadEsquerda(nnSicredi(c.banco, c.t()), 15, QLatin1Char(' '));
}

constexpr LinhaLayout kAvalista400SicrediCampos[] = {
    {1, 1, N, "Código do registro", "6"},
    {2, 16, A, "Nosso número", nnDireita15},
    {17, 26, A, "Seu número", seuNumeroAcrescidoSicredi},
    {27, 31, N, "Zeros", "00000"},
    {32, 45, N, "CNPJ/CPF do avalista",
     [](const Contexto& c) { return digitosDocumento(c.t().Sacado.SacadoAvalista.CNPJCPF); }},
    {46, 86, A, "Nome do avalista",
     [](const Contexto& c) { return RemoverAcentos(c.t().Sacado.SacadoAvalista.NomeAvalista); }},
    {87, 131, A, "Endereço do avalista",
     [](const Contexto& c) {
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         // Street, number, district and complement in that order, with the commas kept for empty
         // parts; the record holds 45 characters of it.
         return RemoverAcentos(a.Logradouro + QLatin1Char(',') + a.Numero + QLatin1Char(',') + a.Bairro +
                               QLatin1Char(',') + a.Complemento);
     }},
    {132, 151, A, "Cidade do avalista",
     [](const Contexto& c) { return RemoverAcentos(c.t().Sacado.SacadoAvalista.Cidade); }},
    // The CEP's digits: a typed hyphen would push its last digit out of the field.
    {152, 159, A, "CEP do avalista",
     [](const Contexto& c, QString& saida) {
         AcrescentarSomenteDigitos(saida, c.t().Sacado.SacadoAvalista.CEP);
     }},
    {160, 161, A, "UF do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.UF; }},
    LinhaLayout::Brancos(162, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

LayoutRegistro avalista400Sicredi()
{
    return LayoutRegistro{
        .nome = QStringLiteral("Sacador avalista"),
        .maiusculas = true,
        .campos = Campos(kAvalista400SicrediCampos),
        .presente = [](const Contexto& c) {
            const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
            // All six have to be filled in for the record to be sent; number, district and
            // complement may be missing. A guarantor left out here for want of an address still
            // has name and document in the form A detail.
            for (const QString* v : {&a.NomeAvalista, &a.CNPJCPF, &a.Logradouro, &a.CEP, &a.UF, &a.Cidade})
                if (v->trimmed().isEmpty())
                    return false;
            return true;
        }};
}

constexpr LinhaLayout kDesconto2400SicrediCampos[] = {
    {1, 1, N, "Código do registro", "7"},
    {2, 16, A, "Nosso número", nnDireita15},
    {17, 26, A, "Seu número", seuNumeroAcrescidoSicredi},
    {27, 40, N, "CNPJ/CPF do sacado",
     [](const Contexto& c) { return digitosDocumento(c.t().Sacado.CNPJCPF); }},
    {41, 54, N, "CNPJ/CPF do avalista",
     [](const Contexto& c) { return digitosDocumento(c.t().Sacado.SacadoAvalista.CNPJCPF); }},
    {55, 60, N, "Data do desconto 2",
     [](const Contexto& c) { return coop::DataDesde2000(c.t().DataDesconto2, QStringLiteral("ddMMyy")); }},
    {61, 73, N, "Valor do desconto 2",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto2); }},
    LinhaLayout::Zeros(74, 92),
    LinhaLayout::Brancos(93, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

LayoutRegistro desconto2400Sicredi()
{
    return LayoutRegistro{.nome = QStringLiteral("Segundo desconto"),
                          .maiusculas = true,
                          .campos = Campos(kDesconto2400SicrediCampos),
                          .presente = [](const Contexto& c) {
                              // Needs both an amount and a date: a value alone would send a
                              // discount with no limit day.
                              return c.t().ValorDesconto2.positivo() && c.t().DataDesconto2.isValid();
                          }};
}

constexpr LinhaLayout kPix400SicrediCampos[] = {
    {1, 1, N, "Código do registro", "8"},
    {2, 16, A, "Nosso número", nnAcrescidoSicredi},
    LinhaLayout::Brancos(17, 17),
    {18, 18, A, "Tipo", "H"},
    LinhaLayout::Brancos(19, 30),
    {31, 40, A, "Seu número", seuNumeroAcrescidoSicredi},
    {41, 75, Ar, "TxId", [](const Contexto& c) { return c.t().QrCode().TxId; }},
    LinhaLayout::Brancos(76, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

LayoutRegistro pix400Sicredi()
{
    // Present under the same test that writes "H" in position 6 of the detail, so the mark and the
    // record come and go together.
    return LayoutRegistro{.nome = QStringLiteral("PIX"),
                          .maiusculas = true,
                          .campos = Campos(kPix400SicrediCampos),
                          .presente = coop::TemChavePix};
}

constexpr LinhaLayout kRemessa400SicrediCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 31, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {32, 45, N, "CNPJ/CPF do cedente",
     [](const Contexto& c) { return digitosDocumento(c.cedente.CNPJCPF()); }},
    LinhaLayout::Brancos(46, 76),
    {77, 79, N, "Número do banco", "748"},
    {80, 94, A, "Nome do banco", "SICREDI"},
    {95, 102, N, "Data do arquivo",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("yyyyMMdd")); }},
    LinhaLayout::Brancos(103, 110),
    {111, 117, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(118, 390),
    {391, 394, A, "Versão", "2.00"},
    {395, 400, N, "Sequencial", "000001"}};

constexpr LinhaLayout kRemessa400SicrediTrailer[] = {
    {1, 5, N, "Código do registro", "91748"},
    {6, 10, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Brancos(11, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

Remessa400 remessa400Sicredi()
{
    // The list gives the order of a title's records: the detail comes first and has no condition
    // here, then those that carry a test of their own. The two informative records have to stay in
    // this order, since their line numbers run from 01 to 08 across them.
    return Remessa400{.cabecalho = {.nome = QStringLiteral("Header"),
                                    .maiusculas = true,
                                    .campos = Campos(kRemessa400SicrediCabecalho)},
                      .detalhe = {detalhe400Sicredi(), mensagem400Sicredi(), informativo400Sicredi(0),
                                  informativo400Sicredi(1), avalista400Sicredi(), desconto2400Sicredi(),
                                  pix400Sicredi()},
                      .trailer = {.nome = QStringLiteral("Trailer"),
                                  .maiusculas = true,
                                  .campos = Campos(kRemessa400SicrediTrailer)},
                      .prepararTitulo = prepararTitulo400Sicredi};
}

// ---- CNAB 240 -----------------------------------------------------------------------------

// What was added from inicio at its width, its first characters when longer, filled on the right
// with zeros (PadDireita with "0").
void acrescentarZerosDireitaSicredi(QString& saida, qsizetype inicio, qsizetype largura)
{
    // Resizing both cuts and fills. The nine digits "242000077" get eleven zeros after them to
    // reach 20, and a title the bank has yet to number gives twenty zeros.
    if (saida.size() - inicio != largura)
        saida.resize(inicio + largura, QLatin1Char('0'));
}

// The text's digits padded on the left with zeros to the width, the first ones of more
// (PadEsquerda of SomenteDigitos), added to saida.
void acrescentarDigitosComZerosSicredi(QString& saida, const QString& texto, qsizetype largura)
{
    // Built on the stack for the short widths used here, 8 and 15.
    QChar campo[32];
    const qsizetype digitos = QuantosDigitos(texto);
    // The buffer holds 32 characters, so a wider field has to take the slower way; this test must
    // come before anything is written to it.
    if (largura > 32) {
        saida += PadEsquerda(SomenteDigitos(texto), int(largura), QLatin1Char('0'));
        return;
    }
    qsizetype n = 0;
    // With more digits than places the difference is negative and no zero is written. A CEP of
    // seven digits in eight places gets one: "1234-567" becomes "01234567".
    for (; n < largura - digitos; ++n)
        campo[n] = QLatin1Char('0');
    for (const QChar ch : texto) {
        // Stops once the field is full, which keeps the first digits and protects the buffer's
        // end.
        if (n == largura)
            break;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            campo[n++] = ch;
    }
    saida.append(campo, n);
}

QString tipoPessoa240Sicredi(TZEDiPessoa p, const char* outros)
{
    // The last argument is what to write when the person type is neither of the two: "9" for the
    // payer and the beneficiary, "0" for a guarantor.
    return p == pFisica     ? QStringLiteral("1")
           : p == pJuridica ? QStringLiteral("2")
                            : QString::fromLatin1(outros);
}

QString especie240Sicredi(const QString& especie)
{
    // A separate list from the CNAB 400 letters, with numeric codes. The text has to match
    // exactly, and a kind not listed goes as "99".
    static const QHash<QString, QString> codigos = {{"DMI", "03"}, {"DSI", "05"}, {"DR", "06"}, {"LC", "07"},
                                                    {"NP", "12"},  {"NPR", "13"}, {"NS", "16"}, {"RC", "17"},
                                                    {"ND", "19"},  {"BP", "32"}};
    return codigos.value(especie, QStringLiteral("99"));
}

QString dataDescontoSicredi(const TZEDiTitulo& t, const QString& formato)
{
    // A date is sent only for discount kinds 1 and 2 with an amount and a valid day. Otherwise the
    // answer is one zero for each character of the format, eight for "ddMMyyyy".
    if (t.ValorDesconto.positivo() && t.DataDesconto.isValid() &&
        (t.TipoDesconto == 1 || t.TipoDesconto == 2))
        return t.DataDesconto.toString(formato);
    return QString(formato.size(), QLatin1Char('0'));
}

void prepararTitulo240Sicredi(Contexto& c)
{
    // Stored under the name "nn", which segment P reads back when it is written. It has to run for
    // each title before its segments.
    c.valores[QStringLiteral("nn")] = nnSicredi(c.banco, c.t());
}

QString comando240Sicredi(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// The days to the protest when it is after the due date, else to a negativação three days or more
// after it; nothing for neither.
std::optional<qint64> diasProtesto240Sicredi(const TZEDiTitulo& t)
{
    // Protest needs only to be later than the due date and is looked at first, so it wins when
    // both dates are set. For a title due on the 10th, a protest on the 11th gives 1 day; a
    // negativação on the 12th gives nothing and on the 13th gives 3.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        return DiasEntre(t.Vencimento(), t.DataProtesto());
    if (t.DataNegativacao.isValid() && t.DataNegativacao >= t.Vencimento().addDays(3))
        return DiasEntre(t.Vencimento(), t.DataNegativacao);
    return std::nullopt;
}

// The protest code: 1 to protest, 8 to negativar, 3 for neither, 9 for the commands 75 and 76.
void codigoProtesto240Sicredi(const Contexto& c, QString& saida)
{
    const TZEDiTitulo& t = c.t();
    const QString comando = comando240Sicredi(c);
    // The command is tested before the dates, so 75 and 76 write 9 whatever the dates say. The
    // next test repeats the first condition of diasProtesto240Sicredi, so that a value found after
    // it can only come from the negativação and means 8.
    if (comando == QLatin1String("75") || comando == QLatin1String("76"))
        saida += QLatin1Char('9');
    else if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento())
        saida += QLatin1Char('1');
    else if (diasProtesto240Sicredi(t))
        saida += QLatin1Char('8');
    else
        saida += QLatin1Char('3');
}

void diasProtestoAcrescidos240Sicredi(const Contexto& c, QString& saida)
{
    // Shares the calculation with the protest code above, so a code of 1 or 8 comes with a number
    // of days and a code of 3 with "00".
    if (const std::optional<qint64> dias = diasProtesto240Sicredi(c.t()))
        AcrescentarNumero(saida, *dias);
    else
        saida += QStringView(u"00");
}

LayoutRegistro segmento240Sicredi(const char* letra, std::vector<Campo> resto)
{
    // Takes the fields from position 18 on; the ones before, including the command at 16 and 17,
    // come from coop::Segmento240 with the command function passed here.
    return coop::Segmento240(letra, comando240Sicredi, std::move(resto));
}

LayoutRegistro segmentoP240Sicredi()
{
    // The company's own field at 196 to 220 takes SeuNumero alone. It does not fall back on the
    // document number as the CNAB 400 records do, because that number has its own field at 63 to
    // 77.
    return segmento240Sicredi(
        "P",
        {{18, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
         Campo::Brancos(23, 23),
         {24, 35, N, "Conta", fonte::ContaCedenteAcrescida},
         {36, 36, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
         Campo::Brancos(37, 37),
         {38, 57, N, "Nosso número",
          [](const Contexto& c, QString& saida) {
              // The number's digits filled on the right with zeros (its first twenty when longer).
              const qsizetype inicio = saida.size();
              // Reads the number prepared by prepararTitulo240Sicredi instead of calculating it
              // again.
              saida += c.valor(QStringLiteral("nn"));
              acrescentarZerosDireitaSicredi(saida, inicio, 20);
          }},
         {58, 59, N, "Carteira e cadastramento", "11"},
         {60, 60, N, "Tipo de documento", [](const Contexto& c) { return c.banco.DefineTipoCarteira(); }},
         {61, 62, N, "Emissão e distribuição",
          [](const Contexto& c) { return coop::EmissaoEDistribuicao(c.cedente.ResponEmissao); }},
         {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
         {78, 85, N, "Vencimento",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
         {86, 100, N, "Valor do título",
          [](const Contexto& c, QString& saida) {
              fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
          }},
         {101, 105, N, "Agência cobradora", "00000"},
         Campo::Brancos(106, 106),
         {107, 108, N, "Espécie do título",
          [](const Contexto& c) { return especie240Sicredi(c.t().EspecieDoc); }},
         {109, 109, A, "Aceite",
          [](const Contexto& c) {
              return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
          }},
         {110, 117, N, "Data de emissão",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
         {118, 118, A, "Código de juros",
          [](const Contexto& c) { return c.banco.DefineCodigoMoraJuros(c.t()); }},
         {119, 126, N, "Data de juros",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataMoraJuros); }},
         {127, 141, N, "Juros",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorMoraJuros); }},
         {142, 142, N, "Código do desconto",
          [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto); }},
         {143, 150, N, "Data do desconto",
          [](const Contexto& c) { return dataDescontoSicredi(c.t(), QStringLiteral("ddMMyyyy")); }},
         {151, 165, N, "Valor do desconto",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
         {166, 180, N, "Valor do IOF",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
         {181, 195, N, "Valor do abatimento",
          [](const Contexto& c, QString& saida) {
              fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
          }},
         {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
         {221, 221, N, "Código de protesto", codigoProtesto240Sicredi},
         {222, 223, N, "Dias para protesto", diasProtestoAcrescidos240Sicredi},
         {224, 224, N, "Código de baixa", "1"},
         {225, 227, N, "Dias para baixa", "000"},
         {228, 229, N, "Moeda", "09"},
         {230, 239, N, "Contrato", "0000000000"},
         Campo::Brancos(240, 240)});
}

// Blanks for no document, else its digits padded on the left with zeros to 15 (the first 15 of
// more), added to saida.
void acrescentarDocumento15OuBrancos(QString& saida, const QString& documento)
{
    // No document gives blanks and not zeros. Once there is text, its digits are right-aligned
    // with zeros in front: an 11-digit document gets four.
    if (documento.isEmpty()) {
        saida += QStringView(u"               ");
        return;
    }
    acrescentarDigitosComZerosSicredi(saida, documento, 15);
}

LayoutRegistro segmentoQ240Sicredi()
{
    return segmento240Sicredi(
        "Q",
        {{18, 18, N, "Tipo do sacado",
          [](const Contexto& c) { return tipoPessoa240Sicredi(c.t().Sacado.Pessoa, "9"); }},
         {19, 33, A, "CNPJ/CPF do sacado",
          [](const Contexto& c, QString& saida) {
              acrescentarDocumento15OuBrancos(saida, c.t().Sacado.CNPJCPF);
          }},
         {34, 73, A, "Nome do sacado",
          [](const Contexto& c) { return RemoverAcentos(c.t().Sacado.NomeSacado); }},
         {74, 113, A, "Endereço do sacado",
          [](const Contexto& c, QString& saida) {
              // Street and number joined by ", " (the street alone without a number), without the
              // blanks around them.
              const TZEDiSacado& s = c.t().Sacado;
              // Up to 128 characters are joined on the stack; a longer address makes the array
              // move to the heap by itself.
              QVarLengthArray<QChar, 128> e(s.Logradouro.cbegin(), s.Logradouro.cend());
              // "Rua A" with number "10" gives "Rua A, 10"; without a number there is no comma
              // left hanging after the street.
              if (!s.Numero.isEmpty()) {
                  e.append(QLatin1Char(','));
                  e.append(QLatin1Char(' '));
                  e.append(s.Numero.constData(), s.Numero.size());
              }
              saida += QStringView(e.data(), e.size()).trimmed();
          }},
         {114, 128, A, "Bairro do sacado",
          [](const Contexto& c, QString& saida) { AcrescentarSemAcentos(saida, c.t().Sacado.Bairro); }},
         {129, 136, N, "CEP do sacado",
          [](const Contexto& c, QString& saida) {
              acrescentarDigitosComZerosSicredi(saida, c.t().Sacado.CEP, 8);
          }},
         {137, 151, A, "Cidade do sacado",
          [](const Contexto& c, QString& saida) { AcrescentarSemAcentos(saida, c.t().Sacado.Cidade); }},
         {152, 153, Ar, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
         {154, 154, N, "Tipo do avalista",
          [](const Contexto& c) { return tipoPessoa240Sicredi(c.t().Sacado.SacadoAvalista.Pessoa, "0"); }},
         {155, 169, A, "CNPJ/CPF do avalista",
          [](const Contexto& c, QString& saida) {
              acrescentarDocumento15OuBrancos(saida, c.t().Sacado.SacadoAvalista.CNPJCPF);
          }},
         {170, 209, A, "Nome do avalista",
          [](const Contexto& c, QString& saida) {
              AcrescentarSemAcentos(saida, c.t().Sacado.SacadoAvalista.NomeAvalista);
          }},
         {210, 212, N, "Banco correspondente", "000"},
         Campo::Brancos(213, 240)});
}

LayoutRegistro segmentoR240Sicredi()
{
    // A date goes out only with a positive amount; without one the field is eight zeros even if
    // the title still holds a day. The field functions capture this by copy, since they are kept
    // long after this function has returned.
    const auto data = [](const QDate& d, const Decimal& valor) {
        return valor.positivo() ? DataTexto(d, QStringLiteral("ddMMyyyy")) : QStringLiteral("00000000");
    };
    return segmento240Sicredi(
        "R",
        {{18, 18, N, "Código do desconto 2",
          [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto2); }},
         {19, 26, N, "Data do desconto 2",
          [data](const Contexto& c) { return data(c.t().DataDesconto2, c.t().ValorDesconto2); }},
         {27, 41, N, "Valor do desconto 2",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto2); }},
         {42, 42, N, "Código do desconto 3",
          [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto3); }},
         {43, 50, N, "Data do desconto 3",
          [data](const Contexto& c) { return data(c.t().DataDesconto3, c.t().ValorDesconto3); }},
         {51, 65, N, "Valor do desconto 3",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto3); }},
         {66, 66, N, "Código da multa", "2"},
         {67, 74, N, "Data da multa",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataMulta); }},
         {75, 89, N, "Multa",
          [](const Contexto& c, QString& saida) {
              // Sent as a percentage with two decimal places and no point, so 2 percent goes as
              // 200; a value of zero or less goes as a single "0".
              const Decimal m = c.t().PercentualMulta;
              if (m.positivo())
                  AcrescentarNumero(saida, m.emCasas(2));
              else
                  saida += QLatin1Char('0');
          }},
         Campo::Brancos(90, 199),
         Campo::Zeros(200, 216),
         Campo::Zeros(217, 228),
         Campo::Brancos(229, 230),
         {231, 231, N, "Aviso para débito", "0"},
         Campo::Brancos(232, 240)});
}

LayoutRegistro segmentoY240Sicredi()
{
    LayoutRegistro l = segmento240Sicredi(
        "Y", {{18, 19, N, "Identificação do registro", "04"},
              Campo::Brancos(20, 81),
              {82, 158, A, "Chave PIX", [](const Contexto& c) { return c.cedente.PIX.Chave; }},
              {159, 193, A, "TxId", [](const Contexto& c) { return c.t().QrCode().TxId; }},
              Campo::Brancos(194, 240)});
    // Replaces the seventh of the common fields, the command at 16 and 17, with a fixed "01". The
    // index depends on the order in which coop::Segmento240 lists its fields: if that order
    // changes, another field would be overwritten.
    l.campos[6] = {16, 17, N, "Código de movimento", "01"};
    // The same test chooses the case-keeping copies of P, Q and R, so this segment is always sent
    // along with those.
    l.presente = coop::TemChavePix;
    return l;
}

// The segments keep the case of their data when the beneficiary has a PIX key (the key is written
// as registered); without one they are upper-cased.
std::vector<LayoutRegistro> segmentos240Sicredi()
{
    std::vector<LayoutRegistro> r;
    // Taken by value, because the elements of the braced list are constant and each one is changed
    // and moved below.
    for (LayoutRegistro l : {segmentoP240Sicredi(), segmentoQ240Sicredi(), segmentoR240Sicredi()}) {
        // Copied before either presence test is set. The two copies get opposite tests, so exactly
        // one of them is written for a title; sharing a test would send the segment twice or not
        // at all.
        LayoutRegistro maiusculo = l;
        maiusculo.maiusculas = true;
        maiusculo.presente = [](const Contexto& c) { return !coop::TemChavePix(c); };
        l.presente = coop::TemChavePix;
        // Both copies of a segment go in side by side, which keeps P, Q and R in order whichever
        // copy is chosen; Y follows them.
        r.push_back(std::move(maiusculo));
        r.push_back(std::move(l));
    }
    r.push_back(segmentoY240Sicredi());
    return r;
}

std::vector<Campo> contaHeader240Sicredi(int d, bool digitoComZero)
{
    // One list serves two headers: with d = 0 the branch is at 53 to 57, and with d = 1 at 54 to
    // 58. The document keeps its start at 19 and only its end moves, so it has 14 places in one
    // and 15 in the other, which is what shifts the rest.
    return {
        {18 + 0, 18, N, "Tipo de inscrição",
         [](const Contexto& c) { return tipoPessoa240Sicredi(c.cedente.TipoInscricao(), "9"); }},
        {19, 32 + d, N, "CNPJ/CPF do cedente",
         [](const Contexto& c) { return digitosDocumento(c.cedente.CNPJCPF()); }},
        Campo::Brancos(33 + d, 52 + d),
        {53 + d, 57 + d, N, "Agência", fonte::AgenciaCedenteAcrescida},
        Campo::Brancos(58 + d, 58 + d),
        {59 + d, 70 + d, N, "Conta", fonte::ContaCedenteAcrescida},
        {71 + d, 71 + d, A, "Dígito da conta",
         [digitoComZero](const Contexto& c) {
             // Only one of the headers writes a missing account digit as zero; the other leaves
             // the text as it is.
             return digitoComZero ? PadDireita(c.cedente.ContaDigito, 1, QLatin1Char('0'))
                                  : c.cedente.ContaDigito;
         }},
        {72 + d, 72 + d, A, "Dígito agência/conta",
         [](const Contexto& c) { return c.cedente.DigitoVerificadorAgenciaConta; }},
        {73 + d, 102 + d, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }}};
}

constexpr LinhaLayout kRemessa240SicrediCampos[] = {{103, 132, A, "Nome do banco", "SICREDI"},
                                                    {167, 171, N, "Densidade de gravação", "01600"},
                                                    LinhaLayout::Brancos(172, 240)};

constexpr LinhaLayout kRemessa240SicrediCampos2[] = {LinhaLayout::Brancos(104, 183)};

constexpr LinhaLayout kRemessa240SicrediTrailerLote[] = {LinhaLayout::Zeros(24, 115),
                                                         LinhaLayout::Brancos(116, 240)};

Remessa240 remessa240Sicredi()
{
    const Remessa240& base = padrao::Remessa240Base();
    // The file header uses the unshifted positions and a zero for a missing account digit.
    LayoutRegistro arquivo = base.headerArquivo.com(contaHeader240Sicredi(0, true));
    arquivo = arquivo.com(Campos(kRemessa240SicrediCampos));
    arquivo.maiusculas = true;
    // The batch header has the same fields one position further on, and an empty account digit
    // stays empty.
    LayoutRegistro lote = base.headerLote.com(contaHeader240Sicredi(1, false));
    lote = lote.com(Campos(kRemessa240SicrediCampos2));
    lote.maiusculas = true;
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = segmentos240Sicredi(),
                      .trailerLote = base.trailerLote.com(Campos(kRemessa240SicrediTrailerLote)),
                      .trailerArquivo = base.trailerArquivo,
                      .prepararTitulo = prepararTitulo240Sicredi};
}

// ---- returns ------------------------------------------------------------------------------

void cabecalho400Sicredi(Contexto& c, const QStringList& linhas)
{
    // Needs at least one line in the list; at() does not accept a missing one.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 111, 117)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 102), QStringLiteral("yyyyMMdd"), c.agora.date().year());
    // Trimmed because the comparison below is made against the beneficiary's digits padded to
    // five.
    const QString codigo = Trecho(h, 27, 31).trimmed();
    b.NomearBeneficiarioRetorno(QString(), codigo, true);
    // The file writes the code in five places: a code kept without its leading zeros is the same.
    if (!b.LeCedenteRetorno &&
        codigo != PadEsquerda(SomenteDigitos(c.cedente.CodigoCedente), 5, QLatin1Char('0')))
        throw BoletoError(QStringLiteral("Agencia\\Conta do arquivo inválido"));
    // The rest overwrites the beneficiary's own data, so it runs only when the caller asked for it
    // to be read from the file.
    if (!b.LeCedenteRetorno)
        return;
    TZEDiCedente& ced = c.cedente;
    // Starts as a company and is changed below if the document does not pass as a CNPJ.
    ced.SetTipoInscricao(pJuridica);
    const QString documento = Trecho(h, 32, 45).trimmed();
    // Ten zeros in front are taken as no document in the header, and the one the beneficiary
    // already has is kept.
    if (!documento.startsWith(QLatin1String("0000000000"))) {
        // An empty answer means that the 14 digits are a valid CNPJ. Otherwise they are read as a
        // CPF with three zeros in front, and the eleven digits after those are kept.
        if (ValidarCNPJ(documento).isEmpty()) {
            ced.SetCNPJCPFDoRetorno(documento);
        } else {
            ced.SetTipoInscricao(pFisica);
            ced.SetCNPJCPFDoRetorno(documento.mid(3, 11));
        }
    }
    ced.CodigoCedente = codigo;
}

void motivo400Sicredi(Contexto& c, TZEDiTitulo& t, const QString& motivo)
{
    // Both lists grow together, so a reason and its text share the same index. The text depends on
    // the occurrence type, which has to be set on the title before this is called.
    t.MotivoRejeicaoComando << motivo;
    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricaoTexto(t.OcorrenciaOriginal.Tipo,
                                                                                  motivo);
}

void lerDetalhe400Sicredi(Contexto& c, TZEDiTitulo& t, const QString& l)
{
    // This one character chooses between two shapes of the detail: "1" and "A" have a due date, a
    // kind, charges and up to five reasons, the others have one reason.
    const QString carteira = Trecho(l, 14, 14);
    t.SetCarteira(carteira);
    const bool simples = carteira == QLatin1String("1") || carteira == QLatin1String("A");
    // The current year is handed to LerData along with dates whose year has two digits.
    const int ano = c.agora.date().year();
    if (simples) {
        // Nine characters with the check digit, or eight without it when the caller did not ask
        // for the whole number.
        t.SetNossoNumero(Trecho(l, 48, c.boleto.LerNossoNumeroCompleto ? 56 : 55));
        t.SetVencimento(LerData(Trecho(l, 147, 152), QStringLiteral("ddMMyy"), ano));
        static const QHash<QString, QString> especies = {{"", "OS"},  {"K", "OS"}, {"A", "DMI"}, {"B", "DR"},
                                                         {"C", "NP"}, {"D", "NR"}, {"E", "NS"},  {"G", "RC"},
                                                         {"H", "LC"}, {"I", "ND"}, {"J", "DSI"}};
        const QString especie = Trecho(l, 175, 175).trimmed();
        // A letter missing from the list leaves the kind the title already has.
        if (especies.contains(especie))
            t.EspecieDoc = especies.value(especie);
        t.ValorDespesaCobranca = LerCentavos(Trecho(l, 176, 188));
        t.ValorOutrasDespesas = LerCentavos(Trecho(l, 189, 201));
    } else {
        t.SetNossoNumero(Trecho(l, 48, 56));
    }
    // The file gives one number for the title, and both fields receive it.
    t.SeuNumero = t.NumeroDocumento = Trecho(l, 117, 126);
    t.SetValorDocumento(LerCentavos(Trecho(l, 153, 165)));
    t.ValorAbatimento = LerCentavos(Trecho(l, 228, 240));
    t.ValorDesconto = LerCentavos(Trecho(l, 241, 253));
    t.ValorRecebido = LerCentavos(Trecho(l, 254, 266));
    t.ValorMoraJuros = LerCentavos(Trecho(l, 267, 279));
    t.ValorOutrosCreditos = LerCentavos(Trecho(l, 280, 292));
    // A field of zeros or blanks means no credit yet, and the date on the title is left alone.
    if (LerInteiro(Trecho(l, 329, 336)).value_or(0) != 0)
        t.DataCredito = LerData(Trecho(l, 329, 336), QStringLiteral("yyyyMMdd"), ano);
    const int codigo = int(LerInteiro(Trecho(l, 109, 110)).value_or(0));
    // Has to come before the reasons at the end, since their texts are looked up by this type.
    t.OcorrenciaOriginal.Tipo = c.banco.CodOcorrenciaToTipo(codigo);
    t.DataOcorrencia = LerData(Trecho(l, 111, 116), QStringLiteral("ddMMyy"), ano);
    // For this code the answer is a single letter at 295 and not the pairs at 319, so the function
    // ends here. Anything other than "A" is recorded as "D - Desprezado".
    if (codigo == 19) {
        const QString aceite = Trecho(l, 295, 295);
        t.MotivoRejeicaoComando << aceite;
        t.DescricaoMotivoRejeicaoComando << (aceite == QLatin1String("A") ? QStringLiteral("A - Aceito")
                                                                          : QStringLiteral("D - Desprezado"));
        return;
    }
    // Pairs start at 319 and the fifth is at 327 and 328. The first is recorded even when it is
    // "00" or blank, while later ones count only when they hold something, so a title always
    // leaves here with at least one reason.
    for (int i = 0; i < (simples ? 5 : 1); ++i) {
        const QString motivo = Trecho(l, 319 + 2 * i, 320 + 2 * i);
        if (i == 0 || (motivo != QLatin1String("00") && !motivo.trimmed().isEmpty()))
            motivo400Sicredi(c, t, motivo);
    }
}

Retorno400 retorno400Sicredi()
{
    // The detail is one entry over the whole 400 characters, so its reader cuts the positions
    // itself. The nine of the nosso número are two for the year, one for the generation, five for
    // the sequence and one for the digit.
    return Retorno400{.lerCabecalho = cabecalho400Sicredi,
                      .detalhe = {{1, 400, QStringLiteral("Detalhe"), lerDetalhe400Sicredi}},
                      .dadosPix =
                          [](Contexto&, TZEDiTitulo& t, const QString& l) {
                              t.QrCode().Emv = Trecho(l, 135, 390).trimmed();
                              t.QrCode().TxId = Trecho(l, 21, 55).trimmed();
                              t.QrCode().Url = Trecho(l, 57, 133).trimmed();
                          },
                      .tiposPix = QStringLiteral("8"),
                      .tamanhoNossoNumero = [](const Contexto&) { return 9; }};
}

void cabecalho240Sicredi(Contexto& c, const QStringList& linhas)
{
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const int ano = c.agora.date().year();
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), ano);
    // A file with a single line gives an empty text here, and the credit date is then skipped.
    const QString lote = linhas.value(1);
    const QString credito = Trecho(lote, 200, 201);
    // Only the day is tested: blanks or "00" mean the file gives no credit date.
    if (!credito.trimmed().isEmpty() && credito != QLatin1String("00"))
        b.DataCreditoLanc = LerData(Trecho(lote, 200, 207), QStringLiteral("ddMMyyyy"), ano);
    const QString agencia = Trecho(h, 54, 57);
    const QString codigo = Trecho(h, 33, 37);
    // The file's branch and code are checked before any of them is stored, so a file refused here
    // leaves these beneficiary fields as they were.
    c.banco.ValidarDadosRetorno(agencia, codigo, true, QString());
    if (!b.LeCedenteRetorno)
        return;
    // Set before the document is cut, because the line below depends on it: a company's 14 digits
    // start at 19, a person's 11 at 22.
    ced.SetTipoInscricao(LerInteiro(Trecho(h, 18, 18)).value_or(0) == 1 ? pFisica : pJuridica);
    const QString documento = ced.TipoInscricao() == pJuridica ? Trecho(h, 19, 32) : Trecho(h, 22, 32);
    ced.Nome = Trecho(h, 73, 102).trimmed();
    // Zeros are taken as no document, as in the CNAB 400 header.
    if (!documento.startsWith(QLatin1String("0000000000")))
        ced.SetCNPJCPFDoRetorno(documento);
    ced.CodigoCedente = codigo;
    ced.SetAgencia(agencia);
    ced.SetConta(Trecho(h, 59, 70));
    ced.AgenciaDigito = SomenteDigitos(Trecho(h, 58, 58));
    ced.ContaDigito = Trecho(h, 71, 71);
}

Retorno240 retorno240Sicredi()
{
    // An entry over 1 to 240 receives the whole line and cuts its own positions; the others
    // receive just their slice.
    return Retorno240{
        .lerCabecalho = cabecalho240Sicredi,
        .segmentoT = {{1, 240, QStringLiteral("Sacado"),
                       [](Contexto&, TZEDiTitulo& t, const QString& l) { coop::LerSacadoSegmentoT(t, l); }},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento, true)},
                      {106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero, true)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {1, 240, QStringLiteral("Nosso número"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           // Nine positions with the check digit or eight without it, the same
                           // choice the CNAB 400 detail makes.
                           t.SetNossoNumero(
                               Trecho(l, 38, c.boleto.LerNossoNumeroCompleto ? 46 : 45).trimmed());
                       }},
                      {74, 81, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"))},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // Five pairs, from 214 and 215 to 222 and 223; blank ones are skipped. This runs
                // apart from the field list because the texts need the occurrence read at 16 and
                // 17.
                for (int p = 214; p <= 222; p += 2) {
                    const QString m = Trecho(l, p, p + 1).trimmed();
                    if (!m.isEmpty())
                        motivo400Sicredi(c, t, m);
                }
            },
        .segmentoU = {{18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                      {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                      {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                      {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
                      {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
                      {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                      {108, 122, QStringLiteral("Outras despesas"),
                       ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
                      {123, 137, QStringLiteral("Outros créditos"),
                       ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
                      {138, 145, QStringLiteral("Data da ocorrência"),
                       ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyyyy"))},
                      {1, 240, QStringLiteral("Data do crédito"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           // Without a credit day the occurrence date is used, so this entry has
                           // to stay after the one that reads 138 to 145.
                           t.DataCredito = Trecho(l, 146, 147).trimmed().isEmpty()
                                               ? t.DataOcorrencia
                                               : LerData(Trecho(l, 146, 153), QStringLiteral("ddMMyyyy"),
                                                         c.agora.date().year());
                       }}},
        .outroSegmento =
            [](Contexto&, TZEDiTitulo& t, const QString& l) {
                // These are the positions where the remittance's segment Y writes the PIX key and
                // the TxId.
                const QString url = Trecho(l, 82, 158).trimmed(), txId = Trecho(l, 159, 193).trimmed();
                // Other segments also reach this function, so the letter at 14 is checked, and
                // half a pair is ignored: an address without a TxId changes nothing.
                if (Trecho(l, 14, 14) == QLatin1String("Y") && !url.isEmpty() && !txId.isEmpty())
                    t.QrCode().PIXQRCodeDinamico(url, txId, t);
            },
        .tamanhoNossoNumero = [](const Contexto&) { return 9; }};
}

// ---- code tables --------------------------------------------------------------------------

struct OcorrenciaSicredi
{
    int codigo;
    TZEDiTipoOcorrencia tipo;
    // Points to a UTF-8 literal in the program, so it is not owned and is decoded with fromUtf8
    // when the table is built.
    const char* texto;
};

// The codes both layouts share; each layout's own codes come first and replace them.
const std::vector<OcorrenciaSicredi>& comunsSicredi()
{
    // Built on the first call and then shared by both layouts; ocorrenciasSicredi copies from it
    // and does not change it.
    static const std::vector<OcorrenciaSicredi> t = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {6, toRetornoLiquidado, "06-Liquidação"},
        {9, toRetornoBaixadoViaArquivo, "09-Baixa"},
        {10, toRetornoBaixadoInstAgencia, ""},
        {12, toRetornoRecebimentoInstrucaoConcederAbatimento,
         "12-Confirmação do Recebimento Instrução de Abatimento"},
        {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
         "13-Confirmação do Recebimento Instrução de Cancelamento Abatimento"},
        {14, toRetornoRecebimentoInstrucaoAlterarVencimento,
         "14-Confirmação do Recebimento Instrução Alteração de Vencimento"},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após Baixa ou Liquidação Título não Registrado"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação do Recebimento Instrução de Protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação do Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, toRetornoEntradaEmCartorio, "23-Entrada de Título em Cartório"},
        {28, toRetornoDebitoTarifas, "28-Débito de Tarifas Custas"},
        {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração Rejeitada"},
        {78, toRetornoConfirmacaoDeRecebimentoDePedidoDeNegativacao,
         "78-Confirmação de Recebimento de Pedido de Negativação"},
        {79, toRetornoConfirmacaoDeRecebimentoDePedidoDeExclusaoDeNegativacao,
         "79-Confirmação de Recebimento de Pedido Exclusão de Negativação"},
        {80, toRetornoConfirmacaoDeEntradaDeNegativacao, "80-Confirmação de Entrada de Negativação"},
        {81, toRetornoEntradaDeNegativacaoRejeitada, "81-Entrada de Negativação Rejeitada"},
        {82, toRetornoConfirmacaoDeExclusaoDeNegativacao, "82-Confirmação de Exclusão de Negativação"},
        {83, toRetornoExlusaoDeNegativacaoRejeitada, "83-Exclusão de Negativação Rejeitada"},
        {84, toRetornoExclusaoENegativacaoPorOutrosMotivos, "84-Exclusão de Negativação por Outros Motivos"},
        {85, toRetornoOcorrenciaInformacionalPorOutrosMotivos,
         "85-Ocorrência Informacional por Outros Motivos"}};
    return t;
}

TabelaOcorrencias ocorrenciasSicredi(std::vector<OcorrenciaSicredi> proprias,
                                     std::vector<std::pair<TZEDiTipoOcorrencia, int>> codigos)
{
    // toRetornoRegistroConfirmado has no pair of its own in the lists below; its code is the same
    // "02" set as the default here.
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    // The layout's own lines go in first, as given.
    for (const auto& o : proprias)
        t.linhas.push_back({o.codigo, o.tipo, QString::fromUtf8(o.texto)});
    for (const auto& o : comunsSicredi()) {
        // Keeps one line for each code: the CNAB 400 table brings its own 10, so the common 10 is
        // left out there.
        const bool propria = std::any_of(proprias.begin(), proprias.end(),
                                         [&o](const OcorrenciaSicredi& p) { return p.codigo == o.codigo; });
        if (!propria)
            t.linhas.push_back({o.codigo, o.tipo, QString::fromUtf8(o.texto)});
    }
    // The codes each type gives back: the layout's own, then the common ones.
    const std::vector<std::pair<TZEDiTipoOcorrencia, int>> comuns = {
        {toRetornoAlteracaoDadosRejeitados, 30},
        {toRetornoBaixado, 9},
        {toRetornoBaixadoViaArquivo, 9},
        {toRetornoDebitoTarifas, 28},
        {toRetornoEntradaEmCartorio, 23},
        {toRetornoLiquidado, 6},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 17},
        {toRetornoRecebimentoInstrucaoAlterarVencimento, 14},
        {toRetornoRecebimentoInstrucaoCancelarAbatimento, 13},
        {toRetornoRecebimentoInstrucaoConcederAbatimento, 12},
        {toRetornoRecebimentoInstrucaoProtestar, 19},
        {toRetornoRecebimentoInstrucaoSustarProtesto, 20},
        {toRetornoRegistroRecusado, 3},
        {toRetornoConfirmacaoDeRecebimentoDePedidoDeNegativacao, 78},
        {toRetornoConfirmacaoDeRecebimentoDePedidoDeExclusaoDeNegativacao, 79},
        {toRetornoConfirmacaoDeEntradaDeNegativacao, 80},
        {toRetornoEntradaDeNegativacaoRejeitada, 81},
        {toRetornoConfirmacaoDeExclusaoDeNegativacao, 82},
        {toRetornoExlusaoDeNegativacaoRejeitada, 83},
        {toRetornoExclusaoENegativacaoPorOutrosMotivos, 84},
        {toRetornoOcorrenciaInformacionalPorOutrosMotivos, 85}};
    // The layout's own pairs stay in front when the common ones are added. Two types may share a
    // code: both toRetornoBaixado and toRetornoBaixadoViaArquivo give 9, though 9 is read back as
    // the second.
    t.codigosDosTipos = std::move(codigos);
    t.codigosDosTipos.insert(t.codigosDosTipos.end(), comuns.begin(), comuns.end());
    return t;
}

TabelaOcorrencias ocorrencias400Sicredi()
{
    // Some numbers mean something else in CNAB 240: 24 is a refused CEP here and a withdrawal from
    // the notary there, and 27 is a rejected write-off here and a confirmed change there. Such
    // codes belong in the layouts' own lists, never in the common one.
    return ocorrenciasSicredi(
        {{7, toRetornoIntencaoDePagamento, "07-Intenção de pagamento"},
         {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Cooperativa de Crédito"},
         {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
         {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada Por Cep Irregular"},
         {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
         {29, toRetornoRejeicaoSacado, "29-Rejeição do Pagador"},
         {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
         {33, toRetornoAlteracaoDadosNovaEntrada, "33-Confirmação de Pedido de Alteração de Outros Dados"},
         {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção em Carteira"},
         {35, toRetornoAceiteSacado, "35-Aceite do Pagador"}},
        {{toRetornoAlteracaoDadosNovaEntrada, 33},
         {toRetornoBaixadoInstAgencia, 10},
         {toRetornoBaixaRejeitada, 27},
         {toRetornoEntradaRejeitaCEPIrregular, 24},
         {toRetornoInstrucaoRejeitada, 32},
         {toRetornoLiquidadoEmCartorio, 15},
         {toRetornoRetiradoDeCartorio, 34},
         {toRetornoRejeicaoSacado, 29},
         {toRetornoAceiteSacado, 35},
         {toRetornoIntencaoDePagamento, 7}});
}

TabelaOcorrencias ocorrencias240Sicredi()
{
    // Each kind listed by code here also appears in the second list, which goes from type back to
    // code; a new code needs both. A rejected write-off is 36 in this layout, so both lists say
    // 36.
    return ocorrenciasSicredi(
        {{7, toRetornoRecebimentoInstrucaoConcederDesconto,
          "07-Confirmação do Recebimento da Instrução de desconto"},
         {8, toRetornoRecebimentoInstrucaoCancelarDesconto,
          "08-Confirmação do Recebimento do Cancelamento do desconto"},
         {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
         {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
         {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
         {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
         {36, toRetornoBaixaRejeitada, "36-Baixa Rejeitada"},
         {51, toRetornoTituloDDAReconhecidoPagador, "51-Título Dda Reconhecido Pelo Pagador"},
         {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título Dda não Reconhecido Pelo Pagador"},
         {91, toRetornoIntencaoDePagamento, "07-Intenção de pagamento"}},
        {{toRetornoAlteracaoUsoCedente, 27},
         {toRetornoBaixaPorProtesto, 25},
         {toRetornoBaixaRejeitada, 36},
         {toRetornoInstrucaoRejeitada, 26},
         {toRetornoRecebimentoInstrucaoCancelarDesconto, 8},
         {toRetornoRecebimentoInstrucaoConcederDesconto, 7},
         {toRetornoRetiradoDeCartorio, 24},
         {toRetornoTituloDDANaoReconhecidoPagador, 52},
         {toRetornoTituloDDAReconhecidoPagador, 51},
         {toRetornoIntencaoDePagamento, 91}});
}

// The commands read back, the same for both layouts.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandosLidosSicredi = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtestoEBaixar},
    {19, toRemessaSustarProtestoEManterEmCarteira},
    {31, toRemessaAlterarOutrosDados}};

// What an "alter other data" command changes: code and text of each kind.
const std::pair<const char*, const char*> kComplementosSicredi[] = {
    {"A", "Desconto"},
    {"B", "Juros por dia"},
    {"C", "Desconto por dia de antecipação "},
    {"D", "Data limite para concessão de desconto"},
    {"E", "Cancelamento de protesto automático "},
    {"F", "Carteira de cobrança"},
    {"G", "Cancelamento de negativação automática"}};

std::optional<std::pair<const char*, const char*>> complementoSicredi(const QString& complemento)
{
    // The number is a position in the table, so "0" gives the entry "A" and "6" the entry "G".
    // Reordering the table would change what stored complements mean.
    const auto n = LerInteiro(complemento);
    // Text that is not a number gives nothing, and so does a number outside the seven entries. The
    // limit of 6 has to grow with the table, or a new last entry would never be reached.
    if (!n || *n < 0 || *n > 6)
        return std::nullopt;
    return kComplementosSicredi[*n];
}

} // namespace

// Stands outside the unnamed namespace and so has external linkage; the rejection rule in the
// description below calls it with the layout in use.
QString MotivoSicredi(TZEDiLayoutRemessa layout, TZEDiTipoOcorrencia tipo, const QString& motivo);

const boleto::DescricaoBanco& TZEDiBancoSicredi()
{
    // Built on the first call and never again, so the returned reference stays valid while the
    // program runs. It copies the list of commands kept at namespace level, so the first call has
    // to come after this file's globals are set up. In CNAB 240 a command may be read with one
    // code and listed for writing with another: toRemessaSustarProtestoEBaixar is read from 18 and
    // listed as 10.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoSicredi"),
        .numero = 748,
        .digito = 10,
        .nome = QStringLiteral("Sicredi"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 1,
        .tamanhoConta = 5,
        .tamanhoMaximoNossoNum = 5,
        .codigosMoraAceitos = QStringLiteral("AB0123"),
        .codigosGeracaoAceitos = QStringLiteral("023456789"),
        .layoutVersaoArquivo = 81,
        .layoutVersaoLote = 40,
        .ocorrencias = ocorrencias400Sicredi(),
        .comandos = {.linhas = kComandosLidosSicredi,
                     // The kinds the commands once read as still write them.
                     .soEscrita = {{toRemessaCancelarInstrucaoProtestoBaixa, 18},
                                   {toRemessaCancelarInstrucaoProtesto, 19},
                                   {toRemessaOutrasOcorrencias, 31},
                                   {toRemessaNegativacaoSerasa, 45},
                                   {toRemessaExcluirNegativacaoSerasa, 75},
                                   {toRemessaExcluirNegativacaoSerasaEBaixar, 76}}},
        .ocorrencias240 = ocorrencias240Sicredi(),
        .comandos240 = TabelaComandos{.linhas = kComandosLidosSicredi,
                                      .soEscrita = {{toRemessaBaixar, 2},
                                                    {toRemessaConcederAbatimento, 4},
                                                    {toRemessaCancelarAbatimento, 5},
                                                    {toRemessaAlterarVencimento, 6},
                                                    {toRemessaConcederDesconto, 7},
                                                    {toRemessaCancelarDesconto, 8},
                                                    {toRemessaProtestar, 9},
                                                    {toRemessaSustarProtestoEBaixar, 10},
                                                    {toRemessaCancelarInstrucaoProtestoBaixa, 10},
                                                    {toRemessaSustarProtestoEManterEmCarteira, 11},
                                                    {toRemessaCancelarInstrucaoProtesto, 11},
                                                    {toRemessaAlterarJurosEMora, 12},
                                                    {toRemessaDispensarJuros, 13},
                                                    {toRemessaAlterarValorDataDeDesconto, 16},
                                                    {toRemessaNaoConcederDesconto, 17},
                                                    {toRemessaAlterarOutrosDados, 31},
                                                    {toRemessaOutrasOcorrencias, 31},
                                                    {toRemessaNegativacaoSerasa, 45},
                                                    {toRemessaExcluirNegativacaoSerasa, 75},
                                                    {toRemessaExcluirNegativacaoSerasaEBaixar, 76}},
                                      .soEscritaEscreve = true},
        .remessa400 = remessa400Sicredi(),
        .remessa240 = remessa240Sicredi(),
        .retorno400 = retorno400Sicredi(),
        .retorno240 = retorno240Sicredi(),
        .regras = {.CalcularDigitoVerificador = digitoSicredi,
                   .MontarCampoLivre = campoLivreCompletoSicredi,
                   .MontarCampoNossoNumero = nossoNumeroImpressoSicredi,
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           // Branch 1234, branch code 5 and beneficiary 54321 are printed as
                           // "1234.05.54321".
                           const TZEDiCedente& c = b.Cedente();
                           return c.Agencia() + QLatin1Char('.') +
                                  PadEsquerda(SomenteDigitos(c.AgenciaDigito), 2, QLatin1Char('0')) +
                                  QLatin1Char('.') + PadEsquerda(c.CodigoCedente, 5, QLatin1Char('0'));
                       },
                   .GetLocalPagamento =
                       [](TZEDiBancoClass& b) {
                           return QStringLiteral(
                                      "Pagável preferencialmente nas cooperativas de crédito do %1")
                               .arg(b.Nome);
                       },
                   .CodMotivoRejeicaoToDescricaoTexto =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                           // The layout goes along because the meaning of a reason depends on it
                           // as well as on the occurrence.
                           return MotivoSicredi(b.Boleto().LayoutRemessa, tipo, motivo);
                       },
                   .CodComandoToDescricao =
                       [](TZEDiBancoClass&, const QString& complemento) {
                           const auto c = complementoSicredi(complemento);
                           // Decoded as UTF-8 because the descriptions have accents; an unknown
                           // complement gives an empty text.
                           return c ? QString::fromUtf8(c->second) : QString();
                       },
                   .CodComplementoToDescricao =
                       [](TZEDiBancoClass&, const QString& complemento) {
                           const auto c = complementoSicredi(complemento);
                           // An unknown complement gives one blank and not an empty text, because
                           // the CNAB 400 emission field places this character between others.
                           return c ? QString::fromLatin1(c->first) : QStringLiteral(" ");
                       },
                   .CalcularNomeArquivoRemessa = nomeArquivoSicredi,
                   // CNAB 400 knows two discount forms: B for the kinds 2, 5 and 6, A for the
                   // others; CNAB 240 takes the kind's digit.
                   .TipoDescontoToString =
                       [](const TZEDiBancoClass& b, int tipo) {
                           // Kinds outside 0 to 7 count as 0, so the answer is always a single
                           // character.
                           const QString base =
                               tipo >= 0 && tipo <= 7 ? QString::number(tipo) : QStringLiteral("0");
                           if (b.Boleto().LayoutRemessa == c240)
                               return base;
                           // Reached for layouts other than c240: kind 5 gives "B" and kind 3
                           // gives "A".
                           return base == QLatin1String("2") || base == QLatin1String("5") ||
                                          base == QLatin1String("6")
                                      ? QStringLiteral("B")
                                      : QStringLiteral("A");
                       },
                   // The CNAB 400 return's nosso número starts at 48; without the whole number
                   // asked for, its last character (the digit) is left out.
                   .DefinePosicaoNossoNumeroRetorno = [](const TZEDiBancoClass&) { return 48; },
                   .DefineTamanhoNossoNumeroRetorno =
                       [](const TZEDiBancoClass& b) { return b.TamanhoMaximoNossoNum - 1; },
                   // The CNAB 240 reader refuses another bank's file in its own words: the file's
                   // name in quotes and the bank's in upper case.
                   .LerRetorno240 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // An empty list or a first line without a number gives -1, so it is
                           // refused here like another bank's file, before the standard reader
                           // touches any title.
                           if (LerInteiro(Trecho(linhas.value(0), 1, 3)).value_or(-1) != b.Numero)
                               throw EZEDiBoleto(
                                   QStringLiteral("\"%1\" não é um arquivo de retorno do(a) %2")
                                       .arg(b.Boleto().NomeArqRetorno, Maiusculas(b.Nome)));
                           b.LerRetorno240Padrao(linhas);
                       }}};
    return d;
}
