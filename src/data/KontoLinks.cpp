// The chart's links to the schedules and the propagation of account changes.

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <set>
#include <unordered_set>

// Tries each registry link of the account as a starting point and follows the feed targets from
// its block until the wanted block turns up. The starting block itself counts as a match. A link
// that leads nowhere does not end the search; the next link is tried.
bool CKontoHanterare::IsBlockLinkedToAccount(CAccountLinkBlock* block, int account)
{
    CDataHost& host = GetDataHost();
    for (int i = 0; i < m_linkRegistry.GetCount(); ++i) {
        const CDtUnikIdo& link = m_linkRegistry.GetLink(i);
        if (link.m_Kind != LINK_ACCOUNT || link.m_Account != account)
            continue;
        CAccountLinkBlock* start = host.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId);
        // Passes over a starting block whose amount for the account differs from a default CNum2,
        // so the chain is walked just from blocks without an amount of their own.
        if (!start || start->GetAmountForAccount(account) != CNum2())
            continue;
        // The chain of blocks each feeding the next; a loop in the chain ends the walk.
        std::unordered_set<CAccountLinkBlock*> seen;
        // With A feeding B and B feeding A, the walk visits A and B, then stops at the second A
        // because the insert fails. A null block from the lookup below ends it too.
        for (CAccountLinkBlock* b = start; b && seen.insert(b).second;) {
            if (b == block)
                return true;
            int type = 0;
            int position = 0;
            // Type indexes outside 1 to 133 are not looked up; such a target ends this chain as if
            // there were none.
            if (!b->GetFeedTarget(type, position) || type < 1 || type > 133)
                break;
            // Feed targets name a block by its position within the type, while registry links name
            // it by node id, so the two lookups can't be exchanged.
            b = host.FindBlockByPosition(type, position);
        }
    }
    return false;
}

// The first account link with a positive row id decides: its block id alone is looked up among the
// main schedules, and later links are not tried even if that lookup finds nothing.
CAccountLinkBlock* CKontoHanterare::FindMainScheduleOfAccount(int account)
{
    for (int i = 0; i < m_linkRegistry.GetCount(); ++i) {
        const CDtUnikIdo& link = m_linkRegistry.GetLink(i);
        if (link.m_Kind == LINK_ACCOUNT && link.m_Account == account && link.m_RowUniqueId > 0)
            return GetDataHost().FindMainSchedule(link.m_BlockId);
    }
    return nullptr;
}

void CKontoHanterare::UpdateMainScheduleReadyState(int account)
{
    if (CAccountLinkBlock* main = FindMainScheduleOfAccount(account))
        main->MarkDoneWhenAccountsReady();
}

// Asks the linked blocks in registry order and returns the first that accepts the account and
// value. A value of 0 matches no block.
CAccountLinkBlock* CKontoHanterare::FindBlockForAccount(int account, int value)
{
    if (value == 0)
        return nullptr;
    CDataHost& host = GetDataHost();
    for (int i = 0; i < m_linkRegistry.GetCount(); ++i) {
        const CDtUnikIdo& link = m_linkRegistry.GetLink(i);
        if (link.m_Kind != LINK_ACCOUNT || link.m_Account != account)
            continue;
        CAccountLinkBlock* block = host.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId);
        if (block && block->QueryAccount(account, value))
            return block;
    }
    return nullptr;
}

// The list holds plain pointers it does not own and calls them on account changes, so a block must
// be taken out before it is destroyed. Duplicates are not filtered: a block added twice is told
// twice.
void CKontoHanterare::AddBlockLink(CAccountLinkBlock* block)
{
    m_blockLinks.push_back(block);
}

void CKontoHanterare::RemoveBlockLink(CAccountLinkBlock* block)
{
    // Removes one entry per call, so additions and removals must balance; a block not in the list
    // is ignored.
    auto it = std::find(m_blockLinks.begin(), m_blockLinks.end(), block);
    if (it != m_blockLinks.end())
        m_blockLinks.erase(it);
}

