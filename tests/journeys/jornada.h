#pragma once

#include "platform/sql/clock.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <utility>
#include <vector>

// The steps of a journey, each timed: the journey's test runs them and checks each step's result
// before the next; its benchmark runs the same steps and prints each step's time and the whole.
class Jornada
{
public:
    // Runs one step unless an earlier one failed fatally: a step stands on the one before.
    void passo(const QString& nome, const std::function<void()>& acao)
    {
        if (parada_)
            return;
        QElapsedTimer t;
        t.start();
        const qint64 pausado = Clock::pausedMilliseconds();
        {
            SCOPED_TRACE(nome.toStdString());
            acao();
        }
        tempos_.emplace_back(nome, double(t.nsecsElapsed()) / 1e6);
        pausas_.push_back(double(Clock::pausedMilliseconds() - pausado));
        if (::testing::Test::HasFatalFailure())
            parada_ = true;
    }
    void parar() { parada_ = true; }
    // Each step's name and milliseconds, in order.
    const std::vector<std::pair<QString, double>>& tempos() const { return tempos_; }
    // Each step's pauses, in milliseconds: what the program waits for real and the tests' clock
    // skips.
    const std::vector<double>& pausas() const { return pausas_; }
    bool parada() const { return parada_; }

    void imprimir(const char* titulo) const
    {
        double total = 0;
        std::cout << titulo << "\n";
        for (const auto& [nome, ms] : tempos_) {
            std::cout << "  " << nome.toStdString() << ": " << ms << " ms\n";
            total += ms;
        }
        std::cout << "  total: " << total << " ms\n";
    }

private:
    std::vector<std::pair<QString, double>> tempos_;
    std::vector<double> pausas_;
    bool parada_ = false;
};
