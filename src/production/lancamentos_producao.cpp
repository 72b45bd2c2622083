/*
 * Carries the side effects of saving and deleting production orders, their items, raw materials
 * and processes: stock balances, receivables, totals and the activity log. Deletions read the rows
 * under lock first, and the values read then decide what goes back to or comes out of stock. Raw
 * material returns to its write-off company, while a concluded product leaves its own company. For
 * an order, a snapshot taken before the edit is compared with the saved row, so only real changes
 * are passed on.
 */
#include "production/lancamentos_producao.h"

#include "core/business/dinheiro.h"
#include "core/db/activity_log.h"
#include "core/db/busca_sql.h"
#include "core/documents/stock_checks.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/transaction.h"

namespace {

// Older rows hold blanks as dates before this one.
const QString DataNulaProducao = QStringLiteral("'1859-04-12 17:00'");

// The outer brackets matter: callers append this after "and", and without them the "or" would
// reach pending rows of other orders.
QString PendenteProducao(const QString& coluna)
{
    return "(" + coluna + " is null or " + coluna + "<" + DataNulaProducao + ")";
}

// The counterpart of PendenteProducao for a value already read. Empty text, an invalid date and
// "1859-04-12 17:00:00" all count as not concluded; a later day counts as concluded.
bool ConcluidoProducao(const QString& texto)
{
    const QDate d = QDate::fromString(texto.left(10), "yyyy-MM-dd");
    return d.isValid() && d > QDate(1859, 4, 12);
}

// Used for raw material only. Finished products move in the item's own company, so this must not
// be applied to them.
QString EmpresaBaixaDe(const LinhaSql& linha)
{
    const QString baixa = linha.value("empresabaixa").trimmed();
    return baixa.isEmpty() ? linha.value("empresa") : baixa;
}

// The grid quantities of one item go with it.
void ExcluirGradeItem(const TProducaoDb& db, const LinhaSql& item)
{
    // Matching id_vendadet to the item's recno keeps the grid of another item with the same code
    // in the same order. The row passed in must therefore hold all four columns.
    db.Executar("delete from grademovimento where numero=" + AspasProducao(item.value("numero")) +
                " and codigo=" + AspasProducao(item.value("codigo")) +
                " and empresa=" + AspasProducao(item.value("empresa")) +
                " and id_vendadet=" + AspasProducao(item.value("recno")));
}

// Works from the row in memory, so it can run before or after the item's delete, but it belongs
// inside the caller's transaction.
void RegistrarExclusaoItem(const TProducaoDb& db, const LinhaSql& item)
{
    GravarLogNaUnidade(db.conexao(), "Excluir Ítem",
                       "Número:" + item.value("numero") + CRLF + "Códido:" + item.value("codigo") + CRLF +
                           "Descrição:" + item.value("descricao"));
}

} // namespace

// The sign of quantidade gives the direction: -3 becomes "saldo=saldo-3" and 3 becomes
// "saldo=saldo+3". The change is made by the server on the current balance, so no stale value is
// written back. Without coalesce, a product whose type is null would fail the comparison and be
// skipped like a service. A product with no row in estoque is not given one.
void MoverSaldoProducao(const TProducaoDb& db, const QString& codigo, const QString& empresa,
                        double quantidade, bool tambemServico)
{
    if (quantidade == 0)
        return;
    QString sql = "update estoque set saldo=saldo" + QString(quantidade < 0 ? "-" : "+") +
                  ValorSql(std::abs(quantidade)) + " where codigo=" + AspasProducao(codigo) +
                  " and empresa=" + AspasProducao(empresa);
    if (!tambemServico)
        sql += " and coalesce(tipoproduto,'')<>" + AspasProducao("Serviço");
    db.Executar(sql);
}

// Has to be taken before the edit is stored: AposGravarOrdem finds out what changed by comparing
// the saved row with this copy.
OrdemGuardada GuardarOrdem(const LinhaSql& ordem)
{
    OrdemGuardada g;
    g.cliente = ordem.value("cliente");
    g.prazo = QDate::fromString(ordem.value("prazoentrega").left(10), "yyyy-MM-dd");
    g.concluida = ConcluidoProducao(ordem.value("conclusao"));
    return g;
}

