/*
 * Pins down the bank class chosen by cobMoneyPlus with constant tables of expected answers and
 * with generated files. Two tests loop over the tables and ask the bank object for kinds, codes
 * and texts; the others fill a title, generate the file with Remessa, split it with LinhasCrLf and
 * compare fixed positions. The layout lives in the boleto and changes what the bank object
 * answers, so it has to be set before a lookup or a generation, as does the file version. Each
 * test builds its own boleto and the shared tables are const, so no state passes between tests.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Bank 274 (MoneyPlus) in bank 237's layouts: the CNAB 400 detail position by position, its code
// tables by layout and every motive text as the bank's returns give them.
namespace {

using namespace boleto;

// Serves two tables read in opposite directions: in moneyPlusCodigos the code is the input and the
// kind the answer, in moneyPlusTipos the reverse.
struct CasoCodigoMoneyPlus
{
    // Part of the key: code 15 is toRetornoLiquidadoEmCartorio in c400 and
    // toRetornoBaixadoFrancoPagamento in c240.
    TZEDiLayoutRemessa layout;
    // The plain number, without the leading zero that the written code has; the test adds it
    // before comparing.
    int codigo;
    // Not limited to return kinds: code 48 in c240 reads as toRemessaTransferenciaCarteira.
    TZEDiTipoOcorrencia tipo;
};
// Expected description of a kind in one layout. There is no separate code field because the text
// begins with the code.
struct CasoTextoMoneyPlus
{
    // Changes the wording as well as the code: toRetornoComandoRecusado is 32 in c400 and 26 in
    // c240.
    TZEDiLayoutRemessa layout;
    TZEDiTipoOcorrencia tipo;
    // The complete answer in UTF-8, code and dash included, so it must be converted with fromUtf8
    // or the accents would not match.
    const char* texto;
};
// Has no layout field because the same reason text is expected in c400 and c240.
struct CasoMotivoMoneyPlus
{
    // A reason number means nothing without its kind: 15 is an excluded title under
    // toRetornoBaixadoInstAgencia and payment by cheque under toRetornoLiquidado.
    TZEDiTipoOcorrencia tipo;
    // The number passed to the lookup. It is separate from the text because not every text starts
    // with a number.
    int motivo;
    // Compared as a whole, so spelling, accents, spaces and punctuation in these literals are part
    // of the expectation.
    const char* texto;
};

// From code to kind. In each layout the codes that depend on it come first, then the ones that
// both layouts read alike, such as 2, 6 and 73. Some numbers are used by both with different
// meanings: 24 is an entry refused for its postal code in c400 and a withdrawal from the notary in
// c240, and 33 is a change of data in c400 and of the credit split in c240. A new code therefore
// needs a row for each layout that knows it.
const CasoCodigoMoneyPlus moneyPlusCodigos[] = {
    {c400, 10, toRetornoBaixadoInstAgencia},
    {c400, 15, toRetornoLiquidadoEmCartorio},
    {c400, 16, toRetornoTituloPagoEmCheque},
    {c400, 18, toRetornoAcertoDepositaria},
    {c400, 21, toRetornoAcertoControleParticipante},
    {c400, 22, toRetornoTituloPagamentoCancelado},
    {c400, 24, toRetornoEntradaRejeitaCEPIrregular},
    {c400, 25, toRetornoProtestoImediatoFalencia},
    {c400, 27, toRetornoBaixaRejeitada},
    {c400, 32, toRetornoComandoRecusado},
    {c400, 33, toRetornoRecebimentoInstrucaoAlterarDados},
    {c400, 34, toRetornoRetiradoDeCartorio},
    {c400, 40, toRetornoEstornoPagamento},
    {c400, 55, toRetornoTituloSustadoJudicialmente},
    {c400, 68, toRetornoAcertoDadosRateioCredito},
    {c400, 69, toRetornoCancelamentoDadosRateio},
    {c400, 74, toRetornoConfirmacaoPedidoExclNegativacao},
    {c400, 2, toRetornoRegistroConfirmado},
    {c400, 3, toRetornoRegistroRecusado},
    {c400, 6, toRetornoLiquidado},
    {c400, 9, toRetornoBaixadoViaArquivo},
    {c400, 11, toRetornoTituloEmSer},
    {c400, 12, toRetornoAbatimentoConcedido},
    {c400, 13, toRetornoAbatimentoCancelado},
    {c400, 14, toRetornoVencimentoAlterado},
    {c400, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {c400, 19, toRetornoRecebimentoInstrucaoProtestar},
    {c400, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {c400, 23, toRetornoEncaminhadoACartorio},
    {c400, 28, toRetornoDebitoTarifas},
    {c400, 29, toRetornoOcorrenciasDoSacado},
    {c400, 30, toRetornoAlteracaoOutrosDadosRejeitada},
    {c400, 35, toRetornoDesagendamentoDebitoAutomatico},
    {c400, 73, toRetornoConfirmacaoRecebPedidoNegativacao},
    {c240, 4, toRetornoTransferenciaCarteiraEntrada},
    {c240, 5, toRetornoTransferenciaCarteiraBaixa},
    {c240, 7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {c240, 8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {c240, 15, toRetornoBaixadoFrancoPagamento},
    {c240, 24, toRetornoRetiradoDeCartorio},
    {c240, 25, toRetornoBaixaPorProtesto},
    {c240, 26, toRetornoComandoRecusado},
    {c240, 27, toRetornoRecebimentoInstrucaoAlterarDados},
    {c240, 33, toRetornoAcertoDadosRateioCredito},
    {c240, 34, toRetornoCancelamentoDadosRateio},
    {c240, 36, toRetornoConfirmacaoEmailSMS},
    {c240, 37, toRetornoEmailSMSRejeitado},
    {c240, 38, toRetornoAlterarPrazoLimiteRecebimento},
    {c240, 39, toRetornoDispensarPrazoLimiteRecebimento},
    {c240, 40, toRetornoAlteracaoSeuNumero},
    {c240, 41, toRetornoAcertoControleParticipante},
    {c240, 42, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {c240, 43, toRetornoAlterarSacadorAvalista},
    {c240, 44, toRetornoChequeDevolvido},
    {c240, 45, toRetornoChequeCompensado},
    {c240, 46, toRetornoRecebimentoInstrucaoSustarProtesto},
    {c240, 47, toRetornoProtestoImediatoFalencia},
    {c240, 48, toRemessaTransferenciaCarteira},
    {c240, 49, toRetornoTipoCobrancaAlterado},
    {c240, 50, toRetornoChequePendenteCompensacao},
    {c240, 51, toRetornoTituloDDAReconhecidoPagador},
    {c240, 52, toRetornoTituloDDANaoReconhecidoPagador},
    {c240, 53, toRetornoTituloDDARecusadoCIP},
    {c240, 54, toRetornoBaixaTituloNegativadoSemProtesto},
    {c240, 2, toRetornoRegistroConfirmado},
    {c240, 3, toRetornoRegistroRecusado},
    {c240, 6, toRetornoLiquidado},
    {c240, 9, toRetornoBaixadoViaArquivo},
    {c240, 11, toRetornoTituloEmSer},
    {c240, 12, toRetornoAbatimentoConcedido},
    {c240, 13, toRetornoAbatimentoCancelado},
    {c240, 14, toRetornoVencimentoAlterado},
    {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {c240, 19, toRetornoRecebimentoInstrucaoProtestar},
    {c240, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {c240, 23, toRetornoEncaminhadoACartorio},
    {c240, 28, toRetornoDebitoTarifas},
    {c240, 29, toRetornoOcorrenciasDoSacado},
    {c240, 30, toRetornoAlteracaoOutrosDadosRejeitada},
    {c240, 35, toRetornoDesagendamentoDebitoAutomatico},
    {c240, 73, toRetornoConfirmacaoRecebPedidoNegativacao},
};
// From kind to code, which is not simply the table above turned round. In c240 the codes 20 and 46
// both read as toRetornoRecebimentoInstrucaoSustarProtesto, but that kind is written as 46, so 20
// has no c240 row here. A kind may also have a different code in each layout:
// toRetornoRetiradoDeCartorio is 34 in c400 and 24 in c240. toRetornoRegistroConfirmado is left to
// the loop over both layouts at the end of the test.
const CasoCodigoMoneyPlus moneyPlusTipos[] = {
    {c400, 21, toRetornoAcertoControleParticipante},
    {c400, 68, toRetornoAcertoDadosRateioCredito},
    {c400, 18, toRetornoAcertoDepositaria},
    {c400, 10, toRetornoBaixadoInstAgencia},
    {c400, 27, toRetornoBaixaRejeitada},
    {c400, 69, toRetornoCancelamentoDadosRateio},
    {c400, 32, toRetornoComandoRecusado},
    {c400, 74, toRetornoConfirmacaoPedidoExclNegativacao},
    {c400, 24, toRetornoEntradaRejeitaCEPIrregular},
    {c400, 40, toRetornoEstornoPagamento},
    {c400, 15, toRetornoLiquidadoEmCartorio},
    {c400, 25, toRetornoProtestoImediatoFalencia},
    {c400, 33, toRetornoRecebimentoInstrucaoAlterarDados},
    {c400, 34, toRetornoRetiradoDeCartorio},
    {c400, 22, toRetornoTituloPagamentoCancelado},
    {c400, 16, toRetornoTituloPagoEmCheque},
    {c400, 55, toRetornoTituloSustadoJudicialmente},
    {c400, 13, toRetornoAbatimentoCancelado},
    {c400, 12, toRetornoAbatimentoConcedido},
    {c400, 30, toRetornoAlteracaoOutrosDadosRejeitada},
    {c400, 9, toRetornoBaixadoViaArquivo},
    {c400, 73, toRetornoConfirmacaoRecebPedidoNegativacao},
    {c400, 28, toRetornoDebitoTarifas},
    {c400, 35, toRetornoDesagendamentoDebitoAutomatico},
    {c400, 23, toRetornoEncaminhadoACartorio},
    {c400, 6, toRetornoLiquidado},
    {c400, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {c400, 29, toRetornoOcorrenciasDoSacado},
    {c400, 19, toRetornoRecebimentoInstrucaoProtestar},
    {c400, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {c400, 3, toRetornoRegistroRecusado},
    {c400, 11, toRetornoTituloEmSer},
    {c400, 14, toRetornoVencimentoAlterado},
    {c240, 48, toRemessaTransferenciaCarteira},
    {c240, 41, toRetornoAcertoControleParticipante},
    {c240, 33, toRetornoAcertoDadosRateioCredito},
    {c240, 40, toRetornoAlteracaoSeuNumero},
    {c240, 38, toRetornoAlterarPrazoLimiteRecebimento},
    {c240, 43, toRetornoAlterarSacadorAvalista},
    {c240, 15, toRetornoBaixadoFrancoPagamento},
    {c240, 25, toRetornoBaixaPorProtesto},
    {c240, 54, toRetornoBaixaTituloNegativadoSemProtesto},
    {c240, 34, toRetornoCancelamentoDadosRateio},
    {c240, 45, toRetornoChequeCompensado},
    {c240, 44, toRetornoChequeDevolvido},
    {c240, 50, toRetornoChequePendenteCompensacao},
    {c240, 26, toRetornoComandoRecusado},
    {c240, 36, toRetornoConfirmacaoEmailSMS},
    {c240, 39, toRetornoDispensarPrazoLimiteRecebimento},
    {c240, 37, toRetornoEmailSMSRejeitado},
    {c240, 47, toRetornoProtestoImediatoFalencia},
    {c240, 27, toRetornoRecebimentoInstrucaoAlterarDados},
    {c240, 42, toRetornoRecebimentoInstrucaoAlterarNomeSacado},
    {c240, 8, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {c240, 7, toRetornoRecebimentoInstrucaoConcederDesconto},
    {c240, 46, toRetornoRecebimentoInstrucaoSustarProtesto},
    {c240, 24, toRetornoRetiradoDeCartorio},
    {c240, 49, toRetornoTipoCobrancaAlterado},
    {c240, 52, toRetornoTituloDDANaoReconhecidoPagador},
    {c240, 51, toRetornoTituloDDAReconhecidoPagador},
    {c240, 53, toRetornoTituloDDARecusadoCIP},
    {c240, 5, toRetornoTransferenciaCarteiraBaixa},
    {c240, 4, toRetornoTransferenciaCarteiraEntrada},
    {c240, 13, toRetornoAbatimentoCancelado},
    {c240, 12, toRetornoAbatimentoConcedido},
    {c240, 30, toRetornoAlteracaoOutrosDadosRejeitada},
    {c240, 9, toRetornoBaixadoViaArquivo},
    {c240, 73, toRetornoConfirmacaoRecebPedidoNegativacao},
    {c240, 28, toRetornoDebitoTarifas},
    {c240, 35, toRetornoDesagendamentoDebitoAutomatico},
    {c240, 23, toRetornoEncaminhadoACartorio},
    {c240, 6, toRetornoLiquidado},
    {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {c240, 29, toRetornoOcorrenciasDoSacado},
    {c240, 19, toRetornoRecebimentoInstrucaoProtestar},
    {c240, 3, toRetornoRegistroRecusado},
    {c240, 11, toRetornoTituloEmSer},
    {c240, 14, toRetornoVencimentoAlterado},
};
// The number at the start of a text is the code that moneyPlusTipos expects for the same layout
// and kind, so the two tables have to change together. For example,
// toRetornoRecebimentoInstrucaoSustarProtesto is 20 in c400 and 46 in c240, with a different
// sentence after each number. Kinds whose code is the same in both layouts repeat the same text in
// the c240 rows.
const CasoTextoMoneyPlus moneyPlusTextos[] = {
    {c400, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante"},
    {c400, toRetornoAcertoDadosRateioCredito, "68-Acerto dos Dados do Rateio de Crédito"},
    {c400, toRetornoAcertoDepositaria, "18-Acerto de Depositária"},
    {c400, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instruções da Agência"},
    {c400, toRetornoBaixaRejeitada, "27-Baixa Rejeitada"},
    {c400, toRetornoCancelamentoDadosRateio, "69-Cancelamento dos Dados do Rateio"},
    {c400, toRetornoComandoRecusado, "32-Instrução Rejeitada"},
    {c400, toRetornoConfirmacaoPedidoExclNegativacao, "74-Confirmação Pedido de Exclusão de Negatativação"},
    {c400, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada Rejeitada por CEP Irregular"},
    {c400, toRetornoEstornoPagamento, "40-Estorno de Pagamento"},
    {c400, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório"},
    {c400, toRetornoProtestoImediatoFalencia, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {c400, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados"},
    {c400, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira"},
    {c400, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado"},
    {c400, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado"},
    {c400, toRetornoTituloSustadoJudicialmente, "55-Sustado Judicial"},
    {c400, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {c400, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {c400, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {c400, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {c400, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
    {c400, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {c400, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {c400, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {c400, toRetornoLiquidado, "06-Liquidação Normal"},
    {c400, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {c400, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {c400, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {c400, toRetornoRecebimentoInstrucaoSustarProtesto,
     "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {c400, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {c400, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {c400, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    {c240, toRetornoAcertoControleParticipante,
     "41-Confirmação da Alteração do Número Controle do Participante"},
    {c240, toRetornoAcertoDadosRateioCredito, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {c240, toRetornoAlteracaoSeuNumero,
     "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {c240, toRetornoAlterarPrazoLimiteRecebimento,
     "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {c240, toRetornoAlterarSacadorAvalista, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {c240, toRetornoBaixadoFrancoPagamento, "15-Franco de Pagamento"},
    {c240, toRetornoBaixaPorProtesto, "25-Protestado e Baixado"},
    {c240, toRetornoBaixaTituloNegativadoSemProtesto,
     "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
    {c240, toRetornoCancelamentoDadosRateio, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {c240, toRetornoChequeCompensado, "45-Título Pago com Cheque Compensado"},
    {c240, toRetornoChequeDevolvido, "44-Título Pago com Cheque Devolvido"},
    {c240, toRetornoChequePendenteCompensacao, "50-Título Pago com Cheque Pendente de Liquidação"},
    {c240, toRetornoComandoRecusado, "26-Instrução Rejeitada"},
    {c240, toRetornoConfirmacaoEmailSMS, "36-Confirmação de Envio de E-mail/SMS"},
    {c240, toRetornoDispensarPrazoLimiteRecebimento,
     "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {c240, toRetornoEmailSMSRejeitado, "37-Envio de E-mail/SMS Rejeitado"},
    {c240, toRetornoProtestoImediatoFalencia, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {c240, toRetornoRecebimentoInstrucaoAlterarDados,
     "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {c240, toRetornoRecebimentoInstrucaoAlterarNomeSacado,
     "42-Confirmação da Alteração dos Dados do Pagador"},
    {c240, toRetornoRecebimentoInstrucaoCancelarDesconto,
     "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {c240, toRetornoRecebimentoInstrucaoConcederDesconto,
     "07-Confirmação do Recebimento da Instrução de Desconto"},
    {c240, toRetornoRecebimentoInstrucaoSustarProtesto, "46-Instrução para Cancelar Protesto Confirmada"},
    {c240, toRetornoRetiradoDeCartorio, "24-Retirada de Cartório e Manutenção em Carteira"},
    {c240, toRetornoTipoCobrancaAlterado, "49-Alteração de Contrato de Cobrança"},
    {c240, toRetornoTituloDDANaoReconhecidoPagador, "52-Título DDA não Reconhecido pelo Pagador"},
    {c240, toRetornoTituloDDAReconhecidoPagador, "51-Título DDA Reconhecido pelo Pagador"},
    {c240, toRetornoTituloDDARecusadoCIP, "53-Título DDA recusado pela CIP"},
    {c240, toRetornoTransferenciaCarteiraBaixa, "05-Transferência de Carteira/Baixa"},
    {c240, toRetornoTransferenciaCarteiraEntrada, "04-Transferência de Carteira/Entrada"},
    {c240, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    {c240, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    {c240, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados"},
    {c240, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo"},
    {c240, toRetornoConfirmacaoRecebPedidoNegativacao, "73-Confirmação Recebimento Pedido de Negativação"},
    {c240, toRetornoDebitoTarifas, "28-Débito de tarifas/custas"},
    {c240, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático"},
    {c240, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório"},
    {c240, toRetornoLiquidado, "06-Liquidação Normal"},
    {c240, toRetornoLiquidadoAposBaixaOuNaoRegistro, "17-Liquidação após baixa ou Título não registrado"},
    {c240, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Pagador"},
    {c240, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto"},
    {c240, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    {c240, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {c240, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
};
// Grouped by kind, with the reasons ascending inside a group. The texts are compared literally,
// and their form varies: under toRetornoRegistroRecusado reason 5 has its number in front, while
// reason 8 is the bare sentence. A double backslash in a literal is one backslash in the expected
// text, and the long text for reason 76 is two adjacent literals that the compiler joins. Reason
// 99 under toRetornoDebitoTarifas has a text of its own, so 99 is not a general mark for other
// reasons.
const CasoMotivoMoneyPlus moneyPlusMotivos[] = {
    {toRetornoAlteracaoOutrosDadosRejeitada, 1, "01-Código do Banco inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 4, "04-Código de ocorrência não permitido para a carteira"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 5, "05-Código da ocorrência não numérico"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 8, "08-Nosso número inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 15, "15-Característica da cobrança incompatível"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 16, "16-Data de vencimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 17, "17-Data de vencimento anterior a data de emissão"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 18, "18-Vencimento fora do prazo de operação"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 24, "24-Data de emissão Inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 26, "26-Código de juros de mora inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 27, "27-Valor/taxa de juros de mora inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 28, "28-Código de desconto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 29, "29-Valor do desconto maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 30, "30-Desconto a conceder não confere"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 31,
     "31-Concessão de desconto já existente ( Desconto anterior )"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 32, "32-Valor do IOF inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 33, "33-Valor do abatimento inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 38, "38-Prazo para protesto inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 39, "39-Pedido de protesto não permitido para o Título"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 40, "40-Título com ordem de protesto emitido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 42, "42-Código para baixa/devolução inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 46, "46-Tipo/número de inscrição do sacado inválidos"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 48, "48-Cep Inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 53, "53-Tipo/Número de inscrição do sacador/avalista inválidos"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 54, "54-Sacador/avalista não informado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 57, "57-Código da multa inválido"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 58, "58-Data da multa inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 60, "60-Movimento para Título não cadastrado"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 79, "79-Data de Juros de mora Inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 80, "80-Data do desconto inválida"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 85, "85-Título com Pagamento Vinculado."},
    {toRetornoAlteracaoOutrosDadosRejeitada, 88, "88-E-mail Sacado não lido no prazo 5 dias"},
    {toRetornoAlteracaoOutrosDadosRejeitada, 91, "91-E-mail sacado não recebido"},
    {toRetornoBaixadoInstAgencia, 0, "00-Baixado conforme instrucoes na agencia"},
    {toRetornoBaixadoInstAgencia, 14, "14-Titulo protestado"},
    {toRetornoBaixadoInstAgencia, 15, "15-Titulo excluido"},
    {toRetornoBaixadoInstAgencia, 16, "16-Titulo baixado pelo banco por decurso de prazo"},
    {toRetornoBaixadoInstAgencia, 20, "20-Titulo baixado e transferido para desconto"},
    {toRetornoBaixadoViaArquivo, 0, "00-Ocorrencia aceita"},
    {toRetornoBaixadoViaArquivo, 10, "10=Baixa comandada pelo cliente"},
    {toRetornoBaixaRejeitada, 4, "04-Codigo de ocorrencia nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 7, "07-Agencia\\Conta\\Digito invalidos"},
    {toRetornoBaixaRejeitada, 8, "08-Nosso numero invalido"},
    {toRetornoBaixaRejeitada, 10, "10-Carteira invalida"},
    {toRetornoBaixaRejeitada, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
    {toRetornoBaixaRejeitada, 40, "40-Titulo com ordem de protesto emitido"},
    {toRetornoBaixaRejeitada, 42, "42-Codigo para baixa/devolucao via Telebradesco invalido"},
    {toRetornoBaixaRejeitada, 60, "60-Movimento para titulo nao cadastrado"},
    {toRetornoBaixaRejeitada, 77, "70-Transferencia para desconto nao permitido para a carteira"},
    {toRetornoBaixaRejeitada, 85, "85-Titulo com pagamento vinculado"},
    {toRetornoComandoRecusado, 1, "01-Código do Banco inválido"},
    {toRetornoComandoRecusado, 2, "02-Código do registro detalhe inválido"},
    {toRetornoComandoRecusado, 4, "04-Código de ocorrência não permitido para a carteira"},
    {toRetornoComandoRecusado, 5, "05-Código de ocorrência não numérico"},
    {toRetornoComandoRecusado, 7, "07-Agência/Conta/dígito inválidos"},
    {toRetornoComandoRecusado, 8, "08-Nosso número inválido"},
    {toRetornoComandoRecusado, 10, "10-Carteira inválida"},
    {toRetornoComandoRecusado, 15, "15-Características da cobrança incompatíveis"},
    {toRetornoComandoRecusado, 16, "16-Data de vencimento inválida"},
    {toRetornoComandoRecusado, 17, "17-Data de vencimento anterior a data de emissão"},
    {toRetornoComandoRecusado, 18, "18-Vencimento fora do prazo de operação"},
    {toRetornoComandoRecusado, 20, "20-Valor do título inválido"},
    {toRetornoComandoRecusado, 21, "21-Espécie do Título inválida"},
    {toRetornoComandoRecusado, 22, "22-Espécie não permitida para a carteira"},
    {toRetornoComandoRecusado, 24, "24-Data de emissão inválida"},
    {toRetornoComandoRecusado, 28, "28-Código de desconto via Telebradesco inválido"},
    {toRetornoComandoRecusado, 29, "29-Valor do desconto maior/igual ao valor do Título"},
    {toRetornoComandoRecusado, 30, "30-Desconto a conceder não confere"},
    {toRetornoComandoRecusado, 31, "31-Concessão de desconto - Já existe desconto anterior"},
    {toRetornoComandoRecusado, 33, "33-Valor do abatimento inválido"},
    {toRetornoComandoRecusado, 34, "34-Valor do abatimento maior/igual ao valor do Título"},
    {toRetornoComandoRecusado, 36, "36-Concessão abatimento - Já existe abatimento anterior"},
    {toRetornoComandoRecusado, 38, "38-Prazo para protesto inválido"},
    {toRetornoComandoRecusado, 39, "39-Pedido de protesto não permitido para o Título"},
    {toRetornoComandoRecusado, 40, "40-Título com ordem de protesto emitido"},
    {toRetornoComandoRecusado, 41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"},
    {toRetornoComandoRecusado, 42, "42-Código para baixa/devolução inválido"},
    {toRetornoComandoRecusado, 45, "45-Nome do Sacado não informado"},
    {toRetornoComandoRecusado, 46, "46-Tipo/número de inscrição do Sacado inválidos"},
    {toRetornoComandoRecusado, 47, "47-Endereço do Sacado não informado"},
    {toRetornoComandoRecusado, 48, "48-CEP Inválido"},
    {toRetornoComandoRecusado, 50, "50-CEP referente a um Banco correspondente"},
    {toRetornoComandoRecusado, 53, "53-Tipo de inscrição do sacador avalista inválidos"},
    {toRetornoComandoRecusado, 60, "60-Movimento para Título não cadastrado"},
    {toRetornoComandoRecusado, 85, "85-Título com pagamento vinculado"},
    {toRetornoComandoRecusado, 86, "86-Seu número inválido"},
    {toRetornoComandoRecusado, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"},
    {toRetornoDebitoTarifas, 2, "02-Tarifa de permanência título cadastrado"},
    {toRetornoDebitoTarifas, 3, "03-Tarifa de sustação"},
    {toRetornoDebitoTarifas, 4, "04-Tarifa de protesto"},
    {toRetornoDebitoTarifas, 5, "05-Tarifa de outras instrucoes"},
    {toRetornoDebitoTarifas, 6, "06-Tarifa de outras ocorrências"},
    {toRetornoDebitoTarifas, 8, "08-Custas de protesto"},
    {toRetornoDebitoTarifas, 12, "12-Tarifa de registro"},
    {toRetornoDebitoTarifas, 13, "13-Tarifa titulo pago no Bradesco"},
    {toRetornoDebitoTarifas, 14, "14-Tarifa titulo pago compensacao"},
    {toRetornoDebitoTarifas, 15, "15-Tarifa título baixado não pago"},
    {toRetornoDebitoTarifas, 16, "16-Tarifa alteracao de vencimento"},
    {toRetornoDebitoTarifas, 17, "17-Tarifa concessão abatimento"},
    {toRetornoDebitoTarifas, 18, "18-Tarifa cancelamento de abatimento"},
    {toRetornoDebitoTarifas, 19, "19-Tarifa concessão desconto"},
    {toRetornoDebitoTarifas, 20, "20-Tarifa cancelamento desconto"},
    {toRetornoDebitoTarifas, 21, "21-Tarifa título pago cics"},
    {toRetornoDebitoTarifas, 22, "22-Tarifa título pago Internet"},
    {toRetornoDebitoTarifas, 23, "23-Tarifa título pago term. gerencial serviços"},
    {toRetornoDebitoTarifas, 24, "24-Tarifa título pago Pág-Contas"},
    {toRetornoDebitoTarifas, 25, "25-Tarifa título pago Fone Fácil"},
    {toRetornoDebitoTarifas, 26, "26-Tarifa título Déb. Postagem"},
    {toRetornoDebitoTarifas, 27, "27-Tarifa impressão de títulos pendentes"},
    {toRetornoDebitoTarifas, 28, "28-Tarifa título pago BDN"},
    {toRetornoDebitoTarifas, 29, "29-Tarifa título pago Term. Multi Funcao"},
    {toRetornoDebitoTarifas, 30, "30-Impressão de títulos baixados"},
    {toRetornoDebitoTarifas, 31, "31-Impressão de títulos pagos"},
    {toRetornoDebitoTarifas, 32, "32-Tarifa título pago Pagfor"},
    {toRetornoDebitoTarifas, 33, "33-Tarifa reg/pgto – guichê caixa"},
    {toRetornoDebitoTarifas, 34, "34-Tarifa título pago retaguarda"},
    {toRetornoDebitoTarifas, 35, "35-Tarifa título pago Subcentro"},
    {toRetornoDebitoTarifas, 36, "36-Tarifa título pago Cartao de Credito"},
    {toRetornoDebitoTarifas, 37, "37-Tarifa título pago Comp Eletrônica"},
    {toRetornoDebitoTarifas, 38, "38-Tarifa título Baix. Pg. Cartorio"},
    {toRetornoDebitoTarifas, 39, "39-Tarifa título baixado acerto BCO"},
    {toRetornoDebitoTarifas, 40, "40-Baixa registro em duplicidade"},
    {toRetornoDebitoTarifas, 41, "41-Tarifa título baixado decurso prazo"},
    {toRetornoDebitoTarifas, 42, "42-Tarifa título baixado Judicialmente"},
    {toRetornoDebitoTarifas, 43, "43-Tarifa título baixado via remessa"},
    {toRetornoDebitoTarifas, 44, "44-Tarifa título baixado rastreamento"},
    {toRetornoDebitoTarifas, 45, "45-Tarifa título baixado conf. Pedido"},
    {toRetornoDebitoTarifas, 46, "46-Tarifa título baixado protestado"},
    {toRetornoDebitoTarifas, 47, "47-Tarifa título baixado p/ devolucao"},
    {toRetornoDebitoTarifas, 48, "48-Tarifa título baixado franco pagto"},
    {toRetornoDebitoTarifas, 49, "49-Tarifa título baixado SUST/RET/CARTÓRIO"},
    {toRetornoDebitoTarifas, 50, "50-Tarifa título baixado SUS/SEM/REM/CARTÓRIO"},
    {toRetornoDebitoTarifas, 51, "51-Tarifa título transferido desconto"},
    {toRetornoDebitoTarifas, 52, "52-Cobrado baixa manual"},
    {toRetornoDebitoTarifas, 53, "53-Baixa por acerto cliente"},
    {toRetornoDebitoTarifas, 54, "54-Tarifa baixa por contabilidade"},
    {toRetornoDebitoTarifas, 55, "55-BIFAX"},
    {toRetornoDebitoTarifas, 56, "56-Consulta informações via internet"},
    {toRetornoDebitoTarifas, 57, "57-Arquivo retorno via internet"},
    {toRetornoDebitoTarifas, 58, "58-Tarifa emissão Papeleta"},
    {toRetornoDebitoTarifas, 59, "59-Tarifa fornec papeleta semi preenchida"},
    {toRetornoDebitoTarifas, 60, "60-Acondicionador de papeletas (RPB)S"},
    {toRetornoDebitoTarifas, 61, "61-Acond. De papelatas (RPB)s PERSONAL"},
    {toRetornoDebitoTarifas, 62, "62-Papeleta formulário branco"},
    {toRetornoDebitoTarifas, 63, "63-Formulário A4 serrilhado"},
    {toRetornoDebitoTarifas, 64, "64-Fornecimento de softwares transmiss"},
    {toRetornoDebitoTarifas, 65, "65-Fornecimento de softwares consulta"},
    {toRetornoDebitoTarifas, 66, "66-Fornecimento Micro Completo"},
    {toRetornoDebitoTarifas, 67, "67-Fornecimento MODEN"},
    {toRetornoDebitoTarifas, 68, "68-Fornecimento de máquina FAX"},
    {toRetornoDebitoTarifas, 69, "69-Fornecimento de maquinas oticas"},
    {toRetornoDebitoTarifas, 70, "70-Fornecimento de Impressoras"},
    {toRetornoDebitoTarifas, 71, "71-Reativação de título"},
    {toRetornoDebitoTarifas, 72, "72-Alteração de produto negociado"},
    {toRetornoDebitoTarifas, 73, "73-Tarifa emissao de contra recibo"},
    {toRetornoDebitoTarifas, 74, "74-Tarifa emissao 2ª via papeleta"},
    {toRetornoDebitoTarifas, 75, "75-Tarifa regravação arquivo retorno"},
    {toRetornoDebitoTarifas, 76, "76-Arq. Títulos a vencer mensal"},
    {toRetornoDebitoTarifas, 77, "77-Listagem auxiliar de crédito"},
    {toRetornoDebitoTarifas, 78, "78-Tarifa cadastro cartela instrução permanente"},
    {toRetornoDebitoTarifas, 79, "79-Canalização de Crédito"},
    {toRetornoDebitoTarifas, 80, "80-Cadastro de Mensagem Fixa"},
    {toRetornoDebitoTarifas, 81, "81-Tarifa reapresentação automática título"},
    {toRetornoDebitoTarifas, 82, "82-Tarifa registro título déb. Automático"},
    {toRetornoDebitoTarifas, 83, "83-Tarifa Rateio de Crédito"},
    {toRetornoDebitoTarifas, 84, "84-Emissão papeleta sem valor"},
    {toRetornoDebitoTarifas, 85, "85-Sem uso"},
    {toRetornoDebitoTarifas, 86, "86-Cadastro de reembolso de diferença"},
    {toRetornoDebitoTarifas, 87, "87-Relatório fluxo de pagto"},
    {toRetornoDebitoTarifas, 88, "88-Emissão Extrato mov. Carteira"},
    {toRetornoDebitoTarifas, 89, "89-Mensagem campo local de pagto"},
    {toRetornoDebitoTarifas, 90, "90-Cadastro Concessionária serv. Publ."},
    {toRetornoDebitoTarifas, 91, "91-Classif. Extrato Conta Corrente"},
    {toRetornoDebitoTarifas, 92, "92-Contabilidade especial"},
    {toRetornoDebitoTarifas, 93, "93-Realimentação pagto"},
    {toRetornoDebitoTarifas, 94, "94-Repasse de Créditos"},
    {toRetornoDebitoTarifas, 95, "95-Tarifa reg. pagto Banco Postal"},
    {toRetornoDebitoTarifas, 96, "96-Tarifa reg. Pagto outras mídias"},
    {toRetornoDebitoTarifas, 97, "97-Tarifa Reg/Pagto – Net Empresa"},
    {toRetornoDebitoTarifas, 98, "98-Tarifa título pago vencido"},
    {toRetornoDebitoTarifas, 99, "99-TR Tít. Baixado por decurso prazo"},
    {toRetornoDesagendamentoDebitoAutomatico, 81, "81-Tentativas esgotadas, baixado"},
    {toRetornoDesagendamentoDebitoAutomatico, 82, "82-Tentativas esgotadas, pendente"},
    {toRetornoDesagendamentoDebitoAutomatico, 83,
     "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
    {toRetornoDesagendamentoDebitoAutomatico, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"},
    {toRetornoEntradaRejeitaCEPIrregular, 48, "48-CEP invalido"},
    {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
    {toRetornoLiquidado, 15, "15-Titulo pago com cheque"},
    {toRetornoLiquidado, 42, "42-Rateio nao efetuado"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoAposBaixaOuNaoRegistro, 15, "15-Pago com cheque"},
    {toRetornoLiquidadoEmCartorio, 0, "00-Pago com dinheiro"},
    {toRetornoLiquidadoEmCartorio, 15, "15-Pago com cheque"},
    {toRetornoOcorrenciasDoSacado, 78, "78-Sacado alega que faturamento e indevido"},
    {toRetornoRegistroConfirmado, 0, "00-Ocorrencia aceita"},
    {toRetornoRegistroConfirmado, 1, "01-Codigo de banco inválido"},
    {toRetornoRegistroConfirmado, 4, "04-Cod. movimentacao nao permitido p/ a carteira"},
    {toRetornoRegistroConfirmado, 15, "15-Caracteristicas de Cobranca Imcompativeis"},
    {toRetornoRegistroConfirmado, 17, "17-Data de vencimento anterior a data de emissão"},
    {toRetornoRegistroConfirmado, 21, "21-Espécie do Título inválido"},
    {toRetornoRegistroConfirmado, 24, "24-Data da emissão inválida"},
    {toRetornoRegistroConfirmado, 38, "38-Prazo para protesto inválido"},
    {toRetornoRegistroConfirmado, 39, "39-Pedido para protesto não permitido para título"},
    {toRetornoRegistroConfirmado, 43, "43-Prazo para baixa e devolução inválido"},
    {toRetornoRegistroConfirmado, 45, "45-Nome do Sacado inválido"},
    {toRetornoRegistroConfirmado, 46, "46-Tipo/num. de inscrição do Sacado inválidos"},
    {toRetornoRegistroConfirmado, 47, "47-Endereço do Sacado não informado"},
    {toRetornoRegistroConfirmado, 48, "48-CEP invalido"},
    {toRetornoRegistroConfirmado, 50, "50-CEP referente a Banco correspondente"},
    {toRetornoRegistroConfirmado, 53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
    {toRetornoRegistroConfirmado, 54, "54-Sacador/avalista não informado"},
    {toRetornoRegistroConfirmado, 67, "67-Débito automático agendado"},
    {toRetornoRegistroConfirmado, 68, "68-Débito não agendado - erro nos dados de remessa"},
    {toRetornoRegistroConfirmado, 69,
     "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
    {toRetornoRegistroConfirmado, 70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
    {toRetornoRegistroConfirmado, 71,
     "71-Débito não agendado - Cedente não participa da modalidade de débito automático"},
    {toRetornoRegistroConfirmado, 72, "72-Débito não agendado - Código de moeda diferente de R$"},
    {toRetornoRegistroConfirmado, 73, "73-Débito não agendado - Data de vencimento inválida"},
    {toRetornoRegistroConfirmado, 75,
     "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
    {toRetornoRegistroConfirmado, 76,
     "76-Pagador Eletrônico DDA (NOVO)- Esse motivo somente será disponibilizado no arquivo retorno para as "
     "empresas cadastradas nessa condição"},
    {toRetornoRegistroConfirmado, 86, "86-Seu número do documento inválido"},
    {toRetornoRegistroConfirmado, 89, "89-Email sacado nao enviado - Titulo com debito automatico"},
    {toRetornoRegistroConfirmado, 90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
    {toRetornoRegistroRecusado, 2, "02-Codigo do registro detalhe invalido"},
    {toRetornoRegistroRecusado, 3, "03-Codigo da Ocorrencia Invalida"},
    {toRetornoRegistroRecusado, 4, "04-Codigo da Ocorrencia nao permitida para a carteira"},
    {toRetornoRegistroRecusado, 5, "05-Codigo de Ocorrencia nao numerico"},
    {toRetornoRegistroRecusado, 7, "Agencia\\Conta\\Digito invalido"},
    {toRetornoRegistroRecusado, 8, "Nosso numero invalido"},
    {toRetornoRegistroRecusado, 9, "Nosso numero duplicado"},
    {toRetornoRegistroRecusado, 10, "Carteira invalida"},
    {toRetornoRegistroRecusado, 13, "Idetificacao da emissao do boleto invalida"},
    {toRetornoRegistroRecusado, 16, "Data de vencimento invalida"},
    {toRetornoRegistroRecusado, 18, "Vencimento fora do prazo de operacao"},
    {toRetornoRegistroRecusado, 20, "Valor do titulo invalido"},
    {toRetornoRegistroRecusado, 21, "Especie do titulo invalida"},
    {toRetornoRegistroRecusado, 22, "Especie nao permitida para a carteira"},
    {toRetornoRegistroRecusado, 24, "Data de emissao invalida"},
    {toRetornoRegistroRecusado, 28, "Codigo de desconto invalido"},
    {toRetornoRegistroRecusado, 38, "Prazo para protesto invalido"},
    {toRetornoRegistroRecusado, 44, "Agencia cedente nao prevista"},
    {toRetornoRegistroRecusado, 45, "Nome cedente nao informado"},
    {toRetornoRegistroRecusado, 46, "Tipo/numero inscricao sacado invalido"},
    {toRetornoRegistroRecusado, 47, "Endereco sacado nao informado"},
    {toRetornoRegistroRecusado, 48, "CEP invalido"},
    {toRetornoRegistroRecusado, 50, "CEP irregular - Banco correspondente"},
    {toRetornoRegistroRecusado, 63, "Entrada para titulo ja cadastrado"},
    {toRetornoRegistroRecusado, 65, "Limite excedido"},
    {toRetornoRegistroRecusado, 66, "Numero autorizacao inexistente"},
    {toRetornoRegistroRecusado, 68, "Debito nao agendado - Erro nos dados da remessa"},
    {toRetornoRegistroRecusado, 69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
    {toRetornoRegistroRecusado, 70, "Debito nao agendado - Cedente nao autorizado pelo sacado"},
    {toRetornoRegistroRecusado, 71, "Debito nao agendado - Cedente nao participa de debito automatico"},
    {toRetornoRegistroRecusado, 72, "Debito nao agendado - Codigo de moeda diferente de R$"},
    {toRetornoRegistroRecusado, 73, "Debito nao agendado - Data de vencimento invalida"},
    {toRetornoRegistroRecusado, 74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"},
    {toRetornoRegistroRecusado, 75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"},
};

// Uses one boleto throughout and changes its layout between lookups, which also shows that the
// bank object follows the current layout instead of keeping the one it started with.
TEST(MoneyPlus, OcorrenciasPorLayout)
{
    // The starting layout does not matter here, because each loop sets one before it asks.
    auto b = NovoBoleto(cobMoneyPlus);
    // The object is reached through the boleto, so a layout stored in the boleto below affects the
    // answers of this same reference.
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    for (const CasoCodigoMoneyPlus& c : moneyPlusCodigos) {
        // Has to come before the lookup. With the layout of an earlier row left in place, code 27
        // could be judged as a refused write-off in c400 when the row expects the c240 meaning.
        b->LayoutRemessa = c.layout;
        // The message carries the code and the layout because the rows have no trace of their own,
        // and the same code occurs under both layouts.
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo << " " << c.layout;
    }
    // The second pass asks for the opposite direction, with its own table, since two codes can
    // lead to one kind.
    for (const CasoCodigoMoneyPlus& c : moneyPlusTipos) {
        b->LayoutRemessa = c.layout;
        // Pads to two places in base ten with zeros, so 9 is compared as "09" and 48 as "48".
        EXPECT_EQ(banco.TipoOcorrenciaToCod(c.tipo),
                  QStringLiteral("%1").arg(c.codigo, 2, 10, QLatin1Char('0')))
            << c.tipo << " " << c.layout;
    }
    // The third pass checks the descriptions, again with the layout set for each row.
    for (const CasoTextoMoneyPlus& c : moneyPlusTextos) {
        b->LayoutRemessa = c.layout;
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto))
            << c.tipo << " " << c.layout;
    }
    // Cases with the same answer in both layouts, kept apart from the tables: an unlisted code,
    // the confirmed entry and the kind for other occurrences.
    for (const TZEDiLayoutRemessa layout : {c400, c240}) {
        b->LayoutRemessa = layout;
        // 99 has no row in moneyPlusCodigos and is expected as the general kind for other
        // occurrences.
        EXPECT_EQ(banco.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
        // This is the check of the written code for a confirmed entry, which the kind table does
        // not list.
        EXPECT_EQ(banco.TipoOcorrenciaToCod(toRetornoRegistroConfirmado), QStringLiteral("02"));
        // The general kind does not lead back to 99: its description carries code 02 and the text
        // of a confirmed entry. Code, kind and description do not form a round trip here.
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
                  QStringLiteral("02-Entrada Confirmada"));
    }
}

// Runs the complete reason table once in each layout, then the two ways a reason can be unlisted.
TEST(MoneyPlus, MotivosComoOBancoEscreve)
{
    // The table is repeated for both layouts to hold the rule that reason texts do not depend on
    // the layout.
    for (const TZEDiLayoutRemessa layout : {c400, c240}) {
        // Here the layout is given when the boleto is made, and each pass gets a new boleto,
        // unlike the occurrence test, which changes one in place.
        auto b = NovoBoleto(cobMoneyPlus, layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        // The layout is printed with kind and number, since a row that fails in one pass may
        // succeed in the other.
        for (const CasoMotivoMoneyPlus& c : moneyPlusMotivos)
            EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto))
                << c.tipo << " " << c.motivo << " " << layout;
        // The kind is known but the reason is not. The fallback has blanks around its dash, which
        // the listed texts with a number do not have.
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 99),
                  QStringLiteral("99 - Outros Motivos"));
        // The kind has no reasons in the table at all. The number still comes first and is filled
        // to two places, so 0 becomes "00".
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(toRetornoAbatimentoConcedido, 0),
                  QStringLiteral("00 - Outros Motivos"));
    }
}

// Gives n blanks, to write the filling of fixed fields as a count that can be checked against the
// positions. Zero gives an empty string.
QString brancosMoneyPlus(int n)
{
    // The constructor that repeats one character; the count comes first.
    return QString(n, QLatin1Char(' '));
}

// Builds one title whose values each show a formatting rule, compares the detail in long
// stretches, and then generates again with another document kind.
TEST(MoneyPlus, Remessa400PosicaoAPosicao)
{
    // No layout is passed, and the file is expected in CNAB 400: the detail is 400 characters
    // long.
    auto b = NovoBoleto(cobMoneyPlus);
    // The document number has twelve characters on purpose. Positions 111-120 hold ten, so
    // DOC-123456 is expected there, while the longer SEUDOC-12345678 fits whole in the 25 places
    // from 38.
    TZEDiTitulo& t =
        NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"), QStringLiteral("DOC-12345678"));
    // Written with three places as 009 at 22-24, before agency 00123 and account 0012345. It also
    // enters the digit of the nosso número: with weights 2 to 7 repeated from the right, 2 times 2
    // plus 9 times 7 is 67, which leaves 1 modulo 11.
    t.SetCarteira(QStringLiteral("09"));
    // Mixed case on input; the file is expected in capitals, here and in the address and the
    // message.
    t.Sacado.NomeSacado = QStringLiteral("Jose da Silva");
    // Joined to street and number with single blanks: RUA DAS FLORES 10 AP 2 takes 22 of the 40
    // places at 275-314, and 18 blanks follow.
    t.Sacado.Complemento = QStringLiteral("ap 2");
    // Goes to the twelve places at 315-326, so AVISO is followed by seven blanks.
    t.Sacado.Mensagem = QStringLiteral("aviso");
    // Lower case on purpose: the kind is found all the same and written as 08 at 148-149.
    t.EspecieDoc = QStringLiteral("ncc");
    // Together with the flag below this is an amount of 10,00 and not ten per cent.
    t.PercentualMulta = Decimal(10);
    // The record carries a rate, so the amount is divided by the title's value: 10,00 over 200,00
    // is 5 %, written as 0500 at 67-70 after the mark 2. Without the flag the 10 would be a
    // percentage already.
    t.MultaValorFixo = true;
    // 1,50 becomes 0000000000150 at 161-173, in cents and without a separator.
    t.ValorMoraJuros = Decimal::deCentavos(150);
    // A date in 1999 is not written: positions 174-179 are expected as zeros and not as 311299.
    t.DataDesconto = QDate(1999, 12, 31);
    // Tax and rebate get different small amounts, 7 and 8 cents, so that swapping the neighbouring
    // fields 193-205 and 206-218 would show.
    t.ValorIOF = Decimal::deCentavos(7);
    t.ValorAbatimento = Decimal::deCentavos(8);
    // The file is generated after the title is complete; assignments made later need another call.
    const QStringList l = LinhasCrLf(Remessa(*b));
    // Header, one detail and trailer; the test must stop here if there are fewer, because the
    // lines are indexed next.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].size(), 400);
    // Wallet 09 and nosso número 2 leave remainder 1: digit P. A fine of 10,00 on 200,00 is 5 %.
    ConferirCampos(
        l,
        {{0, 77, 94, QStringLiteral("274MONEYPLUS      ")},
         {0, 108, 110, QStringLiteral(" MX")},
         {1, 1, 37,
          QStringLiteral("1") + QString(20, QLatin1Char('0')) + QStringLiteral("009001230012345") +
              QStringLiteral("6")},
         {1, 38, 70, QStringLiteral("SEUDOC-12345678") + brancosMoneyPlus(10) + QStringLiteral("00020500")},
         {1, 71, 92, QStringLiteral("00000000002P0000000000")},
         {1, 94, 120,
          QStringLiteral("N") + brancosMoneyPlus(11) + QStringLiteral("2") + brancosMoneyPlus(2) +
              QStringLiteral("01DOC-123456")},
         {1, 121, 156,
          QStringLiteral("310325") + QStringLiteral("0000000020000") + QStringLiteral("00000000") +
              QStringLiteral("08N010325")},
         {1, 161, 218,
          QStringLiteral("0000000000150000000") + QString(13, QLatin1Char('0')) +
              QStringLiteral("00000000000070000000000008")},
         {1, 219, 274, QStringLiteral("0100012345678909JOSE DA SILVA") + brancosMoneyPlus(27)},
         {1, 275, 334,
          QStringLiteral("RUA DAS FLORES 10 AP 2") + brancosMoneyPlus(18) + QStringLiteral("AVISO") +
              brancosMoneyPlus(7) + QStringLiteral("13010000")},
         {1, 336, 400,
          QString(14, QLatin1Char('0')) + brancosMoneyPlus(40) + brancosMoneyPlus(5) +
              QStringLiteral("000002")}});
    // An unlisted kind leaves the field blank in the default version.
    t.EspecieDoc = QStringLiteral("XYZ");
    // Calls Remessa again because the lines above were made with the earlier kind. mid counts from
    // 0, so 147 is position 148. The expected result is two blanks, not a default code.
    EXPECT_EQ(LinhasCrLf(Remessa(*b))[1].mid(147, 2), brancosMoneyPlus(2));
}

// The guarantor in 335-394 of the default version: its kind, the document's digits filled on the
// left with zeros to 14 or cut to their first 14, the name filled to 40 or cut to its first 40.
TEST(MoneyPlus, Remessa400SacadorAvalista)
{
    // Input and expected start of the field for one guarantor; the trailing blanks are added when
    // comparing.
    struct Caso
    {
        // Becomes the first place of the field: 1 for pFisica, 2 for pJuridica and 0 for pNenhum.
        TZEDiPessoa pessoa;
        // Given with or without punctuation; the points, bar and dash do not reach the record.
        const char* documento;
        // Expected in capitals, and cut where it is longer than its 40 places.
        const char* nome;
        // The kind, fourteen digits and the name, without the blanks that complete the sixty
        // places.
        const char* campo;
    };
    // The CPF has eleven digits and gets three zeros in front. The third document has sixteen
    // digits, and the last two are dropped: 9876543210987654 becomes 98765432109876. Its name is
    // cut just after FARMACEUTICOS, whose last letter is the 39th character; the 40th is a blank
    // and so is not visible in the literal. The last row has no guarantor and gives fifteen zeros
    // and no name.
    const Caso casos[] = {
        {pFisica, "123.456.789-09", "Maria Avalista", "100012345678909MARIA AVALISTA"},
        {pJuridica, "12.345.678/0001-95", "Comercial Ltda", "212345678000195COMERCIAL LTDA"},
        {pJuridica, "9876543210987654", "Distribuidora de Produtos Farmaceuticos do Nordeste",
         "298765432109876DISTRIBUIDORA DE PRODUTOS FARMACEUTICOS"},
        {pNenhum, "", "", "000000000000000"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.documento);
        // Made anew for each case, so that the file holds one title and the detail stays on the
        // second line.
        auto b = NovoBoleto(cobMoneyPlus);
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"), QStringLiteral("DOC-1"));
        t.SetCarteira(QStringLiteral("09"));
        // Kind, document and name are three independent inputs, so each row sets them all, the
        // empty ones included.
        t.Sacado.SacadoAvalista.Pessoa = caso.pessoa;
        t.Sacado.SacadoAvalista.CNPJCPF = QString::fromUtf8(caso.documento);
        t.Sacado.SacadoAvalista.NomeAvalista = QString::fromUtf8(caso.nome);
        const QStringList l = LinhasCrLf(Remessa(*b));
        // A failed assertion leaves the test function, not just this turn of the loop, so the rows
        // after it would not run.
        ASSERT_EQ(l.size(), 3);
        const QString campo = QString::fromUtf8(caso.campo);
        // Sixty places from position 335: one for the kind, fourteen for the document, forty for
        // the name and five blanks before the sequence number. The first case has 15 characters of
        // kind and document and 14 of name, so 31 blanks are added.
        EXPECT_EQ(l[1].mid(334, 60), campo + brancosMoneyPlus(60 - int(campo.size())));
    }
}

// Every document kind the bank lists, in the record that carries it: the CNAB 400 detail (148-149)
// of the default version with the bank's own table, of version 2 with the common CNAB 400 one, and
// the CNAB 240 segment P (107-108) with the common CNAB 240 one. Kinds are compared without regard
// to case; an unlisted kind is blank, itself cut to two characters, or 99, by the record.
TEST(MoneyPlus, EspecieDoDocumentoEmCadaRemessa)
{
    // One expected code for one kind in one record; layout and version together choose the table
    // that applies.
    struct Caso
    {
        // Also decides which line and position the test reads: the segment P in c240 and the
        // detail in c400.
        TZEDiLayoutRemessa layout;
        // Matters between the c400 rows: DM is 02 under version 84 and 01 under version 2.
        int versao;
        // The kind as a user would enter it, so lower case, mixed case and empty text occur too.
        const char* especie;
        // The two characters expected in the record, which are not always digits: blanks and
        // letters occur for unlisted kinds.
        const char* codigo;
    };
    // Collected from three tables and the special cases of each, so that one loop can check them
    // in the same way. The rows point at string literals, which live as long as the program, so
    // copying them into the vector is enough.
    std::vector<Caso> casos;
    // Here 23 belongs to PF, and the list goes on beyond 25 up to BP with 32. OU is a listed kind
    // with code 99, not the result of a failed search.
    const std::pair<const char*, const char*> tabela400[] = {
        {"CH", "01"},  {"DM", "02"},  {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"}, {"DR", "06"},
        {"LC", "07"},  {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"}, {"NCR", "11"}, {"NP", "12"},
        {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},  {"NS", "16"},  {"RC", "17"},  {"FAT", "18"},
        {"ND", "19"},  {"AP", "20"},  {"ME", "21"},  {"PC", "22"},  {"PF", "23"},  {"DD", "24"},
        {"CPR", "25"}, {"WT", "26"},  {"DAE", "27"}, {"DAM", "28"}, {"DAU", "29"}, {"EC", "30"},
        {"CC", "31"},  {"BP", "32"},  {"OU", "99"}};
    // Version 84 is given explicitly for these rows, although it is the default one, so that each
    // case states the version it depends on.
    for (const auto& [especie, codigo] : tabela400)
        casos.push_back({c400, 84, especie, codigo});
    // Letter case does not matter, and a kind outside the table gives two blanks. NF is here
    // because it is listed for c240 but not for this record; the empty kind is treated as any
    // other unlisted one.
    casos.insert(casos.end(), {{c400, 84, "dmi", "03"},
                               {c400, 84, "Fat", "18"},
                               {c400, 84, "NF", "  "},
                               {c400, 84, "XYZ", "  "},
                               {c400, 84, "", "  "}});
    // Equal to the first table up to 22, but 23 is NF here instead of PF, and the list ends at 25.
    // The two cannot be merged.
    const std::pair<const char*, const char*> tabela240[] = {
        {"CH", "01"},  {"DM", "02"}, {"DMI", "03"}, {"DS", "04"},  {"DSI", "05"},
        {"DR", "06"},  {"LC", "07"}, {"NCC", "08"}, {"NCE", "09"}, {"NCI", "10"},
        {"NCR", "11"}, {"NP", "12"}, {"NPR", "13"}, {"TM", "14"},  {"TS", "15"},
        {"NS", "16"},  {"RC", "17"}, {"FAT", "18"}, {"ND", "19"},  {"AP", "20"},
        {"ME", "21"},  {"PC", "22"}, {"NF", "23"},  {"DD", "24"},  {"CPR", "25"}};
    // The same version number is used, yet the segment P reads its codes from the c240 table.
    for (const auto& [especie, codigo] : tabela240)
        casos.push_back({c240, 84, especie, codigo});
    // An unlisted kind is 99 here and never blank. PF, WT and BP have codes in the c400 table, 23,
    // 26 and 32, so these rows would fail if that table were used for the segment P.
    casos.insert(casos.end(), {{c240, 84, "ncc", "08"},
                               {c240, 84, "PF", "99"},
                               {c240, 84, "WT", "99"},
                               {c240, 84, "BP", "99"},
                               {c240, 84, "XYZ", "99"}});
    // A different numbering, not a shorter copy: NP is 02 here and 12 in the other two tables, and
    // DS is 12 here and 04 there.
    const std::pair<const char*, const char*> tabela400v2[] = {
        {"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"CS", "04"},  {"REC", "05"},
        {"LC", "10"}, {"ND", "11"}, {"DS", "12"}, {"BDP", "32"}, {"OU", "99"}};
    // The version 2 set in the row is what leads to this table; the layout is the same c400 as in
    // the first group.
    for (const auto& [especie, codigo] : tabela400v2)
        casos.push_back({c400, 2, especie, codigo});
    // An unlisted kind is written with its own first two characters, so XYZ gives XY. CH has code
    // 01 in the other tables but is not listed here, so it stays CH.
    casos.insert(casos.end(), {{c400, 2, "XYZ", "XY"}, {c400, 2, "CH", "CH"}});
    for (const Caso& c : casos) {
        // Names kind, record and version in a failure message, since the same kind is tested in up
        // to three records.
        SCOPED_TRACE(std::string(c.especie) + (c.layout == c240 ? " 240" : " 400 v") +
                     std::to_string(c.versao));
        // The layout is chosen on creation, before the version, and a new boleto keeps the version
        // of one row from reaching the next.
        auto b = NovoBoleto(cobMoneyPlus, c.layout);
        // Has to be set before Remessa, because the version decides the table used while the
        // detail is written.
        b->Banco.SetLayoutVersaoArquivo(c.versao);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
        // The wallet has no part in the kind; it is the same one as in the other file tests.
        t.SetCarteira(QStringLiteral("09"));
        t.EspecieDoc = QString::fromLatin1(c.especie);
        const QStringList l = LinhasCrLf(Remessa(*b));
        // The two layouts put the kind in different lines and positions, and have a different
        // number of lines.
        if (c.layout == c240) {
            // File header, batch header, segments P, Q and R, batch trailer and file trailer.
            ASSERT_EQ(l.size(), 7);
            // Position 14 holds the segment letter. Checking it first makes sure the kind is read
            // from the P line and not from a neighbour.
            ASSERT_EQ(l[2].mid(13, 1), QStringLiteral("P"));
            // Positions 107-108, counted from 0 as 106.
            EXPECT_EQ(l[2].mid(106, 2), QString::fromLatin1(c.codigo));
        } else {
            // A lower bound here, so a file with further records after the detail is accepted; the
            // detail is still the second line.
            ASSERT_GE(l.size(), 3);
            EXPECT_EQ(l[1].size(), 400);
            // Positions 148-149. The comparison is on two full characters, so blanks must be
            // present and not merely missing.
            EXPECT_EQ(l[1].mid(147, 2), QString::fromLatin1(c.codigo));
        }
    }
}

// Compares selected stretches of the c240 file for a title with a write-off date and no own
// number. No version is set, so the version numbers in the two headers are the defaults.
TEST(MoneyPlus, Remessa240SegmentosPQR)
{
    // The version 084 expected at 164-166 of the file header is the same 84 that the test above
    // sets by hand.
    auto b = NovoBoleto(cobMoneyPlus, c240);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 20000, QStringLiteral("2"));
    // In the segment P the wallet takes three places, 009 at 38-40, followed by five zeros and
    // then the number with its digit, 00000000002P. The digit P is the one from the c400 detail,
    // since wallet and number are the same.
    t.SetCarteira(QStringLiteral("09"));
    // Written as days after the due date: from 31 March to 30 April is 30, so 224-227 holds the
    // mark 1 and 030.
    t.DataBaixa = QDate(2025, 4, 30);
    // An empty own number does not leave 196-220 blank: 1001 is expected there, a value that this
    // test does not set, with 21 blanks after it.
    t.SeuNumero.clear();
    const QStringList l = LinhasCrLf(Remessa(*b));
    // One title gives three segments between two headers and two trailers. The indexes below rely
    // on this order: 2 is P, 3 is Q and 4 is R.
    ASSERT_EQ(l.size(), 7);
    // Positions count from 1 and include both ends. The segments number themselves 00001, 00002
    // and 00003 inside the batch, at 9-13. The title has no guarantor, so from 154 on the segment
    // Q has a zero kind, fifteen zeros for the document and forty blanks for the name. Literals
    // are split where one field ends, as with the digit 4 after agency 00123 and the digit 6 after
    // the twelve places of the account.
    ConferirCampos(
        l, {{0, 1, 3, QStringLiteral("274")},
            {0, 164, 171, QStringLiteral("08406250")},
            {1, 14, 16, QStringLiteral("042")},
            {2, 1, 62,
             QStringLiteral("2740001300001P 0100123") + QStringLiteral("4") + QStringLiteral("000000012345") +
                 QStringLiteral("6 00900000") + QStringLiteral("00000000002P") + QStringLiteral("11122")},
            {2, 196, 240,
             QStringLiteral("1001") + QString(21, QLatin1Char(' ')) + QStringLiteral("3001030") +
                 QStringLiteral("090000000000 ")},
            {3, 9, 18, QStringLiteral("00002Q 011")},
            {3, 154, 240,
             QStringLiteral("0") + QString(15, QLatin1Char('0')) + QString(40, QLatin1Char(' ')) +
                 QStringLiteral("000") + QString(28, QLatin1Char(' '))},
            {4, 9, 18, QStringLiteral("00003R 010")},
            {4, 229, 240, QStringLiteral("  3") + QString(9, QLatin1Char(' '))}});
}

} // namespace
