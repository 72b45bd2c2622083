/*
 * Checks the class behind cobBancoob in two ways: direct lookups in its code tables against
 * literal rows, and whole return files built line by line and then read into a boleto. The lookups
 * run in both directions, number to kind and kind to number, with the description hanging on the
 * second. In the file tests, Linha places text at 1-based columns, a reader helper consumes the
 * lines, and the titles, beneficiary or refusal left behind are compared. Flags and version have
 * to be set before the reading, because they change what it accepts and how it cuts the fields.
 * Reading fills the boleto, so every file case starts from a fresh one.
 */
#include "support/boleto_teste.h"
#include "support/tabelas_banco.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>
#include <utility>

// Sicoob (bank 756): the code tables row by row as the bank's layouts give them. The kind a code
// reads into and the code a kind gives back are two tables here, not inverses.
namespace {

using namespace boleto;

// Number-to-kind direction. Several numbers may land on one kind: 3 and 99 both mean
// toRetornoRegistroRecusado, 19 and 21 both toRetornoRecebimentoInstrucaoProtestar, and 40, 42 and
// 43 all toRetornoAlteracaoInstrucao. The closing rows 1, 16, 22 and 96 hold the numbers that end
// in toRetornoOutrasOcorrencias.
TEST(SicoobTabelas, CodigosDeOcorrenciaLidos)
{
    // The bank class is reached through b and held below only by reference, so b has to stay alive
    // for as long as k is used.
    auto b = NovoBoleto(cobBancoob);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // A row here says nothing about the way back. Number 20 reads as
    // toRetornoRecebimentoInstrucaoSustarProtesto, while the next test expects that kind to give
    // "02" and expects "20" from toRetornoDebitoEmConta. A change to one direction must not be
    // copied blindly to the other.
    const std::pair<int, TZEDiTipoOcorrencia> linhas[] = {
        {2, toRetornoRegistroConfirmado},
        {3, toRetornoRegistroRecusado},
        {99, toRetornoRegistroRecusado},
        {4, toRetornoTransferenciaCarteiraEntrada},
        {5, toRetornoTransferenciaCarteiraBaixa},
        {6, toRetornoLiquidado},
        {7, toRetornoRecebimentoInstrucaoConcederDesconto},
        {8, toRetornoRecebimentoInstrucaoCancelarDesconto},
        {9, toRetornoBaixaSimples},
        {10, toRetornoBaixaSolicitada},
        {11, toRetornoTituloEmSer},
        {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado},
        {14, toRetornoVencimentoAlterado},
        {15, toRetornoLiquidadoEmCartorio},
        {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {19, toRetornoRecebimentoInstrucaoProtestar},
        {21, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto},
        {23, toRetornoEncaminhadoACartorio},
        {24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {25, toRetornoBaixaPorProtesto},
        {26, toRetornoInstrucaoRejeitada},
        {27, toRetornoDadosAlterados},
        {28, toRetornoDebitoTarifas},
        {30, toRetornoAlteracaoDadosRejeitados},
        {40, toRetornoAlteracaoInstrucao},
        {42, toRetornoAlteracaoInstrucao},
        {43, toRetornoAlteracaoInstrucao},
        {48, toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca},
        {51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
        {52, toRetornoTarifaMensalBaixasCarteira},
        {53, toRetornoTarifaMensalBaixasBancosCorrespCarteira},
        {98, toRetornoProtestado},
        {1, toRetornoOutrasOcorrencias},
        {16, toRetornoOutrasOcorrencias},
        {22, toRetornoOutrasOcorrencias},
        {96, toRetornoOutrasOcorrencias}};
    // EXPECT lets the loop go on after a mismatch, so one run reports all the wrong rows, and the
    // streamed number tells which row each failure belongs to.
    for (const auto& [codigo, tipo] : linhas)
        EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), tipo) << codigo;
}

// Kind-to-number direction, then the descriptions. The second half reuses the first table to find
// which kind to ask for, so a new description row also needs its kind listed in codigos.
TEST(SicoobTabelas, CodigosDosTiposEDescricoes)
{
    auto b = NovoBoleto(cobBancoob);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Kinds are unique here but numbers are not: "02" comes from toRetornoRegistroConfirmado and
    // from the last two rows as well. So 7, which reads as
    // toRetornoRecebimentoInstrucaoConcederDesconto, goes back out as "02", and "07" belongs to
    // toRetornoBaixaTransferenciaParaDesconto.
    const std::pair<TZEDiTipoOcorrencia, const char*> codigos[] = {
        {toRetornoRegistroRecusado, "03"},
        {toRetornoTransferenciaCarteiraEntrada, "04"},
        {toRetornoTransferenciaCarteiraBaixa, "05"},
        {toRetornoLiquidado, "06"},
        {toRetornoBaixaTransferenciaParaDesconto, "07"},
        {toRetornoBaixaSimples, "09"},
        {toRetornoBaixaSolicitada, "10"},
        {toRetornoTituloEmSer, "11"},
        {toRetornoAbatimentoConcedido, "12"},
        {toRetornoAbatimentoCancelado, "13"},
        {toRetornoVencimentoAlterado, "14"},
        {toRetornoLiquidadoEmCartorio, "15"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "17"},
        {toRetornoRecebimentoInstrucaoProtestar, "19"},
        {toRetornoDebitoEmConta, "20"},
        {toRetornoNomeSacadoAlterado, "21"},
        {toRetornoEnderecoSacadoAlterado, "22"},
        {toRetornoEncaminhadoACartorio, "23"},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24"},
        {toRetornoBaixaPorProtesto, "25"},
        {toRetornoInstrucaoRejeitada, "26"},
        {toRetornoDadosAlterados, "27"},
        {toRetornoDebitoTarifas, "28"},
        {toRetornoAlteracaoDadosRejeitados, "30"},
        {toRetornoConfInstrucaoTransferenciaCarteiraModalidadeCobranca, "48"},
        {toRetornoDespesasProtesto, "96"},
        {toRetornoDespesasSustacaoProtesto, "97"},
        {toRetornoDebitoCustasAntecipadas, "98"},
        {toRetornoRegistroConfirmado, "02"},
        {toRetornoRecebimentoInstrucaoConcederDesconto, "02"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, "02"}};
    // The expected codes are compared as text, so the leading zero counts: "2" in place of "02"
    // would fail.
    for (const auto& [tipo, codigo] : codigos)
        EXPECT_EQ(k.TipoOcorrenciaToCod(tipo), QString::fromLatin1(codigo)) << tipo;
    // The description is the text of the kind's code; codes 07 and 17 have none.
    const std::pair<int, const char*> textos[] = {
        {2, "02-CONFIRMAÇÃO ENTRADA TÍTULO"},
        {3, "03-COMANDO RECUSADO"},
        {4, "04-TRANSFERENCIA DE CARTEIRA - ENTRADA"},
        {5, "05-LIQUIDAÇÃO SEM REGISTRO"},
        {6, "06-LIQUIDAÇÃO NORMAL"},
        {9, "09-BAIXA DE TÍTULO"},
        {10, "10-BAIXA SOLICITADA"},
        {11, "11-TÍTULOS EM SER"},
        {12, "12-ABATIMENTO CONCEDIDO"},
        {13, "13-ABATIMENTO CANCELADO"},
        {14, "14-ALTERAÇÃO DE VENCIMENTO"},
        {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
        {19, "19-CONFIRMAÇÃO INSTRUÇÃO PROTESTO"},
        {20, "20-DÉBITO EM CONTA"},
        {21, "21-ALTERAÇÃO DE NOME DO SACADO"},
        {22, "22-ALTERAÇÃO DE ENDEREÇO SACADO"},
        {23, "23-ENCAMINHADO A PROTESTO"},
        {24, "24-SUSTAR PROTESTO"},
        {25, "25-BAIXADO E PROTESTADO"},
        {26, "26-INSTRUÇÃO REJEITADA"},
        {27, "27-CONFIRMAÇÃO ALTERAÇÃO DADOS"},
        {28, "28-DÉBITO DE TARIFAS/CUSTAS"},
        {30, "30-ALTERAÇÃO DADOS REJEITADA"},
        {48, "48-CONFIRMAÇÃO INSTR. TRANSFERENCIA DE CARTEIRA"},
        {96, "96-DESPESAS DE PROTESTO"},
        {97, "97-DESPESAS DE SUSTAÇÃO DE PROTESTO"},
        {98, "98-DESPESAS DE CUSTAS ANTECIPADAS"},
    };
    // The description call takes a kind, not a number, so each row first searches codigos for a
    // kind whose code has that value: "06" converts to 6 and matches toRetornoLiquidado. The two
    // extra kinds that also give "02" are skipped, which leaves row 2 to
    // toRetornoRegistroConfirmado alone.
    for (const auto& [codigo, texto] : textos) {
        // Guards against a row that tests nothing. If no kind carried the number, the inner loop
        // would compare nothing and the row would pass silently without this flag.
        bool achou = false;
        for (const auto& [tipo, c] : codigos)
            if (QString::fromLatin1(c).toInt() == codigo &&
                tipo != toRetornoRecebimentoInstrucaoConcederDesconto &&
                tipo != toRetornoRecebimentoInstrucaoSustarProtesto) {
                // These literals hold accented letters, which take more than one byte in UTF-8, so
                // fromUtf8 is needed here where fromLatin1 is enough for the plain digits of the
                // codes.
                EXPECT_EQ(k.TipoOcorrenciaToDescricao(tipo), QString::fromUtf8(texto)) << codigo;
                achou = true;
            }
        EXPECT_TRUE(achou) << codigo;
    }
    // QString compares a null string equal to an empty one, so these two lines accept either form
    // of "no text".
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoBaixaTransferenciaParaDesconto), QString());
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoLiquidadoAposBaixaOuNaoRegistro), QString());
    // The text follows the code and not the kind: this kind gives "02", so it gets the entry
    // confirmation text although its name speaks of a discount.
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoConcederDesconto),
              QStringLiteral("02-CONFIRMAÇÃO ENTRADA TÍTULO"));
}

