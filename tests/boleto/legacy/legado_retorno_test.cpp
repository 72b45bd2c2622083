/*
 * Builds fixed-width return lines in memory, has the reader picked by bank code turn them into
 * titles, and compares the fields with values worked out by hand. Helpers lay texts at 1-based
 * positions, and Ler runs a reader over a fresh holder. Variants of a detail are copies with a few
 * columns overwritten, which ties a changed result to the changed column. Refusals go through
 * Erro, which yields the message, while the holder stays at hand to show what the reading left in
 * it.
 */
#include "legacy/legado_teste.h"

#include <gtest/gtest.h>

// The returns of the older family, read from lines written by hand from each bank's position table.
namespace boleto::legado {
namespace {

using namespace teste;

// Pads an expected text to the full width of its field where the reader keeps trailing blanks:
// DOC1 followed by brancos(21) is a field of 25 characters.
QString brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Starts from the header parts the 400-wide layouts here have in common and lays the bank's own
// fields over them. Where date and file number sit differs by bank, so they come in resto.
QString cabecalho400(const char* banco, std::initializer_list<std::pair<int, QString>> resto)
{
    QString l =
        Linha(400, {{1, "02RETORNO01COBRANCA"}, {47, "FARMACIA SAO JOAO"}, {77, banco}, {395, "000001"}});
    // Positions count from 1 as in the banks' tables and QString counts from 0, hence pos - 1. As
    // many characters are taken out as are put in, so the line stays 400 wide while the text fits:
    // 150325 at 95 fills 95 to 100. A text running past the end would lengthen the line and spoil
    // the width check.
    for (const auto& [pos, texto] : resto)
        l.replace(pos - 1, texto.size(), texto);
    return l;
}

// A 9 in position 1 marks the closing line. It must yield no title, which the title counts in the
// tests confirm.
const QString kTrailer400 = Linha(400, {{1, "9"}});

// For returns that must be read to the end. Refusals are tested without it, as their message and
// the holder's state both have to be examined.
TRLBArquivoCobranca Ler(const char* banco, const QStringList& linhas)
{
    TRLBArquivoCobranca a;
    a.NomeArquivo = QStringLiteral("CB030201.RET");
    // EXPECT and not ASSERT, since ASSERT macros need a function that returns void. After a failed
    // reading the caller still receives the holder, so most tests check the title count with
    // ASSERT_EQ before they index the list.
    EXPECT_TRUE(BancoLegado::PorCodigo(QString::fromLatin1(banco)).LerRetorno(a, linhas));
    return a;
}

// The two codes share one position table, so one detail and one set of expected values serve both.
TEST(LegadoRetorno, Cnab400DosBancos001E453)
{
    for (const char* banco : {"001", "453"}) {
        // Both rounds fail at the same source line, so the trace is what tells which bank code was
        // being read.
        SCOPED_TRACE(banco);
        // Neighbouring fields are written as one text. From 107, 1806150325DOC1 is portfolio 18,
        // occurrence 06 at 109, date 150325 at 111 and the document number from 117. From 215, 26
        // digits are two amounts of 13: 12 cents at 215 and 300 cents at 228.
        const QString detalhe = Linha(400, {{1, "10212345678000195"},
                                            {18, "12341"},
                                            {38, "SN1"},
                                            {63, "00000000123"},
                                            {81, "66"},
                                            {107, "1806150325DOC1"},
                                            {153, "0000000015075"},
                                            {189, "0000000000150"},
                                            {215, "00000000000120000000000300"},
                                            {241, "0000000000007"},
                                            {267, "0000000000050"},
                                            {280, "0000000000010"},
                                            {347, "JOSE DA SILVA"}});
        QString outro = detalhe;
        // Index 108 is position 109, the occurrence, and index 80 is position 81, the motive. Both
        // codes change at once so that both lookups miss.
        outro.replace(108, 2, QStringLiteral("04")).replace(80, 2, QStringLiteral("67"));
        // The line of type 2 between the details must be passed over without ending the reading:
        // two titles are expected from five lines.
        const TRLBArquivoCobranca a = Ler(banco, {cabecalho400(banco, {{95, "150325"}, {101, "0000042"}}),
                                                  detalhe, Linha(400, {{1, "2"}}), outro, kTrailer400});
        EXPECT_EQ(a.Layout, laCNAB400);
        EXPECT_EQ(a.NumeroArquivo, 42);
        EXPECT_EQ(a.DataArquivo, QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
        ASSERT_EQ(a.Titulos.Count(), 2);
        const TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
        EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
        EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("1"));
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QString::fromLatin1(banco));
        EXPECT_EQ(t.Cedente.Nome, QStringLiteral("FARMACIA SAO JOAO"));
        // Texts are kept as they stand in the line.
        EXPECT_EQ(t.SeuNumero, QStringLiteral("SN1") + brancos(22));
        EXPECT_EQ(t.NossoNumero, QStringLiteral("00000000123"));
        EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("66-Título/carne rejeitado"));
        EXPECT_EQ(t.Carteira, QStringLiteral("18"));
        EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("06"));
        EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("06-Liquidação Normal"));
        EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
        EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 15));
        // The detail carries no date but the one at 111, so the credit date has to equal the
        // occurrence date.
        EXPECT_EQ(t.DataCredito, QDate(2025, 3, 15));
        EXPECT_EQ(t.NumeroDocumento, QStringLiteral("DOC1      "));
        EXPECT_EQ(t.ValorDocumento, Decimal::deCentavos(15075));
        EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(150));
        EXPECT_EQ(t.ValorIOF, Decimal::deCentavos(12));
        EXPECT_EQ(t.ValorAbatimento, Decimal::deCentavos(300));
        EXPECT_EQ(t.ValorDesconto, Decimal::deCentavos(7));
        EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(50));
        EXPECT_EQ(t.ValorOutrosCreditos, Decimal::deCentavos(10));
        EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSE DA SILVA") + brancos(17));
        // A code neither table holds gives empty texts, whatever the title before it had.
        const TRLBTitulo& u = TituloDaLista(a.Titulos, 1);
        EXPECT_EQ(u.DescricaoOcorrenciaOriginal, QString());
        EXPECT_EQ(u.MotivoRejeicaoComando, QString());
        EXPECT_EQ(u.TipoOcorrencia, toRetornoOutrasOcorrencias);
    }
}

