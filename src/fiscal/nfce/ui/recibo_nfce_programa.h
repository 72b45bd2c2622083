#pragma once

class TZEDiDFeDANFeReport;
class TZEDiNFeDANFCeFortes;

// The program's own NFC-e receipt, linked to the shared NFC-e component while the program runs:
// the receipt of every note issued where no form links one of its own (the sale's note at the end
// of a cash-desk sale, the background re-send) prints on it, on this machine's consumer-note
// printer when it names one. A form that links its own receipt gives this one back when it goes.
TZEDiNFeDANFCeFortes& ReciboNFCePrograma();
// Links the program's receipt to the shared component, or (false) unlinks it.
void InstalarReciboNFCePrograma(bool instalar = true);
// What the shared component goes back to when a form's own receipt goes: the program's receipt
// while it is installed, else none.
TZEDiDFeDANFeReport* ReciboNFCeInstalado();
