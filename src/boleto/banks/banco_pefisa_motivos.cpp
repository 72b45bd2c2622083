/*
 * Fills a motive table by occurrence type, one AdicionarMotivos call per type, and hands it to
 * TZEDiBancoPefisa(), which puts it in place of the table copied from bank 336. The same motive
 * code can stand under several types, so a text is found by type and code together. A motive
 * missing under its type is not an error, as the bank's lookup rule goes on to the shared lists.
 */
#include "boleto/banks/registros_comuns.h"

// The texts of bank 174's motives for the types that have a list of their own, each beginning
// with its four-digit code; the rejected entries and every other type use the lists bank 336
// shares with it.
boleto::TabelaMotivos MotivosPefisa()
{
    using boleto::comum::AdicionarMotivos;
    boleto::TabelaMotivos t;
    // The code is part of the text, before the hyphen, so a new entry needs the same four-digit
    // prefix.
    AdicionarMotivos(t, {toRetornoAlegacaoDoSacado},
                     {"9238-Pagador Rejeita Boleto", "9239-Pagador Aceita Boleto"});
    // Long texts are split into adjacent literals that the compiler joins, as in 9253. The comma
    // alone separates two motives: leaving one out merges them into a single entry without any
    // error, and a split text needs its space kept before the closing quote.
    AdicionarMotivos(
        t, {toRetornoAlteracaoDadosRejeitados},
        {"9052-Data de desconto 2 inválida",
         "9104-Impedido pela legislação vigente",
         "9113-Não permitimos troca de carteira no evento de Alteração de Outros Dados",
         "9114-Não permitimos troca de tipo titulo no evento de alteração de outros dados",
         "9230-Valor desconto 2 inválido",
         "9250-Tipo de autorização para recebimento de valor divergente inválido",
         "9251-Indicativo Tipo de valor ou percentual inválido",
         "9252-Quantidade de pagamento parcial inválido",
         "9253-Quantidade de pagamento parcial inválido, somente é permitido um valor maior ou igual a "
         "quantidade de pagamentos já recebido",
         "9254-Mínimo não aceito para o título",
         "9255-Máximo não aceito para o título",
         "9258-Data de desconto 3 inválida",
         "9259-Valor desconto 3 inválido",
         "9260-Mínimo é obrigatório quando informado o tipo valor ou percentual",
         "9261-Tipo de autorização de recebimento de valor divergente não permitio para tipo de título 31",
         "9262-Para especie de título diferente de fatura de cartão de crédito não é possível informar o "
         "tipo aceita qualquer valor com range mínimo e máximo  preenchido",
         "9263-Mínimo e Máximo tem que ser informado para o tipo de autorização de valor divergente igual a "
         "2",
         "9264-Mínimo e Máximo não devem ser informados para o tipo de autorização de valor divergente igual "
         "a 3",
         "9265-Mínimo deve ser informado e Máximo não pode ser informado para o tipo de autorização de valor "
         "divergente igual a 4",
         "9266-Valor não permitido para tipo de título fatura de cartão de crédito",
         "9267-Não é permitido ter juros, multa, abatimento, desconto ou protesto tipo de título fatura de "
         "cartão de crédito"});
    // Code 0000 appears again under toRetornoTituloSustadoJudicialmente with another text, so the
    // number alone does not identify a motive.
    AdicionarMotivos(t, {toRetornoBaixadoViaArquivo}, {"0000-Baixa comandada cliente arquivo"});
    AdicionarMotivos(t, {toRetornoBaixaPorProtesto}, {"9203-Baixa protestado"});
    // Write-offs are spread over three types, each with its own codes; 9203, for example, is
    // listed under the protest type and not here.
    AdicionarMotivos(t, {toRetornoBaixaSimples},
                     {"9202-Baixa decurso prazo - banco", "9237-Baixa por outros motivos"});
    // This and the next four calls give one motive apiece, 9204 to 9208, telling notary costs from
    // the bank's protest fees by type.
    AdicionarMotivos(t, {toRetornoCustasEdital}, {"9207-Custas de edital"});
    AdicionarMotivos(t, {toRetornoCustasProtesto}, {"9206-Custas de protesto"});
    AdicionarMotivos(t, {toRetornoCustasSustacaoJudicial}, {"9208-Custas de sustação de protesto"});
    AdicionarMotivos(t, {toRetornoDespesasProtesto}, {"9205-Tarifa de protesto"});
    AdicionarMotivos(t, {toRetornoDespesasSustacaoProtesto}, {"9204-Tarifa de sustacao de protesto"});
    AdicionarMotivos(t, {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
                     {"9108-Título pertence a uma espécie que não pode ser protestada",
                      "9109-Protesto não permitido para título com moeda diferente de real",
                      "9110-Cep do sacado não atendido pelos cartórios cadastrados"});
    // Six of these seven entries are repeated for partial payments below, where 9210 is left out;
    // a wording changed here has to be changed there as well.
    AdicionarMotivos(t, {toRetornoLiquidado},
                     {"9105-Crédito retido", "9210-Liquidação em cheque",
                      "9216-Liquidação no guichê de caixa em dinheiro",
                      "9217-Liquidação em banco correspondente", "9218-Liquidação por compensação eletrônica",
                      "9219-Liquidação por conta", "9223-Liquidação por STR"});
    AdicionarMotivos(t, {toRetornoLiquidadoEmCartorio}, {"9201-Liquidação em cartório"});
    AdicionarMotivos(t, {toRetornoLiquidadoParcialmente},
                     {"9105-Crédito retido", "9216-Liquidação no guichê de caixa em dinheiro",
                      "9217-Liquidação em banco correspondente", "9218-Liquidação por compensação eletrônica",
                      "9219-Liquidação por conta", "9223-Liquidação por STR"});
    AdicionarMotivos(t, {toRetornoTarifaExtratoPosicao},
                     {"9213-Tarifa de manutenção de título vencido", "9222-Emissão extrato mov. carteira"});
    AdicionarMotivos(t, {toRetornoTituloSustadoJudicialmente}, {"0000-Título sustado judicialmente"});
    // Returned by value, so each call gives the caller a table of its own.
    return t;
}
