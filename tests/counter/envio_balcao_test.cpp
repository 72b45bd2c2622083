#include "balcao_fixture.h"

#include "checkout/captura_balcao.h"
#include "core/documents/document_counters.h"
#include "core/text/conversoes.h"
#include "counter/credito_balcao.h"
#include "counter/envio_balcao.h"
#include "counter/plano_previa.h"
#include "platform/sql/fault_injection.h"
#include "support/unidade_pendente.h"

// The send of a counter sale to the cash desks, what the cash desk then captures, and the
// prepayment of a quote.

namespace {
PreVendaBalcao PreVendaTeste()
{
    PreVendaBalcao p;
    p.cliente = " MARIA";
    p.tipoPreco = "Todos";
    p.vendedor = " JOAO";
    p.empresa = "LOJA";
    p.totalDisplay = 17;
    p.formas = {"CARTAO", "", ""};
    p.datas = {"10/02/2026", "", ""};
    p.quantidades = {"2", "1", "1"};
    p.dias = {"30", "60"};
    p.cheque = "12.345";
    p.formaPagamento = "R$ 12,00 - 10/02/2026 - F01 - CARTAO";
    return p;
}

Prepagamento PrepagamentoTeste(const QString& numero, double devido)
{
    Prepagamento p;
    p.numero = numero;
    p.cliente = "MARIA";
    p.vendedor = "JOAO";
    p.empresa = "LOJA";
    p.numeroCaixa = "01";
    p.devido = devido;
    p.formas = {"CARNE", "", ""};
    return p;
}
} // namespace

TEST_F(BalcaoTest, EnviaCabecalhoEItensNumaUnidadeEOCaixaCaptura)
{
    linha("P1", 2, 5);
    linha("P2", 1, 7);
    db->exec("update itbalcaoa0 set descricao='CAIXA D''AGUA', empresa='' where codigo='P2'");
    db->exec(
        "update itbalcaoa0 set imprimiu='' where codigo='P2'"); // an item not marked travels with its tipo
    db->exec("update cfbalcaoa0 set DESCONTO=2,PAGAMENTO1=5,PAGAMENTO2=10,observacoes='entregar à tarde; "
             "d''avila'");
    mensagens->answer("SIM");
    const ResultadoEnvio r = EnviarPreVendaBalcao(PreVendaTeste());
    ASSERT_FALSE(r.numero.isEmpty());
    EXPECT_TRUE(r.numero.startsWith("OR")) << r.numero.toStdString();
    EXPECT_TRUE(mensagens->saw("deseja enviar estes itens para o Caixa ?"));
    EXPECT_TRUE(mensagens->saw("Número = [ " + r.numero + " ]."));
    EXPECT_EQ(
        value("select concat_ws('|',cliente,vendedor,origem,tipovenda,cast(desconto as double),cast(total as "
              "double),cast(pagamento1 as double),"
              "cast(pagamento2 as "
              "double),forma2,data2,ifnull(data3,'nulo'),observacoes,numerocheque,q2,p1,p2,p3,maquina) "
              "from transito")
            .toStdString(),
        "MARIA|JOAO|B|Balcão|2|15|5|10|CARTAO|2026-02-10|nulo|entregar à tarde; d'avila|12345|2|30|60|0|a0");
    EXPECT_EQ(value("select group_concat(concat_ws(':',codigo,descricao,empresa,tipo,cast(qtde as "
                    "double),cast(total as double)) order by "
                    "recno separator ' ') from ittrans where numero=" +
                    ColocarAspas(r.numero))
                  .toStdString(),
              "P1:PRODUTO P1:LOJA:N:2:10 P2:CAIXA D'AGUA:LOJA:C:1:7");
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 0);

    // The cash desk of this shop lists it and captures it into its sale.
    novoCaixa();
    ASSERT_TRUE(CapturarPreVenda(*caixa, "LOJA", r.numero));
    EXPECT_EQ(itens("codigo,cast(qtde as double)").toStdString(), "P1:2 P2:1");
    EXPECT_EQ(value("select CapturaMaquina from transito").toStdString(), "a0");
}

