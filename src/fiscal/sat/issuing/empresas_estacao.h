#pragma once

#include <QStringList>

// The companies this workstation works with (its `tempempresav<machine>` work table), sorted; the
// registry's companies when the work table cannot be read or is still empty.
QStringList EmpresasDaEstacao();
