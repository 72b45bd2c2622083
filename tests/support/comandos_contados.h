#pragma once

#include "platform/sql/connection.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

// Counts, while it lives, the statements this process sends that begin with `inicio`, on any
// connection and thread. Connections keep their observers for the program's life, so one
// observer, added once, hands each statement to the counters alive.
class ComandosContados
{
public:
    explicit ComandosContados(QString inicio) : inicio_(std::move(inicio))
    {
        static const bool ouvindo = [] {
            Connection::addStatementObserver([](const Connection&, const QString& sql) {
                std::lock_guard trava(mutex());
                for (ComandosContados* c : vivos())
                    if (sql.startsWith(c->inicio_))
                        ++c->quantos_;
            });
            return true;
        }();
        Q_UNUSED(ouvindo);
        std::lock_guard trava(mutex());
        vivos().push_back(this);
    }
    ~ComandosContados()
    {
        std::lock_guard trava(mutex());
        std::erase(vivos(), this);
    }
    ComandosContados(const ComandosContados&) = delete;
    ComandosContados& operator=(const ComandosContados&) = delete;

    int quantos() const { return quantos_; }
    void zerar() { quantos_ = 0; }

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<ComandosContados*>& vivos()
    {
        static std::vector<ComandosContados*> v;
        return v;
    }

    QString inicio_;
    std::atomic<int> quantos_ = 0;
};
