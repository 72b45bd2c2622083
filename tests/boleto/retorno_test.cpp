#include "support/boleto_teste.h"

#include "boleto/engine/excecoes.h"
#include "boleto/engine/texto_cnab.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

using namespace boleto;

void lerRetorno(TZEDiBoleto& b, const QStringList& linhas, bool utf8 = false)
{
    const QString texto = linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    QByteArray bytes = utf8 ? texto.toUtf8() : ParaWindows1252(texto);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    b.LerRetorno(&buffer);
}

QString cabecalho240(const QString& banco, const QString& documento)
{
    return Linha(240, {{1, banco + QStringLiteral("00000")},
                       {18, QStringLiteral("2")},
                       {19, documento},
                       {73, QStringLiteral("FARMACIA ZEFRA")},
                       {144, QStringLiteral("07032025")},
                       {158, QStringLiteral("000042")}});
}

TEST(Retorno240, Banco322LeSegmentosTEU)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    const QStringList linhas = {
        cabecalho240(QStringLiteral("322"), QStringLiteral("11222333000181")),
        Linha(240, {{1, QStringLiteral("32200011")}}),
        // A segment U before any segment T has no title to fill.
        Linha(240, {{1, QStringLiteral("3220001300001U 06")}, {78, QStringLiteral("000000000099999")}}),
        Linha(240, {{1, QStringLiteral("3220001300002T 02")},
                    {42, QStringLiteral("00000000027")},
                    {58, QStringLiteral("1")},
                    {74, QStringLiteral("31032025000000000250075")},
                    {106, QStringLiteral("SEU1001")},
                    {214, QStringLiteral("00")}}),
        Linha(240, {{1, QStringLiteral("3220001300003U 06")},
                    {78, QStringLiteral("000000000250075")},
                    {138, QStringLiteral("0703202510032025")}}),
        Linha(240, {{1, QStringLiteral("3220001300004T 99")}, {42, QStringLiteral("00000000028")}}),
        Linha(240, {{1, QStringLiteral("32200015")}}), Linha(240, {{1, QStringLiteral("32299999")}})};
    lerRetorno(*b, linhas);
    EXPECT_EQ(b->LayoutRemessa, c240);
    EXPECT_EQ(b->NumeroArquivo, 42);
    EXPECT_EQ(b->DataArquivo, QDate(2025, 3, 7));
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000000027"));
    EXPECT_EQ(t.NumeroDocumento, QStringLiteral("00000000027"))
        << "a blank document number takes the nosso número";
    EXPECT_EQ(t.Carteira(), QStringLiteral("01"));
    EXPECT_EQ(t.Vencimento(), QDate(2025, 3, 31));
    EXPECT_EQ(t.ValorDocumento(), Decimal::deCentavos(250075));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(t.OcorrenciaOriginal.Tipo, toRetornoRegistroConfirmado);
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("00")});
    EXPECT_EQ(t.DescricaoMotivoRejeicaoComando, QStringList{QStringLiteral("00-Ocorrencia aceita")});
    EXPECT_EQ(b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo, toRetornoRegistroRecusado);
    EXPECT_EQ(b->Banco.TipoOcorrenciaToDescricao(toRetornoRegistroRecusado),
              QStringLiteral("03-Entrada Rejeitada"));
    EXPECT_EQ(b->Banco.BancoClass().CodOcorrenciaToTipo(50), toRetornoOutrasOcorrencias);

    auto outro = NovoBoleto(cobBancoSulcredi);
    outro->Cedente.SetCNPJCPF(QStringLiteral("11444777000161"));
    try {
        lerRetorno(*outro, linhas);
        FAIL();
    } catch (const BoletoError& e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("CNPJ\\CPF do arquivo inválido"));
    }
}

// A file saved as UTF-8 has a first line of 242 bytes with two accented letters; it is still read
// as CNAB 240 once converted.
TEST(Retorno240, ArquivoEmUtf8ELidoDepoisDeConvertido)
{
    auto b = NovoBoleto(cobBancoSulcredi);
    QString h = cabecalho240(QStringLiteral("322"), QStringLiteral("11222333000181"));
    h.replace(72, 14, QStringLiteral("FARMÁCIA ZÉFRA"));
    lerRetorno(*b, {h, Linha(240, {{1, QStringLiteral("32299999")}})}, true);
    EXPECT_EQ(b->LayoutRemessa, c240);
    EXPECT_EQ(b->NumeroArquivo, 42);
}

