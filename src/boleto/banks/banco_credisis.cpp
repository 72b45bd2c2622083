/*
 * Builds the descriptor through which the boleto engine writes and reads this bank's files, bar
 * code and printed fields. When a title is sent, a preparation function derives strings into
 * c.valores, and the layout tables then take those by key through Preparado and the rest straight
 * from the cedente and the title. CNAB 400 has two shapes for the detail and for the return, and
 * convenioLongo picks between them on both paths. On the way back the occurrence sets the title's
 * type, which the motive lookups need, so it has to be read before them. TZEDiBancoCredisis
 * gathers the tables and rules into one static object.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

// Bank 097, CrediSIS: a six-digit nosso número whose digit is módulo 11 with 1 for a remainder of
// 0; the printed number (bank, digit, branch, agreement, number) is the bar code's free field
// after five zeros. CNAB 400 in two forms by the agreement's length (up to 6 characters, or 7
// and more), each title with a fine record; CNAB 240 with segments P, Q and R for every title.
// Occurrence and motive tables differ between the two layouts.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// Decides which CNAB 400 shape applies. Spaces around the agreement do not count: " 123456 " is
// short and "1234567" is long. The header, the detail records and the choice of return layout all
// ask here, so a change of the limit moves all of them together; a second test elsewhere could put
// a title in one shape and its header in the other.
bool convenioLongo(const TZEDiCedente& c)
{
    return c.Convenio.trimmed().size() > 6;
}

// The printed nosso número: bank, digit, branch, agreement and number, 20 digits that the bar
// code carries as they are. A number, branch or agreement that is not digits, or an agreement
// longer than its six places, gives no printed number: the bar code would have another width.
QString campoNossoNumeroCredisis(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // Each of the three parts passes through ExigirDigitos with its own field name before anything
    // is joined, so a bad value is dealt with under the name the user knows.
    const QString nosso = coop::ExigirDigitos(b, t, t.NossoNumero(), QStringLiteral("Nosso número"));
    const QString agencia = coop::ExigirDigitos(b, t, b.Cedente().Agencia(), QStringLiteral("Agência"));
    const QString convenio = coop::ExigirDigitos(b, t, b.Cedente().Convenio, QStringLiteral("Convênio"));
    // The widths add up to 3 + 1 + 4 + 6 + 6 = 20. With branch 1, agreement 1234 and number 123
    // the result is "097", the check digit, "0001", "001234" and "000123". Going through
    // toLongLong drops the zeros in front of the number, so "000000123" also ends as the six
    // places "000123" instead of making the whole string longer.
    return ZerosEsquerda(b.Numero, 3) + b.CalcularDigitoVerificador(t) + coop::Zeros(agencia, 4) +
           coop::Zeros(convenio, 6) + coop::Zeros(QString::number(nosso.toLongLong()), 6);
}

// The nosso número of the CNAB 400 detail, composed with the agreement by its length.
QString nossoNumeroRemessaCredisis(const TZEDiCedente& ced, const TZEDiTitulo& t)
{
    // Each of the two short forms fills 11 places, the width of positions 63 to 73 in the short
    // detail; the long detail has 17 places, 64 to 80. The agreement is measured here as it is
    // stored, without trimming, so spaces around it would count towards its length.
    const QString convenio = ced.Convenio;
    const QString nosso = t.NossoNumero();
    // Four places of agreement and seven of number: agreement "123" with number "000045" gives
    // "0123" + "0000045", that is "01230000045".
    if (convenio.size() <= 4)
        return PadEsquerda(convenio, 4, QLatin1Char('0')) + PadEsquerda(nosso, 7, QLatin1Char('0'));
    // Five or six characters of agreement leave room for only five digits of the number: agreement
    // "12345" with number "00045" gives "012345" + "00045".
    if (convenio.size() <= 6)
        return PadEsquerda(convenio, 6, QLatin1Char('0')) + Ultimos(nosso, 5);
    // The whole agreement comes first, followed by up to ten digits of the number. This is the
    // split the long return relies on when it takes the number from positions 71 to 80, just after
    // the seven places of the agreement.
    if (convenio.size() == 7)
        return convenio + Ultimos(nosso, 10);
    // With an agreement of more than seven characters the number goes alone, since the 17 places
    // have no fixed split for it.
    return nosso;
}

// Letters a to z in upper case, then each accented letter as its plain one.
QString nomeSemAcentos(const QString& nome)
{
    // Works on a copy, so the caller's text stays as it was.
    QString r = nome;
    for (QChar& c : r) {
        // Only the plain letters a to z are moved, by the distance of 32 between the two cases
        // ("a" is 97, "A" is 65). An accented letter falls outside the range and reaches
        // RemoverAcentos in the case it had: "José" is passed on as "JOSé".
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
    return RemoverAcentos(r);
}

// Turns the short name of a document kind into the bank's two-digit code. The match is exact, so
// case and stray spaces matter. None of the codes it gives is itself a name in the table, so a
// second pass changes nothing: "DMI" becomes "03", and "03" stays "03". prepararTitulo240Credisis
// depends on that, because it stores the result back in the title.
QString especieCredisis(const QString& especie, bool cnab240)
{
    static const QList<std::pair<QString, QString>> comuns = {{QStringLiteral("DMI"), QStringLiteral("03")},
                                                              {QStringLiteral("DSI"), QStringLiteral("05")},
                                                              {QStringLiteral("NP"), QStringLiteral("12")},
                                                              {QStringLiteral("RC"), QStringLiteral("17")},
                                                              {QStringLiteral("NF"), QStringLiteral("23")}};
    for (const auto& [de, para] : comuns) {
        if (especie == de)
            return para;
    }
    // The one entry that depends on the layout: code 21 is reached from "NE" in CNAB 240 and from
    // "ME" in CNAB 400. The name of the other layout is not converted and falls through to the
    // last line.
    if (especie == (cnab240 ? QLatin1String("NE") : QLatin1String("ME")))
        return QStringLiteral("21");
    // A kind outside the table passes as it came, which lets a title that already holds the code
    // itself go through.
    return especie;
}

// ---- CNAB 400 ------------------------------------------------------------------------------

void prepararTitulo400Credisis(Contexto& c)
{
    // Derives the values of the CNAB 400 detail that depend on several settings at once and leaves
    // them in c.valores. The keys "nn", "digito", "caracteristica", "instrucoes" and
    // "diasProtesto" must match those given to Preparado in the layout; a key renamed on one side
    // only would leave its field without its value.
    TZEDiTitulo& t = c.t();
    TZEDiBancoClass& b = c.banco;
    // Compared as a number, so "011" and "11" are the same carteira in the tests below.
    const int carteira =
        int(coop::ExigirDigitos(t.Carteira().trimmed(), QStringLiteral("Carteira")).toLongLong());
    // Says when the title goes out without a nosso número of its own. Carteiras 11, 31 and 51
    // never carry one here; 12, 15 and 17 carry one only when the client issues the boleto.
    // Carteira 17 with tbCliEmite therefore sends its number, and with another setting of
    // ResponEmissao it sends zeros.
    const bool semNumero =
        carteira == 11 || carteira == 31 || carteira == 51 ||
        ((carteira == 12 || carteira == 15 || carteira == 17) && c.cedente.ResponEmissao != tbCliEmite);
    c.valores[QStringLiteral("nn")] =
        semNumero ? QString(20, QLatin1Char('0')) : nossoNumeroRemessaCredisis(c.cedente, t);
    // The digit has to follow the same choice as the number: a blank beside zeros, a computed
    // digit beside a real number. Only the short detail has a place for it, at position 74; the
    // long one does not write it.
    c.valores[QStringLiteral("digito")] = semNumero ? QStringLiteral(" ") : b.CalcularDigitoVerificador(t);
    QString caracteristica(5, QLatin1Char(' '));
    // The characteristic is always five characters, the width of positions 102 to 106. It is
    // filled only for carteiras 11 and 17 and only for three kinds of title; otherwise the five
    // spaces set above remain.
    if (carteira == 11 || carteira == 17) {
        switch (c.cedente.CaracTitulo) {
        case tcVinculada:
            caracteristica = QStringLiteral("02VIN");
            break;
        case tcDescontada:
            caracteristica = QStringLiteral("04DSC");
            break;
        case tcVendor:
            caracteristica = QStringLiteral("08VDR");
            break;
        default:
            break;
        }
    }
    c.valores[QStringLiteral("caracteristica")] = caracteristica;
    // A protest date after the due date chooses the instruction by its days; without one the
    // title is marked not to be protested.
    const QString instrucao2 =
        coop::Zeros(coop::ExigirDigitos(t.Instrucao2.trimmed(), QStringLiteral("Instrução 2"), true), 2);
    // The comparison is strict, so a protest date equal to the due date counts as no protest and
    // takes the other branch.
    if (t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()) {
        const qint64 dias = DiasEntre(t.Vencimento(), t.DataProtesto());
        // Three to five days are named by the instruction code itself, and other counts use "06"
        // with the days in a field of their own. With a due date of 10 March, protest on 14 March
        // is 4 days and gives "04"; protest on 20 March is 10 days and gives "06"; one or two days
        // also give "06".
        const QString codigo = dias >= 3 && dias <= 5 ? ZerosEsquerda(dias, 2) : QStringLiteral("06");
        // The four places 157 to 160 hold this first instruction followed by the second, two
        // digits each.
        c.valores[QStringLiteral("instrucoes")] = codigo + instrucao2;
        // Positions 392 and 393 carry the count only beside "06", as in "10" for the ten days of
        // the example; beside "03" to "05" they stay blank, because the code already says the
        // days.
        c.valores[QStringLiteral("diasProtesto")] =
            codigo == QLatin1String("06") ? coop::Zeros(QString::number(dias), 2) : QStringLiteral("  ");
    } else {
        // This changes the title itself and not just the prepared values, so whoever reads
        // Instrucao1 afterwards, such as segment R of CNAB 240, finds "07" in it.
        t.Instrucao1 = QStringLiteral("07");
        c.valores[QStringLiteral("instrucoes")] = QStringLiteral("07") + instrucao2;
        c.valores[QStringLiteral("diasProtesto")] = QStringLiteral("  ");
    }
}

// Gives positions 1 to 101 of the detail, the part whose shape depends on the agreement. Both
// shapes must end exactly at 101, because detalheCredisis joins the same fields from 102 on to
// either of them.
std::vector<Campo> inicioDetalheCredisis(bool longo)
{
    // The 31 positions up to the account digit are the same in both shapes, apart from the record
    // code: 7 for the long agreement, 1 for the short. The account has eight places here while the
    // bank's accounts may have twelve, so only its last eight characters are sent: "000000123456"
    // goes as "00123456".
    std::vector<Campo> campos = {
        {1, 1, N, "Código do registro", longo ? "7" : "1"},
        {2, 3, N, "Tipo de inscrição do cedente",
         [](const Contexto& c) {
             return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
         }},
        {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
        {18, 21, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
        {22, 22, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
        {23, 30, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 8); }},
        {31, 31, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }}};
    // Kept as one lambda because both shapes write the modality, at 92 to 94 in the long one and
    // at 86 to 88 in the short one.
    const auto modalidade = [](const Contexto& c) { return c.cedente.Modalidade.trimmed(); };
    if (longo) {
        // The seventh digit of the agreement pushes the company's own text one place on, to 39 to
        // 63. The nosso número then takes 17 places with no digit after it. The widths 7 + 25 + 17
        // + 4 + 7 + 3 + 7 make the 70 positions from 32 to 101.
        campos.insert(
            campos.end(),
            {{32, 38, Ar, "Convênio", [](const Contexto& c) { return c.cedente.Convenio.trimmed(); }},
             {39, 63, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
             {64, 80, N, "Nosso número", Preparado(QStringLiteral("nn"))},
             {81, 84, N, "Zeros", "0000"},
             Campo::Brancos(85, 91),
             {92, 94, N, "Modalidade", modalidade},
             Campo::Zeros(95, 101)});
    } else {
        // Six places of agreement, 11 of number and one for the digit. The closing zeros are wider
        // here, 13 places instead of 7, so that 6 + 25 + 11 + 1 + 4 + 7 + 3 + 13 also comes to 70
        // and the record stays in step with the long one.
        campos.insert(
            campos.end(),
            {{32, 37, Ar, "Convênio", [](const Contexto& c) { return c.cedente.Convenio.trimmed(); }},
             {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
             {63, 73, Ar, "Nosso número", Preparado(QStringLiteral("nn"))},
             {74, 74, A, "Dígito do nosso número", Preparado(QStringLiteral("digito"))},
             {75, 78, N, "Zeros", "0000"},
             Campo::Brancos(79, 85),
             {86, 88, N, "Modalidade", modalidade},
             Campo::Zeros(89, 101)});
    }
    return campos;
}

// Builds the whole detail record for one of the two shapes: the part that varies, then the common
// part, then the condition that decides whether the record applies to a cedente.
LayoutRegistro detalheCredisis(bool longo)
{
    std::vector<Campo> campos = inicioDetalheCredisis(longo);
    // Fields from 102 to the end, the same for both shapes. The lambdas that take saida append to
    // the line directly, and the others return a string.
    const std::vector<Campo> resto = {
        {102, 106, A, "Característica", Preparado(QStringLiteral("caracteristica"))},
        {107, 108, A, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
        {109, 110, N, "Comando",
         [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
        {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
        {121, 126, N, "Vencimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
        {127, 139, N, "Valor do título",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
         }},
        {140, 142, N, "Banco cobrador", "001"},
        {143, 146, N, "Agência cobradora", "0000"},
        Campo::Brancos(147, 147),
        {148, 149, A, "Espécie",
         [](const Contexto& c) {
             return PadEsquerda(especieCredisis(c.t().EspecieDoc, false), 2, QLatin1Char('0'));
         }},
        {150, 150, A, "Aceite",
         [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"); }},
        {151, 156, N, "Data de emissão",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
        {157, 160, N, "Instruções", Preparado(QStringLiteral("instrucoes"))},
        {161, 173, N, "Juros",
         [](const Contexto& c, QString& saida) {
             // emCasas(2) turns the amount into whole cents, so 1.50 is written from the number
             // 150 and no decimal sign reaches the file.
             AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
         }},
        {174, 179, N, "Data do desconto",
         [](const Contexto& c) {
             // Three cases share the six places. Without a discount amount the date is all zeros,
             // even when the title has one. With an amount but no usable date it is "777777".
             // Otherwise it is the real date in its short form. A date up to and including 1
             // January 2000 counts as no date, so an old default value is not sent as a real
             // deadline.
             const TZEDiTitulo& t = c.t();
             if (!t.ValorDesconto.positivo())
                 return QStringLiteral("000000");
             // A discount until the due date, without a date of its own.
             if (!t.DataDesconto.isValid() || t.DataDesconto <= QDate(2000, 1, 1))
                 return QStringLiteral("777777");
             return fonte::DataCurta(t.DataDesconto);
         }},
        {180, 192, N, "Valor do desconto",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
        {193, 205, N, "IOF",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
        {206, 218, N, "Valor do abatimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
        {219, 220, N, "Tipo de inscrição do sacado",
         [](const Contexto& c) { return coop::TipoPessoa2(c.t().Sacado.Pessoa, "00"); }},
        {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
        {235, 271, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
        Campo::Brancos(272, 274),
        {275, 314, A, "Endereço do sacado",
         [](const Contexto& c) {
             // The commas are written whether or not the parts have text: "Rua A", "10" and an
             // empty complement give "Rua A, 10, ".
             const TZEDiSacado& s = c.t().Sacado;
             return s.Logradouro.trimmed() + QStringLiteral(", ") + s.Numero.trimmed() +
                    QStringLiteral(", ") + s.Complemento.trimmed();
         }},
        {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro.trimmed(); }},
        {327, 334, Ar, "CEP do sacado", fonte::CepSacadoAcrescido},
        {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade.trimmed(); }},
        {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
        {352, 391, A, "Mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
        {392, 393, A, "Dias para protesto", Preparado(QStringLiteral("diasProtesto"))},
        Campo::Brancos(394, 394),
        {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};
    campos.insert(campos.end(), resto.begin(), resto.end());
    LayoutRegistro l{.nome = longo ? QStringLiteral("Detalhe (convênio de 7 posições)")
                                   : QStringLiteral("Detalhe"),
                     .maiusculas = true,
                     .campos = std::move(campos)};
    // Exactly one of the two detail records accepts a given cedente, since each compares the same
    // test with its own flag. That is what allows remessa400Credisis to list both without writing
    // a title twice. The flag is captured by value because the lambda outlives this function.
    l.presente = [longo](const Contexto& c) { return convenioLongo(c.cedente) == longo; };
    return l;
}

// A constant at namespace level can be used inside the lambdas of the tables below without being
// captured, which keeps those lambdas free of state as a constexpr table wants them.
constexpr auto longoCredisis = [](const Contexto& c) { return convenioLongo(c.cedente); };

// The agreement goes in one of two places and never in both. A short one fills 41 to 46 and leaves
// 130 to 136 empty; a long one, such as "1234567", puts "0" in the first place and its digits in
// the second.
constexpr LinhaLayout kRemessa400CredisisCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 30, N, "Agência", [](const Contexto& c) { return Ultimos(c.cedente.Agencia(), 4); }},
    {31, 31, A, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {32, 39, N, "Conta", [](const Contexto& c) { return Ultimos(c.cedente.Conta(), 8); }},
    {40, 40, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {41, 46, N, "Convênio",
     [](const Contexto& c) { return longoCredisis(c) ? QStringLiteral("0") : c.cedente.Convenio.trimmed(); }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "097CENTRALCRED"},
    {95, 100, N, "Data do arquivo",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    {101, 107, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(108, 129),
    {130, 136, A, "Convênio de 7 posições",
     [](const Contexto& c) {
         return longoCredisis(c) ? PadEsquerda(c.cedente.Convenio.trimmed(), 7, QLatin1Char('0')) : QString();
     }},
    LinhaLayout::Brancos(137, 394),
    {395, 400, N, "Sequencial", "000001"}};

// The fine record that goes with a title. A positive percentage gives code "2" with a date and the
// percentage; otherwise the code is "9" and the date is "0". The percentage is sent with two
// decimals and no sign between them, so 2% is written from the number 200.
constexpr LinhaLayout kRemessa400CredisisMulta[] = {
    {1, 1, N, "Código do registro", "5"},
    {2, 3, N, "Tipo de serviço", "99"},
    {4, 4, N, "Código da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("9");
     }},
    {5, 10, N, "Data da multa",
     [](const Contexto& c) {
         // The date comes from DataMoraJuros, so the fine of this layout starts on the day set for
         // the interest; segment R of CNAB 240 reads DataMulta instead.
         return c.t().PercentualMulta.positivo() ? fonte::DataCurta(c.t().DataMoraJuros)
                                                 : QStringLiteral("0");
     }},
    {11, 22, N, "Percentual da multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(23, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

Remessa400 remessa400Credisis()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessa400CredisisCabecalho)};
    LayoutRegistro multa{
        .nome = QStringLiteral("Multa"), .maiusculas = true, .campos = Campos(kRemessa400CredisisMulta)};
    // Both detail shapes are listed and their own condition keeps the one that fits. The fine
    // record has no condition and stands last, so it comes after whichever detail was written.
    // Only the trailer is taken from the standard layout.
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalheCredisis(false), detalheCredisis(true), multa},
                      .trailer = padrao::Remessa400Base().trailer,
                      .prepararTitulo = prepararTitulo400Credisis};
}

// ---- CNAB 240 ------------------------------------------------------------------------------

QString codigoProtestoCredisis(const TZEDiTitulo& t)
{
    // Code 4 or 5 by the kind of days, running or working. It is a lambda because two paths need
    // it: the explicit order below and the mere presence of a date.
    const auto negativar = [&t] {
        return t.TipoDiasNegativacao == diUteis ? QStringLiteral("5") : QStringLiteral("4");
    };
    // An explicit order in CodigoNegativacao wins over the dates. cnNaoProtestar gives "3" even
    // for a title with a protest date, and cnNaoNegativar gives "6".
    switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
        return QStringLiteral("1");
    case cnProtestarUteis:
        return QStringLiteral("2");
    case cnNaoProtestar:
        return QStringLiteral("3");
    case cnNegativar:
        return negativar();
    case cnNaoNegativar:
        return QStringLiteral("6");
    default:
        break;
    }
    // Without an explicit order the dates decide, this one first: a title that has both a
    // DataNegativacao and a protest date is sent as 4 or 5 and not as a protest.
    if (t.DataNegativacao.isValid())
        return negativar();
    if (t.DataProtesto().isValid())
        return t.TipoDiasProtesto == diUteis ? QStringLiteral("2") : QStringLiteral("1");
    // Neither order nor date: the title is sent with the code for no protest, the same one that
    // cnNaoProtestar gives.
    return QStringLiteral("3");
}

// An amount in 13 places followed by two zeros, as the bank's segments write it.
QString treze(Decimal valor)
{
    // The result has 15 characters, the width of the fields it fills. An amount of 12.34 becomes
    // 1234, then "0000000001234", then "000000000123400". Percentages pass through here as well: a
    // fine of 2% gives "000000000020000".
    return coop::Zeros(QString::number(valor.emCasas(2)), 13) + QStringLiteral("00");
}

// Prepares a title once for its three segments. The document kind has to be converted before
// segment P is written, since positions 107 and 108 copy EspecieDoc as it stands. The change stays
// in the title after the file is written, which does no harm on a second run because a code is
// passed through unchanged.
void prepararTitulo240Credisis(Contexto& c)
{
    TZEDiTitulo& t = c.t();
    // The document kind becomes its code in the title itself.
    t.EspecieDoc = especieCredisis(t.EspecieDoc, true);
    // The command is repeated in segments P, Q and R, and the printed number in P and Q. Keeping
    // them here makes the segments of one title carry the same values.
    c.valores[QStringLiteral("comando")] = c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    c.valores[QStringLiteral("nossoNumero")] = campoNossoNumeroCredisis(c.banco, t);
}

// Positions from 18 on of the third segment, with the second discount, the fine and the two
// instructions.
constexpr LinhaLayout kRemessa240CredisisSegmentoR[] = {
    {18, 18, N, "Código do desconto 2",
     [](const Contexto& c) { return c.banco.TipoDescontoToString(c.t().TipoDesconto2); }},
    {19, 26, N, "Data do desconto 2",
     [](const Contexto& c) {
         // The date follows the discount code and not the amount: when the type translates to "0"
         // the date is zero too, whatever DataDesconto2 holds.
         return c.banco.TipoDescontoToString(c.t().TipoDesconto2) == QLatin1String("0")
                    ? QStringLiteral("0")
                    : DataTexto(c.t().DataDesconto2, QStringLiteral("ddMMyyyy"));
     }},
    {27, 41, Ar, "Valor do desconto 2",
     [](const Contexto& c) {
         return c.t().ValorDesconto2.positivo() ? coop::Zeros(fonte::Centavos(c.t().ValorDesconto2), 15)
                                                : QString();
     }},
    {42, 42, N, "Zero", "0"},
    LinhaLayout::Brancos(43, 65),
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // The code, the date and the amount of the fine all hang on the same test, a positive
         // percentage. Change one of the three tests and the segment could announce a fine with no
         // date or no amount.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {67, 74, A, "Data da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? DataTexto(c.t().DataMulta, QStringLiteral("ddMMyyyy"))
                                                 : QString();
     }},
    {75, 89, N, "Multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? treze(c.t().PercentualMulta) : QStringLiteral("0");
     }},
    LinhaLayout::Brancos(90, 99),
    {100, 139, A, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1; }},
    {140, 179, A, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2; }},
    LinhaLayout::Brancos(180, 240)};

// The batch count adds 2 to the engine's count of records, which leaves room for the batch's own
// header and trailer: with 9 records counted it writes 11.
constexpr LinhaLayout kRemessa240CredisisTrailerLote[] = {
    {1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
    {4, 7, N, "Lote de serviço", "0001"},
    {8, 8, N, "Tipo de registro", "5"},
    LinhaLayout::Brancos(9, 17),
    {18, 23, N, "Registros do lote",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote + 2); }},
    LinhaLayout::Zeros(24, 46),
    LinhaLayout::Brancos(47, 240)};

// The file has one batch, so the number of batches is fixed. The record count adds 4, two more
// than the batch trailer, for the header and trailer of the file: 9 records give 13. If a further
// record were added around the batch, both sums would have to be looked at together.
constexpr LinhaLayout kRemessa240CredisisTrailerArquivo[] = {
    {1, 3, N, "Código do banco", fonte::NumeroBancoAcrescido},
    {4, 7, N, "Lote de serviço", "9999"},
    {8, 8, N, "Tipo de registro", "9"},
    LinhaLayout::Brancos(9, 17),
    {18, 23, N, "Lotes do arquivo", "000001"},
    {24, 29, N, "Registros do arquivo",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeRegistrosLote + 4); }},
    LinhaLayout::Brancos(30, 240)};

Remessa240 remessa240Credisis()
{
    // The two headers start from the standard layout and name only the ranges this bank fills in
    // its own way. The segments and trailers are set up here. The base is shared and const, so the
    // changes go into new records.
    const Remessa240& base = padrao::Remessa240Base();
    // One digit here, against two in CNAB 400. The fallback differs as well: what is not pJuridica
    // counts as "1" in this layout, while in CNAB 400 what is not pFisica counts as "02".
    const Fonte tipoInscricao = [](const Contexto& c) {
        return c.cedente.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
    };
    // An account without a digit is sent with "0", so the place is never left empty.
    const Fonte digitoConta = [](const Contexto& c) {
        return PadDireita(c.cedente.ContaDigito, 1, QLatin1Char('0'));
    };
    const Fonte conta = [](const Contexto& c) { return SomenteDigitos(c.cedente.Conta()); };
    const Fonte convenio = [](const Contexto& c) { return c.cedente.Convenio; };
    // The name is brought to 30 characters, the width of 73 to 102, and then put in capitals
    // without accents. This is done in the field itself because CNAB 240 records here do not set
    // maiusculas as the CNAB 400 ones do.
    LayoutRegistro arquivo = base.headerArquivo.com(
        {{18, 18, N, "Tipo de inscrição", tipoInscricao},
         {33, 52, N, "Convênio", convenio},
         {53, 57, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
         Campo::Brancos(58, 58),
         {59, 70, N, "Conta", conta},
         {71, 71, A, "Dígito da conta", digitoConta},
         Campo::Brancos(72, 72),
         {73, 102, A, "Nome do cedente",
          [](const Contexto& c) { return nomeSemAcentos(PadDireita(c.cedente.Nome, 30)); }},
         {103, 132, A, "Nome do banco", "097CENTRALCREDI"},
         {164, 166, N, "Versão do layout do arquivo", "101"},
         Campo::Brancos(167, 222),
         {223, 225, A, "Uso do banco", "CSP"},
         Campo::Brancos(226, 240)});
    // Agreement, account and digit stand one position further on than in the file header: 34, 60
    // and 72 here against 33, 59 and 71 there. The sources are shared by the two headers, but the
    // positions cannot be copied from one to the other.
    LayoutRegistro lote = base.headerLote.com({{14, 16, N, "Versão do layout do lote", "060"},
                                               {18, 18, N, "Tipo de inscrição", tipoInscricao},
                                               {34, 53, N, "Convênio", convenio},
                                               Campo::Brancos(59, 59),
                                               {60, 71, N, "Conta", conta},
                                               {72, 72, A, "Dígito da conta", digitoConta},
                                               Campo::Brancos(73, 73),
                                               Campo::Brancos(200, 207)});
    const Fonte comando = Preparado(QStringLiteral("comando"));
    // The first segment carries the title itself: number, dates, amounts, interest, first discount
    // and protest. Only the fields from position 18 on are listed; the segment letter and the
    // command are handed to Segmento240. The carteira field is the fixed "11", so the title's own
    // carteira has no effect on it.
    LayoutRegistro p = coop::Segmento240(
        "P", comando,
        {{18, 22, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
         Campo::Brancos(23, 23),
         {24, 35, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
         {36, 36, A, "Dígito da conta", digitoConta},
         Campo::Brancos(37, 37),
         {38, 57, N, "Nosso número", Preparado(QStringLiteral("nossoNumero"))},
         {58, 59, N, "Carteira e cadastramento", "11"},
         Campo::Brancos(60, 60),
         {61, 62, N, "Emissão e distribuição",
          [](const Contexto& c) { return coop::EmissaoEDistribuicao(c.cedente.ResponEmissao); }},
         {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
         {78, 85, N, "Vencimento",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
         {86, 100, N, "Valor do título",
          [](const Contexto& c, QString& saida) {
              fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
          }},
         {101, 105, N, "Agência cobradora", [](const Contexto& c) { return c.cedente.Agencia(); }},
         Campo::Brancos(106, 106),
         {107, 108, A, "Espécie", [](const Contexto& c) { return c.t().EspecieDoc; }},
         {109, 109, A, "Aceite",
          [](const Contexto& c) {
              return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
          }},
         {110, 117, N, "Data de emissão",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
         {118, 118, N, "Código de juros",
          [](const Contexto& c) {
              // Interest has two forms here: "1" with an amount, "3" without one. The date and
              // amount fields below repeat the test so that they are zero when the code is "3".
              return c.t().ValorMoraJuros.positivo() ? QStringLiteral("1") : QStringLiteral("3");
          }},
         {119, 126, N, "Data de juros",
          [](const Contexto& c) {
              // With interest but no valid DataMoraJuros the date is sent as zero, while code and
              // amount still go.
              const TZEDiTitulo& t = c.t();
              return t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid()
                         ? DataTexto(t.DataMoraJuros, QStringLiteral("ddMMyyyy"))
                         : QStringLiteral("0");
          }},
         {127, 141, N, "Juros",
          [](const Contexto& c) {
              return c.t().ValorMoraJuros.positivo() ? treze(c.t().ValorMoraJuros) : QStringLiteral("0");
          }},
         {142, 142, N, "Código do desconto",
          [](const Contexto& c) {
              // No amount gives "0", an amount with a date "1", and an amount without a date "3".
              // The date and amount fields below agree with this: for "3" the amount is written
              // and the date is zero. Only the validity of the date counts here, without the limit
              // of the year 2000 that CNAB 400 applies.
              const TZEDiTitulo& t = c.t();
              if (!t.ValorDesconto.positivo())
                  return QStringLiteral("0");
              return t.DataDesconto.isValid() ? QStringLiteral("1") : QStringLiteral("3");
          }},
         {143, 150, N, "Data do desconto",
          [](const Contexto& c) {
              const TZEDiTitulo& t = c.t();
              return t.ValorDesconto.positivo() && t.DataDesconto.isValid()
                         ? DataTexto(t.DataDesconto, QStringLiteral("ddMMyyyy"))
                         : QStringLiteral("0");
          }},
         {151, 165, N, "Valor do desconto",
          [](const Contexto& c) {
              return c.t().ValorDesconto.positivo() ? treze(c.t().ValorDesconto) : QStringLiteral("0");
          }},
         Campo::Brancos(166, 195),
         {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
         {221, 221, N, "Código de protesto", [](const Contexto& c) { return codigoProtestoCredisis(c.t()); }},
         {222, 223, N, "Dias para protesto",
          [](const Contexto& c) {
              // The days are counted from the due date and only when the protest comes after it:
              // due on 10 March with protest on 15 March gives 5. This field does not look at the
              // code in 221, which may come from an explicit order, so a title can carry a protest
              // code with zero days.
              const TZEDiTitulo& t = c.t();
              return t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()
                         ? QString::number(DiasEntre(t.Vencimento(), t.DataProtesto()))
                         : QStringLiteral("0");
          }},
         Campo::Brancos(224, 227),
         {228, 229, N, "Moeda", "09"},
         Campo::Brancos(230, 240)});
    // The second segment describes the payer. The postcode is cut in two after its punctuation is
    // removed: "12345-678" gives "12345" for the first field and "678" for the second. A postcode
    // with only five digits leaves the second one empty.
    LayoutRegistro q = coop::Segmento240(
        "Q", comando,
        {{18, 18, N, "Tipo de inscrição do sacado",
          [](const Contexto& c) {
              return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
          }},
         {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
         {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
         {74, 113, A, "Endereço do sacado", coop::EnderecoCompletoAcrescido},
         {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
         {129, 133, N, "CEP do sacado",
          [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).left(5); }},
         {134, 136, N, "Sufixo do CEP",
          [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).mid(5, 3); }},
         {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
         {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
         Campo::Brancos(154, 209),
         {210, 212, N, "Banco", "097"},
         {213, 232, N, "Nosso número", Preparado(QStringLiteral("nossoNumero"))},
         Campo::Brancos(233, 240)});
    LayoutRegistro r = coop::Segmento240("R", comando, Campos(kRemessa240CredisisSegmentoR));
    // Both trailers are built from nothing instead of from the standard ones, so they must state
    // their length of 240 themselves.
    LayoutRegistro trailerLote{.nome = QStringLiteral("Trailer de lote"),
                               .tamanho = 240,
                               .campos = Campos(kRemessa240CredisisTrailerLote)};
    LayoutRegistro trailerArquivo{.nome = QStringLiteral("Trailer de arquivo"),
                                  .tamanho = 240,
                                  .campos = Campos(kRemessa240CredisisTrailerArquivo)};
    // The order of the list, P, then Q, then R, is the order of the segments of a title.
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = {p, q, r},
                      .trailerLote = trailerLote,
                      .trailerArquivo = trailerArquivo,
                      .prepararTitulo = prepararTitulo240Credisis};
}

// ---- returns -------------------------------------------------------------------------------

Leitura dataCurta(QDate TZEDiTitulo::*campo)
{
    // Makes a reader for any date member of the title that comes as day, month and two-digit year.
    // The member pointer is captured, so one function serves several fields. The current year goes
    // along because two digits do not say the century.
    return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
        t.*campo = LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
    };
}

Retorno400 retorno400Credisis(bool longo)
{
    // Only two fields move with the agreement. The company's text starts one place later in the
    // long form. The nosso número is 11 places in the short form and, in the long one, just the
    // ten after the seven of the agreement. The occurrence is listed here so that its type is
    // already in the title when aposDetalhe runs.
    std::vector<CampoRetorno> detalhe = {
        {longo ? 39 : 38, longo ? 63 : 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
        {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
        {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
        {111, 116, QStringLiteral("Data da ocorrência"), dataCurta(&TZEDiTitulo::DataOcorrencia)},
        {147, 152, QStringLiteral("Vencimento"),
         [](Contexto& c, TZEDiTitulo& t, const QString& v) {
             t.SetVencimento(LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year()));
         }},
        {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
        {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
        {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
        {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
        {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
        {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
        {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
        {107, 108, QStringLiteral("Carteira"), ler::Carteira()},
        {longo ? 71 : 63, longo ? 80 : 73, QStringLiteral("Nosso número"), ler::NossoNumero()},
        {182, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
        {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
        {176, 181, QStringLiteral("Data do crédito"),
         ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}};
    Retorno400 r{
        .lerCabecalho =
            [longo](Contexto& c, const QStringList& linhas) {
                // The header is the first line, so the list must not be empty when this runs.
                const QString& h = linhas.at(0);
                TZEDiBoleto& b = c.boleto;
                const QString agencia = Trecho(h, 27, 30).trimmed();
                const QString conta = Trecho(h, 32, 39).trimmed();
                // The agreement stands in another place in each form: 150 to 156 when long, 41 to
                // 46 when short.
                const QString convenio = longo ? Trecho(h, 150, 156) : Trecho(h, 41, 46);
                // File number and date are stored whether or not the cedente is to be read from
                // the file. A number that cannot be read becomes 0.
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 101, 107)).value_or(0));
                b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
                // The branch and account are checked while the cedente still holds the configured
                // data. If the assignments below came first, the file would be compared with
                // itself.
                c.banco.ValidarDadosRetorno(agencia, conta, false, QString());
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.Nome = Trecho(h, 47, 76).trimmed();
                ced.SetAgencia(agencia);
                ced.AgenciaDigito = Trecho(h, 31, 31);
                ced.SetConta(conta);
                ced.ContaDigito = Trecho(h, 40, 40);
                // The same text goes to both members, so they cannot disagree after a return is
                // read.
                ced.CodigoCedente = convenio;
                ced.Convenio = convenio;
            },
        .tiposDetalhe = longo ? QStringLiteral("71") : QStringLiteral("1"),
        .detalhe = std::move(detalhe),
        // The motive of an answer to a command and the channel of a settlement, once the type is known.
        .aposDetalhe =
            [longo](Contexto& c, TZEDiTitulo& t, const QString& l) {
                // The occurrence is read again from the line, because the tests below need the
                // bank's number and the title holds the type made from it.
                const QString codigoTexto = Trecho(l, 109, 110);
                const int codigo = int(LerInteiro(codigoTexto).value_or(0));
                // Only answers numbered 2 to 10 carry a motive here. Codes 5 to 8 fall in this
                // range and in the settlement list below, so they get both a motive and a
                // settlement code.
                if (codigo >= 2 && codigo <= 10) {
                    const QString motivo = longo ? Trecho(l, 87, 88) : Trecho(l, 81, 82);
                    const auto numero = LerInteiro(motivo);
                    // A motive left blank costs its explanation, not the file.
                    if (!numero && !longo)
                        AvisarLinhaDoRetorno(c,
                                             QStringLiteral("o motivo \"%1\" não é um número").arg(motivo));
                    // Motive and description are added as a pair, which keeps the two lists in
                    // step by index. A blank motive is added too, and its description is looked up
                    // as motive 0.
                    t.MotivoRejeicaoComando << motivo;
                    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                        t.OcorrenciaOriginal.Tipo, int(numero.value_or(0)));
                }
                // These are the settlements of the CNAB 400 table plus 46, a cheque still to
                // clear. The long form keeps the code as it stands in the file, such as "06", and
                // the short form keeps the bare number, "6". The description comes from the type
                // and not from the number.
                if (QList<int>{5, 6, 7, 8, 15, 46}.contains(codigo)) {
                    t.CodigoLiquidacao = longo ? codigoTexto : QString::number(codigo);
                    t.CodigoLiquidacaoDescricao =
                        c.banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
                }
            },
        .tamanhoNossoNumero = [longo](const Contexto&) { return longo ? 20 : 11; }};
    return r;
}

void lerRetorno400Credisis(TZEDiBancoClass& b, const QStringList& linhas)
{
    // Both layouts are built once, on the first return read, and live until the program ends. The
    // reader receives a pointer to one of them, so they could not be ordinary local objects if it
    // held on to that pointer.
    static const Retorno400 curto = retorno400Credisis(false);
    static const Retorno400 longo = retorno400Credisis(true);
    // The form is chosen from the agreement already set in the cedente, before the header is
    // looked at. The right length must therefore be configured beforehand, even when the cedente's
    // data is to be taken from the file.
    b.LerRetorno400Padrao(linhas, convenioLongo(b.Cedente()) ? &longo : &curto);
}

void cabecalho240Credisis(Contexto& c, const QStringList& linhas)
{
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    // Date and number of the file are stored before the checks, in every case.
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const QString documento = SomenteDigitos(Trecho(h, 19, 32));
    QString convenio = Trecho(h, 33, 41).trimmed();
    // Zeros in front are removed but the last character is kept: "000123456" becomes "123456" and
    // "000000000" becomes "0". An empty agreement does not enter the loop.
    while (convenio.size() > 1 && convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    TZEDiCedente& ced = c.cedente;
    // Called before the two paths part, so the engine has the file's branch and account even when
    // the check below ends the reading.
    b.NomearBeneficiarioRetorno(Trecho(h, 53, 57), Trecho(h, 59, 70), false);
    if (!b.LeCedenteRetorno) {
        // The documents are compared by their digits alone, so punctuation in the settings makes
        // no difference. When AvisarDocumentoInvalidoDoRetorno answers true the comparison is
        // skipped, and the file is read on without the exception.
        if (!AvisarDocumentoInvalidoDoRetorno(b, documento) && documento != SomenteDigitos(ced.CNPJCPF()))
            throw EZEDiBoleto(QStringLiteral("CNPJ\\CPF do arquivo inválido"));
        return;
    }
    // Taken only when asked: a file read against the settings leaves them as they were.
    ced.Nome = Trecho(h, 73, 102).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.Convenio = convenio;
    ced.SetAgencia(Trecho(h, 53, 57).trimmed());
    ced.AgenciaDigito = Trecho(h, 58, 58).trimmed();
    ced.SetConta(Trecho(h, 59, 70).trimmed());
    ced.ContaDigito = Trecho(h, 71, 71).trimmed();
    // Only the digit 1 means a person. Any other value, and one that cannot be read, makes the
    // cedente a company.
    ced.SetTipoInscricao(LerInteiro(Trecho(h, 18, 18)).value_or(0) == 1 ? pFisica : pJuridica);
}

Retorno240 retorno240Credisis()
{
    // Starts from a copy of the standard return and replaces the header reader and the fields of
    // segment T; what is not assigned here stays as the standard has it.
    Retorno240 r = padrao::Retorno240Base();
    r.lerCabecalho = cabecalho240Credisis;
    // The order of the list matters in two places. The document number falls back on the nosso
    // número, so that one is read first; the motives need the type, so the occurrence precedes
    // them. Positions 52 to 57 are the last six of the 20 in which the printed number is sent, 38
    // to 57: the 14 before them hold bank, digit, branch and agreement.
    r.segmentoT = {
        {106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
        {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
        {74, 81, QStringLiteral("Vencimento"),
         [](Contexto& c, TZEDiTitulo& t, const QString& v) {
             // Eight zeros mean that the bank gives no due date, and the title keeps the one it
             // had.
             if (v != QLatin1String("00000000"))
                 t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
         }},
        {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
        {52, 57, QStringLiteral("Nosso número"), ler::NossoNumero()},
        {59, 73, QStringLiteral("Número do documento"),
         [](Contexto&, TZEDiTitulo& t, const QString& v) {
             // A title without a document of its own is known by its nosso número.
             t.NumeroDocumento = v.trimmed().isEmpty() ? t.NossoNumero() : v;
         }},
        {199, 213, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
        {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
        {214, 223, QStringLiteral("Motivos"), [](Contexto& c, TZEDiTitulo& t, const QString& v) {
             // The ten places hold up to five motives of two characters. For a refused entry,
             // "0816" followed by blanks gives motives 08 and 16, read as an invalid nosso número
             // and an invalid due date.
             for (int i = 0; i < 5; ++i) {
                 const QString m = v.mid(2 * i, 2);
                 // A blank pair is skipped and the search goes on, so a gap does not hide the
                 // motives after it. "00" is not blank and is added as a motive.
                 if (m.trimmed().isEmpty())
                     continue;
                 t.MotivoRejeicaoComando << m;
                 t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                     t.OcorrenciaOriginal.Tipo, int(LerInteiro(m).value_or(0)));
             }
         }}};
    // Motives are already handled in the field list above, so no step after the segment is kept
    // from the standard layout.
    r.aposSegmentoT = {};
    return r;
}

// ---- code tables ---------------------------------------------------------------------------

// The codes a type gives in both layouts when its layout's table has none for it.
const std::vector<std::pair<TZEDiTipoOcorrencia, int>> kCodigosComunsCredisis = {
    {toRetornoAbatimentoCancelado, 13},
    {toRetornoAbatimentoConcedido, 12},
    {toRetornoChequeDevolvido, 44},
    {toRetornoEntradaEmCartorio, 23},
    {toRetornoLiquidado, 6},
    {toRetornoRecebimentoInstrucaoProtestar, 19},
    {toRetornoRegistroRecusado, 3},
    {toRetornoTituloEmSer, 11},
    {toRetornoVencimentoAlterado, 14}};

// Builds the table of one layout in both directions: from the bank's code to a type and a text,
// and from a type back to a code. An unknown code becomes toRetornoOutrasOcorrencias, and a type
// with no code gives "02".
TabelaOcorrencias ocorrenciasCredisis(std::vector<TabelaOcorrencias::Linha> linhas)
{
    TabelaOcorrencias t{.linhas = std::move(linhas),
                        .tipoPadrao = toRetornoOutrasOcorrencias,
                        .codigoPadrao = QStringLiteral("02")};
    // Walks the lines inside the table, because the parameter was moved from and can no longer be
    // relied on.
    for (const TabelaOcorrencias::Linha& l : t.linhas)
        t.codigosDosTipos.push_back({l.tipo, l.codigo});
    // The common codes go after the layout's own so that the own ones come first in a search. In
    // CNAB 400 code 3 is toRetornoComandoRecusado, so toRetornoRegistroRecusado has no line there
    // and finds its 3 only through this list.
    t.codigosDosTipos.insert(t.codigosDosTipos.end(), kCodigosComunsCredisis.begin(),
                             kCodigosComunsCredisis.end());
    return t;
}

TabelaOcorrencias ocorrencias240Credisis()
{
    // The same number may mean another type than in CNAB 400. Code 5 is a transfer with write-off
    // here and a settlement without registration there; 15, 20, 24, 25 and 28 differ too. The
    // motives are looked up by type, so a type changed here also needs its place in
    // motivos240Credisis checked.
    return ocorrenciasCredisis(
        {{2, toRetornoRegistroConfirmado, "02 – Entrada confirmada"},
         {3, toRetornoRegistroRecusado, "03 – Entrada Rejeitada"},
         {4, toRetornoTransferenciaCarteiraEntrada, "04 – Transferência de Carteira/Entrada"},
         {5, toRetornoTransferenciaCarteiraBaixa, "05 – Transferência de Carteira/Baixa"},
         {6, toRetornoLiquidado, "06 – Liquidação"},
         {9, toRetornoBaixaAutomatica, "09 – Baixa"},
         {11, toRetornoTituloEmSer, "11 – Títulos em Carteira (em ser)"},
         {12, toRetornoAbatimentoConcedido, "12 – Confirmação Recebimento Instrução de Abatimento"},
         {13, toRetornoAbatimentoCancelado,
          "13 – Confirmação Recebimento Instrução de Cancelamento Abatimento"},
         {14, toRetornoVencimentoAlterado, "14 – Confirmação Recebimento Instrução Alteração de Vencimento"},
         {15, toRetornoBaixadoFrancoPagamento, "15 – Franco de Pagamento"},
         {17, toRetornoLiquidadoSemRegistro,
          "17 – Liquidação Após Baixa ou Liquidação Título Não Registrado"},
         {19, toRetornoRecebimentoInstrucaoProtestar, "19 – Confirmação Recebimento Instrução de Protesto"},
         {20, toRetornoRecebimentoInstrucaoSustarProtesto,
          "20 – Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
         {23, toRetornoEntradaEmCartorio, "23 – Remessa a Cartório"},
         {24, toRetornoRetiradoDeCartorio, "24 – Retirada de Cartório e Manutenção em Carteira"},
         {25, toRetornoBaixaPorProtesto, "25 – Protestado e Baixado"},
         {26, toRetornoInstrucaoRejeitada, "26 – Instrução Rejeitada"},
         {27, toRetornoAlteracaoUsoCedente, "27 – Confirmação do Pedido de Alteração de Outros Dados"},
         {28, toRetornoDebitoTarifas, "28 – Débito de Tarifas/Custas"},
         {29, toRetornoOcorrenciasDoSacado, "29 – Ocorrências do Sacado"},
         {30, toRetornoAlteracaoDadosRejeitados, "30 – Alteração de Dados Rejeitada"},
         {44, toRetornoChequeDevolvido, "44 – Título pago com cheque devolvido"},
         {50, toRetornoChequePendenteCompensacao, "50 – Título pago com cheque pendente de compensação"}});
}

TabelaOcorrencias ocorrencias400Credisis()
{
    // Codes 5, 6, 7, 8 and 15 give the five types that share the settlement motives of
    // motivos400Credisis, and 9, 10 and 20 give the three write-off types of
    // motivosComunsCredisis. A type replaced in this table loses its motive texts unless the lists
    // there are changed with it.
    return ocorrenciasCredisis(
        {{2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título"},
         {3, toRetornoComandoRecusado, "03-Comando recusado"},
         {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro"},
         {6, toRetornoLiquidado, "06-Liquidação Normal"},
         {7, toRetornoLiquidadoPorConta, "07-Liquidação por Conta"},
         {8, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo"},
         {9, toRetornoBaixaAutomatica, "09-Baixa de Título"},
         {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada"},
         {11, toRetornoTituloEmSer, "11-Titulos em Ser"},
         {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
         {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
         {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo"},
         {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
         {16, toRetornoConfirmacaoAlteracaoJurosMora, "16-Confirmação de alteração de juros de mora"},
         {19, toRetornoRecebimentoInstrucaoProtestar,
          "19-Confirmação de recebimento de instruções para protesto"},
         {20, toRetornoDebitoEmConta, "20-Débito em Conta"},
         {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado"},
         {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado"},
         {23, toRetornoEntradaEmCartorio, "23-Indicação de encaminhamento a cartório"},
         {24, toRetornoProtestoSustado, "24-Sustar Protesto"},
         {25, toRetornoJurosDispensados, "25-Dispensar Juros"},
         {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido"},
         {31, toRetornoDescontoConcedido, "31-Conceder desconto"},
         {32, toRetornoDescontoCancelado, "32-Não conceder desconto"},
         {33, toRetornoDescontoRetificado, "33-Retificar desconto"},
         {34, toRetornoAlterarDataDesconto, "34-Alterar data para desconto"},
         {35, toRetornoRecebimentoInstrucaoAlterarJuros, "35-Cobrar multa"},
         {36, toRetornoRecebimentoInstrucaoDispensarJuros, "36-Dispensar multa"},
         {37, toRetornoDispensarIndexador, "37-Dispensar indexador"},
         {38, toRetornoDispensarPrazoLimiteRecebimento, "38-Dispensar prazo limite para recebimento"},
         {39, toRetornoAlterarPrazoLimiteRecebimento, "39-Alterar prazo limite para recebimento"},
         {44, toRetornoChequeDevolvido, "44-Título pago com cheque devolvido"},
         {46, toRetornoChequePendenteCompensacao, "46-Título pago com cheque, aguardando compensação"},
         {72, toRetornoTipoCobrancaAlterado, "72-Alteração de tipo de cobrança"},
         {96, toRetornoDespesasProtesto, "96-Despesas de Protesto"},
         {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto"},
         {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas"}});
}

// The motives both layouts share for the write-offs and confirmations; motive 15 of a
// write-off reads differently in each.
void motivosComunsCredisis(TabelaMotivos& m, bool cnab240)
{
    // For toRetornoBaixaAutomatica these motives join the ones that motivos240Credisis has already
    // given it. The two lists have no number in common: that one uses 1 to 13 and 30, and this one
    // takes 0, 14, 15 and others.
    coop::AdicionarMotivos(m, {toRetornoBaixaAutomatica, toRetornoBaixaSolicitada, toRetornoDebitoEmConta},
                           {{0, "00-Solicitada pelo cliente"},
                            {14, "14-Protestado"},
                            {15, cnab240 ? "15-Título Excluído" : "15-Protestado"},
                            {18, "18-Por alteração de carteira"},
                            {19, "19-Débito automático"},
                            {31, "31-Liquidado anteriormente"},
                            {32, "32-Habilitado em processo"},
                            {33, "33-Incobrável por nosso intermédio"},
                            {34, "34-Transferido para créditos em liquidação"},
                            {46, "46-Por alteração da variação"},
                            {47, "47-Por alteração da variação"},
                            {51, "51-Acerto"},
                            {90, "90-Baixa automática"}});
    coop::AdicionarMotivos(m, {toRetornoRegistroConfirmado},
                           {{0, "00-Por meio magnético"},
                            {11, "11-Por via convencional"},
                            {16, "16-Por alteração do código do cedente"},
                            {17, "17-Por alteração da variação"},
                            {18, "18-Por alteração de carteira"}});
}

TabelaMotivos motivos240Credisis()
{
    // A motive number has a meaning only together with the type. In this layout motive 1 is "Por
    // saldo" for a settlement, an extract fee for toRetornoDebitoTarifas and an invalid bank code
    // for a refused entry.
    TabelaMotivos m;
    coop::AdicionarMotivos(m, {toRetornoBaixaAutomatica, toRetornoLiquidado, toRetornoLiquidadoSemRegistro},
                           {{1, "Por saldo"},
                            {2, "Parcial"},
                            {3, "No proprio banco"},
                            {4, "Compensacao eletronica"},
                            {5, "Compensacao convencional"},
                            {6, "Por meio eletronico"},
                            {7, "Apos feriado local"},
                            {8, "Em cartorio"},
                            {9, "Comandada banco"},
                            {10, "Comandada cliente arquivo"},
                            {11, "Comandada cliente on-line"},
                            {12, "Decurso prazo - cliente"},
                            {13, "Decurso prazo - banco"},
                            {30, "Liquidação no Guichê de Caixa em cheque"}});
    coop::AdicionarMotivos(m, {toRetornoDebitoTarifas},
                           {{1, "01-Tarifa de Extrato de Posição"},
                            {2, "02-Tarifa de Manutenção de Título Vencido"},
                            {3, "03-Tarifa de Sustação"},
                            {4, "04-Tarifa de Protesto"},
                            {5, "05-Tarifa de Outras Instruções"},
                            {6, "06-Tarifa de Outras Ocorrências"},
                            {7, "07-Tarifa de Envio de Duplicata ao Sacado"},
                            {8, "08-Custas de Protesto"},
                            {9, "09-Custas de Sustação de Protesto"},
                            {10, "10-Custas de Cartório Distribuidor"},
                            {11, "11-Custas de Edital"},
                            {12, "12-Tarifa Sobre Devolução de Título Vencido"},
                            {13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
                            {14, "14-Tarifa Sobre Reapresentação Automática"},
                            {15, "15-Tarifa Sobre Rateio de Crédito"},
                            {16, "16-Tarifa Sobre Informações Via Fax"},
                            {17, "17-Tarifa Sobre Prorrogação de Vencimento"},
                            {18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"},
                            {19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"},
                            {20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}});
    // Refusals hang on toRetornoRegistroRecusado here, the type that code 3 has in the 240 table.
    // CNAB 400 gives the same code another type, and its refusal list hangs on that one.
    coop::AdicionarMotivos(m, {toRetornoRegistroRecusado},
                           {{1, "Codigo do banco invalido"},
                            {2, "Codigo do registro detalhe invalido"},
                            {3, "Codigo do segmento invalido"},
                            {4, "Codigo do movimento nao permitido para carteira"},
                            {5, "Codigo de movimento invalido"},
                            {6, "Tipo/numero de inscricao do cedente Invalidos"},
                            {7, "Agencia/Conta/DV invalido"},
                            {8, "Nosso numero invalido"},
                            {9, "Nosso numero duplicado"},
                            {10, "Carteira invalida"},
                            {11, "Forma de cadastramento do titulo invalido"},
                            {12, "Tipo de documento invalido"},
                            {13, "Identificacao da emissao do bloqueto invalida"},
                            {14, "Identificacao da distribuicao do bloqueto invalida"},
                            {15, "Caracteristicas da cobranca incompativeis"},
                            {16, "Data de vencimento invalida"},
                            {17, "Data de vencimento anterior a data de emissao"},
                            {18, "Vencimento fora do prazo de operacao"},
                            {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
                            {20, "Valor do titulo invalido"},
                            {21, "Especie do titulo invalida"},
                            {22, "Especie nao permitida para a carteira"},
                            {23, "Aceite invalido"},
                            {24, "Data da emissao invalida"},
                            {25, "Data da emissao posterior a data"},
                            {26, "Codigo de juros de mora invalido"},
                            {27, "Valor/Taxa de juros de mora invalido"},
                            {28, "Codigo do desconto invalido"},
                            {29, "Valor do desconto maior ou igual ao valor do titulo "},
                            {30, "Desconto a conceder nao confere"},
                            {31, "Concessao de desconto - ja existe desconto anterior"},
                            {32, "Valor do IOF invalido"},
                            {33, "Valor do abatimento invalido"},
                            {34, "Valor do abatimento maior ou igual ao valor do titulo"},
                            {35, "Abatimento a conceder nao confere"},
                            {36, "Concessao de abatimento - ja existe abatimento anterior"},
                            {37, "Codigo para protesto invalido"},
                            {38, "Prazo para protesto invalido"},
                            {39, "Pedido de protesto nao permitido para o titulo"},
                            {40, "Titulo com ordem de protesto emitida"},
                            {41, "Pedido de cancelamento/sustacao para titulos sem instrucao de protesto"},
                            {42, "Codigo para baixa/devolucao invalido"},
                            {43, "Prazo para baixa/devolucao invalido"},
                            {44, "Codigo da moeda invalido"},
                            {45, "Nome do sacado nao informado"},
                            {46, "Tipo/numero de inscricao do sacado invalidos"},
                            {47, "Endereco do sacado nao informado"},
                            {48, "CEP invalido"},
                            {49, "CEP sem praca de cobranca /nao localizado"},
                            {50, "CEP referente a um Banco Correspondente"},
                            {51, "CEP incompativel com a unidade da federacao"},
                            {52, "Unidade da federacao invalida"},
                            {53, "Tipo/numero de inscricao do sacador/avalista invalidos"},
                            {54, "Sacador/Avalista nao informado"},
                            {55, "Nosso numero no Banco Correspondente nao informado"},
                            {56, "Codigo do Banco Correspondente nao informado"},
                            {57, "Codigo da multa invalido"},
                            {58, "Data da multa invalida"},
                            {59, "Valor/Percentual da multa invalido"},
                            {60, "Movimento para titulo nao cadastrado"},
                            {61, "Alteracao da agencia cobradora/dv invalida"},
                            {62, "Tipo de impressao invalido"},
                            {63, "Entrada para titulo ja cadastrado"},
                            {64, "Numero da linha invalido"},
                            {65, "Codigo do banco para debito invalido"},
                            {66, "Agencia/conta/DV para debito invalido"},
                            {67, "Dados para debito incompativel com a identificacao da emissao do bloqueto"},
                            {88, "Arquivo em duplicidade"},
                            {99, "Contrato inexistente"}});
    motivosComunsCredisis(m, true);
    return m;
}

TabelaMotivos motivos400Credisis()
{
    TabelaMotivos m;
    // Motives of a refused command, code 3 of CNAB 400. The numbers overlap those of the 240
    // refusals but the texts do not agree: 9 is an invalid due date here and a duplicated nosso
    // número there, so the lists cannot be merged.
    coop::AdicionarMotivos(
        m, {toRetornoComandoRecusado},
        {{1, "01-Identificação inválida"},
         {2, "02-Variação da carteira inválida"},
         {3, "03-Valor dos juros por um dia inválido"},
         {4, "04-Valor do desconto inválido"},
         {5, "05-Espécie de título inválida para carteira"},
         {6, "06-Espécie de valor variável inválido"},
         {7, "07-Prefixo da agência usuária inválido"},
         {8, "08-Valor do título/apólice inválido"},
         {9, "09-Data de vencimento inválida"},
         {10, "10-Fora do prazo"},
         {11, "11-Inexistência de margem para desconto"},
         {12, "12-O Banco não tem agência na praça do sacado"},
         {13, "13-Razões cadastrais"},
         {14, "14-Sacado interligado com o sacador"},
         {15, "15-Título sacado contra orgão do Poder Público"},
         {16, "16-Título preenchido de forma irregular"},
         {17, "17-Título rasurado"},
         {18, "18-Endereço do sacado não localizado ou incompleto"},
         {19, "19-Código do cedente inválido"},
         {20, "20-Nome/endereco do cliente não informado /ECT/"},
         {21, "21-Carteira inválida"},
         {22, "22-Quantidade de valor variável inválida"},
         {23, "23-Faixa nosso número excedida"},
         {24, "24-Valor do abatimento inválido"},
         {25, "25-Novo número do título dado pelo cedente inválido"},
         {26, "26-Valor do IOF de seguro inválido"},
         {27, "27-Nome do sacado/cedente inválido ou não informado"},
         {28, "28-Data do novo vencimento inválida"},
         {29, "29-Endereco não informado"},
         {30, "30-Registro de título já liquidado"},
         {31, "31-Numero do bordero inválido"},
         {32, "32-Nome da pessoa autorizada inválido"},
         {33, "33-Nosso número já existente"},
         {34, "34-Numero da prestação do contrato inválido"},
         {35, "35-Percentual de desconto inválido"},
         {36, "36-Dias para fichamento de protesto inválido"},
         {37, "37-Data de emissão do título inválida"},
         {38, "38-Data do vencimento anterior a data da emissão do título"},
         {39, "39-Comando de alteração indevido para a carteira"},
         {40, "40-Tipo de moeda inválido"},
         {41, "41-Abatimento não permitido"},
         {42, "42-CEP do sacado inválido /ECT/"},
         {43, "43-Codigo de unidade variavel incompativel com a data emissão do título"},
         {44, "44-Dados para debito ao sacado inválidos"},
         {45, "45-Carteira"},
         {46, "46-Convenio encerrado"},
         {47, "47-Título tem valor diverso do informado"},
         {48, "48-Motivo de baixa inválido para a carteira"},
         {49, "49-Abatimento a cancelar não consta do título"},
         {50, "50-Comando incompativel com a carteira"},
         {51, "51-Codigo do convenente inválido"},
         {52, "52-Abatimento igual ou maior que o valor do título"},
         {53, "53-Título já se encontra situação pretendida"},
         {54, "54-Título fora do prazo admitido para a conta 1"},
         {55, "55-Novo vencimento fora dos limites da carteira"},
         {56, "56-Título não pertence ao convenente"},
         {57, "57-Variação incompativel com a carteira"},
         {58, "58-Impossivel a transferencia para a carteira indicada"},
         {59, "59-Título vencido em transferencia para a carteira 51"},
         {60, "60-Título com prazo superior a 179 dias em transferencia para carteira 51"},
         {61, "61-Título já foi fichado para protesto"},
         {62, "62-Alteração da situação de debito inválida para o codigo de responsabilidade"},
         {63, "63-DV do nosso número inválido"},
         {64, "64-Título não passivel de debito/baixa - situação anormal"},
         {65, "65-Título com ordem de não protestar-não pode ser encaminhado a cartorio"},
         {66, "66-Número do documento do sacado (CNPJ/CPF) inválido"},
         {67, "66-Título/carne rejeitado"},
         {68, "68-Código/Data/Percentual de multa inválido"},
         {69, "69-Valor/Percentual de Juros Inválido"},
         {70, "70-Título já se encontra isento de juros"},
         {71, "71-Código de Juros Inválido"},
         {72, "72-Prefixo da Ag. cobradora inválido"},
         {73, "73–Numero do controle do participante inválido"},
         {74, "74–Cliente não cadastrado no CIOPE (Desconto/Vendor)"},
         {75, "75–Qtde. de dias do prazo limite p/ recebimento de título vencido inválido"},
         {76, "76–Titulo excluído automaticamente por decurso deprazo CIOPE (Desconto/Vendor)"},
         {77, "77–Titulo vencido transferido para a conta 1 – Carteira vinculada"},
         {80, "80-Nosso número inválido"},
         {81, "81-Data para concessão do desconto inválida"},
         {82, "82-CEP do sacado inválido"},
         {83, "83-Carteira/variação não localizada no cedente"},
         {84, "84-Título não localizado na existencia"},
         {99, "99-Outros motivos"}});
    // One list for the five kinds of settlement: normal, at the notary, on account, of the
    // remaining balance and without registration.
    coop::AdicionarMotivos(m,
                           {toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoPorConta,
                            toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro},
                           {{1, "01-Liquidação normal"},
                            {2, "02-Liquidação parcial"},
                            {3, "03-Liquidação por saldo"},
                            {4, "04-Liquidação com cheque a compensar"},
                            {5, "05-Liquidação de título sem registro (carteira 7 tipo 4)"},
                            {7, "07-Liquidação na apresentação"},
                            {9, "09-Liquidação em cartório"}});
    coop::AdicionarMotivos(
        m, {toRetornoTipoCobrancaAlterado, toRetornoTituloPagoEmCheque},
        {{0, "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
         {52, "52-Reembolso de título vendor ou descontado"}});
    motivosComunsCredisis(m, false);
    return m;
}

// Commands for CNAB 400 by type. Two ways of cancelling a protest share the number 10, so a number
// does not always lead back to one type. CNAB 240 has a table of its own with other values: a
// write-off is 2 here and 50 there.
const std::vector<std::pair<TZEDiTipoOcorrencia, int>> kComandos400Credisis = {
    {toRemessaBaixar, 2},
    {toRemessaConcederAbatimento, 4},
    {toRemessaCancelarAbatimento, 5},
    {toRemessaCancelarDesconto, 32},
    {toRemessaAlterarVencimento, 6},
    {toRemessaProtestar, 9},
    {toRemessaCancelarInstrucaoProtestoBaixa, 10},
    {toRemessaCancelarInstrucaoProtesto, 10},
    {toRemessaDispensarJuros, 11},
    {toRemessaAlterarNomeEnderecoSacado, 12},
    {toRemessaAlterarSeuNumero, 8},
    {toRemessaAlterarOutrosDados, 31},
    {toRemessaAlterarControleParticipante, 7},
    {toRemessaAlterarModalidade, 40}};

} // namespace

// The descriptor is built on the first call and the same object is returned by reference
// afterwards, so the reference stays valid until the program ends. The plain table members serve
// CNAB 400 and the ones ending in 240 serve the other layout. The CNAB 400 return is given as a
// function and not as a table, because its form depends on the agreement of the cedente at the
// time of reading.
const boleto::DescricaoBanco& TZEDiBancoCredisis()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoCredisis"),
        .numero = 97,
        .digito = 3,
        .nome = QStringLiteral("CrediSIS"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 12,
        .tamanhoMaximoNossoNum = 6,
        .codigosMoraAceitos = QStringLiteral("123"),
        .digitoNossoNumero = RegraDigito{.substituicoes = {{0, "1"}, {1, "0"}}},
        .ocorrencias = ocorrencias400Credisis(),
        .comandos = {.soEscrita = kComandos400Credisis, .soEscritaEscreve = true},
        .motivos = motivos400Credisis(),
        .ocorrencias240 = ocorrencias240Credisis(),
        .comandos240 = TabelaComandos{.soEscrita = {{toRemessaBaixar, 50},
                                                    {toRemessaCancelarInstrucao, 51},
                                                    {toRemessaAlterarDadosEmissaoBloqueto, 31}},
                                      .soEscritaEscreve = true},
        .motivos240 = motivos240Credisis(),
        .remessa400 = remessa400Credisis(),
        .remessa240 = remessa240Credisis(),
        .retorno240 = retorno240Credisis(),
        .regras = {.FormatarNossoNumero = [](TZEDiBancoClass&, TZEDiTitulo& t) { return t.NossoNumero(); },
                   .MontarCampoLivre =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Five zeros and the 20 places of the printed number make 25, the exact
                           // size of the free field in a boleto's bar code. The number of zeros
                           // depends on the widths in campoNossoNumeroCredisis: a wider part there
                           // would call for fewer zeros here.
                           return QStringLiteral("00000") + campoNossoNumeroCredisis(b, t);
                       },
                   .MontarCampoNossoNumero = campoNossoNumeroCredisis,
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           // Prints branch and account with their digits, as in "0001-2/12345-6".
                           // The account passes through a number, which drops the zeros in front:
                           // "000000012345" appears as "12345". An account that cannot be read as
                           // a number is shown as 0.
                           const TZEDiCedente& c = b.Cedente();
                           return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
                                  QString::number(LerInteiro(c.Conta()).value_or(0)) + QLatin1Char('-') +
                                  c.ContaDigito;
                       },
                   .MontarCampoCarteira =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // The modality is printed after the carteira only when there is one:
                           // carteira "11" with modality "019" gives "11/019", and without it just
                           // "11". No trimming is done here, so a modality made of spaces counts
                           // as present.
                           const QString modalidade = b.Cedente().Modalidade;
                           return modalidade.isEmpty() ? t.Carteira()
                                                       : t.Carteira() + QLatin1Char('/') + modalidade;
                       },
                   .LerRetorno400 = lerRetorno400Credisis}};
    return d;
}
