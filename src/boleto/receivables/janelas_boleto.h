#pragma once

#include <QString>
#include <functional>

// The accounts-receivable routine that issues the boletos of this machine's work table (prints
// them, writes the remittance or the PDF). Until the finance screens install theirs, it shows
// the system's notice naming it.
using RotinaGerarBoletoZEDi = std::function<void(bool mostrarBoletos, bool gerarRemessa, bool salvarPdf,
                                                 const QString& instrucao, const QString& arquivoPdf)>;
void DefinirGerarBoletoZEDi(RotinaGerarBoletoZEDi rotina);
void GerarBoletoZEDi(bool mostrarBoletos, bool gerarRemessa, bool salvarPdf, const QString& instrucao,
                     const QString& arquivoPdf);

// Opens the boleto form over this machine's work table; the remittance option shows only when
// asked (the receivables screens ask, the organizer does not).
void AbrirBoletoBancario(bool mostrarLote);

// Registers the boleto form under its window name ("TBoletoBancario", without the remittance
// option, as the organizer's payment page opens it) and points the print component's program
// folder at the installation folder.
void RegistrarJanelasBoleto();
