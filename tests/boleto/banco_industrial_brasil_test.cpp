/*
 * Checks the engine for cobBancoIndustrialBrasil, first on single fields and then on a whole
 * remittance. The first test keeps one title and changes its wallet step by step, since the bar
 * code accepts wallets that the printed field refuses. The second puts many titles into one
 * boleto, generates the file once and matches each detail line to its case by position, so the
 * order of the titles must stay the order of the table.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 604: bank 212's digit under the bank's wallet codes, the printed nosso número of wallets
// 121 and 110 only, and the kinds and commands of the detail as tables.
namespace industrial_brasil_test {

using namespace boleto;

TEST(IndustrialBrasil, DigitoCampoLivreECampoImpresso)
{
    auto b = NovoBoleto(cobBancoIndustrialBrasil);
    b->Cedente.SetAgencia(QStringLiteral("0001"));
    b->Cedente.AgenciaDigito = QStringLiteral("5");
    b->Cedente.Operacao = QStringLiteral("7654321");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
    t.SetCarteira(QStringLiteral("121"));
    // Over 0001 121 0000000123 with weights 2 and 1 from the right: 6 + 2 + 2 for the number, 2 +
    // 2 + 2 for the wallet and 1 for the branch make 17, and 3 is missing to 20.
    EXPECT_EQ(b->Banco.BancoClass().CalcularDigitoVerificador(t), QStringLiteral("3"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("00015/121/0000000123-3"));
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19),
              QStringLiteral("0001121765432100000001233"));
    // A numeric wallet is stored in three digits: "4" is kept as 004, only "D" is the bank's 110.
    t.SetCarteira(QStringLiteral("4"));
    // The wallet follows the four branch digits of the free field, so it starts at 19 + 4 = 23.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(23, 3), QStringLiteral("004"));
    t.SetCarteira(QStringLiteral("D"));
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(23, 3), QStringLiteral("110"));
    // The check is on the wallet as set, not on the code it stands for: D gives 110 in the bar
    // code but is still refused here. ADD_FAILURE makes a missing exception visible; without it
    // the test would pass silently.
    try {
        b->Banco.MontarCampoNossoNumero(t);
        ADD_FAILURE() << "wallet D printed";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Carteira Inválida.\r\nUtilize \"121 ou 110\""));
    }
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagavel em qualquer banco até o vencimento."));
    // The text hangs on the type and not on the code, so return code 20 shows the text that begins
    // with 19.
    EXPECT_EQ(b->Banco.BancoClass().TipoOcorrenciaToDescricao(b->Banco.BancoClass().CodOcorrenciaToTipo(20)),
              QStringLiteral("19-Confirma Recebimento de Ordem de Protesto"));
}

// One title per kind and per command: positions 148-149 and 109-110 of each detail.
TEST(IndustrialBrasil, EspeciesEComandosDoDetalhe)
{
    struct Caso
    {
        const char* especie;
        const char* codigoEspecie;
        TZEDiTipoOcorrencia tipo;
        const char* comando;
    };
    // Kind and command vary together only to save titles; the two columns are independent. CH and
    // dm have no code and are written as two letters, dm in capitals, so unlike at bank 224 the
    // lower-case form is not found. The last two commands have no code of their own and fall back
    // to 01, the code of a registration.
    const Caso casos[] = {
        {"DM", "01", toRemessaRegistrar, "01"},
        {"NP", "02", toRemessaBaixar, "02"},
        {"CHQ", "03", toRemessaConcederAbatimento, "04"},
        {"LC", "04", toRemessaCancelarAbatimento, "05"},
        {"RC", "05", toRemessaAlterarVencimento, "06"},
        {"AS", "08", toRemessaProtestar, "09"},
        {"DS", "12", toRemessaSustarProtesto, "18"},
        {"CC", "31", toRemessaNaoProtestar, "10"},
        {"OUT", "99", toRemessaAlterarValorTitulo, "47"},
        {"CH", "CH", toRemessaConcederDesconto, "01"},
        {"dm", "DM", toRemessaCancelarInstrucaoProtesto, "01"},
    };
    auto b = NovoBoleto(cobBancoIndustrialBrasil);
    for (const Caso& c : casos) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("121"));
        t.EspecieDoc = QString::fromLatin1(c.especie);
        t.OcorrenciaOriginal.Tipo = c.tipo;
    }
    const QStringList l = LinhasCrLf(Remessa(*b));
    // One line for each title plus header and trailer, 11 + 2 = 13 here. The loop below relies on
    // it when it reads l[i + 1], the detail of case i.
    ASSERT_EQ(l.size(), int(std::size(casos)) + 2);
    for (size_t i = 0; i < std::size(casos); ++i) {
        EXPECT_EQ(l[i + 1].mid(147, 2), QString::fromLatin1(casos[i].codigoEspecie)) << casos[i].especie;
        EXPECT_EQ(l[i + 1].mid(108, 2), QString::fromLatin1(casos[i].comando)) << casos[i].comando;
        // Wallet 121 goes out as the one-character code 6, whatever the kind or the command.
        EXPECT_EQ(l[i + 1].mid(107, 1), QStringLiteral("6"));
    }
}

} // namespace industrial_brasil_test
