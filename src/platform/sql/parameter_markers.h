#pragma once

#include <string_view>

// The `?` markers of a statement as the server reads them: those inside texts ('…', "…"), quoted
// names (`…`) and comments (-- , #, /* */) are not markers, those of the server's executable
// comments (/*! … */) are. Texts escape with a backslash or a doubled quote, as the sessions'
// SQL mode leaves them.
int CountParameterMarkers(std::string_view sql);
