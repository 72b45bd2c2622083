/*
 * Pins the return-file wording of one bank, cobBancoCresolSCRS, as two constant tables that two
 * GoogleTest cases hand to shared checkers. A row carries its own layout, c400 or c240, so one
 * table can hold both and one call covers them. The occurrence table is keyed by layout and
 * number, while the motive table adds a motive code, because the same code reads differently under
 * different occurrences. The tests share no mutable state and can run in any order or alone.
 * Covering a new code means adding a row, with no change to the test bodies.
 */
#include "support/tabelas_do_banco.h"

#include <gtest/gtest.h>

// Cresol SC/RS through bank 237: the occurrences of each layout and every motive text of its
// tables, letter codes included, as the bank lists them.
namespace {

// clang-format off
const LinhaOcorrencia kOcorrenciasCresolSCRS[] = {
    {c400, 2, 2, "02-Entrada Confirmada"},
    {c400, 3, 3, "03-Entrada Rejeitada"},
    {c400, 6, 6, "06-Liquidação Normal"},
    {c400, 9, 9, "09-Baixado Automaticamente via Arquivo"},
    {c400, 10, 10, "10-Baixado Conforme Instruções da Agência"},
    {c400, 11, 11, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {c400, 12, 12, "12-Abatimento Concedido"},
    {c400, 13, 13, "13-Abatimento Cancelado"},
    {c400, 14, 14, "14-Vencimento Alterado"},
    {c400, 15, 15, "15-Liquidação em Cartório"},
    {c400, 16, 16, "16-Titulo Pago em Cheque - Vinculado"},
    {c400, 17, 17, "17-Liquidação após baixa ou Título não registrado"},
    {c400, 18, 18, "18-Acerto de Depositária"},
    {c400, 19, 19, "19-Confirmação Recebimento Instrução de Protesto"},
    {c400, 20, 20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {c400, 21, 21, "21-Acerto do Controle do Participante"},
    {c400, 22, 22, "22-Titulo com Pagamento Cancelado"},
    {c400, 23, 23, "23-Entrada do Título em Cartório"},
    {c400, 24, 24, "24-Entrada Rejeitada por CEP Irregular"},
    {c400, 25, 25, "25-Confirmação Recebimento Instrução de Protesto Falimentar"},
    {c400, 27, 27, "27-Baixa Rejeitada"},
    {c400, 28, 28, "28-Débito de tarifas/custas"},
    {c400, 29, 29, "29-Ocorrências do Pagador"},
    {c400, 30, 30, "30-Alteração de Outros Dados Rejeitados"},
    {c400, 32, 32, "32-Instrução Rejeitada"},
    {c400, 33, 33, "33-Confirmação Pedido Alteração Outros Dados"},
    {c400, 34, 34, "34-Retirado de Cartório e Manutenção Carteira"},
    {c400, 35, 35, "35-Desagendamento do débito automático"},
    {c400, 40, 40, "40-Estorno de Pagamento"},
    {c400, 55, 55, "55-Sustado Judicial"},
    {c400, 68, 68, "68-Acerto dos Dados do Rateio de Crédito"},
    {c400, 69, 69, "69-Cancelamento dos Dados do Rateio"},
    {c400, 73, 73, "73-Confirmação Recebimento Pedido de Negativação"},
    {c400, 74, 74, "74-Confirmação Pedido de Exclusão de Negatativação"},
    {c240, 2, 2, "02-Entrada Confirmada"},
    {c240, 3, 3, "03-Entrada Rejeitada"},
    {c240, 4, 4, "04-Transferência de Carteira/Entrada"},
    {c240, 5, 5, "05-Transferência de Carteira/Baixa"},
    {c240, 6, 6, "06-Liquidação Normal"},
    {c240, 7, 7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {c240, 8, 8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {c240, 9, 9, "09-Baixado Automaticamente via Arquivo"},
    {c240, 11, 11, "11-Em Ser - Arquivo de Títulos Pendentes"},
    {c240, 12, 12, "12-Abatimento Concedido"},
    {c240, 13, 13, "13-Abatimento Cancelado"},
    {c240, 14, 14, "14-Vencimento Alterado"},
    {c240, 15, 15, "15-Franco de Pagamento"},
    {c240, 17, 17, "17-Liquidação após baixa ou Título não registrado"},
    {c240, 19, 19, "19-Confirmação Recebimento Instrução de Protesto"},
    {c240, 46, 46, "46-Instrução para Cancelar Protesto Confirmada"},
    {c240, 20, 46, "46-Instrução para Cancelar Protesto Confirmada"},
    {c240, 23, 23, "23-Entrada do Título em Cartório"},
    {c240, 24, 24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {c240, 25, 25, "25-Protestado e Baixado"},
    {c240, 26, 26, "26-Instrução Rejeitada"},
    {c240, 27, 27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {c240, 28, 28, "28-Débito de tarifas/custas"},
    {c240, 29, 29, "29-Ocorrências do Pagador"},
    {c240, 30, 30, "30-Alteração de Outros Dados Rejeitados"},
    {c240, 33, 33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {c240, 34, 34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {c240, 35, 35, "35-Desagendamento do débito automático"},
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
    {c240, 47, 47, "47-Instrução para Protesto para Fins Falimentares Confirmada"},
    {c240, 48, 48, "48-Confirmação de Instrução de Transferência de Carteira/Modalidade de Cobrança"},
    {c240, 49, 49, "49-Alteração de Contrato de Cobrança"},
    {c240, 50, 50, "50-Título Pago com Cheque Pendente de Liquidação"},
    {c240, 51, 51, "51-Título DDA Reconhecido pelo Pagador"},
    {c240, 52, 52, "52-Título DDA não Reconhecido pelo Pagador"},
    {c240, 53, 53, "53-Título DDA recusado pela CIP"},
    {c240, 54, 54, "54-Confirmação da Instrução de Baixa de Título Negativado sem Protesto"},
    {c240, 73, 73, "73-Confirmação Recebimento Pedido de Negativação"},
};
// Each row gives layout, occurrence number, motive code and expected text; the trailing comment
// names the occurrence type the row stands for. The code is a string because leading zeros and
// letters count: "00", "A1", "M2", "116" and plain "A" all appear. A text belongs to the
// occurrence and code together: "15" is "15-Características da Cobrança Incompatíveis" under 2,
// "15-Titulo excluido" under 10 and "15-Tarifa Sobre Rateio de Crédito" under 28. Occurrences 2,
// 3, 30 and 32 repeat one list from "00" to "B1", and 6, 9 and 17 share another, so a wording
// change there touches several rows. All rows are c400.
const LinhaMotivoTexto kMotivosCresolSCRS[] = {
    {c400, 13, "00", "00-Ocorrência aceita, abatimento cancelado"}, // toRetornoAbatimentoCancelado
    {c400, 12, "00", "00-Ocorrência aceita, abatimento concedido"}, // toRetornoAbatimentoConcedido
    {c400, 30, "00", "00-Ocorrência aceita, entrada confirmada"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "00", "00-Ocorrência aceita, entrada confirmada"}, // toRetornoComandoRecusado
    {c400, 2, "00", "00-Ocorrência aceita, entrada confirmada"}, // toRetornoRegistroConfirmado
    {c400, 3, "00", "00-Ocorrência aceita, entrada confirmada"}, // toRetornoRegistroRecusado
    {c400, 30, "01", "01-Código do Banco Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "01", "01-Código do Banco Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "01", "01-Código do Banco Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "01", "01-Código do Banco Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "02", "02-Código do Registro Detalhe Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "02", "02-Código do Registro Detalhe Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "02", "02-Código do Registro Detalhe Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "02", "02-Código do Registro Detalhe Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "03", "03-Código do Segmento Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "03", "03-Código do Segmento Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "03", "03-Código do Segmento Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "03", "03-Código do Segmento Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "04", "04-Código de Movimento Não Permitido para Carteira"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "04", "04-Código de Movimento Não Permitido para Carteira"}, // toRetornoComandoRecusado
    {c400, 2, "04", "04-Código de Movimento Não Permitido para Carteira"}, // toRetornoRegistroConfirmado
    {c400, 3, "04", "04-Código de Movimento Não Permitido para Carteira"}, // toRetornoRegistroRecusado
    {c400, 30, "05", "05-Código de Movimento Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "05", "05-Código de Movimento Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "05", "05-Código de Movimento Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "05", "05-Código de Movimento Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "06", "06-Tipo/Número de Inscrição do Cedente Inválidos"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "06", "06-Tipo/Número de Inscrição do Cedente Inválidos"}, // toRetornoComandoRecusado
    {c400, 2, "06", "06-Tipo/Número de Inscrição do Cedente Inválidos"}, // toRetornoRegistroConfirmado
    {c400, 3, "06", "06-Tipo/Número de Inscrição do Cedente Inválidos"}, // toRetornoRegistroRecusado
    {c400, 30, "07", "07-Agência/Conta/DV Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "07", "07-Agência/Conta/DV Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "07", "07-Agência/Conta/DV Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "07", "07-Agência/Conta/DV Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "08", "08-Nosso Número Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "08", "08-Nosso Número Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "08", "08-Nosso Número Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "08", "08-Nosso Número Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "09", "09-Nosso Número Duplicado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "09", "09-Nosso Número Duplicado"}, // toRetornoComandoRecusado
    {c400, 2, "09", "09-Nosso Número Duplicado"}, // toRetornoRegistroConfirmado
    {c400, 3, "09", "09-Nosso Número Duplicado"}, // toRetornoRegistroRecusado
    {c400, 30, "10", "10-Carteira Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "10", "10-Carteira Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "10", "10-Carteira Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "10", "10-Carteira Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "11", "11-Forma de Cadastramento do Título Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "11", "11-Forma de Cadastramento do Título Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "11", "11-Forma de Cadastramento do Título Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "11", "11-Forma de Cadastramento do Título Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "12", "12-Tipo de Documento Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "12", "12-Tipo de Documento Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "12", "12-Tipo de Documento Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "12", "12-Tipo de Documento Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "13", "13-Identificação de Emissão do Bloqueto Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "13", "13-Identificação de Emissão do Bloqueto Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "13", "13-Identificação de Emissão do Bloqueto Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "13", "13-Identificação de Emissão do Bloqueto Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "14", "14-Identificação da Distribuição do Bloqueto Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "14", "14-Identificação da Distribuição do Bloqueto Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "14", "14-Identificação da Distribuição do Bloqueto Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "14", "14-Identificação da Distribuição do Bloqueto Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "15", "15-Características da Cobrança Incompatíveis"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "15", "15-Características da Cobrança Incompatíveis"}, // toRetornoComandoRecusado
    {c400, 2, "15", "15-Características da Cobrança Incompatíveis"}, // toRetornoRegistroConfirmado
    {c400, 3, "15", "15-Características da Cobrança Incompatíveis"}, // toRetornoRegistroRecusado
    {c400, 30, "16", "16-Data de Vencimento Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "16", "16-Data de Vencimento Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "16", "16-Data de Vencimento Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "16", "16-Data de Vencimento Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "17", "17-Data de Vencimento Anterior a Data de Emissão"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "17", "17-Data de Vencimento Anterior a Data de Emissão"}, // toRetornoComandoRecusado
    {c400, 2, "17", "17-Data de Vencimento Anterior a Data de Emissão"}, // toRetornoRegistroConfirmado
    {c400, 3, "17", "17-Data de Vencimento Anterior a Data de Emissão"}, // toRetornoRegistroRecusado
    {c400, 30, "18", "18-Vencimento Fora do Prazo de Operação"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "18", "18-Vencimento Fora do Prazo de Operação"}, // toRetornoComandoRecusado
    {c400, 2, "18", "18-Vencimento Fora do Prazo de Operação"}, // toRetornoRegistroConfirmado
    {c400, 3, "18", "18-Vencimento Fora do Prazo de Operação"}, // toRetornoRegistroRecusado
    {c400, 30, "19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"}, // toRetornoComandoRecusado
    {c400, 2, "19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"}, // toRetornoRegistroConfirmado
    {c400, 3, "19", "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"}, // toRetornoRegistroRecusado
    {c400, 30, "20", "20-Valor do Título Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "20", "20-Valor do Título Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "20", "20-Valor do Título Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "20", "20-Valor do Título Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "21", "21-Espécie do Título Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "21", "21-Espécie do Título Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "21", "21-Espécie do Título Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "21", "21-Espécie do Título Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "22", "22-Espécie do Título Não Permitida para a Carteira"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "22", "22-Espécie do Título Não Permitida para a Carteira"}, // toRetornoComandoRecusado
    {c400, 2, "22", "22-Espécie do Título Não Permitida para a Carteira"}, // toRetornoRegistroConfirmado
    {c400, 3, "22", "22-Espécie do Título Não Permitida para a Carteira"}, // toRetornoRegistroRecusado
    {c400, 30, "23", "23-Aceite Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "23", "23-Aceite Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "23", "23-Aceite Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "23", "23-Aceite Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "24", "24-Data de Emissão Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "24", "24-Data de Emissão Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "24", "24-Data de Emissão Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "24", "24-Data de Emissão Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "25", "25-Data da Emissão Posterior a Data de Entrada"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "25", "25-Data da Emissão Posterior a Data de Entrada"}, // toRetornoComandoRecusado
    {c400, 2, "25", "25-Data da Emissão Posterior a Data de Entrada"}, // toRetornoRegistroConfirmado
    {c400, 3, "25", "25-Data da Emissão Posterior a Data de Entrada"}, // toRetornoRegistroRecusado
    {c400, 30, "26", "26-Código de Juros de Mora Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "26", "26-Código de Juros de Mora Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "26", "26-Código de Juros de Mora Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "26", "26-Código de Juros de Mora Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "27", "27-Valor/Taxa de Juros de Mora Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "27", "27-Valor/Taxa de Juros de Mora Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "27", "27-Valor/Taxa de Juros de Mora Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "27", "27-Valor/Taxa de Juros de Mora Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "28", "28-Código do Desconto Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "28", "28-Código do Desconto Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "28", "28-Código do Desconto Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "28", "28-Código do Desconto Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "29", "29-Valor do Desconto Maior ou Igual ao Valor do Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "29", "29-Valor do Desconto Maior ou Igual ao Valor do Título"}, // toRetornoComandoRecusado
    {c400, 2, "29", "29-Valor do Desconto Maior ou Igual ao Valor do Título"}, // toRetornoRegistroConfirmado
    {c400, 3, "29", "29-Valor do Desconto Maior ou Igual ao Valor do Título"}, // toRetornoRegistroRecusado
    {c400, 30, "30", "30-Desconto a Conceder Não Confere"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "30", "30-Desconto a Conceder Não Confere"}, // toRetornoComandoRecusado
    {c400, 2, "30", "30-Desconto a Conceder Não Confere"}, // toRetornoRegistroConfirmado
    {c400, 3, "30", "30-Desconto a Conceder Não Confere"}, // toRetornoRegistroRecusado
    {c400, 30, "31", "31-Concessão de Desconto - Já Existe Desconto Anterior"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "31", "31-Concessão de Desconto - Já Existe Desconto Anterior"}, // toRetornoComandoRecusado
    {c400, 2, "31", "31-Concessão de Desconto - Já Existe Desconto Anterior"}, // toRetornoRegistroConfirmado
    {c400, 3, "31", "31-Concessão de Desconto - Já Existe Desconto Anterior"}, // toRetornoRegistroRecusado
    {c400, 30, "32", "32-Valor do IOF Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "32", "32-Valor do IOF Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "32", "32-Valor do IOF Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "32", "32-Valor do IOF Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "33", "33-Valor do Abatimento Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "33", "33-Valor do Abatimento Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "33", "33-Valor do Abatimento Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "33", "33-Valor do Abatimento Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "34", "34-Valor do Abatimento Maior ou Igual ao Valor do Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "34", "34-Valor do Abatimento Maior ou Igual ao Valor do Título"}, // toRetornoComandoRecusado
    {c400, 2, "34", "34-Valor do Abatimento Maior ou Igual ao Valor do Título"}, // toRetornoRegistroConfirmado
    {c400, 3, "34", "34-Valor do Abatimento Maior ou Igual ao Valor do Título"}, // toRetornoRegistroRecusado
    {c400, 30, "35", "35-Valor a Conceder Não Confere"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "35", "35-Valor a Conceder Não Confere"}, // toRetornoComandoRecusado
    {c400, 2, "35", "35-Valor a Conceder Não Confere"}, // toRetornoRegistroConfirmado
    {c400, 3, "35", "35-Valor a Conceder Não Confere"}, // toRetornoRegistroRecusado
    {c400, 30, "36", "36-Concessão de Abatimento - Já Existe Abatimento Anterior"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "36", "36-Concessão de Abatimento - Já Existe Abatimento Anterior"}, // toRetornoComandoRecusado
    {c400, 2, "36", "36-Concessão de Abatimento - Já Existe Abatimento Anterior"}, // toRetornoRegistroConfirmado
    {c400, 3, "36", "36-Concessão de Abatimento - Já Existe Abatimento Anterior"}, // toRetornoRegistroRecusado
    {c400, 30, "37", "37-Código para Protesto Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "37", "37-Código para Protesto Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "37", "37-Código para Protesto Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "37", "37-Código para Protesto Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "38", "38-Prazo para Protesto Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "38", "38-Prazo para Protesto Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "38", "38-Prazo para Protesto Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "38", "38-Prazo para Protesto Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "39", "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "39", "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoComandoRecusado
    {c400, 2, "39", "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoRegistroConfirmado
    {c400, 3, "39", "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoRegistroRecusado
    {c400, 30, "40", "40-Título com Ordem de Protesto Emitida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "40", "40-Título com Ordem de Protesto Emitida"}, // toRetornoComandoRecusado
    {c400, 2, "40", "40-Título com Ordem de Protesto Emitida"}, // toRetornoRegistroConfirmado
    {c400, 3, "40", "40-Título com Ordem de Protesto Emitida"}, // toRetornoRegistroRecusado
    {c400, 30, "41", "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "41", "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoComandoRecusado
    {c400, 2, "41", "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoRegistroConfirmado
    {c400, 3, "41", "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoRegistroRecusado
    {c400, 30, "42", "42-Código para Baixa/Devolução Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "42", "42-Código para Baixa/Devolução Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "42", "42-Código para Baixa/Devolução Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "42", "42-Código para Baixa/Devolução Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "43", "43-Prazo para Baixa/Devolução Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "43", "43-Prazo para Baixa/Devolução Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "43", "43-Prazo para Baixa/Devolução Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "43", "43-Prazo para Baixa/Devolução Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "44", "44-Código da Moeda Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "44", "44-Código da Moeda Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "44", "44-Código da Moeda Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "44", "44-Código da Moeda Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "45", "45-Nome do Sacado Não Informado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "45", "45-Nome do Sacado Não Informado"}, // toRetornoComandoRecusado
    {c400, 2, "45", "45-Nome do Sacado Não Informado"}, // toRetornoRegistroConfirmado
    {c400, 3, "45", "45-Nome do Sacado Não Informado"}, // toRetornoRegistroRecusado
    {c400, 30, "46", "46-Tipo/Número de Inscrição do Sacado Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "46", "46-Tipo/Número de Inscrição do Sacado Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "46", "46-Tipo/Número de Inscrição do Sacado Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "46", "46-Tipo/Número de Inscrição do Sacado Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "47", "47-Endereço do Sacado Não Informado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "47", "47-Endereço do Sacado Não Informado"}, // toRetornoComandoRecusado
    {c400, 2, "47", "47-Endereço do Sacado Não Informado"}, // toRetornoRegistroConfirmado
    {c400, 3, "47", "47-Endereço do Sacado Não Informado"}, // toRetornoRegistroRecusado
    {c400, 30, "48", "48-CEP Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "48", "48-CEP Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "48", "48-CEP Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "48", "48-CEP Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "49", "49-CEP Sem Praça de Cobrança (Não Localizado)"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "49", "49-CEP Sem Praça de Cobrança (Não Localizado)"}, // toRetornoComandoRecusado
    {c400, 2, "49", "49-CEP Sem Praça de Cobrança (Não Localizado)"}, // toRetornoRegistroConfirmado
    {c400, 3, "49", "49-CEP Sem Praça de Cobrança (Não Localizado)"}, // toRetornoRegistroRecusado
    {c400, 30, "50", "50-CEP Referente a um Banco Correspondente"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "50", "50-CEP Referente a um Banco Correspondente"}, // toRetornoComandoRecusado
    {c400, 2, "50", "50-CEP Referente a um Banco Correspondente"}, // toRetornoRegistroConfirmado
    {c400, 3, "50", "50-CEP Referente a um Banco Correspondente"}, // toRetornoRegistroRecusado
    {c400, 30, "51", "51-CEP imcompatível com a Unidade da Federação"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "51", "51-CEP imcompatível com a Unidade da Federação"}, // toRetornoComandoRecusado
    {c400, 2, "51", "51-CEP imcompatível com a Unidade da Federação"}, // toRetornoRegistroConfirmado
    {c400, 3, "51", "51-CEP imcompatível com a Unidade da Federação"}, // toRetornoRegistroRecusado
    {c400, 30, "52", "52-Registro de Título já liquidado Cart. 17"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "52", "52-Registro de Título já liquidado Cart. 17"}, // toRetornoComandoRecusado
    {c400, 2, "52", "52-Registro de Título já liquidado Cart. 17"}, // toRetornoRegistroConfirmado
    {c400, 3, "52", "52-Registro de Título já liquidado Cart. 17"}, // toRetornoRegistroRecusado
    {c400, 30, "53", "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "53", "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"}, // toRetornoComandoRecusado
    {c400, 2, "53", "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"}, // toRetornoRegistroConfirmado
    {c400, 3, "53", "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"}, // toRetornoRegistroRecusado
    {c400, 30, "54", "54-Sacador/Avalista Não Informado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "54", "54-Sacador/Avalista Não Informado"}, // toRetornoComandoRecusado
    {c400, 2, "54", "54-Sacador/Avalista Não Informado"}, // toRetornoRegistroConfirmado
    {c400, 3, "54", "54-Sacador/Avalista Não Informado"}, // toRetornoRegistroRecusado
    {c400, 30, "55", "55-Nosso Número no Banco Correspondente Não Informado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "55", "55-Nosso Número no Banco Correspondente Não Informado"}, // toRetornoComandoRecusado
    {c400, 2, "55", "55-Nosso Número no Banco Correspondente Não Informado"}, // toRetornoRegistroConfirmado
    {c400, 3, "55", "55-Nosso Número no Banco Correspondente Não Informado"}, // toRetornoRegistroRecusado
    {c400, 30, "56", "56-Código do Banco Correspondente Não Informado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "56", "56-Código do Banco Correspondente Não Informado"}, // toRetornoComandoRecusado
    {c400, 2, "56", "56-Código do Banco Correspondente Não Informado"}, // toRetornoRegistroConfirmado
    {c400, 3, "56", "56-Código do Banco Correspondente Não Informado"}, // toRetornoRegistroRecusado
    {c400, 30, "57", "57-Código da Multa Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "57", "57-Código da Multa Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "57", "57-Código da Multa Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "57", "57-Código da Multa Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "58", "58-Data da Multa Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "58", "58-Data da Multa Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "58", "58-Data da Multa Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "58", "58-Data da Multa Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "59", "59-Valor/Percentual da Multa Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "59", "59-Valor/Percentual da Multa Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "59", "59-Valor/Percentual da Multa Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "59", "59-Valor/Percentual da Multa Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "60", "60-Movimento para Título Não Cadastrado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "60", "60-Movimento para Título Não Cadastrado"}, // toRetornoComandoRecusado
    {c400, 2, "60", "60-Movimento para Título Não Cadastrado"}, // toRetornoRegistroConfirmado
    {c400, 3, "60", "60-Movimento para Título Não Cadastrado"}, // toRetornoRegistroRecusado
    {c400, 30, "61", "61-Alteração da Agência Cobradora/DV Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "61", "61-Alteração da Agência Cobradora/DV Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "61", "61-Alteração da Agência Cobradora/DV Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "61", "61-Alteração da Agência Cobradora/DV Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "62", "62-Tipo de Impressão Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "62", "62-Tipo de Impressão Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "62", "62-Tipo de Impressão Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "62", "62-Tipo de Impressão Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "63", "63-Entrada para Título já Cadastrado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "63", "63-Entrada para Título já Cadastrado"}, // toRetornoComandoRecusado
    {c400, 2, "63", "63-Entrada para Título já Cadastrado"}, // toRetornoRegistroConfirmado
    {c400, 3, "63", "63-Entrada para Título já Cadastrado"}, // toRetornoRegistroRecusado
    {c400, 30, "64", "64-Número da Linha Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "64", "64-Número da Linha Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "64", "64-Número da Linha Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "64", "64-Número da Linha Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "65", "65-Código do Banco para Débito Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "65", "65-Código do Banco para Débito Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "65", "65-Código do Banco para Débito Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "65", "65-Código do Banco para Débito Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "66", "66-Agência/Conta/DV para Débito Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "66", "66-Agência/Conta/DV para Débito Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "66", "66-Agência/Conta/DV para Débito Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "66", "66-Agência/Conta/DV para Débito Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "67", "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "67", "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"}, // toRetornoComandoRecusado
    {c400, 2, "67", "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"}, // toRetornoRegistroConfirmado
    {c400, 3, "67", "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"}, // toRetornoRegistroRecusado
    {c400, 30, "68", "68-Débito Automático Agendado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "68", "68-Débito Automático Agendado"}, // toRetornoComandoRecusado
    {c400, 2, "68", "68-Débito Automático Agendado"}, // toRetornoRegistroConfirmado
    {c400, 3, "68", "68-Débito Automático Agendado"}, // toRetornoRegistroRecusado
    {c400, 30, "69", "69-Débito Não Agendado - Erro nos Dados da Remessa"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "69", "69-Débito Não Agendado - Erro nos Dados da Remessa"}, // toRetornoComandoRecusado
    {c400, 2, "69", "69-Débito Não Agendado - Erro nos Dados da Remessa"}, // toRetornoRegistroConfirmado
    {c400, 3, "69", "69-Débito Não Agendado - Erro nos Dados da Remessa"}, // toRetornoRegistroRecusado
    {c400, 30, "70", "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "70", "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"}, // toRetornoComandoRecusado
    {c400, 2, "70", "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"}, // toRetornoRegistroConfirmado
    {c400, 3, "70", "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"}, // toRetornoRegistroRecusado
    {c400, 30, "71", "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "71", "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"}, // toRetornoComandoRecusado
    {c400, 2, "71", "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"}, // toRetornoRegistroConfirmado
    {c400, 3, "71", "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"}, // toRetornoRegistroRecusado
    {c400, 30, "72", "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "72", "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"}, // toRetornoComandoRecusado
    {c400, 2, "72", "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"}, // toRetornoRegistroConfirmado
    {c400, 3, "72", "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"}, // toRetornoRegistroRecusado
    {c400, 30, "73", "73-Débito Não Agendado - Código de Moeda Diferente de Reao (R$)"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "73", "73-Débito Não Agendado - Código de Moeda Diferente de Reao (R$)"}, // toRetornoComandoRecusado
    {c400, 2, "73", "73-Débito Não Agendado - Código de Moeda Diferente de Reao (R$)"}, // toRetornoRegistroConfirmado
    {c400, 3, "73", "73-Débito Não Agendado - Código de Moeda Diferente de Reao (R$)"}, // toRetornoRegistroRecusado
    {c400, 30, "74", "74-Débito Não Agendado - Data Vencimento Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "74", "74-Débito Não Agendado - Data Vencimento Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "74", "74-Débito Não Agendado - Data Vencimento Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "74", "74-Débito Não Agendado - Data Vencimento Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "75", "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "75", "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"}, // toRetornoComandoRecusado
    {c400, 2, "75", "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"}, // toRetornoRegistroConfirmado
    {c400, 3, "75", "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"}, // toRetornoRegistroRecusado
    {c400, 30, "76", "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "76", "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "76", "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "76", "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "77", "77-Transferência para Desconto Não Permitida para a Cateira do Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "77", "77-Transferência para Desconto Não Permitida para a Cateira do Título"}, // toRetornoComandoRecusado
    {c400, 2, "77", "77-Transferência para Desconto Não Permitida para a Cateira do Título"}, // toRetornoRegistroConfirmado
    {c400, 3, "77", "77-Transferência para Desconto Não Permitida para a Cateira do Título"}, // toRetornoRegistroRecusado
    {c400, 30, "78", "78-Data Inferior ou Igual ao Vencimento para Débito Automático"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "78", "78-Data Inferior ou Igual ao Vencimento para Débito Automático"}, // toRetornoComandoRecusado
    {c400, 2, "78", "78-Data Inferior ou Igual ao Vencimento para Débito Automático"}, // toRetornoRegistroConfirmado
    {c400, 3, "78", "78-Data Inferior ou Igual ao Vencimento para Débito Automático"}, // toRetornoRegistroRecusado
    {c400, 30, "79", "79-Data Juros de Mora Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "79", "79-Data Juros de Mora Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "79", "79-Data Juros de Mora Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "79", "79-Data Juros de Mora Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "80", "80-Data do Desconto Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "80", "80-Data do Desconto Inválida"}, // toRetornoComandoRecusado
    {c400, 2, "80", "80-Data do Desconto Inválida"}, // toRetornoRegistroConfirmado
    {c400, 3, "80", "80-Data do Desconto Inválida"}, // toRetornoRegistroRecusado
    {c400, 30, "81", "81-Tentativas de Débito Esgotadas - Baixado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "81", "81-Tentativas de Débito Esgotadas - Baixado"}, // toRetornoComandoRecusado
    {c400, 2, "81", "81-Tentativas de Débito Esgotadas - Baixado"}, // toRetornoRegistroConfirmado
    {c400, 3, "81", "81-Tentativas de Débito Esgotadas - Baixado"}, // toRetornoRegistroRecusado
    {c400, 30, "82", "82-Tentativas de Débito Esgotadas - Pendente"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "82", "82-Tentativas de Débito Esgotadas - Pendente"}, // toRetornoComandoRecusado
    {c400, 2, "82", "82-Tentativas de Débito Esgotadas - Pendente"}, // toRetornoRegistroConfirmado
    {c400, 3, "82", "82-Tentativas de Débito Esgotadas - Pendente"}, // toRetornoRegistroRecusado
    {c400, 30, "83", "83-Limite Excedido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "83", "83-Limite Excedido"}, // toRetornoComandoRecusado
    {c400, 2, "83", "83-Limite Excedido"}, // toRetornoRegistroConfirmado
    {c400, 3, "83", "83-Limite Excedido"}, // toRetornoRegistroRecusado
    {c400, 30, "84", "84-Número Autorização Inexistente"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "84", "84-Número Autorização Inexistente"}, // toRetornoComandoRecusado
    {c400, 2, "84", "84-Número Autorização Inexistente"}, // toRetornoRegistroConfirmado
    {c400, 3, "84", "84-Número Autorização Inexistente"}, // toRetornoRegistroRecusado
    {c400, 30, "85", "85-Título com Pagamento Vinculado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "85", "85-Título com Pagamento Vinculado"}, // toRetornoComandoRecusado
    {c400, 2, "85", "85-Título com Pagamento Vinculado"}, // toRetornoRegistroConfirmado
    {c400, 3, "85", "85-Título com Pagamento Vinculado"}, // toRetornoRegistroRecusado
    {c400, 30, "86", "86-Seu Número Inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "86", "86-Seu Número Inválido"}, // toRetornoComandoRecusado
    {c400, 2, "86", "86-Seu Número Inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "86", "86-Seu Número Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "87", "87-e-mail/SMS enviado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "87", "87-e-mail/SMS enviado"}, // toRetornoComandoRecusado
    {c400, 2, "87", "87-e-mail/SMS enviado"}, // toRetornoRegistroConfirmado
    {c400, 3, "87", "87-e-mail/SMS enviado"}, // toRetornoRegistroRecusado
    {c400, 30, "88", "88-e-mail Lido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "88", "88-e-mail Lido"}, // toRetornoComandoRecusado
    {c400, 2, "88", "88-e-mail Lido"}, // toRetornoRegistroConfirmado
    {c400, 3, "88", "88-e-mail Lido"}, // toRetornoRegistroRecusado
    {c400, 30, "89", "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "89", "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"}, // toRetornoComandoRecusado
    {c400, 2, "89", "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"}, // toRetornoRegistroConfirmado
    {c400, 3, "89", "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"}, // toRetornoRegistroRecusado
    {c400, 30, "90", "90-e-mail devolvido - caixa postal cheia"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "90", "90-e-mail devolvido - caixa postal cheia"}, // toRetornoComandoRecusado
    {c400, 2, "90", "90-e-mail devolvido - caixa postal cheia"}, // toRetornoRegistroConfirmado
    {c400, 3, "90", "90-e-mail devolvido - caixa postal cheia"}, // toRetornoRegistroRecusado
    {c400, 30, "91", "91-e-mail/número do celular do sacado não informado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "91", "91-e-mail/número do celular do sacado não informado"}, // toRetornoComandoRecusado
    {c400, 2, "91", "91-e-mail/número do celular do sacado não informado"}, // toRetornoRegistroConfirmado
    {c400, 3, "91", "91-e-mail/número do celular do sacado não informado"}, // toRetornoRegistroRecusado
    {c400, 30, "92", "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "92", "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"}, // toRetornoComandoRecusado
    {c400, 2, "92", "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"}, // toRetornoRegistroConfirmado
    {c400, 3, "92", "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"}, // toRetornoRegistroRecusado
    {c400, 30, "93", "93-Código para emissão de bloqueto não permite envio de e-mail"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "93", "93-Código para emissão de bloqueto não permite envio de e-mail"}, // toRetornoComandoRecusado
    {c400, 2, "93", "93-Código para emissão de bloqueto não permite envio de e-mail"}, // toRetornoRegistroConfirmado
    {c400, 3, "93", "93-Código para emissão de bloqueto não permite envio de e-mail"}, // toRetornoRegistroRecusado
    {c400, 30, "94", "94-Código da Carteira inválido para envio e-mail"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "94", "94-Código da Carteira inválido para envio e-mail"}, // toRetornoComandoRecusado
    {c400, 2, "94", "94-Código da Carteira inválido para envio e-mail"}, // toRetornoRegistroConfirmado
    {c400, 3, "94", "94-Código da Carteira inválido para envio e-mail"}, // toRetornoRegistroRecusado
    {c400, 30, "95", "95-Contrato não permite o envio de e-mail"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "95", "95-Contrato não permite o envio de e-mail"}, // toRetornoComandoRecusado
    {c400, 2, "95", "95-Contrato não permite o envio de e-mail"}, // toRetornoRegistroConfirmado
    {c400, 3, "95", "95-Contrato não permite o envio de e-mail"}, // toRetornoRegistroRecusado
    {c400, 30, "96", "96-Número de contrato inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "96", "96-Número de contrato inválido"}, // toRetornoComandoRecusado
    {c400, 2, "96", "96-Número de contrato inválido"}, // toRetornoRegistroConfirmado
    {c400, 3, "96", "96-Número de contrato inválido"}, // toRetornoRegistroRecusado
    {c400, 30, "97", "97-Rejeição da alteração do prazo limite de recebimento"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "97", "97-Rejeição da alteração do prazo limite de recebimento"}, // toRetornoComandoRecusado
    {c400, 2, "97", "97-Rejeição da alteração do prazo limite de recebimento"}, // toRetornoRegistroConfirmado
    {c400, 3, "97", "97-Rejeição da alteração do prazo limite de recebimento"}, // toRetornoRegistroRecusado
    {c400, 30, "98", "98-Rejeição de dispensa de prazo limite de recebimento"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "98", "98-Rejeição de dispensa de prazo limite de recebimento"}, // toRetornoComandoRecusado
    {c400, 2, "98", "98-Rejeição de dispensa de prazo limite de recebimento"}, // toRetornoRegistroConfirmado
    {c400, 3, "98", "98-Rejeição de dispensa de prazo limite de recebimento"}, // toRetornoRegistroRecusado
    {c400, 30, "99", "99-Rejeição da alteração do número do título dado pelo cedente"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "99", "99-Rejeição da alteração do número do título dado pelo cedente"}, // toRetornoComandoRecusado
    {c400, 2, "99", "99-Rejeição da alteração do número do título dado pelo cedente"}, // toRetornoRegistroConfirmado
    {c400, 3, "99", "99-Rejeição da alteração do número do título dado pelo cedente"}, // toRetornoRegistroRecusado
    {c400, 30, "A1", "A1-Rejeição da alteração do número controle do participante"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A1", "A1-Rejeição da alteração do número controle do participante"}, // toRetornoComandoRecusado
    {c400, 2, "A1", "A1-Rejeição da alteração do número controle do participante"}, // toRetornoRegistroConfirmado
    {c400, 3, "A1", "A1-Rejeição da alteração do número controle do participante"}, // toRetornoRegistroRecusado
    {c400, 30, "A2", "A2-Rejeição da alteração dos dados do sacado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A2", "A2-Rejeição da alteração dos dados do sacado"}, // toRetornoComandoRecusado
    {c400, 2, "A2", "A2-Rejeição da alteração dos dados do sacado"}, // toRetornoRegistroConfirmado
    {c400, 3, "A2", "A2-Rejeição da alteração dos dados do sacado"}, // toRetornoRegistroRecusado
    {c400, 30, "A3", "A3-Rejeição da alteração dos dados do sacador/avalista"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A3", "A3-Rejeição da alteração dos dados do sacador/avalista"}, // toRetornoComandoRecusado
    {c400, 2, "A3", "A3-Rejeição da alteração dos dados do sacador/avalista"}, // toRetornoRegistroConfirmado
    {c400, 3, "A3", "A3-Rejeição da alteração dos dados do sacador/avalista"}, // toRetornoRegistroRecusado
    {c400, 30, "A4", "A4-Sacado DDA"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A4", "A4-Sacado DDA"}, // toRetornoComandoRecusado
    {c400, 2, "A4", "A4-Sacado DDA"}, // toRetornoRegistroConfirmado
    {c400, 3, "A4", "A4-Sacado DDA"}, // toRetornoRegistroRecusado
    {c400, 30, "A5", "A5-Registro Rejeitado - Título já Liquidado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A5", "A5-Registro Rejeitado - Título já Liquidado"}, // toRetornoComandoRecusado
    {c400, 2, "A5", "A5-Registro Rejeitado - Título já Liquidado"}, // toRetornoRegistroConfirmado
    {c400, 3, "A5", "A5-Registro Rejeitado - Título já Liquidado"}, // toRetornoRegistroRecusado
    {c400, 30, "A6", "A6-Código do Convenente Inválido ou Encerrado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A6", "A6-Código do Convenente Inválido ou Encerrado"}, // toRetornoComandoRecusado
    {c400, 2, "A6", "A6-Código do Convenente Inválido ou Encerrado"}, // toRetornoRegistroConfirmado
    {c400, 3, "A6", "A6-Código do Convenente Inválido ou Encerrado"}, // toRetornoRegistroRecusado
    {c400, 30, "A7", "A7-Título se já encontra na situação Pretendida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A7", "A7-Título se já encontra na situação Pretendida"}, // toRetornoComandoRecusado
    {c400, 2, "A7", "A7-Título se já encontra na situação Pretendida"}, // toRetornoRegistroConfirmado
    {c400, 3, "A7", "A7-Título se já encontra na situação Pretendida"}, // toRetornoRegistroRecusado
    {c400, 30, "A8", "A8-Valor do Abatimento inválido para cancelamento"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A8", "A8-Valor do Abatimento inválido para cancelamento"}, // toRetornoComandoRecusado
    {c400, 2, "A8", "A8-Valor do Abatimento inválido para cancelamento"}, // toRetornoRegistroConfirmado
    {c400, 3, "A8", "A8-Valor do Abatimento inválido para cancelamento"}, // toRetornoRegistroRecusado
    {c400, 30, "A9", "A9-Não autoriza pagamento parcial"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "A9", "A9-Não autoriza pagamento parcial"}, // toRetornoComandoRecusado
    {c400, 2, "A9", "A9-Não autoriza pagamento parcial"}, // toRetornoRegistroConfirmado
    {c400, 3, "A9", "A9-Não autoriza pagamento parcial"}, // toRetornoRegistroRecusado
    {c400, 30, "B1", "B1-Autoriza recebimento parcial"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 32, "B1", "B1-Autoriza recebimento parcial"}, // toRetornoComandoRecusado
    {c400, 2, "B1", "B1-Autoriza recebimento parcial"}, // toRetornoRegistroConfirmado
    {c400, 3, "B1", "B1-Autoriza recebimento parcial"}, // toRetornoRegistroRecusado
    {c400, 10, "00", "00-Baixado conforme instrucoes na agencia"}, // toRetornoBaixadoInstAgencia
    {c400, 10, "14", "14-Titulo protestado"}, // toRetornoBaixadoInstAgencia
    {c400, 10, "15", "15-Titulo excluido"}, // toRetornoBaixadoInstAgencia
    {c400, 10, "16", "16-Titulo baixado pelo banco por decurso de prazo"}, // toRetornoBaixadoInstAgencia
    {c400, 10, "20", "20-Titulo baixado e transferido para desconto"}, // toRetornoBaixadoInstAgencia
    {c400, 9, "00", "00-Ocorrência aceita, liquidação normal"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "00", "00-Ocorrência aceita, liquidação normal"}, // toRetornoLiquidado
    {c400, 17, "00", "00-Ocorrência aceita, liquidação normal"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "01", "01-Por Saldo"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "01", "01-Por Saldo"}, // toRetornoLiquidado
    {c400, 17, "01", "01-Por Saldo"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "02", "02-Por Conta"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "02", "02-Por Conta"}, // toRetornoLiquidado
    {c400, 17, "02", "02-Por Conta"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "03", "03-Liquidação no Guichê de Caixa em Dinheiro"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "03", "03-Liquidação no Guichê de Caixa em Dinheiro"}, // toRetornoLiquidado
    {c400, 17, "03", "03-Liquidação no Guichê de Caixa em Dinheiro"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "04", "04-Compensação Eletrônica"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "04", "04-Compensação Eletrônica"}, // toRetornoLiquidado
    {c400, 17, "04", "04-Compensação Eletrônica"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "05", "05-Compensação Convencional"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "05", "05-Compensação Convencional"}, // toRetornoLiquidado
    {c400, 17, "05", "05-Compensação Convencional"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "06", "06-Por Meio Eletrônico"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "06", "06-Por Meio Eletrônico"}, // toRetornoLiquidado
    {c400, 17, "06", "06-Por Meio Eletrônico"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "07", "07-Após Feriado Local"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "07", "07-Após Feriado Local"}, // toRetornoLiquidado
    {c400, 17, "07", "07-Após Feriado Local"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "08", "08-Em Cartório"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "08", "08-Em Cartório"}, // toRetornoLiquidado
    {c400, 17, "08", "08-Em Cartório"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "09", "09-Comandada Banco"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "09", "09-Comandada Banco"}, // toRetornoLiquidado
    {c400, 17, "09", "09-Comandada Banco"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "10", "10-Comandada Cliente Arquivo"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "10", "10-Comandada Cliente Arquivo"}, // toRetornoLiquidado
    {c400, 17, "10", "10-Comandada Cliente Arquivo"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "11", "11-Comandada Cliente On-line"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "11", "11-Comandada Cliente On-line"}, // toRetornoLiquidado
    {c400, 17, "11", "11-Comandada Cliente On-line"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "12", "12-Decurso Prazo - Cliente"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "12", "12-Decurso Prazo - Cliente"}, // toRetornoLiquidado
    {c400, 17, "12", "12-Decurso Prazo - Cliente"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "13", "13-Decurso Prazo - Banco"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "13", "13-Decurso Prazo - Banco"}, // toRetornoLiquidado
    {c400, 17, "13", "13-Decurso Prazo - Banco"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "14", "14-Protestado"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "14", "14-Protestado"}, // toRetornoLiquidado
    {c400, 17, "14", "14-Protestado"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "15", "15-Título Excluído"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "15", "15-Título Excluído"}, // toRetornoLiquidado
    {c400, 17, "15", "15-Título Excluído"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "30", "30-Liquidação no Guichê de Caixa em Cheque"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "30", "30-Liquidação no Guichê de Caixa em Cheque"}, // toRetornoLiquidado
    {c400, 17, "30", "30-Liquidação no Guichê de Caixa em Cheque"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "31", "31-Liquidação em banco correspondente"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "31", "31-Liquidação em banco correspondente"}, // toRetornoLiquidado
    {c400, 17, "31", "31-Liquidação em banco correspondente"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "32", "32-Liquidação Terminal de Auto-Atendimento"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "32", "32-Liquidação Terminal de Auto-Atendimento"}, // toRetornoLiquidado
    {c400, 17, "32", "32-Liquidação Terminal de Auto-Atendimento"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "33", "33-Liquidação na Internet (Home banking)"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "33", "33-Liquidação na Internet (Home banking)"}, // toRetornoLiquidado
    {c400, 17, "33", "33-Liquidação na Internet (Home banking)"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "34", "34-Liqudado Office Banking"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "34", "34-Liqudado Office Banking"}, // toRetornoLiquidado
    {c400, 17, "34", "34-Liqudado Office Banking"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "35", "35-Liquidado Correspondente em Dinheiro"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "35", "35-Liquidado Correspondente em Dinheiro"}, // toRetornoLiquidado
    {c400, 17, "35", "35-Liquidado Correspondente em Dinheiro"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "36", "36-Liquidado Correspondente em Cheque"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "36", "36-Liquidado Correspondente em Cheque"}, // toRetornoLiquidado
    {c400, 17, "36", "36-Liquidado Correspondente em Cheque"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, "37", "37-Liquidado por meio de Central de Atendimento (Telefone)"}, // toRetornoBaixadoViaArquivo
    {c400, 6, "37", "37-Liquidado por meio de Central de Atendimento (Telefone)"}, // toRetornoLiquidado
    {c400, 17, "37", "37-Liquidado por meio de Central de Atendimento (Telefone)"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 27, "00", "00-Ocorrência aceita, baixa rejeitada"}, // toRetornoBaixaRejeitada
    {c400, 27, "04", "04-Codigo de ocorrencia nao permitido para a carteira"}, // toRetornoBaixaRejeitada
    {c400, 27, "07", "07-Agencia\\Conta\\Digito invalidos"}, // toRetornoBaixaRejeitada
    {c400, 27, "08", "08-Nosso numero invalido"}, // toRetornoBaixaRejeitada
    {c400, 27, "10", "10-Carteira invalida"}, // toRetornoBaixaRejeitada
    {c400, 27, "15", "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"}, // toRetornoBaixaRejeitada
    {c400, 27, "40", "40-Titulo com ordem de protesto emitido"}, // toRetornoBaixaRejeitada
    {c400, 27, "42", "42-Codigo para baixa/devolucao via Telebradesco invalido"}, // toRetornoBaixaRejeitada
    {c400, 27, "60", "60-Movimento para titulo nao cadastrado"}, // toRetornoBaixaRejeitada
    {c400, 27, "77", "70-Transferencia para desconto nao permitido para a carteira"}, // toRetornoBaixaRejeitada
    {c400, 27, "85", "85-Titulo com pagamento vinculado"}, // toRetornoBaixaRejeitada
    {c400, 28, "01", "01-Tarifa de Extrato de Posição"}, // toRetornoDebitoTarifas
    {c400, 28, "02", "02-Tarifa de Manutenção de Título Vencido"}, // toRetornoDebitoTarifas
    {c400, 28, "03", "03-Tarifa de Sustação"}, // toRetornoDebitoTarifas
    {c400, 28, "04", "04-Tarifa de Protesto"}, // toRetornoDebitoTarifas
    {c400, 28, "05", "05-Tarifa de Outras Instruções"}, // toRetornoDebitoTarifas
    {c400, 28, "06", "06-Tarifa de Outras Ocorrências"}, // toRetornoDebitoTarifas
    {c400, 28, "07", "07-Tarifa de Envio de Duplicata ao Sacado"}, // toRetornoDebitoTarifas
    {c400, 28, "08", "08-Custas de Protesto"}, // toRetornoDebitoTarifas
    {c400, 28, "09", "09-Custas de Sustação de Protesto"}, // toRetornoDebitoTarifas
    {c400, 28, "10", "10-Custas de Cartório Distribuidor"}, // toRetornoDebitoTarifas
    {c400, 28, "11", "11-Custas de Edital"}, // toRetornoDebitoTarifas
    {c400, 28, "12", "12-Tarifa Sobre Devolução de Título Vencido"}, // toRetornoDebitoTarifas
    {c400, 28, "13", "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"}, // toRetornoDebitoTarifas
    {c400, 28, "14", "14-Tarifa Sobre Reapresentação Automática"}, // toRetornoDebitoTarifas
    {c400, 28, "15", "15-Tarifa Sobre Rateio de Crédito"}, // toRetornoDebitoTarifas
    {c400, 28, "16", "16-Tarifa Sobre Informações Via Fax"}, // toRetornoDebitoTarifas
    {c400, 28, "17", "17-Tarifa Sobre Prorrogação de Vencimento"}, // toRetornoDebitoTarifas
    {c400, 28, "18", "18-Tarifa Sobre Alteração de Abatimento/Desconto"}, // toRetornoDebitoTarifas
    {c400, 28, "19", "19-Tarifa Sobre Arquivo mensal (Em Ser)"}, // toRetornoDebitoTarifas
    {c400, 28, "20", "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}, // toRetornoDebitoTarifas
    {c400, 35, "81", "81-Tentativas esgotadas, baixado"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 35, "82", "82-Tentativas esgotadas, pendente"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 35, "83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 35, "84", "84-Cancelado pelo sacado e baixado, conforme negociação"}, // toRetornoDesagendamentoDebitoAutomatico
    {c400, 24, "48", "48-CEP irregular"}, // toRetornoEntradaRejeitadaCEPIrregular
    {c400, 15, "00", "00-Ocorrência aceita, liquidação em cartório"}, // toRetornoLiquidadoEmCartorio
    {c400, 29, "78", "78-Sacado alega que faturamento e indevido"}, // toRetornoOcorrenciasDoSacado
    {c400, 29, "116", "116-Sacado aceita/reconhece o faturamento"}, // toRetornoOcorrenciasDoSacado
    {c400, 29, "M2", "M2-Não reconhecimento da dívida pelo sacado"}, // toRetornoOcorrenciasDoSacado
    {c400, 19, "A", "A-Aceito"}, // toRetornoRecebimentoInstrucaoProtestar
    {c400, 19, "D", "D-Desprezado"}, // toRetornoRecebimentoInstrucaoProtestar
    {c400, 20, "00", "00-Ocorrência aceita, sustação de protesto"}, // toRetornoRecebimentoInstrucaoSustarProtesto
    {c400, 14, "00", "00-Ocorrência aceita, vencimento alterado"}, // toRetornoVencimentoAlterado
};
// clang-format on

TEST(CresolSCRS, CadaOcorrenciaDosDoisLayouts)
{
    // The layout in the row matters as much as the number: 15 is "15-Liquidação em Cartório" in
    // c400 but "15-Franco de Pagamento" in c240, so rows can't be merged across layouts. The two
    // numbers in a row are equal except in {c240, 20, 46}, which expects the same text as {c240,
    // 46, 46}; keep both rows, since they cover two different inputs that end in one wording.
    // Numbers without a row, such as 4 in c400 or 10 in c240, are not covered by this table.
    ConferirOcorrencias(cobBancoCresolSCRS, kOcorrenciasCresolSCRS);
}

// Kept apart from the occurrence test so that a failure shows by its test name whether an
// occurrence description or a motive text is off. It uses plain TEST with no fixture, so nothing
// has to be set up first and it can be run by itself with a GoogleTest filter.
TEST(CresolSCRS, CadaTextoDeMotivo)
{
    // Takes the same bank value as the occurrence check, so both tables describe one bank. For
    // example, the row {c400, 12, "00"} expects "00-Ocorrência aceita, abatimento concedido",
    // while {c400, 13, "00"} expects "00-Ocorrência aceita, abatimento cancelado": only the
    // occurrence differs. Accents also vary by occurrence, as in "15-Título Excluído" under 9 and
    // "15-Titulo excluido" under 10, so evening out the spelling in the table would change what is
    // expected. A doubled backslash in a row, as under occurrence 27, stands for a single one in
    // the text.
    ConferirMotivos(cobBancoCresolSCRS, kMotivosCresolSCRS);
}

} // namespace
