/*
 * Checks the text the two bank variants, cobBancoCresolSCRS and cobBancoCresol, write in a
 * remittance and the titles they rebuild from a return. For remittances, a title is put into a
 * boleto, Remessa produces the file, LinhasCrLf splits it and ConferirCampos compares slices given
 * as line index from 0, then first and last position from 1, both included. For returns,
 * retorno400Cresol and retorno240Cresol build lines from position and text pairs, and
 * LerRetornoDasLinhas turns them into ListadeBoletos. Positions are part of the contract here, so
 * shifting one field breaks the slices after it.
 */
#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// The returned reference is the title already held by b, so a caller can go on changing it and the
// remittance shows the change. It is usable only while b keeps that title. The second message
// matters to the 400 layout test, which looks for it in a record of type 2.
TZEDiTitulo& tituloCresol(TZEDiBoleto& b)
{
    TZEDiTitulo& t = NovoTitulo(b, QDate(2025, 3, 31), 30000, QStringLiteral("123"), QStringLiteral("DOC1"));
    t.ValorMoraJuros = Decimal(1);
    t.PercentualMulta = Decimal(2);
    t.EspecieDoc = QStringLiteral("DAM");
    t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda")};
    t.Sacado.SacadoAvalista.NomeAvalista = QStringLiteral("Maria Souza");
    return t;
}

TEST(CresolSCRS, Remessa400ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBancoCresolSCRS);
    b->Cedente.Nome = QStringLiteral("Farmácia Zefra");
    TZEDiTitulo& t = tituloCresol(*b);
    t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('3'))});
    const QStringList l = LinhasCrLf(Remessa(*b, 9));
    // Stops the test on a wrong line count, because the field list below indexes into l.
    ASSERT_EQ(l.size(), 4);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 400);
    // Taken from the bank class itself, so the slices below prove where the digit is written and
    // not how it is calculated.
    const QString dv = b->Banco.BancoClass().CalcularDigitoVerificador(t);
    // Example for the slice 63 to 110 of the title record: the 2 percent penalty becomes 2 at 66
    // and 0200 at 67 to 70, with two implied decimals. The number 123 is filled with zeros to
    // eleven digits at 71 to 81, and its check digit follows at 82. The last six positions of a
    // record hold its sequence number, 000002 for the title and 000003 for the message.
    ConferirCampos(
        l, {{0, 27, 76,
             QStringLiteral("00000000000003141592") + QString(16, QLatin1Char(' ')) +
                 QStringLiteral("FARMÁCIA ZEFRA")},
            {0, 77, 117,
             QStringLiteral("237BRADESCO       070325") + QString(10, QLatin1Char(' ')) +
                 QStringLiteral("0000009")},
            {1, 1, 37,
             QStringLiteral("1") + QString(19, QLatin1Char(' ')) + QStringLiteral("0001001230012345") +
                 QStringLiteral("6")},
            {1, 63, 110,
             QStringLiteral("   20200") + QStringLiteral("00000000123") + dv + QString(10, QLatin1Char(' ')) +
                 QStringLiteral("2") + QString(12, QLatin1Char(' ')) + QStringLiteral("2  01")},
            {1, 140, 173, QString(8, QLatin1Char(' ')) + QStringLiteral("28 010325    0000000000100")},
            {1, 275, 334,
             QStringLiteral("RUA DAS FLORES 10 CENTRO CAMPINAS SP") + QString(16, QLatin1Char(' ')) +
                 QStringLiteral("13010000")},
            {1, 335, 400, QString(60, QLatin1Char(' ')) + QStringLiteral("000002")},
            {2, 1, 8, QStringLiteral("2SEGUNDA")},
            {2, 322, 400,
             QString(38, QLatin1Char('0')) + QString(7, QLatin1Char(' ')) +
                 QStringLiteral("001001230012345600000000123") + dv + QStringLiteral("000003")}});
}

