// The main schedule: its pages, the building of its rows, the detail lines, calculation,
// line editing, done marks, ledger differences and storage.

#include "schedules/framework/main/MainSchedule.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/KontoHanterare.h"
#include "platform/os/TraceLog.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainScheduleStrings.h"
#include "statements/StatementContext.h"
#include "system/CacheFile.h"
#include "ui/dialogs/RButtonMenu.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

const CNum2 kZero(0.0);

// Line n counts through the whole schedule, so the page part is stepped by kPageIdStep and the
// rest is the slot on that page: n equal to kMainLinesPerPage gives kPageIdStep + base, the first
// slot of the second page. TextOrAmountSlot and AccountAtField do the reverse.
int LineFieldId(int n, int base)
{
    return (n / kMainLinesPerPage) * kPageIdStep + base + n % kMainLinesPerPage;
}

// The node is read without a check, so callers pass a node taken from a statement template.
int AccountOfNode(const CBrRrMallNodeInfo* node)
{
    return node->AccountNumber();
}

// The line's account number, 0 when the field is empty.
int SlotAccount(const CBlk000Variabler& page, int slot)
{
    const CBlkLongE& field = page.account[slot];
    // A field in another state than INT_STATE_VALUE counts as 0. The scans over the slots rely on
    // that to tell account lines from detail, heading and sum lines.
    return field.GetState() == INT_STATE_VALUE ? field.GetValue() : 0;
}

// The result is not just for display: BuildSpecLines parses the row's amount text back into a
// number, so a new format has to stay readable for CNum2::ParseText.
CString FormatAmount(const CNum& amount)
{
    return amount.FormatText(NUMFMT_GROUPED);
}

// A plain function with the base class as return type, so that its address can be handed to the
// block registry as a factory.
template <class T>
std::unique_ptr<CBlkData> Make()
{
    return std::make_unique<T>();
}

} // namespace

// ---- statement rows --------------------------------------------------------------------------------

CBrRrMallNodeInfo* LookupStatementRow(int rowId, bool& incomeOnly)
{
    // incomeOnly goes both in and out: a hit in the income statement sets it, and a caller that
    // passes the same flag on then skips the balance sheet for later ids. A miss leaves it as it
    // was. The ids -1 and 0 stand for no row.
    if (rowId == -1 || rowId == 0)
        return nullptr;
    const auto id = static_cast<uint32_t>(rowId);
    if (!incomeOnly)
        if (CBrRrMallNodeInfo* row = GetBalanceSheetTemplate().FindRow(id))
            return row;
    if (CBrRrMallNodeInfo* row = GetIncomeStatementTemplate().FindRow(id)) {
        incomeOnly = true;
        return row;
    }
    return nullptr;
}

// The income flag picks the template searched first; the other one is tried when the row is not
// there. A null row, or one in neither template, gives an empty list.
std::vector<CBrRrMallNodeInfo*> AccountNodesOfRow(const CBrRrMallNodeInfo* row, bool income)
{
    std::vector<CBrRrMallNodeInfo*> nodes;
    if (!row)
        return nodes;
    CBrRrTreeNodePtrList* list = &GetStatementTemplate(income ? STATEMENT_INCOME_STATEMENT : STATEMENT_BALANCE_SHEET);
    int index = list->IndexOf(row);
    if (index < 0) {
        // A row found in the other template (the lookup switched after it).
        list = &GetStatementTemplate(income ? STATEMENT_BALANCE_SHEET : STATEMENT_INCOME_STATEMENT);
        index = list->IndexOf(row);
        if (index < 0)
            return nodes;
    }
    // The account rows directly below the row, in its subtree: placement puts them after the
    // row's sub-headings (with their own accounts), before its closing sums and lines.
    for (int i = index + 1; i < list->GetCount(); ++i) {
        CBrRrMallNodeInfo* node = list->RowAt(i);
        // For a row on level 2, a node on level 2 or less ends the subtree, account rows on level
        // 3 are taken, and those on level 4 are passed over because they belong to a sub-heading.
        if (node->m_kind == BRRR_END || node->m_level <= row->m_level)
            break;
        if (node->IsAccountRow() && node->m_level == row->m_level + 1)
            nodes.push_back(node);
    }
    return nodes;
}

// The text is changed in the statement template itself, so it shows wherever that row is used. An
// equal text returns early and does not mark the closing data as modified.
void RenameStatementRow(CBrRrMallNodeInfo* row, const CString& text)
{
    if (!row || row->m_text == text)
        return;
    row->m_text = text;
    GetBokfData().SetModified(true);
}

// ---- the usage register ------------------------------------------------------------------------------

namespace {

// The schedule of each live usage-register entry with the account, in register order, until f
// answers true; that schedule is answered (null when none).
template <class F>
CBlkData2* FindAccountUser(int account, F&& f)
{
    const CKontoToUpdate& links = GetKontoHanterare().GetLinkRegistry();
    const CClosingBlkCollection& collection = GetScheduleCollection();
    for (int i = 0; i < links.GetCount(); ++i) {
        const CDtUnikIdo& link = links.GetLink(i);
        if (link.m_Kind != LINK_ACCOUNT || link.m_Account != account)
            continue;
        // An entry whose block is no longer in the collection, or is not a CBlkData2, gives null
        // here and is passed over.
        auto* user = dynamic_cast<CBlkData2*>(collection.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId));
        if (user && f(*user))
            return user;
    }
    return nullptr;
}

} // namespace

// True when a schedule registered for the account has a total of zero for it and its chain of
// linked blocks leads up to the given schedule. The walk starts at the user's linked block, so a
// schedule does not count as lying below itself just by using the account.
bool HasZeroTotalUseBelow(const CBlkData* schedule, int account)
{
    if (!schedule)
        return false;
    return FindAccountUser(account, [&](CBlkData2& user) {
               if (user.GetTotal(account) != kZero)
                   return false;
               // Links upwards; a chain that runs in a circle ends at the step limit.
               int steps = 0;
               for (CBlkData* up = user.GetLinkedBlock(); up && steps < 10000; up = up->GetLinkedBlock(), ++steps)
                   if (up == schedule)
                       return true;
               return false;
           }) != nullptr;
}

