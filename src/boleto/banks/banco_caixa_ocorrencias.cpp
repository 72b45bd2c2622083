/*
 * Builds the lookup rows that turn an occurrence code of a Bank 104 return file into the engine's
 * occurrence type and a Portuguese text. Two functions hand out the tables, one for the current
 * layout and one for the older, and a flag picks the CNAB 240 or the CNAB 400 numbering. Three of
 * the four tables are written out in full. The fourth, CNAB 400 of the older layout, starts as the
 * current one and is then edited, so a change to the current CNAB 400 rows reaches both. A call
 * builds a new table, and nothing is kept between calls.
 */
#include "boleto/engine/descricao_banco.h"

#include <vector>

// Bank 104's return occurrences in its current layout and in the older SICOB one, one table per
// CNAB layout. A code the table does not list has no type, and a type without a code has neither
// code nor text.
namespace {

// The lists written out below all go through here, which keeps the answer for an unlisted code in
// one place. The rows arrive by value, so a braced list is built straight into the parameter and
// then handed on.
boleto::TabelaOcorrencias tabelaCaixa(std::vector<boleto::TabelaOcorrencias::Linha> linhas)
{
    // linhas is this function's own vector, so it is moved; without the move its rows would be
    // copied once more. tipoPadrao answers for a code with no row: CNAB 240 code 10, for instance,
    // is not listed and gives toTipoOcorrenciaNenhum.
    return boleto::TabelaOcorrencias{.linhas = std::move(linhas), .tipoPadrao = toTipoOcorrenciaNenhum};
}

} // namespace