// Three groups of kinds share a motive table each; a code without text is "Outros Motivos" inside a
// group and empty outside.
TEST(SicoobTabelas, MotivosPorGrupo)
{
    // One bank class serves all the lookups below; the result depends on the pair of kind and
    // number passed in, so the same number is asked again under different kinds.
    auto b = NovoBoleto(cobBancoob);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Texts of the first group. Number 0 is a row of its own whose text is the bare "Outros
    // Motivos", unlike the fallback checked further down, which puts the number in front.
    const std::pair<int, const char*> rejeicoes[] = {
        {0, "Outros Motivos"},
        {1, "Código do Banco Inválido"},
        {3, "Código do Segmento Inválido"},
        {7, "Agência/Conta/DV Inválido"},
        {8, "Nosso Número Inválido"},
        {9, "Nosso Número Duplicado"},
        {10, "Carteira Inválida"},
        {16, "Data de Vencimento Inválida"},
        {20, "Valor do Título Inválido"},
        {37, "ódigo para Protesto Inválido"},
        {45, "Nome do Pagador Não Informado"},
        {48, "CEP Inválido"},
        {60, "Movimento para Título Não Cadastrado"},
        {63, "Entrada para Título já Cadastrado"},
        {86, "Seu Número Inválido"},
        {89, "e-mail/SMS devolvido - endereço de e-mail ou número do celular incorreto ‘90’= e-mail "
             "devolvido - caixa postal cheia"},
        {97,
         "Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo 28.3.p)"},
        {104, "Pagador DDA"},
        {105, "Registro Rejeitado – Título já Liquidado"},
        {109, "Não autoriza pagamento parcial"},
        {201, "Autoriza recebimento parcial"},
        {202, "Valor Nominal do Título Conflitante"},
        {203, "Tipo de Pagamento Inválido"},
        {204, "Valor Máximo/Percentual Inválido"},
        {205, "Valor Mínimo/Percentual Inválido"},
    };
    // The whole table is repeated for each of the four kinds, so moving one of them to another
    // group fails on its first row: number 1 would no longer give "Código do Banco Inválido".
    for (TZEDiTipoOcorrencia tipo : {toRetornoAlteracaoDadosRejeitados, toRetornoInstrucaoRejeitada,
                                     toRetornoRegistroConfirmado, toRetornoRegistroRecusado}) {
        for (const auto& [codigo, texto] : rejeicoes)
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, codigo), QString::fromUtf8(texto))
                << tipo << " " << codigo;
        // Number 90 has no text in this group, so the fallback answers with the number, a dash and
        // the general text.
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, 90), QStringLiteral("90 - Outros Motivos")) << tipo;
        // A looser check than the rows above: it only demands that these numbers do not fall back
        // to the general text. Their exact wording is not compared here.
        for (int codigo : {2, 50, 99, 101, 108})
            EXPECT_FALSE(k.CodMotivoRejeicaoToDescricao(tipo, codigo).contains(QStringLiteral("Outros")))
                << tipo << " " << codigo;
    }
    // The second group reuses the low numbers with other meanings: 1 was "Código do Banco
    // Inválido" for a rejection and is "Por Saldo" here, so a number means nothing without its
    // kind.
    const std::pair<int, const char*> liquidacoes[] = {
        {1, "Por Saldo"},
        {2, "Por Conta"},
        {3, "Liquidação no Guichê de Caixa em Dinheiro"},
        {4, "Compensação Eletrônica"},
        {5, "Compensação Convencional"},
        {6, "Por Meio Eletrônico"},
        {7, "Após Feriado Local"},
        {8, "Em Cartório"},
        {9, "Comandada Banco"},
        {10, "Comandada Cliente Arquivo"},
        {11, "Comandada Cliente On-line"},
        {12, "Decurso Prazo - Cliente"},
        {13, "Decurso Prazo - Banco"},
        {14, "Protestado"},
        {15, "Título Excluído"},
        {30, "Liquidação no Guichê de Caixa em Cheque"},
        {31, "Liquidação em banco correspondente"},
        {32, "Liquidação Terminal de Auto-Atendimento"},
        {33, "Liquidação na Internet (Home banking)"},
        {34, "Liquidado Office Banking"},
        {35, "Liquidado Correspondente em Dinheiro"},
        {36, "Liquidado Correspondente em Cheque"},
        {37, "Liquidado por meio de Central de Atendimento (Telefone)"},
    };
    // toRetornoTransferenciaCarteira belongs to this group too, though it appears in neither of
    // the occurrence tables above.
    for (TZEDiTipoOcorrencia tipo :
         {toRetornoBaixaPorProtesto, toRetornoBaixaSimples, toRetornoLiquidado,
          toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoTransferenciaCarteira}) {
        for (const auto& [codigo, texto] : liquidacoes)
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, codigo), QString::fromUtf8(texto))
                << tipo << " " << codigo;
        // The numbers jump from 15 to 30, and 16 is the first one in that gap, so it must reach
        // the numbered fallback.
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(tipo, 16), QStringLiteral("16 - Outros Motivos")) << tipo;
    }
    // The third group numbers its texts from 1 to 20 without a gap and is asked through a single
    // kind, toRetornoDebitoTarifas.
    const std::pair<int, const char*> tarifas[] = {
        {1, "Tarifa de Extrato de Posição"},
        {2, "Tarifa de Manutenção de Título Vencido"},
        {3, "Tarifa de Sustação"},
        {4, "Tarifa de Protesto"},
        {5, "Tarifa de Outras Instruções"},
        {6, "Tarifa de Outras Ocorrências"},
        {7, "Tarifa de Envio de Duplicata ao Pagador"},
        {8, "Custas de Protesto"},
        {9, "Custas de Sustação de Protesto"},
        {10, "Custas de Cartório Distribuidor"},
        {11, "Custas de Edital"},
        {12, "Tarifa Sobre Devolução de Título Vencido"},
        {13, "Tarifa Sobre Registro Cobrada na Baixa/Liquidação"},
        {14, "Tarifa Sobre Reapresentação Automática"},
        {15, "Tarifa Sobre Rateio de Crédito"},
        {16, "Tarifa Sobre Informações Via Fax"},
        {17, "Tarifa Sobre Prorrogação de Vencimento"},
        {18, "Tarifa Sobre Alteração de Abatimento/Desconto"},
        {19, "Tarifa Sobre Arquivo mensal (Em Ser)"},
        {20, "Tarifa Sobre Emissão de Boleto de Pagamento Pré-Emitido pelo Banco"},
    };
    for (const auto& [codigo, texto] : tarifas)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, codigo), QString::fromUtf8(texto))
            << codigo;
    // 21 is the first number past the end of the table, the boundary where the fallback starts.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 21),
              QStringLiteral("21 - Outros Motivos"));
    // Number 1 has a text in all three groups and 90 in none, yet both give an empty string here.
    // The kind is what decides: outside the groups neither a text nor the numbered fallback may
    // appear.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 1), QString());
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoVencimentoAlterado, 90), QString());
}

