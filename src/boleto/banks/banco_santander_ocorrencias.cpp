/*
 * Builds the table that translates bank 033's return occurrences, for CNAB 240 or CNAB 400 as the
 * caller asks. Two constant arrays hold both layouts side by side: one goes from a code to its
 * type and text, the other from a type to the code to write. OcorrenciasSantander picks one
 * layout's column from each and copies it into a fresh table, with defaults for what has no row. A
 * change to a code's meaning may therefore touch both arrays.
 */
#include "boleto/engine/descricao_banco.h"

#include <array>

// Bank 033's return occurrences by layout: the code read gives its type, the type written gives the
// code of its own table (the two are not inverses everywhere), and each code has its text.
namespace {

// One row per code, with a type and a text for each layout, because the same number can mean
// different things: 17 is a settlement after write-off in CNAB 240 and a settlement at the
// notary's in CNAB 400. A code that belongs to one layout has toRetornoOutrasOcorrencias in the
// other's column, as 35 has for CNAB 400.
struct OcorrenciaSantander
{
    // A plain number, without the leading zero the texts show: 1 for "01-Título Não Existe". The
    // numbers have gaps; 18 and 31, for instance, have no row.
    int codigo;
    // The order of the two matters, since rows are filled by position and both members have the
    // same type: swapped values would compile and exchange the layouts.
    TZEDiTipoOcorrencia cnab240, cnab400;
    // UTF-8 text with its two-digit code in front. It is empty where the layout has no wording
    // here, as for 51, and the rows from 61 on have no text in either layout.
    const char* texto240;
    const char* texto400;
};

// One row per type, for the way back. It cannot be derived from the rows by code, because several
// codes may read as one type: in CNAB 240 both 22 and 24 read as toRetornoRetiradoDeCartorio, and
// this array settles that 24 is written.
struct CodigoSantander
{
    TZEDiTipoOcorrencia tipo;
    // A 2 can be the same code as the table's default instead of a code that reads as the type:
    // toRetornoBaixaPorProtesto has 25 in CNAB 240 but 2 in CNAB 400, where 25 reads as a protest
    // instruction.
    int cnab240, cnab400;
};

// clang-format off
constexpr std::array kOcorrenciasSantander = {
    OcorrenciaSantander{1, toRetornoTituloNaoExiste, toRetornoTituloNaoExiste, "01-Título Não Existe", "01-Título Não Existe"},
    OcorrenciaSantander{2, toRetornoRegistroConfirmado, toRetornoRegistroConfirmado, "02-Entrada Tít.Confirmada", "02-Entrada Tít.Confirmada"},
    OcorrenciaSantander{3, toRetornoRegistroRecusado, toRetornoRegistroRecusado, "03-Entrada Tít.Rejeitada", "03-Entrada Tít.Rejeitada"},
    OcorrenciaSantander{4, toRetornoTransferenciaCarteiraEntrada, toRetornoTransferenciaCarteiraEntrada, "04-Transf. de Carteira/Entrada", "04-Transf. de Carteira/Entrada"},
    OcorrenciaSantander{5, toRetornoTransferenciaCarteiraBaixa, toRetornoTransferenciaCarteiraBaixa, "05-Transf. de Carteira/Baixa", "05-Transf. de Carteira/Baixa"},
    OcorrenciaSantander{6, toRetornoLiquidado, toRetornoLiquidado, "06-Liquidação", "06-Liquidação"},
    OcorrenciaSantander{7, toRetornoLiquidadoPorConta, toRetornoLiquidadoPorConta, "07-Liquidação por Conta", "07-Liquidação por Conta"},
    OcorrenciaSantander{8, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSaldoRestante, "08-Liquidação por Saldo", "08-Liquidação por Saldo"},
    OcorrenciaSantander{9, toRetornoBaixaAutomatica, toRetornoBaixaAutomatica, "09-Baixa Automática", "09-Baixa Automática"},
    OcorrenciaSantander{10, toRetornoBaixadoInstAgencia, toRetornoBaixadoInstAgencia, "10-Tít.Baix.Conf.Instrução", "10-Tít.Baix.Conf.Instrução"},
    OcorrenciaSantander{11, toRetornoTituloEmSer, toRetornoTituloEmSer, "11-Em Ser", "11-Em Ser"},
    OcorrenciaSantander{12, toRetornoAbatimentoConcedido, toRetornoAbatimentoConcedido, "12-Abatimento Concedido", "12-Abatimento Concedido"},
    OcorrenciaSantander{13, toRetornoAbatimentoCancelado, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado", "13-Abatimento Cancelado"},
    OcorrenciaSantander{14, toRetornoVencimentoAlterado, toRetornoVencimentoAlterado, "14-Prorrogação de Vencimento", "14-Prorrogação de Vencimento"},
    OcorrenciaSantander{15, toRetornoConfirmacaoProtesto, toRetornoConfirmacaoProtesto, "15-Confirmação de Protesto", "15-Confirmação de Protesto"},
    OcorrenciaSantander{16, toRetornoTituloJaBaixado, toRetornoTituloJaBaixado, "16-Tít.Já Baixado/Liquidado", "16-Tít.Já Baixado/Liquidado"},
    OcorrenciaSantander{17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio, "17-Liq. Após Baixa/Liq.Tít. não Registrado", "17-Liquidado em Cartório"},
    OcorrenciaSantander{19, toRetornoRecebimentoInstrucaoProtestar, toRetornoRecebimentoInstrucaoProtestar, "19-Recebimento da Instrução Protesto", "19-Recebimento da Instrução Protesto"},
    OcorrenciaSantander{20, toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoRecebimentoInstrucaoSustarProtesto, "20-Recebimento da Instrução Não Protestar", "20-Recebimento da Instrução Não Protestar"},
    OcorrenciaSantander{21, toRetornoEncaminhadoACartorio, toRetornoEncaminhadoACartorio, "21-Tít. Enviado a Cartório", "21-Tít. Enviado a Cartório"},
    OcorrenciaSantander{22, toRetornoRetiradoDeCartorio, toRetornoRetiradoDeCartorio, "22-Tít. Retirado de Cartório", "22-Tít. Retirado de Cartório"},
    OcorrenciaSantander{23, toRetornoEntradaEmCartorio, toRetornoEntradaEmCartorio, "23-Remessa a Cartório", "23-Remessa a Cartório"},
    OcorrenciaSantander{24, toRetornoRetiradoDeCartorio, toRetornoCustasCartorio, "24-Retirada de Cartório/Manutenção em Carteira", "24-Custas de Cartório"},
    OcorrenciaSantander{25, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoProtestar, "25-Protestado e Baixado", "25-Protestar Título"},
    OcorrenciaSantander{26, toRetornoInstrucaoRejeitada, toRetornoRecebimentoInstrucaoSustarProtesto, "26-Instrução Rejeitada", "26-Sustar Protesto"},
    OcorrenciaSantander{27, toRetornoRecebimentoInstrucaoAlterarDados, toRetornoRecebimentoInstrucaoAlterarDados, "27-Confirmação alt.de outros dados", "27-Confirmação alt.de outros dados"},
    OcorrenciaSantander{28, toRetornoDebitoTarifas, toRetornoDebitoTarifas, "28-Débito de tarifas e custas", "28-Débito de tarifas e custas"},
    OcorrenciaSantander{29, toRetornoOcorrenciasDoSacado, toRetornoOcorrenciasDoSacado, "29-Ocorrência do sacado", "29-Ocorrência do sacado"},
    OcorrenciaSantander{30, toRetornoAlteracaoDadosRejeitados, toRetornoAlteracaoDadosRejeitados, "30-Alteração de dados rejeitada", "30-Alteração de dados rejeitada"},
    OcorrenciaSantander{32, toRetornoIOFInvalido, toRetornoIOFInvalido, "32-Código IOF Inválido", "32-Código IOF Inválido"},
    OcorrenciaSantander{35, toRetornoTituloDDAReconhecidoPagador, toRetornoOutrasOcorrencias, "35-Título DDA Reconhecido Pelo Sacado", ""},
    OcorrenciaSantander{36, toRetornoTituloDDANaoReconhecidoPagador, toRetornoOutrasOcorrencias, "36-Título DDA Não Reconhecido Pelo Sacado", ""},
    OcorrenciaSantander{37, toRetornoTituloDDARecusadoCIP, toRetornoOutrasOcorrencias, "37-Título DDA Recusado Pela CIP", ""},
    OcorrenciaSantander{38, toRetornoRecebimentoInstrucaoNaoProtestar, toRetornoRecebimentoInstrucaoNaoProtestar, "38-Recebimento da Instrução Não Protestar", "38-Recebimento da Instrução Não Protestar"},
    OcorrenciaSantander{51, toRetornoOutrasOcorrencias, toRetornoTituloDDAReconhecidoPagador, "", "51-Título DDA Reconhecido Pelo Sacado"},
    OcorrenciaSantander{52, toRetornoOutrasOcorrencias, toRetornoTituloDDANaoReconhecidoPagador, "", "52-Título DDA Não Reconhecido Pelo Sacado"},
    OcorrenciaSantander{53, toRetornoOutrasOcorrencias, toRetornoTituloDDARecusadoCIP, "", "53-Título DDA Recusado Pela CIP"},
    OcorrenciaSantander{61, toRetornoConfirmacaoAlteracaoValorNominal, toRetornoConfirmacaoAlteracaoValorNominal, "", ""},
    OcorrenciaSantander{62, toRetornoOutrasOcorrencias, toRetornoAlteracaoPercentualMinimo, "", ""},
    OcorrenciaSantander{63, toRetornoOutrasOcorrencias, toRetornoAlteracaoPercentualMaximo, "", ""},
    OcorrenciaSantander{91, toRetornoAlteracaoPercentualMinimo, toRetornoOutrasOcorrencias, "", ""},
    OcorrenciaSantander{92, toRetornoAlteracaoPercentualMaximo, toRetornoOutrasOcorrencias, "", ""},
};

// toRetornoRegistroConfirmado has no row of its own; the default "02" set in OcorrenciasSantander
// is the very code that reads as it. Some types change number with the layout:
// toRetornoRecebimentoInstrucaoProtestar is 19 in CNAB 240 and 25 in CNAB 400, although CNAB 400
// reads 19 as that type too.
constexpr std::array kCodigosSantander = {
    CodigoSantander{toRetornoTituloNaoExiste, 1, 1},
    CodigoSantander{toRetornoRegistroRecusado, 3, 3},
    CodigoSantander{toRetornoTransferenciaCarteiraEntrada, 4, 4},
    CodigoSantander{toRetornoTransferenciaCarteiraBaixa, 5, 5},
    CodigoSantander{toRetornoLiquidado, 6, 6},
    CodigoSantander{toRetornoLiquidadoPorConta, 7, 7},
    CodigoSantander{toRetornoLiquidadoSaldoRestante, 8, 8},
    CodigoSantander{toRetornoBaixaAutomatica, 9, 9},
    CodigoSantander{toRetornoBaixadoInstAgencia, 10, 10},
    CodigoSantander{toRetornoTituloEmSer, 11, 11},
    CodigoSantander{toRetornoAbatimentoConcedido, 12, 12},
    CodigoSantander{toRetornoAbatimentoCancelado, 13, 13},
    CodigoSantander{toRetornoVencimentoAlterado, 14, 14},
    CodigoSantander{toRetornoConfirmacaoProtesto, 15, 15},
    CodigoSantander{toRetornoTituloJaBaixado, 16, 16},
    CodigoSantander{toRetornoLiquidadoAposBaixaOuNaoRegistro, 17, 2},
    CodigoSantander{toRetornoLiquidadoEmCartorio, 2, 17},
    CodigoSantander{toRetornoRecebimentoInstrucaoProtestar, 19, 25},
    CodigoSantander{toRetornoRecebimentoInstrucaoSustarProtesto, 20, 26},
    CodigoSantander{toRetornoEncaminhadoACartorio, 21, 21},
    CodigoSantander{toRetornoRetiradoDeCartorio, 24, 22},
    CodigoSantander{toRetornoEntradaEmCartorio, 23, 23},
    CodigoSantander{toRetornoCustasCartorio, 2, 24},
    CodigoSantander{toRetornoBaixaPorProtesto, 25, 2},
    CodigoSantander{toRetornoInstrucaoRejeitada, 26, 2},
    CodigoSantander{toRetornoRecebimentoInstrucaoAlterarDados, 27, 27},
    CodigoSantander{toRetornoDebitoTarifas, 28, 28},
    CodigoSantander{toRetornoOcorrenciasDoSacado, 29, 29},
    CodigoSantander{toRetornoAlteracaoDadosRejeitados, 30, 30},
    CodigoSantander{toRetornoIOFInvalido, 32, 32},
    CodigoSantander{toRetornoTituloDDAReconhecidoPagador, 35, 51},
    CodigoSantander{toRetornoTituloDDANaoReconhecidoPagador, 36, 52},
    CodigoSantander{toRetornoTituloDDARecusadoCIP, 37, 53},
    CodigoSantander{toRetornoRecebimentoInstrucaoNaoProtestar, 38, 38},
    CodigoSantander{toRetornoConfirmacaoAlteracaoValorNominal, 61, 61},
    CodigoSantander{toRetornoAlteracaoPercentualMinimo, 91, 62},
    CodigoSantander{toRetornoAlteracaoPercentualMaximo, 92, 63},
};
// clang-format on

} // namespace

// The flag chooses the layout for the whole table, and the result holds nothing of the other one.
// The table is built anew and returned by value at each call, so a caller that needs it often
// should keep it.
boleto::TabelaOcorrencias OcorrenciasSantander(bool cnab240)
{
    // The default type is meant for codes without a row, and the default code, kept as
    // two-character text, for types without one.
    boleto::TabelaOcorrencias t{.tipoPadrao = toRetornoOutrasOcorrencias,
                                .codigoPadrao = QStringLiteral("02")};
    // Type and text of a row must come from the same layout. For code 24 the flag gives
    // toRetornoRetiradoDeCartorio with its CNAB 240 text, or toRetornoCustasCartorio with
    // "24-Custas de Cartório".
    for (const OcorrenciaSantander& o : kOcorrenciasSantander)
        t.linhas.push_back({o.codigo, cnab240 ? o.cnab240 : o.cnab400,
                            QString::fromUtf8(cnab240 ? o.texto240 : o.texto400)});
    // The pairs keep the order of the array, and their codes stay numbers, unlike the default
    // code, which is text.
    for (const CodigoSantander& c : kCodigosSantander)
        t.codigosDosTipos.emplace_back(c.tipo, cnab240 ? c.cnab240 : c.cnab400);
    return t;
}
