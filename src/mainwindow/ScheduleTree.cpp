/*
 * Builds the tree of closing schedules from the statement rows, numbers it, and answers what the
 * tree list shows for a row: whether it is visible, its icons and its balance text. The tree is a
 * flat list in which the rows below a node follow it with a higher m_level, and subtree walks rely
 * on that order. Settings, the row source and the shown list sit in one shared
 * CScheduleTreeContext, so the same tree gives other rows and numbers when its filter or flags
 * change. Numbers are stored in the schedules, so a change of structure or visibility needs
 * RenumberSchedules afterwards.
 */
#include "mainwindow/ScheduleTree.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "mainwindow/ArdenoMDIChildWnd.h"
#include "mainwindow/ArdenosBilTreeList.h"
#include "mainwindow/MainFrame.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Frame.h"
#include "platform/gui/SystemInfo.h"
#include "report/ReportContext.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "schedules/framework/generic/GenericSchedules.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/BrRrMall.h"
#include "pages/schedules/management/OleAttachments.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "ui/controls/LogMessage.h"
#include "values/StrFormat.h"

#include <set>

namespace {

constexpr const char* kBalanceGroup = "BR Bokslutsbilagor";
constexpr const char* kIncomeGroup = "RR Bokslutsbilagor";
constexpr int kLastScheduleType = 133;
// Deeper than any schedule tree goes.
constexpr int kMaxParentWalk = 64;

bool IsEnd(const CNodeInfo* node)
{
    return !node || node == &g_EndNode || node->m_kind == TREEKIND_END;
}

std::unique_ptr<CBilageNodeInfo> MakeGroupNode(const char* text)
{
    // Type -1 lies outside the range of real schedules, so a group gets no state icon, cannot be
    // opened and is passed over when reserved numbers are gathered.
    auto node = std::make_unique<CBilageNodeInfo>(0, text, TREEKIND_ROOT, 1, 0);
    node->m_category = NODECAT_GROUP;
    node->m_scheduleType = -1;
    return node;
}

// One renumbering: the number texts that schedules keep for themselves.
struct Numbering
{
    // Filled by RenumberSchedules for the whole tree before the first number is given, since a
    // schedule further down may hold a number that one higher up would otherwise take.
    std::set<CString> reserved;
    const CTreeNodePtrList& list;
    // When false, main schedules get an empty number and the schedules right under them are
    // numbered straight through, from one main schedule to the next.
    bool mainNumbered;

    bool Shown(const CNodeInfo* node) const { return node->IsShownIn(list); }

    // counter is the last number used at this place and moves on only when a number is given. A
    // schedule with a reserved number leaves it alone, but the schedules below it still take that
    // number as their prefix.
    void Number(CNodeInfo* q, const CNodeInfo* parent, int& counter)
    {
        CBlkData2* schedule = GetNodeSchedule(q);
        if (!schedule || schedule->HasReservedNumber())
            return;
        CString prefix;
        const auto* parentNode = dynamic_cast<const CBilageNodeInfo*>(parent);
        const bool parentIsMain = parentNode && parentNode->m_scheduleType == kMainScheduleType;
        if (parent->m_kind == TREEKIND_ROOT || (!mainNumbered && parentIsMain))
            prefix.Empty();
        else if (CBlkData2* parentSchedule = GetNodeSchedule(parent))
            prefix = parentSchedule->m_scheduleNumber;
        CString candidate;
        // Reserved numbers are stepped over: with prefix 2, counter 0 and 2.1 reserved, 2.1 is
        // tried and refused, and the schedule becomes 2.2 with counter at 2.
        do {
            ++counter;
            candidate = prefix.IsEmpty() ? StrFormat("%d", counter) : StrFormat("%s.%d", prefix, counter);
        } while (reserved.count(candidate) != 0);
        schedule->SetScheduleNumber(candidate);
    }

