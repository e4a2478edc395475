/*
 * Resets the process-wide schedule state, points it at in-memory statement rows and scripted
 * message boxes, and offers small builders for tree nodes. SetUpTree has to run before a builder
 * is used and TearDownTree after the last one, since both work on the same global tree,
 * collection, contexts and closing data. The builders hand back plain pointers to nodes held by
 * the tree, so none may be used once the tree is cleared. A schedule takes its level and parent
 * ids from a node built earlier.
 */
#pragma once

// A closing with a schedule tree built by the tests through the tree and the schedule
// collection: the two groups, main schedules on statement rows and amount lists under them.

#include "data/BokfData.h"
#include "mainwindow/BilageListDialogView.h"
#include "mainwindow/ScheduleTree.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleHost.h"
#include "statements/BrRrMall.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "system/MessageBox.h"

#include <string>
#include <vector>

inline constexpr int kAmountListType = 2;

class CTestStatementRows : public CStatementRowSource
{
public:
    std::vector<CStatementRowInfo> GetStatementRows(int which) override
    {
        // Any value other than STATEMENT_BALANCE_SHEET gives the income rows.
        return which == STATEMENT_BALANCE_SHEET ? balance : income;
    }
    std::vector<CStatementRowInfo> balance;
    std::vector<CStatementRowInfo> income;
};

inline CStatementRowInfo Row(int id, const char* name, const char* column = "1", int kind = 0)
{
    CStatementRowInfo row;
    row.kind = kind;
    row.name = name;
    row.rowId = id;
    row.mainScheduleColumn = column;
    return row;
}

class CScheduleTreeFixture
{
public:
    void SetUpTree()
    {
        ResetScheduleContext();
        ResetScheduleTreeContext();
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        GetBokfData().Reset();
        GetBokfData().m_IsOpen = 1;
        GetBokfData().m_ClosingLocked.SetValue(0);
        RegisterMainScheduleType();
        RegisterGenericScheduleTypes();
        RegisterScheduleListParts();
        rows.balance = {Row(10, "Kassa och bank"), Row(11, "Kundfordringar"), Row(12, "Leverantörsskulder")};
        rows.income = {Row(50, "Nettoomsättning")};
        // The context keeps the address of this fixture's member, so TearDownTree resets the
        // context while the fixture still exists.
        GetScheduleTreeContext().rows = &rows;
        // The display replaced here is kept for TearDownTree to put back; otherwise the global
        // would go on pointing at boxes after the fixture is gone.
        previousBoxes = SetMessageBoxDisplay(&boxes);
    }
    void TearDownTree()
    {
        GetScheduleTree().DeleteAll();
        GetScheduleCollection().RemoveAll();
        ResetScheduleTreeContext();
        SetScheduleHost(nullptr);
        ResetScheduleContext();
        SetMessageBoxDisplay(previousBoxes);
        GetBokfData().Reset();
    }

    CBilageNodeInfo* Group(const char* text)
    {
        auto node = std::make_unique<CBilageNodeInfo>(0, text, TREEKIND_ROOT, 1, 0);
        node->m_category = NODECAT_GROUP;
        // Taken before the move, because node is null once its ownership has been passed on.
        CBilageNodeInfo* made = node.get();
        GetScheduleTree().Append(std::move(node));
        return made;
    }
    CBilageNodeInfo* Main(int rowId, const char* text)
    {
        CBilageNodeInfo* node = AppendMainScheduleNode(Row(rowId, text), nullptr);
        node->m_expanded = 1;
        return node;
    }
    CBilageNodeInfo* Schedule(CBilageNodeInfo* parent, const char* text, int type = kAmountListType)
    {
        auto node = std::make_unique<CBilageNodeInfo>(parent->m_level + 1, text, TREEKIND_DOCUMENT, 1, 0);
        node->m_scheduleType = type;
        node->m_parentType = parent->m_scheduleType;
        node->m_parentNodeId = parent->m_nodeId;
        // Type 59 alone becomes NODECAT_PAPER; the default type 2 becomes NODECAT_OTHER.
        node->m_category = type == 59 ? NODECAT_PAPER : NODECAT_OTHER;
        CBilageNodeInfo* made = node.get();
        // Under the parent's last descendant.
        CTreeNodePtrList& tree = GetScheduleTree();
        // With A and B already under the parent, a third schedule lands after B and B's own
        // descendants, so siblings stay in the order they were built.
        tree.InsertAfter(std::move(node), tree.GetLastDescendant(parent));
        // Runs only when the node has its type and parent ids and is in the tree.
        made->CreateScheduleObject();
        return made;
    }
    static CBlkData2* Of(const CBilageNodeInfo* node) { return GetNodeSchedule(node); }
    static std::string Number(const CBilageNodeInfo* node)
    {
        CBlkData2* schedule = Of(node);
        // A node without a schedule gives "?", so a comparison fails readably instead of following
        // a null pointer.
        return schedule ? std::string(CString(schedule->m_scheduleNumber).GetString()) : "?";
    }

    CTestStatementRows rows;
    CScriptedMessageBoxes boxes;
    CMessageBoxDisplay* previousBoxes = nullptr;
};
