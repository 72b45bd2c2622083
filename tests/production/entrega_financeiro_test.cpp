/*
 * Runs the delivery of a quote as a production order, and the receivables and payables tied to an
 * order, against the test database. Delivery tests start from one prepared quote, set the answer
 * to the confirmation, call the delivery and then compare orders, items, stock, activities and
 * receivables. They cover the whole quote, a flagged part, a clash with another workstation, and a
 * refusal or failure that must leave the data as it was. The remaining tests check which entries
 * belong to an order, their colours, and the conditions for registering income or an expense.
 */
#include "production/entrega_orcamento.h"
#include "production/financeiro_producao.h"

#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "production/producao_fixture.h"
#include "support/unidade_pendente.h"

// A quote of two items, each with a raw material (one from the other company) and a service,
// a process step, a grid row and an organizer activity naming it.
class EntregaTest : public ProducaoTest
{
protected:
    void SetUp() override
    {
        ProducaoTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself; otherwise it would go on to use a database the base did not make ready.
        if (IsSkipped())
            return;
        // The counter is reset to a single fresh row, so the first delivery of each test draws
        // 00000001 and the tests can expect that number.
        db->exec("delete from contador");
        db->exec("insert into contador (recno) values (1)");
        recno =
            ordem("OR-00000001/a0", "3", ",Vendedor,Titulo,PrazoEntrega", ",'BETO','PORTAO','2026-01-01'");
        // No where clause is needed, as this is the only order so far. The 150 is the sum of the
        // two items below, 100 + 50.
        db->exec("update producao set total=150");
        a = item("OR-00000001/a0", "01", "P1", 1, 100);
        b = item("OR-00000001/a0", "02", "P2", 1, 50);
        materia("OR-00000001/a0", a, "M1", 4, "FILIAL");
        // An empty company means the stock of the order's own company: the 2 units are later taken
        // from LOJA, while the first item's 4 come from FILIAL.
        materia("OR-00000001/a0", b, "M1", 2, "");
        materia("OR-00000001/a0", b, "S1", 1, "LOJA");
        db->exec(
            "insert into processo (Empresa,Numero,Codigo,id_produto) values ('LOJA','OR-00000001/a0','P2'," +
            b + ")");
        db->exec("insert into grademovimento (Empresa,Numero,Codigo,id_vendadet,tipo) values "
                 "('LOJA','OR-00000001/a0','P2','" +
                 b + "','3')");
        // AT-2 names a different quote and serves as the control: delivering the first quote must
        // not rename it.
        db->exec("insert into atendcli (Numero,Objeto) values "
                 "('AT-1','OR-00000001/a0'),('AT-2','OR-00000002/a0')");
        db->exec("delete from configproducao");
        db->exec("insert into configproducao (PagamentoPrincipalProducao,PagamentoSecundarioProducao,"
                 "PagamentoFormaProducao) values ('VENDAS','SERVICOS','BOLETO')");
    }
    // Each call reads the order again by its record number. That key still finds the row after the
    // quote's number has changed, and it finds the remaining quote after a partial delivery.
    ResultadoEntrega entregar(const OpcoesProducao& opcoes = {})
    {
        TProducaoDb repo(QvDbGlobal().Rede);
        return EntregarOrcamento(repo, repo.OrdemPorRecno(recno), hoje.addDays(10), opcoes,
                                 ConfiguracaoProducao::Ler(QvDbGlobal().Rede));
    }
    // Record numbers of the quote and of its two items. Item a is worth 100 and uses FILIAL's
    // stock; item b is worth 50 and holds the service, the process step and the grid row.
    QString recno, a, b;
};

