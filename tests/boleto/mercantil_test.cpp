/*
 * Checks the bank class chosen by cobBancoMercantil on two sides: what it prints and writes for a
 * title, and how it maps occurrence codes to kinds and back. The first two tests fill a boleto
 * from NovoBoleto, add a title through the reference that NovoTitulo returns, and compare the
 * formatted numbers or the positions of the file text that Remessa gives. The last two fetch the
 * bank object from the boleto and walk tables of expected pairs. Each test builds its own boleto,
 * so none depends on another having run.
 */
#include "support/boleto_teste.h"
#include "support/tabelas_banco.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// Banco Mercantil (bank 389): the nosso número with its modality and digit, the free field, and the
// code tables as the bank's layout gives them.
namespace {

using namespace boleto;

// A modality of exactly two characters is used as stored; any other gives "22".
TEST(MercantilTabelas, NossoNumeroCampoLivreEModalidade)
{
    // One row gives the inputs that vary and both expected strings; agency, code, wallet and
    // number stay the same in the loop below.
    struct Caso
    {
        // Kept as text because the length decides the result and the leading zero of "07" has to
        // survive.
        const char* modalidade;
        // Two places of modality, two of wallet, six of number and the digit: 22 01 000123 4.
        const char* impresso;
        // The 25 digits start with agency 1234 and the eleven printed digits, go on with the code
        // 0012345 and two zeros, and end in a digit that depends on the discount.
        const char* campoLivre;
        // In cents. Zero gives a free field ending in 2, and 150 gives one ending in 0.
        qint64 desconto;
    };
    // The digit covers the agency too. For 1234 22 01 000123, weights 2 to 9 from the right sum to
    // 84, which leaves 7 modulo 11, and 11 - 7 is 4. With modality 07 the sum is 88, the remainder
    // is 0 and the digit is 0.
    const Caso casos[] = {{"", "22010001234", "1234220100012340012345002", 0},
                          {"7", "22010001234", "1234220100012340012345002", 0},
                          {"123", "22010001234", "1234220100012340012345002", 0},
                          {"07", "07010001230", "1234070100012300012345000", 150}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade);
        // A new boleto for each row keeps one modality and title from reaching the next.
        auto b = NovoBoleto(cobBancoMercantil);
        b->Cedente.SetAgencia(QStringLiteral("1234"));
        b->Cedente.AgenciaDigito = QStringLiteral("5");
        b->Cedente.CodigoCedente = QStringLiteral("0012345");
        b->Cedente.Modalidade = QString::fromLatin1(c.modalidade);
        // The reference points at the title held by the boleto, so the wallet and discount set
        // below are what the bank code sees.
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("1"));
        t.ValorDesconto = Decimal::deCentavos(c.desconto);
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso));
        // A bar code has 44 digits; the first 19 hold bank, currency, check digit, due factor and
        // value, so the rest is the free field.
        EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QString::fromLatin1(c.campoLivre));
        // The same for each row: neither the modality nor the discount enters the printed agency
        // and code.
        EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0012345"));
    }
}

