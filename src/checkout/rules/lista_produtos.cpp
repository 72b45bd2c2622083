#include "checkout/rules/lista_produtos.h"

#include "core/db/busca_sql.h"
#include "core/text/conversoes.h"

#include <QStringList>

QString CondicaoBaseListaProdutos(const QString& empresa, const QString& condicaoExtra)
{
    QString c = "where Empresa=" + ColocarAspas(empresa) + " and Ativo<>'N'";
    if (!condicaoExtra.trimmed().isEmpty())
        c += " and " + condicaoExtra;
    return c;
}

QString SqlListaProdutos(const QString& condicaoBase, const FiltroListaProdutos& filtro, const QString& ordem,
                         const QString& limite)
{
    QString operador = " like ";
    QString antes, depois = "%";
    if (filtro.como == "diferente") {
        operador = "<>";
        depois.clear();
    } else if (filtro.como == "em qualquer parte") {
        antes = "%";
    } else if (filtro.como == "exatamente igual") {
        operador = "=";
        depois.clear();
    }
    // A typed "%" or "_" is the character itself, not a wildcard.
    auto valor = [&](const QString& texto) {
        const QString v = operador.contains("like") ? EscaparCuringas(texto) : texto;
        return ColocarAspas(antes + v + depois);
    };
    QStringList termos;
    const std::pair<const char*, QString> campos[] = {
        {"descricao", filtro.descricao},
        {"codigo", filtro.codigo},
        {"SubGrupo", filtro.subgrupo},
        {"Grupo", filtro.grupo},
        {"codigofornecedor", filtro.codigoFornecedor},
    };
    for (const auto& [coluna, texto] : campos)
        if (!texto.trimmed().isEmpty())
            termos << QString(coluna) + operador + valor(texto);
    if (filtro.como == "descrição detalhada" && !filtro.descricao.trimmed().isEmpty())
        termos = QStringList{"detalhada like " + ColocarAspas("%" + EscaparCuringas(filtro.descricao) + "%")};
    QString sql = "select codigo,codigofornecedor,unidade,descricao,reservado,saldo,precovenda,PRECOPROMOCAO,"
                  "PRECOREVENDA,PRECOPROMOCAOREVENDA,recno from estoque " +
                  condicaoBase;
    if (!termos.isEmpty())
        sql += " and " + termos.join(" and ");
    // The order is one of the list's own column names, never typed text.
    sql += " order by " + (NomeSqlValido(ordem.section(' ', 0, 0)) ? ordem : QStringLiteral("descricao"));
    if (!limite.isEmpty())
        sql += " " + limite;
    return sql;
}
