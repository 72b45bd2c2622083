/*
 * Checks one bank's slip in both directions: the 240-column remittance it writes and the return it
 * reads, plus the tables that tie occurrence codes, types and texts together. A test builds its
 * own configured slip, adds titles, runs Remessa and compares column ranges, or feeds hand-built
 * lines to the reader and looks at what lands on the slip. Line indexes count from 0, while
 * columns count from 1 and include both ends. The tables go through shared helpers, and the last
 * test takes the types whose codes read back as other occurrences.
 */
#include "support/tabelas_do_banco.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

// Bank 001's slip for a SICOOB cooperative (correspondent 756): the values the layout gives for
// the nosso número, segment P and the trailer, a return read under 756, and its code tables.
namespace {

using namespace boleto;

// Both values come back in the expected strings: the seven-digit Convenio sits in the middle of
// the nosso número, and CodigoTransmissao appears in the header filled with zeros to 0012345.
// Changing either one here means changing those strings too. A new object on each call keeps the
// titles of one test or loop pass out of the next.
std::unique_ptr<TZEDiBoleto> boletoSicoobBB()
{
    auto b = NovoBoleto(cobBancoDoBrasilSICOOB, c240);
    b->Cedente.Convenio = QStringLiteral("2468013");
    b->Cedente.CodigoTransmissao = QStringLiteral("12345");
    return b;
}

// The 17 digits are 000, the Convenio 2468013 and the title's 42 filled to 0000042. The digit can
// be checked by hand: multiply from the right by 9 down to 2, starting again at 9, and the sum is
// 18+32+6+9+56+36+20+8 = 185; 185 mod 11 leaves 9.
TEST(BrasilSicoob, NossoNumeroCompletoEDigito)
{
    auto b = boletoSicoobBB();
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("42"));
    EXPECT_EQ(b->Banco.BancoClass().MontarCampoNossoNumero(t), QStringLiteral("00024680130000042"));
    EXPECT_EQ(b->Banco.BancoClass().CalcularDigitoVerificador(t), QStringLiteral("9"));
}

TEST(BrasilSicoob, SegmentoPJurosProtestoEEspecie)
{
    struct Caso
    {
        const char* nome;
        int diasProtesto; // 0: no protest date
        qint64 multa;     // PercentualMulta in hundredths
        qint64 juros;     // ValorMoraJuros in cents
        const char* especie;
        // One code digit and fifteen digits of value without a decimal point, so interest of 50
        // cents gives 2 and then 000000000000050.
        QString juros118a133;
        // One code digit and two digits of days counted from the due date: five days give 1 and
        // 05, hence 105. Without a protest date the field is 000.
        QString protesto221a223;
        QString especie59a60;
    };
    // The last row sets both a penalty of 200 and interest of 50. The field has room for one of
    // them, and the expected 3 with 200 shows that the penalty takes it.
    const Caso casos[] = {
        {"sem protesto nem juros", 0, 0, 0, "DM", QStringLiteral("1") + QString(15, QLatin1Char('0')),
         QStringLiteral("000"), QStringLiteral("02")},
        {"protesto cinco dias depois", 5, 0, 50, "NP", QStringLiteral("2000000000000050"),
         QStringLiteral("105"), QStringLiteral("12")},
        {"multa antes dos juros", 0, 200, 50, "DS", QStringLiteral("3000000000000200"), QStringLiteral("000"),
         QStringLiteral("04")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new slip per row is needed because Remessa changes the title: EspecieDoc goes in as DM
        // and holds 02 afterwards, so a reused title would start the next row from a code instead
        // of a kind.
        auto b = boletoSicoobBB();
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("42"));
        t.EspecieDoc = QString::fromLatin1(c.especie);
        t.PercentualMulta = Decimal::deCentavos(c.multa);
        t.ValorMoraJuros = Decimal::deCentavos(c.juros);
        if (c.diasProtesto > 0)
            t.SetDataProtesto(t.Vencimento().addDays(c.diasProtesto));
        const QStringList l = LinhasCrLf(Remessa(*b));
        // Header, segments P and Q, trailer. ASSERT leaves the test on a wrong count, so the line
        // indexes below are used only when those lines exist.
        ASSERT_EQ(l.size(), 4);
        ConferirCampos(l, {{1, 14, 14, QStringLiteral("P")},
                           {1, 41, 57, QStringLiteral("00024680130000042")},
                           {1, 59, 60, c.especie59a60},
                           {1, 118, 133, c.juros118a133},
                           {1, 221, 223, c.protesto221a223}});
        // The bank's code stays in the title.
        EXPECT_EQ(t.EspecieDoc, c.especie59a60);
    }
}

