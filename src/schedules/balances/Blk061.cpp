/*
 * Reconciles the ledger balances of ten accounts in four groups with the amounts on the form.
 * AcceptLink gives a linked schedule an entry in the row table of its type, and the position of
 * that entry decides which text and amount cells RefreshFromLinked fills. A release empties those
 * cells first and frees the entry afterwards. Calculate derives the group balances and differences
 * from the accounts and cells. The row tables are saved after the base data, so each linked
 * schedule finds its own row again after loading.
 */
#include "schedules/balances/Blk061.h"

#include "data/ClosingFileValues.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"
#include "system/CacheFile.h"

using namespace balancefields;

namespace {

constexpr int kFirstAccount = 10068;
// The arrays of this length share one index: position 3 is account field 10071, belongs to group
// 1, is shown in 1030 and is compared with amount 10086.
constexpr int kAccounts = 10;
// The group of each account field and the row-account display it fills.
constexpr int kGroupOf[kAccounts] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 3};
constexpr int kDisplay[kAccounts] = {1000, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 1071, 1072};
// The amount on the row at the same position as each account.
constexpr int kRowAmount[kAccounts] = {10079, 10080, 10081, 10086, 10087, 10092, 10093, 11200, 11201, 11202};
constexpr int kGroupBalance[4] = {10078, 10085, 10091, 10097};
constexpr int kGroupDifference[4] = {10082, 10088, 10094, 10104};
// For the first three tables the size must equal the number of rows with cells in kRowText,
// because a position found in the table indexes those arrays directly.
constexpr int kTableSize[CBlk061::kTables] = {3, 2, 2, 3};
constexpr int kTableType[3] = {11, 15, 16};
constexpr int kLinkCode[3] = {10079, 10086, 10092};
// The row texts and amounts of the three linked sections, by table and row.
constexpr int kRowText[3][3] = {{12000, 11001, 11002}, {11003, 11004, -1}, {11005, 11006, -1}};
constexpr int kRowAmountOf[3][3] = {{10079, 10080, 10081}, {10086, 10087, -1}, {10092, 10093, -1}};
constexpr int kNotes[] = {10083, 10084, 10089, 10090, 10095, 10096, 10105, 10106, 10107};
constexpr int kFormatWithTables = 17;

} // namespace

CBlk061::CBlk061()
{
    SetTypeIndex(kLiquidFundsType);
    for (int i = 0; i < kAccounts; ++i) {
        m_fields.AddLong(this, kFirstAccount + i, 0);
        m_fields.AddLong(this, kDisplay[i], 50);
        SetFieldEnabled(kDisplay[i], false);
    }
    for (int g = 0; g < 4; ++g) {
        m_fields.AddAmount(this, kGroupBalance[g], 0);
        m_fields.AddAmount(this, kGroupDifference[g], 0);
        SetFieldEnabled(kGroupBalance[g], false);
        SetFieldEnabled(kGroupDifference[g], false);
    }
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < 3; ++r)
            if (kRowText[t][r] >= 0) {
                m_fields.AddText(this, kRowText[t][r]);
                m_fields.AddAmount(this, kRowAmountOf[t][r], 0);
            }
    for (int i = 0; i < 3; ++i) {
        m_fields.AddText(this, 11050 + i);
        m_fields.AddText(this, 11100 + i);
        m_fields.AddAmount(this, 11200 + i, 0);
    }
    for (int id : kNotes)
        m_fields.AddText(this, id);
    for (int t = 0; t < kTables; ++t)
        m_tables[static_cast<size_t>(t)].SetSize(kTableSize[t], false);
}

int CBlk061::TableOfType(int type)
{
    for (int t = 0; t < 3; ++t)
        if (kTableType[t] == type)
            return t;
    return -1;
}

void CBlk061::OnFieldFocused(int id)
{
    if (id < kFirstAccount || id >= kFirstAccount + kAccounts)
        return;
    const int account = AccountOf(Long(id));
    if (account == 0)
        return;
    if (!GetScheduleHost().SetTrackedAccount(account))
        GetScheduleContext().pendingTrackedAccount = account;
}