// A two-digit year above 69 is of the 1900s; a detail that cannot be read ends the reading and
// leaves the titles read before it.
TEST(LegadoRetorno, SeculoDaDataETitulosLidosAntesDaRecusa)
{
    // The same six digits go into the header and the detail, so both dates have to be readable;
    // the check is on the detail's date.
    struct Caso
    {
        const char* data;
        QDate esperada;
    };
    // The first two rows sit on either side of the turn: 70 gives 1970 and 69 gives 2069. 29
    // February is a valid day in 2000 but not in 1900, so that row also fails if the century is
    // applied after the date is checked.
    const Caso casos[] = {{"010170", QDate(1970, 1, 1)},
                          {"311269", QDate(2069, 12, 31)},
                          {"290200", QDate(2000, 2, 29)},
                          {"150399", QDate(1999, 3, 15)}};
    // A detail whose amounts are all zeros but those given.
    const auto detalhe = [](std::initializer_list<std::pair<int, QString>> campos) {
        // 140 zeros from 153 reach 292, which covers the amount fields. This reader refuses a
        // blank amount, so a detail left blank there would stop the reading before the date could
        // be checked.
        QString l = Linha(400, {{1, "1"}, {153, QString(140, QLatin1Char('0'))}});
        for (const auto& [pos, texto] : campos)
            l.replace(pos - 1, texto.size(), texto);
        return l;
    };
    for (const Caso& c : casos) {
        // The title is taken by value, since the holder Ler returns is a temporary that is gone
        // once this statement ends.
        const TRLBTitulo t = TituloDaLista(Ler("001", {cabecalho400("001", {{95, c.data}, {101, "0000042"}}),
                                                       detalhe({{109, "06"}, {111, c.data}}), kTrailer400})
                                               .Titulos,
                                           0);
        EXPECT_EQ(t.DataOcorrencia, c.esperada) << c.data;
    }

    const QString bom = detalhe({{63, "00000000123"}, {109, "06150325"}, {153, "0000000015075"}});
    QString ruim = bom;
    // Blanks positions 153 to 165, the whole document amount. Blank is not zero for this reader:
    // it refuses the line.
    ruim.replace(152, 13, QString(13, QLatin1Char(' ')));
    TRLBArquivoCobranca a;
    // The holder is captured by reference so that it can still be examined after the reading has
    // failed.
    const QString erro = Erro([&] {
        BancoLegado::PorCodigo(QStringLiteral("001"))
            .LerRetorno(a, {cabecalho400("001", {{95, "150325"}, {101, "0000042"}}), bom, ruim, kTrailer400});
    });
    // The header counts as the first line, so the bad detail is the third. Just the start of the
    // message is compared here; a whole one, with positions and content, is in RecusasDaLeitura.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Linha 3 do arquivo de retorno: campo Valor do documento")))
        << qPrintable(erro);
    // The good detail before the bad one was already stored, and the failure must not take it
    // back.
    ASSERT_EQ(a.Titulos.Count(), 1);
    EXPECT_EQ(TituloDaLista(a.Titulos, 0).NossoNumero, QStringLiteral("00000000123"));
    EXPECT_EQ(TituloDaLista(a.Titulos, 0).ValorDocumento, Decimal::deCentavos(15075));
}

TEST(LegadoRetorno, Cnab400DoBanco409)
{
    // From 18, 01230678901 splits into branch 0123, account 067890 and digit 1. The portfolio is
    // the single character at 108, so 102150325DOC1 reads as portfolio 1, occurrence 02, date
    // 150325 and then the document number. The motive is at 380.
    const QString detalhe = Linha(400, {{1, "10212345678000195"},
                                        {18, "01230678901"},
                                        {38, "SN1"},
                                        {63, "0000000123"},
                                        {108, "102150325DOC1"},
                                        {153, "0000000015075"},
                                        {176, "0000000000150"},
                                        {228, "0000000000300"},
                                        {241, "0000000000000"},
                                        {267, "0000000000050"},
                                        {347, "JOSE DA SILVA"},
                                        {380, "08"}});
    QString outro = detalhe;
    // Motive 06 has no text for this bank, and the title must then get an empty one and not the
    // code with a general phrase.
    outro.replace(379, 2, QStringLiteral("06"));
    // The file number is three digits at 392, right before the line sequence at 395 that
    // cabecalho400 fills in.
    const TRLBArquivoCobranca a =
        Ler("409", {cabecalho400("409", {{80, "UNIBANCO"}, {95, "150325"}, {392, "042"}}), detalhe, outro,
                    kTrailer400});
    EXPECT_EQ(a.NumeroArquivo, 42);
    ASSERT_EQ(a.Titulos.Count(), 2);
    const TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0123"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("067890"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("1"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000000123"));
    EXPECT_EQ(t.Carteira, QStringLiteral("1"));
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("02-ENTRADA CONFIRMADA"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(150));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("08-Nosso número inválido"));
    EXPECT_EQ(TituloDaLista(a.Titulos, 1).MotivoRejeicaoComando, QString());
}