TEST_F(EntregaTest, WholeQuoteBecomesAnOrderInPlace)
{
    // The answer has to be set before the call, since the confirmation is asked inside the
    // delivery.
    mensagens->answer("SIM");
    OpcoesProducao opcoes;
    opcoes.pagamentoAutomatico = true;
    const ResultadoEntrega r = entregar(opcoes);
    ASSERT_TRUE(r.entregue);
    EXPECT_FALSE(r.parcial);
    EXPECT_TRUE(r.numero.startsWith("OP-00000001/")) << r.numero.toStdString();
    EXPECT_EQ(mensagens->last().text, "ANA, Ordem de Produção Gerada [ " + r.numero + " ]");

    const LinhaSql o = linha("select * from producao");
    EXPECT_EQ(o.value("recno"), recno); // the same record
    EXPECT_EQ(o.value("numero"), r.numero);
    EXPECT_EQ(o.value("tipo"), "Z");
    EXPECT_EQ(o.value("orcamentoorigem"), "OR-00000001/a0");
    EXPECT_EQ(o.value("data"), hoje.toString("yyyy-MM-dd"));
    EXPECT_EQ(o.value("prazoentrega"), hoje.addDays(10).toString("yyyy-MM-dd"));
    EXPECT_EQ(count("select count(*) from producao"), 1);
    // Comparing the rows under the new number with all rows of the table shows that no child row
    // was left behind under the quote's number.
    for (const char* t : {"produtos", "matprima", "processo", "grademovimento"})
        EXPECT_EQ(count(QString("select count(*) from ") + t + " where numero='" + r.numero + "'"),
                  count(QString("select count(*) from ") + t))
            << t;
    EXPECT_EQ(count("select count(*) from produtos where tipo<>'Z'"), 0);
    EXPECT_EQ(value("select tipo from grademovimento"), "Z");

    // Each material leaves the stock of its own company: 100 - 4 in FILIAL and 100 - 2 in LOJA.
    // The service S1 has no stock to reduce and stays at 0.
    EXPECT_DOUBLE_EQ(saldo("M1", "FILIAL"), 96);
    EXPECT_DOUBLE_EQ(saldo("M1", "LOJA"), 98);
    EXPECT_DOUBLE_EQ(saldo("S1"), 0);

    EXPECT_EQ(value("select objeto from atendcli where numero='AT-1'"), r.numero);
    EXPECT_EQ(value("select objeto from atendcli where numero='AT-2'"), "OR-00000002/a0");

    const LinhaSql receita = linha("select * from recpag");
    // With automatic payment on, one receivable is booked for the whole total of 150. Its document
    // is the order number plus a suffix, and that common prefix is what ties entries to an order.
    EXPECT_EQ(receita.value("documento"), r.numero + "-F0");
    EXPECT_DOUBLE_EQ(receita.value("valorprevisto").toDouble(), 150);
    EXPECT_EQ(receita.value("historico"), "(OR-00000001/a0) JOSE");
    EXPECT_EQ(receita.value("tipo"), "2");
    EXPECT_EQ(receita.value("formapagamento"), "BOLETO");
    EXPECT_EQ(receita.value("custoprincipal"), "VENDAS");
    EXPECT_EQ(receita.value("conciliado"), "NÃO");
}

TEST_F(EntregaTest, FlaggedItemsGoToANewOrder)
{
    // The asterisk on one item is what turns the delivery into a partial one; without a flagged
    // item the whole quote is converted.
    db->exec("update produtos set marca='*' where recno=" + b);
    mensagens->answer("SIM");
    const ResultadoEntrega r = entregar();
    ASSERT_TRUE(r.entregue);
    EXPECT_TRUE(r.parcial);
    EXPECT_TRUE(mensagens->saw("Deseja Realmente Converter Parcial o Orçamento [ OR-00000001/a0 ]"));
    EXPECT_EQ(count("select count(*) from producao"), 2);
    // The partial delivery creates a second header: customer, seller and title are copied from the
    // quote, while the total is only the moved item's 50.
    const LinhaSql nova = linha("select * from producao where numero='" + r.numero + "'");
    EXPECT_EQ(nova.value("recno"), r.recno);
    EXPECT_DOUBLE_EQ(nova.value("total").toDouble(), 50);
    EXPECT_EQ(nova.value("cliente"), "JOSE");
    EXPECT_EQ(nova.value("vendedor"), "BETO");
    EXPECT_EQ(nova.value("titulo"), "PORTAO");
    EXPECT_EQ(nova.value("orcamentoorigem"), "OR-00000001/a0");
    EXPECT_EQ(nova.value("tipo"), "Z");

    EXPECT_EQ(value("select numero from produtos where recno=" + a), "OR-00000001/a0");
    const LinhaSql movido = linha("select * from produtos where recno=" + b);
    EXPECT_EQ(movido.value("numero"), r.numero);
    // The flag is cleared on the moved item, so it does not count as selected again in its new
    // order.
    EXPECT_TRUE(movido.value("marca").isEmpty());
    EXPECT_EQ(movido.value("tipo"), "Z");
    EXPECT_EQ(count("select count(*) from matprima where numero='" + r.numero + "'"), 2);
    EXPECT_EQ(value("select numero from processo"), r.numero);
    EXPECT_EQ(value("select numero from grademovimento"), r.numero);
    EXPECT_DOUBLE_EQ(saldo("M1", "LOJA"), 98);          // only the flagged item's material
    EXPECT_DOUBLE_EQ(saldo("M1", "FILIAL"), 100);       // the quote keeps the other one
    EXPECT_EQ(count("select count(*) from recpag"), 0); // no automatic receivable: option off
    // The quote stays with its other item, and the activity that names it keeps naming it.
    EXPECT_EQ(value("select objeto from atendcli where numero='AT-1'"), "OR-00000001/a0");
    // Its total is what is left in it: the rest, delivered later, is booked at that value.
    EXPECT_DOUBLE_EQ(value("select total from producao where numero='OR-00000001/a0'").toDouble(), 100);
    mensagens->answer("SIM");
    OpcoesProducao opcoes;
    opcoes.pagamentoAutomatico = true;
    // Only the unflagged item is left, so this second call converts the rest of the quote. The
    // receivable must be 100; keeping the original 150 would charge the first item's 50 twice.
    const ResultadoEntrega resto = entregar(opcoes);
    ASSERT_TRUE(resto.entregue);
    EXPECT_DOUBLE_EQ(
        value("select valorprevisto from recpag where documento='" + resto.numero + "-F0'").toDouble(), 100);
}

