/*
 * Checks, creates, logs and lists the cells of a product's grid, where a cell joins a product to a
 * first and possibly a second description. The two checking functions write nothing: they return
 * the text of a refusal, or nullopt when the caller may go ahead. CriarGradeAuto is the one
 * function here that changes the grade table, rebuilding the cells of several products in a single
 * transaction. CelulasComSaldo reads the cells back, each with its calculated balance.
 */
#include "products/grid/grade_produto.h"
#include "products/grid/saldo_grade.h"

#include "core/db/activity_log.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/validacao.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

namespace {

QString Primeiro(const QString& sql)
{
    return PrimeiroCampoSql(sql, nullptr);
}

struct ProdutoDaCelula
{
    QString empresa, codigo, descricao;
};

// A failed query and an unknown recno give the same result, a product with three empty fields.
ProdutoDaCelula ProdutoDaGrade(const QString& idEstoque)
{
    Dataset ds;
    if (!AbrirSql(ds, nullptr,
                  "select empresa,codigo,descricao from estoque where recno=" + ColocarAspas(idEstoque)) ||
        ds.isEmpty())
        return {};
    return {ds.fieldByName("empresa").asString(), ds.fieldByName("codigo").asString(),
            ds.fieldByName("descricao").asString()};
}

// The table and its text column share one name, gradedesc1 or gradedesc2, so the dimension selects
// both. A blank recno, as in a cell without a second description, gives an empty text without a
// query.
QString Descricao(int dimensao, const QString& recno)
{
    if (recno.trimmed().isEmpty())
        return {};
    const QString tabela = "gradedesc" + QString::number(dimensao);
    return Primeiro("select " + tabela + " from " + tabela + " where recno=" + ColocarAspas(recno));
}

} // namespace

// Any dimension other than 1 is taken as the second. A blank setting gives a text asking for it to
// be configured, so the title is not empty.
QString TituloGrade(int dimensao)
{
    const QString titulo =
        BuscarCampo("configgeral", nullptr, {}, {}, dimensao == 1 ? "TiTuloGrade1" : "TiTuloGrade2")
            .trimmed();
    if (!titulo.isEmpty())
        return titulo;
    return dimensao == 1 ? "Descrição 1 - configure" : "Descrição 2 - configure";
}

// The checks run from the required fields to the code, and the first failure decides the answer.
// The refusals start with a comma, ready to follow the user's name. tipo may be null; it becomes
// "ERRO" only for a first description that does not exist and stays "OK" for the other refusals.
std::optional<QString> ConferirCelulaGrade(const CelulaGradeProduto& c, QString* tipo)
{
    if (tipo)
        *tipo = "OK";
    if (c.idEstoque.trimmed().isEmpty())
        return ", salve primeiro os dados do produto !!!";
    if (c.idDesc1.trimmed().isEmpty())
        return ", não pode ficar em branco !!!";
    if (Primeiro("select recno from gradedesc1 where recno=" + ColocarAspas(c.idDesc1)).isEmpty()) {
        if (tipo)
            *tipo = "ERRO";
        return ", descrição 1 não existe !!!";
    }
    // A cell being edited must not count as its own duplicate. A new cell has no recno yet, so
    // nothing is left out.
    const QString outra = c.recno.trimmed().isEmpty() ? QString() : " and recno<>" + ColocarAspas(c.recno);
    // Without a second description, the product may have just one cell with this first
    // description. A missing second description can be stored as null, an empty text or 0, so the
    // query accepts all three.
    if (!c.idDesc2.trimmed().isEmpty()) {
        if (Primeiro("select recno from gradedesc2 where recno=" + ColocarAspas(c.idDesc2)).isEmpty())
            return ", descrição 2 não existe !!!";
    } else if (!Primeiro("select recno from grade where id_estoque=" + ColocarAspas(c.idEstoque) +
                         " and id_gradedesc1=" + ColocarAspas(c.idDesc1) +
                         " and (id_gradedesc2 is null or id_gradedesc2='' or id_gradedesc2=0)" + outra +
                         " limit 0,1")
                    .isEmpty()) {
        return ", já existe essa descrição na grade !!!";
    }
    // The supplier code is optional, and a blank one is not compared with anything: many cells may
    // go without.
    const QString barra = c.codigoFornecedor.trimmed();
    if (barra.isEmpty())
        return std::nullopt;
    // Codes need to be unique only within the product's company; another company may use the same
    // one.
    const QString empresa = ProdutoDaGrade(c.idEstoque).empresa;
    {
        Dataset ds;
        if (AbrirSql(
                ds, nullptr,
                "select estoque.empresa,estoque.codigo from grade inner join estoque on "
                "grade.id_estoque=estoque.recno where grade.codigofornecedor=" +
                    ColocarAspas(barra) + " and estoque.empresa=" + ColocarAspas(empresa) +
                    (c.recno.trimmed().isEmpty() ? QString() : " and grade.recno<>" + ColocarAspas(c.recno)) +
                    " limit 0,1") &&
            !ds.isEmpty())
            return ", já existe uma grade no produto [" + ds.fieldByName("empresa").asString() + " " +
                   ds.fieldByName("codigo").asString() + "] com esse código de fornecedor !!!";
    }
    // The product that owns the cell is not left out: its own codes are taken as well.
    for (const char* coluna : {"codigofornecedor", "codigo"}) {
        // Both columns are searched, so with a product whose codigo is "150" in the company, no
        // cell there can take "150" as its supplier code.
        const QString codigo =
            Primeiro("select codigo from estoque where " + QString(coluna) + "=" + ColocarAspas(barra) +
                     " and empresa=" + ColocarAspas(empresa) + " limit 0,1");
        if (!codigo.isEmpty())
            return ", já existe um produto [" + empresa + " " + codigo +
                   "] com esse código de fornecedor !!!";
    }
    return std::nullopt;
}

