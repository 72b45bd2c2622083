#pragma once

#include "platform/sql/connection.h"
#include "support/test_database.h"

#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <exception>
#include <memory>

// Another workstation's unit of work left open: its statements run on a connection and thread of
// their own as soon as it is built, and it commits only once a transaction of this workstation
// waits on one of its locks (the engine's own report tells, never a cached table of its
// transactions), or when `terminar` says this workstation is done without waiting.
class UnidadePendente
{
public:
    UnidadePendente(const TestDatabase& db, const QStringList& comandos)
    {
        thread_.reset(QThread::create([this, &db, comandos] {
            std::unique_ptr<Connection> c = db.connect();
            try {
                c->beginTransaction();
                for (const QString& sql : comandos)
                    c->execute(sql);
                escrita_.release();
                const auto esperando = [&c] {
                    const ResultSet r = c->query("show engine innodb status");
                    return !r.rows.empty() &&
                           r.rows[0].back().value_or(QString()).contains("TRX HAS BEEN WAITING");
                };
                while (!terminou_ && !esperando())
                    QThread::yieldCurrentThread();
                c->commitTransaction();
            } catch (const std::exception& e) {
                erro_ = QString::fromUtf8(e.what());
                escrita_.release(); // never leave this workstation waiting
            }
            c->disconnect();
        }));
        thread_->start();
        escrita_.acquire();
    }
    ~UnidadePendente() { terminar(); }
    UnidadePendente(const UnidadePendente&) = delete;
    UnidadePendente& operator=(const UnidadePendente&) = delete;

    // Lets the unit commit (if it still waits) and waits for its thread; the error it met, if any.
    QString terminar()
    {
        terminou_ = true;
        thread_->wait();
        return erro_;
    }

private:
    std::unique_ptr<QThread> thread_;
    QSemaphore escrita_;
    std::atomic<bool> terminou_ = false;
    QString erro_;
};
