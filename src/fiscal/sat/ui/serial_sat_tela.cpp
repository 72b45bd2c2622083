/*
 * Edits a serial port and its parameter text through a modal dialog working on its own Device.
 * EditarPortaSerialSat loads Device first, because showing the dialog runs FormShow, which copies
 * Device into the controls. From then on each control's signal reaches a handler that writes the
 * new value to Device, so accepting only has to read Device back. The handlers and the filling
 * code share preenchendo_, which keeps values set by the program from being written back as if the
 * user had chosen them.
 */
#include "fiscal/sat/ui/serial_sat_tela.h"

#include "platform/ui/dialog_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Accepts surrounding spaces but needs a whole number in what remains: " 9600 " gives 9600, while
// "" and "1,5" throw std::invalid_argument. The range is not checked here.
int InteiroDaLista(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(("'" + texto + "' is not a valid integer value").toStdString());
    return valor;
}

} // namespace

TformSatConFigSerial::TformSatConFigSerial(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formSatConFigSerial"));
    setWindowTitle(QStringLiteral("Porta Serial"));
    setWindowFlag(Qt::Tool);
    setMinimumSize(180, 350);

    cmbPortaSerial = new QComboBox(this);
    cmbPortaSerial->setEditable(true);
    cmbPortaSerial->setMaxVisibleItems(10);
    // Offers COM1 to COM9; the box is editable, so a name outside the list, such as COM12, can be
    // typed.
    for (int i = 1; i <= 9; ++i)
        cmbPortaSerial->addItem(QStringLiteral("COM%1").arg(i));
    cmbBaudRate = new QComboBox(this);
    cmbBaudRate->setEditable(true);
    cmbBaudRate->addItems({"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000",
                           "57600", "115200"});
    cmbDataBits = new QComboBox(this);
    cmbDataBits->addItems({"5", "6", "7", "8"});
    // Index 3 is "8". FormShow replaces this choice with the value held by Device when the dialog
    // is shown.
    cmbDataBits->setCurrentIndex(3);
    cmbParity = new QComboBox(this);
    // For parity, stop bits and handshaking the position in the list is cast to and from the
    // device's enum, so the items must stay in the enum's order. The texts can change freely; the
    // order cannot.
    cmbParity->addItems({"None", "Odd", "Even", "Mark", "Space"});
    cmbStopBits = new QComboBox(this);
    cmbStopBits->addItems({"1", "1,5", "2"});
    cmbHandShaking = new QComboBox(this);
    cmbHandShaking->addItems({"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"});
    chHardFlow = new QCheckBox(QStringLiteral("HardFlow"), this);
    chSoftFlow = new QCheckBox(QStringLiteral("SoftFlow"), this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    ok->setObjectName(QStringLiteral("BtOk"));
    cancelar->setObjectName(QStringLiteral("BtCancelar"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Porta Serial"), cmbPortaSerial);
    form->addRow(QStringLiteral("&Baud rate (Bits por Segundo)"), cmbBaudRate);
    form->addRow(QStringLiteral("&Data Bits (Bits de Dados)"), cmbDataBits);
    form->addRow(QStringLiteral("&Parity (Paridade)"), cmbParity);
    form->addRow(QStringLiteral("&Stop Bits (Bits de Parada)"), cmbStopBits);
    form->addRow(QStringLiteral("&Handshaking (Controle de Fluxo)"), cmbHandShaking);
    auto* fluxo = new QHBoxLayout;
    fluxo->addWidget(chHardFlow);
    fluxo->addWidget(chSoftFlow);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(form);
    todo->addLayout(fluxo);
    todo->addLayout(botoes);
    cmbPortaSerial->setFocus();

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmbPortaSerial, &QComboBox::currentTextChanged, this, [this] { cmbPortaSerialChange(); });
    // This signal fires on each keystroke, and clearing the field makes the conversion throw. The
    // exception has to end here because Qt does not support exceptions leaving a slot.
    connect(cmbBaudRate, &QComboBox::currentTextChanged, this, [this] {
        try {
            cmbBaudRateChange();
        } catch (const std::invalid_argument&) {
            // Typing goes on: a half-typed rate leaves the device as it was.
        }
    });
    connect(cmbDataBits, &QComboBox::currentIndexChanged, this, [this] { cmbDataBitsChange(); });
    connect(cmbParity, &QComboBox::currentIndexChanged, this, [this] { cmbParityChange(); });
    connect(cmbStopBits, &QComboBox::currentIndexChanged, this, [this] { cmbStopBitsChange(); });
    connect(cmbHandShaking, &QComboBox::currentIndexChanged, this, [this] { cmbHandShakingChange(); });
    // clicked is emitted for user action only, not for setChecked, so the refresh in lerFluxo does
    // not come back through these two connections. The combo signals do fire on program changes
    // and depend on preenchendo_.
    connect(chHardFlow, &QCheckBox::clicked, this, [this] { chHardFlowClick(); });
    connect(chSoftFlow, &QCheckBox::clicked, this, [this] { chSoftFlowClick(); });
}

void TformSatConFigSerial::showEvent(QShowEvent* evento)
{
    // Filling happens at each show event, before the base class handles it, so Device must already
    // hold the values to edit.
    FormShow();
    QDialog::showEvent(evento);
}

void TformSatConFigSerial::FormShow()
{
    // Setting the controls fires their change signals. Without the flag, a data-bits value missing
    // from the list would select index -1 and send empty text to InteiroDaLista, which throws.
    preenchendo_ = true;
    cmbPortaSerial->setCurrentText(Device.Porta().isEmpty() ? QStringLiteral("COM1") : Device.Porta());
    // A device without a port shows the list's first port: that is the port "OK" hands back.
    if (Device.Porta().isEmpty())
        Device.SetPorta(cmbPortaSerial->currentText());
    // findText gives -1 for a rate outside the list. With 250000 in Device the field is shown
    // blank, and since the flag is still set, Device keeps 250000 until the user enters another
    // rate.
    cmbBaudRate->setCurrentIndex(cmbBaudRate->findText(QString::number(Device.Baud())));
    if (cmbBaudRate->currentIndex() < 0)
        cmbBaudRate->setEditText(QString());
    // Matched by text, not by position: 8 is looked up as "8" and found at index 3.
    cmbDataBits->setCurrentIndex(cmbDataBits->findText(QString::number(Device.Data())));
    cmbParity->setCurrentIndex(int(Device.Parity()));
    cmbStopBits->setCurrentIndex(int(Device.Stop()));
    preenchendo_ = false;
    lerFluxo();
}

void TformSatConFigSerial::lerFluxo()
{
    // The earlier state is restored instead of plain false, so a call made while a fill is in
    // progress would not end that fill's protection.
    const bool antes = preenchendo_;
    preenchendo_ = true;
    cmbHandShaking->setCurrentIndex(int(Device.HandShake()));
    chHardFlow->setChecked(Device.HardFlow());
    chSoftFlow->setChecked(Device.SoftFlow());
    preenchendo_ = antes;
}

void TformSatConFigSerial::cmbPortaSerialChange()
{
    if (!preenchendo_)
        Device.SetPorta(cmbPortaSerial->currentText());
}

void TformSatConFigSerial::cmbBaudRateChange()
{
    if (!preenchendo_)
        Device.SetBaud(InteiroDaLista(cmbBaudRate->currentText()));
}

void TformSatConFigSerial::cmbDataBitsChange()
{
    if (!preenchendo_)
        Device.SetData(InteiroDaLista(cmbDataBits->currentText()));
}

void TformSatConFigSerial::cmbParityChange()
{
    // Index -1 means nothing is selected and has no matching enum value, so it is not cast.
    if (!preenchendo_ && cmbParity->currentIndex() >= 0)
        Device.SetParity(TZEDiSerialParity(cmbParity->currentIndex()));
}

void TformSatConFigSerial::cmbStopBitsChange()
{
    // The position is used because the text cannot be converted: "1,5" is index 1, and
    // InteiroDaLista would reject it.
    if (!preenchendo_ && cmbStopBits->currentIndex() >= 0)
        Device.SetStop(TZEDiSerialStop(cmbStopBits->currentIndex()));
}

void TformSatConFigSerial::cmbHandShakingChange()
{
    if (preenchendo_ || cmbHandShaking->currentIndex() < 0)
        return;
    Device.SetHandShake(TZEDiHandShake(cmbHandShaking->currentIndex()));
    // Must follow the write, so that both check boxes show the flags Device now reports.
    lerFluxo();
}

void TformSatConFigSerial::chHardFlowClick()
{
    if (preenchendo_)
        return;
    Device.SetHardFlow(chHardFlow->isChecked());
    lerFluxo();
}

void TformSatConFigSerial::chSoftFlowClick()
{
    if (preenchendo_)
        return;
    Device.SetSoftFlow(chSoftFlow->isChecked());
    lerFluxo();
}

// On anything but acceptance both references keep their values. An empty port that is accepted
// without changes comes back as "COM1", since FormShow stores the displayed port in Device.
bool EditarPortaSerialSat(QWidget* dono, QString& porta, QString& parametros)
{
    TformSatConFigSerial dialogo(dono);
    dialogo.Device.SetPorta(porta);
    dialogo.Device.SetParamsString(parametros);
    if (ExecModal(dialogo) != QDialog::Accepted)
        return false;
    porta = dialogo.Device.Porta();
    parametros = dialogo.Device.GetParamsString();
    return true;
}
