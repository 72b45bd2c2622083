/*
 * Checks the Banrisul class in two ways: by asking its conversion functions directly for codes,
 * kinds and texts, and by writing or reading whole files held as lists of fixed-width lines. The
 * table tests keep their expected rows in local tables, and conferirLayout runs the same trip from
 * code to kind and back for CNAB 240 and CNAB 400. The file tests create a component, set on it
 * what the case needs, then write or read, because those values steer the result. Column numbers
 * given to the line builder count from 1, while the offsets given to mid count from 0.
 */
#include "support/boleto_teste.h"
#include "support/tabelas_banco.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <QHash>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Banrisul (bank 041): the code tables of each layout row by row, the common rows under both, and
// the motive texts of every group.
namespace {

using namespace boleto;

using Linhas = std::vector<std::pair<int, TZEDiTipoOcorrencia>>;
using Textos = QHash<int, QString>;

// A row belongs here while both layouts read the code into the same kind, since conferirLayout
// checks this table once per layout. If one layout departs, the row has to move into the two
// layouts' own lists. 999 is the one code here written back with three characters; the others are
// padded to two.
const Linhas kComuns = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoInstrucaoCancelada},
    {23, toRetornoEntradaEmCartorio},
    {999, toRetornoEmTransito},
};

// Each code of the layout's table and of the common one reads into its kind, gives its code back
// and its description; codes in neither are other occurrences.
void conferirLayout(TZEDiLayoutRemessa layout, const Linhas& proprias, const Textos& textos,
                    const QString& semTexto, int semCodigoDeVolta)
{
    // The layout has to be given when the component is created, as the same code reads differently
    // in the two tables: 4 is a portfolio transfer in CNAB 240 and a write-off settled by public
    // notice in CNAB 400. k is a reference reached through b, so b must outlive its use.
    auto b = NovoBoleto(cobBanrisul, layout);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Pointers keep the two lists from being copied into the initializer list, and let one loop
    // body check the layout's own rows and the common ones alike.
    for (const Linhas* lista : {&proprias, &kComuns})
        for (const auto& [codigo, tipo] : *lista) {
            // Many rows compare nothing but two enum values, so the trace is what names the code
            // of a failing row.
            SCOPED_TRACE(codigo);
            EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), tipo);
            // One code per layout may read into a kind that does not write it back. For CNAB 240
            // that is 7: it reads as a partial settlement, but that kind writes the default "02".
            // The description is then not compared, and the loop goes on to the next row.
            if (codigo == semCodigoDeVolta) {
                EXPECT_EQ(k.TipoOcorrenciaToCod(tipo), QStringLiteral("02"));
                continue;
            }
            // Codes are written with at least two digits, so 2 is expected as "02" and 12 as "12".
            // 999 is spelled out because it is wider than the two columns asked of the padding
            // helper.
            EXPECT_EQ(k.TipoOcorrenciaToCod(tipo),
                      codigo == 999 ? QStringLiteral("999") : ZerosEsquerda(codigo, 2));
            // A code without a row in textos is expected to give semTexto. In CNAB 400 this is how
            // 999 is checked, as that table has no text for it.
            EXPECT_EQ(k.TipoOcorrenciaToDescricao(tipo), textos.value(codigo, semTexto));
        }
    // None of these three is in the common table or in either layout's own list, so they exercise
    // the fallback on reading. The code is streamed into the message because the trace of the loop
    // above has ended.
    for (int codigo : {1, 35, 98})
        EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), toRetornoOutrasOcorrencias) << codigo;
    // No row of either layout gives this kind, so it shows the fallback in the other direction.
    // The fallback "02" is also the code of a confirmed entry, hence a written "02" does not by
    // itself prove that a kind is known.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoProtestado), QStringLiteral("02"));
}

