#pragma once

// A scriptable bureau product: the automation object of the client manager, registered under
// its ProgID in platform/com's class registry while the fake lives. It answers the six dispatch
// ids of the status link (2 the flags, 3 store flags, 4 the monitoring view, 8 the status text,
// 9 the parameter file, 10 the access question) from its fields and records every call as
// "id:arg|arg|...".

#include "platform/com/Com.h"

#include <cstdint>
#include <string>
#include <vector>

class CFakeBureauProduct
{
public:
    CFakeBureauProduct();
    ~CFakeBureauProduct();
    CFakeBureauProduct(const CFakeBureauProduct&) = delete;
    CFakeBureauProduct& operator=(const CFakeBureauProduct&) = delete;

    // The client's status flags (ids 2, 8 and 9 answer them; 3 stores new ones).
    int32_t flags = 0;
    HRESULT storeResult = S_OK;
    // The access question's two answers: granted, and granted for the second program.
    int32_t granted = 1, second = 0;
    std::vector<std::string> calls;
};