// Remittance commands. What is written depends on the layout, so c400 and c240 have a table each;
// what is read is held to one table for both.
TEST(SicoobTabelas, ComandosDeCadaLayout)
{
    // The layout is chosen when the boleto is built, and the bank class taken from it then answers
    // for that layout, which is why two boletos are needed here.
    auto b400 = NovoBoleto(cobBancoob, c400);
    // Different kinds may share a code on the way out: "31" serves three kinds in this table.
    // toRemessaRegistrar and toRemessaConcederDesconto both write "01", so the discount has no
    // code of its own in this layout.
    tabelas::ConferirComandosEscritos(b400->Banco.BancoClass(),
                                      {{toRemessaBaixar, "02"},
                                       {toRemessaConcederAbatimento, "04"},
                                       {toRemessaCancelarAbatimento, "05"},
                                       {toRemessaAlterarVencimento, "06"},
                                       {toRemessaAlterarSeuNumero, "08"},
                                       {toRemessaProtestar, "09"},
                                       {toRemessaSustarProtestoEBaixar, "10"},
                                       {toRemessaDispensarJuros, "11"},
                                       {toRemessaAlterarDadosPagador, "12"},
                                       {toRemessaAlterarOutrosDados, "31"},
                                       {toRemessaAlterarDadosSacadorAvalista, "31"},
                                       {toRemessaBaixaPorPagtoDiretoCedente, "34"},
                                       {toRemessaRegistrar, "01"},
                                       {toRemessaConcederDesconto, "01"},
                                       // The kinds these codes once read as still write them.
                                       {toRemessaOutrasOcorrencias, "31"},
                                       {toRemessaAlterarNumeroControle, "08"},
                                       {toRemessaCancelarInstrucaoProtestoBaixa, "10"}});
    auto b240 = NovoBoleto(cobBancoob, c240);
    // The same kind can change code with the layout: toRemessaAlterarDadosPagador is "12" in c400
    // and "23" here, and toRemessaDispensarJuros moves from "11" to "13". The old numbers are
    // taken by other kinds, so a c400 row cannot be carried over unchecked.
    tabelas::ConferirComandosEscritos(b240->Banco.BancoClass(),
                                      {{toRemessaBaixar, "02"},
                                       {toRemessaConcederAbatimento, "04"},
                                       {toRemessaCancelarAbatimento, "05"},
                                       {toRemessaAlterarVencimento, "06"},
                                       {toRemessaConcederDesconto, "07"},
                                       {toRemessaCancelarDesconto, "08"},
                                       {toRemessaProtestar, "09"},
                                       {toRemessaSustarProtestoEBaixar, "10"},
                                       {toRemessaSustarProtestoEManterEmCarteira, "11"},
                                       {toRemessaAlterarJurosEMora, "12"},
                                       {toRemessaDispensarJuros, "13"},
                                       {toRemessaAlterarValorPercentualMulta, "14"},
                                       {toRemessaDispensarCobrancaDeMulta, "15"},
                                       {toRemessaAlterarPrazoLimiteDeRecebimento, "19"},
                                       {toRemessaDispensarPrazoLimiteDeRecebimento, "20"},
                                       {toRemessaAlterarDadosPagador, "23"},
                                       {toRemessaAlterarOutrosDados, "31"},
                                       {toRemessaAlterarDadosSacadorAvalista, "31"},
                                       {toRemessaRegistrar, "01"},
                                       {toRemessaAlterarNumeroControle, "01"},
                                       {toRemessaOutrasOcorrencias, "31"},
                                       {toRemessaCancelarInstrucaoProtestoBaixa, "10"},
                                       {toRemessaCancelarInstrucaoProtesto, "11"},
                                       {toRemessaAlterarDadosPagador, "23"}});
    // The shared read table follows the c400 numbers. In c240, 8 still reads as
    // toRemessaAlterarSeuNumero although that layout writes "08" for toRemessaCancelarDesconto,
    // and 7 and 23 come back as toRemessaRegistrar. The loop borrows raw pointers; b400 and b240
    // keep ownership.
    for (auto* b : {b400.get(), b240.get()})
        tabelas::ConferirComandosLidos(b->Banco.BancoClass(), {{2, toRemessaBaixar},
                                                               {4, toRemessaConcederAbatimento},
                                                               {5, toRemessaCancelarAbatimento},
                                                               {6, toRemessaAlterarVencimento},
                                                               {8, toRemessaAlterarSeuNumero},
                                                               {9, toRemessaProtestar},
                                                               {10, toRemessaSustarProtestoEBaixar},
                                                               {11, toRemessaDispensarJuros},
                                                               {12, toRemessaAlterarDadosPagador},
                                                               {31, toRemessaAlterarOutrosDados},
                                                               {34, toRemessaBaixaPorPagtoDiretoCedente},
                                                               {1, toRemessaRegistrar},
                                                               {7, toRemessaRegistrar},
                                                               {23, toRemessaRegistrar}});
}

