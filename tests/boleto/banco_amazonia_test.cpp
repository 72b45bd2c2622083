/*
 * Builds titles for the bank of code 003, writes or reads their files through the component, and
 * compares the result with literal column contents. The agreement comes first, then the wallet,
 * then the nosso número, because the number's width and digit depend on both and the bank refuses
 * a number while the agreement is empty. The return tests read 400-column lines made by a header
 * and a detail builder, which must receive the same longo flag. In ConferirCampos an entry is line
 * from 0, first and last column from 1, then the expected text.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/texto_cnab.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Bank 003: the nosso número's width by wallet and agreement, its digit, the CNAB 240 segments as
// the bank reads them, the CNAB 400 returns in their two forms and the code tables.
namespace {

using namespace boleto;

// Sets the agreement before a title exists. An empty one is accepted here; the refusal comes
// later, when a title receives its nosso número.
std::unique_ptr<TZEDiBoleto> boletoAmazonia(const char* convenio, TZEDiLayoutRemessa layout = c240)
{
    auto b = NovoBoleto(cobBancoDaAmazonia, layout);
    b->Cedente.Convenio = QString::fromLatin1(convenio);
    return b;
}

TZEDiTitulo& tituloAmazonia(TZEDiBoleto& b, const char* carteira, const char* nosso,
                            const QDate& vencimento = QDate(2025, 3, 31))
{
    TZEDiTitulo& t = NovoTitulo(b, vencimento, 15050, QStringLiteral("1"));
    // The wallet must precede the number: setting the number already fits it to the width of the
    // current wallet and agreement.
    t.SetCarteira(QString::fromLatin1(carteira));
    t.SetNossoNumero(QString::fromLatin1(nosso));
    return t;
}

TEST(BancoAmazonia, LarguraDigitoENossoNumeroImpresso)
{
    struct Caso
    {
        const char* convenio;
        const char* carteira;
        const char* nosso;
        int largura;
        const char* impresso;
    };
    // With wallet 002 the agreement's length decides: 1234 gives 16 positions and a digit after a
    // dot, 123456 gives 10 and no digit. Wallet 001 gives 20 for both lengths tried. The number
    // starting with 7 fills the width and moves the digit from 0 to 6, so the leading positions
    // count in the calculation.
    const Caso casos[] = {
        // The title holds the number zero-filled to its width; wallet 001 prints it without digit.
        {"1234", "001", "12345", 20, "00000000000000012345"},
        {"1234567", "001", "12345", 20, "00000000000000012345"},
        {"1234", "002", "12345", 16, "0000000000012345.0"},
        {"1234", "002", "7000000000012345", 16, "7000000000012345.6"},
        {"123456", "002", "12345", 10, "0000012345"},
    };
    for (const Caso& c : casos) {
        auto b = boletoAmazonia(c.convenio);
        TZEDiTitulo& t = tituloAmazonia(*b, c.carteira, c.nosso);
        EXPECT_EQ(b->Banco.BancoClass().CalcularTamMaximoNossoNumero(t.Carteira()), c.largura) << c.convenio;
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso)) << c.convenio;
    }
    auto b = boletoAmazonia("");
    // Created directly on the list so that the wallet is set outside the try, leaving the nosso
    // número as the one assignment expected to throw.
    TZEDiTitulo& t = *b->CriarTituloNaLista();
    t.SetCarteira(QStringLiteral("002"));
    try {
        t.SetNossoNumero(QStringLiteral("1"));
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Banco da Amazonia requer que o número do convênio seja informado."));
    }
}

TEST(BancoAmazonia, Remessa240SegmentosComoOBancoLe)
{
    auto b = boletoAmazonia("1234");
    b->Cedente.ResponEmissao = tbBancoEmite;
    TZEDiTitulo& t1 = tituloAmazonia(*b, "002", "12345");
    t1.EspecieDoc = QStringLiteral("DM");
    t1.SetDataProtesto(t1.Vencimento().addDays(3));
    // A number of zero stands for a title not yet numbered: segment P then carries a bare 0
    // without a digit, whereas 12345 is written unpadded with its digit 0, as 123450.
    TZEDiTitulo& t2 = tituloAmazonia(*b, "011", "0");
    t2.SetDataProtesto(t2.Vencimento().addDays(10));
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 10);
    // mid(8, 6) covers columns 9 to 14, the five-digit sequence and the segment letter. The
    // sequence runs on across titles: i = 3 expects 00004P, not a restart at 1.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l.at(2 + i).mid(8, 6),
                  QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0')) + QLatin1Char("PQR"[i % 3]));
    // Columns 18 to 72 are 15 for the registration type and CNPJ, 20 for the agreement, 18 for
    // agency 00123-4 and account 000000012345, and 2 for the account digit and a blank. The batch
    // header repeats the run from the agreement on, starting at column 34. In 221 to 223 a protest
    // code is followed by two digits of days: 3 days give 203, 10 days give 110.
    ConferirCampos(l, {{0, 18, 72,
                        QStringLiteral("211222333000181") + QStringLiteral("1234").leftJustified(20) +
                            QStringLiteral("001234000000012345") + QStringLiteral("6 ")},
                       {0, 164, 171, QStringLiteral("09000000")},
                       {1, 14, 16, QStringLiteral("047")},
                       {1, 34, 73,
                        QStringLiteral("1234").leftJustified(20) + QStringLiteral("001234000000012345") +
                            QStringLiteral("6 ")},
                       {2, 38, 57, QStringLiteral("123450")},
                       {2, 58, 58, QStringLiteral("2")},
                       {2, 61, 62, QStringLiteral("11")},
                       {2, 107, 108, QStringLiteral("02")},
                       {2, 221, 223, QStringLiteral("203")},
                       {5, 38, 57, QStringLiteral("0")},
                       {5, 58, 58, QStringLiteral("1")},
                       {5, 221, 223, QStringLiteral("110")},
                       {8, 18, 23, QStringLiteral("000008")},
                       {9, 24, 29, QStringLiteral("000010")}});
    // The kind is the bank's code in the record only; the title keeps its own for the slip.
    EXPECT_EQ(t1.EspecieDoc, QStringLiteral("DM"));
}

// Segment Q's payer without accents, right-aligned (the address's street, number and complement
// joined by blanks, accented or not), and segment P's due and issue dates.
TEST(BancoAmazonia, Remessa240SacadoSemAcentosEDatas)
{
    auto b = boletoAmazonia("1234");
    b->Cedente.ResponEmissao = tbBancoEmite;
    TZEDiTitulo& t1 = tituloAmazonia(*b, "002", "12345");
    t1.Sacado.Logradouro = QStringLiteral("Rua São João");
    t1.Sacado.Numero = QStringLiteral("10");
    // The empty complement still leaves its joining blank, so the expected address is "Rua Sao
    // Joao 10 ", 16 characters with 24 blanks before it. Without that last blank the right-aligned
    // text would shift one column.
    t1.Sacado.Complemento.clear();
    t1.Sacado.Bairro = QStringLiteral("Jardim América");
    t1.Sacado.Cidade = QStringLiteral("Belém");
    t1.Sacado.UF = QStringLiteral("PA");
    TZEDiTitulo& t2 = tituloAmazonia(*b, "002", "12346", QDate(2025, 4, 30));
    t2.Sacado.NomeSacado = QStringLiteral("Maria Souza");
    t2.Sacado.Logradouro = QStringLiteral("Rua das Flores");
    t2.Sacado.Numero = QStringLiteral("10");
    t2.Sacado.Complemento = QStringLiteral("Sala 2");
    // A null issue date must come out as eight zeros, keeping the field numeric and the later
    // columns in place.
    t2.DataDocumento = QDate();
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 10);
    ConferirCampos(l, {{2, 78, 85, QStringLiteral("31032025")},
                       {2, 110, 117, QStringLiteral("01032025")},
                       {3, 34, 73, QStringLiteral("Jose da Silva").rightJustified(40)},
                       {3, 74, 113, QStringLiteral("Rua Sao Joao 10 ").rightJustified(40)},
                       {3, 114, 128, QStringLiteral("Jardim America").rightJustified(15)},
                       {3, 137, 153, QStringLiteral("Belem").rightJustified(15) + QStringLiteral("PA")},
                       {5, 78, 85, QStringLiteral("30042025")},
                       {5, 110, 117, QStringLiteral("00000000")},
                       {6, 34, 73, QStringLiteral("Maria Souza").rightJustified(40)},
                       {6, 74, 113, QStringLiteral("Rua das Flores 10 Sala 2").rightJustified(40)}});
}

// A CNAB 400 return of the given agreement: header, details, trailer.
QStringList retorno400Amazonia(const QString& convenio, bool longo, const QStringList& detalhes)
{
    // The agreement is at column 41 in the short form and at 150 in the long one. The other header
    // fields stay put, among them the file number 0000042, read back as 42.
    QStringList l = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                 {27, QStringLiteral("0123")},
                                 {31, QStringLiteral("4")},
                                 {32, QStringLiteral("00012345")},
                                 {40, QStringLiteral("6")},
                                 {longo ? 150 : 41, convenio},
                                 {77, QStringLiteral("003")},
                                 {95, QStringLiteral("070325")},
                                 {101, QStringLiteral("0000042")}})};
    // The details are appended as a list, in the order given, and the type 9 record closes the
    // file.
    l << detalhes << Linha(400, {{1, QStringLiteral("9")}});
    return l;
}

// The long form moves three fields: the title's own number from 38 to 39, the nosso número from 63
// to 71 and the motive from 81 to 87. From column 107 on both forms agree. Amounts are 13 digits
// in centavos, so 0000000015050 is 150.50.
QString detalhe400(const char* tipo, bool longo, const char* ocorrencia, const char* motivo,
                   const char* nosso)
{
    return Linha(400, {{1, QString::fromLatin1(tipo)},
                       {longo ? 39 : 38, QStringLiteral("SEU1")},
                       {longo ? 71 : 63, QString::fromLatin1(nosso)},
                       {longo ? 87 : 81, QString::fromLatin1(motivo)},
                       {107, QStringLiteral("02")},
                       {109, QString::fromLatin1(ocorrencia)},
                       {111, QStringLiteral("070325")},
                       {117, QStringLiteral("DOC1")},
                       {147, QStringLiteral("310325") + QStringLiteral("0000000015050")},
                       {254, QStringLiteral("0000000015050")}});
}

TEST(BancoAmazonia, Retorno400NasDuasFormasDoConvenio)
{
    struct Caso
    {
        const char* convenio;
        bool longo;
        size_t titulos;
        const char* liquidacao;
    };
    // Both forms receive a type 1 and a type 7 detail. The short form yields one title, from type
    // 1, and the long form yields both. The settlement code also differs, 6 against 06. The
    // agreement with blanks around it must still be taken as six digits.
    const Caso casos[] = {{"123456", false, 1, "6"}, {" 123456 ", false, 1, "6"}, {"1234567", true, 2, "06"}};
    for (const Caso& c : casos) {
        auto b = boletoAmazonia(c.convenio, c400);
        const QStringList l = retorno400Amazonia(QString::fromLatin1(c.convenio).trimmed(), c.longo,
                                                 {detalhe400("1", c.longo, "06", "  ", "0000012345"),
                                                  detalhe400("7", c.longo, "03", "21", "0000012346")});
        LerRetornoDasLinhas(*b, l);
        // Must be an ASSERT: it ends the test on a wrong count, before the list is indexed below.
        ASSERT_EQ(b->ListadeBoletos.size(), c.titulos) << c.convenio;
        const TZEDiTitulo& t = *b->ListadeBoletos[0];
        EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
        EXPECT_EQ(t.CodigoLiquidacao, QString::fromLatin1(c.liquidacao));
        EXPECT_EQ(t.CodigoLiquidacaoDescricao, QStringLiteral("06-Liquidação Normal"));
        // A blank motive is kept as read, two blanks, and paired with an empty description, so the
        // two lists stay the same length.
        EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("  ")});
        EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QString()});
        EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEU1"));
        EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(15050));
        EXPECT_EQ(b->NumeroArquivo, 42);
        // The refused title exists in the long form alone. Its motive 21 has no text for this
        // occurrence and gives an empty description.
        if (c.titulos == 2) {
            const TZEDiTitulo& r = *b->ListadeBoletos[1];
            EXPECT_EQ(r.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
            EXPECT_EQ(r.DescricaoMotivoRejeicaoComando, QStringList{QString()});
        }
    }
}

// The same class answers from different tables according to the component's layout. Code 9 is a
// general occurrence in CNAB 400 but an automatic write-off in CNAB 240, and motive 15 of a
// write-off changes its text too.
TEST(BancoAmazonia, CodigosEMotivosPorLayout)
{
    auto b400 = boletoAmazonia("1234", c400);
    TZEDiBancoClass& k = b400->Banco.BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(7), toRetornoLiquidadoPorConta);
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoLiquidadoPorConta), QStringLiteral("07"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoLiquidadoPorConta),
              QStringLiteral("07-Liquidação por Conta"));
    // Goes through the type and back, so two codes sharing one type would show up here as a
    // different number.
    EXPECT_EQ(k.TipoOcorrenciaToCod(k.CodOcorrenciaToTipo(8)), QStringLiteral("08"));
    EXPECT_EQ(k.CodOcorrenciaToTipo(97), toRetornoDespesasSustacaoProtesto);
    EXPECT_EQ(k.CodOcorrenciaToTipo(24), toRetornoProtestoSustado);
    EXPECT_EQ(k.CodOcorrenciaToTipo(9), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 15), QStringLiteral("15-Protestado"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 99),
              QStringLiteral("99-Outros motivos"));
    // An unlisted motive, or an occurrence without motives, gives an empty string rather than the
    // bare number.
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoComandoRecusado, 78), QString());
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoTituloEmSer, 1), QString());
    auto b240 = boletoAmazonia("1234", c240);
    TZEDiBancoClass& k2 = b240->Banco.BancoClass();
    EXPECT_EQ(k2.CodMotivoRejeicaoToDescricao(toRetornoBaixado, 15), QStringLiteral("15-Título Excluído"));
    EXPECT_EQ(k2.CodMotivoRejeicaoToDescricao(toRetornoBaixaSolicitada, 15),
              QStringLiteral("15-Título Excluído"));
    EXPECT_EQ(k2.CodOcorrenciaToTipo(9), toRetornoBaixaAutomatica);
    // This description separates code and text with a spaced en dash, unlike the plain hyphen of
    // the others; the comparison is exact.
    EXPECT_EQ(k2.TipoOcorrenciaToDescricao(toRetornoChequePendenteCompensacao),
              QStringLiteral("50 – Título pago com cheque pendente de compensação"));
}

TEST(BancoAmazonia, NomeDaRemessaContaOsArquivosDoDia)
{
    // A fresh, empty folder makes the first suffix predictable; it is removed when the test ends.
    QTemporaryDir dir;
    auto b = boletoAmazonia("1234");
    b->DirArqRemessa = dir.path();
    b->Cedente.CodigoCedente = QStringLiteral("98765");
    // Once the blank is removed, the stem holds the date 20250307 and then the beneficiary code
    // 98765 zero-filled to ten digits, 0000098765.
    const QString tronco = QStringLiteral("VAN_AMZ20250307000009876 5_CNAB240REM").remove(QLatin1Char(' '));
    const QString primeiro = b->Banco.CalcularNomeArquivoRemessa();
    EXPECT_EQ(QFileInfo(primeiro).fileName(), tronco + QStringLiteral(".001"));
    // Calculating a name does not create the file, so an empty one is created here. The temporary
    // QFile closes at once, and the file left in the folder moves the next suffix from 001 to 002.
    QFile(primeiro).open(QIODevice::WriteOnly);
    EXPECT_EQ(QFileInfo(b->Banco.CalcularNomeArquivoRemessa()).fileName(), tronco + QStringLiteral(".002"));
}

} // namespace
