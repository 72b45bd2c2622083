#pragma once

#include <QStringList>

// The print layouts each kind of commercial document offers, one line "[kind] layout", in the
// order the layout lists show them (alphabetical without regard to case or accents).
const QStringList& CatalogoImpressao();
