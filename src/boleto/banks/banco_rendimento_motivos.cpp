/*
 * Fills one TabelaMotivos with three calls to AdicionarMotivos and hands it back by value. A text
 * is found by occurrence type and code together, because the same number means different things
 * under different types: 5 is an invalid due date when a registration is refused, but a title
 * already written off or paid when a write-off is refused. The three lists are therefore kept
 * apart, even where some of their texts coincide.
 */
#include "boleto/banks/registros_comuns.h"

// The texts of bank 633's motives for the three types that carry them; any other motive of these
// types reads as its code in three digits and " - Outros Motivos".
boleto::TabelaMotivos MotivosRendimento()
{
    using boleto::comum::AdicionarMotivos;
    // The fallback is chosen with the table itself, before any text goes in, and belongs to no
    // single type. With three digits, a refused registration with motive 7, which has no line
    // below, reads "007 - Outros Motivos".
    boleto::TabelaMotivos t{.padrao = boleto::TabelaMotivos::OutrosMotivosComTabela, .digitosOutros = 3};
    // The keys are codes without leading zeros, although the texts show two digits: motive 03 is
    // keyed "3", so a new motive 07 would be keyed "7". The text of 57 is made of two adjacent
    // literals that C++ joins into one, and the blank closing the first half keeps "ou" and
    // "prazo" apart.
    AdicionarMotivos(
        t, {toRetornoRegistroRecusado},
        {{"3", "03-CEP inválido – Não temos cobrador – Cobrador não Localizado"},
         {"4", "04-Sigla do Estado inválida"},
         {"5", "05-Data de Vencimento inválida ou fora do prazo mínimo"},
         {"6", "06-Código do Banco inválido"},
         {"8", "08-Nome do sacado não informado"},
         {"10", "10-Logradouro não informado "},
         {"14", "14-Registro em duplicidade"},
         {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
         {"20", "20-Valor de IOF não numérico"},
         {"21", "21-Movimento para título não cadastrado no sistema"},
         {"22", "22-Valor de desconto + abatimento maior que o valor do título"},
         {"25", "25-CNPJ ou CPF do sacado inválido (aceito com restrições)"},
         {"26", "26-Espécie de documento inválida"},
         {"27", "27-Data de emissão do título inválida"},
         {"28", "28-Seu número não informado"},
         {"29", "29-CEP é igual a espaço ou zeros; ou não numérico"},
         {"30", "30-Valor do título não numérico ou inválido"},
         {"36", "36-Valor de permanência (mora) não numérico"},
         {"37",
          "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título"},
         {"38", "38-Valor de desconto/abatimento não numérico ou inválido"},
         {"39", "39-Valor de abatimento não numérico"},
         {"42", "42-Título já existente em nossos registros. Nosso número não aceito"},
         {"43", "43-Título enviado em duplicidade nesse movimento"},
         {"44", "44-Título zerado ou em branco; ou não numérico na remessa"},
         {"46", "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
         {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
         {"52", "52-Sacador/Avalista não informado"},
         {"53", "53-Prazo de vencimento do título excede ao da contratação"},
         {"54", "54-Banco informado não é nosso correspondente 140-142"},
         {"55",
          "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
         {"56", "56-Nosso número no correspondente não foi informado"},
         {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou "
                "prazo para protesto inválido"},
         {"58", "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
         {"60", "60-CNPJ/CPF do sacado inválido – título recusado"},
         {"87", "87-Excede Prazo máximo entre emissão e vencimento"}});
    // All three codes also exist for a refused registration, with other meanings: 6 is an
    // untracked title here and an invalid bank code there.
    AdicionarMotivos(t, {toRetornoBaixaRejeitada},
                     {{"5", "05-Solicitação de baixa para título já baixado ou liquidado"},
                      {"6", "06-Solicitação de baixa para título não registrado no sistema"},
                      {"8", "08-Solicitação de baixa para título em float"}});
    // Some numbers read the same as for a refused registration, such as 14 and 57, and others do
    // not: 20 is a missing free field here and a non-numeric IOF there. A text changed in one list
    // must be compared with the other before it is copied across.
    AdicionarMotivos(
        t, {toRetornoInstrucaoRejeitada},
        {{"4", "04-Data de vencimento não numérica ou inválida"},
         {"5", "05-Data de Vencimento inválida ou fora do prazo mínimo"},
         {"14", "14-Registro em duplicidade"},
         {"19", "19-Data de desconto inválida ou maior que a data de vencimento"},
         {"20", "20-Campo livre não informado"},
         {"21", "21-Título não registrado no sistema"},
         {"22", "22-Título baixado ou liquidado"},
         {"26", "26-Espécie de documento inválida "},
         {"27", "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
         {"28", "28-Título tem instrução de cartório ativa"},
         {"29", "29-Título não tem instrução de carteira ativa"},
         {"30", "30-Existe instrução de não protestar, ativa para o título"},
         {"36", "36-Valor de permanência (mora) não numérico"},
         {"37", "37-Título Descontado – Instrução não permitida para a carteira"},
         {"38",
          "Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
         {"39", "39-Título em cartório"},
         {"40", "40-Instrução recusada – Reprovado no Represamento para Análise"},
         {"44", "44-Título zerado ou em branco; ou não numérico na remessa "},
         {"51", "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
         {"53", "53-Prazo de vencimento do título excede ao da contratação"},
         {"57", "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou "
                "prazo para protesto inválido"},
         {"99", "99-Ocorrência desconhecida na remessa"}});
    // The caller owns its copy, so it can change the table, for instance its fallback, without
    // altering what another call returns.
    return t;
}
