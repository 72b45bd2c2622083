#include "support/boleto_teste.h"

#include "boleto/engine/cnab_padrao.h"
#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"
#include "boleto/engine/tipos_cobranca.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

// Every line has its record's width, the sequences count up and the trailer counts the file.
void conferirArquivo400(const QStringList& linhas)
{
    ASSERT_GE(linhas.size(), 2);
    for (int i = 0; i < linhas.size(); ++i) {
        EXPECT_TRUE(linhas[i].size() == 400 || linhas[i].size() == 444) << i << ": " << linhas[i].size();
        EXPECT_EQ(linhas[i].mid(394, 6), ZerosEsquerda(i + 1, 6)) << i;
    }
    EXPECT_TRUE(linhas.last().startsWith(QLatin1Char('9')));
}

TEST(Remessa400, CadaBancoEscreveRegistrosInteirosEmSequencia)
{
    for (TZEDiTipoCobranca tipo : {cobNenhum, cobBancoCredisan, cobBancoSofisa, cobBancoVortx}) {
        auto b = NovoBoleto(tipo);
        b->Cedente.Convenio = QStringLiteral("314159");
        for (int i = 0; i < 3; ++i) {
            TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 1000 + i, QString::number(i + 1),
                                        QString::number(500 + i));
            t.CodigoMoraJuros = tipo == cobBancoCredisan ? cjTaxaMensal : cjValorDia;
            t.CodigoMulta = cmPercentual;
        }
        const QStringList linhas = LinhasCrLf(Remessa(*b, 12));
        SCOPED_TRACE(tipo);
        conferirArquivo400(linhas);
        EXPECT_EQ(linhas.size(), tipo == cobNenhum ? 2 : 5);
    }
}

TEST(Remessa400, Banco089EscreveOTituloComoOLayoutDiz)
{
    auto b = NovoBoleto(cobBancoCredisan);
    b->Cedente.Convenio = QStringLiteral("314159");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 250075, QStringLiteral("1234"));
    t.CodigoMoraJuros = cjTaxaMensal;
    t.CodigoMulta = cmPercentual;
    t.ValorMoraJuros = Decimal(2);
    t.PercentualMulta = *Decimal::deTexto(QStringLiteral("1,5"));
    t.SetParcela(3);
    const QStringList l = LinhasCrLf(Remessa(*b, 7));
    ASSERT_EQ(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("01REMESSA01COBRANÇA       01234000123456")));
    EXPECT_EQ(l[0].mid(76, 3), QStringLiteral("089"));
    EXPECT_EQ(l[0].mid(94, 13), QStringLiteral("0703250000007"));
    const QString& d = l[1];
    EXPECT_EQ(d.mid(62, 12),
              QStringLiteral("00000001234") + b->Banco.BancoClass().CalcularDigitoVerificador(t));
    EXPECT_EQ(d.mid(74, 2), QStringLiteral("03"));
    EXPECT_EQ(d.mid(82, 3), QStringLiteral("109"));
    EXPECT_EQ(d.mid(126, 13), QStringLiteral("0000000250075"));
    EXPECT_EQ(d.mid(160, 12), QStringLiteral("200000150000"));
    EXPECT_EQ(l[2].mid(394, 6), QStringLiteral("000003"));
    b->Cedente.ResponEmissao = tbBancoEmite;
    const QString bancoEmite = LinhasCrLf(Remessa(*b, 7))[1];
    EXPECT_EQ(bancoEmite.mid(62, 12), QStringLiteral("00000000000 "));
    EXPECT_EQ(bancoEmite.mid(82, 3), QStringLiteral("112"));
}

TEST(Remessa400, Banco089RecusaTaxaComFracaoEJurosQueNaoSaoMensais)
{
    auto b = NovoBoleto(cobBancoCredisan);
    b->Cedente.Convenio = QStringLiteral("314159");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("DOC-9"));
    t.CodigoMulta = cmPercentual;
    t.CodigoMoraJuros = cjValorDia;
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Permitido somente Taxa Juros Mensal"));
    }
    t.CodigoMoraJuros = cjTaxaMensal;
    t.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("1,255"));
    try {
        Remessa(*b);
        FAIL() << "a rate of 125,5 went into a numeric field";
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("DOC-9"))) << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("Taxa de juros"))) << qPrintable(e.Mensagem());
    }
}