// The sign is a balance condition such as BALANCE_DEBIT_ONLY; 0 asks for no side and gets no
// schedule. With several candidates the first in register order is answered.
CBlkData2* FindScheduleForAccountSign(int account, int sign)
{
    if (sign == 0)
        return nullptr;
    return FindAccountUser(account, [&](CBlkData2& user) { return user.ShowsAccount(account, sign); });
}

// ---- the page -------------------------------------------------------------------------------------

void CBlk000Variabler::DeclareFields(int page)
{
    CBlkVariabler::DeclareFields(page);
    // The MAIN_ bases are the ones LineFieldId is called with; SetLineKind and LockLinesFrom find
    // the entries of a line through them, so both places must keep to the same constants.
    DeclarePageColumn(prevBalanceText, kMainLinesPerPage, page, MAIN_PREV_BALANCE, 30);
    DeclarePageColumn(text, kMainLinesPerPage, page, MAIN_TEXT, 50);
    DeclarePageColumn(amount, kMainLinesPerPage, page, MAIN_AMOUNT, 50);
    DeclarePageColumn(balanceText, kMainLinesPerPage, page, MAIN_BALANCE, 30);
    DeclarePageColumn(account, kMainLinesPerPage, page, MAIN_ACCOUNT, 999999);
    DeclarePageField(orgNumber, page, MAIN_ORG_NUMBER, 13);
    DeclarePageColumn(heading, kMainLinesPerPage, page, MAIN_HEADING, 50);
    DeclarePageField(date, page, MAIN_DATE, 10);
    DeclarePageField(prevDate, page, MAIN_PREV_DATE, 10);
    DeclarePageField(status, page, MAIN_STATUS, 50);
}

void CBlk000Variabler::ClearForNewYear(int /*page*/)
{
    StampPreparedByAndDate(m_preparedBy, m_preparedDate);
    ClearLines();
}

// Empties the line fields of this page alone. The organisation number, dates and status stay, and
// so do the field states and the schedule's row objects; SetMainRows renews those itself.
void CBlk000Variabler::ClearLines()
{
    for (int k = 0; k < kMainLinesPerPage; ++k) {
        account[k].SetState(INT_STATE_EMPTY);
        heading[k].Clear();
        text[k].Clear();
        balanceText[k].Clear();
        prevBalanceText[k].Clear();
        amount[k].SetEmpty();
        // Amount and date fields written in this schedule's code are followed by OnValueChanged;
        // keep the pair together when adding a write.
        amount[k].OnValueChanged();
    }
}

// ---- the schedule ------------------------------------------------------------------------------------

CBlk000::CBlk000()
{
    SetTypeIndex(kMainScheduleType);
    // Empty, not zero, is the state before an amount has been added; SetMainRows starts its sums
    // the same way.
    m_balanceSum.SetEmpty();
    CreateInitialPages(1);
}

CBlk000::~CBlk000() = default;

void RegisterMainScheduleType()
{
    RegisterBlockFactory(kMainScheduleType, &Make<CBlk000>);
}

const int* CBlk000::GetOwnLayoutResourceIds()
{
    // The -1 ends the list.
    static const int ids[] = {100, -1};
    return ids;
}

std::unique_ptr<CBlkVariabler> CBlk000::CreatePage()
{
    return std::make_unique<CBlk000Variabler>(this);
}

void CBlk000::InitNew()
{
    CBlkData2Multi::InitNew();
    const CBokfData& data = GetBokfData();
    for (int i = 0; i < GetPageCount(); ++i) {
        CBlk000Variabler* page = Page(i);
        // The organisation number is filled in here but not in TakeClosingDatesAndBalances, which
        // renews the two dates alone.
        page->orgNumber = data.GetOrgNumberText();
        page->date = data.m_PeriodEnd;
        page->date.OnValueChanged();
        page->prevDate = data.m_PrevYearEnd;
        page->prevDate.OnValueChanged();
    }
}

void CBlk000::TakeClosingDatesAndBalances()
{
    const CBokfData& data = GetBokfData();
    for (int i = 0; i < GetPageCount(); ++i) {
        CBlk000Variabler* page = Page(i);
        page->date = data.m_PeriodEnd;
        page->date.OnValueChanged();
        page->prevDate = data.m_PrevYearEnd;
        page->prevDate.OnValueChanged();
    }
    CBlkData2Multi::TakeClosingDatesAndBalances();
    // The lines are written again from the rows, with the details the user wrote kept.
    for (const auto& row : m_rows)
        row->StoreDetail(*this);
    // This destroys the row objects and empties the lines, so the StoreDetail loop has to come
    // before it; the detail then returns by way of the chart's row texts.
    AttachMainRows();
    Calculate(0, 0);
}

// Clears the stored detail in the chart for the accounts now listed. The row objects and the page
// fields keep their contents until the rows are built again.
void CBlk000::ClearRowTexts()
{
    CKontoHanterare& chart = GetKontoHanterare();
    for (const auto& row : m_rows)
        chart.ClearRowText(row->m_account);
}

void CBlk000::ClearAll()
{
    CBlkData2Multi::ClearAll();
    // No StoreDetail call comes first here, so the lines are filled from the records the chart
    // holds.
    AttachMainRows();
}

// Answers 1 when the rows were built or a build was already running, and 0 when the schedule has
// no tree node or no linked row. Without a node the present rows and lines stay untouched, because
// SetMainRows returns at once for a null list.
int CBlk000::AttachMainRows()
{
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node)
        return SetMainRows(nullptr, 0);
    // SetMainRows reads -1 in the first slot as no rows at all, so the slots are packed before
    // they are handed over.
    node->PackLinkSlots();
    return SetMainRows(node->m_linkSlots, kLinkSlotCount);
}

