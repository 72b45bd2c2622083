/*
 * Supplies the rejection texts of bank 104 as two constant tables that pair a numeric motive code
 * with its text, one table per return layout. Each accessor builds its table on the first call and
 * hands out a reference to that same object afterwards, so the two share no state and may be
 * called in any order. The numberings are independent: 9 is a duplicated number in the CNAB 240
 * table and a number that does not belong to the beneficiary in the CNAB 400 one, so a code has a
 * meaning only together with its layout.
 */
#include "boleto/legacy/banco_104.h"

namespace boleto::legado {

// The codes up to 63 carry the texts of the common CNAB 240 motive table the bank follows; from
// 68 on the codes are the bank's own (file, batch and beneficiary checks of its layout). A code
// not here reads as "Outros motivos".
const std::vector<MotivoLegado>& Motivos104Cnab240()
{
    // Codes are plain decimal literals: a leading zero would make them octal, so 010 would mean 8
    // and 08 would not compile, while the text keeps both digits. Entries run in ascending order
    // with no code twice, and gaps such as 4, 22 and 25 are codes without a text here. The number
    // and the prefix of the text are typed separately, so a new entry must keep the two equal by
    // hand.
    static const std::vector<MotivoLegado> t = {
        {1, "01 - Codigo do banco invalido"},
        {2, "02 - Codigo do registro detalhe invalido"},
        {3, "03 - Codigo do segmento invalido"},
        {5, "05 - Codigo de movimento invalido"},
        {6, "06 - Tipo/numero de inscricao do cedente invalidos"},
        {7, "07 - Agencia/conta/DV invalido"},
        {8, "08 - Nosso numero invalido"},
        {9, "09 - Nosso numero duplicado"},
        {10, "10 - Carteira invalida"},
        {11, "11 - Forma de cadastramento do titulo invalido"},
        {12, "12 - Tipo de documento invalido"},
        {13, "13 - Identificacao da emissao do bloqueto invalida"},
        {14, "14 - Identificacao da distribuicao do bloqueto invalida"},
        {15, "15 - Caracteristicas da cobranca incompativeis"},
        {16, "16 - Data de vencimento invalida"},
        {20, "20 - Valor do titulo invalido"},
        {21, "21 - Especie do titulo invalida"},
        {23, "23 - Aceite invalido"},
        {24, "24 - Data da emissao invalida"},
        {26, "26 - Codigo de juros de mora invalido"},
        {27, "27 - Valor/taxa de juros de mora invalido"},
        {28, "28 - Codigo do desconto invalido"},
        {29, "29 - Valor do desconto maior ou igual ao valor do titulo"},
        {30, "30 - Desconto a conceder nao confere"},
        {32, "32 - Valor do IOF invalido"},
        {33, "33 - Valor do abatimento invalido"},
        {37, "37 - Codigo para protesto invalido"},
        {38, "38 - Prazo para protesto invalido"},
        {40, "40 - Titulo com ordem de protesto emitida"},
        {42, "42 - Codigo para baixa/devolucao invalido"},
        {43, "43 - Prazo para baixa/devolucao invalido"},
        {44, "44 - Codigo da moeda invalido"},
        {45, "45 - Nome do sacado nao informado"},
        {46, "46 - Tipo/numero de inscricao do sacado invalidos"},
        {47, "47 - Endereco do sacado nao informado"},
        {48, "48 - CEP invalido"},
        {49, "49 - CEP sem praca de cobranca (nao localizado)"},
        {52, "52 - Unidade da federacao invalida"},
        {53, "53 - Tipo/numero de inscricao do sacador/avalista invalidos"},
        {57, "57 - Codigo da multa invalido"},
        {58, "58 - Data da multa invalida"},
        {59, "59 - Valor/percentual da multa invalido"},
        {60, "60 - Movimento para titulo nao cadastrado"},
        {61, "61 - Alteracao da agencia cobradora/DV invalida"},
        {62, "62 - Tipo de impressao invalido"},
        {63, "63 - Entrada para titulo ja cadastrado"},
        {68, "68 - Movimentacao invalida para o titulo"},
        {69, "69 - Alteracao de dados invalida"},
        {70, "70 - Apelido do cliente nao cadastrado"},
        {71, "71 - Erro na composicao do arquivo"},
        {72, "72 - Lote de servico invalido"},
        {73, "73 - Codigo do cedente invalido"},
        {74, "74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente"},
        {75, "75 - Nome da empresa invalido"},
        {76, "76 - Nome do banco invalido"},
        {77, "77 - Codigo da remessa invalido"},
        {78, "78 - Data/hora de geracao do arquivo invalida"},
        {79, "79 - Numero sequencial do arquivo invalido"},
        {80, "80 - Versao do layout do arquivo invalida"},
        {81, "81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
        {82, "82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
        {83, "83 - Tipo/numero de inscricao da empresa invalido"},
        {84, "84 - Tipo de operacao invalido"},
        {85, "85 - Tipo de servico invalido"},
        {86, "86 - Forma de lancamento invalida"},
        {87, "87 - Numero da remessa invalido"},
        {88, "88 - Numero da remessa menor/igual que da remessa anterior"},
        {89, "89 - Lote de servico divergente"},
        {90, "90 - Numero sequencial do registro invalido"},
        {91, "91 - Erro na sequencia de segmento do registro detalhe"},
        {92, "92 - Codigo de movimento divergente entre os segmentos do grupo"},
        {93, "93 - Quantidade de registros no lote invalida"},
        {94, "94 - Quantidade de registros no lote divergente"},
        {95, "95 - Quantidade de lotes no arquivo invalida"},
        {96, "96 - Quantidade de lotes no arquivo divergente"},
        {97, "97 - Quantidade de registros no arquivo invalida"},
        {98, "98 - Quantidade de registros no arquivo divergente"},
    };
    // The reference stays valid until static objects are destroyed at program exit, so a caller
    // may hold on to it without copying the table.
    return t;
}

// Serves the CNAB 400 detail with a numbering of its own, so a missing code cannot be borrowed
// from the table above: 57 is an invalid fine code there and a title that already has the protest
// option here.
const std::vector<MotivoLegado>& Motivos104Cnab400()
{
    // Entries 20 and 21 are each split over two literals that the compiler joins with nothing
    // between them, so the space ending the first half is needed: without it 20 would read "para
    // oTitulo)". Entries 8, 77, 81 and 82 hold accented letters, unlike the rest of this table and
    // the whole CNAB 240 one, so a change in the file's encoding would alter those four texts.
    static const std::vector<MotivoLegado> t = {
        {1, "01 - Movimento sem Cedente Correspondente"},
        {2, "02 - Movimento sem Titulo Correspondente"},
        {8, "08 - Movimento para Titulo já com Movimentacao no dia"},
        {9, "09 - Nosso Numero nao Pertence ao Cedente"},
        {10, "10 - Inclusao de Titulo ja Existente"},
        {12, "12 - Movimento  Duplicado"},
        {13, "13 - Entrada Invalida para Cobranca Caucionada (Cedente nao possui conta Caucao)"},
        {20, "20 - CEP do Sacado nao Encontrado (Nao foi possivel a Determinacao da Agencia Cobradora para o "
             "Titulo)"},
        {21, "21 - Agencia Cobradora nao Encontrada (Agencia Designada para Cobradora nao Cadastrada no "
             "Sistema)"},
        {45, "45 - Data de Vencimento com prazo mais de 1 ano"},
        {49, "49 - Movimento Invalido para Titulo Baixado/Liquidado"},
        {50, "50 - Movimento Invalido para Titulo Protestado"},
        {54, "54 - Faixa de CEP da Agencia Cobradora nao Abrange CEP do Sacado"},
        {55, "55 - Titulo ja com Opcao de Devolucao"},
        {56, "56 - Processo de Protesto em Andamento"},
        {57, "57 - Titulo ja com Opcao de Protesto"},
        {58, "58 - Processo de Devolucao em Andamento"},
        {59, "59 - Novo Prazo p/ Protesto/ Devolucao Invalido"},
        {76, "76 - Alteracao de Prazo de Protesto Invalida"},
        {77, "77 - Alteracao de  Prazo  de  Devolução  Inválida"},
        {81, "81 - CEP  do  Sacado  Inválido"},
        {82, "82 - CGC/CPF  do  Sacado  Inválido  (Dígito  não  Confere)"},
    };
    // Binding the result to a const reference avoids a copy; storing it in a plain auto variable
    // would duplicate the whole vector.
    return t;
}

} // namespace boleto::legado
