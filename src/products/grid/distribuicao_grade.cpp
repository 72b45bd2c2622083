/*
 * Spreads the quantity of one document item over the grid cells of its product and stores the
 * result as grid movements. The constructor prepares a work table, empty for a new item and filled
 * with the stored rows for an edit. Choosing, changing and deleting cells leave the stored rows
 * alone, and recalcular then derives restante_ anew from the work table. concluir needs a rest of
 * exactly zero and writes the work rows in one transaction, after which encerrar hands the item id
 * to the caller. novas_ links these steps: it holds the rows whose balance check is still due, in
 * alterarQtde or else in concluir.
 */
#include "products/grid/distribuicao_grade.h"

#include "products/grid/saldo_grade.h"

#include "core/config/config_flags.h"
#include "core/config/settings.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/db/table_numbers.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QHash>
#include <cmath>

namespace {

// The user's name goes directly before the text, which is why the texts passed here begin with a
// comma.
void Aviso(const QString& texto)
{
    MostrarMensagem(NomeUsuario + texto, "Atenção  !!!", "OK", {.cor = Vermelho});
}

// The first row of a query as (recno, descricao); empty when none.
std::pair<QString, QString> Produto(const QString& condicao)
{
    Dataset ds;
    if (AbrirSql(ds, nullptr, "select recno,descricao from estoque where " + condicao + " limit 1") &&
        !ds.isEmpty())
        return {ds.fieldByName("recno").asString(), ds.fieldByName("descricao").asString()};
    return {};
}

// Returns the number after the greatest recno: 41 in the table gives "42". Nothing is reserved by
// asking, so another workstation can be given the same number.
QString MaiorRecno(const QString& tabela, Connection* conexao)
{
    return QString::number(TextoParaInteiro(PrimeiroCampoSql("select max(recno) from " + tabela, conexao)) +
                           1);
}

} // namespace

QString EspecieGrade(const QString& tipo)
{
    static const QHash<QString, QString> especies = {
        {"0", "Serviço"},
        {"1", "Venda"},
        {"2", "Compra"},
        {"3", "Orçamento"},
        {"4", "Entrada Interna"},
        {"5", "Saída Interna"},
        {"6", "Transferência"},
        {"7", "Devolução Cliente"},
        {"8", "Devolução Fornecedor"},
        {"A", "Venda Consignada"},
        {"F", "Compra Consignada"},
        {"M", "Grade saída"},
        {"P", "Perda"},
        {"U", "Consumo"},
        {"Z", "Produção"},
    };
    return especies.value(tipo);
}

// Types 0 and 3 share osdet and Z has produtos; every other code, even an unknown one, falls to
// vendadet.
QString TabelaItemGrade(const QString& tipo)
{
    if (tipo == "0" || tipo == "3")
        return "osdet";
    if (tipo == "Z")
        return "produtos";
    return "vendadet";
}

QString NomeTabelaGradeTrabalho()
{
    return "gradetmp" + CodigoMaquina;
}

QString NomeTabelaGradeMaquina()
{
    return PrefixoTmp + "grademovimento" + CodigoMaquina;
}

// The work table's name depends on the machine code alone, so only one object may live at a time
// on a workstation: a second one would drop the table under the first.
DistribuicaoGrade::DistribuicaoGrade(const PedidoGrade& pedido)
    : pedido_(pedido), tabela_(NomeTabelaGradeTrabalho())
{
    solicitado_ = TextoParaValor(pedido.qtde);
    // A count can ask for a negative difference, but cells take no negative quantities, so -3 is
    // distributed as 3.
    if (pedido.origem == "ajuste")
        solicitado_ = std::abs(solicitado_);
    // The machine code as item id means "new", except for "ajuste", where any id that is not empty
    // is an edit.
    const bool itemNovo = pedido.idItem.isEmpty() || pedido.idItem == CodigoMaquina;
    edicao_ = pedido.origem == "ajuste" ? !pedido.idItem.isEmpty() : !itemNovo;
    // The checkout's and the count's rows live in this workstation's copy until they are posted.
    destino_ = caixaOuAjuste() ? NomeTabelaGradeMaquina() : "grademovimento";
    // "if not exists" keeps the rows other items have already recorded in this copy. Unlike the
    // work table, it outlives the object.
    if (caixaOuAjuste())
        ExecutaSql("create table if not exists " + destino_ + " like grademovimento");

    // A table left behind by an earlier run would make the plain create fail and would bring its
    // old rows into the sum.
    ExecutaSql("drop table if exists " + tabela_);
    ExecutaSql("create table " + tabela_ + " like grademovimento", nullptr, true);
    const QString porCodigo =
        "codigo=" + ColocarAspas(pedido.codigo) + " and empresa=" + ColocarAspas(pedido.empresa);
    auto produto = Produto(porCodigo);
    if (edicao_) {
        resultado_ = pedido.idItem;
        // Only this item's rows: another item of the same product keeps its own.
        ExecutaSql("insert into " + tabela_ + " select * from " + destino_ +
                       " where id_vendadet=" + ColocarAspas(pedido.idItem) + " and " + porCodigo,
                   nullptr, true);
    } else {
        // At the checkout and in a count the code may be the supplier's, so that column is tried
        // when the product code finds nothing.
        if (produto.first.isEmpty() && caixaOuAjuste())
            produto = Produto("codigofornecedor=" + ColocarAspas(pedido.codigo) +
                              " and empresa=" + ColocarAspas(pedido.empresa));
        // The count and the checkout number their items from the local itbalcao table, the others
        // from the table of the document type. In this branch idItem is empty or the machine code,
        // so at the checkout machine "07" with a greatest recno of 12 gets "0713".
        if (pedido.origem == "ajuste")
            resultado_ = MaiorRecno("itbalcao" + CodigoMaquina, &QvDbGlobal().Local);
        else if (pedido.origem == "caixa")
            resultado_ = pedido.idItem + MaiorRecno("itbalcao" + CodigoMaquina, &QvDbGlobal().Local);
        else
            resultado_ = (pedido.idItem == CodigoMaquina ? CodigoMaquina : QString()) +
                         MaiorRecno(TabelaItemGrade(pedido.tipo), nullptr);
    }
    recnoProduto_ = produto.first;
    descricaoProduto_ = produto.second;
    recalcular();
}

