/*
 * Takes schedules out of the closing together with the rows below them, in the tree and in the
 * block collection alike. ConfirmAndDeleteSchedule checks the row, asks the user and hands over to
 * RemoveScheduleNode. That one removes the blocks while the nodes can still be walked, then the
 * tree rows, then an emptied income-statement group, and renumbers last. ForgetRecentSchedule
 * keeps the recently used pairs in step with the instance numbers, so it has to follow each block
 * that is removed.
 */
#include "mainwindow/ScheduleRemoval.h"

#include "data/BokfData.h"
#include "mainwindow/ArdenosBilTreeList.h"
#include "mainwindow/ScheduleTree.h"
#include "values/StrUtil.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "pages/schedules/management/OleAttachments.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "system/MessageBox.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kSchedulesPageId = 12002;
constexpr int kAttachmentScheduleType = 70;
constexpr unsigned kAskCurrentRow = 59424;
constexpr unsigned kAskWithChildren = 61068;
constexpr unsigned kAskSchedule = 59421;

bool IsEnd(const CNodeInfo* node)
{
    return !node || node == &g_EndNode || node->m_kind == TREEKIND_END;
}

// The rows below a node follow it in the list with a higher level, so the count ends at the first
// row that is not deeper: from the first of the levels 1, 2, 3, 2, 1 it is 3.
int CountRowsBelow(CArdenosBilTreeList& tree, CNodeInfo* node)
{
    CTreeNodePtrList& list = tree.GetNodeList();
    int count = 0;
    for (CNodeInfo* q = list.GetNextNode(node); !IsEnd(q) && q->m_level > node->m_level; q = list.GetNextNode(q))
        ++count;
    return count;
}

// Takes the schedules of the node and of its rows out of the closing.
void RemoveSchedulesOf(CArdenosBilTreeList& tree, CNodeInfo* node, int rows)
{
    CTreeNodePtrList& list = tree.GetNodeList();
    CClosingBlkCollection& collection = GetScheduleCollection();
    CNodeInfo* q = node;
    // The bound is inclusive because the node itself comes first and its rows after it. Nodes stay
    // in the tree here, which keeps GetNextNode usable.
    for (int i = 0; i <= rows && !IsEnd(q); ++i, q = list.GetNextNode(q)) {
        const auto* row = dynamic_cast<const CBilageNodeInfo*>(q);
        if (!row || row->m_scheduleType < 1 || row->m_scheduleType > 133 || collection.GetCount(row->m_scheduleType) == 0)
            continue;
        // A main schedule's actions go with it.
        if (row->m_scheduleType == 1)
            GetScheduleHost().RemoveScheduleActions(row->m_nodeId);
        if (CBlkData* schedule = collection.FindBlockByNodeId(row->m_scheduleType, row->m_nodeId)) {
            // An attachment schedule's file leaves the attachment store with it, in the save
            // that removes the schedule.
            if (row->m_scheduleType == kAttachmentScheduleType && GetOleHandler().IsActive())
                RemoveAttachmentOfNode(row->m_nodeId);
            // Read before RemoveBlock, after which the schedule may no longer be there to ask.
            const int instance = schedule->GetInstance();
            if (collection.RemoveBlock(row->m_scheduleType, instance))
                ForgetRecentSchedule(row->m_scheduleType, instance);
        }
    }
}

} // namespace

void ForgetRecentSchedule(int type, int instance)
{
    CBokfData& data = GetBokfData();
    data.RemoveIdPair(type, instance);
    // The later instances of the type moved down by one.
    std::vector<std::pair<int, int>> pairs;
    // Copied out first, since removing pairs while reading them by index would shift the rest.
    // With instance 1 of type 5 removed, (5,0), (5,2), (7,3) becomes (5,0), (5,1), (7,3).
    for (int i = 0; i < data.GetIdPairCount(); ++i)
        pairs.push_back(data.GetIdPair(i));
    for (const auto& pair : pairs)
        data.RemoveIdPair(pair.first, pair.second);
    for (auto& pair : pairs)
        if (pair.first == type && pair.second > instance)
            --pair.second;
    // Added from last to first, which gives the old order back when each new pair is put at the
    // front.
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
        data.AddIdPair(it->first, it->second);
}

CArdenosBilTreeList* FindOpenScheduleTree()
{
    if (CArdenosBilTreeList* list = GetScheduleTreeContext().shownList)
        return list;
    GetScheduleHost().ShowNavigatorPage(kSchedulesPageId);
    // Can still be null after the page was shown, so callers test it.
    return GetScheduleTreeContext().shownList;
}

bool ConfirmAndDeleteSchedule(CNodeInfo* node, bool ask)
{
    if (!node || node == &g_EndNode || node->m_kind != TREEKIND_DOCUMENT)
        return false;
    CArdenosBilTreeList* tree = FindOpenScheduleTree();
    if (!tree || tree->GetNodeList().IndexOf(node) < 0)
        return false;
    if (ask) {
        CString name = node->m_text;
        if (const int tab = name.Find('\t'); tab >= 0)
            name = name.Left(tab);
        CString question;
        if (name.IsEmpty())
            question = LoadResString(kAskCurrentRow);
        else
            question = LoadResString(CountRowsBelow(*tree, node) > 0 ? kAskWithChildren : kAskSchedule);
        question.Replace("%1", name);
        if (ShowPMessageBox(question, "&Ja;&Nej", MB_ICONQUESTION, 2) != 1)
            return false;
    }
    // The schedule is told before RemoveScheduleNode, which takes its block out of the collection.
    if (const auto* row = dynamic_cast<const CBilageNodeInfo*>(node); row && row->m_scheduleType > 0)
        if (CBlkData* schedule = GetScheduleCollection().FindBlockByNodeId(row->m_scheduleType, row->m_nodeId))
            schedule->OnRemove();
    return RemoveScheduleNode(node) > 0;
}

int RemoveScheduleNode(CNodeInfo* node)
{
    CArdenosBilTreeList* tree = FindOpenScheduleTree();
    if (!tree)
        return -1;
    CTreeNodePtrList& list = tree->GetNodeList();
    if (IsEnd(node) || list.IndexOf(node) < 0)
        return 0;
    // The attachment document exists before attachments go.
    GetOleHandler();
    // Row count, selection and position are read now, because the node is gone after
    // DeleteSubtree.
    const int rows = CountRowsBelow(*tree, node);
    const bool selected = tree->GetSelectedNode() == node;
    const int row = tree->FindNodeRow(node);
    RemoveSchedulesOf(*tree, node, rows);
    const int removed = tree->DeleteSubtree(node);
    if (selected && tree->m_hWnd && tree->GetCount() > 0)
        tree->SetCurSel(std::max(0, row - 1));
    // An income-statement group without schedules goes with its last one: the first top-level
    // row or the one after it.
    CNodeInfo* first = list.GetFirstNode();
    // At most one group is removed, and it is not part of the returned count. A group is empty
    // when the next row is not deeper than itself.
    for (CNodeInfo* group : {first, IsEnd(first) ? nullptr : list.GetNextSibling(first)}) {
        if (IsEnd(group) || !IsIncomeStatementGroup(group))
            continue;
        CNodeInfo* next = list.GetNextNode(group);
        if (IsEnd(next) || next->m_level <= group->m_level)
            tree->DeleteSubtree(group);
        break;
    }
    RenumberSchedules(true);
    GetBokfData().SetModified(true);
    return removed;
}
