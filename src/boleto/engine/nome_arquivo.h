#pragma once

#include <QString>

namespace boleto {

// The first free name of the day's sequence in a folder: prefix + sequence of the given width
// (from 1) + suffix. When every sequence of the width is taken the remittance is refused, so a
// file of the day is never written over.
QString ProximoNomeLivre(const QString& pasta, const QString& prefixo, int digitos, const QString& sufixo);

} // namespace boleto
