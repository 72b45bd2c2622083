/*
 * Pins the CNAB behaviour of the bank kind cobUnicredRS against expected values typed out by hand.
 * The two arrays at the top feed the occurrence and motive tests, which pass them whole to shared
 * checkers together with the bank kind. The remittance test takes the longer path: it fills a
 * component, writes a complete file and looks at fixed positions of the detail line. The command
 * test asks the bank class directly, once for each layout, and writes no file. The tests share
 * only constant data, so they can run in any order.
 */
#include "support/boleto_teste.h"
#include "support/tabelas_banco.h"
#include "support/tabelas_do_banco.h"

#include <gtest/gtest.h>

// Bank 091, UNICRED: the one occurrence table of both layouts and every motive text of each
// layout's tables, as the bank lists them.
namespace {

// clang-format off
const LinhaOcorrencia kOcorrenciasUnicredRS[] = {
    {c400, 2, 2, "02-Entrada Confirmada"},
    {c400, 3, 3, "03-Entrada Rejeitada"},
    {c400, 6, 6, "06-Liquidação Normal"},
    {c400, 9, 9, "09-Baixado Automaticamente via Arquivo"},
    {c400, 10, 10, "10-Baixado conforme instruções da Agência"},
    {c400, 12, 12, "12-Abatimento Concedido"},
    {c400, 13, 13, "13-Abatimento Cancelado"},
    {c400, 14, 14, "14-Vencimento Alterado"},
    {c400, 15, 15, "15-Liquidação em Cartório"},
    {c400, 19, 19, "19-Confirmação Recebimento Instrução de Protesto"},
    {c400, 20, 20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {c400, 21, 21, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {c400, 24, 24, "24-Entrada rejeitada por CEP Irregular"},
    {c400, 27, 27, "27-Baixa Rejeitada"},
    {c400, 30, 30, "30-Alteração de Outros Dados Rejeitados"},
    {c400, 32, 32, "32-Instrução Rejeitada"},
    {c400, 33, 33, "33-Confirmação Pedido Alteração Outros Dados"},
    {c240, 2, 2, "02-Entrada Confirmada"},
    {c240, 3, 3, "03-Entrada Rejeitada"},
    {c240, 6, 6, "06-Liquidação Normal"},
    {c240, 9, 9, "09-Baixado Automaticamente via Arquivo"},
    {c240, 10, 10, "10-Baixado conforme instruções da Agência"},
    {c240, 12, 12, "12-Abatimento Concedido"},
    {c240, 13, 13, "13-Abatimento Cancelado"},
    {c240, 14, 14, "14-Vencimento Alterado"},
    {c240, 15, 15, "15-Liquidação em Cartório"},
    {c240, 19, 19, "19-Confirmação Recebimento Instrução de Protesto"},
    {c240, 20, 20, "20-Confirmação Recebimento Instrução Sustação de Protesto"},
    {c240, 21, 21, "21-Confirma Recebimento de Instrução de Não Protestar"},
    {c240, 24, 24, "24-Entrada rejeitada por CEP Irregular"},
    {c240, 27, 27, "27-Baixa Rejeitada"},
    {c240, 30, 30, "30-Alteração de Outros Dados Rejeitados"},
    {c240, 32, 32, "32-Instrução Rejeitada"},
    {c240, 33, 33, "33-Confirmação Pedido Alteração Outros Dados"},
};
// Each row is layout, occurrence code, motive code and expected text. A motive code means nothing
// without its occurrence: under c400 the code 0 is "00-Titulo pago com dinheiro" for occurrence 6,
// "00-CEP invalido" for 24 and "00-Baixado comandada" for 10. The layout counts as well: code 4 of
// occurrence 3 speaks of a "Código de Movimento" under c240 and of a "Codigo da Ocorrencia" under
// c400. A new row therefore has to be placed by all three values.
const LinhaMotivo kMotivosUnicredRS[] = {
    {c240, 2, 0, "00-Ocorrencia aceita"}, // toRetornoRegistroConfirmado
    {c240, 3, 1, "01 - Código do Banco Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 4, "04-Código de Movimento não permitido para a carteira"}, // toRetornoRegistroRecusado
    {c240, 3, 5, "05-Código de Movimento Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 6, "06-Número de Inscrição do Beneficiário Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 7, "07-Agência - Conta Inválida"}, // toRetornoRegistroRecusado
    {c240, 3, 8, "08-Nosso Número Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 9, "09-Nosso Número Duplicado"}, // toRetornoRegistroRecusado
    {c240, 3, 10, "10-Carteira inválida"}, // toRetornoRegistroRecusado
    {c240, 3, 12, "12-Tipo de Documento Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 15, "15-Data de Vencimento inferior a 5 dias uteis para remessa gráfica"}, // toRetornoRegistroRecusado
    {c240, 3, 16, "16-Data de Vencimento Inválida"}, // toRetornoRegistroRecusado
    {c240, 3, 17, "17-Data de Vencimento Anterior à Data de Emissão"}, // toRetornoRegistroRecusado
    {c240, 3, 18, "18-Vencimento fora do Prazo de Operação"}, // toRetornoRegistroRecusado
    {c240, 3, 20, "20-Valor do Título Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 24, "24-Data de Emissão Inválida"}, // toRetornoRegistroRecusado
    {c240, 3, 25, "25-Data de Emissão Posterior à data de Entrega"}, // toRetornoRegistroRecusado
    {c240, 3, 26, "26-Código de juros inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 27, "27–Valor de juros inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 28, "28–Código de Desconto inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 29, "29–Valor de Desconto inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 30, "30-Alteração de Dados Rejeitada"}, // toRetornoRegistroRecusado
    {c240, 3, 33, "33-Valor de Abatimento Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 34, "34-Valor do Abatimento Maior ou Igual ao Valor do título"}, // toRetornoRegistroRecusado
    {c240, 3, 37, "37-Código para Protesto Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 38, "38-Prazo para Protesto Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 39, "39-Pedido de Protesto Não Permitido para o Título"}, // toRetornoRegistroRecusado
    {c240, 3, 40, "40-Título com Ordem de Protesto Emitida"}, // toRetornoRegistroRecusado
    {c240, 3, 41, "41-Pedido de Cancelamento/Sustação para Títulos sem Instrução de Protesto"}, // toRetornoRegistroRecusado
    {c240, 3, 45, "45-Nome Sacado nao informado"}, // toRetornoRegistroRecusado
    {c240, 3, 46, "46-Número de Inscrição do Pagador Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 47, "47-Endereço do Pagador Não Informado"}, // toRetornoRegistroRecusado
    {c240, 3, 48, "48-CEP Inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 52, "52-Unidade Federativa Inválida"}, // toRetornoRegistroRecusado
    {c240, 3, 57, "57–Código de Multa inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 58, "58–Data de Multa inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 59, "59–Valor / percentual de Multa inválido"}, // toRetornoRegistroRecusado
    {c240, 3, 60, "60-Movimento para Título não Cadastrado"}, // toRetornoRegistroRecusado
    {c240, 3, 63, "63-Entrada para Título já cadastrado"}, // toRetornoRegistroRecusado
    {c240, 3, 79, "79–Data de Juros inválida"}, // toRetornoRegistroRecusado
    {c240, 3, 80, "80–Data de Desconto inválida"}, // toRetornoRegistroRecusado
    {c240, 3, 86, "86-Seu Número Inválido"}, // toRetornoRegistroRecusado
    {c400, 30, 1, "01-Código do Banco inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 4, "04-Código de ocorrência não permitido para a carteira"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 5, "05-Código da ocorrência não numérico"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 8, "08-Nosso número inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 15, "15-Característica da cobrança incompatível"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 16, "16-Data de vencimento inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 17, "17-Data de vencimento anterior a data de emissão"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 18, "18-Vencimento fora do prazo de operação"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 24, "24-Data de emissão Inválida"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 29, "29-Valor do desconto maior/igual ao valor do Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 30, "30-Desconto a conceder não confere"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 31, "31-Concessão de desconto já existente ( Desconto anterior )"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 33, "33-Valor do abatimento inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 34, "34-Valor do abatimento maior/igual ao valor do Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 38, "38-Prazo para protesto inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 39, "39-Pedido de protesto não permitido para o Título"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 40, "40-Título com ordem de protesto emitido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 42, "42-Código para baixa/devolução inválido"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 60, "60-Movimento para Título não cadastrado"}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 30, 85, "85-Título com Pagamento Vinculado."}, // toRetornoAlteracaoOutrosDadosRejeitada
    {c400, 10, 0, "00-Baixado comandada"}, // toRetornoBaixadoInstAgencia
    {c400, 9, 0, "00-Ocorrencia aceita"}, // toRetornoBaixadoViaArquivo
    {c400, 9, 10, "10=Baixa comandada pelo cliente"}, // toRetornoBaixadoViaArquivo
    {c400, 27, 4, "04-Codigo de ocorrencia nao permitido para a carteira"}, // toRetornoBaixaRejeitada
    {c400, 27, 7, "07-Agencia\\Conta\\Digito invalidos"}, // toRetornoBaixaRejeitada
    {c400, 27, 8, "08-Nosso numero invalido"}, // toRetornoBaixaRejeitada
    {c400, 27, 10, "10-Carteira invalida"}, // toRetornoBaixaRejeitada
    {c400, 27, 15, "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"}, // toRetornoBaixaRejeitada
    {c400, 27, 40, "40-Titulo com ordem de protesto emitido"}, // toRetornoBaixaRejeitada
    {c400, 27, 60, "60-Movimento para titulo nao cadastrado"}, // toRetornoBaixaRejeitada
    {c400, 27, 77, "70-Transferencia para desconto nao permitido para a carteira"}, // toRetornoBaixaRejeitada
    {c400, 27, 85, "85-Titulo com pagamento vinculado"}, // toRetornoBaixaRejeitada
    {c400, 24, 0, "00-CEP invalido"}, // toRetornoEntradaRejeitadaCEPIrregular
    {c400, 32, 1, "01-Código do Banco inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 2, "02-Código do registro detalhe inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 4, "04-Código de ocorrência não permitido para a carteira"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 5, "05-Código de ocorrência não numérico"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 7, "07-Agência/Conta/dígito inválidos"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 8, "08-Nosso número inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 10, "10-Carteira inválida"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 15, "15-Características da cobrança incompatíveis"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 16, "16-Data de vencimento inválida"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 17, "17-Data de vencimento anterior a data de emissão"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 18, "18-Vencimento fora do prazo de operação"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 20, "20-Valor do título inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 21, "21-Espécie do Título inválida"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 22, "22-Espécie não permitida para a carteira"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 24, "24-Data de emissão inválida"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 28, "28-Código de desconto inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 29, "29-Valor do desconto maior/igual ao valor do Título"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 30, "30-Desconto a conceder não confere"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 31, "31-Concessão de desconto - Já existe desconto anterior"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 33, "33-Valor do abatimento inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 34, "34-Valor do abatimento maior/igual ao valor do Título"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 36, "36-Concessão abatimento - Já existe abatimento anterior"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 38, "38-Prazo para protesto inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 39, "39-Pedido de protesto não permitido para o Título"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 40, "40-Título com ordem de protesto emitido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 41, "41-Pedido cancelamento/sustação para Título sem instrução de protesto"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 42, "42-Código para baixa/devolução inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 45, "45-Nome do Sacado não informado"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 46, "46-Tipo/número de inscrição do Sacado inválidos"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 47, "47-Endereço do Sacado não informado"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 48, "48-CEP Inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 60, "60-Movimento para Título não cadastrado"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 85, "85-Título com pagamento vinculado"}, // toRetornoInstrucaoRejeitada
    {c400, 32, 86, "86-Seu número inválido"}, // toRetornoInstrucaoRejeitada
    {c400, 6, 0, "00-Titulo pago com dinheiro"}, // toRetornoLiquidado
    {c400, 6, 15, "15-Titulo pago com cheque"}, // toRetornoLiquidado
    {c400, 6, 42, "42-Rateio nao efetuado"}, // toRetornoLiquidado
    {c400, 15, 0, "00-Pago com dinheiro"}, // toRetornoLiquidadoEmCartorio
    {c400, 15, 15, "15-Pago com cheque"}, // toRetornoLiquidadoEmCartorio
    {c400, 2, 0, "00-Ocorrencia aceita"}, // toRetornoRegistroConfirmado
    {c400, 3, 2, "02-Codigo do registro detalhe invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 3, "03-Codigo da Ocorrencia Invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 4, "04-Codigo da Ocorrencia nao permitida para a carteira"}, // toRetornoRegistroRecusado
    {c400, 3, 5, "05-Codigo de Ocorrencia nao numerico"}, // toRetornoRegistroRecusado
    {c400, 3, 7, "07-Agencia\\Conta\\Digito invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 8, "08-Nosso numero invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 9, "09-Nosso numero duplicado"}, // toRetornoRegistroRecusado
    {c400, 3, 10, "10-Carteira invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 16, "16-Data de vencimento invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 18, "18-Vencimento fora do prazo de operacao"}, // toRetornoRegistroRecusado
    {c400, 3, 20, "20-Valor do titulo invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 21, "21-Especie do titulo invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 22, "22-Especie nao permitida para a carteira"}, // toRetornoRegistroRecusado
    {c400, 3, 24, "24-Data de emissao invalida"}, // toRetornoRegistroRecusado
    {c400, 3, 38, "38-Prazo para protesto invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 44, "44-Agencia cedente nao prevista"}, // toRetornoRegistroRecusado
    {c400, 3, 45, "45-Nome Sacado nao informado"}, // toRetornoRegistroRecusado
    {c400, 3, 46, "46-Tipo/numero inscricao sacado invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 47, "47-Endereco sacado nao informado"}, // toRetornoRegistroRecusado
    {c400, 3, 48, "48-CEP invalido"}, // toRetornoRegistroRecusado
    {c400, 3, 63, "63-Entrada para titulo ja cadastrado"}, // toRetornoRegistroRecusado
};
// clang-format on

// The branch and the account of the CNAB 400 detail are the numbers of their digits: their
// punctuation and leading zeros do not count. The title's nosso número and digit fill 68-82 as
// they fill 193-203.
TEST(UnicredRS, Remessa400AgenciaContaENossoNumeroNasPosicoes)
{
    // One row of input and the fields it must produce. The inputs carry separators and surplus
    // zeros on purpose, and the expected values are whole fields, so the padding is checked along
    // with the digits.
    struct Caso
    {
        // Branch as a user may type it: "9-87" has to count as the number 987.
        const char* agencia;
        // Account as a user may type it: "12.345" counts as 12345, and "0-0" as zero, which is
        // still written out and not left blank.
        const char* conta;
        // Twelve positions for the account alone, filled with zeros on the left: 12345 becomes
        // 000000012345.
        const char* posicoes8a19;
        // Thirteen positions in three parts: five for the branch, seven for the account and one
        // last digit. In the first row 00123, 0012345 and 6 make 0012300123456.
        const char* posicoes25a37;
    };
    // The second row shows why the zeros must be dropped before padding: the ten characters of
    // "0001234567" fit the seven positions of 25-37 only once they are reduced to 1234567. The
    // final 6 stays the same in all three rows while the account changes, so it does not follow
    // from the account's number.
    for (const Caso& caso : {Caso{"123", "12.345", "000000012345", "0012300123456"},
                             Caso{"0123", "0001234567", "000001234567", "0012312345676"},
                             Caso{"9-87", "0-0", "000000000000", "0098700000006"}}) {
        // A new component for each row keeps the titles of earlier rows out of the file; the line
        // count asserted below depends on that.
        auto b = NovoBoleto(cobUnicredRS, c400);
        // Branch and account belong to the beneficiary, not to the title, and must be in place
        // before Remessa is called, since the detail takes them from the component.
        b->Cedente.SetAgencia(QString::fromLatin1(caso.agencia));
        b->Cedente.SetConta(QString::fromLatin1(caso.conta));
        // The reference is to a title that already belongs to the component, so the wallet set
        // through it reaches the file without the title being added again.
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("4567"));
        t.SetCarteira(QStringLiteral("21"));
        // Splitting the file gives the header at index 0, the only detail at index 1 and the
        // trailer at index 2.
        const QStringList l = LinhasCrLf(Remessa(*b));
        // This has to be an ASSERT because the checks below index l[1]. A failure leaves the whole
        // test, so the remaining rows are not tried; the account in the message tells which row it
        // was.
        ASSERT_EQ(l.size(), 3) << caso.conta;
        // Each entry is the index of the line, then the first and last position, counted from 1
        // and both included: 8 to 19 is twelve characters, 25 to 37 thirteen.
        ConferirCampos(l, {{1, 8, 19, QString::fromLatin1(caso.posicoes8a19)},
                           {1, 25, 37, QString::fromLatin1(caso.posicoes25a37)}});
        // mid counts from 0, so mid(67, 15) is positions 68 to 82 and mid(192, 11) is 193 to 203.
        // The first field is four characters wider, hence the four zeros before the same
        // ten-character number and its digit.
        EXPECT_EQ(l[1].mid(67, 15), QStringLiteral("0000") + l[1].mid(192, 11)) << caso.conta;
        // The comparison above would also hold if both fields were nothing but zeros, so the
        // number must be shown to be there. Only its ten characters are looked at: with the digit
        // included, a digit other than zero would hide an empty number.
        EXPECT_NE(l[1].mid(192, 10), QStringLiteral("0000000000")) << caso.conta;
    }
}

// Both layouts use the same seventeen codes and texts, yet the array spells each layout out, so
// the two are checked separately and one can get its own wording without touching the other's
// rows. In every row the two numbers after the layout are equal.
TEST(UnicredRS, CadaOcorrenciaDosDoisLayouts)
{
    // No count goes along with the array, so a row added to it is taken in without a change here.
    ConferirOcorrencias(cobUnicredRS, kOcorrenciasUnicredRS);
}

// Under c240 only occurrences 2 and 3 have motive rows. Under c400 there are ten with rows: 2, 3,
// 6, 9, 10, 15, 24, 27, 30 and 32. Occurrences such as 12, 13 and 14 are in the occurrence table
// but have no motive here, so this test says nothing about them.
TEST(UnicredRS, CadaTextoDeMotivo)
{
    // The texts are expected literally, with their uneven spelling: "01 - Código", "27–Valor" with
    // a long dash, "10=Baixa", and words with accents in one group and without in another. The
    // doubled backslash in the source stands for a single one in the text. Tidying a text on one
    // side only would make the test fail.
    ConferirMotivos(cobUnicredRS, kMotivosUnicredRS);
}

// The command each kind writes in each layout, and the kind each command code reads back as (the
// same in both layouts).
TEST(UnicredRS, ComandosDeCadaLayout)
{
    // Each row is a kind and its two commands, one for each layout. Several kinds share "01":
    // toRemessaConcederDesconto writes it in both layouts, just as toRemessaRegistrar does, and
    // toRemessaNaoProtestar writes "10" in one and "01" in the other. A command therefore cannot
    // always be turned back into the kind that wrote it, which is why reading has its own list
    // below.
    const tabelas::ComandoDosLayouts linhas[] = {{toRemessaRegistrar, "01", "01"},
                                                 {toRemessaBaixar, "02", "02"},
                                                 {toRemessaConcederAbatimento, "04", "04"},
                                                 {toRemessaCancelarAbatimento, "05", "05"},
                                                 {toRemessaAlterarVencimento, "06", "06"},
                                                 {toRemessaProtestar, "09", "09"},
                                                 {toRemessaCancelarInstrucaoProtestoBaixa, "18", "25"},
                                                 {toRemessaCancelarInstrucaoProtesto, "19", "11"},
                                                 {toRemessaAlterarSeuNumero, "08", "01"},
                                                 {toRemessaAlterarOutrosDados, "31", "01"},
                                                 {toRemessaAlterarControleParticipante, "01", "22"},
                                                 {toRemessaNaoProtestar, "10", "01"},
                                                 {toRemessaAlterarDadosPagador, "01", "23"},
                                                 {toRemessaPedidoDeNegativacao, "45", "01"},
                                                 {toRemessaExcluirNegativacaoEBaixar, "46", "01"},
                                                 {toRemessaExcluirNegativacaoEManterEmCarteira, "47", "01"},
                                                 {toRemessaAlterarNumeroControle, "01", "01"},
                                                 {toRemessaOutrasOcorrencias, "01", "01"},
                                                 {toRemessaConcederDesconto, "01", "01"}};
    // The table of written commands is used in both rounds, with the layout choosing the column,
    // while the list of read codes must hold unchanged in each round.
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        auto b = NovoBoleto(cobUnicredRS, layout);
        // The bank class is reached through the component and held by reference, so b has to live
        // as long as k is used; both end with the round.
        TZEDiBancoClass& k = b->Banco.BancoClass();
        // Goes from kind to command, and needs the layout because seven of the rows... differ
        // between columns.
        tabelas::ConferirComandosEscritos(k, layout, linhas);
        // Goes from code to kind, and is not the reverse of the table above.
        // toRemessaAlterarDadosPagador writes "23" in one layout, but 23 is read as
        // toRemessaTransferenciaCarteira; 7 is read as toRemessaAlterarControleParticipante, which
        // writes "01" or "22". The codes 10 and 99 are read as toRemessaRegistrar, even though 10
        // is what toRemessaNaoProtestar writes in one layout.
        tabelas::ConferirComandosLidos(k, {{1, toRemessaRegistrar},
                                           {2, toRemessaBaixar},
                                           {3, toRemessaProtestoFinsFalimentares},
                                           {4, toRemessaConcederAbatimento},
                                           {5, toRemessaCancelarAbatimento},
                                           {6, toRemessaAlterarVencimento},
                                           {7, toRemessaAlterarControleParticipante},
                                           {8, toRemessaAlterarSeuNumero},
                                           {9, toRemessaProtestar},
                                           {18, toRemessaCancelarInstrucaoProtestoBaixa},
                                           {19, toRemessaCancelarInstrucaoProtesto},
                                           {22, toRemessaTransfCessaoCreditoIDProd10},
                                           {23, toRemessaTransferenciaCarteira},
                                           {24, toRemessaDevTransferenciaCarteira},
                                           {31, toRemessaAlterarOutrosDados},
                                           {68, toRemessaAcertarRateioCredito},
                                           {69, toRemessaCancelarRateioCredito},
                                           {10, toRemessaRegistrar},
                                           {99, toRemessaRegistrar}});
    }
}

} // namespace
