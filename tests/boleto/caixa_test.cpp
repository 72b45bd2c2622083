#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

// Bank 104 in its current layout as the bank gives it: the modality nosso número and its digit,
// the beneficiary's digit, the free field, the code tables of both layouts and the CNAB 240
// return's settlement channel.
namespace {

using namespace boleto;

// The modality by wallet and issuer, the nosso número digit (a remainder of 10 is 0) and the
// printed fields; a wallet other than RG or SR, lower case included, is refused.
TEST(Caixa, NossoNumeroDaModalidadeEDigitos)
{
    struct Caso
    {
        const char* carteira;
        TZEDiResponEmissao emissao;
        const char* nosso;
        const char* impresso;
    };
    const Caso casos[] = {{"RG", tbCliEmite, "123", "14000000000000123-1"},
                          {"SR", tbCliEmite, "8", "24000000000000008-0"},
                          {"RG", tbBancoEmite, "123", "11000000000000123-6"},
                          {"SR", tbBancoEmite, "", "21000000000000000-9"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobCaixaEconomica);
        b->Cedente.CodigoCedente = QStringLiteral("205713");
        b->Cedente.ResponEmissao = c.emissao;
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QString::fromLatin1(c.nosso));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso)) << c.impresso;
    }
    auto b = NovoBoleto(cobCaixaEconomica);
    b->Cedente.CodigoCedente = QStringLiteral("205713");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("123"));
    t.SetCarteira(QStringLiteral("RG"));
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("0123/205713-1"));
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t), QStringLiteral("10494995700000150002057131000100040000001234"));
    EXPECT_EQ(b->Banco.BancoClass().GetLocalPagamento(),
              QStringLiteral("Preferencialmente nas Casas Lotéricas até o valor limite"));
    // The seven-digit code of layout version 7 goes into the free field without a digit.
    b->Banco.SetLayoutVersaoArquivo(7);
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19, 7), QStringLiteral("0205713"));
    t.SetCarteira(QStringLiteral("rg"));
    try {
        b->Banco.MontarCampoNossoNumero(t);
        ADD_FAILURE();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Carteira Inválida.\r\nUtilize \"RG\" ou \"SR\"")))
            << qPrintable(e.Mensagem());
    }
}

// The slip's acceptance letter is the remittance's, A or N; a bank without its own rule prints S.
TEST(Caixa, AceiteImpressoNoBoleto)
{
    for (const auto& [cobranca, sim] : {std::pair{cobCaixaEconomica, "A"}, std::pair{cobItau, "S"}}) {
        auto b = NovoBoleto(cobranca);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("123"));
        t.Aceite = atSim;
        EXPECT_EQ(b->Banco.BancoClass().DefineAceiteSimNao(t), QString::fromLatin1(sim)) << cobranca;
        t.Aceite = atNao;
        EXPECT_EQ(b->Banco.BancoClass().DefineAceiteSimNao(t), QStringLiteral("N")) << cobranca;
    }
}

// The CNAB 400 detail's branch and code (the 7-digit code of version 7 after three zeros), the
// number after the modality (zeros when the bank numbers the title) and the trimmed address and
// city, worked out by hand.
TEST(Caixa, Remessa400AgenciaCodigoNossoNumeroEEndereco)
{
    struct Caso
    {
        int versao;
        TZEDiResponEmissao emissao;
        const char* agenciaECodigo;
        const char* nosso;
    };
    const Caso casos[] = {{0, tbCliEmite, "0123205713", "14000000000000123"},
                          {7, tbCliEmite, "0000205713", "14000000000000123"},
                          {0, tbBancoEmite, "0123205713", "11000000000000000"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nosso);
        auto b = NovoBoleto(cobCaixaEconomica, c400);
        b->Cedente.CodigoCedente = QStringLiteral("205713");
        b->Cedente.ResponEmissao = c.emissao;
        if (c.versao)
            b->Banco.SetLayoutVersaoArquivo(c.versao);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("RG"));
        t.Sacado.Logradouro = QStringLiteral("  Rua das Flores ");
        t.Sacado.Numero = QStringLiteral(" 10");
        t.Sacado.Cidade = QStringLiteral("  Campinas ");
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), 3);
        ConferirCampos(l, {{1, 18, 27, QString::fromLatin1(c.agenciaECodigo)},
                           {1, 57, 73, QString::fromLatin1(c.nosso)},
                           {1, 275, 314, QStringLiteral("RUA DAS FLORES, 10 ").leftJustified(40)},
                           {1, 335, 349, QStringLiteral("CAMPINAS").leftJustified(15)}});
    }
}