    // Numbers the rows below p and returns the last counter, so that the next group can go on from
    // it. When main schedules are numbered, the first becomes 1, its children 1.1 and 1.2, and the
    // next main schedule 2. When they are not, the children of the first become 1 and 2, and the
    // first child of the next becomes 3.
    int Subtree(CNodeInfo* p, int counter)
    {
        CNodeInfo* q = list.GetNextNode(p);
        while (!IsEnd(q) && q->m_level > p->m_level && !Shown(q))
            q = list.GetNextNode(q);
        for (; !IsEnd(q) && q->m_level > p->m_level; q = list.GetNextNode(q)) {
            const auto* node = dynamic_cast<const CBilageNodeInfo*>(q);
            const bool isMain = node && node->m_scheduleType == kMainScheduleType;
            if ((!mainNumbered && isMain) || !Shown(q)) {
                if (CBlkData2* schedule = GetNodeSchedule(q); schedule && !schedule->HasReservedNumber())
                    schedule->SetScheduleNumber("");
            } else if ((!mainNumbered && p->m_kind == TREEKIND_ROOT && q->m_level == 2) ||
                       q->m_level == p->m_level + 1) {
                // Number has to come before Subtree, which uses the number just stored as the
                // prefix for the rows below q. Their count starts again at 0, and the counter it
                // returns is not needed here.
                Number(q, p, counter);
                Subtree(q, 0);
            }
        }
        return counter;
    }
};

// The rows named and numbered as the older templates had them.
bool IsOldTemplateRow(const CStatementRowInfo& row)
{
    return (row.rowId == 3 && row.name == "Anläggningstillgångar") ||
           (row.rowId == 5 && row.name == "Balanserade utgifter") ||
           (row.rowId == 21 && row.name == "Finansiella anläggningstillgångar") ||
           (row.rowId == 41 && row.name == "Kundfordringar") ||
           (row.rowId > 44 && row.name == "Övriga fordringar") ||
           (row.rowId == 92 && row.name == "Övriga avsättningar");
}

bool HasValue(const CNum2& amount)
{
    // A missing amount and an amount of zero count alike as nothing.
    return !amount.HasNoValue() && amount.GetScaled() != 0;
}

} // namespace

CScheduleTreeContext& GetScheduleTreeContext()
{
    static CScheduleTreeContext context;
    return context;
}

void ResetScheduleTreeContext()
{
    // The values are assigned over the one static object, so references handed out by
    // GetScheduleTreeContext stay valid and see the defaults.
    GetScheduleTreeContext() = CScheduleTreeContext();
}

std::vector<CStatementRowInfo> GetStatementRows(int which)
{
    CStatementRowSource* source = GetScheduleTreeContext().rows;
    // No row source gives an empty list. The builders then make groups without main schedules, and
    // CheckMainScheduleLinks knows from it that rows cannot be looked up.
    return source ? source->GetStatementRows(which) : std::vector<CStatementRowInfo>();
}

namespace {

bool IsMainRowIn(int which, int rowId)
{
    CStatementRowSource* source = GetScheduleTreeContext().rows;
    if (!source)
        return false;
    // The row has to be there and also carry a main schedule; a row without one gives false just
    // as a missing row does.
    for (const CStatementRowInfo& row : source->GetStatementRowLinks(which))
        if (row.rowId == rowId && row.CarriesMainSchedule())
            return true;
    return false;
}


// Another main schedule links the row already.
bool FindOtherScheduleOnTree(int rowId)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        if (node && node->m_scheduleType == kMainScheduleType && node->HasLinkSlot(rowId))
            return true;
    }
    return false;
}

} // namespace

bool IsIncomeStatementRow(int rowId)
{
    // -1 stands for no link and is not looked up.
    return rowId != -1 && IsMainRowIn(STATEMENT_INCOME_STATEMENT, rowId);
}

bool IsMainScheduleRow(int rowId)
{
    return rowId != -1 && (IsMainRowIn(STATEMENT_BALANCE_SHEET, rowId) || IsMainRowIn(STATEMENT_INCOME_STATEMENT, rowId));
}

CBlkData2* GetNodeSchedule(const CNodeInfo* node)
{
    // A null node, a node of another class and a schedule object of another class all end as null
    // through the casts, so callers need only one test.
    const auto* schedule = dynamic_cast<const CBilageNodeInfo*>(node);
    return schedule ? dynamic_cast<CBlkData2*>(schedule->GetScheduleObject()) : nullptr;
}

