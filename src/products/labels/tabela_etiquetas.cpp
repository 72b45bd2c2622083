/*
 * Names this machine's two scratch tables and works on the label rows in the first of them.
 * Product data is read through QvDbGlobal().Rede, while the list is read and rewritten through
 * QvDbGlobal().Tmp. The two functions that fill a row work on the one the caller has positioned
 * and leave the posting to the caller, whereas GerarEtiquetasSerial and the removal of rows
 * without description change the table directly with SQL.
 */
#include "products/labels/tabela_etiquetas.h"

#include "core/db/machine_tables.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

#include <cmath>
#include <utility>

const char* const CamposEtiqueta =
    "recno,empresa,lote,numero,codigo,descricao,precovenda,precounitario,desconto,acrescimo,qtde,"
    "codigofornecedor,fantasia,extra1,extra2,Extra3,Grupo,gradedesc1,gradedesc2,local,PrecoPromocao,"
    "PrecoRevenda,PrecoPromocaoRevenda";

// An empty answer from NomeTabelaMaquina leads to the plain join of prefix and machine code, so
// tempdetalhe on a machine with code 01 gives tempdetalhe01.
QString TabelaDaMaquina(const QString& prefixo)
{
    return PrimeiroNaoVazio(NomeTabelaMaquina(prefixo), prefixo + CodigoMaquina);
}

QString TabelaListaEtiquetas()
{
    return TabelaDaMaquina("tempdetalhe");
}

QString TabelaCodBarra()
{
    return TabelaDaMaquina("tempcodbarra");
}

void ApagarEtiquetasSemDescricao()
{
    // Null is tested apart because a comparison with = never matches it in SQL.
    ExecutaSqlTmp("delete from " + TabelaListaEtiquetas() + " where descricao=" + ColocarAspas("") +
                      " or descricao is null",
                  false, true);
}

namespace {

// A code the program copies into the row: the lookup the column runs for a typed code must not
// run again on it (a product without a factory code would be "not found" by its blank one).
void CopiarCodigoEtiqueta(Field& campo, const QString& codigo)
{
    // The handler is taken out of the field for this one assignment and put back afterwards, so
    // codes typed later are still looked up.
    const auto consulta = std::exchange(campo.onSetText, {});
    campo.setAsString(codigo);
    campo.onSetText = consulta;
}

} // namespace

bool PreencherEtiquetaPorCodigo(Dataset& linha, const QString& codigo, bool porFabrica)
{
    Dataset produto(&QvDbGlobal().Rede);
    const QString empresa = linha.fieldByName("empresa").asString();
    const QString chave = porFabrica ? "codigofornecedor" : "codigo";
    const QString campos = porFabrica
                               ? "descricao,codigo,precovenda,PrecoPromocao,PrecoRevenda,precoPromocaoRevenda"
                               : "recno,descricao,codigofornecedor,precovenda,PrecoPromocao,PrecoRevenda,"
                                 "precoPromocaoRevenda";
    // The key names and their values are joined by semicolons in the same order: codigo;empresa
    // goes with 10;1 for code 10 in company 1. The row is touched only after the product is found,
    // which is why a failed lookup changes nothing in it.
    if (!LocalizarRegistro(produto, &QvDbGlobal().Rede, "estoque", chave + ";empresa", codigo + ";" + empresa,
                           campos)) {
        MostrarMensagem(NomeUsuario + (porFabrica ? " código fornecedor não encontrado !!!"
                                                  : " código não encontrado !!!"),
                        "Atenção", "OK");
        return false;
    }
    // Only a row being browsed needs edit; one already being edited or inserted keeps its state
    // and the values typed so far.
    if (linha.state() == Dataset::State::Browse)
        linha.edit();
    linha.fieldByName(chave).setAsString(codigo);
    CopiarCodigoEtiqueta(linha.fieldByName(porFabrica ? "codigo" : "codigofornecedor"),
                         produto.fieldByName(porFabrica ? "codigo" : "codigofornecedor").asString());
    linha.fieldByName("qtde").setAsFloat(1);
    linha.fieldByName("descricao").setAsString(produto.fieldByName("descricao").asString());
    for (const char* preco : {"precovenda", "PrecoPromocao", "PrecoRevenda", "PrecoPromocaoRevenda"})
        linha.fieldByName(preco).setAsFloat(produto.fieldByName(preco).asFloat());
    return true;
}