// Positions 392-393 of the CNAB 400 detail: the days to a protest after the due date, else to
// the payment limit, else 99; first instruction 01 with a protest, 02 without. A term of three
// digits is refused rather than sent as its first two.
TEST(Caixa, Remessa400PrazoEInstrucao)
{
    struct Caso
    {
        const char* nome;
        int diasProtesto; // 0: none
        int diasLimite;   // 0: none
        const char* prazo; // nullptr: refused
        const char* instrucao;
    };
    const Caso casos[] = {{"protesto", 15, 30, "15", "01"},
                          {"limite", 0, 30, "30", "02"},
                          {"sem prazo", 0, 0, "99", "02"},
                          {"protesto de 120 dias", 120, 0, nullptr, "01"},
                          {"limite de 100 dias", 0, 100, nullptr, "02"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobCaixaEconomica, c400);
        b->Cedente.CodigoCedente = QStringLiteral("205713");
        const QDate vencimento(2025, 1, 10);
        TZEDiTitulo& t = NovoTitulo(*b, vencimento, 15000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("RG"));
        if (c.diasProtesto > 0) {
            t.DiasDeProtesto = c.diasProtesto;
            t.SetDataProtesto(vencimento.addDays(c.diasProtesto));
        }
        if (c.diasLimite > 0)
            t.DataLimitePagto = vencimento.addDays(c.diasLimite);
        if (c.prazo == nullptr) {
            EXPECT_THROW(Remessa(*b), BoletoError);
            continue;
        }
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), 3);
        ConferirCampos(l, {{1, 392, 393, QString::fromLatin1(c.prazo)},
                           {1, 157, 160, QString::fromLatin1(c.instrucao) + QStringLiteral("00")}});
        EXPECT_EQ(t.Instrucao1, QLatin1String(c.instrucao));
    }
}

// The CNAB 400 detail of both Caixa layouts: a fine not above zero is no fine, its amount zeros;
// a negative interest has no sign to go into the numeric field and refuses the title, naming it.
TEST(Caixa, Remessa400MultaNaoPositivaEJurosNegativo)
{
    for (const TZEDiTipoCobranca cobranca : {cobCaixaEconomica, cobCaixaSicob}) {
        SCOPED_TRACE(int(cobranca));
        for (const Decimal multa : {Decimal(), Decimal(-2), Decimal(2)}) {
            auto b = NovoBoleto(cobranca, c400);
            b->Cedente.CodigoCedente = QStringLiteral("205713");
            TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("123"));
            t.SetCarteira(QStringLiteral("RG"));
            t.PercentualMulta = multa;
            const QStringList l = LinhasCrLf(Remessa(*b));
            ASSERT_GE(l.size(), 3);
            ConferirCampos(
                l, {{1, 358, 367,
                     multa.positivo() ? QStringLiteral("0000000300") : QString(10, QLatin1Char('0'))}});
        }
        auto b = NovoBoleto(cobranca, c400);
        b->Cedente.CodigoCedente = QStringLiteral("205713");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("RG"));
        t.ValorMoraJuros = Decimal::deCentavos(-10);
        try {
            Remessa(*b);
            ADD_FAILURE() << "written with a negative interest";
        } catch (const BoletoError& e) {
            EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("valor negativo (R$ -0,10)")))
                << qPrintable(e.Mensagem());
        }
    }
}

// SICOB's CNAB 400 nosso número: the set-out number's first ten characters and the digit of all
// its digits (the printed numbers of the same titles are 8224681357-6 and 824681357913579-1), and
// the trimmed address.
TEST(Caixa, Sicob400NossoNumeroEEndereco)
{
    struct Caso
    {
        const char* convenio;
        TZEDiTipoCarteira tipoCarteira;
        const char* nosso;
        const char* campo;
    };
    const Caso casos[] = {{"", tctSimples, "24681357", "82246813576"},
                          {"870123", tctEletronica, "24681357913579", "82468135791"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nosso);
        auto b = NovoBoleto(cobCaixaSicob, c400);
        b->Cedente.SetAgencia(QStringLiteral("03721"));
        b->Cedente.CodigoCedente = QStringLiteral("87000005813");
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        b->Cedente.TipoCarteira = c.tipoCarteira;
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("SR"));
        t.SetNossoNumero(QString::fromLatin1(c.nosso));
        t.Sacado.Logradouro = QStringLiteral(" Rua das Flores");
        t.Sacado.Complemento = QStringLiteral(" fundos ");
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 3);
        ConferirCampos(l, {{1, 63, 73, QString::fromLatin1(c.campo)},
                           {1, 275, 314, QStringLiteral("RUA DAS FLORES, 10 FUNDOS").leftJustified(40)}});
    }
}

// SICOB's CNAB 400 commands under the members the layout names: the own number 08, other data 31,
// the title's data (the engine's "other changes") 12.
TEST(Caixa, Sicob400Comandos)
{
    const std::pair<TZEDiTipoOcorrencia, const char*> casos[] = {{toRemessaAlterarSeuNumero, "08"},
                                                                 {toRemessaAlterarOutrosDados, "31"},
                                                                 {toRemessaOutrasAlteracoes, "12"},
                                                                 {toRemessaAlterarNumeroControle, "01"}};
    for (const auto& [comando, codigo] : casos) {
        SCOPED_TRACE(codigo);
        auto b = NovoBoleto(cobCaixaSicob, c400);
        b->Cedente.SetAgencia(QStringLiteral("03721"));
        b->Cedente.CodigoCedente = QStringLiteral("87000005813");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("SR"));
        t.OcorrenciaOriginal.Tipo = comando;
        ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 109, 110, QString::fromLatin1(codigo)}});
    }
}

