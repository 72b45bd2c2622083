#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <gtest/gtest.h>

namespace {

using namespace boleto;

TEST(BradescoSICOOB, NumeroCompostoDigitoECodigoDeBarras)
{
    struct Caso
    {
        const char* convenio;
        const char* nosso;
        const char* impresso;
    };
    const Caso casos[] = {{"407", "152", "244070001526"},
                          {"407", "150", "24407000150P"},
                          {"407", "155", "244070001550"},
                          {"4071", "152", "244070001526"},
                          {"7", "1", "2400700000112"}};
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBradescoSICOOB);
        b->Cedente.Convenio = QString::fromLatin1(c.convenio);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 2, 22), 100, QString::fromLatin1(c.nosso));
        t.DataDocumento = QDate(2024, 5, 1);
        const QString impresso = QString::fromLatin1(c.impresso);
        if (impresso.size() > 12) {
            // An agreement of one digit is zero-filled to three.
            EXPECT_TRUE(b->Banco.MontarCampoNossoNumero(t).startsWith(QStringLiteral("24007000001")));
            continue;
        }
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), impresso) << c.nosso;
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        EXPECT_EQ(codigo.mid(5, 4), QStringLiteral("1000"));
        EXPECT_EQ(codigo.mid(25, 11), impresso.left(11));
    }
}

TEST(BradescoSICOOB, Remessa400ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBradescoSICOOB);
    b->Cedente.SetAgencia(QStringLiteral("3104"));
    b->Cedente.AgenciaDigito = QStringLiteral("5");
    b->Cedente.CodigoCedente = QStringLiteral("88211");
    b->Cedente.Convenio = QStringLiteral("407");
    TZEDiTitulo& t1 =
        NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("152"), QStringLiteral("NF1020"));
    t1.SeuNumero.clear();
    t1.DataDocumento = QDate(2024, 3, 1);
    t1.SetDataProtesto(QDate(2025, 4, 10));
    t1.Mensagem = {QStringLiteral("primeira linha longa"), QStringLiteral("segunda"),
                   QStringLiteral("terceira")};
    t1.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t1.Sacado.SacadoAvalista.Pessoa = pJuridica;
    t1.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("NF1021"));
    t2.OcorrenciaOriginal.Tipo = toRemessaAlterarOutrosDados;
    const QStringList l = LinhasCrLf(Remessa(*b, 15));
    ASSERT_EQ(l.size(), 5);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    ConferirCampos(
        l, {{0, 1, 46, QStringLiteral("01REMESSA01COBRANCA       0000000031045") + QStringLiteral("0088211")},
            {0, 77, 117, QStringLiteral("756BANCOOB        070325        SX0000015")},
            {1, 1, 70,
             QString(QLatin1Char('1')) + QString(19, QLatin1Char('0')) +
                 QStringLiteral("00000310450088211NF1020") + QString(19, QLatin1Char(' ')) +
                 QString(8, QLatin1Char('0'))},
            {1, 71, 110,
             QStringLiteral("244070001526") + QString(10, QLatin1Char('0')) + QStringLiteral("2N") +
                 QString(14, QLatin1Char(' ')) + QStringLiteral("01")},
            {1, 111, 160,
             QStringLiteral("NF1020    3103250000000030000") + QString(8, QLatin1Char('0')) +
                 QStringLiteral("01N0103240610")},
            {1, 193, 205, QString(13, QLatin1Char('0'))},
            {1, 275, 334,
             QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP") + QString(4, QLatin1Char(' ')) +
                 QStringLiteral("PRIMEIRA LIN13010000")},
            {1, 335, 394, QStringLiteral(" 1122233300018102AVALISTA SA")},
            {2, 1, 8, QStringLiteral("2SEGUNDA")},
            {2, 322, 400,
             QString(45, QLatin1Char(' ')) + QStringLiteral("001") + QString(25, QLatin1Char('0')) +
                 QStringLiteral("000003")},
            // A change of other data without a protest writes 9999.
            {3, 109, 110, QStringLiteral("31")},
            {3, 157, 160, QStringLiteral("9999")},
            {4, 395, 400, QStringLiteral("000005")}});
}

