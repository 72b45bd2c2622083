#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_componente.h"
#include "tef/engine/tef_paygo.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The PayGo gateway program through exchange files: its identification lines, its own receipt
// copies and the network code looked up in the PayGo network table.
class PayGoArquivosTef : public TrocaTefTeste
{
protected:
    void SetUp() override
    {
        TrocaTefTeste::SetUp();
        simulador->Configurar(tef->TEF(gpPayGo));
        tef->Identificacao.NomeAplicacao = "Zefra";
        tef->Identificacao.VersaoAplicacao = "1.0";
        tef->Identificacao.SoftwareHouse = "Zefra Sistemas";
    }
    TZEDiTEFDPayGo& PayGo() { return static_cast<TZEDiTEFDPayGo&>(tef->TEF(gpPayGo)); }
};

TEST_F(PayGoArquivosTef, CartaoPendenteLevaRedeReceitaEIdentificacao)
{
    simulador->LinhasExtras({"739-000 = 044", "731-000 = 1", "732-000 = 2", "729-000 = 2", "737-000 = 3",
                             "714-000 = 2", "715-001 = \"VIA LOJA\"", "715-002 = \"NSU LOJA\"", "712-000 = 1",
                             "713-001 = \"VIA CLIENTE\"", "741-000 = MARIA"});
    simulador->Iniciar("aprovada:CIELO");
    tef->Inicializar(gpPayGo);
    EXPECT_EQ(tef->TEF(gpPayGo).Name(), "PagGo");
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "123"));
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    const TZEDiTEFDResp& r = tef->RespostasPendentes[0];
    EXPECT_EQ(r.NFCeSAT.Bandeira, "VISANET");
    EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, "01.027.058/0001-91");
    EXPECT_EQ(r.NFCeSAT.CodCredenciadora, "012");
    EXPECT_EQ(r.CodigoRedeAutorizada, "044");
    EXPECT_EQ(r.NFCeSAT.Autorizacao, r.NSU);
    EXPECT_EQ(r.NFCeSAT.DonoCartao, "MARIA");
    EXPECT_TRUE(r.Credito);
    EXPECT_FALSE(r.Debito);
    EXPECT_EQ(r.TipoOperacao, opParcelado);
    EXPECT_EQ(r.ParceladoPor, pcModo1);
    EXPECT_TRUE(r.Confirmar);
    EXPECT_EQ(r.ImagemComprovante2aVia, (QStringList{"VIA LOJA", "NSU LOJA"}));
    EXPECT_EQ(r.ImagemComprovante1aVia, (QStringList{"VIA CLIENTE"}));
    EXPECT_EQ(r.QtdLinhasComprovante, 2);
    EXPECT_EQ(QDir(pasta.filePath("backup")).entryList({"*.tef"}, QDir::Files),
              (QStringList{"ZEDi_PagGo_001.tef"}));

    const QString crt = simulador->Recebidas().filter("000-000 = CRT").value(0);
    for (const char* linha : {"733-000 = 225", "735-000 = Zefra", "736-000 = 1.0", "716-000 = Zefra Sistemas",
                              "706-000 = 143", "725-000 = ZEDiTEFDPayGo 1.0.2"})
        EXPECT_TRUE(crt.contains(linha)) << linha;
    EXPECT_FALSE(crt.contains("738-000"));
}

// The network code of a PayGo answer gives the card group of the fiscal documents the acquirer's
// name, CNPJ and SAT code from the network table, code 000 (VISANET) as much as any; a code the
// table does not know is kept as the gateway sent it.
struct RedePayGo
{
    const char* codigo;
    const char* bandeira;
    const char* cnpj;
    const char* codigoSAT;
};
void PrintTo(const RedePayGo& r, std::ostream* os)
{
    *os << "739-000 = " << r.codigo;
}
class RedeDoCartaoPayGo : public PayGoArquivosTef, public ::testing::WithParamInterface<RedePayGo>
{
};

