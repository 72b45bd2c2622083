/*
 * Finds the picture for an item with one query on the product and, only if that gives neither
 * photo nor file, up to two more on its subgroup and group. Each step returns as soon as it has
 * something, so at most one of the two result fields is filled.
 */
#include "checkout/rules/figura_caixa.h"

#include "checkout/rules/consultas_caixa.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

FiguraItemCaixa FiguraDoItem(const QString& codigo, const QString& empresa)
{
    FiguraItemCaixa f;
    if (codigo.trimmed().isEmpty())
        return f;
    Connection* rede = ConexaoCaixaRede();
    const ResultSet produto =
        rede->query("select fotoproduto,LocalFotoProduto,subgrupo,grupo from estoque where codigo=" +
                    ColocarAspas(codigo) + " and empresa=" + ColocarAspas(empresa) + " limit 0,1");
    if (produto.rows.empty())
        return f;
    const auto& linha = produto.rows.front();
    // toLatin1 gives one byte per character, as binary data needs; UTF-8 would turn bytes above
    // 127 into two.
    f.imagem = linha.at(0).value_or(QString()).toLatin1();
    if (!f.imagem.isEmpty())
        return f;
    f.arquivo = linha.at(1).value_or(QString()).trimmed();
    if (!f.arquivo.isEmpty())
        return f;
    // The numbers are positions in the select above, so its column order must not change alone.
    for (const auto& [tabela, coluna] : {std::pair{"subgrupo", 2}, std::pair{"grupo", 3}}) {
        const QString descricao = linha.at(coluna).value_or(QString()).trimmed();
        if (descricao.isEmpty())
            continue;
        const ResultSet figura = rede->query(QString("select jpeg from ") + tabela +
                                             " where Descricao=" + ColocarAspas(descricao) + " limit 0,1");
        if (!figura.rows.empty())
            f.imagem = figura.rows.front().at(0).value_or(QString()).toLatin1();
        if (!f.imagem.isEmpty())
            return f;
    }
    return f;
}