// The tests run left to right, so the user is asked only when this save is the one that concludes
// the order. Any answer other than "SIM" means no.
bool PerguntarConclusaoOrdem(const LinhaSql& ordem, const OrdemGuardada& guardada)
{
    return ConcluidoProducao(ordem.value("conclusao")) && !guardada.concluida &&
           MostrarMensagem(NomeUsuario + ", deseja que eu conclua todos os processos e produtos pendentes ?",
                           "Responda-me", "?", {.cor = Amarelo}) == "SIM";
}

// The question is answered before the other overload opens its transaction, so that transaction
// holds no locks while the dialog waits.
ResultadoGravacaoOrdem AposGravarOrdem(const TProducaoDb& db, const LinhaSql& ordem,
                                       const OrdemGuardada& guardada)
{
    return AposGravarOrdem(db, ordem, guardada, PerguntarConclusaoOrdem(ordem, guardada));
}

ResultadoGravacaoOrdem AposGravarOrdem(const TProducaoDb& db, const LinhaSql& ordem,
                                       const OrdemGuardada& guardada, bool concluirPendentes)
{
    ResultadoGravacaoOrdem r;
    const QString empresa = ordem.value("empresa"), numero = ordem.value("numero");
    const QDate prazo = QDate::fromString(ordem.value("prazoentrega").left(10), "yyyy-MM-dd");
    // Two missing or unreadable deadlines both give a null date and compare equal. A deadline that
    // was cleared does differ, and is passed on to the items as null.
    r.prazoPropagado = prazo != guardada.prazo;
    r.clientePropagado = ordem.value("cliente") != guardada.cliente;
    // The answer stands for this post only: an order already concluded concludes nothing again.
    const bool concluir =
        concluirPendentes && ConcluidoProducao(ordem.value("conclusao")) && !guardada.concluida;
    r.pendentesConcluidos = concluir;
    if (!r.prazoPropagado && !r.clientePropagado && !concluir)
        return r;
    const TabelasProducao& t = db.tabelas();
    const QString daOrdem = " Empresa=" + AspasProducao(empresa) + " and Numero=" + AspasProducao(numero);
    RunInTransaction(db.conexao(), [&] {
        if (r.prazoPropagado)
            db.Executar("update " + t.produtos + " set dataentrega=" +
                        (prazo.isValid() ? AspasProducao(prazo.toString("yyyy-MM-dd") + " 00:00:01")
                                         : QString("null")) +
                        " where" + daOrdem);
        if (r.clientePropagado)
            db.Executar("update " + t.financeiro + " set cliente=" + AspasProducao(ordem.value("cliente")) +
                        " where Empresa=" + AspasProducao(empresa) +
                        " and (tipo='2' or tipo='4') and Documento like " + PadraoComecaCom(numero));
        // Leaves only the lambda; the deadline and customer updates above remain part of the same
        // unit.
        if (!concluir)
            return;
        // Taken once, so raw materials and processes closed together share one time. The items
        // instead receive the conclusion date of the order itself.
        const QString agora = CamposProducao::Literal(AgoraProducao());
        db.Executar("update " + t.matprima + " set dataconclusao=" + agora + " where" + daOrdem + " and " +
                    PendenteProducao("dataconclusao"));
        db.Executar("update " + t.processo + " set Fim=" + agora + " where" + daOrdem + " and " +
                    PendenteProducao("Fim"));
        // Each item concluded here counts as produced into its company.
        const std::vector<LinhaSql> pendentes =
            db.Linhas("select recno,codigo,empresa,qtde from " + t.produtos + " where" + daOrdem + " and " +
                      PendenteProducao("DataConclusao") + " for update");
        const QString conclusao = AspasProducao(ordem.value("conclusao"));
        // The rows were selected for update, so another post cannot conclude them meanwhile and
        // add them to stock again. An item of 5 pieces raises its product's balance by 5; once
        // dated it is no longer pending and will not be picked up a second time.
        for (const LinhaSql& item : pendentes) {
            db.Executar("update " + t.produtos + " set DataConclusao=" + conclusao +
                        " where recno=" + AspasProducao(item.value("recno")));
            MoverSaldoProducao(db, item.value("codigo"), item.value("empresa"),
                               item.value("qtde").toDouble());
        }
    });
    return r;
}

