/*
 * Builds the description of bank 085 that a shared boleto engine works from: record layouts for
 * the remittance files, field readers for the return files, code tables and a few rule callbacks.
 * Each layout entry pairs a range of positions with a literal or a function that takes its value
 * from the Contexto, which carries the bank, the assignor and the current title. One composite
 * number of seventeen digits feeds the check digit, the printed field and the records of both
 * remittance layouts. Before a title's records are written, a preparation function refuses values
 * that would not fit, and for CNAB 240 it also leaves the message slices that segment S picks up.
 * On the way back, the header readers validate the file before they touch the assignor, and the
 * detail readers set the occurrence before the motives that are looked up by it.
 */
#include "boleto/banks/bancos.h"

#include "boleto/banks/campos_cooperativas.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <cstring>

// Bank 085, Ailos (formerly CECRED): the nosso número is composed of the account with its digit
// (8) and the sequence (9), with a módulo-11 digit that is the remainder itself. CNAB 400 with
// detail records "7" and a fine record "5"; CNAB 240 with P, Q and, when they apply, R and S.
namespace {

using namespace boleto;
using enum TipoCampo;
using coop::Preparado;

// The account followed by its digit; a letter or a dash in either would be dropped or read as 0.
QString contaEDigitoAilos(const TZEDiCedente& c)
{
    return coop::ExigirDigitos(c.Conta(), QStringLiteral("Conta")) +
           coop::ExigirDigitos(c.ContaDigito, QStringLiteral("Dígito da conta"), true);
}

// The account with its digit and the sequence read in place as numbers, when the account and its
// digit are plain digits (after trimming) and the number has from 1 to 18 digits; false when the
// reading below must decide (and refuse).
bool partesDoNossoNumeroAilos(const TZEDiCedente& c, const QString& nosso, qint64& conta, qint64& numero)
{
    const QStringView contaTexto = QStringView(c.Conta()).trimmed();
    const QStringView digito = QStringView(c.ContaDigito).trimmed();
    // Eighteen digits is the most that fits a qint64 whatever the digits are, so the account and
    // its digit are counted together: the digit is appended to the account below and takes one
    // more decimal place.
    if (contaTexto.isEmpty() || contaTexto.size() + digito.size() > 18 || !ApenasDigitos(contaTexto) ||
        !ApenasDigitos(digito))
        return false;
    // Digits are counted here and any other character in the number is skipped, unlike the
    // account, where a stray character sends the caller to the slower reading.
    const qsizetype digitosDoNumero = QuantosDigitos(nosso);
    if (digitosDoNumero == 0 || digitosDoNumero > 18)
        return false;
    // The digit is pushed in behind the account as its last decimal place: account "1234567" with
    // digit "8" gives 1234567 * 10 + 8 = 12345678.
    conta = NumeroDosDigitos(contaTexto);
    for (const QChar d : digito)
        conta = conta * 10 + (d.unicode() - u'0');
    numero = NumeroDosDigitos(nosso);
    return true;
}

// The account with its digit and the sequence, each read as a number: a part without digits is
// refused instead of standing in as 0. Both zero-filled (8 and 9) are added to the end of destino.
void acrescentarNossoNumeroCompostoAilos(QString& destino, TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    const TZEDiCedente& c = b.Cedente();
    const QString nosso = t.NossoNumero();
    qint64 contaN = 0, numeroN = 0;
    // The common case is read without building strings. When it returns false, contaN and numeroN
    // must be filled by the branch below, which reads the same parts as text and raises an error
    // that says which one is at fault.
    if (!partesDoNossoNumeroAilos(c, nosso, contaN, numeroN)) {
        QString conta;
        try {
            // contaEDigitoAilos sees the assignor alone, so its error cannot say which title was
            // being processed. It is caught and thrown again with the bank and the title in front;
            // the number's own check further down receives both and needs no wrapping.
            conta = contaEDigitoAilos(c);
        } catch (const BoletoError& e) {
            throw BoletoError(QStringLiteral("Banco %1 - %2, Título %3: %4")
                                  .arg(ZerosEsquerda(b.Numero, 3), b.Nome, t.Identificacao(), e.Mensagem()));
        }
        const QString numero =
            coop::ExigirDigitos(b, t, SomenteDigitos(nosso), QStringLiteral("Nosso número"));
        contaN = conta.toLongLong();
        numeroN = numero.toLongLong();
    }
    // The limits are the largest numbers of 8 and 9 digits. The comparison is made on values, so
    // leading zeros in the source text cost nothing, but an account of eight significant digits
    // plus its digit is refused. Past this point both parts fit their widths and the result has
    // exactly seventeen characters.
    if (contaN > 99'999'999 || numeroN > 999'999'999)
        throw BoletoError(
            QStringLiteral("Banco %1 - %2, Título %3: a conta %4 ou o nosso número %5 não cabe no nosso "
                           "número composto (8 e 9 dígitos).")
                .arg(ZerosEsquerda(b.Numero, 3), b.Nome, t.Identificacao(), QString::number(contaN),
                     QString::number(numeroN)));
    // The account goes first. Account 12345678 (digit included) and number 42 become "12345678"
    // and "000000042", that is "12345678000000042".
    AcrescentarZerosEsquerda(destino, contaN, 8);
    AcrescentarZerosEsquerda(destino, numeroN, 9);
}

// The same seventeen digits in a string of their own.
QString nossoNumeroCompostoAilos(TZEDiBancoClass& b, const TZEDiTitulo& t)
{
    // Seventeen is 8 + 9, the two widths written by the function called below.
    QString composto;
    composto.reserve(17);
    acrescentarNossoNumeroCompostoAilos(composto, b, t);
    return composto;
}

// Gives the composite number the signature of a layout field that appends to its output. It fills
// positions 64 to 80 of the CNAB 400 detail exactly; in segment P the field has 20 positions,
// three more than the number.
void nossoNumeroCompostoAcrescidoAilos(const Contexto& c, QString& destino)
{
    acrescentarNossoNumeroCompostoAilos(destino, c.banco, c.t());
}

// The check digit runs over the whole composite, account included, so the same sequence under
// another account can get another digit. A bad account or number throws from here too, since the
// composite is built afresh on each call.
QString digitoAilos(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // A remainder of 10 would need two characters, so it is replaced by "1"; the others, 0 to 9,
    // are written as they are. Remainders 1 and 10 therefore end up with the same digit.
    static const RegraDigito regra{
        .pesoInicial = 9, .pesoFinal = 2, .resultado = RegraDigito::Resto, .substituicoes = {{10, "1"}}};
    return CalcularDigito(regra, nossoNumeroCompostoAilos(b, t)).texto;
}

// The four parts fill the 25 positions as 6 + 8 + 9 + 2. Account and number are kept as separate
// fields here instead of going through the composite, and their numbers are appended without a
// width, so the padding comes from the field's range. Account "1234567" with digit "8" fills
// positions 7 to 14 as 12345678.
constexpr LinhaLayout kCampoLivreAilosL[] = {
    {1, 6, N, "Convênio",
     [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, NumeroDosDigitos(c.cedente.Convenio));
     }},
    {7, 14, N, "Conta",
     [](const Contexto& c, QString& saida) {
         AcrescentarNumero(saida, contaEDigitoAilos(c.cedente).toLongLong());
     }},
    {15, 23, N, "Nosso número",
     [](const Contexto& c, QString& saida) {
         AcrescentarNumero(
             saida, coop::ExigirDigitos(SomenteDigitos(c.t().NossoNumero()), QStringLiteral("Nosso número"))
                        .toLongLong());
     }},
    {24, 25, N, "Carteira", [](const Contexto& c) { return coop::ZerosDireita(c.t().Carteira(), 2); }}};

