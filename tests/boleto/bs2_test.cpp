/*
 * Pins the code tables of two banks and the 400-column remittance of the first one. The expected
 * values are kept as data; the tests loop over both banks, build a slip for each and ask its bank
 * class for the text or code of a row, with one exception for the second bank written into the
 * loop. Writing a type as a code and reading a code into a type are checked apart, because neither
 * mapping is the inverse of the other. In the remittance test, lines count from 0 and columns from
 * 1, and the joined pieces of an expected string must fill their range exactly.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// Bank 218 (Bs2) and bank 077 (Inter), which shares its motive texts and its code table but for
// one row: every motive text, every return code of a type, the four texts, as the bank gives them.
namespace {

using namespace boleto;

// A row ties an occurrence type and a motive number to the text expected for them. The type has to
// be part of the key, because one number means different things under different types: 9 is an
// incorrect account under toRetornoAlteracaoDadosRejeitados, a closed branch under
// toRetornoRegistroRecusado and an invalid document under toRetornoInstrucaoRejeitada.
struct CasoMotivoBs2
{
    TZEDiTipoOcorrencia tipo;
    // Holds short motives, from 1 to 99, as well as four-digit ones such as 1313 or 3483. Write
    // short ones without a leading zero: in C++ a leading zero makes a literal octal, so 010 would
    // mean 8 and 08 would not compile.
    int motivo;
    // Points to a string literal, which lives as long as the program, so a row owns nothing and
    // can be copied freely. The accents make it multi-byte text, which is why the test decodes it
    // as UTF-8 before comparing.
    const char* texto;
};

// Texts are compared exactly, so spelling, punctuation and spaces are part of the expected value;
// motive 12 of toRetornoChequeDevolvido even ends in a space. Motives of a rejected entry come as
// two rows with one text, for toRetornoEntradaRejeitadaCarne and for toRetornoRegistroRecusado,
// and an edit to one row usually belongs in the other. Long texts are split into adjacent
// literals, which C++ joins without adding anything, so the space at a break must stand inside one
// of the pieces. Four-digit motives occur under three types: toRetornoAlegacaoDoSacado,
// toRetornoInstrucaoCancelada and toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente.
const CasoMotivoBs2 motivosBs2[] = {
    {toRetornoAlegacaoDoSacado, 1313, "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"},
    {toRetornoAlegacaoDoSacado, 1321, "SOLICITA A DISPENSA DOS JUROS DE MORA"},
    {toRetornoAlegacaoDoSacado, 1339, "NÃO RECEBEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1347, "A MERCADORIA CHEGOU ATRASADA"},
    {toRetornoAlegacaoDoSacado, 1354, "A MERCADORIA CHEGOU AVARIADA"},
    {toRetornoAlegacaoDoSacado, 1362, "A MERCADORIA CHEGOU INCOMPLETA"},
    {toRetornoAlegacaoDoSacado, 1370, "A MERCADORIA NÃO CONFERE COM O PEDIDO"},
    {toRetornoAlegacaoDoSacado, 1388, "A MERCADORIA ESTÁ À DISPOSIÇÃO"},
    {toRetornoAlegacaoDoSacado, 1396, "DEVOLVEU A MERCADORIA"},
    {toRetornoAlegacaoDoSacado, 1404, "NÃO RECEBEU A FATURA"},
    {toRetornoAlegacaoDoSacado, 1412, "A FATURA ESTÁ EM DESACORDO COM A NOTA FISCAL"},
    {toRetornoAlegacaoDoSacado, 1420, "O PEDIDO DE COMPRA FOI CANCELADO"},
    {toRetornoAlegacaoDoSacado, 1438, "A DUPLICATA FOI CANCELADA"},
    {toRetornoAlegacaoDoSacado, 1446, "QUE NADA DEVE OU COMPROU"},
    {toRetornoAlegacaoDoSacado, 1453, "QUE MANTÉM ENTENDIMENTOS COM O SACADOR"},
    {toRetornoAlegacaoDoSacado, 1461, "QUE PAGARÁ O TÍTULO EM:"},
    {toRetornoAlegacaoDoSacado, 1479, "QUE PAGOU O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {toRetornoAlegacaoDoSacado, 1487, "QUE PAGARÁ O TÍTULO DIRETAMENTE AO CEDENTE EM:"},
    {toRetornoAlegacaoDoSacado, 1495, "QUE O VENCIMENTO CORRETO É:"},
    {toRetornoAlegacaoDoSacado, 1503, "QUE TEM DESCONTO OU ABATIMENTO DE:"},
    {toRetornoAlegacaoDoSacado, 1719, "SACADO NÃO FOI LOCALIZADO; CONFIRMAR ENDEREÇO"},
    {toRetornoAlegacaoDoSacado, 1727, "SACADO ESTÁ EM REGIME DE CONCORDATA"},
    {toRetornoAlegacaoDoSacado, 1735, "SACADO ESTÁ EM REGIME DE FALÊNCIA"},
    {toRetornoAlegacaoDoSacado, 1750, "SACADO SE RECUSA A PAGAR JUROS BANCÁRIOS"},
    {toRetornoAlegacaoDoSacado, 1768, "SACADO SE RECUSA A PAGAR COMISSÃO DE PERMANÊNCIA"},
    {toRetornoAlegacaoDoSacado, 1776, "NÃO FOI POSSÍVEL A ENTREGA DO BLOQUETO AO SACADO"},
    {toRetornoAlegacaoDoSacado, 1784, "BLOQUETO NÃO ENTREGUE, MUDOU-SE/DESCONHECIDO"},
    {toRetornoAlegacaoDoSacado, 1792, "BLOQUETO NÃO ENTREGUE, CEP ERRADO/INCOMPLETO"},
    {toRetornoAlegacaoDoSacado, 1800, "BLOQUETO NÃO ENTREGUE, NÚMERO NÃO EXISTE/ENDEREÇO INCOMPLETO"},
    {toRetornoAlegacaoDoSacado, 1818, "BLOQUETO NÃO RETIRADO PELO SACADO. REENVIADO PELO CORREIO"},
    {toRetornoAlegacaoDoSacado, 1826, "ENDEREÇO DE E-MAIL INVÁLIDO. BLOQUETO ENVIADO PELO CORREIO"},
    {toRetornoAlteracaoDadosRejeitados, 2, "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 4, "SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoAlteracaoDadosRejeitados, 5, "DATA DE VENCIMENTO INVÁLIDA OU COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 6, "VALOR DO TÍTULO COM OUTRA ALTERAÇÃO SIMULTÂNEA"},
    {toRetornoAlteracaoDadosRejeitados, 8, "NOME DO SACADO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 9, "AGÊNCIA/CONTA INCORRETA"},
    {toRetornoAlteracaoDadosRejeitados, 11, "CEP INVÁLIDO"},
    {toRetornoAlteracaoDadosRejeitados, 13, "SEU NÚMERO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 16,
     "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADA"},
    {toRetornoAlteracaoDadosRejeitados, 21,
     "AGÊNCIA COBRADORA NÃO CONSTA NO CADASTRO DE DEPOSITÁRIA OU EM ENCERRAMENTO"},
    {toRetornoAlteracaoDadosRejeitados, 53, "INSTRUÇÃO COM O MESMO CONTEÚDO"},
    {toRetornoAlteracaoDadosRejeitados, 54,
     "DATA VENCIMENTO PARA BANCOS CORRESPONDENTES INFERIOR AO ACEITO PELO BANCO"},
    {toRetornoAlteracaoDadosRejeitados, 55,
     "ALTERAÇÕES IGUAIS PARA O MESMO CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {toRetornoAlteracaoDadosRejeitados, 56, "CGC/CPF INVÁLIDO NÃO NUMÉRICO OU ZERADO"},
    {toRetornoAlteracaoDadosRejeitados, 57, "PRAZO DE VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoAlteracaoDadosRejeitados, 60,
     "VALOR DE IOF - ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE N.S. - MOEDA VARIÁVEL"},
    {toRetornoAlteracaoDadosRejeitados, 61,
     "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"},
    {toRetornoAlteracaoDadosRejeitados, 66,
     "ALTERAÇÃO NÃO PERMITIDA PARA CARTEIRAS DE NOTAS DE SEGUROS - MOEDA VARIÁVEL"},
    {toRetornoAlteracaoDadosRejeitados, 81, "ALTERAÇÃO BLOQUEADA - TÍTULO COM PROTESTO"},
    {toRetornoBaixaRejeitada, 1, "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"},
    {toRetornoBaixaRejeitada, 4, "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"},
    {toRetornoBaixaRejeitada, 5, "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"},
    {toRetornoBaixaRejeitada, 6, "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 7,
     "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoBaixaRejeitada, 8, "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"},
    {toRetornoChequeDevolvido, 11,
     "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 12,
     "CHEQUE SEM FUNDOS - SEGUNDA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO "},
    {toRetornoChequeDevolvido, 13, "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 14, "PRÁTICA ESPÚRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 20,
     "FOLHA DE CHEQUE CANCELADA POR SOLICITAÇÃO DO CORRENTISTA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 21,
     "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO PELO EMITENTE OU PELO PORTADOR - "
     "PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 22,
     "DIVERGÊNCIA OU INSUFICIÊNCIA DE ASSINATURAb - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 23,
     "CHEQUES EMITIDOS POR ENTIDADES E ÓRGÃOS DA ADMINISTRAÇÃO PÚBLICA FEDERAL DIRETA E INDIRETA, EM "
     "DESACORDO COM OS REQUISITOS CONSTANTES DO ARTIGO 74, § 2º, DO DECRETO-LEI Nº 200, DE 25.02.1967. - "
     "PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 24,
     "BLOQUEIO JUDICIAL OU DETERMINAÇÃO DO BANCO CENTRAL DO BRASIL - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 25,
     "CANCELAMENTO DE TALONÁRIO PELO BANCO SACADO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 28,
     "CONTRA-ORDEM (OU REVOGAÇÃO) OU OPOSIÇÃO (OU SUSTAÇÃO) AO PAGAMENTO OCASIONADA POR FURTO OU ROUBO - "
     "PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 29,
     "CHEQUE BLOQUEADO POR FALTA DE CONFIRMAÇÃO DO RECEBIMENTO DO TALONÁRIO PELO CORRENTISTA - PASSÍVEL DE "
     "REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 30, "FURTO OU ROUBO DE MALOTES - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 31,
     "ERRO FORMAL (SEM DATA DE EMISSÃO, COM O MÊS GRAFADO NUMERICAMENTE, AUSÊNCIA DE ASSINATURA, "
     "NÃO-REGISTRO DO VALOR POR EXTENSO) - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 32,
     "AUSÊNCIA OU IRREGULARIDADE NA APLICAÇÃO DO CARIMBO DE COMPENSAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 33, "DIVERGÊNCIA DE ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 34,
     "CHEQUE APRESENTADO POR ESTABELECIMENTO BANCÁRIO QUE NÃO O INDICADO NO CRUZAMENTO EM PRETO, SEM O "
     "ENDOSSO-MANDATO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 35,
     "CHEQUE FRAUDADO, EMITIDO SEM PRÉVIO CONTROLE OU RESPONSABILIDADE DO ESTABELECIMENTO BANCÁRIO (\"CHEQUE "
     "UNIVERSAL\"), OU AINDA COM ADULTERAÇÃO DA PRAÇA SACADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 36, "CHEQUE EMITIDO COM MAIS DE UM ENDOSSO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 40, "MOEDA INVÁLIDA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 41,
     "CHEQUE APRESENTADO A BANCO QUE NÃO O SACADO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 42,
     "CHEQUE NÃO-COMPENSÁVEL NA SESSÃO OU SISTEMA DE COMPENSAÇÃO EM QUE FOI APRESENTADO - PASSÍVEL DE "
     "REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 43,
     "CHEQUE, DEVOLVIDO ANTERIORMENTE PELOS MOTIVOS 21, 22, 23, 24, 31 OU 34, NÃO-PASSÍVEL DE REAPRESENTAÇÃO "
     "EM VIRTUDE DE PERSISTIR O MOTIVO DA DEVOLUÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 44, "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 45,
     "CHEQUE EMITIDO POR ENTIDADE OBRIGADA A REALIZAR MOVIMENTAÇÃO E UTILIZAÇÃO DE RECURSOS FINANCEIROS DO "
     "TESOURO NACIONAL MEDIANTE ORDEM BANCÁRIA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"},
    {toRetornoChequeDevolvido, 48,
     "CHEQUE DE VALOR SUPERIOR AO ESTABELECIDO, EMITIDO SEM A IDENTIFICAÇÃO DO BENEFICIÁRIO, DEVENDO SER "
     "DEVOLVIDO A QUALQUER TEMPO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"},
    {toRetornoChequeDevolvido, 49,
     "REMESSA NULA, CARACTERIZADA PELA REAPRESENTAÇÃO DE CHEQUE DEVOLVIDO PELOS MOTIVOS 12, 13, 14, 20, 25, "
     "28, 30, 35, 43, 44 E 45, PODENDO A SUA DEVOLUÇÃO OCORRER A QUALQUER TEMPO - PASSÍVEL DE "
     "REAPRESENTAÇÃO: NÃO"},
    {toRetornoCobrancaContratual, 16,
     "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"},
    {toRetornoCobrancaContratual, 40, "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"},
    {toRetornoCobrancaContratual, 41, "AUTOMATICAMENTE REJEITADA"},
    {toRetornoCobrancaContratual, 42, "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"},
    {toRetornoEntradaRejeitadaCarne, 3,
     "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {toRetornoRegistroRecusado, 3,
     "AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO CEP OU CEP INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 4, "ESTADO -SIGLA DO ESTADO INVÁLIDA"},
    {toRetornoEntradaRejeitadaCarne, 5,
     "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {toRetornoRegistroRecusado, 5,
     "DATA VENCIMENTO -PRAZO DA OPERAÇÃO MENOR QUE PRAZO MÍNIMO OU MAIOR QUE O MÁXIMO"},
    {toRetornoEntradaRejeitadaCarne, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {toRetornoRegistroRecusado, 7, "VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00"},
    {toRetornoEntradaRejeitadaCarne, 8, "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 8, "NOME DO SACADO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoEntradaRejeitadaCarne, 9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {toRetornoRegistroRecusado, 9, "AGENCIA/CONTA -AGÊNCIA ENCERRADA"},
    {toRetornoEntradaRejeitadaCarne, 10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoRegistroRecusado, 10, "LOGRADOURO -NÃO INFORMADO OU DESLOCADO"},
    {toRetornoEntradaRejeitadaCarne, 11, "CEP -CEP NÃO NUMÉRICO"},
    {toRetornoRegistroRecusado, 11, "CEP -CEP NÃO NUMÉRICO"},
    {toRetornoEntradaRejeitadaCarne, 12,
     "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {toRetornoRegistroRecusado, 12,
     "SACADOR / AVALISTA -NOME NÃO INFORMADO OU DESLOCADO (BANCOS CORRESPONDENTES)"},
    {toRetornoEntradaRejeitadaCarne, 13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {toRetornoRegistroRecusado, 13, "ESTADO/CEP -CEP INCOMPATÍVEL COM A SIGLA DO ESTADO"},
    {toRetornoEntradaRejeitadaCarne, 14,
     "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {toRetornoRegistroRecusado, 14,
     "NOSSO NÚMERO -NOSSO NÚMERO JÁ REGISTRADO NO CADASTRO DO BANCO OU FORA DA FAIXA"},
    {toRetornoEntradaRejeitadaCarne, 15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {toRetornoRegistroRecusado, 15, "NOSSO NÚMERO -NOSSO NÚMERO EM DUPLICIDADE NO MESMO MOVIMENTO"},
    {toRetornoEntradaRejeitadaCarne, 18,
     "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {toRetornoRegistroRecusado, 18,
     "DATA DE ENTRADA -DATA DE ENTRADA INVÁLIDA PARA OPERAR COM ESTA CARTEIRA"},
    {toRetornoEntradaRejeitadaCarne, 19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {toRetornoRegistroRecusado, 19, "OCORRÊNCIA -OCORRÊNCIA INVÁLIDA"},
    {toRetornoEntradaRejeitadaCarne, 21,
     "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO "
     "DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO"},
    {toRetornoRegistroRecusado, 21,
     "AG. COBRADORA - CARTEIRA NÃO ACEITA DEPOSITÁRIA CORRESPONDENTE/ESTADO DA AGÊNCIA DIFERENTE DO ESTADO "
     "DO SACADO/AG. COBRADORA NÃO CONSTA NO CADASTRO OU ENCERRANDO"},
    {toRetornoEntradaRejeitadaCarne, 22,
     "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {toRetornoRegistroRecusado, 22, "CARTEIRA -CARTEIRA NÃO PERMITIDA (NECESSÁRIO CADASTRAR FAIXA LIVRE)"},
    {toRetornoEntradaRejeitadaCarne, 26,
     "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {toRetornoRegistroRecusado, 26, "AGÊNCIA/CONTA -AGÊNCIA/CONTA NÃO LIBERADA PARA OPERAR COM COBRANÇA"},
    {toRetornoEntradaRejeitadaCarne, 27, "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
    {toRetornoRegistroRecusado, 27, "CNPJ INAPTO -CNPJ DO CEDENTE INAPTO"},
    {toRetornoEntradaRejeitadaCarne, 29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {toRetornoRegistroRecusado, 29, "CÓDIGO EMPRESA -CATEGORIA DA CONTA INVÁLIDA"},
    {toRetornoEntradaRejeitadaCarne, 30,
     "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {toRetornoRegistroRecusado, 30, "ENTRADA BLOQUEADA -ENTRADAS BLOQUEADAS, CONTA SUSPENSA EM COBRANÇA"},
    {toRetornoEntradaRejeitadaCarne, 31,
     "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {toRetornoRegistroRecusado, 31,
     "AGÊNCIA/CONTA -CONTA NÃO TEM PERMISSÃO PARA PROTESTAR (CONTATE SEU GERENTE)"},
    {toRetornoEntradaRejeitadaCarne, 35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {toRetornoRegistroRecusado, 35, "VALOR DO IOF -IOF MAIOR QUE 5%"},
    {toRetornoEntradaRejeitadaCarne, 36,
     "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {toRetornoRegistroRecusado, 36, "QTDADE DE MOEDA -QUANTIDADE DE MOEDA INCOMPATÍVEL COM VALOR DO TÍTULO"},
    {toRetornoEntradaRejeitadaCarne, 37, "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {toRetornoRegistroRecusado, 37, "CNPJ/CPF DO SACADO -NÃO NUMÉRICO OU IGUAL A ZEROS"},
    {toRetornoEntradaRejeitadaCarne, 42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {toRetornoRegistroRecusado, 42, "NOSSO NÚMERO -NOSSO NÚMERO FORA DE FAIXA"},
    {toRetornoEntradaRejeitadaCarne, 52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {toRetornoRegistroRecusado, 52, "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE"},
    {toRetornoEntradaRejeitadaCarne, 53,
     "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {toRetornoRegistroRecusado, 53,
     "AG. COBRADORA -EMPRESA NÃO ACEITA BANCO CORRESPONDENTE - COBRANÇA MENSAGEM"},
    {toRetornoEntradaRejeitadaCarne, 54,
     "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoRegistroRecusado, 54,
     "DATA DE VENCTO -BANCO CORRESPONDENTE - TÍTULO COM VENCIMENTO INFERIOR A 15 DIAS"},
    {toRetornoEntradaRejeitadaCarne, 55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {toRetornoRegistroRecusado, 55, "DEP/BCO CORRESP -CEP NÃO PERTENCE À DEPOSITÁRIA INFORMADA"},
    {toRetornoEntradaRejeitadaCarne, 56,
     "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {toRetornoRegistroRecusado, 56, "DT VENCTO/BCO CORRESP -VENCTO SUPERIOR A 180 DIAS DA DATA DE ENTRADA"},
    {toRetornoEntradaRejeitadaCarne, 57,
     "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {toRetornoRegistroRecusado, 57,
     "DATA DE VENCTO -CEP SÓ DEPOSITÁRIA BCO DO BRASIL COM VENCTO INFERIOR A 8 DIAS"},
    {toRetornoEntradaRejeitadaCarne, 60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {toRetornoRegistroRecusado, 60, "ABATIMENTO -VALOR DO ABATIMENTO INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {toRetornoRegistroRecusado, 61, "JUROS DE MORA -JUROS DE MORA MAIOR QUE O PERMITIDO"},
    {toRetornoEntradaRejeitadaCarne, 63,
     "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 63,
     "DESCONTO DE ANTECIPAÇÃO -VALOR DA IMPORTÂNCIA POR DIA DE DESCONTO (IDD) NÃO PERMITIDO"},
    {toRetornoEntradaRejeitadaCarne, 64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {toRetornoRegistroRecusado, 64, "DATA DE EMISSÃO -DATA DE EMISSÃO DO TÍTULO INVÁLIDA"},
    {toRetornoEntradaRejeitadaCarne, 65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {toRetornoRegistroRecusado, 65, "TAXA FINANCTO -TAXA INVÁLIDA (VENDOR)"},
    {toRetornoEntradaRejeitadaCarne, 66,
     "DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {toRetornoRegistroRecusado, 66, "DATA DE VENCTO -INVALIDA/FORA DE PRAZO DE OPERAÇÃO (MÍNIMO OU MÁXIMO)"},
    {toRetornoEntradaRejeitadaCarne, 67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {toRetornoRegistroRecusado, 67, "VALOR/QTIDADE -VALOR DO TÍTULO/QUANTIDADE DE MOEDA INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 68, "CARTEIRA -CARTEIRA INVÁLIDA"},
    {toRetornoRegistroRecusado, 68, "CARTEIRA -CARTEIRA INVÁLIDA"},
    {toRetornoEntradaRejeitadaCarne, 69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 69, "CARTEIRA -CARTEIRA INVÁLIDA PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoEntradaRejeitadaCarne, 70,
     "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 70, "AGÊNCIA/CONTA -CEDENTE NÃO CADASTRADO PARA FAZER RATEIO DE CRÉDITO"},
    {toRetornoEntradaRejeitadaCarne, 78,
     "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 78,
     "AGÊNCIA/CONTA -DUPLICIDADE DE AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO DE CRÉDITO"},
    {toRetornoEntradaRejeitadaCarne, 80,
     "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO (MÁXIMO DE 30 "
     "CONTAS POR TÍTULO)"},
    {toRetornoRegistroRecusado, 80,
     "AGÊNCIA/CONTA -QUANTIDADE DE CONTAS BENEFICIÁRIAS DO RATEIO MAIOR DO QUE O PERMITIDO (MÁXIMO DE 30 "
     "CONTAS POR TÍTULO)"},
    {toRetornoEntradaRejeitadaCarne, 81,
     "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {toRetornoRegistroRecusado, 81,
     "AGÊNCIA/CONTA -CONTA PARA RATEIO DE CRÉDITO INVÁLIDA / NÃO PERTENCE AO ITAÚ"},
    {toRetornoEntradaRejeitadaCarne, 82,
     "DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 82,
     "DESCONTO/ABATI-MENTO -DESCONTO/ABATIMENTO NÃO PERMITIDO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoEntradaRejeitadaCarne, 83,
     "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {toRetornoRegistroRecusado, 83,
     "VALOR DO TÍTULO -VALOR DO TÍTULO MENOR QUE A SOMA DOS VALORES ESTIPULADOS PARA RATEIO"},
    {toRetornoEntradaRejeitadaCarne, 84,
     "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO CEDENTE"},
    {toRetornoRegistroRecusado, 84,
     "AGÊNCIA/CONTA -AGÊNCIA/CONTA BENEFICIÁRIA DO RATEIO É A CENTRALIZADORA DE CRÉDITO DO CEDENTE"},
    {toRetornoEntradaRejeitadaCarne, 85,
     "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {toRetornoRegistroRecusado, 85,
     "AGÊNCIA/CONTA -AGÊNCIA/CONTA DO CEDENTE É CONTRATUAL / RATEIO DE CRÉDITO NÃO PERMITIDO"},
    {toRetornoEntradaRejeitadaCarne, 86,
     "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoRegistroRecusado, 86,
     "TIPO DE VALOR -CÓDIGO DO TIPO DE VALOR INVÁLIDO / NÃO PREVISTO PARA TÍTULOS COM RATEIO DE CRÉDITO"},
    {toRetornoEntradaRejeitadaCarne, 87,
     "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {toRetornoRegistroRecusado, 87,
     "AGÊNCIA/CONTA -REGISTRO TIPO 4 SEM INFORMAÇÃO DE AGÊNCIAS/CONTAS BENEFICIÁRIAS DO RATEIO"},
    {toRetornoEntradaRejeitadaCarne, 90,
     "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {toRetornoRegistroRecusado, 90, "NRO DA LINHA -COBRANÇA MENSAGEM - NÚMERO DA LINHA DA MENSAGEM INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 91, "DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {toRetornoRegistroRecusado, 91, "DAC -DAC AGÊNCIA / CONTA CORRENTE INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {toRetornoRegistroRecusado, 92, "DAC -DAC AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 93, "ESTADO -SIGLA ESTADO INVÁLIDA"},
    {toRetornoRegistroRecusado, 93, "ESTADO -SIGLA ESTADO INVÁLIDA"},
    {toRetornoEntradaRejeitadaCarne, 94, "ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO"},
    {toRetornoRegistroRecusado, 94, "ESTADO -SIGLA ESTADA INCOMPATÍVEL COM CEP DO SACADO"},
    {toRetornoEntradaRejeitadaCarne, 95, "CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO"},
    {toRetornoRegistroRecusado, 95, "CEP -CEP DO SACADO NÃO NUMÉRICO OU INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 96, "ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO"},
    {toRetornoRegistroRecusado, 96, "ENDEREÇO -ENDEREÇO / NOME / CIDADE SACADO INVÁLIDO"},
    {toRetornoEntradaRejeitadaCarne, 97,
     "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO TIPO 7 OU 8"},
    {toRetornoRegistroRecusado, 97,
     "SEM MENSAGEM -COBRANÇA MENSAGEM SEM MENSAGEM (SÓ DE CAMPOS FIXOS), PORÉM COM REGISTRO DO TIPO 7 OU 8"},
    {toRetornoEntradaRejeitadaCarne, 98,
     "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {toRetornoRegistroRecusado, 98,
     "FLASH INVÁLIDO -REGISTRO MENSAGEM SEM FLASH CADASTRADO OU FLASH INFORMADO DIFERENTE DO CADASTRADO"},
    {toRetornoEntradaRejeitadaCarne, 99,
     "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
    {toRetornoRegistroRecusado, 99,
     "FLASH INVÁLIDO -CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM CORRESPONDENTE"},
    {toRetornoInstrucaoCancelada, 1156, "NÃO PROTESTAR"},
    {toRetornoInstrucaoCancelada, 2261, "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 1610, "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3111, "SUSTAÇÃO SOLICITADA AG. CEDENTE"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3228, "ATOS DA CORREGEDORIA ESTADUAL"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3244,
     "PROTESTO SUSTADO / CEDENTE NÃO ENTREGOU A DOCUMENTAÇÃO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3269,
     "DATA DE EMISSÃO DO TÍTULO INVÁLIDA/IRREGULAR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3301, "CGC/CPF DO SACADO INVÁLIDO/INCORRETO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3319, "SACADOR/AVALISTA E PESSOA FÍSICA"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3327, "CEP DO SACADO INCORRETO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3335,
     "DEPOSITÁRIA INCOMPATÍVEL COM CEP DO SACADO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3343, "CGC/CPF SACADOR INVALIDO/INCORRETO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3350, "ENDEREÇO DO SACADO INSUFICIENTE"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3368, "PRAÇA PAGTO INCOMPATÍVEL COM ENDEREÇO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3376, "FALTA NÚMERO/ESPÉCIE DO TÍTULO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3384, "TÍTULO ACEITO S/ ASSINATURA DO SACADOR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3392,
     "TÍTULO ACEITO S/ ENDOSSO CEDENTE OU IRREGULAR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3400, "TÍTULO SEM LOCAL OU DATA DE EMISSÃO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3418,
     "TÍTULO ACEITO COM VALOR EXTENSO DIFERENTE DO NUMÉRICO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3426,
     "TÍTULO ACEITO DEFINIR ESPÉCIE DA DUPLICATA"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3434, "DATA EMISSÃO POSTERIOR AO VENCIMENTO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3442, "TÍTULO ACEITO DOCUMENTO NÃO PROSTESTÁVEL"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3459,
     "TÍTULO ACEITO EXTENSO VENCIMENTO IRREGULAR"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3467, "TÍTULO ACEITO FALTA NOME FAVORECIDO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3475, "TÍTULO ACEITO FALTA PRAÇA DE PAGAMENTO"},
    {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, 3483, "TÍTULO ACEITO FALTA CPF ASSINANTE CHEQUE"},
    {toRetornoInstrucaoRejeitada, 1, "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"},
    {toRetornoInstrucaoRejeitada, 6, "NOSSO NÚMERO IGUAL A ZEROS"},
    {toRetornoInstrucaoRejeitada, 9, "CGC/CPF DO SACADOR/AVALISTA INVÁLIDO"},
    {toRetornoInstrucaoRejeitada, 10, "VALOR DO ABATIMENTO IGUAL OU MAIOR QUE O VALOR DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 14, "REGISTRO EM DUPLICIDADE"},
    {toRetornoInstrucaoRejeitada, 15, "CGC/CPF INFORMADO SEM NOME DO SACADOR/AVALISTA"},
    {toRetornoInstrucaoRejeitada, 21, "TÍTULO NÃO REGISTRADO NO SISTEMA"},
    {toRetornoInstrucaoRejeitada, 22, "TÍTULO BAIXADO OU LIQUIDADO"},
    {toRetornoInstrucaoRejeitada, 23, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {toRetornoInstrucaoRejeitada, 24, "INSTRUÇÃO INCOMPATÍVEL - EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 25,
     "INSTRUÇÃO INCOMPATÍVEL - NÃO EXISTE INSTRUÇÃO DE PROTESTO PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 26, "INSTRUÇÃO NÃO ACEITA POR TER SIDO EMITIDO ÚLTIMO AVISO AO SACADO"},
    {toRetornoInstrucaoRejeitada, 27,
     "INSTRUÇÃO NÃO ACEITA POR NÃO TER SIDO EMITIDA A ORDEM DE PROTESTO AO CARTÓRIO"},
    {toRetornoInstrucaoRejeitada, 28, "JÁ EXISTE UMA MESMA INSTRUÇÃO CADASTRADA ANTERIORMENTE PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 29,
     "VALOR LÍQUIDO + VALOR DO ABATIMENTO DIFERENTE DO VALOR DO TÍTULO REGISTRADO, OU VALORDO ABATIMENTO "
     "MAIOR QUE 90% DO VALOR DO TÍTULO"},
    {toRetornoInstrucaoRejeitada, 30, "EXISTE UMA INSTRUÇÃO DE NÃO PROTESTAR ATIVA PARA O TÍTULO"},
    {toRetornoInstrucaoRejeitada, 31, "EXISTE UMA OCORRÊNCIA DO SACADO QUE BLOQUEIA A INSTRUÇÃO"},
    {toRetornoInstrucaoRejeitada, 32, "DEPOSITÁRIA DO TÍTULO = 9999 OU CARTEIRA NÃO ACEITA PROTESTO"},
    {toRetornoInstrucaoRejeitada, 33,
     "ALTERAÇÃO DE VENCIMENTO IGUAL À REGISTRADA NO SISTEMA OU QUE TORNA O TÍTULO VENCIDO"},
    {toRetornoInstrucaoRejeitada, 34,
     "INSTRUÇÃO DE EMISSÃO DE AVISO DE COBRANÇA PARA TÍTULO VENCIDO ANTES DO VENCIMENTO"},
    {toRetornoInstrucaoRejeitada, 35, "SOLICITAÇÃO DE CANCELAMENTO DE INSTRUÇÃO INEXISTENTE"},
    {toRetornoInstrucaoRejeitada, 36,
     "TÍTULO SOFRENDO ALTERAÇÃO DE CONTROLE (AGÊNCIA/CONTA/CARTEIRA/NOSSO NÚMERO)"},
    {toRetornoInstrucaoRejeitada, 37, "INSTRUÇÃO NÃO PERMITIDA PARA A CARTEIRA"},
    {toRetornoRegistroConfirmado, 1, "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"},
};

// A row says which code a type is written as, and nothing about what that code is read as. The
// reading direction has its own cases further down. The difference is real:
// toRetornoInstrucaoRejeitada is written as 16, but for bank 218 it is code 99 that reads into it.
struct CasoCodigoBs2
{
    TZEDiTipoOcorrencia tipo;
    // The number for bank 218. It holds for bank 077 as well, except in the row for
    // toRetornoBaixaSimples, which the test overrides. It is a plain number, 2 and not 02; the
    // test fills it to two digits, so a value above 99 would no longer give a two-character code.
    int codigo;
};

// Rows rise by code but leave gaps, for example at 22, 31 and 49, so a code cannot be worked out
// from a row's position. A type without a row is not covered by the loop;
// toRetornoOutrasOcorrencias is one of these and has a check of its own after it. With the
// override for bank 077, that bank writes both toRetornoLiquidadoParcialmente and
// toRetornoBaixaSimples as 07.
const CasoCodigoBs2 codigosBs2[] = {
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

// Runs the motive table against both banks and then tries three pairs that are not in it. The two
// kinds of answer differ in form: a known motive returns its bare text, while an unknown one
// returns a two-digit number, a dash and the words Outros Motivos. Nothing is returned empty in
// these cases, so a caller cannot use an empty string to tell that a motive is unknown.
TEST(Bs2, MotivosComoOBancoEscreveTambemNoInter)
{
    // One table serves both banks, so a text that changes for only one of them fails here for the
    // other. Such a row would need a per-bank exception, like the one the code test makes for
    // toRetornoBaixaSimples.
    for (const TZEDiTipoCobranca banco : {cobBS2, cobBancoInter}) {
        auto b = NovoBoleto(banco);
        // Bound by reference to the class of this pass's slip, not copied, and used only while
        // that slip is alive. The bank is chosen when the slip is built, so the next bank needs a
        // new slip and a new reference.
        TZEDiBancoClass& k = b->Banco.BancoClass();
        // EXPECT records a mismatch and lets the loop go on, so one run shows the differing rows
        // together instead of stopping at the first. The bank, type and motive are added to the
        // message because the failed expression shows variable names and texts but not which row
        // was being checked.
        for (const CasoMotivoBs2& c : motivosBs2)
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto))
                << banco << " " << c.tipo << " " << c.motivo;
        // Motive 5 exists under other types, for instance as an invalid due date under
        // toRetornoAlteracaoDadosRejeitados, but not under this one. The answer must be the
        // fallback and not another type's text. The single digit is filled to 05.
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoAlegacaoDoSacado, 5),
                  QStringLiteral("05 - Outros Motivos"));
        // 1400 falls between the known motives 1396 and 1404, and neither text may be used for it.
        // The fallback keeps only the first two of the four digits, so 1400 shows as 14 and its
        // last two digits are lost from the text.
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoAlegacaoDoSacado, 1400),
                  QStringLiteral("14 - Outros Motivos"));
        // toRetornoLiquidado has no motives in the table at all, which tests the fallback for the
        // type and not only for the number. Motive 1 is known under toRetornoBaixaRejeitada,
        // toRetornoInstrucaoRejeitada and toRetornoRegistroConfirmado, and none of those texts may
        // appear here.
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1),
                  QStringLiteral("01 - Outros Motivos"));
    }
}

// Covers three mappings: type to code, type to text and code to type. They fall back in different
// ways. A type without a code of its own is written as 02, a type whose code has no text gives an
// empty text, and a code that is not recognised reads as toTipoOcorrenciaNenhum.
TEST(Bs2, CodigosDosTiposETextos)
{
    for (const TZEDiTipoCobranca banco : {cobBS2, cobBancoInter}) {
        auto b = NovoBoleto(banco);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        for (const CasoCodigoBs2& c : codigosBs2) {
            // The one row in which the banks differ: bank 077 writes toRetornoBaixaSimples as 7,
            // bank 218 as the 9 in the table. The && binds tighter than the conditional operator,
            // so both conditions have to hold before 7 replaces the table's value.
            const int codigo = banco == cobBancoInter && c.tipo == toRetornoBaixaSimples ? 7 : c.codigo;
            // The arguments of arg are the value, a minimum width of 2, base 10 and a zero as the
            // fill, so 2 becomes 02 and 93 stays 93. The zero matters because the bank class
            // returns the code as text, and a bare 2 would not equal 02.
            EXPECT_EQ(k.TipoOcorrenciaToCod(c.tipo),
                      QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')))
                << banco << " " << c.tipo;
        }
        // This type has no row in the table. It is written as 02, the same code as
        // toRetornoRegistroConfirmado, so the written code alone does not tell a confirmed entry
        // from some other occurrence.
        EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado),
                  QStringLiteral("02-Entrada Confirmada"));
        // No occurrence is described with the text of a confirmed entry. Together with the reading
        // cases below this has an effect to keep in mind: bank 218 reads code 7 as
        // toTipoOcorrenciaNenhum, and describing that result gives 02-Entrada Confirmada. Code
        // that shows the text should look at the type first.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toTipoOcorrenciaNenhum),
                  QStringLiteral("02-Entrada Confirmada"));
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado),
                  QStringLiteral("03-Entrada Rejeitada"));
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoLiquidado), QStringLiteral("06-Liquidação Normal"));
        // The text goes with the code and not with the type's name. A partial settlement is
        // written as 07, and 07 carries the text Baixa Simples for both banks.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoLiquidadoParcialmente),
                  QStringLiteral("07-Baixa Simples"));
        // Follows from the code that differs between the banks. For bank 077 the type is written
        // as 07 and gets that code's text; for bank 218 it is written as 09, which has no text
        // here, so the result is empty.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoBaixaSimples),
                  banco == cobBancoInter ? QStringLiteral("07-Baixa Simples") : QString());
        // This type has a code, 12, but no text. Qt treats a null and an empty QString as equal,
        // so the check accepts either. An empty result is a normal answer for a known type and
        // does not mean that the type has no code.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoAbatimentoConcedido), QString());
    }
    // The bank is part of the row, unlike in the table of written codes, because the same number
    // reads differently in the two banks and a shared row with one exception would not be enough.
    struct Caso
    {
        TZEDiTipoCobranca banco;
        int codigo;
        TZEDiTipoOcorrencia tipo;
    };
    // Codes 7 and 9 trade places: bank 218 knows 9 and not 7, bank 077 knows 7 and not 9. Code 99
    // means a rejected instruction only for bank 218. Reading does not undo writing either: bank
    // 218 writes toRetornoBaixaSimples as 09 but reads 9 as toRetornoBaixaManualConfirmada, and
    // writes toRetornoBaixaPorTerSidoLiquidado as 10 but reads 10 as toRetornoBaixaAutomatica. For
    // bank 077, code 7 does come back as toRetornoBaixaSimples.
    const Caso casos[] = {
        {cobBS2, 2, toRetornoRegistroConfirmado},
        {cobBS2, 3, toRetornoRegistroRecusado},
        {cobBS2, 6, toRetornoLiquidado},
        {cobBS2, 9, toRetornoBaixaManualConfirmada},
        {cobBS2, 10, toRetornoBaixaAutomatica},
        {cobBS2, 99, toRetornoInstrucaoRejeitada},
        {cobBS2, 7, toTipoOcorrenciaNenhum},
        {cobBancoInter, 2, toRetornoRegistroConfirmado},
        {cobBancoInter, 3, toRetornoRegistroRecusado},
        {cobBancoInter, 6, toRetornoLiquidado},
        {cobBancoInter, 7, toRetornoBaixaSimples},
        {cobBancoInter, 9, toTipoOcorrenciaNenhum},
        {cobBancoInter, 99, toTipoOcorrenciaNenhum},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.banco);
        // The code is passed as a number, so the leading zero seen in the written form plays no
        // part in reading. Bank and code go into the message because the rows of both banks run
        // through this one line.
        EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipo(c.codigo), c.tipo) << c.banco << " " << c.codigo;
    }
}

// Gives the blanks that fill a text field up to its width, so the number passed is the width less
// the length of the text. A name of 14 characters in a field of 30 needs 16, and an address of 16
// characters in a field of 120 needs 104. With 0 the result is empty.
QString brancosBs2(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Compares a whole remittance for one title with values whose place can be told apart: 12345, 250
// and 150 are different amounts, and the two dates set on the title differ as well, so a value in
// the wrong field shows up. The ranges for the title line join without a gap from column 1 to 400,
// and the last two lines are compared whole. The header is compared in four ranges.
TEST(Bs2, Remessa400PosicaoAPosicao)
{
    // No layout is passed here, and the lines come out 400 columns wide. A change to the default
    // layout of NovoBoleto would therefore change what this test writes.
    auto b = NovoBoleto(cobBS2);
    // Given in mixed case to show that the header has it in capitals, filled with blanks to 30
    // columns, 47 to 76.
    b->Cedente.Nome = QStringLiteral("Farmacia Zefra");
    // The amount is in cents: 12345 stands for 123.45 and is written as 0000000012345 in columns
    // 130 to 142. The number 1 becomes ten digits and its check digit, 0000000001 and 9, in
    // columns 60 to 70. The due date is written day first, as 31032025, in columns 122 to 129.
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 12345, QStringLiteral("1"));
    // Comes back as the 41 in columns 108 and 109 of the title line, inside the longer run of
    // digits that starts with the penalty.
    t.SetCarteira(QStringLiteral("41"));
    // The accent is there on purpose for the comparison: the file must hold plain capitals, one
    // character per column, since a letter taking two would push the fields after it to the right.
    // The name is expected twice in the title line, from column 235 and again from column 352,
    // each time filled to 40 columns.
    t.Sacado.NomeSacado = QStringLiteral("José da Silva");
    // The e-mail gets a line of its own, of type 2, directly after the title line, so this single
    // title takes two lines of the file. It is written in capitals like the other texts and filled
    // to 120 columns, 2 to 121.
    t.Sacado.Email = QStringLiteral("jose@example.com");
    // This amount is expected in two places of the title line: in columns 92 to 103, behind the 1
    // in column 91, and again in columns 195 to 205. A change to how the penalty is written has to
    // be checked against both.
    t.PercentualMulta = Decimal::deCentavos(250);
    t.MultaValorFixo = true;
    // Kept different from the penalty so that the two cannot be confused: 150 is written as
    // 0000000000150 in columns 161 to 173, while the penalty's 250 stands elsewhere.
    t.ValorMoraJuros = Decimal::deCentavos(150);
    // Written day first, as 30042025, in columns 206 to 213. It differs from the due date, so a
    // mix-up of the two fields would fail.
    t.DataLimitePagto = QDate(2025, 4, 30);
    // The 5 is the file number and shows up as 00005 in columns 390 to 394 of the header. The six
    // digits after it are the line number, which runs from 000001 in the header to 000004 in the
    // trailer.
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    // Header, title line, e-mail line and trailer. The check uses ASSERT because the comparison
    // below goes up to line index 3, which exists only if there are four lines.
    ASSERT_EQ(l.size(), 4);
    // Nosso número 1 weighs 2: digit 9, printed as its last ten digits and the digit.
    ConferirCampos(
        l, {{0, 1, 46, QStringLiteral("01REMESSA01COBRANCA       11222333000181") + brancosBs2(6)},
            {0, 47, 122,
             QStringLiteral("FARMACIA ZEFRA") + brancosBs2(16) + QStringLiteral("218BS2") + brancosBs2(12) +
                 QStringLiteral("07032025") + QString(17, QLatin1Char('0')) + QStringLiteral("000")},
            {0, 287, 289, QStringLiteral("001")},
            {0, 390, 400, QStringLiteral("00005000001")},
            {1, 1, 34,
             QStringLiteral("10000000000") + brancosBs2(5) + QStringLiteral("0") +
                 QString(14, QLatin1Char('0')) + brancosBs2(3)},
            {1, 35, 90,
             QStringLiteral("SEU1001") + brancosBs2(18) + QStringLiteral("00000000019") +
                 QStringLiteral("0000000123") + brancosBs2(10)},
            {1, 91, 129, QStringLiteral("1000000000250000041011001      31032025")},
            {1, 130, 173,
             QStringLiteral("0000000012345") + brancosBs2(5) + QStringLiteral("00N01032025") + brancosBs2(2) +
                 QStringLiteral("0000000000150")},
            {1, 174, 218,
             QString(21, QLatin1Char('0')) + QStringLiteral("00000000250") + QStringLiteral("3004202500000")},
            {1, 219, 274, QStringLiteral("0100012345678909JOSE DA SILVA") + brancosBs2(27)},
            {1, 275, 351,
             QStringLiteral("RUA DAS FLORES") + brancosBs2(26) + QStringLiteral("CENTRO") + brancosBs2(6) +
                 QStringLiteral("13010000CAMPINAS") + brancosBs2(7) + QStringLiteral("SP")},
            {1, 352, 400, QStringLiteral("JOSE DA SILVA") + brancosBs2(27) + QStringLiteral("000000002")},
            {2, 1, 400,
             QStringLiteral("2JOSE@EXAMPLE.COM") + brancosBs2(104) + brancosBs2(229) +
                 QString(44, QLatin1Char('0')) + QStringLiteral("000003")},
            {3, 1, 400, QStringLiteral("9") + brancosBs2(393) + QStringLiteral("000004")}});
}

} // namespace