TEST(LegadoRetorno, Cnab400DoBanco237)
{
    // The 15 digits from 22 serve four fields, and two of them share position 24: 22 to 24 give
    // portfolio 009, 24 to 28 branch 90123, 29 to 35 account 4006789, and 36 digit 0. Moving one
    // of these fields changes what its neighbour reads.
    const QString recusado = Linha(400, {{1, "10212345678000195"},
                                         {22, "009012340067890"},
                                         {38, "DOC1"},
                                         {71, "00000000001"},
                                         {109, "03150325"},
                                         {153, "0000000015075"},
                                         {176, "0000000000150"},
                                         {189, "0000000000020"},
                                         {215, "0000000000012"},
                                         {228, "0000000000300"},
                                         {241, "0000000000000"},
                                         {267, "0000000000050"},
                                         {280, "0000000000010"},
                                         {296, "160325"},
                                         {319, "17"}});
    QString confirmado = recusado;
    // Only occurrence and credit date change. Motive 17 is still in the line, so the empty text
    // expected below shows that a confirmed entry does not take one.
    confirmado.replace(108, 2, QStringLiteral("02")).replace(295, 6, brancos(6));
    QString semTexto = recusado;
    // Occurrence 24 counts as a refusal but has no description, and motive 99 is outside the
    // motive table. The zeros in the credit date are the other way, besides blanks, of saying that
    // there is none.
    semTexto.replace(108, 2, QStringLiteral("24"))
        .replace(318, 2, QStringLiteral("99"))
        .replace(295, 6, QStringLiteral("000000"));
    const TRLBArquivoCobranca a =
        Ler("237", {cabecalho400("237", {{80, "BRADESCO"}, {95, "150325"}, {109, "00042"}}), recusado,
                    confirmado, semTexto, kTrailer400});
    EXPECT_EQ(a.NumeroArquivo, 42);
    ASSERT_EQ(a.Titulos.Count(), 3);
    const TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
    // The bank's overlapping positions, read as they lie.
    EXPECT_EQ(t.Carteira, QStringLiteral("009"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("90123"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("4006789"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("0"));
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("DOC1") + brancos(21));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("00000000001"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("03-Entrada Rejeitada"));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("17 - Data de vencimento anterior a data de emissão"));
    EXPECT_EQ(t.ValorOutrasDespesas, Decimal::deCentavos(20));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 16));
    const TRLBTitulo& u = TituloDaLista(a.Titulos, 1);
    EXPECT_EQ(u.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(u.MotivoRejeicaoComando, QString());
    EXPECT_FALSE(u.DataCredito.isValid());
    const TRLBTitulo& v = TituloDaLista(a.Titulos, 2);
    EXPECT_EQ(v.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(v.DescricaoOcorrenciaOriginal, QString());
    // An unknown motive of a refused title keeps its code in front of a general text, while an
    // unknown occurrence one line up leaves the description empty. The two lookups differ for this
    // bank.
    EXPECT_EQ(v.MotivoRejeicaoComando, QStringLiteral("99 - Outros motivos"));
    EXPECT_FALSE(v.DataCredito.isValid());
}

// The file header of the 240-wide layout: bank 104, batch 0000 and record type 0 in position 8.
// The refusal cases start from it too, so a change here reaches three tests.
QString header240_104()
{
    // From 18: inscription type, 14 digits of its number, 15 of the beneficiary code and its
    // digit. From 53: branch in 5, its digit, account in 12, its digit, and one more digit that no
    // check reads. The 2 at 143 marks a return; with a 1 there the file is refused.
    return Linha(240, {{1, "10400000"},
                       {18, "2"
                            "12345678000195"
                            "000000000000345"
                            "5"},
                       {53, "01234"
                            "5"
                            "000000067890"
                            "1"
                            "9"},
                       {73, "FARMACIA SAO JOAO"},
                       {143, "2"}});
}

TEST(LegadoRetorno, Cnab240DoBanco104)
{
    // The file's number and date come from this batch header, as header240_104 has neither:
    // 0000004215032025 from 184 is 00000042 followed by 15/03/2025.
    const QString lote = Linha(240, {{1, "10400011T01"}, {184, "0000004215032025"}});
    // The first half of a title. In 1040001300001T 03 the segment letter is at 14 and the movement
    // at 16 and 17. The 17 digits from 199 are a fee of 15 digits, 150 cents, and motive 48 at
    // 214.
    const QString t1 = Linha(240, {{1, "1040001300001T 03"},
                                   {47, "0000000123"},
                                   {59, "SN1"},
                                   {74, "10032025"},
                                   {82, "000000000015075"},
                                   {133, "1 12345678909"},
                                   {149, "JOSE DA SILVA"},
                                   {199, "00000000000015048"}});
    // The second half of the same title, with pairs of 15-digit amounts: late interest 50 at 18,
    // rebate 300 at 48, tax 12 at 63, other expenses 20 at 108 and other credits 10 at 123.
    // Occurrence and credit dates follow at 138 and 146, eight digits each.
    const QString u1 = Linha(240, {{1, "1040001300002U 03"},
                                   {18, "000000000000050000000000000000"},
                                   {48, "000000000000300000000000000012"},
                                   {108, "000000000000020000000000000010"},
                                   {138, "1503202516032025"}});
    QString t2 = t1;
    // Only segment T changes its movement to 02; the U line made from u1 still says 03. The second
    // title must come out as confirmed, so the movement has to be taken from T.
    t2.replace(15, 2, QStringLiteral("02"));
    QString u2 = u1;
    // Index 137 with 16 characters covers both dates, 138 to 153. All zeros must give an invalid
    // date and not a refusal.
    u2.replace(137, 16, QString(16, QLatin1Char('0')));
    // A segment that is neither T nor U, set between two pairs. It must not open a title nor
    // disturb the pair that follows.
    const QString outroSegmento = Linha(240, {{1, "1040001300005Y 01"}});
    const TRLBArquivoCobranca a = Ler("104", {header240_104(), lote, t1, u1, outroSegmento, t2, u2,
                                              Linha(240, {{1, "10400015"}}), Linha(240, {{1, "10499999"}})});
    EXPECT_EQ(a.Layout, laCNAB240);
    EXPECT_EQ(a.NumeroArquivo, 42);
    EXPECT_EQ(a.DataArquivo, QDateTime(QDate(2025, 3, 15), QTime(0, 0)));
    ASSERT_EQ(a.Titulos.Count(), 2);
    const TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("104"));
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("000000000000345"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("5"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("01234"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoAgencia, QStringLiteral("5"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("000000067890"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, QStringLiteral("1"));
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("FARMACIA SAO JOAO"));
    EXPECT_EQ(t.OcorrenciaOriginal, QStringLiteral("03"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("48 - CEP invalido"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000000123"));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("SN1") + brancos(8));
    EXPECT_EQ(t.DataVencimento, QDate(2025, 3, 10));
    EXPECT_EQ(t.ValorDocumento, Decimal::deCentavos(15075));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    // The field is 14 wide and keeps its three trailing blanks, while the payer's name right after
    // it is expected without any. In the 400-wide layouts tested here the name keeps its padding.
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, QStringLiteral("12345678909   "));
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(150));
    EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(50));
    EXPECT_EQ(t.ValorAbatimento, Decimal::deCentavos(300));
    EXPECT_EQ(t.ValorIOF, Decimal::deCentavos(12));
    EXPECT_EQ(t.ValorOutrasDespesas, Decimal::deCentavos(20));
    EXPECT_EQ(t.ValorOutrosCreditos, Decimal::deCentavos(10));
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 15));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 16));
    const TRLBTitulo& u = TituloDaLista(a.Titulos, 1);
    EXPECT_EQ(u.TipoOcorrencia, toRetornoRegistroConfirmado);
    // Motive 48 is still in t2, but it is given a text just for a refused movement.
    EXPECT_EQ(u.MotivoRejeicaoComando, QString());
    EXPECT_FALSE(u.DataOcorrencia.isValid());
}

