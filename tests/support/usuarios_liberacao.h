#pragma once

#include "support/test_database.h"

// The users of the release tests, in the test's database (tables vendedor and vensenblob made as
// the schema declares them): the supervisor SUP (password 1234), ANA who holds the reprint right
// (abcd, discount limit 10), BETO without it (beto), CAIO who answers the challenge with the
// formula A+B, EVA whose formula is malformed, and DINO, dismissed, who held the right.
void CriarUsuariosLiberacao(TestDatabase& db);