// Two workstations deliver the same flagged item at once: the other one holds the quote and has
// moved the item and its raw materials to its order (writing them off) in its unit of work, still
// open, when this one's user says yes. This one waits, finds the flags changed and delivers nothing:
// the materials are not written off twice nor pulled away from the other order.
TEST_F(EntregaTest, ParcialJaEntregueEmOutraEstacaoNaoBaixaDeNovo)
{
    db->exec("update produtos set marca='*' where recno=" + b);
    mensagens->answer("SIM");
    ResultadoEntrega r;
    {
        // The first statement locks the quote's row and the block stays open, so the delivery
        // below meets a quote held by someone else. The remaining statements do what a finished
        // partial delivery would: move the item, move its materials and take 2 from stock.
        UnidadePendente outra(
            *db, {"select recno from producao where numero='OR-00000001/a0' for update",
                  "update produtos set numero='OP-00000009/b1',marca='',tipo='Z' where recno=" + b,
                  "update matprima set numero='OP-00000009/b1',tipo='Z' where id_produto=" + b,
                  "update estoque set saldo=saldo-2 where codigo='M1' and empresa='LOJA'"});
        EXPECT_THROW(r = entregar(), SilentAbort);
        // The other unit is finished explicitly within the scope, so its own outcome is checked as
        // well as the refusal.
        EXPECT_EQ(outra.terminar(), "");
    }
    EXPECT_TRUE(mensagens->saw("foram alterados em outra estação, nada foi entregue"));
    // One write-off leaves 100 - 2 = 98; a second one would show 96.
    EXPECT_DOUBLE_EQ(saldo("M1", "LOJA"), 98);
    EXPECT_EQ(count("select count(*) from matprima where numero='OP-00000009/b1'"), 2);
    // The other unit inserts no order header, so a count of 1 proves that this delivery did not
    // create one either.
    EXPECT_EQ(count("select count(*) from producao"), 1);
}