// Every motive code of the bank's CNAB 240 table has its own text, the file and batch checks from
// 68 on included; a code outside the table reads as the code and "Outros motivos".
TEST(LegadoRetorno, MotivosDoCnab240DoBanco104)
{
    // One row is one T and U pair in the return built below.
    struct Caso
    {
        const char* codigo;
        const char* texto; // nullptr: any text of the code's own, never "Outros motivos"
    };
    const Caso casos[] = {
        {"01", "01 - Codigo do banco invalido"},
        {"08", "08 - Nosso numero invalido"},
        {"09", "09 - Nosso numero duplicado"},
        {"16", "16 - Data de vencimento invalida"},
        {"20", "20 - Valor do titulo invalido"},
        {"29", "29 - Valor do desconto maior ou igual ao valor do titulo"},
        {"48", "48 - CEP invalido"},
        {"60", "60 - Movimento para titulo nao cadastrado"},
        {"63", "63 - Entrada para titulo ja cadastrado"},
        {"68", "68 - Movimentacao invalida para o titulo"},
        {"70", "70 - Apelido do cliente nao cadastrado"},
        {"73", "73 - Codigo do cedente invalido"},
        {"74", "74 - Cedente nao pertence a cobranca eletronica/apelido nao confere com cedente"},
        {"75", "75 - Nome da empresa invalido"},
        {"80", "80 - Versao do layout do arquivo invalida"},
        {"81", "81 - Literal 'REMESSA-TESTE' valida somente para fase de testes"},
        {"82", "82 - Literal 'REMESSA-TESTE' obrigatorio para fase de testes"},
        {"87", "87 - Numero da remessa invalido"},
        {"88", "88 - Numero da remessa menor/igual que da remessa anterior"},
        {"93", "93 - Quantidade de registros no lote invalida"},
        {"97", "97 - Quantidade de registros no arquivo invalida"},
        {"98", "98 - Quantidade de registros no arquivo divergente"},
        {"02", nullptr},
        {"03", nullptr},
        {"05", nullptr},
        {"06", nullptr},
        {"07", nullptr},
        {"10", nullptr},
        {"11", nullptr},
        {"12", nullptr},
        {"13", nullptr},
        {"14", nullptr},
        {"15", nullptr},
        {"21", nullptr},
        {"23", nullptr},
        {"24", nullptr},
        {"26", nullptr},
        {"27", nullptr},
        {"28", nullptr},
        {"30", nullptr},
        {"32", nullptr},
        {"33", nullptr},
        {"37", nullptr},
        {"38", nullptr},
        {"40", nullptr},
        {"42", nullptr},
        {"43", nullptr},
        {"44", nullptr},
        {"45", nullptr},
        {"46", nullptr},
        {"47", nullptr},
        {"49", nullptr},
        {"52", nullptr},
        {"53", nullptr},
        {"57", nullptr},
        {"58", nullptr},
        {"59", nullptr},
        {"61", nullptr},
        {"62", nullptr},
        {"69", nullptr},
        {"71", nullptr},
        {"72", nullptr},
        {"76", nullptr},
        {"77", nullptr},
        {"78", nullptr},
        {"79", nullptr},
        {"83", nullptr},
        {"84", nullptr},
        {"85", nullptr},
        {"86", nullptr},
        {"89", nullptr},
        {"90", nullptr},
        {"91", nullptr},
        {"92", nullptr},
        {"94", nullptr},
        {"95", nullptr},
        {"96", nullptr},
        {"04", "04 - Outros motivos"},
        {"64", "64 - Outros motivos"},
        {"99", "99 - Outros motivos"},
    };
    // The batch header is left without number and date, and the reading must still succeed: this
    // layout accepts blanks there.
    QStringList linhas = {header240_104(), Linha(240, {{1, "10400011T01"}})};
    for (const Caso& c : casos) {
        // Movement 03 is needed, as other movements leave the motive empty. Dates and amounts stay
        // blank, which this reader accepts. The code goes at 214, the two characters after the
        // fee.
        linhas << Linha(240, {{1, "1040001300001T 03"}, {214, c.codigo}});
        // The U segment completes the title that the T before it began, so both are added for
        // every code.
        linhas << Linha(240, {{1, "1040001300002U 03"}});
    }
    linhas << Linha(240, {{1, "10400015"}}) << Linha(240, {{1, "10499999"}});
    const TRLBArquivoCobranca a = Ler("104", linhas);
    // Titles are matched to rows by index, so the counts must agree before the loop. A lost or
    // extra title would shift each comparison after it.
    ASSERT_EQ(a.Titulos.Count(), static_cast<int>(std::size(casos)));
    for (size_t i = 0; i < std::size(casos); ++i) {
        const Caso& c = casos[i];
        const QString motivo = TituloDaLista(a.Titulos, static_cast<int>(i)).MotivoRejeicaoComando;
        SCOPED_TRACE(c.codigo);
        if (c.texto) {
            EXPECT_EQ(motivo, QString::fromUtf8(c.texto));
        } else {
            // For a row without a text, two checks stand in for the exact comparison: the motive
            // starts with the code and a dash, and it does not end in the general phrase used for
            // unknown codes.
            EXPECT_TRUE(motivo.startsWith(QLatin1String(c.codigo) + QStringLiteral(" - ")))
                << motivo.toStdString();
            EXPECT_FALSE(motivo.endsWith(QStringLiteral("Outros motivos"))) << motivo.toStdString();
        }
    }
}

