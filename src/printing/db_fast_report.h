#pragma once

#include "platform/sql/dataset.h"

#include <array>
#include <memory>

// The twenty numbered queries the template reports read (Zq01 .. Zq20, the reports' "Frx01"
// .. "Frx20"); the callers open them with their own statements.
class TDbFrp
{
public:
    TDbFrp();
    Dataset& Zq(int numero) { return *consultas_.at(size_t(numero - 1)); }

private:
    std::array<std::unique_ptr<Dataset>, 20> consultas_;
};

// "1" makes the data module when it does not exist; "0" frees it and the template preview.
void PrepararFast(const QString& flag);
// The data module while it exists; null otherwise.
TDbFrp* DbFrp();