TEST_P(RedeDoCartaoPayGo, GrupoDoCartaoLevaACredenciadora)
{
    const RedePayGo& c = GetParam();
    simulador->LinhasExtras({QString("739-000 = ") + c.codigo});
    simulador->Iniciar("aprovada");
    tef->Inicializar(gpPayGo);
    caixa->subTotal = 100;
    ASSERT_TRUE(tef->CRT(40, "CARTAO", "123"));
    ASSERT_EQ(tef->RespostasPendentes.Count(), 1);
    const TZEDiTEFDResp& r = tef->RespostasPendentes[0];
    EXPECT_EQ(r.CodigoRedeAutorizada, c.codigo);
    EXPECT_EQ(r.NFCeSAT.Bandeira, c.bandeira);
    EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, c.cnpj);
    EXPECT_EQ(r.NFCeSAT.CodCredenciadora, c.codigoSAT);
}

INSTANTIATE_TEST_SUITE_P(Redes, RedeDoCartaoPayGo,
                         ::testing::Values(RedePayGo{"000", "VISANET", "01.027.058/0001-91", "012"},
                                           RedePayGo{"008", "TRIBANCO", "", "034"},
                                           RedePayGo{"004", "BANRISUL", "92.702.067/0001-96", "999"},
                                           RedePayGo{"002", "", "", "002"}));

// An approved administrative function or cancellation without receipt lines has no report
// whose printing confirms it: PayGo asking for its confirmation (729-000 = 2) has it confirmed
// at once, with the answer's NSU, and no backup left for the next start to undo; one that does
// not ask is left alone.
TEST_F(PayGoArquivosTef, SemComprovanteConfirmadoQuandoOGerenciadorPede)
{
    struct Caso
    {
        const char* operacao;
        const char* confirmacao;
        bool confirmada;
    };
    const Caso casos[] = {{"ADM", "729-000 = 2", true},
                          {"CNC", "729-000 = 2", true},
                          {"ADM", "729-000 = 1", false},
                          {"CNC", "729-000 = 1", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.operacao) + " " + c.confirmacao);
        simulador->Parar();
        simulador->LinhasExtras({c.confirmacao});
        simulador->Iniciar("sem_comprovante");
        tef->Inicializar(gpPayGo);
        const int antes = int(simulador->Recebidas().size());
        const bool aprovada =
            QString(c.operacao) == "ADM"
                ? tef->ADM(gpPayGo)
                : tef->CNC("REDECARD", "100009", QDateTime(QDate(2026, 12, 14), QTime(10, 0)), 25.9);
        EXPECT_TRUE(aprovada);
        const QStringList recebidas = simulador->Recebidas().mid(antes);
        const QStringList cnf = recebidas.filter("000-000 = CNF");
        ASSERT_EQ(cnf.size(), c.confirmada ? 1 : 0);
        // The program started for this case answers its first request with NSU 100001.
        if (c.confirmada) {
            EXPECT_TRUE(cnf[0].contains("012-000 = 100001")) << cnf[0].toStdString();
            EXPECT_TRUE(cnf[0].contains("027-000 = FIN1")) << cnf[0].toStdString();
        }
        EXPECT_TRUE(Backups().isEmpty());
    }
}

// The capabilities line from the component's and the gateway's options.
TEST_F(PayGoArquivosTef, CapacidadesAnunciadas)
{
    struct Caso
    {
        bool auto_, saque, desconto, reduzida, vias, reajuste, nsu;
        int esperado;
    };
    const Caso casos[] = {
        {false, true, true, false, true, false, true, 143},
        {false, true, true, true, true, false, true, 159},
        {true, true, true, false, true, false, true, 4},
        {true, true, false, false, true, false, true, 5},
        {true, false, true, false, true, false, true, 6},
        {false, false, false, true, false, true, false, 100},
    };
    for (const Caso& c : casos) {
        tef->SetAutoEfetuarPagamento(c.auto_);
        tef->SuportaSaque = c.saque;
        tef->SuportaDesconto = c.desconto;
        tef->ImprimirViaClienteReduzida = c.reduzida;
        PayGo().SuportaViasDiferenciadas = c.vias;
        PayGo().SuportaReajusteValor = c.reajuste;
        PayGo().SuportaNSUEstendido = c.nsu;
        EXPECT_EQ(PayGo().Capacidades(), c.esperado) << c.esperado;
    }
}