TEST(LegadoRetorno, Cnab400DoBanco104)
{
    // The first text runs on through the branch, 1234 at 18, and an account of 11 digits,
    // 00000067890 at 22. This layout has a motive of three digits at 80, where the 240-wide one
    // has two.
    const QString detalhe = Linha(400, {{1, "10212345678000195123400000067890"},
                                        {38, "DOC1"},
                                        {63, "0000000123"},
                                        {80, "001"},
                                        {107, "1899150325"},
                                        {153, "0000000015075"},
                                        {294, "000000"}});
    QString outro = detalhe;
    // Motive 003 is outside the table, and the general text must keep all three digits.
    outro.replace(79, 3, QStringLiteral("003"));
    QString liquidado = detalhe;
    // Occurrence 21 is a settlement, so motive 001, still in the line, must not be read. The
    // blanked amount must come out as zero, where the reader for 001 refuses the line.
    liquidado.replace(108, 2, QStringLiteral("21")).replace(152, 13, brancos(13));
    // Zeros at 95 mean a file without a date, which is accepted. The file number is at 390, five
    // digits.
    const TRLBArquivoCobranca a = Ler("104", {cabecalho400("104", {{95, "000000"}, {390, "00042"}}), detalhe,
                                              outro, liquidado, kTrailer400});
    EXPECT_EQ(a.Layout, laCNAB400);
    EXPECT_FALSE(a.DataArquivo.isValid());
    EXPECT_EQ(a.NumeroArquivo, 42);
    ASSERT_EQ(a.Titulos.Count(), 3);
    const TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("01 - Movimento sem Cedente Correspondente"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("00000067890"));
    EXPECT_FALSE(t.DataCredito.isValid());
    EXPECT_EQ(TituloDaLista(a.Titulos, 1).MotivoRejeicaoComando, QStringLiteral("003 - Outros motivos"));
    const TRLBTitulo& l = TituloDaLista(a.Titulos, 2);
    EXPECT_EQ(l.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(l.MotivoRejeicaoComando, QString());
    EXPECT_EQ(l.ValorDocumento, Decimal());
}

TEST(LegadoRetorno, Cnab400DoBanco341)
{
    // From 147, 1003250000000015075 is the due date 10/03/25 and the document amount. From 174, 01
    // is the document kind and 13 digits of fee follow. The motives at 378 fill eight characters,
    // room for four codes of two digits, of which 03 and 08 are used.
    const QString detalhe = Linha(400, {{1, "10212345678000195"},
                                        {18, "1234"},
                                        {24, "678901"},
                                        {38, "SN1"},
                                        {63, "12345678"},
                                        {108, "I06150375"},
                                        {147, "1003250000000015075"},
                                        {174, "010000000000150"},
                                        {215, "00000000000120000000000300"},
                                        {241, "0000000000000"},
                                        {267, "00000000000500000000000010"},
                                        {325, "JOSE DA SILVA"},
                                        {378, "0308"}});
    QString outro = detalhe;
    // Occurrence 99 and motive 99 together: the occurrence has no description here, but the motive
    // does have a text, so the two lookups must not be mixed up.
    outro.replace(108, 2, QStringLiteral("99")).replace(377, 8, QStringLiteral("99      "));
    // Blanks the document kind, fills the credit date at 296 and zeroes the due date at 147. The
    // kind must fall back to edOutros, and the credit date must now come from its own field.
    outro.replace(173, 2, brancos(2))
        .replace(295, 6, QStringLiteral("160325"))
        .replace(146, 6, QStringLiteral("000000"));
    QString semMotivo = detalhe;
    // Motive 01 has no text, and for this bank that leaves the motive empty, with no general
    // phrase.
    semMotivo.replace(377, 8, QStringLiteral("01      "));
    const TRLBArquivoCobranca a = Ler("341", {cabecalho400("341", {{95, "150325"}, {109, "00042"}}), detalhe,
                                              outro, semMotivo, kTrailer400});
    EXPECT_EQ(a.NumeroArquivo, 42);
    ASSERT_EQ(a.Titulos.Count(), 3);
    const TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
    // The account at 24 to 28 also serves as the beneficiary code, and the digit at 29 as that
    // code's digit.
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("67890"));
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("67890"));
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, QStringLiteral("1"));
    EXPECT_EQ(t.Carteira, QStringLiteral("I"));
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.DescricaoOcorrenciaOriginal, QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.DataVencimento, QDate(2025, 3, 10));
    // A blank credit date is the occurrence date with the century always 20.
    EXPECT_EQ(t.DataOcorrencia, QDate(1975, 3, 15));
    EXPECT_EQ(t.DataCredito, QDate(2075, 3, 15));
    EXPECT_EQ(t.Sacado.Nome, QStringLiteral("JOSE DA SILVA") + brancos(17));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
    // The later known motive of 03 and 08 wins.
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringLiteral("NOME DO SACADO - NÃO INFORMADO OU DESLOCADO"));
    const TRLBTitulo& u = TituloDaLista(a.Titulos, 1);
    EXPECT_EQ(u.TipoOcorrencia, toRetornoOutrasOcorrencias);
    EXPECT_EQ(u.DescricaoOcorrenciaOriginal, QString());
    EXPECT_EQ(u.EspecieDocumento, edOutros);
    EXPECT_FALSE(u.DataVencimento.isValid());
    EXPECT_EQ(u.DataCredito, QDate(2025, 3, 16));
    EXPECT_EQ(
        u.MotivoRejeicaoComando,
        QStringLiteral("FLASH INVÁLIDO - CONTA DE COBRANÇA COM FLASH CADASTRADO E SEM REGISTRO DE MENSAGEM "
                       "CORRESPONDENTE"));
    EXPECT_EQ(TituloDaLista(a.Titulos, 2).MotivoRejeicaoComando, QString());

    // The lookups called by name.
    ArgumentosOperacao args{.codigo = QStringLiteral("16")};
    // The call returns a variant; std::get throws if the operation gave back something other than
    // a text, which fails the test.
    EXPECT_EQ(std::get<QString>(ChamarOperacao(QStringLiteral("TRLBanco341"),
                                               QStringLiteral("VerificaOcorrenciaOriginal"), args)),
              QStringLiteral("16-INSTRUÇÕES REJEITADAS (NOTA 20 - TABELA 3)"));
    args.codigo = QStringLiteral("  ");
    EXPECT_EQ(std::get<QString>(ChamarOperacao(QStringLiteral("TRLBanco341"),
                                               QStringLiteral("VerificaOcorrenciaOriginal"), args)),
              QString());
    // The motive lookup gets the whole eight-character field, padded as it stands in a line, and
    // not a single code. The tab in the expected text is part of it.
    args.codigo = QStringLiteral("11      ");
    EXPECT_EQ(std::get<QString>(ChamarOperacao(QStringLiteral("TRLBanco341"),
                                               QStringLiteral("VerificaMotivoRejeicaoComando"), args)),
              QStringLiteral("CEP\t- CEP NÃO NUMÉRICO"));
    args.codigo = QStringLiteral("        ");
    EXPECT_EQ(std::get<QString>(ChamarOperacao(QStringLiteral("TRLBanco341"),
                                               QStringLiteral("VerificaMotivoRejeicaoComando"), args)),
              QString());
}