void CBlk000::OnAccountsChangedFrom(int id)
{
    // The status changes before Calculate, which writes the status text to the pages. Calculate
    // also comes before the rebuild, so that for an id in the text or amount column the typed
    // detail is stored before the rows are thrown away.
    if (GetStatus().GetStatus() == STATUS_DONE)
        GetStatus().SetChanged();
    Calculate(0, id);
    AttachMainRows();
}

// A main schedule has no total of its own for an account, so it passes the zero-total test in
// HasZeroTotalUseBelow and the result there depends on its links.
CNum2 CBlk000::GetTotal(int /*account*/)
{
    return kZero;
}

void CBlk000::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

void CBlk000::RemoveUsageEntries()
{
    GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, -1);
}

// ---- building the rows -------------------------------------------------------------------------------

int CBlk000::SetMainRows(const int* rowIds, int count)
{
    // Nothing has been touched yet at this point, so a null list leaves the schedule as it was.
    if (!rowIds)
        return 0;
    CScheduleContext& context = GetScheduleContext();
    // The flag lives in the shared context, not in the schedule, so a build started from within
    // another build, also of another main schedule, returns without doing anything. Both returns
    // further down have to clear it, or no main schedule could build its rows again.
    if (context.mainRowsBuilding)
        return 1;
    context.mainRowsBuilding = true;
    m_balanceSum.SetEmpty();
    m_rowsBuilt = 1;
    // From here the old rows and their line numbers are gone. Detail typed in the fields but not
    // yet passed through StoreDetail can no longer be collected.
    m_rows.clear();
    m_accountRowCount = 0;

    // A schedule without rows lists nothing, and no account may still point at it.
    RemoveUsageEntries();
    if (rowIds[0] == -1) {
        // The lines are made read-only and emptied together, so a schedule without rows has no
        // detail line to type in.
        LockLinesFrom(0);
        for (int i = 0; i < GetPageCount(); ++i)
            Page(i)->ClearLines();
        context.mainRowsBuilding = false;
        return 0;
    }
    // The first linked row is the main row. It must be set before the sign is held below, since
    // the sign is taken from it.
    SetMainRowId(rowIds[0]);
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->ClearLines();
    // Every account's amount takes the main row's sign; the row is looked up once for them all.
    struct HeldSignFlag
    {
        explicit HeldSignFlag(CBlk000& schedule) : held(schedule.m_heldSignFlag)
        {
            // The member is put back to -1, meaning not held, before the question, so that the
            // answer is worked out for the row just set and not taken from an earlier one.
            held = -1;
            held = schedule.GetMainRowSignFlag();
        }
        // Letting go of the sign at the end of the build makes later calls work it out afresh,
        // also after another main row has been set.
        ~HeldSignFlag() { held = -1; }
        int& held;
    } heldSignFlag(*this);

    // Each linked row found, with its account nodes; once a row was found only in the income
    // statement, the later ones are looked up only there. Both passes below read them: they are
    // looked up once (a lookup walks the template).
    const int slots = count < kLinkSlotCount ? count : kLinkSlotCount;
    std::vector<std::pair<CBrRrMallNodeInfo*, std::vector<CBrRrMallNodeInfo*>>> linkedRows;
    {
        // One flag runs through the whole loop, so the order of the slots matters: after the first
        // row found in the income statement, the balance sheet is not searched again.
        bool incomeOnly = false;
        for (int i = 0; i < slots; ++i)
            if (rowIds[i] != -1)
                if (CBrRrMallNodeInfo* row = LookupStatementRow(rowIds[i], incomeOnly))
                    linkedRows.emplace_back(row, AccountNodesOfRow(row, incomeOnly));
    }
    auto forEachRow = [&](auto&& f) {
        for (const auto& [row, nodes] : linkedRows)
            f(*row, nodes);
    };
    // Counts linked rows with at least one account to show, not accounts. With three linked rows
    // of which one has accounts to show, the count is 1 and the schedule gets neither headings nor
    // a grand total.
    int counted = 0;
    forEachRow([&](CBrRrMallNodeInfo&, const std::vector<CBrRrMallNodeInfo*>& nodes) {
        for (CBrRrMallNodeInfo* node : nodes)
            if (IsAccountShown(node, AccountOfNode(node))) {
                ++counted;
                break;
            }
    });
    const bool several = counted > 1;

    CKontoHanterare& chart = GetKontoHanterare();
    CNum2 grand, grandPrev;
    grand.SetEmpty();
    grandPrev.SetEmpty();
    // Accounts that are not shown have no line, so they are registered under numbers counting
    // down: two of them get -1 and -2.
    int registerRow = -1;
    forEachRow([&](CBrRrMallNodeInfo& row, const std::vector<CBrRrMallNodeInfo*>& nodes) {
        CNum2 rowSum, rowPrev;
        rowSum.SetEmpty();
        rowPrev.SetEmpty();
        int inRow = 0;
        bool first = true;
        for (CBrRrMallNodeInfo* node : nodes) {
            const int a = AccountOfNode(node);
            // A hidden account is still linked to this schedule in the register, so searches by
            // account keep finding the schedule even though no line shows it.
            if (!IsAccountShown(node, a)) {
                chart.SetAccountLink(m_nTypeIndex, m_nUniqueId, registerRow, a);
                --registerRow;
                continue;
            }
            ++m_accountRowCount;
            auto accountRow = std::make_unique<CBlk000RadKonto>();
            // The heading goes with the first account that is shown, not the first node, and a row
            // whose accounts are all hidden gets no heading.
            if (several && first) {
                accountRow->m_heading = std::make_unique<CBlk000RadRubrik>(row.m_text);
                accountRow->m_headingFlag = 1;
            }
            first = false;
            accountRow->m_account = a;
            accountRow->m_name = chart.GetAccountName(a);
            CNum2 amount;
            // When GetRowAmount answers false the amount is zero, so a balance that is shown as a
            // reference to another schedule adds nothing to the sums here.
            accountRow->m_thisYearText = GetRowAmount(0, node, amount) ? FormatAmount(amount) : ReferenceText(a, node);
            if (!amount.IsEmpty()) {
                CNum::Add(rowSum, amount, rowSum);
                CNum::Add(grand, amount, grand);
            }
            CNum2 prev;
            accountRow->m_prevYearText = GetRowAmount(1, node, prev) ? FormatAmount(prev) : ReferenceText(a, node);
            if (!prev.IsEmpty()) {
                CNum::Add(rowPrev, prev, rowPrev);
                CNum::Add(grandPrev, prev, grandPrev);
            }
            // Must come after m_thisYearText is set, as the difference line is worked out from
            // that text.
            accountRow->BuildSpecLines();
            m_rows.push_back(std::move(accountRow));
            ++inRow;
        }
        // A sum is written only below two or more accounts. With inRow above 1, the last row in
        // the list is also the last account of this statement row, so the sum lands directly after
        // it.
        if (!m_rows.empty() && inRow > 1 && !m_rows.back()->m_subTotal)
            m_rows.back()->m_subTotal = std::make_unique<CBlk000RadSumma>(
                LoadResString(IDS_MAIN_ROW_SUM) + row.m_text, rowSum, rowPrev);
    });
    m_balanceSum = grand;
    if (several && !m_rows.empty())
        m_rows.back()->m_grandTotal =
            std::make_unique<CBlk000RadSumma>(LoadResString(IDS_MAIN_GRAND_TOTAL), grand, grandPrev);

    // The running line number over all pages. WriteLines moves it past what it wrote, and after a
    // failure it stands on the first line that got no place.
    int n = 0;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r]->WriteLines(*this, n))
            continue;
        // The pages ran out: what was written stays, the rest is left out.
        long long needed = n;
        for (size_t k = r; k < m_rows.size(); ++k) {
            const CBlk000RadKonto& rest = *m_rows[k];
            // The grand total counts as two lines because WriteLines leaves a line free above it.
            needed += 1 + (rest.m_heading ? 1 : 0) + static_cast<long long>(rest.m_lines.size()) +
                      (rest.m_subTotal ? 1 : 0) + (rest.m_grandTotal ? 2 : 0);
        }
        TraceLog(StrFormat("Bokslutsbilaga %s: %d rader fick inte plats och skrevs inte.", m_scheduleNumber,
                           static_cast<int>(needed - n)));
        break;
    }
    // The slots after the last written line belong to no row, so text typed there could not be
    // stored; they are made read-only.
    LockLinesFrom(n);
    context.mainRowsBuilding = false;
    return 1;
}

