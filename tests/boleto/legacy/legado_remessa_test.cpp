/*
 * Generates remittance files through the older bank classes and compares them, position by
 * position, with the expected records. Most tests build a title with Titulo, adjust it, wrap it
 * with Arquivo and get the lines from Remessa; whole records go through ConferirRemessa, single
 * fields are cut out by their columns. The refusal tests call GerarRemessa directly, because they
 * also look at what remains in a list that already held a line. Columns are written 1-based as in
 * the banks' tables, while list indexes and QString offsets start at 0, so a changed position has
 * to be converted with care.
 */
#include "legacy/legado_teste.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// The remittances of the older family: every record of every bank and layout against the line its
// position table gives, the counts, and the refusals.
namespace boleto::legado {
namespace {

using namespace teste;

// Long runs of zeros are written as a count, so that a width such as zeros(286) can be checked
// against the columns it covers: 109 to 394 is 286 positions.
QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

// These texts must agree with the assignor, the payer and the address of the titles the fixture
// builds. Changing the fixture alone would break the expected lines of all the banks that print
// them.
const QString kCedente = QStringLiteral("FARMACIA SAO JOAO LTDA");
const QString kSacado = QStringLiteral("JOSE DA SILVA");
const QString kEndereco = QStringLiteral("RUA DAS FLORES 100 APTO 2");

// One expected record. The name is passed on with the comparison, so a failure tells which record
// of the file differs.
struct Golden
{
    const char* nome;
    QString linha;
};

// The same record with another sequence number at its end.
QString ComSequencia(QString linha, const char* sequencia)
{
    // The line comes in by value, so the caller's expected record stays as it was and can serve
    // for the next title. The text must have six characters and the line at least six, or the
    // width changes: a 400-position record ending in 000002 becomes the same record ending in
    // 000003.
    return linha.replace(linha.size() - 6, 6, QString::fromLatin1(sequencia));
}

void ConferirRemessa(const QStringList& linhas, const std::vector<Golden>& esperadas)
{
    // The count is checked first because the loop indexes the lines by the expected records. A
    // failed ASSERT leaves only this function, not the test that called it, so a test that checks
    // two files still goes on to the second. The size of the vector is cast because Qt counts with
    // a signed type.
    ASSERT_EQ(linhas.size(), qsizetype(esperadas.size()));
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        ConferirLinha(linhas.at(qsizetype(i)), esperadas[i].linha, esperadas[i].nome);
}

TEST(LegadoRemessa, Cnab400DosBancos001E453)
{
    for (const char* banco : {"001", "453"}) {
        // The code is wrapped in a QByteArray to compare characters; two const char pointers
        // compared with == would compare addresses.
        const QString nome =
            QByteArray(banco) == "001" ? QStringLiteral("BANCO DO BRASIL") : QStringLiteral("BANCO RURAL");
        TRLBArquivoCobranca a = Arquivo(laCNAB400, {Titulo(banco)});
        // Linha takes pairs of starting column and text, and columns that are not named are
        // expected blank. One text may run over several fields: 1801DOC1 from column 107 is wallet
        // 18, command 01 and document DOC1. Amounts are in cents without a separator, so 150,75 is
        // 0000000015075. The payer's document at 219 is the type 01 followed by the 11-digit CPF
        // filled to 14 with zeros.
        ConferirRemessa(Remessa(banco, a), {{"Header", Linha(400, {{1, "01REMESSA01COBRANCA"},
                                                                   {27, "12345345"},
                                                                   {47, kCedente},
                                                                   {77, banco},
                                                                   {80, nome},
                                                                   {95, "030225"},
                                                                   {101, "0000007"},
                                                                   {395, "000001"}})},
                                            {"Detalhe", Linha(400, {{1, "10212345678000195"},
                                                                    {18, "12345345"},
                                                                    {38, "5"},
                                                                    {63, "1230000000000000"},
                                                                    {83, "AI 019"},
                                                                    {89, "0000000000000"},
                                                                    {107, "1801DOC1"},
                                                                    {121, "100325"},
                                                                    {127, "0000000015075"},
                                                                    {140, banco},
                                                                    {143, "0000001A01022500000000000000050"},
                                                                    {174, "000000"},
                                                                    {180, "0000000000000"},
                                                                    {193, "0000000000012"},
                                                                    {206, "0000000000300"},
                                                                    {219, "0100012345678909"},
                                                                    {235, kSacado},
                                                                    {275, kEndereco},
                                                                    {327, "80100000CURITIBA"},
                                                                    {350, "PR"},
                                                                    {395, "000002"}})},
                                            {"Trailer", Linha(400, {{1, "9"}, {395, "000003"}})}});
    }
}

// The fixed fields of each older bank's records as their tables give them (1-based, inclusive; an
// empty text is blanks over the field, "0" zeros over it), on a remittance of one title.
TEST(LegadoRemessa, CamposFixosComoAsTabelasDeCadaBanco)
{
    // The line is a 0-based index into the generated list, while both columns are 1-based and
    // inclusive. Mixing the two conventions would shift the check by one record or one position.
    struct Campo
    {
        int linha, inicio, fim;
        const char* texto;
    };
    struct Caso
    {
        const char* banco;
        TLayoutArquivo layout;
        std::vector<Campo> campos;
        void (*preparar)(TRLBTitulo&) = nullptr; // what the bank needs of the title besides the defaults
    };
    const Caso casos[] = {
        {"001",
         laCNAB400,
         {
             {0, 1, 11, "01REMESSA01"}, {0, 12, 19, "COBRANCA"}, {0, 20, 26, ""},       {0, 108, 394, ""},
             {0, 395, 400, "000001"},   {1, 1, 1, "1"},          {1, 79, 82, ""},       {1, 83, 85, "AI "},
             {1, 86, 88, "019"},        {1, 89, 89, "0"},        {1, 90, 94, "00000"},  {1, 95, 95, "0"},
             {1, 96, 101, "000000"},    {1, 102, 106, ""},       {1, 143, 146, "0000"}, {1, 147, 147, "0"},
             {1, 157, 158, "00"},       {1, 159, 160, "00"},     {1, 272, 274, ""},     {1, 312, 326, ""},
             {1, 352, 391, ""},         {1, 392, 394, ""},       {2, 1, 1, "9"},        {2, 2, 394, ""},
         }},
        {"453",
         laCNAB240,
         {
             {0, 1, 1, "0"},
             {0, 2, 2, "9"},
             {0, 3, 9, "REMESSA"},
             {0, 10, 11, "01"},
             {0, 12, 26, "COBRANCA"},
             {0, 41, 46, ""},
             {0, 77, 79, "453"},
             {0, 80, 84, "RURAL"},
             {0, 85, 109, ""},
             {0, 110, 115, "CD0V01"},
             {0, 116, 394, ""},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 2, 17, ""},
             {1, 34, 35, "00"},
             {1, 36, 36, "2"},
             {1, 38, 62, ""},
             {1, 71, 80, "0000000000"},
             {1, 81, 82, ""},
             {1, 83, 84, "00"},
             {1, 85, 98, "00000000000000"},
             {1, 99, 107, ""},
             {1, 108, 108, "1"},
             {1, 109, 110, "01"},
             {1, 140, 146, "0000000"},
             {1, 148, 149, "01"},
             {1, 150, 150, "A"},
             {1, 157, 160, "0000"},
             {1, 174, 179, "000000"},
             {1, 180, 192, "0000000000000"},
             {1, 193, 205, "0000000000000"},
             {1, 206, 218, "0000000000000"},
             {1, 352, 352, "1"},
             {1, 353, 394, ""},
         },
         [](TRLBTitulo& t) {
             // This bank's own layout reads the Nivaro fields of the title. The sacador's document
             // has 14 digits, the protest days 5 are written as 05, and the document value arrives
             // as a text already in cents, 15075, separate from ValorDocumento.
             t.NivaroSacador = QStringLiteral("98765432000110");
             t.NivaroDiasProtesto = QStringLiteral("5");
             t.Carteira = QStringLiteral("1");
             t.ValorDocumentoNivaro = QStringLiteral("15075");
         }},
        {"001",
         laCNAB240,
         {
             {0, 1, 3, "001"},       {0, 4, 7, "0000"},    {0, 8, 8, "0"},
             {0, 9, 17, ""},         {0, 51, 52, ""},      {0, 103, 132, "BANCO DO BRASIL"},
             {0, 133, 142, ""},      {0, 143, 143, "1"},   {0, 164, 166, "030"},
             {0, 167, 171, "00000"}, {0, 172, 240, ""},    {1, 1, 3, "001"},
             {1, 4, 7, "0001"},      {1, 8, 8, "1"},       {1, 9, 9, "R"},
             {1, 10, 11, "01"},      {1, 12, 13, "00"},    {1, 14, 16, "020"},
             {1, 52, 53, ""},        {1, 144, 183, ""},    {1, 200, 207, "00000000"},
             {1, 208, 240, ""},      {2, 1, 3, "001"},     {2, 4, 7, "0001"},
             {2, 8, 8, "3"},         {2, 14, 14, "P"},     {2, 55, 57, ""},
             {2, 58, 58, "4"},       {2, 59, 59, "1"},     {2, 60, 60, "2"},
             {2, 101, 105, "00000"}, {2, 228, 229, "09"},  {2, 230, 239, "0000000000"},
             {3, 1, 3, "001"},       {3, 4, 7, "0001"},    {3, 8, 8, "3"},
             {3, 14, 14, "Q"},       {3, 154, 154, "0"},   {3, 155, 169, "000000000000000"},
             {3, 170, 209, ""},      {3, 210, 212, "000"}, {3, 213, 240, ""},
             {4, 1, 3, "001"},       {4, 4, 7, "0001"},    {4, 8, 8, "5"},
             {4, 9, 17, ""},         {4, 24, 115, "0"},    {4, 116, 123, ""},
             {4, 124, 240, ""},      {5, 1, 3, "001"},     {5, 4, 7, "9999"},
             {5, 8, 8, "9"},         {5, 9, 17, ""},       {5, 30, 240, ""},
         },
         [](TRLBTitulo& t) {
             // Both values need an exact width: 18 positions for the assignor's code and 7 for the
             // convênio. The writer refuses other widths instead of padding them, so without these
             // two lines no file would come out to be checked.
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
         }},
        {"409",
         laCNAB400,
         {
             {0, 1, 11, "01REMESSA01"},
             {0, 12, 19, "COBRANCA"},
             {0, 20, 26, ""},
             {0, 38, 46, "000000000"},
             {0, 80, 87, "UNIBANCO"},
             {0, 88, 94, ""},
             {0, 101, 105, "01600"},
             {0, 106, 108, "BPI"},
             {0, 109, 394, "0"},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 29, 37, "000000000"},
             {1, 104, 107, "R$14"},
             {1, 143, 143, "0"},
             {1, 144, 147, "0000"},
             {1, 157, 158, "01"},
             {1, 159, 160, "00"},
             {1, 265, 274, "0000000000"},
             {1, 352, 381, ""},
             {1, 382, 391, "0000000000"},
             {1, 392, 393, "00"},
             {1, 394, 394, "0"},
             {2, 1, 1, "9"},
             {2, 2, 391, "0"},
         },
         [](TRLBTitulo& t) {
             // The account block of the header, columns 27 to 37, reads 12350678901 for this
             // title: agency 123, its digit 5, account 067890 and its digit 1. That leaves three
             // positions to the agency, so the four-digit default is replaced.
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
             t.Carteira = QStringLiteral("1");
         }},
        {"237",
         laCNAB400,
         {
             {0, 1, 11, "01REMESSA01"},
             {0, 12, 26, "COBRANCA"},
             {0, 101, 108, ""},
             {0, 109, 110, "MX"},
             {0, 118, 394, ""},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 2, 20, "0000000000000000000"},
             {1, 21, 21, "0"},
             {1, 38, 62, ""},
             {1, 63, 65, "000"},
             {1, 83, 92, "0000000000"},
             {1, 93, 94, "2N"},
             {1, 95, 105, ""},
             {1, 106, 106, "2"},
             {1, 107, 108, ""},
             {1, 109, 110, "01"},
             {1, 140, 142, "000"},
             {1, 143, 147, "00000"},
             {1, 148, 149, "01"},
             {1, 150, 150, "N"},
             {1, 157, 158, "00"},
             {1, 159, 160, "00"},
             {1, 174, 179, "000000"},
             {1, 180, 192, "0000000000000"},
             {1, 193, 205, "0000000000000"},
             {1, 206, 218, "0000000000000"},
             {1, 315, 326, ""},
         },
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("9");
             t.NossoNumero = QStringLiteral("1");
         }},
        {"104",
         laCNAB240,
         {
             {0, 1, 3, "104"},       {0, 4, 7, "0000"},     {0, 8, 8, "0"},
             {0, 9, 17, ""},         {0, 49, 52, ""},       {0, 103, 132, "CAIXA ECONOMICA FEDERAL"},
             {0, 133, 142, ""},      {0, 143, 143, "1"},    {0, 164, 166, "030"},
             {0, 167, 171, "00000"}, {0, 172, 191, ""},     {0, 212, 240, ""},
             {1, 1, 3, "104"},       {1, 4, 7, "0001"},     {1, 8, 8, "1"},
             {1, 9, 9, "R"},         {1, 10, 11, "01"},     {1, 12, 13, "00"},
             {1, 14, 16, "020"},     {1, 17, 17, ""},       {1, 50, 53, ""},
             {1, 200, 207, ""},      {1, 208, 240, ""},     {2, 1, 3, "104"},
             {2, 4, 7, "0001"},      {2, 8, 8, "3"},        {2, 14, 14, "P"},
             {2, 15, 15, ""},        {2, 38, 46, ""},       {2, 58, 58, "1"},
             {2, 59, 59, "1"},       {2, 60, 60, "1"},      {2, 74, 77, ""},
             {2, 228, 229, "09"},    {2, 230, 239, ""},     {2, 240, 240, ""},
             {3, 1, 3, "104"},       {3, 4, 7, "0001"},     {3, 8, 8, "3"},
             {3, 14, 14, "Q"},       {3, 15, 15, ""},       {3, 154, 154, "0"},
             {3, 210, 212, ""},      {3, 213, 232, ""},     {3, 233, 240, ""},
             {4, 1, 3, "104"},       {4, 4, 7, "0001"},     {4, 8, 8, "5"},
             {4, 9, 17, ""},         {4, 24, 29, "000000"}, {4, 30, 46, "00000000000000000"},
             {4, 47, 69, ""},        {4, 70, 75, "000000"}, {4, 76, 92, "00000000000000000"},
             {4, 93, 123, ""},       {4, 124, 240, ""},     {5, 1, 3, "104"},
             {5, 4, 7, "9999"},      {5, 8, 8, "9"},        {5, 9, 17, ""},
             {5, 18, 23, "000001"},  {5, 30, 35, ""},       {5, 36, 240, ""},
         }},
        {"104",
         laCNAB400,
         {
             {0, 1, 11, "01REMESSA01"},
             {0, 12, 26, "COBRANCA"},
             {0, 43, 46, ""},
             {0, 80, 94, "C ECON FEDERAL"},
             {0, 101, 389, ""},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 34, 35, ""},
             {1, 36, 37, "00"},
             {1, 74, 76, ""},
             {1, 109, 110, "01"},
             {1, 143, 147, "00000"},
             {1, 148, 149, "09"},
             {1, 150, 150, "N"},
             {1, 157, 160, ""},
             {1, 161, 173, "0000000000000"},
             {1, 174, 179, "000000"},
             {1, 180, 192, "0000000000000"},
             {1, 193, 205, "0000000000000"},
             {1, 206, 218, "0000000000000"},
             {1, 352, 357, "000000"},
             {1, 358, 367, "0000000000"},
             {1, 368, 389, ""},
             {1, 390, 391, "00"},
             {1, 392, 393, "00"},
             {1, 394, 394, "1"},
             {2, 1, 1, "9"},
             {2, 2, 394, ""},
         }},
        {"341",
         laCNAB400,
         {
             {0, 1, 11, "01REMESSA01"},
             {0, 12, 26, "COBRANCA"},
             {0, 31, 32, "00"},
             {0, 39, 46, ""},
             {0, 101, 394, ""},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 22, 23, "00"},
             {1, 30, 37, ""},
             {1, 71, 83, "0000000000000"},
             {1, 87, 107, ""},
             {1, 108, 108, "I"},
             {1, 143, 147, "00000"},
             {1, 157, 158, "00"},
             {1, 159, 160, "00"},
             {1, 265, 274, ""},
             {1, 352, 385, ""},
             {1, 386, 391, "000000"},
             {1, 392, 393, "00"},
             {1, 394, 394, ""},
             {2, 1, 1, "9"},
             {2, 2, 394, ""},
         },
         [](TRLBTitulo& t) {
             // Wallet and number fill the columns around the fixed zeros at 71 to 83: the eight
             // digits end at 70 and the wallet stands at 84 to 86, right before the blanks that
             // start at 87.
             t.Carteira = QStringLiteral("109");
             t.NossoNumero = QStringLiteral("12345678");
         }},
        {"275",
         laCNAB400,
         {
             {0, 1, 1, "0"},
             {0, 2, 26, "1REMESSA01COBRANCA"},
             {0, 27, 27, "0"},
             {0, 32, 32, "0"},
             {0, 40, 46, ""},
             {0, 101, 108, "01600BPI"},
             {0, 109, 394, ""},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 18, 18, "0"},
             {1, 23, 23, "0"},
             {1, 31, 37, ""},
             {1, 63, 64, "00"},
             {1, 72, 75, "0000"},
             {1, 76, 88, "0000000000000"},
             {1, 89, 95, ""},
             {1, 96, 104, "000000000"},
             {1, 143, 147, "00000"},
             {1, 159, 160, ""},
             {1, 161, 161, "0"},
             {1, 352, 391, ""},
             {1, 392, 392, "0"},
             {1, 393, 394, "07"},
             {2, 1, 1, "9"},
         },
         [](TRLBTitulo& t) { t.Carteira = QStringLiteral("5"); }},
        {"356",
         laCNAB400,
         {
             {0, 1, 1, "0"},
             {0, 2, 26, "1REMESSA01COBRANCA"},
             {0, 27, 27, "0"},
             {0, 32, 32, "0"},
             {0, 40, 46, ""},
             {0, 101, 108, "01600BPI"},
             {0, 109, 394, ""},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 18, 18, "0"},
             {1, 23, 23, "0"},
             {1, 31, 37, ""},
             {1, 63, 64, "00"},
             {1, 72, 75, "0000"},
             {1, 76, 88, "0000000000000"},
             {1, 89, 95, ""},
             {1, 96, 104, "000000000"},
             {1, 143, 147, "00000"},
             {1, 159, 160, ""},
             {1, 161, 161, "0"},
             {1, 352, 391, ""},
             {1, 392, 392, "0"},
             {1, 393, 394, "07"},
             {2, 1, 1, "9"},
         },
         [](TRLBTitulo& t) { t.Carteira = QStringLiteral("5"); }},
        {"033",
         laCNAB400,
         {
             {0, 1, 1, "0"},
             {0, 2, 26, "1REMESSA01COBRANCA"},
             {0, 101, 116, "0000000000000000"},
             {0, 117, 391, ""},
             {0, 392, 394, "000"},
             {0, 395, 400, "000001"},
             {1, 1, 1, "1"},
             {1, 63, 63, "0"},
             {1, 71, 77, "000000 "},
             {1, 83, 84, "00"},
             {1, 98, 101, ""},
             {1, 102, 107, ""},
             {1, 143, 147, "00000"},
             {1, 159, 160, "00"},
             {1, 352, 381, ""},
             {1, 382, 382, ""},
             {1, 383, 383, "I"},
             {1, 384, 385, "00"},
             {1, 386, 391, ""},
             {1, 392, 393, "00"},
             {1, 394, 394, ""},
             {2, 1, 1, "9"},
         },
         [](TRLBTitulo& t) { t.Carteira = QStringLiteral("5"); }},
    };
    for (const Caso& c : casos) {
        // The code alone would not identify the case, because banks 001 and 104 appear once for
        // each layout.
        SCOPED_TRACE(std::string(c.banco) + (c.layout == laCNAB240 ? " 240" : " 400"));
        TRLBTitulo t = Titulo(c.banco);
        if (c.preparar)
            c.preparar(t);
        // The title is changed before the file is built from it; in the other order the outcome
        // would depend on whether the list keeps its own copy.
        TRLBArquivoCobranca a = Arquivo(c.layout, {t});
        const QStringList l = Remessa(c.banco, a);
        for (const Campo& f : c.campos) {
            SCOPED_TRACE(std::to_string(f.linha) + ": " + std::to_string(f.inicio) + "-" +
                         std::to_string(f.fim));
            // Guards the index used below. If a record is missing, the test stops here with the
            // field in the trace instead of reading past the end of the list.
            ASSERT_LT(f.linha, l.size());
            // Both ends count, so 395 to 400 is 6 positions, not 5.
            const int largura = f.fim - f.inicio + 1;
            const QString texto = QString::fromUtf8(f.texto);
            // The table shortens its texts. A "0" over a wider field stands for zeros over the
            // whole of it, as in columns 109 to 394 of one header; other texts are filled with
            // blanks on the right, so COBRANCA over columns 12 to 26 expects seven blanks after
            // it, and an empty text expects nothing but blanks. A text longer than its field is
            // not cut and makes the comparison fail.
            const QString esperado = texto == QLatin1String("0") && largura > 1
                                         ? zeros(largura)
                                         : texto.leftJustified(largura, QLatin1Char(' '));
            // Takes one off the column because mid counts from 0. If the line is too short, mid
            // returns fewer characters and the comparison fails.
            EXPECT_EQ(l[f.linha].mid(f.inicio - 1, largura), esperado);
        }
    }
}

