/*
 * Binds window names to functions that open the account screens, so a caller needs only the name
 * and not the screen's class.
 */
#include "account/ui/janelas_conta.h"

#include "account/ui/definicao_carne.h"
#include "account/ui/form_dre.h"
#include "account/ui/impressao_contrato.h"
#include "account/ui/vida_cliente.h"

#include "core/services/janelas_registradas.h"

#include <QLineEdit>

void RegistrarJanelasConta()
{
    // Shared by two names, so both open the same screen. Each call builds a new window.
    const auto abrir = [] {
        auto* tela = new TVidaCliente;
        tela->show();
        tela->EdCliente->setFocus();
    };
    RegistrarJanela("TVidaCliente", abrir);
    RegistrarJanela("TContaCliente", abrir);
    RegistrarJanela("TFormDre", [] { (new TFormDre)->show(); });
    RegistrarJanela("TDefineCarne", [] { AbrirDefinicaoCarne(); });
    RegistrarAbridorDocumento(
        "TNivaroContrato", [](const PedidoDocumento& p) { AbrirContratoCliente(p.registro, p.formulario); });
}
