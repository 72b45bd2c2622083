/*
 * Compares bank 085's lookup tables, command codes and return parsing with expected values written
 * out by hand. The two tables go to shared checking helpers, while the command test and the return
 * test build their own boleto object for each pass of their loop. For the return test, a header,
 * one detail and a trailer are assembled by column, read into that object, and the single title
 * that results is compared field by field. The rule running through it all is that a code has
 * meaning only together with its layout, and a motive only together with its occurrence as well.
 * The tests share nothing that changes, so they can run in any order.
 */
#include "support/tabelas_banco.h"
#include "support/tabelas_do_banco.h"

#include <gtest/gtest.h>

// Bank 085, Ailos: the CNAB 400 return as the bank writes it, the occurrences and their
// descriptions in each layout and every motive text of each layout's tables, as the bank lists them.
namespace {

using namespace boleto;

// clang-format off
const LinhaOcorrencia kOcorrenciasAilos[] = {
    {c400, 2, 2, "02-Confirmação de entrada de título"},
    {c400, 3, 3, "03-Comando recusado (Motivo indicado na posição 087/088)"},
    {c400, 6, 6, "06-Liquidação Normal"},
    {c400, 7, 7, "07-Confirmação de recebimento da instrução de desconto"},
    {c400, 9, 9, "09-Baixa de Título"},
    {c400, 12, 12, "12-Abatimento Concedido"},
    {c400, 13, 13, "13-Abatimento Cancelado"},
    {c400, 14, 14, "14-Alteração de Vencimento do título"},
    {c400, 15, 15, "15-Liquidação em Cartório"},
    {c400, 16, 16, "16-Confirmação de alteração de juros de mora"},
    {c400, 17, 17, "17-Liquidação após Baixa ou Liquidação de título não registrado"},
    {c400, 19, 19, "19-Confirmação de recebimento de instruções para protesto"},
    {c400, 23, 23, "23-Indicação de encaminhamento a cartório"},
    {c400, 24, 24, "24-Sustar Protesto"},
    {c400, 25, 25, "25-Protestado e baixado"},
    {c400, 26, 26, "26-Instrução rejeitada"},
    {c400, 28, 28, "28–Débito de tarifas/custas"},
    {c240, 2, 2, "02-Entrada Confirmada"},
    {c240, 3, 3, "03-Entrada Rejeitada"},
    {c240, 6, 6, "06-Liquidação"},
    {c240, 7, 7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {c240, 8, 8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {c240, 9, 9, "09-Baixa"},
    {c240, 12, 12, "12-Confirmação Recebimento Instrução de Abatimento"},
    {c240, 13, 13, "13-Confirmação Recebimento Instrução de Cancelamento Abatimento"},
    {c240, 14, 14, "14-Confirmação Recebimento Instrução Alteração de Vencimento"},
    {c240, 17, 17, "17-Liquidação Após Baixa ou Liquidação Título Não Registrado"},
    {c240, 19, 19, "19-Confirmação Recebimento Instrução de Protesto"},
    {c240, 20, 20, "20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
    {c240, 23, 23, "23-Remessa a Cartório (Aponte em Cartório)"},
    {c240, 24, 24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {c240, 25, 25, "25-Protestado e Baixado (Baixa por Ter Sido Protestado)"},
    {c240, 26, 26, "26-Instrução Rejeitada"},
    {c240, 27, 27, "27-Confirmação do Pedido de Alteração de Outros Dados"},
    {c240, 28, 28, "28-Débito de Tarifas/Custas"},
    {c240, 42, 42, "42-Confirmação da alteração dos dados do Sacado"},
    {c240, 46, 46, "46-Instrução para cancelar protesto confirmada"},
    {c240, 92, 92, "92-Inconsistência Negativação Serasa"},
    {c240, 93, 93, "93-Inclusão Negativação via Serasa"},
    {c240, 94, 94, "94-Exclusão Negativação Serasa"},
};
// A row is found by layout, occurrence and motive together, never by the motive alone. Motive 1
// shows why: under c240 it is "01-Código do Banco Inválido" for occurrence 3, "01-Tarifa de
// Extrato de Posição" for 28 and "01-Por Saldo" for 6, while under c400 occurrence 6 it is
// "01-Liquidação normal". Texts shared by several occurrences are repeated once for each, so a
// wording change has to be made in all of those rows. Zero is a real motive here, as in "00-Por
// meio magnético". The trailing name on a row is the kind its occurrence stands for.
const LinhaMotivo kMotivosAilos[] = {
    {c240, 2, 1, "01-Código do Banco Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 1, "01-Código do Banco Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 1, "01-Código do Banco Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 2, "02-Código do Registro Detalhe Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 2, "02-Código do Registro Detalhe Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 2, "02-Código do Registro Detalhe Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 3, "03-Código do Segmento Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 3, "03-Código do Segmento Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 3, "03-Código do Segmento Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 4, "04-Código de Movimento Não Permitido para Carteira"}, // toRetornoRegistroConfirmado
    {c240, 3, 4, "04-Código de Movimento Não Permitido para Carteira"}, // toRetornoRegistroRecusado
    {c240, 26, 4, "04-Código de Movimento Não Permitido para Carteira"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 5, "05-Código de Movimento Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 5, "05-Código de Movimento Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 5, "05-Código de Movimento Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 6, "06-Tipo/Número de Inscrição do Cedente Inválidos"}, // toRetornoRegistroConfirmado
    {c240, 3, 6, "06-Tipo/Número de Inscrição do Cedente Inválidos"}, // toRetornoRegistroRecusado
    {c240, 26, 6, "06-Tipo/Número de Inscrição do Cedente Inválidos"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 7, "07-Agência/Conta/DV Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 7, "07-Agência/Conta/DV Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 7, "07-Agência/Conta/DV Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 8, "08-Nosso Número Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 8, "08-Nosso Número Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 8, "08-Nosso Número Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 9, "09-Nosso Número Duplicado"}, // toRetornoRegistroConfirmado
    {c240, 3, 9, "09-Nosso Número Duplicado"}, // toRetornoRegistroRecusado
    {c240, 26, 9, "09-Nosso Número Duplicado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 10, "10-Carteira Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 10, "10-Carteira Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 10, "10-Carteira Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 11, "11-Forma de Cadastramento do Título Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 11, "11-Forma de Cadastramento do Título Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 11, "11-Forma de Cadastramento do Título Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 12, "12-Tipo de Documento Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 12, "12-Tipo de Documento Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 12, "12-Tipo de Documento Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 13, "13-Identificação da Emissão do Boleto Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 13, "13-Identificação da Emissão do Boleto Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 13, "13-Identificação da Emissão do Boleto Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 14, "14-Identificação da Distribuição do Boleto Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 14, "14-Identificação da Distribuição do Boleto Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 14, "14-Identificação da Distribuição do Boleto Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 15, "15-Características da Cobrança Incompatíveis"}, // toRetornoRegistroConfirmado
    {c240, 3, 15, "15-Características da Cobrança Incompatíveis"}, // toRetornoRegistroRecusado
    {c240, 26, 15, "15-Características da Cobrança Incompatíveis"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 16, "16-Data de Vencimento Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 16, "16-Data de Vencimento Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 16, "16-Data de Vencimento Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 17, "17-Data de Vencimento Anterior a Data de Emissão"}, // toRetornoRegistroConfirmado
    {c240, 3, 17, "17-Data de Vencimento Anterior a Data de Emissão"}, // toRetornoRegistroRecusado
    {c240, 26, 17, "17-Data de Vencimento Anterior a Data de Emissão"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 18, "18-Vencimento Fora do Prazo de Operação"}, // toRetornoRegistroConfirmado
    {c240, 3, 18, "18-Vencimento Fora do Prazo de Operação"}, // toRetornoRegistroRecusado
    {c240, 26, 18, "18-Vencimento Fora do Prazo de Operação"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 19, "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"}, // toRetornoRegistroConfirmado
    {c240, 3, 19, "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"}, // toRetornoRegistroRecusado
    {c240, 26, 19, "19-Título a Cargo de Bancos Correspondentes com Vencimento Inferior a XX Dias"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 20, "20-Valor do Título Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 20, "20-Valor do Título Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 20, "20-Valor do Título Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 21, "21-Espécie do Título Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 21, "21-Espécie do Título Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 21, "21-Espécie do Título Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 22, "22-Espécie do Título Não Permitida para a Carteira"}, // toRetornoRegistroConfirmado
    {c240, 3, 22, "22-Espécie do Título Não Permitida para a Carteira"}, // toRetornoRegistroRecusado
    {c240, 26, 22, "22-Espécie do Título Não Permitida para a Carteira"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 23, "23-Aceite Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 23, "23-Aceite Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 23, "23-Aceite Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 24, "24-Data da Emissão Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 24, "24-Data da Emissão Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 24, "24-Data da Emissão Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 25, "25-Data da Emissão Posterior a Data de Entrada"}, // toRetornoRegistroConfirmado
    {c240, 3, 25, "25-Data da Emissão Posterior a Data de Entrada"}, // toRetornoRegistroRecusado
    {c240, 26, 25, "25-Data da Emissão Posterior a Data de Entrada"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 26, "26-Código de Juros de Mora Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 26, "26-Código de Juros de Mora Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 26, "26-Código de Juros de Mora Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 27, "27-Valor/Taxa de Juros de Mora Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 27, "27-Valor/Taxa de Juros de Mora Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 27, "27-Valor/Taxa de Juros de Mora Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 28, "28-Código do Desconto Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 28, "28-Código do Desconto Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 28, "28-Código do Desconto Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"}, // toRetornoRegistroConfirmado
    {c240, 3, 29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"}, // toRetornoRegistroRecusado
    {c240, 26, 29, "29-Valor do Desconto Maior ou Igual ao Valor do Título"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 30, "30-Desconto a Conceder Não Confere"}, // toRetornoRegistroConfirmado
    {c240, 3, 30, "30-Desconto a Conceder Não Confere"}, // toRetornoRegistroRecusado
    {c240, 26, 30, "30-Desconto a Conceder Não Confere"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 31, "31-Concessão de Desconto - Já Existe Desconto Anterior"}, // toRetornoRegistroConfirmado
    {c240, 3, 31, "31-Concessão de Desconto - Já Existe Desconto Anterior"}, // toRetornoRegistroRecusado
    {c240, 26, 31, "31-Concessão de Desconto - Já Existe Desconto Anterior"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 32, "32-Valor do IOF Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 32, "32-Valor do IOF Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 32, "32-Valor do IOF Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 33, "33-Valor do Abatimento Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 33, "33-Valor do Abatimento Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 33, "33-Valor do Abatimento Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 34, "34-Valor do Abatimento Maior ou Igual ao Valor do Título"}, // toRetornoRegistroConfirmado
    {c240, 3, 34, "34-Valor do Abatimento Maior ou Igual ao Valor do Título"}, // toRetornoRegistroRecusado
    {c240, 26, 34, "34-Valor do Abatimento Maior ou Igual ao Valor do Título"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 35, "35-Valor a Conceder Não Confere"}, // toRetornoRegistroConfirmado
    {c240, 3, 35, "35-Valor a Conceder Não Confere"}, // toRetornoRegistroRecusado
    {c240, 26, 35, "35-Valor a Conceder Não Confere"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 36, "36-Concessão de Abatimento - Já Existe Abatimento Anterior"}, // toRetornoRegistroConfirmado
    {c240, 3, 36, "36-Concessão de Abatimento - Já Existe Abatimento Anterior"}, // toRetornoRegistroRecusado
    {c240, 26, 36, "36-Concessão de Abatimento - Já Existe Abatimento Anterior"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 37, "37-Código para Protesto Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 37, "37-Código para Protesto Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 37, "37-Código para Protesto Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 38, "38-Prazo para Protesto Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 38, "38-Prazo para Protesto Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 38, "38-Prazo para Protesto Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 39, "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoRegistroConfirmado
    {c240, 3, 39, "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoRegistroRecusado
    {c240, 26, 39, "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 40, "40-Título com Ordem de Protesto Emitida"}, // toRetornoRegistroConfirmado
    {c240, 3, 40, "40-Título com Ordem de Protesto Emitida"}, // toRetornoRegistroRecusado
    {c240, 26, 40, "40-Título com Ordem de Protesto Emitida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoRegistroConfirmado
    {c240, 3, 41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoRegistroRecusado
    {c240, 26, 41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 42, "42-Código para Baixa/Devolução Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 42, "42-Código para Baixa/Devolução Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 42, "42-Código para Baixa/Devolução Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 43, "43-Prazo para Baixa/Devolução Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 43, "43-Prazo para Baixa/Devolução Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 43, "43-Prazo para Baixa/Devolução Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 44, "44-Código da Moeda Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 44, "44-Código da Moeda Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 44, "44-Código da Moeda Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 45, "45-Nome do Sacado Não Informado"}, // toRetornoRegistroConfirmado
    {c240, 3, 45, "45-Nome do Sacado Não Informado"}, // toRetornoRegistroRecusado
    {c240, 26, 45, "45-Nome do Sacado Não Informado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 46, "46-Tipo/Número de Inscrição do Sacado Inválidos"}, // toRetornoRegistroConfirmado
    {c240, 3, 46, "46-Tipo/Número de Inscrição do Sacado Inválidos"}, // toRetornoRegistroRecusado
    {c240, 26, 46, "46-Tipo/Número de Inscrição do Sacado Inválidos"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 47, "47-Endereço do Sacado Não Informado"}, // toRetornoRegistroConfirmado
    {c240, 3, 47, "47-Endereço do Sacado Não Informado"}, // toRetornoRegistroRecusado
    {c240, 26, 47, "47-Endereço do Sacado Não Informado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 48, "48-CEP Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 48, "48-CEP Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 48, "48-CEP Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 49, "49-CEP Sem Praça de Cobrança (Não Localizado)"}, // toRetornoRegistroConfirmado
    {c240, 3, 49, "49-CEP Sem Praça de Cobrança (Não Localizado)"}, // toRetornoRegistroRecusado
    {c240, 26, 49, "49-CEP Sem Praça de Cobrança (Não Localizado)"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 50, "50-CEP Referente a um Banco Correspondente"}, // toRetornoRegistroConfirmado
    {c240, 3, 50, "50-CEP Referente a um Banco Correspondente"}, // toRetornoRegistroRecusado
    {c240, 26, 50, "50-CEP Referente a um Banco Correspondente"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 51, "51-CEP incompatível com a Unidade da Federação"}, // toRetornoRegistroConfirmado
    {c240, 3, 51, "51-CEP incompatível com a Unidade da Federação"}, // toRetornoRegistroRecusado
    {c240, 26, 51, "51-CEP incompatível com a Unidade da Federação"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 52, "52-Unidade da Federação Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 52, "52-Unidade da Federação Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 52, "52-Unidade da Federação Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 53, "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"}, // toRetornoRegistroConfirmado
    {c240, 3, 53, "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"}, // toRetornoRegistroRecusado
    {c240, 26, 53, "53-Tipo/Número de Inscrição do Sacador/Avalista Inválidos"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 54, "54-Sacador/Avalista Não Informado"}, // toRetornoRegistroConfirmado
    {c240, 3, 54, "54-Sacador/Avalista Não Informado"}, // toRetornoRegistroRecusado
    {c240, 26, 54, "54-Sacador/Avalista Não Informado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 55, "55-Nosso número no Banco Correspondente Não Informado"}, // toRetornoRegistroConfirmado
    {c240, 3, 55, "55-Nosso número no Banco Correspondente Não Informado"}, // toRetornoRegistroRecusado
    {c240, 26, 55, "55-Nosso número no Banco Correspondente Não Informado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 56, "56-Código do Banco Correspondente Não Informado"}, // toRetornoRegistroConfirmado
    {c240, 3, 56, "56-Código do Banco Correspondente Não Informado"}, // toRetornoRegistroRecusado
    {c240, 26, 56, "56-Código do Banco Correspondente Não Informado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 57, "57-Código da Multa Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 57, "57-Código da Multa Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 57, "57-Código da Multa Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 58, "58-Data da Multa Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 58, "58-Data da Multa Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 58, "58-Data da Multa Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 59, "59-Valor/Percentual da Multa Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 59, "59-Valor/Percentual da Multa Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 59, "59-Valor/Percentual da Multa Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 60, "60-Movimento para Título Não Cadastrado"}, // toRetornoRegistroConfirmado
    {c240, 3, 60, "60-Movimento para Título Não Cadastrado"}, // toRetornoRegistroRecusado
    {c240, 26, 60, "60-Movimento para Título Não Cadastrado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 61, "61-Alteração da Agência Cobradora/DV Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 61, "61-Alteração da Agência Cobradora/DV Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 61, "61-Alteração da Agência Cobradora/DV Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 62, "62-Tipo de Impressão Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 62, "62-Tipo de Impressão Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 62, "62-Tipo de Impressão Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 63, "63-Entrada para Título já Cadastrado"}, // toRetornoRegistroConfirmado
    {c240, 3, 63, "63-Entrada para Título já Cadastrado"}, // toRetornoRegistroRecusado
    {c240, 26, 63, "63-Entrada para Título já Cadastrado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 64, "64-Número da Linha Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 64, "64-Número da Linha Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 64, "64-Número da Linha Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 65, "65-Código do Banco para Débito Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 65, "65-Código do Banco para Débito Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 65, "65-Código do Banco para Débito Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 66, "66-Agência/Conta/DV para Débito Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 66, "66-Agência/Conta/DV para Débito Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 66, "66-Agência/Conta/DV para Débito Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 67, "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"}, // toRetornoRegistroConfirmado
    {c240, 3, 67, "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"}, // toRetornoRegistroRecusado
    {c240, 26, 67, "67-Dados para Débito incompatível com a Identificação da Emissão do Bloqueto"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 68, "68-Débito Automático Agendado"}, // toRetornoRegistroConfirmado
    {c240, 3, 68, "68-Débito Automático Agendado"}, // toRetornoRegistroRecusado
    {c240, 26, 68, "68-Débito Automático Agendado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 69, "69-Débito Não Agendado - Erro nos Dados da Remessa"}, // toRetornoRegistroConfirmado
    {c240, 3, 69, "69-Débito Não Agendado - Erro nos Dados da Remessa"}, // toRetornoRegistroRecusado
    {c240, 26, 69, "69-Débito Não Agendado - Erro nos Dados da Remessa"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 70, "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"}, // toRetornoRegistroConfirmado
    {c240, 3, 70, "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"}, // toRetornoRegistroRecusado
    {c240, 26, 70, "70-Débito Não Agendado - Sacado Não Consta do Cadastro de Autorizante"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 71, "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"}, // toRetornoRegistroConfirmado
    {c240, 3, 71, "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"}, // toRetornoRegistroRecusado
    {c240, 26, 71, "71-Débito Não Agendado - Cedente Não Autorizado pelo Sacado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 72, "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"}, // toRetornoRegistroConfirmado
    {c240, 3, 72, "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"}, // toRetornoRegistroRecusado
    {c240, 26, 72, "72-Débito Não Agendado - Cedente Não Participa da Modalidade Débito Automático"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 73, "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"}, // toRetornoRegistroConfirmado
    {c240, 3, 73, "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"}, // toRetornoRegistroRecusado
    {c240, 26, 73, "73-Débito Não Agendado - Código de Moeda Diferente de Real (R$)"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 74, "74-Débito Não Agendado - Data Vencimento Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 74, "74-Débito Não Agendado - Data Vencimento Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 74, "74-Débito Não Agendado - Data Vencimento Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 75, "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"}, // toRetornoRegistroConfirmado
    {c240, 3, 75, "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"}, // toRetornoRegistroRecusado
    {c240, 26, 75, "75-Débito Não Agendado, Conforme seu Pedido, Título Não Registrado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 76, "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 76, "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 76, "76-Débito Não Agendado, Tipo/Num. Inscrição do Debitado, Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 77, "77-Transferência para Desconto Não Permitida para a Carteira do Título"}, // toRetornoRegistroConfirmado
    {c240, 3, 77, "77-Transferência para Desconto Não Permitida para a Carteira do Título"}, // toRetornoRegistroRecusado
    {c240, 26, 77, "77-Transferência para Desconto Não Permitida para a Carteira do Título"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 78, "78-Data Inferior ou Igual ao Vencimento para Débito Automático"}, // toRetornoRegistroConfirmado
    {c240, 3, 78, "78-Data Inferior ou Igual ao Vencimento para Débito Automático"}, // toRetornoRegistroRecusado
    {c240, 26, 78, "78-Data Inferior ou Igual ao Vencimento para Débito Automático"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 79, "79-Data Juros de Mora Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 79, "79-Data Juros de Mora Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 79, "79-Data Juros de Mora Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 80, "80-Data do Desconto Inválida"}, // toRetornoRegistroConfirmado
    {c240, 3, 80, "80-Data do Desconto Inválida"}, // toRetornoRegistroRecusado
    {c240, 26, 80, "80-Data do Desconto Inválida"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 81, "81-Tentativas de Débito Esgotadas - Baixado"}, // toRetornoRegistroConfirmado
    {c240, 3, 81, "81-Tentativas de Débito Esgotadas - Baixado"}, // toRetornoRegistroRecusado
    {c240, 26, 81, "81-Tentativas de Débito Esgotadas - Baixado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 82, "82-Tentativas de Débito Esgotadas - Pendente"}, // toRetornoRegistroConfirmado
    {c240, 3, 82, "82-Tentativas de Débito Esgotadas - Pendente"}, // toRetornoRegistroRecusado
    {c240, 26, 82, "82-Tentativas de Débito Esgotadas - Pendente"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 83, "83-Limite Excedido"}, // toRetornoRegistroConfirmado
    {c240, 3, 83, "83-Limite Excedido"}, // toRetornoRegistroRecusado
    {c240, 26, 83, "83-Limite Excedido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 84, "84-Número Autorização Inexistente"}, // toRetornoRegistroConfirmado
    {c240, 3, 84, "84-Número Autorização Inexistente"}, // toRetornoRegistroRecusado
    {c240, 26, 84, "84-Número Autorização Inexistente"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 85, "85-Título com Pagamento Vinculado"}, // toRetornoRegistroConfirmado
    {c240, 3, 85, "85-Título com Pagamento Vinculado"}, // toRetornoRegistroRecusado
    {c240, 26, 85, "85-Título com Pagamento Vinculado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 86, "86-Seu Número Inválido"}, // toRetornoRegistroConfirmado
    {c240, 3, 86, "86-Seu Número Inválido"}, // toRetornoRegistroRecusado
    {c240, 26, 86, "86-Seu Número Inválido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 87, "87-e-mail/SMS enviado"}, // toRetornoRegistroConfirmado
    {c240, 3, 87, "87-e-mail/SMS enviado"}, // toRetornoRegistroRecusado
    {c240, 26, 87, "87-e-mail/SMS enviado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 88, "88-e-mail Lido"}, // toRetornoRegistroConfirmado
    {c240, 3, 88, "88-e-mail Lido"}, // toRetornoRegistroRecusado
    {c240, 26, 88, "88-e-mail Lido"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 89, "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"}, // toRetornoRegistroConfirmado
    {c240, 3, 89, "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"}, // toRetornoRegistroRecusado
    {c240, 26, 89, "89-e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 90, "90-e-mail devolvido - caixa postal cheia"}, // toRetornoRegistroConfirmado
    {c240, 3, 90, "90-e-mail devolvido - caixa postal cheia"}, // toRetornoRegistroRecusado
    {c240, 26, 90, "90-e-mail devolvido - caixa postal cheia"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 91, "91-e-mail/número do celular do sacado não informado"}, // toRetornoRegistroConfirmado
    {c240, 3, 91, "91-e-mail/número do celular do sacado não informado"}, // toRetornoRegistroRecusado
    {c240, 26, 91, "91-e-mail/número do celular do sacado não informado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 92, "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"}, // toRetornoRegistroConfirmado
    {c240, 3, 92, "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"}, // toRetornoRegistroRecusado
    {c240, 26, 92, "92-Sacado optante por Bloqueto Eletrônico - e-mail não enviado"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 93, "93-Código para emissão de bloqueto não permite envio de e-mail"}, // toRetornoRegistroConfirmado
    {c240, 3, 93, "93-Código para emissão de bloqueto não permite envio de e-mail"}, // toRetornoRegistroRecusado
    {c240, 26, 93, "93-Código para emissão de bloqueto não permite envio de e-mail"}, // toRetornoInstrucaoRejeitada
    {c240, 2, 94, "94-Código da Carteira inválido para envio e-mail."}, // toRetornoRegistroConfirmado
    {c240, 3, 94, "94-Código da Carteira inválido para envio e-mail."}, // toRetornoRegistroRecusado
    {c240, 26, 94, "94-Código da Carteira inválido para envio e-mail."}, // toRetornoInstrucaoRejeitada
    {c240, 2, 95, "95-Contrato não permite o envio de e-mail"}, // toRetornoRegistroConfirmado
    {c240, 3, 95, "95-Contrato não permite o envio de e-mail"}, // toRetornoRegistroRecusado
    {c240, 26, 95, "95-Contrato não permite o envio de e-mail"}, // toRetornoInstrucaoRejeitada
    {c240, 28, 1, "01-Tarifa de Extrato de Posição"}, // toRetornoDebitoTarifas
    {c240, 28, 2, "02-Tarifa de Manutenção de Título Vencido"}, // toRetornoDebitoTarifas
    {c240, 28, 3, "03-Tarifa de Sustação"}, // toRetornoDebitoTarifas
    {c240, 28, 4, "04-Tarifa de Protesto"}, // toRetornoDebitoTarifas
    {c240, 28, 5, "05-Tarifa de Outras Instruções"}, // toRetornoDebitoTarifas
    {c240, 28, 6, "06-Tarifa de Outras Ocorrências"}, // toRetornoDebitoTarifas
    {c240, 28, 7, "07-Tarifa de Envio de Duplicata ao Sacado"}, // toRetornoDebitoTarifas
    {c240, 28, 8, "08-Custas de Protesto"}, // toRetornoDebitoTarifas
    {c240, 28, 9, "09-Custas de Sustação de Protesto"}, // toRetornoDebitoTarifas
    {c240, 28, 10, "10-Custas de Cartório Distribuidor"}, // toRetornoDebitoTarifas
    {c240, 28, 11, "11-Custas de Edital"}, // toRetornoDebitoTarifas
    {c240, 28, 12, "12-Tarifa Sobre Devolução de Título Vencido"}, // toRetornoDebitoTarifas
    {c240, 28, 13, "13-Tarifa Sobre Registro Cobrada na Baixa/Liquidação"}, // toRetornoDebitoTarifas
    {c240, 28, 14, "14-Tarifa Sobre Reapresentação Automática"}, // toRetornoDebitoTarifas
    {c240, 28, 15, "15-Tarifa Sobre Rateio de Crédito"}, // toRetornoDebitoTarifas
    {c240, 28, 16, "16-Tarifa Sobre Informações Via Fax"}, // toRetornoDebitoTarifas
    {c240, 28, 17, "17-Tarifa Sobre Prorrogação de Vencimento"}, // toRetornoDebitoTarifas
    {c240, 28, 18, "18-Tarifa Sobre Alteração de Abatimento/Desconto"}, // toRetornoDebitoTarifas
    {c240, 28, 19, "19-Tarifa Sobre Arquivo mensal (Em Ser)"}, // toRetornoDebitoTarifas
    {c240, 28, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"}, // toRetornoDebitoTarifas
    {c240, 9, 1, "01-Por Saldo"}, // toRetornoBaixado
    {c240, 6, 1, "01-Por Saldo"}, // toRetornoLiquidado
    {c240, 17, 1, "01-Por Saldo"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 2, "02-Por Conta"}, // toRetornoBaixado
    {c240, 6, 2, "02-Por Conta"}, // toRetornoLiquidado
    {c240, 17, 2, "02-Por Conta"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 3, "03-Liquidação no Guichê de Caixa em Dinheiro"}, // toRetornoBaixado
    {c240, 6, 3, "03-Liquidação no Guichê de Caixa em Dinheiro"}, // toRetornoLiquidado
    {c240, 17, 3, "03-Liquidação no Guichê de Caixa em Dinheiro"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 4, "04-Compensação Eletrônica"}, // toRetornoBaixado
    {c240, 6, 4, "04-Compensação Eletrônica"}, // toRetornoLiquidado
    {c240, 17, 4, "04-Compensação Eletrônica"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 5, "05-Compensação Convencional"}, // toRetornoBaixado
    {c240, 6, 5, "05-Compensação Convencional"}, // toRetornoLiquidado
    {c240, 17, 5, "05-Compensação Convencional"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 6, "06-Por Meio Eletrônico"}, // toRetornoBaixado
    {c240, 6, 6, "06-Por Meio Eletrônico"}, // toRetornoLiquidado
    {c240, 17, 6, "06-Por Meio Eletrônico"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 7, "07-Após Feriado Local"}, // toRetornoBaixado
    {c240, 6, 7, "07-Após Feriado Local"}, // toRetornoLiquidado
    {c240, 17, 7, "07-Após Feriado Local"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 8, "08-Em Cartório"}, // toRetornoBaixado
    {c240, 6, 8, "08-Em Cartório"}, // toRetornoLiquidado
    {c240, 17, 8, "08-Em Cartório"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 9, "09-Comandada Banco"}, // toRetornoBaixado
    {c240, 6, 9, "09-Comandada Banco"}, // toRetornoLiquidado
    {c240, 17, 9, "09-Comandada Banco"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 10, "10-Comandada Cliente Arquivo"}, // toRetornoBaixado
    {c240, 6, 10, "10-Comandada Cliente Arquivo"}, // toRetornoLiquidado
    {c240, 17, 10, "10-Comandada Cliente Arquivo"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 11, "11-Comandada Cliente On-line"}, // toRetornoBaixado
    {c240, 6, 11, "11-Comandada Cliente On-line"}, // toRetornoLiquidado
    {c240, 17, 11, "11-Comandada Cliente On-line"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 12, "12-Decurso Prazo - Cliente"}, // toRetornoBaixado
    {c240, 6, 12, "12-Decurso Prazo - Cliente"}, // toRetornoLiquidado
    {c240, 17, 12, "12-Decurso Prazo - Cliente"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 13, "13-Decurso Prazo - Banco"}, // toRetornoBaixado
    {c240, 6, 13, "13-Decurso Prazo - Banco"}, // toRetornoLiquidado
    {c240, 17, 13, "13-Decurso Prazo - Banco"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 14, "14-Protestado"}, // toRetornoBaixado
    {c240, 6, 14, "14-Protestado"}, // toRetornoLiquidado
    {c240, 17, 14, "14-Protestado"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 15, "15-Título Excluído"}, // toRetornoBaixado
    {c240, 6, 15, "15-Título Excluído"}, // toRetornoLiquidado
    {c240, 17, 15, "15-Título Excluído"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 30, "30-Liquidação no Guichê de Caixa em Cheque"}, // toRetornoBaixado
    {c240, 6, 30, "30-Liquidação no Guichê de Caixa em Cheque"}, // toRetornoLiquidado
    {c240, 17, 30, "30-Liquidação no Guichê de Caixa em Cheque"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 31, "31-Liquidação em banco correspondente"}, // toRetornoBaixado
    {c240, 6, 31, "31-Liquidação em banco correspondente"}, // toRetornoLiquidado
    {c240, 17, 31, "31-Liquidação em banco correspondente"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 32, "32-Liquidação Terminal de Auto-Atendimento"}, // toRetornoBaixado
    {c240, 6, 32, "32-Liquidação Terminal de Auto-Atendimento"}, // toRetornoLiquidado
    {c240, 17, 32, "32-Liquidação Terminal de Auto-Atendimento"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 33, "33-Liquidação na Internet (Home banking)"}, // toRetornoBaixado
    {c240, 6, 33, "33-Liquidação na Internet (Home banking)"}, // toRetornoLiquidado
    {c240, 17, 33, "33-Liquidação na Internet (Home banking)"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 34, "34-Liquidado Office Banking"}, // toRetornoBaixado
    {c240, 6, 34, "34-Liquidado Office Banking"}, // toRetornoLiquidado
    {c240, 17, 34, "34-Liquidado Office Banking"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 35, "35-Liquidado Correspondente em Dinheiro"}, // toRetornoBaixado
    {c240, 6, 35, "35-Liquidado Correspondente em Dinheiro"}, // toRetornoLiquidado
    {c240, 17, 35, "35-Liquidado Correspondente em Dinheiro"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 36, "36-Liquidado Correspondente em Cheque"}, // toRetornoBaixado
    {c240, 6, 36, "36-Liquidado Correspondente em Cheque"}, // toRetornoLiquidado
    {c240, 17, 36, "36-Liquidado Correspondente em Cheque"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c240, 9, 37, "37-Liquidado por meio de Central de Atendimento (Telefone)"}, // toRetornoBaixado
    {c240, 6, 37, "37-Liquidado por meio de Central de Atendimento (Telefone)"}, // toRetornoLiquidado
    {c240, 17, 37, "37-Liquidado por meio de Central de Atendimento (Telefone)"}, // toRetornoLiquidadoAposBaixaOuNaoRegistro
    {c400, 9, 0, "00-Solicitada pelo cliente"}, // toRetornoBaixado
    {c400, 9, 15, "15-Protestado"}, // toRetornoBaixado
    {c400, 9, 90, "90-Baixa automática"}, // toRetornoBaixado
    {c400, 3, 1, "01-Identificação inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 4, "04-Valor do desconto inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 5, "05-Espécie de título inválida para carteira"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 8, "08-Valor do título/apólice inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 9, "09-Data de vencimento inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 18, "18-Endereço do sacado não localizado ou incompleto"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 24, "24-Valor do abatimento inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 27, "27-Nome do sacado/cedente inválido ou não informado"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 28, "28-Data do novo vencimento inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 30, "30-Registro de título já liquidado"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 36, "36-Dias para fichamento de protesto inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 37, "37-Data de emissão do título inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 38, "38-Data do vencimento anterior a data da emissão do título"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 39, "39-Comando de alteração indevido para a carteira"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 41, "41-Abatimento não permitido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 42, "42-CEP/UF inválido/não compatíveis (ECT)"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 52, "52-Abatimento igual ou maior que o valor do título"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 68, "68-Código/Data/Percentual de multa inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 69, "69-Valor/Percentual de juros inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 80, "80-Nosso número inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 81, "81-Data para concessão do desconto inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 82, "82-CEP do sacado inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 84, "84-Título não localizado na existencia"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 3, 99, "99-Outros motivos"}, // toRetornoInstrucaoRejeitadaOutros
    {c400, 6, 1, "01-Liquidação normal"}, // toRetornoLiquidado
    {c400, 15, 1, "01-Liquidação normal"}, // toRetornoLiquidadoEmCartorio
    {c400, 6, 9, "09-Liquidação em cartório"}, // toRetornoLiquidado
    {c400, 15, 9, "09-Liquidação em cartório"}, // toRetornoLiquidadoEmCartorio
    {c400, 2, 0, "00-Por meio magnético"}, // toRetornoRegistroConfirmado
    {c400, 2, 50, "50-Sacado DDA"}, // toRetornoRegistroConfirmado
};
// clang-format on

TEST(Ailos, CadaOcorrenciaDosDoisLayouts)
{
    // The rows carry the layout, the same occurrence number twice and the full text, code prefix
    // included. A number may appear under both layouts with different wording: 2 is
    // "02-Confirmação de entrada de título" in c400 and "02-Entrada Confirmada" in c240. Keep the
    // texts as they are down to the punctuation, since 28 has a longer dash after its code in c400
    // and a plain hyphen in c240.
    ConferirOcorrencias(cobBancoAilos, kOcorrenciasAilos);
}

// Kept apart from the occurrence test so that a wrong motive text and a wrong occurrence text are
// reported under different test names.
TEST(Ailos, CadaTextoDeMotivo)
{
    // The table covers only the pairs that have a text. Under c240 the occurrences 2, 3 and 26
    // share one list running from 1 to 95, and 6, 9 and 17 share another that goes from 15
    // straight to 30. A pair left out, such as c400 occurrence 3 with motive 77, is not exercised
    // here; the return test below checks what that one gives.
    ConferirMotivos(cobBancoAilos, kMotivosAilos);
}

// The command each kind writes in each layout, and the kind each command code reads back as (the
// same in both layouts).
TEST(Ailos, ComandosDeCadaLayout)
{
    // Each row holds a command kind and two codes, one for each layout. Many kinds expect "01",
    // the same code as registration: cancelling a protest instruction has it in both columns,
    // while granting a discount has it only in the first, with "07" in the second. Codes are
    // therefore not unique within a column, and "10" also stands twice in the first. That is why
    // reading back needs a list of its own further down and cannot be derived by turning this
    // table round.
    const tabelas::ComandoDosLayouts linhas[] = {{toRemessaRegistrar, "01", "01"},
                                                 {toRemessaBaixar, "02", "02"},
                                                 {toRemessaConcederAbatimento, "04", "04"},
                                                 {toRemessaCancelarAbatimento, "05", "05"},
                                                 {toRemessaConcederDesconto, "01", "07"},
                                                 {toRemessaCancelarDesconto, "32", "08"},
                                                 {toRemessaAlterarVencimento, "06", "06"},
                                                 {toRemessaProtestar, "09", "09"},
                                                 {toRemessaSustarProtestoEBaixar, "10", "10"},
                                                 {toRemessaSustarProtestoEManterEmCarteira, "10", "11"},
                                                 {toRemessaCancelarInstrucaoProtestoBaixa, "01", "01"},
                                                 {toRemessaCancelarInstrucaoProtesto, "01", "01"},
                                                 {toRemessaDispensarJuros, "11", "01"},
                                                 {toRemessaAlterarNomeEnderecoSacado, "12", "31"},
                                                 {toRemessaAlterarSeuNumero, "08", "01"},
                                                 {toRemessaAlterarOutrosDados, "31", "01"},
                                                 {toRemessaAlterarControleParticipante, "07", "01"},
                                                 {toRemessaNegativacaoSerasa, "01", "93"},
                                                 {toRemessaExcluirNegativacaoSerasa, "01", "94"},
                                                 {toRemessaAlterarNumeroControle, "01", "01"},
                                                 {toRemessaOutrasOcorrencias, "01", "01"}};
    // Both layouts run through the same body. The rows for writing hold a code for each layout, so
    // the layout has to be passed along with them, whereas the list for reading is identical in
    // both passes, which is how the test shows that reading does not depend on the layout.
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        // The layout is fixed when the object is created, so a new one is made on each pass rather
        // than switching an existing one over. Nothing set up for c400 can then carry into the
        // c240 pass.
        auto b = NovoBoleto(cobBancoAilos, layout);
        // Held by reference because both checks below must work on the bank object that belongs to
        // this boleto. It is reached through b, so it should not be used beyond the pass in which
        // b was created.
        TZEDiBancoClass& k = b->Banco.BancoClass();
        // Goes from kind to code. For cancelling a discount the row is "32" and "08", so the same
        // kind must give a different code on each pass of the loop, and a bank class that ignored
        // the layout would fail on one of them.
        tabelas::ConferirComandosEscritos(k, layout, linhas);
        // Goes from code to kind, with numbers in place of the two-digit strings. The kinds follow
        // the first column of the table above: 7 is the participant control change, 11 the waiver
        // of interest and 31 the change of other data, on both passes. Where several kinds write
        // one code, a single kind comes back, so 10 reads as stopping the protest with write-off
        // and 1 as registration. Codes 93 and 99 are also expected to read as registration. A
        // change to this mapping affects both layouts at once.
        tabelas::ConferirComandosLidos(k, {{1, toRemessaRegistrar},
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
                                           {32, toRemessaCancelarDesconto},
                                           {93, toRemessaRegistrar},
                                           {99, toRemessaRegistrar}});
    }
}

// Builds the detail line of a 400-column return, where only the occurrence and the motive vary.
// All other values are constants that the return test repeats as expectations, so a change to a
// field here needs the matching change there. Pass exactly two characters for the occurrence: it
// sits in the middle of a joined string, and with "6" in place of "06" the date and document
// number after it would move one column to the left.
QString detalheAilos(const char* ocorrencia, const char* motivo)
{
    // Columns count from 1, and neighbouring fields are joined in one entry. From 107, "01" fills
    // 107-108, the occurrence 109-110, the date 111-116 and "DOC1" starts at 117. From 147, the
    // due date takes 147-152 and the amount 153-165. From 176, the credit date takes 176-181, a
    // seven-digit charge 182-188 and a thirteen-digit one 189-201. The zeros on the left are what
    // hold the next field in its column, so the digit counts must not change. fromLatin1 suits the
    // arguments because they are plain digits.
    return Linha(
        400, {{1, QStringLiteral("7")},
              {39, QStringLiteral("SEU1")},
              {64, QStringLiteral("00012345600000098")},
              {87, QString::fromLatin1(motivo)},
              {107, QStringLiteral("01") + QString::fromLatin1(ocorrencia) + QStringLiteral("070325DOC1")},
              {147, QStringLiteral("3103250000000015000")},
              {176, QStringLiteral("1003250000250") + QStringLiteral("0000000000100")},
              {267, QStringLiteral("0000000000050")},
              {306, QStringLiteral("0000000015050")}});
}

// A settlement keeps its code with the description, a command answered reads the motive at
// 87-88 with the texts of its occurrence, and the other occurrences read none.
TEST(Ailos, Retorno400LiquidacaoEMotivos)
{
    // One scenario: the two codes placed in the detail line, followed by what the title must hold
    // after reading. Only values that differ between scenarios belong here; those common to all of
    // them are written directly in the assertions.
    struct Caso
    {
        // Two digits, placed at columns 109-110. It also labels failures, so scenarios are easiest
        // to tell apart when no two share an occurrence.
        const char* ocorrencia;
        // Two digits, placed at columns 87-88. It is written into the line even when the
        // occurrence takes no motive, so that ignoring it can be observed.
        const char* motivo;
        // Empty unless the occurrence is a settlement. QString compares a null string and an empty
        // one as equal, so QString() here accepts either from the reader.
        QString liquidacao;
        // Text of the occurrence, not of the motive. For 06 the two differ only slightly,
        // "06-Liquidação Normal" against "01-Liquidação normal", so take care not to swap them.
        QString descricaoLiquidacao;
        // Motive codes as text, so the leading zero is part of the value: "01", not "1". An empty
        // list means that the motive columns were filled but must not be reported.
        QStringList motivos;
        // Runs parallel to the list of codes, with one text for each code in the same order. Both
        // lists are filled or both are empty in every scenario.
        QStringList textos;
    };
    // The codes are picked so that a lookup with the wrong key gives a visibly different answer.
    // Under c240, occurrence 6 with motive 1 would give "01-Por Saldo", and 9 with 15 would give
    // "15-Título Excluído". Motive 77 is listed for c240 occurrence 3 but not for c400, so here it
    // must give the fallback text while its code is still kept. Motive 05 does have a c400 text,
    // but under occurrence 3, so finding it for occurrence 12 would mean that the occurrence had
    // been ignored.
    const Caso casos[] = {
        {"06",
         "01",
         QStringLiteral("06"),
         QStringLiteral("06-Liquidação Normal"),
         {QStringLiteral("01")},
         {QStringLiteral("01-Liquidação normal")}},
        {"09", "15", QString(), QString(), {QStringLiteral("15")}, {QStringLiteral("15-Protestado")}},
        {"03",
         "77",
         QString(),
         QString(),
         {QStringLiteral("77")},
         {QStringLiteral("Recusado, Motivo não mapeado")}},
        {"12", "05", QString(), QString(), {}, {}},
    };
    // The scenarios are independent of one another, and a new one needs only a row above, as long
    // as it fits the fixed amounts and dates of the detail line.
    for (const Caso& c : casos) {
        // The assertions below are shared by all scenarios, so a failing line number alone would
        // not tell which one broke. The trace adds the occurrence code to each failure message for
        // as long as this pass lasts.
        SCOPED_TRACE(c.ocorrencia);
        // Created inside the loop so that the title list starts afresh for each scenario. With one
        // object for all of them, the count of titles and the values configured beforehand could
        // depend on the scenarios already read.
        auto b = NovoBoleto(cobBancoAilos);
        // The header supplies the file date at 95 and the bank code 085 at 77. The two strings
        // joined from column 27 take 13 and 7 characters and so end at 46, directly before the
        // name at 47. That name is written differently from the configured one on purpose of the
        // last check: if the reader copied it over, the comparison at the end of the loop would
        // fail.
        const QString cabecalho =
            Linha(400, {{1, QStringLiteral("02RETORNO")},
                        {27, QStringLiteral("0123400012345") + QStringLiteral("6000001")},
                        {47, QStringLiteral("FARMACIA ZEFRA")},
                        {77, QStringLiteral("085")},
                        {95, QStringLiteral("070325")}});
        // The lines go in file order: header, one detail, then a trailer starting with "9". Only
        // the detail should become a title, which gives the count checked next.
        LerRetornoDasLinhas(
            *b, {cabecalho, detalheAilos(c.ocorrencia, c.motivo), Linha(400, {{1, QStringLiteral("9")}})});
        // ASSERT is used here, and EXPECT for the rest, because the following line takes element
        // 0. With an empty list that access would be undefined behaviour, so the test function has
        // to stop. Stopping also skips the scenarios that remain. A count above one would mean
        // that the header or the trailer had been taken for a title.
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        // A reference into the list held by b, so it must not be used once b is gone or its list
        // has been emptied.
        const TZEDiTitulo& t = *b->ListadeBoletos[0];
        // From the header, columns 95-100: "070325" is day, month and two-digit year, giving 7
        // March 2025.
        EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
        // The 17 characters from column 64, compared whole. The leading zeros must survive, so the
        // value has to be handled as text and not pass through a number.
        EXPECT_EQ(t.NossoNumero(), QStringLiteral("00012345600000098"));
        // The text is shorter than the room left before the next filled column, 64, so trimmed()
        // keeps the check independent of any padding around the value.
        EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEU1"));
        // Starts at 117, directly after the occurrence date, so reading one column too early would
        // put the last digit of "070325" in front of it. Padding is trimmed as above.
        EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("DOC1"));
        // Columns 111-116 of the detail line, directly after the two digits of the occurrence.
        EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 7));
        // The first six digits of the entry at 147: "310325" gives 31 March 2025. It is later than
        // the occurrence date, so a mix-up of the two would be seen.
        EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
        // The thirteen digits after the due date, "0000000015000", have no decimal point and count
        // in cents, so 15000 is 150.00. Building the expected value from whole cents avoids any
        // rounding from floating point.
        EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(15000));
        // Columns 176-181, "100325". It is three days after the occurrence date, so the two cannot
        // be confused without a failure.
        EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
        // Only seven digits wide, "0000250" at 182-188, which is 2.50. Read with the
        // thirteen-digit width of the other amounts, it would run into the field that follows.
        EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(250));
        // Columns 189-201, 100 cents or 1.00. It is right up against the previous charge, so a
        // wrong width there would alter this value too.
        EXPECT_EQ(t.ValorOutrasDespesas, Decimal::deCentavos(100));
        // Columns 267-279, 50 cents or 0.50. The amounts in the line are all different, so taking
        // one for another cannot go unnoticed.
        EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(50));
        // Columns 306-318, 15050 cents. The figure agrees with the rest of the line, 150.00 of
        // face value plus 0.50 of interest, while the charges of 2.50 and 1.00 are not part of it.
        // The line carries the total itself, so keep the three numbers consistent when changing
        // one.
        EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(15050));
        // "06" for the settlement and empty for the write-off, the refusal and the rebate,
        // although all four lines carry the same amounts. What decides is therefore the
        // occurrence, not the presence of a received value.
        EXPECT_EQ(t.CodigoLiquidacao, c.liquidacao);
        // Must be empty whenever the code is empty, so a description left behind for another
        // occurrence would fail here.
        EXPECT_EQ(t.CodigoLiquidacaoDescricao, c.descricaoLiquidacao);
        // Compares the whole list, so an extra entry fails as much as a missing one. For 03 with
        // 77 the code has to be there even though no text is known for it.
        EXPECT_EQ(t.MotivoRejeicaoComando, c.motivos);
        // An unknown motive yields a text of its own, "Recusado, Motivo não mapeado", and not an
        // empty entry, so each code keeps a partner in this list. For 12 the list must have no
        // entries at all; one blank string would not be equal to it.
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, c.textos);
        // The file read against the settings leaves the beneficiary as configured.
        EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    }
}

} // namespace