// Decides whether an account gets a line, from the chart's own signed balances of this year and
// the previous year. Without a node the account counts as unrestricted.
bool CBlk000::IsAccountShown(const CBrRrMallNodeInfo* node, int account)
{
    CKontoHanterare& chart = GetKontoHanterare();
    const CNum2 a = chart.GetClosingBalance(account, false);
    const CNum2 b = chart.GetPrevYearBalance(account);
    const int restriction = node ? node->m_BalanceCondition : BALANCE_ALWAYS;
    const int code = node ? chart.GetMappingCode(node->m_text, restriction == BALANCE_CREDIT_ONLY ? 2 : 0) : 0;
    // A zero account stays on the schedule when a schedule below it still uses the account.
    if ((code < 2110 || code > 2140) && a == kZero && b == kZero && HasZeroTotalUseBelow(this, account))
        return true;
    // One matching year is enough. A debit-only node with -200 this year and 300 last year is
    // shown: GetRowAmount then refuses the -200, which gives way to a reference, and accepts the
    // 300.
    switch (restriction) {
    case BALANCE_ALWAYS:
        return a != kZero || b != kZero;
    case BALANCE_DEBIT_ONLY:
        return a > kZero || b > kZero;
    case BALANCE_CREDIT_ONLY:
        return a < kZero || b < kZero;
    default:
        return false;
    }
}

// Answers whether the amount belongs on this line. Mode 0 is this year, other values the previous
// year. The side is tested on the chart's raw balance, while out gets the amount from the
// schedule's own balance functions, whose sign may differ.
bool CBlk000::GetRowAmount(int mode, const CBrRrMallNodeInfo* node, CNum2& out)
{
    const int a = AccountOfNode(node);
    CKontoHanterare& chart = GetKontoHanterare();
    CNum2 raw;
    if (mode == 0) {
        raw = chart.GetClosingBalance(a, false);
        out = GetAccountBalance(a);
    } else {
        raw = chart.GetPrevYearBalance(a);
        out = GetAccountPrevYearBalance(a);
    }
    // A zero balance is shown as an amount on either side, not replaced by a reference.
    if (raw == kZero)
        return true;
    bool shown = false;
    switch (node->m_BalanceCondition) {
    case BALANCE_ALWAYS:
        return true;
    case BALANCE_DEBIT_ONLY:
        shown = raw > kZero;
        break;
    case BALANCE_CREDIT_ONLY:
        shown = raw < kZero;
        break;
    default:
        break;
    }
    // The caller adds out to its sums without looking at the answer, so a refused amount has to be
    // zero. For a credit-only node with a raw balance of 500, out becomes 0 and the answer is
    // false.
    if (!shown)
        out = kZero;
    return shown;
}

