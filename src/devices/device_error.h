#pragma once

#include <QString>
#include <stdexcept>

// The errors of the device layer. Each carries its Portuguese message, shown as it stands, and
// the class name that the debug logs write in front of it.
class DeviceError : public std::runtime_error
{
public:
    explicit DeviceError(const QString& mensagem, const char* classe = "Exception")
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), classe_(classe)
    {}
    const QString& Mensagem() const { return mensagem_; }
    const char* Classe() const { return classe_; }

private:
    QString mensagem_;
    const char* classe_;
};

// Failures of the receipt printer.
class EPosPrinterException : public DeviceError
{
public:
    explicit EPosPrinterException(const QString& mensagem) : DeviceError(mensagem, "EPosPrinterException") {}
};

// Failures of a vendor library hook.
class EZEDiPosPrinterHook : public DeviceError
{
public:
    explicit EZEDiPosPrinterHook(const QString& mensagem) : DeviceError(mensagem, "EZEDiPosPrinterHook") {}
};

// Failures of the picture conversions.
class EZEDiImage : public DeviceError
{
public:
    explicit EZEDiImage(const QString& mensagem) : DeviceError(mensagem, "EZEDiImage") {}
};