// An item of 100.00 with an Ipi of 10 adds 110.00; a surcharge of 5.00 and a discount of 2.50 then
// give 112.50. An order without items is left with surcharge minus discount. It opens no
// transaction, so the caller's unit decides whether the new total stays.
double RecalcularTotalOrdem(const TProducaoDb& db, const QString& empresa, const QString& numero)
{
    const TabelasProducao& t = db.tabelas();
    const QString daOrdem =
        " where Empresa=" + AspasProducao(empresa) + " and Numero=" + AspasProducao(numero);
    // Each item with its IPI and the header's surcharge and discount are added exactly and the
    // sum is rounded once at the cent: the total is what the customer's receivable takes.
    Dinheiro total;
    for (const LinhaSql& item : db.Linhas("select Total,Ipi from " + t.produtos + daOrdem)) {
        const Dinheiro valor = Dinheiro::deDouble(item.value("total").toDouble());
        total += valor + RazaoMeioAcima(valor, Dinheiro::deDouble(item.value("ipi").toDouble()),
                                        Dinheiro::deInteiro(100), 6);
    }
    const LinhaSql ordem = db.Linha("select AcrescimoTotal,DescontoTotal from " + t.producao + daOrdem);
    // Rounding once matters: two items of 0.05 with 10 percent give 0.055 each and 0.11 together,
    // while rounding each half up first would give 0.12.
    total = (total + Dinheiro::deDouble(ordem.value("acrescimototal").toDouble()) -
             Dinheiro::deDouble(ordem.value("descontototal").toDouble()))
                .emCentavos();
    db.Executar("update " + t.producao + " set total=" + ValorSql(total.paraDouble()) +
                ",operadoratualizado=" + AspasProducao(NomeUsuario) +
                ",datahoraatualizado=" + CamposProducao::Literal(AgoraProducao()) + daOrdem);
    return total.paraDouble();
}

// Undoes the stock effect of the order along with its rows. With 4 units of raw material and a
// concluded item of 10, the material's balance rises by 4 and the product's falls by 10; an item
// not concluded moves nothing. When NumeroOrdemProducao rejects the number, the rows are deleted
// without touching stock.
void ExcluirOrdem(const TProducaoDb& db, const QString& empresa, const QString& numero)
{
    const TabelasProducao& t = db.tabelas();
    const bool ordemProducao = NumeroOrdemProducao(numero);
    const QString daOrdem =
        " where Empresa=" + AspasProducao(empresa) + " and Numero=" + AspasProducao(numero);
    RunInTransaction(db.conexao(), [&] {
        GravarLogNaUnidade(db.conexao(), "Exclusão", "Excluído " + numero);
        for (const LinhaSql& m : db.Linhas("select recno,codigo,empresa,empresabaixa,qtde from " +
                                           t.matprima + daOrdem + " for update")) {
            db.Executar("delete from " + t.matprima + " where recno=" + AspasProducao(m.value("recno")));
            if (ordemProducao)
                MoverSaldoProducao(db, m.value("codigo"), EmpresaBaixaDe(m), m.value("qtde").toDouble());
        }
        // Whole rows are read because the grid deletion and the log line need more columns than
        // the balance does.
        for (const LinhaSql& item : db.Linhas("select * from " + t.produtos + daOrdem + " for update")) {
            db.Executar("delete from " + t.produtos + " where recno=" + AspasProducao(item.value("recno")));
            // A concluded item was produced into its own company (the conclusion and the recount
            // put it there, whatever its hidden write-off company says): it is taken out there.
            if (ordemProducao && ConcluidoProducao(item.value("dataconclusao")))
                MoverSaldoProducao(db, item.value("codigo"), item.value("empresa"),
                                   -item.value("qtde").toDouble());
            ExcluirGradeItem(db, item);
            RegistrarExclusaoItem(db, item);
        }
        db.Executar("delete from " + t.processo + daOrdem);
        // An entry not yet reconciled goes with the order, whether its mark reads "NÃO" or was
        // never written.
        db.Executar("delete from " + t.financeiro + " where Documento=" + AspasProducao(numero) +
                    " and Empresa=" + AspasProducao(empresa) + " and coalesce(conciliado,'')<>" +
                    AspasProducao("SIM"));
        // The receivable booked when the quote was delivered names the order with "-F0"; while
        // nothing was received on it and it is not reconciled it goes with the order too, or it
        // would stay behind pointing at an order that no longer exists.
        db.Executar("delete from " + t.financeiro + " where Documento=" + AspasProducao(numero + "-F0") +
                    " and Empresa=" + AspasProducao(empresa) + " and coalesce(conciliado,'')<>" +
                    AspasProducao("SIM") + " and coalesce(ValorReal,0)=0 and (DataPagamento is null or " +
                    "year(DataPagamento)<=1900)");
        db.Executar("delete from " + t.producao + daOrdem);
    });
}

