#pragma once

// What the main window does with the closing's schedule tree: building the two groups from the
// statement rows, numbering the schedules ("1", "2", "2.1" ...), the filter of the schedule
// list, the icons of its rows, recalculating every schedule, and checking the links of the main
// schedules to the statement rows after the templates changed. The tree itself (the nodes and
// their stored form) is the schedule framework's.

#include "schedules/framework/ScheduleTree.h"
#include "values/Num.h"

#include <cstdint>
#include <utility>
#include <vector>

class CComboBox;
class CBlkData2;
class CArdenosBilTreeList;

// One statement row as the tree reads it.
struct CStatementRowInfo
{
    int kind = 0;
    CString name;
    int rowId = -1;
    // Not "0" (and not empty) when the row carries a main schedule.
    CString mainScheduleColumn;
    CNum2 current;
    CNum2 previous;

    bool CarriesMainSchedule() const
    {
        return (kind == 0 || kind == 1) && !mainScheduleColumn.IsEmpty() && mainScheduleColumn != "0";
    }
};

// The statement templates' rows. The main window registers its source over the closing's
// templates (StatementSources.h); tests put their own rows in its place. Without one there are
// no rows.
class CStatementRowSource
{
public:
    virtual ~CStatementRowSource() = default;
    // STATEMENT_BALANCE_SHEET or STATEMENT_INCOME_STATEMENT, in template order, with the
    // amounts of a calculation.
    virtual std::vector<CStatementRowInfo> GetStatementRows(int which) = 0;
    // The same rows for their kinds, ids and names only: a source may leave the amounts out.
    virtual std::vector<CStatementRowInfo> GetStatementRowLinks(int which) { return GetStatementRows(which); }
};

enum : int {
    SCHEDULE_FILTER_ALL = 0,
    SCHEDULE_FILTER_BALANCE_SHEET = 1,
    SCHEDULE_FILTER_INCOME_STATEMENT = 2,
    SCHEDULE_FILTER_USED = 3,
};

// Icon resources of the tree's rows.
enum : UINT {
    ICON_MAIN_SCHEDULE = 266,
    ICON_MAIN_SCHEDULE_DONE = 318,
    ICON_MAIN_SCHEDULE_CHANGED = 319,
    ICON_PAPER_SCHEDULE = 268,
    ICON_PAPER_SCHEDULE_DONE = 953,
    ICON_PAPER_SCHEDULE_CHANGED = 954,
    ICON_ATTACHMENT = 265,
    ICON_ATTACHMENT_DONE = 951,
    ICON_ATTACHMENT_CHANGED = 952,
    ICON_SCHEDULE = 267,
    ICON_SCHEDULE_DONE = 324,
    ICON_SCHEDULE_CHANGED = 325,
    ICON_ACTIONS_OPEN = 279,
    ICON_ACTIONS_DONE = 955,
};

inline constexpr int kPaperScheduleType = 59;
inline constexpr int kAttachmentScheduleType = 70;

// The settings and the state of the tree of the open closing.
struct CScheduleTreeContext
{
    int filter = SCHEDULE_FILTER_ALL;
    // "Huvudbilagorna ingår i bilagenumreringen".
    bool mainSchedulesNumbered = false;
    // The new-closing settings "Skapa även bilagor till resultaträkning" and "Placera RR-bilagor
    // efter BR-bilagor".
    bool createIncomeStatementSchedules = false;
    bool incomeStatementAfterBalanceSheet = false;
    bool incomeStatementGroupBuilt = false;
    CStatementRowSource* rows = nullptr;
    // The tree list of the schedule list page while that page is shown.
    CArdenosBilTreeList* shownList = nullptr;
};

CScheduleTreeContext& GetScheduleTreeContext();
void ResetScheduleTreeContext();

std::vector<CStatementRowInfo> GetStatementRows(int which);
bool IsIncomeStatementRow(int rowId);
bool IsMainScheduleRow(int rowId);

void EnsureScheduleTree();
void BuildBalanceSheetGroup();
void BuildIncomeStatementGroup();
// A new main-schedule node for the statement row with its schedule object.
CBilageNodeInfo* AppendMainScheduleNode(const CStatementRowInfo& row, const CNodeInfo* after);

void RenumberSchedules(bool refresh);
// Empties the numbers of the schedules the filter hides.
void ClearHiddenNumbers();
void RecalculateAllSchedules();
void CollectRowsWithAmounts(std::vector<int>& rows, bool& oldRowsFound);
// The message lines it found (the message was shown when there were any, or in relink mode).
CString CheckMainScheduleLinks(const std::vector<int>& changedRows, bool relink);

// The schedule list's filter and the in-use test of the schedules. A main schedule, while the
// filter is other than "A&lla" or when testContent is set: shown when its schedule is missing;
// else, within the filter's statement, when it has sub-schedules, account rows or the user
// created it. A schedule below a main schedule answers as that one does.
bool IsScheduleNodeShown(const CBilageNodeInfo& node, const CTreeNodePtrList& list, bool testContent = false);
// 0 for none.
UINT GetStateIcon(const CBilageNodeInfo& node);
UINT GetActionIcon(const CBilageNodeInfo& node);
// The text of the tree's "Saldo" column: for a main schedule the balance of the accounts it
// lists, as its grand total shows it; for a schedule whose figures do not agree with the
// ledger "Diff" and the difference, schedule minus ledger; else empty.
CString GetBalanceColumnText(const CBilageNodeInfo& node);
// The loaded icon of a resource id (the main frame's shared icon when it has it).
HICON LoadTreeIcon(UINT id);

bool SelectComboItemByData(CComboBox* combo, uintptr_t data);

CBlkData2* GetNodeSchedule(const CNodeInfo* node);

// Opens the schedule of a tree node in its window (an attachment in its program); false for a
// group or a node without a schedule type.
bool OpenScheduleOfNode(CNodeInfo* node);

// One main schedule of a demonstration closing: the balance-sheet row it stands for and one
// amount list for the row's account, its rows (text and amount) summing to the closing balance.
struct CDemoScheduleSpec
{
    int rowId = -1;
    CString rowName;
    int account = 0;
    std::vector<std::pair<CString, CNum2>> rows;
};
// The group "BR Bokslutsbilagor" with the main schedules and their amount lists, made through
// the tree and the schedule collection, numbered. The amount list of each main schedule is its
// first and only schedule.
void BuildDemoSchedules(const std::vector<CDemoScheduleSpec>& specs);