TEST(LegadoRemessa, Cnab240DoBanco001)
{
    TRLBTitulo t = Titulo("001");
    t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
    t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
    // The title gets all the optional dates here so that the coded blocks of segment P come out
    // filled: interest with code 1 and its date, discount with code 1 and its date, and protest
    // with code 1 and days.
    t.DataMoraJuros = QDate(2025, 3, 11);
    t.ValorDesconto = Decimal(1);
    t.DataDesconto = QDate(2025, 3, 1);
    // The file carries days, not this date: 20 March is 10 days after the due date of 10 March,
    // and the expected block from column 221 starts with 1 and 10.
    t.DataProtesto = QDate(2025, 3, 20);
    TRLBArquivoCobranca a = Arquivo(laCNAB240, {t});
    // The registration number has 14 digits in the file header and 15 in the batch header, so the
    // fields after it sit one column further right: account at 53 and 54, name at 73 and 74. The
    // batch trailer counts the records of its batch, 4 with both headers of thought reduced to one
    // batch header, P, Q and itself; the file trailer adds the file header and its own record,
    // which makes 6.
    ConferirRemessa(
        Remessa("001", a),
        {{"Header de arquivo", Linha(240, {{1, "00100000"},
                                           {18, "212345678000195123456789012345678"},
                                           {53, "0123450000000678901"},
                                           {73, kCedente},
                                           {103, "BANCO DO BRASIL"},
                                           {143, "103022025143015000007030"},
                                           {167, "00000"}})},
         {"Header de lote", Linha(240, {{1, "00100011R0100020"},
                                        {18, "2012345678000195123456789012345678"},
                                        {54, "0123450000000678901"},
                                        {74, kCedente},
                                        {104, "MORA DIARIA 0,50"},
                                        {184, "000000070302202500000000"}})},
         {"Segmento P", Linha(240, {{1, "0010001300001P 010123450000000678901512345670000000123"},
                                    {58, "41222SN1"},
                                    {78, "1003202500000000001507500000"},
                                    {107, "02A010220251110320250000000000000501"},
                                    {143, "01032025000000000000100000000000000012000000000000300SN1"},
                                    {221, "1102000090000000000"}})},
         {"Segmento Q", Linha(240, {{1, "0010001300002Q 011000012345678909"},
                                    {34, kSacado},
                                    {74, kEndereco},
                                    {114, "CENTRO"},
                                    {129, "80100000CURITIBA"},
                                    {152, "PR0000000000000000"},
                                    {210, "000"}})},
         {"Trailer de lote", Linha(240, {{1, "00100015"}, {18, "000004" + zeros(92)}})},
         {"Trailer de arquivo", Linha(240, {{1, "00199999"}, {18, "000001000006"}})}});
}

