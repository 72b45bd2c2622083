#pragma once

#include <QString>

class QWidget;

// The NFC-e of a sale or service order already posted, issued from the cash desk: the movement's
// note number brought in line with a fiscal document already recorded for it, the items' taxation
// refreshed, the NFC-e checks run (every problem shown in one message), and the movement handed
// to the NFC-e form, which builds and sends it at once for the cash desk under the floating notice
// "Gerando NFCe movimento de número: …". When no form is registered the notice naming it is shown.

// The calling screen's name the form is given, which makes it issue at once.
inline const QString ChamadorCaixaNFCe = QStringLiteral("CxNotaFiscal");

// `tabela`: "venda", or "os" for a number beginning "DAV" or "OS-". `chamador` is minimised first
// when `minimizar` is set. False when the movement was refused or the form is missing.
bool EmitirNFCeMovimento(const QString& numero, const QString& empresa, const QString& tabela,
                         QWidget* chamador = nullptr, bool minimizar = false);