CString CBlk000::ReferenceText(int account, const CBrRrMallNodeInfo* node)
{
    // A debit-only account whose amount is missing here has a credit balance, so the schedule for
    // the opposite side is looked for. An unrestricted node leaves the sign at 0, which finds
    // nothing and gives an empty text.
    int sign = 0;
    if (node && node->m_BalanceCondition == BALANCE_DEBIT_ONLY)
        sign = BALANCE_CREDIT_ONLY;
    else if (node && node->m_BalanceCondition == BALANCE_CREDIT_ONLY)
        sign = BALANCE_DEBIT_ONLY;
    CBlkData2* other = FindScheduleForAccountSign(account, sign);
    if (!other || other == this)
        return CString();
    if (other->m_scheduleNumber.IsEmpty())
        return LoadResString(IDS_MAIN_SEE_OTHER);
    return LoadResString(IDS_MAIN_SEE_SCHEDULE) + other->m_scheduleNumber;
}

bool CBlk000::ShowsAccount(int /*account*/, int sign)
{
    CBilageNodeInfo* node = FindOwnTreeNode();
    if (!node)
        return false;
    node->PackLinkSlots();
    // Looks through the account nodes of the linked rows and stops at the first whose balance
    // condition equals the sign. The narrowing to schedules linked with the account has been done
    // by FindAccountUser.
    bool incomeOnly = false;
    for (int rowId : node->m_linkSlots) {
        if (rowId == -1)
            continue;
        CBrRrMallNodeInfo* row = LookupStatementRow(rowId, incomeOnly);
        if (!row)
            continue;
        for (const CBrRrMallNodeInfo* accountNode : AccountNodesOfRow(row, incomeOnly))
            if (accountNode->m_BalanceCondition != 0 && accountNode->m_BalanceCondition == sign)
                return true;
    }
    return false;
}

// ---- the account rows ---------------------------------------------------------------------------------

void CBlk000RadKonto::BuildSpecLines()
{
    if (m_account == -1)
        return;
    // Records are separated by tabs, text and amount within a record by a line feed.
    // "Rent\n500\tPower\n250" on an account with balance 1000 gives the lines Rent 500 and Power
    // 250, a blank line and a difference line of 250.
    const CString spec = GetKontoHanterare().GetRowText(m_account);
    CNum2 sum;
    sum.SetEmpty();
    bool any = false;
    const char* p = spec;
    while (*p) {
        const char* end = p;
        while (*end && *end != '\t')
            ++end;
        const CString record(p, static_cast<int>(end - p));
        // An empty record ends the reading and drops what follows, so the text must not hold two
        // tabs in a row. StoreDetail therefore leaves out empty lines.
        if (record.IsEmpty())
            break;
        auto line = std::make_unique<CBlk000RadText>();
        line->m_text = GetField(record, 0, '\n');
        const CString amountText = GetField(record, 1, '\n');
        if (!amountText.IsEmpty()) {
            line->m_amount.ParseText(amountText);
            CNum::Add(sum, line->m_amount, sum);
            // Stays false when the records hold texts without amounts; an account that is only
            // commented on gets no difference line.
            any = true;
        }
        m_lines.push_back(std::move(line));
        p = *end ? end + 1 : end;
    }
    // Every account row ends its detail with one blank line to type in. HasNoDetail and
    // HasAnyDetail count on it: one line means no detail.
    m_lines.push_back(std::make_unique<CBlk000RadText>());
    CNum2 balance;
    // The text may be a reference to another schedule instead of an amount; the error test below
    // leaves out the difference line when it cannot be read as a number.
    balance.ParseText(m_thisYearText);
    if (any && !balance.IsError() && sum != balance) {
        auto diff = std::make_unique<CBlk000RadText>();
        diff->m_kind = MAINLINE_DIFF;
        diff->m_text = LoadResString(IDS_MAIN_DIFF);
        CNum::Subtract(balance, sum, diff->m_amount);
        // m_diff only points into m_lines, which owns the line; it has to be reset before that
        // line is removed.
        m_diff = diff.get();
        m_lines.push_back(std::move(diff));
    }
}

// Writes the heading, account line, detail, row sum and grand total from line n on. A row with a
// heading, two detail lines and a sum takes five lines. When no slot is left it answers false,
// with n on the line that found no place and the earlier lines kept.
bool CBlk000RadKonto::WriteLines(CBlk000& schedule, int& n)
{
    int slot = -1;
    // Reads n and sets slot at the moment it is called, so it has to be called again after each
    // step of n before a field is written.
    auto page = [&]() -> CBlk000Variabler* {
        auto* p = static_cast<CBlk000Variabler*>(schedule.GetPageForLine(n, slot, true, kMainLinesPerPage));
        return slot < 0 ? nullptr : p;
    };
    if (m_heading) {
        CBlk000Variabler* p = page();
        if (!p)
            return false;
        p->heading[slot] = m_heading->m_text;
        schedule.SetLineKind(n, MAINLINE_HEADING);
        ++n;
    }
    CBlk000Variabler* p = page();
    if (!p)
        return false;
    p->account[slot].SetValue(m_account);
    p->text[slot] = m_name;
    p->balanceText[slot] = m_thisYearText;
    p->prevBalanceText[slot] = m_prevYearText;
    // The account number is put in the field first, since the check is given just the field id.
    schedule.VerifyAccountField(LineFieldId(n, MAIN_ACCOUNT));
    schedule.SetLineKind(n, MAINLINE_ACCOUNT);
    ++n;
    for (const auto& line : m_lines) {
        if (!(p = page()))
            return false;
        p->text[slot] = line->m_text;
        p->amount[slot] = line->m_amount;
        p->amount[slot].OnValueChanged();
        schedule.SetLineKind(n, line->m_kind);
        // StoreDetail finds the fields to read back by this number; a line without one is not
        // read.
        line->m_line = n;
        ++n;
    }
    if (m_subTotal) {
        if (!(p = page()))
            return false;
        p->balanceText[slot] = FormatAmount(m_subTotal->m_thisYear);
        p->prevBalanceText[slot] = FormatAmount(m_subTotal->m_prevYear);
        schedule.SetLineKind(n, MAINLINE_SUM);
        ++n;
    }
    if (m_grandTotal) {
        // Leaves one line free between the last account, or its sum, and the grand total.
        ++n;
        if (!(p = page()))
            return false;
        p->heading[slot] = m_grandTotal->m_text;
        p->balanceText[slot] = FormatAmount(m_grandTotal->m_thisYear);
        p->prevBalanceText[slot] = FormatAmount(m_grandTotal->m_prevYear);
        schedule.SetLineKind(n, MAINLINE_SUM);
        ++n;
    }
    return true;
}

