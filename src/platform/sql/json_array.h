#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// The values of a JSON array as the server writes it (json_array): a text with its escapes read,
// a number as its text (the same text the column gives on its own), null as none, and an array
// within it as its own text, read again by this routine. False when the text is no such array.
// One reading of a row's columns as one array, instead of a column description for each.
bool readServerJsonArray(QStringView json, std::vector<std::optional<QString>>& values);