// Segment numbers run on across titles, 1 and 2 for the first and 3 and 4 for the second. The
// trailer takes the next number, 5, and counts 6 lines, itself and the header included. Its total
// is in cents: 10000 + 2550 = 12550, filled to 17 digits.
TEST(BrasilSicoob, DoisTitulosNumeradosEContadosNoTrailer)
{
    auto b = boletoSicoobBB();
    NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("42"));
    NovoTitulo(*b, QDate(2025, 4, 30), 2550, QStringLiteral("43"), QStringLiteral("1002"));
    const QStringList l = LinhasCrLf(Remessa(*b, 7));
    ASSERT_EQ(l.size(), 6);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    ConferirCampos(
        l, {{0, 1, 9, QStringLiteral("75600001R")},
            {0, 19, 40, QStringLiteral("0123") + QStringLiteral("0012345") + QStringLiteral("00000123456")},
            {0, 181, 188, QStringLiteral("00000007")},
            {1, 9, 14, QStringLiteral("00001P")},
            {2, 9, 14, QStringLiteral("00002Q")},
            {3, 9, 14, QStringLiteral("00003P")},
            {4, 9, 14, QStringLiteral("00004Q")},
            {5, 1, 8, QStringLiteral("00000005")},
            {5, 18, 23, QStringLiteral("000006")},
            {5, 24, 40, QStringLiteral("00000000000012550")}});
}

// Builds a return with one title: file header, batch header, segments T and U, trailer. The number
// before each text is its starting column. The two inscription digits and the 14-digit document
// are joined from column 134, so a shorter document has to arrive already filled with zeros. The
// 06 in T is the occurrence and the 10000 in U is the amount in cents.
QStringList retornoSicoobBB(const QString& tipoInscricao, const QString& documento)
{
    return {Linha(240, {{1, QStringLiteral("75600000")},
                        {71, QStringLiteral("OUTRA FARMACIA")},
                        {158, QStringLiteral("000042")},
                        {189, QStringLiteral("07032025")}}),
            Linha(240, {{1, QStringLiteral("75600011")}, {134, tipoInscricao + documento}}),
            Linha(240, {{1, QStringLiteral("0000000300001T 06")},
                        {38, QStringLiteral("00024680130000042")},
                        {58, QStringLiteral("01")}}),
            Linha(240, {{1, QStringLiteral("0000000300002U 06")}, {63, QStringLiteral("000000000010000")}}),
            Linha(240, {{1, QStringLiteral("75699999")}})};
}

