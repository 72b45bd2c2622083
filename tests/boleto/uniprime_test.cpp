/*
 * Pins the behaviour of one bank class from two sides. Two constant tables hold the texts expected
 * for the codes a return file brings back, and shared checkers run them against cobUniprime. The
 * other two tests build slips directly: one follows a title's number through its check digit, its
 * printed form and the bar code, the other compares the command codes written to and read from a
 * remittance. The tests share no mutable state, only the constant tables, so they can run alone
 * and in whatever order. Expected values are written out as literals, so a change in the bank
 * class has to be matched here by hand.
 */
#include "support/tabelas_banco.h"
#include "support/tabelas_do_banco.h"

#include <gtest/gtest.h>

// Bank 099, Uniprime: the nosso-número digit and the free field, every occurrence of both layouts
// (the layout's own codes before the shared ones) and every motive text of its tables, as the bank
// lists them.
namespace {

using namespace boleto;

// clang-format off
const LinhaOcorrencia kOcorrenciasUniprime[] = {
    {c400, 10, 10, "10-Baixado Conforme Instruções da Agência"},
    {c400, 15, 15, "15-Liquidação em Cartório"},
    {c400, 16, 16, "16-Titulo Pago em Cheque - Vinculado"},
    {c400, 18, 18, "18-Acerto de Depositária"},
    {c400, 21, 21, "21-Acerto do Controle do Participante"},
    {c400, 22, 22, "22-Titulo com Pagamento Cancelado"},
    {c400, 24, 24, "24-Entrada Rejeitada por CEP Irregular"},
    {c400, 25, 25, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {c400, 27, 27, "27-Baixa Rejeitada"},
    {c400, 32, 32, "32-Instrução Rejeitada"},
    {c400, 33, 33, "33-Confirmação Pedido Alteração Outros Dados"},
    {c400, 34, 34, "34-Retirado de Cartório e Manutenção Carteira"},
    {c400, 40, 40, "40-Estorno de Pagamento"},
    {c400, 55, 55, "55-Sustado Judicial"},
    {c400, 68, 68, "68-Acerto dos Dados do Rateio de Crédito"},
    {c400, 69, 69, "69-Cancelamento dos Dados do Rateio"},
    {c400, 74, 74, "74-Confirmação Pedido de Exclusão de Negatativação"},
    {c400, 2, 2, "02-Entrada Confirmada"},
    {c400, 3, 3, "03-Entrada Rejeitada"},
    {c400, 6, 6, "06-Liquidação Normal"},
    {c400, 9, 9, "09-Baixado Automaticamente via Arquivo"},
    {c400, 11, 11, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {c400, 12, 12, "12-Abatimento Concedido"},
    {c400, 13, 13, "13-Abatimento Cancelado"},
    {c400, 14, 14, "14-Vencimento Alterado"},
    {c400, 17, 17, "17-Liquidação após baixa ou Título não registrado"},
    {c400, 19, 19, "19-Confirmação Recebimento Instrução de Protesto"},
    {c400, 20, 20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {c400, 23, 23, "23-Entrada do Título em Cartório"},
    {c400, 28, 28, "28-Débito de tarifas/custas"},
    {c400, 29, 29, "29-Ocorrências do Pagador"},
    {c400, 30, 30, "30-Alteração de Outros Dados Rejeitados"},
    {c400, 35, 35, "35-Desagendamento do débito automático"},
    {c400, 73, 73, "73-Confirmação Recebimento Pedido de Negativação"},
    {c240, 4, 4, "04-Transferência de Carteira/Entrada"},
    {c240, 5, 5, "05-Transferência de Carteira/Baixa"},
    {c240, 7, 7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {c240, 8, 8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {c240, 15, 15, "15-Franco de Pagamento"},
    {c240, 24, 24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {c240, 25, 25, "25-Protestado e Baixado"},
    {c240, 26, 26, "26-Instrução Rejeitada"},
    {c240, 27, 27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {c240, 33, 33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {c240, 34, 34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {c240, 36, 36, "36-Confirmação de Envio de E-mail/SMS"},
    {c240, 37, 37, "37-Envio de E-mail/SMS Rejeitado"},
    {c240, 38, 38, "38-Confirmação de Alteração do Prazo Limite de Recebimento"},
    {c240, 39, 39, "39-Confirmação de Dispensa de Prazo Limite de Recebimento"},
    {c240, 40, 40, "40-Confirmação da Alteração do Número do Título Dado pelo Beneficiario"},
    {c240, 41, 41, "41-Confirmação da Alteração do Número Controle do Participante"},
    {c240, 42, 42, "42-Confirmação da Alteração dos Dados do Pagador"},
    {c240, 43, 43, "43-Confirmação da Alteração dos Dados do Sacador/Avalista"},
    {c240, 44, 44, "44-Título Pago com Cheque Devolvido"},
    {c240, 45, 45, "45-Título Pago com Cheque Compensado"},
    {c240, 46, 46, "46-Instrução para Cancelar Protesto Confirmada"},
    {c240, 47, 47, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {c240, 48, 48, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {c240, 49, 49, "49-Alteração de Contrato de Cobrança"},
    {c240, 50, 50, "50-Título Pago com Cheque Pendente de Liquidação"},
    {c240, 51, 51, "51-Título DDA Reconhecido pelo Pagador"},
    {c240, 52, 52, "52-Título DDA não Reconhecido pelo Pagador"},
    {c240, 53, 53, "53-Título DDA recusado pela CIP"},
    {c240, 54, 54, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
    {c240, 2, 2, "02-Entrada Confirmada"},
    {c240, 3, 3, "03-Entrada Rejeitada"},
    {c240, 6, 6, "06-Liquidação Normal"},
    {c240, 9, 9, "09-Baixado Automaticamente via Arquivo"},
    {c240, 11, 11, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {c240, 12, 12, "12-Abatimento Concedido"},
    {c240, 13, 13, "13-Abatimento Cancelado"},
    {c240, 14, 14, "14-Vencimento Alterado"},
    {c240, 17, 17, "17-Liquidação após baixa ou Título não registrado"},
    {c240, 19, 19, "19-Confirmação Recebimento Instrução de Protesto"},
    {c240, 20, 46, "46-Instrução para Cancelar Protesto Confirmada"},
    {c240, 23, 23, "23-Entrada do Título em Cartório"},
    {c240, 28, 28, "28-Débito de tarifas/custas"},
    {c240, 29, 29, "29-Ocorrências do Pagador"},
    {c240, 30, 30, "30-Alteração de Outros Dados Rejeitados"},
    {c240, 35, 35, "35-Desagendamento do débito automático"},
    {c240, 73, 73, "73-Confirmação Recebimento Pedido de Negativação"},
};
// Rows hold the layout, the occurrence code, the motive code and the expected text. A motive code
// means nothing without its occurrence: 15 is "Titulo excluido" under occurrence 10, "Titulo pago
// com cheque" under 6 and an incompatible charge characteristic under 30. Rows are grouped by
// occurrence, with motive codes rising inside each group, which makes a repeated key easy to spot.
// The name after each row is the occurrence kind its group belongs to. Spelling is part of the
// expected value: accents, the number prefix and the separator differ from group to group, and
// each "\\" is a single backslash in the text.
const LinhaMotivo kMotivosUniprime[] = {
    {c400, 30, 1, "01-Código do Banco inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 4, "04-Código de ocorrência não permitido para a carteira"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 5, "05-Código da ocorrência não numérico"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 8, "08-Nosso número inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 15, "15-Característica da cobrança incompatível"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 16, "16-Data de vencimento inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 17, "17-Data de vencimento anterior a data de emissão"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 18, "18-Vencimento fora do prazo de operação"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 24, "24-Data de emissão Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 26, "26-Código de juros de mora inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 27, "27-Valor/taxa de juros de mora inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 28, "28-Código de desconto inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 29, "29-Valor do desconto maior/igual ao valor do Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 30, "30-Desconto a conceder não confere"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 31, "31-Concessão de desconto já existente ( Desconto anterior )"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 32, "32-Valor do IOF inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 33, "33-Valor do abatimento inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 34, "34-Valor do abatimento maior/igual ao valor do Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 38, "38-Prazo para protesto inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 39, "39-Pedido de protesto não permitido para o Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 40, "40-Título com ordem de protesto emitido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 42, "42-Código para baixa/devolução inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 46, "46-Tipo/número de inscrição do sacado inválidos"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 48, "48-Cep Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 53, "53-Tipo/Número de inscrição do sacador/avalista inválidos"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 54, "54-Sacador/avalista não informado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 57, "57-Código da multa inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 58, "58-Data da multa inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 60, "60-Movimento para Título não cadastrado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 79, "79-Data de Juros de mora Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 80, "80-Data do desconto inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 85, "85-Título com Pagamento Vinculado."}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 88, "88-E-mail Sacado não lido no prazo 5 dias"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 91, "91-E-mail sacado não recebido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 10, 0, "00-Baixado conforme instrucoes na agencia"}, // toRetornoBaixadoInstAgencia
    {c400, 10, 14, "14-Titulo protestado"}, // toRetornoBaixadoInstAgencia
    {c400, 10, 15, "15-Titulo excluido"}, // toRetornoBaixadoInstAgencia
    {c400, 10, 16, "16-Titulo baixado pelo banco por decurso de prazo"}, // toRetornoBaixadoInstAgencia
    {c400, 10, 20, "20-Titulo baixado e transferido para desconto"}, // toRetornoBaixadoInstAgencia
    {c400, 9, 0, "00-Ocorrencia aceita"}, // toRetornoBaixadoViaArquivo
    {c400, 9, 10, "10=Baixa comandada pelo cliente"}, // toRetornoBaixadoViaArquivo
    {c400, 27, 4, "04-Codigo de ocorrencia nao permitido para a carteira"}, // toRetornoBaixaRejeitada
    {c400, 27, 7, "07-Agencia\\Conta\\Digito invalidos"}, // toRetornoBaixaRejeitada
    {c400, 27, 8, "08-Nosso numero invalido"}, // toRetornoBaixaRejeitada
    {c400, 27, 10, "10-Carteira invalida"}, // toRetornoBaixaRejeitada
    {c400, 27, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"}, // toRetornoBaixaRejeitada
    {c400, 27, 40, "40-Titulo com ordem de protesto emitido"}, // toRetornoBaixaRejeitada
    {c400, 27, 42, "42-Codigo para baixa/devolucao invalido"}, // toRetornoBaixaRejeitada
    {c400, 27, 60, "60-Movimento para titulo nao cadastrado"}, // toRetornoBaixaRejeitada
    {c400, 27, 85, "85-Titulo com pagamento vinculado"}, // toRetornoBaixaRejeitada
    {c400, 32, 1, "01-Código do Banco inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 2, "02-Código do registro detalhe inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 4, "04-Código de ocorrência não permitido para a carteira"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 5, "05-Código de ocorrência não numérico"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 7, "07-Agência/Conta/dígito inválidos"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 8, "08-Nosso número inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 10, "10-Carteira inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 15, "15-Características da cobrança incompatíveis"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 16, "16-Data de vencimento inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 17, "17-Data de vencimento anterior a data de emissão"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 18, "18-Vencimento fora do prazo de operação"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 20, "20-Valor do título inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 21, "21-Espécie do Título inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 22, "22-Espécie não permitida para a carteira"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 24, "24-Data de emissão inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 28, "28-Código de desconto inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 29, "29-Valor do desconto maior/igual ao valor do Título"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 30, "30-Desconto a conceder não confere"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 31, "31-Concessão de desconto - Já existe desconto anterior"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 33, "33-Valor do abatimento inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 34, "34-Valor do abatimento maior/igual ao valor do Título"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 36, "36-Concessão abatimento - Já existe abatimento anterior"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 38, "38-Prazo para protesto inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 39, "39-Pedido de protesto não permitido para o Título"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 40, "40-Título com ordem de protesto emitido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 42, "42-Código para baixa/devolução inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 45, "45-Nome do Sacado não informado"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 46, "46-Tipo/número de inscrição do Sacado inválidos"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 47, "47-Endereço do Sacado não informado"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 48, "48-CEP Inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 50, "50-CEP referente a um Banco correspondente"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 53, "53-Tipo de inscrição do sacador avalista inválidos"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 60, "60-Movimento para Título não cadastrado"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 85, "85-Título com pagamento vinculado"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 86, "86-Seu número inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 32, 94, "94-Título Penhorado – Instrução Não Liberada pela Agência"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 28, 2, "02-Tarifa de permanência título cadastrado"}, // toRetornoDebitoTarifas
    {c400, 28, 3, "03-Tarifa de sustação"}, // toRetornoDebitoTarifas
    {c400, 28, 4, "04-Tarifa de protesto"}, // toRetornoDebitoTarifas
    {c400, 28, 8, "08-Custas de protesto"}, // toRetornoDebitoTarifas
    {c400, 28, 12, "12-Tarifa de registro"}, // toRetornoDebitoTarifas
    {c400, 28, 13, "13-Tarifa titulo pago no Uniprime"}, // toRetornoDebitoTarifas
    {c400, 28, 14, "14-Tarifa titulo pago compensacao"}, // toRetornoDebitoTarifas
    {c400, 28, 40, "40-Baixa registro em duplicidade"}, // toRetornoDebitoTarifas
    {c400, 28, 85, "85-Sem uso"}, // toRetornoDebitoTarifas
    {c400, 28, 100, "100-Arquivo Retorno Antecipado"}, // toRetornoDebitoTarifas
    {c400, 28, 107, "107-Extrato de protesto"}, // toRetornoDebitoTarifas
    {c400, 28, 110, "110-Tarifa reg/pagto Uniprime"}, // toRetornoDebitoTarifas
    {c400, 35, 81, "81-Tentativas esgotadas, baixado"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 35, 82, "82-Tentativas esgotadas, pendente"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 35, 83, "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 35, 84, "84-Cancelado pelo sacado e baixado, conforme negociação"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 24, 48, "48-CEP invalido"}, // toRetornoEntradaRejeitadaCEPIrregular
    {c400, 6, 0, "00-Titulo pago com dinheiro"}, // toRetornoLiquidado
    {c400, 6, 15, "15-Titulo pago com cheque"}, // toRetornoLiquidado
    {c400, 6, 42, "42-Rateio nao efetuado"}, // toRetornoLiquidado
    {c400, 17, 0, "00-Pago com dinheiro"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 17, 15, "15-Pago com cheque"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 15, 0, "00-Pago com dinheiro"}, // toRetornoLiquidadoEmCartorio
    {c400, 15, 15, "15-Pago com cheque"}, // toRetornoLiquidadoEmCartorio
    {c400, 29, 78, "78-Sacado alega que faturamento e indevido"}, // toRetornoOcorrenciasDoSacado
    {c400, 29, 116, "116-Sacado aceita/reconhece o faturamento"}, // toRetornoOcorrenciasDoSacado
    {c400, 2, 0, "00-Ocorrencia aceita"}, // toRetornoRegistroConfirmado
    {c400, 2, 1, "01-Codigo de banco inválido"}, // toRetornoRegistroConfirmado
    {c400, 2, 4, "04-Cod. movimentacao nao permitido p/ a carteira"}, // toRetornoRegistroConfirmado
    {c400, 2, 15, "15-Caracteristicas de Cobranca Imcompativeis"}, // toRetornoRegistroConfirmado
    {c400, 2, 17, "17-Data de vencimento anterior a data de emissão"}, // toRetornoRegistroConfirmado
    {c400, 2, 21, "21-Espécie do Título inválido"}, // toRetornoRegistroConfirmado
    {c400, 2, 24, "24-Data da emissão inválida"}, // toRetornoRegistroConfirmado
    {c400, 2, 38, "38-Prazo para protesto inválido"}, // toRetornoRegistroConfirmado
    {c400, 2, 39, "39-Pedido para protesto não permitido para título"}, // toRetornoRegistroConfirmado
    {c400, 2, 43, "43-Prazo para baixa e devolução inválido"}, // toRetornoRegistroConfirmado
    {c400, 2, 45, "45-Nome do Sacado inválido"}, // toRetornoRegistroConfirmado
    {c400, 2, 46, "46-Tipo/num. de inscrição do Sacado inválidos"}, // toRetornoRegistroConfirmado
    {c400, 2, 47, "47-Endereço do Sacado não informado"}, // toRetornoRegistroConfirmado
    {c400, 2, 48, "48-CEP invalido"}, // toRetornoRegistroConfirmado
    {c400, 2, 50, "50-CEP referente a Banco correspondente"}, // toRetornoRegistroConfirmado
    {c400, 2, 53, "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"}, // toRetornoRegistroConfirmado
    {c400, 2, 54, "54-Sacador/avalista não informado"}, // toRetornoRegistroConfirmado
    {c400, 2, 67, "67-Débito automático agendado"}, // toRetornoRegistroConfirmado
    {c400, 2, 68, "68-Débito não agendado - erro nos dados de remessa"}, // toRetornoRegistroConfirmado
    {c400, 2, 69, "69-Débito não agendado - Sacado não consta no cadastro de autorizante"}, // toRetornoRegistroConfirmado
    {c400, 2, 70, "70-Débito não agendado - Cedente não autorizado pelo Sacado"}, // toRetornoRegistroConfirmado
    {c400, 2, 71, "71-Débito não agendado - Cedente não participa da modalidade de débito automático"}, // toRetornoRegistroConfirmado
    {c400, 2, 72, "72-Débito não agendado - Código de moeda diferente de R$"}, // toRetornoRegistroConfirmado
    {c400, 2, 73, "73-Débito não agendado - Data de vencimento inválida"}, // toRetornoRegistroConfirmado
    {c400, 2, 75, "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"}, // toRetornoRegistroConfirmado
    {c400, 2, 86, "86-Seu número do documento inválido"}, // toRetornoRegistroConfirmado
    {c400, 2, 89, "89-Email sacado nao enviado - Titulo com debito automatico"}, // toRetornoRegistroConfirmado
    {c400, 2, 90, "90-Email sacado nao enviado - Titulo com cobranca sem registro"}, // toRetornoRegistroConfirmado
    {c400, 3, 2, "02-Codigo do registro detalhe invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 3, "03-Codigo da Ocorrencia Invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 4, "04-Codigo da Ocorrencia nao permitida para a carteira"}, // toRetornoRegistroRecusado
    {c400, 3, 5, "05-Codigo de Ocorrencia nao numerico"}, // toRetornoRegistroRecusado
    {c400, 3, 7, "Agencia\\Conta\\Digito invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 8, "Nosso numero invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 9, "Nosso numero duplicado"}, // toRetornoRegistroRecusado
    {c400, 3, 10, "Carteira invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 13, "Idetificacao da emissao do boleto invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 16, "Data de vencimento invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 18, "Vencimento fora do prazo de operacao"}, // toRetornoRegistroRecusado
    {c400, 3, 20, "Valor do titulo invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 21, "Especie do titulo invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 22, "Especie nao permitida para a carteira"}, // toRetornoRegistroRecusado
    {c400, 3, 24, "Data de emissao invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 28, "Codigo de desconto invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 38, "Prazo para protesto invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 44, "Agencia cedente nao prevista"}, // toRetornoRegistroRecusado
    {c400, 3, 45, "Nome cedente nao informado"}, // toRetornoRegistroRecusado
    {c400, 3, 46, "Tipo/numero inscricao sacado invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 47, "Endereco sacado nao informado"}, // toRetornoRegistroRecusado
    {c400, 3, 48, "CEP invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 50, "CEP irregular - Banco correspondente"}, // toRetornoRegistroRecusado
    {c400, 3, 63, "Entrada para titulo ja cadastrado"}, // toRetornoRegistroRecusado
    {c400, 3, 65, "Limite excedido"}, // toRetornoRegistroRecusado
    {c400, 3, 66, "Numero autorizacao inexistente"}, // toRetornoRegistroRecusado
    {c400, 3, 68, "Debito nao agendado - Erro nos dados da remessa"}, // toRetornoRegistroRecusado
    {c400, 3, 69, "Debito nao agendado - Sacado nao consta no cadastro de autorizante"}, // toRetornoRegistroRecusado
    {c400, 3, 70, "Debito nao agendado - Cedente nao autorizado pelo sacado"}, // toRetornoRegistroRecusado
    {c400, 3, 71, "Debito nao agendado - Cedente nao participa de debito automatico"}, // toRetornoRegistroRecusado
    {c400, 3, 72, "Debito nao agendado - Codigo de moeda diferente de R$"}, // toRetornoRegistroRecusado
    {c400, 3, 73, "Debito nao agendado - Data de vencimento invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 74, "Debito nao agendado - Conforme seu pedido titulo nao registrado"}, // toRetornoRegistroRecusado
    {c400, 3, 75, "Debito nao agendado - Tipo de numero de inscricao de debitado invalido"}, // toRetornoRegistroRecusado
};
// clang-format on

TEST(Uniprime, CadaOcorrenciaDosDoisLayouts)
{
    // The layout is part of the key, because the same code can carry two texts: 15 is "Liquidação
    // em Cartório" in c400 and "Franco de Pagamento" in c240. Each layout's block ends with the
    // same 17 shared codes, so a new shared text has to be entered in both blocks. The two numbers
    // of a row are equal except in {c240, 20, 46}: there code 20 is expected to come out as 46,
    // with the very text of the c240 row for 46, while c400 keeps a separate text for 20.
    ConferirOcorrencias(cobUniprime, kOcorrenciasUniprime);
}

// Motive texts have a test of their own, apart from the occurrence texts, so a failure shows at
// once which of the two lookups moved. Every row used here is c400, so a pass tells nothing about
// motive texts under c240.
TEST(Uniprime, CadaTextoDeMotivo)
{
    // The bank is passed along with the table because the rows themselves don't name it. Motive
    // codes are plain integers and are not limited to two digits: occurrence 28 has 100, 107 and
    // 110, and occurrence 29 has 116. A row such as {c400, 28, 2} therefore stands for the motive
    // that its text shows as "02", and code that cuts motives to two digits would not fit this
    // table.
    ConferirMotivos(cobUniprime, kMotivosUniprime);
}

// Módulo 11 over wallet and number with weights 2 to 7; a remainder of 1 gives "P".
TEST(Uniprime, DigitoNumeroImpressoECampoLivre)
{
    // The four numbers reach the different outcomes of the digit rule. Weights run from the right
    // as 2 to 7 and start again, so with wallet 09 the 9 is the twelfth digit, has weight 7 and
    // adds 63. Number 1 gives 2 + 63 = 65, remainder 10, digit 11 - 10 = 1. Number 2 gives 67,
    // remainder 1, hence "P". Number 3 gives 69, remainder 3, digit 8. Number 10 puts its 1 under
    // weight 3 and gives 66, remainder 0, digit "0".
    const std::pair<const char*, const char*> casos[] = {{"1", "1"}, {"2", "P"}, {"3", "8"}, {"10", "0"}};
    // The expected digit travels as text and not as an integer, since "P" is one of the possible
    // results. Both members of the pair point to string literals, which live as long as the
    // program, so binding them by reference is enough.
    for (const auto& [numero, digito] : casos) {
        // The EXPECT checks below don't stop the test when they fail, so one run can report
        // several numbers. The trace adds the current number to each failure message of this
        // round; without it, the four rounds would report from the same source lines and be hard
        // to tell apart.
        SCOPED_TRACE(numero);
        // Every round starts from a new slip, so the title, wallet and number of one case can't
        // leak into the next. The variable has to stay alive until the end of the round, because
        // the title and bank references below are both obtained through it.
        auto b = NovoBoleto(cobUniprime);
        // The number goes in unpadded, as "1" or "10", so the checks below also show that the bank
        // class widens it to 11 digits itself. The date and the amount are only there to make a
        // complete title: in the standard 44-digit bar code they lie within the first 19
        // positions, which the last check skips, so no expected value here depends on them.
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QString::fromLatin1(numero));
        // The wallet has to be set before the calculations because it enters all three results:
        // the digit sum, the printed prefix and the free field. It weighs heavily in the digit.
        // With wallet 00, number 1 would add up to just 2 and give 11 - 2 = 9 instead of the
        // expected 1. A change of wallet here therefore means working out all four digits again,
        // along with the literals "09/" and "012309".
        t.SetCarteira(QStringLiteral("09"));
        // The bank object is reached through the slip, so it is the one selected by cobUniprime
        // above. It is held by reference and not copied, and the three checks of the round call
        // the same object.
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        // The digit is checked by itself first, so that a wrong printed number can be traced
        // either to the calculation or to the formatting. The result is 11 minus the remainder,
        // which leaves one digit only for remainders 2 to 10. Remainder 0 would give 11 and is
        // expected as "0"; remainder 1 would give 10 and is expected as "P". Numbers 10 and 2
        // cover these two special cases, and 1 and 3 cover the ordinary ones.
        EXPECT_EQ(banco.CalcularDigitoVerificador(t), QString::fromLatin1(digito));
        // Padded once here for both checks below, to the fixed width of 11: "10" becomes
        // "00000000010". Leading zeros add nothing to the weighted sum, so the padding doesn't
        // affect the digit. The width matters in the bar code, where the free field must fill
        // exactly 25 positions: 4 for "0123", 2 for "09", 11 for the number, 7 for "0012345" and 1
        // for the closing "0". A shorter number would shift everything after it.
        const QString nosso = PadEsquerda(QString::fromLatin1(numero), 11, QLatin1Char('0'));
        // The printed form joins wallet, padded number and digit, so number 1 is expected as
        // "09/00000000001-1" and number 2 as "09/00000000002-P". The letter is allowed here
        // because this field is text; the bar code holds digits only, and its check below contains
        // no digit of the nosso número. Branch and account in that check, 0123 and 0012345, are
        // not set in this test, so a change to the values the slip is created with would show up
        // there.
        EXPECT_EQ(banco.MontarCampoNossoNumero(t), QStringLiteral("09/") + nosso + QLatin1Char('-') + digito);
        // Branch, wallet, number, account and a zero; the digit stays out of the bar code.
        EXPECT_EQ(banco.MontarCodigoBarras(t).mid(19),
                  QStringLiteral("012309") + nosso + QStringLiteral("00123450"));
    }
}

// The command each kind writes and the kind each command code reads back as: the two tables
// differ (20 is written but read as a registration, 22, 68 and 69 are read but written as 01).
TEST(Uniprime, ComandosDaRemessa)
{
    // No title is added, because the command tables belong to the bank and not to a particular
    // slip. The slip serves only to reach the bank object and must outlive the reference taken
    // from it on the next line.
    auto b = NovoBoleto(cobUniprime);
    // Both directions are checked on the same bank object, so the two tables below describe one
    // class and can be compared row by row.
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Written codes are expected as two-character text with the leading zero, "01" and not 1. The
    // first fifteen kinds have a code of their own. The last six are expected as "01", the same as
    // toRemessaRegistrar, so the file written for them can't be told from a registration by its
    // command alone. These rows pin that result explicitly: giving one of the six its own code in
    // the bank class makes this check fail until its row is changed.
    tabelas::ConferirComandosEscritos(k, {{toRemessaRegistrar, "01"},
                                          {toRemessaBaixar, "02"},
                                          {toRemessaProtestoFinsFalimentares, "03"},
                                          {toRemessaConcederAbatimento, "04"},
                                          {toRemessaCancelarAbatimento, "05"},
                                          {toRemessaAlterarVencimento, "06"},
                                          {toRemessaAlterarControleParticipante, "07"},
                                          {toRemessaAlterarSeuNumero, "08"},
                                          {toRemessaProtestar, "09"},
                                          {toRemessaSustarProtestoEBaixar, "18"},
                                          {toRemessaSustarProtestoEManterEmCarteira, "19"},
                                          {toRemessaAlterarValorTitulo, "20"},
                                          {toRemessaTransferenciaCarteira, "23"},
                                          {toRemessaDevTransferenciaCarteira, "24"},
                                          {toRemessaAlterarOutrosDados, "31"},
                                          {toRemessaTransfCessaoCreditoIDProd10, "01"},
                                          {toRemessaAcertarRateioCredito, "01"},
                                          {toRemessaCancelarRateioCredito, "01"},
                                          {toRemessaConcederDesconto, "01"},
                                          {toRemessaAlterarNumeroControle, "01"},
                                          {toRemessaOutrasOcorrencias, "01"}});
    // Codes are given as integers here, so 1 is the counterpart of the written "01". Fourteen of
    // them return to the kind that writes them: 1 to 9, 18, 19, 23, 24 and 31. The others don't
    // survive a round trip. toRemessaAlterarValorTitulo is written as "20" and comes back as
    // toRemessaRegistrar, and toRemessaAcertarRateioCredito is written as "01" and also comes back
    // as a registration, although code 68 reads as that kind. Code 99 is written by no kind listed
    // above, yet is expected to read as a registration. One table can therefore not be derived
    // from the other, and a new command needs its row checked in both.
    tabelas::ConferirComandosLidos(k, {{1, toRemessaRegistrar},
                                       {2, toRemessaBaixar},
                                       {3, toRemessaProtestoFinsFalimentares},
                                       {4, toRemessaConcederAbatimento},
                                       {5, toRemessaCancelarAbatimento},
                                       {6, toRemessaAlterarVencimento},
                                       {7, toRemessaAlterarControleParticipante},
                                       {8, toRemessaAlterarSeuNumero},
                                       {9, toRemessaProtestar},
                                       {18, toRemessaSustarProtestoEBaixar},
                                       {19, toRemessaSustarProtestoEManterEmCarteira},
                                       {20, toRemessaRegistrar},
                                       {22, toRemessaTransfCessaoCreditoIDProd10},
                                       {23, toRemessaTransferenciaCarteira},
                                       {24, toRemessaDevTransferenciaCarteira},
                                       {31, toRemessaAlterarOutrosDados},
                                       {68, toRemessaAcertarRateioCredito},
                                       {69, toRemessaCancelarRateioCredito},
                                       {99, toRemessaRegistrar}});
}

} // namespace
