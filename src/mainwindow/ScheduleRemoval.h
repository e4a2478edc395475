#pragma once

// Removing schedules from the closing page: the question, then the schedule with every schedule
// below it, out of the tree and out of the closing.

class CNodeInfo;
class CArdenosBilTreeList;

// Takes a removed schedule out of the recently used ones; the later instances of its type, which
// moved down by one, keep their places in the list.
void ForgetRecentSchedule(int type, int instance);
// The tree list of the schedule list page; the page is shown first when it is not.
CArdenosBilTreeList* FindOpenScheduleTree();
// True when the node was removed. Only schedule rows are removed; with ask the user confirms.
bool ConfirmAndDeleteSchedule(CNodeInfo* node, bool ask);
// The number of nodes removed; -1 when the closing page cannot be found.
int RemoveScheduleNode(CNodeInfo* node);