// SICOB's commands read back: every code the CNAB 400 writer puts at 109-110 reads as the kind
// that writes the same code again, the title's data (12) under the engine's "other changes" and
// other data (31) under its own member; a code the layout does not list reads as a new title.
TEST(Caixa, SicobComandosLidosVoltamAoMesmoCodigo)
{
    const std::pair<int, TZEDiTipoOcorrencia> casos[] = {{2, toRemessaBaixar},
                                                         {4, toRemessaConcederAbatimento},
                                                         {5, toRemessaCancelarAbatimento},
                                                         {6, toRemessaAlterarVencimento},
                                                         {7, toRemessaAlterarControleParticipante},
                                                         {8, toRemessaAlterarSeuNumero},
                                                         {9, toRemessaProtestar},
                                                         {10, toRemessaSustarProtestoEBaixar},
                                                         {11, toRemessaDispensarJuros},
                                                         {12, toRemessaOutrasAlteracoes},
                                                         {31, toRemessaAlterarOutrosDados},
                                                         {32, toRemessaCancelarDesconto},
                                                         {3, toRemessaRegistrar},
                                                         {40, toRemessaRegistrar}};
    for (const auto& [codigo, tipo] : casos) {
        SCOPED_TRACE(codigo);
        auto b = NovoBoleto(cobCaixaSicob, c400);
        b->Cedente.SetAgencia(QStringLiteral("03721"));
        b->Cedente.CodigoCedente = QStringLiteral("87000005813");
        EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipoRemessa(codigo), tipo);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("SR"));
        t.OcorrenciaOriginal.Tipo = b->Banco.BancoClass().CodOcorrenciaToTipoRemessa(codigo);
        ConferirCampos(
            LinhasCrLf(Remessa(*b)),
            {{1, 109, 110, codigo == 3 || codigo == 40 ? QStringLiteral("01") : ZerosEsquerda(codigo, 2)}});
    }
}

// SICOB's CNAB 400 header and detail field by field as the layout places them: the printed
// beneficiary code's sixteen digits in both, the first message line at 77-106, the wallet's code,
// the document kinds of this layout ("DMI" has none), instruction 1 set to 07 without a protest,
// the interest date, the fine as the percentage of the value, the payer's name again at 368-389.
TEST(Caixa, Sicob400CabecalhoEDetalheCampoACampo)
{
    struct Caso
    {
        const char* nome;
        std::function<void(TZEDiTitulo&)> ajustar;
        std::vector<CampoEsperado> campos;
    };
    const Caso casos[] = {
        {"sem protesto",
         [](TZEDiTitulo& t) { t.Instrucao1 = QStringLiteral("01"); },
         {{1, 148, 149, "00"}, {1, 157, 158, "07"}, {1, 174, 179, "000000"}, {1, 392, 393, "00"}}},
        {"protesto 15 dias depois, desconto sem data",
         [](TZEDiTitulo& t) {
             t.Instrucao1 = QStringLiteral("01");
             t.EspecieDoc = QStringLiteral("DS");
             t.SetDataProtesto(QDate(2025, 1, 25));
             t.ValorDesconto = Decimal(1);
         },
         {{1, 148, 149, "12"},
          {1, 157, 158, "01"},
          {1, 174, 179, "777777"},
          {1, 180, 192, "0000000000100"},
          {1, 392, 393, "15"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto b = NovoBoleto(cobCaixaSicob, c400);
        b->Cedente.Nome = QStringLiteral("FARMACIA ZEFRA LTDA");
        b->Cedente.SetAgencia(QStringLiteral("03721"));
        b->Cedente.CodigoCedente = QStringLiteral("87000005813");
        TZEDiTitulo& t =
            NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("1"), QStringLiteral("DOC7"));
        t.SetCarteira(QStringLiteral("SR"));
        t.SetNossoNumero(QStringLiteral("24681357"));
        t.EspecieDoc = QStringLiteral("DMI");
        t.Aceite = atNao;
        t.Instrucao2 = QStringLiteral("2");
        t.ValorMoraJuros = Decimal::deCentavos(50);
        t.DataMoraJuros = QDate(2025, 1, 11);
        t.PercentualMulta = Decimal(2);
        t.Mensagem = QStringList{QStringLiteral("PRIMEIRA LINHA"), QStringLiteral("SEGUNDA LINHA")};
        t.Sacado.NomeSacado = QStringLiteral("JOAO SOUZA");
        c.ajustar(t);
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), 3);
        EXPECT_EQ(l.at(1).size(), 400);
        ConferirCampos(l, {{0, 1, 11, "01REMESSA01"},
                           {0, 12, 26, "COBRANCA"},
                           {0, 27, 42, "3721870000058130"},
                           {0, 43, 46, ""},
                           {0, 47, 76, "FARMACIA ZEFRA LTDA"},
                           {0, 77, 79, "104"},
                           {0, 80, 94, "C ECON FEDERAL"},
                           {0, 95, 100, "070325"},
                           {0, 101, 389, ""},
                           {0, 390, 394, "00001"},
                           {0, 395, 400, "000001"},
                           {1, 1, 1, "7"},
                           {1, 2, 3, "02"},
                           {1, 4, 17, "11222333000181"},
                           {1, 18, 33, "3721870000058130"},
                           {1, 34, 35, ""},
                           {1, 36, 37, "00"},
                           {1, 38, 62, "SEUDOC7"},
                           {1, 63, 73, "82246813576"},
                           {1, 74, 76, ""},
                           {1, 77, 106, "PRIMEIRA LINHA"},
                           {1, 107, 108, "14"},
                           {1, 109, 110, "01"},
                           {1, 111, 120, "DOC7"},
                           {1, 121, 126, "100125"},
                           {1, 127, 139, "0000000015000"},
                           {1, 140, 142, "104"},
                           {1, 143, 147, "00000"},
                           {1, 150, 150, "N"},
                           {1, 151, 156, "010325"},
                           {1, 159, 160, "02"},
                           {1, 161, 173, "0000000000050"},
                           {1, 193, 218, QString(26, QLatin1Char('0'))},
                           {1, 219, 220, "01"},
                           {1, 221, 234, "00012345678909"},
                           {1, 235, 274, "JOAO SOUZA"},
                           {1, 275, 314, "RUA DAS FLORES, 10 "},
                           {1, 315, 326, "CENTRO"},
                           {1, 327, 334, "13010000"},
                           {1, 335, 349, "CAMPINAS"},
                           {1, 350, 351, "SP"},
                           {1, 352, 357, "110125"},
                           {1, 358, 367, "0000000300"},
                           {1, 368, 389, "JOAO SOUZA"},
                           {1, 390, 391, "00"},
                           {1, 394, 394, "1"},
                           {1, 395, 400, "000002"},
                           {2, 1, 1, "9"},
                           {2, 2, 394, ""},
                           {2, 395, 400, "000003"}});
        for (const CampoEsperado& e : c.campos)
            ConferirCampos(l, {e});
    }
}