// Rows not concluded vanish with the table; those that concluir wrote have been copied out by
// then.
DistribuicaoGrade::~DistribuicaoGrade()
{
    ExecutaSql("drop table if exists " + tabela_);
}

QString DistribuicaoGrade::legenda() const
{
    return " [" + EspecieGrade(pedido_.tipo) + "] Ditribuição da grade de " + descricaoProduto_;
}

// Summing the table again, rather than adjusting the old rest, keeps restante_ right even when a
// statement failed. The rounding lets concluir compare with zero exactly: 0,3 less 0,1 and 0,2
// could otherwise leave a tiny binary remainder.
void DistribuicaoGrade::recalcular()
{
    restante_ = Arredondar4(solicitado_ - SomaSql(tabela_, "qtde", {}));
}

bool DistribuicaoGrade::celulaLancada(const QString& idGrade) const
{
    return TextoParaInteiro(PrimeiroCampoSql(
               "select count(*) from " + tabela_ + " where id_grade=" + ColocarAspas(idGrade), nullptr)) > 0;
}

bool DistribuicaoGrade::escolherCelula(const QString& idGrade, const QString& recnoLinha)
{
    if (celulaLancada(idGrade)) {
        Aviso(", já existe essa grade lançada altere a quantidade ou lance outra !!!");
        return false;
    }
    // An item whose quantity went below what its cells already hold has nothing to give a new
    // cell: the whole "rest" would go in as a negative row. A cell is lowered or removed instead.
    if (restante_ <= 0) {
        Aviso(", não existe quantidade alguma para ser transferida !!!");
        return false;
    }
    // The whole rest goes in, to be lowered: the cell's balance holds the row when it is
    // confirmed, so an exit can still be spread over cells that each hold less than the rest.
    // A row moved to another cell is held to that cell's balance the same way.
    const bool ok =
        recnoLinha.isEmpty()
            ? ExecutaSql("insert into " + tabela_ + " (id_vendadet,id_grade,tipo,qtde) values (" +
                             ListaAspas({resultado_, idGrade, pedido_.tipo}) + "," + ValorSql(restante_) +
                             ")",
                         nullptr, true)
            : ExecutaSql("update " + tabela_ + " set id_grade=" + ColocarAspas(idGrade) +
                             ",qtde=" + ValorSql(restante_) + " where recno=" + ColocarAspas(recnoLinha),
                         nullptr, true);
    // celulaLancada has ruled out another row with this cell, so id_grade is enough to find the
    // recno of the row just written. For a moved row the quantity it held returns to the rest:
    // with 10 asked and 4 in the row, it moves with 6 and leaves 4.
    if (ok)
        novas_.insert(PrimeiroCampoSql("select recno from " + tabela_ +
                                           " where id_grade=" + ColocarAspas(idGrade) + " limit 1",
                                       nullptr));
    recalcular();
    return ok;
}

// The length test matters because contains() is true for an empty text and for a run such as "15".
// The balance is read last, only for an exit in a shop that does not sell without stock.
bool DistribuicaoGrade::cabeNoSaldo(const QString& idGrade, double qtde) const
{
    const QString saidas = "0158AP6U";
    if (ConfigAtiva("EstoqueNegativo") || pedido_.tipo.size() != 1 || !saidas.contains(pedido_.tipo) ||
        qtde <= CalcularSaldoGrade(idGrade))
        return true;
    Aviso(", quantidade solicitada maior que a disponível !!!");
    return false;
}