// The return's nosso número takes eight places with the whole number asked for or version 810,
// seven otherwise; the bank's version is the same after the reading.
TEST(SicoobTabelas, NossoNumeroDoRetornoPorVersao)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        int versao;
        bool completo;
        const char* esperado;
    };
    // The file always carries 12345678 and only the cut varies. Version 81 keeps the first seven
    // digits, 1234567, and drops the 8; asking for the whole number or using version 810 keeps all
    // eight. Both layouts must agree on the three combinations.
    const Caso casos[] = {{c400, 81, false, "1234567"},   {c400, 81, true, "12345678"},
                          {c400, 810, false, "12345678"}, {c240, 81, false, "1234567"},
                          {c240, 81, true, "12345678"},   {c240, 810, false, "12345678"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.layout == c400 ? 400 : 240)
                         .arg(c.versao)
                         .arg(c.completo)
                         .toStdString());
        auto b = NovoBoleto(cobBancoob, c.layout);
        // The lines below carry no branch or account, so the beneficiary check has to be out of
        // the way; taking the beneficiary from the file does that.
        b->LeCedenteRetorno = true;
        b->LerNossoNumeroCompleto = c.completo;
        TZEDiBancoClass& k = b->Banco.BancoClass();
        // Must come before the reading, since the version helps to choose the width of the field.
        k.LayoutVersaoArquivo = c.versao;
        // The number sits at columns 67 to 74 of the c400 detail and at 40 to 47 of the c240 T
        // segment. The c240 file also needs its U segment and the header and trailer records of
        // file and batch, told apart by the digit at column 8.
        const QStringList linhas = c.layout == c400
                                       ? QStringList{Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                                                 {77, QStringLiteral("756")}}),
                                                     Linha(400, {{1, QStringLiteral("102")},
                                                                 {67, QStringLiteral("12345678")},
                                                                 {107, QStringLiteral("01")},
                                                                 {109, QStringLiteral("06")}}),
                                                     Linha(400, {{1, QStringLiteral("9")}})}
                                       : QStringList{Linha(240, {{1, QStringLiteral("75600000")}}),
                                                     Linha(240, {{1, QStringLiteral("75600011")}}),
                                                     Linha(240, {{1, QStringLiteral("7560001300001T 06")},
                                                                 {40, QStringLiteral("12345678")},
                                                                 {58, QStringLiteral("1")}}),
                                                     Linha(240, {{1, QStringLiteral("7560001300002U 06")}}),
                                                     Linha(240, {{1, QStringLiteral("75600015")}}),
                                                     Linha(240, {{1, QStringLiteral("75699999")}})};
        LerRetornoDasLinhas(*b, linhas);
        // ASSERT and not EXPECT, because the next line indexes the first title and would go out of
        // bounds on an empty list.
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QString::fromLatin1(c.esperado));
        // Catches a reading that adjusts the version for its own use and leaves it changed, which
        // would alter later calls on the same bank class.
        EXPECT_EQ(k.LayoutVersaoArquivo, c.versao);
    }
}

