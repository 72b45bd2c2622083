#pragma once

#include "fiscal/dfe/dfe_exception.h"

// The failures of the NF-e component, its notes and its services.
class EZEDiNFeException : public EZEDiDFeException
{
public:
    using EZEDiDFeException::EZEDiDFeException;
};
