/*
 * Checks the remittances that the engine writes for the banks by cutting the records at their
 * layout positions. Most tests build a boleto with titles, call Remessa with a file number, split
 * the bytes with LinhasCrLf and compare slices; mid() counts from 0, so mid(394, 6) is positions
 * 395 to 400. Some drive the record writer directly with small tables, and others compare an
 * engine already used with a new one, so that remembered values cannot show through. Refusals
 * arrive as exceptions whose text is checked. The conferirArquivo helpers hold the structural
 * checks for the tests that go through many banks.
 */
#include "support/bancos_proprios.h"
#include "support/boleto_teste.h"
#include "support/disco_cheio.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace boleto;

// Every line has its record's width, the sequences count up and the trailer counts the file.
void conferirArquivo400(const QStringList& linhas)
{
    // A fatal assertion in a helper ends the helper and not the test that called it; here it keeps
    // last() below from running on an empty list.
    ASSERT_GE(linhas.size(), 2);
    for (int i = 0; i < linhas.size(); ++i) {
        // A record may have 44 positions more, where a bank appends the invoice key. The sequence
        // stays at 395 to 400 in both widths and counts from the header, so the third line ends
        // its first 400 positions with 000003.
        EXPECT_TRUE(linhas[i].size() == 400 || linhas[i].size() == 444) << i << ": " << linhas[i].size();
        EXPECT_EQ(linhas[i].mid(394, 6), ZerosEsquerda(i + 1, 6)) << i;
    }
    EXPECT_TRUE(linhas.last().startsWith(QLatin1Char('9')));
}

// Three titles without messages give five lines: header, three details and trailer. The sequences
// therefore run from 000001 to 000005, and a bank that skipped or doubled a record would fail both
// the helper and the count.
TEST(Remessa400, CadaBancoEscreveRegistrosInteirosEmSequencia)
{
    for (TZEDiTipoCobranca tipo : {cobBancoCredisan, cobBancoSofisa, cobBancoVortx}) {
        auto b = NovoBoleto(tipo);
        // The header of bank 089 holds an agreement of six digits, so the number is set here to
        // one that fits; the other two banks get the same one.
        b->Cedente.Convenio = QStringLiteral("314159");
        for (int i = 0; i < 3; ++i) {
            TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1),
                                        QString::number(500 + i));
            // Bank 089 refuses interest that is not a monthly rate, so it gets that kind while the
            // other two are written with a daily value.
            t.CodigoMoraJuros = tipo == cobBancoCredisan ? cjTaxaMensal : cjValorDia;
            t.CodigoMulta = cmPercentual;
        }
        const QStringList linhas = LinhasCrLf(Remessa(*b, 12));
        SCOPED_TRACE(tipo);
        conferirArquivo400(linhas);
        EXPECT_EQ(linhas.size(), 5);
    }
}

// Reads one title of bank 089 field by field, then writes it again with the bank as issuer. Only
// that setting changes between the two files, so the differences in the nosso número and in the
// code at 83 to 85 come from it alone.
TEST(Remessa400, Banco089EscreveOTituloComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBancoCredisan);
    b->Cedente.Convenio = QStringLiteral("314159");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 250075, QStringLiteral("1234"));
    t.CodigoMoraJuros = cjTaxaMensal;
    t.CodigoMulta = cmPercentual;
    t.ValorMoraJuros = Decimal(2);
    t.PercentualMulta = *Decimal::deTexto(QStringLiteral("1,5"));
    t.SetParcela(3);
    const QStringList l = LinhasCrLf(Remessa(*b, 7));
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("01REMESSA01COBRANÇA       01234000123456")));
    EXPECT_EQ(l[0].mid(76, 3), QStringLiteral("089"));
    // Six digits of the date, 7 March 2025 on the test clock, are followed by the file number 7 in
    // seven digits.
    EXPECT_EQ(l[0].mid(94, 13), QStringLiteral("0703250000007"));
    const QString& d = l[1];
    // Eleven digits of the number and its check digit fill positions 63 to 74. The digit is asked
    // of the bank's class, so this checks where it stands and not how it is worked out.
    EXPECT_EQ(d.mid(62, 12),
              QStringLiteral("00000001234") + b->Banco.BancoClass().CalcularDigitoVerificador(t));
    EXPECT_EQ(d.mid(74, 2), QStringLiteral("03"));
    EXPECT_EQ(d.mid(82, 3), QStringLiteral("109"));
    EXPECT_EQ(d.mid(126, 13), QStringLiteral("0000000250075"));
    // Interest and fine take six positions each: the rate times one hundred, then zeros on the
    // right. A rate of 2 is 200 and becomes 200000; 1,5 is 150 and becomes 150000.
    EXPECT_EQ(d.mid(160, 12), QStringLiteral("200000150000"));
    EXPECT_EQ(l[2].mid(394, 6), QStringLiteral("000003"));
    // When the bank issues the slip it also gives the number, so the file carries eleven zeros and
    // a blank in place of the digit, and the code at 83 to 85 goes from 109 to 112.
    b->Cedente.ResponEmissao = tbBancoEmite;
    const QString bancoEmite = LinhasCrLf(Remessa(*b, 7))[1];
    EXPECT_EQ(bancoEmite.mid(62, 12), QStringLiteral("00000000000 "));
    EXPECT_EQ(bancoEmite.mid(82, 3), QStringLiteral("112"));
}

// Two refusals of bank 089 on the same title, one after the other. The first is about the kind of
// interest and is compared word for word; the second is about the rate and has to name the title
// by its document, DOC-9, and the field.
TEST(Remessa400, Banco089RecusaTaxaComFracaoEJurosQueNaoSaoMensais)
{
    auto b = NovoBoleto(cobBancoCredisan);
    b->Cedente.Convenio = QStringLiteral("314159");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-9"));
    t.CodigoMulta = cmPercentual;
    t.CodigoMoraJuros = cjValorDia;
    try {
        Remessa(*b);
        // Reached only when nothing was thrown; a test that merely caught the exception would pass
        // without it.
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Permitido somente Taxa Juros Mensal"));
    }
    // With the kind put right, the rate is all that can still be refused. 1,255 times one hundred
    // is 125,5, which no numeric field can hold without losing its fraction.
    t.CodigoMoraJuros = cjTaxaMensal;
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,255"));
    try {
        Remessa(*b);
        FAIL() << "a rate of 125,5 went into a numeric field";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("DOC-9"))) << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("Taxa de juros"))) << qPrintable(e.Mensagem());
    }
}

// The rates of interest and fine as the bank's six positions take them: the hundredfold's digits
// with zeros after them; more than two places, more than six positions or a negative rate refused
// naming the title and the field. The payer's address is its three parts trimmed, with commas.
TEST(Remessa400, Banco089TaxasEEnderecoNasSuasPosicoes)
{
    struct Caso
    {
        const char* juros;
        const char* multa;
        const char* posicoes; // 161-172, or the text the refusal holds
        bool recusa;
    };
    // The hundredfold of 12,34 is 1234 and is filled to 123400, while 9999,99 gives 999999 and
    // uses all six positions. 10000 would give 1000000, seven digits, and 0,001 has a third
    // decimal place; both are refused.
    const Caso casos[] = {
        {"0", "0,01", "000000100000", false},  {"12,34", "9999,99", "123400999999", false},
        {"0,1", "100", "100000100000", false}, {"10000", "1", "não cabe em seis posições", true},
        {"-1", "1", "taxa negativa", true},    {"1", "0,001", "tem mais de duas casas decimais", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.juros + std::string(" / ") + caso.multa);
        auto b = NovoBoleto(cobBancoCredisan);
        b->Cedente.Convenio = QStringLiteral("314159");
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-7"));
        t.CodigoMoraJuros = cjTaxaMensal;
        t.CodigoMulta = cmPercentual;
        t.ValorMoraJuros = *Decimal::deTexto(QString::fromLatin1(caso.juros));
        t.PercentualMulta = *Decimal::deTexto(QString::fromLatin1(caso.multa));
        // The blanks around the three parts are there to be trimmed; left in, they would move the
        // commas and shift the text in the field.
        t.Sacado.Logradouro = QStringLiteral("  RUA DAS FLORES ");
        t.Sacado.Numero = QStringLiteral(" 12");
        t.Sacado.Complemento = QStringLiteral("SALA 3  ");
        try {
            const QString d = LinhasCrLf(Remessa(*b, 7))[1];
            // A case that should be refused but is written ends up here and fails, and a case
            // refused by mistake fails at the first check of the catch. Either way the loop goes
            // on to the next case.
            EXPECT_FALSE(caso.recusa);
            EXPECT_EQ(d.mid(160, 12), QString::fromUtf8(caso.posicoes));
            // The joined address is padded to the 37 positions of its field, so leftovers after
            // the text would show.
            EXPECT_EQ(d.mid(274, 37), QStringLiteral("RUA DAS FLORES, 12, SALA 3").leftJustified(37));
        } catch (const BoletoError& e) {
            EXPECT_TRUE(caso.recusa) << qPrintable(e.Mensagem());
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(caso.posicoes))) << qPrintable(e.Mensagem());
            EXPECT_TRUE(e.Mensagem().contains(QLatin1String("DOC-7"))) << qPrintable(e.Mensagem());
        }
    }
}

// An amount too large for its field, or any number longer than its numeric field, stops the
// remittance naming the title and the field; nothing is written short or long.
TEST(Remessa400, NumeroMaiorQueOCampoERecusadoComTituloECampo)
{
    auto b = NovoBoleto(cobBancoVortx);
    NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("111"));
    // The amount has fourteen digits. The first title is valid, so the message must point to the
    // second, 222, and not just to the file.
    NovoTitulo(*b, QDate(2025, 3, 31), 10000000000000LL, QStringLiteral("2"), QStringLiteral("222"));
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Título 222"))) << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Valor do título"))) << qPrintable(e.Mensagem());
    }
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    // The same refusal on the path that writes to disk: GerarRemessa must fail before a file
    // appears in the folder, which was empty at the start.
    EXPECT_THROW(b->GerarRemessa(1), BoletoError);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no file is left half written";
}

// Fields whose source adds its text to the string the writer lends it: each value padded, kept or
// refused as a returned one is, whatever the fields before it added; a source's error names the
// title and the field.
TEST(Remessa400, FontesQueAcrescentamComoAsQueDevolvem)
{
    using enum TipoCampo;
    auto b = NovoBoleto(cobCaixaSicob);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 12345, QStringLiteral("1"), QStringLiteral("111"));
    // The table mixes the three kinds of field. Text (A) is padded on the right and cut to its
    // first characters, Ar is padded on the left, and N is filled with zeros on the left and may
    // lose only leading zeros. Each source adds to a string lent by the writer, so a field that
    // yields nothing must still come out at full width.
    static constexpr LinhaLayout linhas[] = {
        {1, 8, N, "Valor",
         [](const Contexto& c, QString& s) { fonte::AcrescentarCentavos(s, c.t().ValorDocumento()); }},
        {9, 14, N, "Vencimento",
         [](const Contexto& c, QString& s) { fonte::AcrescentarDataCurta(s, c.t().Vencimento()); }},
        {15, 22, A, "Sem data", [](const Contexto&, QString& s) { fonte::AcrescentarDataLonga(s, QDate()); }},
        {23, 30, Ar, "Dígitos",
         [](const Contexto&, QString& s) { AcrescentarSomenteDigitos(s, u"a1-b2 c3"); }},
        {31, 33, A, "Nada", [](const Contexto&, QString& s) { AcrescentarSomenteDigitos(s, u"abc"); }},
        {34, 37, N, "Longo", [](const Contexto&, QString& s) { AcrescentarSomenteDigitos(s, u"0000012"); }},
        {38, 43, A, "Sequencial", fonte::SequenciaAcrescida},
        {44, 47, A, "Vencimento com o ano inteiro",
         [](const Contexto& c, QString& s) { fonte::AcrescentarDataLonga(s, c.t().Vencimento()); }}};
    const LayoutRegistro registro{.nome = QStringLiteral("Teste"), .tamanho = 47, .campos = Campos(linhas)};
    // The context points to the title and does not copy it, so the negative amount set further
    // down is seen through this same context.
    const Contexto ctx = b->Banco.BancoClass().Contexto(&t);
    // Field by field: 12345 fills eight positions with zeros, no date gives eight zeros, the
    // digits 123 stand at the right, abc leaves three blanks, 0000012 drops zeros to fit four
    // positions, and the long date 31032025 is cut to 3103.
    EXPECT_EQ(EscreverRegistro(registro, ctx), QStringLiteral("00012345") + QStringLiteral("310325") +
                                                   QStringLiteral("00000000") + QStringLiteral("     123") +
                                                   QString(3, QLatin1Char(' ')) + QStringLiteral("0012") +
                                                   QStringLiteral("1     ") + QStringLiteral("3103"));
    // Returns the refusal's text, or an empty one when the record was written; the checks below
    // look for words in it, so a missing refusal fails them.
    const auto mensagem = [&](const LayoutRegistro& l) {
        try {
            EscreverRegistro(l, ctx);
        } catch (const BoletoError& e) {
            return e.Mensagem();
        }
        return QString();
    };
    // Five digits in three positions, none of them a leading zero, so nothing can be dropped to
    // make them fit.
    static constexpr LinhaLayout curto[] = {{1, 3, N, "Valor", [](const Contexto& c, QString& s) {
                                                 fonte::AcrescentarCentavos(s, c.t().ValorDocumento());
                                             }}};
    const QString longo = mensagem({.nome = QStringLiteral("Curto"), .tamanho = 3, .campos = Campos(curto)});
    EXPECT_TRUE(longo.contains(QStringLiteral("12345")) && longo.contains(QStringLiteral("Valor")) &&
                longo.contains(QStringLiteral("Título 111")))
        << qPrintable(longo);
    // Minus five centavos would put a sign into a numeric field. The record is the one written
    // successfully above, so the amount is the only change.
    t.SetValorDocumento(Decimal::deCentavos(-5));
    const QString negativo = mensagem(registro);
    EXPECT_TRUE(negativo.contains(QStringLiteral("valor negativo")) &&
                negativo.contains(QStringLiteral("Valor")) && negativo.contains(QStringLiteral("Título 111")))
        << qPrintable(negativo);
}