// An amount too large for its field, or any number longer than its numeric field, stops the
// remittance naming the title and the field; nothing is written short or long.
TEST(Remessa400, NumeroMaiorQueOCampoERecusadoComTituloECampo)
{
    auto b = NovoBoleto(cobBancoVortx);
    NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("111"));
    NovoTitulo(*b, QDate(2025, 3, 31), 10000000000000LL, QStringLiteral("2"), QStringLiteral("222"));
    try {
        Remessa(*b);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Título 222"))) << qPrintable(e.Mensagem());
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("Valor do título"))) << qPrintable(e.Mensagem());
    }
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    EXPECT_THROW(b->GerarRemessa(1), BoletoError);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no file is left half written";
}

TEST(Remessa400, Banco310ConfereOTituloENomeiaOArquivo)
{
    auto b = NovoBoleto(cobBancoVortx);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"), QStringLiteral("12A"));
    EXPECT_THROW(Remessa(*b), BoletoError);
    t.NumeroDocumento = QStringLiteral("12-3");
    EXPECT_EQ(LinhasCrLf(Remessa(*b))[1].mid(110, 10), QStringLiteral("00000012-3"));
    QTemporaryDir dir;
    b->DirArqRemessa = dir.path();
    QFile(dir.filePath(QStringLiteral("CVX07032500001234501.REM"))).open(QIODevice::WriteOnly);
    const QString nome = b->GerarRemessa(1);
    EXPECT_TRUE(nome.endsWith(QLatin1String("/CVX07032500001234502.REM"))) << qPrintable(nome);
    EXPECT_EQ(QFile(nome).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
}

TEST(Remessa400, Banco637EscreveMensagemEChaveDaNota)
{
    auto b = NovoBoleto(cobBancoSofisa);
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("7"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t).mid(6, 3), QStringLiteral("121"));
    t.Mensagem = {QStringLiteral("primeira"), QStringLiteral("segunda"), QStringLiteral("terceira")};
    t.ListaDadosNFe.push_back({.ChaveNFe = QString(44, QLatin1Char('3'))});
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[1].size(), 444);
    EXPECT_EQ(l[1].mid(107, 1), QStringLiteral("6"));
    EXPECT_EQ(l[1].mid(400), QString(44, QLatin1Char('3')));
    EXPECT_EQ(l[2].mid(2, 69).trimmed(), QStringLiteral("PRIMEIRA"));
    EXPECT_EQ(l[2].mid(140, 69).trimmed(), QStringLiteral("TERCEIRA"));
    EXPECT_EQ(l[2].mid(394, 6), QStringLiteral("000003"));
    EXPECT_EQ(l[3].mid(394, 6), QStringLiteral("000004"));
}

TEST(Remessa240, Banco322NumeraSegmentosESomaOLote)
{
    auto b = NovoBoleto(cobBancoSulcredi, c240);
    TZEDiTitulo& t1 = NovoTitulo(*b, QDate(2025, 3, 31), 1000, QStringLiteral("27"));
    t1.DataBaixa = QDate(2025, 4, 10);
    TZEDiTitulo& t2 = NovoTitulo(*b, QDate(2025, 3, 31), 2050, QStringLiteral("28"));
    t2.ValorMoraJuros = *Decimal::deTexto(QStringLiteral("0,004"));
    const QStringList l = LinhasCrLf(Remessa(*b, 5));
    ASSERT_EQ(l.size(), 10);
    for (const QString& linha : l)
        EXPECT_EQ(linha.size(), 240);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(l[2 + i].mid(8, 6), ZerosEsquerda(i + 1, 5) + QStringLiteral("PQR").at(i % 3));
    EXPECT_EQ(l[2].mid(37, 20), QStringLiteral("31415929000000000274"));
    EXPECT_EQ(l[2].mid(223, 4), QStringLiteral("1010"));
    EXPECT_EQ(l[5].mid(223, 4), QStringLiteral("    "));
    EXPECT_EQ(l[5].mid(117, 9), QStringLiteral("300000000"));
    EXPECT_EQ(l[8].mid(17, 12), QStringLiteral("000006000002"));
    EXPECT_EQ(l[8].mid(29, 17), QStringLiteral("00000000000003050"));
    EXPECT_EQ(l[9].mid(23, 6), QStringLiteral("000010"));
    EXPECT_EQ(l[0].mid(163, 3), QStringLiteral("103"));
    EXPECT_EQ(l[1].mid(13, 3), QStringLiteral("060"));
    // The counters start over for the next remittance.
    EXPECT_EQ(LinhasCrLf(Remessa(*b, 6))[8].mid(17, 12), QStringLiteral("000006000002"));
}

