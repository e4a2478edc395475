#pragma once

// The part of the account-mapping store (base chart and account mapping) that the closing data
// uses. The store itself belongs to the account-mapping layer, which derives from this class;
// the closing model owns the instance and deletes it at every reset.

#include "platform/text/String.h"

struct CBaseChartEntry
{
    int number = 0;
    CString name;
    int fieldCode1 = 0;
    int fieldCode2 = 0;
};

class CMappingStore
{
public:
    virtual ~CMappingStore() = default;
    // A base-chart account by number; false when the base chart has none.
    virtual bool FindBaseAccount(int number, CBaseChartEntry& entry) const = 0;
};