// The CNAB 400 header, detail and trailer field by field as the bank's layout places them: the
// fine code and the day after the due date, the own number zero-filled on the left, the fifteen
// places of the complete nosso número (0123 01 09 000042 and its digit 3), the instructions
// zero-filled on the right, the address without a separator, the payer kind and the guarantor.
TEST(MercantilTabelas, Remessa400CampoACampo)
{
    // Expected values that are not assigned below, such as agency 0123 or the payer's address,
    // come from what the support helpers fill in. A change to those defaults changes this table.
    auto b = NovoBoleto(cobBancoMercantil);
    b->Cedente.Nome = QStringLiteral("FARMACIA ZEFRA LTDA");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 12345, QStringLiteral("42"), QStringLiteral("DOC42"));
    // Written as 09 inside the nosso número. Over 0123 01 09 000042 the weighted sum is 118, the
    // remainder modulo 11 is 8, and 11 - 8 gives the digit 3.
    t.SetCarteira(QStringLiteral("9"));
    // Two decimals without a separator in thirteen places: 2 % becomes 0000000000200 at 5-17.
    t.PercentualMulta = Decimal(2);
    t.Aceite = atSim;
    // One character fills to "10" at 157-158; with no second instruction set, 159-160 is "00".
    t.Instrucao1 = QStringLiteral("1");
    t.ValorMoraJuros = Decimal::deCentavos(123);
    t.Sacado.NomeSacado = QStringLiteral("JOAO SOUZA");
    // Gives kind 99 at 219-220, while the document is still written with zeros on the left to
    // fourteen places.
    t.Sacado.Pessoa = pOutras;
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("AVALISTA X");
    const QStringList l = LinhasCrLf(Remessa(*b));
    // Header, one detail and trailer. The assertion has to stop the test here, since the lines are
    // indexed right after.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l.at(1).size(), 400);
    // A row holds the line index from 0, the first and last position counted from 1 and both
    // included, and the text. Texts are given without their trailing blanks: COBRANCA stands for
    // fifteen places.
    ConferirCampos(l, {{0, 1, 11, "01REMESSA01"},
                       {0, 12, 26, "COBRANCA"},
                       {0, 27, 30, "0123"},
                       {0, 31, 45, "011222333000181"},
                       {0, 46, 46, ""},
                       {0, 47, 76, "FARMACIA ZEFRA LTDA"},
                       {0, 77, 79, "389"},
                       {0, 80, 94, "BANCO MERCANTIL"},
                       {0, 95, 100, "070325"},
                       {0, 101, 381, ""},
                       {0, 382, 389, "01600"},
                       {0, 390, 394, "00001"},
                       {0, 395, 400, "000001"},
                       {1, 1, 1, "1"},
                       {1, 2, 4, "092"},
                       {1, 5, 17, "0000000000200"},
                       {1, 18, 23, "010425"},
                       {1, 24, 28, ""},
                       {1, 29, 37, "000000123"},
                       {1, 38, 62, "00000000000000000SEUDOC42"},
                       {1, 63, 77, "012301090000423"},
                       {1, 78, 82, ""},
                       {1, 83, 97, "011222333000181"},
                       {1, 98, 107, "0000012345"},
                       {1, 108, 108, "1"},
                       {1, 109, 110, "01"},
                       {1, 111, 120, "DOC42"},
                       {1, 121, 126, "310325"},
                       {1, 127, 139, "0000000012345"},
                       {1, 140, 142, "389"},
                       {1, 143, 147, "00000"},
                       {1, 148, 149, "01"},
                       {1, 150, 150, "S"},
                       {1, 151, 156, "010325"},
                       {1, 157, 158, "10"},
                       {1, 159, 160, "00"},
                       {1, 161, 173, "0000000000123"},
                       {1, 174, 179, "000000"},
                       {1, 180, 192, "0000000000000"},
                       {1, 193, 218, QString(26, QLatin1Char('0'))},
                       {1, 219, 220, "99"},
                       {1, 221, 234, "00012345678909"},
                       {1, 235, 274, "JOAO SOUZA"},
                       {1, 275, 314, "RUA DAS FLORES10"},
                       {1, 315, 326, "CENTRO"},
                       {1, 327, 334, "13010000"},
                       {1, 335, 349, "CAMPINAS"},
                       {1, 350, 351, "SP"},
                       {1, 352, 381, "AVALISTA X"},
                       {1, 382, 393, ""},
                       {1, 394, 394, "1"},
                       {1, 395, 400, "000002"},
                       {2, 1, 1, "9"},
                       {2, 2, 394, ""},
                       {2, 395, 400, "000003"}});
}

