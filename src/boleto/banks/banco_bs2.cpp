/*
 * Supplies the data and rules with which the shared boleto engine handles one bank, gathered by
 * TZEDiBancoBS2 into a single description object. For a shipment, a table row pairs a range of
 * positions with a constant or a function that takes its value from the Contexto, and the rows of
 * a record together cover its 400 positions. Return files go the other way: ranges are paired with
 * readers that store the text in a TZEDiTitulo. One function builds the printed number for the
 * detail record, the free field and the display rule, so the three agree. The layout version held
 * by the bank object steers both detail fields and the check digit, so it must be set before
 * either is produced.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/nome_arquivo.h"
#include "boleto/engine/texto_cnab.h"

#include <QFileInfo>
#include <utility>

// Bank 218, Bs2: módulo-11 nosso-número digit over the number alone (a remainder of 0 or 1 gives
// "1", or "0" from layout 6 on), a free field of the beneficiary's code and the printed number, a
// CNAB 400 whose detail changes with the layout version, an invoice record for wallet 41, and a
// file name counted through the day. CNAB 400 only.
namespace {

using namespace boleto;
using enum TipoCampo;

// Gives the eleven characters that positions 60 to 70 of the detail and 14 to 24 of the free field
// expect: ten of the number and one check digit. The digit comes from the bank object, whose rule
// is set in TZEDiBancoBS2.
QString nossoNumeroImpressoBS2(TZEDiBancoClass& b, TZEDiTitulo& t)
{
    // The first character is skipped, so this relies on a number already filled to 11 characters:
    // "00000012345" gives "0000012345" plus the digit. A shorter text would lose its first
    // character too and come out too short. The digit is computed over the whole number, including
    // the character that isn't printed.
    return t.NossoNumero().mid(1, 10) + b.CalcularDigitoVerificador(t);
}

// Code for position 17 of the detail: "0" without a guarantor, "1" for a person, "2" for a
// company. Any other kind of person stops the shipment with an exception instead of writing a
// doubtful code.
QString tipoAvalistaBS2(const Contexto& c)
{
    const TZEDiSacadoAvalista& a = c.t().Sacado.SacadoAvalista;
    // The document decides whether there is a guarantor, and it must be tested before Pessoa.
    // Otherwise a title with no guarantor, whose Pessoa may hold neither of the two accepted
    // values, would end in the exception below.
    if (a.CNPJCPF.isEmpty())
        return QStringLiteral("0");
    switch (a.Pessoa) {
    case pFisica:
        return QStringLiteral("1");
    case pJuridica:
        return QStringLiteral("2");
    default:
        // A guarantor with a document must be a person or a company: position 17 has no other code.
        throw BoletoError(
            QStringLiteral("o sacador/avalista tem CNPJ/CPF mas não é pessoa física nem jurídica"));
    }
}

// Chooses between the two forms of the detail record. It changes the meaning of positions 148, 195
// to 205 and 206 to 218, so the three must keep asking this same function. The description starts
// the bank at version 1, which counts as old. The check digit has its own limit, at version 6, and
// doesn't use this test.
bool layoutAntigoBS2(const Contexto& c)
{
    return c.banco.LayoutVersaoArquivo <= 1;
}

// Opening record of the shipment. Positions count from 1 and both ends are included; the rows
// follow one another with no gap or overlap up to 400, so widening one means narrowing a neighbour
// or a filler. A value is a constant, a function that returns text, or a function that appends to
// the string it is given. The sequence number can be the constant "000001" because this is the
// first line.
constexpr LinhaLayout kRemessaBS2Cabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 40, A, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    LinhaLayout::Brancos(41, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "BS2"},
    {95, 102, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyyyy")); }},
    LinhaLayout::Zeros(103, 119),
    // The recording density is a code: its first three characters are written.
    {120, 122, A, "Densidade de gravação",
     [](const Contexto& c) { return PadEsquerda(c.banco.DensidadeGravacao, 3, QLatin1Char('0')); }},
    LinhaLayout::Brancos(123, 286),
    {287, 289, N, "Versão do layout",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.banco.LayoutVersaoArquivo); }},
    LinhaLayout::Brancos(290, 389),
    {390, 394, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {395, 400, N, "Sequencial", "000001"}};

// A text of the payer's without accents, added to the string the record's writer lends.
template <QString TZEDiSacado::*campo> void semAcentosDoSacado(const Contexto& c, QString& saida)
{
    // The field is a template argument, a pointer to member, so each use in the table is an
    // ordinary function with no captured state. That is what lets it stand in a constexpr row, and
    // a further payer field needs no new function.
    AcrescentarSemAcentos(saida, c.t().Sacado.*campo);
}

// Main record of a title, with rows that run without gaps from 1 to 400. The payer's name is
// written twice, at 235 to 274 and again at 352 to 391, from the same source, so a change to one
// row usually belongs in the other.
constexpr LinhaLayout kRemessaBS2Detalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    LinhaLayout::Zeros(2, 11),
    LinhaLayout::Brancos(12, 16),
    {17, 17, N, "Tipo do avalista", tipoAvalistaBS2},
    {18, 31, N, "CNPJ/CPF do avalista", fonte::DocumentoAvalistaAcrescido},
    LinhaLayout::Brancos(32, 34),
    {35, 59, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    {60, 70, A, "Nosso número", [](const Contexto& c) { return nossoNumeroImpressoBS2(c.banco, c.t()); }},
    {71, 80, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    LinhaLayout::Brancos(81, 90),
    {91, 91, N, "Tipo da multa",
     [](const Contexto& c) { return c.t().MultaValorFixo ? QStringLiteral("1") : QStringLiteral("2"); }},
    {92, 103, N, "Valor da multa",
     [](const Contexto& c) {
         // PercentualMulta holds either an amount or a rate, and MultaValorFixo says which. A
         // fixed amount goes to 92 to 103 and a rate to 104 to 107, while the other field gets an
         // empty text. Position 91 carries the matching "1" or "2", so the three rows must test
         // the flag the same way.
         return c.t().MultaValorFixo ? QString::number(c.t().PercentualMulta.emCasas(2)) : QString();
     }},
    {104, 107, N, "Taxa da multa",
     [](const Contexto& c) {
         return c.t().MultaValorFixo ? QString() : QString::number(c.t().PercentualMulta.emCasas(2));
     }},
    {108, 109, N, "Carteira", [](const Contexto& c) { return c.t().Carteira().trimmed(); }},
    {110, 111, N, "Código de ocorrência",
     [](const Contexto& c) {
         // Two codes are written: "09" for a write-off request and "01" for every other occurrence
         // type. The choice is made here and not through the comandos table of the description, so
         // editing that table doesn't alter this field.
         return c.t().OcorrenciaOriginal.Tipo == toRemessaBaixar ? QStringLiteral("09")
                                                                 : QStringLiteral("01");
     }},
    {112, 121, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {122, 129, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().Vencimento()); }},
    {130, 142, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    LinhaLayout::Brancos(143, 147),
    {148, 148, A, "Emissor",
     [](const Contexto& c) {
         // The old layout has a fixed "0" here, whoever issues the slip. From version 2 on the
         // letter tells the issuer: "N" when the client emits it, "M" in every other case.
         if (layoutAntigoBS2(c))
             return QStringLiteral("0");
         return c.cedente.ResponEmissao == tbCliEmite ? QStringLiteral("N") : QStringLiteral("M");
     }},
    {149, 149, N, "Espécie do título",
     [](const Contexto& c) {
         // Upper case first, so "dm" and "DM" give the same code. Whatever is neither DM nor DS,
         // an empty text included, becomes "9".
         const QString e = c.t().EspecieDoc.toUpper();
         return e == QLatin1String("DM")   ? QStringLiteral("0")
                : e == QLatin1String("DS") ? QStringLiteral("6")
                                           : QStringLiteral("9");
     }},
    {150, 150, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {151, 158, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataLonga(saida, c.t().DataDocumento); }},
    LinhaLayout::Brancos(159, 160),
    {161, 161, N, "Zero", "0"},
    {162, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 181, N, "Data do desconto",
     [](const Contexto& c) {
         // The date goes out only with a discount above zero. A date left in a title whose
         // discount is zero is thus not sent to the bank as if a discount applied.
         return c.t().ValorDesconto.positivo() ? DataTexto(c.t().DataDesconto, QStringLiteral("ddMMyyyy"))
                                               : QString();
     }},
    {182, 194, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {195, 205, A, "Multa",
     [](const Contexto& c) {
         // The field is alphanumeric, so the zeros on the left are put in here: a value of 200
         // becomes "00000000200", eleven characters. Later layouts leave the field empty, as the
         // penalty then travels only in positions 91 to 107.
         return layoutAntigoBS2(c)
                    ? PadEsquerda(QString::number(c.t().PercentualMulta.emCasas(2)), 11, QLatin1Char('0'))
                    : QString();
     }},
    {206, 218, N, "Data limite ou abatimento",
     [](const Contexto& c) {
         // The same 13 positions serve two purposes. In the old layout they hold the payment limit
         // date, 8 digits, followed by five zeros that complete the width; from version 2 on they
         // hold the rebate in cents. A title's rebate is therefore not written in the old layout.
         if (layoutAntigoBS2(c))
             return DataTexto(c.t().DataLimitePagto, QStringLiteral("ddMMyyyy")) + QStringLiteral("00000");
         return fonte::Centavos(c.t().ValorAbatimento);
     }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return comum::TipoPessoa(c.t().Sacado.Pessoa, "99"); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", semAcentosDoSacado<&TZEDiSacado::NomeSacado>},
    {275, 314, A, "Endereço do sacado", semAcentosDoSacado<&TZEDiSacado::Logradouro>},
    {315, 326, A, "Bairro do sacado", semAcentosDoSacado<&TZEDiSacado::Bairro>},
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 349, A, "Cidade do sacado", semAcentosDoSacado<&TZEDiSacado::Cidade>},
    {350, 351, A, "UF do sacado", semAcentosDoSacado<&TZEDiSacado::UF>},
    {352, 391, A, "Nome do sacado", semAcentosDoSacado<&TZEDiSacado::NomeSacado>},
    LinhaLayout::Zeros(392, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Additional record with the payer's e-mail and the key of the electronic invoice. The 44
// positions from 351 to 394 match the length of an NF-e access key.
constexpr LinhaLayout kRemessaBS2NotaFiscal[] = {
    {1, 1, N, "Código do registro", "2"},
    {2, 121, A, "E-mail do sacado", [](const Contexto& c) { return c.t().Sacado.Email; }},
    LinhaLayout::Brancos(122, 350),
    {351, 394, N, "Chave da NF-e",
     [](const Contexto& c) {
         // The list is tested before front(), which is undefined on an empty one. When a title has
         // several invoices, the first key is the one written.
         return c.t().ListaDadosNFe.empty() ? QString() : c.t().ListaDadosNFe.front().ChaveNFe.trimmed();
     }},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Joins the record tables into the shipment layout. The order inside .detalhe matters: the invoice
// record comes after the detail it completes.
Remessa400 remessaBS2()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaBS2Cabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaBS2Detalhe)};
    // The invoice record depends on the predicate in .presente, evaluated against the title in the
    // context. The wallet is trimmed and compared as text, so " 41" matches but "041" does not.
    LayoutRegistro notaFiscal{
        .nome = QStringLiteral("Nota fiscal"),
        .maiusculas = true,
        .campos = Campos(kRemessaBS2NotaFiscal),
        .presente = [](const Contexto& c) { return c.t().Carteira().trimmed() == QLatin1String("41"); }};
    // The closing record is borrowed from the standard CNAB 400 layout, so a change to that
    // trailer reaches this bank too.
    return Remessa400{.cabecalho = cabecalho,
                      .detalhe = {detalhe, notaFiscal},
                      .trailer = padrao::Remessa400Base().trailer};
}

// Maps return-file positions to title fields. These ranges are independent of the shipment's: the
// due date is read from 146 to 153 but sent in 122 to 129, so one table can't be corrected by
// copying from the other.
Retorno400 retornoBS2()
{
    return Retorno400{
        .lerCabecalho =
            [](Contexto& c, const QStringList& linhas) {
                // Needs at least one line, since at(0) requires a valid index. The file date sits
                // in positions 95 to 102, the same place the shipment header uses for its
                // recording date.
                c.boleto.DataArquivo =
                    LerData(Trecho(linhas.at(0), 95, 102), QStringLiteral("ddMMyyyy"), c.agora.date().year());
            },
        .detalhe = {
            {120, 129, QStringLiteral("Seu número"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // One text fills both fields, so after reading they are equal. The shipment sends
                 // them separately, with 25 positions for SeuNumero and 10 for NumeroDocumento,
                 // while just 10 come back here.
                 t.SeuNumero = t.NumeroDocumento = v.trimmed();
             }},
            {60, 70, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {108, 109, QStringLiteral("Carteira"), ler::Carteira()},
            {110, 111, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {175, 175, QStringLiteral("Espécie"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // A blank or unreadable character counts as 0 and so becomes DM. This coding is
                 // separate from the one at position 149 of the shipment: DS is read here as 1 but
                 // sent there as 6.
                 const qint64 n = LerInteiro(v).value_or(0);
                 t.EspecieDoc = n == 0   ? QStringLiteral("DM")
                                : n == 1 ? QStringLiteral("DS")
                                         : QStringLiteral("OUT");
             }},
            {154, 166, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {253, 265, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {112, 119, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyyyy"))},
            {146, 153, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"), true)},
            {81, 88, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyyyy"), true)}}};
}

// Builds two tables for opposite directions: .linhas goes from a code to a type, and
// codigosDosTipos from a type to a code.
TabelaOcorrencias ocorrenciasBS2()
{
    // The two tables are not mirror images, so neither can be generated from the other. Code 9
    // reads as toRetornoBaixaManualConfirmada, while the type listed with 9 below is
    // toRetornoBaixaSimples; toRetornoInstrucaoRejeitada is read from 99 but has code 16 below.
    TabelaOcorrencias t{.linhas = {{2, toRetornoRegistroConfirmado},
                                   {3, toRetornoRegistroRecusado},
                                   {6, toRetornoLiquidado},
                                   {9, toRetornoBaixaManualConfirmada},
                                   {10, toRetornoBaixaAutomatica},
                                   {99, toRetornoInstrucaoRejeitada}},
                        .tipoPadrao = toTipoOcorrenciaNenhum,
                        .codigoPadrao = QStringLiteral("02")};
    // Codes are spelled out in each row because the numbering has gaps, such as 21 to 23 and 30 to
    // 32; counting them from the row's position would shift the rest. No type and no code appears
    // twice, which keeps the lookup independent of row order.
    const std::pair<TZEDiTipoOcorrencia, int> codigos[] = {
        {toRetornoRegistroConfirmado, 2},
        {toRetornoRegistroRecusado, 3},
        {toRetornoAlteracaoDadosNovaEntrada, 4},
        {toRetornoAlteracaoDadosBaixa, 5},
        {toRetornoLiquidado, 6},
        {toRetornoLiquidadoParcialmente, 7},
        {toRetornoLiquidadoEmCartorio, 8},
        {toRetornoBaixaSimples, 9},
        {toRetornoBaixaPorTerSidoLiquidado, 10},
        {toRetornoTituloEmSer, 11},
        {toRetornoAbatimentoConcedido, 12},
        {toRetornoAbatimentoCancelado, 13},
        {toRetornoVencimentoAlterado, 14},
        {toRetornoBaixaRejeitada, 15},
        {toRetornoInstrucaoRejeitada, 16},
        {toRetornoAlteracaoDadosRejeitados, 17},
        {toRetornoCobrancaContratual, 18},
        {toRetornoRecebimentoInstrucaoProtestar, 19},
        {toRetornoRecebimentoInstrucaoSustarProtesto, 20},
        {toRetornoRecebimentoInstrucaoNaoProtestar, 21},
        {toRetornoEncaminhadoACartorio, 23},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 24},
        {toRetornoAlegacaoDoSacado, 25},
        {toRetornoTarifaAvisoCobranca, 26},
        {toRetornoTarifaExtratoPosicao, 27},
        {toRetornoTarifaDeRelacaoDasLiquidacoes, 28},
        {toRetornoTarifaDeManutencaoDeTitulosVencidos, 29},
        {toRetornoDebitoTarifas, 30},
        {toRetornoBaixaPorProtesto, 32},
        {toRetornoCustasProtesto, 33},
        {toRetornoCustasSustacao, 34},
        {toRetornoCustasCartorioDistribuidor, 35},
        {toRetornoCustasEdital, 36},
        {toRetornoTarifaEmissaoBoletoEnvioDuplicata, 37},
        {toRetornoTarifaInstrucao, 38},
        {toRetornoTarifaOcorrencias, 39},
        {toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, 40},
        {toRetornoDebitoMensalTarifasExtradoPosicao, 41},
        {toRetornoDebitoMensalTarifasOutrasInstrucoes, 42},
        {toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, 43},
        {toRetornoDebitoMensalTarifasOutrasOcorrencias, 44},
        {toRetornoDebitoMensalTarifasProtestos, 45},
        {toRetornoDebitoMensalTarifasSustacaoProtestos, 46},
        {toRetornoBaixaTransferenciaParaDesconto, 47},
        {toRetornoCustasSustacaoJudicial, 48},
        {toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, 51},
        {toRetornoTarifaMensalBaixasCarteira, 52},
        {toRetornoTarifaMensalBaixasBancosCorrespCarteira, 53},
        {toRetornoTarifaMensalLiquidacoesCarteira, 54},
        {toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, 55},
        {toRetornoCustasIrregularidade, 56},
        {toRetornoInstrucaoCancelada, 57},
        {toRetornoBaixaCreditoCCAtravesSispag, 59},
        {toRetornoEntradaRejeitadaCarne, 60},
        {toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, 61},
        {toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, 62},
        {toRetornoTituloSustadoJudicialmente, 63},
        {toRetornoEntradaConfirmadaRateioCredito, 64},
        {toRetornoChequePendenteCompensacao, 65},
        {toRetornoChequeDevolvido, 69},
        {toRetornoEntradaRegistradaAguardandoAvaliacao, 71},
        {toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, 72},
        {toRetornoConfirmacaoEntradaCobrancaSimples, 73},
        {toRetornoInstrucaoNegativacaoExpressaRejeitada, 74},
        {toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, 75},
        {toRetornoChequeCompensado, 76},
        {toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa, 77},
        {toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa, 78},
        {toRetornoNegativacaoExpressaInformacional, 79},
        {toRetornoConfEntradaNegativacaoExpressaTarifa, 80},
        {toRetornoConfCancelamentoNegativacaoExpressaTarifa, 82},
        {toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, 83},
        {toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, 85},
        {toRetornoTarifaEmailCobrancaAtivaEletronica, 86},
        {toRetornoTarifaSMSCobrancaAtivaEletronica, 87},
        {toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, 88},
        {toRetornoTarifaMensalEmailCobrancaAtivaEletronica, 89},
        {toRetornoTarifaMensalSMSCobrancaAtivaEletronica, 90},
        {toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, 91},
        {toRetornoTarifaMensalCancelamentoNegativacaoExpressa, 92},
        {toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao, 93},
    };
    for (const auto& c : codigos)
        t.codigosDosTipos.push_back(c);
    return t;
}

} // namespace

// Declared outside the unnamed namespace because a function declared inside it would have internal
// linkage and need its definition here.
boleto::TabelaMotivos MotivosBS2();
// The bank's own part of the bar code. The widths 3, 10, 11 and 1 add up to the 25 positions
// declared as .tamanho in the description, and the printed number fills its 11 exactly. Changing
// one width requires moving the others so that the total stays 25.
constexpr LinhaLayout kTZEDiBancoBS2CampoLivre[] = {
    {1, 3, N, "Produto", "001"},
    {4, 13, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {14, 24, N, "Nosso número", [](const Contexto& c) { return nossoNumeroImpressoBS2(c.banco, c.t()); }},
    {25, 25, N, "Constante", "8"}};

// Returns a reference to one description shared by all callers, so none of them may delete it or
// expect a private copy. The rules inside are lambdas without captures: what varies, such as the
// layout version or the title, reaches them through their arguments.
const boleto::DescricaoBanco& TZEDiBancoBS2()
{
    // Built on the first call and kept until the program ends; C++ guarantees that concurrent
    // first calls initialise it once. The tables made by the functions above are therefore
    // assembled a single time.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoBS2"),
        .numero = 218,
        .digito = 6,
        .nome = QStringLiteral("Banco Bs2"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 8,
        .tamanhoMaximoNossoNum = 11,
        .codigosMoraAceitos = QStringLiteral("012"),
        .layoutVersaoArquivo = 1,
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoBS2CampoLivre)},
        .ocorrencias = ocorrenciasBS2(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarUsoEmpresa},
                                {8, toRemessaAlterarSeuNumero},
                                {9, toRemessaProtestar},
                                {10, toRemessaCancelarInstrucaoProtesto},
                                {11, toRemessaProtestoFinsFalimentares},
                                {18, toRemessaCancelarInstrucaoProtestoBaixa},
                                {30, toRemessaExcluirSacadorAvalista},
                                {31, toRemessaOutrasAlteracoes},
                                {34, toRemessaBaixaPorPagtoDiretoCedente},
                                {35, toRemessaCancelarInstrucao},
                                {37, toRemessaAlterarVencimentoSustarProtesto},
                                {38, toRemessaCedenteDiscordaSacado},
                                {47, toRemessaCedenteSolicitaDispensaJuros}}},
        .motivos = MotivosBS2(),
        .recusa240 = QStringLiteral("Não permitido para o layout deste banco."),
        .remessa400 = remessaBS2(),
        .retorno400 = retornoBS2(),
        .regras = {.CalcularDigitoVerificador =
                       [](TZEDiBancoClass& b, TZEDiTitulo& t) {
                           const DigitoCalculado d = CalcularDigito(RegraDigito{}, t.NossoNumero());
                           // Remainders 0 and 1 need their own case, because 11 minus them gives
                           // 11 or 10, two characters where the number and the free field have
                           // room for one. Versions 2 to 5 already use the newer detail record but
                           // still get "1" here.
                           if (d.resto <= 1)
                               return b.LayoutVersaoArquivo < 6 ? QStringLiteral("1") : QStringLiteral("0");
                           // Remainders from 2 to 10 give a single digit from 9 down to 1: a
                           // remainder of 4 gives "7". A remainder of 10 also gives "1", so before
                           // version 6 that digit can come from three remainders.
                           return QString::number(11 - d.resto);
                       },
                   .MontarCampoNossoNumero = nossoNumeroImpressoBS2,
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           // Agency and beneficiary's code are joined as stored, with no check
                           // digit or padding: "0001" and "1234567" give "0001/1234567".
                           return b.Cedente().Agencia() + QLatin1Char('/') + b.Cedente().CodigoCedente;
                       },
                   .GetLocalPagamento =
                       [](TZEDiBancoClass&) {
                           return QStringLiteral("Pagável em qualquer banco, mesmo após vencimento");
                       },
                   .TipoOcorrenciaToDescricao =
                       [](TZEDiBancoClass& b, TZEDiTipoOcorrencia tipo) {
                           // The type is first turned into its code and the text is chosen by that
                           // number, so a change in the occurrence table can change the
                           // description as well. A code that isn't a number counts as 0 and falls
                           // to the default.
                           switch (LerInteiro(b.TipoOcorrenciaToCod(tipo)).value_or(0)) {
                           case 2:
                               return QStringLiteral("02-Entrada Confirmada");
                           case 3:
                               return QStringLiteral("03-Entrada Rejeitada");
                           case 6:
                               return QStringLiteral("06-Liquidação Normal");
                           case 7:
                               return QStringLiteral("07-Baixa Simples");
                           // Codes without a text of their own give an empty string, not an error,
                           // so callers must be ready for a missing description.
                           default:
                               return QString();
                           }
                       },
                   // The day's files are counted from 00 to 99; a name of the day is never written over.
                   .CalcularNomeArquivoRemessa =
                       [](TZEDiBancoClass& b) {
                           const TZEDiBoleto& bol = b.Boleto();
                           // A name set by the caller wins and is returned without looking at the
                           // disk, so the daily count and its check for existing files don't apply
                           // to it.
                           if (!bol.NomeArqRemessa.isEmpty())
                               return bol.DirArqRemessa + QLatin1Char('/') + bol.NomeArqRemessa;
                           // The day comes from the boleto's own clock, Agora(), not from the
                           // system directly, so the name follows whatever moment that object
                           // works with.
                           const QString prefixo = QStringLiteral("BS2_REM_") +
                                                   bol.Agora().date().toString(QStringLiteral("ddMMyyyy")) +
                                                   QLatin1Char('_');
                           // Number 00 is tried here, and ProximoNomeLivre is called only when
                           // that file exists. Nothing is created at this point: while 00 is free,
                           // repeated calls give the same name until a file is saved under it.
                           const QString primeiro =
                               bol.DirArqRemessa + QLatin1Char('/') + prefixo + QStringLiteral("00.rem");
                           return QFileInfo::exists(primeiro) ? ProximoNomeLivre(bol.DirArqRemessa, prefixo,
                                                                                 2, QStringLiteral(".rem"))
                                                              : primeiro;
                       },
                   .LerRetorno240 =
                       [](TZEDiBancoClass&, const QStringList&) {
                           // Refuses a CNAB 240 return before looking at its lines, with the same
                           // wording as .recusa240, so the two messages should be changed
                           // together.
                           throw BoletoError(QStringLiteral("Não permitido para o layout deste banco."));
                       }}};
    return d;
}