// The other wallets' CNAB 400 nosso número: CR issued by the beneficiary and DE set out as "9" and
// nine digits with their digit (9024681357 weighed 9 down to 2 from the right sums 282, remainder
// 7; 9000000007 sums 135, remainder 3); CS, and CR the bank issues, zeros and a blank.
TEST(Caixa, Sicob400NossoNumeroDasOutrasCarteiras)
{
    struct Caso
    {
        const char* carteira;
        TZEDiResponEmissao emissao;
        const char* nosso;
        const char* campo;
    };
    const Caso casos[] = {{"CR", tbCliEmite, "24681357", "90246813577"},
                          {"DE", tbCliEmite, "7", "90000000073"},
                          {"CR", tbBancoEmite, "24681357", "0000000000 "},
                          {"CS", tbCliEmite, "24681357", "0000000000 "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.carteira) + " " + c.nosso);
        auto b = NovoBoleto(cobCaixaSicob, c400);
        b->Cedente.SetAgencia(QStringLiteral("03721"));
        b->Cedente.CodigoCedente = QStringLiteral("87000005813");
        b->Cedente.ResponEmissao = c.emissao;
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("1"));
        t.SetCarteira(QString::fromLatin1(c.carteira));
        t.SetNossoNumero(QString::fromLatin1(c.nosso));
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_GE(l.size(), 3);
        ConferirCampos(l, {{1, 63, 73, QString::fromLatin1(c.campo)}});
    }
}

// SICOB's CNAB 400 return gives back at 63-73 what the remittance wrote there: the set-out nosso
// número and its digit. Eleven digits ending in the digit of the other ten read as those ten
// (8224681357-6, 9024681357-7); a field the number fills alone, with a zero in front or a blank
// at 73, reads as it stands; eleven digits whose last is not that digit are refused by the
// title, as a number longer than ten always was.
TEST(Caixa, Sicob400RetornoNossoNumeroComDigito)
{
    struct Caso
    {
        const char* campo;
        const char* carteira;
        const char* lido; // nullptr: the title refuses it
    };
    const Caso casos[] = {{"82246813576", "14", "8224681357"}, {"90246813577", "12", "9024681357"},
                          {"8224681357 ", "14", "8224681357"}, {"08224681357", "14", "8224681357"},
                          {"00000000001", "11", "0000000001"}, {"82246813575", "14", nullptr}};
    QString cabecalho = Linha(400, {{27, QStringLiteral("0123400012345")}});
    cabecalho.replace(0, 9, QStringLiteral("02RETORNO"));
    cabecalho.replace(76, 3, QStringLiteral("104"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        auto b = NovoBoleto(cobCaixaSicob, c400);
        const QStringList linhas = {cabecalho,
                                    Linha(400, {{1, QStringLiteral("1")},
                                                {63, QString::fromLatin1(c.campo)},
                                                {107, QString::fromLatin1(c.carteira) + QStringLiteral("21")}}),
                                    Linha(400, {{1, QStringLiteral("9")}})};
        if (!c.lido) {
            EXPECT_THROW(LerRetornoDasLinhas(*b, linhas), std::exception);
            continue;
        }
        LerRetornoDasLinhas(*b, linhas);
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QString::fromLatin1(c.lido));
        EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    }
}

