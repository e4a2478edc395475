/*
 * Computes a standard income on reserve accounts and passes it on to other schedules. SetDayCounts
 * has to run before the first Calculate, which reads both day counts from their fields. Calculate
 * fills in the texts, gathers the reserves from the ledger, applies factor and rate, prorates by
 * days and then updates the dependent schedules. Besides filling its own fields it therefore ties
 * accounts and makes other schedules recalculate.
 */
#include "schedules/vat/BlkSchablonPFond.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ConstantHandler.h"
#include "schedules/framework/FieldMap.h"
#include "schedules/vat/VatStrings.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr int kBound = 99999999;
// The government borrowing rate of the constants table.
constexpr int kBorrowingRate = 4;

// Every schedule of the type gets the amount rounded to whole kronor in the field, then
// calculates for that field.
void DeliverToSchedules(const CBlkCollection& collection, int type, int fieldId, const CNum& amount)
{
    const int count = collection.GetCount(type);
    for (int i = 0; i < count; ++i) {
        auto* schedule = dynamic_cast<CTaxSchedule*>(collection.GetBlockInstance(type, i));
        if (!schedule)
            continue;
        schedule->SetRounded(fieldId, amount);
        schedule->Calculate(fieldId, 0);
    }
}

// The numbers of a tab-separated list.
std::vector<int> AccountNumbers(const CString& list)
{
    std::vector<int> numbers;
    const char* p = list;
    while (*p) {
        char* end = nullptr;
        const long n = std::strtol(p, &end, 10);
        // Text that is not a number ends the list, and what was read so far is kept: "2110", a tab
        // and "2120" give two numbers, an empty list none.
        if (end == p)
            break;
        numbers.push_back(static_cast<int>(n));
        p = *end == '\t' ? end + 1 : end;
    }
    return numbers;
}

} // namespace

CBlkSchablonPFond::CBlkSchablonPFond()
{
    SetTypeIndex(TYPE_STANDARD_INCOME);
    for (int id : {1100, 1110, 1200, 1210, 1230, 1240, 1260, 1270, 1280})
        DeclareField({id, F_TEXT, 20, FIELD_READONLY});
    for (int id : {1120, 1220, 1275, 1330, 1320})
        DeclareField({id, F_NUM0, kBound, FIELD_READONLY});
    auto factor = std::make_unique<CBlkNum3E>();
    factor->Init(this, 1340, 0, 0, 9999);
    // The map holds a plain pointer while m_owned keeps the object alive, so the pointer is taken
    // before the move empties the local variable.
    m_fields[1340] = factor.get();
    m_owned.push_back(std::move(factor));
    DeclareField({1250, F_NUM2, kBound, FIELD_READONLY});
    DeclareField({1300, F_YEAR, 9999});
    DeclareField({1310, F_YEAR, 9999});
    N(1340) = CNum3(0.72);
    // Saved even when nothing is typed.
    m_bModified = 1;
}

void CBlkSchablonPFond::InitNew()
{
    CBlkData2::InitNew();
    SetDayCounts();
    Calculate(0, 0);
}

void CBlkSchablonPFond::InitFromClosingData()
{
    SetDayCounts();
    Calculate(0, 0);
}

void CBlkSchablonPFond::SetDayCounts()
{
    const CBokfData& data = GetBokfData();
    const CPDate& first = data.m_FiscalYearStart;
    const CPDate& last = data.m_FiscalYearEnd;
    // Without two usable dates both day counts keep what they hold.
    if (!first.IsSet() || !first.IsValid() || !last.IsSet() || !last.IsValid())
        return;
    // Both end days count, so 1 July to 31 December 2024 gives 184. The divisor in 1310 follows
    // the year in which the fiscal year ends, here 366.
    Y(1300).SetValue(last.DaysBetween(first) + 1);
    Y(1310).SetValue(IsLeapYear(last.GetYear()) ? 366 : 365);
}

