#pragma once

// A small record of eleven 32-bit words followed by two whole numbers. The dialog base keeps the
// arguments of the last link command in one (words 0 to 2 and the number in the first CInt),
// the field validation a control location and the tree an id path ended by -1. It is copied by
// value, all words and both numbers.

#include "values/Int.h"

#include <cstdint>

class CIntPairRecord
{
public:
    // The first word -1 (no id), the others 0, both numbers empty.
    CIntPairRecord();

    int32_t words[11];
    CInt first;
    CInt second;
};