TEST(LegadoRemessa, LayoutProprioDoBanco453)
{
    TRLBTitulo t = Titulo("453");
    t.NivaroSacador = QStringLiteral("98765432000110");
    t.NivaroDiasProtesto = QStringLiteral("5");
    t.Carteira = QStringLiteral("1");
    // Written zero-filled over columns 127 to 139 of the detail, where the common layout would
    // print the title's ordinary value.
    t.ValorDocumentoNivaro = QStringLiteral("15075");
    // Interest is the odd field of this layout: it is a decimal text with a comma, not cents. 1,50
    // loses its last zero and is filled to 13 positions, giving 00000000001,5.
    t.ValorMoraJuros = Decimal::deCentavos(150);
    TRLBArquivoCobranca a = Arquivo(laCNAB240, {t});
    // Although the file asks for CNAB 240, the records expected here have 400 positions. The
    // number at column 63 is 0000123 followed by the digit 5, then zeros up to 80. The address at
    // 275 holds the street alone, without the number and complement that the other layouts of this
    // test file print there.
    ConferirRemessa(Remessa("453", a), {{"Header", Linha(400, {{1, "09REMESSA01COBRANCA"},
                                                               {27, "98765432000110"},
                                                               {47, kCedente},
                                                               {77, "453RURAL"},
                                                               {110, "CD0V01"},
                                                               {395, "000001"}})},
                                        {"Detalhe", Linha(400, {{1, "1"},
                                                                {18, "9876543200011005002"},
                                                                {63, "00001235" + zeros(10)},
                                                                {83, zeros(16)},
                                                                {108, "101SN1"},
                                                                {121, "1003250000000015075" + zeros(7)},
                                                                {148, "01A0102250000"},
                                                                {161, "00000000001,5" + zeros(6 + 39)},
                                                                {219, "0100012345678909"},
                                                                {235, kSacado},
                                                                {275, "RUA DAS FLORES"},
                                                                {315, "CENTRO"},
                                                                {327, "80100000CURITIBA"},
                                                                {350, "PR1"},
                                                                {395, "000002"}})},
                                        {"Trailer", Linha(400, {{1, "9"}, {395, "000003"}})}});
}

