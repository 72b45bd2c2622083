#include "support/bancos_proprios.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// Every bank here prints its nosso número and builds the free field its layout gives.
TEST(BancosProprios, NossoNumeroECampoLivreDeCadaBanco)
{
    for (const BancoProprio& c : BancosProprios()) {
        auto b = BoletoDoBancoProprio(c, c400, 1);
        TZEDiTitulo& t = *b->ListadeBoletos.front();
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.campoNossoNumero));
        const QString codigo = b->Banco.MontarCodigoBarras(t);
        ASSERT_EQ(codigo.size(), 44);
        EXPECT_EQ(codigo.left(4), ZerosEsquerda(b->Banco.Numero(), 3) + QLatin1Char('9'));
        EXPECT_EQ(codigo.mid(9, 10), QStringLiteral("0000250075"));
        EXPECT_EQ(codigo.mid(19), QString::fromLatin1(c.campoLivre));
    }
}

// The general digit and the digitable line of every bank, recomputed by an independent script over
// amounts and due dates at the edges of the factor's cycle.
TEST(BancosProprios, DigitoGeralELinhaDigitavelConferemComOutroCalculo)
{
    QByteArray entrada;
    QStringList esperado;
    for (const BancoProprio& c : BancosProprios()) {
        for (qint64 centavos : {1LL, 250075LL, 9999999999LL}) {
            for (const QDate& venc : {QDate(2025, 2, 21), QDate(2025, 2, 22), QDate(2031, 12, 31)}) {
                auto b = BoletoDoBancoProprio(c, c400, 1);
                TZEDiTitulo& t = *b->ListadeBoletos.front();
                t.SetVencimento(venc);
                t.SetValorDocumento(Decimal::deCentavos(centavos));
                const QString codigo = b->Banco.MontarCodigoBarras(t);
                entrada += (codigo + QStringLiteral(" padrao\n")).toLatin1();
                esperado << codigo.mid(4, 1) + QLatin1Char(' ') + b->Banco.MontarLinhaDigitavel(codigo, t);
            }
        }
    }
    const QString saida = Executar(QStringLiteral("python3"),
                                   {QStringLiteral(ZEFRA_BOLETO_TEST_DIR "/conferir_digitos.py")}, entrada);
    EXPECT_EQ(saida.trimmed().split(QLatin1Char('\n')), esperado);
}

TEST(BancosProprios, CodigoDesenhadoPeloZintELidoPeloZbar)
{
    QTemporaryDir pasta;
    for (const BancoProprio& c : BancosProprios()) {
        auto b = BoletoDoBancoProprio(c, c400, 1);
        const QString codigo = b->Banco.MontarCodigoBarras(*b->ListadeBoletos.front());
        EXPECT_EQ(LidoDoDesenhoIntercalado(codigo, pasta.path()), codigo) << c.nome;
    }
}

// Every record of every layout a bank writes has its width, the CNAB 400 sequences count up from
// the header and the CNAB 240 trailers count the batch and the file.
TEST(BancosProprios, CadaLayoutEscreveRegistrosInteirosEmSequencia)
{
    for (const BancoProprio& c : BancosProprios()) {
        for (TZEDiLayoutRemessa layout : {c400, c240}) {
            if (!(layout == c400 ? c.cnab400 : c.cnab240))
                continue;
            SCOPED_TRACE(testing::Message() << c.nome << (layout == c400 ? " 400" : " 240"));
            auto b = BoletoDoBancoProprio(c, layout, 3);
            const QStringList l = LinhasCrLf(Remessa(*b, 5));
            ASSERT_GE(l.size(), 5);
            if (layout == c400) {
                EXPECT_TRUE(l.first().startsWith(QLatin1String("01REMESSA"))) << qPrintable(l.first());
                EXPECT_TRUE(l.last().startsWith(QLatin1Char('9')));
                for (int i = 0; i < l.size(); ++i) {
                    const bool largo = c.detalhe710 && l[i].startsWith(QLatin1Char('1'));
                    EXPECT_EQ(l[i].size(), largo ? 710 : 400) << i;
                    EXPECT_EQ(l[i].mid(394, 6), ZerosEsquerda(i + 1, 6)) << i;
                }
                continue;
            }
            const QString banco = ZerosEsquerda(b->Banco.Numero(), 3);
            for (int i = 0; i < l.size(); ++i) {
                EXPECT_EQ(l[i].size(), 240) << i;
                EXPECT_EQ(l[i].left(3), banco) << i;
            }
            EXPECT_EQ(l[0].mid(7, 1), QStringLiteral("0"));
            EXPECT_EQ(l[1].mid(7, 1), QStringLiteral("1"));
            for (int i = 2; i < l.size() - 2; ++i) {
                EXPECT_EQ(l[i].mid(7, 1), QStringLiteral("3")) << i;
                EXPECT_EQ(l[i].mid(8, 5), ZerosEsquerda(i - 1, 5)) << i;
            }
            EXPECT_EQ(l[l.size() - 2].mid(7, 1), QStringLiteral("5"));
            EXPECT_EQ(l[l.size() - 2].mid(17, 6), ZerosEsquerda(l.size() - 2, 6));
            EXPECT_EQ(l.last().mid(3, 5), QStringLiteral("99999"));
            EXPECT_EQ(l.last().mid(17, 12), QStringLiteral("000001") + ZerosEsquerda(l.size(), 6));
        }
    }
}

// A layout a bank lacks is refused with the bank's own words before any record: no file is left.
TEST(BancosProprios, LayoutQueOBancoNaoTemERecusadoSemArquivo)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        const char* mensagem;
    };
    const Caso casos[] = {
        {cobCitiBank, c400, "Não permitido para o layout CNAB400 deste banco."},
        {cobBTGPactual, c400, "Não permitido para o layout CNAB400 deste banco."},
        {cobBancoAlfa, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoRendimento, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobHSBC, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobUniprime, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobDaycoval, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoOriginal, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoIndustrialBrasil, c240, "Não permitido para o layout CNAB240 deste banco."},
        {cobBancoC6, c240, "Não permitido para o layout deste banco."},
        {cobBS2, c240, "Não permitido para o layout deste banco."},
        {cobBancoInter, c240, "Não permitido para o layout deste banco."},
        {cobBancoVotorantim, c240, "CNAB 240 não implementado."},
        {cobBancoPefisa, c240, "Não implementado CNAB240"},
        {cobBancoFibra, c240, "Não implementado CNAB240"},
        {cobBancoDaAmazonia, c400, "CNAB 400 não implementado."},
    };
    for (const Caso& c : casos) {
        auto b = BoletoDoBancoProprio(BancoProprioDoTipo(c.tipo), c.layout, 2);
        QTemporaryDir pasta;
        b->DirArqRemessa = pasta.path();
        SCOPED_TRACE(c.tipo);
        try {
            b->GerarRemessa(1);
            ADD_FAILURE() << "the layout was written";
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    }
}

// The bank numbers choose these banks, and the system's notice is gone from all of them.
TEST(BancosProprios, NumeroDoBancoEscolheOTipoDeCobranca)
{
    auto b = NovoBoleto(cobNenhum);
    for (const BancoProprio& c : BancosProprios()) {
        EXPECT_NE(BancoDoTipo(c.tipo).descricao, nullptr) << c.nome;
        EXPECT_EQ(b->GetTipoCobranca(BancoDoTipo(c.tipo).numero), c.tipo) << c.nome;
    }
}

} // namespace