// Does not drop the cached totals. A caller that altered a balance or the chart calls
// InvalidateTotals first, as EnsureBaseAccount does, so that blocks recalculating here don't read
// old sums.
void CKontoHanterare::OnAccountChanged(int account)
{
    // For an account missing from the chart these defaults stand: no field-code link matches, but
    // row links and block links are still told, the latter with a default balance.
    int fieldCode = 0;
    CNum2 balance;
    if (CKonto* konto = FindAccount(account)) {
        fieldCode = konto->m_FieldCode2;
        // Read once, before any block is called; block links get this value even if a row callback
        // changes the balance meanwhile.
        balance = konto->GetClosingBalance();
        // Only mark 1 moves to 2; other marks stay, so repeated changes have no further effect.
        if (konto->m_ReadyMark == 1)
            konto->m_ReadyMark = 2;
    }
    // The targets are collected before any is called: a block that recalculates may change
    // the registry and the block list.
    CDataHost& host = GetDataHost();
    std::vector<std::pair<int, CAccountLinkBlock*>> rows;
    std::vector<CAccountLinkBlock*> codeBlocks;
    for (int i = 0; i < m_linkRegistry.GetCount(); ++i) {
        const CDtUnikIdo& link = m_linkRegistry.GetLink(i);
        if (link.m_Kind == LINK_ACCOUNT && link.m_Account == account) {
            if (CAccountLinkBlock* block = host.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId))
                rows.emplace_back(link.m_RowUniqueId, block);
        } else if (fieldCode != 0 && link.m_Kind == LINK_FIELD_CODE && link.m_FieldCode == fieldCode) {
            if (CAccountLinkBlock* block = host.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId))
                codeBlocks.push_back(block);
        }
    }
    for (auto& [rowId, block] : rows)
        block->OnRowAccountChanged(rowId);
    for (CAccountLinkBlock* block : codeBlocks)
        block->OnFieldCodeChanged(fieldCode);
    // Copied after the row and field-code calls, so links they added or removed are taken into
    // account, while changes made during the loop below can't upset the iteration.
    std::vector<CAccountLinkBlock*> listeners = m_blockLinks;
    for (CAccountLinkBlock* block : listeners)
        block->OnBalanceChanged(account, balance);
}

void CKontoHanterare::OnAccountsChanged(const std::vector<int>& accounts)
{
    // A batch of one reaches the block links through OnBalanceChanged rather than
    // OnBalancesChanged, so a listener has to handle both. An empty batch goes on and hands them
    // an empty list.
    if (accounts.size() == 1) {
        OnAccountChanged(accounts[0]);
        return;
    }
    std::vector<std::pair<int, CNum2>> balances;
    balances.reserve(accounts.size());
    std::unordered_set<int> codes;
    std::unordered_set<int> changed;
    for (int account : accounts) {
        // Testing the insert drops repeats: 3010, 3020, 3010 gives two balances, in order of first
        // appearance.
        if (!changed.insert(account).second)
            continue;
        CNum2 balance;
        if (CKonto* konto = FindAccount(account)) {
            if (konto->m_FieldCode2 != 0)
                codes.insert(konto->m_FieldCode2);
            balance = konto->GetClosingBalance();
            if (konto->m_ReadyMark == 1)
                konto->m_ReadyMark = 2;
        }
        balances.emplace_back(account, balance);
    }
    // The targets are collected before any is called, as for one account; a row or a field
    // code that several of the accounts reach is told once.
    CDataHost& host = GetDataHost();
    std::vector<std::pair<int, CAccountLinkBlock*>> rows;
    std::vector<std::pair<CAccountLinkBlock*, int>> codeBlocks;
    std::set<std::pair<CAccountLinkBlock*, int>> seenRows;
    std::set<std::pair<CAccountLinkBlock*, int>> seenCodes;
    for (int i = 0; i < m_linkRegistry.GetCount(); ++i) {
        const CDtUnikIdo& link = m_linkRegistry.GetLink(i);
        if (link.m_Kind == LINK_ACCOUNT && changed.count(link.m_Account)) {
            if (CAccountLinkBlock* block = host.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId))
                rows.emplace_back(link.m_RowUniqueId, block);
        } else if (link.m_Kind == LINK_FIELD_CODE && link.m_FieldCode != 0 && codes.count(link.m_FieldCode)) {
            if (CAccountLinkBlock* block = host.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId))
                codeBlocks.emplace_back(block, link.m_FieldCode);
        }
    }
    // If row 5 of a block is linked to both 3010 and 3020 and both changed, rows holds it twice,
    // but the second insert fails and the row is recalculated once.
    for (auto& [rowId, block] : rows)
        if (seenRows.insert({block, rowId}).second)
            block->OnRowAccountChanged(rowId);
    for (auto& [block, fieldCode] : codeBlocks)
        if (seenCodes.insert({block, fieldCode}).second)
            block->OnFieldCodeChanged(fieldCode);
    std::vector<CAccountLinkBlock*> listeners = m_blockLinks;
    for (CAccountLinkBlock* block : listeners)
        block->OnBalancesChanged(balances);
}

// Clears the valid flags of both cached totals and the totals of both transaction stores. The
// window is refreshed last, when no old total is marked valid any more.
void CKontoHanterare::InvalidateTotals()
{
    GetClosingTransStore().InvalidateTotals();
    GetVoucherStore().InvalidateTotals();
    m_resultTotalValid = 0;
    m_class9TotalValid = 0;
    GetDataHost().RefreshAccountPositionWindow();
}

void CKontoHanterare::RecheckReportForAccount(int account)
{
    GetDataHost().RecheckReportForAccounts({account});
}

