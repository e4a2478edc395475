// The lookups between statement rows and main schedules, and the rebuild of main schedules
// after links, templates or accounts changed.

#include "schedules/framework/main/MainSchedule.h"

#include "data/KontoHanterare.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Calls f(schedule) for every main schedule of the closing in instance order.
template <class F>
void ForEachMainSchedule(F&& f)
{
    CClosingBlkCollection& collection = GetScheduleCollection();
    for (int i = 0; i < collection.GetCount(kMainScheduleType); ++i)
        if (auto* main = dynamic_cast<CBlk000*>(collection.GetBlockInstance(kMainScheduleType, i)))
            if (f(*main))
                return;
}

} // namespace

// ---- members -------------------------------------------------------------------------------------------

bool CBlk000::LinksStatementRow(int rowId) const
{
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node)
        return false;
    node->PackLinkSlots();
    return node->HasLinkSlot(rowId);
}

void CBlk000::RelinkIfLinked(int rowId)
{
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node) {
        SetMainRows(nullptr, 0);
        return;
    }
    node->PackLinkSlots();
    if (rowId == -1 || node->HasLinkSlot(rowId))
        SetMainRows(node->m_linkSlots, kLinkSlotCount);
}

void CBlk000::UnlinkStatementRow(int rowId)
{
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node)
        return;
    node->RemoveLinkSlot(rowId);
    SetMainRows(node->m_linkSlots, kLinkSlotCount);
}

bool CBlk000::IsUnlinkedLeaf() const
{
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node || node->HasAnyLinkSlot())
        return false;
    CTreeNodePtrList& tree = GetScheduleTree();
    const CNodeInfo* next = tree.GetNextNode(node);
    if (next)
        return next->m_level <= node->m_level;
    return node->m_kind == 1;
}

CString CBlk000::GetLinkedRowIntervals() const
{
    CString text;
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node)
        return text;
    node->PackLinkSlots();
    bool first = true;
    for (int rowId : node->m_linkSlots) {
        if (rowId == -1)
            continue;
        bool incomeOnly = false;
        const CBrRrMallNodeInfo* row = LookupStatementRow(rowId, incomeOnly);
        if (!row)
            continue;
        if (!first)
            text += ",";
        first = false;
        text += row->m_Intervals;
    }
    return text;
}

void CBlk000::CollectBaseAccounts(void* target) const
{
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node)
        return;
    node->PackLinkSlots();
    CKontoHanterare& chart = GetKontoHanterare();
    CScheduleHost& host = GetScheduleHost();
    bool incomeOnly = false;
    for (int rowId : node->m_linkSlots) {
        if (rowId == -1)
            continue;
        const CBrRrMallNodeInfo* row = LookupStatementRow(rowId, incomeOnly);
        if (!row)
            return;
        for (const CBrRrMallNodeInfo* account : AccountNodesOfRow(row, incomeOnly))
            if (std::atoi(LeadingDigits(account->m_text)) != 0)
                host.AddActionsForBaseAccount(chart.GetMappingCode(account->m_text, 0), target);
    }
}

bool CBlk000::HasAccountRows()
{
    if (!m_rowsBuilt)
        AttachMainRows();
    return !m_rows.empty();
}

CString CBlk000::GetAccountNumberList() const
{
    CString text;
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i)
        for (int k = 0; k < kMainLinesPerPage; ++k) {
            const CBlkLongE& field = Page(i)->account[k];
            if (field.GetState() != INT_STATE_VALUE || field.GetValue() == 0)
                continue;
            if (!text.IsEmpty())
                text += ",";
            text += StrFormat("%d", field.GetValue());
        }
    return text;
}

// ---- free functions ------------------------------------------------------------------------------------

CBilageNodeInfo* FindMainScheduleNodeForRow(int rowId)
{
    CBilageNodeInfo* found = nullptr;
    ForEachMainSchedule([&](CBlk000& main) {
        if (!main.LinksStatementRow(rowId))
            return false;
        found = FindScheduleTreeNode(kMainScheduleType, main.GetUniqueId());
        return true;
    });
    return found;
}