// The CNAB 240 rows. Several kinds here have another code in CNAB 400: a write-off by protest is
// 25 here and 40 there, changed data 27 and 16, a fee debit 28 and 46. A change to the reverse
// lookup must therefore keep asking which layout is in force.
TEST(BanrisulTabelas, OcorrenciasDoCnab240)
{
    // Texts are compared character for character, including accents and the long dash after the
    // number. They turn into QString through its const char* constructor, which decodes UTF-8, so
    // this source has to stay in UTF-8. The text of 999 opens with "AB" and not with its number.
    const Textos textos = {
        {2, "02–Entrada Confirmada"},
        {3, "03–Entrada Rejeitada"},
        {4, "04–Reembolso e Transf. ou Transf. de Carteira"},
        {5, "05–Reembolso e Devolucao Desconto e Vendor"},
        {6, "06–Liquidação"},
        {9, "09–Baixa"},
        {11, "11–Títulos em Carteira (em ser)"},
        {12, "12–Confirmação Recebimento Instrução de Abatimento"},
        {13, "13–Confirmação Recebimento Instrução de Cancelamento Abatimento"},
        {14, "14–Confirmação Recebimento Instrução Alteração de Vencimento"},
        {15, "15–Confirmação de Protesto Imediato por Falencia"},
        {17, "17–Liquidação Após Baixa ou Liquidação Título Não Registrado"},
        {19, "19–Confirmação Recebimento Instrução de Protesto"},
        {20, "20–Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto"},
        {23, "23–Remessa a Cartório"},
        {24, "24–Reservado"},
        {25, "25–Protestado e Baixado"},
        {26, "26–Instrução Rejeitada"},
        {27, "27–Confirmação do Pedido de Alteração de Outros Dados"},
        {28, "28–Débito de Tarifas/Custo"},
        {30, "30–Alteração de Dados Rejeitada"},
        {999, "AB – Cobrança a Creditar (em trânsito)*"},
    };
    // The last argument names 7 as the code that is not written back, which is why textos needs no
    // row for it. The empty QString is the text expected for a code without a row; the other codes
    // passed here and the common ones have theirs.
    conferirLayout(c240,
                   {
                       {4, toRetornoTransferenciaCarteira},
                       {5, toRetornoReembolsoDevolucaoDescontoVendor},
                       {7, toRetornoLiquidadoParcialmente},
                       {9, toRetornoBaixado},
                       {11, toRetornoTituloEmSer},
                       {15, toRetornoProtestoImediatoFalencia},
                       {17, toRetornoLiquidadoAposBaixaOuNaoRegistro},
                       {24, toRetornoReservado},
                       {25, toRetornoBaixaPorProtesto},
                       {26, toRetornoInstrucaoRejeitada},
                       {27, toRetornoDadosAlterados},
                       {28, toRetornoDebitoTarifas},
                       {30, toRetornoAlteracaoDadosRejeitados},
                   },
                   textos, QString(), 7);
}

// The CNAB 400 rows. Code 7, which CNAB 240 reads without writing back, makes the full trip here:
// it reads as a partial settlement, and that kind gives "07" and its own text.
TEST(BanrisulTabelas, OcorrenciasDoCnab400)
{
    // The dashes are not uniform: rows 2 and 3 have the long dash, the following ones a plain
    // hyphen. Making them alike would fail the comparison, as the class is expected to return
    // exactly these strings. 999 is absent on purpose of the default text passed below.
    const Textos textos = {
        {2, "02–Confirmação de entrada"},
        {3, "03–Entrada Rejeitada"},
        {4, "04-Baixa de Título Liquidado por Edital"},
        {6, "06-Liquidação Normal"},
        {7, "07-Liquidação Parcial"},
        {8, "08-Baixa por Pagamento, Liquidação pelo Saldo"},
        {9, "09-Devolução Automática"},
        {10, "10-Baixado Conforme Instruções"},
        {11, "11-Arquivo Levantamento"},
        {12, "12-Concessão de Abatimento"},
        {13, "13-Cancelamento de Abatimento"},
        {14, "14-Vencimento Alterado"},
        {15, "15-Pagamento em Cartório"},
        {16, "16-Alteração de Dados"},
        {18, "18-Alteração de Instruções"},
        {19, "19-Confirmação de Instrução Protesto"},
        {20, "20-Confirmação de Instrução para Sustar Protesto"},
        {21, "21-Aguardando Autorização para Protesto por Edital"},
        {22, "22-Protesto Sustado por Alteração de Vencimento e Prazo de Cartório"},
        {23, "23-Confirmação da Entrada em Cartório"},
        {25, "25-Devolução, Liquidado Anteriormente"},
        {26, "26-Devolvido pelo Cartório - Erro de Informação"},
        {30, "30-Cobrança a Creditar"},
        {31, "31-Título em Trânsito pago em Cartório"},
        {32, "32-Reembolso e Transferência Desconto e Vendor ou Carteira em Garantia"},
        {33, "33-Reembolso e Devolução Desconto e Vendor"},
        {34, "34-Reembolso não Efetuado por Falta de Saldo"},
        {40, "40-Baixa de Títulos Protestados"},
        {41, "41-Despesas de Aponte"},
        {42, "42-Alteração de Título"},
        {43, "43-Relação de Títulos"},
        {44, "44-Manutenção Mensal"},
        {45, "45-Sustação de Cartório e Envio de Título a Cartório"},
        {46, "46-Fornecimento de Formulário Pré-Impresso"},
        {47, "47-Confirmação de Entrada-Pagador DDA"},
        {68, "68-Acerto dos Dados do Rateio de Crédito"},
        {69, "69-Cancelamento dos Dados do Rateio"},
    };
    // No row has code 0, so passing it switches the exception off and the whole list must write
    // its codes back. The default text is what the common row 999 is expected to give in this
    // layout.
    conferirLayout(c400,
                   {
                       {4, toRetornoBaixaLiquidadoEdital},
                       {7, toRetornoLiquidadoParcialmente},
                       {8, toRetornoLiquidadoSaldoRestante},
                       {10, toRetornoBaixadoInstAgencia},
                       {15, toRetornoLiquidadoEmCartorio},
                       {16, toRetornoDadosAlterados},
                       {18, toRetornoAlteracaoInstrucao},
                       {21, toRetornoAguardandoAutorizacaoProtestoEdital},
                       {22, toRetornoProtestoSustado},
                       {25, toRetornoBaixadoPorDevolucao},
                       {26, toRetornoDevolvidoPeloCartorio},
                       {30, toRetornoCobrancaCreditar},
                       {31, toRetornoTransitoPagoCartorio},
                       {32, toRetornoReembolsoTransferenciaDescontoVendor},
                       {33, toRetornoReembolsoDevolucaoDescontoVendor},
                       {34, toRetornoReembolsoNaoEfetuado},
                       {40, toRetornoBaixaPorProtesto},
                       {41, toRetornoDespesasProtesto},
                       {42, toRetornoRecebimentoInstrucaoAlterarDados},
                       {43, toRetornoRelacaoDeTitulos},
                       {44, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos},
                       {45, toRetornoSustacaoEnvioCartorio},
                       {46, toRetornoDebitoTarifas},
                       {47, toRetornoPagadorDDA},
                       {68, toRetornoAcertoDadosRateioCredito},
                       {69, toRetornoCancelamentoDadosRateio},
                   },
                   textos, QStringLiteral("Outras ocorrências"), 0);
}