TEST(BradescoSICOOB, RetornoDoBanco756)
{
    auto b = NovoBoleto(cobBradescoSICOOB);
    const auto retorno = [](const QString& banco, const QString& motivos) {
        return QStringList{
            Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {47, QStringLiteral("FARMACIA")},
                        {77, banco},
                        {95, QStringLiteral("070325")},
                        {101, QStringLiteral("012340012345")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {76, QStringLiteral("000152")},
                        {108, QStringLiteral("906100325NF1020")},
                        {319, motivos}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")}, {109, QStringLiteral("99")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
    };
    EXPECT_THROW(LerRetornoDasLinhas(*b, retorno(QStringLiteral("237"), QStringLiteral("00"))), BoletoError);
    LerRetornoDasLinhas(*b, retorno(QStringLiteral("756"), QStringLiteral("00000000  ")));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("000152"));
    EXPECT_EQ(t.Carteira(), QStringLiteral("09"));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00 - Outros Motivos")});
    EXPECT_EQ(b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b->Cedente.Nome, QStringLiteral("Farmácia Zefra Ltda"))
        << "the beneficiary is kept unless asked to read it";
    TZEDiBancoClass& k = b->Banco.BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(1), toRetornoOutrasOcorrencias);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoRegistroRecusado), QStringLiteral("03"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoBaixaRejeitada, 77),
              QStringLiteral("70-Transferencia para desconto nao permitido para a carteira"));
    EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(toRetornoRegistroConfirmado, 5),
              QStringLiteral("05 - Outros Motivos"));
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(18), toRemessaCancelarInstrucaoProtestoBaixa);
}

TEST(Bic, NumerosDigitosERemessa400)
{
    auto b = NovoBoleto(cobBicBanco);
    b->Cedente.Modalidade = QStringLiteral("019");
    b->Cedente.CodigoCedente = QStringLiteral("305");
    b->Cedente.CodigoTransmissao = QStringLiteral("7721");
    TZEDiTitulo& t1 =
        NovoTitulo(*b, QDate(2025, 3, 31), 30000, QStringLiteral("152"), QStringLiteral("DOC1"));
    t1.SetCarteira(QStringLiteral("09"));
    t1.SetDataProtesto(QDate(2025, 4, 5));
    t1.Sacado.SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t1), QStringLiteral("09/19305000152-6"));
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t1).mid(19), QStringLiteral("0123091930500015200123450"));
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("153"));
    t2.SetCarteira(QStringLiteral("09"));
    const QStringList l = LinhasCrLf(Remessa(*b, 3));
    ASSERT_EQ(l.size(), 6);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400);
        EXPECT_EQ(l[i].mid(394), ZerosEsquerda(i + 1, 6));
    }
    ConferirCampos(
        l, {{0, 1, 46, QStringLiteral("01REMESSA02COBRANCA       0000007721       019")},
            {0, 77, 115, QStringLiteral("320BICBANCO       07032501600BPI0000003")},
            {1, 1, 28, QStringLiteral("1020112223330001810000007721")},
            {1, 63, 70, QStringLiteral("00001526")},
            {1, 108, 160,
             QStringLiteral("401SEUDOC1   3103250000000030000320009000") + QStringLiteral("1N0103250700")},
            {1, 353, 394,
             QStringLiteral("3010425") + QString(13, QLatin1Char('0')) + QString(19, QLatin1Char(' ')) +
                 QStringLiteral("059")},
            {2, 1, 1, QStringLiteral("2")},
            {2, 108, 164,
             QStringLiteral("JOSÉ DA SILVA") + QString(27, QLatin1Char(' ')) +
                 QStringLiteral("02011222333000181")},
            {4, 148, 164, QString(2, QLatin1Char(' ')) + QString(15, QLatin1Char('0'))},
            {3, 392, 393, QStringLiteral("  ")}});
}

// A wallet other than 09 has no one-position code in this layout: the remittance stops naming the
// bank, the title and the field, instead of writing a guess.
TEST(Bic, CarteiraSemCodigoERecusada)
{
    auto b = NovoBoleto(cobBicBanco);
    b->Cedente.Modalidade = QStringLiteral("019");
    b->Cedente.CodigoCedente = QStringLiteral("305");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-3"));
    t.SetCarteira(QStringLiteral("12"));
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        for (const char* parte : {"Banco 237", "DOC-3", "Código da carteira"})
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(parte))) << qPrintable(e.Mensagem());
    }
}

TEST(Bic, TabelasDeCodigos)
{
    auto b = NovoBoleto(cobBicBanco);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    EXPECT_EQ(k.CodOcorrenciaToTipo(29), toRetornoOcorrenciasDoSacado);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOcorrenciasDoSacado),
              QStringLiteral("29-Ocorrências do Sacado"));
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QStringLiteral("01"));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QString());
    struct Motivo
    {
        TZEDiTipoOcorrencia tipo;
        int codigo;
        const char* texto;
    };
    const Motivo motivos[] = {
        {toRetornoLiquidado, 0, "00-Titulo pago com dinheiro"},
        {toRetornoLiquidado, 7, "07 - Outros Motivos"},
        {toRetornoOcorrenciasDoSacado, 116, "116-Sacado aceita/reconhece o faturamento"},
        {toRetornoLiquidado, 123, "12 - Outros Motivos"}};
    for (const Motivo& m : motivos)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricao(m.tipo, m.codigo), QString::fromUtf8(m.texto));
}

} // namespace
