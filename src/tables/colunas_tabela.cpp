#include "tables/colunas_tabela.h"

#include "tables/descricao_tabela.h"

#include "platform/sql/dataset.h"

#include <algorithm>

QStringList ColunasVisiveis(const Dataset& dados, const DescricaoTabela& descricao, QStringList* legendas)
{
    QStringList nomes;
    for (const QString& n : dados.fieldNames())
        nomes << n.toLower();
    // Positions are applied in the order the settings give them.
    for (const ColunaTabela& c : descricao.colunas) {
        if (c.posicao < 0 || !nomes.contains(c.nome))
            continue;
        nomes.removeAll(c.nome);
        nomes.insert(std::min<qsizetype>(c.posicao, nomes.size()), c.nome);
    }
    QStringList visiveis;
    const QStringList memos = ColunasMemo(descricao);
    for (const QString& n : nomes) {
        bool oculta = descricao.ocultas.contains(n) || memos.contains(n, Qt::CaseInsensitive);
        QString legenda = n;
        for (const ColunaTabela& c : descricao.colunas)
            if (c.nome == n) {
                oculta = oculta || c.oculta;
                if (!c.legenda.isEmpty())
                    legenda = c.legenda;
            }
        const Field* f = const_cast<Dataset&>(dados).findField(n);
        if (oculta || (f && f->type() == FieldType::Blob))
            continue;
        visiveis << n;
        if (legendas)
            *legendas << legenda;
    }
    return visiveis;
}
