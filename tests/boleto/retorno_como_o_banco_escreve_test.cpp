/*
 * Builds CNAB 240 and CNAB 400 returns in memory, hands them to a TZEDiBoleto and checks the
 * titles, notices or refusals that follow. Linha lays texts at positions counted from 1, arquivo
 * joins the records into bytes, and lerBytes passes those bytes to LerRetorno, so a case can still
 * put a mark in front of them. A new NovoBoleto serves each reading, because the reading changes
 * the component. The tests on remittances run the other way: one looks for the CEP in the bytes
 * produced, another turns a produced remittance into the return that is then read.
 */
#include "support/bancos_proprios.h"
#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <gtest/gtest.h>

// Return files as banks and their transfer programs really hand them over: trailing blanks cut,
// a byte-order mark in front, fields left blank, positions of a layout family, and the
// remittance records those banks read.
namespace {

using namespace boleto;

// Takes the bytes by value because QBuffer keeps a pointer to a modifiable array and does not own
// it; the parameter outlives the buffer and the whole reading. Whatever LerRetorno throws goes on
// to the caller, which is what the refusal tests catch.
void lerBytes(TZEDiBoleto& b, QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    b.LerRetorno(&buffer);
}

// The last record gets its CRLF too. Windows-1252 keeps one byte per character, so positions
// counted in characters are also byte positions.
QByteArray arquivo(const QStringList& linhas)
{
    return ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QString semBrancosNoFim(QString linha)
{
    // Blanks inside the record stay, so the fields before the cut keep their positions. A lot
    // header holding just "32200011" shrinks from 240 characters to 8.
    while (linha.endsWith(QLatin1Char(' ')))
        linha.chop(1);
    return linha;
}

// The type at 18 stays "2", a company, whatever document is passed; the case of a person's CPF
// depends on that mismatch. The document takes 19-32, the date 07/03/2025 starts at 144 and the
// file number at 158.
QString cabecalhoArquivo240(const QString& banco, const QString& documento)
{
    return Linha(240, {{1, banco + QStringLiteral("00000")},
                       {18, QStringLiteral("2")},
                       {19, documento},
                       {73, QStringLiteral("FARMACIA ZEFRA")},
                       {144, QStringLiteral("07032025")},
                       {158, QStringLiteral("000042")}});
}

// A return of bank 322 with one title (nosso número 27, received 2500,75).
QStringList retorno322(const QString& documento = QStringLiteral("11222333000181"))
{
    // Six records: file header, lot header, segments T and U, lot trailer, file trailer. At 74 the
    // T holds eight digits of due date and fifteen of amount: 31032025, then 000000000250075. The
    // T is the third record, and the oversize test relies on it.
    return {cabecalhoArquivo240(QStringLiteral("322"), documento),
            Linha(240, {{1, QStringLiteral("32200011")}}),
            Linha(240, {{1, QStringLiteral("3220001300001T 06")},
                        {42, QStringLiteral("00000000027")},
                        {74, QStringLiteral("31032025000000000250075")}}),
            Linha(240, {{1, QStringLiteral("3220001300002U 06")}, {78, QStringLiteral("000000000250075")}}),
            Linha(240, {{1, QStringLiteral("32200015")}}),
            Linha(240, {{1, QStringLiteral("32299999")}})};
}

TEST(RetornoComoOBancoEscreve, Cnab240SemBrancosNoFimOuComMarcaDeOrdemELido)
{
    // The headers are cut as well: the file header ends with 000042 at 158-163, so the first line
    // has 163 characters and its length alone does not say CNAB 240.
    QStringList cortadas;
    for (const QString& l : retorno322())
        cortadas << semBrancosNoFim(l);
    const QByteArray bom("\xEF\xBB\xBF");
    struct Caso
    {
        const char* nome;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"trailing blanks cut", arquivo(cortadas)},
        {"byte-order mark", bom + arquivo(retorno322())},
        {"byte-order mark and trailing blanks cut", bom + arquivo(cortadas)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobBancoSulcredi);
        lerBytes(*b, c.bytes);
        EXPECT_EQ(b->LayoutRemessa, c240);
        EXPECT_EQ(b->NumeroArquivo, 42);
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("00000000027"));
        EXPECT_EQ(b->ListadeBoletos[0]->ValorRecebido, Decimal::deCentavos(250075));
        // The missing tails must read as blank fields, without a notice for them.
        EXPECT_TRUE(b->AvisosRetorno.isEmpty());
    }
}