CBilageNodeInfo* FindRowNodeByCode(int account)
{
    for (int which : {STATEMENT_BALANCE_SHEET, STATEMENT_INCOME_STATEMENT}) {
        const CBrRrTreeNodePtrList& list = GetStatementTemplate(which);
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            if (!row->IsHeading())
                continue;
            // The interval text must begin with a number other than 0.
            if (std::atoi(LeadingDigits(row->m_Intervals)) == 0)
                continue;
            if (IsAccountInIntervals(row->m_Intervals, BaseAccountNumber(account)))
                return FindMainScheduleNodeForRow(static_cast<int>(row->RowId()));
        }
    }
    return nullptr;
}

CBilageNodeInfo* FindRowNodeByBaseAccount(int account)
{
    CKontoHanterare& chart = GetKontoHanterare();
    const CKonto* konto = chart.FindAccount(account);
    int base = konto ? konto->m_BaseAccount : 0;
    if (base == 0 && IsClass9Account(account))
        base = account;
    return FindRowNodeByCode(base);
}

bool ScheduleLinksToRow(const CBlkData* schedule, int rowId)
{
    if (!schedule)
        return false;
    const CBilageNodeInfo* node = FindScheduleTreeNode(schedule->GetTypeIndex(), schedule->GetUniqueId());
    return node && node->HasLinkSlot(rowId);
}

CBlkData* FindOtherScheduleOnRow(int rowId, const CBlkData* skip)
{
    CBlkData* found = nullptr;
    GetScheduleCollection().ForEachBlock([&](CBlkData* block) {
        if (!found && block != skip && ScheduleLinksToRow(block, rowId))
            found = block;
    });
    return found;
}

void ReloadAllScheduleLinks(int rowId)
{
    CWaitCursor wait;
    LinkAccountsToTemplateRows(GetBalanceSheetTemplate());
    LinkAccountsToTemplateRows(GetIncomeStatementTemplate());
    ForEachMainSchedule([&](CBlk000& main) {
        main.RelinkIfLinked(rowId);
        return false;
    });
    if (CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog())
        dialog->RefreshTree();
}

void RelinkMainSchedulesOfRow(int rowId)
{
    if (rowId == -1)
        return;
    ForEachMainSchedule([&](CBlk000& main) {
        main.RelinkIfLinked(rowId);
        return false;
    });
}

void RefreshMainSchedulesOfRow(int rowId)
{
    ForEachMainSchedule([&](CBlk000& main) {
        if (main.LinksStatementRow(rowId))
            if (CScheduleDocument* document = main.GetDocument())
                document->UpdateAllViews();
        return false;
    });
}

int GetPropertyKindOfCode(int typeIndex, const char* code)
{
    const char* dot = code ? std::strchr(code, '.') : nullptr;
    const char first = dot ? dot[1] : '\0';
    if (first == '\0')
        return 255;
    if (typeIndex == 130)
        return 12;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(first)));
    if (typeIndex == 127) {
        static const int kinds[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 11};
        return c >= 'A' && c <= 'J' ? kinds[c - 'A'] : 255;
    }
    if (typeIndex == 129)
        return c == 'A' ? 3 : c == 'B' ? 4 : 255;
    return 255;
}

void RenameScheduleNode(CBilageNodeInfo* node, const CString& text)
{
    if (!node || node->m_text == text)
        return;
    node->m_text = text;
    if (node->m_scheduleType <= 0)
        return;
    CBlkData* schedule = node->GetScheduleObject();
    if (!schedule)
        return;
    schedule->SetName(text);
    if (auto* detail = dynamic_cast<CBlkData2*>(schedule))
        detail->m_title = text;
    schedule->NotifyLinkedBlock();
}
