/*
 * Drives Banco do Brasil's engine from three sides: remittances written in CNAB 400 and 240,
 * return files read back, and direct calls for codes, texts and widths. Small helpers build a
 * beneficiary and titles, let the test change them through a callback, and return the written
 * lines; the expected fields name a line counted from 0 and columns counted from 1. The
 * agreement's number of digits decides much of the result, such as the record kind and the width
 * of the nosso número, so most tests set it before adding titles.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/texto_cnab.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Bank 001: the CNAB 400 detail as the bank reads it (instruction field, protest days, limit
// term) and the motive texts of both layouts.
namespace {

using namespace boleto;

// The lines of a one-title CNAB 400 remittance of a 6-digit agreement.
QStringList remessa400BB(const std::function<void(TZEDiTitulo&)>& preparar)
{
    auto b = NovoBoleto(cobBancoDoBrasil);
    // Takes the place of the agreement NovoBoleto gives, and comes before the title because the
    // number's width depends on it.
    b->Cedente.Convenio = QStringLiteral("123456");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("55"));
    t.SetCarteira(QStringLiteral("18"));
    t.SetNossoNumero(QStringLiteral("55"));
    // Runs last, so a case can override any of the values above before the remittance is written.
    preparar(t);
    return LinhasCrLf(Remessa(*b));
}

// The three fields depend on one another: an instruction can decide whether the days are written,
// and the command can change what the discount date's columns hold.
TEST(BancoBrasil400, InstrucoesDiasDeProtestoEPrazoLimite)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TZEDiTitulo&)> preparar;
        const char* instrucoes; // 157-160
        const char* dias;       // 392-393
        const char* desconto;   // 174-179
    };
    // A Monday, which the case in working days relies on.
    const QDate venc(2025, 3, 31);
    // In the first case the protest date becomes instruction 06 in the second half of the field,
    // and its distance from the due date, 10, goes to 392-393.
    const Caso casos[] = {
        {"protesto corrido 10 dias depois", [venc](TZEDiTitulo& t) { t.SetDataProtesto(venc.addDays(10)); },
         "0006", "10", "000000"},
        {"protesto 4 dias úteis depois",
         [](TZEDiTitulo& t) {
             // Working days have an instruction of their own: four of them give 04 in the first
             // half, and 392-393 stay blank. In running days the same date would also be 4 days
             // away, so the expected 0400 tells the two kinds apart.
             t.TipoDiasProtesto = diUteis;
             t.SetDataProtesto(QDate(2025, 4, 4)); // Tue-Fri after Monday 31/03
         },
         "0400", "  ", "000000"},
        {"instrução 10 zera a 06",
         [](TZEDiTitulo& t) {
             // The first instruction wins: 10 is kept and the 06 beside it is written as 00.
             t.Instrucao1 = QStringLiteral("10");
             t.Instrucao2 = QStringLiteral("06");
         },
         "1000", "  ", "000000"},
        {"negativação com cinco dias de protesto",
         [](TZEDiTitulo& t) {
             // With no negativation days given, the protest days fill 392-393 after instruction
             // 88; the next test gives negativation days instead.
             t.Instrucao1 = QStringLiteral("88");
             t.DiasDeProtesto = 5;
         },
         "8800", "05", "000000"},
        {"desconto sem data", [](TZEDiTitulo& t) { t.ValorDesconto = Decimal(2); }, "0000", "  ", "777777"},
        {"alterar prazo limite: o prazo em três dígitos e 000",
         [venc](TZEDiTitulo& t) {
             // This command reuses the discount date's columns: 15 days after the due date give
             // 015 and then 000. The instruction 07 set here does not reach the file, whose field
             // is 0000.
             t.OcorrenciaOriginal.Tipo = toRemessaAlterarPrazoLimiteDeRecebimento;
             t.Instrucao1 = QStringLiteral("07");
             t.DataLimitePagto = venc.addDays(15);
         },
         "0000", "  ", "015000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList l = remessa400BB(c.preparar);
        // The detail is read by index below, so a file too short must end the test here. More than
        // three lines are allowed, since extra records may follow the detail.
        ASSERT_GE(l.size(), 3);
        ConferirCampos(l, {{1, 157, 160, QString::fromLatin1(c.instrucoes)},
                           {1, 392, 393, QString::fromLatin1(c.dias)},
                           {1, 174, 179, QString::fromLatin1(c.desconto)}});
    }
}

// A fine and a negativation each add a record after the detail, and the sequence numbers must
// count them.
TEST(BancoBrasil400, MultaENegativacaoSeguemODetalhe)
{
    const QStringList l = remessa400BB([](TZEDiTitulo& t) {
        t.Instrucao1 = QStringLiteral("88");
        // Written twice: as 07 at 392-393 of the detail and as the last two digits of the 50807
        // that opens the negativation record.
        t.DiasDeNegativacao = 7;
        // The fine record has it in hundredths, so 2 % is 000000000200.
        t.PercentualMulta = Decimal(2);
        t.DataMulta = QDate(2025, 4, 1);
        // 30 days after the due date of 31/03/2025, which the fine record carries as 030.
        t.DataLimitePagto = QDate(2025, 4, 30);
    });
    ASSERT_EQ(l.size(), 5); // header, detail, fine, negativation, trailer
    ConferirCampos(l, {{1, 392, 393, "07"},
                       {1, 395, 400, "000002"},
                       {2, 1, 4, "5992"},
                       {2, 5, 10, "010425"},
                       {2, 11, 22, "000000000200"},
                       {2, 23, 25, "030"},
                       {2, 395, 400, "000003"},
                       {3, 1, 5, "50807"},
                       {4, 1, 1, "9"},
                       {4, 395, 400, "000005"}});
    // The fields checked above cover just the start of this record; this proves it is filled up to
    // the full width.
    EXPECT_EQ(l.at(3).size(), 400);
}

// The same number can mean different things by layout and occurrence: motive 14 of an automatic
// write-off is a protest in CNAB 240 and has no text of its own in CNAB 400.
TEST(BancoBrasil, TextosDosMotivos)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        TZEDiTipoOcorrencia tipo;
        // A lettered motive is passed as 100 plus its digit: 103 has the text that A3 gets in the
        // return test further down.
        int motivo;
        const char* texto;
    };
    // Most lists answer an unknown motive with its number and a general text, but the refusals
    // listed here, 68 in CNAB 240 and 85 in CNAB 400, give an empty one. For 103 outside the
    // refusals the general text shows the first two digits, 10.
    const Caso casos[] = {
        {c240, toRetornoBaixaSolicitada, 15, "15-Título Excluído"},
        {c240, toRetornoRegistroConfirmado, 5, "05 - Outros Motivos"},
        {c240, toRetornoRegistroConfirmado, 11, "11-Por via convencional"},
        {c240, toRetornoBaixaAutomatica, 14, "14-Protestado"},
        {c240, toRetornoBaixaAutomatica, 9, "09-Comandada banco"},
        {c240, toRetornoRegistroRecusado, 1, "01-Codigo do banco invalido"},
        {c240, toRetornoRegistroRecusado, 103, "Rejeição da alteração dos dados do Sacador/avalista"},
        {c240, toRetornoRegistroRecusado, 105, "Registro Rejeitado – Título já Liquidado"},
        {c240, toRetornoRegistroRecusado, 68, ""},
        {c240, toRetornoDebitoTarifas, 20, "20-Tarifa Sobre Emissão de Bloqueto Pré-Emitido pelo Banco"},
        {c240, toRetornoInclusaoDeNegativacao, 15, "15-Negativação recusada - motivos diversos"},
        {c240, toRetornoTituloEmSer, 103, "10 - Outros Motivos"},
        {c240, toRetornoDebitoEmConta, 19, "19-Débito automático"},
        {c400, toRetornoLiquidadoEmCartorio, 9, "09-Liquidação em cartório"},
        {c400, toRetornoComandoRecusado, 73, "73–Numero do controle do participante inválido"},
        {c400, toRetornoComandoRecusado, 99, "99-Outros motivos"},
        {c400, toRetornoComandoRecusado, 85, ""},
        {c400, toRetornoTituloPagoEmCheque, 52, "52-Reembolso de título vendor ou descontado"},
        {c400, toRetornoExclusaoDeNegativacao, 9, "09-Exclusão negativação recusada - motivos diversos"},
        {c400, toRetornoBaixaAutomatica, 14, "14 - Outros Motivos"},
    };
    for (const Caso& c : casos) {
        // The layout is chosen when the component is created, so each case needs its own.
        auto b = NovoBoleto(cobBancoDoBrasil, c.layout);
        EXPECT_EQ(b->Banco.BancoClass().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo),
                  QString::fromUtf8(c.texto))
            << (c.layout == c240 ? "240 " : "400 ") << c.motivo;
    }
}

// The nosso número's width by the agreement's width and the wallet (17 only for the free numbers of
// more than ten digits), the agreement and the wallet it needs first, and the printed beneficiary
// code, wallet and digit checks of the plain and the API collections.
TEST(BancoBrasil, TamanhoDoNossoNumeroECamposImpressos)
{
    struct Caso
    {
        const char* convenio;
        const char* carteira;
        // Only its length matters to these cases: empty, or eleven digits to pass the limit of
        // ten.
        const char* nosso;
        int tamanho;
    };
    // The short widths complete the composed number: 4 digits of agreement and 7 make 11, 6 and 5
    // make 11, 7 and 10 make 17. Wallet 18 reaches 17 with agreements of six and seven digits, but
    // wallet 16 does so with six and stays at 10 with 3141592. Wallet 17 stays short even with a
    // free number.
    const Caso casos[] = {{"1234", "18", "", 7},
                          {"12345", "17", "", 5},
                          {"123456", "12", "", 5},
                          {"123456", "15", "", 5},
                          {"123456", "18", "", 5},
                          {"123456", "11", "", 11},
                          {"123456", "16", "", 11},
                          {"123456", "16", "12345678901", 17},
                          {"123456", "18", "12345678901", 17},
                          {"123456", "17", "12345678901", 5},
                          {"3141592", "17", "", 10},
                          {"3141592", "18", "12345678901", 17},
                          {"3141592", "16", "12345678901", 10},
                          {"12345678", "17", "", 10}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBancoDoBrasil);
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        EXPECT_EQ(b->Banco.BancoClass().CalcularTamMaximoNossoNumero(QString::fromLatin1(c.carteira),
                                                                     QString::fromLatin1(c.nosso)),
                  c.tamanho)
            << c.convenio << " " << c.carteira << " " << c.nosso;
    }
    auto b = NovoBoleto(cobBancoDoBrasil);
    // Caught by hand because the message is compared, not just the type.
    try {
        b->Banco.BancoClass().CalcularTamMaximoNossoNumero(QString());
        // Reached when the call returns normally, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "a width without a wallet";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Banco do Brasil requer que a carteira seja informada antes do Nosso Número."));
    }
    auto api = NovoBoleto(cobBancoDoBrasilAPI);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("55"));
    TZEDiTitulo& ta = NovoTitulo(*api, QDate(2025, 3, 31), 10000, QStringLiteral("55"));
    t.SetCarteira(QStringLiteral("18"));
    ta.SetCarteira(QStringLiteral("18"));
    // The plain collection prints both digits and the API one leaves them out, for the same branch
    // and account.
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("0123-4/12345-6"));
    EXPECT_EQ(api->Banco.MontarCampoCodigoCedente(ta), QStringLiteral("0123/12345"));
    EXPECT_EQ(b->Banco.MontarCampoCarteira(t), QStringLiteral("18/01"));
    // The part after the slash is the Modalidade; once it is empty the slash goes too.
    b->Cedente.Modalidade.clear();
    EXPECT_EQ(b->Banco.MontarCampoCarteira(t), QStringLiteral("18"));
    // The API collection asks for no digits of branch and account.
    for (auto* boleto : {b.get(), api.get()}) {
        // Must follow the printed codes above, which need the digits. The loop borrows plain
        // pointers, and b and api go on owning the components.
        boleto->Cedente.AgenciaDigito.clear();
        boleto->Cedente.ContaDigito.clear();
    }
    EXPECT_THROW(b->Banco.BancoClass().ValidarDigitoAgencia(), EZEDiBoleto);
    EXPECT_THROW(b->Banco.BancoClass().ValidarDigitoConta(), EZEDiBoleto);
    EXPECT_NO_THROW(api->Banco.BancoClass().ValidarDigitoAgencia());
    EXPECT_NO_THROW(api->Banco.BancoClass().ValidarDigitoConta());
}

// The conversions are not exact inverses: several kinds can share a code, and a code can lead back
// to another kind.
TEST(BancoBrasil, OcorrenciasDeCadaLayout)
{
    auto b400 = NovoBoleto(cobBancoDoBrasil, c400);
    TZEDiBancoClass& k = b400->Banco.BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(99), toRetornoOutrasOcorrencias);
    // Code 99 is read as this kind, yet the kind is written back as 02.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("02"));
    EXPECT_EQ(k.CodOcorrenciaToTipo(46), toRetornoChequePendenteCompensacao);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoChequePendenteCompensacao),
              QStringLiteral("46-Título pago com cheque, aguardando compensação"));
    // Two kinds answer with 46, but reading 46 gives the pending cheque, as checked above.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoTituloPagoEmCheque), QStringLiteral("46"));
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoEntradaEmCartorio), QStringLiteral("23"));
    auto b240 = NovoBoleto(cobBancoDoBrasil, c240);
    TZEDiBancoClass& k2 = b240->Banco.BancoClass();
    // The pending cheque that is 46 in CNAB 400 is 50 here, so a code has no meaning without its
    // layout.
    EXPECT_EQ(k2.CodOcorrenciaToTipo(50), toRetornoChequePendenteCompensacao);
    EXPECT_EQ(k2.TipoOcorrenciaToDescricao(toRetornoBaixadoFrancoPagamento),
              QStringLiteral("15 – Franco de Pagamento"));
    EXPECT_EQ(k2.TipoOcorrenciaToCod(toRetornoBaixaSolicitada), QStringLiteral("02"));
    EXPECT_EQ(k2.TipoOcorrenciaToCod(toRetornoChequeDevolvido), QStringLiteral("44"));
}

// The lines of a CNAB 240 remittance of a 7-digit agreement with one title per preparation.
QStringList remessa240BB(std::initializer_list<std::function<void(TZEDiTitulo&)>> titulos, int versao = 0)
{
    auto b = NovoBoleto(cobBancoDoBrasil, c240);
    // 0 leaves the engine's own version in place; any other value has to be set before the
    // remittance is written.
    if (versao)
        b->Banco.BancoClass().LayoutVersaoArquivo = versao;
    int n = 0;
    for (const auto& preparar : titulos) {
        // The amount uses n before it is raised below: the first title has 100,00 and number 1,
        // the second 100,01 and number 2.
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000 + n, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("17"));
        t.SetNossoNumero(QString::number(++n));
        // Called after the defaults, so a preparation can replace the wallet and number just set.
        preparar(t);
    }
    return LinhasCrLf(Remessa(*b));
}

TEST(BancoBrasil240, VersoesSegmentosEContagens)
{
    const auto nada = [](TZEDiTitulo&) {};
    const QStringList tres = remessa240BB({nada, nada, nada});
    ASSERT_EQ(tres.size(), 13);
    ConferirCampos(tres, {{0, 164, 166, "030"},
                          {0, 223, 228, "CSP000"},
                          {1, 14, 16, "020"},
                          {2, 9, 14, "00001P"},
                          {5, 9, 14, "00004P"},
                          {8, 9, 14, "00007P"},
                          {2, 38, 57, "31415920000000001"},
                          {11, 18, 23, "000011"},
                          {12, 24, 29, "000013"}});
    // Version 87 changes the batch version along with the file's, from 020 to 045, and leaves
    // blank the columns that hold CSP000 by default.
    const QStringList v87 = remessa240BB({nada}, 87);
    ConferirCampos(v87, {{0, 164, 166, "087"}, {0, 223, 228, "      "}, {1, 14, 16, "045"}});
    TZEDiTitulo* guardado = nullptr;
    const QStringList email = remessa240BB({[&guardado](TZEDiTitulo& t) {
        // Printing by e-mail adds segment S with the address, a fourth segment for this title.
        t.TipoImpressao = tiEmail;
        t.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
        t.EspecieDoc = QStringLiteral("DM");
        // Another command than registration: 31 appears at 16-17 of segment P and again in segment
        // S.
        t.OcorrenciaOriginal.Tipo = toRemessaDispensarJuros;
        guardado = &t;
    }});
    // Two headers, segments P, Q, R and S, and two trailers. The batch trailer counts its own
    // header and itself, 4 + 2 = 6, and the file trailer counts all 8.
    ASSERT_EQ(email.size(), 8);
    ConferirCampos(email, {{2, 16, 17, "31"},
                           {2, 61, 62, "22"},
                           {2, 107, 108, "02"},
                           {5, 14, 14, "S"},
                           {5, 16, 20, "31800"},
                           {5, 21, 40, "jose@exemplo.com.br"},
                           {6, 18, 23, "000006"},
                           {7, 24, 29, "000008"}});
    ASSERT_NE(guardado, nullptr);
    EXPECT_EQ(guardado->EspecieDoc, QStringLiteral("02"));
}

// A 4-digit agreement's composed number (agreement and 7-digit number) followed by its módulo-11
// digit, worked out by hand (weights 9 to 2 from the right, the remainder itself, 10 as X), and the
// payer's street, number and complement joined by blanks in segment Q.
TEST(BancoBrasil240, NossoNumeroComDigitoEEnderecoDoSacado)
{
    auto b = NovoBoleto(cobBancoDoBrasil, c240);
    // Four digits leave seven for the title's number, so number 1 becomes 12340000001 before its
    // digit.
    b->Cedente.Convenio = QStringLiteral("1234");
    // With these weights the agreement's 1234 adds 58 each time. Number 1 adds 9: 67 leaves 1.
    // Number 5 adds 45: 103 leaves 4. Number 2 adds 18: 76 leaves 10, written as X.
    for (const char* numero : {"1", "5", "2"}) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QString::fromLatin1(numero));
        t.SetCarteira(QStringLiteral("17"));
        t.Sacado.Complemento = QStringLiteral("sala 2");
    }
    b->ListadeBoletos[2]->Sacado.Complemento.clear();
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 13);
    ConferirCampos(l, {{2, 38, 57, QStringLiteral("123400000011").leftJustified(20)},
                       {3, 74, 113, QStringLiteral("Rua das Flores 10 sala 2").leftJustified(40)},
                       {5, 38, 57, QStringLiteral("123400000054").leftJustified(20)},
                       {8, 38, 57, QStringLiteral("12340000002X").leftJustified(20)},
                       {9, 74, 113, QStringLiteral("Rua das Flores 10 ").leftJustified(40)}});
}

// Segment P's wallet (58) by wallet and characteristic, who issues and sends (61-62), the dates,
// the discount code P and R share (142, R 18 and 42), the protest (221-223) and the write-off days
// (225-227), and R's fine; each value worked out from the bank's rules for a title due 31/03/2025.
TEST(BancoBrasil240, SegmentoPCarteiraEmissaoDescontoProtestoEBaixa)
{
    struct Caso
    {
        const char* nome;
        // Takes the beneficiary as well as the title, because the title characteristic and who
        // issues the slip belong to the beneficiary.
        std::function<void(TZEDiCedente&, TZEDiTitulo&)> preparar;
        std::vector<CampoEsperado> campos;
    };
    // The first case shows what stands when nothing is set: interest code 3 with a zero date, no
    // discount, and protest code 3 with no days.
    const std::vector<Caso> casos = {
        {"simples, sem desconto nem protesto",
         [](TZEDiCedente&, TZEDiTitulo&) {},
         {{2, 58, 58, "7"},
          {2, 61, 62, "22"},
          {2, 78, 85, "31032025"},
          {2, 110, 117, "01032025"},
          {2, 118, 126, "300000000"},
          {2, 142, 150, "000000000"},
          {2, 221, 227, "3000000"},
          {4, 18, 26, "000000000"},
          {4, 42, 50, "000000000"},
          {4, 66, 74, "000000000"}}},
        {"caucionada, o banco emite, desconto até 20/03, protesto em 5 dias, limite 15/04",
         [](TZEDiCedente& c, TZEDiTitulo& t) {
             c.CaracTitulo = tcCaucionada;
             c.ResponEmissao = tbBancoEmite;
             // A dated discount has code 1 followed by its date, 120032025, and segment R repeats
             // the code at 18 and 42 though no second or third discount is given.
             t.ValorDesconto = Decimal::deCentavos(500);
             t.DataDesconto = QDate(2025, 3, 20);
             t.CodigoNegativacao = cnProtestarCorrido;
             t.DiasDeProtesto = 5;
             // 15 days after the due date, which end the expected 1050015: code 1, 05 days of
             // protest, a 0, then 015.
             t.DataLimitePagto = QDate(2025, 4, 15);
         },
         {{2, 58, 58, "3"},
          {2, 61, 62, "11"},
          {2, 142, 150, "120032025"},
          {2, 221, 227, "1050015"},
          {4, 18, 18, "1"},
          {4, 42, 42, "1"}}},
        {"descontada, o banco reemite por e-mail, desconto sem data, negativação em 30 dias, outro comando",
         [](TZEDiCedente& c, TZEDiTitulo& t) {
             c.CaracTitulo = tcDescontada;
             c.ResponEmissao = tbBancoReemite;
             t.TipoImpressao = tiEmail;
             t.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
             // Without a date the discount takes code 3 and a zero date, also in segment R.
             t.ValorDesconto = Decimal::deCentavos(500);
             // Negativation has code 8 in the protest field and brings its own 30 days. The
             // write-off columns are blank in this case, not zero as in the first.
             t.CodigoNegativacao = cnNegativar;
             t.DiasDeNegativacao = 30;
             t.OcorrenciaOriginal.Tipo = toRemessaDispensarJuros;
         },
         {{2, 58, 58, "4"},
          {2, 61, 62, "43"},
          {2, 142, 150, "300000000"},
          {2, 221, 227, "8300   "},
          {4, 18, 18, "3"},
          {4, 42, 42, "3"},
          {5, 14, 14, "S"}}},
        {"carteira 11, o banco não reemite, desconto por dia, sem protesto, baixa em 30/04",
         [](TZEDiCedente& c, TZEDiTitulo& t) {
             c.ResponEmissao = tbBancoNaoReemite;
             t.SetCarteira(QStringLiteral("11"));
             t.ValorDesconto = Decimal::deCentavos(500);
             t.DataDesconto = QDate(2025, 3, 25);
             // Given explicitly, this becomes the code itself, in place of the 1 that a dated
             // discount had above.
             t.TipoDesconto = 2;
             t.CodigoNegativacao = cnNaoProtestar;
             // Ignored with cnNaoProtestar: the field shows code 3 and 00 days.
             t.DiasDeProtesto = 10;
             t.DataLimitePagto = QDate(2025, 4, 5);
             // Takes precedence over the payment limit: the field holds 030, the days up to 30/04,
             // and not the 5 days up to 05/04.
             t.DataBaixa = QDate(2025, 4, 30);
         },
         {{2, 58, 58, "1"},
          {2, 61, 62, "52"},
          {2, 142, 150, "225032025"},
          {2, 221, 227, "3000030"},
          {4, 18, 18, "2"},
          {4, 42, 42, "2"}}},
        {"carteira 51 vinculada, protesto em 10 dias úteis, juros desde 01/04, multa em 05/04",
         [](TZEDiCedente& c, TZEDiTitulo& t) {
             c.CaracTitulo = tcVinculada;
             t.SetCarteira(QStringLiteral("51"));
             // Working days change the protest code from 1 to 2, so ten of them give 210.
             t.TipoDiasProtesto = diUteis;
             t.DiasDeProtesto = 10;
             // An amount of interest with a date replaces the default 3 and zeros by code 1 and
             // 01042025.
             t.ValorMoraJuros = Decimal::deCentavos(150);
             t.DataMoraJuros = QDate(2025, 4, 1);
             t.PercentualMulta = Decimal::deCentavos(200);
             t.DataMulta = QDate(2025, 4, 5);
         },
         {{2, 58, 58, "2"}, {2, 118, 126, "101042025"}, {2, 221, 227, "2100000"}, {4, 66, 74, "205042025"}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A case may change the beneficiary, so sharing one component would carry its settings
        // into the next.
        auto b = NovoBoleto(cobBancoDoBrasil, c240);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
        // Set before the preparation, which lets the last two cases put wallets 11 and 51 in its
        // place.
        t.SetCarteira(QStringLiteral("17"));
        caso.preparar(b->Cedente, t);
        const QStringList l = LinhasCrLf(Remessa(*b));
        // The least a title gives: two headers, P, Q, R and two trailers. The indexes used by the
        // cases reach 5, the S of the e-mail case.
        ASSERT_GE(l.size(), 7);
        for (const CampoEsperado& campo : caso.campos)
            ConferirCampos(l, {campo});
    }
}

// Protest days past two digits and write-off days past three are refused while the title is
// prepared, naming the title, before any of its records is written.
TEST(BancoBrasil240, DiasDeProtestoOuDeBaixaLongosRecusados)
{
    // Gives the text of the refusal, or an empty string when the remittance is written, so one
    // comparison with QString() proves acceptance.
    const auto recusa = [](const std::function<void(TZEDiTitulo&)>& preparar) {
        auto b = NovoBoleto(cobBancoDoBrasil, c240);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("17"));
        preparar(t);
        try {
            // The lines are of no interest here; the call is made for the exception it may throw.
            Remessa(*b);
        } catch (const BoletoError& e) {
            return e.Mensagem();
        }
        return QString();
    };
    // 120 needs three digits and the protest field at 222-223 has two, so the value must be
    // refused, not cut to 12 or 20.
    const QString protesto = recusa([](TZEDiTitulo& t) {
        t.CodigoNegativacao = cnProtestarCorrido;
        t.DiasDeProtesto = 120;
    });
    EXPECT_TRUE(protesto.contains(QStringLiteral("o valor \"120\" não cabe em 2 posições")))
        << protesto.toStdString();
    // The message is expected to give the value and the room it has without speaking of a field.
    EXPECT_FALSE(protesto.contains(QStringLiteral("campo"))) << protesto.toStdString();
    // 1000 days after 31/03/2025.
    const QString baixa = recusa([](TZEDiTitulo& t) { t.DataLimitePagto = QDate(2027, 12, 26); });
    EXPECT_TRUE(baixa.contains(QStringLiteral("o valor \"1000\" não cabe em 3 posições")))
        << baixa.toStdString();
    EXPECT_FALSE(baixa.contains(QStringLiteral("campo"))) << baixa.toStdString();
    // 999 days still fit.
    EXPECT_EQ(recusa([](TZEDiTitulo& t) { t.DataLimitePagto = QDate(2027, 12, 25); }), QString());
}

// A batch written call by call, the third title refused at its segment Q (a CEP of nine digits)
// after its P was built: the trailers count the P, Q, R and S of the two titles written, header and
// trailer included (10 in the batch, 12 in the file), as the whole list through the component does.
TEST(BancoBrasil240, TrailersDeUmLoteComSegmentoSEscritoChamadaAChamada)
{
    auto b = NovoBoleto(cobBancoDoBrasil, c240);
    b->Cedente.Convenio = QStringLiteral("1234");
    for (int i = 0; i < 3; ++i) {
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1));
        t.SetCarteira(QStringLiteral("17"));
        // With an e-mail slip each written title has four segments, which is where the count of 8
        // for two titles comes from.
        t.TipoImpressao = tiEmail;
        t.Sacado.Email = QStringLiteral("jose@exemplo.com.br");
    }
    // The callback either spoils or restores the CEP of the title it is given. It writes a value
    // in both cases, so a title spoiled once can be made good by a later call.
    const QStringList trailers = TrailersDeLoteChamadaAChamada(*b, [](TZEDiTitulo& t, bool estragar) {
        t.Sacado.CEP = estragar ? QStringLiteral("130100001") : QStringLiteral("13010-000");
    });
    ASSERT_EQ(trailers.size(), 2);
    // Two titles of four segments plus the batch's header and trailer make 000010 at 18-23. The
    // file trailer gives one batch at 18-23 and adds its own two records to reach 000012 at 24-29.
    ConferirCampos(trailers, {{0, 1, 23, QStringLiteral("00100015         000010")},
                              {0, 24, 115, QString(92, QLatin1Char('0'))},
                              {1, 1, 29, QStringLiteral("00199999         000001000012")}});
}

// A title begins at segment T and its U completes it; this file opens the batch with a U that has
// no T before it.
TEST(BancoBrasil240, RetornoSegmentosEMotivosComLetra)
{
    auto b = NovoBoleto(cobBancoDoBrasil, c240);
    // The first U carries 999,99 so that a value leaking from it into the title would show. The T
    // holds three motives of two columns from 214, two of them starting with a letter.
    const QStringList linhas = {
        Linha(240, {{1, QStringLiteral("00100000")},
                    {18, QStringLiteral("211222333000181003141592")},
                    {144, QStringLiteral("07032025")},
                    {158, QStringLiteral("000042")}}),
        Linha(240, {{1, QStringLiteral("00100011")}}),
        Linha(240, {{1, QStringLiteral("0010001300001U 06")}, {78, QStringLiteral("000000000099999")}}),
        Linha(240, {{1, QStringLiteral("0010001300002T 03")},
                    {38, QStringLiteral("31415920000000007")},
                    {58, QStringLiteral("7")},
                    {74, QStringLiteral("31032025000000000010000")},
                    {214, QStringLiteral("A308A0")}}),
        Linha(240, {{1, QStringLiteral("0010001300003U 03")}, {138, QStringLiteral("0703202500000000")}}),
        Linha(240, {{1, QStringLiteral("00100015")}}),
        Linha(240, {{1, QStringLiteral("00199999")}})};
    LerRetornoDasLinhas(*b, linhas);
    // The U without a T makes no title of its own.
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // The seven digits of the agreement are taken off 31415920000000007, leaving the ten of the
    // title's own number.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("0000000007"));
    // "A0" is no lettered motive: it reads as 0, which the refusal's list does not have.
    EXPECT_EQ(t.MotivoRejeicaoComando,
              (QStringList{QStringLiteral("A3"), QStringLiteral("08"), QStringLiteral("A0")}));
    // The unknown motive still has an entry, an empty one, so the texts keep the same indexes as
    // the motives.
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("Rejeição da alteração dos dados do Sacador/avalista"),
                           QStringLiteral("08-Nosso numero invalido"), QString()}));
    // The title's own U has no amounts; a positive value here could come from the stray one.
    EXPECT_FALSE(t.ValorRecebido.positivo());
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 7));
    EXPECT_EQ(b->NumeroArquivo, 42);
}

// A free number must come back whole, without an agreement being cut from its front.
TEST(BancoBrasil240, RetornoComNossoNumeroLivreDe17Digitos)
{
    auto b = NovoBoleto(cobBancoDoBrasil, c240);
    // Six digits, and the number below begins with the same six: the reader has to keep them all
    // the same, as the 17 digits expected at the end show.
    b->Cedente.Convenio = QStringLiteral("123456");
    const QStringList linhas = {
        Linha(240, {{1, QStringLiteral("00100000")}, {18, QStringLiteral("211222333000181000123456")}}),
        Linha(240, {{1, QStringLiteral("00100011")}}),
        Linha(240, {{1, QStringLiteral("0010001300001T 06")},
                    {38, QStringLiteral("12345678901234567")},
                    {58, QStringLiteral("7")},
                    {74, QStringLiteral("31032025000000000010000")}}),
        Linha(240, {{1, QStringLiteral("0010001300002U 06")}}),
        Linha(240, {{1, QStringLiteral("00100015")}}),
        Linha(240, {{1, QStringLiteral("00199999")}})};
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("12345678901234567"));
}

} // namespace

namespace {

// A one-title CNAB 400 remittance of Banco do Brasil with the agreement, wallet and nosso número
// given, a guarantor company, a discount and interest.
QStringList remessa400BBCompleta(const char* convenio, const char* carteira, const char* nosso,
                                 const std::function<void(TZEDiBoleto&, TZEDiTitulo&)>& ajustar = {})
{
    auto b = NovoBoleto(cobBancoDoBrasil);
    b->Cedente.Convenio = QString::fromLatin1(convenio);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 12345, QStringLiteral("1"), QStringLiteral("DOC42"));
    t.SetCarteira(QString::fromLatin1(carteira));
    // Replaces the number 1 given when the title was created.
    t.SetNossoNumero(QString::fromLatin1(nosso));
    t.EspecieDoc = QStringLiteral("DM");
    t.Aceite = atSim;
    t.ValorMoraJuros = Decimal::deCentavos(123);
    t.ValorDesconto = Decimal(2);
    t.DataDesconto = QDate(2025, 3, 20);
    t.Sacado.NomeSacado = QStringLiteral("JOAO SOUZA");
    t.Sacado.SacadoAvalista.Pessoa = pJuridica;
    // The note at 352-391 has 40 columns: CNPJ and its 14 digits take 18 and a blank one, so the
    // name is cut to 21 characters, ending in LTD.
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("AVALISTA COMERCIO LTDA");
    t.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11222333000181");
    // The default is an empty function, and calling one throws std::bad_function_call.
    if (ajustar)
        ajustar(*b, t);
    return LinhasCrLf(Remessa(*b));
}

} // namespace

// The header and detail of both CNAB 400 kinds, field by field as the bank's layout places them:
// kind 7 for a 7-digit agreement (agreement at 32-38, the composed number zero-filled at 64-80),
// kind 1 for shorter ones (a 4-digit agreement zero-filled at 32-37, any other blank-filled, the
// number blank-filled at 63-73 and its digit at 74); from 102 on both are the same.
TEST(BancoBrasil400, CabecalhoEDetalheCampoACampo)
{
    struct Caso
    {
        const char* nome;
        const char* convenio;
        const char* carteira;
        const char* nosso;
        std::vector<CampoEsperado> campos;
    };
    // Trailing blanks are left out of the expected texts: COBRANCA stands for all 15 columns of
    // 12-26, and an empty text for a blank range.
    const std::vector<CampoEsperado> comuns = {{0, 1, 11, "01REMESSA01"},
                                               {0, 12, 26, "COBRANCA"},
                                               {0, 27, 30, "0123"},
                                               {0, 31, 31, "4"},
                                               {0, 32, 39, "00012345"},
                                               {0, 40, 40, "6"},
                                               {0, 77, 79, "001"},
                                               {0, 80, 94, "BANCODOBRASIL"},
                                               {0, 95, 100, "070325"},
                                               {0, 101, 107, "0000001"},
                                               {0, 395, 400, "000001"},
                                               {1, 2, 3, "02"},
                                               {1, 4, 17, "11222333000181"},
                                               {1, 18, 21, "0123"},
                                               {1, 22, 22, "4"},
                                               {1, 23, 30, "00012345"},
                                               {1, 31, 31, "6"},
                                               {1, 109, 110, "01"},
                                               {1, 111, 120, "DOC42"},
                                               {1, 121, 126, "310325"},
                                               {1, 127, 139, "0000000012345"},
                                               {1, 140, 142, "001"},
                                               {1, 143, 146, "0000"},
                                               {1, 147, 147, ""},
                                               {1, 148, 149, "01"},
                                               {1, 150, 150, "A"},
                                               {1, 151, 156, "010325"},
                                               {1, 157, 160, "0000"},
                                               {1, 161, 173, "0000000000123"},
                                               {1, 174, 179, "200325"},
                                               {1, 180, 192, "0000000000200"},
                                               {1, 193, 205, "0000000000000"},
                                               {1, 206, 218, "0000000000000"},
                                               {1, 219, 220, "01"},
                                               {1, 221, 234, "00012345678909"},
                                               {1, 235, 271, "JOAO SOUZA"},
                                               {1, 272, 274, ""},
                                               {1, 275, 314, "RUA DAS FLORES, 10, "},
                                               {1, 315, 326, "CENTRO"},
                                               {1, 327, 334, "13010000"},
                                               {1, 335, 349, "CAMPINAS"},
                                               {1, 350, 351, "SP"},
                                               {1, 352, 391, "AVALISTA COMERCIO LTD CNPJ11222333000181"},
                                               {1, 392, 393, ""},
                                               {1, 394, 394, ""},
                                               {1, 395, 400, "000002"}};
    // Kind 7 joins 3141592 and 0000000042 into 17 digits. Kind 1 has eleven: 1234 with 0000055, or
    // 012345 with 00007. For 12340000055 the weighted sum is 143, a multiple of 11, hence the
    // digit 0. The header zero-fills the five-digit agreement that the detail fills with a blank.
    const Caso casos[] = {
        {"convênio de 7 dígitos, carteira 17",
         "3141592",
         "17",
         "42",
         {{0, 41, 46, "000000"},
          {0, 108, 129, ""},
          {0, 130, 136, "3141592"},
          {0, 137, 394, ""},
          {1, 1, 1, "7"},
          {1, 32, 38, "3141592"},
          {1, 39, 63, "SEUDOC42"},
          {1, 64, 80, "31415920000000042"},
          {1, 81, 84, "0000"},
          {1, 85, 87, ""},
          {1, 88, 88, "A"},
          {1, 89, 91, ""},
          {1, 92, 94, "001"},
          {1, 95, 101, "0000000"},
          {1, 102, 106, ""},
          {1, 107, 108, "17"}}},
        {"convênio de 4 dígitos, carteira 18",
         "1234",
         "18",
         "55",
         {{0, 41, 46, "001234"},
          {0, 108, 394, ""},
          {1, 1, 1, "1"},
          {1, 32, 37, "001234"},
          {1, 38, 62, "SEUDOC42"},
          {1, 63, 73, "12340000055"},
          {1, 74, 74, "0"},
          {1, 75, 78, "0000"},
          {1, 79, 81, ""},
          {1, 82, 82, "A"},
          {1, 83, 85, ""},
          {1, 86, 88, "001"},
          {1, 89, 101, "0000000000000"},
          {1, 102, 106, ""},
          {1, 107, 108, "18"}}},
        {"convênio de 5 dígitos, carteira 18",
         "12345",
         "18",
         "7",
         {{0, 41, 46, "012345"},
          {1, 1, 1, "1"},
          {1, 32, 37, " 12345"},
          {1, 63, 73, "01234500007"},
          {1, 82, 82, "A"},
          {1, 107, 108, "18"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QStringList l = remessa400BBCompleta(c.convenio, c.carteira, c.nosso);
        ASSERT_EQ(l.size(), 4); // header, detail, fine, trailer
        EXPECT_EQ(l.at(0).size(), 400);
        EXPECT_EQ(l.at(1).size(), 400);
        // The shared fields run against every case, so a difference between the kinds past column
        // 102 shows up under the case's name.
        for (const CampoEsperado& e : comuns)
            ConferirCampos(l, {e});
        for (const CampoEsperado& e : c.campos)
            ConferirCampos(l, {e});
    }
}

// The wallets whose numbers the bank gives carry zeros (17 for kind 7, 11 and a blank digit for
// kind 1), and the kind of collection of wallets 11 and 17 follows the beneficiary's title
// characteristic; the title's first message line takes the place of the guarantor's note.
TEST(BancoBrasil400, CarteirasDoBancoTipoDeCobrancaEMensagem)
{
    struct Caso
    {
        const char* nome;
        const char* convenio;
        const char* carteira;
        // Gives the code and letters at 102-106, such as 02VIN, for wallets 11 and 17; wallet 18
        // leaves them blank whatever it is.
        TZEDiCaracTitulo carac;
        std::vector<CampoEsperado> campos;
    };
    const Caso casos[] = {
        {"carteira 11 vinculada, tipo 7",
         "3141592",
         "11",
         tcVinculada,
         {{1, 64, 80, "00000000000000000"}, {1, 102, 106, "02VIN"}}},
        {"carteira 17 descontada, tipo 7, o banco emite",
         "3141592",
         "17",
         tcDescontada,
         {{1, 64, 80, "00000000000000000"}, {1, 102, 106, "04DSC"}}},
        {"carteira 11 vendor, tipo 1",
         "123456",
         "11",
         tcVendor,
         {{1, 63, 73, "00000000000"}, {1, 74, 74, ""}, {1, 102, 106, "08VDR"}}},
        {"carteira 18 vinculada: sem tipo de cobrança", "123456", "18", tcVinculada, {{1, 102, 106, ""}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The number 42 is passed in each case, so the zeros expected show that it was dropped.
        // The callback refers to c, which lives on through the call.
        const QStringList l =
            remessa400BBCompleta(c.convenio, c.carteira, "42", [&c](TZEDiBoleto& b, TZEDiTitulo& t) {
                b.Cedente.CaracTitulo = c.carac;
                // This is what puts wallet 17 among those numbered by the bank: in the test above
                // the same wallet keeps its 42 in the composed number.
                b.Cedente.ResponEmissao = tbBancoEmite;
                // The helper has already set a guarantor, so both compete for columns 352-391. The
                // first line wins, and the second does not appear there.
                t.Mensagem = QStringList{QStringLiteral("NAO RECEBER APOS O VENCIMENTO"),
                                         QStringLiteral("SEGUNDA LINHA")};
            });
        ASSERT_EQ(l.size(), 4);
        for (const CampoEsperado& e : c.campos)
            ConferirCampos(l, {e});
        ConferirCampos(l, {{1, 352, 391, "NAO RECEBER APOS O VENCIMENTO"}});
    }
}
