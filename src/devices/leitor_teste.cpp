#include "devices/leitor_teste.h"

#include "devices/ambiente_dispositivos.h"

#include <QSerialPort>

TesteLeitorSerial::TesteLeitorSerial() : porta_(std::make_unique<QSerialPort>()) {}

TesteLeitorSerial::~TesteLeitorSerial()
{
    Fechar();
}

bool TesteLeitorSerial::Abrir(const QString& porta, const QString& baud, const QString& dataBits,
                              const QString& stopBits, QString& erro)
{
    Fechar();
    porta_->setPortName(CaminhoDaPorta(porta));
    const QString b = baud.trimmed();
    if (b == "1200" || b == "2400" || b == "4800" || b == "9600")
        porta_->setBaudRate(b.toInt());
    const int bits = dataBits.trimmed().toInt();
    if (bits >= 5 && bits <= 8)
        porta_->setDataBits(QSerialPort::DataBits(bits));
    const QString s = stopBits.trimmed();
    porta_->setStopBits(s == "2"     ? QSerialPort::TwoStop
                        : s == "1,5" ? QSerialPort::OneAndHalfStop
                                     : QSerialPort::OneStop);
    if (!porta_->open(QIODevice::ReadOnly)) {
        erro = porta_->errorString();
        return false;
    }
    connect(porta_.get(), &QSerialPort::readyRead, this, [this] { emit Recebido(porta_->readAll()); });
    return true;
}

void TesteLeitorSerial::Fechar()
{
    if (porta_ && porta_->isOpen()) {
        porta_->disconnect(this);
        porta_->close();
    }
}

bool TesteLeitorSerial::Aberta() const
{
    return porta_ && porta_->isOpen();
}

int TesteLeitorSerial::Baud() const
{
    return porta_->baudRate();
}

QString TesteLeitorSerial::TextoDoTeste(const QString& recebido)
{
    QString digitos;
    for (const QChar c : recebido)
        if (c.isDigit())
            digitos += c;
    return digitos.leftJustified(50, ' ');
}