// The document kind is trimmed and compared exactly with the bank's mnemonics; any other kind is
// written itself, cut or filled to two positions (and upper-cased with the record).
TEST(CresolSCRS, Remessa400EspecieComparadaExatamente)
{
    struct Caso
    {
        const char* especie;
        const char* codigo;
    };
    // "Dam" differs from "DAM" in case, so it gets no code 28: it is cut to two letters and leaves
    // as DA. In the same way "dm" leaves as DM, not 02.
    for (const Caso& c : {Caso{" DM ", "02"}, Caso{"DAM", "28"}, Caso{"OU", "99"}, Caso{"dm", "DM"},
                          Caso{"Dam", "DA"}, Caso{"X", "X "}}) {
        SCOPED_TRACE(c.especie);
        // A new boleto for each case keeps a single title in the file, so line index 1 is the
        // title under test.
        auto b = NovoBoleto(cobBancoCresolSCRS);
        tituloCresol(*b).EspecieDoc = QString::fromLatin1(c.especie);
        ConferirCampos(LinhasCrLf(Remessa(*b)), {{1, 148, 149, QString::fromLatin1(c.codigo)}});
    }
}

// Header, three titles with occurrences 03, 06 and 28 at position 109, and a trailer. Only the
// bank number at 77 and the agreement at 27 vary, so a refused reading can be traced to one of
// them. Motives are pairs starting at 319: the first title carries 05, 00, two blanks, XX and 00.
QStringList retorno400Cresol(const QString& banco, const QString& convenio)
{
    return {Linha(400, {{1, QStringLiteral("02RETORNO01COBRANCA")},
                        {27, convenio},
                        {77, banco},
                        {95, QStringLiteral("070325")},
                        {109, QStringLiteral("00042")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {22, QStringLiteral("0010012300123456")},
                        {71, QStringLiteral("00000000123")},
                        {109, QStringLiteral("03070325DOC1")},
                        {319, QStringLiteral("0500  XX00")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {71, QStringLiteral("00000000124")},
                        {109, QStringLiteral("06")},
                        {319, QStringLiteral("00")}}),
            Linha(400, {{1, QStringLiteral("10211222333000181")},
                        {71, QStringLiteral("00000000125")},
                        {109, QStringLiteral("28")},
                        {319, QStringLiteral("00")}}),
            Linha(400, {{1, QStringLiteral("9")}})};
}

TEST(CresolSCRS, Retorno400PeloConvenioComMotivosDoBanco)
{
    auto b = NovoBoleto(cobBancoCresolSCRS);
    // Bank number 237 is right here and only the agreement differs from the boleto's 3141592, so
    // the agreement alone causes the refusal.
    EXPECT_THROW(LerRetornoDasLinhas(
                     *b, retorno400Cresol(QStringLiteral("237"), QStringLiteral("00000000000000000123"))),
                 EZEDiBoleto);
    LerRetornoDasLinhas(*b, retorno400Cresol(QStringLiteral("237"), QStringLiteral("00000000000003141592")));
    ASSERT_EQ(b->ListadeBoletos.size(), 3u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // Of the five pairs, 00 and the blanks are dropped from the second on, which leaves 05 and XX.
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    // Second to fifth motives only when given.
    EXPECT_EQ(t.MotivoRejeicaoComando, (QStringList{QStringLiteral("05"), QStringLiteral("XX")}));
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando,
              (QStringList{QStringLiteral("05-Código de Movimento Inválido"),
                           QStringLiteral("XX - Outros Motivos")}));
    // A first motive of 00 is kept, unlike a later one, and its text depends on the occurrence: 06
    // gives the normal settlement text, 28 gives "Sem Motivo".
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("00-Ocorrência aceita, liquidação normal")});
    EXPECT_EQ(b->ListadeBoletos[2]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Sem Motivo")});
    TZEDiBancoClass& k = b->Banco.BancoClass();
    struct Motivo
    {
        TZEDiTipoOcorrencia tipo;
        const char* codigo;
        const char* texto;
    };
    // Codes without a text of their own still get a description: 7 is filled to 07 before it is
    // shown, and m2 does not match M2 because case counts.
    const Motivo motivos[] = {
        {toRetornoTituloEmSer, "7", "07 - Motivos não identificados"},
        {toRetornoEntradaDeNegativacaoRejeitada, "9", "09 - Motivos não identificados"},
        {toRetornoOcorrenciasDoSacado, "M2", "M2-Não reconhecimento da dívida pelo sacado"},
        {toRetornoOcorrenciasDoSacado, "m2", "m2 - Outros Motivos"},
        {toRetornoBaixaRejeitada, "77", "70-Transferencia para desconto nao permitido para a carteira"},
    };
    for (const Motivo& m : motivos)
        EXPECT_EQ(k.CodMotivoRejeicaoToDescricaoTexto(m.tipo, QString::fromLatin1(m.codigo)),
                  QString::fromUtf8(m.texto));
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias),
              QStringLiteral("02-Entrada Confirmada"));
    EXPECT_EQ(k.CodOcorrenciaToTipo(74), toRetornoConfirmacaoPedidoExclNegativacao);
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoConfirmacaoPedidoExclNegativacao),
              QStringLiteral("74-Confirmação Pedido de Exclusão de Negatativação"));
    // The two mappings are not inverses: changing the title's value is sent as 20, but 20 read
    // back gives toRemessaRegistrar.
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaCancelarInstrucaoProtesto), QStringLiteral("11"));
    EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(toRemessaAlterarValorTitulo), QStringLiteral("20"));
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(20), toRemessaRegistrar);
}

