/*
 * Reads made-up CNAB 240 and CNAB 400 returns of many banks and checks what reaches the titles,
 * the beneficiary and the component, or how the file is refused. Records built with Linha go
 * through lerRetorno, which encodes them and calls the component; a few cases call a bank's reader
 * directly. A file needs its closing record, because the last line is taken for the trailer. What
 * steers a reading, such as LeCedenteRetorno, the agreement or the beneficiary's code, is set on
 * the component before the file is read.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// Joins the records with CRLF, the last one included, and reads them from memory. With utf8 set an
// accented letter takes two bytes instead of one, so byte positions after it move while character
// positions do not. The byte array is a local that outlives the buffer pointing at it, and errors
// go on to the caller.
void lerRetorno(TZEDiBoleto& b, const QStringList& linhas, bool utf8 = false)
{
    const QString texto = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray bytes = utf8 ? texto.toUtf8() : ParaWindows1252(texto);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    b.LerRetorno(&buffer);
}

// The tests expect these very values back: file number 42 from 158, file date 07/03/2025 from 144
// and, when the beneficiary is taken from the file, the name at 73. The bank number must have
// three characters, or "00000" leaves positions 4-8.
QString cabecalho240(const QString& banco, const QString& documento)
{
    return Linha(240, {{1, banco + QStringLiteral("00000")},
                       {18, QStringLiteral("2")},
                       {19, documento},
                       {73, QStringLiteral("FARMACIA ZEFRA")},
                       {144, QStringLiteral("07032025")},
                       {158, QStringLiteral("000042")}});
}

TEST(Retorno240, Banco322LeSegmentosTEU)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    // Segments pair by order: a T opens a title and the U after it fills that title. The lone U at
    // the start carries 999,99, an amount that must not turn up anywhere; the last T has no U and
    // is still a title.
    const QStringList linhas = {
        cabecalho240(QStringLiteral("322"), QStringLiteral("11222333000181")),
        Linha(240, {{1, QStringLiteral("32200011")}}),
        // A segment U before any segment T has no title to fill.
        Linha(240, {{1, QStringLiteral("3220001300001U 06")}, {78, QStringLiteral("000000000099999")}}),
        Linha(240, {{1, QStringLiteral("3220001300002T 02")},
                    {42, QStringLiteral("00000000027")},
                    {58, QStringLiteral("1")},
                    {74, QStringLiteral("31032025000000000250075")},
                    {106, QStringLiteral("SEU1001")},
                    {214, QStringLiteral("00")}}),
        Linha(240, {{1, QStringLiteral("3220001300003U 06")},
                    {78, QStringLiteral("000000000250075")},
                    {138, QStringLiteral("0703202510032025")}}),
        Linha(240, {{1, QStringLiteral("3220001300004T 99")}, {42, QStringLiteral("00000000028")}}),
        Linha(240, {{1, QStringLiteral("32200015")}}), Linha(240, {{1, QStringLiteral("32299999")}})};
    lerRetorno(*b, linhas);
    EXPECT_EQ(b->LayoutRemessa, c240);
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000027"));
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("00000000027"))
        << "a blank document number takes the nosso número";
    // The file has a single "1" at 58; the wallet is filled to two digits.
    EXPECT_EQ(t.Carteira(), QStringLiteral("01"));
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(250075));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    // At 138 the U holds two dates in a row, 07032025 and 10032025; the credit date is the second
    // one, at 146.
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Ocorrencia aceita")});
    // This bank's code 99 is read as a refused entry, although the description of that type bears
    // the number 03. Code 50, which the bank does not know, falls to the type for other
    // occurrences instead of failing.
    EXPECT_EQ(b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado),
              QStringLiteral("03-Entrada Rejeitada"));
    EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipo(50), toRetornoOutrasOcorrencias);

    // The same records, which were just read without trouble, are refused once the beneficiary has
    // another valid document: LeCedenteRetorno is not set, so the header's document is compared
    // with the component's.
    auto outro = NovoBoleto(cobBancoSulcredi);
    outro->Cedente.SetCNPJCPF(QStringLiteral("11444777000161"));
    try {
        lerRetorno(*outro, linhas);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    }
}

// Taking the beneficiary from the file, the component takes its bank from it too, before the file
// is read; a number of no bank stops the reading naming it.
TEST(Retorno240, LeCedenteRetornoTrocaOBancoPeloDoArquivo)
{
    // The bank number opens all six records, so the same file can be made for a bank that exists
    // and for one that does not.
    const auto arquivo = [](const char* banco) {
        const QString n = QString::fromLatin1(banco);
        return QStringList{
            cabecalho240(n, QStringLiteral("11222333000181")),
            Linha(240, {{1, n + QStringLiteral("00011")}}),
            Linha(240, {{1, n + QStringLiteral("0001300001T 02")}, {42, QStringLiteral("00000000027")}}),
            Linha(240, {{1, n + QStringLiteral("0001300002U 02")}}),
            Linha(240, {{1, n + QStringLiteral("00015")}}),
            Linha(240, {{1, n + QStringLiteral("99999")}})};
    };
    // The component starts as bank 089 and the file is of bank 322. The later checks on type,
    // nosso número and name hold if the switch happens before the records are read.
    auto b = NovoBoleto(cobBancoCredisan);
    b->LeCedenteRetorno = true;
    lerRetorno(*b, arquivo("322"));
    EXPECT_EQ(b->Banco.TipoCobranca(), cobBancoSulcredi);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("00000000027"));
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("FARMACIA ZEFRA"));

    // Number 999 matches no bank, so the reading stops while choosing the bank, before a title can
    // be made.
    auto d = NovoBoleto(cobBancoCredisan);
    d->LeCedenteRetorno = true;
    try {
        lerRetorno(*d, arquivo("999"));
        ADD_FAILURE() << "a file of bank 999 read";
    } catch (const EZEDiBoleto& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Erro ao configurar o tipo de cobrança.\nNúmero do Banco inválido: 999"));
    }
    EXPECT_TRUE(d->ListadeBoletos.empty());
}

// A file saved as UTF-8 has a first line of 242 bytes with two accented letters; it is still read
// as CNAB 240 once converted.
TEST(Retorno240, ArquivoEmUtf8ELidoDepoisDeConvertido)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    QString h = cabecalho240(QStringLiteral("322"), QStringLiteral("11222333000181"));
    // Index 72 is position 73. The accented name has fourteen characters like the one it replaces,
    // so the record keeps 240 characters and the fields after it, such as the file number, stay in
    // place.
    h.replace(72, 14, QStringLiteral("FARMÁCIA ZÉFRA"));
    // Header and trailer alone make a complete file: it is read without titles and without an
    // error.
    lerRetorno(*b, {h, Linha(240, {{1, QStringLiteral("32299999")}})}, true);
    EXPECT_EQ(b->LayoutRemessa, c240);
    EXPECT_EQ(b->NumeroArquivo, 42);
}

// A UTF-8 file whose header has no accented letter has them further on: the payer's name of a
// segment T is read in its place, and the tariff and motives after it stay where they are.
TEST(Retorno240, ArquivoEmUtf8ComAcentoSoNoDetalhe)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    // The name has three accented letters, which add three bytes in UTF-8. Taken by bytes, the
    // tariff at 199-213 would start three columns early and lose its last three digits, the 150
    // that matters.
    const QString segmentoT = Linha(240, {{1, QStringLiteral("3220001300001T 06")},
                                          {42, QStringLiteral("00000000027")},
                                          {149, QStringLiteral("JOSÉ DA CONCEIÇÃO")},
                                          {199, QStringLiteral("000000000000150")}});
    lerRetorno(
        *b,
        {cabecalho240(QStringLiteral("322"), QStringLiteral("11222333000181")),
         Linha(240, {{1, QStringLiteral("32200011")}}), segmentoT,
         Linha(240, {{1, QStringLiteral("3220001300002U 06")}, {78, QStringLiteral("000000000250075")}}),
         Linha(240, {{1, QStringLiteral("32200015")}}), Linha(240, {{1, QStringLiteral("32299999")}})},
        true);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    // Fifteen digits in cents: 000000000000150 is 1,50.
    EXPECT_EQ(b->ListadeBoletos[0]->ValorDespesaCobranca, Decimal::deCentavos(150));
    EXPECT_EQ(b->ListadeBoletos[0]->ValorRecebido, Decimal::deCentavos(250075));
}

TEST(Retorno, ArquivosQueNaoSaoRetornoDeCobrancaSaoRecusados)
{
    struct Caso
    {
        QString primeira;
        const char* trecho;
    };
    // A CNAB 240 record without the header's zero at position 8, a remittance header, a width of
    // neither layout, and a good header of another bank. Each file is this one record, so these
    // checks have to come before the one for a missing trailer, or the message would be a
    // different one.
    const Caso casos[] = {
        {Linha(240, {{1, QStringLiteral("3220001")}}), "layout CNAB240 válido"},
        {Linha(400, {{1, QStringLiteral("01REMESSA")}}), "layout CNAB400 válido"},
        {Linha(300, {{1, QStringLiteral("0")}}), "Tamanho da linha inesperado"},
        {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("237")}}),
         "banco diferente do Cedente"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBancoCredisan);
        try {
            lerRetorno(*b, {c.primeira});
            ADD_FAILURE() << c.trecho;
        } catch (const EZEDiBoleto& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.trecho))) << qPrintable(e.Mensagem());
        }
    }
}

TEST(Retorno400, Banco089LeTitulosELiquidacao)
{
    auto b = NovoBoleto(cobBancoCredisan);
    // In the header 0703250000015 is the date 07/03/25 followed by file number 15. In the first
    // detail 0106070325DOC1 at 107 holds 01, the occurrence 06 at 109-110, the date and the
    // document number. The second detail starts with "7" instead of "1" and is a title as well.
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {27, QStringLiteral("01234000123456")},
                                            {47, QStringLiteral("FARMACIA")},
                                            {77, QStringLiteral("089")},
                                            {95, QStringLiteral("0703250000015")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {38, QStringLiteral("SEU1")},
                                            {63, QStringLiteral("00000001234")},
                                            {81, QStringLiteral("07")},
                                            {107, QStringLiteral("0106070325DOC1")},
                                            {147, QStringLiteral("3103250000000250075")},
                                            {176, QStringLiteral("100325")},
                                            {254, QStringLiteral("0000000250075")}}),
                                Linha(400, {{1, QStringLiteral("7")},
                                            {63, QStringLiteral("00000001235")},
                                            {107, QStringLiteral("0103")},
                                            {81, QStringLiteral("44")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    lerRetorno(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 15);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Eleven digits are kept from the file, more than the seven this bank allows for its own
    // titles, so the limit has to be wider while the file is read.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000001234"));
    // The settlement code is the occurrence 06, while the 07 at 81 goes to the motives; the two
    // fields must not be mixed.
    EXPECT_EQ(t.CodigoLiquidacao, QStringLiteral("06"));
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("07")});
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    // The second detail has 0103 at 107, so its occurrence is 03, and it has motive 44 at 81.
    EXPECT_EQ(b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 7) << "the bank's width comes back after the reading";
}

// The readers take the last line for the trailer without reading it. A file cut short, after a
// line or inside one, is refused as incomplete instead of read as whole without its last title;
// blank lines and the end-of-file mark after the trailer are no part of the file.
TEST(Retorno, ArquivoCortadoERecusadoComoIncompleto)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        QStringList linhas;
    };
    // Minimal detail of bank 089. The second title is a copy with another nosso número, written
    // over index 62, which is position 63, with the same eleven characters.
    const QString detalhe089 = Linha(400, {{1, QStringLiteral("1")},
                                           {63, QStringLiteral("00000001234")},
                                           {107, QStringLiteral("0106070325DOC1")},
                                           {254, QStringLiteral("0000000250075")}});
    const Caso casos[] = {
        {cobBancoCredisan,
         {Linha(400, {{1, QStringLiteral("02RETORNO")},
                      {27, QStringLiteral("01234000123456")},
                      {77, QStringLiteral("089")},
                      {95, QStringLiteral("0703250000015")}}),
          detalhe089, QString(detalhe089).replace(62, 11, QStringLiteral("00000001235")),
          Linha(400, {{1, QStringLiteral("9")}})}},
        {cobBancoSulcredi,
         {cabecalho240(QStringLiteral("322"), QStringLiteral("11222333000181")),
          Linha(240, {{1, QStringLiteral("32200011")}}),
          Linha(240, {{1, QStringLiteral("3220001300001T 06")}, {42, QStringLiteral("00000000027")}}),
          Linha(240, {{1, QStringLiteral("3220001300002U 06")}, {78, QStringLiteral("000000000250075")}}),
          Linha(240, {{1, QStringLiteral("3220001300003T 06")}, {42, QStringLiteral("00000000028")}}),
          Linha(240, {{1, QStringLiteral("3220001300004U 06")}, {78, QStringLiteral("000000000100000")}}),
          Linha(240, {{1, QStringLiteral("32200015")}}), Linha(240, {{1, QStringLiteral("32299999")}})}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        auto inteiro = NovoBoleto(c.tipo);
        // The tail is added by hand, since lerRetorno would put one more CRLF after it: a line of
        // two blanks and then the byte 1A, the old end-of-file mark. The whole file must give its
        // two titles first; otherwise the refusals below would prove nothing about the cuts.
        QByteArray bytes =
            ParaWindows1252(c.linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n  \r\n")) +
            QByteArray("\x1A");
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        inteiro->LerRetorno(&buffer);
        EXPECT_EQ(inteiro->ListadeBoletos.size(), 2u);

        // n is the number of lines kept, from all but the trailer down to the header alone: three
        // cuts for the CNAB 400 file and seven for the CNAB 240 one, each made after a line and
        // inside one.
        for (qsizetype n = c.linhas.size() - 1; n >= 1; --n) {
            for (const bool noMeioDaLinha : {false, true}) {
                // mid gives a new list, so shortening its last line leaves the case's own records
                // whole for the next turn.
                QStringList cortado = c.linhas.mid(0, n);
                if (noMeioDaLinha)
                    cortado.last().truncate(100);
                auto b = NovoBoleto(c.tipo);
                try {
                    lerRetorno(*b, cortado);
                    ADD_FAILURE() << "read whole with " << n << " lines";
                } catch (const EZEDiBoleto& e) {
                    // Two messages are accepted because a cut can also leave the file with no line
                    // but a header of 100 characters, where the line size may be what is refused.
                    EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("incompleto")) ||
                                e.Mensagem().contains(QStringLiteral("Tamanho da linha")))
                        << qPrintable(e.Mensagem());
                }
                EXPECT_TRUE(b->ListadeBoletos.empty());
            }
        }
    }
}

TEST(Retorno400, Banco637LeMotivosAtePrimeiroZero)
{
    auto b = NovoBoleto(cobBancoSofisa);
    // At 108 the text 103 is a "1" followed by the occurrence 03. The motives at 378 come in pairs
    // and end at the first 00: AA00BB gives AA alone, and BB after the zeros is not taken.
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {47, QStringLiteral("FARMACIA")},
                                            {77, QStringLiteral("637")},
                                            {95, QStringLiteral("070325")},
                                            {109, QStringLiteral("00009")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {63, QStringLiteral("0000000007")},
                                            {108, QStringLiteral("103")},
                                            {169, QStringLiteral("01234")},
                                            {378, QStringLiteral("AA00BB")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {63, QStringLiteral("0000000008")},
                                            {108, QStringLiteral("103")},
                                            {378, QStringLiteral("ZZ00")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    lerRetorno(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->MotivoRejeicaoComando, QStringList{QStringLiteral("AA")});
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("AA Serviço de cobrança inválido")});
    // ZZ is in no list of this bank, so the title gets a general text instead of the reading
    // failing.
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Código de motivo não reconhecido!")});
    // The agency is the first four digits of 01234 at 169. The account is empty after the reading,
    // so nothing that follows one may count on it for this bank.
    EXPECT_EQ(b->Cedente.Agencia(), QStringLiteral("0123"));
    EXPECT_EQ(b->Cedente.Conta(), QString());
    EXPECT_EQ(b->NumeroArquivo, 9);
}

TEST(Retorno400, Banco310LeTitulosSemOcorrencia)
{
    auto b = NovoBoleto(cobBancoVortx);
    lerRetorno(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("310")}}),
                    Linha(400, {{1, QStringLiteral("1")},
                                {72, QStringLiteral("00000000045")},
                                {109, QStringLiteral("06")},
                                {147, QStringLiteral("310325")}}),
                    Linha(400, {{1, QStringLiteral("9")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    // The 06 at 109 is not taken by this reader: the title stays with the registration type. Its
    // species is DM although the file has none.
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRemessaRegistrar);
    EXPECT_EQ(b->ListadeBoletos[0]->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(b->ListadeBoletos[0]->Vencimento(), QDate(2025, 3, 31));
}

TEST(Retorno400, LeitorComumLeMotivosPorOcorrencia)
{
    auto b = NovoBoleto(cobNenhum);
    b->LeCedenteRetorno = true;
    // Occurrence 19 explains itself with the letter at 295, so the digits at 319 are left out.
    // Other occurrences, such as 06 here, take five pairs from 319-328, and a blank pair counts as
    // 00, which gives the five zeros expected below.
    lerRetorno(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("000")}}),
                    Linha(400, {{1, QStringLiteral("1")},
                                {109, QStringLiteral("19")},
                                {295, QStringLiteral("A")},
                                {319, QStringLiteral("0102030405")}}),
                    Linha(400, {{1, QStringLiteral("1")}, {109, QStringLiteral("06")}}),
                    Linha(400, {{1, QStringLiteral("9")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("A - Aceito")});
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando, QStringList(5, QStringLiteral("00")));
}

// Banks 637 and 643 collect in several products; a file without the complementary code keeps the
// account's bank when the number matches it and is refused otherwise, never read as another one.
TEST(Retorno400, Bancos637E643SemCodigoComplementar)
{
    // The shortest file that reaches the choice of bank: number 637, a valid document and an
    // agency, with no code to tell one product from another.
    const QStringList linhas637 = {
        Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("637")}}),
        Linha(400, {{1, QStringLiteral("102")},
                    {4, QStringLiteral("11222333000181")},
                    {169, QStringLiteral("0123")}}),
        Linha(400, {{1, QStringLiteral("9")}})};
    auto proprio = NovoBoleto(cobBancoSofisa);
    proprio->LeCedenteRetorno = true;
    lerRetorno(*proprio, linhas637);
    EXPECT_EQ(proprio->Banco.TipoCobranca(), cobBancoSofisa);

    // A component of bank 310 cannot tell which product of 637 the file belongs to. The file is
    // refused and the component keeps the bank it had.
    auto outro = NovoBoleto(cobBancoVortx);
    outro->LeCedenteRetorno = true;
    EXPECT_THROW(lerRetorno(*outro, linhas637), EZEDiBoleto);
    EXPECT_EQ(outro->Banco.TipoCobranca(), cobBancoVortx);
    EXPECT_THROW(outro->GetTipoCobranca(643), EZEDiBoleto);
    // With the complementary code the same number 637 leads to different types: 121 to the bank's
    // own collection and 109 to a correspondent. Number 643 without a code is refused just above
    // and is accepted here with code 9.
    EXPECT_EQ(outro->GetTipoCobranca(637, QStringLiteral("121")), cobBancoSofisa);
    EXPECT_EQ(outro->GetTipoCobranca(637, QStringLiteral("109")), cobBancoSofisaItau);
    EXPECT_EQ(outro->GetTipoCobranca(643, QStringLiteral("9")), cobBancoPineBradesco);
}

TEST(Retorno, BancoCoraRecusaArquivos)
{
    auto b = NovoBoleto(cobBancoCora);
    // The header is a proper return header with the bank's own number, so neither the record's
    // form nor the bank gives the reason for the refusal.
    EXPECT_THROW(
        lerRetorno(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("403")}})}),
        BoletoError);
}

} // namespace

namespace {

// The fixed texts are written after the caller's fields, so a field placed at 1-9 or 77-79 is
// overwritten. Index 76 is position 77. The bank must have three characters; a shorter or longer
// one would change the record's length of 400.
QString cabecalho400(const QString& banco, std::initializer_list<std::pair<int, QString>> campos)
{
    QString l = Linha(400, campos);
    l.replace(0, 9, QStringLiteral("02RETORNO"));
    l.replace(76, 3, banco);
    return l;
}

// Built when the program starts, before any test body runs. Do not use it to initialise a global
// in another source file, where the order of initialisation is not fixed.
const QString kTrailer400Retorno = Linha(400, {{1, QStringLiteral("9")}});

} // namespace

// Bank 001 reads its CNAB 400 detail by the agreement's width and its CNAB 240 segments; the
// settlement's code and motive come with their texts.
TEST(RetornoBancos, Banco001LeOsDoisLayouts)
{
    auto b = NovoBoleto(cobBancoDoBrasil);
    // The agreement has six digits, and its width decides how the detail is read: the nosso número
    // is then the five digits at 69-73, here 00042.
    b->Cedente.Convenio = QStringLiteral("123456");
    lerRetorno(*b, {cabecalho400(QStringLiteral("001"), {{27, QStringLiteral("0123400012345")},
                                                         {41, QStringLiteral("123456")},
                                                         {95, QStringLiteral("0703250000042")}}),
                    Linha(400, {{1, QStringLiteral("1")},
                                {38, QStringLiteral("SEU1")},
                                {69, QStringLiteral("00042")},
                                {81, QStringLiteral("01")},
                                {107, QStringLiteral("170607032510")},
                                {147, QStringLiteral("3103250000000250075")},
                                {176, QStringLiteral("100325")},
                                {254, QStringLiteral("0000000250075")}}),
                    kTrailer400Retorno});
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // 0703250000042 at 95 of the header is the date 07/03/25 and then the number 0000042.
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00042"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // In CNAB 400 the code comes without its zero, "6", while the CNAB 240 reading further down
    // gives "06". Code comparing the two layouts has to allow for that.
    EXPECT_EQ(t.CodigoLiquidacao, QStringLiteral("6"));
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("01-Liquidação normal")});
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));

    // The CNAB 240 header packs three fields from 18: type 2, the fourteen digits of the document
    // and then 003141592. The motives at 214 go in pairs, so A309 is A3 and 09, and a motive may
    // have a letter.
    auto c = NovoBoleto(cobBancoDoBrasil);
    lerRetorno(
        *c, {Linha(240, {{1, QStringLiteral("00100000")},
                         {18, QStringLiteral("211222333000181003141592")},
                         {144, QStringLiteral("07032025")},
                         {158, QStringLiteral("000042")}}),
             Linha(240, {{1, QStringLiteral("00100011")}}),
             Linha(240, {{1, QStringLiteral("0010001300001T 03")},
                         {45, QStringLiteral("0000000042")},
                         {58, QStringLiteral("7")},
                         {74, QStringLiteral("31032025")},
                         {214, QStringLiteral("A309")}}),
             Linha(240, {{1, QStringLiteral("0010001300002U 06")}, {78, QStringLiteral("000000000000100")}}),
             Linha(240, {{1, QStringLiteral("00199999")}})});
    ASSERT_EQ(c->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& u = *c->ListadeBoletos[0];
    EXPECT_EQ(u.NossoNumero(), QStringLiteral("0000000042"));
    EXPECT_EQ(u.Carteira(), QStringLiteral("07"));
    // The T says 03 and the U says 06. The title's occurrence stays with the T, while the
    // settlement code below comes from the U; the U must not overwrite the type.
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(u.MotivoRejeicaoComando, (QStringList{QStringLiteral("A3"), QStringLiteral("09")}));
    EXPECT_EQ(u.DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("Rejeição da alteração dos dados do Sacador/avalista"),
                           QStringLiteral("09-Nosso numero duplicado")}));
    EXPECT_EQ(u.CodigoLiquidacao, QStringLiteral("06"));
    // Fifteen digits at 78 of the U, in cents: 000000000000100 is 1,00.
    EXPECT_EQ(u.ValorPago, Decimal::deCentavos(100));
    // This text has an en dash between blanks, unlike the plain hyphen of bank 322 for the same
    // type.
    EXPECT_EQ(c->Banco.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado),
              QStringLiteral("03 – Entrada Rejeitada"));
}

// A return is taken whole or not at all: a line the bank's reader refuses names its number, leaves
// no title and gives the beneficiary back as it was.
TEST(RetornoBancos, ArquivoComLinhaRuimNaoDeixaNada)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        QStringList linhas;
        const char* trecho;
    };
    const QString caixa = cabecalho400(QStringLiteral("104"), {{27, QStringLiteral("0123000123 ")}});
    // In the first and third cases a good title comes before the bad line, modality 14 and then
    // 33, so a title already read has to be dropped. In the second the header has another
    // company's name, which has to be undone, and the TxId CURTO has 5 characters where 26 are
    // needed.
    const Caso casos[] = {
        {cobCaixaEconomica,
         {caixa,
          Linha(400, {{1, QStringLiteral("1")},
                      {57, QStringLiteral("14000000000000001")},
                      {109, QStringLiteral("21")}}),
          Linha(400, {{1, QStringLiteral("1")},
                      {57, QStringLiteral("33000000000000002")},
                      {109, QStringLiteral("21")}}),
          kTrailer400Retorno},
         "Código de Modalidade Inválido"},
        {cobSantander,
         {cabecalho400(QStringLiteral("033"), {{47, QStringLiteral("OUTRA EMPRESA")}}),
          Linha(400, {{1, QStringLiteral("102")},
                      {4, QStringLiteral("11222333000181")},
                      {18, QStringLiteral("012300001234")},
                      {63, QStringLiteral("0000042")},
                      {384, QStringLiteral("56")}}),
          Linha(400, {{1, QStringLiteral("2")},
                      {3, QStringLiteral("pix.exemplo.com.br/qr/1")},
                      {80, QStringLiteral("CURTO")}}),
          kTrailer400Retorno},
         "Chave TxId inferior a 26 Caracteres"},
        {cobCaixaEconomica,
         {Linha(240, {{1, QStringLiteral("10400000")},
                      {18, QStringLiteral("211222333000181")},
                      {53, QStringLiteral("00123")},
                      {59, QStringLiteral("000123")}}),
          Linha(240, {{1, QStringLiteral("10400011")}, {18, QStringLiteral("2011222333000181")}}),
          Linha(240, {{1, QStringLiteral("1040001300001T 02")}, {40, QStringLiteral("14000000000000001")}}),
          Linha(240, {{1, QStringLiteral("1040001300002T 02")}, {40, QStringLiteral("33000000000000002")}}),
          Linha(240, {{1, QStringLiteral("10499999")}})},
         "Linha 4 do arquivo de retorno: Código de Modalidade Inválido"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        b->Cedente.Convenio = QStringLiteral("123456");
        b->Cedente.CodigoCedente = QStringLiteral("123");
        // A title that was in the list before the reading goes too: after a refusal the list is
        // empty, not as it was. The beneficiary, on the other hand, gets its earlier data back.
        b->CriarTituloNaLista();
        const QString nome = b->Cedente.Nome;
        try {
            lerRetorno(*b, c.linhas);
            ADD_FAILURE() << c.trecho;
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.trecho))) << e.Mensagem().toStdString();
            // The bank's own message comes after the line number, which is what lets the user find
            // the record.
            EXPECT_TRUE(e.Mensagem().startsWith(QStringLiteral("Linha "))) << e.Mensagem().toStdString();
        }
        EXPECT_TRUE(b->ListadeBoletos.empty()) << c.tipo;
        EXPECT_EQ(b->Cedente.Nome, nome) << c.tipo;
        // The reading may have set the agency before it failed, so it is compared with that of a
        // component that has read nothing.
        EXPECT_EQ(b->Cedente.Agencia(), NovoBoleto(c.tipo)->Cedente.Agencia()) << c.tipo;
    }
}

// Bank 341: motives of two or four digits by occurrence, the PIX line, the settlement channel; the
// beneficiary comes from the file.
TEST(RetornoBancos, Banco341LeMotivosEPix)
{
    auto b = NovoBoleto(cobItau);
    b->LeCedenteRetorno = true;
    // A line of type 3 belongs to the title just before it and makes no title of its own: four
    // records between header and trailer would still give one title per detail. Here its text from
    // position 2 becomes the EMV of title 00000042, not of 00000043.
    lerRetorno(*b, {cabecalho400(QStringLiteral("341"), {{27, QStringLiteral("01230012345")},
                                                         {38, QStringLiteral("6")},
                                                         {47, QStringLiteral("FARMACIA ZEFRA")}}),
                    Linha(400, {{1, QStringLiteral("102")},
                                {4, QStringLiteral("11222333000181")},
                                {63, QStringLiteral("00000042")},
                                {83, QStringLiteral("109")},
                                {109, QStringLiteral("03")},
                                {378, QStringLiteral("00040011")},
                                {393, QStringLiteral("bl")}}),
                    Linha(400, {{1, QStringLiteral("3")}, {2, QStringLiteral("00020101021226...")}}),
                    Linha(400, {{1, QStringLiteral("102")},
                                {63, QStringLiteral("00000043")},
                                {109, QStringLiteral("24")},
                                {302, QStringLiteral("3137")},
                                {378, QStringLiteral("01")}}),
                    kTrailer400Retorno});
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // At 378 the text 00040011 gives 04 and 11; its zeros give no motive.
    EXPECT_EQ(t.MotivoRejeicaoComando, (QStringList{QStringLiteral("04"), QStringLiteral("11")}));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("ESTADO -SIGLA DO ESTADO INVÁLIDA"),
                           QStringLiteral("CEP -CEP NÃO NUMÉRICO")}));
    // The letters bl at 393 choose this settlement channel; the code in the file is in lower case.
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, QStringLiteral("ITAÚ BANKLINE"));
    EXPECT_EQ(b->ListadeBoletos[0]->QrCode().Emv, QStringLiteral("00020101021226..."));
    // Occurrence 24 takes its motive from the four digits at 302. The 01 at 378, where occurrence
    // 03 keeps its motives, is not added.
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando, QStringList{QStringLiteral("3137")});
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("AGUARDAR UM DIA UTIL APOS O VENCTO PARA PROTESTAR")});
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("FARMACIA ZEFRA"));
    EXPECT_EQ(b->Banco.BancoClass().CodMotivoRejeicaoToDescricao(toRetornoInstrucaoRejeitada, 99),
              QStringLiteral("99 - Outros Motivos"));
    EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipo(7), toRetornoLiquidadoParcialmente);
    // The same code 7 changes meaning with the layout: a partial settlement after the CNAB 400
    // reading, another occurrence in CNAB 240. LayoutRemessa therefore has to be right before a
    // code is translated.
    b->LayoutRemessa = c240;
    EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipo(7), toRetornoOutrasOcorrencias);
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoLiquidado), QStringLiteral("06-Liquidação Normal"));
}

// Bank 341 reads segment T at its own positions: wallet 38-40, nosso número 41-48 and the
// document number 59-68, not where the standard segment keeps them.
TEST(RetornoBancos, Banco341Retorno240LeOSegmentoTNasPosicoesDoBanco)
{
    auto b = NovoBoleto(cobItau);
    b->LayoutRemessa = c240;
    // The eleven characters at 38 are two fields side by side: 109 for the wallet and 12345678 for
    // the nosso número. Read at 42, where bank 322 has it, the nosso número would start inside
    // this one.
    lerRetorno(*b, {Linha(240, {{1, QStringLiteral("34100000")}, {18, QStringLiteral("211222333000181")}}),
                    Linha(240, {{1, QStringLiteral("34100011")}, {18, QStringLiteral("2011222333000181")}}),
                    Linha(240, {{1, QStringLiteral("3410001300001T 06")},
                                {38, QStringLiteral("10912345678")},
                                {59, QStringLiteral("DOC4242")}}),
                    Linha(240, {{1, QStringLiteral("3410001300002U 06")}}),
                    Linha(240, {{1, QStringLiteral("34199999")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.Carteira(), QStringLiteral("109"));
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("12345678"));
    // The field is ten columns wide and DOC4242 fills seven, so the blanks are trimmed before
    // comparing.
    EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("DOC4242"));
}

// Bank 104: modality into wallet, the settlement channel and form, the W segment's motive.
TEST(RetornoBancos, Banco104CaixaESicob)
{
    auto b = NovoBoleto(cobCaixaEconomica);
    b->Cedente.CodigoCedente = QStringLiteral("123");
    // The 00012 at 59 and the 3 at 64 make 000123, the beneficiary's code 123 set above. At 40 of
    // the T come two digits of modality and fifteen of nosso número: 24, then 000000000000123.
    lerRetorno(*b, {Linha(240, {{1, QStringLiteral("10400000")},
                                {18, QStringLiteral("211222333000181")},
                                {53, QStringLiteral("00123")},
                                {59, QStringLiteral("00012")},
                                {64, QStringLiteral("3")}}),
                    Linha(240, {{1, QStringLiteral("10400011")}, {18, QStringLiteral("2011222333000181")}}),
                    Linha(240, {{1, QStringLiteral("1040001300001T 06")},
                                {40, QStringLiteral("24000000000000123")},
                                {74, QStringLiteral("31032025000000000015000")},
                                {214, QStringLiteral("0301")}}),
                    Linha(240, {{1, QStringLiteral("1040001300002W 26")}, {29, QStringLiteral("16")}}),
                    Linha(240, {{1, QStringLiteral("10499999")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.Carteira(), QStringLiteral("SR"));
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("000000000000123"));
    // For a settlement, 0301 at 214 is not a pair of motives: it gives the channel here and the
    // form of payment in the next check.
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, QStringLiteral("Agências CAIXA"));
    EXPECT_EQ(t.Liquidacao.FormaPagto, QStringLiteral("Dinheiro"));
    // The motive comes from the W segment, 16 at 29, which completes the title opened by the T
    // before it.
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("16")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("16-Data de Vencimento Inválida")});

    // SICOB takes the beneficiary from the file only when asked.
    const QStringList sicob = {cabecalho400(QStringLiteral("104"), {{27, QStringLiteral("0123400012345")},
                                                                    {47, QStringLiteral("OUTRO NOME")},
                                                                    {150, QStringLiteral("8700001")}}),
                               Linha(400, {{1, QStringLiteral("1")},
                                           {63, QStringLiteral("8200000001")},
                                           {87, QStringLiteral("03")},
                                           {107, QStringLiteral("1402")}}),
                               kTrailer400Retorno};
    // The same file is read both ways. The name follows the flag, while the title, its occurrence
    // and its motive must not depend on it.
    for (bool le : {false, true}) {
        auto s = NovoBoleto(cobCaixaSicob);
        s->LeCedenteRetorno = le;
        lerRetorno(*s, sicob);
        EXPECT_EQ(s->Cedente.Nome, le ? QStringLiteral("OUTRO NOME") : QStringLiteral("Farmácia Zefra Ltda"));
        ASSERT_EQ(s->ListadeBoletos.size(), 1u);
        EXPECT_EQ(s->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoBaixado);
        EXPECT_EQ(s->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
                  QStringList{QStringLiteral("03-Liquidação no próprio Banco.")});
    }
}

// Bank 033: three-digit motives and the PIX location of a "2" line in CNAB 400; motives of the T
// segment and the Y-03 PIX in CNAB 240.
TEST(RetornoBancos, Banco033MotivosEPix)
{
    auto b = NovoBoleto(cobSantander);
    // Twenty-seven characters, enough for the minimum of 26 that this bank's reader demands.
    const QString txId = QStringLiteral("TX0123456789012345678901234");
    lerRetorno(*b, {cabecalho400(QStringLiteral("033"),
                                 {{47, QStringLiteral("FARMACIA")}, {95, QStringLiteral("070325")}}),
                    Linha(400, {{1, QStringLiteral("102")},
                                {4, QStringLiteral("11222333000181")},
                                {18, QStringLiteral("012300001234")},
                                {63, QStringLiteral("0000042")},
                                {108, QStringLiteral("503")},
                                {135, QStringLiteral("01012   048")},
                                {384, QStringLiteral("56")}}),
                    Linha(400, {{1, QStringLiteral("2")},
                                {3, QStringLiteral("pix.exemplo.com.br/qr/v2/abc")},
                                {80, txId}}),
                    kTrailer400Retorno});
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // At 135 the text 01012 followed by three blanks and 048 is read in groups of three from 137:
    // 012, a blank group that is skipped, and 048.
    EXPECT_EQ(t.MotivoRejeicaoComando, (QStringList{QStringLiteral("012"), QStringLiteral("048")}));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("012-VALOR DO TITULO EM OUTRA UNIDADE"),
                           QStringLiteral("048-CARNE COM PARCELAS COM ERRO")}));
    EXPECT_EQ(b->ListadeBoletos[0]->QrCode().TxId, txId);
    // The file gives a location, not an EMV. The EMV is made around that location, so the test
    // looks for it inside the text and does not compare the whole.
    EXPECT_TRUE(b->ListadeBoletos[0]->QrCode().Emv.contains(QStringLiteral("pix.exemplo.com.br/qr/v2/abc")));

    auto c = NovoBoleto(cobSantander);
    // The T has 080045, two blanks and 16 at 209: in pairs, 08, 00, 45, blank and 16, of which the
    // 00 and the blank are dropped. The Y segment is told by the 03 at 18 and gives the PIX
    // location and TxId to the title of the T before it.
    lerRetorno(*c, {Linha(240, {{1, QStringLiteral("03300000")},
                                {17, QStringLiteral("2011222333000181")},
                                {33, QStringLiteral("01234000012345")},
                                {73, QStringLiteral("FARMACIA")}}),
                    Linha(240, {{1, QStringLiteral("03300011")}}),
                    Linha(240, {{1, QStringLiteral("0330001300001T 03")},
                                {41, QStringLiteral("000000000042")},
                                {209, QStringLiteral("080045  16")}}),
                    Linha(240, {{1, QStringLiteral("0330001300002Y 03")},
                                {18, QStringLiteral("03")},
                                {82, QStringLiteral("pix.exemplo.com.br/qr/1")},
                                {159, txId}}),
                    Linha(240, {{1, QStringLiteral("03399999")}})});
    ASSERT_EQ(c->ListadeBoletos.size(), 1u);
    EXPECT_EQ(c->ListadeBoletos[0]->MotivoRejeicaoComando,
              (QStringList{QStringLiteral("08"), QStringLiteral("45"), QStringLiteral("16")}));
    EXPECT_EQ(c->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando.value(1),
              QStringLiteral("Nome do pagador nao informado"));
    EXPECT_EQ(c->ListadeBoletos[0]->QrCode().TxId, txId);
}

// The correspondents: SICOOB's file under 756 in bank 001's layout; Banco Sofisa's under 637 for
// banks 341 and 033, whose number stays the bank's after the reading.
// A reader given another bank's file refuses it as the component refuses a bad file: one kind of
// error, which the callers of the component catch, whichever layout and whichever way the file came.
TEST(RetornoBancos, ArquivoDeOutroBancoRecusadoPeloLeitorComoErroDoComponente)
{
    // ler is a function because the cases differ in the way in: two call the bank's reader
    // directly and one goes through the component.
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        std::function<void(TZEDiBoleto&)> ler;
        const char* mensagem;
    };
    const Caso casos[] = {
        {cobBancoCredisan,
         [](TZEDiBoleto& b) {
             b.Banco.LerRetorno400({cabecalho400(QStringLiteral("237"), {}), kTrailer400Retorno});
         },
         "RET.TXTnão é um arquivo de retorno do CREDISANCED"},
        {cobBancoSulcredi,
         [](TZEDiBoleto& b) {
             b.Banco.LerRetorno240({cabecalho240(QStringLiteral("237"), QStringLiteral("11222333000181")),
                                    Linha(240, {{1, QStringLiteral("23799999")}})});
         },
         "RET.TXTnão é um arquivo de retorno do SULCREDI"},
        // Through the component: the file carries the number the bank issues under, which the
        // component takes, and the reader knows the bank's files by their own number.
        {cobBancoBocomBBM,
         [](TZEDiBoleto& b) {
             lerRetorno(b, {cabecalho400(QStringLiteral("237"), {}),
                            Linha(400, {{1, QStringLiteral("102")}, {109, QStringLiteral("06")}}),
                            kTrailer400Retorno});
         },
         "RET.TXTnão é um arquivo de retorno do BoComBBM"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        // The data never comes from this file; the name is set because the expected messages begin
        // with it.
        b->NomeArqRetorno = QStringLiteral("RET.TXT");
        try {
            c.ler(*b);
            ADD_FAILURE() << c.mensagem;
        } catch (const EZEDiBoleto& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        } catch (const BoletoError& e) {
            ADD_FAILURE() << "not the component's error: " << qPrintable(e.Mensagem());
        }
        EXPECT_TRUE(b->ListadeBoletos.empty()) << c.mensagem;
    }
}

TEST(RetornoBancos, Correspondentes)
{
    auto s = NovoBoleto(cobBancoDoBrasilSICOOB);
    // This file keeps the name at 71 and the date at 189 of the header, and its detail records
    // begin with zeros instead of 756; they are still read as the bank's.
    lerRetorno(
        *s, {Linha(240, {{1, QStringLiteral("75600000")},
                         {71, QStringLiteral("FARMACIA")},
                         {158, QStringLiteral("000042")},
                         {189, QStringLiteral("07032025")}}),
             Linha(240, {{1, QStringLiteral("75600011")}, {134, QStringLiteral("0211222333000181")}}),
             Linha(240, {{1, QStringLiteral("0000000300001T 06")},
                         {38, QStringLiteral("00024680130000042")},
                         {58, QStringLiteral("01")},
                         {215, QStringLiteral("01")}}),
             Linha(240, {{1, QStringLiteral("0000000300002U 06")}, {18, QStringLiteral("000000000000050")}}),
             Linha(240, {{1, QStringLiteral("75699999")}})});
    ASSERT_EQ(s->ListadeBoletos.size(), 1u);
    EXPECT_EQ(s->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(s->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("01-Liquidação normal")});
    // In this layout the U has the tax at 18 as fifteen digits in cents, so 000000000000050 is
    // 0,50.
    EXPECT_EQ(s->ListadeBoletos[0]->ValorIOF, Decimal::deCentavos(50));
    // The nosso número in the file has seventeen digits, and after the reading the limit for new
    // titles is seven.
    EXPECT_EQ(s->Banco.TamanhoMaximoNossoNum(), 7);

    auto i = NovoBoleto(cobBancoSofisaItau);
    i->LeCedenteRetorno = true;
    const QStringList sofisa = {cabecalho400(QStringLiteral("637"), {{27, QStringLiteral("01230012345")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {18, QStringLiteral("CODIGO637")},
                                            {63, QStringLiteral("00000042")},
                                            {109, QStringLiteral("09")}}),
                                kTrailer400Retorno};
    lerRetorno(*i, sofisa);
    ASSERT_EQ(i->ListadeBoletos.size(), 1u);
    EXPECT_EQ(i->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoBaixaAutomatica);
    // With LeCedenteRetorno set, the beneficiary's code comes from 18 of the detail record, not
    // from the header.
    EXPECT_EQ(i->Cedente.CodigoCedente, QStringLiteral("CODIGO637"));
    // The file says 637, but the titles are collected through bank 341, and that number has to
    // stay.
    EXPECT_EQ(i->Banco.Numero(), 341);
    EXPECT_EQ(i->Banco.TipoOcorrenciaToDescricao(toRetornoBaixaAutomatica),
              QStringLiteral("02-Entrada Confirmada"));

    auto ss = NovoBoleto(cobBancoSofisaSantander);
    // One component reads both files in a row. A single title after each reading shows that the
    // second replaces the list instead of adding to it, and that both numbers are accepted.
    for (const char* banco : {"033", "637"}) {
        lerRetorno(*ss, {cabecalho400(QString::fromLatin1(banco), {}),
                         Linha(400, {{1, QStringLiteral("102")},
                                     {4, QStringLiteral("11222333000181")},
                                     {38, QStringLiteral("SEU42")},
                                     {63, QStringLiteral("00000000042")},
                                     {95, QStringLiteral("000000000042")},
                                     {109, QStringLiteral("03")},
                                     {169, QStringLiteral("0123")},
                                     {378, QStringLiteral("ABCD00EF")}}),
                         kTrailer400Retorno});
        ASSERT_EQ(ss->ListadeBoletos.size(), 1u) << banco;
        EXPECT_EQ(ss->ListadeBoletos[0]->SeuNumero.trimmed(), QStringLiteral("SEU42")) << banco;
        EXPECT_EQ(ss->ListadeBoletos[0]->NossoNumeroCorrespondente.trimmed(), QStringLiteral("000000000042"))
            << banco;
        // Pairs up to the first 00: ABCD00EF gives AB and CD, and EF is left out.
        EXPECT_EQ(ss->ListadeBoletos[0]->MotivoRejeicaoComando,
                  (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
        EXPECT_EQ(ss->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando.value(1),
                  QStringLiteral("CD Efetivação de protesto sem agenda válida"));
    }
    // The list still has the title of the last good reading; it is emptied so that the final check
    // speaks of the refused file alone.
    ss->ListadeBoletos.clear();
    EXPECT_THROW(lerRetorno(*ss, {Linha(240, {{1, QStringLiteral("0330000")}}),
                                  Linha(240, {{1, QStringLiteral("0330001300001T 06")}}),
                                  Linha(240, {{1, QStringLiteral("03399999")}})}),
                 BoletoError);
    EXPECT_TRUE(ss->ListadeBoletos.empty()) << "no title of a layout the bank does not read";
}
