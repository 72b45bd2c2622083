#pragma once

#include <QString>
#include <stdexcept>

// A failure of a network transfer: the client library's text, with the server's last reply
// when it gave one.
class NetError : public std::runtime_error
{
public:
    explicit NetError(const QString& message) : std::runtime_error(message.toStdString()), message_(message)
    {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A transfer stopped because its progress callback asked for it.
class TransferCancelled : public NetError
{
public:
    TransferCancelled() : NetError("Transferência cancelada pelo usuário") {}
};
