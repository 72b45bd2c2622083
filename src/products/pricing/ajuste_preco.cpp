/*
 * Changes sale prices through a work list kept in the machine's local database. Rows enter the
 * list one by one (BuscarProdutoPreco, then IncluirAjustePreco) or in bulk (CondicaoCapturaPreco,
 * then CapturarAjustePreco). AplicarAjustePreco then writes the new prices to `estoque` on the
 * network database as one unit, logs them and removes the rows from the list. The two databases
 * cannot share a transaction, so a key kept in the local one ties a repeated try to the first.
 */
#include "products/pricing/ajuste_preco.h"

#include "core/db/activity_log.h"
#include "core/db/busca_sql.h"
#include "core/db/chave_postagem.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QCryptographicHash>
#include <stdexcept>
#include <vector>

namespace {

// Thrown to leave the posting unit when rows have failed. It carries nothing, because the reasons
// are already in `falharam`, and being a type of its own keeps it apart from SqlError.
struct LinhasFalharam
{
};

QString Texto(const std::optional<QString>& v)
{
    return v.value_or(QString());
}

} // namespace

// The machine code in the name gives each machine its own list.
QString NomeTabelaAjustePreco()
{
    return "ajustepreco" + CodigoMaquina;
}

// Without a comma, a point is taken as the decimal mark: "12.50" becomes "12,50". With a comma the
// text is left alone, so "1.234,50" keeps its point as thousands mark.
double PrecoDigitado(const QString& texto)
{
    QString t = texto;
    if (!t.contains(','))
        t.replace('.', ',');
    return TextoParaValor(t);
}

// The product code is tried before the supplier's code, so a text that matches both finds the
// product with that code. `produto` is written only on success.
bool BuscarProdutoPreco(const QString& digitado, const QString& empresa, ProdutoAjustePreco& produto)
{
    for (const char* coluna : {"codigo", "CodigoFornecedor"}) {
        Dataset ds;
        if (!AbrirSql(ds, nullptr,
                      "select recno,CodigoFornecedor,Descricao,precovenda,ativo,codigo from estoque where " +
                          QString(coluna) + "=" + ColocarAspas(digitado) +
                          " and empresa=" + ColocarAspas(empresa) + " limit 1") ||
            ds.isEmpty())
            continue;
        // An inactive product ends the search at once, without trying the supplier's code. A null
        // `ativo` counts as active, as it does in CapturarAjustePreco.
        if (ds.fieldByName("ativo").asString() == "N") {
            MostrarMensagem("produto [" + ds.fieldByName("codigo").asString() + "] [" +
                                ds.fieldByName("Descricao").asString() +
                                "] está inativo não pode ser alterado preço !!!",
                            "Atenção", "OK", {.cor = Vermelho});
            return false;
        }
        produto = {ds.fieldByName("recno").asString(), ds.fieldByName("codigo").asString(),
                   ds.fieldByName("CodigoFornecedor").asString(), ds.fieldByName("Descricao").asString(),
                   ds.fieldByName("precovenda").asFloat()};
        return true;
    }
    MostrarMensagem("Código não encontrado !!!", "Atenção", "OK", {.cor = Vermelho});
    return false;
}

bool IncluirAjustePreco(const QString& empresa, const ProdutoAjustePreco& p, const QString& novo)
{
    const double valor = TextoParaValor(novo);
    if (valor <= 0) {
        MostrarMensagem("o valor não pode ser menor ou igual a zero !!!", "Atenção", "OK", {.cor = Vermelho});
        return false;
    }
    if (p.recno.isEmpty())
        return false; // no product was looked up: nothing to add
    // `id_estoque` keeps the recno of the product, which AplicarAjustePreco uses to find it again;
    // the list's own recno only identifies the row in the list.
    return ExecutaSql(
        "insert into " + NomeTabelaAjustePreco() +
            " (empresa,codigo,descricao,codigofornecedor,precoatual,preconovo,id_estoque) values (" +
            ListaAspas({empresa, p.codigo, p.descricao, p.codigoFornecedor}) + "," + ValorSql(p.precoVenda) +
            "," + ValorSql(valor) + "," + ColocarAspas(p.recno) + ")",
        &QvDbGlobal().Local, true);
}

// Empty fields add no condition. With group "A" alone the result is " grupo=" and the quoted
// value; with nothing filled in it is empty, which CapturarAjustePreco takes as the whole company.
QString CondicaoCapturaPreco(const QString& fornecedor, const QString& grupo, const QString& subgrupo,
                             const QString& descricao)
{
    QStringList partes;
    if (!fornecedor.isEmpty())
        partes << " fornecedor=" + ColocarAspas(fornecedor);
    if (!grupo.isEmpty())
        partes << " grupo=" + ColocarAspas(grupo);
    if (!subgrupo.isEmpty())
        partes << " subgrupo=" + ColocarAspas(subgrupo);
    if (!descricao.isEmpty())
        partes << " descricao like " + PadraoComecaCom(descricao);
    return partes.join(" and ");
}

