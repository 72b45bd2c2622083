/*
 * Carries a collector file into this workstation's count table and checks single rows of that
 * table. ImportarContagem cuts the lines by the configured layout, finds each product in `estoque`
 * and adds the quantity to the product's row. ValidarLinhaAjuste shares the same product lookup
 * for one row's code. The count table is reached through QvDbGlobal().Local, while products and
 * layout are read with a null connection argument, so the transaction on Local covers the count
 * rows only.
 */
#include "products/stock/contagem_coletor.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/files/file_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/sql/transaction.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <optional>

namespace {

// LerProduto fills the members by position. The first five are all texts, so swapping two of them
// would still compile and mix up the values.
struct ProdutoLido
{
    QString codigo, descricao, codigoFornecedor, unidade, ativo;
    double saldo = 0, precoVenda = 0;
};

// A failed query and an absent product both give nullopt, and callers cannot tell them apart. The
// condition must come complete, with its values already quoted.
std::optional<ProdutoLido> LerProduto(const QString& condicao)
{
    Dataset ds;
    if (!AbrirSql(
            ds, nullptr,
            "select codigo,descricao,codigofornecedor,saldo,unidade,precovenda,ativo from estoque where " +
                condicao + " limit 1") ||
        ds.isEmpty())
        return std::nullopt;
    const auto t = [&ds](const char* c) { return ds.fieldByName(c).asString(); };
    return ProdutoLido{t("codigo"),
                       t("descricao"),
                       t("codigofornecedor"),
                       t("unidade"),
                       t("ativo"),
                       ds.fieldByName("saldo").asFloat(),
                       ds.fieldByName("precovenda").asFloat()};
}

// A blank, a zero, a negative number or a text that LerInteiro refuses gives `padrao`; " 8 " gives
// 8.
int Positivo(const QString& texto, int padrao)
{
    qint64 v = 0;
    return LerInteiro(texto.trimmed(), v) && v > 0 ? int(v) : padrao;
}

} // namespace

// The machine code becomes part of a table name without quotes, so it may hold only characters
// that are allowed there.
QString NomeTabelaAjuste()
{
    return "ajuste" + CodigoMaquina;
}

// When the query fails or the table is empty, the struct's own defaults are returned. The defaults
// passed below repeat them, so a change has to be made in both places.
LayoutColetor LerLayoutColetor()
{
    Dataset ds;
    LayoutColetor l;
    if (AbrirSql(
            ds, nullptr,
            "select ajustecodigoposicao,ajustecodigocomprimento,ajusteqtdeposicao,ajusteqtdecomprimento from "
            "configgeral limit 1") &&
        !ds.isEmpty()) {
        l.codigoPosicao = Positivo(ds.fieldByName("ajustecodigoposicao").asString(), 1);
        l.codigoComprimento = Positivo(ds.fieldByName("ajustecodigocomprimento").asString(), 14);
        l.qtdePosicao = Positivo(ds.fieldByName("ajusteqtdeposicao").asString(), 15);
        l.qtdeComprimento = Positivo(ds.fieldByName("ajusteqtdecomprimento").asString(), 6);
    }
    return l;
}

// Positions count from 1 but mid() counts from 0, hence the -1. With the default layout, a
// 14-character code followed by "000012" gives that code and the quantity 12. On a shorter line
// mid() returns what is left, or an empty text.
LeituraColetor LerLinhaColetor(const QString& linha, const LayoutColetor& l)
{
    return {linha.mid(l.codigoPosicao - 1, l.codigoComprimento),
            TextoParaInteiro(linha.mid(l.qtdePosicao - 1, l.qtdeComprimento))};
}

QString CaminhoContagem()
{
    return QDir(PastaSistema).filePath("txt/contagem.txt");
}

