#pragma once

#include <QDateTime>

// Now by the database server's clock as the program last read it (every workstation dates by it);
// this machine's clock only before the first read.
QDateTime AgoraPeloServidorLido();