TEST(Retorno, ArquivosQueNaoSaoRetornoDeCobrancaSaoRecusados)
{
    struct Caso
    {
        QString primeira;
        const char* trecho;
    };
    const Caso casos[] = {
        {Linha(240, {{1, QStringLiteral("3220001")}}), "layout CNAB240 válido"},
        {Linha(400, {{1, QStringLiteral("01REMESSA")}}), "layout CNAB400 válido"},
        {Linha(300, {{1, QStringLiteral("0")}}), "Tamanho da linha inesperado"},
        {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("237")}}),
         "banco diferente do Cedente"},
    };
    for (const Caso& c : casos) {
        auto b = NovoBoleto(cobBancoCredisan);
        try {
            lerRetorno(*b, {c.primeira});
            ADD_FAILURE() << c.trecho;
        } catch (const EZEDiBoleto& e) {
            EXPECT_TRUE(e.Mensagem().contains(QString::fromUtf8(c.trecho))) << qPrintable(e.Mensagem());
        }
    }
}

TEST(Retorno400, Banco089LeTitulosELiquidacao)
{
    auto b = NovoBoleto(cobBancoCredisan);
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {27, QStringLiteral("01234000123456")},
                                            {47, QStringLiteral("FARMACIA")},
                                            {77, QStringLiteral("089")},
                                            {95, QStringLiteral("0703250000015")}}),
                                Linha(400, {{1, QStringLiteral("1")},
                                            {38, QStringLiteral("SEU1")},
                                            {63, QStringLiteral("00000001234")},
                                            {81, QStringLiteral("07")},
                                            {107, QStringLiteral("0106070325DOC1")},
                                            {147, QStringLiteral("3103250000000250075")},
                                            {176, QStringLiteral("100325")},
                                            {254, QStringLiteral("0000000250075")}}),
                                Linha(400, {{1, QStringLiteral("7")},
                                            {63, QStringLiteral("00000001235")},
                                            {107, QStringLiteral("0103")},
                                            {81, QStringLiteral("44")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    lerRetorno(*b, linhas);
    EXPECT_EQ(b->NumeroArquivo, 15);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    const TZEDiTitulo& t = *b->ListadeBoletos[0];
    EXPECT_EQ(t.NossoNumero(), QStringLiteral("00000001234"));
    EXPECT_EQ(t.CodigoLiquidacao, QStringLiteral("06"));
    EXPECT_EQ(t.CodigoLiquidacaoDescricao, QStringLiteral("06-Liquidação Normal"));
    EXPECT_EQ(t.MotivoRejeicaoComando, QStringList{QStringLiteral("07")});
    EXPECT_EQ(t.DataCredito, QDate(2025, 3, 10));
    EXPECT_EQ(t.ValorRecebido, Decimal::deCentavos(250075));
    EXPECT_EQ(b->ListadeBoletos[1]->OcorrenciaOriginal.Tipo, toRetornoComandoRecusado);
    EXPECT_EQ(b->Banco.TamanhoMaximoNossoNum(), 7) << "the bank's width comes back after the reading";
}

TEST(Retorno400, Banco637LeMotivosAtePrimeiroZero)
{
    auto b = NovoBoleto(cobBancoSofisa);
    const QStringList linhas = {Linha(400, {{1, QStringLiteral("02RETORNO")},
                                            {47, QStringLiteral("FARMACIA")},
                                            {77, QStringLiteral("637")},
                                            {95, QStringLiteral("070325")},
                                            {109, QStringLiteral("00009")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {4, QStringLiteral("11222333000181")},
                                            {63, QStringLiteral("0000000007")},
                                            {108, QStringLiteral("103")},
                                            {169, QStringLiteral("01234")},
                                            {378, QStringLiteral("AA00BB")}}),
                                Linha(400, {{1, QStringLiteral("102")},
                                            {63, QStringLiteral("0000000008")},
                                            {108, QStringLiteral("103")},
                                            {378, QStringLiteral("ZZ00")}}),
                                Linha(400, {{1, QStringLiteral("9")}})};
    lerRetorno(*b, linhas);
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->MotivoRejeicaoComando, QStringList{QStringLiteral("AA")});
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("AA Serviço de cobrança inválido")});
    EXPECT_EQ(b->ListadeBoletos[1]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("Código de motivo não reconhecido!")});
    EXPECT_EQ(b->Cedente.Agencia(), QStringLiteral("0123"));
    EXPECT_EQ(b->Cedente.Conta(), QString());
    EXPECT_EQ(b->NumeroArquivo, 9);
}