TEST(Remessa240, BancoSemSegmentosContaTresPorTitulo)
{
    auto b = NovoBoleto(cobNenhum, c240);
    for (int i = 0; i < 2; ++i)
        NovoTitulo(*b, QDate(2025, 3, 31), 100, QString::number(i + 1));
    const QStringList l = LinhasCrLf(Remessa(*b));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[2].mid(17, 6), QStringLiteral("000008"));
    EXPECT_EQ(l[3].mid(23, 6), QStringLiteral("000010"));
}

TEST(Remessa, BancosQueNaoEscrevemUmLayoutORecusam)
{
    struct Caso
    {
        TZEDiTipoCobranca tipo;
        TZEDiLayoutRemessa layout;
        const char* mensagem;
    };
    const Caso casos[] = {
        {cobBancoCredisan, c240, "Não permitido para o layout deste banco."},
        {cobBancoSofisa, c240, "Não permitido para o layout deste banco."},
        {cobBancoVortx, c240, "CNAB240 não permitido para o layout deste banco."},
        {cobBancoCora, c400, "ESSE METODO TZEDiBancoCora Remessa 400 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
        {cobBancoCora, c240, "ESSE METODO TZEDiBancoCora Remessa 240 NÃO ESTÁ IMPLEMENTADO NESSA CLASSE"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(c.tipo, c.layout);
        NovoTitulo(*b, QDate(2025, 3, 31), 100, QStringLiteral("1"));
        try {
            Remessa(*b);
            ADD_FAILURE() << c.tipo;
        } catch (const BoletoError& e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
}

TEST(NomeArquivoRemessa, SequenciaDoDiaERecusaQuandoAcabam)
{
    QTemporaryDir dir;
    auto b = NovoBoleto(cobNenhum);
    b->DirArqRemessa = dir.path();
    QFile(dir.filePath(QStringLiteral("cb070301.rem"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(b->Banco.CalcularNomeArquivoRemessa(), dir.filePath(QStringLiteral("cb070302.rem")));
    for (int i = 2; i <= 99; ++i)
        QFile(dir.filePath(QStringLiteral("cb0703%1.rem").arg(i, 2, 10, QLatin1Char('0'))))
            .open(QIODevice::WriteOnly);
    try {
        b->Banco.CalcularNomeArquivoRemessa();
        FAIL() << "a file of the day would be written over";
    } catch (const EZEDiBoleto& e) {
        EXPECT_TRUE(e.Mensagem().contains(QLatin1String("99 arquivos do dia"))) << qPrintable(e.Mensagem());
    }
    auto c = NovoBoleto(cobBancoCredisan);
    c->DirArqRemessa = dir.path();
    EXPECT_EQ(c->Banco.CalcularNomeArquivoRemessa(), dir.filePath(QStringLiteral("000012345607032025.REM")));
}

// Every bank's record tables cover their records without gaps or overlaps.
TEST(Layouts, CadaBancoTemTabelasSemBuracos)
{
    for (int i = 0; i < kQuantidadeTiposCobranca; ++i) {
        const DescricaoBanco& d = DescricaoDoTipo(TZEDiTipoCobranca(i));
        std::vector<const LayoutRegistro*> layouts;
        if (d.campoLivre)
            layouts.push_back(&*d.campoLivre);
        const Remessa400& r4 = d.remessa400 ? *d.remessa400 : padrao::Remessa400Base();
        layouts.insert(layouts.end(), {&r4.cabecalho, &r4.trailer});
        for (const auto& l : r4.detalhe)
            layouts.push_back(&l);
        const Remessa240& r2 = d.remessa240 ? *d.remessa240 : padrao::Remessa240Base();
        layouts.insert(layouts.end(),
                       {&r2.headerArquivo, &r2.headerLote, &r2.trailerLote, &r2.trailerArquivo});
        for (const auto& l : r2.segmentos)
            layouts.push_back(&l);
        for (const LayoutRegistro* l : {&padrao::SegmentoP(), &padrao::SegmentoQ(), &padrao::SegmentoR(),
                                        &padrao::RegistroMensagem400()})
            layouts.push_back(l);
        for (const LayoutRegistro* l : layouts)
            EXPECT_EQ(ConferirLayout(*l), QStringList()) << qPrintable(d.nomeClasse);
    }
}

} // namespace