// Gives -1 when the user declines, 0 when nothing was captured or an error occurred, and otherwise
// the number of rows added.
int CapturarAjustePreco(const QString& empresa, const QString& condicao)
{
    const QString pergunta =
        condicao.isEmpty()
            ? NomeUsuario + ", deseja importar todos os Produtos da Empresa [" + empresa + "] ?"
            : NomeUsuario + ", deseja importar os produtos do arquivo de estoque = " + condicao + " ?";
    if (MostrarMensagem(pergunta, "Responda-me", "?") != "SIM")
        return -1;
    Dataset ds;
    // The test for null is needed because in SQL a null `ativo` is not different from 'N', and
    // such products would be left out.
    if (!AbrirSql(ds, nullptr,
                  "select recno,codigo,CodigoFornecedor,Descricao,precovenda from estoque where " +
                      (condicao.isEmpty() ? QString() : condicao + " and ") +
                      "(ativo<>'N' or ativo is null) and TipoProduto='Produto' and Empresa=" +
                      ColocarAspas(empresa)))
        return 0;
    Connection& local = QvDbGlobal().Local;
    int n = 0;
    try {
        RunInTransaction(local, [&] {
            // The count and the cursor both start again inside the unit, so that running it a
            // second time would give the same rows and the same count.
            n = 0;
            // Capturing the whole company replaces the list, while a capture with a condition adds
            // to it. The delete is in the same transaction, so a failed insert brings the old list
            // back.
            if (condicao.isEmpty())
                local.execute("delete from " + NomeTabelaAjustePreco());
            for (ds.first(); !ds.eof(); ds.next(), ++n)
                local.execute("insert into " + NomeTabelaAjustePreco() +
                              " (empresa,codigo,descricao,codigofornecedor,precoatual,id_estoque) values (" +
                              ListaAspas({empresa, ds.fieldByName("codigo").asString(),
                                          ds.fieldByName("Descricao").asString(),
                                          ds.fieldByName("CodigoFornecedor").asString()}) +
                              "," + ValorSql(ds.fieldByName("precovenda").asFloat()) + "," +
                              ColocarAspas(ds.fieldByName("recno").asString()) + ")");
        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", os produtos não foram capturados: " + erro.message(), "Atenção",
                        "ERRO", {.cor = Vermelho});
        return 0;
    }
    return n;
}

QString OrdemAjustePreco(const QString& ordem)
{
    // The order names a column of the list and nothing else: it goes into the statement as is.
    static const QStringList colunas{"recno",      "codigo",    "descricao", "codigofornecedor",
                                     "precoatual", "preconovo", "empresa",   "id_estoque"};
    // Lower case makes the comparison with the names above independent of how the order was typed:
    // "Descricao DESC" gives " order by descricao desc,recno".
    QString coluna = ordem.trimmed().toLower();
    bool desc = false;
    if (coluna.endsWith(" desc")) {
        desc = true;
        coluna = coluna.chopped(5).trimmed();
    }
    if (!colunas.contains(coluna))
        return " order by recno desc";
    // The recno at the end gives rows with equal values a fixed order.
    return " order by " + coluna + (desc ? " desc" : "") + (coluna == "recno" ? "" : ",recno");
}

// Works in four steps: read the rows, post the prices, log them, clear the list. A failure before
// the prices are written returns false and keeps the list; once they are written the result is
// true, even if the clearing fails.
bool AplicarAjustePreco(const QString& condicao, const QString& ordem, QStringList* falhas)
{
    struct Linha
    {
        QString recno, codigo, descricao, idEstoque;
        double atual = 0, novo = 0;
    };
    // The rows are held in memory so that the posting and the log work from the same reading of
    // the list.
    std::vector<Linha> linhas;
    Connection& local = QvDbGlobal().Local;
    // The same condition selects the rows to read and, at the end, the rows to delete, so the two
    // must stay identical.
    const QString onde = condicao.isEmpty() ? QString() : " where " + condicao;
    try {
        // Columns are read by position, so the select list and the indexes must change together.
        for (const auto& r :
             local
                 .query("select recno,codigo,descricao,id_estoque,precoatual,preconovo from " +
                        NomeTabelaAjustePreco() + onde + OrdemAjustePreco(ordem))
                 .rows)
            linhas.push_back({Texto(r[0]), Texto(r[1]), Texto(r[2]), Texto(r[3]), Texto(r[4]).toDouble(),
                              Texto(r[5]).toDouble()});
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a lista de preços não pôde ser lida: " + erro.message(), "Atenção",
                        "ERRO", {.cor = Vermelho});
        return false;
    }

    // The list (or the range of it applied) keeps one key until its rows leave the list, so a
    // try repeated after a lost reply does not take the new price for the old one.
    const QString rotina =
        condicao.isEmpty()
            ? QString("AjustePreco")
            : "AjustePreco " +
                  QCryptographicHash::hash(condicao.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // `rotina` is the name the key is kept under, here and when it is discarded, so both calls
    // need the same text. The 16 hexadecimal digits of the hash give each range a short name of
    // its own, and the same range finds its key again.
    QString chave;
    try {
        chave = ChavePendente(local, rotina);
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a lista de preços não pôde ser lida: " + erro.message(), "Atenção",
                        "ERRO", {.cor = Vermelho});
        return false;
    }
    QStringList falharam;
    Connection& rede = QvDbGlobal().Rede;
    ResultadoPostagem resultado;
    try {
        resultado = ExecutarPostagem(rede, chave, "Ajuste de preço", [&] {
            // Names left by an earlier run of this unit would otherwise be reported a second time.
            falharam.clear();
            for (const Linha& l : linhas) {
                if (l.novo <= 0)
                    continue;
                QString motivo;
                try {
                    // A failed statement undoes only itself: the others go on, so that every
                    // failing row is named at once (the unit is undone after the last row).
                    TolerateRefusal segue(rede);
                    // MySQL assigns from left to right, so the old price must be saved first: with
                    // 10 stored and 12 new, `precovendaantigo` gets 10; the other way round both
                    // would be 12. An update that changes nothing can also report 0 rows, so the
                    // second query tells a missing product from one that already has the price.
                    if (rede.execute("update estoque set precovendaantigo=precovenda,precovenda=" +
                                     ValorSql(l.novo) + " where recno=" + ColocarAspas(l.idEstoque)) == 0 &&
                        rede.query("select 1 from estoque where recno=" + ColocarAspas(l.idEstoque))
                            .rows.empty())
                        motivo = "produto não encontrado";
                } catch (const SqlError& erro) {
                    // A conflict or a lost connection concerns the whole unit and not this row, so
                    // it is passed on to ExecutarPostagem.
                    if (erro.isRetryableConflict() || erro.isConnectionLost())
                        throw;
                    motivo = erro.message();
                }
                if (!motivo.isEmpty())
                    falharam << "ítem " + l.recno + " código [" + l.codigo + "] " + l.descricao + ": " +
                                    motivo;
            }
            if (!falharam.isEmpty())
                throw LinhasFalharam{}; // undoes the rows already written
            return QString();
        });
    } catch (const LinhasFalharam&) {
    }
    if (!resultado.gravada()) {
        // With the reply lost it is not known whether the prices were written. The list and its
        // key stay, so a new try runs under the same key.
        if (resultado.respostaPerdida) {
            MostrarMensagem(MensagemDesfechoPostagem(resultado, "o ajuste de preços") +
                                " A lista foi mantida.",
                            "Atenção", "ERRO", {.cor = Vermelho});
            return false;
        }
        // No row was at fault here, so the error of the posting itself is shown.
        if (falharam.isEmpty())
            falharam = QStringList{resultado.erro};
        // The caller may pass null; the list is filled only on this path, not when reading the
        // list failed or the reply was lost.
        if (falhas)
            *falhas = falharam;
        MostrarMensagem(NomeUsuario + ", nenhum preço foi alterado e a lista foi mantida; verifique:\r\n" +
                            falharam.join("\r\n"),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }

    // The log is written after the posting has succeeded, so an undone unit leaves no entries. The
    // old value comes from the list, as it was when the product was added.
    for (const Linha& l : linhas)
        GravarLog("Ajuste de preço", "código [" + l.codigo + "]\r\ndescrição [" + l.descricao +
                                         "]\r\nvalor antigo [" + TextoFixo(l.atual, 2, 15) +
                                         "]\r\nvalor novo [" + TextoFixo(l.novo, 2, 15) + "]\r\n");
    // The applied rows and their key leave together; should that fail, the key stands and a new
    // try changes no price.
    try {
        RunInTransaction(local, [&] {
            local.execute("delete from " + NomeTabelaAjustePreco() + onde);
            DescartarChavePendente(local, rotina);
        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", os preços foram alterados, mas a lista não pôde ser limpa (" +
                            erro.message() + "); aplicá-la de novo não altera nenhum preço.",
                        "Atenção", "ERRO", {.cor = Vermelho});
        // The prices are already in place, so the caller gets success despite the message.
        return true;
    }
    const QString aviso = MensagemDesfechoPostagem(resultado, "o ajuste de preços");
    MostrarMensagem(aviso.isEmpty() ? NomeUsuario + ", Alteraão de preço Realizado com Sucesso !!!" : aviso,
                    "Lembrete !!!", "OK", {.cor = Verde});
    return true;
}
