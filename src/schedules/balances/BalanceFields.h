#pragma once

// String-table ids of the balance schedules (resources/strings/balances.txt) and the small
// field helpers they share: page ids, values set with their change hook, emptied dates, the
// account of an account field and the visibility flag of a field.

#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/FieldHelpers.h"

enum : unsigned {
    IDS_BAL_IMPORTED_NOTE = 27940,
    IDS_BAL_IMPORT_QUESTION = 27941,
    IDS_BAL_OK_CANCEL = 27942,
    IDS_BAL_IMPORT_DROPPED = 27943,
    IDS_BAL_OK = 27944,
};

namespace balancefields {

constexpr int kBig = 99999999;

using fieldhelpers::AccountOf;
using fieldhelpers::EmptyDate;
using fieldhelpers::Id;
using fieldhelpers::IsOne;
using fieldhelpers::Put;

inline void EmptyAmount(CNum& amount)
{
    amount.SetEmpty();
    amount.OnValueChanged();
}

// The field's entry flag (0 normal, 1 locked, 3 hidden), the field redrawn.
void SetFieldFlag(CBlkData& schedule, int id, int flag);
int GetFieldFlag(CBlkData& schedule, int id);

// The header account's missing-account finding and, when the account exists, the balance
// difference finding.
void AddAccountAndBalanceChecks(CBlkData2& schedule, CCheckList* checks);
// The totals of every schedule on the header account against its ledger balance.
int CompareAccountTotals(CBlkData2& schedule, LedgerDifferences& out);

} // namespace balancefields

namespace balancefields {

// The schedule this one feeds refreshes itself, and a done one becomes changed.
void NotifyFedSchedule(CBlkData2& schedule);
// The label a liquid-funds schedule shows for a schedule that feeds it: number, blank, title.
CString FeedLabel(const CBlkData2& schedule);
// The requests of the liquid-funds schedule (type 72) for the section code: the amount, or
// untouched for another code of that schedule, 0 for any other requester.
void AnswerLiquidFundsAmount(int requesterType, int id, int code, const CNum2& amount, CNum2& out);
void AnswerLiquidFundsText(CBlkData2& schedule, int requesterType, int id, int code, CBlkString& out);

constexpr int kLiquidFundsType = 72;

} // namespace balancefields

#include "schedules/framework/FieldLookup.h"

#include <memory>
#include <vector>

// The fields of a form declared by id from its tables, owned here and found by id.
class CFieldSet
{
public:
    CBlkNum2E& AddAmount(CBlkData* owner, int id, int limit = balancefields::kBig);
    CBlkString& AddText(CBlkData* owner, int id, int limit = 50);
    CBlkLongE& AddLong(CBlkData* owner, int id, int limit);
    CBlkNum2E& Amount(int id) const { return FieldById<CBlkNum2E>(m_byId, id); }
    CBlkString& Text(int id) const { return FieldById<CBlkString>(m_byId, id); }
    CBlkLongE& Long(int id) const { return FieldById<CBlkLongE>(m_byId, id); }
    bool Has(int id) const { return m_byId.count(id) != 0; }

private:
    FieldsById m_byId;
    std::vector<std::unique_ptr<CPTypeInfo>> m_owned;
};