TEST_F(BalcaoTest, FalhaNumItemNaoDeixaNadaEnviadoENemTiraOsItens)
{
    linha("P1", 2, 5);
    linha("P2", 1, 7);
    FaultInjection::add({.sqlContains = "insert into ittrans", .message = "Disk full", .errorNumber = 1021});
    mensagens->answer("SIM");
    const ResultadoEnvio r = EnviarPreVendaBalcao(PreVendaTeste());
    FaultInjection::clear();
    EXPECT_TRUE(r.numero.isEmpty());
    EXPECT_TRUE(mensagens->saw("não foi possível enviar para o caixa"));
    EXPECT_EQ(count("select count(*) from transito"), 0);
    EXPECT_EQ(count("select count(*) from ittrans"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 2);
}

TEST_F(BalcaoTest, RecusasAntesDeEscrever)
{
    struct Caso
    {
        const char* nome;
        std::function<void(PreVendaBalcao&)> preparar;
        const char* mensagem;
        const char* controle;
    };
    const Caso casos[] = {
        {"sem itens", [&](PreVendaBalcao&) { db->exec("delete from itbalcaoa0"); },
         "não existem itens para enviar p/ o Caixa", ""},
        {"data impossível", [](PreVendaBalcao& p) { p.datas[1] = "31/02/2024"; },
         "a data inicial para Pagamento está Incorreta", "PreviaData3"},
        {"envelope exigido para serviço",
         [&](PreVendaBalcao& p) {
             p.envelopeObrigatorio = true;
             db->exec("update itbalcaoa0 set tipoproduto='S'");
         },
         "Informe qual o número do Envelope", "PreviaObserva"},
        {"envelope inexistente",
         [&](PreVendaBalcao& p) {
             p.envelopeObrigatorio = true;
             db->exec("update cfbalcaoa0 set observacoes='77'");
         },
         "Número do Envelope não encontrado", "PreviaObserva"},
        {"envelope já usado",
         [&](PreVendaBalcao& p) {
             p.envelopeObrigatorio = true;
             db->exec("update cfbalcaoa0 set observacoes='78'");
             db->exec("insert into envelope (numero,usado) values (78,'S')");
         },
         "Este Número de Envelope já foi utilizado", "PreviaObserva"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from itbalcaoa0");
        db->exec("update cfbalcaoa0 set observacoes=''");
        linha("P1", 1, 5);
        PreVendaBalcao p = PreVendaTeste();
        c.preparar(p);
        mensagens->answer("SIM");
        const ResultadoEnvio r = EnviarPreVendaBalcao(p);
        mensagens->answers.clear();
        EXPECT_TRUE(r.numero.isEmpty());
        EXPECT_EQ(r.controle.toStdString(), c.controle);
        EXPECT_TRUE(mensagens->saw(c.mensagem));
        EXPECT_EQ(count("select count(*) from transito"), 0);
    }
}

TEST_F(BalcaoTest, NumeroPulaOrcamentoExistenteEReenvioGuardaONumero)
{
    QString proximo;
    ProximoNumeroDocumento("LOJA", "OR", "transito", "S", proximo);
    db->exec("insert into os (empresa,numero,tipo) values ('LOJA'," + ColocarAspas(proximo) + ",'O')");
    linha("P1", 1, 5);
    mensagens->answer("SIM");
    const ResultadoEnvio r = EnviarPreVendaBalcao(PreVendaTeste());
    ASSERT_FALSE(r.numero.isEmpty());
    EXPECT_NE(r.numero, proximo);

    // A pre-sale captured back keeps its number: no question, no number message.
    db->exec("delete from transito");
    db->exec("delete from ittrans");
    linha("P2", 1, 7);
    PreVendaBalcao p = PreVendaTeste();
    p.numeroCapturado = r.numero;
    const int antes = mensagens->count();
    EXPECT_EQ(EnviarPreVendaBalcao(p).numero, r.numero);
    EXPECT_EQ(mensagens->count(), antes);
    EXPECT_EQ(value("select numero from transito"), r.numero);
}

TEST_F(BalcaoTest, EnvelopeEFarmaciaPopularEGradeSeguemONumero)
{
    db->exec("insert into envelope (numero,usado) values (55,'N')");
    db->exec("insert into farmaciapopular (maquina,empresa,status,numero) values "
             "('a0','LOJA','Pré-Autorizado',''),"
             "('a0','LOJA','Aberto','')");
    // A cell sold and a cell taken back in an exchange.
    db->exec("insert into grademovimento (id_vendadet,numero,tipo) values ('a07','',1),('a08','',7)");
    db->exec("update cfbalcaoa0 set observacoes='55'");
    linha("P1", 1, 5);
    PreVendaBalcao p = PreVendaTeste();
    p.envelopeObrigatorio = true;
    p.farmaciaPopular = true;
    mensagens->answer("SIM"); // give up the pending requests
    mensagens->answer("SIM"); // send
    const ResultadoEnvio r = EnviarPreVendaBalcao(p);
    ASSERT_FALSE(r.numero.isEmpty());
    EXPECT_EQ(value("select concat(usado,'|',numeroorcamento) from envelope").toStdString(),
              ("S|" + r.numero).toStdString());
    EXPECT_EQ(value("select group_concat(concat(status,'=',numero)) from farmaciapopular").toStdString(),
              ("Pré-Autorizado=" + r.numero).toStdString());
    // The returned cell stays in stock as returned; the sold one waits as the pre-sale's.
    EXPECT_EQ(value("select group_concat(concat(id_vendadet,'|',numero,'|',tipo) order by id_vendadet) "
                    "from grademovimento")
                  .toStdString(),
              (r.numero + "7|" + r.numero + "|3," + r.numero + "8|" + r.numero + "|7").toStdString());
}

// A pre-sale captured back still names the envelope it was first sent with; sending it again
// under its number keeps that envelope, while an envelope another pre-sale took stays refused.
// Closing the counter sends it back with the whole layout of its row, the ten day offsets too.
TEST_F(BalcaoTest, PreVendaCapturadaVoltaComSeuEnvelopeESeuPlano)
{
    db->exec("insert into envelope (numero,usado) values (55,'N'),(56,'S')");
    db->exec("update envelope set numeroorcamento='PV-00000099/b1' where numero=56");
    db->exec("update cfbalcaoa0 set observacoes='55'");
    linha("P1", 1, 5);
    PreVendaBalcao p = PreVendaTeste();
    p.envelopeObrigatorio = true;
    mensagens->answer("SIM"); // send
    const QString numero = EnviarPreVendaBalcao(p).numero;
    ASSERT_FALSE(numero.isEmpty());

    // Captured back (the capture removes the rows from the queue) and sent again.
    db->exec("delete from transito");
    db->exec("delete from ittrans");
    linha("P2", 1, 7);
    p.numeroCapturado = numero;
    EXPECT_EQ(EnviarPreVendaBalcao(p).numero, numero);
    EXPECT_EQ(value("select concat(usado,'|',numeroorcamento) from envelope where numero=55").toStdString(),
              ("S|" + numero).toStdString());
    EXPECT_EQ(value("select observacoes from transito where numero=" + ColocarAspas(numero)), "55");

    db->exec("delete from transito");
    db->exec("delete from ittrans");
    linha("P3", 1, 3);
    db->exec("update cfbalcaoa0 set observacoes='56'");
    EXPECT_TRUE(EnviarPreVendaBalcao(p).numero.isEmpty());
    EXPECT_TRUE(mensagens->saw("Este Número de Envelope já foi utilizado, Verifique !!!"));
    EXPECT_EQ(count("select count(*) from transito"), 0);

    db->exec("update cfbalcaoa0 set observacoes='',P1=10,P2=20,P3=30,P4=40,P5=50,P6=60,P7=70,P8=80,P9=90,"
             "P10=100");
    PreVendaBalcao fechando;
    LerLayoutDoRegistro(fechando);
    fechando.cliente = p.cliente;
    fechando.vendedor = p.vendedor;
    fechando.empresa = p.empresa;
    fechando.totalDisplay = 3;
    fechando.numeroCapturado = numero;
    EXPECT_EQ(EnviarPreVendaBalcao(fechando).numero, numero);
    EXPECT_EQ(value("select concat_ws(',',p1,p2,p3,p4,p5,p6,p7,p8,p9,p10) from transito").toStdString(),
              "10,20,30,40,50,60,70,80,90,100");
}

// Another counter sends a pre-sale with the same envelope while this one is sending: its unit of
// work has taken the envelope and is still open when this counter writes. This counter waits,
// then finds the envelope used: it is refused, with nothing of its pre-sale sent and the other
// counter's pre-sale left on the envelope.
TEST_F(BalcaoTest, EnvelopeTomadoPorOutroBalcaoNoEnvio)
{
    db->exec("insert into envelope (numero,usado) values (55,'N')");
    db->exec("update cfbalcaoa0 set observacoes='55'");
    linha("P1", 1, 5);
    PreVendaBalcao p = PreVendaTeste();
    p.envelopeObrigatorio = true;
    mensagens->answer("SIM"); // send
    ResultadoEnvio r;
    {
        UnidadePendente outro(*db, {"update envelope set usado='S',numeroorcamento='PV-00000099/b1' "
                                    "where numero='55'"});
        r = EnviarPreVendaBalcao(p);
        EXPECT_EQ(outro.terminar(), "");
    }
    EXPECT_TRUE(r.numero.isEmpty());
    EXPECT_EQ(r.controle.toStdString(), "PreviaObserva");
    EXPECT_TRUE(mensagens->saw("Este Número de Envelope já foi utilizado, Verifique !!!"));
    EXPECT_EQ(value("select concat(usado,'|',numeroorcamento) from envelope").toStdString(),
              "S|PV-00000099/b1");
    EXPECT_EQ(count("select count(*) from transito"), 0);
    EXPECT_EQ(count("select count(*) from itbalcaoa0"), 1);
}

TEST_F(BalcaoTest, PrepagamentoLancaReceberECaixaDoPlano)
{
    db->exec("insert into formapag (descricao,dias,DebitarLimiteCreditoCliente) values ('CARNE',30,'S')");
    db->exec("insert into cliente (fantasia,limitecredito) values ('MARIA',1000)");
    db->exec("update cfbalcaoa0 set PAGAMENTO1=50,PAGAMENTO2=100");
    LayoutPrevia l;
    l.hoje = DataHoje();
    l.totalBalcao = 150;
    l.pagamento1 = 50;
    l.formas[0] = {"CARNE", 100, l.hoje, 2};
    GravarPlanoPrevia(MontarPlanoPrevia(l));
    Prepagamento p = PrepagamentoTeste("OR-00000009/a0", 150);
    ASSERT_TRUE(LancarPagamento(p));
    EXPECT_EQ(value("select group_concat(concat(documento,':',cast(valorprevisto as "
                    "double),':',formapagamento) order by recno) "
                    "from recpag")
                  .toStdString(),
              "OR-00000009/a0-F01:50:CARNE,OR-00000009/a0-F02:50:CARNE");
    EXPECT_EQ(value("select group_concat(concat(documento,':',cast(valor as double),':',formapagamento) "
                    "order by recno) from caixa")
                  .toStdString(),
              "OR-00000009/a0-F01:50:DINHEIRO,OR-00000009/a0-F02:100:CARNE");

    // With the payments at once also sent, they are receivables too and each moves the suffix
    // twice: cash, a card paid on the spot and one open instalment.
    db->exec("delete from recpag");
    db->exec("delete from caixa");
    l.formas[0] = {"CARTAO", 30, l.hoje, 1};
    l.formas[1] = {"CARNE", 70, l.hoje, 1};
    l.diasForma = [](const QString& forma) { return forma == "CARNE" ? 30 : 0; };
    GravarPlanoPrevia(MontarPlanoPrevia(l));
    p.avistaParaReceber = true;
    ASSERT_TRUE(LancarPagamento(p));
    EXPECT_EQ(value("select group_concat(documento order by recno) from recpag").toStdString(),
              "OR-00000009/a0-F01,OR-00000009/a0-F03,OR-00000009/a0-F04");
}

TEST_F(BalcaoTest, PrepagamentoAlemDoCreditoNaoEscreveNada)
{
    db->exec("insert into formapag (descricao,dias,DebitarLimiteCreditoCliente) values ('CARNE',30,'S')");
    db->exec("insert into cliente (fantasia,limitecredito) values ('MARIA',100)");
    db->exec("insert into recpag (cliente,tipo,valorprevisto,formapagamento,datavencimento) values "
             "('MARIA',2,60,'CARNE','2099-01-01')");
    LayoutPrevia l;
    l.hoje = DataHoje();
    l.totalBalcao = 50;
    l.formas[0] = {"CARNE", 50, l.hoje, 1};
    l.diasForma = [](const QString&) { return 30; };
    GravarPlanoPrevia(MontarPlanoPrevia(l));
    Prepagamento p = PrepagamentoTeste("OR-1", 50);
    EXPECT_FALSE(LancarPagamento(p));
    EXPECT_TRUE(mensagens->saw("estoura o Limite de crédito"));
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(count("select count(*) from caixa"), 0);
    p.liberado = true; // a supervisor released it
    EXPECT_TRUE(LancarPagamento(p));
    EXPECT_EQ(count("select count(*) from recpag"), 2);
}

// The open instalments on credit are summed exactly: three of 33,34 use up a credit of 100,02 to
// the cent and pass (in doubles their sum came a hair over it and the prepayment was refused).
TEST_F(BalcaoTest, PrepagamentoDoCreditoExatoAoCentavo)
{
    db->exec("insert into formapag (descricao,dias,DebitarLimiteCreditoCliente) values ('CARNE',30,'S')");
    db->exec("insert into cliente (fantasia,limitecredito) values ('MARIA',100.02)");
    db->exec("update cfbalcaoa0 set PAGAMENTO1=0,PAGAMENTO2=100.02");
    LayoutPrevia l;
    l.hoje = DataHoje();
    l.totalBalcao = 100.02;
    l.formas[0] = {"CARNE", 100.02, l.hoje, 3};
    GravarPlanoPrevia(MontarPlanoPrevia(l));
    Prepagamento p = PrepagamentoTeste("OR-2", 100.02);
    ASSERT_TRUE(LancarPagamento(p));
    EXPECT_FALSE(mensagens->saw("estoura o Limite de crédito"));
    EXPECT_EQ(
        value("select group_concat(cast(valorprevisto as double) order by recno) from recpag").toStdString(),
        "33.34,33.34,33.34");
    EXPECT_EQ(value("select group_concat(concat(cast(valor as double),':',formapagamento) order by recno) "
                    "from caixa")
                  .toStdString(),
              "100.02:CARNE");
    // A cent more is beyond the credit.
    db->exec("delete from recpag");
    db->exec("delete from caixa");
    l.formas[0].valor = 100.03;
    GravarPlanoPrevia(MontarPlanoPrevia(l));
    EXPECT_FALSE(LancarPagamento(PrepagamentoTeste("OR-3", 100.03)));
    EXPECT_EQ(count("select count(*) from recpag"), 0);
}

// The counter's net and the gross its discount is worked on are exact: an item of 0,30 (0,40 less
// its own 0,10 of discount) less a return of 0,10 leaves 0,20 (the doubles gave 0,1999...).
TEST_F(BalcaoTest, TotaisDoBalcaoExatos)
{
    linha("P1", 1, 0.4, 0.1);
    linha("P2", 1, 0.1, 0, 0, "D");
    const TotaisBalcao t = SomarBalcao();
    EXPECT_EQ(t.bruto, 0.3);
    EXPECT_EQ(t.descontoItens, 0.1);
    EXPECT_EQ(t.devolucao, 0.1);
    EXPECT_EQ(t.liquido(), 0.2);
    EXPECT_EQ(t.previa(), 0.3);
}