// Writing and reading commands are checked apart because one is not the inverse of the other.
// Several kinds can write the same code, and a code can be written by a layout yet read back as a
// plain registration.
TEST(BanrisulTabelas, ComandosDeCadaLayout)
{
    // Both components stay alive to the end of the test, since the last loop visits them again
    // through raw pointers.
    auto b400 = NovoBoleto(cobBanrisul, c400);
    // The last two kinds have no command of their own in CNAB 400 and give "01", the code of a
    // registration. Changing interest, for example, is "01" here and "12" in CNAB 240.
    tabelas::ConferirComandosEscritos(b400->Banco.BancoClass(),
                                      {{toRemessaBaixar, "02"},
                                       {toRemessaConcederAbatimento, "04"},
                                       {toRemessaCancelarAbatimento, "05"},
                                       {toRemessaAlterarVencimento, "06"},
                                       {toRemessaProtestar, "09"},
                                       {toRemessaSustarProtesto, "10"},
                                       {toRemessaAlterarNumeroDiasProtesto, "16"},
                                       {toRemessaRegistrar, "01"},
                                       {toRemessaAlterarJurosEMora, "01"},
                                       {toRemessaCancelarInstrucaoProtestoBaixa, "01"}});
    auto b240 = NovoBoleto(cobBanrisul, c240);
    // Two kinds share a code in three places: 31, 18 and 19 are each written by a present kind and
    // by an older one. Suspending a protest without saying what follows, which is "10" in CNAB
    // 400, falls to "01" here, as does changing the number of days to protest.
    tabelas::ConferirComandosEscritos(b240->Banco.BancoClass(),
                                      {{toRemessaBaixar, "02"},
                                       {toRemessaConcederAbatimento, "04"},
                                       {toRemessaCancelarAbatimento, "05"},
                                       {toRemessaAlterarVencimento, "06"},
                                       {toRemessaProtestar, "09"},
                                       {toRemessaSustarProtestoEBaixar, "18"},
                                       {toRemessaSustarProtestoEManterEmCarteira, "19"},
                                       {toRemessaAlterarOutrosDados, "31"},
                                       {toRemessaAlterarJurosEMora, "12"},
                                       {toRemessaAlterarValorPercentualMulta, "14"},
                                       {toRemessaRegistrar, "01"},
                                       // The kinds these commands once were still write them.
                                       {toRemessaOutrasOcorrencias, "31"},
                                       {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
                                       {toRemessaCancelarInstrucaoProtesto, "19"},
                                       {toRemessaSustarProtesto, "01"},
                                       {toRemessaAlterarNumeroDiasProtesto, "01"}});
    // Reading gives the same kinds in both layouts. In CNAB 240 this makes the two directions
    // differ: 10 and 16 are read into kinds that write "01" there, while 18 and 31, which that
    // layout writes, are read as a registration.
    for (auto* b : {b400.get(), b240.get()})
        tabelas::ConferirComandosLidos(b->Banco.BancoClass(), {{2, toRemessaBaixar},
                                                               {4, toRemessaConcederAbatimento},
                                                               {5, toRemessaCancelarAbatimento},
                                                               {6, toRemessaAlterarVencimento},
                                                               {9, toRemessaProtestar},
                                                               {10, toRemessaSustarProtesto},
                                                               {16, toRemessaAlterarNumeroDiasProtesto},
                                                               {1, toRemessaRegistrar},
                                                               {18, toRemessaRegistrar},
                                                               {31, toRemessaRegistrar}});
}

// One expectation of the motive table: the text wanted for a code under a given kind. The pointers
// refer to string literals, so rows can be built and copied without owning memory.
struct MotivoTexto
{
    TZEDiTipoOcorrencia tipo;
    // Kept as text and not as a number because some codes have letters, such as "AA" and "A4".
    const char* codigo;
    // Holds accented UTF-8 bytes, so it must be decoded with fromUtf8; the plain ASCII code beside
    // it can go through fromLatin1.
    const char* texto;
};

// The text of a motive depends on the kind it comes with: "01" is an invalid bank code under a
// refused entry, a statement fee under a fee debit and a settlement by balance under a settlement.
// Rows must therefore keep kind and code together.
TEST(BanrisulTabelas, MotivosDeCadaGrupo)
{
    auto b = NovoBoleto(cobBanrisul);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // The rejection rows rotate among three kinds, which works because these share one table; a
    // code is sampled under one of them, not under the three. A code without a text gives its
    // number and " - Outros Motivos", so "03" yields "03 - Outros Motivos". One that is not a
    // number counts as zero there: "5X" and, under a settlement, "AA" yield "00 - Outros Motivos".
    // Known letter codes are looked up before that, as "AA" under a write-off shows.
    const MotivoTexto casos[] = {
        // Rejections, under each of their kinds.
        {toRetornoRegistroRecusado, "01", "01-Código do Banco inválido"},
        {toRetornoInstrucaoRejeitada, "02",
         "02-Agencia/Conta/Numero de controle - Invalido cobranca partilhada"},
        {toRetornoAlteracaoDadosRejeitados, "04", "04-Código do movimento nao permitido para a carteira"},
        {toRetornoRegistroRecusado, "05", "05-Código do movimento inválido"},
        {toRetornoInstrucaoRejeitada, "08", "08-Nosso Número inválido"},
        {toRetornoAlteracaoDadosRejeitados, "09", "09-Nosso Número duplicado"},
        {toRetornoRegistroRecusado, "10", "10-Carteira inválida"},
        {toRetornoInstrucaoRejeitada, "15",
         "15-Características da cobrança incompatíveis - Analisar motivos(*)"},
        {toRetornoAlteracaoDadosRejeitados, "16", "16-Data de vencimento inválida - Analisar motivos(*)"},
        {toRetornoRegistroRecusado, "17", "17-Data de vencimento anterior a data de emissão"},
        {toRetornoInstrucaoRejeitada, "18", "18-Vencimento fora do prazo de operação"},
        {toRetornoAlteracaoDadosRejeitados, "20", "20-Valor do título inválido (não numérico)"},
        {toRetornoRegistroRecusado, "21", "21-Espécie de título inválida (arquivo de registro)"},
        {toRetornoInstrucaoRejeitada, "23", "23-Aceite inválido - verifica conteúdo válido"},
        {toRetornoAlteracaoDadosRejeitados, "24",
         "24-Data de emissão inválida - verifica se a data é numérica e se está no formato válido"},
        {toRetornoRegistroRecusado, "25", "25-Data de emissão posterior à data de processamento"},
        {toRetornoInstrucaoRejeitada, "26", "26-Código de juros de mora inválido"},
        {toRetornoAlteracaoDadosRejeitados, "27", "27-Valor/Taxa de juros de mora inválido"},
        {toRetornoRegistroRecusado, "28", "28-Código de desconto inválido"},
        {toRetornoInstrucaoRejeitada, "29", "29-Valor do desconto maior ou igual ao valor do título"},
        {toRetornoAlteracaoDadosRejeitados, "30", "30-Desconto a conceder não confere - Analisar motivos(*)"},
        {toRetornoRegistroRecusado, "32", "32-Valor de IOF inválido - Analisar motivos(*)"},
        {toRetornoInstrucaoRejeitada, "33", "33-Valor do abatimento inválido - Analisar motivos(*)"},
        {toRetornoAlteracaoDadosRejeitados, "34", "34-Valor do abatimento maior ou igual ao valor do título"},
        {toRetornoRegistroRecusado, "37",
         "37-Código para protesto inválido - rejeita o título se o campo for diferente de branco,0,1 ou 3"},
        {toRetornoInstrucaoRejeitada, "38",
         "38-Prazo para protesto inválido - se o código for 1 verifica se o campo é numérico"},
        {toRetornoAlteracaoDadosRejeitados, "39",
         "39-Pedido de protesto não permitido para o título - não permite protesto para as carteiras R,S,N e "
         "X"},
        {toRetornoRegistroRecusado, "40",
         "40-Título com ordem de protesto emitida (para retorno de alteração)"},
        {toRetornoInstrucaoRejeitada, "41", "41-Pedido de cancelamento/sustação de protesto inválido"},
        {toRetornoAlteracaoDadosRejeitados, "42",
         "42-Código para baixa/devolução ou instrução inválido - verifica se o código é branco,0,1 ou 2"},
        {toRetornoRegistroRecusado, "43",
         "43-Prazo para baixa/devolução inválido - se o código é 1 verifica se o campo prazo é numérico"},
        {toRetornoInstrucaoRejeitada, "44", "44-Código da moeda inválido"},
        {toRetornoAlteracaoDadosRejeitados, "45",
         "45-Nome do Pagador inválido ou alteração do Pagador não permitida"},
        {toRetornoRegistroRecusado, "46", "46-Tipo/número de inscrição do Pagador inválido"},
        {toRetornoInstrucaoRejeitada, "47",
         "47-Endereço não informado ou alteração de endereço não permitida"},
        {toRetornoAlteracaoDadosRejeitados, "48", "48-CEP inválido ou alteração de CEP não permitida"},
        {toRetornoRegistroRecusado, "49",
         "49-CEP sem praça de cobrança ou alteração de cidade não permitida"},
        {toRetornoInstrucaoRejeitada, "50", "50-CEP referente a um Banco correspondente"},
        {toRetornoAlteracaoDadosRejeitados, "52", "52-UF inválida ou alteração de UF não permitida"},
        {toRetornoRegistroRecusado, "53", "53-Tipo/número de inscrição do Sacador/Avalista inválido"},
        {toRetornoInstrucaoRejeitada, "54",
         "54-Sacador/Avalista não informado - para a espécie AD o nome do Sacador é obrigatório"},
        {toRetornoAlteracaoDadosRejeitados, "57", "57-Código da multa inválido"},
        {toRetornoRegistroRecusado, "58", "58-Data da multa inválida"},
        {toRetornoInstrucaoRejeitada, "59", "59-Valor/Percentual da multa inválido"},
        {toRetornoAlteracaoDadosRejeitados, "60",
         "60-Movimento para título não cadastrado - alteração ou devolução"},
        {toRetornoRegistroRecusado, "62",
         "62-Tipo de impressão inválido - Segmento 3S - Analisar motivos(*)"},
        {toRetornoInstrucaoRejeitada, "63", "63-Entrada de título já cadastrado"},
        {toRetornoAlteracaoDadosRejeitados, "79",
         "79-Data de juros de mora inválido - valida data ou prazo na instrução de juros"},
        {toRetornoRegistroRecusado, "80",
         "80-Data do documento inválida - valida data ou prazo da instrução de desconto"},
        {toRetornoInstrucaoRejeitada, "81", "81-CEP inválido do Sacador"},
        {toRetornoAlteracaoDadosRejeitados, "83", "83-Tipo/número de inscrição do Sacador inválido"},
        {toRetornoRegistroRecusado, "84", "84-Sacador não informado"},
        {toRetornoInstrucaoRejeitada, "86", "86-Seu número inválido (para retorno de alteração)"},
        {toRetornoRegistroRecusado, "03", "03 - Outros Motivos"},
        {toRetornoRegistroRecusado, "5X", "00 - Outros Motivos"},
        // Write-offs.
        {toRetornoBaixado, "AA", "Baixa por pagamento"},
        {toRetornoBaixado, "00", "00 - Outros Motivos"},
        {toRetornoBaixado, "09", "Comandado Banco"},
        {toRetornoBaixado, "10", "Comandado cliente Arquivo"},
        {toRetornoBaixado, "11", "Comandado cliente On-Line"},
        {toRetornoBaixado, "12", "Decurso prazo - cliente"},
        {toRetornoBaixado, "13", "13 - Outros Motivos"},
        // Fees.
        {toRetornoDebitoTarifas, "AA", "Tarifa de formulário Pré-Impresso"},
        {toRetornoDebitoTarifas, "00", "00 - Outros Motivos"},
        {toRetornoDebitoTarifas, "01", "Tarifa de extrato de posição"},
        {toRetornoDebitoTarifas, "02", "Tarifa de manutenção de título vencido"},
        {toRetornoDebitoTarifas, "03", "Tarifa de sustação e envio para cartório"},
        {toRetornoDebitoTarifas, "04", "Tarifa de protesto"},
        {toRetornoDebitoTarifas, "05", "Tarifa de outras instruções"},
        {toRetornoDebitoTarifas, "06", "Tarifa de outras ocorrências(Registro/Liquidação)"},
        {toRetornoDebitoTarifas, "07", "Tarifa de envio de duplicata ao sacado"},
        {toRetornoDebitoTarifas, "08", "Custas de protesto"},
        {toRetornoDebitoTarifas, "09", "Custas de Sustação de Protesto"},
        {toRetornoDebitoTarifas, "10", "Custas do cartório distribuidor"},
        {toRetornoDebitoTarifas, "11", "Reservado"},
        // Settlement means, under both settlement kinds.
        {toRetornoLiquidado, "01", "Por saldo - Reservado"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "02", "Por conta (parcial)"},
        {toRetornoLiquidado, "03", "No próprio banco"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "04", "Compensação Eletrônica"},
        {toRetornoLiquidado, "05", "Compensação Convencional"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "06", "Por meio Eletrônico"},
        {toRetornoLiquidado, "07", "Reservado"},
        {toRetornoLiquidadoAposBaixaOuNaoRegistro, "08", "Em Cartório"},
        {toRetornoLiquidado, "AA", "00 - Outros Motivos"},
        // Confirmed entries know only "A4".
        {toRetornoRegistroConfirmado, "A4", "Sacado DDA"},
        {toRetornoRegistroConfirmado, "04", "04 - Outros Motivos"},
        // Titles in portfolio.
        {toRetornoTituloEmSer, "70", "Título não selecionado por erro no CNPJ/CPF ou endereço"},
        {toRetornoTituloEmSer, "76", "Banco aguarda cópia autenticada do documento"},
        {toRetornoTituloEmSer, "77", "Título selecionado falta seu número"},
        {toRetornoTituloEmSer, "78", "Título rejeitado pelo cartório por estar irregular"},
        {toRetornoTituloEmSer, "79", "Título não selecionado - praça não atendida"},
        {toRetornoTituloEmSer, "80", "Cartório aguarda autorização para protestar por edital"},
        {toRetornoTituloEmSer, "90", "Protesto sustado por solicitação do cedente"},
        {toRetornoTituloEmSer, "91", "Protesto sustado por alteração no vencimento"},
        {toRetornoTituloEmSer, "92", "Aponte cobrado de título sustado"},
        {toRetornoTituloEmSer, "93", "Protesto sustado por alteração no prazo do protesto"},
        {toRetornoTituloEmSer, "95", "Entidade Pública"},
        {toRetornoTituloEmSer, "97", "Título em cartório"},
        // Kinds outside the groups.
        {toRetornoVencimentoAlterado, "01", "01 - Outros Motivos"},
        {toRetornoVencimentoAlterado, "AB", "00 - Outros Motivos"}};
    // Kind and code are both streamed, since the same code occurs under several kinds and the
    // texts alone would not tell which row failed.
    for (const MotivoTexto& m : casos)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(m.tipo, QString::fromLatin1(m.codigo)),
                  QString::fromUtf8(m.texto))
            << m.tipo << " " << m.codigo;
}

