/*
 * Exercises deletion and posting of production orders, quotes, items, raw materials and processes
 * against a database, checking stock balances, order totals and receivables. Each test seeds rows
 * with the fixture's ordem, item and materia, which answer record numbers, runs the code through a
 * TProducaoDb on the shared connection, and reads the tables back with count, value and saldo.
 * Posting tests must take the GuardarOrdem snapshot before changing the header, because
 * AposGravarOrdem reacts to the difference, and must queue the user's reply before the call that
 * asks for it.
 */
#include "production/lancamentos_producao.h"

#include "platform/sql/fault_injection.h"
#include "platform/ui/silent_abort.h"
#include "production/producao_fixture.h"

TEST_F(ProducaoTest, DeletingAnOrderGivesRawMaterialsBackAndTakesConcludedItemsOut)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-00000001/a0");
    // The last two arguments are spliced into the column and value lists, so each starts with a
    // comma. DataConclusao makes this item concluded, so its 2 pieces count as stocked and leave
    // again: 10 - 2 = 8.
    const QString concluido =
        item("OP-00000001/a0", "01", "P1", 2, 0, ",DataConclusao", ",'2026-12-01 10:00:00'");
    const QString aberto = item("OP-00000001/a0", "02", "P2", 3);
    // M1 starts at 100 in both companies, so the distinct quantities 4 and 1 show which balance
    // each return reached.
    materia("OP-00000001/a0", concluido, "M1", 4, "FILIAL");
    materia("OP-00000001/a0", aberto, "M1", 1, "");
    materia("OP-00000001/a0", aberto, "S1", 1, "LOJA");
    // Without these rows grademovimento and processo would be empty from the start, and the zero
    // counts below would prove nothing.
    db->exec("insert into grademovimento (Empresa,Numero,Codigo,id_vendadet) values "
             "('LOJA','OP-00000001/a0','P1','" +
             concluido + "')");
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto) values ('LOJA','OP-00000001/a0','P1'," +
             concluido + ")");
    // The first two entries go with the order although their Tipo differs; the SIM entry and the
    // one filed under "-F1" stay.
    db->exec("insert into recpag (Empresa,Documento,Tipo,Conciliado) values "
             "('LOJA','OP-00000001/a0','1','NÃO'),('LOJA','OP-00000001/a0','2',null),"
             "('LOJA','OP-00000001/a0','2','SIM'),('LOJA','OP-00000001/a0-F1','2','NÃO')");

    ExcluirOrdem(repo, "LOJA", "OP-00000001/a0");

    EXPECT_DOUBLE_EQ(saldo("M1", "FILIAL"), 104);
    EXPECT_DOUBLE_EQ(saldo("M1", "LOJA"), 101); // blank production company: the order's
    EXPECT_DOUBLE_EQ(saldo("S1"), 0);           // a service never moves
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);           // concluded: taken out
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);          // open: untouched
    for (const char* t : {"producao", "produtos", "matprima", "processo", "grademovimento"})
        EXPECT_EQ(count(QString("select count(*) from ") + t), 0) << t;
    // Reconciled entries stay, and so do entries under another document; an entry whose mark was
    // never written is not reconciled and goes with the order.
    EXPECT_EQ(count("select count(*) from recpag"), 2);
    EXPECT_EQ(count("select count(*) from recpag where conciliado='SIM'"), 1);
}