bool CBlk061::AcceptLink(int type, int /*instance*/, int nodeId)
{
    const int t = TableOfType(type);
    // A type without a row table needs no row, so its link is accepted at once.
    if (t < 0)
        return true;
    CBlkRowInfo& table = Table(t);
    // A schedule that already holds an entry keeps it; linking it twice does not use up a second
    // row.
    if (table.Find(type, nodeId) >= 0)
        return true;
    if (table.AddEntry(type, nodeId))
        return true;
    // A row freed before the last used one is free as well.
    const int free = table.FirstFree();
    // The bound is the number of rows on the form, since a table read from data may be longer: an
    // entry at index 2 of table 1 would have no cells to fill.
    return free >= 0 && free < kTableSize[t] && table.SetFreeEntry(free, type, nodeId);
}

void CBlk061::EmptyRow(int table, int row)
{
    // Also catches the -1 that TableOfType gives for other types, and rows without cells, such as
    // table 1, row 2.
    if (table < 0 || table >= 3 || row < 0 || row >= 3 || kRowText[table][row] < 0)
        return;
    EmptyAmount(Amount(kRowAmountOf[table][row]));
    Text(kRowText[table][row]).Empty();
    // RefreshFromLinked made the text read-only; without a linked schedule it can be typed again.
    SetFieldFlag(*this, kRowText[table][row], FIELD_EDITABLE);
}

void CBlk061::ReleaseMovedAway()
{
    for (int t = 0; t < 3; ++t) {
        CBlkRowInfo& table = Table(t);
        for (int row = 0; row < table.GetCount(); ++row) {
            const BlkRowEntry* entry = table.GetEntry(row);
            if (!entry || !entry->HasKeys())
                continue;
            const int instance = FindInstanceByNodeId(entry->firstKey, entry->secondKey);
            CBlkData* block = instance >= 0 ? GetBlock(entry->firstKey, instance) : nullptr;
            // A schedule that cannot be found keeps its row, since its absence does not show that
            // the link has moved. One that is found keeps it only while both link type and link
            // instance point here.
            if (!block || (block->GetLinkType() == m_nTypeIndex && block->GetLinkInstance() == m_nInstance))
                continue;
            // The keys are copied first, because entry comes from the table that Release is about
            // to change.
            const int type = entry->firstKey, node = entry->secondKey;
            EmptyRow(t, row);
            table.Release(type, node);
        }
    }
}

void CBlk061::RefreshFromLinked(int type, int instance, int /*flag*/)
{
    // Must come before the sums below, or amounts from schedules now linked elsewhere would still
    // be deducted.
    ReleaseMovedAway();
    const int t = TableOfType(type);
    if (t < 0) {
        Calculate(0, 0);
        return;
    }
    const int node = NodeIdOf(type, instance);
    const int row = node >= 0 ? Table(t).Find(type, node) : -1;
    // Nothing is fetched without a row on the form, but the calculation still runs, as
    // ReleaseMovedAway may have emptied amounts.
    if (row < 0 || row >= 3 || kRowText[t][row] < 0) {
        Calculate(0, 0);
        return;
    }
    // The link code goes by table and not by row: a schedule in row 1 of table 1 fills 10087 but
    // is fetched with code 10086.
    FetchLinkedAmount(type, instance, Amount(kRowAmountOf[t][row]), kLinkCode[t]);
    FetchLinkedText(type, instance, Text(kRowText[t][row]), kLinkCode[t]);
    SetFieldFlag(*this, kRowText[t][row], FIELD_READONLY);
    Calculate(0, 0);
}

void CBlk061::ReleaseChildRow(int childType, int childInstance, int childNodeId)
{
    const int t = TableOfType(childType);
    if (t < 0)
        return;
    // The position has to be looked up and its cells emptied while the entry exists; after Release
    // nothing ties the schedule to its row.
    const int row = Table(t).Find(childType, childNodeId);
    if (row >= 0)
        OnChildRowReleased(childType, childInstance, row);
    Table(t).Release(childType, childNodeId);
}

void CBlk061::OnChildRowReleased(int childType, int /*childInstance*/, int row)
{
    EmptyRow(TableOfType(childType), row);
}

