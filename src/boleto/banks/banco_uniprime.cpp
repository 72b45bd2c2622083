/*
 * Assembles one constant description from which the engine writes and reads this bank's files. For
 * a shipment, the CNAB 400 tables pair each range of positions with a small function that takes
 * the value from the context; the detail and the message record share the functions for wallet,
 * branch, account and title number, so both records identify the title alike. For a return, the
 * CNAB 240 header is read first and may fill in the beneficiary, then segment T and the segments
 * after it fill the fields of a title. The tables hold no state of their own: what changes lives
 * in the context, the title and the slip component passed in.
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
#include <tuple>

// Bank 099, Uniprime: módulo-11 nosso-número digit over wallet and number (weights up to 7, "P"
// for a remainder of 1), a free field of branch, wallet, number and account, a CNAB 400 with a
// message record, the common CNAB 400 return with motives read as numbers, and a CNAB 240 return.
// Its occurrence codes are one table shared by both layouts and one of each layout's own.
namespace {

using namespace boleto;
using enum TipoCampo;

using LinhaOcorrenciaUniprime = std::tuple<int, TZEDiTipoOcorrencia, const char*>;

// Codes that mean the same in both layouts. None of them appears in the two tables below, so
// adding a code here requires checking that neither layout gives it a meaning of its own.
const LinhaOcorrenciaUniprime kComunsUniprime[] = {
    {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {6, toRetornoLiquidado, "06-Liquidação Normal"},
    {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {73, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
};
// Codes of the CNAB 240 return alone. Seven of them (15, 24, 25, 27, 33, 34 and 40) also exist in
// the CNAB 400 table with another meaning: 24 here is a title withdrawn from the registry office,
// there an entry rejected for its CEP. Such codes can't move to the shared table.
const LinhaOcorrenciaUniprime k240Uniprime[] = {
    {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {5, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {7, toRetornoRecebimentoInstrucaoConcederDesconto,
     "07-Confirmação do Recebimento da Instrução de Desconto"},
    {8, toRetornoRecebimentoInstrucaoCancelarDesconto,
     "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {15, toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {24, toRetornoCustasCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada"},
    {27, toRetornoAlteracaoUsoCedente, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {33, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {34, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {36, toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {37, toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {38, toRetornoAlterarPrazoLimiteRecebimento,
     "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {39, toRetornoDispensarPrazoLimiteRecebimento,
     "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {40, toRetornoAlteracaoSeuNumero,
     "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {41, toRetornoAcertoControleParticipante,
     "41-Confirmação da Alteração do Número Controle do Participante"},
    {42, toRetornoDadosAlterados, "42-Confirmação da Alteração dos Dados do Pagador"},
    {43, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {44, toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {45, toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {46, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {47, toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {48, toRemessaTransferenciaCarteira,
     "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {49, toRetornoCobrancaContratual, "49-Alteração de Contrato de Cobrança"},
    {50, toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {51, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {52, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {53, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {54, toRetornoBaixaTituloNegativadoSemProtesto,
     "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
};
// Codes of the CNAB 400 return alone. The text repeats the code in front, so a changed number has
// to be changed in both places of the line.
const LinhaOcorrenciaUniprime k400Uniprime[] = {
    {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {25, toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {32, toRetornoInstrucaoRejeitada, "32-Instrução Rejeitada"},
    {33, toRetornoAlteracaoUsoCedente, "33-Confirmação Pedido Alteração Outros Dados"},
    {34, toRetornoCustasCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {40, toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {55, toRetornoSustadoJudicial, "55-Sustado Judicial"},
    {68, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {69, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {74, toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
};

// The layout's own codes first, then the shared ones: a code or a type is found in that order.
template <size_t N> TabelaOcorrencias ocorrenciasUniprime(const LinhaOcorrenciaUniprime (&proprias)[N])
{
    // Fallbacks for a lookup that finds no line: an unknown code is taken as "other occurrences",
    // and an unknown type is given as code "02".
    TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias, .codigoPadrao = QStringLiteral("02")};
    // The texts are UTF-8 literals with accents, so they are converted explicitly as UTF-8.
    for (const auto& [codigo, tipo, texto] : proprias)
        t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    // No code is in both lists, so the order matters only when looking up by type. In CNAB 240 the
    // type for holding back a protest stands under 46 and, here, under 20; with the own lines
    // first, that type gives 46.
    for (const auto& [codigo, tipo, texto] : kComunsUniprime)
        t.linhas.push_back({codigo, tipo, QString::fromUtf8(texto)});
    return t;
}

// The nosso número of the records: zeros and digit 0 while the bank is to number the title.
bool bancoNumeraUniprime(const Contexto& c)
{
    // Both conditions are needed. A title that already has a number keeps it even when the bank
    // issues the slip, and a number made only of zeros, such as "00000000000", counts as not yet
    // given.
    return c.cedente.ResponEmissao == tbBancoEmite && NumeroDosDigitos(c.t().NossoNumero()) == 0;
}

// Fills the eleven places of the number in the detail (71 to 81) and in the message record (383 to
// 393). It has to agree with digitoUniprime, which asks the same question through
// bancoNumeraUniprime.
void nossoNumeroUniprime(const Contexto& c, QString& saida)
{
    if (bancoNumeraUniprime(c))
        saida += QLatin1String("00000000000");
    else
        saida += c.t().NossoNumero();
}

// Gives the digit that goes beside nossoNumeroUniprime in both records. The fields that take it
// are alphanumeric because the digit can be "P".
QString digitoUniprime(const Contexto& c)
{
    // The second test covers an empty number when the bank is not the one to number the title:
    // there is nothing to calculate over, so the digit is "0" as well.
    if (bancoNumeraUniprime(c) || c.t().NossoNumero().isEmpty())
        return QStringLiteral("0");
    return c.banco.CalcularDigitoVerificador(c.t());
}

// Read in two places, the occurrence field (109 to 110) and the choice of instructions below, so
// the instructions follow the same command the record carries.
QString comandoUniprime(const Contexto& c)
{
    return c.banco.TipoOcorrenciaToCodRemessa(c.t().OcorrenciaOriginal.Tipo);
}

// An instruction code trimmed and filled with zeros on the left to two, or its first two.
void acrescentarInstrucaoUniprime(QString& saida, const QString& instrucao)
{
    // A view avoids copying the text; it stays valid because the instruction outlives this call.
    // Trimming comes before the cut, so " 123" gives "12" and not " 1".
    const QStringView codigo = QStringView(instrucao).trimmed().left(2);
    // Adds two zeros for an empty instruction and one for a single character, so "6" becomes "06".
    // Every call thus adds exactly two characters, which the four-place instruction field counts
    // on.
    if (codigo.size() < 2)
        std::fill_n(AbrirNoFim(saida, 2 - codigo.size()), 2 - codigo.size(), QLatin1Char('0'));
    saida += codigo;
}

// Fills positions 157 to 160 from the first case that applies: protest days, then the command for
// changing other data, then the title's own two instructions.
void instrucoesUniprime(const Contexto& c, QString& saida)
{
    const TZEDiTitulo& t = c.t();
    // A nonzero count of days between due date and protest date wins over everything else. Protest
    // five days after the due date is written as "0605": the instruction "06" and the days in two
    // places. A count of zero falls through to the next cases.
    if (const qint64 dias = comum::DiasAposVencimento(t, t.DataProtesto())) {
        saida += QLatin1String("06");
        AcrescentarZerosEsquerda(saida, dias, 2);
        return;
    }
    // 31 is the command the table below gives to toRemessaAlterarOutrosDados. The title's own
    // instructions are then not sent, and the field is filled with nines.
    if (comandoUniprime(c) == QLatin1String("31")) {
        saida += QLatin1String("9999");
        return;
    }
    // Two codes of two characters each fill the field: "6" and an empty second instruction give
    // "0600".
    acrescentarInstrucaoUniprime(saida, t.Instrucao1);
    acrescentarInstrucaoUniprime(saida, t.Instrucao2);
}

// Shared by the detail (22 to 24) and the message record (367 to 369), so the wallet is the same
// in both.
constexpr auto carteiraUniprime = [](const Contexto& c, QString& saida) {
    // Reading it as a number drops leading zeros, which the field's width restores: "09" becomes 9
    // and takes three places as 009. A wallet that is not a number is written as zero.
    AcrescentarNumero(saida, LerInteiro(c.t().Carteira().trimmed()).value_or(0));
};

// Five places in both records, one more than the four digits of the bank's branch, so branch 1234
// is written as 01234. Only digits are taken from the typed text.
constexpr auto agenciaUniprime = [](const Contexto& c, QString& saida) {
    AcrescentarNumero(saida, NumeroDosDigitos(c.cedente.Agencia()));
};

// The account goes without its digit, which has a field of its own in the detail. Seven places
// match the tamanhoConta of the description.
constexpr auto contaUniprime = [](const Contexto& c, QString& saida) {
    AcrescentarNumero(saida, NumeroDosDigitos(c.cedente.Conta()));
};

// The file's first record, hence the constant sequence "000001". The sequence fields of the detail
// come from the running count instead. The file's own number is in 111 to 117 and its writing date
// in 95 to 100.
constexpr LinhaLayout kRemessaUniprimeCabecalho[] = {
    {1, 11, A, "Literal remessa", "01REMESSA01"},
    {12, 26, A, "Literal serviço", "COBRANCA"},
    {27, 46, N, "Código do cedente", [](const Contexto& c) { return c.cedente.CodigoCedente; }},
    {47, 76, A, "Nome do cedente", [](const Contexto& c) { return c.cedente.Nome; }},
    {77, 79, N, "Número do banco", fonte::NumeroBancoAcrescido},
    {80, 94, A, "Nome do banco", "UNIPRIME"},
    {95, 100, N, "Data de gravação",
     [](const Contexto& c) { return fonte::Hoje(c, QStringLiteral("ddMMyy")); }},
    LinhaLayout::Brancos(101, 108),
    {109, 110, A, "Identificação do sistema", "MX"},
    {111, 117, N, "Número da remessa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.numeroRemessa); }},
    LinhaLayout::Brancos(118, 394),
    {395, 400, N, "Sequencial", "000001"}};

// One record per title, covering positions 1 to 400 with no gap or overlap. The order of the lines
// is the order of the positions, so a new field has to replace part of a run of blanks or zeros.
constexpr LinhaLayout kRemessaUniprimeDetalhe[] = {
    {1, 1, N, "Código do registro", "1"},
    LinhaLayout::Brancos(2, 20),
    {21, 21, N, "Zero", "0"},
    {22, 24, N, "Carteira", carteiraUniprime},
    {25, 29, N, "Agência", agenciaUniprime},
    {30, 36, N, "Conta", contaUniprime},
    {37, 37, A, "Dígito da conta", [](const Contexto& c) { return c.cedente.ContaDigito; }},
    {38, 62, A, "Uso da empresa", [](const Contexto& c) { return c.t().SeuNumero; }},
    LinhaLayout::Zeros(63, 65),
    {66, 66, N, "Código da multa",
     [](const Contexto& c) {
         // The fine code is "2" only for a positive percentage. The next field writes the
         // percentage in hundredths, so 2% is 200 in four places.
         return c.t().PercentualMulta.positivo() ? QStringLiteral("2") : QStringLiteral("0");
     }},
    {67, 70, N, "Multa",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().PercentualMulta.emCasas(2)); }},
    {71, 81, N, "Nosso número", nossoNumeroUniprime},
    {82, 82, A, "Dígito do nosso número", digitoUniprime},
    // A further amount of the title the system does not keep.
    {83, 92, N, "Valor complementar",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorComplementar); }},
    // Who issues this title's slip, as the title holds it (the beneficiary's default when it was made).
    {93, 93, N, "Emissão do boleto", [](const Contexto& c) { return c.banco.DefineTipoDocumento(c.t()); }},
    LinhaLayout::Brancos(94, 105),
    {106, 106, N, "Rateio", "2"},
    LinhaLayout::Brancos(107, 108),
    {109, 110, N, "Código de ocorrência", comandoUniprime},
    {111, 120, A, "Número do documento", [](const Contexto& c) { return c.t().NumeroDocumento; }},
    {121, 126, N, "Vencimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().Vencimento()); }},
    {127, 139, N, "Valor do título",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDocumento()); }},
    LinhaLayout::Zeros(140, 147),
    {148, 149, A, "Espécie do título", [](const Contexto& c) { return c.banco.DefineEspecieDoc(c.t()); }},
    {150, 150, A, "Aceite", "N"},
    {151, 156, N, "Data de emissão",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarDataCurta(saida, c.t().DataDocumento); }},
    {157, 160, N, "Instruções", instrucoesUniprime},
    {161, 173, N, "Juros",
     [](const Contexto& c, QString& saida) { AcrescentarNumero(saida, c.t().ValorMoraJuros.emCasas(2)); }},
    {174, 179, N, "Data do desconto",
     [](const Contexto& c, QString& saida) { comum::AcrescentarDataDesde2000(saida, c.t().DataDesconto); }},
    {180, 192, N, "Valor do desconto",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorDesconto); }},
    {193, 205, N, "Valor do IOF",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorIOF); }},
    {206, 218, N, "Valor do abatimento",
     [](const Contexto& c, QString& saida) { fonte::AcrescentarCentavos(saida, c.t().ValorAbatimento); }},
    {219, 220, N, "Tipo de inscrição do sacado",
     [](const Contexto& c) { return comum::TipoPessoa(c.t().Sacado.Pessoa, "99"); }},
    {221, 234, N, "CNPJ/CPF do sacado", fonte::DocumentoSacadoAcrescido},
    {235, 274, A, "Nome do sacado", [](const Contexto& c) { return c.t().Sacado.NomeSacado; }},
    {275, 314, A, "Endereço do sacado",
     [](const Contexto& c, QString& saida) {
         // Street, number, district, town and state, each after one blank (none before the first).
         const TZEDiSacado& s = c.t().Sacado;
         // "Rua A", "10", "Centro", "Curitiba" and "PR" give "Rua A 10 Centro Curitiba PR". The
         // field has forty places for all five parts.
         saida += s.Logradouro;
         // The blank is added before every part even if that part is empty, so a missing number
         // leaves two blanks in a row. Pointers are used in the list so that the texts are not
         // copied.
         for (const QString* parte : {&s.Numero, &s.Bairro, &s.Cidade, &s.UF}) {
             saida += QLatin1Char(' ');
             saida += *parte;
         }
     }},
    LinhaLayout::Brancos(315, 326),
    {327, 334, A, "CEP do sacado", fonte::CepSacadoAcrescido},
    {335, 394, A, "Mensagem", [](const Contexto& c) { return c.t().Mensagem.value(0); }},
    {395, 400, N, "Sequencial", fonte::SequenciaAcrescida}};

// Puts the constant tables above into records and adds the message record. The detail is listed
// before the message, since the message continues the title the detail has just described.
Remessa400 remessaUniprime()
{
    LayoutRegistro cabecalho{
        .nome = QStringLiteral("Header"), .maiusculas = true, .campos = Campos(kRemessaUniprimeCabecalho)};
    LayoutRegistro detalhe{
        .nome = QStringLiteral("Detalhe"), .maiusculas = true, .campos = Campos(kRemessaUniprimeDetalhe)};
    // Lines 2 to 5 as the title holds them; the record is written in upper case as all others.
    const auto linha = [](int n) { return [n](const Contexto& c) { return c.t().Mensagem.value(n); }; };
    // Starts from the common message record and replaces the listed positions. Position 382 is not
    // among them and stays as the common record has it. The title's first message is already in
    // the detail (335 to 394), so the lines here start at index 1; a title with fewer messages
    // gives an empty text for the missing ones.
    LayoutRegistro mensagem =
        padrao::RegistroMensagem400().com({{2, 81, A, "Mensagem 2", linha(1)},
                                           {82, 161, A, "Mensagem 3", linha(2)},
                                           {162, 241, A, "Mensagem 4", linha(3)},
                                           {242, 321, A, "Mensagem 5", linha(4)},
                                           Campo::Brancos(322, 366),
                                           {367, 369, N, "Carteira", carteiraUniprime},
                                           {370, 374, N, "Agência", agenciaUniprime},
                                           {375, 381, N, "Conta", contaUniprime},
                                           {383, 393, N, "Nosso número", nossoNumeroUniprime},
                                           {394, 394, A, "Dígito do nosso número", digitoUniprime}});
    // Set after the replacement because the common record is the starting point and the detail is
    // in upper case as well.
    mensagem.maiusculas = true;
    return Remessa400{
        .cabecalho = cabecalho, .detalhe = {detalhe, mensagem}, .trailer = padrao::Remessa400Base().trailer};
}

// Reads the first line of the file, which must exist because it is taken by index. It sets the
// file's date and number on the slip component and checks whose file it is before changing any
// data of the beneficiary.
void cabecalho240Uniprime(Contexto& c, const QStringList& linhas)
{
    const QString& h = linhas.at(0);
    TZEDiBoleto& b = c.boleto;
    b.DataArquivo = LerData(Trecho(h, 144, 151), QStringLiteral("ddMMyyyy"), c.agora.date().year());
    // Six digits; text that can't be read as a number leaves the file number at 0 instead of
    // stopping the reading.
    b.NumeroArquivo = int(LerInteiro(Trecho(h, 158, 163)).value_or(0));
    const QString documento = SomenteDigitos(Trecho(h, 19, 32));
    // Runs before the block below can put the file's own CNPJ into c.cedente. The other order
    // would have the check meet a beneficiary already overwritten by the file.
    comum::ConferirCnpjRetorno(c, documento);
    // The header names the beneficiary by its agreement; the settlement reads for an account and
    // refuses a file of another one of the bank.
    b.NomearBeneficiarioRetorno(QString(), Trecho(h, 33, 52), true);
    // The beneficiary's data is replaced only when the component is told to take it from the file;
    // otherwise the registered data stays.
    if (b.LeCedenteRetorno) {
        c.cedente.Nome = Trecho(h, 73, 102).trimmed();
        c.cedente.SetCNPJCPFDoRetorno(documento);
        c.cedente.Convenio = Trecho(h, 33, 52).trimmed();
        // Only an inscription type of 1 means a natural person. Any other value, an unreadable one
        // included, is taken as a legal entity.
        c.cedente.SetTipoInscricao(LerInteiro(Trecho(h, 18, 18)).value_or(0) == 1 ? pFisica : pJuridica);
    }
}

// The list is made by a function because it is needed twice, as segment U and for the other
// segments that follow a T. The amounts are fifteen places each between 18 and 137, with 93 to 107
// not read, and the two dates close the list in eight places each.
std::vector<CampoRetorno> segmentoU240Uniprime()
{
    return {{63, 77, QStringLiteral("IOF"), ler::Valor(&TZEDiTitulo::ValorIOF)},
            {48, 62, QStringLiteral("Abatimento"), ler::Valor(&TZEDiTitulo::ValorAbatimento)},
            {33, 47, QStringLiteral("Desconto"), ler::Valor(&TZEDiTitulo::ValorDesconto)},
            {18, 32, QStringLiteral("Juros"), ler::Valor(&TZEDiTitulo::ValorMoraJuros)},
            {123, 137, QStringLiteral("Outros créditos"), ler::Valor(&TZEDiTitulo::ValorOutrosCreditos)},
            {108, 122, QStringLiteral("Outras despesas"), ler::Valor(&TZEDiTitulo::ValorOutrasDespesas)},
            {78, 92, QStringLiteral("Valor recebido"), ler::Valor(&TZEDiTitulo::ValorRecebido)},
            {138, 145, QStringLiteral("Data da ocorrência"),
             ler::Data(&TZEDiTitulo::DataOcorrencia, QStringLiteral("ddMMyyyy"))},
            {146, 153, QStringLiteral("Data do crédito"),
             ler::Data(&TZEDiTitulo::DataCredito, QStringLiteral("ddMMyyyy"))}};
}

// Joins the header reader with the field lists of segments T and U. T carries what identifies the
// title (numbers, wallet, due date, face value, occurrence and motives), and U completes it with
// the amounts and dates of the settlement.
Retorno240 retorno240Uniprime()
{
    Retorno240 r{
        .lerCabecalho = cabecalho240Uniprime,
        .segmentoT = {{106, 130, QStringLiteral("Seu número"), ler::Texto(&TZEDiTitulo::SeuNumero)},
                      {59, 73, QStringLiteral("Número do documento"),
                       ler::Texto(&TZEDiTitulo::NumeroDocumento)},
                      {58, 58, QStringLiteral("Carteira"), ler::Carteira()},
                      {74, 81, QStringLiteral("Vencimento"), ler::Vencimento(QStringLiteral("ddMMyyyy"))},
                      {82, 96, QStringLiteral("Valor do título"), ler::ValorDocumento()},
                      {38, 48, QStringLiteral("Nosso número"), ler::NossoNumero()},
                      {199, 213, QStringLiteral("Despesa de cobrança"),
                       ler::Valor(&TZEDiTitulo::ValorDespesaCobranca)},
                      {16, 17, QStringLiteral("Ocorrência"), ler::Ocorrencia()},
                      {214, 223, QStringLiteral("Motivos"), comum::LerMotivosSegmentoT()}},
        .segmentoU = segmentoU240Uniprime()};
    // Any segment after a T completes its title as a U does.
    r.outroSegmento = [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
        // Uses the same positions as segment U, so a change to that list applies here too.
        LerCampos(segmentoU240Uniprime(), c, t, linha);
    };
    return r;
}

} // namespace

// Declared outside the unnamed namespace on purpose: inside it, this would name a different
// function, local to this file, and the definition elsewhere would not be found by the linker.
boleto::TabelaMotivos MotivosUniprime();

// Returns one shared description that lives as long as the program; callers get a reference and
// can't change it.
const boleto::DescricaoBanco& TZEDiBancoUniprime()
{
    // Built once, on the first call, with every table and layout above gathered in it. In the
    // digit rule, remainders 0 and 1 would give 11 and 10, which do not fit in one place, so they
    // are replaced by "0" and "P". The CNAB 400 and CNAB 240 occurrences are kept as separate
    // tables because the same code can differ between the layouts.
    static const DescricaoBanco d{
        .nomeClasse = QStringLiteral("TZEDiBancoUniprime"),
        .numero = 99,
        .digito = 10,
        .nome = QStringLiteral("Uniprime"),
        .tamanhoAgencia = 4,
        .tamanhoCarteira = 2,
        .tamanhoConta = 7,
        .tamanhoMaximoNossoNum = 11,
        .digitoNossoNumero = RegraDigito{.pesoFinal = 7, .substituicoes = {{0, "0"}, {1, "P"}}},
        .campoLivre = comum::CampoLivreAgenciaCarteiraNossoConta(),
        .especies400 = TabelaCodigos{.linhas = {{"DM", "01"},
                                                {"NP", "02"},
                                                {"NS", "03"},
                                                {"CS", "04"},
                                                {"REC", "05"},
                                                {"LC", "10"},
                                                {"ND", "11"},
                                                {"DS", "12"},
                                                {"Outros", "99"}},
                                     .ignorarCaixa = false,
                                     .aparar = true,
                                     .manterValor = true},
        .ocorrencias = ocorrenciasUniprime(k400Uniprime),
        .comandos = {.linhas = {{2, toRemessaBaixar},
                                {3, toRemessaProtestoFinsFalimentares},
                                {4, toRemessaConcederAbatimento},
                                {5, toRemessaCancelarAbatimento},
                                {6, toRemessaAlterarVencimento},
                                {7, toRemessaAlterarControleParticipante},
                                {8, toRemessaAlterarSeuNumero},
                                {9, toRemessaProtestar},
                                {18, toRemessaSustarProtestoEBaixar},
                                {19, toRemessaSustarProtestoEManterEmCarteira},
                                {22, toRemessaTransfCessaoCreditoIDProd10},
                                {23, toRemessaTransferenciaCarteira},
                                {24, toRemessaDevTransferenciaCarteira},
                                {31, toRemessaAlterarOutrosDados},
                                {68, toRemessaAcertarRateioCredito},
                                {69, toRemessaCancelarRateioCredito}},
                     // Written with a code that reads back as another type, or with no code of their own.
                     .soEscrita = {{toRemessaAlterarValorTitulo, 20},
                                   {toRemessaTransfCessaoCreditoIDProd10, 1},
                                   {toRemessaAcertarRateioCredito, 1},
                                   {toRemessaCancelarRateioCredito, 1}}},
        .motivos = MotivosUniprime(),
        .ocorrencias240 = ocorrenciasUniprime(k240Uniprime),
        .recusa240 = QStringLiteral("Não permitido para o layout CNAB240 deste banco."),
        .remessa400 = remessaUniprime(),
        .retorno400 =
            [] {
                // A copy of the common return, so the step added after the detail belongs to this
                // bank alone; the positions read remain the common ones.
                Retorno400 r = padrao::Retorno400Base();
                r.aposDetalhe = [](Contexto& c, TZEDiTitulo& t, const QString& linha) {
                    // The codes listed belong to the CNAB 400 table: 2, 6, 9 and 17 are shared, 10
                    // and 15 are that layout's own. The list would not suit CNAB 240, where 15
                    // means something else and 10 is not listed.
                    comum::LerMotivosAceite400(c, t, linha, {2, 6, 9, 10, 15, 17});
                };
                return r;
            }(),
        .retorno240 = retorno240Uniprime(),
        .regras = {.MontarCampoNossoNumero = [](TZEDiBancoClass& b, TZEDiTitulo& t) {
            // The printed form is wallet, slash, number, dash and digit. Wallet "09" and number
            // "00000000002" with the digit "P" print as "09/00000000002-P".
            return t.Carteira() + QLatin1Char('/') + t.NossoNumero() + QLatin1Char('-') +
                   b.CalcularDigitoVerificador(t);
        }}};
    return d;
}
