#pragma once

#include <QStringList>

// The master list of rights: one line per right the system knows,
// "[group]<module>(description)|action!{key}#default &tablet code". A user's rights rows are
// made from it and kept in line with it; whenever a line changes, DataRevisaoDireitos (variaveis.h) moves.
const QStringList& ListaDireitosBase();
