/*
 * Calls the conversions of the bank 174 class directly, without writing or reading a record. Each
 * test starts from a fresh NovoBoleto, takes the class from b->Banco.BancoClass() and compares
 * exact strings or types. The first changes one title step by step and runs the command table in
 * both directions; the second covers return codes whose way back or whose text differs from the
 * plain case.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// Bank 174: the "P" digit, the printed fields, the document kinds, the commands and the return
// codes without texts of their own.
namespace pefisa_test {

using namespace boleto;

TEST(Pefisa, DigitoPEspeciesEComandos)
{
    auto b = NovoBoleto(cobBancoPefisa);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("127"));
    t.SetCarteira(QStringLiteral("09"));
    // With weights 2 to 7 from the right, wallet 09 before 0000000127 sums to 14 + 6 + 4 + 54 =
    // 78, which leaves 1 over 11. The digit would be 10, and P stands for it.
    EXPECT_EQ(k.CalcularDigitoVerificador(t), QStringLiteral("P"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("0090000000127 P"));
    b->Cedente.CodigoCedente = QStringLiteral("4711");
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("0123/4711"));
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagavel em toda rede bancaria"));
    // XY has no entry in the bank's table and comes back unchanged, while ft is matched in lower
    // case.
    const std::pair<const char*, const char*> especies[] = {
        {"DM", "01"}, {"DS", "02"}, {"NP", "03"}, {"NS", "04"}, {"REC", "05"}, {"LC", "06"},
        {"FC", "07"}, {"CN", "08"}, {"CT", "09"}, {"CQ", "10"}, {"CS", "11"}, {"MS", "12"},
        {"ND", "13"}, {"DD", "15"}, {"CPS", "17"}, {"ft", "31"}, {"OUT", "99"}, {"XY", "XY"}};
    for (const auto& [especie, codigo] : especies) {
        t.EspecieDoc = QString::fromLatin1(especie);
        EXPECT_EQ(k.DefineEspecieDoc(t), QString::fromLatin1(codigo)) << especie;
    }
    const std::pair<TZEDiTipoOcorrencia, int> comandos[] = {
        {toRemessaBaixar, 2},
        {toRemessaConcederAbatimento, 4},
        {toRemessaCancelarAbatimento, 5},
        {toRemessaAlterarVencimento, 6},
        {toRemessaProtestar, 9},
        {toRemessaCancelarInstrucaoProtestoBaixa, 18},
        {toRemessaCancelarInstrucaoProtesto, 19},
        {toRemessaAlterarUsoEmpresa, 7},
        {toRemessaOutrasAlteracoes, 31},
    };
    for (const auto& [tipo, codigo] : comandos) {
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(tipo), QStringLiteral("%1").arg(codigo, 2, 10, QLatin1Char('0')))
            << codigo;
        EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
    }
    // An unmapped command writes 01 and an unmapped code reads as toRemessaRegistrar, so neither
    // belongs in the round-trip table above.
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaConcederDesconto), QStringLiteral("01"));
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}

TEST(Pefisa, CodigosDeRetornoSemTexto)
{
    auto b = NovoBoleto(cobBancoPefisa);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(72), toRetornoBaixaAutomatica);
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoBaixaAutomatica), QStringLiteral("72"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica), QString());
    // Code 1 does not survive the round trip: its type writes back 02, with that code's text.
    EXPECT_EQ(k.CodOcorrenciaToTipo(1), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoAlegacaoDoSacado, 9238),
              QStringLiteral("9238-Pagador Rejeita Boleto"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoBaixadoViaArquivo, 0),
              QStringLiteral("0000-Baixa comandada cliente arquivo"));
    // The reason text depends on the occurrence too: 9210 has one under toRetornoLiquidado and
    // none under toRetornoLiquidadoParcialmente.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidadoParcialmente, 9210), QString());
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 9210), QStringLiteral("9210-Liquidação em cheque"));
}

} // namespace pefisa_test
