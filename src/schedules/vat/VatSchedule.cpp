/*
 * Gives the schedules derived from it their shared handling of amounts and of the account they are
 * checked against. A derived class switches the ledger comparison and the closing checks on by
 * setting m_resultField in its constructor; at 0 both do nothing. The free functions at the end
 * supply the period text, the closing year and a fallback collection.
 */
#include "schedules/vat/VatSchedule.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/framework/LedgerChecks.h"
#include "schedules/framework/ScheduleHost.h"

void CVatSchedule::DeclareAmounts(std::initializer_list<int> inputs, std::initializer_list<int> computed)
{
    for (int id : inputs)
        DeclareField({id, F_NUM0, kVatAmountBound});
    for (int id : computed)
        DeclareField({id, F_NUM0, kVatAmountBound, FIELD_READONLY});
}

void CVatSchedule::SetSum(int target, std::initializer_list<int> ids)
{
    Set(target, SumFields(*this, ids));
}

void CVatSchedule::Empty(std::initializer_list<int> ids)
{
    for (int id : ids) {
        auto it = m_fields.find(id);
        // An id without a field is passed over.
        if (it == m_fields.end())
            continue;
        if (auto* number = dynamic_cast<CNum*>(it->second))
            number->SetEmpty();
        else if (auto* text = dynamic_cast<CBlkString*>(it->second))
            text->Clear();
        else if (auto* date = dynamic_cast<CBlkDate*>(it->second)) {
            *date = CPDate();
            // The date is replaced by an unset one, and the change is then reported explicitly.
            date->OnValueChanged();
        }
    }
}

void CVatSchedule::ReverifyAccount()
{
    // The old ties go first; removed after the check, they would take the new tie with them.
    GetKontoHanterare().RemoveLinks(m_nTypeIndex, m_nUniqueId, -1);
    VerifyAccountField(HDR_ACCOUNT);
}

int CVatSchedule::CompareWithLedger(LedgerDifferences& out)
{
    if (m_resultField == 0)
        return 0;
    return CheckAmountAgainstAccount(out, GetAccount(), CNum2(N(m_resultField)));
}

void CVatSchedule::AddClosingChecks(CCheckList* checks)
{
    if (m_resultField == 0)
        return;
    CScheduleHost& host = GetScheduleHost();
    // The balance is compared only when the account number check returns true.
    if (host.AddMissingAccountNumberCheck(checks, this, GetAccount(), HDR_ACCOUNT))
        host.AddScheduleBalanceDifferenceCheck(checks, this);
}

CString FiscalYearText()
{
    const CBokfData& data = GetBokfData();
    auto text = [](const CPDate& d) { return d.IsSet() ? d.FormatDate(2, '-') : CString(); };
    // An unset date becomes empty text, so the separator remains even when both are missing.
    return text(data.m_FiscalYearStart) + " - " + text(data.m_PeriodEnd);
}

int ClosingYear()
{
    const CPDate& end = GetBokfData().m_PeriodEnd;
    return end.IsSet() && end.IsValid() ? end.GetYear() : CPDate::CPDateToday().GetYear();
}

const CBlkCollection& CollectionOr(const CBlkCollection* collection)
{
    return collection ? *collection : GetScheduleCollection();
}