TEST(LegadoRemessa, Cnab400DoBanco409)
{
    TRLBTitulo t = Titulo("409");
    t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
    t.Carteira = QStringLiteral("1");
    // Twice the same title, so that the two detail records may differ in nothing but their
    // sequence number.
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {t, t});
    // Columns 74 to 103 hold 30 characters of instructions, and the expected text is the end of
    // the title's instructions: it begins in the middle of a word, at EBER. The texts after column
    // 127 are split by field, one literal each, and the compiler joins them. Columns 382 to 394
    // are 13 zeros covering three fields, with the sequence number following directly.
    const QString detalhe = Linha(400, {{1, "10212345678000195123567890010000000000"},
                                        {38, "SN1"},
                                        {63, "12300000000EBER APOS 30 DIAS  MULTA DE 2%R$14101DOC1"},
                                        {121, "100325"},
                                        {127, "0000000015075"
                                              "409"
                                              "0"
                                              "0000"
                                              "01"
                                              "A"
                                              "010225"
                                              "01"
                                              "00"},
                                        {161, "0000000000050000000"},
                                        {180, "0000000000000"},
                                        {193, "0000000000012"},
                                        {206, "0000000000300"},
                                        {219, "0100012345678909"},
                                        {235, kSacado},
                                        {265, "0000000000" + kEndereco},
                                        {315, "CENTRO"},
                                        {327, "80100000CURITIBA"},
                                        {350, "PR"},
                                        {382, zeros(13) + "000002"}});
    // The trailer is 1 + 390 + 3 + 6 = 400 positions: the 9, zeros, the file number 007 and the
    // sequence 000004. With two titles the records run from 1 for the header through 2 and 3 to 4
    // for the trailer.
    ConferirRemessa(Remessa("409", a),
                    {{"Header", Linha(400, {{1, "01REMESSA01COBRANCA"},
                                            {27, "12350678901000000000"},
                                            {47, kCedente},
                                            {77, "409UNIBANCO"},
                                            {95, "03022501600BPI" + zeros(286) + "000001"}})},
                     {"Detalhe 1", detalhe},
                     {"Detalhe 2", ComSequencia(detalhe, "000003")},
                     {"Trailer", Linha(400, {{1, "9" + zeros(390) + "007000004"}})}});
}

TEST(LegadoRemessa, Cnab400DoBanco237)
{
    TRLBTitulo t = Titulo("237");
    t.Carteira = QStringLiteral("9");
    t.NossoNumero = QStringLiteral("1");
    // A fine turns on the block at columns 66 to 70: 2 for a percentage and 0200 for 2,00. Without
    // one the five positions are zeros, which a case of the last test checks.
    t.ValorMulta = Decimal(2);
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {t});
    // The fields from 180 to 218 are fixed zeros in this layout, so the tax of 0,12 and the rebate
    // of 3,00 that other banks print from the same fixture do not appear. Street, district and
    // city share one field of 40 positions, columns 275 to 314, and the text is cut there, at
    // CURITIB. The number is written in 11 positions at 71 and its digit, 1 for wallet 9, follows
    // at 82.
    ConferirRemessa(Remessa("237", a),
                    {{"Header", Linha(400, {{1, "01REMESSA01COBRANCA"},
                                            {27, "00000000000000001234"},
                                            {47, kCedente},
                                            {77, "237BRADESCO"},
                                            {95, "030225"},
                                            {109, "MX0000007"},
                                            {395, "000001"}})},
                     {"Detalhe", Linha(400, {{1, "1" + zeros(20) + "0090123400678901"},
                                             {63, "000"
                                                  "2"
                                                  "0200"
                                                  "00000000001"
                                                  "1" +
                                                      zeros(10) + "2N"},
                                             {106, "2"},
                                             {109, "01SN1"},
                                             {121, "100325"
                                                   "0000000015075"
                                                   "000"
                                                   "00000"
                                                   "01"
                                                   "N"
                                                   "010225"},
                                             {157, "00000000000000050000000" + zeros(39)},
                                             {219, "0100012345678909"},
                                             {235, kSacado},
                                             {275, "RUA DAS FLORES 100 APTO 2 CENTRO CURITIB"},
                                             {327, "80100000"},
                                             {335, "NAO RECEBER APOS 30 DIAS  MULTA DE 2%"},
                                             {395, "000002"}})},
                     {"Trailer", Linha(400, {{1, "9"}, {395, "000003"}})}});
}