// One movement is enough to keep the cell, since movements refer to it by id_grade and would be
// left pointing at nothing.
std::optional<QString> ConferirExclusaoCelula(const QString& recno)
{
    if (Primeiro("select recno from grademovimento where id_grade=" + ColocarAspas(recno) + " limit 0,1")
            .isEmpty())
        return std::nullopt;
    return ", não é possível excluir esta grade pois existem lançamentos em movimentação de grade, será "
           "necessário excluir o movimento primeiro antes de excluir a grade to você não tem direito a "
           "excluir "
           "itens da grade  !!!";
}

// The product and description texts are read at the time of the call, so their rows must still
// exist then. The user's name is added only when operacao is exactly "Inclusão de grade"; a caller
// that words it otherwise gets the plain detail.
void RegistrarCelulaGrade(const CelulaGradeProduto& c, const QString& operacao)
{
    const ProdutoDaCelula p = ProdutoDaGrade(c.idEstoque);
    QString detalhe = "[" + p.empresa + " " + p.codigo + " " + p.descricao + "]" + TituloGrade(1) + " [" +
                      Descricao(1, c.idDesc1) + "] " + TituloGrade(2) + " [" + Descricao(2, c.idDesc2) + "]";
    if (operacao == "Inclusão de grade")
        detalhe = "Usuário " + NomeUsuario + " " + detalhe;
    GravarLog(operacao, detalhe);
}

// The parts are asked for in widths of 6, 3 and 3, filled with '0', so short values give a code of
// 12 characters. Their order is part of the code: swapping the two descriptions gives another
// cell's code.
QString CodigoBarraCelula(const QString& codigo, const QString& recno1, const QString& recno2)
{
    return NormalizarTexto(codigo, 6, false, '0') + NormalizarTexto(recno1, 3, false, '0') +
           NormalizarTexto(recno2, 3, false, '0');
}

namespace {

// An empty list of texts means every description of that dimension; otherwise the result follows
// the order of the given texts.
QList<std::pair<QString, QString>> Descricoes(int dimensao, const QStringList& textos)
{
    const QString tabela = "gradedesc" + QString::number(dimensao);
    QList<std::pair<QString, QString>> lista;
    Dataset ds;
    if (textos.isEmpty()) {
        if (AbrirSql(ds, nullptr, "select recno," + tabela + " from " + tabela))
            for (ds.first(); !ds.eof(); ds.next())
                lista.append({ds.fieldByName("recno").asString(), ds.fieldByName(tabela).asString()});
        return lista;
    }
    for (const QString& texto : textos)
        lista.append(
            {Primeiro("select recno from " + tabela + " where " + tabela + "=" + ColocarAspas(texto)),
             texto});
    return lista;
}

} // namespace