void EnsureScheduleTree()
{
    // A tree with nodes is kept as it is, apart from the name of its first group. Only an empty
    // tree is built from the templates.
    CTreeNodePtrList& tree = GetScheduleTree();
    if (tree.GetCount() > 0) {
        // Trees of older versions named the first group without its statement.
        if (CNodeInfo* first = tree.GetFirstNode(); first && first->m_text == "Bokslutsbilagor")
            first->m_text = kBalanceGroup;
        return;
    }
    const COneUserSignature signature;
    BuildBalanceSheetGroup();
    CScheduleTreeContext& context = GetScheduleTreeContext();
    // BuildBalanceSheetGroup builds the income-statement group itself when the setting is on. The
    // built flag keeps that from being done a second time here.
    if (context.createIncomeStatementSchedules && !context.incomeStatementGroupBuilt)
        BuildIncomeStatementGroup();
}

CBilageNodeInfo* AppendMainScheduleNode(const CStatementRowInfo& row, const CNodeInfo* after)
{
    CString text = row.name;
    // Template names can run over several lines, while a tree row has one.
    text.Replace("\r\n", " ");
    auto made = std::make_unique<CBilageNodeInfo>(1, text, TREEKIND_DOCUMENT, 0, 0);
    made->m_scheduleType = kMainScheduleType;
    made->m_category = NODECAT_SCHEDULE;
    made->m_linkSlots[0] = row.rowId;
    // Fetched before the move, which empties made. The object itself lives on in the list, so the
    // pointer stays good while the node is in the tree.
    CBilageNodeInfo* node = made.get();
    CTreeNodePtrList& tree = GetScheduleTree();
    if (after) {
        if (!tree.InsertAfter(std::move(made), after))
            return nullptr;
    } else {
        tree.Append(std::move(made));
    }
    // The new main schedule finds its node in the tree and writes the row's accounts at once.
    node->CreateScheduleObject();
    return node;
}

void BuildBalanceSheetGroup()
{
    {
        CWaitCursor wait;
        GetScheduleTree().Append(MakeGroupNode(kBalanceGroup));
        for (const CStatementRowInfo& row : GetStatementRows(STATEMENT_BALANCE_SHEET))
            if (row.CarriesMainSchedule())
                AppendMainScheduleNode(row, nullptr);
    }
    if (GetScheduleTreeContext().createIncomeStatementSchedules)
        BuildIncomeStatementGroup();
}

void BuildIncomeStatementGroup()
{
    CWaitCursor wait;
    CTreeNodePtrList& tree = GetScheduleTree();
    if (!IsIncomeStatementGroup(tree.GetAt(0)) && !IsIncomeStatementGroup(tree.GetAt(1)))
        tree.Append(MakeGroupNode(kIncomeGroup));
    std::vector<CStatementRowInfo> rows;
    // Rows that a main schedule on the tree links already are left out, so a call on a partly
    // filled tree adds only the missing ones.
    for (const CStatementRowInfo& row : GetStatementRows(STATEMENT_INCOME_STATEMENT))
        if (row.CarriesMainSchedule() && !FindOtherScheduleOnTree(row.rowId))
            rows.push_back(row);
    CScheduleTreeContext& context = GetScheduleTreeContext();
    // Appending keeps template order by itself. Inserting needs the reverse: rows A, B and C go in
    // as C, B, A, each right after the first node, and so read A, B, C.
    if (context.incomeStatementAfterBalanceSheet) {
        for (const CStatementRowInfo& row : rows)
            AppendMainScheduleNode(row, nullptr);
    } else {
        // Each inserted right after the first node: in template order before the balance sheet's.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            AppendMainScheduleNode(*it, tree.GetFirstNode());
    }
    context.incomeStatementGroupBuilt = true;
}

