/*
 * Runs the Sisprime bank class, code 084, through CNAB 400 files in both directions. A test builds
 * a collection with NovoBoleto, adds titles with NovoTitulo, and has Remessa write the file, whose
 * lines are then checked by record index and column range. For the return, retornoSisprime makes
 * four lines that LerRetornoDasLinhas turns into titles in ListadeBoletos. Record indexes count
 * from 0 with the header first, while column ranges count from 1 and include both ends.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto;

TEST(Sisprime, InstrucaoDeProtestoOuNegativacaoEmDias)
{
    struct Caso
    {
        int diasProtesto;
        TZEDiTipoDiasInstrucao tipoDias;
        int diasNegativacao;
        QString instrucao1;
        QString esperado; // empty when the title is refused
    };
    // The four characters join a two-digit instruction and a two-digit day count: 10 calendar days
    // give 01 and 10, and 15 days of negativação give 07 and 15. With no days at all, an empty
    // instruction gives 0300 while 44 gives 0000. The 3 and 60 cases fall on either side of the
    // accepted 5 to 55 days, one through protest and the other through negativação.
    const Caso casos[] = {
        {10, diCorridos, 0, QString(), QStringLiteral("0110")},
        {3, diCorridos, 0, QString(), QString()},
        {0, diCorridos, 0, QString(), QStringLiteral("0300")},
        {0, diCorridos, 15, QString(), QStringLiteral("0715")},
        {0, diCorridos, 60, QString(), QString()},
        // 31/03/2025 is a Monday: 10 calendar days to 10/04 hold 8 weekdays.
        {10, diUteis, 0, QStringLiteral("02"), QStringLiteral("0208")},
        {0, diCorridos, 0, QStringLiteral("44"), QStringLiteral("0000")},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBancoSisprime);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        t.Instrucao1 = c.instrucao1;
        t.TipoDiasProtesto = c.tipoDias;
        // The protest date is set only when there are days to count, so the zero cases leave the
        // title without one from this test.
        if (c.diasProtesto > 0)
            t.SetDataProtesto(t.Vencimento().addDays(c.diasProtesto));
        t.DiasDeProtesto = c.diasProtesto;
        t.DiasDeNegativacao = c.diasNegativacao;
        // This date is set even for zero days, where it equals the due date, so the 0300 and 0000
        // cases also show that such a date alone asks for no negativação.
        t.DataNegativacao = t.Vencimento().addDays(c.diasNegativacao);
        SCOPED_TRACE(c.esperado.toStdString());
        if (c.esperado.isEmpty()) {
            // Writing the file must throw here. ADD_FAILURE records the miss if it returns
            // normally, and the loop still goes on to the remaining cases.
            try {
                Remessa(*b);
                ADD_FAILURE();
            } catch (const BoletoError& e) {
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("mínimo 05 a máximo 55 dias")))
                    << qPrintable(e.Mensagem());
            }
            continue;
        }
        // mid counts from 0, so 156 with length 4 is columns 157-160 of the first detail.
        EXPECT_EQ(LinhasCrLf(Remessa(*b))[1].mid(156, 4), c.esperado);
    }
}

TEST(Sisprime, Remessa400ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBancoSisprime);
    // The header expected below carries 070325 at 95-100, so this 2 January date is not the one
    // that reaches the file.
    b->DataArquivo = QDate(2025, 1, 2);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("123"), QStringLiteral("DOC1"));
    t.PercentualMulta = Decimal(2);
    t.MultaValorFixo = true;
    t.ValorMoraJuros = Decimal(1);
    t.EspecieDoc = QStringLiteral("dm");
    t.Mensagem = {QStringLiteral("única")};
    // The invoice key adds no record of its own: the file stays at four lines, namely header,
    // detail, message and trailer.
    t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('3'))});
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 4);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    // The digit is asked of the bank class instead of being spelled out, so column 82 is checked
    // for agreement with CalcularDigitoVerificador and not against a known value.
    const QString dv = b->Banco.BancoClass().CalcularDigitoVerificador(t);
    // Each expected text fills its whole range, so a wrong width shows up as well as a wrong
    // value. For 63-82 that is 8 characters, the number 123 padded to 11 digits and one check
    // digit, 20 in all. In 275-394 the address takes 40 columns and 12 blanks follow, which puts
    // the postal code at 327, the district at 335, the city at 355 and the state at 393.
    ConferirCampos(
        l,
        {{0, 77, 117, QStringLiteral("084SISPRIME       070325        MX0000005")},
         {1, 1, 37,
          QStringLiteral("1") + QString(19, QLatin1Char(' ')) + QStringLiteral("0001001230012345") +
              QStringLiteral("6")},
         {1, 63, 82, QStringLiteral("08420200") + QStringLiteral("00000000123") + dv},
         {1, 83, 110,
          QString(10, QLatin1Char(' ')) + QStringLiteral("2") + QString(15, QLatin1Char(' ')) +
              QStringLiteral("01")},
         // An unknown kind goes as written (upper-cased with the record).
         {1, 140, 173,
          QString(8, QLatin1Char(' ')) + QStringLiteral("DMN0103250300") + QStringLiteral("0000000000100")},
         {1, 193, 218, QString(13, QLatin1Char(' ')) + QString(13, QLatin1Char('0'))},
         {1, 275, 394,
          QStringLiteral("RUA DAS FLORES 10") + QString(35, QLatin1Char(' ')) +
              QStringLiteral("13010000CENTRO") + QString(14, QLatin1Char(' ')) + QStringLiteral("CAMPINAS") +
              QString(30, QLatin1Char(' ')) + QStringLiteral("SP")},
         {2, 1, 6, QStringLiteral("2ÚNICA")},
         {2, 82, 400, QString(313, QLatin1Char(' ')) + QStringLiteral("000003")}});
}

// Builds a header, two details and a trailer. The first detail has occurrence 03 and no motives;
// the second has occurrence 06 and takes the given motives from column 319. The header holds
// 3141592 padded to 20 digits at 27-46, which is the agreement number the reader has to match.
QStringList retornoSisprime(const QString& motivos)
{
    return {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {27, QStringLiteral("00000000000003141592")},
                        {77, QStringLiteral("084")},
                        {95, QStringLiteral("070325")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {22, QStringLiteral("0010012300123456")},
                        {71, QStringLiteral("00000000123")},
                        {109, QStringLiteral("03070325")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {71, QStringLiteral("00000000124")},
                        {109, QStringLiteral("06")},
                        {319, motivos}}),
            Linha(400, {{1, QStringLiteral("9")}})};
}

TEST(Sisprime, Retorno400PeloConvenioTudoOuNada)
{
    auto b = NovoBoleto(cobBancoSisprime);
    // Motives are read two characters at a time: "00  45" splits into 00, a blank pair that is
    // skipped, and 45. The first detail has none, which yields the single text "Sem Motivo".
    LerRetornoDasLinhas(*b, retornoSisprime(QStringLiteral("00  45")));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Sem Motivo")});
    EXPECT_EQ(
        b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
        (QStringList{QStringLiteral("00-Titulo pago com dinheiro"), QStringLiteral("45 - Outros Motivos")}));
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // The wording depends on the occurrence as well as the code: 45 has its own text for a refused
    // registration, yet the settled title above falls back to "45 - Outros Motivos". This text
    // also comes without the code in front.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 45),
              QStringLiteral("Nome do pagador nao informado"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 76),
              QStringLiteral("76 - Outros Motivos"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 27),
              QStringLiteral("27-Valor/taxa de juros mora inválido"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoDebitoTarifas, 13),
              QStringLiteral("13-Tarifa titulo pago no banco cedente"));
    // A motive that is not a number refuses the file, naming the line, and keeps no title.
    try {
        // The bad motive sits in the second detail, the third line of the file, after a first
        // detail that reads well.
        LerRetornoDasLinhas(*b, retornoSisprime(QStringLiteral("0AX1")));
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QLatin1String("Linha 3 "))) << qPrintable(e.Mensagem());
    }
    // The same object held two titles from the first read, so an empty list shows that neither
    // those nor the good first detail survive a refused file.
    EXPECT_TRUE(b->ListadeBoletos.empty());
    auto uniprime = NovoBoleto(cobUniprimeNortePR);
    // The header still says 3141592, so a beneficiary with agreement 999 must not get these
    // titles.
    uniprime->Cedente.Convenio = QStringLiteral("999");
    EXPECT_THROW(LerRetornoDasLinhas(*uniprime, retornoSisprime(QStringLiteral("00"))), EZEDiBoleto);
}

} // namespace

namespace {

// The payer's street, number and complement at 275-314, one blank between each, cut at 40.
TEST(Sisprime, Remessa400EnderecoComComplemento)
{
    // The second address is 17 characters, a blank, and a complement of 25, or 43 in all; the cut
    // at 40 leaves only the 1 of 1234. The first is 24 characters long, and the rest of its field
    // is blank.
    const std::pair<const char*, const char*> casos[] = {
        {"Sala 2", "RUA DAS FLORES 10 SALA 2"},
        {"Bloco B, apartamento 1234", "RUA DAS FLORES 10 BLOCO B, APARTAMENTO 1"}};
    for (const auto& [complemento, esperado] : casos) {
        auto b = NovoBoleto(cobBancoSisprime);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("123"));
        t.Sacado.Complemento = QString::fromLatin1(complemento);
        ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 275, 314, QString::fromLatin1(esperado)}});
    }
}

// The command each remittance type is written with in the detail, as bank 084 lists them.
TEST(Sisprime, ComandosDaRemessa)
{
    // The last two types have no command of their own here and go out as 01, the same as a
    // registration. Since the trace shows only the command, a failure under 01 may belong to any
    // of three entries.
    const std::pair<TZEDiTipoOcorrencia, const char*> casos[] = {
        {toRemessaRegistrar, "01"},
        {toRemessaBaixar, "02"},
        {toRemessaProtestoFinsFalimentares, "03"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaAlterarControleParticipante, "07"},
        {toRemessaAlterarSeuNumero, "08"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
        {toRemessaCancelarInstrucaoProtesto, "19"},
        {toRemessaAlterarValorTitulo, "20"},
        {toRemessaTransferenciaCarteira, "23"},
        {toRemessaDevTransferenciaCarteira, "24"},
        {toRemessaAlterarOutrosDados, "31"},
        {toRemessaConcederDesconto, "01"},
        {toRemessaAlterarNumeroControle, "01"},
    };
    for (const auto& [tipo, codigo] : casos) {
        SCOPED_TRACE(codigo);
        auto b = NovoBoleto(cobBancoSisprime);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
        t.OcorrenciaOriginal.Tipo = tipo;
        ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 109, 110, QString::fromLatin1(codigo)}});
    }
}

} // namespace
