/*
 * Describes this bank to the engine through one DescricaoBanco, built on the first call of
 * TZEDiBancoC6 and shared afterwards. On the way out, remessaC6 joins constant field tables with
 * the rows from ExtensaoDetalhe and FimDaMensagem, and the engine evaluates their lambdas against
 * the Contexto. On the way back, cabecalhoRetornoC6 takes the file's data and checks its
 * beneficiary, while the rows of retornoC6 fill each title. The row for the motives depends on the
 * occurrence read before it and gets its texts from a rule set in the same description.
 * JurosDoDetalhe and the two row lists stand outside the unnamed namespace, so other code can use
 * them as well.
 */
#include "boleto/banks/banco_c6.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>
#include <tuple>

// Bank 336, C6 Bank: CNAB 400 only, its detail 710 positions long (the usual 400 followed by the
// beneficiary, the second and third discounts and the terms of a payment of another value), an
// optional message record, and a return whose motives have four digits. The nosso-número digit is
// módulo 11 over wallet and number with weights up to 7, "P" for a remainder of 1.
namespace {

using namespace boleto;
using enum TipoCampo;

// Gives the engine's digit calculation the signature that a table row expects, so the digit at
// position 74 is worked out from the title while its record is written.
QString digitoC6(const Contexto& c)
{
    return c.banco.CalcularDigitoVerificador(c.t());
}

// The document number, or the title's own number when there is none. The row "Uso da empresa"
// prefers them the other way round. The detail and the message record both use this function, so
// they name the title alike.
QString documentoC6(const TZEDiTitulo& t)
{
    return t.NumeroDocumento.isEmpty() ? t.SeuNumero : t.NumeroDocumento;
}

// The payer's message in one text, lines trimmed and joined by blanks: its first 30 characters go
// in the detail, the rest in the message record (the title keeps its lines as they are).
QString mensagemC6(const TZEDiTitulo& t)
{
    // An empty line still takes part in the join: "A", "" and "B" become "A", two blanks and "B".
    // The detail, the message record and the test for writing that record must keep using this one
    // text, or characters would be lost or repeated at the cut after the thirtieth.
    QStringList linhas;
    for (const QString& l : t.Mensagem)
        linhas << l.trimmed();
    return linhas.join(QLatin1Char(' '));
}

// A positive amount becomes thirteen digits in cents, so 12,50 gives "0000000001250". Anything
// else gives an empty text, which leaves the alphanumeric field blank instead of filled with
// zeros. The padding has to happen here because those fields do not count as numeric.
QString valorOuBrancosC6(const Decimal& valor)
{
    return valor.positivo() ? PadEsquerda(fonte::Centavos(valor), 13, QLatin1Char('0')) : QString();
}

// The empty third argument asks for an empty text when there is no date to write. The rows for the
// fine and interest dates call the helper without it and take its default.
QString dataOuBrancosC6(const QDate& data)
{
    return comum::DataDesde2000(data, QStringLiteral("ddMMyy"), QStringLiteral(""));
}

} // namespace

