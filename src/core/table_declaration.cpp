/*
 * Collects columns through AdicionarCampo in one shared list, which CriaArquivoSql then turns into
 * a create table statement and empties, so a table's columns have to be declared just before it is
 * created.
 */
#include "core/table_declaration.h"

#include "core/qv_db.h"
#include "core/statement_routines.h"

// Provisional: creates a missing table from its declaration, with "recno" as the key; the
// complete create-or-alter replaces it.
namespace {
QStringList definicao;
}

void AdicionarCampo(const QString& nome, const QString& tipo, const QString& tamanho, const QString& novaDefinicao,
                    const QString&)
{
    if (novaDefinicao.compare("S", Qt::CaseInsensitive) == 0)
        definicao.clear();
    // "Nome", "VARCHAR" and "40" become "nome varchar(40)"; an empty size leaves the brackets out.
    definicao << nome.toLower() + " " + tipo.toLower() + (tamanho.isEmpty() ? QString() : "(" + tamanho + ")");
}

void LimparDefinicaoTabela() { definicao.clear(); }

bool CriaArquivoSql(const QString&, const QString& tabela, Connection* conexao, const QString&)
{
    QStringList colunas = definicao;
    // Emptied before the statement runs, so a failed creation leaves no columns behind for the
    // next table.
    definicao.clear();
    if (colunas.isEmpty())
        return true;
    if (colunas.first().startsWith("recno "))
        colunas.first() = "recno int auto_increment primary key";
    return ExecutaSql("create table if not exists " + tabela.toLower() + " (" + colunas.join(',') + ")", conexao);
}

bool CriaNovoSql(const QString&, const QString&, const QString&) { return true; }

void CriarIndices(const QString&, const QString&, const QString&, const QString&, Connection*) {}
