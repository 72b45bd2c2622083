#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class TesteLeitorSerial;

// The barcode reader on a serial port, read on the event loop: the digits that arrive build a
// code, which ends at a carriage return or line feed, or when the reader stays silent for a
// moment; each code is handed once to `entregar`, never joined to the next scan.
class TLeitorCaixa
{
public:
    explicit TLeitorCaixa(std::function<void(const QString&)> entregar);
    ~TLeitorCaixa();

    // `porta` is a system name or a device path; the line settings as the machine keeps them.
    bool Abrir(const QString& porta, const QString& baud, const QString& dataBits, const QString& stopBits,
               QString& erro);
    void Fechar();
    bool Aberto() const;
    // What arrived, as the port hands it over (public for the port's signal).
    void Receber(const QByteArray& dados);

    static constexpr int SilencioFimCodigoMs = 60;

private:
    void Entregar();
    std::function<void(const QString&)> entregar_;
    std::unique_ptr<TesteLeitorSerial> porta_;
    QString codigo_;
    QTimer silencio_;
};