// A layout written again and again: its constants (padded, upper-cased and merged between the
// computed fields) the same in every record, with or without its extension, and a constant that
// does not fit refused with the same message each time. A copy with other fields, and the layout
// given one more field after it was written, write what they hold now.
TEST(Remessa400, RegistroRepetidoEscreveAsMesmasConstantes)
{
    using enum TipoCampo;
    auto b = NovoBoleto(cobCaixaSicob);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 12345, QStringLiteral("1"), QStringLiteral("111"));
    Contexto ctx = b->Banco.BancoClass().Contexto(&t);
    // Constants and computed fields alternate on purpose: the writer may join neighbouring
    // constants into one prepared piece, and it has to stop and resume around the sequence and the
    // document. Record 1 is 1, AB and a blank, 007, 001, two blanks and XY, two blanks, Z9 and two
    // blanks, twenty positions in all.
    static constexpr LinhaLayout linhas[] = {
        {1, 1, N, "Tipo", "1"},
        {2, 4, A, "Literal", "ab"},
        {5, 7, N, "Zeros", "7"},
        {8, 10, N, "Sequencial", fonte::SequenciaAcrescida},
        {11, 14, Ar, "Código", "xy"},
        LinhaLayout::Brancos(15, 16),
        {17, 20, A, "Documento", [](const Contexto&) { return QStringLiteral("z9"); }}};
    static constexpr LinhaLayout extensao[] = {{21, 23, A, "Extensão", "e"}};
    // The extension depends on the count of lines already written. The sequence is that count plus
    // one, so an odd count means records 2 and 4, which grow from 20 to 23 positions.
    LayoutRegistro registro{.nome = QStringLiteral("Teste"),
                            .tamanho = 20,
                            .maiusculas = true,
                            .campos = Campos(linhas),
                            .extensao = Campos(extensao),
                            .comExtensao = [](const Contexto& c) { return c.linhas % 2 == 1; }};
    // Sequence 001 to 004; the extension on the 2nd and 4th.
    const QString esperados[] = {
        QStringLiteral("1AB 007001  XY  Z9  "), QStringLiteral("1AB 007002  XY  Z9  E  "),
        QStringLiteral("1AB 007003  XY  Z9  "), QStringLiteral("1AB 007004  XY  Z9  E  ")};
    QString linha;
    for (int i = 0; i < 4; ++i) {
        ctx.linhas = i;
        // The same string is written over each time. Record 3 is shorter than record 2, so
        // anything left of the earlier text would show at its end.
        EscreverRegistroEm(registro, ctx, linha);
        EXPECT_EQ(linha, esperados[i]) << i;
    }
    ctx.linhas = 0;
    static constexpr LinhaLayout outro[] = {{2, 4, A, "Literal", "cd"}};
    // The copy is taken after the original has been written four times. It must build its
    // constants from its own fields: CD where the original had AB, with the rest unchanged.
    const LayoutRegistro copia = registro.com(Campos(outro));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EscreverRegistro(copia, ctx), QStringLiteral("1CD 007001  XY  Z9  ")) << i;
    // Now the layout itself changes after use. The new field takes positions 21 and 22, where the
    // extension began, so the extension is cleared and the width raised to 22; the constant 5
    // comes out as 05.
    registro.campos.emplace_back(21, 22, N, QStringLiteral("Mais"), "5");
    registro.tamanho = 22;
    registro.extensao.clear();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EscreverRegistro(registro, ctx), QStringLiteral("1AB 007001  XY  Z9  05")) << i;
    static constexpr LinhaLayout curto[] = {{1, 2, N, "Curto", "123"}};
    // The refusal must come on each write. A writer that prepared the constants once and
    // remembered only the result could refuse the first time and let the second through.
    const LayoutRegistro recusado{.nome = QStringLiteral("Recusado"), .tamanho = 2, .campos = Campos(curto)};
    QStringList mensagens;
    for (int i = 0; i < 3; ++i) {
        try {
            EscreverRegistro(recusado, ctx);
            ADD_FAILURE() << "a constant of three digits in a field of two is refused";
        } catch (const BoletoError& e) {
            mensagens << e.Mensagem();
        }
    }
    // The loop may have collected fewer messages than three; the fatal check comes before the list
    // is read by index.
    ASSERT_EQ(mensagens.size(), 3);
    EXPECT_TRUE(mensagens[0].contains(QStringLiteral("Título 111: ")) &&
                mensagens[0].endsWith(QStringLiteral("o valor \"123\" não cabe no campo numérico Curto "
                                                     "(Recusado, posições 1 a 2, 2 dígitos).")))
        << qPrintable(mensagens[0]);
    EXPECT_EQ(mensagens[1], mensagens[0]);
    EXPECT_EQ(mensagens[2], mensagens[0]);
    // Fields past the record's width, and an extension longer than the room the writer leaves for
    // one: written again and again, the first refused by its width and the second whole, each time
    // alike.
    static constexpr LinhaLayout largo[] = {
        {1, 25, A, "Largo", [](const Contexto&) { return QStringLiteral("x"); }}};
    // The field reaches position 25 although the record says 20. The text x is padded to the
    // field, so the record comes out with 25 positions and is refused by that count.
    const LayoutRegistro passa{.nome = QStringLiteral("Passa"), .tamanho = 20, .campos = Campos(largo)};
    for (int i = 0; i < 3; ++i) {
        try {
            EscreverRegistro(passa, ctx);
            ADD_FAILURE() << "a record of 25 positions in a layout of 20 is refused";
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Registro Passa com 25 posições em vez de 20.")) << i;
        }
    }
    static constexpr LinhaLayout dois[] = {{1, 2, A, "Dois", "ab"}};
    static constexpr LinhaLayout longa[] = {
        {3, 100, A, "Longa", [](const Contexto&) { return QStringLiteral("ext"); }}};
    // The width of 2 covers the record without its extension. The extension runs from 3 to 100, 98
    // positions: three letters and 95 blanks, for a line of 100 in total.
    const LayoutRegistro comLonga{.nome = QStringLiteral("Longa"),
                                  .tamanho = 2,
                                  .campos = Campos(dois),
                                  .extensao = Campos(longa),
                                  .comExtensao = [](const Contexto&) { return true; }};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(EscreverRegistro(comLonga, ctx), QStringLiteral("abext") + QString(95, QLatin1Char(' ')))
            << i;
}

// The digits alone of texts whose other characters lie just outside 0 to 9 ("/" and ":"), or
// past ASCII, in the first eight and after them.
TEST(Remessa400, SomenteDigitosDeCadaTexto)
{
    // "/" comes right before "0" and ":" right after "9" in the character table, so a range check
    // that is off by one would let them in. The longer texts carry digits and other characters
    // past the eighth position, where a version that works in groups of eight has to finish
    // correctly.
    const struct
    {
        const char16_t* texto;
        const char16_t* digitos;
    } casos[] = {{u"", u""},
                 {u"/:", u""},
                 {u"/0:9", u"09"},
                 {u"123.456.789-09", u"12345678909"},
                 {u"12345678/9:0é1", u"1234567890"
                                     u"1"},
                 {u"é/0:9.1-2é3x", u"09123"},
                 {u"0123456789", u"0123456789"}};
    for (const auto& c : casos) {
        // The string starts with two letters to show that digits are added after what is there and
        // do not replace it.
        QString s = QStringLiteral("ab");
        AcrescentarSomenteDigitos(s, QStringView(c.texto));
        EXPECT_EQ(s, QStringLiteral("ab") + QString::fromUtf16(c.digitos))
            << QString::fromUtf16(c.texto).toStdString();
        // The version that returns a new string must agree with the one that adds to a lent
        // string.
        EXPECT_EQ(SomenteDigitos(QStringView(c.texto)), QString::fromUtf16(c.digitos));
    }
}

// What the added field of CamposDeCadaTamanhoComoSeuTipo adds, and the inner record its
// returned field writes.
QString tValorAcrescidoDoTeste;
// Sources in a constant table cannot capture local variables, so the test passes them data through
// these two variables. The pointer must be set before the outer record is written, and the record
// it points to must still be alive then.
const LayoutRegistro* tRegistroInternoDoTeste = nullptr;

// Values of every length around the writer's short and long copies (0 to 17 characters) in fields
// narrower than, as wide as and wider than them, in a record in upper case and in one as written:
// each padded, cut and upper-cased as its kind says, the same from a constant, a returned value
// and an added one; a numeric one longer than its field, or with a separator, refused. A record
// written by a field's source while another is being written leaves the outer one whole.
TEST(Remessa400, CamposDeCadaTamanhoComoSeuTipo)
{
    using enum TipoCampo;
    auto b = NovoBoleto(cobCaixaSicob);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 12345, QStringLiteral("1"), QStringLiteral("111"));
    const Contexto ctx = b->Banco.BancoClass().Contexto(&t);
    // ASCII but for one character near the end, and with characters past ASCII among the first.
    const QString textos[] = {QStringLiteral("abcdefgh ijklmnãq"), QStringLiteral("açbcdÿfgh ijklmnq")};
    const QString digitos = QStringLiteral("98765432109876543");
    // Builds a record of three fields of one kind and width that hold the same value in three
    // ways: a constant, a returned text and an added text. With width 3 they take positions 1 to
    // 3, 4 to 6 and 7 to 9, so a correct record is one text repeated three times.
    const auto registro = [](TipoCampo tipo, int largura, const QString& valor, bool maiusculas) {
        // The added field reads this variable when the record is written, so each record has to be
        // written before the next one is built.
        tValorAcrescidoDoTeste = valor;
        std::vector<Campo> campos;
        campos.emplace_back(1, largura, tipo, QStringLiteral("Constante"), valor);
        campos.emplace_back(largura + 1, 2 * largura, tipo, QStringLiteral("Devolvido"),
                            [valor](const Contexto&) { return valor; });
        campos.emplace_back(
            2 * largura + 1, 3 * largura, tipo, QStringLiteral("Acrescido"),
            Campo::Acrescimo([](const Contexto&, QString& s) { s += tValorAcrescidoDoTeste; }));
        return LayoutRegistro{.nome = QStringLiteral("Teste"),
                              .tamanho = 3 * largura,
                              .maiusculas = maiusculas,
                              .campos = campos};
    };
    for (const QString& letras : textos) {
        for (const bool maiusculas : {false, true}) {
            // Lengths from 0 to 17 and widths next to 8 and 16 meet in all combinations, so that
            // each value is at some point shorter than, equal to and longer than its field, on
            // both sides of those two sizes.
            for (int n = 0; n <= 17; ++n) {
                for (const int largura : {1, 3, 7, 8, 9, 16, 17, 20}) {
                    SCOPED_TRACE(QStringLiteral("%1 characters, field of %2, upper case %3")
                                     .arg(n)
                                     .arg(largura)
                                     .arg(maiusculas)
                                     .toStdString());
                    const QString texto = letras.left(n);
                    const QString escrito = maiusculas ? texto.toUpper() : texto;
                    const QString brancos(std::max(0, largura - n), QLatin1Char(' '));
                    // Three letters in eight positions give abc and five blanks for A, and five
                    // blanks and abc for Ar. Nine letters in eight positions give the first eight
                    // for both, as the side of the padding does not change the side of the cut.
                    const QString a = n >= largura ? escrito.left(largura) : escrito + brancos;
                    const QString ar = n >= largura ? escrito.left(largura) : brancos + escrito;
                    EXPECT_EQ(EscreverRegistro(registro(A, largura, texto, maiusculas), ctx), a + a + a);
                    EXPECT_EQ(EscreverRegistro(registro(Ar, largura, texto, maiusculas), ctx), ar + ar + ar);
                    const QString numero = digitos.left(n);
                    // The digits start with 9, so there are no leading zeros that could be
                    // dropped: a number longer than its field has to be refused, while a shorter
                    // one is filled with zeros on the left. No digits at all give a field of
                    // zeros.
                    if (n <= largura) {
                        const QString zeros = QString(largura - n, QLatin1Char('0')) + numero;
                        EXPECT_EQ(EscreverRegistro(registro(N, largura, numero, maiusculas), ctx),
                                  zeros + zeros + zeros);
                    } else {
                        EXPECT_THROW(EscreverRegistro(registro(N, largura, numero, maiusculas), ctx),
                                     BoletoError);
                    }
                    // An empty number has no character to replace, and a number longer than the
                    // field is refused for its length already; between the two, the separator is
                    // the sole reason for the refusal.
                    if (n > 0 && n <= largura) {
                        for (const QChar separador : {QLatin1Char(','), QLatin1Char('.')}) {
                            // The separator goes to the first, the middle and the last place. With
                            // a single digit all three are the same place, and the text is then
                            // just the comma or the point.
                            for (const int onde : {0, n / 2, n - 1}) {
                                QString comSeparador = numero;
                                comSeparador[onde] = separador;
                                EXPECT_THROW(
                                    EscreverRegistro(registro(N, largura, comSeparador, maiusculas), ctx),
                                    BoletoError);
                            }
                        }
                    }
                }
            }
        }
    }
    // The document 123.456.789-09 is reduced to digits and cut to 123456, and the bank's number
    // fills three positions with 104.
    static constexpr LinhaLayout interno[] = {{1, 6, A, "Documento", fonte::DocumentoSacadoAcrescido},
                                              {7, 9, N, "Banco", fonte::NumeroBancoAcrescido}};
    const LayoutRegistro registroInterno{
        .nome = QStringLiteral("Interno"), .tamanho = 9, .campos = Campos(interno)};
    // The source of the outer record finds the inner one through this pointer, which is valid
    // until the end of this test.
    tRegistroInternoDoTeste = &registroInterno;
    t.Sacado.CNPJCPF = QStringLiteral("123.456.789-09");
    // The middle field writes a whole record while the outer one is half done. If the two shared a
    // working string, the inner write would wipe out 1234 or spoil what follows; the fields before
    // and after are added ones because those use the lent string.
    static constexpr LinhaLayout externo[] = {
        {1, 4, N, "Antes", [](const Contexto&, QString& s) { AcrescentarSomenteDigitos(s, u"12-34"); }},
        {5, 13, A, "Interno",
         [](const Contexto& c) { return EscreverRegistro(*tRegistroInternoDoTeste, c); }},
        {14, 17, N, "Depois", [](const Contexto&, QString& s) { AcrescentarSomenteDigitos(s, u"56.78"); }}};
    const LayoutRegistro registroExterno{
        .nome = QStringLiteral("Externo"), .tamanho = 17, .campos = Campos(externo)};
    EXPECT_EQ(EscreverRegistro(registroExterno, ctx),
              QStringLiteral("1234") + QStringLiteral("123456104") + QStringLiteral("5678"));
}

