/*
 * Runs the payables and receivables operations on rows of recpag in a real database and checks
 * what they leave there. A test inserts its entries through the fixture's helpers, builds the
 * request as the screen would have shown it, calls the operation on a connection passed to it,
 * then reads the rows back as text. Refusals by rule arrive as typed exceptions and failures of
 * the server as SqlError, and after either one the rows are compared with their state before the
 * call. Competing workstations are played in two ways: by a UnidadePendente opened before the call
 * and ended before the checks, or by two threads with a connection of their own.
 */
#include "financeiro_fixture.h"

#include "finance/baixa_multipla_regras.h"
#include "finance/boletos_contas.h"
#include "finance/clone_contas.h"
#include "finance/comissao_contas.h"
#include "finance/custodia_contas.h"
#include "finance/distribuicao_contas.h"
#include "finance/nfse_contas.h"

#include "core/text/conversoes.h"
#include "support/unidade_pendente.h"

#include <functional>
#include <memory>
#include <set>
#include <thread>

// The operations of the payables screen on the entries, against the test server: what each
// writes, that a refusal of the server mid-way leaves nothing written, and that two workstations
// at once never settle or number one entry twice.
class OperacoesContasTest : public FinanceiroTest
{
protected:
    // Inserts one entry and returns its recno as text. The kind is quoted here, but real,
    // pagamento and the extra values are pasted into the statement as they come: a date needs its
    // own quotes and a missing value is the word null. The planned amount is written with two
    // decimals, so a test that needs a fraction of a cent in the table writes its own insert.
    QString inserir(const QString& tipo, double previsto, const QString& real = "null",
                    const QString& pagamento = "null", const QString& extra = {},
                    const QString& extraValores = {})
    {
        // The extra column names and their values both start with a comma and must match in
        // number, as ",clienteconta" does with ",'BANCO'". The fixed values matter to the callers:
        // ACME, DOC-1 and the due date 2024-06-30 come back in expected results further down.
        db->exec("insert into recpag (empresa,cliente,documento,tipo,tipolancamento,valorprevisto,valorreal,"
                 "datapagamento,datavencimento,conciliado" +
                 extra + ") values ('LOJA','ACME','DOC-1'," + ColocarAspas(tipo) + ",'NORMAL'," +
                 QString::number(previsto, 'f', 2) + "," + real + "," + pagamento + ",'2024-06-30','NÃO'" +
                 extraValores + ")");
        // Takes the highest recno as the row just written, which holds as long as nothing else
        // inserts into recpag between the two statements. Call it before a competing thread or
        // unit starts.
        return db->value("select max(recno) from recpag");
    }
    QString campos(const QString& recno, const QString& colunas)
    {
        const auto l = linhas("select " + colunas + " from recpag where recno=" + ColocarAspas(recno));
        return l.empty() ? QString("<none>") : l[0].join('|');
    }
    // A distribution by ANA of the marked entries of kind `tipo`, into instalments of these amounts.
    PedidoDistribuicao distribuicao(const QStringList& marcados, const QString& tipo,
                                    std::initializer_list<double> valores)
    {
        PedidoDistribuicao p;
        p.marcados = marcados;
        p.tipoAtual = tipo;
        p.empresa = "LOJA";
        p.operador = "ANA";
        p.hoje = Hoje;
        // Sets company and amount alone; customer, dates, account and history keep their defaults.
        // A test that checks those fields fills them in on the returned request.
        for (const double v : valores) {
            ParcelaDistribuicao l;
            l.empresa = "LOJA";
            l.valorPrevisto = v;
            p.parcelas.push_back(l);
        }
        return p;
    }
    // The server refuses, from inside the unit of work, any entry written with this history.
    void recusarHistorico(const QString& historico)
    {
        // The drop lets a test call this more than once, since creating a trigger whose name
        // exists would fail.
        db->exec("drop trigger if exists recusa_recpag");
        // SQLSTATE 45000 is the general code for an error raised by a program, and it reaches the
        // caller as SqlError. The trigger acts on inserts and not on updates, so an operation can
        // change existing entries and write its first new rows before it is stopped, which is the
        // point at which a rollback has something to undo.
        db->exec("create trigger recusa_recpag before insert on recpag for each row begin if new.historico=" +
                 ColocarAspas(historico) +
                 " then signal sqlstate '45000' set message_text='recusado'; end if; end");
    }
    // The trigger belongs to the table and would go on refusing rows in later tests, so it is
    // dropped before the base class cleans up. GoogleTest calls TearDown even when SetUp skipped
    // or failed, hence the check on db.
    void TearDown() override
    {
        if (db)
            db->exec("drop trigger if exists recusa_recpag");
        FinanceiroTest::TearDown();
    }
    // The connection handed to the operations under test, while db prepares the rows and reads
    // them back. Tests with two threads leave it aside and open a connection for each thread.
    Connection& rede() { return QvDbGlobal().Rede; }
};

// The marked 30,00 (paid) and 70,00 (unpaid) payables closed into 60,00 and 40,00 instalments,
// then the distribution undone from one of the closed entries.
TEST_F(OperacoesContasTest, Distribuicao_FechaMarcadosEDesfaz)
{
    // One entry already carries a payment and the other does not, though both are of kind 1. The
    // sum takes the paid amount of the first, 30, and the planned amount of the second, 70, hence
    // 100.
    const QString pago = inserir("1", 30, "30", "'2024-06-01'");
    const QString aberto = inserir("1", 70);
    ASSERT_DOUBLE_EQ(ValorADistribuir(rede(), {pago, aberto}), 100);
    // Fractions of a cent are added up exactly before the amount is taken to the cent.
    db->exec(
        "insert into recpag (empresa,cliente,documento,tipo,tipolancamento,valorprevisto,valorreal,"
        "datavencimento,conciliado) values ('LOJA','ACME','FR-1','1','NORMAL',0.125,0,'2024-06-30','NÃO'),"
        "('LOJA','ACME','FR-2','1','NORMAL',9,1.88,'2024-06-30','NÃO')");
    // FR-1 has nothing paid and brings its planned 0,125; FR-2 brings the 1,88 paid and not the
    // planned 9. Together they make 2,005, which goes up to 2,01. Rounding entry by entry would
    // give 0,13 + 1,88, the same here, so the exact sum matters for other mixes of fractions.
    EXPECT_DOUBLE_EQ(ValorADistribuir(rede(), {db->value("select recno from recpag where documento='FR-1'"),
                                               db->value("select recno from recpag where documento='FR-2'")}),
                     2.01);
    db->exec("delete from recpag where documento like 'FR-%'");
    // One cent of difference is enough to refuse. The parts may carry fractions of a cent as long
    // as their sum meets the amount: 60,004 + 39,996 is 100,00.
    EXPECT_FALSE(DistribuicaoFecha(100, 99.99));
    EXPECT_TRUE(DistribuicaoFecha(100, 60.004 + 39.996));

    PedidoDistribuicao p = distribuicao({pago, aberto}, "1", {60, 40});
    p.nf = "123";
    for (ParcelaDistribuicao& l : p.parcelas) {
        l.cliente = "ACME";
        l.dataVencimento = Hoje.addDays(30);
        l.clienteConta = "CAIXA";
        l.numeroDocumento = "CHQ-9";
    }
    const QString n = ExecutarDistribuicao(rede(), p);
    ASSERT_TRUE(n.startsWith("DT-")) << n.toStdString();
    // The closed entries hold the distribution's number followed by {M}, and the one that was paid
    // beforehand has a further $. That last sign is the trace the undo needs to tell a payment to
    // keep from one the distribution itself wrote. The paid entry also moves from kind 1 to 3 and
    // becomes reconciled.
    EXPECT_EQ(campos(pago, "tipolancamento,tipo,conciliado,documentoauxiliar,valorreal"),
              "DISTRIBUIDO|3|SIM|" + n + "{M}$|30.0000");
    // The unpaid entry is settled by the distribution: its planned 70 becomes the paid amount and
    // the request's hoje, 2024-06-12, the payment date.
    EXPECT_EQ(campos(aberto, "tipolancamento,tipo,documentoauxiliar,valorreal,datapagamento"),
              "DISTRIBUIDO|3|" + n + "{M}|70.0000|2024-06-12");
    // The instalments carry the bare number, without {M}, so this condition finds them and leaves
    // out the entries they replace. They stay in kind 1, the kind the distribution was asked for,
    // and have the number as their document too.
    const auto novas =
        linhas("select tipo,documento,valorprevisto,numerodocumento,nf,tipolancamento,anexado from "
               "recpag where documentoauxiliar=" +
               ColocarAspas(n) + " order by valorprevisto");
    ASSERT_EQ(novas.size(), 2u);
    EXPECT_EQ(novas[0].join('|'), "1|" + n + "|40.0000|CHQ-9|123|DISTRIBUIDOR|");
    EXPECT_EQ(novas[1].join('|'), "1|" + n + "|60.0000|CHQ-9|123|DISTRIBUIDOR|");
    // An instalment already holds a distribution number in its auxiliary document, and that is
    // enough to refuse it as the source of a further distribution.
    EXPECT_EQ(RecusaDistribuir(n, "DISTRIBUIDOR", true), "esse documento já foi distribuído !!!");

    // The undo is given the text of the unpaid entry, ending in {M}, and still has to restore the
    // paid one, whose text ends in {M}$. Matching on equality alone would leave that entry closed
    // with its instalments gone.
    EXPECT_EQ(DesfazerDistribuicao(rede(), n + "{M}", "ANA"), 2);
    EXPECT_EQ(count("select count(*) from recpag where documento=" + ColocarAspas(n)), 0);
    // The one that had been paid keeps its payment; the other is open again.
    EXPECT_EQ(campos(pago, "tipolancamento,tipo,conciliado,coalesce(documentoauxiliar,'-'),valorreal"),
              QStringLiteral(u"NORMAL|3|NÃO|-|30.0000"));
    EXPECT_EQ(campos(aberto, "tipo,coalesce(valorreal,'-'),coalesce(datapagamento,'-')"), "1|-|-");
}

