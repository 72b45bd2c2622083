#include "core/business/limite_credito.h"
#include "core/config/settings.h"
#include "core/core_db_fixture.h"
#include "core/documents/customer_helpers.h"
#include "platform/sql/fault_injection.h"

namespace {

struct CasoLimite
{
    const char* nome;
    const char* cliente;
    double limite;
    double valor;
    bool liberado;
    const char* mensagem; // a fragment of the message shown, or empty when none
};

// Open debt of MARIA: 300 receivable by "CARTEIRA" (counts), 200 by "CONVENIO" (marked "N", does
// not count), 100 by "VALE" (no such form: counts) and 50 given up (kind 8, counts); her settled
// entries (kinds 3 and 4) and a payable under her name never count. Open debt: 450.
// clang-format off
const CasoLimite CasosLimite[] = {
    {"SemLimite", "MARIA", 0, 10000, true, ""},
    {"DentroDoLimite", "MARIA", 1000, 549.99, true, ""},
    {"IgualAoLimite", "MARIA", 1000, 550, true, ""},
    {"AcimaDoLimite", "MARIA", 1000, 550.01, false, "limite de crédito estourado"},
    {"LimiteNegativo", "MARIA", -1, 0, false, "limite de negativo"},
    {"ClienteNaoCadastrado", "NINGUEM", 0, 1e9, true, ""},
    {"ClientePadraoDeVendas", " consumidor final ", 0, 1e9, true, ""},
};
// clang-format on

} // namespace

class LimiteCreditoBase : public CoreDbTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped())
            return;
        tabelasVazias({"cliente", "recpag", "formapag"});
        NomeUsuario = "ANA";
        Settings().set("VendaClientePadrao", "CONSUMIDOR FINAL");
        db->exec("insert into cliente (fantasia,preco,limitecredito) values ('MARIA','3',0),"
                 "('CONSUMIDOR FINAL','1',-5)");
        db->exec("insert into formapag (descricao,DebitarLimiteCreditoCliente) values ('CARTEIRA','S'),"
                 "('CONVENIO','n')");
        db->exec("insert into recpag (cliente,tipo,valorprevisto,formapagamento) values "
                 "('MARIA','2',300,'CARTEIRA'),('MARIA','2',200,'CONVENIO'),('MARIA','2',100,'VALE'),"
                 "('MARIA','8',50,'CARTEIRA'),('MARIA','3',1000,'CARTEIRA'),('MARIA','4',1000,'CARTEIRA'),"
                 "('MARIA','1',1000,'CARTEIRA'),('JOSE','2',5000,'CARTEIRA')");
    }
};

class LimiteCreditoTest : public LimiteCreditoBase, public ::testing::WithParamInterface<CasoLimite>
{
};

