/*
 * Checks the tables that cobBancoSafra uses for return occurrences, remittance commands and
 * refusal motives. Each test creates its own object through NovoBoleto, takes the bank class from
 * it and compares its answers with literal rows by way of the helpers in tabelas. Nothing is read
 * from or written to a file here; the lookups are called directly. The layout, c400 or c240,
 * matters only in the command test, which runs the same expectations once for each of them.
 */
#include "support/boleto_teste.h"
#include "support/tabelas_banco.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// Banco Safra (bank 422): the code tables row by row as the bank's layout gives them.
namespace {

using namespace boleto;

// Goes from number to kind and text for the listed rows, then tries the fallbacks on both sides.
// An unlisted number gives toRetornoOutrasOcorrencias, and that kind in turn gives code 02. Code
// 99, for example, becomes other occurrences and would come back as 02, so the number received has
// to be kept if it is needed later.
TEST(SafraTabelas, OcorrenciasDoRetorno)
{
    auto b = NovoBoleto(cobBancoSafra);
    // The reference depends on the object held by b, so both are locals of the same test and b is
    // declared first.
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // The listed rows start at 12, and their texts are upper case with accents in some rows and
    // none in others, as in 15 and 18, so they can't be built by converting the texts used for
    // cobSafraBradesco. The kinds can differ for the same number too: 43 is
    // toRetornoDespesaCartorio here and toRetornoDespesasProtesto in that table. Codes 17, 18, 21,
    // 44, 45, 51 to 54, 60 and 77 have rows only in this list.
    tabelas::ConferirOcorrencias(
        k, {
               {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
               {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
               {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
               {15, toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
               {16, toRetornoBaixadoFrancoPagamento, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
               {17, toRetornoEntradaBorderoManual, "17-ENTRADA POR BORDERO MANUAL"},
               {18, toRetornoAlteracaoUsoCedente, "18-ALTERACAO DE USO DO CEDENTE"},
               {19, toRetornoRecebimentoInstrucaoProtestar, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
               {20, toRetornoRecebimentoInstrucaoSustarProtesto, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
               {21, toRetornoTransferenciaCedente, "21-TRANSFERÊNCIA DE CEDENTE"},
               {23, toRetornoEncaminhadoACartorio, "23-TÍTULO ENVIADO A CARTÓRIO"},
               {40, toRetornoBaixaPorProtesto, "40-BAIXA DE TÍTULO PROTESTADO"},
               {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
               {42, toRetornoRetiradoDeCartorio, "42-TÍTULO RETIRADO DO CARTÓRIO"},
               {43, toRetornoDespesaCartorio, "43-DESPESA DE CARTÓRIO"},
               {44, toRetornoTituloDDAReconhecidoPagador, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
               {45, toRetornoTituloDDANaoReconhecidoPagador, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
               {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo, "51-VALOR DO TÍTULO ALTERADO"},
               {52, toRetornoAlteracaoDataEmissao, "52-ACERTO DE DATA DE EMISSAO"},
               {53, toRetornoAlteracaoEspecie, "53-ACERTO DE COD ESPECIE DOCTO"},
               {54, toRetornoAlteracaoSeuNumero, "54-ALTERACAO DE SEU NUMERO"},
               {60, toRetornoEqualizacaoVendor, "60-EQUALIZACAO VENDOR"},
               {77, toRetornoRecebimentoInstrucaoAlterarJuros, "77-ALT. INSTR. COBR. - JUROS"},
           });
    // The numbers are picked around the rows: 0, 1 and 8 lie below the first one, 22 falls in the
    // gap between 21 and 23, 46 follows 45, and 99 is beyond the last. The number is streamed into
    // each check so that a failure tells which one missed.
    for (int codigo : {0, 1, 8, 22, 46, 99})
        EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), toRetornoOutrasOcorrencias) << codigo;
    // Other occurrences is the kind produced by the loop above, so this closes the circle: an
    // unknown number does not come back as itself but as 02.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
    // A second kind outside the rows, this time asked for its text. Code and text share the
    // fallback, and the text belongs to code 02, which is not among the rows listed above; this
    // check is where its wording is held.
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoProtestado), QStringLiteral("02-ENTRADA CONFIRMADA"));
}

// The command written depends on the layout; the code read back is the CNAB 400 one in both.
TEST(SafraTabelas, ComandosDeCadaLayout)
{
    // After the kind come the command for c400 and then the one for c240. A 01 in either column is
    // also what a kind without its own command gets in that layout: toRemessaAlterarValorTitulo is
    // 31 in c400 but 01 in c240, and toRemessaConcederDesconto is 01 in c400 but 10 in c240. The
    // last two rows have no command of their own in either layout. A new command must go in the
    // right column, as the same number can mean different things in the two.
    const tabelas::ComandoDosLayouts linhas[] = {{toRemessaRegistrar, "01", "01"},
                                                 {toRemessaBaixar, "02", "02"},
                                                 {toRemessaConcederAbatimento, "04", "04"},
                                                 {toRemessaCancelarAbatimento, "05", "05"},
                                                 {toRemessaAlterarVencimento, "06", "06"},
                                                 {toRemessaAlterarExclusivoCliente, "07", "01"},
                                                 {toRemessaAlterarSeuNumero, "08", "08"},
                                                 {toRemessaProtestar, "09", "09"},
                                                 {toRemessaNaoProtestar, "10", "98"},
                                                 {toRemessaNaoCobrarJurosMora, "11", "01"},
                                                 {toRemessaCobrarJurosMora, "16", "01"},
                                                 {toRemessaAlterarValorTitulo, "31", "01"},
                                                 {toRemessaConcederDesconto, "01", "10"},
                                                 {toRemessaCancelarDesconto, "01", "11"},
                                                 {toRemessaAlterarControleParticipante, "01", "07"},
                                                 {toRemessaCancelarInstrucaoProtesto, "01", "18"},
                                                 {toRemessaAlterarOutrosDados, "01", "31"},
                                                 {toRemessaAlterarNumeroControle, "01", "01"},
                                                 {toRemessaDispensarJuros, "01", "01"}};
    // Both layouts go through the same body, so the reading list below is checked twice against
    // one set of expectations, while the written commands change with the layout.
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        // The layout is given when the object is created, so each pass needs a new one, and k must
        // be taken again from it.
        auto b = NovoBoleto(cobBancoSafra, layout);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        // The layout is passed along with the rows because each row carries both commands and only
        // one applies to the current pass.
        tabelas::ConferirComandosEscritos(k, layout, linhas);
        // A c240 command does not always return to the kind that wrote it.
        // toRemessaConcederDesconto is written there as 10, yet 10 is read as
        // toRemessaNaoProtestar; toRemessaNaoProtestar is written as 98, which is read as
        // toRemessaRegistrar. Likewise 18, written for toRemessaCancelarInstrucaoProtesto, is read
        // as toRemessaRegistrar. In c400 the codes other than 01 do return to their kind, for
        // example 16 to toRemessaCobrarJurosMora. Codes 18 and 98 close the list as numbers that
        // have no c400 command.
        tabelas::ConferirComandosLidos(k, {{1, toRemessaRegistrar},
                                           {2, toRemessaBaixar},
                                           {4, toRemessaConcederAbatimento},
                                           {5, toRemessaCancelarAbatimento},
                                           {6, toRemessaAlterarVencimento},
                                           {7, toRemessaAlterarExclusivoCliente},
                                           {8, toRemessaAlterarSeuNumero},
                                           {9, toRemessaProtestar},
                                           {10, toRemessaNaoProtestar},
                                           {11, toRemessaNaoCobrarJurosMora},
                                           {16, toRemessaCobrarJurosMora},
                                           {31, toRemessaAlterarValorTitulo},
                                           {18, toRemessaRegistrar},
                                           {98, toRemessaRegistrar}});
    }
}

// Only a refused entry has motives; its codes without a text are "Outros Motivos" with three digits.
TEST(SafraTabelas, MotivosDaEntradaRejeitada)
{
    // No layout is given here, as in the occurrence test; only the command test chooses one
    // explicitly.
    auto b = NovoBoleto(cobBancoSafra);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // The punctuation is part of each text and not uniform: rows 1 to 12 read "001-MOEDA...",
    // while from 13 on they read "013 - CEP...", with spaces. One format string applied to number
    // and text would break one of the two groups. Some rows also mix upper and lower case, such as
    // 63 and 80, so the texts can't be upper-cased as a whole. Numbers 0, 100 and 114 border the
    // listed ones and take the fallback. The final two rows ask for 7 and 115 under other kinds:
    // both have a text under a refused entry, so here the kind decides, unlike in the
    // cobSafraBradesco table.
    tabelas::ConferirMotivos(
        k,
        {{toRetornoRegistroRecusado, 1, "001-MOEDA INVÁLIDA"},
         {toRetornoRegistroRecusado, 2, "002-MOEDA INVÁLIDA PARA CARTEIRA"},
         {toRetornoRegistroRecusado, 3, "003-CARTEIRA TRÊS INVÁLIDA PARA TIPO DE MOEDA"},
         {toRetornoRegistroRecusado, 4, "004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS"},
         {toRetornoRegistroRecusado, 5, "005-TIPO DE IOF. INVÁLIDO PARA VALOR DE IOF (SEGUROS)"},
         {toRetornoRegistroRecusado, 6, "006-VALOR DE IOF INVÁLIDO (SEGUROS)"},
         {toRetornoRegistroRecusado, 7, "007-CEP NÃO CORRESPONDE UF"},
         {toRetornoRegistroRecusado, 8, "008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO"},
         {toRetornoRegistroRecusado, 9, "009-USO EXCLUSIVO NÃO NUMÉRICO PARA COBRANÇA EXPRESS"},
         {toRetornoRegistroRecusado, 10, "010-SEU NÚMERO - NÃO NUMÉRICO PARA CHEQUE"},
         {toRetornoRegistroRecusado, 11, "011-NOSSO NÚMERO FORA DA FAIXA"},
         {toRetornoRegistroRecusado, 12, "012-CEP DE CIDADE INEXISTENTE"},
         {toRetornoRegistroRecusado, 13, "013 - CEP FORA DE FAIXA DA CIDADE"},
         {toRetornoRegistroRecusado, 14, "014 - UF INVALIDO PARA CEP DA CIDADE"},
         {toRetornoRegistroRecusado, 15, "015 - CEP ZERADO"},
         {toRetornoRegistroRecusado, 16, "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
         {toRetornoRegistroRecusado, 17, "017 - CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE"},
         {toRetornoRegistroRecusado, 18, "018 - DADOS DO CHEQUE NÃO NUMÉRICO"},
         {toRetornoRegistroRecusado, 19, "019 - PROTESTO IMPRATICÁVEL"},
         {toRetornoRegistroRecusado, 20, "020 - PRIMEIRA INSTRUÇÃO DE COBRANÇA INVALIDA"},
         {toRetornoRegistroRecusado, 21, "021 - SEGUNDA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
         {toRetornoRegistroRecusado, 22, "022 - SEGUNDA INSTR. (10) E TERCEIRA INSTR. INVALIDA"},
         {toRetornoRegistroRecusado, 23, "023 - TERCEIRA INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
         {toRetornoRegistroRecusado, 24, "024 - DIGITO VERIFICADOR C1 INVÁLIDO"},
         {toRetornoRegistroRecusado, 25, "025 - DIGITO VERIFICADOR C2 INVÁLIDO"},
         {toRetornoRegistroRecusado, 26, "026 - CÓDIGO DE OPERAÇÃO/OCORRÊNCIA INVÁLIDO"},
         {toRetornoRegistroRecusado, 27, "027 - OPERAÇÃO INVÁLIDA PARA O CLIENTE"},
         {toRetornoRegistroRecusado, 28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
         {toRetornoRegistroRecusado, 29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
         {toRetornoRegistroRecusado, 30, "030 - VALOR DO ABATIMENTO NÃO NUMÉRICO OU ZERADO"},
         {toRetornoRegistroRecusado, 31, "031 - SEU NÚMERO EM BRANCO"},
         {toRetornoRegistroRecusado, 32, "032 - CÓDIGO DA CARTEIRA INVÁLIDO"},
         {toRetornoRegistroRecusado, 33, "033 - DIGITO VERIFICADOR C3 INVÁLIDO"},
         {toRetornoRegistroRecusado, 34, "034 - CÓDIGO DO TÍTULO INVÁLIDO"},
         {toRetornoRegistroRecusado, 35, "035 - DATA DE MOVIMENTO INVÁLIDA"},
         {toRetornoRegistroRecusado, 36, "036 - DATA DE EMISSÃO INVÁLIDA"},
         {toRetornoRegistroRecusado, 37, "037 - DATA DE VENCIMENTO INVÁLIDA"},
         {toRetornoRegistroRecusado, 38, "038 - DEPOSITÁRIA INVÁLIDA"},
         {toRetornoRegistroRecusado, 39, "039 - DEPOSITÁRIA INVÁLIDA PARA O CLIENTE"},
         {toRetornoRegistroRecusado, 40, "040 - DEPOSITÁRIA NÃO CADASTRADA NO BANCO"},
         {toRetornoRegistroRecusado, 41, "041 - CÓDIGO DE ACEITE INVÁLIDO"},
         {toRetornoRegistroRecusado, 42, "042 - ESPÉCIE DE TÍTULO INVÁLIDO"},
         {toRetornoRegistroRecusado, 43, "043 - INSTRUÇÃO DE COBRANÇA INVÁLIDA"},
         {toRetornoRegistroRecusado, 44, "044 - VALOR DO TÍTULO NÃO NUMÉRICO OU ZERADO"},
         {toRetornoRegistroRecusado, 45, "045 - DATA DE OPERAÇÃO INVALIDA"},
         {toRetornoRegistroRecusado, 46, "046 - VALOR DE JUROS NÃO NUMÉRICO OU ZERADO"},
         {toRetornoRegistroRecusado, 47, "047 - DATA LIMITE PARA DESCONTO INVÁLIDA"},
         {toRetornoRegistroRecusado, 48, "048 - VALOR DO DESCONTO INVÁLIDO"},
         {toRetornoRegistroRecusado, 49, "049 - VALOR IOF. NÃO NUMÉRICO OU ZERADO (SEGUROS)"},
         {toRetornoRegistroRecusado, 50,
          "050 - ABATIMENTO COM VALOR PARA OPERAÇÃO \"01\" (Entrada de Título)"},
         {toRetornoRegistroRecusado, 51, "051 - CÓDIGO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
         {toRetornoRegistroRecusado, 52,
          "052 - CÓDIGO DE INSCRIÇÃO / NÚMERO DE INSCRIÇÃO DO SACADO INVÁLIDO"},
         {toRetornoRegistroRecusado, 53, "053 - NÚMERO DE INSCRIÇÃO DO SACADO NÃO NUMÉRICO OU DÍGITO ERRADO"},
         {toRetornoRegistroRecusado, 54, "054 - NOME DO SACADO EM BRANCO"},
         {toRetornoRegistroRecusado, 55, "055 - ENDEREÇO DO SACADO EM BRANCO"},
         {toRetornoRegistroRecusado, 56, "056 - CLIENTE NÃO RECADASTRADO"},
         {toRetornoRegistroRecusado, 57,
          "057 - CLIENTE BLOQUEADO (quando operação de desconto e cliente sem número; de borderô "
          "disponível)"},
         {toRetornoRegistroRecusado, 58, "058 - PROCESSO DE CARTÓRIO INVÁLIDO"},
         {toRetornoRegistroRecusado, 59, "059 - ESTADO DO SACADO INVÁLIDO"},
         {toRetornoRegistroRecusado, 60, "060 - CEP / ENDEREÇO DIVERGEM DO CORREIO"},
         {toRetornoRegistroRecusado, 61, "061 - INSTRUÇÃO AGENDADA PARA AGÊNCIA"},
         {toRetornoRegistroRecusado, 62, "062 - OPERAÇÃO INVÁLIDA PARA A CARTEIRA"},
         {toRetornoRegistroRecusado, 63, "063 - Carteira inválida para Cobrança Direta"},
         {toRetornoRegistroRecusado, 64, "064 - TÍTULO INEXISTENTE (TFC)"},
         {toRetornoRegistroRecusado, 65, "065 - OPERAÇÃO / Título JÁ EXISTENTE"},
         {toRetornoRegistroRecusado, 66, "066 - TÍTULO JÁ EXISTE (TFC)"},
         {toRetornoRegistroRecusado, 67, "067 - DATA DE VENCIMENTO INVÁLIDA PARA PROTESTO"},
         {toRetornoRegistroRecusado, 68, "068 - CEP DO SACADO NÃO CONSTA NA TABELA"},
         {toRetornoRegistroRecusado, 69, "069 - PRAÇA NÃO ATENDIDA PELO SERVIÇO CARTÓRIO"},
         {toRetornoRegistroRecusado, 70, "070 - AGÊNCIA INVÁLIDA"},
         {toRetornoRegistroRecusado, 71, "071 - CLIENTE NÃO CADASTRADO"},
         {toRetornoRegistroRecusado, 72, "072 - TÍTULO JÁ EXISTE (COB)"},
         {toRetornoRegistroRecusado, 73, "073 - TAXA OPERAÇÃO NÃO NUMÉRICA OU ZERADA (VENDOR)"},
         {toRetornoRegistroRecusado, 74, "074 - TÍTULO FORA DE SEQÜÊNCIA"},
         {toRetornoRegistroRecusado, 75, "075 - TAXA DE OPERAÇÃO ZERADA (VENDOR)"},
         {toRetornoRegistroRecusado, 76, "076 - EQUALIZAÇÃO NÃO NUMÉRICA OU INVÁLIDA (VENDOR)"},
         {toRetornoRegistroRecusado, 77, "077 - TAXA NEGOCIADA NÃO NUMÉRICA OU ZERADA (VENDOR)"},
         {toRetornoRegistroRecusado, 78, "078 - TÍTULO INEXISTENTE (COB)"},
         {toRetornoRegistroRecusado, 79, "079 - OPERAÇÃO NÃO CONCLUÍDA"},
         {toRetornoRegistroRecusado, 80, "080 - TÍTULO JÁ Baixado"},
         {toRetornoRegistroRecusado, 81, "081 - TÍTULO NÃO DESCONTADO"},
         {toRetornoRegistroRecusado, 82,
          "082 - INTERVALO ENTRE DATA DE OPERAÇÃO E DATA VCTO MENOR QUE UM DIA"},
         {toRetornoRegistroRecusado, 83, "083 - PRORROGAÇÃO / ALTERAÇÃO DE VENCIMENTO INVÁLIDA"},
         {toRetornoRegistroRecusado, 84, "084 - MOVIMENTO IGUAL AO CADASTRO DE EXISTÊNCIA DO COB"},
         {toRetornoRegistroRecusado, 85,
          "085 - CÓDIGO OPERAÇÃO COM PCB INVÁLIDO (OPERAÇÃO INVÁLIDA P/ CARTEIRA)"},
         {toRetornoRegistroRecusado, 86, "086 - ABATIMENTO MAIOR QUE VALOR DO TÍTULO"},
         {toRetornoRegistroRecusado, 87, "087 - ALTERAÇÃO DE CARTÓRIO INVÁLIDA"},
         {toRetornoRegistroRecusado, 88,
          "088 - TÍTULO RECUSADO COMO GARANTIA (Sacado / Novo / Exclusivo Alçada comitê)"},
         {toRetornoRegistroRecusado, 89, "089 - ALTERAÇÃO DE DATA DE PROTESTO INVÁLIDA"},
         {toRetornoRegistroRecusado, 90, "090 - MODALIDADE DE VENDOR INVALIDO"},
         {toRetornoRegistroRecusado, 91, "091 - PCB CTO INVALIDA"},
         {toRetornoRegistroRecusado, 92, "092 - DATA DE OPERAÇÃO CTO INVÁLIDA"},
         {toRetornoRegistroRecusado, 93, "093 - BAIXA DE TÍTULO DE OUTRA AGÊNCIA"},
         {toRetornoRegistroRecusado, 94, "094 - ENTRADA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
         {toRetornoRegistroRecusado, 95, "095 - BAIXA TÍTULO COBRANÇA DIRETA INVÁLIDA"},
         {toRetornoRegistroRecusado, 96, "096 - VALOR DO TÍTULO INVÁLIDO"},
         {toRetornoRegistroRecusado, 97, "097 - MOEDA INVÁLIDA PARA BANCO CORRESPONDENTE"},
         {toRetornoRegistroRecusado, 98, "098 - PCB DO TFC DIVERGEM DA PCB DO COB"},
         {toRetornoRegistroRecusado, 99, "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
         {toRetornoRegistroRecusado, 115,
          "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
         {toRetornoRegistroRecusado, 100, "100 - Outros Motivos"},
         {toRetornoRegistroRecusado, 0, "000 - Outros Motivos"},
         {toRetornoRegistroRecusado, 114, "114 - Outros Motivos"},
         {toRetornoLiquidado, 7, ""},
         {toRetornoBaixaAutomatica, 115, ""}});
}

} // namespace