// The receivable booked when the quote was delivered ("-F0") goes with its order while nothing was
// received on it and it is not reconciled; received or reconciled money stays, and so does another
// order's receivable.
TEST_F(ProducaoTest, DeletingAnOrderTakesItsUnpaidAutomaticReceivable)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-00000002/a0");
    // All these rows sit in recpag together and a single deletion must sort them, so nome is also
    // written to Historico to find each one afterwards. A ValorReal of 0 counts as nothing
    // received, while a payment date alone is enough to keep the row.
    const struct
    {
        const char* nome;
        const char* documento;
        // This field and the next two are SQL literals pasted in without added quotes: null
        // becomes a real NULL, and text or dates bring their own quotes.
        const char* conciliado;
        const char* valorReal;
        const char* pagamento;
        // Whether the row must still exist after the deletion.
        bool fica;
    } casos[] = {
        {"unpaid", "OP-00000002/a0-F0", "'NÃO'", "null", "null", false},
        {"mark never written", "OP-00000002/a0-F0", "null", "0", "null", false},
        {"reconciled", "OP-00000002/a0-F0", "'SIM'", "null", "null", true},
        {"received", "OP-00000002/a0-F0", "'NÃO'", "150", "'2026-12-20'", true},
        {"payment date only", "OP-00000002/a0-F0", "'NÃO'", "null", "'2026-12-20'", true},
        {"another order", "OP-00000003/a0-F0", "'NÃO'", "null", "null", true},
        {"another company", "OP-00000002/a0-F0", "'NÃO'", "null", "null", true},
    };
    // The FILIAL row carries the deleted order's own document number, so it survives only if the
    // company is part of the match.
    for (const auto& c : casos)
        db->exec(QString("insert into recpag (Empresa,Documento,Tipo,Conciliado,ValorReal,DataPagamento,"
                         "Historico) values ('%1','%2','2',%3,%4,%5,'%6')")
                     .arg(QString(c.nome) == "another company" ? "FILIAL" : "LOJA", c.documento, c.conciliado,
                          c.valorReal, c.pagamento, c.nome));

    ExcluirOrdem(repo, "LOJA", "OP-00000002/a0");

    EXPECT_EQ(count("select count(*) from producao"), 0);
    for (const auto& c : casos)
        EXPECT_EQ(count(QString("select count(*) from recpag where Historico='%1'").arg(c.nome)),
                  c.fica ? 1 : 0)
            << c.nome;
}

TEST_F(ProducaoTest, DeletingAQuoteMovesNoBalanceAndAFailureLeavesItWhole)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OR-00000001/a0", "3");
    // Concluded and with raw material, this item would leave P1 at 8 and M1 at 104 if it belonged
    // to an order. Under a quote both balances must stay put.
    const QString i = item("OR-00000001/a0", "01", "P1", 2, 0, ",DataConclusao", ",'2026-12-01 10:00:00'");
    materia("OR-00000001/a0", i, "M1", 4);

    // The error is raised at one of the deletion's own statements, so the counts that follow show
    // that no table lost its row along the way.
    FaultInjection::add(
        {"delete from processo", "Table 'processo' is marked as crashed and should be repaired", 1194});
    EXPECT_THROW(ExcluirOrdem(repo, "LOJA", "OR-00000001/a0"), SqlError);
    // The fault has to be gone before the second deletion, which needs the same statement to
    // succeed.
    FaultInjection::clear();
    EXPECT_EQ(count("select count(*) from matprima"), 1);
    EXPECT_EQ(count("select count(*) from produtos"), 1);
    EXPECT_EQ(count("select count(*) from producao"), 1);

    ExcluirOrdem(repo, "LOJA", "OR-00000001/a0");
    EXPECT_EQ(count("select count(*) from produtos"), 0);
    // Read after both attempts, so these balances cover the failed one as well.
    EXPECT_DOUBLE_EQ(saldo("M1"), 100);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
}