// A record longer than its layout has something in it that belongs nowhere: the file is refused
// naming the line, and nothing of it is kept.
TEST(RetornoComoOBancoEscreve, RegistroMaiorQueOLayoutERecusadoPelaLinha)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        QStringList linhas;
        const char* mensagem;
    };
    // The added character makes the third record 241 long. The header keeps its 240, so the layout
    // is still recognised and the refusal comes from the record itself.
    QStringList longo240 = retorno322();
    longo240[2] += QStringLiteral("X");
    const Caso casos[] = {
        {cobBancoSulcredi, longo240,
         "Linha 3 do arquivo de retorno: o registro tem 241 caracteres, mais que os 240 do layout CNAB240."},
        {cobBancoCredisan,
         {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("089")}}),
          Linha(401, {{1, QStringLiteral("1")}}), Linha(400, {{1, QStringLiteral("9")}})},
         "Linha 2 do arquivo de retorno: o registro tem 401 caracteres, mais que os 400 do layout CNAB400."},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo);
        try {
            lerBytes(*b, arquivo(c.linhas));
            // Reached when the reading returns without throwing. It records the failure and lets
            // the check of the empty list still run.
            ADD_FAILURE() << c.mensagem;
        } catch (const EZEDiBoleto& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(b->ListadeBoletos.empty());
    }
}

// Agreements under 7 digits explain a refused entry with a motive at 81-82; a bank that leaves it
// blank has still sent the title, and the file goes on.
TEST(RetornoComoOBancoEscreve, MotivoEmBrancoNaoParaOArquivo)
{
    auto b = NovoBoleto(cobBancoDoBrasil);
    b->LeCedenteRetorno = true;
    // At 107 the text splits into 17, the occurrence 03 at 109-110 and the date 07/03/25; at 147
    // into the due date 31/03/25 and thirteen digits of amount, 2500,75. The two entries differ in
    // nosso número and motive alone, so a difference in the result comes from one of these.
    const auto detalhe = [](const char* nosso, const char* motivo) {
        return Linha(400, {{1, QStringLiteral("1")},
                           {63, QString::fromLatin1(nosso)},
                           {81, QString::fromLatin1(motivo)},
                           {107, QStringLiteral("1703070325")},
                           {147, QStringLiteral("3103250000000250075")}});
    };
    lerBytes(*b, arquivo({Linha(400, {{1, QStringLiteral("02RETORNO")},
                                      {27, QStringLiteral("01234")},
                                      {32, QStringLiteral("000123456")},
                                      {41, QStringLiteral("123456")},
                                      {77, QStringLiteral("001")},
                                      {95, QStringLiteral("070325")}}),
                          detalhe("12345600027", "  "), detalhe("12345600028", "01"),
                          Linha(400, {{1, QStringLiteral("9")}})}));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo);
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando, QStringList{QStringLiteral("01")});
    ASSERT_EQ(b->AvisosRetorno.size(), 1);
    EXPECT_EQ(
        b->AvisosRetorno.first(),
        QStringLiteral("Linha 2 do arquivo de retorno: o motivo \"  \" (posições 81 a 82) não é um número"));
}

