/*
 * Writes remittances and reads returns for the cobBancoSofisaItau class and compares them by
 * position. The helpers build a title the class accepts and return lines of 400 characters, which
 * lerRetornoSofisaItau feeds through a buffer in memory. The bank number in the header decides
 * whether a return is read, 637 being accepted and 341 refused. A reading can also change the
 * boleto itself, so some checks follow a second or a failed one.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <gtest/gtest.h>

// Banco Sofisa collecting through Itaú: the CNAB 400 records as correspondent 637 reads them and
// its return read with the bank number of the correspondent.
namespace sofisa_itau_test {

using namespace boleto;

// Gives a title the remittance accepts: wallet 109 is required, and a test that wants a refusal
// changes it afterwards. The document text also shows up in the title's own number, 1001 giving
// SEU1001 at position 38.
TZEDiTitulo& tituloSofisaItau(TZEDiBoleto& b, const char* documento)
{
    TZEDiTitulo& t = NovoTitulo(b, QDate(2025, 3, 31), 15050, QStringLiteral("42"),
                                QString::fromLatin1(documento));
    t.SetCarteira(QStringLiteral("109"));
    t.EspecieDoc = QStringLiteral("DM");
    t.Sacado.NomeSacado = QStringLiteral("Jose da Silva");
    return t;
}

// Ends the last line with CRLF too and encodes in Windows-1252, where a character takes one byte
// and so keeps its column. QBuffer works on the given QByteArray without owning it, so bytes has
// to live until LerRetorno is done.
void lerRetornoSofisaItau(TZEDiBoleto& b, const QStringList& linhas)
{
    QByteArray bytes = ParaWindows1252(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    b.LerRetorno(&buffer);
}

// Linha counts positions from 1 and QString::replace from 0, so index 76 is position 77, where the
// bank number starts. Each replacement is as long as what it overwrites, which keeps the line at
// 400; banco must therefore have three characters.
QString cabecalhoRetorno(const char* banco)
{
    QString l = Linha(400, {{27, QStringLiteral("01230012345")}});
    l.replace(0, 9, QStringLiteral("02RETORNO"));
    l.replace(76, 3, QString::fromLatin1(banco));
    return l;
}

// The beneficiary's code is at 18 and the two-character occurrence at 109. Every line made here
// has title number 42, so callers tell the titles apart by their order.
QString detalheRetorno(const QString& ocorrencia)
{
    return Linha(400, {{1, QStringLiteral("102")},
                       {4, QStringLiteral("11222333000181")},
                       {18, QStringLiteral("CODIGO637")},
                       {63, QStringLiteral("00000042")},
                       {109, ocorrencia}});
}

// A protested title with a percentage fine and a message, and a fixed-value fine with a first
// instruction and an invoice: every field of the detail and of the message record.
TEST(SofisaItau, DetalheEMensagemComoOCorrespondenteLe)
{
    auto b = NovoBoleto(cobBancoSofisaItau);
    TZEDiTitulo& a = tituloSofisaItau(*b, "1001");
    // Three days after the due date become the 03 expected at position 392; the other title's five
    // days become 05.
    a.SetDataProtesto(a.Vencimento().addDays(3));
    a.PercentualMulta = Decimal(2);
    // One day after the due date gives 01 at position 104. The 2 % before it is written with four
    // decimals, 0000000020000, while the fixed 2,00 of the other title is written in cents,
    // 0000000000200.
    a.DataMulta = a.Vencimento().addDays(1);
    a.Mensagem = {QStringLiteral("Nao receber apos 30 dias"), QStringLiteral("Juros de mora")};
    TZEDiTitulo& c = tituloSofisaItau(*b, "1002");
    c.SetDataProtesto(c.Vencimento().addDays(5));
    // With a first instruction given, code 06 moves to the second place: this title expects 0206
    // at position 157, where the other has 0600.
    c.Instrucao1 = QStringLiteral("02");
    c.PercentualMulta = Decimal(2);
    c.MultaValorFixo = true;
    c.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('7')),
                               .EmissaoNFe = QDate(2025, 3, 1),
                               .NumNFe = QStringLiteral("NF1"),
                               .ValorNFe = Decimal(1)});
    const QStringList l = LinhasCrLf(Remessa(*b));
    // Header, detail, message, detail and trailer: the second title has no message and so no
    // message record. A detail is 444 long because the invoice key takes 401 to 444, zeros when
    // the title has no invoice.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l[1].size(), 444);
    EXPECT_EQ(l[2].size(), 400);
    ConferirCampos(
        l, {
               {0, 1, 26, QStringLiteral("01REMESSA01COBRANCA       ")},
               {0, 27, 46, QStringLiteral("TRANSM01").leftJustified(20)},
               {0, 77, 100, QStringLiteral("637BANCO SOFISA SA070325")},
               {0, 395, 400, QStringLiteral("000001")},
               {1, 1, 37, QStringLiteral("10211222333000181") + QStringLiteral("TRANSM01").leftJustified(20)},
               {1, 38, 62, QStringLiteral("SEU1001").leftJustified(25)},
               {1, 63, 89, QString(11, QLatin1Char('0')) + QStringLiteral("0000000000042   ")},
               {1, 90, 110, QStringLiteral("2000000002000001  401")},
               {1, 111, 150, QStringLiteral("1001      3103250000000015050341000000") + QStringLiteral("1N")},
               {1, 151, 160, QStringLiteral("0103250600")},
               {1, 161, 218, QString(13, QLatin1Char('0')) + QStringLiteral("000000") + QString(39, QLatin1Char('0'))},
               {1, 219, 234, QStringLiteral("0100012345678909")},
               {1, 235, 274, QStringLiteral("JOSE DA SILVA").leftJustified(40)},
               {1, 275, 314, QStringLiteral("RUA DAS FLORES 10").leftJustified(40)},
               {1, 315, 351, QStringLiteral("CENTRO      13010000CAMPINAS       SP")},
               {1, 352, 381, QStringLiteral("JOSE DA SILVA").leftJustified(30)},
               {1, 382, 400, QString(10, QLatin1Char(' ')) + QStringLiteral("030000002")},
               {1, 401, 444, QString(44, QLatin1Char('0'))},
               // The message record follows its detail, two past the lines before the detail.
               {2, 1, 71, QStringLiteral("20") + QStringLiteral("NAO RECEBER APOS 30 DIAS").leftJustified(69)},
               {2, 72, 140, QStringLiteral("JUROS DE MORA").leftJustified(69)},
               {2, 141, 394, QString(254, QLatin1Char(' '))},
               {2, 395, 400, QStringLiteral("000003")},
               {3, 90, 105, QStringLiteral("2000000000020000")},
               {3, 157, 160, QStringLiteral("0206")},
               {3, 392, 400, QStringLiteral("050000004")},
               {3, 401, 444, QString(44, QLatin1Char('7'))},
               {4, 1, 1, QStringLiteral("9")},
               {4, 395, 400, QStringLiteral("000005")},
           });
}

TEST(SofisaItau, SoACarteira109EAceitaEO240ERecusado)
{
    auto b = NovoBoleto(cobBancoSofisaItau);
    tituloSofisaItau(*b, "1001").SetCarteira(QStringLiteral("112"));
    // ADD_FAILURE is reached when nothing is thrown. The text is compared as well, so that a
    // refusal for another reason does not pass.
    try {
        Remessa(*b);
        ADD_FAILURE() << "wallet 112 written";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(),
                  QStringLiteral("Carteira não permitida, aceita por enquanto apenas carteira 109(Código 4)."));
    }
    auto b240 = NovoBoleto(cobBancoSofisaItau, c240);
    tituloSofisaItau(*b240, "1001");
    try {
        Remessa(*b240);
        ADD_FAILURE() << "CNAB 240 written";
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Não permitido para o layout deste banco."));
    }
}

// The code of the first detail replaces the configured one only when the beneficiary is read from
// the file; the bank number is Itaú's again after a reading, also one that failed.
TEST(SofisaItau, RetornoDoCorrespondente)
{
    auto b = NovoBoleto(cobBancoSofisaItau);
    const QStringList linhas = {cabecalhoRetorno("637"), detalheRetorno(QStringLiteral("06")),
                                Linha(400, {{1, QStringLiteral("9")}})};
    // The file carries CODIGO637, but LeCedenteRetorno is not on yet, so 000123 stays. The same
    // lines are read again below with the flag set.
    lerRetornoSofisaItau(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRetornoLiquidado);
    EXPECT_EQ(b->Cedente.CodigoCedente, QStringLiteral("000123"));
    EXPECT_EQ(b->Banco.Numero(), 341);
    b->LeCedenteRetorno = true;
    lerRetornoSofisaItau(*b, linhas);
    EXPECT_EQ(b->Cedente.CodigoCedente, QStringLiteral("CODIGO637"));

    auto itau = NovoBoleto(cobBancoSofisaItau);
    itau->NomeArqRetorno = QStringLiteral("RET341.TXT");
    try {
        lerRetornoSofisaItau(*itau, {cabecalhoRetorno("341"), detalheRetorno(QStringLiteral("06")),
                                     Linha(400, {{1, QStringLiteral("9")}})});
        ADD_FAILURE() << "a return of bank 341 read";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("não é um arquivo de retorno do BANCO SOFISA SA")))
            << qPrintable(e.Mensagem());
    }
    // Checked after the exception: a refused file leaves the beneficiary's code as it was.
    EXPECT_EQ(itau->Banco.Numero(), 341);
    EXPECT_EQ(itau->Cedente.CodigoCedente, QStringLiteral("000123"));
}

// Sofisa's return codes, each read from a detail line.
TEST(SofisaItau, CodigosDeRetorno)
{
    // Codes 05 and 22 share a type; 07 and the non-numeric XX show the fallback to
    // toRetornoOutrasOcorrencias.
    const std::pair<const char*, TZEDiTipoOcorrencia> casos[] = {
        {"01", toRetornoEntradaConfirmadaNaCIP},
        {"02", toRetornoRegistroConfirmado},
        {"03", toRetornoRegistroRecusado},
        {"05", toRetornoDadosAlterados},
        {"22", toRetornoDadosAlterados},
        {"06", toRetornoLiquidado},
        {"08", toRetornoLiquidadoEmCartorio},
        {"09", toRetornoBaixaAutomatica},
        {"10", toRetornoBaixaPorTerSidoLiquidado},
        {"12", toRetornoAbatimentoConcedido},
        {"13", toRetornoAbatimentoCancelado},
        {"14", toRetornoVencimentoAlterado},
        {"15", toRetornoBaixaRejeitada},
        {"16", toRetornoInstrucaoRejeitada},
        {"19", toRetornoRecebimentoInstrucaoProtestar},
        {"20", toRetornoRecebimentoInstrucaoSustarProtesto},
        {"23", toRetornoEncaminhadoACartorio},
        {"24", toRetornoRecebimentoInstrucaoNaoProtestar},
        {"28", toRetornoDebitoTarifas},
        {"40", toRetornoTarifaOcorrencias},
        {"43", toRetornoBaixaPorProtesto},
        {"96", toRetornoDebitoMensalTarifasOutrasInstrucoes},
        {"97", toRetornoTarifaMensalBaixasCarteira},
        {"98", toRetornoTarifaMensalRefEntradasBancosCorrespCarteira},
        {"99", toRetornoDebitoMensalTarifasSustacaoProtestos},
        {"07", toRetornoOutrasOcorrencias},
        {"XX", toRetornoOutrasOcorrencias},
    };
    QStringList linhas = {cabecalhoRetorno("637")};
    for (const auto& [codigo, tipo] : casos)
        linhas << detalheRetorno(QString::fromLatin1(codigo));
    linhas << Linha(400, {{1, QStringLiteral("9")}});
    auto b = NovoBoleto(cobBancoSofisaItau);
    lerRetornoSofisaItau(*b, linhas);
    // Titles come out in file order, one per detail although all have the same number, so index i
    // means the same case in both lists. The assertion stops the test before a short list is
    // indexed past its end.
    ASSERT_EQ(b->ListadeBoletos.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(b->ListadeBoletos[i]->OcorrenciaOriginal.Tipo, casos[i].second) << casos[i].first;
}

} // namespace sofisa_itau_test
