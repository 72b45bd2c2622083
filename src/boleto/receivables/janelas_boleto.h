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

// Whether the remittance being written carries again the titles an earlier remittance of the
// account already sent: true only inside the issue the user confirmed so on the boleto form
// (`ReenvioDeBoletos` around it); a remittance otherwise leaves the sent titles out.
bool ReenviarBoletosEnviados();
class ReenvioDeBoletos
{
public:
    explicit ReenvioDeBoletos(bool reenviar);
    ~ReenvioDeBoletos();
    ReenvioDeBoletos(const ReenvioDeBoletos&) = delete;
    ReenvioDeBoletos& operator=(const ReenvioDeBoletos&) = delete;

private:
    bool anterior_;
};

// Opens the boleto form over this machine's work table; the remittance option shows only when
// asked (the receivables screens ask, the organizer does not).
void AbrirBoletoBancario(bool mostrarLote);

// Registers the boleto form under its window name ("TBoletoBancario", without the remittance
// option, as the organizer's payment page opens it) and points the print component's program
// folder at the installation folder.
void RegistrarJanelasBoleto();