// The reverse of BuildSpecLines: collects the detail lines from the page fields into the chart's
// row text.
void CBlk000RadKonto::StoreDetail(CBlk000& schedule)
{
    CString s;
    bool firstRecord = true;
    for (const auto& line : m_lines) {
        // The difference line is of another kind and is left out: it is calculated at each build,
        // and stored as a record it would be added to the detail sum.
        if (line->m_kind != MAINLINE_SPEC || line->m_line < 0)
            continue;
        int slot = -1;
        auto* page =
            static_cast<CBlk000Variabler*>(schedule.GetPageForLine(line->m_line, slot, false, kMainLinesPerPage));
        if (!page || slot < 0)
            continue;
        const CString amountText = page->amount[slot].FormatText(NUMFMT_GROUPED);
        const CString text = page->text[slot];
        if (text.IsEmpty() && amountText.IsEmpty())
            continue;
        // The tab goes between records and not after the last one. It depends on records written,
        // not on the line index, because empty lines are skipped.
        if (!firstRecord)
            s += "\t";
        firstRecord = false;
        s += text;
        s += "\n";
        s += amountText;
    }
    // Also runs with an empty text, so that emptying all the detail fields of an account clears
    // its stored records.
    GetKontoHanterare().SetRowText(m_account, s);
}

void CBlk000RadKonto::InsertSpecLine(int index)
{
    const int count = static_cast<int>(m_lines.size());
    if (count == 0 || index < 0 || index >= count)
        return;
    bool allEmpty = true;
    for (const auto& line : m_lines) {
        CString trimmed = line->m_text;
        trimmed.Trim();
        if (!trimmed.IsEmpty() || !line->m_amount.IsEmpty())
            allEmpty = false;
    }
    // With nothing but empty lines the chosen line is used instead of adding another. The space
    // makes its text non-empty, so that StoreDetail keeps it.
    if (allEmpty) {
        m_lines[static_cast<size_t>(index)]->m_text = " ";
        return;
    }
    auto added = std::make_unique<CBlk000RadText>();
    added->m_text = " ";
    added->m_line = index == 0 ? m_lines[0]->m_line : m_lines[static_cast<size_t>(index - 1)]->m_line + 1;
    for (int i = index; i < count; ++i)
        if (m_lines[static_cast<size_t>(i)]->m_line >= 0)
            ++m_lines[static_cast<size_t>(i)]->m_line;
    // The list's last line lost its slot to the lines moved down; it is not read back (reading
    // the new line's slot for it would store the new line twice).
    m_lines.back()->m_line = -1;
    m_lines.insert(m_lines.begin() + index, std::move(added));
}

void CBlk000RadKonto::RemoveSpecLine(int index)
{
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return;
    // Comes before the erase, which destroys the line and would leave m_diff pointing at freed
    // memory. The line numbers of the remaining lines are not changed.
    if (m_lines[static_cast<size_t>(index)].get() == m_diff)
        m_diff = nullptr;
    m_lines.erase(m_lines.begin() + index);
}

// ---- lines -------------------------------------------------------------------------------------------

namespace {

void SetEntryState(CBlkData& schedule, int id, int state)
{
    // Ids without an entry are ignored, so callers need not check that the page of a line exists.
    CIDOTabEntry* entry = schedule.FindFieldEntry(id);
    if (!entry)
        return;
    // The whole flags value is replaced by the state, not combined with it.
    entry->flags = state;
    if (CScheduleDocument* document = schedule.GetDocument())
        document->UpdateFieldInViews(id);
}

} // namespace

void CBlk000::SetLineKind(int n, int kind)
{
    // account, text, amount, heading
    static const int states[5][4] = {
        {FIELD_EDITABLE, FIELD_READONLY, FIELD_READONLY, FIELD_HIDDEN},
        {FIELD_HIDDEN, FIELD_EDITABLE, FIELD_EDITABLE, FIELD_HIDDEN},
        {FIELD_EDITABLE, FIELD_READONLY, FIELD_READONLY, FIELD_HIDDEN},
        {FIELD_HIDDEN, FIELD_HIDDEN, FIELD_HIDDEN, FIELD_EDITABLE},
        {FIELD_HIDDEN, FIELD_HIDDEN, FIELD_HIDDEN, FIELD_EDITABLE},
    };
    // The kind is used directly as the row index in states, and bases follows its column order. A
    // new kind or column needs the tables, this limit and the loop changed together.
    if (n < 0 || kind < 0 || kind > 4)
        return;
    static const int bases[4] = {MAIN_ACCOUNT, MAIN_TEXT, MAIN_AMOUNT, MAIN_HEADING};
    for (int c = 0; c < 4; ++c)
        SetEntryState(*this, LineFieldId(n, bases[c]), states[kind][c]);
}

// Covers the existing pages from line n on; a negative n starts at 0, and n at or past the last
// line does nothing. The account and heading columns keep their states.
void CBlk000::LockLinesFrom(int n)
{
    const int end = GetPageCount() * kMainLinesPerPage;
    for (int m = n < 0 ? 0 : n; m < end; ++m) {
        SetEntryState(*this, LineFieldId(m, MAIN_TEXT), FIELD_READONLY);
        SetEntryState(*this, LineFieldId(m, MAIN_AMOUNT), FIELD_READONLY);
    }
}

