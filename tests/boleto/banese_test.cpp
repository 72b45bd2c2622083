/*
 * Checks how bank 047 translates codes in both directions: return codes and motives into kinds and
 * texts, and remittance commands into the two digits that are written. The two tables hold the
 * expected rows, and the first two tests only hand them, with cobBanese, to the checking functions
 * of the support header. The last test has its own small table and loop, because its expected
 * value depends on the layout. Nothing is shared between the tests except constant data, so their
 * order does not matter.
 */
#include "support/tabelas_do_banco.h"

#include <gtest/gtest.h>

// Bank 047, Banese: the occurrences of both layouts (CNAB 240 with its own four first) and every
// motive text of its tables, which serve both layouts, as the bank lists them.
namespace {

// clang-format off
const LinhaOcorrencia kOcorrenciasBanese[] = {
    {c400, 2, 2, "02-Entrada Confirmada"},
    {c400, 3, 3, "03-Entrada Rejeitada"},
    {c400, 4, 4, "04-Transferência de Carteira - Entrada"},
    {c400, 5, 5, "05-Transferencia Carteira - Baixa"},
    {c400, 6, 6, "06-Liquidação"},
    {c400, 7, 7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {c400, 8, 8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {c400, 9, 9, "09-Baixa"},
    {c400, 11, 11, "11-Título em Carteira(Em Ser)"},
    {c400, 12, 12, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {c400, 13, 13, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {c400, 14, 14, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {c400, 17, 17, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {c400, 19, 19, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {c400, 20, 20, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {c400, 21, 21, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {c400, 22, 22, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {c400, 23, 23, "23-Remessa a Cartório"},
    {c400, 24, 24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {c400, 25, 25, "25-Protestado e Baixado"},
    {c400, 26, 26, "26-Instrução Rejeitada"},
    {c400, 27, 27, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {c400, 28, 28, "28-Débito de Tarifas/Custas"},
    {c400, 30, 30, "30-Alteração de Outros Dados Rejeitada"},
    {c400, 40, 40, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {c400, 42, 42, "42-Confirmação da Alteração dos Dados do Sacado"},
    {c400, 43, 43, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {c400, 51, 51, "51-Título DDA Reconhecido pelo Sacado"},
    {c400, 52, 52, "52-Título DDA Não Reconhecido pelo Sacado"},
    {c400, 53, 53, "53-Título DDA Recusado pela CIP"},
    {c400, 98, 98, "98-Instrução de Protesto Processada"},
    {c400, 99, 99, "99-Remessa Rejeitada"},
    {c240, 29, 29, "29-Ocorrência do Sacado"},
    {c240, 33, 33, "33-Confirmação da Alteração dos Dados do Rateio de Crédito"},
    {c240, 34, 34, "34-Confirmação do Cancelamento dos Dados do Rateio de Crédito"},
    {c240, 35, 35, "35-Confirmação do Cancelamento do Débito Automático Agendado"},
    {c240, 2, 2, "02-Entrada Confirmada"},
    {c240, 3, 3, "03-Entrada Rejeitada"},
    {c240, 4, 4, "04-Transferência de Carteira - Entrada"},
    {c240, 5, 5, "05-Transferencia Carteira - Baixa"},
    {c240, 6, 6, "06-Liquidação"},
    {c240, 7, 7, "07-Confirmação do Recebimento da Instrução de Desconto"},
    {c240, 8, 8, "08-Confirmação do Recebimento do Cancelamento do Desconto"},
    {c240, 9, 9, "09-Baixa"},
    {c240, 11, 11, "11-Título em Carteira(Em Ser)"},
    {c240, 12, 12, "12-Confirmação do Recebimento de Instruções de Abatimento"},
    {c240, 13, 13, "13-Confirmação do Recebimento de Instrução de Cancelamento de Abatimento"},
    {c240, 14, 14, "14-Confirmação do Recebimento de Instrução de Alteração de Vencimento"},
    {c240, 17, 17, "17-Liquidação após Baixa ou Liquidação de Título não Registrado"},
    {c240, 19, 19, "19-Confirmação de Recebimento de Instrução de Protesto"},
    {c240, 20, 20, "20-Confirmação de Recebimento de Instrução de Sustação/Cancelamento de Protesto"},
    {c240, 21, 21, "21-Solicitação de Segunda Via de Instrumento de Protesto"},
    {c240, 22, 22, "22-Segunda Via de Instrumento de Protesto Emitida pelo Cartório"},
    {c240, 23, 23, "23-Remessa a Cartório"},
    {c240, 24, 24, "24-Retirada de Cartório e Manutenção em Carteira"},
    {c240, 25, 25, "25-Protestado e Baixado"},
    {c240, 26, 26, "26-Instrução Rejeitada"},
    {c240, 27, 27, "27-Confirmação do Pedido de Alteração Outros Dados"},
    {c240, 28, 28, "28-Débito de Tarifas/Custas"},
    {c240, 30, 30, "30-Alteração de Outros Dados Rejeitada"},
    {c240, 40, 40, "40-Confirmação da Alteração do Número do Título Dado pelo Cedente"},
    {c240, 42, 42, "42-Confirmação da Alteração dos Dados do Sacado"},
    {c240, 43, 43, "43-Confirmação da Alteração dos Dados do Sacador Avalista"},
    {c240, 51, 51, "51-Título DDA Reconhecido pelo Sacado"},
    {c240, 52, 52, "52-Título DDA Não Reconhecido pelo Sacado"},
    {c240, 53, 53, "53-Título DDA Recusado pela CIP"},
    {c240, 98, 98, "98-Instrução de Protesto Processada"},
    {c240, 99, 99, "99-Remessa Rejeitada"},
};
// A row gives the layout, the occurrence code, the motive code and the expected text. The motive
// means nothing without its occurrence: motive 3 is "CODIGO DE SEGMENTO INVALIDO" under occurrence
// 3 and "NO PROPRIO BANCO" under occurrence 6. Each layout has 83 rows: motives 9 to 15 for
// occurrence 9, 1 to 68 for occurrence 3 and 1 to 8 for occurrence 6. Both halves are the same
// apart from the layout, so a change to one normally needs the same change in the other. Spelling
// and accents are data too: motive 13 has "IDENTIFICAÇÃO", motive 67 "IDENTIFICACAO".
const LinhaMotivo kMotivosBanese[] = {
    {c400, 9, 9, "COMANDADA BANCO"}, // toRetornoBaixado
    {c400, 9, 10, "COMANDADA CLIENTE ARQUIVO"}, // toRetornoBaixado
    {c400, 9, 11, "COMANDADA CLIENTE ONLINE"}, // toRetornoBaixado
    {c400, 9, 12, "DECURSO PRAZO CLIENTE"}, // toRetornoBaixado
    {c400, 9, 13, "DECURSO PRAZO BANCO"}, // toRetornoBaixado
    {c400, 9, 14, "PROTESTADO"}, // toRetornoBaixado
    {c400, 9, 15, "TITULO EXCLUIDO"}, // toRetornoBaixado
    {c400, 3, 1, "CODIGO DO BANCO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 2, "CODIGO DO REGISTRO DETALHE INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 3, "CODIGO DE SEGMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"}, // toRetornoRegistroRecusado
    {c400, 3, 5, "CODIGO DE MOVIMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 7, "AGENCIA/CONTA/DV INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 8, "NOSSO NUMERO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 9, "NOSSO NUMERO DUPLICADO"}, // toRetornoRegistroRecusado
    {c400, 3, 10, "CARTEIRA INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 11, "FORMA DE CADASTRAMENTO DE TITULO INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 12, "TIPO DE DOCUMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 13, "IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 14, "IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 15, "CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS"}, // toRetornoRegistroRecusado
    {c400, 3, 16, "DATA DE VENCIMENTO INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"}, // toRetornoRegistroRecusado
    {c400, 3, 18, "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"}, // toRetornoRegistroRecusado
    {c400, 3, 19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"}, // toRetornoRegistroRecusado
    {c400, 3, 20, "VALOR DO TITULO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 21, "ESPECIE DO TITULO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 22, "ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA"}, // toRetornoRegistroRecusado
    {c400, 3, 23, "ACEITE INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 24, "DATA DA EMISSÃO INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 25, "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"}, // toRetornoRegistroRecusado
    {c400, 3, 26, "CODIGO DE JUROS E MORA INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 27, "VALOR/TAXA JUROS INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 28, "CODIGO DO DESCONTO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 29, "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO"}, // toRetornoRegistroRecusado
    {c400, 3, 30, "DESCONTO A CONCEDER NAO CONFERE"}, // toRetornoRegistroRecusado
    {c400, 3, 31, "CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"}, // toRetornoRegistroRecusado
    {c400, 3, 32, "VALOR DO IOF INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 33, "VALOR DO ABATIMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO"}, // toRetornoRegistroRecusado
    {c400, 3, 35, "VALOR A CONCEDER NAO CONFERE"}, // toRetornoRegistroRecusado
    {c400, 3, 36, "CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"}, // toRetornoRegistroRecusado
    {c400, 3, 37, "CODIGO PARA PROTESTO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 38, "PRAZO PARA PROTESTO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"}, // toRetornoRegistroRecusado
    {c400, 3, 40, "TITULO COM ORDEM DE PROTESTO EMITIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 41, "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO"}, // toRetornoRegistroRecusado
    {c400, 3, 42, "CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 43, "PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 44, "CODIGO DA MOEDA INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 45, "NOME DO SACADO NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c400, 3, 46, "TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 47, "ENDEREÇO DO SACADO NÃO INFORMADO"}, // toRetornoRegistroRecusado
    {c400, 3, 48, "CEP INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 49, "CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)"}, // toRetornoRegistroRecusado
    {c400, 3, 50, "CEP REFERENTE A UM BANCO CORRESPODENTE"}, // toRetornoRegistroRecusado
    {c400, 3, 51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO"}, // toRetornoRegistroRecusado
    {c400, 3, 52, "UNIDADE DA FEDERAÇÃO INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 53, "TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 54, "SACADOR AVALISTA NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c400, 3, 55, "NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c400, 3, 56, "CODIGO DO BANCO CORRESPODENTE NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c400, 3, 57, "CODIGO DA MULTA INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 58, "DATA DA MULTA INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 59, "VALOR PERCENTUAL DA MULTA INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 60, "MOVIMENTO PARA TITULO NAO CADASTRADO"}, // toRetornoRegistroRecusado
    {c400, 3, 61, "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 62, "TIPO IMPRESSÃO INVALIDA"}, // toRetornoRegistroRecusado
    {c400, 3, 63, "ENTRADA TITULO JA CADASTRADO"}, // toRetornoRegistroRecusado
    {c400, 3, 64, "NUMERO LINHA INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 65, "CODIGO BANCO PARA DEBITO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"}, // toRetornoRegistroRecusado
    {c400, 3, 67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"}, // toRetornoRegistroRecusado
    {c400, 3, 68, "DEBITO AUTOMATICO AGENDADO"}, // toRetornoRegistroRecusado
    {c400, 6, 1, "POR SALDO"}, // toRetornoLiquidado
    {c400, 6, 2, "POR CONTA"}, // toRetornoLiquidado
    {c400, 6, 3, "NO PROPRIO BANCO"}, // toRetornoLiquidado
    {c400, 6, 4, "COMPENSAÇÃO ELETRONICA"}, // toRetornoLiquidado
    {c400, 6, 5, "COMPENSAÇÃO CONVENCIONAL"}, // toRetornoLiquidado
    {c400, 6, 6, "POR MEIO ELETRÔNICO"}, // toRetornoLiquidado
    {c400, 6, 7, "DEPOIS DE FERIADO LOCAL"}, // toRetornoLiquidado
    {c400, 6, 8, "EM CARTÓRIO"}, // toRetornoLiquidado
    {c240, 9, 9, "COMANDADA BANCO"}, // toRetornoBaixado
    {c240, 9, 10, "COMANDADA CLIENTE ARQUIVO"}, // toRetornoBaixado
    {c240, 9, 11, "COMANDADA CLIENTE ONLINE"}, // toRetornoBaixado
    {c240, 9, 12, "DECURSO PRAZO CLIENTE"}, // toRetornoBaixado
    {c240, 9, 13, "DECURSO PRAZO BANCO"}, // toRetornoBaixado
    {c240, 9, 14, "PROTESTADO"}, // toRetornoBaixado
    {c240, 9, 15, "TITULO EXCLUIDO"}, // toRetornoBaixado
    {c240, 3, 1, "CODIGO DO BANCO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 2, "CODIGO DO REGISTRO DETALHE INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 3, "CODIGO DE SEGMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 4, "CODIGO DE MOVIMENTO NÃO PERMITIDO PARA CARTEIRA"}, // toRetornoRegistroRecusado
    {c240, 3, 5, "CODIGO DE MOVIMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 6, "TIPO/NUMERO DE INCRIÇÃO DO CEDENTE INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 7, "AGENCIA/CONTA/DV INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 8, "NOSSO NUMERO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 9, "NOSSO NUMERO DUPLICADO"}, // toRetornoRegistroRecusado
    {c240, 3, 10, "CARTEIRA INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 11, "FORMA DE CADASTRAMENTO DE TITULO INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 12, "TIPO DE DOCUMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 13, "IDENTIFICAÇÃO DA EMISSAO DE BOLETA INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 14, "IDENTIFICAÇÃO DA DISTRIBUIÇAO DA BOLETA INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 15, "CARACTERISTICAS DA COBRANÇA INCOMPATIVEIS"}, // toRetornoRegistroRecusado
    {c240, 3, 16, "DATA DE VENCIMENTO INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 17, "DATA DE VENCIMENTO ANTERIOR A DATA DE EMISSAO"}, // toRetornoRegistroRecusado
    {c240, 3, 18, "VENCIMENTO FORA DO PRAZO DE OPERAÇÃO"}, // toRetornoRegistroRecusado
    {c240, 3, 19, "TITULOS A CARGO DE BANCOS CORRESPODENTES COM VENCIMENTO INFERIOR A XX DIAS"}, // toRetornoRegistroRecusado
    {c240, 3, 20, "VALOR DO TITULO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 21, "ESPECIE DO TITULO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 22, "ESPECIE DO TITULO NAO PERMITIDO PARA A CARTEIRA"}, // toRetornoRegistroRecusado
    {c240, 3, 23, "ACEITE INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 24, "DATA DA EMISSÃO INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 25, "DATA DA EMISSÃO POSTERIOR A DATA DE ENTRADA"}, // toRetornoRegistroRecusado
    {c240, 3, 26, "CODIGO DE JUROS E MORA INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 27, "VALOR/TAXA JUROS INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 28, "CODIGO DO DESCONTO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 29, "VALOR DO DESCONTO MAIOR OU IGUAL VALOR DO TITULO"}, // toRetornoRegistroRecusado
    {c240, 3, 30, "DESCONTO A CONCEDER NAO CONFERE"}, // toRetornoRegistroRecusado
    {c240, 3, 31, "CONCESSÃO DE DESCONTO - JA EXISTE DESCONTO ANTERIOR"}, // toRetornoRegistroRecusado
    {c240, 3, 32, "VALOR DO IOF INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 33, "VALOR DO ABATIMENTO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 34, "VALOR DO ABATIMENTO MAIOR OU IGUAL AO TITULO"}, // toRetornoRegistroRecusado
    {c240, 3, 35, "VALOR A CONCEDER NAO CONFERE"}, // toRetornoRegistroRecusado
    {c240, 3, 36, "CONCESSÃO DE ABATIMENTO - JA EXISTE ABATIMENTO ANTERIOR"}, // toRetornoRegistroRecusado
    {c240, 3, 37, "CODIGO PARA PROTESTO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 38, "PRAZO PARA PROTESTO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 39, "PEDIDO DE PROTESTO NAO PERMITIDO PARA O TITULO"}, // toRetornoRegistroRecusado
    {c240, 3, 40, "TITULO COM ORDEM DE PROTESTO EMITIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 41, "PEDIDO CANCELAMENTO/SUSTAÇÃO PARA TITULO SEM INSTRUÇÃO DE PROTESTO"}, // toRetornoRegistroRecusado
    {c240, 3, 42, "CODIGO PARA BAIXA/DEVOLUÇÃO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 43, "PRAZO PARA BAIXA/DEVOLUÇÃO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 44, "CODIGO DA MOEDA INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 45, "NOME DO SACADO NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c240, 3, 46, "TIPO/NUMERO DE INSCRIÇÃO DO SACADO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 47, "ENDEREÇO DO SACADO NÃO INFORMADO"}, // toRetornoRegistroRecusado
    {c240, 3, 48, "CEP INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 49, "CEP SEM PRAÇA DE COBRANÇA (NAO LOCALIZADO)"}, // toRetornoRegistroRecusado
    {c240, 3, 50, "CEP REFERENTE A UM BANCO CORRESPODENTE"}, // toRetornoRegistroRecusado
    {c240, 3, 51, "CEP INCOMPATIVEL COM A UNIDADE DA FEDERAÇÃO"}, // toRetornoRegistroRecusado
    {c240, 3, 52, "UNIDADE DA FEDERAÇÃO INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 53, "TIPO/NUMERO INSCRIÇÃO DO SACADOR/AVALISTA INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 54, "SACADOR AVALISTA NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c240, 3, 55, "NOSSO NUMERO NO BANCO CORRESPODENTE NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c240, 3, 56, "CODIGO DO BANCO CORRESPODENTE NAO INFORMADO"}, // toRetornoRegistroRecusado
    {c240, 3, 57, "CODIGO DA MULTA INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 58, "DATA DA MULTA INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 59, "VALOR PERCENTUAL DA MULTA INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 60, "MOVIMENTO PARA TITULO NAO CADASTRADO"}, // toRetornoRegistroRecusado
    {c240, 3, 61, "ALTERAÇÃO DA AGÊNCIA COBRADORA DV INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 62, "TIPO IMPRESSÃO INVALIDA"}, // toRetornoRegistroRecusado
    {c240, 3, 63, "ENTRADA TITULO JA CADASTRADO"}, // toRetornoRegistroRecusado
    {c240, 3, 64, "NUMERO LINHA INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 65, "CODIGO BANCO PARA DEBITO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 66, "AGENCIA / CC /DV PARA DEBITO INVALIDO"}, // toRetornoRegistroRecusado
    {c240, 3, 67, "DADOS PARA DEBITO INCOMPATIVEL COM A IDENTIFICACAO DA EMISSAO DO BOLETO"}, // toRetornoRegistroRecusado
    {c240, 3, 68, "DEBITO AUTOMATICO AGENDADO"}, // toRetornoRegistroRecusado
    {c240, 6, 1, "POR SALDO"}, // toRetornoLiquidado
    {c240, 6, 2, "POR CONTA"}, // toRetornoLiquidado
    {c240, 6, 3, "NO PROPRIO BANCO"}, // toRetornoLiquidado
    {c240, 6, 4, "COMPENSAÇÃO ELETRONICA"}, // toRetornoLiquidado
    {c240, 6, 5, "COMPENSAÇÃO CONVENCIONAL"}, // toRetornoLiquidado
    {c240, 6, 6, "POR MEIO ELETRÔNICO"}, // toRetornoLiquidado
    {c240, 6, 7, "DEPOIS DE FERIADO LOCAL"}, // toRetornoLiquidado
    {c240, 6, 8, "EM CARTÓRIO"}, // toRetornoLiquidado
};
// clang-format on

TEST(Banese, CadaOcorrenciaDosDoisLayouts)
{
    // The table has 32 rows for CNAB 400 and 36 for CNAB 240, the difference being codes 29, 33,
    // 34 and 35. In each row the two numbers are equal and the text begins with the same number in
    // two digits, as in {c240, 29, 29, "29-Ocorrência do Sacado"}, so a new row has to keep the
    // three in agreement. The array is passed without a count, so adding a row calls for no change
    // here.
    ConferirOcorrencias(cobBanese, kOcorrenciasBanese);
}

// Motives are listed for occurrences 3, 6 and 9 only: refused entry, settlement and write-off. The
// occurrences in the other table that have no motive rows are not exercised by this test.
TEST(Banese, CadaTextoDeMotivo)
{
    // Each row is independent of its neighbours, and the layout is part of the row, so one call
    // covers both layouts. As the rows for CNAB 240 repeat those for CNAB 400, a text that the
    // bank changes in only one layout would show up as a failure of that half.
    ConferirMotivos(cobBanese, kMotivosBanese);
}

// The command each kind writes: the CNAB 400 table, and "01" for every kind in CNAB 240.
TEST(Banese, ComandosDeCadaLayout)
{
    using namespace boleto;
    // Only the CNAB 400 code is stored for each kind. The CNAB 240 expectation is the same for the
    // whole table, so it is written once in the comparison below and not repeated in a column.
    struct Linha
    {
        // The kind of command as the program names it; it is the only argument that the conversion
        // under test receives.
        TZEDiTipoOcorrencia tipo;
        // Two digits as text, because the leading zero is part of the code: "02" is what has to be
        // written, and a plain number 2 would lose it. The codes are plain ASCII, so reading them
        // as Latin-1 below gives the same characters.
        const char* cnab400;
    };
    // Nine kinds have a code of their own. The other four, among them toRemessaRegistrar and
    // toRemessaConcederDesconto, all expect "01", so a code read back as 01 could not tell which
    // of them was meant. The two ways of cancelling a protest are easy to mix up:
    // toRemessaCancelarInstrucaoProtestoBaixa gives "20" and toRemessaCancelarInstrucaoProtesto
    // gives "18". A kind that is given a code of its own later must have its row changed here, or
    // the old "01" will fail.
    const Linha linhas[] = {{toRemessaRegistrar, "01"},
                            {toRemessaBaixar, "02"},
                            {toRemessaConcederAbatimento, "04"},
                            {toRemessaCancelarAbatimento, "05"},
                            {toRemessaAlterarVencimento, "06"},
                            {toRemessaProtestar, "09"},
                            {toRemessaCancelarInstrucaoProtestoBaixa, "20"},
                            {toRemessaCancelarInstrucaoProtesto, "18"},
                            {toRemessaAlterarSeuNumero, "08"},
                            {toRemessaAlterarOutrosDados, "31"},
                            {toRemessaAlterarNumeroControle, "01"},
                            {toRemessaOutrasOcorrencias, "01"},
                            {toRemessaConcederDesconto, "01"}};
    // The same 13 kinds are run for both layouts, 26 comparisons in all. Going through the whole
    // table twice matters, since a layout that was ignored would show only in the kinds whose CNAB
    // 400 code is not "01".
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        // The layout is handed over when the boleto is made, and each layout gets a new one, so
        // nothing kept from the CNAB 400 pass can influence the CNAB 240 pass.
        auto b = NovoBoleto(cobBanese, layout);
        // The conversion is asked for the kind alone, so the layout that decides the answer has to
        // come from the boleto to which this bank object belongs. The reference is valid only
        // inside this pass of the loop, while b exists.
        TZEDiBancoClass& k = b->Banco.BancoClass();
        // For toRemessaBaixar the expected value is "02" in the first pass and "01" in the second,
        // where the stored code is not looked at. A mismatch does not stop the loop, so one run
        // reports every wrong kind, and the message adds the kind and the layout because the same
        // row is compared twice.
        for (const Linha& l : linhas)
            EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(l.tipo),
                      QString::fromLatin1(layout == c400 ? l.cnab400 : "01"))
                << l.tipo << (layout == c400 ? " 400" : " 240");
    }
}

} // namespace