void CBlk061::Calculate(int /*all*/, int /*changedId*/)
{
    CNum2 balances[4];
    for (int i = 0; i < kAccounts; ++i) {
        const int account = AccountOf(Long(kFirstAccount + i));
        if (account == 0)
            continue;
        VerifyAccountField(kFirstAccount + i);
        // The field is read again, so the balance belongs to the account number that stands there
        // after the verification. Several accounts of a group add up: positions 0, 1 and 2 all go
        // to group 0.
        balances[kGroupOf[i]] += GetAccountBalance(AccountOf(Long(kFirstAccount + i)));
    }
    for (int g = 0; g < 4; ++g)
        Put(Amount(kGroupBalance[g]), balances[g]);
    for (int i = 0; i < kAccounts; ++i) {
        CBlkLongE& account = Long(kFirstAccount + i);
        CBlkLongE& display = Long(kDisplay[i]);
        // Account 0 means none, so its display is emptied instead of showing a zero.
        if (account.GetState() == INT_STATE_VALUE && account.GetValue() != 0)
            display.SetValue(account.GetValue());
        else
            display.SetEmpty();
    }
    // Reads the group balance back from its field, so the balances must have been stored above. A
    // balance of 500 with rows of 300 and 150 leaves a difference of 50.
    auto difference = [&](int group, std::initializer_list<int> rows) {
        CNum2 d = CNum2() + Amount(kGroupBalance[group]);
        for (int id : rows)
            d -= Amount(id);
        Put(Amount(kGroupDifference[group]), d);
    };
    difference(0, {10079, 10080, 10081});
    difference(1, {10086, 10087});
    difference(2, {10092, 10093});
    // The fourth group follows the same rule, with 10097 as its balance and 10104 as its
    // difference.
    CNum2 others = CNum2() + Amount(11200) + Amount(11201) + Amount(11202);
    Put(Amount(10104), CNum2(Amount(10097) - others));
}

int CBlk061::CompareWithLedger(LedgerDifferences& out)
{
    int count = 0;
    // Each account is compared with its own row and not with its group: account field 10072 goes
    // with amount 10087.
    for (int i = 0; i < kAccounts; ++i)
        AddLedgerDifference(count, out, AccountOf(Long(kFirstAccount + i)), Amount(kRowAmount[i]));
    return count;
}

void CBlk061::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

bool CBlk061::WriteData(CPCacheFile& file)
{
    if (!CBlkData2::WriteData(file))
        return false;
    // All four tables are written in index order, and ReadData has to read them back in the same
    // order.
    for (const CBlkRowInfo& table : m_tables)
        if (!table.Write(file))
            return false;
    return file.IsOk();
}

bool CBlk061::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    // A negative read level means none is set; 133 then stands in, which is above
    // kFormatWithTables, so the tables are read.
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    if (level < kFormatWithTables)
        return true;
    const uint64_t end = m_readEnd ? m_readEnd : file.GetLength();
    for (int t = 0; t < kTables; ++t) {
        CBlkRowInfo& table = Table(t);
        const uint64_t position = file.GetPosition();
        // The table may use what is left up to the end of the data. At or past the end that is 0,
        // since the unsigned subtraction would otherwise wrap to a huge size.
        if (!table.Read(file, end > position ? end - position : 0)) {
            table.SetSize(kTableSize[t], false);
            return false;
        }
        // A short table gets free entries up to its rows; a longer one keeps its extra entries.
        if (table.GetCount() < kTableSize[t])
            table.SetSize(kTableSize[t], true);
    }
    return true;
}

void CBlk061::ClearAll()
{
    CBlkData2::ClearAll();
    for (int i = 0; i < 3; ++i) {
        Text(11050 + i).Empty();
        Text(11100 + i).Empty();
        EmptyAmount(Amount(11200 + i));
    }
    for (int g = 0; g < 4; ++g) {
        EmptyAmount(Amount(kGroupBalance[g]));
        EmptyAmount(Amount(kGroupDifference[g]));
    }
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < 3; ++r)
            if (kRowText[t][r] >= 0) {
                EmptyAmount(Amount(kRowAmountOf[t][r]));
                Text(kRowText[t][r]).Empty();
            }
    for (int id : kNotes)
        Text(id).Empty();
    // Fills the balances again from the accounts the fields hold; with the rows empty, each
    // difference then equals its group balance.
    Calculate(0, 0);
}