// Today's date in several pictures from one moment: each picture its own text, in any order;
// no date, no text.
TEST(Remessa400, HojeEmVariasMascarasDoMesmoMomento)
{
    auto b = NovoBoleto(cobCaixaSicob);
    const Contexto ctx = b->Banco.BancoClass().Contexto();
    // The first picture is asked again after another one, so a text kept from an earlier call must
    // be tied to its own picture and not to the day alone.
    EXPECT_EQ(fonte::Hoje(ctx, QStringLiteral("ddMMyy")), QStringLiteral("070325"));
    EXPECT_EQ(fonte::Hoje(ctx, QStringLiteral("yyyyMMdd")), QStringLiteral("20250307"));
    EXPECT_EQ(fonte::Hoje(ctx, QStringLiteral("ddMMyy")), QStringLiteral("070325"));
    EXPECT_EQ(fonte::Hoje(ctx, QStringLiteral("dd/MM/yyyy")), QStringLiteral("07/03/2025"));
    // A clock that gives no valid moment. The context is made anew after the change, and the
    // answer is an empty text, not zeros.
    b->SetRelogio([] { return QDateTime(); });
    const Contexto semData = b->Banco.BancoClass().Contexto();
    EXPECT_EQ(fonte::Hoje(semData, QStringLiteral("ddMMyy")), QString());
}

// Covers two things of bank 310: the document number is checked before the record is written, and
// the file's name takes the next free number of the day.
TEST(Remessa400, Banco310ConfereOTituloENomeiaOArquivo)
{
    auto b = NovoBoleto(cobBancoVortx);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("12A"));
    EXPECT_THROW(Remessa(*b), BoletoError);
    // A hyphen is accepted where a letter was not, and the text is filled with zeros to ten
    // positions: 12-3 becomes 00000012-3.
    t.NumeroDocumento = QStringLiteral("12-3");
    EXPECT_EQ(LinhasCrLf(Remessa(*b))[1].mid(110, 10), QStringLiteral("00000012-3"));
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    // The unnamed QFile is closed at the end of the statement and leaves an empty file behind. Its
    // name ends in 01, so the next remittance has to take 02.
    QFile(dir.filePath(QStringLiteral("CVX07032500001234501.REM"))).open(QIODevice::WriteOnly);
    const QString nome = b->GerarRemessa(1);
    EXPECT_TRUE(nome.endsWith(QLatin1String("/CVX07032500001234502.REM"))) << qPrintable(nome);
    // The file must not be readable by the group or by others; the comparison is with an empty set
    // of permissions.
    EXPECT_EQ(QFile(nome).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

// A remittance takes its name only when written whole: a write cut short (a disk that fills up) leaves the file already of that name as it
// was and no piece of the new one, and says which file failed; a whole write replaces it.
TEST(Remessa400, GravacaoInterrompidaDeixaOArquivoAnteriorComoEstava)
{
    struct Caso
    {
        rlim_t limite; // 0: none
        bool gravada;
    };
    const QByteArray anterior = "remessa anterior, ainda não enviada ao banco\r\n";
    // The first case has no limit and must replace the old file; the second stops the write at
    // 100, less than one record of 400 positions, so it breaks off inside the header.
    for (const Caso& c : {Caso{0, true}, Caso{100, false}}) {
        SCOPED_TRACE(c.limite);
        auto b = NovoBoleto(cobBancoVortx);
        NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("12-3"));
        QTemporaryDir dir;
        b->DirArqRemessa = dir.path();
        // A fixed name sends the remittance to the very file that already exists, which is what
        // puts the earlier contents at risk.
        b->NomeArqRemessa = QStringLiteral("lote.rem");
        const QString caminho = dir.filePath(QStringLiteral("lote.rem"));
        {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(anterior);
        }
        QString erro;
        {
            // The limit lives in this inner block and is created only for the case that has one.
            // It ends before the file is read back, so the checks below run under normal
            // conditions.
            std::optional<DiscoCheio> limite;
            if (c.limite)
                limite.emplace(c.limite);
            try {
                b->GerarRemessa(1);
            } catch (const EZEDiBoleto& e) {
                erro = e.Mensagem();
            }
        }
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        // One entry in the folder shows that no partial file stayed beside the final one, whether
        // the write succeeded or not.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("lote.rem")});
        if (c.gravada) {
            EXPECT_EQ(erro, QString());
            // The file on disk must hold the same bytes that Remessa gives in memory for the same
            // boleto.
            EXPECT_EQ(conteudo, Remessa(*b));
            EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                      QFileDevice::Permissions());
        } else {
            EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível gravar o arquivo de remessa ") +
                                        caminho))
                << qPrintable(erro);
            // The earlier remittance has to survive byte for byte: had the file been opened and
            // cut before writing, the old contents would already be lost.
            EXPECT_EQ(conteudo, anterior);
        }
    }
}

// Follows one title of bank 637 into its extra records. The three messages add a record of their
// own and the invoice key lengthens the detail, so the file has four lines: header, detail,
// message and trailer.
TEST(Remessa400, Banco637EscreveMensagemEChaveDaNota)
{
    auto b = NovoBoleto(cobBancoSofisa);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("7"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t).mid(6, 3), QStringLiteral("121"));
    t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda"), QStringLiteral("terceira")};
    t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('3'))});
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1].size(), 444);
    EXPECT_EQ(l[1].mid(107, 1), QStringLiteral("6"));
    EXPECT_EQ(l[1].mid(400), QString(44, QLatin1Char('3')));
    // Messages stand in slots of 69 positions from position 3 on, so the third starts at index 2 +
    // 2 * 69 = 140. They come out in capitals.
    EXPECT_EQ(l[2].mid(2, 69).trimmed(), QStringLiteral("PRIMEIRA"));
    EXPECT_EQ(l[2].mid(140, 69).trimmed(), QStringLiteral("TERCEIRA"));
    // The message record takes a sequence of its own, which pushes the trailer to 000004.
    EXPECT_EQ(l[2].mid(394, 6), QStringLiteral("000003"));
    EXPECT_EQ(l[3].mid(394, 6), QStringLiteral("000004"));
}

// Two titles of three segments each, with two headers and two trailers, give the ten lines. The
// second title differs in having no write-off date and a very small interest, so the two P
// segments show both forms of those fields.
TEST(Remessa240, Banco322NumeraSegmentosESomaOLote)
{
    auto b = NovoBoleto(cobBancoSulcredi, c240);
    TZEDiTitulo& t1 = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("27"));
    t1.DataBaixa = QDate(2025, 4, 10);
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 2050, QStringLiteral("28"));
    t2.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("0,004"));
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 10);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    // The segment number runs on across the titles and does not start again at the second: index 3
    // is 00004P, the first segment of title 28.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l[2 + i].mid(8, 6), ZerosEsquerda(i + 1, 5) + QStringLiteral("PQR").at(i % 3));
    EXPECT_EQ(l[2].mid(37, 20), QStringLiteral("31415929000000000274"));
    // The last three digits are the days from the due date, 31 March, to the write-off date, 10
    // April: 010. The second title has no such date, and its field is blank.
    EXPECT_EQ(l[2].mid(223, 4), QStringLiteral("1010"));
    EXPECT_EQ(l[5].mid(223, 4), QStringLiteral("    "));
    // An interest of 0,004 has no whole centavo, so the field shows 3 followed by zeros and no
    // amount is charged by rounding.
    EXPECT_EQ(l[5].mid(117, 9), QStringLiteral("300000000"));
    // The batch trailer of this bank counts the six segments, without the batch's own header and
    // trailer, and then the two titles.
    EXPECT_EQ(l[8].mid(17, 12), QStringLiteral("000006000002"));
    // 1000 and 2050 centavos add up to 3050, in seventeen positions.
    EXPECT_EQ(l[8].mid(29, 17), QStringLiteral("00000000000003050"));
    EXPECT_EQ(l[9].mid(23, 6), QStringLiteral("000010"));
    EXPECT_EQ(l[0].mid(163, 3), QStringLiteral("103"));
    EXPECT_EQ(l[1].mid(13, 3), QStringLiteral("060"));
    // The counters start over for the next remittance.
    EXPECT_EQ(LinhasCrLf(Remessa(*b, 6))[8].mid(17, 12), QStringLiteral("000006000002"));
}

