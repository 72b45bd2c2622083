#pragma once

#include <QObject>
#include <memory>

class QSerialPort;

// The barcode reader's test on the configuration screen: opens the workstation's serial port
// with the reader's line settings and reports what arrives.
class TesteLeitorSerial : public QObject
{
    Q_OBJECT
public:
    TesteLeitorSerial();
    ~TesteLeitorSerial() override;

    // `porta` is a system name ("com1") or a device path. Rates other than 1200, 2400, 4800 and
    // 9600 leave the port's rate as it was; data bits "5".."8"; stop bits "1", "1,5", "2"; parity
    // "None", "Odd", "Even", "Mark" or "Space" (any other text leaves it as it was). False (with
    // `erro`) when the port cannot be opened.
    bool Abrir(const QString& porta, const QString& baud, const QString& dataBits, const QString& stopBits,
               QString& erro, const QString& paridade = {});
    void Fechar();
    bool Aberta() const;
    int Baud() const;
    // The port's parity by its name in the reader's list ("None", "Odd", ...).
    QString Paridade() const;

    // Of what arrived so far, only the digits, padded with blanks to 50 characters.
    static QString TextoDoTeste(const QString& recebido);

signals:
    void Recebido(const QByteArray& dados);

private:
    std::unique_ptr<QSerialPort> porta_;
};
