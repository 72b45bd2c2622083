#pragma once

#include "devices/zedi_device.h"

#include <QDialog>

class QCheckBox;
class QComboBox;

// "Porta Serial": the serial-line settings of a device port. The caller sets the dialog's own
// device (port and parameter text), runs it modally and, on "OK", copies the port and the
// parameter text back; nothing of the caller changes before that. Each control writes through to
// the dialog's device at once; the handshaking and the two flow flags are read back after any of
// them changes, since the device derives each from the others.
class TformSatConFigSerial : public QDialog
{
    Q_OBJECT
public:
    explicit TformSatConFigSerial(QWidget* parent = nullptr);

    TZEDiDevice Device;

    QComboBox* cmbPortaSerial;
    QComboBox* cmbBaudRate;
    QComboBox* cmbDataBits;
    QComboBox* cmbParity;
    QComboBox* cmbStopBits;
    QComboBox* cmbHandShaking;
    QCheckBox* chHardFlow;
    QCheckBox* chSoftFlow;

    // Fills the controls from the device; a device without a port takes the "COM1" shown.
    void FormShow();
    void cmbPortaSerialChange();
    // A baud rate or data bits that is not a number raises the conversion error and changes nothing.
    void cmbBaudRateChange();
    void cmbDataBitsChange();
    void cmbParityChange();
    void cmbStopBitsChange();
    void cmbHandShakingChange();
    void chHardFlowClick();
    void chSoftFlowClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void lerFluxo();
    bool preenchendo_ = false;
};

// The dialog run for a port and its parameter text; on "OK" both are replaced by the chosen ones
// and the result is true.
bool EditarPortaSerialSat(QWidget* dono, QString& porta, QString& parametros);