// Goes through each row in both directions, then tries a code and a kind that the table does not
// list.
TEST(MercantilTabelas, OcorrenciasDoRetorno)
{
    auto b = NovoBoleto(cobBancoMercantil);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // The pairs are one to one: no code and no kind appears twice, which is what lets a single row
    // serve for reading and for writing.
    const tabelas::Ocorrencia linhas[] = {
        {2, toRetornoRegistroConfirmado, "Entrada confirmada"},
        {3, toRetornoRegistroRecusado, "Entrada rejeitada"},
        {4, toRetornoBaixaTransferenciaParaDesconto, "Transferência de contrato"},
        {6, toRetornoLiquidado, "Liquidado"},
        {9, toRetornoBaixaAutomatica, "Baixa Automática"},
        {10, toRetornoBaixadoViaArquivo, "Baixa pedido do cedente"},
        {12, toRetornoAbatimentoConcedido, "Abatimento/Desconto concedido"},
        {13, toRetornoAbatimentoCancelado, "Abatimento/Desconto cancelado"},
        {14, toRetornoVencimentoAlterado, "Alteração de vencimento"},
        {15, toRetornoLiquidadoEmCartorio, "Liquidado em cartório"},
        {16, toRetornoChequePendenteCompensacao, "Liquidado com cheque a compensar"},
        {19, toRetornoProtestado, "Alteração de instrução protesto"},
        {22, toRetornoAlteracaoSeuNumero, "Alteração de seu número"},
        {23, toRetornoDebitoEmConta, "Liquidado por débito em conta"},
        {24, toRetornoLiquidadoPorConta, "Liquidado pelo Banco Correspondente"},
        {31, toRetornoBaixadoFrancoPagamento, "Baixa franco de pagamento"},
        {55, toRetornoAlteracaoInstrucao, "Instrução codificada"},
        {56, toRetornoSustacaoSolicitada, "Sustar protesto e manter em carteira"},
        {65, toRetornoSegundaViaInstrumentoProtesto, "Emissão de Segunda via de aviso"},
        {83, toRetornoTarifaInstrucao, "Cobrança automática de tarifas"},
        {85, toRetornoBaixaPorProtesto, "Baixa de título protestado"},
    };
    for (const tabelas::Ocorrencia& o : linhas) {
        SCOPED_TRACE(o.codigo);
        EXPECT_EQ(k.CodOcorrenciaToTipo(o.codigo), o.tipo);
        // Codes are numbers when read and two-character text when written, so 2 is expected back
        // as "02".
        EXPECT_EQ(k.TipoOcorrenciaToCod(o.tipo), ZerosEsquerda(o.codigo, 2));
        // The description joins the code and the text with a dash.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(o.tipo),
                  ZerosEsquerda(o.codigo, 2) + QLatin1Char('-') + QString::fromUtf8(o.descricao));
    }
    // An unlisted code gives the kind for none, not the one for other occurrences.
    EXPECT_EQ(k.CodOcorrenciaToTipo(5), toTipoOcorrenciaNenhum);
    // Qt compares a null and an empty string as equal, so either result passes.
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QString());
    // With no code and no text, the description is reduced to a zero code and the dash.
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("00-"));
}

// The two directions are separate tables: 08 is written but reads as a registration, and 07, 10,
// 34 and 90 read into kinds that write 01.
TEST(MercantilTabelas, ComandosDaRemessa)
{
    auto b = NovoBoleto(cobBancoMercantil);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    // Several kinds share a code here, so the kind cannot be recovered from what was written:
    // toRemessaNaoProtestar and toRemessaOutrasAlteracoes both give "01".
    tabelas::ConferirComandosEscritos(k, {{toRemessaBaixar, "02"},
                                          {toRemessaConcederAbatimento, "04"},
                                          {toRemessaCancelarAbatimento, "05"},
                                          {toRemessaAlterarVencimento, "06"},
                                          {toRemessaAlterarSeuNumero, "08"},
                                          {toRemessaProtestar, "09"},
                                          {toRemessaSustarProtestoEBaixar, "18"},
                                          {toRemessaSustarProtestoEManterEmCarteira, "19"},
                                          {toRemessaAlterarOutrosDados, "31"},
                                          {toRemessaRegistrar, "01"},
                                          {toRemessaAlterarUsoEmpresa, "01"},
                                          {toRemessaNaoProtestar, "01"},
                                          {toRemessaBaixaPorPagtoDiretoCedente, "01"},
                                          {toRemessaOutrasAlteracoes, "01"},
                                          {toRemessaOutrasOcorrencias, "01"},
                                          // The kinds these codes once read as still write them.
                                          {toRemessaAlterarNumeroControle, "08"},
                                          {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
                                          {toRemessaCancelarInstrucaoProtesto, "19"}});
    // Reading a code and writing the kind again may change it: 7 reads as
    // toRemessaAlterarUsoEmpresa, which writes "01", while 6 comes back as "06".
    tabelas::ConferirComandosLidos(k, {{2, toRemessaBaixar},
                                       {4, toRemessaConcederAbatimento},
                                       {5, toRemessaCancelarAbatimento},
                                       {6, toRemessaAlterarVencimento},
                                       {7, toRemessaAlterarUsoEmpresa},
                                       {9, toRemessaProtestar},
                                       {10, toRemessaNaoProtestar},
                                       {18, toRemessaSustarProtestoEBaixar},
                                       {19, toRemessaSustarProtestoEManterEmCarteira},
                                       {31, toRemessaAlterarOutrosDados},
                                       {34, toRemessaBaixaPorPagtoDiretoCedente},
                                       {90, toRemessaOutrasOcorrencias},
                                       {8, toRemessaRegistrar},
                                       {1, toRemessaRegistrar}});
}

} // namespace