// A server refusal on the last instalment leaves the marked entries open and no instalment.
TEST_F(OperacoesContasTest, Distribuicao_TudoOuNada)
{
    const QString a = inserir("2", 50);
    recusarHistorico("FALHA");
    PedidoDistribuicao p = distribuicao({a}, "2", {25, 25});
    // The refusal falls on the second of two instalments, so the unit already has work behind it
    // when the server stops it. A count of one entry afterwards shows that the first instalment
    // went back as well.
    p.parcelas[1].historico = "FALHA";
    EXPECT_THROW(ExecutarDistribuicao(rede(), p), SqlError);
    EXPECT_EQ(campos(a, "tipolancamento,tipo,coalesce(documentoauxiliar,'-')"), "NORMAL|2|-");
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    // Instalments a cent short of, or a cent over, the marked amount are refused the same way.
    for (const double falta : {-0.01, 0.01}) {
        // 25 + 24,99 and 25 + 25,01 miss the marked 50 by a cent. The exception is
        // DistribuicaoRecusada and not SqlError: the rule stops the request itself, with the
        // trigger playing no part because no history here is FALHA.
        EXPECT_THROW(ExecutarDistribuicao(rede(), distribuicao({a}, "2", {25, 25 + falta})),
                     DistribuicaoRecusada);
        EXPECT_EQ(campos(a, "tipolancamento,tipo,coalesce(documentoauxiliar,'-')"), "NORMAL|2|-");
        EXPECT_EQ(count("select count(*) from recpag"), 1);
    }
}

// Another workstation, its unit still open, changes a marked entry while this one distributes
// it: what the other wrote stands, and an entry it already distributed is not distributed again.
TEST_F(OperacoesContasTest, Distribuicao_OutraEstacaoNaMesmaEntrada)
{
    struct Caso
    {
        const char* nome;
        const char* outra; // %1: the marked entry
        // The text expected from the refusal, with {u} standing for the user's name; empty when
        // the distribution must go through.
        const char* recusa;
        const char* entrada; // the marked entry afterwards; %1: this distribution's number
        int parcelas;        // this distribution's instalments
    };
    // clang-format off
    const Caso casos[] = {
        {"JaDistribuida",
         "update recpag set tipolancamento='DISTRIBUIDO',tipo='4',conciliado='SIM',valorreal=50,"
         "datapagamento='2024-06-11',documentoauxiliar='DT-00000099/b1{M}' where recno=%1",
         "esse documento já foi distribuído !!!", "DISTRIBUIDO|4|DT-00000099/b1{M}|50.0000", 0},
        // Paid in full: the amount still closes, and the payment stands.
        {"PagaPorInteiro",
         "update recpag set tipo='4',valorreal=50,datapagamento='2024-06-11' where recno=%1",
         "", "DISTRIBUIDO|4|%1{M}$|50.0000", 1},
        // Paid in part or deleted: the instalments typed for 50,00 no longer replace what the
        // entry brings, and nothing is written.
        {"PagaEmParte",
         "update recpag set tipo='4',valorreal=30,datapagamento='2024-06-11' where recno=%1",
         "{u}, o valor dos lançamentos marcados (30,00) não confere com o valor distribuído (50,00), foi "
         "alterado em outra estação, distribuição não executada !!!",
         "NORMAL|4|%1|30.0000", 0},
        {"Excluida", "delete from recpag where recno=%1",
         "{u}, o valor dos lançamentos marcados (0,00) não confere com o valor distribuído (50,00), foi "
         "alterado em outra estação, distribuição não executada !!!",
         "<none>", 0},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The instalments are counted over the whole table at the end of a case, so entries of the
        // case before must be gone.
        db->exec("delete from recpag");
        const QString a = inserir("2", 50);
        // The request is built before the other workstation acts, so its single instalment of 50
        // answers to what the screen showed. What the entry is worth by the time it is distributed
        // is for the operation to find out.
        const PedidoDistribuicao p = distribuicao({a}, "2", {50});
        // The competing change is already made, in a unit still open, when the distribution
        // starts. The refusal text for PagaEmParte quotes 30,00, so the amount has to be read once
        // that change counts and not from the 50 typed.
        UnidadePendente outra(*db, {QString::fromUtf8(c.outra).arg(a)});
        QString numero, recusa;
        try {
            numero = ExecutarDistribuicao(rede(), p);
        } catch (const DistribuicaoRecusada& r) {
            recusa = r.texto();
        }
        // Ended on both paths, refused or not, and before the entry is read back, so that the
        // comparison sees the outcome of both workstations. It returns the other unit's error,
        // empty when that unit went well; with an error there the case would prove nothing.
        const QString erro = outra.terminar();
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(recusa, QString::fromUtf8(c.recusa).replace("{u}", NomeUsuario));
        // numero is still empty after a refusal, so %1 vanishes from the expected text:
        // PagaEmParte becomes "NORMAL|4||30.0000". When the distribution went through, %1 is its
        // number, as in PagaPorInteiro, where {M}$ again tells of a payment made beforehand.
        EXPECT_EQ(campos(a, "tipolancamento,tipo,coalesce(documentoauxiliar,''),valorreal"),
                  QString::fromUtf8(c.entrada).replace("%1", numero));
        EXPECT_EQ(count("select count(*) from recpag where tipolancamento='DISTRIBUIDOR'"), c.parcelas);
    }
}

// Another workstation apportions the entry while this one does: only the first stands.
TEST_F(OperacoesContasTest, Rateio_OutraEstacaoNaMesmaEntrada)
{
    const QString fonte = inserir("3", 100);
    PedidoRateio p;
    p.recno = fonte;
    p.tipo = "3";
    p.empresa = "LOJA";
    p.operador = "ANA";
    ParcelaDistribuicao l;
    l.empresa = "LOJA";
    l.valorPrevisto = 100;
    p.parcelas = {l};
    // The other workstation writes what a finished apportionment leaves on its source: the kind
    // DISTRIBUIDOR and a number of its own.
    UnidadePendente outra(
        *db, {"update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='RT-00000099/b1' "
              "where recno=" +
              fonte});
    QString recusa;
    try {
        ExecutarRateio(rede(), p);
    } catch (const DistribuicaoRecusada& r) {
        recusa = r.texto();
    }
    const QString erro = outra.terminar();
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    // The single part of 100 equals the source's amount, so the amounts cannot be the reason for
    // refusing. It is the source's tipolancamento, no longer NORMAL when it is read for the
    // apportionment, that stops it.
    EXPECT_EQ(recusa, QStringLiteral(u"Só é possível ratiar lançamentos do tipo Normal !!!"));
    EXPECT_EQ(campos(fonte, "tipolancamento,documentoauxiliar"), "DISTRIBUIDOR|RT-00000099/b1");
    EXPECT_EQ(count("select count(*) from recpag"), 1);
}

