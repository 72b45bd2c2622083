/*
 * Describes two banks as data: tables of positioned fields, tables of codes and a few rule
 * functions, gathered into one description object per bank from which files are written and read
 * and the slip's free field is filled. The field functions take their values from the Contexto
 * when a record is written, so order matters: the CNAB 400 header stores the file number that
 * details and trailer read back, and the trailer reads counters summed by then. The first
 * description is built once, on first use; the second starts as a copy of it, lays other fields
 * over the CNAB 400 records and drops CNAB 240. Several codes with no place in a layout end in a
 * BoletoError.
 */
#include "boleto/banks/banco_bradesco.h"
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <cstdlib>

// Banco Safra (bank 422) and its titles through bank 237 (Safra Bradesco, correspondent 422). Safra
// writes CNAB 400 with the file number and the titles' count and total in the trailer, and CNAB 240
// with the titles counted by the beneficiary's characteristic; the correspondent keeps Safra's CNAB
// 400 arrangement under bank 237's slip. The trailer counts the titles of the file itself, not a
// total shared by every bank object, so two files never mix their sums.
namespace {

using namespace boleto;
using enum TipoCampo;

// The agency's last five characters, zero-filled; the account in eight and its digit.
QString agenciaSafra(const Contexto& c)
{
    // Taking the last five first and filling afterwards fixes the width: 1234 becomes 01234 and
    // 123456 becomes 23456.
    return PadEsquerda(Ultimos(c.cedente.Agencia(), 5), 5);
}

// Nine positions in one text: account 123456 with digit 7 gives 001234567. The CNAB 400 header and
// detail and the slip's free field all reserve nine positions for it, so a change of width here
// moves all three.
QString contaSafra(const Contexto& c)
{
    // The two parts are filled separately, so an empty digit still takes its own position as a
    // zero and the account does not slide into it.
    return PadEsquerda(c.cedente.Conta(), 8) + PadEsquerda(c.cedente.ContaDigito, 1);
}

// Reads the number that cabecalho400Safra stored in the component. The header must therefore be
// produced before any detail or trailer that uses this source.
QString numeroArquivo(const Contexto& c)
{
    return QString::number(c.boleto.NumeroArquivo);
}

// A one-position code the layout does not define for a value: the title is refused, never written
// with a guess that moves or misstates the record.
[[noreturn]] void semCodigo(const QString& oQue)
{
    // The function never returns, which lets the switches below end in a call to it without a
    // return value after it.
    throw BoletoError(oQue + QStringLiteral(" não tem código neste layout"));
}

// Unlike inscricao240, this has an answer for any kind of person: whatever is neither pFisica nor
// pJuridica goes as 03 and nothing is refused.
QString inscricaoSacadoSafra(const Contexto& c)
{
    const TZEDiPessoa p = c.t().Sacado.Pessoa;
    return p == pFisica ? QStringLiteral("01") : p == pJuridica ? QStringLiteral("02") : QStringLiteral("03");
}

// The count and the total of the titles the file wrote since its header, for the CNAB 400 trailer
// (the bank object sums each detail once it is written; a refused title is not counted).
std::vector<Campo> totaisSafra()
{
    // The functions hold no totals themselves; they read the bank object when the trailer is
    // written. Building the list early is harmless, but writing it before the last detail would
    // give short sums. The fields start at 369 because remessa400Safra fills 1 to 368.
    return {
        {369, 376, N, "Quantidade de títulos",
         [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.QtdeTitulosLote); }},
        {377, 391, N, "Valor total", [](const Contexto& c) { return fonte::Centavos(c.banco.ValorTotalTitulos); }},
        {392, 394, N, "Número do arquivo", numeroArquivo},
        {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};
}

// Serves both banks of this file: the layout comes from the description of the bank object it
// receives, so the correspondent gets its own header. That description must hold a remessa400,
// since it is dereferenced unchecked.
void cabecalho400Safra(TZEDiBancoClass& b, int numeroRemessa, QStringList& linhas)
{
    // The file's number goes in every record: the component holds it for the detail and trailer.
    b.Boleto().NumeroArquivo = numeroRemessa;
    // The header's own field at 392 reads numeroRemessa from this context, while details and
    // trailer read NumeroArquivo from the component. Both get the same value here, so the number
    // agrees throughout the file.
    auto ctx = b.Contexto();
    ctx.numeroRemessa = numeroRemessa;
    ctx.linhas = int(linhas.size());
    // The record is written from the context before the new line is appended, so ctx.linhas is the
    // number of lines that preceded the header.
    linhas << EscreverRegistro(b.Descricao().remessa400->cabecalho, ctx);
}

// Gives 0 for an empty or non-numeric text. Two detail fields depend on it: with Instrucao3 at " 5
// ", positions 106 to 107 get 05 and the second instruction is forced to 10, whatever Instrucao2
// says. With 0, Instrucao2 is used.
constexpr auto instrucao3Safra = [](const TZEDiTitulo& t) {
    return LerInteiro(t.Instrucao3.trimmed()).value_or(0);
};

// Positions count from 1 and include both ends. The fields join without a gap from 1 to 400, so
// widening one means narrowing its neighbour. The sequence is the constant 000001 because this
// record opens the file.
constexpr LinhaLayout kRemessa400SafraCabecalho[] = {
    {1, 26, A, "Literal", "01REMESSA01COBRANCA"},
    {27, 31, N, "Agência", agenciaSafra},
    {32, 40, A, "Conta", contaSafra},
    LinhaLayout::Brancos(41, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", "422"},
    {80, 94, A, "Nome do banco", "BANCO SAFRA"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 391),
    {392, 394, N, "Número do arquivo",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {395, 400, N, "Sequencial", "000001"}};

// Covers 1 to 400 without gaps or overlaps. The correspondent lays its own fields over this same
// table, so moving a boundary here means checking kRemessaSafraBradescoCampos too.
constexpr LinhaLayout kRemessa400SafraDetalhe[] = {
            {1, 1, N, "Código do registro", "1"},
            {2, 3, N, "Tipo de inscrição do cedente",
             [](const Contexto& c) { return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02"); }},
            {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
            {18, 22, N, "Agência", agenciaSafra},
            {23, 31, A, "Conta", contaSafra},
            LinhaLayout::Brancos(32, 37),
            {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
            {63, 71, N, "Nosso número", [](const Contexto& c) { return Ultimos(c.t().NossoNumero(), 9); }},
            LinhaLayout::Brancos(72, 85),
            {86, 91, A, "Início dos juros",
             [](const Contexto& c) { return c.t().DataMoraJuros.isValid() ? fonte::DataCurta(c.t().DataMoraJuros) : QString(); }},
            LinhaLayout::Brancos(92, 101),
            {102, 104, N, "Constantes", "000"},
            LinhaLayout::Brancos(105, 105),
            {106, 107, N, "Terceira instrução", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, instrucao3Safra(c.t())); }},
            {108, 108, A, "Carteira",
             [](const Contexto& c) {
                 // An empty wallet is refused as well as a long one: a blank at 108 would misstate
                 // the title, and two characters cannot fit.
                 if (c.t().Carteira().size() != 1)
                     semCodigo(QStringLiteral("a carteira \"%1\" (uma posição)").arg(c.t().Carteira()));
                 // Reached only with exactly one character, so nothing is cut or filled.
                 return c.t().Carteira();
             }},
            {109, 110, N, "Código de ocorrência",
             [](const Contexto& c) { return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo); }},
            {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
            {121, 126, N, "Vencimento", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
            {127, 139, N, "Valor do título", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
            {140, 142, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
            {143, 147, N, "Agência cobradora", "00000"},
            {148, 149, Ar, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
            {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
            {151, 156, N, "Data de emissão", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
            {157, 158, N, "Primeira instrução", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
            {159, 160, N, "Segunda instrução",
             [](const Contexto& c) { return instrucao3Safra(c.t()) >= 1 ? QStringLiteral("10") : c.t().Instrucao2.trimmed(); }},
            {161, 173, N, "Juros", [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
            {174, 179, N, "Data do desconto", [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
            {180, 192, N, "Valor do desconto", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
            {193, 205, N, "Valor do IOF", [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
            {206, 218, N, "Abatimento ou multa",
             [](const Contexto& c) {
                 // The thirteen positions carry either the rebate or the penalty, never both. The
                 // penalty form is six digits of date, four of rate and three zeros, which also
                 // makes thirteen.
                 const TZEDiTitulo& t = c.t();
                 // Three conditions must hold together: the command is written as 01, the rate is
                 // above zero, and the first or second instruction begins with 16. A title with a
                 // 2% penalty but no instruction 16 therefore writes its rebate here.
                 const bool multa = c.banco.TipoOcorrenciaToCodRemessa(t.OcorrenciaOriginal.Tipo) == QLatin1String("01") &&
                                    t.PercentualMulta.positivo() &&
                                    (t.Instrucao1.left(2) == QLatin1String("16") || t.Instrucao2.left(2) == QLatin1String("16"));
                 // An ordinary amount in cents, and zero when the title has no rebate.
                 if (!multa)
                     return fonte::Centavos(t.ValorAbatimento);
                 // The rate has four digits here: cut, 100% would go as 10,00%.
                 const QString taxa = QString::number(t.PercentualMulta.emCasas(2));
                 // emCasas(2) gives the rate in hundredths: 2% is 200 and is filled to 0200,
                 // 99.99% is 9999 and still fits, while 100% is 10000, five digits, and is
                 // refused.
                 if (taxa.size() > 4)
                     throw BoletoError(
                         QStringLiteral("a multa de %1% não cabe nas 4 posições da taxa").arg(t.PercentualMulta.texto()));
                 // The date comes first and the zeros last; the rate must be filled to exactly
                 // four digits or the parts after it would shift inside the field.
                 return fonte::DataCurta(t.DataMulta) + PadEsquerda(taxa, 4) + QStringLiteral("000");
             }},
            {219, 220, N, "Tipo de inscrição do sacado", inscricaoSacadoSafra},
            {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
            {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
            {275, 314, A, "Endereço do sacado",
             [](const Contexto& c) { return c.t().Sacado.Logradouro + QLatin1Char(' ') + c.t().Sacado.Numero; }},
            {315, 324, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
            LinhaLayout::Brancos(325, 326),
            {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
            {335, 349, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
            {350, 351, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
            {352, 381, A, "Nome do avalista", [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
            {382, 384, N, "Dias para baixa",
             [](const Contexto& c) {
                 // Days are counted from the due date to the payment limit. A limit thirty days
                 // after the due date gives 30.
                 const TZEDiTitulo& t = c.t();
                 // A missing limit, or one on or before the due date, gives 0, so no negative
                 // count reaches this numeric field.
                 return t.DataLimitePagto.isValid() && t.DataLimitePagto > t.Vencimento()
                            ? QString::number(DiasEntre(t.Vencimento(), t.DataLimitePagto))
                            : QStringLiteral("0");
             }},
            LinhaLayout::Brancos(385, 387),
            {388, 388, N, "Tipo de desconto",
             [](const Contexto& c) {
                 // The types 1, 2, 3 and 5 go as they are.
                 const int tipo = c.t().TipoDesconto;
                 // Anything else, 4 included, becomes 0 and the title is still written. The CNAB
                 // 240 field for the discount refuses unknown types instead.
                 return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 5 ? QString::number(tipo) : QStringLiteral("0");
             }},
            {389, 391, N, "Número do banco", "422"},
            {392, 394, N, "Número do arquivo", numeroArquivo},
            {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Puts the three CNAB 400 records together. The result is also the starting point of
// remessaSafraBradesco, which replaces parts of a copy.
Remessa400 remessa400Safra()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessa400SafraCabecalho)};
    // maiusculas is set on the header and trailer but not here; the correspondent sets it on its
    // own copy of the detail.
    LayoutRegistro detalhe{.nome = QStringLiteral("Detalhe"), .campos = Campos(kRemessa400SafraDetalhe)};
    // The literal 9 and the blanks to 368 come first, then the totals from 369 on, so the record
    // is complete in position order.
    std::vector<Campo> trailer = {{1, 1, N, "Código do registro", "9"}, Campo::Brancos(2, 368)};
    // The loop keeps the temporary vector alive until it ends, so its fields can be moved out by
    // reference rather than copied.
    for (Campo& c : totaisSafra())
        trailer.push_back(std::move(c));
    return Remessa400{
        .cabecalho = cabecalho,
        .detalhe = {detalhe},
        .trailer = {.nome = QStringLiteral("Trailer"), .maiusculas = true, .campos = std::move(trailer)}};
}

// ---- CNAB 240 ------------------------------------------------------------------------------

// The agency with zeros appended to five positions: this layout's own way.
QString agencia240Safra(const Contexto& c)
{
    // Agency 1234 becomes 12340 here and 01234 in agenciaSafra, so the two functions cannot stand
    // in for each other.
    return PadDireita(c.cedente.Agencia(), 5, QLatin1Char('0'));
}

// Decides whether a title gets segments Q and R. It looks at the written code, not at the type.
bool registra(const Contexto& c)
{
    // comandos240Safra writes code 1 for four changes as well, among them
    // toRemessaAlterarValorTitulo, so those carry the payer's data too, while a write-off, code 2,
    // goes without Q and R.
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo) == QLatin1String("01");
}

// Used at position 61 of segment P. It reads the beneficiary's characteristic, the same one that
// picks the pair of totals in the lot trailer, so both tell the same story.
QString codigoCaracteristica(const Contexto& c)
{
    // The codes do not follow the order of the totals: tcVinculada is 5 here but fills the second
    // pair of the trailer.
    switch (c.cedente.CaracTitulo) {
    case tcSimples:
        return QStringLiteral("1");
    case tcVinculada:
        return QStringLiteral("5");
    case tcCaucionada:
        return QStringLiteral("3");
    case tcDescontada:
        return QStringLiteral("4");
    default:
        // Reached by any other characteristic; the text passed names the subject of the message.
        semCodigo(QStringLiteral("a característica dos títulos do cedente"));
    }
}

// Shared by the payer and the guarantor; oQue only says in the refusal whose kind of person has no
// code.
QString inscricao240(TZEDiPessoa p, const QString& oQue)
{
    switch (p) {
    case pFisica:
        return QStringLiteral("1");
    case pJuridica:
        return QStringLiteral("2");
    case pOutras:
        return QStringLiteral("9");
    default:
        semCodigo(oQue);
    }
}

// Built once on first call and then shared. Upper and lower case are told apart, so "dm" does not
// find the line of "DM".
const TabelaCodigos& especies240Safra()
{
    static const TabelaCodigos t{.linhas = {{"DM", "02"},
                                            {"DS", "04"},
                                            {"NP", "12"},
                                            {"NR", "13"},
                                            {"RC", "17"},
                                            {"AP", "20"},
                                            {"CH", "97"},
                                            {"ND", "98"}},
                                 .ignorarCaixa = false};
    return t;
}

// The kind's code, or a code of the table as it stands; anything else is refused.
QString especie240Safra(const TZEDiTitulo& t)
{
    // The mnemonic is tried first and without its outer blanks, so " DM " gives 02.
    const QString codigo = especies240Safra().codigo(t.EspecieDoc.trimmed());
    if (!codigo.isEmpty())
        return codigo;
    // The second pass accepts a title that already carries a code: "02" gives 02. This comparison
    // uses the text untrimmed.
    for (const auto& [mnemonico, c] : especies240Safra().linhas)
        if (t.EspecieDoc == c)
            return c;
    // Also reached with an empty kind. conferirTitulo catches this error and adds the bank and the
    // title to it.
    throw BoletoError(QStringLiteral("Espécie de documento informada incorretamente!"));
}

// The protest decides the first instruction, which the title keeps: a protest in days sets it to 1
// (calendar) or 2 (business days) unless it already says how; no protest sets it to 3.
void prepararTitulo240Safra(Contexto& c)
{
    // A reference into the context: the changes below stay in the caller's title after the file is
    // written. It must run before segment P, which reads both Instrucao1 and the stored days.
    TZEDiTitulo& t = c.t();
    // Both a valid protest date and a positive number of days are needed; one without the other
    // counts as no protest.
    if (t.DataProtesto().isValid() && t.DiasDeProtesto > 0) {
        // Instructions that already say how to protest and are left alone. The match is on the
        // whole text, so "01" is not in the list and gets replaced.
        static const QStringList comProtesto = {"1", "2", "4", "5", "8", "9"};
        // When the kind of days is neither calendar nor business, the code becomes 0.
        if (!comProtesto.contains(t.Instrucao1))
            t.Instrucao1 = t.TipoDiasProtesto == diCorridos ? QStringLiteral("1")
                           : t.TipoDiasProtesto == diUteis  ? QStringLiteral("2")
                                                            : QStringLiteral("0");
        // The key must be the same text that segment P looks up for positions 222 to 223. Five
        // days are stored as 05.
        c.valores.insert(QStringLiteral("Dias para protesto"), ZerosEsquerda(t.DiasDeProtesto, 2));
    } else {
        // Replaces whatever instruction the title had, even one of the protest codes listed above.
        t.Instrucao1 = QStringLiteral("3");
        // The value is stored in this branch too, so the lookup in segment P finds an entry either
        // way.
        c.valores.insert(QStringLiteral("Dias para protesto"), QStringLiteral("00"));
    }
}

// Used twice in segment P: for the code itself at 118 and to choose the form of the amount at 127.
// Both must come from here to agree.
QString codigoJuros(const TZEDiTitulo& t)
{
    // Without a positive interest the code is 3, even if the title carries a CodigoMora of its
    // own.
    if (!t.ValorMoraJuros.positivo())
        return QStringLiteral("3");
    // An interest with no code given counts as 1.
    return t.CodigoMora().isEmpty() ? QStringLiteral("1") : t.CodigoMora();
}

// Only the fields that differ from the common file header; remessa240Safra lays them over it.
constexpr LinhaLayout kRemessa240SafraHeaderArquivo[] = {{103, 132, A, "Nome do banco", "BANCO SAFRA S/A"},
                                                         {167, 171, N, "Densidade de gravação", "01600"},
                                                         LinhaLayout::Brancos(172, 240)};

// Agency and account sit one position further right than in the file header: 54 and 60 here, 53
// and 59 there. The two lists cannot be shared as they stand.
constexpr LinhaLayout kRemessa240SafraHeaderLote[] = {
    LinhaLayout::Brancos(34, 53, "Convênio"),
    {54, 58, A, "Agência", agencia240Safra},
    LinhaLayout::Brancos(59, 59),
    {60, 71, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
    {72, 72, Ar, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(73, 73),
    {200, 207, N, "Data do crédito", [](const Contexto& c) {
         // An invalid date would have no text to write, so the field gets a zero.
         return c.boleto.DataCreditoLanc.isValid()
                    ? DataTexto(c.boleto.DataCreditoLanc, QStringLiteral("ddMMyyyy"))
                    : QStringLiteral("0");
     }}};

// Only the positions where segment P departs from the common one. The instruction at 221 and the
// days at 222 depend on prepararTitulo240Safra having run for the title.
constexpr LinhaLayout kRemessa240SafraP[] = {
    {18, 22, A, "Agência", agencia240Safra},
    {23, 23, Ar, "Dígito da agência", [](const Contexto& c) { return c.cedente.AgenciaDigito; }},
    {24, 35, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
    {36, 36, Ar, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    LinhaLayout::Brancos(37, 37),
    {38, 57, A, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {58, 58, Ar, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {59, 59, N, "Forma de cadastramento",
     [](const Contexto& c) {
         // Anything other than a registered wallet goes as 2.
         return c.cedente.TipoCarteira == tctRegistrada ? QStringLiteral("1") : QStringLiteral("2");
     }},
    {61, 61, N, "Emissão ou característica",
     [](const Contexto& c) {
         // Position 61 changes meaning with the lot version. At 60 it says who issues the slip; at
         // other versions, such as the 45 of this bank's description, it carries the beneficiary's
         // characteristic.
         if (c.banco.LayoutVersaoLote == 60)
             return c.cedente.ResponEmissao == tbBancoEmite ? QStringLiteral("1") : QStringLiteral("2");
         // This path can refuse the title, since not all characteristics have a code; the path for
         // version 60 cannot.
         return codigoCaracteristica(c);
     }},
    {62, 62, N, "Distribuição",
     [](const Contexto& c) {
         // Gives 1 only when the version is 60 and the bank distributes; at version 45 the answer
         // is 2 whoever distributes.
         return c.banco.LayoutVersaoLote == 60 && c.cedente.IdentDistribuicao == tbBancoDistribui
                    ? QStringLiteral("1")
                    : QStringLiteral("2");
     }},
    {63, 77, A, "Número do documento",
     [](const Contexto& c) {
         // A title without a document number is identified by its nosso número, so the field is
         // not left blank.
         return c.t().NumeroDocumento.isEmpty() ? c.t().NossoNumero() : c.t().NumeroDocumento;
     }},
    {101, 105, A, "Agência cobradora", agencia240Safra},
    LinhaLayout::Brancos(106, 106),
    {107, 108, N, "Espécie do título", [](const Contexto& c) { return especie240Safra(c.t()); }},
    {118, 118, A, "Código de juros", [](const Contexto& c) { return codigoJuros(c.t()); }},
    {119, 126, N, "Data de juros",
     [](const Contexto& c) {
         // The date goes only with a positive interest. A date left on a title with no interest is
         // written as zero, in step with code 3 at position 118.
         const TZEDiTitulo& t = c.t();
         return t.ValorMoraJuros.positivo() && t.DataMoraJuros.isValid()
                    ? DataTexto(t.DataMoraJuros, QStringLiteral("ddMMyyyy"))
                    : QStringLiteral("0");
     }},
    {127, 141, N, "Juros",
     [](const Contexto& c) {
         // With code 2 the bank object formats the value for fifteen positions; otherwise it goes
         // in hundredths, so an interest of 1.50 is 150 before the field is filled.
         return codigoJuros(c.t()) == QLatin1String("2") ? c.banco.FormatarMoraJurosRemessa(15, c.t())
                                                         : QString::number(c.t().ValorMoraJuros.emCasas(2));
     }},
    {142, 142, N, "Código do desconto",
     [](const Contexto& c) {
         // Read once so that the check, the message and the written digit use the same number.
         const int tipo = c.t().TipoDesconto;
         // Only 0, 1 and 2 pass. Types 3 and 5, accepted in CNAB 400, refuse the title here.
         if (tipo < 0 || tipo > 2)
             semCodigo(QStringLiteral("o tipo de desconto %1").arg(tipo));
         return QString::number(tipo);
     }},
    {221, 221, A, "Código de protesto", [](const Contexto& c) { return c.t().Instrucao1.left(1); }},
    {222, 223, N, "Dias para protesto",
     [](const Contexto& c) { return c.valor(QStringLiteral("Dias para protesto")); }},
    {224, 224, A, "Código de baixa", [](const Contexto& c) { return c.t().Instrucao2.trimmed().left(1); }},
    {225, 227, N, "Dias para baixa", [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // llabs takes the distance without its sign, which keeps a minus out of a numeric field;
         // without a valid limit the count is 0.
         return t.DataLimitePagto.isValid()
                    ? QString::number(std::llabs(DiasEntre(t.Vencimento(), t.DataLimitePagto)))
                    : QStringLiteral("0");
     }}};

// The payer and guarantor positions that differ from the common segment. It is written only for
// titles that pass registra.
constexpr LinhaLayout kRemessa240SafraQ[] = {
    {18, 18, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) {
         // The description of the subject goes along so that a refusal tells the payer from the
         // guarantor.
         return inscricao240(c.t().Sacado.Pessoa, QStringLiteral("o tipo de pessoa do sacado"));
     }},
    {154, 154, N, "Tipo de inscrição do avalista",
     [](const Contexto& c) {
         const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
         // A guarantor without a document counts as absent and gives 0 before Pessoa is looked at,
         // so a title with no guarantor is not refused for an unset kind of person.
         return a.CNPJCPF.isEmpty() ? QStringLiteral("0")
                                    : inscricao240(a.Pessoa, QStringLiteral("o tipo de pessoa do avalista"));
     }},
    {210, 212, N, "Banco correspondente", "422"},
    {213, 232, A, "Nosso número no correspondente", [](const Contexto& c) { return c.t().NossoNumero(); }}};

// The penalty and the two messages of segment R. Mensagem is read with value(), which gives an
// empty text past the end of the list, so a title with fewer than two messages leaves blanks.
constexpr LinhaLayout kRemessa240SafraRr[] = {
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // The rate is tested first: at zero the code is 0 even with MultaValorFixo set. Above
         // zero, a fixed amount is 1 and a percentage is 2.
         return !t.PercentualMulta.positivo() ? QStringLiteral("0")
                : t.MultaValorFixo            ? QStringLiteral("1")
                                              : QStringLiteral("2");
     }},
    {67, 74, N, "Data da multa",
     [](const Contexto& c) {
         const TZEDiTitulo& t = c.t();
         // The date follows the same test as the code, so a title without a penalty does not carry
         // a penalty date.
         return t.PercentualMulta.positivo() && t.DataMulta.isValid()
                    ? DataTexto(t.DataMulta, QStringLiteral("ddMMyyyy"))
                    : QStringLiteral("0");
     }},
    LinhaLayout::Brancos(90, 99),
    {100, 139, A, "Mensagem 3", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
    {140, 179, A, "Mensagem 4", [](const Contexto& c) { return c.t().Mensagem.value(1); }},
    LinhaLayout::Brancos(180, 240)};

// Starts from the common CNAB 240 and lays this bank's fields over it record by record. A position
// not mentioned in these tables keeps what the common layout gives.
Remessa240 remessa240Safra()
{
    Remessa240 r = padrao::Remessa240Base();
    // Kept apart from kRemessa240SafraHeaderArquivo because these fields form the account block of
    // positions 33 to 72, one place to the left of the lot header's.
    const std::vector<Campo> contaArquivo = {
        Campo::Brancos(33, 52, QStringLiteral("Convênio")),
        {53, 57, A, "Agência", agencia240Safra},
        Campo::Brancos(58, 58),
        {59, 70, N, "Conta", [](const Contexto& c) { return c.cedente.Conta(); }},
        {71, 71, Ar, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
        Campo::Brancos(72, 72)};
    // com hands back a layout that must be assigned; called alone it would leave the header
    // unchanged.
    r.headerArquivo = r.headerArquivo.com(contaArquivo);
    r.headerArquivo = r.headerArquivo.com(Campos(kRemessa240SafraHeaderArquivo));
    // Set on the result after both overlays, so it holds for the finished header.
    r.headerArquivo.maiusculas = true;
    r.headerLote = r.headerLote.com(Campos(kRemessa240SafraHeaderLote));
    r.headerLote.maiusculas = true;
    // The titles counted under the beneficiary's characteristic; the other pairs stay zero.
    std::vector<Campo> pares;
    // Each number is where a pair begins. A pair takes 23 positions, six for the count and
    // seventeen for the value, so the starts are 23 apart: 24, 47, 70, 93.
    const std::pair<int, TZEDiCaracTitulo> caracteristicas[] = {
        {24, tcSimples}, {47, tcVinculada}, {70, tcCaucionada}, {93, tcDescontada}};
    // The functions copy carac, because they run when the trailer is written, long after this loop
    // has ended.
    for (const auto& [inicio, carac] : caracteristicas) {
        // For the pair at 24 the count takes 24 to 29.
        pares.push_back({inicio, inicio + 5, N, QStringLiteral("Títulos"), [carac](const Contexto& c) {
                             return c.cedente.CaracTitulo == carac ? QString::number(c.banco.QtdeTitulosLote)
                                                                   : QStringLiteral("0");
                         }});
        // For the same pair the value takes 30 to 46, and the next pair begins at 47.
        pares.push_back(
            {inicio + 6, inicio + 22, N, QStringLiteral("Valor dos títulos"), [carac](const Contexto& c) {
                 // Count and value apply the same test, so a pair is either filled in both fields
                 // or zero in both.
                 return c.cedente.CaracTitulo == carac ? fonte::Centavos(c.banco.ValorTotalTitulos)
                                                       : QStringLiteral("0");
             }});
    }
    r.trailerLote = r.trailerLote.com(std::move(pares));
    const LayoutRegistro p = padrao::SegmentoP().com(Campos(kRemessa240SafraP));
    LayoutRegistro q = padrao::SegmentoQ().com(Campos(kRemessa240SafraQ));
    // Q and R share one condition, so a title carries both or neither; P gets no such condition
    // here.
    q.presente = registra;
    LayoutRegistro rr = padrao::SegmentoR().com(Campos(kRemessa240SafraRr));
    rr.presente = registra;
    // P leads, followed by the two conditional segments.
    r.segmentos = {p, q, rr};
    // The kind is checked before the protest rule changes the title.
    r.conferirTitulo = [](Contexto& c) {
        // The result is thrown away; the call serves only to raise the refusal while the title is
        // still as the caller gave it.
        try {
            especie240Safra(c.t());
        } catch (const BoletoError& e) {
            // The inner message does not say which title failed, so it is wrapped with the bank's
            // number in three digits, its name and the title's identification.
            throw BoletoError(QStringLiteral("Banco %1 - %2, Título %3: %4")
                                  .arg(ZerosEsquerda(c.banco.Numero, 3), c.banco.Nome, c.t().Identificacao(),
                                       e.Mensagem()));
        }
    };
    r.prepararTitulo = prepararTitulo240Safra;
    return r;
}

// Reads the first line only, which must exist because at(0) is used. Date and file number are
// taken in any case, the beneficiary's data only when LeCedenteRetorno is on.
void cabecalho240RetornoSafra(Contexto& ctx, const QStringList& linhas)
{
    TZEDiBoleto& b = ctx.boleto;
    TZEDiCedente& ced = ctx.cedente;
    const QString& h = linhas.at(0);
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), ctx.agora.date().year());
    // Six positions; a text that is not a number gives 0 and does not stop the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const QString documento = SomenteDigitos(Trecho(h, 19, 32));
    // Called before any change to the beneficiary, so that the file is compared with the data
    // configured by the user and not with its own. Only the document is passed, with agency and
    // account empty.
    ctx.banco.ValidarDadosRetorno(QString(), QString(), false, documento);
    // With the option off the beneficiary stays untouched from here on.
    if (!b.LeCedenteRetorno)
        return;
    // The agreement may come filled with zeros on the left.
    QString convenio = Trecho(h, 33, 41);
    // "000012345" ends as "12345", and a field of zeros alone ends empty, which also stops the
    // loop.
    while (convenio.startsWith(QLatin1Char('0')))
        convenio.remove(0, 1);
    // Only 1 means a natural person; any other mark, a blank included, is taken as a company.
    ced.SetTipoInscricao(Trecho(h, 18, 18) == QLatin1String("1") ? pFisica : pJuridica);
    ced.Nome = Trecho(h, 73, 102).trimmed();
    ced.SetCNPJCPFDoRetorno(documento);
    ced.Convenio = convenio.trimmed();
    ced.SetAgencia(Trecho(h, 53, 57).trimmed());
    ced.AgenciaDigito = Trecho(h, 58, 58).trimmed();
    ced.SetConta(Trecho(h, 59, 70).trimmed());
    ced.ContaDigito = Trecho(h, 71, 71).trimmed();
}

// Makes a reader for the date member it is given. The lambda copies the member pointer, so it
// stays valid after this function returns.
Leitura dataSeInformada(QDate TZEDiTitulo::*campo)
{
    return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
        // Zeros and blanks both count as no date, and the title keeps the value it had.
        if (LerInteiro(v).value_or(0) != 0)
            t.*campo = LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year());
    };
}

Retorno240 retorno240Safra()
{
    // Positions count from 1 within the segment's line. aposSegmentoT relies on the occurrence at
    // 16 to 17 having been read into the title.
    return Retorno240{
        .lerCabecalho = cabecalho240RetornoSafra,
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {74, 81, QStringLiteral("Vencimento"),
                       [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                           // The due date is changed through its setter, not a plain member, so
                           // dataSeInformada cannot serve it; the rule for zeros is the same.
                           if (LerInteiro(v).value_or(0) != 0)
                               t.SetVencimento(LerData(v, QStringLiteral("ddMMyyyy"), c.agora.date().year()));
                       }},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {38, 46, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()}},
        .aposSegmentoT =
            [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                // Five codes of two positions: 214, 216, 218, 220 and 222 are the starts, and the
                // last ends at 223.
                for (int pos = 214; pos <= 222; pos += 2) {
                    const QString motivo = Trecho(linha, pos, pos + 1);
                    // A blank pair is passed over without ending the loop, so a code after a gap
                    // is still read.
                    if (motivo.trimmed().isEmpty())
                        continue;
                    // The code is kept as it came, zeros included. Code and description are added
                    // together, so the same index in both lists refers to the same motive.
                    t.MotivoRejeicaoComando << motivo;
                    // The description depends on the occurrence as well as the number, and "05" is
                    // looked up as 5.
                    t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                        t.OcorrenciaOriginal.Tipo, int(LerInteiro(motivo).value_or(0)));
                }
            },
        .segmentoU = {
            {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {78, 92, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
            {93, 107, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {138, 145, QStringLiteral("Data da ocorrência"), dataSeInformada(&TZEDiTitulo::DataOcorrencia)},
            {146, 153, QStringLiteral("Data do crédito"), dataSeInformada(&TZEDiTitulo::DataCredito)}}};
}

// ---- return CNAB 400 ---------------------------------------------------------------------------

// The header of a return: company code against the beneficiary's code, branch and account from the
// given places (of the header or of the first detail).
struct OrigemCedenteSafra
{
    // Last header position of the company code, which starts at 27. Both uses pass 40, giving
    // fourteen positions, the width to which CodigoCedente is filled for the comparison.
    int fimCodigo;
    // True takes agency and account from the header, false from the first detail.
    bool agenciaNoCabecalho;
    // The text of the refusal when the company code does not match.
    QString mensagem;
};

// Returns the header reader of a CNAB 400 return. The lambda holds its own copy of o, since it is
// called long after the argument is gone.
std::function<void(Contexto&, const QStringList&)> cabecalho400RetornoSafra(OrigemCedenteSafra o)
{
    return [o](Contexto& ctx, const QStringList& linhas) {
        TZEDiBoleto& b = ctx.boleto;
        TZEDiCedente& ced = ctx.cedente;
        const QString& h = linhas.at(0);
        // value(1) gives an empty text when the file has no second line, so a header on its own
        // does not break the reading.
        const QString linha2 = linhas.value(1);
        const QString codigo = Trecho(h, 27, o.fimCodigo).trimmed();
        // A reference to one of the two lines, both of which live until the function ends.
        const QString& origem = o.agenciaNoCabecalho ? h : linha2;
        // The start depends on the record: 27 in the header, 18 in the detail.
        const int inicio = o.agenciaNoCabecalho ? 27 : 18;
        // The width comes from the bank object. With five digits in the detail this reads 18 to
        // 22; with the correspondent's four in the header, 27 to 30.
        const QString agencia = Trecho(origem, inicio, inicio + ctx.banco.TamanhoAgencia - 1).trimmed();
        const int inicioConta = o.agenciaNoCabecalho ? 32 : 23;
        const QString conta = Trecho(origem, inicioConta, inicioConta + ctx.banco.TamanhoConta - 1).trimmed();
        const QString contaDigito = o.agenciaNoCabecalho ? Trecho(h, 40, 40) : Trecho(linha2, 31, 31);
        b.DataArquivo = LerData(Trecho(h, 95, 100), QStringLiteral("ddMMyy"), ctx.agora.date().year());
        b.NumeroArquivo = int(LerInteiro(Trecho(h, 392, 394)).value_or(0));
        // Runs before the beneficiary is changed, so the comparison is with the configured data.
        // The document is passed empty.
        ctx.banco.ValidarDadosRetorno(agencia, conta, false, QString());
        // The code is compared only when the beneficiary is not being read from the file; when it
        // is, the file's code is accepted and stored further down. A beneficiary code 123 is
        // compared as 00000000000123.
        if (!b.LeCedenteRetorno && codigo != PadEsquerda(ced.CodigoCedente, 14))
            throw BoletoError(o.mensagem);
        // Comes from the first detail, because this header is not read for the kind of person.
        // Without a detail the answer is a company.
        const bool fisica = LerInteiro(Trecho(linha2, 2, 3)).value_or(0) == 1;
        // Set even when LeCedenteRetorno is off, unlike the rest of the beneficiary's data.
        ced.SetTipoInscricao(fisica ? pFisica : pJuridica);
        if (!b.LeCedenteRetorno)
            return;
        // The field has fourteen positions, 4 to 17. A CPF has eleven digits and fills the right
        // end, so 7 to 17 skips the three zeros in front.
        ced.SetCNPJCPFDoRetorno(fisica ? Trecho(linha2, 7, 17) : Trecho(linha2, 4, 17));
        ced.CodigoCedente = codigo;
        ced.Nome = Trecho(h, 47, 76).trimmed();
        ced.SetAgencia(agencia);
        if (!o.agenciaNoCabecalho)
            ced.AgenciaDigito = Trecho(linha2, 22, 22).trimmed();
        ced.SetConta(conta);
        ced.ContaDigito = contaDigito;
    };
}

// Used by both banks. The flag says which lines give a motive: true only those with occurrence 3,
// false any whose motive is above zero.
Retorno400 retorno400Safra(bool motivoSoDaRecusa)
{
    // The reader starts with Safra's own choice, agency and account in the first detail;
    // TZEDiBancoSafraBradesco replaces it afterwards.
    Retorno400 r{
        .lerCabecalho =
            cabecalho400RetornoSafra({40, false, QStringLiteral("Código da Empresa do arquivo inválido")}),
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {63, 71, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {109, 110, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {108, 108, QStringLiteral("Carteira"), ler::Carteira()},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {147, 152, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyy"), true)},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {174, 175, QStringLiteral("Espécie"), ler::Texto(&TZEDiTitulo::EspecieDoc)},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {254, 266, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {296, 301, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyy"), true)}}};
    // Runs on the same line after its fields, so the occurrence type is already in the title. The
    // flag is copied into the lambda.
    r.aposDetalhe = [motivoSoDaRecusa](Contexto& c, TZEDiTitulo& t, const QString& linha) {
        const QString motivo = Trecho(linha, 105, 107);
        // A blank or unreadable motive becomes 0.
        const int numero = int(LerInteiro(motivo).value_or(0));
        // The conditional chooses which test to apply, and a true result means leave. In the first
        // form a refused entry is recorded whatever its motive number; in the second, occurrence 6
        // with motive 000 adds nothing.
        if (motivoSoDaRecusa ? LerInteiro(Trecho(linha, 109, 110)).value_or(0) != 3 : numero <= 0)
            return;
        // The three characters are stored as they came, next to their description at the same
        // index.
        t.MotivoRejeicaoComando << motivo;
        // In the first form the type is fixed as refused registration, in line with the test
        // above; in the second the title's own type goes along.
        t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
            motivoSoDaRecusa ? toRetornoRegistroRecusado : t.OcorrenciaOriginal.Tipo, numero);
    };
    return r;
}

// clang-format off
// Codes 18, 40, 42, 44, 45, 51 to 54 and 77 are the types the engine gives the same events.
TabelaOcorrencias ocorrenciasSafra()
{
    // A code without a line here, such as 8, is left to tipoPadrao. The descriptions already begin
    // with their code.
    return {.linhas = {
                {2, toRetornoRegistroConfirmado, QStringLiteral("02-ENTRADA CONFIRMADA")},
                {3, toRetornoRegistroRecusado, QStringLiteral("03-ENTRADA REJEITADA")},
                {4, toRetornoTransferenciaCarteiraEntrada, QStringLiteral("04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)")},
                {5, toRetornoTransferenciaCarteiraBaixa, QStringLiteral("05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)")},
                {6, toRetornoLiquidado, QStringLiteral("06-LIQUIDAÇÃO NORMAL")},
                {7, toRetornoLiquidadoParcialmente, QStringLiteral("07-LIQUIDAÇÃO PARCIAL")},
                {9, toRetornoBaixaAutomatica, QStringLiteral("09-BAIXADO AUTOMATICAMENTE")},
                {10, toRetornoBaixadoInstAgencia, QStringLiteral("10-BAIXADO CONFORME INSTRUÇÕES")},
                {11, toRetornoTituloEmSer, QStringLiteral("11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)")},
                {12, toRetornoAbatimentoConcedido, QStringLiteral("12-ABATIMENTO CONCEDIDO")},
                {13, toRetornoAbatimentoCancelado, QStringLiteral("13-ABATIMENTO CANCELADO")},
                {14, toRetornoVencimentoAlterado, QStringLiteral("14-VENCIMENTO ALTERADO")},
                {15, toRetornoLiquidadoEmCartorio, QStringLiteral("15-LIQUIDAÇÃO EM CARTÓRIO")},
                {16, toRetornoBaixadoFrancoPagamento, QStringLiteral("16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO")},
                {17, toRetornoEntradaBorderoManual, QStringLiteral("17-ENTRADA POR BORDERO MANUAL")},
                {18, toRetornoAlteracaoUsoCedente, QStringLiteral("18-ALTERACAO DE USO DO CEDENTE")},
                {19, toRetornoRecebimentoInstrucaoProtestar, QStringLiteral("19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO")},
                {20, toRetornoRecebimentoInstrucaoSustarProtesto, QStringLiteral("20-CONFIRMAÇÃO DE SUSTAR PROTESTO")},
                {21, toRetornoTransferenciaCedente, QStringLiteral("21-TRANSFERÊNCIA DE CEDENTE")},
                {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-TÍTULO ENVIADO A CARTÓRIO")},
                {40, toRetornoBaixaPorProtesto, QStringLiteral("40-BAIXA DE TÍTULO PROTESTADO")},
                {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, QStringLiteral("41-LIQUIDAÇÃO DE TÍTULO BAIXADO")},
                {42, toRetornoRetiradoDeCartorio, QStringLiteral("42-TÍTULO RETIRADO DO CARTÓRIO")},
                {43, toRetornoDespesaCartorio, QStringLiteral("43-DESPESA DE CARTÓRIO")},
                {44, toRetornoTituloDDAReconhecidoPagador, QStringLiteral("44-ACEITE DO TÍTULO DDA PELO SACADO")},
                {45, toRetornoTituloDDANaoReconhecidoPagador, QStringLiteral("45-NÃO ACEITE DO TÍTULO DDA PELO SACADO")},
                {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo, QStringLiteral("51-VALOR DO TÍTULO ALTERADO")},
                {52, toRetornoAlteracaoDataEmissao, QStringLiteral("52-ACERTO DE DATA DE EMISSAO")},
                {53, toRetornoAlteracaoEspecie, QStringLiteral("53-ACERTO DE COD ESPECIE DOCTO")},
                {54, toRetornoAlteracaoSeuNumero, QStringLiteral("54-ALTERACAO DE SEU NUMERO")},
                {60, toRetornoEqualizacaoVendor, QStringLiteral("60-EQUALIZACAO VENDOR")},
                {77, toRetornoRecebimentoInstrucaoAlterarJuros, QStringLiteral("77-ALT. INSTR. COBR. - JUROS")}},
            .tipoPadrao = toRetornoOutrasOcorrencias,
            .codigoPadrao = QStringLiteral("02")};
}

// Serves as the CNAB 400 commands and as the reading side of CNAB 240, so a change affects both.
// It is built during static initialisation and copied by the first call of TZEDiBancoSafra, which
// must therefore not come from another static initialiser that may run earlier.
const std::vector<std::pair<int, TZEDiTipoOcorrencia>> kComandos400Safra = {
    {2, toRemessaBaixar}, {4, toRemessaConcederAbatimento}, {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento}, {7, toRemessaAlterarExclusivoCliente}, {8, toRemessaAlterarSeuNumero},
    {9, toRemessaProtestar}, {10, toRemessaNaoProtestar}, {11, toRemessaNaoCobrarJurosMora},
    {16, toRemessaCobrarJurosMora}, {31, toRemessaAlterarValorTitulo}};

// The CNAB 240 codes, read back by the CNAB 400 table; the protest hold that keeps the title is 18
// under either of the engine's members for it.
TabelaComandos comandos240Safra()
{
    // The same command can differ between formats: toRemessaNaoProtestar is 10 in CNAB 400 and 98
    // when written here, where 10 grants a discount. The types written as 1 also pass the test in
    // registra.
    return {.linhas = kComandos400Safra,
            .soEscrita = {{toRemessaBaixar, 2}, {toRemessaConcederAbatimento, 4}, {toRemessaCancelarAbatimento, 5},
                          {toRemessaAlterarVencimento, 6}, {toRemessaAlterarSeuNumero, 8}, {toRemessaProtestar, 9},
                          {toRemessaNaoProtestar, 98}, {toRemessaConcederDesconto, 10}, {toRemessaCancelarDesconto, 11},
                          {toRemessaAlterarControleParticipante, 7}, {toRemessaCancelarInstrucaoProtesto, 18},
                          {toRemessaSustarProtestoEManterEmCarteira, 18},
                          {toRemessaAlterarOutrosDados, 31}, {toRemessaAlterarExclusivoCliente, 1},
                          {toRemessaNaoCobrarJurosMora, 1}, {toRemessaCobrarJurosMora, 1}, {toRemessaAlterarValorTitulo, 1}}};
}

// clang-format on

} // namespace

// Declared outside the unnamed namespace on purpose of linkage: inside it these would be other
// functions, local to this source.
boleto::TabelaMotivos MotivosSafra();
boleto::TabelaMotivos MotivosSafraBradesco();
// The widths add up to the 25 of the free field: 1 + 5 + 9 + 9 + 1. The names N and Contexto need
// no prefix because the using lines of the unnamed namespace reach this scope too.
constexpr LinhaLayout kTZEDiBancoSafraCampoLivre[] = {
    {1, 1, N, "Sistema", "7"},
    {2, 6, N, "Agência", agenciaSafra},
    {7, 15, N, "Conta", contaSafra},
    {16, 24, N, "Nosso número", [](const Contexto& c) { return Ultimos(c.t().NossoNumero(), 9); }},
    {25, 25, N, "Tipo de cobrança", "2"}};

// Returns a reference to an object that lasts as long as the program. It is const and shared, so a
// variant must start from a copy, as TZEDiBancoSafraBradesco does.
const boleto::DescricaoBanco& TZEDiBancoSafra()
{
    // Built once, on the first call, with its tables already assembled. The designated
    // initialisers must keep the order in which the structure declares its members, or the code
    // does not compile.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoSafra"),
        .numero = 422,
        .digito = 7,
        .nome = QStringLiteral("Banco Safra"),
        .tamanhoAgencia = 5,
        .tamanhoCarteira = 1,
        .tamanhoConta = 8,
        .tamanhoMaximoNossoNum = 9,
        .layoutVersaoArquivo = 87,
        .layoutVersaoLote = 45,
        .digitoNossoNumero = {.substituicoes = {{0, "1"}, {1, "0"}}},
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoSafraCampoLivre)},
        .especies400 =
            TabelaCodigos{.linhas = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}},
                          .ignorarCaixa = false,
                          .aparar = true,
                          .manterValor = true},
        .ocorrencias = ocorrenciasSafra(),
        .comandos = {.linhas = kComandos400Safra},
        .motivos = MotivosSafra(),
        .comandos240 = comandos240Safra(),
        .remessa400 = remessa400Safra(),
        .remessa240 = remessa240Safra(),
        .retorno400 = retorno400Safra(true),
        .retorno240 = retorno240Safra(),
        .regras = {
            .FormatarNossoNumero = [](TZEDiBancoClass&, TZEDiTitulo& t) { return t.NossoNumero(); },
            .MontarCampoNossoNumero =
                [](TZEDiBancoClass&, TZEDiTitulo& t) { return PadEsquerda(Ultimos(t.NossoNumero(), 9), 9); },
            .MontarCampoCodigoCedente =
                [](TZEDiBancoClass& b, TZEDiTitulo&) {
                    // The beneficiary is read through the bank object because this rule receives
                    // no Contexto, which agenciaSafra and contaSafra need.
                    const TZEDiCedente& c = b.Cedente();
                    // The same widths as those two functions, with a separator for the slip:
                    // agency 1234 and account 123456-7 give "01234 / 001234567". A change there
                    // must be repeated here.
                    return PadEsquerda(Ultimos(c.Agencia(), 5), 5) + QStringLiteral(" / ") +
                           PadEsquerda(c.Conta(), 8) + PadEsquerda(c.ContaDigito, 1);
                },
            .GerarRegistroHeader400 = cabecalho400Safra}};
    return d;
}

// Safra through bank 237: the nosso número of nine digits under the wallet and the issue year with
// bank 237's "P" digit; Safra's CNAB 400 arrangement with the company code in place of the account,
// bank 237 collecting, and the return of bank 422.
namespace {

// Goes into the check digit, the free field and the printed number. All three must use the same
// year, so they all call this function; an issue in 2031 gives 31.
QString anoEmissao(const TZEDiTitulo& t)
{
    return DataTexto(t.DataDocumento, QStringLiteral("yy"));
}

// Takes the digit rule from the bank's description, where the correspondent holds bank 237's.
QString digitoSafraBradesco(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The order of the parts decides the digit. Wallet 09, year 31 and number 123456789 are
    // computed as 0931123456789.
    return CalcularDigito(b.Descricao().digitoNossoNumero, t.Carteira() + anoEmissao(t) + t.NossoNumero())
        .texto;
}

// Laid over kRemessa400SafraDetalhe, so its edges meet that table's. The company code at 18 to 31
// takes the place of agency and account, and 206 to 218, one field there, is split into date, rate
// and rebate. The blanks at 38 leave SeuNumero to travel at 111, where the other bank puts the
// document number.
constexpr LinhaLayout kRemessaSafraBradescoCampos[] = {
    {18, 31, N, "Código da empresa", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Brancos(38, 62),
    LinhaLayout::Brancos(72, 101),
    {106, 107, N, "Dias para protesto",
     [](const Contexto& c) {
         // Counted from the due date to the protest date, so five days in between give 5.
         const TZEDiTitulo& t = c.t();
         // The second instruction must be exactly 10, and the protest date valid and after the due
         // date; otherwise the count is 0.
         return t.Instrucao2.compare(QLatin1String("10"), Qt::CaseInsensitive) == 0 &&
                        t.DataProtesto().isValid() && t.DataProtesto() > t.Vencimento()
                    ? QString::number(DiasEntre(t.Vencimento(), t.DataProtesto()))
                    : QStringLiteral("0");
     }},
    {108, 108, N, "Característica do título",
     [](const Contexto& c) {
         // The title's own characteristic decides here, not the beneficiary's as in CNAB 240. It
         // also replaces the wallet at 108, which has two characters for this bank and would be
         // refused by the other table's field.
         switch (c.t().CaracTitulo) {
         case tcSimples:
             return QStringLiteral("1");
         case tcVinculada:
             return QStringLiteral("2");
         default:
             // Discounted and pledged titles, among others, end here.
             semCodigo(QStringLiteral("a característica do título"));
         }
     }},
    {111, 120, A, "Seu número", [](const Contexto& c) { return c.t().SeuNumero; }},
    {143, 147, A, "Agência cobradora",
     [](const Contexto& c) {
         // Four digits of agency and its check digit make five: 1234 and 5 give 12345, and without
         // a digit 12340.
         return PadDireita(c.cedente.Agencia() + c.cedente.AgenciaDigito, 5, QLatin1Char('0'));
     }},
    {159, 160, N, "Segunda instrução", [](const Contexto& c) { return c.t().Instrucao2; }},
    LinhaLayout::Zeros(193, 205, "Valor do IOF"),
    {206, 211, N, "Data da multa",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataMulta); }},
    {212, 215, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    {216, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {327, 334, A, "CEP do sacado",
     [](const Contexto& c) { return PadDireita(SomenteDigitos(c.t().Sacado.CEP), 8, QLatin1Char('0')); }},
    LinhaLayout::Brancos(382, 388)};

// Works on a copy, so the layout passed in stays as it was. The trailer is not touched and remains
// the same for both banks.
Remessa400 remessaSafraBradesco(const Remessa400& safra)
{
    Remessa400 r = safra;
    // Fourteen positions covering the header's agency at 27 to 31 and account at 32 to 40
    // together.
    const Campo codigoEmpresa{27, 40, N, "Código da empresa",
                              [](const Contexto& c) { return c.cedente.CodigoCedente; }};
    r.cabecalho = r.cabecalho.com({codigoEmpresa});
    // A reference into r, so the assignment below changes the result itself; at(0) throws if there
    // is no detail.
    LayoutRegistro& d = r.detalhe.at(0);
    d = d.com(Campos(kRemessaSafraBradescoCampos));
    // The copied detail came without this, so it is set here for the correspondent alone.
    d.maiusculas = true;
    return r;
}

} // namespace

// A second bank made from the first: what is not reassigned below, such as the name, the nine
// digits of the nosso número and the layout of the trailer, stays as TZEDiBancoSafra defines it. A
// change there therefore reaches this bank too.
const boleto::DescricaoBanco& TZEDiBancoSafraBradesco()
{
    // The lambda is called on the spot, once, so the object can be altered step by step and still
    // end up const.
    static const DescricaoBanco d = [] {
        // A copy and not a reference: the changes below must not reach the other bank's shared
        // description.
        DescricaoBanco s = TZEDiBancoSafra();
        const DescricaoBanco& bradesco = TZEDiBancoBradesco();
        s.nomeClasse = QStringLiteral("TZEDiBancoSafraBradesco");
        s.numero = 237;
        s.digito = 2;
        s.numeroCorrespondente = 422;
        // These sizes also steer the return reader: from the header it takes the agency at 27 to
        // 30.
        s.tamanhoAgencia = 4;
        s.tamanhoCarteira = 2;
        s.tamanhoConta = 7;
        s.layoutVersaoArquivo = 0;
        s.layoutVersaoLote = 0;
        // Without this the digit would follow the other bank's substitutions, and
        // digitoSafraBradesco reads the rule from here.
        s.digitoNossoNumero = bradesco.digitoNossoNumero;
        // Only positions 7 to 17 change, two for the year and nine for the number; the rest of the
        // free field stays as bank 237 has it. Its campoLivre must hold a value, since it is
        // dereferenced.
        s.campoLivre = bradesco.campoLivre->com(
            {{7, 8, N, "Ano de emissão", [](const Contexto& c) { return anoEmissao(c.t()); }},
             {9, 17, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }}});
        // Alters the copied table only: here "dm" is found as DM, code 01, while the other bank
        // tells the cases apart.
        s.especies400->ignorarCaixa = true;
        // Replaces the whole table, so the codes left out, such as 4 or 77, fall to tipoPadrao and
        // do not inherit the other bank's lines.
        s.ocorrencias = {
            .linhas = {{2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
                       {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
                       {6, toRetornoLiquidado, QStringLiteral("06-Liquidacao Normal")},
                       {7, toRetornoLiquidadoParcialmente, QStringLiteral("07-Liquidacao Parcial")},
                       {9, toRetornoBaixaAutomatica, QStringLiteral("09-Baixado Automaticamente")},
                       {10, toRetornoBaixadoInstAgencia, QStringLiteral("10-Baixado Conforme Instrucoes")},
                       {11, toRetornoTituloEmSer, QStringLiteral("11-Titulos em Ser (Para Arquivo Mensal)")},
                       {12, toRetornoAbatimentoConcedido, QStringLiteral("12-Abatimento Concedido")},
                       {13, toRetornoAbatimentoCancelado, QStringLiteral("13-Abatimento Cancelado")},
                       {14, toRetornoVencimentoAlterado, QStringLiteral("14-Vencimento Alterado")},
                       {15, toRetornoLiquidadoEmCartorio, QStringLiteral("15-Liquidacao em Cartorio")},
                       {16, toRetornoBaixadoFrancoPagamento,
                        QStringLiteral("16-Baixado por Entrega Franco de Pagamento")},
                       {19, toRetornoRecebimentoInstrucaoProtestar,
                        QStringLiteral("19-Confirmacao de Instrucao de Protesto")},
                       {20, toRetornoRecebimentoInstrucaoSustarProtesto,
                        QStringLiteral("20-Confirmacao de Instrucao de Sustacao de Protesto")},
                       {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-Titulo Enviado a Cartorio")},
                       {40, toRetornoBaixaPorProtesto, QStringLiteral("40-Baixa de Titulo Protestado")},
                       {41, toRetornoLiquidadoAposBaixaOuNaoRegistro,
                        QStringLiteral("41-Liquidacao de Titulo Baixado")},
                       {42, toRetornoRetiradoDeCartorio, QStringLiteral("42-Titulo Retirado do Cartorio")},
                       {43, toRetornoDespesasProtesto, QStringLiteral("43-Despesa de Cartorio")}},
            .tipoPadrao = toRetornoOutrasOcorrencias,
            .codigoPadrao = QStringLiteral("02")};
        // 16 and 31 are written but not read back.
        s.comandos = {.linhas = {{2, toRemessaBaixar},
                                 {4, toRemessaConcederAbatimento},
                                 {5, toRemessaCancelarAbatimento},
                                 {6, toRemessaAlterarVencimento},
                                 {7, toRemessaAlterarUsoEmpresa},
                                 {8, toRemessaAlterarSeuNumero},
                                 {9, toRemessaProtestar},
                                 {10, toRemessaNaoProtestar},
                                 {11, toRemessaDispensarJuros}},
                      .soEscrita = {{toRemessaCobrarJurosMora, 16}, {toRemessaAlterarValorTitulo, 31}}};
        // CNAB 240 goes out in pieces: the commands here, then the remittance and the return
        // below, with recusa240 giving the reason.
        s.comandos240.reset();
        s.motivos = MotivosSafraBradesco();
        // Must follow the line above, which assigns a whole new table and would overwrite a
        // fallback set earlier.
        s.motivos.padrao = TabelaMotivos::OutrosMotivos;
        s.recusa240 = QStringLiteral("CNAB 240 não permitido para o layout deste banco.");
        // The argument is still the copied layout of the other bank, and the finished result then
        // takes its place.
        s.remessa400 = remessaSafraBradesco(*s.remessa400);
        s.remessa240.reset();
        // False, because motives are wanted for any occurrence and not just for refused entries.
        // The kind is removed next by its label, so the text "Espécie" in retorno400Safra and the
        // one below must stay equal.
        Retorno400 retorno = retorno400Safra(false);
        // The correspondent's return gives no document kind.
        std::erase_if(retorno.detalhe,
                      [](const CampoRetorno& c) { return c.nome == QStringLiteral("Espécie"); });
        // True takes agency and account from the header instead of the first detail.
        retorno.lerCabecalho =
            cabecalho400RetornoSafra({40, true, QStringLiteral("Código da Empresa do arquivo inválido.")});
        s.retorno400 = retorno;
        s.retorno240.reset();
        // Clears the rules copied from the other bank, so it has to come before the assignments
        // that follow. The header function is set again below for the same reason.
        s.regras = {};
        s.regras.CalcularDigitoVerificador = digitoSafraBradesco;
        // Wallet 09, year 31 and number 123456789 are shown as "09/31 123456789-" followed by the
        // digit, computed anew on each call.
        s.regras.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            return t.Carteira() + QLatin1Char('/') + anoEmissao(t) + QLatin1Char(' ') + t.NossoNumero() +
                   QLatin1Char('-') + digitoSafraBradesco(b, t);
        };
        // One table of motives serves every occurrence.
        s.regras.CodMotivoRejeicaoToDescricao = [](TZEDiBancoClass& b, TZEDiTipoOcorrencia, int motivo) {
            // The occurrence received is ignored and the lookup is made under refused
            // registration. The number goes as plain text, so motive 005 is looked up as "5".
            return b.CodMotivoPadrao(b.Descricao().motivos, toRetornoRegistroRecusado,
                                     QString::number(motivo), true);
        };
        s.regras.GerarRegistroHeader400 = cabecalho400Safra;
        // The file must name 422 at 77 to 79, although this bank's own number is 237. An empty
        // file has no first line, reads as -1 and is refused too.
        s.regras.LerRetorno400 = [](TZEDiBancoClass& b, const QStringList& linhas) {
            // This reader's own refusal keeps a blank between the file's name and the text.
            if (LerInteiro(Trecho(linhas.value(0), 77, 79)).value_or(-1) != 422)
                throw BoletoError(b.Boleto().NomeArqRetorno +
                                  QStringLiteral(" não é um arquivo de retorno do ") + b.Nome);
            // Bank 237's reader does the work, told to expect 422 and this bank's name.
            bradesco::LerRetorno400Como(b, linhas, 422, b.Nome);
        };
        return s;
    }();
    return d;
}
