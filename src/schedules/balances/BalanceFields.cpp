/*
 * Shared helpers for the balance schedules: field flags, ledger checks, the answers given to the
 * liquid-funds schedule, and the storage behind CFieldSet. A feeding schedule calls
 * NotifyFedSchedule when its amount changes, and the Answer functions supply the amount and label
 * when a schedule asks for them.
 */
#include "schedules/balances/BalanceFields.h"

#include "schedules/framework/BlkStatus.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleSums.h"

namespace balancefields {

void SetFieldFlag(CBlkData& schedule, int id, int flag)
{
    CIDOTabEntry* entry = schedule.FindFieldEntry(id);
    if (!entry)
        return;
    // Replaces the low eight bits and keeps the rest, so 0x0203 with flag 1 becomes 0x0201.
    entry->flags = (entry->flags & ~0xFF) | flag;
    if (CScheduleDocument* document = schedule.GetDocument())
        document->UpdateFieldInViews(id);
}

int GetFieldFlag(CBlkData& schedule, int id)
{
    CIDOTabEntry* entry = schedule.FindFieldEntry(id);
    // -1 cannot be mistaken for a flag, since the masked value lies between 0 and 255.
    return entry ? (entry->flags & 0xFF) : -1;
}

void AddAccountAndBalanceChecks(CBlkData2& schedule, CCheckList* checks)
{
    CScheduleHost& host = GetScheduleHost();
    if (host.AddMissingAccountNumberCheck(checks, &schedule, schedule.GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, &schedule);
}

int CompareAccountTotals(CBlkData2& schedule, LedgerDifferences& out)
{
    const int account = schedule.GetAccount();
    return CheckAccountAgainstScheduleTotal(out, account, SumLinkedScheduleTotals(account));
}

} // namespace balancefields

namespace balancefields {

void NotifyFedSchedule(CBlkData2& schedule)
{
    schedule.NotifyLinkedBlock();
    // The cast gives null when there is no linked block or it is of another kind. A status other
    // than done is left as it is.
    if (auto* fed = dynamic_cast<CBlkData2*>(schedule.GetLinkedBlock()))
        if (fed->GetStatus().GetStatus() == STATUS_DONE)
            fed->GetStatus().SetChanged();
}

CString FeedLabel(const CBlkData2& schedule)
{
    return CString(schedule.m_scheduleNumber) + " " + CString(schedule.m_title);
}

void AnswerLiquidFundsAmount(int requesterType, int id, int code, const CNum2& amount, CNum2& out)
{
    // Leaving out untouched for a foreign code keeps what the caller already has there. Any
    // requester of another type gets 0 whatever the id.
    if (requesterType == kLiquidFundsType && id != code)
        return;
    out = requesterType == kLiquidFundsType ? amount : CNum2();
    out.OnValueChanged();
}

void AnswerLiquidFundsText(CBlkData2& schedule, int requesterType, int id, int code, CBlkString& out)
{
    if (requesterType == kLiquidFundsType && id != code)
        return;
    if (requesterType == kLiquidFundsType) {
        out = FeedLabel(schedule);
    } else {
        out.Empty();
    }
    // Redraws the receiving field, which belongs to the requester, so its own owner and document
    // are used.
    if (CBlkData* owner = out.GetOwner())
        if (CScheduleDocument* document = owner->GetDocument())
            document->UpdateFieldInViews(out.GetFieldId());
}

} // namespace balancefields

// Each field lives in its own heap object, so the returned reference and the pointer in byId stay
// valid when the vector grows. The pointer is stored before the move, which leaves the local one
// null.
template <class Field>
static Field& AddOwned(std::vector<std::unique_ptr<CPTypeInfo>>& owned, FieldsById& byId, CBlkData* owner, int id,
                       int limit)
{
    auto field = std::make_unique<Field>();
    Field& f = *field;
    f.Init(owner, id, 0, 0, limit);
    byId[id] = field.get();
    owned.push_back(std::move(field));
    return f;
}

CBlkNum2E& CFieldSet::AddAmount(CBlkData* owner, int id, int limit)
{
    return AddOwned<CBlkNum2E>(m_owned, m_byId, owner, id, limit);
}

CBlkString& CFieldSet::AddText(CBlkData* owner, int id, int limit)
{
    return AddOwned<CBlkString>(m_owned, m_byId, owner, id, limit);
}

CBlkLongE& CFieldSet::AddLong(CBlkData* owner, int id, int limit)
{
    return AddOwned<CBlkLongE>(m_owned, m_byId, owner, id, limit);
}