// Return codes and their texts by layout; a code the layout does not list has no type, a type
// without a code neither code nor text.
TEST(Caixa, OcorrenciasDeRetornoPorLayout)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        int codigo;
        TZEDiTipoOcorrencia tipo;
        const char* texto;
    };
    const Caso casos[] = {
        {c240, 1, toRetornoSolicitacaoImpressaoTituloConfirmada,
         "01-Solicitação de Impressão de Títulos Confirmada"},
        {c240, 6, toRetornoLiquidado, "06-Liquidação"},
        {c240, 25, toRetornoBaixaPorProtesto, "25-Protestado e Baixado (Baixa por ter sido protestado)"},
        {c240, 62, toRetornoConfirmacaoAlteracaoValorPercentualMinimoMaximo,
         "62-Confirmação de Alteração do Valor/Percentual Mínimo/Máximo"},
        {c400, 1, toRetornoRegistroConfirmado, "01-Entrada Confirmada"},
        {c400, 21, toRetornoLiquidado, "21-Liquidação"},
        {c400, 34, toRetornoDebitoTarifas, "34-Tarifas Diversas"},
        {c400, 99, toRetornoRegistroRecusado, "99-Rejeição do Título"},
        {c400, 51, toRetornoTituloDDAReconhecidoPagador, ""},
        {c240, 17, toRetornoLiquidadoAposBaixaOuNaoRegistro, ""},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobCaixaEconomica, c.layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), c.tipo);
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(c.tipo), QString::fromUtf8(c.texto));
        EXPECT_EQ(banco.TipoOcorrenciaToCod(c.tipo),
                  *c.texto ? QStringLiteral("%1").arg(c.codigo, 2, 10, QLatin1Char('0')) : QString());
    }
    auto b = NovoBoleto(cobCaixaEconomica, c240);
    EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipo(21), toTipoOcorrenciaNenhum);
}

// The CNAB 240 commands both ways: altering the payer's data is command 31, and command 48 reads
// as altering the minimum value, which writes 01.
TEST(Caixa, ComandosDeRemessa)
{
    auto b = NovoBoleto(cobCaixaEconomica, c240);
    TZEDiBancoClass& banco = b->Banco.BancoClass();
    const std::pair<TZEDiTipoOcorrencia, const char*> escritos[] = {
        {toRemessaBaixar, "02"},
        {toRemessaAlterarOutrosDados, "31"},
        {toRemessaAlterarNomeEnderecoSacado, "31"},
        {toRemessaAlterarValorTitulo, "47"},
        {toRemessaAlterarValorMinimo, "01"},
        {toRemessaRegistrar, "01"}};
    for (const auto& [tipo, codigo] : escritos)
        EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(tipo), QString::fromLatin1(codigo)) << tipo;
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(48), toRemessaAlterarValorMinimo);
    EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
}

// A motive's text as a bank of the collection type gives it in a layout.
struct CasoMotivo
{
    TZEDiLayoutRemessa layout;
    TZEDiTipoOcorrencia tipo;
    int motivo;
    const char* texto;
};

void ConferirMotivos(TZEDiTipoCobranca cobranca, std::initializer_list<CasoMotivo> casos)
{
    for (const CasoMotivo& c : casos) {
        auto b = NovoBoleto(cobranca, c.layout);
        EXPECT_EQ(b->Banco.BancoClass().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo),
                  QString::fromUtf8(c.texto))
            << c.motivo << " " << c.layout;
    }
}

// Motive texts by layout and group: every CNAB 240 rejection code from 01 to 99 has a text, 60 in
// three lines; groups with a default read an unknown motive as "Outros Motivos".
TEST(Caixa, TextosDosMotivos)
{
    ConferirMotivos(
        cobCaixaEconomica,
        {
            {c240, toRetornoRegistroRecusado, 1, "01-Código do Banco Inválido"},
            {c240, toRetornoRegistroRecusado, 2, "02-Código do Registro Detalhe Inválido"},
            {c240, toRetornoInstrucaoRejeitada, 42, "42-Código para Baixa/Devolução Inválido"},
            {c240, toRetornoAlteracaoOutrosDadosRejeitada, 81,
             "81-Literal REMESSA-TESTE - Válido só p/ fase testes"},
            {c240, toRetornoRegistroConfirmado, 99, "99-Código de DDD inválido"},
            {c240, toRetornoRegistroRecusado, 60,
             "60-Movimento para Título Não Cadastrado. Erro genérico para as situações:\r\n\"Cedente não "
             "cadastrado\" "
             "ou\r\n\"Agência Cedente não cadastrada ou desativada\""},
            {c240, toRetornoLiquidado, 14, "14-Protestado"},
            {c240, toRetornoLiquidado, 77, "77 - Outros Motivos"},
            {c240, toRetornoDebitoTarifas, 45, "45-Emissão de 2ª via de Bloqueto Cobrança Registrada"},
            {c400, toRetornoLiquidado, 7, "07-Correspondente CAIXAqui"},
            {c400, toRetornoRegistroRecusado, 53, "“USO DA EMPRESA” obrigatório"},
            {c400, toRetornoRegistroRecusado, 56, "Identificacao inválida da empresa na CAIXA"},
            {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 10,
             "10-Alt de dados c/ emissão / emissão de bloqueto"},
            {c400, toRetornoTarifaDeManutencaoDeTitulosVencidos, 13, ""},
            {c400, toRetornoBaixado, 77, "77 - Outros Motivos"},
            {c400, toRetornoRegistroRecusado, 72, ""},
            {c400, toRetornoTituloEmSer, 5, ""},
            {c240, toRetornoBaixaPorProtesto, 5, ""},
        });
}