// A header whose beneficiary document is zeros or fails its check says nothing of whose file it
// is: every reader reads the titles and reports the header, whether it checks the beneficiary or
// takes it from the file.
TEST(RetornoComoOBancoEscreve, DocumentoDoCedenteInvalidoNoHeaderLeOsTitulos)
{
    struct Caso
    {
        const char* nome;
        TZEDiTipoCobranca tipo;
        bool leCedente;
        QStringList linhas;
    };
    const QString zeros = QStringLiteral("00000000000000");
    // In CNAB 400 the document goes in the detail record, at 4-17 after "1" and "02", not in the
    // header record. The expected notice is the same for both layouts.
    const auto nordeste = [](const QString& documento) {
        return QStringList{Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("004")}}),
                           Linha(400, {{1, QStringLiteral("102")},
                                       {4, documento},
                                       {63, QStringLiteral("0000027")},
                                       {109, QStringLiteral("06070325")}}),
                           Linha(400, {{1, QStringLiteral("9")}})};
    };
    const auto comum = [](const QString& documento) {
        return QStringList{
            Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("000")}}),
            Linha(400, {{1, QStringLiteral("102")}, {4, documento}, {109, QStringLiteral("06")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
    };
    // 11222333000181 passes its check, so ending it in 99 instead of 81 makes it fail. The CPF is
    // filled with zeros to the fourteen columns of a CNPJ.
    const Caso casos[] = {
        {"240, checked, zeros", cobBancoSulcredi, false, retorno322(zeros)},
        {"240, taken, zeros", cobBancoSulcredi, true, retorno322(zeros)},
        {"240, checked, wrong check digit", cobBancoSulcredi, false,
         retorno322(QStringLiteral("11222333000199"))},
        {"240, taken, wrong check digit", cobBancoSulcredi, true,
         retorno322(QStringLiteral("11222333000199"))},
        {"240, taken, a person's CPF for a company", cobBancoSulcredi, true,
         retorno322(QStringLiteral("00012345678909"))},
        {"400 of bank 004, taken, zeros", cobBancoDoNordeste, true, nordeste(zeros)},
        {"common 400, taken, zeros", cobNenhum, true, comum(zeros)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(c.tipo);
        b->LeCedenteRetorno = c.leCedente;
        // Kept before the reading, to show afterwards that the rejected document did not replace
        // the beneficiary's own.
        const QString antes = b->Cedente.CNPJCPF();
        lerBytes(*b, arquivo(c.linhas));
        EXPECT_EQ(b->ListadeBoletos.size(), 1u);
        ASSERT_EQ(b->AvisosRetorno.size(), 1);
        EXPECT_TRUE(
            b->AvisosRetorno.first().startsWith(QStringLiteral("Header do arquivo de retorno: CNPJ/CPF")))
            << qPrintable(b->AvisosRetorno.first());
        EXPECT_EQ(b->Cedente.CNPJCPF(), antes) << "an invalid document is not taken";
    }

    // A valid document of another company is still another company's file.
    auto outro = NovoBoleto(cobBancoSulcredi);
    // This document passes its check digits but belongs to someone else, so the leniency above
    // does not apply and the file is refused.
    EXPECT_THROW(lerBytes(*outro, arquivo(retorno322(QStringLiteral("11444777000161")))), BoletoError);
    EXPECT_TRUE(outro->ListadeBoletos.empty());
}

// Bank 208 puts the nosso número at 38-48; the banks writing its layout fill 38-57 right-aligned.
TEST(RetornoComoOBancoEscreve, NossoNumeroDoBanco208EmQualquerAlinhamento)
{
    // Eleven digits at 38-48 with blanks after them, nine blanks and then the eleven digits, and
    // twenty digits filled with zeros. All three must give the same eleven: 00000000123.
    const QString casos[] = {QStringLiteral("00000000123"), QStringLiteral("         00000000123"),
                             QStringLiteral("00000000000000000123")};
    for (const QString& campo : casos) {
        SCOPED_TRACE(campo.toStdString());
        auto b = NovoBoleto(cobBTGPactual);
        lerBytes(*b, arquivo({cabecalhoArquivo240(QStringLiteral("208"), QStringLiteral("11222333000181")),
                              Linha(240, {{1, QStringLiteral("20800011")}}),
                              Linha(240, {{1, QStringLiteral("2080001300001T 06")},
                                          {38, campo},
                                          {58, QStringLiteral("01")},
                                          {74, QStringLiteral("31032025000000000250075")}}),
                              Linha(240, {{1, QStringLiteral("2080001300002U 06")}}),
                              Linha(240, {{1, QStringLiteral("20899999")}})}));
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("00000000123"));
    }
}

// Bank 224 writes the occurrence at 109-110, as the other CNAB 400 banks.
TEST(RetornoComoOBancoEscreve, OcorrenciaDoBanco224Em109)
{
    struct Caso
    {
        const char* codigo;
        TZEDiTipoOcorrencia tipo;
    };
    // The code sits at 109-110, right before the date at 111. Three codes with three different
    // types show that the field is really read and no default is taken.
    const Caso casos[] = {
        {"02", toRetornoRegistroConfirmado}, {"06", toRetornoLiquidado}, {"09", toRetornoBaixaSimples}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto b = NovoBoleto(cobBancoFibra);
        b->LeCedenteRetorno = true;
        lerBytes(*b, arquivo({Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("224")}}),
                              Linha(400, {{1, QStringLiteral("102")},
                                          {63, QStringLiteral("0000000027")},
                                          {109, QString::fromLatin1(c.codigo)},
                                          {111, QStringLiteral("070325")}}),
                              Linha(400, {{1, QStringLiteral("9")}})}));
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, c.tipo);
    }
}

