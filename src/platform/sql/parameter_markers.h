#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The `?` markers of a statement as the server reads them: those inside texts ('…', "…"), quoted
// names (`…`) and comments (-- , #, /* */) are not markers, those of the server's executable
// comments (/*! … */) are. Texts escape with a backslash or a doubled quote, as the sessions'
// SQL mode leaves them.
int CountParameterMarkers(std::string_view sql);

// A statement with its texts ('…') as `?` markers, so that statements differing only in their
// texts share one shape; `texts` holds each text taken out, quotes and escapes as written, in
// order (views into `sql`). An empty text stays in the shape, and so does one the server takes
// only as written: one that follows a name or a prefix with no blank (x'…', N'…', _utf8mb4'…'),
// one that follows another text, and one after a word that takes a literal (as, separator, escape,
// date, time, timestamp, interval, collate, set, charset). None for a statement that has markers
// of its own.
struct TextsAsMarkers
{
    std::string shape;
    std::vector<std::string_view> texts;
};
std::optional<TextsAsMarkers> TakeTextsAsMarkers(std::string_view sql);
