#pragma once

#include "fiscal/dfe/dfe_exception.h"

// The errors of the MDF-e engine: its message is shown as it stands.
class EZEDiMDFeException : public EZEDiDFeException
{
public:
    using EZEDiDFeException::EZEDiDFeException;
};
