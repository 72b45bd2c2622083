#include "boleto/banks/banco_bradesco.h"

// Bic's motive texts: bank 237's in the "Sacado" wording, with fewer codes for some types.
// clang-format off
boleto::TabelaMotivos MotivosBic()
{
    using namespace boleto;
    return bradesco::MotivosDerivados(
        MotivosBradescoSacado(),
        // Types without texts here.
        {toRetornoAbatimentoCancelado, toRetornoAbatimentoConcedido, toRetornoVencimentoAlterado},
        // Codes without texts here.
        {{toRetornoRegistroConfirmado, "76"}, {toRetornoRegistroConfirmado, "P1"}, {toRetornoRegistroConfirmado, "P2"}, {toRetornoRegistroConfirmado, "P3"}, {toRetornoRegistroConfirmado, "P4"}, {toRetornoRegistroConfirmado, "P5"}, {toRetornoRegistroConfirmado, "P6"}, {toRetornoRegistroConfirmado, "P7"}, {toRetornoRegistroConfirmado, "P8"}, {toRetornoBaixadoViaArquivo, "00"}, {toRetornoLiquidadoAposBaixaOuNaoRegistro, "00"}, {toRetornoLiquidadoEmCartorio, "00"}},
        // Texts of their own.
        {
            {{toRetornoOcorrenciasDoSacado}, "116", "116-Sacado aceita/reconhece o faturamento"},
        });
}
// clang-format on