// The fixed fields of each bank's remittance records, as the bank's layout tables give them (1-based
// positions, inclusive; an empty text is blanks over the field): one title, with a message of two
// lines where the bank writes a message record.
TEST(Remessa, CamposFixosComoOLayoutDeCadaBanco)
{
    // The line counts from 0, as in the list of records, while both positions count from 1 and
    // include the last one; the comparison below takes 1 off the start.
    struct Campo
    {
        int linha, inicio, fim;
        const char* texto;
    };
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        const char* nossoNumero;
        std::vector<Campo> campos;
    };
    // Each bank lists constants and blank areas only. What depends on the account, the title or
    // the date is left to other tests, so a row that fails here points to the layout table itself.
    const Caso casos[] = {
        {cobBancoSulcredi,
         c240,
         "27",
         {{0, 4, 7, "0000"},
          {0, 8, 8, "0"},
          {0, 9, 17, ""},
          {0, 58, 58, ""},
          {0, 133, 142, ""},
          {0, 143, 143, "1"},
          {0, 172, 191, ""},
          {0, 192, 211, ""},
          {0, 212, 240, ""},
          {1, 4, 7, "0001"},
          {1, 8, 8, "1"},
          {1, 9, 9, "R"},
          {1, 10, 11, "01"},
          {1, 12, 13, ""},
          {1, 17, 17, ""},
          {1, 59, 59, ""},
          {1, 104, 143, ""},
          {1, 144, 183, ""},
          {1, 200, 207, "00000000"},
          {1, 208, 240, ""},
          {2, 4, 7, "0001"},
          {2, 8, 8, "3"},
          {2, 14, 14, "P"},
          {2, 15, 15, ""},
          {2, 23, 23, ""},
          {2, 61, 61, "2"},
          {2, 62, 62, "2"},
          {2, 101, 105, "00000"},
          {2, 106, 106, "0"},
          {2, 228, 229, "09"},
          {2, 230, 239, "0000000000"},
          {2, 240, 240, "1"},
          {3, 4, 7, "0001"},
          {3, 8, 8, "3"},
          {3, 14, 14, "Q"},
          {3, 15, 15, ""},
          {3, 210, 212, "000"},
          {3, 213, 232, ""},
          {3, 233, 240, ""},
          {4, 4, 7, "0001"},
          {4, 8, 8, "3"},
          {4, 14, 14, "R"},
          {4, 15, 15, ""},
          {4, 18, 18, "0"},
          {4, 19, 26, "00000000"},
          {4, 27, 41, "000000000000000"},
          {4, 42, 42, "0"},
          {4, 43, 50, "00000000"},
          {4, 51, 65, "000000000000000"},
          {4, 90, 99, ""},
          {4, 100, 139, ""},
          {4, 140, 179, ""},
          {4, 180, 199, ""},
          {4, 200, 207, "00000000"},
          {4, 208, 210, "000"},
          {4, 211, 215, "00000"},
          {4, 216, 216, ""},
          {4, 217, 228, "000000000000"},
          {4, 229, 229, ""},
          {4, 230, 230, ""},
          {4, 231, 231, "0"},
          {4, 232, 240, ""}}},
        {cobBancoCredisan,
         c400,
         "7",
         {{0, 1, 19, "01REMESSA01COBRANÇA"},
          {0, 20, 26, ""},
          {0, 108, 394, ""},
          {0, 395, 400, "000001"},
          {1, 1, 1, "1"},
          {1, 77, 78, "00"},
          {1, 79, 81, ""},
          {1, 86, 88, "000"},
          {1, 89, 89, "0"},
          {1, 90, 94, "00000"},
          {1, 95, 95, "0"},
          {1, 96, 101, "000000"},
          {1, 102, 106, ""},
          {1, 140, 142, "089"},
          {1, 147, 147, "0"},
          {1, 173, 173, ""},
          {1, 394, 394, ""}}},
        {cobBancoSofisa, c400, "7", {{0, 1, 11, "01REMESSA01"},
                                     {0, 12, 26, "COBRANCA"},
                                     {0, 77, 79, "637"},
                                     {0, 80, 94, "BANCO SOFISA SA"},
                                     {0, 101, 394, ""},
                                     {0, 395, 400, "000001"},
                                     {1, 1, 1, "1"},
                                     {1, 74, 86, ""},
                                     {1, 87, 89, ""},
                                     {1, 106, 107, ""},
                                     {1, 140, 142, "637"},
                                     {1, 143, 146, "0000"},
                                     {1, 147, 147, "0"},
                                     {1, 150, 150, "N"},
                                     {1, 265, 274, ""},
                                     {1, 382, 385, ""},
                                     {1, 386, 391, ""},
                                     {1, 394, 394, "0"},
                                     {2, 1, 1, "2"},
                                     {2, 2, 2, "0"},
                                     {2, 348, 394, ""}}},
        {cobBancoVortx,
         c400,
         "1",
         {{0, 1, 11, "01REMESSA01"},
          {0, 12, 26, "COBRANCA"},
          {0, 80, 94, "Vortx"},
          {0, 101, 108, ""},
          {0, 109, 110, ""},
          {0, 118, 394, ""},
          {0, 395, 400, "000001"},
          {1, 1, 3, "100"},
          {1, 63, 65, "310"},
          {1, 83, 92, ""},
          {1, 94, 94, ""},
          {1, 95, 104, ""},
          {1, 105, 105, ""},
          {1, 106, 106, ""},
          {1, 107, 108, ""},
          {1, 109, 110, "01"},
          {1, 140, 142, "000"},
          {1, 143, 147, "00000"},
          {1, 150, 150, "A"}}},
        // The base header of the common records, as bank 025 writes it unchanged.
        {cobBancoAlfa,
         c400,
         "1",
         {{0, 1, 1, "0"},
          {0, 2, 2, "1"},
          {0, 3, 9, "REMESSA"},
          {0, 10, 11, "01"},
          {0, 12, 26, "COBRANCA"},
          {0, 101, 107, ""},
          {0, 118, 394, ""},
          {0, 395, 400, "000001"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(BancoDoTipo(c.tipo).classe);
        auto b = NovoBoleto(c.tipo, c.layout);
        if (c.tipo == cobBancoCredisan)
            b->Cedente.Convenio = QStringLiteral("314159"); // its header holds six digits
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15050, QString::fromLatin1(c.nossoNumero));
        t.NumeroDocumento = QStringLiteral("12-3");
        t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda")};
        if (c.tipo == cobBancoCredisan) {
            t.CodigoMoraJuros = cjTaxaMensal; // the only interest and fine the bank takes
            t.CodigoMulta = cmPercentual;
        }
        const QStringList l = LinhasCrLf(Remessa(*b));
        for (const Campo& f : c.campos) {
            SCOPED_TRACE(std::to_string(f.linha) + ": " + std::to_string(f.inicio) + "-" +
                         std::to_string(f.fim));
            // A missing record is a fatal failure here, since the next lines would otherwise read
            // past the end of the list.
            ASSERT_LT(f.linha, l.size());
            const int largura = f.fim - f.inicio + 1;
            // The text is padded to the width of its range, so a row also checks the blanks behind
            // the word: COBRANCA at 12 to 26 is eight letters and seven blanks.
            QString esperado = QString::fromUtf8(f.texto).leftJustified(largura, QLatin1Char(' '));
            // CNAB 400 records are compared in capitals, so Vortx in the table stands for VORTX in
            // the file. CNAB 240 is compared as listed.
            if (c.layout == c400)
                esperado = esperado.toUpper();
            EXPECT_EQ(l[f.linha].mid(f.inicio - 1, largura), esperado);
        }
    }
}

// The bank's occurrence and command codes both ways, as its tables give them: the type of each return
// code and the code and text of each type (the first code of a type listed twice), the type of each
// remittance command and its code.
TEST(CodigosDoBanco, OcorrenciasEComandosComoAsTabelasDoBanco)
{
    struct Ocorrencia
    {
        int codigo;
        TZEDiTipoOcorrencia tipo;
        const char* texto; // nullptr: the text of the type's first code
        // False marks a further code of a type that has another code first. In the list of bank
        // 637 both 6 and 10 mean toRetornoLiquidado, and the type gives 06 back, so code 10 is
        // checked in one direction.
        bool primeiroDoTipo;
    };
    struct Comando
    {
        int codigo;
        TZEDiTipoOcorrencia tipo;
        const char* texto;
    };
    struct Caso
    {
        TZEDiTipoCobranca banco;
        TZEDiLayoutRemessa layout;
        std::vector<Ocorrencia> ocorrencias;
        std::vector<Comando> comandos;
    };
    // The rows are written out in full so that a change in the engine's tables shows up as a
    // failing code. An empty list of commands, as for bank 637, means the loop over commands does
    // not run for it.
    const Caso casos[] = {
        {cobBancoSulcredi,
         c240,
         {
             {2, toRetornoRegistroConfirmado, "02-Entrada Confirmada", true},
             {3, toRetornoRegistroRecusado, "03-Entrada Rejeitada", true},
             {6, toRetornoLiquidado, "06-Liquidação normal", true},
             {9, toRetornoBaixadoViaArquivo, "09-Baixado Automaticamente via Arquivo", true},
             {10, toRetornoBaixadoInstAgencia, "10-Baixado conforme instruções da Agência", true},
             {11, toRetornoTituloEmSer, "11-Em Ser - Arquivo de Títulos pendentes", true},
             {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido", true},
             {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado", true},
             {14, toRetornoVencimentoAlterado, "14-Vencimento Alterado", true},
             {15, toRetornoLiquidadoEmCartorio, "15-Liquidação em Cartório", true},
             {16, toRetornoTituloPagoEmCheque, "16-Titulo Pago em Cheque - Vinculado", true},
             {17, toRetornoLiquidadoAposBaixaOuNaoRegistro,
              "17-Liquidação após baixa ou Título não registrado", true},
             {18, toRetornoAcertoDepositaria, "18-Acerto de Depositária", true},
             {19, toRetornoRecebimentoInstrucaoProtestar, "19-Confirmação Recebimento Instrução de Protesto",
              true},
             {20, toRetornoRecebimentoInstrucaoSustarProtesto,
              "20-Confirmação Recebimento Instrução Sustação de Protesto", true},
             {21, toRetornoAcertoControleParticipante, "21-Acerto do Controle do Participante", true},
             {22, toRetornoTituloPagamentoCancelado, "22-Titulo com Pagamento Cancelado", true},
             {23, toRetornoEncaminhadoACartorio, "23-Entrada do Título em Cartório", true},
             {24, toRetornoEntradaRejeitaCEPIrregular, "24-Entrada rejeitada por CEP Irregular", true},
             {27, toRetornoBaixaRejeitada, "27-Baixa Rejeitada", true},
             {28, toRetornoDebitoTarifas, "28-Débito de tarifas/custas", true},
             {29, toRetornoOcorrenciasDoSacado, "29-Ocorrências do Sacado", true},
             {30, toRetornoAlteracaoOutrosDadosRejeitada, "30-Alteração de Outros Dados Rejeitados", true},
             {32, toRetornoComandoRecusado, "32-Instrução Rejeitada", true},
             {33, toRetornoRecebimentoInstrucaoAlterarDados, "33-Confirmação Pedido Alteração Outros Dados",
              true},
             {34, toRetornoRetiradoDeCartorio, "34-Retirado de Cartório e Manutenção Carteira", true},
             {35, toRetornoDesagendamentoDebitoAutomatico, "35-Desagendamento do débito automático", true},
             {99, toRetornoRegistroRecusado, nullptr, false},
         },
         {
             {2, toRemessaBaixar, "02"},
             {22, toRemessaAlterarNumeroControle, "22"},
             {3, toRemessaProtestoFinsFalimentares, "03"},
             {23, toRemessaAlterarDadosPagador, "23"},
             {4, toRemessaConcederAbatimento, "04"},
             {24, toRemessaAlterarDadosSacadorAvalista, "24"},
             {5, toRemessaCancelarAbatimento, "05"},
             {30, toRemessaRecusaAlegacaoDoPagador, "30"},
             {6, toRemessaAlterarVencimento, "06"},
             {31, toRemessaAlterarOutrosDados, "31"},
             {7, toRemessaConcederDesconto, "07"},
             {33, toRemessaAlterarDadosRateioDeCredito, "33"},
             {8, toRemessaCancelarDesconto, "08"},
             {34, toRemessaPedidoDeCancelamentoDadosDoRateioDeCredito, "34"},
             {9, toRemessaProtestar, "09"},
             {35, toRemessaPedidoDeDesagendamentoDoDebitoAutomatico, "35"},
             {10, toRemessaSustarProtestoEBaixar, "10"},
             {40, toRemessaAlterarProtestoDevolucao, "40"},
             {11, toRemessaSustarProtestoEManterEmCarteira, "11"},
             {42, toRemessaAlterarEspecieDeTitulo, "42"},
             {12, toRemessaAlterarJurosEMora, "12"},
             {43, toRemessaTransferenciaCarteira, "43"},
             {13, toRemessaDispensarJuros, "13"},
             {44, toRemessaContratoDeCobranca, "44"},
             {14, toRemessaAlterarValorPercentualMulta, "14"},
             {45, toRemessaNegativacaoSemProtesto, "45"},
             {15, toRemessaDispensarCobrancaDeMulta, "15"},
             {46, toRemessaBaixaTituloNegativadoSemProtesto, "46"},
             {16, toRemessaAlterarValorDataDeDesconto, "16"},
             {47, toRemessaAlterarValorTitulo, "47"},
             {17, toRemessaNaoConcederDesconto, "17"},
             {48, toRemessaAlterarValorMinimo, "48"},
             {18, toRemessaAlterarValorDeAbatimento, "18"},
             {49, toRemessaAlterarValorMaximo, "49"},
             {19, toRemessaAlterarPrazoLimiteDeRecebimento, "19"},
             {61, toRemessaBoletoHibrido, "61"},
             {20, toRemessaDispensarPrazoLimiteDeRecebimento, "20"},
             {21, toRemessaAlterarNumeroDoTituloDoBeneficiario, "21"},
         }},
        {cobBancoCredisan,
         c400,
         {
             {2, toRetornoRegistroConfirmado, "02-Confirmação de Entrada de Título", true},
             {3, toRetornoComandoRecusado, "03-Comando recusado", true},
             {4, toRetornoTransferenciaCarteiraEntrada, "04-Transferencia de Carteira - Entrada", true},
             {5, toRetornoLiquidadoSemRegistro, "05-Liquidado sem registro", true},
             {6, toRetornoLiquidado, "06-Liquidação Normal", true},
             {9, toRetornoBaixaAutomatica, "09-Baixa de Título", true},
             {10, toRetornoBaixaSolicitada, "10-Baixa Solicitada", true},
             {11, toRetornoTituloEmSer, "11-Titulos em Ser", true},
             {12, toRetornoAbatimentoConcedido, "12-Abatimento Concedido", true},
             {13, toRetornoAbatimentoCancelado, "13-Abatimento Cancelado", true},
             {14, toRetornoVencimentoAlterado, "14-Alteração de Vencimento do Titulo", true},
             {19, toRetornoRecebimentoInstrucaoProtestar,
              "19-Confirmação de recebimento de instruções para protesto", true},
             {20, toRetornoDebitoEmConta, "20-Débito em Conta", true},
             {21, toRetornoNomeSacadoAlterado, "21-Alteração do Nome do Sacado", true},
             {22, toRetornoEnderecoSacadoAlterado, "22-Alteração do Endereço do Sacado", true},
             {23, toRetornoEntradaEmCartorio, "23-Encaminhamento para protesto", true},
             {24, toRetornoProtestoSustado, "24-Sustar Protesto", true},
             {25, toRetornoJurosDispensados, "25-Dispensar Juros", true},
             {26, toRetornoInstrucaoRejeitada, "26-Instrução Rejeitada", true},
             {27, toRetornoConfirmacaoAlteracaoJurosMora, "27-Confirmação de Alteração de Dados", true},
             {28, toRetornoManutencaoTituloVencido, "28-Manutenção de titulo vencido", true},
             {30, toRetornoAlteracaoDadosRejeitados, "30-Alteração de Dados Rejeitada", true},
             {96, toRetornoDespesasProtesto, "96-Despesas de Protesto", true},
             {97, toRetornoDespesasSustacaoProtesto, "97-Despesas de Sustação de Protesto", true},
             {98, toRetornoDebitoCustasAntecipadas, "98-Débito de Custas Antecipadas", true},
         },
         {
             {2, toRemessaBaixar, "02"},
             {9, toRemessaProtestar, "09"},
             {3, toRemessaDebitarEmConta, "03"},
             {10, toRemessaCancelarInstrucaoProtestoBaixa, "10"},
             {4, toRemessaConcederAbatimento, "04"},
             {11, toRemessaDispensarJuros, "11"},
             {5, toRemessaCancelarAbatimento, "05"},
             {12, toRemessaAlterarNomeEnderecoSacado, "12"},
             {6, toRemessaAlterarVencimento, "06"},
             {30, toRemessaResusaAlegacaoDoSacado, "30"},
             {7, toRemessaAlterarControleParticipante, "07"},
             {31, toRemessaOutrasOcorrencias, "31"},
             {8, toRemessaAlterarNumeroControle, "08"},
             {34, toRemessaBaixaPorPagtoDiretoCedente, "34"},
         }},
        {cobBancoSofisa,
         c400,
         {
             {2, toRetornoEntradaConfirmadaNaCIP, "Entrada Confirmada", true},
             {3, toRetornoRemessaRejeitada, "Entrada Rejeitada", true},
             {6, toRetornoLiquidado, "Liquidação Normal", true},
             {8, toRetornoLiquidadoEmCartorio, "Liquidação em Cartório", true},
             {9, toRetornoBaixaAutomatica, "Baixa Automática", true},
             {10, toRetornoLiquidado, nullptr, false},
             {12, toRetornoAbatimentoConcedido, "Confirma Abatimento", true},
             {13, toRetornoAbatimentoCancelado, "Abatimento Cancelado", true},
             {14, toRetornoVencimentoAlterado, "Vencimento Alterado", true},
             {15, toRetornoBaixaRejeitada, "Baixa Rejeitada", true},
             {16, toRetornoInstrucaoRejeitada, "Instrução Rejeitada", true},
             {19, toRetornoConfirmacaoInstrucaoProtesto, "Confirma Recebimento de Ordem de Protesto", true},
             {20, toRetornoConfirmacaoInstrucaoSustacaoProtesto, "Confirma Recebimento de Ordem de Sustação",
              true},
             {22, toRetornoAlteracaoSeuNumero, "Seu número alterado", true},
             {23, toRetornoEncaminhadoACartorio, "Título enviado para cartório", true},
             {24, toRetornoRecebimentoInstrucaoNaoProtestar, "Confirma recebimento de ordem de não protestar",
              true},
             {28, toRetornoDebitoTarifas, "Débito de Tarifas/Custas - Correspondentes", true},
             {40, toRetornoDebitoTarifas, nullptr, false},
             {43, toRetornoBaixaPorProtesto, "Baixado por ter sido protestado", true},
         },
         {

         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(BancoDoTipo(c.banco).classe);
        auto b = NovoBoleto(c.banco, c.layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        for (const Ocorrencia& o : c.ocorrencias) {
            SCOPED_TRACE(o.codigo);
            // From code to type this must hold for all the rows, including the second codes of a
            // type.
            EXPECT_EQ(banco.CodOcorrenciaToTipo(o.codigo), o.tipo);
            if (!o.primeiroDoTipo)
                continue;
            // Going back, the code has two digits, 2 as 02, and the description is compared when
            // the row gives one.
            EXPECT_EQ(banco.TipoOcorrenciaToCod(o.tipo), ZerosEsquerda(o.codigo, 2));
            if (o.texto) {
                EXPECT_EQ(banco.TipoOcorrenciaToDescricao(o.tipo), QString::fromUtf8(o.texto));
            }
        }
        for (const Comando& m : c.comandos) {
            SCOPED_TRACE(m.texto);
            EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(m.codigo), m.tipo);
            // For the other banks of the list the class converts the type straight to its code.
            // For bank 089 the code is read from a written detail instead, as that is where its
            // own table is applied.
            if (c.banco != cobBancoCredisan) {
                EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(m.tipo), QString::fromLatin1(m.texto));
                continue;
            }
            // Bank 089 keeps the base conversion: its detail writes the command from its own table.
            auto r = NovoBoleto(c.banco, c.layout);
            // A new boleto for each command, with the agreement, interest and fine that this bank
            // asks for; without them the title would be refused before its command could be seen.
            r->Cedente.Convenio = QStringLiteral("314159");
            TZEDiTitulo& t = NovoTitulo(*r, QDate(2025, 3, 31), 15050, QStringLiteral("7"));
            t.CodigoMoraJuros = cjTaxaMensal;
            t.CodigoMulta = cmPercentual;
            t.OcorrenciaOriginal.Tipo = m.tipo;
            // Index 108 is position 109, where the detail carries the two digits of the command.
            EXPECT_EQ(LinhasCrLf(Remessa(*r))[1].mid(108, 2), QString::fromLatin1(m.texto));
        }
    }
}

// A header and a trailer with no title record between them is refused by the bank's name, in
// either layout, for every bank the engine describes: the bank would register nothing.
TEST(Remessa, SemRegistroDeTituloNuncaEGerada)
{
    for (const TZEDiLayoutRemessa layout : {c400, c240}) {
        {
            // With no bank chosen there are no title records to write, however many titles there
            // are. The message is checked here because this refusal must be about that and nothing
            // else.
            auto b = NovoBoleto(cobNenhum, layout);
            for (int i = 0; i < 2; ++i)
                NovoTitulo(*b, QDate(2025, 3, 31), 100, QString::number(i + 1));
            try {
                Remessa(*b);
                ADD_FAILURE() << "remessa sem títulos gerada, layout " << int(layout);
            } catch (const BoletoError& e) {
                EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não grava títulos")))
                    << e.Mensagem().toStdString();
            }
        }
        // Type 0 is left out of this loop. The others go by number, so a bank added to the engine
        // is covered without touching this test.
        for (int t = 1; t < kQuantidadeTiposCobranca; ++t) {
            const auto tipo = TZEDiTipoCobranca(t);
            SCOPED_TRACE(testing::Message() << "tipo " << t << " layout " << int(layout));
            auto b = NovoBoleto(tipo, layout);
            b->Cedente.Convenio = QStringLiteral("314159");
            NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("501"));
            QStringList linhas;
            try {
                // A refusal is a good answer for any bank here, as many lack one of the layouts or
                // need more data than this plain title has. What must not happen is a file that
                // was written but holds no title.
                linhas = LinhasCrLf(Remessa(*b));
            } catch (const BoletoError&) {
                continue; // refused: nothing written
            }
            // A file header and trailer (and the batch's in CNAB 240) around at least one record.
            EXPECT_GT(linhas.size(), layout == c240 ? 4 : 2);
        }
    }
}

// A bank asked for a layout it does not have must refuse with its own words. The texts differ in
// small ways between banks, such as CNAB240 and CNAB 240, and users see them, so they are compared
// whole.
TEST(Remessa, BancosQueNaoEscrevemUmLayoutORecusam)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        const char* mensagem;
    };
    const Caso casos[] = {
        {cobBancoCredisan, c240, "Não permitido para o layout deste banco."},
        {cobBancoSofisa, c240, "Não permitido para o layout deste banco."},
        {cobBancoVortx, c240, "CNAB240 não permitido para o layout deste banco."},
        {cobBancoCora, c400, "ESSE METODO TZEDiBancoCora Remessa 400 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
        {cobBancoCora, c240, "ESSE METODO TZEDiBancoCora Remessa 240 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
        {cobBancoBocomBBM, c240, "Não permitido para o layout deste banco."},
        {cobBancoCresolSCRS, c240, "CNAB 240 não implementado para esse Banco!"},
        {cobBancoSisprime, c240, "CNAB 240 não permitido para o layout deste banco."},
        {cobBancoPine, c240, "CNAB 240 não permitido para o layout deste banco."},
        {cobBancoPineBradesco, c240, "CNAB 240 não permitido para o layout deste banco."},
        {cobBicBanco, c240, "CNAB 240 não permitido para o layout deste banco."},
        {cobBradescoSICOOB, c240, "CNAB 240 não permitido para o layout deste banco."},
        {cobSafraBradesco, c240, "CNAB 240 não permitido para o layout deste banco."},
        {cobBancoMercantil, c240, "CNAB240 não permitido para o layout deste banco."},
        {cobBancoDoNordeste, c240, "CNAB240 não permitido para o layout deste banco."},
        {cobBRB, c240, "CNAB240 não permitido para o layout deste banco."},
        {cobBancoSulcredi, c400, "CNAB 400 não implementado."},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo, c.layout);
        // A title is present, so the refusal cannot be put down to an empty list.
        NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        try {
            Remessa(*b);
            ADD_FAILURE() << c.tipo;
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

// The default name is cb, day and month, and a number of two digits, so 7 March has room for 99
// files. The number comes from looking at what is in the folder, which is why the test creates
// empty files there.
TEST(NomeArquivoRemessa, SequenciaDoDiaERecusaQuandoAcabam)
{
    QTemporaryDir dir;
    auto b = NovoBoleto(cobNenhum);
    b->DirArqRemessa = dir.path();
    QFile(dir.filePath(QStringLiteral("cb070301.rem"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(b->Banco.CalcularNomeArquivoRemessa(), dir.filePath(QStringLiteral("cb070302.rem")));
    // Fills the rest of the day, from 02 to 99, each number padded to two digits. After that no
    // name is free, and taking one again would overwrite a file.
    for (int i = 2; i <= 99; ++i)
        QFile(dir.filePath(QStringLiteral("cb0703%1.rem").arg(i, 2, 10, QLatin1Char('0'))))
            .open(QIODevice::WriteOnly);
    try {
        b->Banco.CalcularNomeArquivoRemessa();
        FAIL() << "a file of the day would be written over";
    } catch (const EZEDiBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("99 arquivos do dia"))) << qPrintable(e.Mensagem());
    }
    // Bank 089 has a name of its own, with the whole date and no number of the day, so the full
    // folder does not stop it.
    auto c = NovoBoleto(cobBancoCredisan);
    c->DirArqRemessa = dir.path();
    EXPECT_EQ(c->Banco.CalcularNomeArquivoRemessa(), dir.filePath(QStringLiteral("000012345607032025.REM")));
}

// Every bank's record tables cover their records without gaps or overlaps.
TEST(Layouts, CadaBancoTemTabelasSemBuracos)
{
    for (int i = 0; i < kQuantidadeTiposCobranca; ++i) {
        // Goes through the descriptions by number, type 0 included, and collects the tables a bank
        // would really use: its own, or the base ones where it brings none.
        const DescricaoBanco& d = DescricaoDoTipo(TZEDiTipoCobranca(i));
        std::vector<const LayoutRegistro*> layouts;
        // The free field of the barcode is optional, so a bank without one adds nothing to the
        // list.
        if (d.campoLivre)
            layouts.push_back(&*d.campoLivre);
        const Remessa400& r4 = d.remessa400 ? *d.remessa400 : padrao::Remessa400Base();
        // The list keeps pointers to the tables and copies none of them, so they must stay in
        // place until the loop below is done.
        layouts.insert(layouts.end(), {&r4.cabecalho, &r4.trailer});
        for (const auto& l : r4.detalhe)
            layouts.push_back(&l);
        const Remessa240& r2 = d.remessa240 ? *d.remessa240 : padrao::Remessa240Base();
        layouts.insert(layouts.end(),
                       {&r2.headerArquivo, &r2.headerLote, &r2.trailerLote, &r2.trailerArquivo});
        for (const auto& l : r2.segmentos)
            layouts.push_back(&l);
        // The shared segments and the shared message record are put on each bank's list too, so
        // they are checked as often as there are banks.
        for (const LayoutRegistro* l : {&padrao::SegmentoP(), &padrao::SegmentoQ(), &padrao::SegmentoR(),
                                        &padrao::RegistroMensagem400()})
            layouts.push_back(l);
        // ConferirLayout gives a list of what it found wrong. Comparing it with an empty list
        // prints the findings when the check fails.
        for (const LayoutRegistro* l : layouts)
            EXPECT_EQ(ConferirLayout(*l), QStringList()) << qPrintable(d.nomeClasse);
    }
}

} // namespace

namespace {

// The records of a CNAB 240 file: full width, the batch's segments numbered from 1 as written (or,
// for a bank that numbers titles, each title's segments with its ordinal from 1) and the trailers
// counting what the file holds (a file with one header and one trailer counts them all in its one
// trailer; a bank whose file trailer carries zeros has only its batch counted).
void conferirArquivo240(const QStringList& l, bool semLote, bool numeraTitulos = false,
                        bool contaArquivo = true)
{
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].size(), 240) << i;
    int sequencia = 0;
    for (const QString& linha : l) {
        // Position 8 is the record type, and 3 marks a detail. Headers and trailers have no
        // segment number and are passed over.
        if (linha.mid(7, 1) == QLatin1String("3")) {
            // When titles are numbered, the count moves on at segment P and the title's other
            // segments repeat it: P, Q and R of the first title are all 00001. Otherwise each
            // segment raises it by one.
            if (numeraTitulos && linha.mid(13, 1) == QLatin1String("P"))
                ++sequencia;
            EXPECT_EQ(linha.mid(8, 5), ZerosEsquerda(numeraTitulos ? sequencia : ++sequencia, 5))
                << qPrintable(linha.left(20));
        }
    }
    // Without a batch there is no trailer before the last line, so the total of all lines stands
    // in the last one, at the positions where a batch trailer has its count.
    if (semLote) {
        EXPECT_EQ(l.last().mid(17, 6), ZerosEsquerda(l.size(), 6));
        return;
    }
    // The batch counts itself but not the file's header and trailer: in a file of ten lines its
    // trailer says 000008 and the file's says 000010.
    EXPECT_EQ(l[l.size() - 2].mid(17, 6), ZerosEsquerda(l.size() - 2, 6)) << "records of the batch";
    EXPECT_EQ(l.last().mid(23, 6), ZerosEsquerda(contaArquivo ? l.size() : 0, 6)) << "records of the file";
}

} // namespace

// Every profile of the banks writes whole records in both layouts it has, counts
// what it wrote, and writes the same file again from a fresh start; a layout the bank does not have
// is refused before any file exists.
TEST(RemessaBancos, CadaPerfilEscreveRegistrosInteirosEContados)
{
    for (const PerfilBanco& p : PerfisDosBancos()) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(p.tipo)
                             .arg(p.carteira)
                             .arg(layout == c240 ? 240 : 400)
                             .toStdString());
            auto b = BoletoDoPerfil(p, layout, 3);
            // The middle one of three titles gets a fine, messages and a discount. Its extra
            // records fall between two plain titles, where a wrong count or a value carried over
            // to the next title would show.
            TZEDiTitulo& t = *b->ListadeBoletos[1];
            t.PercentualMulta = Decimal(2);
            t.Mensagem = {QStringLiteral("Primeira linha"), QStringLiteral("Segunda"),
                          QStringLiteral("Terceira")};
            t.ValorDesconto = Decimal::deCentavos(100);
            t.DataDesconto = QDate(2025, 3, 20);
            // The profile says which layouts the bank has; the missing ones take the branch below,
            // which expects a refusal and an empty folder.
            const bool tem = layout == c400 ? p.cnab400 : p.cnab240;
            if (!tem) {
                QTemporaryDir dir;
                b->DirArqRemessa = dir.path();
                EXPECT_THROW(b->GerarRemessa(1), BoletoError);
                EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
                continue;
            }
            QByteArray primeira;
            try {
                primeira = Remessa(*b, 7);
            } catch (const BoletoError& e) {
                // A refusal is reported and the loop goes on, so that one bank does not hide the
                // results of the rest.
                ADD_FAILURE() << e.Mensagem().toStdString();
                continue;
            }
            const QStringList l = LinhasCrLf(primeira);
            if (layout == c400) {
                conferirArquivo400(l);
            } else {
                // Three profiles leave the common form: one has no batch, one numbers titles and
                // not segments, and one writes zeros as the count of the file.
                conferirArquivo240(l, p.tipo == cobBancoDoBrasilSICOOB, p.tipo == cobBanese,
                                   p.tipo != cobBanestes);
            }
            // The second file comes from the same boleto. Counters or totals that were not set
            // back would change it, and so would a title altered by the first writing in a way
            // that shows.
            EXPECT_EQ(Remessa(*b, 7), primeira) << "the counters start over at the next file";
        }
    }
}

