#pragma once

#include <string_view>

// How the server reads a statement's texts ('…', "…"), quoted names (`…`) and comments (-- , #,
// /* */), so that what scans a statement for its words or markers passes over them alike. Texts
// escape with a backslash or a doubled quote, as the sessions' SQL mode leaves them; a quoted name
// only with a doubled quote. The server's executable comments (/*! … */, /*M! … */) are statement.

// Where the text, quoted name or comment that starts at `i` ends (one past its last character);
// `i` itself when none starts there.
size_t EndOfQuotedOrComment(std::string_view sql, size_t i);
