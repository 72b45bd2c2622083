/*
 * Builds the table that turns a return motive of bank 341 into readable text and hands it back by
 * value. A row joins the occurrence types it serves, a motive code and a text, so a code has
 * meaning only together with the type of the occurrence it came with. Most rows serve one type and
 * go through a small local helper, while rows shared by two types are written out in full. Nothing
 * is kept between calls: a call builds the whole table again and depends on no earlier step.
 */
#include "boleto/engine/descricao_banco.h"

// Bank 341's motive texts, in upper case as the bank publishes them: a motive the table does not
// have reads as its code and " - Outros Motivos".
boleto::TabelaMotivos MotivosItau()
{
    // Makes a row for exactly one occurrence type. Rows that serve two types, such as "03" under
    // toRetornoRegistroRecusado and toRetornoEntradaRejeitadaCarne, can't go through it, since it
    // takes a single tipo; they spell out Linha with both types in the inner braces. It captures
    // nothing, so a row depends on its three arguments alone.
    const auto l = [](TZEDiTipoOcorrencia tipo, const char* codigo, const char* texto) {
        // The inner braces turn the single tipo into the list of types that a row holds.
        // QString::fromUtf8 is needed because codigo and texto arrive as pointers, while
        // QStringLiteral accepts only a literal written in place. The bytes must be UTF-8, or
        // accented letters such as those in "NÃO PROTESTAR" come out garbled. Code and text have
        // the same parameter type, so swapping them in a row still compiles. The code stays text:
        // "01" keeps its zero and is a different string from "1".
        return boleto::TabelaMotivos::Linha{{tipo}, QString::fromUtf8(codigo), QString::fromUtf8(texto)};
    };
    // The same code recurs under different types with unrelated texts, so type and code together
    // identify a row. "11" is a payment through Sispag under toRetornoBaixaRejeitada, a cheque
    // without funds under toRetornoChequeDevolvido and a non-numeric CEP under
    // toRetornoRegistroRecusado. No pair of type and code appears twice here; keep it so when
    // adding a row, and check the rows with two types as well, because they count once for each
    // type. Designated initializers must follow the order in which the members are declared, so
    // linhas has to stay ahead of padrao.
    return boleto::TabelaMotivos{
        .linhas =
            {
                l(toRetornoAlegacaoDoSacado, "1313", "SOLICITA A PRORROGAÇÃO DO VENCIMENTO PARA"),
                l(toRetornoAlegacaoDoSacado, "1339", "NÃO RECEBEU A MERCADORIA"),
                l(toRetornoAlegacaoDoSacado, "1834", "BOLETO DDA, DIVIDA RECONHECIDA PELO PAGADOR"),
                l(toRetornoAlegacaoDoSacado, "1842", "BOLETO DDA, DIVIDA NÃO RECONHECIDA PELO PAGADOR"),
                l(toRetornoAlteracaoDadosRejeitados, "02",
                  "AGÊNCIA COBRADORA INVÁLIDA OU COM O MESMO CONTEÚDO"),
                l(toRetornoAlteracaoDadosRejeitados, "61",
                  "TÍTULO JÁ BAIXADO OU LIQUIDADO OU NÃO EXISTE TÍTULO CORRESPONDENTE NO SISTEMA"),
                l(toRetornoBaixaRejeitada, "01", "CARTEIRA/Nº NÚMERO NÃO NUMÉRICO"),
                l(toRetornoBaixaRejeitada, "04", "NOSSO NÚMERO EM DUPLICIDADE NUM MESMO MOVIMENTO"),
                l(toRetornoBaixaRejeitada, "05", "SOLICITAÇÃO DE BAIXA PARA TÍTULO JÁ BAIXADO OU LIQUIDADO"),
                l(toRetornoBaixaRejeitada, "06",
                  "SOLICITAÇÃO DE BAIXA PARA TÍTULO NÃO REGISTRADO NO SISTEMA"),
                l(toRetornoBaixaRejeitada, "07",
                  "COBRANÇA PRAZO CURTO - SOLICITAÇÃO DE BAIXA P/ TÍTULO NÃO REGISTRADO NO SISTEMA"),
                l(toRetornoBaixaRejeitada, "08", "SOLICITAÇÃO DE BAIXA PARA TÍTULO EM FLOATING"),
                l(toRetornoBaixaRejeitada, "10", "VALOR DO TITULO FAZ PARTE DE GARANTIA DE EMPRESTIMO"),
                l(toRetornoBaixaRejeitada, "11", "PAGO ATRAVÉS DO SISPAG POR CRÉDITO EM C/C E NÃO BAIXADO"),
                l(toRetornoChequeDevolvido, "11",
                  "CHEQUE SEM FUNDOS - PRIMEIRA APRESENTAÇÃO - PASSÍVEL DE REAPRESENTAÇÃO: SIM"),
                l(toRetornoChequeDevolvido, "13", "CONTA ENCERRADA - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"),
                l(toRetornoChequeDevolvido, "44", "CHEQUE PRESCRITO - PASSÍVEL DE REAPRESENTAÇÃO: NÃO"),
                l(toRetornoCobrancaContratual, "16",
                  "ABATIMENTO/ALTERAÇÃO DO VALOR DO TÍTULO OU SOLICITAÇÃO DE BAIXA BLOQUEADOS"),
                l(toRetornoCobrancaContratual, "40",
                  "NÃO APROVADA DEVIDO AO IMPACTO NA ELEGIBILIDADE DE GARANTIAS"),
                l(toRetornoCobrancaContratual, "41", "AUTOMATICAMENTE REJEITADA"),
                l(toRetornoCobrancaContratual, "42",
                  "CONFIRMA RECEBIMENTO DE INSTRUÇÃO – PENDENTE DE ANÁLISE"),
                boleto::TabelaMotivos::Linha{
                    {toRetornoRegistroRecusado, toRetornoEntradaRejeitadaCarne},
                    QStringLiteral("03"),
                    QStringLiteral("AG. COBRADORA -NÃO FOI POSSÍVEL ATRIBUIR A AGÊNCIA PELO "
                                   "CEP OU CEP INVÁLIDO")},
                boleto::TabelaMotivos::Linha{{toRetornoRegistroRecusado, toRetornoEntradaRejeitadaCarne},
                                             QStringLiteral("04"),
                                             QStringLiteral("ESTADO -SIGLA DO ESTADO INVÁLIDA")},
                boleto::TabelaMotivos::Linha{
                    {toRetornoRegistroRecusado, toRetornoEntradaRejeitadaCarne},
                    QStringLiteral("07"),
                    QStringLiteral("VALOR DO TÍTULO -VALOR DO TÍTULO MAIOR QUE 10.000.000,00")},
                boleto::TabelaMotivos::Linha{{toRetornoRegistroRecusado, toRetornoEntradaRejeitadaCarne},
                                             QStringLiteral("11"),
                                             QStringLiteral("CEP -CEP NÃO NUMÉRICO")},
                l(toRetornoInstrucaoCancelada, "1156", "NÃO PROTESTAR"),
                l(toRetornoInstrucaoCancelada, "2261", "DISPENSAR JUROS/COMISSÃO DE PERMANÊNCIA"),
                l(toRetornoInstrucaoNegativacaoExpressaRejeitada, "6007",
                  "INCLUSÃO BLOQUEADA FACE A DETERMINAÇÃO JUDICIAL"),
                l(toRetornoInstrucaoNegativacaoExpressaRejeitada, "6015",
                  "INCONSISTÊNCIAS NAS INFORMAÇÕES DE ENDEREÇO"),
                l(toRetornoInstrucaoNegativacaoExpressaRejeitada, "6023", "TÍTULO JÁ DECURSADO"),
                l(toRetornoInstrucaoNegativacaoExpressaRejeitada, "6031",
                  "INCLUSÃO CONDICIONADA A APRESENTAÇÃO DE DOCUMENTO DE DÍVIDA"),
                l(toRetornoInstrucaoNegativacaoExpressaRejeitada, "6163",
                  "EXCLUSÃO NÃO PERMITIDA, REGISTRO SUSPENSO"),
                l(toRetornoInstrucaoNegativacaoExpressaRejeitada, "6171",
                  "EXCLUSÃO PARA REGISTRO INEXISTENTE"),
                l(toRetornoInstrucaoNegativacaoExpressaRejeitada, "6379",
                  "REJEIÇÃO POR DADO(S) INCONSISTENTE(S)"),
                l(toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "1610",
                  "DOCUMENTAÇÃO SOLICITADA AO CEDENTE"),
                l(toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "3111",
                  "SUSTAÇÃO SOLICITADA AG. CEDENTE"),
                l(toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "3137",
                  "AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR"),
                l(toRetornoInstrucaoRejeitada, "01", "INSTRUÇÃO/OCORRÊNCIA NÃO EXISTENTE"),
                l(toRetornoInstrucaoRejeitada, "06", "NOSSO NÚMERO IGUAL A ZEROS"),
                l(toRetornoInstrucaoRejeitada, "14", "REGISTRO EM DUPLICIDADE"),
                l(toRetornoNegativacaoExpressaInformacional, "6049", "INFORMAÇÃO DOS CORREIOS – MUDOU-SE"),
                l(toRetornoNegativacaoExpressaInformacional, "6478", "AR - ENTREGUE COM SUCESSO"),
                l(toRetornoNegativacaoExpressaInformacional, "6585", "AR - RECUSADO"),
                l(toRetornoRegistroConfirmado, "01", "CEP SEM ATENDIMENTO DE PROTESTO NO MOMENTO"),
                l(toRetornoRegistroConfirmado, "03",
                  "BOLETO NÃO LIQUIDADO NO DESCONTO DE DUPLICATAS E TRANSFERIDO PARA COBRANÇA SIMPLES"),
            },
        .padrao = boleto::TabelaMotivos::OutrosMotivos};
}