// A line break, carriage return or tab typed into the beneficiary's name, the payer's name and
// address or the document numbers is a blank in the record: every bank writes the same file as
// for the texts with blanks in their place. Typed into a message (which some banks split into
// lines of their own), it still leaves each record one line of its width.
TEST(RemessaBancos, QuebrasDeLinhaNosTextosSaoBrancosNoRegistro)
{
    // Fills the same texts for all the variants, with c between the words of names, address and
    // numbers and naMensagem inside the first message. The two are separate so that a run can
    // disturb the names and leave the message alone.
    const auto preencher = [](TZEDiBoleto& b, const QString& c, const QString& naMensagem) {
        b.Cedente.Nome =
            QStringLiteral("FARMACIA") + c + QStringLiteral("ZEFRA") + c + QStringLiteral("LTDA");
        TZEDiTitulo& t = *b.ListadeBoletos[1];
        t.NumeroDocumento = QStringLiteral("5") + c + QStringLiteral("1");
        t.SeuNumero = QStringLiteral("SEU") + c + QStringLiteral("1");
        t.Sacado.NomeSacado = QStringLiteral("JOSE") + c + QStringLiteral("DA SILVA");
        t.Sacado.Logradouro = QStringLiteral("Rua") + c + QStringLiteral("das Flores");
        t.Sacado.Bairro = QStringLiteral("Jardim") + c + QStringLiteral("Paulista");
        t.Sacado.Cidade = QStringLiteral("Campinas") + c;
        t.Mensagem = {QStringLiteral("Pagar") + naMensagem + QStringLiteral("em dia"),
                      QStringLiteral("Segunda linha")};
    };
    for (const PerfilBanco& p : PerfisDosBancos()) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            if (!(layout == c400 ? p.cnab400 : p.cnab240))
                continue;
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(p.tipo)
                             .arg(p.carteira)
                             .arg(layout == c240 ? 240 : 400)
                             .toStdString());
            auto comBrancos = BoletoDoPerfil(p, layout, 3);
            // Each control character becomes one blank, so the reference uses two blanks, as many
            // as the pairs tried below. The message gets a single blank, the same as in the first
            // comparison.
            preencher(*comBrancos, QStringLiteral("  "), QStringLiteral(" "));
            QStringList esperado;
            try {
                esperado = LinhasCrLf(Remessa(*comBrancos, 7));
            } catch (const BoletoError& e) {
                ADD_FAILURE() << e.Mensagem().toStdString();
                continue;
            }
            // Each entry is a pair: CR with LF, LF with tab, and DEL with CR. DEL has code 127,
            // above the blank, so a test for codes below 32 alone would miss it.
            for (const char* controles : {"\r\n", "\n\t", "\x7f\r"}) {
                // The characters cannot be read in a failure message, so the trace shows their
                // codes: 0d0a for the first pair.
                SCOPED_TRACE(QByteArray(controles).toHex().constData());
                auto b = BoletoDoPerfil(p, layout, 3);
                // Here the message has its plain blank, so the whole file must equal the
                // reference.
                preencher(*b, QString::fromLatin1(controles), QStringLiteral(" "));
                EXPECT_EQ(LinhasCrLf(Remessa(*b, 7)), esperado);
                auto m = BoletoDoPerfil(p, layout, 3);
                // Now the controls are in the message too. A bank may split it there, so the text
                // can differ from the reference; what must hold is the number of lines, the width
                // of each one and the absence of control characters.
                preencher(*m, QString::fromLatin1(controles), QString::fromLatin1(controles));
                const QStringList l = LinhasCrLf(Remessa(*m, 7));
                ASSERT_EQ(l.size(), esperado.size());
                for (qsizetype i = 0; i < l.size(); ++i) {
                    EXPECT_EQ(l[i].size(), esperado[i].size()) << i;
                    EXPECT_FALSE(std::any_of(l[i].cbegin(), l[i].cend(), [](QChar ch) {
                        return ch.unicode() < 32 || ch.unicode() == 127;
                    })) << i;
                }
            }
        }
    }
}