// The component refuses another bank's file first; the bank's own readers, called on such a file,
// refuse it in either layout with its name in quotes and the bank's in upper case.
TEST(BanrisulTabelas, RetornoDeOutroBancoRecusado)
{
    // A layout with the smallest file that its reader can recognise as another bank's: a header
    // and a trailer.
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        QStringList linhas;
    };
    // The bank's number sits in a different place in each layout: columns 77 to 79 of the CNAB 400
    // header, columns 1 to 3 of the CNAB 240 one. Both headers say 237, where 041 is needed.
    const Caso casos[] = {
        {c400,
         {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("237")}}),
          Linha(400, {{1, QStringLiteral("9")}})}},
        {c240,
         {Linha(240, {{1, QStringLiteral("23700000")}}), Linha(240, {{1, QStringLiteral("23799999")}})}}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBanrisul, c.layout);
        // The lines are handed over directly and no file is opened, so the name has to be set by
        // hand for the refusal to quote it.
        b->NomeArqRetorno = QStringLiteral("RET.TXT");
        try {
            TZEDiBancoClass& k = b->Banco.BancoClass();
            // The reader is called on the bank class itself, past the component's own check of the
            // bank, which would refuse the file before the bank's message could appear. The layout
            // of the case picks the reader.
            c.layout == c400 ? k.LerRetorno400(c.linhas) : k.LerRetorno240(c.linhas);
            // Reached when the reader returns without throwing. The failure is not fatal, so the
            // other layout is still tried.
            ADD_FAILURE() << c.layout;
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("\"RET.TXT\" não é um arquivo de retorno do(a) BANRISUL"))
                << c.layout;
        }
    }
}

