#pragma once

#include "platform/sql/connection.h"

#include <QString>

// Shared plumbing of the query and statement routines.

// The given connection, or the shared connection `Rede` when none is given.
Connection& ConexaoOuRede(Connection* conexao);
// The connection check as every database routine runs it: once, and once more when the
// first reports an error. True when the connection is up.
bool ConexaoVerificada(Connection* conexao, const QString& tag, const QString& sql = {});

// The system's names for the failure kinds; SqlError::classify weighs the server's numbers and
// the text fragments the system has always recognised.
bool FalhaDeConexao(const SqlError& erro); // lost or refused
bool FalhaTabelaAusente(const SqlError& erro);
bool FalhaColunaAusente(const SqlError& erro);
bool FalhaTabelaDanificada(const SqlError& erro);
// A failure after which a unit of work cannot go on: the connection is gone, or the server
// rolled the unit back on a deadlock or lock wait.
bool FalhaEncerraUnidade(const SqlError& erro);