// ---- calculation ---------------------------------------------------------------------------------------

void CBlk000::Calculate(int /*group*/, int changedId)
{
    CScheduleContext& context = GetScheduleContext();
    // Like the build flag, this one is shared through the context, so a call that comes back here
    // during a calculation ends at once instead of storing and rebuilding again.
    if (context.mainCalculating)
        return;
    context.mainCalculating = true;
    static const int bases[] = {MAIN_TEXT, MAIN_AMOUNT};
    int offset = 0, base = 0;
    // The remainder takes away the page part of the id, so a change in the text or amount column
    // is recognised on whichever page it was made.
    if (FindRowInRanges(changedId % kPageIdStep, offset, base, bases, 2, GetPageCount() > 0 ? 100 : 0)) {
        for (const auto& row : m_rows)
            row->StoreDetail(*this);
        // The rebuild reads back the records just stored, which renews the difference line and the
        // blank line at the end of the detail.
        AttachMainRows();
        if (CScheduleDocument* document = GetDocument())
            document->RedrawAllViews();
    }
    // Done last and whether or not a field matched, so that pages added by the rebuild get the
    // status text too.
    const CString status = FormatDoneChangedStatus(GetStatus());
    for (int i = 0; i < GetPageCount(); ++i)
        Page(i)->status = status;
    context.mainCalculating = false;
}

// ---- line editing --------------------------------------------------------------------------------------

bool CBlk000::TextOrAmountSlot(int id, int& page, int& slot) const
{
    if (id < 0)
        return false;
    // An id of 2 * kPageIdStep + MAIN_AMOUNT + 3 gives page 2 and slot 3. The page is set even
    // when the answer is false, so the outputs are to be used only after true.
    page = id / kPageIdStep;
    const int local = id % kPageIdStep;
    if (page >= static_cast<int>(m_pages.size()))
        return false;
    if (local >= MAIN_TEXT && local < MAIN_TEXT + kMainLinesPerPage)
        slot = local - MAIN_TEXT;
    else if (local >= MAIN_AMOUNT && local < MAIN_AMOUNT + kMainLinesPerPage)
        slot = local - MAIN_AMOUNT;
    else
        return false;
    return true;
}

// Searches upwards on the given page. With the account on slot 4, slot 7 gives 3 steps. The
// account line itself gives 0 steps and false, since it is not a detail line.
bool CBlk000::FindAccountLineAbove(int page, int slot, int& accountSlot, int& steps) const
{
    const CBlk000Variabler* p = Page(page);
    for (int j = slot; j >= 0; --j)
        if (SlotAccount(*p, j) != 0) {
            accountSlot = j;
            steps = slot - j;
            return steps >= 1;
        }
    return false;
}

// The row stays owned by m_rows, so the pointer must not be kept over AttachMainRows, which builds
// new rows.
CBlk000RadKonto* CBlk000::FindRow(int account) const
{
    for (const auto& row : m_rows)
        if (row->m_account == account)
            return row.get();
    return nullptr;
}

bool CBlk000::EditDetailLine(int id, bool insert)
{
    int page = 0, slot = 0, accountSlot = 0, steps = 0;
    if (!TextOrAmountSlot(id, page, slot) || !FindAccountLineAbove(page, slot, accountSlot, steps))
        return false;
    const int account = SlotAccount(*Page(page), accountSlot);
    if (FindRow(account)) {
        // What the user typed so far goes to the chart first; the line is then inserted into (or
        // taken out of) the stored records, so that a row running onto the next page loses
        // nothing, and the schedule is rebuilt from them.
        for (const auto& row : m_rows)
            row->StoreDetail(*this);
        CKontoHanterare& chart = GetKontoHanterare();
        const CString spec = chart.GetRowText(account);
        std::vector<CString> records;
        for (const char* p = spec; *p;) {
            const char* end = std::strchr(p, '\t');
            records.emplace_back(p, static_cast<int>(end ? end - p : std::strlen(p)));
            p = end ? end + 1 : p + std::strlen(p);
        }
        // The first line below the account is one step away and holds record 0.
        const size_t index = static_cast<size_t>(steps - 1);
        // With the records A, B and C and a line two steps down, inserting gives A, a blank
        // record, B, C, and deleting gives A, C. Past the last record an insert goes to the end
        // and a delete changes nothing. The new record holds a space because StoreDetail drops
        // lines with neither text nor amount.
        if (insert)
            records.insert(records.begin() + static_cast<std::ptrdiff_t>(std::min(index, records.size())), " \n");
        else if (index < records.size())
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(index));
        CString joined;
        for (size_t i = 0; i < records.size(); ++i) {
            if (i)
                joined += "\t";
            joined += records[i];
        }
        chart.SetRowText(account, joined);
        AttachMainRows();
        if (CScheduleDocument* document = GetDocument())
            document->RedrawAllViews();
    }
    Calculate(id, 0);
    // True tells that the id was a line below an account line, also when no row was found for that
    // account and nothing was edited.
    return true;
}

bool CBlk000::HandleRowDelete(int id)
{
    return EditDetailLine(id, false);
}

bool CBlk000::HandleRowInsert(int id)
{
    return EditDetailLine(id, true);
}

void CBlk000::BuildContextMenu(CRButtonMenu* menu, int id)
{
    int kind = 0, width = 0, flags = -1;
    char buffer[100] = {};
    const int local = id % kPageIdStep;
    const bool column = (local >= MAIN_TEXT && local <= MAIN_TEXT + 100) || (local >= MAIN_AMOUNT && local <= MAIN_AMOUNT + 100);
    // The two line commands are offered only on an editable text or amount field while a schedule
    // view exists. The menu is tested for null here, but the base class is called with it in
    // either case.
    if (menu && column && GetFieldValue(id, kind, width, buffer, sizeof buffer, &flags) && flags == FIELD_EDITABLE &&
        GetDocument() && GetDocument()->HasScheduleView()) {
        if (menu->HasItems())
            menu->AddSeparator();
        menu->AddItem(LoadResString(IDS_MAIN_MENU_INSERT), 506, true);
        menu->AddItem(LoadResString(IDS_MAIN_MENU_DELETE), 505, true);
    }
    CBlkData2Multi::BuildContextMenu(menu, id);
}