// Past the bank's number, a CNAB 240 return that cannot be read (a beneficiary that is not the
// file's, a title whose lines fail) is refused with one message naming the file and the bank, and
// no title of it stays.
TEST(BanrisulTabelas, Retorno240IlegivelRecusadoComONomeDoArquivo)
{
    // Builds the batch header that opens both files, with the beneficiary's tax number as the one
    // thing that varies. The first eight columns follow the CNAB 240 pattern: bank 041, batch
    // 0001, record type 1.
    auto lote = [](const char* cnpj) {
        return Linha(240, {{1, QStringLiteral("04100011")},
                           {20, QString::fromLatin1(cnpj)},
                           {54, QStringLiteral("00123")},
                           {60, QStringLiteral("000000012345")}});
    };
    const QString t =
        Linha(240, {{1, QStringLiteral("0410001300001T 06")}, {38, QStringLiteral("00000001")}});
    // The segment that completes the title begun by T: same batch and movement, with the next line
    // number, 00002.
    const QString u =
        Linha(240, {{1, QStringLiteral("0410001300002U 06")}, {93, QStringLiteral("000000000019950")}});
    struct Caso
    {
        const char* nome;
        QStringList linhas;
    };
    // The first case differs from a readable file in the tax number of its batch header. The
    // second uses the beneficiary's own number, so it gets past that check and fails later, in the
    // title's lines: segment Y brings a PIX address but no identifier. Between them they cover a
    // refusal at the batch and one after a title was begun.
    const Caso casos[] = {
        {"cedente de outro CNPJ",
         {Linha(240, {{1, QStringLiteral("04100000")}}), lote("11444777000161"), t, u,
          Linha(240, {{1, QStringLiteral("04100015")}}), Linha(240, {{1, QStringLiteral("04199999")}})}},
        {"PIX sem identificador",
         {Linha(240, {{1, QStringLiteral("04100000")}}), lote("11222333000181"), t,
          Linha(240,
                {{1, QStringLiteral("0410001300002Y 04")}, {82, QStringLiteral("pix.exemplo.com.br/qr/1")}}),
          Linha(240, {{1, QStringLiteral("04100015")}}), Linha(240, {{1, QStringLiteral("04199999")}})}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new component per case, so that the emptiness checked at the end cannot come from an
        // earlier reading.
        auto b = NovoBoleto(cobBanrisul, c240);
        b->NomeArqRetorno = QStringLiteral("RET041.TXT");
        try {
            LerRetornoDasLinhas(*b, c.linhas);
            ADD_FAILURE() << "the file was read";
        } catch (const BoletoError& e) {
            // The full message is compared, not a part of it: both causes must end in this one
            // wording, without details of what went wrong in the line.
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("Não foi possível realizar a leitura do arquivo de retorno "
                                     "\"RET041.TXT\" do(a) BANRISUL"));
        }
        // Checked outside the catch so that it also holds for the state left behind. In the second
        // case segment T had already been read when the reading stopped, so the title it started
        // must be gone.
        EXPECT_TRUE(b->ListadeBoletos.empty());
    }
}