TEST_F(ProducaoTest, DeletingAnItemRefusesFirstThenRecomputesTheTotalWithIpi)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OR-5", "3", ",AcrescimoTotal,DescontoTotal", ",10,4");
    // Each item meets its own kind of refusal: a has no dependents, so only the header can stop
    // it, b carries a raw material and c a process. Ipi is a percentage; c leaves it unset, which
    // must add nothing to its 30.
    const QString a = item("OR-5", "01", "P1", 2, 100, ",Ipi,DataConclusao", ",10,'2026-12-01 10:00:00'");
    const QString b = item("OR-5", "02", "P2", 1, 50, ",Ipi", ",0");
    const QString c = item("OR-5", "03", "P2", 1, 30);
    const QString m = materia("OR-5", b, "M1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto) values ('LOJA','OR-5','P2'," + c + ")");

    // One refused deletion: the header handed to ExcluirItem, the item, the ending of the message
    // and the page reported back. The header is built by hand, so a generated sale or a conclusion
    // can be simulated without changing the stored order.
    struct Caso
    {
        const char* nome;
        LinhaSql ordem;
        QString item;
        const char* recusa;
        const char* pagina;
    } casos[] = {
        {"venda",
         {{"empresa", "LOJA"}, {"numero", "OR-5"}, {"vendagerada", "VN-9"}},
         a,
         "já foi gerado venda  [VN-9]",
         ""},
        {"concluída",
         {{"empresa", "LOJA"}, {"numero", "OR-5"}, {"conclusao", "2026-12-01 10:00:00"}},
         a,
         "em uma Ordem de Produção concluída !!!",
         ""},
        {"matéria prima",
         {{"empresa", "LOJA"}, {"numero", "OR-5"}},
         b,
         "exclua matéria prima primeiro !!!",
         "materia"},
        {"processo",
         {{"empresa", "LOJA"}, {"numero", "OR-5"}},
         c,
         "exclua o processo primeiro !!!",
         "processo"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Fresh for each case, so a page named by an earlier refusal cannot pass for this one.
        QString pagina;
        EXPECT_THROW(ExcluirItem(repo, k.ordem, repo.Item(k.item), &pagina), SilentAbort);
        EXPECT_TRUE(mensagens->last().text.endsWith(k.recusa)) << mensagens->last().text.toStdString();
        // Refusals caused by dependents name the page that holds them; those caused by the header
        // leave it empty.
        EXPECT_EQ(pagina, k.pagina);
    }
    EXPECT_EQ(count("select count(*) from produtos"), 3);

    // A quote's concluded item still leaves the balance: the item rule has no "OP" test.
    ExcluirItem(repo, repo.Ordem("LOJA", "OR-5"), repo.Item(a));
    EXPECT_DOUBLE_EQ(saldo("P1"), 8);
    // 50 + 30 + 10 - 4.
    EXPECT_DOUBLE_EQ(value("select total from producao").toDouble(), 86);
    // Deleting the item also marks the header with the session's user.
    EXPECT_EQ(value("select operadoratualizado from producao"), "ANA");

    ExcluirMateriaPrima(repo, repo.MateriaPrima(m));
    EXPECT_EQ(count("select count(*) from matprima"), 0);
    EXPECT_DOUBLE_EQ(saldo("M1"), 100); // a quote's raw material was never taken out
}

// An item contributes its total plus its Ipi percentage, and rounding waits until everything is
// summed. Rounding each item of OR-T1 first would give 10.55 twice, so 21.10 instead of 21.11.
TEST_F(ProducaoTest, OrderTotalIsSummedExactlyAndRoundedOnceAtTheCent)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    struct Item
    {
        double total, ipi;
    };
    // OR-T2 is 110 + 50 + 10 - 4 = 166. OR-T3 must come to exactly 0, although 0.1 + 0.2 - 0.3 in
    // doubles leaves a tiny remainder. OR-T4 has no items, so the surcharge alone is the total.
    struct Caso
    {
        const char* numero;
        std::vector<Item> itens;
        double acrescimo, desconto, total;
    } casos[] = {
        // 10,5525 twice: 21,105, which the sum in doubles leaves just below the half cent.
        {"OR-T1", {{10.05, 5}, {10.05, 5}}, 0, 0, 21.11},
        {"OR-T2", {{100, 10}, {50, 0}}, 10, 4, 166},
        {"OR-T3", {{0.1, 0}, {0.2, 0}}, 0, 0.3, 0},
        {"OR-T4", {}, 2.5, 0, 2.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        ordem(c.numero, "3", ",AcrescimoTotal,DescontoTotal",
              "," + QString::number(c.acrescimo) + "," + QString::number(c.desconto));
        int n = 0;
        for (const Item& i : c.itens)
            item(c.numero, QString::number(++n), "P1", 1, i.total, ",Ipi", "," + QString::number(i.ipi));
        EXPECT_DOUBLE_EQ(RecalcularTotalOrdem(repo, "LOJA", c.numero), c.total);
        // The total is stored as well as returned. Headers of earlier cases are still in the
        // table, so the query has to name the number.
        EXPECT_DOUBLE_EQ(
            value("select total from producao where numero='" + QString(c.numero) + "'").toDouble(), c.total);
    }
}

// The order belongs to LOJA but its material names FILIAL, so the 3 units return there, 100 + 3 =
// 103, and LOJA keeps its 100.
TEST_F(ProducaoTest, RawMaterialOfAnOrderGoesBackToItsProductionCompany)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-9");
    const QString i = item("OP-9", "01", "P1", 1);
    const QString m = materia("OP-9", i, "M1", 3, "FILIAL");
    ExcluirMateriaPrima(repo, repo.MateriaPrima(m));
    EXPECT_DOUBLE_EQ(saldo("M1", "FILIAL"), 103);
    EXPECT_DOUBLE_EQ(saldo("M1", "LOJA"), 100);
}