// The file's name, document and kind replace the configured beneficiary only when asked.
TEST(BrasilSicoob, RetornoSoSobrescreveOCedenteQuandoPedido)
{
    for (const bool pedido : {false, true}) {
        SCOPED_TRACE(pedido ? "LeCedenteRetorno" : "cedente configurado");
        auto b = boletoSicoobBB();
        b->LeCedenteRetorno = pedido;
        // Copied before the read, because the read may replace the name on the same slip.
        const QString nome = b->Cedente.Nome;
        const QString documento =
            pedido ? QStringLiteral("00012345678909") : QStringLiteral("11222333000181");
        LerRetornoDasLinhas(*b,
                            retornoSicoobBB(pedido ? QStringLiteral("01") : QStringLiteral("02"), documento));
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        EXPECT_EQ(b->ListadeBoletos[0]->ValorRecebido, Decimal::deCentavos(10000));
        EXPECT_EQ(b->NumeroArquivo, 42);
        EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
        EXPECT_EQ(b->Cedente.Nome, pedido ? QStringLiteral("OUTRA FARMACIA") : nome);
        EXPECT_EQ(b->Cedente.TipoInscricao(), pedido ? pFisica : pJuridica);
        if (!pedido) {
            EXPECT_EQ(SomenteDigitos(b->Cedente.CNPJCPF()), QStringLiteral("11222333000181"));
        }
        // A new title is held to seven digits again.
        EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 7);
    }
}

