#pragma once

// The schedule tree of the open closing as the framework reads it: one program-wide node list
// of CBilageNodeInfo in display order (two group nodes "BR Bokslutsbilagor" and "RR
// Bokslutsbilagor", the main schedules under them, the schedules and sub-schedules under
// those), stored as the schedule-tree section of the closing file. A schedule node's node id
// is its schedule's unique id. Numbering, the filter, the icons and the tree window are the
// main window's; the framework reaches them through its host.

#include "data/NewClosing.h"
#include "schedules/framework/TreeNodeList.h"

class CBlkData;
class CBlkData2;

// Creation kinds of a node.
enum : int {
    NODECAT_OTHER = 0,
    NODECAT_SCHEDULE = 1,
    NODECAT_PAPER = 2,
    NODECAT_OLE = 3,
    NODECAT_GROUP = 4,
};

constexpr int kLinkSlotCount = 10;

class CBilageNodeInfo : public CNodeInfo
{
public:
    CBilageNodeInfo();
    using CNodeInfo::CNodeInfo;
    // A node with a schedule removes that schedule from the closing's collection.
    ~CBilageNodeInfo() override;

    bool Read(CPCacheFile& file) override;
    bool Write(CPCacheFile& file) override;
    bool MatchesKey(int key) const override { return key == m_nodeId; }
    // The schedule list's filter, answered by the main window through the schedule host.
    bool IsShownIn(const CTreeNodePtrList& list) const override;

    void PackLinkSlots();
    // The slot used, 10 when none is free.
    int AddLinkSlot(int rowId);
    void RemoveLinkSlot(int rowId);
    bool HasLinkSlot(int rowId) const;
    bool HasAnyLinkSlot() const;
    void ClearLinkSlots();
    // The schedule of the node's type and node id; null for types 0 and below.
    CBlkData* GetScheduleObject() const;
    // Creates the node's schedule in the closing's collection; its instance, -1 when none.
    int CreateScheduleObject();
    // Links the node's schedule to the schedule of the node's recorded parent when both exist.
    void LinkScheduleToParent();

    int m_scheduleType = -1;
    int m_nodeId = -1;
    int m_parentType = -1;
    int m_parentNodeId = -1;
    CString m_typeCode;
    int m_category = NODECAT_OTHER;
    int m_linkSlots[kLinkSlotCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

bool IsBalanceSheetGroup(const CNodeInfo* node);
bool IsIncomeStatementGroup(const CNodeInfo* node);

// The program-wide schedule tree. The first call registers it as the closing file's
// schedule-tree section.
CTreeNodePtrList& GetScheduleTree();
void RegisterScheduleTreeSection();
// The node of the schedule with that type and unique id, or null.
CBilageNodeInfo* FindScheduleTreeNode(int type, int nodeId);

// The new-closing walks of the data layer answered from the schedule tree and the closing's
// schedules. The layers above derive from it for the operations they own.
class CScheduleTreeClosingHost : public CNewClosingHost
{
public:
    int GetTreeNodeCount() override;
    CScheduleTreeNode GetTreeNode(int index) override;
    CClosingSchedule* FindSchedule(int type, int nodeId) override;
};
