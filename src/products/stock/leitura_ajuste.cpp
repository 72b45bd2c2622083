/*
 * Fills this workstation's count table and builds the statements that list it. CapturarAjuste
 * loads a company's products with a desired balance of 0, and LerCodigoAjuste then adds one unit
 * for each code read, creating the row if there is none. The two depend on each other: a captured
 * row carries no difference, and the first read works it out. Codes of grid cells are also counted
 * in a second table, cell by cell. The count table is reached through QvDbGlobal().Local, the
 * other tables with a null connection argument.
 */
#include "products/stock/leitura_ajuste.h"

#include "products/grid/distribuicao_grade.h"
#include "products/stock/contagem_coletor.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <optional>

namespace {

// Filled by position, six texts and then two amounts. The company is kept because a product
// reached through a grid cell may belong to another one than the company selected.
struct ProdutoLeitura
{
    QString recno, codigo, descricao, codigoFornecedor, unidade, empresa;
    double saldo = 0, precoVenda = 0;
};

// Gives nullopt for a failed query as well as for no row. The company is not added here, so a
// condition that leaves it out searches all companies.
std::optional<ProdutoLeitura> ProdutoLeituraOnde(const QString& condicao)
{
    Dataset ds;
    if (!AbrirSql(ds, nullptr,
                  "select recno,codigo,descricao,codigofornecedor,unidade,empresa,saldo,precovenda from "
                  "estoque where " +
                      condicao + " limit 1") ||
        ds.isEmpty())
        return std::nullopt;
    const auto t = [&ds](const char* c) { return ds.fieldByName(c).asString(); };
    return ProdutoLeitura{t("recno"),
                          t("codigo"),
                          t("descricao"),
                          t("codigofornecedor"),
                          t("unidade"),
                          t("empresa"),
                          ds.fieldByName("saldo").asFloat(),
                          ds.fieldByName("precovenda").asFloat()};
}

// The code of the counted row a read names, by product code first, then by supplier code.
QString LinhaContadaPor(const QString& codigo)
{
    Connection* local = &QvDbGlobal().Local;
    const QString tabela = NomeTabelaAjuste(), cod = ColocarAspas(codigo);
    QString linha =
        PrimeiroCampoSql("select codigo from " + tabela + " where codigo=" + cod + " limit 1", local);
    // This search also returns the product code and not the supplier code, so the caller can
    // update the row by `codigo` in both cases.
    if (linha.isEmpty())
        linha = PrimeiroCampoSql(
            "select codigo from " + tabela + " where codigofornecedor=" + cod + " limit 1", local);
    return linha;
}

// Adds one unit to the cell's count, creating its row for the product on first read.
void ContarCelula(const QString& idGrade, const QString& codigoProduto, const QString& empresa, bool existe)
{
    // Relies on the caller's `existe` and does not look for the row itself.
    const QString contadas = NomeTabelaGradeMaquina();
    if (existe) {
        ExecutaSql("update " + contadas + " set qtde=qtde+1 where id_grade=" + ColocarAspas(idGrade), nullptr,
                   true);
        return;
    }
    // A new row starts at 1, the unit just read, and the product code fills numero, codigo and
    // id_vendadet alike.
    ExecutaSql(
        "insert into " + contadas +
            " (empresa,numero,maquina,codigo,id_vendadet,id_grade,tipo,qtde) values (" +
            ListaAspas({empresa, codigoProduto, CodigoMaquina, codigoProduto, codigoProduto, idGrade, "4"}) +
            ",1)",
        nullptr, true);
}

} // namespace

