#include "core/db/linhas_sql.h"

#include "platform/sql/connection.h"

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
