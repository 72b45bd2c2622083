#pragma once

#include "core/db/trava_nomeada.h"
#include "platform/sql/connection.h"
#include "platform/sql/transaction.h"
#include "support/sessao_esperando.h"
#include "support/test_database.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <exception>
#include <future>
#include <stdexcept>
#include <thread>

// Another workstation's unit of work under the server's named lock of `assunto` (the lock the
// code under test takes itself): on a connection and thread of its own it takes the lock, opens
// its unit and runs `antes`; then, once the session `sessao` of this workstation stands in a
// statement for 200 ms (which only a wait on the other's locks makes: the named lock or a row
// lock), or once `terminar` says this workstation is done without waiting, it runs `depois`
// and commits.
class UnidadeComTrava
{
public:
    UnidadeComTrava(const TestDatabase& db, const QString& assunto, const QString& sessao,
                    const QStringList& antes, const QStringList& depois = {})
    {
        std::promise<void> comecou;
        auto pronta = comecou.get_future();
        thread_ = std::jthread([this, &db, assunto, sessao, antes, depois,
                                comecou = std::move(comecou)]() mutable {
            bool avisou = false;
            try {
                const auto c = db.connect();
                const TravaNomeada trava(*c, assunto, 0);
                if (!trava.obtida())
                    throw std::runtime_error("a trava já estava tomada");
                Transaction unidade(*c);
                for (const QString& sql : antes)
                    c->execute(sql);
                avisou = true;
                comecou.set_value();
                esperou_ = SessaoEsperando(db, sessao, terminou_);
                for (const QString& sql : depois)
                    c->execute(sql);
                unidade.commit();
            } catch (const std::exception& e) {
                erro_ = QString::fromUtf8(e.what());
                if (!avisou)
                    comecou.set_value(); // never leave this workstation waiting
            }
        });
        pronta.wait();
    }
    ~UnidadeComTrava() { terminar(); }
    UnidadeComTrava(const UnidadeComTrava&) = delete;
    UnidadeComTrava& operator=(const UnidadeComTrava&) = delete;

    // Lets the unit end (if it still waits) and waits for its thread; the error it met, if any.
    QString terminar()
    {
        terminou_ = true;
        if (thread_.joinable())
            thread_.join();
        return erro_;
    }
    // Whether this workstation was seen waiting on the unit.
    bool esperou() const { return esperou_; }

private:
    std::atomic<bool> terminou_ = false;
    std::atomic<bool> esperou_ = false;
    QString erro_;
    std::jthread thread_;
};
