#pragma once

// A new schedule made by an import (the ledgers, the fixed-asset register): its node in the
// schedule tree below a statement row's main schedule, with the schedule tree's page shown.

#include "platform/text/String.h"

class CBilageNodeInfo;
class CBlkData;

// The schedule tree's page of the main window.
inline constexpr int kScheduleTreePage = 12002;

// A new schedule of the type with the title (single quotes around it removed) and the code, its
// node the last child of the parent; null without a parent or when it cannot be made.
CBlkData* CreateScheduleNode(const CString& title, const CString& code, int typeIndex, CBilageNodeInfo* parent);
