#pragma once

#include "platform/ui/control_ref.h"

#include <QString>
#include <memory>

// The dialogs the business routines open, which live in the layers above: each has a
// default that tells the user the function is not available until that layer installs its own.
class GanchosNegocio
{
public:
    virtual ~GanchosNegocio() = default;
    // The F3 lookup of the active salespeople: the chosen name, empty when the user left. The
    // control `foco` (may be null) has the focus afterwards, when it can take it.
    virtual QString EscolherVendedor(const QString& titulo, const QString& condicao, const ControlRef& foco);
    // The release of an operation by a user who holds its right; true when released.
    virtual bool PedirLiberacao(const QString& titulo, const QString& chave, const QString& detalhe);
    // The price choice of a product (its recno in `estoque`) with a filter of price rows; the
    // chosen price is left in PrecoEscolhido.
    virtual void EscolherPreco(const QString& produto, const QString& filtro);
    // The customer account used as the customer chooser, opened on a customer of a company: the
    // customer confirmed there (its credit and arrears already checked), empty when none. The
    // counter, the cash desk, the payables and the organizer all choose their customer here.
    virtual QString VidaMostrar(const QString& cliente, const QString& empresa);

    static GanchosNegocio& atual();
    // Installs the hooks (null: the defaults) and returns the ones they replace. They are the
    // session's: a fresh session has the defaults.
    static std::shared_ptr<GanchosNegocio> instalar(std::shared_ptr<GanchosNegocio> ganchos);
};
