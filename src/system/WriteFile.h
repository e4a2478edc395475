#pragma once

// The file class of the savers: a CPCacheFile under the name the saving code uses.

#include "system/CacheFile.h"

class CPWriteFile : public CPCacheFile
{
public:
    virtual uint64_t CurrentPosition() const { return GetPosition(); }
};
