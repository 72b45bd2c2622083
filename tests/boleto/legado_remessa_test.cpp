#include "support/legado_teste.h"

#include <gtest/gtest.h>

// The remittances of the older family: every record of every bank and layout against the line its
// position table gives, the counts, and the refusals.
namespace boleto::legado {
namespace {

using namespace teste;

QString zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

const QString kCedente = QStringLiteral("FARMACIA SAO JOAO LTDA");
const QString kSacado = QStringLiteral("JOSE DA SILVA");
const QString kEndereco = QStringLiteral("RUA DAS FLORES 100 APTO 2");

struct Golden
{
    const char* nome;
    QString linha;
};

// The same record with another sequence number at its end.
QString ComSequencia(QString linha, const char* sequencia)
{
    return linha.replace(linha.size() - 6, 6, QString::fromLatin1(sequencia));
}

void ConferirRemessa(const QStringList& linhas, const std::vector<Golden>& esperadas)
{
    ASSERT_EQ(linhas.size(), qsizetype(esperadas.size()));
    for (std::size_t i = 0; i < esperadas.size(); ++i)
        ConferirLinha(linhas.at(qsizetype(i)), esperadas[i].linha, esperadas[i].nome);
}

TEST(LegadoRemessa, Cnab400DosBancos001E453)
{
    for (const char* banco : {"001", "453"}) {
        const QString nome =
            QByteArray(banco) == "001" ? QStringLiteral("BANCO DO BRASIL") : QStringLiteral("BANCO RURAL");
        TRLBArquivoCobranca a = Arquivo(laCNAB400, {Titulo(banco)});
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

TEST(LegadoRemessa, Cnab240DoBanco001)
{
    TRLBTitulo t = Titulo("001");
    t.Cedente.CodigoCedente = QStringLiteral("123456789012345678");
    t.Cedente.ContaBancaria.Convenio = QStringLiteral("1234567");
    t.DataMoraJuros = QDate(2025, 3, 11);
    t.ValorDesconto = Decimal(1);
    t.DataDesconto = QDate(2025, 3, 1);
    t.DataProtesto = QDate(2025, 3, 20);
    TRLBArquivoCobranca a = Arquivo(laCNAB240, {t});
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
    t.ValorDocumentoNivaro = QStringLiteral("15075");
    t.ValorMoraJuros = Decimal::deCentavos(150);
    TRLBArquivoCobranca a = Arquivo(laCNAB240, {t});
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
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {t, t});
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
    t.ValorMulta = Decimal(2);
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {t});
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
    a.TipoArquivo = 2;
    const QString conta = QStringLiteral("0123450000000678901") + QStringLiteral("9");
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

    a.Layout = laCNAB400;
    a.TipoArquivo = 0;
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
    for (const char* banco : {"275", "356"}) {
        TRLBTitulo t = Titulo(banco);
        t.Carteira = QStringLiteral("5");
        t.DataProtesto = QDate(2025, 3, 15);
        TRLBTitulo segundo = t;
        segundo.ValorDocumento = Decimal::deCentavos(250);
        TRLBArquivoCobranca a = Arquivo(laCNAB400, {t, segundo});
        const bool b356 = QByteArray(banco) == "356";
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
        detalhe2.replace(126, 13, QStringLiteral("0000000000250"));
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
    segundo.ValorMulta = Decimal();
    TRLBArquivoCobranca a = Arquivo(laCNAB400, {t, segundo});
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
    detalhe2.replace(77, 5, QStringLiteral("00000"));
    detalhe2.replace(126, 13, QStringLiteral("0000000000250"));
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

} // namespace
} // namespace boleto::legado