// Returns true also when some codes were skipped or the file held no reading; only a file that
// does not open and an SqlError give false.
bool ImportarContagem(const QString& caminho, const QString& empresa)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        MostrarMensagem(NomeUsuario + " arquivo contagem.txt não foi encontrado na pasta " + caminho +
                            " não será possível fazer importação !!!",
                        "Atenção", "OK");
        return false;
    }
    // Read once, before the loop, so every line of the file is cut by the same layout.
    const LayoutColetor layout = LerLayoutColetor();
    // Read whole, so that a collector that ends its lines with a lone CR gives every reading and
    // not only its first; a CR left inside a line does not count as a character of it.
    const QString texto = QTextStream(&arquivo).readAll();
    std::vector<LeituraColetor> leituras;
    for (const QString& linha : LinhasDoTexto(texto))
        leituras.push_back(LerLinhaColetor(QString(linha).remove(u'\r'), layout));

    Connection& local = QvDbGlobal().Local;
    const QString tabela = NomeTabelaAjuste(), emp = ColocarAspas(empresa);
    try {
        RunInTransaction(local, [&] {
            for (const LeituraColetor& l : leituras) {
                const QString codigo = ColocarAspas(l.codigo);
                // The product code has priority: the supplier code is tried only when no product
                // of the company has this code as its own.
                auto produto = LerProduto("codigo=" + codigo + " and empresa=" + emp);
                if (!produto)
                    produto = LerProduto("codigofornecedor=" + codigo + " and empresa=" + emp);
                if (!produto) {
                    MostrarMensagem(NomeUsuario + " código [" + l.codigo + "] não encontrado, Verifique !!!",
                                    "Atenção", "OK");
                    // Leaves out this reading only; the ones before and after it are still
                    // written.
                    continue;
                }
                // The product's row, however the line named it: one product never gets two rows.
                const QString chaveLinha = "codigo=" + ColocarAspas(produto->codigo);
                const QString q = ValorSql(double(l.qtde)), saldo = ValorSql(produto->saldo),
                              preco = ValorSql(produto->precoVenda);
                // The assignments build on each other from left to right, as MySQL evaluates them,
                // so their order must stay. With a balance of 10, a price of 2, 4 already counted
                // and a reading of 3, saldodesejado becomes 7, saldodiferenca -3 and valor -6.
                const quint64 achadas =
                    local.execute("update " + tabela + " set saldodesejado=saldodesejado+" + q +
                                  ",saldodiferenca=saldodesejado-" + saldo + ",valor=" + preco +
                                  "*saldodiferenca where empresa=" + emp + " and " + chaveLinha);
                // A count of 0 does not prove that the row is missing: MySQL, for one, can count
                // only rows whose values changed, and a reading of quantity 0 may change none. The
                // extra query keeps such a reading from inserting a second row. A new row starts
                // from the reading alone: 3 read against a balance of 10 gives a difference of -7.
                if (achadas == 0 &&
                    local.query("select 1 from " + tabela + " where empresa=" + emp + " and " + chaveLinha)
                        .rows.empty())
                    local.execute(
                        "insert into " + tabela +
                        " (empresa,codigo,descricao,codigofornecedor,saldoatual,saldodesejado,saldodiferenca,"
                        "unidade,valor) values (" +
                        ListaAspas(
                            {empresa, produto->codigo, produto->descricao, produto->codigoFornecedor}) +
                        "," + saldo + "," + q + "," + q + "-" + saldo + "," + ColocarAspas(produto->unidade) +
                        "," + preco + "*(" + q + "-" + saldo + "))");
            }
        });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a contagem não foi importada, nada foi alterado: " + erro.message(),
                        "Atenção", "ERRO", {.cor = Vermelho});
        return false;
    }
    return true;
}

// Refuses in a fixed order: code already listed, product not found, product inactive. `recusa` is
// written only on a refusal and `produto` only on success, so neither is cleared on the other
// path.
bool ValidarLinhaAjuste(const QString& empresa, const QString& codigo, const QString& recno,
                        ProdutoContagem& produto, QString& recusa)
{
    const QString emp = ColocarAspas(empresa), cod = ColocarAspas(codigo);
    // The row's own recno is excluded, otherwise a row already saved would count as its own
    // duplicate.
    if (!PrimeiroCampoSql("select recno from " + NomeTabelaAjuste() + " where empresa=" + emp +
                              " and codigo=" + cod + " and recno<>" + ColocarAspas(recno) + " limit 1",
                          &QvDbGlobal().Local)
             .isEmpty()) {
        recusa = NomeUsuario + ", esse código já foi lançado verifique !!!";
        return false;
    }
    // Only the product code is accepted here; there is no second try by supplier code as in the
    // import.
    const auto p = LerProduto("codigo=" + cod + " and empresa=" + emp);
    if (!p) {
        recusa = NomeUsuario + " código do produto não encontrado pra empresa [" + empresa + "] !!!";
        return false;
    }
    // Only "N" refuses; a blank or any other value passes.
    if (p->ativo == "N") {
        recusa = NomeUsuario + " código do produto está inativado, impossível fazer ajuste !!!";
        return false;
    }
    // Filled by position in the order of ProdutoContagem, which has no `ativo`. The code is the
    // one stored in `estoque`, not the text received.
    produto = {p->codigo, p->descricao, p->codigoFornecedor, p->unidade, p->saldo, p->precoVenda};
    return true;
}