TEST(LegadoRemessa, Cnab240ECnab400DoBanco104)
{
    TRLBTitulo t = Titulo("104");
    TRLBArquivoCobranca a = Arquivo(laCNAB240, {t});
    // Type 2 makes the file header carry REMESSA-TESTE at column 192. With other content in this
    // field a case of the last test expects blanks over 192 to 211.
    a.TipoArquivo = 2;
    // Agency with digit and account with digit take 19 positions; the final 9 is the separate
    // digit that this bank's records have after them. The block of 20 is used in both headers and
    // in segment P.
    const QString conta = QStringLiteral("0123450000000678901") + QStringLiteral("9");
    // Interest has no date in this title, so its code 1 is followed by eight zeros and then the
    // value 50. The missing discount is code 0 with date and value in zeros. The missing protest
    // is written as code 3 with 00 days, followed by 2 and 000 for the write-off. Seu número
    // appears twice in segment P: filled with zeros to 11 positions at 63, and as plain text at
    // 196.
    ConferirRemessa(
        Remessa("104", a),
        {{"Header de arquivo", Linha(240, {{1, "10400000"},
                                           {18, "2123456780001950000000000000345"},
                                           {53, conta},
                                           {73, kCedente},
                                           {103, "CAIXA ECONOMICA FEDERAL"},
                                           {143, "103022025143015000007030"},
                                           {167, "00000"},
                                           {192, "REMESSA-TESTE"}})},
         {"Header de lote", Linha(240, {{1, "10400011R0100020"},
                                        {18, "20123456780001950000000000000345"},
                                        {54, conta},
                                        {74, kCedente},
                                        {184, "0000000703022025"}})},
         {"Segmento P", Linha(240, {{1, "1040001300001P 01" + conta},
                                    {47, "00000000123"
                                         "111"
                                         "22"
                                         "00000000SN1"},
                                    {78, "10032025"
                                         "000000000015075"
                                         "00000"},
                                    {107, "02"
                                          "A"
                                          "01022025"
                                          "1"
                                          "00000000"
                                          "000000000000050"},
                                    {142, "0"
                                          "00000000"
                                          "000000000000000"
                                          "000000000000012"
                                          "000000000000300"
                                          "SN1"},
                                    {221, "3002000"},
                                    {228, "09"}})},
         {"Segmento Q", Linha(240, {{1, "1040001300002Q 011000012345678909"},
                                    {34, kSacado},
                                    {74, kEndereco},
                                    {114, "CENTRO"},
                                    {129, "80100000CURITIBA"},
                                    {152, "PR0000000000000000"}})},
         {"Trailer de lote", Linha(240, {{1, "10400015"}, {18, "000004" + zeros(23)}, {70, zeros(23)}})},
         {"Trailer de arquivo", Linha(240, {{1, "10499999"}, {18, "000001000006"}})}});

    // The same file object is used again for the other layout. The type goes back to 0 along with
    // it, so the second half does not depend on the test mark set for the first.
    a.Layout = laCNAB400;
    a.TipoArquivo = 0;
    // The file number takes five positions here, 390 to 394, directly before the sequence, so the
    // header ends in 00007 and 000001. At column 77 the detail keeps the first 30 characters of
    // the instructions and cuts at MULT; wallet, command and number follow without a gap. The
    // number at 63 is 0000000123 with its digit 6: 3 × 2 + 2 × 3 + 1 × 4 = 16 leaves 5, and 11 - 5
    // = 6.
    ConferirRemessa(Remessa("104", a), {{"Header", Linha(400, {{1, "01REMESSA01COBRANCA"},
                                                               {27, "1234000000678901"},
                                                               {47, kCedente},
                                                               {77, "104C ECON FEDERAL"},
                                                               {95, "030225"},
                                                               {390, "00007000001"}})},
                                        {"Detalhe", Linha(400, {{1, "102123456780001951234000000678901"},
                                                                {36, "00SN1"},
                                                                {63, "00000001236"},
                                                                {77, "NAO RECEBER APOS 30 DIAS  MULT1801SN1"},
                                                                {121, "1003250000000015075104000000"},
                                                                {148, "09N010225"},
                                                                {161, zeros(58) + "0100012345678909"},
                                                                {235, kSacado},
                                                                {275, kEndereco},
                                                                {315, "CENTRO"},
                                                                {327, "80100000CURITIBA"},
                                                                {350, "PR" + zeros(16)},
                                                                {390, "00001000002"}})},
                                        {"Trailer", Linha(400, {{1, "9"}, {395, "000003"}})}});
}

TEST(LegadoRemessa, Cnab400DoBanco341)
{
    TRLBTitulo t = Titulo("341");
    t.Carteira = QStringLiteral("109");
    t.NossoNumero = QStringLiteral("12345678");
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {t});
    // The account block 123400678901 is agency 1234, two zeros, account 67890 and its digit 1, the
    // same in header and detail. The eight-digit number is printed without its check digit,
    // directly followed by 13 zeros and wallet 109. From 161 on the amounts lie side by side:
    // interest 50, discount date and discount in zeros, tax 12 and rebate 300, each amount in 13
    // positions.
    ConferirRemessa(
        Remessa("341", a),
        {{"Header", Linha(400, {{1, "01REMESSA01COBRANCA"},
                                {27, "123400678901"},
                                {47, kCedente},
                                {77, "341BANCO ITAU S.A."},
                                {95, "030225"},
                                {395, "000001"}})},
         {"Detalhe", Linha(400, {{1, "10212345678000195123400678901"},
                                 {38, "SN1"},
                                 {63, "12345678" + zeros(13) + "109"},
                                 {108, "I01DOC1"},
                                 {121, "100325"
                                       "0000000015075"
                                       "341"
                                       "00000"
                                       "01"
                                       "A"
                                       "010225"
                                       "0000"},
                                 {161, "0000000000050000000" + zeros(13) + "00000000000120000000000300"},
                                 {219, "0100012345678909"},
                                 {235, kSacado},
                                 {275, kEndereco},
                                 {315, "CENTRO"},
                                 {327, "80100000CURITIBA"},
                                 {350, "PR"},
                                 {386, "00000000"},
                                 {395, "000002"}})},
         {"Trailer", Linha(400, {{1, "9"}, {395, "000003"}})}});
}

// Two titles of R$ 150,75 and R$ 2,50: the trailers carry the count and the sum.
TEST(LegadoRemessa, Cnab400DosBancos275E356)
{
    // The two banks share one record table. The expected lines are built once in the loop, and
    // b356 marks the few places where they differ.
    for (const char* banco : {"275", "356"}) {
        TRLBTitulo t = Titulo(banco);
        t.Carteira = QStringLiteral("5");
        // Five days after the due date. Columns 157 and 158 then hold the figure 5 and a blank,
        // not 05, and the two columns after it are blank too.
        t.DataProtesto = QDate(2025, 3, 15);
        TRLBTitulo segundo = t;
        // A second value that differs from the first, so that a trailer which repeated one title's
        // value or doubled it would be noticed.
        segundo.ValorDocumento = Decimal::deCentavos(250);
        TRLBArquivoCobranca a = Arquivo(laCNAB400, {t, segundo});
        const bool b356 = QByteArray(banco) == "356";
        // Bank 356 has a 20 before the wallet and fills Seu número with zeros to ten positions;
        // bank 275 leaves blanks in both places. A title without discount date gets 999999 at
        // column 174 instead of zeros. The CPF is split around three zeros: 12345678909 becomes
        // 123456789, 000 and 09, unlike the other layouts, which put the zeros in front of the
        // whole number.
        const QString detalhe =
            Linha(400, {{1, "102123456780001950123400067890"},
                        {38, "SN1"},
                        {63, "000000123" + zeros(17)},
                        {96, zeros(9) + (b356 ? " 20" : "   ") + "501"},
                        {111, b356 ? QStringLiteral("0000000SN1") : QStringLiteral("SN1")},
                        {121, "1003250000000015075" + QString::fromLatin1(banco) +
                                  "0000001A0102255   0000000000050999999" + zeros(13) +
                                  "000000000001200000000003000112345678900009"},
                        {235, kSacado},
                        {275, kEndereco},
                        {315, "CENTRO"},
                        {327, "80100000CURITIBA"},
                        {350, "PR"},
                        {392, "007000002"}});
        QString detalhe2 = ComSequencia(detalhe, "000003");
        // Offset 126 is column 127, the start of the 13 positions of the document value. The
        // replacement has the same length, so the columns after it stay in place.
        detalhe2.replace(126, 13, QStringLiteral("0000000000250"));
        // The trailer holds the number of titles, 000002, and the sum in cents: 15075 + 250 =
        // 15325. Its own sequence at the end is 000004, because header and trailer are numbered
        // too. The bank's name in the header takes 15 positions, so the longer name of bank 356
        // ends after ABN.
        ConferirRemessa(Remessa(banco, a),
                        {{"Header", Linha(400, {{1, "01REMESSA01COBRANCA"},
                                                {27, "0123400067890"},
                                                {47, kCedente},
                                                {77, banco},
                                                {80, b356 ? "BANCO REAL ABN " : "BANCO REAL S.A."},
                                                {95, "03022501600BPI"},
                                                {395, "000001"}})},
                         {"Detalhe 1", detalhe},
                         {"Detalhe 2", detalhe2},
                         {"Trailer", Linha(400, {{1, "90000020000000015325"}, {395, "000004"}})}});
    }
}