// The parts replace the source's amount to the cent, as the source stands under lock: parts that
// miss a cent, or typed for an amount another workstation changed since, write nothing.
TEST_F(OperacoesContasTest, Rateio_PartesFechamAoCentavo)
{
    struct Caso
    {
        const char* nome;
        const char* real;         // the source's paid amount
        const char* outraEstacao; // what another workstation writes meanwhile, on the source
        std::initializer_list<double> partes;
        bool aceito;
    };
    // The source is planned at 1000 in all the cases. With 1000,10 paid, the parts 600 + 400,10
    // close on the paid amount and would not on the planned one. In the last case 600 + 400 did
    // close when typed, but the 950 paid meanwhile is now the amount to meet, so the same parts
    // are refused.
    const Caso casos[] = {
        {"parts to the cent", "null", "", {600, 400}, true},
        {"a paid source takes its paid amount", "1000.10", "", {600, 400.10}, true},
        {"a cent short", "null", "", {600, 399.99}, false},
        {"a cent over", "null", "", {600, 400.01}, false},
        {"the source paid in part meanwhile", "null", "valorreal=950", {600, 400}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        const QString fonte = inserir("2", 1000, c.real);
        PedidoRateio p;
        p.recno = fonte;
        p.documento = "DOC-1";
        p.tipo = "2";
        p.empresa = "LOJA";
        p.operador = "ANA";
        for (const double v : c.partes) {
            ParcelaDistribuicao l;
            l.empresa = "LOJA";
            l.valorPrevisto = v;
            p.parcelas.push_back(l);
        }
        // Held by pointer because a case with an empty outraEstacao has no competing workstation;
        // the pointer then stays null and the end of the unit is skipped.
        std::unique_ptr<UnidadePendente> outra;
        if (*c.outraEstacao)
            outra = std::make_unique<UnidadePendente>(
                *db, QStringList{"update recpag set " + QString(c.outraEstacao) + " where recno=" + fonte});
        QString recusa;
        try {
            ExecutarRateio(rede(), p);
        } catch (const DistribuicaoRecusada& r) {
            recusa = r.texto();
        }
        if (outra) {
            const QString erro = outra->terminar();
            ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        }
        if (c.aceito) {
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
            // The source is kept and marked DISTRIBUIDOR, with the parts added beside it: two
            // parts make three entries.
            EXPECT_EQ(count("select count(*) from recpag"), 1 + int(c.partes.size()));
            EXPECT_EQ(campos(fonte, "tipolancamento"), "DISTRIBUIDOR");
        } else {
            EXPECT_TRUE(recusa.contains(QStringLiteral(u"não confere com o valor ratiado")))
                << recusa.toStdString();
            EXPECT_EQ(count("select count(*) from recpag"), 1);
            EXPECT_EQ(campos(fonte, "tipolancamento"), "NORMAL");
        }
    }
}

// Undoing the apportionment shown when another workstation has undone it and apportioned the
// entry again: refused, the new apportionment stands whole; one undone elsewhere is left alone.
TEST_F(OperacoesContasTest, Rateio_DesfazerOQueOutraEstacaoRefez)
{
    const QString fonte = inserir("3", 1000);
    PedidoRateio p;
    p.recno = fonte;
    p.documento = "DOC-1";
    p.tipo = "3";
    p.empresa = "LOJA";
    p.operador = "ANA";
    for (const double v : {600.0, 400.0}) {
        ParcelaDistribuicao l;
        l.empresa = "LOJA";
        l.valorPrevisto = v;
        p.parcelas.push_back(l);
    }
    // The number returned identifies this one apportionment. The undo takes it together with the
    // source, so it can tell whether the source still belongs to the apportionment the user was
    // looking at.
    const QString mostrado = ExecutarRateio(rede(), p);
    // The other workstation.
    DesfazerRateio(rede(), fonte, mostrado, "RUI");
    const QString novo = ExecutarRateio(rede(), p);
    // The rest of the test depends on this: with the same number given out again, the stale undo
    // below would match the new apportionment and delete its parts.
    ASSERT_NE(novo, mostrado);
    QString recusa;
    try {
        DesfazerRateio(rede(), fonte, mostrado, "ANA");
    } catch (const DistribuicaoRecusada& r) {
        recusa = r.texto();
    }
    // A source holding another number is a conflict and throws, whereas a source with no
    // apportionment left, tried at the end, means that the work is done and is accepted quietly.
    // Keep the two outcomes apart when changing the check.
    EXPECT_TRUE(recusa.contains(QStringLiteral(u"alterado em outra estação"))) << recusa.toStdString();
    EXPECT_EQ(campos(fonte, "tipolancamento,documentoauxiliar"), "DISTRIBUIDOR|" + novo);
    EXPECT_EQ(count("select count(*) from recpag where tipolancamento='DISTRIBUIDO' and documentoauxiliar=" +
                    ColocarAspas(novo)),
              2);
    // Undone elsewhere: nothing more to do.
    DesfazerRateio(rede(), fonte, novo, "RUI");
    EXPECT_NO_THROW(DesfazerRateio(rede(), fonte, novo, "ANA"));
    EXPECT_EQ(campos(fonte, "tipolancamento"), "NORMAL");
    EXPECT_EQ(count("select count(*) from recpag"), 1);
}

// Three clones of one entry under different date rules, while interest, document suffix, numbering
// and history follow the same rule in all the cases. The end of the test checks the helpers for
// document, interest and refusal on their own.
TEST_F(OperacoesContasTest, Clone_DatasJurosEDocumento)
{
    struct Caso
    {
        const char* nome;
        QDate vencimento;
        bool porMes;
        int dias;
        QStringList esperadas;
    };
    // Months are counted from the entry's own date and not from the clone before. From 31/01 the
    // first falls on 29/02, the last day of that month, and the second is back on 31/03; a chain
    // from clone to clone would have stayed on the 29th. With porMes off, dias is added instead:
    // 01/03 plus 30 days is 31/03, then 30/04 and 30/05.
    const Caso casos[] = {
        {"month from 31/01", {2024, 1, 31}, true, 0, {"2024-02-29", "2024-03-31", "2024-04-30"}},
        {"month from 31/12", {2023, 12, 31}, true, 0, {"2024-01-31", "2024-02-29", "2024-03-31"}},
        {"30 days from 01/03", {2024, 3, 1}, false, 30, {"2024-03-31", "2024-04-30", "2024-05-30"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        LancamentoBase l;
        l.empresa = "LOJA";
        l.cliente = "ACME";
        l.documento = "NF-77";
        l.dataVencimento = c.vencimento;
        l.valorPrevisto = 1000;
        l.tipo = "1";
        l.historico = "ALUGUEL";
        l.tipoLancamento = "NORMAL";
        l.numeroDocumento = "CHQ 000100";
        PedidoClone p;
        p.quantidade = 3;
        p.juros = 10;
        p.porMes = c.porMes;
        p.dias = c.dias;
        p.incrementarDocumento = true;
        p.numerar = true;
        p.textoHistorico = "EXTRA";
        p.operador = "ANA";
        ASSERT_EQ(ClonarLancamento(rede(), l, p), 3);
        const auto r =
            linhas("select datavencimento,valorprevisto,documento,numerodocumento,historico,tipo from "
                   "recpag order by recno");
        ASSERT_EQ(r.size(), 3u);
        // Interest is compound: 10 % on 1000 gives 1100, and the next clone takes its 10 % on
        // that, 1210, then 1331.
        const QStringList valores = {"1100.0000", "1210.0000", "1331.0000"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(r[i][0], c.esperadas[i]);
            EXPECT_EQ(r[i][1], valores[i]);
            EXPECT_EQ(r[i][2], "NF-77-C0" + QString::number(i + 1));
            // The number goes on from the digits at the end of "CHQ 000100". The text before them
            // and the leading zeros are not kept, so the first clone has 101.
            EXPECT_EQ(r[i][3], QString::number(101 + i));
            // The clone's place in the series, such as 001/003, goes on a line of its own between
            // the entry's history and the extra text, with CR LF as the line break.
            EXPECT_EQ(QString::fromUtf8(r[i][4].toLatin1()),
                      "ALUGUEL\r\n00" + QString::number(i + 1) + "/003\r\nEXTRA");
        }
    }
    // Without interest a clone takes the entry's amount to the cent, halves up.
    db->exec("delete from recpag");
    LancamentoBase fracao;
    fracao.empresa = "LOJA";
    fracao.cliente = "ACME";
    fracao.documento = "NF-78";
    fracao.dataVencimento = {2024, 3, 1};
    fracao.valorPrevisto = 49.995;
    fracao.tipo = "1";
    fracao.tipoLancamento = "NORMAL";
    PedidoClone semJuros;
    semJuros.quantidade = 1;
    semJuros.porMes = true;
    semJuros.operador = "ANA";
    ASSERT_EQ(ClonarLancamento(rede(), fracao, semJuros), 1);
    EXPECT_EQ(value("select concat(valorprevisto,'|',valororiginal) from recpag"), "50.0000|50.0000");
    // The result is held to 20 characters. The 17 given and the 4 of "-C03" make 21, so the last
    // digit is cut.
    EXPECT_EQ(DocumentoClone("ABCDEFGHIJKLMNOPQ", 3), "ABCDEFGHIJKLMNOPQ-C0");
    EXPECT_EQ(ComJuros(1000, 10), 1100);
    EXPECT_EQ(ComJuros(1100, 10), 1210);
    // Truncated at the cent exactly: 0,03 × 1,33333333 is 0,0399…, never 0,04.
    EXPECT_DOUBLE_EQ(ComJuros(0.03, 33.333333), 0.03);
    // With interest the half cent is dropped, so 10,605 gives 10,60, whereas the clone without
    // interest above took 49,995 up to 50,00. The two paths round differently, and sharing one
    // rounding between them would change amounts.
    EXPECT_DOUBLE_EQ(ComJuros(10.10, 5), 10.60); // 10,605
    LancamentoBase clone;
    clone.documento = "X-C01";
    clone.tipoLancamento = "NORMAL";
    // The ending "-C01" of the document is what makes an entry a clone here; the launch kind is
    // NORMAL. The DISTRIBUIDOR entry below is refused with the last argument false and accepted
    // with it true.
    EXPECT_TRUE(RecusaClone(clone, false, true).contains("clone de um clone"));
    clone.documento = "X";
    clone.tipoLancamento = "DISTRIBUIDOR";
    EXPECT_TRUE(RecusaClone(clone, false, false).contains("DISTRIBUIDOR"));
    EXPECT_TRUE(RecusaClone(clone, false, true).isEmpty());
}

// The difference of a payable of 100,00 paid with 110,00 sent to "Pago", and of a receivable of
// 100,00 received with 90,00 sent to "A Receber".
TEST_F(OperacoesContasTest, Diferenca_FechadaEAberta)
{
    const QString pagar = inserir("1", 100, "110", "'2024-06-10'");
    LancamentoBase l;
    l.recno = pagar;
    l.empresa = "LOJA";
    l.cliente = "ACME";
    l.documento = "DOC-1";
    l.dataVencimento = {2024, 6, 30};
    l.dataPagamento = {2024, 6, 10};
    l.valorPrevisto = 100;
    l.valorReal = 110;
    l.tipo = "1";
    l.custoSecundario = "ALUGUEL";
    l.custoPrincipal = "LOJA";
    PedidoDiferenca p;
    p.destino = DestinoDiferenca::Pago;
    p.principal = "ADM";
    p.secundario = "JUROS";
    p.conta = "CAIXA";
    p.tipoTela = "1";
    p.operador = "ANA";
    EXPECT_DOUBLE_EQ(LancarDiferenca(rede(), l, p), 10);
    // The payable itself becomes DISTRIBUIDOR and moves to the settled kind 3, so its 110 now
    // lives in the two parts below. The D in numeroprotocolo is left on the source by this
    // destination and by the open one further down.
    EXPECT_EQ(campos(pagar, "tipolancamento,tipo,numeroprotocolo"), "DISTRIBUIDOR|3|D");
    const auto partes =
        linhas("select tipo,valorprevisto,valorreal,custoprincipal,tipolancamento,documento from "
               "recpag where documento='DOC-1-D' order by valorprevisto desc");
    ASSERT_EQ(partes.size(), 2u);
    // The first part is the amount that was planned and keeps the entry's own cost centre, LOJA;
    // the second is the excess of 10 and goes to the one chosen in the request, ADM.
    EXPECT_EQ(partes[0].join('|'), "3|100.0000|100.0000|LOJA|DISTRIBUIDO|DOC-1-D");
    EXPECT_EQ(partes[1].join('|'), "3|10.0000|10.0000|ADM|DISTRIBUIDO|DOC-1-D");
    // A planned amount with a fraction of a cent: the two parts still add up to what was paid.
    db->exec("delete from recpag");
    l.recno = inserir("1", 49.995, "60", "'2024-06-10'");
    l.valorPrevisto = 49.995;
    l.valorReal = 60;
    // The planned 49,995 is taken to 50,00 first and the difference is what remains of 60, that is
    // 10,00. Rounding the raw difference of 10,005 on its own would give 10,01, and the parts
    // would add up to 60,01.
    EXPECT_DOUBLE_EQ(LancarDiferenca(rede(), l, p), 10);
    EXPECT_EQ(value("select concat(group_concat(valorprevisto order by valorprevisto),'|',sum(valorreal)) "
                    "from recpag where documento='DOC-1-D'"),
              "10.0000,50.0000|60.0000");
    // The same l goes on to serve the receivable below, which is planned at 100 again.
    l.valorPrevisto = 100;

    db->exec("delete from recpag");
    const QString receber = inserir("2", 100, "90", "'2024-06-10'");
    l.recno = receber;
    l.valorReal = 90;
    l.tipo = "2";
    p.destino = DestinoDiferenca::AReceber;
    // The cost centres of the previous request are cleared on purpose: for an amount still to be
    // received, the request with a due date raises no warning without them.
    p.principal.clear();
    p.secundario.clear();
    p.vencimento = {2024, 7, 15};
    p.tipoTela = "2";
    EXPECT_TRUE(AvisoDiferenca(p).isEmpty());
    LancarDiferenca(rede(), l, p);
    // With the difference left open the receivable is not split: it stays NORMAL and one new entry
    // of 10 is added, of kind 2, due on the chosen date and without a payment date.
    EXPECT_EQ(campos(receber, "tipolancamento,numeroprotocolo"), "NORMAL|D");
    const auto aberta =
        linhas("select tipo,valorprevisto,datavencimento,coalesce(datapagamento,'-'),historico from "
               "recpag where documento='DOC-1-D'");
    ASSERT_EQ(aberta.size(), 1u);
    // The history column comes back with one character for each stored byte. toLatin1 regains
    // those bytes and fromUtf8 reads them as the accented text; compared directly, the accents
    // would not match.
    EXPECT_EQ(QString::fromUtf8(aberta[0].join('|').toLatin1()),
              QStringLiteral(u"2|10.0000|2024-07-15|-|Lançamento Automático de Diferença"));
}

TEST_F(OperacoesContasTest, Translacao_TiposPelosPagamentos)
{
    struct Caso
    {
        const char* tipo;
        const char* real;
        const char* pagamento;
        const char* esperado;
    };
    // A paid value moves an open kind to its settled one, 1 to 3, 2 to 4 and 5 to 6, and a zero or
    // null value moves it back. Kind 8 becomes 4 once something was received, even without a date,
    // and 7 stays 7 with 10 paid. K with a payment still ends at 1 and Z without one at 3, so
    // these two do not follow the paid value.
    const Caso casos[] = {
        {"1", "10", "'2024-06-01'", "3"},
        {"A", "7", "'2024-06-01'", "3"},
        {"3", "0", "null", "1"},
        {"C", "null", "null", "1"},
        {"K", "10", "'2024-06-01'", "1"},
        {"2", "5", "'2024-06-01'", "4"},
        {"B", "7", "'2024-06-01'", "4"},
        {"4", "0", "null", "2"},
        {"D", "null", "null", "2"},
        {"Z", "0", "null", "3"},
        {"5", "1", "'2024-06-01'", "6"},
        {"X", "7", "'2024-06-01'", "6"},
        {"6", "null", "null", "5"},
        {"Y", "0", "null", "5"},
        {"8", "3", "null", "4"},
        {"8", "0", "null", "8"},
        {"2", "0", "null", "2"},
        {"7", "10", "null", "7"},
        // A payment date with nothing paid settles, then reopens: it ends open.
        {"A", "0", "'2024-06-01'", "1"},
    };
    std::vector<QString> recnos;
    // The entries are all written before one call, since Translacao is given no entry to work on
    // and goes over the table. recnos keeps the order of casos, which ties a result to its case by
    // index.
    for (const Caso& c : casos)
        recnos.push_back(inserir(c.tipo, 10, c.real, c.pagamento));
    // Marks the entries so that the count at the end can show that the call, made with true,
    // leaves none with this value.
    db->exec("update recpag set anexado='Z'");
    Translacao(rede(), true);
    for (size_t i = 0; i < recnos.size(); ++i)
        EXPECT_EQ(campos(recnos[i], "tipo"), casos[i].esperado)
            << casos[i].tipo << " real " << casos[i].real << " paid " << casos[i].pagamento;
    EXPECT_EQ(count("select count(*) from recpag where anexado='Z'"), 0);
}

TEST_F(OperacoesContasTest, Custodia_DescontoEBaixa)
{
    const QString cheque = inserir("2", 1000);
    const QString antes = inserir("2", 100);
    const auto linha = [](const QString& recno, const QDate& vencimento, double valor) {
        LinhaCustodia l;
        l.recno = recno;
        // The kind and paid value the screen showed, against which ExecutarCustodia checks the
        // entry before writing. The rows were inserted with a null paid value, so null has to
        // count as 0 in that check.
        l.mostrado = {"2", 0};
        l.dataVencimento = vencimento;
        l.valorPrevisto = valor;
        return l;
    };
    // The last one's entry is gone: skipped.
    std::vector<LinhaCustodia> linhas_{linha(cheque, {2024, 3, 31}, 1000), linha(antes, {2024, 2, 20}, 100),
                                       linha("999999", {2024, 3, 1}, 0)};
    // The monthly rate of 3 % is spread over 30 days, 0,1 % a day. From 01/03 to 31/03 are 30
    // days, so 1000 loses 30 and gives 970. From 20/02 to 01/03 are ten days in a leap year, so
    // 100 gains 1. The net 1071 against the gross 1100 leaves the loss of 29.
    const TotaisCustodia t = SimularCustodia(linhas_, {2024, 3, 1}, 3);
    EXPECT_DOUBLE_EQ(linhas_[0].valorCustodia, 970);
    // Due before the custody date: ten days at 0,1 % a day more.
    EXPECT_DOUBLE_EQ(linhas_[1].valorCustodia, 101);
    EXPECT_DOUBLE_EQ(t.bruto, 1100);
    EXPECT_DOUBLE_EQ(t.liquido, 1071);
    EXPECT_DOUBLE_EQ(t.perda, 29);
    // A rate that gives fractions of a cent is kept to cents.
    std::vector<LinhaCustodia> fracao{linha({}, {2024, 3, 8}, 333.33)};
    SimularCustodia(fracao, {2024, 3, 1}, 2.5);
    // Seven days at 2,5 % a month are 0,58333 %, or 1,944 on 333,33. The remaining 331,3856 is
    // rounded to 331,39.
    EXPECT_DOUBLE_EQ(fracao[0].valorCustodia, 331.39);

    // The simulation has to come first: it leaves the custody value and date in the rows, and
    // these become the paid value 970 and the payment date 2024-03-01 read back below. The result
    // counts the entries settled, so the missing one is neither counted nor a reason to refuse.
    EXPECT_EQ(ExecutarCustodia(rede(), linhas_, "CAIXA", "DINHEIRO", "ANA"), 2);
    EXPECT_EQ(campos(cheque, "tipo,datapagamento,valorreal,clienteconta,formapagamento"),
              "4|2024-03-01|970.0000|CAIXA|DINHEIRO");
    EXPECT_TRUE(RecusaCustodia("NORMAL", "SIM").contains("Conciliados"));
    EXPECT_TRUE(RecusaCustodia("DISTRIBUIDO", "NÃO").contains("Distribuído"));
}

TEST_F(OperacoesContasTest, PerdidoENaoPagar_IdaEVolta)
{
    const QString pago = inserir("2", 50, "20", "'2024-06-01'");
    // Sending an entry to lost funds discards what was received: the 20 becomes zero and the
    // payment date null.
    EnviarPerdido(rede(), pago, {"2", 20});
    EXPECT_EQ(campos(pago, "tipo,valorreal,coalesce(datapagamento,'-')"), "8|0.0000|-");
    // The kind returned depends on the paid value: 2 when nothing is there, as after the sending
    // above, and 4 when there is, as with the 5 set next.
    EXPECT_EQ(AtivarPerdido(rede(), pago, {"8", 0}), "2");
    db->exec("update recpag set tipo='8',valorreal=5 where recno=" + pago);
    EXPECT_EQ(AtivarPerdido(rede(), pago, {"8", 5}), "4");

    const QString divida = inserir("1", 1234.5);
    NaoPagar(rede(), divida, {"1", 0});
    EXPECT_EQ(campos(divida, "tipo"), "7");
    EXPECT_TRUE(value("select detalhe from " + NomeTabelaLog + " where operacao='Contas não pagar'")
                    .endsWith(" Valor=1.234,50"));
    AtivarNaoPagar(rede(), divida, {"7", 0});
    EXPECT_EQ(campos(divida, "tipo"), "1");
    // One row for the sending, two for the entries brought back from lost funds, and one each for
    // the two steps of the payable: five in all. The reversals are logged like the steps they
    // reverse.
    EXPECT_EQ(
        count("select count(*) from " + NomeTabelaLog +
              " where operacao in ('Fundos Perdidos Envio','Fundos Perdidos Ativado','Contas não pagar',"
              "'Contas não pagas ativada')"),
        5);
}

// Another workstation (or a bank's return file), its unit still open, settles or reverses an entry
// put into custody from what the screen showed: what it wrote stands, and the custody writes
// nothing; a change that leaves the kind and paid value alone does not stop it.
TEST_F(OperacoesContasTest, Custodia_OutraEstacaoNaMesmaEntrada)
{
    struct Caso
    {
        const char* nome;
        const char* tipo; // the entry as shown, and as it is when the other workstation starts
        double real;
        const char* outra; // %1: the entry
        bool recusada;
        const char* entrada; // kind, paid value and account afterwards
    };
    // clang-format off
    const Caso casos[] = {
        {"RecebidaNaOutra", "2", 0,
         "update recpag set tipo='4',valorreal=100,datapagamento='2024-06-11',clienteconta='BANCO' where recno=%1",
         true, "4|100.0000|BANCO"},
        {"EstornadaNaOutra", "4", 100,
         "update recpag set tipo='2',valorreal=0,datapagamento=null,clienteconta='' where recno=%1",
         true, "2|0.0000|"},
        {"SoOHistorico", "2", 0, "update recpag set historico='CHEQUE' where recno=%1",
         false, "4|90.0000|CUSTODIA"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        // An entry that starts as received has the account BANCO, so a custody that went through
        // would be visible in the account as well as in the value.
        const QString e = inserir(c.tipo, 100, QString::number(c.real, 'f', 2), "null", ",clienteconta",
                                  c.real > 0 ? ",'BANCO'" : ",''");
        LinhaCustodia l;
        l.recno = e;
        // Kind and paid value are the two things compared with the entry's state. SoOHistorico
        // changes neither, so the custody goes through and gives 4 with 90 on the account
        // CUSTODIA.
        l.mostrado = {c.tipo, c.real};
        l.documento = "DOC-1";
        // Date and value are set by hand because this test does not run SimularCustodia, which
        // would otherwise fill them in.
        l.dataCustodia = {2024, 6, 12};
        l.valorCustodia = 90;
        UnidadePendente outra(*db, {QString::fromUtf8(c.outra).arg(e)});
        QString recusa;
        try {
            ExecutarCustodia(rede(), {l}, "CUSTODIA", "CHEQUE", "ANA");
        } catch (const MudancaRecusada& r) {
            recusa = r.texto();
        }
        const QString erro = outra.terminar();
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(recusa.contains("foi baixado ou alterado em outra estação"), c.recusada)
            << recusa.toStdString();
        EXPECT_EQ(campos(e, "tipo,valorreal,clienteconta"), QString::fromUtf8(c.entrada));
    }
}

// Lost funds and "not to be paid" chosen on an entry another workstation settles meanwhile: the
// settlement stands and nothing is written, not even the log row.
TEST_F(OperacoesContasTest, PerdidoENaoPagar_OutraEstacaoBaixou)
{
    struct Caso
    {
        const char* nome;
        const char* tipo; // as shown
        double real;
        // One signature for the four operations, so that a single table covers them; the kind that
        // AtivarPerdido returns is dropped by its wrapper.
        std::function<void(Connection&, const QString&, const EstadoMostrado&)> mudar;
        const char* outra; // %1: the entry
        const char* entrada;
    };
    const auto perdido = [](Connection& c, const QString& r, const EstadoMostrado& m) {
        EnviarPerdido(c, r, m);
    };
    const auto ativar = [](Connection& c, const QString& r, const EstadoMostrado& m) {
        AtivarPerdido(c, r, m);
    };
    const auto naoPagar = [](Connection& c, const QString& r, const EstadoMostrado& m) { NaoPagar(c, r, m); };
    const auto pagar = [](Connection& c, const QString& r, const EstadoMostrado& m) {
        AtivarNaoPagar(c, r, m);
    };
    // clang-format off
    const Caso casos[] = {
        {"PerdidoRecebidaNaOutra", "2", 20, perdido,
         "update recpag set tipo='4',valorreal=50,datapagamento='2024-06-11' where recno=%1", "4|50.0000"},
        {"PerdidoMaisUmaParte", "2", 20, perdido,
         "update recpag set valorreal=35,datapagamento='2024-06-11' where recno=%1", "2|35.0000"},
        {"AtivarPerdidoJaAtivado", "8", 0, ativar,
         "update recpag set tipo='4',valorreal=50,datapagamento='2024-06-11' where recno=%1", "4|50.0000"},
        {"NaoPagarPagaNaOutra", "1", 0, naoPagar,
         "update recpag set tipo='3',valorreal=50,datapagamento='2024-06-11' where recno=%1", "3|50.0000"},
        {"AtivarNaoPagarPagaNaOutra", "7", 0, pagar,
         "update recpag set tipo='3',valorreal=50,datapagamento='2024-06-11' where recno=%1", "3|50.0000"},
    };
    // clang-format on
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec("delete from recpag");
        // With the log emptied, the count of zero at the end can be put down to this case alone.
        db->exec("delete from " + NomeTabelaLog);
        const QString e = inserir(c.tipo, 50, QString::number(c.real, 'f', 2));
        UnidadePendente outra(*db, {QString::fromUtf8(c.outra).arg(e)});
        QString recusa;
        try {
            // Both shown values are needed for the check. In PerdidoMaisUmaParte the kind stays 2
            // and just the paid value goes from 20 to 35, so comparing kinds would let the sending
            // through and wipe out the part received meanwhile.
            c.mudar(rede(), e, {c.tipo, c.real});
        } catch (const MudancaRecusada& r) {
            recusa = r.texto();
        }
        const QString erro = outra.terminar();
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_TRUE(recusa.contains("foi baixado ou alterado em outra estação")) << recusa.toStdString();
        EXPECT_EQ(campos(e, "tipo,valorreal"), QString::fromUtf8(c.entrada));
        EXPECT_EQ(count("select count(*) from " + NomeTabelaLog), 0);
    }
}

// Typed criteria reach the server as values: a name with an apostrophe selects that customer and
// a crafted text selects nothing.
TEST_F(OperacoesContasTest, BaixaMultipla_CriteriosComoValores)
{
    // The customer needs a row of its own here because the activity used as a criterion below is
    // held in cliente, not in recpag. The doubled apostrophe is the SQL form of a single one.
    db->exec("insert into cliente (fantasia,atividade,empresa) values ('D''ÁVILA','FARMACIA','LOJA')");
    const QString davila = inserir("2", 10);
    db->exec("update recpag set cliente='D''ÁVILA' where recno=" + davila);
    const QString outro = inserir("2", 20);
    const QString pago = inserir("2", 30, "30");
    CriteriosBaixa c;
    c.tipo = "2";
    c.inicioVencimento = {2024, 6, 1};
    c.fimVencimento = {2024, 6, 30};
    // Pasted into the statement between quotes, this text would make the condition true for other
    // customers' entries. Bound as a value it is merely a name that no entry has, so nothing is
    // settled.
    c.cliente = "X' or '1'='1";
    c.conta = "CAIXA";
    c.conciliado = true;
    c.operador = "ANA";
    EXPECT_EQ(ExecutarBaixaMultipla(rede(), c), 0);
    EXPECT_EQ(count("select count(*) from recpag where tipo='4'"), 0);
    c.cliente = "D'ÁVILA";
    c.atividade = "FARMACIA";
    EXPECT_EQ(ExecutarBaixaMultipla(rede(), c), 1);
    // No payment date was given in the criteria, so the entry takes its own due date, 2024-06-30,
    // and its planned amount as the paid one.
    EXPECT_EQ(campos(davila, "tipo,valorreal,datapagamento,conciliado,clienteconta"),
              "4|10.0000|2024-06-30|SIM|CAIXA");
    EXPECT_EQ(campos(outro, "tipo"), "2");
    EXPECT_EQ(campos(pago, "tipo"), "2");
    // Both runs are logged, including the first, which settled nothing.
    EXPECT_EQ(count("select count(*) from " + NomeTabelaLog + " where operacao='Baixa Multipla'"), 2);

    struct Recusa
    {
        QDate inicio, fim, pagamento;
        const char* trecho;
    };
    // Both ends of the due period are required, and a payment date may not lie in the future:
    // 13/06 is one day after the 12/06 the tests use as today.
    const Recusa recusas[] = {
        {{}, {2024, 6, 30}, {}, "Vencimento"},
        {{2024, 6, 1}, {}, {}, "Vencimento"},
        {{2024, 6, 1}, {2024, 6, 30}, {2024, 6, 13}, "Pagamento"},
    };
    for (const Recusa& r : recusas) {
        CriteriosBaixa k;
        k.tipo = "1";
        k.inicioVencimento = r.inicio;
        k.fimVencimento = r.fim;
        k.pagamento = r.pagamento;
        EXPECT_TRUE(RecusaBaixa(k, Hoje).contains(r.trecho)) << r.trecho;
    }
    // The limits are inclusive: a period of a single day, paid on that same day, passes.
    CriteriosBaixa hoje;
    hoje.tipo = "5";
    hoje.inicioVencimento = hoje.fimVencimento = hoje.pagamento = Hoje;
    EXPECT_TRUE(RecusaBaixa(hoje, Hoje).isEmpty());
}

// Two workstations settling the same criteria at once: every entry settled once, the counts
// adding up to the entries, over more entries than one statement settles.
TEST_F(OperacoesContasTest, BaixaMultipla_DuasEstacoesNaoBaixamDuasVezes)
{
    // seq_1_to_1201 is a virtual table of MariaDB's sequence engine that yields the numbers 1 to
    // 1201, so one statement writes all the entries, with amounts that differ.
    db->exec(
        "insert into recpag (empresa,cliente,tipo,valorprevisto,datavencimento) select 'LOJA','ACME','1',"
        "seq,'2024-06-10' from seq_1_to_1201");
    // The competition for the entries is between transactions, so the workstations need separate
    // connections; on a shared one there would be no locks between them.
    auto a = db->connect();
    auto b = db->connect();
    CriteriosBaixa c;
    c.tipo = "1";
    c.inicioVencimento = {2024, 6, 1};
    c.fimVencimento = {2024, 6, 30};
    c.operador = "ANA";
    int deA = 0, deB = 0;
    std::thread ta([&] { deA = ExecutarBaixaMultipla(*a, c); });
    std::thread tb([&] { deB = ExecutarBaixaMultipla(*b, c); });
    ta.join();
    tb.join();
    // How the entries divide between the two is left open, as it depends on timing. A sum above
    // 1201 would mean that one entry was counted by both.
    EXPECT_EQ(deA + deB, 1201);
    EXPECT_EQ(count("select count(*) from recpag where tipo='3' and valorreal=valorprevisto"), 1201);
}

// An entry another workstation sets down as lost or as not to be paid while the settlement runs
// is no longer open: it is left as that workstation wrote it and not counted as settled.
TEST_F(OperacoesContasTest, BaixaMultipla_OutraEstacaoTirouDoAberto)
{
    struct Caso
    {
        const char* tipo;
        const char* outraEstacao;
        const char* fica;
    };
    // The first entry is lost with its paid value at zero, the second is left with a null one,
    // which the coalesce below shows as <null>. In both cases the kind is no longer an open one,
    // and that is what must keep the settlement away.
    for (const Caso& k : {Caso{"2", "tipo='8',valorreal=0,datapagamento=null", "8|0.0000"},
                          Caso{"1", "tipo='7'", "7|<null>"}}) {
        SCOPED_TRACE(k.tipo);
        db->exec("delete from recpag");
        const QString e = inserir(k.tipo, 10);
        CriteriosBaixa c;
        c.tipo = k.tipo;
        c.inicioVencimento = {2024, 6, 1};
        c.fimVencimento = {2024, 6, 30};
        c.operador = "ANA";
        UnidadePendente outra(*db, {"update recpag set " + QString(k.outraEstacao) + " where recno=" + e});
        // The other change is still pending when the settlement looks for open entries, so the
        // entry may appear open at that moment. The kind has to hold at the time of writing, not
        // just at the time of choosing.
        const int baixados = ExecutarBaixaMultipla(rede(), c);
        const QString erro = outra.terminar();
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(baixados, 0);
        EXPECT_EQ(campos(e, "tipo,coalesce(valorreal,'<null>')"), k.fica);
    }
}

TEST_F(OperacoesContasTest, NossoNumero_DuasEstacoesNuncaRepetem)
{
    // 10 is the last number used by the account, so numbering would go on with 11.
    db->exec("insert into conta (clienteconta,ativa,nossonumero) values ('BANCO','S','10')");
    // 11 is held by an open receivable of the account: skipped.
    db->exec("insert into recpag (empresa,tipo,clienteconta,numerodocumento,valorprevisto) values "
             "('LOJA','2','BANCO','11',1)");
    db->exec(
        "insert into recpag (empresa,tipo,clienteconta,valorprevisto) select 'LOJA','2','BANCO',seq from "
        "seq_1_to_60");
    // Leaves out the entry that already holds 11, so the threads go over the 60 without a number.
    // The list is read by both and changed by neither.
    const auto recnos = linhas("select recno from recpag where numerodocumento is null order by recno");
    auto a = db->connect();
    auto b = db->connect();
    // Both workstations number every entry: each entry ends with one number, no number twice.
    const auto numerar = [&recnos](Connection& c) {
        // Both threads ask for a number for the same entries in the same order, which makes them
        // meet on the same entry and on the account's counter. The one that comes second must get
        // back the number given by the first and not draw a new one.
        for (const auto& r : recnos)
            DarNossoNumero(c, "BANCO", r[0]);
    };
    std::thread ta([&] { numerar(*a); });
    std::thread tb([&] { numerar(*b); });
    ta.join();
    tb.join();
    EXPECT_EQ(count("select count(*) from recpag where numerodocumento is null"), 0);
    // 60 entries numbered here and the one that held 11 from the start make 61 different numbers.
    EXPECT_EQ(count("select count(distinct numerodocumento) from recpag"), 61);
    EXPECT_EQ(count("select count(*) from recpag where numerodocumento='11'"), 1);
    // An entry with a number keeps it.
    EXPECT_EQ(DarNossoNumero(rede(), "BANCO", recnos[0][0]), campos(recnos[0][0], "numerodocumento"));
}

TEST_F(OperacoesContasTest, Boletos_RecusasEPagador)
{
    db->exec(
        "insert into formapag (descricao,ativo,usarboleto) values ('BOLETO','S','S'),('CHEQUE','S','N')");
    struct Caso
    {
        QList<QPair<QString, QString>> pares;
        bool marcados;
        const char* trecho;
    };
    // The payment form is matched without regard to case, and so is the account while marcados is
    // false. With marcados true, "BANCO" and "banco" count as different accounts. An empty
    // selection is refused too.
    const Caso casos[] = {
        {{{"BANCO", "BOLETO"}, {"banco", "boleto"}}, false, ""},
        {{{"BANCO", "BOLETO"}, {"banco", "BOLETO"}}, true, "contas diferentes"},
        {{{"BANCO", "BOLETO"}, {"BANCO", "CHEQUE"}}, false, "forma de pagamento CHEQUE não autorizada"},
        {{}, false, "não foram encontrados registros"},
    };
    for (const Caso& c : casos) {
        const QString r = RecusaBoletos(rede(), c.pares, c.marcados).join('|');
        if (*c.trecho)
            EXPECT_TRUE(r.contains(QString::fromUtf8(c.trecho))) << r.toStdString();
        else
            EXPECT_TRUE(r.isEmpty()) << r.toStdString();
    }
    // An entry of another account with a payment form not allowed is refused for both, in turn;
    // the entries after it are not checked.
    EXPECT_EQ(
        RecusaBoletos(rede(), {{"BANCO", "BOLETO"}, {"OUTRO", "CHEQUE"}, {"TERCEIRO", "PIX"}}, false),
        QStringList({NomeUsuario + " existem contas diferentes para geração de boleto !!!",
                     NomeUsuario + " forma de pagamento CHEQUE não autorizada para geração de boleto !!!"}));
    db->exec(
        "insert into cliente (fantasia,nome,cgc,endereco,numero,bairro,cidade,uf,cep,empresa) values "
        "('PADARIA','PADARIA DO ZE LTDA','12345678000199','RUA A','10','CENTRO','RECIFE','PE','50000-000',"
        "'LOJA')");
    // With a cgc on file it is printed as a formatted CNPJ, and the short name follows the full
    // one in brackets.
    EXPECT_EQ(
        ComplementoPagador(rede(), "PADARIA"),
        "PADARIA DO ZE LTDA (PADARIA)   CNPJ:12.345.678000199\nRUA A,10 CENTRO\nRECIFE - PE - Cep:50000-000");
    db->exec(
        "update cliente set enderecocob='CAIXA POSTAL 1',bairrocob='BOA VISTA',cidadecob='OLINDA',ufcob='PE',"
        "cepcob='53000-000',cgc='',cpf='12345678909' where fantasia='PADARIA'");
    // Once a billing address is filled in it replaces the main one, and the house number of the
    // main address is not carried over. With cgc empty the cpf is printed, as stored and without
    // punctuation, and the short name is left out.
    EXPECT_EQ(ComplementoPagador(rede(), "PADARIA"),
              "PADARIA DO ZE LTDA   CPF:12345678909\nCAIXA POSTAL 1 BOA VISTA\nOLINDA - PE - Cep:53000-000");
}

// A paid payable of 1.000,00 apportioned into 600,00 and 400,00, an open receivable likewise,
// then undone; a refused part leaves the source as it was.
TEST_F(OperacoesContasTest, Rateio_PartesFechadasEDesfazer)
{
    struct Caso
    {
        const char* tipo;
        const char* tipoPartes;
    };
    // The parts come out settled whatever the source: kind 3 stays 3, while the open receivable of
    // kind 2 gives parts of kind 4. The source keeps its own kind.
    for (const Caso c : {Caso{"3", "3"}, Caso{"2", "4"}}) {
        SCOPED_TRACE(c.tipo);
        db->exec("delete from recpag");
        const QString fonte = inserir(c.tipo, 1000);
        PedidoRateio p;
        p.recno = fonte;
        p.documento = "DOC-1";
        p.nf = "55";
        p.tipo = c.tipo;
        p.empresa = "LOJA";
        p.operador = "ANA";
        for (const double v : {600.0, 400.0}) {
            ParcelaDistribuicao l;
            l.empresa = "LOJA";
            l.cliente = "ACME";
            // The two parts get different due dates because the due date also becomes the payment
            // date, and the comparison below shows that each part took its own.
            l.dataVencimento = QDate(2024, 7, v > 500 ? 1 : 2);
            l.valorPrevisto = v;
            l.custoPrincipal = v > 500 ? "LOJA" : "ADM";
            p.parcelas.push_back(l);
        }
        const QString n = ExecutarRateio(rede(), p);
        ASSERT_TRUE(n.startsWith("RT-"));
        EXPECT_EQ(campos(fonte, "tipolancamento,documentoauxiliar,tipo"), "DISTRIBUIDOR|" + n + "|" + c.tipo);
        // The source holds the same number as its parts, so it has to be left out by its recno.
        const auto partes =
            linhas("select tipo,conciliado,datapagamento,valorreal,numerodocumento,custoprincipal,"
                   "tipolancamento from recpag where documentoauxiliar=" +
                   ColocarAspas(n) + " and recno<>" + fonte + " order by valorreal desc");
        ASSERT_EQ(partes.size(), 2u);
        EXPECT_EQ(partes[0].join('|'),
                  QString(c.tipoPartes) + "|SIM|2024-07-01|600.0000|Ref:[DOC-1]|LOJA|DISTRIBUIDO");
        EXPECT_EQ(partes[1].join('|'),
                  QString(c.tipoPartes) + "|SIM|2024-07-02|400.0000|Ref:[DOC-1]|ADM|DISTRIBUIDO");
        DesfazerRateio(rede(), fonte, n, "ANA");
        EXPECT_EQ(count("select count(*) from recpag"), 1);
        EXPECT_EQ(campos(fonte, "tipolancamento,documentoauxiliar"), "NORMAL|");
    }
    // After the undo in the last round one entry remains, the receivable of kind 2, and it is used
    // as the source here.
    const QString fonte = db->value("select max(recno) from recpag");
    recusarHistorico("FALHA");
    PedidoRateio p;
    p.recno = fonte;
    p.tipo = "2";
    p.empresa = "LOJA";
    ParcelaDistribuicao boa;
    boa.valorPrevisto = 500;
    ParcelaDistribuicao recusada = boa;
    recusada.historico = "FALHA";
    // Twice 500 closes on the source's 1000, so the amount check lets the request pass and the
    // failure comes from the server, on the second part.
    p.parcelas = {boa, recusada};
    EXPECT_THROW(ExecutarRateio(rede(), p), SqlError);
    EXPECT_EQ(count("select count(*) from recpag"), 1);
    EXPECT_EQ(campos(fonte, "tipolancamento"), "NORMAL");
    EXPECT_EQ(RecusaRatear("DISTRIBUIDO"),
              QStringLiteral(u"Só é possível ratiar lançamentos do tipo Normal !!!"));
}

TEST_F(OperacoesContasTest, Comissao_ChecagensELancamento)
{
    db->exec(
        "insert into configpramvex (ComissaoPrincipal,ComissaoSecundario,ComissaoForma,ComissaoConta) values "
        "('VENDAS','COMISSOES','DINHEIRO','CAIXA')");
    const QString fonte = inserir("2", 1000);
    // The document comes from the entry and the account from the configuration row inserted above;
    // the payment date starts as today.
    Comissao c = NovaComissao(rede(), fonte, Hoje);
    EXPECT_EQ(c.documento, "DOC-1");
    EXPECT_EQ(c.conta, "CAIXA");
    EXPECT_EQ(c.dataPagamento, Hoje);
    c.vendedor = "JOAO";
    // The commission is whole cents, halves up, worked out exactly.
    const struct
    {
        const char* base;
        const char* percentual;
        double valor;
    } valores[] = {
        {"1.000,00", "5,5", 55}, {"213,50", "3", 6.41}, {"10,10", "5", 0.51}, {"33,33", "2,75", 0.92}};
    // Base and percentage are taken as typed, with Brazilian separators. 3 % of 213,50 is 6,405
    // and gives 6,41; 5 % of 10,10 is 0,505 and gives 0,51; 2,75 % of 33,33 is 0,9166 and gives
    // 0,92.
    for (const auto& v : valores)
        EXPECT_DOUBLE_EQ(ValorComissao(v.base, v.percentual), v.valor) << v.base << " " << v.percentual;

    struct Caso
    {
        const char* nome;
        std::function<void(Comissao&)> mudar;
        double base;
        // The field the check sends the user to; empty when the commission is accepted.
        const char* foco;
    };
    const Caso casos[] = {
        {"equal to the base", [](Comissao& k) { k.valor = 1000; }, 1000, ""},
        {"a cent above the base", [](Comissao& k) { k.valor = 1000.01; }, 1000, "Percentual"},
        {"zero", [](Comissao& k) { k.valor = 0; }, 1000, "Percentual"},
        {"paid tomorrow", [this](Comissao& k) { k.dataPagamento = Hoje.addDays(1); }, 1000, "DtPagamento"},
        {"reconciled, not paid", [](Comissao& k) { k.conciliado = "SIM", k.dataPagamento = {}; }, 1000,
         "DtPagamento"},
        {"no salesperson", [](Comissao& k) { k.vendedor.clear(); }, 1000, "CbVendedor"},
        {"due before the document", [this](Comissao& k) { k.dataVencimento = Hoje.addDays(-1); }, 1000,
         "DtVencimento"},
        {"no account", [](Comissao& k) { k.conta.clear(); }, 1000, "DBlConta"},
    };
    for (const Caso& k : casos) {
        // Starts from a copy that would pass, with a commission of 50, so the one change made by
        // the case is the reason for its refusal.
        Comissao t = c;
        t.valor = 50;
        k.mudar(t);
        EXPECT_EQ(VerificarComissao(t, k.base, Hoje).foco, k.foco) << k.nome;
    }
    c.valor = 50;
    const QString paga = LancarComissao(rede(), c, "ANA");
    // With a payment date the commission is written as settled, kind 6 with its value paid.
    // Without one, as for PEDRO below, it is kind 5 with zero paid. The salesperson is stored as
    // the entry's customer.
    EXPECT_EQ(campos(paga, "tipo,valorprevisto,valorreal,documento,cliente"), "6|50.0000|50.0000|DOC-1|JOAO");
    EXPECT_TRUE(RecusaVendedor(rede(), "JOAO", "DOC-1").contains("[" + paga + "]"));
    c.vendedor = "PEDRO";
    c.dataPagamento = {};
    EXPECT_TRUE(RecusaVendedor(rede(), "PEDRO", "DOC-1").isEmpty());
    EXPECT_EQ(campos(LancarComissao(rede(), c, "ANA"), "tipo,valorreal"), "5|0.0000");
    // A typed fraction of a cent is weighed and written as the cent it rounds to.
    c.vendedor = "RITA";
    c.dataPagamento = Hoje;
    c.valor = 1000.004;
    // 1000,004 is above the base as typed, but it is compared as 1000,00, which equals the base
    // and is allowed.
    EXPECT_EQ(VerificarComissao(c, 1000, Hoje).foco, "");
    EXPECT_EQ(campos(LancarComissao(rede(), c, "ANA"), "valorprevisto,valorreal"), "1000.0000|1000.0000");
}

// One commission per salesperson and document however the post is reached: a second post of the
// same salesperson (Alt+S without leaving the field, or another workstation) writes nothing.
TEST_F(OperacoesContasTest, Comissao_UmaPorVendedorEDocumento)
{
    const QString fonte = inserir("2", 1000);
    Comissao c = NovaComissao(rede(), fonte, Hoje);
    c.vendedor = "JOAO";
    c.valor = 50;
    // No configuration row is written in this test, so the account, the form and the two cost
    // centres are filled in by hand.
    c.conta = c.forma = c.principal = c.secundario = "X";
    const QString primeira = LancarComissao(rede(), c, "ANA");
    QString recusa;
    try {
        // RecusaVendedor is not called beforehand, so the refusal must come from the post itself.
        // It names the entry already there, in brackets, as that check does.
        LancarComissao(rede(), c, "ANA");
    } catch (const ComissaoRecusada& r) {
        recusa = r.texto();
    }
    EXPECT_TRUE(recusa.contains("[" + primeira + "]")) << recusa.toStdString();
    EXPECT_EQ(count("select count(*) from recpag where cliente='JOAO'"), 1);
    // Another salesperson on the same document is posted.
    c.vendedor = "PEDRO";
    EXPECT_NO_THROW(LancarComissao(rede(), c, "ANA"));
    // The receivable has the same document as its commissions: one source and two salespeople make
    // three.
    EXPECT_EQ(count("select count(*) from recpag where documento='DOC-1'"), 3);
}

// The service order of a receivable carries the entry's amount to the cent, halves up: the paid
// value when there is one, else the planned one; the entry is linked to the order.
TEST_F(OperacoesContasTest, OrdemDeServico_ValorAoCentavo)
{
    tabelasVazias({"osdet", "estoque", "kitprima", "precohora", "tributo"});
    tabelas({"empresa", "grademovimento", "grade", "validade", "kit", "estoquereferencia", "unidade", "grupo",
             "subgrupo", "dolar", "configgeral"});
    db->exec("insert into estoque (empresa,codigo,descricao,tipoproduto) values "
             "('LOJA','SERV','CONSULTORIA','Serviço')");
    const struct
    {
        double previsto;
        const char* real;
        const char* total;
    } casos[] = {{10.115, "null", "10.12"},
                 {2.005, "null", "2.01"},
                 {50, "49.995", "50.00"},
                 {1234.5, "0", "1,234.50"}};
    ServicoConfigurado servico;
    servico.codigo = "SERV";
    servico.descricao = "CONSULTORIA";
    // A paid value wins over the planned one, as in 49,995 against 50, but a paid value of zero
    // counts as none and the planned 1234,50 is used.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.total);
        // Written here and not through inserir, whose two decimals would have settled the rounding
        // before the order was made. Four decimals keep 10,115 and 2,005 as they are.
        db->exec("insert into recpag (empresa,cliente,documento,tipo,tipolancamento,valorprevisto,valorreal,"
                 "datavencimento,conciliado) values ('LOJA','MARIA','R-OS','2','NORMAL'," +
                 QString::number(c.previsto, 'f', 4) + "," + c.real + ",'2024-06-30','NÃO')");
        const QString recno = db->value("select max(recno) from recpag");
        const QString numero = GerarOrdemServicoDoLancamento(QvDbGlobal().Rede, recno, servico, "01", "ANA");
        ASSERT_FALSE(numero.isEmpty()) << (mensagens->count() ? mensagens->last().text.toStdString() : "");
        EXPECT_EQ(campos(recno, "documentoauxiliar"), numero);
        // The server's format puts a comma between the thousands, hence "1,234.50" in the expected
        // text.
        EXPECT_EQ(db->value("select format(total,2) from os where numero=" + ColocarAspas(numero)), c.total);
        EXPECT_EQ(
            db->value("select concat(format(precovenda,2),'|',format(total,2)) from osdet where numero=" +
                      ColocarAspas(numero)),
            QString(c.total) + "|" + c.total);
    }
}

// An entry that belongs to a group of entries keeps its group's number: the order is refused and
// nothing is written, where the link to the order wrote over the number and left the parts of an
// apportionment or the instalments of a distribution that could no longer be undone.
TEST_F(OperacoesContasTest, OrdemDeServico_LancamentoDeUmGrupo)
{
    tabelasVazias({"osdet", "estoque", "kitprima", "precohora", "tributo"});
    tabelas({"empresa", "grademovimento", "grade", "validade", "kit", "estoquereferencia", "unidade", "grupo",
             "subgrupo", "dolar", "configgeral"});
    db->exec("insert into estoque (empresa,codigo,descricao,tipoproduto) values "
             "('LOJA','SERV','CONSULTORIA','Serviço')");
    ServicoConfigurado servico;
    servico.codigo = "SERV";
    servico.descricao = "CONSULTORIA";
    // The group is recognised by the start of the auxiliary document: the refused cases begin with
    // RT, DT- or DOC, with or without the {M}$ at the end. An empty text and PV-123 belong to no
    // group, and the order's number takes their place.
    const struct
    {
        const char* auxiliar;
        bool recusado;
    } casos[] = {
        {"RT-00000005/b1", true}, {"RTA00012", true}, {"DT-00000003/b1", true}, {"DT-00000003/b1{M}$", true},
        {"DOC0042", true},        {"", false},        {"PV-123", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.auxiliar);
        db->exec("delete from os");
        const QString recno =
            inserir("2", 100, "null", "null", ",documentoauxiliar", "," + ColocarAspas(c.auxiliar));
        // The rule is checked by itself first and then through the operation below, so that a
        // caller that skips the check is still stopped before anything is written.
        EXPECT_EQ(RecusaOrdemServico(c.auxiliar).isEmpty(), !c.recusado);
        QString numero;
        bool recusado = false;
        try {
            numero = GerarOrdemServicoDoLancamento(QvDbGlobal().Rede, recno, servico, "01", "ANA");
        } catch (const OrdemServicoRecusada&) {
            recusado = true;
        }
        EXPECT_EQ(recusado, c.recusado);
        if (c.recusado) {
            EXPECT_EQ(campos(recno, "documentoauxiliar"), c.auxiliar);
            EXPECT_EQ(count("select count(*) from os"), 0);
        } else {
            EXPECT_EQ(campos(recno, "documentoauxiliar"), numero);
        }
    }
}