// A CNAB 400 return header whose branch and account digits at 27-39 count twelve carries a branch
// of three digits: the branch is 27-29 filled to four and the account 30-38; thirteen digits are a
// branch of four and an account of nine. The beneficiary's own branch and code must match either way.
TEST(BanrisulArquivos, Retorno400AgenciaEContaDoCabecalho)
{
    // Thirteen columns of the header, the beneficiary they are compared with, and whether the file
    // is to be accepted.
    struct Caso
    {
        const char* trecho;
        const char* agencia;
        const char* codigo;
        bool lido;
    };
    // The blank closing the first text keeps the field thirteen columns wide with twelve digits.
    // They split into 110 and 290001504, and the branch becomes 0110. Thirteen digits split into
    // 1102 and 900015046. The third row sets the twelve digits against the beneficiary of the
    // second: 0110 is not 1102, so the file is refused.
    const Caso casos[] = {{"110290001504 ", "0110", "290001504", true},
                          {"1102900015046", "1102", "900015046", true},
                          {"110290001504 ", "1102", "900015046", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.trecho, c.agencia, c.codigo).toStdString());
        auto b = NovoBoleto(cobBanrisul, c400);
        // Branch and code have to be in place before the reading, because the header is compared
        // with them.
        b->Cedente.SetAgencia(QString::fromLatin1(c.agencia));
        b->Cedente.CodigoCedente = QString::fromLatin1(c.codigo);
        // The smallest file that yields a title: header, one detail with a ten-digit number at
        // column 63 and occurrence 06 at 109, and the trailer.
        const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                                {27, QString::fromLatin1(c.trecho)},
                                                {77, QStringLiteral("041")}}),
                                    Linha(400, {{1, QStringLiteral("1")},
                                                {63, QStringLiteral("0000000001")},
                                                {109, QStringLiteral("06")}}),
                                    Linha(400, {{1, QStringLiteral("9")}})};
        // The helper turns a refusal into a value: empty when the file was read, otherwise the
        // message. Accepted and refused cases can then share the checks below.
        const std::optional<QString> recusa = RecusaAoLerRetorno(*b, linhas);
        EXPECT_EQ(!recusa, c.lido) << recusa.value_or(QString()).toStdString();
        if (recusa) {
            // The doubled backslash is one backslash in the message itself.
            EXPECT_EQ(*recusa, QStringLiteral("Agência\\Conta do arquivo inválido"));
        }
        // A refusal over the header leaves the list empty; an accepted file leaves the one title
        // of its detail line.
        EXPECT_EQ(b->ListadeBoletos.size(), recusa ? 0u : 1u);
        // The return's ten-digit numbers leave the bank's own width to the titles numbered after it.
        EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 8);
    }
}

