#include "core/db/linhas_sql.h"

#include "core/db/schema_catalogue.h"
#include "platform/sql/connection.h"

#include <stdexcept>

std::vector<LinhaSql> LinhasSql(Connection& conexao, const QString& sql)
{
    const ResultSet r = conexao.query(sql);
    std::vector<LinhaSql> linhas;
    linhas.reserve(r.rows.size());
    for (const auto& l : r.rows) {
        LinhaSql m;
        for (size_t i = 0; i < r.columns.size(); ++i) {
            const auto& v = l[i];
            // Blob bytes come one char per byte: the XML and notes are UTF-8.
            m.insert(r.columns[i].name.toLower(),
                     !v ? QString() : (r.columns[i].binary ? QString::fromUtf8(v->toLatin1()) : *v));
        }
        linhas.push_back(std::move(m));
    }
    return linhas;
}

std::vector<std::vector<LinhaSql>> LinhasDeUmaVez(Connection& conexao,
                                                  const std::vector<PedidoLinhas>& pedidos)
{
    std::vector<std::vector<LinhaSql>> linhas(pedidos.size());
    if (pedidos.empty())
        return linhas;
    conexao.connect();
    std::vector<QStringList> colunas;
    qsizetype largura = 0;
    for (const PedidoLinhas& p : pedidos) {
        const auto t = SchemaCatalogue::table(conexao, p.tabela.toLower());
        if (!t)
            throw std::runtime_error(("a tabela " + p.tabela + " não existe").toStdString());
        QStringList nomes;
        for (const CatalogueColumn& c : t->columns)
            nomes << c.name;
        largura = std::max(largura, nomes.size());
        colunas.push_back(nomes);
    }
    // Each table's columns at the same places, padded with nulls; the request and the row's place
    // in its own order come first, and the whole is sorted by them.
    QStringList ramos;
    for (size_t i = 0; i < pedidos.size(); ++i) {
        QStringList campos{QString::number(i) + QStringLiteral(" p__"),
                           QStringLiteral("row_number() over (order by ") + pedidos[i].ordem +
                               QStringLiteral(") n__")};
        for (qsizetype c = 0; c < largura; ++c)
            campos << (c < colunas[i].size() ? QLatin1Char('`') + colunas[i][c] + QLatin1Char('`')
                                             : QStringLiteral("null")) +
                          QStringLiteral(" c") + QString::number(c);
        ramos << QStringLiteral("select ") + campos.join(QLatin1Char(',')) + QStringLiteral(" from ") +
                     pedidos[i].tabela + QStringLiteral(" where ") + pedidos[i].condicao;
    }
    const ResultSet r =
        conexao.query(QStringLiteral("select * from (") + ramos.join(QStringLiteral(" union all ")) +
                      QStringLiteral(") u order by p__,n__"));
    for (const auto& l : r.rows) {
        const size_t i = size_t(l[0].value_or(QString()).toInt());
        const QStringList& nomes = colunas[i];
        LinhaSql m;
        for (qsizetype c = 0; c < nomes.size(); ++c) {
            const auto& v = l[size_t(c) + 2];
            m.insert(nomes[c],
                     !v ? QString()
                        : (r.columns[size_t(c) + 2].binary ? QString::fromUtf8(v->toLatin1()) : *v));
        }
        linhas[i].push_back(std::move(m));
    }
    return linhas;
}
