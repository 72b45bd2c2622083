/*
 * Two tables of expected readings drive two tests that hold no logic of their own: each hands its
 * table and the bank's type to a checker from the support header. The first table goes from a
 * received code to an occurrence and its text, the second from a type and a motive code to a text.
 * The rows all use the CNAB 400 layout, so nothing here exercises CNAB 240. The tables are
 * constant and the tests share nothing else, so they can run alone or in either order. A change in
 * an expected reading belongs in a row, not in a test body.
 */
#include "support/tabelas_do_banco.h"

#include <gtest/gtest.h>

// Bank 707, Daycoval: every return code with the code and text of the occurrence it reads as, and
// every motive text of its three tables, as the bank lists them.
namespace {

// clang-format off
const LinhaOcorrencia kOcorrenciasDaycoval[] = {
    {c400, 1, 1, "01 Entrada Confirmada na CIP"},
    {c400, 2, 2, "02 Entrada Confirmada"},
    {c400, 3, 3, "03 Entrada Rejeitada"},
    {c400, 5, 5, "05 Campo Livre Alterado"},
    {c400, 6, 6, "06 Liquidação Normal"},
    {c400, 8, 8, "08 Liquidação em Cartório"},
    {c400, 9, 9, "09 Baixa Automática"},
    {c400, 10, 10, "10 Baixa pôr ter sido liquidado"},
    {c400, 12, 12, "12 Confirma Abatimento"},
    {c400, 13, 13, "13 Abatimento Cancelado"},
    {c400, 14, 14, "14 Vencimento Alterado"},
    {c400, 15, 15, "15 Baixa Rejeitada"},
    {c400, 16, 16, "16 Instrução Rejeitada"},
    {c400, 19, 19, "19 Confirma Recebimento de Ordem de Protesto"},
    {c400, 20, 20, "20 Confirma Recebimento de Ordem de Sustação"},
    {c400, 22, 5, "05 Campo Livre Alterado"},
    {c400, 23, 23, "23 Título enviado para Cartório"},
    {c400, 24, 24, "24 Confirma recebimento de ordem de não protestar"},
    {c400, 28, 28, "28 Débito de tarifas/custas – Correspondentes"},
    {c400, 40, 28, "28 Débito de tarifas/custas – Correspondentes"},
    {c400, 43, 43, "43 Baixado por ter sido protestado"},
    {c400, 96, 28, "28 Débito de tarifas/custas – Correspondentes"},
    {c400, 97, 28, "28 Débito de tarifas/custas – Correspondentes"},
    {c400, 98, 28, "28 Débito de tarifas/custas – Correspondentes"},
    {c400, 99, 28, "28 Débito de tarifas/custas – Correspondentes"},
};
// Type and motive code form the key together, because a code alone is ambiguous: "28" is a missing
// "Seu número" under 3 but an active notary instruction under 16, and "05" has a different text
// under 3, 15 and 16, the first and last differing only in a capital letter. No pair occurs twice.
// Codes are strings, since some are letters, such as "AA", and "05" must keep its zero. In the
// last rows an unlisted motive expects its code plus "-Motivo desconhecido", while type 6 expects
// an empty text even for "05", which the three tables do list.
const LinhaMotivoTexto kMotivosDaycoval[] = {
    {c400, 3, "03", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"}, // toRetornoRegistroRecusado
    {c400, 3, "04", "04-Sigla do Estado inválida"}, // toRetornoRegistroRecusado
    {c400, 3, "05", "05-Data de Vencimento inválida ou fora do prazo mínimo"}, // toRetornoRegistroRecusado
    {c400, 3, "06", "06-Código do Banco inválido"}, // toRetornoRegistroRecusado
    {c400, 3, "08", "08-Nome do sacado não informado"}, // toRetornoRegistroRecusado
    {c400, 3, "10", "10-Logradouro não informado"}, // toRetornoRegistroRecusado
    {c400, 3, "14", "14-Registro em duplicidade"}, // toRetornoRegistroRecusado
    {c400, 3, "19", "19-Data de desconto inválida ou maior que a data de vencimento"}, // toRetornoRegistroRecusado
    {c400, 3, "20", "20-Valor de IOF não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, "21", "21-Movimento para título não cadastrado no sistema"}, // toRetornoRegistroRecusado
    {c400, 3, "22", "22-Valor de desconto + abatimento maior que o valor do título"}, // toRetornoRegistroRecusado
    {c400, 3, "25", "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"}, // toRetornoRegistroRecusado
    {c400, 3, "26", "26-Espécies de documento inválida (difere de 01...10,13 e 99)"}, // toRetornoRegistroRecusado
    {c400, 3, "27", "27-Data de emissão do título inválida"}, // toRetornoRegistroRecusado
    {c400, 3, "28", "28-Seu número não informado"}, // toRetornoRegistroRecusado
    {c400, 3, "29", "29-CEP é igual a espaço ou zeros; ou não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, "30", "30-Valor do título não numérico ou inválido"}, // toRetornoRegistroRecusado
    {c400, 3, "36", "36-Valor de permanência não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, "37", "37-Valor de permanência inconsistente, pois, dentro de um  mês, será maior que o valor do título"}, // toRetornoRegistroRecusado
    {c400, 3, "15", "15-37"}, // toRetornoRegistroRecusado
    {c400, 3, "Va", "Valor -or de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"}, // toRetornoRegistroRecusado
    {c400, 3, "38", "38-Valor de desconto/abatimento não numérico ou inválido"}, // toRetornoRegistroRecusado
    {c400, 3, "39", "39-Valor de abatimento não numérico"}, // toRetornoRegistroRecusado
    {c400, 3, "42", "42-Título já existente em nossos registros. Nosso número não aceito"}, // toRetornoRegistroRecusado
    {c400, 3, "43", "43-Título enviado em duplicidade nesse movimento"}, // toRetornoRegistroRecusado
    {c400, 3, "44", "44-Título zerado ou em branco; ou não numérico na remessa"}, // toRetornoRegistroRecusado
    {c400, 3, "46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente."}, // toRetornoRegistroRecusado
    {c400, 3, "51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"}, // toRetornoRegistroRecusado
    {c400, 3, "52", "52-Sacador/Avalista não informado"}, // toRetornoRegistroRecusado
    {c400, 3, "53", "53-Prazo de vencimento do título excede ao da contratação"}, // toRetornoRegistroRecusado
    {c400, 3, "54", "54-Banco informado não é nosso correspondente 140-142"}, // toRetornoRegistroRecusado
    {c400, 3, "55", "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"}, // toRetornoRegistroRecusado
    {c400, 3, "56", "56-Nosso número no correspondente não foi informado"}, // toRetornoRegistroRecusado
    {c400, 3, "57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto inválido."}, // toRetornoRegistroRecusado
    {c400, 3, "58", "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"}, // toRetornoRegistroRecusado
    {c400, 3, "60", "60-CNPJ/CPF do sacado inválido – título recusado"}, // toRetornoRegistroRecusado
    {c400, 3, "87", "87-Excede Prazo máximo entre emissão e vencimento"}, // toRetornoRegistroRecusado
    {c400, 3, "99", "99-Título não acatado pelo banco – entrar em contato Gerente da conta"}, // toRetornoRegistroRecusado
    {c400, 3, "AA", "AA-Serviço de Cobrança inválido"}, // toRetornoRegistroRecusado
    {c400, 3, "AB", "AB-Nossa Carteira inválida"}, // toRetornoRegistroRecusado
    {c400, 3, "AE", "AE-Título não possui abatimento"}, // toRetornoRegistroRecusado
    {c400, 3, "AG", "AG-Movimento não permitido – Título à vista ou contra apresentação"}, // toRetornoRegistroRecusado
    {c400, 3, "AI", "AI-Nossa Cobrança inválida"}, // toRetornoRegistroRecusado
    {c400, 3, "AJ", "AJ-Modalidade com bancos correspondentes inválida"}, // toRetornoRegistroRecusado
    {c400, 3, "AK", "AK-Título pertence a outro cliente"}, // toRetornoRegistroRecusado
    {c400, 3, "AL", "AL-Sacado impedido de entrar nesta cobrança"}, // toRetornoRegistroRecusado
    {c400, 3, "AU", "AU-Data de ocorrência inválida"}, // toRetornoRegistroRecusado
    {c400, 3, "AV", "AV-Valor de tarifa de cobrança inválida"}, // toRetornoRegistroRecusado
    {c400, 3, "AX", "AX-Título em pagamento parcial"}, // toRetornoRegistroRecusado
    {c400, 3, "AY", "AY-Título deve estar em aberto e vencido para acatar protesto"}, // toRetornoRegistroRecusado
    {c400, 3, "BC", "BC-Análise gerencial-sacado inválido p/operação crédito"}, // toRetornoRegistroRecusado
    {c400, 3, "BD", "BD-Análise gerencial-sacado inadimplente"}, // toRetornoRegistroRecusado
    {c400, 3, "BE", "BE-Análise gerencial-sacado difere do exigido"}, // toRetornoRegistroRecusado
    {c400, 3, "BF", "BF-Análise gerencial-vencto excede vencto da operação de crédito"}, // toRetornoRegistroRecusado
    {c400, 3, "BG", "BG-Análise gerencial-sacado com baixa liquidez"}, // toRetornoRegistroRecusado
    {c400, 3, "BH", "BH-Análise gerencial-sacado excede concentração"}, // toRetornoRegistroRecusado
    {c400, 3, "CB", "CB-Título possui protesto efetivado/a efetivar hoje"}, // toRetornoRegistroRecusado
    {c400, 3, "CC", "CC-Valor de iof incompatível com a espécie documento"}, // toRetornoRegistroRecusado
    {c400, 3, "CD", "CD-Efetivação de protesto sem agenda válida"}, // toRetornoRegistroRecusado
    {c400, 3, "CE", "CE-Título não aceito - pessoa física"}, // toRetornoRegistroRecusado
    {c400, 3, "CF", "CF-Excede prazo máximo da entrada ao vencimento"}, // toRetornoRegistroRecusado
    {c400, 3, "CG", "CG-Título não aceito – por análise gerencial"}, // toRetornoRegistroRecusado
    {c400, 3, "CH", "CH-Título em espera – em análise pelo banco"}, // toRetornoRegistroRecusado
    {c400, 3, "CJ", "CJ-Análise gerencial-vencto do titulo abaixo przcurto"}, // toRetornoRegistroRecusado
    {c400, 3, "CK", "CK-Análise gerencial-vencto do titulo abaixo przlongo"}, // toRetornoRegistroRecusado
    {c400, 3, "CS", "CS-Título rejeitado pela checagem de duplicatas"}, // toRetornoRegistroRecusado
    {c400, 3, "CT", "CT-Título já baixado"}, // toRetornoRegistroRecusado
    {c400, 3, "DA", "DA-Análise gerencial – Entrada de Título Descontado com limite cancelado"}, // toRetornoRegistroRecusado
    {c400, 3, "DB", "DB-Análise gerencial – Entrada de Título Descontado com limite vencido"}, // toRetornoRegistroRecusado
    {c400, 3, "DC", "DC-Análise gerencial - cedente com limite cancelado"}, // toRetornoRegistroRecusado
    {c400, 3, "DD", "DD-Análise gerencial – cedente é sacado e teve seu limite cancelado"}, // toRetornoRegistroRecusado
    {c400, 3, "DE", "DE-Análise gerencial - apontamento no Serasa"}, // toRetornoRegistroRecusado
    {c400, 3, "DG", "DG-Endereço sacador/avalista não informado"}, // toRetornoRegistroRecusado
    {c400, 3, "DH", "DH-Cep do sacador/avalista não informado"}, // toRetornoRegistroRecusado
    {c400, 3, "DI", "DI-Cidade do sacador/avalista não informado"}, // toRetornoRegistroRecusado
    {c400, 3, "DJ", "DJ-Estado do sacador/avalista inválido ou n informado"}, // toRetornoRegistroRecusado
    {c400, 3, "DM", "DM-Cliente sem Código de Flash cadastrado no cobrador"}, // toRetornoRegistroRecusado
    {c400, 3, "DN", "DN-Título Descontado com Prazo ZERO – Recusado"}, // toRetornoRegistroRecusado
    {c400, 3, "DO", "DO-Título em Prejuízo"}, // toRetornoRegistroRecusado
    {c400, 3, "DP", "DP-Data de Referência menor que a Data de Emissão do Título"}, // toRetornoRegistroRecusado
    {c400, 3, "DT", "DT-Nosso Número do Correspondente não deve ser informado"}, // toRetornoRegistroRecusado
    {c400, 3, "EB", "EB-HSBC não aceita endereço de sacado com mais de 38 caracteres"}, // toRetornoRegistroRecusado
    {c400, 15, "05", "05-Solicitação de baixa para título já baixado ou liquidado"}, // toRetornoBaixaRejeitada
    {c400, 15, "06", "06-Solicitação de baixa para título não registrado no sistema"}, // toRetornoBaixaRejeitada
    {c400, 15, "08", "08-Solicitação de baixa para título em float"}, // toRetornoBaixaRejeitada
    {c400, 16, "04", "04-Data de Vencimento não numérica ou inválida"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "05", "05-Data de vencimento inválida ou fora do prazo mínimo"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "14", "14-Registro em duplicidade"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "19", "19-Data de desconto inválida ou maior que a data de vencimento"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "20", "20-Campo livre informado"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "21", "21-Título não registrado no sistema"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "22", "22-Título baixada ou liquidado"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "26", "26-Espécie de documento inválida"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "27", "27-Instrução não aceita, pôr não ter sido emitida ordem de protesto ao cartório"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "28", "28-Título tem instrução de cartório ativa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "29", "29-Título não tem instrução de cartório ativa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "30", "30-Existe instrução de não protestar, ativa para o título"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "36", "36-Valor de permanência (mora) não numérico"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "37", "37-Título Descontado Instrução não permitida para a carteira"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "38", "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "39", "39-Título em cartório"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "40", "40-Instrução recusada - cobrança vinculada / caucionada"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "44", "44-Título zerado ou em brancos ou não numérico na remessa"}, // toRetornoInstrucaoRejeitada
    {c400, 16, "99", "99-Ocorrência desconhecida na remessa"}, // toRetornoInstrucaoRejeitada
    // A motive the type's table does not list, and a type without a table.
    {c400, 16, "77", "77-Motivo desconhecido"},
    {c400, 15, "01", "01-Motivo desconhecido"},
    {c400, 3, "ZZ", "ZZ-Motivo desconhecido"},
    {c400, 6, "05", ""},
};
// clang-format on

TEST(Daycoval, CadaOcorrencia)
{
    // The rows whose two numbers differ are the ones a plain copy of the code would fail: 22 reads
    // as 5, and 40, 96, 97, 98 and 99 read as 28. The expected text then starts with the
    // occurrence's number, not the received one, so code 40 expects "28 Débito de tarifas/custas –
    // Correspondentes". The other rows keep their code. Numbers below ten are plain in the columns
    // but padded in the text, 1 against "01". Numbers such as 4, 7 and 11 have no row, so this
    // test says nothing about how they read.
    ConferirOcorrencias(cobDaycoval, kOcorrenciasDaycoval);
}

// Kept apart from the occurrence test so that a wrong motive text is reported under its own name,
// and so that these rows still run when an occurrence row fails. The types used as keys, 3, 15 and
// 16, are codes that the first table expects to read as themselves. The name at the end of a row
// tells which type it belongs to: 3 goes with toRetornoRegistroRecusado, 15 with
// toRetornoBaixaRejeitada and 16 with toRetornoInstrucaoRejeitada. A new motive needs a row under
// each type that lists it, with the text of that type.
TEST(Daycoval, CadaTextoDeMotivo)
{
    // The expected texts mix plain hyphens and en dashes, as in "DC-Análise gerencial - cedente"
    // beside "DD-Análise gerencial – cedente", so an editor that swaps one for the other changes
    // what is expected. The rows "77" under 16, "01" under 15 and "ZZ" under 3 exercise the
    // unknown-motive text once for each table. They work only while those codes stay unlisted: if
    // one of them gains a real text, its row needs another unlisted code, or the fallback for that
    // type is no longer covered.
    ConferirMotivos(cobDaycoval, kMotivosDaycoval);
}

} // namespace
