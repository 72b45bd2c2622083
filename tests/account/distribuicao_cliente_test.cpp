/*
 * Tests the renegotiation of a customer's open entries into a plan of new instalments, from typing
 * a plan row to the recpag and caixa rows it produces. Most tests create entries, build a
 * DistribuicaoCliente from their recnos and current total, add instalments and run
 * ExecutarDistribuicao, where an empty recusa means it was accepted. Others check single steps:
 * validating a row, splitting a card payment, storing the plan in its work table and typing dates
 * or amounts. The total given to the plan must match its instalments, or the run is refused.
 */
#include "conta_fixture.h"

#include "account/distribuicao_cliente.h"
#include "account/extrato_cliente.h"

#include "core/business/credito_cliente.h"

class DistribuicaoClienteTest : public ContaClienteTest
{
protected:
    // A paid row is dated Hoje and paid in full whatever its due date, and has a deposit account,
    // which the row check demands of a paid row.
    ParcelaDistribuida parcela(int dias, double previsto, bool paga = false)
    {
        ParcelaDistribuida p;
        p.vencimento = Hoje.addDays(dias);
        p.previsto = previsto;
        p.forma = "DINHEIRO";
        if (paga) {
            p.pagamento = Hoje;
            p.pago = previsto;
            p.conta = "CAIXA";
        }
        return p;
    }
    // Fine, interest and grace days keep their defaults here; a test that computes its total with
    // charges must set the same values on the plan.
    DistribuicaoCliente plano(const QStringList& marcados, double valor)
    {
        DistribuicaoCliente d;
        d.contexto = contexto();
        d.marcados = marcados;
        d.varias = marcados.size() > 1;
        d.valorAtual = valor;
        return d;
    }
};

TEST_F(DistribuicaoClienteTest, UmaEntradaEmTresParcelasAbertas)
{
    // The document has 19 characters. The results keep the first 17, DOCUMENTO-LONGO-1, and add
    // D01 to D03, which makes 20.
    const QString recno = receber("DOCUMENTO-LONGO-123", 300, Hoje);
    auto d = plano({recno}, 300);
    d.parcelas = {parcela(30, 100), parcela(60, 100), parcela(90, 100)};
    const auto res = ExecutarDistribuicao(rede(), d);
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    EXPECT_TRUE(res.prorrogacao);
    EXPECT_EQ(res.totalPago, 0);
    EXPECT_EQ(res.reciboProrrogacao.size(), 3u);
    // Three rows in all: the single old entry does not remain beside its instalments. Their issue
    // date is Hoje, not the 2024-05-01 of the old entry.
    EXPECT_EQ(
        linhas("select documento,tipo,tipolancamento,datadocumento from recpag order by recno"),
        QStringList({"DOCUMENTO-LONGO-1D01|2|NORMAL|2024-06-12", "DOCUMENTO-LONGO-1D02|2|NORMAL|2024-06-12",
                     "DOCUMENTO-LONGO-1D03|2|NORMAL|2024-06-12"}));
    // Nothing was paid, so nothing is posted to caixa.
    EXPECT_EQ(count("select count(*) from caixa"), 0);
}

// A row of the old amount left unpaid keeps the old issue date whatever the setting says.
TEST_F(DistribuicaoClienteTest, ParcelaDoMesmoValorMantemEmissao)
{
    const QString recno = receber("E1", 100, Hoje);
    auto d = plano({recno}, 100);
    // The due date moves by ten days but the amount is still 100, and that is what keeps the issue
    // date.
    d.parcelas = {parcela(10, 100)};
    ASSERT_TRUE(ExecutarDistribuicao(rede(), d).recusa.isEmpty());
    EXPECT_EQ(value("select datadocumento from recpag"), "2024-05-01");
}