// Gathers the reserved numbers, then numbers the tree from the top. The new numbers are stored
// whether or not refresh is set; refresh only has the shown list painted again.
void RenumberSchedules(bool refresh)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    Numbering numbering{{}, tree, GetScheduleTreeContext().mainSchedulesNumbered};
    for (int i = 0; i < tree.GetCount(); ++i) {
        const auto* node = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || node->m_scheduleType < 1 || node->m_scheduleType > kLastScheduleType)
            continue;
        if (CBlkData2* schedule = GetNodeSchedule(node); schedule && schedule->HasReservedNumber())
            numbering.reserved.insert(schedule->m_scheduleNumber);
    }
    // Only the first two top-level rows are numbered. The second goes on from the first one's
    // counter: if that ended at 7, the second starts with 8, unless 8 is reserved.
    CNodeInfo* first = tree.GetFirstNode();
    if (!IsEnd(first)) {
        const int counter = numbering.Subtree(first, 0);
        if (CNodeInfo* next = tree.GetNextSibling(first); !IsEnd(next))
            numbering.Subtree(next, counter);
    }
    if (refresh)
        if (CArdenosBilTreeList* list = GetScheduleTreeContext().shownList; list && list->m_hWnd)
            list->Invalidate();
}

// Goes through every node whatever its level, so that a number given while a schedule was visible
// does not linger once it is hidden. Reserved numbers stay, because they belong to the schedule
// and not to its place in the tree.
void ClearHiddenNumbers()
{
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        CNodeInfo* node = tree.GetAt(i);
        if (IsEnd(node) || node->IsShownIn(tree))
            continue;
        if (CBlkData2* schedule = GetNodeSchedule(node); schedule && !schedule->HasReservedNumber())
            schedule->SetScheduleNumber("");
    }
}

void RecalculateAllSchedules()
{
    // Without a shown tree list nothing is recalculated.
    if (!GetScheduleTreeContext().shownList)
        return;
    CTreeNodePtrList& tree = GetScheduleTree();
    CNodeInfo* first = tree.GetFirstNode();
    if (IsEnd(first))
        return;
    const CNodeInfo* last = tree.GetLastDescendant(first);
    // Counts rows without a schedule object over the whole walk, not in a row; the 1001st of them
    // ends it.
    int without = 0;
    for (CNodeInfo* node = first; !IsEnd(node) && node != last; node = tree.GetNextNode(node)) {
        const auto* schedule = dynamic_cast<const CBilageNodeInfo*>(node);
        if (CBlkData* block = schedule ? schedule->GetScheduleObject() : nullptr)
            block->RecalculateAll();
        else if (++without > 1000)
            break;
    }
}

void CollectRowsWithAmounts(std::vector<int>& rows, bool& oldRowsFound)
{
    rows.clear();
    oldRowsFound = false;
    for (int which : {STATEMENT_BALANCE_SHEET, STATEMENT_INCOME_STATEMENT}) {
        // Counted for each statement by itself: three old rows in one of them set the flag, while
        // two in each do not.
        int old = 0;
        for (const CStatementRowInfo& row : GetStatementRows(which)) {
            if (IsOldTemplateRow(row))
                ++old;
            // One amount, of this year or the year before, is enough. A row with neither is left
            // out even when it carries a main schedule.
            if (row.CarriesMainSchedule() && (HasValue(row.current) || HasValue(row.previous)))
                rows.push_back(row.rowId);
        }
        if (old > 2)
            oldRowsFound = true;
    }
}

