// The lookups between statement rows and main schedules, and the rebuild of main schedules
// after links, templates or accounts changed.

#include "schedules/framework/main/MainSchedule.h"

#include "data/KontoHanterare.h"
#include "data/WronglyLinkedAccounts.h"
#include "platform/gui/SystemInfo.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// ---- the accounts placed on the templates ----------------------------------------------------------------

// What the placement of the chart's accounts on the closing's two templates read and what it left,
// taken right after a placement. A placement depends on nothing else: the chart's accounts in
// their order (number, base accounts, name), whether any is linked to the other statement's base
// accounts, the templates' rows other than account rows (kind, level, intervals, id) and the ids
// of both templates. When all of that is as it was left, and every account row is still as the
// placement made it, placing again gives the same account rows at the same places, only with the
// ids that follow the templates' highest ones: the rows are then kept and given those ids, which
// is what the placement would have left. The relink of a closing just read repeats the placement
// after the read's conversions, which mostly change nothing of it, and a large chart makes
// thousands of rows each time.

// A text kept in the placement's pool of texts: its start and length.
struct KeptText
{
    uint32_t at = 0;
    uint32_t length = 0;
};

// What is noted is only values, never where the rows and accounts are: a closing opened since
// may hold others at the same places.
struct PlacedRow
{
    int kind = 0;
    int level = 0;
    int id = 0;
    int condition = 0;
    int account = -1;   // an account row's account: its place in the chart
    KeptText intervals; // a heading's accounts
};

struct ChartAccount
{
    bool present = false; // the chart's entry holds an account
    int number = 0;
    int base = 0;
    int credit = 0;
};

struct Placement
{
    bool valid = false;
    bool widened = false;
    std::vector<ChartAccount> chart;
    std::vector<PlacedRow> rows[2];
    // The headings' intervals, one after the other.
    std::string texts;

    KeptText Keep(const CString& text)
    {
        const KeptText kept{static_cast<uint32_t>(texts.size()), static_cast<uint32_t>(text.GetLength())};
        texts.append(text.view());
        return kept;
    }
    bool Same(const KeptText& kept, const CString& text) const
    {
        return std::string_view(texts).substr(kept.at, kept.length) == text.view();
    }
};

// Kept for the program's life (never destroyed, so that no text outlives the text pool).
Placement& LastPlacement()
{
    static Placement* placement = new Placement;
    return *placement;
}

CBrRrTreeNodePtrList& TemplateOf(int which)
{
    return which == 0 ? GetBalanceSheetTemplate() : GetIncomeStatementTemplate();
}

// Whether the chart's numbers rise from account to account: each number is then one account's,
// the one whose name a placement gives its rows.
bool IsChartInOrder(CKontoHanterare& chart)
{
    int previous = INT32_MIN;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
        if (const CKonto* account = chart.GetAccountAt(i)) {
            if (account->m_Number <= previous)
                return false;
            previous = account->m_Number;
        }
    return true;
}

// The name a placement gives the account's row: its number, and its name after a space.
bool IsPlacedName(const CString& text, const CKonto& account)
{
    char digits[16];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, account.m_Number);
    const std::string_view number(digits, error == std::errc() ? static_cast<size_t>(end - digits) : 0);
    const std::string_view name = account.m_Name.view();
    const std::string_view have = text.view();
    if (name.empty())
        return have == number;
    return have.size() == number.size() + 1 + name.size() && have.substr(0, number.size()) == number &&
           have[number.size()] == ' ' && have.substr(number.size() + 1) == name;
}

// Only a chart in order is taken: another placement is never found current.
void TakePlacement(Placement& placement)
{
    CKontoHanterare& chart = GetKontoHanterare();
    placement.valid = false;
    if (!IsChartInOrder(chart))
        return;
    placement.texts.clear();
    placement.widened = CountWronglyLinkedAccounts(chart) > 0;
    placement.chart.clear();
    placement.chart.reserve(static_cast<size_t>(chart.GetAccountCount()));
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        placement.chart.push_back(account ? ChartAccount{true, account->m_Number, account->m_BaseAccount,
                                                         account->m_BaseAccountCredit}
                                          : ChartAccount{});
    }
    // The accounts without null entries, by number, for finding each row's account.
    std::vector<std::pair<int, int>> byNumber;
    byNumber.reserve(placement.chart.size());
    for (size_t i = 0; i < placement.chart.size(); ++i)
        if (placement.chart[i].present)
            byNumber.emplace_back(placement.chart[i].number, static_cast<int>(i));
    for (int which = 0; which < 2; ++which) {
        const CBrRrTreeNodePtrList& list = TemplateOf(which);
        std::vector<PlacedRow>& rows = placement.rows[which];
        rows.clear();
        rows.reserve(static_cast<size_t>(list.GetCount()));
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            PlacedRow seen{row->m_kind, row->m_level, row->m_id, row->m_BalanceCondition, -1, {}};
            if (row->IsAccountRow()) {
                const int number = row->AccountNumber();
                const auto found = std::lower_bound(byNumber.begin(), byNumber.end(), std::make_pair(number, 0));
                if (found == byNumber.end() || found->first != number)
                    return;
                seen.account = found->second;
            } else {
                seen.intervals = placement.Keep(row->m_Intervals);
            }
            rows.push_back(seen);
        }
    }
    placement.valid = true;
}

