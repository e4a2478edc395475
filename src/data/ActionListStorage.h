#pragma once

// The closing's action lists are kept by a layer above the closing model; it registers here
// what the model's open and new-closing steps ask of them. Without a registration a closing
// has no action lists and these steps do nothing.

#include "data/ClosingSection.h"
#include "platform/text/String.h"

class CActionListStorage
{
public:
    virtual ~CActionListStorage() = default;
    // The lists of a closing older than their sections in the closing file, from the dBase
    // tables in its folder.
    virtual void ReadLegacyTables(const CString& closingFolder) = 0;
    // Every list rolled into the next year's closing made from the open one.
    virtual void RollForward() = 0;
    // The number of actions the list of the section holds; -1 when the storage keeps no such
    // list.
    virtual int CountActions(ClosingSectionKind) const { return -1; }
};

// Registers the storage (null: none); returns the one registered before. Not owned.
CActionListStorage* SetActionListStorage(CActionListStorage* storage);
CActionListStorage* GetActionListStorage();