TEST(Cresol, NumeroENomeProprios)
{
    auto b = NovoBoleto(cobBancoCresol);
    tituloCresol(*b);
    const QStringList l = LinhasCrLf(Remessa(*b));
    ConferirCampos(l, {{0, 77, 94, QStringLiteral("133CRESOL")}});
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagar preferencialmente nas agencias do Cresol"));
    // The agreement matches this time, so the refusal comes from bank number 237, which the other
    // variant accepts. The same lines with 133 are read.
    EXPECT_THROW(LerRetornoDasLinhas(
                     *b, retorno400Cresol(QStringLiteral("237"), QStringLiteral("00000000000003141592"))),
                 EZEDiBoleto);
    LerRetornoDasLinhas(*b, retorno400Cresol(QStringLiteral("133"), QStringLiteral("00000000000003141592")));
    // Three, not four: the title added for the remittance is no longer in the list after the
    // return is read.
    EXPECT_EQ(b->ListadeBoletos.size(), 3u);
}

TEST(Cresol, Remessa240ComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBancoCresol, c240);
    TZEDiTitulo& t1 = tituloCresol(*b);
    // The kind of person is set against the document on purpose of the check: this payer has an 11
    // digit CPF and is written as 1 at position 18, while t2 has a 14 digit CNPJ and is written as
    // 2.
    t1.Sacado.Pessoa = pJuridica;
    // 5 April is five days after the 31 March given to NovoTitulo, hence 05 at 222 to 223. The
    // second title has no protest date and gets 300 at 221 to 223.
    t1.SetDataProtesto(QDate(2025, 4, 5));
    t1.TipoDiasProtesto = diUteis;
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("0"));
    // With its leading blank this kind is written as 99, whereas the 400 layout of
    // cobBancoCresolSCRS trims " DM " and writes 02.
    t2.EspecieDoc = QStringLiteral(" DM");
    t2.Sacado.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    t2.Sacado.Pessoa = pFisica;
    const QStringList l = LinhasCrLf(Remessa(*b, 4));
    // Two file-level lines surround a lot of seven: its header, segments P, Q and R for the first
    // title, P and Q for the second, and its trailer. The 000007 in the lot trailer counts these
    // seven, and segment numbers run on from 00003R to 00004P without restarting.
    ASSERT_EQ(l.size(), 9);
    const QString dv = b->Banco.BancoClass().CalcularDigitoVerificador(t1);
    // Segment R dates the penalty 1 April, the day after 31 March, and writes 2 percent as 200. A
    // title number of 0 fills 46 to 57 with zeros, check digit included.
    ConferirCampos(l, {{0, 1, 3, QStringLiteral("133")},
                       {0, 103, 132, QStringLiteral("CRESOL CONFEDERAÇÃO")},
                       {0, 164, 171, QStringLiteral("08400000")},
                       {1, 14, 16, QStringLiteral("042")},
                       {2, 9, 62,
                        QStringLiteral("00001P 01001230000000012345") + QStringLiteral("6 00000000") +
                            QStringLiteral("00000000123") + dv + QStringLiteral("00022")},
                       {2, 106, 127,
                        QStringLiteral(" 99N01032025"
                                       "1"
                                       "00000000"
                                       "0")},
                       {2, 221, 240, QStringLiteral("1050   0900000000000")},
                       // The payer's kind follows the length of its CNPJ/CPF.
                       {3, 9, 33, QStringLiteral("00002Q 011000012345678909")},
                       {3, 129, 136, QStringLiteral("13010000")},
                       {4, 9, 14, QStringLiteral("00003R")},
                       {4, 66, 89, QStringLiteral("201042025000000000000200")},
                       {5, 9, 14, QStringLiteral("00004P")},
                       {5, 46, 57, QStringLiteral("000000000000")},
                       {5, 107, 108, QStringLiteral("99")},
                       {5, 221, 223, QStringLiteral("300")},
                       {6, 9, 18, QStringLiteral("00005Q 012")},
                       {7, 18, 23, QStringLiteral("000007")}});
}

