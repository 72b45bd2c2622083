/*
 * Describes bank 655 as data: position tables for the CNAB 400 remittance, readers for the return
 * file, occurrence codes, the free field and a few rules. TZEDiBancoVotorantim joins them in one
 * constant object, and the helpers in the unnamed namespace run while that object is built. What
 * they hand over are tables and functions; the functions run later, with the Contexto of the
 * record at hand. On the way out they read the title and the beneficiary, on the way in they fill
 * them. Positions count from 1 and include both ends.
 */
#include "boleto/banks/bancos.h"
#include "boleto/banks/numero_acrescido.h"
#include "boleto/banks/registros_comuns.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/boleto.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <tuple>

// Bank 655, Votorantim: módulo-11 nosso-número digit over the number ("1" for a remainder of 0,
// "0" for 1), a free field of the agreement, "500" and the number, and a CNAB 400 whose header
// carries the remittance number in three digits. CNAB 400 only.
namespace {

using namespace boleto;
using enum TipoCampo;

QString comandoVotorantim(const Contexto& c)
{
    // The comandos list in TZEDiBancoVotorantim pairs codes with types the other way round. It is
    // kept by hand and is not an exact inverse: toRemessaProrrogarVencimento is written as 06
    // here, while that list has toRemessaAlterarVencimento for both 6 and 8. Look at both places
    // when a code changes.
    switch (c.t().OcorrenciaOriginal.Tipo) {
    case toRemessaBaixar:
        return QStringLiteral("02");
    case toRemessaConcederAbatimento:
        return QStringLiteral("04");
    case toRemessaAlterarVencimento:
        return QStringLiteral("08");
    case toRemessaSustarProtesto:
        return QStringLiteral("18");
    case toRemessaNaoProtestar:
        return QStringLiteral("10");
    case toRemessaAlterarNumeroDiasProtesto:
        return QStringLiteral("11");
    case toRemessaProtestarUrgente:
        return QStringLiteral("36");
    case toRemessaRegistrarDireta:
        return QStringLiteral("48");
    case toRemessaAlteracaoQuantidadeParcelas:
        return QStringLiteral("15");
    case toRemessaAlteracaoValorNominal:
        return QStringLiteral("07");
    case toRemessaNaoBaixarAutomaticamente:
        return QStringLiteral("09");
    case toRemessaAlteracaoPercentualParaMinimo:
        return QStringLiteral("12");
    case toRemessaAlteracaoPercentualParaMaximo:
        return QStringLiteral("13");
    case toRemessaAlteracaoPercentualParaMinimoMaximo:
        return QStringLiteral("14");
    case toRemessaProrrogarVencimento:
        return QStringLiteral("06");
    default:
        return QStringLiteral("01");
    }
}

// The rows cover positions 1 to 400 with no gap or overlap, so widening one field means moving its
// neighbours. A fixed text has to fit its range: "01REMESSA01" fills the eleven positions 1 to 11
// exactly. A source has one of two shapes, one that returns the text and one that appends it to
// saida. The sequence is a constant because the header is the first record. Being constexpr, the
// table takes only what is known at compile time, hence lambdas without captures.
constexpr LinhaLayout kRemessaVotorantimCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    LinhaLayout::Brancos(27, 46),
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 99, A, "Nome do banco", "BANCO VOTORANTIM S/A"},
    {100, 105, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(106, 389),
    {390, 391, A, "Identificação", "CL"},
    {392, 394, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    {395, 400, N, "Sequencial", "000001"}};

// Covers 1 to 400 without a gap, like the header. Two values go out twice, so a change of source
// has to reach both rows: the due date at 88 and at 369, and NumeroDocumento at 38 in 25 positions
// and at 78 in 10.
constexpr LinhaLayout kRemessaVotorantimDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    {2, 3, N, "Tipo de inscrição do cedente",
     [](const Contexto& c) {
         // Whatever is not pFisica counts as a company here and goes as "02". The payer's row at
         // 196 works differently: it passes through comum::TipoPessoa with a "03" of its own.
         return c.cedente.TipoInscricao() == pFisica ? QStringLiteral("01") : QStringLiteral("02");
     }},
    {4, 17, N, "CNPJ/CPF do cedente", fonte::DocumentoCedenteAcrescido},
    LinhaLayout::Zeros(18, 19),
    {20, 29, N, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
    LinhaLayout::Brancos(30, 37),
    {38, 62, Ar, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {63, 72, N, "Nosso número", [](const Contexto& c) { return c.t().NossoNumero(); }},
    {73, 75, N, "Carteira", [](const Contexto& c) { return c.t().Carteira(); }},
    {76, 77, N, "Código de ocorrência", comandoVotorantim},
    {78, 87, N, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {88, 93, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {94, 106, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    {107, 109, N, "Banco cobrador", fonte::NumeroBancoAcrescido},
    {110, 114, N, "Agência", [](const Contexto& c) { return Ultimos(c.cedente.Agencia(), 5); }},
    {115, 116, N, "Espécie do título",
     [](const Contexto& c) {
         // Trimmed first because the comparison is exact, and case counts: " DS " gives "08", but
         // "ds" gives "01". Kinds other than DS and CC share "01", which the return reader takes
         // as "DM".
         const QString e = c.t().EspecieDoc.trimmed();
         return e == QLatin1String("DS")   ? QStringLiteral("08")
                : e == QLatin1String("CC") ? QStringLiteral("31")
                                           : QStringLiteral("01");
     }},
    {117, 117, A, "Aceite", [](const Contexto& c) { return c.banco.DefineAceite(c.t()); }},
    {118, 123, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {124, 125, N, "Instrução 1", [](const Contexto& c) { return c.t().Instrucao1.trimmed(); }},
    {126, 127, N, "Instrução 2", [](const Contexto& c) { return c.t().Instrucao2.trimmed(); }},
    LinhaLayout::Brancos(128, 137),
    {138, 150, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {151, 156, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDesconto); }},
    {157, 169, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {170, 182, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {183, 195, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {196, 197, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return comum::TipoPessoa(c.t().Sacado.Pessoa, "03"); }},
    {198, 211, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {212, 251, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {252, 288, A, "Endereço do sacado",
     [](const Contexto& c) {
         // Street and number share the 37 positions from 252 to 288, joined by one space: "Rua A"
         // and "10" give "Rua A 10". Trimming the street keeps stored blanks at its end from
         // pushing the number to the right. Complemento is not part of this record.
         return c.t().Sacado.Logradouro.trimmed() + QLatin1Char(' ') + c.t().Sacado.Numero.trimmed();
     }},
    LinhaLayout::Brancos(289, 291),
    {292, 303, A, "Bairro do sacado", [](const Contexto& c) { return c.t().Sacado.Bairro; }},
    {304, 311, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {312, 326, A, "Cidade do sacado", [](const Contexto& c) { return c.t().Sacado.Cidade; }},
    {327, 328, A, "UF do sacado", [](const Contexto& c) { return c.t().Sacado.UF; }},
    {329, 368, A, "Sacador/avalista",
     [](const Contexto& c) { return c.t().Sacado.SacadoAvalista.NomeAvalista; }},
    {369, 374, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {375, 376, N, "Dias para protesto",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().DiasDeProtesto); }},
    {377, 377, N, "Zero", "0"},
    LinhaLayout::Brancos(378, 394),
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Joins the two position tables with the trailer of the shared CNAB 400 base, so a change to that
// trailer reaches this bank too. Runs once, while the bank's description is built.
Remessa400 remessaVotorantim()
{
    // maiusculas matters for texts that come from data, such as the beneficiary's name; the
    // literals of the header table are in capitals already.
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaVotorantimCabecalho)};
    // The detail goes as it is built: the bank takes its texts in the case they were typed.
    LayoutRegistro detalhe{.nome = QStringLiteral("Detalhe"), .campos = Campos(kRemessaVotorantimDetalhe)};
    // detalhe takes a list of layouts. With a single element there is one kind of detail record,
    // and everything about a title has to fit in its 400 positions.
    return Remessa400{
        .cabecalho = cabecalho, .detalhe = {detalhe}, .trailer = padrao::Remessa400Base().trailer};
}

// Takes the date, the file number and the beneficiary's code from the header line, and the
// beneficiary's document from the line after it. With LeCedenteRetorno set, the file overwrites
// the configured beneficiary; without it, the file has to belong to that beneficiary, or a
// BoletoError ends the reading.
void cabecalhoRetornoVotorantim(Contexto& c, const QStringList& linhas)
{
    TZEDiBoleto& b = c.boleto;
    // at(0) needs a list with at least one line, which is up to the caller. value(1) on the next
    // line is the tolerant form: for a list holding the header alone it gives an empty text
    // instead of going out of range.
    const QString& h = linhas.at(0);
    const QString l2 = linhas.value(1);
    // ddMMyy carries only two digits of the year, so the current year is passed along with the
    // text.
    b.DataArquivo = LerData(Trecho(h, 100, 105), QStringLiteral("ddMMyy"), c.agora.date().year());
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 395, 400)).value_or(0));
    const QString codigo = Trecho(h, 27, 36).trimmed();
    b.NomearBeneficiarioRetorno(QString(), codigo, true);
    // codigo comes from ten positions, 27 to 36, so the configured code is filled to ten digits
    // before the two are compared as text: "12345" becomes "0000012345". Compared raw, a code
    // stored without its leading zeros would be refused.
    if (!b.LeCedenteRetorno && codigo != PadEsquerda(c.cedente.CodigoCedente, 10, QLatin1Char('0')))
        throw BoletoError(QStringLiteral("Código do Cedente do arquivo inválido ") + codigo);
    if (b.LeCedenteRetorno) {
        // The second line has the beneficiary where the remittance detail has it: type at 2 and 3,
        // document at 4 to 17. Only the number 1 means a person; any other number, or a text that
        // cannot be read as one and so counts as 0, gives pJuridica.
        c.cedente.SetTipoInscricao(LerInteiro(Trecho(l2, 2, 3)).value_or(0) == 1 ? pFisica : pJuridica);
        c.cedente.SetCNPJCPFDoRetorno(Trecho(l2, 4, 17));
        c.cedente.CodigoCedente = codigo;
    }
}

// Makes a reader for the date member that campo points to, so one function can serve any QDate
// member of the title. A value starting with "00" has no day and leaves the member as it was:
// "000000" changes nothing, while "050325" is parsed as 5 March.
Leitura dataVotorantim(QDate TZEDiTitulo::*campo)
{
    // campo is captured by value because the reader outlives this call; a reference to the
    // parameter would dangle by the time a line is read.
    return [campo](Contexto& c, TZEDiTitulo& t, const QString& v) {
        if (!v.startsWith(QLatin1String("00")))
            t.*campo = LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year());
    };
}

// Positions here are not those of the remittance: the title's value leaves at 94 to 106 and comes
// back at 153 to 165. Each row names a range and the reader that stores its text in the title;
// ranges that no row names are ignored.
Retorno400 retornoVotorantim()
{
    return Retorno400{
        .lerCabecalho = cabecalhoRetornoVotorantim,
        .detalhe = {
            {38, 62, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
            {63, 72, QStringLiteral("Nosso número"), ler::NossoNumero()},
            {101, 102, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
            {99, 100, QStringLiteral("Carteira"), ler::Carteira()},
            {111, 116, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyy"))},
            {1, 400, QStringLiteral("Motivos"),
             [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                 // The row spans 1 to 400, so linha is the whole record and positions count from
                 // its start. The reader needs that because it looks at two distant places, the
                 // occurrence at 101 and the reasons from 367 on.
                 const QString codigo = Trecho(linha, 101, 102);
                 // Reasons are taken only for 03 and 16, the rejected entry and the rejected
                 // instruction of ocorrenciasVotorantim. Under other codes the reason positions
                 // stay unread.
                 if (codigo != QLatin1String("03") && codigo != QLatin1String("16"))
                     return;
                 // Reads four pairs: 367-368, 369-370, 371-372 and 373-374. "00" marks an unused
                 // pair, and the loop goes on past it, so a reason behind an empty pair is still
                 // found: "00450000" yields just 45.
                 for (int pos = 367; pos <= 373; pos += 2) {
                     const QString motivo = Trecho(linha, pos, pos + 1);
                     if (motivo == QLatin1String("00"))
                         continue;
                     // Code and description are added together, which keeps the two lists in step.
                     // The description is looked up by OcorrenciaOriginal.Tipo, so the title's
                     // occurrence must be set before this reader runs.
                     t.MotivoRejeicaoComando << motivo;
                     t.DescricaoMotivoRejeicaoComando << c.banco.CodMotivoRejeicaoToDescricao(
                         t.OcorrenciaOriginal.Tipo, int(LerInteiro(motivo).value_or(0)));
                 }
             }},
            {117, 126, QStringLiteral("Número do documento"), ler::Texto(&TZEDiTitulo::NumeroDocumento)},
            {147, 152, QStringLiteral("Vencimento"),
             [](Contexto& c, TZEDiTitulo& t, const QString& v) {
                 // Follows the rule of dataVotorantim for a day of 00, but is written out because
                 // the due date goes through SetVencimento, and a pointer to a data member cannot
                 // call a setter.
                 if (!v.startsWith(QLatin1String("00")))
                     t.SetVencimento(LerData(v, QStringLiteral("ddMMyy"), c.agora.date().year()));
             }},
            {153, 165, QStringLiteral("Valor do título"), ler::ValorDocumento()},
            {174, 175, QStringLiteral("Espécie"),
             [](Contexto&, TZEDiTitulo& t, const QString& v) {
                 // Counterpart of the remittance's row at 115: 1, 8 and 31 come back as DM, DS and
                 // CC. Switching on the number frees the cases from leading zeros. An unknown
                 // number, or a text that is no number and so counts as -1, keeps the characters
                 // of the file.
                 switch (LerInteiro(v).value_or(-1)) {
                 case 1:
                     t.EspecieDoc = QStringLiteral("DM");
                     break;
                 case 8:
                     t.EspecieDoc = QStringLiteral("DS");
                     break;
                 case 31:
                     t.EspecieDoc = QStringLiteral("CC");
                     break;
                 default:
                     t.EspecieDoc = v;
                 }
             }},
            {176, 188, QStringLiteral("Despesa de cobrança"), ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
            {189, 201, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {215, 227, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {228, 240, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {241, 253, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {254, 266, QStringLiteral("Valor pago"), ler::Valor(&TZEDiTitulo::ValorPago)},
            {267, 279, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {280, 292, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {296, 301, QStringLiteral("Data do crédito"), dataVotorantim(&TZEDiTitulo::DataCredito)}}};
}

// Fills two tables: linhas leads from a code of the return file to a type and a text,
// codigosDosTipos from a type back to a code. Neither is derived from the other, so a new
// occurrence needs a row in both.
TabelaOcorrencias ocorrenciasVotorantim()
{
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    const std::tuple<int, TZEDiTipoOcorrencia, const char*> linhas[] = {
        {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
        {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
        {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
        {7, toRetornoLiquidadoParcialmente, "07-LIQUIDAÇÃO PARCIAL"},
        {8, toRetornoLiquidadoEmCartorio, "08-LIQUIDAÇÃO EM CARTÓRIO"},
        {9, toRetornoBaixaAutomatica, "09-BAIXA SIMPLES"},
        {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
        {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
        {16, toRetornoInstrucaoRejeitada, "16-INSTRUÇÕES REJEITADAS"},
        {18, toRetornoConfirmacaoAlteracaoDiasBaixaAutomatica,
         "18-CONFIRMAÇÃO DA INSTRUÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {24, toRetornoConfirmacaoAlteracaoDiasBaixaAutomatica,
         "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {19, toRetornoConfirmacaoInstrucaoProtesto, "19-CONFIRMAÇÃO DA INSTRUÇÃO DE PROTESTO"},
        {20, toRetornoConfirmacaoInstrucaoSustacaoProtesto,
         "20-CONFIRMAÇÃO DA INSTRUÇÃO DE SUSTAÇÃO DE PROTESTO"},
        {21, toRetornoConfirmacaoInstrucaoNaoProtestar, "21-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO PROTESTAR"},
        {22, toRetornoConfirmacaoInstrucaoNaoBaixarAutomaticamente,
         "22-CONFIRMAÇÃO DA INSTRUÇÃO DE NÃO BAIXAR AUTOMATICAMENTE"},
        {23, toRetornoEncaminhadoACartorio, "23-PROTESTO ENVIADO A CARTÓRIO"},
        {25, toRetornoConfirmacaoCancelamentoBaixaAutomatica,
         "25-CONFIRMAÇÃO DE CANCELAMENTO DE BAIXA AUTOMATICA"},
        {26, toRetornoConfirmacaoAlteracaoValorNominal, "26-CONFIRMAÇÃO DE ALTERAÇÃO DO VALOR NOMINAL"},
        {27, toRetornoConfirmacaoDeAlteracaoDoValorMinimopercentual,
         "27-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MINIMO"},
        {28, toRetornoConfirmacaoDeAlteracaoDoValorMaximopercentual,
         "28-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MAXIMO"},
        {29, toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo,
         "29-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÍNIMO E MAXIMO"},
        {32, toRetornoBaixaPorProtesto, "32-BAIXA POR TER SIDO PROTESTADO"},
        {33, toRetornoConfirmacaoProtesto, "33-CONFIRMAÇÃO DE PROTESTO"},
        {34, toRetornoConfirmacaoSustacao, "34-CONFIRMAÇÃO DE SUSTAÇÃO"},
        {35, toRetornoProtestoSustadoJudicialmente, "35-PROTESTO SUSTADO JUDICIALMENTE"},
        {47, toRetornoTransferenciaCarteira, "47-TRANSFERÊNCIA DE CARTEIRA"},
        {48, toRetornoAlteracaoPercentualMinimoMaximo, "48-ALTERAÇÃO DE PERCENTUAL MÍNIMO/ MÁXIMO"},
        {49, toRetornoAlteracaoPercentualMinimo, "49-ALTERAÇÃO DE PERCENTUAL MÍNIMO"},
        {50, toRetornoAlteracaoPercentualMaximo, "50-ALTERAÇÃO DE PERCENTUAL MÁXIMO"},
        {51, toRetornoAlteracaoQuantidadeParcela, "51-ALTERAÇÃO DA QUANTIDADE DE PARCELAS"},
    };
    // The texts are plain bytes in the array, and fromUtf8 is what keeps their accents: read as
    // Latin-1, the two bytes of "Ç" would become two wrong characters.
    for (const auto& [codigo, tipo, texto] : linhas)
        t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    // Codes 18 and 24 read as one type, written back as 24; code 18 is the type that confirms the
    // instruction.
    t.codigosDosTipos = {
        {toRetornoRegistroConfirmado, 2},
        {toRetornoRegistroRecusado, 3},
        {toRetornoLiquidado, 6},
        {toRetornoLiquidadoParcialmente, 7},
        {toRetornoLiquidadoEmCartorio, 8},
        {toRetornoBaixaAutomatica, 9},
        {toRetornoAbatimentoConcedido, 12},
        {toRetornoVencimentoAlterado, 14},
        {toRetornoInstrucaoRejeitada, 16},
        {toRetornoConfirmacaoAlteracaoDiasBaixaAutomatica, 24},
        {toRetornoConfirmacaoInstrucaoProtesto, 19},
        {toRetornoConfirmacaoInstrucaoSustacaoProtesto, 20},
        {toRetornoConfirmacaoInstrucaoNaoProtestar, 21},
        {toRetornoConfirmacaoInstrucaoNaoBaixarAutomaticamente, 22},
        {toRetornoEncaminhadoACartorio, 23},
        {toRetornoConfirmacaoCancelamentoBaixaAutomatica, 25},
        {toRetornoConfirmacaoAlteracaoValorNominal, 26},
        {toRetornoConfirmacaoDeAlteracaoDoValorMinimopercentual, 27},
        {toRetornoConfirmacaoDeAlteracaoDoValorMaximopercentual, 28},
        {toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo, 29},
        {toRetornoBaixaPorProtesto, 32},
        {toRetornoConfirmacaoProtesto, 33},
        {toRetornoConfirmacaoSustacao, 34},
        {toRetornoProtestoSustadoJudicialmente, 35},
        {toRetornoTransferenciaCarteira, 47},
        {toRetornoAlteracaoPercentualMinimoMaximo, 48},
        {toRetornoAlteracaoPercentualMinimo, 49},
        {toRetornoAlteracaoPercentualMaximo, 50},
        {toRetornoAlteracaoQuantidadeParcela, 51},
        {toRetornoConfirmacaoInstrucaoAlteracaoDiasBaixaAutomatica, 18},
    };
    return t;
}

} // namespace

// Stands outside the unnamed namespace to keep external linkage; moved inside, the same line would
// declare a different function, local to this source.
boleto::TabelaMotivos MotivosVotorantim();
// The ranges add up to 10 + 3 + 10 + 2 = 25, the tamanho given to this layout below. The number
// contributes its last nine digits to a range of ten, so one position there is fill. LinhaLayout
// and N are found without a prefix because the using lines of the unnamed namespace above reach
// the rest of the source.
constexpr LinhaLayout kTZEDiBancoVotorantimCampoLivre[] = {
    {1, 10, N, "Convênio", [](const Contexto& c) { return c.cedente.Convenio; }},
    {11, 13, N, "Constante", "500"},
    {14, 23, N, "Nosso número", [](const Contexto& c) { return Ultimos(c.t().NossoNumero(), 9); }},
    LinhaLayout::Zeros(24, 25)};

// Hands out one shared description; callers get a const reference and cannot change it for each
// other.
const boleto::DescricaoBanco& TZEDiBancoVotorantim()
{
    // Built on the first call, by a single thread even if several arrive together, and kept until
    // the program ends, so references to it stay valid. The helpers above run just that once.
    // Designated initializers must follow the order in which DescricaoBanco declares its members;
    // swapping two entries breaks the build.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoVotorantim"),
        .numero = 655,
        .digito = 6,
        .nome = QStringLiteral("Banco Votorantim"),
        .tamanhoAgencia = 5,
        .tamanhoCarteira = 3,
        .tamanhoConta = 10,
        .tamanhoMaximoNossoNum = 10,
        .layoutVersaoArquivo = 87,
        .layoutVersaoLote = 45,
        .digitoNossoNumero = RegraDigito{.substituicoes = {{0, "1"}, {1, "0"}}},
        .campoLivre = LayoutRegistro{.nome = QStringLiteral("Campo livre"),
                                     .tamanho = 25,
                                     .campos = Campos(kTZEDiBancoVotorantimCampoLivre)},
        .ocorrencias = ocorrenciasVotorantim(),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {4, toRemessaConcederAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {8, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarExclusivoCliente},
                                {9, toRemessaCancelarInstrucaoProtestoBaixa},
                                {18, toRemessaCancelarInstrucaoProtestoBaixa},
                                {10, toRemessaNaoProtestar},
                                {11, toRemessaAlterarNumeroDiasBaixa},
                                {12, toRemessaAlterarValorMinimo},
                                {13, toRemessaAlterarValorMaximo},
                                {14, toRemessaAlterarValorMinimoMaximo},
                                {15, toRemessaAlteracaoQuantidadeParcelas},
                                {36, toRemessaProtestarUrgente},
                                {48, toRemessaRegistrarDireta}}},
        .motivos = MotivosVotorantim(),
        .recusa240 = QStringLiteral("CNAB 240 não implementado."),
        .remessa400 = remessaVotorantim(),
        .retorno400 = retornoVotorantim(),
        .regras = {.FormatarNossoNumero = [](TZEDiBancoClass&, TZEDiTitulo& t) { return t.NossoNumero(); },
                   .MontarCampoNossoNumero =
                       [](TZEDiBancoClass&, TZEDiTitulo& t) {
                           // Ultimos keeps the last nine characters and PadEsquerda fills up a
                           // shorter number: "0000012345" and "12345" both give "000012345". The
                           // free field takes the same nine digits, so the two have to change
                           // together.
                           return PadEsquerda(Ultimos(t.NossoNumero(), 9), 9, QLatin1Char('0'));
                       },
                   .MontarCampoCodigoCedente =
                       [](TZEDiBancoClass& b, TZEDiTitulo&) {
                           const TZEDiCedente& c = b.Cedente();
                           // Branch 12, account 3456 and digit 7 give "00012 / 000034567": five
                           // digits, the separator, eight digits, then the check digit with
                           // nothing in between. An empty ContaDigito shows as 0.
                           return PadEsquerda(Ultimos(c.Agencia(), 5), 5, QLatin1Char('0')) +
                                  QStringLiteral(" / ") + PadEsquerda(c.Conta(), 8, QLatin1Char('0')) +
                                  PadEsquerda(c.ContaDigito, 1, QLatin1Char('0'));
                       },
                   .LerRetorno240 =
                       [](TZEDiBancoClass&, const QStringList&) {
                           // Refuses a CNAB 240 return file with the same text that recusa240
                           // holds, so a new wording belongs in both places.
                           throw BoletoError(QStringLiteral("CNAB 240 não implementado."));
                       }}};
    return d;
}