const LayoutRegistro& campoLivreAilos()
{
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid for callers that keep it.
    static const LayoutRegistro l{
        .nome = QStringLiteral("Campo livre"), .tamanho = 25, .campos = Campos(kCampoLivreAilosL)};
    return l;
}

// "1" protests, "2" negativates, "3" neither.
QString codigoProtestoAilos(const TZEDiTitulo& t)
{
    // prazoProtesto240Ailos switches on the same field to choose the date and the days. A new kind
    // of CodigoNegativacao has to be added to both, or segment P would pair a code with the days
    // of another case.
    switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
    case cnProtestarUteis:
        return QStringLiteral("1");
    case cnNegativar:
        return QStringLiteral("2");
    default:
        return QStringLiteral("3");
    }
}

// ---- CNAB 400 -----------------------------------------------------------------------------

// The number of a text's digits (its other characters skipped), added to the end of destino.
void acrescentarInteiroAilos(QString& destino, QStringView texto)
{
    AcrescentarNumero(destino, NumeroDosDigitos(texto));
}

// The kind of document's code, added to the end of destino: "00" for a kind without one.
void acrescentarEspecie400Ailos(QString& destino, const QString& especie)
{
    // Matching is exact on two characters: "DS" gives "12", while "ds" or "DS " falls through to
    // "00". The size is tested first because the loop reads especie[0] and especie[1] without
    // further checks.
    static constexpr std::pair<const char*, const char*> codigos[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"LC", "08"}, {"DS", "12"}, {"ND", "13"}};
    if (especie.size() == 2)
        for (const auto& [sigla, codigo] : codigos)
            if (especie[0] == QLatin1Char(sigla[0]) && especie[1] == QLatin1Char(sigla[1])) {
                destino += QLatin1String(codigo, 2);
                return;
            }
    destino += QLatin1String("00", 2);
}

// The command is the two-character code.
bool comandoAilos(const QString& comando, const char (&codigo)[3])
{
    // The parameter is an array of three chars, two plus the terminator, so a literal of another
    // length does not compile.
    return comando.size() == 2 && comando[0] == QLatin1Char(codigo[0]) &&
           comando[1] == QLatin1Char(codigo[1]);
}

// The first instruction of a title's detail by its command: "06" (protest) for an entry or a new
// due date protested after the due date, with the days from one to the other in dias; "44" for a
// write-off; "00" for any other, dias then 0.
const char* instrucao400Ailos(const Contexto& c, qint64& dias)
{
    const TZEDiTitulo& t = c.t();
    const QString comando = c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo);
    // The days are worked out before the command is looked at because they are both part of the
    // condition and the second result. With the due date on the 10th and the protest on the 15th
    // of the same month, command "01" returns "06" and leaves dias at 5.
    dias = coop::DiasAposVencimento(t, t.DataProtesto());
    if ((comandoAilos(comando, "01") || comandoAilos(comando, "09")) && dias > 0)
        return "06";
    // Any days found above are dropped when the instruction is not a protest. Three callers rely
    // on the pair agreeing: the preparation, the first instruction field and the days field.
    dias = 0;
    return comandoAilos(comando, "02") ? "44" : "00";
}

// The wallet's variation for wallets 11 and 17 of a bound, discounted or vendor title, added to
// the end of destino; nothing for any other.
void acrescentarVariacao400Ailos(QString& destino, const TZEDiTitulo& t)
{
    // Titles of other kinds return before the wallet is read, and a wallet other than 11 or 17
    // appends nothing, which leaves the field empty. Each variation has the five characters of
    // positions 102 to 106: a discounted title in wallet "17" gets "04DSC".
    const char* variacao = nullptr;
    switch (t.CaracTitulo) {
    case tcVinculada:
        variacao = "02VIN";
        break;
    case tcDescontada:
        variacao = "04DSC";
        break;
    case tcVendor:
        variacao = "08VDR";
        break;
    default:
        return;
    }
    const auto carteira = LerInteiro(t.Carteira().trimmed());
    if (carteira && (*carteira == 11 || *carteira == 17))
        destino += QLatin1String(variacao, 5);
}

// The fields read the title themselves; what would refuse it is refused here, before any of its
// records is written: protest days of more than two digits and a wallet that is no number.
void prepararTitulo400Ailos(Contexto& c)
{
    const TZEDiTitulo& t = c.t();
    qint64 dias = 0;
    // The instruction is a C string, so strcmp compares its text where == would compare addresses.
    // The result of coop::Zeros is dropped: the call is made so that it throws when the days do
    // not fit two digits, for instance 120.
    if (std::strcmp(instrucao400Ailos(c, dias), "06") == 0)
        coop::Zeros(QString::number(dias), 2);
    // acrescentarVariacao400Ailos passes silently over a wallet it cannot read, and does not look
    // at it for most kinds of title. This test is what turns a non-numeric wallet into an error.
    if (!LerInteiro(t.Carteira().trimmed()))
        throw BoletoError(QStringLiteral("a carteira \"%1\" não é numérica").arg(t.Carteira()));
}

