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
// their own as soon as it is built, and it commits only once a transaction waits on a lock of the
// test's database (the engine's own report tells, never a cached table of its transactions), or
// when `terminar` says this workstation is done without waiting.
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
                // A wait on a lock of this test's database only: the server holds the databases
                // of the tests running beside this one, and their waits are theirs.
                const QString banco = "`" + c->database.toLower() + "`.";
                const auto esperando = [&c, &banco] {
                    const ResultSet r = c->query("show engine innodb status");
                    if (r.rows.empty())
                        return false;
                    const QString estado = r.rows[0].back().value_or(QString());
                    for (qsizetype i = estado.indexOf("TRX HAS BEEN WAITING"); i >= 0;
                         i = estado.indexOf("TRX HAS BEEN WAITING", i + 1)) {
                        // The lock waited for closes the waiting transaction's block.
                        const qsizetype fim = estado.indexOf("------------------", i);
                        if (estado.mid(i, fim < 0 ? -1 : fim - i).contains(banco))
                            return true;
                    }
                    return false;
                };
                while (!terminou_) {
                    if (esperando()) {
                        esperou_ = true;
                        break;
                    }
                    QThread::yieldCurrentThread();
                }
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

    // Whether a transaction was seen waiting on the unit's locks (which made it commit).
    bool esperou() const { return esperou_; }

private:
    std::unique_ptr<QThread> thread_;
    QSemaphore escrita_;
    std::atomic<bool> terminou_ = false;
    std::atomic<bool> esperou_ = false;
    QString erro_;
};