TEST_F(EntregaTest, DeclinedOrFailedDeliveryChangesNothingAndDrawsNoNumber)
{
    mensagens->answer("NAO");
    EXPECT_FALSE(entregar().entregue);
    EXPECT_EQ(value("select numero from producao"), "OR-00000001/a0");

    mensagens->answer("SIM");
    // Makes the activity update fail inside the delivery. The order number, the items and the
    // stock must all come back as they were, which holds only if they share one unit of work with
    // that statement.
    FaultInjection::add(
        {"update atendcli", "Table 'atendcli' is marked as crashed and should be repaired", 1194});
    EXPECT_THROW(entregar(), SqlError);
    // The injected fault is shared state reached through static calls; left in place, it would
    // also break the successful delivery further down.
    FaultInjection::clear();
    EXPECT_EQ(value("select numero from producao"), "OR-00000001/a0");
    EXPECT_EQ(count("select count(*) from produtos where numero='OR-00000001/a0'"), 2);
    EXPECT_DOUBLE_EQ(saldo("M1", "FILIAL"), 100);
    EXPECT_EQ(value("select objeto from atendcli where numero='AT-1'"), "OR-00000001/a0");

    // The next delivery still gets the first number.
    mensagens->answer("SIM");
    EXPECT_TRUE(entregar().numero.startsWith("OP-00000001/"));

    TProducaoDb historico(QvDbGlobal().Rede, true);
    // The order, options and configuration are all empty, yet the message is the one about the
    // archive: that check comes before any use of them.
    EXPECT_THROW(EntregarOrcamento(historico, {}, hoje, {}, {}), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA, esta operação não é possível no Histórico !!!");
}

TEST_F(EntregaTest, DeliveryDateFromTodayOn)
{
    // Today is the lowest date accepted, yesterday is refused, and text that is no calendar date
    // is refused too.
    EXPECT_EQ(DataEntregaValida(hoje.toString("dd/MM/yyyy")), hoje);
    EXPECT_THROW(DataEntregaValida(hoje.addDays(-1).toString("dd/MM/yyyy")), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA, o prazo de entrega não pode ser menor que a data de hoje !!!");
    EXPECT_THROW(DataEntregaValida("32/13/2026"), SilentAbort);
}

TEST_F(ProducaoTest, OrderEntriesArePrefixMatchesFallingBackToTheArchive)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("12");
    // Only two rows are receivables of order 12: types 2 and 4 of LOJA whose document starts with
    // 12, which lets 123 in. Type 1 goes to the expenses, the FILIAL row is another company's, and
    // 1% does not start with 12.
    db->exec("insert into recpag (Empresa,Documento,Tipo) values ('LOJA','12-F1','2'),('LOJA','123','4'),"
             "('LOJA','12','1'),('FILIAL','12','2'),('LOJA','1%','2')");
    FinanceiroOrdem f = FiltrarRecPag(repo, repo.Ordem("LOJA", "12"));
    ASSERT_EQ(f.receitas.size(), 2u);
    EXPECT_EQ(f.receitas[0].value("documento"), "12-F1");
    EXPECT_EQ(f.receitas[1].value("documento"), "123");
    ASSERT_EQ(f.despesas.size(), 1u);

    // A number holding a wildcard matches only itself as a prefix.
    ordem("1%");
    // Used as a raw pattern, the percent sign would also match 12-F1 and 123 and give three rows;
    // escaped, it finds just the one.
    EXPECT_EQ(FiltrarRecPag(repo, repo.Ordem("LOJA", "1%")).receitas.size(), 1u);

    ordem("77");
    // Order 77 has no current entries, so the search falls back to the archived ones.
    db->exec("insert into hstconta (Empresa,Documento,Tipo) values ('LOJA','77-F1','2')");
    f = FiltrarRecPag(repo, repo.Ordem("LOJA", "77"));
    EXPECT_EQ(f.receitas.size(), 1u);
    EXPECT_TRUE(f.despesas.empty());
    // A row without an order number must return nothing, since an empty prefix would match every
    // document of the company.
    EXPECT_TRUE(FiltrarRecPag(repo, {{"empresa", "LOJA"}}).receitas.empty());
}

TEST_F(ProducaoTest, ReceivableColoursAndReceitaRefusals)
{
    auto cor = [&](int dias, const QString& pagamento = {}) {
        return CorDaReceita(
            {{"datavencimento", hoje.addDays(dias).toString("yyyy-MM-dd")}, {"datapagamento", pagamento}},
            hoje);
    };
    EXPECT_EQ(cor(0), QColor(Qt::black));
    EXPECT_EQ(cor(-1), QColor(Qt::red));
    EXPECT_EQ(cor(1), QColor(0, 128, 0));
    // A payment date takes precedence over the due date: a paid entry is blue even if it fell due
    // yesterday.
    EXPECT_EQ(cor(-1, "2026-12-01"), QColor(Qt::blue));

    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-8");
    EXPECT_THROW(VerificarReceita(repo, repo.Ordem("LOJA", "OP-8")), SilentAbort);
    EXPECT_EQ(mensagens->last().text, "ANA O Total a Pagar está Zerado!!!  Verifique Por Favor.");
    db->exec("update producao set total=10");
    // Payables never block it.
    db->exec("insert into recpag (Empresa,Documento,Tipo) values ('LOJA','OP-8','1')");
    // The order is read again before each check, because the rules look at the row passed in and
    // the total has just changed from 0 to 10.
    EXPECT_NO_THROW(VerificarReceita(repo, repo.Ordem("LOJA", "OP-8")));
    db->exec("insert into venda (Empresa,Numero,Placa) values ('LOJA','VN-3','OP-8')");
    EXPECT_THROW(VerificarReceita(repo, repo.Ordem("LOJA", "OP-8")), SilentAbort);
    EXPECT_TRUE(mensagens->last().text.contains("já foi convertida na Venda [VN-3]"));
    db->exec("insert into recpag (Empresa,Documento,Tipo) values ('LOJA','OP-8-F1','2')");
    // The sale still exists at this point, so getting the payments message shows that existing
    // receivables are tested before the sale.
    EXPECT_THROW(VerificarReceita(repo, repo.Ordem("LOJA", "OP-8")), SilentAbort);
    EXPECT_TRUE(mensagens->last().text.contains("já existem pagamentos associados a esta Nota"));
}

TEST_F(ProducaoTest, ExpenseIsAPayableUnderTheOrderNumber)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-9");
    const LinhaSql o = repo.Ordem("LOJA", "OP-9");
    // Each case spoils a single field, so the message and the field name can come only from that
    // one. A lone space counts as a blank description.
    struct
    {
        DespesaOrdem d;
        const char* campo;
        const char* recusa;
    } casos[] = {
        {{"", 10, "FRETE"}, "fornecedor", "ANA, o Fornecedor não pode ficar em Branco !!!"},
        {{"ACME", 0, "FRETE"}, "valor", "ANA, o Valor está Incorreto !!!"},
        {{"ACME", 10, " "}, "historico", "ANA, o Histórico não pode ficar em Branco !!!"},
    };
    for (const auto& c : casos) {
        QString campo;
        // The field name must be written before the exception leaves the function, as the caller
        // reads it after the abort to know which input was wrong.
        EXPECT_THROW(LancarDespesa(repo, o, c.d, &campo), SilentAbort);
        EXPECT_EQ(campo, c.campo);
        EXPECT_EQ(mensagens->last().text, c.recusa);
    }
    EXPECT_EQ(count("select count(*) from recpag"), 0);
    LancarDespesa(repo, o, {"ACME", 12.5, "FRETE"});
    const LinhaSql p = linha("select * from recpag");
    EXPECT_EQ(p.value("documento"), "OP-9");
    EXPECT_EQ(p.value("tipo"), "1");
    EXPECT_EQ(p.value("cliente"), "ACME");
    EXPECT_DOUBLE_EQ(p.value("valorprevisto").toDouble(), 12.5);
    EXPECT_EQ(p.value("datavencimento"), hoje.toString("yyyy-MM-dd"));
    // Type Y is that of cancelled orders, and they accept no new expense.
    EXPECT_THROW(VerificarDespesa({{"tipo", "Y"}}), SilentAbort);
}

TEST_F(EntregaTest, APartialDeliveryMovesEveryRawMaterialWhateverCompaniesTheUserSees)
{
    db->exec("update produtos set marca='*' where recno=" + a);
    mensagens->answer("SIM");
    TProducaoDb repo(QvDbGlobal().Rede);
    // The user sees only LOJA, while item a takes its material from FILIAL. The restriction must
    // not reach the delivery's own queries: the row would stay under the quote's number and the 4
    // units would never leave FILIAL's stock.
    repo.restringirEmpresas({"LOJA"});
    const ResultadoEntrega r = EntregarOrcamento(repo, repo.OrdemPorRecno(recno), hoje, {}, {});
    ASSERT_TRUE(r.entregue);
    EXPECT_DOUBLE_EQ(saldo("M1", "FILIAL"), 96);
    EXPECT_EQ(value("select numero from matprima where empresabaixa='FILIAL'"), r.numero);
}