// A CNAB 400 return is the beneficiary's when the branch and account of its first detail are its
// own (the account's last eight digits, as the remittance writes them); another account's file is
// refused before any title is read, unless the file is to give the beneficiary its data.
TEST(SicoobTabelas, Retorno400DeOutraContaRecusado)
{
    // A null conta stands for the beneficiary's own account, worked out in the loop; lido tells
    // whether the file is to be accepted.
    struct Caso
    {
        const char* agencia;
        const char* conta;
        bool leCedente;
        bool lido;
    };
    // One difference is enough to refuse: the second row changes only the account, the third only
    // the branch. The last changes both and is still accepted, because leCedente turns the
    // comparison off.
    const Caso casos[] = {{"0123", nullptr, false, true},
                          {"0123", "99999999", false, false},
                          {"0456", nullptr, false, false},
                          {"0456", "99999999", true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(c.agencia, c.conta ? c.conta : "conta do cedente")
                         .arg(c.leCedente)
                         .toStdString());
        auto b = NovoBoleto(cobBancoob, c400);
        // Pins the branch that the "0123" rows must match, so the result does not hang on the
        // helper's default.
        b->Cedente.SetAgencia(QStringLiteral("0123"));
        b->LeCedenteRetorno = c.leCedente;
        // Taken from the configured account and not typed in, so the matching rows keep matching
        // if the helper's account changes. Non-digits are removed before the last eight are cut;
        // the other order could leave fewer than eight digits.
        const QString conta =
            c.conta ? QString::fromLatin1(c.conta) : Ultimos(SomenteDigitos(b->Cedente.Conta()), 8);
        const QStringList linhas = {
            Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("756")}}),
            Linha(400, {{1, QStringLiteral("102")},
                        {18, QString::fromLatin1(c.agencia)},
                        {23, conta},
                        {67, QStringLiteral("0000001")},
                        {107, QStringLiteral("01")},
                        {109, QStringLiteral("06")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
        // An empty optional means the file was read; otherwise it holds the refusal message. The
        // comparison below therefore negates it before setting it against lido.
        const std::optional<QString> recusa = RecusaAoLerRetorno(*b, linhas);
        EXPECT_EQ(!recusa, c.lido) << recusa.value_or(QString()).toStdString();
        if (recusa) {
            // Only the common part of the message is compared, so the same check serves a refusal
            // over the branch and one over the account.
            EXPECT_TRUE(recusa->contains(QStringLiteral("do arquivo não correspondem aos dados do Cedente!")))
                << recusa->toStdString();
        }
        // A refused file must leave no title behind, not even the one in the detail that gave it
        // away.
        EXPECT_EQ(b->ListadeBoletos.size(), recusa ? 0u : 1u);
    }
}

// The kind of beneficiary read from a CNAB 400 return is the one its remittance writes at 2-3:
// "01" for a CPF, "02" for a CNPJ (an "11" some files carried is still a CPF).
TEST(SicoobTabelas, Retorno400TipoDeInscricaoDoCedente)
{
    // The last row leaves columns 2 and 3 blank and expects pJuridica, so a missing type counts as
    // a company and not as an error.
    const std::pair<const char*, TZEDiPessoa> casos[] = {
        {"01", pFisica}, {"11", pFisica}, {"02", pJuridica}, {"  ", pJuridica}};
    for (const auto& [tipo, esperado] : casos) {
        SCOPED_TRACE(tipo);
        auto b = NovoBoleto(cobBancoob, c400);
        // Without this the beneficiary's data would not be taken from the file, and the type
        // checked below would not come from the line.
        b->LeCedenteRetorno = true;
        // The record type at column 1 is placed apart from columns 2 and 3 so that the loop can
        // vary the type alone. The document field is fourteen wide, columns 4 to 17, so the eleven
        // digits of a CPF are padded with three zeros; the branch starts right after it, at 18.
        const QStringList linhas = {
            Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")}, {77, QStringLiteral("756")}}),
            Linha(400, {{1, QStringLiteral("1")},
                        {2, QString::fromLatin1(tipo)},
                        {4, QStringLiteral("00012345678909")},
                        {18, QStringLiteral("0123")},
                        {23, QStringLiteral("00045678")},
                        {67, QStringLiteral("0000001")},
                        {107, QStringLiteral("01")},
                        {109, QStringLiteral("06")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
        LerRetornoDasLinhas(*b, linhas);
        EXPECT_EQ(b->Cedente.TipoInscricao(), esperado);
        EXPECT_EQ(b->ListadeBoletos.size(), 1u);
    }
}

// Version -81 weighs only the first six digits of the stored number (zero-filled to seven), so its
// digit is the ordinary version's digit of those six; a title of wallet 9 takes nine digits, and
// its free field carries the code in nine, the number in nine (the digit cut off) and the modality.
TEST(SicoobTabelas, DigitoSeisDigitosECampoLivreDaCarteira9)
{
    auto b = NovoBoleto(cobBancoob, c400);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1234567"));
    // The first two numbers differ only in the seventh digit, so both reduce to 123456 and must
    // get the same check digit. The third reduces to 000001, which covers leading zeros and a
    // dropped digit other than zero.
    for (const char* nosso : {"1234567", "1234560", "0000019"}) {
        SCOPED_TRACE(nosso);
        t.SetNossoNumero(QString::fromLatin1(nosso));
        k.LayoutVersaoArquivo = -81;
        // Kept before the title's number is overwritten below; the two calculations share one
        // title and one bank class, so their order matters.
        const QString seis = k.CalcularDigitoVerificador(t);
        t.SetNossoNumero(QString::fromLatin1(nosso).left(6));
        // The ordinary version now weighs the six digits zero-filled to seven, for example
        // 0123456, and must reach the digit version -81 gave for 1234567.
        k.LayoutVersaoArquivo = 81;
        EXPECT_EQ(seis, k.CalcularDigitoVerificador(t));
    }
    TZEDiTitulo& nove = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
    // The wallet goes in before the number, since wallet 9 is what gives the title room for nine
    // digits; the check on NossoNumero shows that none was cut or padded.
    nove.SetCarteira(QStringLiteral("9"));
    nove.SetNossoNumero(QStringLiteral("123456789"));
    EXPECT_EQ(nove.NossoNumero(), QStringLiteral("123456789"));
    const QString livre = k.MontarCampoLivre(nove);
    // The parts compared below fill the field exactly: 5 + 9 + 9 + 2 = 25. A wrong length would
    // shift the offsets, so the test stops here instead of reporting misleading pieces.
    ASSERT_EQ(livre.size(), 25);
    // The wallet digit 9 followed by the four digits of the branch, 0123.
    EXPECT_EQ(livre.left(5), QStringLiteral("90123"));
    EXPECT_EQ(livre.mid(5, 9), QStringLiteral("000000123"));
    EXPECT_EQ(livre.mid(14, 9), QStringLiteral("123456789"));
    EXPECT_EQ(livre.mid(23, 2), QStringLiteral("01"));
}

// A CNAB 240 return read without taking the beneficiary from it is checked against the
// beneficiary in this order: the CNPJ of the batch header, the branch (as numbers), then the
// account with its digit; the first that differs refuses the file naming the file's value and the
// configured one, and no title of it is kept.
TEST(SicoobTabelas, Retorno240ConferidoContraOCedente)
{
    // Builds a complete one-title file in which only the three compared values vary. Branch and
    // account come from the file header, the account's digit being fixed at column 71, while the
    // document comes from the batch header, so the check needs both records.
    const auto linhas = [](const char* documento, const char* agencia, const char* conta) {
        return QStringList{Linha(240, {{1, QStringLiteral("75600000")},
                                       {53, QString::fromLatin1(agencia)},
                                       {59, QString::fromLatin1(conta)},
                                       {71, QStringLiteral("6")}}),
                           Linha(240, {{1, QStringLiteral("75600011")},
                                       {18, QStringLiteral("2")},
                                       {19, QString::fromLatin1(documento)}}),
                           Linha(240, {{1, QStringLiteral("7560001300001T 06")},
                                       {40, QStringLiteral("0000001")},
                                       {58, QStringLiteral("1")}}),
                           Linha(240, {{1, QStringLiteral("7560001300002U 06")}}),
                           Linha(240, {{1, QStringLiteral("75600015")}}),
                           Linha(240, {{1, QStringLiteral("75699999")}})};
    };
    // A null erro marks the file that must be accepted; otherwise it holds the start of the
    // expected message.
    struct Caso
    {
        const char* documento;
        const char* agencia;
        const char* conta;
        const char* erro;
    };
    // The order shows through rows with several differences. The second row differs in all three
    // values and must complain of the document, the third in branch and account and must complain
    // of the branch, the fourth in the account alone. In the first row 00123 matches the
    // configured 0123 because branches are compared as numbers.
    const Caso casos[] = {
        {"011222333000181", "00123", "000000012345", nullptr},
        {"011444777000161", "00999", "000000099999", "CNPJ\\CPF do arquivo inválido"},
        {"011222333000181", "00999", "000000099999", "Agencia do arquivo 00999 inválida, config 0123"},
        {"011222333000181", "00123", "000000099999", "Conta do arquivo 000000099999 inválida, config "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.documento, c.agencia, c.conta).toStdString());
        auto b = NovoBoleto(cobBancoob, c240);
        try {
            LerRetornoDasLinhas(*b, linhas(c.documento, c.agencia, c.conta));
            // Reached only when nothing was thrown, so a row that expected a refusal fails here.
            EXPECT_EQ(c.erro, nullptr);
            EXPECT_EQ(b->ListadeBoletos.size(), 1u);
        } catch (const BoletoError& e) {
            // Has to come before the comparison: a null erro would turn into an empty string,
            // every message starts with an empty string, and an unexpected refusal would slip
            // through.
            ASSERT_NE(c.erro, nullptr) << e.Mensagem().toStdString();
            // Only the start is compared, because the account message goes on with the configured
            // account, which the table does not spell out.
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8(c.erro))) << e.Mensagem().toStdString();
            EXPECT_TRUE(b->ListadeBoletos.empty());
        }
    }
}

} // namespace
