#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QString>
#include <QStringList>

// Statements that change data or structure, each committing by itself. A null connection
// means the shared connection `Rede`.
bool ExecutaSql(const QString& sql, Connection* conexao = nullptr, bool mostrarErro = false,
                bool registrarFalha = false, bool rastrear = false, Dataset* atualizar = nullptr,
                const QString& chaves = {}, const QString& valores = {});
// ExecutaSql for a statement that carries a password: the log rows, the connection question and
// the messages name it as `mostrado`.
bool ExecutaSqlMostrando(const QString& sql, const QString& mostrado, Connection* conexao = nullptr,
                         bool mostrarErro = false);
bool ExecutaSqlLocal(const QString& sql);
// The same, with the connection question showing `mostrado` in place of the statement (one that
// carries a password).
bool ExecutaSqlLocalMostrando(const QString& sql, const QString& mostrado);
bool ExecutaSqlTmp(const QString& sql, bool mostrarErro = false, bool registrarFalha = false);
bool ExecutaSqlCaptura(const QString& sql);

// Saves the changed columns of an edited row with one update, logging each change.
void GravarAlteracoes(Dataset& dataset, const QString& tabela, const QString& recno);
// Inserts the dataset's current row; returns the new recno, "0" when nothing was inserted.
QString GravarInclusao(Dataset& dataset, const QString& tabela, Connection* conexao);
void LimparTabela(const QString& tabela, const QString& tipo);

// The value rows "(...)" of one insert statement, sent as multi-row inserts of up to
// LinhasPorInsert rows, so that seeding hundreds of rows costs a handful of requests.
class InsercaoEmLotes
{
public:
    // What follows a failed multi-row insert (ExecutaSql has logged it): nothing, or each of its
    // rows tried alone, so that one bad row does not cost the others.
    enum class SeFalhar { Desistir, LinhaALinha };
    static constexpr int LinhasPorInsert = 200;

    // `cabecalho` is the statement up to and including "values ".
    InsercaoEmLotes(const QString& cabecalho, SeFalhar seFalhar);
    // Adds one row; a full batch is sent at once.
    void adicionar(const QString& linha);
    // Sends the rows still held.
    void gravar();
    // Whether some multi-row insert sent so far was refused, and whether some went in (the rows
    // a refused one retries alone are not counted).
    bool loteRecusado() const { return loteRecusado_; }
    bool loteGravado() const { return loteGravado_; }

private:
    QString cabecalho_;
    SeFalhar seFalhar_;
    QStringList linhas_;
    bool loteRecusado_ = false;
    bool loteGravado_ = false;
};