TEST_F(ProducaoTest, PostingAnOrderPushesItsDeadlineCustomerAndConclusion)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    const QString recno = ordem("OP-3");
    const QString a = item("OP-3", "01", "P1", 2);
    const QString b = item("OP-3", "02", "S1", 1);
    // Concluded beforehand: it must receive the new deadline, yet keep its own conclusion date and
    // add nothing to P2, which stays at 10 instead of reaching 15.
    const QString feito = item("OP-3", "03", "P2", 5, 0, ",DataConclusao", ",'2026-12-01 09:00:00'");
    materia("OP-3", a, "M1", 1);
    db->exec("insert into processo (Empresa,Numero,Codigo,id_produto) values ('LOJA','OP-3','P1'," + a + ")");
    // The type "2" entry under the "-F1" suffix follows the order's customer; the type "1" entry
    // under the bare number belongs to a supplier and must keep its name.
    db->exec("insert into recpag (Empresa,Documento,Tipo,Cliente) values ('LOJA','OP-3-F1','2','JOSE'),"
             "('LOJA','OP-3','1','FORNECEDOR')");
    // Copy of the header as it was before the edit. AposGravarOrdem receives the current row
    // beside it and works out from the two what changed.
    const OrdemGuardada guardada = GuardarOrdem(repo.OrdemPorRecno(recno));
    EXPECT_FALSE(guardada.concluida);

    // Nothing changed: nothing asked, nothing written.
    ResultadoGravacaoOrdem r = AposGravarOrdem(repo, repo.OrdemPorRecno(recno), guardada);
    EXPECT_FALSE(r.prazoPropagado || r.clientePropagado || r.pendentesConcluidos);
    EXPECT_EQ(mensagens->count(), 0);

    // Deadline, customer and conclusion change in one update, so a single call has to report all
    // three flags.
    db->exec("update producao set PrazoEntrega='2027-02-01',Cliente='MARIA',Conclusao='2026-12-10 17:00:00'");
    // Queued first, because the question is asked inside the call.
    mensagens->answer("SIM");
    r = AposGravarOrdem(repo, repo.OrdemPorRecno(recno), guardada);
    EXPECT_TRUE(r.prazoPropagado && r.clientePropagado && r.pendentesConcluidos);
    EXPECT_EQ(mensagens->last().text, "ANA, deseja que eu conclua todos os processos e produtos pendentes ?");
    // The deadline is written to the items as one second past midnight, and the already concluded
    // item gets it too.
    EXPECT_EQ(count("select count(*) from produtos where dataentrega='2027-02-01 00:00:01'"), 3);
    EXPECT_EQ(value("select cliente from recpag where documento='OP-3-F1'"), "MARIA");
    EXPECT_EQ(value("select cliente from recpag where documento='OP-3'"), "FORNECEDOR");
    EXPECT_EQ(count("select count(*) from matprima where dataconclusao is null"), 0);
    EXPECT_EQ(count("select count(*) from processo where fim is null"), 0);
    // Pending items take the order's conclusion time, not the moment of posting.
    EXPECT_EQ(value("select dataconclusao from produtos where recno=" + a), "2026-12-10 17:00:00");
    EXPECT_EQ(value("select dataconclusao from produtos where recno=" + feito), "2026-12-01 09:00:00");
    EXPECT_DOUBLE_EQ(saldo("P1"), 12); // produced into the item's company
    EXPECT_DOUBLE_EQ(saldo("P2"), 10); // already concluded before
    EXPECT_DOUBLE_EQ(saldo("S1"), 0);  // a service never moves
    EXPECT_FALSE(b.isEmpty());

    // Posting an order that was already concluded asks nothing.
    const int antes = mensagens->count();
    // The snapshot now comes from the concluded row itself, so there is no step from open to
    // concluded to react to.
    AposGravarOrdem(repo, repo.OrdemPorRecno(recno), GuardarOrdem(repo.OrdemPorRecno(recno)));
    EXPECT_EQ(mensagens->count(), antes);
}