// The answer's own lines, read from a saved answer as a backed-up one is.
TEST(RespostaPayGo, ViasModoDeFinanciamentoEConfirmacao)
{
    struct Caso
    {
        const char* nome;
        QStringList linhas;
        bool reduzida;
        QStringList via1, via2;
        TZEDiTEFTipoOperacao operacao;
        bool confirmar;
    };
    const QStringList base{"000-000 = CRT", "009-000 = 0", "012-000 = 55", "028-000 = 1",
                           "029-001 = \"COMUM\""};
    const Caso casos[] = {
        {"vias da loja a partir do comum",
         base + QStringList{"714-000 = 0", "732-000 = 1"},
         false,
         {"COMUM"},
         {"COMUM"},
         opAvista,
         true},
        {"via completa vazia usa a reduzida",
         base +
             QStringList{"712-000 = 0", "710-000 = 1", "711-001 = \"CURTA\"", "732-000 = 4", "729-000 = 1"},
         false,
         {"CURTA"},
         {"COMUM"},
         opPreDatado,
         false},
        {"só a via do cliente",
         base + QStringList{"737-000 = 1", "712-000 = 1", "713-001 = \"CLI\""},
         true,
         {"CLI"},
         {},
         opOutras,
         true},
        {"só a da loja",
         base + QStringList{"737-000 = 2", "714-000 = 1", "715-001 = LOJA", "732-000 = 9"},
         false,
         {},
         {"LOJA"},
         opOutras,
         true},
    };
    for (const Caso& c : casos) {
        TZEDiTEFDRespPayGo r;
        for (const QString& l : c.linhas)
            r.Conteudo.GravaInformacao(l.section(" = ", 0, 0), l.section(" = ", 1));
        r.ViaClienteReduzida = c.reduzida;
        r.ConteudoToProperty();
        EXPECT_EQ(r.ImagemComprovante1aVia, c.via1) << c.nome;
        EXPECT_EQ(r.ImagemComprovante2aVia, c.via2) << c.nome;
        EXPECT_EQ(r.TipoOperacao, c.operacao) << c.nome;
        EXPECT_EQ(r.Confirmar, c.confirmar) << c.nome;
        EXPECT_EQ(r.NFCeSAT.Autorizacao, "55") << c.nome;
    }

    // 748 comes after 739 in key order and names the card's brand over the network's.
    TZEDiTEFDRespPayGo r;
    r.Conteudo.GravaInformacao("739-000", "1");
    r.Conteudo.GravaInformacao("748-000", "ELO");
    r.Conteudo.GravaInformacao("740-000", "650487******1234");
    r.ConteudoToProperty();
    EXPECT_EQ(r.NFCeSAT.Bandeira, "ELO");
    EXPECT_EQ(r.NomeAdministradora, "ELO");
    EXPECT_EQ(r.NFCeSAT.CodCredenciadora, "025");
    EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, "1234");
    // An unknown network code is kept as the gateway sent it.
    r.Conteudo.GravaInformacao("739-000", "002");
    r.Conteudo.GravaInformacao("748-000", "");
    r.NFCeSAT = {};
    r.ConteudoToProperty();
    EXPECT_EQ(r.NFCeSAT.CodCredenciadora, "002");
    EXPECT_EQ(r.NFCeSAT.CNPJCredenciadora, "");
}