TEST(LegadoRemessa, Cnab400DoBanco033)
{
    TRLBTitulo t = Titulo("033");
    t.Carteira = QStringLiteral("5");
    t.DataProtesto = QDate(2025, 3, 15);
    t.ValorMulta = Decimal(2);
    TRLBTitulo segundo = t;
    segundo.ValorDocumento = Decimal::deCentavos(250);
    // The second title has no fine, so one file covers both forms of the block at columns 78 to
    // 82.
    segundo.ValorMulta = Decimal();
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {t, segundo});
    // The block from column 63 reads 0000123 with its digit 6, six zeros, a blank, then 4 and 0200
    // for a fine of 2,00. The 4 belongs to the fine and goes away with it. The first record also
    // carries two eight-digit numbers after the agency, 00000345 for the assignor and 00067890 for
    // the account.
    const QString detalhe = Linha(400, {{1, "1021234567800019512340000034500067890"},
                                        {38, "SN1"},
                                        {63, "00001236000000 40200000"},
                                        {108, "5010000000SN1"},
                                        {121, "100325"
                                              "0000000015075"
                                              "033"
                                              "00000"
                                              "01"
                                              "A"
                                              "010225"
                                              "5 "
                                              "00"
                                              "0000000000050"
                                              "999999" +
                                                  zeros(13) + "000000000001200000000003000112345678900009"},
                                        {235, kSacado},
                                        {275, kEndereco},
                                        {315, "CENTRO"},
                                        {327, "80100000CURITIBA"},
                                        {350, "PR"},
                                        {383, "I00"},
                                        {392, "00"},
                                        {395, "000002"}});
    QString detalhe2 = ComSequencia(detalhe, "000003");
    // Clears the fine's code together with its value, columns 78 to 82, which is offset 77 with
    // length 5. Replacing the value alone would leave the 4 in place.
    detalhe2.replace(77, 5, QStringLiteral("00000"));
    detalhe2.replace(126, 13, QStringLiteral("0000000000250"));
    // This trailer counts records, not titles: 000004 stands for header, two details and the
    // trailer itself, where banks 275 and 356 write 000002 for the same pair of titles. The sum
    // 15325 follows, and 374 zeros lead up to the sequence.
    ConferirRemessa(Remessa("033", a),
                    {{"Header", Linha(400, {{1, "01REMESSA01COBRANCA"},
                                            {27, "12340000034500067890"},
                                            {47, kCedente},
                                            {77, "033SANTANDER"},
                                            {95, "030225" + zeros(16)},
                                            {392, "000000001"}})},
                     {"Detalhe 1", detalhe},
                     {"Detalhe 2", detalhe2},
                     {"Trailer", Linha(400, {{1, "9000004" + QStringLiteral("0000000015325") + zeros(374) +
                                                     "000004"}})}});
}

// Refusals of a remittance: what the message says and which lines stay in the list (those written
// before the failure, never one of another width).
TEST(LegadoRemessa, RecusasNomeiamBancoECampoESoDeixamLinhasInteiras)
{
    struct Caso
    {
        const char* nome;
        const char* banco;
        TLayoutArquivo layout;
        // Takes the whole file and not one title, because some cases add a second title or empty
        // the list.
        void (*preparar)(TRLBArquivoCobranca&);
        const char* mensagem;
        // Zero means that the refusal came before the first record, and also that the line put in
        // beforehand is gone. A positive count tells how far the writer got: 1 is the CNAB 400
        // header, 2 is either header and first detail or the two headers of CNAB 240.
        int linhasDeixadas;
    };
    const Caso casos[] = {
        {"título de outro banco no CNAB 400", "001", laCNAB400,
         [](TRLBArquivoCobranca& a) {
             // The first title is good and only the added one belongs to another bank. In CNAB 400
             // the mismatch is found when its turn comes, so the header and the first detail are
             // already in the list.
             TRLBTitulo t = Titulo("237");
             AdicionarCopiaTitulo(a.Titulos, t);
         },
         "Titulo não pertence ao banco 001 - BANCO DO BRASIL", 2},
        {"título de outro banco no CNAB 240", "001", laCNAB240,
         [](TRLBArquivoCobranca& a) {
             // The first title must be acceptable, or its code or convênio could be refused in
             // place of the foreign title. Although the bad title is the second, no line is left:
             // in this layout the banks of the titles are checked before anything is written.
             // Number 55 shows that the message names the right title.
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
             TRLBTitulo outro = Titulo("104");
             outro.NossoNumero = QStringLiteral("55");
             AdicionarCopiaTitulo(a.Titulos, outro);
         },
         "O título (Nosso Número: 55) não pertence ao banco 001 (BANCO DO BRASIL)", 0},
        {"código do cedente de 17 posições", "001", laCNAB240,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Cedente.CodigoCedente = QStringLiteral("12345678901234567");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
         },
         "Banco 001 - BANCO DO BRASIL, arquivo, Header de arquivo, campo Código do cedente: "
         "\"12345678901234567\" tem "
         "17 posições; o registro pede exatamente 18",
         0},
        {"convênio de 6 posições", "001", laCNAB240,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             // The convênio is first needed in segment P, so both headers are already written when
             // the width of 6 is refused.
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("123456");
         },
         "Banco 001 - BANCO DO BRASIL, título (Nosso Número: 123), Segmento P, campo Convênio: \"123456\" "
         "tem 6 "
         "posições; o registro pede exatamente 7",
         2},
        {"código do cedente com caractere fora do código de página", "001", laCNAB240,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             // Seventeen figures and one symbol make 18 characters, so the width check is met and
             // the refusal comes from the symbol alone, which the file's code page does not have.
             t.Cedente.CodigoCedente = QStringLiteral("12345678901234567☃");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
         },
         "Banco 001 - BANCO DO BRASIL, arquivo, Header de arquivo, campo Código do cedente: "
         "\"12345678901234567☃\" tem caracteres que o arquivo não comporta",
         0},
        {"protesto de 100 dias no CNAB 240", "001", laCNAB240,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
             // One hundred days is the first count that does not fit in two digits. The value is
             // refused and not cut, since 00 or 10 would be read as another term.
             t.DataProtesto = t.DataVencimento.addDays(100);
         },
         "Banco 001 - BANCO DO BRASIL, título (Nosso Número: 123): o valor \"100\" não cabe no campo "
         "numérico Dias "
         "de protesto (Segmento P, posições 222 a 223, 2 dígitos).",
         2},
        {"comando sem código no CNAB 240", "104", laCNAB240,
         [](TRLBArquivoCobranca& a) { TituloDaLista(a.Titulos, 0).TipoOcorrencia = toRemessaDebitarEmConta; },
         "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SN1", 2},
        {"sem títulos", "104", laCNAB240, [](TRLBArquivoCobranca& a) { a.Titulos.Clear(); },
         "Não há títulos para gerar remessa", 0},
        {"sem títulos no CNAB 400", "237", laCNAB400, [](TRLBArquivoCobranca& a) { a.Titulos.Clear(); },
         "Não há títulos para gerar remessa", 0},
        {"valor de mais de 13 dígitos", "409", laCNAB400,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
             // Ten trillion cents has 14 digits, one more than the field. The largest value that
             // fits is 9999999999999.
             t.ValorDocumento = Decimal::deCentavos(10000000000000LL);
         },
         "Banco 409 - UNIBANCO, título (Nosso Número: 123): o valor \"10000000000000\" não cabe no campo "
         "numérico "
         "Valor do documento (Detalhe, posições 127 a 139, 13 dígitos).",
         1},
        {"valor negativo", "341", laCNAB400,
         [](TRLBArquivoCobranca& a) {
             // Minus one real. The records have no place for a sign, so a negative amount is
             // refused before it is turned into digits.
             TituloDaLista(a.Titulos, 0).ValorAbatimento = Decimal::deCentavos(-100);
         },
         "Banco 341 - Banco Itaú S.A., título (Nosso Número: 123), Detalhe, campo Abatimento: o valor -1,00 "
         "é "
         "negativo",
         1},
        {"nosso número maior que o campo", "104", laCNAB400,
         [](TRLBArquivoCobranca& a) {
             // Eleven digits for a field of ten. The message gives the columns from 63 to 72,
             // which leave 73 to the check digit.
             TituloDaLista(a.Titulos, 0).NossoNumero = QStringLiteral("12345678901");
         },
         "Banco 104 - Caixa Econ. Federal, título (Nosso Número: 12345678901): o valor \"12345678901\" não "
         "cabe no "
         "campo numérico Nosso número (Detalhe, posições 63 a 72, 10 dígitos).",
         1},
        {"carteira de 3 posições no layout rural", "453", laCNAB240,
         [](TRLBArquivoCobranca& a) { TituloDaLista(a.Titulos, 0).Carteira = QStringLiteral("123"); },
         "Banco 453 - BANCO RURAL, título (Nosso Número: 123), Detalhe rural, campo Carteira: \"003\" tem 3 "
         "posições; o registro pede exatamente 2",
         1},
        {"juros de 14 posições no layout rural", "453", laCNAB240,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Carteira = QStringLiteral("1");
             // Millionths give the exact value 123456789012,345. As a text with its comma it has
             // 16 characters against the 13 of the field. The wallet is set to 1 first, because
             // the default might otherwise be what the refusal is about.
             t.ValorMoraJuros = Decimal::deMilionesimos(123456789012345000LL);
         },
         "Banco 453 - BANCO RURAL, título (Nosso Número: 123), Detalhe rural, campo Juros de mora: "
         "\"123456789012,345\" tem 16 posições; o registro pede exatamente 13",
         1},
        {"título do primeiro de outro banco no layout rural", "453", laCNAB240,
         [](TRLBArquivoCobranca& a) {
             // Changes the bank on the title after it is in the list, so the file holds a single
             // title and that title is foreign.
             TituloDaLista(a.Titulos, 0).Cedente.ContaBancaria.Banco.SetCodigo("001");
         },
         "O título (Nosso Número: 123) não pertence ao banco 453 (BANCO RURAL)", 0},
        {"multa de mais de 4 dígitos", "033", laCNAB400,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Carteira = QStringLiteral("5");
             // With two implied decimals 100 becomes 10000, five digits for four positions; 99,99
             // is the largest fine that fits.
             t.ValorMulta = Decimal(100);
         },
         "Banco 033 - SANTANDER, título (Nosso Número: 123): o valor \"10000\" não cabe no campo numérico "
         "Multa "
         "(Detalhe, posições 79 a 82, 4 dígitos).",
         1},
        {"protesto de 100 dias", "275", laCNAB400,
         [](TRLBArquivoCobranca& a) {
             TRLBTitulo& t = TituloDaLista(a.Titulos, 0);
             t.Carteira = QStringLiteral("5");
             // The same term that bank 001 refuses, but with another message: this layout names
             // the days after the due date and not a numeric value with its columns.
             t.DataProtesto = t.DataVencimento.addDays(100);
         },
         "Banco 275 - Banco Real S.A., título (Nosso Número: 123), Detalhe, campo Dias de protesto: o "
         "protesto 100 "
         "dias após o vencimento não cabe em 2 posições",
         1},
        {"comando que o banco não tem", "356", laCNAB400,
         [](TRLBArquivoCobranca& a) { TituloDaLista(a.Titulos, 0).TipoOcorrencia = toRemessaDispensarJuros; },
         "Ocorrência de remessa inválida ou não disponível para o banco 356 - Banco Real ABN AMRO", 1},
        {"comando que o banco 341 não tem", "341", laCNAB400,
         [](TRLBArquivoCobranca& a) {
             // Each bank has its own set of commands. Bank 341 refuses this one, yet accepts
             // toRemessaDispensarJuros as 47 in the last test, and bank 356 refuses that one.
             TituloDaLista(a.Titulos, 0).TipoOcorrencia = toRemessaConcederDesconto;
         },
         "Ocorrência inválida em remessa - Nosso número: 123 / Seu número: SN1", 1},
        {"CNAB 240 do banco 237", "237", laCNAB240, [](TRLBArquivoCobranca&) {},
         "A geração de arquivo de remessa para o BRADESCO não está está disponível para o layout laCNAB240",
         -1},
        {"layout inválido no banco 237", "237", laInvalido, [](TRLBArquivoCobranca&) {},
         "Layout de arquivo inválido. Diferente de laCNAB400", -1},
        {"remessa do banco 399", "399", laCNAB400, [](TRLBArquivoCobranca&) {},
         "Geração de arquivo remessa não está disponível para o banco 399 - HSBC", -1},
        {"CNAB 240 do banco 275", "275", laCNAB240, [](TRLBArquivoCobranca&) {},
         "CNAB400 é o único layout de cobrança disponível para o banco 275 - Banco Real S.A.", 0},
        {"CNAB 240 do banco 033", "033", laCNAB240, [](TRLBArquivoCobranca&) {},
         "CNAB400 é o único layout de cobrança disponível para o banco 033 - SANTANDER", 0},
    };
    for (const Caso& c : casos) {
        TRLBArquivoCobranca a = Arquivo(c.layout, {Titulo(c.banco)});
        c.preparar(a);
        // A line from before the call shows whether a refusal emptied the list or left it alone;
        // with an empty list both would look the same.
        QStringList linhas = {QStringLiteral("linha de antes")};
        EXPECT_EQ(Erro([&] { BancoLegado::PorCodigo(QString::fromLatin1(c.banco)).GerarRemessa(a, linhas); }),
                  QString::fromUtf8(c.mensagem))
            << c.nome;
        // -1: the refusal leaves the list as it was.
        if (c.linhasDeixadas < 0) {
            // Compares the content and not just the count, so a list emptied and filled with one
            // other line would not pass.
            EXPECT_EQ(linhas, QStringList{QStringLiteral("linha de antes")}) << c.nome;
            continue;
        }
        EXPECT_EQ(linhas.size(), c.linhasDeixadas) << c.nome;
        // The width depends on the bank as well as on the layout, because bank 453 writes 400
        // positions for CNAB 240. The conjunction is evaluated before the conditional operator, so
        // 240 is chosen only when both parts hold. With no lines left the loop checks nothing, and
        // the count above is what tests the case.
        const int largura = c.layout == laCNAB240 && QByteArray(c.banco) != "453" ? 240 : 400;
        for (const QString& l : linhas)
            EXPECT_EQ(l.size(), largura) << c.nome;
    }
}

