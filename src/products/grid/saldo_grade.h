#pragma once

// A grid cell's balance is computed by the document routines, which the point of sale shares.
#include "core/documents/grade_item.h"