// With relink, each link is looked up afresh by the schedule's title. Without it, links to rows
// that no longer carry a main schedule are cleared, and the schedules whose main row is among
// changedRows are listed. The message box and the returned text go together: they come with
// relink, or when at least one schedule was listed; otherwise nothing is shown and the text is
// empty.
CString CheckMainScheduleLinks(const std::vector<int>& changedRows, bool relink)
{
    CLogMessage message;
    CString heading = IsK2AnnualClosing()
                          ? CString("@fVid övergång till Mindre aktiebolag K2 har kopplingen mellan "
                                    "balans-/resultaträkning och följande huvudbilagor ändrats.")
                          : CString();
    if (relink) {
        heading += "@n";
        message.title = heading;
        message.heading = heading;
        message.AddMessage(
            "Bokslutet innehåller bokslutsbilagor som inte automatiskt kan kopplas till en "
            "balans-/resultaträkningsrad.\n\nGenom att välja @fBokslutskontrollen@n så ser du vilka "
            "bilagor som inte är kopplade.\nDu kopplar huvudbilaga mot rätt balans-/resultaträkningsrad "
            "genom att markera aktuell huvudbilaga, välja @fÄndra@n och markera vilken/vilka "
            "balans-/resultaträkningsrader bilagan ska vara kopplad till. Du hittar alla huvudbilagor "
            "genom att välja @fUrval-Alla@n i Bilageträdet.");
    } else {
        heading += "\n\nSe över placeringen av underbilagor till följande huvudbilagor:@n";
        message.title = heading;
        message.heading = heading;
    }
    const std::vector<CStatementRowInfo> balance = GetStatementRows(STATEMENT_BALANCE_SHEET);
    const std::vector<CStatementRowInfo> income = GetStatementRows(STATEMENT_INCOME_STATEMENT);
    std::set<int> taken;
    // Balance sheet rows are searched before income statement rows, and the first free match wins.
    // With taken, rows that share a name are handed out one at a time: the first link gets the
    // first such row, the next link the second, and -1 follows when none is left.
    auto findByName = [&](const CString& title) {
        for (const auto* rows : {&balance, &income})
            for (const CStatementRowInfo& row : *rows)
                if (row.CarriesMainSchedule() && row.name == title && !taken.count(row.rowId))
                    return row.rowId;
        return -1;
    };
    const bool haveRows = !balance.empty() || !income.empty();
    int lines = 0;
    CTreeNodePtrList& tree = GetScheduleTree();
    for (int i = 0; i < tree.GetCount(); ++i) {
        auto* node = dynamic_cast<CBilageNodeInfo*>(tree.GetAt(i));
        if (!node || node->m_scheduleType != kMainScheduleType)
            continue;
        CNodeInfo* next = tree.GetNextNode(node);
        CBlkData2* schedule = GetNodeSchedule(node);
        // A main schedule with no rows below it is passed over, and its links stay as they are.
        if (!schedule || IsEnd(next) || next->m_level <= node->m_level)
            continue;
        node->PackLinkSlots();
        bool marked = false;
        for (int slot = 0; slot < kLinkSlotCount; ++slot) {
            // The old row id is kept because the slot is overwritten below, before the id is
            // compared with the schedule's main row.
            const int old = node->m_linkSlots[slot];
            if (old == -1)
                continue;
            if (relink) {
                const int found = findByName(CString(schedule->m_title));
                node->m_linkSlots[slot] = found;
                if (old == schedule->GetMainRowId() || slot != 0)
                    schedule->SetMainRowId(found);
                if (found != -1)
                    taken.insert(found);
            } else if (haveRows && !IsMainScheduleRow(old)) {
                // A row that cannot be looked up (no templates) is not taken for a removed one.
                node->m_linkSlots[slot] = -1;
                // This test has to come before SetMainRowId(-1) below, which wipes the very id
                // that is looked for in changedRows.
                if (std::find(changedRows.begin(), changedRows.end(), schedule->GetMainRowId()) != changedRows.end())
                    marked = true;
                if (schedule->GetMainRowId() == old)
                    schedule->SetMainRowId(-1);
            }
        }
        // Slots cleared in the loop can leave gaps before later links, so they are packed once
        // more.
        node->PackLinkSlots();
        if (!relink && marked) {
            message.AddMessage(CString(schedule->m_title) + "\n");
            ++lines;
        }
    }
    if (lines > 0 || relink)
        message.ShowMessageBox(false);
    return lines > 0 || relink ? message.GetText(true) : CString();
}

