/*
 * Checks what the engine gives for cobBancoFibra: the check digit and printed fields of a title,
 * the CNAB 400 detail, and the tables that translate document kinds, commands and return codes.
 * Each test builds its own boleto with the shared helpers, sets branch, wallet or dates, and then
 * calls either Banco or the bank class behind it. The remittance test goes through a generated
 * file split into lines and reads the fields back by column, so it covers formatting as well as
 * values.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// Bank 224: the módulo-10 digit over the bank's wallet code, the printed fields, the document
// kinds, the commands both ways and the return codes.
namespace fibra_test {

using namespace boleto;

TEST(Fibra, DigitoCarteiraDoBancoECamposImpressos)
{
    auto b = NovoBoleto(cobBancoFibra);
    b->Cedente.SetAgencia(QStringLiteral("0001"));
    b->Cedente.Operacao = QStringLiteral("7654321");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("1"));
    // D is a letter, yet the printed field and the bar code carry the bank's number for it, 110,
    // and the digit 4 is weighed over 110 too.
    t.SetCarteira(QStringLiteral("D"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("110/0000000001-4"));
    // The free field is the last 25 of the bar code's 44 digits, hence the offset 19: branch (4),
    // wallet (3), Operacao (7), number (10) and digit (1).
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19),
              QStringLiteral("0001") + QStringLiteral("110") + QStringLiteral("7654321") +
                  QStringLiteral("0000000001") + QStringLiteral("4"));
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("0001/000012345"));
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagavel em toda rede bancaria"));
    EXPECT_EQ(b->Banco.BancoClass().OrientacoesBanco,
              QStringList{QStringLiteral("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.")});
    const std::pair<const char*, const char*> especies[] = {
        {"DM", "01"}, {"dm", "01"}, {"NP", "02"}, {"CQ", "03"}, {"LC", "04"}, {"REC", "05"},
        {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}, {"XY", "XY"}};
    // The kind is read from the title, so one title is reused and overwritten on each pass. Case
    // does not matter here, as dm gives 01 like DM, and a kind without a code of its own, such as
    // XY, comes back unchanged.
    for (const auto& [especie, codigo] : especies) {
        t.EspecieDoc = QString::fromLatin1(especie);
        EXPECT_EQ(b->Banco.BancoClass().DefineEspecieDoc(t), QString::fromLatin1(codigo)) << especie;
    }
}

// The CNAB 400 detail: the number and its digit at 63-73 (over branch 0001, the bank's code of the
// wallet and the number, weights 2 and 1 from the right), the remittance's code of the wallet at
// 108, the discount's date at 174-179 only from 2000 on.
TEST(Fibra, Remessa400NossoNumeroCarteiraEDataDoDesconto)
{
    struct Caso
    {
        const char* carteira;
        // A null QDate stands for a title without a discount; it must come out as six zeros, just
        // as a date before 2000 does.
        QDate desconto;
        // Ten digits of number with the check digit joined on, without the hyphen of the printed
        // field.
        const char* nosso;
        const char* codigo;
        const char* data;
    };
    const Caso casos[] = {
        // 0001 121 0000000001: 2 + 2 + 2 + 2 + 1 = 9, digit 1.
        {"121", QDate(1999, 12, 31), "00000000011", "6", "000000"},
        // 0001 110 0000000001: 2 + 0 + 1 + 2 + 1 = 6, digit 4.
        {"110", QDate(2025, 3, 20), "00000000014", "D", "200325"},
        {"D", QDate(), "00000000014", "D", "000000"},
        // Any other wallet is kept in three places and is its own code: 0001 005 0000000001 weighs
        // 2 + 5 * 2 (1 + 0) + 1 = 4, digit 6; 108 has its first character, 0. A wallet that is no
        // number is kept as it is: X counts as its code less 48, 40, and weighs 80 (8 + 0), so
        // 2 + 8 + 1 = 11, digit 9.
        {"5", QDate(), "00000000016", "0", "000000"},
        {"X", QDate(), "00000000019", "X", "000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carteira);
        // A new boleto for each case keeps the title under test in the first detail, which is l[1]
        // behind the header.
        auto b = NovoBoleto(cobBancoFibra);
        b->Cedente.SetAgencia(QStringLiteral("0001"));
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("1"));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        t.DataDesconto = c.desconto;
        const QStringList l = LinhasCrLf(Remessa(*b));
        // Header, one detail and trailer. ASSERT rather than EXPECT, because the lines below index
        // l[1] and must not run on a shorter list.
        ASSERT_GE(l.size(), 3);
        EXPECT_EQ(l[1].mid(62, 11), QLatin1String(c.nosso));
        EXPECT_EQ(l[1].mid(107, 1), QLatin1String(c.codigo));
        // The layout counts columns from 1 and mid counts from 0, so 174 becomes 173. The date is
        // written as day, month and two-digit year: 20 March 2025 gives 200325.
        EXPECT_EQ(l[1].mid(173, 6), QLatin1String(c.data));
    }
}

TEST(Fibra, ComandosECodigosDeRetorno)
{
    auto b = NovoBoleto(cobBancoFibra);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    const std::pair<TZEDiTipoOcorrencia, const char*> comandos[] = {
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
        {toRemessaCancelarAbatimento, "01"},
    };
    for (const auto& [tipo, codigo] : comandos) {
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(tipo), QString::fromLatin1(codigo)) << codigo;
        // The way back takes an int, so "02" is looked up as 2. Code 01 is left out because it is
        // not tied to the one command listed with it, and reading it back need not give
        // toRemessaCancelarAbatimento.
        if (QString::fromLatin1(codigo) != QLatin1String("01")) {
            EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(QString::fromLatin1(codigo).toInt()), tipo) << codigo;
        }
    }
    // None of the commands above is written as 05; read as a command, 5 is taken for a plain
    // registration.
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(5), toRemessaRegistrar);
    // Codes 19 and 20 have separate types here, while banks 212 and 604 read both into one. The
    // last two rows, 1 and 50, check that codes without a meaning of their own end in
    // toRetornoOutrasOcorrencias instead of failing.
    const std::pair<int, TZEDiTipoOcorrencia> retorno[] = {
        {2, toRetornoRegistroConfirmado},
        {3, toRetornoRegistroRecusado},
        {4, toRetornoAlteracaoDadosNovaEntrada},
        {5, toRetornoAlteracaoDadosBaixa},
        {6, toRetornoLiquidado},
        {7, toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {8, toRetornoLiquidadoEmCartorio},
        {9, toRetornoBaixaSimples},
        {10, toRetornoBaixadoViaArquivo},
        {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado},
        {14, toRetornoVencimentoAlterado},
        {15, toRetornoBaixaRejeitada},
        {16, toRetornoInstrucaoRejeitada},
        {17, toRetornoAlteracaoDadosRejeitados},
        {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto},
        {21, toRetornoConfirmacaoInstrucaoNaoProtestar},
        {23, toRetornoEncaminhadoACartorio},
        {32, toRetornoBaixaPorProtesto},
        {35, toRetornoAlegacaoDoSacado},
        {36, toRetornoCustasEdital},
        {37, toRetornoCustasSustacaoJudicial},
        {38, toRetornoSustadoJudicial},
        {65, toRetornoChequePendenteCompensacao},
        {69, toRetornoChequeDevolvido},
        {71, toRetornoEstornoProtesto},
        {72, toRetornoBaixaAutomatica},
        {74, toRetornoConfirmacaoCancelamentoBaixaAutomatica},
        {75, toRetornoLiquidadoParcialmente},
        {90, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {95, toRetornoAlteracaoUsoCedente},
        {96, toRetornoTarifaExtratoPosicao},
        {97, toRetornoCustasSustacao},
        {98, toRetornoTarifaInstrucao},
        {99, toRetornoCustasProtesto},
        {1, toRetornoOutrasOcorrencias},
        {50, toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : retorno)
        EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), tipo) << codigo;
}

} // namespace fibra_test