// The flag has to match the file being read, because the two numberings share codes but not
// meanings. Code 6 is a settlement in CNAB 240 and an altered company-use field in CNAB 400, where
// settlement is 21. With the wrong flag a row is still found and the wrong event is reported, with
// nothing to show it.
boleto::TabelaOcorrencias OcorrenciasCaixa(bool cnab240)
{
    // The codes need not run on: 10, 11, 15, 16 and 18 have no row here and take the default type.
    // Row 17 has an empty text and a fourth value, true, where its neighbours stop at three. The
    // texts repeat the code at their start, so a renumbered row has to be changed in both places.
    if (cnab240)
        return tabelaCaixa({
            {1, toRetornoSolicitacaoImpressaoTituloConfirmada,
             QStringLiteral("01-Solicitação de Impressão de Títulos Confirmada")},
            {2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
            {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
            {4, toRetornoTransferenciaCarteiraEntrada,
             QStringLiteral("04-Transferência de Carteira/Entrada")},
            {5, toRetornoTransferenciaCarteiraBaixa, QStringLiteral("05-Transferência de Carteira/Baixa")},
            {6, toRetornoLiquidado, QStringLiteral("06-Liquidação")},
            {7, toRetornoRecebimentoInstrucaoConcederDesconto,
             QStringLiteral("07-Confirmação do Recebimento da Instrução de Desconto")},
            {8, toRetornoRecebimentoInstrucaoCancelarDesconto,
             QStringLiteral("08-Confirmação do Recebimento do Cancelamento do Desconto")},
            {9, toRetornoBaixado, QStringLiteral("09-Baixa")},
            {12, toRetornoRecebimentoInstrucaoConcederAbatimento,
             QStringLiteral("12-Confirmação Recebimento Instrução de Abatimento")},
            {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
             QStringLiteral("13-Confirmação Recebimento Instrução de Cancelamento Abatimento")},
            {14, toRetornoRecebimentoInstrucaoAlterarVencimento,
             QStringLiteral("14-Confirmação Recebimento Instrução Alteração de Vencimento")},
            {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, QString(), true},
            {19, toRetornoRecebimentoInstrucaoProtestar,
             QStringLiteral("19-Confirmação Recebimento Instrução de Protesto")},
            {20, toRetornoRecebimentoInstrucaoSustarProtesto,
             QStringLiteral("20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
            {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-Remessa a Cartório")},
            {24, toRetornoRetiradoDeCartorio, QStringLiteral("24-Retirada de Cartório")},
            {25, toRetornoBaixaPorProtesto,
             QStringLiteral("25-Protestado e Baixado (Baixa por ter sido protestado)")},
            {26, toRetornoInstrucaoRejeitada, QStringLiteral("26-Instrução Rejeitada")},
            {27, toRetornoRecebimentoInstrucaoAlterarDados,
             QStringLiteral("27-Confirmação do Pedido de Alteração de Outros Dados")},
            {28, toRetornoDebitoTarifas, QStringLiteral("28-Débito de Tarifas/Custas")},
            {30, toRetornoAlteracaoOutrosDadosRejeitada, QStringLiteral("30-Alteração de Dados Rejeitada")},
            {35, toRetornoConfirmacaoInclusaoBancoSacado,
             QStringLiteral("35-Confirmação de Inclusão Banco de Sacado")},
            {36, toRetornoConfirmacaoAlteracaoBancoSacado,
             QStringLiteral("36-Confirmação de Alteração Banco de Sacado")},
            {37, toRetornoConfirmacaoExclusaoBancoSacado,
             QStringLiteral("37-Confirmação de Exclusão Banco de Sacado")},
            {38, toRetornoEmissaoBloquetoBancoSacado,
             QStringLiteral("38-Emissão de Bloquetos de Banco de Sacado")},
            {39, toRetornoManutencaoSacadoRejeitada, QStringLiteral("39-Manutenção de Sacado Rejeitada")},
            {40, toRetornoEntradaTituloBancoSacadoRejeitada,
             QStringLiteral("40-Entrada de Título via Banco de Sacado Rejeitada")},
            {41, toRetornoManutencaoBancoSacadoRejeitada,
             QStringLiteral("41-Manutenção de Banco de Sacado Rejeitada")},
            {44, toRetornoEstornoBaixaLiquidacao, QStringLiteral("44-Estorno de Baixa / Liquidação")},
            {45, toRetornoDadosAlterados, QStringLiteral("45-Alteração de Dados")},
            {46, toRetornoLiquidadoOnLine, QStringLiteral("46-Liquidação On-line")},
            {47, toRetornoEstornoLiquidacaoOnLine, QStringLiteral("47-Estorno de Liquidação On-line")},
            {51, toRetornoTituloDDAReconhecidoPagador,
             QStringLiteral("51-Título DDA Reconhecido pelo Sacado")},
            {52, toRetornoTituloDDANaoReconhecidoPagador,
             QStringLiteral("52-Título DDA Não Reconhecido pelo Sacado")},
            {53, toRetornoTituloDDARecusadoCIP, QStringLiteral("53-Título DDA Recusado pela CIP")},
            {61, toRetornoConfirmacaoAlteracaoValorNominal,
             QStringLiteral("61-Confirmação de Alteração do Valor Nominal do Título")},
            {62, toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo,
             QStringLiteral("62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo")},
        });
    // Rows 51 to 53 have an empty text and the fourth value, as 17 has above. A refused title is
    // 99 here and 3 in CNAB 240, while 3 in this list is a rebate granted. These rows also feed
    // the SICOB CNAB 400 table: a row added here turns up there too, unless its code is one that
    // the SICOB function removes or replaces.
    return tabelaCaixa({
        {1, toRetornoRegistroConfirmado, QStringLiteral("01-Entrada Confirmada")},
        {2, toRetornoBaixaManualConfirmada, QStringLiteral("02-Baixa Manual Confirmada")},
        {3, toRetornoAbatimentoConcedido, QStringLiteral("03-Abatimento Concedido")},
        {4, toRetornoAbatimentoCancelado, QStringLiteral("04-Abatimento Cancelado")},
        {5, toRetornoVencimentoAlterado, QStringLiteral("05-Vencimento Alterado")},
        {6, toRetornoRecebimentoInstrucaoAlterarDados, QStringLiteral("06-Uso da Empresa Alterado")},
        {7, toRetornoPrazoProtestoAlterado, QStringLiteral("07-Prazo de Protesto Alterado")},
        {8, toRetornoPrazoDevolucaoAlterado, QStringLiteral("08-Prazo de Devolução Alterado")},
        {9, toRetornoAlteracaoInstrucao, QStringLiteral("09-Alteração Confirmada")},
        {10, toRetornoAlteracaoReemissaoBloquetoConfirmada,
         QStringLiteral("10-Alteração com Reemissão de Bloqueto Confirmada")},
        {11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
         QStringLiteral("11-Alteração da Opção de Protesto para Devolução Confirmada")},
        {12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
         QStringLiteral("12-Alteração da Opção de Devolução para Protesto Confirmada")},
        {20, toRetornoTituloEmSer, QStringLiteral("20-Em Ser")},
        {21, toRetornoLiquidado, QStringLiteral("21-Liquidação")},
        {22, toRetornoLiquidadoEmCartorio, QStringLiteral("22-Liquidação em Cartório")},
        {23, toRetornoBaixadoPorDevolucao, QStringLiteral("23-Baixa por Devolução")},
        {25, toRetornoBaixaPorProtesto, QStringLiteral("25-Baixa por Protesto")},
        {26, toRetornoEncaminhadoACartorio, QStringLiteral("26-Título Enviado para Cartório")},
        {27, toRetornoProtestoSustado, QStringLiteral("27-Sustação de Protesto")},
        {28, toRetornoEstornoProtesto, QStringLiteral("28-Estorno de Protesto")},
        {29, toRetornoProtestoOuSustacaoEstornado, QStringLiteral("29-Estorno de Sustação de Protesto")},
        {30, toRetornoDadosAlterados, QStringLiteral("30-Alteração de Título")},
        {31, toRetornoTarifaDeManutencaoDeTitulosVencidos, QStringLiteral("31-Tarifa sobre Título Vencido")},
        {32, toRetornoOutrasTarifasAlteracao, QStringLiteral("32-Outras Tarifas de Alteração")},
        {33, toRetornoEstornoBaixaLiquidacao, QStringLiteral("33-Estorno de Baixa / Liquidação")},
        {34, toRetornoDebitoTarifas, QStringLiteral("34-Tarifas Diversas")},
        {51, toRetornoTituloDDAReconhecidoPagador, QString(), true},
        {52, toRetornoTituloDDANaoReconhecidoPagador, QString(), true},
        {53, toRetornoTituloDDARecusadoCIP, QString(), true},
        {99, toRetornoRegistroRecusado, QStringLiteral("99-Rejeição do Título")},
    });
}

// The two branches differ in what they depend on. The CNAB 240 rows stand on their own, so edits
// to the current layout's CNAB 240 list have to be repeated here by hand if they apply, while the
// CNAB 400 rows follow the current ones. The SICOB bank's description calls this once with each
// flag and keeps both results.
boleto::TabelaOcorrencias OcorrenciasCaixaSicob(bool cnab240)
{
    // Some codes mean something else than in the current CNAB 240 table: 36 and 37 concern e-mail
    // and SMS here, and a Banco de Sacado there. 43 is listed only here. 1, 7, 8, 35, 38 to 41,
    // 46, 47, 61 and 62 are not listed, so they take the default type.
    if (cnab240)
        return tabelaCaixa({
            {2, toRetornoRegistroConfirmado, QStringLiteral("02-Entrada Confirmada")},
            {3, toRetornoRegistroRecusado, QStringLiteral("03-Entrada Rejeitada")},
            {4, toRetornoTransferenciaCarteiraEntrada,
             QStringLiteral("04-Transferência de Carteira/Entrada")},
            {5, toRetornoTransferenciaCarteiraBaixa, QStringLiteral("05-Transferência de Carteira/Baixa")},
            {6, toRetornoLiquidado, QStringLiteral("06-Liquidação")},
            {9, toRetornoBaixado, QStringLiteral("09-Baixa")},
            {12, toRetornoRecebimentoInstrucaoConcederAbatimento,
             QStringLiteral("12-Confirmação Recebimento Instrução de Abatimento")},
            {13, toRetornoRecebimentoInstrucaoCancelarAbatimento,
             QStringLiteral("13-Confirmação Recebimento Instrução de Cancelamento Abatimento")},
            {14, toRetornoRecebimentoInstrucaoAlterarVencimento,
             QStringLiteral("14-Confirmação Recebimento Instrução Alteração de Vencimento")},
            {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
             QStringLiteral("17-Liquidação Após Baixa ou Liquidação Título Não Registrado")},
            {19, toRetornoRecebimentoInstrucaoProtestar,
             QStringLiteral("19-Confirmação Recebimento Instrução de Protesto")},
            {20, toRetornoRecebimentoInstrucaoSustarProtesto,
             QStringLiteral("20-Confirmação Recebimento Instrução de Sustação/Cancelamento de Protesto")},
            {23, toRetornoEncaminhadoACartorio, QStringLiteral("23-Remessa a Cartório")},
            {24, toRetornoRetiradoDeCartorio,
             QStringLiteral("24-Retirada de Cartório e Manutenção em Carteira")},
            {25, toRetornoBaixaPorProtesto, QStringLiteral("25-Protestado e Baixado")},
            {26, toRetornoInstrucaoRejeitada, QStringLiteral("26-Instrução Rejeitada")},
            {27, toRetornoRecebimentoInstrucaoAlterarDados,
             QStringLiteral("27-Confirmação do Pedido de Alteração de Outros Dados")},
            {28, toRetornoDebitoTarifas, QStringLiteral("28-Débito de Tarifas/Custas")},
            {30, toRetornoAlteracaoOutrosDadosRejeitada, QStringLiteral("30-Alteração de Dados Rejeitada")},
            {36, toRetornoConfirmacaoEmailSMS, QStringLiteral("36-Confirmação de envio de e-mail/SMS")},
            {37, toRetornoEmailSMSRejeitado, QStringLiteral("37-Envio de e-mail/SMS rejeitado")},
            {43, toRetornoEstornoProtesto, QStringLiteral("43-Estorno de Protesto/Sustação")},
            {44, toRetornoEstornoBaixaLiquidacao, QStringLiteral("44-Estorno de Baixa/Liquidação")},
            {45, toRetornoDadosAlterados, QStringLiteral("45-Alteração de Dados")},
            {51, toRetornoTituloDDAReconhecidoPagador,
             QStringLiteral("51-Título DDA reconhecido pelo sacado")},
            {52, toRetornoTituloDDANaoReconhecidoPagador,
             QStringLiteral("52-Título DDA não reconhecido pelo sacado")},
            {53, toRetornoTituloDDARecusadoCIP, QStringLiteral("53-Título DDA recusado pela CIP")},
        });
    // The CNAB 400 codes are the current layout's but for a few.
    boleto::TabelaOcorrencias t = OcorrenciasCaixa(false);
    // Takes out 51, 52 and 53, both bounds included, so these codes take the default type in this
    // layout. 99, the refusal, lies outside the range and stays. std::erase_if shrinks the vector
    // itself, so no leftover row remains for a search to find.
    std::erase_if(t.linhas, [](const auto& l) { return l.codigo >= 51 && l.codigo <= 53; });
    // Puts one row into t, in place of the row with the same code or as a new one. t is captured
    // by reference, so each call edits the table about to be returned. Searching first keeps a
    // code to a single row: a plain push_back of code 2 would leave the current layout's row
    // standing in front of the new one.
    const auto trocar = [&t](boleto::TabelaOcorrencias::Linha nova) {
        // l has to be a reference, or the assignment below would change a copy and leave the table
        // as it was.
        for (auto& l : t.linhas)
            if (l.codigo == nova.codigo) {
                // The row is overwritten whole, type and text together, so nothing of the current
                // layout's meaning stays under this code.
                l = nova;
                // Leaves the lambda and not just the loop; otherwise the push_back below would add
                // the same row a second time.
                return;
            }
        // Reached when no row has the code, as for 24 and 35. They land after 99, so the rows of
        // this table are not in code order and a reader must not count on it.
        t.linhas.push_back(nova);
    };
    // Code 2 changes its type as well as its text, from toRetornoBaixaManualConfirmada to
    // toRetornoBaixado, so code that acts on the type sees a different event in the two layouts.
    trocar({2, toRetornoBaixado, QStringLiteral("02-Baixa Confirmada")});
    // For 11 and 12 only the text changes, losing its final word; the types are the ones the
    // copied rows already had.
    trocar({11, toRetornoAlteracaoOpcaoProtestoParaDevolucaoConfirmada,
            QStringLiteral("11-Alteração da Opção de Protesto para Devolução")});
    trocar({12, toRetornoAlteracaoOpcaoDevolucaoParaProtestoConfirmada,
            QStringLiteral("12-Alteração da Opção de Devolução para Protesto")});
    // The copied rows go from 23 to 25, so this call adds a row and replaces none.
    trocar({24, toRetornoBaixadoFrancoPagamento, QStringLiteral("24-Baixa por Franco Pagamento")});
    // 34 stops being a fee and becomes a wallet transfer. The copied row was the only one with
    // toRetornoDebitoTarifas, so no code of this table gives that type any more.
    trocar(
        {34, toRetornoTransferenciaCarteiraEntrada, QStringLiteral("34-Transferência de Carteira/Entrada")});
    // Added, since the copied rows have no 35. Together 34 and 35 give the two directions of a
    // transfer that the CNAB 240 table lists as 4 and 5.
    trocar({35, toRetornoTransferenciaCarteiraBaixa, QStringLiteral("35-Transferência de Carteira/Baixa")});
    return t;
}
