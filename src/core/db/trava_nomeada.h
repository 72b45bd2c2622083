#pragma once

#include "platform/sql/connection.h"

#include <QString>

// A lock of one name in the connection's database, held by one connection for as long as the
// object lives (another database on the same server has locks of its own names): work
// made of several statements (a check and a record, a load into shared work tables and its
// merge) that another workstation must not slip in between. Works whatever the tables' engine,
// and a connection that drops frees its locks on the server.
class TravaNomeada
{
public:
    // Waits up to `segundos` for the lock; `obtida()` says whether it came.
    TravaNomeada(Connection& conexao, const QString& assunto, int segundos = 60);
    ~TravaNomeada();
    TravaNomeada(const TravaNomeada&) = delete;
    TravaNomeada& operator=(const TravaNomeada&) = delete;
    bool obtida() const { return obtida_; }

    // The name the server knows the lock of `assunto` in the database `banco` by (lock names are
    // limited to 64 characters: both are hashed).
    static QString Nome(const QString& banco, const QString& assunto);

private:
    Connection& conexao_;
    QString nome_;
    bool obtida_ = false;
};