// SICOB's motive texts, one table for both layouts: every rejection code the layout keeps has a
// text (the bank's own wording where it has one, else the standard one); a code it does not keep
// and a kind without a table have none.
TEST(Caixa, SicobTextosDosMotivos)
{
    ConferirMotivos(
        cobCaixaSicob,
        {
            {c400, toRetornoRegistroRecusado, 1, "01-Código do banco inválido"},
            {c400, toRetornoRegistroRecusado, 2, "02-Código do Registro Detalhe Inválido."},
            {c240, toRetornoInstrucaoRejeitada, 16, "16-Data de Vencimento Inválida."},
            {c400, toRetornoAlteracaoOutrosDadosRejeitada, 40, "40-Título com Ordem de Protesto Emitida."},
            {c240, toRetornoRegistroConfirmado, 98, "98-Quantidade de registros no arquivo divergente."},
            {c400, toRetornoRegistroRecusado, 17, ""},
            {c400, toRetornoRegistroRecusado, 99, ""},
            {c240, toRetornoRegistroRecusado, 64, ""},
            {c400, toRetornoBaixado, 3, "03-Liquidação no próprio Banco."},
            {c400, toRetornoBaixado, 1, ""},
            {c240, toRetornoDebitoTarifas, 11, "11-Custas de Edital"},
            {c400, toRetornoTituloEmSer, 2, ""},
        });
}

// CNAB 240 remittance of two titles, one with a message line, worked out by hand: P, Q, R per
// title and S only for the one with a message; the trailers count the records written and total
// the values; a second file numbers its segments from 00001 again.
TEST(Caixa, Remessa240SegmentosETrailers)
{
    auto b = NovoBoleto(cobCaixaEconomica, c240);
    b->Cedente.CodigoCedente = QStringLiteral("205713");
    TZEDiTitulo& t1 = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("123"));
    t1.SetCarteira(QStringLiteral("RG"));
    t1.SetDataProtesto(QDate(2025, 1, 20));
    t1.DiasDeProtesto = 5;
    t1.PercentualMulta = Decimal(2);
    t1.Mensagem = {QStringLiteral("Primeira linha")};
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 2, 10), 2055, QStringLiteral("124"));
    t2.SetCarteira(QStringLiteral("RG"));
    t2.ValorMoraJuros = Decimal::deCentavos(10);
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 2 + 4 + 3 + 2);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    ConferirCampos(l, {{2, 9, 14, QStringLiteral("00001P")},
                       {2, 221, 227, QStringLiteral("1052000")},
                       {3, 9, 14, QStringLiteral("00002Q")},
                       {4, 9, 14, QStringLiteral("00003R")},
                       {4, 66, 89, QStringLiteral("211012025000000000000200")},
                       {4, 100, 179, QStringLiteral("Primeira linha").leftJustified(80)},
                       {5, 9, 18, QStringLiteral("00004S 013")},
                       {5, 19, 240, QString(222, QLatin1Char(' '))},
                       {6, 9, 14, QStringLiteral("00005P")},
                       {6, 118, 118, QStringLiteral("1")},
                       {6, 221, 227, QStringLiteral("3001000")},
                       {8, 9, 14, QStringLiteral("00007R")},
                       {8, 66, 74, QStringLiteral("000000000")},
                       {9, 1, 46, QStringLiteral("10400015         00000900000200000000000017055")},
                       {10, 1, 29, QStringLiteral("10499999         000001000011")}});
    EXPECT_EQ(LinhasCrLf(Remessa(*b)).at(2).mid(8, 6), QStringLiteral("00001P"));
}

// A fine that is not above zero is no fine in segment R: code, date and value all zeros, never a
// signed number in the value's fifteen digits.
TEST(Caixa, Remessa240MultaNaoPositivaSemValor)
{
    for (const Decimal multa : {Decimal(), Decimal(-2)}) {
        auto b = NovoBoleto(cobCaixaEconomica, c240);
        b->Cedente.CodigoCedente = QStringLiteral("205713");
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 1, 10), 15000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("RG"));
        t.PercentualMulta = multa;
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), 2 + 3 + 2);
        ConferirCampos(l, {{4, 9, 14, QStringLiteral("00003R")}, {4, 66, 89, QString(24, QLatin1Char('0'))}});
    }
}

