#pragma once

#include "platform/sql/connection.h"
#include "support/test_database.h"

#include <QtGlobal>
#include <functional>
#include <thread>
#include <vector>

// Two workstations drawing numbers at once: `saques` draws on each of two connections of their
// own, in two threads. Every number drawn, the first connection's first.
inline std::vector<qint64> SacarEmDuasConexoes(const TestDatabase& db, int saques,
                                               const std::function<qint64(Connection&)>& sacar)
{
    std::vector<qint64> primeiro, segundo;
    const auto rodar = [&](std::vector<qint64>& saida) {
        const auto conexao = db.connect();
        for (int i = 0; i < saques; ++i)
            saida.push_back(sacar(*conexao));
    };
    std::thread a(rodar, std::ref(primeiro));
    std::thread b(rodar, std::ref(segundo));
    a.join();
    b.join();
    primeiro.insert(primeiro.end(), segundo.begin(), segundo.end());
    return primeiro;
}
