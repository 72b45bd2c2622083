#include "admin/impressao_extra.h"

#include "core/text/conversoes.h"
#include "platform/sql/connection.h"

const std::vector<ColunaImpressaoExtra>& ColunasImpressaoExtra()
{
    static const std::vector<ColunaImpressaoExtra> colunas = {
        {"modulo", "Módulo", 30},         {"tituloformulario", "Título", 50},
        {"nomeformulario", "Nome", 50},   {"sintaxesql", "Sintaxe Sql", 50},
        {"versao", "Versão", 5},          {"versaocompleta", "Versão completa", 15},
        {"nomeresumido", "Resumido", 15}, {"ativo", "Ativo [S/N]", 1},
    };
    return colunas;
}

std::vector<LinhaImpressaoExtra> LerImpressoesExtra(Connection& conexao)
{
    const ResultSet r = conexao.query(
        "select recno,modulo,tituloformulario,nomeformulario,sintaxesql,versao,versaocompleta,nomeresumido,"
        "ativo,descricao from impressaotipo order by modulo,tituloformulario");
    std::vector<LinhaImpressaoExtra> linhas;
    for (const auto& l : r.rows) {
        auto v = [&](int i) { return l.at(i).value_or(QString()); };
        linhas.push_back({v(0).toLongLong(), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9)});
    }
    return linhas;
}

RecusaImpressaoExtra GravarImpressaoExtra(Connection& conexao, LinhaImpressaoExtra& linha)
{
    ImpressaoExtra checada{linha.modulo, linha.titulo, linha.nome, linha.sintaxeSql,
                           linha.ativo.trimmed().toUpper()};
    const RecusaImpressaoExtra recusa = ValidarImpressaoExtra(checada);
    if (!recusa.mensagem.isEmpty())
        return recusa;
    linha.nome = checada.nome;
    linha.ativo = checada.ativo;
    const QStringList valores = {
        "modulo=" + ColocarAspas(linha.modulo),
        "tituloformulario=" + ColocarAspas(linha.titulo),
        "nomeformulario=" + ColocarAspas(linha.nome),
        "sintaxesql=" + ColocarAspas(linha.sintaxeSql),
        "versao=" + ColocarAspas(linha.versao),
        "versaocompleta=" + ColocarAspas(linha.versaoCompleta),
        "nomeresumido=" + ColocarAspas(linha.resumido),
        "ativo=" + ColocarAspas(linha.ativo),
        "descricao=" + ColocarAspas(linha.descricao),
    };
    if (linha.recno > 0) {
        conexao.execute("update impressaotipo set " + valores.join(',') +
                        " where recno=" + QString::number(linha.recno));
    } else {
        conexao.execute("insert into impressaotipo set " + valores.join(','));
        linha.recno = qint64(conexao.lastInsertId());
    }
    return {};
}

void ExcluirImpressaoExtra(Connection& conexao, qint64 recno)
{
    conexao.execute("delete from impressaotipo where recno=" + QString::number(recno));
}