TEST(LegadoRemessa, LayoutQueOBancoNaoEscreveDevolveFalsoSemTocarNaLista)
{
    struct Caso
    {
        const char* banco;
        TLayoutArquivo layout;
    };
    // These pairs are the quiet counterpart of the refusals above: the caller gets false and no
    // message. The same layout can fall on either side, as CNAB 240 returns false for banks 409
    // and 341 but raises an error for 237, 275 and 033.
    for (const Caso& c : {Caso{"001", laInvalido}, Caso{"453", laInvalido}, Caso{"409", laCNAB240},
                          Caso{"104", laInvalido}, Caso{"341", laCNAB240}}) {
        TRLBArquivoCobranca a = Arquivo(c.layout, {Titulo(c.banco)});
        QStringList linhas = {QStringLiteral("linha de antes")};
        EXPECT_FALSE(BancoLegado::PorCodigo(QString::fromLatin1(c.banco)).GerarRemessa(a, linhas)) << c.banco;
        EXPECT_EQ(linhas, QStringList{QStringLiteral("linha de antes")}) << c.banco;
    }
    // Bank 341's writer, called by its name, writes the CNAB 400 file whatever the layout says.
    TRLBArquivoCobranca a = Arquivo(laCNAB240, {Titulo("341")});
    QStringList linhas;
    // File and list are passed by address, so both have to outlive the call, and the generated
    // lines end up in the local list.
    ArgumentosOperacao args{.arquivo = &a, .linhas = &linhas};
    // The operation returns a variant. std::get throws if it holds something other than a bool, so
    // a changed result type fails the test and is not taken for success.
    EXPECT_TRUE(std::get<bool>(
        ChamarOperacao(QStringLiteral("TRLBanco341"), QStringLiteral("GerarRemessaCNAB400"), args)));
    // Header, one detail and trailer, as for a file that asked for CNAB 400 with a single title.
    EXPECT_EQ(linhas.size(), 3);
}

