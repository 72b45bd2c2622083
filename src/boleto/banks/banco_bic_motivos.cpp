#include "boleto/banks/banco_bradesco.h"

// Bic's motive texts: bank 237's, naming the payer "Sacado", with fewer codes for some types.
// clang-format off
boleto::TabelaMotivos MotivosBic()
{
    using namespace boleto;
    return bradesco::MotivosDerivados(
        MotivosBradesco(),
        // Types without texts here.
        {toRetornoAbatimentoCancelado, toRetornoAbatimentoConcedido, toRetornoVencimentoAlterado},
        // Codes without texts here.
        {{toRetornoRegistroConfirmado, "76"}, {toRetornoRegistroConfirmado, "P1"}, {toRetornoRegistroConfirmado, "P2"}, {toRetornoRegistroConfirmado, "P3"}, {toRetornoRegistroConfirmado, "P4"}, {toRetornoRegistroConfirmado, "P5"}, {toRetornoRegistroConfirmado, "P6"}, {toRetornoRegistroConfirmado, "P7"}, {toRetornoRegistroConfirmado, "P8"}, {toRetornoBaixadoViaArquivo, "00"}, {toRetornoLiquidadoAposBaixaOuNaoRegistro, "00"}, {toRetornoLiquidadoEmCartorio, "00"}},
        // Texts of their own.
        {
            {{toRetornoAlteracaoOutrosDadosRejeitada}, "46", "46-Tipo/número de inscrição do sacado inválidos"},
            {{toRetornoAlteracaoOutrosDadosRejeitada}, "53", "53-Tipo/Número de inscrição do sacador/avalista inválidos"},
            {{toRetornoAlteracaoOutrosDadosRejeitada}, "54", "54-Sacador/avalista não informado"},
            {{toRetornoAlteracaoOutrosDadosRejeitada}, "88", "88-E-mail Sacado não lido no prazo 5 dias"},
            {{toRetornoAlteracaoOutrosDadosRejeitada}, "91", "91-E-mail sacado não recebido"},
            {{toRetornoBaixaRejeitada}, "15", "15-Carteira\\Agencia\\Conta\\NossoNumero invalidos"},
            {{toRetornoComandoRecusado}, "45", "45-Nome do Sacado não informado"},
            {{toRetornoComandoRecusado}, "46", "46-Tipo/número de inscrição do Sacado inválidos"},
            {{toRetornoComandoRecusado}, "47", "47-Endereço do Sacado não informado"},
            {{toRetornoComandoRecusado}, "53", "53-Tipo de inscrição do sacador avalista inválidos"},
            {{toRetornoDesagendamentoDebitoAutomatico}, "83", "83-Cancelado pelo Sacado e Mantido Pendente, conforme negociação"},
            {{toRetornoDesagendamentoDebitoAutomatico}, "84", "84-Cancelado pelo sacado e baixado, conforme negociação"},
            {{toRetornoOcorrenciasDoSacado}, "78", "78-Sacado alega que faturamento e indevido"},
            {{toRetornoOcorrenciasDoSacado}, "116", "116-Sacado aceita/reconhece o faturamento"},
            {{toRetornoRegistroConfirmado}, "45", "45-Nome do Sacado inválido"},
            {{toRetornoRegistroConfirmado}, "46", "46-Tipo/num. de inscrição do Sacado inválidos"},
            {{toRetornoRegistroConfirmado}, "47", "47-Endereço do Sacado não informado"},
            {{toRetornoRegistroConfirmado}, "53", "53-Nº de inscrição do Sacador/avalista inválidos (CPF/CNPJ)"},
            {{toRetornoRegistroConfirmado}, "54", "54-Sacador/avalista não informado"},
            {{toRetornoRegistroConfirmado}, "69", "69-Débito não agendado - Sacado não consta no cadastro de autorizante"},
            {{toRetornoRegistroConfirmado}, "70", "70-Débito não agendado - Cedente não autorizado pelo Sacado"},
            {{toRetornoRegistroConfirmado}, "75", "75-Débito não agendado - Tipo do número de inscrição do sacado debitado inválido"},
            {{toRetornoRegistroConfirmado}, "89", "89-Email sacado nao enviado - Titulo com debito automatico"},
            {{toRetornoRegistroConfirmado}, "90", "90-Email sacado nao enviado - Titulo com cobranca sem registro"},
            {{toRetornoRegistroRecusado}, "46", "Tipo/numero inscricao sacado invalido"},
            {{toRetornoRegistroRecusado}, "47", "Endereco sacado nao informado"},
            {{toRetornoRegistroRecusado}, "69", "Debito nao agendado - Sacado nao consta no cadastro de autorizante"},
            {{toRetornoRegistroRecusado}, "70", "Debito nao agendado - Cedente nao autorizado pelo sacado"},
        });
}
// clang-format on