// CNAB 240 return: the settlement's channel and form for a settled title, the motive of a
// rejected one without its leading zero.
TEST(Caixa, Retorno240CanalDeLiquidacaoEMotivo)
{
    const auto segmentoT = [](int seq, const char* codigo, const char* nosso, const char* canal) {
        return Linha(240, {{1, QStringLiteral("1040001300%1T ").arg(seq, 3, 10, QLatin1Char('0')) +
                                   QString::fromLatin1(codigo)},
                           {40, QStringLiteral("14") + QString::fromLatin1(nosso)},
                           {97, QStringLiteral("00000000")},
                           {214, QString::fromLatin1(canal)}});
    };
    const QStringList linhas = {
        Linha(240, {{1, QStringLiteral("10400000")},
                    {18, QStringLiteral("211222333000181")},
                    {53, QStringLiteral("00123")},
                    {59, QStringLiteral("205713")}}),
        Linha(240, {{1, QStringLiteral("10400011")}, {18, QStringLiteral("2011222333000181")}}),
        segmentoT(1, "06", "000000000000123", "0301"),
        Linha(240, {{1, QStringLiteral("1040001300002U 06")}}),
        segmentoT(3, "03", "000000000000124", "05"),
        Linha(240, {{1, QStringLiteral("1040001300004U 03")}}),
        Linha(240, {{1, QStringLiteral("10499999")}})};
    auto b = NovoBoleto(cobCaixaEconomica, c240);
    b->Cedente.CodigoCedente = QStringLiteral("205713");
    LerRetornoDasLinhas(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& pago = *b->ListadeBoletos[0];
    EXPECT_EQ(pago.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(pago.Carteira(), QStringLiteral("RG"));
    EXPECT_EQ(pago.CodigoLiquidacaoDescricao, QStringLiteral("Agências CAIXA"));
    EXPECT_EQ(pago.Liquidacao.FormaPagto, QStringLiteral("Dinheiro"));
    EXPECT_EQ(pago.Liquidacao.Banco, 104) << "a settling bank of zeros is the bank itself";
    const TZEDiTitulo& recusado = *b->ListadeBoletos[1];
    EXPECT_EQ(recusado.MotivoRejeicaoComando, QStringList{QStringLiteral("5")});
    EXPECT_EQ(recusado.DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("05-Código de Movimento Inválido")});
}

// SICOB's CNAB 240 remittance as its layout sets it out: the beneficiary's four digits (branch and
// code 6, code alone 9, branch and code in eight 1, in twelve 5: weights 2 to 9 from the right),
// the set-out nosso número and its digit, the interest and fine dated the day after the due date
// when no date is given, the company's use taking the document when the title's own is blank, the
// protest and write-off days, the kind and command codes, and the counts of the trailers.
TEST(Caixa, Sicob240ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobCaixaSicob, c240);
    b->Cedente.SetAgencia(QStringLiteral("01234"));
    b->Cedente.CodigoCedente = QStringLiteral("87012345678");
    TZEDiTitulo& a = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("1"), QStringLiteral("NF77"));
    a.SetCarteira(QStringLiteral("SR"));
    a.SetNossoNumero(QStringLiteral("24681357"));
    a.SeuNumero = QStringLiteral("   ");
    a.EspecieDoc = QStringLiteral("DMI");
    a.ValorMoraJuros = Decimal::deCentavos(150);
    a.PercentualMulta = Decimal(2);
    a.SetDataProtesto(QDate(2025, 4, 5));
    TZEDiTitulo& c = NovoTitulo(*b, QDate(2025, 4, 30), 2050, QStringLiteral("2"), QStringLiteral("NF78"));
    c.SetCarteira(QStringLiteral("SR"));
    c.SetNossoNumero(QStringLiteral("2"));
    c.EspecieDoc = QStringLiteral("XX");
    c.OcorrenciaOriginal.Tipo = toRemessaBaixar;
    c.Sacado.Pessoa = pJuridica;
    c.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    c.DataLimitePagto = QDate(2025, 5, 10);
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 2 + 2 * 3 + 2);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    ConferirCampos(
        l,
        {{0, 18, 72,
          QStringLiteral("211222333000181") + QStringLiteral("1234") + QStringLiteral("87012345678") +
              QStringLiteral("6") + QString(4, QLatin1Char(' ')) + QStringLiteral("012344") +
              QStringLiteral("000012345678") + QStringLiteral("91")},
         {0, 143, 166,
          QStringLiteral("1") + QStringLiteral("07032025") + QStringLiteral("102030") +
              QStringLiteral("000005030")},
         {0, 192, 211, QStringLiteral("REMESSA-PRODUCAO").leftJustified(20)},
         {1, 18, 73,
          QStringLiteral("2011222333000181") + QStringLiteral("1234") + QStringLiteral("87012345678") +
              QStringLiteral("6") + QString(4, QLatin1Char(' ')) + QStringLiteral("012344") +
              QStringLiteral("000012345678") + QStringLiteral("91")},
         {1, 184, 207, QStringLiteral("00000005") + QStringLiteral("07032025") + QStringLiteral("00000000")},
         // The first title: P, Q and R numbered 1 to 3.
         {2, 1, 37,
          QStringLiteral("1040001300001P 01") + QStringLiteral("012344") + QStringLiteral("000012345678") +
              QStringLiteral("95")},
         {2, 47, 73,
          QStringLiteral("82246813576") + QStringLiteral("112") + QStringLiteral("22") +
              QStringLiteral("NF77       ")},
         {2, 78, 108,
          QStringLiteral("31032025") + QStringLiteral("000000000015000") + QStringLiteral("000000") +
              QStringLiteral("03")},
         {2, 118, 150,
          QStringLiteral("1") + QStringLiteral("01042025") + QStringLiteral("000000000000150") +
              QStringLiteral("0") + QStringLiteral("00000000")},
         {2, 196, 229,
          QStringLiteral("NF77").leftJustified(25) + QStringLiteral("105") + QStringLiteral("2000") +
              QStringLiteral("09")},
         {3, 1, 33,
          QStringLiteral("1040001300002Q 01") + QStringLiteral("1") + QStringLiteral("000012345678909")},
         {3, 154, 154, QStringLiteral("1")},
         {4, 1, 17, QStringLiteral("1040001300003R 01")},
         {4, 66, 89, QStringLiteral("2") + QStringLiteral("01042025") + QStringLiteral("000000000000200")},
         // The second: its own use at 196, a write-off ten days after the due date, its command.
         {5, 9, 17, QStringLiteral("00004P 02")},
         {5, 47, 57, QStringLiteral("82000000021")},
         {5, 107, 108, QStringLiteral("99")},
         {5, 118, 150, QStringLiteral("0") + QString(32, QLatin1Char('0'))},
         {5, 196, 227,
          QStringLiteral("SEUNF78").leftJustified(25) + QStringLiteral("300") + QStringLiteral("1010")},
         {6, 9, 18, QStringLiteral("00005Q 022")},
         {6, 19, 33, QStringLiteral("011222333000181")},
         {6, 154, 154, QStringLiteral("2")},
         {7, 9, 17, QStringLiteral("00006R 02")},
         {7, 66, 89, QString(24, QLatin1Char('0'))},
         // Trailers: eight records in the batch, ten in the file.
         {8, 1, 23, QStringLiteral("10400015") + QString(9, QLatin1Char(' ')) + QStringLiteral("000008")},
         {9, 1, 29,
          QStringLiteral("10499999") + QString(9, QLatin1Char(' ')) + QStringLiteral("000001") +
              QStringLiteral("000010")}});
}