TEST(Retorno400, Banco310LeTitulosSemOcorrencia)
{
    auto b = NovoBoleto(cobBancoVortx);
    lerRetorno(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("310")}}),
                    Linha(400, {{1, QStringLiteral("1")},
                                {72, QStringLiteral("00000000045")},
                                {109, QStringLiteral("06")},
                                {147, QStringLiteral("310325")}}),
                    Linha(400, {{1, QStringLiteral("9")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 1u);
    EXPECT_EQ(b->ListadeBoletos[0]->OcorrenciaOriginal.Tipo, toRemessaRegistrar);
    EXPECT_EQ(b->ListadeBoletos[0]->EspecieDoc, QStringLiteral("DM"));
    EXPECT_EQ(b->ListadeBoletos[0]->Vencimento(), QDate(2025, 3, 31));
}

TEST(Retorno400, LeitorComumLeMotivosPorOcorrencia)
{
    auto b = NovoBoleto(cobNenhum);
    b->LeCedenteRetorno = true;
    lerRetorno(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("000")}}),
                    Linha(400, {{1, QStringLiteral("1")},
                                {109, QStringLiteral("19")},
                                {295, QStringLiteral("A")},
                                {319, QStringLiteral("0102030405")}}),
                    Linha(400, {{1, QStringLiteral("1")}, {109, QStringLiteral("06")}}),
                    Linha(400, {{1, QStringLiteral("9")}})});
    ASSERT_EQ(b->ListadeBoletos.size(), 2u);
    EXPECT_EQ(b->ListadeBoletos[0]->DescricaoMotivoRejeicaoComando,
              QStringList{QStringLiteral("A - Aceito")});
    EXPECT_EQ(b->ListadeBoletos[1]->MotivoRejeicaoComando, QStringList(5, QStringLiteral("00")));
}

// Banks 637 and 643 collect in several products; a file without the complementary code keeps the
// account's bank when the number matches it and is refused otherwise, never read as another one.
TEST(Retorno400, Bancos637E643SemCodigoComplementar)
{
    const QStringList linhas637 = {
        Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("637")}}),
        Linha(400, {{1, QStringLiteral("102")},
                    {4, QStringLiteral("11222333000181")},
                    {169, QStringLiteral("0123")}}),
        Linha(400, {{1, QStringLiteral("9")}})};
    auto proprio = NovoBoleto(cobBancoSofisa);
    proprio->LeCedenteRetorno = true;
    lerRetorno(*proprio, linhas637);
    EXPECT_EQ(proprio->Banco.TipoCobranca(), cobBancoSofisa);

    auto outro = NovoBoleto(cobBancoVortx);
    outro->LeCedenteRetorno = true;
    EXPECT_THROW(lerRetorno(*outro, linhas637), EZEDiBoleto);
    EXPECT_EQ(outro->Banco.TipoCobranca(), cobBancoVortx);
    EXPECT_THROW(outro->GetTipoCobranca(643), EZEDiBoleto);
    EXPECT_EQ(outro->GetTipoCobranca(637, QStringLiteral("121")), cobBancoSofisa);
    EXPECT_EQ(outro->GetTipoCobranca(637, QStringLiteral("109")), cobBancoSofisaItau);
    EXPECT_EQ(outro->GetTipoCobranca(643, QStringLiteral("9")), cobBancoPineBradesco);
}

TEST(Retorno, BancoCoraRecusaArquivos)
{
    auto b = NovoBoleto(cobBancoCora);
    EXPECT_THROW(
        lerRetorno(*b, {Linha(400, {{1, QStringLiteral("02RETORNO")}, {77, QStringLiteral("403")}})}),
        BoletoError);
}

} // namespace
