/*
 * MostrarProgresso ignores its arguments and returns at once, showing nothing.
 */
#include "core/window_helpers.h"
void MostrarProgresso(const QString&, const QString&, int, int, int) {}
