/*
 * Checks bank 033 mostly by tables of cases, where a row gives an input with the expected code,
 * text or field and a component is built for the row or for its layout. The bank's methods are
 * called directly for digits, codes and texts, while Remessa and LerRetornoDasLinhas run whole
 * files. Many expectations change between CNAB 240 and CNAB 400, so the layout passed to
 * NovoBoleto decides which column of a table applies. Printing and generation also write into the
 * title, so some assertions look at the title after the call. Refusals are expected as
 * BoletoError.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"

#include <gtest/gtest.h>

// Bank 033 as its layouts give it: the digit by layout, the codes of each layout in both
// directions with their texts, the terms of protest and write-off, and the returns' beneficiary.
namespace {

using namespace boleto;

// The digit over the last seven digits in CNAB 400 and over all twelve in CNAB 240; the printed
// number without the digit in web-service version V1; the wallet normalised by the printing.
TEST(Santander, DigitoPorLayoutNossoNumeroImpressoECarteira)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        const char* nosso;
        const char* versao;
        const char* impresso;
    };
    // For 123 both layouts agree: sum 16, remainder 5, digit 6. For 87654321 they differ. CNAB 400
    // takes 7654321 with weights 2 to 8 from the right: sum 168, remainder 3, digit 8. CNAB 240
    // also takes the leading 8, times 9: sum 240, remainder 9, digit 2.
    const Caso casos[] = {{c400, "123", "", "000000000123 6"},
                          {c240, "123", "", "000000000123 6"},
                          {c400, "123", "V1", "000000000123"},
                          {c400, "87654321", "", "000087654321 8"},
                          {c240, "87654321", "", "000087654321 2"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobSantander, c.layout);
        b->Configuracoes.WebService.VersaoDF = QString::fromLatin1(c.versao);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QString::fromLatin1(c.nosso));
        // The wallet starts as 5 so that the change is visible: MontarCampoNossoNumero replaces it
        // with 101 in the title itself, and the check of Carteira has to come after that call.
        t.SetCarteira(QStringLiteral("5"));
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso))
            << c.nosso << " " << c.layout;
        EXPECT_EQ(t.Carteira(), QStringLiteral("101"));
    }
}

// The free field: "9", the beneficiary's code, the printed number's digits, "0", the modality.
TEST(Santander, CampoLivre)
{
    auto b = NovoBoleto(cobSantander);
    b->Cedente.CodigoCedente = QStringLiteral("1234567");
    b->Cedente.Modalidade = QStringLiteral("101");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("123"));
    t.SetCarteira(QStringLiteral("101"));
    // Index 19 leaves the 25 positions of the free field: 1 + 7 + 13 + 4. The number takes
    // thirteen of them, twelve positions and the digit 6, and the modality 101 is led by a zero.
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QStringLiteral("9") + QStringLiteral("1234567") +
                                                          QStringLiteral("0000000001236") +
                                                          QStringLiteral("0101"));
    // Without its digit the number has twelve positions, and a zero on the left fills the
    // thirteenth. Index 27 is 19 plus the 9 and the seven digits of the code.
    b->Configuracoes.WebService.VersaoDF = QStringLiteral("V1");
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(27, 13), QStringLiteral("0000000000123"));
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), b->Cedente.Agencia() + QStringLiteral("-4/1234567"));
}

// The document kind by layout: CNAB 240 refuses a kind it has no code for, CNAB 400 writes it.
TEST(Santander, EspecieDoDocumentoPorLayout)
{
    struct Caso
    {
        const char* especie;
        const char* cnab240; // nullptr: refused
        const char* cnab400;
    };
    // A kind without a code is refused in CNAB 240, as NS, LC and XY are, but copied as typed in
    // CNAB 400, as NR, AP and XY are. A value that is a code already, 17, passes through both.
    const Caso casos[] = {{"DM", "02", "01"},  {"DS", "04", "06"},    {"NP", "12", "02"},
                          {"NR", "13", "NR"},  {"NS", nullptr, "03"}, {"RC", "17", "05"},
                          {"AP", "20", "AP"},  {"LC", nullptr, "07"}, {"BCC", "31", "19"},
                          {"BDP", "32", "08"}, {"BDA", "33", "BDA"},  {"CH", "97", "CH"},
                          {"ND", "98", "ND"},  {"17", "17", "17"},    {"XY", nullptr, "XY"}};
    for (TZEDiLayoutRemessa layout : {c240, c400}) {
        auto b = NovoBoleto(cobSantander, layout);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        for (const Caso& c : casos) {
            t.EspecieDoc = QString::fromLatin1(c.especie);
            const char* esperado = layout == c240 ? c.cnab240 : c.cnab400;
            if (!esperado)
                EXPECT_THROW(b->Banco.BancoClass().DefineEspecieDoc(t), BoletoError) << c.especie;
            else
                EXPECT_EQ(b->Banco.BancoClass().DefineEspecieDoc(t), QString::fromLatin1(esperado))
                    << c.especie << " " << layout;
        }
    }
}

// The terms as the records carry them: CNAB 240 writes protest code, days and write-off code in
// segment P and stores the instructions; CNAB 400 writes the protest days and puts instruction 06
// where there is room.
TEST(Santander, PrazosDeProtestoEBaixa)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        int diasProtesto; // 0: no protest date
        const char* instrucao1;
        const char* instrucao2;
        const char* prazo; // segment P 221-224, or the CNAB 400 detail's 392-393
        const char* instrucao1Depois;
        const char* instrucao2Depois;
    };
    // In segment P, 1052 reads as protest code 1, 05 days and write-off code 2; with no protest
    // date it is 0, 00 and 2. Codes already given are kept, so 3 and " 1 " make 3051, the blanks
    // being trimmed. In CNAB 400 instruction 06 goes to Instrucao1 when that is empty, moves to
    // Instrucao2 when Instrucao1 holds 02, and is not repeated when it is already there.
    const Caso casos[] = {{c240, 5, "", "", "1052", "1", "2"},     {c240, 0, "", "", "0002", "0", "2"},
                          {c240, 5, "3", " 1 ", "3051", "3", "1"}, {c400, 5, "", "", "05", "06", ""},
                          {c400, 5, "06", "", "05", "06", ""},     {c400, 5, "02", "", "05", "02", "06"},
                          {c400, 0, "", "", "00", "", ""}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobSantander, c.layout);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 10), 100, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("101"));
        if (c.diasProtesto > 0) {
            t.SetDataProtesto(QDate(2025, 3, 10).addDays(c.diasProtesto));
            t.DiasDeProtesto = c.diasProtesto;
        }
        t.TipoDiasProtesto = diCorridos;
        t.Instrucao1 = QString::fromLatin1(c.instrucao1);
        t.Instrucao2 = QString::fromLatin1(c.instrucao2);
        SCOPED_TRACE(c.prazo);
        const QStringList l = LinhasCrLf(Remessa(*b));
        // Segment P of the first title is the third line, after the file and batch headers; the
        // CNAB 400 detail is the second. Index 220 is position 221 and index 391 is position 392.
        if (c.layout == c240)
            EXPECT_EQ(l[2].mid(220, 4), QString::fromLatin1(c.prazo));
        else
            EXPECT_EQ(l[1].mid(391, 2), QString::fromLatin1(c.prazo));
        // Checked after Remessa because the generation stores the instructions in the title, in
        // their trimmed form.
        EXPECT_EQ(t.Instrucao1, QString::fromLatin1(c.instrucao1Depois));
        EXPECT_EQ(t.Instrucao2, QString::fromLatin1(c.instrucao2Depois));
    }
    // Write-off code 7 is not one the bank takes in CNAB 240, so the title is refused, unlike an
    // empty one, which becomes 2.
    auto b = NovoBoleto(cobSantander, c240);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 10), 100, QStringLiteral("1"));
    t.SetCarteira(QStringLiteral("101"));
    t.Instrucao2 = QStringLiteral("7");
    try {
        Remessa(*b);
        ADD_FAILURE();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(
            e.Mensagem().contains(QStringLiteral("Código de Baixa/Devolução informado incorretamente!")))
            << qPrintable(e.Mensagem());
    }
}

// A negative fine or interest has no sign to go into a numeric field: the title is refused,
// naming what is negative, instead of a "-" among the digits of the record.
TEST(Santander, MultaOuJurosNegativosRecusados)
{
    // The function builds the same title on the component it receives. Its return type has to be
    // spelled out: a deduced one would drop the reference and hand over a copy, and changes to
    // that copy would not reach the title in the list.
    ConferirMultaOuJurosNegativosRecusados(cobSantander, [](TZEDiBoleto& b) -> TZEDiTitulo& {
        TZEDiTitulo& t = NovoTitulo(b, QDate(2025, 3, 10), 100, QStringLiteral("1"));
        t.SetCarteira(QStringLiteral("101"));
        return t;
    });
}

// Commands by kind and layout, and read back the same in both.
TEST(Santander, ComandosDeRemessa)
{
    struct Caso
    {
        TZEDiTipoOcorrencia tipo;
        int cnab240;
        int cnab400;
    };
    // A kind that CNAB 400 has no command for goes out as 01, the code of a registration: granting
    // a discount is 10 in CNAB 240 and 01 in CNAB 400.
    const Caso casos[] = {{toRemessaBaixar, 2, 2},
                          {toRemessaConcederAbatimento, 4, 4},
                          {toRemessaCancelarAbatimento, 5, 5},
                          {toRemessaConcederDesconto, 10, 1},
                          {toRemessaCancelarDesconto, 11, 1},
                          {toRemessaAlterarVencimento, 6, 6},
                          {toRemessaProtestar, 9, 9},
                          {toRemessaSustarProtestoEManterEmCarteira, 18, 18},
                          {toRemessaAlterarSeuNumero, 8, 8},
                          {toRemessaAlterarControleParticipante, 7, 7},
                          {toRemessaNaoProtestar, 98, 98},
                          {toRemessaAlterarDadosSacadorAvalista, 31, 1},
                          {toRemessaAlterarValorMinimo, 48, 48},
                          {toRemessaAlterarValorMaximo, 49, 49},
                          {toRemessaAlteracaoValorNominal, 47, 47},
                          {toRemessaRegistrar, 1, 1}};
    for (TZEDiLayoutRemessa layout : {c240, c400}) {
        auto b = NovoBoleto(cobSantander, layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        for (const Caso& c : casos) {
            const int codigo = layout == c240 ? c.cnab240 : c.cnab400;
            EXPECT_EQ(banco.TipoOcorrenciaToCodRemessa(c.tipo), ZerosEsquerda(codigo, 2))
                << c.tipo << " " << layout;
            // The code read is the CNAB 240 one under both layouts, since the 01 that CNAB 400
            // writes for a discount cannot be told from a registration: 10 reads as
            // toRemessaConcederDesconto even in a CNAB 400 component.
            EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(c.cnab240),
                      c.tipo == toRemessaRegistrar ? toRemessaRegistrar : c.tipo)
                << c.cnab240;
        }
        EXPECT_EQ(banco.CodOcorrenciaToTipoRemessa(3), toRemessaRegistrar);
    }
}

// Return codes by layout in both directions, with the texts of each layout; the two directions
// differ where the bank's tables do.
TEST(Santander, OcorrenciasDeRetornoPorLayout)
{
    struct Caso
    {
        int codigo;
        TZEDiTipoOcorrencia cnab240;
        TZEDiTipoOcorrencia cnab400;
    };
    // The same number can mean different things: 17 is a payment after write-off in CNAB 240 and a
    // payment at the notary's office in CNAB 400; 25 is a write-off by protest in one and the
    // receipt of a protest instruction in the other. Numbers a layout does not know give
    // toRetornoOutrasOcorrencias, as 99 does in both.
    const Caso lidos[] = {{1, toRetornoTituloNaoExiste, toRetornoTituloNaoExiste},
                          {17, toRetornoLiquidadoAposBaixaOuNaoRegistro, toRetornoLiquidadoEmCartorio},
                          {22, toRetornoRetiradoDeCartorio, toRetornoRetiradoDeCartorio},
                          {24, toRetornoRetiradoDeCartorio, toRetornoCustasCartorio},
                          {25, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoProtestar},
                          {26, toRetornoInstrucaoRejeitada, toRetornoRecebimentoInstrucaoSustarProtesto},
                          {35, toRetornoTituloDDAReconhecidoPagador, toRetornoOutrasOcorrencias},
                          {51, toRetornoOutrasOcorrencias, toRetornoTituloDDAReconhecidoPagador},
                          {62, toRetornoOutrasOcorrencias, toRetornoAlteracaoPercentualMinimo},
                          {91, toRetornoAlteracaoPercentualMinimo, toRetornoOutrasOcorrencias},
                          {99, toRetornoOutrasOcorrencias, toRetornoOutrasOcorrencias}};
    struct Codigo
    {
        TZEDiTipoOcorrencia tipo;
        int cnab240;
        int cnab400;
    };
    // This table is not the inverse of the one above. Reading 22 or 24 in CNAB 240 gives one kind,
    // which is written back as 24. A kind without a code in the layout is written as 2, the
    // confirmation's: toRetornoLiquidadoEmCartorio is 2 in CNAB 240 and 17 in CNAB 400.
    const Codigo codigos[] = {{toRetornoLiquidadoAposBaixaOuNaoRegistro, 17, 2},
                              {toRetornoLiquidadoEmCartorio, 2, 17},
                              {toRetornoRecebimentoInstrucaoProtestar, 19, 25},
                              {toRetornoRecebimentoInstrucaoSustarProtesto, 20, 26},
                              {toRetornoRetiradoDeCartorio, 24, 22},
                              {toRetornoCustasCartorio, 2, 24},
                              {toRetornoBaixaPorProtesto, 25, 2},
                              {toRetornoInstrucaoRejeitada, 26, 2},
                              {toRetornoTituloDDAReconhecidoPagador, 35, 51},
                              {toRetornoAlteracaoPercentualMaximo, 92, 63},
                              {toRetornoRegistroConfirmado, 2, 2}};
    for (TZEDiLayoutRemessa layout : {c240, c400}) {
        auto b = NovoBoleto(cobSantander, layout);
        TZEDiBancoClass& banco = b->Banco.BancoClass();
        for (const Caso& c : lidos)
            EXPECT_EQ(banco.CodOcorrenciaToTipo(c.codigo), layout == c240 ? c.cnab240 : c.cnab400)
                << c.codigo << " " << layout;
        for (const Codigo& c : codigos)
            EXPECT_EQ(banco.TipoOcorrenciaToCod(c.tipo),
                      ZerosEsquerda(layout == c240 ? c.cnab240 : c.cnab400, 2))
                << c.tipo << " " << layout;
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoRegistroConfirmado),
                  QStringLiteral("02-Entrada Tít.Confirmada"));
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoNaoProtestar),
                  QStringLiteral("38-Recebimento da Instrução Não Protestar"));
        // A kind without a text gives an empty string here, not the text of code 02.
        EXPECT_EQ(banco.TipoOcorrenciaToDescricao(toRetornoConfirmacaoAlteracaoValorNominal), QString());
    }
    // Texts that depend on the layout carry its number in front: the same kind is 35 in CNAB 240
    // and 51 in CNAB 400, while 26 names two different kinds.
    auto c = NovoBoleto(cobSantander, c240);
    auto d = NovoBoleto(cobSantander, c400);
    EXPECT_EQ(c->Banco.BancoClass().TipoOcorrenciaToDescricao(toRetornoTituloDDAReconhecidoPagador),
              QStringLiteral("35-Título DDA Reconhecido Pelo Sacado"));
    EXPECT_EQ(d->Banco.BancoClass().TipoOcorrenciaToDescricao(toRetornoTituloDDAReconhecidoPagador),
              QStringLiteral("51-Título DDA Reconhecido Pelo Sacado"));
    EXPECT_EQ(c->Banco.BancoClass().TipoOcorrenciaToDescricao(toRetornoInstrucaoRejeitada),
              QStringLiteral("26-Instrução Rejeitada"));
    EXPECT_EQ(d->Banco.BancoClass().TipoOcorrenciaToDescricao(toRetornoRecebimentoInstrucaoSustarProtesto),
              QStringLiteral("26-Sustar Protesto"));
}

// Motive texts: CNAB 240 by group (settlement, rejection, other), CNAB 400 one table of
// three-digit codes.
TEST(Santander, TextosDosMotivos)
{
    struct Caso
    {
        TZEDiLayoutRemessa layout;
        TZEDiTipoOcorrencia tipo;
        int motivo;
        const char* texto;
    };
    // What an unknown code gives depends on the group. In CNAB 240 it is an empty text for a
    // refusal (66) and for a settlement (10), and "07 - Outros Motivos" for the automatic
    // write-off. The rejection texts come without the code in front, the settlement's with two
    // digits. CNAB 400 puts three digits in front, as in 023.
    const Caso casos[] = {
        {c240, toRetornoRegistroRecusado, 19,
         "Titulo a cargo de Bancos Correspondentes com vencimento inferior XX dias"},
        {c240, toRetornoInstrucaoRejeitada, 92, "Data de Desconto Inválida"},
        {c240, toRetornoRegistroRecusado, 2, "Código do Registro Detalhe Inválido"},
        {c240, toRetornoRegistroRecusado, 66, ""},
        {c240, toRetornoLiquidadoPorConta, 9, "09-Pagamento Parcial"},
        {c240, toRetornoLiquidado, 10, ""},
        {c240, toRetornoBaixaAutomatica, 7, "07 - Outros Motivos"},
        {c400, toRetornoBaixaAutomatica, 43, "043-NAO BAIXAR,  COMPL. INFORMADO INVALIDO"},
        {c400, toRetornoLiquidado, 261, "261-VL.OUTROS INV.P.COD.MORA = 1(D3P)"},
        {c400, toRetornoRegistroRecusado, 23, "023 - Outros Motivos"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobSantander, c.layout);
        EXPECT_EQ(b->Banco.BancoClass().CodMotivoRejeicaoToDescricao(c.tipo, c.motivo),
                  QString::fromUtf8(c.texto))
            << c.motivo << " " << c.layout;
    }
}

// The CNAB 400 return names 179 rejection codes of the bank, each with its own text opening with the
// three-digit code, whatever the occurrence; the codes between them and past them have no text.
TEST(Santander, Motivos400DoBancoTodosComTexto)
{
    // Both ends of each pair belong to the range. The sizes, 22 + 7 + 1 + 9 and so on, add up to
    // the 179 checked at the end.
    const std::pair<int, int> faixas[] = {{1, 22},    {24, 30},   {39, 39},   {41, 49},   {51, 82},
                                          {84, 87},   {89, 124},  {126, 136}, {138, 138}, {140, 142},
                                          {144, 152}, {154, 158}, {160, 170}, {199, 202}, {218, 226},
                                          {228, 229}, {246, 254}, {258, 261}};
    const auto doBanco = [&faixas](int codigo) {
        for (const auto& [de, ate] : faixas)
            if (codigo >= de && codigo <= ate)
                return true;
        return false;
    };
    auto b = NovoBoleto(cobSantander, c400);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    int comTexto = 0;
    // Runs from 0, before the first range, to 300, past the last one at 261, so the gaps and both
    // outer sides are covered.
    for (int codigo = 0; codigo <= 300; ++codigo) {
        const QString tres = QString::number(codigo).rightJustified(3, QLatin1Char('0'));
        for (TZEDiTipoOcorrencia tipo : {toRetornoRegistroRecusado, toRetornoLiquidado}) {
            const QString texto = k.CodMotivoRejeicaoToDescricao(tipo, codigo);
            if (doBanco(codigo)) {
                // The separator tells a text of the bank from the general one: 002 with a bare
                // hyphen against 023 with a hyphen between blanks. More than six characters means
                // the prefix of four and at least three of text.
                EXPECT_TRUE(texto.startsWith(tres + QLatin1Char('-'))) << texto.toStdString();
                EXPECT_GT(texto.size(), 6) << codigo;
                EXPECT_FALSE(texto.contains(QStringLiteral("Outros Motivos"))) << texto.toStdString();
            } else {
                EXPECT_EQ(texto, tres + QStringLiteral(" - Outros Motivos"));
            }
        }
        // Counted once per code, outside the loop over kinds. It counts codes within faixas, so
        // the total guards the list of ranges; the texts are covered by the checks inside that
        // loop.
        if (doBanco(codigo))
            ++comTexto;
    }
    EXPECT_EQ(comTexto, 179);
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroRecusado, 2),
              QStringLiteral("002-VALOR DO ABATIMENTO NAO NUMERICO"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoBaixaAutomatica, 99),
              QStringLiteral("099-REGISTRO DUPLICADO NO MOVIMENTO DIÁRIO"));
}

// Both returns give the beneficiary the file's data only when asked to; the titles and the
// file's number are read either way.
TEST(Santander, RetornosCedenteDoArquivoSoQuandoPedido)
{
    // The detail has number 0000042 at 63, wallet 5 at 108 and occurrence 06 at 109-110. The seven
    // digits are widened to the twelve the title keeps, so both files give 000000000042.
    const QStringList cnab400 = {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                             {47, QStringLiteral("FARMACIA ZEFRA")},
                                             {77, QStringLiteral("033SANTANDER")},
                                             {95, QStringLiteral("070325")},
                                             {109, QStringLiteral("765432100")},
                                             {392, QStringLiteral("007")}}),
                                 Linha(400, {{1, QStringLiteral("10211222333000181012300001234")},
                                             {63, QStringLiteral("0000042")},
                                             {108, QStringLiteral("506")},
                                             {384, QStringLiteral("56")}}),
                                 Linha(400, {{1, QStringLiteral("9")}})};
    // Segments T and U of the same title follow each other and make one entry in the list. The
    // date and the file number sit elsewhere than in CNAB 400, at 144 with a four-digit year and
    // at 158, yet the expected values are the same 7 March 2025 and 7.
    const QStringList cnab240 = {
        Linha(240, {{1, QStringLiteral("03300000")},
                    {17, QStringLiteral("211222333000181")},
                    {33, QStringLiteral("01234000012345")},
                    {53, QStringLiteral("765432100")},
                    {73, QStringLiteral("FARMACIA ZEFRA")},
                    {144, QStringLiteral("07032025")},
                    {158, QStringLiteral("000007")}}),
        Linha(240, {{1, QStringLiteral("0330001300001T 06")}, {41, QStringLiteral("000000000042")}}),
        Linha(240, {{1, QStringLiteral("0330001300002U 06")}}),
        Linha(240, {{1, QStringLiteral("03399999")}})};
    for (TZEDiLayoutRemessa layout : {c400, c240}) {
        for (bool le : {false, true}) {
            // A new component for each combination, since a read with le true leaves the file's
            // beneficiary in the component.
            auto b = NovoBoleto(cobSantander, layout);
            b->LeCedenteRetorno = le;
            LerRetornoDasLinhas(*b, layout == c240 ? cnab240 : cnab400);
            SCOPED_TRACE(le);
            SCOPED_TRACE(layout);
            ASSERT_EQ(b->ListadeBoletos.size(), 1u);
            EXPECT_EQ(b->ListadeBoletos[0]->NossoNumero(), QStringLiteral("000000000042"));
            EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
            EXPECT_EQ(b->NumeroArquivo, 7);
            EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
            // With le false the component's own name and code stay, and the file is read although
            // its code 765432100 is not 000123.
            EXPECT_EQ(b->Cedente.Nome,
                      le ? QStringLiteral("FARMACIA ZEFRA") : QStringLiteral("Farmácia Zefra Ltda"));
            EXPECT_EQ(b->Cedente.CodigoCedente.trimmed(),
                      le ? QStringLiteral("765432100") : QStringLiteral("000123"));
        }
    }
}

// A CNAB 240 return line takes its kind from the reader's own list where it names the code and
// from the bank's CNAB 240 table for every other code: a title paid by account (07) or by its
// balance (08) reads as paid, not as the new title's registration, which no settlement takes for
// a payment.
TEST(Santander, Retorno240OcorrenciasForaDaListaDoLeitor)
{
    struct Caso
    {
        const char* codigo;
        TZEDiTipoOcorrencia tipo;
    };
    // Code 51 shows the reader's own list at work: it reads as a title recognised in DDA, while
    // CodOcorrenciaToTipo gives the general kind for 51 in CNAB 240. Code 77 is named by neither
    // and ends as toRetornoOutrasOcorrencias.
    const Caso casos[] = {{"06", toRetornoLiquidado},
                          {"07", toRetornoLiquidadoPorConta},
                          {"08", toRetornoLiquidadoSaldoRestante},
                          {"10", toRetornoBaixadoInstAgencia},
                          {"17", toRetornoLiquidadoAposBaixaOuNaoRegistro},
                          {"51", toRetornoTituloDDAReconhecidoPagador},
                          {"61", toRetornoConfirmacaoAlteracaoValorNominal},
                          {"77", toRetornoOutrasOcorrencias}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        auto b = NovoBoleto(cobSantander, c240);
        b->LeCedenteRetorno = true;
        LerRetornoDasLinhas(
            *b, {Linha(240, {{1, QStringLiteral("03300000")}, {144, QStringLiteral("07032025")}}),
                 Linha(240, {{1, QStringLiteral("0330001300001T ") + QString::fromLatin1(c.codigo)},
                             {41, QStringLiteral("000000000042")}}),
                 Linha(240, {{1, QStringLiteral("0330001300002U ") + QString::fromLatin1(c.codigo)},
                             {93, QStringLiteral("000000000010000")}}),
                 Linha(240, {{1, QStringLiteral("03399999")}})});
        ASSERT_EQ(b->ListadeBoletos.size(), 1u);
        EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, c.tipo);
    }
}

// A CNAB 240 return is the bank's only under its number 033: one under the former 353, which the
// component lets through, or under another bank, read by the bank itself, is refused naming the
// file and the bank on a line of its own, and no title is read.
TEST(Santander, Retorno240DeOutroNumero)
{
    const auto arquivo = [](const char* banco) {
        return QStringList{Linha(240, {{1, QString::fromLatin1(banco) + QStringLiteral("00000")},
                                       {17, QStringLiteral("211222333000181")},
                                       {33, QStringLiteral("01234000012345")},
                                       {144, QStringLiteral("07032025")}}),
                           Linha(240, {{1, QString::fromLatin1(banco) + QStringLiteral("0001300001T 06")},
                                       {41, QStringLiteral("000000000042")}}),
                           Linha(240, {{1, QString::fromLatin1(banco) + QStringLiteral("0001300002U 06")}}),
                           Linha(240, {{1, QString::fromLatin1(banco) + QStringLiteral("99999")}})};
    };
    struct Caso
    {
        const char* banco;
        // True reads through the component; false calls LerRetorno240 on the bank itself, so the
        // bank's own check is what answers for 341 and X33.
        bool peloComponente;
        bool lido;
    };
    // 033 and 353 take the same way in and part at the bank's check. X33 holds a letter where a
    // digit belongs and is refused with the same message as 341.
    const Caso casos[] = {
        {"033", true, true}, {"353", true, false}, {"341", false, false}, {"X33", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        auto b = NovoBoleto(cobSantander, c240);
        b->NomeArqRetorno = QStringLiteral("RET.TXT");
        b->LeCedenteRetorno = true;
        try {
            if (c.peloComponente)
                LerRetornoDasLinhas(*b, arquivo(c.banco));
            else
                b->Banco.BancoClass().LerRetorno240(arquivo(c.banco));
            // Either outcome is tied to lido: arriving here requires true and landing in the
            // handler requires false, so a case cannot pass by the wrong path.
            EXPECT_TRUE(c.lido);
            EXPECT_EQ(b->ListadeBoletos.size(), 1u);
        } catch (const BoletoError& e) {
            EXPECT_FALSE(c.lido) << qPrintable(e.Mensagem());
            EXPECT_EQ(e.Mensagem(),
                      QStringLiteral("RET.TXTnão é um arquivo de retorno do banco\r\nBANCO SANTANDER"));
            EXPECT_TRUE(b->ListadeBoletos.empty());
        }
    }
}

// A CNAB 400 return of the bank's former number, 353, is its own; another bank's is refused.
TEST(Santander, Retorno400DoNumeroAntigo)
{
    const auto arquivo = [](const char* banco) {
        return QStringList{Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                                       {77, QString::fromLatin1(banco)},
                                       {95, QStringLiteral("070325")}}),
                           Linha(400, {{1, QStringLiteral("10211222333000181012300001234")},
                                       {63, QStringLiteral("0000042")},
                                       {108, QStringLiteral("506")},
                                       {384, QStringLiteral("56")}}),
                           Linha(400, {{1, QStringLiteral("9")}})};
    };
    auto b = NovoBoleto(cobSantander);
    // 353 passes here, while a CNAB 240 file under the same number is refused: the two layouts
    // have different rules, and a change to one must not be carried over to the other.
    LerRetornoDasLinhas(*b, arquivo("353"));
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    // A second component, so the empty list below shows that the refused file gave no title, with
    // nothing left from the first reading to confuse it.
    auto c = NovoBoleto(cobSantander);
    EXPECT_THROW(LerRetornoDasLinhas(*c, arquivo("341")), BoletoError);
    EXPECT_TRUE(c->ListadeBoletos.empty());
}

} // namespace
