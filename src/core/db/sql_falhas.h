#pragma once

#include "platform/sql/connection.h"

#include <QString>

// Shared plumbing of the query and statement routines.

// The given connection, or the shared connection `Rede` when none is given.
Connection& ConexaoOuRede(Connection* conexao);
// The connection check as every database routine runs it: once, and once more when the
// first reports an error. True when the connection is up.
bool ConexaoVerificada(Connection* conexao, const QString& tag, const QString& sql = {});

// Failures are told apart by fragments of the server's text, as the system always did, and
// by the server's error number where the text differs on this platform.
bool FalhaDeConexao(const SqlError& erro);        // "lost connection", "(100", lost or refused
bool FalhaTabelaAusente(const SqlError& erro);    // "t exist", "find file", "doesn"
bool FalhaColunaAusente(const SqlError& erro);    // "unknown column"
bool FalhaTabelaDanificada(const SqlError& erro); // "crashed"
