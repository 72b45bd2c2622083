/*
 * Describes Bank 104's SICOB layout to the engine: how its numbers and digits are made, how CNAB
 * 400 and CNAB 240 remittances are written and how their returns are read. One function at the end
 * hands over a static description, gathered from the helpers and field tables before it. The nosso
 * número has one path: formatadoSicob sets it out by wallet, valorDvFormatadoSicob works out the
 * digit over that text, and the free field, the printed number and the remittances use the two. In
 * the return readers the order of the fields matters where one needs what another has stored.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 104 in its older SICOB layout: wallets SR, CS, CR and DE, a ten-digit nosso número with a
// wallet prefix (fifteen for the electronic SR agreements that start with 870), the eleven-digit
// operation and code of the beneficiary, a free field without a digit of its own. CNAB 400 with
// the first message line in the detail, CNAB 240 with P, Q and R.
namespace {

using namespace boleto;
using enum TipoCampo;

// The rule in the form the engine takes from the description. valorDvFormatadoSicob does the same
// sum by hand, so weights, remainder and the replacement of 10 have to change in both. The static
// is built on the first call and shared afterwards; the language makes that build happen once even
// with several threads.
const RegraDigito& regraNossoNumeroSicob()
{
    static const RegraDigito r{
        .pesoInicial = 9, .pesoFinal = 2, .resultado = RegraDigito::Resto, .substituicoes = {{10, "0"}}};
    return r;
}

// Picks out the agreements that can have a fifteen-place nosso número. The start of the text is
// compared as it stands: a leading zero or blank does not match, and a Convenio of fewer than
// three characters, the empty one included, gives false. The setting-out of the number and the
// maximum length both ask this, each with a wallet test of its own.
bool convenio870Sicob(const TZEDiBancoClass& b)
{
    // The only three characters that read as the number 870.
    return QStringView(b.Cedente().Convenio).left(3) == QLatin1StringView("870");
}

// The nosso número as the wallet sets it out, at most a prefix of two and fourteen places.
struct FormatadoSicob
{
    // Only the first tamanho places hold text; the rest is not initialised and there is no closing
    // zero. The longest form, a prefix of one and fourteen places, takes 15 of the 16, so a wider
    // form needs a larger array first.
    char16_t texto[16];
    qsizetype tamanho = 0;

    // The view points into this object, which therefore has to outlive it: callers keep the object
    // in a local variable or copy the text within the same expression.
    QStringView vista() const { return QStringView(texto, tamanho); }
};

// The wallet picks the prefix, the width and the filler. For the number 123, CR gives
// "9000000123", CS gives "0000000123" and SR gives "82     123" with five blanks between. The
// result has ten places, or fifteen for the electronic 870 agreements, and later code tells the
// two forms apart by that size.
FormatadoSicob formatadoSicob(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    // The lambda below refers to n, so n has to be a local that lives until the last return.
    const QString n = t.NossoNumero();
    const QString& c = t.Carteira();
    // The prefix, then the number's last digits (its other characters skipped) padded on the left
    // to their width.
    const auto formatado = [&n](QLatin1StringView prefixo, int largura, char16_t preenchimento) {
        FormatadoSicob r;
        const qsizetype digitos = QuantosDigitos(n);
        // At most the width is kept. digitos has to count the same characters the loop below
        // accepts as digits, or the places written would not add up to the width.
        const qsizetype usados = std::min<qsizetype>(digitos, largura);
        for (const char ch : prefixo)
            r.texto[r.tamanho++] = char16_t(ch);
        // Filler goes in only for the places the digits leave open. A number without digits gives
        // the prefix and filler alone, "9000000000" for CR.
        for (qsizetype k = usados; k < largura; ++k)
            r.texto[r.tamanho++] = preenchimento;
        // Digits beyond the width are dropped from the left. For CR, with a width of 9,
        // "12345678901" has eleven digits, skips two and comes out as "9345678901".
        qsizetype pular = digitos - usados;
        for (const QChar d : n) {
            if (d < QLatin1Char('0') || d > QLatin1Char('9'))
                continue;
            if (pular > 0)
                --pular;
            else
                r.texto[r.tamanho++] = d.unicode();
        }
        return r;
    };
    if (c == QLatin1String("SR")) {
        // Both conditions are needed for the fifteen-place form; an SR title of an 870 agreement
        // that is not electronic takes the ten-place form below.
        if (convenio870Sicob(b) && b.Cedente().TipoCarteira == tctEletronica)
            return formatado(QLatin1StringView("8"), 14, u' ');
        // The filler matters to the digit, which passes over blanks. "82     123" is weighed as
        // 82123, which sums to 102 and gives 3; with zeros in place of the blanks the sum would be
        // 132 and the digit 0.
        return formatado(QLatin1StringView("82"), 8, u' ');
    }
    if (c == QLatin1String("CS"))
        return formatado(QLatin1StringView(""), 10, u'0');
    // Taken by CR, DE and a wallet with any other text.
    return formatado(QLatin1StringView("9"), 9, u'0');
}

// The text is copied into a QString before the temporary FormatadoSicob goes away at the end of
// the statement, so the caller gets a string of its own.
QString formatarSicob(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    return formatadoSicob(b, t).vista().toString();
}

// The digit of a nosso número already set out by formatarSicob: regraNossoNumeroSicob over its
// digits alone (weights 9 down to 2 from the right, the remainder itself, 10 giving 0), summed in
// place with the blanks skipped.
int valorDvFormatadoSicob(QStringView formatado)
{
    // For "9000000001" the last digit weighs 9 and the first, tenth from the right, weighs 8: 1 x
    // 9 + 9 x 8 = 81, and 81 mod 11 gives the digit 4.
    int soma = 0, peso = 9;
    for (qsizetype i = formatado.size() - 1; i >= 0; --i) {
        const QChar d = formatado.at(i);
        if (d < QLatin1Char('0') || d > QLatin1Char('9'))
            continue;
        soma += (d.unicode() - u'0') * peso;
        // After 2 the weight goes back to 9, so the ninth digit from the right weighs 9 again. The
        // weight moves on only after a digit, which is why a blank does not shift the ones to its
        // left.
        peso = peso == 2 ? 9 : peso - 1;
    }
    const int resto = soma % 11;
    // The digit has a single place, so a remainder of 10 becomes 0: "9000000012" sums to 98, which
    // leaves 10. A text without digits gives 0 as well.
    return resto == 10 ? 0 : resto;
}

// Takes a text already set out, so a caller that has one need not set the number out twice. The
// raw number of the title would not do, since it lacks the wallet's prefix, which is weighed too.
QString dvFormatadoSicob(const QString& formatado)
{
    return ZerosEsquerda(valorDvFormatadoSicob(formatado), 1);
}

// The digit as the engine asks for it through CalcularDigitoVerificador, starting from the title;
// where the text is already at hand, dvFormatadoSicob is used directly.
QString dvNossoNumeroSicob(const TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    return dvFormatadoSicob(formatarSicob(b, t));
}

// The wallet's number for positions 107-108 of the CNAB 400 detail. It also decides whether that
// detail carries a nosso número: 11, which CS and any unlisted text get, sends zeros in its place.
int codigoCarteiraSicob(const QString& carteira)
{
    if (carteira == QLatin1String("CR"))
        return 12;
    if (carteira == QLatin1String("SR"))
        return 14;
    if (carteira == QLatin1String("DE"))
        return 41;
    return 11;
}

// Digits of the beneficiary's code and account follow the engine's standard modulo 11 rule, not
// the one used for the nosso número.
QString dvPadraoSicob(const QString& digitos)
{
    return CalcularDigito(regras::Modulo11Padrao(), digitos).texto;
}

// completo chooses the digits that are weighed. With branch 1234 and code 87000000123, true takes
// 123487000000123 and false takes 00000123. The true form goes with the code written in full, the
// false form with the eight-digit account.
QString dvCedenteSicob(const TZEDiBancoClass& b, bool completo)
{
    const QString a = b.Cedente().Agencia(), c = b.Cedente().CodigoCedente;
    return completo ? dvPadraoSicob(Ultimos(a, 4) + Ultimos(c, 11)) : dvPadraoSicob(Ultimos(c, 8));
}

// Here completo sets a width: true puts the eight places of the code right after the branch, false
// pads them to twelve, which moves the branch further from the right-hand end. The two can give
// different digits and both are in use, true in the CNAB 240 headers and false in segment P. The
// branch goes in whole, not cut to four as in dvCedenteSicob.
QString dvContaSicob(const TZEDiBancoClass& b, bool completo)
{
    const QString a = b.Cedente().Agencia(), c = b.Cedente().CodigoCedente;
    return dvPadraoSicob(a + PadEsquerda(PadEsquerda(Ultimos(c, 8), 8), completo ? 8 : 12));
}

// Branch 1234 and code 87000000123 give 1234.870.00000123 followed by a hyphen and the digit. The
// parts are counted from the end of the code, which is expected to have eleven characters.
// Stripped of its separators, this is also the beneficiary's code in the CNAB 400 records.
QString codigoImpressoSicob(const TZEDiBancoClass& b)
{
    const QString& a = b.Cedente().Agencia();
    const QString& c = b.Cedente().CodigoCedente;
    // Every title of a file (and of a print run) has the same beneficiary: the code and its
    // digit are worked out again only when the branch or the code is not the last one seen.
    thread_local QString agenciaAnterior, codigoAnterior, anterior;
    // A null anterior marks a thread that has not worked out a code yet. Without that test an
    // empty branch and code on the first call would match the empty keys and give back a null
    // text. Each thread has its own copy, so no lock is needed.
    if (!anterior.isNull() && a == agenciaAnterior && c == codigoAnterior)
        return anterior;
    QString r = Ultimos(a, 4) + QLatin1Char('.') + c.mid(std::max<qsizetype>(0, c.size() - 11), 3) +
                QLatin1Char('.') + Ultimos(c, 8) + QLatin1Char('-') + dvCedenteSicob(b, true);
    // The stored keys have to cover everything the text depends on. If r came to use another field
    // of the beneficiary, that field would have to be stored and compared too, or the code of an
    // earlier beneficiary would be returned.
    agenciaAnterior = a;
    codigoAnterior = c;
    anterior = r;
    return r;
}

// The free field takes 25 positions in two forms: 10 of the nosso número + 4 of the branch + 11 of
// the code, or, for the fifteen-place number, 5 of the code + 4 of the branch + 2 fixed + 14 of
// the number.
QString campoLivreSicob(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    const QString nn = formatarSicob(b, t);
    // Cut to four but not padded, unlike the code on the next line, so the branch needs at least
    // four characters for the 25 positions to add up.
    const QString a4 = Ultimos(b.Cedente().Agencia(), 4);
    const QString c11 = PadEsquerda(Ultimos(b.Cedente().CodigoCedente, 11), 11);
    // formatarSicob gives ten or fifteen places, so this test tells the two forms apart.
    // 9000000123, branch 1234 and code 87000000123 join into 9000000123123487000000123.
    if (nn.size() <= 11)
        return nn + a4 + c11;
    // Taking the last fourteen leaves out the "8" that formatadoSicob put in front. Code
    // 87000000123 and branch 1234 start the field with 00123123487.
    return Ultimos(c11, 5) + a4 + QStringLiteral("87") + Ultimos(nn, 14);
}

// The header belongs to no title, yet the bank's method takes one, so the first of the list is
// passed; the SICOB rule does not look at it. With no title the text is empty. Dropping the
// separators leaves 4 + 3 + 8 + 1 = 16 digits for positions 27-42.
QString codigo16Sicob(const Contexto& c)
{
    TZEDiTitulo* primeiro = c.boleto.ListadeBoletos.empty() ? nullptr : c.boleto.ListadeBoletos.front().get();
    return primeiro ? SomenteDigitos(c.banco.MontarCampoCodigoCedente(*primeiro)) : QString();
}

// Two values only: whatever is not pFisica is written as 02.
QString inscricaoSicob(const Contexto& c)
{
    return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
}

// Positions count from 1 and include both ends, and the rows follow one another without a gap up
// to 400, so a change of width moves the neighbours. A function that takes only the context
// returns its text, while one that also takes saida appends to it. The sequence number is fixed
// because the header is the file's first record.
constexpr LinhaLayout kRemessa400SicobCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 42, N, "Código do cedente", codigo16Sicob},
    LinhaLayout::Brancos(43, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "104"},
    {80, 94, A, "Nome do banco", "C ECON FEDERAL"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 389),
    {390, 394, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {395, 400, N, "Sequencial", "000001"}};

constexpr LinhaLayout
    kRemessa400SicobDetalhe[] =
        {
            {1, 1, N, "Código do registro",
             [](const Contexto& c) {
                 // An agreement of more than six characters makes this a type 7 record, six or
                 // fewer a type 1. The return reader lists the same two types in tiposDetalhe, so
                 // a new type has to be added there as well.
                 return c.cedente.Convenio.trimmed().size() > 6 ? QStringLiteral("7") : QStringLiteral("1");
             }},
            {2, 3, N, "Tipo de inscrição do cedente", inscricaoSicob},
            {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {18, 33, N, "Código do cedente",
             [](const Contexto& c, QString& saida) {
                 AcrescentarSomenteDigitos(saida, c.banco.MontarCampoCodigoCedente(c.t()));
             }},
            LinhaLayout::Brancos(34, 35),
            {36, 37, N, "Zeros", "00"},
            {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
            {63, 73, A, "Nosso número",
             [](const Contexto& c, QString& saida) {
                 // With code 11, and with 12 unless the client issues the slip, no number is sent:
                 // ten zeros and a blank fill all eleven places, the digit's included.
                 const int carteira = codigoCarteiraSicob(c.t().Carteira());
                 if (carteira == 11 || (carteira == 12 && c.cedente.ResponEmissao != tbCliEmite)) {
                     saida += QLatin1StringView("0000000000 ");
                     return;
                 }
                 // The number padded on the left with blanks to ten, and its digit.
                 const FormatadoSicob f = formatadoSicob(c.banco, c.t());
                 // The view reads from f, so f has to stay in scope until the digit is written.
                 const QStringView formatado = f.vista();
                 // The forms set out above have at least ten places, so this comes out as 0 for
                 // them; max keeps a fifteen-place one from giving a negative count.
                 const qsizetype brancos = std::max<qsizetype>(0, 10 - formatado.size());
                 const QStringView dez = formatado.left(10);
                 // Room is asked for exactly what the next lines write: the blanks, up to ten
                 // places of the number, and the digit, eleven in all. The count and the writes
                 // have to change together, or places would be left unset or the writing would run
                 // past them.
                 QChar* q = AbrirNoFim(saida, brancos + dez.size() + 1);
                 q = std::fill_n(q, brancos, QLatin1Char(' '));
                 q = std::copy(dez.begin(), dez.end(), q);
                 *q = QChar(char16_t(u'0' + valorDvFormatadoSicob(formatado)));
             }},
            LinhaLayout::Brancos(74, 76),
            {77, 106, A, "Mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
            {107, 108, N, "Carteira",
             [](const Contexto& c, QString& saida) {
                 AcrescentarNumero(saida, codigoCarteiraSicob(c.t().Carteira()));
             }},
            {109, 110, N, "Comando",
             [](const Contexto& c) {
                 // What is not listed goes out as 01. The comandos table of the description is the
                 // other side of this list, so a code added here needs its row there. The CNAB 240
                 // codes are not the same: 31 changes other data here and waives interest there.
                 switch (c.t().OcorrenciaOriginal.Tipo) {
                 case toRemessaBaixar:
                     return QStringLiteral("02");
                 case toRemessaConcederAbatimento:
                     return QStringLiteral("04");
                 case toRemessaCancelarAbatimento:
                     return QStringLiteral("05");
                 case toRemessaCancelarDesconto:
                     return QStringLiteral("32");
                 case toRemessaAlterarVencimento:
                     return QStringLiteral("06");
                 case toRemessaProtestar:
                     return QStringLiteral("09");
                 // Both ways of stopping a protest share 10. The comandos table has a single row
                 // for 10, with toRemessaSustarProtestoEBaixar, so the difference between the two
                 // cannot be told from the code.
                 case toRemessaSustarProtestoEBaixar:
                 case toRemessaSustarProtestoEManterEmCarteira:
                     return QStringLiteral("10");
                 case toRemessaDispensarJuros:
                     return QStringLiteral("11");
                 // The layout's "alter the title's data" has no member of its own: the engine's
                 // "other changes" stands for it.
                 case toRemessaOutrasAlteracoes:
                     return QStringLiteral("12");
                 case toRemessaAlterarSeuNumero:
                     return QStringLiteral("08");
                 case toRemessaAlterarOutrosDados:
                     return QStringLiteral("31");
                 case toRemessaAlterarControleParticipante:
                     return QStringLiteral("07");
                 default:
                     return QStringLiteral("01");
                 }
             }},
            {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
            {121, 126, N, "Vencimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().Vencimento());
             }},
            {127, 139, N, "Valor do título",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
             }},
            {140, 142, N, "Banco", "104"},
            {143, 147, N, "Agência cobradora", "00000"},
            {148, 149, N, "Espécie do título",
             [](const Contexto& c) {
                 // The numbers are this layout's own: DM is 01 here and 02 in segment P. A kind
                 // that is not listed gives 00. The table is static, so it is built once and not
                 // for each title.
                 static const TabelaCodigos e{.linhas = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}},
                                             .ignorarCaixa = false,
                                             .padrao = QStringLiteral("00")};
                 return e.codigo(c.t().EspecieDoc);
             }},
            {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
            {151, 156, N, "Data de emissão",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarDataCurta(saida, c.t().DataDocumento);
             }},
            {157, 158, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
            {159, 160, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
            {161, 173, N, "Juros",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorMoraJuros);
             }},
            {174, 179, N, "Data do desconto",
             [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // Without a discount the date is zeros, even if DataDesconto is set. With one,
                 // the date is written when it is valid and later than 1 January 2000, and 777777
                 // stands in when it is not.
                 if (!t.ValorDesconto.positivo())
                     return QStringLiteral("000000");
                 return t.DataDesconto.isValid() && t.DataDesconto > QDate(2000, 1, 1) ? fonte::DataCurta(t.DataDesconto) : QStringLiteral("777777");
             }},
            {180, 192, N, "Valor do desconto",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorDesconto);
             }},
            {193, 205, N, "Valor do IOF",
             [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
            {206, 218, N, "Valor do abatimento",
             [](const Contexto& c, QString& saida) {
                 fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
             }},
            {219, 220, N, "Tipo de inscrição do sacado",
             [](const Contexto& c) {
                 // Two values here, so pOutras goes out as 02; segment Q of CNAB 240 gives it a 9.
                 return c.t().Sacado.Pessoa == pFisica ? QStringLiteral("01") : QStringLiteral("02");
             }},
            {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 314, A, "Endereço do sacado",
             [](const Contexto& c, QString& saida) {
                 const TZEDiSacado& s = c.t().Sacado;
                 // The parts are trimmed as views and appended straight to saida, without strings
                 // in between. The comma and the blanks are written even when a part is empty:
                 // street "Rua A", number "10" and no complement give "Rua A, 10 " with a blank at
                 // the end.
                 saida += QStringView(s.Logradouro).trimmed();
                 saida += QLatin1String(", ");
                 saida += QStringView(s.Numero).trimmed();
                 saida += QLatin1Char(' ');
                 saida += QStringView(s.Complemento).trimmed();
             }},
            {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            {327, 334, Ar, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 349, A, "Cidade do sacado",
             [](const Contexto& c) { return c.t().Sacado.Cidade.trimmed(); }},
            {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {352, 357, N, "Data de juros",
             [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // The date goes out only together with an interest amount; if either is missing
                 // the field is zeros. No date is assumed here, whereas segment P falls back to
                 // the day after the due date.
                 return t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid() ? fonte::DataCurta(t.DataMoraJuros) : QStringLiteral("000000");
             }},
            {358, 367, N, "Valor da multa",
             [](const Contexto& c, QString& saida) {
                 // The fine goes out as an amount in this layout; segment R of CNAB 240 sends the
                 // percentage.
                 fonte::AcrescentarMultaEmCentavos(saida, c.t());
             }},
            {368, 389, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {390, 391, N, "Zeros", "00"},
            {392, 393, N, "Dias para protesto",
             [](const Contexto& c) {
                 const TZEDiTitulo& t = c.t();
                 // Only a protest date after the due date counts, so the due date itself gives 00.
                 // A title due on the 10th with protest on the 15th of the same month gives 5.
                 // prepararTitulo below makes the same test to choose the instruction, and the two
                 // have to agree.
                 return t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento() ? QString::number(DiasEntre(t.Vencimento(), t.DataProtesto()))
                                                                                        : QStringLiteral("00");
             }},
            {394, 394, N, "Moeda", "1"},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

Remessa400 remessa400Sicob()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessa400SicobCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessa400SicobDetalhe)};
    // Each title gets one detail record. Only the trailer is taken from the engine's standard CNAB
    // 400 layout; the header and the detail are this bank's own.
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe},
                      .trailer = padrao::Remessa400Base().trailer,
                      .prepararTitulo = [](Contexto& c) {
                          TZEDiTitulo& t = c.t();
                          // A title with no protest date after its due date gets instruction 07,
                          // whatever Instrucao1 held before. The title itself is changed, so
                          // positions 157-158 and anything else that reads the title afterwards
                          // see the 07.
                          if (!(t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()))
                              t.Instrucao1 = QStringLiteral("07");
                      }};
}

// Fourteen places: the last eight of the code in a width of twelve, then its two digits. In the
// file header they fall on 59-72, so the code's eight are at 63-70 and the account's digit is at
// 72, the places retorno240Sicob reads.
QString digitosContaSicob(const Contexto& c)
{
    return PadEsquerda(Ultimos(c.cedente.CodigoCedente, 8), 12) + dvCedenteSicob(c.banco, false) +
           dvContaSicob(c.banco, true);
}

// Puts positions 1 to 17 in front of a segment's own fields, which therefore have to start at 18.
// These positions are common to P, Q and R but for the letter. The sequence number is
// QtdeRegistrosLote at the moment the record is written, so the counter has to move on once for
// each segment.
std::vector<Campo> inicio240Sicob(const char* segmento, std::vector<Campo> resto)
{
    std::vector<Campo> c = {
        {1, 3, N, "Código do banco", "104"},
        {4, 7, N, "Lote", "0001"},
        {8, 8, N, "Tipo de registro", "3"},
        {9, 13, N, "Sequencial no lote",
         [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote); }},
        {14, 14, A, "Segmento", segmento},
        Campo::Brancos(15, 15),
        {16, 17, N, "Código de movimento", [](const Contexto& c) {
             // This numbering is not interchangeable with the CNAB 400 detail's: 07 grants a
             // discount here and changes the participant's control there, 08 cancels a discount
             // here and changes the seu número there. What is not listed goes out as 01.
             switch (c.t().OcorrenciaOriginal.Tipo) {
             case toRemessaBaixar:
                 return QStringLiteral("02");
             case toRemessaConcederAbatimento:
                 return QStringLiteral("04");
             case toRemessaCancelarAbatimento:
                 return QStringLiteral("05");
             case toRemessaConcederDesconto:
                 return QStringLiteral("07");
             case toRemessaCancelarDesconto:
                 return QStringLiteral("08");
             case toRemessaAlterarVencimento:
                 return QStringLiteral("06");
             case toRemessaProtestar:
                 return QStringLiteral("09");
             case toRemessaSustarProtestoEManterEmCarteira:
                 return QStringLiteral("10");
             case toRemessaDispensarJuros:
                 return QStringLiteral("31");
             default:
                 return QStringLiteral("01");
             }
         }}};
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// The segment with the title's value, dates and charges. The account takes fourteen places at
// 24-37, as it does in the headers, but its last digit comes from dvContaSicob with false, which
// weighs the code in twelve places and not in eight.
constexpr LinhaLayout kRemessa240SicobSegmentoP[] = {
    {18, 22, N, "Agência", fonte::AgenciaCedenteAcrescida},
    {23, 23, A, "Dígito da agência",
     [](const Contexto& c) { return PadEsquerda(c.cedente.AgenciaDigito, 1); }},
    {24, 35, N, "Conta",
     [](const Contexto& c) { return PadEsquerda(Ultimos(c.cedente.CodigoCedente, 8), 12); }},
    {36, 36, N, "Dígito do código", [](const Contexto& c) { return dvCedenteSicob(c.banco, false); }},
    {37, 37, N, "Dígito da conta", [](const Contexto& c) { return dvContaSicob(c.banco, false); }},
    LinhaLayout::Brancos(38, 46),
    {47, 57, N, "Nosso número",
     [](const Contexto& c) {
         // Set out once, because the digit is worked out over this same text. A ten-place number
         // and its digit fill the field exactly: 9000000001 and 4 give 90000000014. Segment T of
         // the return reads the number back from 47-56, without the digit.
         const QString formatado = formatarSicob(c.banco, c.t());
         return (formatado + dvFormatadoSicob(formatado)).left(11);
     }},
    {58, 60, N, "Carteira e cadastramento", "112"},
    {61, 62, N, "Emissão",
     [](const Contexto& c) {
         // tbBancoEmite and tbBancoPreEmite share 11. A value that is not listed, tbCliEmite among
         // them, gives 22.
         switch (c.cedente.ResponEmissao) {
         case tbBancoEmite:
         case tbBancoPreEmite:
             return QStringLiteral("11");
         case tbBancoReemite:
             return QStringLiteral("41");
         case tbBancoNaoReemite:
             return QStringLiteral("52");
         default:
             return QStringLiteral("22");
         }
     }},
    {63, 73, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    LinhaLayout::Brancos(74, 77),
    {78, 85, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {86, 100, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {101, 106, N, "Agência cobradora", "000000"},
    {107, 108, A, "Espécie do título",
     [](const Contexto& c) {
         // A longer list than the CNAB 400 one and numbered differently: NP is 12 here and 02
         // there. A kind that is not listed gives 99, so a kind known to one layout alone needs no
         // row in the other.
         static const TabelaCodigos e{.linhas = {{"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},
                                                 {"DSI", "05"}, {"DR", "06"},  {"LC", "07"},  {"NCC", "08"},
                                                 {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
                                                 {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},
                                                 {"RC", "17"},  {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
                                                 {"ME", "21"},  {"PC", "22"}},
                                      .ignorarCaixa = false,
                                      .padrao = QStringLiteral("99")};
         return e.codigo(c.t().EspecieDoc);
     }},
    {109, 109, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {110, 117, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    {118, 126, N, "Juros",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // The field holds a type and an eight-digit date, nine places in all. Without interest it
         // is all zeros, even if DataMoraJuros is set.
         if (!t.ValorMoraJuros.positivo())
             return QStringLiteral("000000000");
         // Without a valid interest date, interest starts the day after the due date: a title due
         // on 10 March gets 11 March. The leading 1 is fixed.
         return QStringLiteral("1") +
                fonte::DataLonga(t.DataMoraJuros.isValid() ? t.DataMoraJuros : t.Vencimento().addDays(1));
     }},
    {127, 141, N, "Valor dos juros",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorMoraJuros); }},
    {142, 150, N, "Desconto",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         if (!t.ValorDesconto.positivo())
             return QStringLiteral("000000000");
         // There is no fallback date as there is for interest, so a title with a discount has to
         // come with DataDesconto set.
         return QStringLiteral("1") + fonte::DataLonga(t.DataDesconto);
     }},
    {151, 165, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {166, 180, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {181, 195, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {196, 220, A, "Uso da empresa",
     [](const Contexto& c) {
         // A SeuNumero made only of blanks counts as empty, and the document number takes its
         // place. The CNAB 400 detail has no such fallback and writes SeuNumero as it is.
         return c.t().SeuNumero.trimmed().isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero;
     }},
    {221, 223, N, "Protesto",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // The same test as in the CNAB 400 detail: without a protest date, or with one not after
         // the due date, the field is the fixed 300.
         if (!(t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()))
             return QStringLiteral("300");
         const qint64 dias = DiasEntre(t.Vencimento(), t.DataProtesto());
         // After the leading 1 there is room for two digits: 5 days give 105 and 99 give 199. With
         // 100 the exception stops the remittance, since a third digit would not fit the field.
         if (dias > 99)
             throw BoletoError(QStringLiteral("%1 dias de protesto não cabem em 2 posições").arg(dias));
         return QStringLiteral("1") + ZerosEsquerda(dias, 2);
     }},
    {224, 227, N, "Baixa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // A payment limit after the due date gives 1 and the days in three places, so 30 days
         // give 1030. Without a valid limit, or with one on or before the due date, the field is
         // the fixed 2000.
         if (!(t.DataLimitePagto.isValid() && t.DataLimitePagto > t.Vencimento()))
             return QStringLiteral("2000");
         return QStringLiteral("1") + ZerosEsquerda(DiasEntre(t.Vencimento(), t.DataLimitePagto), 3);
     }},
    {228, 229, N, "Moeda", "09"},
    LinhaLayout::Brancos(230, 240)};

constexpr LinhaLayout kRemessa240SicobSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         // Whatever is neither pFisica nor pJuridica gives 9 here, with no empty case; position
         // 154 below is stricter.
         const TZEDiPessoa p = c.t().Sacado.Pessoa;
         return p == pFisica     ? QStringLiteral("1")
                : p == pJuridica ? QStringLiteral("2")
                                 : QStringLiteral("9");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {74, 113, A, "Endereço do sacado",
     [](const Contexto& c) {
         // Joined with single blanks and not trimmed, without the comma that the CNAB 400 detail
         // puts after the street. An empty number or complement leaves its blank behind.
         const TZEDiSacado& s = c.t().Sacado;
         return s.Logradouro + QLatin1Char(' ') + s.Numero + QLatin1Char(' ') + s.Complemento;
     }},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {129, 136, N, "CEP", fonte::CepSacadoAcrescido},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {154, 154, A, "Tipo do sacado",
     [](const Contexto& c) {
         // Only pOutras gives 9 here, and any other value leaves the text empty. A person type
         // added later would show as 9 at position 18 and as an empty text here.
         const TZEDiPessoa p = c.t().Sacado.Pessoa;
         return p == pFisica     ? QStringLiteral("1")
                : p == pJuridica ? QStringLiteral("2")
                : p == pOutras   ? QStringLiteral("9")
                                 : QString();
     }},
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 209, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(210, 240)};

// The segment list of remessa240Sicob includes R without a condition, so a title without a fine
// has its fields here too, with nine zeros at 66-74.
constexpr LinhaLayout kRemessa240SicobSegmentoR[] = {
    LinhaLayout::Brancos(18, 65),
    {66, 74, N, "Multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // The percentage decides whether there is a fine: at zero the field is zeros even if
         // DataMulta is set. Otherwise it is a 2 and the date, with the day after the due date
         // standing in for a DataMulta that is not valid.
         if (!t.PercentualMulta.positivo())
             return QStringLiteral("000000000");
         return QStringLiteral("2") +
                fonte::DataLonga(t.DataMulta.isValid() ? t.DataMulta : t.Vencimento().addDays(1));
     }},
    {75, 89, N, "Percentual da multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(90, 240)};

// QtdeRegistrosLote counts the segments, and the 2 adds the batch's own header and trailer: one
// title with P, Q and R makes 3 + 2 = 5 records.
constexpr LinhaLayout kRemessa240SicobTrailerLote[] = {
    {1, 3, N, "Código do banco", "104"},
    {4, 7, N, "Lote", "0001"},
    {8, 8, N, "Tipo de registro", "5"},
    LinhaLayout::Brancos(9, 17),
    {18, 23, N, "Registros do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote + 2); }},
    LinhaLayout::Zeros(24, 46),
    LinhaLayout::Brancos(47, 69),
    LinhaLayout::Zeros(70, 92),
    LinhaLayout::Brancos(93, 240)};

// Holds only what this bank sets itself. remessa240Sicob lays these two fields over the engine's
// standard file trailer, which supplies positions 4 to 29.
constexpr LinhaLayout kRemessa240SicobTrailerArquivo[] = {{1, 3, N, "Código do banco", "104"},
                                                          LinhaLayout::Brancos(30, 240)};

// Puts the CNAB 240 records together. The two headers are built as vectors at run time, not as
// fixed tables, because they share the beneficiary's block at different columns.
Remessa240 remessa240Sicob()
{
    // inicio is the block's first column and the block takes forty places, up to inicio + 39:
    // 33-72 in the file header and 34-73 in the batch header. The fields that follow start at 73
    // and 74, so a change of its width moves them too. PadDireita fills a short code on the right;
    // a code of eleven characters needs no filling.
    const auto cedente = [](int inicio) {
        return std::vector<Campo>{
            {inicio, inicio + 3, N, "Agência",
             [](const Contexto& c) { return Ultimos(SomenteDigitos(c.cedente.Agencia()), 4); }},
            {inicio + 4, inicio + 14, A, "Código do cedente",
             [](const Contexto& c) { return PadDireita(c.cedente.CodigoCedente, 11, QLatin1Char('0')); }},
            {inicio + 15, inicio + 15, N, "Dígito do código",
             [](const Contexto& c) { return dvCedenteSicob(c.banco, true); }},
            Campo::Brancos(inicio + 16, inicio + 19),
            {inicio + 20, inicio + 24, N, "Agência", fonte::AgenciaCedenteAcrescida},
            {inicio + 25, inicio + 25, A, "Dígito da agência",
             [](const Contexto& c) { return PadEsquerda(c.cedente.AgenciaDigito, 1); }},
            {inicio + 26, inicio + 39, N, "Conta e dígitos", digitosContaSicob}};
    };
    // The document has 14 places here, 19-32, and 15 in the batch header, 19-33. That one place is
    // the whole shift between the two beneficiary blocks.
    std::vector<Campo> arquivo = {
        {1, 3, N, "Código do banco", "104"},
        {4, 7, N, "Lote", "0000"},
        {8, 8, N, "Tipo de registro", "0"},
        Campo::Brancos(9, 17),
        {18, 18, N, "Tipo de inscrição", [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
        {19, 32, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido}};
    // The temporary vector lives until the loop ends, so its fields can be moved out and need not
    // be copied.
    for (Campo& c : cedente(33))
        arquivo.push_back(std::move(c));
    // The elements of a braced list are const, so c is a copy taken by value, and it is that copy
    // which is moved into arquivo.
    for (Campo c : std::vector<Campo>{
             {73, 102, A, "Nome do cedente", [](const Contexto&c) { return c.cedente.Nome; }},
             {103, 142, A, "Nome do banco", "CAIXA ECONOMICA FEDERAL"},
             {143, 143, N, "Código remessa", "1"},
             {144, 151, N, "Data de geração",
              [](const Contexto&c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
             {152, 157, N, "Hora de geração",
              [](const Contexto&c) { return c.agora.time().toString(QStringLiteral("HHmmss")); }},
             {158, 163, N, "Número da remessa",
              [](const Contexto&c, QString&saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
             {164, 166, N, "Versão do layout", "030"},
             Campo::Zeros(167, 171),
             Campo::Brancos(172, 191),
             {192, 211, A, "Uso da empresa",
              [](const Contexto&c) {
                  // In the records set out here, the Homologacao flag changes this text and
                  // nothing else.
                  return c.boleto.Homologacao ? QStringLiteral("REMESSA-TESTE")
                                              : QStringLiteral("REMESSA-PRODUCAO");
              }},
             Campo::Brancos(212, 240)})
        arquivo.push_back(std::move(c));
    // This header fills 1-33 before the beneficiary's block, one place more than the file header
    // does, hence cedente(34) below.
    std::vector<Campo> lote = {
        {1, 3, N, "Código do banco", "104"},
        {4, 7, N, "Lote", "0001"},
        {8, 8, N, "Tipo de registro", "1"},
        {9, 9, A, "Operação", "R"},
        {10, 11, N, "Serviço", "01"},
        {12, 13, N, "Zeros", "00"},
        {14, 16, N, "Versão do lote", "020"},
        Campo::Brancos(17, 17),
        {18, 18, N, "Tipo de inscrição", [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
        {19, 33, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido}};
    for (Campo& c : cedente(34))
        lote.push_back(std::move(c));
    for (Campo c : std::vector<Campo>{
             {74, 103, A, "Nome do cedente", [](const Contexto&c) { return c.cedente.Nome; }},
             Campo::Brancos(104, 183),
             {184, 191, N, "Número da remessa",
              [](const Contexto&c, QString&saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
             {192, 199, N, "Data de gravação",
              [](const Contexto&c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
             Campo::Zeros(200, 207),
             Campo::Brancos(208, 240)})
        lote.push_back(std::move(c));
    // The segments stand in the order P, Q, R, each with the common start in front of its own
    // fields. Unlike the CNAB 400 records, these do not set maiusculas.
    return Remessa240{
        .headerArquivo = {.nome = QStringLiteral("Header de arquivo"), .tamanho = 240, .campos = arquivo},
        .headerLote = {.nome = QStringLiteral("Header de lote"), .tamanho = 240, .campos = lote},
        .segmentos = {{.nome = QStringLiteral("Segmento P"),
                       .tamanho = 240,
                       .campos = inicio240Sicob("P", Campos(kRemessa240SicobSegmentoP))},
                      {.nome = QStringLiteral("Segmento Q"),
                       .tamanho = 240,
                       .campos = inicio240Sicob("Q", Campos(kRemessa240SicobSegmentoQ))},
                      {.nome = QStringLiteral("Segmento R"),
                       .tamanho = 240,
                       .campos = inicio240Sicob("R", Campos(kRemessa240SicobSegmentoR))}},
        .trailerLote = {.nome = QStringLiteral("Trailer de lote"),
                        .tamanho = 240,
                        .campos = Campos(kRemessa240SicobTrailerLote)},
        .trailerArquivo =
            padrao::Remessa240Base().trailerArquivo.com(Campos(kRemessa240SicobTrailerArquivo))};
}

// The motive and its description are added as a pair, so the two lists keep the same length and an
// entry of one explains the same entry of the other. The description is looked up by occurrence
// type, so the occurrence has to be in the title already; both return readers list it ahead of the
// motive. A motive that is not a number is looked up as 0.
void adicionarMotivoSicob(Contexto& c, TZEDiTitulo& t, const QString& motivo, bool exigeNumero)
{
    const auto numero = LerInteiro(motivo);
    // A motive left blank costs its explanation, not the file.
    if (exigeNumero && !numero)
        AvisarLinhaDoRetorno(c, QStringLiteral("o motivo \"%1\" não é um número").arg(motivo));
    t.MotivoRejeicaoComando << motivo;
    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo,
                                                                             int(numero.value_or(0)));
}

// Positions 63-73 of a return detail: the ten places of the nosso número as the remittance writes
// them, and at 73 its digit. Eleven significant digits are more than a nosso número of ten has:
// when the last is the digit of the other ten, they are the number and its digit, and the number
// alone is read, as the CNAB 240 return reads it without its digit. Anything else is read as the
// field stands, and the title refuses what does not fit.
void nossoNumeroRetorno400Sicob(Contexto& c, TZEDiTitulo& t, const QString& v)
{
    // Made once and kept, since this function runs for each title of the file.
    static const Leitura comoEsta = ler::NossoNumero();
    const QString digitos = SomenteDigitos(v);
    // Asks for the limit by the title's own wallet, which the reader has stored before this field.
    // Where the limit is 15, eleven digits can be a number in their own right, and the test below
    // then leaves them whole.
    const int maximo =
        c.banco.CalcularTamMaximoNossoNumero(t.Carteira(), digitos, c.cedente.Convenio);
    // 90000000014 passes: eleven digits, no leading zero, and 9000000001 sums to 81, which leaves
    // 4, the last digit. It is read as 9000000001. Had it ended in 5, the digit would not match
    // and the field would be read as it stands.
    if (digitos.size() == 11 && digitos.front() != QLatin1Char('0') && maximo < 11 &&
        valorDvFormatadoSicob(QStringView(digitos).left(10)) == digitos.back().digitValue()) {
        t.SetNossoNumero(digitos.left(10));
        return;
    }
    comoEsta(c, t, v);
}

// In the list of detail fields two orders matter: the wallet comes before the nosso número, whose
// reader asks for it, and the occurrence comes before the motive, whose description depends on its
// type.
Retorno400 retorno400Sicob()
{
    return Retorno400{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                // at(0) needs the list to hold at least one line.
                const QString& h = linhas.at(0);
                TZEDiBoleto& b = c.boleto;
                const QString agencia = Trecho(h, 27, 30).trimmed();
                const QString conta = Trecho(h, 32, 39).trimmed();
                // A file number that cannot be read is taken as 0 and does not stop the reading.
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 101, 107)).value_or(0));
                b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
                // Called before the beneficiary is changed, so the branch and account of the file
                // are handed over while the caller's own data is still in place. No document is
                // taken from this header, so an empty text is passed.
                c.banco.ValidarDadosRetorno(agencia, conta, false, QString());
                // The beneficiary is taken from the file only when the caller asks for it.
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.Nome = Trecho(h, 47, 76).trimmed();
                ced.SetAgencia(agencia);
                ced.AgenciaDigito = Trecho(h, 31, 31);
                ced.SetConta(conta);
                ced.ContaDigito = Trecho(h, 40, 40);
                ced.CodigoCedente = Trecho(h, 150, 156);
            },
        .tiposDetalhe = QStringLiteral("71"),
        .detalhe =
            {{107, 108, QStringLiteral("Carteira"),
              [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                  // The width limit is kept on the bank object, shared by all titles, so it is set
                  // again for each detail. Leaving it out would apply the limit of an earlier
                  // title to this one.
                  t.SetCarteira(v);
                  c.banco.TamanhoMaximoNossoNum =
                      c.banco.CalcularTamMaximoNossoNumero(v, QString(), c.cedente.Convenio);
              }},
             // 38-62, where the remittance writes it: the nosso número starts at 63.
             {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
             {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
             {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {1, 400, QStringLiteral("Motivo"),
              [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                  // The field covers the whole record because it needs two places, the code at
                  // 109-110 and the motive at 87-88. Only codes 2 to 10 add a motive. The file's
                  // own number is tested, not the engine's type, and one that cannot be read
                  // counts as 0 and adds nothing.
                  const int codigo = int(LerInteiro(Trecho(l, 109, 110)).value_or(0));
                  if (codigo >= 2 && codigo <= 10)
                      adicionarMotivoSicob(c, t, Trecho(l, 87, 88), true);
              }},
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
             {63, 73, QStringLiteral("Nosso número"), nossoNumeroRetorno400Sicob},
             {182, 188, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {1, 400, QStringLiteral("Data do crédito"),
              [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                  if (LerInteiro(Trecho(l, 176, 181)).value_or(0) != 0)
                      t.DataCredito =
                          LerData(Trecho(l, 294, 299), QStringLiteral("ddMMyy"), c.agora.date().year());
              }}},
        .tamanhoNossoNumero = [](const Contexto&) { return 10; }};
}

// The header reader uses the file header and the batch header after it. Segment T brings the
// title's numbers, occurrence, due date and value, and segment U its dates and the amounts
// received, charged or deducted.
Retorno240 retorno240Sicob()
{
    // Makes a reader for a date field of the title. campo points to a member and is captured by
    // value, because the returned lambda is kept and used long after this call has ended.
    const auto dataSeNaoZero = [](QDate TZEDiTitulo::*campo) {
        return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
            // Zeros, or a text that is not a number, leave the title's date as it was and are not
            // passed on to LerData.
            if (LerInteiro(v).value_or(0) != 0)
                t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
        };
    };
    return Retorno240{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                // value(1) gives an empty text when there is no second line, where at(1) would
                // break its precondition; the fields cut from l2 are then empty too.
                const QString l2 = linhas.value(1);
                // A return has 2 here. The remittance above writes 1 at the same position, so a
                // remittance opened as a return does not pass this test.
                if (Trecho(h, 143, 143) != QLatin1String("2"))
                    c.banco.RecusarArquivoDeOutroBanco();
                TZEDiBoleto& b = c.boleto;
                // These cuts match what the remittance writes in its file header: the five places
                // of the branch at 53-57, and the last eight of the twelve-place account that
                // starts at 59.
                const QString agencia = Trecho(h, 53, 57).trimmed();
                const QString conta = Trecho(h, 63, 70).trimmed();
                b.DataArquivo =
                    LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
                // The credit date is set only when the batch header has one; the remittance itself
                // writes zeros at 200-207.
                if (LerInteiro(Trecho(l2, 200, 207)).value_or(0) != 0)
                    b.DataCreditoLanc =
                        LerData(Trecho(l2, 200, 207), QStringLiteral("ddMMyyyy"), c.agora.date().year());
                // Set on the beneficiary even when LeCedenteRetorno is off, because the cut of the
                // document just below depends on it. Anything but 1, a missing second line
                // included, is taken as pJuridica.
                c.cedente.SetTipoInscricao(Trecho(l2, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
                // The field has fifteen places. A CNPJ is its last 14 digits, and a CPF the last
                // 11, which start at 23.
                const QString documento = c.cedente.TipoInscricao() == pJuridica
                                              ? Ultimos(Trecho(l2, 19, 33).trimmed(), 14)
                                              : Ultimos(Trecho(l2, 23, 33).trimmed(), 11);
                // Runs before the branch, account and document of the beneficiary are overwritten,
                // and here it gets a document too, which the CNAB 400 header does not supply.
                c.banco.ValidarDadosRetorno(agencia, conta, false, documento);
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.Nome = Trecho(h, 73, 102).trimmed();
                ced.SetCNPJCPFDoRetorno(documento);
                ced.SetAgencia(agencia);
                ced.SetConta(conta);
                ced.AgenciaDigito = QStringLiteral("0");
                ced.ContaDigito = Trecho(h, 72, 72);
            },
        .segmentoT = {{1, 240, QStringLiteral("Largura do nosso número"),
                       [](Contexto& c, TZEDiTitulo&, const QString&) {
                           // First in the list so that the limit is set before the nosso número at
                           // 47-56 is read; the text handed in is not used. No wallet is passed,
                           // and with an empty one the rule gives 10 even for an 870 agreement,
                           // the width of that field.
                           c.banco.TamanhoMaximoNossoNum =
                               c.banco.CalcularTamMaximoNossoNumero(QString(), QString(), c.cedente.Convenio);
                       }},
                      {106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {59, 69, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {47, 56, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {214, 215, QStringLiteral("Motivo"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // 00 adds nothing to the title. Any other text is added, a blank one
                           // too, and since exigeNumero is false a motive that is not a number
                           // brings no warning.
                           if (v.trimmed() != QLatin1String("00"))
                               adicionarMotivoSicob(c, t, v, false);
                       }},
                      {74, 81, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"))},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)}},
        .segmentoU =
            {{138, 145, QStringLiteral("Data da ocorrência"), dataSeNaoZero(&TZEDiTitulo::DataOcorrencia)},
             {146, 153, QStringLiteral("Data do crédito"), dataSeNaoZero(&TZEDiTitulo::DataCredito)},
             {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
             {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
             {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
             {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
             {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
             {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
             {78, 92, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)}},
        .tamanhoNossoNumero = [](const Contexto&) { return 10; }};
}

} // namespace

// These three are declared here and not through a header, so the compiler cannot compare them with
// their definitions. A changed parameter list shows up when linking, but a changed return type may
// not. They stand outside the unnamed namespace because inside it they would name other functions.
boleto::TabelaOcorrencias OcorrenciasCaixaSicob(bool cnab240);
boleto::TabelaMotivos MotivosCaixaSicob();
QStringList OrientacoesCaixa();

// The description is built on the first call and lives until the program ends, so the reference
// stays valid and callers share one object. Both occurrence tables are stored, the CNAB 400 one in
// ocorrencias and the CNAB 240 one in ocorrencias240. The field tables, readers and rules become
// live only by being named here.
const boleto::DescricaoBanco& TZEDiCaixaEconomicaSICOB()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiCaixaEconomicaSICOB"),
        .numero = 104,
        .digito = 0,
        .nome = QStringLiteral("Caixa Economica Federal"),
        .tamanhoAgencia = 5,
        .tamanhoConta = 8,
        .tamanhoMaximoNossoNum = 0,
        .orientacoes =
            [] {
                // The lambda is called on the spot, so the list is worked out once, while the
                // description is built. It edits a list of its own, and what OrientacoesCaixa
                // gives to other callers is not touched.
                QStringList o = OrientacoesCaixa();
                // first() needs a list with at least one entry. If the text is not found in it,
                // replace changes nothing, and the next line still adds its own.
                o.first().replace(QStringLiteral(" - caixa.gov.br"), QString());
                // Puts the site's address back on a line of its own, after it was taken off the
                // end of the text.
                o.first() += QStringLiteral("\r\n     caixa.gov.br      ");
                return o;
            }(),
        .digitoNossoNumero = regraNossoNumeroSicob(),
        .ocorrencias = OcorrenciasCaixaSicob(false),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarControleParticipante},
                                {8, toRemessaAlterarSeuNumero},
                                {9, toRemessaProtestar},
                                {10, toRemessaSustarProtestoEBaixar},
                                {11, toRemessaDispensarJuros},
                                // The title's data (12) under the engine's "other changes",
                                // other data (31) under its own member, as the writer puts them.
                                {12, toRemessaOutrasAlteracoes},
                                {31, toRemessaAlterarOutrosDados},
                                {32, toRemessaCancelarDesconto}},
                     .codigoPadrao = QStringLiteral("01"),
                     .soEscritaEscreve = true},
        .motivos = MotivosCaixaSicob(),
        .ocorrencias240 = OcorrenciasCaixaSicob(true),
        .remessa400 = remessa400Sicob(),
        .remessa240 = remessa240Sicob(),
        .retorno400 = retorno400Sicob(),
        .retorno240 = retorno240Sicob(),
        .regras = {.CalcularTamMaximoNossoNumero =
                       [](TZEDiBancoClass& b, const QString& carteira, const QString&, const QString&) {
                           // Gives 15 for wallet SR of an 870 agreement and 10 otherwise, while
                           // tamanhoMaximoNossoNum above is a plain 0. The agreement is read from
                           // the bank's own beneficiary; the two unnamed arguments are not used.
                           // The wallet is tested by its letters, so another text for it gives 10.
                           return convenio870Sicob(b) && carteira == QLatin1String("SR") ? 15 : 10;
                       },
                   .CalcularDigitoVerificador = [](TZEDiBancoClass& b,
                                                   TZEDiTitulo& t) { return dvNossoNumeroSicob(b, t); },
                   .MontarCampoLivre = campoLivreSicob,
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Set out once and used twice, for the printed text and for its digit:
                           // 9000000001 is printed as 9000000001-4.
                           const QString formatado = formatarSicob(b, t);
                           return formatado + QLatin1Char('-') + dvFormatadoSicob(formatado);
                       },
                   .MontarCampoCodigoCedente = [](TZEDiBancoClass& b,
                                                  TZEDiTitulo&) { return codigoImpressoSicob(b); },
                   .GetLocalPagamento =
                       [](TZEDiBancoClass&) {
                           return QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite");
                       },
                   .ValidarDigitoAgencia = [](TZEDiBancoClass&) {}}};
    return d;
}
