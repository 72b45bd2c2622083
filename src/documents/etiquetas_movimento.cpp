/*
 * Builds label data in two independent ways: product labels become rows in a scratch table, and
 * address labels become plain strings handed back to the caller. For products, a document's items
 * are read over one connection and their rows written over another, so the two roles must not be
 * swapped. For addresses, the document list is walked, each customer is looked up by name, and the
 * found row goes through a column-reading callback to the text builder, which touches no database
 * itself.
 */
#include "documents/etiquetas_movimento.h"

#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "documents/linhas_documento.h"
#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"
#include "platform/sql/transaction.h"

namespace {

const QString CR = QStringLiteral("\r");

} // namespace

int MontarEtiquetasProdutos(Connection& rede, Connection& tmp, const QString& tabela,
                            const QString& tabelaItens, const QString& empresa, const QString& numero,
                            const QString& fantasia)
{
    const auto itens = LinhasDocumento(rede, "select * from " + tabelaItens + OndeDocumento(empresa, numero) +
                                                 " order by recno");
    // The list is emptied (or made, on a machine that never had it) before the unit.
    LimparTabela(tabela, "tmp");
    int escritas = 0;
    // The unit covers the writes on `tmp`; the lookups inside it go through `rede`.
    RunInTransaction(tmp, [&] {
        // Starting again from zero here keeps the count right even if the body runs more than
        // once.
        escritas = 0;
        for (const LinhaDocumento& item : itens) {
            if (item.value("tipo") == "R")
                continue;
            // Quantities are summed per size and colour, so movements of 3 and 2 for the same pair
            // give one row with 5. The inner joins drop movements whose grid entry or product is
            // gone, while the left joins keep those that lack a size or colour description.
            const auto grades = LinhasDocumento(
                rede,
                "select grade.codigofornecedor as "
                "codfornecgrade,estoque.DescricaoEtiqueta,estoque.Localizacao,"
                "estoque.EstoqueExtra1,estoque.EstoqueExtra2,estoque.EstoqueExtra3,estoque.GRUPO,"
                "estoque.PrecoVenda,sum(grademovimento.qtde) as saldo,gradedesc1.gradedesc1 as DescGrade1,"
                "gradedesc2.gradedesc2 as DescGrade2 from grademovimento"
                " inner join grade on grade.recno=grademovimento.id_grade"
                " inner join estoque on estoque.recno=grade.id_estoque"
                " left join gradedesc1 on gradedesc1.recno=grade.id_gradedesc1"
                " left join gradedesc2 on gradedesc2.recno=grade.id_gradedesc2"
                " where grademovimento.id_vendadet=" +
                    ColocarAspas(item.value("recno")) +
                    " group by gradedesc1.gradedesc1,gradedesc2.gradedesc2 order by DescGrade1");
            // Finding a grid row is what decides the branch, not its quantity: an item whose pairs
            // all sum to 0 gets no label and doesn't fall back to the plain one below.
            if (!grades.empty()) {
                for (const LinhaDocumento& g : grades) {
                    if (!(ValorLinha(g, "saldo") > 0))
                        continue;
                    // The supplier code and description come from the grid and product first, and
                    // from the document's item when those are blank.
                    tmp.execute(
                        "insert into " + tabela +
                        " (numero,codigo,empresa,codigofornecedor,descricao,local,fantasia,extra1,extra2,"
                        "extra3,"
                        "grupo,gradedesc1,gradedesc2,precovenda,qtde) VALUES (" +
                        ColocarAspas(item.value("numero")) + "," + ColocarAspas(item.value("codigo")) + "," +
                        ColocarAspas(item.value("empresa")) + "," +
                        ColocarAspas(PrimeiroNaoVazio(g.value("codfornecgrade").trimmed(),
                                                      item.value("codigofornecedor"))) +
                        "," +
                        ColocarAspas(PrimeiroNaoVazio(g.value("descricaoetiqueta").trimmed(),
                                                      item.value("descricao"))) +
                        "," + ColocarAspas(g.value("localizacao")) + "," + ColocarAspas(fantasia) + "," +
                        ColocarAspas(g.value("estoqueextra1")) + "," +
                        ColocarAspas(g.value("estoqueextra2")) + "," +
                        ColocarAspas(g.value("estoqueextra3")) + "," + ColocarAspas(g.value("grupo")) + "," +
                        ColocarAspas(g.value("descgrade1")) + "," + ColocarAspas(g.value("descgrade2")) +
                        "," + ValorSql(ValorLinha(g, "precovenda")) + "," + ValorSql(ValorLinha(g, "saldo")) +
                        ")");
                    ++escritas;
                }
                continue;
            }
            // An item without a grid is matched to its product by code and company. Price and
            // extras come from the product; description, supplier code and quantity stay as the
            // document has them.
            const auto produto = LinhasDocumento(
                rede, "select recno,estoqueextra1,estoqueextra2,estoqueextra3,precovenda from estoque where "
                      "codigo=" +
                          ColocarAspas(item.value("codigo")) +
                          " and empresa=" + ColocarAspas(item.value("empresa")) + " limit 1");
            if (produto.empty())
                continue;
            const LinhaDocumento& p = produto.front();
            // Location, shop name, group, size and colour are not set here, so they take the
            // table's defaults.
            tmp.execute(
                "insert into " + tabela +
                " (numero,codigo,empresa,codigofornecedor,descricao,precovenda,extra1,extra2,extra3,"
                "qtde) VALUES (" +
                ColocarAspas(item.value("numero")) + "," + ColocarAspas(item.value("codigo")) + "," +
                ColocarAspas(item.value("empresa")) + "," + ColocarAspas(item.value("codigofornecedor")) +
                "," + ColocarAspas(item.value("descricao")) + "," + ValorSql(ValorLinha(p, "precovenda")) +
                "," + ColocarAspas(p.value("estoqueextra1")) + "," + ColocarAspas(p.value("estoqueextra2")) +
                "," + ColocarAspas(p.value("estoqueextra3")) + "," + ValorSql(ValorLinha(item, "qtde")) +
                ")");
            ++escritas;
        }
    });
    return escritas;
}