bool DistribuicaoGrade::alterarQtde(const QString& recnoLinha, double novoDado)
{
    // Quantities are kept to four places, and compared there: 0,4 after 0,1 with 0,3 left is no
    // excess, whatever the binary fractions of the three make of it.
    const double novo = Arredondar4(novoDado);
    // The rest already excludes what this row holds, so only the difference is compared: with a
    // rest of 2, a row of 4 may go up to 6 but not to 7.
    const double anterior = SomaSql(tabela_, "qtde", "recno=" + ColocarAspas(recnoLinha));
    // Only what the cell gains must still be there to distribute: lowering is always taken.
    if (Arredondar4(novo - anterior) > restante_) {
        Aviso(", quantidade solicitada maior que a definida para distribuir !!!");
        return false;
    }
    // The test above does not catch this case: going from 3 to -1 is a gain of -4, which fits a
    // rest of 0.
    if (novo < 0) {
        Aviso(", não é permitido valores negativos !!!");
        return false;
    }
    if (novas_.contains(recnoLinha) &&
        !cabeNoSaldo(
            PrimeiroCampoSql("select id_grade from " + tabela_ + " where recno=" + ColocarAspas(recnoLinha),
                             nullptr),
            novo))
        return false;
    const bool ok = ExecutaSql("update " + tabela_ + " set qtde=" + ValorSql(novo) +
                                   " where recno=" + ColocarAspas(recnoLinha),
                               nullptr, true);
    // The balance has been checked for this quantity, so concluir need not hold the row to it
    // again.
    if (ok)
        novas_.remove(recnoLinha);
    recalcular();
    return ok;
}

// The row's quantity goes back to the rest, so concluir refuses until it is placed in other cells.
void DistribuicaoGrade::excluir(const QString& recnoLinha)
{
    ExecutaSql("delete from " + tabela_ + " where recno=" + ColocarAspas(recnoLinha));
    novas_.remove(recnoLinha);
    recalcular();
}

bool DistribuicaoGrade::concluir()
{
    // Both an undistributed rest and an excess (a negative rest) stop here, without a message.
    if (restante_ != 0)
        return false;
    // A row taken and never confirmed (the whole rest accepted as it came) is held to its cell's
    // balance here.
    for (const QString& linha : std::as_const(novas_)) {
        Dataset ds;
        if (AbrirSql(ds, nullptr,
                     "select id_grade,qtde from " + tabela_ + " where recno=" + ColocarAspas(linha)) &&
            !ds.isEmpty() &&
            !cabeNoSaldo(ds.fieldByName("id_grade").asString(), ds.fieldByName("qtde").asFloat()))
            return false;
    }
    // The question comes after the checks, so the user is not asked to confirm what would be
    // refused. Any answer but "SIM" leaves the work rows as they are, and the distribution can go
    // on.
    if (MostrarMensagem(NomeUsuario + ", ja foram distribuídos todos os itens deseja concluir a operação ?",
                        "Responda-me", "?", {.cor = Verde}) != "SIM")
        return false;
    Connection& rede = QvDbGlobal().Rede;
    try {
        RunInTransaction(rede, [&] {
            if (!edicao_ && !caixaOuAjuste()) {
                // A number drawn for a new item may have been taken meanwhile.
                const QString itens = TabelaItemGrade(pedido_.tipo);
                // The new number is tested again until it is free: if 41 is taken and is the
                // greatest, 42 is tried next.
                while (!rede.query("select recno from " + itens + " where recno=" + ColocarAspas(resultado_))
                            .rows.empty())
                    resultado_ = QString::number(rede.query("select coalesce(max(recno),0)+1 from " + itens)
                                                     .rows[0][0]
                                                     .value_or("1")
                                                     .toLongLong());
            }
            const QString destino = edicao_ ? destino_ : QString("grademovimento");
            // The delete names the same item, product and company as the constructor's select, so
            // it removes the rows that were copied for editing. A wider condition would lose rows
            // that the work table never held. For a new item the work rows still carry the id
            // given when the cell was chosen, so the final one is stamped on them.
            if (edicao_)
                rede.execute("delete from " + destino + " where id_vendadet=" + ColocarAspas(resultado_) +
                             " and codigo=" + ColocarAspas(pedido_.codigo) +
                             " and empresa=" + ColocarAspas(pedido_.empresa));
            else
                rede.execute("update " + tabela_ + " set id_vendadet=" + ColocarAspas(resultado_) +
                             ",tipo=" + ColocarAspas(pedido_.tipo));
            // recno is left out, as the work table's numbers are its own. Product, company,
            // document and machine come from the request, because escolherCelula does not fill
            // them.
            rede.execute("insert into " + destino +
                         " (id_vendadet,id_grade,tipo,qtde,codigo,empresa,numero,maquina) select "
                         "id_vendadet,id_grade,tipo,qtde," +
                         ListaAspas({pedido_.codigo, pedido_.empresa, pedido_.numero, CodigoMaquina}) +
                         " from " + tabela_);
        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a distribuição da grade não foi gravada: " + erro.message(),
                        "Atenção  !!!", "ERRO", {.cor = Vermelho});
        return false;
    }
    // Set only once the transaction has gone through, since encerrar takes it as proof that the
    // rows were stored.
    concluida_ = true;
    return true;
}

QString DistribuicaoGrade::encerrar(bool saiuComEsc)
{
    if (pedido_.origem != "estoque" && (!concluida_ || saiuComEsc)) {
        Aviso(", a transação não foi concluída a operação anterior será abortada !!!");
        return "0";
    }
    return resultado_;
}
