#pragma once

// "Egen bilaga" (type 59): a page of the user's own with only the standard schedule header;
// it computes nothing and stores nothing but the header.

#include "schedules/framework/BlkData2.h"

class CBlkEgenBilaga : public CBlkData2
{
public:
    CBlkEgenBilaga();

    void Calculate(int /*group*/, int /*changedId*/) override {}
};