// True means the account is in place, whether or not anything changed. Without a mapping store, or
// with a chart type other than 2 or 3, nothing is touched.
bool CKontoHanterare::EnsureBaseAccount(int baseAccount)
{
    const CBokfData& data = GetBokfData();
    CMappingStore* mapping = data.GetMappingTable();
    if (!mapping || (data.m_ChartType != 2 && data.m_ChartType != 3))
        return false;
    CString numbers;
    int count = ListAccountsForBaseAccount(baseAccount, numbers);
    CBaseChartEntry entry;
    if (count == 1) {
        // The single account must also carry the base account as its own number. If only 25140 has
        // base account 2514, the lookup of 2514 fails and the answer is false.
        CKonto* account = FindAccount(baseAccount);
        if (!account)
            return false;
        // A name of 60 characters stays and nobody is notified; one of 61 is replaced from the
        // base chart.
        if (account->m_Name.GetLength() <= 60)
            return true;
        if (!mapping->FindBaseAccount(baseAccount, entry))
            return false;
        account->m_Name = entry.name;
    } else if (count == 0 && baseAccount >= 1000 && baseAccount <= 9999) {
        // The entry must have exactly the number asked for, or no account is created.
        if (!mapping->FindBaseAccount(baseAccount, entry) || entry.number != baseAccount)
            return false;
        CKonto* account = GetOrCreateAccount(baseAccount);
        // A new account is appended at the end, so the chart is sorted at once. The pointer stays
        // usable because the chart holds its accounts by unique_ptr, and reordering moves the
        // owners, not the accounts.
        SortAccounts();
        account->m_BaseAccount = baseAccount;
        account->m_Name = entry.name;
        account->m_FieldCode1 = entry.fieldCode1;
        account->m_FieldCode2 = entry.fieldCode2;
    } else {
        // Reached when several accounts share the base account, or when none has it and the number
        // is not four digits.
        return false;
    }
    InvalidateTotals();
    OnAccountChanged(baseAccount);
    RecheckReportForAccount(baseAccount);
    return true;
}

// Results are ignored, so one account that can't be created does not stop the rest. Each one
// created or renamed sends its own notifications.
void CKontoHanterare::EnsureStandardBaseAccounts()
{
    if (GetBokfData().m_ChartType == 1)
        return;
    static const int kStandard[] = {1688, 1689, 2253, 2514, 2741, 2749, 2943, 2944,
                                    2951, 2959, 7532, 7550, 7570, 7571, 7572};
    for (int baseAccount : kStandard)
        EnsureBaseAccount(baseAccount);
}

// ---- list texts ---------------------------------------------------------------------------

std::vector<CString> CKontoHanterare::BuildAccountListLines() const
{
    std::vector<CString> lines;
    for (const auto& account : m_accounts) {
        if (account->m_Number == 0)
            continue;
        CString line;
        line.Format("%d %s", account->m_Number, account->m_Name.GetString());
        lines.push_back(line);
    }
    return lines;
}

std::vector<CLinkedScheduleLine> CKontoHanterare::BuildLinkedScheduleLines(
    int account, const std::function<int(const CString&)>& widthOf)
{
    std::vector<CLinkedScheduleLine> lines;
    CDataHost& host = GetDataHost();
    // Measures the line built so far: at width 39 a limit of 40 gives a tab, at 40 a blank. The
    // second call therefore includes the title.
    auto separator = [&](const CString& line, int limit) { return widthOf(line) < limit ? '\t' : ' '; };
    for (int i = 0; i < m_linkRegistry.GetCount(); ++i) {
        const CDtUnikIdo& link = m_linkRegistry.GetLink(i);
        if (link.m_Kind != LINK_ACCOUNT || link.m_Account != account || link.m_BlockTypeIndex <= 0)
            continue;
        CAccountLinkBlock* block = host.FindBlockByNodeId(link.m_BlockTypeIndex, link.m_BlockId);
        if (!block)
            continue;
        CString text = block->GetHeaderAccountText();
        if (text.IsEmpty())
            continue;
        // Blocks with row kind flag 1 are listed only if a row really has the account; for others
        // the registry link is enough.
        if (block->GetRowKindFlag() == 1 && !block->HasRowWithAccount(account))
            continue;
        text += separator(text, 40);
        text += block->GetTitleText();
        if (block->HasPages()) {
            text += separator(text, 135);
            text += block->GetCurrentPageText();
        }
        // One line per matching link, so a block linked through several rows appears several
        // times.
        lines.push_back({text, block});
    }
    return lines;
}

std::vector<CAccountTransactionLine> CKontoHanterare::BuildAccountTransactionLines(int account)
{
    std::vector<CAccountTransactionLine> lines;
    for (CTransHanterare* store : {&GetClosingTransStore(), &GetVoucherStore()}) {
        int count = store->GetCount();
        for (int pos = 0; pos < count; ++pos) {
            CTrans* trans = store->GetTransaction(pos);
            if (!trans)
                continue;
            CNum2 debit;
            CNum2 credit;
            CNum2 balanceAfter;
            // A transaction for which no totals are reported is left out. The balance is required
            // by the call but not shown.
            if (!trans->GetAccountTotals(account, debit, credit, balanceAfter))
                continue;
            CString line = FormatTransactionId(*trans);
            line += '\t';
            line += trans->m_Date.FormatDate(2, '-');
            line += '\t';
            line += trans->m_Text;
            line += '\t';
            line += debit.FormatText(NUMFMT_GROUPED);
            line += '\t';
            line += credit.FormatText(NUMFMT_GROUPED);
            lines.push_back({line, trans});
        }
    }
    return lines;
}