// Looks for the code in the counted rows, then among the company's products by code and by
// supplier code, and last among the grid cells. Both false returns come after a message and before
// anything is written.
bool LerCodigoAjuste(const QString& codigo, const QString& empresa, QString& mostrar,
                     const ControlRef& focoEmpresa)
{
    const QString emp = ColocarAspas(empresa), cod = ColocarAspas(codigo);
    // The product code of the row already counted, empty when there is none. It decides at the end
    // between updating a row and inserting one.
    QString linha = LinhaContadaPor(codigo);
    std::optional<ProdutoLeitura> produto;
    QString celula;
    if (linha.isEmpty()) {
        produto = ProdutoLeituraOnde("Empresa=" + emp + " and Codigo=" + cod);
        if (!produto)
            produto = ProdutoLeituraOnde("Empresa=" + emp + " and CodigoFornecedor=" + cod);
        if (!produto) {
            Dataset grade;
            // The result of the call is not used, which is why active() is tested before the rows
            // are.
            AbrirSql(grade, nullptr,
                     "select recno,id_estoque from grade where CodigoFornecedor=" + cod + " limit 1");
            if (grade.active() && !grade.isEmpty()) {
                celula = grade.fieldByName("recno").asString();
                produto =
                    ProdutoLeituraOnde("recno=" + ColocarAspas(grade.fieldByName("id_estoque").asString()));
            }
            if (!produto) {
                MostrarMensagem("Código não encontrado !!!", "Atenção", "OK");
                return false;
            }
            // The cell's code matched no counted row, but its product may be listed already
            // through another cell or by its own code. This second search makes all cells of a
            // product add to one row.
            linha = PrimeiroCampoSql("select codigo from " + NomeTabelaAjuste() +
                                         " where codigo=" + ColocarAspas(produto->codigo) + " limit 1",
                                     &QvDbGlobal().Local);
        }
    }
    // Here the row was found at once and the product is needed only for its price. It may stay
    // empty if the selected company has no such product.
    if (!produto)
        produto = ProdutoLeituraOnde("Empresa=" + emp + " and Codigo=" + ColocarAspas(linha));

    mostrar = codigo;
    // A cell is set only on the path that also found its product, so `produto` can be dereferenced
    // in this block.
    if (!celula.isEmpty()) {
        const QString contada = PrimeiroCampoSql("select codigo from " + NomeTabelaGradeMaquina() +
                                                     " where id_grade=" + ColocarAspas(celula) + " limit 1",
                                                 nullptr);
        const bool existe = !linha.isEmpty() && !contada.isEmpty();
        // A cell counted before, with its product's row still listed, skips the company check. The
        // comparison ignores case.
        if (!existe && produto->empresa.toUpper() != empresa.toUpper()) {
            MostrarMensagem("Código " + (linha.isEmpty() ? codigo : produto->codigo) +
                                (linha.isEmpty() ? " foi" : " Foi") +
                                " encontrado na grade pertencente a empresa " +
                                (linha.isEmpty() ? produto->empresa : produto->empresa.toUpper()) +
                                " que é diferente da selecionada na tela. Verifique!!",
                            "Atenção", "OK", {.foco = focoEmpresa});
            return false;
        }
        // The text read was the cell's code, so the product's code is shown in its place.
        mostrar = existe ? contada : produto->codigo;
        ContarCelula(celula, produto->codigo, empresa, existe);
    }

    // Without a product the price is 0, and the row's value then becomes 0 as well.
    const QString preco = ValorSql(produto ? produto->precoVenda : 0);
    // Adding 1 to a null difference gives null, so coalesce takes the second form on the first
    // read. With assignments taking effect from left to right, a captured row with a balance of 10
    // goes to a desired balance of 1 and a difference of -9; the next read gives 2 and -8. `valor`
    // has to come last because it uses the new difference.
    if (!linha.isEmpty()) {
        // A captured row has no difference yet: the read makes it from the counted balance.
        ExecutaSql("update " + NomeTabelaAjuste() +
                       " set saldodesejado=coalesce(saldodesejado,0)+1,saldodiferenca=coalesce("
                       "saldodiferenca+1,saldodesejado-coalesce(saldoatual,0)),valor=" +
                       preco + "*saldodiferenca where codigo=" + ColocarAspas(linha),
                   &QvDbGlobal().Local, true);
        return true;
    }
    // An empty `linha` at this point means that the search above found a product, since otherwise
    // the function has already returned.
    const ProdutoLeitura& p = *produto;
    // A row created by a read starts from the stock balance and not from 0: a balance of 10 gives
    // a desired balance of 11, a difference of 1 and one unit's price as value.
    ExecutaSql("insert into " + NomeTabelaAjuste() +
                   " (empresa,codigo,descricao,codigofornecedor,unidade,saldoatual,saldodesejado,"
                   "saldodiferenca,valor) values (" +
                   ListaAspas({empresa, p.codigo, p.descricao, p.codigoFornecedor, p.unidade}) + "," +
                   ValorSql(p.saldo) + "," + ValorSql(p.saldo + 1) + ",1," + preco + ")",
               &QvDbGlobal().Local, true);
    return true;
}