TEST(Cresol, Remessa240RecusaJurosSemCodigoSemArquivo)
{
    auto b = NovoBoleto(cobBancoCresol, c240);
    TZEDiTitulo& t = tituloCresol(*b);
    // The title still has the daily interest of 1 set by tituloCresol, which conflicts with an
    // exempt code.
    t.CodigoMoraJuros = cjIsento;
    // A fresh directory starts empty, so any file found in it at the end would come from
    // GerarRemessa. It must outlive that check, since its destructor removes it.
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    try {
        b->GerarRemessa(1);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(
            e.Mensagem().contains(QStringLiteral("Informar CodigoMoraJuros (cjValordia/cjTaxaMensal) !")))
            << qPrintable(e.Mensagem());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

QStringList retorno240Cresol(const QString& caracteristica)
{
    return {Linha(240, {{1, QStringLiteral("13300000")},
                        {18, QStringLiteral("211222333000181")},
                        {144, QStringLiteral("07032025")},
                        {158, QStringLiteral("000042")}}),
            Linha(240, {{1, QStringLiteral("13300011")}}),
            Linha(240, {{1, QStringLiteral("1330001300001T 06")},
                        {38, QStringLiteral("00000000123P")},
                        {58, caracteristica},
                        {74, QStringLiteral("31032025000000000030000")},
                        {214, QStringLiteral("05  XX")}}),
            Linha(240, {{1, QStringLiteral("1330001300002Y 06")}, {78, QStringLiteral("000000000030000")}}),
            Linha(240, {{1, QStringLiteral("13300015")}}),
            Linha(240, {{1, QStringLiteral("13399999")}})};
}

TEST(Cresol, Retorno240LeDaPosicao38ERecusaLinhaEstragada)
{
    // Made without c240, yet the 240 position lines are read.
    auto b = NovoBoleto(cobBancoCresol);
    LerRetornoDasLinhas(*b, retorno240Cresol(QStringLiteral("2")));
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    // The return holds the number at 38 to 48, not at 46 as in the remittance, and the P at 49 is
    // left out of it.
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000123"));
    EXPECT_EQ(t.CaracTitulo, tcVinculada);
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(30000)) << "any segment after the T completes it";
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, (QStringList{QStringLiteral("05-Compensação Convencional"),
                                                             QStringLiteral("XX - Outros Motivos")}));
    // Finish with t before this point: the second reading discards the title it refers to.
    try {
        LerRetornoDasLinhas(*b, retorno240Cresol(QStringLiteral("X")));
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QLatin1String("Linha 3 "))) << qPrintable(e.Mensagem());
    }
    // A failed reading leaves no titles, not even the one from the earlier successful reading.
    EXPECT_TRUE(b->ListadeBoletos.empty());
}

} // namespace
