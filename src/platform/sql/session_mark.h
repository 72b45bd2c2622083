#pragma once

#include <QtGlobal>

class Connection;

// A number that stays the same while nothing the connection sent could have changed its session's
// own variables: a new one (never given before in this process) at every connect and after every
// statement but a plain create table (a SET, a stored program run by a call, a trigger or a
// function, a reading that calls one, a statement that never reached the server). What was read of
// the session's variables (its default engine, say) holds while it stays. 0 when not connected.
quint64 SessionVariablesMark(const Connection& connection);