TEST_P(LimiteCreditoTest, SomaOsAbertosDoClienteComOValorEComparaComOLimite)
{
    const CasoLimite& c = GetParam();
    db->exec("update cliente set limitecredito=" + QString::number(c.limite) + " where fantasia='MARIA'");
    EXPECT_EQ(VerificarLimiteCreditoCliente(QString::fromUtf8(c.cliente), c.valor), c.liberado);
    if (*c.mensagem) {
        ASSERT_EQ(mensagens->count(), 1);
        EXPECT_TRUE(mensagens->last().text.startsWith("ANA")) << mensagens->last().text.toStdString();
        EXPECT_TRUE(mensagens->saw(QString::fromUtf8(c.mensagem)));
    } else {
        EXPECT_EQ(mensagens->count(), 0);
    }
    // A registered customer brings its price table.
    if (QString::fromUtf8(c.cliente) == "MARIA") {
        EXPECT_EQ(PrecoClienteAtual, "3");
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, LimiteCreditoTest, ::testing::ValuesIn(CasosLimite),
                         [](const auto& info) { return std::string(info.param.nome); });

// Many open entries of the same customer: the debt is added exactly, so a sum that floating
// point carries just under the half cent above the limit is still over it, and a thousand dimes
// equal to the limit are not taken for more.
struct CasoSomaExata
{
    const char* nome;
    int parcelas;
    const char* valorParcela;
    double limite;
    double valor;
    bool liberado;
};

// clang-format off
const CasoSomaExata CasosSomaExata[] = {
    {"MilDezCentavosIgualAoLimite", 1000, "0.10", 100, 0, true},
    {"MilDezCentavosEUmCentavoAcima", 1000, "0.10", 100, 0.01, false},
    {"CinquentaParcelasMeioCentavoAcima", 50, "0.4001", 20, 0, false},
    {"DezParcelasMeioCentavoAcima", 10, "20.0005", 200, 0, false},
    {"DezParcelasNoLimiteComOValorDaVenda", 10, "19.9995", 200, 0.005, true},
};
// clang-format on

class LimiteCreditoSomaTest : public LimiteCreditoBase, public ::testing::WithParamInterface<CasoSomaExata>
{
};

TEST_P(LimiteCreditoSomaTest, SomaOsAbertosSemErroDePontoFlutuante)
{
    const CasoSomaExata& c = GetParam();
    db->exec("insert into cliente (fantasia,preco,limitecredito) values ('LUCAS','1'," +
             QString::number(c.limite) + ")");
    QStringList linhas;
    for (int i = 0; i < c.parcelas; ++i)
        linhas << QString("('LUCAS','2',%1,'CARTEIRA')").arg(QString::fromLatin1(c.valorParcela));
    db->exec("insert into recpag (cliente,tipo,valorprevisto,formapagamento) values " + linhas.join(','));
    EXPECT_EQ(VerificarLimiteCreditoCliente("LUCAS", c.valor), c.liberado);
    EXPECT_EQ(mensagens->count(), c.liberado ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Casos, LimiteCreditoSomaTest, ::testing::ValuesIn(CasosSomaExata),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(LimiteCreditoTest, UmCaractereDeAspasNoNomeNaoAlteraAConsulta)
{
    db->exec("insert into cliente (fantasia,preco,limitecredito) values ('D\\'ÁVILA\\\\','2',100)");
    db->exec("insert into recpag (cliente,tipo,valorprevisto) values ('D\\'ÁVILA\\\\','2',80)");
    EXPECT_TRUE(VerificarLimiteCreditoCliente("D'ÁVILA\\", 20));
    EXPECT_FALSE(VerificarLimiteCreditoCliente("D'ÁVILA\\", 20.01));
}

TEST_F(LimiteCreditoTest, SemConseguirLerOBancoRecusaAvisando)
{
    db->exec("update cliente set limitecredito=1000 where fantasia='MARIA'");
    // Either read failing: the customer's row, or the open entries.
    for (const char* leitura : {"from cliente where fantasia=", "from recpag left join formapag"}) {
        SCOPED_TRACE(leitura);
        const int antes = mensagens->count();
        FaultInjection::add(
            {.sqlContains = QString::fromLatin1(leitura), .message = "Erro de teste", .errorNumber = 1105});
        EXPECT_FALSE(VerificarLimiteCreditoCliente("MARIA", 1));
        EXPECT_EQ(FaultInjection::pending(), 0);
        ASSERT_EQ(mensagens->count(), antes + 1);
        const QString texto = mensagens->last().text;
        EXPECT_TRUE(texto.contains("não foi possível verificar o limite de crédito do cliente: ") &&
                    texto.contains("Erro de teste"))
            << texto.toStdString();
    }
    // With the database back, the same sale passes and says nothing.
    const int antes = mensagens->count();
    EXPECT_TRUE(VerificarLimiteCreditoCliente("MARIA", 1));
    EXPECT_EQ(mensagens->count(), antes);
}

// The default customer of sales is recognised in comparison form: letter case (accented letters
// too), apostrophes and surrounding blanks do not matter; another spelling is a customer like any
// other. Every spelling is registered with a negative limit, which refuses whoever is checked.
TEST_F(LimiteCreditoTest, ClientePadraoReconhecidoNaFormaDeComparacao)
{
    Settings().set("VendaClientePadrao", QString::fromUtf8("JOÃO D'ÁVILA"));
    struct Caso
    {
        const char* cliente;
        bool liberado;
    };
    const Caso casos[] = {
        {"joão d'ávila", true},
        {"  João DÁvila ", true},
        {"JOÃO DÁVILA", true},
        {"JOAO DAVILA", false},
        {"JOÃO D ÁVILA", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente);
        const QString nome = QString::fromUtf8(c.cliente);
        QString aspas = nome;
        db->exec("insert into cliente (fantasia,preco,limitecredito) values ('" +
                 aspas.replace("'", "\\'") + "','1',-1)");
        const int antes = mensagens->count();
        EXPECT_EQ(VerificarLimiteCreditoCliente(nome, 0), c.liberado);
        EXPECT_EQ(mensagens->count(), antes + (c.liberado ? 0 : 1));
    }
}