// The payer's CEP goes to the bank as its eight digits, whatever the clerk typed between them.
TEST(RetornoComoOBancoEscreve, CepDoSacadoNaRemessaSoComDigitos)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout = c400;
    };
    // A bank listed alone takes c400 from the default member value; the last two ask for c240.
    const Caso casos[] = {{cobBancoAlfa},       {cobBanestes},
                          {cobBicBanco},        {cobBancoBocomBBM},
                          {cobMoneyPlus},       {cobBradescoSICOOB},
                          {cobBancoC6},         {cobBancoCresolSCRS},
                          {cobBancoFibra},      {cobBancoRendimento},
                          {cobBancoSafra},      {cobBancoob},
                          {cobBancoSisprime},   {cobUniprime},
                          {cobBancoVotorantim}, {cobHSBC},
                          {cobItau, c240},      {cobBancoDaAmazonia, c240}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        std::unique_ptr<TZEDiBoleto> b;
        // begin() and end() come from separate calls, so PerfisDosBancos must hand out the same
        // container each time.
        const auto perfil = std::find_if(PerfisDosBancos().begin(), PerfisDosBancos().end(),
                                         [&](const PerfilBanco& p) { return p.tipo == c.tipo; });
        if (perfil != PerfisDosBancos().end())
            b = BoletoDoPerfil(*perfil, c.layout, 1);
        else
            b = BoletoDoBancoProprio(BancoProprioDoTipo(c.tipo), c.layout, 1);
        b->ListadeBoletos[0]->Sacado.CEP = QStringLiteral("12345-678");
        const QByteArray remessa = Remessa(*b);
        EXPECT_TRUE(remessa.contains("12345678"));
        // A raw copy of the typed CEP cut to eight columns would be "12345-67", so this prefix
        // catches both the cut and the whole text with its hyphen.
        EXPECT_FALSE(remessa.contains("12345-67"));
    }
}

TEST(RetornoComoOBancoEscreve, LinhaDigitavelSoDeCodigoDe44Digitos)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 250075, QStringLiteral("27"));
    const QString codigo = b->Banco.MontarCodigoBarras(t);
    ASSERT_EQ(codigo.size(), 44);
    // The 44 digits of the bar code plus one check digit for each of the first three fields make
    // 47; SomenteDigitos drops the punctuation.
    EXPECT_EQ(SomenteDigitos(b->Banco.MontarLinhaDigitavel(codigo, t)).size(), 47);
    // Lengths of 43, 45 and 49, a letter inside a text that still has 44 characters, and an empty
    // text: both length and content are checked.
    const QString errados[] = {codigo.left(43), codigo + QStringLiteral("0"),
                               codigo + QStringLiteral("00000"),
                               QString(codigo).replace(10, 1, QStringLiteral("A")), QString()};
    for (const QString& e : errados) {
        SCOPED_TRACE(e.toStdString());
        try {
            b->Banco.MontarLinhaDigitavel(e, t);
            ADD_FAILURE() << "a line was built";
        } catch (const EZEDiBoleto& erro) {
            EXPECT_TRUE(
                erro.Mensagem().startsWith(QStringLiteral("Código de barras inválido: deve ter 44 dígitos")));
        }
    }
}