// The refusals come before the transaction and have no return after them: the deletion is held
// back only because RecusarProducao does not come back. Raw materials and processes tied to the
// item block it, so none is left pointing at a deleted recno.
void ExcluirItem(const TProducaoDb& db, const LinhaSql& ordem, const LinhaSql& item, QString* pagina)
{
    const QString venda = ordem.value("vendagerada").trimmed();
    if (!venda.isEmpty())
        RecusarProducao(NomeUsuario + " não é possível excluir produtos " +
                        "em uma Ordem de Produção que já foi gerado venda  [" + venda + "]");
    if (ConcluidoProducao(ordem.value("conclusao")))
        RecusarProducao(NomeUsuario + " não é possível excluir produtos " +
                        "em uma Ordem de Produção concluída !!!");
    const TabelasProducao& t = db.tabelas();
    const QString recno = item.value("recno");
    if (!db.Valor("select recno from " + t.matprima + " where id_produto=" + AspasProducao(recno) +
                  " limit 1")
             .isEmpty()) {
        // Must be set before the refusal, which ends the call. It names the page holding the rows
        // that stand in the way.
        if (pagina)
            *pagina = "materia";
        RecusarProducao(
            NomeUsuario +
                ", não é possível excluir pois existe matéria prima associada, exclua matéria prima "
                "primeiro !!!",
            "ERRO");
    }
    if (!db.Valor("select recno from " + t.processo + " where id_produto=" + AspasProducao(recno) +
                  " limit 1")
             .isEmpty()) {
        if (pagina)
            *pagina = "processo";
        RecusarProducao(
            NomeUsuario +
                ", não é possível excluir pois existe processo associado, exclua o processo primeiro !!!",
            "ERRO");
    }
    RunInTransaction(db.conexao(), [&] {
        // Read again under lock: the conclusion decides the balance.
        const LinhaSql atual =
            db.Linha("select * from " + t.produtos + " where recno=" + AspasProducao(recno) + " for update");
        // Another user may have deleted the item since it was shown; stopping here keeps the
        // balance from being moved twice.
        if (atual.isEmpty())
            return;
        if (ConcluidoProducao(atual.value("dataconclusao")))
            MoverSaldoProducao(db, atual.value("codigo"), atual.value("empresa"),
                               -atual.value("qtde").toDouble(), true);
        ExcluirGradeItem(db, atual);
        RegistrarExclusaoItem(db, atual);
        db.Executar("delete from " + t.produtos + " where recno=" + AspasProducao(recno));
        // Comes after the delete because it sums the items still stored; earlier, the removed item
        // would be counted in the new total.
        RecalcularTotalOrdem(db, ordem.value("empresa"), ordem.value("numero"));
    });
}