// Counts, codes and the small rules the layouts give, one field each.
TEST(LegadoRemessa, ContagensCodigosEDatasDosCampos)
{
    struct Caso
    {
        const char* nome;
        const char* banco;
        TLayoutArquivo layout;
        int titulos;
        // Gets one title, which is then added as many times as titulos says, so the records of a
        // case differ only in their numbering.
        void (*preparar)(TRLBTitulo&);
        int linha; // from the end when negative
        int inicio;
        int fim;
        const char* valor;
    };
    const Caso casos[] = {
        {"001: trailer de lote de três títulos", "001", laCNAB240, 3,
         [](TRLBTitulo& t) {
             // The batch has its header, two segments for each of the three titles and its
             // trailer: 1 + 6 + 1 = 8. The same two assignments return in the other cases of bank
             // 001, because its CNAB 240 file is refused without them.
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
         },
         -2, 18, 23, "000008"},
        {"001: trailer de arquivo de três títulos", "001", laCNAB240, 3,
         [](TRLBTitulo& t) {
             // The file trailer counts the eight records of the batch plus the file header and
             // itself, which gives 10.
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
         },
         -1, 24, 29, "000010"},
        {"001: sem juros, código 3 e zeros mesmo com data", "001", laCNAB240, 1,
         [](TRLBTitulo& t) {
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
             t.ValorMoraJuros = Decimal();
             // The date is set on purpose although there is no interest. The expected block is the
             // code 3, eight zeros and fifteen zeros, so the date must be dropped along with the
             // value.
             t.DataMoraJuros = QDate(2025, 3, 11);
         },
         2, 118, 141, "300000000000000000000000"},
        {"001: desconto sem data", "001", laCNAB240, 1,
         [](TRLBTitulo& t) {
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
             // A discount of 5,00 without a date keeps code 1: eight zeros stand for the date and
             // 000000000000500 for the value.
             t.ValorDesconto = Decimal(5);
         },
         2, 142, 165, "100000000000000000000500"},
        {"001: protesto antes do vencimento", "001", laCNAB240, 1,
         [](TRLBTitulo& t) {
             t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
             t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
             // Nine days before the due date, which cannot be written as a term, so the block
             // starts with 3 and 00 as if there were no protest.
             t.DataProtesto = QDate(2025, 3, 1);
             // The write-off is also a number of days: from 10 March to 9 April is 30, written as
             // code 1 and 030. Together with the protest the seven positions read 3001030.
             t.DataBaixa = QDate(2025, 4, 9);
         },
         2, 221, 227, "3001030"},
        {"104: quatro títulos no CNAB 400", "104", laCNAB400, 3, [](TRLBTitulo&) {}, -2, 395, 400, "000004"},
        {"104: trailer do CNAB 400", "104", laCNAB400, 3, [](TRLBTitulo&) {}, -1, 395, 400, "000005"},
        {"104: sem juros no segmento P", "104", laCNAB240, 1,
         [](TRLBTitulo& t) { t.ValorMoraJuros = Decimal(); }, 2, 118, 141, "400000000000000000000000"},
        {"104: estado de uma letra", "104", laCNAB240, 1,
         [](TRLBTitulo& t) { t.Sacado.Endereco.Estado = "P"; }, 3, 152, 153, " P"},
        {"104: arquivo que não é de teste", "104", laCNAB240, 1, [](TRLBTitulo&) {}, 0, 192, 211, ""},
        {"409: abatimento cancelado sem código", "409", laCNAB400, 1,
         [](TRLBTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
             // This bank writes 00 for a command it has no code for, and the file still comes out,
             // whereas banks 104, 341 and 356 refuse such a command.
             t.TipoOcorrencia = toRemessaCancelarAbatimento;
         },
         1, 109, 110, "00"},
        {"409: sem instruções", "409", laCNAB400, 1,
         [](TRLBTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
             // With no instructions the 30 positions must be blank; the expected empty text is
             // compared over the full width.
             t.Instrucoes.clear();
         },
         1, 74, 103, ""},
        {"409: sem vencimento, zeros", "409", laCNAB400, 1,
         [](TRLBTitulo& t) {
             t.Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("123");
             // An invalid QDate has no day to print, so the six positions are filled with zeros
             // and not with blanks.
             t.DataVencimento = QDate();
         },
         1, 121, 126, "000000"},
        {"104: protesto e baixa sem vencimento", "104", laCNAB240, 1,
         [](TRLBTitulo& t) {
             // Both terms are counted from the due date. Without it there is nothing to count
             // from, so the dates set below have no effect and the block is the same 3002000 as
             // for a title without protest or write-off.
             t.DataVencimento = QDate();
             t.DataProtesto = QDate(2025, 4, 1);
             t.DataBaixa = QDate(2025, 5, 1);
         },
         2, 221, 227, "3002000"},
        {"237: sem multa", "237", laCNAB400, 1, [](TRLBTitulo&) {}, 1, 66, 70, "00000"},
        {"237: dígito P", "237", laCNAB400, 1,
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("9");
             // Number 2 in wallet 9 is the case where the remainder is 1, so a letter has to pass
             // into the detail record at column 82.
             t.NossoNumero = QStringLiteral("2");
         },
         1, 82, 82, "P"},
        {"341: juros dispensados", "341", laCNAB400, 1,
         [](TRLBTitulo& t) { t.TipoOcorrencia = toRemessaDispensarJuros; }, 1, 109, 110, "47"},
        {"341: sem data de desconto", "341", laCNAB400, 1, [](TRLBTitulo&) {}, 1, 174, 179, "000000"},
        {"275: sem protesto", "275", laCNAB400, 1, [](TRLBTitulo&) {}, 1, 157, 158, "00"},
        {"275: protesto dez dias depois", "275", laCNAB400, 1,
         [](TRLBTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(10); }, 1, 157, 158, "10"},
        {"275: protesto três dias depois", "275", laCNAB400, 1,
         [](TRLBTitulo& t) { t.DataProtesto = t.DataVencimento.addDays(3); }, 1, 157, 158, "00"},
        {"033: sem multa", "033", laCNAB400, 1, [](TRLBTitulo&) {}, 1, 78, 82, "00000"},
        {"356: pessoa jurídica no documento do sacado", "356", laCNAB400, 1,
         [](TRLBTitulo& t) {
             t.Sacado.TipoInscricao = tiPessoaJuridica;
             // A CNPJ fills the 14 positions by itself. It follows the type 02 unchanged, without
             // the three zeros that this bank puts inside a CPF.
             t.Sacado.NumeroCPFCGC = QStringLiteral("98765432000110");
         },
         1, 219, 234, "0298765432000110"},
        {"453: sem juros no layout rural", "453", laCNAB240, 1,
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("1");
             // Zero interest is written as 13 zeros, with no comma.
             t.ValorMoraJuros = Decimal();
         },
         1, 161, 173, "0000000000000"},
        {"453: juros inteiros no layout rural", "453", laCNAB240, 1,
         [](TRLBTitulo& t) {
             t.Carteira = QStringLiteral("1");
             // A whole value has no decimals to show, so 2,00 is written as the figure 2 with
             // zeros in front and no comma, not as 200 cents.
             t.ValorMoraJuros = Decimal(2);
         },
         1, 161, 173, "0000000000002"},
    };
    for (const Caso& c : casos) {
        TRLBTitulo t = Titulo(c.banco);
        // Banks 275, 356 and 033 write a wallet of one digit.
        if (QByteArray("275 356 033").contains(c.banco))
            t.Carteira = QStringLiteral("5");
        // Comes after the wallet is set, so that a case can still choose another one.
        c.preparar(t);
        // The file starts with no titles and receives the copies one by one, which lets one title
        // serve for cases with one or three.
        TRLBArquivoCobranca a = Arquivo(c.layout, {});
        for (int i = 0; i < c.titulos; ++i)
            AdicionarCopiaTitulo(a.Titulos, t);
        SCOPED_TRACE(c.nome);
        const QStringList linhas = Remessa(c.banco, a);
        // An empty list would make the index below negative or out of range, so the test stops
        // here.
        ASSERT_FALSE(linhas.isEmpty());
        // Negative numbers count back from the end, where the trailers stand whatever the number
        // of titles. Three titles in CNAB 400 give five lines, so -2 is index 3, the last detail,
        // with sequence 000004, and -1 is index 4, the trailer, with 000005.
        const qsizetype indice = c.linha < 0 ? linhas.size() + c.linha : c.linha;
        // Passes a single field with its 0-based line and 1-based inclusive columns, the same
        // convention as in the table of fixed fields.
        ConferirCampos(linhas, {{int(indice), c.inicio, c.fim, QString::fromUtf8(c.valor)}});
    }
}

} // namespace
} // namespace boleto::legado
