/*
 * Exercises the bank 655 class in two ways: conversions called straight on the class, and whole
 * remittances whose lines are checked by position. Commands are tested once as written to a file
 * and once as read from a code, since the two directions do not mirror each other. Return codes go
 * from code to type and from there to code and text, so a code that shares its type with another
 * comes back changed.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 655: the digit's two special remainders, the free field and printed fields, the commands
// both ways and the return codes with their texts.
namespace votorantim_test {

using namespace boleto;

TEST(Votorantim, DigitoCampoLivreECamposImpressos)
{
    auto b = NovoBoleto(cobBancoVotorantim);
    b->Cedente.Convenio = QStringLiteral("2718");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // With weights growing from 2 at the right, 123 sums to 6 + 6 + 4 = 16, remainder 5 over 11,
    // digit 11 - 5 = 6. For 14 the sum is 11, remainder 0, digit 1; for 6 it is 12, remainder 1,
    // digit 0.
    const std::pair<const char*, const char*> digitos[] = {{"123", "6"}, {"14", "1"}, {"6", "0"}};
    for (const auto& [nosso, digito] : digitos) {
        t.SetNossoNumero(QString::fromLatin1(nosso));
        EXPECT_EQ(k.CalcularDigitoVerificador(t), QString::fromLatin1(digito)) << nosso;
    }
    // The loop leaves number 6 in the title, and the fields below expect 123.
    t.SetNossoNumero(QStringLiteral("123"));
    // The first 19 of the 44 digits are bank, currency, check digit, due date factor and value.
    // The 25 left are the free field: agreement in ten digits, 500, the number in ten and 00.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19),
              QStringLiteral("0000002718") + QStringLiteral("500") + QStringLiteral("0000000123") +
                  QStringLiteral("00"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("000000123"));
    b->Cedente.SetConta(QStringLiteral("0031415926"));
    b->Cedente.ContaDigito = QStringLiteral("9");
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("00123 / 003141599"));
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Banco Votorantim"));
}

TEST(Votorantim, ComandosDaRemessaNosDoisSentidos)
{
    auto b = NovoBoleto(cobBancoVotorantim);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Adds a title with the given command to the boleto and hands the command back for the table.
    // A braced list is evaluated from left to right, so the titles stand in the order of the rows
    // and line i + 1 of the file, after the header, belongs to row i.
    auto titulo = [&](TZEDiTipoOcorrencia tipo) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        t.OcorrenciaOriginal.Tipo = tipo;
        return tipo;
    };
    const std::pair<TZEDiTipoOcorrencia, const char*> escritos[] = {
        {titulo(toRemessaBaixar), "02"},
        {titulo(toRemessaConcederAbatimento), "04"},
        {titulo(toRemessaAlterarVencimento), "08"},
        {titulo(toRemessaSustarProtesto), "18"},
        {titulo(toRemessaNaoProtestar), "10"},
        {titulo(toRemessaAlterarNumeroDiasProtesto), "11"},
        {titulo(toRemessaProtestarUrgente), "36"},
        {titulo(toRemessaRegistrarDireta), "48"},
        {titulo(toRemessaAlteracaoQuantidadeParcelas), "15"},
        {titulo(toRemessaAlteracaoValorNominal), "07"},
        {titulo(toRemessaNaoBaixarAutomaticamente), "09"},
        {titulo(toRemessaAlteracaoPercentualParaMinimo), "12"},
        {titulo(toRemessaAlteracaoPercentualParaMaximo), "13"},
        {titulo(toRemessaAlteracaoPercentualParaMinimoMaximo), "14"},
        {titulo(toRemessaProrrogarVencimento), "06"},
        {titulo(toRemessaConcederDesconto), "01"},
    };
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), int(std::size(escritos)) + 2);
    for (size_t i = 0; i < std::size(escritos); ++i)
        EXPECT_EQ(l[i + 1].mid(75, 2), QString::fromLatin1(escritos[i].second)) << escritos[i].second;
    // Reading is not the inverse of writing: 18 is written for toRemessaSustarProtesto but read as
    // toRemessaCancelarInstrucaoProtestoBaixa, and 6 and 8, written for two commands, read as one.
    // A code without an entry, such as 99, reads as toRemessaRegistrar.
    const std::pair<int, TZEDiTipoOcorrencia> lidos[] = {
        {2, toRemessaBaixar},
        {4, toRemessaConcederAbatimento},
        {6, toRemessaAlterarVencimento},
        {8, toRemessaAlterarVencimento},
        {7, toRemessaAlterarExclusivoCliente},
        {9, toRemessaCancelarInstrucaoProtestoBaixa},
        {18, toRemessaCancelarInstrucaoProtestoBaixa},
        {10, toRemessaNaoProtestar},
        {11, toRemessaAlterarNumeroDiasBaixa},
        {12, toRemessaAlterarValorMinimo},
        {13, toRemessaAlterarValorMaximo},
        {14, toRemessaAlterarValorMinimoMaximo},
        {15, toRemessaAlteracaoQuantidadeParcelas},
        {36, toRemessaProtestarUrgente},
        {48, toRemessaRegistrarDireta},
        {1, toRemessaRegistrar},
        {99, toRemessaRegistrar},
    };
    for (const auto& [codigo, tipo] : lidos)
        EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(codigo), tipo) << codigo;
}

TEST(Votorantim, CodigosDeRetornoETextos)
{
    auto b = NovoBoleto(cobBancoVotorantim);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // A code read from a return, the code its type writes back and the type's text. The two codes
    // differ for 18, which shares a type with 24, and for 99, which falls back to a type that
    // writes 02.
    struct Caso
    {
        int codigo;
        const char* codigoDoTipo;
        const char* texto;
    };
    const Caso casos[] = {
        {2, "02", "02-ENTRADA CONFIRMADA"},
        {3, "03", "03-ENTRADA REJEITADA"},
        {6, "06", "06-LIQUIDAÇÃO NORMAL"},
        {7, "07", "07-LIQUIDAÇÃO PARCIAL"},
        {9, "09", "09-BAIXA SIMPLES"},
        {16, "16", "16-INSTRUÇÕES REJEITADAS"},
        {18, "24", "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {24, "24", "24-CONFIRMAÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"},
        {29, "29", "29-CONFIRMAÇÃO DE ALTERAÇÃO DE VALOR/PERCENTUAL MÍNIMO E MAXIMO"},
        {48, "48", "48-ALTERAÇÃO DE PERCENTUAL MÍNIMO/ MÁXIMO"},
        {51, "51", "51-ALTERAÇÃO DA QUANTIDADE DE PARCELAS"},
        {99, "02", "02-ENTRADA CONFIRMADA"},
    };
    for (const Caso& c : casos) {
        const TZEDiTipoOcorrencia tipo = k.CodOcorrenciaToTipo(c.codigo);
        EXPECT_EQ(k.TipoOcorrenciaToCod(tipo), QString::fromLatin1(c.codigoDoTipo)) << c.codigo;
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(tipo), QString::fromUtf8(c.texto)) << c.codigo;
    }
    EXPECT_EQ(k.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    // This type writes 18, yet reading 18 gives the type of 24, so the loop above does not cover
    // it.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoConfirmacaoInstrucaoAlteracaoDiasBaixaAutomatica), QStringLiteral("18"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoConfirmacaoInstrucaoAlteracaoDiasBaixaAutomatica),
              QStringLiteral("18-CONFIRMAÇÃO DA INSTRUÇÃO DE ALTERAÇÃO DE DIAS PARA BAIXA AUTOMATICA"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 54),
              QStringLiteral("054-CONVENIO NÃO PERMITE MENSAGEM PERSONALIZADA"));
    // Reasons are filled to three digits. An unknown one gets a general text after a spaced
    // hyphen, and under toRetornoLiquidado the result is empty.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 55), QStringLiteral("055 - Outros Motivos"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoLiquidado, 1), QString());
}

TEST(Votorantim, SemCnab240)
{
    auto b = NovoBoleto(cobBancoVotorantim, c240);
    // Creating the boleto with c240 and adding a title both succeed; the refusal comes when the
    // file is written.
    NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
    try {
        Remessa(*b);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("CNAB 240 não implementado."));
    }
}

} // namespace votorantim_test
