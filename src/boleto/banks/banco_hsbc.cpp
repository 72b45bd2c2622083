/*
 * Builds the one description through which the engine handles this bank: sizes, code tables,
 * record layouts, return readers and numbering rules, gathered in a static object that
 * TZEDiBancoHSBC hands out. Remittance lines come from two position tables whose entries are
 * literals or small functions that take a Contexto. Return files go through a header reader first
 * and then through per-title field readers. The CNAB 400 header reader leaves a "cnr" mark in the
 * context, and the title readers depend on it. Check digits come in a text form and a faster
 * numeric form, which must give the same result.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <optional>
#include <tuple>

// Bank 399, HSBC: two wallets with their own numbering: CSB (also "1"), a five-digit number printed
// with the agreement, and CNR (also "2"), up to thirteen digits printed with three check digits that
// hang on the due date and the beneficiary's code. A CNAB 400 remittance, CNAB 400 returns (the
// ordinary file and the CNR one) and CNAB 240 returns; the motive texts are bank 099's.
namespace {

using namespace boleto;
using enum TipoCampo;

// Decides the wallet for the numbering helpers, the width rule and the printed beneficiary code.
// The match is case-sensitive after trimming, and whatever fails it, an empty or unknown wallet
// included, is handled by those callers as CNR.
bool carteiraCSB(const QString& carteira)
{
    const QString c = carteira.trimmed();
    return c == QLatin1String("CSB") || c == QLatin1String("1");
}

// Modulo 11 over a text, with weights that start at 2 on the rightmost digit, rise to pesoFinal
// and start again at 2. Remainders 0 and 1 both give "0", since 11 minus them would be 11 or 10,
// which is not a single digit. digitoHSBCDoNumero repeats this arithmetic on an integer, so a
// change to one has to be made in both.
QString modulo11HSBC(const QString& digitos, int pesoFinal = 9)
{
    // The two rules in use made once, not for each digit.
    static const RegraDigito peso9{.pesoFinal = 9, .substituicoes = {{0, "0"}, {1, "0"}}};
    static const RegraDigito peso7{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "0"}}};
    if (pesoFinal == 9 || pesoFinal == 7)
        return CalcularDigito(pesoFinal == 9 ? peso9 : peso7, digitos).texto;
    // Any other final weight still works, but its rule is built anew on each call.
    return CalcularDigito(RegraDigito{.pesoFinal = pesoFinal, .substituicoes = {{0, "0"}, {1, "0"}}}, digitos)
        .texto;
}

// The date of the CNR bar code: the day of the year in three digits and the year's last digit.
QString dataCNR(const QDate& data)
{
    // A title without a valid due date still fills its four positions, which keeps the
    // 25-character free field at full length.
    if (!data.isValid())
        return QStringLiteral("0000");
    // 1 July 2024 is day 183 of a leap year, so it gives "183" and "4", that is "1834". Days below
    // 100 need the zero fill: 5 January 2024 gives "0054".
    return ZerosEsquerda(data.dayOfYear(), 3) + QString::number(data.year() % 10);
}

// The three CNR digits: the number's own, a "4", and the digit of the sum of the number with both,
// the due date and the beneficiary's code.
// The value of a text of up to eighteen digits added up in place; any other text as toLongLong
// reads it.
qint64 inteiroHSBC(const QString& texto)
{
    // Eighteen nines are still below the qint64 limit of about 9.22e18, so the loop below cannot
    // overflow. An empty text, a longer one or one with other characters takes Qt's own
    // conversion, which yields 0 when it fails.
    if (texto.isEmpty() || texto.size() > 18 || !ApenasDigitos(texto))
        return texto.toLongLong();
    qint64 v = 0;
    for (const QChar c : texto)
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

// The digit of modulo11HSBC(QString::number(v)) for v >= 0 (leading zeros weigh nothing, so it
// is the digit of any zero-padded text of v too), worked out on the number itself.
int digitoHSBCDoNumero(qint64 v, int pesoFinal = 9)
{
    // With 12345 and final weight 9 the sum is 5*2 + 4*3 + 3*4 + 2*5 + 1*6 = 50. The remainder by
    // 11 is 6 and the digit is 5.
    int soma = 0, peso = 2;
    // The body runs once even for 0, which leaves the sum at 0 and returns 0, the same digit as a
    // text of zeros.
    do {
        soma += int(v % 10) * peso;
        v /= 10;
        // The weight goes back to 2 after pesoFinal, not to 1. With final weight 7 the seventh
        // digit from the right therefore weighs 2 again.
        peso = peso == pesoFinal ? 2 : peso + 1;
    } while (v > 0);
    const int resto = soma % 11;
    // Remainder 0 or 1 would give 11 or 10, so both become 0, matching the substitutions in
    // modulo11HSBC.
    return resto <= 1 ? 0 : 11 - resto;
}

// digitosCNR's three characters written without building a text, for the plain case: the
// number's last thirteen characters all digits, the trimmed code one to eighteen digits and the
// due date empty or within the years 1-9999. Otherwise false, and digitosCNR decides (and refuses).
bool digitosCNRNumericos(const TZEDiCedente& ced, const TZEDiTitulo& t, const QString& nosso,
                         char16_t (&saida)[3])
{
    // Only the last thirteen characters count, as in the text route of digitosCNR. An empty number
    // is taken as 0, because the text route would fill it with thirteen zeros.
    const QStringView ultimos = QStringView(nosso).right(13);
    const std::optional<qint64> numero =
        ultimos.isEmpty() ? std::optional<qint64>(0) : ValorDosDigitos(ultimos);
    // An empty or non-numeric code yields no value here, and the false returned below lets
    // digitosCNR raise the error with its message.
    const std::optional<qint64> codigo = ValorDosDigitos(QStringView(ced.CodigoCedente).trimmed());
    if (!numero || !codigo)
        return false;
    // Stays 0 when the title has no valid due date, so the date then adds nothing to the sum.
    qint64 data = 0;
    const QDate vencimento = t.Vencimento();
    if (vencimento.isValid()) {
        // Outside the years 1-9999 DiaMesAno's year is outside them too (QDate's year -1 as 0).
        int ano = 0, mes = 0, dia = 0;
        DiaMesAno(vencimento, ano, mes, dia);
        if (ano < 1 || ano > 9999)
            return false;
        // The date enters the sum as the number ddMMyy: 1 July 2024 becomes 1*10000 + 7*100 + 24 =
        // 10724. The leading zero of the day is lost without effect, as this is a plain addition.
        data = dia * 10000 + mes * 100 + ano % 100;
    }
    // The first digit has to be known before the sum, because it is itself part of the number that
    // the third digit checks.
    const int d1 = digitoHSBCDoNumero(*numero);
    // Number 12345 has first digit 5 and becomes 1234554. Adding the date 10724 and the code
    // 1234567 gives 2479845, whose digit is 2, so the three characters are "542". Thirteen digits
    // times 100 plus an eighteen-digit code stay well inside qint64.
    const qint64 soma = *numero * 100 + d1 * 10 + 4 + data + *codigo;
    saida[0] = char16_t(u'0' + d1);
    saida[1] = u'4';
    saida[2] = char16_t(u'0' + digitoHSBCDoNumero(soma));
    return true;
}

// Returns the three characters that follow a CNR number. It tries the numeric route first and
// falls back to text for what that route declines. The descriptor installs it as
// CalcularDigitoVerificador, which is how nossoNumeroImpressoHSBC reaches it.
QString digitosCNR(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    char16_t digitos[3];
    // The array holds UTF-16 units, the same size as QChar, and QString copies them, so the local
    // buffer may go out of scope on return.
    if (digitosCNRNumericos(b.Cedente(), t, t.NossoNumero(), digitos))
        return QString(reinterpret_cast<const QChar*>(digitos), 3);
    // The number is cut to its last thirteen characters and then filled with zeros to exactly
    // thirteen, so both shorter and longer numbers reach the digit rule at the same width.
    const QString numero = PadEsquerda(Ultimos(t.NossoNumero(), 13), 13, QLatin1Char('0'));
    const QString d1 = modulo11HSBC(numero);
    const QString codigo = b.Cedente().CodigoCedente.trimmed();
    // The code is one of the terms of the sum, so a blank or non-numeric one is refused; converted
    // to 0 it would produce digits that look valid. The message quotes the code untrimmed, as the
    // user entered it.
    if (codigo.isEmpty() || !ApenasDigitos(codigo))
        throw BoletoError(
            QStringLiteral("O código do cedente \"%1\" não é um número.").arg(b.Cedente().CodigoCedente));
    // The number followed by its digit and the "4", as one number: thirteen digits and two more.
    const qint64 comDigitos = ApenasDigitos(numero) && ApenasDigitos(d1) && d1.size() == 1
                                  ? inteiroHSBC(numero) * 100 + (d1.at(0).unicode() - u'0') * 10 + 4
                                  : (numero + d1 + QLatin1Char('4')).toLongLong();
    // Three independent numbers are added, not joined as text: the number with its digit and the
    // "4", the short date, and the code. digitosCNRNumericos must keep the same terms.
    const qint64 soma = comDigitos + inteiroHSBC(fonte::DataCurta(t.Vencimento())) + inteiroHSBC(codigo);
    return d1 + QLatin1Char('4') + modulo11HSBC(QString::number(soma));
}

// Gives the number as it is printed, in the form its wallet asks for. A CNR number keeps all its
// characters and gets a hyphen and three digits. A CSB number becomes at most ten characters plus
// one digit, with no hyphen. MontarCampoLivre and the remittance both build on this text, so its
// length matters to them.
QString nossoNumeroImpressoHSBC(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    if (!carteiraCSB(t.Carteira()))
        return t.NossoNumero() + QLatin1Char('-') + b.CalcularDigitoVerificador(t);
    // More than five characters means that the number already carries its prefix, and its last ten
    // are used. Otherwise the agreement, brought to five characters, goes in front: agreement
    // "123" and number "45678" give "0012345678".
    const QString nosso = t.NossoNumero();
    const QString s = nosso.size() > 5 ? Ultimos(nosso, 10)
                                       : PadEsquerda(b.Cedente().Convenio.trimmed(), 5, QLatin1Char('0')) +
                                             Ultimos(nosso, 5);
    // This digit uses final weight 7, unlike the CNR digits, which use 9. For "0012345678" the
    // weighted sum is 138, the remainder is 6 and the digit is 5, so the printed number is
    // "00123456785".
    return Ultimos(s, 10) + modulo11HSBC(s, 7);
}

// Positions 63-73 as AcrescentarSomenteDigitos(nossoNumeroImpressoHSBC(...)) wrote them: a CNR
// number's digits and its three digits added in place.
void acrescentarNossoNumeroHSBC(const Contexto& c, QString& saida)
{
    TZEDiTitulo& t = c.t();
    if (carteiraCSB(t.Carteira())) {
        // The CSB number as nossoNumeroImpressoHSBC prints it, its ten characters at most put
        // together here; all digits, they and their digit are added in place.
        const QString nosso = t.NossoNumero();
        // Ten units are enough for both branches below: either the last ten characters of the
        // number, or five of the agreement followed by a number of at most five.
        char16_t s[10];
        qsizetype n = 0;
        const auto por = [&](QStringView parte) {
            for (const QChar ch : parte)
                s[n++] = ch.unicode();
        };
        // The test on five characters has to stay the same as in nossoNumeroImpressoHSBC, or the
        // remittance would carry a number different from the printed one.
        if (nosso.size() > 5) {
            por(QStringView(nosso).right(10));
        } else {
            const QStringView convenio = QStringView(c.banco.Cedente().Convenio).trimmed();
            // An agreement shorter than five characters is filled with zeros on the left, and the
            // loop does nothing for a longer one. The next step then takes at most its first five,
            // so the prefix comes to exactly five characters.
            for (qsizetype i = convenio.size(); i < 5; ++i)
                s[n++] = u'0';
            por(convenio.first(std::min<qsizetype>(convenio.size(), 5)));
            por(nosso);
        }
        qint64 v = 0;
        bool digitos = true;
        // Stops at the first character that is not a digit. The value of v is then meaningless,
        // but it is read only when every character passed.
        for (qsizetype i = 0; i < n && digitos; ++i) {
            digitos = s[i] >= u'0' && s[i] <= u'9';
            v = v * 10 + (s[i] - u'0');
        }
        if (digitos) {
            // Room for the digits and the check digit is opened at once. The pointer leads into
            // the text of saida, so it must be filled before anything else is added to saida,
            // since growth may move the buffer.
            QChar* q = AbrirNoFim(saida, n + 1);
            std::copy_n(s, n, reinterpret_cast<char16_t*>(q));
            q[n] = QChar(char16_t(u'0' + digitoHSBCDoNumero(v, 7)));
            return;
        }
    } else {
        const QString nosso = t.NossoNumero();
        // Called before anything is added, so if it throws, saida is still as it was.
        c.banco.ExigirDisponivel();
        char16_t digitos[3];
        if (digitosCNRNumericos(c.banco.Cedente(), t, nosso, digitos)) {
            // The whole number is added, although only its last thirteen characters count for the
            // digits. Leaving out the hyphen here gives the same text as the route at the end,
            // where the digit filter drops it.
            AcrescentarSomenteDigitos(saida, nosso);
            std::copy_n(digitos, 3, reinterpret_cast<char16_t*>(AbrirNoFim(saida, 3)));
            return;
        }
    }
    // Reached when the number, the agreement or the code was not plain digits, or the due date was
    // out of range. The printed text is built in full before the call adds to saida, so an error
    // from digitosCNR leaves no half-written field.
    AcrescentarSomenteDigitos(saida, nossoNumeroImpressoHSBC(c.banco, t));
}

// Writes the digits of the account followed by its check digits. The account loses any
// punctuation, while ContaDigito is copied exactly as it stands. With a five-digit account and two
// check digits this fills the seven positions of the field, and the return header reader splits
// positions 38-44 in the same way.
void contaHSBC(const Contexto& c, QString& saida)
{
    AcrescentarSomenteDigitos(saida, c.cedente.Conta());
    const QString& digito = c.cedente.ContaDigito;
    std::copy(digito.begin(), digito.end(), AbrirNoFim(saida, digito.size()));
}

// Serves both agency positions of the header and of the detail record, before and after the
// constant "55". Punctuation is dropped.
void agenciaHSBC(const Contexto& c, QString& saida)
{
    AcrescentarSomenteDigitos(saida, c.cedente.Agencia());
}

// SomenteDigitos(cep).mid(de, n) added in place.
void acrescentarDigitosDoCEPHSBC(QString& saida, const QString& cep, qsizetype de, qsizetype n)
{
    // The old length is kept because the final cut is measured from it; what other fields have
    // already written must survive.
    const qsizetype antes = saida.size();
    // The room opened is the most that could be needed, as the digits kept can exceed neither n
    // nor the length of the postcode. An empty postcode opens nothing.
    QChar* q = AbrirNoFim(saida, std::min(n, cep.size()));
    qsizetype escritos = 0;
    qsizetype i = 0;
    for (const QChar ch : cep) {
        // Other characters are skipped without advancing i, so de and n count digits and not
        // characters. "01310-100" gives "01310" for (0, 5) and "100" for (5, 3), the same as
        // "01310100" would.
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            continue;
        if (i >= de && i < de + n)
            q[escritos++] = ch;
        ++i;
    }
    // Removes the room left unused when the postcode has fewer digits than asked for, so no
    // unwritten characters stay in the record.
    CortarEm(saida, antes + escritos);
}

// PadEsquerda(texto, 2, '0') added in place: a shorter text filled on the left, a longer one cut.
void acrescentarDoisHSBC(QString& saida, QStringView texto)
{
    // "7" becomes "07", an empty instruction becomes "00", and "123" is cut to "12" by the line
    // below.
    if (texto.size() < 2)
        saida += QStringView(u"00").first(2 - texto.size());
    saida += texto.left(2);
}

// Positions 206-218, added in place: the rebate of an abatement command, else the fine the first
// instruction asks for, else zeros.
void acrescentarAbatimentoOuMultaHSBC(const Contexto& c, QString& saida)
{
    const TZEDiTitulo& t = c.t();
    // The rebate is written only with command 04 or 05, which the command table ties to granting
    // and cancelling an abatement. With another command the amount is passed over and the fine is
    // tried next.
    if (t.ValorAbatimento.positivo()) {
        const QString comando = c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
        if (comando == QLatin1String("04") || comando == QLatin1String("05")) {
            AcrescentarZerosEsquerda(saida, t.ValorAbatimento.centavos(), 13);
            return;
        }
    }
    // Each way through this block fills the same thirteen positions with a different split: 6+4+3
    // or 10+3. Anything added for a new instruction has to come to thirteen as well, or the record
    // shifts. An instruction not listed falls through to the zeros.
    if (t.PercentualMulta.positivo()) {
        const QStringView instrucao = QStringView(t.Instrucao1).trimmed();
        const auto taxa = [&] { AcrescentarZerosEsquerda(saida, t.PercentualMulta.emCasas(2), 4); };
        const auto valor = [&] {
            // The fine as an amount of money: 2% of a title of 1000.00 is 20.00, that is 2000
            // cents, written "0000002000".
            AcrescentarZerosEsquerda(saida,
                                     (t.ValorDocumento() * t.PercentualMulta / Decimal(100)).centavos(), 10);
        };
        const auto dias = [&] {
            // Days between the interest date and the due date, whichever comes first: due on 1
            // July with interest from 5 July gives "004". Without an interest date the count is 0
            // and the field reads "000".
            AcrescentarZerosEsquerda(
                saida, t.DataMoraJuros.isValid() ? std::abs(t.DataMoraJuros.daysTo(t.Vencimento())) : 0, 3);
        };
        // The date takes six positions, the rate four and the blanks three. The blanks are
        // possible because the layout declares this field as text and not as a number.
        if (instrucao == QLatin1String("15") || instrucao == QLatin1String("16")) {
            fonte::AcrescentarDataCurta(saida, t.DataMoraJuros);
            taxa();
            saida += QLatin1String("   ");
            return;
        }
        if (instrucao == QLatin1String("22")) {
            valor();
            dias();
            return;
        }
        if (instrucao == QLatin1String("24")) {
            valor();
            saida += QLatin1String("000");
            return;
        }
        // Here the six positions of the date stay blank and the day count closes the field, the
        // reverse of instructions 15 and 16.
        if (instrucao == QLatin1String("73") || instrucao == QLatin1String("74")) {
            saida += QLatin1String("      ");
            taxa();
            dias();
            return;
        }
    }
    saida += QLatin1String("0000000000000");
}

// The detail record repeats the discount date in three places. Sharing one writer keeps the three
// equal.
constexpr auto dataDescontoHsbc = [](const Contexto& c, QString& saida) {
    comum::AcrescentarDataDesde2000(saida, c.t().DataDesconto);
};

// Partner of dataDescontoHsbc, also used three times. Two of its fields are eleven positions wide
// and the last is thirteen, so the writer adds only the cents and leaves the width to the layout.
constexpr auto descontoHsbc = [](const Contexto& c, QString& saida) {
    fonte::AcrescentarCentavos(saida, c.t().ValorDesconto);
};

// Positions are counted from 1 and include both ends. The entries follow one another from 1 to 400
// without a gap or an overlap, so widening one means moving its neighbours. A value is a literal,
// a function that returns a text, or a function that adds to the line in place.
constexpr LinhaLayout kRemessaHSBCCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 27, N, "Zero", "0"},
    {28, 31, N, "Agência", agenciaHSBC},
    {32, 33, N, "Subconta", "55"},
    {34, 37, N, "Agência", agenciaHSBC},
    {38, 44, N, "Conta", contaHSBC},
    LinhaLayout::Brancos(45, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "HSBC"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {101, 105, N, "Densidade", "01600"},
    {106, 108, A, "Literal densidade", "BPI"},
    LinhaLayout::Brancos(109, 110),
    {111, 117, A, "Layout", "LANCV08"},
    LinhaLayout::Brancos(118, 394),
    {395, 400, N, "Sequencial", "000001"}};

// One line per title, again covering 1 to 400 without gaps. The wallet at position 108 is the
// constant "1", not the wallet of the title. Position 206 starts a field whose content depends on
// the command at 109-110 and on the first instruction at 157-158, so these fields have to be read
// together.
constexpr LinhaLayout kRemessaHSBCDetalhe[] = {{1, 3, N, "Código do registro", "102"},
             {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
             {18, 18, N, "Zero", "0"},
             {19, 22, N, "Agência", agenciaHSBC},
             {23, 24, N, "Subconta", "55"},
             {25, 28, N, "Agência", agenciaHSBC},
             {29, 35, N, "Conta", contaHSBC},
             LinhaLayout::Brancos(36, 37),
             {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
             // The CSB number printed with its digit; a CNR number's sixteen digits do not fit.
             {63, 73, N, "Nosso número", acrescentarNossoNumeroHSBC},
             {74, 79, N, "Data do desconto", dataDescontoHsbc},
             {80, 90, N, "Valor do desconto", descontoHsbc},
             {91, 96, N, "Data do desconto", dataDescontoHsbc},
             {97, 107, N, "Valor do desconto", descontoHsbc},
             {108, 108, N, "Carteira", "1"},
             {109, 110, N, "Código de ocorrência",
              [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
             {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
             {121, 126, N, "Vencimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
             {127, 139, N, "Valor do título", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
             {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
             LinhaLayout::Zeros(143, 147),
             {148, 149, A, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
             {150, 150, A, "Aceite", "N"},
             {151, 156, N, "Data de emissão", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
             {157, 158, N, "Instrução 1", [](const Contexto& c, QString& saida) { acrescentarDoisHSBC(saida, c.t().Instrucao1); }},
             {159, 160, N, "Instrução 2", [](const Contexto& c, QString& saida) { acrescentarDoisHSBC(saida, c.t().Instrucao2); }},
             {161, 173, N, "Juros", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
             {174, 179, N, "Data do desconto", dataDescontoHsbc},
             {180, 192, N, "Valor do desconto", descontoHsbc},
             {193, 205, N, "Valor do IOF", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
             {206, 218, A, "Abatimento ou multa", acrescentarAbatimentoOuMultaHSBC},
             {219, 220, N, "Tipo de inscrição do sacado", [](const Contexto& c) { return comum::TipoPessoa(c.t().Sacado.Pessoa, "99"); }},
             {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
             {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
             {275, 312, A, "Endereço do sacado",
              [](const Contexto& c, QString& saida) {
                  saida += c.t().Sacado.Logradouro;
                  saida += c.t().Sacado.Numero;
                  saida += c.t().Sacado.Complemento;
              }},
             LinhaLayout::Brancos(313, 314),
             {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
             {327, 331, N, "CEP do sacado", [](const Contexto& c, QString& saida) { acrescentarDigitosDoCEPHSBC(saida, c.t().Sacado.CEP, 0, 5); }},
             {332, 334, N, "Sufixo do CEP", [](const Contexto& c, QString& saida) { acrescentarDigitosDoCEPHSBC(saida, c.t().Sacado.CEP, 5, 3); }},
             {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
             {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
             {352, 390, A, "Sacador/avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
             {391, 391, A, "Emissão pelo banco",
              [](const Contexto& c) { return c.cedente.ResponEmissao != tbCliEmite ? QStringLiteral("S") : QString(); }},
             {392, 393, A, "Dias para protesto",
              [](const Contexto& c) {
                  // The distance in days between due date and protest date, at least two digits
                  // wide: due on 1 July with protest on 6 July gives "05". Without a protest date
                  // the field stays blank, which its text type allows.
                  const TZEDiTitulo& t = c.t();
                  return t.DataProtesto().isValid() ? ZerosEsquerda(std::abs(t.Vencimento().daysTo(t.DataProtesto())), 2) : QString();
              }},
             {394, 394, N, "Constante", "9"},
             {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Joins the two position tables into a remittance with one detail record per title. The trailer is
// not defined here but taken from the shared CNAB 400 base.
Remessa400 remessaHSBC()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaHSBCCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaHSBCDetalhe)};
    return Remessa400{
        .cabecalho = cabecalho, .detalhe = {detalhe}, .trailer = padrao::Remessa400Base().trailer};
}

// Reads the first two lines of a CNAB 400 return. It settles which of the two file kinds this is
// and fills in the file data. Then it either checks the file against the configured beneficiary or
// replaces the beneficiary with the one in the file. It has to run before the titles are read,
// because they depend on the "cnr" mark.
void cabecalho400HSBC(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const QString& h = linhas.at(0);
    // QStringList::value gives an empty text when the file has only one line, whereas at(0) above
    // requires the header to exist.
    const QString l2 = linhas.value(1);
    const int ano = c.agora.date().year();
    const QString codigo = Trecho(h, 109, 119);
    const QString agencia = Trecho(h, 28, 31).trimmed();
    const QString conta = Trecho(h, 38, 42).trimmed();
    const bool cnr = Trecho(h, 12, 26).trimmed() == QLatin1String("COBRANCA CNR");
    // The mark is "1" for a CNR file and an empty text otherwise. It is written in both cases, so
    // a mark from an earlier file cannot linger in the same context.
    c.valores.insert(QStringLiteral("cnr"), cnr ? QStringLiteral("1") : QString());
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 389, 393)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ano);
    // In a CNR file the credit date is read from each title instead, at positions 83-88.
    if (!cnr)
        b.DataCreditoLanc = LerData(Trecho(h, 120, 125), QStringLiteral("ddMMyy"), ano);
    const qint64 tipo = LerInteiro(Trecho(l2, 2, 3)).value_or(0);
    // The type is the length of the document: 11 digits for a person, set to the right at 7-17, or
    // 14 for a company at 4-17. Any other type leaves the document empty, and the comparison below
    // is then skipped.
    const QString documento = tipo == 11 ? Trecho(l2, 7, 17) : tipo == 14 ? Trecho(l2, 4, 17) : QString();
    if (!b.LeCedenteRetorno) {
        // AvisarDocumentoInvalidoDoRetorno is asked only when there is a document. If it returns
        // true, the mismatch error is not raised for that document.
        if (!documento.isEmpty() && !AvisarDocumentoInvalidoDoRetorno(b, documento) &&
            documento != SomenteDigitos(ced.CNPJCPF()))
            throw BoletoError(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        const QString codigoCedente = SomenteDigitos(ced.CodigoCedente);
        // Compared as numbers, so "00000012345" matches "12345". The two fallbacks differ on
        // purpose of the test: an unreadable code in the file counts as -1 and cannot match an
        // empty configured code, which counts as 0.
        if (LerInteiro(codigo).value_or(-1) != LerInteiro(codigoCedente).value_or(0))
            throw BoletoError(QStringLiteral("Cedente do arquivo inválido\r\rInformado = %1\rEsperado = %2")
                                  .arg(codigoCedente, codigo));
        // Unlike the code and the account, the agency is compared as text, so leading zeros count:
        // "0012" and "12" differ.
        if (agencia != SomenteDigitos(ced.Agencia()))
            throw BoletoError(QStringLiteral("Agencia do arquivo inválido\r\rInformado = %1\rEsperado = %2")
                                  .arg(SomenteDigitos(ced.Agencia()), agencia));
        // Compared as a number, without the check digits, which are not part of positions 38-42.
        if (LerInteiro(conta).value_or(-1) != LerInteiro(ced.Conta()).value_or(0))
            throw BoletoError(QStringLiteral("Conta do arquivo inválido\r\rInformado = %1\rEsperado = %2")
                                  .arg(LerInteiro(ced.Conta()).value_or(0))
                                  .arg(LerInteiro(conta).value_or(0)));
        // In checking mode the beneficiary is left untouched, and everything below belongs to the
        // other mode.
        return;
    }
    // The file's beneficiary replaces the component's only when the component asks for it.
    ced.Nome = Trecho(h, 47, 76).trimmed();
    // A CNR file never replaces the document, even when its second line carries one.
    if (!cnr && !documento.isEmpty())
        ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito.clear();
    ced.SetConta(conta);
    // Two characters, the counterpart of what contaHSBC writes after the five digits of the
    // account.
    ced.ContaDigito = Trecho(h, 43, 44);
    // Every type other than 11 is taken as a company, including a missing or unreadable one, which
    // was read as 0.
    ced.SetTipoInscricao(tipo == 11 ? pFisica : pJuridica);
}

// Tells the title readers which column set applies. The answer is right only after
// cabecalho400HSBC has run on the same context.
bool arquivoCNR(const Contexto& c)
{
    return !c.valor(QStringLiteral("cnr")).isEmpty();
}

// One set of readers for both kinds of CNAB 400 return. Most fields share their positions; those
// that move between the two files take the whole line, declared as 1-400, and pick their own
// columns through arquivoCNR.
Retorno400 retorno400HSBC()
{
    return Retorno400{
        .lerCabecalho = cabecalho400HSBC,
        .detalhe = {{1, 400, QStringLiteral("Seu número"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                         // In a CNR file this range lies inside the one read for the document
                         // number, 117-126, so the two fields overlap there.
                         t.SeuNumero = arquivoCNR(c) ? Trecho(l, 117, 122) : Trecho(l, 38, 62);
                     }},
                    {117, 126, QStringLiteral("Número do documento"),
                     ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                    {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                    {111, 116, QStringLiteral("Data da ocorrência"),
                     ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
                    {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
                    {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                    {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
                    {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
                    {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
                    {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
                    {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
                    {1, 400, QStringLiteral("Nosso número"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                         // Thirteen positions for a CNR number and eleven for the other file. The
                         // wallet row stands before this one; the width of a number follows the
                         // wallet, and CalcularTamMaximoNossoNumero throws when the wallet is
                         // blank.
                         t.SetNossoNumero(arquivoCNR(c) ? Trecho(l, 63, 75) : Trecho(l, 127, 137));
                     }},
                    {176, 188, QStringLiteral("Despesa de cobrança"),
                     ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                    {83, 88, QStringLiteral("Data do crédito"),
                     [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                         // A zero or blank field leaves the date of the title as it was, and so
                         // does any file that is not CNR, where these columns are not read as a
                         // date.
                         if (arquivoCNR(c) && LerInteiro(v).value_or(0) != 0)
                             t.DataCredito = LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
                     }}},
        .aposDetalhe = [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
            comum::LerMotivosAceite400(c, t, linha, {2, 6, 9, 10, 15, 17});
        }};
}

// The CNAB 240 counterpart of cabecalho400HSBC, reading the file header and the batch header from
// the first two lines. The comparison with the configured beneficiary is left to
// ValidarDadosRetorno and happens before any of its fields are overwritten.
void cabecalho240HSBC(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    TZEDiCedente& ced = c.cedente;
    const QString& h = linhas.at(0);
    const QString lote = linhas.value(1);
    const QString agencia = Trecho(h, 53, 57).trimmed();
    const QString conta = Trecho(h, 59, 70).trimmed();
    const QString digito = Trecho(h, 71, 71);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    // Testing the first six digits is enough to tell a filled ddMMyyyy date from zeros. Without
    // this test a field of zeros would be handed to the date reader.
    if (LerInteiro(Trecho(lote, 200, 205)).value_or(0) != 0)
        b.DataCreditoLanc =
            LerData(Trecho(lote, 200, 207), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    // The configured type of beneficiary picks the width. A company's document is the last 14 of
    // the 15 characters at 19-33, and a person's is the 11 characters at 23-33.
    const QString documento = ced.TipoInscricao() == pJuridica ? Ultimos(Trecho(lote, 19, 33).trimmed(), 14)
                                                               : Ultimos(Trecho(lote, 23, 33).trimmed(), 11);
    // Runs whether or not the beneficiary will be replaced. It must stay ahead of the assignments
    // below, which would otherwise make the configured data equal to the file's.
    c.banco.ValidarDadosRetorno(agencia, conta + digito, true, documento);
    if (!b.LeCedenteRetorno)
        return;
    ced.Nome = Trecho(h, 73, 102).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = QStringLiteral("0");
    ced.SetConta(conta);
    ced.ContaDigito = digito;
    // The beneficiary code is rebuilt as account plus digit: account "12345" with digit "6" gives
    // "123456". The other header reader does not touch the code.
    ced.CodigoCedente = conta + digito;
    ced.SetTipoInscricao(Trecho(lote, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
}

// Two lists of readers, one for each segment of a title. Segment T identifies the title, its
// occurrence and its motives; segment U brings the amounts and the dates. As in the CNAB 400
// reader, the wallet comes before the number, although its column lies after it.
Retorno240 retorno240HSBC()
{
    return Retorno240{
        .lerCabecalho = cabecalho240HSBC,
        .segmentoT = {{59, 73, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero, true)},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {74, 81, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"))},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {38, 50, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {214, 223, QStringLiteral("Motivos"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The raw text is kept on the title as well, next to the motives worked
                           // out from it.
                           t.CodigoLiquidacao = v;
                           // The reader is made on the first call and then reused for every title.
                           static const Leitura motivos = comum::LerMotivosSegmentoT();
                           motivos(c, t, v);
                       }},
                      {97, 104, QStringLiteral("Liquidação"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // Three digits of bank followed by five of agency. "00001234" names no
                           // bank, so this bank's own number is used, with agency "01234";
                           // "00100123" gives bank 1 and agency "00123". A field that cannot be
                           // read is stored as bank -1.
                           const int banco = int(LerInteiro(v.left(3)).value_or(-1));
                           t.Liquidacao.Banco = banco == 0 ? c.banco.Numero : banco;
                           t.Liquidacao.Agencia = v.mid(3, 5);
                           t.Liquidacao.Origem.clear();
                           t.Liquidacao.FormaPagto.clear();
                       }}},
        .segmentoU = {
            {138, 145, QStringLiteral("Data da ocorrência"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // The zero test covers day, month and the first two digits of the year. An empty
                 // date leaves the value already on the title instead of clearing it.
                 if (LerInteiro(v.left(6)).value_or(0) != 0)
                     t.DataOcorrencia = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
             }},
            {146, 153, QStringLiteral("Data do crédito"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // Same rule as for the occurrence date: zeros mean no credit yet, and the date of
                 // the title is not changed.
                 if (LerInteiro(v.left(6)).value_or(0) != 0)
                     t.DataCredito = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
             }},
            {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
            {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)}}};
}

// Reading and writing use separate tables because the mapping is not one to one. Codes 6 and 16
// are both read as toRetornoLiquidado, 3 and 99 both as a refusal, and 22 and 33 share a type as
// well, while each type in the second table has a single code.
TabelaOcorrencias ocorrenciasHSBC()
{
    const std::pair<int, TZEDiTipoOcorrencia> lidos[] = {{2, toRetornoRegistroConfirmado},
                                                         {3, toRetornoRegistroRecusado},
                                                         {6, toRetornoLiquidado},
                                                         {9, toRetornoBaixadoViaArquivo},
                                                         {10, toRetornoBaixadoInstAgencia},
                                                         {11, toRetornoTituloEmSer},
                                                         {12, toRetornoAbatimentoConcedido},
                                                         {13, toRetornoAbatimentoCancelado},
                                                         {14, toRetornoVencimentoAlterado},
                                                         {15, toRetornoLiquidadoEmCartorio},
                                                         {16, toRetornoLiquidado},
                                                         {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
                                                         {18, toRetornoAcertoDepositaria},
                                                         {19, toRetornoRecebimentoInstrucaoProtestar},
                                                         {20, toRetornoRecebimentoInstrucaoSustarProtesto},
                                                         {21, toRetornoAcertoControleParticipante},
                                                         {22, toRetornoAlteracaoUsoCedente},
                                                         {23, toRetornoEncaminhadoACartorio},
                                                         {24, toRetornoEntradaRejeitaCEPIrregular},
                                                         {27, toRetornoBaixaRejeitada},
                                                         {28, toRetornoDebitoTarifas},
                                                         {29, toRetornoOcorrenciasDoSacado},
                                                         {30, toRetornoAlteracaoOutrosDadosRejeitada},
                                                         {31, toRetornoLiquidadoPorConta},
                                                         {32, toRetornoInstrucaoRejeitada},
                                                         {33, toRetornoAlteracaoUsoCedente},
                                                         {34, toRetornoCustasCartorio},
                                                         {35, toRetornoDesagendamentoDebitoAutomatico},
                                                         {38, toRetornoLiquidadoSemRegistro},
                                                         {99, toRetornoRegistroRecusado}};
    // The codes the types are written back with, and the texts of those codes.
    const std::tuple<TZEDiTipoOcorrencia, int, const char*> escritos[] = {
        {toRetornoRegistroRecusado, 3, "03-Entrada Rejeitada"},
        {toRetornoLiquidado, 6, "06-Liquidação normal"},
        {toRetornoBaixadoViaArquivo, 9, "09-Baixado Automaticamente via Arquivo"},
        {toRetornoBaixadoInstAgencia, 10, "10-Baixado conforme instruções da Agência"},
        {toRetornoTituloEmSer, 11, "11-Em Ser - Arquivo de Títulos pendentes"},
        {toRetornoAbatimentoConcedido, 12, "12-Abatimento Concedido"},
        {toRetornoAbatimentoCancelado, 13, "13-Abatimento Cancelado"},
        {toRetornoVencimentoAlterado, 14, "14-Vencimento Alterado"},
        {toRetornoLiquidadoEmCartorio, 15, "15-Liquidação em Cartório"},
        {toRetornoTituloPagoEmCheque, 16, "16-Titulo Pago em Cheque - Vinculado"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, 17, "17-Liquidação após baixa ou Título não registrado"},
        {toRetornoAcertoDepositaria, 18, "18-Acerto de Depositária"},
        {toRetornoRecebimentoInstrucaoProtestar, 19, "19-Confirmação Recebimento Instrução de Protesto"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, 20,
         "20-Confirmação Recebimento Instrução Sustação de Protesto"},
        {toRetornoAcertoControleParticipante, 21, "21-Acerto do Controle do Participante"},
        {toRetornoAlteracaoUsoCedente, 22, "22-Titulo com Pagamento Cancelado"},
        {toRetornoEncaminhadoACartorio, 23, "23-Entrada do Título em Cartório"},
        {toRetornoEntradaRejeitaCEPIrregular, 24, "24-Entrada rejeitada por CEP Irregular"},
        {toRetornoBaixaRejeitada, 27, "27-Baixa Rejeitada"},
        {toRetornoDebitoTarifas, 28, "28-Débito de tarifas/custas"},
        {toRetornoOcorrenciasDoSacado, 29, "29-Ocorrências do Sacado"},
        {toRetornoAlteracaoOutrosDadosRejeitada, 30, "30-Alteração de Outros Dados Rejeitados"},
        {toRetornoLiquidadoPorConta, 31, "31-Liquidação normal em Cheque/Compensação/Banco Correspondente"},
        {toRetornoInstrucaoRejeitada, 32, "32-Instrução Rejeitada"},
        {toRetornoCustasCartorio, 34, "34-Retirado de Cartório e Manutenção Carteira"},
        {toRetornoDesagendamentoDebitoAutomatico, 35, "35-Desagendamento do débito automático"},
        {toRetornoLiquidadoSemRegistro, 38, "38-Liquidação de título não registrado - em dinheiro"}};
    // The defaults cover what the tables leave out. toRetornoRegistroConfirmado, for one, has no
    // row in escritos, and "02" is its code.
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    // Code 2 gets its text here because escritos has no row for it. The other rows start with an
    // empty text, and the next loop fills those it knows; 33 and 99 keep theirs empty.
    for (const auto& [codigo, tipo] : lidos)
        t.linhas.push_back({codigo, tipo, codigo == 2 ? QStringLiteral("02-Entrada Confirmada") : QString()});
    for (const auto& [tipo, codigo, texto] : escritos) {
        t.codigosDosTipos.emplace_back(tipo, codigo);
        bool achado = false;
        for (auto& l : t.linhas)
            if (l.codigo == codigo) {
                // Texts are matched by code and not by type. Row 16 therefore keeps the type
                // toRetornoLiquidado from the first table but takes the cheque text from the
                // second.
                l.texto = QString::fromUtf8(texto);
                achado = true;
            }
        if (!achado)
            t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto), true});
    }
    return t;
}

} // namespace

// The description is built on the first call, which C++ makes safe even when several threads
// arrive together, and lives until the program ends. Callers may therefore keep the reference.
// Being const, it holds no data of any title; its rules receive the bank object and the title on
// each call.
const boleto::DescricaoBanco& TZEDiBancoHSBC()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoHSBC"),
        .numero = 399,
        .digito = 9,
        .nome = QStringLiteral("HSBC"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 5,
        .tamanhoMaximoNossoNum = 13,
        .especies400 = TabelaCodigos{.linhas = {{"DP", "01"},
                                                {"NP", "02"},
                                                {"NS", "03"},
                                                {"RC", "05"},
                                                {"DS", "10"},
                                                {"SD", "08"},
                                                {"CE", "09"},
                                                {"PD", "98"}},
                                     .ignorarCaixa = false,
                                     .aparar = true,
                                     .manterValor = true},
        .ocorrencias = ocorrenciasHSBC(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {8, toRemessaAlterarSeuNumero},
                                {9, toRemessaProtestar},
                                {18, toRemessaSustarProtestoEBaixar},
                                {19, toRemessaSustarProtestoEManterEmCarteira},
                                {31, toRemessaAlterarOutrosDados}}},
        .motivos =
            [] {
                // Bank 099's texts, but for the four rows that name this bank's own services.
                TabelaMotivos m = TZEDiBancoUniprime().motivos;
                const std::tuple<TZEDiTipoOcorrencia, const char*, const char*> proprios[] = {
                    {toRetornoBaixaRejeitada, "42",
                     "42-Codigo para baixa/devolucao via Telebradesco invalido"},
                    {toRetornoInstrucaoRejeitada, "28", "28-Código de desconto via Telebradesco inválido"},
                    {toRetornoDebitoTarifas, "13", "13-Tarifa titulo pago no Bradesco"},
                    {toRetornoDebitoTarifas, "110", "110-Tarifa reg/pagto Bradesco Expresso"}};
                // A text is replaced only in a row that has the same code and exactly that one
                // type. The same code under another occurrence, or in a row shared by several,
                // keeps the inherited text. The work is done on a copy, so the table it comes from
                // does not change.
                for (const auto& [tipo, codigo, texto] : proprios)
                    for (auto& l : m.linhas)
                        if (l.codigo == QLatin1String(codigo) && l.tipos.size() == 1 &&
                            l.tipos.front() == tipo)
                            l.texto = QString::fromUtf8(texto);
                return m;
            }(),
        .recusa240 = QStringLiteral("Não permitido para o layout CNAB240 deste banco."),
        .remessa400 = remessaHSBC(),
        .retorno400 = retorno400HSBC(),
        .retorno240 = retorno240HSBC(),
        .regras = {
            // The width follows each title's wallet; a CSB title never narrows the CNR ones.
            .CalcularTamMaximoNossoNumero =
                [](TZEDiBancoClass&, const QString& carteira, const QString&, const QString&) {
                    // The width cannot be told without a wallet, so a blank one is refused before
                    // any number is accepted. An unknown wallet is not refused here: it gets
                    // thirteen, and MontarCampoLivre rejects it later.
                    if (carteira.trimmed().isEmpty())
                        throw BoletoError(QStringLiteral(
                            "Banco HSBC requer que a carteira seja informada antes do Nosso Número."));
                    return carteiraCSB(carteira) ? 5 : 13;
                },
            .CalcularDigitoVerificador = digitosCNR,
            .MontarCampoLivre =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // Both wallets must come to 25 characters: 7+13+4+1 for CNR and 11+4+5+2+3 for
                    // CSB. Code 1234567, number 12345 and due date 1 July 2024 give "1234567",
                    // "0000000012345", "1834" and "2". The wallet is compared without trimming
                    // here, and a text that matches none of the four ends in the error.
                    const QString carteira = t.Carteira();
                    if (carteira == QLatin1String("CNR") || carteira == QLatin1String("2"))
                        return PadEsquerda(b.Cedente().CodigoCedente.trimmed(), 7, QLatin1Char('0')) +
                               PadEsquerda(Ultimos(t.NossoNumero(), 13), 13, QLatin1Char('0')) +
                               dataCNR(t.Vencimento()) + QLatin1Char('2');
                    // The printed CSB number is normally eleven digits, ten and the check digit.
                    // Filling to thirteen and keeping the last eleven brings a shorter one to the
                    // same width without changing a full one.
                    if (carteira == QLatin1String("CSB") || carteira == QLatin1String("1"))
                        return Ultimos(PadEsquerda(nossoNumeroImpressoHSBC(b, t), 13, QLatin1Char('0')), 11) +
                               PadEsquerda(SomenteDigitos(b.Cedente().Agencia()), 4, QLatin1Char('0')) +
                               PadEsquerda(SomenteDigitos(b.Cedente().Conta()), 5, QLatin1Char('0')) +
                               PadEsquerda(SomenteDigitos(b.Cedente().ContaDigito), 2, QLatin1Char('0')) +
                               QStringLiteral("001");
                    throw BoletoError(
                        QStringLiteral("Carteira Inválida.\nUtilize \"CSB\", \"CNR\", \"1\" ou \"2\""));
                },
            .MontarCampoNossoNumero = nossoNumeroImpressoHSBC,
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                    // The agency is printed in front only for CSB; for other wallets the code
                    // stands alone, exactly as configured.
                    return carteiraCSB(t.Carteira())
                               ? b.Cedente().Agencia() + QLatin1Char('-') + b.Cedente().CodigoCedente
                               : b.Cedente().CodigoCedente;
                }}};
    return d;
}
