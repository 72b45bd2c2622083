#pragma once

#include "boleto/engine/excecoes.h"

// Bank 403 prints boletos only: its CNAB operations raise this.
class EZEDiBoletoCoraException : public BoletoError
{
public:
    using BoletoError::BoletoError;
};
