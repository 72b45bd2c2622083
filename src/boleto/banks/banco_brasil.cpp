/*
 * Describes one bank to a shared boleto engine: a single static description bundles record layouts
 * as tables of positions, rules as small functions, and readers for return files. The agreement's
 * width steers how the number is composed, which detail is written and which return layout is
 * chosen. For a remittance, a prepararTitulo hook stores computed texts in the context's valores
 * and adjusts the title; the field functions read both, so the hook has to run before a record is
 * written. For a return, the header readers may fill the cedente, whose agreement then tells where
 * the number lies.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>

// Bank 001, Banco do Brasil (also its API and web-service collection types, and Pense Bank built on
// it): the nosso número composed with the agreement, whose width decides the free field and the
// CNAB 400 detail kind ("1" up to six digits, "7" for seven); the digit is the módulo-11 remainder
// itself with X for 10. CNAB 400 with the fine and negativation records, CNAB 240 with P, Q, R and
// the e-mail segment S.
namespace {

using namespace boleto;
using enum TipoCampo;

// Several rules ask this one question so that they agree: the composed number gains three leading
// zeros, the free field drops them again, the printed number goes without its digit, and the
// agency and account digits stop being mandatory.
bool apiBB(const TZEDiBancoClass& b)
{
    return b.ZEDiBanco->TipoCobranca() == cobBancoDoBrasilAPI;
}

// Returned as stored, without trimming; a caller that needs the bare width trims it itself, as
// tamanhoMaximoBB does.
QString convenioBB(const TZEDiBancoClass& b)
{
    return b.Cedente().Convenio;
}

// Gives the width of the title's own number, from the agreement's width, the wallet and the
// number's present length. Up to four digits of agreement leave 7 for the number, five leave 5,
// six leave 5 or 11 by wallet, and seven or more leave 10. A missing agreement or wallet throws,
// since no width could be chosen without them.
int tamanhoMaximoBB(TZEDiBancoClass& b, const QString& carteira, const QString& nossoNumero)
{
    const QString convenio = convenioBB(b).trimmed();
    if (convenio.isEmpty())
        throw BoletoError(b.Nome + QStringLiteral(" requer que o Convênio do Cedente seja informado."));
    if (carteira.trimmed().isEmpty())
        throw BoletoError(b.Nome +
                          QStringLiteral(" requer que a carteira seja informada antes do Nosso Número."));
    const qsizetype l = convenio.size();
    const QString c = carteira.trimmed();
    // The bank's width is 0 but while its CNAB 240 return is read: there the wallet is the one-digit
    // code of the file, never 16 or 18, and a 6-digit agreement's number of more than 10 digits is
    // the free 17-digit one the reader cut.
    const bool lendoRetorno = b.TamanhoMaximoNossoNum > 0;
    // Tested before the plain widths because it depends on the number as well. With a six-digit
    // agreement and wallet 18, an eleven-digit number gives 17, while "12345" falls through to the
    // answer 5 below. Ten characters or fewer do not count as the long form.
    if (nossoNumero.trimmed().size() > 10 &&
        ((l == 6 && (c == QLatin1String("16") || c == QLatin1String("18") || lendoRetorno)) ||
         (l == 7 && (c == QLatin1String("17") || c == QLatin1String("18")))))
        return 17;
    if (l <= 4)
        return 7;
    if (l == 5)
        return 5;
    // The 400 return reader asks for this same width to decide whether it takes the whole eleven
    // positions of the number or the last five, so a change in this wallet list also changes how
    // returns are read.
    if (l == 6)
        return QStringList{QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("17"),
                           QStringLiteral("18")}
                       .contains(c)
                   ? 5
                   : 11;
    return 10;
}

// True when the number stands alone, without the agreement in front of it. This needs exactly six
// characters of agreement, wallet 16 or 18, and a number long enough for tamanhoMaximoBB to answer
// 17. The composition and the free field both branch on it, so they have to ask it in the same
// state of the title.
bool livre17BB(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    const QString c = t.Carteira();
    return (c == QLatin1String("16") || c == QLatin1String("18")) && convenioBB(b).size() == 6 &&
           tamanhoMaximoBB(b, c, t.NossoNumero()) == 17;
}

// The text padded on the left with the character to n positions (a longer one keeps its first n),
// added to the end of destino: PadEsquerda without a string of its own.
void acrescentarPadEsquerdaBB(QString& destino, QStringView texto, int n, QChar c = QLatin1Char('0'))
{
    if (texto.size() >= n) {
        destino.append(texto.first(n));
        return;
    }
    // The fill is written before the text is appended, because appending may move the string's
    // buffer and leave the opened place stale. For "123" in five positions, two zeros are written
    // first and then the text, giving "00123".
    std::fill_n(AbrirNoFim(destino, n - texto.size()), n - texto.size(), c);
    destino.append(texto);
}

// The number the digit is computed over and that goes into the bar code and the records, added to
// the end of destino.
void acrescentarNossoNumeroBB(QString& destino, TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const QString& a = b.Cedente().Convenio;
    const qsizetype l = a.size();
    const QString nn = t.NossoNumero();
    const bool livre17 = livre17BB(b, t);
    // The order of the tests matters. The API form is taken whatever the agreement's width, and
    // the free 17-digit number has to be caught before the width tests: its agreement has six
    // digits, so it would otherwise be put in front and the number cut to five.
    if (apiBB(b)) {
        // Three zeros, seven digits of agreement and ten positions of number make 20. campoLivreBB
        // removes these three again, so the two places have to change together.
        destino.append(QLatin1String("000"));
        acrescentarPadEsquerdaBB(destino, a, 7);
        acrescentarPadEsquerdaBB(destino, nn, 10, QLatin1Char(' '));
    } else if (livre17) {
        acrescentarPadEsquerdaBB(destino, nn, 17);
    } else if (l <= 4) {
        // Four and seven positions make eleven: agreement "1234" with number "56" gives
        // "12340000056".
        acrescentarPadEsquerdaBB(destino, a, 4);
        acrescentarPadEsquerdaBB(destino, nn, 7);
    } else if (l <= 6) {
        // Five- and six-digit agreements share this form, again eleven positions: agreement
        // "12345" with number "7" gives "01234500007", the agreement taking a leading zero.
        acrescentarPadEsquerdaBB(destino, a, 6);
        acrescentarPadEsquerdaBB(destino, nn, 5);
    } else if (l == 7) {
        acrescentarPadEsquerdaBB(destino, a, 7);
        // Keeping the last ten digits stops the agreement from being repeated when the number
        // already carries it: agreement "1234567" with "12345670000000089" gives that same text
        // back. A shorter number is appended at its own length; the min is needed because last()
        // must not be asked for more characters than there are.
        destino.append(QStringView(nn).last(std::min<qsizetype>(nn.size(), 10)));
    } else {
        destino.append(nn);
    }
}

QString comporNossoNumeroBB(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    QString r;
    acrescentarNossoNumeroBB(r, b, t);
    return r;
}

// Composes the number afresh at each call, so the digit follows the agreement, wallet and number
// as they are now; nothing is cached. As the agreement is part of the text in most forms, changing
// it changes the digit too.
QString digitoBB(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    return CalcularDigito(regras::Modulo11RestoX(), comporNossoNumeroBB(b, t)).texto;
}

// The composed number prints without its digit for the 17-digit numbers of the 6- and 7-digit
// agreements and for the API collection.
bool semDigitoBB(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The width is tested before tamanhoMaximoBB is called, as that function throws on a blank
    // wallet: in this rule the wallet matters for six-digit agreements alone. Seven digits go
    // without a digit whatever the number's length.
    const qsizetype l = convenioBB(b).size();
    return (l == 6 && tamanhoMaximoBB(b, t.Carteira(), t.NossoNumero()) == 17) || l == 7 || apiBB(b);
}

// Builds the bank's part of the bar code, which has to come to 25 positions. Each branch reaches
// that sum in its own way from the composed number, so a change in the width of the composition
// has to be balanced here.
QString campoLivreBB(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    QString k = comporNossoNumeroBB(b, t);
    // Without the three leading zeros the API number is 7 + 10 = 17 positions, the same as for an
    // ordinary seven-digit agreement, and can share the branch below.
    if (apiBB(b))
        k = k.mid(3);
    const QString a = convenioBB(b);
    // Six digits of agreement, seventeen of number and the closing "21" make 25. The wallet is
    // left out of this form.
    if (livre17BB(b, t))
        return a + k + QStringLiteral("21");
    // The API collection needs the 7-digit agreement: a shorter one leaves the free field long, and
    // the title gets no bar code rather than one the bank would not know.
    const QString carteira = t.Carteira();
    // Six zeros, seventeen positions of agreement and number, and the two of the wallet make 25.
    if (a.size() == 7)
        return QStringLiteral("000000") + k + carteira;
    // Eleven positions of composed number, four of agency, eight of account and two of wallet make
    // 25. The account passes through a number to lose its leading zeros, because padding a text
    // that is too long keeps its first characters: "000000012345" becomes "00012345" and not
    // "00000001".
    if (a.size() < 7)
        return k + PadEsquerda(SomenteDigitos(b.Cedente().Agencia()), 4) +
               PadEsquerda(QString::number(NumeroDosDigitos(b.Cedente().Conta())), 8) + carteira;
    return k + carteira;
}

// A wallet that is not a number becomes 0, which is in none of the wallet lists compared with it,
// so it simply matches no case. The CNAB 400 preparation refuses such a wallet on its own.
int carteiraNumeroBB(const TZEDiTitulo& t)
{
    return int(LerInteiro(t.Carteira()).value_or(0));
}

// Wallets whose titles the bank numbers: the file carries zeros for them.
bool bancoNumeraBB(const Contexto& c)
{
    // Wallets 11, 31 and 51 count whoever issues the slip; 12, 15 and 17 count unless the client
    // issues it. Wallet 17 with tbBancoEmite therefore gets zeros, and with tbCliEmite the
    // composed number.
    const int w = carteiraNumeroBB(c.t());
    return w == 11 || w == 31 || w == 51 ||
           ((w == 12 || w == 15 || w == 17) && c.cedente.ResponEmissao != tbCliEmite);
}

// An empty instruction becomes "00", the code for none, so a pair built from two calls keeps its
// four positions even when one or both are missing.
QString dois(const QString& v)
{
    return PadEsquerda(v, 2, QLatin1Char('0'));
}

// Counts the working days after the first date up to and including the second. From a Friday to
// the next Tuesday, with no holiday between, the answer is 2. A second date that is not later
// gives 0. The first date has to be valid, as a null one does not advance with addDays.
int diasUteisDepoisBB(const QDate& de, const QDate& ate)
{
    int n = 0;
    for (QDate d = de.addDays(1); d <= ate; d = d.addDays(1))
        if (DiaUtil(d))
            ++n;
    return n;
}

// A number in a field of n positions: zero-filled, refused when longer.
QString numeroEm(const QString& v, int n)
{
    // Empty and blank are told apart on purpose: an empty text becomes zeros and a text of spaces
    // stays blank. The protest days use both, so replacing "  " by an empty string upstream would
    // print "00".
    if (v.trimmed().isEmpty())
        return v.isEmpty() ? QString(n, QLatin1Char('0')) : QString(n, QLatin1Char(' '));
    // Refusing is needed because padding would quietly keep the first characters: 120 days in two
    // positions would go out as "12".
    if (v.size() > n)
        throw BoletoError(QStringLiteral("o valor \"%1\" não cabe em %2 posições").arg(v).arg(n));
    return PadEsquerda(v, n, QLatin1Char('0'));
}

// The instruction field, the protest days and the limit term of a CNAB 400 detail; the title's
// instructions are stored back as the bank reads them.
void prepararInstrucoesBB(Contexto& c, const QString& comando)
{
    // Leaves three texts for the field functions: the four digits of instructions, the days and
    // the limit term. The instructions are settled first, and later blocks overwrite what earlier
    // ones chose, so the order of the blocks is part of the rule.
    TZEDiTitulo& t = c.t();
    QString i1 = t.Instrucao1.trimmed(), i2 = t.Instrucao2.trimmed();
    // A code "00" and an empty one mean the same from here on. Clearing it first also keeps a pair
    // of "00" from being refused as two equal instructions just below.
    if (i1 == QLatin1String("00"))
        i1.clear();
    if (i2 == QLatin1String("00"))
        i2.clear();
    t.Instrucao1 = i1;
    t.Instrucao2 = i2;
    if ((!i1.isEmpty() || !i2.isEmpty()) && i1 == i2)
        throw BoletoError(QStringLiteral("A Instrução1 não pode ser igual a Instrução2."));
    // The days begin as an empty string, which the field prints as "00", while the two spaces
    // assigned further down print as blanks.
    QString in, d;
    // Turns instruction 06 into "00" in the title and then refreshes the local copies, so that the
    // pair rebuilt after a call no longer holds it. It serves the cases where the protest term is
    // already given by another instruction, or where 88 is present.
    const auto semSeis = [&] {
        if (t.Instrucao1 == QLatin1String("06"))
            t.Instrucao1 = QStringLiteral("00");
        if (t.Instrucao2 == QLatin1String("06"))
            t.Instrucao2 = QStringLiteral("00");
        i1 = t.Instrucao1;
        i2 = t.Instrucao2;
    };
    if (i1 != QLatin1String("88") && i2 != QLatin1String("88")) {
        in = dois(i1) + dois(i2);
        // A protest date counts when it falls after the due date. On this path the days stay blank
        // if the instruction code itself can tell the term, and are filled when instruction 06 is
        // used.
        if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
            d = QStringLiteral("  ");
            const qint64 dc = DiasEntre(t.Vencimento(), t.DataProtesto());
            // Two counts are kept: r in the title's own kind of days, and dc in calendar days. Due
            // on a Friday with protest on the Wednesday after, and no holiday between, dc is 5 and
            // r is 3 for working days, so the instruction becomes "03".
            const qint64 r =
                t.TipoDiasProtesto == diUteis ? diasUteisDepoisBB(t.Vencimento(), t.DataProtesto()) : dc;
            // Terms of three to five days are instruction codes in themselves, "03" to "05", so no
            // number of days goes along with them.
            if (r >= 3 && r <= 5) {
                const QString r2 = dois(QString::number(r));
                // With both places taken by other codes the pair stays as it is. Otherwise the
                // term goes in the free place: for r = 3, a first instruction "07" gives "0703",
                // and a missing first with "07" second gives "0307". If "03" is already there it
                // is not written twice, and the other place gets "00".
                if (!i1.isEmpty() && i1 != r2 && !i2.isEmpty() && i2 != r2) {
                } else if (!i1.isEmpty() && i1 != r2) {
                    in = dois(i1) + r2;
                } else {
                    in = r2 + (i2 == r2 ? QStringLiteral("00") : dois(i2));
                }
            } else {
                // Other terms need instruction 06 with the days in their own field. A first
                // instruction "07" and no second give "0706"; if both places hold other codes the
                // pair is left alone. In either case the days written are the calendar ones.
                if (!i1.isEmpty() && i1 != QLatin1String("06")) {
                    if (i2.isEmpty() || i2 == QLatin1String("06"))
                        in = dois(i1) + QStringLiteral("06");
                } else {
                    in = QStringLiteral("06") + (i2 == QLatin1String("06") ? QStringLiteral("00") : dois(i2));
                }
                d = QString::number(dc);
            }
            const bool vazioOuSeis1 = i1.isEmpty() || i1 == QLatin1String("06");
            const bool vazioOuSeis2 = i2.isEmpty() || i2 == QLatin1String("06");
            // Calendar terms above five days place instruction 06 again, by a rule of their own
            // that overrides the pair chosen above. It applies if at least one of the two places
            // is empty or already holds 06.
            if (t.TipoDiasProtesto == diCorridos && dc > 5 && (vazioOuSeis1 || vazioOuSeis2)) {
                if (vazioOuSeis1)
                    in = QStringLiteral("06") + dois(i2);
                // Coming second, this test wins when both places are free. With no instructions
                // and a term of ten calendar days the pair is first "0600" and then "0006", with
                // "10" as the days. A first instruction that is already 06 keeps its place and
                // gives "0600".
                if (vazioOuSeis2 && i1 != QLatin1String("06"))
                    in = dois(i1) + QStringLiteral("06");
                d = QString::number(dc);
            }
        } else if (comando != QLatin1String("02")) {
            // Command "02" is left out, so its days stay an empty string and print as "00"; other
            // commands without a protest date print blanks.
            d = QStringLiteral("  ");
        }
        // An instruction that is itself a number of days overrides what was worked out from the
        // protest date. With "05" given and a date that led to three days, the pair "0503" goes
        // back to "0500" and the days field becomes blank. The -1 stands for an instruction that
        // is not a number, which is not in the list.
        static const QList<qint64> protesto = {3, 4, 5, 10, 15, 20, 25, 30, 35, 40, 45};
        if (protesto.contains(LerInteiro(i1).value_or(-1)) ||
            protesto.contains(LerInteiro(i2).value_or(-1))) {
            semSeis();
            d = QStringLiteral("  ");
            in = dois(i1) + dois(i2);
        }
    } else {
        // With instruction 88 the protest date is not looked at: the days come straight from the
        // title, and 0 prints as "00". The code 88 stays in the stored instructions, where the
        // negativation record looks for it.
        semSeis();
        d = QString::number(t.DiasDeProtesto);
        in = dois(i1) + dois(i2);
    }
    // The limit term: days from the due date to the later of the payment limit and the write-off.
    QString prazo = QStringLiteral("   ");
    // A null date compares as earlier than a valid one, so max picks whichever date was given and
    // is null just when both are. Due on 10 January, with a limit of 30 January and a write-off on
    // 9 February, the term is 30 days.
    const QDate limite = std::max(t.DataLimitePagto, t.DataBaixa);
    // The term is written for commands 01 and 39; for others it stays three blanks. More than 999
    // days are refused here, before the detail is written.
    if ((comando == QLatin1String("01") || comando == QLatin1String("39")) && limite.isValid() &&
        limite > t.Vencimento())
        prazo = numeroEm(QString::number(DiasEntre(t.Vencimento(), limite)), 3);
    // Command 39 changes the limit alone, so the title's instructions are dropped both from the
    // record and from the title. Its term travels in the first three positions of the discount
    // date field.
    if (comando == QLatin1String("39")) {
        t.Instrucao1 = QStringLiteral("00");
        t.Instrucao2 = QStringLiteral("00");
        in = QStringLiteral("0000");
    }
    // Inserting replaces what was stored under these keys, so a value from an earlier title does
    // not linger. The three are stored even when blank or empty, as the fields read them without
    // asking whether they exist.
    c.valores.insert(QStringLiteral("in"), in);
    c.valores.insert(QStringLiteral("dias"), d);
    c.valores.insert(QStringLiteral("prazo"), prazo);
}

QString comando400BB(const Contexto& c)
{
    return c.valor(QStringLiteral("comando"));
}

// Builds both detail kinds from one function, because they differ only between the agreement and
// position 101. The two layouts are offered together, and the presence test at the end lets one of
// them through for a title.
LayoutRegistro detalhe400BB(bool tipo7)
{
    const int d = tipo7 ? 1 : 0; // type 7 moves the fields from the agreement on by one position
    std::vector<Campo> campos = {
        {1, 1, N, "Código do registro", tipo7 ? "7" : "1"},
        {2, 3, N, "Tipo de inscrição do cedente",
         [](const Contexto& c) {
             return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
         }},
        {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
        {18, 21, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
        {22, 22, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
        {23, 30, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 8); }},
        {31, 31, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }}};
    // The seven-digit agreement takes seven positions and its number seventeen, without a digit
    // field, as such numbers carry none.
    if (tipo7) {
        campos.push_back(
            {32, 38, Ar, "Convênio", [](const Contexto& c) { return c.cedente.Convenio.trimmed(); }});
        campos.push_back({39, 63, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }});
        campos.push_back(
            {64, 80, N, "Nosso número", [](const Contexto& c) { return c.valor(QStringLiteral("nosso")); }});
    } else {
        campos.push_back({32, 37, Ar, "Convênio", [](const Contexto& c) {
                              // A four-digit agreement is widened here with zeros on the left:
                              // "1234" becomes "001234".
                              const QString conv = c.cedente.Convenio.trimmed();
                              return conv.size() == 4 ? PadEsquerda(conv, 6) : conv;
                          }});
        campos.push_back({38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }});
        campos.push_back(
            {63, 73, Ar, "Nosso número", [](const Contexto& c) { return c.valor(QStringLiteral("nosso")); }});
        campos.push_back({74, 74, A, "Dígito do nosso número",
                          [](const Contexto& c) { return c.valor(QStringLiteral("digito")); }});
    }
    // From here on the shift is six positions, not one: the number ends at 80 in type 7, and with
    // its digit at 74 in type 1. These zeros therefore lie at 75-78 or 81-84. The run of zeros
    // that ends at 101 is shorter in type 7 and absorbs the difference, which is why the fields
    // from 102 on are shared unchanged.
    campos.push_back({75 + d * 6, 78 + d * 6, N, "Zeros", "0000"});
    campos.push_back(Campo::Brancos(79 + d * 6, 81 + d * 6));
    // The mark depends on the avalista's document and not on the name. The observation field makes
    // the same test before it writes the avalista's data.
    campos.push_back({82 + d * 6, 82 + d * 6, A, "Indicativo de avalista", [](const Contexto& c) {
                          return c.t().Sacado.SacadoAvalista.CNPJCPF.trimmed().isEmpty()
                                     ? QString()
                                     : QStringLiteral("A");
                      }});
    campos.push_back(Campo::Brancos(83 + d * 6, 85 + d * 6));
    campos.push_back({86 + d * 6, 88 + d * 6, N, "Variação",
                      [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }});
    campos.push_back(Campo::Zeros(89 + d * 6, 101));
    const std::vector<Campo> resto = {
        {102, 106, A, "Tipo de cobrança",
         [](const Contexto& c) { return c.valor(QStringLiteral("tipoCobranca")); }},
        {107, 108, A, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
        {109, 110, N, "Comando", comando400BB},
        {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
        {121, 126, N, "Vencimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
        {127, 139, N, "Valor do título",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
         }},
        {140, 142, N, "Banco", "001"},
        {143, 146, N, "Agência cobradora", "0000"},
        Campo::Brancos(147, 147),
        {148, 149, N, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
        {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
        {151, 156, N, "Data de emissão",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
        {157, 160, A, "Instruções", [](const Contexto& c) { return c.valor(QStringLiteral("in")); }},
        {161, 173, N, "Juros",
         [](const Contexto& c, QString& saida) {
             AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
         }},
        {174, 179, A, "Data do desconto",
         [](const Contexto& c) {
             const TZEDiTitulo& t = c.t();
             // For command 39 these six positions are not a date: they hold the three digits of
             // the limit term followed by "000", so a term of 30 days goes out as "030000".
             if (c.valor(QStringLiteral("comando")) == QLatin1String("39"))
                 return c.valor(QStringLiteral("prazo")) + QStringLiteral("000");
             // Zeros mean no discount, and sevens a discount with no date of its own. A date up to
             // 1 January 2000 counts as not given, so it also becomes "777777".
             if (!t.ValorDesconto.positivo())
                 return QStringLiteral("000000");
             return t.DataDesconto.isValid() && t.DataDesconto > QDate(2000, 1, 1)
                        ? fonte::DataCurta(t.DataDesconto)
                        : QStringLiteral("777777");
         }},
        {180, 192, N, "Valor do desconto",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
        {193, 205, N, "Valor do IOF",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
        {206, 218, N, "Valor do abatimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
        {219, 220, N, "Tipo de inscrição do sacado",
         [](const Contexto& c) {
             const TZEDiPessoa p = c.t().Sacado.Pessoa;
             return p == pFisica     ? QStringLiteral("01")
                    : p == pJuridica ? QStringLiteral("02")
                                     : QStringLiteral("00");
         }},
        {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
        {235, 271, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
        Campo::Brancos(272, 274),
        {275, 314, A, "Endereço do sacado",
         [](const Contexto& c) {
             const TZEDiSacado& s = c.t().Sacado;
             return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() +
                    QStringLiteral(", ") + s.Complemento.trimmed();
         }},
        {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro.trimmed(); }},
        {327, 334, Ar, "CEP do sacado", fonte::CepSacadoAcrescido},
        {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade.trimmed(); }},
        {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
        {352, 391, A, "Observação",
         [](const Contexto& c) {
             const TZEDiTitulo& t = c.t();
             // The message and the avalista's data share these 40 positions, and a message with
             // some text in it takes precedence. The list is checked for being empty before
             // first() is used, which an empty list does not allow.
             if (!t.Mensagem.isEmpty() && !t.Mensagem.join(QString()).trimmed().isEmpty())
                 return t.Mensagem.first();
             const TZEDiSacadoAvalista& a = t.Sacado.SacadoAvalista;
             if (a.CNPJCPF.trimmed().isEmpty())
                 return QString();
             // The names are cut so that name, label and document fill the 40 positions exactly
             // when the document is digits alone: 21 + 5 + 14 for a CNPJ and 25 + 4 + 11 for a
             // CPF. A longer label would push the end of the document out.
             return a.Pessoa == pJuridica ? a.NomeAvalista.left(21) + QStringLiteral(" CNPJ") + a.CNPJCPF
                                          : a.NomeAvalista.left(25) + QStringLiteral(" CPF") + a.CNPJCPF;
         }},
        {392, 393, A, "Dias para protesto",
         [](const Contexto& c) {
             // Days for negativation take the place of the protest days when there are some. Both
             // go through numeroEm, so more than 99 days stop the remittance instead of being cut.
             if (c.t().DiasDeNegativacao > 0)
                 return numeroEm(QString::number(c.t().DiasDeNegativacao), 2);
             return numeroEm(c.valor(QStringLiteral("dias")), 2);
         }},
        Campo::Brancos(394, 394),
        {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};
    campos.insert(campos.end(), resto.begin(), resto.end());
    return LayoutRegistro{.nome = tipo7 ? QStringLiteral("Detalhe 7") : QStringLiteral("Detalhe 1"),
                          .maiusculas = true,
                          .campos = campos,
                          .presente = [tipo7](const Contexto& c) {
                              // The comparison makes the two kinds exclusive: six digits or fewer
                              // pass for type 1, seven or more for type 7, and no width passes for
                              // both or for neither.
                              return (c.cedente.Convenio.trimmed().size() >= 7) == tipo7;
                          }};
}

// Runs before the title's records are written and leaves the command, number, digit, collection
// type and instruction texts in valores. It may throw, for an unusable wallet or instruction, and
// then nothing has been written for the title yet.
void prepararTitulo400BB(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    const QString comando = c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    c.valores.insert(QStringLiteral("comando"), comando);
    // Where the bank gives the number, the field carries zeros in the width of the detail that
    // will be chosen, 17 for type 7 and 11 for type 1, with a blank digit. The width test has to
    // stay the same as the one in the layout's presence test.
    if (bancoNumeraBB(c)) {
        c.valores.insert(
            QStringLiteral("nosso"),
            QString(20, QLatin1Char('0')).left(c.cedente.Convenio.trimmed().size() >= 7 ? 17 : 11));
        c.valores.insert(QStringLiteral("digito"), QStringLiteral(" "));
    } else {
        c.valores.insert(QStringLiteral("nosso"), comporNossoNumeroBB(c.banco, t));
        c.valores.insert(QStringLiteral("digito"), digitoBB(c.banco, t));
    }
    // The wallet is read again, with failure kept apart from 0, so that a wallet that is not a
    // number stops here instead of passing as one that matches no rule.
    const auto w = LerInteiro(t.Carteira());
    if (!w)
        throw BoletoError(QStringLiteral("a carteira \"%1\" não é um número").arg(t.Carteira()));
    QString tipo(5, QLatin1Char(' '));
    // The five-character collection type is filled for wallets 11 and 17 alone. With other
    // wallets, or a characteristic not named here, the five blanks remain.
    if (*w == 11 || *w == 17) {
        switch (c.cedente.CaracTitulo) {
        case tcVinculada:
            tipo = QStringLiteral("02VIN");
            break;
        case tcDescontada:
            tipo = QStringLiteral("04DSC");
            break;
        case tcVendor:
            tipo = QStringLiteral("08VDR");
            break;
        default:
            break;
        }
    }
    c.valores.insert(QStringLiteral("tipoCobranca"), tipo);
    prepararInstrucoesBB(c, comando);
}

// Positions are counted from 1 and both ends are included, so 1 to 11 hold the eleven characters
// of "01REMESSA01". The agreement has two possible places: up to six digits go to 41-46, and wider
// ones leave zeros there and appear further on.
constexpr LinhaLayout kRemessa400BBCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 30, N, "Agência", [](const Contexto& c) { return Ultimos(c.cedente.Agencia(), 4); }},
    {31, 31, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {32, 39, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 8); }},
    {40, 40, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {41, 46, N, "Convênio",
     [](const Contexto& c) {
         const QString conv = c.cedente.Convenio.trimmed();
         return conv.size() < 7 ? conv : QStringLiteral("000000");
     }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco",
     [](const Contexto& c) { return Maiusculas(c.banco.Nome).remove(QLatin1Char(' ')); }},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {101, 107, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {108, 394, A, "Convênio de sete posições",
     [](const Contexto& c) {
         // The field begins at 108, so the 22 blanks put the agreement at 130-136. For a shorter
         // agreement the field stays empty, as 41-46 already carry it.
         const QString conv = c.cedente.Convenio.trimmed();
         return conv.size() < 7 ? QString() : QString(22, QLatin1Char(' ')) + PadEsquerda(conv, 7);
     }},
    {395, 400, N, "Sequencial", "000001"}};

constexpr LinhaLayout kRemessa400BBMulta[] = {
    {1, 3, N, "Código do registro", "599"},
    {4, 4, N, "Código da multa",
     [](const Contexto& c) {
         // The code tells how to read the amount that follows, since PercentualMulta holds either
         // kind: 1 for a fixed value, 2 for a percentage, and 9 for no fine, in which case the
         // date is zeros. Segment R of CNAB 240 uses 0 for no fine instead.
         const TZEDiTitulo& t = c.t();
         return !t.PercentualMulta.positivo() ? QStringLiteral("9")
                : t.MultaValorFixo            ? QStringLiteral("1")
                                              : QStringLiteral("2");
     }},
    {5, 10, N, "Data da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? fonte::DataCurta(c.t().DataMulta)
                                                 : QStringLiteral("000000");
     }},
    {11, 22, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    {23, 25, Ar, "Prazo limite",
     [](const Contexto& c) {
         // The term was worked out with the instructions. When it is blank the field is left empty
         // rather than sent as "000", which would read as a term of zero days.
         return c.valor(QStringLiteral("prazo")).trimmed().isEmpty()
                    ? QString()
                    : numeroEm(c.valor(QStringLiteral("prazo")), 3);
     }},
    LinhaLayout::Brancos(26, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

constexpr LinhaLayout kRemessa400BBNegativacao[] = {
    {1, 3, N, "Código do registro", "508"},
    {4, 5, N, "Prazo de negativação",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().DiasDeNegativacao); }},
    LinhaLayout::Brancos(6, 400)};

// The details are listed in the order the bank is to receive them for one title: the main record
// in either of its kinds, then the fine and then the negativation. The presence tests decide which
// of them are written.
Remessa400 remessa400BB()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessa400BBCabecalho)};
    // Goes with each new title, even one without a fine, because the same record carries the
    // payment limit. Such a title sends code 9 with a zero date.
    LayoutRegistro multa{
        .nome = QStringLiteral("Multa"),
        .maiusculas = true,
        .campos = Campos(kRemessa400BBMulta),
        .presente = [](const Contexto& c) { return comando400BB(c) == QLatin1String("01"); }};
    // Compares the instructions exactly, which works because prepararInstrucoesBB has stored them
    // back trimmed. It takes a new title, and 88 in either place.
    LayoutRegistro negativacao{.nome = QStringLiteral("Negativação"),
                               .maiusculas = true,
                               .campos = Campos(kRemessa400BBNegativacao),
                               .presente = [](const Contexto& c) {
                                   return comando400BB(c) == QLatin1String("01") &&
                                          (c.t().Instrucao1 == QLatin1String("88") ||
                                           c.t().Instrucao2 == QLatin1String("88"));
                               }};
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe400BB(true), detalhe400BB(false), multa, negativacao},
                      .trailer = padrao::Remessa400Base().trailer,
                      .prepararTitulo = prepararTitulo400BB};
}

// ---- CNAB 240 ---------------------------------------------------------------------------------

int versaoArquivoBB(const TZEDiBancoClass& b)
{
    // A version that is not in this list is treated as 30, so an unset or unknown value still
    // gives a valid file version.
    static const QList<int> versoes = {30, 40, 80, 82, 83, 84, 87};
    return versoes.contains(b.LayoutVersaoArquivo) ? b.LayoutVersaoArquivo : 30;
}

int versaoLoteBB(const TZEDiBancoClass& b)
{
    // The batch version follows from the file version: 84 goes with 43. The keys have to match the
    // list in versaoArquivoBB, as a version added there alone would find no entry here and give 0.
    static const QHash<int, int> lotes = {{30, 20}, {40, 30}, {80, 40}, {82, 41},
                                          {83, 42}, {84, 43}, {87, 45}};
    return lotes.value(versaoArquivoBB(b));
}

QString carteiraPrimeiroTituloBB(const Contexto& c)
{
    // The headers have one place for the wallet, so the first title speaks for the file. An empty
    // list gives an empty text, and it has to be tested because front() on an empty container is
    // not allowed.
    return c.boleto.ListadeBoletos.empty() ? QString() : c.boleto.ListadeBoletos.front()->Carteira();
}

// The digits of agency and account in CNAB 240 go out as "0" when they are empty; a digit that is
// a space is left as it is.
QString zeroSeVazio(const QString& v)
{
    return v.isEmpty() ? QStringLiteral("0") : v;
}

// Laid over the standard file header. The twenty positions 33-52 that belong to the agreement are
// split here into nine of agreement, "0014", two of wallet, three of variation and two blanks.
constexpr LinhaLayout kRemessa240BBHeaderArquivo[] = {
    {33, 41, N, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
    {42, 45, N, "Cobrança cedente", "0014"},
    {46, 47, A, "Carteira", carteiraPrimeiroTituloBB},
    {48, 50, A, "Variação", [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }},
    LinhaLayout::Brancos(51, 52),
    {53, 57, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {58, 58, A, "Dígito da agência", [](const Contexto& c) { return zeroSeVazio(c.cedente.AgenciaDigito); }},
    {59, 70, N, "Conta", fonte::ContaCedenteAcrescida},
    {71, 71, A, "Dígito da conta", [](const Contexto& c) { return zeroSeVazio(c.cedente.ContaDigito); }},
    LinhaLayout::Brancos(72, 72),
    {73, 102, A, "Nome do cedente",
     [](const Contexto& c) { return Maiusculas(RemoverAcentos(c.cedente.Nome)); }},
    {103, 132, A, "Nome do banco", [](const Contexto& c) { return Maiusculas(c.banco.Nome); }},
    {164, 166, N, "Versão do layout do arquivo",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, versaoArquivoBB(c.banco)); }},
    {167, 171, N, "Densidade", "00000"},
    LinhaLayout::Brancos(172, 191),
    LinhaLayout::Zeros(192, 211),
    LinhaLayout::Brancos(212, 222),
    {223, 228, A, "Identificação CSP",
     [](const Contexto& c) { return versaoArquivoBB(c.banco) == 30 ? QStringLiteral("CSP000") : QString(); }},
    LinhaLayout::Brancos(229, 240)};

// The agreement block is split as in the file header but lies one position further on, at 34-53.
// Its last two positions, blank in the file header, carry "TS" when the boleto is marked as a
// test.
constexpr LinhaLayout kRemessa240BBHeaderLote[] = {
    {14, 16, N, "Versão do layout do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, versaoLoteBB(c.banco)); }},
    {19, 33, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {34, 42, N, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
    {43, 46, N, "Cobrança cedente", "0014"},
    {47, 48, A, "Carteira", carteiraPrimeiroTituloBB},
    {49, 51, A, "Variação", [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); }},
    {52, 53, A, "Remessa de teste",
     [](const Contexto& c) { return c.boleto.Homologacao ? QStringLiteral("TS") : QString(); }},
    {54, 58, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {59, 59, A, "Dígito da agência", [](const Contexto& c) { return zeroSeVazio(c.cedente.AgenciaDigito); }},
    {60, 71, N, "Conta", fonte::ContaCedenteAcrescida},
    {72, 72, A, "Dígito da conta", [](const Contexto& c) { return zeroSeVazio(c.cedente.ContaDigito); }},
    LinhaLayout::Brancos(73, 73),
    {74, 103, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }}};

// The wallet code of segment P: the bank's wallet by the title's characteristic.
QString carteiraSegmentoPBB(const Contexto& c)
{
    // First the cedente's characteristic is turned into a digit, then the wallet decides whether
    // that digit may be sent. Wallets 31 and 51 pass it on as it is, 11 and 17 pass on 2, 3 and 4,
    // and what is left becomes "7".
    const int w = carteiraNumeroBB(c.t());
    QChar carac;
    switch (c.cedente.CaracTitulo) {
    case tcVinculada:
        carac = QLatin1Char('2');
        break;
    case tcCaucionada:
        carac = QLatin1Char('3');
        break;
    case tcDescontada:
        carac = QLatin1Char('4');
        break;
    case tcVendor:
        carac = QLatin1Char('5');
        break;
    case tcDiretaEspecial:
        carac = QLatin1Char('7');
        break;
    default:
        carac = QLatin1Char('1');
        break;
    }
    // Simple collection is "1" for wallets 11 and 12. Wallet 17 is not in this test, so with the
    // same characteristic it falls to the last return and gives "7"; with tcVinculada it would
    // give "2".
    if ((w == 11 || w == 12) && carac == QLatin1Char('1'))
        return QStringLiteral("1");
    if (((w == 11 || w == 17) && (carac == QLatin1Char('2') || carac == QLatin1Char('3'))) || w == 31 ||
        w == 51)
        return QString(carac);
    if ((w == 11 || w == 17) && carac == QLatin1Char('4'))
        return QStringLiteral("4");
    return QStringLiteral("7");
}

// Who issues and sends the slip (61-62); the bank's codes for a slip sent by e-mail.
QString emissaoSegmentoPBB(const Contexto& c)
{
    // Sending by e-mail changes the code where the bank issues or reissues the slip, 11 to 13 and
    // 41 to 43. In the other two cases the code is the same however the slip is sent.
    const bool s = c.t().TipoImpressao == tiEmail;
    switch (c.cedente.ResponEmissao) {
    case tbBancoEmite:
        return s ? QStringLiteral("13") : QStringLiteral("11");
    case tbBancoReemite:
        return s ? QStringLiteral("43") : QStringLiteral("41");
    case tbBancoNaoReemite:
        return QStringLiteral("52");
    default:
        return QStringLiteral("22");
    }
}

// The discount code the three discounts of segments P and R share.
QString descontoBB(const Contexto& c)
{
    // Decided on the first discount: no value gives 0, a value without a date gives 3, and a dated
    // one gives 2 or 1 by its type. The codes in segment R come from here as well, while the dates
    // and values there are those of the second and third discounts.
    const TZEDiTitulo& t = c.t();
    if (!t.ValorDesconto.positivo())
        return QStringLiteral("0");
    return !t.DataDesconto.isValid() ? QStringLiteral("3")
           : t.TipoDesconto == 2     ? QStringLiteral("2")
                                     : QStringLiteral("1");
}

// The protest code and its days (days 0 for code 3, "not to protest").
std::pair<char16_t, int> protestoBB(const TZEDiTitulo& t)
{
    char16_t codigo;
    // The title's own negativation code decides. When it names none of these four, the kind of
    // protest days does: working days give 2, others give 1.
    switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
        codigo = u'1';
        break;
    case cnProtestarUteis:
        codigo = u'2';
        break;
    case cnNaoProtestar:
        codigo = u'3';
        break;
    case cnNegativar:
        codigo = u'8';
        break;
    default:
        codigo = t.TipoDiasProtesto == diUteis ? u'2' : u'1';
        break;
    }
    // Negativation has its own count of days; the protest codes use the other one. Taking both
    // from here keeps the limit check of the preparation and the written field in agreement.
    const int dias = codigo == u'8' ? t.DiasDeNegativacao : codigo == u'3' ? 0 : t.DiasDeProtesto;
    return {codigo, dias};
}

// 221-223: the code and two digits of days, or "300" without days to count.
void protestoAcrescidoBB(const Contexto& c, QString& saida)
{
    // A protest after five working days gives "205". A protest code with no days becomes "300", so
    // a title without a term is sent as not to be protested. Days above 99 are refused during the
    // preparation, which keeps the text at three characters.
    const auto [codigo, dias] = protestoBB(c.t());
    if (codigo != u'3' && dias > 0) {
        saida.append(QChar(codigo));
        AcrescentarZerosEsquerda(saida, dias, 2);
    } else {
        saida.append(QLatin1String("300"));
    }
}

// The days from the due date to the payment limit (or the write-off date, the later one); 0
// without a later one.
qint64 diasParaBaixaBB(const TZEDiTitulo& t)
{
    // The same term as in CNAB 400, but with 0 for none, so the field of a new title prints "000"
    // where CNAB 400 leaves blanks.
    const QDate limite = std::max(t.DataLimitePagto, t.DataBaixa);
    return limite.isValid() && limite > t.Vencimento() ? DiasEntre(t.Vencimento(), limite) : 0;
}

// 225-227: the days for the write-off of a new title; blanks for any other command.
void baixaAcrescidaBB(const Contexto& c, QString& saida)
{
    if (c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo) == QLatin1String("01"))
        AcrescentarZerosEsquerda(saida, diasParaBaixaBB(c.t()), 3);
    else
        saida.append(QLatin1String("   "));
}

// A date of a field that is zeros unless the condition holds.
void dataSeAcrescidaBB(QString& saida, bool condicao, const QDate& data)
{
    // Both branches add eight characters, so the field keeps its width whichever way the condition
    // goes. The caller's condition is what keeps an unset date from being written.
    if (condicao)
        fonte::AcrescentarDataLonga(saida, data);
    else
        std::fill_n(AbrirNoFim(saida, 8), 8, QLatin1Char('0'));
}

// The document kind and the interest code are written straight from the title. They fit because
// the preparation has already replaced the kind by a two-digit code and filled in a missing
// interest code. The collecting agency is five zeros and a blank for its digit.
constexpr LinhaLayout kRemessa240BBCampos[] = {
    {18, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {23, 23, A, "Dígito da agência", [](const Contexto& c) { return zeroSeVazio(c.cedente.AgenciaDigito); }},
    {24, 35, N, "Conta", fonte::ContaCedenteAcrescida},
    {36, 36, A, "Dígito da conta", [](const Contexto& c) { return zeroSeVazio(c.cedente.ContaDigito); }},
    LinhaLayout::Brancos(37, 37),
    {38, 57, A, "Nosso número", [](const Contexto& c) { return c.valor(QStringLiteral("nosso")); }},
    {58, 58, N, "Carteira", carteiraSegmentoPBB},
    {61, 62, N, "Emissão e distribuição", emissaoSegmentoPBB},
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {101, 106, A, "Agência cobradora", "00000 "},
    {107, 108, A, "Espécie do título", [](const Contexto& c) { return c.t().EspecieDoc; }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 118, A, "Código de juros", [](const Contexto& c) { return c.t().CodigoMora().trimmed(); }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c, QString& saida) {
         const TZEDiTitulo& t = c.t();
         // The date is sent when there is both interest to charge and a valid date; either one
         // missing gives eight zeros.
         dataSeAcrescidaBB(saida, t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid(), t.DataMoraJuros);
     }},
    {127, 141, N, "Juros",
     [](const Contexto& c) {
         return c.t().ValorMoraJuros.positivo() ? QString::number(c.t().ValorMoraJuros.emCasas(2))
                                                : QStringLiteral("0");
     }},
    {142, 142, N, "Código do desconto", descontoBB},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c, QString& saida) {
         const TZEDiTitulo& t = c.t();
         dataSeAcrescidaBB(saida, t.ValorDesconto.positivo() && t.DataDesconto.isValid(), t.DataDesconto);
     }},
    {221, 223, N, "Protesto", protestoAcrescidoBB},
    {225, 227, A, "Dias para baixa", baixaAcrescidaBB},
    {230, 239, N, "Contrato", "0000000000"}};

constexpr LinhaLayout kRemessa240BBCampos2[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {74, 113, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {129, 136, N, "CEP", fonte::CepSacadoAcrescido},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {154, 154, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         // The legal person is tested first and gives 2. For the others a blank document means
         // that there is no avalista, 0, and a document means a natural person, 1.
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         return a.Pessoa == pJuridica           ? QStringLiteral("2")
                : a.CNPJCPF.trimmed().isEmpty() ? QStringLiteral("0")
                                                : QStringLiteral("1");
     }},
    LinhaLayout::Brancos(213, 240)};

constexpr LinhaLayout kRemessa240BBCampos3[] = {
    {18, 18, N, "Código do desconto 2", descontoBB},
    {19, 26, N, "Data do desconto 2",
     [](const Contexto& c, QString& saida) {
         // A second discount date counts when it has a value and falls after the first. If the
         // first has no date, a valid second one passes, as a null date compares as earlier. The
         // third is held to the same rule against the second.
         const TZEDiTitulo& t = c.t();
         dataSeAcrescidaBB(saida,
                           t.ValorDesconto2.positivo() && t.DataDesconto2.isValid() &&
                               t.DataDesconto2 > t.DataDesconto,
                           t.DataDesconto2);
     }},
    {27, 41, N, "Valor do desconto 2",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto2); }},
    {42, 42, N, "Código do desconto 3", descontoBB},
    {43, 50, N, "Data do desconto 3",
     [](const Contexto& c, QString& saida) {
         const TZEDiTitulo& t = c.t();
         dataSeAcrescidaBB(saida,
                           t.ValorDesconto3.positivo() && t.DataDesconto3.isValid() &&
                               t.DataDesconto3 > t.DataDesconto2,
                           t.DataDesconto3);
     }},
    {51, 65, N, "Valor do desconto 3",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto3); }},
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         return !t.PercentualMulta.positivo() ? QStringLiteral("0")
                : t.MultaValorFixo            ? QStringLiteral("1")
                                              : QStringLiteral("2");
     }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c, QString& saida) {
         dataSeAcrescidaBB(saida, c.t().PercentualMulta.positivo(), c.t().DataMulta);
     }},
    {100, 139, A, "Mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
    LinhaLayout::Brancos(140, 199),
    LinhaLayout::Zeros(200, 207),
    LinhaLayout::Zeros(208, 231),
    LinhaLayout::Brancos(232, 240)};

// Laid over the fields of segment R, so whatever of R is not replaced would show through. The
// entries from 18 to 240 leave no gap for that reason, and a field narrowed here needs its
// neighbour widened. The letter at 14 is what tells the segment apart.
constexpr LinhaLayout kRemessa240BBCampos4[] = {
    {14, 14, A, "Segmento", "S"},
    {18, 18, N, "Tipo de impressão", "8"},
    {19, 20, N, "Zeros", "00"},
    {21, 160, A, "E-mail do sacado", [](const Contexto& c) { return c.t().Sacado.Email; }},
    {161, 162, N, "Zeros", "00"},
    LinhaLayout::Brancos(163, 240)};

// The totals of the batch are sent as zeros, not computed.
constexpr LinhaLayout kRemessa240BBTrailerLote[] = {LinhaLayout::Zeros(24, 115),
                                                    LinhaLayout::Brancos(116, 240)};

constexpr LinhaLayout kRemessa240BBTrailerArquivo[] = {LinhaLayout::Brancos(30, 240)};

Remessa240 remessa240BB()
{
    // Starts from a copy of the standard layout and replaces the parts that differ, so positions
    // this bank does not define keep their standard content.
    const Remessa240& base = padrao::Remessa240Base();
    Remessa240 r = base;
    r.headerArquivo = base.headerArquivo.com(Campos(kRemessa240BBHeaderArquivo));
    r.headerLote = base.headerLote.com(Campos(kRemessa240BBHeaderLote));
    // Segment S takes just the fields of segment R and is otherwise a record of its own, with its
    // own presence test: it follows the other three when the slip goes out by e-mail.
    r.segmentos = {
        padrao::SegmentoP().com(Campos(kRemessa240BBCampos)),
        padrao::SegmentoQ().com(Campos(kRemessa240BBCampos2)),
        padrao::SegmentoR().com(Campos(kRemessa240BBCampos3)),
        LayoutRegistro{.nome = QStringLiteral("Segmento S"),
                       .tamanho = 240,
                       .campos = padrao::SegmentoR().com(Campos(kRemessa240BBCampos4)).campos,
                       .presente = [](const Contexto& c) { return c.t().TipoImpressao == tiEmail; }}};
    r.trailerLote = base.trailerLote.com(Campos(kRemessa240BBTrailerLote));
    r.trailerArquivo = base.trailerArquivo.com(Campos(kRemessa240BBTrailerArquivo));
    r.prepararTitulo = [](Contexto& c) {
        TZEDiTitulo& t = c.t();
        const int w = carteiraNumeroBB(t);
        // Differs from the CNAB 400 rule: wallets 11, 31 and 51 also need an issuer other than the
        // client, and the zeros are used when the title has no number yet. A title that already
        // carries one is sent with it, even if the bank issues the slip.
        const bool carteiraDoBanco = w == 11 || w == 31 || w == 51 || w == 12 || w == 15 || w == 17;
        if (carteiraDoBanco && c.cedente.ResponEmissao != tbCliEmite &&
            LerInteiro(t.NossoNumero()).value_or(0) == 0) {
            static const QString zeros(20, QLatin1Char('0'));
            c.valores.insert(QStringLiteral("nosso"), zeros);
        } else {
            // Decides whether the digit follows the number. A six-digit agreement with a
            // five-digit number sends 11 digits and the check digit, twelve characters in all; the
            // 17-digit forms go without it.
            const qsizetype l = c.cedente.Convenio.size();
            const bool semDigito =
                l == 7 || (l == 6 && tamanhoMaximoBB(c.banco, t.Carteira(), t.NossoNumero()) == 17);
            // The composed number once, written where it is kept: the digit (digitoBB) is computed
            // over the same text.
            QString& nosso = c.valores[QStringLiteral("nosso")];
            // Room for the widest composed number, 20 characters, and a digit. The number is
            // appended to the entry and not assigned, so the entry has to be empty at this point.
            nosso.reserve(21);
            acrescentarNossoNumeroBB(nosso, c.banco, t);
            if (!semDigito)
                nosso += CalcularDigito(regras::Modulo11RestoX(), nosso).texto;
        }
        // These codes belong to CNAB 240 and are not those of DefineEspecieDoc: DS is "04" here
        // and "12" there. As the title itself is changed, a second pass finds a code such as "02",
        // which is not a key, and leaves it alone.
        static const QHash<QString, QString> especies = {
            {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
            {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
            {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
            {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"}};
        // The bank's code replaces the kind in the title, as the bank's own program does.
        if (const auto especie = especies.constFind(t.EspecieDoc); especie != especies.cend())
            t.EspecieDoc = *especie;
        // An interest code that was given is kept. A missing one becomes 1 when there is interest
        // to charge and 3 when there is none, so segment P does not send it blank.
        if (t.CodigoMora().trimmed().isEmpty())
            t.SetCodigoMora(t.ValorMoraJuros.positivo() ? QStringLiteral("1") : QStringLiteral("3"));
        // The days go into fields of two and three digits: more are refused here, as before the
        // records are written.
        if (const auto [codigo, dias] = protestoBB(t); codigo != u'3' && dias > 99)
            numeroEm(QString::number(dias), 2);
        // numeroEm is called for its exception and its text is dropped. A term of 1000 days would
        // otherwise take four characters and push the rest of segment P out of place.
        if (c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == QLatin1String("01"))
            if (const qint64 dias = diasParaBaixaBB(t); dias > 999)
                numeroEm(QString::number(dias), 3);
    };
    return r;
}

// ---- returns ----------------------------------------------------------------------------------

void cabecalho400BB(Contexto& c, const QStringList& linhas, int inicioConvenio)
{
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    const QString agencia = Trecho(h, 27, 30).trimmed();
    const QString conta = Trecho(h, 32, 39).trimmed();
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 101, 107)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // Checked while the cedente still holds what the caller configured. After the assignments
    // below, the file's agency and account would be compared with themselves.
    c.banco.ValidarDadosRetorno(agencia, conta, false, QString());
    // Without leave to read the cedente from the file, the file's number and date are taken and
    // the cedente stays as it was.
    if (!b.LeCedenteRetorno)
        return;
    TZEDiCedente& ced = c.cedente;
    ced.Nome = Trecho(h, 47, 76).trimmed();
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = Trecho(h, 31, 31);
    ced.SetConta(conta);
    ced.ContaDigito = Trecho(h, 40, 40);
    // The width follows from the start: 41 to 46 for six digits, 150 to 156 for seven.
    const QString convenio =
        Trecho(h, inicioConvenio, inicioConvenio + (inicioConvenio == 41 ? 5 : 6)).trimmed();
    ced.CodigoCedente = convenio;
    ced.Convenio = convenio;
}

Retorno400 retorno400BB(bool convenio7)
{
    // The one-position shift touches only the company's own text, at 38-62 or 39-63. The other
    // amounts and dates stand at the same positions in both kinds of detail.
    const int d = convenio7 ? 1 : 0;
    Retorno400 r{
        .lerCabecalho = [convenio7](Contexto& c,
                                    const QStringList& l) { cabecalho400BB(c, l, convenio7 ? 150 : 41); },
        .tiposDetalhe = convenio7 ? QStringLiteral("71") : QStringLiteral("1"),
        .detalhe =
            {{38 + d, 62 + d, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {111, 116, QStringLiteral("Data da ocorrência"),
              ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
             {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
             {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {107, 108, QStringLiteral("Carteira"), ler::Carteira()},
             {1, 400, QStringLiteral("Nosso número"),
              [convenio7](Contexto& c, TZEDiTitulo& t, const QString& l) {
                  // The wallet is listed before this entry because the width asked for below
                  // depends on it. For seven digits the agreement fills 64-70 and the number is
                  // the ten after it. For six, the number is either the whole of 63-73 or, after
                  // the agreement in 63-68, the last five.
                  if (convenio7)
                      t.SetNossoNumero(Trecho(l, 71, 80));
                  else if (c.banco.CalcularTamMaximoNossoNumero(t.Carteira()) == 11)
                      t.SetNossoNumero(Trecho(l, 63, 73));
                  else
                      t.SetNossoNumero(Trecho(l, 69, 73));
              }},
             {182, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {176, 181, QStringLiteral("Data do crédito"),
              ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}},
        .aposDetalhe =
            [convenio7](Contexto& c, TZEDiTitulo& t, const QString& l) {
                const QString codigo = Trecho(l, 109, 110);
                const int n = int(LerInteiro(codigo).value_or(0));
                // These occurrences are settlements, and the occurrence code doubles as the
                // settlement code. Seven-digit agreements keep it as text, "06", while shorter
                // ones store the bare number, "6", so code comparing them has to allow for both.
                if (QList<int>{5, 6, 7, 8, 15, 46}.contains(n)) {
                    t.CodigoLiquidacao = convenio7 ? codigo : QString::number(n);
                    t.CodigoLiquidacaoDescricao =
                        c.banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
                }
                // Only some occurrences bring a motive; for the others its positions are not read
                // as one. The top range differs: just 85 and 86 for seven digits, and anything
                // above 84 for the rest.
                const bool comMotivo =
                    convenio7 ? ((n >= 2 && n <= 10) || n == 85 || n == 86) : ((n >= 2 && n <= 10) || n > 84);
                if (comMotivo) {
                    // The motive lies six positions further on in the seven-digit layout, the same
                    // distance as between the two kinds of remittance detail.
                    const QString motivo = convenio7 ? Trecho(l, 87, 88) : Trecho(l, 81, 82);
                    const auto numero = LerInteiro(motivo);
                    // The motive explains the occurrence and settles nothing: a bank that leaves it
                    // blank costs its explanation, not the file.
                    if (!convenio7 && !numero)
                        AvisarLinhaDoRetorno(
                            c,
                            QStringLiteral("o motivo \"%1\" (posições 81 a 82) não é um número").arg(motivo));
                    // Motive and description are added together, so the two lists stay in step and
                    // an index means the same in both. A motive that is not a number keeps its
                    // text and is looked up as 0.
                    t.MotivoRejeicaoComando << motivo;
                    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                        t.OcorrenciaOriginal.Tipo, int(numero.value_or(0)));
                }
                // Records that begin with "1" are accepted in this layout too, but the
                // characteristic is taken from those that begin with "7". Here Vendor is 8, unlike
                // the 5 of segment P, and an unknown code counts as simple collection.
                if (convenio7 && l.startsWith(QLatin1Char('7'))) {
                    const QString carac = Trecho(l, 81, 81);
                    t.CaracTitulo = carac == QLatin1String("2")   ? tcVinculada
                                    : carac == QLatin1String("4") ? tcDescontada
                                    : carac == QLatin1String("7") ? tcDiretaEspecial
                                    : carac == QLatin1String("8") ? tcVendor
                                                                  : tcSimples;
                }
            }};
    return r;
}

const Retorno400& retorno400Convenio6BB()
{
    // Built at the first call and kept until the program ends, which lets the return rule hand out
    // its address.
    static const Retorno400 r = retorno400BB(false);
    return r;
}

const Retorno400& retorno400Convenio7BB()
{
    static const Retorno400 r = retorno400BB(true);
    return r;
}

// Undoes the composition: the field starts at 38 with the agreement, so the number starts after
// four, six or seven positions of it. Agreement "123456" with "123456000078" in the field gives
// "00007", leaving the digit 8 out. Agreements wider than seven take all twenty positions.
QString nossoNumeroSegmentoTBB(const QString& convenio, const QString& linha)
{
    const qsizetype l = convenio.size();
    // Has to come first, as a six-digit agreement would otherwise take five digits from the middle
    // of a free number. The length tells them apart: 17 characters for the free number, 12 for
    // agreement, number and digit.
    if (l == 6 && Trecho(linha, 38, 57).trimmed().size() == 17)
        return Trecho(linha, 38, 54);
    if (l <= 4)
        return Trecho(linha, 42, 48);
    if (l <= 6)
        return Trecho(linha, 44, 48);
    if (l == 7)
        return Trecho(linha, 45, 54);
    return Trecho(linha, 38, 57);
}

Retorno240 retorno240BB()
{
    // Makes a date reader for the given member. Eight zeros mean no date and leave the member as
    // it was. The pointer is captured by value, since the reader outlives this call.
    const auto data8 = [](QDate TZEDiTitulo::*campo) {
        return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
            if (v != QLatin1String("00000000"))
                t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
        };
    };
    // The number is located with the cedente's agreement, so the header has to be read before the
    // first segment T. The width of 20 given at the end holds during the reading and lets the
    // whole field through.
    return Retorno240{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                TZEDiBoleto& b = c.boleto;
                b.DataArquivo =
                    LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
                // The document has 14 positions, 19-32. For a natural person the last eleven,
                // 22-32, are the CPF, so the three leading zeros are skipped.
                const bool pessoa = Trecho(h, 18, 18) == QLatin1String("1");
                const QString documento = SomenteDigitos(pessoa ? Trecho(h, 22, 32) : Trecho(h, 19, 32));
                QString convenio = Trecho(h, 33, 41);
                // The agreement comes zero-filled to nine positions, but its width is what the
                // other rules go by: "001234567" has to become "1234567" to count as seven digits.
                while (convenio.startsWith(QLatin1Char('0')))
                    convenio.remove(0, 1);
                // Agency and account are passed empty, so the document is what identifies the
                // cedente here. As in the 400 reader, this comes before the cedente is
                // overwritten.
                c.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.SetTipoInscricao(pessoa ? pFisica : pJuridica);
                ced.Nome = Trecho(h, 73, 102).trimmed();
                ced.SetCNPJCPFDoRetorno(documento);
                ced.Convenio = convenio.trimmed();
                ced.SetAgencia(Trecho(h, 53, 57).trimmed());
                ced.AgenciaDigito = Trecho(h, 58, 58);
                ced.SetConta(Trecho(h, 59, 70).trimmed());
                ced.ContaDigito = Trecho(h, 71, 71);
            },
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // Eight zeros leave the due date the title already has.
                           if (v != QLatin1String("00000000"))
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {1, 240, QStringLiteral("Nosso número"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                           t.SetNossoNumero(nossoNumeroSegmentoTBB(c.cedente.Convenio, l));
                       }},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // Five motives of two characters each, starting at 214, 216, 218, 220 and 222, so
                // the last one ends at 223. Blank ones are skipped and add nothing to the lists.
                for (int pos = 214; pos <= 222; pos += 2) {
                    const QString motivo = Trecho(l, pos, pos + 1);
                    if (motivo.trimmed().isEmpty())
                        continue;
                    // A motive that is neither a number nor one of the lettered ones is looked up
                    // as 0, while its text is kept as read. "A4" becomes 104.
                    int numero = int(LerInteiro(motivo).value_or(0));
                    // "A1" to "A9" are the motives 101 to 109 of the bank's table.
                    if (motivo.size() == 2 && motivo.at(0) == QLatin1Char('A') &&
                        motivo.at(1) >= QLatin1Char('1') && motivo.at(1) <= QLatin1Char('9'))
                        numero = 100 + motivo.at(1).digitValue();
                    t.MotivoRejeicaoComando << motivo;
                    t.DescricaoMotivoRejeicaoComando
                        << c.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, numero);
                }
            },
        .segmentoU =
            {{16, 17, QStringLiteral("Código de liquidação"), ler::Texto(&TZEDiTitulo::CodigoLiquidacao)},
             {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
             {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
             {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {138, 145, QStringLiteral("Data da ocorrência"), data8(&TZEDiTitulo::DataOcorrencia)},
             {146, 153, QStringLiteral("Data do crédito"), data8(&TZEDiTitulo::DataCredito)}},
        .tamanhoNossoNumero = [](const Contexto&) { return 20; }};
}

} // namespace

// Declared between the two unnamed namespaces on purpose: inside one of them the names would be
// local to this translation unit and would not reach definitions elsewhere.
boleto::TabelaOcorrencias OcorrenciasBrasil(bool cnab240);
boleto::TabelaMotivos MotivosBrasil(int tabela);

namespace {

// The command codes read back into types, the same in both layouts (each writes its own).
std::vector<std::pair<int, TZEDiTipoOcorrencia>> comandosLidosBB()
{
    // Each code stands here once, so reading is unambiguous. Types that share a code are left to
    // the write-only lists: 10 reads back as one type although toRemessaCancelarInstrucaoProtesto
    // is written as 10 too.
    return {{2, toRemessaBaixar},
            {4, toRemessaConcederAbatimento},
            {5, toRemessaCancelarAbatimento},
            {6, toRemessaAlterarVencimento},
            {7, toRemessaAlterarControleParticipante},
            {8, toRemessaAlterarNumeroControle},
            {9, toRemessaProtestar},
            {10, toRemessaCancelarInstrucaoProtestoBaixa},
            {11, toRemessaDispensarJuros},
            {12, toRemessaAlterarNomeEnderecoSacado},
            {31, toRemessaOutrasOcorrencias},
            {32, toRemessaCancelarDesconto},
            {40, toRemessaAlterarModalidade}};
}

// The CNAB 240 motives come in two passes: the second one's texts replace the first's.
QString motivoBB(TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, int motivo)
{
    // The three tables are built at the first call and reused, as a return may ask for many
    // motives. Table 0 serves CNAB 400; 1 and 2 serve CNAB 240.
    static const TabelaMotivos m400 = MotivosBrasil(0), m240 = MotivosBrasil(1), segunda = MotivosBrasil(2);
    const QString codigo = QString::number(motivo);
    // The table is chosen by the boleto's remittance layout, also while a return is being read, so
    // that setting has to match the kind of file.
    if (b.Boleto().LayoutRemessa != c240)
        return b.CodMotivoPadrao(m400, tipo, codigo, true);
    const QString texto = b.CodMotivoPadrao(segunda, tipo, codigo, true);
    return texto.isEmpty() ? b.CodMotivoPadrao(m240, tipo, codigo, true) : texto;
}

} // namespace

// The one entry point for the engine. The description is assembled at the first call, with its
// layouts and tables, and the same object is returned afterwards. Designated initialisers have to
// follow the order in which the members are declared, so an entry cannot be moved freely.
const boleto::DescricaoBanco& TZEDiBancoBrasil()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBrasil"),
        .numero = 1,
        .digito = 9,
        .nome = QStringLiteral("Banco do Brasil"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 12,
        .tamanhoMaximoNossoNum = 0,
        .codigosMoraAceitos = QStringLiteral("123"),
        .digitoNossoNumero = regras::Modulo11RestoX(),
        .ocorrencias = OcorrenciasBrasil(false),
        .comandos = {.linhas = comandosLidosBB(),
                     .soEscrita = {{toRemessaCancelarInstrucaoProtesto, 10},
                                   {toRemessaConcederDesconto, 31},
                                   {toRemessaDispensarCobrancaDeMulta, 36},
                                   {toRemessaAlterarPrazoLimiteDeRecebimento, 39},
                                   {toRemessaDispensarPrazoLimiteDeRecebimento, 38},
                                   {toRemessaOutrasOcorrencias, 1}}},
        .ocorrencias240 = OcorrenciasBrasil(true),
        .comandos240 = TabelaComandos{.linhas = comandosLidosBB(),
                                      .soEscrita = {{toRemessaConcederDesconto, 7},
                                                    {toRemessaCancelarDesconto, 8},
                                                    {toRemessaCancelarInstrucaoProtesto, 10},
                                                    {toRemessaDispensarJuros, 31},
                                                    {toRemessaAlterarControleParticipante, 1},
                                                    {toRemessaAlterarNumeroControle, 1},
                                                    {toRemessaCancelarInstrucaoProtestoBaixa, 1},
                                                    {toRemessaOutrasOcorrencias, 1},
                                                    {toRemessaAlterarModalidade, 1}}},
        .remessa400 = remessa400BB(),
        .remessa240 = remessa240BB(),
        .retorno240 = retorno240BB(),
        .regras = {.CalcularTamMaximoNossoNumero =
                       [](TZEDiBancoClass& b, const QString& carteira, const QString& nosso, const QString&) {
                           return tamanhoMaximoBB(b, carteira, nosso);
                       },
                   .CalcularDigitoVerificador = digitoBB,
                   .MontarCampoLivre = campoLivreBB,
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Agreement "123456" with number "7" prints as "12345600007", a hyphen
                           // and the digit. Forms without a digit print the composed text alone.
                           const QString composto = comporNossoNumeroBB(b, t);
                           return semDigitoBB(b, t) ? composto : composto + QLatin1Char('-') + digitoBB(b, t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           const TZEDiCedente& c = b.Cedente();
                           // Going through a number drops the zeros that fill the account, so
                           // "000000012345" prints as "12345"; an account that is not a number
                           // prints as 0.
                           const QString conta = QString::number(LerInteiro(c.Conta()).value_or(0));
                           // The API collection does not require the two digits, so they are left
                           // out here and no hyphen is left hanging.
                           if (apiBB(b))
                               return c.Agencia() + QLatin1Char('/') + conta;
                           return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
                                  conta + QLatin1Char('-') + c.ContaDigito;
                       },
                   .MontarCampoCarteira =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           const QString modalidade = b.Cedente().Modalidade;
                           return modalidade.isEmpty() ? t.Carteira()
                                                       : t.Carteira() + QLatin1Char('/') + modalidade;
                       },
                   .DefineEspecieDoc =
                       [](TZEDiBancoClass&, TZEDiTitulo& t) {
                           // Serves the CNAB 400 detail; a kind that is not listed gets "00".
                           static const TabelaCodigos especies{.linhas = {{"DM", "01"},
                                                                          {"NP", "02"},
                                                                          {"NS", "03"},
                                                                          {"RC", "05"},
                                                                          {"LC", "08"},
                                                                          {"DS", "12"},
                                                                          {"ND", "13"}},
                                                               .ignorarCaixa = false,
                                                               .padrao = QStringLiteral("00")};
                           return especies.codigo(t.EspecieDoc);
                       },
                   .ValidarDigitoAgencia =
                       [](TZEDiBancoClass& b) {
                           // An empty digit and a blank one are both refused, except for the API
                           // collection, which prints the code without digits. The account digit
                           // follows the same rule.
                           if (!apiBB(b) && b.Cedente().AgenciaDigito.trimmed().isEmpty())
                               throw EZEDiBoleto(QStringLiteral("Dígito da agência não informado"));
                       },
                   .ValidarDigitoConta =
                       [](TZEDiBancoClass& b) {
                           if (!apiBB(b) && b.Cedente().ContaDigito.trimmed().isEmpty())
                               throw EZEDiBoleto(QStringLiteral("Dígito da conta não informado"));
                       },
                   .CodMotivoRejeicaoToDescricao = motivoBB,
                   .LerRetorno400 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           TZEDiCedente& ced = b.Cedente();
                           // The agreement has to be known before the layout can be chosen, so it
                           // is taken from the header ahead of the normal reading. When the
                           // cedente is not to be read from the file, the configured agreement
                           // decides instead.
                           if (b.Boleto().LeCedenteRetorno) {
                               const QString& h = linhas.value(0);
                               // Zeros or blanks at 41-46 both come out as 0 and send the reading
                               // to 150-156, where a seven-digit agreement stands.
                               ced.Convenio = LerInteiro(Trecho(h, 41, 46)).value_or(0) != 0
                                                  ? Trecho(h, 41, 46).trimmed()
                                                  : Trecho(h, 150, 156).trimmed();
                           }
                           // Fewer than seven characters choose the six-digit layout, which an
                           // empty agreement gets as well. Both layouts are static, so the address
                           // stays valid during the whole reading.
                           b.LerRetorno400Padrao(linhas, ced.Convenio.trimmed().size() < 7
                                                             ? &retorno400Convenio6BB()
                                                             : &retorno400Convenio7BB());
                       }}};
    return d;
}