// The quantity returned to stock is the one read under lock, not the one on screen. The order's
// total needs no recount, since it is built from the items and not from raw material.
void ExcluirMateriaPrima(const TProducaoDb& db, const LinhaSql& materia)
{
    const TabelasProducao& t = db.tabelas();
    RunInTransaction(db.conexao(), [&] {
        const LinhaSql atual =
            db.Linha("select * from " + t.matprima + " where recno=" + AspasProducao(materia.value("recno")) +
                     " for update");
        if (atual.isEmpty())
            return;
        if (NumeroOrdemProducao(atual.value("numero")))
            MoverSaldoProducao(db, atual.value("codigo"), EmpresaBaixaDe(atual),
                               atual.value("qtde").toDouble());
        db.Executar("delete from " + t.matprima + " where recno=" + AspasProducao(atual.value("recno")));
    });
}

// Values are compared as text, so both rows should come from the same kind of read: "2" against
// "2.0000" would be logged as a change. A quantity edit gives "Campo [qtde] (2.0000) ==>
// (3.0000)". Only fields present in depois are looked at.
void RegistrarAlteracoesMateriaPrima(const TProducaoDb& db, const LinhaSql& antes, const LinhaSql& depois)
{
    QStringList mudancas;
    // The moment of the post changes on every post: it is not a change the user made.
    for (auto it = depois.cbegin(); it != depois.cend(); ++it)
        if (antes.value(it.key()) != it.value() && it.key() != "datahoraalteracao")
            mudancas << "Campo [" + it.key() + "] (" + antes.value(it.key()) + ") ==>  (" + it.value() + ")";
    if (mudancas.isEmpty())
        return;
    mudancas << "Alteração Matprima (Registro=" + depois.value("recno") + ")";
    // Inside a unit the line goes with the update it records; outside one it is written at once.
    if (db.conexao().inTransaction())
        GravarLogNaUnidade(db.conexao(), "Alteração Arquivo", mudancas.join(CRLF));
    else
        GravarLog("Alteração Arquivo", mudancas.join(CRLF));
}

// An empty recno inserts and any other updates that row; the result is the recno in both cases.
// The check runs before the transaction, so a refusal thrown there leaves nothing written. campos
// is a copy, so the operator and time added here do not reach the caller's object.
QString GravarMateriaPrima(const TProducaoDb& db, VisaoProducao visao, const OpcoesProducao& opcoes,
                           const MateriaPrimaDigitada& digitada, const QString& recno, CamposProducao campos)
{
    VerificarMateriaPrimaAntesGravar(db, visao, opcoes, digitada);
    campos("operador", NomeUsuario)("datahoraalteracao", AgoraProducao());
    const QString tabela = db.tabelas().matprima;
    QString gravado = recno;
    RunInTransaction(db.conexao(), [&] {
        if (recno.isEmpty()) {
            gravado = db.Inserir(tabela, campos);
            GravarLogNaUnidade(db.conexao(), "Inclusão de Matéria Prima",
                               "Incluído Matéria Prima " + digitada.codigo +
                                   " Descrição=" + digitada.descricao);
        } else {
            // Has to be read before the update, or both sides of the comparison would hold the new
            // values and nothing would be logged.
            const LinhaSql antes = db.MateriaPrima(recno);
            db.Atualizar(tabela, recno, campos);
            RegistrarAlteracoesMateriaPrima(db, antes, db.MateriaPrima(recno));
        }
    });
    // The recount reads every movement of the product: it runs once the row is stored.
    RecontarSaldo(digitada.codigo, digitada.empresa, false, false, nullptr);
    return gravado;
}

// The cost is worked out again on each save from the activity and quantity being stored, so the
// three stay in step. An activity id that is not a number is stored as 0 by toLongLong. No
// transaction is opened and no log line is written here.
QString GravarProcesso(const TProducaoDb& db, const QString& recno, const QString& idAtividade, double qtde,
                       CamposProducao campos)
{
    const double custo = CustoProcesso(db, idAtividade, qtde);
    campos("id_prodativ", idAtividade.toLongLong())("qtde", qtde)("custo", custo);
    if (recno.isEmpty())
        return db.Inserir(db.tabelas().processo, campos);
    db.Atualizar(db.tabelas().processo, recno, campos);
    return recno;
}
