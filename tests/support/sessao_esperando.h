#pragma once

#include "support/test_database.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <thread>

// Watches, on a connection of its own, until the session `sessao` of this workstation stands in a
// statement for 200 ms, which in these tests only a wait on another workstation's lock makes (a row
// lock or a named lock); true when seen, false once `terminou` says this workstation is done
// without waiting, or after a minute. The server's process list is read, never its lock views:
// those are copied from a cache refreshed only after 100 ms without readers, which a tight watch
// (or any other program reading them) can keep stale for the whole wait.
inline bool SessaoEsperando(const TestDatabase& db, const QString& sessao, const std::atomic<bool>& terminou)
{
    const auto vigia = db.connect();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!terminou && std::chrono::steady_clock::now() < limite) {
        if (!vigia
                 ->query("select id from information_schema.processlist where command='Query' and time_ms>200 "
                         "and id=" +
                         sessao)
                 .rows.empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}
