#pragma once

// Schedules made by the imports from the maker's other products: a new schedule with its node in
// the schedule tree below a statement row's main schedule, and the lookups they go by.

#include "platform/text/String.h"
#include "schedules/framework/ScheduleNodeCreate.h"

class CBilageNodeInfo;
class CNodeInfo;

// The first child node of the node that holds a schedule of type 58; null when there is none.
CBilageNodeInfo* FindChildScheduleOfType(const CNodeInfo* node);
// The statement-row code an account is filed under: its base account; without one the account
// itself when it is at most 999 or its first four digits are 9000 to 9999; otherwise, and for an
// account missing from the chart, 0.
int StatementRowCodeOfAccount(int account);
