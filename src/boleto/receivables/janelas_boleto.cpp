/*
 * Links the boleto form to an issuing routine installed at run time, and keeps the resend flag
 * that applies while an issue runs.
 */
#include "boleto/receivables/janelas_boleto.h"

#include "boleto/receivables/boleto_bancario.h"

#include "boleto/engine/boleto_fc.h"

#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/session/globais.h"

#include <utility>

namespace {

RotinaGerarBoletoZEDi& RotinaInstalada()
{
    static RotinaGerarBoletoZEDi rotina;
    return rotina;
}

bool& Reenvio()
{
    static bool reenviar = false;
    return reenviar;
}

} // namespace

void DefinirGerarBoletoZEDi(RotinaGerarBoletoZEDi rotina)
{
    // A later call replaces the routine, and an empty one brings back the notice in
    // GerarBoletoZEDi.
    RotinaInstalada() = std::move(rotina);
}

void GerarBoletoZEDi(bool mostrarBoletos, bool gerarRemessa, bool salvarPdf, const QString& instrucao,
                     const QString& arquivoPdf)
{
    if (!RotinaInstalada()) {
        FuncaoIndisponivel(QStringLiteral("GerarBoletoZEDi"));
        return;
    }
    RotinaInstalada()(mostrarBoletos, gerarRemessa, salvarPdf, instrucao, arquivoPdf);
}

bool ReenviarBoletosEnviados()
{
    return Reenvio();
}

// The exchange sets the new flag and keeps the old one in a single step, so nested scopes each
// restore what they found.
ReenvioDeBoletos::ReenvioDeBoletos(bool reenviar) : anterior_(std::exchange(Reenvio(), reenviar)) {}

ReenvioDeBoletos::~ReenvioDeBoletos()
{
    // Also runs when an exception leaves the scope, so a failed issue does not leave resending
    // switched on for the next remittance.
    Reenvio() = anterior_;
}

void AbrirBoletoBancario(bool mostrarLote)
{
    auto* janela = new TBoletoBancario;
    janela->mostrar(mostrarLote);
}

void RegistrarJanelasBoleto()
{
    TZEDiBoletoFCClass::DefinirPastaPrograma(PastaPrograma());
    RegistrarJanela(QStringLiteral("TBoletoBancario"), [] { AbrirBoletoBancario(false); });
}