// The beneficiary code as printed by each layout generation, and the free field's seven code
// digits: a thirteen-character code of the newer layout gives its characters 5 to 13, of which
// the first seven are written; the older layout takes the first seven digits of the code.
TEST(BanrisulArquivos, CodigoDoCedenteImpressoEDoCampoLivre)
{
    // A layout version and a beneficiary code as typed, with the two forms expected from them: the
    // printed one and the seven digits of the free field.
    struct Caso
    {
        int versao;
        const char* codigo;
        const char* impresso;
        const char* noCampoLivre;
    };
    // Version 40 prints branch, first seven digits and the next two: 900015046 gives
    // 1102/9000150-46, and 1102900015046 gives 1102/1102900-01. Version 103 prints thirteen
    // characters, putting the branch 1102 before a nine-digit code and leaving a
    // thirteen-character one as it is. Its free field therefore gets 9000150 from both forms,
    // whereas version 40 gets 1102900 from the longer.
    const Caso casos[] = {{40, "900015046", "1102/9000150-46", "9000150"},
                          {40, "1102900015046", "1102/1102900-01", "1102900"},
                          {103, "1102900015046", "1102900015046", "9000150"},
                          {103, "900015046", "1102900015046", "9000150"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.versao).arg(c.codigo).toStdString());
        auto b = NovoBoleto(cobBanrisul, c400);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        // The version is set before anything is printed, since both functions under test choose
        // their form by it.
        k.LayoutVersaoArquivo = c.versao;
        b->Cedente.SetAgencia(QStringLiteral("1102"));
        // The branch digit is emptied so that the expected texts hold the four digits of the
        // branch and nothing of a check digit.
        b->Cedente.AgenciaDigito.clear();
        b->Cedente.CodigoCedente = QString::fromLatin1(c.codigo);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("9194"));
        EXPECT_EQ(k.MontarCampoCodigoCedente(t), QString::fromLatin1(c.impresso));
        const QString livre = k.MontarCampoLivre(t);
        // The free field of a bank slip has 25 digits. The length is asserted first because mid on
        // a shorter string would quietly return less and make the next two failures hard to read.
        ASSERT_EQ(livre.size(), 25);
        // Offset 6 with length 7 is columns 7 to 13, the place of the beneficiary's digits.
        EXPECT_EQ(livre.mid(6, 7), QString::fromLatin1(c.noCampoLivre)) << livre.toStdString();
        // Columns 14 to 23 hold the title's number filled to eight digits, 00009194, followed by
        // 40. They must not change with the version or with the form of the beneficiary code.
        EXPECT_EQ(livre.mid(13, 10), QStringLiteral("0000919440")) << livre.toStdString();
    }
}