TEST(LegadoRetorno, Cnab400DosBancos275E356E033)
{
    for (const char* banco : {"275", "356", "033"}) {
        SCOPED_TRACE(banco);
        // The detail leaves 109 and 110, where the other layouts have the occurrence, blank. In
        // 1234 0067890 from 19, the branch ends at 22, 23 is skipped and the seven digits of the
        // account start at 24.
        const QString detalhe = Linha(400, {{1, "10112345678909"},
                                            {19, "1234 0067890"},
                                            {45, "000000000000123"},
                                            {108, "5"},
                                            {111, "150325"},
                                            {153, "0000000015075"},
                                            {215, "00000000000120000000000300"},
                                            {241, "0000000000000"},
                                            {267, "00000000000500000000000010"}});
        const TRLBArquivoCobranca a =
            Ler(banco, {cabecalho400(banco, {{95, "150325"}, {109, "00000042"}}), detalhe, kTrailer400});
        EXPECT_EQ(a.NumeroArquivo, 42);
        ASSERT_EQ(a.Titulos.Count(), 1);
        const TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
        EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica);
        EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("1234"));
        EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, QStringLiteral("0067890"));
        EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("0067890"));
        EXPECT_EQ(t.NossoNumero, QStringLiteral("000000000000123"));
        EXPECT_EQ(t.Carteira, QStringLiteral("5"));
        EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 15));
        // The detail has no credit date, and here it stays invalid; the reader for 341 fills it
        // from the occurrence date instead.
        EXPECT_FALSE(t.DataCredito.isValid());
        EXPECT_EQ(t.ValorOutrosCreditos, Decimal::deCentavos(10));
        // No occurrence is read: the title keeps its defaults.
        EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
        EXPECT_EQ(t.OcorrenciaOriginal, QString());
        EXPECT_EQ(t.SeuNumero, QString());
    }
}

