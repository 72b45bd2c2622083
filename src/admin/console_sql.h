#pragma once

#include "platform/sql/connection.h"

#include <QString>

// Points `destino` where `origem` goes: server, port, database and account (a connection of a
// screen's own, apart from the program's).
void CopiarConexao(Connection& destino, const Connection& origem);

// The statements a technician types in the SQL console run on connections of the console's own,
// copied from the program's shared, local and scratch settings: a USE, a SET or a transaction
// left open there stays in the console and can never redirect or hold the program's
// connections.
// The statement or server message as the activity log keeps it: a password typed in it (an
// account's IDENTIFIED BY, PASSWORD(...), a column named for a password or "senha" being set)
// is written as '***', since the log is read by whoever may see it.
QString OcultarSegredos(const QString& texto);

class ConsoleSql
{
public:
    enum Pagina { Rede = 0, Local = 1, Tmp = 2 };

    ConsoleSql();

    // Runs the whole text as one statement on the page's connection (rows a SELECT gives are
    // discarded). Empty when it ran; otherwise the server's message.
    QString Executar(Pagina pagina, const QString& texto);

    // "(Rede)", "(Local)", "(Tmp)".
    static QString Rotulo(Pagina pagina);
    Connection& conexao(Pagina pagina) { return *conexoes_[pagina]; }

private:
    std::unique_ptr<Connection> conexoes_[3];
};
