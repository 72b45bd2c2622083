/*
 * Drives the cash desk's consumer, reprint and consumer invoice helpers against seeded tables,
 * checking what they return, what they write and which messages they show. The first test works on
 * the single row of cfbalcaoa0, the second looks documents up in venda and os, and the third takes
 * an invoice through its refusals to one that is sent. The helpers also read and change globals
 * such as CpfNotaConsumidor, ClienteAtual and NumeroDocumentoGerado, so a test's result depends on
 * the values it starts with.
 */
#include "till_fixture.h"

#include "till/consumidor_caixa.h"
#include "till/nfce_caixa.h"
#include "till/reimpressao_caixa.h"

#include "core/business/vendedor_padrao.h"
#include "core/config/settings.h"
#include "core/documents/document_counters.h"
#include "core/session/globais.h"

// The consumer's tax number on the current sale's row and the reprint's look-up.

class ConsumidorCaixaTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the statements below would still run.
        if (IsSkipped())
            return;
        tabelas({"cfbalcaoa0"});
        // Leaves exactly one sale row, which the select without a where clause further down relies
        // on.
        db->exec("delete from cfbalcaoa0");
        db->exec("insert into cfbalcaoa0 (cliente,cpf,endereco) values ('ANTIGO','11144477735','RUA X')");
    }
    void TearDown() override
    {
        // These globals outlive a test, so a value left in them would become the next test's
        // starting state.
        CpfNotaConsumidor().clear();
        ClienteNotaConsumidor().clear();
        NumeroDocumentoGerado.clear();
        TillTest::TearDown();
    }
};

