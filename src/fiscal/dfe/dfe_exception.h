#pragma once

#include <QString>
#include <stdexcept>

// The error family of the fiscal layer. Each carries only its Portuguese message, which
// callers and log handlers show as it stands.
class EZEDiException : public std::runtime_error
{
public:
    explicit EZEDiException(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem)
    {}
    const QString& Mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

class EZEDiDFeException : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
    static EZEDiDFeException Create(const QString& mensagem) { return EZEDiDFeException(mensagem); }
    static EZEDiDFeException CreateDef(const QString& mensagem) { return EZEDiDFeException(mensagem); }
};

// The certificate does not let its private key be exported.
class EZEDiDFeExceptionNoPrivateKey : public EZEDiDFeException
{
public:
    using EZEDiDFeException::EZEDiDFeException;
};

// A web-service call ran out of time.
class EZEDiDFeExceptionTimeOut : public EZEDiDFeException
{
public:
    using EZEDiDFeException::EZEDiDFeException;
};

// Failures of the XML document layer.
class EZEDiXmlException : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
};

// A value that cannot be read as the date, time, number or boolean its field asks for.
class EConvertError : public EZEDiException
{
public:
    using EZEDiException::EZEDiException;
};