// A main schedule is judged by the filter and, when it has no rows below it, by its content. Other
// schedules follow their parent, and groups are hidden by the filter for the opposite statement.
// With testContent the content of main schedules counts even when the filter shows everything.
bool IsScheduleNodeShown(const CBilageNodeInfo& node, const CTreeNodePtrList& list, bool testContent)
{
    const int filter = GetScheduleTreeContext().filter;
    if (node.m_scheduleType == kMainScheduleType && (testContent || filter != SCHEDULE_FILTER_ALL)) {
        auto* schedule = dynamic_cast<CBlkData2*>(node.GetScheduleObject());
        if (!schedule)
            return true;
        auto* main = dynamic_cast<CBlk000*>(schedule);
        // The tests below read the main row id and the account rows, so these are set up on first
        // need. The node is written to although it comes in as const: asking whether a row is
        // shown can change both node and schedule.
        if (main ? !main->RowsBuilt() : schedule->GetMainRowId() == -1) {
            auto& writable = const_cast<CBilageNodeInfo&>(node);
            writable.PackLinkSlots();
            schedule->SetMainRows(writable.m_linkSlots, kLinkSlotCount);
        }
        // A schedule without a linked row has id -1 and does not count as income statement. The
        // balance sheet filter therefore lets it through, and the income statement filter hides
        // it.
        const bool income = IsIncomeStatementRow(schedule->GetMainRowId());
        if ((filter == SCHEDULE_FILTER_BALANCE_SHEET && income) ||
            (filter == SCHEDULE_FILTER_INCOME_STATEMENT && !income))
            return false;
        const CNodeInfo* next = list.GetNextNode(&node);
        const bool hasChildren = !IsEnd(next) && next->m_level > node.m_level;
        // Kept even when it has no content of its own, since the schedules below take their
        // visibility from it.
        if (hasChildren)
            return true;
        if (main)
            return main->HasAccountRows() || main->GetCreationMarker() != 0;
        return schedule->GetRowInfo().GetCount() > 0 || schedule->GetReservedValue() != 0;
    }
    if (node.m_scheduleType > 0 && node.m_scheduleType != kMainScheduleType && node.m_parentNodeId != -1) {
        const auto* parent = dynamic_cast<const CBilageNodeInfo*>(list.FindNode(node.m_parentNodeId));
        // Parents that lead round in a circle (a damaged tree) end the walk.
        static int depth = 0;
        if (!parent || parent == &node || depth > kMaxParentWalk)
            return true;
        // The static counter spans the nested calls along one chain of parents, so each call has
        // to raise it before asking and lower it afterwards. In a circle it climbs to 65, and the
        // row then counts as shown.
        ++depth;
        const bool shown = testContent ? IsScheduleNodeShown(*parent, list, true) : parent->IsShownIn(list);
        --depth;
        return shown;
    }
    if ((filter == SCHEDULE_FILTER_BALANCE_SHEET && IsIncomeStatementGroup(&node)) ||
        (filter == SCHEDULE_FILTER_INCOME_STATEMENT && IsBalanceSheetGroup(&node)))
        return false;
    return true;
}

UINT GetStateIcon(const CBilageNodeInfo& node)
{
    // 0 means no icon, which LoadTreeIcon answers with a null handle.
    if (node.m_scheduleType <= 0)
        return 0;
    UINT plain = ICON_SCHEDULE, done = ICON_SCHEDULE_DONE, changed = ICON_SCHEDULE_CHANGED;
    if (node.m_scheduleType == kMainScheduleType) {
        plain = ICON_MAIN_SCHEDULE, done = ICON_MAIN_SCHEDULE_DONE, changed = ICON_MAIN_SCHEDULE_CHANGED;
    } else if (node.m_scheduleType == kPaperScheduleType) {
        plain = ICON_PAPER_SCHEDULE, done = ICON_PAPER_SCHEDULE_DONE, changed = ICON_PAPER_SCHEDULE_CHANGED;
    } else if (node.m_scheduleType == kAttachmentScheduleType) {
        plain = ICON_ATTACHMENT, done = ICON_ATTACHMENT_DONE, changed = ICON_ATTACHMENT_CHANGED;
    }
    CBlkData2* schedule = GetNodeSchedule(&node);
    // A row whose schedule object is missing still gets the plain icon of its type.
    if (!schedule)
        return plain;
    switch (schedule->GetStatus().GetStatus()) {
    case STATUS_DONE: return done;
    case STATUS_CHANGED: return changed;
    default: return plain;
    }
}

