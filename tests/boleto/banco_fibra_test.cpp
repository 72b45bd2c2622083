#include "support/boleto_teste.h"

#include "boleto/engine/banco_class.h"

#include <gtest/gtest.h>

// Bank 224: the módulo-10 digit over the bank's wallet code, the printed fields, the document
// kinds, the commands both ways and the return codes.
namespace fibra_test {

using namespace boleto;

TEST(Fibra, DigitoCarteiraDoBancoECamposImpressos)
{
    auto b = NovoBoleto(cobBancoFibra);
    b->Cedente.SetAgencia(QStringLiteral("0001"));
    b->Cedente.Operacao = QStringLiteral("7654321");
    TZEDiTitulo& t = NovoTitulo(*b, QDate(2025, 3, 31), 15000, QStringLiteral("1"));
    t.SetCarteira(QStringLiteral("D"));
    EXPECT_EQ(b->Banco.MontarCampoNossoNumero(t), QStringLiteral("110/0000000001-4"));
    EXPECT_EQ(b->Banco.MontarCodigoBarras(t).mid(19),
              QStringLiteral("0001") + QStringLiteral("110") + QStringLiteral("7654321") +
                  QStringLiteral("0000000001") + QStringLiteral("4"));
    EXPECT_EQ(b->Banco.MontarCampoCodigoCedente(t), QStringLiteral("0001/000012345"));
    EXPECT_EQ(b->Banco.LocalPagamento(), QStringLiteral("Pagavel em toda rede bancaria"));
    EXPECT_EQ(b->Banco.BancoClass().OrientacoesBanco,
              QStringList{QStringLiteral("TÍTULO CEDIDO AO BANCO FIBRA SA A SER PAGO APENAS POR ESTE BOLETO.")});
    const std::pair<const char*, const char*> especies[] = {
        {"DM", "01"}, {"dm", "01"}, {"NP", "02"}, {"CQ", "03"}, {"LC", "04"}, {"REC", "05"},
        {"AS", "08"}, {"DS", "12"}, {"CC", "31"}, {"OUT", "99"}, {"XY", "XY"}};
    for (const auto& [especie, codigo] : especies) {
        t.EspecieDoc = QString::fromLatin1(especie);
        EXPECT_EQ(b->Banco.BancoClass().DefineEspecieDoc(t), QString::fromLatin1(codigo)) << especie;
    }
}

TEST(Fibra, ComandosECodigosDeRetorno)
{
    auto b = NovoBoleto(cobBancoFibra);
    TZEDiBancoClass& k = b->Banco.BancoClass();
    const std::pair<TZEDiTipoOcorrencia, const char*> comandos[] = {
        {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"},
        {toRemessaAlterarVencimento, "06"},
        {toRemessaProtestar, "09"},
        {toRemessaCancelarInstrucaoProtestoBaixa, "18"},
        {toRemessaCancelarAbatimento, "01"},
    };
    for (const auto& [tipo, codigo] : comandos) {
        EXPECT_EQ(k.TipoOcorrenciaToCodRemessa(tipo), QString::fromLatin1(codigo)) << codigo;
        if (QString::fromLatin1(codigo) != QLatin1String("01")) {
            EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(QString::fromLatin1(codigo).toInt()), tipo) << codigo;
        }
    }
    EXPECT_EQ(k.CodOcorrenciaToTipoRemessa(5), toRemessaRegistrar);
    const std::pair<int, TZEDiTipoOcorrencia> retorno[] = {
        {2, toRetornoRegistroConfirmado},
        {3, toRetornoRegistroRecusado},
        {4, toRetornoAlteracaoDadosNovaEntrada},
        {5, toRetornoAlteracaoDadosBaixa},
        {6, toRetornoLiquidado},
        {7, toRetornoLiquidadoAposBaixaOuNaoRegistro},
        {8, toRetornoLiquidadoEmCartorio},
        {9, toRetornoBaixaSimples},
        {10, toRetornoBaixadoViaArquivo},
        {12, toRetornoAbatimentoConcedido},
        {13, toRetornoAbatimentoCancelado},
        {14, toRetornoVencimentoAlterado},
        {15, toRetornoBaixaRejeitada},
        {16, toRetornoInstrucaoRejeitada},
        {17, toRetornoAlteracaoDadosRejeitados},
        {19, toRetornoRecebimentoInstrucaoProtestar},
        {20, toRetornoRecebimentoInstrucaoSustarProtesto},
        {21, toRetornoConfirmacaoInstrucaoNaoProtestar},
        {23, toRetornoEncaminhadoACartorio},
        {32, toRetornoBaixaPorProtesto},
        {35, toRetornoAlegacaoDoSacado},
        {36, toRetornoCustasEdital},
        {37, toRetornoCustasSustacaoJudicial},
        {38, toRetornoSustadoJudicial},
        {65, toRetornoChequePendenteCompensacao},
        {69, toRetornoChequeDevolvido},
        {71, toRetornoEstornoProtesto},
        {72, toRetornoBaixaAutomatica},
        {74, toRetornoConfirmacaoCancelamentoBaixaAutomatica},
        {75, toRetornoLiquidadoParcialmente},
        {90, toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente},
        {95, toRetornoAlteracaoUsoCedente},
        {96, toRetornoTarifaExtratoPosicao},
        {97, toRetornoCustasSustacao},
        {98, toRetornoTarifaInstrucao},
        {99, toRetornoCustasProtesto},
        {1, toRetornoOutrasOcorrencias},
        {50, toRetornoOutrasOcorrencias},
    };
    for (const auto& [codigo, tipo] : retorno)
        EXPECT_EQ(k.CodOcorrenciaToTipo(codigo), tipo) << codigo;
}

} // namespace fibra_test