QString TextoEtiquetaEndereco(const ColunaCliente& c)
{
    QString texto = c("Nome") + " " + CR + "Atenção de:" + c("Apelido") + CR;
    // The collection street alone decides: once filled, the other collection fields are used even
    // when empty, and are not completed from the main address.
    if (!c("EnderecoCob").isEmpty())
        return texto + c("EnderecoCob") + CR + c("BairroCob") + CR + c("CidadeCob") + " - " + c("UFCob") +
               " - Cep:" + c("CepCob");
    // Trimming removes the outer space left by an empty first or last part: "", "das Flores" and
    // "10" give "das Flores 10".
    return texto + (c("logradouro") + " " + c("Endereco") + " " + c("Numero")).trimmed() + CR + c("Bairro") +
           CR + c("Cidade") + " - " + c("Uf") + " - Cep:" + c("Cep");
}

QStringList TextosEtiquetasEndereco(Connection& rede, Dataset& documentos)
{
    QStringList textos;
    if (!documentos.active())
        return textos;
    // This moves the caller's dataset and leaves it at the end. A customer with two listed
    // documents gets two labels.
    for (documentos.first(); !documentos.eof(); documentos.next()) {
        const auto cliente = LinhasDocumento(
            rede, "select Nome,Apelido,logradouro,Endereco,Numero,Bairro,Cidade,Uf,Cep,EnderecoCob,BairroCob,"
                  "CidadeCob,UFCob,CepCob from cliente where fantasia=" +
                      ColocarAspas(documentos.fieldByName("cliente").asString()) + " limit 1");
        if (cliente.empty())
            continue;
        const LinhaDocumento& linha = cliente.front();
        // The builder asks for names in mixed case, such as "EnderecoCob", while the row is read
        // by lower-case keys. The reference to the row is enough because the builder doesn't keep
        // the callback.
        textos << TextoEtiquetaEndereco(
            [&linha](const QString& coluna) { return linha.value(coluna.toLower()); });
    }
    return textos;
}