UINT GetActionIcon(const CBilageNodeInfo& node)
{
    CBlkData2* schedule = GetNodeSchedule(&node);
    if (!schedule)
        return 0;
    CScheduleHost& host = GetScheduleHost();
    const int count = host.CountScheduleActions(schedule->GetUniqueId());
    if (count <= 0)
        return 0;
    // One action that is not done decides the icon, so the search ends there. An action that
    // cannot be fetched does not count as open.
    for (int i = 0; i < count; ++i) {
        CScheduleAction action;
        if (host.GetScheduleAction(schedule->GetUniqueId(), i, action) && !action.done)
            return ICON_ACTIONS_OPEN;
    }
    return ICON_ACTIONS_DONE;
}

// A main schedule shows the sum of the closing balances of its accounts, zero included. Other
// schedules show text only when they differ from the ledger.
CString GetBalanceColumnText(const CBilageNodeInfo& node)
{
    CBlkData2* schedule = GetNodeSchedule(&node);
    if (!schedule)
        return CString();
    if (node.m_scheduleType == kMainScheduleType) {
        auto* main = dynamic_cast<CBlk000*>(schedule);
        if (!main)
            return CString();
        // Asking for the text can thus attach the rows, which the account list below depends on.
        if (!main->RowsBuilt())
            main->AttachMainRows();
        // The accounts the main schedule lists from its statement rows; without statement
        // templates it lists none, and the accounts of the schedules below it stand for its rows.
        std::set<int> accounts;
        for (const auto& row : main->GetAccountRows())
            accounts.insert(row->m_account);
        if (accounts.empty()) {
            const CTreeNodePtrList& tree = GetScheduleTree();
            // A node that is not in the tree has index -1, so i starts at 0 and the test i > 0
            // keeps the loop from running at all.
            for (int i = tree.IndexOf(&node) + 1; i > 0 && i < tree.GetCount(); ++i) {
                const auto* below = dynamic_cast<const CBilageNodeInfo*>(tree.GetAt(i));
                if (!below || below->m_level <= node.m_level || below->m_kind == TREEKIND_END)
                    break;
                CBlkData2* detail = GetNodeSchedule(below);
                // Being a set, accounts takes each account once: two schedules below on the same
                // account with balance 500 add 500 to the sum, not 1000.
                if (detail && detail->UsesAccountField() && detail->GetAccount() > 0)
                    accounts.insert(detail->GetAccount());
            }
        }
        CNum2 sum(0.0);
        for (int account : accounts) {
            const CNum2 balance = GetKontoHanterare().GetClosingBalance(account, false);
            if (!balance.IsEmpty())
                CNum::Add(sum, balance, sum);
        }
        return StrFormat("%E", sum);
    }
    LedgerDifferences differences;
    if (schedule->CompareWithLedger(differences) <= 0)
        return CString();
    CNum2 total(0.0);
    for (const LedgerDifference& difference : differences)
        if (!difference.amount.IsEmpty())
            CNum::Add(total, difference.amount, total);
    // Differences can cancel out: 100 and -100 give a total of 0, and the column stays empty just
    // as for a schedule that agrees with the ledger.
    if (!(total != CNum2(0.0)))
        return CString();
    return StrFormat("Diff %E", total);
}

HICON LoadTreeIcon(UINT id)
{
    if (id == 0)
        return nullptr;
    // A shared icon is preferred, and LoadIcon is asked only when there is none for the id.
    if (HICON shared = GetSharedIcon(FindSharedIcon(id)))
        return shared;
    return LoadIcon(nullptr, MAKEINTRESOURCE(id));
}

bool SelectComboItemByData(CComboBox* combo, uintptr_t data)
{
    // 0 is refused because items that were given no data hold 0 as well, and the first of them
    // would be selected.
    if (!combo || data == 0)
        return false;
    for (int i = 0; i < combo->GetCount(); ++i)
        if (combo->GetItemData(i) == data) {
            combo->SetCurSel(i);
            return true;
        }
    return false;
}