bool CopiarUnidadeParaEtiqueta(Dataset& linha, const QString& idEstoque, const QString& unidade)
{
    Dataset u(&QvDbGlobal().Rede);
    // The empty test comes first, so without a unit the database is not asked.
    if (unidade.isEmpty() ||
        !LocalizarRegistro(u, &QvDbGlobal().Rede, "estoqueunidade", "id_estoque;unidade",
                           idEstoque + ";" + unidade,
                           "recno,descricao,codigofornecedor,precovenda,PrecoPromocao,PrecoRevenda,"
                           "precoPromocaoRevenda"))
        return false;
    if (linha.state() == Dataset::State::Browse)
        linha.edit();
    const QString descricao = u.fieldByName("descricao").asString();
    // Trimming serves the test only: a description of blanks leaves the text already in the row,
    // and any other is stored as it was read.
    if (!descricao.trimmed().isEmpty())
        linha.fieldByName("descricao").setAsString(descricao);
    CopiarCodigoEtiqueta(linha.fieldByName("codigofornecedor"), u.fieldByName("codigofornecedor").asString());
    for (const char* preco : {"precovenda", "PrecoPromocao", "PrecoRevenda", "PrecoPromocaoRevenda"})
        linha.fieldByName(preco).setAsFloat(u.fieldByName(preco).asFloat());
    return true;
}

bool QuantidadeEtiquetaValida(double qtde)
{
    // llround takes halves away from zero: 0.5 becomes 1 and passes, 0.4 becomes 0 and is refused.
    if (std::llround(qtde) >= 1)
        return true;
    MostrarMensagem(NomeUsuario + ", quantidade não pode ser menor ou igual a zero !!!", "Atenção", "OK");
    return false;
}

// Expands the list row by row, with one transaction for each row expanded. Three serial numbers
// under a row's document give three new rows, remove the original and add 3 to the result; rows
// skipped by a continue add nothing.
int GerarEtiquetasSerial()
{
    const QString tabela = TabelaListaEtiquetas();
    Dataset lista(&QvDbGlobal().Tmp);
    if (!AbrirSql(lista, &QvDbGlobal().Tmp,
                  "select recno,empresa,numero,codigo,lote from " + tabela + " order by numero"))
        return 0;
    int escritas = 0;
    for (lista.first(); !lista.eof(); lista.next()) {
        // Rows written by an earlier call carry this mark and must not be expanded again.
        if (lista.fieldByName("lote").asString() == "Serie")
            continue;
        const QString empresa = lista.fieldByName("empresa").asString();
        Dataset series(&QvDbGlobal().Rede);
        if (!AbrirSql(series, &QvDbGlobal().Rede,
                      "select * from seriecp where empresa=" + ColocarAspas(empresa) +
                          " and numero=" + ColocarAspas(lista.fieldByName("numero").asString())))
            continue;
        Dataset produto(&QvDbGlobal().Rede);
        // The product is looked up only when there are serial numbers; if either is missing, the
        // original row stays.
        if (series.isEmpty() ||
            !LocalizarRegistro(produto, &QvDbGlobal().Rede, "estoque", "codigo;empresa",
                               lista.fieldByName("codigo").asString() + ";" + empresa,
                               "precovenda,descricao,PrecoPromocao,PrecoRevenda,precoPromocaoRevenda"))
            continue;
        // The serial rows and the removal of the row they replace go together.
        int daLinha = 0;
        RunInTransaction(QvDbGlobal().Tmp, [&] {
            // Starts over inside the body, so that a body run again counts its rows once.
            daLinha = 0;
            for (series.first(); !series.eof(); series.next()) {
                const QString serial = series.fieldByName("codigobarra").asString();
                auto preco = [&](const char* c) {
                    return ColocarAspas(ValorSql(produto.fieldByName(c).asFloat()));
                };
                if (ExecutaSqlTmp(
                        "insert into " + tabela +
                            " (empresa,numero,codigo,codigofornecedor,descricao,precovenda,lote,qtde,"
                            "PrecoPromocao,PrecoRevenda,PrecoPromocaoRevenda) VALUES (" +
                            ColocarAspas(empresa) + "," +
                            ColocarAspas(series.fieldByName("numero").asString()) + "," +
                            ColocarAspas(serial) + "," + ColocarAspas(serial) + "," +
                            ColocarAspas(produto.fieldByName("descricao").asString()) + "," +
                            preco("precovenda") + "," + ColocarAspas("Serie") + ",'1'," +
                            preco("PrecoPromocao") + "," + preco("PrecoRevenda") + "," +
                            preco("PrecoPromocaoRevenda") + ")",
                        false, true))
                    ++daLinha;
            }
            // If no insert went through, the original row is kept, so its label is not lost.
            if (daLinha > 0)
                ExecutaSqlTmp("delete from " + tabela +
                                  " where recno=" + ColocarAspas(lista.fieldByName("recno").asString()),
                              false, true);
        });
        escritas += daLinha;
    }
    return escritas;
}

QString TamanhoFonteEtiqueta(const QString& texto)
{
    // A text that reads as 2 gives 4, and one that reads as 12 stays 12.
    return QString::number(std::max<qint64>(4, TextoParaInteiro(texto)));
}
