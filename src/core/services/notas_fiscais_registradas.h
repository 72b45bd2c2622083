#pragma once

#include <QString>
#include <functional>

class QWidget;

// The electronic fiscal documents' screens (the NF-e's, the NFC-e's) a commercial document is
// handed to. Each fiscal area registers its screen's entry under the screen's class name at
// start-up ("TNotaFiscalEletronica", "TNotaFiscalEletronicaConsumidor"); the documents screen
// asks for it by that name without knowing the screen.

// What the documents screen hands over: the document, and the tax totals of its last
// computation (zero when none was made for it).
struct PedidoNotaFiscal
{
    QWidget* formulario = nullptr; // the documents screen, brought back afterwards
    QString empresa;
    QString numero;
    QString natureza;
    QString cliente;
    double baseIcms = 0; // rounded to 2 decimals
    double icms = 0;
    double ipi = 0;
    double baseIcmsSt = 0; // cut to 2 decimals
    double icmsSt = 0;     // the ICMS-ST value less the ICMS value
    double issPadrao = 0;  // the shop's default ISS rate
    QString origem = QStringLiteral("ESTOQUE");
    QString ordem; // the items grid's sort field
    // The note number already recorded for the document (eight digits), empty for a new note,
    // and the calling screen's name, which decides what the fiscal screen does with the document
    // ("CxNotaFiscal": the cash desk's note, built and sent at once).
    QString notaFiscal{};
    QString chamador{};
};

// The screen's entry: shows the note of the document modally; false when the screen refused it
// (its own checks said why) and showed nothing.
using AbridorNotaFiscal = std::function<bool(const PedidoNotaFiscal&)>;
// An empty entry forgets the one registered under the name.
void RegistrarNotaFiscal(const QString& classe, AbridorNotaFiscal abridor);
bool NotaFiscalRegistrada(const QString& classe);
// Runs the entry registered under the name; `mostrada` receives what it returned. False when no
// area registered one.
bool AbrirNotaFiscal(const QString& classe, const PedidoNotaFiscal& pedido, bool& mostrada);
void LimparNotasFiscaisRegistradas();