// clang-format off
const LinhaOcorrencia kOcorrenciasBrasilSicoob[] = {
    {c240, 2, 2, "02-Confirmação de Entrada de Título"},
    {c240, 3, 3, "03-Comando recusado"},
    {c240, 5, 5, "05-Liquidado sem registro"},
    {c240, 6, 6, "06-Liquidação Normal"},
    {c240, 7, 7, "07-Liquidação por Conta"},
    {c240, 9, 9, "09-Baixa de Título"},
    {c240, 10, 10, "10-Baixa Solicitada"},
    {c240, 11, 11, "11-Titulos em Ser"},
    {c240, 12, 12, "12-Abatimento Concedido"},
    {c240, 13, 13, "13-Abatimento Cancelado"},
    {c240, 14, 14, "14-Alteração de Vencimento do Titulo"},
    {c240, 15, 15, "15-Liquidação em Cartório"},
    {c240, 19, 19, "19-Confirmação de recebimento de instruções para protesto"},
    {c240, 21, 21, "21-Alteração do Nome do Sacado"},
    {c240, 22, 22, "22-Alteração do Endereço do Sacado"},
    {c240, 23, 23, "23-Indicação de encaminhamento a cartório"},
    {c240, 24, 24, "24-Sustar Protesto"},
    {c240, 25, 25, "25-Dispensar Juros"},
    {c240, 28, 28, "28-Manutenção de titulo vencido"},
    {c240, 31, 31, "31-Conceder desconto"},
    {c240, 96, 96, "96-Despesas de Protesto"},
    {c240, 97, 97, "97-Despesas de Sustação de Protesto"},
    {c240, 98, 98, "98-Débito de Custas Antecipadas"},
    {c240, 1, 2, "02-Confirmação de Entrada de Título"},
    {c240, 99, 2, "02-Confirmação de Entrada de Título"},
    // Codes with a text but no kind of their own in the return: other occurrences, no payment.
    {c240, 8, 2, "02-Confirmação de Entrada de Título"},
    {c240, 16, 2, "02-Confirmação de Entrada de Título"},
    {c240, 20, 2, "02-Confirmação de Entrada de Título"},
    {c240, 32, 2, "02-Confirmação de Entrada de Título"},
    {c240, 41, 2, "02-Confirmação de Entrada de Título"},
    {c240, 46, 2, "02-Confirmação de Entrada de Título"},
    {c240, 72, 2, "02-Confirmação de Entrada de Título"},
};
// The first number is the occurrence code and the second the motive. Both are needed: motive 1 is
// an invalid bank code under 3 but a normal settlement under 6.
const LinhaMotivo kMotivosBrasilSicoob[] = {
    {c240, 9, 0, "00-Solicitada pelo cliente"}, // toRetornoBaixado
    {c240, 10, 0, "00-Solicitada pelo cliente"}, // toRetornoBaixaSolicitada
    {c240, 9, 15, "15-Protestado"}, // toRetornoBaixado
    {c240, 10, 15, "15-Protestado"}, // toRetornoBaixaSolicitada
    {c240, 9, 90, "90-Baixa automática"}, // toRetornoBaixado
    {c240, 10, 90, "90-Baixa automática"}, // toRetornoBaixaSolicitada
    {c240, 3, 1, "01 – Código do banco inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 6, "06 – Tipo / número de inscrição do Beneficiario inválidos"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 8, "08 – Nosso número inválido"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 14, "14 - Identificação da distribuição do bloqueto inválida"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 19, "19 – Título a cargo de Bancos Correspondentes com vencimento inferior"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 25, "25 – Data da emissão posterior a data"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 41, "41 – Pedido de cancelamento / sustação para título sem instrução de protesto"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 60, "60 – Movimento para título não cadastrado"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 67, "67 – Dados para débito incompatível com a identificação da emissão do bloqueto"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 88, "88 – Arquivo em duplicidade"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 3, 99, "99 – Contrato inexistente"}, // toRetornoInstrucaoRejeitadaOutros
    {c240, 6, 1, "01-Liquidação normal"}, // toRetornoLiquidado
    {c240, 15, 1, "01-Liquidação normal"}, // toRetornoLiquidadoEmCartorio
    {c240, 6, 9, "09-Liquidação em cartório"}, // toRetornoLiquidado
    {c240, 15, 9, "09-Liquidação em cartório"}, // toRetornoLiquidadoEmCartorio
    {c240, 2, 0, "00-Por meio magnético"}, // toRetornoRegistroConfirmado
    {c240, 2, 11, "11-Por via convencional"}, // toRetornoRegistroConfirmado
    {c240, 2, 16, "16-Por alteração do código do cedente"}, // toRetornoRegistroConfirmado
    {c240, 2, 17, "17-Por alteração da variação"}, // toRetornoRegistroConfirmado
    {c240, 2, 18, "18-Por alteração de carteira"}, // toRetornoRegistroConfirmado
};

// clang-format on

TEST(BrasilSicoob, CadaOcorrenciaEMotivo)
{
    // An occurrence row holds the code read and then the code its type is written as. They differ
    // where the code has no type of its own: 20 reads as other occurrences, which is written as
    // 02, hence the pair 20 and 2.
    ConferirOcorrencias(cobBancoDoBrasilSICOOB, kOcorrenciasBrasilSicoob);
    ConferirMotivos(cobBancoDoBrasilSICOOB, kMotivosBrasilSicoob);
}

// Kinds that have a code and a text of their own although the return reads no code into them.
TEST(BrasilSicoob, CodigosDosTiposQueORetornoNaoLe)
{
    auto b = boletoSicoobBB();
    TZEDiBancoClass& k = b->Banco.BancoClass();
    const std::tuple<TZEDiTipoOcorrencia, const char*, const char*> linhas[] = {
        {toRetornoDebitoEmConta, "20", "20-Débito em Conta"},
        {toRetornoDescontoCancelado, "32", "32-Não conceder desconto"},
        {toRetornoAcertoControleParticipante, "41",
         "41-Alteração do número do controle do participante (25 posições)"},
        {toRetornoChequePendenteCompensacao, "46", "46-Título pago com cheque, aguardando compensação"},
        {toRetornoTipoCobrancaAlterado, "72", "72-Alteração de tipo de cobrança"}};
    // Shows that the mapping is one-way: toRetornoDebitoEmConta is written as 20, yet reading 20
    // gives toRetornoOutrasOcorrencias. A type taken from a return therefore cannot be counted on
    // to give back the code that stood in the file.
    for (const auto& [tipo, codigo, texto] : linhas) {
        SCOPED_TRACE(codigo);
        EXPECT_EQ(k.TipoOcorrenciaToCod(tipo), QString::fromLatin1(codigo));
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(tipo), QString::fromUtf8(texto));
        EXPECT_EQ(k.CodOcorrenciaToTipo(LerInteiro(QString::fromLatin1(codigo)).value_or(0)),
                  toRetornoOutrasOcorrencias);
    }
}

} // namespace