// The batch trailer's reserved part after the total: 69 zeros from batch version 60 on, 77 below.
TEST(BanrisulArquivos, Cnab240TrailerDoLotePorVersaoDoLote)
{
    // 59 and 60 stand on the two sides of the change; 20 and 61 show that it is a threshold and
    // not a single special version.
    for (const int versao : {20, 59, 60, 61}) {
        SCOPED_TRACE(versao);
        auto b = NovoBoleto(cobBanrisul, c240);
        b->Banco.BancoClass().LayoutVersaoLote = versao;
        NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
        const QStringList l = LinhasCrLf(Remessa(*b));
        // Six lines: the file header, the batch header, two lines for the title, the batch trailer
        // at index 4 and the file trailer. The indexes used below rest on this count.
        ASSERT_EQ(l.size(), 6);
        const int zeros = versao >= 60 ? 69 : 77;
        // The batch version goes out in columns 14 to 16 of the batch header, with three digits:
        // 59 is written as 059.
        EXPECT_EQ(l[1].mid(13, 3), ZerosEsquerda(versao, 3));
        EXPECT_EQ(l[4].mid(46, zeros), QString(zeros, QLatin1Char('0')));
        // The reserved part starts after 46 columns, leaving 240 - 46 = 194. With 69 zeros 125
        // blanks remain, with 77 zeros 117, so a wrong count of zeros also shows up here.
        EXPECT_EQ(l[4].mid(46 + zeros), QString(194 - zeros, QLatin1Char(' ')));
    }
}

// In the newer CNAB 240 layout a monthly percentage (interest code 2) is accepted up to 99,99 and
// refused above it, naming the rule; no file is written for it.
TEST(BanrisulArquivos, Cnab240PercentualDeJurosAte9999)
{
    // The limit itself and a value just past it, which tells "greater than" from "greater than or
    // equal". The values are typed with a decimal comma, the form that Decimal::deTexto is given
    // here.
    const std::pair<const char*, bool> casos[] = {{"99,99", true}, {"100", false}};
    for (const auto& [valor, aceito] : casos) {
        SCOPED_TRACE(valor);
        auto b = NovoBoleto(cobBanrisul, c240);
        // The limit belongs to the newer layout, so the version has to be set before the
        // remittance is written.
        b->Banco.BancoClass().LayoutVersaoArquivo = 103;
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("1"));
        t.SetCodigoMora(QStringLiteral("2"));
        // deTexto returns an optional, dereferenced here without a test because both texts of the
        // table are valid numbers.
        t.ValorMoraJuros = *Decimal::deTexto(QString::fromLatin1(valor));
        t.DataMoraJuros = QDate(2025, 4, 1);
        // The title accepts the values as they are set; the refusal comes while the remittance is
        // being written, so that call is what the try block has to enclose.
        try {
            const QStringList l = LinhasCrLf(Remessa(*b));
            // Reached when a file came out. For the value 100 that alone is the failure, whatever
            // the file contains.
            EXPECT_TRUE(aceito);
            ASSERT_GE(l.size(), 3);
            // Columns 118 to 141 of the title's first segment: interest code 2, the date 01042025
            // and fifteen digits with two implied decimals, so 99,99 is written as
            // 000000000009999.
            EXPECT_EQ(l[2].mid(117, 24), QStringLiteral("201042025000000000009999"));
        } catch (const BoletoError& e) {
            // The opposite check for a refusal. The message is streamed so that an unexpected
            // refusal of 99,99 shows its cause.
            EXPECT_FALSE(aceito) << e.Mensagem().toStdString();
            // Searched for inside the message, because the rule may be given together with other
            // words about the title.
            EXPECT_TRUE(
                e.Mensagem().contains(QStringLiteral("Percentual ValorMoraJuros não pode ser maior que 99,99% !")))
                << e.Mensagem().toStdString();
        }
    }
}

} // namespace
