#pragma once

// The installation-folder fixture is one of the family in tests/support.
#include "support/installation_folder_fixture.h"