// Returns the number of rows inserted, where 0 means that no product matched, or -1 when the user
// declines, the query fails or the writing fails. `condicao` is SQL placed before an "and", so one
// that holds an "or" needs its own parentheses.
int CapturarAjuste(const QString& empresa, const QString& condicao)
{
    const QString pergunta =
        condicao.isEmpty()
            ? NomeUsuario + ", deseja importar todos os Produtos da Empresa [" + empresa + "] ?"
            : NomeUsuario + ", deseja importar todos os produtos do arquivo de estoque = " + condicao + " ?";
    if (MostrarMensagem(pergunta, "Responda-me", "?") != "SIM")
        return -1;
    Dataset ds;
    // Opened before the count table is touched, so a failing query leaves the present list as it
    // was. Products whose `ativo` is null are left out too, as null<>'N' is not true in SQL.
    if (!AbrirSql(ds, nullptr,
                  "select codigo,CodigoFornecedor,Descricao,saldo,unidade,ativo from estoque where " +
                      (condicao.isEmpty() ? QString() : condicao + " and ") +
                      "ativo<>'N' and TipoProduto='Produto' and Empresa=" + ColocarAspas(empresa)))
        return -1;
    Connection& local = QvDbGlobal().Local;
    const QString tabela = NomeTabelaAjuste();
    int n = 0;
    try {
        // The clearing and all inserts form one transaction, so a failing insert also brings the
        // deleted rows back.
        RunInTransaction(local, [&] {
            // Reset inside the block, so the count would start again if the block were run more
            // than once.
            n = 0;
            // A capture of the whole company replaces the list, rows of other companies included;
            // a capture with a condition adds to what is there.
            if (condicao.isEmpty())
                local.execute("delete from " + tabela);
            // Numbering goes on from the highest recno, so with 40 as the highest the first new
            // row gets 41. After a full clearing it starts at 1. These numbers are what
            // CondicaoItensAjuste selects by.
            qint64 item = 0;
            const auto ultimo = local.query("select coalesce(max(recno),0) from " + tabela).rows;
            if (!ultimo.empty() && ultimo[0][0])
                item = ultimo[0][0]->toLongLong();
            // `saldodiferenca` and `valor` are left out of the insert on purpose of the count:
            // LerCodigoAjuste treats a null difference as a row not read yet, so writing 0 there
            // would make the first read give 1 instead of the true difference.
            for (ds.first(); !ds.eof(); ds.next(), ++n)
                local.execute("insert into " + tabela +
                              " (recno,empresa,codigo,codigofornecedor,unidade,descricao,saldoatual,"
                              "saldodesejado) values (" +
                              QString::number(++item) + "," +
                              ListaAspas({empresa, ds.fieldByName("codigo").asString(),
                                          ds.fieldByName("CodigoFornecedor").asString(),
                                          ds.fieldByName("unidade").asString(),
                                          ds.fieldByName("Descricao").asString()}) +
                              "," + ValorSql(ds.fieldByName("saldo").asFloat()) + ",0)");
        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", os produtos não foram capturados: " + erro.message(), "Atenção",
                        "ERRO", {.cor = Vermelho});
        return -1;
    }
    return n;
}

// Both ends are inclusive and either may be blank: "5" and a blank give only the recno>= part. Two
// blanks give an empty text, and the caller supplies the "where" or the "and".
QString CondicaoItensAjuste(const QString& inicial, const QString& final)
{
    QStringList partes;
    if (!inicial.trimmed().isEmpty())
        partes << "recno>=" + ColocarAspas(inicial.trimmed());
    if (!final.trimmed().isEmpty())
        partes << "recno<=" + ColocarAspas(final.trimmed());
    return partes.join(" and ");
}

QString SqlListagemAjuste(const QString& listagem, const QString& inicial, const QString& final,
                          const QString& sqlGrade)
{
    const QString itens = CondicaoItensAjuste(inicial, final);
    const QString tabela = NomeTabelaAjuste();
    // Positive differences go to ListagemFaltaAjuste and negative ones to ListagemSobraAjuste.
    // Rows with a difference of 0 or null, such as captured products not read yet, appear in
    // neither.
    if (listagem == ListagemFaltaAjuste || listagem == ListagemSobraAjuste)
        return "select * from " + tabela + " where saldodiferenca" +
               (listagem == ListagemFaltaAjuste ? ">0" : "<0") + (itens.isEmpty() ? "" : " and " + itens) +
               " order by Codigo";
    // The given statement is returned unchanged, so the range of items must already be part of it.
    if (!itens.isEmpty() && !sqlGrade.isEmpty())
        return sqlGrade;
    return "select * from " + tabela + " order by Codigo";
}