TEST_F(DistribuicaoClienteTest, VariasEntradasPagasNumaLinha)
{
    const QString a = receber("A1", 100, Hoje.addDays(-10));
    const QString b = receber("B1", 50, Hoje.addDays(5));
    // A1 is 10 days overdue: 100 + 2 of fine + 10 × 0.10 of interest = 103. B1 is not yet due and
    // stays at 50, so the total is 153.
    auto d = plano({a, b}, ValorAtualizadoMarcados(rede(), {a, b}, Hoje, 2, 0.1, 0));
    d.multa = 2;
    d.juros = 0.1;
    EXPECT_DOUBLE_EQ(d.valorAtual, 153);
    d.parcelas = {parcela(0, 153, true)};
    const auto res = ExecutarDistribuicao(rede(), d);
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    EXPECT_DOUBLE_EQ(res.totalPago, 153);
    EXPECT_FALSE(res.prorrogacao);
    // With several entries the old ones remain as DISTRIBUIDO, settled at their updated amounts,
    // and the new row is DISTRIBUIDOR, named after the last of them. The 153 thus appears twice in
    // recpag, once in parts and once whole.
    EXPECT_EQ(
        linhas("select documento,tipo,tipolancamento,cast(valorreal as decimal(12,2)) from recpag order by "
               "recno"),
        QStringList({"A1|4|DISTRIBUIDO|103.00", "B1|4|DISTRIBUIDO|50.00", "B1D01|4|DISTRIBUIDOR|153.00"}));
    // One posting for the 153 received; the two old entries, though settled, post nothing of their
    // own.
    EXPECT_EQ(count("select count(*) from caixa"), 1);
}

// The customer's grace days are days without charges, one rule for the four amounts a customer
// sees and pays: the balance panel's corrected total, the settlement's updated amount, the
// statement's line, and the several-entry renegotiation's total and its settlement of the old
// entries (what the plan counted is what is recorded as received).
TEST_F(DistribuicaoClienteTest, CarenciaUmaSoRegraNasQuatroContas)
{
    struct Caso
    {
        const char* nome;
        int carencia, atraso;
        double esperado; // 100,00 at 2 % and 0,1 % a day
    };
    // Grace decides whether there are charges, not how many days they cover. Six days overdue with
    // five of grace gives 100 + 2 + 6 × 0.10 = 102.60, not 102.10 for a single day.
    const Caso casos[] = {
        {"sem carencia", 0, 5, 102.50},
        {"dentro da carencia", 5, 4, 100},
        {"no ultimo dia da carencia", 5, 5, 100},
        {"um dia depois da carencia cobra todos os dias", 5, 6, 102.60},
        {"vence hoje", 5, 0, 100},
    };
    rede().query("select 1");
    // The balance panel reads the server's date; the case restores it whatever happens.
    struct DataRestaurada
    {
        QDate antes = DataServidor;
        // Restoring in a destructor matters because the ASSERT in the loop returns from the test
        // at once, and DataServidor is global and would carry over to later tests.
        ~DataRestaurada() { DataServidor = antes; }
    } restaurada;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Entries left from the previous case would be added to the balance that the panel shows
        // for MARIA.
        db->exec("delete from recpag");
        db->exec("update cliente set limitecredito=0,multa=2,juros=0.1,diasjuros=" +
                 QString::number(c.carencia) + " where fantasia='MARIA'");
        const QDate vencimento = Hoje.addDays(-c.atraso);
        const QString a = receber("A1", 100, vencimento);
        // Not yet due, so it carries no charges in any case and adds exactly 50 to the totals
        // below.
        const QString b = receber("B1", 50, Hoje.addDays(3));

        EXPECT_DOUBLE_EQ(Centavos(ValorAtualizadoEntrada(100, vencimento, Hoje, 2, 0.1, c.carencia)),
                         c.esperado);
        EntradaExtrato e;
        e.valor = 100;
        e.vencimento = vencimento;
        EXPECT_DOUBLE_EQ(ValorExtrato(e, Hoje, 2, 0.1, false, c.carencia), c.esperado);
        // A posting reads the server's clock again: the panel's today is set before each reading.
        DataServidor = Hoje;
        EXPECT_DOUBLE_EQ(Centavos(SaldoLimiteCredito("MARIA").corrigido), c.esperado + 50);

        // The grace days go both into this total and into the plan. If they differed, the old
        // entries would be settled at amounts that do not add up to what was distributed.
        const double total = ValorAtualizadoMarcados(rede(), {a, b}, Hoje, 2, 0.1, c.carencia);
        EXPECT_DOUBLE_EQ(total, c.esperado + 50);
        auto d = plano({a, b}, total);
        d.multa = 2;
        d.juros = 0.1;
        d.diasCarencia = c.carencia;
        d.parcelas = {parcela(0, total, true)};
        const auto res = ExecutarDistribuicao(rede(), d);
        ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
        EXPECT_DOUBLE_EQ(res.totalPago, total);
        // The filter leaves out the new DISTRIBUIDOR row, so what is compared is how the total was
        // shared between the two old entries.
        EXPECT_EQ(
            linhas("select cast(valorreal as decimal(12,2)) from recpag where tipolancamento='DISTRIBUIDO' "
                   "order by recno"),
            QStringList({QString::number(c.esperado, 'f', 2), "50.00"}));
    }
}

