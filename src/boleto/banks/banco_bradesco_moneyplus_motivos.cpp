#include "boleto/banks/banco_bradesco.h"

// Bank 274's motive texts, the same in both layouts: bank 237's in the "Sacado" wording, with
// fewer codes for some types.
// clang-format off
boleto::TabelaMotivos MotivosMoneyPlus()
{
    using namespace boleto;
    return bradesco::MotivosDerivados(
        MotivosBradescoSacado(),
        // Types without texts here.
        {toRetornoAbatimentoCancelado, toRetornoAbatimentoConcedido, toRetornoVencimentoAlterado},
        // Codes without texts here.
        {{toRetornoDebitoTarifas, "100"}, {toRetornoDebitoTarifas, "101"}, {toRetornoDebitoTarifas, "102"}, {toRetornoDebitoTarifas, "103"}, {toRetornoDebitoTarifas, "104"}, {toRetornoDebitoTarifas, "105"}, {toRetornoDebitoTarifas, "106"}, {toRetornoDebitoTarifas, "107"}, {toRetornoDebitoTarifas, "110"}, {toRetornoRegistroConfirmado, "P1"}, {toRetornoRegistroConfirmado, "P2"}, {toRetornoRegistroConfirmado, "P3"}, {toRetornoRegistroConfirmado, "P4"}, {toRetornoRegistroConfirmado, "P5"}, {toRetornoRegistroConfirmado, "P6"}, {toRetornoRegistroConfirmado, "P7"}, {toRetornoRegistroConfirmado, "P8"}, {toRetornoOcorrenciasDoSacado, "116"}},
        // Texts of their own.
        {
        });
}
// clang-format on
