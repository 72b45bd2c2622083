#pragma once

#include <QString>

class Dataset;
class QWidget;

// The control a screen shows a dataset field in. A screen that binds a box to a field names it
// here; a picker or a check working on the field then gives that box the focus, as the field
// itself would ask for it.
void LigarControleAoCampo(QWidget* controle, const Dataset& dataset, const QString& campo);
// The control bound to the field (the field's name in any case) that can take the focus now,
// or null when none can.
QWidget* ControleDoCampo(const Dataset* dataset, const QString& campo);