bool OpenScheduleOfNode(CNodeInfo* node)
{
    auto* tree = dynamic_cast<CBilageNodeInfo*>(node);
    // False is for rows that cannot be opened by their kind, such as groups. True does not promise
    // that something opened: a row whose block is not found also ends there.
    if (!tree || tree->m_kind == TREEKIND_ROOT || tree->m_category == NODECAT_GROUP || tree->m_scheduleType == -1)
        return false;
    CClosingBlkCollection& collection = GetScheduleCollection();
    int instance = -1;
    CBlkData* schedule = tree->m_scheduleType > 0 ? collection.FindBlockByNodeId(tree->m_scheduleType, tree->m_nodeId)
                                                  : nullptr;
    if (schedule)
        instance = schedule->GetInstance();
    if (tree->m_scheduleType == kMainScheduleType && instance >= 0)
        collection.SelectBlock(kMainScheduleType, instance, 10);
    // Attachments are opened through the attachment handler and return here, before the collection
    // is asked to open a block.
    if (tree->m_scheduleType == kAttachmentScheduleType) {
        GetBokfData().AddIdPair(kAttachmentScheduleType, instance);
        GetOleHandler().OpenItemForNode(tree->m_nodeId);
        return true;
    }
    if (tree->m_nodeId != -1 && instance != -1) {
        collection.OpenBlock(tree->m_scheduleType, instance);
        if (auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) {
            BOOL maximized = FALSE;
            CMDIChildWnd* child = frame->MDIGetActive(&maximized);
            if (child && !maximized && dynamic_cast<CArdenoMDIChildWnd*>(child)) {
                // A child window that is not maximized is sent its present client size again, so
                // that it lays out its content although the size has not changed.
                CRect client;
                child->GetClientRect(&client);
                child->SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
            }
        }
    }
    return true;
}

void BuildDemoSchedules(const std::vector<CDemoScheduleSpec>& specs)
{
    constexpr int kAmountListType = 2;
    CTreeNodePtrList& tree = GetScheduleTree();
    // An existing balance sheet group is used again, so its heading is not added twice.
    if (!IsBalanceSheetGroup(tree.GetFirstNode()))
        tree.Append(MakeGroupNode(kBalanceGroup));
    for (const CDemoScheduleSpec& spec : specs) {
        CStatementRowInfo row;
        row.name = spec.rowName;
        row.rowId = spec.rowId;
        row.mainScheduleColumn = "1";
        CBilageNodeInfo* main = AppendMainScheduleNode(row, nullptr);
        if (!main)
            continue;
        main->m_expanded = 1;
        auto list = std::make_unique<CBilageNodeInfo>(2, "Specifikation " + spec.rowName, TREEKIND_DOCUMENT, 0, 0);
        list->m_scheduleType = kAmountListType;
        list->m_parentType = kMainScheduleType;
        // The parent id is what IsScheduleNodeShown follows, so without it the list would not be
        // hidden together with its main schedule.
        list->m_parentNodeId = main->m_nodeId;
        list->m_typeCode = "001";
        list->m_category = NODECAT_SCHEDULE;
        CBilageNodeInfo* node = list.get();
        // Placed after the last row below the main schedule, and put in the tree before its
        // schedule object is created, in the same order as in AppendMainScheduleNode.
        if (!tree.InsertAfter(std::move(list), tree.GetLastDescendant(main)) || node->CreateScheduleObject() < 0)
            continue;
        auto* amounts = dynamic_cast<CBlk001*>(node->GetScheduleObject());
        CBlk001Variabler* page = amounts ? amounts->Page(0) : nullptr;
        if (!page)
            continue;
        // Account and rows are filled in before Calculate, which works on the finished page. Rows
        // beyond kGenericRows are left out: with one more row than that, the last is not shown.
        amounts->m_account.SetValue(spec.account);
        // The description gives the rows in the ledger's sign; the list shows them in its own.
        for (size_t i = 0; i < spec.rows.size() && i < static_cast<size_t>(kGenericRows); ++i) {
            page->description[i] = spec.rows[i].first;
            page->amount[i] = ToLedgerSign(spec.account, spec.rows[i].second);
        }
        amounts->Calculate(0, 0);
    }
    // Numbered once, when all the schedules are in place. false means that the list is not painted
    // again from here.
    RenumberSchedules(false);
}