// Describes 14 consecutive positions: agency 4, its digit 1, account 8, its digit 1. The detail
// starts them at 18 and ends at 31, the header starts at 27 and ends at 40, and cabecalho400Ailos
// reads the same header positions back. A change of width here moves all of these.
std::vector<Campo> contaAilos(int inicio)
{
    return {{inicio, inicio + 3, N, "Agência",
             [](const Contexto& c, QString& saida) { acrescentarInteiroAilos(saida, c.cedente.Agencia()); }},
            {inicio + 4, inicio + 4, A, "Dígito da agência",
             [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
            {inicio + 5, inicio + 12, N, "Conta",
             [](const Contexto& c, QString& saida) { acrescentarInteiroAilos(saida, c.cedente.Conta()); }},
            {inicio + 13, inicio + 13, A, "Dígito da conta",
             [](const Contexto& c) { return c.cedente.ContaDigito; }}};
}

// In this layout the fine goes out as a percentage with two implied decimals, so 2.5 is written as
// 250, without regard to multaFixa240Ailos, which the CNAB 240 layout consults. Its date is the
// one from which interest runs, DataMoraJuros.
constexpr LinhaLayout kRemessa400AilosMulta[] = {
    {1, 3, N, "Código do registro", "599"},
    {4, 4, N, "Código da multa", "2"},
    {5, 10, N, "Data da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataMoraJuros); }},
    {11, 22, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    LinhaLayout::Brancos(23, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

Remessa400 remessa400Ailos()
{
    // The list is assembled in three pieces because the account block is shared with the header:
    // positions 1 to 17 here, 18 to 31 from contaAilos and 32 to 400 from resto. The ranges follow
    // one another without a gap, so a field that changes size has to take the space from a
    // neighbour.
    std::vector<Campo> campos = {{1, 1, N, "Código do registro", "7"},
                                 {2, 3, N, "Tipo de inscrição do cedente",
                                  [](const Contexto& c) {
                                      return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01")
                                                                                  : QStringLiteral("02");
                                  }},
                                 {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido}};
    // The temporary vector lives for the whole loop, so its fields can be moved out instead of
    // copied.
    for (Campo& campo : contaAilos(18))
        campos.push_back(std::move(campo));
    // Fields that return a QString and fields that append to saida are mixed freely. The message
    // takes the first line through value(0), which yields an empty string when the title has no
    // lines, where an index would be out of bounds.
    const std::vector<Campo> resto = {
        {32, 38, N, "Convênio",
         [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.Convenio); }},
        {39, 63, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
        {64, 80, N, "Nosso número", nossoNumeroCompostoAcrescidoAilos},
        Campo::Zeros(81, 84),
        Campo::Brancos(85, 91),
        {92, 94, N, "Modalidade",
         [](const Contexto& c, QString& saida) { acrescentarInteiroAilos(saida, c.cedente.Modalidade); }},
        Campo::Zeros(95, 101),
        {102, 106, A, "Variação da carteira",
         [](const Contexto& c, QString& saida) { acrescentarVariacao400Ailos(saida, c.t()); }},
        {107, 108, A, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
        {109, 110, N, "Comando",
         [](const Contexto& c, QString& saida) {
             // The same conversion of the original occurrence is used by instrucao400Ailos, so the
             // command written here and the instruction in positions 157 and 158 are derived from
             // one source.
             saida += c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
         }},
        {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
        {121, 126, N, "Vencimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
        {127, 139, N, "Valor do título",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
         }},
        {140, 142, N, "Banco", "085"},
        Campo::Zeros(143, 146),
        Campo::Brancos(147, 147),
        {148, 149, N, "Espécie",
         [](const Contexto& c, QString& saida) { acrescentarEspecie400Ailos(saida, c.t().EspecieDoc); }},
        {150, 150, A, "Aceite",
         [](const Contexto& c) { return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N"); }},
        {151, 156, N, "Data de emissão",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
        {157, 158, N, "Instrução 1",
         [](const Contexto& c, QString& saida) {
             // The days are asked for because the function must return them, and are not used in
             // this field; positions 392 and 393 call it again to write them.
             qint64 dias = 0;
             saida += QLatin1String(instrucao400Ailos(c, dias));
         }},
        {159, 160, N, "Instrução 2", "00"},
        {161, 173, N, "Juros",
         [](const Contexto& c, QString& saida) {
             AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
         }},
        Campo::Zeros(174, 179, QStringLiteral("Data do desconto")),
        {180, 192, N, "Valor do desconto",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
        Campo::Zeros(193, 205, QStringLiteral("Valor do IOF")),
        {206, 218, N, "Valor do abatimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
        {219, 220, N, "Tipo de inscrição do sacado",
         [](const Contexto& c) { return coop::TipoPessoa2(c.t().Sacado.Pessoa, "00"); }},
        {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
        {235, 271, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
        Campo::Brancos(272, 274),
        {275, 314, A, "Endereço do sacado",
         [](const Contexto& c, QString& saida) {
             // Both parts are trimmed before they are joined, so padding in the street name does
             // not end up in front of the comma. The comma is added even when the number is empty.
             AcrescentarTexto(saida, QStringView(c.t().Sacado.Logradouro).trimmed());
             AcrescentarTexto(saida, u", ");
             AcrescentarTexto(saida, QStringView(c.t().Sacado.Numero).trimmed());
         }},
        {315, 326, A, "Bairro do sacado",
         [](const Contexto& c, QString& saida) {
             AcrescentarTexto(saida, QStringView(c.t().Sacado.Bairro).trimmed());
         }},
        {327, 334, Ar, "CEP do sacado", fonte::CepSacadoAcrescido},
        {335, 349, A, "Cidade do sacado",
         [](const Contexto& c, QString& saida) {
             AcrescentarTexto(saida, QStringView(c.t().Sacado.Cidade).trimmed());
         }},
        {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
        {352, 391, A, "Mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
        {392, 393, A, "Dias para protesto",
         [](const Contexto& c, QString& saida) {
             // The field stays empty unless the first instruction is "06". For a protest 5 days
             // after the due date it holds "05"; prepararTitulo400Ailos has by then refused days
             // of more than two digits.
             qint64 dias = 0;
             if (std::strcmp(instrucao400Ailos(c, dias), "06") == 0)
                 AcrescentarZerosEsquerda(saida, dias, 2);
         }},
        Campo::Brancos(394, 394),
        {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};
    campos.insert(campos.end(), resto.begin(), resto.end());
    const LayoutRegistro detalhe{.nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = campos};
    // presente decides for each title whether this second record is written: a percentage of zero
    // or less leaves the title with its detail alone.
    const LayoutRegistro multa{
        .nome = QStringLiteral("Multa"),
        .maiusculas = true,
        .campos = Campos(kRemessa400AilosMulta),
        .presente = [](const Contexto& c) { return c.t().PercentualMulta.positivo(); }};
    // The literal is exactly 19 characters long and fills the first field; the blanks reach
    // position 26, just before the account block.
    std::vector<Campo> cabecalho = {{1, 19, A, "Literal", "01REMESSA01COBRANCA"}, Campo::Brancos(20, 26)};
    for (Campo& campo : contaAilos(27))
        cabecalho.push_back(std::move(campo));
    // Continues at 41, where the account block ends. The sequence is the constant "000001" because
    // the header is the first record, while details and fine records take theirs from the running
    // count.
    const std::vector<Campo> fimCabecalho = {
        Campo::Zeros(41, 46),
        {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
        {77, 94, A, "Banco", [](const Contexto& c) { return QStringLiteral("085") + c.banco.Nome; }},
        {95, 100, N, "Data de gravação",
         [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
        {101, 107, N, "Número da remessa",
         [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
        Campo::Brancos(108, 129),
        {130, 136, N, "Convênio",
         [](const Contexto& c, QString& saida) { acrescentarInteiroAilos(saida, c.cedente.Convenio); }},
        Campo::Brancos(137, 394),
        {395, 400, N, "Sequencial", "000001"}};
    cabecalho.insert(cabecalho.end(), fimCabecalho.begin(), fimCabecalho.end());
    // The trailer is the one of the standard layout. The fine record is listed after the detail it
    // belongs to, and the preparation is handed over so that a refused title stops before either
    // is written.
    return Remessa400{
        .cabecalho = {.nome = QStringLiteral("Header"), .maiusculas = true, .campos = cabecalho},
        .detalhe = {detalhe, multa},
        .trailer = padrao::Remessa400Base().trailer,
        .prepararTitulo = prepararTitulo400Ailos};
}

// ---- CNAB 240 -----------------------------------------------------------------------------

QString inscricaoAilos(const Contexto& c)
{
    // Whatever is not pJuridica is written as "1", so the individual is the fallback.
    return c.cedente.TipoInscricao() == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
}

QString data8Ailos(const QDate& d)
{
    return DataTexto(d, QStringLiteral("ddMMyyyy"));
}

// The command of a title's segments.
QString comando240Ailos(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// Interest is written with its date: "1" an amount a day, "2" a monthly rate; "3" (none) without
// an amount and a date.
bool comJuros240Ailos(const TZEDiTitulo& t)
{
    // The code and date fields of segment P both ask this question, so a title with an amount but
    // no date gets code "3" together with a zero date. The amount field does not consult it.
    return t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid();
}

// The date the protest or negative listing counts from (none without one) and its days.
std::pair<QDate, int> prazoProtesto240Ailos(const TZEDiTitulo& t)
{
    // Protest and negative listing keep their dates and days in separate members of the title, and
    // this picks the pair that matches the chosen action. The days are those configured on the
    // title, whereas CNAB 400 counts them from the due date to the protest date.
    switch (t.CodigoNegativacao) {
    case cnProtestarCorrido:
    case cnProtestarUteis:
        return {t.DataProtesto(), t.DiasDeProtesto};
    case cnNegativar:
        return {t.DataNegativacao, t.DiasDeNegativacao};
    default:
        // The 3 does not reach the file: the null date makes segment P write "00", and the check
        // in prepararTitulo240Ailos stops at isValid().
        return {QDate(), 3};
    }
}

// A fixed fine is an amount (the percentage of the document's value, in cents); else the
// percentage itself with two decimals.
bool multaFixa240Ailos(const TZEDiTitulo& t)
{
    return t.CodigoMulta == cmPercentual || t.MultaValorFixo;
}

// Rounding happens once, on the final amount: 2.5% of 33.33 is 0.83325 and becomes 0.83. The
// preparation and segment R both call this, so the amount that was checked is the amount written.
Decimal valorMulta240Ailos(const TZEDiTitulo& t)
{
    return (t.ValorDocumento() * t.PercentualMulta / Decimal(100)).arredondado(2);
}

// The protest check repeats the condition used by the days field of segment P. A title set to 120
// days is refused when its date falls after the due date, and let through when it does not,
// because the field then writes "00" and the days are not used.
void prepararTitulo240Ailos(Contexto& c)
{
    const TZEDiTitulo& t = c.t();
    // The protest days take two digits and a fixed fine is no negative amount: others are refused
    // here, before any of the title's records is written.
    if (const auto [data, dias] = prazoProtesto240Ailos(t);
        data.isValid() && data > t.Vencimento() && (dias < 0 || dias > 99))
        coop::Zeros(QString::number(dias), 2);
    // Called for its refusal, with the result dropped. A negative percentage would also keep
    // segment R from being written, so without this test such a title would go out with its fine
    // silently missing.
    if (multaFixa240Ailos(t) && (t.PercentualMulta < Decimal() || t.ValorDocumento() < Decimal()))
        fonte::Centavos(valorMulta240Ailos(t));
    // Without a message segment S is not written and its five lines would all be empty: an unset
    // value reads as empty all the same.
    if (t.Mensagem.isEmpty())
        return;
    // The lines are run together with one space between them, so the breaks of the original
    // message are lost and the text is cut again by width below.
    QString mensagem;
    for (const QString& linha : t.Mensagem)
        mensagem += linha.trimmed() + QLatin1Char(' ');
    // Removes the space left after the last line, and those left by empty lines at either end, so
    // that the slices are counted from the first real character.
    mensagem = mensagem.trimmed();
    // The five names are made once: each title sets the same five values.
    static const QString nomes[5] = {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"),
                                     QStringLiteral("L4"), QStringLiteral("L5")};
    // The five slices hold 200 characters; what lies beyond is dropped, and a cut may fall inside
    // a word. A text of 90 characters gives slices of 40, 40 and 10 and two empty ones, since
    // mid() past the end returns an empty string.
    for (int i = 0; i < 5; ++i)
        c.valores[nomes[i]] = mensagem.mid(40 * i, 40);
}

// Adjustments laid over the standard file header, apart from the account block. Positions 172 to
// 240 are blanked as one run.
constexpr LinhaLayout kRemessa240AilosCampos[] = {
    {73, 102, A, "Nome do cedente",
     [](const Contexto& c) { return RemoverAcentos(Maiusculas(PadDireita(c.cedente.Nome, 30))); }},
    {167, 171, N, "Densidade de gravação", "00000"},
    LinhaLayout::Brancos(172, 240)};

// The list starts at 18 because the positions before it are common to the segments and are left to
// coop::Segmento240. As in inscricaoAilos, a payer that is not pJuridica is written as "1".
constexpr LinhaLayout kRemessa240AilosSegmentoQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         return c.t().Sacado.Pessoa == pJuridica ? QStringLiteral("2") : QStringLiteral("1");
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {74, 113, A, "Endereço do sacado", coop::EnderecoCompletoAcrescido},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {129, 136, N, "CEP do sacado", fonte::CepSacadoAcrescido},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    LinhaLayout::Zeros(154, 169),
    LinhaLayout::Brancos(170, 209),
    {210, 212, N, "Banco correspondente", "000"},
    LinhaLayout::Brancos(213, 240)};

Remessa240 remessa240Ailos()
{
    // The standard layout is taken by const reference and stays unchanged: com() hands back a
    // layout of its own for this bank.
    const Remessa240& base = padrao::Remessa240Base();
    const Fonte comando = comando240Ailos;
    // Both headers carry the same account block, but the batch header has 15 positions for the
    // document instead of 14, which pushes everything after it by one. With d = 0 the document is
    // 19 to 32 and the agency 53 to 57; with d = 1 they are 19 to 33 and 54 to 58.
    const auto conta = [](int d) -> std::vector<Campo> {
        return {
            {18, 18, N, "Tipo de inscrição", inscricaoAilos},
            {19, 32 + d, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {33 + d, 52 + d, A, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
            {53 + d, 57 + d, N, "Agência", fonte::AgenciaCedenteAcrescida},
            {58 + d, 58 + d, A, "Dígito da agência",
             [](const Contexto& c) { return PadDireita(c.cedente.AgenciaDigito, 1, QLatin1Char('0')); }},
            {59 + d, 70 + d, N, "Conta", fonte::ContaCedenteAcrescida},
            {71 + d, 71 + d, A, "Dígito da conta",
             [](const Contexto& c) { return PadDireita(c.cedente.ContaDigito, 1, QLatin1Char('0')); }},
            {72 + d, 72 + d, A, "Dígito agência/conta",
             [](const Contexto& c) { return c.cedente.DigitoVerificadorAgenciaConta; }}};
    };
    // The block with d = 0 ends at 72, and the name in kRemessa240AilosCampos starts at 73, so the
    // two sets of changes to the file header do not overlap.
    LayoutRegistro arquivo = base.headerArquivo.com(conta(0));
    arquivo = arquivo.com(Campos(kRemessa240AilosCampos));
    LayoutRegistro lote = base.headerLote.com(conta(1));
    // Covers positions 18 to 240 without a gap. Missing agency and account digits are filled with
    // "0" here, unlike in the CNAB 400 block, where the digits are passed on as they stand.
    LayoutRegistro p = coop::Segmento240(
        "P", comando,
        {{18, 22, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
         {23, 23, A, "Dígito da agência",
          [](const Contexto& c) { return PadDireita(c.cedente.AgenciaDigito, 1, QLatin1Char('0')); }},
         {24, 35, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
         {36, 36, A, "Dígito da conta",
          [](const Contexto& c) { return PadDireita(c.cedente.ContaDigito, 1, QLatin1Char('0')); }},
         Campo::Brancos(37, 37),
         {38, 57, A, "Nosso número", nossoNumeroCompostoAcrescidoAilos},
         {58, 58, N, "Carteira",
          [](const Contexto& c) {
              // Kinds without a case of their own share "1"; that includes tcVendor, which has its
              // own wallet variation in CNAB 400.
              switch (c.t().CaracTitulo) {
              case tcVinculada:
                  return QStringLiteral("2");
              case tcCaucionada:
                  return QStringLiteral("3");
              case tcDescontada:
                  return QStringLiteral("4");
              default:
                  return QStringLiteral("1");
              }
          }},
         {59, 60, N, "Cadastramento e documento", "11"},
         {61, 62, N, "Emissão e distribuição",
          [](const Contexto& c) { return coop::EmissaoEDistribuicao(c.cedente.ResponEmissao); }},
         {63, 77, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
         {78, 85, N, "Vencimento",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
         {86, 100, N, "Valor do título",
          [](const Contexto& c, QString& saida) {
              fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
          }},
         {101, 106, A, "Agência cobradora", "00000"},
         {107, 108, N, "Espécie",
          [](const Contexto& c) {
              // This layout tells "DM" from everything else and does not use the CNAB 400 table: a
              // title of kind "NP" is "04" here and "02" there.
              return c.t().EspecieDoc == QLatin1String("DM") ? QStringLiteral("02") : QStringLiteral("04");
          }},
         {109, 109, A, "Aceite",
          [](const Contexto& c) {
              return c.t().Aceite == atSim ? QStringLiteral("A") : QStringLiteral("N");
          }},
         {110, 117, N, "Data de emissão",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
         {118, 118, N, "Código de juros",
          [](const Contexto& c) {
              const TZEDiTitulo& t = c.t();
              // The first test wins over the kind of interest: a daily amount without a valid date
              // is still "3". A CodigoMoraJuros that is neither of the two named here also ends in
              // "3".
              return !comJuros240Ailos(t)                ? QStringLiteral("3")
                     : t.CodigoMoraJuros == cjValorDia   ? QStringLiteral("1")
                     : t.CodigoMoraJuros == cjTaxaMensal ? QStringLiteral("2")
                                                         : QStringLiteral("3");
          }},
         {119, 126, N, "Data de juros",
          [](const Contexto& c, QString& saida) {
              // Uses the same test as the code field so that the date is zeros when no interest is
              // charged, and an invalid date is not formatted.
              if (comJuros240Ailos(c.t()))
                  fonte::AcrescentarDataLonga(saida, c.t().DataMoraJuros);
              else
                  saida += QLatin1String("00000000");
          }},
         {127, 141, N, "Juros",
          [](const Contexto& c, QString& saida) {
              AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2));
          }},
         {142, 142, N, "Código do desconto",
          [](const Contexto& c) {
              return c.t().TipoDesconto != 0 ? QStringLiteral("1") : QStringLiteral("0");
          }},
         {143, 150, N, "Data do desconto",
          [](const Contexto& c) {
              // Without a discount amount the stored date is ignored. A single "0" is enough
              // because the numeric field brings it up to its eight positions.
              return c.t().ValorDesconto.positivo() ? data8Ailos(c.t().DataDesconto) : QStringLiteral("0");
          }},
         {151, 165, N, "Valor do desconto",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
         {166, 180, N, "Valor do IOF",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
         {181, 195, N, "Valor do abatimento",
          [](const Contexto& c, QString& saida) {
              fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento);
          }},
         {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
         {221, 221, N, "Código de protesto", [](const Contexto& c) { return codigoProtestoAilos(c.t()); }},
         {222, 223, N, "Dias para protesto",
          [](const Contexto& c, QString& saida) {
              const TZEDiTitulo& t = c.t();
              const auto [data, dias] = prazoProtesto240Ailos(t);
              // A date that is missing, or that is not later than the due date, counts as no
              // deadline and gives "00". Otherwise 5 days are written as "05"; days outside 0 to
              // 99 go to coop::Zeros, as in prepararTitulo240Ailos, which has already refused them
              // before any segment was written.
              if (!data.isValid() || data <= t.Vencimento())
                  saida += QLatin1String("00");
              else if (dias >= 0 && dias <= 99)
                  AcrescentarZerosEsquerda(saida, dias, 2);
              else
                  saida += coop::Zeros(QString::number(dias), 2);
          }},
         {224, 224, N, "Código de baixa", "2"},
         Campo::Brancos(225, 227),
         {228, 229, N, "Moeda", "09"},
         Campo::Zeros(230, 239),
         Campo::Brancos(240, 240)});
    LayoutRegistro q = coop::Segmento240("Q", comando, Campos(kRemessa240AilosSegmentoQ));
    // The fine's date is DataMoraJuros, as in the CNAB 400 fine record. Code and value below both
    // depend on multaFixa240Ailos, and must keep doing so: the code tells the reader how to take
    // the number.
    LayoutRegistro r = coop::Segmento240(
        "R", comando,
        {Campo::Zeros(18, 65),
         {66, 66, N, "Código da multa",
          [](const Contexto& c) {
              return multaFixa240Ailos(c.t()) ? QStringLiteral("1") : QStringLiteral("2");
          }},
         {67, 74, N, "Data da multa",
          [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataMoraJuros); }},
         {75, 89, N, "Multa",
          [](const Contexto& c, QString& saida) {
              // For a document of 150.00 and a percentage of 2, the fixed form writes the amount
              // 3.00 as 300 and the other writes the percentage as 200. Both have two implied
              // decimals, so the code in position 66 is what tells them apart.
              const TZEDiTitulo& t = c.t();
              if (multaFixa240Ailos(t))
                  fonte::AcrescentarCentavos(saida, valorMulta240Ailos(t));
              else
                  AcrescentarNumero(saida, t.PercentualMulta.emCasas(2));
          }},
         Campo::Brancos(90, 199),
         Campo::Zeros(200, 215),
         Campo::Brancos(216, 216),
         Campo::Zeros(217, 228),
         Campo::Brancos(229, 230),
         {231, 231, N, "Aviso para débito", "0"},
         Campo::Brancos(232, 240)});
    // Segment R holds nothing but the fine, so a title without a positive percentage goes without
    // it.
    r.presente = [](const Contexto& c) { return c.t().PercentualMulta.positivo(); };
    std::vector<Campo> mensagens = {{18, 18, N, "Tipo de impressão", "3"}};
    // Each slice takes 40 positions: i = 0 covers 19 to 58 and i = 4 covers 179 to 218. The labels
    // run from 5 to 9 while the keys run from "L1" to "L5"; the keys must stay equal to the names
    // set in prepararTitulo240Ailos, or the lines would come out empty.
    for (int i = 0; i < 5; ++i)
        mensagens.push_back({19 + 40 * i, 58 + 40 * i, A, QStringLiteral("Mensagem %1").arg(i + 5),
                             Preparado(QStringLiteral("L%1").arg(i + 1))});
    mensagens.push_back(Campo::Brancos(219, 240));
    LayoutRegistro s = coop::Segmento240("S", comando, std::move(mensagens));
    // The same condition lets the preparation return early, so whenever this segment is written
    // its five values have been set.
    s.presente = [](const Contexto& c) { return !c.t().Mensagem.isEmpty(); };
    // The segments are listed in the order P, Q, R, S. Both trailers are taken unchanged from the
    // standard layout.
    return Remessa240{.headerArquivo = arquivo,
                      .headerLote = lote,
                      .segmentos = {p, q, r, s},
                      .trailerLote = base.trailerLote,
                      .trailerArquivo = base.trailerArquivo,
                      .prepararTitulo = prepararTitulo240Ailos};
}

// ---- returns ------------------------------------------------------------------------------

void cabecalho400Ailos(Contexto& c, const QStringList& linhas)
{
    // The header must be there: at(0) requires a list that is not empty. Agency and account are
    // cut from the positions that contaAilos(27) uses when writing.
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    const QString agencia = Trecho(h, 27, 30).trimmed();
    const QString conta = Trecho(h, 32, 39).trimmed();
    // A file number that cannot be read becomes 0 and does not stop the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 41, 46)).value_or(0));
    b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), c.agora.date().year());
    // Validation has to come before the setters below. Once the assignor held the file's own
    // agency and account, there would be nothing left to compare them with.
    c.banco.ValidarDadosRetorno(agencia, conta, false, QString());
    if (!b.LeCedenteRetorno)
        return;
    // Taken only when asked: a file read against the settings leaves them as they were.
    TZEDiCedente& ced = c.cedente;
    ced.Nome = Trecho(h, 47, 76).trimmed();
    ced.SetAgencia(agencia);
    ced.AgenciaDigito = Trecho(h, 31, 31);
    ced.SetConta(conta);
    ced.ContaDigito = Trecho(h, 40, 40);
    ced.CodigoCedente = Trecho(h, 41, 46);
}

// Entries are not in order of position. The occurrence stands before the entry that covers the
// whole line, because that one uses t.OcorrenciaOriginal to find its descriptions; moving it up
// would look them up by the wrong type.
Retorno400 retorno400Ailos()
{
    return Retorno400{
        .lerCabecalho = cabecalho400Ailos,
        .tiposDetalhe = QStringLiteral("7"),
        .detalhe = {
            {39, 63, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {1, 400, QStringLiteral("Liquidação e motivo"),
             [](Contexto& c, TZEDiTitulo& t, const QString& l) {
                 // This entry receives the full line because it needs two separate places, the
                 // occurrence at 109 and the motive at 87. An occurrence that is no number becomes
                 // 0 and falls in neither group below.
                 const QString codigo = Trecho(l, 109, 110);
                 const int n = int(LerInteiro(codigo).value_or(0));
                 // The two groups overlap: 6 sets the settlement code and also reads a motive, 15
                 // sets the settlement code alone, and 3 reads a motive alone.
                 if (QList<int>{5, 6, 7, 8, 15, 46}.contains(n)) {
                     t.CodigoLiquidacao = codigo;
                     t.CodigoLiquidacaoDescricao =
                         c.banco.TipoOcorrenciaToDescricao(t.OcorrenciaOriginal.Tipo);
                 }
                 if (n >= 2 && n <= 10) {
                     const QString motivo = Trecho(l, 87, 88);
                     const auto m = LerInteiro(motivo);
                     // A motive left blank costs its explanation, not the file.
                     if (!m)
                         AvisarLinhaDoRetorno(c,
                                              QStringLiteral("o motivo \"%1\" não é numérico").arg(motivo));
                     // The motive and its description are added together even when the motive is
                     // unreadable, so the two lists keep matching indexes. An unreadable motive is
                     // looked up as 0.
                     t.MotivoRejeicaoComando << motivo;
                     t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                         t.OcorrenciaOriginal.Tipo, int(m.value_or(0)));
                 }
             }},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"))},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {306, 318, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {64, 80, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {107, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {182, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {176, 181, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
}

// Shared by segment U and by the handler for other segments, so both fill the same members of the
// title.
std::vector<CampoRetorno> segmentoUAilos()
{
    // Makes a reader for one date member of the title. The member pointer is captured by value
    // because the reader is called long after this function has returned.
    const auto data = [](QDate TZEDiTitulo::*campo) {
        return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
            // Eight zeros mean that no date was given: the member keeps the value it had, and the
            // zeros are not parsed as a date.
            if (v != QLatin1String("00000000"))
                t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
        };
    };
    return {{18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {78, 92, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {108, 122, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {138, 145, QStringLiteral("Data da ocorrência"), data(&TZEDiTitulo::DataOcorrencia)},
            {146, 153, QStringLiteral("Data do crédito"), data(&TZEDiTitulo::DataCredito)}};
}

// As in CNAB 400, the occurrence entry of segment T stands ahead of the motives, which are
// described according to it. Values, dates and charges are split between T and U, so a title is
// complete after both have been read.
Retorno240 retorno240Ailos()
{
    return Retorno240{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                const QString& h = linhas.at(0);
                TZEDiBoleto& b = c.boleto;
                b.DataArquivo =
                    LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
                b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
                const QString documento = SomenteDigitos(Trecho(h, 19, 32));
                // Agency and account are passed empty, so in this layout the assignor's document
                // is what the file is checked with. It must run before SetCNPJCPFDoRetorno
                // replaces the configured document.
                c.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
                // Comes before the test of LeCedenteRetorno, so it runs whether or not the
                // assignor is to be taken from the file.
                b.NomearBeneficiarioRetorno(Trecho(h, 53, 57), Trecho(h, 60, 70), false);
                if (!b.LeCedenteRetorno)
                    return;
                TZEDiCedente& ced = c.cedente;
                ced.Nome = Trecho(h, 73, 102).trimmed();
                ced.SetCNPJCPFDoRetorno(documento);
                ced.SetConta(SomenteDigitos(Trecho(h, 60, 70)));
                ced.SetAgencia(SomenteDigitos(Trecho(h, 53, 57)));
                ced.Convenio = SomenteDigitos(Trecho(h, 33, 52).trimmed());
                // Anything but "1" is taken as a company, including a blank.
                ced.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
            },
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // A due date of zeros is skipped, leaving the title's own due date as
                           // it was.
                           if (v != QLatin1String("00000000"))
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {38, 57, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {214, 223, QStringLiteral("Motivos"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The ten positions hold up to five motives of two characters. "0304"
                           // followed by six blanks adds "03" and "04" and skips the other three.
                           for (int i = 0; i < 5; ++i) {
                               const QString m = v.mid(2 * i, 2);
                               // A blank pair is passed over without ending the loop, so motives
                               // that come after a gap are still read.
                               if (m.trimmed().isEmpty())
                                   continue;
                               // Both lists grow together here too. A pair that is not a number is
                               // kept as text and described as motive 0.
                               t.MotivoRejeicaoComando << m;
                               t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                                   t.OcorrenciaOriginal.Tipo, int(LerInteiro(m).value_or(0)));
                           }
                       }}},
        .segmentoU = segmentoUAilos(),
        // Any other segment of a title is read as its segment U.
        .outroSegmento = [](Contexto& c, TZEDiTitulo& t,
                            const QString& l) { LerCampos(segmentoUAilos(), c, t, l); },
        .tamanhoNossoNumero = [](const Contexto&) { return 20; }};
}

// ---- code tables --------------------------------------------------------------------------

TabelaOcorrencias ocorrenciasAilos(bool cnab240)
{
    // One row holds both layouts' readings of the same code, so that differences can be seen side
    // by side. The caller's flag picks one half of each row.
    struct Linha
    {
        int codigo;
        TZEDiTipoOcorrencia tipo240;
        const char* texto240;
        TZEDiTipoOcorrencia tipo400;
        const char* texto400;
    };
    constexpr auto nenhum = toTipoOcorrenciaNenhum;
    // The type matters beyond its text, since motives are looked up by it: code 3 is
    // toRetornoRegistroRecusado in CNAB 240 and toRetornoComandoRecusado in CNAB 400, and each is
    // the type used in that layout's motive table. Changing one side alone would leave its motives
    // without a description.
    const Linha linhas[] = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada", toRetornoRegistroConfirmado,
         "02-Confirmação de entrada de título"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada", toRetornoComandoRecusado,
         "03-Comando recusado (Motivo indicado na posição 087/088)"},
        {6, toRetornoLiquidado, "06-Liquidação", toRetornoLiquidado, "06-Liquidação Normal"},
        {7, toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação do Recebimento da Instrução de Desconto",
         toRetornoRecebimentoInstrucaoConcederDesconto,
         "07-Confirmação de recebimento da instrução de desconto"},
        {8, toRetornoRecebimentoInstrucaoCancelarDesconto,
         "08-Confirmação do Recebimento do Cancelamento do Desconto", nenhum, ""},
        {9, toRetornoBaixado, "09-Baixa", toRetornoBaixado, "09-Baixa de Título"},
        {12, toRetornoAbatimentoConcedido, "12-Confirmação Recebimento Instrução de Abatimento",
         toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, toRetornoAbatimentoCancelado, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento",
         toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Confirmação Recebimento Instrução Alteração de Vencimento",
         toRetornoRecebimentoInstrucaoAlterarVencimento, "14-Alteração de Vencimento do título"},
        {15, nenhum, "", toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
        {16, nenhum, "", toRetornoConfirmacaoAlteracaoJurosMora,
         "16-Confirmação de alteração de juros de mora"},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação Após Baixa ou Liquidação Título Não Registrado",
         toRetornoLiquidadoAposBaixaOuNaoRegistro,
         "17-Liquidação após Baixa ou Liquidação de título não registrado"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto",
         toRetornoConfirmacaoInstrucaoProtesto, "19-Confirmação de recebimento de instruções para protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto,
         "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto", nenhum, ""},
        {23, toRetornoEncaminhadoACartorio, "23-Remessa a Cartório (Aponte em Cartório)",
         toRetornoEncaminhadoACartorio, "23-Indicação de encaminhamento a cartório"},
        {24, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira",
         toRetornoConfirmacaoInstrucaoSustacaoProtesto, "24-Sustar Protesto"},
        {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)",
         toRetornoProtestado, "25-Protestado e baixado"},
        {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada", toRetornoInstrucaoRejeitada,
         "26-Instrução rejeitada"},
        {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados", nenhum,
         ""},
        {28, toRetornoDebitoTarifas, "28-Débito de Tarifas/Custas", toRetornoDebitoTarifas,
         "28–Débito de tarifas/custas"},
        {42, toRetornoRecebimentoInstrucaoAlterarNomeSacado,
         "42-Confirmação da alteração dos dados do Sacado", nenhum, ""},
        {46, toRetornoProtestoOuSustacaoEstornado, "46-Instrução para cancelar protesto confirmada", nenhum,
         ""},
        {92, toRetornoEntradaDeNegativacaoRejeitada, "92-Inconsistência Negativação Serasa", nenhum, ""},
        {93, toRetornoInclusaoDeNegativacao, "93-Inclusão Negativação via Serasa", nenhum, ""},
        {94, toRetornoExclusaoDeNegativacao, "94-Exclusão Negativação Serasa", nenhum, ""}};
    // tipoPadrao is the type meant for a code that has no row in the chosen layout.
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias};
    for (const Linha& l : linhas) {
        const TZEDiTipoOcorrencia tipo = cnab240 ? l.tipo240 : l.tipo400;
        // A row marked nenhum does not exist in that layout and is left out: code 8 enters the
        // CNAB 240 table but not the other, code 15 the reverse. The empty texts in those rows are
        // therefore not used.
        if (tipo != nenhum)
            t.linhas.push_back({l.codigo, tipo, QString::fromUtf8(cnab240 ? l.texto240 : l.texto400)});
    }
    return t;
}

// The same motive number has three meanings depending on the type of occurrence, so three runs of
// rows are added, each with its own types and its own source of texts.
TabelaMotivos motivos240Ailos()
{
    TabelaMotivos m;
    // The key is the number without padding and the text carries it with two digits: motive 3 has
    // key "3" and a text that starts with "03-". The lookup at the end of the bank's rules also
    // builds its key with QString::number, so padding the key here would make it miss.
    for (int c = 1; c <= 95; ++c)
        m.linhas.push_back(
            {{toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoInstrucaoRejeitada},
             QString::number(c),
             ZerosEsquerda(c, 2) + QLatin1Char('-') + coop::MotivoFebraban(c)});
    for (int c = 1; c <= 20; ++c)
        m.linhas.push_back({{toRetornoDebitoTarifas},
                            QString::number(c),
                            ZerosEsquerda(c, 2) + QLatin1Char('-') + coop::MotivoTarifaFebraban(c)});
    // Numbers without a settlement text are left out, which lets the lookup come back empty and
    // motivoSemTextoAilos supply its general text.
    for (int c = 1; c <= 37; ++c)
        if (const QString texto = coop::MotivoLiquidacaoFebraban(c); !texto.isEmpty())
            m.linhas.push_back(
                {{toRetornoBaixado, toRetornoLiquidado, toRetornoLiquidadoAposBaixaOuNaoRegistro},
                 QString::number(c),
                 ZerosEsquerda(c, 2) + QLatin1Char('-') + texto});
    return m;
}

// Rows are grouped by type because the numbers repeat: 9 is an invalid due date for a refused
// command and a settlement at the registry office for a settled title.
TabelaMotivos motivos400Ailos()
{
    TabelaMotivos m;
    coop::AdicionarMotivos(
        m, {toRetornoBaixado},
        {{0, "00-Solicitada pelo cliente"}, {15, "15-Protestado"}, {90, "90-Baixa automática"}});
    coop::AdicionarMotivos(m, {toRetornoComandoRecusado},
                           {{1, "01-Identificação inválida"},
                            {4, "04-Valor do desconto inválido"},
                            {5, "05-Espécie de título inválida para carteira"},
                            {8, "08-Valor do título/apólice inválido"},
                            {9, "09-Data de vencimento inválida"},
                            {18, "18-Endereço do sacado não localizado ou incompleto"},
                            {24, "24-Valor do abatimento inválido"},
                            {27, "27-Nome do sacado/cedente inválido ou não informado"},
                            {28, "28-Data do novo vencimento inválida"},
                            {30, "30-Registro de título já liquidado"},
                            {36, "36-Dias para fichamento de protesto inválido"},
                            {37, "37-Data de emissão do título inválida"},
                            {38, "38-Data do vencimento anterior a data da emissão do título"},
                            {39, "39-Comando de alteração indevido para a carteira"},
                            {41, "41-Abatimento não permitido"},
                            {42, "42-CEP/UF inválido/não compatíveis (ECT)"},
                            {52, "52-Abatimento igual ou maior que o valor do título"},
                            {68, "68-Código/Data/Percentual de multa inválido"},
                            {69, "69-Valor/Percentual de juros inválido"},
                            {80, "80-Nosso número inválido"},
                            {81, "81-Data para concessão do desconto inválida"},
                            {82, "82-CEP do sacado inválido"},
                            {84, "84-Título não localizado na existencia"},
                            {99, "99-Outros motivos"}});
    coop::AdicionarMotivos(m, {toRetornoLiquidado, toRetornoLiquidadoEmCartorio},
                           {{1, "01-Liquidação normal"}, {9, "09-Liquidação em cartório"}});
    coop::AdicionarMotivos(m, {toRetornoRegistroConfirmado},
                           {{0, "00-Por meio magnético"}, {50, "50-Sacado DDA"}});
    return m;
}

// A motive without a text in its type's table, by layout and type.
QString motivoSemTextoAilos(bool cnab240, TZEDiTipoOcorrencia tipo)
{
    // The groups follow the types listed in motivos240Ailos. A type outside them has no motives in
    // this layout and gets an empty description; a type added to that table needs a case here as
    // well.
    if (cnab240) {
        switch (tipo) {
        case toRetornoRegistroConfirmado:
        case toRetornoRegistroRecusado:
        case toRetornoInstrucaoRejeitada:
            return QStringLiteral("Ocorrencia(02,03,26)- retorno não mapeado");
        case toRetornoDebitoTarifas:
            return QStringLiteral("Tarifas, retorno não mapeado");
        case toRetornoBaixado:
        case toRetornoLiquidado:
        case toRetornoLiquidadoAposBaixaOuNaoRegistro:
            return QStringLiteral("Liquidado, retorno não mapeado");
        default:
            return {};
        }
    }
    // The same arrangement for CNAB 400, following the types in motivos400Ailos. The settled and
    // written-off types are separate here, whereas CNAB 240 gives them one text.
    switch (tipo) {
    case toRetornoBaixado:
        return QStringLiteral("Baixado, Motivo não mapeado");
    case toRetornoComandoRecusado:
        return QStringLiteral("Recusado, Motivo não mapeado");
    case toRetornoLiquidado:
    case toRetornoLiquidadoEmCartorio:
        return QStringLiteral("Liquidado, retorno não mapeado");
    case toRetornoRegistroConfirmado:
        return QStringLiteral("Confirmado, retorno não mapeado");
    default:
        return {};
    }
}

// The commands read back, the same in both layouts; the seu número, other data and the sustained
// protest are the kinds those names stand for.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandosLidosAilos = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarControleParticipante},
    {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar},
    {10, toRemessaSustarProtestoEBaixar},
    {11, toRemessaDispensarJuros},
    {12, toRemessaAlterarNomeEnderecoSacado},
    {31, toRemessaAlterarOutrosDados},
    {32, toRemessaCancelarDesconto}};

} // namespace

// Layouts, tables and rules are built together on the first call and shared by later ones. The
// initialisation of a local static is thread-safe, and the reference stays valid until the program
// ends.
const boleto::DescricaoBanco& TZEDiBancoAilos()
{
    // A command is not bound to come back as the type that was sent. In CNAB 400
    // toRemessaSustarProtestoEManterEmCarteira is paired with 10, which the list of read commands
    // gives to toRemessaSustarProtestoEBaixar. CNAB 240 has a fuller writing list of its own,
    // where that type is 11, a number read back as toRemessaDispensarJuros. Check both lists when
    // changing a code.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoAilos"),
        .numero = 85,
        .digito = 0,
        .nome = QStringLiteral("AILOS"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 8,
        .tamanhoMaximoNossoNum = 17,
        .layoutVersaoArquivo = 87,
        .layoutVersaoLote = 45,
        .campoLivre = campoLivreAilos(),
        .ocorrencias = ocorrenciasAilos(false),
        .comandos = {.linhas = kComandosLidosAilos,
                     .soEscrita = {{toRemessaSustarProtestoEManterEmCarteira, 10}}},
        .motivos = motivos400Ailos(),
        .ocorrencias240 = ocorrenciasAilos(true),
        .comandos240 = TabelaComandos{.linhas = kComandosLidosAilos,
                                      .soEscrita = {{toRemessaBaixar, 2},
                                                    {toRemessaConcederAbatimento, 4},
                                                    {toRemessaCancelarAbatimento, 5},
                                                    {toRemessaConcederDesconto, 7},
                                                    {toRemessaCancelarDesconto, 8},
                                                    {toRemessaAlterarVencimento, 6},
                                                    {toRemessaProtestar, 9},
                                                    {toRemessaSustarProtestoEBaixar, 10},
                                                    {toRemessaSustarProtestoEManterEmCarteira, 11},
                                                    {toRemessaAlterarNomeEnderecoSacado, 31},
                                                    {toRemessaNegativacaoSerasa, 93},
                                                    {toRemessaExcluirNegativacaoSerasa, 94}},
                                      .soEscritaEscreve = true},
        .motivos240 = motivos240Ailos(),
        .remessa400 = remessa400Ailos(),
        .remessa240 = remessa240Ailos(),
        .retorno400 = retorno400Ailos(),
        .retorno240 = retorno240Ailos(),
        .regras = {
            .CalcularTamMaximoNossoNumero =
                [](TZEDiBancoClass& b, const QString&, const QString&, const QString&) {
                    // The account is part of the composite number, so its absence is reported as
                    // soon as the length is asked for, ahead of any formatting.
                    if (b.Cedente().Conta().isEmpty())
                        throw BoletoError(QStringLiteral("Banco Cecred requer que a Conta seja informada."));
                    // The wallet and the other arguments do not change the length. Seventeen is
                    // the size of the composite; the sequence inside it is still held to nine
                    // digits by acrescentarNossoNumeroCompostoAilos.
                    return 17;
                },
            .CalcularDigitoVerificador = digitoAilos,
            .MontarCampoNossoNumero = [](TZEDiBancoClass& b,
                                         TZEDiTitulo& t) { return nossoNumeroCompostoAilos(b, t); },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    // The account passes through a number to lose its leading zeros: agency "0101"
                    // with digit "2" and account "00123456" with digit "7" print as
                    // "0101-2/123456-7". The agency keeps its zeros, and an account that cannot be
                    // read as a number prints as 0.
                    const TZEDiCedente& c = b.Cedente();
                    return c.Agencia() + QLatin1Char('-') + c.AgenciaDigito + QLatin1Char('/') +
                           QString::number(LerInteiro(c.Conta()).value_or(0)) + QLatin1Char('-') +
                           c.ContaDigito;
                },
            .GetLocalPagamento =
                [](TZEDiBancoClass&) {
                    return QStringLiteral("Pagar preferencialmente nas cooperativas do Sistema Ailos.");
                },
            .ValidarDigitoConta = [](TZEDiBancoClass&) {},
            .CodMotivoRejeicaoToDescricao =
                [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, int motivo) {
                    // The motive arrives as a number, so its key has no leading zeros, as in the
                    // tables. When the table has no text for it, the fallback is chosen by
                    // LayoutRemessa, the setting that tells the two layouts apart here even though
                    // the motive comes from a return file.
                    const QString texto = b.CodMotivoPadrao(b.Motivos(), tipo, QString::number(motivo), true);
                    return texto.isEmpty() ? motivoSemTextoAilos(b.Boleto().LayoutRemessa == c240, tipo)
                                           : texto;
                }}};
    return d;
}
