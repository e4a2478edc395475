#include "values/IntPairRecord.h"

CIntPairRecord::CIntPairRecord() : words{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}
{
    first.SetEmpty();
    second.SetEmpty();
}
