/*
 * Checks the Safra arrangement selected by cobSafraBradesco from two sides: the tables that turn
 * codes into kinds and texts, and the reading of a 400-column return. Each test builds its own
 * object with NovoBoleto, so the tests hand no boleto on to each other and none relies on a return
 * read by another. The table tests question the bank class taken from that object against literal
 * rows. The return tests build their lines in memory, pass them to LerRetornoDasLinhas, and then
 * look either at the BoletoError thrown or at the title and header data left in the object.
 */
#include "support/boleto_teste.h"
#include "support/tabelas_banco.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Banco Safra's titles through bank 237: the code tables as the bank 422 arrangement gives them,
// and the return of another bank refused by its name.
namespace {

using namespace boleto;

// Covers the return table in both directions: a number from the file to its kind, and a kind back
// to its code and text. The two fallbacks are not mirror images. An unlisted number such as 44
// becomes toRetornoOutrasOcorrencias, whereas an unlisted kind such as toRetornoProtestado becomes
// code 02, which belongs to a confirmed entry. A code can therefore not be recovered from the kind
// alone once it has missed the table.
TEST(SafraBradescoTabelas, OcorrenciasDoRetorno)
{
    auto b = NovoBoleto(cobSafraBradesco);
    // k is a reference reached through b->Banco, so b is kept in a local of the test for as long
    // as k is used.
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // A row gives the number, the kind it stands for and the full text, whose prefix is the number
    // padded to two digits, so 2 appears as "02-". The rows are specific to this arrangement and
    // can't be shared with the cobBancoSafra table: code 43 is toRetornoDespesasProtesto here but
    // toRetornoDespesaCartorio there, and codes 17 and 44, which have kinds of their own there,
    // are other occurrences here. The texts differ as well, being mixed case without accents here.
    tabelas::ConferirOcorrencias(
        k, {{2, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
            {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
            {6, toRetornoLiquidado, "06-Liquidacao Normal"},
            {7, toRetornoLiquidadoParcialmente, "07-Liquidacao Parcial"},
            {9, toRetornoBaixaAutomatica, "09-Baixado Automaticamente"},
            {10, toRetornoBaixadoInstAgencia, "10-Baixado Conforme Instrucoes"},
            {11, toRetornoTituloEmSer, "11-Titulos em Ser (Para Arquivo Mensal)"},
            {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
            {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
            {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
            {15, toRetornoLiquidadoEmCartorio, "15-Liquidacao em Cartorio"},
            {16, toRetornoBaixadoFrancoPagamento, "16-Baixado por Entrega Franco de Pagamento"},
            {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmacao de Instrucao de Protesto"},
            {20, toRetornoRecebimentoInstrucaoSustarProtesto,
             "20-Confirmacao de Instrucao de Sustacao de Protesto"},
            {23, toRetornoEncaminhadoACartorio, "23-Titulo Enviado a Cartorio"},
            {40, toRetornoBaixaPorProtesto, "40-Baixa de Titulo Protestado"},
            {41, toRetornoLiquidadoAposBaixaOuNaoRegistro, "41-Liquidacao de Titulo Baixado"},
            {42, toRetornoRetiradoDeCartorio, "42-Titulo Retirado do Cartorio"},
            {43, toRetornoDespesasProtesto, "43-Despesa de Cartorio"}});
    // Codes outside the table are other occurrences, and kinds outside it read as code 02.
    for (int codigo : {1, 4, 17, 44, 99})
        EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), toRetornoOutrasOcorrencias) << codigo;
    // toRetornoProtestado is a kind that no row above uses; the nearest one, code 40, is
    // toRetornoBaixaPorProtesto. It thus exercises the fallback of the reverse lookup and not a
    // row of the table.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoProtestado), QStringLiteral("02"));
    // The description follows the same fallback as the code, so the two stay in step: the kind
    // yields 02 and then the text of row 02. A change to one fallback without the other would give
    // a code and a text that disagree.
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoProtestado), QStringLiteral("02-Entrada Confirmada"));
}

// Covers the remittance commands in both directions, which use different tables of expectations
// because writing and reading are not inverse here. A kind without a command of its own is written
// as 01, the command of toRemessaRegistrar, and some written codes are read back as that kind too.
TEST(SafraBradescoTabelas, ComandosDaRemessa)
{
    auto b = NovoBoleto(cobSafraBradesco);
    // As the commands are asked of the bank class directly, no remittance file has to be generated
    // and no title has to be filled in for this test.
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // The last two rows are the default case: toRemessaSustarProtesto and
    // toRemessaConcederDesconto come out as 01, the same command as a new entry. Adding a command
    // for one of those kinds means changing its row here. Waiving interest is
    // toRemessaDispensarJuros with 11, whereas under cobBancoSafra that kind is written as 01 and
    // 11 belongs to toRemessaNaoCobrarJurosMora.
    tabelas::ConferirComandosEscritos(k, {{toRemessaRegistrar, "01"},
                                          {toRemessaBaixar, "02"},
                                          {toRemessaConcederAbatimento, "04"},
                                          {toRemessaCancelarAbatimento, "05"},
                                          {toRemessaAlterarVencimento, "06"},
                                          {toRemessaAlterarUsoEmpresa, "07"},
                                          {toRemessaAlterarSeuNumero, "08"},
                                          {toRemessaProtestar, "09"},
                                          {toRemessaNaoProtestar, "10"},
                                          {toRemessaDispensarJuros, "11"},
                                          {toRemessaCobrarJurosMora, "16"},
                                          {toRemessaAlterarValorTitulo, "31"},
                                          {toRemessaSustarProtesto, "01"},
                                          {toRemessaConcederDesconto, "01"}});
    // Codes 1, 2 and 4 to 11 return to the kind that wrote them, but 16 and 31 do not.
    // toRemessaCobrarJurosMora is written as 16, and reading 16 gives toRemessaRegistrar;
    // toRemessaAlterarValorTitulo goes the same way through 31. Code that needs the original kind
    // of those two must keep it and not derive it from the command.
    tabelas::ConferirComandosLidos(k, {{1, toRemessaRegistrar},
                                       {2, toRemessaBaixar},
                                       {4, toRemessaConcederAbatimento},
                                       {5, toRemessaCancelarAbatimento},
                                       {6, toRemessaAlterarVencimento},
                                       {7, toRemessaAlterarUsoEmpresa},
                                       {8, toRemessaAlterarSeuNumero},
                                       {9, toRemessaProtestar},
                                       {10, toRemessaNaoProtestar},
                                       {11, toRemessaDispensarJuros},
                                       {16, toRemessaRegistrar},
                                       {31, toRemessaRegistrar}});
}

// One table of motives serves every kind; codes without a text are "Outros Motivos" with three digits.
TEST(SafraBradescoTabelas, MotivosDeQualquerOcorrencia)
{
    auto b = NovoBoleto(cobSafraBradesco);
    // The lookup takes a kind together with a motive number, so the rows below can put the same
    // number under several kinds and compare what comes back.
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Listed motives run from 1 to 99 without a gap, plus 115; 0, 100 and 116 lie just outside and
    // show the fallback. The punctuation tells the two apart: a listed text is "007-CEP...", with
    // no spaces around the hyphen, while the fallback is "100 - Outros Motivos", with spaces.
    // Numbers 7, 28 and 115 are repeated under a paid or written-off title and expect the same
    // text as under a refused entry, which shows that the kind does not select the table. Row 50
    // contains quotation marks and an accented letter, unlike its neighbours.
    tabelas::ConferirMotivos(
        k,
        {{toRetornoRegistroRecusado, 1, "001-Moeda Invalida"},
         {toRetornoRegistroRecusado, 2, "002-Moeda Invalida Para Carteira"},
         {toRetornoRegistroRecusado, 3, "003-Carteira Tres Invalida Para Tipo de Moeda"},
         {toRetornoRegistroRecusado, 4, "004-Tipo de IOF Invalido Para Cobranca de Seguros"},
         {toRetornoRegistroRecusado, 5, "005-Tipo de IOF Invalido Para Valor de IOF (Seguros)"},
         {toRetornoRegistroRecusado, 6, "006-Valor de IOF Invalido (Seguros)"},
         {toRetornoRegistroRecusado, 7, "007-CEP Nao Corresponde UF"},
         {toRetornoRegistroRecusado, 8, "008-Valor Juros ao Dia Maior que 5% do Valor do Titulo"},
         {toRetornoRegistroRecusado, 9, "009-Uso Exclusivo Nao Numerico Para Cobranca Express"},
         {toRetornoRegistroRecusado, 10, "010-Seu Numero - Nao Numerico Para Cheque"},
         {toRetornoRegistroRecusado, 11, "011-Nosso Numero Fora da Faixa"},
         {toRetornoRegistroRecusado, 12, "012-CEP de Cidade Inexistente"},
         {toRetornoRegistroRecusado, 13, "013-CEP Fora de Faixa da Cidade"},
         {toRetornoRegistroRecusado, 14, "014-UF Invalida Para CEP da Cidade"},
         {toRetornoRegistroRecusado, 15, "015-CEP Zerado"},
         {toRetornoRegistroRecusado, 16, "016-CEP Nao Consta na Tabela Safra"},
         {toRetornoRegistroRecusado, 17, "017-CEP Nao Consta na Tabela Banco Correspondente"},
         {toRetornoRegistroRecusado, 18, "018-Dados do Cheque Nao Numerico"},
         {toRetornoRegistroRecusado, 19, "019-Protesto Impraticavel"},
         {toRetornoRegistroRecusado, 20, "020-Primeira Instrucao de Cobranca Invalida"},
         {toRetornoRegistroRecusado, 21, "021-Segunda Instrucao de Cobranca Invalida"},
         {toRetornoRegistroRecusado, 22, "022-Segunda Instr. (10) e Terceira Instr. Invalida"},
         {toRetornoRegistroRecusado, 23, "023-Terceira Instrucao de Cobranca Invalida"},
         {toRetornoRegistroRecusado, 24, "024-Digito Verificador C1 Invalido"},
         {toRetornoRegistroRecusado, 25, "025-Digito Verificador C2 Invalido"},
         {toRetornoRegistroRecusado, 26, "026-Codigo de Operacao/Ocorrencia Invalido"},
         {toRetornoRegistroRecusado, 27, "027-Operacao Invalida Para o Cliente"},
         {toRetornoRegistroRecusado, 28, "028-Nosso Numero Nao Numerico ou Zerado"},
         {toRetornoRegistroRecusado, 29, "029-Nosso Numero Com Digito de Controle Errado"},
         {toRetornoRegistroRecusado, 30, "030-Valor do Abatimento Nao Numerico ou Zerado"},
         {toRetornoRegistroRecusado, 31, "031-Seu Numero em Branco"},
         {toRetornoRegistroRecusado, 32, "032-Codigo da Carteira Invalido"},
         {toRetornoRegistroRecusado, 33, "033-Digito Verificador C3 Invalido"},
         {toRetornoRegistroRecusado, 34, "034-Codigo do Titulo Invalido"},
         {toRetornoRegistroRecusado, 35, "035-Data de Movimento Invalida"},
         {toRetornoRegistroRecusado, 36, "036-Data de Emissao Invalida"},
         {toRetornoRegistroRecusado, 37, "037-Data de Vencimento Invalida"},
         {toRetornoRegistroRecusado, 38, "038-Depositaria Invalida"},
         {toRetornoRegistroRecusado, 39, "039-Depositaria Invalida Para o Cliente"},
         {toRetornoRegistroRecusado, 40, "040-Depositaria Nao Cadastrada no Banco"},
         {toRetornoRegistroRecusado, 41, "041-Codigo de Aceite Invalido"},
         {toRetornoRegistroRecusado, 42, "042-Especie de Titulo Invalido"},
         {toRetornoRegistroRecusado, 43, "043-Instrucao de Cobranca Invalida"},
         {toRetornoRegistroRecusado, 44, "044-Valor do Titulo Nao Numerico ou Zerado"},
         {toRetornoRegistroRecusado, 45, "045-Data de Operacao Invalida"},
         {toRetornoRegistroRecusado, 46, "046-Valor de Juros Nao Numerico ou Zerado"},
         {toRetornoRegistroRecusado, 47, "047-Data Limite Para Desconto Invalida"},
         {toRetornoRegistroRecusado, 48, "048-Valor do Desconto Invalido"},
         {toRetornoRegistroRecusado, 49, "049-Valor IOF Nao Numerico ou Zerado (Seguros)"},
         {toRetornoRegistroRecusado, 50, "050-Abatimento Com Valor Para Operacao \"01\" (Entrada de Título)"},
         {toRetornoRegistroRecusado, 51, "051-Codigo de Inscricao do Sacado Invalido"},
         {toRetornoRegistroRecusado, 52, "052-Codigo de Inscricao / Numero de Inscricao do Sacado Invalido"},
         {toRetornoRegistroRecusado, 53, "053-Numero de Inscricao do Sacado Nao Numerico ou Digito Errado"},
         {toRetornoRegistroRecusado, 54, "054-Nome do Sacado em Branco"},
         {toRetornoRegistroRecusado, 55, "055-Endereco do Sacado em Branco"},
         {toRetornoRegistroRecusado, 56, "056-Cliente Nao Recadastrado"},
         {toRetornoRegistroRecusado, 57,
          "057-Cliente Bloqueado (Quando Operacao de Desconto e Cliente Sem Numero de Bordero Disponivel)"},
         {toRetornoRegistroRecusado, 58, "058-Processo de Cartorio Invalido"},
         {toRetornoRegistroRecusado, 59, "059-Estado do Sacado Invalido"},
         {toRetornoRegistroRecusado, 60, "060-CEP / Endereco Divergem do Correio"},
         {toRetornoRegistroRecusado, 61, "061-Instrucao Agendada Para Agencia"},
         {toRetornoRegistroRecusado, 62, "062-Operacao Invalida Para a Carteira"},
         {toRetornoRegistroRecusado, 63, "063-Carteira Invalida Para Cobranca Direta"},
         {toRetornoRegistroRecusado, 64, "064-Titulo Inexistente (TFC)"},
         {toRetornoRegistroRecusado, 65, "065-Operacao / Titulo Ja Existente"},
         {toRetornoRegistroRecusado, 66, "066-Titulo Ja Existe (TFC)"},
         {toRetornoRegistroRecusado, 67, "067-Data de Vencimento Invalida Para Protesto"},
         {toRetornoRegistroRecusado, 68, "068-CEP do Sacado Nao Consta na Tabela"},
         {toRetornoRegistroRecusado, 69, "069-Praca Nao Atendida Pelo Servico Cartorio"},
         {toRetornoRegistroRecusado, 70, "070-Agencia Invalida"},
         {toRetornoRegistroRecusado, 71, "071-Cliente Nao Cadastrado"},
         {toRetornoRegistroRecusado, 72, "072-Titulo Ja Existe (COB)"},
         {toRetornoRegistroRecusado, 73, "073-Taxa Operacao Nao Numerica ou Zerada (VENDOR)"},
         {toRetornoRegistroRecusado, 74, "074-Titulo Fora de Sequencia"},
         {toRetornoRegistroRecusado, 75, "075-Taxa de Operacao Zerada (VENDOR)"},
         {toRetornoRegistroRecusado, 76, "076-Equalizacao Nao Numerica ou Invalida (VENDOR)"},
         {toRetornoRegistroRecusado, 77, "077-Taxa Negociada Nao Numerica ou Zerada (VENDOR)"},
         {toRetornoRegistroRecusado, 78, "078-Titulo Inexistente (COB)"},
         {toRetornoRegistroRecusado, 79, "079-Operacao Nao Concluida"},
         {toRetornoRegistroRecusado, 80, "080-Titulo Ja Baixado"},
         {toRetornoRegistroRecusado, 81, "081-Titulo Nao Descontado"},
         {toRetornoRegistroRecusado, 82, "082-Intervalo Entre Data de Operacao e Data Vcto Menor Que Um Dia"},
         {toRetornoRegistroRecusado, 83, "083-Prorrogacao / Alteracao de Vencimento Invalida"},
         {toRetornoRegistroRecusado, 84, "084-Movimento Igual ao Cadastro de Existencia do Cob"},
         {toRetornoRegistroRecusado, 85,
          "085-Codigo Operacao Com PCB Invalido (Operacao Invalida Para Carteira)"},
         {toRetornoRegistroRecusado, 86, "086-Abatimento Maior Que Valor do Titulo"},
         {toRetornoRegistroRecusado, 87, "087-Alteracao de Cartorio Invalida"},
         {toRetornoRegistroRecusado, 88,
          "088-Titulo Recusado Como Garantia (Sacado / Novo / Exclusivo Alcada Comite)"},
         {toRetornoRegistroRecusado, 89, "089-Alteracao de Data de Protesto Invalida"},
         {toRetornoRegistroRecusado, 90, "090-Modalidade de Vendor Invalido"},
         {toRetornoRegistroRecusado, 91, "091-PCB Cto Invalida"},
         {toRetornoRegistroRecusado, 92, "092-Data de Operacao Cto Invalida"},
         {toRetornoRegistroRecusado, 93, "093-Baixa de Titulo de Outra Agencia"},
         {toRetornoRegistroRecusado, 94, "094-Entrada Titulo Cobranca Direta Invalida"},
         {toRetornoRegistroRecusado, 95, "095-Baixa Titulo Cobranca Direta Invalida"},
         {toRetornoRegistroRecusado, 96, "096-Valor do Titulo Invalido"},
         {toRetornoRegistroRecusado, 97, "097-Moeda Invalida Para Banco Correspondente"},
         {toRetornoRegistroRecusado, 98, "098-PCB do TFC Divergem da PCB do COB"},
         {toRetornoRegistroRecusado, 99, "099-Inclusao de Terceira Moeda Invalida"},
         {toRetornoRegistroRecusado, 115,
          "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
         {toRetornoLiquidado, 28, "028-Nosso Numero Nao Numerico ou Zerado"},
         {toRetornoBaixaAutomatica, 115,
          "115-Especie Doc Invalido Para Modal/Ramo de Atividade (Reservador Cto)"},
         {toRetornoRegistroRecusado, 100, "100 - Outros Motivos"},
         {toRetornoRegistroRecusado, 0, "000 - Outros Motivos"},
         {toRetornoLiquidado, 7, "007-CEP Nao Corresponde UF"},
         {toRetornoLiquidado, 116, "116 - Outros Motivos"}});
}

// A return of another bank is refused with the file's name and the bank's.
TEST(SafraBradescoTabelas, RetornoDeOutroBancoRecusado)
{
    auto b = NovoBoleto(cobSafraBradesco);
    // The name has to be set before the reading, because the error message asserted below begins
    // with it. The lines come from memory, so no file called RET.TXT needs to exist.
    b->NomeArqRetorno = QStringLiteral("RET.TXT");
    // The header starts with the same text as the one accepted in RetornoCampoACampo; what marks
    // it as foreign is 237 at columns 77 to 79, where the accepted one has 422. So even though
    // these titles go through bank 237, the return must name 422. The second line is the closing
    // record, and there is no detail between them.
    const QStringList linhas = {
        Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("237")}}),
        Linha(400, {{1, QStringLiteral("9")}})};
    // An exception is the expected outcome, and the try block is used instead of EXPECT_THROW so
    // that the message can be examined too. Only BoletoError is caught here; an exception of
    // another type leaves the test body and is reported by GoogleTest as a failure.
    try {
        LerRetornoDasLinhas(*b, linhas);
        // Reached only if the reading returns normally. Without this line the test would pass when
        // nothing was thrown, since the only other check sits in the catch block.
        ADD_FAILURE() << "lido";
    } catch (const BoletoError& e) {
        // The bank is named as Banco Safra in the message, not as the correspondent, although the
        // object was created with cobSafraBradesco.
        EXPECT_EQ(e.Mensagem(), QStringLiteral("RET.TXT não é um arquivo de retorno do Banco Safra"));
    }
}

// Every field of a detail lands in its title; the correspondent's return carries no document kind.
TEST(SafraBradescoTabelas, RetornoCampoACampo)
{
    auto b = NovoBoleto(cobSafraBradesco);
    // Set before the lines are read, since the last two checks expect Cedente to hold the company
    // name and code that come from the header of the return.
    b->LeCedenteRetorno = true;
    // Each pair is a start column, counted from 1, and the text placed there, so one pair may span
    // several fields. In the detail, the text at 109 holds the occurrence 06 at 109 to 110, the
    // date 070325 at 111 to 116 and the document number at 117 to 126. Amounts are 13 digits in
    // cents: the one at 176 ends at 188 and the next starts at 189. The small amounts all differ,
    // so two columns swapped in the reader would fail a check.
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                            {27, QStringLiteral("0123 0012345600")},
                                            {47, QStringLiteral("EMPRESA DO RETORNO")},
                                            {77, QStringLiteral("422")},
                                            {95, QStringLiteral("070325")},
                                            {392, QStringLiteral("009")}}),
                                Linha(400, {{1, QStringLiteral("10211222333000181")},
                                            {38, QStringLiteral("SEU-NUMERO-1")},
                                            {63, QStringLiteral("000000152")},
                                            {105, QStringLiteral("000")},
                                            {108, QStringLiteral("2")},
                                            {109, QStringLiteral("06070325DOC-000001")},
                                            {147, QStringLiteral("310325")},
                                            {153, QStringLiteral("0000000010000")},
                                            {174, QStringLiteral("NP")},
                                            {176, QStringLiteral("0000000000012")},
                                            {189, QStringLiteral("0000000000034")},
                                            {215, QStringLiteral("0000000000005")},
                                            {228, QStringLiteral("0000000000006")},
                                            {241, QStringLiteral("0000000000007")},
                                            {254, QStringLiteral("0000000010080")},
                                            {267, QStringLiteral("0000000000080")},
                                            {280, QStringLiteral("0000000000009")},
                                            {296, QStringLiteral("080325")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    LerRetornoDasLinhas(*b, linhas);
    // ASSERT and not EXPECT, because the next line indexes the list: with no title read, going on
    // would access an element that does not exist. It also shows that the header and the closing
    // record create no title of their own.
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEU-NUMERO-1"));
    // The nine digits from column 63 are kept as text, leading zeros included, so 000000152 does
    // not shrink to 152.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("000000152"));
    // The file has the single digit 2 at column 108, and the title holds it padded to two digits.
    EXPECT_EQ(t.Carteira(), QStringLiteral("02"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // The detail has 000 at column 105 and ends with an empty list, although the motive table
    // itself would answer 0 with a text of its own.
    EXPECT_TRUE(t.MotivoRejeicaoComando.isEmpty());
    // Dates are day, month and two-digit year: 070325 at column 111 becomes 7 March 2025.
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 7));
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("DOC-000001"));
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    // 0000000010000 is read as 10000 cents, that is 100.00. The amount received, 0000000010080, is
    // 100.80.
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(10000));
    // NP stands at column 174 of the detail and must not be copied into the title.
    EXPECT_NE(t.EspecieDoc, QStringLiteral("NP"));
    EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(12));
    EXPECT_EQ(t.ValorOutrasDespesas, Decimal::deCentavos(34));
    EXPECT_EQ(t.ValorIOF, Decimal::deCentavos(5));
    EXPECT_EQ(t.ValorAbatimento, Decimal::deCentavos(6));
    EXPECT_EQ(t.ValorDesconto, Decimal::deCentavos(7));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(10080));
    EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(80));
    EXPECT_EQ(t.ValorOutrosCreditos, Decimal::deCentavos(9));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 8));
    // Taken from 009 at column 392 of the header, as a number and therefore without its zeros. The
    // date checked next is also the header's own, from column 95, and merely coincides with the
    // occurrence date of the detail.
    EXPECT_EQ(b->NumeroArquivo, 9);
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("EMPRESA DO RETORNO"));
    // The header has 15 characters from column 27, "0123 0012345600", and the code keeps the first
    // 14, columns 27 to 40. The inner space stays and the final 0 is dropped.
    EXPECT_EQ(b->Cedente.CodigoCedente, QStringLiteral("0123 001234560"));
}

} // namespace
