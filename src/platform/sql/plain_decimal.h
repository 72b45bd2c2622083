#pragma once

#include <QString>

// The server's plain decimals ("-12.3400": an optional leading minus, digits, at most one point)
// read straight, as QString::toDouble reads them (both round to the nearest double) without its
// conversions. False for any other text, which the caller reads the long way. `significant`, when
// given, receives the count of digits from the first non-zero one.
bool readPlainDecimal(const QString& text, double& value, int* significant = nullptr);