TEST_F(ConsumidorCaixaTest, CpfDoConsumidorValidadoEGravadoNaVendaAtual)
{
    // A number left in the global is emptied on opening, without a message. The row's own number
    // isn't offered either: inicio.cpf is empty although the row holds one, while the name does
    // come from the row when none is passed.
    CpfNotaConsumidor() = "99999999999";
    const ConsumidorCaixa inicio = IniciarConsumidorCaixa(std::nullopt);
    EXPECT_EQ(inicio.cpf, "");
    EXPECT_EQ(inicio.nome, "ANTIGO");
    EXPECT_EQ(CpfNotaConsumidor(), "");
    EXPECT_EQ(mensagens->count(), 0);
    EXPECT_EQ(IniciarConsumidorCaixa(QString("MARIA")).nome, "MARIA");

    struct Caso
    {
        ConsumidorCaixa consumidor;
        bool aceito;
        const char* mensagem;
        const char* linha;
    };
    // The cases run in order on the same row, and linha is that row after each of them. A refused
    // case leaves the cpf column empty, and in the third a blank name is refused although the
    // number is valid. An accepted number is stored without its punctuation, and three empty
    // fields are accepted and empty the whole row.
    const Caso casos[] = {
        {{"111.444.777-36", "MARIA", ""},
         false,
         "o número do documento digitado não é válido",
         "|MARIA|RUA X"},
        {{"11.222.333/0001-81", "MARIA", ""},
         false,
         "o número do documento digitado não é válido",
         "|MARIA|RUA X"},
        {{"111.444.777-35", " ", ""}, false, "defina tambem o nome do cliente", "|MARIA|RUA X"},
        {{"111.444.777-35", "MARIA D'ÁVILA", "RUA B"}, true, "", "11144477735|MARIA D'ÁVILA|RUA B"},
        {{"", "", ""}, true, "", "||"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        mensagens->shown.clear();
        EXPECT_EQ(ConfirmarConsumidorCaixa(c.consumidor), c.aceito);
        // True on the left means exactly one message was shown and it was the expected one, which
        // a refused case needs and an accepted case must not have. Clearing the list first keeps
        // the count to this case.
        EXPECT_EQ(mensagens->count() == 1 && mensagens->saw(c.mensagem), !c.aceito);
        // concat_ws leaves out nulls together with their separator, so the "||" of the last case
        // also shows that the columns hold empty strings and not nulls.
        EXPECT_EQ(db->value("select concat_ws('|',cpf,cliente,endereco) from cfbalcaoa0"), c.linha);
    }
    EXPECT_EQ(CpfNotaConsumidor(), "");
    // The name goes on as the cash desk's current customer, which the checkout and the note read.
    EXPECT_EQ(ClienteAtual, "MARIA D'ÁVILA");
}

TEST_F(ConsumidorCaixaTest, ReimpressaoBuscaADocumentoDaEmpresa)
{
    // With no document generated yet, the default is eight zeros and the year's last two digits.
    // Once there is one, its number is used without the VN- prefix and the year plays no part.
    EXPECT_EQ(NumeroReimpressaoPadrao(2026), "00000000/26");
    NumeroDocumentoGerado = "VN-00000042/a1";
    EXPECT_EQ(NumeroReimpressaoPadrao(2026), "00000042/a1");
    db->exec("insert into venda (empresa,numero,cliente) values ('LOJA','VN-00000042/a1','JOSE'),"
             "('FILIAL','VN-00000043/a1','OUTRA')");
    // The order has the same digits as the JOSE sale, so the os flag alone decides which one is
    // found. The FILIAL sale exists but must not be found, since the look-up keeps to the company.
    db->exec("insert into os (empresa,numero,cliente) values ('LOJA','OS-00000042/a1','OFICINA')");
    struct Caso
    {
        bool os;
        const char* numero;
        const char* cliente;
        const char* mensagem;
    };
    const Caso casos[] = {
        {false, "00000042/a1", "JOSE", ""},
        {true, "00000042/a1", "OFICINA", ""},
        {false, "00000043/a1", "", "ANA, a venda de número VN-00000043/a1 não foi encontrada no movimento"},
        {true, "00000099/a1", "", "ANA, a Ordem de serviço de número OS-00000099/a1 não foi encontrada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        mensagens->shown.clear();
        const auto d = BuscarDocumentoReimpressao(c.os, c.numero);
        // An empty expected customer marks the cases where nothing is to be found.
        EXPECT_EQ(d.has_value(), *c.cliente != 0);
        if (d) {
            EXPECT_EQ(d->cliente, c.cliente);
            // The answer is queued first because the question is asked inside the call below.
            mensagens->answer("SIM");
            EXPECT_TRUE(ConfirmarReimpressao(*d));
            EXPECT_TRUE(
                mensagens->saw("deseja realmente re-imprimir " + d->numero + ", Cliente [ " + c.cliente));
        } else {
            EXPECT_TRUE(mensagens->saw(c.mensagem));
        }
    }
}

TEST_F(ConsumidorCaixaTest, NfceDoCaixaConfereCorrigeEPergunta)
{
    // The first sale starts with model 55 and another CFOP, so a correction shows. The second
    // already has the right values but gets an item of type X, which stops it.
    db->exec("insert into venda (empresa,numero,cliente,modelo,natureza) values "
             "('LOJA','VN-00000001/a0','JOSE','55','5102'),('LOJA','VN-00000002/a0','ANA','65','5929')");
    db->exec(
        "insert into os (empresa,numero,cliente,modelo,natureza) values ('LOJA','OS-00000003/a0','OFICINA',"
        "'','')");
    db->exec("insert into vendadet (empresa,numero,tipo) values ('LOJA','VN-00000002/a0','X')");
    QStringList emitidas;
    // Stands in for the real emitter and only records what it was asked to send.
    InstalarEmissorNfceMovimento([&](const QString& numero, const QString& empresa, const QString& tabela) {
        emitidas << tabela + ":" + empresa + ":" + numero;
    });
    QStringList consumidores;
    // A different name to begin with, so that JOSE|JOSE below proves the call changed it before
    // prompting.
    ClienteAtual = "OUTRO";
    // The prompt opens with the document's customer, made the cash desk's current one.
    auto cpf = [&](const QString& cliente) { consumidores << cliente + "|" + ClienteAtual; };
    struct Caso
    {
        const char* natureza;
        const char* numero;
        bool pedeCpf;
        const char* resposta;
        ResultadoNfceCaixa resultado;
    };
    // The first two cases offer the prompt but end before it, so it opens just once, for the
    // declined sale.
    const Caso casos[] = {
        {"", "VN-00000001/a0", true, "", ResultadoNfceCaixa::SemNatureza},
        {"5929", "VN-00000002/a0", true, "", ResultadoNfceCaixa::ItensDeTroca},
        {"5929", "VN-00000009/a0", false, "", ResultadoNfceCaixa::NaoEncontrada},
        {"5929", "VN-00000001/a0", true, "NAO", ResultadoNfceCaixa::Recusada},
        {"5929", "OS-00000003/a0", false, "SIM", ResultadoNfceCaixa::Enviada},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        Settings().set("CaixaCfopNfcecab", QString(c.natureza));
        if (*c.resposta)
            mensagens->answer(c.resposta);
        // Naming the std::function type gives both branches a common type, which a lambda and
        // nullptr don't have.
        EXPECT_EQ(EmitirNfceCaixa(c.numero, c.pedeCpf ? std::function<void(const QString&)>(cpf) : nullptr),
                  c.resultado);
    }
    // The installed lambda refers to the local list emitidas, so it must be replaced before that
    // list goes out of scope.
    InstalarEmissorNfceMovimento({});
    EXPECT_EQ(consumidores, QStringList{"JOSE|JOSE"});
    EXPECT_EQ(emitidas, QStringList{"os:LOJA:OS-00000003/a0"});
    // Fixed before the question: kept when the user declines.
    EXPECT_EQ(
        db->value("select group_concat(concat_ws(':',numero,modelo,natureza) order by numero) from venda"),
        "VN-00000001/a0:65:5929,VN-00000002/a0:65:5929");
    EXPECT_EQ(db->value("select concat_ws(':',modelo,natureza) from os"), "65:5929");
    EXPECT_TRUE(mensagens->saw("não foi definido na configuração a CFOP"));
    EXPECT_TRUE(mensagens->saw("itens de troca"));
    EXPECT_TRUE(mensagens->saw("não foi encontrada venda [LOJA VN-00000009/a0] !!!"));
}