void CBlkSchablonPFond::Calculate(int /*group*/, int /*changedId*/)
{
    const CPDate& last = GetBokfData().m_FiscalYearEnd;
    // The year picks both the rate and the wording of 1110. Up to 2012 the text shows the year
    // after, so 2012 is shown as 2013.
    const int year = last.IsSet() && last.IsValid() ? last.GetYear() : CPDate::CPDateToday().GetYear();
    S(1100) = LoadResString(IDS_PFOND_TITLE);
    if (year >= 2013)
        S(1110) = StrFormat(LoadResString(IDS_PFOND_INCOME_YEAR), year);
    else
        S(1110) = StrFormat(LoadResString(IDS_PFOND_INCOME_YEAR_OLD), year + 1);
    S(1200) = LoadResString(IDS_PFOND_BASIS);
    S(1210) = LoadResString(IDS_PFOND_RESERVES);
    S(1230) = LoadResString(IDS_PFOND_RATE);
    S(1260) = LoadResString(IDS_PFOND_COMPUTATION);
    S(1280) = LoadResString(IDS_PFOND_ADJUSTMENT);

    CNum2 rate;
    rate.AssignDouble(GetConstantTable().GetConstant(kBorrowingRate, year) * 100.0);
    S(1240) = StrFormat(LoadResString(IDS_PFOND_RATE_TEXT), rate.FormatText(NUMFMT_DEFAULT));

    // The reserves at the start of the tax year: the previous year's closing balances of the
    // accounts of base accounts 2110 to 2129, each tied to the schedule.
    CKontoHanterare& accounts = GetKontoHanterare();
    // Starts at 0 rather than empty, so that a chart without such accounts gives reserves of 0.
    CNum2 reserves(0.0);
    for (int base = 2110; base <= 2129; ++base) {
        CString numbers;
        if (accounts.ListAccountsForBaseAccount(base, numbers) == 0)
            continue;
        for (int account : AccountNumbers(numbers)) {
            accounts.SetAccountLink(m_nTypeIndex, m_nUniqueId, account, account);
            CNum::Add(reserves, GetAccountPrevYearBalance(account), reserves);
        }
    }
    // A negative total is turned positive, -500,000 becoming 500,000; a total that is already
    // positive stays as it is.
    if (!reserves.IsError() && reserves < CNum2(0.0))
        CNum::NegateKeepEmpty(reserves, reserves);
    N(1220).RoundToUnits(reserves);

    CNum2 effective;
    effective.AssignDouble(N(1340).AsDouble() * rate.AsDouble());
    Set(1250, effective);
    S(1270) = StrFormat(LoadResString(IDS_PFOND_PRODUCT_TEXT), N(1220), N(1250));
    CNum0 full;
    // Whole kronor are cut off, not rounded. A rate of 2.00 and the factor 0.72 give 1.44 percent,
    // and on reserves of 500,050 that is 7200.72, stored as 7200.
    full.SetFromDoubleTruncated(N(1250).AsDouble() * N(1220).AsDouble() / 100.0);
    Set(1275, full);
    Set(1330, N(1275));
    CNum0 income(0.0);
    // A missing or zero divisor leaves the income at 0 instead of dividing by it. Otherwise the
    // truncated 1275 is prorated and truncated again: 7200 for 184 days of 366 gives 3619.
    const int yearDays = Y(1310).GetValue();
    if (Y(1310).GetState() == INT_STATE_VALUE && yearDays != 0)
        income.SetFromDoubleTruncated(N(1275).AsDouble() * Y(1300).GetValue() / yearDays);
    Set(1120, income);
    Set(1320, N(1120));

    // The income fields must be final here, since both deliveries read 1320. The tax computation
    // is refreshed last, after the schedules that receive the amount have recalculated.
    UpdateTaxCostSchedules();
    UpdateReserveSchedules();
    if (CBlkData2* tax = FirstSchedule(TYPE_TAX_COMPUTATION, m_pCollection))
        tax->RefreshFromLinked(-1, -1, 0);
}

void CBlkSchablonPFond::UpdateTaxCostSchedules()
{
    DeliverToSchedules(CollectionOr(m_pCollection), TYPE_TAX_COST, 2139, N(1320));
}

void CBlkSchablonPFond::UpdateReserveSchedules(const CBlkCollection* collection)
{
    DeliverToSchedules(CollectionOr(collection ? collection : m_pCollection), TYPE_TAX_ALLOCATION_RESERVES, 3502,
                       N(1320));
}

void CBlkSchablonPFond::OnTakenOut(CBlkCollection& collection)
{
    // Both steps work on the collection passed in rather than on m_pCollection.
    if (CBlkData2* tax = FirstSchedule(TYPE_TAX_COMPUTATION, &collection))
        tax->RefreshFromLinked(-1, -1, 0);
    UpdateReserveSchedules(&collection);
}

void CBlkSchablonPFond::ClearAll()
{
    // Nothing is emptied: the factor and the day counts stay, and the remaining fields are derived
    // anew from the closing data.
    StampPreparedBy();
    Calculate(0, 0);
}

void CBlkSchablonPFond::GetTaxReturnFields(int& count, std::vector<CString>& codes, CNum0& amount)
{
    count = 1;
    codes = {"7654"};
    amount = N(1320);
}
