#pragma once

// The file class of the loaders: a CPCacheFile under the name the loading code uses.

#include "system/CacheFile.h"

class CPReadFile : public CPCacheFile
{
public:
    virtual uint64_t CurrentPosition() const { return GetPosition(); }
};
