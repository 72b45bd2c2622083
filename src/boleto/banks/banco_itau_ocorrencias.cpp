/*
 * Holds the occurrence codes of bank 341 in one constant array and turns it, on request, into a
 * lookup table for either the CNAB 400 or the CNAB 240 layout. A row carries the code, the type it
 * has in each layout and one text shared by both. The builder sets the table's defaults, walks the
 * array in order, picks one of the two types by its flag and appends a row for each entry. The
 * array is read-only and private to this file, so calls share no changing state and may come in
 * any order.
 */
#include "boleto/engine/descricao_banco.h"

#include <array>

// Bank 341's return occurrences, one table per layout: a code gives its type, a type gives back the
// code that reads as it in the same layout, and the text goes with the code. A code of one layout
// only reads as "other occurrences" in the other.
namespace {

// One entry of the constant array, filled by position, so the order of the members is the order of
// the values in every row. The members are plain types so that the array can be constexpr; the
// conversion to QString waits until a table is built. The array's length and element type are
// deduced from its rows, which is why each row names OcorrenciaItau and why a new row needs no
// count to be updated. Codes rise from 2 to 94 with gaps, such as 22 and 31, and none is listed
// twice.
struct OcorrenciaItau
{
    // Kept as a number, so the file's "02" is 2 here. Write one-digit codes without a leading
    // zero: C++ reads a leading zero as octal, and 08 or 09 would not compile.
    int codigo;
    // The CNAB 400 type comes first and the CNAB 240 type second; both have the same C++ type, so
    // exchanging them in a row compiles without complaint. Most rows repeat one type. Where a code
    // has a type of its own in just one layout, the other side holds toRetornoOutrasOcorrencias:
    // code 7 is toRetornoLiquidadoParcialmente in CNAB 400 only, and code 94 is
    // toRetornoConfirmaRecebimentoInstrucaoNaoNegativar in CNAB 240 only. Within one layout no
    // other type is given to two codes, which keeps the way back from type to code unambiguous.
    TZEDiTipoOcorrencia cnab400, cnab240;
    // UTF-8 text that already starts with the code in two digits, as in "06-Liquidação Normal".
    // Nothing derives that prefix from codigo or compares the two, so a change to one must be made
    // in the other by hand. The text doesn't depend on the layout.
    const char* texto;
};

// clang-format off
constexpr std::array kOcorrenciasItau = {
    OcorrenciaItau{2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado, "02-Entrada Confirmada"},
    OcorrenciaItau{3, toRetornoRegistroRecusado, toRetornoRegistroRecusado, "03-Entrada Rejeitada"},
    OcorrenciaItau{4, toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosNovaEntrada, "04-Alteração de Dados - Nova Entrada ou Alteração/Exclusão de Dados Acatada"},
    OcorrenciaItau{5, toRetornoAlteracaoDadosBaixa, toRetornoAlteracaoDadosBaixa, "05-Alteração de Dados - Baixa"},
    OcorrenciaItau{6, toRetornoLiquidado, toRetornoLiquidado, "06-Liquidação Normal"},
    OcorrenciaItau{7, toRetornoLiquidadoParcialmente, toRetornoOutrasOcorrencias, "07-Liquidação Parcial – Cobrança Inteligente"},
    OcorrenciaItau{8, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
    OcorrenciaItau{9, toRetornoBaixaSimples, toRetornoBaixaSimples, "09-Baixa Simples"},
    OcorrenciaItau{10, toRetornoBaixaPorTerSidoLiquidado, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido Liquidado"},
    OcorrenciaItau{11, toRetornoTituloEmSer, toRetornoTituloEmSer, "11-Em Ser"},
    OcorrenciaItau{12, toRetornoAbatimentoConcedido, toRetornoAbatimentoConcedido, "12-Abatimento Concedido"},
    OcorrenciaItau{13, toRetornoAbatimentoCancelado, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
    OcorrenciaItau{14, toRetornoVencimentoAlterado, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
    OcorrenciaItau{15, toRetornoBaixaRejeitada, toRetornoBaixaRejeitada, "15-Baixas Rejeitadas"},
    OcorrenciaItau{16, toRetornoInstrucaoRejeitada, toRetornoInstrucaoRejeitada, "16-Instruções Rejeitadas"},
    OcorrenciaItau{17, toRetornoAlteracaoDadosRejeitados, toRetornoAlteracaoDadosRejeitados, "17-Alteração/Exclusão de Dados Rejeitados"},
    OcorrenciaItau{18, toRetornoCobrancaContratual, toRetornoCobrancaContratual, "18-Cobrança Contratual - Instruções/Alterações Rejeitadas/Pendentes"},
    OcorrenciaItau{19, toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoProtestar, "19-Confirma Recebimento de Instrução de Protesto"},
    OcorrenciaItau{20, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Confirma Recebimento de Instrução de Sustação de Protesto/Tarifa"},
    OcorrenciaItau{21, toRetornoRecebimentoInstrucaoNaoProtestar, toRetornoRecebimentoInstrucaoNaoProtestar, "21-Confirma Recebimento de Instrução de não Protestar"},
    OcorrenciaItau{23, toRetornoEncaminhadoACartorio, toRetornoEncaminhadoACartorio, "23-Título Enviado A Cartório/Tarifa"},
    OcorrenciaItau{24, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "24-Instrução de Protesto Rejeitada / Sustada / Pendente"},
    OcorrenciaItau{25, toRetornoAlegacaoDoSacado, toRetornoAlegacaoDoSacado, "25-Alegações do Pagador"},
    OcorrenciaItau{26, toRetornoTarifaAvisoCobranca, toRetornoTarifaAvisoCobranca, "26-Tarifa de Aviso de Cobrança"},
    OcorrenciaItau{27, toRetornoTarifaExtratoPosicao, toRetornoTarifaExtratoPosicao, "27-Tarifa de Extrato Posição"},
    OcorrenciaItau{28, toRetornoTarifaDeRelacaoDasLiquidacoes, toRetornoTarifaDeRelacaoDasLiquidacoes, "28-Tarifa de Relação das Liquidações"},
    OcorrenciaItau{29, toRetornoTarifaDeManutencaoDeTitulosVencidos, toRetornoTarifaDeManutencaoDeTitulosVencidos, "29-Tarifa de Manutenção de Títulos Vencidos"},
    OcorrenciaItau{30, toRetornoDebitoTarifas, toRetornoDebitoTarifas, "30-Débito Mensal de Tarifas"},
    OcorrenciaItau{32, toRetornoBaixaPorProtesto, toRetornoBaixaPorProtesto, "32-Baixa por ter sido Protestado"},
    OcorrenciaItau{33, toRetornoCustasProtesto, toRetornoCustasProtesto, "33-Custas de Protesto"},
    OcorrenciaItau{34, toRetornoCustasSustacao, toRetornoCustasSustacao, "34-Custas de Sustação"},
    OcorrenciaItau{35, toRetornoCustasCartorioDistribuidor, toRetornoCustasCartorioDistribuidor, "35-Custas de Cartório Distribuidor"},
    OcorrenciaItau{36, toRetornoCustasEdital, toRetornoCustasEdital, "36-Custas de Edital"},
    OcorrenciaItau{37, toRetornoTarifaEmissaoBoletoEnvioDuplicata, toRetornoTarifaEmissaoBoletoEnvioDuplicata, "37-Tarifa de Emissão de Boleto/Tarifa de Envio de Duplicata"},
    OcorrenciaItau{38, toRetornoTarifaInstrucao, toRetornoTarifaInstrucao, "38-Tarifa de Instrução"},
    OcorrenciaItau{39, toRetornoTarifaOcorrencias, toRetornoTarifaOcorrencias, "39-Tarifa de Ocorrências"},
    OcorrenciaItau{40, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, toRetornoTarifaMensalEmissaoBoletoEnvioDuplicata, "40-Tarifa Mensal de Emissão de Boleto/Tarifa Mensal de Envio De Duplicata"},
    OcorrenciaItau{41, toRetornoDebitoMensalTarifasExtradoPosicao, toRetornoDebitoMensalTarifasExtradoPosicao, "41-Débito Mensal de Tarifas - Extrato de Posição"},
    OcorrenciaItau{42, toRetornoDebitoMensalTarifasOutrasInstrucoes, toRetornoDebitoMensalTarifasOutrasInstrucoes, "42-Débito Mensal de Tarifas - Outras Instruções"},
    OcorrenciaItau{43, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, toRetornoDebitoMensalTarifasManutencaoTitulosVencidos, "43-Débito Mensal de Tarifas - Manutenção de Títulos Vencidos"},
    OcorrenciaItau{44, toRetornoDebitoMensalTarifasOutrasOcorrencias, toRetornoDebitoMensalTarifasOutrasOcorrencias, "44-Débito Mensal de Tarifas - Outras Ocorrências"},
    OcorrenciaItau{45, toRetornoDebitoMensalTarifasProtestos, toRetornoDebitoMensalTarifasProtestos, "45-Débito Mensal de Tarifas - Protesto"},
    OcorrenciaItau{46, toRetornoDebitoMensalTarifasSustacaoProtestos, toRetornoDebitoMensalTarifasSustacaoProtestos, "46-Débito Mensal de Tarifas - Sustação de Protesto"},
    OcorrenciaItau{47, toRetornoBaixaTransferenciaParaDesconto, toRetornoBaixaTransferenciaParaDesconto, "47-Baixa com Transferência para Desconto"},
    OcorrenciaItau{48, toRetornoCustasSustacaoJudicial, toRetornoCustasSustacaoJudicial, "48-Custas de Sustação Judicial"},
    OcorrenciaItau{51, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, toRetornoTarifaMensalRefEntradasBancosCorrespCarteira, "51-Tarifa Mensal Referente a Entradas Bancos Correspondentes na Carteira"},
    OcorrenciaItau{52, toRetornoTarifaMensalBaixasCarteira, toRetornoTarifaMensalBaixasCarteira, "52-Tarifa Mensal Baixas na Carteira"},
    OcorrenciaItau{53, toRetornoTarifaMensalBaixasBancosCorrespCarteira, toRetornoTarifaMensalBaixasBancosCorrespCarteira, "53-Tarifa Mensal Baixas em Bancos Correspondentes na Carteira"},
    OcorrenciaItau{54, toRetornoTarifaMensalLiquidacoesCarteira, toRetornoTarifaMensalLiquidacoesCarteira, "54-Tarifa Mensal de Liquidações na Carteira"},
    OcorrenciaItau{55, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira, "55-Tarifa Mensal de Liquidações em Bancos Correspondentes na Carteira"},
    OcorrenciaItau{56, toRetornoCustasIrregularidade, toRetornoCustasIrregularidade, "56-Custas de Irregularidade"},
    OcorrenciaItau{57, toRetornoInstrucaoCancelada, toRetornoInstrucaoCancelada, "57-Instrução Cancelada"},
    OcorrenciaItau{59, toRetornoBaixaCreditoCCAtravesSispag, toRetornoOutrasOcorrencias, "59-Baixa Por Crédito em C/C Através do Sispag"},
    OcorrenciaItau{60, toRetornoEntradaRejeitadaCarne, toRetornoEntradaRejeitadaCarne, "60-Entrada Rejeitada Carnê"},
    OcorrenciaItau{61, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, toRetornoTarifaEmissaoAvisoMovimentacaoTitulos, "61-Tarifa Emissão Aviso de Movimentação de Títulos"},
    OcorrenciaItau{62, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, toRetornoDebitoMensalTarifaAvisoMovimentacaoTitulos, "62-Débito Mensal de Tarifa - Aviso de Movimentação de Títulos"},
    OcorrenciaItau{63, toRetornoSustadoJudicial, toRetornoSustadoJudicial, "63-Título Sustado Judicialmente"},
    OcorrenciaItau{64, toRetornoEntradaConfirmadaRateioCredito, toRetornoOutrasOcorrencias, "64-Entrada Confirmada com Rateio de Crédito"},
    OcorrenciaItau{65, toRetornoChequePendenteCompensacao, toRetornoOutrasOcorrencias, "65-Pagamento com Cheque – Aguardando Compensação"},
    OcorrenciaItau{69, toRetornoChequeDevolvido, toRetornoOutrasOcorrencias, "69-Cheque Devolvido"},
    OcorrenciaItau{71, toRetornoEntradaRegistradaAguardandoAvaliacao, toRetornoOutrasOcorrencias, "71-Entrada Registrada Aguardando Avaliação"},
    OcorrenciaItau{72, toRetornoBaixaCreditoCCAtravesSispagSemTituloCorresp, toRetornoOutrasOcorrencias, "72-Baixa Por Crédito em C/C Através do Sispag Sem Título Correspondente"},
    OcorrenciaItau{73, toRetornoConfirmacaoEntradaCobrancaSimples, toRetornoOutrasOcorrencias, "73-Confirmação de Entrada na Cobrança Simples – Entrada não Aceita na Cobrança Contratual"},
    OcorrenciaItau{74, toRetornoConfirmacaoRecebPedidoNegativacao, toRetornoInstrucaoNegativacaoExpressaRejeitada, "74-Instrução de Negativação Expressa Rejeitada"},
    OcorrenciaItau{75, toRetornoConfirmacaoDeEntradaDeNegativacao, toRetornoConfRecebimentoInstEntradaNegativacaoExpressa, "75-Confirmação de Recebimento de Instrução de Entrada em Negativação Expressa"},
    OcorrenciaItau{76, toRetornoChequeCompensado, toRetornoOutrasOcorrencias, "76-Cheque Compensado"},
    OcorrenciaItau{77, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa, toRetornoConfRecebimentoInstExclusaoEntradaNegativacaoExpressa, "77-Confirmação de Recebimento de Instrução de Exclusão de Entrada em Negativação Expressa"},
    OcorrenciaItau{78, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa, toRetornoConfRecebimentoInstCancelamentoNegativacaoExpressa, "78-Confirmação de Recebimento de Instrução de Cancelamento de Negativação Expressa"},
    OcorrenciaItau{79, toRetornoNegativacaoExpressaInformacional, toRetornoNegativacaoExpressaInformacional, "79-Negativação Expressa Informacional"},
    OcorrenciaItau{80, toRetornoConfEntradaNegativacaoExpressaTarifa, toRetornoConfEntradaNegativacaoExpressaTarifa, "80-Confirmação de Entrada em Negativação Expressa – Tarifa"},
    OcorrenciaItau{82, toRetornoConfCancelamentoNegativacaoExpressaTarifa, toRetornoConfCancelamentoNegativacaoExpressaTarifa, "82-Confirmação do Cancelamento de Negativação Expressa – Tarifa"},
    OcorrenciaItau{83, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, toRetornoConfExclusaoEntradaNegativacaoExpressaPorLiquidacaoTarifa, "83-Confirmação de Exclusão de Entrada em Negativação Expressa Por Liquidação – Tarifa"},
    OcorrenciaItau{85, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, toRetornoTarifaPorBoletoAte03EnvioCobrancaAtivaEletronica, "85-Tarifa Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    OcorrenciaItau{86, toRetornoTarifaEmailCobrancaAtivaEletronica, toRetornoTarifaEmailCobrancaAtivaEletronica, "86-Tarifa Email Cobrança Ativa Eletrônica"},
    OcorrenciaItau{87, toRetornoTarifaSMSCobrancaAtivaEletronica, toRetornoTarifaSMSCobrancaAtivaEletronica, "87-Tarifa SMS Cobrança Ativa Eletrônica"},
    OcorrenciaItau{88, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, toRetornoTarifaMensalPorBoletoAte03EnvioCobrancaAtivaEletronica, "88-Tarifa Mensal Por Boleto (Até 03 Envios) Cobrança Ativa Eletrônica"},
    OcorrenciaItau{89, toRetornoTarifaMensalEmailCobrancaAtivaEletronica, toRetornoTarifaMensalEmailCobrancaAtivaEletronica, "89-Tarifa Mensal Email Cobrança Ativa Eletrônica"},
    OcorrenciaItau{90, toRetornoTarifaMensalSMSCobrancaAtivaEletronica, toRetornoTarifaMensalSMSCobrancaAtivaEletronica, "90-Tarifa Mensal SMS Cobrança Ativa Eletrônica"},
    OcorrenciaItau{91, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, toRetornoTarifaMensalExclusaoEntradaNegativacaoExpressa, "91-Tarifa Mensal de Exclusão de Entrada de Negativação Expressa"},
    OcorrenciaItau{92, toRetornoTarifaMensalCancelamentoNegativacaoExpressa, toRetornoTarifaMensalCancelamentoNegativacaoExpressa, "92-Tarifa Mensal de Cancelamento de Negativação Expressa"},
    OcorrenciaItau{93, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao, toRetornoTarifaMensalExclusaoNegativacaoExpressaPorLiquidacao, "93-Tarifa Mensal de Exclusão de Negativação Expressa Por Liquidação"},
    OcorrenciaItau{94, toRetornoOutrasOcorrencias, toRetornoConfirmaRecebimentoInstrucaoNaoNegativar, "94-Confirma Recebimento de Instrução de não Negativar"},
};
// clang-format on

} // namespace

// Builds the table for one layout: true selects CNAB 240, false CNAB 400. Both tables have the
// same codes, texts and row order; they differ only in the types and in the flag worked out from
// them. For code 7, false gives toRetornoLiquidadoParcialmente with the flag off, and true gives
// toRetornoOutrasOcorrencias with the flag on, under the same text. A table answers for one layout
// only, so a caller handling both needs two.
boleto::TabelaOcorrencias OcorrenciasItau(bool cnab240)
{
    // The defaults are the same for both layouts. codigoPadrao is text and keeps its zero, unlike
    // the numeric codes of the rows; "02" is also the code of the confirmed entry, number 2 in the
    // array. tipoPadrao is the type that the loop below compares against, so a change to one calls
    // for the same change in the other.
    boleto::TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias,
                                .codigoPadrao = QStringLiteral("02")};
    // Goes through the array by reference, without copying entries, and skips none, so the table
    // keeps the array's ascending order of codes. An entry that has no type of its own in the
    // chosen layout still gets its row, and with it its text.
    for (const OcorrenciaItau& o : kOcorrenciasItau) {
        // Settles the type once, so that the row and its flag can't come from different layouts.
        // Code 75 becomes toRetornoConfRecebimentoInstEntradaNegativacaoExpressa when cnab240 is
        // true and toRetornoConfirmacaoDeEntradaDeNegativacao when it is false.
        const TZEDiTipoOcorrencia tipo = cnab240 ? o.cnab240 : o.cnab400;
        // The values are given by position: code, type, text and a flag that is true when the
        // chosen type is the catch-all one. Several codes can share that type, nine of them in
        // CNAB 240, so it can't identify a single code the way the other types do. The flag
        // follows the layout, not the entry: code 94 is flagged in CNAB 400 and not in CNAB 240,
        // while code 59 is the reverse. fromUtf8 decodes the accents and the long dashes found in
        // some texts.
        t.linhas.push_back({o.codigo, tipo, QString::fromUtf8(o.texto), tipo == toRetornoOutrasOcorrencias});
    }
    // Returned by value, so the caller owns its table and may change it without touching the
    // constant array or a table from another call. The texts were converted into QStrings of their
    // own, and no row points back into the array.
    return t;
}