TEST_F(DistribuicaoClienteTest, PlanoIncompletoOuEntradaJaBaixadaNaoGrava)
{
    const QString a = receber("A1", 100, Hoje);
    auto d = plano({a}, 100);
    // 60 of 100 leaves 40 undistributed, so the plan is refused before the state of the entry
    // matters.
    d.parcelas = {parcela(10, 60)};
    EXPECT_TRUE(ExecutarDistribuicao(rede(), d).recusa.contains("valor a distribuir"));
    d.parcelas = {parcela(10, 100)};
    // Settles the entry after the plan was made, as another station could do in the meantime. The
    // plan itself is now complete, so the refusal comes from the entry.
    db->exec("update recpag set tipo='4' where recno=" + a);
    EXPECT_TRUE(ExecutarDistribuicao(rede(), d).recusa.contains("outra estação"));
    // The one row is the original entry: neither refused run added an instalment.
    EXPECT_EQ(count("select count(*) from recpag"), 1);
}

TEST_F(DistribuicaoClienteTest, ChecagensDaLinha)
{
    struct Caso
    {
        const char* nome;
        // Breaks one thing in a row that is otherwise valid and paid, so the message can come from
        // that change alone.
        std::function<void(ParcelaDistribuida&)> mudar;
        const char* trecho;
        // The field that the check reports along with its message; the spelling, including upper
        // and lower case, must match.
        const char* campo;
    };
    const Caso casos[] = {
        {"previsto", [](auto& p) { p.previsto = 0; }, "Valor Previsto não pode ser <= Zero", "VALORPREVISTO"},
        {"sem vencimento", [](auto& p) { p.vencimento = {}; }, "não pode ficar em Branco", "DATAVENCIMENTO"},
        {"vencido", [this](auto& p) { p.vencimento = Hoje.addDays(-1); }, "menor que a data de hoje",
         "DATAVENCIMENTO"},
        {"paga sem conta", [](auto& p) { p.conta = ""; }, "conta Corrente", "clienteconta"},
        {"conta", [](auto& p) { p.conta = "XX"; }, "Conta de Depósito não encontrada", "clienteconta"},
        {"sem forma", [](auto& p) { p.forma = ""; }, "Forma de Pagamento não pode ficar em Branco",
         "formapagamento"},
        {"forma", [](auto& p) { p.forma = "VALE"; }, "Forma de Pagamento [VALE] não encontrada",
         "formapagamento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto p = parcela(0, 100, true);
        c.mudar(p);
        const auto r = ChecarParcela(rede(), p, Hoje);
        EXPECT_TRUE(r.mensagem.contains(c.trecho)) << r.mensagem.toStdString();
        EXPECT_EQ(r.campo, c.campo);
    }
    auto p = parcela(0, 100, true);
    p.forma = "CARTAO";
    EXPECT_TRUE(ChecarParcela(rede(), p, Hoje).vazia());
    // The check also writes to the row: the CARTAO form charges 5 %, so 100 gets a fee of 5. This
    // is why p is not a constant.
    EXPECT_DOUBLE_EQ(p.taxaCartao, 5);
}

// A card row of 300 split in three over 30, 60 and 90 days with a fee of 3 %: each share 100
// with a fee of 3, each written as a received entry of 97.
TEST_F(DistribuicaoClienteTest, DivisaoEmCartao)
{
    db->exec("insert into formapag (descricao,clienteconta,administracao,qtdediv,p1,p2,p3) values "
             "('CRED3','BANCO',3,3,30,60,90)");
    const auto forma = LerFormaPagamentoConta(rede(), "CRED3");
    ASSERT_TRUE(forma);
    auto p = parcela(0, 300);
    p.forma = "CRED3";
    const auto partes = DividirParcelaCartao(p, *forma);
    ASSERT_EQ(partes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(partes[i].vencimento, Hoje.addDays(30 * (i + 1)));
        // The row given is unpaid, yet each share comes back as paid on its own due date, even
        // though that lies in the future.
        EXPECT_EQ(partes[i].pagamento, partes[i].vencimento);
        EXPECT_DOUBLE_EQ(partes[i].pago, 100);
        EXPECT_DOUBLE_EQ(partes[i].taxaCartao, 3);
        EXPECT_EQ(partes[i].conta, "BANCO");
    }
    // Shares to the cent add up to the row.
    p.previsto = 100;
    // A third of 100 has no exact cents, so equal rounded shares of 33.33 would leave 0.01
    // undistributed and the plan would be incomplete.
    const auto terco = DividirParcelaCartao(p, *forma);
    EXPECT_DOUBLE_EQ(terco[0].previsto + terco[1].previsto + terco[2].previsto, 100);
    EXPECT_DOUBLE_EQ(ValorRestante(100, terco), 0);

    const QString recno = receber("K1", 300, Hoje);
    auto d = plano({recno}, 300);
    // These are the shares of the 300 split; the split of 100 was stored apart in terco.
    d.parcelas = partes;
    const auto res = ExecutarDistribuicao(rede(), d);
    ASSERT_TRUE(res.recusa.isEmpty()) << res.recusa.toStdString();
    // The three rows are alike, so distinct folds them into one line. It also shows that no open
    // entry of tipo 2 remains. The three caixa postings below confirm the number of shares.
    EXPECT_EQ(linhas("select distinct tipo,cast(valorreal as decimal(12,2)) from recpag"),
              QStringList({"4|97.00"}));
    EXPECT_EQ(count("select count(*) from caixa"), 3);
}

// The card instalments' fees add up to the row's fee to the cent, as their amounts add up to the
// row: the card company charges the fee of the whole payment once. Each share rounded on its own
// charged 5,01 of a 5,00 fee and left 94,99 of the 95,00 received.
TEST(DivisaoEmCartao, TaxasSomamATaxaDaLinha)
{
    struct Caso
    {
        double previsto, administracao;
        int qtdeDiv;
        // Earlier shares are rounded and the last takes the remainder. For 10 at 2.5 % the fee is
        // 0.25: three shares of 0.0625 round to 0.06 and leave 0.07. For 0.10 at 10 % the fee is a
        // single cent, which the first share takes, leaving 0.
        std::vector<double> taxas;
    };
    const Caso casos[] = {
        {100, 5, 3, {1.67, 1.67, 1.66}},
        {300, 3, 3, {3, 3, 3}},
        {10, 2.5, 4, {0.06, 0.06, 0.06, 0.07}},
        {0.1, 10, 2, {0.01, 0}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.previsto);
        FormaPagamentoConta forma;
        forma.administracao = c.administracao;
        forma.qtdeDiv = c.qtdeDiv;
        for (int i = 0; i < c.qtdeDiv; ++i)
            forma.prazos[i] = 30 * (i + 1);
        ParcelaDistribuida p;
        p.vencimento = QDate(2024, 6, 12);
        p.previsto = c.previsto;
        const auto partes = DividirParcelaCartao(p, forma);
        // Has to stop the test on a mismatch, because the loop below uses the same index in both
        // lists.
        ASSERT_EQ(partes.size(), c.taxas.size());
        double previsto = 0;
        for (std::size_t i = 0; i < partes.size(); ++i) {
            EXPECT_DOUBLE_EQ(partes[i].taxaCartao, c.taxas[i]) << i;
            previsto += partes[i].previsto;
        }
        // Adding doubles leaves a tiny binary error, so the sum is rounded to the cent before the
        // comparison.
        EXPECT_DOUBLE_EQ(Centavos(previsto), c.previsto);
    }
}

// The plan's work table gives back what was written, in order, quotes and all; writing again
// replaces the rows.
TEST_F(DistribuicaoClienteTest, PlanoGuardadoNaTabelaDeTrabalho)
{
    ParcelaDistribuida paga;
    paga.vencimento = Hoje;
    paga.previsto = 100.1;
    paga.pagamento = Hoje;
    paga.pago = 100.1;
    paga.forma = "DINHEIRO";
    paga.referencia = "O'BRIEN \\ 1";
    paga.conta = "CAIXA";
    paga.documento = "V-1";
    ParcelaDistribuida aberta;
    aberta.vencimento = Hoje.addDays(30);
    aberta.previsto = 49.9;
    aberta.forma = "CARTAO";
    aberta.tipoLancamento = "ACORDO";
    aberta.taxaCartao = 2.5;
    GravarPlanoDistribuicao(QvDbGlobal().Tmp, "a7", {paga, aberta});
    const auto plano = LerPlanoDistribuicao(QvDbGlobal().Tmp, "a7");
    ASSERT_EQ(plano.size(), 2u);
    EXPECT_EQ(plano[0].referencia, "O'BRIEN \\ 1");
    EXPECT_EQ(plano[0].pagamento, Hoje);
    EXPECT_DOUBLE_EQ(plano[0].pago, 100.1);
    // paga never had its tipoLancamento set, so NORMAL is the value that an untouched row comes
    // back with.
    EXPECT_EQ(plano[0].tipoLancamento, "NORMAL");
    // An open row must come back without a payment date, since a valid one would make it look
    // paid.
    EXPECT_FALSE(plano[1].pagamento.isValid());
    EXPECT_EQ(plano[1].vencimento, Hoje.addDays(30));
    EXPECT_EQ(plano[1].tipoLancamento, "ACORDO");
    EXPECT_DOUBLE_EQ(plano[1].taxaCartao, 2.5);
    GravarPlanoDistribuicao(QvDbGlobal().Tmp, "a7", {aberta});
    // One row and not three: the second write for machine a7 removed the earlier plan instead of
    // adding to it.
    EXPECT_EQ(LerPlanoDistribuicao(QvDbGlobal().Tmp, "a7").size(), 1u);
}

// Typing a payment date or an amount paid into a plan row of 100,00.
TEST(DistribuicaoClienteRegras, DataEValorPagoSeAcompanham)
{
    const QDate hoje(2024, 6, 12);
    struct Caso
    {
        const char* caso;
        const char* data; // typed payment date, or null: the amount is typed
        double pagoAntes, valor;
        QDate pagamento;
        // The amount expected after typing. A date that does not exist gives its warning and also
        // clears the row, from 100 to 0. An amount above the 100 planned is kept whole, 120, and
        // the change of 20,00 appears in the message alone.
        double pago;
        const char* aviso;
    } casos[] = {
        {"data de hoje traz o previsto", "12/06/2024", 0, 0, hoje, 100, ""},
        {"data curta", "10/06/24", 0, 0, {2024, 6, 10}, 100, ""},
        {"data mantém o pago já digitado", "11/06/2024", 40, 0, {2024, 6, 11}, 40, ""},
        {"máscara vazia limpa", "  /  /    ", 100, 0, {}, 0, ""},
        {"data inexistente", "31/02/2024", 100, 0, {}, 0, "Data Invalida !!!"},
        {"data futura", "13/06/2024", 0, 0, {}, 0, "não pode ser maior que a data de hoje"},
        {"valor pago data hoje", nullptr, 0, 60, hoje, 60, ""},
        {"valor zero limpa a data", nullptr, 60, 0, {}, 0, ""},
        {"troco", nullptr, 0, 120, hoje, 120, " Troco = 20,00"},
    };
    for (const Caso& c : casos) {
        ParcelaDistribuida p;
        p.previsto = 100;
        p.pago = c.pagoAntes;
        // A row that already has an amount also gets a payment date, so the cases that clear the
        // row have a date to remove.
        if (c.pagoAntes > 0)
            p.pagamento = hoje.addDays(-1);
        const AvisoParcela a =
            c.data ? DigitarDataPagamento(p, c.data, hoje) : DigitarValorPago(p, c.valor, hoje);
        EXPECT_EQ(p.pagamento, c.pagamento) << c.caso;
        EXPECT_DOUBLE_EQ(p.pago, c.pago) << c.caso;
        // An empty aviso demands that there be no warning at all; contains would accept any
        // message, since every text contains the empty one.
        EXPECT_TRUE(QString(c.aviso).isEmpty() ? a.vazio() : a.mensagem.contains(QString::fromUtf8(c.aviso)))
            << c.caso << ": " << a.mensagem.toStdString();
    }
}
