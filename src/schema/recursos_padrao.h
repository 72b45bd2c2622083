#pragma once

#include <QByteArray>
#include <QString>

// The default services of the pet clinic, one per line, as the settings row first receives them.
QString PetServicoPadrao();
// The default sign of the dental chart (a JPEG picture of 6 by 5 pixels, as its file bytes):
// the symbol of the seeded chart lookups.
QByteArray SimboloDentalJpeg();