int CBlk000::AccountAtField(int id)
{
    if (id < 0)
        return 0;
    const int page = id / kPageIdStep;
    const int local = id % kPageIdStep;
    if (page >= GetPageCount())
        return 0;
    // The account is read from the same slot as the field, so a detail line gives 0 although it
    // belongs to the account above it.
    for (int base : {MAIN_ACCOUNT, MAIN_TEXT, MAIN_BALANCE, MAIN_PREV_BALANCE})
        if (local >= base && local < base + kMainLinesPerPage)
            return SlotAccount(*Page(page), local - base);
    return 0;
}

int CBlk000::FocusAccountOfField(int id)
{
    const int account = AccountAtField(id);
    if (account == 0)
        return 0;
    // When the host does not take the account, it is left in the shared context as pending.
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
    return account;
}

void CBlk000::OnFieldFocused(int id)
{
    FocusAccountOfField(id);
}

// ---- ledger differences -------------------------------------------------------------------------------

int CBlk000::CompareWithLedger(LedgerDifferences& out)
{
    out.clear();
    for (const auto& row : m_rows) {
        // A row counts as differing when the build gave it a difference line with an amount other
        // than zero, that is, when its detail does not add up to the balance.
        if (!row->m_diff || !(row->m_diff->m_amount != kZero))
            continue;
        const CNum2& amount = row->m_diff->m_amount;
        const int base = BaseAccountNumber(row->m_account);
        LedgerDifference record;
        record.account.SetValue(row->m_account);
        record.amount = amount;
        // Base accounts 3000-3999, or a sign flag of 0, give side 2 for a negative amount; other
        // accounts turn this round. An amount of -200 gives side 2 on base account 3010, but side
        // 1 on base account 1510 when the flag is not 0. The amount keeps its sign.
        if ((base >= 3000 && base <= 3999) || GetMainRowSignFlag() == 0)
            record.side = amount < kZero ? 2 : 1;
        else
            record.side = amount > kZero ? 2 : 1;
        out.push_back(record);
    }
    return static_cast<int>(out.size());
}

// ---- done marks ---------------------------------------------------------------------------------------

void CBlk000::OnMarkedDone()
{
    // Set while MarkDoneIfAllAccountsDone marks the schedule. The accounts carry their marks
    // already then, and that method does the redraw and the calculation itself.
    if (m_donePropagation)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    bool any = false;
    for (int i = 0; i < GetPageCount(); ++i)
        for (int k = 0; k < kMainLinesPerPage; ++k) {
            const int a = SlotAccount(*Page(i), k);
            if (a == 0)
                continue;
            any = true;
            if (CKonto* konto = chart.FindAccount(a); konto && konto->m_ReadyMark != 1)
                konto->m_ReadyMark = 1;
        }
    if (any)
        if (CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog())
            dialog->Redraw();
    Calculate(0, 0);
}

// The opposite direction of OnMarkedDone: the schedule is marked done once the accounts on its
// lines are. One account without the mark, or missing in the chart, ends the attempt.
void CBlk000::MarkDoneIfAllAccountsDone()
{
    if (GetStatus().GetStatus() == STATUS_DONE)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    for (int i = 0; i < GetPageCount(); ++i)
        for (int k = 0; k < kMainLinesPerPage; ++k) {
            const int a = SlotAccount(*Page(i), k);
            if (a == 0)
                continue;
            const CKonto* konto = chart.FindAccount(a);
            if (!konto || konto->m_ReadyMark != 1)
                return;
        }
    // Held only around SetDone, so that a call of OnMarkedDone caused by it returns at once.
    m_donePropagation = 1;
    GetStatus().SetDone();
    m_donePropagation = 0;
    if (CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog())
        dialog->Redraw();
    Calculate(0, 0);
}

bool CBlk000::HasNoDetail(int account) const
{
    const CBlk000RadKonto* row = FindRow(account);
    // The blank line that BuildSpecLines adds counts as no detail. An account that is not on the
    // schedule answers false, so false does not prove that there is detail.
    return row && row->m_lines.size() <= 1;
}

bool CBlk000::HasAnyDetail() const
{
    for (const auto& row : m_rows)
        if (row->m_lines.size() >= 2)
            return true;
    return false;
}

// ---- storage ---------------------------------------------------------------------------------------------

bool CBlk000::WriteData(CPCacheFile& file)
{
    if (!CBlkData2Multi::WriteData(file))
        return false;
    // Two bytes directly after the base class data; ReadData has to read them at the same place.
    file.WriteShort(static_cast<uint16_t>(m_creationMarker));
    return true;
}

bool CBlk000::ReadData(CPCacheFile& file)
{
    if (!CBlkData2Multi::ReadData(file))
        return false;
    m_creationMarker = 0;
    // A negative read level means that none is set, and 133 is used in its place.
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    // Data below level 14 holds no marker, so nothing more is read and the marker stays 0.
    if (level < 14)
        return true;
    const uint64_t end = m_readEnd ? m_readEnd : file.GetLength();
    // Checked before reading, so that two bytes are not taken from beyond this schedule's data:
    // with the end at 100, position 98 is accepted and 99 fails. A read end of 0 means the end of
    // the file.
    if (file.GetPosition() + 2 > end)
        return false;
    // The signed cast undoes the unsigned one in WriteData: -1 is stored as 0xFFFF and comes back
    // as -1, not 65535.
    m_creationMarker = static_cast<int16_t>(file.ReadShort());
    return true;
}
