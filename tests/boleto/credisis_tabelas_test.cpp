/*
 * Table-driven checks of the CrediSIS bank class, reached through a ticket that NovoBoleto builds
 * for one bank and one layout. The first test follows a numeric return code to an occurrence type,
 * then from that type back to a code string and a description. The second starts from the type
 * alone, and the third looks up motive texts by type and motive number. Each lookup takes no
 * layout argument, so the layout given when the ticket is built is what selects the expected
 * answers. Expectations are non-fatal, so one failing row does not hide the rows after it.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// CrediSIS (bank 097): the return occurrences and motive texts of each layout, the codes a type
// takes when its layout's table has none, and the motive tables both layouts share.
namespace {

using namespace boleto;

// The trip from code to type and back need not return the starting code. In the 400 layout, 4
// becomes toRetornoOutrasOcorrencias, which goes back to "02" and the entry text; in the 240
// layout, 7 ends the same way.
TEST(CredisisTabelas, OcorrenciasDeCadaLayout)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        int codigo;
        TZEDiTipoOcorrencia tipo;
        const char* codigoDoTipo;
        const char* texto;
    };
    // The same number can mean different things per layout: 15 is a notary-office settlement in
    // 400 but toRetornoBaixadoFrancoPagamento in 240. Separators belong to the expected text too:
    // a plain hyphen in these 400 rows, a spaced en dash in the 240 ones.
    const Caso casos[] = {
        {c400, 7, toRetornoLiquidadoPorConta, "07", "07-Liquidação por Conta"},
        {c400, 97, toRetornoDespesasSustacaoProtesto, "97", "97-Despesas de Sustação de Protesto"},
        {c400, 3, toRetornoComandoRecusado, "03", "03-Comando recusado"},
        {c400, 9, toRetornoBaixaAutomatica, "09", "09-Baixa de Título"},
        {c400, 15, toRetornoLiquidadoEmCartorio, "15", "15-Liquidação em Cartório"},
        {c400, 46, toRetornoChequePendenteCompensacao, "46",
         "46-Título pago com cheque, aguardando compensação"},
        {c400, 4, toRetornoOutrasOcorrencias, "02", "02-Confirmação de Entrada de Título"},
        {c240, 15, toRetornoBaixadoFrancoPagamento, "15", "15 – Franco de Pagamento"},
        {c240, 4, toRetornoTransferenciaCarteiraEntrada, "04", "04 – Transferência de Carteira/Entrada"},
        {c240, 50, toRetornoChequePendenteCompensacao, "50",
         "50 – Título pago com cheque pendente de compensação"},
        {c240, 29, toRetornoOcorrenciasDoSacado, "29", "29 – Ocorrências do Sacado"},
        {c240, 7, toRetornoOutrasOcorrencias, "02", "02 – Entrada confirmada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.codigo) + (c.layout == c240 ? " 240" : " 400"));
        auto b = NovoBoleto(cobCrediSIS, c.layout);
        // The reference is obtained through b, so b stays in a named variable for as long as k is
        // used.
        TZEDiBancoClass& k = b->Banco.BancoClass();
        EXPECT_EQ(k.CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(k.TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.codigoDoTipo));
        // Descriptions hold accents and en dashes, so they are decoded as UTF-8; reading them as
        // Latin-1 would split those characters and the comparison would fail. The code strings are
        // plain digits, for which Latin-1 is enough.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto));
    }
}

// A type outside the layout's table takes the code both layouts give it, then "02".
TEST(CredisisTabelas, CodigoDoTipoForaDaTabelaDoLayout)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        TZEDiTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    };
    // Two types may share one code: toRetornoRegistroRecusado gives "03" here, while code 3 read
    // in the 400 layout yields toRetornoComandoRecusado. The description follows the code finally
    // chosen, so toRetornoDebitoEmConta in 240 gets both "02" and the entry text.
    const Caso casos[] = {
        {c400, toRetornoRegistroRecusado, "03", "03-Comando recusado"},
        {c400, toRetornoOutrasOcorrencias, "02", "02-Confirmação de Entrada de Título"},
        {c240, toRetornoOutrasOcorrencias, "02", "02 – Entrada confirmada"},
        {c240, toRetornoChequeDevolvido, "44", "44 – Título pago com cheque devolvido"},
        {c240, toRetornoDebitoEmConta, "02", "02 – Entrada confirmada"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobCrediSIS, c.layout);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        EXPECT_EQ(k.TipoOcorrenciaToCod(c.tipo), QString::fromLatin1(c.codigo)) << c.tipo;
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto)) << c.tipo;
    }
}

// The motive texts: the layout's own tables, then the ones both layouts share (motive 15 of a
// write-off differs); a combination no table has is empty, also right after one that had a text.
TEST(CredisisTabelas, TextosDosMotivos)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        TZEDiTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // Row order matters within each layout. An empty expectation placed after a row with text
    // shows that the earlier result does not linger: in 400, write-off motive 15 gives
    // "15-Protestado" and motive 1 must then give nothing. Motive 0 is an ordinary key with its
    // own text in some rows. Comparison is exact, so the trailing space in the text for motive 29
    // counts.
    const Caso casos[] = {
        {c240, toRetornoBaixaAutomatica, 15, "15-Título Excluído"},
        {c400, toRetornoBaixaAutomatica, 15, "15-Protestado"},
        {c240, toRetornoBaixaAutomatica, 1, "Por saldo"},
        {c400, toRetornoBaixaAutomatica, 1, ""},
        {c240, toRetornoLiquidado, 30, "Liquidação no Guichê de Caixa em cheque"},
        {c240, toRetornoRegistroRecusado, 29, "Valor do desconto maior ou igual ao valor do titulo "},
        {c240, toRetornoRegistroRecusado, 99, "Contrato inexistente"},
        {c240, toRetornoRegistroRecusado, 68, ""},
        {c240, toRetornoDebitoTarifas, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {c400, toRetornoComandoRecusado, 67, "66-Título/carne rejeitado"},
        {c400, toRetornoComandoRecusado, 73, "73–Numero do controle do participante inválido"},
        {c400, toRetornoComandoRecusado, 99, "99-Outros motivos"},
        {c400, toRetornoComandoRecusado, 85, ""},
        {c400, toRetornoLiquidadoSaldoRestante, 9, "09-Liquidação em cartório"},
        {c400, toRetornoTituloPagoEmCheque, 52, "52-Reembolso de título vendor ou descontado"},
        {c400, toRetornoTipoCobrancaAlterado, 0,
         "00-Transferência de título de cobrança simples para descontada ou vice-versa"},
        {c400, toRetornoDebitoEmConta, 90, "90-Baixa automática"},
        {c240, toRetornoBaixaSolicitada, 46, "46-Por alteração da variação"},
        {c240, toRetornoRegistroConfirmado, 16, "16-Por alteração do código do cedente"},
        {c400, toRetornoRegistroConfirmado, 0, "00-Por meio magnético"},
        {c400, toRetornoRegistroConfirmado, 1, ""},
        {c240, toRetornoTituloEmSer, 1, ""},
    };
    for (const TZEDiLayoutRemessa layout : {c240, c400}) {
        // One bank object serves all rows of a layout; building a new one per row would stop the
        // test from noticing text left over from the previous lookup.
        auto b = NovoBoleto(cobCrediSIS, layout);
        TZEDiBancoClass& k = b->Banco.BancoClass();
        for (const Caso& c : casos) {
            // Rows of the other layout are skipped, which keeps the remaining ones in table order
            // on the same object.
            if (c.layout != layout)
                continue;
            // The message adds layout, type and motive, since the loop has no scoped trace to
            // identify the failing row.
            EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(c.tipo, c.motivo), QString::fromUtf8(c.texto))
                << (layout == c240 ? "240 " : "400 ") << c.tipo << " " << c.motivo;
        }
    }
}

} // namespace
