#pragma once

#include "platform/sql/connection.h"

#include <QCursor>
#include <QGuiApplication>
#include <QString>
#include <utility>
#include <vector>

// Whether the wait cursor was up when each statement holding `trecho` (case ignored) ran, while
// one lives. Connections keep their observers for the program's life: one, added once, hands
// each statement to the recorder alive.
class EsperaNosComandos
{
public:
    explicit EsperaNosComandos(QString trecho) : trecho_(std::move(trecho))
    {
        static const bool ouvindo = [] {
            Connection::addStatementObserver([](const Connection&, const QString& sql) {
                if (vivo() && sql.contains(vivo()->trecho_, Qt::CaseInsensitive)) {
                    const QCursor* cursor = QGuiApplication::overrideCursor();
                    vivo()->comandos.push_back({sql, cursor && cursor->shape() == Qt::WaitCursor});
                }
            });
            return true;
        }();
        Q_UNUSED(ouvindo);
        vivo() = this;
    }
    ~EsperaNosComandos() { vivo() = nullptr; }
    EsperaNosComandos(const EsperaNosComandos&) = delete;
    EsperaNosComandos& operator=(const EsperaNosComandos&) = delete;

    std::vector<std::pair<QString, bool>> comandos;

private:
    static EsperaNosComandos*& vivo()
    {
        static EsperaNosComandos* v = nullptr;
        return v;
    }

    QString trecho_;
};
