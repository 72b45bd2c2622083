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
    struct Caso
    {
        const char* modalidade;
        const char* impresso;
        const char* campoLivre;
        qint64 desconto;
    };
    const Caso casos[] = {{"", "22010001234", "1234220100012340012345002", 0},
                          {"7", "22010001234", "1234220100012340012345002", 0},
                          {"123", "22010001234", "1234220100012340012345002", 0},
                          {"07", "07010001230", "1234070100012300012345000", 150}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade);
        auto b = NovoBoleto(cobBancoMercantil);
        b->Cedente.SetAgencia(QStringLiteral("1234"));
        b->Cedente.AgenciaDigito = QStringLiteral("5");
        b->Cedente.CodigoCedente = QStringLiteral("0012345");
        b->Cedente.Modalidade = QString::fromLatin1(c.modalidade);
        TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 10000, QStringLiteral("123"));
        t.SetCarteira(QStringLiteral("1"));
        t.ValorDesconto = Decimal::deCentavos(c.desconto);
        EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QString::fromLatin1(c.impresso));
        EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19), QString::fromLatin1(c.campoLivre));
        EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("1234-5/0012345"));
    }
}

TEST(MercantilTabelas, OcorrenciasDoRetorno)
{
    auto b = NovoBoleto(cobBancoMercantil);
    TZEDiBancoClass& k = b->Banco.BancoClass();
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
        EXPECT_EQ(k.TipoOcorrenciaToCod(o.tipo), ZerosEsquerda(o.codigo, 2));
        // The description joins the code and the text with a dash.
        EXPECT_EQ(k.TipoOcorrenciaToDescricao(o.tipo),
                  ZerosEsquerda(o.codigo, 2) + QLatin1Char('-') + QString::fromUtf8(o.descricao));
    }
    EXPECT_EQ(k.CodOcorrenciaToTipo(5), toTipoOcorrenciaNenhum);
    EXPECT_EQ(k.TipoOcorrenciaToCod(toRetornoOutrasOcorrencias), QString());
    EXPECT_EQ(k.TipoOcorrenciaToDescricao(toRetornoOutrasOcorrencias), QStringLiteral("00-"));
}

// The two directions are separate tables: 08 is written but reads as a registration, and 07, 10,
// 34 and 90 read into kinds that write 01.
TEST(MercantilTabelas, ComandosDaRemessa)
{
    auto b = NovoBoleto(cobBancoMercantil);
    TZEDiBancoClass& k = b->Banco.BancoClass();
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