// Whether the account row is as a placement makes it, apart from what the placement gives it
// (its name, level, id and balance condition): nothing was set on it since.
bool IsAsPlaced(const CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo& fresh)
{
    // A field added to the rows must be compared here.
    static_assert(sizeof(CBrRrMallNodeInfo) == 208);
    auto same = [](const CNum& a, const CNum& b) { return a.GetState() == b.GetState() && a.GetScaled() == b.GetScaled(); };
    return row.m_shown == fresh.m_shown && row.m_expanded == 1 && row.m_mark == fresh.m_mark &&
           row.m_Intervals == fresh.m_Intervals && row.m_NoteRef == fresh.m_NoteRef &&
           row.m_EnglishName == fresh.m_EnglishName && same(row.m_AmountCurrent, fresh.m_AmountCurrent) &&
           same(row.m_AmountPrevious, fresh.m_AmountPrevious) && row.m_IsEmpty == fresh.m_IsEmpty &&
           row.m_HasAmounts == fresh.m_HasAmounts && row.m_RoundCurrent == fresh.m_RoundCurrent &&
           row.m_RoundPrevious == fresh.m_RoundPrevious && row.m_RoundCurrentOther == fresh.m_RoundCurrentOther &&
           row.m_RoundPreviousOther == fresh.m_RoundPreviousOther && row.m_AssetSide == fresh.m_AssetSide &&
           row.m_FontSize == fresh.m_FontSize && row.m_RowHeight == fresh.m_RowHeight &&
           row.m_FontBold == fresh.m_FontBold && row.m_FontItalic == fresh.m_FontItalic &&
           row.m_SubHeading == fresh.m_SubHeading && row.m_BoldSum == fresh.m_BoldSum &&
           row.m_HideZeroBalance == fresh.m_HideZeroBalance && row.m_HeadingRow == fresh.m_HeadingRow &&
           row.m_XbrlName == fresh.m_XbrlName && row.m_XbrlInstant == fresh.m_XbrlInstant &&
           row.m_XbrlCredit == fresh.m_XbrlCredit && !row.m_SubList;
}

// Whether placing the accounts again would place them as the last placement left them.
bool IsPlacementCurrent(const Placement& placement)
{
    if (!placement.valid)
        return false;
    CKontoHanterare& chart = GetKontoHanterare();
    if (chart.GetAccountCount() != static_cast<int>(placement.chart.size()))
        return false;
    // The same accounts with the same numbers, in the order taken (which rose).
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        const ChartAccount& seen = placement.chart[static_cast<size_t>(i)];
        if ((account != nullptr) != seen.present)
            return false;
        if (account && (account->m_Number != seen.number || account->m_BaseAccount != seen.base ||
                        account->m_BaseAccountCredit != seen.credit))
            return false;
    }
    if ((CountWronglyLinkedAccounts(chart) > 0) != placement.widened)
        return false;
    const CBrRrMallNodeInfo fresh(1, CString(), BRRR_ACCOUNT, 0);
    for (int which = 0; which < 2; ++which) {
        const CBrRrTreeNodePtrList& list = TemplateOf(which);
        const std::vector<PlacedRow>& rows = placement.rows[which];
        if (list.GetCount() != static_cast<int>(rows.size()))
            return false;
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            const PlacedRow& seen = rows[static_cast<size_t>(i)];
            if (row->m_kind != seen.kind || row->m_level != seen.level || row->m_id != seen.id)
                return false;
            // An account row still has the name its account gives it now.
            if (row->IsAccountRow() ? row->m_BalanceCondition != seen.condition ||
                                          !IsPlacedName(row->m_text, *chart.GetAccountAt(seen.account)) ||
                                          !IsAsPlaced(*row, fresh)
                                    : !placement.Same(seen.intervals, row->m_Intervals))
                return false;
        }
    }
    return true;
}

// The account rows of the template given the ids a placement gives them: in the order the last
// placement numbered them, from the template's next id on.
void RenumberPlacedRows(int which, std::vector<PlacedRow>& rows)
{
    CBrRrTreeNodePtrList& list = TemplateOf(which);
    uint32_t first = UINT32_MAX;
    for (const PlacedRow& seen : rows)
        if (seen.kind == BRRR_ACCOUNT)
            first = std::min(first, static_cast<uint32_t>(seen.id));
    // The id a placement gives its first account row: past the highest id of both templates,
    // this template's own account rows (which the placement takes away first) left out.
    const uint32_t next = list.NextRowIdWithoutOwnAccountRows();
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (!row->IsAccountRow())
            continue;
        row->SetRowId(row->RowId() - first + next);
        rows[static_cast<size_t>(i)].id = row->m_id;
    }
    GetStatementHost().OnTemplateRelinked(which == 0 ? STATEMENT_BALANCE_SHEET : STATEMENT_INCOME_STATEMENT);
}

// The chart's accounts placed on both templates, as LinkAccountsToTemplateRows places them.
void PlaceAccountsOnTemplates()
{
    Placement& placement = LastPlacement();
    if (IsPlacementCurrent(placement)) {
        RenumberPlacedRows(0, placement.rows[0]);
        RenumberPlacedRows(1, placement.rows[1]);
        return;
    }
    placement.valid = false;
    LinkAccountsToTemplateRows(GetBalanceSheetTemplate());
    LinkAccountsToTemplateRows(GetIncomeStatementTemplate());
    TakePlacement(placement);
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
    PlaceAccountsOnTemplates();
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
