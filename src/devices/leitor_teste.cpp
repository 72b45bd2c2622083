/*
 * Opens a serial port with settings given as text and passes on the bytes that arrive through the
 * Recebido signal. One port object serves the whole life of the test, so a setting that Abrir does
 * not recognise can keep the value of an earlier call. Opening closes the port first, and closing
 * also removes the signal connection.
 */
#include "devices/leitor_teste.h"

#include "devices/ambiente_dispositivos.h"

#include <QSerialPort>
#include <utility>

namespace {
// Read in both directions: Abrir goes from name to value, Paridade from value to name.
const std::pair<const char*, QSerialPort::Parity> ParidadesLeitor[] = {{"None", QSerialPort::NoParity},
                                                                       {"Odd", QSerialPort::OddParity},
                                                                       {"Even", QSerialPort::EvenParity},
                                                                       {"Mark", QSerialPort::MarkParity},
                                                                       {"Space", QSerialPort::SpaceParity}};
} // namespace

TesteLeitorSerial::TesteLeitorSerial() : porta_(std::make_unique<QSerialPort>()) {}

TesteLeitorSerial::~TesteLeitorSerial()
{
    Fechar();
}

bool TesteLeitorSerial::Abrir(const QString& porta, const QString& baud, const QString& dataBits,
                              const QString& stopBits, QString& erro, const QString& paridade)
{
    // Settings are applied to a closed port, and a repeated call cannot leave two connections that
    // would report the same bytes twice.
    Fechar();
    porta_->setPortName(CaminhoDaPorta(porta));
    const QString b = baud.trimmed();
    if (b == "1200" || b == "2400" || b == "4800" || b == "9600")
        porta_->setBaudRate(b.toInt());
    // Text that is not a number converts to 0 and fails the range check.
    const int bits = dataBits.trimmed().toInt();
    if (bits >= 5 && bits <= 8)
        porta_->setDataBits(QSerialPort::DataBits(bits));
    const QString s = stopBits.trimmed();
    // Unlike the other settings, unrecognised text here selects one stop bit.
    porta_->setStopBits(s == "2"     ? QSerialPort::TwoStop
                        : s == "1,5" ? QSerialPort::OneAndHalfStop
                                     : QSerialPort::OneStop);
    // A reader that sends with parity is read with it: read without, its bytes come in changed.
    for (const auto& [nome, valor] : ParidadesLeitor)
        if (paridade.trimmed().compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            porta_->setParity(valor);
    if (!porta_->open(QIODevice::ReadOnly)) {
        erro = porta_->errorString();
        return false;
    }
    // Connected only after a successful open, so a failed attempt leaves nothing to undo.
    connect(porta_.get(), &QSerialPort::readyRead, this, [this] { emit Recebido(porta_->readAll()); });
    return true;
}

void TesteLeitorSerial::Fechar()
{
    if (porta_ && porta_->isOpen()) {
        // Drops the connection made in Abrir, which would otherwise add up with each reopening.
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

QString TesteLeitorSerial::Paridade() const
{
    for (const auto& [nome, valor] : ParidadesLeitor)
        if (porta_->parity() == valor)
            return QString::fromLatin1(nome);
    return {};
}

QString TesteLeitorSerial::TextoDoTeste(const QString& recebido)
{
    QString digitos;
    for (const QChar c : recebido)
        if (c.isDigit())
            digitos += c;
    // Pads but does not cut: "789", a line end and "12" become "78912" and 45 blanks, while 60
    // digits stay 60.
    return digitos.leftJustified(50, ' ');
}