// The command of each kind the layout names, and 01 for the others (a registration, a protest
// ended with a write-off).
TEST(Caixa, Sicob240CodigoDeComando)
{
    struct Caso
    {
        TZEDiTipoOcorrencia tipo;
        const char* codigo;
    };
    const Caso casos[] = {{toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
                          {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
                          {toRemessaAlterarVencimento, "06"},  {toRemessaConcederDesconto, "07"},
                          {toRemessaCancelarDesconto, "08"},   {toRemessaProtestar, "09"},
                          {toRemessaDispensarJuros, "31"},     {toRemessaSustarProtestoEBaixar, "01"}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.codigo);
        auto b = NovoBoleto(cobCaixaSicob, c240);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("SR"));
        t.SetNossoNumero(QStringLiteral("24681357"));
        t.OcorrenciaOriginal.Tipo = k.tipo;
        const QStringList l = LinhasCrLf(Remessa(*b));
        ASSERT_EQ(l.size(), 2 + 3 + 2);
        for (int i = 2; i < 5; ++i)
            EXPECT_EQ(l[i].mid(15, 2), QString::fromLatin1(k.codigo)) << i;
    }
}

// SICOB's CNAB 240 return: the file header's 143 must be 2; the batch header sets the
// beneficiary's kind of inscription even when the beneficiary is not taken from the file; a T
// segment's blank motive is kept with an empty text, "00" adds none.
TEST(Caixa, Sicob240Retorno)
{
    const auto arquivo = [](const QString& codigoRemessa) {
        return QStringList{Linha(240, {{1, QStringLiteral("10400000")},
                                       {53, QStringLiteral("00123")},
                                       {63, QStringLiteral("00012345")},
                                       {72, QStringLiteral("6OUTRA FARMACIA")},
                                       {143, codigoRemessa + QStringLiteral("08032025")},
                                       {158, QStringLiteral("000042")}}),
                           Linha(240, {{1, QStringLiteral("10400011")},
                                       {18, QStringLiteral("1000012345678909")},
                                       {200, QStringLiteral("10032025")}}),
                           Linha(240, {{1, QStringLiteral("1040001300001T 06")},
                                       {47, QStringLiteral("8224681357")},
                                       {59, QStringLiteral("NF77")},
                                       {74, QStringLiteral("31032025000000000015000")},
                                       {106, QStringLiteral("SEU77")},
                                       {199, QStringLiteral("000000000000250")}}),
                           Linha(240, {{1, QStringLiteral("1040001300002U 06")},
                                       {18, QStringLiteral("000000000000150")},
                                       {78, QStringLiteral("000000000015150")},
                                       {138, QStringLiteral("0903202510032025")}}),
                           Linha(240, {{1, QStringLiteral("1040001300003T 02")},
                                       {47, QStringLiteral("8200000002")},
                                       {214, QStringLiteral("00")}}),
                           Linha(240, {{1, QStringLiteral("10499999")}})};
    };
    auto b = NovoBoleto(cobCaixaSicob, c240);
    b->Cedente.SetCNPJCPF(QStringLiteral("123.456.789-09"));
    b->NomeArqRetorno = QStringLiteral("RET104.TXT");
    try {
        LerRetornoDasLinhas(*b, arquivo(QStringLiteral("1")));
        ADD_FAILURE() << "a remittance read as a return";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(
            QStringLiteral("RET104.TXTnão é um arquivo de retorno do Caixa Economica Federal")))
            << qPrintable(e.Mensagem());
    }
    EXPECT_EQ(b->Cedente.TipoInscricao(), pJuridica) << "a refused file changes nothing";
    EXPECT_TRUE(b->ListadeBoletos.empty());
    LerRetornoDasLinhas(*b, arquivo(QStringLiteral("2")));
    EXPECT_EQ(b->Cedente.TipoInscricao(), pFisica);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"));
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 8));
    EXPECT_EQ(b->DataCreditoLanc, QDate(2025, 3, 10));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("8224681357"));
    EXPECT_EQ(t.NumeroDocumento.trimmed(), QStringLiteral("NF77"));
    EXPECT_EQ(t.SeuNumero.trimmed(), QStringLiteral("SEU77"));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(15000));
    EXPECT_EQ(t.ValorDespesaCobranca, Decimal::deCentavos(250));
    EXPECT_EQ(t.ValorMoraJuros, Decimal::deCentavos(150));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(15150));
    EXPECT_EQ(t.DataOcorrencia, QDate(2025, 3, 9));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("  ")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QString()});
    const TZEDiTitulo& u = *b->ListadeBoletos[1];
    EXPECT_EQ(u.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_TRUE(u.MotivoRejeicaoComando.isEmpty());
    EXPECT_TRUE(u.DescricaoMotivoRejeicaoComando.isEmpty());
}

} // namespace
