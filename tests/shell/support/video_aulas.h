#pragma once

#include "core/net/servicos_rede.h"
#include "platform/sql/connection.h"
#include "support/test_database.h"

// The maker's video lessons on the test's own database, and the internet at a local port that
// listens (any peer of the test's).
inline void ApontarVideoAulas(const TestDatabase& db, int portaInternet)
{
    Connection modelo;
    db.configure(modelo);
    Servicos().hostVideoAula = modelo.hostName;
    Servicos().portaNuvem = modelo.port;
    Servicos().bancoVideoAula = db.name();
    Servicos().usuarioVideoAula = modelo.user;
    Servicos().senhaVideoAula = modelo.password;
    Servicos().hostInternet = "127.0.0.1";
    Servicos().portaInternet = portaInternet;
}
