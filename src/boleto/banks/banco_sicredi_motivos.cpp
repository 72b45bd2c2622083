/*
 * Turns the motive code of a Sicredi return file into a readable text, from the layout, the
 * occurrence type and the code. For the c240 layout a switch on the type picks a table; for other
 * layouts the table is the first group in a list that names the type. Most lookups end in one
 * shared routine that tries letter codes, then numbers, then a fallback made of the code and
 * closing words; the CNAB 240 rejections have a lookup of their own. The tables are function-local
 * statics, filled on first use and only read afterwards, so no result depends on an earlier call.
 */
#include "boleto/banks/campos_cooperativas.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos.h"

#include <QHash>
#include <algorithm>
#include <vector>

// Sicredi's motive texts, by layout and occurrence type. A motive comes as the file gives it, two
// characters: letter codes are compared as written, numeric ones by their value. A code without
// a text gives the code and the group's closing words.
namespace {

using namespace boleto;

// One set of texts together with the rule for codes it does not list. The tables below fill it
// with designated initializers, which C++ accepts only in declaration order, so moving a member
// here means reordering those initializers too.
struct GrupoSicredi
{
    // Read only by the search in MotivoSicredi. The CNAB 240 groups leave it empty, because the
    // switch there has already settled the type.
    std::vector<TZEDiTipoOcorrencia> tipos{};
    // Each text repeats its own code at the start, so a changed key needs the same change in the
    // text; nothing checks that the two agree.
    std::vector<std::pair<const char*, const char*>> letras{};
    // Keys are numbers, so a motive of "01" is found under 1. The zero seen by the user comes from
    // the text itself, not from the key.
    std::vector<std::pair<int, const char*>> numeros{};
    // The value of a code that is not a number (-1: only the letter codes can match).
    int naoNumero = -1;
    // Appended to the code when no text matches. Only the pointer is kept, so it has to point at
    // something that outlives the group, as a string literal does.
    const char* sufixo = " - Outros Motivos";
};

// Builds the text for a code that has none. Both the group lookup and the types without a group
// end here, so the two-character form of the code is decided in one place.
QString outroSicredi(const QString& motivo, int naoNumero, const char* sufixo)
{
    // An empty optional means that the motive is not a number, which is different from a motive of
    // zero: "00" gives 0 and keeps its own value below.
    const auto n = LerInteiro(motivo);
    // Three cases. A number is written with two digits, so 7 becomes "07". Otherwise a group with
    // naoNumero 0 shows "00" whatever the letters were, and one with -1 keeps the motive itself,
    // so "Z9" stays "Z9" and a single "Z" is filled up to "0Z".
    const QString codigo = n                ? ZerosEsquerda(*n, 2)
                           : naoNumero >= 0 ? ZerosEsquerda(naoNumero, 2)
                                            : PadEsquerda(motivo.trimmed(), 2, QLatin1Char('0'));
    // The closing words carry their own separator, so the code is joined to them directly: "07"
    // and " - Outros Motivos" give "07 - Outros Motivos".
    return codigo + QString::fromUtf8(sufixo);
}

// Looks a motive up in one group. The first match wins in both lists, so a second entry with the
// same code would not be reached.
QString textoDoGrupo(const GrupoSicredi& g, const QString& motivo)
{
    // The comparison is exact: case and blanks count, and "a8" does not find "A8". It runs on the
    // raw motive before any number is read, so a listed letter code is not affected by naoNumero.
    for (const auto& [letra, texto] : g.letras)
        if (motivo == QLatin1String(letra))
            return QString::fromUtf8(texto);
    // Reached when no letter code matched, which covers both numeric motives and letter codes that
    // the group does not list.
    const auto n = LerInteiro(motivo);
    const int valor = n ? int(*n) : g.naoNumero;
    for (const auto& [numero, texto] : g.numeros)
        if (numero == valor)
            return QString::fromUtf8(texto);
    // The same naoNumero goes along, so the code shown in the fallback is the one that was just
    // searched for. In a group with naoNumero 0, "Z9" was looked up as 0 and comes out as "00".
    return outroSicredi(motivo, g.naoNumero, g.sufixo);
}

// The rejection motives of CNAB 240: the standard texts numbered "NN - ".
QString rejeicao240Sicredi(const QString& motivo)
{
    // These texts win over the shared ones. Every code here also lies inside the ranges tested
    // further down, so removing an entry does not lose the code: it falls back to the wording of
    // coop::MotivoFebraban.
    static const QHash<int, QString> proprios = {
        {1, "01 - Código do banco inválido"},
        {8, "08 - Nosso número inválido"},
        {9, "09 - Nosso número duplicado"},
        {19, "19 - Título a cargo de bancos correspondentes com vencimento inferior a XX dias"},
        {36, "36 - Concessão de abatimento - já existe abatimento aAnterior"},
        {38, "38 - Prazo para protesto/negativação inválido"},
        {60, "60 - Movimento para título não cadastrado"},
        {87, "87 - e-mail/SMS enviado"},
        {90, "90 - e-mail devolvido - caixa postal cheia "},
        {93, "93 - Código para emissão de bloqueto não permite envio de e-mail "},
        {97, "97 - Rejeição da alteração do prazo limite de recebimento (a data deve ser informada no campo "
             "28.3.p)"},
        {99, "99 - Rejeição da alteração do número do título dado pelo cedente"}};
    // Letter codes of the same rejection table. They are compared only when the motive is not a
    // number, so a key made of digits alone would not be found here.
    static const std::vector<std::pair<const char*, const char*>> letras = {
        {"A1", "A1 - Rejeição da alteração do número controle do participante"},
        {"A2", "A2 - Rejeição da alteração dos dados do sacado"},
        {"A3", "A3 - Rejeição da alteração dos dados do sacador/avalista"},
        {"A4", "A4 - Sacado DDA"},
        {"A5", "A5 - Registro Rejeitado – Título já Liquidado"},
        {"A6", "A6 -  Código do Convenente Inválido ou Encerrado"},
        {"A7", "A7 -  Título já se encontra na situação Pretendida"},
        {"A8", "A8 -  Valor do Abatimento inválido para cancelamento"},
        {"P1", "P1 -  Confirmado COM QrCode"},
        {"P2", "P2 -  Confirmado SEM QrCode"},
        {"P3", "P3 -  Chave Inválida"},
        {"P6", "P6 -  txid em duplicidade/invalido"}};
    // The number is read first here, the reverse of textoDoGrupo, because the numeric branch has
    // two sources of text and the letter branch just one.
    const auto n = LerInteiro(motivo);
    if (!n) {
        for (const auto& [letra, texto] : letras)
            if (motivo == QLatin1String(letra))
                return QString::fromUtf8(texto);
        // An unlisted letter code gives an empty text on this path, without the code or closing
        // words, so a caller has to expect an empty result.
        return {};
    }
    const int c = int(*n);
    // Has to come before the range test, since codes such as 1, 60 and 99 would pass that test too
    // and get the shared wording.
    if (proprios.contains(c))
        return proprios.value(c);
    // The ranges for which the shared texts are used. MotivoFebraban gives the wording without its
    // number, so the code is put in front here: code 2 becomes "02 - " and the shared text.
    if ((c >= 1 && c <= 64) || c == 79 || c == 80 || (c >= 84 && c <= 99))
        return ZerosEsquerda(c, 2) + QStringLiteral(" - ") + coop::MotivoFebraban(c);
    // What is left is 0, 65 to 78, 81 to 83 and anything above 99. A motive of "70" gives "70 -
    // Outros motivos".
    return ZerosEsquerda(c, 2) + QStringLiteral(" - Outros motivos");
}

// Picks the meaning of a CNAB 240 motive from the occurrence type, because the same number stands
// for different things: "04" is a way of payment under a settlement and a protest fee under a
// tariff debit.
QString motivo240Sicredi(TZEDiTipoOcorrencia tipo, const QString& motivo)
{
    switch (tipo) {
    // Confirmed entries share the table of the refused ones, which also holds confirmations such
    // as P1 and P2.
    case toRetornoAlteracaoDadosRejeitados:
    case toRetornoInstrucaoRejeitada:
    case toRetornoRegistroConfirmado:
    case toRetornoRegistroRecusado:
        return rejeicao240Sicredi(motivo);
    // Write-offs and settlements meet in one case because a write-off may carry a code of either
    // list; the tables are told apart below by type and by number.
    case toRetornoBaixado:
    case toRetornoBaixadoViaArquivo:
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro: {
        // With naoNumero 0 and no entry for 0, a motive that is not a number ends as "00 - Outros
        // motivos" and its letters are not shown.
        static const GrupoSicredi liquidacao{
            .numeros = {{1, "01 - Por saldo"},
                        {2, "02 - Por conta"},
                        {3, "03 - Liquidação no guichê de caixa em dinheiro"},
                        {4, "04 - Compensação eletrônica"},
                        {5, "05 - Compensação convencional"},
                        {6, "06 - Por meio eletrônico"},
                        {7, "07 - Após feriado local"},
                        {8, "08 - Em cartório"},
                        {30, "30 - Liquidação no guichê de caixa em cheque"},
                        {31, "31 - Liquidação em banco correspondente"},
                        {61, "61 - Liquidação PIX "}},
            .naoNumero = 0,
            .sufixo = " - Outros motivos"};
        // Consulted just for codes 9 to 15, and each of them has a text, so the default closing
        // words of this group do not come into play. A gap in the list would bring them back.
        static const GrupoSicredi baixa{.numeros = {{9, "09 - Comandada banco"},
                                                    {10, "10 - Comandada cliente arquivo"},
                                                    {11, "11 - Comandada cliente on-line"},
                                                    {12, "12 - Decurso prazo - cliente"},
                                                    {13, "13 - Decurso prazo - banco"},
                                                    {14, "14 - Protestado"},
                                                    {15, "15 - Título excluído"}}};
        const auto n = LerInteiro(motivo);
        // Both conditions matter. Under toRetornoBaixado "14" gives "14 - Protestado", while "04"
        // goes on to the settlement list and gives "04 - Compensação eletrônica". Under
        // toRetornoLiquidado "14" is not in the list and gives "14 - Outros motivos". The test of
        // n stands before *n because reading an empty optional is undefined.
        if ((tipo == toRetornoBaixado || tipo == toRetornoBaixadoViaArquivo) && n && *n >= 9 && *n <= 15)
            return textoDoGrupo(baixa, motivo);
        return textoDoGrupo(liquidacao, motivo);
    }
    case toRetornoDebitoTarifas: {
        // naoNumero stays at -1 here, so an unlisted letter code is shown as it came: "S9" gives
        // "S9 - Outros motivos". Numbers missing from the list, such as 7 or 14, go the same way.
        static const GrupoSicredi tarifas{
            .letras = {{"S4", "S4 - Tarifa de Inclusão Negativação"},
                       {"S5", "S5 - Tarifa de Exclusão Negativação"}},
            .numeros = {{1, "01 - Tarifa de extrato de posição"},
                        {2, "02 - Tarifa de manutenção de título vencido"},
                        {3, "03 - Tarifa de sustação"},
                        {4, "04 - Tarifa de protesto"},
                        {5, "05 - Tarifa de outras instruções"},
                        {6, "06 - Tarifa de outras ocorrências"},
                        {8, "08 - Custas de protesto"},
                        {9, "09 - Custas de sustação de protesto"},
                        {10, "10 - Custas de cartório distribuidor"},
                        {11, "11 - Custas de edital"},
                        {12, "12 - Tarifa sobre devolução de título vencido"},
                        {13, "13 - Tarifa sobre registro cobrada na baixa/liquidação"},
                        {17, "17 - Tarifa sobre prorrogação de vencimento"},
                        {18, "18 - Tarifa sobre alteração de abatimento/desconto"},
                        {19, "19 - Tarifa sobre arquivo mensal (Em ser)"},
                        {20, "20 - Tarifa sobre emissão de bloqueto pré-emitido pelo banco"}},
            .sufixo = " - Outros motivos"};
        return textoDoGrupo(tarifas, motivo);
    }
    default:
        // A type without a table still shows its code, so "05" becomes "05 - Outros motivos". The
        // -1 keeps letter codes as they were written.
        return outroSicredi(motivo, -1, " - Outros motivos");
    }
}

// The groups for the layouts other than c240. Each type appears in one group; since the search
// stops at the first hit, a type added to a second group would leave that second group without
// effect for it.
const std::vector<GrupoSicredi>& grupos400Sicredi()
{
    // The same letter code can differ between types: "A3" has one wording for a refused
    // instruction and another for a refused entry, so a text cannot be shared by code alone.
    // Groups with naoNumero 0 have no entry for 0, so an unlisted "Z9" there gives "00 - Outros
    // Motivos", while under toRetornoLiquidado it gives "Z9 - Outros Motivos". The protest
    // instruction uses one-letter keys, which match a motive of exactly "A" or "D".
    static const std::vector<GrupoSicredi> g =
        {{.tipos = {toRetornoAbatimentoCancelado},
          .numeros = {{0, "00-Ocorrência aceita, abatimento cancelado"}}},
         {.tipos = {toRetornoAbatimentoConcedido},
          .numeros = {{0, "00-Ocorrência aceita, abatimento concedido"}}},
         {.tipos = {toRetornoAlteracaoDadosNovaEntrada}, .letras = {{"H4", "H4-Alteração de Carteira"}}},
         {.tipos = {toRetornoAlteracaoDadosRejeitados},
          .letras = {{"C5", "C5-Título rejeitado pela centralizadora"},
                     {"C6", "C6-Título já liquidado"},
                     {"C7", "C7-Título já baixado"}},
          .numeros = {{1, "01-Código do Banco inválido"},
                      {5, "05-Código da ocorrência não numérico"},
                      {8, "08-Nosso número inválido"},
                      {15, "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
                      {28, "28-Não implementado"},
                      {29, "29-Valor do desconto maior/igual ao valor do título"},
                      {33, "33-Valor do abatimento inválido"},
                      {34, "34-Valor do abatimento maior/igual ao valor do título"},
                      {38, "38-Prazo para protesto inválido"},
                      {39, "39-Pedido de protesto não permitido para o título"},
                      {40, "40-Título com ordem de protesto emitido"},
                      {60, "60-Movimento para título não cadastrado"}},
          .naoNumero = 0},
         {.tipos = {toRetornoBaixadoInstAgencia},
          .numeros = {{0, "00-Ocorrência aceita, baixado cfe. instruções na agência"},
                      {14, "14-Titulo protestado"}}},
         {.tipos = {toRetornoBaixadoViaArquivo},
          .numeros = {{0, "00-Ocorrência aceita, baixado automaticamente via arquivo"}}},
         {.tipos = {toRetornoBaixaRejeitada},
          .letras = {{"A1", "A1-Praça do sacado não cadastrada"},
                     {"C6", "C6-Título já liquidado"},
                     {"C5", "C5-Título rejeitado pela centralizadora"},
                     {"C7", "C7-Título já baixado"}},
          .numeros = {{0, "00-Ocorrência aceita, baixa rejeitada"},
                      {7, "07-Agência\\Conta\\dígito inválidos"},
                      {8, "08-Nosso número inválido"},
                      {10, "10-Carteira inválida"},
                      {15, "15-Agência\\Carteira\\Conta\\nosso número inválidos"},
                      {40, "40-Título com ordem de protesto emitida"},
                      {60, "60-Movimento para título não cadastrado"}}},
         {.tipos = {toRetornoDebitoTarifas},
          .letras = {{"A9", "A9-Tarifa de manutenção de título vencido"},
                     {"B1", "B1-Tarifa de baixa da carteira"},
                     {"B2", "B2-Não implementado"},
                     {"B3", "B3-Tarifa de registro de entrada do título"},
                     {"E1", "E1-Não implementado"},
                     {"F5", "F5-Tarifa de entrada na rede SICREDI"},
                     {"S4", "S4-Tarifa de inclusão negativação"},
                     {"S5", "S5-Tarifa de exclusão negativação"}},
          .numeros = {{3, "03-Tarifa de sustação"},
                      {4, "04-Tarifa de protesto"},
                      {8, "08-Tarifa de custas de protesto"}},
          .naoNumero = 0},
         {.tipos = {toRetornoEntradaEmCartorio},
          .letras = {{"G2", "G2-Título aceito: sem a assinatura do sacado"},
                     {"G3", "G3-Título aceito: rasurado ou rasgado"},
                     {"G4", "G4-Título aceito: falta título(agência cedente deverá enviá-lo)"},
                     {"G6", "G6-Título aceito: sem endosso ou cedente irregular"},
                     {"G7", "G7-Título aceito: valor por extenso diferente do valor numérico"}}},
         {.tipos = {toRetornoEntradaRejeitaCEPIrregular}, .numeros = {{48, "48-CEP irregular"}}},
         {.tipos = {toRetornoInstrucaoRejeitada},
          .letras = {{"A1", "A1-Praça do sacado não cadastrada"},
                     {"A3", "A3-Cooperativa/agência depositária divergente: atualiza o cadastro de praças da "
                            "Coop./agência beneficiária"},
                     {"A4", "A4-Cedente não cadastrado ou possui CNPJ/CPF inválido"},
                     {"B5", "B5-Tipo de desconto/juros inválido"},
                     {"D2", "D2-Espécie de documento não permite protesto/negativação de título"},
                     {"G4", "G4-Título aceito: Falta título (cooperativa/ag. beneficiária deverá enviá-lo)"},
                     {"J3", "J3-Rua/Número inexistente no endereço"},
                     {"L6", "L6-Tipo de comando de instrução inválida para beneficiário pessoa física."}},
          .numeros = {{3, "03-Código da ocorrência inválido"},
                      {4, "04-Código de ocorrência não permitida para a carteira"},
                      {31, "31-Concessão de desconto - existe desconto anterior"},
                      {41, "41-Pedido cancelamento/sustação sem instrução de protesto"},
                      {47, "47-Endereço do sacado não informado"}},
          .naoNumero = 0},
         {.tipos = {toRetornoLiquidado},
          .letras = {{"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
                     {"C7", "C7-Título já baixado"},
                     {"H5",
                      "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"},
                     {"H6",
                      "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - Via compensação"},
                     {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência Via Compe"},
                     {"X1", "X1-Regularização centralizadora - Rede Sicredi"},
                     {"X2", "X2-Regularização centralizadora - Compensação"},
                     {"X3", "X3-Regularização centralizadora - Banco correspondente"},
                     {"X4", "X4-Regularização centralizadora - VLB Inferior - via Compensação"},
                     {"X5", "X5-Regularização centralizadora - VLB Superior - via Compensação"},
                     {"X0", "X0-Pago com cheque"},
                     {"X6", "X6-Pago com cheque - bloqueado 24 horas"},
                     {"X7", "X7-Pago com cheque - bloqueado 48 horas"},
                     {"X8", "X8-Pago com cheque - bloqueado 72 horas"},
                     {"X9", "X9-Pago com cheque - bloqueado 96 horas"},
                     {"XA", "XA-Pago com cheque - bloqueado 120 horas"},
                     {"XB", "XB-Pago com cheque - bloqueado 144 horas"},
                     {"C6", "C6-Título já Liquidado"}},
          .numeros = {{0, "00-Ocorrência aceita, liquidação normal"}}},
         {.tipos = {toRetornoLiquidadoAposBaixaOuNaoRegistro},
          .letras = {{"A8", "A8-Recebimento da liquidação fora da rede Sicredi - via compensação eletrônica"},
                     {"C6", "C6-Título já liquidado"},
                     {"H5",
                      "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - via compensação"},
                     {"H6",
                      "H6-Recebimento de liquidação fora da rede Sicredi - VLB Superior - via compensação"},
                     {"H8", "H8-Recebimento de liquidação fora da rede Sicredi - Contingência via compe"},
                     {"C7", "C7-Título já baixado"}},
          .numeros = {{0, "00-Ocorrência aceita, liquidação após baixa"}}},
         {.tipos = {toRetornoLiquidadoEmCartorio},
          .numeros = {{0, "00-Ocorrência aceita, liquidação em cartório"}}},
         {.tipos = {toRetornoOcorrenciasDoSacado},
          .letras = {{"M2", "M2-Não reconhecimento da dívida pelo sacado"}}},
         {.tipos = {toRetornoRecebimentoInstrucaoProtestar},
          .letras = {{"A", "A-Aceito"}, {"D", "D-Desprezado"}}},
         {.tipos = {toRetornoRecebimentoInstrucaoSustarProtesto},
          .numeros = {{0, "00-Ocorrência aceita, sustação de protesto"}}},
         {.tipos = {toRetornoRegistroConfirmado},
          .numeros = {{0, "00-Ocorrência aceita, entrada confirmada"}}},
         {.tipos = {toRetornoRegistroRecusado},
          .letras =
              {{"A3", "A3-Agência depositária divergente: atualiza o cadastro de praças da agência cedente"},
               {"A4",
                "A4-Beneficiário não cadastrado ou possui CNPJ/CPF inválido (Título emitido contendo "
                "Sacado e Emitente iguais)"},
               {"C3", "C3-Campo alterado na instrução “31 – alteração de outros dados” inválido"},
               {"D9", "D9-Registro mensagem para título não cadastrado"},
               {"F6", "F6-Nosso número/Número da parcela fora de sequência - total de parcelas inválido"},
               {"I2", "I2-Aguardar um dia útil após o vencimento para protestar"},
               {"J3", "J3-Rua/número inexistente no endereço"},
               {"J4", "J4-Falta endossodo favorecido para o apresentante"},
               {"K2", "K2-Título ja protestado"},
               {"L7", "L7-Não permitido cadastro de boleto com negativação automática e protesto automático "
                      "simultaneamente"}},
          .numeros = {{4, "04-Código da ocorrência não permitida para a carteira"},
                      {47, "47-Endereco do sacado não informado"},
                      {48, "48-CEP inválido"},
                      {63, "63-Entrada para título já cadastrado"}},
          .naoNumero = 0},
         {.tipos = {toRetornoVencimentoAlterado},
          .numeros = {{0, "00-Ocorrência aceita, vencimento alterado"}}},
         {.tipos = {toRetornoEntradaDeNegativacaoRejeitada, toRetornoExlusaoDeNegativacaoRejeitada},
          .letras = {{"S1", "S1 – Rejeitado pela empresa de negativação parceira."}},
          .sufixo = " - Motivos não identificados"},
         {.tipos = {toRetornoExclusaoENegativacaoPorOutrosMotivos},
          .letras = {{"N1", "N1-Decurso de Prazo"},
                     {"N2", "N2-Determinação Judicial"},
                     {"N3", "N3-Solicitação de Empresa Conveniada"},
                     {"N4", "N4-Devolução de Comunicado pelos Correios"},
                     {"N5", "N5-Diversos"}}},
         {.tipos = {toRetornoOcorrenciaInformacionalPorOutrosMotivos},
          .letras = {{"N4", "N4-Devolução de Comunicado pelos Correios"}, {"N5", "N5-Diversos"}}},
         {.tipos = {toRetornoIntencaoDePagamento},
          .letras = {
              {"H5", "H5-Recebimento de liquidação fora da rede Sicredi - VLB Inferior - Via compensação"}}}};
    return g;
}

} // namespace

// The entry point of these tables. It does not throw for an unknown type or code: each path
// returns a text, though that text may be empty for a CNAB 240 rejection.
QString MotivoSicredi(TZEDiLayoutRemessa layout, TZEDiTipoOcorrencia tipo, const QString& motivo)
{
    // Only c240 is told apart; any other layout value takes the CNAB 400 groups.
    if (layout == c240)
        return motivo240Sicredi(tipo, motivo);
    // A plain search in list order. For toRetornoRegistroConfirmado and "00" it stops at that
    // type's group and returns "00-Ocorrência aceita, entrada confirmada".
    for (const GrupoSicredi& g : grupos400Sicredi())
        if (std::find(g.tipos.begin(), g.tipos.end(), tipo) != g.tipos.end())
            return textoDoGrupo(g, motivo);
    // No group names the type. The closing words differ from the usual ones of the groups, so "07"
    // reads "07 - Motivos não identificados", not "07 - Outros Motivos".
    return outroSicredi(motivo, -1, " - Motivos não identificados");
}