// The layouts' CPF/CNPJ fields are numeric: a payer or guarantor with an alphanumeric CNPJ is
// refused by every bank in both layouts, naming the title and the party, and no file is written,
// instead of sending the bank other digits.
TEST(RemessaBancos, CnpjAlfanumericoDoSacadoOuAvalistaRecusaOTitulo)
{
    for (const PerfilBanco& p : PerfisDosBancos()) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            if (!(layout == c400 ? p.cnab400 : p.cnab240))
                continue;
            // The two parts are also the words that the refusal must use, so the loop text picks
            // the case and then checks the message.
            for (const char* parte : {"do sacado", "do sacador/avalista"}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                                 .arg(p.tipo)
                                 .arg(p.carteira)
                                 .arg(layout == c240 ? 240 : 400)
                                 .arg(QString::fromUtf8(parte))
                                 .toStdString());
                auto b = BoletoDoPerfil(p, layout, 3);
                TZEDiTitulo& t = *b->ListadeBoletos[1];
                if (QString::fromUtf8(parte) == QStringLiteral("do sacado")) {
                    // The payer's letters are capitals and the guarantor's are small, so both
                    // spellings of the same number are covered.
                    t.Sacado.CNPJCPF = QStringLiteral("12.ABC.345/01DE-35");
                    t.Sacado.Pessoa = pJuridica;
                } else {
                    t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("12.abc.345/01de-35");
                    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("AVALISTA LTDA");
                }
                QTemporaryDir dir;
                b->DirArqRemessa = dir.path();
                try {
                    // Uses the path to disk, so that the folder can be checked afterwards. Only
                    // the middle title is changed, and the message has to name that one.
                    b->GerarRemessa(1);
                    ADD_FAILURE() << "the title was written";
                } catch (const BoletoError& e) {
                    const QString m = e.Mensagem();
                    EXPECT_TRUE(m.contains(QStringLiteral("Título ") + t.Identificacao())) << qPrintable(m);
                    EXPECT_TRUE(m.contains(QStringLiteral("o CNPJ alfanumérico ") + QString::fromUtf8(parte)))
                        << qPrintable(m);
                    EXPECT_TRUE(m.contains(QStringLiteral("remessa não gerada"))) << qPrintable(m);
                }
                EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
            }
        }
    }
}

// What counts as a letter of an alphanumeric CNPJ: A to Z in either case wherever it stands (in a
// run of eight, in the last eight of a longer document, in a short one), and none of the
// characters beside those ranges or past ASCII.
TEST(RemessaBancos, LetrasDoDocumentoEmCadaPosicao)
{
    // The characters "@", "[", "`" and "{" are the direct neighbours of A to Z and a to z in the
    // character table and must not count as letters. The documents with a letter put it at the
    // start, inside or at the end, with lengths from one character to eighteen.
    const struct
    {
        const char* documento;
        bool recusado;
    } casos[] = {
        {"123.456.789-09", false},
        {"11.444.777/0001-61", false},
        {"12.ABC.345/01DE-35", true},
        {"1234567A", true},
        {"A2345678", true},
        {"123456789012345Z", true},
        {"12345678901234567z", true},
        {"1a", true},
        {"m", true},
        {"@[`{/:@[`{/:@[`{", false},
        {"12@34[56`78{90", false},
        {"ÁÉçõ12345678", false},
        {"12345678901234567@", false},
        {"", false},
    };
    const PerfilBanco& p = PerfisDosBancos().front();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.documento);
        auto b = BoletoDoPerfil(p, c400, 1);
        b->ListadeBoletos[0]->Sacado.CNPJCPF = QString::fromUtf8(c.documento);
        QString mensagem;
        try {
            // A document may be turned down for another reason, so the test does not ask for
            // success: it looks only for the sentence about the alphanumeric number.
            Remessa(*b);
        } catch (const BoletoError& e) {
            mensagem = e.Mensagem();
        }
        EXPECT_EQ(mensagem.contains(QStringLiteral("o CNPJ alfanumérico do sacado")), c.recusado)
            << qPrintable(mensagem);
    }
}

// A file abandoned after some titles leaves nothing in the next file's counts and totals.
TEST(RemessaBancos, ContadoresComecamNoHeader)
{
    for (TZEDiTipoCobranca tipo : {cobItau, cobBancoDoBrasil, cobCaixaEconomica, cobSantander}) {
        // Takes the first profile of each bank; the list holds all four, and the result of the
        // search is used without a check.
        const PerfilBanco& p = *std::find_if(PerfisDosBancos().begin(), PerfisDosBancos().end(),
                                             [tipo](const PerfilBanco& x) { return x.tipo == tipo; });
        auto b = BoletoDoPerfil(p, c240, 2);
        // The clean file is written first and serves as the reference for the one written after
        // the interruption.
        const QByteArray limpa = Remessa(*b, 3);
        // Starts a file and adds two titles but never asks for the trailer. The bank's counts and
        // totals now hold two titles, and the header of the next file has to set them back to
        // zero.
        b->Banco.GerarRegistroHeader240(3);
        b->Banco.GerarRegistroTransacao240(*b->ListadeBoletos[0]);
        b->Banco.GerarRegistroTransacao240(*b->ListadeBoletos[1]);
        EXPECT_EQ(Remessa(*b, 3), limpa) << tipo;
        const QStringList l = LinhasCrLf(limpa);
        if (tipo == cobItau || tipo == cobCaixaEconomica) {
            // The counts are read as numbers as well, so that two equal but wrong files would not
            // pass: two titles, 2001 centavos together.
            EXPECT_EQ(l[l.size() - 2].mid(23, 6), QStringLiteral("000002")) << tipo;
            EXPECT_EQ(l[l.size() - 2].mid(29, 17), QStringLiteral("00000000000002001")) << tipo;
        }
    }
}

// Bank 001's segment S (the slip sent by e-mail) is counted in the trailers as it is written; a
// title of one wallet numbered by the bank writes zeros.
TEST(RemessaBancos, Banco001CnabComSegmentoSEVersao)
{
    auto b = BoletoDoPerfil(PerfisDosBancos()[0], c240, 3);
    // Sending the slip by e-mail is what adds segment S, and it happens for the second title
    // alone. Ten details follow from that: three segments for each of three titles and one S.
    b->ListadeBoletos[1]->TipoImpressao = tiEmail;
    b->ListadeBoletos[1]->Sacado.Email = QStringLiteral("jose@exemplo.com.br");
    b->ListadeBoletos[0]->EspecieDoc = QStringLiteral("DM");
    b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo = toRemessaDispensarJuros;
    const QStringList l = LinhasCrLf(Remessa(*b, 9));
    ASSERT_EQ(l.size(), 2 + 10 + 2);
    EXPECT_EQ(l[0].mid(163, 3), QStringLiteral("030"));
    EXPECT_EQ(l[0].mid(222, 6), QStringLiteral("CSP000"));
    EXPECT_EQ(l[1].mid(13, 3), QStringLiteral("020"));
    EXPECT_EQ(l[2].mid(15, 2), QStringLiteral("31")) << "dispensing interest is movement 31";
    EXPECT_EQ(l[2].mid(106, 2), QStringLiteral("02"));
    EXPECT_EQ(b->ListadeBoletos[0]->EspecieDoc, QStringLiteral("02")) << "the title keeps the bank's code";
    // The details start at index 2. The first title takes 2 to 4 and the second 5 to 7, so its S
    // is at 8, with the address from position 21 on.
    EXPECT_EQ(l[8].mid(13, 1), QStringLiteral("S"));
    EXPECT_EQ(l[8].mid(20, 19), QStringLiteral("jose@exemplo.com.br"));
    EXPECT_EQ(l[5].mid(60, 2), QStringLiteral("22"));
    // The batch has 12 lines, its own header and trailer included, and the file 14; both counts
    // take in the extra segment.
    EXPECT_EQ(l[12].mid(17, 6), QStringLiteral("000012"));
    EXPECT_EQ(l[13].mid(23, 6), QStringLiteral("000014"));
    // Another version of the file layout changes more than its own number: the batch version goes
    // from 020 to 045 and the text CSP000 gives way to blanks.
    b->Banco.SetLayoutVersaoArquivo(87);
    const QStringList v87 = LinhasCrLf(Remessa(*b, 9));
    EXPECT_EQ(v87[0].mid(163, 3), QStringLiteral("087"));
    EXPECT_EQ(v87[0].mid(222, 6), QStringLiteral("      "));
    EXPECT_EQ(v87[1].mid(13, 3), QStringLiteral("045"));
}

// Bank 001's CNAB 400 instruction field and protest days follow the title's instructions and
// protest date; "88" adds the negativation record, which the next sequences count.
TEST(RemessaBancos, Banco001InstrucoesDoCnab400)
{
    struct Caso
    {
        const char* instrucao1;
        int diasProtesto;
        TZEDiTipoDiasInstrucao tipoDias;
        const char* campo; // positions 157-160
        const char* dias;  // positions 392-393
    };
    // Calendar days use 06 in the second half of the field and put the term at 392 to 393. Four
    // working days use 04 in the first half and leave the term blank. With 88 the title's own five
    // days are written, but with 10 they are not.
    const Caso casos[] = {
        {"", 10, diCorridos, "0006", "10"},
        {"", 4, diUteis, "0400", "  "},
        {"10", 0, diCorridos, "1000", "  "},
        {"88", 0, diCorridos, "8800", "05"},
    };
    for (const Caso& c : casos) {
        auto b = BoletoDoPerfil(PerfisDosBancos()[0], c400, 1);
        TZEDiTitulo& t = *b->ListadeBoletos[0];
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        t.TipoDiasProtesto = c.tipoDias;
        // Adding days to the due date counts weekends, so the case of working days uses a fixed
        // date, Friday 4 April 2025. Cases without a protest date get a plain term of five days
        // instead.
        if (c.diasProtesto > 0)
            t.SetDataProtesto(c.tipoDias == diUteis ? QDate(2025, 4, 4)
                                                    : t.Vencimento().addDays(c.diasProtesto));
        else
            t.DiasDeProtesto = 5;
        t.ValorDesconto = Decimal::deCentavos(100);
        const QStringList l = LinhasCrLf(Remessa(*b));
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(l[1].mid(156, 4), QString::fromLatin1(c.campo));
        EXPECT_EQ(l[1].mid(391, 2), QString::fromLatin1(c.dias));
        EXPECT_EQ(l[1].mid(173, 6), QStringLiteral("777777")) << "a discount without a date";
        EXPECT_EQ(l[1].mid(274, 40).trimmed(), QStringLiteral("RUA DAS FLORES, 10,"));
        EXPECT_EQ(l[2].left(3), QStringLiteral("599"));
        // Instruction 88 brings one more record, so the file grows from four lines to five.
        EXPECT_EQ(l.size(), QString::fromLatin1(c.instrucao1) == QLatin1String("88") ? 5 : 4);
    }
    auto igual = BoletoDoPerfil(PerfisDosBancos()[0], c400, 1);
    // The same instruction in both places is refused. 06 is a valid code by itself, so the
    // repetition is the cause.
    igual->ListadeBoletos[0]->Instrucao1 = igual->ListadeBoletos[0]->Instrucao2 = QStringLiteral("06");
    EXPECT_THROW(Remessa(*igual), BoletoError);
}

