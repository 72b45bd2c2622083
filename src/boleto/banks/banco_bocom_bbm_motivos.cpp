/*
 * Derives one bank's table of reason texts from the shared Bradesco table, so that just the
 * differences are spelled out here. Its one function names what to leave out and what to replace,
 * and MotivosDerivados builds the new table from that.
 */
#include "boleto/banks/banco_bradesco.h"

// BOCOM BBM's motive texts: bank 237's with a few codes of its own.
// clang-format off
boleto::TabelaMotivos MotivosBocomBBM()
{
    using namespace boleto;
    // The first two lists remove, while the third both removes and adds: a type and code given
    // there lose the base text without an entry above. Codes match as exact text, so "07" has to
    // keep its zero.
    return bradesco::MotivosDerivados(
        MotivosBradesco(),
        // Types without texts here.
        {toRetornoAbatimentoCancelado, toRetornoAbatimentoConcedido, toRetornoVencimentoAlterado},
        // Codes without texts here.
        {{toRetornoDebitoTarifas, "110"}, {toRetornoRegistroConfirmado, "P1"}, {toRetornoRegistroConfirmado, "P2"}, {toRetornoRegistroConfirmado, "P3"}, {toRetornoRegistroConfirmado, "P4"}, {toRetornoRegistroConfirmado, "P5"}, {toRetornoRegistroConfirmado, "P6"}, {toRetornoRegistroConfirmado, "P7"}, {toRetornoRegistroConfirmado, "P8"}},
        // Texts of their own.
        {
            {{toRetornoBaixadoViaArquivo}, "10", "10-Baixa comandada pelo cliente"},
            {{toRetornoBaixaRejeitada}, "07", "07-Agencia/Conta/Digito invalidos"},
            {{toRetornoBaixaRejeitada}, "15", "15-Carteira/Agencia/Conta/Nosso Numero invalidos"},
            {{toRetornoComandoRecusado}, "97", "97-Instrução não permitida título negativado"},
            {{toRetornoComandoRecusado}, "98", "98-Inclusão Bloqueada face a determinação Judicial"},
            {{toRetornoComandoRecusado}, "99", "99-Telefone beneficiário não informado / inconsistente"},
            {{toRetornoDebitoTarifas}, "03", "03-Tarifa de sustação/Excl Negativação"},
            {{toRetornoDebitoTarifas}, "04", "04-Tarifa de protesto/Incl Negativação"},
            {{toRetornoDebitoTarifas}, "55", "55-Tarifa tentativa cons deb aut"},
            {{toRetornoLiquidado}, "42", "42-Rateio não efetuado"},
            {{toRetornoRegistroConfirmado}, "04", "04-Código do movimentacao nao permitido para a carteira"},
        });
}
// clang-format on
