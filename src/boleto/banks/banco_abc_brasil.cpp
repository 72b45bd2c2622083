/*
 * Builds the full description of one bank as data plus a few callbacks, which the boleto engine
 * then works from. Remittance records are tables of positions, where each row gives a first and
 * last position, a kind, a name and either a fixed text or a function that reads the current
 * title, assignor or bank from the Contexto. Return layouts are lists of positions with a function
 * that stores the text read into the title. The builder functions lay these tables over shared
 * base records, and TZEDiBancoABCBrasil joins the results with the occurrence tables and rules in
 * one object made on first use. Data that has no valid code stops the work with a BoletoError.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <algorithm>

// Bank 246, ABC Brasil: módulo-10 nosso-número digit over branch, wallet and number; CNAB 400 with
// guarantor, message and invoice records; CNAB 240 with segments P, Q, R, S and, with invoices, Y,
// whose batch trailer counts and sums the titles by collection characteristic. Its occurrence
// codes differ by layout, and a type without a code in the layout is refused.
namespace {

using namespace boleto;
using enum TipoCampo;

// Number as shown in printed texts, filled with zeros on the left to 10 positions: "123" gives
// "0000000123". The file layouts pass NossoNumero() to their 10-position fields directly and do
// not call this.
QString nossoNumeroABC(const TZEDiTitulo& t)
{
    return PadEsquerda(t.NossoNumero(), 10, QLatin1Char('0'));
}

// Asks the bank for the digit, so the value comes from the CalcularDigitoVerificador rule set in
// TZEDiBancoABCBrasil. The CNAB 400 detail, segment P and the free field all call this one
// function, which keeps the digit equal in the files and in the barcode data.
QString digitoABC(const Contexto& c)
{
    return c.banco.CalcularDigitoVerificador(c.t());
}

// Days to protest for CNAB 400. A positive DiasDeProtesto wins, and only without it are the days
// counted from the due date to the protest date. Instruction 1 and the day count at 392-393 both
// use this result and so cannot disagree.
qint64 diasProtestoABC(const TZEDiTitulo& t)
{
    if (t.DiasDeProtesto > 0)
        return t.DiasDeProtesto;
    // Reached when DiasDeProtesto is zero or negative.
    return comum::DiasAposVencimento(t, t.DataProtesto());
}

// Main CNAB 400 title record, deliberately incomplete: positions 2-17, 90-105, 108 and 219-351
// have no row here, and detalheABC adds the shared field groups afterwards. Rows whose function
// takes `saida` append their text to the record being built, while the others return it. A change
// to one row's range has to be matched by its neighbours, since the positions after it are fixed.
constexpr LinhaLayout kDetalheABCD[] = {
    {1, 1, N, "Código do registro", "1"},
    {18, 37, A, "Código de transmissão", [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {63, 72, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {73, 73, N, "Dígito do nosso número", digitoABC},
    LinhaLayout::Brancos(74, 89),
    LinhaLayout::Brancos(106, 107),
    {109, 110, N, "Código de ocorrência",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
    LinhaLayout::Zeros(143, 146, "Agência cobradora"),
    {147, 147, N, "Zero", "0"},
    {148, 149, A, "Espécie do título",
     [](const Contexto& c) { return comum::EspeciesComCheque400().codigo(c.t().EspecieDoc); }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 158, N, "Instrução 1",
     [](const Contexto& c) {
         // Code "00" goes with a protest and "10" with none. With 5 days this writes "00" and the
         // 5 goes to 392-393; with 0 days it writes "10".
         return diasProtestoABC(c.t()) > 0 ? QStringLiteral("00") : QStringLiteral("10");
     }},
    {159, 160, N, "Instrução 2", "00"},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {352, 381, Ar, "Sacador/avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    LinhaLayout::Brancos(382, 391),
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, diasProtestoABC(c.t())); }},
    {394, 394, N, "Zero", "0"},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Completes kDetalheABCD with four groups of fields shared with other banks. Each call of com
// gives back a new record, so the result has to be assigned to d again or the group would be lost.
LayoutRegistro detalheABC()
{
    LayoutRegistro d{.nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kDetalheABCD)};
    // The loop variable is a copy on purpose: the elements of a braced list are const, so they
    // cannot be moved from, but the copy can.
    for (std::vector<Campo> campos :
         {comum::InscricaoComAvalista400(), comum::Multa400(4), comum::CarteiraQuatroOuSeis400(),
          comum::SacadoSemAcentos400()})
        d = d.com(std::move(campos));
    return d;
}

// File header for CNAB 400. Its rows cover positions 1 to 400 without a gap, so it needs no base
// record. The sequence is fixed at 000001 because the header is the first record of the file.
constexpr LinhaLayout kRemessa400ABCCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, A, "Código de transmissão", [](const Contexto& c) { return c.cedente.CodigoTransmissao; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", [](const Contexto& c) { return c.banco.Nome; }},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 394),
    {395, 400, N, "Sequencial", "000001"}};

// CNAB 400 remittance. `detalhe` is a list because one title can take several records: the main
// one, then guarantor, message and invoices, in the order of the list. Header and detail are this
// bank's own, while the trailer is taken from the standard layout. conferirTitulo is the hook
// through which the invoices of a title are checked.
Remessa400 remessa400ABC()
{
    Remessa400 r{
        .cabecalho = {.nome = QStringLiteral("Header"),
                      .maiusculas = true,
                      .campos = Campos(kRemessa400ABCCabecalho)},
        .detalhe = {detalheABC(), comum::RegistroAvalista5(),
                    comum::RegistroMensagem20(5, true, comum::FonteMensagem20::MensagemRemessaOuMensagem)},
        .trailer = padrao::Remessa400Base().trailer,
        .conferirTitulo = comum::ConferirNotasFiscais};
    // Invoice records go after the other detail records. The list returned by the call lives until
    // the loop ends, so each record can be moved out of it instead of copied.
    for (LayoutRegistro& l : comum::RegistrosNotaFiscal(3))
        r.detalhe.push_back(std::move(l));
    return r;
}

// ---- CNAB 240 ----

QString nomeCedente240ABC(const Contexto& c)
{
    // The file header and the batch header both take the name from here, so they carry the same
    // text. The conversion is made on the value itself; in CNAB 400 the `maiusculas` flag of the
    // record is set instead.
    return Maiusculas(RemoverAcentos(c.cedente.Nome));
}

// Code for position 58 of segment P. The codes do not follow the order of the cases: vinculada is
// 5, while caucionada is 3 and descontada is 4. The same four characteristics have totals in the
// batch trailer, so a new one added here also needs a group in remessa240ABC, or its titles would
// be missing from the totals.
QString caracteristicaABC(const TZEDiTitulo& t)
{
    switch (t.CaracTitulo) {
    case tcSimples:
        return QStringLiteral("1");
    case tcVinculada:
        return QStringLiteral("5");
    case tcCaucionada:
        return QStringLiteral("3");
    case tcDescontada:
        return QStringLiteral("4");
    default:
        // Any other characteristic would leave position 58 empty and the segment a position short.
        throw BoletoError(QStringLiteral("a característica do título não tem código no layout deste banco "
                                         "(simples, vinculada, caucionada ou descontada)"));
    }
}

// Tells whether segment P asks for a protest. The protest date has to fall after the due date; a
// difference of 0 days counts as no protest.
bool protestaABC(const TZEDiTitulo& t)
{
    return comum::DiasAposVencimento(t, t.DataProtesto()) > 0;
}

// Code for the kind of person in CNAB 240. Any kind without a code gives an empty string instead
// of an error, which leaves the decision to the caller: the payer field of segment Q tests for it
// and throws.
QString pessoa240ABC(TZEDiPessoa p)
{
    switch (p) {
    case pFisica:
        return QStringLiteral("1");
    case pJuridica:
        return QStringLiteral("2");
    case pOutras:
        return QStringLiteral("9");
    default:
        return {};
    }
}

// The message of segment S: the first two lines in 70 positions each.
QString mensagemSegmentoSABC(const TZEDiTitulo& t)
{
    // Without a message the whole 140-position field is blank.
    if (t.Mensagem.isEmpty())
        return QString(140, QLatin1Char(' '));
    // value() gives an empty string for a line that does not exist, so a one-line message becomes
    // its text followed by 70 blanks. Lines from the third on are not sent.
    return PadDireita(t.Mensagem.value(0), 70) + PadDireita(t.Mensagem.value(1), 70);
}

// The value of the titles of one characteristic, or how many there are, among those the batch wrote
// since its header (a batch written call by call may hold fewer than the list).
QString somaPorCaracteristicaABC(const Contexto& c, TZEDiCaracTitulo carac, bool contar)
{
    // Count and sum are both gathered in one pass, and `contar` picks which is returned. For two
    // simple titles of 100.00 and 50.50 the count is 2 and the sum passed on to Centavos is
    // 150.50. A characteristic with no titles in the batch gives a count of 0.
    qint64 quantos = 0;
    Decimal soma;
    for (const auto& t : c.banco.TitulosLote)
        if (t.caracteristica == carac) {
            ++quantos;
            soma += t.valor;
        }
    return contar ? QString::number(quantos) : fonte::Centavos(soma);
}

// Agreement shared by the file header, the batch header and segment P. Each header writes it in
// two neighbouring 20-position fields. On a return, cabecalho240ABC reads it back from 33-52 to
// name the beneficiary, so both directions depend on the same positions.
constexpr auto convenioAbcBrasil = [](const Contexto& c) { return c.cedente.Convenio; };

// Rows laid over the standard file header. Positions 1-32, 133-163 and 167-171 have no row and
// keep what the base record gives them.
constexpr LinhaLayout kRemessa240ABCHeaderArquivo[] = {{33, 52, A, "Convênio", convenioAbcBrasil},
                                                       {53, 72, A, "Convênio", convenioAbcBrasil},
                                                       {73, 102, A, "Nome do cedente", nomeCedente240ABC},
                                                       {103, 132, A, "Nome do banco", "BANCO ABC BRASIL"},
                                                       // The layout's own version, not the bank's setting.
                                                       {164, 166, N, "Versão do layout do arquivo", "040"},
                                                       LinhaLayout::Brancos(172, 240)};

// Batch header rows that differ from the standard ones. The layout version here, 030, is that of
// the batch and is separate from the 040 of the file header.
constexpr LinhaLayout kRemessa240ABCHeaderLote[] = {{14, 16, N, "Versão do layout do lote", "030"},
                                                    {34, 53, A, "Convênio", convenioAbcBrasil},
                                                    {54, 73, A, "Convênio", convenioAbcBrasil},
                                                    {74, 103, A, "Nome do cedente", nomeCedente240ABC}};

// Rows of segment P laid over the standard segment; positions 1-17, 78-106, 110-117, 151-195 and
// 228-240 stay with the base. Position 58 is named after the wallet but holds the characteristic
// code, not Carteira(). Several codes are paired with a date, a value or a day count in the next
// row, so the conditions of such a pair have to be changed together.
constexpr LinhaLayout kRemessa240ABCCampos[] = {
    {18, 37, A, "Convênio", convenioAbcBrasil},
    {38, 38, N, "Serviço", "5"},
    LinhaLayout::Zeros(39, 43),
    {44, 46, N, "Modalidade", [](const Contexto& c) { return c.cedente.Modalidade; }},
    {47, 56, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {57, 57, N, "Dígito do nosso número", digitoABC},
    {58, 58, N, "Carteira", [](const Contexto& c) { return caracteristicaABC(c.t()); }},
    {59, 59, N, "Forma de cadastramento", "1"},
    {60, 60, N, "Tipo de documento", "2"},
    {61, 61, N, "Emissão do boleto", "2"},
    {62, 62, N, "Distribuição do boleto",
     [](const Contexto& c) {
         // Only tbBancoDistribui gives "1"; every other setting gives "2".
         return c.cedente.IdentDistribuicao == tbBancoDistribui ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {63, 77, A, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
    {107, 108, N, "Espécie do título", "02"},
    {109, 109, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceiteSimNao(c.t()); }},
    {118, 118, N, "Código de juros",
     [](const Contexto& c) {
         // Interest code: "1" when there is an amount above zero, otherwise "3".
         return c.t().ValorMoraJuros.positivo() ? QStringLiteral("1") : QStringLiteral("3");
     }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) {
         // Uses the same test as the code before it, so code "3" goes with a date of zeros.
         return c.t().ValorMoraJuros.positivo() ? DataTexto(c.t().DataMoraJuros, QStringLiteral("ddMMyyyy"))
                                                : QStringLiteral("00000000");
     }},
    {127, 141, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) {
         // Code "1" needs both an amount above zero and a valid date. An amount without a date is
         // declared as no discount.
         return c.t().ValorDesconto.positivo() && c.t().DataDesconto.isValid() ? QStringLiteral("1")
                                                                               : QStringLiteral("0");
     }},
    {143, 150, N, "Data do desconto",
     [](const Contexto& c) {
         return c.t().ValorDesconto.positivo() ? DataTexto(c.t().DataDesconto, QStringLiteral("ddMMyyyy"))
                                               : QStringLiteral("00000000");
     }},
    {196, 220, A, "Uso da empresa", [](const Contexto& c) { return c.t().NossoNumero() + digitoABC(c); }},
    {221, 221, N, "Código de protesto",
     [](const Contexto& c) {
         // Without a protest the answer is "3" and Instrucao1 is not looked at, so a wrong code
         // there raises no error for such a title.
         if (!protestaABC(c.t()))
             return QStringLiteral("3");
         const QString codigo = c.t().Instrucao1.trimmed();
         // A protest is due but no code was given: "1" is the default.
         if (codigo.isEmpty())
             return QStringLiteral("1");
         // Codes outside this list stop the remittance instead of reaching the bank. For a title
         // with protest, " 2 " is trimmed and sent as "2", while "7" throws.
         if (!QStringList{"0", "1", "2", "3", "9"}.contains(codigo))
             throw BoletoError(QStringLiteral("Código de protesto informado incorretamente!"));
         return codigo;
     }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) {
         // The same figure that protestaABC tests, so the code at 221 and the number of days come
         // from one calculation.
         AcrescentarNumero(saida, comum::DiasAposVencimento(c.t(), c.t().DataProtesto()));
     }},
    {224, 224, N, "Código de baixa",
     [](const Contexto& c) {
         // Write-off code, taken from Instrucao2 alone, with "2" when it is blank. Unlike the
         // protest code, a filled-in value is checked for every title, because no date is tested
         // first.
         const QString codigo = c.t().Instrucao2.trimmed();
         if (codigo.isEmpty())
             return QStringLiteral("2");
         if (!QStringList{"1", "2", "3"}.contains(codigo))
             throw BoletoError(QStringLiteral("Código de Baixa/Devolução informado incorretamente!"));
         return codigo;
     }},
    {225, 227, N, "Dias para baixa", [](const Contexto& c) {
         // Days from the due date to the write-off date, never below 0, because a minus sign has
         // no place in a numeric field. Due on the 10th and written off on the 25th gives 15; a
         // write-off date on the 5th gives 0. Without a valid date the field is 0.
         const TZEDiTitulo& t = c.t();
         // The type is given to std::max explicitly because the literal 0 is an int and would not
         // match a 64-bit day count.
         return t.DataBaixa.isValid()
                    ? QString::number(std::max<qint64>(0, DiasEntre(t.Vencimento(), t.DataBaixa)))
                    : QStringLiteral("0");
     }}};

// Rows of segment Q. They cover 18 to 240 in full, so only positions 1-17 come from the standard
// segment. The postcode is reduced to digits before it is split: "12345-678" becomes 12345 at
// 129-133 and 678 at 134-136. Without that step the hyphen would shift the suffix.
constexpr LinhaLayout kRemessa240ABCCampos2[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         // Kept in a variable so that it can be tested before it is written: pessoa240ABC reports
         // an unknown kind only through an empty string.
         const QString tipo = pessoa240ABC(c.t().Sacado.Pessoa);
         if (tipo.isEmpty())
             // Without a kind of person position 18 would be empty and the segment short.
             throw BoletoError(
                 QStringLiteral("o sacado não tem o tipo de pessoa (física, jurídica ou outras)"));
         return tipo;
     }},
    {19, 33, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {34, 73, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado.trimmed(); }},
    {74, 113, A, "Endereço do sacado",
     [](const Contexto& c) {
         const TZEDiSacado& s = c.t().Sacado;
         // The inner calls trim each part and the outer one trims the joined text. With no street,
         // the fixed space would otherwise come first: an empty street and number "10" give "10".
         return (s.Logradouro.trimmed() + QLatin1Char(' ') + s.Numero.trimmed() + s.Complemento.trimmed())
             .trimmed();
     }},
    {114, 128, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro.trimmed(); }},
    {129, 133, N, "CEP do sacado",
     [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).left(5); }},
    {134, 136, N, "Sufixo do CEP",
     [](const Contexto& c) { return SomenteDigitos(c.t().Sacado.CEP).mid(5, 3); }},
    {137, 151, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade.trimmed(); }},
    {152, 153, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {154, 154, A, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         // The document decides whether there is a guarantor. When it is empty the code is "0" and
         // the kind of person is not consulted, even if a name is filled in.
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         return a.CNPJCPF.isEmpty() ? QStringLiteral("0") : pessoa240ABC(a.Pessoa);
     }},
    {155, 169, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    {170, 209, A, "Nome do avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    {210, 212, N, "Banco correspondente", "000"},
    LinhaLayout::Brancos(213, 240)};

// Fine fields of segment R. All three rows test PercentualMulta, so the code, the date and the
// percentage switch on together; positions 1-65 stay with the standard segment.
constexpr LinhaLayout kRemessa240ABCCampos3[] = {
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // "2" declares a fine given as a percentage, which is why the amount field carries
         // PercentualMulta and not a sum of money.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c) {
         return c.t().PercentualMulta.positivo() ? DataTexto(c.t().DataMulta, QStringLiteral("ddMMyyyy"))
                                                 : QStringLiteral("00000000");
     }},
    {75, 89, N, "Multa",
     [](const Contexto& c) {
         // The percentage is written as a whole number with four implied decimals, unlike the
         // amounts of money, which have two: 2.5% becomes 25000.
         return c.t().PercentualMulta.positivo() ? QString::number(c.t().PercentualMulta.emCasas(4))
                                                 : QString();
     }},
    LinhaLayout::Brancos(90, 240)};

// Segment S, laid over the standard segment R. The rows replace the letter at 14 and everything
// from 18 to 240, so only 1-13 and 15-17 remain from R. The 140 positions at 21-160 are the two
// 70-position lines made by mensagemSegmentoSABC.
constexpr LinhaLayout kRemessa240ABCCampos4[] = {
    {14, 14, A, "Segmento", "S"},
    {18, 18, N, "Identificação da impressão", "1"},
    {19, 20, N, "Número da linha", "01"},
    {21, 160, A, "Mensagem", [](const Contexto& c) { return mensagemSegmentoSABC(c.t()); }},
    {161, 162, N, "Tipo de caractere", "01"},
    LinhaLayout::Brancos(163, 240)};

// Only the segment letter is in the table. The other rows of segment Y repeat for each invoice and
// are built in a loop in remessa240ABC.
constexpr LinhaLayout kRemessa240ABCSegmentoY[] = {{14, 14, A, "Segmento", "Y"}};

// Assembles the CNAB 240 remittance from the standard layout. The base records are held by const
// reference and com gives back changed copies, so the shared layout stays as it was for other
// banks. The order of the push_back calls is the order of the segments: P, Q, R, S, Y.
Remessa240 remessa240ABC()
{
    const Remessa240& base = padrao::Remessa240Base();
    Remessa240 r;
    r.headerArquivo = base.headerArquivo.com(Campos(kRemessa240ABCHeaderArquivo));
    r.headerLote = base.headerLote.com(Campos(kRemessa240ABCHeaderLote));
    r.trailerArquivo = base.trailerArquivo;
    r.trailerLote = base.trailerLote;
    // First position of each group in the batch trailer. A group takes 23 positions, 6 for the
    // count and 17 for the value, hence the steps from 24 to 47, 70 and 93; the last one ends at
    // 115.
    const std::pair<int, TZEDiCaracTitulo> grupos[] = {
        {24, tcSimples}, {47, tcVinculada}, {70, tcCaucionada}, {93, tcDescontada}};
    std::vector<Campo> totais;
    for (const auto& [ini, carac] : grupos) {
        // The functions below run when the trailer is written, long after this loop and `grupos`
        // are gone, so they must hold their own copy of the characteristic. A captured reference
        // would dangle.
        const TZEDiCaracTitulo k = carac;
        // For the first group, which starts at 24, the count goes to 24-29 and the value to 30-46.
        totais.push_back({ini, ini + 5, N, QStringLiteral("Quantidade de títulos"),
                          [k](const Contexto& c) { return somaPorCaracteristicaABC(c, k, true); }});
        totais.push_back({ini + 6, ini + 22, N, QStringLiteral("Valor dos títulos"),
                          [k](const Contexto& c) { return somaPorCaracteristicaABC(c, k, false); }});
    }
    // All eight totals are laid over the standard batch trailer in one step.
    r.trailerLote = r.trailerLote.com(totais);

    r.segmentos.push_back(padrao::SegmentoP().com(Campos(kRemessa240ABCCampos)));
    r.segmentos.push_back(padrao::SegmentoQ().com(Campos(kRemessa240ABCCampos2)));
    r.segmentos.push_back(padrao::SegmentoR().com(Campos(kRemessa240ABCCampos3)));
    // Segment S has no base of its own, so it starts from R and is given its own name.
    r.segmentos.push_back(
        padrao::SegmentoR().com(Campos(kRemessa240ABCCampos4), QStringLiteral("Segmento S")));
    // Segment Y: the first two invoices; a missing second one is blanks and zeros.
    std::vector<Campo> y = {{18, 19, N, "Identificação do registro", "52"}};
    for (int n = 0; n < 2; ++n) {
        // Each invoice takes 82 positions: 15 for the number, 15 for the value, 8 for the date and
        // 44 for the key. The first starts at 20 and the second at 102, which ends at 183, just
        // before the blanks at 184.
        const int ini = 20 + 82 * n;
        // Finds invoice n of the current title, or null when the title has fewer. The pointer
        // leads into the title's own list, so it is used at once and not kept. n is captured by
        // value because the functions outlive the loop.
        const auto nota = [n](const Contexto& c) -> const TZEDiDadosNFe* {
            const auto& lista = c.t().ListaDadosNFe;
            return n < qsizetype(lista.size()) ? &lista[size_t(n)] : nullptr;
        };
        y.push_back({ini, ini + 14, A, QStringLiteral("Número da nota"), [nota](const Contexto& c) {
                         const TZEDiDadosNFe* d = nota(c);
                         return d ? d->NumNFe : QString();
                     }});
        y.push_back({ini + 15, ini + 29, N, QStringLiteral("Valor da nota"), [nota](const Contexto& c) {
                         const TZEDiDadosNFe* d = nota(c);
                         return d ? fonte::Centavos(d->ValorNFe) : QString();
                     }});
        y.push_back({ini + 30, ini + 37, N, QStringLiteral("Emissão da nota"), [nota](const Contexto& c) {
                         const TZEDiDadosNFe* d = nota(c);
                         return d ? DataTexto(d->EmissaoNFe, QStringLiteral("ddMMyyyy")) : QString();
                     }});
        y.push_back({ini + 38, ini + 81, A, QStringLiteral("Chave da nota"), [nota](const Contexto& c) {
                         const TZEDiDadosNFe* d = nota(c);
                         // A missing key is 44 zeros, although the field is alphanumeric and an
                         // empty text would not ask for zeros. Its length equals the field, ini +
                         // 38 to ini + 81.
                         return d ? d->ChaveNFe : QString(44, QLatin1Char('0'));
                     }});
    }
    y.push_back(Campo::Brancos(184, 240));
    LayoutRegistro segmentoY =
        padrao::SegmentoR().com(Campos(kRemessa240ABCSegmentoY), QStringLiteral("Segmento Y"));
    segmentoY = segmentoY.com(y);
    // Writes the segment only for titles with at least one invoice. It follows that the first
    // invoice exists whenever the segment is written, and only the second can be missing.
    segmentoY.presente = [](const Contexto& c) { return !c.t().ListaDadosNFe.empty(); };
    // push_back stores a copy, so `presente` has to be set before this line.
    r.segmentos.push_back(segmentoY);
    return r;
}

// ---- returns ----

void cabecalho240ABC(Contexto& c, const QStringList& linhas)
{
    // Reads the header of a CNAB 240 return. at(0) requires at least one line; the LerRetorno240
    // rule refuses an empty list before the standard reading starts.
    const QString& h = linhas.at(0);
    // Positions count from 1 and include both ends, so 19-32 gives 14 characters.
    const QString documento = Ultimos(SomenteDigitos(Trecho(h, 19, 32)), 14);
    // The check comes before the block that may overwrite the assignor's data; done later, it
    // would compare the file's document with itself.
    comum::ConferirCnpjRetorno(c, documento);
    // The header names the beneficiary by the agreement the remittance writes there; the
    // settlement reads for an account and refuses a file of another one of the bank.
    c.boleto.NomearBeneficiarioRetorno(QString(), Trecho(h, 33, 52), true);
    // The file names the beneficiary; it replaces the component's only when asked to.
    if (c.boleto.LeCedenteRetorno) {
        c.cedente.Nome = Trecho(h, 73, 102).trimmed();
        c.cedente.CodigoCedente = Trecho(h, 33, 52).trimmed();
        // Only 1 means an individual. Any other digit, and text that cannot be read as a number,
        // gives a company.
        c.cedente.SetTipoInscricao(LerInteiro(Trecho(h, 18, 18)).value_or(0) == 1 ? pFisica : pJuridica);
        c.cedente.SetCNPJCPFDoRetorno(documento);
    }
    c.boleto.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    // A file number that cannot be read becomes 0 and does not stop the reading.
    c.boleto.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
}

// The pointer to member tells which date of the title is filled, so one reader with the ddMMyyyy
// format serves both dates of segment U.
Leitura data240ABC(QDate TZEDiTitulo::*campo)
{
    return ler::Data(campo, QStringLiteral("ddMMyyyy"));
}

// Positions read from segments T and U of a CNAB 240 return. The rows are not sorted by position,
// and one order matters: the reader of the reasons at 214-223 uses the occurrence type of the
// title, so the occurrence at 16-17 comes before it. The company's number at 59-73 fills both
// SeuNumero and NumeroDocumento.
Retorno240 retorno240ABC()
{
    return Retorno240{
        .lerCabecalho = cabecalho240ABC,
        .segmentoT =
            {{47, 56, QStringLiteral("Nosso número"), ler::NossoNumero()},
             {59, 73, QStringLiteral("Seu número"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) { t.SeuNumero = t.NumeroDocumento = v; }},
             {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
             {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
             {199, 213, QStringLiteral("Despesa de cobrança"),
              ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
             {74, 81, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"))},
             {133, 133, QStringLiteral("Tipo do sacado"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) {
                  // Anything other than "1", blank included, is taken as a company.
                  t.Sacado.Pessoa = v == QLatin1String("1") ? pFisica : pJuridica;
              }},
             {134, 148, QStringLiteral("CNPJ/CPF do sacado"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.CNPJCPF = v.trimmed(); }},
             {149, 188, QStringLiteral("Nome do sacado"),
              [](Contexto&, TZEDiTitulo& t, const QString& v) { t.Sacado.NomeSacado = v.trimmed(); }},
             {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
             {214, 223, QStringLiteral("Motivos"),
              [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                  // Emptied first, so that reasons already held by the title do not mix with those
                  // of this line.
                  t.MotivoRejeicaoComando.clear();
                  t.DescricaoMotivoRejeicaoComando.clear();
                  const TZEDiTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
                  // For this occurrence the field is not a row of two-digit codes. Its first 8
                  // characters are kept whole, as both reason and description, since cutting them
                  // in pairs would produce false reasons.
                  if (tipo == toRetornoTituloDDARecusadoCIP) {
                      t.MotivoRejeicaoComando << v.left(8);
                      t.DescricaoMotivoRejeicaoComando << v.left(8);
                      return;
                  }
                  // The 10 positions hold up to five codes of two characters each.
                  for (int i = 0; i < 5; ++i) {
                      const QString motivo = v.mid(2 * i, 2);
                      // Skips an empty slot but goes on to the next, so a gap does not hide later
                      // codes: "0300450000" gives the reasons 03 and 45. On a short line mid()
                      // returns an empty text, which is skipped as well.
                      if (motivo.trimmed().isEmpty() || motivo.trimmed() == QLatin1String("00"))
                          continue;
                      // Code and description are added together, which keeps the two lists the
                      // same length and in the same order.
                      t.MotivoRejeicaoComando << motivo;
                      t.DescricaoMotivoRejeicaoComando
                          << c.banco.CodMotivoRejeicaoToDescricaoTexto(tipo, motivo);
                  }
              }}},
        .segmentoU = {
            {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {78, 92, QStringLiteral("Valor recebido"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // The layout has one received amount, and it fills both fields of the title.
                 t.ValorRecebido = t.ValorPago = LerCentavos(v);
             }},
            {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {138, 145, QStringLiteral("Data da ocorrência"), data240ABC(&TZEDiTitulo::DataOcorrencia)},
            {146, 153, QStringLiteral("Data do crédito"), data240ABC(&TZEDiTitulo::DataCredito)}}};
}

// ---- code tables ----

struct LinhaABC
{
    // Code as it comes in the return file, without leading zeros.
    int codigo;
    // Meaning of the code in CNAB 240; the next field holds the one for CNAB 400. Code 17, for
    // example, is toRetornoLiquidadoAposBaixaOuNaoRegistro here and toRetornoLiquidadoEmCartorio
    // there.
    TZEDiTipoOcorrencia tipo240;
    TZEDiTipoOcorrencia tipo400;
};

// Description of each code, the same for both layouts. Codes 10, 15, 16, 21, 22, 35 to 37, 51 and
// 52 are recognised in kCodigosABC but have no row here, so their text stays empty. The texts are
// UTF-8 and must be converted with fromUtf8.
const std::pair<int, const char*> kTextosABC[] = {
    {1, "01-Título Não Existe"},
    {2, "02-Entrada Confirmada"},
    {3, "03-Entrada Rejeitada"},
    {4, "04-Transferência de Carteira/Entrada"},
    {5, "05-Transferência de Carteira/Baixa"},
    {6, "06-Liquidação"},
    {7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {9, "09-Baixa"},
    {11, "11-Títulos em Carteira (Em Ser)"},
    {12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {19, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {23, "23-Remessa a Cartório (Aponte em Cartório)"},
    {24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {26, "26-Instrução Rejeitada"},
    {27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {28, "28-Débito de Tarifas/Custas"},
    {29, "29-Ocorrências do Sacado"},
    {30, "30-Alteração de Dados Rejeitada"},
    {53, "53-Título DDA recusado pela CIP"},
    {94, "94-Confirma Recebimento de Instrução de Sustar e Alterar Vencimento"},
    {96, "96-Confirma Recebimento de Instrução de Alteração do ‘Seu Número’"},
    {98, "98-Confirma Recebimento de Instrução de Alteração de Mora"}};

// Reading direction, from code to type. The layouts differ at 17, 24 to 26, 35 to 37, 51 and 52.
// Several codes can lead to one type: in CNAB 240 both 37 and 53 give
// toRetornoTituloDDARecusadoCIP. The table therefore cannot simply be inverted to write a code
// back.
const LinhaABC kCodigosABC[] = {
    {1, toRetornoTituloNaoExiste, toRetornoTituloNaoExiste},
    {2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado, toRetornoLiquidado},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoRecebimentoInstrucaoConcederDesconto},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {9, toRetornoBaixaAutomatica, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado, toRetornoVencimentoAlterado},
    {15, toRetornoProtestado, toRetornoProtestado},
    {16, toRetornoTituloJaBaixado, toRetornoTituloJaBaixado},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio},
    {19, toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoEncaminhadoACartorio, toRetornoEncaminhadoACartorio},
    {22, toRetornoRetiradoDeCartorio, toRetornoRetiradoDeCartorio},
    {23, toRetornoEntradaEmCartorio, toRetornoEntradaEmCartorio},
    {24, toRetornoRetiradoDeCartorio, toRetornoCustasCartorio},
    {25, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoProtestar},
    {26, toRetornoInstrucaoRejeitada, toRetornoRecebimentoInstrucaoSustarProtesto},
    {27, toRetornoAlteracaoUsoCedente, toRetornoAlteracaoUsoCedente},
    {28, toRetornoDebitoTarifas, toRetornoDebitoTarifas},
    {29, toRetornoOcorrenciasDoSacado, toRetornoOcorrenciasDoSacado},
    {30, toRetornoAlteracaoDadosRejeitados, toRetornoAlteracaoDadosRejeitados},
    {35, toRetornoTituloDDAReconhecidoPagador, toRetornoOutrasOcorrencias},
    {36, toRetornoTituloDDANaoReconhecidoPagador, toRetornoOutrasOcorrencias},
    {37, toRetornoTituloDDARecusadoCIP, toRetornoOutrasOcorrencias},
    {51, toRetornoOutrasOcorrencias, toRetornoTituloDDAReconhecidoPagador},
    {52, toRetornoOutrasOcorrencias, toRetornoTituloDDANaoReconhecidoPagador},
    {53, toRetornoTituloDDARecusadoCIP, toRetornoTituloDDARecusadoCIP},
    {94, toRemessaAlterarVencSustarProtesto, toRemessaAlterarVencSustarProtesto},
    {96, toRemessaAlterarSeuNumero, toRemessaAlterarSeuNumero},
    {98, toRetornoConfirmacaoAlteracaoJurosMora, toRetornoConfirmacaoAlteracaoJurosMora}};

// The code each type is written back with; 0 where the layout has none for it.
struct CodigoDoTipoABC
{
    TZEDiTipoOcorrencia tipo;
    int c240;
    int c400;
};
// Writing direction, from type to code, with one choice where the reading table has several. In
// CNAB 400 both 19 and 25 are read as toRetornoRecebimentoInstrucaoProtestar, and 25 is the one
// written back. Types read from a file but not listed here, such as toRetornoProtestado, have no
// code to write.
const CodigoDoTipoABC kCodigosDosTiposABC[] = {{toRemessaAlterarSeuNumero, 96, 96},
                                               {toRemessaAlterarVencSustarProtesto, 94, 94},
                                               {toRetornoAbatimentoCancelado, 13, 13},
                                               {toRetornoAbatimentoConcedido, 12, 12},
                                               {toRetornoAlteracaoDadosRejeitados, 30, 30},
                                               {toRetornoAlteracaoUsoCedente, 27, 27},
                                               {toRetornoBaixaAutomatica, 9, 9},
                                               {toRetornoBaixaPorProtesto, 25, 0},
                                               {toRetornoConfirmacaoAlteracaoJurosMora, 98, 98},
                                               {toRetornoCustasCartorio, 0, 24},
                                               {toRetornoDebitoTarifas, 28, 28},
                                               {toRetornoEntradaEmCartorio, 23, 23},
                                               {toRetornoInstrucaoRejeitada, 26, 0},
                                               {toRetornoLiquidado, 6, 6},
                                               {toRetornoLiquidadoAposBaixaOuNaoRegistro, 17, 0},
                                               {toRetornoLiquidadoEmCartorio, 0, 17},
                                               {toRetornoOcorrenciasDoSacado, 29, 29},
                                               {toRetornoRecebimentoInstrucaoCancelarDesconto, 8, 8},
                                               {toRetornoRecebimentoInstrucaoConcederDesconto, 7, 7},
                                               {toRetornoRecebimentoInstrucaoProtestar, 19, 25},
                                               {toRetornoRecebimentoInstrucaoSustarProtesto, 20, 26},
                                               {toRetornoRegistroConfirmado, 2, 2},
                                               {toRetornoRegistroRecusado, 3, 3},
                                               {toRetornoRetiradoDeCartorio, 24, 0},
                                               {toRetornoTituloDDARecusadoCIP, 53, 53},
                                               {toRetornoTituloEmSer, 11, 11},
                                               {toRetornoTituloNaoExiste, 1, 1},
                                               {toRetornoTransferenciaCarteiraBaixa, 5, 5},
                                               {toRetornoTransferenciaCarteiraEntrada, 4, 4},
                                               {toRetornoVencimentoAlterado, 14, 14}};

// Builds the occurrence table of one layout from the three lists above; it is called once for CNAB
// 400 and once for CNAB 240. A code that is in none of the rows falls to
// toRetornoOutrasOcorrencias.
TabelaOcorrencias ocorrenciasABC(bool cnab240)
{
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias};
    for (const LinhaABC& l : kCodigosABC) {
        // Stays empty when the code has no description; the row is still added, so the type is
        // recognised.
        QString texto;
        for (const auto& [codigo, tx] : kTextosABC)
            if (codigo == l.codigo)
                texto = QString::fromUtf8(tx);
        t.linhas.push_back({l.codigo, cnab240 ? l.tipo240 : l.tipo400, texto});
    }
    // A code of 0 is false in the condition below, so the type gets no entry in that layout.
    // toRetornoCustasCartorio, with 0 and 24, enters only the CNAB 400 table.
    for (const CodigoDoTipoABC& c : kCodigosDosTiposABC)
        if (const int codigo = cnab240 ? c.c240 : c.c400)
            t.codigosDosTipos.emplace_back(c.tipo, codigo);
    return t;
}

// Turns a missing code into an error. The rules for the code, the description and the rejection
// reason all pass through here, so a type without a code is refused in the same way by the three.
QString codigoDoTipoABC(TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo)
{
    // Calls the standard lookup and not TipoOcorrenciaToCod, because that rule is set to this very
    // function.
    const QString codigo = b.TipoOcorrenciaToCodPadrao(tipo);
    if (codigo.isEmpty())
        throw BoletoError(QStringLiteral("Tipo de Ocorrência de Retorno não suportada!"));
    return codigo;
}

} // namespace

// Declared outside the unnamed namespace, since inside it the name would be private to this
// source. It takes the occurrence as the code's text and not as a type, so the caller translates
// it with codigoDoTipoABC first.
QString MotivoABCBrasil(const QString& ocorrencia, const QString& motivo);
// Bank-specific part of the barcode. The widths 4, 3, 7, 10 and 1 add up to 25, the size given for
// the record in TZEDiBancoABCBrasil; a wider field needs another one to shrink.
constexpr LinhaLayout kTZEDiBancoABCBrasilCampoLivre[] = {
    {1, 4, N, "Agência", [](const Contexto& c) { return c.cedente.Agencia(); }},
    {5, 7, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {8, 14, N, "Operação", [](const Contexto& c) { return c.cedente.Operacao; }},
    {15, 24, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {25, 25, N, "Dígito do nosso número", digitoABC}};

// Gives the bank's description, the entry point of this source. The object is built on the first
// call and lives until the program ends, so the reference can be kept.
const boleto::DescricaoBanco& TZEDiBancoABCBrasil()
{
    // CNAB 400 and CNAB 240 have separate tables for occurrences and commands because the same
    // number can mean different things: command 10 is toRemessaNaoProtestar in the first and
    // toRemessaSustarProtestoEBaixar in the second. A new command has to be added to each layout
    // that uses it.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoABCBrasil"),
        .numero = 246,
        .digito = 2,
        .nome = QStringLiteral("ABC Brasil"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 3,
        .tamanhoConta = 8,
        .tamanhoMaximoNossoNum = 10,
        .digitoNossoNumero = regras::Modulo10(),
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoABCBrasilCampoLivre)},
        .ocorrencias = ocorrenciasABC(false),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {9, toRemessaProtestar},
                                {18, toRemessaSustarProtesto},
                                {10, toRemessaNaoProtestar},
                                {47, toRemessaAlterarValorTitulo}}},
        .ocorrencias240 = ocorrenciasABC(true),
        .comandos240 = TabelaComandos{.linhas = {{2, toRemessaBaixar},
                                                 {4, toRemessaConcederAbatimento},
                                                 {5, toRemessaCancelarAbatimento},
                                                 {7, toRemessaConcederDesconto},
                                                 {8, toRemessaCancelarDesconto},
                                                 {6, toRemessaAlterarVencimento},
                                                 {9, toRemessaProtestar},
                                                 {10, toRemessaSustarProtestoEBaixar},
                                                 {11, toRemessaSustarProtestoEManterEmCarteira},
                                                 {30, toRemessaResusaAlegacaoDoSacado}}},
        .remessa400 = remessa400ABC(),
        .remessa240 = remessa240ABC(),
        .retorno400 = comum::RetornoCedenteNaLinha2(),
        .retorno240 = retorno240ABC(),
        .regras = {.FormatarNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // Branch, wallet and padded number with no separators and no check
                           // digit.
                           return b.Cedente().Agencia() + t.Carteira() + nossoNumeroABC(t);
                       },
                   .CalcularDigitoVerificador = comum::DigitoAgenciaCarteiraNossoDez,
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           // For branch 0001 with digit 9, wallet 110 and number 123, the text is
                           // "00019/110/0000000123-" followed by the check digit. The branch digit
                           // follows the branch directly, so an empty one leaves no stray mark.
                           return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') +
                                  t.Carteira() + QLatin1Char('/') + nossoNumeroABC(t) + QLatin1Char('-') +
                                  b.CalcularDigitoVerificador(t);
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           return b.Cedente().Agencia() + b.Cedente().AgenciaDigito + QLatin1Char('/') +
                                  b.Cedente().CodigoCedente;
                       },
                   .GetLocalPagamento =
                       [](TZEDiBancoClass&) { return QStringLiteral("Pagavel em toda rede bancaria"); },
                   .TipoOcorrenciaToCod = codigoDoTipoABC,
                   .TipoOcorrenciaToDescricao =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo) {
                           // The code comes back as text and is turned into a number to search the
                           // descriptions: toRetornoLiquidado gives 6 and so "06-Liquidação". A
                           // type without a code throws before the search.
                           const int codigo = int(LerInteiro(codigoDoTipoABC(b, tipo)).value_or(0));
                           for (const auto& [c, texto] : kTextosABC)
                               if (c == codigo)
                                   return QString::fromUtf8(texto);
                           return QString();
                       },
                   .CodMotivoRejeicaoToDescricaoTexto =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo, const QString& motivo) {
                           // Reasons depend on the occurrence they come with, so its code is
                           // passed along with the reason.
                           return MotivoABCBrasil(codigoDoTipoABC(b, tipo), motivo);
                       },
                   // A CNAB 240 file of another bank is refused naming the file and the bank on
                   // a line of its own.
                   .LerRetorno240 =
                       [](TZEDiBancoClass& b, const QStringList& linhas) {
                           // value(0) gives an empty text for an empty list, so a file without
                           // lines is refused here with the same message.
                           if (Trecho(linhas.value(0), 1, 3) != QLatin1String("246"))
                               throw BoletoError(b.Boleto().NomeArqRetorno +
                                                 QStringLiteral(" não é um arquivo de retorno do banco\r\n"
                                                                "Banco ABC Brasil"));
                           // Past the bank check, the standard reader takes over and uses the
                           // header reader and the segment lists of retorno240ABC.
                           b.LerRetorno240Padrao(linhas);
                       }}};
    return d;
}