// Concluding an order and deleting it leave every balance as it was, also for an item whose
// hidden write-off company (older rows carry one) names another company.
TEST_F(ProducaoTest, DeletingAConcludedOrderUndoesItsConclusionExactly)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    // P1 is given a balance in FILIAL too, so a movement booked through EmpresaBaixa would show up
    // there.
    db->exec("insert into estoque (empresa,codigo,descricao,unidade,ativo,tipoproduto,saldo) values "
             "('FILIAL','P1','PRODUTO P1','UN','S','Produto',10)");
    const QString recno = ordem("OP-7");
    item("OP-7", "01", "P1", 2, 0, ",EmpresaBaixa", ",'FILIAL'");
    item("OP-7", "02", "P2", 3, 0, ",EmpresaBaixa", ",''");
    const OrdemGuardada guardada = GuardarOrdem(repo.OrdemPorRecno(recno));
    db->exec("update producao set Conclusao='2026-12-10 17:00:00'");
    mensagens->answer("SIM");
    EXPECT_TRUE(AposGravarOrdem(repo, repo.OrdemPorRecno(recno), guardada).pendentesConcluidos);
    EXPECT_DOUBLE_EQ(saldo("P1"), 12);
    EXPECT_DOUBLE_EQ(saldo("P2"), 13);

    // If the deletion followed EmpresaBaixa while the conclusion followed the item's company,
    // FILIAL would drop to 8 and the other P1 balance would stay at 12.
    ExcluirOrdem(repo, "LOJA", "OP-7");
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
    EXPECT_DOUBLE_EQ(saldo("P1", "FILIAL"), 10);
    EXPECT_DOUBLE_EQ(saldo("P2"), 10);
}

// The header already holds its conclusion when the question comes; answering no leaves that in
// place, the item open and P1 at 10.
TEST_F(ProducaoTest, ConclusionDeclinedConcludesNothing)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    const QString recno = ordem("OP-4");
    item("OP-4", "01", "P1", 2);
    const OrdemGuardada guardada = GuardarOrdem(repo.OrdemPorRecno(recno));
    db->exec("update producao set Conclusao='2026-12-10 17:00:00'");
    mensagens->answer("NAO");
    EXPECT_FALSE(AposGravarOrdem(repo, repo.OrdemPorRecno(recno), guardada).pendentesConcluidos);
    EXPECT_EQ(count("select count(*) from produtos where dataconclusao is null"), 1);
    EXPECT_DOUBLE_EQ(saldo("P1"), 10);
}

TEST_F(ProducaoTest, RawMaterialAndProcessPostsWriteTheirUserCostAndLog)
{
    TProducaoDb repo(QvDbGlobal().Rede);
    ordem("OP-6");
    const QString i = item("OP-6", "01", "P1", 2);
    // The typed values travel in d and the columns to store in the field list started by
    // NovaMateriaPrima, so code and quantity are given in both.
    MateriaPrimaDigitada d;
    d.empresa = d.empresaBaixa = "LOJA";
    d.codigo = "M1";
    d.descricao = "CHAPA ACO";
    d.qtde = 2;
    d.codigoItem = "P1";
    d.qtdeItem = 2;
    const QString m =
        GravarMateriaPrima(repo, VisaoProducao::Orcamento, {}, d, {},
                           NovaMateriaPrima(repo.Ordem("LOJA", "OP-6"), repo.Item(i))("Codigo", "M1")(
                               "Descricao", "CHAPA ACO")("Qtde", 2.0)("EmpresaBaixa", "LOJA"));
    const LinhaSql linha = repo.MateriaPrima(m);
    EXPECT_EQ(linha.value("operador"), "ANA");
    EXPECT_FALSE(linha.value("datahoraalteracao").isEmpty());

    // A refused post writes nothing.
    d.qtde = 0;
    // The quantity in d is now 0, and the count afterwards is still the 1 row left by the accepted
    // post.
    EXPECT_THROW(
        GravarMateriaPrima(repo, VisaoProducao::Orcamento, {}, d, {}, CamposProducao()("Codigo", "M1")),
        SilentAbort);
    EXPECT_EQ(count("select count(*) from matprima"), 1);

    // Activity 7 costs 12.5 in prodativ, so a quantity of 3 gives 3 * 12.5 = 37.5.
    const QString p = GravarProcesso(repo, {}, "7", 3, NovoProcesso(repo.Item(i)));
    EXPECT_DOUBLE_EQ(value("select custo from processo where recno=" + p).toDouble(), 37.5);
}
