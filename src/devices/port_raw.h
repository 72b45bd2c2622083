#pragma once

#include "devices/port_kind.h"

#include <QStringList>

// A printer of the print scheduler (CUPS) taking the bytes as a raw job: "RAW:name", "*" (the
// default printer) or an installed printer's name. Each send is one job.
class TZEDiDeviceRaw : public TZEDiDeviceClass
{
public:
    using TZEDiDeviceClass::TZEDiDeviceClass;

    const char* NomeClasse() const override { return "TZEDiDeviceRaw"; }
    void Conectar(const QString& porta, int timeOutMs) override;
    void EnviaString(const QByteArray& dados) override;

    // The position in the scheduler's printer list of the printer the port name stands for.
    int GetPrinterIndex();

    // The position of `nome` in `impressoras`: "*" is the default printer (else the first one);
    // another name is a printer of the list, or a printer of another server listed under its
    // queue name ("\\srv\Caixa", "Caixa@srv"), compared without regard to case. Fails with the
    // system's messages when there is none.
    static int IndiceImpressora(const QString& nome, const QStringList& impressoras, const QString& padrao);
};

// The printers the scheduler offers and its default printer (empty when none).
QStringList ImpressorasDoSpooler();
QString ImpressoraPadraoDoSpooler();
