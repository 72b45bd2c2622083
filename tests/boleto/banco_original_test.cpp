/*
 * Checks the engine for cobBancoOriginal from the title to the return file. A shared builder
 * supplies branch, branch digit and Operacao, and each test then adds a title or goes straight to
 * the bank class. Return codes are followed in two steps, code to type and type to text, and
 * rejection motives are looked up by type and motive together. Two tests also require a
 * BoletoError with its exact message, for a title without a number and for a file of another bank.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 212: digit, free field and printed fields of one title, the return codes read into their
// types and texts, and the motive texts by occurrence type.
namespace original_test {

using namespace boleto;

// The caller owns the boleto and has to keep it in a variable for as long as it uses a title or
// the bank class reached through it, as the references b and k in the tests do.
std::unique_ptr<TZEDiBoleto> boletoOriginal()
{
    auto b = NovoBoleto(cobBancoOriginal);
    b->Cedente.SetAgencia(QStringLiteral("0001"));
    b->Cedente.AgenciaDigito = QStringLiteral("5");
    b->Cedente.Operacao = QStringLiteral("7654321");
    return b;
}

TEST(Original, DigitoCampoLivreECamposImpressos)
{
    auto b = boletoOriginal();
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
    t.SetCarteira(QStringLiteral("109"));
    // Over 0001 109 0000000123: the number gives 6 + 2 + 2 = 10, the wallet 9 * 2 = 18 (1 + 8) + 0
    // + 2 = 11 and the branch 1. That makes 22, and 8 is missing to 30.
    EXPECT_EQ(b->Banco.BancoClass().CalcularDigitoVerificador(t), QStringLiteral("8"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("00015/109/0000000123-8"));
    const QString codigo = b->Banco.MontarCodigoBarras(t);
    // 44 digits in all: 19 for bank, currency, check digit, due date factor and amount, then the
    // 25 of the free field compared below.
    ASSERT_EQ(codigo.size(), 44);
    EXPECT_EQ(codigo.left(3), QStringLiteral("212"));
    EXPECT_EQ(codigo.mid(19), QStringLiteral("0001") + QStringLiteral("109") + QStringLiteral("7654321") +
                                  QStringLiteral("0000000123") + QStringLiteral("8"));
    // Set after the bar code is built, so only the printed field sees this code. It is printed as
    // given, without leading zeros, behind the branch and its digit.
    b->Cedente.CodigoCedente = QStringLiteral("998877");
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("00015/998877"));
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagavel em qualquer banco até o vencimento."));

    // A number made up of zeros counts as not informed, and building the bar code has to stop with
    // an error instead of returning digits that identify no title. This comes last because it
    // spoils the title for the other checks.
    t.SetNossoNumero(QStringLiteral("0000000000"));
    try {
        b->Banco.MontarCodigoBarras(t);
        ADD_FAILURE() << "a bar code without nosso número";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Banco ORIGINAL:: Nosso Número não Informado"));
    }
}

TEST(Original, CodigosDeOcorrenciaETextos)
{
    auto b = boletoOriginal();
    TZEDiBancoClass& k = b->Banco.BancoClass();
    struct Caso
    {
        int codigo;
        TZEDiTipoOcorrencia tipo;
        const char* texto;
    };
    // Several codes may share a type, as 19 with 20 and 96 with 98 do. The text is found from the
    // type alone, so both codes of a pair must show the same text. Some texts use a long dash and
    // others a hyphen, and the comparison is exact, so copy them character by character.
    const Caso casos[] = {
        {1, toRetornoEntradaConfirmadaNaCIP, "01-Confirma Entrada Título na CIP"},
        {2, toRetornoRegistroConfirmado, "02–Entrada Confirmada"},
        {3, toRetornoRegistroRecusado, "03–Entrada Rejeitada"},
        {5, toRetornoDadosAlterados, "05-Campo Livre Alterado"},
        {6, toRetornoLiquidado, "06-Liquidação Normal"},
        {8, toRetornoLiquidadoEmCartorio, "08-Liquidação em Cartório"},
        {9, toRetornoBaixaAutomatica, "09-Baixa Automática"},
        {10, toRetornoBaixaPorTerSidoLiquidado, "10-Baixa por ter sido liquidado"},
        {12, toRetornoAbatimentoConcedido, "12-Confirma Abatimento"},
        {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado"},
        {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado"},
        {15, toRetornoBaixaRejeitada, "15-Baixa Rejeitada"},
        {16, toRetornoInstrucaoRejeitada, "16-Instrução Rejeitadas"},
        {19, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
        {20, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, "19-Confirma Recebimento de Ordem de Protesto"},
        {22, toRetornoAlteracaoSeuNumero, "22-Seu número alterado"},
        {23, toRetornoEncaminhadoACartorio, "23-Título enviado para cartório"},
        {24, toRetornoRecebimentoInstrucaoNaoProtestar, "24-Confirma recebimento de ordem de não protestar"},
        {40, toRetornoDebitoTarifas, "40-Tarifa de Entrada (debitada na Liquidação)"},
        {43, toRetornoBaixaPorProtesto, "43-Baixado por ter sido protestado"},
        {96, toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {98, toRetornoDebitoMensalTarifasOutrasInstrucoes, "96, 97 e 98-Tarifas - Mês Anterior"},
        {99, toRetornoDebitoMensalTarifasSustacaoProtestos,
         "99-Tarifa Sobre Instruções de Protesto/Sustação – Mês Anterior"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(k.CodOcorrenciaToTipo(c.codigo), c.tipo) << c.codigo;
        // The literals hold accents and long dashes in UTF-8; fromLatin1, enough for the plain
        // codes elsewhere, would split those characters and no accented text would match.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto)) << c.codigo;
    }
    // Code 7 has no text of its own. The lookup still gives a usable type, whose text is the
    // general one, and a known type without a text, as on the next line, ends there too.
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(k.CodOcorrenciaToTipo(7)), QStringLiteral("Outras ocorrências"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoTituloEmSer), QStringLiteral("Outras ocorrências"));
    // The way back from type to code gives an empty string here, although code 6 leads to this
    // type.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoLiquidado), QString());
}

TEST(Original, MotivosPorTipoDeOcorrencia)
{
    auto b = boletoOriginal();
    TZEDiBancoClass& k = b->Banco.BancoClass();
    struct Caso
    {
        TZEDiTipoOcorrencia tipo;
        const char* motivo;
        const char* texto;
    };
    // The type picks the table first and the motive is looked up inside it, so AB is a general
    // motive for a refused instruction but has its own text for a refused registration. A
    // one-digit motive is padded to two: 8 is shown as 08. An unknown motive keeps its code in
    // front of "Outros motivos", and toRetornoLiquidado, which has no motives, gives an empty
    // text.
    const Caso casos[] = {
        {toRetornoBaixaRejeitada, "05", "05 - Solicitação de baixa para título já baixado ou liquidado"},
        {toRetornoBaixaRejeitada, "8", "08 - Solicitação de baixa para título em float"},
        {toRetornoBaixaRejeitada, "7", "07 - Outros motivos"},
        {toRetornoBaixaRejeitada, "AA", "AA - Outros motivos"},
        {toRetornoInstrucaoRejeitada, "4", "04 - Data de vencimento não numérica ou inválida"},
        {toRetornoInstrucaoRejeitada, "57",
         "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo "
         "para protesto inválido"},
        {toRetornoInstrucaoRejeitada, "JT", "JT - Título possui Agenda de Protesto/Devolução"},
        {toRetornoInstrucaoRejeitada, "AB", "AB - Outros motivos"},
        {toRetornoRegistroRecusado, "03", "03 - CEP inválido – Não temos cobrador – Cobrador não Localizado"},
        {toRetornoRegistroRecusado, "23", "25 - CNPJ ou CPF do sacado inválido (aceito com restrições)"},
        {toRetornoRegistroRecusado, "25", "25 - Outros motivos"},
        {toRetornoRegistroRecusado, "36", "36 - Valor de permanência (mora) não numérico "},
        {toRetornoRegistroRecusado, "57",
         "57 - Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo "
         "para protesto inválido."},
        {toRetornoRegistroRecusado, "AB", "AB - Serviço de \"0\" ou \"5\" e banco cobrador <> zeros"},
        {toRetornoRegistroRecusado, "JI", "JI - Espécie de Documento incompatível para produto de Cartão de Crédito"},
        {toRetornoRegistroRecusado, "ZZ", "ZZ - Outros motivos"},
        {toRetornoLiquidado, "03", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(c.tipo, QString::fromLatin1(c.motivo)),
                  QString::fromUtf8(c.texto))
            << c.motivo;
}

TEST(Original, RetornoDeOutroBancoERecusado)
{
    auto b = boletoOriginal();
    // Only a label: the lines are passed in directly and no file is opened. The error message
    // begins with this name, so it must be set before the read.
    b->NomeArqRetorno = QStringLiteral("RET.TXT");
    // A return header that is right except for the bank number at column 77, 237 instead of 212.
    // The line beginning with 9 is the trailer, so there are no details and the refusal can only
    // come from the header.
    QString h = Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("237")}});
    try {
        b->Banco.BancoClass().LerRetorno400({h, Linha(400, {{1, QStringLiteral("9")}})});
        ADD_FAILURE() << "a file of bank 237 read";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("RET.TXTnão é um arquivo de retorno do ORIGINAL"));
    }
}

} // namespace original_test
