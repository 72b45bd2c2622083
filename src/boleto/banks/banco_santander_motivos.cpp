/*
 * Gives the texts of the motives that bank 033 sends in its returns, in one way per layout. For
 * CNAB 400 a function turns a single code straight into its text. For CNAB 240 a function builds a
 * whole table, whose rows pair a group of occurrence types and a code with a text. That table is
 * put together in a fixed order: the bank's own rejection texts, the standard ones for the gaps,
 * then the settlement texts.
 */
#include "boleto/banks/campos_cooperativas.h"
#include "boleto/engine/descricao_banco.h"
#include "boleto/engine/texto_cnab.h"

#include <QHash>
#include <algorithm>

// Bank 033's motive texts. CNAB 400: one table for every occurrence, each text opening with its
// three-digit code; a code without text reads as the code and " - Outros Motivos". CNAB 240: the
// rejection and settlement groups (an unknown motive of theirs has no text); any other occurrence
// reads as the code and " - Outros Motivos".
QString MotivoSantander400(int motivo)
{
    static const QHash<int, QString> textos = {{1, "001-NOSSO NUMERO NAO NUMERICO"},
                                               {7, "007-ESPECIE DO DOCUMENTO INVALIDA"},
                                               {12, "012-VALOR DO TITULO EM OUTRA UNIDADE"},
                                               {16, "016-DATA DE VENCIMENTO INVALIDA"},
                                               {30, "030-DT VENC MENOR DE 15 DIAS DA DT PROCES"},
                                               {43, "043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO"},
                                               {48, "048-CARNE COM PARCELAS COM ERRO"},
                                               {52, "052-OCOR.  NAO ACATADA, TITULO  LIQUIDADO"},
                                               {92, "092-NOSSO NUMERO JA CADASTRADO"},
                                               {99, "099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"},
                                               {109, "109-VALOR MORA TEM QUE SER ZERO (TIT = ZERO)"},
                                               {151, "151-VL.MORA IGUAL A ZEROS P. COD.MORA 1"},
                                               {218, "218-BCO COMPENSACAO NAO NUMERICO (D3Q)"},
                                               {246, "246-COD.BCO COMPENSACAO NAO NUMERICO (D3S)"},
                                               {261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"}};
    // The fallback is made from the number itself, filled to three digits like the codes in the
    // table: 2 has no row and reads as "002 - Outros Motivos", while 7 gives "007-ESPECIE DO
    // DOCUMENTO INVALIDA".
    return textos.value(motivo, boleto::ZerosEsquerda(motivo, 3) + QStringLiteral(" - Outros Motivos"));
}

// The rows of both groups go into one vector, and the same number can stand in both: 1 is an
// invalid bank code for a rejection and "01-Por saldo" for a settlement. The types in each row
// tell them apart.
boleto::TabelaMotivos MotivosSantander240()
{
    const std::vector<TZEDiTipoOcorrencia> rejeicao = {toRetornoRegistroRecusado,
                                                       toRetornoInstrucaoRejeitada};
    const std::vector<TZEDiTipoOcorrencia> liquidacao = {
        toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoPorConta,
        toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro};
    std::vector<boleto::TabelaMotivos::Linha> linhas;
    // The bank's own wording goes in first because the loop after it fills just the codes it does
    // not find. The literals are UTF-8, hence fromUtf8 for the accented ones.
    for (const auto& [codigo, texto] : std::initializer_list<std::pair<int, const char*>>{
             {1, "Codigo do banco invalido"},
             {3, "Codigo do segmento invalido"},
             {8, "Nosso numero invalido"},
             {9, "Nosso numero duplicado"},
             {16, "Data de vencimento invalida"},
             {19, "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
             {45, "Nome do pagador nao informado"},
             {48, "CEP invalido"},
             {63, "Entrada para titulo ja cadastrado"},
             {65, "A espécie de título não permite a instrução"},
             {72, "Entrada de título Sem Registro"},
             {90, "Identificador/Quantidade de Parcelas de carnê invalido"},
             {92, "Data de Desconto Inválida"}})
        linhas.push_back({rejeicao, QString::number(codigo), QString::fromUtf8(texto)});
    // Codes 1 to 65 all have a text: those the bank does not word its own way read as the standard
    // CNAB 240 motives.
    for (int codigo = 1; codigo <= 65; ++codigo) {
        // The codes are compared as text without leading zeros, the form the rows are stored in:
        // "1" matches, while "01" would not and would add a second row for the same motive.
        const QString c = QString::number(codigo);
        // At this point the vector holds rejection rows alone. Were the settlement rows already in
        // it, their codes 1 to 9 would count as found, and rejection motives such as 2 would lose
        // their standard text.
        if (std::none_of(linhas.begin(), linhas.end(),
                         [&c](const boleto::TabelaMotivos::Linha& l) { return l.codigo == c; }))
            linhas.push_back({rejeicao, c, boleto::coop::MotivoFebraban(codigo)});
    }
    for (const auto& [codigo, texto] :
         std::initializer_list<std::pair<int, const char*>>{{1, "01-Por saldo"},
                                                            {2, "02-Por conta"},
                                                            {3, "03-No próprio banco"},
                                                            {4, "04-Compensação eletrônica"},
                                                            {5, "05-Compensação convencional"},
                                                            {6, "06-Arquivo magnético"},
                                                            {7, "07-Após feriado local"},
                                                            {8, "08-Em cartório"},
                                                            {9, "09-Pagamento Parcial"}})
        linhas.push_back({liquidacao, QString::number(codigo), QString::fromUtf8(texto)});
    return boleto::TabelaMotivos{.linhas = linhas, .padrao = boleto::TabelaMotivos::OutrosMotivosSemTabela};
}