// Bank 745 reads its returns with the common readers and its own widths: the remittance's titles
// come back from the return the bank makes of them.
TEST(RetornoComoOBancoEscreve, Banco745LeORetorno240)
{
    auto b = BoletoDoBancoProprio(BancoProprioDoTipo(cobCitiBank), c240, 2);
    const QStringList remessa = LinhasCrLf(Remessa(*b));
    QStringList retorno = {cabecalhoArquivo240(QStringLiteral("745"), QStringLiteral("11222333000181")),
                           Linha(240, {{1, QStringLiteral("74500011")}})};
    int sequencia = 0;
    for (const QString& p : remessa) {
        // The size is tested first because at() needs a valid index. Index 7 is position 8, the
        // record type, and index 13 is position 14, the segment letter.
        if (p.size() < 14 || p.at(7) != QLatin1Char('3') || p.at(13) != QLatin1Char('P'))
            continue;
        QString t =
            Linha(240, {{1, QStringLiteral("74500013%1T 06").arg(++sequencia, 5, 10, QLatin1Char('0'))}});
        // Segment P and segment T agree on 38-57 but not on what follows: the due date moves from
        // 78-85 to 74-81 and the amount from 86-100 to 82-96. Each piece replaces as many
        // characters as it has, so the record stays at 240.
        t.replace(37, 20, p.mid(37, 20)); // nosso número and its digit, as written
        t.replace(73, 8, p.mid(77, 8));   // due date
        t.replace(81, 15, p.mid(85, 15)); // amount
        retorno << t
                << Linha(240,
                         {{1, QStringLiteral("74500013%1U 06").arg(++sequencia, 5, 10, QLatin1Char('0'))},
                          {78, p.mid(85, 15)},
                          {146, QStringLiteral("10032025")}});
    }
    retorno << Linha(240, {{1, QStringLiteral("74500015")}}) << Linha(240, {{1, QStringLiteral("74599999")}});
    // A separate component reads the return, so the values compared below can come from the file
    // alone and not from the titles that were sent.
    auto lido = NovoBoleto(cobCitiBank);
    lerBytes(*lido, arquivo(retorno));
    ASSERT_EQ(lido->ListadeBoletos.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const TZEDiTitulo& enviado = *b->ListadeBoletos[i];
        const TZEDiTitulo& voltou = *lido->ListadeBoletos[i];
        EXPECT_EQ(voltou.NossoNumero(), enviado.NossoNumero()) << i;
        EXPECT_EQ(voltou.Vencimento(), enviado.Vencimento()) << i;
        EXPECT_EQ(voltou.ValorDocumento(), enviado.ValorDocumento()) << i;
        EXPECT_EQ(voltou.ValorRecebido, enviado.ValorDocumento()) << i;
        EXPECT_EQ(voltou.DataCredito, QDate(2025, 3, 10)) << i;
    }

    // The CNAB 400 return goes through the common reader as well.
    auto b400 = NovoBoleto(cobCitiBank);
    b400->LeCedenteRetorno = true;
    lerBytes(*b400, arquivo({Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("745")}}),
                             Linha(400, {{1, QStringLiteral("102")}, {109, QStringLiteral("06")}}),
                             Linha(400, {{1, QStringLiteral("9")}})}));
    EXPECT_EQ(b400->ListadeBoletos.size(), 1u);
}

} // namespace
