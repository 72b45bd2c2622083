#pragma once

#include <QString>

// Writes one row of the month's activity-log table. A blank detail writes nothing.
void GravarLog(const QString& operacao, const QString& detalhe, const QString& usuario = {});