// What a return that cannot be read says, and what it leaves in the holder.
TEST(LegadoRetorno, RecusasDaLeitura)
{
    // One refused return: the reader to use, its lines, the whole message expected and the layout
    // found in the holder afterwards.
    struct Caso
    {
        const char* nome;
        const char* banco;
        QStringList linhas;
        const char* mensagem;
        // Tells how far the reading got: laInvalido when it was refused before a layout was
        // stored, the layout itself when a later check refused it.
        TLayoutArquivo layout;
    };
    // A header that bank 001 accepts, so that the refusal comes from the detail after it.
    const QString cab001 = cabecalho400("001", {{95, "150325"}, {101, "0000042"}});
    // The lines pass the checks that come before the one under test. For 104 in 240 columns, three
    // lines are refused as empty, so the header cases have four, and they break one thing at a
    // time: the 1 at 143, the bank code, or the record type at 8. A blank amount is quoted at its
    // full 13 characters, though the row writes three.
    const Caso casos[] = {
        {"vazio", "001", {}, "O retorno está vazio. Não há dados para processar", laInvalido},
        {"largura estranha",
         "001",
         {QString(399, QLatin1Char(' '))},
         "Tamanho de registro inválido: 399",
         laInvalido},
        {"não é retorno de cobrança",
         "001",
         {Linha(400, {{1, "02RETORNO01PAGAMENT"}})},
         "CB030201.RET não é um arquivo de retorno de cobrança com layout CNAB400",
         laCNAB400},
        {"de outro banco",
         "001",
         {cabecalho400("237", {})},
         "Este não é um retorno de cobrança do banco 001 - BANCO DO BRASIL",
         laCNAB400},
        {"data impossível no cabeçalho",
         "453",
         {cabecalho400("453", {{95, "310225"}, {101, "0000042"}}), kTrailer400},
         "Linha 1 do arquivo de retorno: \"310225\" não é uma data válida",
         laCNAB400},
        {"valor em branco",
         "001",
         {cab001, Linha(400, {{1, "1"}, {109, "06150325"}, {153, "   "}}), kTrailer400},
         "Linha 2 do arquivo de retorno: campo Valor do documento (posições 153 a 165): \"             \" "
         "não é um "
         "valor válido",
         laCNAB400},
        {"237 em CNAB 240",
         "237",
         {QString(240, QLatin1Char(' '))},
         "A leitura de arquivo de retorno para o BRADESCO não está está disponível para o layout laCNAB240",
         laInvalido},
        {"237 sem cabeçalho de cobrança",
         "237",
         {Linha(400, {{1, "X"}})},
         "CB030201.RET não é um arquivo de retorno de cobrança",
         laCNAB400},
        {"104 CNAB 240 curto",
         "104",
         {header240_104(), Linha(240, {}), Linha(240, {})},
         "O retorno está vazio. Não há dados para processar",
         laCNAB240},
        {"104 CNAB 240 que não é retorno",
         "104",
         {Linha(240, {{1, "10400000"}, {143, "1"}}), Linha(240, {}), Linha(240, {}), Linha(240, {})},
         "CB030201.RET não é um arquivo de retorno de cobrança com layout CNAB240",
         laCNAB240},
        {"104 CNAB 240 de outro banco",
         "104",
         {Linha(240, {{1, "00100000"}, {143, "2"}}), Linha(240, {}), Linha(240, {}), Linha(240, {})},
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal",
         laCNAB240},
        {"104 CNAB 240 sem header",
         "104",
         {Linha(240, {{1, "10400001"}, {143, "2"}}), Linha(240, {}), Linha(240, {}), Linha(240, {})},
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240",
         laCNAB240},
        {"104 CNAB 240 sem lote de cobrança",
         "104",
         {header240_104(), Linha(240, {{1, "10400011R01"}}), Linha(240, {}), Linha(240, {})},
         "Este não é um lote de retorno de cobrança",
         laCNAB240},
        {"104 CNAB 400 curto",
         "104",
         {cabecalho400("104", {}), kTrailer400},
         "O retorno está vazio. Não há dados para processar",
         laCNAB400},
        {"341 sem data da ocorrência",
         "341",
         {cabecalho400("341", {{95, "150325"}, {109, "00042"}}), Linha(400, {{1, "1"}}), kTrailer400},
         "Linha 2 do arquivo de retorno: campo Data da ocorrência (posições 111 a 116): \"      \" não é uma "
         "data "
         "válida",
         laCNAB400},
        {"275 com outra largura",
         "275",
         {QString(240, QLatin1Char(' '))},
         "Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes",
         laInvalido},
        {"033 sem cabeçalho de cobrança",
         "033",
         {Linha(400, {{1, "02REMESSA01COBRANCA"}})},
         "CB030201.RET não é um arquivo de retorno de cobrança",
         laCNAB400},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The holder starts with a title and a layout no reading sets, so what a refusal leaves shows.
        TRLBArquivoCobranca a = Arquivo(laInvalido, {Titulo(c.banco)});
        // Messages are compared whole, so a change of wording, position or spacing in a reader
        // shows up here. The file name quoted in some of them has to come from the holder.
        EXPECT_EQ(Erro([&] { BancoLegado::PorCodigo(QString::fromLatin1(c.banco)).LerRetorno(a, c.linhas); }),
                  QString::fromUtf8(c.mensagem));
        EXPECT_EQ(a.Layout, c.layout);
        // The title put in beforehand must be gone even when the refusal came before a layout was
        // stored, so the list is emptied ahead of those checks.
        EXPECT_EQ(a.Titulos.Count(), 0);
    }

    // Bank 399 reads no return and leaves the holder as it was.
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {Titulo("399")});
    // The header belongs to 001, yet the message speaks of the missing reader and not of a wrong
    // bank: the lines are not looked at.
    EXPECT_EQ(Erro([&] { BancoLegado::PorCodigo(QStringLiteral("399")).LerRetorno(a, {cab001}); }),
              QStringLiteral("Processamento de arquivo retorno não está disponível para o banco 399 - HSBC"));
    EXPECT_EQ(a.Titulos.Count(), 1);
    EXPECT_EQ(a.Layout, laCNAB400);

    // Bank 341's reader called by its name checks the header before the width.
    TRLBArquivoCobranca b;
    QStringList curta = {Linha(399, {{1, "02RETORNO01COBRANCA"}})};
    // The arguments point to the holder and the lines, so both must outlive the call.
    ArgumentosOperacao args{.arquivo = &b, .linhas = &curta};
    EXPECT_EQ(Erro([&] {
                  ChamarOperacao(QStringLiteral("TRLBanco341"), QStringLiteral("LerRetornoCNAB400"), args);
              }),
              QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = 399 bytes"));
    // The width was refused before a layout was stored, so the holder keeps the one it started
    // with.
    EXPECT_EQ(b.Layout, laInvalido);
}

TEST(LegadoRetorno, Cnab240ReconhecidoSemLeituraEArquivoSoComCabecalho)
{
    // These four codes recognise a 240-wide return without reading titles from it: Ler expects
    // success, the layout is stored and the list stays empty. 237 and 275 refuse that width, and
    // 104 reads it.
    for (const char* banco : {"001", "453", "409", "341"}) {
        SCOPED_TRACE(banco);
        TRLBArquivoCobranca a = Ler(banco, {QString(240, QLatin1Char('0'))});
        EXPECT_EQ(a.Layout, laCNAB240);
        EXPECT_EQ(a.Titulos.Count(), 0);
    }
    // Header and trailer alone make a valid return with no titles for 001, and the header's number
    // is still taken. The reader for 104 refuses the same two lines as empty.
    const TRLBArquivoCobranca a =
        Ler("001", {cabecalho400("001", {{95, "150325"}, {101, "0000042"}}), kTrailer400});
    EXPECT_EQ(a.Titulos.Count(), 0);
    EXPECT_EQ(a.NumeroArquivo, 42);
}

} // namespace
} // namespace boleto::legado