// The special wallets of bank 341 write the "61" record and the message record; the others the
// detail with its fine, PIX and e-mail records; CNAB 240 writes R only when it has something.
TEST(RemessaBancos, Banco341RegistrosPorCarteira)
{
    auto b = BoletoDoPerfil(PerfisDosBancos()[7], c400, 2);
    // Only the first title has messages, so the second has no message record: header, 61, 62, 61
    // and trailer.
    b->ListadeBoletos[0]->Mensagem = {QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três")};
    QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[1].left(2), QStringLiteral("61"));
    EXPECT_EQ(l[2].left(2), QStringLiteral("62"));
    EXPECT_EQ(l[2].mid(2, 69).trimmed(), QStringLiteral("UM"));
    // The slots are 69 positions wide, so the fourth starts at index 2 + 3 * 69 = 209. There are
    // three messages, and it must be blank.
    EXPECT_EQ(l[2].mid(209, 69).trimmed(), QString());
    EXPECT_EQ(l[3].left(2), QStringLiteral("61"));
    // A common wallet with a fine, an e-mail, a protest in working days and a PIX key. Three
    // records follow the detail, which makes six lines with header and trailer.
    auto n = BoletoDoPerfil(PerfisDosBancos()[6], c400, 1);
    TZEDiTitulo& t = *n->ListadeBoletos[0];
    t.PercentualMulta = *Decimal::deTexto(QStringLiteral("2,5"));
    t.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
    t.SetDataProtesto(t.Vencimento().addDays(5));
    t.TipoDiasProtesto = diUteis;
    n->Cedente.PIX.Chave = QStringLiteral("11222333000181");
    l = LinhasCrLf(Remessa(*n));
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[1].mid(156, 2), QStringLiteral("82")) << "an empty first instruction takes the protest";
    EXPECT_EQ(l[1].mid(62, 8), QStringLiteral("00000001"));
    EXPECT_EQ(l[2].mid(1, 9), QStringLiteral("200000000"));
    // The rate 2,5 is written with two decimals, as 250, in thirteen positions.
    EXPECT_EQ(l[2].mid(10, 13), QStringLiteral("0000000000250"));
    EXPECT_EQ(l[3].mid(1, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(l[4].mid(1, 19), QStringLiteral("JOSE@EXEMPLO.COM.BR"));
    EXPECT_EQ(l[4].mid(121, 2), QStringLiteral("00")) << "an e-mail alone names no guarantor";
    auto c = BoletoDoPerfil(PerfisDosBancos()[6], c240, 2);
    // A third discount on the second title is enough to bring in segment R. The first title has P
    // and Q alone, so there are five details.
    c->ListadeBoletos[1]->ValorDesconto3 = Decimal::deCentavos(50);
    // The postal code has seven digits. Without the hyphen it is 1301000, and the zero goes in
    // front: 01301000.
    c->ListadeBoletos[1]->Sacado.CEP = QStringLiteral("13010-00");
    l = LinhasCrLf(Remessa(*c));
    ASSERT_EQ(l.size(), 2 + 5 + 2);
    EXPECT_EQ(l[6].mid(13, 1), QStringLiteral("R"));
    EXPECT_EQ(l[6].mid(18, 8), QStringLiteral("00000000"));
    EXPECT_EQ(l[5].mid(128, 8), QStringLiteral("01301000"))
        << "segment Q takes the CEP's digits, zero-filled";
    // Seven lines in the batch, two titles, and their total of 2001 centavos in seventeen
    // positions.
    EXPECT_EQ(l[7].mid(17, 29), QStringLiteral("000007000002") + QStringLiteral("00000000000002001"));
}

// Bank 104: the beneficiary's code, the modality and the nosso número in both layouts; a wallet
// other than RG or SR stops the file.
TEST(RemessaBancos, Banco104CamposDaCaixa)
{
    auto b = BoletoDoPerfil(PerfisDosBancos()[9], c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.PercentualMulta = Decimal(2);
    t.SetValorDocumento(Decimal::deCentavos(15000));
    t.Mensagem = {QStringLiteral("uma linha")};
    QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1].mid(17, 10), QStringLiteral("0123205713"));
    EXPECT_EQ(l[1].mid(56, 17), QStringLiteral("14000000000000001"));
    // The fine is given as a rate and written as an amount: 2 per cent of 15000 centavos is 300.
    EXPECT_EQ(l[1].mid(357, 10), QStringLiteral("0000000300"));
    EXPECT_EQ(l[1].mid(391, 2), QStringLiteral("99"));
    EXPECT_EQ(l[2].mid(142, 40).trimmed(), QStringLiteral("UMA LINHA"));
    EXPECT_EQ(l[2].mid(394, 6), QStringLiteral("000003"));
    // Writing the file also set the title's first instruction, so a boleto is not quite the same
    // after a remittance as before.
    EXPECT_EQ(t.Instrucao1, QStringLiteral("02"));
    // A protest 120 days after the due date does not fit the two positions of the term.
    t.SetDataProtesto(t.Vencimento().addDays(120));
    // The term would be 120, three digits for two positions. It is refused and not cut, since
    // either cut would send the bank another term.
    EXPECT_THROW(Remessa(*b), BoletoError);
    // The title still has its protest of 120 days, yet the message must be about the wallet, so
    // the wallet is checked first.
    t.SetCarteira(QStringLiteral("XX"));
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Carteira Inválida"))) << qPrintable(e.Mensagem());
    }
    auto c = BoletoDoPerfil(PerfisDosBancos()[9], c240, 1);
    // Marks the file as a test; the header then says so in words at 192 to 204.
    c->Homologacao = true;
    l = LinhasCrLf(Remessa(*c));
    EXPECT_EQ(l[0].mid(191, 13), QStringLiteral("REMESSA-TESTE"));
    EXPECT_EQ(l[1].mid(59, 6), QStringLiteral("205713"));
    // The same seventeen digits as in the CNAB 400 detail above: both layouts must send one number
    // for one title.
    EXPECT_EQ(l[2].mid(40, 17), QStringLiteral("14000000000000001"));
}

// SICOB: the detail's kind by the agreement's width, zeros for the wallets the bank numbers.
TEST(RemessaBancos, Banco104Sicob)
{
    auto b = BoletoDoPerfil(PerfisDosBancos()[11], c400, 2);
    // The second title moves to a wallet whose number the bank gives, so zeros and a blank digit
    // stand where the first title has its own number.
    b->ListadeBoletos[1]->SetCarteira(QStringLiteral("CS"));
    QStringList l = LinhasCrLf(Remessa(*b));
    EXPECT_EQ(l[0].mid(26, 16), QStringLiteral("0123870000058131"));
    EXPECT_EQ(l[1].left(1), QStringLiteral("1"));
    EXPECT_EQ(l[1].mid(17, 16), QStringLiteral("0123870000058131")) << "the header's code";
    EXPECT_EQ(l[1].mid(62, 11), QStringLiteral("82000000013")) << "the number and its digit";
    EXPECT_EQ(l[2].mid(62, 11), QStringLiteral("0000000000 "));
    // The engine wrote this instruction into the title while making the file; the test did not set
    // it.
    EXPECT_EQ(b->ListadeBoletos[0]->Instrucao1, QStringLiteral("07"));
    // The agreement now has seven digits. That changes the kind of the detail from 1 to 7 with
    // nothing else altered.
    b->Cedente.Convenio = QStringLiteral("7301958");
    EXPECT_EQ(LinhasCrLf(Remessa(*b))[1].left(1), QStringLiteral("7"));
}

// Bank 033: the transmission code padded both ways, the total in the trailer, the PIX record and
// the records of a registration in CNAB 240 counted as written.
TEST(RemessaBancos, Banco033RegistrosDoSantander)
{
    auto b = BoletoDoPerfil(PerfisDosBancos()[12], c400, 2);
    // Seven digits for a field of twenty. The header puts the zeros in front and the detail puts
    // them behind, so one cannot be copied from the other.
    b->Cedente.CodigoTransmissao = QStringLiteral("7654321");
    // Two different amounts, so that the total in the trailer, 10000 + 5055 = 15055, cannot come
    // from counting one title twice.
    b->ListadeBoletos[0]->SetValorDocumento(Decimal::deCentavos(10000));
    b->ListadeBoletos[1]->SetValorDocumento(Decimal::deCentavos(5055));
    b->Cedente.PIX.TipoChavePIX = tchCNPJ;
    b->Cedente.PIX.Chave = QStringLiteral("11222333000181");
    QStringList l = LinhasCrLf(Remessa(*b));
    // Each title writes three records: the detail, the PIX record that starts with 8 and one that
    // starts with 2. With header and trailer there are eight, and the trailer at index 7 says so.
    ASSERT_EQ(l.size(), 1 + 2 * 3 + 1);
    EXPECT_EQ(l[0].mid(26, 20), QStringLiteral("00000000000007654321"));
    EXPECT_EQ(l[1].mid(17, 20), QStringLiteral("76543210000000000000"));
    EXPECT_EQ(l[1].mid(107, 1), QStringLiteral("5"));
    EXPECT_EQ(l[1].mid(142, 5), QStringLiteral("01234"));
    EXPECT_EQ(l[2].left(1), QStringLiteral("8"));
    EXPECT_EQ(l[2].mid(42, 1), QStringLiteral("2"));
    EXPECT_EQ(l[3].left(1), QStringLiteral("2"));
    EXPECT_EQ(l[7].mid(1, 19), QStringLiteral("000008") + QStringLiteral("0000000015055"));
    b->Cedente.SetConta(QString());
    EXPECT_THROW(Remessa(*b), BoletoError) << "the detail needs the account's last character";
    auto c = BoletoDoPerfil(PerfisDosBancos()[12], c240, 2);
    c->ListadeBoletos[0]->PercentualMulta = Decimal(2);
    // A write-off needs segment P alone, while the registration before it takes four segments. The
    // details are therefore five, and the P of the second title is number 00005.
    c->ListadeBoletos[1]->OcorrenciaOriginal.Tipo = toRemessaBaixar;
    l = LinhasCrLf(Remessa(*c));
    ASSERT_EQ(l.size(), 2 + 4 + 1 + 2);
    EXPECT_EQ(l[6].mid(8, 6), QStringLiteral("00005P")) << "numbered as written";
    // The batch has seven lines, the five segments and its own two; the file has nine.
    EXPECT_EQ(l[7].mid(17, 6), QStringLiteral("000007"));
    EXPECT_EQ(l[8].mid(23, 6), QStringLiteral("000009"));
    EXPECT_EQ(l[2].mid(17, 25),
              QStringLiteral("01234") + QStringLiteral("0000123456") + QStringLiteral("0000123456"));
}

// Segment Q of banks 341 and 033 carries the guarantor's CPF or CNPJ in a numeric field: its
// digits, zero-filled, however the document was typed; a punctuated one cut to fifteen
// characters would send the bank dots and a slash in place of its last digits.
TEST(RemessaBancos, Banco341E033DocumentoDoAvalistaNoSegmentoQ)
{
    struct Caso
    {
        const char* documento;
        const char* campo;
    };
    // The field has fifteen positions: a CPF of eleven digits gets four zeros in front and a CNPJ
    // of fourteen gets one. The same CPF with and without punctuation must give the same field.
    const Caso casos[] = {{"987.654.321-00", "000098765432100"},
                          {"11.222.333/0001-81", "011222333000181"},
                          {"98765432100", "000098765432100"},
                          {"", "000000000000000"}};
    for (const TZEDiTipoCobranca tipo : {cobItau, cobSantander}) {
        const auto perfil = std::find_if(PerfisDosBancos().begin(), PerfisDosBancos().end(),
                                         [tipo](const PerfilBanco& p) { return p.tipo == tipo; });
        // The test stops here if the bank has no profile, because the iterator is read below.
        ASSERT_NE(perfil, PerfisDosBancos().end());
        for (const Caso& c : casos) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2").arg(tipo).arg(QString::fromLatin1(c.documento)).toStdString());
            auto b = BoletoDoPerfil(*perfil, c240, 1);
            TZEDiTitulo& t = *b->ListadeBoletos[0];
            t.Sacado.SacadoAvalista.CNPJCPF = QString::fromLatin1(c.documento);
            t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("AVALISTA LTDA");
            const QStringList l = LinhasCrLf(Remessa(*b));
            ASSERT_GE(l.size(), 4);
            // With one title the lines are file header, batch header, P and Q, so Q is at index 3.
            // This is confirmed before the field is read, as another segment holds other data
            // there.
            ASSERT_EQ(l[3].mid(13, 1), QStringLiteral("Q"));
            EXPECT_EQ(l[3].mid(154, 15), QString::fromLatin1(c.campo));
        }
    }
}

// Banco Sofisa's records under 341 and 033: the invoice key after position 400, the one-digit
// wallet code, the refused CNAB 240.
TEST(RemessaBancos, BancoSofisaPorItauESantander)
{
    auto i = BoletoDoPerfil(PerfisDosBancos()[8], c400, 1);
    // The key has 44 digits and goes after position 400, where it makes the record 444 long.
    i->ListadeBoletos[0]->ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('3'))});
    QStringList l = LinhasCrLf(Remessa(*i));
    EXPECT_EQ(l[1].size(), 444);
    EXPECT_EQ(l[1].mid(400), QString(44, QLatin1Char('3')));
    i->ListadeBoletos[0]->ListaDadosNFe.front().ChaveNFe = QStringLiteral("123");
    EXPECT_THROW(Remessa(*i), BoletoError) << "a key of another width would change the record's";
    i->ListadeBoletos[0]->SetCarteira(QStringLiteral("112"));
    EXPECT_THROW(Remessa(*i), BoletoError);
    auto s = BoletoDoPerfil(PerfisDosBancos()[13], c400, 1);
    TZEDiTitulo& t = *s->ListadeBoletos[0];
    // The slash and the hyphen are left out of the document number and the letter stays: 12/345-A
    // becomes 12345A, with blanks up to ten.
    t.NumeroDocumento = QStringLiteral("12/345-A");
    t.SetDataProtesto(t.Vencimento().addDays(10));
    l = LinhasCrLf(Remessa(*s));
    EXPECT_EQ(l[1].mid(73, 13), QStringLiteral("000000000001") + QStringLiteral("9"));
    EXPECT_EQ(l[1].mid(107, 1), QStringLiteral("4"));
    EXPECT_EQ(l[1].mid(110, 10), QStringLiteral("12345A    "));
    // Instruction 06 asks for the protest, and the ten days from the due date stand apart at 392
    // to 393.
    EXPECT_EQ(l[1].mid(156, 4), QStringLiteral("0600"));
    EXPECT_EQ(l[1].mid(391, 2), QStringLiteral("10"));
    // The field for the wallet has one position. Two digits must be refused by name, since cutting
    // them would send the code of a different wallet.
    t.SetCarteira(QStringLiteral("12"));
    try {
        Remessa(*s);
        FAIL() << "a wallet code of two digits went into one position";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Banco 033 - Banco Sofisa")))
            << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Carteira"))) << qPrintable(e.Mensagem());
    }
}