// Returns how many cells were inserted, leaving out those that already existed: 2 products with 3
// first and 4 second descriptions give at most 24. If either list of descriptions ends up empty
// there are no pairs, so nothing is inserted, though the deletion still takes place.
int CriarGradeAuto(const QStringList& produtos, const QStringList& descricoes1,
                   const QStringList& descricoes2, const std::function<void(int)>& aposProduto)
{
    const auto primeiras = Descricoes(1, descricoes1);
    const auto segundas = Descricoes(2, descricoes2);
    Connection& rede = QvDbGlobal().Rede;
    return RunInTransaction(rede, [&] {
        // All the deletions come before the first insertion. A product listed twice therefore
        // keeps the cells made on its first pass, and the codes of deleted cells are free for the
        // whole run.
        int feitas = 0, produtosFeitos = 0;
        // A cell with movements stays as it is: its balance is in them, and a new cell of the
        // same combination would start from nothing while the movements name a cell gone.
        for (const QString& recno : produtos)
            rede.execute("delete from grade where id_estoque=" + ColocarAspas(recno) +
                         " and not exists (select 1 from grademovimento where "
                         "grademovimento.id_grade=grade.recno)");
        for (const QString& recno : produtos) {
            const ProdutoDaCelula p = ProdutoDaGrade(recno);
            for (const auto& [r1, t1] : primeiras) {
                (void)t1;
                for (const auto& [r2, t2] : segundas) {
                    (void)t2;
                    // Skips the cells kept for their movements, and also the pairs already made in
                    // this run when a product or description is repeated.
                    if (!rede.query("select recno from grade where id_estoque=" + ColocarAspas(recno) +
                                    " and id_gradedesc1=" + ColocarAspas(r1) +
                                    " and id_gradedesc2=" + ColocarAspas(r2) + " limit 1")
                             .rows.empty())
                        continue;
                    QString barra = CodigoBarraCelula(p.codigo, r1, r2);
                    Dataset ds;
                    // The query goes through rede to see the cells inserted earlier in this still
                    // open transaction. When the code is already taken in the company, the cell is
                    // created without one instead of being left out.
                    if (AbrirSql(ds, &rede,
                                 "select grade.recno from grade inner join estoque on "
                                 "estoque.recno=grade.id_estoque "
                                 "where estoque.empresa=" +
                                     ColocarAspas(p.empresa) +
                                     " and grade.codigofornecedor=" + ColocarAspas(barra) + " limit 0,1") &&
                        !ds.isEmpty())
                        barra.clear();
                    rede.execute("insert into grade "
                                 "(id_estoque,codigofornecedor,id_gradedesc1,id_gradedesc2) values (" +
                                 ColocarAspas(recno) + "," + ColocarAspas(barra) + "," + ColocarAspas(r1) +
                                 "," + ColocarAspas(r2) + ")");
                    ++feitas;
                }
            }
            // The callback receives 1, 2, 3 and so on, counting also the products that gained no
            // cell. It runs before the transaction ends, so the number shows progress and not
            // stored work.
            if (aposProduto)
                aposProduto(++produtosFeitos);
        }
        return feitas;
    });
}

// The left joins keep the cells that have no second description, which an inner join would drop;
// their text comes out empty. The order follows the recnos of the descriptions, not their texts.
std::vector<SaldoCelulaGrade> CelulasComSaldo(const QString& recnoProduto)
{
    Dataset celulas;
    AbrirSql(
        celulas, nullptr,
        "select g.recno,d1.gradedesc1,d2.gradedesc2 from grade g left join gradedesc1 d1 on "
        "d1.recno=g.id_gradedesc1 left join gradedesc2 d2 on d2.recno=g.id_gradedesc2 where g.id_estoque=" +
            ColocarAspas(recnoProduto) + " order by g.id_gradedesc1,g.id_gradedesc2");
    std::vector<SaldoCelulaGrade> lista;
    // If the query did not open, active() ends the loop at once and the list is empty.
    for (celulas.first(); celulas.active() && !celulas.eof(); celulas.next()) {
        const QString recno = celulas.fieldByName("recno").asString();
        // The balance is calculated separately for each cell, so the cost grows with the size of
        // the grid.
        lista.push_back({recno, celulas.fieldByName("gradedesc1").asString(),
                         celulas.fieldByName("gradedesc2").asString(), CalcularSaldoGrade(recno)});
    }
    return lista;
}
