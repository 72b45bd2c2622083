#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/dataset.h"

#include <QString>

// Statements that change data or structure, each committing by itself. A null connection
// means the shared connection `Rede`.
bool ExecutaSql(const QString& sql, Connection* conexao = nullptr, bool mostrarErro = false,
                bool registrarFalha = false, bool rastrear = false, Dataset* atualizar = nullptr,
                const QString& chaves = {}, const QString& valores = {});
bool ExecutaSqlLocal(const QString& sql);
bool ExecutaSqlTmp(const QString& sql, bool mostrarErro = false, bool registrarFalha = false);
bool ExecutaSqlCaptura(const QString& sql);

// Saves the changed columns of an edited row with one update, logging each change.
void GravarAlteracoes(Dataset& dataset, const QString& tabela, const QString& recno);
// Inserts the dataset's current row; returns the new recno, "0" when nothing was inserted.
QString GravarInclusao(Dataset& dataset, const QString& tabela, Connection* conexao);
void LimparTabela(const QString& tabela, const QString& tipo);
