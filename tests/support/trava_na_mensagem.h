#pragma once

#include "platform/sql/connection.h"
#include "platform/ui/message_service.h"

#include <QString>
#include <QStringList>

// A message box that, at the moment it is shown, asks from another workstation's connection
// whether the rows of `linhas` (a select) could be locked, without waiting for them. Each text
// shown is recorded with " [travado]" after it when they could not: a box that waits for the user
// while its caller's unit of work still holds those rows. Answers as a box nobody answers.
class TravaNaMensagem : public MessageService
{
public:
    TravaNaMensagem(Connection& outra, const QString& linhas) : outra_(outra), linhas_(linhas) {}
    QString show(const MessageRequest& request) override
    {
        bool travado = false;
        outra_.beginTransaction();
        try {
            outra_.query(linhas_ + " for update nowait");
        } catch (const SqlError&) {
            travado = true;
        }
        outra_.rollbackTransaction();
        vistas << request.text + (travado ? " [travado]" : "");
        return defaultAnswer(request, "NAO");
    }
    QStringList vistas;

private:
    Connection& outra_;
    QString linhas_;
};