// The SICOOB correspondent's segment P takes the document kind in two positions: a kind that is
// not one of the bank's codes is refused naming the bank, the title and the field.
TEST(RemessaBancos, CorrespondenteSicoobRecusaEspecieForaDoCodigo)
{
    auto b = BoletoDoPerfil(PerfisDosBancos()[5], c240, 2);
    // DMI is not a kind that the bank knows. It is set on the second title, so the message has to
    // name 501 and not the first one.
    b->ListadeBoletos[1]->EspecieDoc = QStringLiteral("DMI");
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Banco 001 - Banco do Brasil, Título 501")))
            << e.Mensagem().toStdString();
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Espécie do título"))) << qPrintable(e.Mensagem());
    }
    b->ListadeBoletos[1]->EspecieDoc = QStringLiteral("DM");
    const QStringList l = LinhasCrLf(Remessa(*b));
    // This file has no batch header or trailer: header, P and Q for each of two titles, and one
    // trailer. Index 3 is therefore the second title's P.
    ASSERT_EQ(l.size(), 6);
    // The file carries the correspondent's number, 756, although the refusal above speaks of bank
    // 001.
    EXPECT_EQ(l[0].left(3), QStringLiteral("756"));
    EXPECT_EQ(l[1].mid(40, 17), QStringLiteral("00024680130000001"));
    EXPECT_EQ(l[3].mid(58, 2), QStringLiteral("02"));
    EXPECT_EQ(l[5].mid(17, 6), QStringLiteral("000006"));
}

// The code of a command type is the same asked once on a new bank as asked again and again, after
// other types and in the other layout (whose table may be another one) of the same bank.
TEST(Remessa400, CodigoDoComandoDoTipoPedidoDeNovo)
{
    // The order is part of the test: a type twice in a row, others in between, and the first one
    // again. An answer remembered for the wrong type would show at one of these steps.
    const TZEDiTipoOcorrencia tipos[] = {toRemessaRegistrar,         toRemessaBaixar,    toRemessaBaixar,
                                         toRemessaAlterarVencimento, toRemessaRegistrar, toRemessaProtestar,
                                         toRemessaConcederAbatimento};
    for (TZEDiTipoCobranca tipo : {cobBanese, cobBanrisul, cobCrediSIS, cobBradesco, cobBS2}) {
        SCOPED_TRACE(tipo);
        auto b = NovoBoleto(tipo);
        std::set<QString> codigos;
        // Goes to the other layout and back, so a code kept from CNAB 400 must not be given in
        // CNAB 240, nor the other way round.
        for (const TZEDiLayoutRemessa layout : {c400, c240, c400}) {
            b->LayoutRemessa = layout;
            for (const TZEDiTipoOcorrencia t : tipos) {
                // A bank that has not been asked before gives the reference for each question.
                auto novo = NovoBoleto(tipo);
                novo->LayoutRemessa = layout;
                const QString codigo = b->Banco.BancoClass().TipoOcorrenciaToCodRemessa(t);
                EXPECT_EQ(codigo, novo->Banco.BancoClass().TipoOcorrenciaToCodRemessa(t))
                    << layout << " " << t;
                codigos.insert(codigo);
            }
        }
        // Without this, a bank that gives one code for all types would pass the comparison.
        EXPECT_GT(codigos.size(), 1u);
    }
}

// A title whose second record is refused leaves none of its records among the lines; the same
// title written again, once it is fixed, adds both.
TEST(Remessa400, TituloRecusadoNoSegundoRegistroNaoDeixaOPrimeiro)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBS2), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.SetCarteira(QStringLiteral("41"));
    t.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
    // A key of 45 digits, one more than its field takes. The first record of the title is already
    // complete when the second meets it.
    t.ListaDadosNFe.push_back({.ChaveNFe = QString(45, QLatin1Char('7'))});
    QStringList linhas{QStringLiteral("antes")};
    // The list goes in with one line and must come out with that line alone; a first record left
    // behind would be sent to the bank without its second.
    EXPECT_THROW(b->Banco.GerarRegistroTransacao400(t, linhas), BoletoError);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("antes")});
    t.ListaDadosNFe.front().ChaveNFe = QString(44, QLatin1Char('7'));
    b->Banco.GerarRegistroTransacao400(t, linhas);
    // The line that was there, and two records of the title now that the key has 44 digits.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].size(), 400);
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("2JOSE@EXEMPLO.COM.BR"))) << qPrintable(linhas[2]);
}

// Written straight into the file's bytes, the same refused title leaves the bytes and the count of
// lines as they were; fixed, it adds both records, each with its line end, and counts them.
TEST(Remessa400, TituloRecusadoNaoDeixaBytesNoArquivo)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobBS2), c400, 1);
    TZEDiTitulo& t = *b->ListadeBoletos[0];
    t.SetCarteira(QStringLiteral("41"));
    t.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
    t.ListaDadosNFe.push_back({.ChaveNFe = QString(45, QLatin1Char('7'))});
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    // The bytes begin with one finished line, and the call below is told that one line is written.
    // Both must still be true after the refusal.
    QByteArray bytes("antes\r\n");
    QString registro;
    EXPECT_THROW(banco.EscreverTransacao400(t, 1, registro, bytes, false), BoletoError);
    EXPECT_EQ(bytes, QByteArray("antes\r\n"));
    t.ListaDadosNFe.front().ChaveNFe = QString(44, QLatin1Char('7'));
    // The count goes in as 1 and comes back as 3. The first new record gets the sequence 000002,
    // that is, the count plus one.
    EXPECT_EQ(banco.EscreverTransacao400(t, 1, registro, bytes, false), 3);
    const QStringList linhas = LinhasCrLf(bytes);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[1].size(), 400);
    EXPECT_EQ(linhas[1].mid(394, 6), QStringLiteral("000002"));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("2JOSE@EXEMPLO.COM.BR"))) << qPrintable(linhas[2]);
}

// The file's bytes are the records the bank's own steps give (the header, each title's records,
// the trailer), each encoded as ParaWindows1252 does, after RemoverAcentos when the component
// asks it, and ended by CR LF: in both layouts, for a bank whose header is a hook of its own, one
// with an extension past the record, one whose titles write several segments.
TEST(Remessa, ArquivoSaoOsRegistrosDeCadaPassoCodificados)
{
    struct CasoArquivo
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
    };
    const CasoArquivo casos[] = {{cobBancoCredisan, c400}, {cobBancoSafra, c400}, {cobBradesco, c400},
                                 {cobBancoDoBrasil, c240}, {cobSantander, c240},  {cobCaixaEconomica, c240}};
    bool algumComAcentos = false;
    for (const CasoArquivo& c : casos) {
        for (const bool semAcentos : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.tipo).arg(c.layout).arg(semAcentos).toStdString());
            // Builds the same boleto again for each use. Writing may change titles and counters,
            // so taking both sides from one object could hide a difference or create one.
            const auto montar = [&c, semAcentos] {
                auto b = NovoBoleto(c.tipo, c.layout);
                b->RemoveAcentosArqRemessa = semAcentos;
                b->Cedente.Convenio = QStringLiteral("314159");
                for (int i = 0; i < 4; ++i) {
                    // The amounts differ, 1000, 1037, 1074 and 1111 centavos, so records of two
                    // titles cannot be swapped unnoticed.
                    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + 37 * i, QString::number(i + 1),
                                                QString::number(500 + i));
                    t.Sacado.NomeSacado = QStringLiteral("José da Conceição Açaí ") + QString::number(i);
                    t.Sacado.Logradouro = QStringLiteral("Rua São João, nº 1º");
                    t.Sacado.Cidade = QStringLiteral("Maceió");
                    t.PercentualMulta = Decimal(2);
                    t.CodigoMulta = cmPercentual;
                    if (c.tipo == cobBancoCredisan)
                        t.CodigoMoraJuros = cjTaxaMensal;
                    if (c.tipo == cobCaixaEconomica)
                        t.SetCarteira(QStringLiteral("RG"));
                }
                return b;
            };
            auto arquivo = montar();
            const QByteArray bytes = Remessa(*arquivo, 7);
            auto passos = montar();
            QStringList linhas;
            if (c.layout == c400) {
                // Follows the order of a real file. Each step adds to the same list, so the
                // sequences and the trailer's counts can take in the lines already there.
                passos->Banco.GerarRegistroHeader400(7, linhas);
                for (const auto& t : passos->ListadeBoletos)
                    passos->Banco.GerarRegistroTransacao400(*t, linhas);
                passos->Banco.GerarRegistroTrailler400(linhas);
            } else {
                linhas << passos->Banco.GerarRegistroHeader240(7);
                for (const auto& t : passos->ListadeBoletos)
                    linhas << passos->Banco.GerarRegistroTransacao240(*t);
                // The trailer is made from the lines so far and is added after that, so it does
                // not see itself in the list.
                linhas << passos->Banco.GerarRegistroTrailler240(linhas);
                // A step may give an empty text where it has no record; the file has no line for
                // it, and neither may the expected bytes.
                linhas.removeAll(QString());
            }
            QByteArray esperado;
            for (const QString& l : linhas)
                esperado += ParaWindows1252(semAcentos ? RemoverAcentos(l) : l) + "\r\n";
            EXPECT_EQ(bytes, esperado);
            EXPECT_GE(LinhasCrLf(bytes).size(), 6);
            // In Windows-1252 the accented letters lie from 0x80 up, so one such byte shows that
            // accents reached the file.
            const bool acentos = std::any_of(bytes.begin(), bytes.end(),
                                             [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
            EXPECT_FALSE(semAcentos && acentos);
            algumComAcentos = algumComAcentos || acentos;
        }
    }
    // Makes sure that accents were present in at least one file; otherwise the comparison with and
    // without their removal would say nothing.
    EXPECT_TRUE(algumComAcentos);
}

// A date added is the one asked, as DataTexto writes it, whatever date was added before it: the
// same day again, the next or the one before, another year or century, a day past the four-digit
// years, none.
TEST(Remessa400, DataAcrescidaComoADataPedidaDepoisDeOutras)
{
    // The order matters, as each date is asked after the one before it: the same again, the next
    // day, back again, none, then over the turn of the century and into the year 10000, whose date
    // is longer.
    const QDate datas[] = {
        QDate(2025, 3, 31), QDate(2025, 3, 31),  QDate(2025, 4, 1), QDate(2025, 3, 31), QDate(),
        QDate(2025, 3, 31), QDate(1999, 12, 31), QDate(2000, 1, 1), QDate(10000, 1, 1), QDate(2025, 3, 31),
        QDate(10000, 1, 1), QDate(2024, 2, 29)};
    for (const QDate& d : datas) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        // Each string starts with a letter, so a source that overwrote it would be noticed.
        QString curta = QStringLiteral("x"), longa = QStringLiteral("y");
        fonte::AcrescentarDataCurta(curta, d);
        fonte::AcrescentarDataLonga(longa, d);
        // A missing date is six zeros in the short form and eight in the long one; any other is
        // compared with DataTexto.
        EXPECT_EQ(curta, QStringLiteral("x") + (d.isValid() ? DataTexto(d, QStringLiteral("ddMMyy"))
                                                            : QStringLiteral("000000")));
        EXPECT_EQ(longa, QStringLiteral("y") + (d.isValid() ? DataTexto(d, QStringLiteral("ddMMyyyy"))
                                                            : QStringLiteral("00000000")));
    }
}

// An amount added is its centavos as QString::number writes them, at every count of digits up to
// the largest amount: each power of ten and its neighbours, zeros and nines inside.
TEST(Remessa400, CentavosAcrescidosDeCadaTamanho)
{
    // Amounts are kept in millionths: the largest is that many centavos.
    const qint64 maior = std::numeric_limits<qint64>::max() / 10000;
    std::vector<qint64> valores = {0, 5, 250075, 1020304, 9009009, 100005, maior};
    // For each power of ten it takes the number before it, the number itself, the next one and one
    // and a half times the power plus seven: for 100 these are 99, 100, 101 and 157. The last
    // power, 10 to the 14th, has fifteen digits, as many as the largest amount.
    for (qint64 k = 0, potencia = 1; k <= 14; ++k) {
        for (const qint64 v : {potencia - 1, potencia, potencia + 1, potencia + potencia / 2 + 7})
            valores.push_back(v);
        if (k < 14)
            potencia *= 10;
    }
    for (const qint64 v : valores) {
        // The letter in front shows that the digits are added to the string and do not replace it.
        QString s = QStringLiteral("R");
        fonte::AcrescentarCentavos(s, Decimal::deCentavos(v));
        EXPECT_EQ(s, QStringLiteral("R") + QString::number(v)) << v;
    }
}

// The code of a title's document kind is the same asked of a new bank as asked after other kinds,
// the same kind in other case or with blanks, none, and in the other layout of the same bank.
TEST(Remessa400, CodigoDaEspeciePedidoDepoisDeOutras)
{
    // The kinds come in an order that tries a remembered answer: a repeat, small letters, another
    // kind, blanks around it, an unknown one, none at all, and the first again at the end.
    const QString especies[] = {QStringLiteral("DM"),
                                QStringLiteral("DM"),
                                QStringLiteral("dm"),
                                QStringLiteral("NP"),
                                QStringLiteral(" DM "),
                                QStringLiteral("XX"),
                                QString(),
                                QStringLiteral(""),
                                QStringLiteral("DS"),
                                QStringLiteral("DM")};
    for (TZEDiTipoCobranca tipo : {cobBanese, cobBanrisul, cobCrediSIS, cobBradesco, cobBS2, cobCaixaSicob}) {
        SCOPED_TRACE(tipo);
        auto b = NovoBoleto(tipo);
        // One title is used for all the questions, as its kind is what changes, while the
        // reference below gets a new bank and a new title each time.
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        std::set<QString> codigos;
        for (const TZEDiLayoutRemessa layout : {c400, c240, c400}) {
            b->LayoutRemessa = layout;
            for (const QString& especie : especies) {
                auto novo = NovoBoleto(tipo);
                novo->LayoutRemessa = layout;
                TZEDiTitulo& n = NovoTitulo(*novo, QDate(2025, 3, 31), 100, QStringLiteral("1"));
                // Both titles get the kind anew in each round, since the engine may put its own
                // code in place of the text, as the test of bank 001 shows.
                t.EspecieDoc = especie;
                n.EspecieDoc = especie;
                const QString codigo = b->Banco.BancoClass().DefineEspecieDoc(t);
                EXPECT_EQ(codigo, novo->Banco.BancoClass().DefineEspecieDoc(n))
                    << layout << " '" << qPrintable(especie) << "'";
                codigos.insert(codigo);
            }
        }
        // At least two different codes must have come up, or a bank that answers the same to
        // everything would pass.
        EXPECT_GT(codigos.size(), 1u);
    }
}
