#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// Bank 336's four-digit motives: the rejection list first for a refused entry, then the list every
// rejected command shares, then the code with " - Outros Motivos".
namespace {

using namespace boleto;

TEST(C6, MotivosDeQuatroDigitos)
{
    struct Caso
    {
        TZEDiTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    const Caso casos[] = {
        {toRetornoRegistroRecusado, 9000, "9000-Data vencimento menor que o prazo de aceitação do título"},
        {toRetornoRegistroRecusado, 9099,
         "9099-Preencha o campo de \"conta de cobrança\" no cadastro de carteira por cedente"},
        {toRetornoRegistroRecusado, 9100,
         "9100-Título possui registro opcional de emitente e a sua configuração não permite envio de títulos "
         "de terceiros"},
        {toRetornoRegistroRecusado, 9101,
         "9101-Título possui emitente, porém seus dados não foram informados"},
        {toRetornoRegistroRecusado, 9052, "9052-Data de desconto 2 inválida"},
        {toRetornoBaixaRejeitada, 9052, "9052-Data de desconto inválida"},
        {toRetornoInstrucaoRejeitada, 9024, "9024-Identificação do título inválida"},
        {toRetornoRegistroRecusado, 9024, "9024-Identificação do título inválida"},
        // The rejection list is for refused entries only.
        {toRetornoBaixaRejeitada, 9100, "9100 - Outros Motivos"},
        {toRetornoRegistroRecusado, 0, "0000 - Outros Motivos"},
        {toRetornoRegistroRecusado, 1234, "1234 - Outros Motivos"},
    };
    auto b = NovoBoleto(cobBancoC6);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    for (const Caso& c : casos)
        EXPECT_EQ(banco.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto))
            << c.motivo;
}

} // namespace