namespace boleto::c6 {

// Brings the title's interest to the amount for one day that the detail carries, whether it was
// entered as a rate or as a value, by month or by day. Without positive interest the result is
// zero, whatever the code says.
Decimal JurosDoDetalhe(const TZEDiTitulo& t)
{
    if (!t.ValorMoraJuros.positivo())
        return Decimal();
    switch (t.CodigoMoraJuros) {
    // 3000 is 30 days times the 100 of the percentage: 1000,00 at 3 % a month is 1000 × 3 / 3000 =
    // 1,00 a day.
    case cjTaxaMensal:
        // A day of the month's rate, divided once: a rate divided by 30 first is rounded to
        // millionths, and the title's value multiplies that rounding (162,00 at 2,5 % gave 0,13).
        return (t.ValorDocumento() * t.ValorMoraJuros / Decimal(3000)).arredondado(2);
    // A month's amount spread over 30 days: 45,00 gives 1,50.
    case cjValorMensal:
        return (t.ValorMoraJuros / Decimal(30)).arredondado(2);
    // The rate is already one of a day, so only the percentage is divided out: 1000,00 at 0,1 %
    // gives 1,00.
    case cjTaxaDiaria:
        return (t.ValorDocumento() * t.ValorMoraJuros / Decimal(100)).arredondado(2);
    // The remaining codes pass the value on as it stands, without rounding, and it is written as
    // the amount of one day.
    default:
        return t.ValorMoraJuros;
    }
}

// Positions 401 to 710 of the detail, without gaps or overlaps. The last position has to agree
// with the record size that remessaC6 sets. The list is returned by value, which lets the caller
// move its rows into the record.
std::vector<Campo> ExtensaoDetalhe()
{
    return {
        {401, 402, N, "Tipo de inscrição do cedente",
         [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
        {403, 416, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
        {417, 456, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
        {457, 496, A, "Endereço do cedente",
         [](const Contexto& c) {
             // The three parts are always joined by blanks, so an empty house number leaves two
             // blanks between street and complement.
             return c.cedente.Logradouro + QLatin1Char(' ') + c.cedente.NumeroRes + QLatin1Char(' ') +
                    c.cedente.Complemento;
         }},
        {497, 511, A, "Cidade do cedente", [](const Contexto& c) { return c.cedente.Cidade; }},
        {512, 513, A, "UF do cedente", [](const Contexto& c) { return c.cedente.UF; }},
        {514, 521, A, "CEP do cedente",
         [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.CEP); }},
        {522, 641, A, "E-mail do sacado", [](const Contexto& c) { return c.t().Sacado.Email; }},
        {642, 647, A, "Data do desconto 2",
         [](const Contexto& c) { return dataOuBrancosC6(c.t().DataDesconto2); }},
        {648, 660, A, "Valor do desconto 2",
         [](const Contexto& c) { return valorOuBrancosC6(c.t().ValorDesconto2); }},
        {661, 666, A, "Data do desconto 3",
         [](const Contexto& c) { return dataOuBrancosC6(c.t().DataDesconto3); }},
        {667, 679, A, "Valor do desconto 3",
         [](const Contexto& c) { return valorOuBrancosC6(c.t().ValorDesconto3); }},
        // The kinds of payment of another value: any value, between minimum and maximum, none, the
        // minimum only.
        {680, 680, N, "Autorização de valor divergente",
         [](const Contexto& c) {
             // The code is one more than the kind stored on the title: 0 gives "1", 1 gives "2", 3
             // gives "4". Kind 2 shares the default with any value outside the list, so an unknown
             // kind is sent as one that accepts no other amount.
             switch (c.t().TipoPagamento) {
             case 0:
                 return QStringLiteral("1");
             case 1:
                 return QStringLiteral("2");
             case 3:
                 return QStringLiteral("4");
             default:
                 return QStringLiteral("3");
             }
         }},
        {681, 681, A, "Valor ou percentual",
         [](const Contexto& c) {
             const TZEDiTitulo& t = c.t();
             if (t.ValorMinPagamento.zero() || t.ValorMaxPagamento.zero())
                 return QString();
             return t.PercentualMinPagamento.positivo() ? QStringLiteral("P") : QStringLiteral("V");
         }},
        {682, 694, A, "Mínimo", [](const Contexto& c) { return valorOuBrancosC6(c.t().ValorMinPagamento); }},
        {695, 707, A, "Máximo", [](const Contexto& c) { return valorOuBrancosC6(c.t().ValorMaxPagamento); }},
        Campo::Brancos(708, 708),
        {709, 710, A, "Pagamentos parciais", [](const Contexto& c) {
             const TZEDiTitulo& t = c.t();
             // Blank when no count is set, and also for kind 2, where a payment of another value
             // is not accepted at all. Otherwise the count has two digits, 3 being written as
             // "03".
             return t.QtdePagamentoParcial == 0 || t.TipoPagamento == 2
                        ? QString()
                        : ZerosEsquerda(t.QtdePagamentoParcial, 2);
         }}};
}

// The closing columns of the message record, from 322 to 400, which repeat the document number,
// due date and value of the title the message belongs to. remessaC6 puts them behind the message
// text, which ends at 321.
std::vector<Campo> FimDaMensagem()
{
    return {
        Campo::Brancos(322, 365),
        {366, 375, A, "Número do documento", [](const Contexto& c) { return documentoC6(c.t()); }},
        {376, 381, N, "Vencimento",
         [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
        {382, 394, N, "Valor do título",
         [](const Contexto& c, QString& saida) {
             fonte::AcrescentarCentavos(saida, c.t().ValorDocumento());
         }},
        {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};
}

} // namespace boleto::c6

namespace {
// The header covers positions 1 to 400 without a gap, so a field that is widened must take its
// room from a neighbour. Its sequence number is a constant because the header is the first line of
// the file.
constexpr LinhaLayout kRemessaC6Cabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 19, A, "Literal serviço", "COBRANCA"},
    LinhaLayout::Brancos(20, 26),
    {27, 38, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Brancos(39, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    LinhaLayout::Brancos(80, 94),
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 108),
    {109, 120, N, "Conta",
     [](const Contexto& c) {
         // Modalidade "2" sends no account at all. Otherwise account and digit are joined into one
         // number, as in positions 18 to 29 of the detail.
         return c.cedente.Modalidade == QLatin1String("2") ? QString()
                                                           : c.cedente.Conta() + c.cedente.ContaDigito;
     }},
    LinhaLayout::Brancos(121, 386),
    {387, 394, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {395, 400, N, "Sequencial", "000001"}};

// The first 400 positions of the detail. The sequence number stays at 395-400 although the record
// goes on, because the rows of ExtensaoDetalhe are added behind it and not before it.
constexpr LinhaLayout kRemessaC6Detalhe[] = {
    {1, 2, N, "Código do registro", "10"},
    {3, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) { return c.banco.DefineTipoInscricao(); }},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    {18, 29, N, "Conta", [](const Contexto& c) { return c.cedente.Conta() + c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(30, 37),
    {38, 62, A, "Uso da empresa",
     [](const Contexto& c) { return c.t().SeuNumero.isEmpty() ? c.t().NumeroDocumento : c.t().SeuNumero; }},
    {63, 63, N, "Zero", "0"},
    {64, 73, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {74, 74, A, "Dígito do nosso número", digitoC6},
    LinhaLayout::Brancos(75, 82),
    {83, 85, N, "Banco da cobrança direta",
     [](const Contexto& c) {
         // Only wallet 20 names the bank here. A wallet that is not a number counts as 0 and so
         // gets "000" instead of an error.
         return LerInteiro(c.t().Carteira()).value_or(0) == 20 ? fonte::NumeroBanco(c)
                                                               : QStringLiteral("000");
     }},
    LinhaLayout::Brancos(86, 106),
    {107, 108, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {109, 110, N, "Código de ocorrência",
     [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return documentoC6(c.t()); }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    LinhaLayout::Brancos(140, 147),
    {148, 149, Ar, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", "N"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 160, N, "Prazo de baixa ou devolução",
     [](const Contexto& c) { return c.banco.DefinePrazoBaixaDevolucao(c.t()); }},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c6::JurosDoDetalhe(c.t())); }},
    {174, 179, A, "Data do desconto",
     [](const Contexto& c) {
         // A date without a discount is left out, so the two fields cannot contradict each other
         // when a title keeps an old discount date.
         return c.t().ValorDesconto.zero() ? QString() : dataOuBrancosC6(c.t().DataDesconto);
     }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 198, N, "Data da multa",
     [](const Contexto& c) { return comum::DataDesde2000(c.t().DataMulta, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(199, 205),
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return c.banco.DefineTipoSacado(c.t()); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {275, 314, A, "Endereço do sacado", comum::EnderecoSacadoAcrescido},
    {315, 326, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {352, 381, A, "Mensagem", [](const Contexto& c) { return mensagemC6(c.t()).left(30); }},
    {382, 382, N, "Código da multa",
     [](const Contexto& c) {
         // The code tells only whether there is a fine. The amount follows in two positions as a
         // whole number, since emCasas(0) keeps no decimals.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {383, 384, N, "Multa",
     [](const Contexto& c,
        QString& saida) { AcrescentarNumero(saida, c.banco.CalcularValorMultaRemessa(c.t()).emCasas(0)); }},
    LinhaLayout::Brancos(385, 385),
    {386, 391, N, "Data de juros",
     [](const Contexto& c) { return comum::DataDesde2000(c.t().DataMoraJuros, QStringLiteral("ddMMyy")); }},
    {392, 393, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().DiasDeProtesto); }},
    LinhaLayout::Brancos(394, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Puts together the header, the 710-position detail, the optional message record and the standard
// trailer. The size is set for the detail alone; header and message keep the default size of a
// record. maiusculas is set on each of the three records built here.
Remessa400 remessaC6()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaC6Cabecalho)};
    LayoutRegistro detalhe{.nome = QStringLiteral("Detalhe"),
                           .tamanho = 710,
                           .maiusculas = true,
                           .campos = Campos(kRemessaC6Detalhe)};
    // The rows are moved out of a temporary list, which lives until the loop ends. They come after
    // the table's rows, so the fields stay in the order of their positions.
    for (Campo& c : c6::ExtensaoDetalhe())
        detalhe.campos.push_back(std::move(c));
    // mid(30) goes on exactly where left(30) of the detail stopped, with room for 320 more
    // characters. A message of 100 characters puts 30 in the detail and 70 here.
    std::vector<Campo> mensagem = {
        {1, 1, N, "Código do registro", "2"},
        {2, 321, A, "Mensagem", [](const Contexto& c) { return mensagemC6(c.t()).mid(30); }}};
    for (Campo& c : c6::FimDaMensagem())
        mensagem.push_back(std::move(c));
    // The message record is listed after the detail of the same title. Its condition counts the
    // joined text and not the lines: 30 characters fit in the detail and need no record, 31
    // produce one with a single character of text.
    return Remessa400{
        .cabecalho = cabecalho,
        .detalhe = {detalhe,
                    {.nome = QStringLiteral("Mensagem"),
                     .maiusculas = true,
                     .campos = mensagem,
                     .presente = [](const Contexto& c) { return mensagemC6(c.t()).size() > 30; }}},
        .trailer = padrao::Remessa400Base().trailer};
}

// Reads what belongs to the file as a whole from its header and from the first line after it,
// because the account and the beneficiary's CNPJ or CPF are taken from a title's line. The order
// matters: the beneficiary is named first, then filled in from the file if the boleto asks for
// that, and only then compared with the file's code.
void cabecalhoRetornoC6(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    // at(0) requires at least one line. The second line is taken with value(1), which gives an
    // empty text for a file that has only its header.
    const QString& h = linhas.at(0);
    const QString l2 = linhas.value(1);
    const int ano = c.agora.date().year();
    // Blanks or zeros in the date leave DataArquivo as it was instead of storing an invalid date.
    if (LerInteiro(Trecho(h, 125, 130)).value_or(0) > 0)
        b.DataArquivo = LerData(Trecho(h, 125, 130), QStringLiteral("ddMMyy"), ano);
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 22, 26)).value_or(0));
    const QString codigo = Trecho(h, 39, 50).trimmed();
    // The file names its beneficiary by the account of its titles (the bank has one branch) and
    // by the beneficiary code of its header.
    b.NomearBeneficiarioRetorno(QString(), Trecho(l2, 18, 28), false);
    b.NomearBeneficiarioRetorno(QString(), codigo, true);
    // Runs only when the caller wants the beneficiary taken from the file, and then overwrites the
    // one configured. The account and its digit sit where the remittance puts them, eleven
    // positions from 18 and one at 29. Inscription type 1 is a person; any other value, an
    // unreadable one included, is taken as a company.
    if (b.LeCedenteRetorno) {
        c.cedente.Nome = Trecho(h, 47, 76).trimmed();
        c.cedente.SetCNPJCPFDoRetorno(Trecho(l2, 4, 17).trimmed());
        c.cedente.CodigoCedente = codigo;
        c.cedente.SetAgencia(QStringLiteral("0001"));
        c.cedente.SetConta(Trecho(l2, 18, 28).trimmed());
        c.cedente.ContaDigito = Trecho(l2, 29, 29).trimmed();
        c.cedente.SetTipoInscricao(LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1 ? pFisica : pJuridica);
    }
    // The header has the code in twelve positions, so the configured one is filled with zeros
    // before they are compared: "1234567" matches "000001234567". A different code stops the
    // reading with an error that shows both, so another beneficiary's titles are not taken in.
    if (PadEsquerda(c.cedente.CodigoCedente.trimmed(), 12, QLatin1Char('0')) != codigo)
        throw BoletoError(QStringLiteral("O Código de cedente do arquivo %1 não é o mesmo do componente %2.")
                              .arg(codigo, c.cedente.CodigoCedente));
}

// The rows follow the order in which the title needs them, not their positions: the occurrence has
// to be on the title before the motives are read. Position 108 is used twice, as the last digit of
// the wallet and again for the characteristic.
Retorno400 retornoC6()
{
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoC6,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {63, 72, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {107, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {378, 393, QStringLiteral("Motivos"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // The type was set by the row "Ocorrência" just before. Moving that row below
                 // this one would make the test look at a type that does not belong to this line.
                 const TZEDiTipoOcorrencia tipo = t.OcorrenciaOriginal.Tipo;
                 // Only these three refusals have their motives read; for any other occurrence the
                 // sixteen positions are ignored.
                 if (tipo != toRetornoBaixaRejeitada && tipo != toRetornoInstrucaoRejeitada &&
                     tipo != toRetornoRegistroRecusado)
                     return;
                 // Four motives of four digits each. "0012000500000000" gives "0012" and "0005".
                 for (int i = 0; i < 4; ++i) {
                     const QString motivo = v.mid(4 * i, 4);
                     // An empty place is skipped and does not end the loop, so a motive standing
                     // after it is still found.
                     if (motivo == QLatin1String("0000"))
                         continue;
                     // The code and its description are added together, which keeps the two lists
                     // of equal length, with the same index for the same motive. The code keeps
                     // its leading zeros, while the description is looked up by number, "0012" as
                     // 12.
                     t.MotivoRejeicaoComando << motivo;
                     t.DescricaoMotivoRejeicaoComando
                         << c.banco.CodMotivoRejeicaoToDescricao(tipo, int(LerInteiro(motivo).value_or(0)));
                 }
             }},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {174, 175, QStringLiteral("Espécie"), comum::LerEspecie()},
            {108, 108, QStringLiteral("Característica"), comum::LerCaracteristica()},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {296, 301, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
}

// One row holds the code, type and text of an occurrence, so a new one is added in a single place.
// The text repeats the code by hand and must be changed with it. A code that is not listed, such
// as 11, gets the default type.
TabelaOcorrencias ocorrenciasC6()
{
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    const std::tuple<int, TZEDiTipoOcorrencia, const char*> linhas[] = {
        {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
        {4, toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados (Entrada)"},
        {5, toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados (Baixa)"},
        {6, toRetornoLiquidado, "06-Liquidação Normal"},
        {7, toRetornoLiquidadoAposBaixaOuNaoRegistro, "07-Liquidação após Baixa"},
        {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, toRetornoBaixaSimples, "09-Baixa Simples"},
        {10, toRetornoBaixadoViaArquivo, "10-Baixa comandada do cliente arquivo"},
        {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, toRetornoBaixaRejeitada, "15-Baixa rejeitada"},
        {16, toRetornoInstrucaoRejeitada, "16-Instrução rejeitada"},
        {17, toRetornoAlteracaoDadosRejeitados, "17-Alterações de dados rejeitados"},
        {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma instrução de protesto"},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma instruão de sustação de protesto"},
        {21, toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma instrução de não protestar"},
        {23, toRetornoEncaminhadoACartorio, "23-Protesto enviado a cartório"},
        {32, toRetornoBaixaPorProtesto, "32-Baixa por ter sido protestado"},
        {35, toRetornoAlegacaoDoSacado, "35-Alegações do sacado"},
        {36, toRetornoCustasEdital, "36-Custas de Edital"},
        {37, toRetornoCustasSustacaoJudicial, "37-Custas de sustação judicial"},
        {38, toRetornoTituloSustadoJudicialmente, "38-Título sustado judicialmente"},
        {65, toRetornoChequePendenteCompensacao, "65-Pagamento com Cheque - Aguardando compensação"},
        {69, toRetornoChequeDevolvido, "69-Cancelamento de Liquidação por Cheque Devolvido"},
        {71, toRetornoDevolvidoPeloCartorio, "71-Protesto cancelado pelo Cartório"},
        {75, toRetornoLiquidadoParcialmente, "75-Pagamento Parcial"},
        {90, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "90-Instrução de Protesto Rejeitada"},
        {95, toRetornoAlteracaoUsoCedente, "95-Troca Uso Empresa"},
        {96, toRetornoTarifaExtratoPosicao, "96-Emissão Extrato Mov. Carteira"},
        {97, toRetornoDespesasSustacaoProtesto, "97-Tarifa de sustação de protesto"},
        {98, toRetornoDespesasProtesto, "98-Tarifa de protesto"},
        {99, toRetornoCustasProtesto, "99-Custas de protesto"},
    };
    // The literals are stored as UTF-8 and converted here, so the accented texts arrive intact.
    for (const auto& [codigo, tipo, texto] : linhas)
        t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    return t;
}

} // namespace

const QHash<int, QString>& MotivosRejeicaoC6();
const QHash<int, QString>& MotivosGeraisC6();
// The widths 12, 10, 2 and 1 make up the 25 positions of the free field. The beneficiary code is
// reduced to its digits first, so punctuation in it cannot reach the barcode.
constexpr LinhaLayout kTZEDiBancoC6CampoLivre[] = {
    {1, 12, N, "Código do cedente",
     [](const Contexto& c, QString& saida) { AcrescentarSomenteDigitos(saida, c.cedente.CodigoCedente); }},
    {13, 22, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {23, 24, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {25, 25, N, "Emissão", [](const Contexto& c) {
         // Only issue by the client gives "4"; every other setting gives "3".
         return c.cedente.ResponEmissao == tbCliEmite ? QStringLiteral("4") : QStringLiteral("3");
     }}};

// The entry point of this bank, a local static that is built once and stays valid until the
// program ends. Only the 400 layouts are filled in: a request for CNAB 240 meets recusa240, or the
// reading rule at the end, which throws. The members must be named in the order in which
// DescricaoBanco declares them.
const boleto::DescricaoBanco& TZEDiBancoC6()
{
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoC6"),
        .numero = 336,
        .digito = 0,
        .nome = QStringLiteral("C6BANK"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 11,
        .tamanhoMaximoNossoNum = 10,
        .codigosMoraAceitos = QStringLiteral("01"),
        .layoutVersaoArquivo = 22,
        .digitoNossoNumero = RegraDigito{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "P"}}},
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoC6CampoLivre)},
        .ocorrencias = ocorrenciasC6(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {9, toRemessaProtestar},
                                {18, toRemessaCancelarInstrucaoProtestoBaixa},
                                {19, toRemessaCancelarInstrucaoProtesto},
                                {31, toRemessaAlterarOutrosDados},
                                {7, toRemessaAlterarUsoEmpresa},
                                {10, toRemessaNaoProtestar},
                                {34, toRemessaBaixaPorPagtoDiretoCedente},
                                {90, toRemessaOutrasAlteracoes}}},
        .recusa240 = QStringLiteral("Não permitido para o layout deste banco."),
        .remessa400 = remessaC6(),
        .retorno400 = retornoC6(),
        .regras = {.MontarCampoNossoNumero = [](TZEDiBancoClass&, TZEDiTitulo& t) { return t.NossoNumero(); },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           // Reading the code as a number drops its leading zeros: branch 0001 and
                           // code 000001234567 are shown as "0001 / 1234567". The check on the
                           // return's header fills in those zeros again, so both ways of writing
                           // the code are accepted.
                           return b.Cedente().Agencia() + QStringLiteral(" / ") +
                                  QString::number(NumeroDosDigitos(b.Cedente().CodigoCedente));
                       },
                   .CodMotivoRejeicaoToDescricao =
                       [](TZEDiBancoClass&, TZEDiTipoOcorrencia tipo, int motivo) {
                           // A refused entry looks in its own table first, because the same number
                           // can have another text there than in the general one. If it is not
                           // found there, the search goes on below as for the other types.
                           if (tipo == toRetornoRegistroRecusado && MotivosRejeicaoC6().contains(motivo))
                               return MotivosRejeicaoC6().value(motivo);
                           // The general table serves the other occurrence types, and refused
                           // entries whose motive the first table does not have.
                           if (MotivosGeraisC6().contains(motivo))
                               return MotivosGeraisC6().value(motivo);
                           // The result is never empty: an unknown motive 123 reads "0123 - Outros
                           // Motivos", with the four digits the return uses.
                           return ZerosEsquerda(motivo, 4) + QStringLiteral(" - Outros Motivos");
                       },
                   .LerRetorno240 =
                       [](TZEDiBancoClass&, const QStringList&) {
                           // Throws instead of returning, so a CNAB 240 file is not mistaken for
                           // one without titles. The text is the same as in recusa240 and should
                           // change with it.
                           throw BoletoError(QStringLiteral("Não permitido para o layout deste banco."));
                       }}};
    return d;
}
